// Notes on ledger rows, files attached to them and the account's general note.
#include "accounts/notes/statement_notes.h"
#include "../accounts_fixture.h"
#include "core/document_notes.h"
#include "rows.h"

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class StatementNotesTest : public test::AccountsTest
{
protected:
    NotesSession notesSession() const
    {
        NotesSession s;
        s.shared = shared.db();
        s.firm = firm.db();
        s.userName = u"AYŞE"_s;
        s.userCode = u"AY"_s;
        s.today = QDate(2026, 3, 1);
        s.rightEdit = s.rightAccountScreen = s.rightDelete = 1;
        return s;
    }
    // A ledger row of `account` in posting `posting`; its id.
    qint64 row(const QString &account, int posting) const
    {
        test::insertRow(shared.db(), u"evraklar"_s,
                        {{u"musterikodu"_s, account},
                         {u"kayitno"_s, QVariant::fromValue(Money::fromInt(posting))},
                         {u"b1"_s, u"-"_s}});
        return shared.db().scalar(u"SELECT max(id) FROM evraklar"_s).value.toLongLong();
    }
    QStringList notes() const
    {
        QStringList out;
        for (const Row &r : shared.db().rows(u"SELECT musterikodu, b1 FROM evraklar ORDER BY id"_s))
            out << r[0].toString() + u' ' + r[1].toString();
        return out;
    }
    DocumentNotes documentNotes() const { return DocumentNotes(shared.db(), u"X"_s, {}); }
};

Money n(int v)
{
    return Money::fromInt(v);
}

} // namespace

TEST_F(StatementNotesTest, ARowNoteReachesTheRowsOfItsPostingAndANoCashRowAlone)
{
    row(u"C1"_s, 40);
    row(u"C2"_s, 40); // the transfer's other row
    row(u"C1"_s, 41);
    const qint64 noCash = row(u"C1"_s, 0);
    row(u"C1"_s, 0);
    row(u"C3"_s, 0);

    const NotesSession s = notesSession();
    EXPECT_EQ(SaveRowNote(s, {u"C1"_s, n(40), 1}, u"Ali'nin virmanı"_s).outcome, NoteSave::Saved);
    EXPECT_EQ(SaveRowNote(s, {u"C1"_s, n(0), noCash}, u"kasasız"_s).outcome, NoteSave::Saved);
    EXPECT_EQ(notes(),
              (QStringList {u"C1 Ali'nin virmanı"_s, u"C2 Ali'nin virmanı"_s, u"C1 -"_s, u"C1 kasasız"_s,
                            u"C1 -"_s, u"C3 -"_s}));

    // The note is kept to the hundred characters the row takes.
    EXPECT_EQ(SaveRowNote(s, {u"C1"_s, n(41), 3}, QString(130, u'x')).outcome, NoteSave::Saved);
    EXPECT_EQ(notes()[2], u"C1 "_s + QString(100, u'x'));
}

TEST_F(StatementNotesTest, AFileIsLinkedToARowAndAShortPathRemovesTheLink)
{
    const NotesSession s = notesSession();
    const NotedRow rowOf40 {u"C1"_s, n(40), 5};
    ASSERT_EQ(documentNotes().replace(DocumentNoteKey::accountRow(u"C2"_s, n(40)), u"/b/c2.pdf"_s),
              QString());
    EXPECT_EQ(SaveRowAttachment(s, rowOf40, u"/b/ilk.pdf"_s).outcome, NoteSave::Saved);
    EXPECT_EQ(SaveRowAttachment(s, rowOf40, u"/b/O'nun.pdf"_s).outcome, NoteSave::Saved);
    EXPECT_EQ(rowAttachment(shared.db(), rowOf40), u"/b/O'nun.pdf"_s);
    EXPECT_EQ(count(u"aciklamalar"_s, u"WHERE islem = ? AND kod = ?"_s, {u"CARİ İŞLEM"_s, u"C1"_s}), 1);
    const Scalar writer = shared.db().scalar(u"SELECT kullanici FROM aciklamalar WHERE kod = ?"_s, {u"C1"_s});
    EXPECT_EQ(writer.toString(), u"AYŞE"_s);

    EXPECT_EQ(SaveRowAttachment(s, rowOf40, u"a.b"_s).outcome, NoteSave::Removed);
    EXPECT_EQ(rowAttachment(shared.db(), rowOf40), std::nullopt);
    EXPECT_EQ(rowAttachment(shared.db(), {u"C2"_s, n(40), 6}), u"/b/c2.pdf"_s);

    // A row of no posting takes no file.
    EXPECT_EQ(SaveRowAttachment(s, {u"C1"_s, n(0), 7}, u"/b/kasasiz.pdf"_s).outcome, NoteSave::Refused);
    EXPECT_EQ(count(u"aciklamalar"_s, u"WHERE kod = ?"_s, {u"C1"_s}), 0);
}

