#include "core/db/ordered_insert.h"

#include "core/schema/catalog.h"

#include <QHash>

namespace zepo {

size_t insertKey(const QString &table, const QStringList &columns)
{
    size_t key = qHash(table);
    for (const QString &c : columns)
        key = qHashMulti(key, c);
    return key;
}

std::optional<InsertText> composeInsert(const Dialect &dl, const schema::Table &table,
                                        const QStringList &columns)
{
    InsertText made;
    made.table = table.name;
    made.columns = columns;
    QStringList quoted, marks;
    for (const QString &name : columns) {
        const schema::Column *c = table.column(name);
        if (!c)
            return std::nullopt;
        quoted << dl.quote(c->name);
        marks << QStringLiteral("?");
        const bool text = c->type.type == ColumnType::Varchar || c->type.type == ColumnType::Char;
        made.widths << (text ? c->type.length : 0);
    }
    if (columns.isEmpty())
        return std::nullopt;
    made.sql = QStringLiteral("INSERT INTO ") + dl.quote(table.name) + QStringLiteral(" (")
        + quoted.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + marks.join(QStringLiteral(", "))
        + QLatin1Char(')');
    return made;
}

void cutTexts(QVariantList *values, const QList<int> &widths)
{
    for (int i = 0; i < values->size(); ++i) {
        const QVariant &v = values->at(i);
        const int width = widths.at(i);
        if (width > 0 && v.typeId() == QMetaType::QString
            && static_cast<const QString *>(v.constData())->size() > width)
            (*values)[i] = v.toString().left(width);
    }
}

ExecResult insertInOrder(const Database &db, const QString &table, const ColumnValues &row, Fit fit)
{
    QStringList columns;
    QVariantList values;
    columns.reserve(row.size());
    values.reserve(row.size());
    for (const auto &[name, value] : row) {
        columns << name;
        values << value;
    }
    // Texts depend on the engine alone; each thread keeps its own.
    static thread_local QMultiHash<size_t, InsertText> kept[2];
    QMultiHash<size_t, InsertText> &texts = kept[db.engine() == Engine::SQLite ? 0 : 1];
    const size_t key = insertKey(table, columns);
    const InsertText *found = nullptr;
    for (auto it = texts.constFind(key); it != texts.cend() && it.key() == key; ++it)
        if (it->table == table && it->columns == columns) {
            found = &*it;
            break;
        }
    if (!found) {
        const schema::Table *declared = schema::catalog().find(table);
        std::optional<InsertText> made
            = declared ? composeInsert(db.dialect(), *declared, columns) : std::nullopt;
        if (!made) {
            // The kernel's own insert says what is wrong, as for any writer.
            QVariantMap map;
            for (const auto &[name, value] : row)
                map.insert(name, value);
            return db.insertRow(table, map, fit);
        }
        found = &*texts.insert(key, *made);
    }
    if (fit == Fit::CutTexts)
        cutTexts(&values, found->widths);
    return db.exec(found->sql, values);
}

} // namespace zepo
