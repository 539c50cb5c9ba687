#include "fuel/station_grid.h"

#include "core/db/params.h"
#include "core/dialogs.h"

#include <QKeyEvent>

namespace zepo::fuel {

StationGrid::StationGrid(QWidget *parent)
    : Grid(parent)
{
    // The cards keep their names and numbers in capitals, as the station's keyboards type them.
    connect(this, &Grid::cellEdited, this, [this](int r, int c) {
        const QString capitals = upperTr(text(r, c));
        if (capitals != text(r, c))
            setText(r, c, capitals);
    });
}

void StationGrid::keyPressEvent(QKeyEvent *event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    if (enter && onEnter && state() != EditingState) {
        onEnter();
        return;
    }
    Grid::keyPressEvent(event);
}

void StationGrid::removeRowAsked()
{
    if (rows() < 3)
        return;
    if (!askYes(QStringLiteral("SEÇİLEN SATIR SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"), Answer::No, Icon::Warning,
                QStringLiteral("UYARI")))
        return;
    removeRow(std::max(1, row()));
    setCol(0);
}

void StationGrid::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (hint != QAbstractItemDelegate::SubmitModelCache || !onEnter) {
        Grid::closeEditor(editor, hint);
        return;
    }
    QTableView::closeEditor(editor, QAbstractItemDelegate::NoHint);
    onEnter();
}

} // namespace zepo::fuel
