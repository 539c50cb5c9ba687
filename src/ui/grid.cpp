#include "ui/grid.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"
#include "ui/money_box.h"
#include "ui/screen_style.h"
#include "ui/scroll_grid_by_wheel.h"

#include <QDateEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScrollBar>
#include <QStyle>
#include <QStyledItemDelegate>
#include <algorithm>
#include <limits>
#include <utility>

namespace zepo {

namespace {

const QLocale &turkish()
{
    static const QLocale l(QLocale::Turkish, QLocale::Turkey);
    return l;
}

// The decimals an amount cell is typed with: the column's, or more where the program set the value
// with more, so it stays editable as it is.
int typedPlaces(const GridColumn &column, const QVariant &value)
{
    const std::optional<Money> m = Money::fromVariant(value);
    const QString plain = m ? m->toPlainString() : QString();
    const qsizetype point = plain.indexOf(u'.');
    return std::max(column.decimals, point < 0 ? 0 : int(plain.size() - point - 1));
}

class GridDelegate : public QStyledItemDelegate
{
public:
    explicit GridDelegate(Grid *grid)
        : QStyledItemDelegate(grid)
        , m_grid(grid)
    {
    }

    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override
    {
        switch (kindOf(index)) {
        case GridKind::Money:
        case GridKind::Number: {
            // Read by the rule of every amount box; its heading names it when it does not read.
            const GridColumn &column = m_grid->gridModel()->column(index.column());
            auto *e = new QLineEdit(parent);
            e->setAlignment(Qt::AlignRight);
            e->setAccessibleName(column.heading);
            holdToAmountRule(e, typedPlaces(column, index.data(Qt::EditRole)), column.negatives);
            return e;
        }
        case GridKind::Date: {
            auto *e = new QDateEdit(parent);
            e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
            e->setLocale(turkish());
            return e;
        }
        case GridKind::Text:
        case GridKind::Check:
            break;
        }
        return QStyledItemDelegate::createEditor(parent, option, index);
    }

    void setEditorData(QWidget *editor, const QModelIndex &index) const override
    {
        const QVariant v = index.data(Qt::EditRole);
        switch (kindOf(index)) {
        case GridKind::Money:
        case GridKind::Number: {
            const std::optional<Money> m = Money::fromVariant(v);
            static_cast<QLineEdit *>(editor)->setText(m ? m->toPlainString() : QString());
            return;
        }
        case GridKind::Date: {
            const QDate d = v.toDate();
            static_cast<QDateEdit *>(editor)->setDate(d.isValid() ? d : QDate::currentDate());
            return;
        }
        case GridKind::Text:
        case GridKind::Check:
            break;
        }
        QStyledItemDelegate::setEditorData(editor, index);
    }

    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override
    {
        switch (kindOf(index)) {
        case GridKind::Money:
        case GridKind::Number: {
            auto *box = static_cast<QLineEdit *>(editor);
            // A text that does not read leaves the cell as it was (Enter has said why already).
            if (!amountProblem(box).isEmpty())
                return;
            if (box->text().trimmed().isEmpty())
                model->setData(index, QVariant(), Qt::EditRole);
            else
                model->setData(index, QVariant::fromValue(typedAmount(box)), Qt::EditRole);
            return;
        }
        case GridKind::Date:
            model->setData(index, static_cast<QDateEdit *>(editor)->date(), Qt::EditRole);
            return;
        case GridKind::Text:
        case GridKind::Check:
            break;
        }
        QStyledItemDelegate::setModelData(editor, model, index);
    }

private:
    GridKind kindOf(const QModelIndex &index) const
    {
        return m_grid->gridModel()->column(index.column()).kind;
    }
    Grid *m_grid;
};

} // namespace

Grid::Grid(QWidget *parent)
    : QTableView(parent)
    , m_model(new GridModel(this))
{
    setModel(m_model);
    setItemDelegate(new GridDelegate(this));
    setEditable(false);
    setWordWrap(false);
    setVerticalScrollMode(ScrollPerItem);
    setTabKeyNavigation(false);
    verticalHeader()->hide();
    // Fixed row heights: nothing is measured per row, however many rows there are.
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    // Narrow flag columns keep the width they are given.
    horizontalHeader()->setMinimumSectionSize(1);
    horizontalHeader()->setSectionsClickable(true);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    horizontalHeader()->setStretchLastSection(false);
    ScrollGridByWheel::install(this);

    connect(horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (m_sortOnHeading)
            sort(c);
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        if (!m_editable || !(m_model->flags(index) & Qt::ItemIsEditable))
            emit rowActivated(index.row() + 1);
    });
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex &now, const QModelIndex &before) {
                if (now.isValid())
                    m_col = now.column();
                if (now.row() != before.row())
                    emit rowChanged(now.isValid() ? now.row() + 1 : 0);
            });
    // A fill leaves the first row current, as a list is expected to open.
    auto firstRowCurrent = [this] {
        if (!currentIndex().isValid() && m_model->rowCount() > 0)
            setRow(1);
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, firstRowCurrent);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, firstRowCurrent);
    // Headings painted while the grid was empty (often at another width, before its screen
    // was laid out) are painted again once rows come.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this,
            [this] { m_wasEmpty = m_model->rowCount() == 0; });
    connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this,
            [this] { m_wasEmpty = m_model->rowCount() == 0; });
    auto headingsAgain = [this] {
        if (m_wasEmpty && m_model->rowCount() > 0)
            horizontalHeader()->viewport()->update();
        m_wasEmpty = false;
    };
    connect(m_model, &QAbstractItemModel::modelReset, this, headingsAgain);
    connect(m_model, &QAbstractItemModel::rowsInserted, this, headingsAgain);
    connect(m_model, &GridModel::cellEdited, this, [this](int r, int c) { emit cellEdited(r + 1, c); });
}

