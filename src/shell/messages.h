// Short messages between the program's users, kept in the master database.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::shell {

struct MessageRecipient
{
    QString code;
    QString name;
};
// Every user but `currentUserCode`, by name.
QList<MessageRecipient> messageRecipients(const Database &master, const QString &currentUserCode);

// How a sender is written into `gonderen`: code "-" name, cut to the column.
QString messageSender(const QString &userCode, const QString &userName);

struct MessageHistoryRow
{
    QDateTime time;
    QString sender;
    QString recipient; // code "-" name, or the bare code when the user card is gone
    QString text;
    bool read = false;
};
// Messages received by the user and those sent under the user's present code and name, newest first.
QList<MessageHistoryRow> messageHistory(const Database &master, const QString &userCode,
                                        const QString &userName);

// Writes one unread row per recipient in one transaction; false with the reason on failure.
bool sendUserMessage(const Database &master, const QStringList &recipientCodes, const QString &text,
                     const QString &senderCode, const QString &senderName, QString *error = nullptr);

struct UnreadMessage
{
    QVariant storedTime; // as read, to find the row again
    QDateTime time;
    QString sender;
    QString recipient;
    QString text;
};
// The oldest unread message of the user, if any.
std::optional<UnreadMessage> nextUnreadMessage(const Database &master, const QString &userCode);
// Whether the message is read now: marked, or found read already; false where it could not be.
bool markRead(const Database &master, const UnreadMessage &message);
// The text of the message box that shows a message.
QString unreadMessageText(const UnreadMessage &message);

// One tick of the poll: shows the user's next unread message and marks it read.
// False when there was none (or a box of the poll is still open).
bool pollUserMessages(const Database &master, const QString &userCode);

} // namespace zepo::shell
