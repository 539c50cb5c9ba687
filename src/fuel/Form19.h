// Form19: POMPA TANITIMI: the station's pumps, each with its island and its nozzles typed into a
// grid (number, fuel, tank, price number and the automation's numbers).
#pragma once

#include "fuel/pump_definitions.h"
#include "ui/card_controller.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;

namespace zepo {
struct Session;
}

namespace zepo::fuel {

class StationGrid;

// The nozzle grid's columns; the tank's product, the fuel's code and the nozzle's own number
// ride along unseen.
enum NozzleColumn {
    NumberColumn,
    ProductColumn,
    TankColumn,
    TankCodeColumn,
    ProductCodeColumn,
    EvrColumn,
    PriceColumn,
    TbnColumn,
    CpuColumn
};

class Form19 : public QWidget
{
    Q_OBJECT
public:
    explicit Form19(Session &session, QWidget *parent = nullptr);

    zepo::CardController &card() { return m_card; }
    void LoadPump(const QString &name);
    void ClearPumpScreen();
    // The stock card with this code goes onto the current row; the cursor waits on the tank.
    void takeProduct(const QString &code);

    QComboBox *Text3; // the pump
    QLineEdit *Text2; // the island
    StationGrid *MSFlexGrid1; // the nozzles
    QLabel *Label6;

private:
    void declareKeys();
    void refillNames();
    void startGrid();
    void gridEnter();
    void openStockList();
    bool save();
    void deletePump();
    PumpCard typed() const;

    Session &m_session;
    zepo::CardController m_card;
};

} // namespace zepo::fuel
