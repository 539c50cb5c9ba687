// A timer's tick beside a table another session holds, and the boxes of one refusal: a tick waits
// short and tells nothing, waits for the box or the save standing; a screen's words over a held
// table told in the same step are no second box, nor over a save the user chose to give up.
#include "core/db/database.h"
#include "core/db/lock_wait.h"
#include "core/dialogs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/timer_tick.h"

#include <QElapsedTimer>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

// What a step of the user's or a tick writes; nothing matches, but the table must be taken.
const QString touch = u"UPDATE stok SET stokismi = stokismi WHERE 1 = 0"_s;

class TimerTickTest : public ::testing::Test
{
protected:
    Database other() const { return Database::open(testServer(), firm.name()); }
    // Another session holding the stock cards for writing: the whole file on SQLite.
    Database holding() const
    {
        Database holder = other();
        EXPECT_TRUE(holder.begin());
        if (holder.engine() == Engine::PostgreSQL) {
            EXPECT_TRUE(holder.exec(u"LOCK TABLE stok IN ACCESS EXCLUSIVE MODE"_s).ok);
        }
        return holder;
    }
    // A connection that waits `seconds` for a held table, as Kilit_Bekleme gives.
    Database waiting(const char *seconds) const
    {
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, QString::fromLatin1(seconds), settingsIni());
        return other();
    }

    ProgramDir dir;
    ProcessStateScope state;
    DialogsScope dialogs;
    FreshDatabase firm {Contents::Firm};
};

TEST_F(TimerTickTest, ATickWaitsForTheBoxAndTheSaveStandingAndRunsOtherwise)
{
    const Database db = firm.db();
    int ran = 0;
    const auto tick = [&] { return runTimerTick({db}, [&] { ++ran; }); };
    EXPECT_TRUE(tick());
    EXPECT_EQ(ran, 1);

    bool ranBehindTheBox = true;
    dialogs->shown = [&](const ScriptedDialogs::Entry &) { ranBehindTheBox = tick(); };
    say(u"Kayıt Yapıldı."_s);
    EXPECT_FALSE(ranBehindTheBox);
    dialogs->answers << Answer::Yes;
    askYes(u"Devam edilsin mi?"_s, Answer::No);
    EXPECT_FALSE(ranBehindTheBox);
    dialogs->shown = {};
    EXPECT_EQ(ran, 1);

    // A tick that came in the middle of a save would read inside it.
    ASSERT_TRUE(db.begin());
    EXPECT_FALSE(tick());
    ASSERT_TRUE(db.rollback());
    EXPECT_TRUE(tick());
    EXPECT_EQ(ran, 2);
}

TEST_F(TimerTickTest, ATickBesideAHeldTableWaitsShortTellsNothingAndTheNextTickGoesThrough)
{
    const Database db = waiting("10");
    ASSERT_GE(tableWaitMilliseconds(), 10000);
    Database holder = holding();
    ExecResult r;
    {
        const ExpectedSqlFailures held;
        for (int tick = 0; tick < 2; ++tick) {
            QElapsedTimer took;
            took.start();
            std::optional<int> bound;
            EXPECT_TRUE(runTimerTick({db, db}, [&] {
                bound = db.lockWait();
                r = db.exec(touch);
            }));
            EXPECT_EQ(bound, backgroundWaitMilliseconds());
            // Well under the user's own wait, however busy the machine.
            EXPECT_LT(took.elapsed(), tableWaitMilliseconds());
            EXPECT_FALSE(r.ok);
            endOfUserStep();
        }
    }
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    holder.rollback();
    EXPECT_TRUE(runTimerTick({db}, [&] { r = db.exec(touch); }));
    EXPECT_TRUE(r.ok) << r.error.toStdString();
    // The tick's bound went with it: the connection waits its own again.
    EXPECT_FALSE(db.lockWait().has_value());
}

TEST_F(TimerTickTest, AScreensWordsOverAHeldTableToldInTheSameStepAreNoSecondBox)
{
    const Database db = waiting("0.2");
    Database holder = holding();
    {
        const ExpectedSqlFailures held;
        const ExecResult r = db.exec(touch);
        ASSERT_FALSE(r.ok);
        ASSERT_EQ(dialogs->entries.size(), 1) << "the held table's own box";
        EXPECT_TRUE(dialogs->texts().first().contains(u"0,2 saniye beklendiği hâlde bırak"_s))
            << dialogs->texts().first().toStdString();
        say(u"Stok Kartı Okunamadı!\n"_s + r.error, Icon::Critical, u"UYARI"_s);
        say(r.error, Icon::Critical, u"UYARI"_s);
        EXPECT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        say(u"Kayıt Sayısı 3"_s);
        EXPECT_EQ(dialogs->entries.size(), 2) << "a box of other words is shown";

        // The next step is the user's own again: told again, and its words after it not.
        endOfUserStep();
        dialogs->entries.clear();
        const ExecResult again = db.exec(touch);
        ASSERT_FALSE(again.ok);
        say(u"Stok Kartı Okunamadı!\n"_s + again.error, Icon::Critical, u"UYARI"_s);
        EXPECT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    }
    holder.rollback();
}

TEST_F(TimerTickTest, AScreensWordsOverASaveTheUserGaveUpAreNoSecondBox)
{
    const Database db = waiting("0.2");
    Database holder = holding();
    {
        const ExpectedSqlFailures held;
        dialogs->answers << Answer::No;
        const QString failed = transact(db, [&] { return db.exec(touch).error; });
        ASSERT_FALSE(failed.isEmpty());
        ASSERT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_EQ(dialogs->entries.first().kind, u"ask"_s);
        say(u"Kullanıcı Kaydedilemedi!\n"_s + failed, Icon::Critical, u"Uyarı"_s);
        EXPECT_EQ(dialogs->entries.size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    }
    holder.rollback();
    endOfUserStep();
    // The step is over: the same words in a later one are its own.
    say(u"Kullanıcı Kaydedilemedi!\nBaşka bir oturumun kilidi beklenmedi; kayıttan vazgeçildi, hiçbir şey yazılmadı."_s);
    EXPECT_EQ(dialogs->entries.size(), 2);
}

} // namespace
} // namespace zepo::test
