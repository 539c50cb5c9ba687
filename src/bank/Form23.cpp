#include "bank/Form23.h"

#include "bank/bank_cards.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::bank {

Form23::Form23(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form23"_s);
    setWindowTitle(u"BANKA TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QHBoxLayout(this);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"Kodu"_s, 1000), GridColumn(u"Banka Adı"_s, 2600).scaled(),
                             GridColumn(u"Döviz"_s, 600), GridColumn(u"Hesap Türü"_s, 1300),
                             GridColumn(u"Bakiye"_s, 1500).ofKind(GridKind::Money, session.amountDecimals)});
    outer->addWidget(MSFlexGrid1, 1);

    Text1 = c.edit(u"Text1"_s);
    Text2 = c.edit(u"Text2"_s);
    Text3 = c.edit(u"Text3"_s);
    Text4 = c.edit(u"Text4"_s);
    Text5 = c.edit(u"Text5"_s);
    Text6 = c.edit(u"Text6"_s);
    Text7 = c.edit(u"Text7"_s);
    Text8 = c.edit(u"Text8"_s);
    Text9 = c.edit(u"Text9"_s);
    Text10 = c.edit(u"Text10"_s);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(bankCurrencies());
    Combo2 = c.combo(u"Combo2"_s);
    Combo2->addItems(bankAccountKinds());
    Text11 = c.money(u"Text11"_s, session.amountDecimals);
    Text12 = c.money(u"Text12"_s, 0);
    Text13 = c.money(u"Text13"_s, 2);
    Text14 = named(new QPlainTextEdit(this), u"Text14"_s);
    Text14->setTabChangesFocus(true);
    Text14->setMaximumHeight(80);
    Text1->setMaxLength(50);
    Text2->setMaxLength(100);

    auto *right = new QVBoxLayout;
    right->addLayout(formRows(this,
                              {{{u"Banka Kodu"_s, Text1}},
                               {{u"Banka Adı"_s, Text2}},
                               {{u"Şube"_s, Text3}},
                               {{u"Şehir"_s, Text4}},
                               {{u"Telefon 1"_s, Text5}},
                               {{u"Telefon 2"_s, Text6}},
                               {{u"Hesap No"_s, Text7}},
                               {{u"İlgili Kişi"_s, Text8}},
                               {{u"Pos No"_s, Text9}},
                               {{u"Grup"_s, Text10}},
                               {{u"Döviz Cinsi"_s, Combo1}},
                               {{u"Hesap Türü"_s, Combo2}},
                               {{u"Kredi Limiti"_s, Text11}},
                               {{u"Pos Bloke Gün Sayısı"_s, Text12}},
                               {{u"Komisyon %"_s, Text13}},
                               {{u"Not"_s, Text14}}}));
    Command1 = named(new QPushButton(u"YENİ"_s, this), u"Command1"_s);
    Command2 = named(new QPushButton(u"KAYDET"_s, this), u"Command2"_s);
    Command3 = named(new QPushButton(u"SİL"_s, this), u"Command3"_s);
    Command4 = c.closeButton(u"Command4"_s);
    right->addLayout(buttonRow(nullptr, {Command1, Command2, Command3, Command4}));
    right->addStretch();
    outer->addLayout(right);

    const QList<QWidget *> order {Text1, Text2,  Text3,  Text4,  Text5,  Text6,  Text7, Text8,
                                  Text9, Text10, Combo1, Combo2, Text11, Text12, Text13};
    paintOnFocus(order);
    for (qsizetype i = 0; i + 1 < order.size(); ++i)
        m_keys->add({order[i]}, {Qt::Key_Return},
                    [next = order[i + 1]] { next->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text13}, {Qt::Key_Return}, [this] { Command2->setFocus(Qt::TabFocusReason); });
    m_keys->add({Text1}, {Qt::Key_F4}, [this] { MSFlexGrid1->setFocus(Qt::OtherFocusReason); });
    m_keys->add(QList<QWidget *>(order.begin(), order.end()) << MSFlexGrid1, {Qt::Key_F2},
                [this] { saveCard(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Delete}, [this] { deleteCard(); });
    connect(MSFlexGrid1, &Grid::rowActivated, this, [this](int row) { loadCard(MSFlexGrid1->text(row, 0)); });
    connect(Command1, &QPushButton::clicked, this, &Form23::newCard);
    connect(Command2, &QPushButton::clicked, this, &Form23::saveCard);
    connect(Command3, &QPushButton::clicked, this, &Form23::deleteCard);
    connect(Command4, &QPushButton::clicked, this, [this] { closeScreenLater(this); });

    FillBankCards();
    newCard();
    resize(1000, 560);
}

