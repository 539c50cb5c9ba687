// ARAÇ LİSTESİ: the vehicle cards, the vehicle picker of the logistics screens.
#pragma once

#include "lookups/lookup_list.h"

class QCheckBox;
class QComboBox;

namespace zepo::lookups {

class PeriodPanel;

class Form501 : public LookupList
{
    Q_OBJECT
public:
    explicit Form501(Session &session, QWidget *parent = nullptr);

    // Every showing puts the keys in the plate search.
    void applyArguments(const ScreenArgs &arguments) override;

    void FillVehicleList();
    void PrintVehicleList();
    void PrintVehicleAccountReport(const QDate &first, const QDate &last);

protected:
    void refill() override { FillVehicleList(); }

private:
    void openAccountPanel();

    QCheckBox *Check1; // trailers too
    PeriodPanel *Frame3;
    QComboBox *Combo5; // operations
};

} // namespace zepo::lookups
