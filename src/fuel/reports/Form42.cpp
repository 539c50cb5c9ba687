#include "fuel/reports/Form42.h"

namespace zepo::fuel {

Form42::Form42(Session &session, QWidget *parent)
    : TotalizerView(session, TotalizerPeriod::Month, {1000, 700, 1850, 1650, 1200, 1650, 1400, 2000}, parent)
{
    setObjectName(QStringLiteral("Form42"));
}

} // namespace zepo::fuel
