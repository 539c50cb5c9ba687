// The due accounts, the month's sales and days, the last collections and the discount terms
// over a shared database of cards and ledger rows.

#include "account_fixture.h"
#include "account_reports/customer_prints.h"
#include "account_reports/customer_reports.h"
#include "core/recalc/balances.h"
#include "core/workbook/workbook.h"

using namespace zepo;
using namespace zepo::account_reports;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2025, 6, 15);

class CustomerReportsTest : public ::testing::Test
{
protected:
    CustomerReportsTest() { EXPECT_TRUE(schema::ensureTable(shared(), schema::table(u"iskontolar"_s))); }
    const Database &shared() const { return db.shared(); }

    struct Card
    {
        QString code;
        QString term = {};
        QString branch = u"MERKEZ"_s;
        QVariant blackList = u"H"_s;
        QString group1 = {};
        QVariant person = u"KİŞİ"_s;
    };
    void card(const Card &c) const
    {
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, c.code},
                   {u"firmaismi"_s, c.code + u" FİRMA"_s},
                   {u"adsoyad"_s, c.person},
                   {u"telefon"_s, u"0212"_s},
                   {u"is telefonu"_s, u"0216"_s},
                   {u"banka"_s, c.term},
                   {u"grup1"_s, c.group1},
                   {u"b1"_s, c.branch},
                   {u"kara"_s, c.blackList},
                   {u"bakiye"_s, money("0")}});
    }
    struct Line
    {
        QString code;
        QDate day;
        const char *debit = "0", *credit = "0";
        QString kind = u"G-NK-1"_s;
        QString direction = {};
        QString discount = {};
        qint64 recordNo = 1;
    };
    void line(const Line &l) const
    {
        insertRow(shared(), u"evraklar"_s,
                  {{u"musterikodu"_s, l.code},
                   {u"tarih"_s, dayParam(l.day)},
                   {u"borc"_s, money(l.debit)},
                   {u"alacak"_s, money(l.credit)},
                   {u"belge"_s, l.kind},
                   {u"islem"_s, l.direction},
                   {u"nevi1"_s, l.discount},
                   {u"kayitno"_s, l.recordNo}});
    }
    void recalc() const { ASSERT_TRUE(recalcCustomerBalances(shared(), QString())); }

    DueAccountsResult due(DueType type, const char *limit = "1", const AccountGroupFilter &groups = {},
                          const QString &branch = u"-"_s) const
    {
        DueAccountsResult r = DueAccounts(shared(), {type, mo(limit), groups, branch, Today});
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r;
    }
    template<class R> static QStringList codes(const R &r)
    {
        QStringList out;
        for (const auto &x : r.rows)
            out << x.code;
        return out;
    }

    AccountDatabase db;
};

TEST_F(CustomerReportsTest, DueListKeepsBalancesBeyondTheLimitOnBothSides)
{
    const struct
    {
        const char *code, *debit, *credit;
    } cards[] = {{"P1", "1", "0"},      {"M1", "0", "1"},      {"HALF", "0.5", "0"},
                 {"P101", "1.01", "0"}, {"M101", "0", "1.01"}, {"ZERO", "5", "5"}};
    for (const auto &c : cards) {
        card({QString::fromLatin1(c.code), u"0"_s});
        line({QString::fromLatin1(c.code), Today.addDays(-1), c.debit, c.credit});
    }
    recalc();
    EXPECT_EQ(codes(due(DueType::All)), (QStringList {u"M101"_s, u"P101"_s}));
    EXPECT_EQ(codes(due(DueType::Debtors)), QStringList {u"P101"_s});
    EXPECT_EQ(codes(due(DueType::Creditors)), QStringList {u"M101"_s});
    // A zero balance never, whatever the limit; a negative one is bound as a number.
    EXPECT_EQ(codes(due(DueType::All, "0")),
              (QStringList {u"HALF"_s, u"M1"_s, u"M101"_s, u"P1"_s, u"P101"_s}));
    EXPECT_EQ(codes(due(DueType::All, "-3")).size(), 5);
}

