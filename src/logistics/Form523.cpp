#include "logistics/Form523.h"

#include "logistics/transport/transport_day.h"
#include "logistics/trips/trip_record.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/typed_amount.h"
#include "logistics/work_orders.h"
#include "lookups/requests.h"
#include "lookups/staff_list.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"
#include "vehicles/requests.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

const QString warning = u"Uyarı"_s;

struct ColumnShape
{
    const char16_t *key;
    int twips;
};

// Columns 0 to 29: key in "Nakliye_operasyon", default width.
constexpr std::array<ColumnShape, 30> shownColumns {{
    {u"Isno", 700},      {u"Firma", 2500},   {u"Yukleme", 3000},  {u"KontNo", 2000},    {u"Plaka", 1500},
    {u"Sofor", 2500},    {u"Fiyat", 2000},   {u"Depo", 2000},     {u"KontAlim", 3500},  {u"Kesin", 1200},
    {u"KrKod", 1200},    {u"KrCari", 1200},  {u"KrTutar", 1200},  {u"Bekleme", 1200},   {u"Kalmar", 1200},
    {u"Forklift", 1200}, {u"Aktarma", 1200}, {u"Depolama", 1200}, {u"İskele", 1200},    {u"Sigorta", 1200},
    {u"Kantar", 1200},   {u"Kantar2", 1200}, {u"İscilik", 1200},  {u"Teminat", 1200},   {u"Ardiye", 1200},
    {u"Mesai", 1200},    {u"Avans", 1200},   {u"Hgs", 1200},      {u"KrBekleme", 1200}, {u"Sorumlu", 1200},
}};

bool isAmountColumn(int col)
{
    return isTripAmountColumn(col) || col >= VehicleNoColumn;
}

bool isEditableColumn(int col)
{
    return col != CustomerNameColumn && col != RouteColumn && col != FinaliseColumn;
}

QList<GridColumn> mainColumns()
{
    QList<GridColumn> c;
    for (int col = 0; col < int(shownColumns.size()); ++col) {
        const ColumnShape &s = shownColumns[std::size_t(col)];
        c << GridColumn(tripColumnHeading(col), s.twips).withKey(QString::fromUtf16(s.key));
    }
    for (int i = VehicleNoColumn; i < TripColumnCount; ++i)
        c << GridColumn(QString(), 0);
    return c;
}

GridRow rowOf(const TripLine &l)
{
    return GridRow(QStringList(l.cells.cbegin(), l.cells.cend()));
}

} // namespace

