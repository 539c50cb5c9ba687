// A station with fuel and lube-oil cards and helpers writing one shift's meters, totals,
// detail rows, deliveries and staff.
#pragma once

#include "../shift_details_fixture.h"
#include "fuel/close/shift_account.h"

namespace zepo::test {

class ShiftAccountTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        for (const char *t : {"pkasa", "evrakstok"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        addCard(QStringLiteral("MOT"), QStringLiteral("MOTORİN"), QStringLiteral("AKARYAKIT"));
        addCard(QStringLiteral("BEN"), QStringLiteral("BENZİN"), QStringLiteral("AKARYAKIT"));
        addCard(QStringLiteral("LPG"), QStringLiteral("LPG"), QStringLiteral("AKARYAKIT"));
    }

    void addCard(const QString &code, const QString &name, const QString &group)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("stok"),
                                   {{QStringLiteral("stokkodu"), code},
                                    {QStringLiteral("stokismi"), name},
                                    {QStringLiteral("grubu1"), group}})
                        .ok);
    }
    // The meter header of shift `evr` with the readings' total.
    void addMeters(qint64 evr, const QDate &date, const QString &total,
                   const QString &name = QStringLiteral("SABAH"))
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("totana"),
                                   {{QStringLiteral("vardiye"), name},
                                    {QStringLiteral("tarih"), dayParam(date)},
                                    {QStringLiteral("evr"), moneyParam(Money::fromInt(evr))},
                                    {QStringLiteral("tutar"), moneyParam(ToMoney(total))},
                                    {QStringLiteral("durum"), QStringLiteral("A")}})
                        .ok);
    }
    void addReading(qint64 evr, const QString &product, const QString &litres, const QString &amount)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("totdetay"),
                                   {{QStringLiteral("evr"), moneyParam(Money::fromInt(evr))},
                                    {QStringLiteral("ad"), product},
                                    {QStringLiteral("mik"), moneyParam(ToMoney(litres))},
                                    {QStringLiteral("tut"), moneyParam(ToMoney(amount))}})
                        .ok);
    }
    // The shift's sales header with its totals (`satana` columns to amounts).
    void addTotals(qint64 evr, const QDate &date, const QVariantMap &totals = {},
                   const QString &state = QStringLiteral("A"))
    {
        addHeader(QStringLiteral("SABAH"), date, evr, state);
        for (auto it = totals.begin(); it != totals.end(); ++it)
            ASSERT_TRUE(firm()
                            .exec(QStringLiteral("UPDATE satana SET %1 = ? WHERE evr = ?").arg(it.key()),
                                  {moneyParam(ToMoney(it.value())), moneyParam(Money::fromInt(evr))})
                            .ok);
    }
    void addDelivery(const QDate &date, const QString &amount, const QString &name = QStringLiteral("SABAH"))
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("pkasa"),
                                   {{QStringLiteral("vardiye"), name},
                                    {QStringLiteral("tarih"), dayParam(date)},
                                    {QStringLiteral("tutar"), moneyParam(ToMoney(amount))}})
                        .ok);
    }
    // A detail row of the SABAH shift `evr` on `date`.
    void addRow(qint64 evr, const QDate &date, const QString &kind, const QVariantMap &values)
    {
        QVariantMap row {{QStringLiteral("vardiye"), QStringLiteral("SABAH")},
                         {QStringLiteral("tarih"), dayParam(date)}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(),
                       it.key() == QStringLiteral("miktar") || it.key() == QStringLiteral("fiyat")
                               || it.key() == QStringLiteral("tutar")
                           ? moneyParam(ToMoney(it.value()))
                           : it.value());
        addDetail(evr, ++detailNo, kind, row);
    }
    void addStaff(const QString &code, const QString &name, const QString &shift)
    {
        ASSERT_TRUE(shared()
                        .insertRow(QStringLiteral("personeltanit"),
                                   {{QStringLiteral("kod"), code},
                                    {QStringLiteral("ad"), name},
                                    {QStringLiteral("sehir"), shift}})
                        .ok);
    }
    fuel::ComputedShiftAccount compute(qint64 number = 0)
    {
        return fuel::ComputeShiftAccount(session(), QStringLiteral("SABAH"), number);
    }
    static QString figure(const fuel::ComputedShiftAccount &a, fuel::AccountFigure f)
    {
        return a.account[f].format(2);
    }

    qint64 detailNo = 0;
};

} // namespace zepo::test
