#include "fuel/Form19.h"

#include "core/login_state.h"
#include "fuel/station_grid.h"
#include "fuel/station_lookups.h"
#include "ui/form_background.h"
#include "ui/form_rows.h"
#include "ui/screen_registry.h"
#include "ui/screen_style.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

Form19::Form19(Session &session, QWidget *parent)
    : QWidget(parent)
    , m_session(session)
    , m_card(this)
{
    setObjectName(u"Form19"_s);
    setWindowTitle(u"POMPA TANITIMI"_s);
    applyFormBackColor(this, session);
    const Controls c(this);

    Text3 = c.combo(u"Text3"_s, true);
    Text3->lineEdit()->setMaxLength(30);
    Text2 = c.edit(u"Text2"_s);
    Text2->setMaxLength(20);

    auto *outer = new QVBoxLayout(this);
    FlowLayout *bar = m_card.commandBar({{CardCommand::New, u"COMMAND1"_s, {}, u"YENİ KAYIT"_s},
                                         {CardCommand::Correct, u"command2"_s, {}, u"DÜZELT"_s},
                                         {CardCommand::Delete, u"command3"_s, {}, u"SİL"_s},
                                         {CardCommand::Save, u"command6"_s, {}, u"KAYDET"_s},
                                         {CardCommand::Close, u"command5"_s, {}, u"ÇIKIŞ"_s}});
    Label6 = c.boldCaption(QString(), u"Label6"_s);
    bar->addWidget(Label6);
    m_card.setModeLabel(Label6, u"YENİ KAYIT"_s, u"DÜZELTME BÖLÜMÜ"_s);
    outer->addLayout(bar);
    outer->addLayout(formRows(this, {{{u"Pompa No"_s, Text3}, {u"Ada No"_s, Text2}}}));

    MSFlexGrid1 = named(new StationGrid(this), u"MSFlexGrid1"_s);
    MSFlexGrid1->setScreenScale(session.screenScale);
    MSFlexGrid1->setColumns({GridColumn(u"T.No"_s, 1300).editing(),
                             GridColumn(u"Stok İsmi"_s, 3000).editing(), GridColumn(u"Tank"_s, 800).editing(),
                             GridColumn(QString(), 0), GridColumn(QString(), 0), GridColumn(QString(), 0),
                             GridColumn(u"Fiyat No"_s, 1000).editing(), GridColumn(u"Tbn"_s, 800).editing(),
                             GridColumn(u"Cpu"_s, 800).editing()});
    MSFlexGrid1->setSortOnHeadingClick(false);
    MSFlexGrid1->onEnter = [this] { gridEnter(); };
    outer->addWidget(MSFlexGrid1, 1);

    paintOnFocus({Text3, Text2});
    declareKeys();
    connect(Text3, &QComboBox::activated, this, [this](int index) {
        if (!m_card.inMode())
            LoadPump(Text3->itemText(index));
    });
    connect(&m_card, &CardController::modeChanged, this,
            [this](zepo::CardMode mode) { MSFlexGrid1->setEditable(mode != zepo::CardMode::Browse); });
    resize(760, 560);
    refillNames();
    Text3->setCurrentIndex(-1);
    Text3->setFocus(Qt::OtherFocusReason);
}

void Form19::declareKeys()
{
    m_card.bindCommandKeys({Text3, Text2, MSFlexGrid1},
                           {CardCommand::New, CardCommand::Correct, CardCommand::Save, CardCommand::Close});
    m_card.bindCommandKeys({Text3, Text2}, {CardCommand::Delete});
    KeyTable &keys = m_card.keys();
    keys.add({Text3}, {Qt::Key_Return}, [this] {
        if (!m_card.inMode() && !Text3->currentText().isEmpty())
            LoadPump(Text3->currentText());
        Text2->setFocus(Qt::OtherFocusReason);
    });
    keys.add({Text2}, {Qt::Key_Return}, [this] { startGrid(); });
    keys.add({MSFlexGrid1}, {Qt::Key_F4}, [this] { openStockList(); });
    keys.add({MSFlexGrid1}, {Qt::Key_F7}, [this] {
        if (m_card.inMode())
            MSFlexGrid1->removeRowAsked();
    });

    for (CardCommand command :
         {CardCommand::New, CardCommand::Correct, CardCommand::Delete, CardCommand::Save})
        m_card.require(command, [this] { return !FirmWriteLock(m_session); });
    // Nozzles and meters find their pump by its name.
    m_card.lockIn(zepo::CardMode::Correction, {Text3});
    m_card.on(CardCommand::New, [this] {
        ClearPumpScreen();
        Text3->setEditText(QString());
    });
    m_card.on(CardCommand::Correct, [this] { Text2->setFocus(Qt::OtherFocusReason); });
    m_card.on(CardCommand::Delete, [this] { deletePump(); });
    m_card.onSave([this] { return save(); });
}

void Form19::refillNames()
{
    const QString shown = Text3->currentText();
    const QSignalBlocker quiet(Text3);
    Text3->clear();
    Text3->addItems(pumpNames(m_session.firmConnection));
    Text3->setEditText(shown);
}

void Form19::ClearPumpScreen()
{
    Text2->clear();
    MSFlexGrid1->clear();
    m_card.setShown(false);
    Text3->setFocus(Qt::OtherFocusReason);
}

