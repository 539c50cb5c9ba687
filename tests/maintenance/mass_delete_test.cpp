// The movement and record deletes over a firm with a separate shared database and a row in
// every table: each button empties its own tables at their home and no other, in one unit.
#include "core/db/server.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/recalc/balances.h"
#include "maintenance/Form100.h"
#include "maintenance/Form101.h"
#include "maintenance/Form98.h"
#include "maintenance/mass_delete.h"
#include "maintenance/maintenance.h"
#include "maintenance_fixture.h"
#include "rows.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <QSet>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

class MassDeleteTest : public test::SharedApartTest
{
protected:
    MassDeleteTest() { fill(); }

    // Every table any button names, both copies of the shared ones.
    static QStringList allTables()
    {
        QSet<QString> names;
        for (const auto *list : {&movementDeletes(), &recordDeletes()})
            for (const MassDelete &e : *list)
                for (const QString &t : e.tables)
                    names << t.toLower();
        QStringList out(names.begin(), names.end());
        out.sort();
        return out;
    }
    static bool sharedHome(const QString &table) { return schema::table(table).home == schema::Home::Shared; }
    void fill()
    {
        for (const Database *db : {&firm.db(), &shared.db()}) {
            Transaction t(*db); // one write to disk, not one a table
            for (const QString &table : allTables()) {
                db->exec(u"DELETE FROM "_s + db->dialect().quote(table));
                ASSERT_TRUE(
                    db->exec(u"INSERT INTO "_s + db->dialect().quote(table) + u" DEFAULT VALUES"_s).ok)
                    << table.toStdString();
            }
            ASSERT_TRUE(t.commit());
        }
        // Cards with totals their movements no longer back.
        exec(shared.db(), u"UPDATE musteri SET borc = 5, alacak = 2, bakiye = 3"_s);
        exec(shared.db(), u"UPDATE personeltanit SET kod = 'P1', borc = 5, alacak = 1, bakiye = 4"_s);
        exec(shared.db(), u"UPDATE bankatanit SET bankakodu = 'B1', yatan = 9, cekilen = 1, bakiye = 8"_s);
        exec(firm.db(), u"UPDATE stok SET stokkodu = 'S1', \"kalan mik\" = 7, \"son alis fiyati\" = 3"_s);
        exec(shared.db(), u"UPDATE kno SET mhkno = 40, d1kno = 41, d2kno = 42, b1 = 'X', ftkno = 9"_s);
    }
    // The tables that lost their rows, "shared:" or "firm:" before each.
    QStringList emptied()
    {
        QStringList out;
        for (const QString &t : allTables()) {
            if (count(shared.db(), t) == 0)
                out << u"shared:"_s + t;
            if (count(firm.db(), t) == 0)
                out << u"firm:"_s + t;
        }
        return out;
    }
    static QStringList expected(const MassDelete &e)
    {
        QStringList out;
        for (const QString &t : e.tables)
            out << (sharedHome(t.toLower()) ? u"shared:"_s : u"firm:"_s) + t.toLower();
        out.removeDuplicates();
        out.sort();
        return out;
    }
    QStringList logCodes()
    {
        QStringList out;
        for (const Row &r :
             firm.db().rows(u"SELECT islem_kodu FROM user_log WHERE sayfa = ? AND islem_tipi = ?"_s,
                            {u"AYARLAR"_s, u"SİL"_s}))
            out << r.value(0).toString();
        out.sort(); // written within one second
        return out;
    }
    bool run(const MassDelete &e)
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return RunMassDelete(session(), e);
    }
    static Money value(const Database &db, const QString &sql) { return ToMoney(db.scalar(sql).value); }
};

