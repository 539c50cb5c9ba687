#include "stock/Form3.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "stock/requests.h"
#include "stock/screen_pair.h"
#include "stock/stock_card_delete.h"
#include "stock/stock_code_lists.h"
#include "stock/stock_codes.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"
#include "ui/screen_style.h"
#include "ui/timer_tick.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>
#include <QVBoxLayout>

namespace zepo::stock {

namespace {

const QString newCardText = QStringLiteral("YENİ KAYIT GİRİŞİ");
const QString correctionText = QStringLiteral("DÜZELTME BÖLÜMÜ");

// Typing rules of a text box: a character replaced, or taken out.
class CharacterRule : public QValidator
{
public:
    CharacterRule(QObject *parent, QChar from, QChar to)
        : QValidator(parent)
        , m_from(from)
        , m_to(to)
    {
    }
    State validate(QString &input, int &pos) const override
    {
        if (m_to.isNull()) {
            for (qsizetype i = input.size() - 1; i >= 0; --i) {
                if (input[i] == m_from) {
                    input.remove(i, 1);
                    if (pos > i)
                        --pos;
                }
            }
        } else {
            input.replace(m_from, m_to);
        }
        return Acceptable;
    }

private:
    QChar m_from, m_to;
};

QString moneyText(const MoneyBox *box)
{
    return box->isEmpty() ? QString() : box->value().toPlainString();
}

bool isFlag(const QString &text)
{
    return text == QLatin1String("E") || text == QLatin1String("H");
}

void setComboText(QComboBox *box, const QString &text)
{
    const int at = box->findText(text);
    if (box->isEditable()) {
        box->setCurrentIndex(at);
        box->setEditText(text);
    } else {
        box->setCurrentIndex(at);
    }
}

QLabel *caption(const QString &text, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QLineEdit *figure(const char *name, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setReadOnly(true);
    box->setFocusPolicy(Qt::NoFocus);
    box->setAlignment(Qt::AlignRight);
    return box;
}

} // namespace

Form3::Form3(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(QStringLiteral("Form3"));
    setWindowTitle(QStringLiteral("STOK TANITIMI"));
    applyFormBackColor(this, m_session);
    buildBoxes();
    buildKeys();

    m_stepTimer.setInterval(70);
    m_stepTimer.setObjectName(QStringLiteral("stepTimer"));
    connect(&m_stepTimer, &QTimer::timeout, this, &Form3::step);

    // Opening: the firm's card defaults, the group lists, today's date.
    m_params = readStockCardParameters(m_session.firmConnection);
    FillStockGroupLists();
    clearBoxes();
    Combo2->setCurrentIndex(0);
}

void Form3::buildBoxes()
{
    auto *outer = new QVBoxLayout(this);
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0); font-weight: bold;"));
    card.setModeLabel(Label2, newCardText, correctionText);
    outer->addLayout(card.commandBar({
        {CardCommand::Search, QStringLiteral("Command1"), QString(), QStringLiteral("ARA")},
        {CardCommand::New, QStringLiteral("Command2"), QString(), QStringLiteral("YENİ KAYIT")},
        {CardCommand::Correct, QStringLiteral("Command3"), QString(), QStringLiteral("DÜZELT")},
        {CardCommand::Delete, QStringLiteral("Command5"), QString(), QStringLiteral("SİL")},
        {CardCommand::Save, QStringLiteral("command4"), QString(), QStringLiteral("KAYDET")},
        {CardCommand::Close, QStringLiteral("Command6"), QString(), QStringLiteral("ÇIKIŞ")},
        {CardCommand::Cancel, QStringLiteral("Cmipt")},
    }));

    const auto line = [this](const char *name) {
        auto *box = new QLineEdit(this);
        box->setObjectName(QString::fromLatin1(name));
        return box;
    };
    const auto list = [this](const char *name, const QStringList &items, bool editable) {
        auto *box = new QComboBox(this);
        box->setObjectName(QString::fromLatin1(name));
        box->setEditable(editable);
        box->setInsertPolicy(QComboBox::NoInsert);
        box->addItems(items);
        return box;
    };
    const auto money = [this](const char *name, int decimals) {
        auto *box = new MoneyBox(this, decimals);
        box->setObjectName(QString::fromLatin1(name));
        box->setAllowsNegative(false);
        return box;
    };
    const auto button = [this](const char *name, const QString &text, const QString &tip) {
        auto *b = new QToolButton(this);
        b->setObjectName(QString::fromLatin1(name));
        b->setText(text);
        b->setToolTip(tip);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };
    const int priceDecimals = m_session.priceDecimals;
    const int amountDecimals = m_session.amountDecimals;

