// The statement's row commands without the screen: moving marked slips to another account,
// the search over all accounts, the grouped prints and the Excel export.
#include "accounts/statement/statement_commands.h"
#include "accounts/statement/statement_print.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "statement_fixture.h"

#include <QFile>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StatementCommandsTest : public StatementTest
{
protected:
    Statement load(const QString &code) const { return FillAccountStatement(code, {}, statementSession()); }

    const StatementRow &rowOf(const Statement &s, const char *posting) const
    {
        for (const StatementRow &r : s.rows)
            if (r.posting == m(posting))
                return r;
        ADD_FAILURE() << "no row " << posting;
        return s.rows.first();
    }

    Money cachedBalance(const QString &code) const
    {
        return ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri WHERE musterino = ?"_s, {code}).value);
    }
    Money ledgerBalance(const QString &code) const
    {
        const Rows r = shared.db().rows(u"SELECT borc, alacak FROM evraklar WHERE musterikodu = ?"_s, {code});
        Money sum;
        for (const Row &row : r)
            sum += ToMoney(row.value(0)) - ToMoney(row.value(1));
        return sum;
    }
    QString accountOf(const char *posting) const
    {
        return shared.db()
            .scalar(u"SELECT musterikodu FROM evraklar WHERE kayitno = ?"_s,
                    {QVariant::fromValue(m(posting))})
            .toString();
    }

    // G001: goods and collections around 1 to 20 January; items S1 and S2 on the stock cards.
    Statement groupedAccount() const
    {
        card(u"G001"_s);
        const QList<LedgerLine> lines {
            {1,
             u"Ç-ST-301-0-0-G001-S1-0-0"_s,
             m("100"),
             {{u"stokkodu"_s, u"S1"_s}, {u"nevi2"_s, u"PRJ-A"_s}}},
            {2, u"G-NK-302-0-0-G001-0-0-0"_s, m("30"), {}},
            {5,
             u"Ç-ST-303-0-0-G001-S2-0-0"_s,
             m("200"),
             {{u"stokkodu"_s, u"S2"_s}, {u"nevi2"_s, u"PRJ-B"_s}, {u"iskonto"_s, money("5")}}},
            {6, u"Ç-ST-304-0-0-G001-0-0-0"_s, m("50"), {{u"stokkodu"_s, u"-"_s}, {u"nevi2"_s, u"AB"_s}}},
            {7, u"G-NK-305-0-0-G001-0-0-0"_s, m("80"), {{u"stokkodu"_s, u"0"_s}, {u"nevi2"_s, u"PRJ-A"_s}}},
            {8,
             u"Ç-ST-306-0-0-G001-S1-0-0"_s,
             m("40"),
             {{u"stokkodu"_s, u"S1"_s},
              {u"nevi2"_s, u"PRJ-B"_s},
              {u"miktar"_s, money("4")},
              {u"fiyati"_s, money("10")}}},
            {9, u"Ç-ST-307-0-0-G001-S9-0-0"_s, m("10"), {{u"stokkodu"_s, u"S9"_s}, {u"nevi2"_s, u"PRJ-A"_s}}},
            {20, u"Ç-ST-308-0-0-G001-S2-0-0"_s, m("999"), {{u"stokkodu"_s, u"S2"_s}}},
        };
        for (const LedgerLine &l : lines)
            ledger(u"G001"_s, l);
        insertRow(firm.db(), u"stok"_s,
                  {{u"stokkodu"_s, u"S1"_s}, {u"stokismi"_s, u"Çelik Vida 5x40 Paket"_s}});
        insertRow(firm.db(), u"stok"_s, {{u"stokkodu"_s, u"S2"_s}, {u"stokismi"_s, u"Somun"_s}});
        return load(u"G001"_s);
    }
};

} // namespace