void Form23::FillBankCards()
{
    const BankCardRows found = bankCardRows(m_session.sharedConnection, m_session.firmBranch);
    if (!found.error.isEmpty())
        say(u"Bankalar Okunamadı!\n"_s + found.error, Icon::Critical, u"UYARI"_s);
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const BankCardRow &r : found.rows)
        rows << GridRow {r.code, r.name, r.currency, r.kind,
                         GridCell::money(r.balance, m_session.amountDecimals)};
    MSFlexGrid1->setRows(std::move(rows));
}

void Form23::newCard()
{
    m_id = QVariant();
    for (QLineEdit *box : {Text1, Text2, Text3, Text4, Text5, Text6, Text7, Text8, Text9, Text10})
        box->clear();
    Text1->setReadOnly(false);
    Combo1->setCurrentIndex(0);
    Combo2->setCurrentIndex(0);
    for (MoneyBox *box : {Text11, Text12, Text13})
        box->setValue(Money());
    Text14->clear();
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form23::loadCard(const QString &code)
{
    QString error;
    const std::optional<BankCardFields> card = loadBankCard(BankWork::of(m_session, now()), code, &error);
    if (!card) {
        if (!error.isEmpty())
            say(u"Banka Okunamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return;
    }
    m_id = card->id;
    Text1->setText(card->code);
    Text1->setReadOnly(true); // fixed once saved
    Text2->setText(card->name);
    Text3->setText(card->office);
    Text4->setText(card->city);
    Text5->setText(card->phone1);
    Text6->setText(card->phone2);
    Text7->setText(card->accountNo);
    Text8->setText(card->contact);
    Text9->setText(card->posNo);
    Text10->setText(card->group);
    Combo1->setCurrentIndex(std::max(0, int(bankCurrencies().indexOf(card->currency))));
    Combo2->setCurrentIndex(std::max(0, int(bankAccountKinds().indexOf(card->kind))));
    Text11->setValue(card->creditLimit);
    Text12->setValue(card->settlementDays);
    Text13->setValue(card->commission);
    Text14->setPlainText(card->note);
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form23::saveCard()
{
    if (!amountsReadable(this))
        return;
    BankCardFields card;
    card.id = m_id;
    card.code = Text1->text();
    card.name = Text2->text();
    card.office = Text3->text();
    card.city = Text4->text();
    card.phone1 = Text5->text();
    card.phone2 = Text6->text();
    card.accountNo = Text7->text();
    card.contact = Text8->text();
    card.posNo = Text9->text();
    card.group = Text10->text();
    card.currency = Combo1->currentText();
    card.kind = Combo2->currentText();
    card.creditLimit = Text11->value();
    card.settlementDays = Text12->value();
    card.commission = Text13->value();
    card.note = Text14->toPlainText();
    const CardResult r = SaveBankCard(BankWork::of(m_session, now()), card);
    if (!r.saved) {
        if (!r.message.isEmpty())
            say(r.message, Icon::Critical, u"UYARI"_s);
        QWidget *focus = r.focus == CardBox::Name ? static_cast<QWidget *>(Text2)
            : r.focus == CardBox::Currency        ? static_cast<QWidget *>(Combo1)
            : r.focus == CardBox::Kind            ? static_cast<QWidget *>(Combo2)
                                                  : static_cast<QWidget *>(Text1);
        focus->setFocus(Qt::OtherFocusReason);
        return;
    }
    FillBankCards();
    newCard();
}

void Form23::deleteCard()
{
    const QString code = m_id.isNull() && MSFlexGrid1->hasDataRows() && MSFlexGrid1->hasFocus()
        ? MSFlexGrid1->text(MSFlexGrid1->row(), 0)
        : Text1->text().trimmed();
    if (code.isEmpty()
        || !askYes(code + u" Kodlu Banka Silinecektir! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning,
                   u"UYARI"_s))
        return;
    const CardResult r = DeleteBankCard(BankWork::of(m_session, now()), code);
    if (!r.saved) {
        if (!r.message.isEmpty())
            say(r.message, Icon::Critical, u"UYARI"_s);
        return;
    }
    FillBankCards();
    newCard();
}

} // namespace zepo::bank
