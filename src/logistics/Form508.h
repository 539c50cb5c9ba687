// Form508: Sefer Kayıt Ekranı: the container trips of the statement's account typed line by
// line and posted at once.
#pragma once

#include "core/screen_args.h"
#include "logistics/transport/trip_entry.h"
#include "ui/key_table.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
class DateBox;
class Grid;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form508 : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit Form508(Session &session, QWidget *parent = nullptr);
    void applyArguments(const ScreenArgs &arguments) override;

    bool SaveTripEntries();
    void ShowTripLine(int row);
    void RebuildLines(); // Command1
    void AskToClose();

    QLabel *Label14, *Label21, *Label27;
    DateBox *DTPicker1;
    QLineEdit *Text39, *Text19, *Text41, *Text20, *Text21, *Text15, *Text24, *Text17, *Text18, *Text14,
        *Text23, *Text13, *Text6, *Text1, *Text3, *Text2, *Text11, *Text10, *Text12, *Text4, *Text16, *Text5,
        *Text40, *Text7, *Text9, *Text8, *Text22;
    QComboBox *Combo5, *Combo2, *Combo1, *Combo6;
    QCheckBox *Check1;
    QGroupBox *Frame1;
    QPushButton *Command1, *B1, *command4, *command6;
    QLabel *Label13; // "Miktar"
    Grid *MSFlexGrid1;

private:
    void build();
    void declareKeys();
    void wireFields();
    void setCell(int col, const QString &text);
    void ComputeTripLineTotal();
    void chooseType();
    void chooseRoute();
    void lookUpPlate();
    void lookUpSupplier();
    void setHired(bool hired);
    void nextLine();
    void linesEntered();
    void takeVehicle(const QString &no);
    void takeSupplier(const QString &code);

    Session &m_session;
    KeyTable *m_keys;
    TripEntryAccount m_account;
    bool m_showing = false;
    // The boxes of a line and the grid column each edits.
    QList<std::pair<QLineEdit *, int>> m_textBoxes, m_amountBoxes;
};

} // namespace zepo::logistics
