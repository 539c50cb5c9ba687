#include "pos/Form111.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "pos/fiscal_file.h"
#include "pos/pos_session.h"
#include "pos/sale_autosave.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "ui/timer_tick.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const QString kWarning = u"Uyarı"_s;
const QString kWarningCaps = u"UYARI"_s;

QPushButton *padButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumSize(48, 40);
    return b;
}

} // namespace

Form111::Form111(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form111"_s);
    setWindowTitle(u"BARKODLU SATIŞ"_s);
    applyFormBackColor(this, m_session);
    build();
    bindKeys();
    start();
    new ScreenActivation(this, [this] { activated(); });
    resize(1320, 700);
}

void Form111::build()
{
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    b1 = pictureButton(this, u"b1"_s, u"bul.ico"_s, u"BUL"_s);
    b4 = pictureButton(this, u"b4"_s, u"sil.ico"_s, u"SİL"_s);
    b5 = pictureButton(this, u"b5"_s, u"kaydet.ico"_s, u"KAYDET"_s);
    Command1 = pictureButton(this, u"Command1"_s, u"iskonto.ico"_s, u"İSKONTO"_s);
    b8 = pictureButton(this, u"b8"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    for (QToolButton *b : {b1, b4, b5, Command1, b8}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    bar->addSpacing(20);
    DTPicker1 = c.date(u"DTPicker1"_s);
    Text2 = c.edit(u"Text2"_s);
    Text2->setMinimumWidth(260);
    QFont big = Text2->font();
    big.setPointSize(big.pointSize() + 6);
    Text2->setFont(big);
    bar->addLayout(formRows(this, {{{u"Tarih"_s, DTPicker1}, {u"BARKOD"_s, Text2}}}));
    bar->addStretch();
    outer->addLayout(bar);

    auto *body = new QHBoxLayout;
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    const int places = m_session.amountDecimals;
    const auto left = Qt::AlignLeft | Qt::AlignVCenter;
    GridColumn price = GridColumn(u"Fiyat"_s, 1400).ofKind(GridKind::Money, places);
    GridColumn vat = GridColumn(u"Kdv"_s, 0);
    // Without the delete right only the quantity is typed over.
    if (m_session.rightDelete == 1) {
        price = std::move(price).editing();
        vat = std::move(vat).editing();
    }
    MSFlexGrid1->setColumns({
        GridColumn(u"Stok Kodu"_s, 1200).aligned(left),
        GridColumn(u"Stok İsmi"_s, 2600).aligned(left),
        GridColumn(u"Miktar"_s, 1200).ofKind(GridKind::Money, places).editing(),
        std::move(price),
        GridColumn(u"İsk"_s, 0),
        std::move(vat),
        GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, places),
    });
    MSFlexGrid1->setEditable(true);
    MSFlexGrid1->setSortOnHeadingClick(false);
    // Every column in view: short of room the keys beside the grid give way, down to what they need;
    // with room to spare the item's name takes it.
    MSFlexGrid1->setMinimumWidth(MSFlexGrid1->sizeHint().width());
    MSFlexGrid1->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // The payment panel takes room from the grid, not from the keys beside it, so the till keeps
    // the height of its keys whether the panel shows or not.
    auto *sale = new QVBoxLayout;
    sale->addWidget(MSFlexGrid1, 1);
    QWidget *side = buildSide();
    buildPanel();
    sale->addWidget(Frame3);
    body->addLayout(sale, 1);
    body->addWidget(side);
    outer->addLayout(body, 1);

    connect(MSFlexGrid1, &Grid::cellEdited, this, &Form111::cellEdited);
    connect(b1, &QToolButton::clicked, this, &Form111::openStockPicker);
    connect(b4, &QToolButton::clicked, this, &Form111::removeLine);
    connect(b5, &QToolButton::clicked, this, [this] { checkDayClosed(false); });
    connect(b8, &QToolButton::clicked, this, &Form111::exitButton);
    connect(Command1, &QToolButton::clicked, this, &Form111::openDiscount);
    connect(Text4, &QLineEdit::textChanged, this, &Form111::showChange);
}

QWidget *Form111::buildSide()
{
    const Controls c(this);
    auto *side = new QWidget(this);
    // The totals, the change and the sale buttons beside the keypad and the quick keys.
    side->setMaximumWidth(640);
    auto *columns = new QHBoxLayout(side);
    columns->setContentsMargins(0, 0, 0, 0);
    auto *column = new QVBoxLayout;
    auto *pads = new QVBoxLayout;
    columns->addLayout(column);
    columns->addLayout(pads);
    Text13 = c.readOnly(u"Text13"_s, side);
    Text14 = c.readOnly(u"Text14"_s, side);
    Text15 = c.readOnly(u"Text15"_s, side);
    Text16 = c.readOnly(u"Text16"_s, side);
    Text17 = c.readOnly(u"Text17"_s, side);
    for (QLineEdit *t : {Text13, Text14, Text15, Text16, Text17}) {
        t->setAlignment(Qt::AlignRight);
        t->setFocusPolicy(Qt::NoFocus);
    }
    QFont big = Text17->font();
    big.setPointSize(big.pointSize() + 8);
    big.setBold(true);
    Text17->setFont(big);
    column->addLayout(formRows(side,
                               {{{u"Toplam"_s, Text13}},
                                {{u"İskonto"_s, Text14}},
                                {{u"Ara Toplam"_s, Text15}},
                                {{u"Kdv"_s, Text16}},
                                {{u"Genel Toplam"_s, Text17}}}));

    Frame4 = c.panel(u"Frame4"_s, u"İSKONTO TUTARI"_s, side);
    Text44 = c.money(u"Text44"_s, m_session.amountDecimals, Frame4);
    (new QVBoxLayout(Frame4))->addWidget(Text44);
    column->addWidget(Frame4);

    Frame5 = named(new QFrame(side), u"Frame5"_s);
    Frame5->setFrameShape(QFrame::StyledPanel);
    auto *change = new QGridLayout(Frame5);
    Text4 = c.money(u"Text4"_s, m_session.amountDecimals, Frame5);
    Label22 = c.caption(u"Para Üstü :"_s, u"Label22"_s, Frame5);
    change->addWidget(Text4, 0, 0, 1, 4);
    const char *const notes[] = {"20", "50", "100", "200"};
    for (int i = 0; i < 4; ++i) {
        const QString note = QString::fromLatin1(notes[i]);
        QPushButton *b = padButton(Frame5, u"pu"_s + note, note);
        change->addWidget(b, 1, i);
        connect(b, &QPushButton::clicked, this, [this, note] { Text4->setValue(ToMoney(note)); });
    }
    QPushButton *clear = padButton(Frame5, u"clcmd"_s, u"C"_s);
    clear->setToolTip(u"TEMİZLE"_s);
    change->addWidget(clear, 0, 4);
    change->addWidget(Label22, 2, 0, 1, 5);
    connect(clear, &QPushButton::clicked, this, [this] {
        Text4->clearValue();
        Label22->setText(u"Para Üstü :"_s);
    });
    column->addWidget(Frame5);

    Frame2 = named(new QFrame(side), u"Frame2"_s);
    auto *pad = new QGridLayout(Frame2);
    const auto append = [this](const QString &text) {
        Text2->setText(Text2->text() + text);
        Text2->setFocus();
    };
    for (int d = 1; d <= 9; ++d) {
        QPushButton *b = padButton(Frame2, u"t%1"_s.arg(d + 4), QString::number(d));
        pad->addWidget(b, 2 - (d - 1) / 3, (d - 1) % 3);
        connect(b, &QPushButton::clicked, this, [append, d] { append(QString::number(d)); });
    }
    QPushButton *zero = padButton(Frame2, u"T1"_s, u"0"_s);
    QPushButton *dot = padButton(Frame2, u"t2"_s, u"."_s);
    QPushButton *times = padButton(Frame2, u"t4"_s, u"X"_s);
    QPushButton *wipe = padButton(Frame2, u"t14"_s, u"SİL"_s);
    QPushButton *back = padButton(Frame2, u"t15"_s, u"<"_s);
    QPushButton *enter = padButton(Frame2, u"T22"_s, u"ENTER"_s);
    pad->addWidget(zero, 3, 0);
    pad->addWidget(dot, 3, 1);
    pad->addWidget(times, 3, 2);
    pad->addWidget(wipe, 0, 3);
    pad->addWidget(back, 1, 3);
    pad->addWidget(enter, 2, 3, 2, 1);
    connect(zero, &QPushButton::clicked, this, [append] { append(u"0"_s); });
    connect(dot, &QPushButton::clicked, this, [append] { append(u"."_s); });
    connect(times, &QPushButton::clicked, this, [append] { append(u"*"_s); });
    connect(wipe, &QPushButton::clicked, Text2, &QLineEdit::clear);
    connect(back, &QPushButton::clicked, this, [this] {
        QString text = Text2->text();
        text.chop(1);
        Text2->setText(text);
    });
    connect(enter, &QPushButton::clicked, this, &Form111::takeEntry);
    pads->addWidget(Frame2);

    auto *quick = new QGridLayout;
    for (int k = 0; k < 10; ++k) {
        ks[k] = padButton(side, u"ks%1"_s.arg(k + 1), QString());
        // A long item name is cut, not let to widen the keys.
        ks[k]->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
        quick->addWidget(ks[k], k / 2, k % 2);
        connect(ks[k], &QPushButton::clicked, this, [this, k] {
            Text2->setText(Text2->text() + m_quickKeys[k].barcode);
            takeEntry();
        });
    }
    pads->addLayout(quick);
    pads->addStretch();

    // Each sale button with the cashier's total of its kind and its print box.
    auto *prints = new QGridLayout;
    Check1 = named(new QCheckBox(u"Satış Fişi Yazdır"_s, side), u"Check1"_s);
    Check2 = named(new QCheckBox(u"Satış Fişi Yazdır"_s, side), u"Check2"_s);
    Check3 = named(new QCheckBox(u"Satış Fişi Yazdır"_s, side), u"Check3"_s);
    Q1 = named(new QPushButton(u"NAKİT"_s, side), u"Q1"_s);
    Q2 = named(new QPushButton(u"VISA"_s, side), u"Q2"_s);
    Q3 = named(new QPushButton(u"VADELİ"_s, side), u"Q3"_s);
    Label11 = c.caption(QString(), u"Label11"_s, side);
    Label12 = c.caption(QString(), u"Label12"_s, side);
    Label18 = c.caption(QString(), u"Label18"_s, side);
    const std::tuple<QPushButton *, QLabel *, QCheckBox *, SaleKind> boxes[]
        = {{Q1, Label11, Check1, SaleKind::Cash},
           {Q2, Label12, Check2, SaleKind::Card},
           {Q3, Label18, Check3, SaleKind::OnAccount}};
    for (const auto &[button, total, box, kind] : boxes) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setMinimumHeight(40);
        total->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        box->setChecked(printsReceipt(kind));
        box->setFocusPolicy(Qt::NoFocus);
        const int row = prints->rowCount();
        prints->addWidget(button, row, 0);
        prints->addWidget(total, row, 1);
        prints->addWidget(box, row, 2);
        connect(box, &QCheckBox::clicked, this, [kind](bool on) { setPrintsReceipt(kind, on); });
    }
    Label19 = c.boldCaption(QString(), u"Label19"_s, side);
    Label20 = c.caption(u"[PAGE UP]"_s, u"Label20"_s, side);
    prints->addWidget(Label20, prints->rowCount(), 0);
    prints->addWidget(Label19, prints->rowCount(), 0, 1, 3);
    connect(Q1, &QPushButton::clicked, this, &Form111::cashButton);
    connect(Q2, &QPushButton::clicked, this, &Form111::cardButton);
    connect(Q3, &QPushButton::clicked, this, &Form111::onAccountButton);
    column->addLayout(prints);
    column->addStretch();
    return side;
}

