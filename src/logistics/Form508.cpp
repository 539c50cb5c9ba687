#include "logistics/Form508.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "logistics/routes.h"
#include "logistics/transport/transport_day.h"
#include "logistics/work_orders.h"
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
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

const QString warning = u"Uyarı"_s;

const QStringList containerTypes {
    u"20 DC"_s,   u"40 DC"_s,     u"40 HC"_s,       u"20 OT"_s,       u"40 OT"_s,         u"20 RF"_s,
    u"40 RF"_s,   u"40 HCRF"_s,   u"45"_s,          u"CARGO"_s,       u"20 TANK"_s,       u"20 FLAT"_s,
    u"40 FLAT"_s, u"40 HQFLAT"_s, u"20 PLATFORM"_s, u"40 PLATFORM"_s, u"20 VENTİLATED"_s, u"40 HQPAL.WIDE"_s};
const QStringList directions {u"İHRACAT"_s, u"İTHALAT"_s};
const QStringList kalmarKinds {u"BOŞ"_s, u"DOLU"_s, u"DOLU-BOŞ"_s};
const QString defaultType = u"40 DC"_s;

// Headings of the entry grid; the columns without one hold keys and the total.
QList<GridColumn> entryColumns()
{
    const QStringList headings {
        u"Kont.tip"_s, u"Kont.no1"_s,   u"Kont.no2"_s, u"sefer"_s,    u"ref_no"_s,     u"guzergah"_s,
        u"fiyat"_s,    u"fabrika"_s,    u"plaka"_s,    u"kira_kod"_s, u"kira_tutar"_s, u"bekleme"_s,
        u"kalmar"_s,   u"kalmar_tip"_s, u"forklift"_s, u"aktarma"_s,  u"ozet_beyan"_s, u"2iskele"_s,
        u"iscilik"_s,  u"PTI"_s,        u"sigorta"_s,  u"kantar"_s,   u"mesai"_s,      u"global"_s,
        u"komisyon"_s, u"aciklama"_s,   u"kno"_s,      u"ano"_s,      u"a_kno"_s,      u"c_kod"_s,
        u"kira_kno"_s, QString(),       QString(),     QString(),     u"Miktar"_s,     u"2.Kantar"_s,
        u"Şöför"_s};
    QList<GridColumn> c;
    for (int i = 0; i < TripEntryColumnCount; ++i) {
        const bool kept = !headings[i].isEmpty() && (i < 26 || i >= EntryQuantityColumn);
        c << GridColumn(headings[i], kept ? 1000 : 0);
    }
    return c;
}

} // namespace

Form508::Form508(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form508"_s);
    setWindowTitle(u"Sefer Kayıt Ekranı"_s);
    applyFormBackColor(this, session);
    build();
    declareKeys();
    wireFields();
    // Load: the first direction and kalmar kind written into line 1, the routes listed, today
    // and the usual container type.
    Combo2->setCurrentIndex(0);
    setCell(EntryDirectionColumn, Combo2->currentText());
    Combo1->setCurrentIndex(0);
    setCell(EntryKalmarKindColumn, Combo1->currentText());
    DTPicker1->setDate(today());
    Combo5->setCurrentIndex(int(containerTypes.indexOf(defaultType)));
    chooseType();
}

