// The statement printed for a date range: report rows, opening sums, conversion to TL.
#include "accounts/statement/statement_print.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "fake_http_server.h"
#include "statement_fixture.h"

#include <QFileInfo>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

Money field(const QVariantMap &row, const char *name)
{
    return ToMoney(row.value(QString::fromLatin1(name)));
}

QString text(const QVariantMap &row, const char *name)
{
    return row.value(QString::fromLatin1(name)).toString();
}

class StatementPrintTest : public StatementTest
{
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        installResources();
        // Rates missing from the day table are asked of a server that has none.
        WriteIniValue(u"Ayar"_s, u"KurAdresi"_s, rates.baseUrl(), settingsIni());
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            previews << doc.title();
            return true;
        };
    }

    void dayRate(int day, const char *usd) const
    {
        insertRow(master.db(), u"doviz"_s,
                  {{u"tarih"_s, QDate(2025, 1, day)}, {u"dolar"_s, money(usd)}, {u"euro"_s, money("50")}});
    }

    // D001 keeps dollars: a carry-over row, rows at rates 0 and 1 and one at its own rate.
    Statement dollarAccount() const
    {
        card(u"D001"_s, {{u"sube"_s, u"$"_s}});
        const QList<LedgerLine> lines {
            {1, u"Ç-NK-500-0-0-D001-0-0-0"_s, m("100"), {{u"nevi1"_s, u"VRD"_s}, {u"kur"_s, money("0")}}},
            {5, u"Ç-ST-501-0-0-D001-S1-0-0"_s, m("50"), {{u"kur"_s, money("1")}, {u"fiyati"_s, money("5")}}},
            {10, u"G-NK-502-0-0-D001-0-0-0"_s, m("20"), {{u"kur"_s, money("30")}}},
            {10, u"Ç-ST-503-0-0-D001-S1-0-0"_s, m("10"), {{u"kur"_s, money("0")}}},
            {20, u"Ç-ST-504-0-0-D001-S1-0-0"_s, m("5"), {{u"kur"_s, money("1")}}},
            {31, u"G-NK-505-0-0-D001-0-0-0"_s, m("7"), {}},
        };
        for (const LedgerLine &l : lines)
            ledger(u"D001"_s, l);
        dayRate(1, "35");
        dayRate(5, "36");
        dayRate(20, "37");
        return FillAccountStatement(u"D001"_s, {}, statementSession());
    }

    ServicesScope services;
    FakeHttpServer rates;
    QStringList previews;
};

} // namespace

