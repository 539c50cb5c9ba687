#include "ui/grid_model.h"

#include "core/routines.h"
#include "core/turkish_order.h"

#include <QDateTime>
#include <algorithm>
#include <functional>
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

// A text cell's key takes the text's place in `texts`, which may hold the row's own characters:
// `texts` must go before the row is changed.
SortKey sortKeyOf(const GridRow &row, int column, GridKind kind, QStringList &texts)
{
    SortKey k;
    const GridRowCell *kept = row.kept(column);
    if (kept && kept->kind == GridRowCell::Kind::Money) {
        k.cls = Number;
        k.n = kept->raw;
        return k;
    }
    QString valueText;
    QStringView text = row.textView(column);
    if (kept && kept->kind != GridRowCell::Kind::None) {
        const QVariant value = row.value(column);
        if (value.isValid() && value.typeId() != QMetaType::QString) {
            if (value.typeId() == QMetaType::QDate || value.typeId() == QMetaType::QDateTime) {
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
        if (value.isValid()) {
            valueText = value.toString();
            text = valueText;
        }
    }
    const QStringView trimmed = text.trimmed();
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
    // The row's own characters, not a copy: the keys go before any row is changed.
    texts << (valueText.isNull()
                  ? QString::fromRawData(reinterpret_cast<const QChar *>(text.data()), text.size())
                  : valueText);
    return k;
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
    qsizetype chars = 0;
    for (const GridCell &cell : cells)
        chars += cell.text.size();
    reserve(qsizetype(cells.size()), chars);
    for (const GridCell &cell : cells)
        *this << cell;
}

GridRow::GridRow(GridCell *cells, qsizetype n)
{
    qsizetype chars = 0;
    for (GridCell *cell = cells; cell != cells + n; ++cell)
        chars += cell->text.size();
    reserve(n, chars);
    for (GridCell *cell = cells; cell != cells + n; ++cell) {
        append(cell->text, cell->value, *cell);
        cell->text = QString(); // let go at once, as a list of many rows reads them
    }
}

GridRow::GridRow(const QStringList &texts)
    : m_shown(texts)
{
    qsizetype chars = 0;
    for (const QString &t : texts)
        chars += t.size();
    reserve(texts.size(), chars);
    for (const QString &t : texts)
        appendText(t);
}

void GridRow::reserve(qsizetype cells, qsizetype chars)
{
    const qsizetype room = std::max(cells, qsizetype(m_room));
    const qsizetype units = std::max((chars + kCharsPerCell - 1) / kCharsPerCell, m_block.size() - m_room);
    m_block.reserve(room + units);
    makeRoom(room);
}

void GridRow::makeRoom(qsizetype cells)
{
    // Places are made before the characters, which move up; cells added later go in without.
    if (cells > m_room) {
        m_block.insert(m_room, cells - m_room, Cell());
        m_room = int(cells);
    }
}

GridRowCell &GridRow::addCell(const Cell &cell)
{
    if (m_count == m_room)
        makeRoom(std::max(4, m_room * 2));
    Cell &added = m_block.data()[m_count++];
    added = cell;
    if (!m_colors.isEmpty())
        m_colors.resize(m_count);
    return added;
}

void GridRow::room(qsizetype extra)
{
    const auto unitsFor = [](qsizetype chars) { return (chars + kCharsPerCell - 1) / kCharsPerCell; };
    if (m_used + extra <= (m_block.size() - m_room) * kCharsPerCell)
        return;
    qsizetype live = 0;
    for (const Cell *cell = cells(); cell != cells() + m_count; ++cell)
        live += cell->length;
    if (live == m_used) {
        m_block.resize(m_room + unitsFor(m_used + extra));
        return;
    }
    // Texts written over left their old characters behind: packed again rather than grown.
    QList<Cell> packed(m_room + unitsFor(live + extra));
    std::copy(cells(), cells() + m_count, packed.data());
    auto *to = reinterpret_cast<char16_t *>(packed.data() + m_room);
    quint32 at = 0;
    for (Cell *cell = packed.data(); cell != packed.data() + m_count; ++cell) {
        std::copy_n(chars() + cell->at, cell->length, to + at);
        cell->at = at;
        at += cell->length;
    }
    m_block = std::move(packed);
    m_used = at;
}

void GridRow::store(int c, QStringView text)
{
    if (text.size() > qsizetype(cells()[c].length)) {
        // A text from this row's own block would move with it.
        const char16_t *own = chars();
        if (!std::less<const char16_t *>()(text.utf16(), own)
            && std::less<const char16_t *>()(text.utf16(), own + m_used)) {
            const QString copy = text.toString();
            store(c, copy);
            return;
        }
        room(text.size());
        m_block.data()[c].at = m_used;
        m_used += quint32(text.size());
    }
    Cell &cell = m_block.data()[c];
    cell.length = quint32(text.size());
    std::copy_n(text.utf16(), text.size(), reinterpret_cast<char16_t *>(m_block.data() + m_room) + cell.at);
}

void GridRow::append(QStringView text, const QVariant &value, const GridCell &cell)
{
    const int c = m_count;
    Cell added;
    added.kind = kindOf(value, &added.raw);
    if (added.kind == Cell::Kind::Other)
        m_others.append({c, value});
    if (added.kind == Cell::Kind::Money)
        added.made = cell.made;
    added.places = cell.places;
    addCell(added);
    store(c, text);
    if (!m_colors.isEmpty() || cell.fore || cell.back) {
        m_colors.resize(m_count);
        m_colors[c] = {cell.fore, cell.back};
    }
}

void GridRow::appendText(QStringView text)
{
    addCell({});
    store(m_count - 1, text);
}

GridRow &GridRow::addText(QString &&text)
{
    const QString taken = std::move(text);
    appendText(taken);
    return *this;
}

GridRow &GridRow::addMoney(Money amount, int decimals, QStringView unit)
{
    addCell(
        {amount.units(), 0, 0, Cell::Kind::Money, AmountText::Formatted, qint8(std::clamp(decimals, 0, 4))});
    store(m_count - 1, unit);
    return *this;
}

GridRow &GridRow::addAmount(Money amount)
{
    addCell({amount.units(), 0, 0, Cell::Kind::Money, AmountText::Plain, 0});
    return *this;
}

GridRow &GridRow::operator<<(const GridCell &cell)
{
    append(cell.text, cell.value, cell);
    return *this;
}

QVariant GridRow::value(int c) const
{
    if (c < 0 || c >= m_count)
        return {};
    const Cell &cell = cells()[c];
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
    if (c < 0 || c >= m_count)
        return QString();
    // A text cell, the most of an export, without a second QVariant between.
    const Cell &cell = cells()[c];
    if (cell.kind == Cell::Kind::None)
        return keptText(cell).toString();
    QVariant v = value(c);
    return v.isValid() ? v : QVariant(keptText(cell).toString());
}

GridCellView GridRow::exportView(int c) const
{
    GridCellView view;
    if (c < 0 || c >= m_count)
        return view;
    const Cell &cell = cells()[c];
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
        view.text = keptText(cell);
    return view;
}

QString GridRow::madeText(const Cell &cell) const
{
    switch (cell.made) {
    case AmountText::Kept:
        break;
    case AmountText::Formatted:
        return Money::fromUnits(cell.raw).format(cell.places, keptText(cell));
    case AmountText::Plain:
        return Money::fromUnits(cell.raw).toPlainString();
    }
    return keptText(cell).toString();
}

const QStringList GridRow::texts() const
{
    // A cell added since leaves the kept list short; any other change emptied it.
    if (m_shown.size() != m_count) {
        QStringList out;
        out.reserve(m_count);
        for (int c = 0; c < m_count; ++c)
            out << text(c);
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
    changed();
    while (m_count <= c)
        addCell({});
}

void GridRow::setCell(int c, const GridCell &cell)
{
    changed();
    reach(c);
    store(c, cell.text);
    put(c, cell.value, cell.made, cell.places);
    setColors(c, cell.fore, cell.back);
}

void GridRow::setText(int c, const QString &text)
{
    changed();
    reach(c);
    store(c, text);
    m_block.data()[c].made = AmountText::Kept; // the new text wins over a made one
}

void GridRow::setValue(int c, const QVariant &value)
{
    reach(c);
    // A made text stays what it showed.
    if (cells()[c].made != AmountText::Kept)
        store(c, madeText(cells()[c]));
    put(c, value, AmountText::Kept, 0);
}

void GridRow::put(int c, const QVariant &value, AmountText made, qint8 places)
{
    changed();
    Cell &cell = m_block.data()[c];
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
    m_colors.resize(m_count);
    m_colors[c] = {fore, back};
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
    QStringList texts;
    texts.reserve(n);
    for (const GridRow &row : std::as_const(m_rows))
        keys.push_back(sortKeyOf(row, column, kind, texts));
    const TurkishSortKeys textKeys(texts);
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
