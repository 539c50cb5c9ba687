#include "ui/grid_model.h"

#include "core/routines.h"
#include "core/turkish_order.h"

#include <QDateTime>
#include <algorithm>
#include <memory>
#include <numeric>
#include <vector>

namespace zepo {

namespace {

bool hasColor(QRgb rgb)
{
    return qAlpha(rgb) != 0;
}

QRgb rgbOf(const QColor &color)
{
    return color.isValid() ? color.rgba() : 0;
}

// Sort classes in ascending order: empty cells, numbers, dates, texts.
enum SortClass { Empty, Number, Date, Text };

struct SortKey
{
    SortClass cls = Empty;
    qint64 n = 0; // for a text, its place among the texts
};

// Wall-clock order, without a time zone lookup per row.
qint64 dayTimeKey(const QDate &date, const QTime &time)
{
    return date.toJulianDay() * 86400000 + (time.isValid() ? time.msecsSinceStartOfDay() : 0);
}

// A text's key in a column of `kind`; a text that is neither blank, a date nor an amount takes
// its place among `texts`.
SortKey textSortKey(const QString &text, GridKind kind, TurkishSortKeys &texts)
{
    SortKey k;
    const QStringView trimmed = QStringView(text).trimmed();
    if (trimmed.isEmpty())
        return k;
    if (kind == GridKind::Date) {
        const QDate d = parseShortDate(trimmed.toString());
        if (d.isValid()) {
            k.cls = Date;
            k.n = dayTimeKey(d, QTime(0, 0));
            return k;
        }
    }
    if (auto m = Money::parse(trimmed)) {
        k.cls = Number;
        k.n = m->units();
        return k;
    }
    k.cls = Text;
    k.n = texts.size();
    texts.append(text);
    return k;
}

SortKey sortKeyOf(const GridRow &row, int column, GridKind kind, TurkishSortKeys &texts)
{
    SortKey k;
    const GridRowCell *kept = row.kept(column);
    if (kept && kept->kind == GridRowCell::Kind::Money) {
        k.cls = Number;
        k.n = kept->raw;
        return k;
    }
    const QVariant value = kept && kept->kind != GridRowCell::Kind::None ? row.value(column) : QVariant();
    if (value.isValid() && value.typeId() != QMetaType::QString) {
        if (value.typeId() == QMetaType::QDate) {
            // A day alone sorts as its midnight, with no local time worked out for it.
            if (const QDate day = value.toDate(); day.isValid()) {
                k.cls = Date;
                k.n = dayTimeKey(day, QTime(0, 0));
            }
        } else if (value.typeId() == QMetaType::QDateTime) {
            const QDateTime t = value.toDateTime();
            if (t.isValid()) {
                k.cls = Date;
                k.n = dayTimeKey(t.date(), t.time());
            }
        } else if (auto m = Money::fromVariant(value)) {
            k.cls = Number;
            k.n = m->units();
        }
        return k;
    }
    // The kept text itself: the keys go with the sort, before the row can.
    return textSortKey(value.isValid() ? value.toString() : (kept ? kept->text : QString()), kind, texts);
}

int compareKeys(const SortKey &a, const SortKey &b, const TurkishSortKeys &texts)
{
    if (a.cls != b.cls)
        return a.cls < b.cls ? -1 : 1;
    if (a.cls == Text)
        return texts.compare(a.n, b.n);
    return a.n < b.n ? -1 : (a.n > b.n ? 1 : 0);
}

} // namespace

void GridTextOrder::append(const QString &text)
{
    const SortKey k = textSortKey(text, GridKind::Text, m_keys);
    m_places.push_back({k.cls, k.n, int(m_places.size())});
}

std::vector<int> GridTextOrder::positions() const
{
    // Sorted as flat records with the head of each text's key in place of its number: most
    // comparisons read no further than the record.
    std::vector<Place> places = m_places;
    std::vector<qsizetype> textOf(places.size());
    const bool heads = m_keys.hasHeads();
    for (Place &p : places) {
        if (p.cls == Text) {
            textOf[std::size_t(p.at)] = qsizetype(p.n);
            // Unsigned heads made signed in the same order.
            p.n = heads ? qint64(m_keys.head(qsizetype(p.n)) ^ (std::uint64_t(1) << 63)) : 0;
        }
    }
    const auto before = [&](const Place &a, const Place &b) {
        if (a.cls != b.cls)
            return a.cls < b.cls;
        if (a.cls == Text && a.n == b.n)
            return m_keys.compare(textOf[std::size_t(a.at)], textOf[std::size_t(b.at)]) < 0;
        return a.n < b.n;
    };
    // Lists often come in that order already.
    if (!std::is_sorted(places.begin(), places.end(), before))
        std::stable_sort(places.begin(), places.end(), before);
    std::vector<int> out;
    out.reserve(places.size());
    for (const Place &p : places)
        out.push_back(p.at);
    return out;
}

GridColumn GridColumn::scaled(double plus) &&
{
    scalePlus = Money::fromDouble(plus).value_or(Money());
    return std::move(*this);
}

GridColumn GridColumn::withKey(QString iniKey) &&
{
    key = std::move(iniKey);
    return std::move(*this);
}

GridColumn GridColumn::ofKind(GridKind k, int places) &&
{
    kind = k;
    decimals = places;
    return std::move(*this);
}

GridColumn GridColumn::aligned(Qt::Alignment a) &&
{
    align = a;
    return std::move(*this);
}

GridColumn GridColumn::editing() &&
{
    editable = true;
    return std::move(*this);
}

GridColumn GridColumn::takingNegatives() &&
{
    negatives = true;
    return std::move(*this);
}

GridColumn GridColumn::showingDates() &&
{
    dates = true;
    return std::move(*this);
}

Qt::Alignment GridColumn::alignment() const
{
    if (align)
        return align;
    switch (kind) {
    case GridKind::Number:
    case GridKind::Money:
        return Qt::AlignRight;
    case GridKind::Check:
        return Qt::AlignHCenter;
    case GridKind::Text:
    case GridKind::Date:
        break;
    }
    return Qt::AlignLeft;
}

GridCell GridCell::money(Money amount, int decimals, const QString &unit)
{
    GridCell cell(unit, QVariant::fromValue(amount));
    cell.made = AmountText::Formatted;
    cell.places = qint8(std::clamp(decimals, 0, 4));
    return cell;
}

GridCell GridCell::amount(Money amount)
{
    GridCell cell(QString(), QVariant::fromValue(amount));
    cell.made = AmountText::Plain;
    return cell;
}

GridCell GridCell::date(const QDate &date)
{
    if (!date.isValid())
        return GridCell();
    return GridCell(formatShortDate(date), date);
}

GridCell GridCell::number(qint64 n)
{
    return GridCell(QString::number(n), n);
}

GridCell GridCell::check(bool on)
{
    return GridCell(QString(), on);
}

QColor colorFromNumber(qint64 number)
{
    return QColor(int(number & 0xFF), int((number >> 8) & 0xFF), int((number >> 16) & 0xFF));
}

namespace {

// The value's kind and its number, when it is one a row keeps in place.
GridRowCell::Kind kindOf(const QVariant &value, qint64 *raw)
{
    using Kind = GridRowCell::Kind;
    if (!value.isValid())
        return Kind::None;
    const int type = value.typeId();
    if (type == qMetaTypeId<Money>()) {
        *raw = static_cast<const Money *>(value.constData())->units();
        return Kind::Money;
    }
    switch (type) {
    case QMetaType::QDate:
        *raw = static_cast<const QDate *>(value.constData())->toJulianDay();
        return Kind::Date;
    case QMetaType::LongLong:
        *raw = *static_cast<const qlonglong *>(value.constData());
        return Kind::Number;
    case QMetaType::Bool:
        *raw = *static_cast<const bool *>(value.constData()) ? 1 : 0;
        return Kind::Check;
    default:
        return Kind::Other;
    }
}

} // namespace

GridRow::GridRow(std::initializer_list<GridCell> cells)
{
    m_cells.reserve(qsizetype(cells.size()));
    for (const GridCell &cell : cells)
        *this << cell;
}

GridRow::GridRow(GridCell *cells, qsizetype n)
{
    m_cells.reserve(n);
    for (GridCell *cell = cells; cell != cells + n; ++cell)
        append(std::move(cell->text), cell->value, *cell);
}

GridRow::GridRow(const QStringList &texts)
    : m_shown(texts)
{
    m_cells.reserve(texts.size());
    for (const QString &t : texts)
        m_cells.append({t});
}

void GridRow::append(QString &&text, const QVariant &value, const GridCell &cell)
{
    const int c = size();
    Cell &added = m_cells.emplace_back();
    added.text = std::move(text);
    added.kind = kindOf(value, &added.raw);
    if (added.kind == Cell::Kind::Other)
        m_others.append({c, value});
    if (added.kind == Cell::Kind::Money)
        added.made = cell.made;
    added.places = cell.places;
    if (!m_colors.isEmpty() || cell.fore || cell.back) {
        if (m_colors.isEmpty())
            m_colors.reserve(m_cells.capacity());
        m_colors.resize(c);
        m_colors.append({cell.fore, cell.back});
    }
}

GridRow &GridRow::addText(QString &&text)
{
    m_cells.append({std::move(text)});
    if (!m_colors.isEmpty())
        m_colors.resize(m_cells.size());
    return *this;
}

GridRow &GridRow::addMoney(Money amount, int decimals, const QString &unit)
{
    m_cells.append(
        {unit, amount.units(), Cell::Kind::Money, AmountText::Formatted, qint8(std::clamp(decimals, 0, 4))});
    if (!m_colors.isEmpty())
        m_colors.resize(m_cells.size());
    return *this;
}

GridRow &GridRow::addAmount(Money amount)
{
    m_cells.append({QString(), amount.units(), Cell::Kind::Money, AmountText::Plain, 0});
    if (!m_colors.isEmpty())
        m_colors.resize(m_cells.size());
    return *this;
}

GridRow &GridRow::operator<<(const GridCell &cell)
{
    append(QString(cell.text), cell.value, cell);
    return *this;
}

QVariant GridRow::value(int c) const
{
    if (c < 0 || c >= m_cells.size())
        return {};
    const Cell &cell = m_cells.at(c);
    switch (cell.kind) {
    case Cell::Kind::None:
        return {};
    case Cell::Kind::Money:
        return QVariant::fromValue(Money::fromUnits(cell.raw));
    case Cell::Kind::Date:
        return QDate::fromJulianDay(cell.raw);
    case Cell::Kind::Number:
        return QVariant(qlonglong(cell.raw));
    case Cell::Kind::Check:
        return cell.raw != 0;
    case Cell::Kind::Other:
        break;
    }
    for (const auto &[column, v] : m_others)
        if (column == c)
            return v;
    return {};
}

QVariant GridRow::exportValue(int c) const
{
    if (c < 0 || c >= m_cells.size())
        return QString();
    // A text cell, the most of an export, without a second QVariant between.
    const Cell &cell = m_cells.at(c);
    if (cell.kind == Cell::Kind::None)
        return ownText(cell);
    QVariant v = value(c);
    return v.isValid() ? v : QVariant(ownText(cell));
}

GridCellView GridRow::exportView(int c) const
{
    GridCellView view;
    if (c < 0 || c >= m_cells.size())
        return view;
    const Cell &cell = m_cells.at(c);
    view.kind = cell.kind;
    view.raw = cell.raw;
    if (cell.kind == Cell::Kind::Other) {
        for (const auto &[column, v] : m_others)
            if (column == c && v.isValid())
                view.other = &v;
        if (!view.other)
            view.kind = Cell::Kind::None;
    }
    if (view.kind == Cell::Kind::None)
        view.text = cell.text;
    return view;
}

QString GridRow::madeText(const Cell &cell)
{
    switch (cell.made) {
    case AmountText::Kept:
        break;
    case AmountText::Formatted:
        return Money::fromUnits(cell.raw).format(cell.places, cell.text);
    case AmountText::Plain:
        return Money::fromUnits(cell.raw).toPlainString();
    }
    return cell.text;
}

const QStringList GridRow::texts() const
{
    // A cell added since leaves the kept list short; any other change emptied it.
    if (m_shown.size() != m_cells.size()) {
        QStringList out;
        out.reserve(m_cells.size());
        for (const Cell &cell : m_cells)
            out << (cell.made == AmountText::Kept ? ownText(cell) : madeText(cell));
        m_shown = std::move(out);
    }
    return m_shown;
}

void GridRow::changed()
{
    if (!m_shown.isEmpty())
        m_shown = QStringList();
}

GridCell GridRow::cell(int c) const
{
    GridCell cell(text(c), value(c));
    cell.fore = fore(c);
    cell.back = back(c);
    return cell;
}

void GridRow::reach(int c)
{
    // Cells added leave the kept texts short, which texts() sees; colours do not touch them.
    if (m_cells.size() <= c)
        m_cells.resize(c + 1);
    if (!m_colors.isEmpty())
        m_colors.resize(m_cells.size());
}

void GridRow::setCell(int c, const GridCell &cell)
{
    changed();
    reach(c);
    m_cells[c].text = cell.text;
    put(c, cell.value, cell.made, cell.places);
    setColors(c, cell.fore, cell.back);
}

void GridRow::setText(int c, const QString &text)
{
    changed();
    reach(c);
    Cell &cell = m_cells[c];
    cell.text = text;
    cell.made = AmountText::Kept; // the new text wins over a made one
}

void GridRow::setValue(int c, const QVariant &value)
{
    reach(c);
    // A made text stays what it showed.
    m_cells[c].text = text(c);
    put(c, value, AmountText::Kept, 0);
}

void GridRow::put(int c, const QVariant &value, AmountText made, qint8 places)
{
    changed();
    Cell &cell = m_cells[c];
    if (cell.kind == Cell::Kind::Other)
        m_others.removeIf([c](const std::pair<int, QVariant> &o) { return o.first == c; });
    cell.raw = 0;
    cell.kind = kindOf(value, &cell.raw);
    if (cell.kind == Cell::Kind::Other)
        m_others.append({c, value});
    cell.made = cell.kind == Cell::Kind::Money ? made : AmountText::Kept;
    cell.places = places;
}

void GridRow::setColors(int c, QRgb fore, QRgb back)
{
    reach(c);
    if (m_colors.isEmpty() && !fore && !back)
        return;
    m_colors.resize(m_cells.size());
    m_colors[c] = {fore, back};
}

GridRowStore::~GridRowStore()
{
    for (const CellBlock &block : m_cellBlocks) {
        // Texts whose characters are kept here, or none, free nothing.
        if (m_ownsTexts)
            std::destroy_n(block.cells, block.used);
        ::operator delete(block.cells);
    }
}

GridRowCell *GridRowStore::cells(qsizetype n)
{
    constexpr qsizetype BlockCells = 2048;
    if (m_cellBlocks.empty() || m_cellBlocks.back().size - m_cellBlocks.back().used < n) {
        const qsizetype size = std::max(BlockCells, n);
        m_cellBlocks.push_back(
            {static_cast<GridRowCell *>(::operator new(sizeof(GridRowCell) * std::size_t(size))), 0, size});
    }
    CellBlock &block = m_cellBlocks.back();
    GridRowCell *room = std::uninitialized_value_construct_n(block.cells + block.used, n) - n;
    block.used += n;
    return room;
}

QString GridRowStore::keep(const QString &text)
{
    if (text.isEmpty())
        return text;
    return keep(QStringView(text));
}

QString GridRowStore::keep(QStringView text)
{
    constexpr qsizetype BlockChars = 32768;
    const qsizetype n = text.size();
    if (n == 0)
        return text.toString();
    char16_t *at;
    if (n > BlockChars / 8) {
        // A long text has a block of its own; the shared one goes on being filled.
        m_charBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(std::size_t(n)));
        at = m_charBlocks.back().get();
    } else {
        if (m_charsLeft < n) {
            m_charBlocks.push_back(std::make_unique_for_overwrite<char16_t[]>(BlockChars));
            m_free = m_charBlocks.back().get();
            m_charsLeft = BlockChars;
        }
        at = m_free;
        m_free += n;
        m_charsLeft -= n;
    }
    std::copy_n(text.utf16(), n, at);
    return QString::fromRawData(reinterpret_cast<const QChar *>(at), n);
}

