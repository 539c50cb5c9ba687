#include "orders/order/Form62.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "invoices/requests.h"
#include "orders/order/order_prints.h"
#include "orders/order/order_save.h"
#include "orders/posting/conversions.h"
#include "stock/requests.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/line_grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::orders {

NamedHooks<void(Form62 &screen, bool intoInvoice)> &orderHooks()
{
    static NamedHooks<void(Form62 &, bool)> hooks;
    return hooks;
}

namespace {

Icon iconOf(int icon)
{
    return static_cast<Icon>(icon);
}

} // namespace

Form62::Form62(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form62"_s);
    setWindowTitle(u"SİPARİŞ"_s);
    build();
    bindKeys();
    m_settings = ReadOrderSettings(m_session.firmConnection);
    Combo4->setCurrentIndex(m_settings.vatIncluded ? 0 : 1);
    Maskedbox1->setDate(today());
    ClearOrderScreen();
}

void Form62::build()
{
    const Controls c(this);
    Label21 = c.boldCaption(directionCaption(m_direction), u"Label21"_s);
    Label25 = c.boldCaption({}, u"Label25"_s);
    Label25->hide();
    Text1 = c.edit(u"Text1"_s);
    Text28 = c.edit(u"Text28"_s);
    Combo2 = c.combo(u"Combo2"_s);
    Combo2->addItems({orderKindText, offerKindText});
    Maskedbox1 = c.date(u"Maskedbox1"_s);
    Text2 = c.edit(u"Text2"_s);
    Text6 = c.edit(u"Text6"_s);
    Text4 = c.edit(u"Text4"_s);
    Text7 = c.edit(u"Text7"_s);
    Text5 = c.edit(u"Text5"_s);
    Text10 = c.edit(u"Text10"_s);
    Text11 = c.edit(u"Text11"_s);
    Combo4 = c.combo(u"Combo4"_s);
    Combo4->addItems({vatIncludedText, vatExcludedText});
    Text32 = c.edit(u"Text32"_s);
    QGridLayout *header
        = formRows(this,
                   {
                       {{u"Hs.Kodu / Tel"_s, inOne(this, {Text1, Text28})}, {u"Evrak Tipi"_s, Combo2}},
                       {{u"Cari Ünvan"_s, Text2}, {u"Tarih"_s, Maskedbox1}},
                       {{u"Adres"_s, Text4}, {u"P.Kodu"_s, Text6}},
                       {{u"İl"_s, Text5}, {u"Sipariş No"_s, Text7}},
                       {{u"Vd."_s, Text10}, {u"Vkn"_s, Text11}},
                       {{u"Kdv"_s, Combo4}, {u"[F8] Açıklamayı Kaydet"_s, Text32}},
                   });

    QList<QPushButton *> tools;
    for (const auto &[name, text, word] : std::initializer_list<std::tuple<QString, QString, QString>> {
             {u"b9"_s, u"YENİ KAYIT"_s, u"yeni"_s},
             {u"b7"_s, u"DÜZELT"_s, u"duzelt"_s},
             {u"b4"_s, u"SİL"_s, u"sil"_s},
             {u"b10"_s, u"SİPARİŞ İPTALİ"_s, u"iptal"_s},
             {u"s3"_s, u"KAYDET"_s, u"kayit"_s},
             {u"s2"_s, u"SİPARİŞ LİSTESİ"_s, u"ara"_s},
             {u"b6"_s, u"YAZDIR"_s, u"yaz"_s},
             {u"b1"_s, u"ÇIKIŞ"_s, u"cik"_s}}) {
        QPushButton *b = named(new QPushButton(text, this), name);
        b->setToolTip(text);
        b->setFocusPolicy(Qt::NoFocus);
        connect(b, &QPushButton::clicked, this, [this, word] { RunOrderCommand(word); });
        tools << b;
    }
    QPushButton *Comm1 = named(new QPushButton(u"FATURALAŞTIR"_s, this), u"Comm1"_s);
    QPushButton *B99 = named(new QPushButton(u"HESAPLARA İŞLE"_s, this), u"B99"_s);
    for (QPushButton *b : {Comm1, B99})
        b->setFocusPolicy(Qt::NoFocus);
    connect(Comm1, &QPushButton::clicked, this, [this] { openPaymentPanel(true); });
    connect(B99, &QPushButton::clicked, this, [this] { openPaymentPanel(false); });
    tools << Comm1 << B99;
    QPushButton *b8 = named(new QPushButton(u"SİPARİŞ ÜRÜNLERİ STOK DURUMU"_s, this), u"b8"_s);
    QPushButton *b15 = named(new QPushButton(u"GENEL STOK/SİPARİŞ DURUMU"_s, this), u"b15"_s);
    for (QPushButton *b : {b8, b15})
        b->setFocusPolicy(Qt::NoFocus);
    connect(b8, &QPushButton::clicked, this,
            [this] { PrintOrderComponentStock(m_session, shownOrder(), printExtras()); });
    connect(b15, &QPushButton::clicked, this, [this] { PrintOpenOrdersStockStatus(m_session, m_direction); });
    tools << b8 << b15;

    MSFlexGrid1
        = named(new LineGrid(this, LineAmountIs::Gross, {2, 4, m_session.amountDecimals}), u"MSFlexGrid1"_s);
    MSFlexGrid1->setHeading(LineGrid::Code, u"Stok Kodu"_s);
    MSFlexGrid1->setHeading(LineGrid::Name, u"Stok İsmi"_s);
    connect(MSFlexGrid1, &LineGrid::totalsChanged, this, &Form62::showTotals);
    connect(MSFlexGrid1, &LineGrid::codeEntered, this, [this](int row, const QString &code) {
        if (m_mode != Mode::View && !code.trimmed().isEmpty() && row == MSFlexGrid1->row())
            FillOrderStockLine(code);
    });
    MSFlexGrid1->installEventFilter(this);

    Text9 = c.readOnly(u"Text9"_s);
    Text13 = c.readOnly(u"Text13"_s);
    Text14 = c.readOnly(u"Text14"_s);
    Text15 = c.readOnly(u"Text15"_s);
    Text16 = c.readOnly(u"Text16"_s);
    Text17 = c.readOnly(u"Text17"_s);
    text18 = c.readOnly(u"text18"_s);
    Text19 = c.readOnly(u"Text19"_s);
    Text20 = c.readOnly(u"Text20"_s);
    QGridLayout *bottom
        = formRows(this,
                   {{{u"Kayıt Sayısı"_s, Text9}, {u"Toplam"_s, Text13}, {u"Borç"_s, text18}},
                    {{u"İskonto"_s, Text14}, {u"Ara Toplam"_s, Text15}, {u"Alacak"_s, Text19}},
                    {{u"Kdv Tutarı"_s, Text16}, {u"Genel Toplam"_s, Text17}, {u"Bakiye"_s, Text20}}});

    Frame3 = c.panel(u"Frame3"_s);
    Frame4 = named(new QWidget(Frame3), u"Frame4"_s);
    Text3 = c.edit(u"Text3"_s, Frame4);
    Text8 = c.edit(u"Text8"_s, Frame4);
    auto *invoiceRows = formRows(Frame4, {{{u"Seri"_s, Text3}, {u"Fatura No"_s, Text8}}});
    Frame4->setLayout(invoiceRows);
    maskedbox3 = c.date(u"maskedbox3"_s, Frame3);
    Text35 = c.readOnly(u"Text35"_s, Frame3);
    Frame2 = named(new QWidget(Frame3), u"Frame2"_s);
    Command8 = c.flowButton(u"Command8"_s, u"NAKİT"_s, Frame2);
    Command9 = c.flowButton(u"Command9"_s, u"VADELİ"_s, Frame2);
    buttonRow(Frame2, {Command8, Command9});
    Text36 = named(new MoneyBox(Frame3, m_session.amountDecimals), u"Text36"_s);
    maskedbox2 = c.date(u"maskedbox2"_s, Frame3);
    auto *panel = new QVBoxLayout(Frame3);
    panel->addWidget(Frame4);
    panel->addLayout(formRows(Frame3,
                              {{{u"Tarih"_s, maskedbox3}, {u"Nakit Mi ?"_s, Text35}},
                               {{u"Ödenen"_s, Text36}, {u"Vadesi"_s, maskedbox2}}}));
    panel->addWidget(Frame2);
    connect(Command8, &QPushButton::clicked, this, [this] { enterPaymentKind(true); });
    connect(Command9, &QPushButton::clicked, this, [this] { enterPaymentKind(false); });
    Frame3->hide();

    auto *top = new QHBoxLayout;
    top->addWidget(Label21);
    top->addWidget(Label25);
    top->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(buttonRow(nullptr, tools));
    layout->addLayout(header);
    layout->addWidget(MSFlexGrid1, 1);
    layout->addWidget(Frame3);
    layout->addLayout(bottom);
    for (QWidget *box : {Text1, Text2, Text4, Text5, Text6, Text7, Text10, Text11, Text3, Text8})
        colourTextOnFocus(box);
    connect(Combo4, &QComboBox::currentIndexChanged, this, [this](int index) {
        MSFlexGrid1->setVatMode(index == 0 ? VatMode::Included : VatMode::Excluded);
        showTotals();
    });
}

