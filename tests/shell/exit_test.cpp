// The program started on an empty program folder, logged in and closed ends with status 0: its
// connections close while Qt's SQL drivers still exist.
#include "core/db/database.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "shell/shell.h"
#include "support.h"
#include "ui/screen_registry.h"
#include "core/db/server_admin.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

void enter(QWidget *form, const char *box, const QString &text)
{
    QWidget *w = form->findChild<QWidget *>(QLatin1String(box));
    if (!w)
        std::_Exit(4);
    if (auto *combo = qobject_cast<QComboBox *>(w))
        combo->setEditText(text);
    else if (auto *edit = qobject_cast<QLineEdit *>(w))
        edit->setText(text);
    QTest::keyClick(w, Qt::Key_Return);
}

// Runs in the child process: the program's start, the login by keys, the main window closed and
// the exit question answered yes; the process ends with the event loop's result.
[[noreturn]] void loginAndQuit()
{
    test::DialogsScope dialogs;
    dialogs->answers << Answer::Yes; // "Zepo Kapatılacaktır! Onaylıyor Musunuz?"
    services().now = [] { return QDateTime(QDate(2026, 6, 15), QTime(10, 0)); };
    shell::registerScreens();
    ScreenRegistry &screens = ScreenRegistry::instance();
    // A program that does not end by itself fails the test rather than hanging it.
    QTimer::singleShot(60000, [] { std::_Exit(3); });
    if (!shell::start())
        std::_Exit(2);
    // Each step waits for the window it needs: the login window fills its firm list after its
    // load step, the main window comes with the login.
    auto *steps = new QTimer;
    QObject::connect(steps, &QTimer::timeout, [&screens, steps] {
        QWidget *login = screens.find(u"Form20"_s);
        auto *firms = login ? login->findChild<QComboBox *>(u"Combo1"_s) : nullptr;
        if (firms && firms->count() > 0 && session().firmCode.isEmpty()) {
            const schema::Table *users = schema::catalog().find(u"kliste"_s);
            enter(login, "Combo1", u"1"_s);
            enter(login, "Text3", u"1"_s);
            enter(login, "Text5", users->seedRows.first().value(u"sifre"_s).toString());
        } else if (QWidget *main = screens.find(u"MDIForm1"_s)) {
            steps->stop();
            main->close();
        }
    });
    steps->start(0);
    std::exit(QApplication::exec());
}

} // namespace

TEST(ProgramExit, AfterALoginTheProgramEndsWithStatusZero)
{
    GTEST_FLAG_SET(death_test_style, "fast");
    // The session exists before any connection, as in the program, where the login window
    // takes it before its load step connects.
    resetLoginState();
    test::ProgramDir dir;
    const QByteArray oldComputer = qgetenv("ZEPO_COMPUTER_NAME");
    qputenv("ZEPO_COMPUTER_NAME", test::testingPostgres() ? test::testServerName().toUtf8() : "PC01");
    const QString password = qEnvironmentVariable("ZEPO_TEST_PG_PASSWORD");
    if (!password.isEmpty())
        dir.write(u"pass.cfg"_s, password.toUtf8());

    EXPECT_EXIT(loginAndQuit(), ::testing::ExitedWithCode(0), "");

    const ServerSpec server = test::testServer();
    const auto admin = ServerAdmin::create(server.engine);
    QString error;
    for (const QString &name : {masterDatabaseName(), firmDatabaseName(u"1"_s)})
        if (admin->databaseExists(server, name))
            admin->dropDatabase(server, name, &error);
    if (oldComputer.isEmpty())
        qunsetenv("ZEPO_COMPUTER_NAME");
    else
        qputenv("ZEPO_COMPUTER_NAME", oldComputer);
}