    Text2 = line("Text2");
    Text2->setValidator(new CharacterRule(Text2, QLatin1Char('-'), QLatin1Char('_')));
    Text3 = line("Text3");
    Text3->setValidator(new CharacterRule(Text3, QLatin1Char('\''), QChar()));
    Text23
        = list("Text23",
               {QStringLiteral("ADET"), QStringLiteral("PAKET"), QStringLiteral("KOLİ"),
                QStringLiteral("KUTU"), QStringLiteral("GR"), QStringLiteral("KG"), QStringLiteral("TON"),
                QStringLiteral("LİTRE"), QStringLiteral("METRE"), QStringLiteral("M2"), QStringLiteral("M3"),
                QStringLiteral("MTÜL"), QStringLiteral("TAKIM"), QStringLiteral("SET")},
               true);
    Text5 = list("Text5", {}, true);
    Text6 = list("Text6", {}, true);
    Text7 = list("Text7", {}, true);
    Text13 = money("Text13", priceDecimals);
    Text26 = money("Text26", priceDecimals);
    Text29 = money("Text29", priceDecimals);
    Text14 = line("Text14");
    Text31 = list("Text31", {QStringLiteral("E"), QStringLiteral("H")}, false);
    Text24 = line("Text24");
    Combo1 = list("Combo1", {QStringLiteral("E"), QStringLiteral("H")}, false);
    Text4 = list("Text4", {QStringLiteral("TL"), QStringLiteral("$"), QStringLiteral("€")}, false);
    Text15 = line("Text15");
    Text34 = line("Text34");
    Text34->setToolTip(QStringLiteral("[F3] Barkoda Dönüştür"));
    Text33 = line("Text33");
    Text22 = line("Text22");
    Text32 = line("Text32");
    Text40 = line("Text40");
    Text39 = line("Text39");
    Text41 = line("Text41");
    Text14->setAccessibleName(QStringLiteral("Alış KDV"));
    Text24->setAccessibleName(QStringLiteral("Satış KDV"));
    Text40->setAccessibleName(QStringLiteral("Kutu Adet"));
    Text41->setAccessibleName(QStringLiteral("Koli Adet"));
    for (QLineEdit *number : {Text14, Text24, Text15, Text40, Text41})
        holdToAmountRule(number);
    MaskEdBox1 = new DateBox(this);
    MaskEdBox1->setObjectName(QStringLiteral("MaskEdBox1"));
    QStringList quickKeys {QStringLiteral("0")};
    for (int i = 1; i <= 14; ++i)
        quickKeys << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
    Combo2 = list("Combo2", quickKeys, false);
    Text27 = line("Text27");
    Text30 = line("Text30");

    fields.bind(Text2, QStringLiteral("stokkodu"));
    fields.bind(Text3, QStringLiteral("stokismi"));
    fields.bind(Text23, QStringLiteral("birimi"), FieldKind::Combo);
    fields.bind(Text5, QStringLiteral("grubu1"), FieldKind::Combo);
    fields.bind(Text6, QStringLiteral("grubu2"), FieldKind::Combo);
    fields.bind(Text7, QStringLiteral("grubu3"), FieldKind::Combo);
    fields.bind(Text13, QStringLiteral("satis fiyati1"), FieldKind::Money);
    fields.bind(Text26, QStringLiteral("satis fiyati2"), FieldKind::Money);
    fields.bind(Text29, QStringLiteral("satis fiyati3"), FieldKind::Money);
    fields.bind(Text14, QStringLiteral("kdv orani"), FieldKind::Money);
    fields.bind(Text31, QStringLiteral("kdv dahilmi"), FieldKind::Combo);
    fields.bind(Text24, QStringLiteral("ambalaj durumu"));
    fields.bind(Text4, QStringLiteral("barkod3"), FieldKind::Combo);
    fields.bind(Text15, QStringLiteral("depo"));
    fields.bind(Text34, QStringLiteral("barkod1"));
    fields.bind(Text33, QStringLiteral("barkod2"));
    fields.bind(Text22, QStringLiteral("not"));
    fields.bind(Text32, QStringLiteral("kutu_barkod"));
    fields.bind(Text40, QStringLiteral("kutu_adet"), FieldKind::Money);
    fields.bind(Text39, QStringLiteral("koli_barkod"));
    fields.bind(Text41, QStringLiteral("koli_adet"), FieldKind::Money);
    fields.bind(MaskEdBox1, QStringLiteral("tarih"), FieldKind::Date);
    fields.bind(Combo2, QStringLiteral("barkod4"), FieldKind::Combo);
    fields.bind(Text27, QStringLiteral("barkod5")).blankShows(QStringLiteral("-"));
    fields.bind(Text30, QStringLiteral("grubu4")).blankShows(QStringLiteral("-"));
    // The two VAT rates are two-digit percentages; the minimum quantity a short number.
    Text14->setMaxLength(2);
    Text24->setMaxLength(2);
    Text15->setMaxLength(10);

    completeCodeButton = button("Command7", QStringLiteral("..."), QStringLiteral("OTOMATİK TAMAMLA [F1]"));
    completeBarcode1Button = button("Command8", QStringLiteral("..."), QStringLiteral("OTOMATİK TAMAMLA"));
    completeBarcode2Button = button("Command9", QStringLiteral("..."), QStringLiteral("OTOMATİK TAMAMLA"));
    connect(completeCodeButton, &QToolButton::clicked, this, &Form3::completeCode);
    connect(completeBarcode1Button, &QToolButton::clicked, this, &Form3::completeBarcode1);
    connect(completeBarcode2Button, &QToolButton::clicked, this, &Form3::completeBarcode2);

    alternativeCodes = list("Combo3", {}, true);
    alternativeCodes->lineEdit()->setMaxLength(extraCodeLength);
    alternativeCodes->lineEdit()->setValidator(
        new CharacterRule(alternativeCodes, QLatin1Char('-'), QLatin1Char('_')));
    referenceCodes = list("Combo4", {}, true);
    referenceCodes->lineEdit()->setMaxLength(extraCodeLength);
    addAlternative = button("Command10", QStringLiteral("+"), QStringLiteral("ALT KOD OLARAK EKLE"));
    removeAlternative = button("Command11", QStringLiteral("-"), QStringLiteral("ALT KODDAN ÇIKAR"));
    removeAlternativeFromAll
        = button("Command12", QStringLiteral("x"), QStringLiteral("TÜM STOKLARIN ALT KODUNDAN ÇIKAR"));
    addReference = button("Command13", QStringLiteral("+"), QStringLiteral("REFERANS OLARAK EKLE"));
    removeReference = button("Command14", QStringLiteral("-"), QStringLiteral("REFERANSLARDAN ÇIKAR"));
    removeReferenceFromAll
        = button("Command15", QStringLiteral("x"), QStringLiteral("TÜM STOKLARIN REFERANSLARDAN ÇIKAR"));
    const QList<std::pair<QToolButton *, std::pair<bool, int>>> codeButtons {
        {addAlternative, {true, 0}}, {removeAlternative, {true, 1}}, {removeAlternativeFromAll, {true, 2}},
        {addReference, {false, 0}},  {removeReference, {false, 1}},  {removeReferenceFromAll, {false, 2}},
    };
    for (const auto &[b, what] : codeButtons) {
        const auto [alternative, operation] = what;
        connect(b, &QToolButton::clicked, this,
                [this, alternative, operation] { changeCodeList(alternative, operation); });
    }

