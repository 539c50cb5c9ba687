#include "core/numbers/counters.h"

#include "core/numbers/number_watch.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/schema/counter_starts.h"
#include "core/schema/schema.h"

#include <QHash>
#include <QSet>

#include <algorithm>
#include <cstdlib>
#include <optional>

namespace zepo {

namespace {

QString undeclaredText(const QString &table)
{
    return QStringLiteral("%1 sayaç tablosu tanımlı değil.").arg(table);
}

QString noColumnText(const QString &table, const QString &column)
{
    return missingColumnText(table, column);
}

QString placesUnknownText(const QString &table, const QString &counter)
{
    return QStringLiteral("%1 tablosunun %2 sayacının numaralarının yazıldığı yerler "
                          "tanımlı değil; numara alınamaz.")
        .arg(table, counter);
}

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

// A draw's UPDATE by the counters' table and the names of the counters drawn: every posting draws.
struct DrawTexts : ConnectionCache
{
    QHash<QStringList, QString> byCounters;
    void forget() override { byCounters.clear(); }
};

// For each draw's look at the places that hold its numbers, by the counters' table and each counter
// with whether it steps: the places found missing when the look was composed, by their order among
// the places looked at.
struct MissingPlaces : ConnectionCache
{
    QHash<QStringList, QSet<int>> byDraw;
    void forget() override { byDraw.clear(); }
};

} // namespace

QString noCountersRowText(const QString &table)
{
    return QStringLiteral("Numara sayaçları (%1) bulunamadı! Kayıt yapılamadı.").arg(table);
}

DrawnNumbers drawNumbers(const Database &db, const QList<QPair<QString, int>> &counters, const QString &table)
{
    DrawnNumbers out;
    const auto refuse = [&out](DrawRefusal kind, const QString &text) {
        out.refusal = kind;
        out.error = text;
    };
    if (counters.isEmpty())
        return out;
    QStringList names {table};
    QVariantList steps;
    for (const auto &[counter, step] : counters) {
        names << counter;
        steps << step;
    }
    QHash<QStringList, QString> &texts = db.cache<DrawTexts>().byCounters;
    QString sql = texts.value(names);
    if (sql.isEmpty()) {
        const schema::Table *kno = schema::catalog().find(table);
        const Dialect &dl = db.dialect();
        QStringList sets, returned;
        if (!kno)
            refuse(DrawRefusal::Undeclared, undeclaredText(table));
        // Through a view the numbers would come from whatever stands behind it, the same ones again.
        else if (dl.isView(db, table))
            refuse(DrawRefusal::Undeclared, schema::counterViewRefusal(table));
        for (const QString &counter : names.mid(1)) {
            if (!out.error.isEmpty())
                break;
            const schema::Column *c = kno->column(counter);
            if (!c) {
                refuse(DrawRefusal::NoColumn, noColumnText(table, counter));
                break;
            }
            // A table made again starts each counter past the numbers in the places it declares.
            if (!schema::declaredCounter(table, counter)) {
                refuse(DrawRefusal::PlacesUnknown, placesUnknownText(table, counter));
                break;
            }
            sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(dl.quote(c->name));
            returned << dl.quote(c->name);
        }
        sql = QStringLiteral("UPDATE %1 SET ").arg(dl.quote(table)) + sets.join(QStringLiteral(", "))
            + QStringLiteral(" RETURNING ") + returned.join(QStringLiteral(", "));
        if (out.error.isEmpty())
            texts.insert(names, sql);
    }
    if (out.error.isEmpty() && db.transactionDepth() == 0)
        refuse(DrawRefusal::OutsideTransaction,
               QStringLiteral("Numaralar yalnız kaydın kendi işlemi içinde alınabilir."));
    if (!out.error.isEmpty()) {
        db.refused(sql, &out.error);
        return out;
    }
    const Rows rows = db.rows(sql, steps);
    if (!rows.ok()) {
        refuse(DrawRefusal::Failed, rows.error);
        return out;
    }
    if (rows.size() != 1) {
        if (rows.isEmpty())
            refuse(DrawRefusal::NoRow, noCountersRowText(table));
        else
            refuse(DrawRefusal::ManyRows,
                   QStringLiteral("Numara sayaçları (%1) birden çok satırda! Kayıt yapılamadı.").arg(table));
        // The save must not go on even when its caller forgets to look.
        db.refused(sql, &out.error);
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
            if (!m || n > largest)
                refuse(DrawRefusal::AtLargest,
                       QStringLiteral(
                           "%1 tablosunun %2 sayacı sütununun tutabileceği en büyük numaraya (%3) ulaştı; "
                           "yeni numara alınamaz. Kayıt yapılamadı.")
                           .arg(table, counters[i].first, QString::number(largest)));
            else
                refuse(DrawRefusal::Invalid,
                       QStringLiteral(
                           "%1 tablosunun %2 sayacı geçersiz (%3); numara alınamaz. Kayıt yapılamadı.")
                           .arg(table, counters[i].first, v.toString()));
            out.values.clear();
            db.refused(sql, &out.error);
            return out;
        }
        out.values << n;
    }
    if (QString held = drawnNumbersHeld(db, table, counters, out.values); !held.isEmpty()) {
        refuse(DrawRefusal::InUse, held);
        out.values.clear();
        return out;
    }
    db.markNumbersDrawn();
    numbersDrawn(db, table, counters, out.values);
    return out;
}