GridRowMaker::GridRowMaker(const GridRowStoreRef &store, GridRow &row, qsizetype cells)
    : m_store(*store)
    , m_row(row)
    , m_cells(store->cells(cells))
    , m_room(cells)
{
    if (!row.m_cells.isEmpty() || !row.m_colors.isEmpty() || !row.m_others.isEmpty())
        row = GridRow();
    row.m_store = store;
}

GridRowMaker::~GridRowMaker()
{
    if (m_made <= m_room)
        place();
}

void GridRowMaker::place()
{
    // The row reads its cells where they are; a change copies them out.
    m_row.m_cells = QList<GridRowCell>(QArrayDataPointer<GridRowCell>::fromRawData(m_cells, m_made));
}

GridRowMaker &GridRowMaker::add(GridRowCell &&cell)
{
    if (cell.text.data_ptr().isMutable())
        m_store.m_ownsTexts = true;
    if (m_made < m_room) {
        m_cells[m_made++] = std::move(cell);
        return *this;
    }
    // Beyond the room: the row takes its cells into a block of its own.
    if (m_made == m_room)
        place();
    ++m_made;
    m_row.m_cells.append(std::move(cell));
    return *this;
}

GridRowMaker &GridRowMaker::text(const QString &text)
{
    return add({m_store.keep(text)});
}

