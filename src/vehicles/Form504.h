// Form504: what falls due for the firm's vehicles ("VADESİ GELEN ARAÇ EVRAKLARI / ÖDEMELERİ"):
// the cards' expiry dates within the next days or past and, when asked, the open periodic jobs
// and fines; a row opens its vehicle's card.
#pragma once

#include "vehicles/due/due_items.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
struct Session;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::vehicles {

class Form504 : public QWidget
{
    Q_OBJECT
public:
    explicit Form504(Session &session, QWidget *parent = nullptr);

    // Lists again what falls due; false when the vehicle cards could not be read (the screen then
    // closes after saying so).
    bool DueVehicleDocumentsScan();
    // "İŞLEMİ SONUÇLANDIR": the current periodic job or fine off the list after three questions.
    void concludeCurrent();
    void printList();
    void exportList();
    // Enter or a double click: the card of the row's vehicle.
    void openVehicle(int row);

    QComboBox *Combo1;
    QCheckBox *Check1;
    QPushButton *Command2;
    Grid *MSFlexGrid1;
    QLineEdit *Text11;
    QLabel *Label1, *Label5;
    QToolButton *b6, *command3, *Command4, *COmmand1;

private:
    void declareKeys();
    const DueVehicleItem *currentItem() const;

    Session &m_session;
    KeyTable *m_keys;
    QList<DueVehicleItem> m_items;
};

} // namespace zepo::vehicles
