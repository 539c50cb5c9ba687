#include "maintenance/carry_over/carry_over_panel.h"

#include "core/login_state.h"
#include "maintenance/carry_over/carry_over.h"
#include "maintenance/hub.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QEvent>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

namespace {

enum Column { Firm, NewCode, NewName };

CarryOverPanel *panelOn(QWidget *hub)
{
    return hub ? hub->findChild<CarryOverPanel *>(QString(), Qt::FindDirectChildrenOnly) : nullptr;
}

} // namespace

CarryOverPanel::CarryOverPanel(Session &session, QWidget *hub)
    : QFrame(hub)
    , m_session(session)
    , m_grid(new Grid(this))
    , m_date(new DateBox(this))
    , m_start(new QPushButton(u"DEVRİ BAŞLAT"_s, this))
    , m_exit(new QPushButton(u"ÇIKIŞ"_s, this))
{
    setObjectName(u"Frame1"_s);
    setFrameShape(QFrame::Box);
    setAutoFillBackground(true);
    m_grid->setObjectName(u"MSFlexGrid1"_s);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    m_grid->setColumns({GridColumn(u"FİRMALAR"_s, 2500).aligned(left),
                        GridColumn(u"YENİ KOD"_s, 2500).aligned(left).editing(),
                        GridColumn(u"YENİ FİRMA İSMİ"_s, 3650).aligned(left).editing()});
    m_grid->setEditable(true);
    // The name column takes what the panel has left: a grid wider than the hub would slide its
    // firm codes out of sight as the typing moves right.
    m_grid->horizontalHeader()->setSectionResizeMode(NewName, QHeaderView::Stretch);
    m_date->setObjectName(u"DTPicker1"_s);
    m_start->setObjectName(u"Command1"_s);
    m_exit->setObjectName(u"Command2"_s);
    auto *dateLabel = new QLabel(u"DEVİR TARİHİ"_s, this);
    dateLabel->setObjectName(u"Label1"_s);
    dateLabel->setBuddy(m_date);

    auto *layout = new QGridLayout(this);
    layout->addWidget(m_grid, 0, 0, 1, 5);
    layout->addWidget(dateLabel, 1, 0);
    layout->addWidget(m_date, 1, 1);
    layout->addWidget(m_start, 1, 3);
    layout->addWidget(m_exit, 1, 4);
    layout->setColumnStretch(2, 1);
    // The free statement box is a support tool: nobody else sees it.
    if (session.supportLogin) {
        m_sql = new QLineEdit(this);
        m_sql->setObjectName(u"Text3"_s);
        auto *run = new QPushButton(u"ÇALIŞTIR"_s, this);
        run->setObjectName(u"Command9"_s);
        layout->addWidget(m_sql, 2, 0, 1, 4);
        layout->addWidget(run, 2, 4);
        connect(run, &QPushButton::clicked, this, [this] {
            if (m_running)
                return;
            hubHooks().run(u"RunSqlConsole"_s, m_session);
        });
    }
    connect(m_start, &QPushButton::clicked, this, &CarryOverPanel::start);
    connect(m_exit, &QPushButton::clicked, this, [this] {
        if (!m_running)
            hide();
    });
    setTabOrder(m_grid, m_date);
    setTabOrder(m_date, m_start);
    setTabOrder(m_start, m_exit);
    hub->installEventFilter(this);
    setGeometry(hub->rect());
}

bool CarryOverPanel::eventFilter(QObject *watched, QEvent *event)
{
    // The panel covers the hub's buttons whatever size the hub takes.
    if (watched == parent() && event->type() == QEvent::Resize)
        setGeometry(parentWidget()->rect());
    return QFrame::eventFilter(watched, event);
}

bool CarryOverPanel::fill()
{
    // The list and the day are shown only as read: a firm list read in part would carry over
    // nothing for the firms it left out.
    const Rows firms = m_session.masterConnection.rows(u"SELECT firkod FROM firma ORDER BY firkod"_s);
    if (sayReadFailed(u"Firma Listesi Okunamadı!"_s, firms.error))
        return false;
    QString error;
    const QDate proposed = proposedCarryOverDate(m_session, &error);
    if (sayReadFailed(u"Firmanın Hareket Tarihleri Okunamadı!"_s, error))
        return false;
    QList<GridRow> rows;
    for (const Row &f : firms)
        rows << GridRow(QStringList {f.value(0).toString(), QString(), QString()});
    m_grid->setRows(rows);
    m_grid->setCol(NewCode);
    m_date->setDate(proposed);
    return true;
}

void CarryOverPanel::start()
{
    if (m_running)
        return;
    QList<CarryOverRow> rows;
    for (int r = 1; r < m_grid->rows(); ++r)
        rows << CarryOverRow {m_grid->text(r, Firm), m_grid->text(r, NewCode), m_grid->text(r, NewName)};
    CarryOverOptions options;
    options.carried = [this](int row) { m_grid->setCellBackColor(row + 1, NewCode, QColor(0, 255, 0)); };
    m_running = true;
    StartCarryOver(m_session, rows, m_date->date(), options);
    m_running = false;
}

void CarryOverPanel::focusGrid()
{
    m_grid->setFocus();
}

QString CarryOverPanel::statement() const
{
    return m_sql ? m_sql->text() : QString();
}

void registerCarryOverHooks()
{
    hubHooks().set(u"ShowCarryOverPanel"_s, [](Session &s) {
        QWidget *hub = ScreenRegistry::instance().find(u"Form98"_s);
        if (!hub)
            return;
        CarryOverPanel *panel = panelOn(hub);
        if (!panel)
            panel = new CarryOverPanel(s, hub);
        if (!panel->fill())
            return;
        panel->show();
        panel->raise();
        panel->focusGrid();
    });
    hubHooks().set(u"RunSqlConsole"_s, [](Session &s) {
        if (!s.supportLogin)
            return;
        if (CarryOverPanel *panel = panelOn(ScreenRegistry::instance().find(u"Form98"_s)))
            RunSqlStatement(s, panel->statement());
    });
}

} // namespace zepo::maintenance