TEST_F(CustomerReportsTest, EachTermReachesBackToItsOwnDayWhateverTheOrder)
{
    // Debts on the cut-off day count, those a day after it do not.
    const struct
    {
        const char *code, *term;
        int days;
    } cases[] = {
        {"T400", "400", 400}, {"T030", "30", 30}, {"T365", "365", 365}, {"T000", "", 0}, {"T007", "6.5", 7}};
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        card({code, QString::fromLatin1(c.term)});
        line({code, Today.addDays(-c.days), "100", "0"});
        line({code, Today.addDays(-c.days + 1), "20", "0"});
        line({code, Today.addDays(1), "0", "15"});
    }
    recalc();
    const DueAccountsResult r = due(DueType::Debtors);
    ASSERT_EQ(r.rows.size(), 5);
    for (const DueAccountRow &row : r.rows) {
        SCOPED_TRACE(row.code.toStdString());
        EXPECT_EQ(row.dueDebit, mo("85"));
        EXPECT_FALSE(row.dueCredit.has_value());
    }
    EXPECT_EQ(r.rows[0].termText, u"000"_s);
    EXPECT_EQ(r.rows[1].termText, u"6.5"_s);
    EXPECT_EQ(r.rows[2].termText, u"030"_s);
    EXPECT_EQ(r.rows[4].termText, u"400"_s);
    EXPECT_EQ(r.debtorsTotal, mo("425"));
}

TEST_F(CustomerReportsTest, DueAmountsCanGoBelowZeroAndCreditorsMirrorDebtors)
{
    card({u"OLD"_s, u"30"_s}); // owes only what is recent, and has paid some
    line({u"OLD"_s, Today.addDays(-10), "100", "0"});
    line({u"OLD"_s, Today.addDays(-2), "0", "40"});
    card({u"CR"_s, u"10"_s});
    line({u"CR"_s, Today.addDays(-20), "0", "300"});
    line({u"CR"_s, Today.addDays(-5), "0", "50"});
    line({u"CR"_s, Today.addDays(-1), "70", "0"});
    recalc();
    const DueAccountsResult r = due(DueType::All);
    ASSERT_EQ(codes(r), (QStringList {u"CR"_s, u"OLD"_s}));
    EXPECT_FALSE(r.rows[0].dueDebit.has_value());
    EXPECT_EQ(r.rows[0].dueCredit, mo("230"));
    EXPECT_EQ(r.rows[1].dueDebit, mo("-40"));
    EXPECT_EQ(r.debtorsTotal, mo("-40"));
    EXPECT_EQ(r.creditorsTotal, mo("230"));
}

TEST_F(CustomerReportsTest, DueListBindsGroupsAndBranchAndRefusesATermPastTheCalendar)
{
    card({u"A"_s, u"0"_s, u"ŞUBE1"_s, u"H"_s, u"O'NEIL"_s});
    card({u"B"_s, u"0"_s, u"MERKEZ"_s, u"E"_s, u"O'NEIL"_s}); // black-listed, still listed
    card({u"C"_s, u"0"_s, u"ŞUBE1"_s});
    for (const char *c : {"A", "B", "C"})
        line({QString::fromLatin1(c), Today, "10", "0"});
    recalc();
    EXPECT_EQ(codes(due(DueType::All, "1", {u"O'NEIL"_s})), (QStringList {u"A"_s, u"B"_s}));
    EXPECT_EQ(codes(due(DueType::All, "1", {}, u"ŞUBE1"_s)), (QStringList {u"A"_s, u"C"_s}));
    EXPECT_EQ(codes(due(DueType::All, "1", {u"O'NEIL"_s}, u"ŞUBE1"_s)), QStringList {u"A"_s});

    card({u"X"_s, u"99999999"_s});
    const DueAccountsResult bad = DueAccounts(shared(), {DueType::All, mo("1"), {}, u"-"_s, Today});
    EXPECT_TRUE(bad.rows.isEmpty());
    EXPECT_EQ(bad.error, u"Vade Günü Hatalı! (99999999)"_s);
}