namespace {

// One place a draw looks at, with its counter's index among the draw's.
struct Looked
{
    int counter = 0;
    const schema::CounterPlace *place = nullptr;
};

// Whether `p` stands in `db`: a place made later (by F2, by another station) is looked at from the next
// draw on.
QString placeStands(const Database &db, const schema::CounterPlace &p, QVariantList *params)
{
    *params << p.table << p.column;
    return db.engine() == Engine::PostgreSQL
        ? QStringLiteral("(SELECT count(*) FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON "
                         "c.oid = a.attrelid WHERE c.relkind IN ('r', 'p') AND "
                         "pg_catalog.pg_table_is_visible(c.oid) AND lower(c.relname) = lower(?) AND "
                         "lower(a.attname) = lower(?) AND a.attnum > 0 AND NOT a.attisdropped)")
        : QStringLiteral("(SELECT count(*) FROM sqlite_master m JOIN pragma_table_info(m.name) i WHERE "
                         "m.type = 'table' AND lower(m.name) = lower(?) AND lower(i.name) = lower(?))");
}

// The one statement of a draw's look: for each place that stands, the smallest number of its range a
// row holds, and last the count of the places missing when it was composed that stand now.
struct HeldLook
{
    QString sql;
    QList<Looked> places;
    QList<const schema::CounterPlace *> missing;
};

// `missing` lists the places found missing, by their order among the draw's looked places; without it
// the database is asked.
HeldLook composeHeldLook(const Database &rows, const QString &table,
                         const QList<QPair<QString, int>> &counters, const std::optional<QSet<int>> &missing)
{
    HeldLook out;
    const Dialect &dl = rows.dialect();
    QStringList columns;
    int order = 0;
    for (int i = 0; i < counters.size(); ++i) {
        const auto &[counter, step] = counters[i];
        const schema::CounterDeclaration *declared
            = step > 0 ? schema::declaredCounter(table, counter) : nullptr;
        if (!declared)
            continue;
        for (const schema::CounterPlace &p : declared->places) {
            if (!p.looked())
                continue;
            const bool gone = missing
                ? missing->contains(order)
                : !dl.tableExists(rows, p.table) || !schema::hasColumn(rows, p.table, p.column);
            ++order;
            if (gone) {
                out.missing << &p;
                continue;
            }
            columns << QStringLiteral("(SELECT MIN(%1) FROM %2 WHERE %1 > ? AND %1 <= ?%3)")
                           .arg(dl.quote(p.column), dl.quote(p.table),
                                p.where.isEmpty() ? QString() : QStringLiteral(" AND (%1)").arg(p.where));
            out.places.append({i, &p});
        }
    }
    QStringList stands;
    QVariantList ignored;
    for (const schema::CounterPlace *p : std::as_const(out.missing))
        stands << placeStands(rows, *p, &ignored);
    columns << (stands.isEmpty() ? QStringLiteral("0") : stands.join(QStringLiteral(" + ")));
    out.sql = QStringLiteral("SELECT ") + columns.join(QStringLiteral(", "));
    return out;
}

// The places missing, by their order among the looked places.
QSet<int> missingOrders(const HeldLook &look, const QString &table,
                        const QList<QPair<QString, int>> &counters)
{
    QSet<int> out;
    int order = 0;
    for (const auto &[counter, step] : counters) {
        const schema::CounterDeclaration *declared
            = step > 0 ? schema::declaredCounter(table, counter) : nullptr;
        for (const schema::CounterPlace &p : declared ? declared->places : QList<schema::CounterPlace> {}) {
            if (!p.looked())
                continue;
            if (look.missing.contains(&p))
                out.insert(order);
            ++order;
        }
    }
    return out;
}

} // namespace

