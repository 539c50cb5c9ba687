// Debt ageing, the group statement and the periodic account analysis over a shared database of
// cards and ledger rows, with their print rows and sheets.

#include "account_reports/debt_ageing.h"
#include "account_reports/group_statement.h"
#include "account_reports/periodic_analysis.h"
#include "core/db/params.h"
#include "core/workbook/workbook.h"
#include "rows.h"
#include "support.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace account_reports;

const QDate March15(2025, 3, 15);

Money m(int whole)
{
    return Money::fromInt(whole);
}

std::array<Money, 12> debitsOf(std::initializer_list<std::pair<int, int>> monthAmounts)
{
    std::array<Money, 12> out {};
    for (const auto &[month, amount] : monthAmounts)
        out[month - 1] = m(amount);
    return out;
}

TEST(DebtAgeingWalk, EachBalanceGoesBackOverTheMonthsItsDebitsCover)
{
    using Months = std::array<std::optional<Money>, 12>;
    const struct
    {
        const char *what;
        QDate today;
        int balance;
        std::array<Money, 12> debits;
        Months months;
        std::optional<qint64> valor;
        QList<int> painted;
    } cases[] = {
        {"the month's debits, then a part of January",
         March15,
         1000,
         debitsOf({{3, 300}, {2, 500}, {1, 900}}),
         Months {m(300), m(500), m(200)},
         5,
         {4, 5, 6, 7}},
        {"this month covers it all",
         March15,
         1000,
         debitsOf({{3, 1200}, {2, 500}}),
         Months {m(1000)},
         {},
         {4}},
        {"a rest equal to February's debits ends there",
         March15,
         800,
         debitsOf({{3, 300}, {2, 500}}),
         Months {m(300), m(500)},
         1,
         {4, 5}},
        {"a balance from earlier years lands in January",
         March15,
         1000,
         debitsOf({}),
         Months {m(0), m(0), m(1000)},
         15,
         {4, 5, 6, 7}},
        {"in January the rest goes to the first month's column",
         QDate(2025, 1, 20),
         1000,
         debitsOf({{1, 300}}),
         Months {m(300), m(700)},
         1,
         {4, 5}},
        {"later months weigh thirty days more",
         QDate(2025, 5, 10),
         1000,
         debitsOf({{5, 100}, {4, 100}, {3, 100}, {2, 100}}),
         Months {m(100), m(100), m(100), m(100), m(600)},
         (100 * 1 + 100 * 10 + 100 * 40 + 600 * 70) / 900,
         {4, 5, 6, 7, 8, 9, 10, 11}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const AgeingRow row = ageBalance(m(c.balance), c.debits, c.today, 2);
        EXPECT_EQ(row.months, c.months);
        EXPECT_EQ(row.valor, c.valor);
        QList<int> painted;
        for (int col = 0; col < AgeColumnCount; ++col)
            if (row.painted.testBit(col))
                painted << col;
        EXPECT_EQ(painted, c.painted);
    }
}

class AccountListsTest : public ::testing::Test
{
protected:
    AccountListsTest()
    {
        card(u"A"_s, u"ALFA"_s, "1000", u"G1"_s, u"G2"_s, u"G3"_s);
        card(u"B"_s, u"BETA"_s, "700", u"G1"_s, u"G2"_s, u"X"_s, u"ŞUBE"_s);
        card(u"C"_s, u"CEZA"_s, "500", u"G1"_s, u"G2"_s, u"G3"_s, u"MERKEZ"_s, u"E"_s); // black-listed
        card(u"D"_s, u"DÜZ"_s, "1", u"G1"_s);
        card(u"E"_s, u"EKSİ"_s, "-50", u"G1"_s);
        card(u"P"_s, u"PERAKENDE"_s, "0");
        card(u"Z"_s, u"ZİYA"_s, "0");
    }
    void card(const QString &code, const QString &title, const char *balance, const QString &g1 = {},
              const QString &g2 = {}, const QString &g3 = {}, const QString &branch = u"MERKEZ"_s,
              const QString &blackList = u"H"_s)
    {
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, code},
                   {u"firmaismi"_s, title},
                   {u"bakiye"_s, money(balance)},
                   {u"grup1"_s, g1},
                   {u"grup2"_s, g2},
                   {u"grup3"_s, g3},
                   {u"b1"_s, branch},
                   {u"kara"_s, blackList}});
    }
    struct Line
    {
        QString account;
        QDate day;
        const char *debit = "0", *credit = "0";
        int record = 1;
        QString code = QStringLiteral("G-NK-1");
        QString text = {};
        QString branch = QStringLiteral("MERKEZ");
        int cash = 0;
    };
    void line(const Line &l)
    {
        insertRow(shared(), u"evraklar"_s,
                  {{u"musterikodu"_s, l.account},
                   {u"tarih"_s, dayParam(l.day)},
                   {u"borc"_s, money(l.debit)},
                   {u"alacak"_s, money(l.credit)},
                   {u"kayitno"_s, money(QByteArray::number(l.record).constData())},
                   {u"belge"_s, l.code},
                   {u"fad"_s, l.account + u" FİRMA"_s},
                   {u"stokismi"_s, l.text},
                   {u"b2"_s, l.branch},
                   {u"kasakayitno"_s, money(QByteArray::number(l.cash).constData())},
                   {u"s2"_s, money("0")}});
    }
    const Database &shared() { return db.db(); }

    DialogsScope dialogs;
    FreshDatabase db {Contents::Firm};
};