GridRowMaker &GridRowMaker::text(QStringView text)
{
    return add({m_store.keep(text)});
}

GridRowMaker &GridRowMaker::text(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString)
        return text(*static_cast<const QString *>(value.constData()));
    return text(value.toString());
}

GridRowMaker &GridRowMaker::money(Money amount, int decimals, const QString &unit)
{
    return add({unit, amount.units(), GridRowCell::Kind::Money, AmountText::Formatted,
                qint8(std::clamp(decimals, 0, 4))});
}

const QString &GridRowMaker::keptText(int c) const
{
    return c < std::min(m_made, m_room) ? m_cells[c].text : m_row.m_cells.at(c).text;
}

GridModel::GridModel(QObject *parent)
    : QAbstractTableModel(parent)
    , m_markColor(colorFromNumber(8421631).rgba())
{
}

void GridModel::setColumns(const QList<GridColumn> &columns)
{
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

void GridModel::setHeading(int c, const QString &text)
{
    m_columns[c].heading = text;
    emit headerDataChanged(Qt::Horizontal, c, c);
}

QStringList GridModel::headings() const
{
    QStringList h;
    h.reserve(m_columns.size());
    for (const GridColumn &c : m_columns)
        h << c.heading;
    return h;
}

void GridModel::setRows(QList<GridRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

void GridModel::appendRows(QList<GridRow> rows)
{
    if (rows.isEmpty())
        return;
    beginInsertRows({}, int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(std::move(rows));
    endInsertRows();
}

int GridModel::appendRow(GridRow row)
{
    const int r = int(m_rows.size());
    insertRow(r, std::move(row));
    return r;
}

void GridModel::insertRow(int r, GridRow row)
{
    beginInsertRows({}, r, r);
    m_rows.insert(r, std::move(row));
    endInsertRows();
}

void GridModel::removeRowAt(int r)
{
    beginRemoveRows({}, r, r);
    m_rows.removeAt(r);
    endRemoveRows();
}

void GridModel::clear()
{
    setRows({});
}

GridCell GridModel::cell(int r, int c) const
{
    return m_rows.at(r).cell(c);
}

QString GridModel::text(int r, int c) const
{
    return m_rows.at(r).text(c);
}

QVariant GridModel::value(int r, int c) const
{
    return m_rows.at(r).exportValue(c);
}

void GridModel::changed(int r, int c)
{
    const QModelIndex i = index(r, c);
    emit dataChanged(i, i);
}

void GridModel::setCell(int r, int c, GridCell cell)
{
    m_rows[r].setCell(c, cell);
    changed(r, c);
}

void GridModel::setText(int r, int c, const QString &text)
{
    m_rows[r].setText(c, text);
    m_rows[r].setValue(c, QVariant());
    changed(r, c);
}

void GridModel::setValue(int r, int c, const QVariant &value, const QString &text)
{
    m_rows[r].setText(c, text);
    m_rows[r].setValue(c, value);
    changed(r, c);
}

void GridModel::setCellColors(int r, int c, const QColor &fore, const QColor &back)
{
    m_rows[r].setColors(c, rgbOf(fore), rgbOf(back));
    changed(r, c);
}

void GridModel::setRowBackColor(int r, const QColor &back)
{
    GridRow &row = m_rows[r];
    for (int c = 0; c < m_columns.size(); ++c)
        row.setColors(c, row.fore(c), rgbOf(back));
    emit dataChanged(index(r, 0), index(r, int(m_columns.size()) - 1), {Qt::BackgroundRole});
}

void GridModel::setMarked(int r, bool marked)
{
    m_rows[r].marked = marked;
    emit dataChanged(index(r, 0), index(r, int(m_columns.size()) - 1), {Qt::BackgroundRole});
}

QList<int> GridModel::markedRows() const
{
    QList<int> out;
    for (int r = 0; r < m_rows.size(); ++r)
        if (m_rows.at(r).marked)
            out << r;
    return out;
}

void GridModel::setMarkPaint(const QColor &color, int column)
{
    m_markColor = rgbOf(color);
    m_markColumn = column;
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, 0), index(int(m_rows.size()) - 1, int(m_columns.size()) - 1),
                         {Qt::BackgroundRole});
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= m_columns.size() || m_rows.size() < 2)
        return;
    const GridKind kind = m_columns.at(column).kind;
    const qsizetype n = m_rows.size();
    std::vector<SortKey> keys;
    keys.reserve(n);
    TurkishSortKeys textKeys;
    for (const GridRow &row : std::as_const(m_rows))
        keys.push_back(sortKeyOf(row, column, kind, textKeys));
    const auto before = [&](int a, int b) {
        const int cmp = compareKeys(keys[a], keys[b], textKeys);
        return order == Qt::AscendingOrder ? cmp < 0 : cmp > 0;
    };
    // Lists often come in the order asked for already (by code, as entered).
    qsizetype sortedUpTo = 1;
    while (sortedUpTo < n && !before(int(sortedUpTo), int(sortedUpTo - 1)))
        ++sortedUpTo;
    if (sortedUpTo == n)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> order_(n);
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(), before);
    std::vector<int> newRowOf(n);
    for (qsizetype i = 0; i < n; ++i)
        newRowOf[order_[i]] = int(i);
    // Rows move in place, cycle by cycle: no second list of 50,000 rows.
    GridRow *rows = m_rows.data();
    for (int start = 0; start < n; ++start) {
        if (order_[start] == start)
            continue;
        GridRow held = std::move(rows[start]);
        int at = start;
        for (;;) {
            const int from = order_[at];
            order_[at] = at;
            if (from == start) {
                rows[at] = std::move(held);
                break;
            }
            rows[at] = std::move(rows[from]);
            at = from;
        }
    }
    const QModelIndexList from = persistentIndexList();
    QModelIndexList to;
    to.reserve(from.size());
    for (const QModelIndex &i : from)
        to << index(newRowOf[i.row()], i.column());
    changePersistentIndexList(from, to);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

