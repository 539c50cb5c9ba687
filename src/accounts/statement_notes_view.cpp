#include "accounts/statement_notes_view.h"

#include "shell/requests.h"

#include "accounts/notes/account_agenda.h"
#include "accounts/statement/statement_hooks.h"
#include "core/attached_files.h"
#include "core/data_events.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

const QString warningTitle = u"Uyarı"_s;

QPushButton *button(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setAutoDefault(false);
    return b;
}

QLineEdit *edit(QWidget *parent, const QString &name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    paintOnFocus(e);
    return e;
}

// A frame laid over its screen, above the screen's own controls, centred across and at `down` of
// the free height (the row note stays low so that the row it is about stays in sight).
void placeOver(QFrame *frame, double down = 0.5)
{
    frame->adjustSize();
    const QWidget *screen = frame->parentWidget();
    frame->move(std::max(0, (screen->width() - frame->width()) / 2),
                std::max(0, int((screen->height() - frame->height()) * down)));
    frame->raise();
    frame->show();
}

void styleFrame(QFrame *frame, const QString &name)
{
    frame->setObjectName(name);
    frame->setFrameShape(QFrame::Panel);
    frame->setFrameShadow(QFrame::Raised);
    frame->setLineWidth(2);
    frame->setAutoFillBackground(true);
    frame->hide();
}

// What the statement shows of the account changed: it loads again.
void tellStatement(const QString &account)
{
    dataEvents().tellCardChanged(u"musteri"_s, account);
}

void sayFailed(const QString &error)
{
    say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, warningTitle);
}

} // namespace

RowNoteFrame::RowNoteFrame(Session &session, QWidget *screen)
    : QFrame(screen)
    , m_session(session)
{
    styleFrame(this, u"Frame6"_s);
    Label45 = new QLabel(this);
    Label45->setObjectName(u"Label45"_s);
    Text13 = edit(this, u"Text13"_s);
    Text13->setMinimumWidth(520);
    Text11 = edit(this, u"Text11"_s);
    Text11->hide();
    Comdara = button(this, u"Comdara"_s, u"Belge Seç"_s);
    Comdosyaac = button(this, u"Comdosyaac"_s, u"Belgeyi Göster"_s);
    Commkayit = button(this, u"Commkayit"_s, u"Kaydet"_s);
    Comm99 = button(this, u"Comm99"_s, u"Kapat"_s);
    for (QPushButton *b : {Comdara, Comdosyaac, Commkayit, Comm99})
        b->setFocusPolicy(Qt::ClickFocus);

    auto *layout = new QVBoxLayout(this);
    auto *row = new QHBoxLayout;
    row->addWidget(Label45);
    row->addWidget(Text13, 1);
    layout->addLayout(row);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {Comdara, Comdosyaac})
        buttons->addWidget(b);
    buttons->addStretch(1);
    for (QPushButton *b : {Commkayit, Comm99})
        buttons->addWidget(b);
    layout->addLayout(buttons);
    auto *hint = new QLabel(u"[PAGE UP] : Kaydet         [ESC] : İptal"_s, this);
    layout->addWidget(hint);

    connect(Comdara, &QPushButton::clicked, this, &RowNoteFrame::chooseFile);
    connect(Comdosyaac, &QPushButton::clicked, this, &RowNoteFrame::showFile);
    connect(Commkayit, &QPushButton::clicked, this, &RowNoteFrame::save);
    connect(Comm99, &QPushButton::clicked, this, &RowNoteFrame::leave);
    auto *keys = new KeyTable(this);
    keys->add({Text13}, {Qt::Key_PageUp}, [this] { save(); });
    keys->add({Text13}, {Qt::Key_Escape}, [this] { leave(); });
}

RowNoteFrame *RowNoteFrame::of(Session &session, QWidget *screen)
{
    auto *frame = screen->findChild<RowNoteFrame *>(u"Frame6"_s, Qt::FindDirectChildrenOnly);
    return frame ? frame : new RowNoteFrame(session, screen);
}

void RowNoteFrame::open(bool fileMode, const NotedRow &row, const QString &text)
{
    if (!isVisible())
        m_returnFocus = QApplication::focusWidget();
    m_fileMode = fileMode;
    m_row = row;
    Label45->setText(fileMode ? u"Veriyolu"_s : u"Açıklama"_s);
    Text13->setMaxLength(fileMode ? attachedPathLength : rowNoteLength);
    Text13->setText(text);
    Text11->setText(row.posting.toPlainString());
    Comdara->setVisible(fileMode);
    Comdosyaac->setVisible(fileMode);
    placeOver(this, 0.8);
    Text13->setFocus();
}

