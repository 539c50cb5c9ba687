#include "ops/Form513.h"

#include "core/data_events.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "logistics/routes.h"
#include "ops/requests.h"
#include "ops/vouchers/voucher_reports.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::ops {

namespace {

using Takings = TicketOfficeTakings;

const QStringList slotCaptions {u"Kaptan 1"_s, u"Kaptan 2"_s, u"Kaptan 3"_s, u"Muavin"_s, u"Host"_s};

QList<GridColumn> takingsColumns()
{
    const QStringList headings {u"Yazane"_s, u"Yolcu Sy"_s,    u"Nakit"_s,   u"Vısa"_s,       u"Int+Dönüş"_s,
                                u"Kargo"_s,  u"Komisyon"_s,    u"Kalan"_s,   u"D.Yolcu Sy"_s, u"D.Nakit"_s,
                                u"D.Vısa"_s, u"D.Int.Dönüş"_s, u"D.Kargo"_s, u"D.Komisyon"_s, u"D.Kalan"_s};
    QList<GridColumn> c;
    for (int i = 0; i < headings.size(); ++i) {
        const int twips = i == 0 ? 2000 : (i == 1 || i == 8) ? 800 : 1000;
        c << GridColumn(headings.at(i), twips)
                 .aligned(i == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
    }
    return c;
}

QList<GridColumn> lineColumns()
{
    const QStringList headings {u"İşlem"_s,      u"Tarih"_s,    u"Fiş No"_s, u"Hs.Kod"_s,
                                u"Hesap İsmi"_s, u"Açıklama"_s, u"Tutar"_s,  u"Ödenen"_s,
                                u"KM"_s,         u"Miktar"_s,   QString(),   QString()};
    const QList<int> widths {2000, 1100, 800, 800, 2000, 2000, 1500, 1500, 1500, 1000, 0, 0};
    QList<GridColumn> c;
    for (int i = 0; i < headings.size(); ++i) {
        GridColumn col(headings.at(i), widths.at(i));
        if (i >= Form513::AmountCol && i <= Form513::QuantityCol)
            col = std::move(col).aligned(Qt::AlignRight | Qt::AlignVCenter);
        if (i == Form513::DateCol)
            col = std::move(col).showingDates();
        c << col;
    }
    return c;
}

bool takingsEditable(int col)
{
    return (col >= 1 && col <= 6) || (col >= 8 && col <= 13);
}

bool lineAmountColumn(int col)
{
    return col >= Form513::AmountCol && col <= Form513::QuantityCol;
}

Money &lineValue(VoucherLine &l, int col)
{
    switch (col) {
    case Form513::AmountCol:
        return l.amount;
    case Form513::PaidCol:
        return l.paid;
    case Form513::KmCol:
        return l.km;
    default:
        return l.quantity;
    }
}

QString &lineText(VoucherLine &l, int col)
{
    switch (col) {
    case Form513::SlipCol:
        return l.slip;
    case Form513::CodeCol:
        return l.code;
    case Form513::NameCol:
        return l.name;
    default:
        return l.text;
    }
}

// A typed amount: nothing while the text does not read.
std::optional<Money> typedValue(const QString &text)
{
    const TypedAmount read = readTypedAmount(text, 4, false);
    if (!read.readable())
        return std::nullopt;
    return read.value;
}

} // namespace

Form513::Form513(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form513"_s);
    setWindowTitle(u"Araç Hesap Fişleri"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    auto *outer = new QVBoxLayout(this);

    Label25 = c.boldCaption(QString(), u"Label25"_s);
    m_card.setModeLabel(Label25, u"YENİ KAYIT"_s, u"DÜZELTME"_s);
    auto *bar = new QHBoxLayout;
    B1 = pictureButton(this, u"B1"_s, u"liste.ico"_s, u"HESAP FİŞLERİ LİSTESİ"_s);
    b5 = pictureButton(this, u"b5"_s, u"yazdir.ico"_s, u"YAZDIR"_s);
    b6 = pictureButton(this, u"b6"_s, u"onay.ico"_s, u"FİŞİ SONUÇLANDIR"_s);
    ipt = pictureButton(this, u"ipt"_s, u"iptal.ico"_s, u"FİŞİ İPTAL ET"_s);
    Com_geri = pictureButton(this, u"Com_geri"_s, u"geri.ico"_s, u"FİŞE GERİ DÖN"_s);
    bar->addWidget(B1);
    bar->addLayout(m_card.commandBar({{CardCommand::New, u"b2"_s, {}, u"YENİ KAYIT"_s},
                                      {CardCommand::Correct, u"b3"_s, {}, u"DÜZELT"_s},
                                      {CardCommand::Delete, u"b4"_s, {}, u"SİL"_s},
                                      {CardCommand::Save, u"n7"_s, {}, u"KAYDET"_s},
                                      {CardCommand::Close, u"b8"_s, {}, u"ÇIKIŞ"_s},
                                      {CardCommand::Cancel, u"Cmipt"_s}}),
                   1);
    for (QToolButton *b : {b5, b6, ipt, Com_geri})
        bar->addWidget(b);
    Label26 = c.boldCaption(u"FİŞ KAPALI"_s, u"Label26"_s);
    Label26->setStyleSheet(u"color: red"_s);
    Label26->hide();
    bar->addWidget(Label26);
    outer->addLayout(bar);

    outer->addLayout(buildHeader());
    Label9 = c.caption(u"Sefer Bilgileri:"_s, u"Label9"_s);
    outer->addWidget(Label9);
    buildGrids();
    outer->addWidget(c.boldCaption(u"Yazaneler / Otogarlar"_s));
    outer->addWidget(MSFlexGrid1, 2);

    auto *Frame1 = c.panel(u"Frame1"_s, u"Diğer Hesaplar"_s);
    Frame1->show();
    auto *frame = new QVBoxLayout(Frame1);
    Command12 = new QPushButton(u"+"_s, Frame1);
    Command12->setObjectName(u"Command12"_s);
    Command12->setToolTip(u"SATIR EKLE"_s);
    Command11 = new QPushButton(u"-"_s, Frame1);
    Command11->setObjectName(u"Command11"_s);
    Command11->setToolTip(u"SATIR SİL"_s);
    auto *lineButtons = new QHBoxLayout;
    lineButtons->addWidget(Command12);
    lineButtons->addWidget(Command11);
    lineButtons->addStretch();
    frame->addLayout(lineButtons);
    MSFlexGrid2->setParent(Frame1);
    frame->addWidget(MSFlexGrid2, 1);
    Label24 = c.boldCaption(QString(), u"Label24"_s, Frame1);
    Label23 = c.boldCaption(QString(), u"Label23"_s, Frame1);
    Label21 = c.boldCaption(QString(), u"Label21"_s, Frame1);
    Label14 = c.boldCaption(QString(), u"Label14"_s, Frame1);
    Label15 = c.boldCaption(QString(), u"Label15"_s, Frame1);
    Label16 = c.boldCaption(QString(), u"Label16"_s, Frame1);
    Combo7 = c.combo(u"Combo7"_s, false, Frame1);
    Combo7->addItem(u"ARAÇ"_s);
    auto *totals = new QGridLayout;
    totals->addWidget(Label24, 0, 0);
    totals->addWidget(Label23, 1, 0);
    totals->addWidget(Label21, 2, 0);
    totals->addWidget(Label14, 0, 1);
    totals->addWidget(Label15, 1, 1);
    totals->addWidget(Label16, 2, 1);
    totals->addWidget(c.caption(u"F1 :KM Bilgisi Sorgula"_s, {}, Frame1), 0, 2);
    totals->addWidget(Combo7, 1, 2);
    totals->setColumnStretch(0, 1);
    totals->setColumnStretch(1, 1);
    frame->addLayout(totals);
    outer->addWidget(Frame1, 3);

    MASKEDBOX1->setDate(today().addDays(-1));
    fillLists();
    // Routes saved meanwhile come into the list; the route shown stays.
    connect(&dataEvents(), &DataEvents::cardChanged, this, [this](const QString &table, const QString &) {
        if (table == u"servisana")
            fillRoutes();
    });
    declareKeys();
    wireCommands();
    ClearVoucherScreen();
    Label24->setText(u"Gelir : 0"_s);
    Label23->setText(u"Gider : 0"_s);
}

QLayout *Form513::buildHeader()
{
    const Controls c(this);
    MASKEDBOX1 = c.date(u"MASKEDBOX1"_s);
    MaskEdBox3 = c.edit(u"MaskEdBox3"_s);
    MaskEdBox3->setInputMask(u"99:99"_s);
    MaskEdBox3->setMaximumWidth(60);
    text18 = c.combo(u"text18"_s, true);
    Command1 = new QPushButton(u"<"_s, this);
    Command1->setObjectName(u"Command1"_s);
    Command1->setToolTip(u"Bu Plakanın Bir Önceki Seferini Getir"_s);
    Command2 = new QPushButton(u">"_s, this);
    Command2->setObjectName(u"Command2"_s);
    Command2->setToolTip(u"Bu Plakanın Bir Sonraki Seferini Getir"_s);
    for (QPushButton *b : {Command1, Command2})
        b->setMaximumWidth(30);
    Text2 = c.edit(u"Text2"_s);
    Command15 = new QPushButton(u"..."_s, this);
    Command15->setObjectName(u"Command15"_s);
    Command15->setMaximumWidth(30);
    Combo1 = c.combo(u"Combo1"_s);
    Text9 = c.edit(u"Text9"_s);
    auto *left = formRows(this,
                          {{{u"Tarih"_s, inOne(this, {MASKEDBOX1, MaskEdBox3})}},
                           {{u"Plaka"_s, inOne(this, {text18, Command1, Command2})}},
                           {{u"Fiş No"_s, inOne(this, {Text2, Command15})}},
                           {{u"Güzergah"_s, Combo1}},
                           {{u"Açıklama"_s, Text9}}});

    const QStringList nameBoxes {u"Combo2"_s, u"Combo3"_s, u"Combo8"_s, u"Combo4"_s, u"Combo5"_s};
    const QStringList feeBoxes {u"Text10"_s, u"Text11"_s, u"Text14"_s, u"Text12"_s, u"Text13"_s};
    const QStringList cashBoxes {u"Check1"_s, u"Check2"_s, u"Check5"_s, u"Check3"_s, u"Check4"_s};
    auto *crew = new QGridLayout;
    crew->addWidget(c.caption(u"Nakit"_s), 0, 3);
    for (int s = 0; s < 5; ++s) {
        crewNames[s] = c.combo(nameBoxes.at(s), true);
        crewFees[s] = c.money(feeBoxes.at(s), m_session.amountDecimals);
        crewFees[s]->setMaximumWidth(90);
        crewCash[s] = named(new QCheckBox(this), cashBoxes.at(s));
        QLabel *caption = c.caption(slotCaptions.at(s));
        caption->setBuddy(crewNames[s]);
        crew->addWidget(caption, s + 1, 0);
        crew->addWidget(crewNames[s], s + 1, 1);
        crew->addWidget(crewFees[s], s + 1, 2);
        crew->addWidget(crewCash[s], s + 1, 3);
    }
    crew->setColumnStretch(1, 1);

    Text4 = c.money(u"Text4"_s, m_session.amountDecimals);
    Text5 = c.money(u"Text5"_s, m_session.amountDecimals);
    Text1 = c.money(u"Text1"_s, m_session.amountDecimals);
    Text3 = c.money(u"Text3"_s, m_session.amountDecimals);
    Text6 = c.money(u"Text6"_s, m_session.amountDecimals);
    Label13 = c.caption(u"2 Adet"_s, u"Label13"_s);
    auto *cash = formRows(this,
                          {{{u"Yoldan Alınan"_s, Text4}},
                           {{u"Çıkışlar"_s, Text5}},
                           {{u"Yemekler"_s, Text1}},
                           {{u"Tesis Mola"_s, inOne(this, {Text3, Label13})}},
                           {{u"Nakit Hgs - Ogs"_s, Text6}}});
    Label28 = c.boldCaption(u"KM :"_s, u"Label28"_s);
    Label29 = c.boldCaption(u"Yakıt %"_s, u"Label29"_s);
    auto *km = new QVBoxLayout;
    km->addWidget(Label28);
    km->addWidget(Label29);
    km->addStretch();

    auto *header = new QHBoxLayout;
    header->addLayout(left, 3);
    header->addLayout(crew, 3);
    header->addLayout(cash, 2);
    header->addLayout(km, 1);
    return header;
}

void Form513::buildGrids()
{
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(takingsColumns());
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(lineColumns());
    MSFlexGrid2->setSortOnHeadingClick(false);

    Text7 = new QLineEdit(MSFlexGrid1->viewport());
    Text7->setObjectName(u"Text7"_s);
    Text7->setAlignment(Qt::AlignRight);
    mapTypedKeys(Text7, [](QChar ch) { return ch == u',' ? QChar(u'.') : ch; });
    connect(Text7, &QLineEdit::textEdited, this, &Form513::takingsTyped);

    Combo6 = new QComboBox(MSFlexGrid2->viewport());
    Combo6->setObjectName(u"Combo6"_s);
    Combo6->addItems(VoucherLineKind::all());
    connect(Combo6, &QComboBox::activated, this, [this] { lineKindChosen(); });
    MaskEdBox2 = new QLineEdit(MSFlexGrid2->viewport());
    MaskEdBox2->setObjectName(u"MaskEdBox2"_s);
    MaskEdBox2->setInputMask(u"99/99/9999"_s);
    connect(MaskEdBox2, &QLineEdit::textChanged, this, [this](const QString &text) {
        const int row = MSFlexGrid2->row();
        if (!MaskEdBox2->isVisible() || row < 1)
            return;
        m_voucher.lines[row - 1].date = text;
        MSFlexGrid2->setText(row, DateCol, text);
    });
    Text8 = new QLineEdit(MSFlexGrid2->viewport());
    Text8->setObjectName(u"Text8"_s);
    mapTypedKeys(Text8, [this](QChar ch) {
        return ch == u',' && lineAmountColumn(MSFlexGrid2->col()) ? QChar(u'.') : ch;
    });
    connect(Text8, &QLineEdit::textEdited, this, &Form513::lineTyped);

    // The editors follow the cursor once the grid has finished moving it.
    const auto follow = [this](Grid *grid, void (Form513::*place)()) {
        connect(grid->selectionModel(), &QItemSelectionModel::currentChanged, this, [this, place] {
            if (m_card.inMode() && !m_placing)
                QMetaObject::invokeMethod(
                    this,
                    [this, place] {
                        if (m_card.inMode())
                            (this->*place)();
                    },
                    Qt::QueuedConnection);
        });
    };
    follow(MSFlexGrid1, &Form513::placeTakingsEditor);
    follow(MSFlexGrid2, &Form513::placeLineEditor);
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (!now || !isAncestorOf(now))
            return;
        for (QWidget *editor : std::initializer_list<QWidget *> {Text7, Text8, MaskEdBox2, Combo6})
            if (old == editor && now != editor && !editor->isAncestorOf(now))
                editor->hide();
        if (old == Text7 && now != Text7)
            showOfficeRow(MSFlexGrid1->row());
        // Entering a grid opens the editor of its current cell.
        if (m_card.inMode() && now == MSFlexGrid1)
            QMetaObject::invokeMethod(this, &Form513::placeTakingsEditor, Qt::QueuedConnection);
        if (m_card.inMode() && now == MSFlexGrid2)
            QMetaObject::invokeMethod(this, &Form513::placeLineEditor, Qt::QueuedConnection);
    });
    connect(MSFlexGrid1, &QAbstractItemView::clicked, this, [this] {
        if (m_card.inMode())
            placeTakingsEditor();
    });
    connect(MSFlexGrid2, &QAbstractItemView::clicked, this, [this] {
        if (m_card.inMode())
            placeLineEditor();
    });
    parkEditors();
}

