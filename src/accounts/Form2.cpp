#include "accounts/Form2.h"

#include "accounts/requests.h"

#include "accounts/card/account_card_lookups.h"
#include "accounts/card/account_code.h"
#include "accounts/card/account_discounts.h"
#include "accounts/card/einvoice_taxpayer.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFontMetrics>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <utility>

namespace zepo::accounts {

using namespace Qt::StringLiterals;

namespace {

const QString caption = u"CARİ TANITIMI"_s;
const QString phoneMask = u"0 000 000 00 00;_"_s;
const QString newCardText = u"YENİ KAYIT"_s;

template<class W> W *named(W *w, const QString &name)
{
    w->setObjectName(name);
    return w;
}

// Keeps a typed character out of a box, or puts another in its place (the paste as well).
void replaceTyped(QLineEdit *box, QChar typed, const QString &with)
{
    QObject::connect(box, &QLineEdit::textEdited, box, [box, typed, with](const QString &text) {
        if (!text.contains(typed))
            return;
        const int at = box->cursorPosition();
        const int before = int(text.left(at).count(typed));
        box->setText(QString(text).replace(typed, with));
        box->setCursorPosition(at + before * (int(with.size()) - 1));
    });
}

// The group boxes complete from their list: after a letter, digit, blank or "." the first entry
// that begins with the text before the caret (in capitals) takes its place, the rest selected.
class GroupCompletion : public QObject
{
public:
    explicit GroupCompletion(QComboBox *box)
        : QObject(box)
        , m_box(box)
    {
        box->setCompleter(nullptr);
        // The combo box hands its keys to its line edit without the line edit's filters.
        box->installEventFilter(this);
        connect(box->lineEdit(), &QLineEdit::textEdited, this, [this] { complete(); });
    }

    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const QString typed = static_cast<QKeyEvent *>(event)->text();
            m_completes = typed.size() == 1
                && (typed[0].isLetterOrNumber() || typed[0] == QLatin1Char(' ')
                    || typed[0] == QLatin1Char('.'));
        }
        return false;
    }

private:
    void complete()
    {
        if (!m_completes)
            return;
        m_completes = false;
        QLineEdit *edit = m_box->lineEdit();
        const QString before = edit->text().left(edit->cursorPosition());
        const QString wanted = upperTr(before);
        for (int i = 0; i < m_box->count(); ++i) {
            const QString entry = m_box->itemText(i);
            if (upperTr(entry).startsWith(wanted)) {
                edit->setText(entry);
                edit->setSelection(int(before.size()), int(entry.size() - before.size()));
                return;
            }
        }
    }

    QComboBox *m_box;
    bool m_completes = false;
};

QString moneyText(const MoneyBox *box)
{
    return box->isEmpty() ? u"0"_s : box->value().toPlainString();
}

} // namespace

Form2::Form2(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form2"_s);
    setWindowTitle(caption);
    applyFormBackColor(this, m_session);
    handoffs().cardOpenedBy = 2;
    m_activation = new ScreenActivation(this, [this] { activate(); });

    buildPanels(buildBoxes());
    declareCommands();
    declareKeys();

    const Money term = standardPaymentTerm(m_session.firmConnection);
    Text15->setToolTip(term.toPlainString());
    if (!m_session.rightDelete) {
        // The risk limit and the black list are the delete right's.
        Text1->setReadOnly(true);
        Frame2->setEnabled(false);
    }
    maskedbox50->setDate(QDate(today().year() - 1, 12, 31));
    DTPicker1->setDate(today());
    prepareBranchBox();
}

