#include "stock/item_movement_reports.h"

#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"

namespace zepo::stock {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

bool inRange(const QDate &date, const QDate &from, const QDate &to)
{
    return date.isValid() && date >= from && date <= to;
}

// An amount as the grid shows it, as a number of the sheet.
QVariant shown(Money m, int decimals)
{
    return QVariant::fromValue(m.rounded(decimals));
}

} // namespace

QList<QVariantMap> itemMovementPrintRows(const QString &stockCode, const QString &stockName,
                                         const QList<ItemMovementRow> &movements, const QDate &from,
                                         const QDate &to)
{
    Money inQuantity, outQuantity, inValue, outValue;
    QList<QVariantMap> rows;
    const QString last = formatShortDate(to);
    const QString first = formatShortDate(from) + QStringLiteral("    -");
    for (const ItemMovementRow &m : movements) {
        if (!inRange(m.date, from, to))
            continue;
        if (m.received) {
            inQuantity += m.quantity;
            inValue += m.value;
        } else {
            outQuantity += m.quantity;
            outValue += m.value;
        }
        rows.append({{QStringLiteral("kod"), stockCode},
                     {QStringLiteral("ad"), stockName},
                     {QStringLiteral("tarih"), m.date},
                     {QStringLiteral("islem"), m.directionText},
                     {QStringLiteral("fis"), m.documentNo.left(10)},
                     {QStringLiteral("bp"), amount(Money())},
                     {QStringLiteral("mik"), amount(m.quantity)},
                     {QStringLiteral("fiy"), amount(m.price)},
                     {QStringLiteral("isk"), amount(m.discount)},
                     {QStringLiteral("kdv"), amount(m.vat)},
                     {QStringLiteral("tut"), amount(m.value)},
                     {QStringLiteral("ilgili"), m.description.left(50)},
                     {QStringLiteral("ino"), last},
                     {QStringLiteral("fno"), first}});
    }
    const QVariantMap totals {{QStringLiteral("tgm"), amount(inQuantity)},
                              {QStringLiteral("tcm"), amount(outQuantity)},
                              {QStringLiteral("km"), amount(inQuantity - outQuantity)},
                              {QStringLiteral("tgt"), amount(inValue)},
                              {QStringLiteral("tct"), amount(outValue)},
                              {QStringLiteral("kt"), amount(inValue - outValue)},
                              {QStringLiteral("fark"), amount(outValue - inValue)}};
    for (QVariantMap &row : rows)
        row.insert(totals);
    return rows;
}

MovementPrintOutcome PrintItemMovements(const QString &firmName, const QString &stockCode,
                                        const QString &stockName, const QList<ItemMovementRow> &movements,
                                        const QDate &from, const QDate &to)
{
    if (!from.isValid() || !to.isValid() || from > to)
        return MovementPrintOutcome::Nothing;
    const QString table = QStringLiteral("sharrp");
    QString error;
    const QList<QVariantMap> rows = itemMovementPrintRows(stockCode, stockName, movements, from, to);
    if (!reports::fillReportTable(table, movements.isEmpty() ? QList<QVariantMap>() : rows, &error)) {
        say(QStringLiteral("Rapor Hazırlanamadı!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
        return MovementPrintOutcome::Failed;
    }
    if (movements.isEmpty())
        return MovementPrintOutcome::NoMovements;
    return reports::PrintReport(firmName, table, {table}) ? MovementPrintOutcome::Printed
                                                          : MovementPrintOutcome::Failed;
}

int fillItemMovementsSheet(Workbook &book, const ItemMovementsSheet &s)
{
    const auto text = [](const char *t) { return QString::fromUtf8(t); };
    book.setCell(1, 2, text("STOK HAREKETLERİ"));
    book.setCell(2, 1, text("Kod :"));
    book.setCell(2, 2, s.stockCode);
    book.setCell(3, 1, text("İsim :"));
    book.setCell(3, 2, s.stockName);
    book.setCell(4, 1, text("P.Kodu :"));
    book.setCell(4, 2, s.projectCode);
    book.setCell(2, 5, text("Tarih :"));
    book.setCell(2, 6, s.today);
    book.setCell(3, 5, text("Tarih Aralığı :"));
    book.setCell(3, 6, formatShortDate(s.from) + QStringLiteral(" - ") + formatShortDate(s.to));
    const QStringList headings {text("Tarih"),  text("Fiş No"), text("Giriş"), text("Çıkış"),
                                text("Kalan"),  text("Fiyat"),  text("Tutar"), text("Açıklama"),
                                text("İrs.No"), text("Ftr.No")};
    for (int c = 0; c < headings.size(); ++c)
        book.setCell(6, c + 1, headings[c]);

    Money inQuantity, outQuantity, inValue, outValue;
    int row = 7;
    for (const ItemMovementRow &m : s.rows) {
        if (!inRange(m.date, s.from, s.to))
            continue;
        const Money in = m.received ? m.quantity : Money();
        const Money out = m.received ? Money() : m.quantity;
        if (row == 7) {
            // The quantity carried into the range: the first row's balance before it.
            book.setCell(4, 5, text("Devir :"));
            book.setCell(4, 6, shown(m.balance - in + out, s.amountDecimals));
        }
        const QVariantList cells {m.date,
                                  m.documentNo,
                                  m.received ? shown(in, s.amountDecimals) : QVariant(),
                                  m.received ? QVariant() : shown(out, s.amountDecimals),
                                  shown(m.balance, s.amountDecimals),
                                  shown(m.price, s.priceDecimals),
                                  shown(m.value, s.priceDecimals),
                                  m.description,
                                  m.dispatchNo,
                                  m.invoiceNo};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(row, c + 1, cells[c]);
        inQuantity += in;
        outQuantity += out;
        // As the sheet reads it: an amount is an entry when its row took a quantity in.
        if (in > Money())
            inValue += m.value;
        else
            outValue += m.value;
        ++row;
    }
    book.setCell(row, 2, text("Toplam Miktar"));
    book.setCell(row, 3, shown(inQuantity, s.amountDecimals));
    book.setCell(row, 4, shown(outQuantity, s.amountDecimals));
    book.setCell(row + 1, 2, text("Toplam Tutar"));
    book.setCell(row + 1, 3, shown(inValue, s.amountDecimals));
    book.setCell(row + 1, 4, shown(outValue, s.amountDecimals));
    return row - 7;
}

bool ExportItemMovementsToExcel(const ItemMovementsSheet &sheet)
{
    if (!sheet.from.isValid() || !sheet.to.isValid() || sheet.from > sheet.to || sheet.rows.isEmpty())
        return false;
    std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return false;
    fillItemMovementsSheet(*book, sheet);
    return ShowExcelWorkbook(*book);
}

} // namespace zepo::stock
