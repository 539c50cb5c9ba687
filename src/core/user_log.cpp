#include "core/user_log.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/services.h"

#include <QDateTime>

namespace zepo {

namespace {

const schema::Table &userLogTable()
{
    return schema::table(QStringLiteral("user_log"));
}

// The declared width of a text column, so a row always fits whatever the table says.
int widthOf(const QString &column, int fallback)
{
    const schema::Column *c = userLogTable().column(column);
    return c && c->type.length > 0 ? c->type.length : fallback;
}

// The widths, looked up once: a log row follows every posting.
struct LogWidths
{
    int user, page, description, action, code;
};

const LogWidths &logWidths()
{
    static const LogWidths widths {widthOf(QStringLiteral("kod"), 10), widthOf(QStringLiteral("sayfa"), 20),
                                   widthOf(QStringLiteral("islem_ack"), 100),
                                   widthOf(QStringLiteral("islem_tipi"), 10),
                                   widthOf(QStringLiteral("islem_kodu"), 20)};
    return widths;
}

} // namespace

bool writeUserLog(const Database &firm, const QString &userCode, const QString &page,
                  const QString &description, const QString &action, const QVariant &recordNo,
                  const QString &code, const QVariant &amount)
{
    if (!firm.isOpen())
        return false;
    const LogWidths &w = logWidths();
    const auto insert = [&] {
        return firm
            .exec(QStringLiteral("INSERT INTO user_log (kod, tarih, sayfa, islem_id, islem_ack, islem_tipi, "
                                 "islem_kodu, islem_tutar) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                  {userCode.left(w.user), now(), page.left(w.page), moneyParam(ToMoney(recordNo)),
                   description.left(w.description), action.left(w.action), code.left(w.code),
                   moneyParam(ToMoney(amount))})
            .error;
    };
    // The table is made with the schema; a database without it keeps no log, and a posting
    // never makes one on its way.
    if (!firm.hasTable(QStringLiteral("user_log")))
        return false;
    // Outside any transaction the one statement is a transaction of its own.
    if (firm.transactionDepth() == 0)
        return insert().isEmpty();
    // A savepoint inside a caller's transaction: a lost log row must not abort the caller's work.
    return transact(firm, insert).isEmpty();
}

void WriteUserLog(const Session &session, const QString &page, const QString &description,
                  const QString &action, const QVariant &recordNo, const QString &code,
                  const QVariant &amount)
{
    // The caller's action stands whatever happened to its log row.
    writeUserLog(session.firmConnection, session.currentUserCode, page, description, action, recordNo, code,
                 amount);
}

} // namespace zepo
