// Secrets a table must keep so the program can use them later (an integrator's password and
// key) are stored sealed, never in clear: AES-256-GCM under a key kept outside the databases,
// in a file of the program folder ("anahtar.key", or the file named by [Ayar] Anahtar_Dosyasi
// in ayar.ini) made on first use. Every workstation of a firm needs the same key file.
#pragma once

#include <QString>

namespace zepo {

QString secretKeyFile();

struct SecretText
{
    QString text; // the sealed text, or the clear one
    QString error; // empty on success; never carries the secret
    bool ok() const { return error.isEmpty(); }
};

// Seals `clear` under the key, making the key file when there is none.
SecretText sealSecret(const QString &clear);
// Opens a text sealSecret() made.
SecretText openSecret(const QString &sealed);
// Whether `stored` has the sealed form (a clear text left by an older program has not).
bool isSealed(const QString &stored);
// The clear text of a stored value: opened when sealed, else as an older program left it
// until the upgrade seals it.
SecretText storedSecret(const QString &stored);

} // namespace zepo
