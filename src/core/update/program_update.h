// Downloading a new copy of the program from the maker's FTP server into the "prg" folder.
#pragma once

#include <QString>
#include <functional>

namespace zepo {

// How the connection to the update server is protected. There is no falling back: a server
// that does not take TLS when it is asked for gets no login.
enum class UpdateTls {
    None, // plain FTP, only when the settings say so
    Required, // explicit TLS or no transfer
};

// Settings of section "Ayar" of ayar.ini: Guncelleme_Sunucu (a host, "ftps://host" for
// implicit TLS), Guncelleme_Port (21), Guncelleme_Kullanici ("zepo33"), Guncelleme_Sifre,
// Guncelleme_TLS ("YOK" for plain FTP; anything else, or nothing, requires TLS) and
// Guncelleme_ZamanAsimi (seconds without progress before giving up, 30). There is no built-in
// server or password: the firm names a server it trusts.
struct UpdateSettings
{
    QString host;
    int port = 21;
    QString user;
    QString password;
    UpdateTls tls = UpdateTls::Required;
    int timeoutSeconds = 30;

    // A server and its password are set.
    bool configured() const { return !host.isEmpty() && !password.isEmpty(); }
};
UpdateSettings updateSettings();

// The name the running program was started under, without its extension.
QString programExecutableName();
// "public_html/" + exe + ".exe" on the server; its SHA-256 sum is published beside it in the
// file of the same name followed by ".sha256" (the hex digest first on its first line).
QString updateRemoteFile(const QString &exe);
// prg/ + exe + ".exe" of the program folder.
QString updateLocalFile(const QString &exe);

enum class UpdateOutcome {
    Downloaded, // the new copy replaced the old one
    NotConfigured, // no update server is set: nothing was tried
    NotFound, // the server has no update file
    ServerUnreachable,
    LoginRefused,
    TlsRefused, // TLS required but the server offers none, or its certificate fails
    SumMissing, // no readable sum beside the file
    SumMismatch, // the file received does not match the published sum
    TransferFailed, // the transfer broke off or came short
    CannotSave, // the local folder cannot take the file
};

struct UpdateResult
{
    UpdateOutcome outcome = UpdateOutcome::TransferFailed;
    QString detail; // libcurl's or the file system's account, when there is one
};

// What the progress window shows; each part may be left empty.
struct UpdateProgress
{
    std::function<void()> open; // show the window
    std::function<void(const QString &status)> status; // its status line
    std::function<void(qint64 done, qint64 total)> bytes; // total is 0 while unknown
    std::function<void()> close; // unload it
};

// Fetches `remoteFile` and its sum into a temporary file beside `localFile`, which replaces
// `localFile` only when the transfer is complete and matches the sum; otherwise the folder is
// left as it was. The sum comes from the same server: it proves the transfer whole, not where
// the file came from. Reports status lines and bytes through `progress` (not open/close).
UpdateResult downloadUpdate(const UpdateSettings &settings, const QString &remoteFile,
                            const QString &localFile, const UpdateProgress &progress = {});

// The message of an outcome, its icon and title.
struct UpdateMessage
{
    QString text;
    bool information = true; // else a warning
    QString title;
};
UpdateMessage updateMessage(const UpdateResult &result);

// The menu item "Zepo Güncelle...": without an update server set, says so and stops; otherwise
// asks, downloads the running program's file with the progress window open, closes it and says
// the outcome. Nothing is downloaded on No.
void DownloadProgramUpdate(const UpdateProgress &progress = {});

} // namespace zepo
