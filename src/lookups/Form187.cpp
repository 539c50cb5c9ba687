#include "lookups/Form187.h"

#include "lookups/requests.h"
#include "stock/requests.h"

#include "core/dialogs.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/services.h"
#include "core/workbook/workbook.h"
#include "lookups/list_query.h"
#include "lookups/period_panel.h"
#include "ui/screen_activation.h"
#include "lookups/price_panels.h"
#include "lookups/stock_list.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zepo::lookups {

namespace {

const QString containsOption = QStringLiteral("Stok_liste_arama");
const QString referencesOption = QStringLiteral("Stok_Referanslar");
constexpr int ReferenceColumn = 8;

QList<GridColumn> stockColumns(int decimals)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    return {
        GridColumn(QStringLiteral("Stok Kodu"), 1300).withKey(QStringLiteral("Kod")).aligned(left),
        GridColumn(QStringLiteral("Stok İsmi"), 6000).scaled().withKey(QStringLiteral("Isim")).aligned(left),
        GridColumn(QStringLiteral("Fiyat-1"), 1400)
            .withKey(QStringLiteral("Fiyat1"))
            .ofKind(GridKind::Money, decimals),
        GridColumn(QStringLiteral("Fiyat-2"), 1400)
            .withKey(QStringLiteral("Fiyat2"))
            .ofKind(GridKind::Money, decimals),
        GridColumn(QStringLiteral("Fiyat-3"), 1400)
            .withKey(QStringLiteral("Fiyat3"))
            .ofKind(GridKind::Money, decimals),
        GridColumn(QStringLiteral("Giren"), 0).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Çıkan"), 0).ofKind(GridKind::Money, 4),
        GridColumn(QStringLiteral("Kalan"), 1500)
            .withKey(QStringLiteral("Kalan"))
            .ofKind(GridKind::Money, decimals),
        GridColumn(QStringLiteral("Referanslar"), 2500).withKey(QStringLiteral("Referanslar"))};
}

QComboBox *groupBox(QWidget *parent, const QString &objectName)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(objectName);
    c->setEditable(true);
    c->setMinimumWidth(140);
    return c;
}

} // namespace

