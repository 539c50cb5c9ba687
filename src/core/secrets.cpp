#include "core/secrets.h"

#include "core/ini.h"
#include "core/paths.h"

#include <QByteArray>
#include <QFile>
#include <QFileInfo>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>

namespace zepo {
namespace {

constexpr int keyBytes = 32, nonceBytes = 12, tagBytes = 16;
const QString prefix = QStringLiteral("zs1:");

QString unreadableKey()
{
    return QStringLiteral("Şifre anahtarı okunamadı (%1).").arg(secretKeyFile());
}

// The key, made when `make` and there is no file yet; empty when it cannot be had.
QByteArray key(bool make, QString *error)
{
    const QString path = secretKeyFile();
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        const QByteArray k = QByteArray::fromBase64(file.readAll().trimmed());
        if (k.size() == keyBytes)
            return k;
        *error = unreadableKey();
        return {};
    }
    if (!make || QFileInfo::exists(path)) {
        *error = unreadableKey();
        return {};
    }
    QByteArray k(keyBytes, '\0');
    if (RAND_bytes(reinterpret_cast<unsigned char *>(k.data()), keyBytes) != 1) {
        *error = QStringLiteral("Şifre anahtarı üretilemedi.");
        return {};
    }
    // Made only where none is: two programs making it at once both end with the first one's.
    const QString unwritable = QStringLiteral("Şifre anahtarı yazılamadı (%1).").arg(path);
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        if (QFileInfo::exists(path))
            return key(false, error);
        *error = unwritable;
        return {};
    }
    if (!out.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)
        || out.write(k.toBase64() + '\n') < 0 || !out.flush()) {
        out.remove();
        *error = unwritable;
        return {};
    }
    return k;
}

using Context = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

const unsigned char *bytes(const QByteArray &b)
{
    return reinterpret_cast<const unsigned char *>(b.constData());
}
unsigned char *bytes(QByteArray &b)
{
    return reinterpret_cast<unsigned char *>(b.data());
}

} // namespace

QString secretKeyFile()
{
    const QString named
        = ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Anahtar_Dosyasi"), settingsIni());
    return named.isEmpty() ? programFile(QStringLiteral("anahtar.key")) : named;
}

bool isSealed(const QString &stored)
{
    return stored.startsWith(prefix);
}

SecretText storedSecret(const QString &stored)
{
    return isSealed(stored) ? openSecret(stored) : SecretText {stored, {}};
}

SecretText sealSecret(const QString &clear)
{
    SecretText out;
    const QByteArray k = key(true, &out.error);
    if (k.isEmpty())
        return out;
    const QByteArray plain = clear.toUtf8();
    QByteArray nonce(nonceBytes, '\0'), sealed(plain.size(), '\0'), tag(tagBytes, '\0');
    Context c(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0, last = 0;
    if (RAND_bytes(bytes(nonce), nonceBytes) != 1 || !c
        || EVP_EncryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, bytes(k), bytes(nonce)) != 1
        || EVP_EncryptUpdate(c.get(), bytes(sealed), &written, bytes(plain), int(plain.size())) != 1
        || EVP_EncryptFinal_ex(c.get(), bytes(sealed) + written, &last) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_GET_TAG, tagBytes, bytes(tag)) != 1) {
        out.error = QStringLiteral("Şifre saklanmak üzere kapatılamadı.");
        return out;
    }
    out.text = prefix + QString::fromLatin1((nonce + sealed + tag).toBase64());
    return out;
}

SecretText openSecret(const QString &stored)
{
    SecretText out;
    const QByteArray all = QByteArray::fromBase64(stored.mid(prefix.size()).toLatin1());
    if (!isSealed(stored) || all.size() < nonceBytes + tagBytes) {
        out.error = QStringLiteral("Saklanan şifre bozuk.");
        return out;
    }
    const QByteArray k = key(false, &out.error);
    if (k.isEmpty())
        return out;
    const QByteArray nonce = all.left(nonceBytes), tag = all.right(tagBytes);
    const QByteArray sealed = all.mid(nonceBytes, all.size() - nonceBytes - tagBytes);
    QByteArray plain(sealed.size(), '\0');
    QByteArray expected = tag;
    Context c(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int written = 0, last = 0;
    if (!c || EVP_DecryptInit_ex(c.get(), EVP_aes_256_gcm(), nullptr, bytes(k), bytes(nonce)) != 1
        || EVP_DecryptUpdate(c.get(), bytes(plain), &written, bytes(sealed), int(sealed.size())) != 1
        || EVP_CIPHER_CTX_ctrl(c.get(), EVP_CTRL_GCM_SET_TAG, tagBytes, bytes(expected)) != 1
        || EVP_DecryptFinal_ex(c.get(), bytes(plain) + written, &last) != 1) {
        out.error = QStringLiteral("Saklanan şifre bu anahtarla açılamadı (%1).").arg(secretKeyFile());
        return out;
    }
    out.text = QString::fromUtf8(plain.left(written + last));
    return out;
}

} // namespace zepo
