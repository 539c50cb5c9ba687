#include "partners/Form24.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "partners/partner_cards.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::partners {

namespace {

const QString phoneMask = u"0 000 000 00 00;_"_s;

} // namespace

Form24::Form24(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form24"_s);
    setWindowTitle(u"ORTAKLAR"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto *modeLabel = c.boldCaption(QString(), u"Label1"_s);
    modeLabel->setStyleSheet(u"color: red; font-weight: bold"_s);
    m_card.setModeLabel(modeLabel, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(m_card.commandBar({{CardCommand::Search, u"Command1"_s, {}, u"ORTAK LİSTESİ"_s},
                                        {CardCommand::New, u"Command2"_s, {}, u"YENİ KAYIT"_s},
                                        {CardCommand::Correct, u"Command3"_s, {}, u"DÜZELT"_s},
                                        {CardCommand::Delete, u"Command4"_s, {}, u"SİL"_s},
                                        {CardCommand::Save, u"Command5"_s, {}, u"KAYDET"_s},
                                        {CardCommand::Close, u"Command6"_s, {}, u"ÇIKIŞ"_s},
                                        {CardCommand::Cancel, u"Command7"_s}}));

    const int decimals = session.amountDecimals;
    Text1 = c.edit(u"Text1"_s);
    Text2 = c.edit(u"Text2"_s);
    Text3 = c.edit(u"Text3"_s);
    Text4 = c.edit(u"Text4"_s);
    MaskEdBox1 = c.edit(u"MaskEdBox1"_s);
    MaskEdBox2 = c.edit(u"MaskEdBox2"_s);
    MaskEdBox3 = c.edit(u"MaskEdBox3"_s);
    for (QLineEdit *phone : {MaskEdBox1, MaskEdBox2, MaskEdBox3})
        phone->setInputMask(phoneMask);
    Text5 = c.money(u"Text5"_s, 2);
    Text5->setShowsPlain(true);
    Text6 = c.money(u"Text6"_s, decimals);
    Text7 = c.edit(u"Text7"_s);
    Text8 = c.edit(u"Text8"_s);
    Text9 = c.money(u"Text9"_s, decimals);
    Text10 = c.money(u"Text10"_s, decimals);
    Text11 = c.money(u"Text11"_s, decimals);
    for (MoneyBox *total : {Text9, Text10, Text11}) {
        total->setReadOnly(true);
        total->setFocusPolicy(Qt::NoFocus);
    }
    outer->addLayout(formRows(this,
                              {{{u"Ortak Kodu"_s, Text1}},
                               {{u"Ortak İsmi"_s, Text2}},
                               {{u"Adres"_s, Text3}},
                               {{u"Şehir"_s, Text4}},
                               {{u"Tel 1"_s, MaskEdBox1}, {u"GSM"_s, MaskEdBox2}},
                               {{u"Tel 2"_s, MaskEdBox3}},
                               {{u"Hisse Oranı %"_s, Text5}, {u"Sermayesi"_s, Text6}},
                               {{u"SGK No"_s, Text7}},
                               {{u"Not"_s, Text8}}}));
    auto *account = c.panel(u"Frame1"_s, u"HESAP DURUMU"_s);
    account->setLayout(
        formRows(account, {{{u"BORÇ"_s, Text9}, {u"ALACAK"_s, Text10}, {u"BAKİYE"_s, Text11}}}));
    account->show();
    outer->addWidget(account);
    outer->addStretch();

    paintOnFocus(
        {Text1, Text2, Text3, Text4, MaskEdBox1, MaskEdBox2, MaskEdBox3, Text5, Text6, Text7, Text8});
    // "-" separates the fields of the movement codes.
    mapTypedKeys(Text1, [](QChar ch) { return ch == u'-' ? QChar(u'_') : ch; });
    bindFields();
    declareKeys();
    clearBoxes();
    resize(640, 480);
}

void Form24::bindFields()
{
    m_fields.bind(Text1, u"kod"_s);
    m_fields.bind(Text2, u"ad"_s);
    m_fields.bind(Text3, u"adres"_s);
    m_fields.bind(Text4, u"sehir"_s);
    m_fields.bind(MaskEdBox1, u"evtel"_s);
    m_fields.bind(MaskEdBox2, u"ceptel"_s);
    m_fields.bind(MaskEdBox3, u"istel"_s);
    m_fields.bind(Text5, u"hisse"_s, FieldKind::Money);
    m_fields.bind(Text6, u"sermaye"_s, FieldKind::Money);
    m_fields.bind(Text7, u"bagkur"_s);
    m_fields.bind(Text8, u"not"_s);
    m_fields.bind(Text9, u"borc"_s, FieldKind::Money);
    m_fields.bind(Text10, u"alacak"_s, FieldKind::Money);
    m_fields.bind(Text11, u"bakiye"_s, FieldKind::Money);
}

void Form24::declareKeys()
{
    const QList<QWidget *> boxes {Text1,      Text2, Text3, Text4, MaskEdBox1, MaskEdBox2,
                                  MaskEdBox3, Text5, Text6, Text7, Text8};
    using C = CardCommand;
    m_card.bindCommandKeys(boxes, {C::Search, C::New, C::Correct, C::Delete, C::Close});
    m_card.bindCommandKeys(boxes.mid(0, boxes.size() - 1), {C::Save});
    KeyTable &keys = m_card.keys();
    // The note saves with Enter or Page Up; F2 does nothing there.
    keys.add({Text8}, {Qt::Key_PageUp, Qt::Key_Return}, m_card.action(C::Save));
    keys.add({Text8}, {Qt::Key_F2}, [] {});
    keys.addPassing(boxes, {Qt::Key_Delete}, [this] {
        if (m_card.inMode())
            return false;
        ClearPartnerCard();
        return true;
    });
    keys.setEnterChain(boxes);
    keys.add({Text1}, {Qt::Key_Return}, [this] { enterInCode(); });

    const auto writable = [this] { return !FirmWriteLock(m_session); };
    m_card.require(C::New, writable);
    m_card.require(C::New, [this] { return m_session.rightNewRecord == 1; });
    m_card.require(C::Correct, writable);
    m_card.require(C::Correct, [this] { return m_session.rightEdit == 1; });
    m_card.require(C::Delete, writable);
    m_card.require(C::Delete, [this] { return m_session.rightDelete == 1; });
    m_card.require(C::Save, writable);
    m_card.allowWhen(C::Search, [this] { return !m_card.inMode(); });
    // The code names the partner's movements: a correction keeps it.
    m_card.lockIn(CardMode::Correction, {Text1});

    m_card.on(C::Search, [this] { openList(); });
    m_card.on(C::New, [this] { NextPartnerCode(); });
    m_card.on(C::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(C::Delete, [this] { deleteCard(); });
    m_card.on(C::Cancel, [] {});
    m_card.onSave([this] { return save(); });
    // A code typed over the loaded one is no longer the card on the screen.
    connect(Text1, &QLineEdit::textEdited, this, [this] {
        if (!m_card.inMode())
            m_card.setShown(false);
    });
}

void Form24::clearBoxes()
{
    m_fields.clear();
    for (MoneyBox *zero : {Text6, Text9, Text10, Text11})
        zero->setValue(Money());
    m_card.setShown(false);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form24::ClearPartnerCard()
{
    if (!m_card.inMode())
        clearBoxes();
}

void Form24::LoadPartnerCard(const QString &code)
{
    ClearPartnerCard();
    // The list's answer, or a code typed: nothing waits in the hand-off any more.
    handoffs().pickedAccountCode.clear();
    QString error;
    const std::optional<PartnerCard> card = partners::LoadPartnerCard(m_session.firmConnection, code, &error);
    if (!error.isEmpty())
        say(u"Ortak Kartı Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
    if (card) {
        QVariantMap row = card->columns();
        row.insert(u"borc"_s, moneyParam(card->debit));
        row.insert(u"alacak"_s, moneyParam(card->credit));
        row.insert(u"bakiye"_s, moneyParam(card->balance));
        m_fields.load(row);
        m_card.setShown(true);
    }
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form24::enterInCode()
{
    const QString code = Text1->text();
    if (!m_card.inMode()) {
        LoadPartnerCard(code);
        return;
    }
    if (code.isEmpty() || m_card.isCorrecting())
        return;
    // A code in use keeps the cursor, without a word.
    QString error;
    const std::optional<bool> taken = partnerCodeTaken(m_session.firmConnection, code, &error);
    if (!taken) {
        say(u"Ortak Kartı Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    if (!*taken)
        Text2->setFocus(Qt::TabFocusReason);
}

void Form24::NextPartnerCode()
{
    clearBoxes();
    const ProposedPartnerCode proposed = partners::NextPartnerCode(m_session.firmConnection);
    if (!proposed.error.isEmpty())
        say(u"Ortak Kodları Okunamadı!\n"_s + proposed.error, Icon::Critical, u"UYARI"_s);
    Text1->setText(proposed.code);
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

bool Form24::save()
{
    PartnerCard card = PartnerCard::fromColumns(m_fields.save());
    // Phones are kept as the mask shows them.
    card.phone1 = MaskEdBox1->displayText();
    card.mobile = MaskEdBox2->displayText();
    card.phone2 = MaskEdBox3->displayText();
    const Outcome o = SavePartnerCard(m_session, card,
                                      m_card.isNew() ? PartnerCardMode::New : PartnerCardMode::Correction);
    sayOutcome(o);
    if (!o.done()) {
        if (o.kind == Outcome::Kind::Refused)
            Text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    m_card.saySaved(u"        KAYDEDİLDİ      "_s, Icon::None, QString());
    LoadPartnerCard(card.code);
    return true;
}

void Form24::deleteCard()
{
    const Outcome o = DeletePartnerCard(m_session, Text1->text());
    sayOutcome(o);
    if (o.done())
        clearBoxes();
}

void Form24::openList()
{
    ScreenRegistry::instance().show(u"Form94"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        if (!m_card.inMode())
                                            LoadPartnerCard(code);
                                    }));
}

void Form24::closeEvent(QCloseEvent *event)
{
    handoffs().pickedAccountCode.clear();
    QWidget::closeEvent(event);
}

} // namespace zepo::partners