Form187::Form187(Session &session, QWidget *parent)
    : LookupList(session, QStringLiteral("Form187"), QStringLiteral("STOK LİSTESİ"), parent)
{
    // The price buttons, shown in list mode.
    Command2 = pictureButton(this, QStringLiteral("Command2"), QStringLiteral("duzelt.ico"),
                             QStringLiteral("ÜRÜNÜN FİYATINI DÜZELT"));
    command4 = pictureButton(this, QStringLiteral("command4"), QStringLiteral("zam.ico"),
                             QStringLiteral("ZAM ORANI UYGULA"));
    for (QToolButton *b : {Command2, command4}) {
        b->setFocusPolicy(Qt::NoFocus);
        b->hide();
        buttonBar()->addWidget(b);
    }
    addCloseButton(QStringLiteral("b8"));
    QToolButton *mizan = pictureButton(this, QStringLiteral("Command5"), QStringLiteral("mizan.ico"),
                                       QStringLiteral("LİSTEYİ MİZAN OLARAK YAZDIR"));
    QToolButton *excel = pictureButton(this, QStringLiteral("Command1"), QStringLiteral("excel.ico"),
                                       QStringLiteral("STOK KARTLARINI EXCELE AKTAR"));
    for (QToolButton *b : {mizan, excel}) {
        b->setFocusPolicy(Qt::NoFocus);
        buttonBar()->addWidget(b);
    }
    buttonBar()->addStretch();

    const int decimals = session.amountDecimals;
    addGrid(QStringLiteral("MSHFlexGrid1"), stockColumns(decimals), QStringLiteral("Stok_Liste"));
    setSortOnFocus(true);
    setTypeAhead({{}, {0, 1}, true});
    setMailbox(&handoffs().pickedStockCode, 0);
    refillOnChangesOf(ListedCards::Items);

    // The search bar under the grid.
    searchFrame()->setObjectName(QStringLiteral("Frame6"));
    QLineEdit *text1 = addSearchBox(QStringLiteral("Text1"));
    // Searching codes, "-" stands for any one character.
    keys().addPassing({text1}, {Qt::Key_Minus}, [this, text1] {
        if (grid()->col() != 0)
            return false;
        text1->insert(QStringLiteral("_"));
        return true;
    });
    Check1 = new QCheckBox(QStringLiteral("CÜMLE İÇİNDE ARA"), this);
    Check1->setObjectName(QStringLiteral("Check1"));
    Check1->setFocusPolicy(Qt::NoFocus);
    Combo1 = groupBox(this, QStringLiteral("Combo1"));
    Combo2 = groupBox(this, QStringLiteral("Combo2"));
    Combo3 = groupBox(this, QStringLiteral("Combo3"));
    auto *refresh = new QPushButton(QStringLiteral("YENİLE"), this);
    refresh->setObjectName(QStringLiteral("Command7"));
    Frame5 = new QFrame(this);
    Frame5->setObjectName(QStringLiteral("Frame5"));
    Text14 = new QLineEdit(Frame5);
    Text14->setObjectName(QStringLiteral("Text14"));
    auto *byReference = new QPushButton(QStringLiteral("REF. ARA"), Frame5);
    byReference->setObjectName(QStringLiteral("Command8"));
    auto *referenceRow = new QHBoxLayout(Frame5);
    referenceRow->setContentsMargins(0, 0, 0, 0);
    referenceRow->addWidget(Text14);
    referenceRow->addWidget(byReference);
    QGridLayout *bar = searchBar();
    bar->addWidget(text1, 0, 0, 1, 2);
    bar->addWidget(Check1, 0, 2);
    bar->addWidget(addCountLabel(QStringLiteral("Label16")), 0, 3);
    auto *hint = new QLabel(QStringLiteral("F11 : Sütun Genişliklerini Kaydet"), this);
    hint->setObjectName(QStringLiteral("Label52"));
    bar->addWidget(hint, 0, 4, 1, 2);
    bar->addWidget(Frame5, 0, 6);
    int column = 0;
    for (QComboBox *group : {Combo1, Combo2, Combo3}) {
        bar->addWidget(new QLabel(QStringLiteral("Grup-%1").arg(column / 2 + 1), this), 1, column);
        bar->addWidget(group, 1, column + 1);
        column += 2;
    }
    bar->addWidget(refresh, 1, 6);

    connect(mizan, &QToolButton::clicked, this, [this] {
        if (grid()->hasDataRows())
            periodPanel()->open();
    });
    connect(excel, &QToolButton::clicked, this, &Form187::ExportStockCards);
    connect(Command2, &QToolButton::clicked, this, &Form187::OpenPricePanel);
    connect(command4, &QToolButton::clicked, this, &Form187::OpenGroupPricePanel);
    keys().add({grid()}, {Qt::Key_F6}, [this] { OpenPricePanel(); });
    connect(refresh, &QPushButton::clicked, this, &Form187::FillStockListFiltered);
    connect(byReference, &QPushButton::clicked, this, &Form187::SearchByReference);
    connect(Check1, &QCheckBox::clicked, this, [this](bool on) {
        refill();
        writeListOption(containsOption, on);
    });
    m_activation = new ScreenActivation(this, [this] { showReferencesPanel(); });
    fillWhenWanted({Combo1, Combo2, Combo3}, [this] { fillGroupLists(); });

    // Load.
    Check1->setChecked(listOptionOn(containsOption));
    showReferencesPanel();
    if (handoffs().stockListMode == 1)
        setListMode();
    handoffs().stockListMode = 0;
    FillStockList(QString(), 0);
    grid()->setCol(1);
}

namespace {

QWidget *firstMade(std::initializer_list<QWidget *> widgets)
{
    for (QWidget *w : widgets) {
        if (w)
            return w;
    }
    return nullptr;
}

} // namespace

// The panels are made when first opened: most openings of the list only pick an item.
ItemPricePanel *Form187::itemPricePanel()
{
    if (!m_itemPanel) {
        m_itemPanel = new ItemPricePanel(m_session, this);
        insertPanel(m_itemPanel,
                    body()->indexOf(m_periodPanel ? static_cast<QWidget *>(m_periodPanel) : searchFrame()),
                    firstMade({m_groupPanel, grid()}));
        connect(m_itemPanel, &ItemPricePanel::closed, this,
                [this] { grid()->setFocus(Qt::OtherFocusReason); });
        connect(m_itemPanel, &ItemPricePanel::saved, this, &Form187::FillStockListFiltered);
    }
    return m_itemPanel;
}