    lastPurchasePrice = figure("lastPurchasePrice", this);
    averagePurchasePrice = figure("averagePurchasePrice", this);
    averageSalePrice = figure("averageSalePrice", this);
    inQuantity = figure("inQuantity", this);
    inValue = figure("inValue", this);
    outQuantity = figure("outQuantity", this);
    outValue = figure("outValue", this);
    leftQuantity = figure("leftQuantity", this);
    leftValue = figure("leftValue", this);

    // The card's boxes in two columns, each beside its label; a row without a right half spans
    // both columns with its box, one with an empty right half leaves it empty.
    struct Half
    {
        const char16_t *label = nullptr;
        QWidget *box = nullptr;
        QLayout *boxes = nullptr;
    };
    const auto withButton = [](QWidget *box, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box, 1);
        row->addWidget(b);
        return row;
    };
    const auto pair = [](QWidget *a, QWidget *b) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(a, 1);
        row->addWidget(b, 1);
        return row;
    };
    const auto codeRow = [](QComboBox *box, QToolButton *add, QToolButton *remove, QToolButton *all) {
        auto *row = new QHBoxLayout;
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box, 1);
        for (QToolButton *b : {add, remove, all})
            row->addWidget(b);
        return row;
    };
    const QList<std::pair<Half, Half>> rows {
        {{u"Stok Kodu", nullptr, withButton(Text2, completeCodeButton)}, {u"Kayıt Tarihi", MaskEdBox1}},
        {{u"Stok İsmi", Text3}, {}},
        {{u"Birimi", Text23}, {u"Kısayol No", Combo2}},
        {{u"Grup-1", Text5}, {u"Muh.Kodu", Text27}},
        {{u"Grup-2", Text6}, {u"Depo Kodu", Text30}},
        {{u"Grup-3", Text7}, {u""}},
        {{u"Satış Fiyatı-1", Text13}, {u"Son Alış Fiyatı", lastPurchasePrice}},
        {{u"Satış Fiyatı-2", Text26}, {u"Ortalama Alış Fiyatı", averagePurchasePrice}},
        {{u"Satış Fiyatı-3", Text29}, {u"Ortalama Satış Fiyatı", averageSalePrice}},
        {{u"Alış KDV    D/H", nullptr, pair(Text14, Text31)},
         {u"Toplam Alınan Miktar", nullptr, pair(inQuantity, inValue)}},
        {{u"Satış KDV D/H", nullptr, pair(Text24, Combo1)},
         {u"Toplam Satılan Miktar", nullptr, pair(outQuantity, outValue)}},
        {{u"Para Birimi", Text4}, {u"Kalan Miktar", nullptr, pair(leftQuantity, leftValue)}},
        {{u"Alt Limit Miktarı", Text15}, {u""}},
        {{u"Barkod-1", nullptr, withButton(Text34, completeBarcode1Button)},
         {u"Alt Kodlar", nullptr,
          codeRow(alternativeCodes, addAlternative, removeAlternative, removeAlternativeFromAll)}},
        {{u"Barkod-2", nullptr, withButton(Text33, completeBarcode2Button)},
         {u"Referanslar", nullptr,
          codeRow(referenceCodes, addReference, removeReference, removeReferenceFromAll)}},
        {{u"Not:", Text22}, {}},
        {{u"Kutu Barkodu", Text32}, {u"Adet", Text40}},
        {{u"Koli Barkodu", Text39}, {u"Adet", Text41}},
    };
    auto *grid = new QGridLayout;
    for (int r = 0; r < rows.size(); ++r) {
        const auto &[left, right] = rows[r];
        const int span = right.label ? 1 : 3;
        int column = 0;
        for (const Half &half : {left, right}) {
            if (!half.label)
                break;
            if (!half.box && !half.boxes)
                continue;
            QLabel *named = caption(QString::fromUtf16(half.label), this);
            // A label names its box, in the messages about it as well.
            named->setBuddy(half.box);
            grid->addWidget(named, r, column);
            if (half.box)
                grid->addWidget(half.box, r, column + 1, 1, span);
            else
                grid->addLayout(half.boxes, r, column + 1, 1, span);
            column += 2;
        }
    }
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(3, 1);
    grid->setColumnMinimumWidth(1, 220);
    grid->setColumnMinimumWidth(3, 240);
    outer->addLayout(grid);

    // Browsing the card set.
    auto *browse = new QHBoxLayout;
    firstCard = button("firstCard", QStringLiteral("|<"), QStringLiteral("İLK KAYIT"));
    previousCard = button("previousCard", QStringLiteral("<"), QStringLiteral("ÖNCEKİ KAYIT"));
    nextCard = button("nextCard", QStringLiteral(">"), QStringLiteral("SONRAKİ KAYIT"));
    lastCard = button("lastCard", QStringLiteral(">|"), QStringLiteral(">|"));
    lastCard->setToolTip(QStringLiteral("SON KAYIT"));
    recordCount = new QLabel(this);
    recordCount->setObjectName(QStringLiteral("recordCount"));
    recordCount->setMinimumWidth(60);
    recordCount->setAlignment(Qt::AlignCenter);
    browse->addStretch();
    browse->addWidget(firstCard);
    browse->addWidget(previousCard);
    browse->addWidget(new QLabel(QStringLiteral("Kayıt Sayısı"), this));
    browse->addWidget(recordCount);
    browse->addWidget(nextCard);
    browse->addWidget(lastCard);
    browse->addStretch();
    outer->addLayout(browse);
    connect(firstCard, &QToolButton::clicked, this, [this] {
        if (cardSetRead())
            showCard(0);
    });
    connect(lastCard, &QToolButton::clicked, this, [this] {
        if (cardSetRead())
            showCard(cardSetSize() - 1);
    });
    connect(previousCard, &QToolButton::pressed, this, [this] { startStepping(-1); });
    connect(nextCard, &QToolButton::pressed, this, [this] { startStepping(1); });
    connect(previousCard, &QToolButton::released, &m_stepTimer, &QTimer::stop);
    connect(nextCard, &QToolButton::released, &m_stepTimer, &QTimer::stop);

    // The opening-balance panel of the save.
    Frame3 = new QFrame(this);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QGridLayout(Frame3);
    auto *panelTitle = new QLabel(QStringLiteral("DEVİR BİLGİLERİ"), Frame3);
    panelTitle->setStyleSheet(QStringLiteral("font-weight: bold;"));
    Command17 = new QToolButton(Frame3);
    Command17->setObjectName(QStringLiteral("Command17"));
    Command17->setText(QStringLiteral("x"));
    Command17->setFocusPolicy(Qt::NoFocus);
    Text37 = money("Text37", amountDecimals);
    Text37->setParent(Frame3);
    Text38 = money("Text38", priceDecimals);
    Text38->setParent(Frame3);
    Text37->setAccessibleName(QStringLiteral("Dönem Açılış Miktarı"));
    Text38->setAccessibleName(QStringLiteral("Dönem Açılış Maliyeti Fiyatı"));
    Text25 = new QLineEdit(Frame3);
    Text25->setObjectName(QStringLiteral("Text25"));
    Text25->hide();
    panel->addWidget(panelTitle, 0, 0);
    panel->addWidget(Command17, 0, 1, Qt::AlignRight);
    panel->addWidget(new QLabel(QStringLiteral("Dönem Açılış Miktarı"), Frame3), 1, 0);
    panel->addWidget(Text37, 1, 1);
    panel->addWidget(new QLabel(QStringLiteral("Dönem Açılış Maliyeti Fiyatı"), Frame3), 2, 0);
    panel->addWidget(Text38, 2, 1);
    // Its room stays when it is hidden: the boxes above do not move as it comes and goes.
    QSizePolicy keepsRoom = Frame3->sizePolicy();
    keepsRoom.setRetainSizeWhenHidden(true);
    Frame3->setSizePolicy(keepsRoom);
    Frame3->hide();
    outer->addWidget(Frame3);
    connect(Command17, &QToolButton::clicked, this, [this] { hideOpeningPanel(Text3); });

    paintOnFocus({Text2,  Text3,  Text23,           Text5,         Text6,  Text7,      Text14,
                  Text31, Text24, Combo1,           Text4,         Text15, Text34,     Text33,
                  Text22, Text32, Text40,           Text39,        Text41, MaskEdBox1, Combo2,
                  Text27, Text30, alternativeCodes, referenceCodes});
}

