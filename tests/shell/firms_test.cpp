#include "core/db/database.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "master_setup.h"
#include "shell/Form102.h"
#include "shell/firm_cards.h"
#include "support.h"
#include "core/db/server_admin.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include <iostream>
#include <string>

using namespace zepo;
using namespace zepo::shell;

namespace {

class FirmsTest : public ::testing::Test
{
protected:
    bool databaseExists(const QString &code) const
    {
        return ServerAdmin::create(test::testServer().engine)
            ->databaseExists(test::testServer(), firmDatabaseName(code));
    }
    QStringList firmCodes() const
    {
        QStringList codes;
        for (const Row &r : setup.master().rows(QStringLiteral("SELECT firkod FROM firma ORDER BY firkod")))
            codes << r.value(0).toString();
        return codes;
    }
    void type(Form102 &screen, const char *name, const QString &text)
    {
        auto *edit = screen.findChild<QLineEdit *>(QString::fromLatin1(name));
        edit->setText(text);
    }

    test::MasterSetup setup {test::MasterSetup::WithFirstFirm};
    test::DialogsScope dialogs;
};

} // namespace

TEST_F(FirmsTest, ANewFirmGetsItsWholeDatabaseAndJoinsTheFirmList)
{
    ASSERT_TRUE(setup.ok);
    setup.forget(QStringLiteral("F2"));
    Form102 screen(session());
    screen.card().run(CardCommand::New);
    EXPECT_FALSE(screen.card().isNew()) << "only the support login makes firms";
    session().supportLogin = true;
    screen.card().run(CardCommand::New);
    ASSERT_TRUE(screen.card().isNew());
    type(screen, "Text6", QStringLiteral("F2"));
    type(screen, "Text7", QStringLiteral("İkinci Şube"));
    type(screen, "MASKEDBOX2", QStringLiteral("0 212 555 12 34 dahili 5678901"));
    // Both kinds ticked: the second tick is taken back.
    screen.findChild<QCheckBox *>(QStringLiteral("Check1"))->setChecked(true);
    screen.findChild<QCheckBox *>(QStringLiteral("Check2"))->setChecked(true);
    screen.card().run(CardCommand::Save);
    EXPECT_TRUE(dialogs->said(QStringLiteral("KAYDEDİLDİ")))
        << dialogs->texts().join(QLatin1Char('|')).toStdString();
    EXPECT_FALSE(screen.card().isNew());

    EXPECT_EQ(firmCodes(), (QStringList {QStringLiteral("1"), QStringLiteral("F2")}));
    const QList<Row> rows = setup.master().rows(
        QStringLiteral(
            "SELECT firisim, girissif, sehir, vdaire, vno, adres, b1, b2, tel, tel1, tel2 FROM firma "
            "WHERE firkod = ?"),
        {QStringLiteral("F2")});
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("İkinci Şube"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("A"));
    for (int i : {2, 3, 4, 5})
        EXPECT_EQ(rows[0][i].toString(), QStringLiteral("0")) << i;
    EXPECT_EQ(rows[0][6].toString(), QStringLiteral("-"));
    EXPECT_EQ(rows[0][7].toString(), QStringLiteral("-"));
    EXPECT_EQ(rows[0][8].toString(), QStringLiteral("0 212 555 12 34 dahili 5678901"));
    EXPECT_EQ(rows[0][9].toString(), QStringLiteral("0 212 555 12 34 dahi"));
    EXPECT_EQ(rows[0][10].toString(), QStringLiteral("0"));

    Database firm = Database::open(test::testServer(), firmDatabaseName(QStringLiteral("F2")));
    ASSERT_TRUE(firm.isOpen());
    QStringList missing;
    for (const schema::Table *t : schema::catalog().tables()) {
        if (t->home != schema::Home::Master && !firm.dialect().tableExists(firm, t->name))
            missing << t->name;
    }
    EXPECT_TRUE(missing.isEmpty()) << missing.join(QLatin1Char(',')).toStdString();
    firm.close();

    // The card comes back as it was saved.
    const NamedRow card = loadFirmCard(setup.master(), QStringLiteral("F2"));
    ASSERT_TRUE(card.found);
    EXPECT_EQ(card.value(QStringLiteral("tel")), QStringLiteral("0 212 555 12 34 dahili 5678901"));
}