QGridLayout *Form2::buildBoxes()
{
    auto edit = [this](const QString &name) { return named(new QLineEdit(this), name); };
    auto combo = [this](const QString &name, bool editable) {
        auto *c = named(new QComboBox(this), name);
        c->setEditable(editable);
        if (editable)
            c->setInsertPolicy(QComboBox::NoInsert);
        return c;
    };
    Label9 = named(new QLabel(this), u"Label9"_s);
    Label9->setStyleSheet(u"color: red; font-weight: bold"_s);
    // Room for the longest text it flashes, so no mode text is ever cut short.
    QFont bold = Label9->font();
    bold.setBold(true);
    Label9->setMinimumWidth(QFontMetrics(bold).horizontalAdvance(u"BU KODLA KAYITLI MÜŞTERİ VAR"_s));
    card.setModeLabel(Label9, newCardText, u"DÜZELTME BÖLÜMÜ"_s);

    Text2 = edit(u"Text2"_s);
    Text3 = edit(u"Text3"_s);
    Text4 = edit(u"Text4"_s);
    Text5 = edit(u"Text5"_s);
    Text30 = edit(u"Text30"_s);
    Text6 = edit(u"Text6"_s);
    Text32 = edit(u"Text32"_s);
    Text32->setToolTip(u"Ör:33320"_s);
    Combo1 = combo(u"Combo1"_s, true);
    Combo1->addItem(u"TÜRKİYE"_s);
    MaskEdBox1 = edit(u"MaskEdBox1"_s);
    MaskEdBox2 = edit(u"MaskEdBox2"_s);
    MaskEdBox3 = edit(u"MaskEdBox3"_s);
    MaskEdBox4 = edit(u"MaskEdBox4"_s);
    for (QLineEdit *phone : {MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4})
        phone->setInputMask(phoneMask);
    Text9 = combo(u"Text9"_s, true);
    Text10 = combo(u"Text10"_s, true);
    Text11 = combo(u"Text11"_s, true);
    for (QComboBox *group : {Text9, Text10, Text11})
        new GroupCompletion(group);
    Text1 = named(new MoneyBox(this, amountDecimals()), u"Text1"_s);
    Text7 = combo(u"Text7"_s, false);
    Text7->addItems({u"TL"_s, u"$"_s, u"€"_s});
    Text13 = edit(u"Text13"_s);
    Text14 = edit(u"Text14"_s);
    Text14->setToolTip(u"F11 :VKN E FATURA DURUMU SORGULA"_s);
    Text15 = edit(u"Text15"_s);
    Text17 = edit(u"Text17"_s);
    Text18 = edit(u"Text18"_s);
    Text29 = edit(u"Text29"_s);
    Text31 = edit(u"Text31"_s);
    Text22 = edit(u"Text22"_s);
    Check1 = named(new QCheckBox(u"E-Fatura"_s, this), u"Check1"_s);
    Frame2 = named(new QGroupBox(this), u"Frame2"_s);
    Option1 = named(new QRadioButton(u"NORMAL HESAP"_s, Frame2), u"Option1"_s);
    Option2 = named(new QRadioButton(u"KARA LİSTEDE"_s, Frame2), u"Option2"_s);
    Option1->setChecked(true);
    auto *blackList = new QHBoxLayout(Frame2);
    blackList->addWidget(Option1);
    blackList->addWidget(Option2);
    maskedbox50 = named(new DateBox(this), u"maskedbox50"_s);
    DTPicker1 = named(new DateBox(this), u"DTPicker1"_s);
    Frame1 = named(new QGroupBox(u"Şube Seç"_s, this), u"Frame1"_s);
    Combo44 = named(new QComboBox(Frame1), u"Combo44"_s);
    Combo44->setEditable(true);
    Combo44->setInsertPolicy(QComboBox::NoInsert);
    (new QHBoxLayout(Frame1))->addWidget(Combo44);
    Text20 = edit(u"Text20"_s);
    Text19 = edit(u"Text19"_s);
    Text21 = edit(u"Text21"_s);
    for (QLineEdit *total : {Text20, Text19, Text21}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
        total->setAlignment(Qt::AlignRight);
    }
    Label10 = named(new QLabel(this), u"Label10"_s);
    Label10->hide();

    replaceTyped(Text2, QLatin1Char('-'), u"_"_s);
    for (QLineEdit *box : {Text3, Text4, Text5})
        replaceTyped(box, QLatin1Char('\''), QString());
    // A code typed over the loaded one is no longer the card on the screen.
    connect(Text2, &QLineEdit::textEdited, this, [this] {
        if (!card.inMode())
            card.setShown(false);
    });

    fields.bind(Text2, u"musterino"_s);
    fields.bind(Text3, u"firmaismi"_s);
    fields.bind(Text4, u"adsoyad"_s);
    fields.bind(Text5, u"adres"_s);
    fields.bind(Text30, u"ilce"_s);
    fields.bind(Text6, u"sehir"_s);
    fields.bind(Text32, u"pkkodu"_s);
    fields.bind(Combo1, u"ulke"_s, FieldKind::Combo).blankShows(u"TÜRKİYE"_s);
    fields.bind(MaskEdBox1, u"is telefonu"_s);
    fields.bind(MaskEdBox2, u"cep telefonu"_s);
    fields.bind(MaskEdBox4, u"fax"_s);
    fields.bind(Text9, u"grup1"_s, FieldKind::Combo);
    fields.bind(Text10, u"grup2"_s, FieldKind::Combo);
    fields.bind(Text11, u"grup3"_s, FieldKind::Combo);
    fields.bind(Text1, u"risklimiti"_s, FieldKind::Money);
    fields.bind(Text7, u"sube"_s, FieldKind::Combo);
    fields.bind(Text13, u"vergi dairesi"_s);
    fields.bind(Text14, u"vergi numarasi"_s);
    fields.bind(Text18, u"not"_s);
    fields.bind(Text29, u"ibanbanka"_s);
    fields.bind(Text31, u"iban"_s);
    fields.bind(Text22, u"web"_s);
    fields.bind(Check1, u"efatura"_s, FieldKind::Check);
    Text15->setMaxLength(fields.table().column(u"banka"_s)->type.length);
    Text17->setMaxLength(fields.table().column(u"hesap no"_s)->type.length);
    holdToAmountRule(Text15, 0);
    holdToAmountRule(Text17, 2);

    Command23 = pictureButton(this, u"Command23"_s, QString(), u"OTOMATİK TAMAMLA [F1]"_s);
    Command23->setText(u"..."_s);
    Command199 = pictureButton(this, u"Command199"_s, QString(), u"KNTRL"_s);
    for (QToolButton *b : {Command23, Command199})
        b->setFocusPolicy(Qt::NoFocus);
    auto withButton = [this](QWidget *box, QToolButton *button) {
        auto *both = new QWidget(this);
        auto *row = new QHBoxLayout(both);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(box, 1);
        row->addWidget(button);
        return both;
    };
    // Two label-box pairs a line; a box alone on its line spans the line.
    struct Line
    {
        QString label;
        QWidget *box;
        QString label2 = {};
        QWidget *box2 = nullptr;
    };
    const QList<Line> lines {
        {u"Cari Kodu"_s, withButton(Text2, Command23), u"Tarih"_s, maskedbox50},
        {u"Firma Ünvanı"_s, Text3},
        {u"Yetkili Ünvanı"_s, Text4},
        {u"Adres"_s, Text5},
        {u"İlçe"_s, Text30, u"İl"_s, Text6},
        {u"PK"_s, Text32, u"Ülke"_s, Combo1},
        {u"İş.Tel"_s, MaskEdBox1, u"Cep Tel"_s, MaskEdBox2},
        {u"Tel-2"_s, MaskEdBox3, u"Faks"_s, MaskEdBox4},
        {u"Grup-1"_s, Text9, u"Grup-2"_s, Text10},
        {u"Grup-3"_s, Text11, QString(), new QWidget(this)},
        {u"Risk Limiti"_s, Text1, u"Para Birimi"_s, Text7},
        {u"Vergi Dai."_s, Text13, u"VNo:"_s, withButton(Text14, Command199)},
        {u"Vade (Gün)"_s, Text15, u"Genel İsk %"_s, Text17},
        {u"Ödeme Vade"_s, DTPicker1, QString(), Check1},
        {u"Açıklama"_s, Text18},
        {u"Banka / İban"_s, Text29},
        {u"Mail"_s, Text31},
        {u"Web Adresi"_s, Text22},
    };
    auto *form = new QGridLayout;
    int row = 0;
    // A label names its box, in the messages about it as well.
    auto label = [this](const QString &text, QWidget *box) {
        auto *l = new QLabel(text, this);
        l->setBuddy(box);
        return l;
    };
    for (const Line &l : lines) {
        form->addWidget(label(l.label, l.box), row, 0);
        form->addWidget(l.box, row, 1, 1, l.box2 ? 1 : 3);
        if (l.box2) {
            form->addWidget(label(l.label2, l.box2), row, 2);
            form->addWidget(l.box2, row, 3);
        }
        ++row;
    }
    form->addWidget(Frame2, row, 0, 1, 2);
    form->addWidget(Frame1, row, 2, 1, 2);
    ++row;
    form->setRowStretch(row, 1);
    form->setColumnStretch(1, 1);
    form->setColumnStretch(3, 1);

    paintOnFocus({Text2,      Text3,      Text4,      Text5,  Text30, Text6,  Text32, Combo1, MaskEdBox1,
                  MaskEdBox2, MaskEdBox3, MaskEdBox4, Text9,  Text10, Text11, Text1,  Text7,  Text13,
                  Text14,     Text15,     Text17,     Text18, Text29, Text31, Text22});
    return form;
}

