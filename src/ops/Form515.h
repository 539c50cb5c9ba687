// Form515: Araç Hesap Fiş Raporları: the sums of the bus-trip vouchers of a period for the plates
// and routes that begin with the texts given, and the takings of each ticket office.
#pragma once

#include "ops/vouchers/voucher_reports.h"

#include <QWidget>

class QComboBox;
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

class Form515 : public QWidget
{
    Q_OBJECT
public:
    explicit Form515(Session &session, QWidget *parent = nullptr);

    void RefreshVoucherReport();
    void PrintVoucherReport();
    // The print rows of the figures as shown.
    VoucherPrint shownPrint() const;

    DateBox *dt1, *dt2;
    QComboBox *Combo1;
    QLineEdit *text18, *Text4, *Text5, *Text1, *Text3, *Text6;
    QToolButton *B1, *b5, *b8;
    QPushButton *Command1;
    QLabel *Label21;
    Grid *MSFlexGrid1;

private:
    void takeVehicle(const QString &no);

    Session &m_session;
    VoucherReport m_shown;
};

} // namespace zepo::ops