TEST_F(AccountListsTest, AgeingListsTheDebtorsOfTheGroupsWithTheirDiscountAndMonths)
{
    line({u"A"_s, QDate(2025, 3, 2), "300"});
    line({u"A"_s, QDate(2025, 2, 20), "500"});
    line({u"A"_s, QDate(2024, 12, 20), "4000"}); // last year: never summed
    line({u"B"_s, QDate(2025, 3, 1), "700"});
    for (const auto &[code, rate] : {std::pair {"A", "5"}, {"A", "12.5"}, {"B", "3"}})
        insertRow(shared(), u"iskontolar"_s,
                  {{u"ckod"_s, QString::fromLatin1(code)}, {u"isk"_s, money(rate)}});

    const AgeingResult all = DebtAgeing(shared(), March15, AllBranches, {}, 2);
    ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    ASSERT_EQ(all.rows.size(), 2); // 1 or less, below zero and black-listed: none
    QStringList a = ageingCells(all.rows[0], 2), b = ageingCells(all.rows[1], 2);
    EXPECT_EQ(a.mid(0, 8),
              (QStringList {u"A"_s, u"ALFA"_s, u"12.5"_s, u"1,000.00"_s, u"300.00"_s, u"500.00"_s, QString(),
                            u"200.00"_s}));
    EXPECT_EQ(a[AgeValorCol], u"5"_s);
    EXPECT_EQ(b.mid(0, 5), (QStringList {u"B"_s, u"BETA"_s, u"3.0"_s, u"700.00"_s, u"700.00"_s}));
    EXPECT_EQ(b[AgeValorCol], QString());

    // The three groups together, and a branch.
    const AgeingResult grouped = DebtAgeing(shared(), March15, AllBranches, {u"G1"_s, u"G2"_s, u"G3"_s}, 2);
    ASSERT_EQ(grouped.rows.size(), 1);
    EXPECT_EQ(grouped.rows[0].code, u"A"_s);
    const AgeingResult branch = DebtAgeing(shared(), March15, u"ŞUBE"_s, {}, 2);
    ASSERT_EQ(branch.rows.size(), 1);
    EXPECT_EQ(branch.rows[0].code, u"B"_s);
    // An apostrophe is a value like any other.
    EXPECT_TRUE(DebtAgeing(shared(), March15, u"O'NUN"_s, {u"A'B"_s}, 2).rows.isEmpty());

    const ReportTables print = AgeingPrintTables({a, b}, March15);
    const QList<QVariantMap> &rows = print[0].second;
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"kno"_s].toInt(), 1);
    EXPECT_EQ(rows[1][u"kno"_s].toInt(), 2);
    EXPECT_EQ(rows[0][u"a2"_s].value<Money>(), *Money::parse(u"12.5"_s));
    EXPECT_EQ(rows[0][u"a7"_s].value<Money>(), m(200));
    EXPECT_EQ(rows[0][u"a27"_s].value<Money>(), m(5));
    EXPECT_EQ(rows[0][u"a1"_s].value<Money>(), Money());
    EXPECT_EQ(rows[0][u"ad"_s].toString(), u"15 Mart 2025 Cumartesi"_s);
}

