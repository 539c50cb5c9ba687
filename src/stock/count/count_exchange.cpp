#include "stock/count/count_exchange.h"

#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/workbook/excel.h"

#include <QSet>

namespace zepo::stock {

namespace {

QString text(Money amount, int decimals = 2)
{
    return amount.format(decimals);
}

// No count typed on the screen reaches it (the box ignores eight characters or more): past it the
// cell most likely holds a code that went into the wrong column.
constexpr Money countLimit = Money::fromInt(10'000'000);

// Column C of sheet row `row`: by the import rule, at the decimals quantities are kept and shown
// with; a number cell with more decimals is rounded to them.
ImportAmount sheetQuantity(const Workbook &sheet, int row, int decimals)
{
    using namespace Qt::StringLiterals;
    const QString column = u"C"_s;
    ImportAmount read = ReadImportAmount(sheet.cell(row, 3), row, column, decimals);
    if (!read.ok())
        return read;
    read.value = read.value.rounded(decimals);
    if (read.value >= countLimit || read.value <= -countLimit)
        read.refusal
            = u"Satır %1, %2 sütunu: %3 sayım miktarı olamayacak kadar büyük (en çok %4)."_s.arg(row).arg(
                column, read.value.toPlainString(), (countLimit - Money::fromInt(1)).format(0));
    return read;
}

} // namespace

int importCountRows(const StockSession &s, const CountPlace &place, const QDate &day, CountList &list,
                    const Workbook &sheet, QString *error)
{
    // Every quantity is read before the first scan: a sheet refused asks nothing and adds nothing.
    QList<std::pair<QString, Money>> counts;
    for (int row = 2;; ++row) {
        const QString code = sheet.cellText(row, 2).trimmed();
        if (code.isEmpty())
            break;
        const ImportAmount quantity = sheetQuantity(sheet, row, s.amountDecimals);
        if (!quantity.ok()) {
            if (error)
                *error = quantity.refusal;
            return 0;
        }
        counts.append({code, quantity.value});
    }
    const CountList before = list;
    int taken = 0;
    for (const auto &[code, quantity] : std::as_const(counts)) {
        const CountList::AddOutcome added = list.addItem(s, place, day, code);
        if (added.kind == CountList::Added::Failed) {
            list = before;
            if (error)
                *error = added.error;
            return 0;
        }
        if (added.took() && list.addQuantity(quantity))
            ++taken;
    }
    return taken;
}

CountOutcome ImportCountFromExcel(const StockSession &s, const CountPlace &place, const QDate &day,
                                  CountList &list, const QString &path)
{
    for (int i = 0; i < 3; ++i)
        if (!askYes(QStringLiteral("Önceden Ayarlanmış Excel Dosyasından Sayım Hareketleri Alınacaktır!!! \n"
                                   "Devam Etmek İstiyor Musunuz?"),
                    Answer::No, Icon::Warning, QStringLiteral("Uyarı")))
            return CountOutcome::Declined;
    const std::unique_ptr<Workbook> book = OpenExcelImport(path);
    if (!book)
        return CountOutcome::Failed;
    QString error;
    importCountRows(s, place, day, list, *book, &error);
    if (!error.isEmpty()) {
        say(QStringLiteral("Sayım Excel'den Alınamadı!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
        return CountOutcome::Failed;
    }
    return CountOutcome::Done;
}

QList<QPair<QString, QString>> terminalCodes(const Database &firm, QString *error)
{
    QList<QPair<QString, QString>> out;
    QHash<QString, QString> names;
    QString e = forEachRow(
        firm,
        QStringLiteral("SELECT stokkodu, barkod1, barkod2, stokismi FROM stok ORDER BY stokismi, stokkodu"),
        {}, [&](const QSqlQuery &q) {
            const QString code = q.value(0).toString(), b1 = q.value(1).toString(),
                          b2 = q.value(2).toString(), name = q.value(3).toString();
            names.insert(code, name);
            out.append({code, name});
            if (b1.size() > 2 && b1 != code)
                out.append({b1, name});
            if (b2.size() > 2 && b2 != code && b2 != b1)
                out.append({b2, name});
        });
    if (e.isEmpty())
        e = forEachRow(firm, QStringLiteral("SELECT kod, stokkodu FROM stok_altkod ORDER BY stokkodu, kod"),
                       {}, [&](const QSqlQuery &q) {
                           out.append({q.value(0).toString(), names.value(q.value(1).toString())});
                       });
    if (!e.isEmpty() && error)
        *error = e;
    return out;
}

bool ExportStockCodesForTerminal(const Database &firm)
{
    const std::unique_ptr<Workbook> book
        = OpenExcelTemplate(QStringLiteral("stok_kartlar.xlsx"), OpenFailureText::Short);
    if (!book)
        return false;
    QString error;
    const QList<QPair<QString, QString>> codes = terminalCodes(firm, &error);
    if (!error.isEmpty()) {
        say(QStringLiteral("Stok Kodları Okunamadı!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    int row = 1;
    for (const auto &[code, name] : codes) {
        ++row;
        book->setCell(row, 2, code);
        book->setCell(row, 3, name);
    }
    return ShowExcelWorkbook(*book);
}

QString fillCountAnalysisSheet(const Database &firm, const QDate &day, const SavedCount &count,
                               bool onlyDifferences, int decimals, Workbook &sheet)
{
    CountPrices prices;
    if (QString e = countPrices(firm, day, prices); !e.isEmpty())
        return e;
    QHash<QString, CardTexts> cards;
    if (QString e = cardTexts(firm, {}, {}, cards); !e.isEmpty())
        return e;
    sheet.setCell(1, 2, QStringLiteral("DETAYLI SAYIM RAPORU"));
    sheet.setCell(2, 3, QStringLiteral("Tarih :") + countDateText(day));
    const QStringList headings {QStringLiteral("Kod"),
                                QStringLiteral("Barkod-1"),
                                QStringLiteral("Stok İsmi"),
                                QStringLiteral("Mevcut"),
                                QStringLiteral("Sayılan"),
                                QStringLiteral("Fark"),
                                QStringLiteral("Alış Fiyatı"),
                                QStringLiteral("Satış Fiyatı"),
                                QStringLiteral("Alışa Göre Fark"),
                                QStringLiteral("Satışa Göre Fark"),
                                QStringLiteral("Grup-1"),
                                QStringLiteral("Grup-2"),
                                QStringLiteral("Grup-3")};
    for (int c = 0; c < headings.size(); ++c)
        sheet.setCell(3, c + 1, headings[c]);
    Money byPurchase, bySale;
    for (int i = 0; i < count.rows.size(); ++i) {
        const SavedCountRow &r = count.rows[i];
        if (onlyDifferences && r.difference.isZero())
            continue;
        // No fall-back to the sale price here: the columns compare the two.
        const Money p = prices.purchase.value(r.code);
        const Money s = prices.sale.value(r.code);
        const CardTexts card = cards.value(r.code);
        const QVariantList cells {r.code,
                                  r.barcode,
                                  r.name,
                                  text(r.book, decimals),
                                  text(r.counted, decimals),
                                  text(r.difference, decimals),
                                  text(p, decimals),
                                  text(s, decimals),
                                  text(p * r.difference, decimals),
                                  text(s * r.difference, decimals),
                                  card.group1,
                                  card.group2,
                                  card.group3};
        for (int c = 0; c < cells.size(); ++c)
            sheet.setCell(4 + i, c + 1, cells[c]);
        byPurchase += p * r.difference;
        bySale += s * r.difference;
    }
    const int totalsRow = int(count.rows.size()) + 1 + 3;
    sheet.setCell(totalsRow, 8, QStringLiteral("Toplamlar"));
    sheet.setCell(totalsRow, 9, text(byPurchase, decimals));
    sheet.setCell(totalsRow, 10, text(bySale, decimals));
    return {};
}

bool ExportCountAnalysisToExcel(const Database &firm, const QDate &day, const SavedCount &count,
                                bool onlyDifferences, int decimals)
{
    if (count.rows.isEmpty())
        return false;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(QStringLiteral("excel_rapor.xlsx"));
    if (!book)
        return false;
    if (QString e = fillCountAnalysisSheet(firm, day, count, onlyDifferences, decimals, *book);
        !e.isEmpty()) {
        say(QStringLiteral("Sayım Analizi Hazırlanamadı!\n") + e, Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    return ShowExcelWorkbook(*book);
}

QList<QVariantMap> countListPrintRows(const QList<CountRow> &rows)
{
    QList<QVariantMap> out;
    for (const CountRow &r : rows)
        out << QVariantMap {{QStringLiteral("kod"), r.code},
                            {QStringLiteral("ad"), r.name},
                            {QStringLiteral("sf1"), QVariant::fromValue(r.book)},
                            {QStringLiteral("km"), QVariant::fromValue(r.counted.value_or(Money()))},
                            {QStringLiteral("ttr"), QVariant::fromValue(r.difference())}};
    return out;
}

QList<QVariantMap> savedCountPrintRows(const SavedCount &count)
{
    QList<CountRow> rows;
    for (const SavedCountRow &r : count.rows)
        rows << CountRow {r.code, r.barcode, r.name, r.book, r.counted};
    return countListPrintRows(rows);
}

QList<QVariantMap> countAnalysisPrintRows(const QDate &day, const SavedCount &count, bool onlyDifferences)
{
    QList<QVariantMap> out;
    const QString dash = QStringLiteral("-");
    for (const SavedCountRow &r : count.rows) {
        if (onlyDifferences && r.difference.isZero())
            continue;
        out << QVariantMap {{QStringLiteral("skod"), r.code},
                            {QStringLiteral("sad"), r.name},
                            {QStringLiteral("mik"), QVariant::fromValue(r.price)},
                            {QStringLiteral("fiy"), QVariant::fromValue(r.difference)},
                            {QStringLiteral("tut"), QVariant::fromValue(r.value())},
                            {QStringLiteral("pkod"), r.book.toPlainString()},
                            {QStringLiteral("islem"), r.counted.toPlainString()},
                            {QStringLiteral("tarih"), countDateText(day)},
                            {QStringLiteral("fis"), QStringLiteral("0")},
                            {QStringLiteral("mkod"), QStringLiteral("0")},
                            {QStringLiteral("mad"), QStringLiteral("0")},
                            {QStringLiteral("ack"), QStringLiteral("0")},
                            {QStringLiteral("sira"), QStringLiteral("0")},
                            {QStringLiteral("nislem"), QStringLiteral("0")},
                            {QStringLiteral("pmp"), dash},
                            {QStringLiteral("tbn"), dash},
                            {QStringLiteral("vardiye"), dash},
                            {QStringLiteral("pad"), dash}};
    }
    return out;
}

QList<QVariantMap> uncountedPrintRows(const Database &firm, const CountPlace &place, const QDate &day,
                                      const StockGroupFilter &groups, const QStringList &counted,
                                      QString *error)
{
    QHash<QString, Money> book;
    QString e = bookQuantitiesAtDate(firm, place, day, book);
    const QSet<QString> listed(counted.cbegin(), counted.cend());
    struct Line
    {
        QString code, name;
        Money quantity, price;
    };
    QList<Line> lines;
    if (e.isEmpty())
        e = readCards(firm, QStringLiteral("stokkodu, stokismi, \"son alis fiyati\""), groups,
                      [&](const QSqlQuery &q) {
                          const QString code = q.value(0).toString();
                          const Money quantity = book.value(code);
                          if (!listed.contains(code) && !quantity.isZero())
                              lines.append({code, q.value(1).toString(), quantity, ToMoney(q.value(2))});
                      });
    QList<QVariantMap> out;
    if (!e.isEmpty()) {
        if (error)
            *error = e;
        return out;
    }
    sortByName(lines);
    for (const Line &l : lines)
        out << QVariantMap {{QStringLiteral("kod"), l.code},
                            {QStringLiteral("ad"), l.name},
                            {QStringLiteral("sf1"), QVariant::fromValue(l.quantity)},
                            {QStringLiteral("km"), QVariant::fromValue(l.price)},
                            {QStringLiteral("ttr"), QVariant::fromValue(l.quantity * l.price)}};
    return out;
}

bool printCountRows(const QString &firmName, const QString &table, const QString &report,
                    const QList<QVariantMap> &rows)
{
    QString error;
    if (!reports::fillReportTable(table, rows, &error)) {
        say(QStringLiteral("Rapor Hazırlanamadı!\n") + error, Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    return reports::PrintReport(firmName, report, {table});
}

} // namespace zepo::stock
