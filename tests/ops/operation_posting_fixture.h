// A day to post: the day tables with the money tables, the counter at 1000, customers in TL, "$"
// and with no currency mark, a supplier, and vehicle 4 with its withholding.
#pragma once

#include "ops/daily/operation_posting.h"
#include "ops_fixture.h"

namespace zepo::test {

using namespace Qt::StringLiterals;

class OperationPostingTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        for (const char *t : {"arachareket", "masrafhareketi"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"kno", "evraklar", "kasa", "dolar", "euro"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 1000"_s));
        session().transportExpenseCode = u"770.01"_s;
        session().firmBranch = u"M01"_s;
        customer(u"120.01"_s, u"ALFA İNŞAAT"_s, u"TL"_s);
        customer(u"130.01"_s, u"GAMA LTD"_s, u"$"_s);
        customer(u"140.01"_s, u"DELTA"_s, QString());
        customer(u"320.01"_s, u"BETA NAKLİYAT"_s, u"TL"_s);
        insertRow(firm(), u"arac"_s,
                  {{u"no"_s, 4}, {u"kod"_s, u"V4"_s}, {u"plaka"_s, u"34 AB 12"_s}, {u"vda"_s, u"0.20"_s}});
    }
    void customer(const QString &code, const QString &title, const QString &sign)
    {
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, code}, {u"firmaismi"_s, title}, {u"sube"_s, sign}});
    }
    void dayRow(const QString &voucher, const QString &account, const char *amount, const char *collected,
                const QString &hireAccount = {}, int vehicle = 4, const QString &end = u"18:00"_s)
    {
        insertRow(firm(), u"arac_operasyon"_s,
                  {{u"tarih"_s, dayParam(day())},
                   {u"fis"_s, voucher},
                   {u"plaka"_s, u"34 AB 12"_s},
                   {u"ano"_s, vehicle},
                   {u"bas_saat"_s, u"09:00"_s},
                   {u"bit_saat"_s, end},
                   {u"cari_kod"_s, account},
                   {u"calisma_yeri"_s, u"KARTAL"_s},
                   {u"yapilan_is"_s, u"KAZI"_s},
                   {u"tutar"_s, money(amount)},
                   {u"tahsilat"_s, money(collected)},
                   {u"kira_fisno"_s, u"K"_s + voucher},
                   {u"kira_kod"_s, hireAccount},
                   {u"kira_tutar"_s, money("400")},
                   {u"cari_kno"_s, 0},
                   {u"fatura_kno"_s, 0}});
    }
    postings::PostingOutcome post()
    {
        dialogs->answers = {Answer::Yes};
        return ops::PostDailyOperations(session(), day());
    }
    qint64 counter() { return count(shared(), u"SELECT mhkno FROM kno"_s); }
    qint64 rowsOf(const Database &db, const QString &table)
    {
        return count(db, u"SELECT COUNT(*) FROM "_s + table);
    }
    DialogsScope dialogs;
};

} // namespace zepo::test
