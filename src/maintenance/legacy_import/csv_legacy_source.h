// Old files as folders of CSV tables: each file a folder, each table "<name>.csv" whose header
// names the columns with their types ("tarih:datetime,tutar:number,ack:text"), the rows as
// `mdb-export` writes them.
#pragma once

#include "maintenance/legacy_import/legacy_source.h"

namespace zepo::maintenance {

class CsvLegacySource : public LegacySource
{
public:
    QString open(const QString &folder, const QString &file) override;
    QStringList tables(QString *error) override;
    LegacyTable table(const QString &name, QString *error) override;
    QString readRows(const QString &name, const std::function<QString(const LegacyRow &)> &row) override;

    // Writes table `name` into the folder of an old file, made when missing.
    static bool write(const QString &fileFolder, const QString &name, const QList<LegacyColumn> &columns,
                      const QList<LegacyRow> &rows);

private:
    QString m_folder;
};

} // namespace zepo::maintenance
