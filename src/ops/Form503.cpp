#include "ops/Form503.h"

#include "ops/daily/operation_posting.h"

#include "accounts/requests.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/workbook/excel.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::ops {

namespace {

// The day grid's columns: heading, default width, key in "Arac_operasyon" (none: not kept).
QList<GridColumn> dayColumns()
{
    QList<GridColumn> c(Form503::ColumnCount, GridColumn(QString(), 0));
    const auto set = [&](int col, const QString &heading, int twips, const QString &key) {
        c[col] = GridColumn(heading, twips);
        if (!key.isEmpty())
            c[col] = std::move(c[col]).withKey(key);
    };
    set(0, u"Fiş No"_s, 700, u"Fisno"_s);
    set(1, u"Araç Plaka"_s, 1100, u"Plaka"_s);
    set(2, u"Başlama"_s, 700, u"Baslama"_s);
    set(3, u"Bitiş"_s, 700, u"Bitis"_s);
    set(4, u"Cari Kod"_s, 700, u"Kod"_s);
    set(5, u"Cari Ünvan"_s, 2500, u"Unvan"_s);
    set(6, u"Çalışma Yeri"_s, 2000, u"Calisma_yeri"_s);
    set(7, u"Yapılan İş"_s, 1900, u"Yapilan_is"_s);
    set(8, u"Personel"_s, 3500, u"Personel"_s);
    set(9, u"Mesai"_s, 0, {});
    set(12, u"Tutar"_s, 1200, u"Tutar"_s);
    set(13, u"Tahsilat"_s, 1200, u"Tahsilat"_s);
    set(14, u"Cari"_s, 500, u"Cari"_s);
    set(15, u"Fat."_s, 500, u"Fatura"_s);
    set(24, u"Kr.Fişno"_s, 800, {});
    set(25, u"Kr.Kodu"_s, 1200, {});
    set(26, u"Kr.Cari"_s, 2000, {});
    set(27, u"Kr.Tutar"_s, 1200, {});
    for (int col : {12, 13, 27})
        c[col] = std::move(c[col]).aligned(Qt::AlignRight | Qt::AlignVCenter);
    return c;
}

QList<GridColumn> crewColumns()
{
    QList<GridColumn> c(15, GridColumn(QString(), 0));
    c[0] = GridColumn(u"Seç"_s, 400).withKey(u"Sec"_s).aligned(Qt::AlignCenter);
    c[1] = GridColumn(u"Personel İsmi"_s, 2500).withKey(u"Isim"_s);
    c[2] = GridColumn(u"Mes."_s, 500).withKey(u"Mesai"_s).aligned(Qt::AlignCenter);
    return c;
}

bool isTextColumn(int col)
{
    return QList<int> {0, 1, 4, 6, 7, 24, 25, 12, 13, 27}.contains(col);
}

bool isAmountColumn(int col)
{
    return col == Form503::AmountCol || col == Form503::CollectedCol || col == Form503::HireAmountCol;
}

GridRow dayRow(const OperationDayRow &o, int decimals)
{
    QStringList r(Form503::ColumnCount);
    r[0] = o.voucher;
    r[1] = o.plate;
    r[2] = o.start;
    r[3] = o.end;
    r[4] = o.account;
    r[5] = o.accountTitle;
    r[6] = o.site;
    r[7] = o.work;
    r[8] = o.crew;
    r[12] = o.amount.format(decimals);
    r[13] = o.collected.format(decimals);
    r[14] = o.posted;
    r[15] = o.invoiced;
    r[20] = o.vehicleNo.toPlainString();
    r[21] = QString::number(o.id);
    r[24] = o.hireVoucher;
    r[25] = o.hireAccount;
    r[26] = o.hireAccountTitle;
    r[27] = o.hireAmount.format(decimals);
    return GridRow(r);
}

} // namespace

