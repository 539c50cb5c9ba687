#include "account_reports/plans/Form55.h"

#include "account_reports/plans/plan_grid.h"
#include "account_reports/plans/plan_prints.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports::plans {

namespace {

const QColor MarkColour(255, 0, 0);

QLineEdit *lineBox(QWidget *parent, const QString &name, int width)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setFixedWidth(width);
    return box;
}

} // namespace

Form55::Form55(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form55"_s, u"TAHSİLAT VE ÖDEME PLANI"_s);
    b2 = stock::reportButton(this, u"b2"_s, u"yeni.ico"_s, u"YENİ KAYIT"_s);
    b3 = stock::reportButton(this, u"b3"_s, u"duzelt.ico"_s, u"DÜZELT"_s);
    b4 = stock::reportButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    Com44 = stock::reportButton(this, u"Com44"_s, u"onayla.ico"_s, u"ÖDENDİ"_s);
    Command6 = stock::printButton(this, u"Command6"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b2, b3, b4, Com44, Command6, b8});
    bar->addWidget(new QLabel(u"İşlemler"_s, this));
    Combo2 = new QComboBox(this);
    Combo2->setObjectName(u"Combo2"_s);
    Combo2->addItems(planFilterTexts());
    Combo2->setCurrentIndex(-1);
    bar->addWidget(Combo2);
    bar->addStretch();
    Label6 = new QLabel(this);
    Label6->setObjectName(u"Label6"_s);
    bar->addWidget(Label6);
    outer->addLayout(bar);

    // The planned item's panel.
    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *entry = new QVBoxLayout(Frame1);
    Label9 = new QLabel(Frame1);
    Label9->setObjectName(u"Label9"_s);
    MASKEDBOX1 = new DateBox(Frame1);
    MASKEDBOX1->setObjectName(u"MASKEDBOX1"_s);
    MASKEDBOX1->setFixedWidth(140);
    Text12 = lineBox(Frame1, u"Text12"_s, 100);
    Text14 = lineBox(Frame1, u"Text14"_s, 100);
    Text14->setReadOnly(true);
    Command3 = new QPushButton(u"ÖDEME"_s, Frame1);
    Command3->setObjectName(u"Command3"_s);
    Command4 = new QPushButton(u"TAHSİLAT"_s, Frame1);
    Command4->setObjectName(u"Command4"_s);
    for (QPushButton *b : {Command3, Command4})
        b->setAutoDefault(true);
    Text11 = lineBox(Frame1, u"Text11"_s, 420);
    Text9 = new MoneyBox(Frame1, session.amountDecimals);
    Text9->setObjectName(u"Text9"_s);
    Text9->setFixedWidth(160);
    entry->addWidget(Label9);
    auto *line1 = new QHBoxLayout, *line2 = new QHBoxLayout;
    line1->addWidget(new QLabel(u"Vade Tarihi"_s, Frame1));
    line1->addWidget(MASKEDBOX1);
    line1->addWidget(new QLabel(u"Fiş No"_s, Frame1));
    line1->addWidget(Text12);
    line1->addWidget(new QLabel(u"İşlem"_s, Frame1));
    line1->addWidget(Text14);
    line1->addWidget(Command3);
    line1->addWidget(Command4);
    line1->addStretch();
    line2->addWidget(new QLabel(u"Açıklama"_s, Frame1));
    line2->addWidget(Text11);
    line2->addWidget(new QLabel(u"Tutar"_s, Frame1));
    line2->addWidget(Text9);
    line2->addStretch();
    entry->addLayout(line1);
    entry->addLayout(line2);
    Frame1->hide();
    outer->addWidget(Frame1);

    // The date range of the print and the Excel copy.
    Frame3 = new QFrame(this);
    Frame3->setObjectName(u"Frame3"_s);
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto *range = new QHBoxLayout(Frame3);
    maskedbox3 = new DateBox(Frame3);
    maskedbox3->setObjectName(u"maskedbox3"_s);
    maskedbox3->setFixedWidth(140);
    MASKEDBOX2 = new DateBox(Frame3);
    MASKEDBOX2->setObjectName(u"MASKEDBOX2"_s);
    MASKEDBOX2->setFixedWidth(140);
    cyaz = stock::printButton(this, u"cyaz"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    cipt = stock::reportButton(this, u"cipt"_s, u"iptal.ico"_s, u"KAPAT"_s);
    range->addWidget(new QLabel(u"Tarih Aralığı"_s, Frame3));
    range->addWidget(new QLabel(u"İlk Tarih"_s, Frame3));
    range->addWidget(maskedbox3);
    range->addWidget(new QLabel(u"Son Tarih"_s, Frame3));
    range->addWidget(MASKEDBOX2);
    for (QToolButton *b : {cyaz, Cmd_excelprn, cipt})
        range->addWidget(b);
    range->addStretch();
    Frame3->hide();
    outer->addWidget(Frame3);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(planColumns(session.amountDecimals, true, {1500, 9000, 2000, 2000, 1500, 1500}));
    MSFlexGrid1->setMarkPaint(MarkColour);
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QGridLayout;
    const QList<QLineEdit *> boxes = addTotalBoxes(this, foot,
                                                   {{u"Text1"_s, u"Toplam Ödemeler"_s, 0, 0},
                                                    {u"Text3"_s, u"Ödenenler"_s, 1, 0},
                                                    {u"Text5"_s, u"Kalan Ödemeler"_s, 2, 0},
                                                    {u"Text2"_s, u"Toplam Tahsilatlar"_s, 0, 3},
                                                    {u"Text4"_s, u"Tahsil Edilenler"_s, 1, 3},
                                                    {u"Text6"_s, u"Kalan Tahsilatlar"_s, 2, 3}});
    Text1 = boxes[0], Text3 = boxes[1], Text5 = boxes[2], Text2 = boxes[3], Text4 = boxes[4],
    Text6 = boxes[5];
    foot->setColumnStretch(2, 1);
    outer->addLayout(foot);

    connect(Combo2, &QComboBox::activated, this, [this] { BuildPaymentPlan(); });
    connect(b2, &QToolButton::clicked, this, &Form55::NewPlannedItem);
    connect(b3, &QToolButton::clicked, this, &Form55::EditPlannedItem);
    connect(b4, &QToolButton::clicked, this, &Form55::DeletePlannedItem);
    connect(Com44, &QToolButton::clicked, this, &Form55::MarkPlanItemPaid);
    connect(Command6, &QToolButton::clicked, this, &Form55::PrintPaymentPlan);
    connect(cyaz, &QToolButton::clicked, this, &Form55::PrintPaymentPlan);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form55::ExportPaymentPlanToExcel);
    connect(cipt, &QToolButton::clicked, this, &Form55::closeRange);
    connect(MSFlexGrid1, &Grid::rowActivated, this, [this](int) { TogglePlanRowMark(); });
    const auto choose = [this](const QString &word) {
        Text14->setText(word);
        Text11->setFocus();
    };
    connect(Command3, &QPushButton::clicked, this, [choose] { choose(u"ÖDEME"_s); });
    connect(Command4, &QPushButton::clicked, this, [choose] { choose(u"TAHSİLAT"_s); });

    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSFlexGrid1}, {Qt::Key_F5}, [this] { NewPlannedItem(); });
    keys->add({MSFlexGrid1}, {Qt::Key_F6}, [this] { EditPlannedItem(); });
    keys->add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeletePlannedItem(); });
    keys->add({MSFlexGrid1}, {Qt::Key_F10}, [this] { MarkPlanItemPaid(); });
    keys->add({MASKEDBOX1}, {Qt::Key_Return}, [this] { Text12->setFocus(); });
    keys->add({Text12}, {Qt::Key_Return}, [this] {
        if (Text12->text().isEmpty())
            Text12->setText(u"0"_s);
        Command3->setFocus();
    });
    keys->add({Text11}, {Qt::Key_Return}, [this] { Text9->setFocus(); });
    keys->add({Text9}, {Qt::Key_Return}, [this] { SavePlannedItem(); });
    keys->add({MASKEDBOX1, Text12, Command3, Command4, Text11, Text9}, {Qt::Key_Escape},
              [this] { closePanel(); });
    keys->add({maskedbox3}, {Qt::Key_Return}, [this] {
        MASKEDBOX2->setDate(QDate(today().year(), 12, 31));
        MASKEDBOX2->setFocus();
    });
    keys->add({MASKEDBOX2}, {Qt::Key_Return}, [this] {
        if (MASKEDBOX2->date() >= maskedbox3->date())
            PrintPaymentPlan();
    });
    keys->add({maskedbox3, MASKEDBOX2}, {Qt::Key_Escape}, [this] { closeRange(); });
    resize(1200, 700);
}