void Form19::LoadPump(const QString &name)
{
    ClearPumpScreen();
    const PumpCard pump = loadPump(m_session.firmConnection, name);
    if (pump.name.isEmpty())
        return;
    Text3->setEditText(pump.name);
    Text2->setText(pump.island);
    QList<GridRow> rows;
    for (const Nozzle &n : pump.nozzles)
        rows << GridRow {n.number,      n.productName, n.tank,
                         n.tankCode,    n.productCode, GridCell::number(n.evr),
                         n.priceNumber, n.tbn,         n.cpu};
    MSFlexGrid1->setRows(rows);
    m_card.setShown(true);
}

void Form19::startGrid()
{
    // Rows typed already stay; an empty grid gets its first row.
    if (!MSFlexGrid1->hasDataRows())
        MSFlexGrid1->addRow();
    MSFlexGrid1->setRow(std::max(1, MSFlexGrid1->row()));
    MSFlexGrid1->setCol(NumberColumn);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form19::gridEnter()
{
    StationGrid *g = MSFlexGrid1;
    const int r = g->row();
    if (!m_card.inMode() || r < 1)
        return;
    auto filled = [&](int col) { return !g->text(r, col).trimmed().isEmpty(); };
    switch (g->col()) {
    case ProductColumn:
        if (const std::optional<StationProduct> product
            = productByName(m_session.firmConnection, g->text(r, ProductColumn))) {
            g->setText(r, ProductColumn, product->name);
            g->setText(r, ProductCodeColumn, product->code);
            g->setCol(TankColumn);
        } else {
            g->setText(r, ProductColumn, QString());
            g->setText(r, ProductCodeColumn, QString());
        }
        return;
    case TankColumn:
        if (const std::optional<StationTank> tank
            = tankByName(m_session.firmConnection, g->text(r, TankColumn))) {
            g->setText(r, TankColumn, tank->name);
            g->setText(r, TankCodeColumn, tank->productCode);
        } else {
            g->setText(r, TankColumn, QString());
            g->setText(r, TankCodeColumn, QString());
        }
        if (filled(NumberColumn) && filled(ProductColumn) && filled(TankColumn)) {
            // The usual price number waits in the cell; typing replaces it.
            if (!filled(PriceColumn))
                g->setText(r, PriceColumn, u"1"_s);
            g->setCol(PriceColumn);
        }
        return;
    case PriceColumn:
    case CpuColumn:
        // The row is done: on to the next one's number, a new row at the end with the usual price.
        if (r == g->rows() - 1) {
            const int added = g->addRow();
            if (filled(NumberColumn) && filled(ProductColumn) && filled(TankColumn))
                g->setText(added, PriceColumn, u"1"_s);
        }
        g->setRow(r + 1);
        g->setCol(NumberColumn);
        return;
    default:
        g->setCol(g->col() + 1);
        return;
    }
}

void Form19::takeProduct(const QString &code)
{
    const std::optional<StationProduct> product = productByCode(m_session.firmConnection, code);
    const int r = MSFlexGrid1->row();
    if (!product || r < 1)
        return;
    MSFlexGrid1->setText(r, ProductColumn, product->name);
    MSFlexGrid1->setText(r, ProductCodeColumn, product->code);
    MSFlexGrid1->setCol(TankColumn);
    MSFlexGrid1->setFocus(Qt::OtherFocusReason);
}

void Form19::openStockList()
{
    if (!m_card.inMode() || MSFlexGrid1->col() != ProductColumn || MSFlexGrid1->row() < 1)
        return;
    ScreenRegistry::instance().show(u"Form187"_s, {}, replyTo<QString>(this, [this](const QString &code) {
                                        if (m_card.inMode())
                                            takeProduct(code);
                                    }));
}

PumpCard Form19::typed() const
{
    PumpCard pump {Text3->currentText(), Text2->text(), {}, 0};
    const StationGrid *g = MSFlexGrid1;
    for (int r = 1; r < g->rows(); ++r)
        pump.nozzles << Nozzle {
            g->text(r, NumberColumn), g->text(r, ProductColumn),  g->text(r, ProductCodeColumn),
            g->text(r, TankColumn),   g->text(r, TankCodeColumn), g->text(r, PriceColumn),
            g->text(r, TbnColumn),    g->text(r, CpuColumn),      g->text(r, EvrColumn).toLongLong()};
    return pump;
}

bool Form19::save()
{
    const PumpCard pump = typed();
    if (pump.name.trimmed().isEmpty()) {
        Text3->setFocus(Qt::OtherFocusReason);
        return false;
    }
    const CardResult saved = SavePump(m_session, pump, m_card.isNew() ? CardMode::New : CardMode::Edit);
    if (saved.outcome != CardOutcome::Saved)
        return false;
    m_card.endModes();
    refillNames();
    LoadPump(pump.name.trimmed());
    return true;
}

void Form19::deletePump()
{
    if (DeletePump(m_session, Text3->currentText(), Text2->text().trimmed()).outcome != CardOutcome::Saved)
        return;
    ClearPumpScreen();
    Text3->setEditText(QString());
    refillNames();
}

} // namespace zepo::fuel
