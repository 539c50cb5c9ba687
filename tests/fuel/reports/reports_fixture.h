// The station's firm database with shift summaries and meter readings written as the shift
// screens leave them, and the reports' rows as text.
#pragma once

#include "../station_fixture.h"
#include "fuel/reports/totalizer.h"

#include <QDateTime>

namespace zepo::test {

class StationReportsTest : public StationTest
{
protected:
    void SetUp() override
    {
        StationTest::SetUp();
        for (const char *t : {"ozet", "totdetay"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
    }

    static QVariant amount(const char *text) { return moneyParam(ToMoney(QString::fromLatin1(text))); }

    void card(const QString &pump, const QString &island, const QString &nozzle, const QString &product,
              qint64 evr)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("tabanca"),
                                   {{QStringLiteral("pad"), pump},
                                    {QStringLiteral("pada"), island},
                                    {QStringLiteral("tad"), nozzle},
                                    {QStringLiteral("ad"), product},
                                    {QStringLiteral("evr"), moneyParam(Money::fromInt(evr))}})
                        .ok);
    }

    struct Reading
    {
        QString pump, island, nozzle, product;
        const char *first, *last, *test, *litres, *amount;
        qint64 kno;
        QDateTime at;
    };
    void read(const Reading &r)
    {
        ASSERT_TRUE(firm()
                        .insertRow(QStringLiteral("totdetay"),
                                   {{QStringLiteral("pad"), r.pump},
                                    {QStringLiteral("pada"), r.island},
                                    {QStringLiteral("tad"), r.nozzle},
                                    {QStringLiteral("ad"), r.product},
                                    {QStringLiteral("itotal"), amount(r.first)},
                                    {QStringLiteral("stotal"), amount(r.last)},
                                    {QStringLiteral("ayar"), amount(r.test)},
                                    {QStringLiteral("mik"), amount(r.litres)},
                                    {QStringLiteral("tut"), amount(r.amount)},
                                    {QStringLiteral("kno"), moneyParam(Money::fromInt(r.kno))},
                                    {QStringLiteral("tarih"), r.at}})
                        .ok);
    }
    static QDateTime at(int y, int m, int d, int hour = 0, int minute = 0)
    {
        return QDateTime(QDate(y, m, d), QTime(hour, minute), Qt::UTC);
    }

    // pump|nozzle|product|last|test|first|litres|amount
    static QStringList texts(const fuel::Totalizer &report)
    {
        QStringList out;
        for (const fuel::TotalizerRow &t : report.rows)
            out << QStringList {t.pump,           t.nozzle,          t.product,          t.last.format(2),
                                t.test.format(2), t.first.format(2), t.litres.format(2), t.amount.format(2)}
                       .join(u'|');
        return out;
    }
};

} // namespace zepo::test
