// The settings hub: its gates, the recalculation and the VAT switch.
#include "maintenance/Form98.h"
#include "maintenance/hub.h"
#include "maintenance/maintenance.h"
#include "maintenance_fixture.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QString vatQuestion = u"Kdv Oranı 18 Olan Ürünler ve Gelir Giderler 20 Olacak Şekilde,\n"
                            "Kdv Oranı 8 Olan Ürünler ve Gelir Giderler 10 Olacak Şekilde Değiştirilecektir!"
                            "   ONAYLIYOR MUSUNUZ ?"_s;
const QStringList hookNames {u"ShowCarryOverPanel"_s,     u"RunSqlConsole"_s,
                             u"ReconcileInvoiceLedger"_s, u"ImportAccountsFromExcel"_s,
                             u"ImportStockFromExcel"_s,   u"ImportAccessData"_s};

class HubTest : public test::MaintenanceTest
{
protected:
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        for (const QString &name : hookNames)
            hubHooks().set(name, nullptr);
        MaintenanceTest::TearDown();
    }
};

} // namespace

TEST_F(HubTest, EveryButtonOpensOrRunsOnlyBehindItsGateAndSilently)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    for (const char *name : {"Form1033", "Form102", "Form304", "Form300", "Form100", "Form101"})
        registry.registerScreen(QString::fromLatin1(name), [](Session &) { return new QWidget; });
    QStringList ran;
    for (const QString &name : hookNames)
        hubHooks().set(name, [&ran, name](Session &) { ran << name; });

    Session &s = session();
    Form98 hub(s);
    hub.show();
    // What the buttons did, pressed one after another.
    auto pressAll = [&] {
        ran.clear();
        dialogs->entries.clear();
        dialogs->answers = {Answer::No}; // the VAT switch, when it asks
        for (const HubButton &b : hubButtons()) {
            if (b.control == u"Command10")
                continue;
            if (b.onHub)
                QTest::mouseClick(hub.findChild<QPushButton *>(b.control), Qt::LeftButton);
            else
                hub.press(b.control);
        }
        QStringList done = registry.loadedNames() + ran;
        if (dialogs->said(u"Hesaplar Düzenlendi.."_s))
            done << u"Recalculate"_s;
        for (const auto &e : dialogs->entries) {
            if (e.kind == u"ask" && e.text == vatQuestion)
                done << u"ChangeVat"_s;
        }
        registry.unloadAll();
        done.sort();
        return done;
    };
    const QStringList forEveryone {u"ChangeVat"_s,
                                   u"Form300"_s,
                                   u"Form304"_s,
                                   u"Recalculate"_s,
                                   u"ReconcileInvoiceLedger"_s,
                                   u"RunSqlConsole"_s,
                                   u"ShowCarryOverPanel"_s};
    const QStringList onLocked {u"Form300"_s, u"Form304"_s, u"RunSqlConsole"_s, u"ShowCarryOverPanel"_s};
    const QStringList support {u"Form100"_s, u"Form101"_s, u"ImportAccessData"_s,
                               u"ImportAccountsFromExcel"_s, u"ImportStockFromExcel"_s};
    auto sorted = [](QStringList l) {
        l.sort();
        return l;
    };
    const struct
    {
        const char *what;
        std::function<void(Session &)> set;
        QStringList done;
    } cases[] = {
        {"no rights", [](Session &) {}, forEveryone},
        {"user settings and personnel", [](Session &x) { x.rightUserSettings = x.rightPersonnel = 1; },
         sorted(forEveryone + QStringList {u"Form1033"_s, u"Form102"_s})},
        {"delete right without the support login", [](Session &x) { x.rightDelete = 1; }, forEveryone},
        {"the support code without the support login",
         [](Session &x) {
             x.currentUserCode = u"086"_s;
             x.currentUserName = u"ADMIN"_s;
             x.grantAllRights();
         },
         sorted(forEveryone + QStringList {u"Form1033"_s, u"Form102"_s})},
        {"the support login",
         [](Session &x) {
             x.supportLogin = true;
             x.grantAllRights();
         },
         sorted(forEveryone + support + QStringList {u"Form1033"_s, u"Form102"_s})},
        {"the support login on a locked firm",
         [](Session &x) {
             x.supportLogin = true;
             x.grantAllRights();
             x.firmLocked = 1;
         },
         sorted(onLocked
                + QStringList {u"Form1033"_s, u"Form102"_s, u"ImportAccountsFromExcel"_s,
                               u"ImportStockFromExcel"_s})},
    };
    for (const auto &c : cases) {
        s.clearRights();
        s.supportLogin = false;
        s.firmLocked = 0;
        s.currentUserCode = u"7"_s;
        c.set(s);
        EXPECT_EQ(pressAll(), c.done) << c.what;
        // A refused gate says nothing; only the tools that ran spoke.
        for (const auto &e : dialogs->entries)
            EXPECT_TRUE(e.text == vatQuestion || e.text == u"Hesaplar Düzenlendi..") << c.what;
    }

    // Nobody built the tool yet: nothing happens.
    registry.clear();
    hubHooks().set(u"ReconcileInvoiceLedger"_s, nullptr);
    s.clearRights();
    s.supportLogin = false;
    s.firmLocked = 0;
    dialogs->entries.clear();
    EXPECT_TRUE(hub.press(u"Command16"_s));
    EXPECT_TRUE(hub.press(u"Command8"_s));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_TRUE(registry.loadedNames().isEmpty());
}