void Form3::buildKeys()
{
    KeyTable &keys = card.keys();
    const QList<QWidget *> chain {Text2,  Text3,  Text23, Text5,  Text6,  Text7, Text13, Text26,
                                  Text29, Text14, Text31, Text24, Combo1, Text4, Text15, Text34,
                                  Text33, Text22, Text32, Text40, Text39, Text41};
    const QList<QWidget *> boxes = chain + QList<QWidget *> {MaskEdBox1, Combo2, Text27, Text30};
    keys.setEnterChain(chain);
    card.bindCommandKeys(boxes,
                         {CardCommand::Search, CardCommand::New, CardCommand::Correct, CardCommand::Delete,
                          CardCommand::Save, CardCommand::Close});

    // Enter: each box's own default before the next box.
    keys.add({Text2}, {Qt::Key_Return}, [this] { FindStockCardByCode(); });
    keys.add({Text3}, {Qt::Key_Return}, [this] { nameEntered(); });
    for (MoneyBox *price : {Text13, Text26, Text29}) {
        keys.add({price}, {Qt::Key_Return}, [this, price] {
            if (price->isEmpty())
                price->setValue(Money());
            card.keys().focusNext(price);
        });
    }
    keys.add({Text14}, {Qt::Key_Return}, [this] {
        if (Text14->text().trimmed().isEmpty())
            Text14->setText(QStringLiteral("0"));
        if (typedAmount(Text14) > Money())
            Text24->setText(Text14->text());
        card.keys().focusNext(Text14);
    });
    keys.add({Text15}, {Qt::Key_Return}, [this] {
        if (Text15->text().isEmpty())
            Text15->setText(QStringLiteral("0"));
        card.keys().focusNext(Text15);
    });
    for (QLineEdit *barcode : {Text34, Text33}) {
        keys.add({barcode}, {Qt::Key_Return}, [this, barcode] {
            if (barcode->text().isEmpty())
                barcode->setText(QStringLiteral("-"));
            card.keys().focusNext(barcode);
        });
    }
    keys.add({Text41}, {Qt::Key_Return}, card.action(CardCommand::Save));

    // Up and Down: where the card moves the focus; a box not named keeps the key to itself.
    struct Arrow
    {
        QWidget *box;
        QWidget *down; // nullptr: the box's own; the box itself: the focus stays
        QWidget *up;
    };
    const Arrow arrows[] = {
        {Text2, Text3, Text2},     {Text3, Text23, Text2},    {Text23, Text5, Text3},
        {Text13, Text26, Text7},   {Text26, Text29, Text13},  {Text29, Text14, Text26},
        {Text14, Text15, Text29},  {Text31, nullptr, Text14}, {Text24, nullptr, Text31},
        {Combo1, nullptr, Text24}, {Text4, Text15, Text31},   {Text15, Text22, Text4},
        {Text34, Text15, Text15},  {Text33, Text22, Text34},  {Text22, Text22, Text33},
        {Text32, nullptr, Text22}, {Text40, nullptr, Text32}, {Text39, nullptr, Text40},
        {Text41, nullptr, Text39},
    };
    for (const Arrow &a : arrows) {
        for (const auto &[key, to] : {std::pair {Qt::Key_Down, a.down}, std::pair {Qt::Key_Up, a.up}}) {
            if (to)
                keys.add({a.box}, {key}, [to] { to->setFocus(Qt::TabFocusReason); });
        }
    }

    // End or Home: the item's movements, outside the modes; Del empties the card.
    const QList<QWidget *> movementBoxes {Text2,  Text3,  Text23, Text5,  Text6,  Text7,
                                          Text13, Text26, Text29, Text14, Text4,  Text15,
                                          Text34, Text33, Text22, Combo2, Text27, Text30};
    keys.addPassing(movementBoxes, {Qt::Key_End, Qt::Key_Home}, [this] {
        if (card.inMode())
            return false;
        openItemMovements();
        return true;
    });
    const QList<QWidget *> clearingBoxes = movementBoxes + QList<QWidget *> {Text31, Text24, Combo1};
    keys.addPassing(clearingBoxes, {Qt::Key_Delete}, [this] {
        if (card.inMode())
            return false;
        ClearStockCard();
        return true;
    });
    keys.add({Text2}, {Qt::Key_F1}, [this] { completeCode(); });
    keys.add({Text34}, {Qt::Key_F3}, [this] { convertBarcode1(); });

    // The opening panel.
    keys.add({Text37}, {Qt::Key_Return}, [this] { Text38->setFocus(Qt::TabFocusReason); });
    keys.add({Text38}, {Qt::Key_Return}, [this] {
        Text2->setFocus(Qt::TabFocusReason);
        card.run(CardCommand::Save);
        hideOpeningPanel(nullptr);
    });
    keys.add({Text38}, {Qt::Key_Up}, [this] { Text37->setFocus(Qt::BacktabFocusReason); });
    keys.add({Text37, Text38}, {Qt::Key_Escape}, [this] { hideOpeningPanel(Text2); });

    // The commands.
    card.allowWhen(CardCommand::Search, [this] { return !card.inMode(); });
    card.allowWhen(CardCommand::New, [this] { return !card.isCorrecting(); });
    card.allowWhen(CardCommand::Delete, [this] { return !card.inMode(); });
    card.require(CardCommand::New,
                 [this] { return m_session.firmLocked != 1 && m_session.rightNewRecord == 1; });
    card.require(CardCommand::Correct,
                 [this] { return m_session.firmLocked != 1 && m_session.rightCardEdit == 1; });
    card.require(CardCommand::Delete, [this] {
        return m_session.firmLocked != 1 && m_session.rightDelete == 1 && !Text2->text().isEmpty();
    });
    card.lockIn(CardMode::Correction, {Text2});
    card.setCloseQuestion(QStringLiteral("Kaydetmeden Çıkmak İstiyor Musunuz?"), QStringLiteral("Uyarı"),
                          Answer::No);
    card.on(CardCommand::Search, [this] { openStockList(); });
    card.on(CardCommand::New, [this] { NewStockCard(); });
    card.on(CardCommand::Correct, [this] { Text3->setFocus(Qt::OtherFocusReason); });
    card.on(CardCommand::Delete, [this] { deleteStockCard(); });
    card.onSave([this] { return saveStockCard(); });
    card.on(CardCommand::Cancel, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    // The opening panel belongs to a save in a mode.
    connect(&card, &CardController::modeChanged, this, [this](CardMode mode) {
        if (mode == CardMode::Browse)
            Frame3->hide();
    });
}

StockSession Form3::stockSession() const
{
    return stockSessionOf(m_session);
}

void Form3::loadOnce()
{
    if (m_loadedOnce)
        return;
    m_loadedOnce = true;
    // Opened for the account entry's new item, the card takes no part in the pairing.
    if (handoffs().callerTag != QLatin1String("190"))
        pairedScreenOpened(PairedScreen::StockCard);
}

void Form3::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    loadOnce();
}