Form503::Form503(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form503"_s);
    setWindowTitle(u"ARAÇ OPERASYONLAR"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    auto *outer = new QVBoxLayout(this);
    Label2 = c.boldCaption(QString(), u"Label2"_s);
    m_card.setModeLabel(Label2, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(m_card.commandBar({{CardCommand::New, u"b2"_s},
                                        {CardCommand::Correct, u"b3"_s},
                                        {CardCommand::Delete, u"b4"_s},
                                        {CardCommand::Save, u"n7"_s},
                                        {CardCommand::Close, u"b8"_s},
                                        {CardCommand::Cancel, u"Cmipt"_s}}));
    b5 = pictureButton(this, u"b5"_s, u"excel.ico"_s, u"Excele Aktar"_s);

    auto *dayLine = new QHBoxLayout;
    DTPicker1 = c.date(u"DTPicker1"_s);
    DTPicker1->setDate(today());
    Command1 = c.flowButton(u"Command1"_s, u"YENİLE"_s, this);
    b6 = c.flowButton(u"b6"_s, u"HESAPLARA İŞLE"_s, this);
    command5 = c.flowButton(u"command5"_s, u"TUTAR DÜZELT"_s, this);
    Command3 = c.flowButton(u"Command3"_s, u"TUTAR KAYDET"_s, this);
    Command2 = c.flowButton(u"Command2"_s, u"MESAİ KAYDET"_s, this);
    dayLine->addWidget(c.caption(u"Tarih"_s));
    dayLine->addWidget(DTPicker1);
    dayLine->addWidget(b5);
    dayLine->addStretch();
    outer->addLayout(dayLine);
    outer->addLayout(buttonRow(nullptr, {Command1, b6, command5, Command3, Command2}));

    buildGrids();
    outer->addWidget(MSFlexGrid1, 1);

    Label5 = c.boldCaption(dayTotalText(Money(), session.amountDecimals), u"Label5"_s);
    Label3 = c.caption(u"F1: Cari Hareketlere Göster"_s, u"Label3"_s);
    Label4 = c.caption(u"F11: Sütun Genişliklerini Kaydet"_s, u"Label4"_s);
    auto *foot = new QHBoxLayout;
    foot->addWidget(Label3);
    foot->addWidget(Label4);
    foot->addStretch();
    foot->addWidget(Label5);
    outer->addLayout(foot);

    declareKeys();
    wireDayActions();
    QString error;
    m_crew = CrewDay::load(session.sharedConnection, today(), &error);
    connect(DTPicker1, &DateBox::dateChanged, this, [this] { LoadOperationDay(); });
    LoadOperationDay();
}

void Form503::buildGrids()
{
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(u"MSFlexGrid1"_s);
    MSFlexGrid1->setColumns(dayColumns());
    MSFlexGrid1->setWidthsSection(u"Arac_operasyon"_s);
    MSFlexGrid1->setSortOnHeadingClick(false);
    connect(MSFlexGrid1->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int col) {
        if (!m_card.inMode())
            MSFlexGrid1->sort(col);
    });
    // The editor follows the cursor once the grid has finished moving it.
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
        if (!m_card.inMode() && index.column() == CrewCol)
            OpenCrewPicker();
    });

    Text1 = new QLineEdit(MSFlexGrid1->viewport());
    Text1->setObjectName(u"Text1"_s);
    MaskEdBox1 = new QLineEdit(MSFlexGrid1->viewport());
    MaskEdBox1->setObjectName(u"MaskEdBox1"_s);
    MaskEdBox1->setInputMask(u"99:99"_s);
    mapTypedKeys(Text1, [this](QChar ch) {
        return ch == u',' && isAmountColumn(MSFlexGrid1->col()) ? QChar(u'.') : ch;
    });
    connect(Text1, &QLineEdit::textEdited, this, [this](const QString &text) {
        MSFlexGrid1->setText(MSFlexGrid1->row(), MSFlexGrid1->col(), text);
        if (MSFlexGrid1->col() == AmountCol)
            showDayTotal();
    });
    connect(MaskEdBox1, &QLineEdit::textChanged, this, [this](const QString &text) {
        if (MaskEdBox1->isVisible())
            MSFlexGrid1->setText(MSFlexGrid1->row(), MSFlexGrid1->col(), text);
    });

    MSFlexGrid2 = new Grid(MSFlexGrid1->viewport());
    MSFlexGrid2->setObjectName(u"MSFlexGrid2"_s);
    MSFlexGrid2->setColumns(crewColumns());
    MSFlexGrid2->setWidthsSection(u"Arac_operasyon_personel"_s);
    MSFlexGrid2->setSortOnHeadingClick(false);
    MSFlexGrid2->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(MSFlexGrid2, &QAbstractItemView::doubleClicked, this, [this] { chooseCrew(); });
    connect(MSFlexGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (MSFlexGrid2->col() == 2)
            placeHoursBox();
    });
    Text2 = new QLineEdit(MSFlexGrid2->viewport());
    Text2->setObjectName(u"Text2"_s);
    mapTypedKeys(Text2, [](QChar ch) { return ch == u',' ? QChar(u'.') : ch; });
    connect(Text2, &QLineEdit::textEdited, this, [this](const QString &text) {
        const int row = MSFlexGrid2->row();
        if (row < 1)
            return;
        CrewMember &m = m_crew.members()[row - 1];
        m.hours = hoursAfterTyping(m.hours, text);
        MSFlexGrid2->setText(row, 2, m.hours);
    });
    parkEditors();
    MSFlexGrid2->hide();
    connect(qApp, &QApplication::focusChanged, this, &Form503::focusMoved);
}

