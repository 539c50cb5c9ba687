// Form517: Depo Giriş Çıkış İşlemleri: the pallets taken into and sent out of the logistics
// warehouse against work orders, listed by period and kind, entered on a panel.
#pragma once

#include "core/money.h"

#include <QPointer>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form517 : public QWidget
{
    Q_OBJECT
public:
    explicit Form517(Session &session, QWidget *parent = nullptr);

    void ListWarehouseMovements();
    void NewWarehouseMovement();
    void EditWarehouseMovement();
    void SaveWarehouseMovement();
    void DeleteWarehouseMovement();
    void PrintWarehouseMovements();
    // Enter in "Palet Sy.": the quantity against the stored movements, the edited one included.
    bool CheckPalletQuantity();
    // Enter in "İş Emri No", or a pick of the work-order list.
    bool LoadWorkOrder();
    void closeScreen();

    QToolButton *command1, *command2, *command3, *command6, *command7;
    QComboBox *Combo1;
    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Command4;
    Grid *MSFlexGrid1;
    QLabel *Label25;

    QGroupBox *Frame1, *Frame2;
    DateBox *Maskedbox1;
    QLineEdit *Text5, *Text13, *Text14, *Text15, *Text16, *Text9, *Text10, *Text1, *Text4;
    MoneyBox *Text2;
    QCheckBox *Check1;
    QLabel *Label4, *Label5;
    QPushButton *Command8, *Command10, *Command11, *Command13, *Command12;

private:
    QWidget *buildPanel();
    void declareKeys(KeyTable &keys);
    void openChooser();
    void chooseKind(const QString &kind);
    void openWorkOrderList();
    void closePanel();

    Session &m_session;
    Money m_number; // the movement on the panel; 0 for a new one
};

} // namespace zepo::logistics