TEST_F(HubTest, OpensOnlyWithTheSettingsRightAndClosesOnItsExitButton)
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.clear();
    registerScreens();
    EXPECT_EQ(registry.show(u"Form98"_s), nullptr);
    session().rightSettings = 1;
    QWidget *hub = registry.show(u"Form98"_s);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->windowTitle(), u"AYARLAR"_s);
    QTest::mouseClick(hub->findChild<QPushButton *>(u"Command10"_s), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(registry.find(u"Form98"_s), nullptr);
}

TEST_F(HubTest, RecalculationRebuildsTheBalancesOrSaysWhyNotAndNothingOnALockedFirm)
{
    exec(u"INSERT INTO musteri (musterino) VALUES (?)"_s, {u"C1"_s});
    exec(u"INSERT INTO evraklar (musterikodu, borc, alacak) VALUES (?, ?, ?)"_s,
         {u"C1"_s, QVariant::fromValue(Money::fromInt(150)), QVariant::fromValue(Money::fromInt(20))});
    exec(u"INSERT INTO evraklar (musterikodu, borc, alacak) VALUES (?, ?, ?)"_s,
         {QStringLiteral(""), QVariant::fromValue(Money::fromInt(5)), QVariant::fromValue(Money())});
    Session &s = session();

    s.firmLocked = 1;
    EXPECT_FALSE(RecalculateBalances(s));
    EXPECT_TRUE(value(u"SELECT bakiye FROM musteri"_s).isNull());
    EXPECT_TRUE(dialogs->entries.isEmpty());

    s.firmLocked = 0;
    EXPECT_TRUE(RecalculateBalances(s));
    EXPECT_EQ(ToMoney(value(u"SELECT bakiye FROM musteri"_s)), Money::fromInt(130));
    EXPECT_EQ(value(u"SELECT COUNT(*) FROM evraklar"_s).toInt(), 1);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Hesaplar Düzenlendi.."_s);
    EXPECT_EQ(dialogs->entries[0].title, u"Tamam"_s);

    dialogs->entries.clear();
    exec(u"DROP TABLE ortak"_s);
    {
        test::ExpectedSqlFailures expected;
        EXPECT_FALSE(RecalculateBalances(s));
    }
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Hesaplar Düzenlenemedi!\n"_s));
    EXPECT_GT(dialogs->entries[0].text.size(), QString(u"Hesaplar Düzenlenemedi!\n"_s).size());
}

