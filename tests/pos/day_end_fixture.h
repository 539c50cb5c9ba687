// Three databases for the day end and its corrections: the firm with the till's tables, the
// shared one with the counters, cash and banks, and the master with the users.
#pragma once

#include "pos/day_end.h"
#include "pos_fixture.h"
#include "core/db/params.h"

namespace zepo::test {

using namespace Qt::StringLiterals;
using pos::DayEndContext;
using pos::tillCashKind;
using pos::TillEntryLine;

inline const QDate kDay(2024, 5, 17);

inline QVariant mv(const char *text)
{
    return QVariant::fromValue(m(text));
}

class DayEndFixture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(schema::ensureTable(master.db(), schema::table(u"kliste"_s)));
        ASSERT_TRUE(shared.db().exec(u"UPDATE kno SET mhkno = ?"_s, {mv("500")}).ok);
    }

    DayEndContext context(const Database &f, const Database &s) const
    {
        DayEndContext c;
        c.firm = f;
        c.shared = s;
        c.master = master.db();
        c.userCode = u"7"_s;
        return c;
    }
    DayEndContext context() const { return context(firm.db(), shared.db()); }

    void insert(const Database &db, const QString &table, const QVariantMap &row) const
    {
        const ExecResult r = db.insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // One sale line of the day.
    void line(const QString &kind, const char *amount, int state = 1, const QString &bank = u"-"_s,
              const QString &code = u"S1"_s, const char *quantity = "1", int cashier = 7,
              const char *vat = "20", const QDate &day = kDay) const
    {
        insert(firm.db(), u"barkod"_s,
               {{u"kod"_s, code},
                {u"ad"_s, u"ÜRÜN "_s + code},
                {u"mik"_s, mv(quantity)},
                {u"tut"_s, mv(amount)},
                {u"kdv"_s, mv(vat)},
                {u"durum"_s, QVariant::fromValue(Money::fromInt(state))},
                {u"osekli"_s, kind},
                {u"bkod"_s, bank},
                {u"s1"_s, QVariant::fromValue(Money::fromInt(cashier))},
                {u"tarih"_s, QDateTime(day, QTime(15, 30))}});
    }
    void bankCard(const QString &code, const char *commission) const
    {
        insert(shared.db(), u"bankatanit"_s,
               {{u"bankakodu"_s, code}, {u"bankaadi"_s, u"BANKA "_s + code}, {u"kom"_s, mv(commission)}});
    }
    void stockCard(const QString &code) const
    {
        insert(firm.db(), u"stok"_s,
               {{u"stokkodu"_s, code},
                {u"stokismi"_s, u"KART "_s + code},
                {u"depo"_s, u"D1"_s},
                {u"grubu1"_s, u"G1"_s},
                {u"grubu3"_s, u"G3"_s}});
    }
    void user(const QString &code, const QString &name) const
    {
        insert(master.db(), u"kliste"_s, {{u"kod"_s, code}, {u"ad"_s, name}});
    }
    void tillEntry(const char *amount, const QString &kind = tillCashKind(), qint64 number = 0) const
    {
        insert(firm.db(), u"barkasa"_s,
               {{u"tarih"_s, dayParam(kDay)},
                {u"islem"_s, kind},
                {u"tutar"_s, mv(amount)},
                {u"kno"_s, QVariant::fromValue(Money::fromInt(number))}});
    }
    // Cash 500, card 300 at B1, on account 200.
    void standardDay() const
    {
        line(u"NAKİT"_s, "500");
        line(u"BANKA/POS"_s, "300", 1, u"B1"_s);
        line(u"VADELİ"_s, "200");
    }
    static TillEntryLine cashLine(const char *amount)
    {
        TillEntryLine l;
        l.time = u"18:05"_s;
        l.kind = tillCashKind();
        l.text = u"KASADAKİ NAKİT PARA"_s;
        l.amount = m(amount);
        return l;
    }
    qint64 mhkno() const { return ToMoney(shared.db().scalar(u"SELECT mhkno FROM kno"_s).value).wholePart(); }
    Rows rows(const Database &db, const QString &sql) const
    {
        const Rows r = db.rows(sql);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r;
    }
    QStringList everything() const
    {
        return dumpTables(firm.db(), u"firm."_s,
                          {u"barkod"_s, u"barkasa"_s, u"barozet"_s, u"stok"_s, u"evrakstok"_s})
            + dumpTables(shared.db(), u"shared."_s,
                         {u"kno"_s, u"kasa"_s, u"bankahareket"_s, u"bankatanit"_s});
    }

    ProgramDir home;
    mutable FreshDatabase firm {Contents::Firm};
    mutable FreshDatabase shared {Contents::Firm};
    mutable FreshDatabase master;
};

} // namespace zepo::test
