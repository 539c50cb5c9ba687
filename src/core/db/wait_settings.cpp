#include "core/db/wait_settings.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cmath>

namespace zepo {

Q_LOGGING_CATEGORY(lcSettings, "zepo.settings")

int waitSettingMilliseconds(const QString &key, int defaultMs, int topMs)
{
    const QString written = ReadIniValue(QStringLiteral("Ayar"), key, settingsIni()).trimmed();
    if (written.isEmpty())
        return defaultMs;
    QString text = written;
    // Written as Turkish writes numbers, dots group thousands ("1.000" is a thousand seconds) and a
    // comma is the decimal mark; a lone dot before other than three digits is a decimal point ("2.5").
    static const QRegularExpression grouped(QStringLiteral("^\\d{1,3}(\\.\\d{3})+(,\\d*)?$"));
    if (grouped.match(text).hasMatch())
        text.remove(u'.');
    text.replace(u',', u'.');
    bool ok = false;
    const double seconds = QLocale::c().toDouble(text, &ok);
    if (!ok || std::isnan(seconds) || seconds < 0) {
        // Said once a value: a start reads it more than once.
        static QMutex loggedLock;
        static QSet<QString> logged;
        const QMutexLocker locked(&loggedLock);
        if (!logged.contains(key + u'=' + written)) {
            logged.insert(key + u'=' + written);
            qCWarning(lcSettings).noquote()
                << "ayar.ini [Ayar]" << key << "=" << written << "is not a number of seconds; the default of"
                << defaultMs / 1000.0 << "s is used";
        }
        return defaultMs;
    }
    const double milliseconds = seconds * 1000;
    if (milliseconds >= topMs)
        return topMs;
    return std::max(1, int(std::ceil(milliseconds)));
}

} // namespace zepo