void Form2::buildPanels(QGridLayout *form)
{
    auto button = [this](QWidget *parent, const QString &name, const QString &tip) {
        QToolButton *b = pictureButton(parent, name, QString(), tip);
        b->setFocusPolicy(Qt::NoFocus);
        return b;
    };

    auto *totals = new QGridLayout;
    totals->addWidget(new QLabel(u"BORÇ:"_s, this), 0, 0);
    totals->addWidget(Text20, 0, 1);
    totals->addWidget(new QLabel(u"ALACAK:"_s, this), 1, 0);
    totals->addWidget(Text19, 1, 1);
    totals->addWidget(new QLabel(u"BAKİYE:"_s, this), 2, 0);
    totals->addWidget(Text21, 2, 1);
    totals->addWidget(Label10, 3, 1, Qt::AlignRight);

    Frame3 = named(new QGroupBox(u"Devir Bilgileri"_s, this), u"Frame3"_s);
    Text26 = named(new MoneyBox(Frame3, amountDecimals()), u"Text26"_s);
    Text27 = named(new MoneyBox(Frame3, amountDecimals()), u"Text27"_s);
    for (MoneyBox *opening : {Text26, Text27})
        opening->setAllowsNegative(false);
    QToolButton *Command8 = button(Frame3, u"Command8"_s, u"İPTAL"_s);
    Command8->setText(u"x"_s);
    auto *opening = new QGridLayout(Frame3);
    Text26->setAccessibleName(u"Devir Borcu"_s);
    Text27->setAccessibleName(u"Devir Alacağı"_s);
    opening->addWidget(new QLabel(u"Borcu"_s, Frame3), 0, 0);
    opening->addWidget(Text26, 0, 1);
    opening->addWidget(new QLabel(u"Alacağı"_s, Frame3), 1, 0);
    opening->addWidget(Text27, 1, 1);
    opening->addWidget(Command8, 0, 2, Qt::AlignTop);
    paintOnFocus({Text26, Text27});
    Frame3->hide();
    connect(Command8, &QToolButton::clicked, this, [this] { hideOpeningPanel(Text3); });

    auto *Frame4 = named(new QGroupBox(u"Tanımlı İskontolar"_s, this), u"Frame4"_s);
    MSFlexGrid1 = named(new Grid(Frame4), u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns({GridColumn(u"ÜRÜN İSMİ"_s, 2500),
                             GridColumn(u"İSK %"_s, 800).ofKind(GridKind::Money, 2),
                             GridColumn(u"İSK TL"_s, 800).ofKind(GridKind::Money, 2)});
    QToolButton *Command12 = button(Frame4, u"Command12"_s, u"YENİ İSKONTO"_s);
    QToolButton *Command16 = button(Frame4, u"Command16"_s, u"DÜZELT"_s);
    QToolButton *Command13 = button(Frame4, u"Command13"_s, u"İSKONTO SATIRINI SİL"_s);
    Frame5 = named(new QGroupBox(u"İskonto Tanıtım"_s, Frame4), u"Frame5"_s);
    Text8 = named(new QLineEdit(Frame5), u"Text8"_s);
    Text8->setMaxLength(80);
    Text16 = named(new QLineEdit(Frame5), u"Text16"_s);
    Text34 = named(new QLineEdit(Frame5), u"Text34"_s);
    QToolButton *Command19 = button(Frame5, u"Command19"_s, u"STOK LİSTESİ"_s);
    Command19->setText(u"..."_s);
    QToolButton *Command18 = button(Frame5, u"Command18"_s, u"KAYDET"_s);
    QToolButton *Command17 = button(Frame5, u"Command17"_s, u"İPTAL"_s);
    auto *entry = new QGridLayout(Frame5);
    entry->addWidget(new QLabel(u"ÜRÜN İSMİ"_s, Frame5), 0, 0);
    entry->addWidget(Text8, 0, 1, 1, 3);
    entry->addWidget(Command19, 0, 4);
    entry->addWidget(new QLabel(u"İSK %"_s, Frame5), 1, 0);
    entry->addWidget(Text16, 1, 1);
    entry->addWidget(new QLabel(u"TL"_s, Frame5), 1, 2);
    entry->addWidget(Text34, 1, 3);
    auto *entryButtons = new QHBoxLayout;
    entryButtons->addWidget(Command18);
    entryButtons->addWidget(Command17);
    entry->addLayout(entryButtons, 2, 1, 1, 4);
    Frame5->hide();
    Text16->setAccessibleName(u"İsk %"_s);
    Text34->setAccessibleName(u"İsk TL"_s);
    for (QLineEdit *box : {Text16, Text34}) {
        holdToAmountRule(box, 2);
        // A line holds a rate or an amount.
        QLineEdit *other = box == Text16 ? Text34 : Text16;
        connect(box, &QLineEdit::textEdited, other, [box, other] {
            if (typedAmount(box) > Money())
                other->clear();
        });
    }
    paintOnFocus({Text8, Text16, Text34});
    auto *discountButtons = new QHBoxLayout;
    discountButtons->addWidget(Command12);
    discountButtons->addWidget(Command16);
    discountButtons->addWidget(Command13);
    discountButtons->addStretch();
    auto *discounts = new QVBoxLayout(Frame4);
    discounts->addWidget(MSFlexGrid1);
    discounts->addLayout(discountButtons);
    discounts->addWidget(Frame5);
    connect(Command12, &QToolButton::clicked, this, &Form2::NewAccountDiscountLine);
    connect(Command16, &QToolButton::clicked, this, &Form2::EditAccountDiscountLine);
    connect(Command13, &QToolButton::clicked, this, &Form2::DeleteAccountDiscountLine);
    connect(Command18, &QToolButton::clicked, this, &Form2::SaveAccountDiscountLine);
    connect(Command17, &QToolButton::clicked, Frame5, &QWidget::hide);
    connect(Command19, &QToolButton::clicked, this, [] { ScreenRegistry::instance().show(u"Form187"_s); });

    Frame6 = named(new QGroupBox(u"Muhasebe Bilgileri"_s, this), u"Frame6"_s);
    Text23 = named(new QLineEdit(Frame6), u"Text23"_s);
    fields.bind(Text23, u"b2"_s);
    MSFlexGrid2 = named(new Grid(Frame6), u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns({GridColumn(u"Muh.Kod"_s, 1200).editing(), GridColumn(u"İsim"_s, 1200).editing(),
                             GridColumn(u"V.Dai"_s, 1300).editing(), GridColumn(u"V.No"_s, 1200).editing(),
                             GridColumn(u"Adres"_s, 3300).editing()});
    MSFlexGrid2->setEditable(true);
    QToolButton *Command22 = button(Frame6, u"Command22"_s, u"KAYDET"_s);
    QToolButton *Command21 = button(Frame6, u"Command21"_s, u"KAPAT"_s);
    auto *accounting = new QGridLayout(Frame6);
    accounting->addWidget(new QLabel(u"MUH. KODU:"_s, Frame6), 0, 0);
    accounting->addWidget(Text23, 0, 1);
    accounting->addWidget(Command22, 0, 2);
    accounting->addWidget(Command21, 0, 3);
    accounting->addWidget(new QLabel(u"ALT HESAPLAR"_s, Frame6), 1, 0, 1, 4);
    accounting->addWidget(MSFlexGrid2, 2, 0, 1, 4);
    paintOnFocus(Text23);
    Frame6->hide();
    connect(Command22, &QToolButton::clicked, this, &Form2::SaveAccountingCodes);
    connect(Command21, &QToolButton::clicked, Frame6, &QWidget::hide);

    auto *side = new QVBoxLayout;
    side->addLayout(totals);
    side->addWidget(Frame3);
    side->addWidget(Frame4, 1);
    side->addWidget(Frame6, 2);

    auto *body = new QHBoxLayout;
    body->addLayout(form, 3);
    body->addLayout(side, 2);

    FlowLayout *bar = card.commandBar({{CardCommand::Search, u"Command3"_s},
                                       {CardCommand::New, u"Command1"_s, QString(), newCardText},
                                       {CardCommand::Correct, u"Command5"_s, QString(), u"DÜZELT"_s},
                                       {CardCommand::Delete, u"Command2"_s},
                                       {CardCommand::Save, u"Command4"_s, QString(), u"KAYDET"_s},
                                       {CardCommand::Close, u"Command6"_s},
                                       {CardCommand::Cancel, u"Cmipt"_s}});
    Command14 = button(this, u"Command14"_s, u"KARA LİSTE"_s);
    Command24 = button(this, u"Command24"_s, u"MEVCUT EVRAKLAR"_s);
    Command20 = button(this, u"Command20"_s, u"MUHASEBE KODLARI"_s);
    int at = 5; // before the close button
    for (QToolButton *b : {Command14, Command24, Command20})
        bar->insertWidget(at++, b);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addLayout(body, 1);
}

void Form2::declareCommands()
{
    const Session &s = m_session;
    card.require(CardCommand::New, [&s] { return !s.firmLocked && s.rightNewRecord && s.rightNewAccount; });
    card.require(CardCommand::Correct, [&s] { return !s.firmLocked && s.rightCardEdit; });
    card.require(CardCommand::Delete, [&s] { return !s.firmLocked && s.rightDelete; });
    card.require(CardCommand::Save, [&s] { return !s.firmLocked; });
    card.allowWhen(CardCommand::Search, [this] { return !card.inMode(); });
    card.lockIn(CardMode::Correction, {Text2, Text7});
    card.setCloseQuestion(u"Kaydetmeden Çıkmak İstiyor Musunuz?"_s, u"Uyarı"_s, Answer::No);

    card.on(CardCommand::Search, [] { ScreenRegistry::instance().show(u"Form185"_s); });
    card.on(CardCommand::New, [this] { StartNewAccountCard(); });
    card.on(CardCommand::Correct, [this] { hideOpeningPanel(Text3); });
    card.on(CardCommand::Delete, [this] { DeleteAccountCard(); });
    card.onSave([this] { return SaveAccountCard(); });
    card.on(CardCommand::Cancel, [this] { hideOpeningPanel(Text2); });

    connect(Command23, &QToolButton::clicked, this, &Form2::CompleteAccountCode);
    connect(Command14, &QToolButton::clicked, this, [this] {
        Text2->setFocus();
        ScreenRegistry::instance().show(u"Form59"_s);
    });
    connect(Command24, &QToolButton::clicked, this, [this] {
        if (!Text2->text().isEmpty())
            ScreenRegistry::instance().show(u"AccountDocuments"_s, AccountCardPanelPreset {Text2->text()});
    });
    connect(Command199, &QToolButton::clicked, this, &Form2::CheckEInvoiceTaxpayer);
    connect(Command20, &QToolButton::clicked, this, &Form2::ShowAccountingCodes);
}

void Form2::declareKeys()
{
    KeyTable &keys = card.keys();
    const QList<QWidget *> boxes {Text2,      Text3,      Text4,      Text5,     Text30, Text6,
                                  Text9,      Text10,     Text11,     Text1,     Text13, Text14,
                                  Text15,     Text17,     Text18,     Text29,    Text31, Text22,
                                  MaskEdBox1, MaskEdBox2, MaskEdBox3, MaskEdBox4};
    using C = CardCommand;
    card.bindCommandKeys(boxes, {C::Search, C::New, C::Correct, C::Delete, C::Save, C::Close});
    card.bindCommandKeys({Text7}, {C::Search, C::New, C::Correct, C::Delete, C::Close});
    card.bindCommandKeys({Option1, Option2}, {C::Save, C::Close});
    // Correction and delete act on the card whose code the code box shows.
    for (C command : {C::Correct, C::Delete}) {
        keys.add(boxes + QList<QWidget *> {Text7}, CardController::commandKeys(command), [this, command] {
            Text2->setFocus();
            card.run(command);
        });
    }
    keys.add({Text2}, {Qt::Key_F4}, [this] { searchFrom(u"KD"_s, Text2); });
    keys.add({Text3}, {Qt::Key_F4}, [this] { searchFrom(u"FR"_s, Text3); });
    keys.add({Text4}, {Qt::Key_F4}, [this] { searchFrom(u"AD"_s, Text4); });
    keys.addPassing(boxes + QList<QWidget *> {Text7}, {Qt::Key_Delete}, [this] {
        if (card.inMode())
            return false;
        ClearAccountCard();
        return true;
    });
    keys.addPassing({Text2, Text3, Text4}, {Qt::Key_End, Qt::Key_Home}, [this] {
        if (card.inMode())
            return false;
        showStatement(true);
        return true;
    });
    keys.addPassing(boxes.mid(3), {Qt::Key_End, Qt::Key_Home}, [this] {
        if (card.inMode())
            return false;
        showStatement(false);
        return true;
    });
    keys.add({Text2}, {Qt::Key_F1}, [this] { CompleteAccountCode(); });
    keys.add({Text14}, {Qt::Key_F11}, [this] { Command199->click(); });

    keys.setEnterChain({Text2,      Text3,      Text4,  Text5,  Text30, Text6,  MaskEdBox1, MaskEdBox2,
                        MaskEdBox3, MaskEdBox4, Text9,  Text10, Text11, Text1,  Text7,      Text13,
                        Text14,     Text15,     Text17, Text18, Text29, Text31, Text22});
    keys.add({Text2}, {Qt::Key_Return}, [this] { codeEntered(); });
    keys.add({Text3}, {Qt::Key_Return}, [this] { titleEntered(); });
    keys.add({Text4}, {Qt::Key_Return}, [this] { personEntered(); });
    keys.add({Text22}, {Qt::Key_Return}, card.action(C::Save));
    // Down skips the currency; the city goes up to the address; the last boxes go up only.
    keys.setArrowChain({Text2,      Text3,      Text4,  Text5,  Text30, Text6, MaskEdBox1, MaskEdBox2,
                        MaskEdBox3, MaskEdBox4, Text9,  Text10, Text11, Text1, Text13,     Text14,
                        Text15,     Text17,     Text18, Text29, Text31, Text22});
    keys.add({Text6}, {Qt::Key_Up}, [this] { Text5->setFocus(); });
    keys.add({Text18, Text29, Text31, Text22}, {Qt::Key_Down}, [] {});

    keys.add({Text26}, {Qt::Key_Return}, [this] { Text27->setFocus(); });
    keys.add({Text27}, {Qt::Key_Up}, [this] { Text26->setFocus(); });
    keys.add({Text27}, {Qt::Key_Return}, [this] { openingCreditEntered(); });
    keys.add({Text26, Text27}, {Qt::Key_Escape}, [this] { hideOpeningPanel(Text2); });

    keys.add({Text8}, {Qt::Key_Return}, [this] {
        if (!Text8->text().isEmpty())
            Text16->setFocus();
    });
    keys.add({Text8}, {Qt::Key_F4}, [this] {
        ScreenRegistry::instance().show(
            u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) { takeStockItem(code); }));
    });
    keys.add({Text16}, {Qt::Key_Return}, [this] { Text34->setFocus(); });
    keys.add({Text34}, {Qt::Key_Return}, [this] { SaveAccountDiscountLine(); });
}

