// A firm database with the stock tables, and the counters row in it or in a separate shared
// database; the firm connection is the login's, for the recalculation that checks the totals.
#pragma once

#include "core/numbers/counters.h"
#include "core/db/dialect.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "postings/stock_journal.h"
#include "stock/stock_session.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zepo::test {

inline Money money(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

inline QVariant amountOf(const char *text)
{
    return QVariant::fromValue(money(text));
}

// The six cached totals of a card; `nulls` counts the NULL ones.
struct CardTotals
{
    Money inQuantity, outQuantity, leftQuantity, inValue, outValue, leftValue;
    int nulls = 0; // not compared
    bool operator==(const CardTotals &o) const
    {
        return inQuantity == o.inQuantity && outQuantity == o.outQuantity && leftQuantity == o.leftQuantity
            && inValue == o.inValue && outValue == o.outValue && leftValue == o.leftValue;
    }
};

inline std::ostream &operator<<(std::ostream &os, const CardTotals &t)
{
    return os << "in " << t.inQuantity.toPlainString().toStdString() << "/"
              << t.inValue.toPlainString().toStdString() << ", out "
              << t.outQuantity.toPlainString().toStdString() << "/"
              << t.outValue.toPlainString().toStdString() << ", left "
              << t.leftQuantity.toPlainString().toStdString() << "/"
              << t.leftValue.toPlainString().toStdString() << ", nulls " << t.nulls;
}

inline CardTotals totals(Money inQ, Money inV, Money outQ, Money outV, Money leftQ, Money leftV)
{
    return {inQ, outQ, leftQ, inV, outV, leftV, 0};
}

class StockDatabases
{
public:
    explicit StockDatabases(bool separateShared)
    {
        resetLoginState();
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        zepo::session().firmConnection = firm();
        zepo::session().sharedConnection = shared();
    }
    ~StockDatabases() { resetLoginState(); }

    const Database &firm() { return m_firm.db(); }
    // The firm's own database when the firm has no shared one.
    const Database &shared() { return m_shared ? m_shared->db() : m_firm.db(); }
    bool separateShared() const { return bool(m_shared); }

    stock::StockSession session()
    {
        stock::StockSession s;
        s.firm = firm();
        s.shared = shared();
        s.rightDelete = true;
        s.userCode = QStringLiteral("ali");
        s.today = QDate(2024, 5, 17);
        return s;
    }

    void insert(const QString &table, const QVariantMap &row)
    {
        const ExecResult r = firm().insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void card(const QString &code, const QString &name, QVariantMap more = {})
    {
        more.insert(QStringLiteral("stokkodu"), code);
        more.insert(QStringLiteral("stokismi"), name);
        insert(QStringLiteral("stok"), more);
    }

    // One movement posted through the journal in its own transaction, totals changed in place.
    void movement(const QString &code, stock::Direction direction, const char *quantity, const char *price,
                  qint64 postingNo, const QDate &day, const QString &description, const QString &project = {},
                  const QString &name = {})
    {
        stock::StockRow r;
        r.stockCode = code;
        r.stockName = name;
        r.direction = direction;
        r.quantity = money(quantity);
        r.price = money(price);
        r.value = r.quantity * r.price;
        r.date = day.startOfDay();
        r.documentNo = QStringLiteral("FTR-%1").arg(postingNo);
        r.postingNo = postingNo;
        r.description = description;
        r.projectCode = project;
        post(r);
    }
    // Any movement row, posted the same way.
    void post(const stock::StockRow &r)
    {
        const QString failed = transact(firm(), [&] {
            stock::StockJournal journal(firm(), 2);
            return journal.post(r);
        });
        ASSERT_EQ(failed, QString());
        // As a posting that drew its number leaves it: the counter past it.
        if (r.postingNo > 0 && shared().dialect().tableExists(shared(), QStringLiteral("kno"))) {
            ASSERT_EQ(transact(shared(),
                               [&] {
                                   return keepTypedNumbers(
                                              shared(),
                                              {{QStringLiteral("mhkno"),
                                                QVariant::fromValue(Money::fromInt(r.postingNo))}})
                                       .error;
                               }),
                      QString());
        }
    }

    CardTotals cardTotals(const QString &code)
    {
        const Rows rows
            = firm().rows(QStringLiteral("SELECT \"toplam giran mik\", \"toplam cikan mik\", \"kalan mik\", "
                                         "\"toplam giren tut\", \"toplam cikan tut\", \"kalan tut\" "
                                         "FROM stok WHERE stokkodu = ?"),
                          {code});
        EXPECT_EQ(rows.size(), 1) << code.toStdString();
        CardTotals t;
        if (rows.isEmpty())
            return t;
        const Row &r = rows.first();
        Money *fields[]
            = {&t.inQuantity, &t.outQuantity, &t.leftQuantity, &t.inValue, &t.outValue, &t.leftValue};
        for (int i = 0; i < 6; ++i) {
            *fields[i] = ToMoney(r.value(i));
            t.nulls += r.value(i).isNull() ? 1 : 0;
        }
        return t;
    }
    // What a recalculation makes of the card's totals; the card keeps them.
    CardTotals recalculated(const QString &code)
    {
        CardTotals out;
        const QString failed = transact(firm(), [&] {
            QString error;
            if (!recalcStockTotals(firm(), code, &error))
                return error;
            out = cardTotals(code);
            return QStringLiteral("put back");
        });
        EXPECT_EQ(failed, QStringLiteral("put back"));
        return out;
    }

    Money counter(const Database &db)
    {
        return ToMoney(db.scalar(QStringLiteral("SELECT mhkno FROM kno")).value);
    }
    int count(const QString &sql, const QVariantList &params = {})
    {
        const Scalar s = firm().scalar(sql, params);
        EXPECT_TRUE(s.ok()) << s.error.toStdString();
        return s.toInt();
    }

private:
    ProgramDir m_home;
    FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

} // namespace zepo::test