void Form503::focusMoved(QWidget *old, QWidget *now)
{
    // Only moves inside the screen count: a message box leaves the editors where they are.
    if (!now || !isAncestorOf(now))
        return;
    if (now == DTPicker1) {
        parkEditors();
        MSFlexGrid2->hide();
        return;
    }
    if ((old == Text1 || old == MaskEdBox1) && now != old)
        old->hide();
    if (old == Text2 && now != Text2) {
        Text2->hide();
        if (MSFlexGrid1->col() != CrewCol && now != MSFlexGrid2)
            MSFlexGrid2->hide();
    }
    if (old == MSFlexGrid2 && now != Text2 && MSFlexGrid2->col() != 2)
        MSFlexGrid2->hide();
}

void Form503::declareKeys()
{
    KeyTable &keys = m_card.keys();
    const auto close = [this] { closeScreenLater(this); };
    keys.add({DTPicker1, MSFlexGrid1, Text1, MaskEdBox1}, {Qt::Key_Escape}, close);
    keys.add({DTPicker1, MSFlexGrid1}, {Qt::Key_F5}, [this] { m_card.run(CardCommand::New); });
    keys.add({MSFlexGrid1}, {Qt::Key_F1}, [this] { showStatement(); });
    keys.add({Text1}, {Qt::Key_Return}, [this] { enterInText(); });
    keys.add({MaskEdBox1}, {Qt::Key_Return}, [this] { moveTo(MSFlexGrid1->row(), MSFlexGrid1->col() + 1); });
    keys.add({Text1}, {Qt::Key_Up},
             [this] { moveTo(std::max(1, MSFlexGrid1->row() - 1), MSFlexGrid1->col()); });
    keys.add({Text1}, {Qt::Key_Down}, [this] {
        moveTo(std::min(MSFlexGrid1->rows() - 1, MSFlexGrid1->row() + 1), MSFlexGrid1->col());
    });
    keys.add({Text1}, {Qt::Key_F4}, [this] {
        const int col = MSFlexGrid1->col();
        if (col == PlateCol)
            ScreenRegistry::instance().show(
                u"Form501"_s, {}, replyTo<QString>(this, [this](const QString &no) { takeVehicle(no); }));
        else if (col == AccountCol || col == HireAccountCol)
            ScreenRegistry::instance().show(
                u"Form185"_s, {}, replyTo<QString>(this, [this](const QString &code) { takeAccount(code); }));
    });
    keys.add({MSFlexGrid2}, {Qt::Key_Return}, [this] { chooseCrew(); });
    keys.add({MSFlexGrid2}, {Qt::Key_Escape}, [this] { backToDayGrid(WorkCol); });
    keys.add({MSFlexGrid2, Text2}, {Qt::Key_PageUp, Qt::Key_F2}, [this] { backToDayGrid(AmountCol); });
    keys.add({Text2}, {Qt::Key_Escape}, [this] { backToDayGrid(WorkCol); });
    // Letters jump in the name column; other columns keep them.
    for (QChar letter : u"ABCDEFGHIJKLMNOPQRSTUVWXYZÇĞİÖŞÜ"_s)
        keys.addPassing({MSFlexGrid2}, {QKeyCombination(Qt::Key(letter.unicode()))}, [this, letter] {
            if (MSFlexGrid2->col() != 1)
                return false;
            jumpToLetter(letter);
            return true;
        });

    m_card.allowWhen(CardCommand::New, [this] { return !m_card.inMode(); });
    // The buttons follow the mode only; an empty day is turned away by the actions themselves.
    m_card.allowWhen(CardCommand::Correct, [this] { return !m_card.inMode(); });
    m_card.allowWhen(CardCommand::Delete, [] { return true; });
    m_card.setShown(true);
    m_card.setCloseQuestion(u"Keydetmeden Sayfadan Çıkacaksınız Devam Etmek İstiyor Musunuz?"_s, u"Uyarı"_s);
    m_card.on(CardCommand::New, [this] { StartNewOperations(); });
    m_card.on(CardCommand::Correct, [this] {
        if (correctRow)
            correctRow();
    });
    m_card.on(CardCommand::Delete, [this] {
        if (deleteRow)
            deleteRow();
    });
    m_card.on(CardCommand::Cancel, [this] {
        DTPicker1->setEnabled(true);
        parkEditors();
    });
    m_card.onSave([this] { return saveRows(); });
    connect(&m_card, &CardController::modeChanged, this, [this] { DTPicker1->setEnabled(!m_card.inMode()); });
    connect(b5, &QToolButton::clicked, this, &Form503::ExportOperationDay);
    connect(Command1, &QPushButton::clicked, this, &Form503::LoadOperationDay);
    connect(Command2, &QPushButton::clicked, this, [this] {
        if (SaveCrewHours(m_session, DTPicker1->date(), m_crew))
            backToDayGrid(WorkCol);
    });
    const auto hook = [this](QPushButton *button, const std::function<void()> *action) {
        connect(button, &QPushButton::clicked, this, [action] {
            if (*action)
                (*action)();
        });
    };
    hook(b6, &postDay);
    hook(command5, &openAmount);
    hook(Command3, &confirmAmount);
}

