// A firm database with the tanker and stock tables and a separate shared one with the counters,
// the accounts and their ledger; the login's connections point at them.
#pragma once

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "fuel/tanker_operations.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

class TankerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        zepo::session().firmConnection = firm();
        zepo::session().sharedConnection = shared();
        QVariantMap card {{QStringLiteral("stokkodu"), QStringLiteral("S")},
                          {QStringLiteral("stokismi"), QStringLiteral("MOTORİN")}};
        for (const char *total : {"toplam giran mik", "toplam cikan mik", "kalan mik", "toplam giren tut",
                                  "toplam cikan tut", "kalan tut"})
            card.insert(QString::fromLatin1(total), moneyParam(Money()));
        ASSERT_TRUE(firm().insertRow(QStringLiteral("stok"), card).ok);
    }
    void TearDown() override { resetLoginState(); }

    const Database &firm() { return m_firm.db(); }
    const Database &shared() { return m_shared.db(); }

    qint64 counter(const QString &column)
    {
        return ToMoney(shared().scalar(QStringLiteral("SELECT %1 FROM kno").arg(column)).value).wholePart();
    }
    void setCounters(qint64 posting, qint64 operation)
    {
        ASSERT_TRUE(shared()
                        .exec(QStringLiteral("UPDATE kno SET mhkno = ?, gskno = ?"),
                              {moneyParam(Money::fromInt(posting)), moneyParam(Money::fromInt(operation))})
                        .ok);
    }
    Money value(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        return ToMoney(db.scalar(sql, params).value);
    }
    Money stock(const QString &column)
    {
        return value(firm(), QStringLiteral("SELECT \"%1\" FROM stok WHERE stokkodu = ?").arg(column),
                     {QStringLiteral("S")});
    }
    // dolum, satis and kalan of a tanker in whole litres.
    QList<qint64> totals(qint64 tanker)
    {
        const auto t = fuel::loadTanker(firm(), tanker);
        if (!t)
            return {};
        return {t->filled.wholePart(), t->sold.wholePart(), t->left.wholePart()};
    }
    qint64 newTanker(const QString &plate)
    {
        const fuel::CardResult saved = fuel::SaveTankerCard(
            zepo::session(), {plate, QStringLiteral("D1"), {}, Money::fromInt(5000)}, fuel::CardMode::New);
        EXPECT_EQ(saved.outcome, fuel::CardOutcome::Saved);
        return saved.number;
    }
    void account(const QString &code, const QString &name)
    {
        ASSERT_TRUE(shared()
                        .insertRow(QStringLiteral("musteri"),
                                   {{QStringLiteral("musterino"), code},
                                    {QStringLiteral("firmaismi"), name},
                                    {QStringLiteral("borc"), moneyParam(Money())},
                                    {QStringLiteral("alacak"), moneyParam(Money())},
                                    {QStringLiteral("bakiye"), moneyParam(Money())}})
                        .ok);
    }
    Money debit(const QString &code)
    {
        return value(shared(), QStringLiteral("SELECT borc FROM musteri WHERE musterino = ?"), {code});
    }
    fuel::TankerMovement movement(qint64 tanker, const QString &kind, int quantity, int price = 2)
    {
        return {tanker,
                QDate(2026, 3, 4),
                QStringLiteral("7"),
                kind,
                QStringLiteral("S"),
                QStringLiteral("MOTORİN"),
                Money::fromInt(quantity),
                Money::fromInt(price),
                {}};
    }
    int count(const Database &db, const QString &table)
    {
        return db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table)).toInt();
    }
    QStringList everything()
    {
        return dumpTables(firm(), QStringLiteral("firm."),
                          {QStringLiteral("ttanit"), QStringLiteral("tislem"), QStringLiteral("stok"),
                           QStringLiteral("evrakstok")})
            + dumpTables(shared(), QStringLiteral("shared."),
                         {QStringLiteral("kno"), QStringLiteral("musteri"), QStringLiteral("evraklar")});
    }

private:
    ProgramDir m_home; // the engine under test, before the databases
    FreshDatabase m_firm {Contents::Firm}, m_shared {Contents::Firm};
};

} // namespace zepo::test
