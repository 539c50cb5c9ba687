#include "accounts/Form5.h"

#include "accounts/requests.h"
#include "shell/requests.h"

#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/entry_rules.h"
#include "accounts/entry/goods_service.h"
#include "postings/ledger_journal.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <utility>

namespace zepo::accounts {

using namespace Qt::StringLiterals;
using Box = EntryFlow::Box;

namespace {

const QString caption = u"CARİ İŞLEM KAYDI"_s;
const QColor white(0xFF, 0xFF, 0xFF);

std::optional<MovementDirection> directionOf(const QString &text)
{
    MovementDirection d;
    if (directionFromText(text, &d))
        return d;
    return std::nullopt;
}

} // namespace

Form5::Form5(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form5"_s);
    setWindowTitle(caption);
    applyFormBackColor(this, m_session);
    buildBoxes();
    buildGoodsPanel();
    buildPaymentPanels();
    layOut();
    declareButtons();
    declareKeys();
    new ScreenActivation(this, [this] { activated(); });

    m_stockOutBlocked = stockOutBlocked(m_session.firmConnection);
    Combo6->addItems(entryCashBoxes(m_session.sharedConnection, m_session.firmBranch));
    Combo6->setCurrentIndex(0);
    Combo6->setEnabled(m_session.firmBranch == u"-"_s);
    MASKEDBOX1->setDate(today());
    render();
}

void Form5::buildBoxes()
{
    const Controls c(this);
    Label34 = c.boldCaption({}, u"Label34"_s);
    Label35 = c.boldCaption({}, u"Label35"_s);
    Label39 = c.caption({}, u"Label39"_s);
    Label37 = c.caption(u"-"_s, u"Label37"_s);
    Label37->setStyleSheet(u"color: #C00000; font-weight: bold"_s);
    Label37->setWordWrap(true);
    MASKEDBOX1 = c.date(u"MASKEDBOX1"_s);
    text18 = c.combo(u"text18"_s, true);
    Text2 = c.edit(u"Text2"_s);
    Command15 = c.captionButton(u"Command15"_s, u"Sonraki Fiş No"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text4 = c.readOnly(u"Text4"_s);

    Frame1 = c.panel(u"Frame1"_s, u"İşlem Türü"_s);
    Command1 = c.flowButton(u"Command1"_s, u"STOK"_s, Frame1);
    Command2 = c.flowButton(u"Command2"_s, u"ÖDEME"_s, Frame1);
    Command16 = c.flowButton(u"Command16"_s, u"GELİR"_s, Frame1);
    Command19 = c.flowButton(u"Command19"_s, u"GİDER"_s, Frame1);
    buttonRow(Frame1, {Command1, Command2, Command16, Command19});
    Frame2 = c.panel(u"Frame2"_s, u"İşlem Yönü"_s);
    Command3 = c.flowButton(u"Command3"_s, u"GİREN"_s, Frame2);
    Command4 = c.flowButton(u"Command4"_s, u"ÇIKAN"_s, Frame2);
    buttonRow(Frame2, {Command3, Command4});

    Frame20 = c.panel(u"Frame20"_s, u"Döviz"_s);
    Commandtl = c.flowButton(u"Commandtl"_s, u"TL"_s, Frame20, white);
    Commandd = c.flowButton(u"Commandd"_s, u"$"_s, Frame20, white);
    Commande = c.flowButton(u"Commande"_s, u"€"_s, Frame20, white);
    buttonRow(Frame20, {Commandtl, Commandd, Commande});
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Text20 = c.money(u"Text20"_s, 4);
    Text20->setShowsPlain(true);
    Text20->setValue(Money::fromInt(1));
    Text20->setToolTip(u"F1: Alış Kuru  F2: Satış Kuru"_s);
    Text20->setMaximumWidth(120);
    Text19 = c.edit(u"Text19"_s);
    Text19->setText(u"0"_s);
    Text19->hide();
    b8 = c.closeButton(u"b8"_s);
}

void Form5::buildGoodsPanel()
{
    const Controls c(this);
    FrameGoods = c.panel(u"FrameGoods"_s);
    QWidget *g = FrameGoods;
    const int amountDecimals = m_session.amountDecimals;
    Text5 = c.edit(u"Text5"_s, g);
    B1 = c.captionButton(u"B1"_s, {}, g);
    Text6 = c.edit(u"Text6"_s, g);
    Text7 = c.readOnly(u"Text7"_s, g);
    Text8 = c.money(u"Text8"_s, 4, g);
    Text14 = c.money(u"Text14"_s, m_session.priceDecimals, g);
    Text9 = formattedTwin(Text14, u"Text9"_s);
    Text13 = c.readOnly(u"Text13"_s, g);
    Text13->setText(u"TL"_s);
    Text13->hide();
    Label29 = c.boldCaption(u"TL"_s, u"Label29"_s, g);
    Text10 = c.money(u"Text10"_s, 2, g);
    Text11 = c.money(u"Text11"_s, 2, g);
    for (MoneyBox *plain : {Text8, Text10, Text11})
        plain->setShowsPlain(true);
    Text15 = c.money(u"Text15"_s, amountDecimals, g);
    Text12 = formattedTwin(Text15, u"Text12"_s);
    Text1 = c.readOnly(u"Text1"_s, g);
    MaskEdBox2 = c.date(u"MaskEdBox2"_s, g);
    Frame3 = c.panel(u"Frame3"_s, u"Fiyatlar"_s, g);
    Command5 = c.flowButton(u"Command5"_s, u"FİYAT 1"_s, Frame3);
    Command6 = c.flowButton(u"Command6"_s, u"FİYAT 2"_s, Frame3);
    command7 = c.flowButton(u"command7"_s, u"FİYAT 3"_s, Frame3);
    buttonRow(Frame3, {Command5, Command6, command7});
    Frame4 = c.panel(u"Frame4"_s, u"Nakit Mi?"_s, g);
    Command9 = c.flowButton(u"Command9"_s, u"HAYIR"_s, Frame4);
    Command8 = c.flowButton(u"Command8"_s, u"EVET"_s, Frame4);
    buttonRow(Frame4, {Command9, Command8});

    QGridLayout *rows = formRows(
        g,
        {
            {{u"Stok-GG Kodu"_s, inOne(g, {Text5, B1})}, {u"Stok-GG İsmi"_s, Text6, 2}},
            {{u"Stok Mevcut"_s, Text7},
             {u"Miktar"_s, Text8},
             {u"Fiyat"_s, inOne(g, {Text9, Text14, Label29})}},
            {{u"İskonto %"_s, Text10}, {u"Kdv %"_s, Text11}, {u"Tutar"_s, inOne(g, {Text12, Text15})}},
            {{u"Nakit Mi?"_s, Text1}, {u"Vadesi"_s, MaskEdBox2}},
        });
    rows->addWidget(Frame3, 4, 0, 1, 3);
    rows->addWidget(Frame4, 4, 3, 1, 3);
    g->setLayout(rows);
}

void Form5::buildPaymentPanels()
{
    const Controls c(this);
    Frame6 = c.panel(u"Frame6"_s, u"Tahsilat / Ödeme"_s);
    QWidget *p = Frame6;
    Text24 = c.readOnly(u"Text24"_s, p);
    Frame5 = c.panel(u"Frame5"_s, {}, p);
    Command10 = c.flowButton(u"Command10"_s, u"NAKIT"_s, Frame5);
    Command11 = c.flowButton(u"Command11"_s, u"ÇEK"_s, Frame5);
    Command12 = c.flowButton(u"Command12"_s, u"SENET"_s, Frame5);
    Command13 = c.flowButton(u"Command13"_s, u"BANKA / POS"_s, Frame5);
    Command14 = c.flowButton(u"Command14"_s, u"KASASIZ"_s, Frame5);
    Command17 = c.flowButton(u"Command17"_s, u"VİRMAN"_s, Frame5);
    buttonRow(Frame5, {Command10, Command11, Command12, Command13, Command14, Command17});
    Text34 = c.edit(u"Text34"_s, p);
    Text33 = c.edit(u"Text33"_s, p);
    Text25 = c.edit(u"Text25"_s, p);
    Text27 = c.money(u"Text27"_s, m_session.amountDecimals, p);
    Text26 = formattedTwin(Text27, u"Text26"_s);
    Combo6 = c.combo(u"Combo6"_s, false, p);
    Label30 = c.boldCaption(u"TL"_s, u"Label30"_s, p);
    // The bank rows sit above the description and the amount.
    p->setLayout(formRows(p,
                          {
                              {{u"İşlem"_s, Text24, 1}, {QString(), new QWidget(p)}},
                              {{QString(), Frame5}},
                              {{u"Banka Kodu"_s, Text34}, {u"Banka İsmi"_s, Text33}},
                              {{u"Açıklama"_s, Text25}},
                              {{u"Tutar"_s, inOne(p, {Text26, Text27, Label30})}, {u"Kasa"_s, Combo6}},
                          }));

    Frame7 = c.panel(u"Frame7"_s, u"Çek / Senet"_s);
    QWidget *q = Frame7;
    Text28 = c.edit(u"Text28"_s, q);
    text29 = c.combo(u"text29"_s, true, q);
    Text30 = c.edit(u"Text30"_s, q);
    Text31 = c.edit(u"Text31"_s, q);
    Text32 = c.edit(u"Text32"_s, q);
    MaskEdBox3 = c.date(u"MaskEdBox3"_s, q);
    Label36 = c.caption({}, u"Label36"_s, q);
    q->setLayout(formRows(q,
                          {
                              {{u"Çek No"_s, Text28}, {u"Banka"_s, text29}},
                              {{u"Şubesi"_s, Text30}, {u"Çek Sahibi"_s, Text31}},
                              {{u"Ödenecek Yer"_s, Text32}, {u"Vadesi"_s, inOne(q, {MaskEdBox3, Label36})}},
                          }));

    Frame9 = c.panel(u"Frame9"_s, u"Virman Yapılacak Hesap"_s);
    Text16 = c.edit(u"Text16"_s, Frame9);
    Text17 = c.edit(u"Text17"_s, Frame9);
    Command18 = c.captionButton(u"Command18"_s, {}, Frame9);
    Frame9->setLayout(formRows(
        Frame9, {FormRow {{u"Kod"_s, inOne(Frame9, {Text16, Command18})}, {u"Firma Ünvanı"_s, Text17, 2}}}));
}

// The account at the top, the header, the kind panels, then the line's panels.
void Form5::layOut()
{
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(Label34, 1);
    head->addWidget(Label35);
    top->addLayout(head);
    top->addWidget(Label39);
    top->addLayout(formRows(
        this,
        {
            {{u"Tarih"_s, MASKEDBOX1}, {u"P.Kodu"_s, text18}, {u"Fiş No"_s, inOne(this, {Text2, Command15})}},
            {{u"İşlem Türü"_s, Text3}, {u"İşlem Yönü"_s, Text4}, {QString(), Label37}},
        }));
    auto *panels = new QHBoxLayout;
    panels->addWidget(Frame1);
    panels->addWidget(Frame2);
    panels->addStretch();
    top->addLayout(panels);
    for (QWidget *panel : {FrameGoods, Frame6, Frame7, Frame9})
        top->addWidget(panel);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Frame20);
    bottom->addStretch();
    const Controls c(this);
    for (QWidget *w :
         QList<QWidget *> {c.caption(u"Döviz"_s), Combo1, c.caption(u"İşlem Kuru"_s), Text20, b8})
        bottom->addWidget(w);
    top->addLayout(bottom);
    top->addStretch();
    resize(sizeHint());

    for (QLineEdit *box :
         QList<QLineEdit *> {Text2, Text5, Text6, Text16, Text17, Text25, Text28, Text30, Text31, Text32,
                             Text33, Text34, Text8, Text10, Text11, Text14, Text15, Text20, Text27}) {
        const EntryKeyFilter filter = keyFilterOf(box->objectName());
        if (filter != EntryKeyFilter::None)
            mapTypedKeys(box, [filter](QChar typed) { return filteredKey(filter, typed); });
    }
    for (QWidget *box : QList<QWidget *> {MASKEDBOX1, text18,     Text2,  Text3,  Text4,      Text5,  Text7,
                                          Text8,      Text10,     Text11, Text1,  MaskEdBox2, Text24, Text25,
                                          Text34,     Text33,     Combo6, Text28, text29,     Text30, Text31,
                                          Text32,     MaskEdBox3, Text16, Text17, Text20,     Combo1})
        colourTextOnFocus(box);
    colourTextOnFocus(Text6, nullptr, true);
}

QSize Form5::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(860, 560));
}