Form523::Form523(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form523"_s);
    setWindowTitle(u"Nakliye Operasyon Ekranı"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    auto *outer = new QVBoxLayout(this);
    Label2 = c.boldCaption(QString(), u"Label2"_s);
    m_card.setModeLabel(Label2, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    FlowLayout *bar = m_card.commandBar({{CardCommand::New, u"b2"_s},
                                         {CardCommand::Correct, u"b3"_s},
                                         {CardCommand::Delete, u"b4"_s},
                                         {CardCommand::Save, u"n7"_s},
                                         {CardCommand::Close, u"b8"_s},
                                         {CardCommand::Cancel, u"Cmipt"_s}});
    outer->addLayout(bar);

    auto *dayLine = new QHBoxLayout;
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());
    DTPicker1->setMaximumWidth(DTPicker1->sizeHint().width());
    Check1 = new QCheckBox(u"Sadece Kesinleşmeyenleri Görüntüle"_s, this);
    Check1->setObjectName(u"Check1"_s);
    b5 = c.flowButton(u"b5"_s, u"YAZDIR"_s, this);
    b6 = c.flowButton(u"b6"_s, u"KESİNLEŞTİR"_s, this);
    b6->setToolTip(u"SEÇİLEN SATIRI KESİNLEŞTİR (F10)"_s);
    Command1 = c.flowButton(u"Command1"_s, u"YENİLE"_s, this);
    Command1->setToolTip(u"SAYFAYI YENİLE"_s);
    excel_buton = c.flowButton(u"excel_buton"_s, u"EXCEL'DEN AL"_s, this);
    excel_buton->setToolTip(u"EXCEL'DEN VERİ AL"_s);
    dayLine->addWidget(c.caption(u"Tarih"_s));
    dayLine->addWidget(DTPicker1);
    dayLine->addWidget(Check1);
    dayLine->addStretch();
    outer->addLayout(dayLine);
    outer->addLayout(buttonRow(nullptr, {b6, Command1, excel_buton, b5}));

    Frame1 = c.panel(u"Frame1"_s, u"Excel Dosya Verileri"_s);
    Text6 = c.edit(u"Text6"_s, Frame1);
    Command5 = c.flowButton(u"Command5"_s, u"DOSYA BUL"_s, Frame1);
    Command2 = c.flowButton(u"Command2"_s, u"EXCEL'DEN VERİ AL"_s, Frame1);
    Command3 = c.flowButton(u"Command3"_s, u"İPTAL"_s, Frame1);
    auto *frameLine = new QHBoxLayout(Frame1);
    Label5 = c.caption(u"Excel Dosya Adresi"_s, u"Label5"_s, Frame1);
    frameLine->addWidget(Label5);
    frameLine->addWidget(Text6, 1);
    for (QPushButton *b : {Command5, Command2, Command3})
        frameLine->addWidget(b);
    Frame1->hide();
    outer->addWidget(Frame1);

    buildGrids();
    outer->addWidget(MSFlexGrid1, 3);
    Label6 = c.boldCaption(u" Sonuçlanmamış Operasyon İşlemleri Listesi "_s, u"Label6"_s);
    outer->addWidget(Label6);
    outer->addWidget(MSFlexGrid2, 1);

    Label3 = c.caption(
        u"F1: Cari Hareketleri Göster   F1:Konteyner No Doğrulama      F1:Araç Hareketlerini Görüntüle  "_s,
        u"Label3"_s);
    Label4 = c.caption(
        u"F10:Kesinleştir      F11: Sütun Genişliklerini Kaydet   F8:Fatura Bağlantısını Kaldır "_s,
        u"Label4"_s);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Label3);
    foot->addWidget(Label4);
    foot->addStretch();
    outer->addLayout(foot);

    declareKeys();
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { LoadTransportDay(); });
    connect(Check1, &QCheckBox::toggled, this, [this] {
        if (!m_card.inMode())
            LoadTransportDay();
    });
    connect(Command1, &QPushButton::clicked, this, [this] { LoadTransportDay(); });
    connect(b6, &QPushButton::clicked, this, [this] { FinaliseTransportRow(); });
    connect(excel_buton, &QPushButton::clicked, this, [this] { openWorkbookPanel(); });
    connect(Command5, &QPushButton::clicked, this, [this] { chooseWorkbook(); });
    connect(Command2, &QPushButton::clicked, this, [this] { ImportOperationsFromExcel(); });
    connect(Command3, &QPushButton::clicked, Frame1, &QWidget::hide);
    // Printing is not asked of this screen: the button stands without action.
    LoadTransportDay();
}

