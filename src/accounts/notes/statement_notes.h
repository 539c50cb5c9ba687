// The remarks the statement keeps on an account and its rows: a short note on a ledger row (its
// own b1), a file attached to a ledger row and the account's general note (both document notes).
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QString>

namespace zepo {

struct Session;

// Who writes, and what they may.
struct NotesSession
{
    Database shared; // evraklar, aciklamalar
    Database firm; // user_log
    QString userName; // kullanici of the notes
    QString userCode; // of the user log
    QDate today;
    int firmLocked = 0;
    int rightEdit = 0;
    int rightAccountScreen = 0;
    int rightDelete = 0;

    static NotesSession of(const Session &session);
};

// The ledger row a note or a file belongs to.
struct NotedRow
{
    QString account;
    Money posting; // kayitno; 0 on a slip without cash
    qint64 id = 0;
};

// How a save ended. Refused: a locked firm, a missing right, or a row that takes no file;
// nothing is written and nothing said.
enum class NoteSave { Saved, Removed, Refused, Failed };
struct NoteSaveResult
{
    NoteSave outcome = NoteSave::Refused;
    QString error; // Failed
};

inline constexpr int rowNoteLength = 100;
inline constexpr int attachedPathLength = 500;

// The note of the row's posting, on every ledger row of it (both rows of a transfer); a row of
// no posting takes it alone. Cut to rowNoteLength.
NoteSaveResult SaveRowNote(const NotesSession &session, const NotedRow &row, const QString &note);

// The row's attached file; nothing when it has none.
std::optional<QString> rowAttachment(const Database &shared, const NotedRow &row, QString *error = nullptr);
// Links the file to the row; a path of 3 characters or fewer removes the link (Removed). A row
// of no posting takes no file: one link would serve every such row of the account.
NoteSaveResult SaveRowAttachment(const NotesSession &session, const NotedRow &row, const QString &path);

// The account's general note replaced, then a "DÜZELT" line in the user log. Needs rightDelete.
NoteSaveResult SaveCardNote(const NotesSession &session, const QString &account, const QString &title,
                            const QString &note);
inline QString cardNoteFailedMessage()
{
    return QStringLiteral("Veritabanı Güncellenmeli! Servis ile Görüşün.");
}

} // namespace zepo
