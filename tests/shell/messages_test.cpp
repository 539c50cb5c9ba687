#include "core/db/lock_wait.h"
#include "core/login_state.h"
#include "core/wait_window.h"
#include "master_setup.h"
#include "shell/Form900.h"
#include "shell/messages.h"
#include "shell/shell.h"
#include "support.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"
#include "ui/widget_services.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;

namespace {

class MessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(setup.ok);
        for (const char *user : {"2", "3"}) {
            ASSERT_TRUE(setup.master()
                            .exec(QStringLiteral("INSERT INTO kliste (kod, ad) VALUES (?, ?)"),
                                  {QString::fromLatin1(user),
                                   QStringLiteral("Kullanıcı ") + QString::fromLatin1(user)})
                            .ok);
        }
        session().currentUserCode = QStringLiteral("1");
        session().currentUserName = QStringLiteral("Admin");
    }
    int unread(const QString &user)
    {
        return setup.master()
            .scalar(QStringLiteral("SELECT COUNT(*) FROM mesajlar WHERE okundu = 0 AND alici = ?"), {user})
            .toInt();
    }

    // Another session holding the messages in `mode` until `holder` goes.
    void holdMessages(const char *mode)
    {
        holder
            = Database::open(setup.master().server(), setup.master().name(), nullptr, Database::For::Update);
        held.emplace(holder);
        ASSERT_TRUE(
            holder.exec(QStringLiteral("LOCK TABLE mesajlar IN %1 MODE").arg(QLatin1String(mode))).ok);
    }
    void letGo()
    {
        held.reset();
        holder.close();
    }
    // Messages to user 2, a second apart.
    void sendToUser2(std::initializer_list<const char *> texts, QDateTime &clock)
    {
        for (const char *text : texts) {
            ASSERT_TRUE(sendUserMessage(setup.master(), {QStringLiteral("2")}, QString::fromLatin1(text),
                                        QStringLiteral("3"), QStringLiteral("Kullanıcı 3")));
            clock = clock.addSecs(1);
        }
    }

    test::MasterSetup setup {test::MasterSetup::TablesOnly};
    test::DialogsScope dialogs;
    Database holder;
    std::optional<Transaction> held;
};

} // namespace

TEST_F(MessagesTest, SentOnlyWithARecipientAndAText)
{
    Form900 screen(session());
    screen.show();
    screen.openComposer();
    auto *recipients = screen.findChild<Grid *>(QStringLiteral("MSFlexGrid1"));
    ASSERT_EQ(recipients->rows(), 3); // the sender is not among them
    EXPECT_EQ(recipients->text(1, 1), QStringLiteral("2"));
    auto *send = screen.findChild<QPushButton *>(QStringLiteral("b5"));
    auto *text = screen.findChild<QLineEdit *>(QStringLiteral("Text1"));

    text->setText(QStringLiteral("Toplantı 'saat' 3'te"));
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_FALSE(dialogs->said(QStringLiteral("Mesaj Gönderildi.")));
    EXPECT_EQ(unread(QStringLiteral("2")) + unread(QStringLiteral("3")), 0);

    recipients->setRow(2);
    QTest::keyClick(recipients, Qt::Key_Return);
    EXPECT_EQ(recipients->text(2, 0), QStringLiteral("SEÇ"));
    text->clear();
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_FALSE(dialogs->said(QStringLiteral("Mesaj Gönderildi.")));

    text->setText(QStringLiteral("Toplantı 'saat' 3'te"));
    QTest::mouseClick(send, Qt::LeftButton);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Mesaj Gönderildi.")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(text->text().isEmpty());
    EXPECT_EQ(unread(QStringLiteral("2")), 0);
    EXPECT_EQ(unread(QStringLiteral("3")), 1);

    // A sender text longer than its column is cut, and the history still finds it.
    session().currentUserName = QStringLiteral("Çok Uzun Bir Kullanıcı Adı Soyadı");
    ASSERT_TRUE(sendUserMessage(setup.master(), {QStringLiteral("2")}, QStringLiteral("uzun"),
                                QStringLiteral("1"), session().currentUserName));
    const QList<MessageHistoryRow> history
        = messageHistory(setup.master(), QStringLiteral("1"), session().currentUserName);
    ASSERT_EQ(history.size(), 1);
    EXPECT_EQ(history[0].recipient, QStringLiteral("2-Kullanıcı 2"));
}

TEST_F(MessagesTest, ThePollShowsOneUnreadMessageATickAndMarksItRead)
{
    test::ServicesScope services;
    QDateTime clock(QDate(2025, 3, 1), QTime(9, 0));
    services->now = [&clock] { return clock; };
    sendToUser2({"birinci", "ikinci"}, clock); // distinct sending times
    ASSERT_TRUE(sendUserMessage(setup.master(), {QStringLiteral("3")}, QStringLiteral("başkasına"),
                                QStringLiteral("1"), QStringLiteral("Admin")));

    EXPECT_TRUE(pollUserMessages(setup.master(), QStringLiteral("2")));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].title, QStringLiteral("ZEPO MESAJ SERVİSİ"));
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(QStringLiteral("3-Kullanıcı 3\n")));
    EXPECT_TRUE(dialogs->entries[0].text.endsWith(QStringLiteral("\n\nbirinci")));
    EXPECT_EQ(unread(QStringLiteral("2")), 1);

    EXPECT_TRUE(pollUserMessages(setup.master(), QStringLiteral("2")));
    EXPECT_TRUE(dialogs->entries[1].text.endsWith(QStringLiteral("ikinci")));
    EXPECT_EQ(unread(QStringLiteral("2")), 0);

    EXPECT_FALSE(pollUserMessages(setup.master(), QStringLiteral("2")));
    EXPECT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(unread(QStringLiteral("3")), 1);
}

