#include "account_reports/Form414.h"

#include "account_reports/debt_ageing.h"
#include "account_reports/screen_parts.h"
#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

const QColor Painted(255, 255, 0);

QList<GridColumn> ageingColumns(int places)
{
    QList<GridColumn> cols {GridColumn(u"Kod"_s, 1000), GridColumn(u"Firma Ünvanı"_s, 3000),
                            GridColumn(u"İsk."_s, 550).ofKind(GridKind::Money, 1),
                            GridColumn(u"Bakiye"_s, 1100).ofKind(GridKind::Money, places),
                            GridColumn(u"Bu Ay"_s, 1200).ofKind(GridKind::Money, places)};
    for (int k = 1; k <= 11; ++k)
        cols << GridColumn(QString::number(k) + u" Aylık"_s, 0).ofKind(GridKind::Money, places)
             << GridColumn(u"Vd"_s, 0);
    cols << GridColumn(u"Valör"_s, 800);
    return cols;
}

} // namespace

Form414::Form414(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form414"_s, u"Borç Yaşlandırma"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command1 = stock::exitButton(this, u"command1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, command1});
    bar->addStretch();
    outer->addLayout(bar);

    auto *filters = new QHBoxLayout;
    Combo4 = new QComboBox(this);
    Combo4->setObjectName(u"Combo4"_s);
    Combo4->addItems(BranchValues(session.sharedConnection));
    // A branch firm's group lists hold its own branch's groups.
    const QString own = isBranchFirm(session.firmBranch) ? session.firmBranch : QString();
    Combo1 = groupList(this, u"Combo1"_s, session.sharedConnection, 1, own);
    Combo2 = groupList(this, u"Combo2"_s, session.sharedConnection, 2, own);
    Combo3 = groupList(this, u"Combo3"_s, session.sharedConnection, 3, own);
    Command5 = new QPushButton(u"YENİLE"_s, this);
    Command5->setObjectName(u"Command5"_s);
    filters->addWidget(new QLabel(u"Şube"_s, this));
    filters->addWidget(Combo4);
    filters->addWidget(new QLabel(u"Grup-1"_s, this));
    filters->addWidget(Combo1);
    filters->addWidget(new QLabel(u"Grup-2"_s, this));
    filters->addWidget(Combo2);
    filters->addWidget(new QLabel(u"Grup-3"_s, this));
    filters->addWidget(Combo3);
    filters->addWidget(Command5);
    filters->addStretch();
    outer->addLayout(filters);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    MSHFlexGrid1->setColumns(ageingColumns(session.amountDecimals));
    outer->addWidget(MSHFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    Label1 = new QLabel(u"VALÖR HESAPLANIRKEN VADELER 30 GÜN OLARAK HESAPLANMIŞTIR"_s, this);
    Label1->setObjectName(u"Label1"_s);
    Label2 = new QLabel(u"F1:HESABA GİT"_s, this);
    Label2->setObjectName(u"Label2"_s);
    foot->addWidget(Label1);
    foot->addStretch();
    foot->addWidget(Label2);
    outer->addLayout(foot);

    connect(Command5, &QPushButton::clicked, this, &Form414::DebtAgeing);
    connect(command6, &QToolButton::clicked, this, &Form414::PrintDebtAgeing);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys->add({MSHFlexGrid1}, {Qt::Key_F9}, [this] { PrintDebtAgeing(); });
    keys->add({MSHFlexGrid1}, {Qt::Key_F1}, [this] { showStatement(); });
    resize(1200, 700);
}

void Form414::DebtAgeing()
{
    if (!askYes(u"Bu Safya Birkaç Dakika Beklemeye Sebep Olacaktır! Devam Etmek İstiyor Musunuz?"_s,
                Answer::No, Icon::Warning, u"Uyarı"_s)) {
        closeScreenLater(this);
        return;
    }
    const QDate day = today();
    const int places = m_session.amountDecimals;
    MSHFlexGrid1->clear();
    // The months this year has reached show; the rest stay hidden.
    for (int k = 1; k <= 11; ++k) {
        MSHFlexGrid1->setColWidth(monthColumn(k), k < day.month() ? 1100 : 0);
        MSHFlexGrid1->setColWidth(monthColumn(k) + 1, k < day.month() ? 400 : 0);
    }
    AgeingResult found;
    {
        const WaitWindow wait(u"BEKLEYİN..."_s);
        found = account_reports::DebtAgeing(
            m_session.sharedConnection, day, Combo4->currentText(),
            {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()}, places);
    }
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    QList<QStringList> rows;
    rows.reserve(found.rows.size());
    for (const AgeingRow &r : found.rows)
        rows << ageingCells(r, places);
    setTextRows(MSHFlexGrid1, std::move(rows));
    for (qsizetype i = 0; i < found.rows.size(); ++i)
        for (int col = 0; col < AgeColumnCount; ++col)
            if (found.rows[i].painted.testBit(col))
                MSHFlexGrid1->setCellBackColor(int(i) + 1, col, Painted);
}

void Form414::PrintDebtAgeing()
{
    const ReportTables tables = AgeingPrintTables(MSHFlexGrid1->exportTexts(), today());
    reports::PrintReportRows(m_session.firmName, u"dvade.rpt"_s, tables.first().first, tables.first().second);
}

void Form414::showStatement()
{
    if (MSHFlexGrid1->row() < 1)
        return;
    const QString code = MSHFlexGrid1->text(MSHFlexGrid1->row(), AgeCodeCol);
    handoffs().pickedAccountCode = code;
    ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {code});
}

} // namespace zepo::account_reports