TEST_F(StatementCommandsTest, MovedSlipsChangeAccountWithTheirShiftLinesAndBothBalancesFollow)
{
    card(u"C001"_s);
    card(u"C002"_s, {{u"firmaismi"_s, u"AY TİCARET"_s}});
    ledger(u"C001"_s, {10, u"G-NK-101-0-0-C001-0-0-0"_s, m("500"), {}});
    ledger(u"C001"_s,
           {12,
            u"Ç-ST-103-0-0-C001-S01-0-0"_s,
            m("1200"),
            {{u"s2"_s, money("55")}, {u"fisno"_s, u"V7"_s}, {u"miktar"_s, money("10")}}});
    ledger(u"C001"_s, {15, u"G-NK-104-0-0-C001-0-0-0"_s, m("200"), {}});
    ledger(u"C001"_s, {16, u"Ç-ST-105-0-0-C001-S01-0-0"_s, m("70"), {}});
    ledger(u"C002"_s, {3, u"Ç-ST-201-0-0-C002-S01-0-0"_s, m("90"), {}});
    const auto line = [this](const char *account, const char *fis, const char *amount) {
        insertRow(firm.db(), u"satdetay"_s,
                  {{u"evr"_s, money("55")},
                   {u"fis"_s, QString::fromLatin1(fis)},
                   {u"mkod"_s, QString::fromLatin1(account)},
                   {u"mad"_s, u"YILDIZ GIDA LTD."_s},
                   {u"tutar"_s, money(amount)},
                   {u"miktar"_s, money("10")}});
    };
    line("C001", "V7", "1200");
    line("C001", "V8", "1200"); // another slip of the same shift

    const Statement s = load(u"C001"_s);
    QList<MarkedSlip> slips {markedSlipOf(rowOf(s, "101")), markedSlipOf(rowOf(s, "103")),
                             markedSlipOf(rowOf(s, "104"))};
    // 104 changed on another workstation after it was marked: it stays where it is.
    ASSERT_TRUE(shared.db().exec(u"UPDATE evraklar SET tutar = ?, alacak = ? WHERE kayitno = ?"_s,
                                 {money("210"), money("210"), money("104")}));

    const SlipMoveResult moved
        = MoveMarkedSlips(firm.db(), shared.db(), u"C001"_s, u"C002"_s, slips, u"AHMET"_s);
    ASSERT_TRUE(moved.error.isEmpty()) << moved.error.toStdString();
    EXPECT_EQ(moved.moved, 2);
    EXPECT_EQ(moved.skipped, 1);
    EXPECT_EQ(accountOf("101"), u"C002"_s);
    EXPECT_EQ(accountOf("103"), u"C002"_s);
    EXPECT_EQ(accountOf("104"), u"C001"_s);
    EXPECT_EQ(accountOf("105"), u"C001"_s) << "not marked";

    const Rows lines = firm.db().rows(u"SELECT fis, mkod, mad FROM satdetay ORDER BY fis"_s);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], (Row {u"V7"_s, u"C002"_s, u"C002"_s}));
    EXPECT_EQ(lines[1], (Row {u"V8"_s, u"C001"_s, u"YILDIZ GIDA LTD."_s}));

    for (const QString &code : {u"C001"_s, u"C002"_s})
        EXPECT_EQ(cachedBalance(code), ledgerBalance(code)) << code.toStdString();
    EXPECT_EQ(cachedBalance(u"C001"_s), m("-140"));
    EXPECT_EQ(cachedBalance(u"C002"_s), m("790"));

    const Rows log = firm.db().rows(
        u"SELECT kod, sayfa, islem_ack, islem_tipi, islem_kodu, islem_tutar FROM user_log ORDER BY islem_tutar"_s);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0].mid(0, 5),
              (Row {u"AHMET"_s, u"CARİ İŞLEMLER"_s, u"10/01/2025 Satır 101"_s, u"FİŞ TAŞI"_s, u"C001"_s}));
    EXPECT_EQ(ToMoney(log[0].value(5)), m("500"));
    EXPECT_EQ(ToMoney(log[1].value(5)), m("1200"));
}