void Form503::LoadOperationDay()
{
    parkEditors();
    m_amountOpen = false;
    MSFlexGrid2->hide();
    const QDate day = DTPicker1->date();
    m_crew.refresh(m_session.firmConnection, day);
    const OperationDay loaded = ops::LoadOperationDay(m_session, day);
    if (!loaded.error.isEmpty())
        say(u"Operasyonlar Okunamadı!\n"_s + loaded.error, Icon::Critical, u"Uyarı"_s);
    QList<GridRow> rows;
    for (const OperationDayRow &o : loaded.rows)
        rows << dayRow(o, m_session.amountDecimals);
    const QScopedValueRollback placing(m_placing, true);
    MSFlexGrid1->setRows(rows);
    fillCrewGrid();
    showDayTotal();
}

void Form503::showDayTotal()
{
    Money total;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        total += ToMoney(MSFlexGrid1->text(r, AmountCol));
    Label5->setText(dayTotalText(total, m_session.amountDecimals));
}

void Form503::StartNewOperations()
{
    if (DTPicker1->date() > today()
        && !askYes(u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s)) {
        m_card.endModes();
        return;
    }
    Label5->setText(u"Toplam :"_s);
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid1->clear();
        MSFlexGrid1->addRow();
    }
    moveTo(1, VoucherCol);
}

