#include "core/data_events.h"

namespace zepo {

DataEvents &dataEvents()
{
    static DataEvents events;
    return events;
}

} // namespace zepo
