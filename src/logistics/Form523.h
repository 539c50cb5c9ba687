// Form523: Nakliye Operasyon Ekranı: the container trips of one day, typed line by line or read
// from a workbook, corrected, deleted and finalised; below them the earlier trips still open.
#pragma once

#include "logistics/trips/transport_operations.h"
#include "core/screen_args.h"
#include "ui/card_controller.h"

#include <QWidget>

class QCheckBox;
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

class Form523 : public QWidget
{
    Q_OBJECT
public:
    explicit Form523(Session &session, QWidget *parent = nullptr);

    CardController &card() { return m_card; }
    void LoadTransportDay();
    void NewTransportEntry();
    void EditTransportRow();
    void DeleteTransportRow();
    void FinaliseTransportRow();
    bool SaveTransportOperations();
    void ImportOperationsFromExcel();

    DateBox *DTPicker1;
    QCheckBox *Check1;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QLabel *Label2, *Label3, *Label4, *Label5, *Label6;
    QLineEdit *Text1, *Text6;
    QPushButton *b5, *b6, *Command1, *excel_buton, *Command5, *Command2, *Command3;
    QGroupBox *Frame1;

private:
    void buildGrids();
    void declareKeys();
    void focusMoved(QWidget *old, QWidget *now);
    void placeEditor();
    void parkEditor();
    void moveTo(int row, int col);
    void enterInText();
    void keyInGrid(int key);
    void showLines(const QList<TripLine> &lines);
    TripLine lineAt(int row) const;
    void setLine(int row, const TripLine &line);
    void enterDriver(int row, const QString &typed);
    void pickList(const QString &list, const ScreenArgs &request = {});
    void takeWorkOrder(const QString &number);
    void takeVehicle(const QString &no);
    void takeStaff(const QString &code);
    void takeAccount(const QString &code);
    void jumpFromGrid();
    void openWorkbookPanel();
    void chooseWorkbook();
    void backToBrowse();

    Session &m_session;
    CardController m_card {this};
    bool m_placing = false;
};

} // namespace zepo::logistics
