// A shared database with the account tables and a firm database for the user log.
#pragma once

#include "accounts/card/account_card.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "support.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <thread>

namespace zepo::test {

inline QVariant amount(const char *text)
{
    return QVariant::fromValue(ToMoney(QString::fromLatin1(text)));
}

class AccountsTest : public ::testing::Test
{
protected:
    // A user who may do everything, on 15 June 2025.
    AccountCardSession session() const
    {
        AccountCardSession s;
        s.shared = shared.db();
        s.firm = firm.db();
        s.rightNewRecord = s.rightNewAccount = s.rightCardEdit = s.rightDelete = 1;
        s.userCode = QStringLiteral("KULLANICI1");
        s.today = QDate(2025, 6, 15);
        return s;
    }

    void insert(const QString &table, const QVariantMap &row) const
    {
        const ExecResult r = shared.db().insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    int count(const QString &table, const QString &where = QString(), const QVariantList &params = {}) const
    {
        const Scalar n
            = shared.db().scalar(QStringLiteral("SELECT count(*) FROM %1 %2").arg(table, where), params);
        EXPECT_TRUE(n.ok()) << n.error.toStdString();
        return n.toInt();
    }
    // `work` run `times` over on two workstations at once, each with its own connection to the
    // shared database; the last error each met.
    std::array<QString, 2> onTwoStations(int times,
                                         const std::function<QString(const Database &, int)> &work) const
    {
        std::array<QString, 2> errors;
        const ServerSpec server = shared.db().server();
        const QString name = shared.name();
        auto station = [&](int who) {
            const Database own = Database::open(server, name);
            for (int i = 0; i < times; ++i)
                if (const QString e = work(own, who); !e.isEmpty())
                    errors[who] = e;
        };
        std::thread first(station, 0), second(station, 1);
        first.join();
        second.join();
        return errors;
    }
    Money mhkno() const { return ToMoney(shared.db().scalar(QStringLiteral("SELECT mhkno FROM kno")).value); }

    ProgramDir home;
    mutable FreshDatabase shared {Contents::Firm};
    mutable FreshDatabase firm {Contents::Firm};
};

} // namespace zepo::test
