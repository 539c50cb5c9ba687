#include "fuel/Form17.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "fuel/forecourt_file.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_activation.h"
#include "ui/screen_registry.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

// The meter grid's columns after the sheet's own eight.
constexpr int tbnColumn = 8, cpuColumn = 9;

QPushButton *toolButton(QWidget *parent, const QString &name, const QString &text, const QString &hint = {})
{
    auto *b = named(new QPushButton(text, parent), name);
    b->setToolTip(hint.isEmpty() ? text : hint);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

GridColumn number(const QString &heading, int twips)
{
    GridColumn c(heading, twips);
    c.align = Qt::AlignRight | Qt::AlignVCenter;
    return c;
}

QGroupBox *listFrame(QWidget *parent, const QString &name, const QString &title, Grid *grid)
{
    auto *frame = named(new QGroupBox(title, parent), name);
    auto *layout = new QVBoxLayout(frame);
    layout->addWidget(grid);
    frame->hide();
    return frame;
}

} // namespace

Form17::Form17(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(u"Form17"_s);
    setWindowTitle(u"SAYAÇLAR"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    Label3 = c.boldCaption(u"Vardiya Sayaçları"_s, u"Label3"_s);
    Label7 = c.boldCaption(u"YENİ KAYIT"_s, u"Label7"_s);
    Label7->setStyleSheet(u"color: red"_s);
    Label7->hide();
    Text1 = c.edit(u"Text1"_s);
    Text2 = c.edit(u"Text2"_s);
    Text13 = c.edit(u"Text13"_s);
    Text13->hide();
    Text6 = c.edit(u"Text6"_s);
    Text5 = c.edit(u"Text5"_s);
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());

    b2 = toolButton(this, u"b2"_s, u"YENİ KAYIT"_s);
    n7 = toolButton(this, u"n7"_s, u"KAYDET"_s);
    B1 = toolButton(this, u"B1"_s, u"ARA"_s);
    b4 = toolButton(this, u"b4"_s, u"FİYAT"_s, u"FİYATLARI GÜNCELLE"_s);
    OTO_TRANFER = toolButton(this, u"OTO_TRANFER"_s, u"OTOMASYON"_s, u"OTOMASYONDAN SAYAÇLARI AL"_s);
    b8 = toolButton(this, u"b8"_s, u"ÇIKIŞ"_s);
    auto *bar = buttonRow(nullptr, {b2, n7, B1, b4, OTO_TRANFER, b8});
    bar->addWidget(Label3);
    bar->addWidget(Label7);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"T.No"_s, 800), GridColumn(u"Ürün İsmi"_s, 2000),
                             number(u"Son Sayaç"_s, 2300), number(u"Test"_s, 1300),
                             number(u"İlk Sayaç"_s, 2300), number(u"Satılan Litre"_s, 1800),
                             number(u"Fiyatı"_s, 1500), number(u"Tutarı"_s, 2300), GridColumn(u"Tbn"_s, 500),
                             GridColumn(u"Cpu"_s, 500)});
    MSFlexGrid1->setSortOnHeadingClick(false);
    // The cursor is a cell: the screen takes the typing itself, the grid edits nothing.
    MSFlexGrid1->setSelectionBehavior(QAbstractItemView::SelectItems);
    MSFlexGrid2 = named(new Grid(this), u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(
        {GridColumn(u"Vardiya"_s, 2380), GridColumn(u"Sorumlu"_s, 2400), GridColumn({}, 0)});
    MSFlexGrid3 = named(new Grid(this), u"MSFlexGrid3"_s);
    MSFlexGrid3->setColumns({GridColumn(u"Pompa"_s, 1700), GridColumn(u"Ada"_s, 2530)});
    Frame1 = listFrame(this, u"Frame1"_s, u"Vardiya Seçin"_s, MSFlexGrid2);
    Frame2 = listFrame(this, u"Frame2"_s, u"POMPA SEÇİN"_s, MSFlexGrid3);

    Text7 = c.readOnly(u"Text7"_s);
    Text7->setFocusPolicy(Qt::NoFocus);
    Text7->setAlignment(Qt::AlignRight);
    auto *totals = new QHBoxLayout;
    totals->addWidget(
        named(new QLabel(u"F1: Son Sayacı, İlk Sayaç İle Topla (Son Sayaca Satılan Litre Yazılmalı)"_s, this),
              u"Label8"_s),
        1);
    totals->addWidget(c.caption(u"Toplam"_s, u"Label6"_s));
    totals->addWidget(Text7);

    auto *lists = new QHBoxLayout;
    lists->addWidget(Frame1);
    lists->addWidget(Frame2);
    lists->addStretch(1);

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(bar);
    outer->addLayout(formRows(this,
                              {{{u"Vardiya No"_s, Text1}, {u"Vardiya Sorumlusu"_s, Text2}},
                               {{u"Pompa Adı"_s, Text6}, {u"Ada"_s, Text5}},
                               {{u"Tarih"_s, DTPicker1}}}));
    outer->addLayout(lists);
    buildAutomationFrame();
    outer->addWidget(Frame9);
    outer->addWidget(MSFlexGrid1, 1);
    outer->addLayout(totals);

    declareKeys();
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now) {
                if (now.isValid())
                    gridCellEntered(now.row(), now.column());
            });
    connect(MSFlexGrid2, &Grid::rowActivated, this, [this] { chooseShiftFromList(); });
    connect(MSFlexGrid3, &Grid::rowActivated, this, [this] { chooseCurrentPump(); });
    connect(Text1, &QLineEdit::textEdited, this, [this] { m_shiftChosen = false; });
    connect(Text2, &QLineEdit::textEdited, this, [this] { m_shiftChosen = false; });
    // A new date shows the same pump on that date.
    connect(DTPicker1, &DateBox::dateChanged, this, [this] {
        if (!Text6->text().trimmed().isEmpty())
            loadPump(Text6->text().trimmed(), Text5->text());
    });
    onFocus(Text1, [this] {
        if (m_newRecord && !m_opening)
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        else
            Text1->selectAll();
    });
    onFocus(DTPicker1, [this] {
        if (m_newRecord && !m_opening)
            MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        else
            m_dateFocused = true;
    });
    connect(DTPicker1, &DateBox::editingFinished, this, [this] { m_dateFocused = false; });
    onFocus(MSFlexGrid1, [this] { m_sheet.focused(); });
    connect(b2, &QPushButton::clicked, this, [this] { RunMeterCommand(u"yeni"_s); });
    connect(n7, &QPushButton::clicked, this, [this] { RunMeterCommand(u"kayit"_s); });
    connect(b8, &QPushButton::clicked, this, [this] { RunMeterCommand(u"cik"_s); });
    connect(B1, &QPushButton::clicked, this, [this] { RunMeterCommand(u"ara"_s); });
    connect(b4, &QPushButton::clicked, this, [this] {
        if (RefreshShiftPrices(m_session, Text1->text().trimmed(), DTPicker1->date()))
            closeScreen();
    });
    connect(OTO_TRANFER, &QPushButton::clicked, this, [this] {
        Frame9->show();
        if (priceFromFileOption())
            Check1->setChecked(true);
    });
    resize(1100, 700);
    // Readings typed and not saved stay when the screen comes back: only a screen that is not
    // taking new readings starts over.
    m_activation = new ScreenActivation(this, [this] {
        if (!m_newRecord)
            Activate();
    });
}