TEST_F(StatementCommandsTest, AMoveThatFailsMovesNothing)
{
    card(u"C001"_s);
    card(u"C002"_s);
    ledger(u"C001"_s, {10, u"G-NK-101-0-0-C001-0-0-0"_s, m("500"), {}});
    ledger(u"C001"_s, {12, u"Ç-ST-103-0-0-C001-S01-0-0"_s, m("1200"), {{u"s2"_s, money("55")}}});
    const Statement s = load(u"C001"_s);
    ASSERT_TRUE(firm.db().exec(u"DROP TABLE satdetay"_s));

    ExpectedSqlFailures expected;
    const SlipMoveResult moved
        = MoveMarkedSlips(firm.db(), shared.db(), u"C001"_s, u"C002"_s,
                          {markedSlipOf(rowOf(s, "101")), markedSlipOf(rowOf(s, "103"))}, u"AHMET"_s);
    EXPECT_FALSE(moved.error.isEmpty());
    EXPECT_EQ(moved.moved, 0);
    EXPECT_EQ(accountOf("101"), u"C001"_s) << "the ledger goes back with the shift lines";
    EXPECT_EQ(count(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C002"_s}), 0);
}

TEST_F(StatementCommandsTest, SearchOverAllAccountsTakesTheTextLiterally)
{
    card(u"C001"_s);
    card(u"C002"_s);
    const auto row = [this](const char *account, int day, const char *code, const char *text) {
        ledger(QString::fromLatin1(account),
               {day,
                QString::fromUtf8(code),
                m("10"),
                {{u"stokismi"_s, QString::fromUtf8(text)},
                 {u"fad"_s, u"YILDIZ GIDA LİMİTED ŞİRKETİ ANKARA ŞUBESİ"_s}}});
    };
    row("C001", 3, "Ç-ST-1-0-0-C001-0-0-0", "İndirim %50 kampanya");
    row("C002", 4, "Ç-ST-2-0-0-C002-0-0-0", "İndirim 450 kampanya");
    row("C002", 5, "Ç-ST-3-0-0-C002-0-0-0", "kod A_B");
    row("C002", 6, "Ç-ST-4-0-0-C002-0-0-0", "kod AXB");

    struct Case
    {
        const char *typed;
        QString lines;
    };
    const QString fad = u"YILDIZ GIDA LİMİTED ŞİRKETİ AN"_s; // its first 30 characters
    const QList<Case> cases {
        {"%50", u"C001--03/01/2025--"_s + fad + u"\r\n"_s},
        {"A_B", u"C002--05/01/2025--"_s + fad + u"\r\n"_s},
        {"indirim", u"C001--03/01/2025--"_s + fad + u"\r\nC002--04/01/2025--"_s + fad + u"\r\n"_s},
        {"%", u"C001--03/01/2025--"_s + fad + u"\r\n"_s},
        {"50%", QString()},
    };
    for (const Case &c : cases) {
        const AccountSearch found
            = findInAllAccounts(shared.db(), StatementSearchField::Description, QString::fromUtf8(c.typed));
        EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
        EXPECT_EQ(found.lines, c.lines) << c.typed;
    }
    EXPECT_EQ(findInAllAccounts(shared.db(), StatementSearchField::Slip, u"F3"_s).lines,
              u"C002--05/01/2025--"_s + fad + u"\r\n"_s);
}

// The rows go group by group, each group in date order; every row's balance is the statement's
// own in date order, opened by the sums before the range.
TEST_F(StatementCommandsTest, GroupedRowsGoGroupByGroupWithTheStatementsBalanceInDateOrder)
{
    const Statement s = groupedAccount();
    const QDate from(2025, 1, 5), to(2025, 1, 10);
    struct Expected
    {
        QString group;
        const char *posting;
        const char *balance; // 100 sold, 30 collected before the 5th, then +200 +50 -80 +40 +10
    };
    const QList<std::pair<StatementGrouping, QList<Expected>>> cases {
        {StatementGrouping::ProjectCode,
         {{u"-"_s, "304", "320"},
          {u"PRJ-A"_s, "305", "240"},
          {u"PRJ-A"_s, "307", "290"},
          {u"PRJ-B"_s, "303", "270"},
          {u"PRJ-B"_s, "306", "280"}}},
        {StatementGrouping::Item,
         {{u"-"_s, "304", "320"},
          {u"-"_s, "305", "240"},
          {u"-"_s, "307", "290"},
          {u"Çelik Vida 5x40"_s, "306", "280"},
          {u"Somun"_s, "303", "270"}}},
    };
    for (const auto &[grouping, expected] : cases) {
        const QList<QVariantMap> rows = groupedStatementRows(s, from, to, grouping, statementSession());
        ASSERT_EQ(rows.size(), expected.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantMap &r = rows[i];
            EXPECT_EQ(r.value(u"tel3"_s).toString(), expected[i].group) << i;
            EXPECT_EQ(r.value(u"fis"_s).toString(), u"F"_s + QString::fromLatin1(expected[i].posting)) << i;
            EXPECT_EQ(ToMoney(r.value(u"dborc"_s)), m("100"));
            EXPECT_EQ(ToMoney(r.value(u"dalacak"_s)), m("30"));
            EXPECT_EQ(ToMoney(r.value(u"dbakiye"_s)), m("70"));
            EXPECT_EQ(ToMoney(r.value(u"bakiye"_s)), m(expected[i].balance)) << i;
            EXPECT_EQ(ToMoney(r.value(u"sbakiye"_s)), m(expected[i].balance)) << i;
        }
    }

    const QVariantMap last
        = groupedStatementRows(s, from, to, StatementGrouping::ProjectCode, statementSession()).last();
    EXPECT_EQ(last.value(u"kod"_s), u"G001"_s);
    EXPECT_EQ(last.value(u"firma"_s), u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(last.value(u"ad"_s), u"Ayşe Yıldız"_s);
    EXPECT_EQ(last.value(u"adres"_s), u"Atatürk Cad. 5 /İZMİR"_s);
    EXPECT_EQ(last.value(u"tel1"_s), u"0232 111 22 33"_s);
    EXPECT_EQ(last.value(u"tel2"_s), u"DENEME TİCARET"_s);
    EXPECT_EQ(last.value(u"tarih"_s).toDate(), QDate(2025, 1, 8));
    EXPECT_EQ(ToMoney(last.value(u"qmik"_s)), m("4"));
    EXPECT_EQ(ToMoney(last.value(u"miktar"_s)), m("10")) << "the unit price";

    EXPECT_TRUE(groupedStatementRows(s, QDate(2025, 2, 1), QDate(2025, 2, 28), StatementGrouping::Item,
                                     statementSession())
                    .isEmpty());
}

TEST_F(StatementCommandsTest, GroupedPrintShowsHareket2OrSaysTheUpdateIsNeeded)
{
    installResources();
    ServicesScope services;
    QStringList shown;
    services->presentReport = [&shown](const reports::ReportDocument &doc, reports::Destination) {
        shown << doc.plainText();
        return true;
    };
    DialogsScope dialogs;
    const Statement s = groupedAccount();

    ASSERT_TRUE(PrintGroupedStatement(s, QDate(2025, 1, 5), QDate(2025, 1, 10),
                                      StatementGrouping::ProjectCode, statementSession()));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"CARİ HESAP EKSTRESİ (GRUPLU)"_s));
    EXPECT_TRUE(shown[0].contains(u"PRJ-A"_s));
    EXPECT_EQ(reports::readReportTable(u"hrkrpt"_s).size(), 5);

    EXPECT_FALSE(PrintGroupedStatement(s, QDate(2025, 1, 10), QDate(2025, 1, 5), StatementGrouping::Item,
                                       statementSession()))
        << "a start after the end prints nothing";
    EXPECT_TRUE(dialogs->entries.isEmpty());

    ASSERT_TRUE(QFile::remove(reports::reportTemplatePath(u"hareket2"_s)));
    EXPECT_FALSE(PrintGroupedStatement(s, QDate(2025, 1, 5), QDate(2025, 1, 10), StatementGrouping::Item,
                                       statementSession()));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu Özellik İçin Sistem Güncellemesi Gerekiyor"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
    EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    EXPECT_EQ(shown.size(), 1);
}

TEST_F(StatementCommandsTest, WorkbookOpensWithTheBalanceBeforeTheRange)
{
    fixtureAccount();
    const Statement s = load(u"C001"_s);
    const QString path = home.file(u"cari_extre.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));

    struct Case
    {
        QDate from, to;
        Money e9;
        int rows;
        QDate firstDate;
    };
    const QList<Case> cases {
        // 500 collected on the 10th, 1,200 sold on the 12th: the grid's balance before the 15th.
        {QDate(2025, 1, 15), QDate(2025, 1, 26), m("700"), 8, QDate(2025, 1, 15)},
        {QDate(2025, 1, 1), QDate(2025, 1, 12), m("0"), 2, QDate(2025, 1, 10)},
        {QDate(2025, 3, 1), QDate(2025, 3, 31), m("0"), 0, QDate()},
    };
    for (const Case &c : cases) {
        Workbook book;
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
        book.setCell(2, 1, u"KOD"_s); // the firm's own caption stays
        writeStatementWorkbook(book, s, c.from, c.to);
        EXPECT_EQ(book.cellText(1, 3), u"CARİ HESAP EKSTRESİ"_s);
        EXPECT_EQ(book.cellText(2, 1), u"KOD"_s);
        EXPECT_EQ(book.cellText(3, 1), u"Firma Ünvanı"_s);
        EXPECT_EQ(book.cellText(2, 2), u"C001"_s);
        EXPECT_EQ(book.cellText(5, 2), u"Atatürk Cad. 5 /İZMİR"_s);
        EXPECT_EQ(book.cellText(2, 5), u"TL"_s);
        EXPECT_EQ(ToMoney(book.cell(5, 5)), s.balance());
        EXPECT_EQ(book.cellText(8, 5), formatShortDate(c.from) + u" - "_s + formatShortDate(c.to));
        EXPECT_EQ(ToMoney(book.cell(9, 5)), c.e9);
        int written = 0;
        while (book.cell(11 + written, 1).isValid())
            ++written;
        EXPECT_EQ(written, c.rows);
        if (c.rows > 0) {
            EXPECT_EQ(book.cell(11, 1).toDate(), c.firstDate);
            // The first row's balance is the opening balance and its own amounts.
            const Money own = ToMoney(book.cell(11, 8)) - ToMoney(book.cell(11, 9));
            EXPECT_EQ(ToMoney(book.cell(11, 10)), c.e9 + own);
        }
    }
}
