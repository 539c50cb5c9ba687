// Form47: the period invoice analysis ("FATURA"): one row per title of the chosen kind's
// invoices in the period, and the prints made from that list.
#pragma once

#include "orders/lists/invoice_lists.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

namespace zepo {
struct Session;
class DateBox;
class Grid;
class KeyTable;
} // namespace zepo

namespace zepo::orders {

enum class ExportList;

class Form47 : public QWidget
{
    Q_OBJECT
public:
    explicit Form47(Session &session, QWidget *parent = nullptr);

    void FillFirmInvoiceTotals();
    void PrintFirmTotals();
    void PrintSlipsByNumber();
    void PrintSlipsOfTitles();
    void PrintBaBs();
    void PrintExportList(ExportList list);
    // Sends the period's invoices to the outside accounting package.
    void ExportToOutsidePackage(bool asDispatch);

    QComboBox *Combo1;
    DateBox *DTPicker1, *DTPicker2;
    QPushButton *Comm, *Command6, *Command1, *b9, *Command3, *command4, *command7, *Command5, *b8;
    QCheckBox *Check1;
    Grid *MSFlexGrid1;
    QLineEdit *Text1;
    QGroupBox *Frame1;
    QLineEdit *Text2, *Text3;
    QPushButton *b5, *Command2;
    QPushButton *Command9;
    QGroupBox *Frame2;
    QComboBox *Combo2;
    QLineEdit *Text4;
    QPushButton *Command8, *Command11, *Command10;

private:
    QChar kindLetter() const;
    void print(const QString &report, const QString &table, const ReportRows &rows);

    Session &m_session;
    KeyTable *m_keys;
    QList<FirmTotal> m_listed; // the list as last filled
};

} // namespace zepo::orders
