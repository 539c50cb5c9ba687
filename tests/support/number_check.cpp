#include "number_check.h"

#include "core/db/database.h"
#include "core/db/number_watch.h"
#include "core/money.h"
#include "core/schema/counter_starts.h"

#include <gtest/gtest.h>

#include <QDate>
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

// A value written into a column.
struct Written
{
    QString table, column;
    qint64 number = 0;
};

struct OpenTransaction
{
    Database db;
    QThread *thread = nullptr;
    QList<Written> writes;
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

// The whole numbers a bound value can hold as a drawn number: a whole amount, the digits of a
// text, the digit fields of a dash-separated code.
QList<qint64> numbersIn(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.metaType() == QMetaType::fromType<QString>()) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty() || QDate::fromString(text.left(10), Qt::ISODate).isValid())
            return {};
        QList<qint64> out;
        for (const QString &field : text.split(u'-')) {
            bool ok = false;
            const qint64 n = field.trimmed().toLongLong(&ok);
            if (ok && n > 0 && !field.contains(u'.'))
                out << n;
        }
        return out;
    }
    if (value.metaType() == QMetaType::fromType<QDate>()
        || value.metaType() == QMetaType::fromType<QDateTime>()
        || value.metaType() == QMetaType::fromType<bool>())
        return {};
    const std::optional<Money> m = Money::fromVariant(value);
    if (!m || *m != Money::fromInt(m->wholePart()) || m->wholePart() <= 0)
        return {};
    return {m->wholePart()};
}

