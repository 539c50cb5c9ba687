#include "account_reports/Form307.h"

#include "account_reports/account_prints.h"
#include "account_reports/account_reports.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form307::Form307(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form307"_s, u"CARİ HESAPLAR RİSK RAPORU"_s);
    COMMAND6 = stock::printButton(this, u"COMMAND6"_s);
    COMMAND6->setToolTip(u"YAZDIR"_s);
    Command1 = stock::exitButton(this, u"Command1"_s);
    QHBoxLayout *bar = stock::reportBar(this, {COMMAND6, Command1});
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(u"Combo1"_s);
    Combo1->addItems({u"LİMİTİNİ AŞAN CARİLER"_s, u"TÜM CARİLER"_s});
    bar->addWidget(new QLabel(u"Listeleme Türü"_s, this));
    bar->addWidget(Combo1);
    bar->addStretch();
    outer->addLayout(bar);

    MSHFlexGrid1 = new Grid(this);
    MSHFlexGrid1->setObjectName(u"MSHFlexGrid1"_s);
    const int places = session.amountDecimals;
    const auto amount = [places](const QString &heading) {
        return GridColumn(heading, 1500).ofKind(GridKind::Money, places);
    };
    MSHFlexGrid1->setColumns({GridColumn(u"KODU"_s, 1050), GridColumn(u"FİRMA İSMİ"_s, 3000),
                              GridColumn(u"ADI"_s, 2900), GridColumn(u"EV TEL"_s, 0),
                              GridColumn(u"CEP TEL"_s, 0), amount(u"LİMİT"_s), amount(u"BAKİYE"_s),
                              amount(u"FARK"_s)});
    outer->addWidget(MSHFlexGrid1, 1);

    connect(Combo1, &QComboBox::activated, this, &Form307::ListRiskAccounts);
    connect(COMMAND6, &QToolButton::clicked, this, &Form307::PrintRiskReport);
    auto *keys = new KeyTable(this);
    keys->add({MSHFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });

    handoffs().callerTag.clear();
    handoffs().pickedAccountCode.clear();
    resize(1000, 600);
    ListRiskAccounts();
}

void Form307::ListRiskAccounts()
{
    RiskResult found;
    {
        const WaitWindow wait;
        found = RiskAccounts(m_session.sharedConnection, RiskKind(Combo1->currentIndex()),
                             m_session.firmBranch);
    }
    MSHFlexGrid1->clear();
    if (!found.error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (RiskRow &r : found.rows) {
        GridRow row;
        row.reserve(8);
        row.addText(std::move(r.code)).addText(std::move(r.title)).addText(std::move(r.name));
        row.addText(std::move(r.phone)).addText(std::move(r.mobile));
        row.addMoney(r.limit, places).addMoney(r.balance, places).addMoney(r.difference, places);
        rows << std::move(row);
    }
    MSHFlexGrid1->setRows(std::move(rows));
    MSHFlexGrid1->sort(MSHFlexGrid1->col());
}

void Form307::PrintRiskReport()
{
    if (!MSHFlexGrid1->hasDataRows())
        return;
    const ReportTables tables = RiskTables(MSHFlexGrid1->exportTexts());
    QString error;
    if (!reports::fillReportTables(tables, &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    reports::PrintReport(m_session.firmName, u"climit.rpt"_s, {u"muslist"_s});
}

} // namespace zepo::account_reports