TEST_F(FirmsTest, BadEmptyAndTakenCodesAreRefusedAndCreateNothing)
{
    ASSERT_TRUE(setup.ok);
    const struct
    {
        QString code;
        QString message;
    } cases[] = {
        {QString(), QStringLiteral("Firma Kodu Boş Olamaz!")},
        {QStringLiteral("   "), QStringLiteral("Firma Kodu Boş Olamaz!")},
        {QStringLiteral("a b"), QString()},
        {QStringLiteral("x\";DROP"), QString()},
        {QStringLiteral("ŞUBE"), QString()},
        {QStringLiteral("../1"), QString()},
        {QStringLiteral("1"), QStringLiteral("BU KODLA FİRMA VAR, FİRMA KODUNU DEĞİŞTİRİN!")},
    };
    for (const auto &c : cases) {
        const QVariantMap card {{QStringLiteral("firkod"), c.code},
                                {QStringLiteral("firisim"), QStringLiteral("Deneme")}};
        QString message;
        EXPECT_FALSE(createFirm(setup.master(), card, &message)) << c.code.toStdString();
        EXPECT_EQ(message, c.message.isEmpty() ? invalidFirmCodeMessage(c.code) : c.message)
            << c.code.toStdString();
    }
    EXPECT_EQ(firmCodes(), QStringList {QStringLiteral("1")});

    // The screen says it and stays in new mode.
    session().supportLogin = true;
    Form102 screen(session());
    screen.card().run(CardCommand::New);
    screen.card().run(CardCommand::Save);
    EXPECT_TRUE(dialogs->said(QStringLiteral("Firma Kodu Boş Olamaz!")));
    EXPECT_TRUE(screen.card().isNew());
    EXPECT_EQ(firmCodes(), QStringList {QStringLiteral("1")});
}

// Another station working in a firm, a process of its own: opens the firm's database, saves a row,
// says "open", and saves one more at each "write" read until its input ends.
TEST(FirmStation, Hold)
{
    const QString code = qEnvironmentVariable("ZEPO_STATION_FIRM");
    if (code.isEmpty())
        GTEST_SKIP() << "run by FirmsTest in a child process";
    QString why;
    const Database db = Database::open(test::testServer(), firmDatabaseName(code), &why);
    ASSERT_TRUE(db.isOpen()) << why.toStdString();
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE istasyon (n integer)")).ok);
    int next = 1;
    ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO istasyon VALUES (?)"), {next++}).ok);
    std::cout << "\nopen" << std::endl;
    for (std::string line; std::getline(std::cin, line);)
        if (line == "write") {
            ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO istasyon VALUES (?)"), {next++}).ok);
            std::cout << "written" << std::endl;
        }
}

// The Delete of a firm another station works in, or whose database another firm's card names as its
// shared one, is refused saying who: the database and the card stay, and so do the station's saves,
// before the refusal and after it.
TEST_F(FirmsTest, DeleteIsRefusedWhileAStationHasTheFirmOpenOrAnotherFirmKeepsItsSharedTablesThere)
{
    ASSERT_TRUE(setup.ok);
    const QString code = QStringLiteral("F444"), sharing = QStringLiteral("F555");
    setup.forget(code);
    setup.forget(sharing);
    QString message;
    ASSERT_TRUE(createFirm(setup.master(), {{QStringLiteral("firkod"), code}}, &message))
        << message.toStdString();
    const ServerSpec server = setup.master().server();

    QProcess station;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ZEPO_STATION_FIRM"), code);
    station.setProcessEnvironment(env);
    station.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    station.start(QCoreApplication::applicationFilePath(),
                  {QStringLiteral("--gtest_filter=FirmStation.Hold")});
    ASSERT_TRUE(test::waitForLine(station, "open"));
    QString why;
    EXPECT_EQ(deleteFirm(setup.master(), server, code, QStringLiteral("1"), &why), FirmDelete::InUse);
    EXPECT_TRUE(why.contains(test::testingPostgres() ? QStringLiteral("oturum")
                                                     : QString::number(station.processId())))
        << why.toStdString();
    // Through the screen the clerk reads why.
    Form102 screen(session());
    type(screen, "Text6", code);
    screen.lookUpCode();
    ASSERT_TRUE(screen.card().shown());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen.card().run(CardCommand::Delete);
    EXPECT_TRUE(dialogs->said(why)) << why.toStdString();
    EXPECT_TRUE(databaseExists(code));
    EXPECT_EQ(firmCodes(), (QStringList {QStringLiteral("1"), code}));
    station.write("write\n");
    ASSERT_TRUE(test::waitForLine(station, "written"));
    station.closeWriteChannel();
    ASSERT_TRUE(station.waitForFinished(60000));
    EXPECT_EQ(station.exitCode(), 0);
    {
        const Database firm = Database::open(server, firmDatabaseName(code));
        EXPECT_EQ(firm.scalar(QStringLiteral("SELECT COUNT(*) FROM istasyon")).toInt(), 2);
    }

    // A firm whose card keeps its shared tables in this firm's database.
    ASSERT_TRUE(createFirm(setup.master(),
                           {{QStringLiteral("firkod"), sharing},
                            {QStringLiteral("b2"), code},
                            {QStringLiteral("sermaye"), QStringLiteral("MERKEZ\\ZEPO")}},
                           &message))
        << message.toStdString();
    EXPECT_EQ(deleteFirm(setup.master(), server, code, QStringLiteral("1"), &why), FirmDelete::InUse);
    EXPECT_TRUE(why.contains(sharing)) << why.toStdString();
    EXPECT_TRUE(databaseExists(code));
    ASSERT_TRUE(
        setup.master().exec(QStringLiteral("UPDATE firma SET b2 = '-' WHERE firkod = ?"), {sharing}).ok);
    EXPECT_EQ(deleteFirm(setup.master(), server, code, QStringLiteral("1"), &why), FirmDelete::Deleted)
        << why.toStdString();
    EXPECT_FALSE(databaseExists(code));
}