void Form17::buildAutomationFrame()
{
    const Controls c(this);
    Frame9 = c.panel(u"Frame9"_s, u"Otomasyondan Sayaç Alımı"_s);
    vrd_sec = toolButton(Frame9, u"vrd_sec"_s, u"..."_s, u"VARDİYA DOSYASI BUL"_s);
    Text15 = c.edit(u"Text15"_s, Frame9);
    Command67 = toolButton(Frame9, u"Command67"_s, u"SAYAÇLARI AL"_s);
    Command122 = toolButton(Frame9, u"Command122"_s, u"SAYAÇ ALIMINI TAMAMLA."_s);
    Command30 = toolButton(Frame9, u"Command30"_s, u"İPTAL"_s);
    Check1 = named(new QCheckBox(u"Fiyatları Otomasyondan Güncelle"_s, Frame9), u"Check1"_s);
    auto *row = new QHBoxLayout(Frame9);
    row->addWidget(c.caption(u"Vardiya Dosyası Seç"_s, {}, Frame9));
    row->addWidget(Text15, 1);
    for (QWidget *w : std::initializer_list<QWidget *> {vrd_sec, Command67, Command122, Command30, Check1})
        row->addWidget(w);
    Frame9->hide();

    connect(vrd_sec, &QPushButton::clicked, this, [this] { chooseAutomationFile(); });
    connect(Command67, &QPushButton::clicked, this, [this] {
        QString error;
        const QSet<NozzleKey> station = stationNozzles(m_session.firmConnection, &error);
        if (!error.isEmpty()) {
            say(u"Tabancalar okunamadı!\n%1"_s.arg(error), Icon::Critical, u"UYARI"_s);
            return;
        }
        if (ImportAutomationMeters(m_sheet.rows, Text15->text(), station))
            showSheet();
    });
    connect(Command122, &QPushButton::clicked, this, [this] {
        m_sheet.total = ApplyAutomationMeters(m_sheet.rows, Check1->isChecked());
        showSheet();
        Frame9->hide();
    });
    connect(Command30, &QPushButton::clicked, Frame9, &QWidget::hide);
    connect(Check1, &QCheckBox::clicked, this, [](bool on) { setPriceFromFileOption(on); });
}

