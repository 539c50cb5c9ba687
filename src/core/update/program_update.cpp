#include "core/update/program_update.h"

#include "core/backup_file.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/net/curl_transfer.h"
#include "core/paths.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

QString setting(const QString &key, const QString &fallback)
{
    const QString value = ReadIniValue(u"Ayar"_s, key, settingsIni()).trimmed();
    return value.isEmpty() ? fallback : value;
}

int positiveSetting(const QString &key, int fallback)
{
    bool ok = false;
    const int value = setting(key, QString()).toInt(&ok);
    return ok && value > 0 ? value : fallback;
}

// The address of a file of the server's login folder; the host may carry "ftp://" or "ftps://".
QByteArray urlOf(const UpdateSettings &s, const QString &remoteFile)
{
    QString host = s.host;
    QString scheme = u"ftp"_s;
    const qsizetype sep = host.indexOf(u"://"_s);
    if (sep > 0) {
        scheme = host.left(sep).toLower();
        host = host.mid(sep + 3);
    }
    while (host.endsWith(u'/'))
        host.chop(1);
    QUrl url;
    url.setScheme(scheme);
    url.setHost(host);
    url.setPath(u'/' + remoteFile);
    return url.toEncoded();
}

void setCommonOptions(CURL *curl, const UpdateSettings &s, const QByteArray &user, const QByteArray &password)
{
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl_easy_setopt(curl, CURLOPT_PORT, long(s.port));
    // Never part of the address, so never in a log or an error text.
    curl_easy_setopt(curl, CURLOPT_USERNAME, user.constData());
    curl_easy_setopt(curl, CURLOPT_PASSWORD, password.constData());
    curl_easy_setopt(curl, CURLOPT_USE_SSL,
                     long(s.tls == UpdateTls::None ? CURLUSESSL_NONE : CURLUSESSL_ALL));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(s.timeoutSeconds));
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, long(s.timeoutSeconds));
    // A large file may take long; only a stalled transfer is given up.
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, long(s.timeoutSeconds));
}

// `connected`: the server had answered an earlier transfer, so a time-out is a stalled transfer.
UpdateResult failure(CURLcode rc, const net::CurlTransfer &transfer, bool connected)
{
    UpdateOutcome outcome = UpdateOutcome::TransferFailed;
    switch (rc) {
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_WEIRD_SERVER_REPLY:
        if (!connected)
            outcome = UpdateOutcome::ServerUnreachable;
        break;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        outcome = UpdateOutcome::ServerUnreachable;
        break;
    case CURLE_LOGIN_DENIED:
        outcome = UpdateOutcome::LoginRefused;
        break;
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_REMOTE_ACCESS_DENIED: // the folder is missing
        outcome = UpdateOutcome::NotFound;
        break;
    case CURLE_USE_SSL_FAILED:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
        outcome = UpdateOutcome::TlsRefused;
        break;
    case CURLE_WRITE_ERROR:
        outcome = UpdateOutcome::CannotSave;
        break;
    default:
        break;
    }
    return {outcome, transfer.errorText(rc)};
}

// The hex digest at the start of a published sum file ("<hex>  name" or the bare digest).
QByteArray digestOf(const QByteArray &sumFile)
{
    static const QRegularExpression digest(u"^\\s*([0-9A-Fa-f]{64})(\\s|$)"_s);
    const QRegularExpressionMatch m = digest.match(QString::fromLatin1(sumFile));
    return m.hasMatch() ? m.captured(1).toLower().toLatin1() : QByteArray();
}

} // namespace

UpdateSettings updateSettings()
{
    UpdateSettings s;
    s.host = setting(u"Guncelleme_Sunucu"_s, QString());
    s.port = positiveSetting(u"Guncelleme_Port"_s, 21);
    s.user = setting(u"Guncelleme_Kullanici"_s, u"zepo33"_s);
    s.password = setting(u"Guncelleme_Sifre"_s, QString());
    if (setting(u"Guncelleme_TLS"_s, QString()).toUpper() == u"YOK")
        s.tls = UpdateTls::None;
    s.timeoutSeconds = positiveSetting(u"Guncelleme_ZamanAsimi"_s, 30);
    return s;
}

QString programExecutableName()
{
    return QFileInfo(QCoreApplication::applicationFilePath()).completeBaseName();
}

QString updateRemoteFile(const QString &exe)
{
    return u"public_html/"_s + exe + u".exe"_s;
}

QString updateLocalFile(const QString &exe)
{
    return fallbackBackupFolder() + u'/' + exe + u".exe"_s;
}

