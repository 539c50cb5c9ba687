#include "core/workbook/excel.h"

#include "core/dialogs.h"
#include "core/output_files.h"
#include "core/paths.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/typed_amount.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QUrl>

namespace zepo {

namespace {

const QString warningTitle = QStringLiteral("Uyarı");

void sayOpenFailure(const QString &path, const QString &reason, OpenFailureText text)
{
    if (text == OpenFailureText::Short)
        say(QStringLiteral("Dosya Açılamıyor!") + reason, Icon::Critical, warningTitle);
    else
        say(QStringLiteral("Dosya Açılamıyor! (") + path + QStringLiteral(")\n") + reason, Icon::Critical,
            warningTitle);
}

// A template is opened to be filled, an import to have its values read.
enum class Opened { ToFill, ToRead };

std::unique_ptr<Workbook> openWorkbook(const QString &path, const QString &sheetName, OpenFailureText text,
                                       Opened opened)
{
    auto workbook = std::make_unique<Workbook>();
    QString reason;
    if (!QFileInfo::exists(path))
        reason = QStringLiteral("Dosya bulunamadı.");
    else if (opened == Opened::ToFill)
        workbook->openTemplate(path, &reason);
    else
        workbook->open(path, &reason);
    if (!workbook->isOpen()) {
        sayOpenFailure(path, reason, text);
        return nullptr;
    }
    if (!(sheetName.isEmpty() ? workbook->selectSheet(1) : workbook->selectSheet(sheetName))) {
        const QString error = workbook->sheetError();
        say(error.isEmpty() ? QStringLiteral("Sayfa1 Bulunamadı!") : error, Icon::Critical, warningTitle);
        return nullptr;
    }
    return workbook;
}

// A text amount of a sheet split at its decimal point, the thousands separators dropped;
// nothing when it does not read.
struct SheetNumber
{
    bool negative = false;
    QString whole, fraction; // digits only
};

std::optional<SheetNumber> sheetNumber(QStringView text)
{
    SheetNumber out;
    out.negative = text.startsWith(u'-');
    if (text.startsWith(u'-') || text.startsWith(u'+'))
        text = text.mid(1);
    QList<QStringView> groups; // the digits between the separators
    QString marks; // the separators, in order
    qsizetype from = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'.' || text[i] == u',') {
            groups << text.mid(from, i - from);
            marks += text[i];
            from = i + 1;
        } else if (text[i] < u'0' || text[i] > u'9') {
            return std::nullopt;
        }
    }
    groups << text.mid(from);
    // Whether the first `count` separators group thousands: one mark, groups of three after a
    // first group of one to three digits that does not start with 0.
    const auto groupThousands = [&](qsizetype count) {
        const QStringView first = groups[0];
        if (count > 0 && (first.isEmpty() || first.size() > 3 || first[0] == u'0'))
            return false;
        for (qsizetype i = 1; i <= count; ++i)
            if (marks[i - 1] != marks[0] || groups[i].size() != 3)
                return false;
        return true;
    };
    const qsizetype last = marks.size();
    qsizetype grouped = last;
    if (last > 0 && (groups[last].size() <= 2 || !groupThousands(last))) {
        // The last separator is the decimal point; the others must group thousands with the
        // other mark ("1.2.3" and "1.500.00" have two decimal points).
        grouped = last - 1;
        if (!groupThousands(grouped) || (grouped > 0 && marks[0] == marks[last - 1]))
            return std::nullopt;
        out.fraction = groups[last].toString();
    }
    for (qsizetype i = 0; i <= grouped; ++i)
        out.whole += groups[i];
    if (out.whole.isEmpty() && out.fraction.isEmpty())
        return std::nullopt;
    if (out.whole.isEmpty())
        out.whole = QStringLiteral("0");
    return out;
}

} // namespace

QStringList excelTemplateNames()
{
    QStringList names;
    QFile list(QStringLiteral(":/excel/sablonlar.txt"));
    if (list.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (const QString &line : QString::fromUtf8(list.readAll()).split(u'\n')) {
            const QString name = line.trimmed();
            if (!name.isEmpty() && !name.startsWith(u'#'))
                names << name;
        }
    }
    return names;
}

QString excelTemplatePath(const QString &fileName)
{
    return programFile(QStringLiteral("excel/") + fileName);
}

std::unique_ptr<Workbook> OpenExcelTemplate(const QString &fileName, OpenFailureText text)
{
    return openWorkbook(excelTemplatePath(fileName), QString(), text, Opened::ToFill);
}

std::unique_ptr<Workbook> OpenExcelImport(const QString &path, const QString &sheetName)
{
    return openWorkbook(path, sheetName, OpenFailureText::WithPath, Opened::ToRead);
}

bool ShowExcelWorkbook(Workbook &workbook)
{
    QString reason;
    const QString path
        = newOutputPath(QFileInfo(workbook.path()).completeBaseName(), QStringLiteral(".xlsx"), &reason);
    if (!path.isEmpty() && workbook.saveAs(path, &reason))
        return showSavedFile(path);
    say(QStringLiteral("Excel Dosyası Kaydedilemedi! (") + path + QStringLiteral(")\n") + reason,
        Icon::Critical, warningTitle);
    return false;
}

ImportAmount ReadImportAmount(const QVariant &cell, int row, const QString &column, int decimals)
{
    using namespace Qt::StringLiterals;
    const QString where = u"Satır %1, %2 sütunu"_s.arg(row).arg(column);
    const auto tooLarge = [&](const QString &shown) {
        return ImportAmount {{}, false, where + u": %1 tutar olarak tutulamayacak kadar büyük."_s.arg(shown)};
    };
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int
        || cell.typeId() == QMetaType::LongLong) {
        if (const std::optional<Money> m = Money::fromDouble(cell.toDouble()))
            return {*m, false, {}};
        return tooLarge(cell.toString());
    }
    const QString text = cell.toString().trimmed();
    if (text.isEmpty())
        return {};
    const auto refused = [&](TypedAmount::State state) {
        return ImportAmount {{},
                             false,
                             unreadableAmountMessage(where, text, {state, {}}, decimals,
                                                     u"1.500,00, 1500,00, 1,500.00 ya da 1500.00"_s)};
    };
    const std::optional<SheetNumber> n = sheetNumber(text);
    if (!n)
        return refused(TypedAmount::State::NotANumber);
    QStringView fraction = n->fraction;
    while (fraction.endsWith(u'0'))
        fraction.chop(1); // trailing zeros change nothing
    if (fraction.size() > decimals)
        return refused(TypedAmount::State::TooManyDecimals);
    QString plain = n->whole;
    if (!fraction.isEmpty())
        plain += u'.' + fraction.toString();
    const std::optional<Money> m = Money::parse(plain);
    if (!m)
        return tooLarge(u'"' + text + u'"');
    return {n->negative ? -*m : *m, false, {}};
}

} // namespace zepo