void Grid::setColumns(const QList<GridColumn> &columns)
{
    m_model->setColumns(columns);
    m_col = std::clamp(m_col, 0, std::max(0, int(columns.size()) - 1));
    applyWidths();
}

QString Grid::heading(int col) const
{
    return m_model->column(col).heading;
}

void Grid::setHeading(int col, const QString &text)
{
    m_model->setHeading(col, text);
}

void Grid::clear()
{
    m_model->clear();
}

void Grid::setRows(QList<GridRow> rows)
{
    m_model->setRows(std::move(rows));
}

void Grid::appendRows(QList<GridRow> rows)
{
    m_model->appendRows(std::move(rows));
}

int Grid::addRow(GridRow row)
{
    return m_model->appendRow(std::move(row)) + 1;
}

void Grid::removeRow(int row)
{
    if (isDataRow(row))
        m_model->removeRowAt(modelRow(row));
}

QString Grid::text(int row, int col) const
{
    if (row == 0)
        return heading(col);
    return isDataRow(row) ? m_model->text(modelRow(row), col) : QString();
}

void Grid::setText(int row, int col, const QString &text)
{
    if (row == 0)
        setHeading(col, text);
    else if (isDataRow(row))
        m_model->setText(modelRow(row), col, text);
}

QVariant Grid::value(int row, int col) const
{
    return isDataRow(row) ? m_model->value(modelRow(row), col) : QVariant(text(row, col));
}

GridCell Grid::cell(int row, int col) const
{
    return isDataRow(row) ? m_model->cell(modelRow(row), col) : GridCell();
}

void Grid::setCell(int row, int col, GridCell cell)
{
    if (isDataRow(row))
        m_model->setCell(modelRow(row), col, std::move(cell));
}

QColor Grid::cellBackColor(int row, int col) const
{
    const QRgb rgb = cell(row, col).back;
    return qAlpha(rgb) ? QColor::fromRgba(rgb) : QColor();
}

QColor Grid::cellForeColor(int row, int col) const
{
    const QRgb rgb = cell(row, col).fore;
    return qAlpha(rgb) ? QColor::fromRgba(rgb) : QColor();
}

void Grid::setCellBackColor(int row, int col, const QColor &color)
{
    if (isDataRow(row))
        m_model->setCellColors(modelRow(row), col, cellForeColor(row, col), color);
}

void Grid::setCellForeColor(int row, int col, const QColor &color)
{
    if (isDataRow(row))
        m_model->setCellColors(modelRow(row), col, color, cellBackColor(row, col));
}

void Grid::setRowBackColor(int row, const QColor &color)
{
    if (isDataRow(row))
        m_model->setRowBackColor(modelRow(row), color);
}

bool Grid::isMarked(int row) const
{
    return isDataRow(row) && m_model->isMarked(modelRow(row));
}

void Grid::setMarked(int row, bool marked)
{
    if (isDataRow(row))
        m_model->setMarked(modelRow(row), marked);
}

void Grid::toggleMark(int row)
{
    setMarked(row, !isMarked(row));
}

QList<int> Grid::markedRows() const
{
    QList<int> rows = m_model->markedRows();
    for (int &r : rows)
        ++r;
    return rows;
}

void Grid::setMarkPaint(const QColor &color, int column)
{
    m_model->setMarkPaint(color, column);
}

void Grid::setScreenScale(double screenScale)
{
    m_scale = Money::fromDouble(screenScale).value_or(Money());
    applyWidths();
}