QList<QStringList> GridModel::exportTexts(RowsOf which) const
{
    QList<QStringList> out;
    out.reserve(m_rows.size());
    const qsizetype cols = m_columns.size();
    for (const GridRow &row : m_rows) {
        if (which == RowsOf::Marked && !row.marked)
            continue;
        QStringList texts = row.texts(); // shared with the row until someone writes to it
        if (texts.size() != cols)
            texts.resize(cols);
        out << std::move(texts);
    }
    return out;
}

const QList<GridRow> GridModel::rowsForExport(RowsOf which) const
{
    if (which == RowsOf::All)
        return m_rows;
    QList<GridRow> out;
    for (const GridRow &row : m_rows)
        if (row.marked)
            out << row;
    return out;
}

int GridModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant GridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int r = index.row();
    const int c = index.column();
    const GridRow &row = m_rows.at(r);
    const GridColumn &column = m_columns.at(c);
    switch (role) {
    case Qt::DisplayRole:
        return column.kind == GridKind::Check ? QVariant() : QVariant(row.text(c));
    case Qt::EditRole:
    case ValueRole:
        return row.exportValue(c);
    case Qt::CheckStateRole:
        if (column.kind == GridKind::Check)
            return row.value(c).toBool() ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::TextAlignmentRole:
        return QVariant::fromValue(column.alignment() | Qt::AlignVCenter);
    case Qt::ForegroundRole:
        return hasColor(row.fore(c)) ? QVariant(QColor::fromRgba(row.fore(c))) : QVariant();
    case Qt::BackgroundRole:
        if (row.marked && hasColor(m_markColor) && (m_markColumn < 0 || m_markColumn == c))
            return QColor::fromRgba(m_markColor);
        return hasColor(row.back(c)) ? QVariant(QColor::fromRgba(row.back(c))) : QVariant();
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_columns.size())
        return m_columns.at(section).heading;
    if (orientation == Qt::Vertical && role == Qt::DisplayRole)
        return section + 1;
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    const GridColumn &column = m_columns.at(index.column());
    if (column.editable)
        f |= column.kind == GridKind::Check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
    return f;
}

