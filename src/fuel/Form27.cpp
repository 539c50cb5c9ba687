#include "fuel/Form27.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/shift_state.h"
#include "fuel/station_grid.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/key_table.h"
#include "ui/read_refusal.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

enum DeliveryColumn { TimeColumn, SlipColumn, TextColumn, AmountColumn, TypedColumn, NumberColumn };
enum ShiftColumn { ShiftNameColumn, ShiftStaffColumn, ShiftCodeColumn };

} // namespace

Form27::Form27(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form27"_s);
    setWindowTitle(u"KASA"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;

    Text1 = c.edit(u"Text1"_s);
    Text1->setMaxLength(50);
    Text2 = c.readOnly(u"Text2"_s);
    Text3 = c.readOnly(u"Text3"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);
    Label6 = c.boldCaption(QString(), u"Label6"_s);
    Label6->hide();
    Text4 = c.readOnly(u"Text4"_s);
    Text4->setAlignment(Qt::AlignRight);
    Text4->setFocusPolicy(Qt::NoFocus);
    command4 = pictureButton(this, u"command4"_s, u"bul.ico"_s, u"Vardiya Listesi (F4)"_s);
    command1 = pictureButton(this, u"command1"_s, u"yeni.ico"_s, u"Yeni Kayıt (F5)"_s);
    command2 = pictureButton(this, u"command2"_s, u"duzelt.ico"_s, u"Düzelt (F6)"_s);
    command3 = pictureButton(this, u"command3"_s, u"sil.ico"_s, u"Sil (F7)"_s);
    command6 = pictureButton(this, u"command6"_s, u"kaydet.ico"_s, u"Kaydet (F2)"_s);
    COMMAND5 = pictureButton(this, u"COMMAND5"_s, u"kapat.ico"_s, u"Kapat"_s);

    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    bar->addWidget(c.boldCaption(u"Vardiya Kasası"_s));
    bar->addWidget(Label6);
    bar->addStretch();
    for (QToolButton *b : {command4, command1, command2, command3, command6, COMMAND5}) {
        b->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(b);
    }
    outer->addLayout(bar);
    outer->addLayout(formRows(this,
                              {{{u"Vardiya"_s, Text1}, {u"Tarih"_s, DTPicker1}},
                               {{u"Personel Kodu"_s, Text2}, {u"Personel İsmi"_s, Text3}}}));

    MSFlexGrid1 = named(new StationGrid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns(
        {GridColumn(u"Saat"_s, 1200), GridColumn(u"Fiş No"_s, 1300).editing(),
         GridColumn(u"Açıklama"_s, 6900).editing(),
         // A minus is typed here: a delivery of 0 or below is left out of the save, not of the total.
         GridColumn(u"Teslimat Tutarı"_s, 2000).ofKind(GridKind::Money, decimals).editing().takingNegatives(),
         GridColumn(QString(), 0), GridColumn(QString(), 0)});
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->onEnter = [this] { gridEnter(); };
    outer->addWidget(MSFlexGrid1, 1);

    Frame1 = c.panel(u"Frame1"_s, u"Vardiyalar"_s);
    MSFlexGrid2 = named(new Grid(Frame1), u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(session.screenScale);
    MSFlexGrid2->setColumns(
        {GridColumn(u"Vardiya"_s, 2310), GridColumn(u"Sorumlu"_s, 2150), GridColumn(QString(), 0)});
    auto *list = new QVBoxLayout(Frame1);
    list->addWidget(MSFlexGrid2);
    outer->addWidget(Frame1);

    auto *totals = new QHBoxLayout;
    totals->addStretch();
    totals->addWidget(c.boldCaption(u"TOPLAM"_s));
    totals->addWidget(Text4);
    outer->addLayout(totals);

    paintOnFocus({Text1, Text2, Text3});
    const QList<QWidget *> boxes {Text1, Text2, Text3, DTPicker1, MSFlexGrid1};
    m_keys->add(boxes, {Qt::Key_F4}, [this] {
        if (DTPicker1->hasFocus())
            Text1->setFocus(Qt::OtherFocusReason);
        showShiftList();
    });
    m_keys->add(boxes, {Qt::Key_F5}, [this] { StartShiftCashDelivery(); });
    m_keys->add({Text1, MSFlexGrid1}, {Qt::Key_F6}, [this] { EditShiftCashDelivery(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteShiftCashDelivery(); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_F2, Qt::Key_PageUp}, [this] { SaveShiftCashDelivery(); });
    m_keys->add({Text1}, {Qt::Key_Return}, [this] { takeShift(Text1->text().trimmed(), false); });
    m_keys->add({Text1, Text2, Text3, DTPicker1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    m_keys->add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { escapeGrid(); });
    m_keys->add({MSFlexGrid2}, {Qt::Key_Escape}, [this] {
        hideShiftList();
        Text1->setFocus(Qt::OtherFocusReason);
    });
    connect(MSFlexGrid2, &Grid::rowActivated, this,
            [this](int row) { takeShift(MSFlexGrid2->text(row, ShiftNameColumn), true); });
    connect(MSFlexGrid1, &Grid::cellEdited, this, [this](int row, int col) {
        if (col == AmountColumn)
            MSFlexGrid1->setText(row, TypedColumn,
                                 ToMoney(MSFlexGrid1->text(row, AmountColumn)).toPlainString());
    });
    connect(DTPicker1, &DateBox::dateChanged, this, [this] {
        if (m_mode == Mode::Browse && !Text1->text().isEmpty())
            ListShiftCashDeliveries(Text1->text());
    });
    connect(command4, &QToolButton::clicked, this, &Form27::showShiftList);
    connect(command1, &QToolButton::clicked, this, &Form27::StartShiftCashDelivery);
    connect(command2, &QToolButton::clicked, this, &Form27::EditShiftCashDelivery);
    connect(command3, &QToolButton::clicked, this, &Form27::DeleteShiftCashDelivery);
    connect(command6, &QToolButton::clicked, this, &Form27::SaveShiftCashDelivery);
    connect(COMMAND5, &QToolButton::clicked, this, [this] { closeScreenLater(this); });

    new ScreenActivation(this, [this] { activated(); });
    resize(1000, 600);
    activated();
}

QString Form27::timeNow() const
{
    return now().toString(u"HH:mm"_s);
}

void Form27::setMode(Mode mode)
{
    m_mode = mode;
    Label6->setText(mode == Mode::New ? u"YENİ KAYIT"_s : u"DÜZELTME BÖLÜMÜ"_s);
    Label6->setVisible(mode != Mode::Browse);
    MSFlexGrid1->setEditable(mode != Mode::Browse);
    // The day is the shift's while rows are typed.
    DTPicker1->setEnabled(mode == Mode::Browse);
}

void Form27::activated()
{
    // Rows being typed stay: coming back to the screen goes on with them.
    if (m_mode != Mode::Browse)
        return;
    QList<GridRow> shifts;
    for (const ShiftOpening &s : shiftChoices(m_session.firmConnection))
        shifts << GridRow {s.name, s.supervisorName, s.supervisorCode};
    MSFlexGrid2->setRows(shifts);
    hideShiftList();
    ClearCashDeskScreen();
    const ShiftState state = readShiftState(m_session.firmConnection);
    if (!state.open)
        return;
    Text1->setText(state.name);
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(state.date);
    takeShift(state.name, false);
}

void Form27::ClearCashDeskScreen()
{
    for (QLineEdit *t : {Text1, Text2, Text3, Text4})
        t->clear();
    MSFlexGrid1->clear();
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(today());
}

void Form27::showShiftList()
{
    Frame1->show();
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void Form27::hideShiftList()
{
    Frame1->hide();
}

void Form27::sumUp()
{
    Money total;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        total += ToMoney(MSFlexGrid1->text(r, TypedColumn));
    Text4->setText(total.format(m_session.amountDecimals));
}

void Form27::ListShiftCashDeliveries(const QString &name)
{
    if (m_mode != Mode::Browse)
        return;
    const int decimals = m_session.amountDecimals;
    const DeliveryListing l
        = fuel::ListShiftCashDeliveries(m_session.firmConnection, name, DTPicker1->date());
    // A refused read leaves the deliveries and their total on view as they were.
    if (sayReadFailed(u"Kasa Ödemeleri Okunamadı!"_s, l.error, u"UYARI"_s))
        return;
    QList<GridRow> rows;
    for (const ListedDelivery &d : l.rows) {
        rows << GridRow {d.time,
                         d.slip,
                         d.text,
                         GridCell::money(d.amount, decimals),
                         d.amount.toPlainString(),
                         QString::number(d.kno)};
        Text1->setText(name);
        Text2->setText(d.staffCode);
        Text3->setText(d.staffName);
    }
    MSFlexGrid1->setRows(rows);
    Text4->setText(l.total.format(decimals));
    hideShiftList();
    if (!DTPicker1->hasFocus())
        (Text1->text().isEmpty() ? static_cast<QWidget *>(Text1) : MSFlexGrid1)
            ->setFocus(Qt::OtherFocusReason);
}

void Form27::takeShift(const QString &name, bool fromList)
{
    if (name.isEmpty())
        return;
    if (m_mode != Mode::Browse) {
        takeShiftForEntry(name, fromList);
        return;
    }
    const std::optional<CashDeskShift> found
        = cashDeskShift(m_session.firmConnection, name, DTPicker1->date());
    m_shift = found.value_or(CashDeskShift {name, {}, {}, DTPicker1->date(), 0});
    Text1->setText(name);
    ListShiftCashDeliveries(name);
    if (m_shift.number > 0) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        MSFlexGrid1->setCol(SlipColumn);
    }
}

void Form27::takeShiftForEntry(const QString &name, bool fromList)
{
    const std::optional<CashDeskShift> card
        = cashDeskShift(m_session.firmConnection, name, DTPicker1->date());
    if (!card)
        return;
    Text1->setText(card->name);
    Text2->setText(card->staffCode);
    Text3->setText(card->staffName);
    if (m_mode == Mode::Edit) {
        // A correction moves the delivery to another shift's name and staff only.
        m_shift.name = card->name;
        m_shift.staffCode = card->staffCode;
        m_shift.staffName = card->staffName;
    } else {
        const qint64 keptNumber = m_shift.number;
        m_shift = *card;
        MSFlexGrid1->clear();
        MSFlexGrid1->addRow(GridRow {QString(), QString(), QString(), QString(), u"0"_s, QString()});
        if (card->number > 0 || m_mayOpen) {
            const CashDeskOpened o = OpenFuelShift(m_session, *card, fromList);
            switch (o.outcome) {
            case CashDeskOpening::Taken:
            case CashDeskOpening::Opened:
                m_shift.number = o.number;
                break;
            case CashDeskOpening::Declined:
                ClearCashDeskScreen();
                showShiftList();
                return;
            case CashDeskOpening::Refused:
            case CashDeskOpening::Failed:
                m_shift.number = keptNumber;
                MSFlexGrid1->setText(1, TimeColumn, timeNow());
                return;
            }
        }
    }
    hideShiftList();
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(SlipColumn);
    if (m_mode != Mode::Edit)
        MSFlexGrid1->setText(1, TimeColumn, timeNow());
}

void Form27::StartShiftCashDelivery()
{
    if (FirmWriteLock(m_session) || m_mode != Mode::Browse)
        return;
    ClearCashDeskScreen();
    m_mayOpen = false;
    m_corrected = 0;
    setMode(Mode::New);
    const ShiftState state = readShiftState(m_session.firmConnection);
    if (state.open) {
        Text1->setText(state.name);
        const QSignalBlocker quiet(DTPicker1);
        DTPicker1->setDate(state.date);
        takeShiftForEntry(state.name, false);
        return;
    }
    m_mayOpen = true;
    showShiftList();
}

void Form27::EditShiftCashDelivery()
{
    const int r = MSFlexGrid1->row();
    if (FirmWriteLock(m_session) || m_mode != Mode::Browse || Text1->text().isEmpty() || r < 1
        || r >= MSFlexGrid1->rows())
        return;
    CashDeskShift shown = m_shift;
    shown.name = Text1->text();
    shown.date = DTPicker1->date();
    if (!CanCorrectShiftCashDelivery(m_session, shown))
        return;
    GridRow kept;
    for (int c = TimeColumn; c <= NumberColumn; ++c)
        kept << (c == AmountColumn
                     ? GridCell::money(ToMoney(MSFlexGrid1->text(r, TypedColumn)), m_session.amountDecimals)
                     : GridCell(MSFlexGrid1->text(r, c)));
    m_corrected = MSFlexGrid1->text(r, NumberColumn).toLongLong();
    m_shift.name = shown.name;
    m_shift.date = shown.date;
    m_shift.staffCode = Text2->text();
    m_shift.staffName = Text3->text();
    setMode(Mode::Edit);
    MSFlexGrid1->setRows({kept});
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
    MSFlexGrid1->setRow(1);
    MSFlexGrid1->setCol(SlipColumn);
}

void Form27::gridEnter()
{
    if (m_mode == Mode::Browse)
        return;
    const int r = MSFlexGrid1->row(), c = MSFlexGrid1->col();
    if (r < 1)
        return;
    if (c == AmountColumn) {
        const QString typed = MSFlexGrid1->text(r, TypedColumn);
        if (typed.isEmpty() || ToMoney(typed).isZero()) {
            MSFlexGrid1->setText(r, TypedColumn, u"0"_s);
            MSFlexGrid1->setCell(r, AmountColumn, GridCell::money(Money(), m_session.amountDecimals));
        }
        if (m_mode == Mode::New) {
            if (r == MSFlexGrid1->rows() - 1)
                MSFlexGrid1->addRow(GridRow {timeNow(), QString(), QString(), QString(), u"0"_s, QString()});
            MSFlexGrid1->setRow(r + 1);
            MSFlexGrid1->setCol(SlipColumn);
        }
    } else {
        MSFlexGrid1->setCol(c + 1);
    }
    sumUp();
}

void Form27::SaveShiftCashDelivery()
{
    if (FirmWriteLock(m_session) || m_mode == Mode::Browse || MSFlexGrid1->rows() < 2)
        return;
    CashDelivery d {m_shift, {}, m_mode == Mode::Edit ? m_corrected : 0};
    d.shift.name = Text1->text().trimmed();
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        d.rows << CashDeliveryLine {MSFlexGrid1->text(r, SlipColumn), MSFlexGrid1->text(r, TextColumn),
                                    MSFlexGrid1->text(r, TypedColumn)};
    const postings::PostingOutcome o = fuel::SaveShiftCashDelivery(m_session, d, now());
    if (o.kind == postings::PostingOutcome::Kind::Failed) {
        say(u"Kayıt Yapılamadı!\n"_s + o.message, Icon::Critical, u"UYARI"_s);
        return;
    }
    if (!o.booked()) {
        if (!o.message.isEmpty())
            say(o.message, o.icon, o.title);
        if (o.focus == CashDeskShiftList) {
            Text1->setFocus(Qt::OtherFocusReason);
            showShiftList();
        }
        return;
    }
    setMode(Mode::Browse);
    m_corrected = 0;
    const QString name = d.shift.name;
    ClearCashDeskScreen();
    Text1->setText(name);
    ListShiftCashDeliveries(name);
}

void Form27::DeleteShiftCashDelivery()
{
    const int r = MSFlexGrid1->row();
    if (FirmWriteLock(m_session) || r < 1 || r >= MSFlexGrid1->rows())
        return;
    if (m_mode != Mode::Browse) {
        // A row not saved yet only leaves the grid.
        if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                    u"UYARI"_s))
            return;
        if (MSFlexGrid1->rows() < 3)
            MSFlexGrid1->clear();
        else
            MSFlexGrid1->removeRow(r);
        sumUp();
        return;
    }
    CashDeskShift shown = m_shift;
    shown.name = Text1->text();
    shown.date = DTPicker1->date();
    if (!fuel::DeleteShiftCashDelivery(m_session, shown, MSFlexGrid1->text(r, NumberColumn).toLongLong()))
        return;
    ClearCashDeskScreen();
    Text1->setText(shown.name);
    ListShiftCashDeliveries(shown.name);
}

void Form27::escapeGrid()
{
    if (m_mode != Mode::Browse
        && !askYes(u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning, u"UYARI"_s))
        return;
    closeScreenLater(this);
}

} // namespace zepo::fuel