void Form513::declareKeys()
{
    KeyTable &keys = m_card.keys();
    keys.add({MASKEDBOX1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { enterDate(); });
    keys.add({MASKEDBOX1}, {Qt::Key_F5}, [this] { m_card.run(CardCommand::New); });
    keys.add({MaskEdBox3}, {Qt::Key_Return, Qt::Key_Enter}, [this] { text18->setFocus(); });
    keys.add({text18}, {Qt::Key_Return, Qt::Key_Enter}, [this] { lookUpVehicle(); });
    keys.add({text18}, {Qt::Key_F4}, [this] {
        if (m_card.inMode())
            ScreenRegistry::instance().show(
                u"Form501"_s, {}, replyTo<QString>(this, [this](const QString &no) { takeVehicle(no); }));
    });
    keys.add({Text2}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (m_card.inMode())
            Combo1->setFocus();
        else
            LoadBusTripVoucher();
    });
    keys.add({Combo1}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (Combo1->currentText().isEmpty() || !m_card.inMode())
            return;
        // Stops given to the route since it was chosen come in when it is chosen again.
        if (m_voucher.offices.isEmpty())
            applyRoute();
        crewNames[0]->setFocus();
    });
    // The chain passes "Kaptan 3" by; the mouse or Tab reaches it.
    const QList<QWidget *> chain {crewNames[0], crewNames[1], crewNames[3], crewNames[4], Text4,
                                  Text5,        Text1,        Text3,        Text6};
    for (int i = 0; i + 1 < chain.size(); ++i)
        keys.add({chain.at(i)}, {Qt::Key_Return, Qt::Key_Enter}, [this, i, chain] {
            if (i == 0 && crewNames[0]->currentText().isEmpty())
                return;
            chain.at(i + 1)->setFocus();
        });
    keys.add({Text6}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (!m_voucher.offices.isEmpty())
            moveTakings(1, 1);
    });
    keys.add({Text7}, {Qt::Key_Return, Qt::Key_Enter}, [this] { takingsEnter(); });
    keys.add({Text7}, {Qt::Key_Down}, [this] {
        if (MSFlexGrid1->row() < int(m_voucher.offices.size()))
            moveTakings(MSFlexGrid1->row() + 1, MSFlexGrid1->col());
    });
    keys.add({Text7}, {Qt::Key_Up}, [this] {
        if (MSFlexGrid1->row() > 1)
            moveTakings(MSFlexGrid1->row() - 1, MSFlexGrid1->col());
    });
    keys.add({Text7}, {Qt::Key_Left}, [this] {
        if (MSFlexGrid1->col() > 1)
            moveTakings(MSFlexGrid1->row(), MSFlexGrid1->col() - 1);
    });
    keys.add({Text7}, {Qt::Key_Right}, [this] {
        if (MSFlexGrid1->col() < 14)
            moveTakings(MSFlexGrid1->row(), MSFlexGrid1->col() + 1);
    });
    keys.add({Combo6}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        lineKindChosen();
        moveLine(MSFlexGrid2->row(), DateCol);
    });
    keys.add({MaskEdBox2}, {Qt::Key_Return, Qt::Key_Enter}, [this] {
        if (QDate::fromString(MaskEdBox2->text(), u"dd/MM/yyyy"_s).isValid())
            moveLine(MSFlexGrid2->row(), SlipCol);
    });
    keys.add({Text8}, {Qt::Key_Return, Qt::Key_Enter}, [this] { lineEnter(); });
    keys.add({Text8}, {Qt::Key_F4}, [this] { openLinePicker(); });
    keys.add({Text8}, {Qt::Key_F1}, [this] { showFuelInfo(); });
}

