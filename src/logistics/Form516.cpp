#include "logistics/Form516.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "core/services.h"
#include "logistics/routes.h"
#include "logistics/work_orders.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/money_box.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

// A box takes no more than its column keeps.
void fitToColumn(QLineEdit *box, const QString &column)
{
    box->setMaxLength(schema::table(u"satana"_s).column(column)->type.length);
}

} // namespace

Form516::Form516(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form516"_s);
    setWindowTitle(u"İş Emri Tanımları"_s);
    applyFormBackColor(this, session);

    auto *outer = new QVBoxLayout(this);
    Label25 = Controls(this).boldCaption(QString(), u"Label25"_s);
    m_card.setModeLabel(Label25, workOrderModeText(WorkOrderMode::New),
                        workOrderModeText(WorkOrderMode::Correction));
    outer->addLayout(m_card.commandBar({{CardCommand::Search, u"B1"_s, {}, u"ARA"_s},
                                        {CardCommand::New, u"b2"_s, {}, u"YENİ KAYIT"_s},
                                        {CardCommand::Correct, u"b3"_s, {}, u"DÜZELT"_s},
                                        {CardCommand::Delete, u"b4"_s, {}, u"SİL"_s},
                                        {CardCommand::Save, u"command4"_s, {}, u"KAYDET"_s},
                                        {CardCommand::Close, u"command5"_s, {}, u"ÇIKIŞ"_s},
                                        {CardCommand::Cancel, u"Cmipt"_s}}));
    outer->addLayout(buildFields());
    outer->addStretch();

    declareKeys();
    connect(text3, &QComboBox::activated, this, &Form516::proposePrice);
    new ScreenActivation(this, [this] { activated(); });
    Text2->setFocus(Qt::OtherFocusReason);
}

QLayout *Form516::buildFields()
{
    const Controls c(this);
    Text2 = c.edit(u"Text2"_s);
    Text2->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), Text2));
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems({u"İTHALAT"_s, u"İHRACAT"_s});
    Combo1->setCurrentText(u"İHRACAT"_s);
    Text7 = c.edit(u"Text7"_s);
    Command1 = c.captionButton(u"Command1"_s, u"CARİ LİSTE"_s);
    Text6 = c.readOnly(u"Text6"_s);
    Text8 = c.edit(u"Text8"_s);
    Command2 = c.captionButton(u"Command2"_s, u"CARİ LİSTE"_s);
    Text9 = c.edit(u"Text9"_s);
    Text10 = c.edit(u"Text10"_s);
    Text11 = c.edit(u"Text11"_s);
    // Counts are whole and never below 0.
    Text1 = c.money(u"Text1"_s, 0);
    Text4 = c.money(u"Text4"_s, 0);
    for (MoneyBox *count : {Text1, Text4})
        count->setAllowsNegative(false);
    text3 = c.combo(u"text3"_s);
    text3->addItem(QString());
    text3->addItems(routeNames(m_session.firmConnection));
    Text5 = c.money(u"Text5"_s, m_session.amountDecimals);
    for (const auto &[box, column] : {std::pair {Text7, u"pkod"_s}, std::pair {Text8, u"pkod"_s},
                                      std::pair {Text10, u"belge"_s}, std::pair {Text11, u"b1"_s}})
        fitToColumn(box, column);
    paintOnFocus({Text2, Combo1, Text7, Text8, Text9, Text10, Text11, text3});
    connect(Command1, &QPushButton::clicked, this, [this] { openAccountList(Text7); });
    connect(Command2, &QPushButton::clicked, this, [this] { openAccountList(Text8); });

    return formRows(
        this,
        {{{u"İş Emri No:"_s, Text2}, {u"İş Emri Tarihi"_s, DTPicker1}},
         {{u"İth. / İhr."_s, Combo1}},
         {{u"Firma Kodu"_s, inOne(this, {Text7, Command1})}, {u"Firma Ünvanı"_s, Text6}},
         {{u"Nakliye Firma Kodu"_s, inOne(this, {Text8, Command2})}, {u"Nakliye Firma Ünvanı"_s, Text9}},
         {{u"Açıklama"_s, Text10}},
         {{u"Fabrika"_s, Text11}},
         {{u"Konteyner Sy"_s, Text1}, {u"Palet Sayısı"_s, Text4}},
         {{u"Güzergah"_s, text3}, {u"Fiyat"_s, Text5}}});
}