void Form5::declareButtons()
{
    connect(Command1, &QPushButton::clicked, this, [this] { chooseKind(EntryText::stock()); });
    connect(Command2, &QPushButton::clicked, this, [this] { chooseKind(EntryText::payment()); });
    connect(Command16, &QPushButton::clicked, this,
            [this] { chooseKind(EntryText::incomeExpense(), EntryText::out()); });
    connect(Command19, &QPushButton::clicked, this,
            [this] { chooseKind(EntryText::incomeExpense(), EntryText::in()); });
    const QList<std::pair<QPushButton *, QString>> directions {{Command3, EntryText::in()},
                                                               {Command4, EntryText::out()}};
    for (const auto &[button, direction] : directions)
        connect(button, &QPushButton::clicked, this, [this, d = direction] {
            m_flow.chooseDirection(d);
            render();
        });
    const QList<std::pair<QPushButton *, QString>> paymentKinds {
        {Command10, u"NAKİT"_s},     {Command11, u"ÇEK"_s},     {Command12, u"SENET"_s},
        {Command13, u"BANKA/POS"_s}, {Command14, u"KASASIZ"_s}, {Command17, u"Virman"_s}};
    for (const auto &[button, kind] : paymentKinds)
        connect(button, &QPushButton::clicked, this, [this, k = kind] { choosePaymentKind(k); });
    const QList<QPushButton *> prices {Command5, Command6, command7};
    for (int i = 0; i < 3; ++i)
        connect(prices[i], &QPushButton::clicked, this, [this, i] { priceButton(i); });
    connect(Command9, &QPushButton::clicked, this, [this] {
        Text1->setText(u"HAYIR"_s);
        m_flow.answeredOnAccount();
        render();
    });
    connect(Command8, &QPushButton::clicked, this, [this] { saveGoodsForCash(); });
    const QList<std::pair<QPushButton *, QString>> currencies {
        {Commandtl, u"TL"_s}, {Commandd, u"$"_s}, {Commande, u"€"_s}};
    for (const auto &[button, currency] : currencies)
        connect(button, &QPushButton::clicked, this, [this, c = currency] { currencyChosen(c); });
    connect(Command15, &QPushButton::clicked, this, [this] {
        if (const auto next = ProposeNextSlipNumber(m_session.sharedConnection))
            Text2->setText(*next);
        Text2->setFocus(Qt::OtherFocusReason);
        Text2->selectAll();
    });
    connect(B1, &QPushButton::clicked, this, [this] { openCardList(false); });
    connect(Command18, &QPushButton::clicked, this, [this] { openAccountList(Text16, true); });
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString &c) { Label30->setText(c); });

    // The boxes of the button panels open them when the focus comes.
    const QList<std::pair<QWidget *, Box>> panelBoxes {
        {Text3, Box::Kind}, {Text4, Box::Direction}, {Text24, Box::PaymentKind}, {Text1, Box::PaidAtOnce}};
    for (const auto &[box, step] : panelBoxes)
        onFocus(box, [this, s = step] { reach(s); });

    // The line's arithmetic as the user types (the typed text: the box reads its value after).
    connect(Text14, &QLineEdit::textEdited, this,
            [this](const QString &typed) { Text15->setValue(Text8->value() * ToMoney(typed)); });
    connect(Text15, &QLineEdit::textEdited, this, [this](const QString &typed) {
        if (const auto price = linePrice(ToMoney(typed), Text8->value(), Text10->value(), Text11->value()))
            Text14->setValue(*price);
    });
    connect(MaskEdBox3, &DateBox::dateChanged, this, [this](const QDate &due) {
        Label36->setText(due.isValid() ? daysUntilDueText(MASKEDBOX1->date(), due) : QString());
    });
    // The project code completes from the account's earlier codes.
    connect(text18->lineEdit(), &QLineEdit::textEdited, this, [this](const QString &typed) {
        QLineEdit *e = text18->lineEdit();
        const int caret = e->cursorPosition();
        if (caret == 0 || caret != typed.size())
            return;
        const QChar last = typed.at(caret - 1);
        if (!(last.isLetterOrNumber() || last == u' ' || last == u'.'))
            return;
        QStringList entries;
        for (int i = 0; i < text18->count(); ++i)
            entries << text18->itemText(i);
        if (const auto found = completeNoteType(entries, typed, caret)) {
            e->setText(*found);
            e->setSelection(caret, int(found->size()) - caret);
        }
    });
}

