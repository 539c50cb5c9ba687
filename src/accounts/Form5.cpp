#include "accounts/Form5.h"

#include "accounts/requests.h"
#include "shell/requests.h"

#include "accounts/entry/cheque_note.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/entry_rules.h"
#include "accounts/entry/goods_service.h"
#include "accounts/ledger/balance_cache.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/screen_activation.h"
#include "ui/date_box.h"
#include "ui/form_background.h"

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

namespace {

const QString caption = u"CARİ İŞLEM KAYDI"_s;

template<class W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// The colours of the flow: a box writes red while it has the focus and dark blue after it (a
// typing box colours its display twin); a button is light yellow with the focus and light blue
// without, the currency buttons white.
class FocusColours : public QObject
{
public:
    FocusColours(QWidget *box, QWidget *shows, bool caretAtEnd)
        : QObject(box)
        , m_shows(shows)
        , m_caretAtEnd(caretAtEnd)
    {
        box->installEventFilter(this);
        paint(false);
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A box that opens a panel hands the focus on at once: it stays dark blue then.
        if (event->type() == QEvent::FocusIn && static_cast<QWidget *>(watched)->hasFocus()) {
            paint(true);
            if (auto *edit = qobject_cast<QLineEdit *>(watched)) {
                if (m_caretAtEnd)
                    edit->end(false);
                else
                    edit->selectAll();
            } else if (auto *combo = qobject_cast<QComboBox *>(watched); combo && combo->lineEdit()) {
                combo->lineEdit()->selectAll();
            }
        } else if (event->type() == QEvent::FocusOut) {
            paint(false);
        }
        return false;
    }

private:
    void paint(bool focused)
    {
        QPalette p = m_shows->palette();
        p.setColor(QPalette::Text, focused ? QColor(255, 0, 0) : QColor(0, 0, 192));
        m_shows->setPalette(p);
    }
    QWidget *m_shows;
    bool m_caretAtEnd;
};

class ButtonColours : public QObject
{
public:
    ButtonColours(QPushButton *button, const QString &away)
        : QObject(button)
        , m_away(away)
    {
        button->installEventFilter(this);
        button->setStyleSheet(style(m_away));
    }
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)
            static_cast<QWidget *>(watched)->setStyleSheet(
                style(event->type() == QEvent::FocusIn ? u"#FFFF80"_s : m_away));
        return false;
    }

private:
    static QString style(const QString &colour)
    {
        return u"QPushButton { background-color: %1; border: 1px solid #404040; padding: 4px 10px; "
               "font-weight: bold; }"_s.arg(colour);
    }
    QString m_away;
};

// Runs `fn` each time the box gets the focus (the boxes that open a button panel).
class OnFocus : public QObject
{
public:
    OnFocus(QWidget *box, std::function<void()> fn)
        : QObject(box)
        , m_fn(std::move(fn))
    {
        box->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::FocusIn)
            m_fn();
        return false;
    }

private:
    std::function<void()> m_fn;
};

// Typed characters changed as they arrive, by the box's filter.
void filterKeys(QLineEdit *box)
{
    const EntryKeyFilter filter = keyFilterOf(box->objectName());
    if (filter == EntryKeyFilter::None)
        return;
    QObject::connect(box, &QLineEdit::textEdited, box, [box, filter](const QString &text) {
        QString mapped = text;
        for (QChar &c : mapped)
            c = filteredKey(filter, c);
        if (mapped == text)
            return;
        const int at = box->cursorPosition();
        box->setText(mapped);
        box->setCursorPosition(at);
    });
}

bool isNumber(const QString &text)
{
    return Money::parse(text.trimmed()).has_value();
}

QString plain(Money m)
{
    return m.toPlainString();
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
    declareTwins();
    declareButtons();
    declareKeys();
    new ScreenActivation(this, [this] { activated(); });

    // Load: the due dates take the date mask, the stock-out switch, the cash boxes.
    m_stockOutBlocked = stockOutBlocked(m_session.firmConnection);
    const QStringList boxes = entryCashBoxes(m_session.sharedConnection, m_session.firmBranch);
    Combo6->addItems(boxes);
    Combo6->setCurrentIndex(0);
    Combo6->setEnabled(m_session.firmBranch == u"-"_s);
    MASKEDBOX1->setDate(today());
    describe();
}

