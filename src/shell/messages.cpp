#include "shell/messages.h"

#include "core/db/database.h"
#include "core/db/lock_wait.h"
#include "core/dialogs.h"
#include "core/services.h"

namespace zepo::shell {

namespace {
constexpr int senderWidth = 30;
constexpr int textWidth = 250;

QString timeText(const QDateTime &time)
{
    return time.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
}
} // namespace

QList<MessageRecipient> messageRecipients(const Database &master, const QString &currentUserCode)
{
    QList<MessageRecipient> out;
    const QList<Row> rows = master.rows(
        QStringLiteral("SELECT kod, ad FROM kliste WHERE kod <> ? ORDER BY ad"), {currentUserCode});
    for (const Row &r : rows)
        out << MessageRecipient {r.value(0).toString(), r.value(1).toString()};
    return out;
}

QString messageSender(const QString &userCode, const QString &userName)
{
    return (userCode + QLatin1Char('-') + userName).left(senderWidth);
}

QList<MessageHistoryRow> messageHistory(const Database &master, const QString &userCode,
                                        const QString &userName)
{
    QList<MessageHistoryRow> out;
    const QList<Row> rows = master.rows(
        QStringLiteral("SELECT m.zaman, m.gonderen, m.alici, m.mesaj, m.okundu, "
                       "(SELECT k.ad FROM kliste k WHERE k.kod = m.alici LIMIT 1) "
                       "FROM mesajlar m WHERE m.alici = ? OR m.gonderen = ? ORDER BY m.zaman DESC"),
        {userCode, messageSender(userCode, userName)});
    for (const Row &r : rows) {
        const QString recipient = r.value(2).toString();
        const QVariant name = r.value(5);
        out << MessageHistoryRow {dateTimeOf(r.value(0)), r.value(1).toString(),
                                  name.isNull() ? recipient : recipient + QLatin1Char('-') + name.toString(),
                                  r.value(3).toString(), r.value(4).toInt() == 1};
    }
    return out;
}

bool sendUserMessage(const Database &master, const QStringList &recipientCodes, const QString &text,
                     const QString &senderCode, const QString &senderName, QString *error)
{
    const QString sender = messageSender(senderCode, senderName);
    const QString failed = transact(master, [&] {
        for (const QString &code : recipientCodes) {
            const ExecResult r = master.exec(
                QStringLiteral(
                    "INSERT INTO mesajlar (zaman, gonderen, alici, mesaj, okundu) VALUES (?, ?, ?, ?, 0)"),
                {now(), sender, code, text.left(textWidth)});
            if (!r)
                return r.error;
        }
        return QString();
    });
    if (!failed.isEmpty() && error)
        *error = failed;
    return failed.isEmpty();
}

std::optional<UnreadMessage> nextUnreadMessage(const Database &master, const QString &userCode)
{
    const QList<Row> rows = master.rows(
        QStringLiteral("SELECT zaman, gonderen, alici, mesaj FROM mesajlar WHERE okundu = 0 AND alici = ? "
                       "ORDER BY zaman LIMIT 1"),
        {userCode});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    return UnreadMessage {r.value(0), dateTimeOf(r.value(0)), r.value(1).toString(), r.value(2).toString(),
                          r.value(3).toString()};
}

bool markRead(const Database &master, const UnreadMessage &message)
{
    // The table has no key: the row is found by all it holds.
    const ExecResult r = master.exec(
        QStringLiteral("UPDATE mesajlar SET okundu = 1 WHERE okundu = 0 AND zaman = ? AND alici = ? "
                       "AND COALESCE(gonderen, '') = ? AND COALESCE(mesaj, '') = ?"),
        {message.storedTime, message.recipient, message.sender, message.text});
    return r.ok;
}

QString unreadMessageText(const UnreadMessage &message)
{
    return message.sender + QLatin1Char('\n') + timeText(message.time) + QStringLiteral("\n\n")
        + message.text;
}

bool pollUserMessages(const Database &master, const QString &userCode)
{
    // A tick that comes while the previous box is still open waits for the next one.
    static bool showing = false;
    // A message shown whose mark did not go through, another session holding the table: marked
    // before anything more is shown, so that it is not shown again.
    struct Shown
    {
        QString database, userCode;
        UnreadMessage message;
    };
    static std::optional<Shown> unmarked;
    if (showing || !master.isOpen() || userCode.isEmpty())
        return false;
    // A tick is nobody's step: a held table keeps it silent and short, and the next tick tries again.
    std::optional<UnreadMessage> message;
    {
        const BackgroundRead background(master);
        if (unmarked && unmarked->database == master.name() && unmarked->userCode == userCode
            && !markRead(master, unmarked->message))
            return false;
        unmarked.reset();
        message = nextUnreadMessage(master, userCode);
    }
    if (!message)
        return false;
    showing = true;
    say(unreadMessageText(*message), Icon::None, QStringLiteral("ZEPO MESAJ SERVİSİ"));
    showing = false;
    const BackgroundRead background(master);
    if (!markRead(master, *message))
        unmarked = Shown {master.name(), userCode, *message};
    return true;
}

} // namespace zepo::shell