void Form3::applyArguments(const ScreenArgs &arguments)
{
    StockCardRequest request;
    if (const auto *asked = requestOf<StockCardRequest>(arguments))
        request = *asked;
    else if (const auto *caller = requestOf<CallerPreset>(arguments))
        request.callerTag = caller->callerTag;
    if (!request.callerTag.isEmpty())
        handoffs().callerTag = request.callerTag;
    loadOnce();
    card.endModes();
    m_caller = request.callerTag;
    if (m_caller == QLatin1String("7") || m_caller == QLatin1String("190")
        || m_caller == QLatin1String("191")) {
        card.run(CardCommand::New);
        return;
    }
    showCode(request.stockCode);
}

void Form3::showCode(const QString &code)
{
    if (code.isEmpty())
        return;
    const CardSet set = stock::FindStockCardByCode(m_session.firmConnection, code);
    if (!set.ids.isEmpty() && openCardSet(set))
        showCard(0);
    else
        sayReadFailed(QStringLiteral("Stok Kartları Okunamadı!"), set.error, QStringLiteral("Uyarı"));
}

void Form3::FillStockGroupLists()
{
    QComboBox *lists[] = {Text5, Text6, Text7};
    for (int group = 1; group <= 3; ++group) {
        QComboBox *box = lists[group - 1];
        const QString text = box->currentText();
        box->clear();
        box->addItems(stockGroupValues(m_session.firmConnection, group));
        setComboText(box, text);
    }
}

