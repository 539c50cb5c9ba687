#include "stock/Form48.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "stock/report_screen_parts.h"
#include "stock/reports/report_outputs.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form48::Form48(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = startReportScreen(this, m_session, QStringLiteral("Form48"), QStringLiteral(" EKSİK STOKLAR"));

    b5 = printButton(this, QStringLiteral("b5"));
    b7 = reportButton(this, QStringLiteral("b7"), QStringLiteral("kapat.ico"), QStringLiteral("ÇIKIŞ"));
    QHBoxLayout *bar = reportBar(this, {b5, b7});
    bar->addStretch();
    outer->addLayout(bar);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setSortOnHeadingClick(false);
    const int places = m_session.amountDecimals;
    MSFlexGrid1->setColumns({GridColumn(QStringLiteral("Kod"), 1500),
                             GridColumn(QStringLiteral("Stok İsmi"), 4250),
                             GridColumn(QStringLiteral("Giren"), 1900).ofKind(GridKind::Money, places),
                             GridColumn(QStringLiteral("Çıkan"), 1900).ofKind(GridKind::Money, places),
                             GridColumn(QStringLiteral("Kalan"), 1900).ofKind(GridKind::Money, places)});
    outer->addWidget(MSFlexGrid1, 1);

    connect(b5, &QToolButton::clicked, this, [this] { MissingStockCommand(QStringLiteral("yaz")); });
    connect(b7, &QToolButton::clicked, this, [this] { MissingStockCommand(QStringLiteral("cik")); });
    auto *keys = new KeyTable(this);
    keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    // The list is read again at each return to the screen.
    new ScreenActivation(this, [this] { FillMissingStockList(); });
    resize(800, 550);
}

void Form48::MissingStockCommand(const QString &word)
{
    if (word == QLatin1String("yaz"))
        PrintMissingStockList();
    else if (word == QLatin1String("cik"))
        closeScreenLater(this);
}

void Form48::FillMissingStockList()
{
    auto list = stock::FillMissingStockList(m_session.firmConnection);
    // A refused read leaves the list on view, and what prints it, as it was.
    if (sayReadFailed(QStringLiteral("Stok Kartları Okunamadı!"), list.error, QStringLiteral("Uyarı")))
        return;
    m_list = std::move(list);
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_list.rows.size());
    for (const MissingStockRow &r : std::as_const(m_list.rows)) {
        GridRow row;
        row.reserve(5);
        row.addText(QString(r.code)).addText(QString(r.name));
        row.addMoney(r.in, places).addMoney(r.out, places).addMoney(r.left, places);
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
}

void Form48::PrintMissingStockList()
{
    reports::PrintReportRows(m_session.firmName, QStringLiteral("eksikstok"), QStringLiteral("muslist"),
                             missingStockPrintRows(m_list, m_session.amountDecimals));
}

} // namespace zepo::stock
