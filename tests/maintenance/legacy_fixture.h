// Old Access files written as CSV folders, each table typed by the values given, else by the
// firm table it goes into.
#pragma once

#include "core/db/database.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "maintenance/legacy_import/csv_legacy_source.h"
#include "maintenance/legacy_import/mappings.h"

#include <QDir>
#include <gtest/gtest.h>

namespace zepo::test {

using maintenance::LegacyColumn;
using maintenance::LegacyType;
using maintenance::TableMapping;

inline LegacyType legacyTypeOf(const QVariant &v)
{
    if (v.typeId() == QMetaType::QString)
        return LegacyType::Text;
    if (v.typeId() == QMetaType::QDateTime)
        return LegacyType::DateTime;
    return LegacyType::Number;
}

inline LegacyType declaredLegacyType(const TableMapping &m, const QString &column)
{
    const schema::Table *t = schema::catalog().find(m.target);
    const schema::Column *c = t ? t->column(column) : nullptr;
    if (!c)
        return LegacyType::Text;
    switch (c->type.type) {
    case ColumnType::Date:
    case ColumnType::DateTime:
        return LegacyType::DateTime;
    case ColumnType::Varchar:
    case ColumnType::Char:
    case ColumnType::Text:
    case ColumnType::Blob:
        return LegacyType::Text;
    default:
        return LegacyType::Number;
    }
}

// Each column as "name:type", the type's number: 0 text, 1 number, 2 date-time.
inline QStringList typedNames(const QList<LegacyColumn> &columns)
{
    QStringList names;
    for (const LegacyColumn &c : columns)
        names << c.name + u':' + QString::number(int(c.type));
    return names;
}

// Table `m.source` in the folder of an old file: the columns the mapping reads but those in
// `without`, the rows by column name (the others NULL).
inline void writeLegacyTable(const QString &fileFolder, const TableMapping &m, const QList<QVariantMap> &rows,
                             const QStringList &without = {})
{
    QList<LegacyColumn> columns;
    for (const maintenance::ColumnMapping &c : m.columns) {
        const QString name = c.from.isEmpty() ? c.column : c.from;
        if (c.rule == maintenance::ValueRule::Constant || without.contains(name))
            continue;
        bool seen = false;
        for (const LegacyColumn &l : columns)
            seen = seen || l.name == name;
        if (seen)
            continue;
        LegacyColumn l {name, declaredLegacyType(m, name)};
        for (const QVariantMap &r : rows) {
            if (r.value(name).isValid() && !r.value(name).isNull())
                l.type = legacyTypeOf(r.value(name));
        }
        columns << l;
    }
    QList<maintenance::LegacyRow> values;
    for (const QVariantMap &r : rows) {
        maintenance::LegacyRow row;
        for (const LegacyColumn &l : columns)
            row << r.value(l.name);
        values << row;
    }
    ASSERT_TRUE(maintenance::CsvLegacySource::write(fileFolder, m.source, columns, values));
}

inline const TableMapping &legacyMapping(const QList<TableMapping> &tables, const QString &source)
{
    for (const TableMapping &t : tables) {
        if (t.source == source)
            return t;
    }
    ADD_FAILURE() << "no mapping " << source.toStdString();
    return tables.first();
}

// Every table of an old file, empty.
inline void writeEmptyLegacyFile(const QString &fileFolder, const QList<TableMapping> &tables)
{
    for (const TableMapping &t : tables)
        writeLegacyTable(fileFolder, t, {});
}

// A firm's folder with its four files, every table empty.
inline void writeEmptyLegacyFirm(const QString &firmFolder)
{
    writeEmptyLegacyFile(QDir(firmFolder).filePath(QStringLiteral("kondrel.mdb")),
                         maintenance::cardsAndMovementsTables());
    writeEmptyLegacyFile(QDir(firmFolder).filePath(QStringLiteral("index.mdb")), maintenance::indexTables());
    writeEmptyLegacyFile(QDir(firmFolder).filePath(QStringLiteral("fatura.mdb")),
                         maintenance::invoiceTables());
    writeEmptyLegacyFile(QDir(firmFolder).filePath(QStringLiteral("petrol.mdb")), maintenance::fuelTables());
}

// firma.mdb in the old data folder: the firms in file order, each with a name, an address and a date.
inline void writeLegacyFirmList(const QString &dataFolder, const QStringList &codes)
{
    TableMapping firma {QStringLiteral("firma"), QStringLiteral("firma")};
    for (const char *c :
         {"firkod", "firisim", "adres", "sehir", "vdaire", "vno", "sermaye", "girissif", "tel", "kurtarih"})
        firma.columns << maintenance::copied(QString::fromLatin1(c));
    QList<QVariantMap> rows;
    for (const QString &code : codes)
        rows << QVariantMap {{QStringLiteral("firkod"), code},
                             {QStringLiteral("firisim"), QStringLiteral("FİRMA ") + code},
                             {QStringLiteral("adres"), QStringLiteral("Çarşı")},
                             {QStringLiteral("sehir"), QStringLiteral("İZMİR")},
                             {QStringLiteral("vno"), QStringLiteral("123")},
                             {QStringLiteral("kurtarih"), QStringLiteral("01/01/2005")}};
    writeLegacyTable(QDir(dataFolder).filePath(QStringLiteral("firma.mdb")), firma, rows);
}

} // namespace zepo::test