void Form111::buildPanel()
{
    const Controls c(this);
    Frame3 = c.panel(u"Frame3"_s, u"MÜŞTERİ SEÇ"_s);
    Combo2 = c.combo(u"Combo2"_s, false, Frame3);
    Combo2->addItems(salespersonNumbers());
    Text10 = c.edit(u"Text10"_s, Frame3);
    Text11 = c.edit(u"Text11"_s, Frame3);
    Text5 = c.readOnly(u"Text5"_s, Frame3);
    Text3 = c.money(u"Text3"_s, m_session.amountDecimals, Frame3);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s, Frame3);
    auto *layout = new QVBoxLayout(Frame3);
    layout->addLayout(formRows(Frame3,
                               {{{u"Satıcı No"_s, Combo2}, {u"Hs.Kodu"_s, Text10}},
                                {{u"Hs.İsmi"_s, Text11}},
                                {{u"Ödeme"_s, Text5}, {u"Ödenen"_s, Text3}},
                                {{u"VADE TRH."_s, MaskEdBox1}}}));
    Frame8 = named(new QFrame(Frame3), u"Frame8"_s);
    const QList<QPushButton *> kinds = c.flowButtons(
        Frame8,
        {{u"Command15"_s, u"NAKİT"_s}, {u"Command2"_s, u"KR. KARTI"_s}, {u"Command16"_s, u"VADELİ"_s}});
    Command15 = kinds.at(0);
    Command2 = kinds.at(1);
    Command16 = kinds.at(2);
    layout->addWidget(Frame8);
    Frame1 = named(new QFrame(Frame3), u"Frame1"_s);
    auto *bank = new QVBoxLayout(Frame1);
    Text9 = c.edit(u"Text9"_s, Frame1);
    Text8 = c.edit(u"Text8"_s, Frame1);
    bank->addLayout(formRows(Frame1, {{{u"Banka Kodu"_s, Text9}, {u"Banka İsmi"_s, Text8}}}));
    auto *buttons = new QGridLayout;
    for (int i = 0; i < 9; ++i) {
        BankButtons[i] = padButton(Frame1, u"x%1"_s.arg(i + 1), QString());
        buttons->addWidget(BankButtons[i], i / 3, i % 3);
        connect(BankButtons[i], &QPushButton::clicked, this, [this, i] { bankButton(i); });
    }
    bank->addLayout(buttons);
    layout->addWidget(Frame1);
    Frame3->hide();
    paintOnFocus({Text8, Text9, Text10, Text11, MaskEdBox1, Text3, Text44, Text4});

    onFocus(Text5, [this] {
        Frame8->show();
        Command15->setFocus();
    });
    connect(Command15, &QPushButton::clicked, this, [this] {
        m_panel.chooseCash(m_receipt.Totals().grandTotal);
        showPanel();
        Text3->setFocus();
    });
    connect(Command2, &QPushButton::clicked, this, &Form111::chooseCard);
    connect(Command16, &QPushButton::clicked, this, [this] {
        m_panel.chooseOnAccount(saleDate());
        showPanel();
        MaskEdBox1->setFocus();
    });
}