TEST_F(MassDeleteTest, EachButtonEmptiesItsTablesAtTheirHomeAndNoOther)
{
    for (const auto *list : {&movementDeletes(), &recordDeletes()}) {
        for (const MassDelete &e : *list) {
            SCOPED_TRACE(e.caption.toStdString() + (list == &movementDeletes() ? " (hareket)" : " (kayıt)"));
            fill();
            ASSERT_TRUE(run(e));
            QStringList got = emptied();
            got.sort();
            EXPECT_EQ(got, expected(e));
            EXPECT_EQ(dialogs->entries.size(), e.saysOk ? 4 : 3);
            if (e.saysOk) {
                EXPECT_EQ(dialogs->entries.last().text, u"OK"_s);
            }
            dialogs->entries.clear();
        }
    }
}

TEST_F(MassDeleteTest, WhatFollowsTheDeletesAndTheLogRows)
{
    const auto entry = [](const QList<MassDelete> &list, const QString &caption) {
        for (const MassDelete &e : list)
            if (e.caption == caption)
                return e;
        return MassDelete {};
    };
    const QList<MassDelete> &moves = movementDeletes();
    ASSERT_TRUE(run(entry(moves, u"KASA"_s)));
    EXPECT_EQ(value(shared.db(), u"SELECT d1kno FROM kno"_s), Money());
    EXPECT_EQ(value(shared.db(), u"SELECT d2kno FROM kno"_s), Money::fromInt(42));
    EXPECT_EQ(value(shared.db(), u"SELECT mhkno FROM kno"_s), Money::fromInt(40));

    ASSERT_TRUE(run(entry(moves, u"ÇEK - SENET"_s)));
    ASSERT_TRUE(run(entry(moves, u"ORTAK"_s)));
    ASSERT_TRUE(run(entry(moves, u"PERSONEL"_s)));
    EXPECT_EQ(value(shared.db(), u"SELECT bakiye FROM personeltanit"_s), Money());
    EXPECT_EQ(value(shared.db(), u"SELECT borc FROM personeltanit"_s), Money());

    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(run(entry(moves, u"STOK"_s)));
        EXPECT_EQ(value(firm.db(), u"SELECT \"kalan mik\" FROM stok"_s), Money());
        EXPECT_EQ(value(firm.db(), u"SELECT \"son alis fiyati\" FROM stok"_s), Money());
        exec(firm.db(), u"UPDATE stok SET \"kalan mik\" = 7"_s);
    }
    // The invoices go, their ledger and stock rows stay.
    fill();
    ASSERT_TRUE(run(entry(moves, u"FATURA"_s)));
    EXPECT_GT(count(shared.db(), u"evraklar"_s), 0);
    EXPECT_GT(count(firm.db(), u"evrakstok"_s), 0);
    EXPECT_EQ(logCodes(), (QStringList {u"FATURA"_s, u"KASA"_s, u"PERSONEL"_s, u"STOK"_s, u"STOK"_s}));

    ASSERT_TRUE(run(entry(moves, u"TAMAMI"_s)));
    const NamedRow kno = shared.db().selectRow(u"kno"_s, {});
    for (const char *c : {"mhkno", "ghkno", "gskno", "gokno", "kasakno", "cekkno", "bhkno", "takskno",
                          "maskno", "perkno", "d1kno", "d2kno", "d3kno"})
        EXPECT_EQ(ToMoney(kno.values.value(QString::fromLatin1(c))), Money()) << c;
    for (const char *c : {"ftkno", "ftsonsayi", "ftdkno", "fis"})
        EXPECT_EQ(ToMoney(kno.values.value(QString::fromLatin1(c))), Money::fromInt(1)) << c;
    EXPECT_EQ(kno.values.value(u"b1"_s).toString(), u"A"_s);
    EXPECT_EQ(kno.values.value(u"b2"_s).toString(), u"-"_s);
    EXPECT_EQ(kno.values.value(u"ftsonseri"_s).toString(), u"A"_s);
    EXPECT_EQ(value(shared.db(), u"SELECT bakiye FROM musteri"_s), Money());
    EXPECT_EQ(value(shared.db(), u"SELECT bakiye FROM bankatanit"_s), Money());
    EXPECT_EQ(logCodes(),
              (QStringList {u"FATURA"_s, u"KASA"_s, u"PERSONEL"_s, u"STOK"_s, u"STOK"_s, u"TÜMÜ"_s}));
    EXPECT_EQ(
        firm.db().scalar(u"SELECT islem_ack FROM user_log WHERE islem_kodu = ?"_s, {u"TÜMÜ"_s}).toString(),
        u"BÜTÜN HAREKETLERİ SİL "_s);
}

