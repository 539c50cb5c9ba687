// A firm database with the invoice tables and its counters row, and its shared database (the
// same one, or a separate one with counters of its own).
#pragma once

#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zepo::test {

class InvoiceDatabases
{
public:
    explicit InvoiceDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }
    bool separateShared() const { return bool(m_shared); }

    // Another connection to the same database, as a second workstation has.
    static Database again(const Database &db) { return Database::open(db.server(), db.name()); }

    void setCounters(const Database &db, const QVariantMap &values) const
    {
        for (auto it = values.begin(); it != values.end(); ++it)
            ASSERT_TRUE(db.exec(QStringLiteral("UPDATE kno SET %1 = ?").arg(it.key()), {it.value()}).ok);
    }
    qint64 counter(const Database &db, const QString &column) const
    {
        return ToMoney(db.scalar(QStringLiteral("SELECT %1 FROM kno").arg(column)).value).wholePart();
    }
    // ftsonseri and ftsonsayi of a counters row, as "A/12".
    QString lastNumber(const Database &db) const
    {
        const Rows r = db.rows(QStringLiteral("SELECT ftsonseri, ftsonsayi FROM kno"));
        EXPECT_EQ(r.size(), 1);
        return r.value(0).value(0).toString() + QLatin1Char('/')
            + QString::number(ToMoney(r.value(0).value(1)).wholePart());
    }
    // A stored header with only what the numbering reads.
    void header(const QString &operation, const QString &series, const QString &number,
                const QString &account = QStringLiteral("C1")) const
    {
        const ExecResult r = firm().insertRow(QStringLiteral("datalar"),
                                              {{QStringLiteral("islem"), operation},
                                               {QStringLiteral("seri"), series},
                                               {QStringLiteral("fatno"), number},
                                               {QStringLiteral("m_kod"), account}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

inline QVariant amountOf(qint64 value)
{
    return moneyParam(Money::fromInt(value));
}

} // namespace zepo::test
