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
#include <cmath>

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

std::unique_ptr<Workbook> openWorkbook(const QString &path, const QString &sheetName, OpenFailureText text)
{
    auto workbook = std::make_unique<Workbook>();
    QString reason;
    if (!QFileInfo::exists(path))
        reason = QStringLiteral("Dosya bulunamadı.");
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
    return openWorkbook(excelTemplatePath(fileName), QString(), text);
}

std::unique_ptr<Workbook> OpenExcelImport(const QString &path, const QString &sheetName)
{
    return openWorkbook(path, sheetName, OpenFailureText::WithPath);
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

Money ReadExcelAmount(const QVariant &cell)
{
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int
        || cell.typeId() == QMetaType::LongLong)
        return Money::fromDouble(cell.toDouble()).value_or(Money());
    const QString text = cell.toString().trimmed();
    const auto separator = [&](qsizetype fromEnd) {
        const qsizetype i = text.size() - fromEnd;
        return i >= 0 && (text[i] == u'.' || text[i] == u',');
    };
    QString digits = text;
    digits.remove(u'.').remove(u',');
    const Money whole = ToMoney(digits);
    if (separator(2))
        return whole / Money::fromInt(10);
    if (text.size() <= 2)
        return ToMoney(text);
    if (separator(3))
        return whole / Money::fromInt(100);
    return whole;
}

ImportAmount ReadImportAmount(const QVariant &cell, int row, const QString &column)
{
    const QString where = QStringLiteral("Satır %1, %2 sütunu").arg(row).arg(column);
    if (cell.typeId() == QMetaType::Double || cell.typeId() == QMetaType::Int
        || cell.typeId() == QMetaType::LongLong) {
        if (const std::optional<Money> m = Money::fromDouble(cell.toDouble()))
            return {*m, false, {}};
        return {{},
                false,
                where + QStringLiteral(": %1 tutar olarak tutulamayacak kadar büyük.").arg(cell.toString())};
    }
    const QString text = cell.toString();
    const TypedAmount read = readTypedAmount(text);
    if (!read.readable())
        return {{}, false, unreadableAmountMessage(where, text.trimmed(), read, 4)};
    return {read.value, read.state == TypedAmount::State::Empty, {}};
}

QDate ReadExcelDate(const QVariant &cell)
{
    switch (cell.typeId()) {
    case QMetaType::QDate:
        return cell.toDate();
    case QMetaType::QDateTime:
        return cell.toDateTime().date();
    case QMetaType::Double:
    case QMetaType::Int:
    case QMetaType::LongLong: {
        // A date cell that carries no date format still holds the day's serial number.
        const double serial = cell.toDouble();
        if (serial >= 1 && serial < 2958466)
            return QDate(1899, 12, 30).addDays(qint64(std::floor(serial)));
        return {};
    }
    default:
        break;
    }
    QString text = cell.toString().trimmed();
    text.replace(u'.', u'/');
    return parseShortDate(text);
}

} // namespace zepo
