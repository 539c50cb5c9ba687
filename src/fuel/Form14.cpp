#include "fuel/Form14.h"

#include "core/login_state.h"
#include "fuel/station_lookups.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

Form14::Form14(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_card(this)
{
    setObjectName(u"Form14"_s);
    setWindowTitle(u"TANK TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;

    Text1 = c.combo(u"Text1"_s, true);
    Text1->lineEdit()->setMaxLength(tankNameLength);
    mapTypedKeys(Text1, [](QChar ch) { return ch == u'-' ? QChar(u'_') : ch; });
    Text3 = c.money(u"Text3"_s, decimals);
    Text12 = c.edit(u"Text12"_s);
    Text12->setMaxLength(20);
    Text2 = c.edit(u"Text2"_s);
    Text2->setMaxLength(50);
    Text4 = c.readOnly(u"Text4"_s);
    Text5 = c.readOnly(u"Text5"_s);
    Text6 = c.readOnly(u"Text6"_s);
    Text7 = c.readOnly(u"Text7"_s);
    Text8 = c.readOnly(u"Text8"_s);
    for (QLineEdit *shown : {Text4, Text5, Text6, Text7, Text8}) {
        shown->setFocusPolicy(Qt::NoFocus);
        shown->setAlignment(Qt::AlignRight);
    }

    QWidget *level = inOne(this, {Text4, c.caption(u"cm"_s)});

    auto *outer = new QVBoxLayout(this);
    FlowLayout *bar = m_card.commandBar({{CardCommand::New, u"b2"_s},
                                         {CardCommand::Correct, u"b3"_s},
                                         {CardCommand::Delete, u"b4"_s},
                                         {CardCommand::Save, u"b5"_s},
                                         {CardCommand::Close, u"b8"_s}});
    Label6 = c.boldCaption(QString(), u"Label6"_s);
    bar->addWidget(Label6);
    m_card.setModeLabel(Label6, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(bar);
    outer->addLayout(formRows(this,
                              {{{u"Tank No"_s, Text1}},
                               {{u"Hacim (Litre)"_s, Text3}},
                               {{u"Stok Kodu"_s, Text12}},
                               {{u"Stok İsmi"_s, Text2}},
                               {{u"TANKTAKİ MAL MİKTARI LT"_s, Text5}},
                               {{u"TANKTAKİ MAL SEVİYESİ"_s, level}},
                               {{u"SATIŞ FİYATI"_s, Text6}},
                               {{u"TANKTAKİ MAL ALIŞ TUTARI"_s, Text7}},
                               {{u"TANKTAKİ MAL SATIŞ TUTARI"_s, Text8}}}));

    Command7 = named(new QPushButton(u"MAL GİRİŞİ"_s, this), u"Command7"_s);
    Command8 = named(new QPushButton(u"MAL ÇIKIŞI"_s, this), u"Command8"_s);
    for (QPushButton *b : {Command7, Command8})
        b->setFocusPolicy(Qt::NoFocus);
    outer->addLayout(buttonRow(nullptr, {Command7, Command8}));
    Frame1 = c.panel(u"Frame1"_s);
    Text14 = c.money(u"Text14"_s, decimals, Frame1);
    // A tank's stock is put right by a negative amount too.
    Text14->setAllowsNegative(true);
    auto *frame = new QHBoxLayout(Frame1);
    frame->addWidget(c.caption(u"MİKTAR"_s, {}, Frame1));
    frame->addWidget(Text14, 1);
    frame->addWidget(c.caption(u"LT"_s, {}, Frame1));
    Frame1->hide();
    outer->addWidget(Frame1);

    outer->addWidget(c.boldCaption(u"Bağlı Tabancalar"_s));
    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"Ada"_s, 800), GridColumn(u"Pompa No"_s, 1000),
                             GridColumn(u"Tabanca"_s, 1200), GridColumn(u"Stok İsmi"_s, 1600)});
    MSFlexGrid1->setFocusPolicy(Qt::NoFocus);
    outer->addWidget(MSFlexGrid1, 1);

    paintOnFocus({Text1, Text3, Text12, Text2, Text14});
    declareKeys();
    connect(Text1, &QComboBox::activated, this, [this](int index) { LoadTank(Text1->itemText(index)); });
    // What was typed over a loaded tank is no longer that tank: edit and delete wait for a load.
    connect(Text1->lineEdit(), &QLineEdit::textEdited, this, [this] { m_card.setShown(false); });
    connect(Text2, &QLineEdit::textEdited, this, [this] { m_card.setShown(false); });
    connect(Text3, &QLineEdit::textEdited, this, [this] { m_card.setShown(false); });
    connect(Command7, &QPushButton::clicked, this, [this] { openInOut(TankDirection::In); });
    connect(Command8, &QPushButton::clicked, this, [this] { openInOut(TankDirection::Out); });
    resize(620, 640);
    refillNames();
    Text1->setCurrentIndex(-1);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form14::declareKeys()
{
    const QList<QWidget *> boxes {Text1, Text3, Text12, Text2};
    m_card.bindCommandKeys(
        boxes,
        {CardCommand::New, CardCommand::Correct, CardCommand::Delete, CardCommand::Save, CardCommand::Close});
    KeyTable &keys = m_card.keys();
    keys.add({Text1}, {Qt::Key_Return}, [this] {
        // In view mode the typed tank is shown first.
        if (!m_card.inMode() && !Text1->currentText().isEmpty() && Text1->currentText() != m_loaded)
            LoadTank(Text1->currentText());
        Text3->setFocus(Qt::OtherFocusReason);
    });
    keys.add({Text3}, {Qt::Key_Return}, [this] { Text12->setFocus(Qt::OtherFocusReason); });
    keys.add({Text12}, {Qt::Key_Return}, [this] {
        if (m_card.inMode() && !Text12->text().trimmed().isEmpty())
            LookupTankProduct(Text12->text().trimmed());
    });
    keys.add({Text2}, {Qt::Key_Return}, m_card.action(CardCommand::Save));
    keys.add({Text12, Text2}, {Qt::Key_F4}, [this] {
        if (m_card.inMode())
            openStockList();
    });
    keys.add({Text14}, {Qt::Key_Return}, [this] { applyInOut(); });
    keys.add({Text14}, {Qt::Key_Escape}, [this] {
        Text1->setFocus(Qt::OtherFocusReason);
        Frame1->hide();
    });

    for (CardCommand command :
         {CardCommand::New, CardCommand::Correct, CardCommand::Delete, CardCommand::Save})
        m_card.require(command, [this] { return !FirmWriteLock(m_session); });
    m_card.on(CardCommand::New, [this] {
        Text1->setEditText(QString());
        ClearTankScreen();
    });
    m_card.on(CardCommand::Correct, [this] { Text1->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deleteTank(); });
    m_card.onSave([this] { return save(); });
}

void Form14::refillNames()
{
    const QString shown = Text1->currentText();
    const QSignalBlocker quiet(Text1);
    Text1->clear();
    Text1->addItems(tankNames(m_session.firmConnection));
    Text1->setEditText(shown);
}

void Form14::ClearTankScreen()
{
    for (QLineEdit *box : {Text12, Text2, Text4, Text5, Text6, Text7, Text8})
        box->clear();
    Text3->clearValue();
    MSFlexGrid1->clear();
    m_loaded.clear();
    m_card.setShown(false);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form14::LoadTank(const QString &name)
{
    m_card.setShown(false);
    const TankView tank = loadTank(m_session.firmConnection, name);
    if (tank.card.name.isEmpty()) {
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int decimals = m_session.amountDecimals;
    Text1->setEditText(tank.card.name);
    Text12->setText(tank.card.productCode);
    Text2->setText(tank.card.productName);
    Text3->setValue(tank.card.capacity);
    Text4->setText(tank.level.format(decimals));
    Text5->setText(tank.left.format(decimals));
    Text6->setText(tank.price.format(decimals));
    Text7->setText(tank.inValue.format(decimals));
    Text8->setText(tank.outValue.format(decimals));
    QList<GridRow> rows;
    for (const TankNozzle &n : tank.nozzles)
        rows << GridRow {n.island, n.pump, n.number, n.product};
    MSFlexGrid1->setRows(rows);
    m_loaded = tank.card.name;
    m_card.setShown(true);
    Text1->setFocus(Qt::OtherFocusReason);
}

void Form14::LookupTankProduct(const QString &code)
{
    const std::optional<StationProduct> product = productByCode(m_session.firmConnection, code);
    if (!product) {
        Text12->clear();
        Text2->clear();
        Text12->setFocus(Qt::OtherFocusReason);
        return;
    }
    Text12->setText(product->code);
    Text2->setText(product->name);
    Text6->setText(product->salePrice.format(m_session.amountDecimals));
    Text2->setFocus(Qt::OtherFocusReason);
}

void Form14::openStockList()
{
    ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        if (m_card.inMode())
                                            LookupTankProduct(code);
                                    }));
}