void Form523::buildGrids()
{
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(mainColumns());
    MSFlexGrid1->setWidthsSection(u"Nakliye_operasyon"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);
    connect(MSFlexGrid1->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (m_card.inMode() && !m_placing)
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_card.inMode())
                        placeEditor();
                },
                Qt::QueuedConnection);
    });
    connect(MSFlexGrid1, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        const int row = index.row() + 1;
        if (!m_card.inMode() || index.column() != FinaliseColumn)
            return;
        MSFlexGrid1->setText(row, FinaliseColumn,
                             MSFlexGrid1->text(row, FinaliseColumn).isEmpty() ? u"OK"_s : QString());
    });

    QList<GridColumn> earlier {GridColumn(u"Tarih / İş No"_s, 1500).aligned(Qt::AlignCenter)};
    for (int col = CustomerNameColumn; col <= FactoryColumn; ++col)
        earlier << GridColumn(MSFlexGrid1->heading(col), MSFlexGrid1->colWidth(col));
    earlier[2] = std::move(earlier[2]).aligned(Qt::AlignCenter);
    earlier << GridColumn(QString(), 0) << GridColumn(QString(), 0);
    MSFlexGrid2 = new Grid(this);
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(earlier);
    MSFlexGrid2->setSortOnHeadingClick(false);
    connect(MSFlexGrid2, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (m_card.inMode())
            return;
        const QDate day = parseShortDate(MSFlexGrid2->text(index.row() + 1, 0).left(10));
        if (day.isValid())
            DTPicker1->setDate(day);
        LoadTransportDay();
    });

    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(u"Text1"_s);
    mapTypedKeys(Text1, [this](QChar ch) {
        const int col = MSFlexGrid1->col();
        return ch == u',' && (col == HireColumn || col == FirstChargeColumn) ? QChar(u'.') : ch;
    });
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString &text) {
        MSFlexGrid1->setText(MSFlexGrid1->row(), MSFlexGrid1->col(), text);
    });
    Text1->hide();
    // Scrolled in an entry mode, the editor stays over its cell.
    for (QScrollBar *bar : {MSFlexGrid1->horizontalScrollBar(), MSFlexGrid1->verticalScrollBar()})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (Text1->isVisible())
                Text1->setGeometry(MSFlexGrid1->visualRect(
                    MSFlexGrid1->gridModel()->index(MSFlexGrid1->row() - 1, MSFlexGrid1->col())));
        });
    connect(qApp, &QApplication::focusChanged, this, &Form523::focusMoved);
}

void Form523::focusMoved(QWidget *old, QWidget *now)
{
    // Only moves inside the screen count: a message box leaves the editor where it is.
    if (!now || !isAncestorOf(now))
        return;
    if (old == Text1 && now != Text1)
        Text1->hide();
    if (now == MSFlexGrid1 && m_card.inMode() && !m_placing)
        QMetaObject::invokeMethod(
            this,
            [this] {
                if (m_card.inMode() && MSFlexGrid1->hasFocus())
                    placeEditor();
            },
            Qt::QueuedConnection);
}

void Form523::declareKeys()
{
    KeyTable &keys = m_card.keys();
    const auto close = [this] { closeScreenLater(this); };
    keys.add({DTPicker1, MSFlexGrid1, Text1}, {Qt::Key_Escape}, close);
    keys.add({DTPicker1, MSFlexGrid1}, {Qt::Key_F5}, [this] { m_card.run(CardCommand::New); });
    keys.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteTransportRow(); });
    for (Qt::Key key : {Qt::Key_F10, Qt::Key_Return, Qt::Key_Enter, Qt::Key_F8, Qt::Key_F1})
        keys.add({MSFlexGrid1}, {key}, [this, key] { keyInGrid(key); });
    keys.add({Text1}, {Qt::Key_Return, Qt::Key_Enter}, [this] { enterInText(); });
    keys.add({Text1}, {Qt::Key_Up}, [this] {
        if (MSFlexGrid1->row() > 1)
            moveTo(MSFlexGrid1->row() - 1, MSFlexGrid1->col());
    });
    keys.add({Text1}, {Qt::Key_Down}, [this] {
        if (MSFlexGrid1->row() < MSFlexGrid1->rows() - 1)
            moveTo(MSFlexGrid1->row() + 1, MSFlexGrid1->col());
    });
    keys.add({Text1}, {Qt::Key_F1}, [this] {
        if (MSFlexGrid1->col() == ContainerColumn && Text1->text().size() == 11)
            sayContainerCheck(Text1->text());
    });
    keys.add({Text1}, {Qt::Key_F4}, [this] {
        switch (MSFlexGrid1->col()) {
        case WorkOrderColumn:
            pickList(u"Form522"_s);
            break;
        case PlateColumn:
            pickList(u"Form501"_s);
            break;
        case DriverColumn:
            pickList(u"Form199"_s);
            break;
        case SupplierCodeColumn:
            pickList(u"Form185"_s);
            break;
        default:
            break;
        }
    });

    m_card.allowWhen(CardCommand::New, [this] { return !m_card.inMode(); });
    m_card.allowWhen(CardCommand::Correct, [this] { return !m_card.inMode(); });
    m_card.allowWhen(CardCommand::Delete, [] { return true; });
    m_card.setShown(true);
    m_card.setCloseQuestion(u"Keydetmeden Sayfadan Çıkacaksınız Devam Etmek İstiyor Musunuz?"_s, warning);
    m_card.on(CardCommand::New, [this] { NewTransportEntry(); });
    m_card.on(CardCommand::Correct, [this] { EditTransportRow(); });
    m_card.on(CardCommand::Delete, [this] { DeleteTransportRow(); });
    m_card.on(CardCommand::Cancel, [this] { backToBrowse(); });
    m_card.onSave([this] { return SaveTransportOperations(); });
    connect(&m_card, &CardController::modeChanged, this, [this] {
        DTPicker1->setEnabled(!m_card.inMode());
        Check1->setEnabled(!m_card.isCorrecting());
        if (!m_card.inMode()) {
            parkEditor();
            Frame1->hide();
        }
    });
}

