#include "core/db/counters.h"

#include "core/db/number_watch.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"
#include "core/schema/schema.h"

#include <algorithm>
#include <cstdlib>

namespace zepo {

namespace {

QString heldMessage(const QString &counter, qint64 number, const QString &table)
{
    return QStringLiteral(
               "%1 sayacının verdiği %2 numarası %3 tablosunda zaten kullanılıyor; sayaç kullanılan "
               "numaraların gerisinde kalmış. Kayıt yapılmadı. Tablo güncellemesi (F2) sayaçları "
               "kullanılan numaraların ilerisine alır.")
        .arg(counter)
        .arg(number)
        .arg(table);
}

} // namespace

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
        // Through a view the numbers would come from whatever stands behind it, the same ones again.
        else if (dl.isView(db, table))
            out.error = schema::counterViewRefusal(table);
        for (const QString &counter : names.mid(1)) {
            if (!out.error.isEmpty())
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
    if (QString held = drawnNumbersHeld(db, table, counters, out.values); !held.isEmpty()) {
        out.error = held;
        out.values.clear();
        db.failInTransaction(sql, &out.error);
        return out;
    }
    db.drew(table, counters, out.values);
    return out;
}

QString drawnNumbersHeld(const Database &rows, const QString &table,
                         const QList<QPair<QString, int>> &counters, const QList<qint64> &values)
{
    for (int i = 0; i < counters.size() && i < values.size(); ++i) {
        const auto &[counter, step] = counters[i];
        const schema::CounterDeclaration *declared
            = step > 0 ? schema::declaredCounter(table, counter) : nullptr;
        if (!declared)
            continue;
        for (const schema::CounterPlace &p : declared->places) {
            if (!p.oneRow)
                continue;
            // The look at each place is kept by the connection with its draws' texts, "-" where this
            // database has no such place.
            const QStringList key {QStringLiteral("held at"), p.table, p.column, p.where};
            QString sql = rows.drawText(key);
            if (sql.isEmpty()) {
                const Dialect &dl = rows.dialect();
                if (!dl.tableExists(rows, p.table) || !schema::hasColumn(rows, p.table, p.column))
                    sql = QStringLiteral("-");
                else
                    sql = QStringLiteral("SELECT MIN(%1) FROM %2 WHERE %1 > ? AND %1 <= ?%3")
                              .arg(dl.quote(p.column), dl.quote(p.table),
                                   p.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(p.where));
                rows.keepDrawText(key, sql);
            }
            if (sql == QLatin1String("-"))
                continue;
            QVariantList params {QVariant::fromValue(Money::fromInt(values[i] - step)),
                                 QVariant::fromValue(Money::fromInt(values[i]))};
            params += p.params;
            const Scalar held = rows.scalar(sql, params);
            if (!held.ok())
                return held.error;
            if (held.isNull())
                continue;
            return heldMessage(counter, ToMoney(held.value).wholePart(), p.table);
        }
    }
    return {};
}

namespace {

enum class Setting { Raise, Set };

// A typed number the counter takes: whole, and with room for the draws after it.
bool takenAsCounter(const Database &db, const QVariant &value)
{
    const std::optional<Money> m = Money::fromVariant(value);
    return m && m->units() % Money::Scale == 0 && m->wholePart() <= schema::largestTakenNumber(db);
}

// The one statement that sets columns of the counters row; `only` names the counters it may set,
// empty for any declared one.
ExecResult setCounters(const Database &db, const QVariantMap &values, const QString &table, Setting setting,
                       const QStringList &only = {})
{
    ExecResult out;
    const schema::Table *counters = schema::isCounterTable(table) ? schema::catalog().find(table) : nullptr;
    if (!counters)
        out.error = QStringLiteral("%1 sayaç tablosu tanımlı değil.").arg(table);
    // A typed number is kept by a save that drew, which looked already.
    else if (setting == Setting::Set && db.dialect().isView(db, table))
        out.error = schema::counterViewRefusal(table);
    QStringList sets;
    QVariantList params;
    QList<QPair<QString, qint64>> typed;
    for (auto it = values.cbegin(); out.error.isEmpty() && it != values.cend(); ++it) {
        const schema::Column *c = counters->column(it.key());
        const bool counter = c && c->type.type == ColumnType::Money;
        if (!c)
            out.error = QStringLiteral("%1 tablosunda %2 sütunu yok.").arg(table, it.key());
        else if (counter && !schema::declaredCounter(table, c->name))
            out.error = QStringLiteral("%1 tablosunun %2 sayacının numaralarının yazıldığı yerler "
                                       "tanımlı değil; numara alınamaz.")
                            .arg(table, c->name);
        else if (counter && !only.isEmpty() && !only.contains(c->name))
            out.error = QStringLiteral("%1 tablosunun %2 sayacı burada ayarlanamaz.").arg(table, c->name);
        else if (counter && setting == Setting::Raise) {
            if (!takenAsCounter(db, it.value()))
                continue;
            sets << QStringLiteral("%1 = CASE WHEN COALESCE(%1, 0) < ? THEN ? ELSE %1 END")
                        .arg(db.dialect().quote(c->name));
            params << it.value() << it.value();
            typed.append({c->name, ToMoney(it.value()).wholePart()});
        } else {
            sets << QStringLiteral("%1 = ?").arg(db.dialect().quote(c->name));
            params << it.value();
        }
    }
    out.ok = out.error.isEmpty();
    if (!out.ok || sets.isEmpty())
        return out;
    out = db.exec(QStringLiteral("UPDATE %1 SET ").arg(db.dialect().quote(table))
                      + sets.join(QStringLiteral(", ")),
                  params);
    if (out.ok && !typed.isEmpty())
        numbersTyped(db, table, typed);
    return out;
}

} // namespace

ExecResult keepTypedNumbers(const Database &db, const QVariantMap &values, const QString &table)
{
    return setCounters(db, values, table, Setting::Raise);
}

ExecResult countersAtNumbersInUse(const Database &db, const QVariantMap &starts,
                                  const QList<Database> &placesIn, const QString &table)
{
    const schema::Table *counters = schema::isCounterTable(table) ? schema::catalog().find(table) : nullptr;
    QVariantMap values;
    for (auto it = starts.cbegin(); counters && it != starts.cend(); ++it) {
        const schema::Column *c = counters->column(it.key());
        const schema::CounterDeclaration *declared = schema::declaredCounter(table, it.key());
        if (!c || c->type.type != ColumnType::Money || !declared) {
            values.insert(it.key(), it.value()); // refused or set as a text below
            continue;
        }
        const schema::NumberInUse inUse = schema::lastNumberInUse(placesIn, *declared);
        if (!inUse.error.isEmpty()) {
            ExecResult out;
            out.error = QStringLiteral("%1 tablosunun %2 sayacı ayarlanamadı: %3")
                            .arg(table, it.key(), inUse.error);
            return out;
        }
        const qint64 start = ToMoney(it.value()).wholePart();
        values.insert(it.key(), QVariant::fromValue(Money::fromInt(std::max(start, inUse.value))));
    }
    return setCounters(db, values, table, Setting::Set);
}

QVariant typedNumberParam(const Database &db, const QString &typed, const QString &field, QString *error)
{
    const Money m = ToMoney(typed);
    // SQLite keeps a whole number exactly up to 2^53, as an integer or a double alike.
    constexpr qint64 exactWhole = qint64(1) << 53;
    if (m.units() % Money::Scale == 0
        && (db.engine() != Engine::SQLite || std::abs(m.wholePart()) <= exactWhole))
        return QVariant(qint64(m.wholePart()));
    QString why;
    db.bindable(QVariant::fromValue(m), &why);
    if (why.isEmpty())
        return QVariant::fromValue(m);
    if (error)
        *error = QStringLiteral(
                     "%1 (%2) bu veritabanında tam olarak tutulamıyor; daha kısa bir numara girilmeli.")
                     .arg(field, typed.trimmed());
    return {};
}

QString drawnNumberHeld(const Database &db, const QString &counter, qint64 number, const QString &table,
                        const QString &column)
{
    const Dialect &dl = db.dialect();
    const Scalar held = db.scalar(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(dl.quote(table), dl.quote(column)),
        {QVariant::fromValue(Money::fromInt(number))});
    if (!held.ok())
        return held.error;
    if (held.toInt() == 0)
        return {};
    return heldMessage(counter, number, table);
}

ExecResult keepShiftInWork(const Database &db, const QVariantMap &values)
{
    return setCounters(db, values, QStringLiteral("pkno"), Setting::Set, {QStringLiteral("avkno")});
}

} // namespace zepo
