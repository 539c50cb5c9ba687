#include "orders/dispatch/Form70.h"

#include "core/handoffs.h"
#include "core/login_state.h"
#include "invoices/requests.h"
#include "orders/dispatch/dispatch_prints.h"
#include "ui/grid.h"

#include <QHBoxLayout>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

enum Column {
    DateColumn,
    NumberColumn,
    DispatchColumn,
    TitleColumn,
    DiscountColumn,
    VatColumn,
    TotalColumn,
    KeyColumn
};

// From this many rows on the list opens with the last note as its top row.
constexpr int scrollFrom = 30;

} // namespace

Form70::Form70(Session &session, QWidget *parent)
    : LookupList(session, u"Form70"_s, u"İRSALİYE LİSTESİ"_s, parent)
{
    buttonBar()->addStretch();
    addCloseButton(u"b1"_s)->setToolTip(u"ÇIKIŞ"_s);
    const int decimals = session.amountDecimals;
    addGrid(u"MSFlexGrid1"_s,
            {GridColumn(u"Tarih"_s, 1250).withKey(u"Tarih"_s),
             GridColumn(u"Ft.Seri No"_s, 1600).withKey(u"SeriNo"_s),
             GridColumn(u"İrs.No"_s, 700).withKey(u"IrsNo"_s),
             GridColumn(u"Cari Ünvanı"_s, 3300).scaled().withKey(u"Unvan"_s),
             GridColumn(u"İsk"_s, 1300).ofKind(GridKind::Money, decimals).withKey(u"Isk"_s),
             GridColumn(u"Kdv"_s, 1300).ofKind(GridKind::Money, decimals).withKey(u"Kdv"_s),
             GridColumn(u"Tutar"_s, 1800).ofKind(GridKind::Money, decimals).withKey(u"Tutar"_s),
             GridColumn(QString(), 0)},
            u"Irsaliye_Liste"_s);
    setTypeAhead({{-1}, {}, false});
    setMailbox(&handoffs().pickedRecordNo, KeyColumn);
    FillDispatchList();
}

void Form70::applyArguments(const ScreenArgs &arguments)
{
    if (const DocumentPreset *preset = requestOf<DocumentPreset>(arguments))
        if (const auto kind = dispatchKindOfLetter(preset->documentMode.left(1)))
            m_kind = *kind;
    FillDispatchList();
}

void Form70::FillDispatchList()
{
    const DispatchList found = orders::FillDispatchList(m_session.firmConnection, m_kind);
    if (!found.error.isEmpty())
        sayFailure(u"İrsaliye Listesi Okunamadı!"_s, found.error);
    const int decimals = m_session.amountDecimals;
    const QRgb yellow = qRgb(255, 255, 0);
    QList<GridRow> rows;
    rows.reserve(found.rows.size());
    for (const DispatchListRow &r : found.rows) {
        GridCell number(r.seriesAndNumber);
        if (r.invoiced)
            number.back = yellow;
        rows << GridRow {r.invoiceDate.toString(u"dd/MM/yyyy"_s),
                         number,
                         r.dispatchNumber,
                         r.title,
                         GridCell::money(r.discount, decimals),
                         GridCell::money(r.vat, decimals),
                         GridCell::money(r.grandTotal, decimals),
                         QString::number(r.key)};
    }
    showRows(std::move(rows), false);
    Grid *list = grid();
    if (!list->hasDataRows())
        return;
    const int last = list->rows() - 1;
    list->setRow(last);
    if (list->rows() >= scrollFrom)
        list->setTopRow(last);
}

} // namespace zepo::orders