TEST_F(StatementNotesTest, ALockedFirmOrAMissingRightWritesNothing)
{
    const qint64 id = row(u"C1"_s, 40);
    struct Case
    {
        const char *name;
        std::function<void(NotesSession &)> change;
        bool cardNote; // whether the card note is still allowed
    };
    const QList<Case> cases {
        {"locked firm", [](NotesSession &s) { s.firmLocked = 1; }, false},
        {"no edit right", [](NotesSession &s) { s.rightEdit = 0; }, true},
        {"no account screen right", [](NotesSession &s) { s.rightAccountScreen = 0; }, true},
        {"no delete right", [](NotesSession &s) { s.rightDelete = 0; }, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        NotesSession s = notesSession();
        c.change(s);
        const bool rowsAllowed = s.firmLocked == 0 && s.rightEdit == 1 && s.rightAccountScreen == 1;
        const NoteSave rowEnd = rowsAllowed ? NoteSave::Saved : NoteSave::Refused;
        EXPECT_EQ(SaveRowNote(s, {u"C1"_s, n(40), id}, u"not"_s).outcome, rowEnd);
        EXPECT_EQ(SaveRowAttachment(s, {u"C1"_s, n(40), id}, u"/b/dosya.pdf"_s).outcome, rowEnd);
        EXPECT_EQ(SaveCardNote(s, u"C1"_s, u"YILDIZ"_s, u"genel"_s).outcome,
                  c.cardNote ? NoteSave::Saved : NoteSave::Refused);
        EXPECT_EQ(notes(), QStringList {rowsAllowed ? u"C1 not"_s : u"C1 -"_s});
        EXPECT_EQ(count(u"aciklamalar"_s, u"WHERE islem = ?"_s, {u"CARİ KART"_s}), c.cardNote ? 1 : 0);
        ASSERT_TRUE(shared.db().exec(u"DELETE FROM aciklamalar"_s).ok);
    }
}

TEST_F(StatementNotesTest, ACardNoteSavedTwiceLeavesOneRowWithTheSecondTextAndWriter)
{
    NotesSession s = notesSession();
    ASSERT_EQ(SaveCardNote(s, u"C1"_s, u"YILDIZ GIDA"_s, u"ilk not"_s).outcome, NoteSave::Saved);
    s.userName = u"MEHMET"_s;
    ASSERT_EQ(SaveCardNote(s, u"C1"_s, u"YILDIZ GIDA"_s, u"ikinci not"_s).outcome, NoteSave::Saved);
    const QList<Row> rows
        = shared.db().rows(u"SELECT aciklama, kullanici FROM aciklamalar WHERE islem = ? AND kod = ?"_s,
                           {u"CARİ KART"_s, u"C1"_s});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), u"ikinci not"_s);
    EXPECT_EQ(rows[0][1].toString(), u"MEHMET"_s);
    const QList<Row> log = firm.db().rows(u"SELECT sayfa, islem_ack, islem_tipi, islem_kodu FROM user_log"_s);
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[1],
              (Row {u"CARİ İŞLEMLER"_s, u"CARİ KART GENEL AÇIKLAMA YILDIZ GIDA"_s, u"DÜZELT"_s, u"C1"_s}));

    // Without the table nothing is logged and the failure is the caller's to say.
    ASSERT_TRUE(shared.db().exec(u"DROP TABLE aciklamalar"_s).ok);
    test::ExpectedSqlFailures missing;
    EXPECT_EQ(SaveCardNote(s, u"C1"_s, u"YILDIZ GIDA"_s, u"üçüncü"_s).outcome, NoteSave::Failed);
    EXPECT_EQ(firm.db().scalar(u"SELECT count(*) FROM user_log"_s).toInt(), 2);
}
