// The old edition's Access files as tables of typed rows, whatever reads them.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace zepo::maintenance {

// What a value of an old column is: text (a QString), a number (Money when it fits, else a
// double), or a date-time (QDateTime). NULL is an invalid QVariant whatever the type.
enum class LegacyType { Text, Number, DateTime };

struct LegacyColumn
{
    QString name;
    LegacyType type = LegacyType::Text;
};

struct LegacyTable
{
    QList<LegacyColumn> columns;
    // The column's position, matched without regard to case as Access does; -1 when missing.
    int index(const QString &column) const;
};

using LegacyRow = QVariantList;

// A date the old file holds but mdbtools cannot print (before 1899-12-30: "1900-01-00"), read as
// NULL; `row` 1 is the first row, `column` a position in the table's columns.
struct UnprintedDate
{
    int row = 0;
    int column = 0;
};

class LegacySource
{
public:
    virtual ~LegacySource() = default;
    // Opens `file` in `folder`, both names matched without regard to case (FIRMA.MDB). The reason
    // when it cannot be opened, empty on success.
    virtual QString open(const QString &folder, const QString &file) = 0;
    virtual QStringList tables(QString *error) = 0;
    virtual LegacyTable table(const QString &name, QString *error) = 0;
    // Hands every row of `name` to `row` in the order of the file; stops at the first error,
    // its own or the one `row` returns.
    virtual QString readRows(const QString &name, const std::function<QString(const LegacyRow &)> &row) = 0;

    // The dates the last readRows read as NULL since they could not be printed.
    const QList<UnprintedDate> &unprintedDates() const { return m_unprinted; }

protected:
    QList<UnprintedDate> m_unprinted;
};

// The path of entry `name` in `folder`, its case ignored; empty when there is none.
QString findLegacyEntry(const QString &folder, const QString &name);

// How the first line of exported rows names the columns: `Names` as mdb-export writes them,
// `Typed` as "name:type" (the CSV folders).
enum class HeaderLine { Names, Typed };

// Rows as `mdb-export` writes them: comma between fields, text in double quotes with a quote
// doubled inside, line breaks kept inside quotes, NULL an empty unquoted field; dates as
// "yyyy-MM-dd HH:mm:ss" (or the day alone). The first line must name `columns` in their order: on
// a damaged file the tools print other lines first. Hands each row's values typed by `columns`; a
// value that does not read as its type is an error naming the line. A date mdbtools could not
// print is NULL and listed in `unprinted` when given.
QString parseExportedRows(const QByteArray &data, const QList<LegacyColumn> &columns, HeaderLine header,
                          const std::function<QString(const LegacyRow &)> &row,
                          QList<UnprintedDate> *unprinted = nullptr);

// One field of those rows as its type; false when it does not read as one.
bool readLegacyField(const QString &text, bool quoted, LegacyType type, QVariant *value);

} // namespace zepo::maintenance
