#include "staff/Form22.h"

#include "accounts/account_documents_panel.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "staff/requests.h"
#include "staff/staff_card.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

const QString phoneMask = u"9.999.999.99.99;_"_s;
constexpr int notesLength = 250;

} // namespace

Form22::Form22(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form22"_s);
    setWindowTitle(u"PERSONEL TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    auto *modeLabel = c.boldCaption(QString(), u"Label1"_s);
    modeLabel->setStyleSheet(u"color: red"_s);
    m_card.setModeLabel(modeLabel, u"YENİ KAYIT GİRİŞİ"_s, u"DÜZELTME BÖLÜMÜ"_s);
    auto *bar = m_card.commandBar({{CardCommand::Search, u"Command1"_s, {}, u"PERSONEL LİSTESİ [F4]"_s},
                                   {CardCommand::New, u"Command2"_s, {}, u"YENİ KAYIT [F5]"_s},
                                   {CardCommand::Correct, u"Command3"_s, {}, u"DÜZELT [F6]"_s},
                                   {CardCommand::Delete, u"Command4"_s, {}, u"SİL [F7]"_s},
                                   {CardCommand::Save, u"Command5"_s, {}, u"KAYDET [F2]"_s},
                                   {CardCommand::Close, u"Command6"_s, {}, u"KAPAT [ESC]"_s},
                                   {CardCommand::Cancel, u"Command9"_s}});
    Command7 = pictureButton(this, u"Command7"_s, u"belge.ico"_s, u"MEVCUT BELGELER VE EVRAKLAR"_s);
    Command7->setFocusPolicy(Qt::NoFocus);
    bar->insertWidget(5, Command7);

    m_body = new QWidget(this);
    auto *right = new QVBoxLayout;
    Text32 = named(new QPlainTextEdit(m_body), u"Text32"_s);
    Text32->setMaximumHeight(90);
    auto *notes = new QGroupBox(u"Açıklama"_s, m_body);
    (new QVBoxLayout(notes))->addWidget(Text32);
    right->addWidget(notes);
    right->addWidget(buildPayBoxes());
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(buildCardBoxes(), 1);
    top->addLayout(right, 1);
    auto *body = new QVBoxLayout(m_body);
    body->setContentsMargins(0, 0, 0, 0);
    body->addLayout(top);
    body->addWidget(buildIdentityBoxes());
    body->addStretch();

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addWidget(m_body, 1);

    // The documents lie over the card while they are open.
    DocumentsKind documents {staffDocumentsSource, staffDocumentNames(), u"PERSONEL_BELGE"_s,
                             [](const Session &s) { return s.rightEdit == 1; }, false};
    Frame7 = new AccountDocumentsPanel(session, std::move(documents), m_body);
    Frame7->setAutoFillBackground(true);
    Frame7->setOnClose([this] { closeDocuments(); });
    Frame7->hide();

    bindFields();
    declareCommands();
    declareKeys();
    linkSurcharges();
    Combo1->addItems(staffCardBranches(session.firmBranch, session.branchList));
    Combo1->setCurrentIndex(Combo1->count() > 0 ? 0 : -1);
    ClearStaffCard();
    resize(1100, 720);
}

QWidget *Form22::buildCardBoxes()
{
    const Controls c(this);
    auto *box = new QGroupBox(m_body);
    Text1 = c.edit(u"Text1"_s, box);
    Command8 = pictureButton(box, u"Command8"_s, QString(), u"OTOMATİK TAMAMLA"_s);
    Command8->setText(u"..."_s);
    Command8->setFocusPolicy(Qt::NoFocus);
    Text2 = c.edit(u"Text2"_s, box);
    Text3 = c.edit(u"Text3"_s, box);
    MaskEdBox1 = c.edit(u"MaskEdBox1"_s, box);
    MaskEdBox2 = c.edit(u"MaskEdBox2"_s, box);
    for (QLineEdit *phone : {MaskEdBox1, MaskEdBox2})
        phone->setInputMask(phoneMask);
    MaskEdBox3 = c.date(u"MaskEdBox3"_s, box);
    Text4 = c.edit(u"Text4"_s, box);
    Combo2 = c.combo(u"Combo2"_s, false, box);
    Combo2->addItems(staffCategories());
    Combo1 = c.combo(u"Combo1"_s, true, box);
    Text5 = c.edit(u"Text5"_s, box);
    QWidget *code = inOne(box, {Text1, Command8}), *duty = inOne(box, {Text4, Combo2});
    for (QWidget *both : {code, duty})
        both->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto *rows = new QVBoxLayout(box);
    rows->addLayout(formRows(box,
                             {{{u"Personel Kodu"_s, code}},
                              {{u"Personel İsmi"_s, Text2}},
                              {{u"Adres"_s, Text3}},
                              {{u"Telefon"_s, MaskEdBox1}},
                              {{u"Cep Tel. No"_s, MaskEdBox2}},
                              {{u"İşe Giriş Tarihi"_s, MaskEdBox3}},
                              {{u"Görevi /Grubu"_s, duty}},
                              {{u"Şube"_s, Combo1}},
                              {{u"SGK Sicil No"_s, Text5}}}));
    rows->addStretch();
    return box;
}

QWidget *Form22::buildPayBoxes()
{
    const Controls c(this);
    auto *box = new QGroupBox(m_body);
    const int decimals = m_session.amountDecimals;
    Text6 = c.money(u"Text6"_s, decimals, box);
    Text7 = c.money(u"Text7"_s, 4, box);
    Text7->setShowsPlain(true);
    Combo3 = c.combo(u"Combo3"_s, false, box);
    Combo3->addItems(staffPayBases());
    Text8 = c.money(u"Text8"_s, decimals, box);
    Text9 = c.money(u"Text9"_s, decimals, box);
    Text10 = c.money(u"Text10"_s, 2, box);
    Text10->setShowsPlain(true);
    QList<QLineEdit *> percents, amounts;
    for (int i = 11; i <= 20; ++i) {
        QLineEdit *e = c.edit(u"Text%1"_s.arg(i), box);
        e->setAlignment(Qt::AlignRight);
        (i <= 15 ? percents : amounts) << e;
    }
    Text11 = percents[0], Text12 = percents[1], Text13 = percents[2], Text14 = percents[3],
    Text15 = percents[4];
    Text16 = amounts[0], Text17 = amounts[1], Text18 = amounts[2], Text19 = amounts[3], Text20 = amounts[4];
    for (QLineEdit *p : percents)
        holdToAmountRule(p, 4);
    auto *hours = new QLabel(u"(Puantaj İçin Gerekli)"_s, box);
    const QStringList surcharges {u"Haftasonu Mesai Farkı %"_s, u"Bayram Mesai Farkı %"_s,
                                  u"Şehirdışı Mesai Farkı %"_s, u"Farklı Görev Mesai Farkı %"_s,
                                  u"Ek Mesai Farkı %"_s};
    QList<FormRow> rows {
        {{u"SGK Maaşı"_s, Text6}},          {{u"SGK Rehin Oranı %"_s, Text7}},
        {{u"Maaş Şekli"_s, Combo3}},        {{u"Maaşı"_s, Text8}},
        {{u"Asg.Geçim İnd.Tut."_s, Text9}}, {{u"Mesai Süresi (Saat)"_s, Text10}, {QString(), hours}}};
    for (int i = 0; i < 5; ++i)
        rows << FormRow {{surcharges[i], percents[i]}, {u"TL"_s, amounts[i]}};
    (new QVBoxLayout(box))->addLayout(formRows(box, rows));
    return box;
}

QWidget *Form22::buildIdentityBoxes()
{
    const Controls c(this);
    auto *box = new QGroupBox(m_body);
    const auto e = [&](int i) { return c.edit(u"Text%1"_s.arg(i), box); };
    Text21 = e(21), Text22 = e(22), Text23 = e(23), Text24 = e(24), Text25 = e(25), Text26 = e(26);
    Text27 = e(27), Text28 = e(28), Text29 = e(29), Text30 = e(30), Text31 = e(31);
    MaskEdBox4 = c.date(u"MaskEdBox4"_s, box);
    MaskEdBox5 = c.date(u"MaskEdBox5"_s, box);
    (new QVBoxLayout(box))
        ->addLayout(formRows(
            box,
            {{{u"TC Kimlik No"_s, Text21}, {u"Ana Adı"_s, Text22}, {u"Baba Adı"_s, Text23}},
             {{u"Doğum Yeri"_s, Text24}, {u"Doğum Tarihi"_s, MaskEdBox4}, {u"Medeni Hali"_s, Text25}},
             {{u"İl"_s, Text26}, {u"İlçe"_s, Text27}, {u"Mahalle / Köy"_s, Text28}},
             {{u"Cilt No"_s, Text29}, {u"Sıra No"_s, Text30}, {u"İşten Çıkış Tarihi"_s, MaskEdBox5}},
             {{u"Açıklama"_s, Text31}}}));
    return box;
}

void Form22::bindFields()
{
    const QList<std::pair<QWidget *, QString>> texts {
        {Text1, u"kod"_s},         {Text2, u"ad"_s},    {Text3, u"adres"_s},   {MaskEdBox1, u"tel"_s},
        {MaskEdBox2, u"ceptel"_s}, {Text4, u"gorev"_s}, {Text5, u"sskno"_s},   {Text21, u"kimno"_s},
        {Text22, u"ana"_s},        {Text23, u"baba"_s}, {Text24, u"dyer"_s},   {Text25, u"mhal"_s},
        {Text26, u"il"_s},         {Text27, u"ilce"_s}, {Text28, u"mahkoy"_s}, {Text29, u"ciltno"_s},
        {Text30, u"sirano"_s},     {Text31, u"not"_s},  {Text32, u"ozel"_s}};
    for (const auto &[box, column] : texts)
        m_fields.bind(box, column);
    for (const auto &[box, column] :
         {std::pair {Combo1, u"grup"_s}, {Combo2, u"uyruk"_s}, {Combo3, u"maastak"_s}})
        m_fields.bind(box, column, FieldKind::Combo);
    for (const auto &[box, column] :
         {std::pair {MaskEdBox3, u"istar"_s}, {MaskEdBox4, u"dtar"_s}, {MaskEdBox5, u"sno"_s}})
        m_fields.bind(box, column, FieldKind::Date);
    const QList<std::pair<QWidget *, QString>> amounts {{Text6, u"sgk_maas"_s},
                                                        {Text7, u"haciz_oran"_s},
                                                        {Text8, u"maas"_s},
                                                        {Text9, u"kan"_s},
                                                        {Text10, u"ref"_s},
                                                        {Text11, u"haftasonu_fark"_s},
                                                        {Text12, u"bayram_fark"_s},
                                                        {Text13, u"sehirdisi_fark"_s},
                                                        {Text14, u"diger_gorevler_fark"_s},
                                                        {Text15, u"ek_mesai"_s}};
    for (const auto &[box, column] : amounts)
        m_fields.bind(box, column, FieldKind::Money);
    QList<QWidget *> painted;
    for (const Field &f : m_fields.fields())
        painted << f.box;
    paintOnFocus(painted + QList<QWidget *> {Text16, Text17, Text18, Text19, Text20});
    // "-" separates the fields of the movement codes.
    mapTypedKeys(Text1, [](QChar ch) { return ch == u'-' ? QChar(u'_') : ch; });
    connect(Text32, &QPlainTextEdit::textChanged, this, [this] {
        if (Text32->toPlainText().size() > notesLength) {
            Text32->setPlainText(Text32->toPlainText().left(notesLength));
            Text32->moveCursor(QTextCursor::End);
        }
    });
}

void Form22::declareCommands()
{
    const Session &s = m_session;
    m_card.require(CardCommand::New, [&s] { return s.firmLocked != 1 && s.rightNewRecord == 1; });
    m_card.require(CardCommand::Correct, [&s] { return s.firmLocked != 1 && s.rightEdit == 1; });
    m_card.require(CardCommand::Delete, [&s] { return s.firmLocked != 1 && s.rightDelete == 1; });
    m_card.require(CardCommand::Save, [this, &s] { return s.firmLocked != 1 && Frame7->isHidden(); });
    m_card.lockIn(CardMode::Correction, {Text1});

    m_card.on(CardCommand::Search, [this] { openList(); });
    m_card.on(CardCommand::New, [this] { NextStaffCode(); });
    m_card.on(CardCommand::Correct, [this] { Text2->setFocus(); });
    m_card.on(CardCommand::Delete, [this] { deleteCard(); });
    m_card.on(CardCommand::Cancel, [this] { Text1->setFocus(); });
    m_card.onSave([this] { return save(); });
    connect(Command8, &QToolButton::clicked, this, &Form22::NextStaffCodeForPrefix);
    connect(Command7, &QToolButton::clicked, this, &Form22::OpenStaffDocuments);
}

void Form22::declareKeys()
{
    KeyTable &keys = m_card.keys();
    using C = CardCommand;
    QList<QWidget *> boxes;
    for (const Field &f : m_fields.fields())
        if (f.box != Text32)
            boxes << f.box;
    boxes << Text16 << Text17 << Text18 << Text19 << Text20;
    m_card.bindCommandKeys(boxes, {C::Search, C::New, C::Correct, C::Delete, C::Save, C::Close});
    // The notes take the correction and the save; Esc goes back to the code.
    m_card.bindCommandKeys({Text32}, {C::Correct, C::Save});
    keys.add({Text32}, {Qt::Key_Escape}, [this] { Text1->setFocus(); });

    keys.setEnterChain({Text1, Text2, Text3, MaskEdBox1, MaskEdBox2, MaskEdBox3, Text4, Combo1, Text5, Text6,
                        Text7, Combo3, Text8, Text9, Text10, Text11, Text12, Text13, Text14});
    keys.add({Text1}, {Qt::Key_Return}, [this] { codeEntered(); });
    keys.add({Text8}, {Qt::Key_Return}, [this, &keys] {
        if (Text8->isEmpty())
            Text8->setValue(Money());
        keys.focusNext(Text8);
    });
    keys.add({Text15}, {Qt::Key_Return}, [] {});
    const QList<std::pair<QWidget *, QWidget *>> moves {
        {Combo2, Combo1},     {Text21, Text22}, {Text22, Text23},    {Text23, Text24}, {Text24, MaskEdBox4},
        {MaskEdBox4, Text25}, {Text25, Text26}, {Text26, Text27},    {Text27, Text28}, {Text28, Text29},
        {Text29, Text30},     {Text30, Text31}, {MaskEdBox5, Text30}};
    for (const auto &[from, to] : moves)
        keys.add({from}, {Qt::Key_Return}, [to] { to->setFocus(); });
    keys.add({Text31}, {Qt::Key_Return}, [this] {
        if (m_card.inMode())
            m_card.run(CardCommand::Save);
    });
}

void Form22::linkSurcharges()
{
    const QList<std::pair<QLineEdit *, QLineEdit *>> pairs {
        {Text11, Text16}, {Text12, Text17}, {Text13, Text18}, {Text14, Text19}, {Text15, Text20}};
    for (const auto &[percent, amount] : pairs) {
        connect(percent, &QLineEdit::textEdited, this, [this, percent, amount] {
            amount->setText(surchargeAmountText(Text8->value(), percent->text()));
        });
        connect(amount, &QLineEdit::textEdited, this, [this, percent, amount] {
            percent->setText(surchargePercentText(Text8->value(), amount->text()));
        });
    }
    connect(Text8, &MoneyBox::valueChanged, this, &Form22::recomputeSurcharges);
}

void Form22::recomputeSurcharges()
{
    for (const auto &[percent, amount] :
         {std::pair {Text11, Text16}, {Text12, Text17}, {Text13, Text18}, {Text14, Text19}, {Text15, Text20}})
        amount->setText(surchargeAmountText(Text8->value(), percent->text()));
}

void Form22::applyArguments(const ScreenArgs &arguments)
{
    const auto *asked = requestOf<StaffCardRequest>(arguments);
    if (!asked)
        return;
    m_card.endModes();
    LoadStaffCard(asked->staffCode);
}

void Form22::ClearStaffCard()
{
    // The branch keeps its choice.
    const QString branch = Combo1->currentText();
    m_fields.clear();
    Combo1->setCurrentIndex(Combo1->findText(branch));
    Combo1->setEditText(branch);
    Text8->setValue(Money());
    recomputeSurcharges();
    m_card.setShown(false);
    Text1->setFocus();
}

bool Form22::LoadStaffCard(const QString &code)
{
    ClearStaffCard();
    const NamedRow row = readStaffCard(m_session.sharedConnection, code);
    if (!row.ok()) {
        say(u"Personel Kartı Okunamadı!\n"_s + row.error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    if (!row.found)
        return false;
    m_fields.load(staffCardForBoxes(row.values));
    recomputeSurcharges();
    m_card.setShown(true);
    m_card.endModes();
    handoffs().pickedStaffCode.clear();
    return true;
}

void Form22::codeEntered()
{
    const QString code = Text1->text();
    if (m_card.isNew() || code.isEmpty()) {
        // A code already on file keeps the cursor, without a word.
        if (!code.isEmpty() && readStaffCard(m_session.sharedConnection, code).found)
            return;
        Text2->setFocus();
        return;
    }
    LoadStaffCard(code);
}

void Form22::NextStaffCode()
{
    ClearStaffCard();
    const HighestCode highest = highestNumericStaffCode(m_session.sharedConnection, Combo1->currentText());
    if (!highest.ok()) {
        say(u"Personel Kodları Okunamadı!\n"_s + highest.error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    Text1->setText(proposeNextCode(highest.code));
    Text1->selectAll();
}

void Form22::NextStaffCodeForPrefix()
{
    const QString typed = Text1->text();
    const HighestCode highest = highestStaffCodeBeginningWith(m_session.sharedConnection, typed);
    if (highest.ok()) {
        if (const std::optional<QString> completed = completeTypedCode(typed, highest.code))
            Text1->setText(*completed);
    }
    Text1->setFocus();
    Text1->end(false);
}

bool Form22::save()
{
    if (!m_fields.saveable())
        return false;
    QVariantMap boxes = m_fields.save();
    // Phones are kept as their masks show them.
    boxes.insert(u"tel"_s, MaskEdBox1->displayText());
    boxes.insert(u"ceptel"_s, MaskEdBox2->displayText());
    const StaffCardMode mode = m_card.isNew() ? StaffCardMode::New : StaffCardMode::Correction;
    const StaffCardOutcome o = SaveStaffCard(StaffCardWork::of(m_session), boxes, mode, !Frame7->isHidden());
    if (o.kind == StaffCardOutcome::Kind::Ignored)
        return false;
    if (!o.done()) {
        focusOn(o.focus);
        if (!o.message.isEmpty())
            say(o.message, o.icon, o.title);
        return false;
    }
    // The boxes show what was stored.
    for (const auto &[box, column] : {std::pair {Text1, u"kod"_s}, {Text2, u"ad"_s}, {Text3, u"adres"_s}})
        box->setText(o.card.value(column).toString());
    m_card.setShown(true);
    Text1->setFocus();
    return true;
}

void Form22::deleteCard()
{
    const StaffCardOutcome o = DeleteStaffCard(StaffCardWork::of(m_session), Text1->text());
    if (o.done()) {
        ClearStaffCard();
        return;
    }
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

void Form22::openList()
{
    ScreenRegistry::instance().show(
        u"Form199"_s, {}, replyTo<QString>(this, [this](const QString &code) { LoadStaffCard(code); }));
}

void Form22::OpenStaffDocuments()
{
    if (Text1->text().isEmpty())
        return;
    Frame7->setGeometry(m_body->rect());
    Frame7->show();
    Frame7->raise();
    Frame7->showFor(Text1->text());
}

void Form22::closeDocuments()
{
    Frame7->hide();
    Text2->setFocus();
}

void Form22::focusOn(StaffCardBox box)
{
    if (box == StaffCardBox::Name)
        Text2->setFocus();
    else if (box == StaffCardBox::Code)
        Text1->setFocus();
}

void Form22::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (!Frame7->isHidden())
        Frame7->setGeometry(m_body->rect());
}

} // namespace zepo::staff
