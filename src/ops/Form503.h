// Form503: ARAÇ OPERASYONLAR: the day sheet of vehicles and machines hired out, with the crew of
// each operation picked from a staff grid that drops down under its "Personel" cell.
#pragma once

#include "ops/daily/operation_day.h"
#include "ui/card_controller.h"

#include <QWidget>
#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace zepo {
class DateBox;
class Grid;
struct Session;
} // namespace zepo

namespace zepo::ops {

class Form503 : public QWidget
{
    Q_OBJECT
public:
    explicit Form503(Session &session, QWidget *parent = nullptr);

    // Day-grid columns by what they hold.
    enum Column {
        VoucherCol = 0,
        PlateCol = 1,
        StartCol = 2,
        EndCol = 3,
        AccountCol = 4,
        TitleCol = 5,
        SiteCol = 6,
        WorkCol = 7,
        CrewCol = 8,
        AmountCol = 12,
        CollectedCol = 13,
        PostedCol = 14,
        InvoicedCol = 15,
        VehicleNoCol = 20,
        IdCol = 21,
        HireVoucherCol = 24,
        HireAccountCol = 25,
        HireTitleCol = 26,
        HireAmountCol = 27,
        ColumnCount = 28
    };

    CardController &card() { return m_card; }
    CrewDay &crew() { return m_crew; }
    void LoadOperationDay();
    void StartNewOperations();
    void OpenCrewPicker();
    void ExportOperationDay();

    // Filled by the row save, delete, amount correction and posting of the day.
    std::function<bool()> saveRows = [] { return false; };
    std::function<void()> deleteRow, correctRow, openAmount, confirmAmount, postDay;

    DateBox *DTPicker1;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QLineEdit *Text1, *MaskEdBox1, *Text2;
    QLabel *Label2, *Label3, *Label4, *Label5;
    QPushButton *Command1, *Command2, *Command3, *command5, *b6;
    QToolButton *b5;

private:
    void buildGrids();
    void focusMoved(QWidget *old, QWidget *now);
    void declareKeys();
    void showDayTotal();
    void placeEditor();
    void parkEditors();
    void enterInText();
    void moveTo(int row, int col);
    void takeAccount(const QString &code);
    void takeVehicle(const QString &no);
    void askNewAccount();
    void showStatement();
    void fillCrewGrid();
    void chooseCrew();
    void jumpToLetter(QChar letter);
    void placeHoursBox();
    void backToDayGrid(int col);
    QString voucherOfRow() const;
    OperationDayRow rowAt(int row) const;
    void wireDayActions();
    bool saveDay();
    void deleteSelected();
    void startCorrection();
    void openAmountBox();
    void storeAmount();
    void postTheDay();

    Session &m_session;
    CardController m_card {this};
    CrewDay m_crew;
    bool m_placing = false;
    bool m_amountOpen = false; // the amount box over a stored row, the day grid held on it
    int m_amountRow = 0;
};

} // namespace zepo::ops