QString GridModel::formatValue(int c, const QVariant &value) const
{
    const GridColumn &column = m_columns.at(c);
    switch (column.kind) {
    case GridKind::Money:
        return value.value<Money>().format(column.decimals);
    case GridKind::Number:
        return value.value<Money>().rounded(column.decimals).toPlainString();
    case GridKind::Date:
        return formatShortDate(value.toDate());
    case GridKind::Check:
        return QString();
    case GridKind::Text:
        break;
    }
    return value.toString();
}

bool GridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    const int r = index.row();
    const int c = index.column();
    const GridKind kind = m_columns.at(c).kind;
    GridRow &row = m_rows[r];
    if (kind == GridKind::Check) {
        if (role != Qt::CheckStateRole)
            return false;
        row.setValue(c, value.toInt() == Qt::Checked);
    } else if (role != Qt::EditRole) {
        return false;
    } else if (kind == GridKind::Text) {
        row.setText(c, value.toString());
        row.setValue(c, QVariant());
    } else if (!value.isValid() || (kind == GridKind::Date && !value.toDate().isValid())) {
        row.setText(c, QString());
        row.setValue(c, QVariant());
    } else {
        row.setValue(c, value);
        row.setText(c, formatValue(c, value));
    }
    emit dataChanged(index, index);
    emit cellEdited(r, c);
    return true;
}

} // namespace zepo
