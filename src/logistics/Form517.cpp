#include "logistics/Form517.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/transport_trips.h"
#include "logistics/warehouse/warehouse_movements.h"
#include "logistics/work_orders.h"
#include "stock/report_screen_parts.h"
#include "ui/date_box.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/read_refusal.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

enum Column { DateColumn, NumberColumn = 1, KnoColumn = 12 };

} // namespace

Form517::Form517(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    QVBoxLayout *outer
        = stock::startReportScreen(this, session, u"Form517"_s, u"Depo Giriş Çıkış İşlemleri"_s);
    command1 = stock::reportButton(this, u"command1"_s, u"yeni.ico"_s, u"YENİ KAYIT"_s);
    command2 = stock::reportButton(this, u"command2"_s, u"duzelt.ico"_s, u"DÜZELT"_s);
    command3 = stock::reportButton(this, u"command3"_s, u"sil.ico"_s, u"SİL"_s);
    command6 = stock::printButton(this, u"command6"_s);
    command7 = stock::reportButton(this, u"command7"_s, u"kapat.ico"_s, u"ÇIKIŞ"_s);
    QHBoxLayout *bar = stock::reportBar(this, {command1, command2, command3, command6, command7});
    const Controls c(this);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(warehouseListingNames);
    Combo1->setCurrentIndex(-1);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker2 = c.date(u"DTPicker2"_s);
    DTPicker1->setDate(today().addDays(-30));
    DTPicker2->setDate(today());
    Command4 = new QPushButton(u"YENİLE"_s, this);
    Command4->setObjectName(u"Command4"_s);
    bar->addWidget(new QLabel(u"Listeleme Türü"_s, this));
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(u"İlk Tarih"_s, this));
    bar->addWidget(DTPicker1);
    bar->addWidget(new QLabel(u"Son Tarih"_s, this));
    bar->addWidget(DTPicker2);
    bar->addWidget(Command4);
    bar->addStretch();
    outer->addLayout(bar);
    outer->addWidget(buildPanel());

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    MSFlexGrid1->setColumns({GridColumn(u"Tarih"_s, 1300).aligned(left),
                             GridColumn(u"İş No"_s, 900).aligned(left),
                             GridColumn(u"İş Tarihi"_s, 1200).aligned(left), GridColumn(u"Kont.No"_s, 1500),
                             GridColumn(u"Plaka"_s, 1200), GridColumn(u"Şöför"_s, 1500),
                             GridColumn(u"Dp.Giren"_s, 900).aligned(Qt::AlignRight | Qt::AlignVCenter),
                             GridColumn(u"DP.Çıkan"_s, 900).aligned(Qt::AlignRight | Qt::AlignVCenter),
                             GridColumn(u"Açıklama"_s, 2500), GridColumn(u"Firma"_s, 2500),
                             GridColumn(QString(), 0), GridColumn(QString(), 0), GridColumn(QString(), 0)});
    outer->addWidget(MSFlexGrid1, 1);
    Label25 = new QLabel(this);
    Label25->setObjectName(u"Label25"_s);
    outer->addWidget(Label25);

    connect(command1, &QToolButton::clicked, this, &Form517::NewWarehouseMovement);
    connect(command2, &QToolButton::clicked, this, &Form517::EditWarehouseMovement);
    connect(command3, &QToolButton::clicked, this, &Form517::DeleteWarehouseMovement);
    connect(command6, &QToolButton::clicked, this, &Form517::PrintWarehouseMovements);
    connect(command7, &QToolButton::clicked, this, &Form517::closeScreen);
    connect(Combo1, &QComboBox::activated, this, &Form517::ListWarehouseMovements);
    connect(Command4, &QPushButton::clicked, this, &Form517::ListWarehouseMovements);
    declareKeys(*new KeyTable(this));
    resize(1250, 650);
    Combo1->setFocus(Qt::OtherFocusReason);
}