void Form508::build()
{
    const Controls c(this);
    auto amount = [&](const QString &name) {
        QLineEdit *box = c.edit(name);
        holdToAmountRule(box, 4);
        box->setAlignment(Qt::AlignRight);
        return box;
    };
    Label27 = c.boldCaption(QString(), u"Label27"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);
    Text39 = c.edit(u"Text39"_s);
    Text19 = c.edit(u"Text19"_s);
    Text19->setText(u"1"_s);
    Command1 = c.flowButton(u"Command1"_s, u"YENİLE"_s, this);
    Text41 = c.edit(u"Text41"_s);
    Check1 = new QCheckBox(u"Kiralık"_s, this);
    Check1->setObjectName(u"Check1"_s);
    Frame1 = c.panel(u"Frame1"_s, u"Kiralık Araç Bilgileri"_s);
    Text20 = c.edit(u"Text20"_s, Frame1);
    B1 = c.flowButton(u"B1"_s, u"..."_s, Frame1);
    Text21 = c.edit(u"Text21"_s, Frame1);
    holdToAmountRule(Text21, 4);
    Text21->setAlignment(Qt::AlignRight);
    {
        auto *g = new QGridLayout(Frame1);
        g->addWidget(c.caption(u"Cari Kod"_s, {}, Frame1), 0, 0);
        g->addWidget(inOne(Frame1, {Text20, B1}), 0, 1);
        g->addWidget(c.caption(u"Araç Kirası"_s, {}, Frame1), 1, 0);
        g->addWidget(Text21, 1, 1);
    }
    Frame1->hide();

    Combo5 = c.combo(u"Combo5"_s);
    Combo5->addItems(containerTypes);
    Combo2 = c.combo(u"Combo2"_s);
    Combo2->addItems(directions);
    Combo1 = c.combo(u"Combo1"_s);
    Combo1->addItems(kalmarKinds);
    Combo6 = c.combo(u"Combo6"_s);
    Combo6->addItem(QString());
    Combo6->addItems(routeNames(m_session.firmConnection));
    Text15 = c.edit(u"Text15"_s);
    Text15->setToolTip(u"[F1] Konteyner No Kontrol Et"_s);
    Text24 = c.edit(u"Text24"_s);
    Text24->setToolTip(Text15->toolTip());
    Text17 = c.edit(u"Text17"_s);
    Text18 = c.edit(u"Text18"_s);
    Text14 = amount(u"Text14"_s);
    Label21 = c.caption(u"TL"_s, u"Label21"_s);
    Text23 = c.edit(u"Text23"_s);
    Label13 = c.caption(u"Miktar"_s, u"Label13"_s);
    Text13 = amount(u"Text13"_s);
    Text6 = amount(u"Text6"_s);
    Text1 = amount(u"Text1"_s);
    Text3 = amount(u"Text3"_s);
    Text2 = amount(u"Text2"_s);
    Text11 = amount(u"Text11"_s);
    Text10 = amount(u"Text10"_s);
    Text12 = amount(u"Text12"_s);
    Text4 = amount(u"Text4"_s);
    Text16 = amount(u"Text16"_s);
    Text5 = amount(u"Text5"_s);
    Text40 = amount(u"Text40"_s);
    Text7 = amount(u"Text7"_s);
    Text9 = amount(u"Text9"_s);
    Text8 = amount(u"Text8"_s);
    Text22 = c.edit(u"Text22"_s);
    Label14 = c.boldCaption(u"TOPLAM TUTAR:"_s, u"Label14"_s);
    command4 = c.flowButton(u"command4"_s, u"KAYDET"_s, this);
    command6 = c.flowButton(u"command6"_s, u"ÇIKIŞ"_s, this);

    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(entryColumns());
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->addRow(GridRow(QStringList(TripEntryColumnCount)));
    connect(MSFlexGrid1, &Grid::rowChanged, this, [this](int row) { ShowTripLine(row); });

    auto *outer = new QVBoxLayout(this);
    outer->addWidget(Label27);
    auto *head = new QGridLayout;
    head->addWidget(c.caption(u"Tarih"_s), 0, 0);
    head->addWidget(DTPicker1, 0, 1);
    head->addWidget(c.caption(u"İş Emri No"_s), 0, 2);
    head->addWidget(Text39, 0, 3);
    head->addWidget(c.caption(u"Sefer Sayısı"_s), 0, 4);
    head->addWidget(inOne(this, {Text19, Command1}), 0, 5);
    head->addWidget(c.caption(u"Şöför"_s), 1, 0);
    head->addWidget(Text41, 1, 1);
    head->addWidget(Check1, 1, 2);
    head->addWidget(Frame1, 1, 3, 1, 3);
    outer->addLayout(head);

    auto *fields = new QGridLayout;
    const QList<std::pair<QString, QWidget *>> boxes {
        {u"Konteyner Tipi"_s, inOne(this, {Combo5, Combo2})},
        {u"Konteyner No    1"_s, Text15},
        {u"2"_s, Text24},
        {u"Ref.No"_s, Text17},
        {u"Plaka"_s, Text18},
        {u"Güzergah Seç"_s, Combo6},
        {u"Fiyat"_s, inOne(this, {Text14, Label21})},
        {u"Fabrika"_s, Text23},
        {QString(), nullptr},
        {u"Bekleme"_s, Text6},
        {u"Kalmar Hizmeti"_s, inOne(this, {Text1, Combo1})},
        {u"Forklift Hizmeti"_s, Text3},
        {u"Aktarma /Yıkama"_s, Text2},
        {u"Depolama"_s, Text11},
        {u"II. İskele"_s, Text10},
        {u"İşçilik Bedeli"_s, Text12},
        {u"PTI"_s, Text4},
        {u"Sigorta Bedeli"_s, Text16},
        {u"Kantar"_s, Text5},
        {u"2. Kantar"_s, Text40},
        {u"Mesai"_s, Text7},
        {u"Global Teminat"_s, Text9},
        {u"Ardiye"_s, Text8},
        {u"Not"_s, Text22},
    };
    int at = 0;
    for (const auto &[caption, box] : boxes) {
        const int row = at % 8, col = (at / 8) * 2;
        ++at;
        if (!box) {
            fields->addWidget(Label13, row, col);
            fields->addWidget(Text13, row, col + 1);
            continue;
        }
        fields->addWidget(c.caption(caption), row, col);
        fields->addWidget(box, row, col + 1);
    }
    for (int col : {1, 3, 5})
        fields->setColumnStretch(col, 1);
    Text1->setMinimumWidth(80);
    outer->addLayout(fields);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Label14);
    foot->addStretch();
    foot->addWidget(command4);
    foot->addWidget(command6);
    outer->addLayout(foot);
    outer->addWidget(MSFlexGrid1, 1);
    showField(Label13, false);
    showField(Text13, false);
}