void Form503::moveTo(int row, int col)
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

void Form503::parkEditors()
{
    for (QLineEdit *box : {Text1, MaskEdBox1, Text2})
        box->hide();
}

void Form503::placeEditor()
{
    parkEditors();
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    if (row < 1)
        return;
    if (col == CrewCol) {
        OpenCrewPicker();
        return;
    }
    MSFlexGrid2->hide();
    QLineEdit *box = nullptr;
    const QString cell = MSFlexGrid1->text(row, col);
    if (col == StartCol || col == EndCol) {
        box = MaskEdBox1;
        box->setText(timeBoxText(cell, col == StartCol));
        MSFlexGrid1->setText(row, col, box->text());
    } else if (isTextColumn(col)) {
        box = Text1;
        box->setAlignment(isAmountColumn(col) ? Qt::AlignRight : Qt::AlignLeft);
        box->setMaxLength(col == VoucherCol ? crewSlotWidth : 32767);
        box->setText(isAmountColumn(col) ? (cell.isEmpty() ? QString() : ToMoney(cell).toPlainString())
                                         : cell);
        if (isAmountColumn(col))
            MSFlexGrid1->setText(row, col, box->text());
    }
    if (!box) {
        MSFlexGrid1->setFocus(Qt::OtherFocusReason);
        return;
    }
    const QRect rect = MSFlexGrid1->visualRect(MSFlexGrid1->gridModel()->index(row - 1, col));
    box->setGeometry(rect);
    box->show();
    box->raise();
    box->setFocus(Qt::OtherFocusReason);
    box->selectAll();
}

OperationDayRow Form503::rowAt(int row) const
{
    const Grid *g = MSFlexGrid1;
    OperationDayRow o;
    o.id = ToMoney(g->text(row, IdCol)).wholePart();
    o.voucher = g->text(row, VoucherCol);
    o.plate = g->text(row, PlateCol);
    o.vehicleNo = ToMoney(g->text(row, VehicleNoCol));
    o.start = g->text(row, StartCol);
    o.end = g->text(row, EndCol);
    o.account = g->text(row, AccountCol);
    o.accountTitle = g->text(row, TitleCol);
    o.site = g->text(row, SiteCol);
    o.work = g->text(row, WorkCol);
    o.crew = g->text(row, CrewCol);
    o.amount = ToMoney(g->text(row, AmountCol));
    o.collected = ToMoney(g->text(row, CollectedCol));
    o.hireVoucher = g->text(row, HireVoucherCol);
    o.hireAccount = g->text(row, HireAccountCol);
    o.hireAccountTitle = g->text(row, HireTitleCol);
    o.hireAmount = ToMoney(g->text(row, HireAmountCol));
    o.posted = g->text(row, PostedCol);
    o.invoiced = g->text(row, InvoicedCol);
    return o;
}

void Form503::wireDayActions()
{
    saveRows = [this] { return saveDay(); };
    deleteRow = [this] { deleteSelected(); };
    correctRow = [this] { startCorrection(); };
    openAmount = [this] { openAmountBox(); };
    confirmAmount = [this] { storeAmount(); };
    postDay = [this] { postTheDay(); };
    // The amount box sits inside the grid, so the grid is held on its row rather than disabled.
    connect(MSFlexGrid1, &Grid::rowChanged, this, [this](int row) {
        if (m_amountOpen && row != m_amountRow) {
            const QScopedValueRollback placing(m_placing, true);
            MSFlexGrid1->setRow(m_amountRow);
        }
    });
}

bool Form503::saveDay()
{
    if (!m_card.inMode())
        return false;
    QList<OperationDayRow> rows;
    for (int r = 1; r < MSFlexGrid1->rows(); ++r)
        rows << rowAt(r);
    const SaveResult saved = SaveOperationRows(m_session, DTPicker1->date(), rows,
                                               m_card.isNew() ? DayMode::New : DayMode::Correction, m_crew);
    if (!saved.saved) {
        if (saved.cursor.row >= 0)
            moveTo(saved.cursor.row + 1, saved.cursor.column);
        return false;
    }
    m_card.endModes();
    LoadOperationDay();
    return true;
}