GroupPricePanel *Form187::groupPricePanel()
{
    if (!m_groupPanel) {
        m_groupPanel = new GroupPricePanel(m_session, this);
        insertPanel(m_groupPanel, body()->indexOf(grid()) + 1, grid());
        connect(m_groupPanel, &GroupPricePanel::closed, this,
                [this] { grid()->setFocus(Qt::OtherFocusReason); });
        connect(m_groupPanel, &GroupPricePanel::applied, this, [this] { FillStockList(QString(), 0); });
    }
    return m_groupPanel;
}

PeriodPanel *Form187::periodPanel()
{
    if (!m_periodPanel) {
        m_periodPanel = new PeriodPanel(QStringLiteral("Mizan Tarihleri"),
                                        {QStringLiteral("Frame4"), QStringLiteral("maskedbox3"),
                                         QStringLiteral("MASKEDBOX2"), QStringLiteral("Command6"),
                                         QStringLiteral("B15")},
                                        this);
        insertPanel(m_periodPanel, body()->indexOf(searchFrame()),
                    firstMade({m_itemPanel, m_groupPanel, grid()}));
        connect(m_periodPanel, &PeriodPanel::print, this, &Form187::PrintStockLedger);
    }
    return m_periodPanel;
}

void Form187::fillGroupLists()
{
    const StockGroupLists groups = stockGroupLists(m_session.firmConnection);
    if (!groups.error.isEmpty())
        sayFailure(QStringLiteral("Gruplar Okunamadı!"), groups.error);
    for (const auto &[box, values] : {std::pair {Combo1, &groups.group1}, std::pair {Combo2, &groups.group2},
                                      std::pair {Combo3, &groups.group3}}) {
        const QString text = box->currentText();
        box->clear();
        box->addItems(*values);
        box->setCurrentIndex(-1);
        box->setEditText(text);
    }
}

void Form187::applyArguments(const ScreenArgs &arguments)
{
    const auto *preset = requestOf<StockListPreset>(arguments);
    const bool listModeAsked = preset && preset->stockListMode == 1;
    if (!m_argumentsTaken) {
        m_argumentsTaken = true;
        if (listModeAsked && !m_listMode)
            setListMode();
        return;
    }
    // An open list keeps its mode; the request holds for its next loading.
    if (listModeAsked)
        handoffs().stockListMode = 1;
}

void Form187::setListMode()
{
    m_listMode = true;
    Grid *g = grid();
    g->setColWidth(0, 2000);
    g->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    for (int c = 2; c <= 4; ++c)
        g->setColWidth(c, 1400);
    for (int c = 5; c <= ReferenceColumn; ++c)
        g->setColWidth(c, 0);
    Command2->show();
    command4->show();
    handoffs().pickedStockCode.clear();
}

void Form187::OpenPricePanel()
{
    if (!m_listMode || m_session.rightOrdersPrices != 1 || !grid()->hasDataRows())
        return;
    const int row = grid()->row();
    itemPricePanel()->openFor(grid()->text(row, 0), grid()->text(row, 1));
}

void Form187::OpenGroupPricePanel()
{
    if (!m_listMode || m_session.rightOrdersPrices != 1 || !grid()->hasDataRows())
        return;
    groupPricePanel()->openWith(Combo1->currentText(), Combo2->currentText(), Combo3->currentText());
}

void Form187::showReferencesPanel()
{
    const bool on = listOptionOn(referencesOption);
    Frame5->setVisible(on);
    if (!on || m_listMode)
        grid()->setColWidth(ReferenceColumn, 0);
    else if (grid()->colWidth(ReferenceColumn) == 0)
        grid()->setColWidth(ReferenceColumn, 2500);
}

void Form187::refill()
{
    FillStockList(searchBox()->text(), grid()->col());
}

GridRow Form187::gridRow(StockListRow &&item) const
{
    const int decimals = m_session.amountDecimals;
    GridRow row;
    row.reserve(9);
    row.addText(std::move(item.code))
        .addText(std::move(item.name))
        .addMoney(item.price1, decimals)
        .addMoney(item.price2, decimals)
        .addMoney(item.price3, decimals)
        .addAmount(item.quantityIn)
        .addAmount(item.quantityOut)
        .addMoney(item.quantityLeft, decimals)
        .addText(std::move(item.references));
    return row;
}

