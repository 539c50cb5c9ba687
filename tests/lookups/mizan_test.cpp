// The period statements ("mizan") of the account and stock lists: opening balances, the rows of
// the period, the running balance and line number, on a small ledger.
#include "lookups/account_list.h"
#include "lookups/stock_list.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::LookupsTest;

namespace {

class MizanTest : public LookupsTest
{
protected:
    void move(const QString &code, const QVariant &date, const char *debit, const char *credit,
              const QString &fis, int recordNo = 0) const
    {
        insert(shared.db(), u"evraklar"_s,
               {{u"musterikodu"_s, code},
                {u"tarih"_s, date},
                {u"borc"_s, amount(debit)},
                {u"alacak"_s, amount(credit)},
                {u"fisno"_s, fis},
                {u"kayitno"_s, recordNo},
                {u"stokismi"_s, u"Açıklama "_s + fis},
                {u"miktar"_s, amount("2")}});
    }
    void stockMove(const QString &code, const QVariant &date, const char *direction, const char *quantity,
                   const char *price, const char *total, const QString &fis) const
    {
        insert(firm.db(), u"evrakstok"_s,
               {{u"stokkodu"_s, code},
                {u"tarih"_s, date},
                {u"girencikan"_s, QString::fromUtf8(direction)},
                {u"adet"_s, amount(quantity)},
                {u"fiyati"_s, amount(price)},
                {u"tutari"_s, amount(total)},
                {u"fisno"_s, fis},
                {u"ilgilikisi"_s, u"Tedarikçi"_s}});
    }
    static QList<QStringList> listOf(const QList<std::pair<QString, QString>> &codesAndTitles)
    {
        QList<QStringList> rows;
        for (const auto &[code, title] : codesAndTitles)
            rows << QStringList {code, title, u"Kişi "_s + code, {}, {}, {}, {}};
        return rows;
    }
    static Money money(const QVariantMap &row, const char *column)
    {
        return ToMoney(row.value(QString::fromLatin1(column)));
    }

    const QDate first {2025, 1, 1};
    const QDate last {2025, 1, 31};
};

} // namespace

TEST_F(MizanTest, AccountsWithOpeningBalancesAndTheirPeriodRows)
{
    account(u"C001"_s, u"ALFA"_s, u"Ali"_s);
    account(u"C002"_s, u"BETA"_s, u"Can"_s);
    account(u"C003"_s, u"DOLAR"_s, u"Dan"_s, {{u"sube"_s, u"$"_s}});
    move(u"C001"_s, at(2024, 12, 20), "100", "0", u"F1"_s);
    move(u"C001"_s, at(2024, 12, 31, 23, 59), "0", "40", u"F2"_s);
    move(u"C001"_s, at(2025, 1, 10, 10, 30), "50", "0", u"F4"_s, 2);
    move(u"C001"_s, at(2025, 1, 10, 10, 30), "0", "30", u"F3"_s, 1);
    move(u"C001"_s, at(2025, 1, 31, 18, 0), "5", "0", u"F5"_s); // the last day counts whole
    move(u"C001"_s, at(2025, 2, 1), "999", "0", u"F6"_s); // after the period
    move(u"C002"_s, at(2024, 6, 1), "70", "0", u"G1"_s); // an opening without movements prints nothing
    move(u"C003"_s, at(2025, 1, 2), "0", "12.5", u"D1"_s);

    // List order, not code order.
    const QList<QStringList> list
        = listOf({{u"C003"_s, u"DOLAR"_s}, {u"C002"_s, u"BETA"_s}, {u"C001"_s, u"ALFA"_s}});
    QString error;
    const QList<QVariantMap> rows = accountMizanRows(shared.db(), list, QString(), first, last, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 4);

    EXPECT_EQ(rows[0].value(u"kod"_s), u"C003"_s);
    EXPECT_EQ(money(rows[0], "dbakiye"), Money());
    EXPECT_EQ(money(rows[0], "bakiye"), ToMoney(u"-12.5"_s));
    EXPECT_EQ(money(rows[0], "sbakiye"), Money::fromInt(1));

    const struct
    {
        const char *fis;
        const char *date;
        int debit, credit, balance;
    } expected[]
        = {{"F3", "10/01/2025", 0, 30, 30}, {"F4", "10/01/2025", 50, 0, 80}, {"F5", "31/01/2025", 5, 0, 85}};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap &r = rows[i + 1];
        EXPECT_EQ(r.value(u"kod"_s), u"C001"_s);
        EXPECT_EQ(r.value(u"fis"_s), QString::fromLatin1(expected[i].fis));
        EXPECT_EQ(r.value(u"tarih"_s), QString::fromLatin1(expected[i].date));
        EXPECT_EQ(money(r, "borc"), Money::fromInt(expected[i].debit));
        EXPECT_EQ(money(r, "alacak"), Money::fromInt(expected[i].credit));
        EXPECT_EQ(money(r, "bakiye"), Money::fromInt(expected[i].balance));
        EXPECT_EQ(money(r, "sbakiye"), Money::fromInt(i + 2)) << "the line number runs over the whole print";
        // The opening before the first day, repeated on every row of the card.
        EXPECT_EQ(money(r, "dborc"), Money::fromInt(100));
        EXPECT_EQ(money(r, "dalacak"), Money::fromInt(40));
        EXPECT_EQ(money(r, "dbakiye"), Money::fromInt(60));
        EXPECT_EQ(r.value(u"firma"_s), u"ALFA"_s);
        EXPECT_EQ(r.value(u"ad"_s), u"Kişi C001"_s);
        EXPECT_EQ(r.value(u"tel3"_s), u"01/01/2025 - 31/01/2025"_s);
        EXPECT_EQ(money(r, "qmik"), Money::fromInt(2));
    }
    EXPECT_EQ(rows[1].value(u"ack"_s), u"Açıklama F3"_s);
    EXPECT_EQ(rows[1].value(u"adres"_s), u"-"_s);

    // With an account type, the cards of other currencies stay out.
    const QList<QVariantMap> liras = accountMizanRows(shared.db(), list, u"TL"_s, first, last, &error);
    ASSERT_EQ(liras.size(), 3);
    EXPECT_EQ(liras[0].value(u"kod"_s), u"C001"_s);
    EXPECT_EQ(liras[0].value(u"tel2"_s), u"TL"_s);
    EXPECT_EQ(money(liras[0], "sbakiye"), Money::fromInt(1));

    // A period without movements prints an empty report.
    EXPECT_TRUE(accountMizanRows(shared.db(), list, QString(), QDate(2030, 1, 1), QDate(2030, 12, 31), &error)
                    .isEmpty());
}