void Form503::deleteSelected()
{
    if (!MSFlexGrid1->hasDataRows())
        return;
    const int row = MSFlexGrid1->row();
    const DayMode mode = m_card.isNew() ? DayMode::New
        : m_card.isCorrecting()         ? DayMode::Correction
                                        : DayMode::Viewing;
    const bool only = MSFlexGrid1->rows() == 2;
    if (!DeleteOperationRow(m_session, DTPicker1->date(), rowAt(row), mode, only))
        return;
    const QScopedValueRollback placing(m_placing, true);
    if (only)
        MSFlexGrid1->clear();
    else
        MSFlexGrid1->removeRow(row);
    if (mode == DayMode::Viewing)
        m_crew.refresh(m_session.firmConnection, DTPicker1->date());
    showDayTotal();
}

void Form503::startCorrection()
{
    if (!MSFlexGrid1->hasDataRows()) {
        m_card.endModes();
        return;
    }
    const OperationDayRow picked = rowAt(MSFlexGrid1->row());
    if (!picked.posted.isEmpty() || !picked.invoiced.isEmpty()) {
        say(u"Sonuçlanmış Operasyonda Düzeltme Yapılmaz!"_s, Icon::Critical, u"Uyarı"_s);
        m_card.endModes();
        return;
    }
    const OperationDay day = ops::LoadOperationDay(m_session, DTPicker1->date());
    const auto it = std::find_if(day.rows.cbegin(), day.rows.cend(),
                                 [&](const OperationDayRow &o) { return o.id == picked.id; });
    if (it == day.rows.cend()) {
        say(u"Kayıt Silinmiş !"_s, Icon::None, QString());
        m_card.endModes();
        LoadOperationDay();
        return;
    }
    OperationDayRow stored = *it;
    stored.crew = picked.crew;
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid1->setRows({dayRow(stored, m_session.amountDecimals)});
    }
    m_crew.openFor(stored.voucher);
    fillCrewGrid();
    moveTo(1, VoucherCol);
}

void Form503::openAmountBox()
{
    if (!MSFlexGrid1->hasDataRows() || m_amountOpen)
        return;
    const int row = MSFlexGrid1->row();
    if (!amountEditable(m_session, rowAt(row), m_card.inMode() ? DayMode::New : DayMode::Viewing))
        return;
    {
        const QScopedValueRollback placing(m_placing, true);
        MSFlexGrid1->setCol(AmountCol);
    }
    const QString plain = ToMoney(MSFlexGrid1->text(row, AmountCol)).toPlainString();
    MSFlexGrid1->setText(row, AmountCol, plain);
    Text1->setAlignment(Qt::AlignRight);
    Text1->setMaxLength(32767);
    Text1->setText(plain);
    Text1->setGeometry(MSFlexGrid1->visualRect(MSFlexGrid1->gridModel()->index(row - 1, AmountCol)));
    m_amountOpen = true;
    m_amountRow = row;
    Text1->show();
    Text1->raise();
    Text1->setFocus(Qt::OtherFocusReason);
    Text1->selectAll();
}

void Form503::storeAmount()
{
    if (!m_amountOpen || m_card.inMode() || !MSFlexGrid1->hasDataRows())
        return;
    const OperationDayRow picked = rowAt(m_amountRow);
    CorrectOperationAmount(m_session, DTPicker1->date(), picked, picked.amount);
    LoadOperationDay();
}

void Form503::postTheDay()
{
    if (m_card.inMode() || m_amountOpen)
        return;
    if (PostDailyOperations(m_session, DTPicker1->date()).booked())
        LoadOperationDay();
}

QString Form503::voucherOfRow() const
{
    return MSFlexGrid1->text(MSFlexGrid1->row(), VoucherCol);
}

