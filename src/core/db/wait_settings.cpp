#include "core/db/wait_settings.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QMutex>
#include <QRegularExpression>
#include <QSet>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <utility>

namespace zepo {

Q_LOGGING_CATEGORY(lcSettings, "zepo.settings")

namespace {

QMutex complaintsLock;
// Each value complained of once, as a start reads it more than once.
QSet<QString> complainedOf;
QStringList untold;

QString seconds(int milliseconds)
{
    QLocale turkish(QLocale::Turkish, QLocale::Turkey);
    turkish.setNumberOptions(QLocale::OmitGroupSeparator);
    return turkish.toString(milliseconds / 1000.0, 'g', 12);
}

void complain(const QString &key, const QString &written, const QString &why, int usedMs)
{
    const QMutexLocker locked(&complaintsLock);
    if (complainedOf.contains(key + u'=' + written))
        return;
    complainedOf.insert(key + u'=' + written);
    const QString text = QStringLiteral("ayar.ini dosyasında [Ayar] %1 = %2: %3; %4 saniye kullanılıyor.")
                             .arg(key, written, why, seconds(usedMs));
    qCWarning(lcSettings).noquote() << text;
    untold << text;
}

} // namespace

int waitSettingMilliseconds(const QString &key, int defaultMs, int topMs)
{
    const QString written = ReadIniValue(QStringLiteral("Ayar"), key, settingsIni()).trimmed();
    if (written.isEmpty())
        return defaultMs;
    QString text = written;
    // Written as Turkish writes numbers, dots group thousands ("1.000" is a thousand seconds) and a
    // comma is the decimal mark; a lone dot before other than three digits is a decimal point ("2.5"),
    // and so is one after a lone zero, which groups nothing ("0.500" is half a second). Grouped
    // thousands are told with the seconds taken: a point meant as a decimal would wait for ages.
    static const QRegularExpression grouped(QStringLiteral("^[1-9]\\d{0,2}(\\.\\d{3})+(,\\d*)?$"));
    const bool thousands = grouped.match(text).hasMatch();
    if (thousands)
        text.remove(u'.');
    text.replace(u',', u'.');
    bool ok = false;
    double secondsWritten = QLocale::c().toDouble(text, &ok);
    // A number too small or too large for a double ("1e-400", "1e400") is still a number.
    static const QRegularExpression scientific(QStringLiteral("^\\+?(\\d+\\.?\\d*|\\.\\d+)[eE][+-]?\\d+$"));
    if (!ok && scientific.match(text).hasMatch()) {
        const QByteArray latin = text.toLatin1();
        errno = 0;
        const double read = std::strtod(latin.constData(), nullptr);
        if (errno == ERANGE) {
            ok = true;
            secondsWritten = read > 1 ? std::numeric_limits<double>::infinity()
                                      : std::numeric_limits<double>::denorm_min();
        }
    }
    if (!ok || std::isnan(secondsWritten) || secondsWritten < 0) {
        complain(key, written, QStringLiteral("saniye olarak okunamadı"), defaultMs);
        return defaultMs;
    }
    const double milliseconds = secondsWritten * 1000;
    if (milliseconds > topMs) {
        complain(key, written, QStringLiteral("en çok %1 saniye olabilir").arg(seconds(topMs)), topMs);
        return topMs;
    }
    if (milliseconds < 1) {
        complain(key, written, QStringLiteral("sıfırdan büyük olmalı"), 1);
        return 1;
    }
    const int taken = std::max(1, int(std::ceil(milliseconds)));
    if (thousands)
        complain(key, written,
                 QStringLiteral("nokta binlik ayracı olarak okundu (ondalık için virgül yazılır)"), taken);
    return taken;
}

QStringList takeWaitSettingComplaints()
{
    const QMutexLocker locked(&complaintsLock);
    return std::exchange(untold, {});
}

} // namespace zepo
