// Form514: Araç Hesap Fiş Listesi: the bus-trip vouchers of a period, for one plate or all, with
// their details and cash totals; a voucher opens on the voucher screen, the list prints.
#pragma once

#include "ops/vouchers/voucher_reports.h"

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
struct Session;
} // namespace zepo

namespace zepo::ops {

class Form514 : public QWidget
{
    Q_OBJECT
public:
    explicit Form514(Session &session, QWidget *parent = nullptr);

    void FillVoucherList();
    void OpenListedVoucher();
    void PrintVoucherList();
    const QList<VoucherListRow> &listed() const { return m_listed; }

    DateBox *DTPicker1, *DTPicker2, *MaskEdBox1, *MaskEdBox2;
    QComboBox *Combo2;
    QCheckBox *Check1;
    QPushButton *Comm, *command1, *command7;
    QToolButton *b5;
    Grid *MSFlexGrid1;
    QLineEdit *Text3, *Text1;
    QLabel *Label5, *Label2;
    QGroupBox *Frame1;

private:
    void openPrintPanel();

    Session &m_session;
    KeyTable *m_keys;
    QList<VoucherListRow> m_listed;
};

} // namespace zepo::ops
