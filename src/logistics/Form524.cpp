#include "logistics/Form524.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "logistics/reports/customer_names.h"
#include "logistics/reports/profit_loss.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

enum { FirstAmountColumn = 4, InvoicedIncomeColumn = 7, ColumnCount = 20 };
const QString allCustomers = u"TÜM FİRMALAR"_s;

} // namespace

Form524::Form524(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form524"_s, u"LOJİSTİK KAR-ZARAR RAPORU"_s);
    command7 = stock::reportButton(this, u"command7"_s, u"excel.ico"_s, u"EXCELE AKTAR"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command7, b1});
    const Controls c(this);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(profitLossCriteria);
    Combo2 = c.combo(u"Combo2"_s);
    Combo4 = c.combo(u"Combo4"_s);
    Combo4->addItems(profitLossDirections);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(QDate(today().year(), 1, 1));
    DTPicker2->setDate(today());
    Command4 = new QPushButton(u"YENİLE"_s, this);
    Command4->setObjectName(u"Command4"_s);
    bar->addWidget(Command4);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addLayout(
        formRows(this,
                 {{{u"Kriter Seçin :"_s, Combo1}, {u"Firma Seçin :"_s, Combo2}, {QString(), Combo4}},
                  {{u"İlk Tarih"_s, DTPicker1}, {u"Son Tarih"_s, DTPicker2}}}));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const Qt::Alignment centre = Qt::AlignCenter, left = Qt::AlignLeft | Qt::AlignVCenter;
    QList<GridColumn> columns {
        GridColumn(u"Tarih"_s, 1300).aligned(centre), GridColumn(u"İş No"_s, 900).aligned(centre),
        GridColumn(u"Firma"_s, 3500).aligned(left), GridColumn(u"Güzergah"_s, 4000).aligned(left)};
    for (const QString &h :
         {u"Gelir"_s, u"Gider"_s, u"Kalan"_s, u"Ftr.Gelir"_s, u"Ftr.Gider"_s, u"FtrKalan"_s, u"Bek.Ftr"_s})
        columns << GridColumn(h, 1500).ofKind(GridKind::Money, session.amountDecimals);
    while (columns.size() < ColumnCount)
        columns << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    Combo2->addItem(allCustomers);
    for (const auto &[code, title] : workOrderCustomers(session.firmConnection, session.sharedConnection))
        Combo2->addItem(title, code);
    Combo2->setCurrentIndex(-1);

    connect(Command4, &QPushButton::clicked, this, &Form524::ListLogisticsProfitLoss);
    connect(command7, &QToolButton::clicked, this, &Form524::ExportLogisticsProfitLoss);
    auto *keys = new KeyTable(this);
    keys->add({Combo1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1300, 650);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form524::ListLogisticsProfitLoss()
{
    if (Combo1->currentIndex() < 0 || Combo2->currentIndex() < 0)
        return;
    ProfitLossFilter filter;
    filter.criterion = Combo1->currentText();
    // Each name keeps the code it was listed for.
    filter.customer = Combo2->currentIndex() == 0 ? QString() : Combo2->currentData().toString();
    filter.direction = Combo4->currentText();
    filter.from = DTPicker1->date();
    filter.to = DTPicker2->date();
    const int places = m_session.amountDecimals;
    ProfitLossReport report;
    {
        const WaitWindow wait;
        report = LogisticsProfitLoss(m_session.firmConnection, m_session.sharedConnection, filter, places);
    }
    // A refused read leaves the report on view as it was.
    if (sayReadFailed(u"Rapor Okunamadı!"_s, report.error, u"Uyarı"_s))
        return;
    const auto amounts = [places](GridRow &row, const ProfitLossLine &l) {
        for (Money m : {l.income, l.cost, l.balance(), l.invoicedIncome, l.invoicedCost, l.invoicedBalance(),
                        l.pending})
            row.addMoney(m, places);
    };
    QList<GridRow> rows;
    rows.reserve(report.lines.size() + 1);
    for (const ProfitLossLine &l : std::as_const(report.lines)) {
        GridRow row;
        row.reserve(ColumnCount);
        row.addText(formatShortDate(l.date)).addText(l.workOrder.toPlainString());
        row.addText(QString(l.customerTitle)).addText(QString(l.route));
        amounts(row, l);
        for (int c = 11; c < ColumnCount; ++c)
            row.addText(c == 15 ? QString(l.customer) : QString());
        if (l.pending > Money())
            row.setColors(InvoicedIncomeColumn, 0, qRgb(255, 255, 0));
        rows << std::move(row);
    }
    GridRow totals;
    totals.addText(QString()).addText(QString()).addText(u"Toplamlar"_s).addText(QString());
    amounts(totals, report.totals);
    rows << std::move(totals);
    MSFlexGrid1->setRows(std::move(rows));
    MSFlexGrid1->setRow(std::max(1, MSFlexGrid1->rows() - 2));
}

void Form524::ExportLogisticsProfitLoss()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillProfitLossSheet(*book, MSFlexGrid1->headings(), MSFlexGrid1->exportTexts(), today());
    ShowExcelWorkbook(*book);
}

} // namespace zepo::logistics