TEST_F(CustomerReportsTest, DueRowsPrintAndExportAsShown)
{
    const QList<QStringList> grid {{u"K1"_s, u"BORÇLU"_s, u"0212"_s, u"1,500.00"_s, u"030"_s, u"-40.00"_s,
                                    u"K1"_s, u"-40"_s, u""_s, u"1500"_s, u""_s},
                                   {u"K2"_s, u"ALACAKLI"_s, u""_s, u"-20.00"_s, u"005"_s, u"0"_s, u"K2"_s,
                                    u"12"_s, u"12.00"_s, u"-20"_s, u""_s}};
    const auto t = DueAccountsTables(grid);
    ASSERT_EQ(t[0].second.size(), 2);
    const QVariantMap &debtor = t[0].second[0];
    EXPECT_EQ(debtor.value(u"tarih"_s), u"30"_s);
    EXPECT_EQ(debtor.value(u"isk"_s).value<Money>(), mo("1500"));
    EXPECT_EQ(debtor.value(u"tutar"_s).value<Money>(), mo("-40"));
    EXPECT_EQ(debtor.value(u"kdv"_s).value<Money>(), Money()); // the empty cell
    EXPECT_EQ(t[0].second[1].value(u"kdv"_s).value<Money>(), mo("12"));

    ProgramDir home;
    const QString path = home.file(u"bos.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    const QStringList headings {u"Cari Kod"_s,    u"Cari Ünvan"_s, u"Tel-1"_s, u"Bakiye"_s,
                                u"Vade"_s,        u"Gel.Borcu"_s,  QString(),  QString(),
                                u"Gel.Alacağı"_s, QString(),       QString()};
    const DueSheetFilters f {u"G1"_s, QString(), QString(), u"TÜM LİSTE"_s, u"1"_s, Today};
    EXPECT_FALSE(fillDueSheet(book, f, headings, {}, 2));
    EXPECT_TRUE(book.cellText(1, 2).isEmpty());
    ASSERT_TRUE(fillDueSheet(book, f, headings, grid, 2));
    EXPECT_EQ(book.cellText(1, 2), u"CARİ VADESİ GELEN HESAPLAR RAPORU"_s);
    EXPECT_EQ(book.cellText(2, 2), u"G1"_s);
    EXPECT_EQ(book.cellText(2, 4), u"TÜM LİSTE"_s);
    EXPECT_EQ(book.cellText(3, 4), u"15/06/2025"_s);
    EXPECT_EQ(book.cellText(4, 3), u"Bakiye Alt Limiti :"_s);
    EXPECT_EQ(book.cellText(6, 7), u"Gel.Alacağı"_s);
    EXPECT_EQ(book.cellText(8, 7), u"12.00"_s);
    EXPECT_EQ(book.cellText(8, 6), u"0"_s);
    EXPECT_EQ(book.cellText(9, 4), u"Vadesi Gelen Borçlular :"_s);
    EXPECT_EQ(book.cellText(9, 5), u"-40.00"_s);
    EXPECT_EQ(book.cellText(10, 5), u"12.00"_s);
}

