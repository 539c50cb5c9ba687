#include "postings/fitted_insert.h"

#include "core/schema/catalog.h"

namespace zepo::postings {

QString insertFitted(const Database &db, const QString &table, const QVariantMap &row)
{
    const schema::Table &declared = schema::table(table);
    QVariantMap fitted = row;
    for (auto it = fitted.begin(); it != fitted.end(); ++it) {
        const schema::Column *c = declared.column(it.key());
        if (c && c->type.type == ColumnType::Varchar && it.value().typeId() == QMetaType::QString)
            it.value() = it.value().toString().left(c->type.length);
    }
    const ExecResult r = db.insertRow(declared, fitted);
    return r.ok ? QString() : r.error;
}

} // namespace zepo::postings