void Form5::declareKeys()
{
    KeyTable &k = *m_keys;
    const auto Up = KeyTable::Keys {Qt::Key_Up};
    const auto Down = KeyTable::Keys {Qt::Key_Down};
    const auto Enter = KeyTable::Keys {Qt::Key_Return};
    const auto Esc = KeyTable::Keys {Qt::Key_Escape};
    const auto F4 = KeyTable::Keys {Qt::Key_F4};
    auto to = [](QWidget *box) { return [box] { box->setFocus(Qt::OtherFocusReason); }; };
    auto flow = [this](void (EntryFlow::*step)()) {
        return [this, step] {
            (m_flow.*step)();
            render();
        };
    };
    // Up, Down and Enter moves without checks: {box, Up, Down, Enter}.
    struct Moves
    {
        QWidget *box, *up, *down, *enter;
    };
    const Moves moves[] = {
        {text18, MASKEDBOX1, Text2, Text2},     {Text2, text18, Text3, nullptr},
        {Text5, Text4, Text6, nullptr},         {Text6, Text5, Text8, nullptr},
        {Text8, Text6, Text14, nullptr},        {Text14, Text8, Text10, nullptr},
        {Text10, Text14, Text11, nullptr},      {Text11, Text10, Text15, nullptr},
        {Text15, Text11, Text1, nullptr},       {MaskEdBox2, Text1, nullptr, nullptr},
        {Text34, Text24, Text33, nullptr},      {Text33, Text34, Text25, nullptr},
        {Combo6, nullptr, nullptr, Text27},     {Text25, nullptr, Text27, Text27},
        {Text27, Text25, nullptr, nullptr},     {Text28, Text27, text29, text29},
        {text29, Text28, nullptr, Text30},      {Text30, text29, Text31, Text31},
        {Text31, Text30, Text32, nullptr},      {Text32, Text31, MaskEdBox3, MaskEdBox3},
        {MaskEdBox3, Text32, nullptr, nullptr},
    };
    for (const Moves &m : moves) {
        if (m.up)
            k.add({m.box}, Up, to(m.up));
        if (m.down)
            k.add({m.box}, Down, to(m.down));
        if (m.enter)
            k.add({m.box}, Enter, to(m.enter));
    }

    // Esc closes the screen without saving in every box of the flow but the payment kind and
    // the cash box (a display twin hands its keys to its typing box).
    k.add({MASKEDBOX1, text18, Text2,  Text3,  Text4,      Text5,  Text6,  Text7,  Text8,  Text14,
           Text10,     Text11, Text15, Text1,  MaskEdBox2, Text34, Text33, Text25, Text27, Text28,
           text29,     Text30, Text31, Text32, MaskEdBox3, Text16, Text17, Text20},
          Esc, [this] { close(); });
    // Esc in a button panel closes it, back to the box before it.
    k.add({Command1, Command2, Command16, Command19}, Esc, flow(&EntryFlow::closeKinds));
    k.add({Command3, Command4}, Esc, flow(&EntryFlow::closeDirections));
    k.add({Command10, Command11, Command12, Command13, Command14, Command17}, Esc,
          flow(&EntryFlow::closePaymentPanel));
    k.add({Command8, Command9}, Esc, flow(&EntryFlow::closeCashQuestion));
    k.add({Command5, Command6, command7}, Esc, flow(&EntryFlow::closePrices));
    k.add({Commandtl, Commandd, Commande}, Esc, flow(&EntryFlow::closeCurrency));
    for (const QList<QPushButton *> &row :
         QList<QList<QPushButton *>> {{Command1, Command2, Command16, Command19},
                                      {Command3, Command4},
                                      {Command10, Command11, Command12, Command13, Command14, Command17},
                                      {Command9, Command8},
                                      {Command5, Command6, command7},
                                      {Commandtl, Commandd, Commande}})
        buttonKeys(k, row);

    // Enter where the flow checks or looks something up.
    k.add({MASKEDBOX1}, Enter, [this] { dateEntered(); });
    k.add({Text2}, Enter, [this] {
        if (text18->currentText().isEmpty())
            text18->setEditText(u"-"_s);
        if (Text2->text().isEmpty())
            Text2->setText(u"0"_s);
        m_flow.slipEntered();
        render();
    });
    k.add({Text5}, Enter, [this] { cardCodeEntered(); });
    k.add({Text6}, Enter, [this] {
        if (!Text5->text().isEmpty() && !Text6->text().isEmpty())
            Text8->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text5}, F4, [this] { openCardList(false); });
    k.add({Text6}, F4, [this] { openCardList(true); });
    k.add({Text8}, Enter, [this] { quantityEntered(); });
    k.add({Text14}, Enter, [this] {
        if (Text14->isEmpty())
            Text14->setValue(Money());
        m_flow.openCurrency(m_account.currency);
        render();
    });
    k.add({Text10}, Enter, [this] {
        if (Text10->isEmpty())
            Text10->setValue(Money());
        Text11->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text11}, Enter, [this] { vatEntered(); });
    k.add({Text15}, Enter, [this] { amountEntered(); });
    k.add({MaskEdBox2}, Enter, [this] { saveGoodsOnAccount(); });
    k.add({Text34}, Enter, [this] {
        if (Text34->text().isEmpty())
            Text33->setFocus(Qt::OtherFocusReason);
        else
            bankFound(findBankByCode(m_session.sharedConnection, Text34->text()));
    });
    k.add({Text33}, Enter, [this] {
        if (!Text33->text().isEmpty())
            bankFound(findBankByName(m_session.sharedConnection, Text33->text()));
    });
    k.add({Text34, Text33}, F4, [this] { openBankList(); });
    k.add({Text25}, Up, [this] { (Text24->text() == u"BANKA/POS"_s ? Text33 : Text24)->setFocus(); });
    k.add({Text27}, Enter, [this] { savePayment(); });
    k.add({Text31}, Enter, [this] { ownerEntered(); });
    k.add({Text31}, F4, [this] { openAccountList(Text31, false); });
    k.add({MaskEdBox3}, Enter, [this] {
        if (MaskEdBox3->date().isValid())
            saveCheque();
    });
    k.add({Text16}, Enter, [this] { transferCodeEntered(); });
    k.add({Text16}, F4, [this] { openAccountList(Text16, false); });
    k.add({Text17}, Enter, [this] {
        m_flow.openCurrency(Label30->text());
        render();
        savePayment();
    });
    // The rate: F1 the buying, F2 the selling rate of the day.
    k.add({Text20}, {Qt::Key_F1}, [this] { rateKey(false); });
    k.add({Text20}, {Qt::Key_F2}, [this] { rateKey(true); });
}

