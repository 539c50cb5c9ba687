#include "account_reports/Form352.h"

#include "account_reports/screen_parts.h"
#include "account_reports/periodic_analysis.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "core/workbook/excel.h"
#include "core/workbook/workbook.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form352::Form352(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form352"_s, u"DÖNEMSEL CARİ HESAP ANALİZİ"_s);
    b5 = stock::printButton(this, u"b5"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, Cmd_excelprn, b1});
    bar->addStretch();
    outer->addLayout(bar);

    auto *line1 = new QHBoxLayout, *line2 = new QHBoxLayout;
    Combo1 = groupList(this, u"Combo1"_s, session.sharedConnection, 1);
    Combo2 = groupList(this, u"Combo2"_s, session.sharedConnection, 2);
    Combo3 = groupList(this, u"Combo3"_s, session.sharedConnection, 3);
    line1->addWidget(new QLabel(u"GRUP1"_s, this));
    line1->addWidget(Combo1);
    line1->addWidget(new QLabel(u"GRUP2"_s, this));
    line1->addWidget(Combo2);
    line1->addWidget(new QLabel(u"GRUP3"_s, this));
    line1->addWidget(Combo3);
    line1->addStretch();
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(u"DTPicker1"_s);
    DTPicker1->setFixedWidth(140);
    DTPicker2 = new DateBox(this);
    DTPicker2->setObjectName(u"DTPicker2"_s);
    DTPicker2->setFixedWidth(140);
    Check1 = new QCheckBox(u"Yalnız Hareket Olan Cariler"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Command1 = new QPushButton(u"YENİLE"_s, this);
    Command1->setObjectName(u"Command1"_s);
    line2->addWidget(new QLabel(u"İLK TARİH"_s, this));
    line2->addWidget(DTPicker1);
    line2->addWidget(new QLabel(u"SON TARİH"_s, this));
    line2->addWidget(DTPicker2);
    line2->addWidget(Check1);
    line2->addWidget(Command1);
    line2->addStretch();
    outer->addLayout(line1);
    outer->addLayout(line2);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = session.amountDecimals;
    QList<GridColumn> cols {GridColumn(u"Firma Ünvanı"_s, 4500).aligned(Qt::AlignLeft | Qt::AlignVCenter)};
    for (const QString &heading : {u"Devir"_s, u"Toplam Borç"_s, u"Toplam Alacak"_s, u"Kalan"_s})
        cols << GridColumn(heading, 2000).ofKind(GridKind::Money, places);
    while (cols.size() < PeriodicColumnCount)
        cols << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(cols);
    outer->addWidget(MSFlexGrid1, 1);

    connect(Command1, &QPushButton::clicked, this, &Form352::PeriodicAccountAnalysis);
    connect(b5, &QToolButton::clicked, this, &Form352::PrintPeriodicAnalysis);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form352::ExportPeriodicAnalysis);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    // The month of today.
    const QDate day = today();
    DTPicker1->setDate(QDate(day.year(), day.month(), 1));
    DTPicker2->setDate(QDate(day.year(), day.month(), day.daysInMonth()));
    resize(1200, 700);
}

void Form352::PeriodicAccountAnalysis()
{
    const QDate first = DTPicker1->date(), last = DTPicker2->date();
    if (!datesInOrder(first, last))
        return;
    MSFlexGrid1->clear();
    PeriodicResult found;
    {
        const WaitWindow wait(u"HESAPLANIYOR..."_s);
        found = account_reports::PeriodicAccountAnalysis(
            m_session.sharedConnection,
            {{Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
             first,
             last,
             Check1->isChecked(),
             m_session.firmBranch},
            m_session.amountDecimals);
    }
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    setTextRows(MSFlexGrid1, std::move(found.rows));
}

void Form352::PrintPeriodicAnalysis()
{
    if (m_session.rightReports != 1 || !MSFlexGrid1->hasDataRows())
        return;
    const ReportTables tables
        = PeriodicPrintTables(MSFlexGrid1->exportTexts(), DTPicker1->date(), DTPicker2->date());
    reports::PrintReportRows(m_session.firmName, u"carigch.rpt"_s, tables.first().first,
                             tables.first().second);
}

void Form352::ExportPeriodicAnalysis()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillPeriodicSheet(*book,
                      {{Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
                       today(),
                       DTPicker1->date(),
                       DTPicker2->date(),
                       Check1->isChecked()},
                      MSFlexGrid1->headings(), MSFlexGrid1->exportTexts(), m_session.amountDecimals);
    ShowExcelWorkbook(*book);
}

} // namespace zepo::account_reports
