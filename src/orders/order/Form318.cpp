#include "orders/order/Form318.h"

#include "core/login_state.h"
#include "orders/order/waiting_products.h"
#include "ui/grid.h"
#include "ui/screen_activation.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

const QString byName = u"ÜRÜN İSMİ"_s;
const QString byQuantity = u"MİKTAR"_s;

} // namespace

Form318::Form318(Session &session, QWidget *parent)
    : LookupList(session, u"Form318"_s, u"Bekleyen Ürünler"_s, parent)
{
    Combo1 = lookups::listComboBox(this, u"Combo1"_s, false);
    Combo1->addItems({byName, byQuantity});
    Combo1->setCurrentText(byQuantity);
    Combo1->setFocusPolicy(Qt::NoFocus);
    buttonBar()->addWidget(new QLabel(u"Sıralama"_s, this));
    buttonBar()->addWidget(Combo1);
    buttonBar()->addStretch();
    addCloseButton(u"b8"_s);

    const int decimals = session.amountDecimals;
    addGrid(u"MSFlexGrid1"_s,
            {GridColumn(u"Kod"_s, 1000).withKey(u"Kod"_s),
             GridColumn(u"Stok İsmi"_s, 6000).withKey(u"Isim"_s),
             GridColumn(u"Miktar"_s, 1500).ofKind(GridKind::Money, decimals).withKey(u"Miktar"_s),
             GridColumn(u"Ort.Fiyat"_s, 1200).ofKind(GridKind::Money, decimals).withKey(u"Fiyat"_s),
             GridColumn(u"Tutar"_s, 1800).ofKind(GridKind::Money, decimals).withKey(u"Tutar"_s)},
            u"Bekleyen_Urunler"_s);
    setTypeAhead({{-1}, {}, false});
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(session.screenScale);
    MSFlexGrid2->setColumns({GridColumn(u"Firma Ünvanı"_s, 5000), GridColumn(u"Adı Soyadı"_s, 3000),
                             GridColumn(u"Toplam"_s, 1500).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Verilen"_s, 1500).ofKind(GridKind::Money, decimals),
                             GridColumn(u"Kalan"_s, 1450).ofKind(GridKind::Money, decimals)});
    body()->addWidget(MSFlexGrid2, 1);

    connect(Combo1, &QComboBox::currentIndexChanged, this, [this] { FillWaitingProducts(); });
    connect(grid(), &Grid::rowChanged, this, [this] { FillOrdersOfProduct(); });
    m_activation = new ScreenActivation(this, [this] { activate(); });
    activate();
}

void Form318::activate()
{
    MSFlexGrid2->clear();
    FillWaitingProducts();
}

void Form318::FillWaitingProducts()
{
    const WaitingProductList found
        = WaitingProducts(m_session.firmConnection, Combo1->currentText() == byName);
    if (!found.error.isEmpty())
        sayFailure(u"Bekleyen Ürünler Okunamadı!"_s, found.error);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const WaitingProduct &p : found.rows)
        rows << GridRow {p.code, p.name, GridCell::money(p.quantity, decimals),
                         p.averagePrice ? GridCell::money(*p.averagePrice, decimals) : GridCell(),
                         GridCell::money(p.amount, decimals)};
    showRows(std::move(rows), false);
    grid()->setCol(0);
    FillOrdersOfProduct();
}

void Form318::FillOrdersOfProduct()
{
    MSFlexGrid2->clear();
    const int row = grid()->row();
    if (row < 1)
        return;
    const ProductOrderList found
        = OrdersOfProduct(m_session.firmConnection, m_session.sharedConnection, grid()->text(row, 0));
    if (!found.error.isEmpty())
        sayFailure(u"Siparişler Okunamadı!"_s, found.error);
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const ProductOrder &o : found.rows)
        rows << GridRow {o.title, o.name, GridCell::money(o.ordered, decimals),
                         GridCell::money(o.delivered, decimals), GridCell::money(o.remaining(), decimals)};
    MSFlexGrid2->setRows(std::move(rows));
}

} // namespace zepo::orders