void RowNoteFrame::openNote(const NotedRow &row, const QString &note)
{
    open(false, row, note);
}

void RowNoteFrame::openFile(const NotedRow &row)
{
    QString error;
    const std::optional<QString> path = rowAttachment(m_session.sharedConnection, row, &error);
    if (!error.isEmpty()) {
        say(error, Icon::Critical, warningTitle);
        return;
    }
    open(true, row, path.value_or(QString()));
}

void RowNoteFrame::save()
{
    const NotesSession s = NotesSession::of(m_session);
    const NoteSaveResult r
        = m_fileMode ? SaveRowAttachment(s, m_row, Text13->text()) : SaveRowNote(s, m_row, Text13->text());
    switch (r.outcome) {
    case NoteSave::Refused:
        return;
    case NoteSave::Failed:
        sayFailed(r.error);
        return;
    case NoteSave::Saved:
    case NoteSave::Removed:
        break;
    }
    leave();
    if (m_fileMode)
        return;
    // The statement loads again to show the note; it stays on the row.
    auto *grid = qobject_cast<Grid *>(m_returnFocus.data());
    const int row = grid ? grid->row() : 0;
    tellStatement(m_row.account);
    if (grid && row > 0 && row < grid->rows())
        grid->setRow(row);
}

void RowNoteFrame::chooseFile()
{
    FileFinderPreset finder;
    finder.fileFinderMode = u"CARİ_İŞLEM"_s;
    finder.note = u"Sadece PDF, JPG Dosyalarını Görüntüler."_s;
    ScreenRegistry::instance().show(u"Form33"_s, finder,
                                    replyTo<ChosenFile>(this, [this](const ChosenFile &file) {
                                        Text13->setText(file.path.left(attachedPathLength));
                                        Text13->setFocus();
                                    }));
}

void RowNoteFrame::showFile()
{
    if (Text13->text().size() < 3)
        return;
    if (const QString refusal = openAttachedFile(Text13->text()); !refusal.isEmpty())
        say(refusal, Icon::Critical, warningTitle);
}

void RowNoteFrame::leave()
{
    hide();
    if (m_returnFocus)
        m_returnFocus->setFocus();
}