void Form508::declareKeys()
{
    KeyTable &k = *m_keys;
    const QList<QWidget *> saving {MSFlexGrid1, Text15, Text24, Text17, Text18, Text20, Text21,
                                   Text41,      Text14, Text23, Text13, Text6,  Text3,  Text2,
                                   Text11,      Text10, Text12, Text4,  Text16, Text5,  Text40,
                                   Text7,       Text9,  Text8,  Text22};
    k.add(saving, {Qt::Key_PageUp, Qt::Key_F2}, [this] { SaveTripEntries(); });
    k.add(saving, {Qt::Key_Escape}, [this] { AskToClose(); });
    k.setEnterChain({DTPicker1, Text19, MSFlexGrid1, Combo5, Combo2, Text15, Text24, Text17, Text18});
    k.add({Text19}, {Qt::Key_Return}, [this] { linesEntered(); });
    k.add({MSFlexGrid1}, {Qt::Key_Return}, [this] { Combo5->setFocus(Qt::OtherFocusReason); });
    k.add({Combo5}, {Qt::Key_Return}, [this] {
        setCell(EntryTypeColumn, Combo5->currentText());
        Combo2->setFocus(Qt::OtherFocusReason);
    });
    k.add({Combo2}, {Qt::Key_Return}, [this] {
        setCell(EntryDirectionColumn, Combo2->currentText());
        Text15->setFocus(Qt::OtherFocusReason);
    });
    for (QLineEdit *box : {Text15, Text24})
        k.add({box}, {Qt::Key_F1}, [box] {
            if (box->text().size() == 11)
                sayContainerCheck(box->text());
        });
    k.add({Text18}, {Qt::Key_Return}, [this] { lookUpPlate(); });
    k.add({Text18}, {Qt::Key_F4}, [this] {
        ScreenRegistry::instance().show(
            u"Form501"_s, {}, replyTo<QString>(this, [this](const QString &no) { takeVehicle(no); }));
    });
    const auto supplierList = [this] {
        ScreenRegistry::instance().show(
            u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) { takeSupplier(code); }));
    };
    k.add({Text20}, {Qt::Key_F4}, supplierList);
    connect(B1, &QPushButton::clicked, this, supplierList);
    k.add({Text20}, {Qt::Key_Return}, [this] { lookUpSupplier(); });
    const auto to = [](QWidget *next) { return [next] { next->setFocus(Qt::OtherFocusReason); }; };
    k.add({Text21, Text41}, {Qt::Key_Return}, to(Combo6));
    k.add({Combo6}, {Qt::Key_Return}, to(Text14));
    k.add({Text14}, {Qt::Key_Return}, to(Text23));
    k.add({Text23}, {Qt::Key_Return}, [this] { (Text13->isVisible() ? Text13 : Text6)->setFocus(); });
    k.add({Text13}, {Qt::Key_Return}, to(Text6));
    k.add({Text6}, {Qt::Key_Return}, to(Text1));
    k.add({Text1}, {Qt::Key_Return}, to(Combo1));
    k.add({Combo1}, {Qt::Key_Return}, to(Text3));
    const QList<QLineEdit *> charges {Text3, Text2,  Text11, Text10, Text12, Text4, Text16,
                                      Text5, Text40, Text7,  Text9,  Text8,  Text22};
    for (int i = 0; i + 1 < charges.size(); ++i)
        k.add({charges[i]}, {Qt::Key_Return}, to(charges[i + 1]));
    k.add({Text22}, {Qt::Key_Return}, [this] { nextLine(); });
    connect(command4, &QPushButton::clicked, this, [this] { SaveTripEntries(); });
    connect(command6, &QPushButton::clicked, this, [this] { AskToClose(); });
    connect(Command1, &QPushButton::clicked, this, [this] { RebuildLines(); });
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget *, QWidget *now) {
        if (now == Text19)
            QMetaObject::invokeMethod(Text19, &QLineEdit::selectAll, Qt::QueuedConnection);
        else if (now == MSFlexGrid1 && MSFlexGrid1->row() >= 1)
            MSFlexGrid1->setTopRow(MSFlexGrid1->row());
    });
}

