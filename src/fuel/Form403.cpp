#include "fuel/Form403.h"

#include "core/login_state.h"
#include "fuel/station_grid.h"
#include "fuel/tanker_operations.h"
#include "ui/date_box.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

constexpr int KeyColumn = 8;

QString wholeText(Money m)
{
    return m.isZero() ? QString() : m.format(0);
}

} // namespace

Form403::Form403(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
{
    setObjectName(u"Form403"_s);
    setWindowTitle(u"TANKER İŞLEMLERİ"_s);
    applyFormBackColor(this, session);
    const Controls c(this);
    const int decimals = session.amountDecimals;

    Text2 = c.readOnly(u"Text2"_s);
    Text3 = c.readOnly(u"Text3"_s);
    Text4 = c.readOnly(u"Text4"_s);
    Text1 = c.readOnly(u"Text1"_s);
    Text5 = c.readOnly(u"Text5"_s);
    Text6 = c.readOnly(u"Text6"_s);
    for (QLineEdit *shown : {Text2, Text3, Text4, Text1, Text5, Text6})
        shown->setFocusPolicy(Qt::NoFocus);
    for (QLineEdit *total : {Text4, Text1, Text5, Text6})
        total->setAlignment(Qt::AlignRight);
    B1 = named(new QPushButton(u"TANKER LİSTESİ"_s, this), u"B1"_s);
    b2 = named(new QPushButton(u"YENİ"_s, this), u"b2"_s);
    b3 = named(new QPushButton(u"DÜZELT"_s, this), u"b3"_s);
    b5 = named(new QPushButton(u"SİL"_s, this), u"b5"_s);
    b8 = named(new QPushButton(u"KAPAT"_s, this), u"b8"_s);
    for (QPushButton *b : {B1, b2, b3, b5, b8})
        b->setFocusPolicy(Qt::NoFocus);

    MSFlexGrid1 = named(new Grid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    QList<GridColumn> list {GridColumn(u"TARİH"_s, 1300),
                            GridColumn(u"SEFER NO"_s, 1100),
                            GridColumn(u"İŞLEM"_s, 1100),
                            GridColumn(u"STOK İSMİ"_s, 1500),
                            GridColumn(u"MÜŞTERİ İSMİ"_s, 3300),
                            GridColumn(u"MİKTAR"_s, 1000),
                            GridColumn(u"FİYAT"_s, 1000),
                            GridColumn(u"TUTAR"_s, 1200),
                            GridColumn(QString(), 0),
                            GridColumn(QString(), 0),
                            GridColumn(QString(), 0),
                            GridColumn(QString(), 0)};
    for (int amount : {5, 6, 7})
        list[amount].kind = GridKind::Money;
    MSFlexGrid1->setColumns(list);

    // The entry panel.
    Frame1 = c.panel(u"Frame1"_s, u"KAYIT BİLGİSİ"_s);
    DTPicker1 = c.date(u"DTPicker1"_s, Frame1);
    Text7 = c.edit(u"Text7"_s, Frame1);
    Text7->setMaxLength(30);
    Command6 = c.captionButton(u"Command6"_s, u"YENİ SEFER NO"_s, Frame1);
    Text8 = c.readOnly(u"Text8"_s, Frame1);
    Text9 = c.edit(u"Text9"_s, Frame1);
    Text9->setMaxLength(30);
    Text10 = c.edit(u"Text10"_s, Frame1);
    Frame2 = c.panel(u"Frame2"_s, {}, Frame1);
    const QList<QPushButton *> kinds = c.flowButtons(Frame2,
                                                     {{u"Command1"_s, saleKind},
                                                      {u"Command2"_s, fillKind},
                                                      {u"Command3"_s, unloadKind},
                                                      {u"Command5"_s, transferKind}});
    Command1 = kinds[0];
    Command2 = kinds[1];
    Command3 = kinds[2];
    Command5 = kinds[3];
    Frame3 = c.panel(u"Frame3"_s, {}, Frame1);
    Text29 = c.money(u"Text29"_s, decimals, Frame3);
    Text16 = c.money(u"Text16"_s, decimals, Frame3);
    Text13 = c.edit(u"Text13"_s, Frame3);
    Text13->setMaxLength(20);
    auto *movement = new QVBoxLayout(Frame3);
    movement->addLayout(
        formRows(Frame3, {{{u"MİKTAR"_s, Text29}}, {{u"FİYATI"_s, Text16}}, {{u"PLAKA NO"_s, Text13}}}));
    MSFlexGrid2 = named(new StationGrid(Frame1), u"MSFlexGrid2"_s);
    MSFlexGrid2->setScreenScale(session.screenScale);
    QList<GridColumn> sale {GridColumn(u"CARİ KODU"_s, 1200).editing(),
                            GridColumn(u"CARİ İSMİ"_s, 2200).editing(),
                            GridColumn(u"MİKTAR"_s, 1000).editing(), GridColumn(u"FİYAT"_s, 1000).editing(),
                            GridColumn(u"TUTAR"_s, 1200).editing()};
    for (int amount : {2, 3, 4}) {
        sale[amount].kind = GridKind::Money;
        sale[amount].decimals = decimals;
    }
    MSFlexGrid2->setColumns(sale);
    MSFlexGrid2->setSortOnHeadingClick(false);
    MSFlexGrid2->setEditable(true);
    Text12 = c.readOnly(u"Text12"_s, Frame1);
    Text14 = c.readOnly(u"Text14"_s, Frame1);
    for (QLineEdit *total : {Text12, Text14}) {
        total->setFocusPolicy(Qt::NoFocus);
        total->setAlignment(Qt::AlignRight);
    }
    Label1 = c.boldCaption(u"DÜZELTME BÖLÜMÜ"_s, u"Label1"_s, Frame1);
    Label1->hide();
    s3 = named(new QPushButton(u"KAYDET"_s, Frame1), u"s3"_s);
    Command4 = named(new QPushButton(u"VAZGEÇ"_s, Frame1), u"Command4"_s);
    for (QPushButton *b : {s3, Command4})
        b->setFocusPolicy(Qt::NoFocus);

    auto *panel = new QVBoxLayout(Frame1);
    panel->addWidget(Label1);
    panel->addLayout(formRows(Frame1,
                              {{{u"TARİH"_s, DTPicker1}, {u"SEFER NO"_s, inOne(Frame1, {Text7, Command6})}},
                               {{u"İŞLEM"_s, Text8}},
                               {{u"STOK KODU"_s, Text9}, {u"STOK İSMİ"_s, Text10}}}));
    panel->addWidget(Frame2);
    panel->addWidget(Frame3);
    panel->addWidget(MSFlexGrid2, 1);
    panel->addLayout(formRows(Frame1, {{{u"TOPLAM LİTRE"_s, Text12}, {u"TOPLAM TUTAR"_s, Text14}}}));
    panel->addLayout(buttonRow(nullptr, {s3, Command4}));
    Frame2->hide();
    Frame1->hide();

    auto *outer = new QVBoxLayout(this);
    outer->addLayout(buttonRow(nullptr, {B1, b2, b3, b5, b8}));
    outer->addLayout(formRows(this,
                              {{{u"PLAKA NO"_s, Text2}, {u"TOPLAM DOLUM"_s, Text1}},
                               {{u"DEPO İSMİ"_s, Text3}, {u"TOPLAM SATIŞ"_s, Text5}},
                               {{u"HACİM"_s, Text4}, {u"KALAN MAL"_s, Text6}}}));
    auto *body = new QHBoxLayout;
    body->addWidget(MSFlexGrid1, 3);
    body->addWidget(Frame1, 2);
    outer->addLayout(body, 1);

    paintOnFocus({DTPicker1, Text7, Text9, Text10, Text29, Text16, Text13});
    auto *keys = new KeyTable(this);
    declareKeys(*keys);
    buttonKeys(*keys, kinds);
    for (QPushButton *kind : kinds)
        connect(kind, &QPushButton::clicked, this, [this, kind] { ChooseKind(kind->text()); });
    onFocus(Text8, [this] {
        Frame2->show();
        Command1->setFocus(Qt::OtherFocusReason);
    });
    connect(MSFlexGrid2, &Grid::cellEdited, this, &Form403::saleCellEdited);
    MSFlexGrid2->onEnter = [this] { saleEnter(); };
    connect(B1, &QPushButton::clicked, this, &Form403::openTankerList);
    connect(b2, &QPushButton::clicked, this, [this] {
        if (m_tanker > 0)
            StartTankerOperation();
    });
    connect(b3, &QPushButton::clicked, this, &Form403::OpenForCorrection);
    connect(b5, &QPushButton::clicked, this, &Form403::DeleteSelected);
    connect(b8, &QPushButton::clicked, this, [this] { closeScreenLater(this); });
    connect(s3, &QPushButton::clicked, this, &Form403::Save);
    connect(Command4, &QPushButton::clicked, this, &Form403::HidePanel);
    connect(Command6, &QPushButton::clicked, this, [this] {
        if (const qint64 next = nextTankerTrip(m_session); next > 0)
            Text7->setText(QString::number(next));
        Text7->setFocus(Qt::OtherFocusReason);
    });
    resize(1400, 640);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form403::declareKeys(KeyTable &keys)
{
    keys.add({MSFlexGrid1}, {Qt::Key_F4}, [this] { openTankerList(); });
    keys.add({MSFlexGrid1}, {Qt::Key_F5}, [this] {
        if (m_tanker > 0)
            StartTankerOperation();
    });
    keys.add({MSFlexGrid1}, {Qt::Key_F6}, [this] { OpenForCorrection(); });
    keys.add({MSFlexGrid1}, {Qt::Key_F7}, [this] { DeleteSelected(); });
    keys.add({MSFlexGrid1}, {Qt::Key_Escape}, [this] { closeScreenLater(this); });
    keys.add({DTPicker1, Text7, Text9, Text10, Text29, Text16, Text13, MSFlexGrid2, Command1, Command2,
              Command3, Command5},
             {Qt::Key_Escape}, [this] { HidePanel(); });
    keys.add({DTPicker1}, {Qt::Key_Return}, [this] { Text7->setFocus(Qt::OtherFocusReason); });
    keys.add({Text7}, {Qt::Key_Return}, [this] {
        if (!Text7->text().trimmed().isEmpty())
            Text8->setFocus(Qt::OtherFocusReason);
    });
    keys.add({Text9}, {Qt::Key_F4}, [this] { openStockList(); });
    keys.add({Text9}, {Qt::Key_Return}, [this] {
        if (!Text9->text().trimmed().isEmpty())
            lookupStock();
    });
    keys.add({Text10}, {Qt::Key_Return}, [this] {
        if (Text8->text() == saleKind) {
            MSFlexGrid2->setRow(1);
            MSFlexGrid2->setCol(AccountColumn);
            MSFlexGrid2->setFocus(Qt::OtherFocusReason);
        } else {
            Text29->setFocus(Qt::OtherFocusReason);
        }
    });
    keys.add({Text29}, {Qt::Key_Return}, [this] {
        if (Text16->isEmpty())
            Text16->setFocus(Qt::OtherFocusReason);
        else
            Save();
    });
    keys.add({Text16}, {Qt::Key_Return}, [this] {
        if (Text8->text() == transferKind)
            Text13->setFocus(Qt::OtherFocusReason);
        else
            Save();
    });
    keys.add({Text13}, {Qt::Key_Return}, [this] {
        if (!Text13->text().trimmed().isEmpty())
            Save();
    });
    keys.add({MSFlexGrid2}, {Qt::Key_PageUp, Qt::Key_F2}, [this] { Save(); });
    keys.add({MSFlexGrid2}, {Qt::Key_F4}, [this] {
        if (MSFlexGrid2->col() == AccountColumn)
            openAccountList();
    });
}

void Form403::LoadTankerOperations(qint64 tanker)
{
    const std::optional<TankerView> view = loadTanker(m_session.firmConnection, tanker);
    if (!view)
        return;
    m_tanker = view->number;
    Text2->setText(view->card.plate);
    Text3->setText(view->card.depot);
    Text4->setText(view->card.capacity.format(m_session.amountDecimals));
    Text1->setText(wholeText(view->filled));
    Text5->setText(wholeText(view->sold));
    Text6->setText(wholeText(view->left));
    const int decimals = m_session.amountDecimals;
    QList<GridRow> rows;
    for (const TankerOperationRow &op : tankerOperations(m_session.firmConnection, m_tanker))
        rows << GridRow {GridCell::date(op.date),
                         op.trip,
                         op.kind,
                         op.stockName,
                         op.text,
                         GridCell::money(op.quantity, decimals),
                         GridCell::money(op.price, decimals),
                         GridCell::money(op.amount, decimals),
                         QString::number(op.number),
                         QString(),
                         QString(),
                         QString()};
    MSFlexGrid1->setRows(rows);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form403::StartTankerOperation()
{
    Frame1->show();
    DTPicker1->setDate(QDate::currentDate());
    for (QLineEdit *box : {Text8, Text9, Text10})
        box->clear();
    Text29->clearValue();
    Text7->setText(u"1"_s);
    resetSaleLines();
    m_correcting = 0;
    Label1->hide();
    Frame2->hide();
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form403::resetSaleLines()
{
    MSFlexGrid2->clear();
    MSFlexGrid2->addRow();
    showSaleTotals();
}

void Form403::ChooseKind(const QString &kind)
{
    Text8->setText(kind);
    const bool sale = kind == saleKind;
    Frame3->setVisible(!sale);
    MSFlexGrid2->setVisible(sale);
    if (!sale)
        Text16->clearValue();
    Text13->setEnabled(kind == transferKind);
    Frame2->hide();
    Text9->setFocus(Qt::OtherFocusReason);
}

void Form403::lookupStock()
{
    const std::optional<QString> name = tankerStockName(m_session.firmConnection, Text9->text().trimmed());
    if (!name)
        return;
    Text10->setText(*name);
    Text10->setFocus(Qt::OtherFocusReason);
    Text10->end(false);
}

void Form403::openTankerList()
{
    ScreenRegistry::instance().show(u"Form401"_s, {}, replyTo<QString>(this, [this](const QString &number) {
                                        LoadTankerOperations(ToMoney(number).wholePart());
                                    }));
}

void Form403::openStockList()
{
    ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        Text9->setText(code);
                                        lookupStock();
                                    }));
}

void Form403::openAccountList()
{
    const int row = MSFlexGrid2->row();
    ScreenRegistry::instance().show(u"Form185"_s, {},
                                    replyTo<QString>(this, [this, row](const QString &code) {
                                        MSFlexGrid2->setRow(row);
                                        MSFlexGrid2->setCol(AccountColumn);
                                        MSFlexGrid2->setText(row, AccountColumn, code);
                                        lookupAccount();
                                    }));
}

void Form403::lookupAccount()
{
    StationGrid *g = MSFlexGrid2;
    const int r = g->row();
    const std::optional<QString> name
        = tankerAccountName(m_session.sharedConnection, g->text(r, AccountColumn).trimmed());
    if (!name)
        return;
    // What was typed after the name (a plate) stays while the account is the same.
    if (!g->text(r, NameColumn).startsWith(*name))
        g->setText(r, NameColumn, *name);
    g->setCol(NameColumn);
    g->setFocus(Qt::OtherFocusReason);
}

void Form403::saleEnter()
{
    StationGrid *g = MSFlexGrid2;
    const int r = g->row();
    if (r < 1)
        return;
    switch (g->col()) {
    case AccountColumn:
        lookupAccount();
        return;
    case AmountColumn:
        if (r == g->rows() - 1) {
            if (m_correcting > 0)
                return;
            g->addRow();
        }
        g->setRow(r + 1);
        g->setCol(AccountColumn);
        return;
    default:
        g->setCol(g->col() + 1);
        return;
    }
}

void Form403::saleCellEdited(int row, int col)
{
    if (col == QuantityColumn || col == PriceColumn) {
        const Money amount
            = ToMoney(MSFlexGrid2->text(row, QuantityColumn)) * ToMoney(MSFlexGrid2->text(row, PriceColumn));
        MSFlexGrid2->setCell(row, AmountColumn, GridCell::money(amount, m_session.amountDecimals));
    }
    showSaleTotals();
}

void Form403::showSaleTotals()
{
    Money litres, amount;
    for (int r = 1; r < MSFlexGrid2->rows(); ++r) {
        litres += ToMoney(MSFlexGrid2->text(r, QuantityColumn));
        amount += ToMoney(MSFlexGrid2->text(r, AmountColumn));
    }
    Text12->setText(litres.format(m_session.amountDecimals));
    Text14->setText(amount.format(m_session.amountDecimals));
}

void Form403::Save()
{
    if (!Frame1->isVisible() || !amountsReadable(Frame1))
        return;
    const QString kind = Text8->text();
    TankerResult result;
    if (kind == saleKind) {
        QList<TankerSaleLine> lines;
        for (int r = 1; r < MSFlexGrid2->rows(); ++r)
            lines << TankerSaleLine {MSFlexGrid2->text(r, AccountColumn), MSFlexGrid2->text(r, NameColumn),
                                     ToMoney(MSFlexGrid2->text(r, QuantityColumn)),
                                     ToMoney(MSFlexGrid2->text(r, PriceColumn)),
                                     ToMoney(MSFlexGrid2->text(r, AmountColumn))};
        result = SaveTankerSale(
            m_session, {m_tanker, DTPicker1->date(), Text7->text(), Text9->text().trimmed(), Text10->text()},
            lines, m_correcting);
    } else {
        const TankerMovement movement {
            m_tanker,       DTPicker1->date(), Text7->text(),   kind,          Text9->text().trimmed(),
            Text10->text(), Text29->value(),   Text16->value(), Text13->text()};
        result = SaveTankerMovement(m_session, movement, m_correcting);
    }
    switch (result.outcome) {
    case TankerOutcome::NoTarget:
        Text13->setFocus(Qt::OtherFocusReason);
        return;
    case TankerOutcome::Saved:
    case TankerOutcome::Missing:
        HidePanel();
        LoadTankerOperations(m_tanker);
        return;
    default:
        return;
    }
}

void Form403::HidePanel()
{
    Frame1->hide();
    Label1->hide();
    m_correcting = 0;
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

qint64 Form403::selectedOperation() const
{
    if (!MSFlexGrid1->hasDataRows() || MSFlexGrid1->row() < 1)
        return 0;
    return ToMoney(MSFlexGrid1->text(MSFlexGrid1->row(), KeyColumn)).wholePart();
}

void Form403::OpenForCorrection()
{
    if (FirmWriteLock(m_session) || m_tanker <= 0)
        return;
    const qint64 number = selectedOperation();
    const std::optional<TankerOperation> op = loadTankerOperation(m_session.firmConnection, number);
    // A transfer is corrected from the tanker it left.
    if (!op || op->tanker != m_tanker)
        return;
    StartTankerOperation();
    DTPicker1->setDate(op->date);
    Text9->setText(op->stockCode);
    Text10->setText(tankerStockName(m_session.firmConnection, op->stockCode).value_or(QString()));
    Text7->setText(op->trip);
    ChooseKind(op->kind);
    const int decimals = m_session.amountDecimals;
    if (op->kind == saleKind) {
        MSFlexGrid2->setText(1, AccountColumn, op->account);
        MSFlexGrid2->setText(1, NameColumn, op->text);
        MSFlexGrid2->setCell(1, QuantityColumn, GridCell::money(op->quantity, decimals));
        MSFlexGrid2->setCell(1, PriceColumn, GridCell::money(op->price, decimals));
        MSFlexGrid2->setCell(1, AmountColumn, GridCell::money(op->amount, decimals));
        showSaleTotals();
    } else {
        Text29->setValue(op->quantity);
        Text16->setValue(op->price);
        Text13->setText(op->targetPlate);
    }
    m_correcting = number;
    Label1->show();
    DTPicker1->setFocus(Qt::OtherFocusReason);
}

void Form403::DeleteSelected()
{
    if (m_tanker <= 0)
        return;
    const qint64 number = selectedOperation();
    if (number <= 0)
        return;
    // Pressed by the user, the delete asks even with the panel open.
    const TankerResult deleted = DeleteTankerOperation(m_session, number, true);
    if (deleted.outcome == TankerOutcome::Saved || deleted.outcome == TankerOutcome::Missing)
        LoadTankerOperations(m_tanker);
}

} // namespace zepo::fuel