QString drawnNumbersHeld(const Database &rows, const QString &table,
                         const QList<QPair<QString, int>> &counters, const QList<qint64> &values)
{
    QStringList key {table};
    for (const auto &[counter, step] : counters)
        key << QStringLiteral("%1:%2").arg(counter).arg(step > 0 ? 1 : 0);
    // One statement a draw, composed once a connection from the declarations and the places missing,
    // and again when one of those stands now or the look failed.
    QHash<QStringList, QSet<int>> &composed = rows.cache<MissingPlaces>().byDraw;
    std::optional<QSet<int>> missing;
    if (const auto kept = composed.constFind(key); kept != composed.cend())
        missing = *kept;
    HeldLook look = composeHeldLook(rows, table, counters, missing);
    if (!missing)
        composed.insert(key, missingOrders(look, table, counters));
    for (int attempt = 0; attempt < 2; ++attempt) {
        QVariantList params;
        for (const Looked &l : std::as_const(look.places)) {
            const qint64 to = values.value(l.counter);
            params << QVariant::fromValue(Money::fromInt(to - counters[l.counter].second))
                   << QVariant::fromValue(Money::fromInt(to));
            params += l.place->params;
        }
        for (const schema::CounterPlace *p : std::as_const(look.missing))
            placeStands(rows, *p, &params);
        const Rows found = rows.rows(look.sql, params);
        if (!found.ok()) {
            composed.remove(key);
            return found.error;
        }
        const Row r = found.isEmpty() ? Row() : found.first();
        if (r.value(int(look.places.size())).toInt() > 0 && attempt == 0) {
            look = composeHeldLook(rows, table, counters, std::nullopt);
            composed.insert(key, missingOrders(look, table, counters));
            continue;
        }
        for (int i = 0; i < look.places.size(); ++i)
            if (!r.value(i).isNull()) {
                QString held = heldMessage(counters[look.places[i].counter].first,
                                           ToMoney(r.value(i)).wholePart(), look.places[i].place->table);
                // The save stops here whichever database holds it, as at the draw.
                if (rows.transactionDepth() > 0)
                    rows.refused(look.sql, &held);
                return held;
            }
        break;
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
        out.error = undeclaredText(table);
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
            out.error = noColumnText(table, it.key());
        else if (counter && !schema::declaredCounter(table, c->name))
            out.error = placesUnknownText(table, c->name);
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

QString takeCounters(const Database &db, const QString &table)
{
    if (db.transactionDepth() == 0)
        return QStringLiteral("Sayaçlar yalnız bir işlem içinde ayarlanabilir.");
    if (db.engine() != Engine::PostgreSQL)
        return {};
    const Rows taken = db.rows(QStringLiteral("SELECT 1 FROM %1 FOR UPDATE").arg(db.dialect().quote(table)));
    return taken.ok() ? QString() : taken.error;
}

namespace {

ExecResult countersAtNumbersInUseTaken(const Database &db, const QVariantMap &starts,
                                       const QList<Database> &placesIn, const QString &table)
{
    const schema::Table *counters = schema::isCounterTable(table) ? schema::catalog().find(table) : nullptr;
    if (counters && !db.dialect().isView(db, table)) {
        if (QString e = takeCounters(db, table); !e.isEmpty()) {
            ExecResult out;
            out.error = e;
            return out;
        }
    }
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

} // namespace

ExecResult countersAtNumbersInUse(const Database &db, const QVariantMap &starts,
                                  const QList<Database> &placesIn, const QString &table)
{
    ExecResult out;
    out.error = transact(db, [&] { return countersAtNumbersInUseTaken(db, starts, placesIn, table).error; });
    out.ok = out.error.isEmpty();
    return out;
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
