#include "lookups/Form312.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "ui/screen_activation.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::lookups {

Form312::Form312(Session &session, QWidget *parent)
    : LookupList(session, u"Form312"_s, u"DEPO LİSTESİ"_s, parent)
{
    addCloseButton(u"Command1"_s);
    buttonBar()->addStretch();
    addGrid(u"MSFlexGrid1"_s,
            {GridColumn(u"Depo Kodu"_s, 1300), GridColumn(u"Depo İsmi"_s, 3150),
             GridColumn(u"Depo Sorumlusu"_s, 1900), GridColumn(u"Adres"_s, 1900),
             GridColumn(u"Tel-1"_s, 1700), GridColumn(u"Tel-2"_s, 1700)});
    setTypeAhead({{-1}, {}, false}); // typing on the grid stays there
    setMailbox(&handoffs().pickedBankCode, 0);

    // The search box sits above the grid.
    QLineEdit *text1 = addSearchBox(u"Text1"_s);
    searchBar()->addWidget(new QLabel(u"ARAMA >>"_s, this), 0, 0);
    searchBar()->addWidget(text1, 0, 1);
    searchBar()->setColumnStretch(2, 1);
    setPlainSearchAboveGrid();
    keys().add({text1}, {Qt::Key_Down}, [this] {
        Grid *g = grid();
        if (g->hasDataRows() && g->row() < g->rows() - 1) {
            g->setRow(g->row() + 1);
            g->setFocus(Qt::OtherFocusReason);
        }
    });

    const WarehouseRows read = warehouseRows(session.firmConnection);
    if (!read.ok())
        sayFailure(u"Depo Listesi Okunamadı!"_s, read.error);
    m_loaded = read.rows;
    m_activation = new ScreenActivation(this, [this] { FillDepotList(); });
    FillDepotList();
}

void Form312::showWarehouses(const QList<WarehouseRow> &warehouses)
{
    QList<GridRow> rows;
    rows.reserve(warehouses.size());
    for (const WarehouseRow &w : warehouses)
        rows << GridRow {w.code, w.name, w.keeper, w.address, w.phone1, w.phone2};
    showRows(std::move(rows), false);
}

void Form312::FillDepotList()
{
    if (m_loaded.isEmpty())
        return;
    showWarehouses(m_loaded);
    searchBox()->setFocus(Qt::OtherFocusReason);
}

void Form312::FilterDepotList()
{
    showWarehouses(warehousesNamed(m_loaded, searchBox()->text()));
}

} // namespace zepo::lookups
