#include "account_reports/Form323.h"

#include "account_reports/screen_parts.h"
#include "account_reports/group_statement.h"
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
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

DateBox *dateBox(QWidget *parent, const QString &name)
{
    auto *box = new DateBox(parent);
    box->setObjectName(name);
    box->setFixedWidth(140);
    return box;
}

} // namespace

Form323::Form323(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form323"_s, u"GRUP EXTRESİ"_s);
    b5 = stock::printButton(this, u"b5"_s);
    Cmd_excelprn = stock::excelButton(this, u"Cmd_excelprn"_s);
    b8 = stock::exitButton(this, u"b8"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b5, Cmd_excelprn, b8});
    bar->addStretch();
    outer->addLayout(bar);

    auto *line1 = new QHBoxLayout, *line2 = new QHBoxLayout;
    const QString own = branchSeesAll(session.firmBranch) ? QString() : session.firmBranch;
    Combo1 = groupList(this, u"Combo1"_s, session.sharedConnection, 1, own);
    Combo2 = groupList(this, u"Combo2"_s, session.sharedConnection, 2, own);
    Combo3 = groupList(this, u"Combo3"_s, session.sharedConnection, 3, own);
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(u"Combo4"_s);
    Combo4->addItems(statementKindTexts());
    line1->addWidget(new QLabel(u"GRUP1"_s, this));
    line1->addWidget(Combo1);
    line1->addWidget(new QLabel(u"GRUP2"_s, this));
    line1->addWidget(Combo2);
    line1->addWidget(new QLabel(u"GRUP3"_s, this));
    line1->addWidget(Combo3);
    line1->addWidget(new QLabel(u"EXTRE TÜRÜ"_s, this));
    line1->addWidget(Combo4);
    line1->addStretch();
    DTPicker1 = dateBox(this, u"DTPicker1"_s);
    DTPicker2 = dateBox(this, u"DTPicker2"_s);
    Command7 = new QPushButton(u"YENİLE"_s, this);
    Command7->setObjectName(u"Command7"_s);
    line2->addWidget(new QLabel(u"İLK TARİH"_s, this));
    line2->addWidget(DTPicker1);
    line2->addWidget(new QLabel(u"SON TARİH"_s, this));
    line2->addWidget(DTPicker2);
    line2->addWidget(Command7);
    line2->addStretch();
    outer->addLayout(line1);
    outer->addLayout(line2);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(u"Frame1"_s);
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QHBoxLayout(Frame1);
    MaskEdBox1 = dateBox(Frame1, u"MaskEdBox1"_s);
    MaskEdBox2 = dateBox(Frame1, u"MaskEdBox2"_s);
    Check1 = new QCheckBox(u"Raporda Proje Grupla"_s, Frame1);
    Check1->setObjectName(u"Check1"_s);
    panel->addWidget(new QLabel(u"Rapor Tarihleri"_s, Frame1));
    panel->addWidget(new QLabel(u"İlk Tarih"_s, Frame1));
    panel->addWidget(MaskEdBox1);
    panel->addWidget(new QLabel(u"Son Tarih"_s, Frame1));
    panel->addWidget(MaskEdBox2);
    panel->addWidget(Check1);
    panel->addStretch();
    Frame1->hide();
    outer->addWidget(Frame1);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = session.amountDecimals;
    MSFlexGrid1->setColumns(
        {GridColumn(u"Tarih"_s, 1300), GridColumn(u"Fiş No"_s, 900), GridColumn(u"Firma Ünvanı"_s, 4000),
         GridColumn(u"Açıklama"_s, 5000), GridColumn(u"Miktar"_s, 1000).ofKind(GridKind::Money, 4),
         GridColumn(u"Fiyat"_s, 1000).ofKind(GridKind::Money, 4),
         GridColumn(u"Isk"_s, 500).ofKind(GridKind::Money, 4),
         GridColumn(u"Kdv"_s, 500).ofKind(GridKind::Money, 4),
         GridColumn(u"Borç"_s, 1300).ofKind(GridKind::Money, places),
         GridColumn(u"Alacak"_s, 1300).ofKind(GridKind::Money, places),
         GridColumn(u"Bakiye"_s, 1300).ofKind(GridKind::Money, places), GridColumn(u"Vadesi"_s, 1300),
         GridColumn(QString(), 0), GridColumn(u"P.Kodu"_s, 1200)});
    outer->addWidget(MSFlexGrid1, 1);

    connect(Command7, &QPushButton::clicked, this, &Form323::GroupStatement);
    connect(b5, &QToolButton::clicked, this, &Form323::openPrintPanel);
    connect(Cmd_excelprn, &QToolButton::clicked, this, &Form323::ExportGroupStatement);
    auto *keys = new KeyTable(this);
    keys->add({MaskEdBox1}, {Qt::Key_Return}, [this] {
        if (MaskEdBox1->date().isValid())
            MaskEdBox2->setFocus();
    });
    keys->add({MaskEdBox2}, {Qt::Key_Return}, [this] { PrintGroupStatement(); });
    keys->add({MaskEdBox1, MaskEdBox2}, {Qt::Key_Escape}, [this] { closePrintPanel(); });

    const QDate day = today();
    DTPicker1->setDate(QDate(day.year(), day.month(), 1));
    DTPicker2->setDate(day);
    resize(1200, 700);
}

void Form323::GroupStatement()
{
    const QDate first = DTPicker1->date(), last = DTPicker2->date();
    if (!datesInOrder(first, last))
        return;
    MSFlexGrid1->clear();
    GroupStatementResult found;
    {
        const WaitWindow wait(u"LÜTFEN BEKLEYİN..."_s);
        found = account_reports::GroupStatement(
            m_session.sharedConnection,
            {{Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
             StatementKind(std::max(0, Combo4->currentIndex())),
             first,
             last,
             m_session.firmBranch},
            m_session.amountDecimals);
    }
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    setTextRows(MSFlexGrid1, std::move(found.rows));
    MSFlexGrid1->setFocus();
}

void Form323::openPrintPanel()
{
    const QDate day = today();
    MaskEdBox1->setDate(QDate(day.year(), 1, 1));
    MaskEdBox2->setDate(day);
    Frame1->show();
    MaskEdBox1->setFocus();
}

void Form323::closePrintPanel()
{
    MSFlexGrid1->setFocus();
    Frame1->hide();
}

void Form323::PrintGroupStatement()
{
    const QDate first = MaskEdBox1->date(), last = MaskEdBox2->date();
    if (!first.isValid() || !last.isValid() || last < first)
        return;
    const ReportTables tables
        = GroupPrintTables(MSFlexGrid1->exportTexts(),
                           {{Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
                            Combo4->currentText(),
                            Check1->isChecked(),
                            first,
                            last});
    reports::PrintReportRows(m_session.firmName, u"ghareket.rpt"_s, tables.first().first,
                             tables.first().second);
    Frame1->hide();
}

void Form323::ExportGroupStatement()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillGroupSheet(*book, Combo4->currentText(), today(), DTPicker1->date(), DTPicker2->date(),
                   {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
                   MSFlexGrid1->headings(), MSFlexGrid1->exportTexts());
    ShowExcelWorkbook(*book);
}

} // namespace zepo::account_reports