void Form111::bindKeys()
{
    KeyTable &k = *m_keys;
    const KeyTable::Keys enter {Qt::Key_Return, Qt::Key_Enter};
    k.add({Text2}, enter, [this] { takeEntry(); });
    k.add({Text2, MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreen(); });
    k.add({Text2, MSFlexGrid1}, {Qt::Key_F4}, [this] { openStockPicker(); });
    k.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { removeLine(); });
    k.add({MSFlexGrid1}, {Qt::Key_F6}, [this] {
        if (Frame3->isVisible())
            chooseCard();
    });
    k.add({MSFlexGrid1}, {Qt::Key_PageUp, Qt::Key_F2}, [this] { checkDayClosed(false); });
    k.add({Text2}, {Qt::Key_PageUp, Qt::Key_F2}, [this] { cashButton(); });
    k.add({Text44}, enter, [this] { applyDiscount(); });
    k.add({Text44}, {Qt::Key_Escape}, [this] {
        Frame4->hide();
        Text2->setFocus();
    });

    k.add({Combo2, Text10, Text11, Text9, Text8, Text3, MaskEdBox1}, {Qt::Key_Escape},
          [this] { hidePanel(); });
    k.add({Combo2}, enter, [this] { Text10->setFocus(); });
    k.add({Text10}, {Qt::Key_Up}, [this] { Combo2->setFocus(); });
    k.add({Text10, Text11}, {Qt::Key_F4}, [this] { openAccountPicker(); });
    k.add({Text10}, enter, [this] { accountEntered(); });
    k.add({Text3, MaskEdBox1}, {Qt::Key_Up}, [this] { Text5->setFocus(); });
    k.add({Text3}, enter, [this] {
        m_panel.paid = Text3->isReadable() ? Text3->value() : Money();
        if (m_panel.kind == PaymentPanel::cardKind())
            Text9->setFocus();
        else
            saveSale(SaleKind::Cash);
    });
    k.add({Text8}, enter, [this] { saveSale(SaleKind::Card); });
    k.add({MaskEdBox1}, enter, [this] {
        m_panel.dueDate = MaskEdBox1->date();
        saveSale(SaleKind::OnAccount);
    });
    k.add({Text9, Text8}, {Qt::Key_F4}, [this] { openBankPicker(); });
    k.add({Text9}, {Qt::Key_Up}, [this] { Text3->setFocus(); });
    k.add({Text9}, enter, [this] { bankEntered(); });
    k.add({Text8}, {Qt::Key_Up}, [this] { Text9->setFocus(); });
    onFocus(Text2, [this] { toEmptyRow(); });
}