TEST_F(AccountListsTest, TheGroupStatementTakesItsRowsByGroupKindDatesAndBranch)
{
    const QDate first(2025, 3, 1), last(2025, 3, 31);
    line({u"A"_s, QDate(2025, 2, 27), "100", "0", 1, u"S-ST-9"_s}); // before the range
    line({u"A"_s, QDate(2025, 3, 1), "50", "0", 3, u"G-NK-3"_s, u"Virman / B"_s, u"ŞUBE"_s});
    line({u"B"_s, QDate(2025, 3, 1), "0", "20", 2, u"Ç-NK-2"_s, u"DEVREDEN BAKİYE"_s, u"ŞUBE"_s});
    line({u"Z"_s, QDate(2025, 3, 31), "7", "0", 4, u"A-NK-4"_s, u"NAKİT"_s, u"ŞUBE"_s, 12}); // with cash
    line({u"C"_s, QDate(2025, 4, 1), "9", "0", 5}); // after the range
    const auto codes = [](const GroupStatementResult &r) {
        QStringList out;
        for (const QStringList &row : r.rows)
            out << row[GTitleCol].left(1) + row[GDateCol].left(2);
        return out;
    };
    const auto statement
        = [&](StatementKind kind, AccountGroupFilter groups = {}, const QString &branch = u"-"_s) {
              GroupStatementResult r = GroupStatement(shared(), {groups, kind, first, last, branch}, 2);
              EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
              return r;
          };

    // Every row of the range, in date and record order, with one running balance.
    const GroupStatementResult all = statement(StatementKind::All);
    EXPECT_EQ(codes(all), (QStringList {u"B01"_s, u"A01"_s, u"Z31"_s}));
    EXPECT_EQ(all.rows[0][GBalanceCol], u"-20.00"_s);
    EXPECT_EQ(all.rows[2][GBalanceCol], u"37.00"_s);
    // Both rates empty read "0"; the hidden code and the due date as the row has them.
    EXPECT_EQ(all.rows[0][GDiscountCol], u"0"_s);
    EXPECT_EQ(all.rows[0][GVatCol], u"0"_s);
    EXPECT_EQ(all.rows[0][GCodeCol], u"Ç-NK-2"_s);

    // Groups of no card list nothing; a head office's group of every kind takes all dates.
    EXPECT_TRUE(statement(StatementKind::All, {u"YOK"_s}).rows.isEmpty());
    EXPECT_EQ(codes(statement(StatementKind::All, {u"G1"_s, u"G2"_s})),
              (QStringList {u"A27"_s, u"B01"_s, u"A01"_s}));
    EXPECT_EQ(codes(statement(StatementKind::Payments, {u"G1"_s, u"G2"_s})),
              (QStringList {u"B01"_s, u"A01"_s}));
    EXPECT_EQ(codes(statement(StatementKind::All, {u"G1"_s}, u"ŞUBE"_s)), (QStringList {u"B01"_s}));

    // Rows without cash: a branch leaves transfers and carried balances out, a head office not.
    EXPECT_EQ(codes(statement(StatementKind::NoCash)), (QStringList {u"B01"_s, u"A01"_s}));
    EXPECT_TRUE(statement(StatementKind::NoCash, {}, u"ŞUBE"_s).rows.isEmpty());
    EXPECT_EQ(codes(statement(StatementKind::Stock)), QStringList());
    EXPECT_TRUE(GroupStatement(shared(), {{}, StatementKind::All, last, first, u"-"_s}, 2).rows.isEmpty());

    // The print carries the rows before its range into every printed row.
    QList<QStringList> rows = statement(StatementKind::All, {u"G1"_s, u"G2"_s}).rows;
    rows[2][GTextCol] = QString(120, u'x');
    const ReportTables print
        = GroupPrintTables(rows, {{u"G1"_s, u"G2"_s}, u"TÜM İŞLEMLER"_s, false, QDate(2025, 2, 28), last});
    const QList<QVariantMap> &printed = print[0].second;
    ASSERT_EQ(printed.size(), 2);
    for (const QVariantMap &r : printed) {
        EXPECT_EQ(r[u"dborc"_s].value<Money>(), m(100));
        EXPECT_EQ(r[u"dbakiye"_s].value<Money>(), m(100));
        EXPECT_EQ(r[u"ad"_s].toString(), u"G1"_s);
        EXPECT_EQ(r[u"adres"_s].toString(), u"-"_s);
    }
    EXPECT_EQ(printed[0][u"bakiye"_s].value<Money>(), m(80));
    EXPECT_EQ(printed[1][u"sbakiye"_s].value<Money>(), m(130));
    EXPECT_EQ(printed[1][u"ack"_s].toString().size(), 100);
    EXPECT_EQ(rows[2][GTextCol].size(), 120);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    QStringList headings(GroupColumnCount, u"H"_s);
    headings[GCodeCol] = QString();
    fillGroupSheet(book, u"TÜM İŞLEMLER"_s, March15, first, last, {u"G1"_s}, headings, rows);
    EXPECT_EQ(book.cellText(1, 2), u"CARİ GRUP EKSTRESİ"_s);
    EXPECT_EQ(book.cellText(2, 2), u"Grup1 :G1"_s);
    EXPECT_EQ(book.cellText(4, 1), u"H"_s);
    EXPECT_EQ(book.cellText(5, 1), u"27/02/2025"_s);
    EXPECT_EQ(book.cellText(7, 4).size(), 120);
    EXPECT_EQ(book.cellText(5, GCodeCol + 1), QString());
    EXPECT_EQ(book.cellText(5, GProjectCol + 1), QString());
}