// ---- The flow -------------------------------------------------------------------------------------

void Form5::render()
{
    Text3->setText(m_flow.kind());
    Text4->setText(m_flow.direction());
    Text24->setText(m_flow.paymentKind());
    Label37->setText(m_flow.description());
    for (const auto &[panel, control] : EntryFlow::panelControls())
        showField(findChild<QWidget *>(control), m_flow.shows(panel));
    if (const QString focus = EntryFlow::controlOf(m_flow.takeFocus()); !focus.isEmpty())
        findChild<QWidget *>(focus)->setFocus(Qt::OtherFocusReason);
}

void Form5::reach(Box box)
{
    m_flow.reach(box);
    render();
}

void Form5::dateEntered()
{
    const QDate date = MASKEDBOX1->date();
    if (!date.isValid())
        return;
    if (date > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    m_flow.dateEntered();
    render();
}

void Form5::chooseKind(const QString &kind, const QString &fixedDirection)
{
    if (m_flow.chooseKind(kind, fixedDirection)) {
        Text5->clear();
        Text6->clear();
        m_card.reset();
    }
    render();
}

void Form5::choosePaymentKind(const QString &kind)
{
    if (kind == u"KASASIZ"_s && !mayPostWithoutCash(m_session))
        return;
    m_flow.choosePaymentKind(kind);
    const bool transfer = kind == u"Virman"_s;
    if (transfer) {
        Text16->clear();
        Text17->clear();
    }
    render();
    if (transfer)
        say(u"İşlem Yapılan Hesaba Borç Kaydedilecektir!"_s, Icon::Information, u"UYARI"_s);
}

void Form5::cardCodeEntered()
{
    const QString code = Text5->text();
    if (code.isEmpty()) {
        Text6->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool stock = m_flow.kindIs(EntryText::stock());
    const EntryCardLookup found = stock ? findStockCard(m_session.firmConnection, code)
                                        : findIncomeExpenseCard(m_session.firmConnection, code);
    if (!found.anyRow)
        return;
    if (!found.card) {
        if (askYes(u"BU STOK TANITILMAMIŞ TANITMAK İSTER MİSİNİZ ?"_s, Answer::No, Icon::Warning, u"MESAJ"_s))
            ScreenRegistry::instance().show(u"Form3"_s, CallerPreset {u"190"_s});
        return;
    }
    if (!refusedOutOfStock(*found.card, u"Stokta Olmayan Ürünü Satamazsınız!"_s))
        useCard(*found.card);
}

// A stock card sold with nothing left, when the firm refuses that: the code box is emptied.
bool Form5::refusedOutOfStock(const EntryCard &card, const QString &message)
{
    if (!m_flow.kindIs(EntryText::stock()) || Text4->text() != EntryText::out() || !m_stockOutBlocked
        || card.onHand > Money())
        return false;
    Text5->clear();
    Text5->setFocus(Qt::OtherFocusReason);
    say(message, Icon::Critical, u"Uyarı"_s);
    return true;
}

void Form5::useCard(const EntryCard &card)
{
    const int decimals = m_session.amountDecimals;
    const bool stock = m_flow.kindIs(EntryText::stock());
    m_card = card;
    Text5->setText(card.code);
    Text6->setText(card.name + u" /"_s);
    Text6->setToolTip(card.name);
    Text13->setText(stock ? card.currency : u"TL"_s);
    Label29->setText(Text13->text());
    Text7->setText(stock ? card.onHand.format(decimals) : u"0"_s);
    if (stock)
        Text14->setValue(card.prices[0]);
    else
        Text14->clearValue();
    const QList<QPushButton *> prices {Command5, Command6, command7};
    for (int i = 0; i < 3; ++i) {
        m_cardPrices[i] = stock ? card.prices[i] : Money();
        prices[i]->setText(stock ? card.prices[i].format(decimals) : u"0"_s);
    }
    m_flow.cardFound(stock);
    render();
}

void Form5::priceButton(int which)
{
    Text14->setValue(m_cardPrices[which]);
    Text15->setValue(Text8->value() * m_cardPrices[which]);
    m_flow.priceChosen();
    render();
}

void Form5::quantityEntered()
{
    if (Text8->value().isZero())
        Text8->setValue(Money::fromInt(1));
    Text14->setFocus(Qt::OtherFocusReason);
}

void Form5::vatEntered()
{
    if (Text11->isEmpty())
        Text11->setValue(Money());
    Text15->setValue(lineAmount(Text8->value(), Text14->value(), Text10->value(), Text11->value()));
    Text15->setFocus(Qt::OtherFocusReason);
}

void Form5::amountEntered()
{
    if (Text15->isEmpty() || Text14->value().isZero())
        Text15->setValue(Money());
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form5::bankFound(const std::optional<EntryBank> &bank)
{
    if (!bank)
        return;
    Text34->setText(bank->code);
    Text33->setText(bank->name);
    Text25->setFocus(Qt::OtherFocusReason);
}

void Form5::ownerEntered()
{
    const QString typed = Text31->text();
    if (m_session.firmBranch.size() > 2 && ToMoney(typed) > Money()) {
        const auto title = findAccountTitle(m_session.sharedConnection, typed);
        if (!title) {
            say(u"Hesap Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
            return;
        }
        Text31->setText(typed + u"-"_s + title->left(15));
    }
    Text32->setFocus(Qt::OtherFocusReason);
}

void Form5::transferCodeEntered()
{
    if (Text16->text().isEmpty())
        return;
    if (const auto title = findAccountTitle(m_session.sharedConnection, Text16->text())) {
        Text17->setText(*title);
        Text17->setFocus(Qt::OtherFocusReason);
    }
}

// The day's rates of the master database; without them the rates screen opens at the date and
// the currency stays unconfirmed.
bool Form5::lookUpDayRate(const RatesNeeded &need)
{
    const QDate date = MASKEDBOX1->date().isValid() ? MASKEDBOX1->date() : today();
    const auto rates = LoadDayRates(m_session.masterConnection, date);
    if (!rates || !((need.usd && rates->usd > Money()) || (need.eur && rates->eur > Money()))) {
        handoffs().callerTag = formatShortDate(date);
        ScreenRegistry::instance().show(u"Form304"_s, RatesDayPreset {date});
        return false;
    }
    if (rates->usd > Money())
        m_session.usdRate = rates->usd;
    if (rates->eur > Money())
        m_session.eurRate = rates->eur;
    if (need.forAccount && (m_account.currency == u"$"_s || m_account.currency == u"€"_s))
        Text20->setValue(m_account.currency == u"$"_s ? rates->usd : rates->eur);
    return true;
}

void Form5::currencyChosen(const QString &currency)
{
    const bool payment = m_flow.isPayment();
    const RatesNeeded need = ratesNeededFor(currency, m_account.currency, Text13->text(), payment);
    if (need.any() && !lookUpDayRate(need))
        return;
    if (currency == u"TL"_s && m_flow.shows(EntryFlow::Transfer)) {
        m_flow.currencyForTransfer();
    } else if (payment) {
        Label30->setText(currency);
        savePayment();
        return;
    } else {
        Label29->setText(currency);
        m_flow.currencyForGoods();
    }
    render();
}

void Form5::rateKey(bool selling)
{
    QString currency = Combo1->currentText();
    const QDate date = MASKEDBOX1->date().isValid() ? MASKEDBOX1->date() : today();
    Text20->setValue(selling ? GetExchangeRateSelling(date, currency)
                             : GetExchangeRate(m_session.masterConnection, date, currency));
}

// ---- The saves ----------------------------------------------------------------------------------

EntrySession Form5::entrySession() const
{
    return EntrySession::of(m_session, now());
}

std::optional<CorrectionToken> Form5::correctionToken() const
{
    return m_correcting ? ledgerCorrection().token() : std::nullopt;
}

void Form5::savePayment()
{
    if (!amountsReadable(this))
        return;
    CollectionOrPayment e;
    e.account = m_account;
    e.currencyConfirmed = m_flow.shows(EntryFlow::Currency);
    e.date = MASKEDBOX1->date();
    e.slipNumber = Text2->text();
    e.projectCode = text18->currentText();
    e.direction = directionOf(Text4->text());
    e.kind = paymentKindOf(Text24->text());
    e.description = Text25->text();
    e.amount = Text27->text();
    e.currency = Label30->text();
    e.rate = Text20->text();
    if (m_flow.shows(EntryFlow::CashBoxRow))
        e.cashBox = Combo6->currentText();
    e.bankCode = Text34->text();
    e.bankName = Text33->text();
    e.otherAccountCode = Text16->text();
    e.otherAccountTitle = Text17->text();
    e.installmentCollection = handoffs().passedRecordKey == u"1"_s;
    e.correction = correctionToken();
    const EntrySession s = entrySession();
    const EntryResult result = withRiskQuestion([&](bool confirmed) {
        e.riskConfirmed = confirmed;
        return SaveCollectionOrPayment(e, s);
    });
    m_flow.paymentTried(result.focus);
    if (!result.amountText.isEmpty())
        Text27->setText(result.amountText);
    if (result.saved() && e.kind == PaymentKind::Cash)
        handoffs().passedRecordKey.clear();
    handle(result);
}

GoodsServiceLine Form5::goodsLine() const
{
    GoodsServiceLine l;
    l.account = m_account;
    l.date = MASKEDBOX1->date();
    l.slipNumber = Text2->text();
    l.projectCode = text18->currentText();
    l.kind = m_flow.kindIs(EntryText::stock()) ? GoodsKind::Stock : GoodsKind::IncomeExpense;
    l.direction = directionOf(Text4->text());
    l.cardCode = Text5->text();
    l.cardText = Text6->text();
    l.cardName = Text6->toolTip();
    l.stockOnHand = Text7->text();
    l.quantity = Text8->text();
    l.price = Text14->text();
    l.discount = Text10->text();
    l.vat = Text11->text();
    l.amount = Text15->text();
    l.priceCurrency = Label29->text();
    l.itemCurrency = Text13->text();
    l.paymentCurrency = Label30->text();
    l.correction = correctionToken();
    return l;
}

void Form5::saveGoodsOnAccount()
{
    if (!amountsReadable(this))
        return;
    GoodsServiceLine l = goodsLine();
    l.correctedNevi1 = Text19->text();
    l.dueDate = MaskEdBox2->date();
    const EntrySession s = entrySession();
    const EntryResult result = withRiskQuestion([&](bool confirmed) {
        l.riskConfirmed = confirmed;
        return SaveGoodsServiceOnAccount(l, s);
    });
    if (!result.amountText.isEmpty())
        Text15->setText(result.amountText);
    handle(result);
}

void Form5::saveGoodsForCash()
{
    if (!amountsReadable(this))
        return;
    GoodsServiceLine l = goodsLine();
    l.dueDate = MASKEDBOX1->date();
    const EntryResult result = SaveGoodsServiceForCash(l, entrySession());
    // Past the direction the question is answered, whatever stops the save later.
    if (result.outcome != EntryResult::Outcome::Stopped || result.focus != EntryBox::Direction) {
        Text1->setText(u"EVET"_s);
        m_flow.answeredCash();
    }
    handle(result);
}

void Form5::saveCheque()
{
    if (!amountsReadable(this))
        return;
    ChequeNoteEntry e;
    e.account = m_account;
    e.date = MASKEDBOX1->date();
    e.projectCode = text18->currentText();
    e.direction = directionOf(Text4->text());
    e.note = Text24->text() == u"SENET"_s;
    e.description = Text25->text();
    e.amount = Text27->text();
    e.currency = Label30->text();
    e.number = Text28->text();
    e.bank = text29->currentText();
    e.branch = Text30->text();
    e.owner = Text31->text();
    e.placeOfPayment = Text32->text();
    e.dueDate = MaskEdBox3->date();
    e.correction = correctionToken();
    const EntryResult result = SaveChequeNoteEntry(e, entrySession());
    if (!result.amountText.isEmpty())
        Text27->setText(result.amountText);
    handle(result);
}

void Form5::handle(const EntryResult &result)
{
    if (result.dateSetToToday)
        MASKEDBOX1->setDate(today());
    if (result.outcome == EntryResult::Outcome::Saved) {
        m_saved = true;
        if (m_correcting)
            ledgerCorrection().markSaved();
        handoffs().pickedAccountCode = result.accountCode;
        ScreenRegistry::instance().answer(this, result.accountCode);
        close();
        return;
    }
    // A risk question was asked already by withRiskQuestion.
    if (!result.message.isEmpty())
        say(result.message, result.icon, result.title);
    m_flow.stoppedAt(result.focus, m_flow.isPayment() ? Label30->text() : m_account.currency);
    render();
}

// ---- Requests in, results out -------------------------------------------------------------------
// What the statement asks for, the lists opened for a pick and what comes back from them, and
// what closing hands back.

void Form5::applyArguments(const ScreenArgs &arguments)
{
    if (const auto *request = requestOf<EntryRequest>(arguments))
        openFor(*request);
}

void Form5::openFor(const EntryRequest &request)
{
    const Database &shared = m_session.sharedConnection;
    m_account = readEntryAccount(shared, request.accountCode, request.accountTitle, request.currency);
    Label34->setText(m_account.title);
    Label35->setText(u"BAKİYE : "_s + request.balanceText);
    Label39->setText(u"Cari Hesap Türü : "_s + m_account.currency);
    Combo1->setCurrentText(m_account.currency);
    Label30->setText(m_account.currency);
    text18->clear();
    text18->addItems(request.projectCodes);
    text18->setCurrentIndex(-1);
    text18->setEditText(QString());
    MASKEDBOX1->setDate(today());

    const LedgerCorrection &correction = ledgerCorrection();
    m_correcting = correction.state() == LedgerCorrection::State::Open && correction.row()
        && correction.row()->account == m_account.code;
    m_flow = EntryFlow(m_correcting);
    if (m_correcting) {
        const CorrectionFill fill = readCorrection(shared, *correction.row());
        if (fill.found)
            fillCorrection(fill);
    }
    render();
    MASKEDBOX1->setFocus(Qt::OtherFocusReason);
}

void Form5::fillCorrection(const CorrectionFill &f)
{
    MASKEDBOX1->setDate(f.date);
    text18->setEditText(f.projectCode);
    m_flow.loadCorrection(f.kind, f.direction, f.paymentKind);
    const bool payment = f.kind == EntryText::payment();
    using Texts = QList<std::pair<QLineEdit *, QString>>;
    const Texts common {{Text2, f.slipNumber}, {Text20, f.rate}};
    const Texts money {{Text25, f.description},   {Text27, f.amount},           {Text34, f.bankCode},
                       {Text33, f.bankName},      {Text16, f.otherAccountCode}, {Text17, f.otherAccountTitle},
                       {Text28, f.chequeNumber},  {Text30, f.chequeBranch},     {Text31, f.chequeOwner},
                       {Text32, f.placeOfPayment}};
    const Texts goods {{Text5, f.cardCode},  {Text6, f.cardName},
                       {Text8, f.quantity},  {Text14, f.price},
                       {Text10, f.discount}, {Text11, f.vat},
                       {Text15, f.amount},   {Text1, f.paidAtOnce},
                       {Text7, u"0"_s},      {Text19, f.nevi1.isEmpty() ? u"0"_s : f.nevi1}};
    for (const auto &[box, text] : common + (payment ? money : goods))
        box->setText(text);
    if (payment) {
        if (isCurrency(f.currency)) {
            Combo1->setCurrentText(f.currency);
            Label30->setText(f.currency);
        }
        if (f.paymentKind == u"NAKİT"_s && !f.cashBox.isEmpty() && Combo6->findText(f.cashBox) >= 0)
            Combo6->setCurrentText(f.cashBox);
        text29->setEditText(f.chequeBank);
        MaskEdBox3->setDate(f.chequeDueDate);
        return;
    }
    Text6->setToolTip(f.cardName.endsWith(u" /"_s) ? f.cardName.chopped(2) : f.cardName);
    MaskEdBox2->setDate(f.dueDate);
    if (isCurrency(f.currency))
        Label29->setText(f.currency);
    if (f.kind == EntryText::stock()) {
        if (const EntryCardLookup found = findStockCard(m_session.firmConnection, f.cardCode); found.card) {
            m_card = found.card;
            Text13->setText(found.card->currency);
            Text7->setText(found.card->onHand.format(m_session.amountDecimals));
        }
    }
}

// Each time the screen becomes the active one: a date still empty becomes today.
void Form5::activated()
{
    if (!MASKEDBOX1->date().isValid())
        MASKEDBOX1->setDate(today());
}

void Form5::takeAccount(QLineEdit *box, const QString &code)
{
    if (m_flow.shows(EntryFlow::Transfer) && Text24->text() == u"Virman"_s) {
        if (box != Text16)
            return;
        Text16->setText(code);
        transferCodeEntered();
        return;
    }
    if (box == Text31) {
        Text31->setText(code);
        Text31->setFocus(Qt::OtherFocusReason);
    }
}

void Form5::takeCard(const QString &code, bool stock)
{
    if (!m_flow.kindIs(stock ? EntryText::stock() : EntryText::incomeExpense()))
        return;
    const EntryCardLookup found = stock ? findStockCard(m_session.firmConnection, code)
                                        : findIncomeExpenseCard(m_session.firmConnection, code);
    if (found.card && !refusedOutOfStock(*found.card, u"Stokta Kalmayan Ürünü Satamazsınız!"_s))
        useCard(*found.card);
}

void Form5::openCardList(bool byName)
{
    Handoffs &h = handoffs();
    h.callerTag = byName ? u"SHARAD"_s : u"SHARKD"_s;
    const bool stock = m_flow.kindIs(EntryText::stock());
    if (stock)
        h.pickedStockCode = (byName ? Text6 : Text5)->text();
    else
        h.pickedIncomeExpenseCode.clear();
    ScreenRegistry::instance().show(
        stock ? u"Form187"_s : u"Form198"_s, {},
        replyTo<QString>(this, [this, stock](const QString &code) { takeCard(code, stock); }));
}

void Form5::openAccountList(QLineEdit *box, bool clearFirst)
{
    Handoffs &h = handoffs();
    if (clearFirst || box == Text31)
        h.pickedAccountCode.clear();
    else
        h.pickedAccountCode = box->text();
    if (box != Text31)
        h.callerTag = u"KD"_s;
    ScreenRegistry::instance().show(
        u"Form185"_s, {},
        replyTo<QString>(this, [this, box](const QString &code) { takeAccount(box, code); }));
}

void Form5::openBankList()
{
    handoffs().pickedBankCode.clear();
    ScreenRegistry::instance().show(u"Form81"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        Text34->setText(code);
                                        bankFound(findBankByCode(m_session.sharedConnection, code));
                                    }));
}

void Form5::closeEvent(QCloseEvent *event)
{
    Handoffs &h = handoffs();
    h.callerTag.clear();
    h.passedRecordKey.clear();
    h.documentMode = u"K"_s;
    // Closed without a save, the correction is given up and its row stays.
    if (m_correcting && !m_saved)
        ledgerCorrection().close();
    if (!m_account.code.isEmpty())
        ResyncAccountTotals(m_session.sharedConnection, m_account.code, m_session.amountDecimals);
    QWidget::closeEvent(event);
}

} // namespace zepo::accounts
