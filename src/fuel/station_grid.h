// The entry grid of the station's cards: typed cell by cell in capitals, where Enter does what
// the screen says (a look-up, a move to the column it names) instead of the kit's next cell.
#pragma once

#include "ui/grid.h"

#include <functional>

namespace zepo::fuel {

class StationGrid : public Grid
{
    Q_OBJECT
public:
    explicit StationGrid(QWidget *parent = nullptr);

    // Enter on a cell, or confirming its typing; the typed text is in the cell then.
    std::function<void()> onEnter;

    // F7 on a row: with two rows or more, the current one goes after one question (No by
    // default). What was stored for it stays until the card is saved.
    void removeRowAsked();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
};

} // namespace zepo::fuel