int Grid::defaultTwips(int col) const
{
    const GridColumn &c = m_model->column(col);
    const int twips = !c.scalePlus
        ? c.twips
        : int((Money::fromInt(c.twips) * (m_scale + *c.scalePlus)).rounded(0).wholePart());
    if (twips == 0)
        return 0;
    // The whole heading between the heading's margins, whatever the font.
    const QHeaderView *heading = horizontalHeader();
    int headingPixels = 0;
    for (const QString &line : c.heading.split(u'\n'))
        headingPixels = std::max(headingPixels, heading->fontMetrics().horizontalAdvance(line));
    if (headingPixels > 0)
        headingPixels += 2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
    const int least = std::max(twips, pixelsToTwips(headingPixels));
    if (!(c.dates || c.kind == GridKind::Date))
        return least;
    // A whole date and the cell's margins, whatever the font.
    const int datePixels = fontMetrics().horizontalAdvance(QStringLiteral("00/00/0000")) + 12;
    return std::max(least, pixelsToTwips(datePixels));
}

void Grid::applyWidths()
{
    const int n = cols();
    m_twips.resize(n);
    for (int c = 0; c < n; ++c) {
        int twips = defaultTwips(c);
        const QString &key = m_model->column(c).key;
        if (!m_section.isEmpty() && !key.isEmpty()) {
            const qint64 stored
                = ToMoney(ReadIniValue(m_section, key, columnWidthsIni())).rounded(0).wholePart();
            if (stored > 0 && stored <= std::numeric_limits<int>::max())
                twips = int(stored);
        }
        setColWidth(c, twips);
    }
}

int Grid::colWidth(int col) const
{
    if (col < 0 || col >= cols() || isColumnHidden(col))
        return 0;
    const int px = columnWidth(col);
    // A width the user has not dragged reads back as the twips it was given.
    return twipsToPixels(m_twips.value(col)) == px ? m_twips.value(col) : pixelsToTwips(px);
}

void Grid::setColWidth(int col, int twips)
{
    if (col < 0 || col >= cols())
        return;
    twips = std::max(0, twips);
    m_twips[col] = twips;
    setColumnHidden(col, twips == 0);
    if (twips > 0)
        setColumnWidth(col, std::max(1, twipsToPixels(twips)));
}

void Grid::setWidthsSection(const QString &section)
{
    m_section = section;
    applyWidths();
}

void Grid::saveColumnWidths()
{
    if (m_section.isEmpty())
        return;
    const QString file = columnWidthsIni();
    for (int c = 0; c < cols(); ++c) {
        const QString &key = m_model->column(c).key;
        if (!key.isEmpty())
            WriteIniValue(m_section, key, QString::number(colWidth(c)), file);
    }
    emit widthsSaved();
    say(QStringLiteral("Sütun Genişlikleri Kaydedildi."), Icon::Information, QStringLiteral("Ok"));
}

int Grid::row() const
{
    const QModelIndex i = currentIndex();
    return i.isValid() ? i.row() + 1 : 0;
}

int Grid::firstVisibleColumn() const
{
    for (int v = 0; v < cols(); ++v) {
        const int c = horizontalHeader()->logicalIndex(v);
        if (!isColumnHidden(c))
            return c;
    }
    return 0;
}

void Grid::setRow(int row)
{
    if (!isDataRow(row))
        return;
    const int c = m_col < cols() && !isColumnHidden(m_col) ? m_col : firstVisibleColumn();
    const int keep = m_col;
    QItemSelectionModel::SelectionFlags how = QItemSelectionModel::ClearAndSelect;
    if (selectionBehavior() == SelectRows)
        how |= QItemSelectionModel::Rows;
    selectionModel()->setCurrentIndex(m_model->index(modelRow(row), c), how);
    m_col = keep; // a hidden current column stays the current column
}

void Grid::setCol(int col)
{
    if (col < 0 || col >= cols())
        return;
    m_col = col;
    if (currentIndex().isValid() && !isColumnHidden(col))
        setRow(row());
}

int Grid::topRow() const
{
    return hasDataRows() ? verticalScrollBar()->value() + 1 : 0;
}

void Grid::setTopRow(int row)
{
    if (isDataRow(row))
        verticalScrollBar()->setValue(modelRow(row));
}

void Grid::sort(int col, Qt::SortOrder order)
{
    m_model->sort(col, order);
}

void Grid::setTypeAheadColumn(int col)
{
    m_typeAheadColumn = col;
    m_typed.clear();
}

void Grid::setSearchBox(QLineEdit *box, const QList<int> &columns)
{
    m_searchBox = box;
    m_searchColumns = columns;
}

