#include "core/schema/catalog.h"

#include <QtGlobal>

namespace zepo::schema {

const Registry &catalog()
{
    static const Registry registry = [] {
        Registry r;
        declareMasterTables(r);
        declareControlTables(r);
        declareAccountTables(r);
        declareMoneyTables(r);
        declareStockTables(r);
        declareInvoiceTables(r);
        declareStaffTables(r);
        declareFuelTables(r);
        declareLogisticsTables(r);
        return r;
    }();
    return registry;
}

const Table &table(const QString &name)
{
    const Table *t = catalog().find(name);
    if (!t)
        qFatal("undeclared table %s", qPrintable(name));
    return *t;
}

} // namespace zepo::schema
