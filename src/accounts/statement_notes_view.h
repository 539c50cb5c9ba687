// The statement's notes, attached files and agenda on the screen: the row note and file frame
// (Frame6) and the agenda frames (Frame8, Frame9) laid over the statement screen, plugged into
// its routines "EditRowNote", "AttachRowFile", "SaveAccountNote" and "ShowAccountAgenda".
#pragma once

#include "accounts/notes/statement_notes.h"

#include <QFrame>
#include <QPointer>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {

class DateBox;
class Grid;
struct Session;

// F12: the short note of a ledger row; F8: the file attached to it.
class RowNoteFrame : public QFrame
{
    Q_OBJECT
public:
    RowNoteFrame(Session &session, QWidget *screen);
    // The screen's frame, made the first time.
    static RowNoteFrame *of(Session &session, QWidget *screen);

    void openNote(const NotedRow &row, const QString &note);
    void openFile(const NotedRow &row);

    void save(); // Page Up, "Kaydet"
    void chooseFile(); // "Belge Seç"
    void showFile(); // "Belgeyi Göster"
    void leave(); // Esc, "Kapat"

private:
    void open(bool fileMode, const NotedRow &row, const QString &text);

    Session &m_session;
    bool m_fileMode = false;
    NotedRow m_row;
    QPointer<QWidget> m_returnFocus;
    QLabel *Label45;
    QLineEdit *Text13;
    QLineEdit *Text11;
    QPushButton *Comdara, *Comdosyaac, *Commkayit, *Comm99;
};

// The account's agenda ("CARİ HESAP AJANDASI") with its entry frame ("KAYIT EKRANI").
class AgendaFrame : public QFrame
{
    Q_OBJECT
public:
    AgendaFrame(Session &session, QWidget *screen);
    static AgendaFrame *of(Session &session, QWidget *screen);

    // Nothing while it is shown or without an account.
    void openFor(const QString &account, const QString &title);
    void fill(); // FillAgendaGrid
    void newItem(); // GR1
    void editItem(); // gr2
    void deleteItem(); // gr3
    void saveItem(); // GR8, Enter in the follow-up date
    void leave(); // gr4
    void leaveEntry(); // GR6

private:
    Money selectedNumber() const;
    void place();

    Session &m_session;
    QString m_account, m_title;
    QPointer<QWidget> m_returnFocus;
    Grid *MSFlexGrid2;
    QToolButton *GR1, *gr2, *gr3, *gr4;
    QFrame *Frame9;
    DateBox *DTPicker3, *DTPicker4;
    QLineEdit *Text20, *Text23;
    QCheckBox *Check2;
    QToolButton *GR8, *GR6;
};

namespace statement {
// Registers the routines above with the statement screen.
void registerNotesRoutines();
} // namespace statement

} // namespace zepo
