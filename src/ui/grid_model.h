// The rows behind a Grid: plain cells (text, value, colours) in a table model.
#pragma once

#include "core/money.h"
#include "core/turkish_order.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QDate>
#include <QList>
#include <QSharedData>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <initializer_list>
#include <memory>
#include <optional>
#include <vector>

namespace zepo {

// How a column's cells read, sort and edit.
enum class GridKind {
    Text, // numeric texts still sort as numbers
    Number,
    Money,
    Date,
    Check, // a tick box; the value is a bool
};

struct GridColumn
{
    QString heading;
    // Default width in twips; 0 hides the column (keys and flags the user does not see).
    int twips = 1000;
    // When set, the default width is twips x (screenScale + scalePlus).
    std::optional<Money> scalePlus;
    // The column's key in the grid's section of sutunlar.ini; empty: its width is not kept.
    QString key;
    GridKind kind = GridKind::Text;
    // Places of the money and number texts an edit writes.
    int decimals = 2;
    // Empty: right for numbers and money, centred for ticks, left otherwise.
    Qt::Alignment align;
    bool editable = false;
    // An editable money or number column takes a negative amount (else a typed one is refused).
    bool negatives = false;
    // Dates written out ("dd/MM/yyyy"): the default width is never narrower than such a date.
    bool dates = false;

    GridColumn() = default;
    GridColumn(QString heading, int twips)
        : heading(std::move(heading))
        , twips(twips)
    {
    }
    GridColumn scaled(double plus = 0) &&;
    GridColumn withKey(QString iniKey) &&;
    GridColumn ofKind(GridKind k, int places = 2) &&;
    GridColumn aligned(Qt::Alignment a) &&;
    GridColumn editing() &&;
    GridColumn takingNegatives() &&;
    GridColumn showingDates() &&;

    Qt::Alignment alignment() const;
    // Typed by people as an amount, a price, a quantity or a rate.
    bool takesAmounts() const { return editable && (kind == GridKind::Money || kind == GridKind::Number); }
};

// How an amount cell's text is made: kept as given, or made from its Money value when read,
// so a list of 50,000 amounts formats only what is shown, printed or exported.
enum class AmountText : qint8 {
    Kept,
    Formatted, // Money::format(places), then the kept text
    Plain, // Money::toPlainString()
};

// One cell. The text is what the grid shows; the value (Money, QDate, a number, a bool),
// when set, is what it sorts by and what an export takes.
struct GridCell
{
    QString text; // for an amount whose text is made when read: what follows it (a unit)
    QVariant value;
    QRgb fore = 0; // alpha 0: the grid's own colour
    QRgb back = 0;
    AmountText made = AmountText::Kept;
    qint8 places = 0;

    GridCell() = default;
    GridCell(const QString &text)
        : text(text)
    {
    }
    GridCell(QString &&text)
        : text(std::move(text))
    {
    }
    GridCell(const char *text)
        : text(QString::fromUtf8(text))
    {
    }
    GridCell(QString text, QVariant value)
        : text(std::move(text))
        , value(std::move(value))
    {
    }
    // An amount shown with `decimals` places (the program's "1,234.50"), then `unit`.
    static GridCell money(Money amount, int decimals, const QString &unit = {});
    // An amount as plain text ("1234.5"), as stored.
    static GridCell amount(Money amount);
    // A date shown as dd/MM/yyyy; an invalid date is an empty cell.
    static GridCell date(const QDate &date);
    static GridCell number(qint64 n);
    static GridCell check(bool on);
};

// One cell as a row keeps it: its text and, for the values lists hold by the thousand
// (amounts, dates, numbers, ticks), the value itself; any other value waits beside the row.
struct GridRowCell
{
    enum class Kind : qint8 { None, Money, Date, Number, Check, Other };
    QString text; // for an amount whose text is made when read: what follows it (a unit)
    qint64 raw = 0; // units, Julian day, the number or the tick
    Kind kind = Kind::None;
    AmountText made = AmountText::Kept;
    qint8 places = 0;
};

// A cell as an export writes it, read without a QVariant but for the rare value of another
// kind: the text (Kind::None), or the value of its kind.
struct GridCellView
{
    using Kind = GridRowCell::Kind;
    Kind kind = Kind::None;
    qint64 raw = 0;
    QStringView text; // valid while the row is not changed
    const QVariant *other = nullptr; // Kind::Other