void Form17::declareKeys()
{
    KeyTable &keys = *m_keys;
    const QList<QWidget *> boxes {Text1, Text2, Text5, Text6, DTPicker1, MSFlexGrid1};
    keys.add(boxes, {Qt::Key_F5}, [this] { StartNewReading(); });
    keys.add(boxes, {Qt::Key_Escape}, [this] { closeScreen(); });
    keys.add({Text1, Text2, Text5, Text6, DTPicker1}, {Qt::Key_F6, Qt::Key_F7, Qt::Key_F9}, [] {});
    keys.add({Text1, Text2}, {Qt::Key_F4}, [this] { openShiftList(); });
    keys.add({DTPicker1}, {Qt::Key_F4}, [this] {
        Text1->setFocus(Qt::OtherFocusReason);
        openShiftList();
    });
    keys.add({Text5, Text6, MSFlexGrid1}, {Qt::Key_F4}, [this] {
        if (m_shiftChosen)
            openPumpList();
    });
    keys.add({Text1}, {Qt::Key_Return}, [this] { chooseShiftByName(); });
    keys.add({Text6}, {Qt::Key_Return}, [this] {
        if (!Text1->text().trimmed().isEmpty() && !Text2->text().trimmed().isEmpty())
            loadPump(Text6->text().trimmed(), pumpIsland(m_session.firmConnection, Text6->text().trimmed()));
    });
    keys.add({MSFlexGrid2}, {Qt::Key_Escape}, [this] {
        Frame1->hide();
        Text1->setFocus(Qt::OtherFocusReason);
    });
    keys.add({MSFlexGrid3}, {Qt::Key_Escape}, [this] {
        Frame2->hide();
        Text6->setFocus(Qt::OtherFocusReason);
    });

    // The meter grid takes its typing itself, only for new readings.
    keys.add({MSFlexGrid1}, {Qt::Key_F9}, [] {});
    for (int d = 0; d <= 9; ++d)
        keys.add({MSFlexGrid1}, {Qt::Key(Qt::Key_0 + d)},
                 [this, d] { gridKey([this, d] { m_sheet.type(QChar(u'0' + d)); }); });
    // A comma and a minus stay as typed, for the rule of every amount box to read.
    keys.add({MSFlexGrid1}, {Qt::Key_Period, Qt::Key_Slash, Qt::Key_Backslash},
             [this] { gridKey([this] { m_sheet.type(u'.'); }); });
    for (const char16_t sign : {u',', u'-'})
        keys.add({MSFlexGrid1}, {Qt::Key(sign)},
                 [this, sign] { gridKey([this, sign] { m_sheet.type(sign); }); });
    keys.add({MSFlexGrid1}, {Qt::Key_Backspace, Qt::Key_Delete},
             [this] { gridKey([this] { m_sheet.backspace(); }); });
    keys.add({MSFlexGrid1}, {Qt::Key_F1}, [this] { gridKey([this] { m_sheet.addFirstMeter(); }); });
    keys.add({MSFlexGrid1}, {Qt::Key_Insert}, [this] { gridKey([this] { m_sheet.soldNothing(); }); });
    keys.add({MSFlexGrid1}, {Qt::Key_Return}, [this] {
        if (const QString problem = m_sheet.typedProblem(MSFlexGrid1->heading(m_sheet.column));
            m_newRecord && !problem.isEmpty()) {
            say(problem, Icon::Warning, u"Uyarı"_s);
            return;
        }
        gridKey([this] { m_sheet.enter(); });
    });
    keys.add({MSFlexGrid1}, {Qt::Key_PageUp, Qt::Key_F2}, [this] { SaveMeterReadings(); });
}

void Form17::RunMeterCommand(const QString &word)
{
    if (word == u"yeni"_s)
        StartNewReading();
    else if (word == u"kayit"_s)
        SaveMeterReadings();
    else if (word == u"cik"_s)
        closeScreen();
}