TEST_F(MassDeleteTest, RecordsTamamiLeavesTheCashInCurrenciesPartnersAndCounters)
{
    const MassDelete &all = recordDeletes().last();
    ASSERT_EQ(all.caption, u"TAMAMI"_s);
    ASSERT_TRUE(run(all));
    for (const char *t : {"dolar", "euro", "kno"})
        EXPECT_EQ(count(shared.db(), QString::fromLatin1(t)), 1) << t;
    for (const char *t : {"ortak", "orthar"})
        EXPECT_EQ(count(firm.db(), QString::fromLatin1(t)), 1) << t;
    EXPECT_EQ(value(shared.db(), u"SELECT mhkno FROM kno"_s), Money::fromInt(40));
    EXPECT_EQ(logCodes(), QStringList {u"TÜMÜ"_s});
}

TEST_F(MassDeleteTest, ANoAFailureOrASharedDatabaseOfTwoFirmsChangesNothing)
{
    const QStringList before = emptied();
    const MassDelete &bank = movementDeletes()[6];
    ASSERT_EQ(bank.caption, u"BANKA"_s);
    for (int no = 0; no < 3; ++no) {
        dialogs->answers = QList<Answer>(no, Answer::Yes) << Answer::No;
        EXPECT_FALSE(RunMassDelete(session(), bank));
        EXPECT_EQ(emptied(), before);
    }
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);

    // The third table is gone: the first two keep their rows.
    exec(shared.db(), u"DROP TABLE kredi_taksitler"_s);
    {
        test::ExpectedSqlFailures failing;
        EXPECT_FALSE(run(bank));
    }
    EXPECT_EQ(count(shared.db(), u"bankahareket"_s), 1);
    EXPECT_EQ(count(shared.db(), u"kredi_cari"_s), 1);
    EXPECT_EQ(value(shared.db(), u"SELECT bakiye FROM bankatanit"_s), Money::fromInt(8));
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(u"Silme İşlemi Yapılamadı!"_s));
    EXPECT_TRUE(logCodes().isEmpty());

    // Another firm keeps its cards in the same shared database.
    shareWithAnotherFirm();
    const MassDelete &cash = movementDeletes()[0];
    EXPECT_FALSE(run(cash));
    EXPECT_EQ(count(shared.db(), u"kasa"_s), 1);
    EXPECT_TRUE(dialogs->entries.last().text.contains(u"F2"_s));
    // A firm table alone is still emptied.
    EXPECT_TRUE(run(movementDeletes()[4])); // "FATURA"
    EXPECT_EQ(count(firm.db(), u"datalar"_s), 0);
}

TEST_F(MassDeleteTest, TheHubOpensTheDeleteScreensBehindItsGate)
{
    ScreenRegistry::instance().clear();
    maintenance::registerScreens();
    session().rightSettings = 1;
    Form98 hub(session());
    EXPECT_TRUE(hub.press(u"Command11"_s));
    EXPECT_TRUE(hub.press(u"Command12"_s));
    QStringList loaded = ScreenRegistry::instance().loadedNames();
    loaded.sort();
    EXPECT_EQ(loaded, (QStringList {u"Form100"_s, u"Form101"_s}));
    ScreenRegistry::instance().unloadAll();
    session().rightDelete = 0;
    EXPECT_FALSE(hub.press(u"Command11"_s));
    EXPECT_TRUE(ScreenRegistry::instance().loadedNames().isEmpty());

    // A button of the screen is its entry.
    Form100 screen(session());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(screen.press(u"Command4"_s));
    EXPECT_EQ(count(shared.db(), u"cekler"_s), 0);
    ScreenRegistry::instance().clear();
}

} // namespace
