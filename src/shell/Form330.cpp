#include "shell/Form330.h"

#include "accounts/requests.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "shell/home/day_notes.h"
#include "shell/home/due_documents.h"
#include "shell/home/home_sms.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCalendarWidget>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCharFormat>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::shell {

using namespace Qt::StringLiterals;

namespace {

constexpr int BranchColumn = 3;
constexpr int NameColumn = 4;
constexpr int TextColumn = 5;
constexpr int ItemNoColumn = 9;
// What the other columns take of the list's width; the text column has the rest.
constexpr int OtherColumnsTwips = 8600;
const QColor overdueColour(255, 192, 192);

void paintTrend(QLabel *label, RateTrend trend)
{
    if (trend != RateTrend::Down && trend != RateTrend::Up)
        return;
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, trend == RateTrend::Down ? QColor(Qt::red) : QColor(0, 192, 0));
    label->setPalette(p);
}

QLabel *label(QWidget *parent, const QString &name, const QString &text = QString())
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

} // namespace

Form330::Form330(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
    , m_agendaInSight(agendaShown())
{
    setObjectName(u"Form330"_s);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int decimals = m_session.amountDecimals;
    const QStringList headings = agendaHeadings();
    MSFlexGrid1->setColumns({
        GridColumn(headings[0], 1400).withKey(u"TaahhutTarihi"_s),
        GridColumn(headings[1], 1200).withKey(u"GorusmeTarihi"_s),
        GridColumn(headings[2], 600).withKey(u"Fark"_s),
        GridColumn(headings[3], 1000).withKey(u"Sube"_s),
        GridColumn(headings[4], 1800).withKey(u"FirmaIsmi"_s).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(headings[5], 1000).aligned(Qt::AlignLeft | Qt::AlignVCenter),
        GridColumn(headings[6], 1100).withKey(u"OncekiAySatis"_s).ofKind(GridKind::Money, decimals),
        GridColumn(headings[7], 1100).withKey(u"Bakiye"_s).ofKind(GridKind::Money, decimals),
        GridColumn(headings[8], 0),
        GridColumn(headings[9], 0),
    });
    MSFlexGrid1->setWidthsSection(u"Ajanda"_s);
    MSFlexGrid1->installEventFilter(this);
    Label1
        = label(this, u"Label1"_s,
                u"  [F1] Cari İşlemleri Görüntüle            [F2] Görüşme Sonuçlandı          [F3] Görüşme "
                "Kaydını Sil        [F9] Listeyi Excele Yazdır  "_s);
    // The legend follows the list's width; it does not widen the main window.
    Label1->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);

    Label2 = label(this, u"Label2"_s);
    QFont clock = Label2->font();
    clock.setPointSizeF(clock.pointSizeF() * 2.5);
    clock.setBold(true);
    Label2->setFont(clock);
    Label3 = label(this, u"Label3"_s);
    QFont date = Label3->font();
    date.setBold(true);
    Label3->setFont(date);
    Label6 = label(this, u"Label6"_s, u"USD:"_s);
    Label7 = label(this, u"Label7"_s, u"EURO:"_s);
    MonthView1 = new QCalendarWidget(this);
    MonthView1->setObjectName(u"MonthView1"_s);
    MonthView1->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    label5 = zepo::pictureButton(this, u"label5"_s, u"not.ico"_s, u"NOT DEFTERİ"_s);
    Label4 = label(this, u"Label4"_s, u"  [F8] :Kaydet              [ESC] :Kapat"_s);
    // The side keeps its width whether the note panel is shown or not.
    QSizePolicy legend = Label4->sizePolicy();
    legend.setRetainSizeWhenHidden(true);
    Label4->setSizePolicy(legend);
    Text1 = new QPlainTextEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setTabChangesFocus(true);
    Command5 = new QPushButton(u"KAYDET"_s, this);
    Command5->setObjectName(u"Command5"_s);

    auto *agenda = new QVBoxLayout;
    agenda->addWidget(MSFlexGrid1, 1);
    agenda->addWidget(Label1);
    agenda->addStretch();
    auto *side = new QVBoxLayout;
    side->addWidget(Label2);
    side->addWidget(Label3);
    side->addWidget(Label6);
    side->addWidget(Label7);
    side->addWidget(MonthView1);
    auto *noteBar = new QHBoxLayout;
    noteBar->addWidget(label5);
    noteBar->addWidget(Label4, 1);
    side->addLayout(noteBar);
    side->addWidget(Text1, 1);
    side->addWidget(Command5, 0, Qt::AlignRight);
    side->addStretch();
    auto *outer = new QHBoxLayout(this);
    outer->addLayout(agenda, 1);
    outer->addLayout(side, 0);

    Timer1 = new QTimer(this);
    Timer1->setInterval(3000);
    connect(Timer1, &QTimer::timeout, this, [this] { Label2->setText(now().toString(u"HH:mm"_s)); });

    load();

    m_keys->add({MSFlexGrid1}, {Qt::Key_F1}, [this] { jumpToStatement(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2}, [this] { changeAgendaItem(true); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F3}, [this] { changeAgendaItem(false); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F9},
                [this] { ExportAgendaToExcel(itemsInListOrder(), m_session.amountDecimals, today()); });
    m_keys->add({Text1}, {Qt::Key_Escape}, [this] { setNotePanelShown(false); });
    m_keys->add({Text1}, {Qt::Key_F8}, [this] { saveNote(); });
    connect(Command5, &QPushButton::clicked, this, &Form330::saveNote);
    connect(label5, &QToolButton::clicked, this, [this] {
        const bool show = !Text1->isVisible();
        setNotePanelShown(show);
        if (show)
            Text1->setFocus();
    });
    connect(MonthView1, &QCalendarWidget::selectionChanged, this, &Form330::dayChosen);
    connect(MonthView1, &QCalendarWidget::currentPageChanged, this, [this] { markNoteDays(false); });
    Timer1->start();
}

void Form330::load()
{
    applyFormBackColor(this, m_session);
    const QDate day = today();
    MonthView1->setSelectedDate(day);
    Label3->setText(formatLongDate(day));
    const std::optional<QString> note = loadDayNote(m_session.firmConnection, day);
    Text1->setPlainText(note.value_or(QString()));
    setNotePanelShown(note.has_value());

    aktar();
    runHomeSmsSteps(m_session, now());

    const QString due = documentsFallingDueText(
        documentsFallingDue(m_session.sharedConnection, m_session.firmConnection, day));
    if (!due.isEmpty())
        say(due, Icon::None, QCoreApplication::applicationName());
    if (MSFlexGrid1->isHidden())
        MonthView1->setFocus();
    else
        MSFlexGrid1->setFocus();
}

void Form330::aktar()
{
    if (agendaSkipped(m_session.serverName)) {
        // Left unfilled; only the agenda switch decides whether its headings are in sight.
        MSFlexGrid1->setVisible(m_agendaInSight);
        Label1->setVisible(m_agendaInSight);
        return;
    }
    const int decimals = m_session.amountDecimals;
    m_items = loadAgenda(m_session.sharedConnection, m_session.firmBranch, today());
    QList<GridRow> rows;
    for (const AgendaItem &item : std::as_const(m_items)) {
        GridRow row(agendaItemTexts(item, decimals));
        // Sorting by a heading goes by the dates and amounts, not by their texts.
        row.setValue(0, item.due);
        row.setValue(1, item.meeting);
        if (item.previousMonthSales > Money())
            row.setValue(6, QVariant::fromValue(item.previousMonthSales));
        row.setValue(7, QVariant::fromValue(item.balance));
        if (item.overdue) {
            for (int c = 0; c <= 7; ++c)
                row.setColors(c, 0, overdueColour.rgba());
        }
        rows << row;
    }
    MSFlexGrid1->setRows(std::move(rows));
    const bool inSight = m_agendaInSight && !m_items.isEmpty();
    MSFlexGrid1->setVisible(inSight);
    Label1->setVisible(inSight);
}

void Form330::activated()
{
    Label2->setText(now().toString(u"HH:mm"_s));
    Label3->setText(formatLongDate(today()));
    fitAgendaText();
    markNoteDays(false);
    showRates();
}

void Form330::fitAgendaText()
{
    const int width = pixelsToTwips(MSFlexGrid1->viewport()->width());
    if (width > OtherColumnsTwips)
        MSFlexGrid1->setColWidth(TextColumn, width - OtherColumnsTwips);
}

void Form330::dayChosen()
{
    const QDate day = MonthView1->selectedDate();
    Label3->setText(formatLongDate(day));
    Text1->setPlainText(loadDayNote(m_session.firmConnection, day).value_or(QString()));
    setNotePanelShown(!Text1->toPlainText().isEmpty());
}

void Form330::markNoteDays(bool again)
{
    const QDate shown(MonthView1->yearShown(), MonthView1->monthShown(), 1);
    if (!again && shown == boldMonthDate)
        return;
    MonthView1->setDateTextFormat(QDate(), QTextCharFormat());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    for (int day : noteDaysOfMonth(m_session.firmConnection, shown.year(), shown.month()))
        MonthView1->setDateTextFormat(QDate(shown.year(), shown.month(), day), bold);
    boldMonthDate = shown;
}

void Form330::setNotePanelShown(bool shown)
{
    if (!shown && Text1->hasFocus())
        MonthView1->setFocus();
    Text1->setVisible(shown);
    Command5->setVisible(shown);
    Label4->setVisible(shown);
}

void Form330::saveNote()
{
    const QDate day = MonthView1->selectedDate();
    const QString text = Text1->toPlainText();
    QString error;
    if (!saveDayNote(m_session.firmConnection, m_session.currentUserCode, day, text, &error)) {
        say(error.isEmpty() ? u"Kayıt Yapılmadı!"_s : u"Kayıt Yapılmadı!\n"_s + error, Icon::Critical,
            u"Uyarı"_s);
        return;
    }
    if (text.isEmpty()) {
        MonthView1->setDateTextFormat(day, QTextCharFormat());
        setNotePanelShown(false);
    } else {
        markNoteDays(true);
    }
    say(u"Kaydedildi."_s, Icon::Information, u"Zepo"_s);
}

void Form330::showRates()
{
    Label6->setText(u"Usd : "_s);
    Label7->setText(u"Euro: "_s);
    if (!ratesShownOnHome()) {
        Label6->setEnabled(false);
        Label7->setEnabled(false);
        return;
    }
    const QDate day = today();
    const DayRates rates = m_rates.today(m_session.masterConnection, day);
    Label6->setText(Label6->text() + rates.usd.format(4));
    Label7->setText(Label7->text() + rates.eur.format(4));
    const RateTrends trends = rateTrends(m_session.masterConnection, day, rates.usd, rates.eur);
    paintTrend(Label6, trends.usd);
    paintTrend(Label7, trends.eur);
}

std::optional<AgendaItem> Form330::itemAt(int row) const
{
    const QString name = MSFlexGrid1->text(row, NameColumn);
    const QString number = MSFlexGrid1->text(row, ItemNoColumn);
    for (const AgendaItem &item : m_items) {
        if (item.accountName == name && item.itemNo.toPlainString() == number)
            return item;
    }
    return std::nullopt;
}

QList<AgendaItem> Form330::itemsInListOrder() const
{
    QList<AgendaItem> items;
    for (int row = 1; row < MSFlexGrid1->rows(); ++row) {
        if (const std::optional<AgendaItem> item = itemAt(row))
            items << *item;
    }
    return items;
}

void Form330::jumpToStatement()
{
    const std::optional<AgendaItem> item = itemAt(MSFlexGrid1->row());
    if (!item)
        return;
    const ScreenJump jump = statementJump(*item);
    ScreenRegistry::instance().show(jump.screen, AccountStatementPreset {jump.accountCode});
}

void Form330::changeAgendaItem(bool conclude)
{
    const int row = MSFlexGrid1->row();
    const std::optional<AgendaItem> item = itemAt(row);
    if (!item || !agendaItemChangeable(m_session.firmBranch, MSFlexGrid1->text(row, BranchColumn)))
        return;
    const QString question = conclude ? u"Görüşme Sonuçlanacaktır! Onaylıyor Musunuz?"_s
                                      : u"Görüşme Kaydı Silinecektir! Onaylıyor Musunuz?"_s;
    if (!askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s))
        return;
    QString error;
    const bool done = conclude ? concludeAgendaItem(m_session.sharedConnection, *item, &error)
                               : deleteAgendaItem(m_session.sharedConnection, *item, &error);
    if (!done)
        say(u"Kayıt Yapılmadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    aktar();
}

bool Form330::event(QEvent *event)
{
    if (event->type() == QEvent::ParentChange)
        takeFrame();
    return QWidget::event(event);
}

void Form330::takeFrame()
{
    // In the main window the screen has no caption and fills the document area.
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (!frame || frame == m_frame)
        return;
    m_frame = frame;
    frame->setWindowFlags(Qt::FramelessWindowHint);
    connect(frame, &QMdiSubWindow::aboutToActivate, this, &Form330::activated);
    if (QMdiArea *area = frame->mdiArea())
        area->viewport()->installEventFilter(this);
}

void Form330::fillFrame()
{
    if (m_frame && m_frame->mdiArea())
        m_frame->setGeometry(m_frame->mdiArea()->viewport()->rect());
}

void Form330::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    fillFrame();
    activated();
}

bool Form330::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Resize) {
        if (watched == MSFlexGrid1)
            fitAgendaText();
        else if (m_frame && m_frame->mdiArea() && watched == m_frame->mdiArea()->viewport())
            fillFrame();
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace zepo::shell
