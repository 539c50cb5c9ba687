#include "fuel/reports/totalizer_view.h"

#include "core/login_state.h"
#include "core/services.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

TotalizerView::TotalizerView(Session &session, TotalizerPeriod period, const QList<int> &widths,
                             QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_period(period)
{
    const bool monthly = period == TotalizerPeriod::Month;
    setWindowTitle(totalizerCaption(period));
    applyFormBackColor(this, session);
    const Controls c(this);
    DTPicker1 = named(new QDateEdit(this), u"DTPicker1"_s);
    DTPicker1->setLocale(QLocale(QLocale::Turkish, QLocale::Turkey));
    DTPicker1->setDisplayFormat(monthly ? u"MMMM yyyy"_s : u"dd/MM/yyyy"_s);
    DTPicker1->setCalendarPopup(true);
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    const QStringList headings {u"Pompa"_s, u"Tabanca"_s,   u"Stok"_s,      u"Son Sayaç"_s,
                                u"Ayar"_s,  u"İlk Sayaç"_s, u"Sat.Litre"_s, u"Tutar"_s};
    QList<GridColumn> columns;
    for (int i = 0; i < headings.size(); ++i) {
        columns << GridColumn(headings[i], widths.value(i));
        if (i >= 3)
            columns.last().kind = GridKind::Money;
    }
    for (int i = 0; i < 5; ++i)
        columns << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(columns);
    Text1 = c.readOnly(u"Text1"_s);
    Text1->setAlignment(Qt::AlignRight);
    command4 = named(new QPushButton(u"YAZDIR"_s, this), u"command4"_s);
    command7 = c.closeButton(u"command7"_s);

    auto *outer = new QVBoxLayout(this);
    auto *top = new QHBoxLayout;
    top->addWidget(c.boldCaption(totalizerCaption(period)));
    top->addSpacing(12);
    top->addWidget(DTPicker1);
    top->addStretch(1);
    top->addWidget(command4);
    top->addWidget(command7);
    outer->addLayout(top);
    outer->addWidget(MSFlexGrid1, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(c.caption(monthly ? u"Toplam"_s : u"TOPLAM"_s));
    bottom->addWidget(Text1);
    outer->addLayout(bottom);

    paintOnFocus({DTPicker1, command4});
    connect(DTPicker1, &QDateEdit::dateChanged, this, &TotalizerView::Rebuild);
    connect(command4, &QPushButton::clicked, this, &TotalizerView::Print);
    connect(command7, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    auto *keys = new KeyTable(this);
    keys->add({DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({DTPicker1, MSFlexGrid1}, {Qt::Key_F9}, [this] { Print(); });
    new ScreenActivation(this, [this] { Activate(); });

    resize(1000, 560);
    Activate();
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void TotalizerView::Activate()
{
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(today());
    Rebuild();
}

void TotalizerView::Rebuild()
{
    m_report = m_period == TotalizerPeriod::Month
        ? BuildMonthlyTotalizer(m_session.firmConnection, DTPicker1->date())
        : BuildDailyTotalizer(m_session.firmConnection, DTPicker1->date());
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_report.rows.size());
    for (const TotalizerRow &t : std::as_const(m_report.rows)) {
        // The daily report shows the test litres as they are.
        GridCell test
            = m_period == TotalizerPeriod::Month ? GridCell::money(t.test, places) : GridCell::amount(t.test);
        rows << GridRow {t.pump,
                         t.nozzle,
                         t.product,
                         GridCell::money(t.last, places),
                         std::move(test),
                         GridCell::money(t.first, places),
                         GridCell::money(t.litres, places),
                         GridCell::money(t.amount, places),
                         GridCell::amount(t.last),
                         GridCell::amount(t.test),
                         GridCell::amount(t.first),
                         GridCell::amount(t.litres),
                         GridCell::amount(t.amount)};
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(m_report.total.format(places));
}

void TotalizerView::Print()
{
    PrintTotalizer(m_session, m_report, m_period, DTPicker1->date());
}

} // namespace zepo::fuel
