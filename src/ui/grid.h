// The list and entry grid of every screen: a QTableView over a GridModel of plain rows.
//
// Rows are counted as in the program's list grids: row 0 is the heading, data rows are 1 to
// rows() - 1, so rows() == 1 is an empty list and row() == 0 means no current row. (The
// model behind it counts its rows from 0.) Widths are in twips, 15 to a pixel.
#pragma once

#include "core/money.h"
#include "ui/grid_model.h"

#include <QDateTime>
#include <QPointer>
#include <QTableView>

class QLineEdit;

namespace zepo {

class Grid : public QTableView
{
    Q_OBJECT
public:
    explicit Grid(QWidget *parent = nullptr);

    GridModel *gridModel() const { return m_model; }

    // Columns: headings, default widths, keys, kinds. Widths are applied at once (defaults,
    // then the saved ones when a widths section is set).
    void setColumns(const QList<GridColumn> &columns);
    int cols() const { return m_model->columnCount(); }
    QString heading(int col) const;
    void setHeading(int col, const QString &text);

    // Rows.
    int rows() const { return m_model->rowCount() + 1; }
    bool hasDataRows() const { return m_model->rowCount() > 0; }
    void clear(); // back to the heading row only
    void setRows(QList<GridRow> rows); // one model reset; the first row becomes current
    void appendRows(QList<GridRow> rows);
    int addRow(GridRow row = {}); // returns its row
    void removeRow(int row);

    // Cells; row 0 reads and writes the heading.
    QString text(int row, int col) const;
    void setText(int row, int col, const QString &text);
    QVariant value(int row, int col) const; // the text when the cell has no value
    GridCell cell(int row, int col) const;
    void setCell(int row, int col, GridCell cell);
    QColor cellBackColor(int row, int col) const; // invalid: the grid's own colour
    QColor cellForeColor(int row, int col) const;
    void setCellBackColor(int row, int col, const QColor &color);
    void setCellForeColor(int row, int col, const QColor &color);
    void setRowBackColor(int row, const QColor &color);

    // Marks (F3 and the like): painted with the mark colour, 255/128/128 unless set.
    bool isMarked(int row) const;
    void setMarked(int row, bool marked);
    void toggleMark(int row);
    QList<int> markedRows() const;
    void setMarkPaint(const QColor &color, int column = -1);

    // Widths. Scaled defaults take twips x (screenScale + plus); set the scale before or
    // after the columns, the defaults follow it.
    void setScreenScale(double screenScale);
    int colWidth(int col) const; // twips; 0 for a hidden column
    void setColWidth(int col, int twips); // 0 hides the column
    // The section of sutunlar.ini holding this grid's widths, one key per keyed column:
    // read now (0 and non-numeric values keep the default) and written by F11.
    void setWidthsSection(const QString &section);
    QString widthsSection() const { return m_section; }
    // F11: writes every keyed column's width and says "Sütun Genişlikleri Kaydedildi.".
    void saveColumnWidths();

    // Current cell and scrolling.
    int row() const;
    void setRow(int row);
    int col() const { return m_col; }
    void setCol(int col);
    int topRow() const;
    void setTopRow(int row);

    // Sorts the data rows (a heading click sorts ascending by that column).
    void sort(int col, Qt::SortOrder order = Qt::AscendingOrder);
    void setSortOnHeadingClick(bool on) { m_sortOnHeading = on; }

    // Type-ahead, either of two kinds:
    // letters and digits typed on the grid find the first row whose text in `col` starts
    // with them (a pause of a second starts a new search); -1 turns it off.
    void setTypeAheadColumn(int col);
    // or they go to a search box: the box takes the typed character in capitals and the
    // focus; Backspace and Delete shorten a non-empty box while the focus stays. Only while
    // the current column is one of `columns` (empty: any).
    void setSearchBox(QLineEdit *box, const QList<int> &columns = {});

    // Entry grids: editable columns take typing, double-click or F2; Enter moves to the next
    // editable cell, then to the next row (and, with appendsRows, onto a new row at the end).
    void setEditable(bool editable);
    bool isEditable() const { return m_editable; }
    void setAppendsRows(bool on) { m_appendsRows = on; }

    // What prints and exports read: the model's rows, never the widget.
    QStringList headings() const { return m_model->headings(); }
    const QList<GridRow> rowsForExport(RowsOf which = RowsOf::All) const
    {
        return m_model->rowsForExport(which);
    }
    QList<QStringList> exportTexts(RowsOf which = RowsOf::All) const { return m_model->exportTexts(which); }

    // Wide enough for the visible columns.
    QSize sizeHint() const override;

signals:
    // Enter or a double-click on a data row of a list grid.
    void rowActivated(int row);
    void rowChanged(int row);
    void cellEdited(int row, int col);
    void widthsSaved();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void commitData(QWidget *editor) override;
    // Typing is the grid's own type-ahead or nothing; no search of Qt's own.
    void keyboardSearch(const QString &) override { }

private:
    int modelRow(int row) const { return row - 1; }
    bool isDataRow(int row) const { return row >= 1 && row < rows(); }
    int defaultTwips(int col) const;
    void applyWidths();
    void moveOn();
    bool typeAhead(QKeyEvent *event);
    int firstVisibleColumn() const;

    GridModel *m_model;
    Money m_scale = Money::fromInt(1);
    QList<int> m_twips; // the width each column was given, to write it back unchanged
    QString m_section;
    int m_col = 0;
    bool m_sortOnHeading = true;
    bool m_editable = false;
    bool m_appendsRows = false;
    bool m_placedByCommit = false; // the value just committed moved the cursor itself
    int m_typeAheadColumn = -1;
    QString m_typed;
    QDateTime m_lastTyped;
    QPointer<QLineEdit> m_searchBox;
    bool m_wasEmpty = false;
    QList<int> m_searchColumns;
};

} // namespace zepo
