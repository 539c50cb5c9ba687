// A firm database and its shared database (the same one, or a separate one), each as the creation
// code makes a firm's, an account and the session of a user who may do everything.
#pragma once

#include "accounts/entry/entry.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "support.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <memory>
#include <thread>

namespace zepo::test {

inline Money m(const char *text)
{
    return ToMoney(QString::fromUtf8(text));
}

inline QVariant amountOf(const char *text)
{
    return QVariant::fromValue(m(text));
}

// The tables of each home the saves reach, for snapshots; the shared database keeps its own stock
// copy.
inline const QStringList &sharedTables()
{
    static const QStringList t {
        QStringLiteral("kno"),        QStringLiteral("musteri"),      QStringLiteral("evraklar"),
        QStringLiteral("kasa"),       QStringLiteral("dolar"),        QStringLiteral("euro"),
        QStringLiteral("bankatanit"), QStringLiteral("bankahareket"), QStringLiteral("cekler"),
        QStringLiteral("stok"),       QStringLiteral("evrakstok")};
    return t;
}
inline const QStringList &firmTables()
{
    static const QStringList t {QStringLiteral("stok"), QStringLiteral("evrakstok"),
                                QStringLiteral("masrafhareketi"), QStringLiteral("user_log")};
    return t;
}

class EntryDatabases
{
public:
    explicit EntryDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }
    bool separateShared() const { return bool(m_shared); }

    // A user with every right on 15 June 2025, the period closed at the end of 2024, the dollar
    // at 30 and the euro at 33.
    EntrySession session() const
    {
        EntrySession s;
        s.shared = shared();
        s.firm = firm();
        s.mayPostWithoutCash = true;
        s.amountDecimals = 2;
        s.closedPeriodDate = QDate(2024, 12, 31);
        s.usdRate = m("30");
        s.eurRate = m("33");
        s.userCode = QStringLiteral("ali");
        s.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
        return s;
    }

    // Another connection to the same database, as a second workstation has.
    static Database again(const Database &db) { return Database::open(db.server(), db.name()); }

    void insert(const Database &db, const QString &table, const QVariantMap &row) const
    {
        const ExecResult r = db.insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // An account card with nothing booked on it.
    EntryAccount account(const QString &code, const QString &title,
                         const QString &currency = QStringLiteral("TL"), const char *riskLimit = "0") const
    {
        insert(shared(), QStringLiteral("musteri"),
               {{QStringLiteral("musterino"), code},
                {QStringLiteral("firmaismi"), title},
                {QStringLiteral("adsoyad"), title + QStringLiteral(" YETKİLİ")},
                {QStringLiteral("sube"), currency},
                {QStringLiteral("risklimiti"), amountOf(riskLimit)},
                {QStringLiteral("borc"), amountOf("0")},
                {QStringLiteral("alacak"), amountOf("0")},
                {QStringLiteral("bakiye"), amountOf("0")}});
        EntryAccount a;
        a.code = code;
        a.title = title;
        a.contactName = title + QStringLiteral(" YETKİLİ");
        a.currency = currency;
        a.riskLimit = m(riskLimit);
        return a;
    }
    void setCounter(const char *value) const
    {
        clearNumbersPast({firm(), shared()}, QStringLiteral("mhkno"),
                         ToMoney(QString::fromLatin1(value)).wholePart());
        ASSERT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET mhkno = ?"), {amountOf(value)}).ok);
    }
    Money counter(const QString &column = QStringLiteral("mhkno")) const
    {
        return ToMoney(shared().scalar(QStringLiteral("SELECT %1 FROM kno").arg(column)).value);
    }

    // The rows of `table` by column name, in the order written.
    QList<QVariantMap> rows(const Database &db, const QString &table, const QString &where = {},
                            const QVariantList &params = {}) const
    {
        const schema::Table &t = schema::table(table);
        const QStringList names = t.columnNames();
        QStringList quoted;
        for (const QString &n : names)
            quoted << db.dialect().quote(n);
        const QString order = t.column(QStringLiteral("id")) ? QStringLiteral(" ORDER BY id") : QString();
        const Rows found = db.rows(QStringLiteral("SELECT %1 FROM %2 %3%4")
                                       .arg(quoted.join(QStringLiteral(", ")), table, where, order),
                                   params);
        EXPECT_TRUE(found.ok()) << found.error.toStdString();
        QList<QVariantMap> out;
        for (const Row &r : found) {
            QVariantMap row;
            for (int i = 0; i < names.size(); ++i)
                row.insert(names[i], r.value(i));
            out << row;
        }
        return out;
    }
    QList<QVariantMap> sharedRows(const QString &table, const QString &where = {},
                                  const QVariantList &params = {}) const
    {
        return rows(shared(), table, where, params);
    }
    QList<QVariantMap> firmRows(const QString &table, const QString &where = {},
                                const QVariantList &params = {}) const
    {
        return rows(firm(), table, where, params);
    }
    QVariantMap card(const QString &code) const
    {
        return shared().selectRow(QStringLiteral("musteri"), {{QStringLiteral("musterino"), code}}).values;
    }

    // Every row of every table the saves reach, as text: equal before and after a save that
    // must change nothing.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(shared(), QStringLiteral("shared."), sharedTables());
        out << dumpTables(firm(), QStringLiteral("firm."),
                          m_shared
                              ? firmTables()
                              : QStringList {QStringLiteral("masrafhareketi"), QStringLiteral("user_log")});
        return out;
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

inline Money money(const QVariant &v)
{
    return ToMoney(v);
}

} // namespace zepo::test
