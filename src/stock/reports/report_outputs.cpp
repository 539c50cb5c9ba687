#include "stock/reports/report_outputs.h"

#include "core/routines.h"
#include "core/workbook/workbook.h"

namespace zepo::stock {

namespace {

// An amount as the list shows it.
QVariant shown(Money m, int decimals)
{
    return QVariant::fromValue(m.rounded(decimals));
}

void writeRow(Workbook &book, int row, const QVariantList &cells)
{
    for (int c = 0; c < cells.size(); ++c)
        book.setCell(row, c + 1, cells[c]);
}

void writeGroups(Workbook &book, const StockGroupFilter &groups)
{
    book.setCell(2, 1, QStringLiteral("Grup-1 :") + groups.group1);
    book.setCell(3, 1, QStringLiteral("Grup-2 :") + groups.group2);
    book.setCell(4, 1, QStringLiteral("Grup-3 :") + groups.group3);
}

} // namespace

QStringList stockStatusHeadings()
{
    return {QStringLiteral("Stok Kodu"),    QStringLiteral("Stok İsmi"),    QStringLiteral("Giren Miktar"),
            QStringLiteral("Çıkan Miktar"), QStringLiteral("Kalan Miktar"), QStringLiteral("Giren Tutar"),
            QStringLiteral("Çıkan Tutar"),  QStringLiteral("Kalan Tutar"),  QStringLiteral("Grup-1"),
            QStringLiteral("Grup-2"),       QStringLiteral("Grup-3")};
}

QList<QVariantMap> stockStatusPrintRows(const StockStatusReport &report, int decimals)
{
    QList<QVariantMap> rows;
    rows.reserve(report.rows.size());
    for (const StockStatusRow &r : report.rows) {
        rows << QVariantMap {{QStringLiteral("kod"), r.code},
                             {QStringLiteral("ad"), r.name},
                             {QStringLiteral("tgm"), shown(r.inQuantity, decimals)},
                             {QStringLiteral("tcm"), shown(r.outQuantity, decimals)},
                             {QStringLiteral("km"), shown(r.leftQuantity, decimals)},
                             {QStringLiteral("tgt"), shown(r.inValue, decimals)},
                             {QStringLiteral("tct"), shown(r.outValue, decimals)},
                             {QStringLiteral("kt"), shown(r.leftValue, decimals)}};
    }
    return rows;
}

void fillStockStatusSheet(Workbook &book, const StockStatusReport &report, const StockStatusSheet &s)
{
    book.setCell(1, 2, QStringLiteral("STOK DURUM RAPORU"));
    writeGroups(book, s.groups);
    book.setCell(2, 5, QStringLiteral("Tarih :") + formatShortDate(s.today));
    if (s.tookOffRetail)
        book.setCell(3, 5, QStringLiteral("Günsonu Yapılmayan Satışlar Düşülmüştür (Son2Gün)"));
    QVariantList headings;
    for (const QString &h : stockStatusHeadings())
        headings << h;
    writeRow(book, 6, headings);
    Money inValue, outValue, leftValue;
    int row = 7;
    for (const StockStatusRow &r : report.rows) {
        writeRow(book, row++,
                 {r.code, r.name, shown(r.inQuantity, s.decimals), shown(r.outQuantity, s.decimals),
                  shown(r.leftQuantity, s.decimals), shown(r.inValue, s.decimals),
                  shown(r.outValue, s.decimals), shown(r.leftValue, s.decimals), r.group1, r.group2,
                  r.group3});
        inValue += r.inValue.rounded(s.decimals);
        outValue += r.outValue.rounded(s.decimals);
        leftValue += r.leftValue.rounded(s.decimals);
    }
    book.setCell(row, 5, QStringLiteral("Toplamlar"));
    book.setCell(row, 6, shown(inValue, s.decimals));
    book.setCell(row, 7, shown(outValue, s.decimals));
    book.setCell(row, 8, shown(leftValue, s.decimals));
}

QList<QVariantMap> dailySalesPrintRows(const DailySales &sales, const QDate &day)
{
    const QString date = formatLongDate(day);
    QList<QVariantMap> rows;
    rows.reserve(sales.rows.size());
    for (const DailySalesRow &r : sales.rows) {
        rows << QVariantMap {{QStringLiteral("trh"), date},
                             {QStringLiteral("kod"), r.code},
                             {QStringLiteral("ad"), r.name},
                             {QStringLiteral("mik"), QVariant::fromValue(r.quantity)},
                             {QStringLiteral("ort"), QVariant::fromValue(r.averagePrice)},
                             {QStringLiteral("tutar"), QVariant::fromValue(r.amount)}};
    }
    return rows;
}

QString onlyMovedCaption()
{
    return QStringLiteral("Yalnız Hareket Olan Stoklar");
}

namespace {

QString rangeText(const QDate &first, const QDate &last)
{
    return formatShortDate(first) + QStringLiteral(" - ") + formatShortDate(last);
}

} // namespace

QList<QVariantMap> periodicStockPrintRows(const PeriodicStockAnalysis &analysis, const QDate &first,
                                          const QDate &last)
{
    QVariantMap zeros;
    for (const char *text : {"kod", "adres", "sehir", "tel1", "tel2", "tel3", "tarih", "fis", "ack"})
        zeros.insert(QString::fromLatin1(text), QStringLiteral("0"));
    for (const char *amount : {"dalacak", "dborc", "dbakiye", "sbakiye"})
        zeros.insert(QString::fromLatin1(amount), QVariant::fromValue(Money()));
    zeros.insert(QStringLiteral("ad"), rangeText(first, last));
    QList<QVariantMap> rows;
    rows.reserve(analysis.rows.size());
    int place = 0;
    for (const PeriodicStockRow &r : analysis.rows) {
        QVariantMap m = zeros;
        m.insert(QStringLiteral("firma"), r.name);
        m.insert(QStringLiteral("qmik"), QVariant::fromValue(Money::fromInt(++place)));
        m.insert(QStringLiteral("miktar"), QVariant::fromValue(r.carried));
        m.insert(QStringLiteral("borc"), QVariant::fromValue(r.in));
        m.insert(QStringLiteral("alacak"), QVariant::fromValue(r.out));
        m.insert(QStringLiteral("bakiye"), QVariant::fromValue(r.left));
        rows << m;
    }
    return rows;
}

void fillPeriodicStockSheet(Workbook &book, const PeriodicStockAnalysis &analysis,
                            const PeriodicStockSheet &s)
{
    book.setCell(1, 2, QStringLiteral("İKİ TARİH ARASI STOK MİKTAR ANALİZİ"));
    book.setCell(2, 5, QStringLiteral("Tarih :") + formatShortDate(s.today));
    book.setCell(3, 5, QStringLiteral("Tarih Aralığı :") + rangeText(s.first, s.last));
    if (s.onlyMoved)
        book.setCell(4, 5, onlyMovedCaption());
    writeRow(book, 6,
             {QStringLiteral("Stok İsmi"), QStringLiteral("Devir"), QStringLiteral("Giriş"),
              QStringLiteral("Çıkış"), QStringLiteral("Kalan"), QStringLiteral("Grup-1"),
              QStringLiteral("Grup-2"), QStringLiteral("Grup-3")});
    Money in, out, left;
    int row = 7;
    for (const PeriodicStockRow &r : analysis.rows) {
        writeRow(book, row++,
                 {r.name, shown(r.carried, s.decimals), shown(r.in, s.decimals), shown(r.out, s.decimals),
                  shown(r.left, s.decimals), r.group1, r.group2, r.group3});
        in += r.in.rounded(s.decimals);
        out += r.out.rounded(s.decimals);
        left += r.left.rounded(s.decimals);
    }
    book.setCell(row, 1, QStringLiteral("Toplamlar"));
    book.setCell(row, 3, shown(in, s.decimals));
    book.setCell(row, 4, shown(out, s.decimals));
    book.setCell(row, 5, shown(left, s.decimals));
}

QStringList priceListKindNames()
{
    return {QStringLiteral("SATIŞ FİYATLARI"), QStringLiteral("ALIŞ FİYATLARI"),
            QStringLiteral("ALIŞ SATIŞ FİYAT ANALİZİ")};
}

QStringList priceListHeadings(PriceListKind kind)
{
    switch (kind) {
    case PriceListKind::SalePrices:
        return {QStringLiteral("Kod"),
                QStringLiteral("Stok İsmi"),
                QStringLiteral("Satış Fiyatı-1"),
                QStringLiteral("Satış Fiyatı-2"),
                QStringLiteral("Satış Fiyatı-3"),
                QString()};
    case PriceListKind::PurchasePrices:
        return {QStringLiteral("Stok Kodu"), QStringLiteral("Stok İsmi"), QStringLiteral("Son Alış"),
                QStringLiteral("Ort.Alış"),  QStringLiteral("Mevcut"),    QString()};
    case PriceListKind::Analysis:
        break;
    }
    return {QStringLiteral("Kod"),       QStringLiteral("Stok İsmi"),   QStringLiteral("Son Alış"),
            QStringLiteral("Son Satış"), QStringLiteral("Kar Oranı %"), QStringLiteral("Mevcut")};
}

QList<std::optional<Money>> priceListFigures(PriceListKind kind, const PriceListRow &r)
{
    switch (kind) {
    case PriceListKind::SalePrices:
        return {r.salePrice1, r.salePrice2, r.salePrice3, r.quantity};
    case PriceListKind::PurchasePrices:
        return {r.purchasePrice, r.averagePurchase, r.quantity, std::nullopt};
    case PriceListKind::Analysis:
        break;
    }
    return {r.purchasePrice, r.salePrice, r.markup, r.quantity};
}

QString priceListTemplate(PriceListKind kind)
{
    switch (kind) {
    case PriceListKind::SalePrices:
        return QStringLiteral("stfiyat");
    case PriceListKind::PurchasePrices:
        return QStringLiteral("afiyat");
    case PriceListKind::Analysis:
        break;
    }
    return QStringLiteral("asfiyat");
}

QList<QVariantMap> priceListPrintRows(const PriceList &list, int decimals)
{
    QList<QVariantMap> rows;
    rows.reserve(list.rows.size());
    for (const PriceListRow &r : list.rows) {
        const QList<std::optional<Money>> f = priceListFigures(list.kind, r);
        rows << QVariantMap {{QStringLiteral("kod"), r.code},
                             {QStringLiteral("ad"), r.name},
                             {QStringLiteral("f1"), shown(f[0].value_or(Money()), decimals)},
                             {QStringLiteral("f2"), shown(f[1].value_or(Money()), decimals)},
                             {QStringLiteral("f3"), shown(f[2].value_or(Money()), decimals)}};
    }
    return rows;
}

void fillPriceListSheet(Workbook &book, const PriceList &list, const PriceListSheet &s)
{
    book.setCell(1, 2, QStringLiteral("STOK FİYATLARI"));
    writeGroups(book, s.groups);
    book.setCell(2, 5, QStringLiteral("Tarih :") + formatShortDate(s.today));
    book.setCell(3, 5, QStringLiteral("Rapor Türü :") + priceListKindNames().value(int(list.kind)));
    QVariantList headings;
    for (const QString &h : priceListHeadings(list.kind))
        headings << h;
    writeRow(book, 7, headings);
    int row = 8;
    for (const PriceListRow &r : list.rows) {
        QVariantList cells {r.code, r.name};
        for (const std::optional<Money> &f : priceListFigures(list.kind, r))
            cells << (f ? shown(*f, s.decimals) : QVariant(QString()));
        writeRow(book, row++, cells);
    }
    book.setCell(row, 2, QStringLiteral("Alt Toplamlar"));
    int column = 3;
    for (const std::optional<Money> &total : {list.totalA, list.totalB, list.totalMarkup}) {
        if (total)
            book.setCell(row, column, shown(*total, s.decimals));
        ++column;
    }
}

} // namespace zepo::stock