void Form523::keyInGrid(int key)
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    switch (key) {
    case Qt::Key_F10:
        FinaliseTransportRow();
        return;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (col == FinaliseColumn && m_card.isNew() && row >= 1) {
            if (row == MSFlexGrid1->rows() - 1) {
                const QScopedValueRollback placing(m_placing, true);
                MSFlexGrid1->addRow(rowOf(TripLine()));
            }
            moveTo(row + 1, WorkOrderColumn);
        }
        return;
    case Qt::Key_F8:
        if (m_session.rightDelete == 1 && row >= 1
            && ToMoney(MSFlexGrid1->text(row, StoredTripColumn)) > Money())
            UnlinkTripInvoice(m_session, lineAt(row));
        return;
    case Qt::Key_F1:
        jumpFromGrid();
        return;
    default:
        return;
    }
}

void Form523::jumpFromGrid()
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (m_card.inMode() || row < 1)
        return;
    ScreenRegistry &screens = ScreenRegistry::instance();
    if (col == CustomerNameColumn) {
        const QString code = MSFlexGrid1->text(row, CustomerCodeColumn);
        screens.unload(u"Form1"_s);
        handoffs().pickedAccountCode = code;
        screens.show(u"Form1"_s, AccountStatementPreset {code});
    } else if (col == PlateColumn && ToMoney(MSFlexGrid1->text(row, VehicleNoColumn)) > Money()) {
        const Money no = ToMoney(MSFlexGrid1->text(row, VehicleNoColumn));
        screens.unload(u"Form502"_s);
        handoffs().pickedVehicleNo = no.toPlainString();
        screens.show(u"Form502"_s, VehicleRequest {no.wholePart()});
    } else if (col == ContainerColumn) {
        QString number = MSFlexGrid1->text(row, ContainerColumn);
        number.remove(u' ').remove(u'-');
        sayContainerCheck(number);
    }
}

void Form523::showLines(const QList<TripLine> &lines)
{
    QList<GridRow> rows;
    rows.reserve(lines.size());
    for (const TripLine &l : lines)
        rows << rowOf(l);
    const QScopedValueRollback placing(m_placing, true);
    MSFlexGrid1->setRows(rows);
}

void Form523::LoadTransportDay()
{
    parkEditor();
    const TransportDay day = logistics::LoadTransportDay(m_session.firmConnection, m_session.sharedConnection,
                                                         DTPicker1->date(), Check1->isChecked());
    if (!day.error.isEmpty())
        say(day.error, Icon::Critical, warning);
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid1->clear();
    }
    for (const QString &n : day.overbooked)
        say(overbookingMessage(n), Icon::Critical, warning);
    showLines(day.trips);
    QList<GridRow> earlier;
    for (const QStringList &cells : day.unfinished)
        earlier << GridRow(cells);
    MSFlexGrid2->setRows(earlier);
}