TEST_F(FirmsTest, DeleteDropsTheDatabaseFirstAndKeepsTheCardWhenItCannot)
{
    ASSERT_TRUE(setup.ok);
    setup.forget(QStringLiteral("F3"));
    QString message;
    ASSERT_TRUE(createFirm(setup.master(), {{QStringLiteral("firkod"), QStringLiteral("F3")}}, &message))
        << message.toStdString();
    ASSERT_TRUE(
        setup.master()
            .exec(QStringLiteral("INSERT INTO kul_firma (kulkod, firkod, durum) VALUES ('1', 'F3', 1)"))
            .ok);
    const ServerSpec server = setup.master().server();

    // The firm logged into, an empty code: refused, nothing asked or dropped.
    EXPECT_EQ(deleteFirm(setup.master(), server, QStringLiteral("1"), QStringLiteral("1")),
              FirmDelete::Refused);
    EXPECT_EQ(deleteFirm(setup.master(), server, QString(), QStringLiteral("1")), FirmDelete::Refused);
    EXPECT_TRUE(databaseExists(QStringLiteral("1")));

    // A server that cannot drop it: the card and its user rows stay.
    ServerSpec unreachable = server;
    if (test::testingPostgres())
        unreachable.port = 1;
    else
        unreachable.overrideDir = QStringLiteral("/nonexistent/zepo");
    EXPECT_EQ(deleteFirm(setup.master(), unreachable, QStringLiteral("F3"), QStringLiteral("1")),
              FirmDelete::DropFailed);
    EXPECT_EQ(firmCodes(), (QStringList {QStringLiteral("1"), QStringLiteral("F3")}));
    EXPECT_TRUE(databaseExists(QStringLiteral("F3")));

    // Through the screen: three questions, then database, card and user rows go.
    Form102 screen(session());
    type(screen, "Text6", QStringLiteral("F3"));
    screen.lookUpCode();
    ASSERT_TRUE(screen.card().shown());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    screen.card().run(CardCommand::Delete);
    EXPECT_TRUE(databaseExists(QStringLiteral("F3")));
    screen.card().run(CardCommand::Search);
    type(screen, "Text6", QStringLiteral("F3"));
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen.card().run(CardCommand::Delete);
    ASSERT_EQ(dialogs->entries.size(), 6);
    for (const test::ScriptedDialogs::Entry &e : dialogs->entries)
        EXPECT_EQ(e.defaultAnswer, Answer::No) << "Enter on any of the three keeps the firm";
    EXPECT_FALSE(databaseExists(QStringLiteral("F3")));
    EXPECT_EQ(firmCodes(), QStringList {QStringLiteral("1")});
    EXPECT_EQ(
        setup.master().scalar(QStringLiteral("SELECT COUNT(*) FROM kul_firma WHERE firkod = 'F3'")).toInt(),
        0);

    // The only firm left is never deleted.
    session().firmCode = QStringLiteral("2");
    EXPECT_EQ(deleteFirm(setup.master(), server, QStringLiteral("1"), QStringLiteral("2")),
              FirmDelete::Refused);
}

