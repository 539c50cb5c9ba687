#include "core/backup_file.h"
#include "core/form_back_color.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "main_window_fixture.h"
#include "shell/MDIForm1.h"
#include "shell/appearance.h"
#include "shell/main_menu_tree.h"
#include "shell/main_window_session.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QLabel>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

class MainWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        ScreenRegistry::instance().clear();
        test::registerStandIns({u"Form1"_s, u"Form13"_s, u"Form111"_s, u"Form330"_s, u"Form7"_s});
    }
    void TearDown() override
    {
        window.reset();
        ScreenRegistry::instance().clear();
        resetLoginState();
    }
    MDIForm1 &open()
    {
        window = std::make_unique<MDIForm1>(session());
        services->endProgram = [this] { ++ended; };
        window->load();
        return *window;
    }
    QAction *item(const QString &name) const { return window->findChild<QAction *>(name); }
    QStringList topCaptions() const
    {
        QStringList out;
        for (int i = 0; i < window->tree()->topLevelItemCount(); ++i)
            out << window->tree()->topLevelItem(i)->text(0);
        return out;
    }

    test::ProgramDir dir;
    test::ServicesScope services;
    std::unique_ptr<MDIForm1> window;
    int ended = 0;
};

QStringList backupFiles(const QString &folder)
{
    return QDir(folder).entryList({u"*.bak"_s}, QDir::Files);
}

} // namespace

TEST_F(MainWindow, LoadBuildsTreeAndPicturesFromTheMenuRow)
{
    MenuGroupFlags flags;
    flags.set(3, 1);
    flags.set(10, 1);
    session().menuGroupFlags = flags.toMap();
    session().firmName = u"DENEME A.Ş."_s;
    open();
    EXPECT_EQ(topCaptions(), (QStringList {u"Cari"_s, u"Personel"_s, u"Programı Kapat"_s}));
    EXPECT_EQ(window->findChild<QLabel *>(u"Label1"_s)->text(), u"DENEME A.Ş."_s);
    EXPECT_TRUE(window->findChild<QToolButton *>(u"Image3"_s)->isEnabled());
    EXPECT_TRUE(window->findChild<QToolButton *>(u"Image8"_s)->isEnabled());
    EXPECT_FALSE(window->findChild<QToolButton *>(u"Image5"_s)->isEnabled());
    EXPECT_TRUE(window->findChild<QToolButton *>(u"Image2"_s)->isEnabled());
    EXPECT_NE(ScreenRegistry::instance().find(u"Form330"_s), nullptr); // the home screen
}

TEST_F(MainWindow, LoadWithTheMasterDatabase)
{
    test::FreshDatabase master;
    test::createMainWindowTables(master.db());
    master.db().exec(u"insert into doviz (tarih, dolar, euro) values (?, ?, ?)"_s,
                     {QDateTime(QDate::currentDate(), QTime()), QVariant::fromValue(ToMoney(u"36.5"_s)),
                      QVariant::fromValue(ToMoney(u"38"_s))});
    for (const char *code : {"01", "02"})
        master.db().exec(u"insert into firma (firkod, firisim) values (?, ?)"_s,
                         {QString::fromLatin1(code), u"F"_s});
    Session &s = session();
    s.masterConnection = master.db();
    s.currentUserCode = u"9"_s;
    s.firmCode = u"01"_s;
    open();
    // A user without a menu row sees every group.
    EXPECT_EQ(topCaptions().size(), 18);
    EXPECT_EQ(s.usdRate, ToMoney(u"36.5"_s));
    EXPECT_EQ(s.eurRate, ToMoney(u"38"_s));
    QTreeWidgetItem *firms = window->findNode(u"sistem"_s);
    ASSERT_NE(firms, nullptr);
    ASSERT_EQ(firms->childCount(), 1);
    EXPECT_EQ(firms->child(0)->text(0), u"02"_s);
}