void Form513::wireCommands()
{
    const auto viewing = [this] { return !m_card.inMode(); };
    m_card.allowWhen(CardCommand::New, [] { return true; });
    m_card.allowWhen(CardCommand::Correct, viewing);
    m_card.allowWhen(CardCommand::Delete, viewing);
    m_card.setShown(true);
    m_card.setCloseQuestion(u"Kaydetmeden Çıkmak İstiyor Musunuz?"_s, u"Uyarı"_s);
    m_card.showIn({CardMode::New, CardMode::Correction}, {});
    m_card.on(CardCommand::New, [this] { NewBusTripVoucher(); });
    m_card.on(CardCommand::Correct, [this] {
        const qint64 number = ToMoney(Text2->text()).wholePart();
        const LoadedVoucher stored
            = number > 0 ? ops::LoadBusTripVoucher(m_session, number) : LoadedVoucher {};
        if (!stored.voucher || stored.voucher->posted || Label26->isVisible()) {
            m_card.endModes();
            return;
        }
        Text2->setReadOnly(true);
    });
    m_card.on(CardCommand::Cancel, [this] { parkEditors(); });
    wireLedgerButtons();
    m_card.onSave([this] { return saveVoucher(); });
    connect(&m_card, &CardController::modeChanged, this, [this] {
        for (Grid *g : {MSFlexGrid1, MSFlexGrid2})
            g->setEditTriggers(QAbstractItemView::NoEditTriggers);
        if (!m_card.inMode())
            parkEditors();
    });
    connect(B1, &QToolButton::clicked, this, [this] {
        if (!m_card.inMode())
            ScreenRegistry::instance().show(u"Form514"_s);
    });
    // The voucher as the screen shows it, saved or not, in any mode.
    connect(b5, &QToolButton::clicked, this, [this] {
        PrintBusTripVoucher(
            m_session.firmName,
            VoucherPrintRows(voucherOnScreen(), m_figures, Label29->text(), m_session.amountDecimals));
    });
    connect(Command15, &QPushButton::clicked, this, [this] {
        if (!m_card.inMode())
            LoadBusTripVoucher();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { neighbour(false); });
    connect(Command2, &QPushButton::clicked, this, [this] { neighbour(true); });
    connect(Command12, &QPushButton::clicked, this, &Form513::addLine);
    connect(Command11, &QPushButton::clicked, this, &Form513::removeLine);
    connect(Combo1, &QComboBox::activated, this, [this] { applyRoute(); });
    for (MoneyBox *box : {Text4, Text5, Text1, Text3, Text6})
        connect(box, &MoneyBox::valueChanged, this, &Form513::RecalcVoucherTotals);
    for (int s = 0; s < 5; ++s) {
        connect(crewFees[s], &MoneyBox::valueChanged, this, &Form513::RecalcVoucherTotals);
        connect(crewCash[s], &QCheckBox::clicked, this, &Form513::RecalcVoucherTotals);
        connect(crewNames[s], &QComboBox::currentTextChanged, this, [this] {
            if (!m_placing)
                RecalcVoucherTotals();
        });
    }
    onFocus(MaskEdBox3,
            [this] { QMetaObject::invokeMethod(MaskEdBox3, &QLineEdit::selectAll, Qt::QueuedConnection); });
}

bool Form513::onLoadedVoucher() const
{
    return !m_card.inMode() && !Text2->text().trimmed().isEmpty() && m_loaded > 0
        && ToMoney(Text2->text()).wholePart() == m_loaded;
}

VoucherOnScreen Form513::shownForPosting() const
{
    VoucherOnScreen shown;
    shown.voucher = voucherOnScreen();
    shown.voucher.number = m_loaded;
    shown.figures = m_figures;
    shown.vehicleNo = m_vehicleNo;
    shown.vehicleCode = m_vehicleCode;
    shown.cashBox = Combo7->currentText();
    return shown;
}

void Form513::wireLedgerButtons()
{
    connect(b6, &QToolButton::clicked, this, [this] {
        if (!onLoadedVoucher() || Label26->isVisible())
            return;
        RecalcVoucherTotals();
        if (PostBusTripVoucher(m_session, shownForPosting()).booked())
            Label26->show();
    });
    connect(Com_geri, &QToolButton::clicked, this, [this] {
        if (onLoadedVoucher() && Label26->isVisible() && ReverseVoucherPosting(m_session, shownForPosting()))
            Label26->hide();
    });
    connect(ipt, &QToolButton::clicked, this, [this] {
        if (onLoadedVoucher() && Label26->isVisible()
            && DeleteVoucherWithPostings(m_session, shownForPosting())) {
            ClearVoucherScreen();
            m_loaded = 0;
        }
    });
    m_card.on(CardCommand::Delete, [this] {
        if (onLoadedVoucher() && !Label26->isVisible()
            && DeleteUnpostedVoucher(m_session, shownForPosting())) {
            ClearVoucherScreen();
            m_loaded = 0;
        }
    });
}

void Form513::fillRoutes()
{
    const QString shown = Combo1->currentText();
    Combo1->clear();
    Combo1->addItem(QString());
    Combo1->addItems(logistics::routeNames(m_session.firmConnection));
    Combo1->setCurrentText(shown);
}

void Form513::fillLists()
{
    fillRoutes();
    text18->clear();
    const Rows plates = m_session.firmConnection.rows(u"SELECT plaka FROM arac ORDER BY plaka"_s);
    for (const Row &r : plates)
        text18->addItem(r.at(0).toString());
    text18->setCurrentText(QString());
    for (int s = 0; s < 5; ++s) {
        crewNames[s]->clear();
        crewNames[s]->addItem(QString());
        crewNames[s]->addItems(ops::crewNames(m_session.sharedConnection, s < 3));
    }
}

void Form513::applyArguments(const ScreenArgs &arguments)
{
    if (const VoucherRequest *request = requestOf<VoucherRequest>(arguments);
        request && request->number > 0 && !m_card.inMode()) {
        Text2->setText(QString::number(request->number));
        LoadBusTripVoucher();
    }
}

VoucherMode Form513::mode() const
{
    return m_card.isNew()       ? VoucherMode::New
        : m_card.isCorrecting() ? VoucherMode::Editing
                                : VoucherMode::Viewing;
}

BusTripVoucher Form513::voucherOnScreen() const
{
    BusTripVoucher v = m_voucher;
    v.number = ToMoney(Text2->text()).wholePart();
    v.date = MASKEDBOX1->date();
    v.departure = MaskEdBox3->text();
    v.plate = text18->currentText().trimmed();
    v.route = Combo1->currentText();
    v.description = Text9->text();
    v.fares = Text4->value();
    v.outgoings = Text5->value();
    v.meals = Text1->value();
    v.restStops = Text3->value();
    v.tolls = Text6->value();
    for (int s = 0; s < 5; ++s)
        v.crew[s] = {m_voucher.crew[s].code, crewNames[s]->currentText().trimmed(), crewFees[s]->value(),
                     crewCash[s]->isChecked()};
    v.posted = Label26->isVisible();
    v.restStopCount = Label13->text().section(u' ', 0, 0);
    return v;
}

void Form513::RecalcVoucherTotals()
{
    const BusTripVoucher v = voucherOnScreen();
    m_figures = shownFigures(ops::RecalcVoucherTotals(v, m_estimate), m_session.amountDecimals);
    Label14->setText(cashInCaption(m_figures));
    Label15->setText(cashOutCaption(m_figures));
    Label16->setText(vehicleCashCaption(m_figures));
    Label24->setText(incomeCaption(m_figures));
    Label23->setText(expenseCaption(m_figures));
    Label21->setText(remainderCaption(m_figures));
    const int row = MSFlexGrid2->row();
    const Money start = ToMoney(Label28->text().mid(4).trimmed());
    if (row >= 1 && row <= v.lines.size() && fuelCheckDue(v.lines.at(row - 1), start))
        if (const std::optional<Money> use = RecalcFuelPercent(v.lines, start))
            Label29->setText(fuelPercentCaption(use));
}

void Form513::ClearVoucherScreen()
{
    const QScopedValueRollback placing(m_placing, true);
    text18->setCurrentText(QString());
    Text2->clear();
    for (MoneyBox *box : {Text4, Text5, Text1, Text3, Text6})
        box->clearValue();
    Text9->clear();
    Combo1->setCurrentIndex(0);
    for (int s = 0; s < 5; ++s) {
        crewNames[s]->setCurrentIndex(0);
        crewNames[s]->setCurrentText(QString());
        crewFees[s]->clearValue();
        crewCash[s]->setChecked(false);
    }
    for (int s : {0, 3, 4})
        crewCash[s]->setText(QString());
    m_voucher = {};
    showOffices();
    showLines();
    Label14->setText(u"Giren Nakit :0"_s);
    Label15->setText(u"Çıkan Nakit :0"_s);
    Label16->setText(u"Araç Nakiti :0"_s);
    Label21->setText(u"Araç Kar-Zarar Durumu : 0"_s);
    m_estimate = Money();
    MaskEdBox3->setText(QString());
    m_vehicleNo = 0;
    m_vehicleCode.clear();
    Label26->hide();
}

void Form513::NewBusTripVoucher()
{
    ClearVoucherScreen();
    Text2->setReadOnly(true);
    RecalcVoucherTotals();
    QString error;
    const qint64 number = ops::NewBusTripVoucher(m_session, &error);
    if (number == 0) {
        say(error, Icon::Critical, u"Uyarı"_s);
        m_card.endModes();
        return;
    }
    Text2->setText(QString::number(number));
    m_voucher.lines = {VoucherLine {}};
    showLines();
    MASKEDBOX1->setFocus();
}

void Form513::LoadBusTripVoucher()
{
    if (m_card.inMode() || Text2->text().trimmed().isEmpty())
        return;
    const qint64 number = ToMoney(Text2->text()).wholePart();
    const LoadedVoucher loaded = number > 0 ? ops::LoadBusTripVoucher(m_session, number) : LoadedVoucher {};
    if (!loaded.voucher) {
        say(loaded.error.isEmpty() ? u"Fiş Bulunamadı"_s : loaded.error, Icon::Critical, QString());
        return;
    }
    showVoucher(*loaded.voucher);
}

void Form513::showVoucher(const BusTripVoucher &v)
{
    {
        const QScopedValueRollback placing(m_placing, true);
        MASKEDBOX1->setDate(v.date);
        Text2->setText(QString::number(v.number));
        text18->setCurrentText(v.plate);
        lookUpVehicle();
        Combo1->setCurrentText(v.route);
        Text9->setText(v.description);
        MaskEdBox3->setText(v.departure);
        Text4->setValue(v.fares);
        Text5->setValue(v.outgoings);
        Text1->setValue(v.meals);
        Text3->setValue(v.restStops);
        Text6->setValue(v.tolls);
        Label26->setVisible(v.posted);
        if (const std::optional<logistics::Route> route
            = logistics::loadRoute(m_session.firmConnection, v.route)) {
            Label13->setText(restStopLabel(route->breaks));
            Label9->setText(tripInfoLine(*route));
            // A loaded voucher's expense takes the estimate of its own route and vehicle.
            BusTripVoucher scratch = v;
            m_estimate = ApplyRouteToVoucher(scratch, *route, {},
                                             lastFuelRow(m_session.firmConnection, v.plate), Money())
                             .fuelCostEstimate;
        } else {
            m_estimate = Money();
        }
        for (int s = 0; s < 5; ++s) {
            crewNames[s]->setCurrentText(v.crew[s].name);
            if (v.crew[s].fee.isZero() && v.crew[s].name.isEmpty())
                crewFees[s]->clearValue();
            else
                crewFees[s]->setValue(v.crew[s].fee);
            crewCash[s]->setChecked(v.crew[s].cash);
        }
        m_voucher = v;
        m_loaded = v.number;
        showOffices();
        showLines();
    }
    showStartKm();
    RecalcVoucherTotals();
    const BusTripVoucher shown = voucherOnScreen();
    if (const std::optional<Money> use
        = RecalcFuelPercent(shown.lines, ToMoney(Label28->text().mid(4).trimmed())))
        Label29->setText(fuelPercentCaption(use));
}

void Form513::showOffices()
{
    const QScopedValueRollback placing(m_placing, true);
    QList<GridRow> rows;
    for (int i = 0; i < m_voucher.offices.size(); ++i)
        rows << GridRow();
    MSFlexGrid1->setRows(rows);
    for (int r = 1; r <= m_voucher.offices.size(); ++r)
        showOfficeRow(r);
}

void Form513::showOfficeRow(int row)
{
    if (row < 1 || row > m_voucher.offices.size())
        return;
    const QScopedValueRollback placing(m_placing, true);
    const Takings &o = m_voucher.offices.at(row - 1);
    MSFlexGrid1->setText(row, 0, o.office);
    for (int c = 1; c <= 14; ++c) {
        const bool computed = c == Takings::Remainder || c == Takings::ReturnRemainder;
        MSFlexGrid1->setText(row, c,
                             computed || !o.at(c).isZero()
                                 ? o.at(c).format(computed ? m_session.amountDecimals : 0)
                                 : QString());
    }
}

void Form513::showLines()
{
    const QScopedValueRollback placing(m_placing, true);
    QList<GridRow> rows;
    for (int i = 0; i < m_voucher.lines.size(); ++i)
        rows << GridRow();
    MSFlexGrid2->setRows(rows);
    for (int r = 1; r <= m_voucher.lines.size(); ++r)
        showLineRow(r);
}

void Form513::showLineRow(int row)
{
    if (row < 1 || row > m_voucher.lines.size())
        return;
    const QScopedValueRollback placing(m_placing, true);
    VoucherLine &l = m_voucher.lines[row - 1];
    MSFlexGrid2->setText(row, KindCol, l.kind);
    MSFlexGrid2->setText(row, DateCol, l.date);
    for (int c : {SlipCol, CodeCol, NameCol, TextCol})
        MSFlexGrid2->setText(row, c, lineText(l, c));
    for (int c = AmountCol; c <= QuantityCol; ++c) {
        const Money m = lineValue(l, c);
        MSFlexGrid2->setText(row, c, m.isZero() ? QString() : m.toPlainString());
    }
}

void Form513::lookUpVehicle()
{
    const QString plate = text18->currentText().trimmed();
    if (plate.isEmpty())
        return;
    const std::optional<VoucherVehicle> v = voucherVehicleByPlate(m_session.firmConnection, plate);
    if (!v)
        return;
    m_vehicleNo = v->no;
    m_vehicleCode = v->code;
    Label28->setText(u"KM :"_s + highestReading(m_session.firmConnection, plate).toPlainString());
    Label29->setText(u"Yakıt %"_s);
    if (!m_placing)
        Text2->setFocus();
}

void Form513::takeVehicle(const QString &no)
{
    if (!m_card.inMode())
        return;
    const std::optional<VoucherVehicle> v
        = voucherVehicleByNo(m_session.firmConnection, ToMoney(no).wholePart());
    if (!v)
        return;
    text18->setCurrentText(v->plate);
    m_vehicleNo = v->no;
    m_vehicleCode = v->code;
    showStartKm();
    Text2->setFocus();
}

void Form513::showStartKm()
{
    const BusTripVoucher v = voucherOnScreen();
    const StartKm start = FindTripStartKm(
        tripFuelReadings(m_session.firmConnection, v.plate, v.number, v.date), v.number, v.date);
    if (start.kind == StartKm::Kind::None)
        Label28->setText(u"KM :"_s);
    else if (start.kind == StartKm::Kind::Found)
        Label28->setText(u"KM :"_s + start.km.toPlainString());
    Label29->setText(u"Yakıt %"_s);
}

void Form513::applyRoute()
{
    if (!m_card.inMode())
        return;
    const std::optional<logistics::Route> route
        = logistics::loadRoute(m_session.firmConnection, Combo1->currentText());
    if (!route)
        return;
    BusTripVoucher v = voucherOnScreen();
    const RouteApplied applied
        = ApplyRouteToVoucher(v, *route, logistics::routeOffices(m_session.firmConnection, route->name),
                              lastFuelRow(m_session.firmConnection, v.plate), m_estimate);
    Label9->setText(applied.infoLine);
    Label13->setText(applied.restStopLabel);
    for (int s = 0; s < 5; ++s) {
        crewFees[s]->setValue(v.crew[s].fee);
        if (applied.cashCaptions[s])
            crewCash[s]->setText(*applied.cashCaptions[s]);
    }
    Text1->setValue(v.meals);
    Text3->setValue(v.restStops);
    m_voucher.offices = v.offices;
    showOffices();
    m_estimate = applied.fuelCostEstimate;
}

void Form513::neighbour(bool later)
{
    if (m_card.inMode() || text18->currentText().trimmed().isEmpty() || Text2->text().trimmed().isEmpty())
        return;
    const qint64 number = neighbouringVoucher(m_session.firmConnection, text18->currentText().trimmed(),
                                              MASKEDBOX1->date(), later);
    if (number == 0) {
        say(u"Fiş Bulunamadı"_s, Icon::Critical, QString());
        return;
    }
    Text2->setText(QString::number(number));
    LoadBusTripVoucher();
}

bool Form513::saveVoucher()
{
    parkEditors();
    RecalcVoucherTotals();
    BusTripVoucher v = voucherOnScreen();
    const VoucherSave saved = SaveBusTripVoucher(m_session, v, mode(), m_figures);
    if (saved.incompleteLine > 0) {
        moveLine(saved.incompleteLine, DateCol);
        return false;
    }
    if (saved.missing != VoucherGap::None) {
        QWidget *box = saved.missing == VoucherGap::Plate ? static_cast<QWidget *>(text18)
            : saved.missing == VoucherGap::FirstCaptain   ? crewNames[0]
                                                          : Combo1;
        box->setFocus();
        return false;
    }
    if (!saved.saved)
        return false;
    Text2->setReadOnly(false);
    m_loaded = v.number;
    for (int s = 0; s < 5; ++s)
        m_voucher.crew[s].code = v.crew[s].code;
    return true;
}

void Form513::enterDate()
{
    if (MASKEDBOX1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return;
    MaskEdBox3->setFocus();
}

void Form513::parkEditors()
{
    for (QWidget *w : std::initializer_list<QWidget *> {Text7, Text8, MaskEdBox2, Combo6})
        w->hide();
}

void Form513::moveTakings(int row, int col)
{
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(col);
    }
    if (m_card.inMode())
        placeTakingsEditor();
}

void Form513::placeTakingsEditor()
{
    parkEditors();
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (!m_card.inMode() || row < 1 || row > m_voucher.offices.size() || !takingsEditable(col))
        return;
    const Money m = m_voucher.offices.at(row - 1).at(col);
    Text7->setText(m.isZero() ? QString() : m.toPlainString());
    Text7->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->gridModel()->index(row - 1, col)));
    Text7->show();
    Text7->raise();
    Text7->setFocus(Qt::OtherFocusReason);
    Text7->selectAll();
}