void Grid::setEditable(bool editable)
{
    m_editable = editable;
    setEditTriggers(editable ? DoubleClicked | EditKeyPressed | AnyKeyPressed : NoEditTriggers);
    setSelectionBehavior(editable ? SelectItems : SelectRows);
    setSelectionMode(SingleSelection);
}

QSize Grid::sizeHint() const
{
    QSize s = QTableView::sizeHint();
    int w = 2 * frameWidth() + verticalScrollBar()->sizeHint().width();
    if (verticalHeader()->isVisible())
        w += verticalHeader()->width();
    for (int c = 0; c < cols(); ++c)
        if (!isColumnHidden(c))
            w += columnWidth(c);
    s.setWidth(w);
    return s;
}

bool Grid::typeAhead(QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    const bool erase = event->key() == Qt::Key_Backspace || event->key() == Qt::Key_Delete;
    if (m_searchBox && erase && !m_searchBox->text().isEmpty()) {
        m_searchBox->setText(m_searchBox->text().chopped(1));
        return true;
    }
    const QString typed = event->text();
    if (typed.size() != 1 || !(typed.at(0).isLetter() || typed.at(0).isDigit()))
        return false;
    const QString upper = upperTr(typed);
    if (m_searchBox) {
        if (!m_searchColumns.isEmpty() && !m_searchColumns.contains(m_col))
            return false;
        m_searchBox->setText(upper);
        m_searchBox->setFocus(Qt::OtherFocusReason);
        m_searchBox->setCursorPosition(int(upper.size()));
        return true;
    }
    if (m_typeAheadColumn < 0 || m_typeAheadColumn >= cols())
        return false;
    // A pause of more than a second starts a new search.
    const QDateTime typedAt = now();
    if (!m_lastTyped.isValid() || m_lastTyped.msecsTo(typedAt) > 1000)
        m_typed.clear();
    m_lastTyped = typedAt;
    m_typed += upper;
    const int n = m_model->rowCount();
    const int from = std::max(0, row() - 1);
    for (int i = 0; i < n; ++i) {
        const int r = (from + i) % n;
        if (upperTr(m_model->text(r, m_typeAheadColumn)).startsWith(m_typed)) {
            setRow(r + 1);
            scrollTo(currentIndex());
            break;
        }
    }
    return true;
}

void Grid::keyPressEvent(QKeyEvent *event)
{
    switch (event->key()) {
    case Qt::Key_F11:
        if (!m_section.isEmpty()) {
            saveColumnWidths();
            return;
        }
        break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (m_editable) {
            // From an open editor the delegate commits and closes it later, and closeEditor
            // moves on then.
            if (state() != EditingState)
                moveOn();
            return;
        }
        if (isDataRow(row())) {
            emit rowActivated(row());
            return;
        }
        break;
    default:
        if (state() != EditingState && (!m_editable || m_typeAheadColumn >= 0 || m_searchBox)
            && typeAhead(event))
            return;
        break;
    }
    QTableView::keyPressEvent(event);
}

void Grid::commitData(QWidget *editor)
{
    const QModelIndex before = currentIndex();
    const int row = before.row(), col = before.column();
    QTableView::commitData(editor);
    const QModelIndex after = currentIndex();
    m_placedByCommit = after.row() != row || after.column() != col;
}

void Grid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    // Enter in an editor commits with SubmitModelCache; it moves on like Enter on a cell, unless
    // the screen answered the value by placing the cursor itself (a stock code filling its line
    // puts it on the quantity, where the next keys belong).
    const bool enter = hint == QAbstractItemDelegate::SubmitModelCache;
    const bool placed = std::exchange(m_placedByCommit, false);
    QTableView::closeEditor(editor, enter ? QAbstractItemDelegate::NoHint : hint);
    if (enter && !placed)
        moveOn();
}

void Grid::moveOn()
{
    const QModelIndex at = currentIndex();
    if (!at.isValid())
        return;
    auto editableAt = [this](int r, int c) {
        return !isColumnHidden(c)
            && (m_model->flags(m_model->index(r, c)) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable));
    };
    auto firstEditable = [&](int r, int fromVisual) {
        for (int v = fromVisual; v < cols(); ++v) {
            const int c = horizontalHeader()->logicalIndex(v);
            if (editableAt(r, c))
                return c;
        }
        return -1;
    };
    int r = at.row();
    int c = firstEditable(r, horizontalHeader()->visualIndex(at.column()) + 1);
    if (c < 0) {
        if (r + 1 >= m_model->rowCount()) {
            if (!m_appendsRows)
                return;
            m_model->appendRow(GridRow());
        }
        ++r;
        c = firstEditable(r, 0);
        if (c < 0)
            return;
    }
    setCurrentIndex(m_model->index(r, c));
}

} // namespace zepo
