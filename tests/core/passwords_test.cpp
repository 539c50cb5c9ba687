#include "core/db/database.h"
#include "core/passwords.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;

TEST(Passwords, SaltedHashMatchesOnlyItsPassword)
{
    const QString a = hashPassword(QStringLiteral("gizli1"));
    const QString b = hashPassword(QStringLiteral("gizli1"));
    EXPECT_NE(a, b); // salted
    EXPECT_TRUE(isPasswordHash(a));
    EXPECT_LE(a.size(), 100);
    EXPECT_FALSE(a.contains(QStringLiteral("gizli1")));
    EXPECT_TRUE(passwordMatches(QStringLiteral("gizli1"), a));
    EXPECT_TRUE(passwordMatches(QStringLiteral("gizli1"), b));
    EXPECT_FALSE(passwordMatches(QStringLiteral("gizli2"), a));
    EXPECT_FALSE(passwordMatches(QString(), a));
}

TEST(Passwords, EmptyStoredAcceptsAnyTypedNullNothingClearTextNothing)
{
    EXPECT_TRUE(passwordMatches(QStringLiteral("x"), QString(QLatin1String(""))));
    EXPECT_FALSE(passwordMatches(QString(), QString(QLatin1String(""))));
    EXPECT_FALSE(passwordMatches(QStringLiteral("x"), QVariant()));
    EXPECT_FALSE(passwordMatches(QStringLiteral("x"), QVariant(QMetaType::fromType<QString>())));
    // A clear password left in the table is not compared until the upgrade hashed it.
    EXPECT_FALSE(passwordMatches(QStringLiteral("123"), QStringLiteral("123")));
}

TEST(Passwords, UpgradeHashesClearPasswordsOnce)
{
    test::ProgramDir dir;
    test::FreshDatabase fresh;
    const Database &db = fresh.db();
    ASSERT_TRUE(
        db.exec(QStringLiteral("create table kliste (kod varchar(20), ad varchar(50), sifre varchar(100))")));
    const QString hashed = hashPassword(QStringLiteral("eski"));
    for (const auto &[kod, sifre] : std::initializer_list<std::pair<const char *, QVariant>> {
             {"1", QStringLiteral("5")}, {"2", QString(QLatin1String(""))}, {"3", QVariant()}, {"4", hashed}})
        ASSERT_TRUE(db.exec(QStringLiteral("insert into kliste (kod, ad, sifre) values (?, 'a', ?)"),
                            {QString::fromLatin1(kod), sifre}));

    upgradeUserPasswords(db);
    upgradeUserPasswords(db); // a second run changes nothing
    const auto stored = [&](const char *kod) {
        return db.scalar(QStringLiteral("select sifre from kliste where kod = ?"),
                         {QString::fromLatin1(kod)});
    };
    EXPECT_TRUE(isPasswordHash(stored("1").toString()));
    EXPECT_TRUE(passwordMatches(QStringLiteral("5"), stored("1")));
    EXPECT_EQ(stored("2").toString(), QString());
    EXPECT_TRUE(stored("3").isNull());
    EXPECT_EQ(stored("4").toString(), hashed);
}