namespace {

class VatTest : public test::MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        for (const auto &[code, rate, second] : {std::tuple {"A", 18, "8"},
                                                 {"B", 8, ""},
                                                 {"C", 5, "18,00"},
                                                 {"D", 5, " 18"},
                                                 {"E", 1, "18"},
                                                 {"F", 8, "18"},
                                                 {"G", 20, "20"}})
            exec(u"INSERT INTO stok (stokkodu, \"kdv orani\", \"ambalaj durumu\") VALUES (?, ?, ?)"_s,
                 {QString::fromLatin1(code), QVariant::fromValue(Money::fromInt(rate)),
                  QString::fromLatin1(second)});
        for (const auto &[code, rate] : {std::pair {"M18", 18}, {"M8", 8}, {"M5", 5}})
            exec(u"INSERT INTO masraflar (masrafkodu, s1) VALUES (?, ?)"_s,
                 {QString::fromLatin1(code), QVariant::fromValue(Money::fromInt(rate))});
        setDefaultRate(18);
    }

    void setDefaultRate(int rate)
    {
        exec(u"UPDATE parametre SET kdv = ?"_s, {QVariant::fromValue(Money::fromInt(rate))});
    }

    // Every rate, as "code=rate/second".
    QStringList rates()
    {
        QStringList out;
        for (const Row &r :
             db().rows(u"SELECT stokkodu, \"kdv orani\", \"ambalaj durumu\" FROM stok ORDER BY stokkodu"_s))
            out << r[0].toString() + u'=' + ToMoney(r[1]).toPlainString() + u"/'"_s + r[2].toString() + u'\'';
        for (const Row &r : db().rows(u"SELECT masrafkodu, s1 FROM masraflar ORDER BY masrafkodu"_s))
            out << r[0].toString() + u'=' + ToMoney(r[1]).toPlainString();
        out << u"parametre="_s + ToMoney(value(u"SELECT kdv FROM parametre"_s)).toPlainString();
        return out;
    }
};

} // namespace

TEST_F(VatTest, EighteenBecomesTwentyAndEightTenOnExactTextAfterThreeYesAnswers)
{
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(ChangeVatRates(session()));
    const QStringList after {u"A=20/'20'"_s, u"B=10/'10'"_s, u"C=5/'18,00'"_s, u"D=5/' 18'"_s,
                             u"E=20/'20'"_s, u"F=20/'20'"_s, u"G=20/'20'"_s,   u"M18=20"_s,
                             u"M5=5"_s,      u"M8=10"_s,     u"parametre=20"_s};
    EXPECT_EQ(rates(), after);
    ASSERT_EQ(dialogs->entries.size(), 4);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(dialogs->entries[i].text, vatQuestion);
        EXPECT_EQ(dialogs->entries[i].defaultAnswer, Answer::No);
        EXPECT_EQ(dialogs->entries[i].icon, Icon::Warning);
        EXPECT_EQ(dialogs->entries[i].title, u"UYARI"_s);
    }
    EXPECT_EQ(dialogs->entries[3].text, u"Kdv Dönüşümü Tamamlanmıştır."_s);
    EXPECT_EQ(dialogs->entries[3].title, u"Zepo"_s);

    // Neither 20 nor 10 matches again.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(ChangeVatRates(session()));
    EXPECT_EQ(rates(), after);

    setDefaultRate(8);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(ChangeVatRates(session()));
    EXPECT_EQ(rates().last(), u"parametre=10"_s);
}

TEST_F(VatTest, ANoALockedFirmOrAFailingStatementChangesNothing)
{
    const QStringList before = rates();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(ChangeVatRates(session()));
    EXPECT_EQ(rates(), before);
    EXPECT_EQ(dialogs->entries.size(), 3);

    session().firmLocked = 1; // asks nothing: an unscripted question would fail the test
    EXPECT_FALSE(ChangeVatRates(session()));
    EXPECT_EQ(rates(), before);
    session().firmLocked = 0;

    // The fifth statement fails: the four before it are undone with it.
    if (test::testingPostgres()) {
        exec(u"CREATE FUNCTION kdv_yasak() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kdv yasak'; END $$ "
             "LANGUAGE plpgsql"_s);
        exec(
            u"CREATE TRIGGER kdv_yasak BEFORE UPDATE ON parametre FOR EACH ROW EXECUTE FUNCTION kdv_yasak()"_s);
    } else {
        exec(
            u"CREATE TRIGGER kdv_yasak BEFORE UPDATE ON parametre BEGIN SELECT RAISE(ABORT, 'kdv yasak'); END"_s);
    }
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    {
        test::ExpectedSqlFailures expected;
        EXPECT_FALSE(ChangeVatRates(session()));
        EXPECT_GE(expected.count(), 1);
    }
    EXPECT_EQ(rates(), before);
    EXPECT_FALSE(dialogs->said(u"Kdv Dönüşümü Tamamlanmıştır."_s));
    ASSERT_EQ(dialogs->entries.size(), 4);
    EXPECT_TRUE(dialogs->entries[3].text.contains(u"kdv yasak"_s)) << dialogs->entries[3].text.toStdString();
    EXPECT_EQ(dialogs->entries[3].icon, Icon::Critical);
}
