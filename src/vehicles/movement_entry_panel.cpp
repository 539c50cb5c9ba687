#include "vehicles/movement_entry_panel.h"

#include "core/dialogs.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/services.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "vehicles/Form502.h"
#include "vehicles/ledger/vehicle_ledger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using K = VehicleMovementKind;

const QString stockPayment = u"STOK"_s;
const QString previousKmCaption = u"Önceki Km : "_s;
const QString stockNameCaption = u"Stok İsmi : "_s;
const QColor kindButtonColour(192, 192, 255);

// Which boxes a kind opens.
struct KindPanels
{
    bool km = false, payment = true, paymentKind = true;
};

KindPanels panelsOf(const QString &kind)
{
    if (kind == K::Maintenance || kind == K::PeriodicJob || kind == K::Document)
        return {true, true, true};
    if (kind == K::Stock)
        return {true, true, false};
    return {};
}

// A km box: whole km regrouped while typed, a typed comma a point.
void holdAsKm(QLineEdit *box)
{
    mapTypedKeys(box, [](QChar c) { return c == u',' ? QChar(u'.') : c; });
    QObject::connect(box, &QLineEdit::textEdited, box, [box](const QString &text) {
        const QString shown = kmWhileTyping(text);
        if (shown != text) {
            box->setText(shown);
            box->end(false);
        }
    });
    QObject::connect(box, &QLineEdit::editingFinished, box, [box] {
        if (!box->text().isEmpty())
            box->setText(kmOnLeaving(box->text()));
    });
}

} // namespace

MovementEntryPanel::MovementEntryPanel(Form502 &screen)
    : QGroupBox(&screen)
    , m_screen(screen)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Frame1"_s);
    auto *column = new QVBoxLayout(this);
    column->addWidget(buildMain());
    auto *panels = new QHBoxLayout;
    for (QWidget *w :
         {buildKinds(), buildKm(), buildPayment(), buildPaymentKinds(), buildFuel(), buildIncome()})
        panels->addWidget(w);
    panels->addStretch();
    column->addLayout(panels);
    column->addWidget(buildTrips());
    declareKeys();
    hide();
}

QWidget *MovementEntryPanel::buildMain()
{
    const Controls c(&m_screen);
    auto *area = new QWidget(this);
    MaskEdBox1 = c.date(u"MaskEdBox1"_s, area);
    Text9 = c.edit(u"Text9"_s, area);
    Text43 = c.edit(u"Text43"_s, area);
    Text43->setToolTip(u"F4 İş Emri Listesi"_s);
    Cmd11 = new QPushButton(u"BUL"_s, area);
    Cmd11->setObjectName(u"Cmd11"_s);
    Cmd11->setFocusPolicy(Qt::NoFocus);
    Combo1 = c.combo(u"Combo1"_s, false, area);
    Combo1->addItems(m_screen.choices().drivers.isEmpty() ? QStringList {u"-"_s}
                                                          : m_screen.choices().drivers);
    Text12 = c.readOnly(u"Text12"_s, area);
    Text12->setFocusPolicy(Qt::StrongFocus);
    Combo2 = c.combo(u"Combo2"_s, false, area);
    Combo2->addItems({u"-"_s, u"Muayene"_s, u"Trafik Sigortası"_s, u"Kasko"_s, u"Egsoz Muayenesi"_s,
                      u"T9 ADR"_s, u"T9 Yıkama"_s, u"Koltuk Sigortası"_s});
    Text11 = c.edit(u"Text11"_s, area);
    Text14 = c.money(u"Text14"_s, m_screen.session().amountDecimals, area);
    Label12 = c.caption(u"Tutar"_s, u"Label12"_s, area);
    Label12->setBuddy(Text14);
    CMFKP = pictureButton(area, u"CMFKP"_s, QString(), u"ÇIKIŞ"_s);
    CMFKP->setFocusPolicy(Qt::NoFocus);
    connect(CMFKP, &QToolButton::clicked, this, &MovementEntryPanel::close);
    connect(Cmd11, &QPushButton::clicked, this, &MovementEntryPanel::ListTripsForMovement);

    auto *grid = formRows(area,
                          {{{u"Tarih"_s, MaskEdBox1},
                            {u"Fiş No"_s, Text9},
                            {u"Sefer Seç"_s, inOne(area, {Text43, Cmd11})},
                            {u"Personel"_s, Combo1}},
                           {{u"İşlem"_s, Text12}, {u"Evrak-Poliçe"_s, Combo2}, {u"Açıklama"_s, Text11, 2}}});
    auto *amount = new QHBoxLayout;
    amount->addWidget(Label12);
    amount->addWidget(Text14);
    amount->addStretch();
    amount->addWidget(CMFKP);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(grid);
    rows->addLayout(amount);
    paintOnFocus({MaskEdBox1, Text9, Text43, Combo1, Text12, Combo2, Text11, Text14});
    onFocus(Text12, [this] { openKinds(); });
    return area;
}

