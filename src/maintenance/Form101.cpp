#include "maintenance/Form101.h"

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

Form101::Form101(Session &session, QWidget *parent)
    : MassDeleteScreen(session, u"Form101"_s, u"KAYITLARI SİL"_s, recordDeletes(), parent)
{
}

} // namespace zepo::maintenance
