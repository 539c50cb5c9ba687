#include "vehicles/Form500.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_style.h"
#include "vehicles/card/vehicle_card.h"
#include "vehicles/requests.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

const QString phoneMask = u"0 000 000 00 00;_"_s;

QToolButton *textButton(QWidget *parent, const QString &name, const QString &text, const QString &tip)
{
    QToolButton *b = pictureButton(parent, name, QString(), tip);
    b->setText(text);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

Form500::Form500(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form500"_s);
    setWindowTitle(u"ARAÇ TANIMLARI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    Label9 = c.boldCaption(QString(), u"Label9"_s);
    Label9->setStyleSheet(u"color: red; font-weight: bold"_s);
    m_card.setModeLabel(Label9, u"YENİ KAYIT BÖLÜMÜ"_s, u"DÜZELTME BÖLÜMÜ"_s);
    auto *outer = new QVBoxLayout(this);
    outer->addLayout(m_card.commandBar({{CardCommand::Search, u"b10"_s, {}, u"ARA"_s},
                                        {CardCommand::New, u"b9"_s, {}, u"YENİ KAYIT"_s},
                                        {CardCommand::Correct, u"b7"_s, {}, u"DÜZELT"_s},
                                        {CardCommand::Delete, u"b4"_s, {}, u"SİL"_s},
                                        {CardCommand::Save, u"b6"_s, {}, u"KAYDET"_s},
                                        {CardCommand::Close, u"b1"_s, {}, u"ÇIKIŞ"_s},
                                        {CardCommand::Cancel, u"Cmipt"_s}}));
    outer->addWidget(buildBoxes());
    outer->addStretch();
    bindFields();
    declareCommands();
    declareKeys();
    m_activation = new ScreenActivation(this, [this] { activated(); });
    ClearVehicleCard();
    resize(1000, 700);
}

QWidget *Form500::buildBoxes()
{
    const Controls c(this);
    auto *area = new QWidget(this);
    const auto edit = [&](const QString &name) { return c.edit(name, area); };
    Text2 = edit(u"Text2"_s);
    Text3 = edit(u"Text3"_s);
    Text4 = edit(u"Text4"_s);
    Text4->setToolTip(u"F4 : PERSONEL LİSTESİ"_s);
    Text5 = edit(u"Text5"_s);
    Text6 = edit(u"Text6"_s);
    Combo1 = c.combo(u"Combo1"_s, true, area);
    Combo1->addItems(vehicleTypes());
    Combo1->setCurrentIndex(-1);
    const int decimals = m_session.amountDecimals;
    Text26 = c.money(u"Text26"_s, decimals, area);
    Text27 = c.money(u"Text27"_s, decimals, area);
    Text25 = edit(u"Text25"_s);
    Text11 = edit(u"Text11"_s);
    Text9 = edit(u"Text9"_s);
    MaskEdBox7 = edit(u"MaskEdBox7"_s);
    MaskEdBox7->setInputMask(phoneMask);
    Text28 = c.money(u"Text28"_s, decimals, area);
    Text15 = edit(u"Text15"_s);
    CB = textButton(area, u"CB"_s, u"..."_s, u"CARİ LİSTE"_s);
    Text13 = edit(u"Text13"_s);
    Text14 = edit(u"Text14"_s);
    text17 = c.combo(u"text17"_s, true, area);
    text17->addItems(withholdingRatios());
    Text22 = edit(u"Text22"_s);
    Text22->setToolTip(u"F4 : GİDER LİSTESİ"_s);
    Text16 = edit(u"Text16"_s);
    Text12 = edit(u"Text12"_s);
    Text1 = edit(u"Text1"_s);
    Text7 = edit(u"Text7"_s);
    Text18 = edit(u"Text18"_s);
    Check1 = named(new QCheckBox(u"Öz Mal"_s, area), u"Check1"_s);
    Check1->setFocusPolicy(Qt::NoFocus);
    QList<DateBox *> dates;
    for (const char *name :
         {"MaskEdBox1", "MaskEdBox2", "MaskEdBox3", "MaskEdBox4", "MaskEdBox5", "MaskEdBox6", "MaskEdBox8",
          "MaskEdBox9", "MaskEdBox11", "MaskEdBox10", "MaskEdBox12", "MaskEdBox13", "MaskEdBox14"})
        dates << c.date(QString::fromLatin1(name), area);
    MaskEdBox1 = dates[0], MaskEdBox2 = dates[1], MaskEdBox3 = dates[2], MaskEdBox4 = dates[3];
    MaskEdBox5 = dates[4], MaskEdBox6 = dates[5], MaskEdBox8 = dates[6], MaskEdBox9 = dates[7];
    MaskEdBox11 = dates[8], MaskEdBox10 = dates[9], MaskEdBox12 = dates[10], MaskEdBox13 = dates[11];
    MaskEdBox14 = dates[12];
    Text20 = c.money(u"Text20"_s, decimals, area);
    Text19 = c.money(u"Text19"_s, decimals, area);
    Text21 = c.money(u"Text21"_s, decimals, area);
    for (MoneyBox *total : {Text20, Text19, Text21}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
    }
    Command15 = textButton(area, u"Command15"_s, u"HESABINI SIFIRLA"_s, u"HESABINI SIFIRLA"_s);
    Command24 = textButton(area, u"Command24"_s, u"MEVCUT EVRAKLAR"_s, u"MEVCUT EVRAKLAR"_s);

    auto *unit = new QLabel(u"/(100KM) - /(24H)"_s, area);
    auto *rows = new QVBoxLayout(area);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->addLayout(formRows(
        area,
        {{{u"Araç Kodu"_s, Text2}, {u"Plakası"_s, Text3}, {QString(), Check1}},
         {{u"Sorumlusu"_s, Text4}, {u"Marka / Model"_s, Text5}, {u"Model Yılı"_s, Text6}},
         {{u"Araç Tipi"_s, Combo1}, {u"Boş Ağırlık"_s, Text26}, {u"Yük Haddi"_s, Text27}},
         {{u"Motor No"_s, Text25}, {u"Şase No"_s, Text11}, {u"Koltuk Sayısı"_s, Text9}},
         {{u"Araç Telefonu"_s, MaskEdBox7},
          {u"Yakıt Dilimi Lt-Saat"_s, inOne(area, {Text28, unit})},
          {u"Kiralık Cari Kodu"_s, inOne(area, {Text15, CB})}},
         {{u"Şoför-1"_s, Text13}, {u"Şoför-2"_s, Text14}, {u"Tevkifat Oranı"_s, text17}},
         {{u"Gider Kodu"_s, Text22}, {u"Mevcut KM / Saat"_s, Text16}, {u"Son Bakım KM / Saat"_s, Text12}},
         {{u"Bakım Periyodu (Ay)"_s, Text1}, {u"Bakım Periyodu (KM)"_s, Text7}},
         {{u"Açıklama"_s, Text18}}}));
    auto *expiry = c.panel(u"Frame1"_s, u"Bitiş Tarihleri"_s, area);
    expiry->setLayout(formRows(expiry,
                               {{{u"Koltuk Sigortası Sonu"_s, MaskEdBox1},
                                 {u"Trafik Sigorta Sonu"_s, MaskEdBox2},
                                 {u"Kasko Sonu"_s, MaskEdBox3}},
                                {{u"Periyodik Bakım Sonu"_s, MaskEdBox4},
                                 {u"Resmi Çalışma İzin Sonu"_s, MaskEdBox5},
                                 {u"Özel İzin Sonu"_s, MaskEdBox6}},
                                {{u"Muayene Bitiş Tarihi"_s, MaskEdBox8},
                                 {u"Egsoz Muayene Sonu"_s, MaskEdBox9},
                                 {u"T9 Yıkama"_s, MaskEdBox11}},
                                {{u"T9 ADR"_s, MaskEdBox10},
                                 {u"Tehlikeli Madde Sigortası"_s, MaskEdBox12},
                                 {u"Yurtdışı Muayene"_s, MaskEdBox13}},
                                {{u"Yeşil Sigorta"_s, MaskEdBox14}}}));
    expiry->show();
    rows->addWidget(expiry);
    rows->addLayout(
        formRows(area, {{{u"Toplam Gelir"_s, Text20}, {u"Toplam Gider"_s, Text19}, {u"Kalan"_s, Text21}}}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Command15);
    buttons->addWidget(Command24);
    buttons->addStretch();
    rows->addLayout(buttons);

    for (QWidget *box : QList<QWidget *> {Text2,  Text3,  Text4,  Text5,      Text6,  Combo1, Text26, Text27,
                                          Text25, Text11, Text9,  MaskEdBox7, Text28, Text15, Text13, Text14,
                                          text17, Text22, Text16, Text12,     Text1,  Text7,  Text18})
        colourTextOnFocus(box);
    for (DateBox *date : dates)
        colourTextOnFocus(date);
    return area;
}

void Form500::bindFields()
{
    const QList<std::pair<QWidget *, const char *>> texts {
        {Text2, "kod"},     {Text3, "plaka"},    {Text4, "marka"},    {Text5, "tip"},     {Text25, "motorno"},
        {Text11, "saseno"}, {MaskEdBox7, "tel"}, {Text15, "firma"},   {Text13, "sofor1"}, {Text14, "sofor2"},
        {Text22, "vno"},    {Text12, "sofor3"},  {Text18, "aciklama"}};
    for (const auto &[box, column] : texts)
        m_fields.bind(box, QString::fromLatin1(column));
    m_fields.bind(Combo1, u"aractipi"_s, FieldKind::Combo);
    m_fields.bind(text17, u"vda"_s, FieldKind::Combo);
    const QList<std::pair<QWidget *, const char *>> amounts {
        {Text6, "model"},  {Text26, "bosagr"}, {Text27, "yukhaddi"}, {Text9, "koltuk"},
        {Text28, "litre"}, {Text16, "sonkm"},  {Text1, "bakim_ay"},  {Text7, "bakim_km"},
        {Text20, "giren"}, {Text19, "cikan"},  {Text21, "kalan"}};
    for (const auto &[box, column] : amounts)
        m_fields.bind(box, QString::fromLatin1(column), FieldKind::Money);
    const QList<DateBox *> dates {MaskEdBox1,  MaskEdBox2,  MaskEdBox3, MaskEdBox4,  MaskEdBox5,
                                  MaskEdBox6,  MaskEdBox8,  MaskEdBox9, MaskEdBox11, MaskEdBox10,
                                  MaskEdBox12, MaskEdBox13, MaskEdBox14};
    for (qsizetype i = 0; i < dates.size(); ++i)
        m_fields.bind(dates[i], vehicleDateColumns().at(i), FieldKind::Date);
    m_fields.bind(Check1, u"belge"_s, FieldKind::Check);
}

void Form500::declareCommands()
{
    using C = CardCommand;
    // Search moves to the code box in any mode and opens the list only while browsing; a delete
    // is the card's own to refuse.
    m_card.allowWhen(C::Search, [] { return true; });
    m_card.allowWhen(C::Delete, [] { return true; });
    m_card.on(C::Search, [this] { openVehicleList(); });
    m_card.on(C::New, [this] { startNew(); });
    m_card.on(C::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(C::Delete, [this] { deleteCard(); });
    m_card.on(C::Cancel, [] {});
    m_card.onSave([this] { return save(); });
    connect(CB, &QToolButton::clicked, this, &Form500::openAccountList);
    connect(Command15, &QToolButton::clicked, this, &Form500::ResetVehicleAccount);
    connect(Command24, &QToolButton::clicked, this, &Form500::showDocuments);
}

void Form500::declareKeys()
{
    using C = CardCommand;
    const QList<QWidget *> enterOrder {
        Text2,      Text3,      Text4,       Text5,       Text6,       Combo1,      Text26,      Text27,
        Text25,     Text11,     Text9,       MaskEdBox7,  Text28,      Text15,      Text13,      Text14,
        text17,     Text22,     MaskEdBox1,  MaskEdBox2,  MaskEdBox3,  MaskEdBox4,  MaskEdBox5,  MaskEdBox6,
        MaskEdBox8, MaskEdBox9, MaskEdBox11, MaskEdBox10, MaskEdBox12, MaskEdBox13, MaskEdBox14, Text16,
        Text12,     Text1,      Text7,       Text18};
    const QList<QWidget *> arrowOrder {
        Text2,      Text3,      Text4,      Text5,      Text6,      Combo1,     Text26,     Text27,
        Text25,     Text11,     Text9,      MaskEdBox7, Text28,     MaskEdBox1, MaskEdBox2, MaskEdBox3,
        MaskEdBox4, MaskEdBox5, MaskEdBox6, MaskEdBox8, MaskEdBox9, Text16,     Text12,     Text1,
        Text7,      Text13,     Text14,     Text15,     text17,     Text22,     Text18};
    const QList<QWidget *> lateDates {MaskEdBox10, MaskEdBox11, MaskEdBox12, MaskEdBox13, MaskEdBox14};
    QList<QWidget *> main;
    for (QWidget *box : enterOrder)
        if (!lateDates.contains(box))
            main << box;
    m_card.bindCommandKeys(main, {C::Save, C::New, C::Correct, C::Delete, C::Close});
    QList<QWidget *> vehicleListBoxes = main;
    vehicleListBoxes.removeAll(Text4);
    vehicleListBoxes.removeAll(Text22);
    m_card.bindCommandKeys(vehicleListBoxes, {C::Search});
    KeyTable &keys = m_card.keys();
    keys.add({Text4}, {Qt::Key_F4}, [this] { openStaffList(); });
    keys.add({Text22}, {Qt::Key_F4}, [this] { openExpenseList(); });
    keys.addPassing(main, {Qt::Key_Delete}, [this] {
        if (m_card.inMode())
            return false;
        ClearVehicleCard();
        return true;
    });

    // Enter moves on only while a card is typed; the later dates move on in every mode.
    keys.setEnterChain(enterOrder);
    for (QWidget *box : main) {
        if (box == Text2 || box == Text3 || box == Text18)
            continue;
        keys.add({box}, {Qt::Key_Return}, [this, box] {
            if (m_card.inMode())
                m_card.keys().focusNext(box);
        });
    }
    keys.add({Text2}, {Qt::Key_Return}, [this] { enterInCode(); });
    keys.add({Text3}, {Qt::Key_Return}, [this] { enterInPlate(); });
    keys.add({Text18}, {Qt::Key_Return}, m_card.action(C::Save));

    keys.setArrowChain(arrowOrder);
    keys.add({Text6}, {Qt::Key_Down}, [this] { Text26->setFocus(Qt::TabFocusReason); });
    keys.add({Text13}, {Qt::Key_Up}, [this] { text17->setFocus(Qt::BacktabFocusReason); });
}

void Form500::ClearVehicleCard()
{
    if (!m_card.inMode())
        clearBoxes();
}

void Form500::clearBoxes()
{
    const QString type = Combo1->currentText();
    m_fields.clear();
    Combo1->setEditText(type);
    text17->setEditText(defaultWithholding);
    Check1->setChecked(true);
    m_no = 0;
    m_card.setShown(false);
}

void Form500::LoadVehicleCard(VehicleKey key, const QVariant &value)
{
    const NamedRow row = vehicles::LoadVehicleCard(m_session.firmConnection, key, value);
    if (!row.ok()) {
        say(u"Araç Kartı Okunamadı!\n"_s + row.error, Icon::Critical, u"UYARI"_s);
        return;
    }
    if (!row.found)
        return;
    QVariantMap shown = vehicleCardShown(row.values);
    if (shown.value(u"aractipi"_s).isNull())
        shown.remove(u"aractipi"_s);
    m_fields.load(shown);
    m_no = ToMoney(row.value(u"no"_s)).wholePart();
    m_card.setShown(true);
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form500::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = requestOf<VehicleRequest>(arguments);
    if (!asked || m_card.inMode())
        return;
    LoadVehicleCard(VehicleKey::Number, asked->vehicleNo);
    m_readForThisShow = true;
}

void Form500::activated()
{
    if (std::exchange(m_listOpen, false) || std::exchange(m_readForThisShow, false))
        return;
    ClearVehicleCard();
}

void Form500::enterInCode()
{
    const QString code = Text2->text();
    if (code.isEmpty())
        return;
    if (!m_card.inMode()) {
        LoadVehicleCard(VehicleKey::Code, code);
        return;
    }
    if (m_card.isNew()) {
        const NamedRow taken = vehicles::LoadVehicleCard(m_session.firmConnection, VehicleKey::Code, code);
        // A code on file is taken away without a word.
        if (taken.found) {
            Text2->clear();
            return;
        }
    }
    m_card.keys().focusNext(Text2);
}

void Form500::enterInPlate()
{
    const QString plate = Text3->text();
    if (plate.isEmpty())
        return;
    if (!m_card.inMode())
        LoadVehicleCard(VehicleKey::Plate, plate);
    else
        m_card.keys().focusNext(Text3);
}

void Form500::startNew()
{
    clearBoxes();
    const ProposedVehicleCode proposed = ProposeNextVehicleCode(m_session.firmConnection);
    if (!proposed.error.isEmpty())
        say(u"Araç Kodları Okunamadı!\n"_s + proposed.error, Icon::Critical, u"UYARI"_s);
    Text2->setText(proposed.code);
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->selectAll();
}

bool Form500::save()
{
    QVariantMap typed = m_fields.save();
    // The phone is kept as the mask shows it.
    typed.insert(u"tel"_s, MaskEdBox7->displayText());
    const VehicleSave saved = SaveVehicleCard(
        m_session, typed, m_card.isNew() ? VehicleCardMode::New : VehicleCardMode::Correction, m_no);
    sayOutcome(saved.outcome);
    if (!saved.outcome.done()) {
        (saved.outcome.focus == PlateBox ? Text3 : Text2)->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_card.endModes();
    LoadVehicleCard(VehicleKey::Number, saved.no);
    Text2->setFocus(Qt::OtherFocusReason);
    return true;
}

void Form500::deleteCard()
{
    Text2->setFocus(Qt::OtherFocusReason);
    const bool browsing = !m_card.inMode();
    const Outcome o = DeleteVehicleCard(m_session, m_no, m_card.shown(), browsing);
    sayOutcome(o);
    if (o.done() && browsing)
        ClearVehicleCard();
}

void Form500::ResetVehicleAccount()
{
    const Outcome o = vehicles::ResetVehicleAccount(m_session, m_no, Text2->text(), Text3->text());
    sayOutcome(o);
    if (o.done())
        for (MoneyBox *total : {Text20, Text19, Text21})
            total->setValue(Money());
}

void Form500::showDocuments()
{
    if (Text2->text().isEmpty())
        return;
    AccountCardPanelPreset papers;
    papers.accountCode = Text2->text();
    papers.source = vehicleDocumentsSource;
    papers.standardNames = StandardVehicleDocuments();
    ScreenRegistry::instance().show(u"AccountDocuments"_s, papers);
}

void Form500::openList(const QString &list, std::function<void(const QString &)> take)
{
    m_listOpen = true;
    ScreenRegistry::instance().show(list, {}, replyTo<QString>(this, std::move(take)));
}

void Form500::openVehicleList()
{
    Text2->setFocus(Qt::OtherFocusReason);
    if (m_card.inMode())
        return;
    openList(u"Form501"_s, [this](const QString &no) {
        handoffs().pickedVehicleNo.clear();
        if (!m_card.inMode())
            LoadVehicleCard(VehicleKey::Number, no);
    });
}

void Form500::openStaffList()
{
    openList(u"Form199"_s, [this](const QString &code) {
        handoffs().pickedStaffCode.clear();
        QString error;
        const QString name = responsibleName(m_session.sharedConnection, code, &error);
        if (!error.isEmpty())
            say(u"Personel Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        if (!name.isEmpty())
            Text4->setText(name);
    });
}

void Form500::openAccountList()
{
    openList(u"Form185"_s, [this](const QString &code) {
        handoffs().pickedAccountCode.clear();
        Text15->setText(code);
    });
}

void Form500::openExpenseList()
{
    openList(u"Form198"_s, [this](const QString &code) {
        handoffs().pickedIncomeExpenseCode.clear();
        QString error;
        const bool expense = isExpenseCard(m_session.firmConnection, code, &error);
        if (!error.isEmpty())
            say(u"Gelir-Gider Kartı Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        if (expense)
            Text22->setText(code);
    });
}

} // namespace zepo::vehicles
