// What every lookup list screen shares: the grid with its columns and kept widths, the search
// box that typing on the grid goes to, sorting, the hand-back of the chosen row, Esc, marks,
// printing through the report engine and the export workbook.
//
// A list screen derives from LookupList and, in its constructor:
//   grid = addGrid("MSHFlexGrid1", columns, "Cari_Liste");   // columns with keys for F11
//   search = addSearchBox("Text1"); addCountLabel("Label5");
//   buttonBar() / searchBar() take the screen's own buttons and filters;
//   setTypeAhead({...}); setMailbox(&handoffs().pickedAccountCode, 0);
//   then fills itself (load) through its widget-free data functions and showRows().
// It overrides refill() (the search text changed) and, where it does more than "hand back the
// key column and close", enterOnGrid() / enterInSearchBox(). A caller takes the pick as the
// answer of its show: show(list, request, replyTo<QString>(caller, take)).
#pragma once

#include "core/screen_args.h"
#include "ui/flow_layout.h"
#include "ui/grid.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QHash>
#include <QWidget>
#include <optional>
#include <functional>

class QComboBox;
class QFrame;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;
class QVBoxLayout;

namespace zepo {
struct Session;
class Workbook;
} // namespace zepo

namespace zepo::lookups {

// The rows of a list as its query reads them, in blocks that stay where they are while the
// list grows (50,000 rows are never moved to make room), with the texts of the column they
// are to be sorted on, taken while at hand.
class ListRows
{
public:
    // A new row at the end, its `cells` cells and their texts kept in the rows' common store.
    GridRowMaker make(qsizetype cells) { return GridRowMaker(m_store, append(), cells); }
    // The next row's text in the sort column: given for every row, or for none.
    void appendSortText(const QString &text) { m_order.append(text); }
    qsizetype size() const { return m_size; }
    // Every row in one list, in the order of their sort texts when `sorted`, else as read.
    QList<GridRow> take(bool sorted);
    bool hasSortTexts() const { return m_order.size() == m_size && m_size > 0; }

private:
    // A new empty row at the end.
    GridRow &append();

    std::vector<QList<GridRow>> m_blocks;
    GridRowStoreRef m_store {new GridRowStore};
    qsizetype m_size = 0;
    GridTextOrder m_order;
};

// Where typing on the grid goes to the search box, by the grid's current column. The typed
// character, in Turkish capitals, replaces the search text and the focus moves to the box.
struct TypeAhead
{
    // A to Z while one of these columns is current; empty: in every column.
    QList<int> letterColumns;
    // İ Ü Ş Ğ Ç Ö and the digits while one of these is current; empty: never.
    QList<int> turkishAndDigitColumns;
    // Backspace and Delete shorten a search text that is not empty; the focus stays.
    bool eraseKeys = true;
};

// The mark colour of a marked row (F3), 255/128/128.
QColor markColour();

// Runs `fill` when the user comes to one of `boxes` while its list is still empty: the focus
// goes into it or its list is opened. Lists of groups are read when they are wanted.
void fillWhenWanted(const QList<QComboBox *> &boxes, const std::function<void()> &fill);

// A command button of a list, out of the focus chain as the keys stay on the grid.
QPushButton *listButton(QWidget *parent, const QString &objectName, const QString &caption);
// A filter box as wide as its entries.
QComboBox *listComboBox(QWidget *parent, const QString &objectName, bool editable);

// The cards whose totals a list shows.
enum class ListedCards { Accounts, Items, Banks };

class LookupList : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    ~LookupList() override;

    Grid *grid() const { return m_grid; }
    QLineEdit *searchBox() const { return m_search; }
    // A request of the caller; the lists without a preset take none.
    void applyArguments(const ScreenArgs &) override { }
    // Closes the list once the event being handled is over (its frame in the main window).
    void closeList();

protected:
    LookupList(Session &session, const QString &objectName, const QString &caption, QWidget *parent);