void Form17::closeScreen()
{
    closeScreenLater(this);
}

void Form17::ClearMeterScreen()
{
    for (QLineEdit *box : {Text1, Text2, Text13, Text5, Text6})
        box->clear();
    m_sheet.setRows({});
    showSheet();
    m_shiftChosen = false;
}

void Form17::fillLists()
{
    m_shifts = shiftChoices(m_session.firmConnection);
    QList<GridRow> shifts;
    for (const ShiftOpening &s : std::as_const(m_shifts))
        shifts << GridRow {s.name, s.supervisorName, s.supervisorCode};
    MSFlexGrid2->setRows(shifts);
    Frame1->hide();
    QList<GridRow> pumps;
    for (const PumpChoice &p : pumpChoices(m_session.firmConnection))
        pumps << GridRow {p.name, p.island};
    MSFlexGrid3->setRows(pumps);
    Frame2->hide();
}

void Form17::Activate()
{
    ClearMeterScreen();
    DTPicker1->setDate(
        ProposeShiftDate(m_session.firmConnection, DTPicker1->date(), m_session.shiftLengthHours));
    fillLists();
    const ShiftState open = readShiftState(m_session.firmConnection);
    if (!open.open) {
        Text1->setFocus(Qt::OtherFocusReason);
        return;
    }
    showOpenShift(open);
    chooseShiftByName();
}

void Form17::showOpenShift(const ShiftState &open)
{
    Text1->setText(open.name);
    Text2->setText(open.supervisorName);
    Text13->setText(open.supervisorCode);
    // The shift's own date, not a change the user made: the pump shown stays.
    const QSignalBlocker quiet(DTPicker1);
    DTPicker1->setDate(open.date);
}

void Form17::nextPump()
{
    m_sheet.setRows({});
    showSheet();
    Text5->clear();
    Text6->clear();
    Text6->setFocus(Qt::OtherFocusReason);
    if (m_shiftChosen)
        openPumpList();
}

void Form17::StartNewReading()
{
    if (FirmWriteLock(m_session))
        return;
    if (!confirmForwardDate(DTPicker1->date()))
        return;
    if (m_savedSinceOpened) {
        nextPump();
        return;
    }
    ClearMeterScreen();
    QString error;
    const ShiftState open = continueOpenShift(m_session, &error);
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return;
    }
    m_newRecord = true;
    Label7->show();
    if (!open.open) {
        m_opening = true;
        openShiftList();
        return;
    }
    showOpenShift(open);
    m_shiftChosen = true;
    Text6->setFocus(Qt::OtherFocusReason);
    openPumpList();
}

void Form17::openShiftList()
{
    Frame1->show();
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void Form17::openPumpList()
{
    Frame2->show();
    MSFlexGrid3->setFocus(Qt::OtherFocusReason);
}

void Form17::fillShift(const QString &name, const QString &supervisor, const QString &code)
{
    Text1->setText(name);
    Text2->setText(supervisor);
    Text13->setText(code);
    Text6->setFocus(Qt::OtherFocusReason);
    m_shiftChosen = true;
}

void Form17::chooseShiftFromList()
{
    const int row = MSFlexGrid2->row();
    if (row < 1)
        return;
    fillShift(MSFlexGrid2->text(row, 0), MSFlexGrid2->text(row, 1), MSFlexGrid2->text(row, 2));
    if (m_newRecord && m_opening) {
        const OpenResult r
            = OpenShift(m_session, {Text1->text(), Text13->text(), Text2->text(), DTPicker1->date()}, true);
        if (r.outcome == OpenOutcome::Declined) {
            ClearMeterScreen();
            if (r.dateQuestionDeclined) {
                Frame1->hide();
                Label7->hide();
                DTPicker1->setFocus(Qt::OtherFocusReason);
            } else {
                MSFlexGrid2->setFocus(Qt::OtherFocusReason);
            }
            return;
        }
        if (r.outcome != OpenOutcome::Opened) {
            m_shiftChosen = false;
            MSFlexGrid2->setFocus(Qt::OtherFocusReason);
            return;
        }
        m_opening = false;
        Frame1->hide();
        openPumpList();
        return;
    }
    Frame1->hide();
}

void Form17::chooseShiftByName()
{
    const QString typed = Text1->text().trimmed();
    auto found = std::find_if(m_shifts.cbegin(), m_shifts.cend(),
                              [&](const ShiftOpening &s) { return s.name == typed; });
    if (typed.isEmpty() || found == m_shifts.cend())
        return;
    fillShift(found->name, found->supervisorName, found->supervisorCode);
    if (!m_newRecord) {
        openPumpList();
        return;
    }
    if (m_opening) {
        const OpenResult r = OpenShift(
            m_session, {found->name, found->supervisorCode, found->supervisorName, DTPicker1->date()}, false);
        if (r.outcome == OpenOutcome::Opened)
            m_opening = false;
        else
            m_shiftChosen = false;
    }
    if (Frame2->isVisible())
        MSFlexGrid3->setFocus(Qt::OtherFocusReason);
}

void Form17::chooseCurrentPump()
{
    const int row = MSFlexGrid3->row();
    if (row < 1)
        return;
    loadPump(MSFlexGrid3->text(row, 0), MSFlexGrid3->text(row, 1));
}

void Form17::loadPump(const QString &pump, const QString &island)
{
    Text6->setText(pump);
    Text5->setText(island);
    const qint64 open = m_newRecord ? readShiftState(m_session.firmConnection).number : 0;
    m_sheet.setRows(
        LoadPumpReadings(m_session.firmConnection, pump, Text1->text().trimmed(), DTPicker1->date(), open)
            .rows);
    showSheet();
    Frame2->hide();
    if (m_dateFocused)
        return;
    if (m_newRecord && MSFlexGrid1->hasDataRows()) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        MSFlexGrid1->setCol(MeterSheet::LastColumn);
        MSFlexGrid1->setRow(1);
    } else {
        Text6->setFocus(Qt::OtherFocusReason);
    }
}

