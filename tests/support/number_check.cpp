#include "number_check.h"

#include "core/db/database.h"
#include "core/numbers/number_watch.h"
#include "core/money.h"
#include "core/schema/counter_starts.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QHash>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>
#include <QThread>

using namespace Qt::StringLiterals;

namespace zepo::test {

namespace {

// Numbers handed out by one draw: (from, to].
struct Block
{
    QString table, counter;
    qint64 from = 0, to = 0;
};

struct Statement
{
    QString sql;
    QVariantList params;
};

// A transaction that drew or wrote, on the connection and thread that run it.
struct OpenTransaction
{
    Database db;
    QThread *thread = nullptr;
    QList<Block> blocks;
    QList<Statement> writes;
    QList<Block> typed; // a number typed and kept in a counter: (to - 1, to]
};

QString bare(QString name)
{
    name = name.trimmed();
    name.remove(u'"');
    name.remove(u'`');
    name.remove(u'[');
    name.remove(u']');
    return name.section(u'.', -1).toLower();
}

// The parts of a list split at the commas outside parentheses and quotes.
QStringList topLevel(const QString &list)
{
    QStringList parts;
    int depth = 0;
    bool quoted = false;
    QString part;
    for (const QChar c : list) {
        if (c == u'\'')
            quoted = !quoted;
        else if (!quoted && c == u'(')
            ++depth;
        else if (!quoted && c == u')')
            --depth;
        if (!quoted && depth == 0 && c == u',') {
            parts << part.trimmed();
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.trimmed().isEmpty())
        parts << part.trimmed();
    return parts;
}

// A whole number written into a place: a column, or one field of a dash-separated code (`field`
// from 0; -1 for the whole value).
struct Written
{
    QString table, column;
    int field = -1;
    qint64 number = 0;
    QString value;

    QString place() const
    {
        const QString as = value.isEmpty() ? QString() : u" (\"%1\")"_s.arg(value);
        return field < 0 ? u"%1.%2%3"_s.arg(table, column, as)
                         : u"field %3 of %1.%2%4"_s.arg(table, column).arg(field).arg(as);
    }
};

// The whole numbers a bound value can hold as a drawn number: a whole amount, the digits of a
// text, each digit field of a dash-separated code.
QList<std::pair<int, qint64>> numbersIn(const QVariant &value)
{
    if (value.isNull() || value.metaType() == QMetaType::fromType<bool>()
        || value.metaType() == QMetaType::fromType<QDate>()
        || value.metaType() == QMetaType::fromType<QDateTime>())
        return {};
    // A number drawn is written as its digits alone: "007" is a code.
    const auto whole = [](const QString &t) -> qint64 {
        if (t.isEmpty() || t.front() == u'0'
            || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
            return 0;
        bool ok = false;
        const qint64 n = t.toLongLong(&ok);
        return ok ? n : 0;
    };
    QList<std::pair<int, qint64>> out;
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QString text = value.toString();
        if (const qint64 n = whole(text))
            out.append({-1, n});
        const QStringList fields = text.split(u'-');
        if (fields.size() > 1)
            for (int i = 0; i < fields.size(); ++i)
                if (const qint64 n = whole(fields[i]))
                    out.append({i, n});
        return out;
    }
    const std::optional<Money> m = Money::fromVariant(value);
    if (m && *m == Money::fromInt(m->wholePart()) && m->wholePart() > 0)
        out.append({-1, m->wholePart()});
    return out;
}

// The numbers the transaction's INSERTs and UPDATEs bind to a column as a value alone.
QList<Written> writtenBy(const QList<Statement> &writes)
{
    static const QRegularExpression insert(
        uR"(^\s*INSERT\s+(?:OR\s+\w+\s+)?INTO\s+(\S+)\s*\((.*?)\)\s*VALUES\s*\((.*)\)\s*;?\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression update(uR"(^\s*UPDATE\s+(\S+)\s+SET\s+(.*?)(\s+WHERE\s+.*)?$)"_s,
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    QList<Written> out;
    for (const Statement &w : writes) {
        QString table;
        QList<std::pair<QString, QString>> sets; // column, expression
        if (const QRegularExpressionMatch m = insert.match(w.sql); m.hasMatch()) {
            table = bare(m.captured(1));
            const QStringList columns = topLevel(m.captured(2)), values = topLevel(m.captured(3));
            for (int i = 0; i < columns.size() && i < values.size(); ++i)
                sets.append({bare(columns[i]), values[i]});
        } else if (const QRegularExpressionMatch u = update.match(w.sql); u.hasMatch()) {
            table = bare(u.captured(1));
            for (const QString &set : topLevel(u.captured(2)))
                sets.append({bare(set.section(u'=', 0, 0)), set.section(u'=', 1).trimmed()});
        }
        if (table.isEmpty() || schema::isCounterTable(table))
            continue;
        int bound = 0;
        for (const auto &[column, expression] : sets) {
            if (expression == u"?"_s && bound < w.params.size())
                for (const auto &[field, n] : numbersIn(w.params[bound]))
                    out.append({table, column, field, n, w.params[bound].toString()});
            bound += int(expression.count(u'?'));
        }
    }
    return out;
}

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Whether counter `c` reads place `w`: its column, or its field of a code.
bool declaredAt(const schema::CounterDeclaration &c, const Written &w)
{
    for (const schema::CounterPlace &p : c.places)
        if (sameName(p.table, w.table) && sameName(p.column, w.column)
            && (p.kind == schema::CounterPlace::CodeField ? p.field == w.field : w.field < 0))
            return true;
    return false;
}

// Whether any counter reads place `w`.
bool anyDeclares(const Written &w)
{
    for (const schema::CounterDeclaration &c : schema::declaredCounters())
        if (declaredAt(c, w))
            return true;
    return false;
}

// Places that keep amounts, quantities, marks, codes and typed slip numbers, never a number
// drawn: a value there equal to a number a save drew and did not use is a coincidence.
bool keepsNoNumbers(const Written &w)
{
    static const QRegularExpression amounts(
        u"^(miktar|adet|tutar|tutarf|ttutar|fiyat|fiyati|borc|alacak|kdv|isk|aratop|top|tksayisi|vade|vadetut)$"_s);
    constexpr int anyField = -2;
    struct Other
    {
        const char16_t *table, *column;
        int field;
    };
    static const Other others[] = {
        {u"evraklar", u"kayit", -1}, // the row's class
        {u"evraklar", u"musterikodu", -1}, // account codes
        {u"kasa", u"hesap_kod", -1},
        {u"evraklar", u"s2", -1}, // an amount
        {u"barkod", u"s1", -1}, // the cashier
        {u"detay", u"s1", -1}, // a line's foreign price
        {u"stok", u"barkod4", -1}, // a quick key
        {u"evrakstok", u"cinsi", -1}, // the movement's kind
        {u"masrafhareketi", u"s1", -1}, // a late shift line's shift
        {u"evraklar", u"faturano", -1}, // invoice numbers as typed
        {u"evrakstok", u"faturano", -1},
        {u"evraklar", u"fisno", -1}, // slip numbers as typed
        {u"evrakstok", u"fisno", -1},
        {u"satdetay", u"fis", -1},
        {u"personelhareket", u"fis", -1},
        {u"satdetay", u"belge", 0}, // a shift line's kind
        {u"evraklar", u"belge", 5}, // the account or stock code of a row code
        {u"evrakstok", u"belge", anyField}, // a stock row's code: its number is in kayitno too
        {u"evraklar", u"belge", 7}, // the cash receipt counter, read and not drawn
        // A log line names its posting by the number the posting's rows keep, which a correction keeps.
        {u"user_log", u"islem_id", -1},
        // A log line's words name documents by the numbers typed on them ("A-112"), written with the
        // posting's own rows now that the line goes inside its transaction.
        {u"user_log", u"islem_ack", anyField},
    };
    if (w.field < 0 && amounts.match(w.column).hasMatch())
        return true;
    for (const Other &o : others)
        if (sameName(QString::fromUtf16(o.table), w.table) && sameName(QString::fromUtf16(o.column), w.column)
            && (o.field == w.field || (o.field == anyField && w.field >= 0)))
            return true;
    return false;
}

// Every number a committed transaction drew must be behind the counter a counters table made
// again from the declarations starts at, read through the connections of the save: a number
// written where no declaration of its counter reads would be drawn again. A number the counter
// itself is behind (a draw in a savepoint given up) was not handed out.
class DrawnNumbersCheck : public NumberWatch
{
public:
    // Each test's numbers are its own.
    void forget()
    {
        const QMutexLocker held(&m_lock);
        m_open.clear();
        m_ended.clear();
    }

    void drawn(const Database &db, const QString &table, const QList<QPair<QString, int>> &counters,
               const QList<qint64> &values) override
    {
        if (s_inCheck)
            return;
        const QMutexLocker held(&m_lock);
        OpenTransaction &open = openOf(db);
        for (int i = 0; i < counters.size() && i < values.size(); ++i)
            if (counters[i].second > 0)
                open.blocks.append({table, counters[i].first, values[i] - counters[i].second, values[i]});
    }
    void typed(const Database &db, const QString &table,
               const QList<QPair<QString, qint64>> &numbers) override
    {
        if (s_inCheck)
            return;
        const QMutexLocker held(&m_lock);
        OpenTransaction &open = openOf(db);
        for (const auto &[counter, n] : numbers)
            open.typed.append({table, counter, n - 1, n});
    }
    void wrote(const Database &db, const QString &sql, const QVariantList &params) override
    {
        if (s_inCheck)
            return;
        const QMutexLocker held(&m_lock);
        OpenTransaction &open = openOf(db);
        open.writes.append({sql, params});
    }
    void ended(const Database &db, bool committed) override
    {
        if (s_inCheck)
            return;
        OpenTransaction done;
        QList<Database> databases;
        {
            const QMutexLocker held(&m_lock);
            const qsizetype at = indexOf(db);
            if (at < 0)
                return;
            done = m_open.takeAt(at);
            QThread *const thread = QThread::currentThread();
            const bool othersOpen = std::any_of(m_open.cbegin(), m_open.cend(),
                                                [&](const OpenTransaction &o) { return o.thread == thread; });
            if (committed && !done.writes.isEmpty())
                m_ended.append(done);
            // A posting over two databases reads its numbers through both, the one whose
            // transaction ended first included.
            if (committed && (!done.blocks.isEmpty() || !done.typed.isEmpty())) {
                databases << db;
                for (const OpenTransaction &o : std::as_const(m_open))
                    if (o.thread == thread)
                        databases << o.db;
                for (const OpenTransaction &o : std::as_const(m_ended))
                    if (o.thread == thread && !o.db.sameConnection(db))
                        databases << o.db;
            }
            const QList<OpenTransaction> ended = m_ended;
            // Nothing holds a connection past the save it served.
            if (!othersOpen)
                m_ended.removeIf([&](const OpenTransaction &o) { return o.thread == thread; });
            if (databases.isEmpty())
                return;
            // Its writes are read as one save's, whichever side commits first.
            for (const QList<OpenTransaction> *others : {&ended, &std::as_const(m_open)})
                for (const OpenTransaction &o : *others)
                    if (o.thread == thread && !o.db.sameConnection(db))
                        done.writes += o.writes;
        }
        s_inCheck = true;
        check(done, databases);
        s_inCheck = false;
    }

private:
    qsizetype indexOf(const Database &db) const
    {
        for (qsizetype i = 0; i < m_open.size(); ++i)
            if (m_open[i].db.sameConnection(db))
                return i;
        return -1;
    }
    OpenTransaction &openOf(const Database &db)
    {
        const qsizetype at = indexOf(db);
        if (at >= 0)
            return m_open[at];
        m_open.append({db, QThread::currentThread(), {}, {}, {}});
        return m_open.last();
    }

    // A number written into a place some drawing counter reads is that counter's; one written
    // where none reads is any drawing counter's whose draw it is in. Each must be behind the
    // counter made again, unless the counter itself is behind it (a draw in a savepoint given up).
    static void check(const OpenTransaction &done, const QList<Database> &databases)
    {
        QHash<QString, qint64> remade, counterNow;
        const auto keyOf = [](const schema::CounterDeclaration &c) { return c.table + u'.' + c.name; };
        const auto now = [&](const schema::CounterDeclaration &c) {
            const QString key = keyOf(c);
            if (!counterNow.contains(key)) {
                const Scalar v = done.db.scalar(u"SELECT %1 FROM %2"_s.arg(done.db.dialect().quote(c.name),
                                                                           done.db.dialect().quote(c.table)));
                const std::optional<Money> m = v.ok() ? Money::fromVariant(v.value) : std::nullopt;
                counterNow.insert(key, m ? m->wholePart() : 0);
            }
            return counterNow.value(key);
        };
        const auto remadeOf = [&](const schema::CounterDeclaration &c) {
            const QString key = keyOf(c);
            if (!remade.contains(key)) {
                const schema::NumberInUse inUse = schema::lastNumberInUse(databases, c);
                if (!inUse.error.isEmpty())
                    ADD_FAILURE() << key.toStdString() << ": " << inUse.error.toStdString();
                remade.insert(key, inUse.value);
            }
            return remade.value(key);
        };
        QSet<QString> told;
        // A typed number the counter took, written into a table the counter reads but at a column it
        // does not: the counter made again would start behind it and hand it out.
        const QList<Written> written = writtenBy(done.writes);
        for (const Block &t : done.typed) {
            const schema::CounterDeclaration *c = schema::declaredCounter(t.table, t.counter);
            if (!c || c->places.isEmpty() || now(*c) != t.to)
                continue;
            const auto readsTable = [&](const Written &w) {
                return std::any_of(c->places.cbegin(), c->places.cend(),
                                   [&](const schema::CounterPlace &p) { return sameName(p.table, w.table); });
            };
            for (const Written &w : written)
                if (w.number == t.to && readsTable(w) && !declaredAt(*c, w) && !keepsNoNumbers(w)
                    && remadeOf(*c) < t.to)
                    ADD_FAILURE()
                        << u"number %1 typed, kept in %2 and written to %3, where the counter does not "
                           u"read (made again at %4)"_s.arg(t.to)
                               .arg(keyOf(*c), w.place())
                               .arg(remadeOf(*c))
                               .toStdString();
        }
        for (const Written &w : written) {
            QList<const schema::CounterDeclaration *> drawing, declaring;
            for (const Block &b : done.blocks) {
                if (w.number <= b.from || w.number > b.to)
                    continue;
                const schema::CounterDeclaration *c = schema::declaredCounter(b.table, b.counter);
                // Numbers kept in no row cannot be given twice.
                if (!c || c->places.isEmpty() || drawing.contains(c) || now(*c) < w.number)
                    continue;
                drawing << c;
                if (declaredAt(*c, w))
                    declaring << c;
            }
            if (drawing.isEmpty() || (declaring.isEmpty() && (anyDeclares(w) || keepsNoNumbers(w))))
                continue;
            QStringList behind;
            bool covered = false;
            for (const schema::CounterDeclaration *c : declaring.isEmpty() ? drawing : declaring) {
                const qint64 r = remadeOf(*c);
                covered = covered || r >= w.number;
                behind << u"%1 (made again at %2)"_s.arg(keyOf(*c)).arg(r);
            }
            if (covered)
                continue;
            const QString said = u"number %1 drawn from %2 and written to %3 is past the counter made again "
                                 u"from its declared places"_s.arg(w.number)
                                     .arg(behind.join(u" or "_s), w.place());
            if (!told.contains(said)) {
                told << said;
                ADD_FAILURE() << said.toStdString();
            }
        }
    }

    QMutex m_lock;
    QList<OpenTransaction> m_open;
    // Committed transactions of a save whose other side has not ended yet.
    QList<OpenTransaction> m_ended;
    static thread_local bool s_inCheck;
};

thread_local bool DrawnNumbersCheck::s_inCheck = false;

} // namespace

void checkDrawnNumbers()
{
    static auto *check = new DrawnNumbersCheck;
    watchNumbers(check);
    // Not owned by gtest: the watch outlives the listeners.
    struct Forward : ::testing::EmptyTestEventListener
    {
        void OnTestStart(const ::testing::TestInfo &) override { check->forget(); }
        void OnTestEnd(const ::testing::TestInfo &) override { check->forget(); }
    };
    ::testing::UnitTest::GetInstance()->listeners().Append(new Forward);
}

} // namespace zepo::test