void Form508::wireFields()
{
    m_textBoxes = {{Text15, EntryContainerColumn}, {Text24, EntrySecondContainerColumn},
                   {Text17, EntryReferenceColumn}, {Text18, EntryPlateColumn},
                   {Text20, EntrySupplierColumn},  {Text23, EntryFactoryColumn},
                   {Text22, EntryNoteColumn}};
    for (const auto &[box, col] : m_textBoxes)
        connect(box, &QLineEdit::textChanged, this, [this, col](const QString &text) { setCell(col, text); });
    m_amountBoxes = {{Text14, EntryPriceColumn},      {Text6, EntryWaitingColumn},
                     {Text1, EntryKalmarColumn},      {Text3, EntryForkliftColumn},
                     {Text2, EntryTransferColumn},    {Text11, EntryStorageColumn},
                     {Text10, EntryPierColumn},       {Text12, EntryLabourColumn},
                     {Text4, EntryPtiColumn},         {Text16, EntryInsuranceColumn},
                     {Text5, EntryWeighbridgeColumn}, {Text40, EntrySecondWeighbridgeColumn},
                     {Text7, EntryOvertimeColumn},    {Text9, EntryGuaranteeColumn},
                     {Text8, EntryArdiyeColumn},      {Text13, EntryQuantityColumn},
                     {Text21, EntryHireColumn}};
    for (const auto &[box, col] : m_amountBoxes)
        connect(box, &QLineEdit::textChanged, this, [this, box = box, col = col] {
            setCell(col, typedAmount(box).toPlainString());
            if (box != Text21)
                ComputeTripLineTotal();
        });
    connect(Combo5, &QComboBox::currentIndexChanged, this, [this] { chooseType(); });
    connect(Combo2, &QComboBox::currentIndexChanged, this,
            [this] { setCell(EntryDirectionColumn, Combo2->currentText()); });
    connect(Combo1, &QComboBox::currentIndexChanged, this,
            [this] { setCell(EntryKalmarKindColumn, Combo1->currentText()); });
    connect(Combo6, &QComboBox::currentIndexChanged, this, [this] { chooseRoute(); });
    connect(Check1, &QCheckBox::toggled, this, [this](bool on) { setHired(on); });
}

