#include "local_ftp_server.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {

namespace {

const char serverScript[] = R"(
import logging, os, sys
from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import FTPHandler
from pyftpdlib.servers import FTPServer
logging.disable(logging.CRITICAL)
root, user, password, size_too_large = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4] == "1"
authorizer = DummyAuthorizer()
authorizer.add_user(user, password, root, perm="elr")
class Handler(FTPHandler):
    def ftp_SIZE(self, path):
        if size_too_large and os.path.isfile(path) and not path.endswith(".sha256"):
            self.respond("213 %d" % (os.path.getsize(path) + 100))
            return
        return FTPHandler.ftp_SIZE(self, path)
Handler.authorizer = authorizer
Handler.auth_failed_timeout = 0.1
server = FTPServer(("127.0.0.1", 0), Handler)
print(server.address[1], flush=True)
server.serve_forever()
)";

} // namespace

LocalFtpServer::LocalFtpServer(bool sizeTooLarge)
{
    QDir().mkpath(root());
    const QString script = m_dir.filePath(u"ftp_server.py"_s);
    QFile f(script);
    if (f.open(QIODevice::WriteOnly))
        f.write(serverScript);
    f.close();
    // Debian's interpreter, the one python3-pyftpdlib installs into.
    const QString python = QFileInfo::exists(u"/usr/bin/python3"_s) ? u"/usr/bin/python3"_s : u"python3"_s;
    m_process.setStandardErrorFile(QProcess::nullDevice());
    m_process.start(python, {script, root(), user(), password(), sizeTooLarge ? u"1"_s : u"0"_s});
    if (m_process.waitForStarted(10000) && m_process.waitForReadyRead(20000))
        m_port = m_process.readLine().trimmed().toInt();
}

LocalFtpServer::~LocalFtpServer()
{
    m_process.kill();
    m_process.waitForFinished(5000);
}

QString LocalFtpServer::root() const
{
    return m_dir.filePath(u"root"_s);
}

QString LocalFtpServer::user()
{
    return u"zepo33"_s;
}

QString LocalFtpServer::password()
{
    return u"s1fre:'\"; &x"_s;
}

void LocalFtpServer::put(const QString &path, const QByteArray &content) const
{
    const QString file = root() + u'/' + path;
    QDir().mkpath(QFileInfo(file).absolutePath());
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

void LocalFtpServer::publish(const QString &path, const QByteArray &content) const
{
    put(path, content);
    put(path + u".sha256"_s,
        QCryptographicHash::hash(content, QCryptographicHash::Sha256).toHex() + "  "
            + QFileInfo(path).fileName().toUtf8() + "\n");
}

} // namespace zepo::test
