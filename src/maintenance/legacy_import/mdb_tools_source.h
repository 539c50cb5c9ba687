// Old Access files read through Debian's mdbtools, each call a process of its own: the files are
// not trusted, so they are parsed outside the program.
#pragma once

#include "maintenance/legacy_import/legacy_source.h"

#include <QProcessEnvironment>

namespace zepo::maintenance {

class MdbToolsSource : public LegacySource
{
public:
    MdbToolsSource();

    QString open(const QString &folder, const QString &file) override;
    QStringList tables(QString *error) override;
    LegacyTable table(const QString &name, QString *error) override;
    QString readRows(const QString &name, const std::function<QString(const LegacyRow &)> &row) override;

    // How long one call may run before it is stopped.
    void setTimeout(int milliseconds) { m_timeout = milliseconds; }

private:
    // Runs `program` with `arguments` (no shell) and returns its output, or the reason it failed.
    bool run(const QString &program, const QStringList &arguments, QByteArray *output, QString *error) const;

    QString m_file;
    int m_timeout;
    QProcessEnvironment m_environment;
};

// The column types of `mdb-schema`'s table text; the columns in their order.
QList<LegacyColumn> parseMdbSchema(const QString &schema);

} // namespace zepo::maintenance
