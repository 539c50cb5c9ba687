#include "stock/Form207.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/services.h"
#include "stock/report_screen_parts.h"
#include "stock/reports/report_outputs.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form207::Form207(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = startReportScreen(this, m_session, QStringLiteral("Form207"),
                                           QStringLiteral("GÜNLÜK SATIŞ RAPORU"));

    b5 = printButton(this, QStringLiteral("b5"));
    b7 = exitButton(this, QStringLiteral("b7"));
    QHBoxLayout *bar = reportBar(this, {b5, b7});
    bar->addWidget(new QLabel(QStringLiteral("Tarih :"), this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setMaximumWidth(130);
    bar->addWidget(DTPicker1);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    const int places = m_session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(QStringLiteral("Kodu"), 1500),
                             GridColumn(QStringLiteral("Stok İsmi"), 4900),
                             GridColumn(QStringLiteral("Miktar"), 1400).ofKind(GridKind::Money, places),
                             GridColumn(QStringLiteral("Ort.Fiyat"), 2020).ofKind(GridKind::Money, places),
                             GridColumn(QStringLiteral("Tutar"), 1800).ofKind(GridKind::Money, places)});
    outer->addWidget(MSFlexGrid1, 1);

    auto *foot = new QHBoxLayout;
    foot->addStretch();
    foot->addWidget(new QLabel(QStringLiteral("Toplam"), this));
    Text1 = totalBox(this, QStringLiteral("Text1"));
    foot->addWidget(Text1);
    outer->addLayout(foot);

    connect(DTPicker1, &DateBox::dateChanged, this, [this] { FillDailySales(); });
    connect(b5, &QToolButton::clicked, this, &Form207::PrintDailySales);
    auto *keys = new KeyTable(this);
    keys->add({DTPicker1, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    // Each return to the screen starts again from today.
    new ScreenActivation(this, [this] {
        const QDate day = today();
        if (DTPicker1->date() != day)
            DTPicker1->setDate(day); // refills through the date change
        else
            FillDailySales();
    });
    resize(900, 550);
}

void Form207::FillDailySales()
{
    // A date half typed or emptied lists nothing until it is whole.
    if (!DTPicker1->date().isValid())
        return;
    const QDate day = DTPicker1->date();
    auto sales = stock::FillDailySales(m_session.firmConnection, day);
    // A refused read leaves the day's sales on view as they were.
    if (sayReadFailed(QStringLiteral("Satışlar Okunamadı!"), sales.error, QStringLiteral("Uyarı")))
        return;
    m_day = day;
    m_sales = std::move(sales);
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_sales.rows.size());
    for (const DailySalesRow &r : std::as_const(m_sales.rows)) {
        GridRow row;
        row.reserve(5);
        row.addText(QString(r.code)).addText(QString(r.name));
        row.addMoney(r.quantity, places).addMoney(r.averagePrice, places).addMoney(r.amount, places);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(m_sales.total.format(places));
}

void Form207::PrintDailySales()
{
    if (m_sales.rows.isEmpty())
        return;
    reports::PrintReportRows(m_session.firmName, QStringLiteral("gsatrp"), QStringLiteral("gsatrp"),
                             dailySalesPrintRows(m_sales, m_day));
}

} // namespace zepo::stock
