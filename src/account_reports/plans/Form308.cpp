#include "account_reports/plans/Form308.h"

#include "account_reports/plans/plan_grid.h"
#include "account_reports/plans/plan_prints.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports::plans {

Form308::Form308(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form308"_s, u"AYLIK ÖDEME PLANI"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command7 = stock::exitButton(this, u"command7"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, command7});
    bar->addWidget(new QLabel(u"İşlemler"_s, this));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->addItems(planFilterTexts());
    bar->addWidget(Combo2);
    bar->addWidget(new QLabel(u"Dönem Seç"_s, this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(DTPicker1);
    Label1 = new QLabel(this);
    Label1->setObjectName(u"Label1"_s);
    bar->addWidget(Label1);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(planColumns(session.amountDecimals, false, {1300, 9000, 2000, 2000, 1000, 2000}));
    MSFlexGrid1->setMarkPaint(QColor(255, 0, 0));
    outer->addWidget(MSFlexGrid1, 1);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    auto *foot = new QGridLayout(Frame1);
    const QList<QLineEdit *> boxes = addTotalBoxes(Frame1, foot,
                                                   {{u"Text1"_s, u"Toplam Ödeme"_s, 0, 0},
                                                    {u"Text3"_s, u"Ödenenler"_s, 0, 2},
                                                    {u"Text6"_s, u"Kalan Ödeme"_s, 0, 4},
                                                    {u"Text2"_s, u"Toplam Tahsilat"_s, 1, 0},
                                                    {u"Text4"_s, u"Tahsil Edilenler"_s, 1, 2},
                                                    {u"Text5"_s, u"Kalan Tahsilat"_s, 1, 4}});
    Text1 = boxes[0], Text3 = boxes[1], Text6 = boxes[2], Text2 = boxes[3], Text4 = boxes[4],
    Text5 = boxes[5];
    foot->setColumnStretch(6, 1);
    outer->addWidget(Frame1);

    connect(Combo2, &QComboBox::activated, this, [this] { MonthlyPaymentPlan(); });
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { MonthlyPaymentPlan(); });
    connect(command6, &QToolButton::clicked, this, &Form308::PrintMonthlyPaymentPlan);
    connect(MSFlexGrid1, &Grid::rowActivated, this, [this](int) { toggleMark(); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    {
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(today());
    }
    MonthlyPaymentPlan();
    resize(1200, 700);
}

void Form308::MonthlyPaymentPlan()
{
    // A date half typed lists nothing until it is whole.
    const QDate picked = DTPicker1->date();
    if (!picked.isValid())
        return;
    Label1->setText(periodText(picked));
    MSFlexGrid1->clear();
    m_marks.clear();
    const int places = m_session.amountDecimals;
    PaymentPlan plan;
    {
        const WaitWindow wait(u"LÜTFEN BEKLEYİN..."_s);
        plan = plans::MonthlyPaymentPlan(m_session.firmConnection, m_session.sharedConnection,
                                         PlanFilter(std::max(0, Combo2->currentIndex())), picked, places);
    }
    if (!plan.error.isEmpty())
        say(u"Plan Hazırlanamadı!\n"_s + plan.error, Icon::Critical, u"Uyarı"_s);
    showPlanRows(MSFlexGrid1, plan, places, PlanColumnCount - 1);
    m_totals = plan.totals;
    showTotals(plan.totals, places, Text1, Text2, Text3, Text4, Text6, Text5);
}

void Form308::toggleMark()
{
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    QStringList cells;
    for (int c = 0; c < PlanColumnCount - 1; ++c)
        cells << MSFlexGrid1->text(row, c);
    cells << QString();
    if (togglePlanMark(m_marks, cells, MSFlexGrid1->isMarked(row), MarkRule::NotSettled))
        MSFlexGrid1->toggleMark(row);
    MSFlexGrid1->setCol(0);
}

void Form308::PrintMonthlyPaymentPlan()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const ReportTables tables = MonthlyPrintTables(MSFlexGrid1->exportTexts(), m_totals, DTPicker1->date());
    reports::PrintReportRows(m_session.firmName, u"athode.rpt"_s, tables.first().first,
                             tables.first().second);
}

} // namespace zepo::account_reports::plans
