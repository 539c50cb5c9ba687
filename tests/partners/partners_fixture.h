// A firm database and its shared database (the same one, or a separate one) with the tables the
// partner cards and movements reach, and a session of a user who may do everything.
#pragma once

#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zepo::test {

class PartnerDatabases
{
public:
    explicit PartnerDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>();
        for (const char *t : {"kno", "kasa", "dolar", "euro"})
            EXPECT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"ortak", "orthar", "user_log"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t)))) << t;
        EXPECT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET mhkno = 100")).ok);
        services().now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    // Every right, branch "MERKEZ", the period closed at the end of 2024.
    void signIn(Session &s) const
    {
        s.sharedConnection = shared();
        s.firmConnection = firm();
        s.masterConnection = firm();
        s.grantAllRights();
        s.screenScale = 1.0;
        s.amountDecimals = 2;
        s.firmName = QStringLiteral("FİRMA");
        s.firmBranch = QStringLiteral("MERKEZ");
        s.currentUserCode = QStringLiteral("ali");
        s.closedPeriodDate = QDate(2024, 12, 31);
    }
    Session session() const
    {
        Session s;
        signIn(s);
        return s;
    }

    void card(const QString &code, const QString &name) const
    {
        insertRow(firm(), QStringLiteral("ortak"),
                  {{QStringLiteral("kod"), code},
                   {QStringLiteral("ad"), name},
                   {QStringLiteral("adres"), QStringLiteral("ÇARŞI CAD. 1")},
                   {QStringLiteral("evtel"), QStringLiteral("0 212 555 11 22")},
                   {QStringLiteral("ceptel"), QStringLiteral("0 532 555 33 44")},
                   {QStringLiteral("borc"), money("0")},
                   {QStringLiteral("alacak"), money("0")},
                   {QStringLiteral("bakiye"), money("0")}});
    }

    // A movement as an earlier save left it.
    void movement(const QString &code, qint64 kno, const char *debit, const char *credit,
                  const QDate &day) const
    {
        const bool in = ToMoney(QString::fromLatin1(credit)) > Money();
        const QString n = QString::number(kno);
        insertRow(firm(), QStringLiteral("orthar"),
                  {{QStringLiteral("kod"), code},
                   {QStringLiteral("ad"), code},
                   {QStringLiteral("islem"), in ? QStringLiteral("GİREN") : QStringLiteral("ÇIKAN")},
                   {QStringLiteral("fis"), QStringLiteral("F") + n},
                   {QStringLiteral("tarih"), QDateTime(day, QTime())},
                   {QStringLiteral("ack"), QStringLiteral("ESKİ ") + n},
                   {QStringLiteral("tutar"), money(in ? credit : debit)},
                   {QStringLiteral("borc"), money(debit)},
                   {QStringLiteral("alacak"), money(credit)},
                   {QStringLiteral("kno"), money(n.toLatin1().constData())},
                   {QStringLiteral("belge"),
                    (in ? QStringLiteral("G-") : QStringLiteral("Ç-")) + n + QStringLiteral("-0-0-") + n}});
    }

    // Every row the cards and movements reach, as text.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(shared(), QStringLiteral("shared."),
                                     {QStringLiteral("kno"), QStringLiteral("kasa")});
        out << dumpTables(firm(), QStringLiteral("firm."),
                          {QStringLiteral("ortak"), QStringLiteral("orthar"), QStringLiteral("user_log")});
        return out;
    }

    QVariantMap cardRow(const QString &code) const
    {
        return firm().selectRow(QStringLiteral("ortak"), {{QStringLiteral("kod"), code}}).values;
    }

    int count(const Database &db, const QString &sql, const QVariantList &params = {}) const
    {
        return db.scalar(sql, params).toInt();
    }

private:
    ServicesScope m_services;
    ProgramDir m_home;
    mutable FreshDatabase m_firm;
    std::unique_ptr<FreshDatabase> m_shared;
};

inline std::string partnerHome(const ::testing::TestParamInfo<bool> &i)
{
    return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
}

} // namespace zepo::test
