// "KAYITLARI SİL": one button per business area whose cards are emptied with their movements.
#pragma once

#include "maintenance/Form100.h"

namespace zepo::maintenance {

class Form101 : public MassDeleteScreen
{
    Q_OBJECT
public:
    explicit Form101(Session &session, QWidget *parent = nullptr);
};

} // namespace zepo::maintenance