QWidget *MovementEntryPanel::buildKinds()
{
    const Controls c(&m_screen);
    Frame2 = c.panel(u"Frame2"_s, QString(), this);
    const QList<QPushButton *> kinds = c.flowButtons(Frame2,
                                                     {{u"Command8"_s, u"Avans"_s},
                                                      {u"Comm4"_s, u"Hgs"_s},
                                                      {u"Command9"_s, u"Bakım"_s},
                                                      {u"Command11"_s, u"Yakıt"_s},
                                                      {u"Command111"_s, u"Gelir"_s},
                                                      {u"CMD1"_s, u"Masraf"_s},
                                                      {u"CMDS"_s, u"Stok"_s},
                                                      {u"cmdc"_s, u"Cezalar"_s},
                                                      {u"cmdp"_s, u"Periyodik İşlem"_s},
                                                      {u"Evrak_police"_s, u"Evrak-Poliçe"_s}},
                                                     kindButtonColour);
    Command8 = kinds[0];
    Comm4 = kinds[1];
    Command9 = kinds[2];
    Command11 = kinds[3];
    Command111 = kinds[4];
    CMD1 = kinds[5];
    CMDS = kinds[6];
    cmdc = kinds[7];
    cmdp = kinds[8];
    Evrak_police = kinds[9];
    auto *list = new QVBoxLayout;
    for (QPushButton *b : kinds)
        list->addWidget(b);
    delete Frame2->layout();
    Frame2->setLayout(list);
    buttonKeys(*m_keys, kinds);
    const std::pair<QPushButton *, QString> chosen[]
        = {{Command8, K::Advance}, {Comm4, K::Toll}, {Command9, K::Maintenance}, {CMD1, K::Expense},
           {CMDS, K::Stock},       {cmdc, K::Fine},  {cmdp, K::PeriodicJob},     {Evrak_police, K::Document}};
    for (const auto &[button, kind] : chosen)
        connect(button, &QPushButton::clicked, this, [this, kind] { chooseKind(kind); });
    connect(Command11, &QPushButton::clicked, this, &MovementEntryPanel::openFuel);
    connect(Command111, &QPushButton::clicked, this, [this] { chooseKind(K::Income); });
    Frame2->hide();
    return Frame2;
}

QWidget *MovementEntryPanel::buildKm()
{
    const Controls c(&m_screen);
    Frame10 = c.panel(u"Frame10"_s, QString(), this);
    DTPicker1 = c.date(u"DTPicker1"_s, Frame10);
    Text41 = c.edit(u"Text41"_s, Frame10);
    Text42 = c.edit(u"Text42"_s, Frame10);
    Text42->setToolTip(u"F2 : Tarihe Uygun Km Seç"_s);
    for (QLineEdit *km : {Text41, Text42}) {
        km->setAlignment(Qt::AlignRight);
        holdAsKm(km);
    }
    Frame10->setLayout(formRows(
        Frame10, {{{u"Geçerlilik"_s, DTPicker1}}, {{u"KM Ömrü"_s, Text41}}, {{u"Mevcut KM"_s, Text42}}}));
    paintOnFocus({DTPicker1, Text41, Text42});
    Frame10->hide();
    return Frame10;
}

QWidget *MovementEntryPanel::buildPayment()
{
    const Controls c(&m_screen);
    Frame7 = c.panel(u"Frame7"_s, QString(), this);
    Text39 = c.readOnly(u"Text39"_s, Frame7);
    Text39->setFocusPolicy(Qt::StrongFocus);
    Text36 = c.combo(u"Text36"_s, true, Frame7);
    Text36->addItems(m_screen.choices().cashBoxes);
    Text36->setCurrentText(QString());
    cm3 = c.captionButton(u"cm3"_s, u"F4"_s, Frame7);
    Text37 = c.edit(u"Text37"_s, Frame7);
    Frame7->setLayout(formRows(Frame7,
                               {{{u"Ödeme Şekli"_s, Text39}},
                                {{u"Hs.Kodu"_s, inOne(Frame7, {Text36, cm3})}},
                                {{u"Hs.Adı"_s, Text37}}}));
    paintOnFocus({Text39, Text36, Text37});
    onFocus(Text39, [this] { openPaymentKinds(0); });
    connect(cm3, &QPushButton::clicked, this, [this] { openPickers(false); });
    Frame7->hide();
    return Frame7;
}