void Form17::showSheet()
{
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    for (const MeterRow &r : std::as_const(m_sheet.rows))
        rows << GridRow {r.nozzle,
                         r.product,
                         r.last.format(decimals),
                         r.test.format(decimals),
                         r.first.format(decimals),
                         r.litres.format(decimals),
                         r.price.format(4),
                         r.amount.format(decimals),
                         r.tbn,
                         r.cpu};
    // A meter being typed that does not read shows as typed.
    if (!m_sheet.typedReads() && m_sheet.row < rows.size())
        rows[m_sheet.row].setText(m_sheet.column, m_sheet.typed());
    Text7->setText(m_sheet.total.format(decimals));
    const QScopedValueRollback showing(m_showing, true);
    if (MSFlexGrid1->rows() - 1 == rows.size()) {
        // The same nozzles: their cells change, the cursor stays where the user is.
        for (int r = 0; r < rows.size(); ++r)
            for (int c = MeterSheet::LastColumn; c <= MeterSheet::AmountColumn; ++c)
                MSFlexGrid1->setText(r + 1, c, rows[r].text(c));
    } else {
        MSFlexGrid1->setRows(rows);
    }
    if (MSFlexGrid1->hasDataRows()
        && (MSFlexGrid1->row() != m_sheet.row + 1 || MSFlexGrid1->col() != m_sheet.column)) {
        MSFlexGrid1->setCol(m_sheet.column);
        MSFlexGrid1->setRow(m_sheet.row + 1);
    }
}

void Form17::gridCellEntered(int row, int col)
{
    if (m_showing || !m_newRecord || (row == m_sheet.row && col == m_sheet.column))
        return;
    m_sheet.enterCell(row, col);
    if (m_sheet.column != col || m_sheet.row != row)
        QMetaObject::invokeMethod(
            this, [this] { showSheet(); }, Qt::QueuedConnection);
    else
        showSheet();
}

void Form17::gridKey(const std::function<void()> &edit)
{
    if (!m_newRecord || m_sheet.rows.isEmpty())
        return;
    edit();
    showSheet();
}

void Form17::SaveMeterReadings()
{
    if (!m_newRecord || FirmWriteLock(m_session))
        return;
    const SaveResult saved
        = fuel::SaveMeterReadings(m_session, {Text6->text().trimmed(), Text5->text(), m_sheet.rows});
    if (saved.outcome == SaveOutcome::BadRow) {
        m_sheet.enterCell(saved.badRow, MeterSheet::LastColumn);
        showSheet();
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    if (saved.outcome != SaveOutcome::Saved)
        return;
    m_savedSinceOpened = true;
    nextPump();
}

void Form17::chooseAutomationFile()
{
    QString &folder = handoffs().lastFileFolder;
    const QString file = services().chooseFile(u"Excel Dosyası Seç..."_s, folder, u"*.D1*"_s);
    if (!file.isEmpty())
        folder = QFileInfo(file).absolutePath();
    Text15->setText(file);
}

} // namespace zepo::fuel