void Form513::takingsTyped(const QString &text)
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (row < 1 || row > m_voucher.offices.size() || !takingsEditable(col))
        return;
    // Takings are whole numbers: once a point is typed the cell keeps what it had.
    if (text.contains(u'.'))
        return;
    const std::optional<Money> typed = typedValue(text);
    if (!typed)
        return;
    Takings &o = m_voucher.offices[row - 1];
    o.values[col] = *typed;
    recalcStopRemainders(o);
    showOfficeRow(row);
    RecalcVoucherTotals();
}

void Form513::takingsEnter()
{
    const int n = int(m_voucher.offices.size());
    const int r = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (col == Takings::ReturnCommission && r < n)
        moveTakings(r + 1, Takings::ReturnPassengers);
    else if ((col >= 1 && col <= 5) || (col >= 8 && col <= 12))
        moveTakings(r, col + 1);
    else if (col == Takings::Commission && r < n - 1)
        moveTakings(r + 1, 1);
    else if (col == Takings::Commission && r == n - 1)
        moveTakings(2, Takings::ReturnPassengers);
}

void Form513::moveLine(int row, int col)
{
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid2->setRow(row);
        MSFlexGrid2->setCol(col);
    }
    if (m_card.inMode())
        placeLineEditor();
    else
        MSFlexGrid2->setFocus();
}