QWidget *Form517::buildPanel()
{
    const Controls c(this);
    Frame1 = c.panel(u"Frame1"_s);
    Maskedbox1 = c.date(u"Maskedbox1"_s, Frame1);
    Text5 = c.edit(u"Text5"_s, Frame1);
    Text5->setMaxLength(20);
    Text13 = c.edit(u"Text13"_s, Frame1);
    Text13->setValidator(new QRegularExpressionValidator(QRegularExpression(u"[0-9]{0,12}"_s), Text13));
    Text13->setMaximumWidth(120);
    Maskedbox1->setMaximumWidth(130);
    Command8 = new QPushButton(u"İŞ EMRİ ARA"_s, Frame1);
    Command8->setObjectName(u"Command8"_s);
    Command8->setFocusPolicy(Qt::NoFocus);
    Label4 = c.caption(u"-"_s, u"Label4"_s, Frame1);
    Label5 = c.caption(QString(), u"Label5"_s, Frame1);
    Label5->setMinimumWidth(200);
    Text14 = c.readOnly(u"Text14"_s, Frame1);
    Text14->setFocusPolicy(Qt::StrongFocus);
    Text15 = c.edit(u"Text15"_s, Frame1);
    Text15->setMaxLength(100);
    Text2 = c.money(u"Text2"_s, 0, Frame1);
    Text2->setAllowsNegative(false);
    Text16 = c.edit(u"Text16"_s, Frame1);
    Text16->setMaxLength(30);
    Text9 = c.edit(u"Text9"_s, Frame1);
    Text9->setMaxLength(50);
    Text10 = c.edit(u"Text10"_s, Frame1);
    Text10->setMaxLength(30);
    Text1 = c.edit(u"Text1"_s, Frame1);
    Text1->setMaxLength(100);
    Text4 = c.edit(u"Text4"_s, Frame1);
    Text4->setMaxLength(150);
    Check1 = new QCheckBox(u"HASARLI ÜRÜN"_s, Frame1);
    Check1->setObjectName(u"Check1"_s);
    Command10 = new QPushButton(u"KAYDET"_s, Frame1);
    Command10->setObjectName(u"Command10"_s);
    Command11 = new QPushButton(u"ÇIKIŞ"_s, Frame1);
    Command11->setObjectName(u"Command11"_s);

    Frame2 = c.panel(u"Frame2"_s, QString(), Frame1);
    const QList<QPushButton *> kinds
        = c.flowButtons(Frame2, {{u"Command13"_s, warehouseIn}, {u"Command12"_s, warehouseOut}});
    Command13 = kinds[0];
    Command12 = kinds[1];

    auto *column = new QVBoxLayout(Frame1);
    column->addLayout(formRows(Frame1,
                               {{{u"Tarih Fiş"_s, inOne(Frame1, {Maskedbox1, Text5})},
                                 {u"İş Emri No"_s, inOne(Frame1, {Text13, Command8, Label4, Label5})}},
                                {{u"İşlem"_s, inOne(Frame1, {Text14, Frame2})}, {u"Kont No"_s, Text15}},
                                {{u"Palet Sy."_s, Text2}, {u"Plaka"_s, Text16}},
                                {{u"Şöför"_s, Text9}, {u"Telefon"_s, Text10}},
                                {{u"Açıklama"_s, Text1}, {u"Sevk Adresi"_s, Text4}}}));
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(Check1);
    buttons->addStretch();
    buttons->addWidget(Command10);
    buttons->addWidget(Command11);
    column->addLayout(buttons);
    Frame1->hide();
    Frame2->hide();
    connect(Command8, &QPushButton::clicked, this, &Form517::openWorkOrderList);
    connect(Command10, &QPushButton::clicked, this, &Form517::SaveWarehouseMovement);
    connect(Command11, &QPushButton::clicked, this, &Form517::closePanel);
    connect(Command13, &QPushButton::clicked, this, [this] { chooseKind(warehouseIn); });
    connect(Command12, &QPushButton::clicked, this, [this] { chooseKind(warehouseOut); });
    onFocus(Text14, [this] { openChooser(); });
    return Frame1;
}