QWidget *MovementEntryPanel::buildPaymentKinds()
{
    const Controls c(&m_screen);
    Frame9 = c.panel(u"Frame9"_s, QString(), this);
    const QList<QPushButton *> kinds = c.flowButtons(
        Frame9, {{u"CNKT"_s, cashPayment}, {u"cvdl"_s, accountPayment}, {u"cbnp"_s, bankPayment}},
        kindButtonColour);
    CNKT = kinds[0];
    cvdl = kinds[1];
    cbnp = kinds[2];
    auto *list = new QVBoxLayout;
    for (QPushButton *b : kinds)
        list->addWidget(b);
    delete Frame9->layout();
    Frame9->setLayout(list);
    buttonKeys(*m_keys, kinds);
    for (QPushButton *b : kinds)
        connect(b, &QPushButton::clicked, this, [this, b] { choosePayment(b->text()); });
    Frame9->hide();
    return Frame9;
}

QWidget *MovementEntryPanel::buildFuel()
{
    const Controls c(&m_screen);
    const int decimals = m_screen.session().amountDecimals;
    Frame3 = c.panel(u"Frame3"_s, QString(), this);
    Text19 = c.money(u"Text19"_s, 0, Frame3);
    Text20 = c.money(u"Text20"_s, decimals, Frame3);
    Text21 = c.money(u"Text21"_s, 4, Frame3);
    Text22 = c.money(u"Text22"_s, decimals, Frame3);
    Label16 = c.caption(previousKmCaption + u"0"_s, u"Label16"_s, Frame3);
    Label29 = c.caption(QString(), u"Label29"_s, Frame3);
    Check1 = new QCheckBox(u"Stoktan Alım"_s, Frame3);
    Check1->setObjectName(u"Check1"_s);

    Frame12 = c.panel(u"Frame12"_s, QString(), Frame3);
    Text40 = c.readOnly(u"Text40"_s, Frame12);
    Text40->setFocusPolicy(Qt::StrongFocus);
    Text35 = c.combo(u"Text35"_s, true, Frame12);
    Text35->addItems(m_screen.choices().cashBoxes);
    Text35->setCurrentText(QString());
    CM1 = c.captionButton(u"CM1"_s, u"F4"_s, Frame12);
    Text34 = c.edit(u"Text34"_s, Frame12);
    Frame12->setLayout(formRows(Frame12,
                                {{{u"Ödeme Şekli"_s, Text40}},
                                 {{u"Hs Kodu"_s, inOne(Frame12, {Text35, CM1})}},
                                 {{u"Hs.İsmi"_s, Text34}}}));
    Frame12->show();

    Frame11 = c.panel(u"Frame11"_s, u"Stok Bilgileri"_s, Frame3);
    Text44 = c.edit(u"Text44"_s, Frame11);
    ST_SEC = c.captionButton(u"ST_SEC"_s, u"SERVER'I SEÇ"_s, Frame11);
    Label39 = c.caption(stockNameCaption, u"Label39"_s, Frame11);
    Frame11->setLayout(
        formRows(Frame11, {{{u"Stok Kodu"_s, inOne(Frame11, {Text44, ST_SEC})}}, {{QString(), Label39}}}));
    Frame11->hide();

    auto *rows = new QVBoxLayout(Frame3);
    rows->addLayout(formRows(Frame3,
                             {{{u"KM / Saat"_s, Text19}},
                              {{u"Miktar"_s, Text20}},
                              {{u"Fiyat"_s, Text21}},
                              {{u"Tutar"_s, Text22}}}));
    rows->addWidget(Label16);
    rows->addWidget(Label29);
    rows->addWidget(Check1);
    auto *side = new QHBoxLayout;
    side->addWidget(Frame12);
    side->addWidget(Frame11);
    rows->addLayout(side);
    paintOnFocus({Text19, Text20, Text21, Text22, Text40, Text35, Text34, Text44});
    onFocus(Text40, [this] { openPaymentKinds(1); });
    onFocus(Text22, [this] { m_fuelMode = fuelAmountMode(Text20->value(), Text21->value()); });
    connect(Text22, &MoneyBox::valueChanged, this, [this] { fuelAmountTypedIn(); });
    connect(Check1, &QCheckBox::clicked, this, [this] { fuelStockChosen(true); });
    connect(ST_SEC, &QPushButton::clicked, this, &MovementEntryPanel::fuelStockEntered);
    connect(CM1, &QPushButton::clicked, this, [this] { openPickers(true); });
    Frame3->hide();
    return Frame3;
}

