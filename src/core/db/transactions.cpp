#include "core/db/transactions.h"

#include "core/db/database.h"

#include <QRegularExpression>
#include <QStringList>

#include <array>

namespace zepo {

// The savepoint statements of the first levels, composed once: every nested save runs two.
QString savepointText(SavepointVerb verb, int level)
{
    static const char *const heads[] = {"SAVEPOINT sp", "RELEASE SAVEPOINT sp", "ROLLBACK TO SAVEPOINT sp"};
    constexpr int composed = 16;
    static const auto texts = [] {
        std::array<QStringList, 3> t;
        for (int v = 0; v < 3; ++v)
            for (int i = 0; i < composed; ++i)
                t[v] << QString::fromLatin1(heads[v]) + QString::number(i);
        return t;
    }();
    const int v = int(verb);
    return level >= 0 && level < composed ? texts[v].at(level)
                                          : QString::fromLatin1(heads[v]) + QString::number(level);
}

bool plainTransactionName(const QString &gid)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9:/_.-]{1,200}$"));
    return plain.match(gid).hasMatch();
}

Transaction::Transaction(const Database &db)
    : m_db(db)
{
    m_active = m_db.begin();
}

Transaction::~Transaction()
{
    if (m_active)
        m_db.rollback();
}

bool Transaction::commit()
{
    if (!m_active)
        return false;
    m_active = false;
    return m_db.commit();
}

void Transaction::rollback()
{
    if (!m_active)
        return;
    m_active = false;
    m_db.rollback();
}

} // namespace zepo
