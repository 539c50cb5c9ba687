// Form507: Araç Hesap Raporu: per own vehicle the period's income and costs by kind, the
// remainder and the fuel used per 100 km, with the trips not yet finalised when asked.
#pragma once

#include <QList>
#include <QWidget>

class QCheckBox;
class QLabel;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
struct Session;
} // namespace zepo

namespace zepo::vehicles {

class Form507 : public QWidget
{
    Q_OBJECT
public:
    explicit Form507(Session &session, QWidget *parent = nullptr);

    void VehicleAccountTotals();
    void PrintVehicleAccounts();
    // F1: the ledger of the current row's vehicle.
    void OpenVehicleLedger();

    DateBox *DTPicker1, *DTPicker2;
    QCheckBox *Check1;
    QPushButton *Comm;
    QToolButton *CN1, *b1;
    Grid *MSFlexGrid1;
    // "Gelir" ... "Periyodik İşlemler", "Kalan".
    QLabel *Label1, *Label2, *Label3, *Label4, *Label5, *Label8, *Label9, *Label11, *Label12, *Label10;

private:
    QList<QLabel *> totals() const;

    Session &m_session;
};

} // namespace zepo::vehicles