    Money money() const { return Money::fromUnits(raw); }
    QDate date() const { return QDate::fromJulianDay(raw); }
    qint64 number() const { return raw; }
    bool check() const { return raw != 0; }
};

class GridRow;

// The cells and texts of a list's rows read at once by the thousand, in a few large blocks the
// rows share: no allocation a row or a text to make them, and none to free when the list
// closes. A row keeps its store while it lives; a change to it copies its cells out first, and
// a text read from it is a string of its own.
class GridRowStore : public QSharedData
{
public:
    GridRowStore() = default;
    GridRowStore(const GridRowStore &) = delete;
    GridRowStore &operator=(const GridRowStore &) = delete;
    ~GridRowStore();

private:
    friend class GridRowMaker;
    // Room for `n` cells side by side, empty.
    GridRowCell *cells(qsizetype n);
    // The text's characters kept here, or an empty text as it is.
    QString keep(const QString &text);
    QString keep(QStringView text);

    struct CellBlock
    {
        GridRowCell *cells;
        qsizetype used;
        qsizetype size;
    };
    std::vector<CellBlock> m_cellBlocks;
    std::vector<std::unique_ptr<char16_t[]>> m_charBlocks;
    char16_t *m_free = nullptr;
    qsizetype m_charsLeft = 0;
    bool m_ownsTexts = false; // a cell holds a string of its own (an amount's unit)
};

using GridRowStoreRef = QExplicitlySharedDataPointer<GridRowStore>;

// Writes a row's cells into a store, one after another, as the row's own add calls would.
class GridRowMaker
{
public:
    // Room for `cells` cells; more still go into the row, in a block of its own. The row has its
    // cells once the maker is gone.
    GridRowMaker(const GridRowStoreRef &store, GridRow &row, qsizetype cells);
    GridRowMaker(const GridRowMaker &) = delete;
    GridRowMaker &operator=(const GridRowMaker &) = delete;
    ~GridRowMaker();
    GridRowMaker &text(const QString &text);
    // A text as a query read it: its characters copied from the value itself.
    GridRowMaker &text(const QVariant &value);
    // The characters as the engine hands them, copied into the store alone.
    GridRowMaker &text(QStringView text);
    // As GridRow::addMoney.
    GridRowMaker &money(Money amount, int decimals, const QString &unit = {});
    // The text of cell `c` as kept, for keys made while the row is at hand.
    const QString &keptText(int c) const;

private:
    GridRowMaker &add(GridRowCell &&cell);
    void place();

    GridRowStore &m_store;
    GridRow &m_row;
    GridRowCell *m_cells;
    qsizetype m_room;
    qsizetype m_made = 0;
};

// One row: its cells in one block, colours only where it has any, so a list of 50,000 rows
// costs one allocation a row besides its texts, or none in a store.
class GridRow
{
public:
    GridRow() = default;
    GridRow(std::initializer_list<GridCell> cells);
    // The same with the cells' texts and values moved in, not copied: for lists of many rows.
    template<class... Cells> static GridRow of(Cells &&...cells)
    {
        GridCell all[] = {GridCell(std::forward<Cells>(cells))...};
        return GridRow(all, qsizetype(sizeof...(cells)));
    }
    explicit GridRow(const QStringList &texts);

    // Cells added one by one without a GridCell between, for lists of many rows: room first.
    void reserve(qsizetype cells) { m_cells.reserve(cells); }
    GridRow &addText(QString &&text);
    // As GridCell::money and GridCell::amount.
    GridRow &addMoney(Money amount, int decimals, const QString &unit = {});
    GridRow &addAmount(Money amount);

    GridRow &operator<<(const GridCell &cell);
    int size() const { return int(m_cells.size()); }
    // A cell beyond the row's end reads empty.
    QString text(int c) const
    {
        if (c < 0 || c >= m_cells.size())
            return {};
        const Cell &cell = m_cells.at(c);
        return cell.made == AmountText::Kept ? ownText(cell) : madeText(cell);
    }
    QVariant value(int c) const;
    // The cell as kept, or null beyond the row's end: for reading 50,000 of them.
    const GridRowCell *kept(int c) const { return c >= 0 && c < m_cells.size() ? &m_cells.at(c) : nullptr; }
    // The value when set, else the text.
    QVariant exportValue(int c) const;
    // The same, typed: what a workbook writes (an empty text beyond the row's end).
    GridCellView exportView(int c) const;
    GridCell cell(int c) const;
    // Every cell's text, amounts made: made once and kept with the row until it changes, so
    // a print or an export reads a row's texts without a new list, and formats nothing the
    // second time. Const, so a range-for over it copies nothing.
    const QStringList texts() const;

    void setCell(int c, const GridCell &cell);
    void setText(int c, const QString &text);
    void setValue(int c, const QVariant &value);
    void setColors(int c, QRgb fore, QRgb back);
    QRgb fore(int c) const { return c < m_colors.size() ? m_colors.at(c).fore : 0; }
    QRgb back(int c) const { return c < m_colors.size() ? m_colors.at(c).back : 0; }

    // Its cells' texts are kept in a store shared with other rows.
    bool inStore() const { return bool(m_store); }

