#include "staff/Form88.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

Form88::Form88(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form88"_s, u"PERSONEL BORÇ ALACAK RAPORU"_s);
    command6 = stock::printButton(this, u"command6"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    command5 = stock::exitButton(this, u"command5"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, Cmd_excelprn, command5});
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker2 = new DateBox(this);
    DTPicker2->setObjectName(u"DTPicker2"_s);
    bar->addWidget(new QLabel(u"İLK TARİH"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"SON TARİH"_s, this));
    bar->addWidget(DTPicker2);
    for (DateBox *d : {DTPicker1, DTPicker2})
        d->setMaximumWidth(130);
    Command1 = new QPushButton(u"YENİLE"_s, this);
    Command1->setObjectName(u"Command1"_s);
    bar->addWidget(Command1);
    Check1 = new QCheckBox(u"Yalnız Hareket Olan Hesaplar"_s, this);
    Check1->setObjectName(u"Check1"_s);
    bar->addWidget(Check1);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const QStringList headings = staffBalanceHeadings();
    QList<GridColumn> columns {GridColumn(headings[0], 1000), GridColumn(headings[1], 3000)};
    for (int c = 2; c < headings.size(); ++c)
        columns << GridColumn(headings[c], 1800).ofKind(GridKind::Money, session.amountDecimals);
    columns << GridColumn(QString(), 0) << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    connect(Command1, &QPushButton::clicked, this, &Form88::FillStaffBalanceReport);
    connect(command6, &QToolButton::clicked, this, &Form88::PrintStaffBalanceReport);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form88::ExportStaffBalanceReport);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    DTPicker1->setDate(QDate(today().year(), 1, 1));
    DTPicker2->setDate(today());
    resize(1100, 600);
    FillStaffBalanceReport();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form88::FillStaffBalanceReport()
{
    const QDate first = DTPicker1->date(), last = DTPicker2->date();
    if (!first.isValid() || !last.isValid()) {
        say(u"Tarih Hatalı!"_s, Icon::Critical, u"Uyarı"_s);
        (first.isValid() ? DTPicker2 : DTPicker1)->setFocus(Qt::OtherFocusReason);
        return;
    }
    MSFlexGrid1->clear();
    m_shown = BalanceSheetHead {today(), first, last, Check1->isChecked()};
    StaffBalances found;
    {
        const WaitWindow wait;
        found = StaffBalanceReport(m_session.sharedConnection, m_session.firmBranch, first, last,
                                   m_shown.movedOnly);
    }
    // A refused read shows the balances blank, never a list of zeros.
    if (sayReadFailed(u"Personel Hareketleri Okunamadı!"_s, found.error, u"Uyarı"_s))
        return;
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const StaffBalanceRow &r : std::as_const(found.rows)) {
        GridRow row;
        row.reserve(8);
        row.addText(QString(r.code)).addText(QString(r.name));
        row.addMoney(r.carried, decimals).addMoney(r.credited, decimals).addMoney(r.paid, decimals);
        row.addMoney(r.balance(), decimals).addText(u"0"_s).addText(u"0"_s);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form88::PrintStaffBalanceReport()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    reports::PrintReportRows(m_session.firmName, u"prsbalist"_s, u"muslist"_s,
                             staffBalancePrintRows(MSFlexGrid1->exportTexts()));
}

void Form88::ExportStaffBalanceReport()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    m_shown.today = today();
    fillStaffBalanceSheet(*book, m_shown, MSFlexGrid1->exportTexts(), m_session.amountDecimals);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::staff