TripLine Form523::lineAt(int row) const
{
    TripLine l;
    for (int c = 0; c < TripColumnCount; ++c)
        l[c] = MSFlexGrid1->text(row, c);
    return l;
}

void Form523::setLine(int row, const TripLine &line)
{
    for (int c = 0; c < TripColumnCount; ++c)
        MSFlexGrid1->setText(row, c, line[c]);
}

void Form523::NewTransportEntry()
{
    if (DTPicker1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s)) {
        m_card.endModes();
        return;
    }
    showLines({TripLine()});
    moveTo(1, WorkOrderColumn);
}

void Form523::EditTransportRow()
{
    const int row = MSFlexGrid1->row();
    if (row < 1) {
        m_card.endModes();
        return;
    }
    if (!MSFlexGrid1->text(row, FinaliseColumn).isEmpty()) {
        m_card.endModes();
        say(u"Sonuçlanmış Operasyonda Düzeltme Yapılmaz!"_s, Icon::Critical, warning);
        return;
    }
    const std::optional<TripLine> trip
        = LoadTransportTrip(m_session.firmConnection, m_session.sharedConnection,
                            ToMoney(MSFlexGrid1->text(row, StoredTripColumn)));
    // A trip deleted meanwhile leaves an empty line: the save then says it is gone.
    TripLine line = trip.value_or(TripLine());
    if (!trip)
        line[StoredTripColumn] = MSFlexGrid1->text(row, StoredTripColumn);
    showLines({line});
    moveTo(1, WorkOrderColumn);
}

void Form523::DeleteTransportRow()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const int row = std::max(1, MSFlexGrid1->row());
    const TripLine line = lineAt(row);
    if (!line[FinaliseColumn].isEmpty()) {
        say(u"Kesinleşmiş Operasyon Buradan Silinmez! Cari işlemlerden Siliniz"_s, Icon::Critical, warning);
        return;
    }
    if (m_card.isCorrecting())
        return;
    if (!DeleteTransportTrip(m_session, line))
        return;
    const QScopedValueRollback placing(m_placing, true);
    if (MSFlexGrid1->rows() == 2)
        MSFlexGrid1->clear();
    else
        MSFlexGrid1->removeRow(row);
}

void Form523::FinaliseTransportRow()
{
    const int row = MSFlexGrid1->row();
    if (m_card.inMode() || row < 1 || MSFlexGrid1->text(row, FinaliseColumn) == u"OK")
        return;
    if (!askYes(u"Seçilen Satırda Hesap Kesinleştirme Yapılacaktır! Onaylıyor Musunuz?"_s, Answer::No,
                Icon::Warning, warning))
        return;
    if (!m_card.run(CardCommand::Correct) || !m_card.isCorrecting())
        return;
    MSFlexGrid1->setText(1, FinaliseColumn, u"OK"_s);
    m_card.run(CardCommand::Save);
}

bool Form523::SaveTransportOperations()
{
    if (!m_card.inMode())
        return false;
    parkEditor();
    QList<TripLine> lines;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        lines << lineAt(r);
    const TransportSaveResult result = logistics::SaveTransportOperations(
        transportSaveWork(m_session), lines, DTPicker1->date(),
        m_card.isNew() ? TransportSaveMode::New : TransportSaveMode::Correction);
    if (!result.saved()) {
        if (!result.message.isEmpty())
            say(result.message, result.icon, result.title);
        if (result.line > 0 && result.column >= 0)
            moveTo(result.line, result.column);
        return false;
    }
    m_card.endModes();
    LoadTransportDay();
    say(result.message, result.icon, result.title);
    return true;
}

