// The program's own services as a real run has them.
#include "core/services.h"

#include "core/child_processes.h"
#include "core/db/database.h"

#include <QApplication>
#include <QCloseEvent>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>
#include <algorithm>
#include <optional>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

TEST(RealServices, EndingTheProgramAsksNoWindowWhetherItMayClose)
{
    // A window that would refuse, as the main window does after its closing question's No.
    struct Refusing : QWidget
    {
        int asked = 0;
        void closeEvent(QCloseEvent *event) override
        {
            ++asked;
            event->ignore();
        }
    } window;
    window.show();
    realServices().endProgram();
    // The bound of a run that does not end: queued after the end, so it comes only if that failed.
    QMetaObject::invokeMethod(
        qApp, [] { QCoreApplication::exit(1); }, Qt::QueuedConnection);
    QApplication::exec();
    EXPECT_EQ(window.asked, 0);
    EXPECT_TRUE(window.isVisible());
}

// A run of the program, started by the test below with the user's zone or none: it works with a
// database, as the program does before it starts anything, then starts a program through each of
// its ways. Each one writes the zone it was given, or "unset", to a file of the test's folder.
TEST(LaunchedPrograms, SeeTheZoneTheProgramFound)
{
    const QString folder = qEnvironmentVariable("ZEPO_LAUNCH_FOLDER");
    if (folder.isEmpty())
        GTEST_SKIP() << "run by RealServices.ProgramsStartedGetTheEnvironmentTheProgramFound";
    const QByteArray zone = qEnvironmentVariableIsSet("TZ") ? qgetenv("TZ") : "unset";
    const std::string found = zone.toStdString();
    QTemporaryDir dir;
    const Database db = Database::openLocalFile(dir.filePath(u"zepo.sqlite"_s));
    ASSERT_TRUE(db.isOpen());
    // The program itself keeps the zone it named, read once.
    EXPECT_EQ(qgetenv("TZ"), zone == "unset" ? QByteArray(":/etc/localtime") : zone);

    const QString says = u"echo \"${TZ-unset}\" >> \"$0\""_s;
    const Services real = realServices();
    EXPECT_TRUE(real.startProgram(u"sh"_s, {u"-c"_s, says, folder + u"/program"_s}));
    EXPECT_TRUE(real.openDocument(folder + u"/belge.pdf"_s));
    EXPECT_TRUE(real.openUrl(QUrl(u"https://example.com/"_s)));
    // As the database backup and the Access reader start their tools.
    QProcess tool;
    tool.setProcessEnvironment(childEnvironment());
    tool.start(u"sh"_s, {u"-c"_s, says, folder + u"/tool"_s});
    EXPECT_TRUE(tool.waitForFinished(60000));

    const auto said = [&](const QString &name) {
        QFile file(folder + u'/' + name);
        return file.open(QIODevice::ReadOnly) ? file.readAll().toStdString() : std::string();
    };
    // The programs started on their own finish in their own time; the contents say what came.
    (void)QTest::qWaitFor(
        [&] {
            return std::ranges::count(said(u"program"_s), '\n') == 1
                && std::ranges::count(said(u"opened"_s), '\n') == 2;
        },
        60000);
    EXPECT_EQ(said(u"program"_s), found + '\n');
    EXPECT_EQ(said(u"opened"_s), found + '\n' + found + '\n');
    EXPECT_EQ(said(u"tool"_s), found + '\n');
}

TEST(RealServices, ProgramsStartedGetTheEnvironmentTheProgramFound)
{
    for (const char *zone : {static_cast<const char *>(nullptr), "Europe/Istanbul"}) {
        SCOPED_TRACE(zone ? zone : "TZ unset");
        QTemporaryDir folder;
        // Standing in for the desktop's opener.
        QFile opener(folder.filePath(u"xdg-open"_s));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly));
        opener.write("#!/bin/sh\necho \"${TZ-unset}\" >> \"$(dirname \"$0\")/opened\"\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(u"TZ"_s);
        if (zone)
            env.insert(u"TZ"_s, QString::fromLatin1(zone));
        env.insert(u"PATH"_s, folder.path() + u':' + env.value(u"PATH"_s));
        env.insert(u"ZEPO_LAUNCH_FOLDER"_s, folder.path());
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {u"--gtest_filter=LaunchedPrograms.*"_s});
        ASSERT_TRUE(child.waitForFinished(60000));
        const QByteArray output = child.readAll();
        EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
        EXPECT_TRUE(output.contains("[  PASSED  ] 1 test")) << output.toStdString();
    }
}

// The desktop's opener watched to its end, standing in for xdg-open on the path: its exit code says
// whether it opened the file; one that is not there does not start.
TEST(RealServices, TheOpenerWatchedToItsEndSaysWhetherItOpenedTheFile)
{
    QTemporaryDir folder;
    const QByteArray path = qgetenv("PATH");
    for (const int code : {0, 3, 4}) {
        SCOPED_TRACE(code);
        QFile opener(folder.filePath(u"xdg-open"_s));
        ASSERT_TRUE(opener.open(QIODevice::WriteOnly | QIODevice::Truncate));
        opener.write("#!/bin/sh\nexit " + QByteArray::number(code) + "\n");
        opener.close();
        opener.setPermissions(opener.permissions() | QFile::ExeOwner);
        qputenv("PATH", folder.path().toUtf8() + ':' + path);
        std::optional<bool> opened;
        const bool started = realServices().openDocumentThen(folder.filePath(u"notlar.txt"_s),
                                                             [&](bool ok) { opened = ok; });
        qputenv("PATH", path);
        ASSERT_TRUE(started);
        EXPECT_TRUE(QTest::qWaitFor([&] { return opened.has_value(); }, 60000));
        EXPECT_EQ(opened, std::optional<bool>(code == 0));
    }
    const QTemporaryDir none;
    qputenv("PATH", QFile::encodeName(none.path()));
    bool told = false;
    EXPECT_FALSE(
        realServices().openDocumentThen(folder.filePath(u"notlar.txt"_s), [&](bool) { told = true; }));
    qputenv("PATH", path);
    QCoreApplication::processEvents();
    EXPECT_FALSE(told);
}
