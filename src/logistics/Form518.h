// Form518: İş Emri Durumu / Faturalaştırma: the work orders of a period with what each has carried,
// has to carry, has not finalised and has invoiced; and the invoicing panel that turns a work
// order's finalised trips into sales invoices, with the correction of a trip's amounts.
#pragma once

#include "logistics/status/work_order_status.h"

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
class KeyTable;
struct Session;
} // namespace zepo

namespace zepo::logistics {

class Form518 : public QWidget
{
    Q_OBJECT
public:
    explicit Form518(Session &session, QWidget *parent = nullptr);

    void ListWorkOrderStatus();
    void ShowTripDetails();
    void PrintWorkOrderStatus();
    void ListInvoiceableTrips();
    void LoadInvoiceCustomer();
    void FetchInvoiceRate(bool selling);
    void ProposeInvoiceNumber();
    void markTrip(int row);
    void markAll();
    void RecomputeInvoiceTotals();
    void openAmountEditor();
    void closeAmountEditor();
    void CorrectTripAmount();
    void InvoiceWorkOrderTrips();

    QComboBox *Combo1, *Combo2, *Combo4;
    DateBox *DTPicker1, *DTPicker2, *maskedbox3, *DTPicker5;
    QPushButton *Command4, *Command1, *command6, *command7;
    Grid *MSFlexGrid1, *MSFlexGrid2;
    QLabel *Label8;
    QGroupBox *Frame10;
    QPushButton *n7, *Command2, *TMM, *b6, *command5, *Command3, *Cmipt;
    QCheckBox *Check4, *Check1, *Check3;
    QLineEdit *Text35, *Text27, *Text24, *Text1, *Text3, *Text2;
    QLabel *Label3, *Label4, *Label5, *Label6, *Label10, *Label12, *Label13, *Label14, *Label15, *Label16,
        *Label17;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildPanel();
    void declareKeys();
    void openAccountList();
    void fillTripGrid();
    QList<InvoiceableTrip> markedTrips() const;
    TripChargeView chargeView(int row) const;

    Session &m_session;
    KeyTable *m_keys = nullptr;
    QList<InvoiceableTrip> m_trips; // the panel's rows, in grid order
    int m_editorRow = 0, m_editorCol = -1; // the cell the amount editor is open over
    qint64 m_editorTrip = 0;
};

} // namespace zepo::logistics
