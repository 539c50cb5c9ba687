#include "accounts/notes/statement_notes.h"

#include "core/document_notes.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/user_log.h"
#include "postings/ledger_journal.h"

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

bool mayEditRows(const NotesSession &s)
{
    return s.firmLocked != 1 && s.rightEdit == 1 && s.rightAccountScreen == 1;
}

DocumentNotes notesOf(const NotesSession &s)
{
    return DocumentNotes(s.shared, s.userName, s.today);
}

NoteSaveResult ended(const QString &error, NoteSave done)
{
    if (!error.isEmpty())
        return {NoteSave::Failed, error};
    return {done, {}};
}

} // namespace

NotesSession NotesSession::of(const Session &session)
{
    NotesSession s;
    s.shared = session.sharedConnection;
    s.firm = session.firmConnection;
    s.userName = session.currentUserName;
    s.userCode = session.currentUserCode;
    s.today = zepo::today();
    s.firmLocked = session.firmLocked;
    s.rightEdit = session.rightEdit;
    s.rightAccountScreen = session.rightAccountScreen;
    s.rightDelete = session.rightDelete;
    return s;
}

NoteSaveResult SaveRowNote(const NotesSession &session, const NotedRow &row, const QString &note)
{
    if (!mayEditRows(session))
        return {};
    const PostingNo posting = PostingNo::of(row.posting);
    if (posting.isNone() && row.id == 0)
        return {};
    postings::LedgerJournal journal(session.shared);
    return ended(journal.setNote(posting, row.id, note.left(rowNoteLength)), NoteSave::Saved);
}

std::optional<QString> rowAttachment(const Database &shared, const NotedRow &row, QString *error)
{
    if (row.posting.isZero())
        return std::nullopt;
    return DocumentNotes(shared, {}, {}).read(DocumentNoteKey::accountRow(row.account, row.posting), error);
}

NoteSaveResult SaveRowAttachment(const NotesSession &session, const NotedRow &row, const QString &path)
{
    if (!mayEditRows(session) || row.posting.isZero() || row.account.isEmpty())
        return {};
    const DocumentNoteKey key = DocumentNoteKey::accountRow(row.account, row.posting);
    if (path.size() <= 3)
        return ended(notesOf(session).remove(key), NoteSave::Removed);
    return ended(notesOf(session).replace(key, path.left(attachedPathLength)), NoteSave::Saved);
}

NoteSaveResult SaveCardNote(const NotesSession &session, const QString &account, const QString &title,
                            const QString &note)
{
    if (session.firmLocked == 1 || session.rightDelete != 1 || account.isEmpty())
        return {};
    if (const QString error = notesOf(session).replace(DocumentNoteKey::accountCard(account), note);
        !error.isEmpty())
        return {NoteSave::Failed, error};
    writeUserLog(session.firm, session.userCode, u"CARİ İŞLEMLER"_s, u"CARİ KART GENEL AÇIKLAMA "_s + title,
                 u"DÜZELT"_s, 0, account, 0);
    return {NoteSave::Saved, {}};
}

} // namespace zepo
