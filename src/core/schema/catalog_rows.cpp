#include "core/schema/catalog_rows.h"

#include "core/money.h"
#include "core/schema/catalog.h"

// The rows the catalogue declares, written and read by column name: the statement texts are
// composed from the declaration, the values bound.

namespace zepo {

namespace {

const schema::Table *declaredTable(const QString &name)
{
    return schema::catalog().find(name);
}

QString undeclaredTable(const QString &name)
{
    return undeclaredTableText(name);
}

// The declared spelling of each name, or the reason one is not a column of the table.
bool declaredNames(const schema::Table &table, const QStringList &names, QStringList *out, QString *error)
{
    for (const QString &n : names) {
        const schema::Column *c = table.column(n);
        if (!c) {
            *error = missingColumnText(table.name, n);
            return false;
        }
        *out << c->name;
    }
    return true;
}

QString quotedList(const Dialect &d, const QStringList &names, const QString &suffix, const QString &glue)
{
    QStringList out;
    for (const QString &n : names)
        out << d.quote(n) + suffix;
    return out.join(glue);
}

} // namespace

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

ExecResult Database::insertRow(const QString &table, const QVariantMap &row, Fit fit) const
{
    if (const schema::Table *t = declaredTable(table))
        return insertRow(*t, row, fit);
    ExecResult r;
    r.error = undeclaredTable(table);
    if (d)
        refused(QStringLiteral("INSERT INTO ") + table, &r.error);
    return r;
}

ExecResult Database::insertRow(const schema::Table &table, const QVariantMap &row, Fit fit) const
{
    ExecResult r;
    if (!isOpen()) {
        r.error = notConnectedText();
        return r;
    }
    const QStringList columns = row.keys();
    const size_t key = insertKey(table.name, columns);
    const InsertText *shape = nullptr;
    for (auto it = insertShapes().constFind(key); it != insertShapes().cend() && it.key() == key; ++it)
        if (it->table == table.name && it->columns == columns) {
            shape = &*it;
            break;
        }
    if (!shape) {
        const std::optional<InsertText> made = composeInsert(dialect(), table, columns);
        if (!made) {
            QStringList names;
            if (row.isEmpty() || !declaredNames(table, columns, &names, &r.error)) {
                if (r.error.isEmpty())
                    r.error = QStringLiteral("%1 tablosuna boş satır yazılamaz.").arg(table.name);
            }
            refused(QStringLiteral("INSERT INTO ") + dialect().quote(table.name), &r.error);
            return r;
        }
        shape = &*insertShapes().insert(key, *made);
    }
    QVariantList values = row.values();
    if (fit == Fit::CutTexts)
        cutTexts(&values, shape->widths);
    // A copy: the statement may change the schema and with it the shapes.
    return exec(QString(shape->sql), values);
}

ExecResult Database::updateRow(const QString &table, const QVariantMap &row, const QVariantMap &key) const
{
    if (const schema::Table *t = declaredTable(table))
        return updateRow(*t, row, key);
    ExecResult r;
    r.error = undeclaredTable(table);
    if (d)
        refused(QStringLiteral("UPDATE ") + table, &r.error);
    return r;
}

ExecResult Database::updateRow(const schema::Table &table, const QVariantMap &row,
                               const QVariantMap &key) const
{
    ExecResult r;
    QStringList names, keyNames;
    const Dialect &dl = dialect();
    const QString head = QStringLiteral("UPDATE ") + dl.quote(table.name);
    if (!isOpen()) {
        r.error = notConnectedText();
        return r;
    }
    // A key is required: an update without one would rewrite every row.
    if (row.isEmpty() || key.isEmpty() || !declaredNames(table, row.keys(), &names, &r.error)
        || !declaredNames(table, key.keys(), &keyNames, &r.error)) {
        if (r.error.isEmpty())
            r.error = QStringLiteral("%1 tablosunda güncellenecek satır belirsiz.").arg(table.name);
        refused(head, &r.error);
        return r;
    }
    return exec(head + QStringLiteral(" SET ")
                    + quotedList(dl, names, QStringLiteral(" = ?"), QStringLiteral(", "))
                    + QStringLiteral(" WHERE ")
                    + quotedList(dl, keyNames, QStringLiteral(" = ?"), QStringLiteral(" AND ")),
                row.values() + key.values());
}

NamedRow Database::selectRow(const QString &table, const QVariantMap &key, const QStringList &columns) const
{
    if (const schema::Table *t = declaredTable(table))
        return selectRow(*t, key, columns);
    NamedRow r;
    r.error = undeclaredTable(table);
    if (d)
        refused(QStringLiteral("SELECT FROM ") + table, &r.error);
    return r;
}

NamedRow Database::selectRow(const schema::Table &table, const QVariantMap &key,
                             const QStringList &columns) const
{
    NamedRow r;
    QStringList names, keyNames;
    const Dialect &dl = dialect();
    if (!isOpen()) {
        r.error = notConnectedText();
        return r;
    }
    if (!declaredNames(table, columns.isEmpty() ? table.columnNames() : columns, &names, &r.error)
        || !declaredNames(table, key.keys(), &keyNames, &r.error)) {
        refused(QStringLiteral("SELECT FROM ") + dl.quote(table.name), &r.error);
        return r;
    }
    QString sql = QStringLiteral("SELECT ") + quotedList(dl, names, {}, QStringLiteral(", "))
        + QStringLiteral(" FROM ") + dl.quote(table.name);
    if (!keyNames.isEmpty())
        sql += QStringLiteral(" WHERE ")
            + quotedList(dl, keyNames, QStringLiteral(" = ?"), QStringLiteral(" AND "));
    const Rows found = rows(sql + QStringLiteral(" LIMIT 1"), key.values());
    r.error = found.error;
    if (found.isEmpty())
        return r;
    r.found = true;
    for (int i = 0; i < names.size(); ++i) {
        const QVariant v = found.first().value(i);
        // Amounts come back exact, as Money.
        if (table.column(names[i])->type.type == ColumnType::Money && !v.isNull())
            r.values.insert(names[i], QVariant::fromValue(ToMoney(v)));
        else
            r.values.insert(names[i], v);
    }
    return r;
}

} // namespace zepo