void Form503::enterInText()
{
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    const QString cell = MSFlexGrid1->text(row, col).trimmed();
    if (!m_card.inMode() || cell.isEmpty())
        return;
    const Database &firm = m_session.firmConnection;
    switch (col) {
    case VoucherCol: {
        const qint64 own = m_card.isCorrecting() ? MSFlexGrid1->text(1, IdCol).toLongLong() : 0;
        if (const std::optional<QDate> used = voucherUsedOn(firm, cell, own)) {
            say(voucherUsedMessage(*used), Icon::None, QString());
            return;
        }
        moveTo(row, col + 1);
        return;
    }
    case PlateCol: {
        const std::optional<VehicleOfDay> v = vehicleByPlate(firm, cell);
        if (!v)
            return;
        MSFlexGrid1->setText(row, PlateCol, v->plate);
        MSFlexGrid1->setText(row, VehicleNoCol, v->no.toPlainString());
        moveTo(row, StartCol);
        return;
    }
    case AccountCol:
    case HireAccountCol: {
        if (const std::optional<QString> title = accountTitle(m_session.sharedConnection, cell)) {
            MSFlexGrid1->setText(row, col, cell);
            MSFlexGrid1->setText(row, col + 1, *title);
            moveTo(row, col + 2);
        } else {
            askNewAccount();
        }
        return;
    }
    case SiteCol:
    case WorkCol:
    case AmountCol:
    case HireVoucherCol:
        moveTo(row, col + 1);
        return;
    case CollectedCol:
    case HireAmountCol:
        if (!m_card.isNew())
            return;
        if (row == MSFlexGrid1->rows() - 1) {
            const QScopedValueRollback placing(m_placing, true);
            MSFlexGrid1->addRow();
        }
        moveTo(row + 1, VoucherCol);
        return;
    default:
        return;
    }
}

void Form503::askNewAccount()
{
    if (!askYes(u"Yeni Cari Hesap Tanıtmak İstiyor Musunuz?"_s, Answer::No, Icon::Warning, u"Seçin"_s))
        return;
    handoffs().callerTag = u"190"_s;
    ScreenRegistry::instance().show(
        u"Form2"_s, AccountCardRequest {{}, true, u"190"_s},
        replyTo<QString>(this, [this](const QString &code) { takeAccount(code); }));
}

void Form503::takeAccount(const QString &code)
{
    if (!m_card.inMode())
        return;
    const std::optional<QString> title = accountTitle(m_session.sharedConnection, code);
    if (!title)
        return;
    handoffs().pickedAccountCode.clear();
    const int row = MSFlexGrid1->row(), col = MSFlexGrid1->col();
    MSFlexGrid1->setText(row, col, code);
    MSFlexGrid1->setText(row, col + 1, *title);
    moveTo(row, col + 2);
}

void Form503::takeVehicle(const QString &no)
{
    if (!m_card.inMode())
        return;
    const std::optional<VehicleOfDay> v = vehicleByNo(m_session.firmConnection, ToMoney(no));
    if (!v)
        return;
    handoffs().pickedVehicleNo.clear();
    const int row = MSFlexGrid1->row();
    MSFlexGrid1->setText(row, PlateCol, v->plate);
    MSFlexGrid1->setText(row, VehicleNoCol, v->no.toPlainString());
    m_crew.preselectDriver(v->driver, voucherOfRow());
    fillCrewGrid();
    moveTo(row, StartCol);
}

void Form503::showStatement()
{
    const int col = MSFlexGrid1->col();
    if (m_card.inMode() || MSFlexGrid1->row() < 1 || (col != AccountCol && col != HireAccountCol))
        return;
    const QString code = MSFlexGrid1->text(MSFlexGrid1->row(), col);
    ScreenRegistry::instance().unload(u"Form1"_s);
    handoffs().pickedAccountCode = code;
    ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {code});
}