void Form2::prepareBranchBox()
{
    const QString own = m_session.firmBranch;
    if (own == u"-"_s) {
        Frame1->hide();
        return;
    }
    Combo44->addItem(own);
    if (own != u"MERKEZ"_s) {
        for (const QString &other : m_session.branchList)
            if (!other.isEmpty() && other != own)
                Combo44->addItem(other);
    }
    Combo44->setCurrentIndex(0);
    Frame1->show();
}

void Form2::applyArguments(const ScreenArgs &arguments)
{
    AccountCardRequest request;
    if (const auto *asked = requestOf<AccountCardRequest>(arguments))
        request = *asked;
    else if (const auto *caller = requestOf<CallerPreset>(arguments))
        request.callerTag = caller->callerTag;
    if (request.newCard || request.callerTag == u"190"_s) {
        // The entry screen's "190" is taken here: the tag does not outlive the new card.
        handoffs().callerTag.clear();
        card.run(CardCommand::New);
        return;
    }
    if (!request.callerTag.isEmpty())
        handoffs().callerTag = request.callerTag;
    // A card being typed keeps what is typed.
    if (card.inMode() || request.accountCode.isEmpty())
        return;
    ClearAccountCard();
    const NamedRow row = loadAccountCardRow(m_session.sharedConnection, request.accountCode);
    if (row.found) {
        LoadAccountCard(row.values);
        m_readForThisShow = !m_activation->isActive();
    }
}

