#include "staff/Form92.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/wait_window.h"
#include "staff/staff_reports.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

Form92::Form92(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form92"_s, u"PERSONEL ADRES VE TELEFONLU LİSTE"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command5 = stock::exitButton(this, u"command5"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, command5});
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"Kod"_s, 1100), GridColumn(u"Personel İsmi"_s, 6000),
                             GridColumn(u"Adres"_s, 10000), GridColumn(u"Tel.1"_s, 2000),
                             GridColumn(u"Gsm"_s, 2000)});
    outer->addWidget(MSFlexGrid1, 1);

    connect(command6, &QToolButton::clicked, this, &Form92::PrintStaffAddressList);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1200, 600);
    FillStaffAddressList();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form92::FillStaffAddressList()
{
    MSFlexGrid1->clear();
    StaffAddresses found;
    {
        const WaitWindow wait;
        found = StaffAddressList(m_session.sharedConnection, m_session.firmBranch);
    }
    if (!found.error.isEmpty())
        say(u"Personel Kartları Okunamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const StaffAddressRow &r : std::as_const(found.rows))
        rows << GridRow {r.code, r.name, r.address, r.phone, r.mobile};
    MSFlexGrid1->setRows(std::move(rows));
}

void Form92::PrintStaffAddressList()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    reports::PrintReportRows(m_session.firmName, u"prslist"_s, u"muslist"_s,
                             staffAddressPrintRows(MSFlexGrid1->exportTexts()));
}

} // namespace zepo::staff
