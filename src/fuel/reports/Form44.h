// Form44: GÜNLÜK TOTALİZÖR: each pump, nozzle and product read on a day, with its shifts summed.
#pragma once

#include "fuel/reports/totalizer_view.h"

namespace zepo::fuel {

class Form44 : public TotalizerView
{
    Q_OBJECT
public:
    explicit Form44(Session &session, QWidget *parent = nullptr);
};

} // namespace zepo::fuel