TEST_F(CustomerReportsTest, MonthlySalesCountSalesAndDiscountsOfTheMonth)
{
    for (const char *c : {"A", "B", "C", "D"})
        card({QString::fromLatin1(c)});
    card({u"S"_s, {}, u"ŞUBE1"_s});
    // A: sales of both kinds, a discount; B: discount only; C: discount above its sales; D: nothing.
    line({u"A"_s, Today, "100", "0", u"Ç-ST-1"_s, u"ÇIKAN"_s});
    line({u"A"_s, Today.addDays(-14), "300", "0", u"S-ST-5"_s, u"ÇIKAN"_s});
    line({u"A"_s, Today, "0", "50", u"G-NK-2"_s, u"GİREN"_s, u"İSK"_s});
    line({u"A"_s, Today, "70", "0", u"Ç-NK-3"_s, u"ÇIKAN"_s}); // not a sale
    line({u"A"_s, Today, "80", "0", u"Ç-ST-4"_s, u"GİREN"_s}); // nor this
    line({u"A"_s, QDate(2025, 7, 1), "900", "0", u"Ç-ST-6"_s, u"ÇIKAN"_s}); // next month
    line({u"B"_s, Today, "0", "5", u"G-NK-2"_s, u"GİREN"_s, u"İSK"_s});
    line({u"C"_s, Today, "10", "0", u"Ç-ST-7"_s, u"ÇIKAN"_s});
    line({u"C"_s, Today, "0", "12.5", u"G-NK-8"_s, u"GİREN"_s, u"İSK"_s});

    const MonthlySalesResult r = MonthlySales(shared(), Today, {}, u"-"_s, 2);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(codes(r), (QStringList {u"A"_s, u"C"_s, u"B"_s, u"D"_s, u"S"_s}));
    EXPECT_EQ(r.rows[0].sales, mo("400"));
    EXPECT_EQ(r.rows[0].discounts, mo("50"));
    EXPECT_EQ(r.rows[0].share, u"12.50"_s);
    EXPECT_EQ(r.rows[1].share, u"125.00"_s);
    EXPECT_EQ(r.rows[2].discounts, mo("5"));
    EXPECT_TRUE(r.rows[2].share.isEmpty());
    EXPECT_EQ(r.salesTotal, mo("410"));
    EXPECT_EQ(r.discountTotal, mo("67.5"));

    EXPECT_EQ(codes(MonthlySales(shared(), Today, {}, u"ŞUBE1"_s, 2)), QStringList {u"S"_s});

    // A month without sales: zeros, no share, nothing for the list print, a zero row each.
    const MonthlySalesResult quiet = MonthlySales(shared(), QDate(2025, 4, 1), {}, u"-"_s, 2);
    EXPECT_EQ(quiet.rows.size(), 5);
    EXPECT_EQ(quiet.salesTotal, Money());
    for (const auto &row : quiet.rows)
        EXPECT_TRUE(row.share.isEmpty());
    const QList<QStringList> shown {
        {u"A"_s, u"A FİRMA"_s, u"KİŞİ"_s, u""_s, u"0.00"_s, u"0"_s, u"0.00"_s, u""_s}};
    EXPECT_TRUE(MonthlySalesTables(shown, QDate(2025, 4, 1))[0].second.isEmpty());
    const auto daily = DailySalesTables(shown, QDate(2025, 4, 1), DailySales(shared(), QDate(2025, 4, 1)));
    ASSERT_EQ(daily[0].second.size(), 1);
    EXPECT_EQ(daily[0].second[0].value(u"kod"_s), u"Nisan 2025"_s);
    EXPECT_EQ(daily[0].second[0].value(u"a15"_s).value<Money>(), Money());
}

