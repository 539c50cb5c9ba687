// An open shift "SABAH" ready to close: one fuel by the meters (100 L at 40 from tank T1, nozzle
// 1 of pump P1 from 1000 to 1100), three staff, a customer C1, a lube-oil card, a bank card B1,
// a delivery of 3000, and the shared counter set so that the detail rows number from 500.
#pragma once

#include "core/db/dialect.h"
#include "fuel/close/shift_commands.h"
#include "fuel/close/shift_reopen.h"
#include "fuel/close/shift_stamps.h"
#include "fuel/shift/shift_kinds.h"
#include "fuel/shift_cash_desk.h"
#include "shift_account_fixture.h"

namespace zepo::test {

using namespace Qt::StringLiterals;

inline const QDate closeDay(2025, 3, 5);

class ShiftCloseTest : public ShiftAccountTest
{
protected:
    void SetUp() override
    {
        ShiftAccountTest::SetUp();
        for (const char *t : {"masraflar", "masrafhareketi", "parametre", "user_log", "arac", "arachareket",
                              "ortak", "orthar"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"kno", "musteri", "evraklar", "bankatanit", "bankahareket", "cekler",
                              "personelhareket", "kasa", "dolar", "euro"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        session().rightShiftClose = 1;
        session().amountDecimals = 2;
        session().firmCode = u"01"_s;
        addCard(u"YAG"_s, u"YAĞ"_s, u"MADENİ YAĞ"_s);
        for (const QString &code : {u"P1"_s, u"P2"_s, u"P3"_s})
            addStaff(code, u"PERSONEL "_s + code, u"SABAH"_s);
        insert(shared(), u"musteri"_s,
               {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ALICI"_s}, {u"adsoyad"_s, u"ALİ"_s}});
        insert(shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"POS BANKASI"_s}});
        insert(firm(), u"tankana"_s, {{u"ad"_s, u"T1"_s}, {u"kalanmik"_s, money(u"5000"_s)}});
        insert(firm(), u"tabanca"_s,
               {{u"evr"_s, money(u"7"_s)},
                {u"tad"_s, u"1"_s},
                {u"pad"_s, u"P1"_s},
                {u"totalizor"_s, money(u"1000"_s)}});
        insert(firm(), u"vardiye"_s, {{u"ad"_s, u"SABAH"_s}, {u"pkod"_s, u"S1"_s}, {u"pad"_s, u"SORUMLU"_s}});
        number = openNow(u"SABAH"_s, closeDay);
        insert(firm(), u"totdetay"_s,
               {{u"evr"_s, money(QString::number(number))},
                {u"ad"_s, u"MOTORİN"_s},
                {u"mik"_s, money(u"100"_s)},
                {u"tut"_s, money(u"4000"_s)},
                {u"tank"_s, u"T1"_s},
                {u"tad"_s, u"1"_s},
                {u"pad"_s, u"P1"_s},
                {u"itotal"_s, money(u"1000"_s)},
                {u"stotal"_s, money(u"1100"_s)},
                {u"belge"_s, u"7"_s},
                {u"durum"_s, u"A1"_s},
                {u"tarih"_s, dayParam(closeDay)}});
        fuel::CashDelivery d {
            {u"SABAH"_s, u"S1"_s, u"SORUMLU"_s, closeDay, number}, {{u"F1"_s, {}, u"3000"_s}}, 0};
        ASSERT_TRUE(fuel::SaveShiftCashDelivery(session(), d, QDateTime(closeDay, QTime(9, 0))).booked());
        setCounter(497); // one product: the cash sales take 498-499, the detail rows number from 500
    }

    static QVariant money(const QString &v) { return moneyParam(ToMoney(v)); }
    static void insert(const Database &db, const QString &table, const QVariantMap &row)
    {
        ASSERT_TRUE(db.insertRow(table, row).ok) << table.toStdString();
    }
    void setCounter(int mhkno)
    {
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money(QString::number(mhkno))}).ok);
    }
    qint64 sharedNumber(const QString &sql) { return ToMoney(shared().scalar(sql).value).wholePart(); }

    // A detail row of the shift; `values` add to or replace account, name and plate.
    void detail(fuel::ShiftDetailKind kind, const QString &code, const QVariantMap &values)
    {
        QVariantMap row {{u"mkod"_s, code}, {u"mad"_s, code + u" ADI"_s}, {u"pomp"_s, u"34 AB 12"_s}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        addRow(number, closeDay, fuel::kindText(kind), row);
    }
    // A fuel credit sale, a lube-oil cash sale and a cheque collection, in that order.
    void threeRows()
    {
        detail(fuel::ShiftDetailKind::CreditSale, u"C1"_s,
               {{u"skod"_s, u"MOT"_s},
                {u"sad"_s, u"MOTORİN"_s},
                {u"miktar"_s, u"10"_s},
                {u"fiyat"_s, u"40"_s},
                {u"tutar"_s, u"400"_s}});
        detail(fuel::ShiftDetailKind::LubeOilSale, u"C1"_s,
               {{u"skod"_s, u"YAG"_s},
                {u"sad"_s, u"YAĞ"_s},
                {u"miktar"_s, u"2"_s},
                {u"fiyat"_s, u"50"_s},
                {u"tutar"_s, u"100"_s}});
        detail(fuel::ShiftDetailKind::Collection, u"C1"_s,
               {{u"nktislem"_s, u"ÇEK"_s},
                {u"cekno"_s, u"CK-9"_s},
                {u"tutar"_s, u"300"_s},
                {u"vadetrh"_s, dayParam(QDate(2025, 6, 1))}});
    }
    // The account as the screen loaded it, with the difference `difference`.
    fuel::ComputedShiftAccount loaded(const QString &difference = u"0"_s)
    {
        fuel::ComputedShiftAccount a = compute(number);
        EXPECT_TRUE(a.error.isEmpty()) << a.error.toStdString();
        a.account[fuel::AccountFigure::tp3] = ToMoney(difference);
        return a;
    }
    // Every table a close, re-open or cancel may touch, in both databases.
    QStringList everything()
    {
        return dumpTables(firm(), {},
                          {u"pkno"_s, u"ozet"_s, u"satana"_s, u"satdetay"_s, u"totana"_s, u"totdetay"_s,
                           u"pkasa"_s, u"tankana"_s, u"tabanca"_s, u"stok"_s, u"evrakstok"_s,
                           u"masrafhareketi"_s})
            + dumpTables(shared(), u"shared."_s,
                         {u"kno"_s, u"musteri"_s, u"evraklar"_s, u"bankatanit"_s, u"bankahareket"_s,
                          u"cekler"_s, u"personeltanit"_s, u"personelhareket"_s, u"kasa"_s});
    }
    // The rows of `sql`, cells joined by "|"; `shape` says per column whether it is an amount
    // ("m", shown plain) or text ("t").
    QStringList table(const Database &db, const QString &sql, const QString &shape,
                      const QVariantList &params = {})
    {
        QStringList out;
        const Rows rows = db.rows(sql, params);
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        for (const Row &r : rows) {
            QStringList cells;
            for (int i = 0; i < r.count(); ++i)
                cells << (shape.at(i) == u'm' ? ToMoney(r.value(i)).toPlainString() : r.value(i).toString());
            out << cells.join(u'|');
        }
        return out;
    }

    qint64 number = 0;
};

} // namespace zepo::test
