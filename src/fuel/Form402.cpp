#include "fuel/Form402.h"

#include "core/login_state.h"
#include "fuel/tanker_operations.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

Form402::Form402(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_card(this)
{
    setObjectName(u"Form402"_s);
    setWindowTitle(u"TANKER TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    Text2 = c.edit(u"Text2"_s);
    Text2->setMaxLength(20);
    Text3 = c.edit(u"Text3"_s);
    Text3->setMaxLength(20);
    Text4 = c.money(u"Text4"_s, session.amountDecimals);
    Text6 = c.edit(u"Text6"_s);
    Text6->setMaxLength(100);

    auto *outer = new QVBoxLayout(this);
    FlowLayout *bar = m_card.commandBar({{CardCommand::Search, u"B1"_s},
                                         {CardCommand::New, u"b2"_s},
                                         {CardCommand::Correct, u"b3"_s},
                                         {CardCommand::Delete, u"b4"_s},
                                         {CardCommand::Save, u"b5"_s},
                                         {CardCommand::Close, u"b8"_s}});
    Label1 = c.boldCaption(QString(), u"Label1"_s);
    bar->addWidget(Label1);
    m_card.setModeLabel(Label1, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(bar);
    outer->addLayout(formRows(
        this,
        {{{u"PLAKA NO"_s, Text2}}, {{u"DEPO İSMİ"_s, Text3}}, {{u"HACİM"_s, Text4}}, {{u"NOT"_s, Text6}}}));
    outer->addStretch(1);

    const QList<QWidget *> boxes {Text2, Text3, Text4, Text6};
    paintOnFocus(boxes);
    m_card.bindCommandKeys(boxes,
                           {CardCommand::Search, CardCommand::New, CardCommand::Correct, CardCommand::Delete,
                            CardCommand::Save, CardCommand::Close});
    KeyTable &keys = m_card.keys();
    keys.add({Text2}, {Qt::Key_Return}, [this] { Text3->setFocus(Qt::OtherFocusReason); });
    keys.add({Text3}, {Qt::Key_Return}, [this] { Text4->setFocus(Qt::OtherFocusReason); });
    keys.add({Text4}, {Qt::Key_Return}, [this] { Text6->setFocus(Qt::OtherFocusReason); });
    // Search only between entries: a list choice would replace what is being typed.
    m_card.allowWhen(CardCommand::Search, [this] { return !m_card.inMode(); });
    for (CardCommand command :
         {CardCommand::New, CardCommand::Correct, CardCommand::Delete, CardCommand::Save})
        m_card.require(command, [this] { return !FirmWriteLock(m_session); });
    m_card.on(CardCommand::Search, [this] { openTankerList(); });
    m_card.on(CardCommand::New, [this] { ClearTankerCard(); });
    m_card.on(CardCommand::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deleteCard(); });
    m_card.onSave([this] { return save(); });
    resize(520, 260);
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form402::ClearTankerCard()
{
    for (QLineEdit *box : {Text2, Text3, Text6})
        box->clear();
    Text4->clearValue();
    m_number = 0;
    m_card.setShown(false);
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form402::LoadTankerCard(qint64 number)
{
    const std::optional<TankerView> tanker = loadTanker(m_session.firmConnection, number);
    if (!tanker)
        return;
    Text2->setText(tanker->card.plate);
    Text3->setText(tanker->card.depot);
    Text4->setValue(tanker->card.capacity);
    Text6->setText(tanker->card.note);
    m_number = tanker->number;
    m_card.setShown(true);
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form402::openTankerList()
{
    ScreenRegistry::instance().show(u"Form401"_s, {}, replyTo<QString>(this, [this](const QString &number) {
                                        if (!m_card.inMode())
                                            LoadTankerCard(ToMoney(number).wholePart());
                                    }));
}

bool Form402::save()
{
    const TankerCard card {Text2->text(), Text3->text(), Text6->text(), Text4->value()};
    const CardResult saved = SaveTankerCard(
        m_session, card, m_card.isNew() ? fuel::CardMode::New : fuel::CardMode::Edit, m_number);
    if (saved.outcome != CardOutcome::Saved)
        return false;
    m_card.endModes();
    say(u"Kaydedildi"_s, Icon::Information, u"Mesaj"_s);
    // The card just saved stays on screen, ready to be corrected or deleted.
    LoadTankerCard(saved.number);
    return true;
}

void Form402::deleteCard()
{
    if (DeleteTankerCard(m_session, m_number).outcome == CardOutcome::Saved)
        ClearTankerCard();
}

} // namespace zepo::fuel