void Form508::applyArguments(const ScreenArgs &arguments)
{
    const auto *request = requestOf<EntryRequest>(arguments);
    if (!request)
        return;
    m_account.code = request->accountCode;
    m_account.title = request->accountTitle;
    m_account.currency = request->currency.isEmpty() ? u"TL"_s : request->currency;
    const Rows r = m_session.sharedConnection.rows(
        u"SELECT adsoyad FROM musteri WHERE musterino = ? ORDER BY id LIMIT 1"_s, {request->accountCode});
    m_account.contactName = r.ok() && !r.isEmpty() ? r.first().value(0).toString() : QString();
    Label21->setText(m_account.currency);
    Label27->setText(m_account.title);
}

void Form508::setCell(int col, const QString &text)
{
    const int row = MSFlexGrid1->row();
    if (row >= 1)
        MSFlexGrid1->setText(row, col, text);
}

void Form508::ComputeTripLineTotal()
{
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    TripEntryLine l;
    for (int c = 0; c < TripEntryColumnCount; ++c)
        l[std::size_t(c)] = MSFlexGrid1->text(row, c);
    const Money total = logistics::ComputeTripLineTotal(l);
    Label14->setText(u"TOPLAM TUTAR...:"_s + total.format(m_session.amountDecimals));
    setCell(EntryTotalColumn, total.toPlainString());
}

void Form508::chooseType()
{
    setCell(EntryTypeColumn, Combo5->currentText());
    const bool cargo = Combo5->currentText() == cargoType();
    showField(Label13, cargo);
    showField(Text13, cargo);
    setCell(EntryKalmarKindColumn, Combo1->currentText());
}

void Form508::chooseRoute()
{
    setCell(EntryRouteColumn, Combo6->currentText());
    setCell(EntryStockCodeColumn, routeStockCode(m_session.firmConnection, Combo6->currentText()));
}

void Form508::ShowTripLine(int row)
{
    if (row < 1 || m_showing)
        return;
    const QScopedValueRollback showing(m_showing, true);
    const auto cell = [&](int col) { return MSFlexGrid1->text(row, col); };
    const QList<std::pair<QLineEdit *, int>> boxes = m_textBoxes + m_amountBoxes;
    // Read every cell first: each box written rewrites its own cell.
    QStringList texts;
    for (const auto &[box, col] : boxes)
        texts << cell(col);
    const QString kalmar = cell(EntryKalmarKindColumn), type = cell(EntryTypeColumn);
    const QString route = cell(EntryRouteColumn), direction = cell(EntryDirectionColumn);
    for (int i = 0; i < boxes.size(); ++i)
        boxes[i].first->setText(texts[i]);
    Combo1->setCurrentIndex(kalmar.isEmpty() ? 0 : std::max(0, int(kalmarKinds.indexOf(kalmar))));
    setCell(EntryKalmarKindColumn, Combo1->currentText());
    Combo5->setCurrentIndex(int(containerTypes.indexOf(type.isEmpty() ? defaultType : type)));
    chooseType();
    Combo6->setCurrentIndex(route.isEmpty() ? 0 : std::max(0, Combo6->findText(route)));
    chooseRoute();
    Combo2->setCurrentIndex(direction.isEmpty() ? 0 : std::max(0, int(directions.indexOf(direction))));
    setCell(EntryDirectionColumn, Combo2->currentText());
    ComputeTripLineTotal();
}

