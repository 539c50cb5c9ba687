#include "lookups/Form401.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "ui/screen_activation.h"
#include "ui/timer_tick.h"
#include "lookups/tanker_list.h"

#include <QHBoxLayout>
#include <QTimer>

namespace zepo::lookups {

namespace {

enum { KeyColumn = 8 };

QList<GridColumn> tankerColumns()
{
    return {
        GridColumn(QStringLiteral("PLAKA"), 1100).withKey(QStringLiteral("Plaka")),
        GridColumn(QStringLiteral("DEPO İSMİ"), 2000).withKey(QStringLiteral("Depo")),
        GridColumn(QStringLiteral("HACİM"), 2000).withKey(QStringLiteral("Hacim")),
        GridColumn(QStringLiteral("DOLUM"), 1500).withKey(QStringLiteral("Dolum")).ofKind(GridKind::Number),
        GridColumn(QStringLiteral("SATIŞ"), 1500).withKey(QStringLiteral("Satis")).ofKind(GridKind::Number),
        GridColumn(QStringLiteral("KALAN"), 1500).withKey(QStringLiteral("Kalan")).ofKind(GridKind::Number),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0),
        GridColumn(QString(), 0)};
}

} // namespace

Form401::Form401(Session &session, QWidget *parent)
    : LookupList(session, QStringLiteral("Form401"), QStringLiteral("TANKER LİSTESİ"), parent)
{
    addCloseButton(QStringLiteral("b8"));
    buttonBar()->addStretch();
    searchFrame()->hide();
    addGrid(QStringLiteral("MSFlexGrid1"), tankerColumns(), QStringLiteral("Tanker_Liste"));
    setTypeAhead({{-1}, {}, false}); // no search box: typing stays on the grid
    setMailbox(&handoffs().passedRecordKey, KeyColumn);

    // The list fills just after it is shown, so it comes up at once.
    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(30);
    Timer1->setSingleShot(true);
    // A box standing keeps the list waiting for its close; the fill is still the opening's own read.
    connect(Timer1, &QTimer::timeout, this, [this] {
        if (tickWouldIntrude({m_session.firmConnection}))
            Timer1->start();
        else
            FillTankerList();
    });
    // Each time the list is shown or the active screen again it is read anew: what the tanker
    // screens changed meanwhile shows, and the grid is never left empty.
    m_activation = new ScreenActivation(this, [this] {
        prepare();
        Timer1->start();
    });
    Timer1->start();
}

void Form401::showEvent(QShowEvent *event)
{
    LookupList::showEvent(event);
    prepare();
    Timer1->start();
}

void Form401::prepare()
{
    showRows({}, false);
}

void Form401::FillTankerList()
{
    const TankerRows tankers = tankerListRows(m_session.firmConnection);
    if (!tankers.ok())
        sayFailure(QStringLiteral("Tanker Listesi Okunamadı!"), tankers.error);
    QList<GridRow> rows;
    rows.reserve(tankers.rows.size());
    for (const TankerListRow &t : tankers.rows)
        rows << GridRow(
            QStringList {t.plate, t.tank, t.volume, t.filled, t.sold, t.remaining, {}, {}, t.no, {}});
    showRows(std::move(rows), false);
}

void Form401::enterOnGrid()
{
    // An empty list hands back 0, which the tanker screens load nothing for.
    Handoffs &h = handoffs();
    h.passedRecordKey = ToMoney(grid()->text(grid()->row(), KeyColumn)).toPlainString();
    // The screen that asked loads the tanker from its timer; the tag stays for its next search.
    if (h.callerTag == QLatin1String("402") || h.callerTag == QLatin1String("403"))
        startTankerPickTimer(h.callerTag);
    closeAnswering(h.passedRecordKey);
}

} // namespace zepo::lookups