void Form55::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Label6->setText(formatLongDate(today()));
    // The first showing builds the whole plan; later ones keep the marks.
    if (!m_built) {
        m_built = true;
        QTimer::singleShot(0, this, [this] {
            Combo2->setCurrentIndex(0);
            BuildPaymentPlan();
        });
    }
}

void Form55::BuildPaymentPlan()
{
    MSFlexGrid1->clear();
    m_marks.clear();
    const int places = m_session.amountDecimals;
    PaymentPlan plan;
    {
        const WaitWindow wait(u"LÜTFEN BEKLEYİN..."_s);
        plan = plans::BuildPaymentPlan(m_session.firmConnection, m_session.sharedConnection,
                                       PlanFilter(std::max(0, Combo2->currentIndex())), places);
    }
    if (!plan.error.isEmpty())
        say(u"Plan Hazırlanamadı!\n"_s + plan.error, Icon::Critical, u"Uyarı"_s);
    showPlanRows(MSFlexGrid1, plan, places, PlanColumnCount);
    showTotals(plan.totals, places, Text1, Text2, Text3, Text4, Text5, Text6);
}

void Form55::TogglePlanRowMark()
{
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    QStringList cells;
    for (int c = 0; c < PlanColumnCount; ++c)
        cells << MSFlexGrid1->text(row, c);
    if (togglePlanMark(m_marks, cells, MSFlexGrid1->isMarked(row), MarkRule::Settleable))
        MSFlexGrid1->toggleMark(row);
    MSFlexGrid1->setCol(0);
}