QWidget *MovementEntryPanel::buildIncome()
{
    const Controls c(&m_screen);
    const int decimals = m_screen.session().amountDecimals;
    Frame5 = c.panel(u"Frame5"_s, QString(), this);
    Text32 = c.money(u"Text32"_s, decimals, Frame5);
    Text33 = c.money(u"Text33"_s, 4, Frame5);
    Text30 = c.money(u"Text30"_s, decimals, Frame5);
    Frame5->setLayout(
        formRows(Frame5, {{{u"Miktar"_s, Text32}}, {{u"Fiyat"_s, Text33}}, {{u"Tutar"_s, Text30}}}));
    paintOnFocus({Text32, Text33, Text30});
    for (MoneyBox *box : {Text32, Text33})
        connect(box, &MoneyBox::valueChanged, this, [this] { incomeChanged(); });
    connect(Text30, &MoneyBox::valueChanged, this, [this] { incomeAmountTyped(); });
    Frame5->hide();
    return Frame5;
}

QWidget *MovementEntryPanel::buildTrips()
{
    const Controls c(&m_screen);
    Frame8 = c.panel(u"Frame8"_s, u"İş Seçimi"_s, this);
    MSFlexGrid2 = named(new Grid(Frame8), u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(m_screen.session().screenScale);
    MSFlexGrid2->setColumns({GridColumn(u"Tarih"_s, 1150).aligned(Qt::AlignLeft | Qt::AlignVCenter),
                             GridColumn(u"Güzergah"_s, 6500).aligned(Qt::AlignLeft | Qt::AlignVCenter),
                             GridColumn(QString(), 0),
                             GridColumn(u"Yakıt"_s, 1100).ofKind(GridKind::Money, 4),
                             GridColumn(u"Avans"_s, 1100).ofKind(GridKind::Money, 4)});
    MSFlexGrid2->setSortOnHeadingClick(false);
    ch1 = pictureButton(Frame8, u"ch1"_s, QString(), u"SEÇ"_s);
    ch2 = pictureButton(Frame8, u"ch2"_s, QString(), u"ÇIKIŞ"_s);
    auto *buttons = new QVBoxLayout;
    for (QToolButton *b : {ch1, ch2}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b);
    }
    buttons->addStretch();
    auto *row = new QHBoxLayout(Frame8);
    row->addWidget(MSFlexGrid2, 1);
    row->addLayout(buttons);
    connect(ch1, &QToolButton::clicked, this, &MovementEntryPanel::pickTrip);
    connect(MSFlexGrid2, &Grid::rowActivated, this, &MovementEntryPanel::pickTrip);
    connect(ch2, &QToolButton::clicked, this, [this] {
        Frame8->hide();
        Text43->setFocus(Qt::OtherFocusReason);
    });
    Frame8->hide();
    return Frame8;
}

