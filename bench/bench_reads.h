// What the benchmarks share: the fastest repetition as a statistic, a statement run bare with every
// value of every row read, the marks of a statement's values and rows written in one transaction.
#pragma once

#include "core/db/database.h"

#include <QDateTime>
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

// The user log's row of a new record, as a posting writes one for each line.
inline QString userLogInsert()
{
    return QStringLiteral(
        "INSERT INTO user_log (kod, tarih, sayfa, islem_id, islem_ack, islem_tipi, islem_kodu, "
        "islem_tutar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)");
}
inline QVariantList userLogRow(const QDate &day, const QString &page, const QVariant &id, const QString &text,
                               const QString &code, const QVariant &amount)
{
    return {QStringLiteral("bench"),
            QDateTime(day, QTime(9, 0), Qt::UTC),
            page,
            id,
            text,
            QStringLiteral("YENİ KAYIT"),
            code,
            amount};
}

} // namespace zepo::bench