AgendaFrame::AgendaFrame(Session &session, QWidget *screen)
    : QFrame(screen)
    , m_session(session)
{
    styleFrame(this, u"Frame8"_s);
    auto *caption = new QLabel(u"CARİ HESAP AJANDASI"_s, this);
    caption->setStyleSheet(u"font-weight: bold"_s);
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns({GridColumn(u"TARİH"_s, 1400), GridColumn(u"AÇIKLAMA"_s, 7900),
                             GridColumn(u"VADE"_s, 1400), GridColumn(u"DURUM"_s, 800),
                             GridColumn(QString(), 0)});
    MSFlexGrid2->setMinimumSize(760, 220);
    GR1 = pictureButton(this, u"GR1"_s, u"yeni.ico"_s, u"Yeni"_s);
    gr2 = pictureButton(this, u"gr2"_s, u"duzelt.ico"_s, u"Düzelt"_s);
    gr3 = pictureButton(this, u"gr3"_s, u"sil.ico"_s, u"Sil"_s);
    gr4 = pictureButton(this, u"gr4"_s, u"kapat.ico"_s, u"Kapat"_s);

    Frame9 = new QFrame(this);
    styleFrame(Frame9, u"Frame9"_s);
    auto *entryCaption = new QLabel(u"KAYIT EKRANI"_s, Frame9);
    entryCaption->setStyleSheet(u"font-weight: bold"_s);
    DTPicker3 = new DateBox(Frame9);
    DTPicker3->setObjectName(u"DTPicker3"_s);
    Text20 = edit(Frame9, u"Text20"_s);
    Text20->setMaxLength(300);
    DTPicker4 = new DateBox(Frame9);
    DTPicker4->setObjectName(u"DTPicker4"_s);
    Check2 = new QCheckBox(u"Görüşme Konusu Sonuçlanmıştır"_s, Frame9);
    Check2->setObjectName(u"Check2"_s);
    Text23 = edit(Frame9, u"Text23"_s);
    Text23->hide();
    GR8 = pictureButton(Frame9, u"GR8"_s, u"kaydet.ico"_s, u"Kaydet"_s);
    GR6 = pictureButton(Frame9, u"GR6"_s, u"kapat.ico"_s, u"Kapat"_s);
    auto *entry = new QGridLayout(Frame9);
    entry->addWidget(entryCaption, 0, 0, 1, 4);
    entry->addWidget(new QLabel(u"Tarih"_s, Frame9), 1, 0);
    entry->addWidget(DTPicker3, 1, 1);
    entry->addWidget(new QLabel(u"Açıklama"_s, Frame9), 2, 0);
    entry->addWidget(Text20, 2, 1, 1, 3);
    entry->addWidget(new QLabel(u"Gör.Vadesi"_s, Frame9), 3, 0);
    entry->addWidget(DTPicker4, 3, 1);
    entry->addWidget(new QLabel(u"Gör.Durumu"_s, Frame9), 4, 0);
    entry->addWidget(Check2, 4, 1, 1, 2);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addStretch(1);
    entryButtons->addWidget(GR8);
    entryButtons->addWidget(GR6);
    entry->addLayout(entryButtons, 5, 0, 1, 4);
    entry->setColumnStretch(3, 1);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(caption);
    layout->addWidget(MSFlexGrid2, 1);
    auto *buttons = new QHBoxLayout;
    for (QToolButton *b : {GR1, gr2, gr3})
        buttons->addWidget(b);
    buttons->addStretch(1);
    buttons->addWidget(gr4);
    layout->addLayout(buttons);
    layout->addWidget(Frame9);
    setTabOrder(DTPicker3, Text20);
    setTabOrder(Text20, DTPicker4);
    setTabOrder(DTPicker4, Check2);

    connect(GR1, &QToolButton::clicked, this, &AgendaFrame::newItem);
    connect(gr2, &QToolButton::clicked, this, &AgendaFrame::editItem);
    connect(gr3, &QToolButton::clicked, this, &AgendaFrame::deleteItem);
    connect(gr4, &QToolButton::clicked, this, &AgendaFrame::leave);
    connect(GR8, &QToolButton::clicked, this, &AgendaFrame::saveItem);
    connect(GR6, &QToolButton::clicked, this, &AgendaFrame::leaveEntry);
    connect(Check2, &QCheckBox::clicked, this, [this] { DTPicker4->setFocus(); });
    auto *keys = new KeyTable(this);
    keys->add({DTPicker3}, {Qt::Key_Return, Qt::Key_Enter}, [this] { Text20->setFocus(); });
    keys->add({Text20}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!Text20->text().isEmpty())
            DTPicker4->setFocus();
    });
    keys->add({DTPicker4}, {Qt::Key_Return, Qt::Key_Enter}, [this] { saveItem(); });
    keys->add({DTPicker3, Text20, DTPicker4, Check2}, {Qt::Key_Escape}, [this] { leaveEntry(); });
    keys->add({MSFlexGrid2}, {Qt::Key_Escape}, [this] { leave(); });
}

AgendaFrame *AgendaFrame::of(Session &session, QWidget *screen)
{
    auto *frame = screen->findChild<AgendaFrame *>(u"Frame8"_s, Qt::FindDirectChildrenOnly);
    return frame ? frame : new AgendaFrame(session, screen);
}

void AgendaFrame::place()
{
    placeOver(this, 0.4);
}

void AgendaFrame::openFor(const QString &account, const QString &title)
{
    if (isVisible() || account.isEmpty())
        return;
    m_returnFocus = QApplication::focusWidget();
    m_account = account;
    m_title = title;
    Frame9->hide();
    place();
    fill();
}

void AgendaFrame::fill()
{
    QString error;
    const QList<AccountAgendaItem> items = FillAgenda(m_session.sharedConnection, m_account, &error);
    if (!error.isEmpty()) {
        leave();
        say(agendaUnreadableMessage(), Icon::Critical, warningTitle);
        return;
    }
    QList<GridRow> rows;
    rows.reserve(items.size());
    for (const AccountAgendaItem &i : items)
        rows << GridRow(QStringList {formatShortDate(i.meeting), i.text, formatShortDate(i.followUp),
                                     agendaStateText(i.state), i.number.toPlainString()});
    MSFlexGrid2->setRows(rows);
    MSFlexGrid2->setFocus();
}

Money AgendaFrame::selectedNumber() const
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row >= MSFlexGrid2->rows())
        return {};
    return ToMoney(MSFlexGrid2->text(row, 4));
}

void AgendaFrame::newItem()
{
    DTPicker3->setDate(today());
    DTPicker4->setDate(today());
    Text20->clear();
    Check2->setTristate(false);
    Check2->setCheckState(Qt::Unchecked);
    Text23->clear();
    Frame9->show();
    place();
    Text20->setFocus();
}