void Form62::bindKeys()
{
    const QList<QWidget *> clearing {Text1, Text2, Text4, Text5, Text6, Text7, Text10, Text11};
    m_keys.addPassing(clearing, {Qt::Key_Delete}, [this] {
        if (m_mode != Mode::View)
            return false;
        ClearOrderScreen();
        return true;
    });
    QList<QWidget *> closing = clearing;
    closing << Maskedbox1;
    m_keys.add(closing, {Qt::Key_Escape}, [this] { close(); });
    m_keys.add({Text1, Text6, Text7, Maskedbox1, MSFlexGrid1}, {Qt::Key_F5}, [this] { StartNewOrder(); });
    m_keys.add({Text1}, {Qt::Key_Return}, [this] { lookUpAccount(); });
    m_keys.add({Text1}, {Qt::Key_F4}, [this] { openAccountList(false); });
    m_keys.add({Text2}, {Qt::Key_F4}, [this] { openAccountList(true); });
    m_keys.add({Text6, Text7}, {Qt::Key_F4}, [this] { RunOrderCommand(u"ara"_s); });
    m_keys.setEnterChain({Text2, Text4, Text5, Text10, Text11});
    m_keys.add({Text11}, {Qt::Key_Return}, [this] {
        Maskedbox1->setDate(today());
        Maskedbox1->setFocus();
    });
    m_keys.add({Maskedbox1}, {Qt::Key_Return}, [this] { enterDate(); });
    m_keys.add({Text6}, {Qt::Key_Return}, [this] { Text7->setFocus(); });
    m_keys.add({Text7}, {Qt::Key_Return}, [this] { enterNumber(); });
    m_keys.add({Text32}, {Qt::Key_F8}, [this] { SaveOrderNote(); });

    // The grid's own keys; F2 and Page Up save on their release (eventFilter).
    m_keys.add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { escapeGrid(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F4}, [this] {
        if (m_mode == Mode::View) {
            RunOrderCommand(u"ara"_s);
            return;
        }
        ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                            FillOrderStockLine(code);
                                        }));
    });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F6}, [this] {
        if (m_mode == Mode::View)
            EnterOrderEditMode();
    });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteOrderLine(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F8}, [this] { CancelOrder(); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F9}, [this] { RunOrderCommand(u"yaz"_s); });
    m_keys.add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [] {});
    m_keys.addPassing({MSFlexGrid1}, {Qt::Key_Return}, [this] {
        m_callerTag.clear();
        return false;
    });

    m_keys.add({Text3}, {Qt::Key_Return}, [this] { Text8->setFocus(); });
    m_keys.add({Text8}, {Qt::Key_Return}, [this] { maskedbox3->setFocus(); });
    m_keys.add({maskedbox3}, {Qt::Key_Return}, [this] {
        maskedbox2->setDate(maskedbox3->date());
        Frame2->show();
        Command8->setFocus();
    });
    buttonKeys(m_keys, {Command8, Command9});
    m_keys.add({Text36}, {Qt::Key_Return}, [this] { enterPaid(); });
    m_keys.add({maskedbox2}, {Qt::Key_Return}, [this] { enterDueDate(); });
    m_keys.add({Text3, Text8, maskedbox3, maskedbox2, Text36}, {Qt::Key_Escape},
               [this] { closePaymentPanel(); });
}