void MovementEntryPanel::declareKeys()
{
    KeyTable &k = *m_keys;
    const KeyTable::Keys enter {Qt::Key_Return, Qt::Key_Enter};
    k.add({MaskEdBox1}, enter, [this] { dateEntered(); });
    k.add({Text9}, enter, [this] { Text43->setFocus(Qt::OtherFocusReason); });
    k.add({Text43}, enter, [this] { tripEntered(); });
    k.add({Text43}, {Qt::Key_F4}, [this] { ListTripsForMovement(); });
    k.add({Combo1}, enter, [this] { Text12->setFocus(Qt::OtherFocusReason); });
    k.add({Combo2}, enter, [this] { Text11->setFocus(Qt::OtherFocusReason); });
    k.add({Text11}, enter, [this] { describedEntered(); });
    k.add({Text14, Text37}, enter, [this] { save(); });
    k.add({DTPicker1}, enter, [this] {
        if (DTPicker1->date().isValid() && DTPicker1->date() >= MaskEdBox1->date())
            Text41->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text41}, enter, [this] { Text42->setFocus(Qt::OtherFocusReason); });
    k.add({Text42}, enter, [this] { currentKmEntered(); });
    k.add({Text42}, {Qt::Key_F2}, [this] {
        Text42->setText(plateReadingBefore(m_screen.session().firmConnection, m_screen.Text2->text(),
                                           MaskEdBox1->date(), true)
                            .format(0));
    });
    k.add({Text36}, enter, [this] { accountCodeEntered(); });
    k.add({Text36}, {Qt::Key_F4}, [this] { openPickers(false); });
    // The fuel panel.
    k.add({Text19}, enter, [this] { fuelKmEntered(); });
    k.add({Text20}, enter, [this] { Text21->setFocus(Qt::OtherFocusReason); });
    k.add({Text21}, enter, [this] { fuelPriceEntered(); });
    k.add({Text22}, enter, [this] { saveFuel(false); });
    // A modifier held on Enter confirms the payment side as it stands.
    k.add({Text22},
          {Qt::ShiftModifier | Qt::Key_Return, Qt::ControlModifier | Qt::Key_Return,
           Qt::AltModifier | Qt::Key_Return, Qt::ShiftModifier | Qt::Key_Enter,
           Qt::ControlModifier | Qt::Key_Enter, Qt::AltModifier | Qt::Key_Enter},
          [this] { saveFuel(true); });
    k.add({Text34}, enter, [this] {
        if (!Text34->text().isEmpty())
            saveFuel(true);
    });
    k.add({Text35}, enter, [this] { fuelCodeEntered(); });
    k.add({Text35}, {Qt::Key_F4}, [this] { openPickers(true); });
    k.add({Text44}, enter, [this] { fuelStockEntered(); });
    // The income panel.
    k.add({Text32}, enter, [this] {
        if (Text32->value() > Money())
            Text33->setFocus(Qt::OtherFocusReason);
    });
    k.add({Text33}, enter, [this] { Text30->setFocus(Qt::OtherFocusReason); });
    k.add({Text30}, enter, [this] { saveIncome(); });
    k.add({MSFlexGrid2}, {Qt::Key_Escape}, [this] { ch2->click(); });

    k.add({MaskEdBox1, Text9, Text11, Text14, Text32, Text33, Text30, Text34, Text36, Text37},
          {Qt::Key_Escape}, [this] { close(); });
    k.add({Text12}, {Qt::Key_Escape}, [this] { hide(); });
    k.add({Text19, Text20, Text21, Text22}, {Qt::Key_Escape}, [this] { hideFuel(); });
}