void Form111::start()
{
    const PosSession s = posSessionOf(m_session);
    m_station = workstationKey();
    m_toPrinter = printsDirectly();
    // Hidden without the right, counted all the same.
    for (QLabel *l : {Label11, Label12, Label18, Label19})
        l->setVisible(s.rightMeterAndTill);
    Timer1 = new QTimer(this);
    Timer1->setInterval(10000);
    connect(Timer1, &QTimer::timeout, this,
            [this] { runTimerTick({posSessionOf(m_session).firm}, [this] { showTillTotals(); }); });
    Timer1->start();
    connect(DTPicker1, &DateBox::dateChanged, this, &Form111::showTillTotals);
    m_parameters = readSaleParameters(s.firm);
    QString error = m_parameters.error;
    m_quickKeys = readQuickKeys(s.firm, error.isEmpty() ? &error : nullptr);
    sayReadFailed(u"Satış Bilgileri Okunamadı!"_s, error, kWarningCaps);
    for (int k = 0; k < 10; ++k)
        ks[k]->setText(m_quickKeys[k].name);
    DTPicker1->setDate(s.today);
    DTPicker1->setEnabled(!s.pointOfSale);
    Frame4->hide();
    // A sale not read back is not written over with an empty one.
    if (!restoreOpenSale())
        return;
    showReceipt();
    showTillTotals();
}

void Form111::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    Text2->setFocus();
}

