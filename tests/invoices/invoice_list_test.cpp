// The invoice list: which stored headers it shows, in what order and how, with its totals and the
// rows its print and workbook take.
#include "core/workbook/workbook.h"
#include "invoice_list_fixture.h"
#include "invoices/invoice_list.h"

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

const QDate kToday(2026, 6, 15);

class InvoiceListTest : public ::testing::Test
{
protected:
    InvoiceList fill(InvoiceListFilter f = {})
    {
        if (f.documentMode.isEmpty())
            f.documentMode = u"SA"_s;
        f.today = kToday;
        InvoiceList list = FillInvoiceList(db.firm(), f);
        EXPECT_EQ(list.error, QString());
        return list;
    }
    static QStringList keys(const InvoiceList &list)
    {
        QStringList out;
        for (const InvoiceListRow &r : list.rows)
            out << r.key;
        return out;
    }
    ListedInvoices db;
};

TEST_F(InvoiceListTest, SalesInLiraOfEveryTypeInDateSeriesAndNumberOrder)
{
    const auto sale = [](QDate day, QString series, QString number, int type) {
        ListedHeader h;
        h.date = day;
        h.series = series;
        h.number = number;
        h.type = type;
        return h;
    };
    const qint64 late = db.add(sale({2026, 3, 2}, u"A"_s, u"1"_s, 0));
    const qint64 b2 = db.add(sale({2026, 3, 1}, u"B"_s, u"2"_s, 2));
    const qint64 a9 = db.add(sale({2026, 3, 1}, u"A"_s, u"9"_s, 1));
    const qint64 b1 = db.add(sale({2026, 3, 1}, u"B"_s, u"1"_s, 5));
    ListedHeader purchase = sale({2026, 3, 1}, u"A"_s, u"1"_s, 0);
    purchase.belge = u"A-1001-1-0-1-0-0"_s;
    db.add(purchase);
    ListedHeader dollars = sale({2026, 3, 1}, u"A"_s, u"1"_s, 0);
    dollars.currency = u"$"_s;
    const qint64 dollar = db.add(dollars);
    ListedHeader noCode = sale({2026, 3, 1}, u"A"_s, u"1"_s, 0);
    noCode.belge.clear();
    db.add(noCode);

    const InvoiceList sales = fill();
    EXPECT_EQ(
        keys(sales),
        (QStringList {QString::number(a9), QString::number(b1), QString::number(b2), QString::number(late)}));
    EXPECT_FALSE(sales.currentYearOnly);

    InvoiceListFilter f;
    f.documentMode = u"A"_s;
    EXPECT_EQ(fill(f).rows.size(), 1);
    f.documentMode = u"AS"_s;
    f.currency = u"$"_s;
    EXPECT_EQ(fill(f).rows.size(), 0);
    f.documentMode = u"S"_s;
    EXPECT_EQ(keys(fill(f)), QStringList {QString::number(dollar)});
    f.currency = u"TL"_s;
    f.typePosition = 3; // PROFORMA
    EXPECT_EQ(keys(fill(f)), QStringList {QString::number(b2)});
}