    bool marked = false;

private:
    friend class GridRowMaker;
    using Cell = GridRowCell;
    struct Colors
    {
        QRgb fore = 0;
        QRgb back = 0;
    };
    GridRow(GridCell *cells, qsizetype n);
    void reach(int c);
    static QString madeText(const Cell &cell);
    // The cell's text, a copy of its own when the characters are the store's.
    QString ownText(const Cell &cell) const
    {
        return m_store && !cell.text.data_ptr().isMutable() && !cell.text.isEmpty()
            ? QString(cell.text.constData(), cell.text.size())
            : cell.text;
    }
    void put(int c, const QVariant &value, AmountText made, qint8 places);
    void append(QString &&text, const QVariant &value, const GridCell &cell);
    void changed();

    QList<Cell> m_cells;
    QList<std::pair<int, QVariant>> m_others; // values of Kind::Other, by column
    QList<Colors> m_colors; // empty, or as long as the cells
    // What texts() made, or empty once the cells changed. Written while reading: a row is read
    // on one thread at a time, as a model's rows are.
    mutable QStringList m_shown;
    GridRowStoreRef m_store; // where its cells' texts are kept, if anywhere
};

// The order the grid sorts a column of texts in (blank ones first, then amounts by value, then
// the rest in Turkish order; equal ones keep their order), with the texts taken one by one as
// a list is read, while each is at hand.
class GridTextOrder
{
public:
    void append(const QString &text);
    qsizetype size() const { return qsizetype(m_places.size()); }
    // The positions of the texts, in that order.
    std::vector<int> positions() const;

private:
    struct Place
    {
        int cls; // the grid's sort class
        qint64 n; // the amount's units, or the text's number among the texts
        int at;
    };
    std::vector<Place> m_places;
    TurkishSortKeys m_keys;
};

enum class RowsOf { All, Marked };

class GridModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    // The value of a cell (Money, QDate, number, bool); the text when no value is set.
    static constexpr int ValueRole = Qt::UserRole + 1;

    explicit GridModel(QObject *parent = nullptr);

    void setColumns(const QList<GridColumn> &columns);
    const QList<GridColumn> &columns() const { return m_columns; }
    const GridColumn &column(int c) const { return m_columns.at(c); }
    void setHeading(int c, const QString &text);
    QStringList headings() const;

    // Bulk changes, each one reset or one insert, however many rows.
    void setRows(QList<GridRow> rows);
    void appendRows(QList<GridRow> rows);
    int appendRow(GridRow row);
    void insertRow(int r, GridRow row);
    void removeRowAt(int r);
    void clear();
    const QList<GridRow> &rows() const { return m_rows; }
    const GridRow &rowAt(int r) const { return m_rows.at(r); }

    // Rows from 0. A cell beyond a short row reads empty.
    GridCell cell(int r, int c) const;
    QString text(int r, int c) const;
    QVariant value(int r, int c) const; // the text when the cell has no value
    void setCell(int r, int c, GridCell cell);
    void setText(int r, int c, const QString &text); // drops the value
    void setValue(int r, int c, const QVariant &value, const QString &text);
    void setCellColors(int r, int c, const QColor &fore, const QColor &back);
    void setRowBackColor(int r, const QColor &back);

    bool isMarked(int r) const { return m_rows.at(r).marked; }
    void setMarked(int r, bool marked);
    QList<int> markedRows() const;
    // Marked rows are painted with this colour, on `column` only or (-1) the whole row.
    void setMarkPaint(const QColor &color, int column = -1);

    // Sorts the rows themselves, stable: values by value, texts by Turkish collation,
    // numeric texts as numbers; empty cells first.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // What a print or an Excel export takes, every column (hidden ones too) in row order:
    // the rows themselves, shared until written (row.text(c), row.exportValue(c)); const,
    // so a range-for over them copies nothing. Or their texts, as long as the columns.
    const QList<GridRow> rowsForExport(RowsOf which = RowsOf::All) const;
    QList<QStringList> exportTexts(RowsOf which = RowsOf::All) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

signals:
    // A cell the user edited.
    void cellEdited(int row, int column);

private:
    void changed(int r, int c);
    QString formatValue(int c, const QVariant &value) const;

    QList<GridColumn> m_columns;
    QList<GridRow> m_rows;
    QRgb m_markColor;
    int m_markColumn = -1;
};

// A colour number as the program stores them: red + 256 x green + 65536 x blue
// (8421631 is the mark colour 255/128/128).
QColor colorFromNumber(qint64 number);

} // namespace zepo

// Lists of a row's cells and a flag: a list of 50,000 rows grows by moving bytes.
Q_DECLARE_TYPEINFO(zepo::GridRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(zepo::GridRowCell, Q_RELOCATABLE_TYPE);