void Form523::backToBrowse()
{
    // The unsaved lines stay in sight until the next reload.
    parkEditor();
    Frame1->hide();
}

void Form523::moveTo(int row, int col)
{
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid1->setRow(row);
        MSFlexGrid1->setCol(col);
    }
    if (m_card.inMode())
        placeEditor();
    else
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form523::parkEditor()
{
    Text1->hide();
}

void Form523::placeEditor()
{
    parkEditor();
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (row < 1 || !isEditableColumn(col)) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QString cell = MSFlexGrid1->text(row, col);
    Text1->setAlignment(isAmountColumn(col) ? Qt::AlignRight : Qt::AlignLeft);
    // An amount that does not read is shown as typed, to be mended.
    const TypedAmount amount = readTypedAmount(cell);
    Text1->setText(isAmountColumn(col) && amount.readable() ? amount.value.toPlainString() : cell);
    MSFlexGrid1->scrollTo(MSFlexGrid1->gridModel()->index(row - 1, col));
    Text1->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->gridModel()->index(row - 1, col)));
    Text1->show();
    Text1->raise();
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

void Form523::enterInText()
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    MSFlexGrid1->setText(row, col, Text1->text());
    const QString cell = MSFlexGrid1->text(row, col);
    const Database &firm = m_session.firmConnection;
    const Database &shared = m_session.sharedConnection;
    switch (col) {
    case WorkOrderColumn: {
        const Money number = ToMoney(cell);
        std::optional<WorkOrderFill> fill;
        if (m_card.inMode() && number > Money())
            fill = FillFromWorkOrder(firm, shared, number);
        if (fill) {
            TripLine l = lineAt(row);
            applyWorkOrderFill(l, *fill, false);
            setLine(row, l);
        }
        moveTo(row, fill ? ContainerColumn : CustomerNameColumn);
        return;
    }
    case PlateColumn: {
        if (m_card.inMode() && cell.isEmpty())
            return;
        if (const std::optional<TripVehicle> v = tripVehicleByPlate(firm, cell)) {
            MSFlexGrid1->setText(row, PlateColumn, v->plate);
            MSFlexGrid1->setText(row, VehicleNoColumn, v->no);
            moveTo(row, DriverColumn);
        }
        return;
    }
    case DriverColumn:
        enterDriver(row, cell);
        return;
    case PriceColumn:
        if (ToMoney(MSFlexGrid1->text(row, WorkOrderColumn)) > Money())
            if (const std::optional<QString> refused
                = CheckWorkOrderPrice(firm, MSFlexGrid1->text(row, WorkOrderColumn), cell))
                say(*refused, Icon::Critical, warning);
        moveTo(row, EquipmentColumn);
        return;
    case SupplierCodeColumn:
        if (const std::optional<QString> title = customerTitle(shared, cell)) {
            MSFlexGrid1->setText(row, SupplierNameColumn, *title);
            moveTo(row, HireColumn);
        }
        return;
    case FirstChargeColumn + tripChargeCount - 1: // "Mesai", the last charge
        if (!m_card.isNew())
            return;
        if (row == MSFlexGrid1->rows() - 1) {
            const QScopedValueRollback placing(m_placing, true);
            MSFlexGrid1->addRow(rowOf(TripLine()));
        }
        moveTo(row + 1, WorkOrderColumn);
        return;
    default:
        if (col == ContainerColumn || col == EquipmentColumn || col == FactoryColumn
            || (col >= SupplierNameColumn && col < FirstChargeColumn + tripChargeCount - 1))
            moveTo(row, col + 1);
        return;
    }
}

