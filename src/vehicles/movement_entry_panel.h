// The entry panel of the vehicle ledger (Frame1 of Form502): one new movement of the listed
// vehicle typed box by box, its kind chosen on buttons that open the kind's own boxes, its
// payment side on buttons and pickers, and saved through the vehicle postings.
#pragma once

#include "vehicles/entry/movement_entry.h"
#include "vehicles/posting/vehicle_posting.h"

#include <QGroupBox>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::vehicles {

class Form502;

class MovementEntryPanel : public QGroupBox
{
    Q_OBJECT
public:
    explicit MovementEntryPanel(Form502 &screen);

    // Shown with its boxes emptied for a new movement of the listed vehicle.
    void open();
    // Hidden; the ledger grid takes the focus.
    void close();

    // The movement as the boxes hold it.
    VehicleMovement movement() const;
    // The vehicle's recent trips into the "İş Seçimi" list, and the pick of its current row.
    void ListTripsForMovement();
    void pickTrip();

    int paymentPanelTarget() const { return m_target; }

    DateBox *MaskEdBox1; // "Tarih"
    QLineEdit *Text9, *Text43, *Text12, *Text11;
    QPushButton *Cmd11;
    QComboBox *Combo1, *Combo2;
    QLabel *Label12;
    MoneyBox *Text14;
    QToolButton *CMFKP;
    QGroupBox *Frame2, *Frame10, *Frame7, *Frame9, *Frame3, *Frame12, *Frame11, *Frame5, *Frame8;
    QPushButton *Command8, *Comm4, *Command9, *Command11, *Command111, *CMD1, *CMDS, *cmdc, *cmdp,
        *Evrak_police;
    DateBox *DTPicker1;
    QLineEdit *Text41, *Text42;
    QLineEdit *Text39, *Text37;
    QComboBox *Text36;
    QPushButton *cm3;
    QPushButton *CNKT, *cvdl, *cbnp;
    MoneyBox *Text19, *Text20, *Text21, *Text22;
    QLabel *Label16, *Label29, *Label39;
    QCheckBox *Check1;
    QLineEdit *Text40, *Text34, *Text44;
    QComboBox *Text35;
    QPushButton *CM1, *ST_SEC;
    MoneyBox *Text32, *Text33, *Text30;
    Grid *MSFlexGrid2;
    QToolButton *ch1, *ch2;

private:
    QWidget *buildMain();
    QWidget *buildKinds();
    QWidget *buildKm();
    QWidget *buildPayment();
    QWidget *buildPaymentKinds();
    QWidget *buildFuel();
    QWidget *buildIncome();
    QWidget *buildTrips();
    void declareKeys();

    void chooseKind(const QString &kind);
    void openFuel();
    void openKinds();
    void openPaymentKinds(int target);
    void choosePayment(const QString &payment);
    void hideFuel();

    void dateEntered();
    void tripEntered();
    void describedEntered();
    void currentKmEntered();
    void accountCodeEntered();
    void openPickers(bool fuelPanel);
    void answerPicked(const QString &list, const QString &code);
    void fuelKmEntered();
    void fuelPriceEntered();
    void fuelAmountTypedIn();
    void fuelStockChosen(bool userClick);
    void fuelStockEntered();
    void fuelCodeEntered();
    void incomeChanged();
    void incomeAmountTyped();

    void save();
    void saveFuel(bool sideConfirmed);
    void saveIncome();
    void finish(const postings::PostingOutcome &outcome, bool fuel);
    Money previousReading() const;

    Form502 &m_screen;
    KeyTable *m_keys;
    int m_target = 0; // paymentPanelTarget: 0 the payment panel, 1 the fuel panel's
    FuelAmountMode m_fuelMode = FuelAmountMode::None; // taken as the fuel amount gets the focus
    QList<TripForMovement> m_trips;
    bool m_setting = false; // the program writes a box: no typing follows from it
};

} // namespace zepo::vehicles
