// A station with an open shift "SABAH" on the 5th of March and the tables its deliveries touch:
// the firm's deliveries and log, the shared counters and cash books (mhkno at 100).
#pragma once

#include "fuel/shift_cash_desk.h"
#include "shift_fixture.h"

namespace zepo::test {

using namespace Qt::StringLiterals;

inline const QDate shiftDay(2025, 3, 5);
inline const QDateTime deskTime(shiftDay, QTime(9, 30));

class CashDeskFixture : public ShiftTest
{
protected:
    void SetUp() override
    {
        ShiftTest::SetUp();
        for (const char *t : {"pkasa", "user_log"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"kno", "kasa", "dolar", "euro"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 100"_s).ok);
        ASSERT_TRUE(
            firm()
                .insertRow(u"vardiye"_s, {{u"ad"_s, u"SABAH"_s}, {u"pkod"_s, u"P1"_s}, {u"pad"_s, u"ALİ"_s}})
                .ok);
        number = openNow(u"SABAH"_s, shiftDay);
        desk = {u"SABAH"_s, u"P1"_s, u"ALİ"_s, shiftDay, number};
    }
    postings::PostingOutcome save(const QStringList &amounts, qint64 corrected = 0)
    {
        fuel::CashDelivery d {desk, {}, corrected};
        for (const QString &a : amounts)
            d.rows.append({u"F"_s + a, {}, a});
        return fuel::SaveShiftCashDelivery(session(), d, deskTime);
    }
    // kno/evr/tutar/belge of every delivery.
    QStringList deliveries()
    {
        QStringList out;
        for (const Row &r :
             firm().rows(u"SELECT kno, evr, tutar, belge, vardiye, ack FROM pkasa ORDER BY kno"_s))
            out << u"%1/%2/%3/%4/%5/%6"_s.arg(ToMoney(r.value(0)).wholePart())
                       .arg(ToMoney(r.value(1)).wholePart())
                       .arg(ToMoney(r.value(2)).format(2), r.value(3).toString(), r.value(4).toString(),
                            r.value(5).toString());
        return out;
    }
    QStringList cashRows()
    {
        QStringList out;
        for (const Row &r : shared().rows(
                 u"SELECT kasakayitno, personelkayno, giren, aciklama, islem, tarihf, girenf, hesap_kod "
                 "FROM kasa ORDER BY kasakayitno"_s))
            out << u"%1/%2/%3/%4/%5/%6/%7/%8"_s.arg(ToMoney(r.value(0)).wholePart())
                       .arg(ToMoney(r.value(1)).wholePart())
                       .arg(ToMoney(r.value(2)).format(2), r.value(3).toString(), r.value(4).toString(),
                            r.value(5).toString(), r.value(6).toString(), r.value(7).toString());
        return out;
    }
    QStringList logs()
    {
        QStringList out;
        for (const Row &r : firm().rows(u"SELECT islem_tipi, islem_ack FROM user_log ORDER BY islem_tipi"_s))
            out << r.value(0).toString() + u"|"_s + r.value(1).toString();
        return out;
    }
    qint64 mhkno() { return ToMoney(shared().scalar(u"SELECT mhkno FROM kno"_s).value).wholePart(); }
    // The shift's summary row with kop, tp3 and tfark 10, shared among `staff` at `perHead`;
    // beside it a bus trip's takings under the same number.
    void addShiftSummary(int staff = 0, const QString &perHead = u"0"_s)
    {
        for (int kno : {0, 1})
            ASSERT_TRUE(firm()
                            .insertRow(u"ozet"_s,
                                       {{u"vardiye"_s, u"SABAH"_s},
                                        {u"tarih"_s, dayParam(shiftDay)},
                                        {u"evr"_s, moneyParam(Money::fromInt(number))},
                                        {u"kno"_s, moneyParam(Money::fromInt(kno))},
                                        {u"kop"_s, moneyParam(Money::fromInt(10))},
                                        {u"tp3"_s, moneyParam(Money::fromInt(10))},
                                        {u"tfark"_s, moneyParam(Money::fromInt(10))},
                                        {u"persy"_s, moneyParam(Money::fromInt(staff))},
                                        {u"pfark"_s, moneyParam(ToMoney(perHead))}})
                            .ok);
    }
    QStringList summaries()
    {
        QStringList out;
        for (const Row &r : firm().rows(u"SELECT kno, kop, tp3, tfark, pfark FROM ozet ORDER BY kno"_s))
            out << u"%1:%2/%3/%4/%5"_s.arg(ToMoney(r.value(0)).wholePart())
                       .arg(ToMoney(r.value(1)).format(2), ToMoney(r.value(2)).format(2),
                            ToMoney(r.value(3)).format(2), ToMoney(r.value(4)).format(2));
        return out;
    }

    qint64 number = 0;
    fuel::CashDeskShift desk;
};

} // namespace zepo::test