// Column -> value of the columns an INSERT or UPDATE sets to a bound value alone.
QList<Written> writtenBy(const QString &sql, const QVariantList &params)
{
    static const QRegularExpression insert(
        uR"(^\s*INSERT\s+(?:OR\s+\w+\s+)?INTO\s+(\S+)\s*\((.*?)\)\s*VALUES\s*\((.*)\)\s*;?\s*$)"_s,
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression update(uR"(^\s*UPDATE\s+(\S+)\s+SET\s+(.*?)(\s+WHERE\s+.*)?$)"_s,
                                           QRegularExpression::CaseInsensitiveOption
                                               | QRegularExpression::DotMatchesEverythingOption);
    QList<Written> out;
    QString table;
    QList<std::pair<QString, QString>> sets; // column, expression
    if (const QRegularExpressionMatch m = insert.match(sql); m.hasMatch()) {
        table = bare(m.captured(1));
        const QStringList columns = topLevel(m.captured(2)), values = topLevel(m.captured(3));
        if (columns.size() != values.size())
            return {};
        for (int i = 0; i < columns.size(); ++i)
            sets.append({bare(columns[i]), values[i]});
    } else if (const QRegularExpressionMatch u = update.match(sql); u.hasMatch()) {
        table = bare(u.captured(1));
        for (const QString &set : topLevel(u.captured(2)))
            sets.append({bare(set.section(u'=', 0, 0)), set.section(u'=', 1).trimmed()});
    } else {
        return {};
    }
    if (schema::isCounterTable(table))
        return {};
    int bound = 0;
    for (const auto &[column, expression] : sets) {
        if (expression == u"?"_s && bound < params.size())
            for (const qint64 n : numbersIn(params[bound]))
                out.append({table, column, n});
        bound += int(expression.count(u'?'));
    }
    return out;
}

bool declaredAt(const schema::CounterDeclaration &c, const Written &w)
{
    for (const schema::CounterPlace &p : c.places)
        if (p.table.compare(w.table, Qt::CaseInsensitive) == 0
            && p.column.compare(w.column, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

class DrawnNumbersCheck : public NumberWatch
{
public:
    // Each test's numbers are its own.
    void forget()
    {
        const QMutexLocker held(&m_lock);
        m_blocks.clear();
        m_open.clear();
    }

    void drawn(const Database &db, const QString &table, const QList<QPair<QString, int>> &counters,
               const QList<qint64> &values) override
    {
        if (s_inCheck)
            return;
        const QMutexLocker held(&m_lock);
        openOf(db);
        for (int i = 0; i < counters.size() && i < values.size(); ++i)
            if (counters[i].second > 0)
                m_blocks.append({table, counters[i].first, values[i] - counters[i].second, values[i]});
    }
    void wrote(const Database &db, const QString &sql, const QVariantList &params) override
    {
        if (s_inCheck)
            return;
        const QMutexLocker held(&m_lock);
        if (m_blocks.isEmpty())
            return;
        const QList<Written> written = writtenBy(sql, params);
        if (!written.isEmpty())
            openOf(db).writes += written;
    }
    void ended(const Database &db, bool committed) override
    {
        if (s_inCheck)
            return;
        QList<Written> writes;
        QList<Database> databases;
        QList<Block> blocks;
        {
            const QMutexLocker held(&m_lock);
            for (qsizetype i = 0; i < m_open.size(); ++i)
                if (m_open[i].db.sameConnection(db)) {
                    writes = m_open[i].writes;
                    m_open.removeAt(i);
                    break;
                }
            if (!committed || writes.isEmpty())
                return;
            databases << db;
            // A connection belongs to the thread that opened it.
            for (const OpenTransaction &o : std::as_const(m_open))
                if (o.thread == QThread::currentThread())
                    databases << o.db;
            blocks = m_blocks;
        }
        s_inCheck = true;
        check(writes, databases, blocks);
        s_inCheck = false;
    }

private:
    OpenTransaction &openOf(const Database &db)
    {
        for (OpenTransaction &o : m_open)
            if (o.db.sameConnection(db))
                return o;
        m_open.append({db, QThread::currentThread(), {}});
        return m_open.last();
    }

    // A written number in a block of a counter whose declarations name its column is that
    // counter's; one written where no counter's declarations look is any drawing counter's.
    static void check(const QList<Written> &writes, const QList<Database> &databases,
                      const QList<Block> &blocks)
    {
        QHash<QString, qint64> remade;
        const auto remadeOf = [&](const schema::CounterDeclaration &c) {
            const QString key = c.table + u'.' + c.name;
            if (!remade.contains(key)) {
                const schema::NumberInUse inUse = schema::lastNumberInUse(databases, c);
                if (!inUse.error.isEmpty())
                    ADD_FAILURE() << c.name.toStdString() << ": " << inUse.error.toStdString();
                remade.insert(key, inUse.value);
            }
            return remade.value(key);
        };
        QSet<QString> told;
        for (const Written &w : writes) {
            QList<const schema::CounterDeclaration *> drawing;
            bool anyDeclares = false;
            for (const Block &b : blocks) {
                if (w.number <= b.from || w.number > b.to)
                    continue;
                const schema::CounterDeclaration *c = schema::declaredCounter(b.table, b.counter);
                if (!c || drawing.contains(c))
                    continue;
                drawing << c;
                anyDeclares = anyDeclares || declaredAt(*c, w);
            }
            QStringList behind;
            bool covered = false;
            for (const schema::CounterDeclaration *c : std::as_const(drawing)) {
                if (anyDeclares && !declaredAt(*c, w))
                    continue;
                const qint64 r = remadeOf(*c);
                if (r >= w.number)
                    covered = true;
                else
                    behind << u"%1.%2 (made again at %3)"_s.arg(c->table, c->name).arg(r);
            }
            if (covered || behind.isEmpty())
                continue;
            const QString said
                = u"number %1 drawn from %2 and written to %3.%4 is past the counter made again "
                  u"from its declarations"_s.arg(w.number)
                      .arg(behind.join(u" or "_s), w.table, w.column);
            if (!told.contains(said)) {
                told << said;
                ADD_FAILURE() << said.toStdString();
            }
        }
    }

    QMutex m_lock;
    QList<Block> m_blocks;
    QList<OpenTransaction> m_open;
    static thread_local bool s_inCheck;
};

thread_local bool DrawnNumbersCheck::s_inCheck = false;

} // namespace

void checkDrawnNumbers()
{
    // Asked for by ZEPO_CHECK_DRAWN_NUMBERS=1: amounts in the tests' rows that happen to equal a
    // number drawn and not yet written are still taken for numbers.
    if (qEnvironmentVariable("ZEPO_CHECK_DRAWN_NUMBERS") != u"1"_s)
        return;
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