TEST_F(MainWindow, PointOfSaleShowsOnlyTheSaleScreen)
{
    test::DialogsScope dialogs;
    session().posTerminalMode = 1;
    session().menuGroupFlags = MenuGroupFlags::newUserRow().toMap();
    open();
    window->show();
    EXPECT_EQ(window->tree()->topLevelItemCount(), 0);
    EXPECT_FALSE(window->menuBar()->isVisible());
    EXPECT_TRUE(window->findChild<QWidget *>(u"asxToolbar1"_s)->isHidden());
    EXPECT_TRUE(window->findChild<QWidget *>(u"tbr"_s)->isHidden());
    EXPECT_EQ(item(u"mn"_s)->text(), u"Menu Aç"_s);
    EXPECT_NE(ScreenRegistry::instance().find(u"Form111"_s), nullptr);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form330"_s), nullptr);
    EXPECT_FALSE(window->close());
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_NE(ScreenRegistry::instance().find(u"Form111"_s), nullptr);
}

TEST_F(MainWindow, HintLabelFollowsThePictures)
{
    open();
    window->show();
    auto move = [](QWidget *w, QPoint at) {
        QMouseEvent e(QEvent::MouseMove, at, w->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(w, &e);
    };
    auto *hint = window->findChild<QLabel *>(u"Label2"_s);
    EXPECT_TRUE(hint->isHidden());
    QWidget *picture = window->findChild<QWidget *>(u"Image3"_s);
    move(picture, QPoint(5, 4));
    EXPECT_FALSE(hint->isHidden());
    EXPECT_EQ(hint->text(), u" CARİ İŞLEMLER "_s);
    EXPECT_EQ(hint->pos(), picture->pos() + QPoint(5 + 7, 4 + 7)); // 100 twips each way
    move(window->findChild<QWidget *>(u"Image16"_s), QPoint(1, 1)); // no hint of its own
    EXPECT_EQ(hint->text(), u" CARİ İŞLEMLER "_s);
    move(window->findChild<QWidget *>(u"Label1"_s), QPoint(1, 1));
    EXPECT_TRUE(hint->isHidden());
}

TEST_F(MainWindow, MenuToggleHidesAndShowsTheSidePanel)
{
    open();
    window->show();
    QWidget *side = window->findChild<QWidget *>(u"tbr"_s);
    item(u"mn"_s)->trigger();
    EXPECT_TRUE(side->isHidden());
    EXPECT_EQ(item(u"mn"_s)->text(), u"Menu Aç"_s);
    item(u"mn"_s)->trigger();
    EXPECT_FALSE(side->isHidden());
    EXPECT_EQ(item(u"mn"_s)->text(), u"Menu Kapat"_s);
}

TEST_F(MainWindow, ChosenThemeSurvivesARestart)
{
    open();
    item(u"z_mor"_s)->trigger();
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Form_Zemin_Rengi"_s, optionsIni()), u"13083563"_s);
    EXPECT_EQ(session().formBackColor, u"13083563"_s);
    EXPECT_EQ(window->mdiArea()->background().color(), QColor(171, 163, 199));

    auto restart = [&] {
        window.reset();
        ScreenRegistry::instance().unloadAll();
        resetLoginState();
        session().formBackColor = storedFormBackColor();
        open();
    };
    auto enabledItems = [&] {
        QStringList out;
        for (const BackColorItem &i : backColorItems()) {
            if (item(i.item)->isEnabled())
                out << i.item;
        }
        return out;
    };
    restart();
    EXPECT_EQ(enabledItems().size(), 19);
    EXPECT_FALSE(item(u"z_mor"_s)->isEnabled());

    // Pictures: stored empty; the menu keeps its state until the next colour.
    item(u"zrssec"_s)->trigger();
    EXPECT_TRUE(ReadIniValue(u"Parametreler"_s, u"Form_Zemin_Rengi"_s, optionsIni()).isEmpty());
    EXPECT_TRUE(session().formBackColor.isEmpty());
    EXPECT_FALSE(item(u"z_mor"_s)->isEnabled());
    item(u"zgri"_s)->trigger();
    EXPECT_TRUE(item(u"zrssec"_s)->isEnabled());
    EXPECT_TRUE(item(u"z_mor"_s)->isEnabled());
    EXPECT_FALSE(item(u"zgri"_s)->isEnabled());

    item(u"zrssec"_s)->trigger();
    restart();
    EXPECT_FALSE(item(u"zrssec"_s)->isEnabled());
    EXPECT_EQ(enabledItems().size(), 19);
}

TEST(Appearance, ThemeValuesAreTheirColours)
{
    ASSERT_EQ(backColorItems().size(), 20);
    EXPECT_EQ(colorOfBackValue(u"11380936"_s), QColor(200, 168, 173));
    EXPECT_EQ(colorOfBackValue(u"49344"_s), QColor(192, 192, 0));
    EXPECT_EQ(backValueOfColor(QColor(90, 111, 190)), u"12480346"_s);
    EXPECT_FALSE(colorOfBackValue(QString()).isValid());
    EXPECT_FALSE(colorOfBackValue(u"mavi"_s).isValid());
    EXPECT_EQ(currentBackColorItem(u"15643776"_s), u"zmavi"_s);
    EXPECT_EQ(currentBackColorItem(QString()), u"zrssec"_s);
    EXPECT_TRUE(currentBackColorItem(u"123"_s).isEmpty());
}

TEST_F(MainWindow, ClosedScreenGivesTheFocusBackAndClearsTheGroupFiltersButTheListsKeepThem)
{
    test::registerStandIns({u"Form185"_s, u"Form187"_s});
    open();
    window->show();
    struct Case
    {
        QString screen;
        bool kept;
    };
    const Case cases[] = {{u"Form1"_s, false}, {u"Form185"_s, true}, {u"Form187"_s, true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        ScreenRegistry::instance().unloadAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QWidget *screen = ScreenRegistry::instance().show(c.screen);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(window->mdiArea()->subWindowList().size(), 1);
        handoffs().accountListGroup1 = u"TOPTAN"_s;
        handoffs().accountListGroup3 = u"İZMİR"_s;
        window->mdiArea()->setFocus();
        screen->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // At once, through the registry's signal: nothing polls for it.
        EXPECT_EQ(handoffs().accountListGroup1, c.kept ? u"TOPTAN"_s : QString());
        EXPECT_EQ(handoffs().accountListGroup3, c.kept ? u"İZMİR"_s : QString());
        EXPECT_EQ(window->focusWidget(), window->tree());
        QTRY_COMPARE_WITH_TIMEOUT(window->mdiArea()->subWindowList().size(), 0, 2000);
    }
}

// A screen that sets its own size opens at that size in the document area, even when what it
// shows at first asks for less.
TEST_F(MainWindow, AScreenOpensAtTheSizeItAskedFor)
{
    class Sized : public QWidget
    {
    public:
        explicit Sized(Session &)
        {
            auto *box = new QVBoxLayout(this);
            box->addWidget(new QLabel(u"Tutar"_s, this));
            resize(700, 480);
        }
    };
    ScreenRegistry::instance().add<Sized>(u"Form5"_s);
    open();
    window->resize(1200, 900);
    window->show();
    QWidget *screen = ScreenRegistry::instance().show(u"Form5"_s);
    ASSERT_NE(screen, nullptr);
    EXPECT_GE(screen->width(), 700);
    EXPECT_GE(screen->height(), 480);
}

TEST_F(MainWindow, ClosingOneOfThreeScreensLeavesTheOtherTwoWhereTheyWereAndInView)
{
    test::registerStandIns({u"Form185"_s, u"Form187"_s});
    open();
    window->resize(1200, 900);
    window->show();
    QMdiArea *area = window->mdiArea();
    QWidget *home = ScreenRegistry::instance().find(u"Form330"_s);
    ASSERT_TRUE(home);
    auto *homeFrame = qobject_cast<QMdiSubWindow *>(home->parentWidget());
    ASSERT_TRUE(homeFrame);
    homeFrame->setGeometry(area->viewport()->rect()); // as the home page fills the area
    QList<QMdiSubWindow *> frames;
    for (const QString &name : {u"Form1"_s, u"Form185"_s, u"Form187"_s}) {
        QWidget *screen = ScreenRegistry::instance().show(name);
        ASSERT_TRUE(screen);
        frames << qobject_cast<QMdiSubWindow *>(screen->parentWidget());
        ASSERT_TRUE(frames.last());
        // Opened whole inside what the area shows.
        EXPECT_TRUE(area->viewport()->rect().contains(frames.last()->geometry())) << qPrintable(name);
    }
    const QRect first = frames[0]->geometry(), last = frames[2]->geometry();
    ScreenRegistry::instance().find(u"Form185"_s)->close();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QTRY_COMPARE_WITH_TIMEOUT(area->subWindowList().size(), 3, 2000);
    const QObjectList stacking = area->viewport()->children();
    for (QMdiSubWindow *frame : {frames[0], frames[2]}) {
        EXPECT_TRUE(frame->isVisible());
        EXPECT_LT(stacking.indexOf(homeFrame), stacking.indexOf(frame)) << "the home page stays under it";
    }
    EXPECT_EQ(frames[0]->geometry(), first);
    EXPECT_EQ(frames[2]->geometry(), last);
    EXPECT_NE(area->activeSubWindow(), homeFrame);
}

TEST_F(MainWindow, ExitPaths)
{
    test::FreshDatabase firm;
    firm.db().exec(u"create table kasa (kod varchar(10))"_s);
    test::createMainWindowTables(firm.db()); // the parameters the window reads
    const QString folder = dir.file(u"yedek"_s);
    QDir().mkpath(folder);
    // The window's load reads the backup values from the parameters again.
    firm.db().exec(u"insert into parametre (b7, birim) values (?, ?)"_s, {1, folder});
    session().menuGroupFlags = MenuGroupFlags::newUserRow().toMap();

    enum Way { CloseWindow, TreeNode, Escape, ExitItem };
    struct Case
    {
        const char *name;
        Way way;
        int serverMachine;
        Answer answer;
        QString question;
        bool backup;
        bool ends; // the program ends
        bool screensClosed; // the open screens are unloaded
    };
    const QString closeQuestion = u"Zepo Kapatılacaktır! Onaylıyor Musunuz?"_s;
    const QString escQuestion = u"Program Kapatılacaktır! Onaylıyor Musunuz?"_s;
    const QList<Case> cases {
        {"close, yes, on the server", CloseWindow, -1, Answer::Yes, closeQuestion, true, false, true},
        {"close, no", CloseWindow, -1, Answer::No, closeQuestion, false, false, false},
        {"close, yes, a workstation", CloseWindow, 0, Answer::Yes, closeQuestion, false, false, true},
        {"Programı Kapat", TreeNode, -1, Answer::No, QString(), true, true, true},
        {"Programı Kapat, a workstation", TreeNode, 0, Answer::No, QString(), false, true, true},
        {"Esc, yes", Escape, -1, Answer::Yes, escQuestion, false, true, false},
        {"Esc, no", Escape, -1, Answer::No, escQuestion, false, false, false},
        {"Çıkış", ExitItem, -1, Answer::No, QString(), false, true, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const QString &f : backupFiles(folder))
            QFile::remove(folder + u'/' + f);
        test::DialogsScope dialogs;
        dialogs->answers = {c.answer};
        Session &s = session();
        const Database connection = Database::open(test::testServer(), firm.name());
        s.firmConnection = connection;
        s.sharedConnection = connection;
        s.firmCode = u"01"_s;
        s.isServerMachine = c.serverMachine;
        s.backupOnExit = 1;
        s.backupFolder = folder;
        ended = 0;
        open();
        window->show();
        window->dispatchKey(u"ur"_s);
        ASSERT_NE(ScreenRegistry::instance().find(u"Form13"_s), nullptr);

        bool closed = false;
        switch (c.way) {
        case CloseWindow:
            closed = window->close();
            break;
        case TreeNode:
            window->dispatchKey(u"cikis"_s);
            break;
        case Escape:
            QTest::keyClick(window->tree(), Qt::Key_Escape);
            break;
        case ExitItem:
            item(u"cks"_s)->trigger();
            break;
        }
        QCoreApplication::processEvents();

        EXPECT_EQ(dialogs->texts(), c.question.isEmpty() ? QStringList() : QStringList {c.question});
        for (const test::ScriptedDialogs::Entry &e : dialogs->entries)
            EXPECT_EQ(e.defaultAnswer, Answer::No) << "Enter keeps the program running";
        const QStringList files = backupFiles(folder);
        EXPECT_EQ(files.size(), c.backup ? 1 : 0);
        if (c.backup && !files.isEmpty()) {
            EXPECT_TRUE(QRegularExpression(u"^\\d\\d\\.\\d\\d\\.\\d{4}-\\d{6}-zepo01\\.bak$"_s)
                            .match(files[0])
                            .hasMatch())
                << files[0].toStdString();
        }
        EXPECT_EQ(ended, c.ends ? 1 : 0);
        if (c.way == CloseWindow) {
            EXPECT_EQ(closed, c.answer == Answer::Yes);
        }
        EXPECT_EQ(ScreenRegistry::instance().find(u"Form13"_s) == nullptr, c.screensClosed);
        EXPECT_EQ(s.firmConnection.isOpen(), !(c.screensClosed || (c.way == Escape && c.ends)));
        window.reset();
        ScreenRegistry::instance().unloadAll();
    }
}

TEST_F(MainWindow, BackupFallsBackToTheProgramFolder)
{
    test::FreshDatabase firm;
    firm.db().exec(u"create table kasa (kod varchar(10))"_s);
    Session &s = session();
    s.firmConnection = firm.db();
    s.firmCode = u"07"_s;
    s.isServerMachine = -1;
    s.backupOnExit = 1;
    const QDateTime at(QDate(2024, 3, 3), QTime(14, 5, 9));
    // A folder that cannot be made (below a file), and one of another machine's drives, which
    // must not become a folder under the working folder.
    dir.write(u"dosya"_s, "x");
    for (const QString &folder : {dir.file(u"dosya/klasor"_s), u"D:\\yedek"_s}) {
        s.backupFolder = folder;
        QFile::remove(dir.file(u"prg/03.03.2024-140509-zepo07.bak"_s));
        EXPECT_EQ(backupOnExit(session(), at), dir.file(u"prg/03.03.2024-140509-zepo07.bak"_s));
        EXPECT_TRUE(QFileInfo::exists(dir.file(u"prg/03.03.2024-140509-zepo07.bak"_s)));
        EXPECT_EQ(QDir(dir.file(u"prg"_s)).entryList(QDir::Files | QDir::Hidden).size(), 1)
            << "no temporary file is left";
    }
    EXPECT_FALSE(QFileInfo::exists(u"D:"_s));

    // The stored default names the program folder in the old form.
    QDir().mkpath(dir.file(u"prg"_s));
    EXPECT_EQ(localFolder(u"c:\\vesko\\prg"_s), dir.file(u"prg"_s));
    s.backupOnExit = 0;
    EXPECT_TRUE(backupOnExit(session(), at).isEmpty());
}

TEST(FirmSwitchRights, ScopeFollowsTheNewFirm)
{
    resetLoginState();
    Session &s = session();
    QStringList texts(20, u"0HEPSİNDE"_s);
    texts[2] = u"1SADECE ANA FİRMADA"_s; // h3 rightDelete
    texts[9] = u"1HEPSİNDE"_s; // h10 rightSettings
    texts[16] = u"1SADECE DİĞER FİRMADA"_s; // h17 rightMeterAndTill
    s.applyRights(texts, true);
    ASSERT_EQ(s.rightDelete, 1);
    ASSERT_EQ(s.rightMeterAndTill, 0);
    rescopeRights(session(), false);
    EXPECT_EQ(s.rightDelete, 0);
    EXPECT_EQ(s.rightSettings, 1);
    EXPECT_EQ(s.rightMeterAndTill, 1);
    EXPECT_FALSE(s.firmIsMain);
    rescopeRights(session(), true);
    EXPECT_EQ(s.rightDelete, 1);
    EXPECT_EQ(s.rightMeterAndTill, 0);
    s.supportLogin = true;
    rescopeRights(session(), false);
    EXPECT_EQ(s.rightDelete, 1);
    EXPECT_EQ(s.rightMeterAndTill, 1);
    resetLoginState();
}

TEST(SalaryReminder, AskedEarlyInTheMonthWhenLastMonthHasNoSalaries)
{
    resetLoginState();
    test::ProgramDir dir;
    test::FreshDatabase firm;
    test::createMainWindowTables(firm.db());
    Session &s = session();
    s.firmConnection = firm.db();
    s.sharedConnection = firm.db();
    firm.db().exec(u"insert into parametre (kira_kod, kira_gelir_kod, s8) values (?, ?, ?)"_s,
                   {u"770"_s, u"600"_s, u"0"_s});
    EXPECT_FALSE(salaryReminderDue(session(), QDate(2026, 3, 3)));
    readSessionParameters(session());
    EXPECT_EQ(s.transportExpenseCode, u"770"_s);
    EXPECT_EQ(s.transportStockCode, u"600"_s);

    firm.db().exec(u"update parametre set s8 = ?"_s, {u"1"_s});
    EXPECT_TRUE(salaryReminderDue(session(), QDate(2026, 3, 3)));
    EXPECT_FALSE(salaryReminderDue(session(), QDate(2026, 3, 6)));
    EXPECT_FALSE(salaryReminderDue(session(), QDate(2026, 1, 3)));
    firm.db().exec(u"insert into personelhareket (fis, tarih) values (?, ?)"_s,
                   {u"MAAŞ"_s, QDateTime(QDate(2026, 2, 28), QTime(10, 0))});
    EXPECT_FALSE(salaryReminderDue(session(), QDate(2026, 3, 3)));
    EXPECT_TRUE(salaryReminderDue(session(), QDate(2026, 4, 2)));
    s.firmConnection = Database();
    s.sharedConnection = Database();
    resetLoginState();
}

TEST_F(MainWindow, SalaryReminderAsksOnTheClocksDayWithNoAsTheDefault)
{
    test::FreshDatabase firm;
    test::createMainWindowTables(firm.db());
    firm.db().exec(u"insert into parametre (s8) values (?)"_s, {1});
    Session &s = session();
    s.firmConnection = firm.db();
    s.sharedConnection = firm.db();
    services->now = [] { return QDateTime(QDate(2026, 3, 3), QTime(9, 0)); };
    test::DialogsScope dialogs;
    dialogs->answers = {Answer::No};
    open();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Önceki Ay Personel Maaş Tahakkukları Otomatik Yapılsın Mı?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
}

TEST_F(MainWindow, AWindowOfItsOwnOpensOverTheMainWindowAndWholeOnTheScreen)
{
    ScreenRegistry::instance().registerScreen(u"animasyon"_s, [](Session &) {
        auto *w = new QWidget(nullptr, Qt::Dialog);
        w->setProperty("ownWindow", true);
        w->resize(420, 160);
        return w;
    });
    open();
    const QRect room = window->screen()->availableGeometry();
    window->resize(600, 400);
    window->show();
    // The main window in a corner of the screen, and partly past its edges.
    for (const QPoint &at : {room.topLeft() + QPoint(40, 40), room.bottomRight() - QPoint(500, 300),
                             room.bottomRight() - QPoint(200, 100)}) {
        window->move(at);
        QWidget *own = ScreenRegistry::instance().show(u"animasyon"_s);
        ASSERT_TRUE(own);
        EXPECT_TRUE(room.contains(own->frameGeometry())) << at.x() << "," << at.y();
        EXPECT_TRUE(window->frameGeometry().intersects(own->frameGeometry())) << "over the main window";
        ScreenRegistry::instance().unload(u"animasyon"_s);
    }
}