TEST_F(AccountListsTest, ThePeriodicAnalysisSplitsEachAccountAtThePeriod)
{
    const QDate first(2025, 3, 1), last(2025, 3, 31);
    line({u"A"_s, QDate(2025, 2, 28), "100", "30"}); // carried
    line({u"A"_s, first, "10", "0"});
    line({u"A"_s, last, "0", "4"});
    line({u"A"_s, QDate(2025, 4, 1), "999", "0"}); // after
    line({u"B"_s, QDate(2024, 1, 5), "50", "0"}); // only before the period
    line({u"P"_s, first, "8", "0"});
    line({u"C"_s, first, "8", "0"}); // black-listed
    const auto analysis = [&](bool movedOnly, AccountGroupFilter groups = {},
                              const QString &branch = u"-"_s) {
        PeriodicResult r = PeriodicAccountAnalysis(shared(), {groups, first, last, movedOnly, branch}, 2);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        QList<QStringList> out;
        for (const QStringList &row : r.rows)
            out << row.mid(0, 5) + QStringList {row[PCodeCol]};
        return out;
    };
    EXPECT_EQ(analysis(false),
              (QList<QStringList> {
                  {u"ALFA"_s, u"70.00"_s, u"10.00"_s, u"4.00"_s, u"76.00"_s, u"A"_s},
                  {u"BETA"_s, u"50.00"_s, u"0.00"_s, u"0.00"_s, u"50.00"_s, u"B"_s},
                  {u"DÜZ"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"D"_s},
                  {u"EKSİ"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"E"_s},
                  {u"ZİYA"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"Z"_s},
              }));
    EXPECT_EQ(analysis(true),
              (QList<QStringList> {{u"ALFA"_s, u"70.00"_s, u"10.00"_s, u"4.00"_s, u"76.00"_s, u"A"_s}}));
    // A branch firm lists its own cards; a one-letter branch counts as the head office.
    EXPECT_EQ(analysis(false, {}, u"ŞUBE"_s).size(), 1);
    EXPECT_EQ(analysis(false, {}, u"X"_s).size(), 5);
    EXPECT_EQ(analysis(false, {u"G1"_s, u"G2"_s, u"X"_s}).size(), 1);
    EXPECT_TRUE(PeriodicAccountAnalysis(shared(), {{}, last, first, false, u"-"_s}, 2).rows.isEmpty());

    const PeriodicResult shown = PeriodicAccountAnalysis(shared(), {{}, first, last, false, u"-"_s}, 2);
    const ReportTables print = PeriodicPrintTables(shown.rows, first, last);
    ASSERT_EQ(print[0].second.size(), 5);
    const QVariantMap &top = print[0].second[0];
    EXPECT_EQ(top[u"kod"_s].toString(), u"A"_s);
    EXPECT_EQ(top[u"ad"_s].toString(), u"01/03/2025 - 31/03/2025"_s);
    EXPECT_EQ(top[u"miktar"_s].value<Money>(), m(70));
    EXPECT_EQ(top[u"bakiye"_s].value<Money>(), m(76));
    EXPECT_EQ(print[0].second[1][u"qmik"_s].value<Money>(), m(2));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    fillPeriodicSheet(book, {{u"G1"_s}, March15, first, last, true},
                      {u"Firma Ünvanı"_s, u"Devir"_s, u"Toplam Borç"_s, u"Toplam Alacak"_s, u"Kalan"_s},
                      shown.rows, 2);
    EXPECT_EQ(book.cellText(1, 2), u"DÖNEMSEL CARİ ANALİZ"_s);
    EXPECT_EQ(book.cellText(2, 1), u"Grup-1 :G1"_s);
    EXPECT_EQ(book.cellText(4, 5), u"Yalnız Hareket Olan Cariler"_s);
    EXPECT_EQ(book.cellText(6, 2), u"Devir"_s);
    EXPECT_EQ(book.cellText(7, 5), u"76.00"_s);
    EXPECT_EQ(book.cellText(12, 2), u"Toplamlar"_s);
    EXPECT_EQ(book.cellText(12, 3), u"10.00"_s);
    EXPECT_EQ(book.cellText(12, 4), u"4.00"_s);
    EXPECT_EQ(book.cellText(12, 5), QString());
}

} // namespace
} // namespace zepo::test
