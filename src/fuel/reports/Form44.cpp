#include "fuel/reports/Form44.h"

namespace zepo::fuel {

Form44::Form44(Session &session, QWidget *parent)
    : TotalizerView(session, TotalizerPeriod::Day, {1000, 1000, 1450, 1650, 1200, 1650, 1550, 1950}, parent)
{
    setObjectName(QStringLiteral("Form44"));
}

} // namespace zepo::fuel