TEST_F(FirmsTest, EnterAlongTheCardEndsOnTheKindButtonsThatSave)
{
    ASSERT_TRUE(setup.ok);
    Form102 screen(session());
    screen.show();
    screen.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&screen));
    type(screen, "Text6", QStringLiteral("1"));
    QTest::keyClick(screen.findChild<QLineEdit *>(QStringLiteral("Text6")), Qt::Key_Return);
    ASSERT_TRUE(screen.card().shown());
    EXPECT_EQ(screen.findChild<QLineEdit *>(QStringLiteral("Text7"))->text(),
              QStringLiteral("Standart Firma"));
    QTest::keyClick(screen.findChild<QLineEdit *>(QStringLiteral("Text7")), Qt::Key_F6);
    ASSERT_TRUE(screen.card().isCorrecting());
    EXPECT_TRUE(screen.findChild<QLineEdit *>(QStringLiteral("Text6"))->isReadOnly());
    const QSize before = screen.size();
    QTest::keyClick(screen.findChild<QLineEdit *>(QStringLiteral("Text2")), Qt::Key_Return);
    auto *mainFirm = screen.findChild<QPushButton *>(QStringLiteral("command7"));
    ASSERT_TRUE(mainFirm->isVisible());
    QCoreApplication::processEvents();
    EXPECT_EQ(screen.size(), before) << "the kind buttons have their room on the card";
    ASSERT_TRUE(mainFirm->hasFocus());
    QTest::keyClick(mainFirm, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(QStringLiteral("KAYDEDİLDİ")));
    EXPECT_FALSE(screen.card().isCorrecting());
    EXPECT_TRUE(screen.findChild<QLineEdit *>(QStringLiteral("Text6"))->text().isEmpty());
    EXPECT_EQ(
        setup.master().scalar(QStringLiteral("SELECT girissif FROM firma WHERE firkod = '1'")).toString(),
        QStringLiteral("A"));
}

TEST_F(FirmsTest, EveryBoxOfTheCardSurvivesTheDatabaseAtItsFullWidth)
{
    ASSERT_TRUE(setup.ok);
    QHash<QString, QString> typed;
    {
        Form102 screen(session());
        type(screen, "Text6", QStringLiteral("1"));
        screen.lookUpCode();
        ASSERT_TRUE(screen.card().run(CardCommand::Correct));
        // Each box as full as its column allows, a 150-character authorised person among them.
        for (QLineEdit *box : screen.findChildren<QLineEdit *>()) {
            if (box->isReadOnly())
                continue;
            const QString text
                = (box->objectName() + QStringLiteral(" İşçiğü ")).repeated(40).left(box->maxLength());
            box->setText(text);
            typed.insert(box->objectName(), text);
        }
        EXPECT_EQ(typed.value(QStringLiteral("Text21")).size(), 150);
        screen.findChild<QCheckBox *>(QStringLiteral("Check3"))->setChecked(true);
        screen.findChild<QCheckBox *>(QStringLiteral("Check2"))->setChecked(true);
        ASSERT_TRUE(screen.card().run(CardCommand::Save)) << dialogs->texts().join(u'|').toStdString();
    }

    Form102 shown(session());
    type(shown, "Text6", QStringLiteral("1"));
    shown.lookUpCode();
    for (auto it = typed.constBegin(); it != typed.constEnd(); ++it)
        EXPECT_EQ(shown.findChild<QLineEdit *>(it.key())->text(), it.value()) << it.key().toStdString();
    EXPECT_TRUE(shown.findChild<QCheckBox *>(QStringLiteral("Check3"))->isChecked());
    EXPECT_TRUE(shown.findChild<QCheckBox *>(QStringLiteral("Check2"))->isChecked());
    EXPECT_FALSE(shown.findChild<QCheckBox *>(QStringLiteral("Check1"))->isChecked());

    // What the register keeps besides the boxes.
    const NamedRow row = setup.master().selectRow(QStringLiteral("firma"),
                                                  {{QStringLiteral("firkod"), QStringLiteral("1")}});
    EXPECT_EQ(row.value(QStringLiteral("girissif")), QStringLiteral("G"));
    EXPECT_EQ(row.value(QStringLiteral("tel1")), typed.value(QStringLiteral("MASKEDBOX2")).left(20));
    EXPECT_EQ(row.value(QStringLiteral("tel2")), QStringLiteral("0"));
    EXPECT_EQ(row.value(QStringLiteral("s1")).value<Money>(), Money::fromInt(1));
}

TEST(FirmCode, ACountThatFailedIsNoFreeCode)
{
    test::ProgramDir home;
    test::FreshDatabase master; // without the firm table
    test::ExpectedSqlFailures missingTable;
    const QString problem = firmCodeProblem(master.db(), QStringLiteral("5"));
    EXPECT_TRUE(problem.startsWith(QStringLiteral("Firma kodu denetlenemedi!"))) << problem.toStdString();
    EXPECT_EQ(missingTable.count(), 1);
}