void Form2::activate()
{
    const QString firm = m_session.firmName;
    if (!firm.isEmpty() && !windowTitle().endsWith(firm))
        setWindowTitle(windowTitle() + u"      "_s + firm);
    // A card being typed keeps its mode; one on view is read again before it is changed, unless
    // the show that brought the screen up has just read it.
    if (!std::exchange(m_readForThisShow, false) && !card.inMode())
        card.setShown(false);
}

void Form2::takeStockItem(const QString &code)
{
    if (Frame5->isHidden())
        return;
    const QString name = stockItemName(m_session.firmConnection, code);
    if (!name.isEmpty()) {
        Text8->setText(name);
        Text16->setFocus();
    }
}

void Form2::closeEvent(QCloseEvent *event)
{
    Handoffs &h = handoffs();
    h.cardOpenedBy = 0;
    h.documentMode.clear();
    h.pickedRecordNo.clear();
    h.pickedStockCode.clear();
    h.callerTag.clear();
    h.accountBalance = Money();
    h.accountRiskLimit = Money();
    QWidget::closeEvent(event);
}

int Form2::amountDecimals() const
{
    return m_session.amountDecimals;
}

QString Form2::branch() const
{
    return Frame1->isHidden() ? QString() : Combo44->currentText();
}

AccountCardSession Form2::cardSession() const
{
    AccountCardSession s;
    s.shared = m_session.sharedConnection;
    s.firm = m_session.firmConnection;
    s.firmLocked = m_session.firmLocked;
    s.rightNewRecord = m_session.rightNewRecord;
    s.rightNewAccount = m_session.rightNewAccount;
    s.rightCardEdit = m_session.rightCardEdit;
    s.rightDelete = m_session.rightDelete;
    s.amountDecimals = amountDecimals();
    s.userCode = m_session.currentUserCode;
    s.today = today();
    return s;
}