void Form516::declareKeys()
{
    KeyTable &keys = m_card.keys();
    m_card.bindCommandKeys({Text2}, {CardCommand::Search, CardCommand::New, CardCommand::Close});
    m_card.bindCommandKeys({Text2, Text7, Text8, Text9, Text10, Text1, Text4, text3, Text5},
                           {CardCommand::Save});
    keys.add({Text7}, {Qt::Key_F4}, [this] { openAccountList(Text7); });
    keys.add({Text8}, {Qt::Key_F4}, [this] { openAccountList(Text8); });
    keys.setEnterChain({Text2, DTPicker1, Combo1, Text7, Text10, Text11, Text1, Text4, text3, Text5});
    keys.add({DTPicker1}, {Qt::Key_Return}, [this] { enterDate(); });
    keys.add({Text7}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        const QString code = Text7->text().trimmed();
        if (code.isEmpty() || showCustomer(code))
            return;
        Text6->clear();
        say(u"Cari Kod Bulunamadı!"_s, Icon::Critical, u"Uyarı"_s);
    });

    m_card.allowWhen(CardCommand::Search, [this] { return !m_card.inMode(); });
    // A new work order may start from a correction, and a correction from a new one.
    m_card.allowWhen(CardCommand::New, [] { return true; });
    m_card.allowWhen(CardCommand::Correct, [this] { return !Text2->text().isEmpty(); });
    m_card.allowWhen(CardCommand::Delete, [] { return true; });
    m_card.require(CardCommand::Delete, [this] { return m_session.rightDelete && !Text2->text().isEmpty(); });
    connect(Text2, &QLineEdit::textChanged, this, [this] { m_card.setShown(!Text2->text().isEmpty()); });
    m_card.setCloseQuestion(u"Kaydetmeden Sayfadan Çıkacaktır! Devam Etmek İstiyor Musunuz?"_s, u"Uyarı"_s);

    m_card.on(CardCommand::Search, [this] { openSearch(); });
    m_card.on(CardCommand::New, [this] { newWorkOrder(); });
    m_card.on(CardCommand::Correct, [this] { DTPicker1->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deleteWorkOrder(); });
    m_card.onSave([this] { return save(); });
}

void Form516::newWorkOrder()
{
    DTPicker1->setFocus(Qt::OtherFocusReason);
    ClearWorkOrderCard();
    Text2->setText(ProposeWorkOrderNumber(m_session.firmConnection).toPlainString());
}

void Form516::ClearWorkOrderCard()
{
    for (QLineEdit *box : {Text2, Text6, Text7, Text8, Text9, Text10, Text11})
        box->clear();
    for (MoneyBox *box : {Text1, Text4, Text5})
        box->clearValue();
    text3->setCurrentIndex(0);
}

void Form516::LoadWorkOrder(const QString &number)
{
    handoffs().pickedRecordNo.clear();
    const std::optional<WorkOrder> order = loadWorkOrder(m_session.firmConnection, ToMoney(number));
    if (!order)
        return;
    DTPicker1->setDate(order->date);
    Text2->setText(order->number.toPlainString());
    Combo1->setCurrentText(order->direction);
    Text7->setText(order->customer);
    // A route no longer defined stays on the work order, and a correction keeps it.
    if (!order->route.isEmpty() && text3->findText(order->route) < 0)
        text3->addItem(order->route);
    text3->setCurrentIndex(std::max(0, text3->findText(order->route)));
    Text1->setValue(order->containers);
    Text4->setValue(order->pallets);
    Text5->setValue(order->price);
    Text11->setText(order->factory);
    Text10->setText(order->description);
    Text6->setText(customerTitle(m_session.sharedConnection, order->customer).value_or(QString()));
    Text2->setFocus(Qt::OtherFocusReason);
}

