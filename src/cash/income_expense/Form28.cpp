#include "cash/income_expense/Form28.h"

#include "cash/income_expense/income_expense_cards.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "lookups/requests.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

void showOutcome(const WorkOutcome &o)
{
    if (!o.message.isEmpty())
        say(o.message, o.icon, o.title);
}

} // namespace

Form28::Form28(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form28"_s);
    setWindowTitle(u"MASRAF TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);
    auto *modeLabel = c.boldCaption(QString(), u"Label6"_s);
    m_card.setModeLabel(modeLabel, u"YENİ KAYIT BÖLÜMÜ"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(m_card.commandBar({{CardCommand::New, u"command1"_s, {}, u"YENİ KAYIT"_s},
                                        {CardCommand::Correct, u"command2"_s, {}, u"DÜZELT"_s},
                                        {CardCommand::Delete, u"command3"_s, {}, u"SİL"_s},
                                        {CardCommand::Save, u"command4"_s, {}, u"KAYDET"_s},
                                        {CardCommand::Search, u"command6"_s, {}, u"ARA"_s},
                                        {CardCommand::Close, u"command5"_s, {}, u"ÇIKIŞ"_s},
                                        {CardCommand::Cancel, u"Cmipt"_s}}));

    Text1 = c.edit(u"Text1"_s);
    Text2 = c.edit(u"Text2"_s);
    TEXT3 = c.combo(u"TEXT3"_s);
    TEXT3->addItems({incomeKind, expenseKind});
    Combo1 = c.combo(u"Combo1"_s, true);
    Combo1->addItems({u"0"_s, u"1"_s, u"10"_s, u"20"_s});
    Combo2 = c.combo(u"Combo2"_s, true);
    for (int i = 1; i <= 9; ++i)
        Combo2->addItem(u"0."_s + QString::number(i));
    Text4 = c.edit(u"Text4"_s);
    Text8 = c.edit(u"Text8"_s);
    Text5 = c.readOnly(u"Text5"_s);
    Text5->setAlignment(Qt::AlignRight);
    m_fields.bind(Text1, u"masrafkodu"_s);
    m_fields.bind(Text2, u"masrafismi"_s);
    m_fields.bind(Text4, u"not"_s);
    m_fields.bind(Text8, u"b1"_s);
    for (const Field &f : m_fields.fields())
        f.applyLength();
    outer->addLayout(formRows(this,
                              {{{u"Kod"_s, Text1}},
                               {{u"Hesap İsmi"_s, Text2}},
                               {{u"Gelir / Gider"_s, TEXT3}},
                               {{u"Kdv Oranı"_s, Combo1}, {u"Tevkifat Oranı"_s, Combo2}},
                               {{u"Açıklama"_s, Text4}},
                               {{u"Ana Hesap Kodu"_s, Text8}},
                               {{u"Toplam"_s, Text5}}}));
    outer->addStretch();
    paintOnFocus({Text1, Text2, TEXT3, Combo1, Text4, Text8});
    // "-" separates the fields of the movement codes.
    mapTypedKeys(Text1, [](QChar ch) { return ch == u'-' ? QChar(u'_') : ch; });

    declareKeys();
    ClearIncomeExpenseCard();
    TEXT3->setEnabled(false);
    resize(620, 330);
}

void Form28::declareKeys()
{
    m_card.bindCommandKeys({Text1},
                           {CardCommand::New, CardCommand::Search, CardCommand::Correct, CardCommand::Delete,
                            CardCommand::Close});
    m_card.bindCommandKeys(
        {Text2},
        {CardCommand::Save, CardCommand::New, CardCommand::Search, CardCommand::Correct, CardCommand::Close});
    m_card.bindCommandKeys({Text4}, {CardCommand::Save, CardCommand::Close});
    m_card.bindCommandKeys({TEXT3}, {CardCommand::Close});
    m_card.bindCommandKeys({Text8}, {CardCommand::Save});
    KeyTable &keys = m_card.keys();
    keys.add({Text1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { enterInCode(); });
    keys.add({Text2}, {Qt::Key_Return, Qt::Key_Enter}, [this] { TEXT3->setFocus(Qt::TabFocusReason); });
    keys.add({Text2}, {Qt::Key_Up}, [this] { Text1->setFocus(Qt::BacktabFocusReason); });
    keys.add({TEXT3}, {Qt::Key_Return, Qt::Key_Enter}, [this] { Combo1->setFocus(Qt::TabFocusReason); });
    keys.add({Combo1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { Text4->setFocus(Qt::TabFocusReason); });
    keys.add({Combo2}, {Qt::Key_Return, Qt::Key_Enter}, [this] { Text4->setFocus(Qt::TabFocusReason); });
    keys.add({Text4}, {Qt::Key_Return, Qt::Key_Enter}, [this] { Text8->setFocus(Qt::TabFocusReason); });

    const auto writable = [this] { return m_session.firmLocked != 1; };
    m_card.require(CardCommand::New, writable);
    m_card.require(CardCommand::New, [this] { return m_session.rightNewRecord == 1; });
    m_card.require(CardCommand::Correct, writable);
    m_card.require(CardCommand::Correct, [this] { return m_session.rightEdit == 1; });
    m_card.require(CardCommand::Delete, writable);
    m_card.require(CardCommand::Delete, [this] { return m_session.rightDelete == 1; });
    m_card.require(CardCommand::Save, writable);
    // Another card may be loaded while correcting: the save stores the card now shown.
    m_card.allowWhen(CardCommand::Delete, [this] { return m_card.shown(); });

    m_card.on(CardCommand::Search, [this] { openList(); });
    m_card.on(CardCommand::New, [this] { startNew(); });
    m_card.on(CardCommand::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deleteCard(); });
    m_card.on(CardCommand::Cancel, [] {});
    m_card.onSave([this] { return save(); });
}

void Form28::ClearIncomeExpenseCard()
{
    for (QLineEdit *box : {Text1, Text2, Text4, Text5, Text8})
        box->clear();
    Combo1->setCurrentText(QString());
    TEXT3->setCurrentText(expenseKind);
    Combo2->setCurrentText(u"0"_s);
    m_card.setShown(false);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form28::LoadIncomeExpenseCard(const QString &code)
{
    QString error;
    const std::optional<IncomeExpenseCard> card
        = loadIncomeExpenseCard(m_session.firmConnection, code, &error);
    if (!error.isEmpty()) {
        say(u"Gelir-Gider Kartı Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    ClearIncomeExpenseCard();
    if (!card)
        return;
    Text1->setText(card->code);
    Text2->setText(card->name);
    TEXT3->setCurrentText(card->kind);
    Combo1->setCurrentText(card->vat.toPlainString());
    Combo2->setCurrentText(card->withholding.toPlainString());
    Text4->setText(card->note);
    Text8->setText(card->mainAccount);
    Text5->setText(card->total.format(m_session.amountDecimals));
    m_card.setShown(true);
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

void Form28::enterInCode()
{
    const QString code = Text1->text();
    if (code.isEmpty())
        return;
    if (!m_card.isNew()) {
        LoadIncomeExpenseCard(code);
        return;
    }
    // A code already taken empties the boxes without a word.
    const std::optional<bool> taken = incomeExpenseCodeTaken(m_session.firmConnection, code);
    if (taken.value_or(false)) {
        Text1->clear();
        Text2->clear();
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    Text2->setFocus(Qt::TabFocusReason);
}

void Form28::startNew()
{
    ClearIncomeExpenseCard();
    const ProposedCode proposed = proposeIncomeExpenseCode(m_session.firmConnection);
    if (!proposed.error.isEmpty())
        say(u"Gelir-Gider Kodları Okunamadı!\n"_s + proposed.error, Icon::Critical, u"UYARI"_s);
    Text1->setText(proposed.code);
    TEXT3->setEnabled(true);
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

bool Form28::save()
{
    IncomeExpenseCard card;
    card.code = Text1->text();
    card.name = Text2->text();
    card.kind = TEXT3->currentText();
    card.vat = ToMoney(Combo1->currentText());
    card.withholding = ToMoney(Combo2->currentText());
    card.note = Text4->text();
    card.mainAccount = Text8->text();
    const WorkOutcome o
        = SaveIncomeExpenseCard(IncomeExpenseWork::of(m_session, now()), card, m_card.isNew());
    showOutcome(o);
    if (!o.done())
        return false;
    TEXT3->setEnabled(false);
    m_card.setShown(true);
    return true;
}

void Form28::deleteCard()
{
    const WorkOutcome o = DeleteIncomeExpenseCard(IncomeExpenseWork::of(m_session, now()), Text1->text());
    showOutcome(o);
    if (o.done())
        ClearIncomeExpenseCard();
}

void Form28::openList()
{
    ScreenRegistry::instance().show(u"Form198"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        // The list's answer came here: the hand-off it also wrote is spent.
                                        handoffs().pickedIncomeExpenseCode.clear();
                                        handoffs().callerTag.clear();
                                        LoadIncomeExpenseCard(code);
                                    }));
}

} // namespace zepo::cash