UpdateResult downloadUpdate(const UpdateSettings &settings, const QString &remoteFile,
                            const QString &localFile, const UpdateProgress &progress)
{
    if (!settings.configured())
        return {UpdateOutcome::NotConfigured, {}};
    const auto status = [&](const QString &text) {
        if (progress.status)
            progress.status(text);
    };
    net::CurlTransfer transfer;
    CURL *curl = transfer.handle();
    if (!curl)
        return {UpdateOutcome::TransferFailed, u"libcurl"_s};
    const QByteArray user = settings.user.toUtf8();
    const QByteArray password = settings.password.toUtf8();
    setCommonOptions(curl, settings, user, password);

    // The small sum first: it opens the connection and the login, which the file then reuses.
    status(u"Server'a Bağlantı Kuruluyor..."_s);
    QByteArray sumFile;
    transfer.onData([&sumFile](const char *data, size_t size) {
        // The digest stands at the start; the rest of an odd large file is not kept.
        if (sumFile.size() < 4096)
            sumFile.append(data, qsizetype(size));
        return true;
    });
    const QByteArray sumUrl = urlOf(settings, remoteFile + u".sha256"_s);
    curl_easy_setopt(curl, CURLOPT_URL, sumUrl.constData());
    CURLcode rc = transfer.perform();
    const bool sumMissing = rc == CURLE_REMOTE_FILE_NOT_FOUND || rc == CURLE_REMOTE_ACCESS_DENIED;
    if (rc != CURLE_OK && !sumMissing)
        return failure(rc, transfer, false);

    const QByteArray fileUrl = urlOf(settings, remoteFile);
    curl_easy_setopt(curl, CURLOPT_URL, fileUrl.constData());
    const QByteArray expected = digestOf(sumFile);
    if (expected.isEmpty()) {
        // Without a sum nothing is fetched; a missing file still reads as "no update".
        curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
        transfer.onData({});
        rc = transfer.perform();
        if (rc != CURLE_OK)
            return failure(rc, transfer, true);
        return {UpdateOutcome::SumMissing,
                sumMissing ? QString() : u"Özet dosyası okunamadı: "_s + remoteFile + u".sha256"_s};
    }

    if (!QDir().mkpath(QFileInfo(localFile).absolutePath()))
        return {UpdateOutcome::CannotSave, QFileInfo(localFile).absolutePath()};
    QSaveFile file(localFile);
    if (!file.open(QIODevice::WriteOnly))
        return {UpdateOutcome::CannotSave, file.errorString()};
    QCryptographicHash hash(QCryptographicHash::Sha256);
    transfer.onData([&](const char *data, size_t size) {
        hash.addData(QByteArrayView(data, qsizetype(size)));
        return file.write(data, qint64(size)) == qint64(size);
    });
    if (progress.bytes)
        transfer.onProgress(progress.bytes);
    status(QDir::toNativeSeparators(localFile) + u"  İndiriliyor..."_s);
    rc = transfer.perform();
    if (rc != CURLE_OK) {
        file.cancelWriting();
        UpdateResult r = failure(rc, transfer, true);
        if (r.outcome == UpdateOutcome::CannotSave)
            r.detail = file.errorString();
        return r;
    }
    if (hash.result().toHex() != expected) {
        file.cancelWriting();
        return {UpdateOutcome::SumMismatch, {}};
    }
    if (!file.commit())
        return {UpdateOutcome::CannotSave, file.errorString()};
    return {UpdateOutcome::Downloaded, {}};
}

UpdateMessage updateMessage(const UpdateResult &result)
{
    const QString kept = u"\nKlasördeki Önceki Kopya Değiştirilmemiştir."_s;
    const QString detail = result.detail.isEmpty() ? QString() : u"\n("_s + result.detail + u')';
    const QString title = u"UYARI"_s;
    switch (result.outcome) {
    case UpdateOutcome::Downloaded:
        return {u"Güncellemeler Başarıyla Tamamlanmıştır"_s, true, u"Mesaj"_s};
    case UpdateOutcome::NotConfigured:
        return {u"Güncelleme Sunucusu Ayarlanmamış!\n"
                u"(ayar.ini, [Ayar]: Guncelleme_Sunucu, Guncelleme_Sifre)"_s,
                false, title};
    case UpdateOutcome::NotFound:
        return {u"Yeni Güncelleme Bulunamadı."_s, true, QCoreApplication::applicationName()};
    case UpdateOutcome::ServerUnreachable:
        return {u"Güncelleme Sunucusuna Bağlanılamadı!"_s + detail + kept, false, title};
    case UpdateOutcome::LoginRefused:
        return {u"Güncelleme Sunucusu Kullanıcı Adını veya Şifreyi Kabul Etmedi!"_s + kept, false, title};
    case UpdateOutcome::TlsRefused:
        return {u"Güncelleme Sunucusuyla Güvenli Bağlantı Kurulamadı!"_s + detail + kept, false, title};
    case UpdateOutcome::SumMissing:
        return {u"Güncellemenin SHA-256 Özeti Sunucuda Bulunamadı, Dosya Doğrulanamadığı İçin İndirilmedi!"_s
                    + detail + kept,
                false, title};
    case UpdateOutcome::SumMismatch:
        return {u"İndirilen Dosya Sunucudaki SHA-256 Özetiyle Uyuşmuyor!"_s + kept, false, title};
    case UpdateOutcome::TransferFailed:
        return {u"Güncelleme İndirilirken Bağlantı Kesildi!"_s + detail + kept, false, title};
    case UpdateOutcome::CannotSave:
        return {u"Güncelleme Dosyası Kaydedilemedi!"_s + detail + kept, false, title};
    }
    return {};
}

void DownloadProgramUpdate(const UpdateProgress &progress)
{
    const UpdateSettings settings = updateSettings();
    if (!settings.configured()) {
        const UpdateMessage m = updateMessage({UpdateOutcome::NotConfigured, {}});
        say(m.text, Icon::Warning, m.title);
        return;
    }
    if (ask(u"Zepo Yazılım Güncellemesi Yapılacaktır! Devam Etmek İstiyor Musunuz?"_s, Buttons::YesNo,
            Answer::No, Icon::Warning, u"UYARI"_s)
        != Answer::Yes)
        return;
    if (progress.open)
        progress.open();
    const QString exe = programExecutableName();
    const UpdateResult result
        = downloadUpdate(settings, updateRemoteFile(exe), updateLocalFile(exe), progress);
    if (progress.close)
        progress.close();
    const UpdateMessage m = updateMessage(result);
    say(m.text, m.information ? Icon::Information : Icon::Warning, m.title);
}

} // namespace zepo
