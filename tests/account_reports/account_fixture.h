// A shared database with the cards and ledger rows the account reports read.
#pragma once

#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

inline Money mo(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

class AccountDatabase
{
public:
    AccountDatabase()
    {
        for (const char *t : {"evraklar", "musteri"})
            EXPECT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t)))) << t;
    }
    const Database &shared() const { return m_shared.db(); }

    struct Card
    {
        QString code, title;
        QString g1 = {}, g2 = {}, g3 = {};
        QString branch = QStringLiteral("MERKEZ"), currency = QStringLiteral("TL"),
                blackList = QStringLiteral("H");
        const char *limit = "0";
    };
    void card(const Card &c) const
    {
        insertRow(shared(), QStringLiteral("musteri"),
                  {{QStringLiteral("musterino"), c.code},
                   {QStringLiteral("firmaismi"), c.title},
                   {QStringLiteral("adsoyad"), c.title + QStringLiteral(" KİŞİ")},
                   {QStringLiteral("is telefonu"), QStringLiteral("555")},
                   {QStringLiteral("grup1"), c.g1},
                   {QStringLiteral("grup2"), c.g2},
                   {QStringLiteral("grup3"), c.g3},
                   {QStringLiteral("b1"), c.branch},
                   {QStringLiteral("sube"), c.currency},
                   {QStringLiteral("kara"), c.blackList},
                   {QStringLiteral("risklimiti"), money(c.limit)},
                   {QStringLiteral("bakiye"), money("0")}});
    }
    void row(const QString &code, const QDate &day, const char *debit, const char *credit,
             const QString &kind = QStringLiteral("G-NK-1"), qint64 recordNo = 1,
             const QString &text = {}) const
    {
        insertRow(shared(), QStringLiteral("evraklar"),
                  {{QStringLiteral("musterikodu"), code},
                   {QStringLiteral("tarih"), dayParam(day)},
                   {QStringLiteral("borc"), money(debit)},
                   {QStringLiteral("alacak"), money(credit)},
                   {QStringLiteral("belge"), kind},
                   {QStringLiteral("kayitno"), recordNo},
                   {QStringLiteral("fad"), code},
                   {QStringLiteral("stokismi"), text}});
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_shared;
};

} // namespace zepo::test