TEST_F(MizanTest, StockLedgerWithOpeningQuantities)
{
    item(u"S1"_s, u"VİDA"_s);
    item(u"S2"_s, u"SOMUN"_s);
    stockMove(u"S1"_s, at(2024, 11, 1), "GİREN", "10", "2", "20", u"A1"_s);
    stockMove(u"S1"_s, at(2024, 12, 1), "ÇIKAN", "3", "4", "12", u"A2"_s);
    stockMove(u"S1"_s, at(2025, 1, 5), "ÇIKAN", "2", "4.5", "9", u"A3"_s);
    stockMove(u"S1"_s, at(2025, 1, 20, 9, 0), "GİREN", "6", "2.1234", "12.74", u"A4"_s);
    stockMove(u"S2"_s, at(2024, 1, 1), "GİREN", "1", "1", "1", u"B1"_s);

    QString error;
    const QList<QVariantMap> rows
        = stockMizanRows(firm.db(), {{u"S2"_s, u"SOMUN"_s}, {u"S1"_s, u"VİDA"_s}}, first, last, 4, &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 2);
    for (const QVariantMap &r : rows) {
        EXPECT_EQ(r.value(u"kod"_s), u"S1"_s);
        EXPECT_EQ(r.value(u"firma"_s), u"VİDA"_s);
        EXPECT_EQ(money(r, "dborc"), Money::fromInt(10)) << "opening in";
        EXPECT_EQ(money(r, "dalacak"), Money::fromInt(3)) << "opening out";
        EXPECT_EQ(money(r, "dbakiye"), Money::fromInt(7));
        EXPECT_EQ(r.value(u"tel2"_s), u"TL"_s);
        EXPECT_EQ(r.value(u"ack"_s), u"Tedarikçi"_s);
    }
    EXPECT_EQ(rows[0].value(u"fis"_s), u"A3"_s);
    EXPECT_EQ(money(rows[0], "miktar"), Money::fromInt(2));
    EXPECT_EQ(money(rows[0], "qmik"), Money());
    EXPECT_EQ(money(rows[0], "alacak"), Money::fromInt(9));
    EXPECT_EQ(money(rows[0], "borc"), Money());
    EXPECT_EQ(money(rows[0], "bakiye"), Money::fromInt(5));
    EXPECT_EQ(rows[0].value(u"sehir"_s), u"4.5000"_s);
    EXPECT_EQ(money(rows[1], "qmik"), Money::fromInt(6));
    EXPECT_EQ(money(rows[1], "borc"), ToMoney(u"12.74"_s));
    EXPECT_EQ(money(rows[1], "bakiye"), Money::fromInt(11));
    EXPECT_EQ(money(rows[1], "sbakiye"), Money::fromInt(2));
    EXPECT_EQ(rows[1].value(u"tarih"_s), u"20/01/2025"_s);
}
