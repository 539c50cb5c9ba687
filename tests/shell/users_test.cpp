#include "core/login_state.h"
#include "core/money.h"
#include "core/passwords.h"
#include "master_setup.h"
#include "screen_driver.h"
#include "shell/Form1033.h"
#include "shell/users.h"
#include "support.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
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
        screen.card().run(CardCommand::New);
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
        screen.card().run(CardCommand::Save);
        EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(QLatin1Char('|')).toStdString();
        EXPECT_FALSE(screen.card().isNew());
        EXPECT_TRUE(screen.card().shown());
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
    const NamedRow menu = loadUserMenuRow(setup.master(), QStringLiteral("K7"));
    ASSERT_TRUE(menu.found);
    EXPECT_EQ(menu.value(QStringLiteral("m16")).value<Money>(), Money::fromInt(1));
    EXPECT_EQ(menu.value(QStringLiteral("m1")).value<Money>(), Money());
    EXPECT_EQ(menu.value(QStringLiteral("m18")).value<Money>(), Money::fromInt(3));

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
    screen.card().run(CardCommand::Correct);
    type(screen, "Text2", QStringLiteral("Ahmet"));
    control<QComboBox>(screen, QStringLiteral("Combo21"))->setCurrentText(QStringLiteral("HEPSİ"));
    screen.card().run(CardCommand::Save);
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

    screen.card().run(CardCommand::New);
    type(screen, "Text1", QStringLiteral("1"));
    type(screen, "Text2", QStringLiteral("Başka"));
    type(screen, "Text3", QStringLiteral("x"));
    screen.card().run(CardCommand::Save);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Kullanıcı Kodunu Değiştirin!")));

    type(screen, "Text1", QStringLiteral("K8"));
    type(screen, "Text2", QString());
    screen.card().run(CardCommand::Save); // no name: nothing said, nothing stored
    type(screen, "Text2", QStringLiteral("Ayşe"));
    type(screen, "Text3", QString());
    screen.card().run(CardCommand::Save);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Yeni Kullanıcı İçin Şifre Giriniz!")));
    EXPECT_EQ(count(), before);

    type(screen, "Text3", QStringLiteral("parola"));
    screen.card().run(CardCommand::Save);
    EXPECT_EQ(count(), before + 1);
    EXPECT_EQ(stored(QStringLiteral("h5"), QStringLiteral("K8")),
              stored(QStringLiteral("h5"), QStringLiteral("1")));

    dialogs->answers = {Answer::Yes};
    screen.card().run(CardCommand::Delete);
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(count(), before);
    EXPECT_FALSE(loadUserMenuRow(setup.master(), QStringLiteral("K8")).found);
}

TEST_F(UsersTest, TheKeysDriveTheCardAsItsKeyTableSays)
{
    ASSERT_TRUE(setup.ok);
    Form1033 screen(session());
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    auto *code = control<QLineEdit>(screen, QStringLiteral("Text1"));
    auto *name = control<QLineEdit>(screen, QStringLiteral("Text2"));
    auto *password = control<QLineEdit>(screen, QStringLiteral("Text3"));
    auto *access = control<QComboBox>(screen, QStringLiteral("Combo21"));
    auto *list = control<Grid>(screen, QStringLiteral("MSFlexGrid1"));

    code->setFocus();
    QTest::keyClick(code, Qt::Key_F5);
    ASSERT_TRUE(screen.card().isNew());
    QTest::keyClicks(code, QStringLiteral("K9"));
    QTest::keyClick(code, Qt::Key_F2); // the code box does not save
    EXPECT_TRUE(screen.card().isNew());
    QTest::keyClick(code, Qt::Key_Return);
    ASSERT_TRUE(name->hasFocus());
    QTest::keyClicks(name, QString(60, u'x'));
    EXPECT_EQ(name->text().size(), 48) << "the name leaves room for its prefix";
    QTest::keyClick(name, Qt::Key_Return);
    ASSERT_TRUE(password->hasFocus());
    QTest::keyClicks(password, QStringLiteral("parola"));
    QTest::keyClick(password, Qt::Key_Return);
    ASSERT_TRUE(access->hasFocus());
    QTest::keyClick(access, Qt::Key_Down);
    QTest::keyClick(access, Qt::Key_Down);
    QTest::keyClick(access, Qt::Key_Return); // saves
    EXPECT_FALSE(screen.card().isNew());
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_EQ(stored(QStringLiteral("ad"), QStringLiteral("K9")).toString(),
              QStringLiteral("D-") + QString(48, u'x'));

    // F6 from the name box, Page Up saves the correction.
    QTest::keyClick(name, Qt::Key_F6);
    ASSERT_TRUE(screen.card().isCorrecting());
    EXPECT_TRUE(name->hasFocus());
    name->setText(QStringLiteral("Kısa"));
    QTest::keyClick(name, Qt::Key_PageUp);
    EXPECT_FALSE(screen.card().isCorrecting());
    EXPECT_EQ(stored(QStringLiteral("ad"), QStringLiteral("K9")).toString(), QStringLiteral("D-Kısa"));

    // F7 asks with No as its default, and No keeps the user.
    dialogs->answers = {Answer::No};
    QTest::keyClick(code, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(stored(QStringLiteral("kod"), QStringLiteral("K9")).toString(), QStringLiteral("K9"));

    // F4 lists the users; Enter shows the chosen one, Esc in the list closes the screen.
    QTest::keyClick(code, Qt::Key_F4);
    ASSERT_TRUE(list->isVisible());
    ASSERT_TRUE(list->hasFocus());
    list->setRow(1);
    QTest::keyClick(list, Qt::Key_Return);
    EXPECT_FALSE(list->isVisible());
    EXPECT_EQ(code->text(), list->text(1, 0));
    EXPECT_TRUE(code->hasFocus());
    QTest::keyClick(code, Qt::Key_F4);
    QTest::keyClick(list, Qt::Key_Escape);
    test::settleEvents(); // the close runs once the key handler is over
    EXPECT_FALSE(screen.isVisible());
}

TEST_F(UsersTest, AUserCodeEnteredShowsItsUserAndGoesOnToTheName)
{
    ASSERT_TRUE(setup.ok);
    Form1033 screen(session());
    test::activateScreen(&screen);
    auto *code = control<QLineEdit>(screen, QStringLiteral("Text1"));
    auto *name = control<QLineEdit>(screen, QStringLiteral("Text2"));

    code->setFocus();
    QTest::keyClicks(code, QStringLiteral("1"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("Admin"));
    EXPECT_TRUE(screen.card().shown());
    EXPECT_TRUE(name->hasFocus());
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen.grab().save(
            QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(QStringLiteral("form1033_shown.png")));

    // A code nobody has shows nobody else.
    code->setText(QStringLiteral("YOK"));
    QTest::keyClick(code, Qt::Key_Return);
    EXPECT_EQ(name->text(), QStringLiteral("Admin"));
    EXPECT_TRUE(name->hasFocus());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}