void Form111::activated()
{
    // A list's pick arrives right after its close has made the till active again; the sale date
    // goes back to today only when none did, as after a list closed without a pick.
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (std::exchange(m_pickArrived, false))
                return;
            DTPicker1->setDate(posSessionOf(m_session).today);
            showTillTotals();
            toEmptyRow();
        },
        Qt::QueuedConnection);
}

TillRights Form111::rights() const
{
    const PosSession s = posSessionOf(m_session);
    return {s.firmLocked, s.rightDelete, strictMode(m_parameters), s.pointOfSale};
}

QDate Form111::saleDate() const
{
    return DTPicker1->date();
}

void Form111::takeEntry()
{
    const QString text = Text2->text();
    if (!text.isEmpty())
        addCode(text);
}

void Form111::addCode(const QString &text)
{
    const SaleCodeResult r = ResolveSaleCode(m_session.firmConnection, text, m_parameters, saleDate());
    switch (r.status) {
    case SaleCodeStatus::Empty:
        return;
    case SaleCodeStatus::Failed:
        say(u"Stok Okunamadı!\n"_s + r.error, Icon::Critical, kWarningCaps);
        return;
    case SaleCodeStatus::OutOfStock:
        say(outOfStockMessage(), Icon::Critical, kWarning);
        return;
    case SaleCodeStatus::NotFound:
        Text2->clear();
        say(unknownCodeMessage(), Icon::None, kWarningCaps);
        return;
    case SaleCodeStatus::Found:
        break;
    }
    m_receipt.AddScannedItem(r.item, now().time().toString(u"hh:mm:ss"_s));
    showReceipt();
    toEmptyRow();
    Text2->clear();
}

void Form111::showReceipt()
{
    const int places = m_session.amountDecimals;
    QList<GridRow> rows;
    rows.reserve(m_receipt.rowCount());
    for (const SaleGridLine &l : m_receipt.lines())
        rows << GridRow {l.stockCode,
                         l.name,
                         GridCell::money(l.quantity, places),
                         GridCell::money(l.price, places),
                         l.discountRate.format(2),
                         l.vatRate.toPlainString(),
                         GridCell::money(l.amount, places)};
    const int row = MSFlexGrid1->row();
    const int col = MSFlexGrid1->col();
    MSFlexGrid1->setRows(rows);
    MSFlexGrid1->setRow(qBound(1, row, MSFlexGrid1->rows() - 1));
    MSFlexGrid1->setCol(col);
    const ReceiptTotals t = m_receipt.Totals();
    Text13->setText(t.net.format(places));
    Text14->setText(t.discount.format(places));
    Text15->setText(t.subtotal.format(places));
    Text16->setText(t.vat.format(places));
    Text17->setText(t.grandTotal.format(places));
    showChange();
    keepOpenSale();
}

void Form111::toEmptyRow()
{
    MSFlexGrid1->setRow(m_receipt.lastRow() + 1);
    MSFlexGrid1->setCol(Code);
}

void Form111::cellEdited(int row, int col)
{
    const TypedAmount typed = readTypedAmount(MSFlexGrid1->text(row, col));
    const LineField field = col == Quantity ? LineField::Quantity
        : col == Price                      ? LineField::Price
                                            : LineField::VatRate;
    if (typed.readable() && mayEdit(rights(), field))
        m_receipt.setValue(row - 1, field, typed.value);
    // Shown again from the receipt in any case, so a slip shows what stands.
    QMetaObject::invokeMethod(
        this, [this] { showReceipt(); }, Qt::QueuedConnection);
}

void Form111::removeLine()
{
    const int line = MSFlexGrid1->row() - 1;
    if (!mayRemoveLine(rights(), m_receipt) || line < 0 || line >= m_receipt.lastRow())
        return;
    if (!askYes(removeLineQuestion(), Answer::No, Icon::Warning, kWarningCaps))
        return;
    m_receipt.RemoveSaleGridLine(line);
    showReceipt();
    Text2->setFocus();
}

void Form111::openDiscount()
{
    if (!canOpenReceiptDiscount(m_session.rightShiftClose == 1, m_receipt.Totals()))
        return;
    Text44->clearValue();
    Frame4->show();
    Text44->setFocus();
}

void Form111::applyDiscount()
{
    if (!Text44->isReadable()
        || !m_receipt.ApplyReceiptDiscount(Text44->value(), m_session.rightShiftClose == 1))
        return;
    showReceipt();
    Frame4->hide();
    Text2->setFocus();
}

void Form111::showChange()
{
    // A text that does not read stays as typed, in red, to be put right; it shows no change.
    if (Text4->isEmpty() || !Text4->isReadable()) {
        Label22->setText(u"Para Üstü :"_s);
        return;
    }
    Label22->setText(u"Para Üstü : "_s + (Text4->value() - m_receipt.Totals().grandTotal).toPlainString());
}

