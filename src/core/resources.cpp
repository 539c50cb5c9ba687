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
        if (!QFileInfo::exists(target) && !Workbook::createBlank(target))
            failed << target;
    }
    return failed;
}

} // namespace zepo
