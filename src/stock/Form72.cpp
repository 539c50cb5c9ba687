#include "stock/Form72.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/wait_window.h"
#include "stock/stock_profit.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::stock {

Form72::Form72(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form72"_s);
    setWindowTitle(u"TOPLAM STOK KAR-ZARAR DURUMU"_s);
    applyFormBackColor(this, m_session);
    auto *outer = new QVBoxLayout(this);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    const int decimals = m_session.amountDecimals;
    QList<GridColumn> columns {GridColumn(u"KODU"_s, 1250), GridColumn(u"STOK İSMİ"_s, 3450)};
    const std::pair<QString, int> figures[] = {
        {u"KALAN MİK"_s, 1350}, {u"ALINAN TUTAR"_s, 1900}, {u"SATILAN TUTAR"_s, 1900}, {u"BRÜT KAR"_s, 1700}};
    for (const auto &[heading, twips] : figures)
        columns << GridColumn(heading, twips).ofKind(GridKind::Money, decimals);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    auto *bottom = new QHBoxLayout;
    b1 = new QPushButton(u"KAPAT"_s, this);
    b1->setObjectName(u"b1"_s);
    b1->setFocusPolicy(Qt::NoFocus);
    bottom->addWidget(b1);
    bottom->addStretch();
    bottom->addWidget(new QLabel(u"TOPLAM BRÜT KAR"_s, this));
    Text1 = new QLineEdit(this);
    Text1->setObjectName(u"Text1"_s);
    Text1->setReadOnly(true);
    Text1->setFocusPolicy(Qt::NoFocus);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setMaximumWidth(200);
    bottom->addWidget(Text1);
    outer->addLayout(bottom);

    connect(b1, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    resize(820, 480);
    m_activation = new ScreenActivation(this, [this] { ComputeStockProfit(); });
    ComputeStockProfit();
}

void Form72::ComputeStockProfit()
{
    const WaitWindow wait;
    const StockProfit profit = stock::ComputeStockProfit(m_session.firmConnection);
    // A refused read leaves the profits on view as they were: no 0 not read.
    if (sayReadFailed(u"Liste Hazırlanamadı!"_s, profit.error, u"Uyarı"_s))
        return;
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(profit.rows.size());
    for (const StockProfitRow &r : profit.rows)
        rows << GridRow {r.code,
                         r.name,
                         GridCell::money(r.left, decimals),
                         GridCell::money(r.bought, decimals),
                         GridCell::money(r.sold, decimals),
                         GridCell::money(r.profit, decimals)};
    MSFlexGrid1->setRows(std::move(rows));
    Text1->setText(profit.rows.isEmpty() ? u"0"_s : profit.total.format(decimals));
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::stock
