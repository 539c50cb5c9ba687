// Old Access files read through Debian's mdbtools, each call a process of its own: the files are
// not trusted, so they are parsed outside the program.
#pragma once

#include "maintenance/legacy_import/legacy_source.h"

#include <QProcessEnvironment>

namespace zepo::maintenance {

// What one call of a tool may take before it is stopped. On a damaged file the tools may write
// warnings or rows without end; a sound file gives no warning and a bounded output.
struct MdbToolLimits
{
    int timeout = 10 * 60 * 1000; // a large table on a slow disk
    // The output: a base for names and schemas, and a multiple of the file's size that no table
    // reaches (yes/no columns, the densest, print two bytes per bit, and a row takes bytes of its
    // own besides).
    qint64 outputBase = 1 << 20;
    qint64 outputPerFileByte = 16;
    // The warnings kept for the log; past them the tool is stopped.
    qint64 warningBytes = 16 * 1024;
    int warningLines = 20;
};

class MdbToolsSource : public LegacySource
{
public:
    MdbToolsSource();

    QString open(const QString &folder, const QString &file) override;
    QStringList tables(QString *error) override;
    LegacyTable table(const QString &name, QString *error) override;
    // Refuses a table whose rows do not follow its schema's names or whose count differs from
    // `mdb-count`'s, before handing any row.
    QString readRows(const QString &name, const std::function<QString(const LegacyRow &)> &row) override;

    void setLimits(const MdbToolLimits &limits) { m_limits = limits; }

private:
    // Runs `program` with `arguments` (no shell) and returns its output, or why `subject` (the file
    // or one of its tables) could not be read. The tool's own words go to the log only.
    bool run(const QString &program, const QStringList &arguments, const QString &subject, QByteArray *output,
             QString *error) const;
    QString tableSubject(const QString &name) const;

    QString m_file;
    qint64 m_fileSize = 0;
    MdbToolLimits m_limits;
    QProcessEnvironment m_environment;
};

// The columns of `mdb-schema`'s table text in their order, typed, whatever their constraints.
QList<LegacyColumn> parseMdbSchema(const QString &schema);

// Why a tool failed, in Turkish, from what it wrote to its error output; empty when unknown.
QString mdbToolFailure(const QByteArray &errors);

} // namespace zepo::maintenance
