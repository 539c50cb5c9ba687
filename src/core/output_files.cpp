#include "core/output_files.h"

#include "core/dialogs.h"
#include "core/paths.h"
#include "core/services.h"

#include <QDir>
#include <QFileInfo>

namespace zepo {

using namespace Qt::StringLiterals;

QString outputFolder()
{
    return resolveCaseInsensitive(programDir(), u"ciktilar"_s);
}

QString outputPath(const QString &fileName, QString *error)
{
    const QString folder = outputFolder();
    if (!QDir().mkpath(folder)) {
        if (error)
            *error = u"Klasör oluşturulamadı: "_s + folder;
        return {};
    }
    return folder + u'/' + fileName;
}

QString newOutputPath(const QString &baseName, const QString &suffix, QString *error)
{
    const QString stamped = baseName + now().toString(u"-yyyyMMdd-HHmmss"_s);
    QString path = outputPath(stamped + suffix, error);
    for (int n = 2; !path.isEmpty() && QFileInfo::exists(path); ++n)
        path = outputPath(stamped + u'-' + QString::number(n) + suffix, error);
    return path;
}

bool showSavedFile(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (services().openDocument(path)) {
        say(u"Dosya Kaydedildi: "_s + shown, Icon::Information, u"Mesaj"_s);
        return true;
    }
    say(u"Dosya Kaydedildi: "_s + shown
            + u"\nDosya açılamadı: bu bilgisayarda dosyayı gösterecek bir program (xdg-open) başlatılamadı. "
              u"Dosyayı bulunduğu klasörden açabilirsiniz."_s,
        Icon::Warning, u"Uyarı"_s);
    return false;
}

} // namespace zepo
