#include "stock/Form314.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "stock/depot_reports.h"
#include "stock/requests.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zepo::stock {

Form314::Form314(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(QStringLiteral("Form314"));
    setWindowTitle(QStringLiteral("DEPODAKİ MALLAR LİSTESİ"));
    applyFormBackColor(this, m_session);
    Controls c(this);
    Combo1 = c.combo(QStringLiteral("Combo1"));
    Combo2 = c.combo(QStringLiteral("Combo2"));
    Combo3 = c.combo(QStringLiteral("Combo3"));
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(c.boldCaption(QStringLiteral("DEPO SEÇ")));
    outer->addLayout(formRows(this,
                              {{{QStringLiteral("Depo Kodu"), Combo1},
                                {QStringLiteral("Depo İsmi"), Combo2},
                                {QStringLiteral("Depo Sorumlusu"), Combo3}}}));

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    const int places = m_session.amountDecimals;
    MSFlexGrid1->setColumns({
        GridColumn(QStringLiteral("Stok Kodu"), 1500),
        GridColumn(QStringLiteral("Stok İsmi"), 6000),
        GridColumn(QString(), 0),
        GridColumn(QStringLiteral("Giren Miktar"), 1700).ofKind(GridKind::Money, places),
        GridColumn(QStringLiteral("Çıkan Miktar"), 1700).ofKind(GridKind::Money, places),
        GridColumn(QStringLiteral("Kalan"), 1700).ofKind(GridKind::Money, places),
    });
    outer->addWidget(MSFlexGrid1, 1);

    auto *bar = new QHBoxLayout;
    Label2 = c.caption(QStringLiteral("F1 : Ürün Depo Hareketlerini Göster"), QStringLiteral("Label2"));
    bar->addWidget(Label2);
    bar->addStretch();
    auto button = [&](QPushButton *&b, const char *name, const QString &text) {
        b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    };
    button(b4, "b4", QStringLiteral("Yazdır"));
    button(b5, "b5", QStringLiteral("Tüm Depolar"));
    button(b8, "b8", QStringLiteral("Kapat"));
    outer->addLayout(bar);

    for (QComboBox *combo : {Combo1, Combo2, Combo3})
        connect(combo, &QComboBox::activated, this, &Form314::choose);
    fillWarehouses();
    new ScreenActivation(this, [this] { fillWarehouses(); });
    connect(b4, &QPushButton::clicked, this, &Form314::PrintDepotStock);
    connect(b5, &QPushButton::clicked, this, &Form314::PrintAllDepotStock);
    connect(b8, &QPushButton::clicked, this, &Form314::closeScreen);
    m_keys->add({Combo2, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreen(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F1}, [this] { showItemLines(); });
    resize(1000, 600);
}

void Form314::fillWarehouses()
{
    const QString chosen = Combo1->currentText();
    QString error;
    m_cards = depotCards(m_session.firmConnection, &error);
    if (!error.isEmpty())
        say(QStringLiteral("Depo Tabloları Bulunamadı!"), Icon::Critical, QStringLiteral("UYARI"));
    int index = -1;
    for (QComboBox *combo : {Combo1, Combo2, Combo3})
        combo->clear();
    for (const DepotCard &card : std::as_const(m_cards)) {
        if (card.code == chosen)
            index = int(Combo1->count());
        Combo1->addItem(card.code);
        Combo2->addItem(card.name);
        Combo3->addItem(card.keeper);
    }
    // The warehouse chosen before stays chosen, its goods read again.
    choose(index);
}

void Form314::choose(int index)
{
    for (QComboBox *combo : {Combo1, Combo2, Combo3})
        combo->setCurrentIndex(index);
    ListDepotStock();
}

void Form314::ListDepotStock()
{
    m_rows.clear();
    MSFlexGrid1->setRows({});
    if (Combo1->currentIndex() < 0)
        return;
    const DepotStockList list = stock::ListDepotStock(m_session.firmConnection, Combo1->currentText());
    if (!list.ok()) {
        say(QStringLiteral("Depo Hareketleri Okunamadı!\n") + list.error, Icon::Critical,
            QStringLiteral("UYARI"));
        return;
    }
    m_rows = list.rows;
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_rows.size());
    for (const DepotStockRow &r : std::as_const(m_rows))
        rows << GridRow {r.stockCode,
                         r.stockName,
                         QString(),
                         GridCell::money(r.in, places),
                         GridCell::money(r.out, places),
                         GridCell::money(r.left(), places)};
    MSFlexGrid1->setRows(std::move(rows));
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form314::PrintDepotStock()
{
    const int index = Combo1->currentIndex();
    if (index < 0 || m_rows.isEmpty())
        return;
    printDepotReport(m_session.firmName, QStringLiteral("depo1"),
                     depotStockPrintRows(m_cards[index], m_rows));
}

void Form314::PrintAllDepotStock()
{
    const AllDepotStock all = allDepotStockPrintRows(m_session.firmConnection);
    if (!all.ok()) {
        say(QStringLiteral("Rapor Hazırlanamadı!\n") + all.error, Icon::Critical, QStringLiteral("UYARI"));
        return;
    }
    for (const QString &code : all.missing)
        say(code + QStringLiteral(" Kodlu Stok Bulunamadı!"), Icon::None, QString());
    printDepotReport(m_session.firmName, QStringLiteral("depo1"), all.rows);
}

void Form314::showItemLines()
{
    const int row = MSFlexGrid1->row();
    if (Combo1->currentIndex() < 0 || row < 1 || row > m_rows.size())
        return;
    const DepotLedgerRequest request {Combo1->currentText(), m_rows[row - 1].stockCode};
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.unload(QStringLiteral("Form313"));
    registry.show(QStringLiteral("Form313"), request);
}

void Form314::closeScreen()
{
    closeScreenLater(this);
}

} // namespace zepo::stock