bool Form62::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == MSFlexGrid1 && event->type() == QEvent::KeyRelease) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_F2 || key->key() == Qt::Key_PageUp) && !key->isAutoRepeat()
            && m_callerTag != u"7") {
            RequestOrderSave();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void Form62::applyArguments(const ScreenArgs &arguments)
{
    if (const DocumentPreset *preset = requestOf<DocumentPreset>(arguments))
        if (const auto d = directionOfLetter(preset->documentMode))
            m_direction = *d;
    Label21->setText(directionCaption(m_direction));
}

void Form62::setMode(Mode mode)
{
    m_mode = mode;
    Label25->setVisible(mode != Mode::View);
    Label25->setText(mode == Mode::New        ? u"YENİ KAYIT"_s
                         : mode == Mode::Edit ? u"DÜZELTME BÖLÜMÜ"_s
                                              : QString());
    MSFlexGrid1->setEditable(mode != Mode::View);
    Combo4->setEnabled(mode != Mode::View);
}

Order Form62::shownOrder() const
{
    Order o;
    OrderHeader &h = o.header;
    h.direction = m_direction;
    h.accountCode = Text1->text().trimmed();
    h.title = Text2->text().trimmed();
    h.address = Text4->text();
    h.city = Text5->text();
    h.taxOffice = Text10->text();
    h.taxNumber = Text11->text();
    h.phone = Text28->text();
    h.series = Text6->text();
    h.number = Text7->text();
    h.kind = Combo2->currentText();
    h.vatIncluded = Combo4->currentIndex() == 0;
    h.date = Maskedbox1->date();
    for (int row = 1; row < MSFlexGrid1->rows(); ++row) {
        const DocumentLine v = MSFlexGrid1->line(row);
        OrderLine l;
        l.code = MSFlexGrid1->text(row, LineGrid::Code).trimmed();
        l.name = MSFlexGrid1->text(row, LineGrid::Name);
        l.unit = MSFlexGrid1->text(row, LineGrid::Unit);
        l.quantity = v.quantity;
        l.price = v.price;
        l.discount = v.discountPercent;
        l.vat = v.vatPercent;
        o.lines << l;
    }
    RecalcOrderTotals(o);
    return o;
}

void Form62::showTotals()
{
    const invoices::OrderTotals t = shownOrder().totals;
    const int places = m_session.amountDecimals;
    Text13->setText(t.gross.format(places));
    Text14->setText(t.discount.format(places));
    Text15->setText(t.net.format(places));
    Text16->setText(t.vat.format(places));
    Text17->setText(t.grandTotal.format(places));
}

void Form62::showAccount(const OrderAccount &a)
{
    Text1->setText(a.code);
    Text2->setText(a.title);
    Text28->setText(a.mobilePhone);
    Text4->setText(a.address);
    Text5->setText(a.city);
    Text10->setText(a.taxOffice);
    Text11->setText(a.taxNumber);
    text18->setText(a.debitText);
    Text19->setText(a.creditText);
    Text20->setText(a.balanceText);
}

void Form62::FillOrderAccount(const QString &code)
{
    const std::optional<OrderAccount> account = orders::FillOrderAccount(m_session.sharedConnection, code);
    if (!account)
        return;
    showAccount(*account);
    if (m_mode != Mode::Edit)
        Maskedbox1->setDate(today());
    if (account->code == u"M")
        Text2->setFocus();
    else
        Maskedbox1->setFocus();
}

void Form62::lookUpAccount()
{
    if (Text1->text().isEmpty()) {
        Text2->setFocus();
        return;
    }
    FillOrderAccount(Text1->text());
}

void Form62::openAccountList(bool byTitle)
{
    // The list searches by code or by title from what was typed.
    Handoffs &h = handoffs();
    h.callerTag = byTitle ? u"FR"_s : u"KD"_s;
    h.pickedAccountCode = byTitle ? Text2->text() : Text1->text();
    ScreenRegistry::instance().show(
        u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) { FillOrderAccount(code); }));
}

