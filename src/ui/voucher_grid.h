// What the grids of many vouchers keyed at once (quick bank and quick cash vouchers) share: the
// operation chosen from a list, a new row carrying the row above's date and operation, Insert
// copying a cell from above, the row delete and the close behind their questions, and the panel
// that takes the vouchers from a statement sheet.
#pragma once

#include "core/voucher_batch.h"
#include "ui/grid_model.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStyledItemDelegate>
#include <functional>
#include <optional>

class QCloseEvent;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;

namespace zepo {

class Grid;

// A cell chosen from a fixed list, in a combo box named `name`.
class ChoiceDelegate : public QStyledItemDelegate
{
public:
    ChoiceDelegate(QStringList choices, QString name, QObject *parent);
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

private:
    QStringList m_choices;
    QString m_name;
};

// Where the grids keep a voucher's operation, counter-party and description.
struct VoucherColumns
{
    int operation = 1, code = 3, name = 4, text = 5;
};

// The grid's data rows as voucher rows, and back, in the columns' order date, operation, slip
// number, code, name, description, amount.
QList<VoucherGridRow> voucherRows(const Grid *grid);
void setVoucherRows(Grid *grid, const QList<VoucherGridRow> &rows);
GridRow gridRowOf(const VoucherGridRow &row);

// A new entry: refused with "Önce Ekranı Kaydedin!" while the grid holds rows; else the grid gets
// `first` alone, `mark` ("YENİ KAYIT") shows and the first cell takes the keys.
void startVoucherEntry(Grid *grid, QLabel *mark, GridRow first);

// A code entered on the grid's current row, looked up by `lookUp` among the cards of the row's
// operation (nullopt: an operation of no card, and the grid takes the focus). A found card fills
// code and name and moves on to the description; a missing one empties the name and offers its
// card screen (No by default): on Yes `defineCard` shows it, the row staying unresolved.
void resolveRowCode(Grid *grid, const VoucherColumns &columns,
                    const std::function<std::optional<CardLookup>(const QString &operation)> &lookUp,
                    const std::function<void(const QString &cardScreen)> &defineCard);

// The save of an entry under way (`mark` shown): its question asked (No by default) and `save`
// run again confirmed; saved, the grid is emptied, `mark` hidden, `home` takes the focus and the
// result is said; a refusal is said and its cell (else `home`) takes the focus.
void runVoucherSave(Grid *grid, QLabel *mark, QWidget *home,
                    const std::function<VoucherBatchResult(bool confirmed)> &save);

// A row added below another takes that row's `columns` where it has none of its own.
void carryColumnsDown(Grid *grid, const QList<int> &columns);
// Insert on a data row after the first: the current cell takes the text of the cell above, in
// `columns` only.
void copyCellFromAbove(Grid *grid, const QList<int> &columns);
// The current row goes after three Yes to "Seçilen Satır Silinecektir!…" (No by default).
void removeRowAfterQuestions(Grid *grid);
// A close with rows on the grid asks first; No keeps the screen (the event ignored). True when
// the close goes on.
bool closeLeavingRows(Grid *grid, QCloseEvent *event);

// The statement panel "Excel Dosya Verileri": the workbook's path, the letters of the date,
// description and amount columns (A to F, none chosen) and the first row ("2").
struct StatementPanel
{
    QGroupBox *frame = nullptr; // Frame1
    QLineEdit *path = nullptr, *firstRow = nullptr; // Text6, Text7
    QPushButton *choose = nullptr; // Command5, "DOSYA BUL"; only with `withChooser`
    QComboBox *dateColumn = nullptr, *textColumn = nullptr, *amountColumn = nullptr; // Combo2-4
    QPushButton *run = nullptr, *cancel = nullptr; // Command2, Command3 (hides the panel)

    static StatementPanel make(QWidget *screen, QVBoxLayout *into, bool withChooser);
    // Without an entry under way (`mark` hidden) says "Yeni Kayda Başlayın" and answers false.
    static bool entryUnderWay(const QLabel *mark);
    // The three questions before an import (No by default); true after three Yes.
    static bool importConfirmed();
};

} // namespace zepo
