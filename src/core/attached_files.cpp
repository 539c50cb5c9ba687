#include "core/attached_files.h"

#include "core/ini.h"
#include "core/paths.h"
#include "core/services.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace zepo {

QStringList openableFileKinds()
{
    QStringList kinds;
    for (const QString &k : ReadIniValue(u"Ayar"_s, u"Belge_Uzantilari"_s, settingsIni()).split(u','))
        if (const QString kind = k.trimmed().toLower().remove(u'.'); !kind.isEmpty())
            kinds << kind;
    return kinds.isEmpty() ? QStringList {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s} : kinds;
}

QString attachedFileRefusal(const QString &path)
{
    const QString wrongKind = u"Bu Dosya Türü Açılamaz!"_s;
    // "http://...", "file:...", "mailto:..."; a single letter before the colon is a drive.
    static const QRegularExpression address(u"^[A-Za-z][A-Za-z0-9+.-]+:"_s);
    if (address.match(path.trimmed()).hasMatch())
        return wrongKind;
    const QStringList kinds = openableFileKinds();
    const QFileInfo file(path);
    if (!kinds.contains(file.suffix().toLower()))
        return wrongKind;
    if (!file.isFile())
        return u"Dosya Bulunamadı!"_s;
    // A link named like a document may lead to anything.
    if (!kinds.contains(QFileInfo(file.canonicalFilePath()).suffix().toLower()))
        return wrongKind;
    return {};
}

QString openAttachedFile(const QString &path)
{
    if (const QString refusal = attachedFileRefusal(path); !refusal.isEmpty())
        return refusal;
    if (!services().openDocument || !services().openDocument(QFileInfo(path).absoluteFilePath()))
        return u"Dosya Açılamadı!"_s;
    return {};
}

} // namespace zepo
