#include "stock/Form408.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/wait_window.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form408::Form408(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer = startReportScreen(this, m_session, QStringLiteral("Form408"),
                                           QStringLiteral("FATURALI STOK DURUMU"));

    b7 = exitButton(this, QStringLiteral("b7"));
    QHBoxLayout *bar = reportBar(this, {b7});
    bar->addWidget(new QLabel(QStringLiteral("Tarih :"), this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setMaximumWidth(130);
    DTPicker1->setDate(today());
    bar->addWidget(DTPicker1);
    Command1 = new QPushButton(QStringLiteral("YENİLE"), this);
    Command1->setObjectName(QStringLiteral("Command1"));
    bar->addWidget(Command1);
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    const int places = m_session.amountDecimals;
    QList<GridColumn> columns {GridColumn(QStringLiteral("STOK İSMİ"), 3500)};
    for (const char *h : {"DEVİR", "GİREN", "ÇIKAN", "KALAN", "MEVCUT", "FARK"})
        columns << GridColumn(QString::fromUtf8(h), 1500).ofKind(GridKind::Money, places);
    for (int c = 7; c <= 10; ++c)
        columns << GridColumn(QString(), 0);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    connect(DTPicker1, &DateBox::dateChanged, this, [this] { FillInvoicedStockStatus(); });
    connect(Command1, &QPushButton::clicked, this, &Form408::FillInvoicedStockStatus);
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    FillInvoicedStockStatus();
    resize(1000, 550);
}

void Form408::FillInvoicedStockStatus()
{
    const QDate month = DTPicker1->date();
    MSFlexGrid1->clear();
    if (!month.isValid())
        return;
    {
        WaitWindow wait;
        m_status = BuildInvoicedStockStatus(m_session.firmConnection, month);
    }
    // A refused read shows the month blank, never a list of zeros.
    if (sayReadFailed(QStringLiteral("Fatura Satırları Okunamadı!"), m_status.error, QStringLiteral("Uyarı")))
        return;
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_status.rows.size());
    for (const InvoicedStockRow &r : std::as_const(m_status.rows)) {
        GridRow row;
        row.reserve(8);
        row.addText(QString(r.name));
        for (Money m : {r.carried, r.in, r.out, r.left, r.onHand, r.difference})
            row.addMoney(m, places);
        row.addText(QString(r.code));
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

} // namespace zepo::stock