void Form513::placeLineEditor()
{
    parkEditors();
    const int row = MSFlexGrid2->row(), col = MSFlexGrid2->col();
    if (!m_card.inMode() || row < 1 || row > m_voucher.lines.size() || col == NameCol || col > QuantityCol)
        return;
    VoucherLine &l = m_voucher.lines[row - 1];
    QWidget *editor = nullptr;
    if (col == KindCol) {
        if (!l.kind.isEmpty())
            Combo6->setCurrentText(l.kind);
        editor = Combo6;
    } else if (col == DateCol) {
        // The line takes the voucher's date unless it is typed again.
        MaskEdBox2->setText(formatShortDate(MASKEDBOX1->date()));
        l.date = MaskEdBox2->text();
        MSFlexGrid2->setText(row, DateCol, l.date);
        editor = MaskEdBox2;
    } else {
        Text8->setAlignment(lineAmountColumn(col) ? Qt::AlignRight : Qt::AlignLeft);
        if (lineAmountColumn(col)) {
            const Money m = lineValue(l, col);
            Text8->setText(m.isZero() ? QString() : m.toPlainString());
        } else {
            Text8->setText(lineText(l, col));
        }
        editor = Text8;
    }
    editor->setGeometry(MSFlexGrid2->visualRect(MSFlexGrid2->gridModel()->index(row - 1, col)));
    editor->show();
    editor->raise();
    editor->setFocus(Qt::OtherFocusReason);
    if (editor == MaskEdBox2)
        MaskEdBox2->setSelection(0, 2);
    else if (editor == Text8)
        Text8->selectAll();
}