TEST_F(CustomerReportsTest, DailyTableTakesEveryDebitOfItsDayOnly)
{
    card({u"A"_s});
    line({u"A"_s, Today, "100", "0", u"Ç-ST-1"_s, u"ÇIKAN"_s});
    line({u"A"_s, Today, "70", "0", u"Ç-NK-3"_s, u"GİREN"_s}); // not a sale, still a debit
    line({u"A"_s, QDate(2025, 6, 1), "1", "0"});
    line({u"A"_s, QDate(2025, 6, 30), "2", "0"});
    line({u"A"_s, QDate(2025, 7, 1), "900", "0"});
    line({u"A"_s, QDate(2025, 5, 31), "900", "0"});
    line({u"A"_s, QDate(2023, 3, 1), "900", "0"});
    const DailySalesResult june = DailySales(shared(), Today);
    ASSERT_TRUE(june.error.isEmpty()) << june.error.toStdString();
    const auto &a = june.days.value(u"A"_s);
    EXPECT_EQ(a[14], mo("170"));
    EXPECT_EQ(a[0], mo("1"));
    EXPECT_EQ(a[29], mo("2"));
    EXPECT_EQ(a[30], Money());
    const DailySalesResult february = DailySales(shared(), QDate(2023, 2, 10));
    EXPECT_TRUE(february.days.isEmpty());

    const QList<QStringList> shown {{u"A"_s, u"A FİRMA"_s, u"KİŞİ"_s}, {u"Z"_s, u"Z FİRMA"_s, u""_s}};
    const auto t = DailySalesTables(shown, Today, june)[0].second;
    ASSERT_EQ(t.size(), 2);
    EXPECT_EQ(t[0].value(u"a15"_s).value<Money>(), mo("170"));
    EXPECT_EQ(t[0].value(u"a31"_s).value<Money>(), Money());
    EXPECT_EQ(t[1].value(u"kno"_s).toInt(), 2);
    EXPECT_EQ(t[1].value(u"a1"_s).value<Money>(), Money());
}

TEST_F(CustomerReportsTest, LastCollectionIsTheLatestCashOrChequeByDateThenRecord)
{
    const struct
    {
        const char *code;
        int daysAgo; // -1: no collection
        const char *shown;
    } cases[] = {{"NONE", -1, "-"},
                 {"TODAY", 0, "000"},
                 {"NINE", 9, "009"},
                 {"OLD", 120, "120"},
                 {"OLDER", 1000, "1000"}};
    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        card({code});
        line({code, Today.addDays(-2000), "5000", "0", u"Ç-ST-1"_s});
        if (c.daysAgo >= 0)
            line({code, Today.addDays(-c.daysAgo), "0", "10", u"G-ÇK-1"_s});
    }
    card({u"DISC"_s});
    line({u"DISC"_s, Today.addDays(-30), "500", "0", u"Ç-ST-1"_s});
    line({u"DISC"_s, Today.addDays(-3), "0", "20", u"G-NK-5"_s, u"GİREN"_s, {}, 5});
    line({u"DISC"_s, Today.addDays(-3), "0", "7", u"G-NK-4"_s, u"GİREN"_s, u"İSK"_s, 6}); // later record
    line({u"DISC"_s, Today.addDays(-3), "0", "9", u"G-NK-3"_s, u"GİREN"_s, {}, 4});
    line({u"DISC"_s, Today.addDays(-1), "0", "1", u"A-NK-3"_s}); // not a collection
    card({u"PAID"_s});
    line({u"PAID"_s, Today, "10", "10"});
    card({u"OWED"_s});
    line({u"OWED"_s, Today, "0", "10"});
    recalc();

    const BalancePaymentsResult r = BalancePayments(shared(), PaymentOrder::Balance, {}, u"-"_s, Today);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(r.rows.size(), 6);
    EXPECT_EQ(r.rows[5].code, u"DISC"_s); // the smallest balance last
    EXPECT_EQ(r.rows[5].days, u"003"_s);
    EXPECT_EQ(r.rows[5].lastPayment, mo("7"));
    for (const auto &c : cases) {
        const auto it = std::find_if(r.rows.begin(), r.rows.end(), [&](const BalancePaymentRow &x) {
            return x.code == QLatin1String(c.code);
        });
        ASSERT_NE(it, r.rows.end()) << c.code;
        EXPECT_EQ(it->days, QString::fromLatin1(c.shown)) << c.code;
        EXPECT_EQ(it->lastPayment.has_value(), c.daysAgo >= 0) << c.code;
    }
    EXPECT_EQ(r.total, mo("25423")); // 5000 + 4 × 4990 + 463

    const auto byTitle = BalancePayments(shared(), PaymentOrder::FirmTitle, {}, u"-"_s, Today);
    EXPECT_EQ(codes(byTitle),
              (QStringList {u"DISC"_s, u"NINE"_s, u"NONE"_s, u"OLD"_s, u"OLDER"_s, u"TODAY"_s}));

    // A missing payment prints as 0.
    const auto t
        = BalancePaymentsTables({{u"F"_s, u"K"_s, u"T"_s, u"5,000.00"_s, u"-"_s, u"-"_s, u"NONE"_s}}, Today);
    EXPECT_EQ(t[0].second[0].value(u"isk"_s).value<Money>(), Money());
    EXPECT_EQ(t[0].second[0].value(u"kdv"_s).value<Money>(), Money());
    EXPECT_EQ(t[0].second[0].value(u"tutar"_s).value<Money>(), mo("5000"));
    EXPECT_EQ(t[0].second[0].value(u"tarih"_s), u"15 Haziran 2025"_s);
}

