// İş Emri Listesi: the container-transport work orders of a period, the work-order picker of
// the logistics screens.
#pragma once

#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;

namespace zepo {
class DateBox;
}

namespace zepo::lookups {

class Form522 : public LookupList
{
    Q_OBJECT
public:
    explicit Form522(Session &session, QWidget *parent = nullptr);

    void FillWorkOrderList();
    void PrintWorkOrderList();

protected:
    void refill() override { FillWorkOrderList(); }
    void enterOnGrid() override;

private:
    DateBox *DTPicker1, *DTPicker2;
    QComboBox *Combo1; // status
    QComboBox *Combo2; // customer
    QCheckBox *Check1; // details
};

} // namespace zepo::lookups
