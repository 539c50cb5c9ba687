#include "core/db/counters.h"

#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"

namespace zepo {

DrawnNumbers drawNumbers(const Database &db, const QList<QPair<QString, int>> &counters, const QString &table)
{
    DrawnNumbers out;
    if (counters.isEmpty())
        return out;
    QStringList names {table};
    QVariantList steps;
    for (const auto &[counter, step] : counters) {
        names << counter;
        steps << step;
    }
    // Composed once for each set of counters: every posting draws.
    QString sql = db.drawText(names);
    if (sql.isEmpty()) {
        const schema::Table *kno = schema::catalog().find(table);
        const Dialect &dl = db.dialect();
        QStringList sets, returned;
        if (!kno)
            out.error = QStringLiteral("%1 sayaç tablosu tanımlı değil.").arg(table);
        for (const QString &counter : names.mid(1)) {
            if (!kno)
                break;
            const schema::Column *c = kno->column(counter);
            if (!c) {
                out.error = QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table, counter);
                break;
            }
            // A table made again starts each counter past the numbers in the places it declares.
            if (!schema::declaredCounter(table, counter)) {
                out.error = QStringLiteral("%1 tablosunun %2 sayacının numaralarının yazıldığı yerler "
                                           "tanımlı değil; numara alınamaz.")
                                .arg(table, counter);
                break;
            }
            sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(dl.quote(c->name));
            returned << dl.quote(c->name);
        }
        sql = QStringLiteral("UPDATE %1 SET ").arg(dl.quote(table)) + sets.join(QStringLiteral(", "))
            + QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "));
        if (out.error.isEmpty())
            db.keepDrawText(names, sql);
    }
    if (out.error.isEmpty() && db.transactionDepth() == 0)
        out.error = QStringLiteral("Numaralar yalnız kaydın kendi işlemi içinde alınabilir.");
    if (!out.error.isEmpty()) {
        db.failInTransaction(sql, &out.error);
        return out;
    }
    const Rows rows = db.rows(sql, steps);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    if (rows.size() != 1) {
        out.error = rows.isEmpty()
            ? QStringLiteral("Numara sayaçları (%1) bulunamadı! Kayıt yapılamadı.").arg(table)
            : QStringLiteral("Numara sayaçları (%1) birden çok satırda! Kayıt yapılamadı.").arg(table);
        // The save must not go on even when its caller forgets to look.
        db.failInTransaction(sql, &out.error);
        return out;
    }
    // A number the column cannot keep would come back as another, or as 0: the save stops
    // instead, naming the counter.
    const qint64 largest = schema::largestCounterNumber(db);
    for (int i = 0; i < counters.size(); ++i) {
        const QVariant &v = rows.first().value(i);
        const std::optional<Money> m = Money::fromVariant(v);
        const qint64 n = m ? m->wholePart() : 0;
        if (counters[i].second > 0 && (!m || n > largest || n < counters[i].second)) {
            out.error = (!m || n > largest)
                ? QStringLiteral(
                      "%1 tablosunun %2 sayacı sütununun tutabileceği en büyük numaraya (%3) ulaştı; "
                      "yeni numara alınamaz. Kayıt yapılamadı.")
                      .arg(table, counters[i].first, QString::number(largest))
                : QStringLiteral("%1 tablosunun %2 sayacı geçersiz (%3); numara alınamaz. Kayıt yapılamadı.")
                      .arg(table, counters[i].first, v.toString());
            out.values.clear();
            db.failInTransaction(sql, &out.error);
            return out;
        }
        out.values << n;
    }
    db.drew(table, counters, out.values);
    return out;
}

namespace {

ExecResult setCounters(const Database &db, const QVariantMap &values, const QString &table, bool onlyRaise)
{
    ExecResult out;
    const schema::Table *counters = schema::isCounterTable(table) ? schema::catalog().find(table) : nullptr;
    if (!counters)
        out.error = QStringLiteral("%1 sayaç tablosu tanımlı değil.").arg(table);
    QStringList sets;
    QVariantList params;
    for (auto it = values.cbegin(); out.error.isEmpty() && it != values.cend(); ++it) {
        const schema::Column *c = counters->column(it.key());
        if (!c)
            out.error = QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table, it.key());
        else if (c->type.type == ColumnType::Money && !schema::declaredCounter(table, c->name))
            out.error = QStringLiteral("%1 tablosunun %2 sayacının numaralarının yazıldığı yerler "
                                       "tanımlı değil; numara alınamaz.")
                            .arg(table, c->name);
        else if (onlyRaise && c->type.type == ColumnType::Money) {
            sets << QStringLiteral("%1 = CASE WHEN COALESCE(%1, 0) < ? THEN ? ELSE %1 END")
                        .arg(db.dialect().quote(c->name));
            params << it.value() << it.value();
        } else {
            sets << QStringLiteral("%1 = ?").arg(db.dialect().quote(c->name));
            params << it.value();
        }
    }
    out.ok = out.error.isEmpty();
    if (!out.ok || sets.isEmpty())
        return out;
    return db.exec(QStringLiteral("UPDATE %1 SET ").arg(db.dialect().quote(table))
                       + sets.join(QStringLiteral(", ")),
                   params);
}

} // namespace

ExecResult keepCounters(const Database &db, const QVariantMap &values, const QString &table)
{
    return setCounters(db, values, table, false);
}

ExecResult keepTypedNumbers(const Database &db, const QVariantMap &values, const QString &table)
{
    return setCounters(db, values, table, true);
}

} // namespace zepo
