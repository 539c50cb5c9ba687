#include "core/passwords.h"

#include "core/db/database.h"

#include <QCryptographicHash>
#include <QPasswordDigestor>
#include <QRandomGenerator>

namespace zepo {

namespace {

// Stored form: pbkdf2-sha256$<iterations>$<salt>$<key>, salt and key in base64 (89 characters).
const QString hashTag = QStringLiteral("pbkdf2-sha256");
constexpr int iterations = 60000;
constexpr int saltBytes = 16;
constexpr int keyBytes = 32;

QByteArray derive(const QString &password, const QByteArray &salt, int rounds)
{
    return QPasswordDigestor::deriveKeyPbkdf2(QCryptographicHash::Sha256, password.toUtf8(), salt, rounds,
                                              keyBytes);
}

bool sameBytes(const QByteArray &a, const QByteArray &b)
{
    if (a.size() != b.size())
        return false;
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

} // namespace

QString hashPassword(const QString &password)
{
    QByteArray salt(saltBytes, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(salt.data()),
                                          saltBytes / int(sizeof(quint32)));
    return hashTag + QLatin1Char('$') + QString::number(iterations) + QLatin1Char('$')
        + QString::fromLatin1(salt.toBase64()) + QLatin1Char('$')
        + QString::fromLatin1(derive(password, salt, iterations).toBase64());
}

bool isPasswordHash(const QString &stored)
{
    const QStringList parts = stored.split(QLatin1Char('$'));
    if (parts.size() != 4 || parts[0] != hashTag)
        return false;
    bool ok = false;
    const int rounds = parts[1].toInt(&ok);
    return ok && rounds > 0 && !parts[2].isEmpty() && !parts[3].isEmpty();
}

bool passwordMatches(const QString &typed, const QVariant &stored)
{
    if (stored.isNull() || !stored.isValid())
        return false;
    const QString text = stored.toString();
    if (text.isEmpty())
        return !typed.isEmpty();
    if (!isPasswordHash(text))
        return false; // clear text is never compared; the upgrade hashes it
    const QStringList parts = text.split(QLatin1Char('$'));
    const QByteArray salt = QByteArray::fromBase64(parts[2].toLatin1());
    const QByteArray key = QByteArray::fromBase64(parts[3].toLatin1());
    return sameBytes(derive(typed, salt, parts[1].toInt()), key);
}

QString upgradeUserPasswords(const Database &master)
{
    if (!master.isOpen() || !master.dialect().tableExists(master, QStringLiteral("kliste")))
        return {};
    const QList<Row> users = master.rows(QStringLiteral("select kod, sifre from kliste"
                                                        " where sifre is not null and sifre <> ''"));
    // One transaction: no user is left half converted.
    return transact(master, [&] {
        for (const Row &user : users) {
            const QString clear = user.value(1).toString();
            if (isPasswordHash(clear))
                continue;
            const ExecResult r
                = master.exec(QStringLiteral("update kliste set sifre = ? where kod = ? and sifre = ?"),
                              {hashPassword(clear), user.value(0), clear});
            if (!r)
                return r.error;
        }
        return QString();
    });
}

} // namespace zepo