void Form111::closeScreen()
{
    closeScreenLater(this);
}

void Form111::closeEvent(QCloseEvent *event)
{
    switch (closeStep(rights(), m_receipt)) {
    case CloseStep::Stay:
        event->ignore();
        return;
    case CloseStep::Refuse:
        say(closeRefusal(), Icon::Critical, kWarning);
        event->ignore();
        return;
    case CloseStep::Ask:
        if (!askYes(closeQuestion(), Answer::No, Icon::Warning, kWarning)) {
            event->ignore();
            return;
        }
        // The lines are given up: nothing to bring back next time.
        clearAutosave(m_session.firmConnection, m_station);
        break;
    case CloseStep::Close:
        break;
    }
    QWidget::closeEvent(event);
}

void Form111::exitButton()
{
    if (!posSessionOf(m_session).pointOfSale) {
        closeScreen();
        return;
    }
    if (!askYes(powerOffQuestion(), Answer::No, Icon::Warning, kWarning))
        return;
    if (!powerOff()) {
        say(u"Sistem Kapatılamadı!"_s, Icon::Critical, kWarning);
        return;
    }
    services().endProgram();
}

void Form111::openPicker(const QString &list, std::function<void(const QString &)> take)
{
    m_pickArrived = false;
    ScreenRegistry::instance().show(list, {}, replyTo<QString>(this, [this, take](const QString &code) {
                                        m_pickArrived = true;
                                        take(code);
                                    }));
}

void Form111::openStockPicker()
{
    openPicker(u"Form187"_s, [this](const QString &code) {
        Text2->setText(code);
        Text2->setFocus();
        addCode(code);
    });
}

void Form111::checkDayClosed(bool onAccountStart)
{
    const PosSession s = posSessionOf(m_session);
    if (m_receipt.itemCount() == 0 || s.firmLocked)
        return;
    const DayClosed closed = dayClosed(s.firm, saleDate(), false);
    if (!closed.error.isEmpty()) {
        say(u"Gün Sonu Okunamadı!\n"_s + closed.error, Icon::Critical, kWarningCaps);
        return;
    }
    if (closed.closed) {
        say(dayClosedMessage(), Icon::Critical, kWarningCaps);
        DTPicker1->setFocus();
        return;
    }
    m_panel.reset(onAccountStart);
    m_onAccountButton = false;
    showPanel();
    Frame3->show();
    Text10->setFocus();
}

bool Form111::saleButtonChecks()
{
    if (m_receipt.Totals().grandTotal.isZero())
        return false;
    if (saleDate() > posSessionOf(m_session).today
        && !askYes(futureDateQuestion(), Answer::No, Icon::Warning, kWarningCaps))
        return false;
    const DayClosed later = dayClosed(m_session.firmConnection, saleDate(), true);
    if (!later.error.isEmpty()) {
        say(u"Gün Sonu Okunamadı!\n"_s + later.error, Icon::Critical, kWarningCaps);
        return false;
    }
    if (later.closed) {
        say(laterDayClosedMessage(), Icon::Critical, kWarning);
        return false;
    }
    return true;
}

// The first sale of the date and the sale below cost, before the cash and on-account sales.
bool Form111::cashSaleChecks()
{
    if (m_totals.ok() && m_totals.none()
        && !askYes(firstSaleQuestion(), Answer::No, Icon::Warning, kWarningCaps))
        return false;
    if (m_session.noSaleBelowCost != 1)
        return true;
    const BelowCost below = findBelowCost(m_session.firmConnection, m_receipt, m_session.amountDecimals);
    if (!below.error.isEmpty()) {
        say(u"Alış Fiyatları Okunamadı!\n"_s + below.error, Icon::Critical, kWarningCaps);
        return false;
    }
    if (below.row < 0)
        return true;
    say(below.message, Icon::Critical, kWarning);
    MSFlexGrid1->setRow(below.row + 1);
    MSFlexGrid1->setCol(Price);
    MSFlexGrid1->setFocus();
    return false;
}

void Form111::cashButton()
{
    showTillTotals();
    if (!saleButtonChecks() || !cashSaleChecks())
        return;
    checkDayClosed(false);
    if (!Frame3->isVisible() || !walkInAccount())
        return;
    m_panel.chooseCash(m_receipt.Totals().grandTotal);
    showPanel();
    // A refusal leaves the focus where the saver put it.
    saveSale(SaleKind::Cash);
}

void Form111::cardButton()
{
    if (!saleButtonChecks())
        return;
    checkDayClosed(false);
    if (!Frame3->isVisible() || !walkInAccount())
        return;
    chooseCard();
    Text9->setText(PaymentPanel::walkInCode());
    bankEntered();
    Text9->setFocus();
}

