// Form403: TANKER İŞLEMLERİ: a tanker's operations listed, entered (fills, unloadings,
// transfers and sales to customers), corrected and deleted.
#pragma once

#include <QWidget>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
class MoneyBox;
} // namespace zepo

namespace zepo::fuel {

class StationGrid;

class Form403 : public QWidget
{
    Q_OBJECT
public:
    explicit Form403(Session &session, QWidget *parent = nullptr);

    qint64 loaded() const { return m_tanker; }
    void LoadTankerOperations(qint64 tanker);
    void StartTankerOperation();
    // The list row under the cursor opened for correction.
    void OpenForCorrection();
    void DeleteSelected();
    void ChooseKind(const QString &kind);
    // The save of the panel: the sale for SATIŞ, else the movement.
    void Save();
    void HidePanel();
    bool correcting() const { return m_correcting > 0; }

    // The tanker shown.
    QLineEdit *Text2, *Text3, *Text4, *Text1, *Text5, *Text6;
    Grid *MSFlexGrid1; // the operations
    QPushButton *B1, *b2, *b3, *b5, *b8;

    // The entry panel.
    QGroupBox *Frame1, *Frame2, *Frame3;
    DateBox *DTPicker1;
    QLineEdit *Text7, *Text8, *Text9, *Text10, *Text13;
    QPushButton *Command6, *Command1, *Command2, *Command3, *Command5, *s3, *Command4;
    MoneyBox *Text29, *Text16; // quantity and price
    StationGrid *MSFlexGrid2; // the sale lines
    QLineEdit *Text12, *Text14; // their litres and amount
    QLabel *Label1;

    enum SaleColumn { AccountColumn, NameColumn, QuantityColumn, PriceColumn, AmountColumn };

private:
    void declareKeys(KeyTable &keys);
    void lookupStock();
    void lookupAccount();
    void saleEnter();
    void saleCellEdited(int row, int col);
    void resetSaleLines();
    void showSaleTotals();
    void openTankerList();
    void openStockList();
    void openAccountList();
    qint64 selectedOperation() const;

    Session &m_session;
    qint64 m_tanker = 0;
    qint64 m_correcting = 0; // the operation opened for correction
};

} // namespace zepo::fuel
