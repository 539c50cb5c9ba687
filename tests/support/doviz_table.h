// The master table of day rates, as declared (or in its plain form until it is declared).
#pragma once

#include "core/db/database.h"
#include "core/schema/catalog.h"

namespace zepo::test {

inline void createDovizTable(const Database &master)
{
    if (const schema::Table *doviz = schema::catalog().find(QStringLiteral("doviz")))
        schema::ensureTable(master, *doviz);
    else
        master.exec(
            QStringLiteral("CREATE TABLE doviz (tarih TIMESTAMP, dolar NUMERIC(19,4), euro NUMERIC(19,4), "
                           "sterlin NUMERIC(19,4), yen NUMERIC(19,4), ozel NUMERIC(19,4))"));
}

} // namespace zepo::test
