#include "logistics/Form519.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "logistics/warehouse/warehouse_movements.h"
#include "stock/report_screen_parts.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

Form519::Form519(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = stock::startReportScreen(this, session, u"Form519"_s, u"Depo Durum Raporu"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command7 = stock::exitButton(this, u"command7"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command6, command7});
    Combo1 = Controls(this).combo(u"Combo1"_s);
    Combo1->addItems(warehouseStatusNames);
    Combo1->setCurrentIndex(-1);
    bar->addWidget(new QLabel(u"Listeleme Türü"_s, this));
    bar->addWidget(Combo1);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const int places = session.amountDecimals;
    const auto amount = [places](const QString &heading, int twips) {
        return GridColumn(heading, twips).ofKind(GridKind::Money, places);
    };
    GridColumn date = GridColumn(u"Tarih"_s, 1100).aligned(left);
    date.dates = true;
    MSFlexGrid1->setColumns({GridColumn(u"İş No"_s, 1300).aligned(left), date,
                             GridColumn(u"Firma"_s, 3800).aligned(left), amount(u"Kont."_s, 800),
                             amount(u"Palet"_s, 800), GridColumn(u"Açıklama"_s, 1500),
                             amount(u"Giriş"_s, 1200), amount(u"Çıkış"_s, 1200), amount(u"Depo"_s, 1200),
                             GridColumn(u"Nak Firma"_s, 1400), amount(u"Nak Depo"_s, 1500)});
    outer->addWidget(MSFlexGrid1, 1);

    connect(Combo1, &QComboBox::activated, this, &Form519::ListWarehouseStatus);
    connect(command6, &QToolButton::clicked, this, &Form519::PrintWarehouseStatus);
    auto *keys = new KeyTable(this);
    keys->add({Combo1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(1200, 600);
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form519::ListWarehouseStatus()
{
    if (Combo1->currentIndex() < 0)
        return;
    const WarehouseStatus found = logistics::ListWarehouseStatus(
        m_session.firmConnection, m_session.sharedConnection, WarehouseStatusListing(Combo1->currentIndex()));
    // A refused read leaves the status on view as it was.
    if (sayReadFailed(u"Depo Durumu Okunamadı!"_s, found.error, u"Uyarı"_s))
        return;
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.lines.size());
    for (const WarehouseStatusLine &l : found.lines) {
        GridRow row;
        row.reserve(11);
        row.addText(QString(l.number)).addText(QString(l.date)).addText(QString(l.customerTitle));
        row.addMoney(l.containers, places).addMoney(l.pallets, places).addText(QString(l.description));
        row.addMoney(l.in, places).addMoney(l.out, places).addMoney(l.inStore(), places);
        row.addText(QString(l.carrierTitle)).addMoney(l.toCome(), places);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form519::PrintWarehouseStatus()
{
    reports::PrintReportRows(m_session.firmName, u"dpdurum"_s, u"hrkrpt"_s,
                             warehouseStatusPrintRows(MSFlexGrid1->exportTexts(), Combo1->currentText()));
}

} // namespace zepo::logistics
