// A firm database and its shared database (the same one, or a separate one) with the tables the
// vehicle card and its papers reach, and a session of a user who may do everything.
#pragma once

#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QWidget>
#include <memory>

namespace zepo::test {

class VehicleDatabases
{
public:
    explicit VehicleDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>();
        for (const char *t : {"kno", "kasa", "dolar", "euro", "personeltanit", "personel_belgeler"})
            EXPECT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"arac", "arachareket", "masraflar", "user_log"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t)))) << t;
        EXPECT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET mhkno = 100")).ok);
        // A clock that ticks with every reading, so the log rows keep their order.
        auto tick = std::make_shared<qint64>(0);
        services().now = [tick] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)).addSecs((*tick)++); };
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    // Every right, firm "F01".
    void signIn(Session &s) const
    {
        s.sharedConnection = shared();
        s.firmConnection = firm();
        s.masterConnection = firm();
        s.grantAllRights();
        s.screenScale = 1.0;
        s.amountDecimals = 2;
        s.firmCode = QStringLiteral("F01");
        s.currentUserCode = QStringLiteral("ali");
    }
    Session session() const
    {
        Session s;
        signIn(s);
        return s;
    }

    void card(const QString &code, const QString &plate, qint64 no) const
    {
        insertRow(firm(), QStringLiteral("arac"),
                  {{QStringLiteral("kod"), code},
                   {QStringLiteral("plaka"), plate},
                   {QStringLiteral("no"), money(QByteArray::number(no).constData())},
                   {QStringLiteral("marka"), QStringLiteral("VELİ")},
                   {QStringLiteral("vda"), QStringLiteral("0.20")},
                   {QStringLiteral("belge"), QStringLiteral("1")},
                   {QStringLiteral("giren"), money("500")},
                   {QStringLiteral("cikan"), money("200")},
                   {QStringLiteral("kalan"), money("300")}});
    }

    void ledgerRow(qint64 no, const char *amount) const
    {
        insertRow(firm(), QStringLiteral("arachareket"),
                  {{QStringLiteral("ano"), money(QByteArray::number(no).constData())},
                   {QStringLiteral("islem"), QStringLiteral("YAKIT")},
                   {QStringLiteral("tutar"), money(amount)},
                   {QStringLiteral("tarih"), QDateTime(QDate(2025, 6, 1), QTime())}});
    }

    qint64 counter() const
    {
        return ToMoney(shared().scalar(QStringLiteral("SELECT mhkno FROM kno")).value).wholePart();
    }
    int count(const Database &db, const QString &sql, const QVariantList &params = {}) const
    {
        return db.scalar(sql, params).toInt();
    }

    // Every row the card reaches, as text.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(
            shared(), QStringLiteral("shared."),
            {QStringLiteral("kno"), QStringLiteral("kasa"), QStringLiteral("personel_belgeler")});
        out << dumpTables(
            firm(), QStringLiteral("firm."),
            {QStringLiteral("arac"), QStringLiteral("arachareket"), QStringLiteral("user_log")});
        return out;
    }

    // The action log's rows as "page|text|action".
    QStringList log() const
    {
        QStringList out;
        for (const Row &r :
             firm().rows(QStringLiteral("SELECT sayfa, islem_ack, islem_tipi FROM user_log ORDER BY tarih")))
            out << r.value(0).toString() + u'|' + r.value(1).toString() + u'|' + r.value(2).toString();
        return out;
    }

private:
    ServicesScope m_services;
    ProgramDir m_home;
    mutable FreshDatabase m_firm;
    std::unique_ptr<FreshDatabase> m_shared;
};

// With ZEPO_SHOTS set, the screen as it looks now goes into that folder.
inline void screenShot(QWidget *screen, const char *name)
{
    QCoreApplication::processEvents();
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
}

inline std::string vehicleHome(const ::testing::TestParamInfo<bool> &i)
{
    return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
}

} // namespace zepo::test