TEST_F(CustomerReportsTest, DiscountTermsTakeTheHighestRateAndThePreviousMonthsDebits)
{
    card({u"A"_s, u"30"_s});
    card({u"B"_s, u"45"_s});
    card({u"BLACK"_s, {}, u"MERKEZ"_s, u"E"_s});
    card({u"NULLKARA"_s, {}, u"MERKEZ"_s, QVariant()});
    card({u"NONAME"_s, {}, u"MERKEZ"_s, u"H"_s, {}, QVariant()});
    insertRow(shared(), u"iskontolar"_s, {{u"ckod"_s, u"A"_s}, {u"isk"_s, money("5")}});
    insertRow(shared(), u"iskontolar"_s, {{u"ckod"_s, u"A"_s}, {u"isk"_s, money("12.5")}});
    line({u"A"_s, QDate(2025, 5, 1), "100", "0"});
    line({u"A"_s, QDate(2025, 5, 31), "50", "0", u"G-NK-1"_s});
    line({u"A"_s, QDate(2025, 6, 1), "999", "0"});
    line({u"A"_s, QDate(2025, 4, 30), "999", "0"});
    line({u"B"_s, QDate(2024, 12, 31), "40", "0"});
    recalc();

    const auto r = DiscountTerms(shared(), {}, false, 1, u"-"_s, Today);
    ASSERT_TRUE(r.error.isEmpty()) << r.error.toStdString();
    ASSERT_EQ(codes(r), (QStringList {u"A"_s, u"B"_s, u"NONAME"_s}));
    EXPECT_EQ(r.rows[0].discount, mo("12.5"));
    EXPECT_EQ(r.rows[0].lastMonth, mo("150"));
    EXPECT_EQ(r.rows[0].term, u"30"_s);
    EXPECT_EQ(r.rows[1].discount, Money());
    EXPECT_EQ(r.rows[1].lastMonth, Money());
    EXPECT_EQ(codes(DiscountTerms(shared(), {}, true, 1, u"-"_s, Today)), QStringList {u"A"_s});
    // By the person's name a card without one drops out.
    EXPECT_EQ(codes(DiscountTerms(shared(), {}, false, 4, u"-"_s, Today)), (QStringList {u"A"_s, u"B"_s}));
    // In January the month before is December of the year before.
    const auto january = DiscountTerms(shared(), {}, false, 0, u"-"_s, QDate(2025, 1, 20));
    EXPECT_EQ(january.rows[1].lastMonth, mo("40"));
    EXPECT_EQ(previousMonth(QDate(2025, 1, 20)), QDate(2024, 12, 1));
    EXPECT_TRUE(DiscountTerms(shared(), {}, false, 1, u"ŞUBE1"_s, Today).rows.isEmpty());
}

} // namespace
