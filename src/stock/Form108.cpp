#include "stock/Form108.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "stock/item_price_rewrite.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::stock {

namespace {

QLineEdit *shown(QWidget *parent, const char *name, bool number = false)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    if (number) {
        box->setAlignment(Qt::AlignRight);
        box->setMaximumWidth(150);
    }
    return box;
}

} // namespace

Form108::Form108(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form108"));
    setWindowTitle(QStringLiteral("BİR MÜŞTERİDEN ALINAN-SATILAN STOKLAR"));
    applyFormBackColor(this, m_session);
    buildBoxes();
    buildKeys();

    const QDate day = today();
    DTPicker1->setDate(QDate(day.year(), 1, 1));
    DTPicker2->setDate(day);
}

void Form108::buildBoxes()
{
    const int amountDecimals = m_session.amountDecimals;
    auto *outer = new QVBoxLayout(this);

    auto *toolbar = new QHBoxLayout;
    command3
        = pictureButton(this, QStringLiteral("command3"), QStringLiteral("bul.ico"), QStringLiteral("ARA"));
    command4 = pictureButton(this, QStringLiteral("command4"), QStringLiteral("yenile.ico"),
                             QStringLiteral("YENİLE"));
    COMMAND1 = pictureButton(this, QStringLiteral("COMMAND1"), QStringLiteral("yazdir.ico"),
                             QStringLiteral("YAZDIR"));
    b4 = pictureButton(this, QStringLiteral("b4"), QStringLiteral("fiyat.ico"),
                       QStringLiteral("FİYAT GÜNCELLE"));
    command2 = pictureButton(this, QStringLiteral("command2"), QStringLiteral("kapat.ico"),
                             QStringLiteral("ÇIKIŞ"));
    for (QToolButton *b : {command3, command4, COMMAND1, b4, command2}) {
        b->setFocusPolicy(Qt::NoFocus);
        toolbar->addWidget(b);
    }
    toolbar->addStretch();
    outer->addLayout(toolbar);

    auto *header = new QGridLayout;
    Text13 = new QLineEdit(this);
    Text13->setObjectName(QStringLiteral("Text13"));
    Text13->setMaximumWidth(200);
    Text3 = new QLineEdit(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    paintOnFocus({Text13, Text3});
    Text4 = shown(this, "Text4");
    Text5 = shown(this, "Text5");
    Text6 = shown(this, "Text6");
    Text1 = shown(this, "Text1");
    Text7 = shown(this, "Text7", true);
    Text8 = shown(this, "Text8", true);
    Text2 = shown(this, "Text2", true);
    Text9 = shown(this, "Text9", true);
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker2 = new DateBox(this);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    for (DateBox *box : {DTPicker1, DTPicker2})
        box->setMaximumWidth(130);
    const auto label = [this](const QString &text) {
        auto *l = new QLabel(text, this);
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return l;
    };
    const std::tuple<const char *, QWidget *, int, int> places[] = {
        {"Cari Kodu", Text13, 0, 0},    {"Cari Ünvanı", Text3, 1, 0},   {"Cari İsmi", Text4, 2, 0},
        {"Adres", Text5, 3, 0},         {"Tel İş", Text6, 4, 0},        {"GSM", Text1, 5, 0},
        {"Borç", Text7, 0, 2},          {"Alacak", Text8, 1, 2},        {"Bakiye", Text2, 2, 2},
        {"İLK TARİH", DTPicker1, 3, 2}, {"SON TARİH", DTPicker2, 4, 2}, {"KAYIT SAYISI", Text9, 5, 2},
    };
    for (const auto &[caption, box, row, col] : places) {
        header->addWidget(label(QString::fromUtf8(caption)), row, col);
        header->addWidget(box, row, col + 1);
    }
    header->setColumnStretch(1, 1);
    header->setColumnStretch(4, 1);
    outer->addLayout(header);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    MSFlexGrid1->setSortOnHeadingClick(false);
    QList<GridColumn> columns {GridColumn(QStringLiteral("Kod"), 1100),
                               GridColumn(QStringLiteral("Stok İsmi"), 3500)};
    const std::pair<const char *, int> figures[]
        = {{"Alış.Mik.", 1400},   {"Satış.Mik.", 1400},   {"KALAN.MİK.", 0},
           {"Alış Tutarı", 1400}, {"Satış Tutarı", 1400}, {"KALAN TUT.", 0}};
    for (const auto &[heading, twips] : figures)
        columns << GridColumn(QString::fromUtf8(heading), twips).ofKind(GridKind::Money, amountDecimals);
    MSFlexGrid1->setColumns(columns);
    outer->addWidget(MSFlexGrid1, 1);

    Frame1 = new QGroupBox(QStringLiteral("Ürün Fiyat Güncelleme  (Faturalar Hariç)"), this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    auto *panel = new QGridLayout(Frame1);
    Label16 = new QLabel(QStringLiteral("ÜRÜN ADI:"), Frame1);
    Label16->setObjectName(QStringLiteral("Label16"));
    Label16->setContentsMargins(0, 3, 0, 0);
    Text14 = new QLineEdit(Frame1);
    Text14->setObjectName(QStringLiteral("Text14"));
    Text14->hide();
    Text11 = new MoneyBox(Frame1, m_session.priceDecimals);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text12 = new MoneyBox(Frame1, m_session.priceDecimals);
    Text12->setObjectName(QStringLiteral("Text12"));
    Combo1 = new QComboBox(Frame1);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({selectedAccountScope(), allAccountsScope()});
    Combo1->setCurrentIndex(-1);
    Check1 = new QCheckBox(QStringLiteral("SADECE FİYATSIZ İŞLEMLERE UYGULA"), Frame1);
    Check1->setObjectName(QStringLiteral("Check1"));
    Command5 = new QPushButton(QStringLiteral("UYGULA"), Frame1);
    Command5->setObjectName(QStringLiteral("Command5"));
    command6 = new QPushButton(QStringLiteral("KAPAT"), Frame1);
    command6->setObjectName(QStringLiteral("command6"));
    panel->addWidget(Label16, 0, 0, 1, 4);
    panel->addWidget(new QLabel(QStringLiteral("Alış Fiyatı"), Frame1), 1, 0);
    panel->addWidget(Text11, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("Satış Fiyatı"), Frame1), 1, 2);
    panel->addWidget(Text12, 1, 3);
    panel->addWidget(new QLabel(QStringLiteral("UYGULAMA TÜRÜ"), Frame1), 2, 0);
    panel->addWidget(Combo1, 2, 1);
    panel->addWidget(Check1, 2, 2, 1, 2);
    panel->addWidget(Command5, 3, 2);
    panel->addWidget(command6, 3, 3);
    panel->setColumnStretch(4, 1);
    for (QWidget *box : {static_cast<QWidget *>(Text11), static_cast<QWidget *>(Text12)})
        box->setMaximumWidth(150);
    Frame1->hide();
    outer->addWidget(Frame1);

    connect(command3, &QToolButton::clicked, this, &Form108::openAccountList);
    connect(command4, &QToolButton::clicked, this, [this] { ListAccount(Text13->text()); });
    connect(COMMAND1, &QToolButton::clicked, this, &Form108::PrintList);
    connect(b4, &QToolButton::clicked, this, &Form108::OpenPricePanel);
    connect(command2, &QToolButton::clicked, this, [this] { closeScreenLater(this); });
    connect(Command5, &QPushButton::clicked, this, &Form108::RewritePrices);
    connect(command6, &QPushButton::clicked, Frame1, &QWidget::hide);
}

void Form108::buildKeys()
{
    const QList<QWidget *> boxes {Text13, Text3, MSFlexGrid1};
    m_keys.add(boxes, {Qt::Key_F4}, [this] { openAccountList(); });
    m_keys.add(boxes, {Qt::Key_Delete}, [this] { clearScreen(); });
    m_keys.add(boxes, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    m_keys.add({Text13}, {Qt::Key_Return}, [this] {
        if (!Text13->text().isEmpty())
            ListAccount(Text13->text());
    });
    m_keys.setEnterChain({Text11, Text12, Combo1});
}

void Form108::openAccountList()
{
    ScreenRegistry::instance().show(
        QStringLiteral("Form185"), {},
        replyTo<QString>(this, [this](const QString &code) { ListAccount(code); }));
}

void Form108::clearScreen()
{
    for (QLineEdit *box : {Text13, Text3, Text4, Text5, Text6, Text1, Text7, Text8, Text2, Text9})
        box->clear();
    MSFlexGrid1->clear();
    m_rows.clear();
}

void Form108::ListAccount(const QString &code)
{
    clearScreen();
    Text13->setText(code);
    if (code.isEmpty())
        return;
    const AccountItems items
        = ListAccountItems(m_session.firmConnection, m_session.sharedConnection,
                           {code, DTPicker1->date(), DTPicker2->date(), m_session.firmBranch});
    if (!items.error.isEmpty())
        say(QStringLiteral("Liste Hazırlanamadı!\n") + items.error, Icon::Critical, QStringLiteral("Uyarı"));
    const int decimals = m_session.amountDecimals;
    if (const AccountHeader &h = items.header; h.found) {
        Text3->setText(h.title);
        Text4->setText(h.name);
        Text5->setText(h.address);
        Text6->setText(h.phone);
        Text1->setText(h.mobile);
        Text7->setText(h.debit.format(decimals));
        Text8->setText(h.credit.format(decimals));
        Text2->setText(h.balance.format(decimals));
    }
    QList<GridRow> rows;
    for (const AccountItemRow &r : items.rows) {
        rows << GridRow {r.code,
                         r.name,
                         GridCell::money(r.boughtQuantity, decimals),
                         GridCell::money(r.soldQuantity, decimals),
                         GridCell::money(r.leftQuantity(), decimals),
                         GridCell::money(r.boughtValue, decimals),
                         GridCell::money(r.soldValue, decimals),
                         GridCell::money(r.leftValue(), decimals)};
    }
    m_rows = items.rows;
    MSFlexGrid1->setRows(std::move(rows));
    Text9->setText(QString::number(m_rows.size()));
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form108::PrintList()
{
    AccountItemsReport report;
    report.balanceText = Text2->text();
    report.title = Text3->text();
    report.name = Text4->text();
    report.address = Text5->text();
    report.phone = Text6->text();
    report.mobile = Text1->text();
    report.from = DTPicker1->date();
    report.to = DTPicker2->date();
    report.rows = m_rows;
    PrintAccountItems(m_session.firmName, report);
}

void Form108::OpenPricePanel()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const int row = qMax(1, MSFlexGrid1->row());
    Label16->setText(QStringLiteral("ÜRÜN ADI : ") + MSFlexGrid1->text(row, 1));
    Text14->setText(MSFlexGrid1->text(row, 0));
    Text11->clearValue();
    Text12->clearValue();
    Frame1->show();
    Text11->setFocus(Qt::OtherFocusReason);
}

void Form108::RewritePrices()
{
    if (!amountsReadable(this))
        return;
    PriceRewriteRequest request;
    request.stockCode = Text14->text();
    request.accountCode = Text13->text();
    request.from = DTPicker1->date();
    request.to = DTPicker2->date();
    request.purchasePrice = Text11->isEmpty() ? QString() : Text11->value().toPlainString();
    request.salePrice = Text12->isEmpty() ? QString() : Text12->value().toPlainString();
    request.scope = Combo1->currentIndex() < 0 ? QString() : Combo1->currentText();
    request.onlyUnpriced = Check1->isChecked();
    if (RewriteItemPrices(m_session, request).outcome != PriceRewriteOutcome::Rewritten)
        return;
    Frame1->hide();
    // The list shows the new amounts.
    const int row = MSFlexGrid1->row();
    ListAccount(Text13->text());
    if (row >= 1 && row < MSFlexGrid1->rows())
        MSFlexGrid1->setRow(row);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::stock