void Form517::declareKeys(KeyTable &keys)
{
    keys.add({MSFlexGrid1, Combo1}, {Qt::Key_F5}, [this] { NewWarehouseMovement(); });
    keys.add({Combo1}, {Qt::Key_Escape}, [this] { closeScreen(); });
    keys.setEnterChain(
        {Maskedbox1, Text5, Text13, Text14, Text15, Text2, Text16, Text9, Text10, Text1, Text4});
    keys.add({Text13}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (LoadWorkOrder())
            Text14->setFocus(Qt::OtherFocusReason);
    });
    keys.add({Text13}, {Qt::Key_F4}, [this] { openWorkOrderList(); });
    keys.add({Text2}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (CheckPalletQuantity())
            Text16->setFocus(Qt::OtherFocusReason);
    });
    keys.add({Text4}, {Qt::Key_Return, Qt::Key_Enter}, [this] { SaveWarehouseMovement(); });
    buttonKeys(keys, {Command13, Command12});
}

void Form517::ListWarehouseMovements()
{
    if (Combo1->currentIndex() < 0)
        Combo1->setCurrentIndex(0);
    const WarehouseLines found = logistics::ListWarehouseMovements(
        m_session.firmConnection, m_session.sharedConnection, DTPicker1->date(), DTPicker2->date(),
        WarehouseListing(Combo1->currentIndex()));
    // A refused read leaves the movements on view as they were.
    if (sayReadFailed(u"Depo Hareketleri Okunamadı!"_s, found.error, u"Uyarı"_s))
        return;
    QList<GridRow> rows;
    rows.reserve(found.lines.size());
    for (const WarehouseLine &l : found.lines) {
        GridRow row;
        row.reserve(13);
        QString pallets = l.pallets.toPlainString();
        row.addText(QString(formatShortDate(l.date) + u" - "_s + l.document))
            .addText(l.workOrder.toPlainString())
            .addText(formatShortDate(l.workOrderDate))
            .addText(QString(l.container))
            .addText(QString(l.plate))
            .addText(QString(l.driver))
            .addText(l.in() ? QString(pallets) : QString())
            .addText(l.in() ? QString() : QString(pallets))
            .addText(QString(l.description))
            .addText(QString(l.customerTitle))
            .addText(QString())
            .addText(QString())
            .addText(l.number.toPlainString());
        rows << std::move(row);
    }
    MSFlexGrid1->setRows(std::move(rows));
    Label25->setText(found.counts);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form517::NewWarehouseMovement()
{
    Frame1->show();
    m_number = Money();
    for (QLineEdit *box : {Text13, Text14, Text15, Text16, Text9, Text10, Text1, Text5, Text4})
        box->clear();
    Text2->clearValue();
    Label4->setText(u"-"_s);
    Maskedbox1->setDate(today());
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

void Form517::EditWarehouseMovement()
{
    if (!MSFlexGrid1->hasDataRows() || MSFlexGrid1->row() < 1)
        return;
    const std::optional<WarehouseMovement> m = loadWarehouseMovement(
        m_session.firmConnection, ToMoney(MSFlexGrid1->text(MSFlexGrid1->row(), KnoColumn)));
    if (!m)
        return;
    Frame1->show();
    m_number = m->number;
    Maskedbox1->setDate(m->date);
    Text5->setText(m->document);
    Text13->setText(m->workOrder.toPlainString());
    Text14->setText(m->kind);
    Text15->setText(m->container);
    Text2->setValue(m->pallets);
    Text16->setText(m->plate);
    Text9->setText(m->driver);
    Text10->setText(m->phone);
    Text1->setText(m->description);
    Text4->setText(m->address);
    Check1->setChecked(m->damaged);
    Label4->setText(formatShortDate(m->workOrderDate));
    Maskedbox1->setFocus(Qt::OtherFocusReason);
}

bool Form517::LoadWorkOrder()
{
    const std::optional<WorkOrder> order = loadWorkOrder(m_session.firmConnection, ToMoney(Text13->text()));
    if (!order)
        return false;
    Label4->setText(formatShortDate(order->date));
    if (const std::optional<QString> title = customerTitle(m_session.sharedConnection, order->customer))
        Label5->setText(*title);
    return true;
}

bool Form517::CheckPalletQuantity()
{
    const QString refused = logistics::CheckPalletQuantity(m_session.firmConnection, ToMoney(Text13->text()),
                                                           Text14->text(), Text2->value());
    if (refused.isEmpty())
        return true;
    say(refused, Icon::Critical, u"UYARI"_s);
    Text2->setFocus(Qt::OtherFocusReason);
    return false;
}

void Form517::SaveWarehouseMovement()
{
    if (!Frame1->isVisible())
        return;
    WarehouseMovement m;
    m.number = m_number;
    m.date = Maskedbox1->date();
    m.document = Text5->text();
    m.workOrder = ToMoney(Text13->text());
    m.kind = Text14->text();
    m.container = Text15->text();
    m.pallets = Text2->value();
    m.plate = Text16->text();
    m.driver = Text9->text();
    m.phone = Text10->text();
    m.description = Text1->text();
    m.address = Text4->text();
    m.damaged = Check1->isChecked();
    const WarehouseResult saved = logistics::SaveWarehouseMovement(m_session.firmConnection, m);
    switch (saved.focus) {
    case WarehouseBox::WorkOrder:
        Text13->setFocus(Qt::OtherFocusReason);
        break;
    case WarehouseBox::Kind:
        Text14->setFocus(Qt::OtherFocusReason);
        break;
    case WarehouseBox::Pallets:
        Text2->setFocus(Qt::OtherFocusReason);
        break;
    case WarehouseBox::None:
        break;
    }
    if (!saved.done())
        return;
    ListWarehouseMovements();
    Frame1->hide();
}

void Form517::DeleteWarehouseMovement()
{
    if (!MSFlexGrid1->hasDataRows() || MSFlexGrid1->row() < 1)
        return;
    const WarehouseResult deleted = logistics::DeleteWarehouseMovement(
        m_session.firmConnection, ToMoney(MSFlexGrid1->text(MSFlexGrid1->row(), KnoColumn)));
    if (deleted.done())
        ListWarehouseMovements();
}

void Form517::PrintWarehouseMovements()
{
    reports::PrintReportRows(
        m_session.firmName, u"dphareket"_s, u"hrkrpt"_s,
        warehouseMovementPrintRows(MSFlexGrid1->exportTexts(), DTPicker1->date(), DTPicker2->date()));
}

void Form517::openChooser()
{
    if (!Frame1->isVisible())
        return;
    Frame2->show();
    (Text14->text() == warehouseIn || Text14->text().isEmpty() ? Command13 : Command12)
        ->setFocus(Qt::OtherFocusReason);
}

void Form517::chooseKind(const QString &kind)
{
    Text14->setText(kind);
    Frame2->hide();
    Text15->setFocus(Qt::OtherFocusReason);
}

void Form517::openWorkOrderList()
{
    if (!Frame1->isVisible())
        return;
    ScreenRegistry::instance().show(u"Form522"_s, {}, replyTo<QString>(this, [this](const QString &number) {
                                        if (!loadWorkOrder(m_session.firmConnection, ToMoney(number)))
                                            return;
                                        Text13->setText(number);
                                        LoadWorkOrder();
                                        Text13->setFocus(Qt::OtherFocusReason);
                                    }));
}

void Form517::closePanel()
{
    Frame2->hide();
    Frame1->hide();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form517::closeScreen()
{
    if (Frame1->isVisible()
        && !askYes(u"Kaydetmeden Sayfadan Çıkacaktır! Devam Etmek İstiyor Musunuz?"_s, Answer::No,
                   Icon::Warning, u"Uyarı"_s))
        return;
    closeScreenLater(this);
}

} // namespace zepo::logistics