void Form62::enterDate()
{
    if (Maskedbox1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    Text6->setFocus();
}

void Form62::enterNumber()
{
    bool numeric = false;
    Text7->text().toLongLong(&numeric);
    if (!numeric)
        return;
    if (m_direction == OrderDirection::Given && m_mode != Mode::Edit
        && GivenOrderNumberTaken(m_session.firmConnection, Text6->text(), Text7->text()))
        return;
    if (m_mode == Mode::New)
        MSFlexGrid1->setLines({LineGrid::Line {}});
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(LineGrid::Code);
}

void Form62::LoadOrder(qint64 key)
{
    const LoadedOrder loaded = orders::LoadOrder(m_session.firmConnection, m_session.sharedConnection, key);
    if (loaded.found) {
        const OrderHeader &h = loaded.order.header;
        if (loaded.vatIncluded)
            Combo4->setCurrentIndex(*loaded.vatIncluded ? 0 : 1);
        Text1->setText(h.accountCode);
        Text2->setText(h.title);
        Text4->setText(h.address);
        Text5->setText(h.city);
        Text10->setText(h.taxOffice);
        Text11->setText(h.taxNumber);
        Text6->setText(h.series);
        Text7->setText(h.number);
        Text28->setText(h.phone);
        Combo2->setCurrentText(h.kind);
        Maskedbox1->setDate(h.date);
        m_loaded = true;
        m_orderRecordNo = key;
        Text32->setText(loaded.note);
        Text32->setStyleSheet(loaded.note.size() > 2 ? u"background: yellow"_s : QString());
        text18->setText(loaded.debit.format(2));
        Text19->setText(loaded.credit.format(2));
        Text20->setText(loaded.balance.format(2));
    }
    QList<LineGrid::Line> lines;
    for (const OrderLine &l : loaded.order.lines)
        lines << LineGrid::Line {l.code, l.name, l.unit, {l.quantity, l.price, l.discount, l.vat, {}}};
    MSFlexGrid1->setLines(lines);
    Text9->setText(QString::number(lines.size()));
    showTotals();
    MSFlexGrid1->setFocus();
}

void Form62::StartNewOrder()
{
    if (m_session.firmLocked == 1 || m_mode != Mode::View || m_session.rightOrdersPrices != 1)
        return;
    ClearOrderScreen();
    setMode(Mode::New);
    const ProposedNumber next = ProposeOrderNumber(m_session.sharedConnection);
    Text6->setText(next.series);
    Text7->setText(next.number);
}

void Form62::EnterOrderEditMode()
{
    if (m_session.firmLocked == 1 || !m_loaded || m_mode != Mode::View || m_session.rightEdit != 1)
        return;
    setMode(Mode::Edit);
    if (Text1->text() == u"0")
        Text1->clear();
    Text1->setFocus();
}

void Form62::ClearOrderScreen()
{
    if (m_mode != Mode::View)
        return;
    for (QLineEdit *box : {Text1, Text2, Text4, Text5, Text10, Text11, Text6, Text7, Text9, text18, Text19,
                           Text28, Text20, Text13, Text14, Text15, Text16, Text17, Text32})
        box->clear();
    Text32->setStyleSheet({});
    Combo2->setCurrentIndex(0);
    Maskedbox1->setDate(today());
    MSFlexGrid1->setLines({LineGrid::Line {}});
    m_orderRecordNo = 0;
    m_loaded = false;
    setMode(Mode::View);
    Text1->setFocus();
}

void Form62::FillOrderStockLine(const QString &code)
{
    const int row = MSFlexGrid1->row();
    const std::optional<OrderLine> card = OrderStockLine(m_session.firmConnection, code);
    if (!card) {
        if (askYes(u"BU KODLA STOK YOK! TANITMAK İSTER MİSİNİZ ?"_s, Answer::No, Icon::Warning, u"MESAJ"_s)) {
            m_callerTag = u"7"_s;
            ScreenRegistry::instance().show(
                u"Form3"_s, StockCardRequest {{}, u"7"_s},
                replyTo<QString>(this, [this](const QString &picked) { FillOrderStockLine(picked); }));
            return;
        }
        MSFlexGrid1->setFocus();
        return;
    }
    DocumentLine values = MSFlexGrid1->line(row);
    if (values.quantity.isZero())
        values = {card->quantity, card->price, {}, card->vat, {}};
    QList<LineGrid::Line> lines;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        lines << LineGrid::Line {MSFlexGrid1->text(r, LineGrid::Code), MSFlexGrid1->text(r, LineGrid::Name),
                                 MSFlexGrid1->text(r, LineGrid::Unit), MSFlexGrid1->line(r)};
    lines[row - 1] = LineGrid::Line {card->code, card->name, card->unit, values};
    MSFlexGrid1->setLines(lines);
    MSFlexGrid1->setRow(row);
    MSFlexGrid1->setCol(LineGrid::Quantity);
    MSFlexGrid1->setFocus();
}

void Form62::DeleteOrderLine()
{
    if (m_session.firmLocked == 1 || m_mode == Mode::View || MSFlexGrid1->rows() < 3)
        return;
    if (!askYes(u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    MSFlexGrid1->removeRow(MSFlexGrid1->row());
    MSFlexGrid1->setFocus();
    MSFlexGrid1->setRow(1);
}

void Form62::showOutcome(const QString &message, int icon, const QString &title)
{
    if (!message.isEmpty())
        say(message, iconOf(icon), title.isEmpty() ? u"MESAJ"_s : title);
}

void Form62::RequestOrderSave()
{
    if (m_mode == Mode::View || !MSFlexGrid1->hasDataRows())
        return;
    OrderSave save;
    save.order = shownOrder();
    save.mode = m_mode == Mode::Edit ? OrderSaveMode::Edit : OrderSaveMode::New;
    save.editedKey = m_mode == Mode::Edit ? m_orderRecordNo : 0;
    save.movesStock = m_settings.movesStock;
    const OrderSaveResult r = SaveOrder(m_session, save);
    if (!r.outcome.booked()) {
        showOutcome(r.outcome.message, int(r.outcome.icon), r.outcome.title);
        if (r.outcome.focus == AccountCodeBox)
            Text1->setFocus();
        else if (r.outcome.focus == DateBox)
            Maskedbox1->setFocus();
        else if (r.outcome.focus == NumberBox)
            Text7->setFocus();
        return;
    }
    setMode(Mode::View);
    LoadOrder(r.key);
}

void Form62::CancelOrder()
{
    if (m_mode == Mode::New || !m_loaded)
        return;
    OrderCancel c;
    c.key = m_orderRecordNo;
    c.accountCode = Text1->text();
    c.date = Maskedbox1->date();
    c.movesStock = m_settings.movesStock;
    c.editMode = m_mode == Mode::Edit;
    const postings::PostingOutcome o = orders::CancelOrder(m_session, c);
    if (!o.booked()) {
        showOutcome(o.message, int(o.icon), o.title);
        return;
    }
    if (m_mode == Mode::Edit)
        return;
    ClearOrderScreen();
}

void Form62::SaveOrderNote()
{
    const postings::PostingOutcome o
        = orders::SaveOrderNote(m_session, Text1->text(), Text2->text(), Text32->text());
    showOutcome(o.message, int(o.icon), o.title);
}

void Form62::RunOrderCommand(const QString &word)
{
    if (word == u"yeni")
        StartNewOrder();
    else if (word == u"duzelt")
        EnterOrderEditMode();
    else if (word == u"sil")
        DeleteOrderLine();
    else if (word == u"iptal")
        CancelOrder();
    else if (word == u"kayit")
        RequestOrderSave();
    else if (word == u"yaz")
        PrintOrder(m_session, shownOrder(), printExtras());
    else if (word == u"ara")
        // The list answers a record number; "0" is no choice and never empties the lines shown.
        ScreenRegistry::instance().show(u"Form65"_s, DocumentPreset {directionLetter(m_direction), {}},
                                        replyTo<QString>(this, [this](const QString &picked) {
                                            if (const qint64 key = PostingNo::of(ToMoney(picked)).value();
                                                key != 0)
                                                LoadOrder(key);
                                        }));
    else if (word == u"cik")
        close();
}

OrderPrintExtras Form62::printExtras() const
{
    OrderPrintExtras e;
    e.phone = Text28->text();
    e.note = Text32->text();
    // The card's other phones and its balance as it stands now.
    if (const auto card = orders::FillOrderAccount(m_session.sharedConnection, Text1->text().trimmed())) {
        e.workPhone = card->workPhone;
        e.mobilePhone = card->mobilePhone;
        e.balance = card->balance;
    }
    return e;
}

void Form62::escapeGrid()
{
    if (m_mode == Mode::View
        || askYes(u"Kaydetmeden Çıkmak İstiyor Musunuz?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        close();
}

void Form62::openPaymentPanel(bool intoInvoice)
{
    if (m_session.firmLocked == 1 || Combo2->currentText() == offerKindText || Frame3->isVisible())
        return;
    m_intoInvoice = intoInvoice;
    Frame3->show();
    Frame4->setVisible(intoInvoice);
    Frame2->hide();
    maskedbox3->setDate(today());
    Text35->clear();
    Text3->clear();
    Text8->clear();
    if (intoInvoice)
        Text3->setFocus();
    else
        maskedbox3->setFocus();
}

void Form62::enterPaymentKind(bool cash)
{
    maskedbox2->setDate(maskedbox3->date());
    Text35->setText(cash ? u"NAKİT"_s : u"VERESİYE"_s);
    Frame2->hide();
    if (cash) {
        Text36->setValue(shownOrder().totals.grandTotal);
        Text36->setFocus();
    } else {
        maskedbox2->setFocus();
    }
}

void Form62::enterPaid()
{
    const Money paid = Text36->value();
    if (Text35->text() == u"NAKİT" && paid > Money() && paid <= shownOrder().totals.grandTotal)
        orderHooks().run(convertOrderHook, *this, m_intoInvoice);
}

void Form62::enterDueDate()
{
    if (Text35->text() == u"VERESİYE")
        orderHooks().run(convertOrderHook, *this, m_intoInvoice);
}

PanelPayment Form62::paymentPanel() const
{
    return {Text3->text().trimmed(), Text8->text().trimmed(),    maskedbox3->date(),
            maskedbox2->date(),      Text35->text() == u"NAKİT", Text36->value()};
}

void Form62::closePaymentPanel()
{
    Frame3->hide();
    MSFlexGrid1->setFocus();
}

} // namespace zepo::orders
