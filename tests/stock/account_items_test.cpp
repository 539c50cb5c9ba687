// The items bought from and sold to one account, from the ledger of the shared database.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "stock/account_items.h"
#include "stock_fixture.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class AccountItemsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *t : {"musteri", "evraklar"})
            ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        account(u"C1"_s);
        db.card(u"S1"_s, u"ÇİVİ"_s);
        db.card(u"S2"_s, u"VİDA"_s);
        // Bought from C1 in March at two branches, sold to C1, an item sold never bought, an
        // item without a card, and rows outside the period or of another account.
        ledger(u"C1"_s, u"S1"_s, u"G-ST-1"_s, u"GİREN"_s, "10", "100", QDateTime(QDate(2024, 3, 1), QTime()),
               u"ŞUBE1"_s);
        ledger(u"C1"_s, u"S1"_s, u"A-5-1"_s, u"GİREN"_s, "2", "30",
               QDateTime(QDate(2024, 3, 31), QTime(15, 0)), u"ŞUBE2"_s);
        ledger(u"C1"_s, u"S1"_s, u"Ç-ST-2"_s, u"ÇIKAN"_s, "4", "60", QDateTime(QDate(2024, 3, 15), QTime()),
               u"ŞUBE1"_s);
        ledger(u"C1"_s, u"S2"_s, u"S-7-1"_s, u"ÇIKAN"_s, "3", "45", QDateTime(QDate(2024, 3, 10), QTime()),
               u"ŞUBE1"_s);
        ledger(u"C1"_s, u"S9"_s, u"G-ST-3"_s, u"GİREN"_s, "1", "5", QDateTime(QDate(2024, 3, 2), QTime()),
               u"ŞUBE1"_s);
        ledger(u"C1"_s, u"S1"_s, u"G-ST-4"_s, u"GİREN"_s, "5", "50", QDateTime(QDate(2024, 4, 1), QTime()),
               u"ŞUBE1"_s);
        ledger(u"C1"_s, u"-"_s, u"T-9"_s, u"GİREN"_s, "0", "500", QDateTime(QDate(2024, 3, 3), QTime()),
               u"ŞUBE1"_s);
        ledger(u"C2"_s, u"S1"_s, u"Ç-ST-5"_s, u"ÇIKAN"_s, "7", "70", QDateTime(QDate(2024, 3, 3), QTime()),
               u"ŞUBE1"_s);
    }
    void account(const QString &code)
    {
        const ExecResult r = db.shared().insertRow(u"musteri"_s,
                                                   {{u"musterino"_s, code},
                                                    {u"firmaismi"_s, u"ÖRNEK TİC. LTD."_s},
                                                    {u"adsoyad"_s, u"AYŞE YILMAZ"_s},
                                                    {u"adres"_s, u"ÇARŞI CAD. 5"_s},
                                                    {u"sehir"_s, u"İZMİR"_s},
                                                    {u"is telefonu"_s, u"2321234567"_s},
                                                    {u"cep telefonu"_s, u"5321234567"_s},
                                                    {u"borc"_s, amountOf("150")},
                                                    {u"alacak"_s, amountOf("40")},
                                                    {u"bakiye"_s, amountOf("110")}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void ledger(const QString &account, const QString &item, const QString &code, const QString &kind,
                const char *quantity, const char *amount, const QDateTime &at, const QString &branch)
    {
        const ExecResult r = db.shared().insertRow(u"evraklar"_s,
                                                   {{u"musterikodu"_s, account},
                                                    {u"stokkodu"_s, item},
                                                    {u"belge"_s, code},
                                                    {u"islem"_s, kind},
                                                    {u"miktar"_s, amountOf(quantity)},
                                                    {u"tutar"_s, amountOf(amount)},
                                                    {u"tarih"_s, at},
                                                    {u"b2"_s, branch}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    AccountItems list(const QString &account, const QString &branch)
    {
        return ListAccountItems(db.firm(), db.shared(),
                                {account, QDate(2024, 3, 1), QDate(2024, 3, 31), branch});
    }
    // "code name bought/sold boughtValue/soldValue left/leftValue" of each row.
    static QStringList lines(const AccountItems &items)
    {
        QStringList out;
        for (const AccountItemRow &r : items.rows)
            out << u"%1 %2 %3/%4 %5/%6 %7/%8"_s.arg(
                r.code, r.name, r.boughtQuantity.toPlainString(), r.soldQuantity.toPlainString(),
                r.boughtValue.toPlainString(), r.soldValue.toPlainString(), r.leftQuantity().toPlainString(),
                r.leftValue().toPlainString());
        return out;
    }

    StockDatabases db {true};
};

} // namespace

TEST_F(AccountItemsTest, SumsPurchasesAndSalesPerItemWithTheBranchRule)
{
    const struct
    {
        QString branch;
        QStringList lines;
    } cases[] = {
        // One character: no branch of its own, every branch's rows.
        {u"-"_s, {u"S1 ÇİVİ 12/4 130/60 8/70"_s, u"S2 VİDA 0/3 0/45 -3/-45"_s, u"S9  1/0 5/0 1/5"_s}},
        {u"ŞUBE1"_s, {u"S1 ÇİVİ 10/4 100/60 6/40"_s, u"S2 VİDA 0/3 0/45 -3/-45"_s, u"S9  1/0 5/0 1/5"_s}},
        {u"ŞUBE3"_s, {}},
    };
    for (const auto &c : cases) {
        const AccountItems items = list(u"C1"_s, c.branch);
        EXPECT_EQ(items.error, QString());
        EXPECT_EQ(lines(items), c.lines) << c.branch.toStdString();
    }
    const AccountHeader h = list(u"C1"_s, u"-"_s).header;
    ASSERT_TRUE(h.found);
    EXPECT_EQ(h.title, u"ÖRNEK TİC. LTD."_s);
    EXPECT_EQ(h.address, u"ÇARŞI CAD. 5 /İZMİR"_s);
    EXPECT_EQ(h.balance, money("110"));
}

TEST_F(AccountItemsTest, MovementsOnlyOutsideThePeriodListNothing)
{
    account(u"C3"_s);
    ledger(u"C3"_s, u"S1"_s, u"G-ST-8"_s, u"GİREN"_s, "1", "10", QDateTime(QDate(2024, 2, 29), QTime(23, 0)),
           u"-"_s);
    ledger(u"C3"_s, u"S1"_s, u"Ç-ST-8"_s, u"ÇIKAN"_s, "1", "10", QDateTime(QDate(2024, 4, 1), QTime()),
           u"-"_s);
    const AccountItems items = list(u"C3"_s, u"-"_s);
    EXPECT_TRUE(items.header.found);
    EXPECT_TRUE(items.rows.isEmpty());
    // An account without a card still lists its rows.
    ledger(u"C4"_s, u"S1"_s, u"A-9-1"_s, u"GİREN"_s, "1", "10", QDateTime(QDate(2024, 3, 5), QTime()),
           u"-"_s);
    const AccountItems unknown = list(u"C4"_s, u"-"_s);
    EXPECT_FALSE(unknown.header.found);
    EXPECT_EQ(lines(unknown), QStringList {u"S1 ÇİVİ 1/0 10/0 1/10"_s});
}

TEST_F(AccountItemsTest, PrintsOneHrkrptRowPerItem)
{
    ASSERT_TRUE(installResources().isEmpty());
    ServicesScope services;
    QStringList printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    AccountItemsReport report;
    report.balanceText = u"110.00"_s;
    report.name = u"AYŞE YILMAZ"_s;
    report.address = u"ÇARŞI CAD. 5 /İZMİR"_s;
    report.phone = u"2321234567"_s;
    report.mobile = u"5321234567"_s;
    report.from = QDate(2024, 3, 1);
    report.to = QDate(2024, 3, 31);
    report.rows = list(u"C1"_s, u"-"_s).rows;
    // Without the account's title nothing is printed.
    EXPECT_FALSE(PrintAccountItems(u"FİRMA"_s, report));
    report.title = u"ÖRNEK TİC. LTD."_s;
    EXPECT_TRUE(PrintAccountItems(u"FİRMA"_s, report));
    EXPECT_EQ(printed, QStringList {u"BİR MÜŞTERİDEN ALINAN-SATILAN STOKLAR"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1].value(u"fis"_s), u"S2"_s);
    EXPECT_EQ(rows[1].value(u"ack"_s), u"VİDA"_s);
    EXPECT_EQ(rows[1].value(u"kod"_s), u"110.00"_s);
    EXPECT_EQ(rows[1].value(u"sehir"_s), u"01/03/2024 - 31/03/2024"_s);
    EXPECT_EQ(rows[1].value(u"tel2"_s), u"-"_s);
    EXPECT_EQ(ToMoney(rows[1].value(u"miktar"_s)), money("3"));
    EXPECT_EQ(ToMoney(rows[1].value(u"borc"_s)), money("-3"));
    EXPECT_EQ(ToMoney(rows[1].value(u"sbakiye"_s)), money("-45"));
    report.rows.clear();
    EXPECT_FALSE(PrintAccountItems(u"FİRMA"_s, report));
    EXPECT_EQ(printed.size(), 1);
}
