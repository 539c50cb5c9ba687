#include "accounts/Form320.h"

#include "accounts/quickslips/quick_slip_lists.h"
#include "accounts/quickslips/slip_prints.h"
#include "accounts/quickslips/transfer_import.h"
#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/services.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo {

namespace {

const QString warning = QStringLiteral("UYARI");

QPushButton *button(QWidget *parent, const QString &name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

QLabel *bold(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold;"));
    return l;
}

} // namespace

Form320::Form320(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_keys(new KeyTable(this))
{
    setObjectName(QStringLiteral("Form320"));
    setWindowTitle(QStringLiteral("HIZLI KAYIT EKRANI"));
    applyFormBackColor(this, m_session);
    build();
    bindKeys();
    DTPicker1->setDate(today());
    Combo1->setCurrentIndex(int(QuickSlipKind::Sale));
    fillDayList();
    resize(1150, 620);
}

QuickSlipKind Form320::kind() const
{
    return QuickSlipKind(std::max(0, Combo1->currentIndex()));
}

QuickSlipSession Form320::slipSession() const
{
    return QuickSlipSession::of(m_session, now());
}

void Form320::build()
{
    auto *outer = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    const struct
    {
        QToolButton **button;
        const char *name, *icon, *tip;
    } buttons[] = {
        {&b9, "b9", "yeni.ico", "YENİ KAYIT"},
        {&Command1, "Command1", "kaydet.ico", "KAYDET"},
        {&Command4, "Command4", "bul.ico", "GEÇMİŞDEN GETİR..."},
        {&YAZ, "YAZ", "yazdir.ico", "SEÇİLENİZ YAZ"},
        {&b4, "b4", "sil.ico", "SATIR SİL"},
        {&cmnd5, "cmnd5", "yazdir.ico", "LİSTE YAZDIR"},
        {&b1, "b1", "kapat.ico", "ÇIKIŞ"},
    };
    for (const auto &b : buttons) {
        *b.button = pictureButton(this, QString::fromLatin1(b.name), QString::fromLatin1(b.icon),
                                  QString::fromUtf8(b.tip));
        (*b.button)->setFocusPolicy(Qt::NoFocus);
        bar->addWidget(*b.button);
    }
    bar->addSpacing(20);
    bar->addWidget(new QLabel(QStringLiteral("İşlem"), this));
    Combo1 = new QComboBox(this);
    Combo1->setObjectName(QStringLiteral("Combo1"));
    Combo1->addItems({quickSlipKindText(QuickSlipKind::Purchase), quickSlipKindText(QuickSlipKind::Sale),
                      quickSlipKindText(QuickSlipKind::Transfer)});
    bar->addWidget(Combo1);
    bar->addWidget(new QLabel(QStringLiteral("Tarih"), this));
    DTPicker1 = new DateBox(this);
    DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
    DTPicker1->setMaximumWidth(110);
    bar->addWidget(DTPicker1);
    Label2 = bold(QStringLiteral("YENİ KAYIT"), this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setStyleSheet(QStringLiteral("font-weight: bold; color: #c00000;"));
    Label2->hide();
    bar->addSpacing(20);
    bar->addWidget(Label2);
    bar->addStretch();
    outer->addLayout(bar);

    Frame1 = new QFrame(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Frame1->setFrameShape(QFrame::StyledPanel);
    auto *recallRow = new QHBoxLayout(Frame1);
    recallRow->addWidget(new QLabel(QStringLiteral("Tarih"), Frame1));
    DTPicker2 = new DateBox(Frame1);
    DTPicker2->setObjectName(QStringLiteral("DTPicker2"));
    DTPicker2->setMaximumWidth(110);
    recallRow->addWidget(DTPicker2);
    Command2 = button(Frame1, QStringLiteral("Command2"), QStringLiteral("HATIRLA"));
    cm3 = button(Frame1, QStringLiteral("cm3"), QStringLiteral("İPTAL"));
    recallRow->addWidget(Command2);
    recallRow->addWidget(cm3);
    recallRow->addStretch();
    Frame1->hide();
    outer->addWidget(Frame1);

    const int places = m_session.amountDecimals;
    MSFlexGrid1 = new Grid(this);
    MSFlexGrid1->setObjectName(QStringLiteral("MSFlexGrid1"));
    MSFlexGrid1->setScreenScale(m_session.screenScale);
    const auto money = [places](const char *heading, int twips) {
        return GridColumn(QString::fromUtf8(heading), twips).ofKind(GridKind::Money, places).editing();
    };
    const auto text = [](const char *heading, int twips) {
        return GridColumn(QString::fromUtf8(heading), twips)
            .aligned(Qt::AlignLeft | Qt::AlignVCenter)
            .editing();
    };
    MSFlexGrid1->setColumns({text("Fiş No", 900), text("Cari Kod", 900), text("Cari Ünvan", 1500),
                             text("Stk.Kod", 900), text("Stok İsmi", 1500), money("Miktar", 600),
                             money("Fiyat", 1100), money("Tutar", 1200), money("Ödenen", 1200),
                             text("Açıklama", 2000)});
    MSFlexGrid1->setAppendsRows(true);
    outer->addWidget(MSFlexGrid1, 1);

    buildTransferPanel();
    outer->addWidget(Frame2, 1);

    connect(b9, &QToolButton::clicked, this, &Form320::startNew);
    connect(Command1, &QToolButton::clicked, this, &Form320::save);
    connect(Command4, &QToolButton::clicked, this, &Form320::openRecall);
    connect(YAZ, &QToolButton::clicked, this, &Form320::printAccount);
    connect(b4, &QToolButton::clicked, this, &Form320::deleteRow);
    connect(cmnd5, &QToolButton::clicked, this, &Form320::printList);
    connect(b1, &QToolButton::clicked, this, &Form320::closeScreen);
    connect(Command2, &QPushButton::clicked, this, &Form320::recall);
    connect(cm3, &QPushButton::clicked, this, [this] {
        Frame1->hide();
        MSFlexGrid1->setFocus();
    });
    connect(Combo1, &QComboBox::activated, this, &Form320::kindChosen);
    connect(DTPicker1, &DateBox::dateChanged, this, [this] {
        if (!m_newRecord)
            fillDayList();
    });
    connect(MSFlexGrid1, &Grid::cellEdited, this, &Form320::goodsEdited);
}

void Form320::buildTransferPanel()
{
    Frame2 = new QFrame(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Frame2->setFrameShape(QFrame::StyledPanel);
    auto *panel = new QVBoxLayout(Frame2);
    auto *head = new QHBoxLayout;
    head->addWidget(bold(QStringLiteral("Hızlı Virman Fiş Girişi"), Frame2));
    head->addStretch();
    Command7 = button(Frame2, QStringLiteral("Command7"), QStringLiteral("EXCEL'DEN VERİ AL"));
    head->addWidget(Command7);
    panel->addLayout(head);

    Frame3 = new QFrame(Frame2);
    Frame3->setObjectName(QStringLiteral("Frame3"));
    Frame3->setFrameShape(QFrame::StyledPanel);
    auto *excel = new QGridLayout(Frame3);
    excel->addWidget(bold(QStringLiteral("Excel Dosya Verileri"), Frame3), 0, 0, 1, 4);
    excel->addWidget(new QLabel(QStringLiteral("Excel Dosya Adresi"), Frame3), 1, 0);
    Text6 = new QLineEdit(Frame3);
    Text6->setObjectName(QStringLiteral("Text6"));
    Text6->setMinimumWidth(360);
    excel->addWidget(Text6, 1, 1);
    Command5 = button(Frame3, QStringLiteral("Command5"), QStringLiteral("DOSYA BUL"));
    excel->addWidget(Command5, 1, 2);
    excel->addWidget(new QLabel(QStringLiteral("Satır"), Frame3), 2, 0);
    Text7 = new QLineEdit(QStringLiteral("2"), Frame3);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setMaximumWidth(60);
    excel->addWidget(Text7, 2, 1, Qt::AlignLeft);
    Command6 = button(Frame3, QStringLiteral("Command6"), QStringLiteral("EXCEL'DEN VERİ AL"));
    Command30 = button(Frame3, QStringLiteral("Command30"), QStringLiteral("İPTAL"));
    excel->addWidget(Command6, 3, 1, Qt::AlignLeft);
    excel->addWidget(Command30, 3, 2);
    Frame3->hide();
    panel->addWidget(Frame3);

    const int places = m_session.amountDecimals;
    MSFlexGrid2 = new Grid(Frame2);
    MSFlexGrid2->setObjectName(QStringLiteral("MSFlexGrid2"));
    MSFlexGrid2->setScreenScale(m_session.screenScale);
    const auto text = [](const char *heading, int twips) {
        return GridColumn(QString::fromUtf8(heading), twips)
            .aligned(Qt::AlignLeft | Qt::AlignVCenter)
            .editing();
    };
    const auto date = [](const char *heading) {
        return GridColumn(QString::fromUtf8(heading), 1200).ofKind(GridKind::Date).editing();
    };
    MSFlexGrid2->setColumns(
        {GridColumn(QStringLiteral("Tarih"), 1400).ofKind(GridKind::Date).editing(), text("P.Kodu", 1000),
         text("Fiş No", 700), text("Brç.Kod", 800), text("Borçlu Cari", 2000), text("Alc.Kod", 800),
         text("Alacaklı Cari", 2000), text("Açıklama", 3000),
         GridColumn(QStringLiteral("Tutar"), 1200).ofKind(GridKind::Money, places).editing(),
         GridColumn(QString(), 0), date("Brç.Vade"), date("Alc.Vade")});
    MSFlexGrid2->setAppendsRows(true);
    panel->addWidget(MSFlexGrid2, 1);
    Frame2->hide();

    connect(Command7, &QPushButton::clicked, this, &Form320::openExcelPanel);
    connect(Command5, &QPushButton::clicked, this, &Form320::findWorkbook);
    connect(Command6, &QPushButton::clicked, this, &Form320::importWorkbook);
    connect(Command30, &QPushButton::clicked, this, [this] { Frame3->hide(); });
    connect(MSFlexGrid2, &Grid::cellEdited, this, &Form320::transferEdited);
    connect(MSFlexGrid2->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &at) { transferCellEntered(at.row() + 1, at.column()); });
}

void Form320::bindKeys()
{
    const QList<QWidget *> grids {MSFlexGrid1, MSFlexGrid2};
    m_keys->add(grids, {Qt::Key_F4}, [this] {
        Grid *g = currentGrid();
        if (g == MSFlexGrid1 && g->col() == GoodsColumn::Stock)
            pickItem();
        else if ((g == MSFlexGrid1 && g->col() == GoodsColumn::Account)
                 || (g == MSFlexGrid2
                     && (g->col() == TransferColumn::Debtor || g->col() == TransferColumn::Creditor)))
            pickAccount();
    });
    m_keys->add(grids, {Qt::Key_F5}, [this] { startNew(); });
    m_keys->add(grids, {Qt::Key_F7}, [this] { deleteRow(); });
    m_keys->add(grids, {Qt::Key_Escape}, [this] { closeScreen(); });
    // Esc on the date closes at once.
    m_keys->add({DTPicker1}, {Qt::Key_Escape}, [this] {
        m_closing = true;
        closeScreenLater(this);
    });
}

void Form320::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget());
    if (m_sized || !frame || !frame->mdiArea())
        return;
    m_sized = true;
    const QSize area = frame->mdiArea()->viewport()->size();
    frame->resize(std::min(area.width(), width() + 20), std::min(area.height(), height() + 40));
}

Grid *Form320::currentGrid() const
{
    return Frame2->isHidden() ? MSFlexGrid1 : MSFlexGrid2;
}

void Form320::setNewRecord(bool on)
{
    m_newRecord = on;
    Label2->setVisible(on);
    MSFlexGrid1->setEditable(on);
    MSFlexGrid2->setEditable(on);
}

void Form320::fillDayList()
{
    if (kind() == QuickSlipKind::Transfer && !Frame2->isHidden())
        return;
    showRows(MSFlexGrid1, FillQuickSlipDayList(kind(), DTPicker1->date(), slipSession()));
}

void Form320::kindChosen()
{
    if (kind() == QuickSlipKind::Transfer) {
        MSFlexGrid1->hide();
        Frame2->show();
        MSFlexGrid2->clear();
        MSFlexGrid2->addRow();
        setNewRecord(false);
        startNew();
        return;
    }
    // Back to goods: the goods grid shows again.
    Frame2->hide();
    Frame3->hide();
    MSFlexGrid1->show();
    if (!m_newRecord)
        fillDayList();
}

void Form320::startNew()
{
    if (!slipSession().mayWrite() || m_newRecord)
        return;
    setNewRecord(true);
    Grid *g = currentGrid();
    g->clear();
    g->addRow();
    moveTo(g, 1, 0);
}

void Form320::moveTo(Grid *grid, int row, int col)
{
    // After the grid's own move on Enter.
    QTimer::singleShot(0, grid, [grid, row, col] {
        if (row < grid->rows()) {
            grid->setRow(row);
            grid->setCol(col);
        }
        grid->setFocus();
    });
}

void Form320::goodsEdited(int row, int col)
{
    Grid *g = MSFlexGrid1;
    const int places = m_session.amountDecimals;
    switch (col) {
    case GoodsColumn::Account:
        lookUpAccount(g->text(row, col).trimmed());
        break;
    case GoodsColumn::Stock:
        lookUpItem(g->text(row, col).trimmed());
        break;
    case GoodsColumn::Quantity:
    case GoodsColumn::Price: {
        const Money amount
            = ToMoney(g->text(row, GoodsColumn::Quantity)) * ToMoney(g->text(row, GoodsColumn::Price));
        g->setCell(row, GoodsColumn::Amount, GridCell(amount.format(places), QVariant::fromValue(amount)));
        if (col == GoodsColumn::Price)
            moveTo(g, row, GoodsColumn::Paid); // the amount is passed over
        break;
    }
    default:
        break;
    }
}

void Form320::transferEdited(int row, int col)
{
    if (col == TransferColumn::Debtor || col == TransferColumn::Creditor)
        lookUpAccount(MSFlexGrid2->text(row, col).trimmed());
    else if (col == TransferColumn::Amount)
        moveTo(MSFlexGrid2, row, TransferColumn::DebtorDue);
}

void Form320::transferCellEntered(int row, int col)
{
    // A new row's date is the one above it.
    if (col == TransferColumn::Date && row > 1 && m_newRecord
        && MSFlexGrid2->text(row, TransferColumn::Date).trimmed().isEmpty())
        MSFlexGrid2->setText(row, TransferColumn::Date, MSFlexGrid2->text(row - 1, TransferColumn::Date));
}

void Form320::lookUpAccount(const QString &code)
{
    Grid *g = currentGrid();
    const int row = g->row(), col = g->col();
    const std::optional<SlipAccount> found = LookUpSlipAccount(m_session.sharedConnection, code);
    if (!found) {
        moveTo(g, row, col);
        return;
    }
    if (g == MSFlexGrid1) {
        g->setText(row, GoodsColumn::Account, found->code);
        g->setText(row, GoodsColumn::Title, found->title);
        moveTo(g, row, GoodsColumn::Stock);
        return;
    }
    const int codeCol = col == TransferColumn::Creditor ? TransferColumn::Creditor : TransferColumn::Debtor;
    g->setText(row, codeCol, found->code);
    g->setText(row, codeCol + 1, found->title);
    moveTo(g, row, codeCol + 2);
}

void Form320::lookUpItem(const QString &code)
{
    Grid *g = MSFlexGrid1;
    const int row = g->row();
    const std::optional<SlipItem> found
        = LookUpSlipItem(slipSession(), code, g->text(row, GoodsColumn::Account));
    if (!found) {
        moveTo(g, row, GoodsColumn::Stock);
        return;
    }
    g->setText(row, GoodsColumn::Stock, found->code);
    g->setText(row, GoodsColumn::StockName, found->name);
    if (found->lastSalePrice)
        g->setCell(row, GoodsColumn::Price,
                   GridCell(found->lastSalePrice->format(m_session.amountDecimals),
                            QVariant::fromValue(*found->lastSalePrice)));
    moveTo(g, row, GoodsColumn::Quantity);
}

void Form320::pickAccount()
{
    Grid *g = currentGrid();
    const int row = g->row(), col = g->col();
    ScreenRegistry::instance().show(QStringLiteral("Form185"), {},
                                    replyTo<QString>(this, [this, g, row, col](const QString &code) {
                                        handoffs().pickedAccountCode.clear();
                                        g->setRow(row);
                                        g->setCol(col);
                                        lookUpAccount(code);
                                    }));
}

void Form320::pickItem()
{
    const int row = MSFlexGrid1->row();
    ScreenRegistry::instance().show(QStringLiteral("Form187"), {},
                                    replyTo<QString>(this, [this, row](const QString &code) {
                                        handoffs().pickedStockCode.clear();
                                        MSFlexGrid1->setRow(row);
                                        MSFlexGrid1->setCol(GoodsColumn::Stock);
                                        lookUpItem(code);
                                    }));
}

void Form320::openRecall()
{
    if (!m_newRecord)
        return;
    Frame1->show();
    DTPicker2->setDate(today().addDays(-1));
    DTPicker2->setFocus();
}

void Form320::recall()
{
    if (!askYes(
            QStringLiteral("Seçilen Tarihdeki Satış Bilgileri Ekrana Getirilecektir ! Onaylıyor Musunuz?"),
            Answer::No, Icon::Warning, QStringLiteral("Uyarı")))
        return;
    if (kind() != QuickSlipKind::Transfer)
        showRows(MSFlexGrid1, RecallSlipsOfDay(kind(), DTPicker2->date(), slipSession()));
    Frame1->hide();
    MSFlexGrid1->setFocus();
}

void Form320::deleteRow()
{
    if (!m_newRecord)
        return;
    Grid *g = currentGrid();
    if (!askYes(QStringLiteral("SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ"), Answer::No, Icon::Warning,
                warning))
        return;
    // The last row stays.
    if (g->rows() > 2 && g->row() >= 1)
        g->removeRow(g->row());
    g->setFocus();
}

void Form320::save()
{
    if (!m_newRecord)
        return;
    const QuickSlipSession s = slipSession();
    if (kind() == QuickSlipKind::Transfer) {
        QList<SlipGridRow> rows = rowsOf(MSFlexGrid2);
        const QuickSaveResult r = SaveQuickTransferSlips(rows, s);
        if (r.stopped()) {
            showRows(MSFlexGrid2, rows);
            moveTo(MSFlexGrid2, r.row, r.col);
        } else if (r.saved) {
            MSFlexGrid2->clear();
            MSFlexGrid2->addRow();
            setNewRecord(false);
        }
        return;
    }
    QList<SlipGridRow> rows = rowsOf(MSFlexGrid1);
    const QuickSaveResult r = SaveQuickGoodsSlips(kind(), DTPicker1->date(), rows, s);
    for (int i = 0; i < rows.size(); ++i)
        MSFlexGrid1->setText(i + 1, GoodsColumn::SlipNo, rows[i].value(GoodsColumn::SlipNo));
    if (r.saved)
        setNewRecord(false);
}

void Form320::openExcelPanel()
{
    if (!m_newRecord) {
        say(QStringLiteral("Yeni Kayda Başlayın"), Icon::Critical, QString());
        return;
    }
    Frame3->show();
    Text6->setFocus();
}

void Form320::findWorkbook()
{
    FileFinderPreset finder;
    finder.fileFinderMode = QStringLiteral("CARİ_VİRMANLAR");
    finder.note = QStringLiteral("Sadece XLS, XLSX Dosyalarını Görüntüler.");
    ScreenRegistry::instance().show(QStringLiteral("Form33"), finder,
                                    replyTo<ChosenFile>(this, [this](const ChosenFile &file) {
                                        Text6->setText(file.path);
                                        Text6->setFocus();
                                    }));
}

void Form320::importWorkbook()
{
    const std::optional<QList<SlipGridRow>> rows
        = ImportTransferSlipsFromExcel(Text6->text(), Text7->text(), m_session.amountDecimals);
    if (!rows)
        return;
    showRows(MSFlexGrid2, *rows);
    Frame3->hide();
    MSFlexGrid2->setFocus();
}

void Form320::printList()
{
    PrintQuickSlipList(rowsOf(MSFlexGrid1), DTPicker1->date(), slipSession());
}

void Form320::printAccount()
{
    PrintAccountSlips(rowsOf(MSFlexGrid1), MSFlexGrid1->row() - 1, DTPicker1->date(), slipSession());
}

void Form320::closeScreen()
{
    if (m_closing)
        return;
    if (m_newRecord
        && !askYes(QStringLiteral("Değişiklikleri Kaydetmeden Çıkacaktır! Onaylıyor Musunuz?"), Answer::No,
                   Icon::Warning, warning))
        return;
    m_closing = true;
    closeScreenLater(this);
}

void Form320::closeEvent(QCloseEvent *event)
{
    if (!m_closing && m_newRecord
        && !askYes(QStringLiteral("Değişiklikleri Kaydetmeden Çıkacaktır! Onaylıyor Musunuz?"), Answer::No,
                   Icon::Warning, warning)) {
        event->ignore();
        return;
    }
    m_closing = true;
    QWidget::closeEvent(event);
}

QList<SlipGridRow> Form320::rowsOf(const Grid *grid)
{
    QList<SlipGridRow> rows;
    for (int r = 1; r < grid->rows(); ++r) {
        SlipGridRow row;
        for (int c = 0; c < grid->cols(); ++c)
            row << grid->text(r, c).trimmed();
        rows << row;
    }
    return rows;
}

void Form320::showRows(Grid *grid, const QList<SlipGridRow> &rows)
{
    QList<GridRow> shown;
    shown.reserve(rows.size());
    for (const SlipGridRow &r : rows)
        shown.append(GridRow(r));
    grid->setRows(std::move(shown));
}

} // namespace zepo
