// The discount and invoicing panel of the statement ("Frame16"): the account's un-invoiced
// slips of a period, or the slips marked on the statement, with their discount, and the
// invoice data ("Frame10") whose Enter in the due date issues one invoice of them.
#pragma once

#include "invoices/requests.h"
#include "invoices/slip_totals.h"
#include "ui/screen_registry.h"

#include <QWidget>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace zepo {

class DateBox;
struct DiscountFigures;
class Grid;
class KeyTable;
struct Session;

namespace invoices {

class BatchInvoicePanel : public QWidget, public ScreenArgsReceiver
{
    Q_OBJECT
public:
    explicit BatchInvoicePanel(Session &session, QWidget *parent = nullptr);

    void applyArguments(const ScreenArgs &arguments) override;

    void ComputeDiscountBase(); // the amount of the period (or of the marks) and the discount
    void PostAccountDiscount(); // b17
    void OpenInvoiceFields(); // FTR_GO
    void ProposeNextNumber(); // TMM
    void IssueBatchInvoices(); // Enter in the due date or the term days

private:
    void bindKeys();
    void dueFromTerm();
    void rateEdited();
    void amountEdited();
    void showFigures(const DiscountFigures &figures);
    DocumentMode mode() const;

    Session &m_session;
    BatchPanelRequest m_request;
    QList<ItemDiscount> m_items;
    KeyTable *m_keys;

    QRadioButton *Option9, *Option10;
    DateBox *DTPicker1, *DTPicker2;
    QLabel *Label16;
    QLineEdit *Text16, *Text17, *Text1, *Text19, *Text18;
    Grid *MSFlexGrid3; // the account's discount lines
    QPushButton *b17, *FTR_GO, *TMM, *b16;
    QFrame *Frame10;
    DateBox *maskedbox3, *DTPicker5;
    QLineEdit *Text10, *Text35, *Text27, *Text24;
    QCheckBox *Check3, *Check4;
};

} // namespace invoices
} // namespace zepo