void Form55::MarkPlanItemPaid()
{
    MSFlexGrid1->setFocus();
    if (SettlePlanRows(m_session, m_marks))
        BuildPaymentPlan();
}

void Form55::NewPlannedItem()
{
    if (FirmWriteLock(m_session))
        return;
    MSFlexGrid1->setFocus();
    if (m_session.rightMovements != 1)
        return;
    m_editing.reset();
    Label9->setText(u"YENİ KAYIT"_s);
    MASKEDBOX1->setDate(today());
    Text12->clear();
    Text14->clear();
    Text11->clear();
    Text9->setValue(Money());
    Frame1->show();
    MASKEDBOX1->setFocus();
}

bool Form55::currentIs(const QString &kind, bool openOnly) const
{
    const int row = MSFlexGrid1->row();
    return row >= 1 && MSFlexGrid1->text(row, KindCol) == kind
        && !(openOnly && MSFlexGrid1->text(row, StateCol) == SettledWord);
}

void Form55::EditPlannedItem()
{
    if (FirmWriteLock(m_session))
        return;
    MSFlexGrid1->setFocus();
    if (!MSFlexGrid1->hasDataRows() || m_session.rightDelete != 1 || !currentIs(u"MASRAF"_s, true))
        return;
    const PostingNo record = PostingNo::of(ToMoney(MSFlexGrid1->text(MSFlexGrid1->row(), RecordCol)));
    const std::optional<PlannedItem> item = ReadPlannedItem(m_session, record);
    if (!item)
        return;
    m_editing = record;
    Label9->setText(u"DÜZELTME BÖLÜMÜ"_s);
    MASKEDBOX1->setDate(item->due);
    Text12->setText(item->slipNumber);
    Text14->setText(item->operation);
    Text11->setText(item->text);
    Text9->setValue(item->amount);
    Frame1->show();
    MASKEDBOX1->setFocus();
}

void Form55::DeletePlannedItem()
{
    if (FirmWriteLock(m_session))
        return;
    MSFlexGrid1->setFocus();
    if (!MSFlexGrid1->hasDataRows() || !currentIs(u"MASRAF"_s, false))
        return;
    const PostingNo record = PostingNo::of(ToMoney(MSFlexGrid1->text(MSFlexGrid1->row(), RecordCol)));
    if (plans::DeletePlannedItem(m_session, record))
        BuildPaymentPlan();
}

void Form55::SavePlannedItem()
{
    if (!amountsReadable(Frame1))
        return;
    const PlannedItem item {MASKEDBOX1->date(), Text12->text(), Text14->text(), Text11->text(),
                            Text9->value()};
    if (!plans::SavePlannedItem(m_session, item, m_editing))
        return;
    closePanel();
    BuildPaymentPlan();
}

void Form55::closePanel()
{
    m_editing.reset();
    Frame1->hide();
    MSFlexGrid1->setFocus();
}

void Form55::closeRange()
{
    Frame3->hide();
    MSFlexGrid1->setFocus();
}

void Form55::PrintPaymentPlan()
{
    MSFlexGrid1->setFocus();
    if (MSFlexGrid1->rows() < 3 || m_session.rightReports != 1)
        return;
    if (Frame3->isHidden()) {
        const int year = today().year();
        maskedbox3->setDate(QDate(year, 1, 1));
        MASKEDBOX2->setDate(QDate(year, 12, 31));
        Frame3->show();
        maskedbox3->setFocus();
        return;
    }
    Frame3->hide();
    const ReportTables tables = PlanPrintTables(MSFlexGrid1->exportTexts(), maskedbox3->date(),
                                                MASKEDBOX2->date(), m_session.amountDecimals);
    reports::PrintReportRows(m_session.firmName, u"planlama.rpt"_s, tables.first().first,
                             tables.first().second);
}

void Form55::ExportPaymentPlanToExcel()
{
    const QDate first = maskedbox3->date(), last = MASKEDBOX2->date();
    if (!first.isValid() || !last.isValid() || first > last || !MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillPlanSheet(*book, Combo2->currentText(), today(), first, last, MSFlexGrid1->exportTexts(),
                  m_session.amountDecimals);
    ShowExcelWorkbook(*book);
    closeRange();
}

} // namespace zepo::account_reports::plans
