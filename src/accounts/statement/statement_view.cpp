// How the statement reads on the screen: cell texts, typed values and the colour rules.
#include "accounts/statement/statement.h"

#include "core/routines.h"

namespace zepo {

namespace {

// The program's colour numbers.
constexpr qint64 lightRed = 8421631;
constexpr qint64 lightGreen = 8454016;
constexpr qint64 yellow = 65535;
constexpr qint64 red = 255;
constexpr qint64 band = 12640511;

QString plain(const std::optional<Money> &m)
{
    return m ? m->toPlainString() : QString();
}

QString formatted(const std::optional<Money> &m, int decimals)
{
    return m ? m->format(decimals) : QString();
}

QVariant value(const std::optional<Money> &m)
{
    return m ? QVariant::fromValue(*m) : QVariant();
}

QVariant value(const QString &s)
{
    return s.isEmpty() ? QVariant() : QVariant(s);
}

QVariant value(const QDate &d)
{
    return d.isValid() ? QVariant(d) : QVariant();
}

} // namespace

const QList<StatementGridColumn> &statementGridColumns()
{
    static const QList<StatementGridColumn> columns = [] {
        QList<StatementGridColumn> c(statementColumnCount);
        c[0] = {QStringLiteral("Tarih"), 1150, QStringLiteral("Tarih")};
        c[1] = {QStringLiteral("Fiş No"), 600, QStringLiteral("Fisno"), 0};
        c[2] = {QStringLiteral("Açıklama"), 3700, QStringLiteral("Aciklama"), 0.2};
        c[3] = {QStringLiteral("Mik."), 1000, QStringLiteral("Miktar")};
        c[4] = {QStringLiteral("Fiyat"), 1100, QStringLiteral("Fiyat")};
        c[5] = {QStringLiteral("İsk"), 450, QStringLiteral("Isk")};
        c[6] = {QStringLiteral("Kdv"), 450, QStringLiteral("Kdv")};
        c[7] = {QStringLiteral("Borç"), 1400, QStringLiteral("Borc")};
        c[8] = {QStringLiteral("Alacak"), 1400, QStringLiteral("Alacak")};
        c[9] = {QStringLiteral("Bakiye"), 1400, QStringLiteral("Bakiye")};
        c[12] = {QStringLiteral("Vadesi"), 1000, QStringLiteral("Vade")};
        return c;
    }();
    return columns;
}

const QStringList &statementListingItems()
{
    static const QStringList items {
        QStringLiteral("Tüm İşlemler"),     QStringLiteral("Tahsilatlar"), QStringLiteral("Ödemeler"),
        QStringLiteral("Tahs.ve Ödm."),     QStringLiteral("Alışlar"),     QStringLiteral("Satışlar"),
        QStringLiteral("Alış ve Satışlar"), QStringLiteral("Faturalar"),   QStringLiteral("Kasasız İşlemler"),
    };
    return items;
}

const QStringList &statementSlipFieldItems()
{
    static const QStringList items {
        QStringLiteral("Fiş No-1"),         QStringLiteral("Fiş No-2"),
        QStringLiteral("FaturaNo"),         QStringLiteral("Fiş-1 & Fiş-2"),
        QStringLiteral("Fiş-1 & FaturaNo"), QStringLiteral("Fiş-1 & Fiş-2 & FaturaNo"),
    };
    return items;
}

const QStringList &statementDescriptionFieldItems()
{
    static const QStringList items {
        QStringLiteral("Açıklama"),
        QStringLiteral("Açıklama & P.Kodu"),
        QStringLiteral("Fis-2 & Açıklama"),
        QStringLiteral("Fis-2 & Açıklama & Pkodu"),
    };
    return items;
}

QString statementCellText(const Statement &statement, const StatementRow &row, StatementColumn column)
{
    const int amount = statement.amountDecimals;
    switch (column) {
    case StatementColumn::Date:
        return row.date.isValid() ? formatShortDate(row.date) : QString();
    case StatementColumn::Slip:
        return row.slip;
    case StatementColumn::Description:
        return row.description;
    case StatementColumn::Quantity:
        return row.invoice ? row.quantity.toPlainString() : row.quantity.format(amount);
    case StatementColumn::Price:
        return row.invoice ? row.price.toPlainString() : row.price.format(statement.priceDecimals);
    case StatementColumn::Discount:
        return plain(row.discount);
    case StatementColumn::Vat:
        return plain(row.vat);
    case StatementColumn::Debit:
        return formatted(row.debit, amount);
    case StatementColumn::Credit:
        return formatted(row.credit, amount);
    case StatementColumn::Balance:
        return row.balance.format(amount);
    case StatementColumn::Amount:
        return plain(row.amount);
    case StatementColumn::Code:
        return row.code;
    case StatementColumn::Due:
        return row.due.isValid() ? formatShortDate(row.due) : QString();
    case StatementColumn::Currency:
        return row.currency;
    case StatementColumn::Note:
        return row.note;
    case StatementColumn::Posting:
        return plain(row.posting);
    case StatementColumn::ProjectCode:
        return row.projectCode;
    case StatementColumn::StockCode:
        return row.stockCode;
    case StatementColumn::Invoice:
        return plain(row.invoiceKey);
    case StatementColumn::InvoiceLine:
    case StatementColumn::Unused:
        return {};
    case StatementColumn::Rate:
        return row.carryOver ? QStringLiteral("VRD") : plain(row.rate);
    case StatementColumn::Id:
        return row.invoice ? QString() : QString::number(row.id);
    }
    return {};
}

QVariant statementCellValue(const StatementRow &row, StatementColumn column)
{
    switch (column) {
    case StatementColumn::Date:
        return value(row.date);
    case StatementColumn::Slip:
        return value(row.slip);
    case StatementColumn::Description:
        return value(row.description);
    case StatementColumn::Quantity:
        return QVariant::fromValue(row.quantity);
    case StatementColumn::Price:
        return QVariant::fromValue(row.price);
    case StatementColumn::Discount:
        return value(row.discount);
    case StatementColumn::Vat:
        return value(row.vat);
    case StatementColumn::Debit:
        return value(row.debit);
    case StatementColumn::Credit:
        return value(row.credit);
    case StatementColumn::Balance:
        return QVariant::fromValue(row.balance);
    case StatementColumn::Amount:
        return value(row.amount);
    case StatementColumn::Code:
        return value(row.code);
    case StatementColumn::Due:
        return value(row.due);
    case StatementColumn::Currency:
        return value(row.currency);
    case StatementColumn::Note:
        return value(row.note);
    case StatementColumn::Posting:
        return value(row.posting);
    case StatementColumn::ProjectCode:
        return value(row.projectCode);
    case StatementColumn::StockCode:
        return value(row.stockCode);
    case StatementColumn::Invoice:
        return value(row.invoiceKey);
    case StatementColumn::InvoiceLine:
    case StatementColumn::Unused:
        return {};
    case StatementColumn::Rate:
        return row.carryOver ? QVariant(QStringLiteral("VRD")) : value(row.rate);
    case StatementColumn::Id:
        return row.invoice ? QVariant() : QVariant(row.id);
    }
    return {};
}

QString statementRowCountText(const Statement &statement)
{
    return QStringLiteral("Kayıt Sayısı : ") + QString::number(statement.rows.size());
}

QColor programColour(qint64 number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

QColor addressBoxColour(const StatementHeader &header)
{
    return header.addressIsNote ? programColour(lightRed) : QColor(Qt::white);
}

std::optional<QColor> accountNoteColour(const QString &note)
{
    if (note.size() >= 3)
        return programColour(yellow);
    return std::nullopt;
}

std::optional<QColor> balanceBoxColour(Money balance)
{
    if (balance > Money())
        return programColour(lightRed);
    if (balance < Money())
        return programColour(lightGreen);
    return std::nullopt;
}

std::optional<QColor> dateCellColour(const Statement &statement, const StatementRow &row)
{
    if (!statement.detailed && !row.invoice && row.note.size() >= 2)
        return programColour(red);
    return std::nullopt;
}

LimitLabel limitLabel(const Statement &statement)
{
    LimitLabel label;
    label.text = QStringLiteral("Limit: ") + statement.riskLimit.format(statement.amountDecimals);
    label.visible = statement.riskLimit > Money();
    label.colour = statement.balance() >= statement.riskLimit ? programColour(red) : QColor(Qt::black);
    return label;
}

QColor statementBandColour()
{
    return programColour(band);
}

QList<bool> statementBands(const Statement &statement, StatementColouring colouring)
{
    const QList<StatementRow> &rows = statement.rows;
    QList<bool> banded(rows.size(), false);
    // The grid's heading and empty last row count: fewer than two data rows stay white.
    if (colouring == StatementColouring::None || rows.size() < 2)
        return banded;
    bool previous = false;
    for (qsizetype i = 1; i < rows.size(); ++i) {
        const QDate a = rows[i - 1].date, b = rows[i].date;
        bool change = true;
        if (colouring == StatementColouring::Daily)
            change = a != b;
        else if (colouring == StatementColouring::Monthly)
            change = a.year() != b.year() || a.month() != b.month();
        banded[i] = previous != change;
        previous = banded[i];
    }
    return banded;
}

} // namespace zepo
