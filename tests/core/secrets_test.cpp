// Stored secrets: sealed under the key file, opened only by it, never readable in the row.
#include "core/ini.h"
#include "core/paths.h"
#include "core/secrets.h"
#include "support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

TEST(StoredSecrets, OpenOnlyUnderTheirKeyAndUntouched)
{
    test::ProgramDir dir;
    EXPECT_FALSE(QFile::exists(secretKeyFile()));
    const SecretText sealed = sealSecret(u"gizli-şifre"_s);
    ASSERT_TRUE(sealed.ok()) << sealed.error.toStdString();
    EXPECT_TRUE(QFile::exists(secretKeyFile())) << "made on first use";
    EXPECT_EQ(QFile::permissions(secretKeyFile()) & (QFile::ReadOther | QFile::ReadGroup),
              QFile::Permissions());
    EXPECT_TRUE(isSealed(sealed.text));
    EXPECT_FALSE(sealed.text.contains(u"gizli"_s));
    EXPECT_NE(sealSecret(u"gizli-şifre"_s).text, sealed.text) << "a fresh nonce each time";
    EXPECT_EQ(openSecret(sealed.text).text, u"gizli-şifre"_s);
    EXPECT_EQ(storedSecret(u"eski-düz"_s).text, u"eski-düz"_s) << "left in clear by an older program";

    // One changed character, or another key: nothing comes out, and the error holds no secret.
    QString tampered = sealed.text;
    tampered[10] = tampered[10] == u'A' ? u'B' : u'A';
    for (const QString &text : {tampered, u"zs1:"_s}) {
        const SecretText opened = openSecret(text);
        EXPECT_FALSE(opened.ok());
        EXPECT_TRUE(opened.text.isEmpty());
    }
    WriteIniValue(u"Ayar"_s, u"Anahtar_Dosyasi"_s, dir.file(u"baska.key"_s), settingsIni());
    const SecretText missing = openSecret(sealed.text);
    EXPECT_FALSE(missing.ok()) << "no key file is no key";
    EXPECT_FALSE(QFile::exists(dir.file(u"baska.key"_s))) << "opening never makes a key";
    ASSERT_TRUE(sealSecret(u"x"_s).ok());
    const SecretText other = openSecret(sealed.text);
    EXPECT_FALSE(other.ok());
    EXPECT_FALSE(other.error.contains(u"gizli"_s));
}

} // namespace