void Form508::lookUpPlate()
{
    if (Text18->text().isEmpty())
        return;
    if (const std::optional<TripVehicle> v = tripVehicleByPlate(m_session.firmConnection, Text18->text())) {
        setCell(EntryVehicleNoColumn, v->no);
        Check1->setChecked(false);
        Text41->setFocus(Qt::OtherFocusReason);
        return;
    }
    Check1->setChecked(true);
    Text20->setFocus(Qt::OtherFocusReason);
}

void Form508::lookUpSupplier()
{
    if (Text20->text().isEmpty())
        return;
    if (customerTitle(m_session.sharedConnection, Text20->text()))
        Text21->setFocus(Qt::OtherFocusReason);
}

void Form508::setHired(bool hired)
{
    // The hire cost stays in the line: only the supplier goes.
    if (!hired)
        Text20->clear();
    Frame1->setVisible(hired);
}

void Form508::takeVehicle(const QString &no)
{
    handoffs().pickedVehicleNo.clear();
    const std::optional<TripVehicle> v = tripVehicleByNo(m_session.firmConnection, ToMoney(no));
    setCell(EntryVehicleNoColumn, ToMoney(no).toPlainString());
    Text18->setText(v ? v->plate : QString());
    Text18->setFocus(Qt::OtherFocusReason);
}

void Form508::takeSupplier(const QString &code)
{
    handoffs().pickedAccountCode.clear();
    if (!Frame1->isVisible() || code.isEmpty())
        return;
    Text20->setText(code);
    Text20->setFocus(Qt::OtherFocusReason);
}

void Form508::linesEntered()
{
    const Money wanted = ToMoney(Text19->text());
    if (wanted == Money::fromInt(MSFlexGrid1->rows() - 1)) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (wanted > Money())
        RebuildLines();
}

void Form508::RebuildLines()
{
    const Money wanted = ToMoney(Text19->text());
    if (wanted < Money::fromInt(1) || wanted > Money::fromInt(1000))
        return;
    if (!askYes(
            u"Liste Yeniden Düzenlenecektir! Girilmiş Bilgiler Silinecektir! Devam Etmek İstiyor Musunuz?"_s,
            Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    QList<GridRow> rows;
    for (qint64 i = 0; i < wanted.wholePart(); ++i)
        rows << GridRow(QStringList(TripEntryColumnCount));
    MSFlexGrid1->setRows(rows);
    MSFlexGrid1->setRow(1);
    ShowTripLine(1);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form508::nextLine()
{
    const int row = MSFlexGrid1->row();
    if (row < MSFlexGrid1->rows() - 1) {
        MSFlexGrid1->setRow(row + 1);
        ShowTripLine(row + 1);
    }
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

bool Form508::SaveTripEntries()
{
    QList<TripEntryLine> lines;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r) {
        TripEntryLine l;
        for (int c = 0; c < TripEntryColumnCount; ++c)
            l[std::size_t(c)] = MSFlexGrid1->text(r, c);
        lines << l;
    }
    const TripEntryHeader header {DTPicker1->date(), Text39->text(), Text41->text()};
    const TripEntryResult result = logistics::SaveTripEntries(m_session, m_account, header, lines);
    if (result.outcome == TripEntryResult::Outcome::Refused && result.line > 0) {
        MSFlexGrid1->setRow(result.line);
        ShowTripLine(result.line);
        QWidget *focus = result.column == EntryTypeColumn ? static_cast<QWidget *>(Combo5)
            : result.column == EntryContainerColumn       ? Text15
            : result.column == EntryRouteColumn           ? static_cast<QWidget *>(Combo6)
                                                          : Text18;
        focus->setFocus(Qt::OtherFocusReason);
        return false;
    }
    if (!result.saved())
        return false;
    // The statement lists the account again on the posting's data event.
    closeScreenLater(this);
    return true;
}

void Form508::AskToClose()
{
    if (askYes(u"Sayfayı Kaydetmeden Çıkacaktır! Devam Etmek İstor Musunuz?"_s, Answer::No, Icon::Warning,
               warning))
        closeScreenLater(this);
}

} // namespace zepo::logistics