void Form3::clearBoxes()
{
    const QString saleFlag = Combo1->currentText();
    const QString quickKey = Combo2->currentText();
    fields.clear();
    setComboText(Combo1, saleFlag);
    setComboText(Combo2, quickKey);
    Text31->setCurrentIndex(-1);
    Text4->setCurrentIndex(-1);
    Text27->clear();
    Text30->clear();
    for (QLineEdit *box : {lastPurchasePrice, averagePurchasePrice, averageSalePrice, inQuantity, inValue,
                           outQuantity, outValue, leftQuantity, leftValue})
        box->clear();
    alternativeCodes->clear();
    referenceCodes->clear();
    MaskEdBox1->setDate(today());
    m_position = -1;
    card.setShown(false);
}

void Form3::ClearStockCard()
{
    if (card.inMode())
        return;
    clearBoxes();
    Text2->setFocus(Qt::OtherFocusReason);
    showSetSize();
}

void Form3::LoadStockCard(const StockCardRecord &record)
{
    const QVariantMap &c = record.columns;
    fields.load(c);
    // A card without its own sale rate sells at the purchase rate.
    if (typedAmount(Text24).isZero())
        Text24->setText(Text14->text());
    QString saleFlag = c.value(QStringLiteral("ambalaj cinsi")).toString();
    if (!isFlag(saleFlag))
        saleFlag = c.value(QStringLiteral("kdv dahilmi")).toString();
    setComboText(Combo1, isFlag(saleFlag) ? saleFlag : QStringLiteral("E"));

    const int decimals = m_session.amountDecimals;
    const auto amount = [&](const char *column) { return ToMoney(c.value(QString::fromLatin1(column))); };
    lastPurchasePrice->setText(amount("son alis fiyati").format(decimals));
    averagePurchasePrice->setText(amount("ortalama alis fiyati").format(decimals));
    averageSalePrice->setText(amount("ortalama satis").format(decimals));
    inQuantity->setText(amount("toplam giran mik").toPlainString());
    outQuantity->setText(amount("toplam cikan mik").toPlainString());
    leftQuantity->setText((amount("toplam giran mik") - amount("toplam cikan mik")).toPlainString());
    inValue->setText(amount("toplam giren tut").format(decimals));
    outValue->setText(amount("toplam cikan tut").format(decimals));
    leftValue->setText(amount("kalan tut").format(decimals));
    recordCount->setText(QString::number(m_position + 1));

    alternativeCodes->clear();
    alternativeCodes->addItems(record.alternativeCodes);
    alternativeCodes->setEditText(QString());
    referenceCodes->clear();
    referenceCodes->addItems(record.referenceCodes);
    referenceCodes->setEditText(QString());
    card.setShown(true);
    m_loadedCode = c.value(QStringLiteral("stokkodu")).toString();
}

bool Form3::showCard(int index)
{
    if (index < 0 || index >= cardSetSize())
        return false;
    const StockCardRecord record = loadStockCard(m_session.firmConnection, m_set.ids.at(index));
    if (sayReadFailed(QStringLiteral("Stok Kartı Okunamadı!"), record.error, QStringLiteral("Uyarı")))
        return false;
    if (!record.found)
        return false;
    // In a mode the boxes keep what the clearing would take, and the card comes over them.
    if (!card.inMode())
        clearBoxes();
    m_position = index;
    LoadStockCard(record);
    return true;
}

bool Form3::openCardSet(const CardSet &set)
{
    if (sayReadFailed(QStringLiteral("Stok Kartları Okunamadı!"), set.error, QStringLiteral("Uyarı")))
        return false;
    m_set = set;
    m_setRead = true;
    return true;
}

bool Form3::cardSetRead()
{
    return m_setRead || openCardSet(allStockCards(m_session.firmConnection));
}

void Form3::showSetSize()
{
    if (m_setRead)
        recordCount->setText(QString::number(cardSetSize()));
    else
        recordCount->clear();
}

void Form3::NewStockCard()
{
    openCardSet(allStockCards(m_session.firmConnection));
    clearBoxes();
    MaskEdBox1->setDate(stockCardDate(today()));
    setComboText(Text4, QStringLiteral("TL"));
    showSetSize();
    const CodeText proposal = proposeStockCode(m_session.firmConnection);
    if (!proposal.ok() && !toldAsHeld(proposal.error))
        say(QStringLiteral("Stok Kodu Önerilemedi!\n") + proposal.error, Icon::Critical,
            QStringLiteral("Uyarı"));
    Text2->setText(proposal.text);
    setComboText(Text31, m_params.vatIncluded);
    setComboText(Combo1, QStringLiteral("E"));
    Text14->setText(m_params.vatRate);
    Text24->setText(m_params.vatRate);
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->selectAll();
}