// A tick of the message poll while another session holds the messages (a VACUUM FULL, a restore of the
// master): it keeps the window no longer than its short bound, well under Kilit_Bekleme, and says
// nothing; the tick after the holder lets go shows the message.
TEST_F(MessagesTest, APollOnHeldMessagesIsShortAndSilentAndTheNextTickShowsThem)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite's readers wait for no writer";
    ASSERT_TRUE(sendUserMessage(setup.master(), {QStringLiteral("2")}, QStringLiteral("bekleyen"),
                                QStringLiteral("1"), QStringLiteral("Admin")));
    ASSERT_GE(tableWaitMilliseconds(), 5000);
    holdMessages("ACCESS EXCLUSIVE");
    {
        test::ExpectedSqlFailures failing;
        for (int tick = 0; tick < 2; ++tick) {
            QElapsedTimer took;
            took.start();
            EXPECT_FALSE(pollUserMessages(setup.master(), QStringLiteral("2")));
            EXPECT_LT(took.elapsed(), tableWaitMilliseconds() / 2);
        }
    }
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | ").toStdString();
    letGo();
    EXPECT_TRUE(pollUserMessages(setup.master(), QStringLiteral("2")));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.endsWith(QStringLiteral("\n\nbekleyen")));
    EXPECT_EQ(unread(QStringLiteral("2")), 0);
}

// The messages held for writing alone while one is shown (an administrator's EXCLUSIVE lock lets it
// be read but not marked): the next ticks show it no more, and once the holder lets go it is marked
// read and the next message comes.
TEST_F(MessagesTest, AMessageShownWhoseMarkWasHeldIsNotShownAgain)
{
    if (!test::testingPostgres())
        GTEST_SKIP() << "SQLite's readers wait for no writer";
    test::ServicesScope services;
    QDateTime clock(QDate(2025, 3, 1), QTime(9, 0));
    services->now = [&clock] { return clock; };
    sendToUser2({"birinci", "ikinci"}, clock);
    holdMessages("EXCLUSIVE");
    {
        test::ExpectedSqlFailures failing;
        EXPECT_TRUE(pollUserMessages(setup.master(), QStringLiteral("2")));
        for (int tick = 0; tick < 2; ++tick)
            EXPECT_FALSE(pollUserMessages(setup.master(), QStringLiteral("2")));
    }
    ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | ").toStdString();
    EXPECT_TRUE(dialogs->entries[0].text.endsWith(QStringLiteral("\n\nbirinci")));
    letGo();
    EXPECT_TRUE(pollUserMessages(setup.master(), QStringLiteral("2")));
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(dialogs->entries[1].text.endsWith(QStringLiteral("\n\nikinci")));
    EXPECT_EQ(unread(QStringLiteral("2")), 0);
    EXPECT_FALSE(pollUserMessages(setup.master(), QStringLiteral("2")));
    EXPECT_EQ(dialogs->entries.size(), 2);
}

TEST_F(MessagesTest, TheWaitWindowShowsOnlyItsWaitText)
{
    ScreenRegistry::instance().clear();
    registerScreens();
    test::ServicesScope services;
    installWidgetServices();
    {
        WaitWindow wait;
        QWidget *screen = ScreenRegistry::instance().find(QStringLiteral("Form900"));
        ASSERT_TRUE(screen);
        EXPECT_TRUE(screen->findChild<QWidget *>(QStringLiteral("Label1"))->isVisible());
        EXPECT_FALSE(screen->findChild<QWidget *>(QStringLiteral("Frame1"))->isVisible());
    }
    EXPECT_FALSE(ScreenRegistry::instance().find(QStringLiteral("Form900")));
    ScreenRegistry::instance().clear();
}

TEST_F(MessagesTest, TheWaitWindowSaysWhatItWaitsFor)
{
    ScreenRegistry::instance().clear();
    registerScreens();
    test::ServicesScope services;
    installWidgetServices();
    const auto line = [](const char *name) {
        QWidget *screen = ScreenRegistry::instance().find(QStringLiteral("Form900"));
        return screen ? screen->findChild<QLabel *>(QString::fromLatin1(name)) : nullptr;
    };
    {
        WaitWindow wait(QStringLiteral("VARDİYE KAPATILIYOR..."));
        ASSERT_TRUE(line("Label4"));
        EXPECT_TRUE(line("Label4")->isVisible());
        EXPECT_EQ(line("Label4")->text(), QStringLiteral("VARDİYE KAPATILIYOR..."));
        EXPECT_TRUE(line("Label1")->isVisible());
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            line("Label4")->window()->grab().save(qEnvironmentVariable("ZEPO_SHOTS")
                                                  + QStringLiteral("/form900-wait.png"));
    }
    {
        WaitWindow wait;
        ASSERT_TRUE(line("Label4"));
        EXPECT_FALSE(line("Label4")->isVisible()) << "a plain wait says nothing of the last one";
    }
    ScreenRegistry::instance().clear();
}

TEST_F(MessagesTest, TheComposerOpensReadyWithoutTheWaitText)
{
    ScreenRegistry::instance().clear();
    registerScreens();
    OpenMessageComposer();
    QWidget *screen = ScreenRegistry::instance().find(QStringLiteral("Form900"));
    ASSERT_TRUE(screen);
    EXPECT_TRUE(screen->findChild<QWidget *>(QStringLiteral("Label1"))->isHidden());
    EXPECT_TRUE(screen->findChild<QWidget *>(QStringLiteral("Frame1"))->isVisible());
    EXPECT_GE(screen->height(), screen->sizeHint().height()) << "the composer is not cut off";
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + QStringLiteral("/form900.png"));
    ScreenRegistry::instance().clear();
}
