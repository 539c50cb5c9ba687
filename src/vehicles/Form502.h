// Form502: the ledger of one vehicle ("ARAÇ HAREKETLERİ"): its movements under a filter with a
// running balance and the totals; the entry, the delete and the printing plug in by name.
#pragma once

#include "ui/screen_registry.h"
#include "vehicles/ledger/vehicle_ledger.h"
#include "vehicles/ledger/vehicle_ledger_report.h"

#include <QWidget>

class QComboBox;
class QGroupBox;
class QLineEdit;
class QToolButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::vehicles {

struct VehicleLedger;
struct ListedVehicleMovement;

class MovementEntryPanel;

class Form502 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form502(Session &session, QWidget *parent = nullptr);
    ~Form502() override;

    // VehicleRequest: that vehicle listed.
    void applyArguments(const ScreenArgs &arguments) override;

    Session &session() const { return m_session; }
    VehicleLedgerFilter filter() const;
    // The card of `code` and its movements under the chosen filter; a code no card has clears the
    // screen.
    void ListVehicleMovements(const QString &code);
    // The vehicle's card totals summed again and the vehicle listed again.
    void ReloadVehicleLedger(qint64 vehicleNo);
    void ClearLedgerHeader();
    void OpenNewMovementPanel();
    // F9, "yaz": the first request asks for the range ("Rapor Tarihleri"), the next prints it.
    void PrintVehicleLedger();
    // "Excele Yazdır": the listed rows of the range into the template workbook.
    void ExportVehicleLedger();
    // F7 and "sil": the current movement with its payment side, after three questions.
    void deleteMovement();
    ListedVehicleMovement currentMovement() const;
    // "ara", "yeni", "sil", "yaz", "cik".
    void RunVehicleLedgerCommand(const QString &word);
    // What the entry panel offers, read at load.
    const VehicleLedgerChoices &choices() const { return m_choices; }

    // Each time the screen becomes the active one: a vehicle left in the mailbox is listed.
    void activated();

    bool vehicleLoaded() const { return m_loaded; }
    qint64 vehicleNo() const;

    QLineEdit *Text1, *Text2, *Text3, *Text4, *Text5, *Text6;
    QLineEdit *kno, *Text10, *Text17, *Text18; // hidden: the vehicle number, the plain totals
    QComboBox *Combo5;
    Grid *MSFlexGrid1;
    QToolButton *b10, *b9, *b4, *CN1, *b1;
    MovementEntryPanel *Frame1; // the entry of a new movement
    QGroupBox *Frame6; // "Rapor Tarihleri"
    DateBox *maskedbox3, *MASKEDBOX2;
    QToolButton *cmyaz, *Cmd_excelprn, *cmip;

private:
    QWidget *buildHeader();
    QWidget *buildReportDates();
    void printRange();
    bool rangeReadable() const;
    VehicleLedgerReportCard reportCard() const;
    void declareKeys();
    void openVehicleList();
    void showLedger(const VehicleLedger &ledger);
    void followData();

    Session &m_session;
    KeyTable *m_keys;
    VehicleLedgerChoices m_choices;
    bool m_loaded = false;
};

} // namespace zepo::vehicles