void Form2::LoadAccountCard(const QVariantMap &row)
{
    ClearAccountCard();
    fields.load(row);
    m_loadedRow = row;
    const QString phone2 = row.value(u"telefon"_s).toString();
    if (phone2.size() == 15)
        MaskEdBox3->setText(phone2);
    Text15->setText(ToMoney(row.value(u"banka"_s)).toPlainString());
    Text17->setText(ToMoney(row.value(u"hesap no"_s)).toPlainString());
    const QDate cardDate = parseShortDate(row.value(u"tarih"_s).toString());
    maskedbox50->setDate(cardDate.isValid() ? cardDate : today());
    // A card never given a due date shows none, not the first day of the count.
    const QVariant due = row.value(u"s1"_s);
    DTPicker1->setDate(due.isNull() ? QDate() : DaysSince1950Date(due));
    if (!Frame1->isHidden() && !row.value(u"b1"_s).isNull())
        Combo44->setCurrentText(row.value(u"b1"_s).toString());

    const int places = amountDecimals();
    const Money balance = ToMoney(row.value(u"bakiye"_s));
    Text20->setText(ToMoney(row.value(u"borc"_s)).format(places));
    Text19->setText(ToMoney(row.value(u"alacak"_s)).format(places));
    Text21->setText(balance.format(places));
    Label10->setText(balance > Money() ? u"BORÇLU"_s : u"ALACAKLI"_s);
    Label10->setVisible(!balance.isZero());

    card.setShown(true);
    (row.value(u"kara"_s).toString() == u"E"_s ? Option2 : Option1)->setChecked(true);
    FillAccountDiscountGrid();
    handoffs().pickedAccountCode = row.value(u"musterino"_s).toString();
}

void Form2::ClearAccountCard()
{
    const bool correcting = card.isCorrecting();
    const QString code = Text2->text();
    const QString country = Combo1->currentText();
    fields.clear();
    m_loadedRow.clear();
    if (correcting)
        Text2->setText(code);
    Combo1->setEditText(country);
    MaskEdBox3->clear();
    Text15->setText(Text15->toolTip());
    Text17->clear();
    for (QLineEdit *total : {Text20, Text19, Text21})
        total->clear();
    Label10->clear();
    Label10->hide();
    maskedbox50->setDate(today());
    MSFlexGrid1->clear();
    Frame6->hide();
    if (!correcting)
        card.setShown(false);
    (correcting ? Text3 : Text2)->setFocus();
}

void Form2::StartNewAccountCard()
{
    if (Text9->count() == 0) {
        int group = 1;
        for (QComboBox *box : {Text9, Text10, Text11})
            box->addItems(accountGroupEntries(m_session.sharedConnection, group++));
    }
    hideOpeningPanel();
    ClearAccountCard();
    maskedbox50->setDate(QDate(today().year() - 1, 12, 31));
    Text7->setCurrentIndex(std::max(0, Text7->findText(m_session.defaultCurrency)));
    const HighestCode highest = highestNumericAccountCode(m_session.sharedConnection, branch());
    if (highest.ok())
        Text2->setText(ProposeAccountCode(highest.code));
    Text2->setFocus();
    Text2->selectAll();
}

void Form2::CompleteAccountCode()
{
    const QString typed = Text2->text();
    const HighestCode highest = highestAccountCodeBeginningWith(m_session.sharedConnection, typed);
    if (highest.ok()) {
        if (const std::optional<QString> completed = ::zepo::CompleteAccountCode(typed, highest.code))
            Text2->setText(*completed);
    }
    Text2->setFocus();
    Text2->end(false);
}

void Form2::codeEntered()
{
    const QString code = Text2->text();
    if (code.isEmpty()) {
        Text3->setFocus();
        return;
    }
    if (card.isCorrecting())
        return;
    const NamedRow row = loadAccountCardRow(m_session.sharedConnection, code);
    if (!card.isNew()) {
        if (row.found)
            LoadAccountCard(row.values);
        else
            ClearAccountCard();
        return;
    }
    if (row.found) {
        ClearAccountCard();
        card.flashModeLabel(u"BU KODLA KAYITLI MÜŞTERİ VAR"_s, 2000);
        return;
    }
    Text3->setFocus();
}