void Form187::showItems(QList<StockListRow> items, bool references, bool sort)
{
    if (references) {
        QString error;
        if (!addStockReferences(m_session.firmConnection, items, &error))
            sayFailure(QStringLiteral("Referanslar Okunamadı!"), error);
    }
    QList<GridRow> rows;
    rows.reserve(items.size());
    for (StockListRow &item : items)
        rows.append(gridRow(std::move(item)));
    showRows(std::move(rows), sort);
}

void Form187::FillStockList(const QString &text, int column)
{
    const StockSearch search {text, column, Check1->isChecked()};
    if (Frame5->isVisibleTo(this)) {
        const StockRows found = stockListRows(m_session.firmConnection, search);
        if (!found.ok())
            sayFailure(QStringLiteral("Stok Listesi Okunamadı!"), found.error);
        showItems(found.rows, true, true);
        return;
    }
    // Without references the rows go straight into the grid, the code or name they sort on
    // taken as they come. Only what the grid shows is read: the totals in and out stay in
    // their hidden columns empty.
    const int decimals = m_session.amountDecimals;
    const int sortColumn = grid()->col();
    ListRows rows;
    const QString error = readStockList(m_session.firmConnection, search, [&](const StockItem &item) {
        GridRowMaker row = rows.make(9);
        row.text(item.codeValue())
            .text(item.nameValue())
            .money(item.price(1), decimals)
            .money(item.price(2), decimals)
            .money(item.price(3), decimals)
            .text(QString())
            .text(QString())
            .money(item.quantityLeft(), decimals)
            .text(QString());
        if (sortColumn == 0 || sortColumn == 1)
            rows.appendSortText(row.keptText(sortColumn));
    });
    if (!error.isEmpty())
        sayFailure(QStringLiteral("Stok Listesi Okunamadı!"), error);
    showRowsSortedBy(std::move(rows));
}

void Form187::FillStockListFiltered()
{
    const StockRows found = stockListByGroups(
        m_session.firmConnection, {Combo1->currentText(), Combo2->currentText(), Combo3->currentText()},
        {searchBox()->text(), grid()->col(), false});
    if (!found.ok())
        sayFailure(QStringLiteral("Stok Listesi Okunamadı!"), found.error);
    showItems(found.rows, Frame5->isVisibleTo(this), false);
    grid()->setFocus(Qt::OtherFocusReason);
}

void Form187::SearchByReference()
{
    const StockRows found = stockListByReference(m_session.firmConnection, Text14->text());
    if (!found.ok())
        sayFailure(QStringLiteral("Stok Listesi Okunamadı!"), found.error);
    if (found.rows.isEmpty()) {
        grid()->clear();
        if (found.ok())
            say(QStringLiteral("Bu Referans Bulunamadı!"), Icon::None, QString());
        return;
    }
    showItems(found.rows, listOption(referencesOption) == 1, true);
}

void Form187::enterOnGrid()
{
    if (!m_listMode) {
        if (grid()->hasDataRows())
            handBack(grid()->row());
        else
            closeList();
        return;
    }
    if (!grid()->hasDataRows())
        return;
    const QString code = grid()->text(grid()->row(), 0);
    handoffs().pickedStockCode = code;
    ScreenRegistry::instance().show(QStringLiteral("Form3"), StockCardRequest {code, {}});
}

void Form187::PrintStockLedger(const QDate &first, const QDate &last)
{
    QString error;
    const QList<QVariantMap> rows
        = stockMizanRows(m_session.firmConnection, listTexts(), first, last, m_session.priceDecimals, &error);
    if (!error.isEmpty()) {
        sayFailure(QStringLiteral("Mizan Hazırlanamadı!"), error);
        return;
    }
    printRows(QStringLiteral("stokmizan"), QStringLiteral("hrkrpt"), rows);
    periodPanel()->hide();
}

void Form187::ExportStockCards()
{
    exportWorkbook([this](Workbook &book) {
        QString error;
        if (!FirmWriteLock(m_session) && !RecalcStockTotals(m_session, QString(), &error))
            return QStringLiteral("Stok Toplamları Hesaplanamadı!\n") + error;
        if (!exportStockCards(book, m_session.firmConnection, listCodes(), today(), &error))
            return QStringLiteral("Stok Kartları Okunamadı!\n") + error;
        return QString();
    });
}

} // namespace zepo::lookups
