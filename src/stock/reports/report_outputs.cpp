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

QStringList stockValueCriterionNames()
{
    return {QStringLiteral("MALİYETE GÖRE"), QStringLiteral("SATIŞ FİYATINA GÖRE"),
            QStringLiteral("ALIŞ-SATIŞ FİYATLARI")};
}

QStringList stockValueHeadings(StockValueCriterion criterion)
{
    QStringList h {QStringLiteral("Stok Kodu"), QStringLiteral("Stok İsmi")};
    switch (criterion) {
    case StockValueCriterion::Cost:
        return h << QStringLiteral("Son Alış Fiyatı") << QStringLiteral("Mevcut") << QStringLiteral("Tutar");
    case StockValueCriterion::SalePrice:
        return h << QStringLiteral("Satış Fiyatı-1") << QStringLiteral("Mevcut") << QStringLiteral("Tutar");
    case StockValueCriterion::PurchaseSale:
        break;
    }
    return h << QStringLiteral("Son Alış Fiyatı") << QStringLiteral("Satış Fiyatı")
             << QStringLiteral("Kar Marjı (%)");
}

QList<StockValueFigure> stockValueFigures(StockValueCriterion criterion, const StockValueRow &r,
                                          int amountDecimals)
{
    constexpr int pricePlaces = 4;
    if (criterion == StockValueCriterion::PurchaseSale)
        return {{r.purchasePrice, pricePlaces}, {r.salePrice, pricePlaces}, {r.margin, 2}};
    return {{r.price, pricePlaces}, {r.quantity, amountDecimals}, {r.value, amountDecimals}};
}

QList<QVariantMap> stockValuePrintRows(StockValueCriterion criterion, const StockValueReport &report,
                                       int amountDecimals)
{
    QList<QVariantMap> rows;
    rows.reserve(report.rows.size());
    for (const StockValueRow &r : report.rows) {
        const QList<StockValueFigure> f = stockValueFigures(criterion, r, amountDecimals);
        const auto cell
            = [](const StockValueFigure &x) { return shown(x.value.value_or(Money()), x.decimals); };
        rows << QVariantMap {{QStringLiteral("kod"), r.code},
                             {QStringLiteral("ad"), r.name},
                             {QStringLiteral("sf1"), cell(f[0])},
                             {QStringLiteral("km"), cell(f[1])},
                             {QStringLiteral("ttr"), cell(f[2])}};
    }
    return rows;
}

void fillStockValueSheet(Workbook &book, const StockValueReport &report, const StockValueSheet &s)
{
    const StockValueOptions &o = s.options;
    book.setCell(1, 2, QStringLiteral("STOK DEĞER RAPORU"));
    book.setCell(2, 4, QStringLiteral("Tarih :") + formatShortDate(o.date));
    book.setCell(3, 1, QStringLiteral("Grup1:") + o.groups.group1);
    book.setCell(3, 2, QStringLiteral("Grup2:") + o.groups.group2);
    book.setCell(3, 3, QStringLiteral("Grup3:") + o.groups.group3);
    book.setCell(3, 4,
                 QStringLiteral("Rapor Kriteri :") + stockValueCriterionNames().value(int(o.criterion)));
    QVariantList headings;
    for (const QString &h : stockValueHeadings(o.criterion))
        headings << h;
    writeRow(book, 5, headings);
    int row = 6;
    for (const StockValueRow &r : report.rows) {
        QVariantList cells {r.code, r.name};
        for (const StockValueFigure &f : stockValueFigures(o.criterion, r, s.decimals))
            cells << (f.value ? shown(*f.value, f.decimals) : QVariant(QString()));
        writeRow(book, row++, cells);
    }
    book.setCell(row, 4, QStringLiteral("Toplam:"));
    book.setCell(row, 5, shown(report.total, s.decimals));
}

QList<QVariantMap> missingStockPrintRows(const MissingStockList &list, int decimals)
{
    const QString dash = QStringLiteral("-");
    QList<QVariantMap> rows;
    rows.reserve(list.rows.size());
    for (const MissingStockRow &r : list.rows) {
        rows << QVariantMap {{QStringLiteral("kod"), r.code},
                             {QStringLiteral("firma"), r.name},
                             {QStringLiteral("ad"), dash},
                             {QStringLiteral("cep"), dash},
                             {QStringLiteral("bak"), r.left.format(decimals)}};
    }
    return rows;
}

} // namespace zepo::stock
