// The home screen as far as the account agenda needs it: its refill, counted.
#pragma once

#include <QWidget>

namespace zepo::test {

class StandInHome : public QWidget
{
    Q_OBJECT
public:
    Q_INVOKABLE void aktar() { ++refills; }
    int refills = 0;
};

} // namespace zepo::test
