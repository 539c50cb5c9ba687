#include "account_reports/Form3022.h"

#include "account_reports/account_reports.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

Form3022::Form3022(Session &session, QWidget *parent)
    : QWidget(parent)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form3022"_s, u"SIRALI İŞLEMLER"_s);
    b1 = stock::exitButton(this, u"b1"_s);
    b1->setToolTip(u"ÇIKIŞ"_s);
    QHBoxLayout *bar = stock::reportBar(this, {b1});
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const int places = session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(u"KAYIT NO"_s, 900), GridColumn(u"TARİH"_s, 1200),
                             GridColumn(u"MÜŞTERİ ADI"_s, 2500), GridColumn(u"AÇIKLAMA"_s, 3400),
                             GridColumn(u"TAHSİLAT"_s, 1600).ofKind(GridKind::Money, places),
                             GridColumn(u"ÖDEME"_s, 1600).ofKind(GridKind::Money, places)});
    outer->addWidget(MSFlexGrid1, 1);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1000, 600);

    SequentialResult found;
    {
        const WaitWindow wait;
        found = SequentialCollections(session.sharedConnection);
    }
    if (!found.error.isEmpty()) {
        say(u"Liste Okunamadı!\n"_s + found.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (SequentialRow &r : found.rows) {
        GridRow row;
        row.reserve(6);
        row.addText(QString::number(r.recordNo)).addText(formatShortDate(r.date));
        row.addText(std::move(r.name)).addText(std::move(r.text));
        row.addMoney(r.collection, places).addMoney(r.payment, places);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

} // namespace zepo::account_reports