void Form3::FindStockCardByCode()
{
    const QString code = Text2->text();
    if (code.isEmpty() && card.isCorrecting())
        return;
    if (card.isNew()) {
        const CardSet set = stockCardsWithCode(m_session.firmConnection, code);
        openCardSet(set);
        if (!set.ids.isEmpty()) {
            card.flashModeLabel(QStringLiteral("BU KODLA KAYITLI STOK VAR"), 2000);
            MaskEdBox1->setDate(stockCardDate(today()));
            Text2->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (m_params.copyCodeToBarcode)
            Text34->setText(barcodeOfNewCode(code));
        Text3->setFocus(Qt::TabFocusReason);
        return;
    }
    const CardSet set = stock::FindStockCardByCode(m_session.firmConnection, code);
    openCardSet(set);
    if (!set.ids.isEmpty())
        showCard(0);
    Text3->setFocus(Qt::TabFocusReason);
}

void Form3::nameEntered()
{
    const QString name = Text3->text();
    if (name.isEmpty())
        return;
    if (card.isNew()) {
        QString error;
        if (stockNameExists(m_session.firmConnection, name, &error)
            && !askYes(QStringLiteral("BU ADLA KAYITLI STOK VAR! DEVAM ETMEK İSTİYOR MUSUNUZ ?"), Answer::No,
                       Icon::Question, QStringLiteral("UYARI")))
            return;
    }
    Text23->setFocus(Qt::TabFocusReason);
}

StockCardInput Form3::input() const
{
    StockCardInput in;
    in.code = Text2->text();
    in.name = Text3->text();
    in.unit = Text23->currentText();
    in.accountingCode = Text27->text();
    in.depotCode = Text30->text();
    in.group1 = Text5->currentText();
    in.group2 = Text6->currentText();
    in.group3 = Text7->currentText();
    in.salePrice1 = moneyText(Text13);
    in.salePrice2 = moneyText(Text26);
    in.salePrice3 = moneyText(Text29);
    in.purchaseVatRate = typedAmountText(Text14);
    in.purchaseVatIncluded = Text31->currentText();
    in.saleVatRate = typedAmountText(Text24);
    in.saleVatIncluded = Combo1->currentText();
    in.currency = Text4->currentText();
    in.minimumQuantity = typedAmountText(Text15);
    in.barcode1 = Text34->text();
    in.barcode2 = Text33->text();
    in.quickKey = Combo2->currentText();
    in.note = Text22->text();
    in.boxBarcode = Text32->text();
    in.boxQuantity = typedAmountText(Text40);
    in.parcelBarcode = Text39->text();
    in.parcelQuantity = typedAmountText(Text41);
    in.date = MaskEdBox1->date();
    in.openingQuantity = moneyText(Text37);
    in.openingCost = moneyText(Text38);
    return in;
}

void Form3::sayMessage(const StockCardMessage &message)
{
    say(message.text, message.icon, message.title);
    if (message.focus == StockCardField::Name)
        Text3->setFocus(Qt::OtherFocusReason);
    else if (message.focus == StockCardField::Barcode1)
        Text34->setFocus(Qt::OtherFocusReason);
}

bool Form3::saveStockCard()
{
    if (m_session.firmLocked == 1)
        return false;
    const StockCardMode mode = card.isNew() ? StockCardMode::New : StockCardMode::Correction;
    const StockSession session = stockSession();
    if (!Frame3->isVisible()) {
        const StockCardFirstPress first = openStockCardSave(session, mode, input());
        if (!first.currency.isEmpty())
            setComboText(Text4, first.currency);
        switch (first.outcome) {
        case StockCardFirstPress::Outcome::Nothing:
            break;
        case StockCardFirstPress::Outcome::Refused:
        case StockCardFirstPress::Outcome::Failed:
            sayMessage(first.refusal);
            break;
        case StockCardFirstPress::Outcome::PanelShown:
            showOpeningPanel(first);
            break;
        }
        return false;
    }

    Label2->setText(QStringLiteral("KAYDEDİLİYOR"));
    Label2->repaint();
    const StockCardSaveResult result = SaveStockCard(session, mode, input(), m_opening);
    if (result.outcome != StockCardSaveResult::Outcome::Saved) {
        Label2->setText(card.isNew() ? newCardText : correctionText);
        if (result.outcome != StockCardSaveResult::Outcome::Nothing)
            sayMessage(result.message);
        return false;
    }
    Frame3->hide();
    card.endModes();
    if (m_caller == QLatin1String("7")) {
        handoffs().pickedStockCode = result.code;
        ScreenRegistry::instance().answer(this, result.code);
        card.run(CardCommand::Close);
        return true;
    }
    FillStockGroupLists();
    Text2->setText(result.code);
    Text2->setFocus(Qt::OtherFocusReason);
    // The saved card is shown at its place among all the cards: the counter says which it is and
    // the steps go on from it.
    const CardSet saved = stockCardsWithCode(m_session.firmConnection, result.code);
    const CardSet all = saved.ids.isEmpty() ? CardSet {} : allStockCards(m_session.firmConnection);
    const qsizetype at = all.ok() && !saved.ids.isEmpty() ? all.ids.indexOf(saved.ids.first()) : -1;
    if (at < 0 || !openCardSet(all)) {
        FindStockCardByCode();
        return true;
    }
    showCard(int(at));
    Text3->setFocus(Qt::TabFocusReason);
    return true;
}

void Form3::showOpeningPanel(const StockCardFirstPress &first)
{
    m_opening = first.opening;
    Text37->clearValue();
    Text38->clearValue();
    Text25->clear();
    if (first.opening) {
        Text25->setText(QString::number(first.opening->postingNo));
        Text37->setValue(first.opening->quantity);
        Text38->setValue(first.opening->price);
    }
    Text37->setReadOnly(first.openingLocked);
    Text38->setReadOnly(first.openingLocked);
    Frame3->show();
    Text37->setFocus(Qt::OtherFocusReason);
}

void Form3::hideOpeningPanel(QWidget *focus)
{
    Frame3->hide();
    if (focus)
        focus->setFocus(Qt::OtherFocusReason);
}

void Form3::deleteStockCard()
{
    const StockCardDeleteOutcome outcome = DeleteStockCard(stockSession(), Text2->text(), Text3->text());
    if (outcome != StockCardDeleteOutcome::Deleted)
        return;
    openCardSet(allStockCards(m_session.firmConnection));
    ClearStockCard();
    showCard(cardSetSize() - 1);
}

void Form3::openStockList()
{
    Handoffs &h = handoffs();
    // The box the key was pressed in, or the last one before a button was clicked.
    QWidget *box = focusWidget();
    if (box == Text2) {
        h.pickedStockCode = Text2->text();
        h.callerTag = QStringLiteral("SHARKD");
    } else if (box == Text3) {
        h.pickedStockCode = Text3->text();
        h.callerTag = QStringLiteral("SHARAD");
    } else {
        h.pickedStockCode.clear();
        h.callerTag.clear();
    }
    ScreenRegistry::instance().show(QStringLiteral("Form187"), {},
                                    replyTo<QString>(this, [this](const QString &code) {
                                        card.endModes();
                                        showCode(code);
                                        Text2->setFocus();
                                    }));
}

void Form3::openItemMovements()
{
    ScreenRegistry::instance().show(QStringLiteral("Form4"), ItemMovementsRequest {m_loadedCode});
}

void Form3::startStepping(int direction)
{
    m_stepTimer.stop();
    if (card.inMode())
        return;
    m_stepDirection = direction;
    QToolButton *held = direction < 0 ? previousCard : nextCard;
    // The press is the user's step: a refused read is told once and the stepping ends there, the
    // button let up, as the box took its release.
    if (!cardSetRead()) {
        held->setDown(false);
        return;
    }
    const int next = m_position + direction;
    if (next < 0 || next >= cardSetSize())
        return;
    if (!showCard(next)) {
        held->setDown(false);
        return;
    }
    m_stepTimer.start();
}

void Form3::step()
{
    const int next = m_position + m_stepDirection;
    const QToolButton *held = m_stepDirection < 0 ? previousCard : nextCard;
    if (!held->isDown() || card.inMode() || next < 0 || next >= cardSetSize()) {
        m_stepTimer.stop();
        return;
    }
    // Held down, the next ticks are nobody's steps: a card held is passed over in silence and tried
    // again at the next tick while the button stays down.
    runTimerTick({m_session.firmConnection}, [&] { showCard(next); });
}

void Form3::completeCode()
{
    const CodeText out = CompleteStockCode(m_session.firmConnection, Text2->text());
    if (!out.ok())
        say(QStringLiteral("Kod Tamamlanamadı!\n") + out.error, Icon::Critical, QStringLiteral("Uyarı"));
    Text2->setText(out.text);
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->end(false);
}

void Form3::completeBarcode1()
{
    const std::optional<CodeText> out = CompleteBarcode1(m_session.firmConnection, Text34->text());
    if (!out)
        return;
    if (!out->ok())
        say(QStringLiteral("Barkod Tamamlanamadı!\n") + out->error, Icon::Critical, QStringLiteral("Uyarı"));
    Text34->setText(out->text);
    Text34->setFocus(Qt::OtherFocusReason);
    Text34->end(false);
}

void Form3::completeBarcode2()
{
    const CodeText out = CompleteBarcode2(m_session.firmConnection, Text33->text());
    if (!out.ok())
        say(QStringLiteral("Barkod Tamamlanamadı!\n") + out.error, Icon::Critical, QStringLiteral("Uyarı"));
    Text33->setText(out.text);
}

void Form3::convertBarcode1()
{
    if (const std::optional<QString> barcode = ean13Barcode(Text34->text()))
        Text34->setText(*barcode);
}

void Form3::changeCodeList(bool alternative, int operation)
{
    QComboBox *list = alternative ? alternativeCodes : referenceCodes;
    const QString code = list->currentText();
    const StockSession s = stockSession();
    const QString stockCode = Text2->text();
    CodeListOutcome outcome = CodeListOutcome::Nothing;
    switch (operation) {
    case 0:
        outcome = alternative ? AddAlternativeCode(s, stockCode, code) : AddReferenceCode(s, stockCode, code);
        if (outcome == CodeListOutcome::Done && list->findText(code) < 0)
            list->addItem(code.left(extraCodeLength));
        break;
    case 1:
        outcome = alternative ? RemoveAlternativeCode(s, stockCode, code)
                              : RemoveReferenceCode(s, stockCode, code);
        if (outcome == CodeListOutcome::Done) {
            if (const int at = list->findText(code); at >= 0)
                list->removeItem(at);
        }
        break;
    default:
        outcome = alternative ? RemoveAlternativeCodeFromAll(s, code) : RemoveReferenceCodeFromAll(s, code);
        break;
    }
    if (outcome != CodeListOutcome::Done)
        return;
    list->setCurrentIndex(-1);
    list->setEditText(QString());
    list->setFocus(Qt::OtherFocusReason);
}

void Form3::closeEvent(QCloseEvent *event)
{
    if (!m_closed) {
        m_closed = true;
        m_stepTimer.stop();
        pairedScreenClosing(PairedScreen::StockCard);
        if (m_caller != QLatin1String("7"))
            handoffs().pickedStockCode.clear();
    }
    QWidget::closeEvent(event);
}

} // namespace zepo::stock