bool Form14::save()
{
    const TankCard tank {Text1->currentText(), Text12->text(), Text2->text(), Text3->value()};
    const CardResult saved
        = SaveTank(m_session, tank, m_card.isNew() ? CardMode::New : CardMode::Edit, m_loaded);
    if (saved.outcome != CardOutcome::Saved) {
        Text1->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const QString name = enteredTankName(tank.name);
    m_card.endModes();
    refillNames();
    LoadTank(name);
    return true;
}

void Form14::deleteTank()
{
    if (DeleteTank(m_session, m_loaded).outcome != CardOutcome::Saved)
        return;
    Text1->setEditText(QString());
    ClearTankScreen();
    refillNames();
}

void Form14::openInOut(TankDirection direction)
{
    if (Text1->currentText().isEmpty())
        return;
    m_direction = direction;
    Frame1->setTitle(direction == TankDirection::In ? u"MAL GİRİŞİ"_s : u"MAL ÇIKIŞI"_s);
    Frame1->show();
    Text14->setFocus(Qt::OtherFocusReason);
}

void Form14::applyInOut()
{
    if (!Text14->isReadable() || Text14->isEmpty())
        return;
    const QString name = Text1->currentText();
    if (ApplyTankInOut(m_session, name, m_direction, Text14->value()).outcome != CardOutcome::Saved)
        return;
    Frame1->hide();
    LoadTank(name);
}

} // namespace zepo::fuel
