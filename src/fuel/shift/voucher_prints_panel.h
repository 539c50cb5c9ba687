// The shift details screen's voucher prints: "SEÇİLEN FİŞİ YAZDIR" for the current line's credit
// voucher and "NUMARA SIRALI FİŞLERİ YAZDIR" with its panel of report dates.
#pragma once

#include <QObject>

class QCheckBox;
class QGroupBox;
class QPushButton;

namespace zepo {
class DateBox;
struct Session;
} // namespace zepo

namespace zepo::fuel {

class Form9;

class VoucherPrintsPanel : public QObject
{
    Q_OBJECT
public:
    // Puts the two buttons after the screen's print button and the panel above its grid.
    VoucherPrintsPanel(Form9 *screen, const Session &session);

    void PrintSelectedVoucher();
    void OpenVoucherRangePanel();
    void PrintVoucherRange();

    QPushButton *FY, *cfis, *cyaz, *cipt;
    QGroupBox *Frame7;
    DateBox *maskedbox5, *MASKEDBOX2;
    QCheckBox *Check1;

private:
    Form9 *m_screen;
    const Session &m_session;
};

} // namespace zepo::fuel