TEST_F(InvoiceListTest, RowsShowTheirOwnNumbersMarksAndPaymentKinds)
{
    ListedHeader e;
    e.date = {2026, 1, 5};
    e.type = 3;
    e.eInvoiceNo = u"ABC2026000000123"_s;
    e.paid = u"1.00"_s;
    db.add(e);
    e.type = 4;
    e.eInvoiceNo.clear();
    e.series = u"K"_s;
    e.number = u"77"_s;
    e.paid = u"1.01"_s;
    db.add(e);
    ListedHeader cancelled;
    cancelled.date = {2026, 1, 6};
    cancelled.type = 5;
    cancelled.title = u"BETA"_s;
    cancelled.subtotal = u"1000"_s;
    cancelled.vat = u"200"_s;
    cancelled.total = u"1200"_s;
    cancelled.withheld = u"40"_s;
    cancelled.paid = u"-50"_s;
    db.add(cancelled);

    const InvoiceList list = fill();
    ASSERT_EQ(list.rows.size(), 3);
    EXPECT_EQ(list.rows[0].series, u"ABC"_s);
    EXPECT_EQ(list.rows[0].number, u"2026000000123"_s);
    EXPECT_EQ(list.rows[0].paymentKind, QString());
    EXPECT_EQ(list.rows[1].series + u'/' + list.rows[1].number, u"K/77"_s);
    EXPECT_EQ(list.rows[1].paymentKind, u"NAKİT"_s);
    EXPECT_EQ(list.rows[2].title, u"BETA** -İPTAL-****"_s);
    EXPECT_TRUE(list.rows[2].cancelled);
    EXPECT_EQ(list.rows[2].paymentKind, u"BANKA/POS"_s);
    EXPECT_EQ(list.totals.count, 3);
    EXPECT_EQ(list.totals.total, ToMoney(u"1436"_s)); // the cancelled invoice's stored amounts count
    EXPECT_EQ(invoiceListSummary(list.totals, 2),
              u"Fatura Sy :3   Matrah: 1,200.00   Kdv: 236.00   Toplam: 1,436.00   Tevkifat: 40.00"_s);

    // Its print shows the cancelled invoice with zeros, as the list does.
    const QList<QVariantMap> printed = invoiceListPrintRows(list.rows, {2026, 1, 6}, {2026, 1, 6}, 2);
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0].value(u"no"_s), u"A-1"_s);
    EXPECT_EQ(printed[0].value(u"seri"_s), u"VN3"_s);
    EXPECT_EQ(printed[0].value(u"tutar"_s).value<Money>(), Money());
}

TEST_F(InvoiceListTest, RowFiltersAndTheOrderByAmount)
{
    const auto add = [&](const char *vat, const char *withheld, const char *total) {
        ListedHeader h;
        h.date = {2026, 2, 1};
        h.vat = QString::fromLatin1(vat);
        h.withheld = QString::fromLatin1(withheld);
        h.total = QString::fromLatin1(total);
        return QString::number(db.add(h));
    };
    const QString plain = add("18", "0", "1000");
    const QString noVat = add("0", "0", "200");
    const QString both = add("0", "9", "50");
    const QString withheld = add("18", "9", "9.5");

    InvoiceListFilter f;
    f.vatFree = true;
    EXPECT_EQ(keys(fill(f)), (QStringList {noVat, both}));
    f.withheld = true;
    EXPECT_EQ(keys(fill(f)), QStringList {both});
    f.vatFree = false;
    EXPECT_EQ(keys(fill(f)), (QStringList {both, withheld}));

    InvoiceListFilter byAmount;
    byAmount.order = InvoiceListOrder::Amount;
    EXPECT_EQ(keys(fill(byAmount)), (QStringList {withheld, both, noVat, plain}));
}

TEST_F(InvoiceListTest, TheSearchFindsTitlesBeginningWithTheTextAsTyped)
{
    for (const char *title : {"ABC LTD", "İNCİ GIDA", "O'NEIL", "%50 İNDİRİM", "A_B", "AXB", "XABC"}) {
        ListedHeader h;
        h.date = {2026, 2, 1};
        h.title = QString::fromUtf8(title);
        db.add(h);
    }
    const struct
    {
        const char *typed;
        QStringList found;
    } cases[] = {
        {"AB", {u"ABC LTD"_s}},
        {"ab", {u"ABC LTD"_s}},
        {"i", {u"İNCİ GIDA"_s}},
        {"o'n", {u"O'NEIL"_s}},
        {"%", {u"%50 İNDİRİM"_s}},
        {"A_", {u"A_B"_s}},
        {"", {u"ABC LTD"_s, u"İNCİ GIDA"_s, u"O'NEIL"_s, u"%50 İNDİRİM"_s, u"A_B"_s, u"AXB"_s, u"XABC"_s}},
    };
    for (const auto &c : cases) {
        InvoiceListFilter f;
        f.search = QString::fromUtf8(c.typed);
        QStringList titles;
        for (const InvoiceListRow &r : fill(f).rows)
            titles << r.title;
        EXPECT_EQ(titles, c.found) << c.typed;
    }
}