void Form513::lineTyped(const QString &text)
{
    const int row = MSFlexGrid2->row(), col = MSFlexGrid2->col();
    if (row < 1 || row > m_voucher.lines.size())
        return;
    VoucherLine &l = m_voucher.lines[row - 1];
    if (lineAmountColumn(col)) {
        const std::optional<Money> typed = typedValue(text);
        if (!typed)
            return;
        lineValue(l, col) = *typed;
        MSFlexGrid2->setText(row, col, text);
        RecalcVoucherTotals();
        return;
    }
    lineText(l, col) = text;
    MSFlexGrid2->setText(row, col, text);
}

void Form513::lineEnter()
{
    const int row = MSFlexGrid2->row(), col = MSFlexGrid2->col();
    if (row < 1 || row > m_voucher.lines.size())
        return;
    const VoucherLine &l = m_voucher.lines.at(row - 1);
    if (col == CodeCol) {
        if (!l.code.isEmpty())
            takeLineCode(l.code);
    } else if (col == SlipCol || (col >= TextCol && col <= KmCol)) {
        moveLine(row, col + 1);
    } else if (col == QuantityCol) {
        if (row == m_voucher.lines.size())
            addLine();
        moveLine(row + 1, KindCol);
    }
}

void Form513::lineKindChosen()
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row > m_voucher.lines.size())
        return;
    m_voucher.lines[row - 1].kind = Combo6->currentText();
    MSFlexGrid2->setText(row, KindCol, Combo6->currentText());
    RecalcVoucherTotals();
}

