// What the benchmarks of reports share: the fastest repetition as a statistic, and a statement run
// bare, every value of every row read.
#pragma once

#include "core/db/database.h"

#include <QSqlQuery>
#include <QSqlRecord>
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

} // namespace zepo::bench