void MovementEntryPanel::open()
{
    show();
    Combo1->setCurrentIndex(0);
    for (QLineEdit *box : {Text39, Text37, Text9, Text11, Text12, Text43, Text40, Text34, Text41})
        box->clear();
    Text36->setCurrentText(QString());
    Text35->setCurrentText(QString());
    for (MoneyBox *box : {Text14, Text30, Text32, Text33, Text22, Text20, Text19})
        box->clearValue();
    MaskEdBox1->setDate(today());
    DTPicker1->setDate(today());
    Combo2->setCurrentIndex(0);
    for (QWidget *w : {Frame2, Frame9, Frame10, Frame7, Frame5, Frame3, Frame8})
        w->hide();
    showField(Combo2, false);
    Label12->setText(u"Tutar"_s);
    m_target = 0;
    MaskEdBox1->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::close()
{
    hide();
    m_screen.MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::hideFuel()
{
    Frame3->hide();
    Frame2->hide();
    m_screen.MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::dateEntered()
{
    const QDate date = MaskEdBox1->date();
    if (!date.isValid())
        return;
    if (date > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    Text9->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::tripEntered()
{
    const TripCheck check = checkMovementTrip(m_screen.session().firmConnection, ToMoney(Text43->text()));
    if (!check.error.isEmpty()) {
        say(u"Sefer Okunamadı!\n"_s + check.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (!check.found) {
        say(u"Sefer Bulunamadı !!!"_s, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Combo1->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::openKinds()
{
    Frame2->show();
    for (QWidget *w : {Frame3, Frame5, Frame7, Frame9, Frame8})
        w->hide();
    m_screen.Frame6->hide();
    Command8->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::chooseKind(const QString &kind)
{
    Text12->setText(kind);
    Frame2->hide();
    Frame3->hide();
    const bool income = kind == K::Income;
    const KindPanels panels = income ? KindPanels {false, false, false} : panelsOf(kind);
    Frame5->setVisible(income);
    Frame10->setVisible(panels.km);
    Frame7->setVisible(panels.payment);
    showField(Text39, panels.paymentKind);
    showField(Combo2, kind == K::Document);
    Label12->setText(kind == K::Stock ? u"Miktar"_s : u"Tutar"_s);
    if (kind == K::PeriodicJob || kind == K::Document)
        DTPicker1->setDate(MaskEdBox1->date());
    if (kind == K::Document)
        Combo2->setFocus(Qt::OtherFocusReason);
    else
        Text11->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::openFuel()
{
    Text12->setText(K::Fuel);
    for (QWidget *w : {Frame10, Frame7, Frame2, Frame5})
        w->hide();
    showField(Combo2, false);
    QString error;
    const Money previous
        = previousFuelReading(m_screen.session().firmConnection, m_screen.Text2->text(), &error);
    if (!error.isEmpty())
        say(u"Araç Hareketleri Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    Label16->setText(previousKmCaption + previous.format(0));
    Frame3->show();
    if (ToMoney(ReadIniValue(u"Parametreler"_s, u"Arac_Yakit_Stokmu"_s, optionsIni())) > Money()) {
        Check1->setChecked(true);
        fuelStockChosen(false);
    }
    Text11->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::describedEntered()
{
    const QString kind = Text12->text();
    if (kind == K::Fuel)
        Text19->setFocus(Qt::OtherFocusReason);
    else if (kind == K::Income)
        Text32->setFocus(Qt::OtherFocusReason);
    else
        Text14->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::openPaymentKinds(int target)
{
    m_target = target;
    Frame9->show();
    const QString now = (target == 0 ? Text39 : Text40)->text();
    QPushButton *current = now == cashPayment ? CNKT : now == bankPayment ? cbnp : cvdl;
    current->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::choosePayment(const QString &payment)
{
    const bool fuel = m_target == 1;
    QLineEdit *kindBox = fuel ? Text40 : Text39;
    QComboBox *codeBox = fuel ? Text35 : Text36;
    kindBox->setText(payment);
    if (payment == cashPayment)
        codeBox->setCurrentText(u"MERKEZ"_s);
    Frame9->hide();
    m_target = 0;
    codeBox->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::currentKmEntered()
{
    const Money km = kmValue(Text42->text());
    const QString kind = Text12->text();
    if (km <= Money()) {
        if (kind == K::Document)
            Text39->setFocus(Qt::OtherFocusReason);
        return;
    }
    QString error;
    const Money last = plateReadingBefore(m_screen.session().firmConnection, m_screen.Text2->text(),
                                          MaskEdBox1->date(), false, &error);
    if (!error.isEmpty()) {
        say(u"Araç Hareketleri Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (km < last) {
        say(u"KM Saatini Kontrol Edin Sistemdeki Son Sayaç:"_s + last.toPlainString(), Icon::None, QString());
        return;
    }
    if (kind == K::Stock)
        Text36->setFocus(Qt::OtherFocusReason);
    else
        Text39->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::accountCodeEntered()
{
    const Session &s = m_screen.session();
    QString error;
    const std::optional<QString> name
        = paymentSideName(s.firmConnection, s.sharedConnection, Text12->text(), Text39->text(),
                          Text36->currentText().trimmed(), &error);
    if (!error.isEmpty())
        say(u"Hesap Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    if (!name)
        return;
    Text37->setText(*name);
    Text37->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::openPickers(bool fuelPanel)
{
    const QString payment = (fuelPanel ? Text40 : Text39)->text();
    QStringList lists;
    if (payment == accountPayment)
        lists << u"Form185"_s;
    if (payment == bankPayment)
        lists << u"Form81"_s;
    if (!fuelPanel && Text12->text() == K::Stock)
        lists << u"Form187"_s;
    for (const QString &list : lists)
        ScreenRegistry::instance().show(list, {}, replyTo<QString>(this, [this, list](const QString &code) {
                                            answerPicked(list, code);
                                        }));
}

void MovementEntryPanel::answerPicked(const QString &list, const QString &code)
{
    if (!isVisible())
        return;
    if (list == u"Form81") {
        // A bank: its code and name into the open side.
        QString error;
        const std::optional<BankCard> card = bankCard(m_screen.session().sharedConnection, code, &error);
        if (!card)
            return;
        const bool payment = Frame7->isVisible();
        (payment ? Text36 : Text35)->setCurrentText(card->code);
        QLineEdit *name = payment ? Text37 : Text34;
        name->setText(card->name);
        name->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (Frame3->isVisible()) {
        if (list != u"Form185")
            return;
        Text35->setCurrentText(code);
        fuelCodeEntered();
        return;
    }
    if (!Frame7->isVisible())
        return;
    Text36->setCurrentText(code);
    accountCodeEntered();
}

Money MovementEntryPanel::previousReading() const
{
    return ToMoney(Label16->text().mid(previousKmCaption.size()).remove(u','));
}

void MovementEntryPanel::fuelKmEntered()
{
    const Money km = Text19->value(), previous = previousReading();
    if (km <= previous)
        return;
    const Money litres = expectedLitres(
        vehicleLitresPer100(m_screen.session().firmConnection, m_screen.vehicleNo()), km - previous);
    Label29->setText(u"ALMASI GEREKEN :"_s + litres.format(m_screen.session().amountDecimals));
    Text20->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::fuelPriceEntered()
{
    Text22->setValue(fuelAmount(Text20->value(), Text21->value()));
    Text22->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::fuelAmountTypedIn()
{
    if (m_setting || !Text22->hasFocus() || m_fuelMode == FuelAmountMode::None)
        return;
    const FuelFigures f = fuelAmountTyped({Text20->value(), Text21->value(), Text22->value()}, m_fuelMode);
    m_setting = true;
    if (m_fuelMode == FuelAmountMode::Quantity)
        Text20->setValue(f.quantity);
    else
        Text21->setValue(f.price);
    m_setting = false;
}

void MovementEntryPanel::fuelStockChosen(bool userClick)
{
    const bool fromStock = Check1->isChecked();
    Frame12->setVisible(!fromStock);
    Frame11->setVisible(fromStock);
    if (fromStock) {
        Text40->setText(stockPayment);
        Text44->setText(firmFuelStockCode(m_screen.session().firmConnection));
        fuelStockEntered();
    }
    if (userClick)
        WriteIniValue(u"Parametreler"_s, u"Arac_Yakit_Stokmu"_s, fromStock ? u"1"_s : u"0"_s, optionsIni());
}

void MovementEntryPanel::fuelStockEntered()
{
    QString error;
    const std::optional<FuelStock> stock
        = fuelStock(m_screen.session().firmConnection, Text44->text().trimmed(), &error);
    if (!stock) {
        Text34->clear();
        Text35->setCurrentText(QString());
        Text40->clear();
        Label39->setText(stockNameCaption);
        return;
    }
    Label39->setText(stockNameCaption + stock->name);
    Text40->setText(stockPayment);
    Text35->setCurrentText(stock->code);
    Text34->setText(stock->name);
    if (stock->latestPrice)
        Text21->setValue(*stock->latestPrice);
}

void MovementEntryPanel::fuelCodeEntered()
{
    const Session &s = m_screen.session();
    QString error;
    const std::optional<QString> name = fuelSideName(s.firmConnection, s.sharedConnection, Text40->text(),
                                                     Text35->currentText().trimmed(), &error);
    if (!error.isEmpty())
        say(u"Hesap Okunamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
    if (!name)
        return;
    Text34->setText(*name);
    Text34->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::incomeChanged()
{
    if (m_setting)
        return;
    m_setting = true;
    Text30->setValue(incomeAmount(Text32->value(), Text33->value()));
    m_setting = false;
}

void MovementEntryPanel::incomeAmountTyped()
{
    if (m_setting || !Text30->hasFocus())
        return;
    const std::optional<Money> price = incomePrice(Text30->value(), Text32->value());
    if (!price)
        return;
    // The amount stays as typed while it is typed; the save takes quantity × this price.
    m_setting = true;
    Text33->setValue(*price);
    m_setting = false;
}

VehicleMovement MovementEntryPanel::movement() const
{
    VehicleMovement m;
    m.vehicleNo = m_screen.vehicleNo();
    m.vehicleCode = m_screen.Text1->text();
    m.plate = m_screen.Text2->text();
    m.date = MaskEdBox1->date();
    m.slipNumber = Text9->text().trimmed();
    m.trip = ToMoney(Text43->text()).wholePart();
    m.driver = Combo1->currentText();
    m.kind = Text12->text();
    m.documentType = Combo2->currentText();
    m.text = Text11->text();
    m.validity = DTPicker1->date();
    m.kmLife = kmValue(Text41->text());
    const bool fuel = m.kind == K::Fuel;
    if (fuel) {
        m.amount = Text22->value();
        m.km = Text19->value();
        m.litres = Text20->value();
        m.litrePrice = Text21->value();
        m.previousKm = previousReading();
        m.fromStock = Check1->isChecked();
        m.payment = Text40->text();
        m.accountCode = m.fromStock ? Text44->text().trimmed() : Text35->currentText().trimmed();
        m.accountName = Text34->text();
        return m;
    }
    m.amount = Text14->value();
    m.km = kmValue(Text42->text());
    m.payment = Text39->text();
    m.paymentShown = Frame7->isVisibleTo(this);
    m.accountCode = Text36->currentText().trimmed();
    m.accountName = Text37->text();
    m.incomeQuantity = Text32->value();
    m.incomePrice = Text33->value();
    m.incomeAmount = incomeAmount(m.incomeQuantity, m.incomePrice);
    return m;
}

void MovementEntryPanel::save()
{
    if (Text14->value() <= Money() || !amountsReadable(this))
        return;
    finish(SaveVehicleMovement(vehiclePostingWork(m_screen.session()), movement()), false);
}

void MovementEntryPanel::saveFuel(bool sideConfirmed)
{
    if (!amountsReadable(this))
        return;
    VehicleMovement m = movement();
    m.sideConfirmed = sideConfirmed;
    if (m.amount <= Money() || m.litres <= Money())
        return;
    finish(SaveFuelMovement(vehiclePostingWork(m_screen.session()), m), true);
}

void MovementEntryPanel::saveIncome()
{
    if (!amountsReadable(this))
        return;
    VehicleMovement m = movement();
    m.kind = K::Income;
    // A typed amount over a quantity books as quantity × its price, as the boxes show after it.
    if (m.incomeQuantity > Money()) {
        m_setting = true;
        Text30->setValue(m.incomeAmount);
        m_setting = false;
    } else {
        m.incomeAmount = Text30->value();
    }
    finish(SaveVehicleIncome(vehiclePostingWork(m_screen.session()), m), false);
}

void MovementEntryPanel::finish(const postings::PostingOutcome &o, bool fuel)
{
    if (o.booked()) {
        hide();
        m_screen.ReloadVehicleLedger(m_screen.vehicleNo());
        return;
    }
    if (!o.message.isEmpty())
        say(o.message, o.kind == postings::PostingOutcome::Kind::Failed ? Icon::Critical : o.icon, o.title);
    QWidget *box = nullptr;
    switch (VehicleMovementBox(o.focus)) {
    case AmountBox:
        box = fuel ? static_cast<QWidget *>(Text22) : Text14;
        break;
    case ValidityBox:
        box = DTPicker1;
        break;
    case DocumentTypeBox:
        box = Combo2;
        break;
    case PaymentKindBox:
        box = fuel ? Text40 : Text39;
        break;
    case AccountCodeBox:
        box = Text36;
        break;
    case KmBox:
        box = Text42;
        break;
    case FuelStockBox:
        box = Text44;
        break;
    case NoMovementBox:
        break;
    }
    if (box && box->isVisible())
        box->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::ListTripsForMovement()
{
    const TripsForMovement trips = vehicles::ListTripsForMovement(m_screen.session().firmConnection,
                                                                  m_screen.vehicleNo(), MaskEdBox1->date());
    if (!trips.error.isEmpty()) {
        say(u"Seferler Okunamadı!\n"_s + trips.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    m_trips = trips.rows;
    QList<GridRow> rows;
    for (const TripForMovement &t : m_trips) {
        GridRow row;
        row << GridCell::date(t.date);
        row.addText(QString(t.route));
        row << GridCell::number(t.posting);
        row.addAmount(t.fuel).addAmount(t.advance);
        rows << row;
    }
    Frame8->show();
    MSFlexGrid2->setRows(rows);
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void MovementEntryPanel::pickTrip()
{
    const int r = MSFlexGrid2->row();
    if (r < 1 || r > m_trips.size())
        return;
    const TripForMovement &trip = m_trips.at(r - 1);
    for (const QString &question : tripPickQuestions(Text12->text(), trip)) {
        if (!askYes(question, Answer::No, Icon::Warning, u"UYARI"_s)) {
            MSFlexGrid2->setFocus(Qt::OtherFocusReason);
            return;
        }
    }
    Text43->setText(QString::number(trip.posting));
    Text11->setText(trip.route.left(80));
    Frame8->hide();
    Text43->setFocus(Qt::OtherFocusReason);
}

} // namespace zepo::vehicles
