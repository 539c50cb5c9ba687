// Form42: AYLIK TOTALİZÖR: every nozzle's meters, litres and amount over a month.
#pragma once

#include "fuel/reports/totalizer_view.h"

namespace zepo::fuel {

class Form42 : public TotalizerView
{
    Q_OBJECT
public:
    explicit Form42(Session &session, QWidget *parent = nullptr);
};

} // namespace zepo::fuel