TEST_F(InvoiceListTest, OverThirtyThousandOfAllTypesOnlyThisYearIsListed)
{
    db.addMany(29999, {2025, 5, 1}, 1000);
    ListedHeader h;
    h.date = {2026, 1, 2};
    h.key = 1;
    db.add(h);
    h.type = 1;
    h.key = 2;
    db.add(h);

    const InvoiceList all = fill();
    EXPECT_TRUE(all.currentYearOnly);
    EXPECT_EQ(keys(all), (QStringList {u"1"_s, u"2"_s}));
    InvoiceListFilter paper;
    paper.typePosition = 1;
    const InvoiceList papers = fill(paper);
    EXPECT_FALSE(papers.currentYearOnly);
    EXPECT_EQ(papers.rows.size(), 30000);

    ASSERT_TRUE(db.firm().exec(u"DELETE FROM datalar WHERE evr = 1000"_s).ok);
    const InvoiceList limit = fill();
    EXPECT_FALSE(limit.currentYearOnly);
    EXPECT_EQ(limit.rows.size(), 30000);
}

TEST(InvoiceListSheet, TheRowsOfTheRangeWithTheirSums)
{
    BlankBook blank;
    Workbook &book = blank.book;
    QList<InvoiceListRow> rows;
    rows << InvoiceListRow {{2026, 1, 1},
                            u"A"_s,
                            u"1"_s,
                            u"ALFA"_s,
                            ToMoney(u"100"_s),
                            ToMoney(u"18"_s),
                            ToMoney(u"118"_s),
                            ToMoney(u"3.555"_s),
                            false,
                            u"1"_s,
                            u"VN1"_s,
                            u"NAKİT"_s};
    rows << InvoiceListRow {{2026, 1, 2},
                            u"A"_s,
                            u"2"_s,
                            u"BETA** -İPTAL-****"_s,
                            ToMoney(u"50"_s),
                            ToMoney(u"9"_s),
                            ToMoney(u"59"_s),
                            ToMoney(u"4"_s),
                            true,
                            u"2"_s,
                            u"VN2"_s,
                            {}};
    rows << InvoiceListRow {{2026, 2, 1},    u"A"_s, u"3"_s, u"GAMA"_s, ToMoney(u"7"_s), {},
                            ToMoney(u"7"_s), {},     false,  u"3"_s,    u"VN3"_s,        {}};
    fillInvoiceListSheet(book, rows,
                         {u"SATIŞ FATURALARI"_s,
                          u"TÜM FATURALAR"_s,
                          u"TL"_s,
                          u"Tarih"_s,
                          kToday,
                          {2026, 1, 1},
                          {2026, 1, 31},
                          false,
                          true,
                          2});
    EXPECT_EQ(book.cellText(1, 2), u"SATIŞ FATURALARI"_s);
    EXPECT_EQ(book.cellText(3, 5), u"Tarih Aralığı :01/01/2026 - 31/01/2026"_s);
    EXPECT_EQ(book.cellText(2, 7), QString());
    EXPECT_EQ(book.cellText(3, 7), u"Seçim: Tevkifatlı Faturalar"_s);
    EXPECT_EQ(book.cellText(6, 8), u"Ödeme Şekli"_s);
    EXPECT_EQ(book.cellText(7, 8), u"NAKİT"_s);
    EXPECT_EQ(book.cellText(8, 7), u"0"_s);
    EXPECT_EQ(book.cellText(9, 4), u"Toplamlar"_s);
    EXPECT_EQ(book.cellText(9, 7), u"118.00"_s);
    EXPECT_EQ(book.cellText(9, 9), u"3.56"_s);
    EXPECT_EQ(book.cellText(10, 1), QString());
}

TEST(InvoiceListPrint, OnlyTheRowsOfTheRange)
{
    QList<InvoiceListRow> rows;
    for (int day : {1, 10, 20})
        rows << InvoiceListRow {{2026, 3, day}, u"A"_s, QString::number(day), u"ALFA"_s};
    EXPECT_EQ(invoiceListPrintRows(rows, {2026, 3, 10}, {2026, 3, 20}, 2).size(), 2);
    EXPECT_TRUE(invoiceListPrintRows(rows, {2026, 3, 21}, {2026, 3, 1}, 2).isEmpty());
    EXPECT_EQ(invoiceListPrintRows(rows, {2026, 3, 1}, {2026, 3, 1}, 2).value(0).value(u"tarih"_s),
              u"01/03/2026"_s);
}

} // namespace
} // namespace zepo::test