void Form2::titleEntered()
{
    m_sameTitleNames.clear();
    if (card.isNew()) {
        const SameTitleCards same = cardsWithTitle(m_session.sharedConnection, Text3->text());
        m_sameTitleNames = same.personNames;
        if (same.found
            && !askYes(u"BU FİRMA İSİMLİ MÜŞTERİ VAR. DEVAM ETMEK İSTİYOR MUSUNUZ?"_s, Answer::No,
                       Icon::Warning)) {
            Text3->clear();
            return;
        }
    }
    Text4->setFocus();
}

void Form2::personEntered()
{
    if (card.isNew() && m_sameTitleNames.contains(Text4->text())
        && !askYes(u"BU İSİMLİ MÜŞTERİ VAR. DEVAM ETMEK İSTİYOR MUSUNUZ?"_s, Answer::No, Icon::Warning)) {
        Text4->clear();
        return;
    }
    Text5->setFocus();
}

AccountCard Form2::cardFromBoxes() const
{
    AccountCard c;
    c.code = Text2->text();
    c.firmTitle = Text3->text();
    c.personName = Text4->text();
    c.address = Text5->text();
    c.district = Text30->text();
    c.city = Text6->text();
    c.postalCode = Text32->text();
    c.country = Combo1->currentText();
    // Phones are kept as the mask shows them, blanks included.
    c.workPhone = MaskEdBox1->displayText();
    c.mobilePhone = MaskEdBox2->displayText();
    c.phone2 = MaskEdBox3->displayText();
    c.fax = MaskEdBox4->displayText();
    c.group1 = Text9->currentText();
    c.group2 = Text10->currentText();
    c.group3 = Text11->currentText();
    c.riskLimit = Text1->isEmpty() ? QString() : Text1->value().toPlainString();
    c.currency = Text7->currentText();
    c.taxOffice = Text13->text();
    c.taxNumber = Text14->text();
    c.paymentTerm = typedAmountText(Text15);
    c.generalDiscount = typedAmountText(Text17);
    c.note = Text18->text();
    c.ibanBank = Text29->text();
    c.mail = Text31->text();
    c.web = Text22->text();
    c.eInvoice = Check1->isChecked();
    c.blackListed = Option2->isChecked();
    c.cardDate = maskedbox50->date();
    c.paymentDue = DTPicker1->date();
    c.branch = branch();
    c.accountingCode = Text23->text();
    return c;
}

void Form2::showCleaned(const AccountCard &cleaned)
{
    const QList<QPair<QLineEdit *, QString>> boxes {{Text2, cleaned.code},       {Text3, cleaned.firmTitle},
                                                    {Text4, cleaned.personName}, {Text5, cleaned.address},
                                                    {Text13, cleaned.taxOffice}, {Text14, cleaned.taxNumber}};
    for (const auto &[box, text] : boxes)
        if (box->text() != text)
            box->setText(text);
}

void Form2::focusOn(AccountCardBox box)
{
    switch (box) {
    case AccountCardBox::Code:
        Text2->setFocus();
        break;
    case AccountCardBox::FirmTitle:
        Text3->setFocus();
        break;
    case AccountCardBox::OpeningDebit:
        Text26->setFocus();
        break;
    case AccountCardBox::OpeningCredit:
        Text27->setFocus();
        break;
    case AccountCardBox::None:
        break;
    }
}

bool Form2::SaveAccountCard()
{
    m_lastSaveFocus = AccountCardBox::None;
    if (!fields.saveable())
        return false;
    for (DateBox *date : {maskedbox50, DTPicker1}) {
        if (!date->isAcceptable()) {
            say(u"Geçersiz Tarih: %1"_s.arg(date->displayText()), Icon::Warning, u"Uyarı"_s);
            date->setFocus();
            return false;
        }
    }
    AccountCardSave save;
    save.mode = card.isNew() ? AccountCardMode::New : AccountCardMode::Correction;
    save.card = cardFromBoxes();
    save.openingPanelShown = !Frame3->isHidden();
    save.openingDebit = moneyText(Text26);
    save.openingCredit = moneyText(Text27);
    Text2->setFocus();
    const AccountCardResult r = ::zepo::SaveAccountCard(save, cardSession());
    m_lastSaveFocus = r.focus;
    using Outcome = AccountCardResult::Outcome;
    if (r.outcome == Outcome::Nothing)
        return false;
    showCleaned(r.card);
    switch (r.outcome) {
    case Outcome::ShowOpeningPanel:
        for (auto [box, text] : {std::pair {Text26, r.openingDebit}, std::pair {Text27, r.openingCredit}}) {
            text.isEmpty() ? box->clearValue() : box->setValue(ToMoney(text));
            box->setReadOnly(r.openingLocked);
        }
        Frame3->show();
        Text26->setFocus();
        return false;
    case Outcome::Saved: {
        hideOpeningPanel();
        const NamedRow row = loadAccountCardRow(m_session.sharedConnection, r.card.code);
        if (row.found)
            LoadAccountCard(row.values);
        Text2->setFocus();
        return true;
    }
    default:
        say(r.message, r.icon, r.title);
        focusOn(r.focus);
        return false;
    }
}

void Form2::openingCreditEntered()
{
    // An amount that does not read stays to be put right, and the panel with it.
    if (!amountsReadable(this))
        return;
    m_lastSaveFocus = AccountCardBox::None;
    if (card.run(CardCommand::Save))
        return;
    // An amount the save refused stays to be put right; any other refusal closes the panel.
    if (m_lastSaveFocus != AccountCardBox::OpeningDebit && m_lastSaveFocus != AccountCardBox::OpeningCredit)
        hideOpeningPanel(m_lastSaveFocus == AccountCardBox::FirmTitle ? Text3 : Text2);
}

void Form2::hideOpeningPanel(QWidget *focus)
{
    Frame3->hide();
    if (focus)
        focus->setFocus();
}

void Form2::DeleteAccountCard()
{
    const QString code = Text2->text();
    const AccountCardSession s = cardSession();
    AccountCardResult r = ::zepo::DeleteAccountCard(code, false, s);
    using Outcome = AccountCardResult::Outcome;
    if (r.outcome == Outcome::Confirm) {
        for (int i = 0; i < r.confirmations; ++i)
            if (!askYes(r.message, Answer::No, r.icon, r.title))
                return;
        r = ::zepo::DeleteAccountCard(code, true, s);
    }
    if (r.outcome == Outcome::Deleted) {
        ClearAccountCard();
    } else if (r.outcome != Outcome::Nothing) {
        say(r.message, r.icon, r.title);
        Text2->setFocus();
    }
}