void Form523::enterDriver(int row, const QString &typed)
{
    // A whole name is taken as it is; a part of one names the only current staff member whose name
    // begins with it, or opens the staff list on it when several do.
    const Database &shared = m_session.sharedConnection;
    std::optional<QString> name = staffNameByName(shared, typed);
    if (!name && !typed.isEmpty()) {
        lookups::StaffListQuery q;
        q.text = typed;
        const lookups::StaffRows found = lookups::staffListRows(shared, q, today());
        if (!found.ok()) {
            say(u"Personel Okunamadı!\n"_s + found.error, Icon::Critical, warning);
            return;
        }
        if (found.rows.isEmpty()) {
            say(u"Personel Bulunamadı!"_s, Icon::Critical, warning);
            return;
        }
        if (found.rows.size() > 1) {
            pickList(u"Form199"_s, StaffListSearch {typed});
            return;
        }
        name = found.rows.first().name;
    }
    if (name) {
        MSFlexGrid1->setText(row, DriverColumn, *name);
        moveTo(row, PriceColumn);
    }
}

void Form523::pickList(const QString &list, const ScreenArgs &request)
{
    ScreenRegistry::instance().show(list, request, replyTo<QString>(this, [this, list](const QString &pick) {
                                        if (list == u"Form522")
                                            takeWorkOrder(pick);
                                        else if (list == u"Form501")
                                            takeVehicle(pick);
                                        else if (list == u"Form199")
                                            takeStaff(pick);
                                        else
                                            takeAccount(pick);
                                    }));
}

void Form523::takeWorkOrder(const QString &number)
{
    handoffs().pickedRecordNo.clear();
    const int row = MSFlexGrid1->row();
    if (number.isEmpty() || row < 1)
        return;
    const WorkOrderLookup found
        = LookupWorkOrderForRow(m_session.firmConnection, m_session.sharedConnection, number);
    if (!found.message.isEmpty()) {
        say(found.message, Icon::Critical, warning);
        return;
    }
    if (!found.fill)
        return;
    TripLine l = lineAt(row);
    applyWorkOrderFill(l, *found.fill, true);
    setLine(row, l);
    if (found.fill->customerCode)
        moveTo(row, ContainerColumn);
}

void Form523::takeVehicle(const QString &no)
{
    handoffs().pickedVehicleNo.clear();
    const int row = MSFlexGrid1->row();
    if (!m_card.inMode() || row < 1)
        return;
    if (const std::optional<TripVehicle> v = tripVehicleByNo(m_session.firmConnection, ToMoney(no))) {
        MSFlexGrid1->setText(row, PlateColumn, v->plate);
        MSFlexGrid1->setText(row, VehicleNoColumn, v->no);
        moveTo(row, DriverColumn);
    }
}

void Form523::takeStaff(const QString &code)
{
    handoffs().pickedStaffCode.clear();
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    if (const std::optional<QString> name = staffNameByCode(m_session.sharedConnection, code)) {
        MSFlexGrid1->setText(row, MSFlexGrid1->col(), *name);
        moveTo(row, PriceColumn);
    }
}

void Form523::takeAccount(const QString &code)
{
    handoffs().pickedAccountCode.clear();
    if (!m_card.inMode() || code.isEmpty() || MSFlexGrid1->row() < 1)
        return;
    Text1->setText(code);
    enterInText();
}

void Form523::openWorkbookPanel()
{
    if (!m_card.isNew()) {
        say(u"Önce Yeni Kayıt Butonu ile Yeni Kayda Başlayın !!"_s, Icon::Critical, warning);
        return;
    }
    Frame1->show();
    Text6->setFocus(Qt::OtherFocusReason);
}

void Form523::chooseWorkbook()
{
    const QString path
        = services().chooseFile(u"Excel Dosyası Seç..."_s, QDir::homePath(), u"Excel (*.xlsx *.xls)"_s);
    if (!path.isEmpty())
        Text6->setText(path);
}

void Form523::ImportOperationsFromExcel()
{
    if (!m_card.isNew())
        return;
    const std::optional<ImportedTrips> read
        = ImportTripsFromWorkbook(m_session.firmConnection, m_session.sharedConnection, Text6->text());
    if (!read)
        return;
    showLines(read->lines);
    Frame1->hide();
    Label3->setText(importCountText(read->count));
}

} // namespace zepo::logistics
