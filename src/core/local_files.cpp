#include "core/local_files.h"

#include "core/paths.h"
#include "core/reports/report_database.h"

namespace zepo {

namespace {

// Creates `table` with `columns` (all text) and one empty row when the table is missing or empty.
void ensureOneRowTable(const Database &db, const QString &table, const QStringList &columns)
{
    if (!db.isOpen())
        return;
    const Dialect &d = db.dialect();
    if (!d.tableExists(db, table)) {
        QStringList defs;
        for (const QString &c : columns)
            defs << d.quote(c) + QStringLiteral(" TEXT");
        db.exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quote(table), defs.join(QStringLiteral(", "))));
    }
    // A count that failed is no empty table: a second row would shadow the first.
    const Scalar rows = db.scalar(QStringLiteral("SELECT COUNT(*) FROM %1").arg(d.quote(table)));
    if (rows.ok() && rows.toInt() == 0)
        db.exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (NULL)")
                    .arg(d.quote(table), d.quote(columns.first())));
}

} // namespace

Database openLocalServersDatabase()
{
    Database db = Database::openLocalFile(localServersFile());
    ensureOneRowTable(db, QStringLiteral("bilgi"),
                      {QStringLiteral("bilgi1"), QStringLiteral("bilgi2"), QStringLiteral("bilgi3"),
                       QStringLiteral("bilgi4")});
    return db;
}

LocalServerNames readLocalServerNames()
{
    const Database db = openLocalServersDatabase();
    const QList<Row> rows
        = db.rows(QStringLiteral("SELECT bilgi3, bilgi4 FROM bilgi ORDER BY rowid LIMIT 1"));
    if (rows.isEmpty())
        return {};
    return {rows.first().value(0).toString(), rows.first().value(1).toString()};
}

QString lastFirmCode()
{
    const Database db = reports::openReportDatabase();
    return db.scalar(QStringLiteral("SELECT mad FROM mliste ORDER BY rowid LIMIT 1")).toString();
}

void rememberLastFirm(const QString &firmCode)
{
    const Database db = reports::openReportDatabase();
    db.exec(QStringLiteral("UPDATE mliste SET mad = ? WHERE rowid = (SELECT MIN(rowid) FROM mliste)"),
            {firmCode});
}

} // namespace zepo