void Form111::onAccountButton()
{
    showTillTotals();
    if (!saleButtonChecks() || !cashSaleChecks())
        return;
    checkDayClosed(true);
    if (!Frame3->isVisible())
        return;
    m_onAccountButton = true;
    m_panel.chooseOnAccount(saleDate());
    showPanel();
    openAccountPicker();
}

void Form111::showTillTotals()
{
    const PosSession s = posSessionOf(m_session);
    m_totals = readTillTotals(s.firm, s.cashierNumber, saleDate());
    if (!m_totals.ok()) {
        // The day's figures read before stay until the next read; another day's are no figures of this one.
        if (m_totalsDay != saleDate()) {
            for (QLabel *l : {Label11, Label12, Label18, Label19})
                l->clear();
            m_totalsDay = QDate();
        }
        return;
    }
    m_totalsDay = saleDate();
    Label11->setText(m_totals.cash.format(2));
    Label12->setText(m_totals.card.format(2));
    Label18->setText(m_totals.onAccount.format(2));
    Label19->setText(tillSumText(m_totals));
}

SaleSaveContext Form111::saveContext() const
{
    const PosSession s = posSessionOf(m_session);
    SaleSaveContext c;
    c.firm = s.firm;
    c.shared = s.shared;
    c.amountDecimals = s.amountDecimals;
    c.cashierNumber = s.cashierNumber;
    c.userCode = m_session.currentUserCode;
    return c;
}

bool Form111::printDecision(SaleKind kind)
{
    const QCheckBox *box = kind == SaleKind::Cash ? Check1 : kind == SaleKind::Card ? Check2 : Check3;
    switch (printChoice(kind, box->isChecked(), printQuestionOn(), m_toPrinter)) {
    case PrintChoice::Print:
        return true;
    case PrintChoice::Skip:
        return false;
    case PrintChoice::Ask:
        break;
    }
    return askYes(printQuestion(), Answer::No, Icon::Warning, kWarningCaps);
}

void Form111::saveSale(SaleKind kind)
{
    if (posSessionOf(m_session).firmLocked)
        return;
    // Only an account and a bank looked up are booked: a code typed over without Enter is not.
    if (Text10->text().trimmed() != m_panel.accountCode) {
        Text10->setFocus();
        return;
    }
    if (kind == SaleKind::Card && Text9->text().trimmed() != m_panel.bankCode) {
        Text9->setFocus();
        return;
    }
    m_panel.accountName = Text11->text().trimmed();
    m_panel.salesperson = Combo2->currentText();
    if (const std::optional<SaleFocus> blocked = saverBlocked(kind, m_panel))
        return focusFor(*blocked);
    const Money grandTotal = m_receipt.Totals().grandTotal;
    if (kind == SaleKind::OnAccount) {
        const RiskTest risk = testRiskLimit(posSessionOf(m_session).shared, m_panel.accountCode, grandTotal);
        if (risk.over) {
            say(riskRefusal(), Icon::Critical, u"Zepo"_s);
            return focusFor(SaleFocus::DueDate);
        }
    }
    const bool print = printDecision(kind);
    const QString fiscal = FiscalSaleFile(m_receipt, m_session.amountDecimals);
    const SaleSaveResult saved = SaveSale(saveContext(), m_receipt, m_panel, kind, saleDate());
    switch (saved.kind) {
    case SaleSaveResult::Kind::NotRun:
        return focusFor(saved.focus);
    case SaleSaveResult::Kind::Refused:
        if (!saved.outcome.message.isEmpty())
            say(saved.outcome.message, saved.outcome.icon, saved.outcome.title);
        return focusFor(saved.focus);
    case SaleSaveResult::Kind::Failed:
        say(u"Satış Kaydedilemedi! Fiş ekranda duruyor.\n"_s + saved.outcome.message, Icon::Critical,
            kWarningCaps);
        return;
    case SaleSaveResult::Kind::Saved:
        break;
    }
    // Only a committed cash sale, or one on account begun with VADELİ, goes to the register.
    if (kind == SaleKind::Cash || (kind == SaleKind::OnAccount && m_onAccountButton)) {
        writeFiscalSaleFile(fiscal);
        startFiscalRegister();
    }
    if (kind == SaleKind::Cash) {
        m_cashAddress = true;
        showTillTotals();
    }
    if (print)
        printReceipt(kind);
    receiptSaved();
    if (kind == SaleKind::Card)
        showTillTotals();
}

void Form111::focusFor(SaleFocus focus)
{
    switch (focus) {
    case SaleFocus::None:
        return;
    case SaleFocus::AccountCode:
        Text10->setFocus();
        return;
    case SaleFocus::Paid:
        Text3->setFocus();
        return;
    case SaleFocus::DueDate:
        MaskEdBox1->setFocus();
        return;
    }
}

