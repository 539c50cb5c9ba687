#include "core/login_state.h"
#include "core/passwords.h"
#include "master_setup.h"
#include "shell/Form1033.h"
#include "shell/users.h"
#include "support.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;

namespace {

class UsersTest : public ::testing::Test
{
protected:
    template<typename T> T *control(QWidget &screen, const QString &name)
    {
        T *w = screen.findChild<T *>(name);
        EXPECT_TRUE(w) << name.toStdString();
        return w;
    }
    void type(QWidget &screen, const char *name, const QString &text)
    {
        auto *edit = control<QLineEdit>(screen, QString::fromLatin1(name));
        edit->setText(text);
    }
    QVariant stored(const QString &column, const QString &code)
    {
        // Column names come from the test itself.
        return setup.master().scalar(QStringLiteral("SELECT %1 FROM kliste WHERE kod = ?").arg(column),
                                     {code});
    }

    test::MasterSetup setup {test::MasterSetup::TablesOnly};
    test::DialogsScope dialogs;
};

} // namespace

TEST_F(UsersTest, EveryScopeTextRoundTripsThroughTheScreenAndTheLoginRule)
{
    ASSERT_TRUE(setup.ok);
    const QStringList scopes = rightScopes();
    {
        Form1033 screen(session());
        screen.newUser();
        type(screen, "Text1", QStringLiteral("K7"));
        type(screen, "Text2", QStringLiteral("Ahmet Işık"));
        type(screen, "Text3", QStringLiteral("gizli-1"));
        control<QComboBox>(screen, QStringLiteral("Combo21"))
            ->setCurrentText(QStringLiteral("SADECE ANA FİRMA"));
        // Every scope both granted and refused, spread over the twenty rights.
        for (int i = 1; i <= 20; ++i) {
            control<QCheckBox>(screen, QStringLiteral("Check%1").arg(i))->setChecked(i % 2 == 1);
            control<QComboBox>(screen, QStringLiteral("Combo%1").arg(i))->setCurrentText(scopes[(i / 2) % 3]);
        }
        control<QCheckBox>(screen, QStringLiteral("Check34"))->setChecked(true); // m16 PETROL
        control<QCheckBox>(screen, QStringLiteral("Check21"))->setChecked(false); // m1 STOK
        control<QComboBox>(screen, QStringLiteral("Combo22"))->setCurrentText(QStringLiteral("OTOBÜS"));
        screen.SaveUser();
        EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(screen.newMode());
        EXPECT_TRUE(screen.userShown());
    }

    EXPECT_EQ(stored(QStringLiteral("ad"), QStringLiteral("K7")).toString(), QStringLiteral("A-Ahmet Işık"));
    const QVariant password = stored(QStringLiteral("sifre"), QStringLiteral("K7"));
    EXPECT_NE(password.toString(), QStringLiteral("gizli-1"));
    EXPECT_TRUE(passwordMatches(QStringLiteral("gizli-1"), password));
    for (int i = 1; i <= 20; ++i) {
        const QString scope = scopes[(i / 2) % 3];
        const bool granted = i % 2 == 1;
        const QVariant text = stored(QStringLiteral("h%1").arg(i), QStringLiteral("K7"));
        EXPECT_EQ(text.toString(), (granted ? QStringLiteral("1") : QStringLiteral("0")) + scope) << i;
        const bool inMain = scope != QStringLiteral("SADECE DİĞER FİRMADA");
        const bool inOther = scope != QStringLiteral("SADECE ANA FİRMADA");
        EXPECT_EQ(scopedRight(text, true), granted && inMain ? 1 : 0) << i;
        EXPECT_EQ(scopedRight(text, false), granted && inOther ? 1 : 0) << i;
    }
    const std::optional<MenuRow> menu = loadUserMenuRow(setup.master(), QStringLiteral("K7"));
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->groups[15]);
    EXPECT_FALSE(menu->groups[0]);
    EXPECT_EQ(menu->logisticsKind, 3);

    // Shown again: the name without its prefix, the password never.
    Form1033 screen(session());
    screen.ShowUser(QStringLiteral("K7"));
    EXPECT_EQ(control<QLineEdit>(screen, QStringLiteral("Text2"))->text(), QStringLiteral("Ahmet Işık"));
    EXPECT_TRUE(control<QLineEdit>(screen, QStringLiteral("Text3"))->text().isEmpty());
    EXPECT_EQ(control<QComboBox>(screen, QStringLiteral("Combo21"))->currentText(),
              QStringLiteral("SADECE ANA FİRMA"));
    EXPECT_EQ(control<QComboBox>(screen, QStringLiteral("Combo22"))->currentText(), QStringLiteral("OTOBÜS"));
    for (int i = 1; i <= 20; ++i) {
        EXPECT_EQ(control<QCheckBox>(screen, QStringLiteral("Check%1").arg(i))->isChecked(), i % 2 == 1) << i;
        EXPECT_EQ(control<QComboBox>(screen, QStringLiteral("Combo%1").arg(i))->currentText(),
                  scopes[(i / 2) % 3])
            << i;
    }

    // A correction without a new password keeps the stored one.
    screen.correctUser();
    type(screen, "Text2", QStringLiteral("Ahmet"));
    control<QComboBox>(screen, QStringLiteral("Combo21"))->setCurrentText(QStringLiteral("HEPSİ"));
    screen.SaveUser();
    EXPECT_EQ(stored(QStringLiteral("ad"), QStringLiteral("K7")).toString(), QStringLiteral("Ahmet"));
    EXPECT_EQ(stored(QStringLiteral("sifre"), QStringLiteral("K7")), password);
}

TEST_F(UsersTest, NewUsersNeedAFreeCodeANameAndAPassword)
{
    ASSERT_TRUE(setup.ok);
    Form1033 screen(session());
    screen.ShowUser(QStringLiteral("1")); // the seeded user serves as the template
    const auto count
        = [this] { return setup.master().scalar(QStringLiteral("SELECT COUNT(*) FROM kliste")).toInt(); };
    const int before = count();

    screen.newUser();
    type(screen, "Text1", QStringLiteral("1"));
    type(screen, "Text2", QStringLiteral("Başka"));
    type(screen, "Text3", QStringLiteral("x"));
    screen.SaveUser();
    EXPECT_TRUE(dialogs->said(QStringLiteral("Kullanıcı Kodunu Değiştirin!")));

    type(screen, "Text1", QStringLiteral("K8"));
    type(screen, "Text2", QString());
    screen.SaveUser(); // no name: nothing said, nothing stored
    type(screen, "Text2", QStringLiteral("Ayşe"));
    type(screen, "Text3", QString());
    screen.SaveUser();
    EXPECT_TRUE(dialogs->said(QStringLiteral("Yeni Kullanıcı İçin Şifre Giriniz!")));
    EXPECT_EQ(count(), before);

    type(screen, "Text3", QStringLiteral("parola"));
    screen.SaveUser();
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("h5"), QStringLiteral("K8")),
              stored(QStringLiteral("h5"), QStringLiteral("1")));

    dialogs->answers = {Answer::Yes};
    screen.deleteUser();
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(count(), before);
    EXPECT_FALSE(loadUserMenuRow(setup.master(), QStringLiteral("K8")));
}