void Form503::fillCrewGrid()
{
    QList<GridRow> rows;
    for (const CrewMember &m : m_crew.members())
        rows << GridRow(QStringList {m.marked ? u"*"_s : QString(), m.name, m.hours} + m.vouchers
                        + QStringList {m.code});
    MSFlexGrid2->setRows(rows);
    for (int i = 0; i < m_crew.members().size(); ++i)
        MSFlexGrid2->setRowHidden(i, !m_card.inMode() && !m_crew.members().at(i).marked);
}

void Form503::OpenCrewPicker()
{
    const int row = MSFlexGrid1->row();
    if (row < 1)
        return;
    if (voucherOfRow().isEmpty()) {
        {
            const QScopedValueRollback placing(m_placing, true);
            MSFlexGrid1->setCol(VoucherCol);
        }
        say(u"Personel Seçebilmek İçin Fiş No Girin"_s, Icon::Critical, u"Uyarı"_s);
        moveTo(row, VoucherCol);
        return;
    }
    m_crew.openFor(voucherOfRow());
    fillCrewGrid();
    const QRect rect = MSFlexGrid1->visualRect(MSFlexGrid1->gridModel()->index(row - 1, CrewCol));
    MSFlexGrid2->setGeometry(rect.left(), rect.top(), std::max(rect.width(), 200),
                             std::max(120, MSFlexGrid1->viewport()->height() - rect.top()));
    MSFlexGrid2->show();
    MSFlexGrid2->raise();
    if (!m_crew.members().isEmpty()) {
        MSFlexGrid2->setRow(1);
        MSFlexGrid2->setCol(1);
    }
    MSFlexGrid2->setFocus(Qt::OtherFocusReason);
}

void Form503::chooseCrew()
{
    const int row = MSFlexGrid2->row();
    if (!m_card.inMode() || row < 1 || MSFlexGrid2->col() > 1)
        return;
    m_crew.toggle(row - 1, voucherOfRow());
    const CrewMember &m = m_crew.members().at(row - 1);
    MSFlexGrid2->setText(row, 0, m.marked ? u"*"_s : QString());
    for (int s = 0; s < crewSlots; ++s)
        MSFlexGrid2->setText(row, 3 + s, m.vouchers.value(s));
    MSFlexGrid1->setText(MSFlexGrid1->row(), CrewCol, m_crew.crewText());
}

void Form503::jumpToLetter(QChar letter)
{
    int i = m_crew.firstWithLetter(letter);
    // The I key brings both "ı" and "i": either capital will do.
    if (letter == u'I') {
        const int dotted = m_crew.firstWithLetter(QChar(0x130));
        if (i < 0 || (dotted >= 0 && dotted < i))
            i = dotted;
    }
    if (i < 0)
        return;
    MSFlexGrid2->setRow(i + 1);
    MSFlexGrid2->setTopRow(i + 1);
}

void Form503::placeHoursBox()
{
    const int row = MSFlexGrid2->row();
    if (row < 1)
        return;
    const QRect rect = MSFlexGrid2->visualRect(MSFlexGrid2->gridModel()->index(row - 1, 2));
    if (rect.width() <= 0) {
        Text2->hide();
        return;
    }
    Text2->setGeometry(rect);
    Text2->setText(MSFlexGrid2->text(row, 2));
    Text2->show();
    Text2->raise();
    Text2->setFocus(Qt::OtherFocusReason);
    Text2->selectAll();
}

void Form503::backToDayGrid(int col)
{
    Text2->hide();
    MSFlexGrid2->hide();
    moveTo(std::max(1, MSFlexGrid1->row()), col);
}

void Form503::ExportOperationDay()
{
    if (m_card.inMode() || !MSFlexGrid1->hasDataRows())
        return;
    const std::unique_ptr<Workbook> book = OpenExcelTemplate(u"excel_rapor.xlsx"_s);
    if (!book)
        return;
    fillOperationDaySheet(*book, DTPicker1->date(), MSFlexGrid1->headings(), MSFlexGrid1->exportTexts());
    ShowExcelWorkbook(*book);
}

} // namespace zepo::ops
