// Form14: TANK TANITIMI: the station's tanks, their product and capacity, manual goods in and
// out, and the nozzles drawing from each.
#pragma once

#include "fuel/tank_definitions.h"
#include "ui/card_controller.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class Grid;
class MoneyBox;
} // namespace zepo

namespace zepo::fuel {

class Form14 : public QWidget
{
    Q_OBJECT
public:
    explicit Form14(Session &session, QWidget *parent = nullptr);

    zepo::CardController &card() { return m_card; }
    void LoadTank(const QString &name);
    void ClearTankScreen();
    // The stock card with this code becomes the tank's product; an unknown code empties both.
    void LookupTankProduct(const QString &code);
    void openInOut(TankDirection direction);
    void applyInOut();

    QComboBox *Text1; // the tank
    MoneyBox *Text3; // capacity
    QLineEdit *Text12, *Text2; // product code and name
    QLineEdit *Text4, *Text5, *Text6, *Text7, *Text8; // level, litres, sale price, in and out values
    Grid *MSFlexGrid1; // the nozzles drawing from the tank
    QPushButton *Command7, *Command8;
    QGroupBox *Frame1;
    MoneyBox *Text14; // the quantity moved in or out
    QLabel *Label6;

private:
    void declareKeys();
    void refillNames();
    bool save();
    void deleteTank();
    void openStockList();

    Session &m_session;
    zepo::CardController m_card;
    QString m_loaded; // the name the shown tank was loaded under
    TankDirection m_direction = TankDirection::In;
};

} // namespace zepo::fuel
