// What the benchmarks share: the fastest repetition as a statistic, a statement run bare with every
// value of every row read, the marks of a statement's values and rows written in one transaction.
#pragma once

#include "core/db/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <vector>

namespace zepo::bench {

inline double fastest(const std::vector<double> &v)
{
    return *std::min_element(v.begin(), v.end());
}

inline int readAll(const Database &db, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(db.qt());
    q.setForwardOnly(true);
    q.prepare(sql);
    for (const QVariant &p : params)
        q.addBindValue(db.bindable(p));
    q.exec();
    const int columns = q.record().count();
    int n = 0;
    while (q.next()) {
        for (int c = 0; c < columns; ++c)
            benchmark::DoNotOptimize(q.value(c));
        ++n;
    }
    return n;
}

// "?, ?, ..." for `n` values.
inline QString marks(int n)
{
    QStringList m;
    m.fill(QStringLiteral("?"), n);
    return m.join(QStringLiteral(", "));
}

// One statement run for each row of values in one transaction: the first failure, empty when none.
inline QString writeAll(const Database &db, const QString &sql, const QList<QVariantList> &rows)
{
    return transact(db, [&]() -> QString {
        for (const QVariantList &values : rows)
            if (QString e = db.exec(sql, values).error; !e.isEmpty())
                return e;
        return {};
    });
}

} // namespace zepo::bench