void Form513::openLinePicker()
{
    const int row = MSFlexGrid2->row();
    if (row < 1 || row > m_voucher.lines.size())
        return;
    const QString kind = m_voucher.lines.at(row - 1).kind;
    QString picker;
    if (kind == VoucherLineKind::stock)
        picker = u"Form187"_s;
    else if (VoucherLineKind::isStaff(kind))
        picker = u"Form199"_s;
    else if (VoucherLineKind::takesAccount(kind))
        picker = u"Form185"_s;
    if (!picker.isEmpty())
        ScreenRegistry::instance().show(
            picker, {}, replyTo<QString>(this, [this](const QString &code) { takeLineCode(code); }));
}

void Form513::takeLineCode(const QString &code)
{
    const int row = MSFlexGrid2->row();
    if (!m_card.inMode() || row < 1 || row > m_voucher.lines.size())
        return;
    VoucherLine &l = m_voucher.lines[row - 1];
    const std::optional<QString> name = lineCardName(m_session, l.kind, code);
    if (!name)
        return;
    l.code = code;
    l.name = *name;
    showLineRow(row);
    moveLine(row, TextCol);
}

void Form513::showFuelInfo()
{
    const int row = MSFlexGrid2->row(), col = MSFlexGrid2->col();
    if (row < 1 || row > m_voucher.lines.size() || (col != KmCol && col != QuantityCol))
        return;
    const VoucherLine &l = m_voucher.lines.at(row - 1);
    if (l.kind != VoucherLineKind::fuel || l.km <= Money() || l.quantity <= Money())
        return;
    Money highest;
    const std::optional<FuelReading> last = lastFuelReading(
        m_session.firmConnection, text18->currentText().trimmed(), MASKEDBOX1->date(), &highest);
    if (const QString message = fuelLineMessage(l, last, highest); !message.isEmpty())
        say(message, Icon::None, QString());
}

void Form513::addLine()
{
    if (!m_card.inMode())
        return;
    m_voucher.lines << VoucherLine {};
    const QScopedValueRollback placing(m_placing, true);
    MSFlexGrid2->addRow();
}

void Form513::removeLine()
{
    const int row = MSFlexGrid2->row();
    if (!m_card.inMode() || m_voucher.lines.size() <= 1 || row < 1)
        return;
    parkEditors();
    m_voucher.lines.removeAt(row - 1);
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid2->removeRow(row);
    }
    RecalcVoucherTotals();
}

} // namespace zepo::ops