void Form2::searchFrom(const QString &tag, QLineEdit *box)
{
    if (!card.allowed(CardCommand::Search))
        return;
    handoffs().callerTag = tag;
    handoffs().pickedAccountCode = box->text();
    card.run(CardCommand::Search);
}

void Form2::showStatement(bool handCode)
{
    if (handCode)
        handoffs().pickedAccountCode = Text2->text();
    ScreenRegistry::instance().show(u"Form1"_s);
}

void Form2::FillAccountDiscountGrid()
{
    const AccountDiscountLines found = accountDiscountLines(m_session.sharedConnection, Text2->text());
    if (!found.ok())
        return;
    QList<GridRow> rows;
    for (const AccountDiscountLine &line : found.lines)
        rows << GridRow {GridCell(line.item),
                         GridCell(line.rate.toPlainString(), QVariant::fromValue(line.rate)),
                         GridCell(line.amount.toPlainString(), QVariant::fromValue(line.amount))};
    MSFlexGrid1->setRows(rows);
}

bool Form2::mayChangeDiscounts() const
{
    return mayChangeAccountDiscounts(m_session);
}

void Form2::NewAccountDiscountLine()
{
    // A general rate stands for every item.
    if (!mayChangeDiscounts() || typedAmount(Text17) > Money() || Text2->text().isEmpty())
        return;
    for (QLineEdit *box : {Text8, Text16, Text34})
        box->clear();
    Frame5->show();
    Text8->setFocus();
}

void Form2::EditAccountDiscountLine()
{
    const int row = MSFlexGrid1->row();
    if (!mayChangeDiscounts() || !MSFlexGrid1->hasDataRows() || row < 1)
        return;
    Text8->setText(MSFlexGrid1->text(row, 0));
    Text16->setText(ToMoney(MSFlexGrid1->text(row, 1)).toPlainString());
    Text34->setText(ToMoney(MSFlexGrid1->text(row, 2)).toPlainString());
    Frame5->show();
    Text8->setFocus();
}

void Form2::SaveAccountDiscountLine()
{
    if (!mayChangeDiscounts() || !amountsReadable(Frame5))
        return;
    QString error;
    const AccountDiscountLine line {Text8->text(), typedAmount(Text16), typedAmount(Text34)};
    switch (::zepo::SaveAccountDiscountLine(m_session.sharedConnection, m_session.firmConnection,
                                            Text2->text(), line, &error)) {
    case DiscountLineSaved::Nothing:
        return;
    case DiscountLineSaved::UnknownItem:
        Text8->setFocus();
        return;
    case DiscountLineSaved::Failed:
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    case DiscountLineSaved::Saved:
        MSFlexGrid1->setFocus();
        Frame5->hide();
        FillAccountDiscountGrid();
        return;
    }
}

void Form2::DeleteAccountDiscountLine()
{
    const int row = MSFlexGrid1->row();
    if (!mayChangeDiscounts() || !MSFlexGrid1->hasDataRows() || row < 1)
        return;
    if (!askYes(u"SEÇİLEN ÜRÜN İSKONTOSU SİLİNECEKTİR! ONAYLIYOR MUSUNUZ?"_s, Answer::No, Icon::Warning))
        return;
    const QString error
        = ::zepo::DeleteAccountDiscountLine(m_session.sharedConnection, Text2->text(),
                                            MSFlexGrid1->text(row, 0), ToMoney(MSFlexGrid1->text(row, 1)));
    if (!error.isEmpty())
        say(u"Silme Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    FillAccountDiscountGrid();
}

void Form2::ShowAccountingCodes()
{
    if (Text2->text().isEmpty() || !card.shown())
        return;
    Text23->setText(m_loadedRow.value(u"b2"_s).toString());
    const AccountingCodeLines found = accountingCodeLines(m_session.sharedConnection, Text2->text());
    if (!found.ok()) {
        say(u"Muhasebe Veritabanı Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        Frame6->hide();
        return;
    }
    QList<GridRow> rows;
    for (const AccountingCodeLine &l : found.lines)
        rows << GridRow(QStringList {l.code, l.name, l.taxOffice, l.taxNumber, l.address});
    while (rows.size() < 249)
        rows << GridRow(QStringList(5));
    MSFlexGrid2->setRows(rows);
    Frame6->show();
    MSFlexGrid2->setFocus();
}

void Form2::SaveAccountingCodes()
{
    if (!maySaveAccountingCodes(m_session))
        return;
    QList<AccountingCodeLine> lines;
    for (int row = 1; row < MSFlexGrid2->rows(); ++row)
        lines << AccountingCodeLine {MSFlexGrid2->text(row, 0), MSFlexGrid2->text(row, 1),
                                     MSFlexGrid2->text(row, 2), MSFlexGrid2->text(row, 3),
                                     MSFlexGrid2->text(row, 4)};
    QString error;
    switch (::zepo::SaveAccountingCodes(m_session.sharedConnection, Text2->text(), Text23->text(), lines,
                                        &error)) {
    case AccountingCodesSaved::Nothing:
        return;
    case AccountingCodesSaved::NoCard:
        say(u"Cari Hesap Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    case AccountingCodesSaved::Failed:
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    case AccountingCodesSaved::Saved:
        m_loadedRow.insert(u"b2"_s, Text23->text());
        Frame6->hide();
        return;
    }
}

void Form2::CheckEInvoiceTaxpayer()
{
    const TaxpayerCheck check = ::zepo::CheckEInvoiceTaxpayer(m_session.firmConnection, Text14->text());
    if (check.registered)
        Check1->setChecked(true);
    if (check.mailbox)
        Text31->setText(*check.mailbox);
    if (check.title)
        Text3->setText(*check.title);
}

} // namespace zepo::accounts