    // The parts, made by the list's constructor.
    Grid *addGrid(const QString &objectName, const QList<GridColumn> &columns,
                  const QString &widthsSection = {});
    QLineEdit *addSearchBox(const QString &objectName);
    QLabel *addCountLabel(const QString &objectName);
    // The close picture button (a picture without caption) on the button bar.
    QToolButton *addCloseButton(const QString &objectName);
    // The row of command buttons over the grid, the search bar under it, the whole body.
    FlowLayout *buttonBar() const { return m_buttons; }
    QGridLayout *searchBar() const { return m_searchBar; }
    QFrame *searchFrame() const { return m_searchFrame; }
    QVBoxLayout *body() const { return m_body; }
    // A panel made on first use goes into the body at `index` and, in the focus order, before
    // `tabBefore` (a panel made before it, or the grid), where it stood had it been made with
    // the screen.
    void insertPanel(QWidget *panel, int index, QWidget *tabBefore);
    KeyTable &keys() { return *m_keys; }

    void setTypeAhead(const TypeAhead &rule) { m_typeAhead = rule; }
    // The grid sorts on its current column each time it gets the focus.
    void setSortOnFocus(bool on) { m_sortOnFocus = on; }
    // F3 on the grid marks and unmarks the current row, painted on `column`.
    void setMarks(int column);
    // The small lists: the search bar above the grid, Esc in the search box does nothing and the
    // arrows there are the box's own.
    void setPlainSearchAboveGrid();
    // Left and Right in the search box move the grid's current column (0 to `lastColumn`), Up and
    // Down its current row; the grid takes the focus.
    void setSearchArrowsMoveCell(int lastColumn);
    // The rows show totals of `cards`, coded in `codeColumn`: a posting booked for a listed card,
    // or a change of the card table, fills the list again.
    void refillOnChangesOf(ListedCards cards, int codeColumn = 0);
    // Left and Right in the search box move the caret within the text; Up and Down only put the
    // focus on the grid.
    void setSearchArrowsEditText();
    // Where the hand-back writes: the key column of the chosen row into `mailbox`.
    void setMailbox(QString *mailbox, int keyColumn = 0);

    // Fills the grid: the rows, the count label, and a sort on the current column unless
    // `sort` is false. The row and the top row shown stay where the fill put them (the first).
    void showRows(QList<GridRow> rows, bool sort = true);
    // As showRows, for rows whose current column holds plain texts, given to `rows` as the
    // rows were made: the rows are put in that order here, without the grid reading every row
    // again for its sort. Rows without those texts are sorted by the grid.
    void showRowsSortedBy(ListRows rows);
    // Sorts on the grid's current column, unless the rows are in that order already.
    void sortOnCurrentColumn();
    // The grid's data rows as texts, every column: what prints and exports read.
    QList<QStringList> listTexts(RowsOf which = RowsOf::All) const;
    QStringList listCodes(int column = 0) const;

    // The search text changed: fill again.
    virtual void refill() = 0;
    // Enter on the grid or a double-click; by default a data row is handed back.
    virtual void enterOnGrid();
    // Enter in the search box; by default as on the grid.
    virtual void enterInSearchBox();
    // Writes the key column of `row` into the mailbox, closes the list and answers the caller
    // that asked for it (ScreenRegistry::answer, a QString).
    void handBack(int row);
    // As closeList, then answers the caller with `answer` when there is one.
    void closeAnswering(const std::optional<QString> &answer);

    // Empties the report table, writes `rows` into it and prints the report; a failure is said.
    bool printRows(const QString &report, const QString &table, const QList<QVariantMap> &rows);
    // The export through the workbook excel_rapor.xlsx, of a list with data rows: `fill` writes
    // it and says what failed (a text for the user), then it is shown on the desktop.
    void exportWorkbook(const std::function<QString(Workbook &book)> &fill);
    // A statement that failed: the user hears it, the list keeps what it shows.
    void sayFailure(const QString &what, const QString &error);

    bool eventFilter(QObject *watched, QEvent *event) override;

    Session &m_session;

private:
    void putRows(QList<GridRow> rows);
    bool typeAhead(QKeyEvent *event);
    void searchBoxArrow(int key);

    Grid *m_grid = nullptr;
    QLineEdit *m_search = nullptr;
    QLabel *m_count = nullptr;
    QVBoxLayout *m_body;
    FlowLayout *m_buttons;
    QGridLayout *m_searchBar;
    QFrame *m_searchFrame;
    KeyTable *m_keys;
    TypeAhead m_typeAhead;
    bool m_sortOnFocus = false;
    int m_sortedBy = -1; // the column the rows are in order of; -1: as filled
    QString *m_mailbox = nullptr;
    QHash<QWidget *, QWidget *> m_panelTabStart; // a panel made on first use: its first in the tab order
    int m_keyColumn = 0;
};

} // namespace zepo::lookups
