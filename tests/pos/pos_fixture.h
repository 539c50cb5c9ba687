// A firm database with the till's tables, on the engine under test; the shared tables beside
// them (one database, as a firm without a shared one has).
#pragma once

#include "core/money.h"
#include "core/schema/catalog.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {

inline Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

class PosTest : public ::testing::Test
{
protected:
    const Database &db() { return m_db.db(); }
    // The program folder, which also holds this process's own database files.
    ProgramDir dir;

    void insert(const QString &table, const QVariantMap &row)
    {
        const ExecResult r = db().insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void card(const QString &code, const QString &name, QVariantMap more = {})
    {
        more.insert(QStringLiteral("stokkodu"), code);
        more.insert(QStringLiteral("stokismi"), name);
        insert(QStringLiteral("stok"), more);
    }
    void parameters(const char *stockCheck, const char *scaleFlag)
    {
        ASSERT_TRUE(db().exec(QStringLiteral("DELETE FROM parametre")).ok);
        insert(QStringLiteral("parametre"),
               {{QStringLiteral("s4"), QVariant::fromValue(m(stockCheck))},
                {QStringLiteral("s5"), QVariant::fromValue(m(scaleFlag))}});
    }

private:
    FreshDatabase m_db {Contents::Firm};
};

} // namespace zepo::test
