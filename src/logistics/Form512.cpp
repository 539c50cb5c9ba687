#include "logistics/Form512.h"

#include "core/data_events.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "logistics/requests.h"
#include "logistics/routes.h"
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
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

QPushButton *smallButton(QWidget *parent, const QString &name, const QString &text)
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setFixedWidth(32);
    return b;
}

// A list-only box with nothing chosen, as the screen's lists start.
void fillUnchosen(QComboBox *box, const QStringList &entries)
{
    box->clear();
    box->addItems(entries);
    box->setCurrentIndex(-1);
}

} // namespace

Form512::Form512(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form512"_s);
    setWindowTitle(u"TANIMLAR"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;

    Combo3 = c.combo(u"Combo3"_s, true);
    Combo3->lineEdit()->setMaxLength(routeNameWidth);
    Combo3->setMinimumContentsLength(30);
    Combo4 = c.combo(u"Combo4"_s);
    Combo4->addItems({u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"5"_s, u"6"_s});
    Combo4->setCurrentIndex(-1);
    const QList<std::pair<MoneyBox **, QString>> amounts {
        {&Text1, u"Text1"_s}, {&Text3, u"Text3"_s}, {&Text4, u"Text4"_s}, {&Text5, u"Text5"_s},
        {&Text6, u"Text6"_s}, {&Text7, u"Text7"_s}, {&Text8, u"Text8"_s}, {&Text9, u"Text9"_s}};
    for (const auto &[box, name] : amounts)
        *box = c.money(name, decimals);
    Combo5 = c.combo(u"Combo5"_s);
    Combo10 = c.combo(u"Combo10"_s);
    for (QComboBox *list : {Combo5, Combo10})
        list->setMinimumContentsLength(officeNameWidth / 2);
    Command22 = smallButton(this, u"Command22"_s, u"<"_s);
    Command23 = smallButton(this, u"Command23"_s, u">"_s);

    auto *outer = new QVBoxLayout(this);
    Label25 = c.boldCaption(QString(), u"Label25"_s);
    m_card.setModeLabel(Label25, u"YENİ KAYIT"_s, QString());
    outer->addLayout(m_card.commandBar({{CardCommand::New, u"Command13"_s, {}, u"YENİ KAYIT"_s},
                                        {CardCommand::Delete, u"Command17"_s, {}, u"SİL"_s},
                                        {CardCommand::Save, u"Command19"_s, {}, u"KAYDET"_s},
                                        {CardCommand::Close, u"b8"_s, {}, u"ÇIKIŞ"_s},
                                        {CardCommand::Cancel, u"Cmipt"_s}}));
    outer->addLayout(formRows(this,
                              {{{u"Güzergah"_s, Combo3}},
                               {{u"Mola Sayısı"_s, Combo4}, {u"Toplam Mola Gideri (Max)"_s, Text1}},
                               {{u"Kaptan Ücreti"_s, Text3}, {u"Muavin Ücreti"_s, Text4}},
                               {{u"Host Ücreti"_s, Text5}, {u"Hgs Ogs"_s, Text6}},
                               {{u"Toplam Km."_s, Text7}, {u"Yemekler"_s, Text8}},
                               {{u"Fiyat"_s, Text9}},
                               {{u"Yazaneler"_s, inOne(this, {Combo5, Command22, Command23, Combo10})}}}));

    Frame3 = named(new QGroupBox(u"Tanımlar"_s, this), u"Frame3"_s);
    Combo8 = c.combo(u"Combo8"_s, true, Frame3);
    Combo8->lineEdit()->setMaxLength(officeNameWidth);
    Combo8->setMinimumContentsLength(officeNameWidth / 2);
    Text2 = c.money(u"Text2"_s, decimals, Frame3);
    Command9 = smallButton(Frame3, u"Command9"_s, u"+"_s);
    Command8 = smallButton(Frame3, u"Command8"_s, u"-"_s);
    auto *offices = formRows(Frame3, {{{u"Yazaneler"_s, Combo8}, {u"Çıkış Ücreti"_s, Text2}}});
    offices->addWidget(inOne(Frame3, {Command9, Command8}), 0, 4);
    Frame3->setLayout(offices);
    outer->addWidget(Frame3);
    outer->addStretch();

    paintOnFocus({Combo3, Combo4, Combo5, Combo10, Combo8});
    declareKeys();
    connect(Combo3, &QComboBox::activated, this, [this](int index) { LoadRoute(Combo3->itemText(index)); });
    connect(Combo8, &QComboBox::activated, this,
            [this](int index) { showOfficeFee(Combo8->itemText(index)); });
    connect(Command22, &QPushButton::clicked, this, &Form512::addOffice);
    connect(Command23, &QPushButton::clicked, this, &Form512::removeOffice);
    connect(Command9, &QPushButton::clicked, this, &Form512::saveOffice);
    connect(Command8, &QPushButton::clicked, this, &Form512::deleteOffice);

    const Database &firm = session.firmConnection;
    const QStringList officeNames = ticketOfficeNames(firm);
    fillUnchosen(Combo10, officeNames);
    fillUnchosen(Combo8, officeNames);
    fillUnchosen(Combo3, routeNames(firm));
    // The offices a route can be given follow the offices saved or deleted meanwhile.
    connect(&dataEvents(), &DataEvents::cardChanged, this, [this](const QString &table, const QString &) {
        if (table == u"pompaana")
            fillOfficeChoices();
    });
    Combo3->setFocus(Qt::OtherFocusReason);
}

void Form512::declareKeys()
{
    KeyTable &keys = m_card.keys();
    m_card.bindCommandKeys({Combo3, Text3, Text6, Text9}, {CardCommand::New});
    m_card.bindCommandKeys({Text3, Text6, Text9}, {CardCommand::Save});
    keys.add({Combo3}, {Qt::Key_Return}, [this] {
        if (!Combo3->currentText().isEmpty())
            Text3->setFocus(Qt::OtherFocusReason);
    });
    keys.setEnterChain({Text3, Text6, Text9});

    // Either mode saves; a new route starts only once.
    m_card.allowWhen(CardCommand::New, [this] { return !m_card.isNew(); });
    m_card.allowWhen(CardCommand::Save, [] { return true; });
    m_card.allowWhen(CardCommand::Delete, [] { return true; });
    // Meals stay: the routes of one firm mostly share them.
    m_card.on(CardCommand::New, [this] { clearRoute(); });
    m_card.on(CardCommand::Delete, [this] { deleteRoute(); });
    m_card.onSave([this] { return save(); });
}

void Form512::applyArguments(const ScreenArgs &arguments)
{
    const bool haulage = requestOf<RouteDefinitionPreset>(arguments);
    for (MoneyBox *box : {Text1, Text4, Text5})
        box->setReadOnly(haulage);
    for (QWidget *w : QList<QWidget *> {Combo4, Combo5, Combo10, Command22, Command23})
        w->setEnabled(!haulage);
    Frame3->setVisible(!haulage);
}

void Form512::LoadRoute(const QString &name)
{
    Combo5->clear();
    const std::optional<Route> route = loadRoute(m_session.firmConnection, name);
    if (!route)
        return;
    Combo4->setCurrentIndex(Combo4->findText(route->breaks));
    Text1->setValue(route->breakCost);
    Combo3->setEditText(route->name);
    Text3->setValue(route->captainFee);
    Text4->setValue(route->assistantFee);
    Text5->setValue(route->hostFee);
    Text6->setValue(route->toll);
    Text7->setValue(route->kilometres);
    Text8->setValue(route->meals);
    Text9->setValue(route->price);
    fillUnchosen(Combo5, routeOffices(m_session.firmConnection, route->name));
    // Another station may have added offices since the list was filled.
    fillOfficeChoices();
}

void Form512::fillOfficeChoices()
{
    const QString chosen = Combo10->currentText();
    fillUnchosen(Combo10, ticketOfficeNames(m_session.firmConnection));
    Combo10->setCurrentIndex(Combo10->findText(chosen));
}

void Form512::clearRoute()
{
    Combo3->setEditText(QString());
    for (MoneyBox *box : {Text1, Text3, Text4, Text5, Text6, Text7, Text9})
        box->clearValue();
    Combo5->clear();
    Combo4->setCurrentIndex(Combo4->findText(u"2"_s));
    Combo3->setFocus(Qt::OtherFocusReason);
}

void Form512::NewRoute()
{
    m_card.run(CardCommand::New);
}

bool Form512::save()
{
    const QString name = Combo3->currentText().trimmed();
    if (name.isEmpty())
        return false;
    QStringList offices;
    for (int i = 0; i < Combo5->count(); ++i)
        offices << Combo5->itemText(i);
    const Route route {name,           Combo4->currentText(), Text1->value(), Text3->value(), Text4->value(),
                       Text5->value(), Text6->value(),        Text7->value(), Text8->value(), Text9->value()};
    const RouteSave saved = SaveRoute(m_session.firmConnection, route, offices);
    if (!saved.saved) {
        say(u"Kayıt Yapılamadı!\n"_s + saved.error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    if (saved.added)
        Combo3->addItem(name);
    Combo3->setFocus(Qt::OtherFocusReason);
    m_card.saySaved(u"KAYIT YAPILDI."_s, Icon::None, u"Mesaj"_s);
    return true;
}

void Form512::deleteRoute()
{
    for (int i = 0; i < 3; ++i) {
        if (!askYes(u"Seçilen Güzergah Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                    Icon::Warning, u"Uyarı"_s))
            return;
    }
    const QString name = Combo3->currentText().trimmed();
    if (name.isEmpty() || m_card.isNew())
        return;
    if (const QString error = DeleteRoute(m_session.firmConnection, name); !error.isEmpty()) {
        say(u"Kayıt Silinemedi!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    if (const int at = Combo3->findText(name); at >= 0)
        Combo3->removeItem(at);
    clearRoute();
}

void Form512::addOffice()
{
    const QString office = Combo10->currentText();
    if (Combo10->currentIndex() < 0 || office.isEmpty())
        return;
    if (Combo5->findText(office) >= 0) {
        say(u"Listede Mevcut!"_s, Icon::None, u"Uyarı"_s);
        return;
    }
    Combo5->addItem(office);
}

void Form512::removeOffice()
{
    const int chosen = Combo5->currentIndex();
    if (chosen < 0)
        return;
    Combo5->removeItem(chosen);
    Combo5->setCurrentIndex(Combo5->count() > 0 ? 0 : -1);
}

void Form512::saveOffice()
{
    const QString name = Combo8->currentText().trimmed();
    bool added = false;
    if (SaveTicketOffice(m_session.firmConnection, name, Text2->value(), &added) && added)
        Combo8->addItem(name);
}

void Form512::deleteOffice()
{
    const QString name = Combo8->currentText().trimmed();
    if (!DeleteTicketOffice(m_session.firmConnection, name))
        return;
    if (const int at = Combo8->findText(name); at >= 0)
        Combo8->removeItem(at);
    Combo8->setCurrentIndex(-1);
    Combo8->setEditText(QString());
    Text2->clearValue();
}

void Form512::showOfficeFee(const QString &name)
{
    Text2->clearValue();
    if (const std::optional<Money> fee = ticketOfficeFee(m_session.firmConnection, name))
        Text2->setValue(*fee);
}

} // namespace zepo::logistics