void Form111::printReceipt(SaleKind kind)
{
    const QList<QVariantMap> rows = saleReceiptReport(m_receipt, m_panel, kind, saleDate(), m_cashAddress);
    if (kind == SaleKind::Cash
        && ToMoney(m_session.firmConnection.scalar(u"SELECT b4 FROM parametre LIMIT 1"_s).value)
            == Money::fromInt(1))
        m_toPrinter = true;
    QString error;
    if (!reports::fillReportTable(u"hrkrpt"_s, rows, &error)) {
        say(u"Fiş Yazdırılamadı!\n"_s + error, Icon::Critical, kWarningCaps);
        return;
    }
    reports::PrintReport(m_session.firmName, u"barsatis2"_s, {u"hrkrpt"_s},
                         m_toPrinter ? reports::Destination::Printer : reports::Destination::Preview);
}

void Form111::receiptSaved()
{
    m_onAccountButton = false;
    m_receipt.clear();
    Frame3->hide();
    showReceipt(); // empties the kept copy too
    Text4->clearValue();
    Text2->clear();
    Text2->setFocus();
}

void Form111::keepOpenSale()
{
    // A copy that could not be written leaves the sale on screen; the next change tries again.
    rewriteAutosave(m_session.firmConnection, m_station, m_receipt, saleDate());
}

bool Form111::restoreOpenSale()
{
    const RestoredSale restored = restoreAutosave(m_session.firmConnection, m_station, &m_receipt,
                                                  now().time().toString(u"hh:mm:ss"_s));
    if (restored.ok())
        return true;
    // The kept sale stays kept; a held table told already is reason enough.
    if (!toldAsHeld(restored.error))
        say(autosaveFailure(), Icon::Critical, kWarningCaps);
    closeScreenLater(this);
    return false;
}

void Form111::hidePanel()
{
    m_onAccountButton = false;
    Frame3->hide();
    Text2->setFocus();
}

void Form111::showPanel()
{
    Combo2->setCurrentText(m_panel.salesperson);
    Text10->setText(m_panel.accountCode);
    Text11->setText(m_panel.accountName);
    Text5->setText(m_panel.kind);
    if (m_panel.kind.isEmpty())
        Text3->clearValue();
    else
        Text3->setValue(m_panel.paid);
    MaskEdBox1->setDate(m_panel.dueDate);
    Text9->setText(m_panel.bankCode);
    Text8->setText(m_panel.bankName);
    Frame8->setVisible(m_panel.kindButtonsShown);
    Frame1->setVisible(m_panel.bankPartShown);
    for (int i = 0; i < 9; ++i)
        BankButtons[i]->setText(m_panel.bankButtons[i].name);
}

AccountLookup Form111::accountEntered()
{
    const AccountLookup found
        = m_panel.lookupAccount(posSessionOf(m_session).shared, Text10->text().trimmed(), saleDate());
    if (found == AccountLookup::Failed)
        say(u"Hesap Okunamadı!\n"_s + m_panel.error, Icon::Critical, kWarningCaps);
    if (found == AccountLookup::NotFound || found == AccountLookup::Failed)
        return found;
    showPanel();
    if (found == AccountLookup::WalkIn) {
        Text5->setFocus();
        return found;
    }
    if (askYes(m_panel.onAccountQuestion(), Answer::No, Icon::Warning, u"ONAY"_s))
        MaskEdBox1->setFocus();
    else
        openAccountPicker();
    return found;
}

// The cash and card buttons sell to the walk-in account the panel proposes; without its card the
// sale would stop on the empty name and say nothing.
bool Form111::walkInAccount()
{
    const AccountLookup found = accountEntered();
    if (found == AccountLookup::NotFound) {
        say(PaymentPanel::walkInMissing(), Icon::Critical, kWarningCaps);
        hidePanel();
    }
    return found == AccountLookup::WalkIn;
}

void Form111::openAccountPicker()
{
    openPicker(u"Form185"_s, [this](const QString &code) {
        Text10->setText(code);
        accountEntered();
    });
}

void Form111::chooseCard()
{
    m_panel.chooseCard(m_receipt.Totals().grandTotal);
    showPanel();
    Text3->setFocus();
}

void Form111::bankEntered()
{
    const BankLookup found = m_panel.lookupBank(posSessionOf(m_session).shared, Text9->text().trimmed());
    if (found == BankLookup::Failed)
        say(u"Banka Okunamadı!\n"_s + m_panel.error, Icon::Critical, kWarningCaps);
    showPanel();
    if (found == BankLookup::Found)
        Text8->setFocus();
}

void Form111::openBankPicker()
{
    openPicker(u"Form81"_s, [this](const QString &code) {
        Text9->setText(code);
        bankEntered();
    });
}

void Form111::bankButton(int index)
{
    if (!m_panel.takeBankButton(index))
        return;
    showPanel();
    Text8->setFocus();
    saveSale(SaleKind::Card);
}

} // namespace zepo::pos
