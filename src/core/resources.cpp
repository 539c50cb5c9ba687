#include "core/resources.h"

#include "core/paths.h"
#include "core/workbook/excel.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace zepo {

QStringList installResources()
{
    QStringList failed;
    const QString home = programDir();

    QDir().mkpath(home + QStringLiteral("/raporlar"));
    QDirIterator it(QStringLiteral(":/raporlar"), QDir::Files);
    while (it.hasNext()) {
        const QString source = it.next();
        const QString target = programFile(QStringLiteral("raporlar/") + QFileInfo(source).fileName());
        if (QFileInfo::exists(target))
            continue;
        if (!QFile::copy(source, target)) {
            failed << target;
            continue;
        }
        QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner);
    }

    QDir().mkpath(home + QStringLiteral("/excel"));
    for (const QString &name : excelTemplateNames()) {
        const QString target = excelTemplatePath(name);
        if (QFileInfo::exists(target))
            continue;
        // A template with a fixed layout ships as it is; the others start blank.
        const QString shipped = QStringLiteral(":/excel/") + name;
        const bool made = QFileInfo::exists(shipped) ? QFile::copy(shipped, target)
                && QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::WriteOwner)
                                                     : Workbook::createBlank(target);
        if (!made)
            failed << target;
    }
    return failed;
}

} // namespace zepo