TEST_F(StatementPrintTest, RowsOfTheRangeWithOpeningSumsAndARunningBalance)
{
    fixtureAccount();
    Statement s = FillAccountStatement(u"C001"_s, {}, statementSession());
    ASSERT_TRUE(PrintAccountStatement(s, QDate(2025, 1, 12), QDate(2025, 1, 25), u"TL"_s, QString(),
                                      statementSession()));
    EXPECT_EQ(previews, QStringList {u"CARİ HESAP EKSTRESİ"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    // Both end days are printed; the collection of the 10th only opens the balance.
    ASSERT_EQ(rows.size(), 8);
    EXPECT_EQ(text(rows.first(), "tarih"), u"12/01/2025"_s);
    EXPECT_EQ(text(rows.last(), "tarih"), u"25/01/2025"_s);
    for (const QVariantMap &r : rows) {
        EXPECT_EQ(field(r, "dborc"), Money());
        EXPECT_EQ(field(r, "dalacak"), m("500"));
        EXPECT_EQ(field(r, "dbakiye"), m("-500"));
        EXPECT_EQ(field(r, "bakiye"), field(r, "sbakiye"));
    }
    const QVariantMap &sale = rows.first();
    EXPECT_EQ(field(sale, "bakiye"), m("-500") + m("1200"));
    EXPECT_EQ(field(rows.last(), "bakiye"), m("350"));
    EXPECT_EQ(text(sale, "kod"), s.risk.format(2));
    EXPECT_EQ(text(sale, "ad"), u"Ayşe Yıldız"_s);
    EXPECT_EQ(text(sale, "firma"), u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(text(sale, "adres"), u"Atatürk Cad. 5 /İZMİR"_s);
    EXPECT_EQ(text(sale, "sehir"), u"5"_s);
    EXPECT_EQ(text(sale, "tel1"), u"0232 111 22 33            20"_s);
    EXPECT_EQ(text(sale, "tel2"), u"DENEME TİCARET(AHMET)"_s);
    EXPECT_EQ(text(sale, "tel3"), u"0532 444 55 66"_s);
    EXPECT_EQ(text(sale, "fis"), u"S1"_s);
    EXPECT_EQ(text(sale, "ack"), u"Vida-PRJ1"_s);
    EXPECT_EQ(field(sale, "qmik"), m("10"));
    EXPECT_EQ(field(sale, "miktar"), m("120"));
    EXPECT_EQ(field(sale, "borc"), m("1200"));
    EXPECT_EQ(field(sale, "alacak"), Money());

    // A start after the end prints nothing and leaves the last print's rows.
    EXPECT_FALSE(PrintAccountStatement(s, QDate(2025, 2, 1), QDate(2025, 1, 1), u"TL"_s, QString(),
                                       statementSession()));
    EXPECT_EQ(reports::readReportTable(u"hrkrpt"_s).size(), 8);
    // A range without rows empties the table and still prints.
    ASSERT_TRUE(PrintAccountStatement(s, QDate(2025, 3, 1), QDate(2025, 3, 31), u"TL"_s, QString(),
                                      statementSession()));
    EXPECT_TRUE(reports::readReportTable(u"hrkrpt"_s).isEmpty());
    EXPECT_EQ(previews.size(), 2);
}

TEST_F(StatementPrintTest, ADollarAccountInLiraTakesEachRowsRateAndKeepsTheCarryOverMark)
{
    Statement s = dollarAccount();
    ASSERT_EQ(s.rows.size(), 6);
    StatementSession session = statementSession();
    session.multiCurrencyStatement = 1;
    ASSERT_TRUE(PrintAccountStatement(s, QDate(2025, 1, 5), QDate(2025, 1, 20), u"TL"_s, QString(), session));
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 4);
    // The carry-over row before the range opens the balance in lira too, at its day's rate.
    EXPECT_EQ(field(rows.first(), "dborc"), m("3500"));
    EXPECT_EQ(field(rows.first(), "dbakiye"), m("3500"));
    struct Expected
    {
        const char *debit, *credit, *balance;
    };
    const Expected expected[] = {
        {"1800", "0", "5300"}, // rate 1: the dollar of the 5th
        {"0", "600", "4700"}, // its own rate
        {"10", "0", "4710"}, // rate 0 and no rate for the 10th: 1
        {"185", "0", "4895"}, // rate 1: the dollar of the 20th
    };
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(field(rows[i], "borc"), m(expected[i].debit));
        EXPECT_EQ(field(rows[i], "alacak"), m(expected[i].credit));
        EXPECT_EQ(field(rows[i], "bakiye"), m(expected[i].balance));
    }
    EXPECT_EQ(field(rows.first(), "miktar"), m("180")) << "the unit price is converted too";
    EXPECT_EQ(text(rows.first(), "firma"), u"YILDIZ GIDA LTD. - TL"_s);
    // One day lacked a stored rate: asked once.
    EXPECT_EQ(rates.requests(), QStringList {u"/kurlar/202501/10012025.xml"_s});

    // The deletion still sees the carry-over mark; the rate found is kept apart.
    const StatementRow &carried = s.rows.first();
    EXPECT_EQ(statementCellText(s, carried, StatementColumn::Rate), u"VRD"_s);
    EXPECT_EQ(carried.printRate, m("35"));

    // A second print of the same load uses the rates found, whatever the day table says now.
    ASSERT_TRUE(master.db().exec(u"UPDATE doviz SET dolar = ?"_s, {money("99")}));
    ASSERT_TRUE(PrintAccountStatement(s, QDate(2025, 1, 5), QDate(2025, 1, 20), u"TL"_s, QString(), session));
    EXPECT_EQ(reports::readReportTable(u"hrkrpt"_s), rows);
    EXPECT_EQ(rates.requests().size(), 1);
    EXPECT_EQ(statementCellText(s, s.rows.first(), StatementColumn::Rate), u"VRD"_s);
}

TEST_F(StatementPrintTest, ReportCurrencyIsNamedWheneverStatementsCarryOne)
{
    Statement dollars = dollarAccount();
    card(u"C005"_s, {{u"not"_s, u"Sadece peşin"_s}});
    ledger(u"C005"_s, {9, u"Ç-NK-601-0-0-C005-0-0-0"_s, m("40"), {}});
    Statement lira = FillAccountStatement(u"C005"_s, {}, statementSession());

    struct Case
    {
        Statement *statement;
        int multiCurrency;
        QString reportCurrency;
        QString firma;
        Money firstDebit;
    };
    const Case cases[] = {
        // Without the firm's choice nothing is converted or named.
        {&dollars, 0, u"TL"_s, u"YILDIZ GIDA LTD."_s, m("100")},
        // A lira account, or a report in dollars: named, not converted.
        {&lira, 1, u"$"_s, u"YILDIZ GIDA LTD. - $"_s, m("40")},
        {&dollars, 1, u"$"_s, u"YILDIZ GIDA LTD. - $"_s, m("100")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firma.toStdString());
        StatementSession session = statementSession();
        session.multiCurrencyStatement = c.multiCurrency;
        ASSERT_TRUE(PrintAccountStatement(*c.statement, QDate(2025, 1, 1), QDate(2025, 1, 31),
                                          c.reportCurrency, QString(), session));
        const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
        ASSERT_FALSE(rows.isEmpty());
        EXPECT_EQ(text(rows.first(), "firma"), c.firma);
        EXPECT_EQ(field(rows.first(), "borc"), c.firstDebit);
    }
    EXPECT_TRUE(rates.requests().isEmpty());
    // The address is left out while the screen shows the card's note there.
    ASSERT_TRUE(PrintAccountStatement(lira, QDate(2025, 1, 1), QDate(2025, 1, 31), u"TL"_s, QString(),
                                      statementSession()));
    EXPECT_EQ(text(reports::readReportTable(u"hrkrpt"_s).first(), "adres"), u"-"_s);
}

TEST_F(StatementPrintTest, ThePdfRequestWritesTheOtherTemplateToAFile)
{
    fixtureAccount();
    StatementOptions o;
    o.detailed = false;
    Statement s = FillAccountStatement(u"C001"_s, o, statementSession());
    const QString pdf = home.file(u"ekstre.pdf"_s);
    ASSERT_TRUE(
        PrintAccountStatement(s, QDate(2025, 1, 1), QDate(2025, 1, 31), u"TL"_s, pdf, statementSession()));
    EXPECT_TRUE(previews.isEmpty());
    EXPECT_GT(QFileInfo(pdf).size(), 1000);
    // The summary prints as it is shown: one row for the invoice.
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 11);
    EXPECT_EQ(text(rows[6], "ack"), u"FATURA"_s);
    EXPECT_EQ(text(rows[6], "fis"), u"EFA2025000000007"_s);
    EXPECT_EQ(field(rows.last(), "bakiye"), m("110"));

    // The next plain print goes to the preview again.
    ASSERT_TRUE(PrintAccountStatement(s, QDate(2025, 1, 1), QDate(2025, 1, 31), u"TL"_s, QString(),
                                      statementSession()));
    EXPECT_EQ(previews.size(), 1);
}
