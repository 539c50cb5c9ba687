#include "ui/line_grid.h"

namespace zepo {

using namespace Qt::StringLiterals;

LineGrid::LineGrid(QWidget *parent, LineAmountIs amountIs, LinePlaces places)
    : Grid(parent)
    , m_amountIs(amountIs)
    , m_places(places)
{
    setColumns({
        GridColumn(u"Kod"_s, 1100).editing(),
        GridColumn(u"Açıklama"_s, 4200).editing(),
        GridColumn(u"Miktar"_s, 1000).ofKind(GridKind::Number, places.quantity).editing(),
        GridColumn(u"Birim"_s, 700),
        GridColumn(u"Fiyat"_s, 1200).ofKind(GridKind::Money, places.price).editing(),
        GridColumn(u"İsk."_s, 600).ofKind(GridKind::Number, 2).editing(),
        GridColumn(u"Kdv"_s, 600).ofKind(GridKind::Number, 2).editing(),
        GridColumn(u"Tutar"_s, 1500).ofKind(GridKind::Money, places.amount).editing(),
    });
    setEditable(true);
    setAppendsRows(true);
    setSortOnHeadingClick(false);

    GridModel *model = gridModel();
    connect(model, &GridModel::cellEdited, this, &LineGrid::edited);
    connect(model, &QAbstractItemModel::modelReset, this, &LineGrid::relist);
    connect(model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int r = first; r <= last; ++r) {
            m_lines.insert(r, read(r));
            m_totals.add(m_lines.at(r), m_vatMode);
        }
        emit totalsChanged();
    });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex &, int first, int last) {
                for (int r = last; r >= first; --r)
                    m_totals.remove(m_lines.takeAt(r), m_vatMode);
            });
    connect(model, &QAbstractItemModel::rowsRemoved, this, &LineGrid::totalsChanged);
}

void LineGrid::setVatMode(VatMode mode)
{
    if (mode == m_vatMode)
        return;
    m_vatMode = mode;
    retotal();
}

void LineGrid::setLines(const QList<Line> &lines)
{
    QList<GridRow> rows;
    rows.reserve(lines.size());
    for (const Line &l : lines)
        rows << rowOf(l);
    setRows(std::move(rows));
}

int LineGrid::addLine(const Line &line)
{
    return addRow(rowOf(line));
}

QList<DocumentLine> LineGrid::linesOf(const QList<Line> &lines)
{
    QList<DocumentLine> out;
    out.reserve(lines.size());
    for (const Line &l : lines)
        out << l.values;
    return out;
}

GridRow LineGrid::rowOf(const Line &l) const
{
    const DocumentLine &v = l.values;
    GridRow row;
    row.reserve(ColumnCount);
    row << GridCell(l.code) << GridCell(l.name)
        << GridCell(v.quantity.rounded(m_places.quantity).toPlainString(), QVariant::fromValue(v.quantity))
        << GridCell(l.unit) << GridCell::money(v.price, m_places.price)
        << GridCell(v.discountPercent.toPlainString(), QVariant::fromValue(v.discountPercent))
        << GridCell(v.vatPercent.toPlainString(), QVariant::fromValue(v.vatPercent))
        << GridCell::money(v.amount(m_amountIs), m_places.amount);
    return row;
}

Money LineGrid::moneyAt(int modelRow, int col) const
{
    return Money::fromVariant(gridModel()->value(modelRow, col)).value_or(Money());
}

void LineGrid::setMoney(int modelRow, int col, Money value)
{
    m_writing = true;
    gridModel()->setCell(modelRow, col, GridCell::money(value, gridModel()->column(col).decimals));
    m_writing = false;
}

DocumentLine LineGrid::read(int r) const
{
    DocumentLine l {moneyAt(r, Quantity), moneyAt(r, Price), moneyAt(r, Discount), moneyAt(r, Vat), {}};
    // An amount that quantity x price does not give was typed: the totals take it as it is.
    if (m_amountIs == LineAmountIs::Gross) {
        const Money shown = moneyAt(r, Amount);
        if (shown != l.quantity * l.price)
            l.typedGross = shown;
    }
    return l;
}

// One line changed: its amount or price worked out, the totals moved by its difference only, so
// a keystroke costs the same on a line of five lines or of five thousand.
void LineGrid::edited(int r, int col)
{
    if (m_writing || r >= m_lines.size())
        return;
    if (col == Code || col == Name || col == Unit) {
        if (col == Code)
            emit codeEntered(r + 1, gridModel()->text(r, Code));
        return;
    }
    DocumentLine now {moneyAt(r, Quantity), moneyAt(r, Price), moneyAt(r, Discount), moneyAt(r, Vat), {}};
    if (col == Amount) {
        const Money typed = moneyAt(r, Amount);
        if (const auto price = now.priceFor(typed, m_amountIs)) {
            now.price = *price;
            setMoney(r, Price, *price);
        }
        if (m_amountIs == LineAmountIs::Gross && typed != now.quantity * now.price)
            now.typedGross = typed;
    } else {
        setMoney(r, Amount, now.amount(m_amountIs));
    }
    m_totals.remove(m_lines.at(r), m_vatMode);
    m_lines[r] = now;
    m_totals.add(now, m_vatMode);
    emit lineChanged(r + 1);
    emit totalsChanged();
}

void LineGrid::relist()
{
    m_lines.clear();
    const int n = gridModel()->rowCount();
    m_lines.reserve(n);
    for (int r = 0; r < n; ++r)
        m_lines << read(r);
    retotal();
}

void LineGrid::retotal()
{
    m_totals = DocumentTotals::of(m_lines, m_vatMode);
    emit totalsChanged();
}

} // namespace zepo