void AgendaFrame::editItem()
{
    const Money number = selectedNumber();
    if (number.isZero())
        return;
    const std::optional<AccountAgendaItem> item = agendaItem(m_session.sharedConnection, m_account, number);
    if (!item)
        return;
    DTPicker3->setDate(item->meeting);
    DTPicker4->setDate(item->followUp);
    Text20->setText(item->text);
    Check2->setTristate(item->state == int(AgendaState::CarriedOver));
    Check2->setCheckState(item->state == int(AgendaState::CarriedOver) ? Qt::PartiallyChecked
                              : item->state == int(AgendaState::Done)  ? Qt::Checked
                                                                       : Qt::Unchecked);
    Text23->setText(number.toPlainString());
    Frame9->show();
    place();
    Text20->setFocus();
}

void AgendaFrame::deleteItem()
{
    const Money number = selectedNumber();
    if (number.isZero())
        return;
    if (ask(agendaDeleteQuestion(), Buttons::YesNo, Answer::No, Icon::Warning, u"UYARI"_s) != Answer::Yes)
        return;
    if (const QString error = DeleteAgendaItem(m_session.sharedConnection, m_account, number);
        !error.isEmpty())
        sayFailed(error);
    tellStatement(m_account);
    fill();
}

void AgendaFrame::saveItem()
{
    AgendaEntry e;
    e.account = m_account;
    e.title = m_title;
    e.number = ToMoney(Text23->text());
    e.meeting = DTPicker3->date();
    e.text = Text20->text();
    e.followUp = DTPicker4->date();
    e.state = Check2->checkState() == Qt::PartiallyChecked ? AgendaState::CarriedOver
        : Check2->checkState() == Qt::Checked              ? AgendaState::Done
                                                           : AgendaState::Open;
    if (!agendaEntryAcceptable(e))
        return;
    if (ask(agendaSaveQuestion(), Buttons::YesNo, Answer::No, Icon::Warning, warningTitle) != Answer::Yes)
        return;
    Text20->setFocus();
    if (const QString error = SaveAgendaItem(m_session.sharedConnection, e); !error.isEmpty()) {
        sayFailed(error);
        return;
    }
    Frame9->hide();
    tellStatement(m_account);
    fill();
    place();
    // The home screen lists the open items of every account.
    if (QWidget *home = ScreenRegistry::instance().find(u"Form330"_s))
        QMetaObject::invokeMethod(home, "aktar");
}

void AgendaFrame::leave()
{
    Frame9->hide();
    hide();
    if (m_returnFocus)
        m_returnFocus->setFocus();
}

void AgendaFrame::leaveEntry()
{
    Frame9->hide();
    place();
    MSFlexGrid2->setFocus();
}

namespace statement {

void registerNotesRoutines()
{
    auto screenOf = [](const StatementCommand &c) { return qobject_cast<QWidget *>(c.screen); };
    statementHooks().set(statement_hooks::rowNote, [screenOf](StatementCommand &c) {
        QWidget *screen = screenOf(c);
        if (!screen || !c.row || !c.row->date.isValid())
            return;
        RowNoteFrame::of(c.session, screen)
            ->openNote({c.entry.accountCode, c.row->posting.value_or(Money()), c.row->id}, c.row->note);
    });
    statementHooks().set(statement_hooks::rowFile, [screenOf](StatementCommand &c) {
        QWidget *screen = screenOf(c);
        if (!screen || !c.row || !c.row->date.isValid())
            return;
        const NotedRow row {c.entry.accountCode, c.row->posting.value_or(Money()), c.row->id};
        // Rows of no posting share the number 0: a file linked to one would show on them all.
        if (row.posting.isZero()) {
            say(u"Bu Satıra Dosya Bağlanamaz!"_s, Icon::Warning, warningTitle);
            return;
        }
        RowNoteFrame::of(c.session, screen)->openFile(row);
    });
    statementHooks().set(statement_hooks::accountNote, [](StatementCommand &c) {
        const NoteSaveResult r = SaveCardNote(NotesSession::of(c.session), c.entry.accountCode,
                                              c.entry.accountTitle, c.accountNote);
        if (r.outcome == NoteSave::Failed)
            say(cardNoteFailedMessage(), Icon::Critical, warningTitle);
        else if (r.outcome == NoteSave::Saved)
            say(u"Kaydedildi"_s);
    });
    statementHooks().set(statement_hooks::accountAgenda, [screenOf](StatementCommand &c) {
        if (QWidget *screen = screenOf(c))
            AgendaFrame::of(c.session, screen)->openFor(c.entry.accountCode, c.entry.accountTitle);
    });
}

} // namespace statement

} // namespace zepo
