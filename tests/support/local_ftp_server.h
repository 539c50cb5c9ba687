// An FTP server on loopback (Debian's python3-pyftpdlib) serving a temporary folder to one user.
#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace zepo::test {

class LocalFtpServer
{
public:
    // With `sizeTooLarge` it announces every file but the sums 100 bytes longer than it is, so
    // their transfer ends short of the size.
    explicit LocalFtpServer(bool sizeTooLarge = false);
    ~LocalFtpServer();
    // 0 when the server did not start.
    int port() const { return m_port; }
    QString root() const;
    static QString user();
    static QString password();

    void put(const QString &path, const QByteArray &content) const;
    // The file and its sum beside it, as sha256sum writes it.
    void publish(const QString &path, const QByteArray &content) const;

private:
    QTemporaryDir m_dir;
    QProcess m_process;
    int m_port = 0;
};

} // namespace zepo::test