bool Form516::save()
{
    const WorkOrder order {ToMoney(Text2->text()),  DTPicker1->date(),    Combo1->currentText(),
                           Text7->text().trimmed(), text3->currentText(), Text10->text(),
                           Text1->value(),          Text4->value(),       Text5->value(),
                           Text11->text()};
    const WorkOrderResult saved
        = SaveWorkOrder(m_session, order, m_card.isNew() ? WorkOrderMode::New : WorkOrderMode::Correction);
    switch (saved.focus) {
    case WorkOrderBox::Number:
        Text2->setFocus(Qt::OtherFocusReason);
        break;
    case WorkOrderBox::Date:
        DTPicker1->setFocus(Qt::OtherFocusReason);
        break;
    case WorkOrderBox::Customer:
        Text7->setFocus(Qt::OtherFocusReason);
        break;
    case WorkOrderBox::Containers:
        Text1->setFocus(Qt::OtherFocusReason);
        break;
    case WorkOrderBox::None:
        break;
    }
    return saved.done();
}

void Form516::deleteWorkOrder()
{
    const WorkOrderResult deleted = DeleteWorkOrder(m_session, Text2->text());
    if (deleted.done())
        ClearWorkOrderCard();
    else if (deleted.focus == WorkOrderBox::Number)
        Text2->setFocus(Qt::OtherFocusReason);
}

void Form516::enterDate()
{
    if (DTPicker1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    Combo1->setFocus(Qt::OtherFocusReason);
}

void Form516::proposePrice()
{
    Text5->clearValue();
    if (const std::optional<Money> price = ProposeWorkOrderPrice(
            m_session.firmConnection, Text7->text().trimmed(), text3->currentText(), ToMoney(Text2->text())))
        Text5->setValue(*price);
}

void Form516::openSearch()
{
    listed(ScreenRegistry::instance().show(u"Form522"_s, {},
                                           replyTo<QString>(this, [this](const QString &number) {
                                               m_listAnswered = true;
                                               LoadWorkOrder(number);
                                           })));
}

void Form516::openAccountList(QLineEdit *box)
{
    if (!m_card.inMode())
        return;
    box->setStyleSheet(u"background: yellow"_s);
    // Either box's pick is the customer: the transport company is not kept.
    listed(
        ScreenRegistry::instance().show(u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                            m_listAnswered = true;
                                            takeAccount(code);
                                        })));
}

bool Form516::showCustomer(const QString &code)
{
    const std::optional<QString> title = customerTitle(m_session.sharedConnection, code);
    if (!title)
        return false;
    Text7->setText(code);
    Text6->setText(*title);
    Text10->setFocus(Qt::OtherFocusReason);
    return true;
}

void Form516::takeAccount(const QString &code)
{
    if (!showCustomer(code))
        return;
    handoffs().pickedAccountCode.clear();
    m_list.clear();
    activated();
}

void Form516::listed(QWidget *list)
{
    m_list = list;
    m_listAnswered = false;
    if (!list)
        return;
    // A list closed without an answer brings the screen back as any other window would.
    connect(list, &QObject::destroyed, this, [this] {
        if (!std::exchange(m_listAnswered, false))
            activated();
    });
}

void Form516::activated()
{
    // While a list of this screen is up, or closing, its answer decides.
    if (m_list)
        return;
    for (QLineEdit *box : {Text7, Text8})
        box->setStyleSheet(QString());
    DTPicker1->setDate(today());
}

} // namespace zepo::logistics