void Form5::buildBoxes()
{
    auto edit = [this](const QString &name, QWidget *parent = nullptr) {
        return named(new QLineEdit(parent ? parent : this), name);
    };
    auto button = [this](const QString &name, const QString &text, QWidget *parent) {
        auto *b = named(new QPushButton(text, parent), name);
        b->setAutoDefault(false);
        new ButtonColours(b, u"#8080FF"_s);
        return b;
    };
    auto panel = [this](const QString &name, const QString &title = {}) {
        auto *g = named(new QGroupBox(title, this), name);
        g->hide();
        return g;
    };
    auto row = [](QGroupBox *g, const QList<QWidget *> &widgets) {
        auto *l = new QHBoxLayout(g);
        for (QWidget *w : widgets)
            l->addWidget(w);
        l->addStretch();
    };
    auto label = [this](const QString &text) { return new QLabel(text, this); };
    auto readOnly = [](QLineEdit *e) {
        e->setReadOnly(true);
        return e;
    };

    QFont bold = font();
    bold.setBold(true);
    Label34 = named(new QLabel(this), u"Label34"_s);
    Label34->setFont(bold);
    Label35 = named(new QLabel(this), u"Label35"_s);
    Label35->setFont(bold);
    Label39 = named(new QLabel(this), u"Label39"_s);
    Label37 = named(new QLabel(u"-"_s, this), u"Label37"_s);
    Label37->setStyleSheet(u"color: #C00000; font-weight: bold"_s);
    Label37->setWordWrap(true);

    MASKEDBOX1 = named(new DateBox(this), u"MASKEDBOX1"_s);
    text18 = named(new QComboBox(this), u"text18"_s);
    text18->setEditable(true);
    text18->setInsertPolicy(QComboBox::NoInsert);
    text18->setCompleter(nullptr);
    Text2 = edit(u"Text2"_s);
    Command15 = named(new QPushButton(u"..."_s, this), u"Command15"_s);
    Command15->setFocusPolicy(Qt::NoFocus);
    Command15->setToolTip(u"Sonraki Fiş No"_s);
    Text3 = readOnly(edit(u"Text3"_s));
    Text4 = readOnly(edit(u"Text4"_s));

    Frame1 = panel(u"Frame1"_s, u"İşlem Türü"_s);
    Command1 = button(u"Command1"_s, u"STOK"_s, Frame1);
    Command2 = button(u"Command2"_s, u"ÖDEME"_s, Frame1);
    Command16 = button(u"Command16"_s, u"GELİR"_s, Frame1);
    Command19 = button(u"Command19"_s, u"GİDER"_s, Frame1);
    row(Frame1, {Command1, Command2, Command16, Command19});
    Frame2 = panel(u"Frame2"_s, u"İşlem Yönü"_s);
    Command3 = button(u"Command3"_s, u"GİREN"_s, Frame2);
    Command4 = button(u"Command4"_s, u"ÇIKAN"_s, Frame2);
    row(Frame2, {Command3, Command4});

    // The goods or service line.
    FrameGoods = panel(u"FrameGoods"_s);
    Text5 = edit(u"Text5"_s, FrameGoods);
    B1 = named(new QPushButton(u"..."_s, FrameGoods), u"B1"_s);
    B1->setFocusPolicy(Qt::NoFocus);
    Text6 = edit(u"Text6"_s, FrameGoods);
    Text7 = readOnly(edit(u"Text7"_s, FrameGoods));
    Text8 = edit(u"Text8"_s, FrameGoods);
    Text14 = edit(u"Text14"_s, FrameGoods);
    Text9 = readOnly(edit(u"Text9"_s, FrameGoods));
    Text13 = readOnly(edit(u"Text13"_s, FrameGoods));
    Text13->setText(u"TL"_s);
    Text13->hide();
    Label29 = named(new QLabel(u"TL"_s, FrameGoods), u"Label29"_s);
    Label29->setFont(bold);
    Text10 = edit(u"Text10"_s, FrameGoods);
    Text11 = edit(u"Text11"_s, FrameGoods);
    Text15 = edit(u"Text15"_s, FrameGoods);
    Text12 = readOnly(edit(u"Text12"_s, FrameGoods));
    Text1 = readOnly(edit(u"Text1"_s, FrameGoods));
    MaskEdBox2 = named(new DateBox(FrameGoods), u"MaskEdBox2"_s);
    Frame3 = named(new QGroupBox(u"Fiyatlar"_s, FrameGoods), u"Frame3"_s);
    Frame3->hide();
    Command5 = button(u"Command5"_s, u"FİYAT 1"_s, Frame3);
    Command6 = button(u"Command6"_s, u"FİYAT 2"_s, Frame3);
    command7 = button(u"command7"_s, u"FİYAT 3"_s, Frame3);
    row(Frame3, {Command5, Command6, command7});
    Frame4 = named(new QGroupBox(u"Nakit Mi?"_s, FrameGoods), u"Frame4"_s);
    Frame4->hide();
    Command9 = button(u"Command9"_s, u"HAYIR"_s, Frame4);
    Command8 = button(u"Command8"_s, u"EVET"_s, Frame4);
    row(Frame4, {Command9, Command8});
    {
        auto *g = new QGridLayout(FrameGoods);
        auto at = [&](const QString &text, QWidget *w, int r, int c, int span = 1) {
            g->addWidget(new QLabel(text, FrameGoods), r, c);
            g->addWidget(w, r, c + 1, 1, span);
        };
        auto *code = new QHBoxLayout;
        code->addWidget(Text5, 1);
        code->addWidget(B1);
        g->addWidget(new QLabel(u"Stok-GG Kodu"_s, FrameGoods), 0, 0);
        g->addLayout(code, 0, 1);
        at(u"Stok-GG İsmi"_s, Text6, 0, 2, 3);
        at(u"Stok Mevcut"_s, Text7, 1, 0);
        at(u"Miktar"_s, Text8, 1, 2);
        auto *price = new QHBoxLayout;
        price->addWidget(Text14);
        price->addWidget(Text9, 1);
        price->addWidget(Label29);
        g->addWidget(new QLabel(u"Fiyat"_s, FrameGoods), 1, 4);
        g->addLayout(price, 1, 5);
        at(u"İskonto %"_s, Text10, 2, 0);
        at(u"Kdv %"_s, Text11, 2, 2);
        auto *amount = new QHBoxLayout;
        amount->addWidget(Text15);
        amount->addWidget(Text12, 1);
        g->addWidget(new QLabel(u"Tutar"_s, FrameGoods), 2, 4);
        g->addLayout(amount, 2, 5);
        at(u"Nakit Mi?"_s, Text1, 3, 0);
        at(u"Vadesi"_s, MaskEdBox2, 3, 2);
        g->addWidget(Frame3, 4, 0, 1, 3);
        g->addWidget(Frame4, 4, 3, 1, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        g->setColumnStretch(5, 1);
    }

    // The payment panel with its kind buttons, bank rows and cash box.
    Frame6 = panel(u"Frame6"_s, u"Tahsilat / Ödeme"_s);
    Text24 = readOnly(edit(u"Text24"_s, Frame6));
    Frame5 = named(new QGroupBox(Frame6), u"Frame5"_s);
    Frame5->hide();
    Command10 = button(u"Command10"_s, u"NAKIT"_s, Frame5);
    Command11 = button(u"Command11"_s, u"ÇEK"_s, Frame5);
    Command12 = button(u"Command12"_s, u"SENET"_s, Frame5);
    Command13 = button(u"Command13"_s, u"BANKA / POS"_s, Frame5);
    Command14 = button(u"Command14"_s, u"KASASIZ"_s, Frame5);
    Command17 = button(u"Command17"_s, u"VİRMAN"_s, Frame5);
    row(Frame5, {Command10, Command11, Command12, Command13, Command14, Command17});
    Text34 = edit(u"Text34"_s, Frame6);
    Text33 = edit(u"Text33"_s, Frame6);
    Text25 = edit(u"Text25"_s, Frame6);
    Text27 = edit(u"Text27"_s, Frame6);
    Text26 = readOnly(edit(u"Text26"_s, Frame6));
    Combo6 = named(new QComboBox(Frame6), u"Combo6"_s);
    Label30 = named(new QLabel(u"TL"_s, Frame6), u"Label30"_s);
    Label30->setFont(bold);
    bankCodeLabel = new QLabel(u"Banka Kodu"_s, Frame6);
    bankNameLabel = new QLabel(u"Banka İsmi"_s, Frame6);
    cashBoxLabel = new QLabel(u"Kasa"_s, Frame6);
    {
        auto *g = new QGridLayout(Frame6);
        g->addWidget(new QLabel(u"İşlem"_s, Frame6), 0, 0);
        g->addWidget(Text24, 0, 1);
        g->addWidget(Frame5, 1, 0, 1, 4);
        // The bank rows sit above the description and the amount.
        g->addWidget(bankCodeLabel, 2, 0);
        g->addWidget(Text34, 2, 1);
        g->addWidget(bankNameLabel, 2, 2);
        g->addWidget(Text33, 2, 3);
        g->addWidget(new QLabel(u"Açıklama"_s, Frame6), 3, 0);
        g->addWidget(Text25, 3, 1, 1, 3);
        g->addWidget(new QLabel(u"Tutar"_s, Frame6), 4, 0);
        auto *amount = new QHBoxLayout;
        amount->addWidget(Text27);
        amount->addWidget(Text26, 1);
        amount->addWidget(Label30);
        g->addLayout(amount, 4, 1);
        g->addWidget(cashBoxLabel, 4, 2);
        g->addWidget(Combo6, 4, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }
    for (QWidget *w : QList<QWidget *> {bankCodeLabel, Text34, bankNameLabel, Text33, cashBoxLabel, Combo6})
        w->hide();

    // The cheque or note panel.
    Frame7 = panel(u"Frame7"_s, u"Çek / Senet"_s);
    Text28 = edit(u"Text28"_s, Frame7);
    text29 = named(new QComboBox(Frame7), u"text29"_s);
    text29->setEditable(true);
    text29->setInsertPolicy(QComboBox::NoInsert);
    Text30 = edit(u"Text30"_s, Frame7);
    Text31 = edit(u"Text31"_s, Frame7);
    Text32 = edit(u"Text32"_s, Frame7);
    MaskEdBox3 = named(new DateBox(Frame7), u"MaskEdBox3"_s);
    Label36 = named(new QLabel(Frame7), u"Label36"_s);
    {
        auto *g = new QGridLayout(Frame7);
        const QList<QPair<QString, QWidget *>> boxes {{u"Çek No"_s, Text28},       {u"Banka"_s, text29},
                                                      {u"Şubesi"_s, Text30},       {u"Çek Sahibi"_s, Text31},
                                                      {u"Ödenecek Yer"_s, Text32}, {u"Vadesi"_s, MaskEdBox3}};
        for (int i = 0; i < boxes.size(); ++i) {
            g->addWidget(new QLabel(boxes[i].first, Frame7), i / 2, (i % 2) * 2);
            g->addWidget(boxes[i].second, i / 2, (i % 2) * 2 + 1);
        }
        g->addWidget(Label36, 3, 3);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
    }

    // The transfer's other account.
    Frame9 = panel(u"Frame9"_s, u"Virman Yapılacak Hesap"_s);
    Text16 = edit(u"Text16"_s, Frame9);
    Text17 = edit(u"Text17"_s, Frame9);
    Command18 = named(new QPushButton(u"..."_s, Frame9), u"Command18"_s);
    Command18->setFocusPolicy(Qt::NoFocus);
    {
        auto *l = new QHBoxLayout(Frame9);
        l->addWidget(new QLabel(u"Kod"_s, Frame9));
        l->addWidget(Text16);
        l->addWidget(Command18);
        l->addWidget(new QLabel(u"Firma Ünvanı"_s, Frame9));
        l->addWidget(Text17, 1);
    }

    // The currency panel.
    Frame20 = panel(u"Frame20"_s, u"Döviz"_s);
    Commandtl = button(u"Commandtl"_s, u"TL"_s, Frame20);
    Commandd = button(u"Commandd"_s, u"$"_s, Frame20);
    Commande = button(u"Commande"_s, u"€"_s, Frame20);
    for (QPushButton *b : {Commandtl, Commandd, Commande}) {
        delete b->findChild<ButtonColours *>();
        new ButtonColours(b, u"#FFFFFF"_s);
    }
    row(Frame20, {Commandtl, Commandd, Commande});

    Combo1 = named(new QComboBox(this), u"Combo1"_s);
    Combo1->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Text20 = edit(u"Text20"_s);
    Text20->setText(u"1"_s);
    Text20->setToolTip(u"F1: Alış Kuru  F2: Satış Kuru"_s);
    Text19 = edit(u"Text19"_s);
    Text19->setText(u"0"_s);
    Text19->hide();
    for (QPushButton *dots : {Command15, B1, Command18})
        dots->setFixedWidth(32);
    Command5->setToolTip(u"FİYAT 1"_s);
    Command6->setToolTip(u"FİYAT 2"_s);
    command7->setToolTip(u"FİYAT 3"_s);
    Text20->setMaximumWidth(120);
    b8 = named(new QPushButton(u"KAPAT"_s, this), u"b8"_s);
    b8->setFocusPolicy(Qt::NoFocus);
    b8->setAutoDefault(false);

    // Layout: the account at the top, the header, the kind panels, then the line's panels.
    auto *top = new QVBoxLayout(this);
    auto *head = new QHBoxLayout;
    head->addWidget(Label34, 1);
    head->addWidget(Label35);
    top->addLayout(head);
    top->addWidget(Label39);
    auto *g = new QGridLayout;
    g->addWidget(label(u"Tarih"_s), 0, 0);
    g->addWidget(MASKEDBOX1, 0, 1);
    g->addWidget(label(u"P.Kodu"_s), 0, 2);
    g->addWidget(text18, 0, 3);
    g->addWidget(label(u"Fiş No"_s), 0, 4);
    auto *slip = new QHBoxLayout;
    slip->addWidget(Text2, 1);
    slip->addWidget(Command15);
    g->addLayout(slip, 0, 5);
    g->addWidget(label(u"İşlem Türü"_s), 1, 0);
    g->addWidget(Text3, 1, 1);
    g->addWidget(label(u"İşlem Yönü"_s), 1, 2);
    g->addWidget(Text4, 1, 3);
    g->addWidget(Label37, 1, 4, 1, 2);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnStretch(5, 2);
    top->addLayout(g);
    auto *panels = new QHBoxLayout;
    panels->addWidget(Frame1);
    panels->addWidget(Frame2);
    panels->addStretch();
    top->addLayout(panels);
    top->addWidget(FrameGoods);
    top->addWidget(Frame6);
    top->addWidget(Frame7);
    top->addWidget(Frame9);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(Frame20);
    bottom->addStretch();
    bottom->addWidget(label(u"Döviz"_s));
    bottom->addWidget(Combo1);
    bottom->addWidget(label(u"İşlem Kuru"_s));
    bottom->addWidget(Text20);
    bottom->addWidget(b8);
    top->addLayout(bottom);
    top->addStretch();
    resize(sizeHint());

    for (QLineEdit *box : {Text2, Text5, Text6, Text8, Text10, Text11, Text14, Text15, Text16, Text17, Text20,
                           Text25, Text27, Text28, Text30, Text31, Text32, Text33, Text34})
        filterKeys(box);
    for (QWidget *box : QList<QWidget *> {MASKEDBOX1, text18,     Text2,  Text3,  Text4,      Text5,  Text7,
                                          Text8,      Text10,     Text11, Text1,  MaskEdBox2, Text24, Text25,
                                          Text34,     Text33,     Combo6, Text28, text29,     Text30, Text31,
                                          Text32,     MaskEdBox3, Text16, Text17, Text20,     Combo1})
        new FocusColours(box, box, false);
    new FocusColours(Text6, Text6, true);
}

// Three amounts are typed into one box and shown formatted in another at the same place.
void Form5::declareTwins()
{
    const int amountDecimals = int(m_session.amountDecimals.wholePart());
    const int priceDecimals = m_session.priceDecimals;
    const QList<std::tuple<QLineEdit *, QLineEdit *, int>> twins {
        {Text27, Text26, amountDecimals}, {Text15, Text12, amountDecimals}, {Text14, Text9, priceDecimals}};
    for (const auto &[typing, display, decimals] : twins) {
        typing->setFixedWidth(0);
        typing->setFrame(false);
        new FocusColours(typing, display, false);
        display->setAlignment(Qt::AlignRight);
        connect(typing, &QLineEdit::textChanged, display,
                [display, d = decimals](const QString &text) { display->setText(ToMoney(text).format(d)); });
        display->setText(Money().format(decimals));
        new OnFocus(display, [typing] { typing->setFocus(Qt::OtherFocusReason); });
    }
}

void Form5::declareButtons()
{
    connect(Command1, &QPushButton::clicked, this, [this] { chooseKind(EntryText::stock()); });
    connect(Command2, &QPushButton::clicked, this, [this] { chooseKind(EntryText::payment()); });
    connect(Command16, &QPushButton::clicked, this,
            [this] { chooseKind(EntryText::incomeExpense(), EntryText::out()); });
    connect(Command19, &QPushButton::clicked, this,
            [this] { chooseKind(EntryText::incomeExpense(), EntryText::in()); });
    connect(Command3, &QPushButton::clicked, this, [this] { chooseDirection(EntryText::in()); });
    connect(Command4, &QPushButton::clicked, this, [this] { chooseDirection(EntryText::out()); });
    connect(Command10, &QPushButton::clicked, this, [this] { choosePaymentKind(u"NAKİT"_s); });
    connect(Command11, &QPushButton::clicked, this, [this] { choosePaymentKind(u"ÇEK"_s); });
    connect(Command12, &QPushButton::clicked, this, [this] { choosePaymentKind(u"SENET"_s); });
    connect(Command13, &QPushButton::clicked, this, [this] { choosePaymentKind(u"BANKA/POS"_s); });
    connect(Command14, &QPushButton::clicked, this, [this] { choosePaymentKind(u"KASASIZ"_s); });
    connect(Command17, &QPushButton::clicked, this, [this] { choosePaymentKind(u"Virman"_s); });
    connect(Command5, &QPushButton::clicked, this, [this] { priceButton(0); });
    connect(Command6, &QPushButton::clicked, this, [this] { priceButton(1); });
    connect(command7, &QPushButton::clicked, this, [this] { priceButton(2); });
    connect(Command9, &QPushButton::clicked, this, [this] { answerOnAccount(); });
    connect(Command8, &QPushButton::clicked, this, [this] { saveGoodsForCash(); });
    connect(Commandtl, &QPushButton::clicked, this, [this] { currencyChosen(u"TL"_s); });
    connect(Commandd, &QPushButton::clicked, this, [this] { currencyChosen(u"$"_s); });
    connect(Commande, &QPushButton::clicked, this, [this] { currencyChosen(u"€"_s); });
    connect(Command15, &QPushButton::clicked, this, [this] { proposeSlipNumber(); });
    connect(B1, &QPushButton::clicked, this, [this] { openCardList(false); });
    connect(Command18, &QPushButton::clicked, this, [this] { openAccountList(Text16, true); });
    connect(b8, &QPushButton::clicked, this, &QWidget::close);
    connect(Combo1, &QComboBox::textActivated, this, [this](const QString &c) { Label30->setText(c); });

    new OnFocus(Text3, [this] { openKindPanel(); });
    new OnFocus(Text4, [this] { openDirectionPanel(); });
    new OnFocus(Text24, [this] { openPaymentKindPanel(); });
    new OnFocus(Text1, [this] { openCashQuestion(); });

    // The line's arithmetic as the user types.
    connect(Text14, &QLineEdit::textEdited, this,
            [this] { Text15->setText(plain(ToMoney(Text8->text()) * ToMoney(Text14->text()))); });
    connect(Text15, &QLineEdit::textEdited, this, [this] {
        const Money quantity = ToMoney(Text8->text());
        if (quantity <= Money())
            return;
        if (const auto price
            = linePrice(ToMoney(Text15->text()), quantity, ToMoney(Text10->text()), ToMoney(Text11->text())))
            Text14->setText(plain(*price));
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

    // Esc closes the screen without saving in every box of the flow but the payment kind and
    // the cash box.
    k.add({MASKEDBOX1, text18, Text2,  Text3,  Text4,  Text5,      Text6,  Text7,  Text8,  Text14,
           Text10,     Text11, Text15, Text12, Text1,  MaskEdBox2, Text34, Text33, Text25, Text27,
           Text28,     text29, Text30, Text31, Text32, MaskEdBox3, Text16, Text17, Text20},
          Esc, [this] { close(); });

    // The header.
    k.add({MASKEDBOX1}, Enter, [this] { dateEntered(); });
    k.add({text18}, Up, to(MASKEDBOX1));
    k.add({text18}, Down + Enter, to(Text2));
    k.add({Text2}, Up, [this] { text18->setFocus(Qt::OtherFocusReason); });
    k.add({Text2}, Down, to(Text3));
    k.add({Text2}, Enter, [this] { slipEntered(); });

    // Kind, direction and payment kind buttons: Esc closes the panel, back to the box before it.
    k.add({Command1, Command2, Command16, Command19}, Esc, [this] {
        Frame1->hide();
        Text2->setFocus(Qt::OtherFocusReason);
    });
    k.add({Command3, Command4}, Esc, [this] {
        Frame2->hide();
        Text3->setFocus(Qt::OtherFocusReason);
    });
    k.add({Command10, Command11, Command12, Command13, Command14, Command17}, Esc,
          [this] { closePaymentPanel(); });
    k.add({Command8, Command9}, Esc, [this] {
        Frame4->hide();
        Text15->setFocus(Qt::OtherFocusReason);
    });
    k.add({Command5, Command6, command7}, Esc, [this] {
        m_pricePanelClosed = true;
        Frame3->hide();
        Text14->setFocus(Qt::OtherFocusReason);
    });
    k.add({Commandtl, Commandd, Commande}, Esc, [this] {
        Frame20->hide();
        (isPayment() ? Text27 : Text14)->setFocus(Qt::OtherFocusReason);
    });
    // Buttons take Enter as a press, and the arrows move along their panel.
    const QList<QList<QPushButton *>> rows {
        {Command1, Command2, Command16, Command19},
        {Command3, Command4},
        {Command10, Command11, Command12, Command13, Command14, Command17},
        {Command9, Command8},
        {Command5, Command6, command7},
        {Commandtl, Commandd, Commande}};
    for (const QList<QPushButton *> &r : rows) {
        for (int i = 0; i < r.size(); ++i) {
            QPushButton *b = r[i];
            k.add({b}, Enter, [b] { b->click(); });
            if (i > 0)
                k.add({b}, {Qt::Key_Left, Qt::Key_Up}, to(r[i - 1]));
            if (i + 1 < r.size())
                k.add({b}, {Qt::Key_Right, Qt::Key_Down}, to(r[i + 1]));
        }
    }

    // The goods line.
    k.add({Text5}, Up, to(Text4));
    k.add({Text5}, Down, to(Text6));
    k.add({Text5}, Enter, [this] { cardCodeEntered(); });
    k.add({Text5}, F4, [this] { openCardList(false); });
    k.add({Text6}, Up, to(Text5));
    k.add({Text6}, Down, to(Text8));
    k.add({Text6}, Enter, [this] {
        if (!Text5->text().isEmpty() && !Text6->text().isEmpty())
            Text8->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text6}, F4, [this] { openCardList(true); });
    k.add({Text8}, Up, to(Text6));
    k.add({Text8}, Down, to(Text14));
    k.add({Text8}, Enter, [this] { quantityEntered(); });
    k.add({Text14}, Up, to(Text8));
    k.add({Text14}, Down, to(Text10));
    k.add({Text14}, Enter, [this] { priceEntered(); });
    k.add({Text10}, Up, to(Text14));
    k.add({Text10}, Down, to(Text11));
    k.add({Text10}, Enter, [this] {
        if (!isNumber(Text10->text()))
            Text10->setText(u"0"_s);
        Text11->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text11}, Up, to(Text10));
    k.add({Text11}, Down, to(Text15));
    k.add({Text11}, Enter, [this] { vatEntered(); });
    k.add({Text15}, Up, to(Text11));
    k.add({Text15}, Down, to(Text1));
    k.add({Text15}, Enter, [this] { amountEntered(); });
    k.add({MaskEdBox2}, Up, to(Text1));
    k.add({MaskEdBox2}, Enter, [this] { saveGoodsOnAccount(); });

    // The payment panel.
    k.add({Text34}, Up, to(Text24));
    k.add({Text34}, Down, to(Text33));
    k.add({Text34}, Enter, [this] { bankCodeEntered(); });
    k.add({Text34, Text33}, F4, [this] { openBankList(); });
    k.add({Text33}, Up, to(Text34));
    k.add({Text33}, Down, to(Text25));
    k.add({Text33}, Enter, [this] { bankNameEntered(); });
    k.add({Combo6}, Enter, to(Text27));
    k.add({Text25}, Up, [this] { (Text24->text() == u"BANKA/POS"_s ? Text33 : Text24)->setFocus(); });
    k.add({Text25}, Down + Enter, to(Text27));
    k.add({Text27}, Up, to(Text25));
    k.add({Text27}, Enter, [this] { savePayment(); });

    // The cheque or note panel.
    k.add({Text28}, Up, to(Text27));
    k.add({Text28}, Down + Enter, to(text29));
    k.add({text29}, Up, to(Text28));
    k.add({text29}, Enter, to(Text30));
    k.add({Text30}, Up, [this] { text29->setFocus(); });
    k.add({Text30}, Down + Enter, to(Text31));
    k.add({Text31}, Up, to(Text30));
    k.add({Text31}, Down, to(Text32));
    k.add({Text31}, Enter, [this] { ownerEntered(); });
    k.add({Text31}, F4, [this] { openAccountList(Text31, false); });
    k.add({Text32}, Up, to(Text31));
    k.add({Text32}, Down + Enter, to(MaskEdBox3));
    k.add({MaskEdBox3}, Up, to(Text32));
    k.add({MaskEdBox3}, Enter, [this] {
        if (MaskEdBox3->date().isValid())
            saveCheque();
    });

    // The transfer panel.
    k.add({Text16}, Enter, [this] { transferCodeEntered(); });
    k.add({Text16}, F4, [this] { openAccountList(Text16, false); });
    k.add({Text17}, Enter, [this] { transferTitleEntered(); });

    // The rate: F1 the buying, F2 the selling rate of the day.
    k.add({Text20}, {Qt::Key_F1}, [this] { rateKey(false); });
    k.add({Text20}, {Qt::Key_F2}, [this] { rateKey(true); });
}

QSize Form5::sizeHint() const
{
    return QWidget::sizeHint().expandedTo(QSize(860, 560));
}

// ---- Opening --------------------------------------------------------------------------------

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
    if (m_correcting) {
        const CorrectionFill fill = readCorrection(shared, *correction.row());
        if (fill.found)
            fillCorrection(fill);
    }
    MASKEDBOX1->setFocus(Qt::OtherFocusReason);
}

void Form5::fillCorrection(const CorrectionFill &f)
{
    MASKEDBOX1->setDate(f.date);
    text18->setEditText(f.projectCode);
    Text2->setText(f.slipNumber);
    Text3->setText(f.kind);
    Text4->setText(f.direction);
    Text20->setText(f.rate);
    if (f.kind == EntryText::payment()) {
        Frame6->show();
        Text24->setText(f.paymentKind);
        Text25->setText(f.description);
        Text27->setText(f.amount);
        if (isCurrency(f.currency)) {
            Combo1->setCurrentText(f.currency);
            Label30->setText(f.currency);
        }
        const bool bank = f.paymentKind == u"BANKA/POS"_s;
        for (QWidget *w : QList<QWidget *> {bankCodeLabel, Text34, bankNameLabel, Text33})
            w->setVisible(bank);
        Text34->setText(f.bankCode);
        Text33->setText(f.bankName);
        const bool cash = f.paymentKind == u"NAKİT"_s;
        cashBoxLabel->setVisible(cash);
        Combo6->setVisible(cash);
        if (cash && !f.cashBox.isEmpty() && Combo6->findText(f.cashBox) >= 0)
            Combo6->setCurrentText(f.cashBox);
        if (f.paymentKind == u"Virman"_s) {
            Frame9->show();
            Text16->setText(f.otherAccountCode);
            Text17->setText(f.otherAccountTitle);
        }
        if (f.paymentKind == u"ÇEK"_s || f.paymentKind == u"SENET"_s) {
            Frame7->show();
            Text28->setText(f.chequeNumber);
            text29->setEditText(f.chequeBank);
            Text30->setText(f.chequeBranch);
            Text31->setText(f.chequeOwner);
            Text32->setText(f.placeOfPayment);
            MaskEdBox3->setDate(f.chequeDueDate);
        }
    } else {
        FrameGoods->show();
        Text5->setText(f.cardCode);
        Text6->setText(f.cardName);
        QString bare = f.cardName;
        if (bare.endsWith(u" /"_s))
            bare.chop(2);
        Text6->setToolTip(bare);
        Text8->setText(f.quantity);
        Text14->setText(f.price);
        Text10->setText(f.discount);
        Text11->setText(f.vat);
        Text15->setText(f.amount);
        Text19->setText(f.nevi1.isEmpty() ? u"0"_s : f.nevi1);
        Text1->setText(f.paidAtOnce);
        MaskEdBox2->setDate(f.dueDate);
        if (isCurrency(f.currency))
            Label29->setText(f.currency);
        if (f.kind == EntryText::stock()) {
            const EntryCardLookup found = findStockCard(m_session.firmConnection, f.cardCode);
            if (found.card) {
                m_card = found.card;
                Text13->setText(found.card->currency);
                Text7->setText(found.card->onHand.format(int(m_session.amountDecimals.wholePart())));
            }
        } else {
            Text7->setText(u"0"_s);
        }
    }
    describe();
}

// Each time the screen becomes the active one: a date still empty becomes today.
void Form5::activated()
{
    if (!MASKEDBOX1->date().isValid())
        MASKEDBOX1->setDate(today());
}

void Form5::takeAccount(QLineEdit *box, const QString &code)
{
    if (!Frame9->isHidden() && Text24->text() == u"Virman"_s) {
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
    if (!kindIs(stock ? EntryText::stock() : EntryText::incomeExpense()))
        return;
    const EntryCardLookup found = stock ? findStockCard(m_session.firmConnection, code)
                                        : findIncomeExpenseCard(m_session.firmConnection, code);
    if (!found.card)
        return;
    if (stock && Text4->text() == EntryText::out() && m_stockOutBlocked && found.card->onHand <= Money()) {
        Text5->clear();
        Text5->setFocus(Qt::OtherFocusReason);
        say(u"Stokta Kalmayan Ürünü Satamazsınız!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    useCard(*found.card, true);
}

// ---- The header and the kind panels -----------------------------------------------------------

void Form5::dateEntered()
{
    const QDate date = MASKEDBOX1->date();
    if (!date.isValid())
        return;
    if (date > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    text18->setFocus(Qt::OtherFocusReason);
}

void Form5::slipEntered()
{
    if (text18->currentText().isEmpty())
        text18->setEditText(u"-"_s);
    if (Text2->text().isEmpty())
        Text2->setText(u"0"_s);
    if (!m_correcting) {
        Text3->setFocus(Qt::OtherFocusReason);
        return;
    }
    // A correction goes straight to the first box of the loaded kind.
    const QString kind = Text24->text();
    if (!kindIs(EntryText::payment()))
        Text5->setFocus(Qt::OtherFocusReason);
    else if (kind == u"BANKA/POS"_s)
        Text34->setFocus(Qt::OtherFocusReason);
    else
        Text25->setFocus(Qt::OtherFocusReason);
}

void Form5::openKindPanel()
{
    Frame1->show();
    Command2->setFocus(Qt::OtherFocusReason);
}

void Form5::chooseKind(const QString &kind, const QString &fixedDirection)
{
    const QString before = Text3->text();
    Frame1->hide();
    if (before != kind) {
        Text5->clear();
        Text6->clear();
        m_card.reset();
    }
    Text3->setText(kind);
    Text4->clear();
    Text24->clear();
    const bool goods = kind != EntryText::payment();
    // The panels of the other kinds go; the payment panel opens with the direction.
    FrameGoods->setVisible(goods);
    for (QWidget *w : QList<QWidget *> {Frame5, Frame6, Frame7, Frame9, Frame20})
        w->hide();
    if (!goods) {
        describe();
        Frame2->show();
        Command3->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (!fixedDirection.isEmpty()) {
        Text4->setText(fixedDirection);
        describe();
        Text5->setFocus(Qt::OtherFocusReason);
        return;
    }
    describe();
    Text4->setFocus(Qt::OtherFocusReason);
}

void Form5::openDirectionPanel()
{
    if (kindIs(EntryText::incomeExpense())) {
        Text3->setFocus(Qt::OtherFocusReason);
        return;
    }
    Frame2->show();
    Command4->setFocus(Qt::OtherFocusReason);
}

void Form5::chooseDirection(const QString &direction)
{
    Frame2->hide();
    Text4->setText(direction);
    describe();
    if (kindIs(EntryText::payment())) {
        Frame6->show();
        Text24->setFocus(Qt::OtherFocusReason);
        return;
    }
    FrameGoods->show();
    Text5->setFocus(Qt::OtherFocusReason);
}

void Form5::openPaymentKindPanel()
{
    Frame5->show();
    Command10->setFocus(Qt::OtherFocusReason);
}

void Form5::choosePaymentKind(const QString &kind)
{
    if (kind == u"KASASIZ"_s && !mayPostWithoutCash(m_session))
        return;
    Frame5->hide();
    Text24->setText(kind);
    const bool bank = kind == u"BANKA/POS"_s;
    const bool cash = kind == u"NAKİT"_s;
    const bool paper = kind == u"ÇEK"_s || kind == u"SENET"_s;
    const bool transfer = kind == u"Virman"_s;
    for (QWidget *w : QList<QWidget *> {bankCodeLabel, Text34, bankNameLabel, Text33})
        w->setVisible(bank);
    cashBoxLabel->setVisible(cash);
    Combo6->setVisible(cash);
    Frame7->setVisible(paper);
    Frame9->setVisible(transfer);
    if (transfer) {
        Text4->setText(EntryText::out());
        Text16->clear();
        Text17->clear();
    }
    describe();
    if (transfer)
        say(u"İşlem Yapılan Hesaba Borç Kaydedilecektir!"_s, Icon::Information, u"UYARI"_s);
    (bank ? Text34 : Text25)->setFocus(Qt::OtherFocusReason);
}

// The payment kind buttons' Esc closes the whole payment panel.
void Form5::closePaymentPanel()
{
    Frame5->hide();
    Frame6->hide();
    Frame7->hide();
    Frame9->hide();
    Frame20->hide();
    if (kindIs(EntryText::payment()))
        Text3->setFocus(Qt::OtherFocusReason);
}

void Form5::describe()
{
    const QString kind = Text3->text();
    const QString text = kind.isEmpty() ? u"-"_s : DescribeOperation(kind, Text4->text(), Text24->text());
    Label37->setText(text.isEmpty() ? u"-"_s : text);
}

void Form5::proposeSlipNumber()
{
    if (const auto next = ProposeNextSlipNumber(m_session.sharedConnection))
        Text2->setText(*next);
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->selectAll();
}

// ---- The goods line -----------------------------------------------------------------------------

void Form5::cardCodeEntered()
{
    const QString code = Text5->text();
    if (code.isEmpty()) {
        Text6->setFocus(Qt::OtherFocusReason);
        return;
    }
    const bool stock = kindIs(EntryText::stock());
    const EntryCardLookup found = stock ? findStockCard(m_session.firmConnection, code)
                                        : findIncomeExpenseCard(m_session.firmConnection, code);
    if (!found.anyRow)
        return;
    if (!found.card) {
        if (askYes(u"BU STOK TANITILMAMIŞ TANITMAK İSTER MİSİNİZ ?"_s, Answer::No, Icon::Warning, u"MESAJ"_s))
            ScreenRegistry::instance().show(u"Form3"_s, CallerPreset {u"190"_s});
        return;
    }
    if (stock && Text4->text() == EntryText::out() && m_stockOutBlocked && found.card->onHand <= Money()) {
        Text5->clear();
        Text5->setFocus(Qt::OtherFocusReason);
        say(u"Stokta Olmayan Ürünü Satamazsınız!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    useCard(*found.card, false);
}

void Form5::useCard(const EntryCard &card, bool)
{
    const int decimals = int(m_session.amountDecimals.wholePart());
    const bool stock = kindIs(EntryText::stock());
    m_card = card;
    Text5->setText(card.code);
    Text6->setText(card.name + u" /"_s);
    Text6->setToolTip(card.name);
    Text13->setText(stock ? card.currency : u"TL"_s);
    Label29->setText(Text13->text());
    const QList<QPushButton *> prices {Command5, Command6, command7};
    if (stock) {
        Text7->setText(card.onHand.format(decimals));
        Text14->setText(plain(card.prices[0]));
        for (int i = 0; i < 3; ++i) {
            m_cardPrices[i] = card.prices[i];
            prices[i]->setText(card.prices[i].format(decimals));
        }
        // Once a price button or Esc has put the price panel away it stays away.
        Frame3->setVisible(!m_pricePanelClosed);
    } else {
        Text7->setText(u"0"_s);
        Text14->clear();
        for (int i = 0; i < 3; ++i) {
            m_cardPrices[i] = Money();
            prices[i]->setText(u"0"_s);
        }
    }
    Text6->setFocus(Qt::OtherFocusReason);
}

void Form5::priceButton(int which)
{
    Text14->setText(plain(m_cardPrices[which]));
    Text15->setText(plain(ToMoney(Text8->text()) * m_cardPrices[which]));
    m_pricePanelClosed = true;
    Frame3->hide();
    Text14->setFocus(Qt::OtherFocusReason);
}

void Form5::quantityEntered()
{
    const auto q = Money::parse(Text8->text().trimmed());
    if (!q || *q == Money())
        Text8->setText(u"1"_s);
    Text14->setFocus(Qt::OtherFocusReason);
}

void Form5::priceEntered()
{
    if (!isNumber(Text14->text()))
        Text14->setText(u"0"_s);
    openCurrencyPanel(m_account.currency);
}

void Form5::vatEntered()
{
    if (!isNumber(Text11->text()))
        Text11->setText(u"0"_s);
    Text15->setText(plain(lineAmount(ToMoney(Text8->text()), ToMoney(Text14->text()), ToMoney(Text10->text()),
                                     ToMoney(Text11->text()))));
    Text15->setFocus(Qt::OtherFocusReason);
}

void Form5::amountEntered()
{
    if (Text15->text().isEmpty())
        Text15->setText(u"0"_s);
    if (ToMoney(Text14->text()) == Money())
        Text15->setText(u"0"_s);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form5::openCashQuestion()
{
    Frame4->show();
    Command9->setFocus(Qt::OtherFocusReason);
}

void Form5::answerOnAccount()
{
    Text1->setText(u"HAYIR"_s);
    Frame4->hide();
    MaskEdBox2->setFocus(Qt::OtherFocusReason);
}

// ---- The payment panel --------------------------------------------------------------------------

void Form5::bankCodeEntered()
{
    if (Text34->text().isEmpty()) {
        Text33->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (const auto bank = findBankByCode(m_session.sharedConnection, Text34->text())) {
        Text34->setText(bank->code);
        Text33->setText(bank->name);
        Text25->setFocus(Qt::OtherFocusReason);
    }
}

void Form5::bankNameEntered()
{
    if (Text33->text().isEmpty())
        return;
    if (const auto bank = findBankByName(m_session.sharedConnection, Text33->text())) {
        Text34->setText(bank->code);
        Text33->setText(bank->name);
        Text25->setFocus(Qt::OtherFocusReason);
    }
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

void Form5::transferTitleEntered()
{
    openCurrencyPanel(Label30->text());
    savePayment();
}

// ---- Currency and rate --------------------------------------------------------------------------

void Form5::openCurrencyPanel(const QString &currency)
{
    Frame20->show();
    QPushButton *b = currency == u"$"_s ? Commandd : currency == u"€"_s ? Commande : Commandtl;
    b->setFocus(Qt::OtherFocusReason);
}

// The day's rates of the master database; without them the rates screen opens at the date and
// the currency stays unconfirmed.
bool Form5::lookUpDayRate(bool wantUsd, bool wantEur, bool forAccount)
{
    const QDate date = MASKEDBOX1->date().isValid() ? MASKEDBOX1->date() : today();
    const auto rates = LoadDayRates(m_session.masterConnection, date);
    const bool usable = rates && ((wantUsd && rates->usd > Money()) || (wantEur && rates->eur > Money()));
    if (!usable) {
        handoffs().callerTag = formatShortDate(date);
        ScreenRegistry::instance().show(u"Form304"_s, RatesDayPreset {date});
        return false;
    }
    if (rates->usd > Money())
        m_session.usdRate = rates->usd;
    if (rates->eur > Money())
        m_session.eurRate = rates->eur;
    if (forAccount) {
        if (m_account.currency == u"$"_s)
            Text20->setText(plain(rates->usd));
        else if (m_account.currency == u"€"_s)
            Text20->setText(plain(rates->eur));
    }
    return true;
}

void Form5::currencyChosen(const QString &currency)
{
    const bool payment = isPayment();
    const QString item = Text13->text();
    if (currency == u"TL"_s) {
        if ((m_account.currency != u"TL"_s || (!payment && item != u"TL"_s))
            && !lookUpDayRate(true, true, true))
            return;
        if (!Frame9->isHidden()) {
            Frame20->hide();
            Text16->setFocus(Qt::OtherFocusReason);
            return;
        }
    } else if (currency == u"$"_s) {
        if (!payment && item != u"$"_s && !lookUpDayRate(true, false, false))
            return;
    } else if ((m_account.currency != u"€"_s || (!payment && item != u"€"_s))
               && !lookUpDayRate(false, true, false)) {
        return;
    }
    if (payment) {
        Label30->setText(currency);
        savePayment();
        return;
    }
    Label29->setText(currency);
    Frame20->hide();
    Text10->setFocus(Qt::OtherFocusReason);
}

void Form5::rateKey(bool selling)
{
    QString currency = Combo1->currentText();
    const QDate date = MASKEDBOX1->date().isValid() ? MASKEDBOX1->date() : today();
    const Money rate = selling ? GetExchangeRateSelling(date, currency)
                               : GetExchangeRate(m_session.masterConnection, date, currency);
    Text20->setText(plain(rate));
}

// ---- Lists ------------------------------------------------------------------------------------

void Form5::openCardList(bool byName)
{
    Handoffs &h = handoffs();
    if (kindIs(EntryText::stock())) {
        h.pickedStockCode = (byName ? Text6 : Text5)->text();
        h.callerTag = byName ? u"SHARAD"_s : u"SHARKD"_s;
        ScreenRegistry::instance().show(
            u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) { takeCard(code, true); }));
        return;
    }
    h.pickedIncomeExpenseCode.clear();
    h.callerTag = byName ? u"SHARAD"_s : u"SHARKD"_s;
    ScreenRegistry::instance().show(
        u"Form198"_s, {}, replyTo<QString>(this, [this](const QString &code) { takeCard(code, false); }));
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
                                        bankCodeEntered();
                                    }));
}

// ---- The saves ----------------------------------------------------------------------------------

bool Form5::kindIs(const QString &kind) const
{
    return Text3->text() == kind;
}

bool Form5::isPayment() const
{
    return kindIs(EntryText::payment()) && !Frame6->isHidden();
}

EntrySession Form5::entrySession() const
{
    return EntrySession::of(m_session, now());
}

std::optional<CorrectionToken> Form5::correctionToken() const
{
    return m_correcting ? ledgerCorrection().token() : std::nullopt;
}

namespace {

std::optional<MovementDirection> directionOf(const QString &text)
{
    MovementDirection d;
    if (directionFromText(text, &d))
        return d;
    return std::nullopt;
}

} // namespace

void Form5::savePayment()
{
    CollectionOrPayment e;
    e.account = m_account;
    e.currencyConfirmed = !Frame20->isHidden();
    e.date = MASKEDBOX1->date();
    e.slipNumber = Text2->text();
    e.projectCode = text18->currentText();
    e.direction = directionOf(Text4->text());
    e.kind = paymentKindOf(Text24->text());
    e.description = Text25->text();
    e.amount = Text27->text();
    e.currency = Label30->text();
    e.rate = Text20->text();
    if (!Combo6->isHidden())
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
    if (result.focus != EntryBox::CurrencyPanel && result.focus != EntryBox::Rate)
        Frame20->hide();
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
    l.kind = kindIs(EntryText::stock()) ? GoodsKind::Stock : GoodsKind::IncomeExpense;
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
    GoodsServiceLine l = goodsLine();
    l.dueDate = MASKEDBOX1->date();
    const EntryResult result = SaveGoodsServiceForCash(l, entrySession());
    // Past the direction the question is answered, whatever stops the save later.
    if (result.outcome != EntryResult::Outcome::Stopped || result.focus != EntryBox::Direction) {
        Text1->setText(u"EVET"_s);
        Frame4->hide();
    }
    handle(result);
}

void Form5::saveCheque()
{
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
    switch (result.outcome) {
    case EntryResult::Outcome::Saved:
        m_saved = true;
        if (m_correcting)
            ledgerCorrection().markSaved();
        handoffs().pickedAccountCode = result.accountCode;
        ScreenRegistry::instance().answer(this, result.accountCode);
        close();
        return;
    case EntryResult::Outcome::AskRisk: // withRiskQuestion asked it already
    case EntryResult::Outcome::Stopped:
    case EntryResult::Outcome::Failed:
        break;
    }
    if (!result.message.isEmpty())
        say(result.message, result.icon, result.title);
    focusOn(result.focus);
}

void Form5::focusOn(EntryBox box)
{
    QWidget *target = nullptr;
    switch (box) {
    case EntryBox::None:
        return;
    case EntryBox::Date:
        target = MASKEDBOX1;
        break;
    case EntryBox::Direction:
        target = Text4;
        break;
    case EntryBox::CardCode:
        target = Text5;
        break;
    case EntryBox::Quantity:
        target = Text8;
        break;
    case EntryBox::Price:
        target = Text14;
        break;
    case EntryBox::PaymentKind:
        target = Text24;
        break;
    case EntryBox::BankCode:
        target = Text34;
        break;
    case EntryBox::PaymentAmount:
        target = Text27;
        break;
    case EntryBox::Rate:
        target = Text20;
        break;
    case EntryBox::CurrencyPanel:
        openCurrencyPanel(isPayment() ? Label30->text() : m_account.currency);
        return;
    case EntryBox::TransferAccount:
        target = Text16;
        break;
    case EntryBox::ChequeNumber:
        Frame7->show();
        target = Text28;
        break;
    case EntryBox::ChequeDueDate:
        target = MaskEdBox3;
        break;
    }
    if (target)
        target->setFocus(Qt::OtherFocusReason);
}

// ---- Closing ------------------------------------------------------------------------------------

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
        ResyncAccountTotals(m_session.sharedConnection, m_account.code,
                            int(m_session.amountDecimals.wholePart()));
    QWidget::closeEvent(event);
}

} // namespace zepo::accounts
