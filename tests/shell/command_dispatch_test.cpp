#include "lookups/requests.h"
#include "invoices/requests.h"
#include "bank/requests.h"
#include "logistics/requests.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "main_window_fixture.h"
#include "shell/MDIForm1.h"
#include "shell/command_dispatch.h"
#include "shell/main_menu_tree.h"
#include "shell/main_window_hooks.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

// What each tree key opens.
const char *const kTreeScreens
    = "tnakusuf=Form502 tnakufaw=Form500 nonakufa28=Form523 nonakufa4=Form516 "
      "tnakufa300=Form512 ntnakufa3=Form518 ntnakufa4=Form524 nonakufa5=Form517 "
      "nonakufa55=Form519 ntnaktfufa=Form520 nntnaktfufa=Form521 onakufa4=Form513 "
      "tnakufa3=Form512 onakufa55=Form515 nakusu=Form503 nakusuf55=Form525 tnaktfufa0=Form504 "
      "tnaktfufa3=Form507 tnaktfufa5=Form505 usu=Form9 usuf=Form17 ufl=Form27 ufa=Form30 "
      "fyonet=Form74 ufa4=Form25 ufa1=Form19 ufa2=Form14 ufaw=Form130 ufa3=Form64 "
      "tfufa1=Form403 tfufa2=Form402 tfufa3=Form412 tfufa4=Form401 fufa1=Form56 fufa2=Form38 "
      "fufa7=Form404 fufa4=Form42 fufa5=Form44 fufa6=Form21 su=Form4 suf=Form3 fl=Form187 "
      "urtm=Form130 flaa=Form316 flaas=Form327 depo1=Form313 depo2=Form311 depo4=Form314 "
      "sgr=Form85 shr33=Form350 shr=Form97 slist=Form187 chbsur=Form4 agsd=Form123 pl6=Form72 "
      "skr=Form408 amor=Form48 ur=Form13 up33=Form526 att=Form53 chf=Form1 cht=Form2 "
      "chkr=Form59 chge=Form323 chsms=Form317 chhfg=Form320 chzv=Form52 chdzv=Form414 "
      "bdr=Form405 bch=Form405 bdr1=Form405 achiv=Form413 chdzv22=Form352 bdr2=Form406 "
      "cho=Form185 chgc=Form108 chto=Form3022 chgt=Form3033 chrd=Form307 chrrq=Form407 "
      "sg=Form12 ck=Form50 crs=Form6 crkc=Form29 sgh22=Form351 afx=Form7 sfx=Form7 fsi=Form336 "
      "kr=Form63 aal=Form63 mdaf=Form204 mdkf=Form204 mdaaf=Form71 mdbff=Form47 mdkdv=Form18 "
      "bst=Form111 bgs=Form115 brp1=Form112 brp=Form116 brp4=Form26 gsu=gunluk s1su2=Form207 "
      "bbf=Form15 bbch=Form23 bbchf=Form509 bbckr=Form510 bptc=Form90 bphtc=Form45 bbl=Form81 "
      "bph=Form409 asx=Form62 ssx=Form62 rpp=Form318 pl=Form16 pch=Form22 prpd=Form310 "
      "prme=Form78 prms=Form32 prh=Form88 prgm=Form199 prat=Form92 mmi=Form34 mmtn=Form28 "
      "mmr1=Form198 mmr2=Form87 mmr3=Form49 ort1=Form39 ort2=Form24 ort31=Form94 pl3=Form55 "
      "pl4=Form41 pl8=Form308 pl5=Form96 pl7=Form86 s1su3=Form10 s1su4=Form410 brpp4=Form331 "
      "brpp5=Form335";

QList<std::pair<QString, QString>> treeScreens()
{
    QList<std::pair<QString, QString>> out;
    for (const QString &pair : QString::fromLatin1(kTreeScreens).split(u' ', Qt::SkipEmptyParts)) {
        const QStringList kv = pair.split(u'=');
        out << std::pair {kv[0], kv[1]};
    }
    return out;
}

// The request each preset key hands its screen.
const QHash<QString, ScreenArgs> &expectedArguments()
{
    static const QHash<QString, ScreenArgs> p {
        {u"tnakufa300"_s, RouteDefinitionPreset {}},
        {u"fl"_s, StockListPreset {1}},
        {u"chbsur"_s, CallerPreset {u"SGÇ"_s}},
        {u"bdr"_s, BankReportPreset {1}},
        {u"bch"_s, BankReportPreset {2}},
        {u"bdr1"_s, BankReportPreset {0}},
        {u"cho"_s, AccountListPreset {1}},
        {u"afx"_s, DocumentPreset {u"A"_s, u"ALIŞ FATURASI"_s}},
        {u"sfx"_s, DocumentPreset {u"S"_s, u"SATIŞ FATURASI"_s}},
        {u"kr"_s, DocumentPreset {QString(), u"ALIŞ İRSALİYESİ"_s}},
        {u"aal"_s, DocumentPreset {QString(), u"SATIŞ İRSALİYESİ"_s}},
        {u"mdaf"_s, DocumentPreset {u"AS"_s, QString()}},
        {u"mdkf"_s, DocumentPreset {u"SA"_s, QString()}},
        {u"mdbff"_s, DocumentPreset {u"A"_s, QString()}},
        {u"asx"_s, DocumentPreset {u"A"_s, QString()}},
        {u"ssx"_s, DocumentPreset {u"S"_s, QString()}},
    };
    return p;
}

const QList<ScreenArgs> &receivedBy(QWidget *screen)
{
    return static_cast<test::StandInScreen *>(screen)->received;
}

QStringList allScreenNames()
{
    QStringList names;
    for (const auto &[key, screen] : treeScreens())
        names << screen;
    names << u"Form304"_s << u"Form315"_s << u"Form98"_s << u"Form330"_s;
    names.removeDuplicates();
    return names;
}

class Dispatch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        ScreenRegistry::instance().clear();
        test::registerStandIns(allScreenNames());
        session().grantAllRights();
        session().menuGroupFlags = MenuGroupFlags::newUserRow().toMap();
        window = std::make_unique<MDIForm1>(session());
        services->endProgram = [this] { ++ended; };
        window->load();
        ScreenRegistry::instance().unloadAll(); // the home screen
    }
    void TearDown() override
    {
        window.reset();
        ScreenRegistry::instance().clear();
        resetLoginState();
    }
    QStringList loaded() const
    {
        QStringList names = ScreenRegistry::instance().loadedNames();
        names.removeAll(u"MDIForm1"_s);
        names.sort();
        return names;
    }

    test::ProgramDir dir;
    test::ServicesScope services;
    std::unique_ptr<MDIForm1> window;
    int ended = 0;
};

} // namespace

TEST_F(Dispatch, EveryTreeKeyOpensItsScreenWithItsPreset)
{
    const auto table = treeScreens();
    ASSERT_EQ(table.size(), 138);
    for (const auto &[key, screen] : table) {
        SCOPED_TRACE(key.toStdString());
        ASSERT_NE(window->findNode(key), nullptr); // the node is in the full tree
        window->dispatchKey(key);
        EXPECT_EQ(loaded(), QStringList {screen});
        QWidget *w = ScreenRegistry::instance().find(screen);
        ASSERT_NE(w, nullptr);
        EXPECT_NE(w->parentWidget(), nullptr); // inside the document area
        // The preset reaches the screen as its typed request, and nothing else is touched.
        EXPECT_EQ(receivedBy(w), QList<ScreenArgs> {expectedArguments().value(key)});
        EXPECT_EQ(handoffs().documentMode, QString());
        EXPECT_EQ(handoffs().callerTag, QString());
        ScreenRegistry::instance().unloadAll();
    }
}

TEST_F(Dispatch, EnterAndDoubleClickInTheTreeDispatch)
{
    window->show();
    window->tree()->setCurrentItem(window->findNode(u"chf"_s));
    QTest::keyClick(window->tree(), Qt::Key_Return);
    EXPECT_EQ(loaded(), QStringList {u"Form1"_s});
    QTreeWidgetItem *node = window->findNode(u"cht"_s);
    emit window->tree()->itemDoubleClicked(node, 0);
    EXPECT_EQ(loaded(), (QStringList {u"Form1"_s, u"Form2"_s}));
    QTest::keyClick(window->tree(), Qt::Key_F5); // other keys do nothing
    EXPECT_EQ(loaded().size(), 2);
}

TEST_F(Dispatch, InvoiceKeyReplacesAnOpenInvoiceScreen)
{
    window->dispatchKey(u"sfx"_s);
    QPointer<QWidget> sales = ScreenRegistry::instance().find(u"Form7"_s);
    window->runNamed(u"Image5"_s); // the purchase picture acts as "afx"
    QCoreApplication::processEvents();
    QWidget *purchase = ScreenRegistry::instance().find(u"Form7"_s);
    EXPECT_TRUE(sales.isNull());
    ASSERT_NE(purchase, nullptr);
    EXPECT_EQ(receivedBy(purchase), (QList<ScreenArgs> {DocumentPreset {u"A"_s, u"ALIŞ FATURASI"_s}}));
}

TEST_F(Dispatch, AScreenOpenAlreadyTakesTheNewRequest)
{
    window->dispatchKey(u"bdr"_s);
    QWidget *reports = ScreenRegistry::instance().find(u"Form405"_s);
    window->dispatchKey(u"bch"_s);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form405"_s), reports);
    EXPECT_EQ(receivedBy(reports), (QList<ScreenArgs> {BankReportPreset {1}, BankReportPreset {2}}));
}

TEST_F(Dispatch, RightsGateSilently)
{
    test::DialogsScope dialogs;
    session().clearRights();
    for (const QString &key : {u"flaas"_s, u"brpp5"_s, u"prme"_s, u"bgs"_s, u"brp1"_s}) {
        window->dispatchKey(key);
        EXPECT_TRUE(loaded().isEmpty()) << key.toStdString();
    }
    window->runNamed(u"ayr"_s);
    EXPECT_TRUE(loaded().isEmpty());
    EXPECT_TRUE(dialogs->entries.isEmpty());

    session().rightStockCount = 1;
    window->dispatchKey(u"flaas"_s);
    EXPECT_EQ(loaded(), QStringList {u"Form327"_s});
    session().rightSettings = 1;
    window->runNamed(u"ayr"_s);
    EXPECT_EQ(loaded(), (QStringList {u"Form327"_s, u"Form98"_s}));

    // The firm label opens the reports across firms only for a menu showing "Planlama".
    MenuGroupFlags flags;
    session().menuGroupFlags = flags.toMap();
    window->runNamed(u"Label1"_s);
    EXPECT_EQ(loaded().size(), 2);
    flags.set(13, 1);
    session().menuGroupFlags = flags.toMap();
    window->runNamed(u"Label1"_s);
    EXPECT_EQ(loaded(), (QStringList {u"Form327"_s, u"Form331"_s, u"Form98"_s}));
}

TEST_F(Dispatch, GroupsAndUnknownKeysOpenNothing)
{
    test::DialogsScope dialogs;
    for (const MenuNode &n : allFixedMenuNodes()) {
        if (!findTreeCommand(n.key))
            window->dispatchKey(n.key);
    }
    for (const QString &key :
         {u"tnakusu"_s, u"nakufaw"_s, u"bbs"_s, u"Gor2"_s, u"ut"_s, u"sistem"_s, u"Image5"_s})
        window->dispatchKey(key);
    EXPECT_TRUE(loaded().isEmpty());
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(ended, 0);

    // A screen nobody registered opens nothing either.
    ScreenRegistry::instance().clear();
    window->dispatchKey(u"chf"_s);
    EXPECT_TRUE(loaded().isEmpty());
}

TEST_F(Dispatch, RestaurantKeysSayTheModuleIsMissing)
{
    test::DialogsScope dialogs;
    for (const QString &key : {u"xbrp3"_s, u"xbrp5"_s, u"xbrp6"_s})
        window->dispatchKey(key);
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries[0].text, u"Modül Yüklü Değil."_s);
    EXPECT_EQ(dialogs->entries[0].title, u"Mesaj"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
}

TEST_F(Dispatch, PosTerminalGateAndFirmLabel)
{
    session().posTerminalMode = 1;
    window->dispatchKey(u"pl4"_s);
    EXPECT_TRUE(loaded().isEmpty());
    session().posTerminalMode = 0;
    window->dispatchKey(u"pl4"_s);
    EXPECT_EQ(loaded(), QStringList {u"Form41"_s});
    window->runNamed(u"Label1"_s);
    EXPECT_TRUE(loaded().contains(u"Form331"_s));
}

TEST_F(Dispatch, ProgramsAndPagesComeFromSettings)
{
    QStringList started;
    QList<QUrl> opened;
    services->startProgram = [&](const QString &program, const QStringList &args) {
        started << program + (args.isEmpty() ? QString() : u' ' + args.join(u' '));
        return program == u"xcalc";
    };
    services->openUrl = [&](const QUrl &url) {
        opened << url;
        return true;
    };
    services->openDocumentThen = [](const QString &, const std::function<void(bool)> &) { return true; };
    WriteIniValue(u"Programlar"_s, u"Hesap_Makinesi"_s, u"yokcalc"_s, settingsIni());
    WriteIniValue(u"Programlar"_s, u"Hesap_Makinesi_2"_s, u"xcalc"_s, settingsIni());
    WriteIniValue(u"Adresler"_s, u"Entegrator_Portali"_s, u"https://portal.example.org"_s, settingsIni());

    window->dispatchKey(u"Gor4"_s); // first path fails, second one starts
    window->runNamed(u"Image1"_s);
    window->dispatchKey(u"aracnot"_s);
    window->runNamed(u"Image19"_s);
    window->runNamed(u"egitim"_s);

    EXPECT_EQ(started, (QStringList {u"yokcalc"_s, u"xcalc"_s, u"yokcalc"_s, u"xcalc"_s, u"gedit"_s}));
    ASSERT_EQ(opened.size(), 2);
    EXPECT_EQ(opened[0].toString(), u"https://portal.example.org/EFaturaUI/"_s);
    EXPECT_TRUE(opened[1].path().endsWith(u"/videos"));
}

TEST_F(Dispatch, RegisteredCommandsRunFromTheirItems)
{
    int messages = 0;
    int polls = 0;
    mainWindowCommands().set(u"msjat"_s, [&](Session &on) {
        EXPECT_EQ(&on, &session()) << "the main window's session";
        ++messages;
    });
    setMessagePoll([&](const Session &) { ++polls; });
    window->runNamed(u"msjat"_s);
    window->runNamed(u"Image14"_s);
    auto *poll = window->findChild<QTimer *>(u"Timer3"_s);
    EXPECT_EQ(poll->interval(), 20000);
    QMetaObject::invokeMethod(poll, "timeout");
    mainWindowCommands().set(u"msjat"_s, {});
    setMessagePoll({});
    window->runNamed(u"msjat"_s);
    EXPECT_EQ(messages, 2);
    EXPECT_EQ(polls, 1);
}

// The text editor and the calculator open the program the settings name, else the desktop's own for
// text; where none is there the user is told which setting names one.
TEST_F(Dispatch, TheTextEditorAndTheCalculatorSayWhereNoneIsThere)
{
    test::DialogsScope dialogs;
    struct Case
    {
        const char *key;
        QStringList present; // programs that start
        bool desktopOpensText; // the desktop's opener starts
        QStringList started;
        bool notes; // the notes file given to the desktop
        QString said;
        bool opened = true; // what the opener that started says as it ends
    };
    const QString noEditor = u"Metin düzenleyici bulunamadı. ayar.ini dosyasının [Programlar] bölümünde "
                             "Not_Defteri ile bu bilgisayardaki bir programın adını verin."_s;
    const QString noCalculator = u"Hesap makinesi bulunamadı. ayar.ini dosyasının [Programlar] bölümünde "
                                 "Hesap_Makinesi ile bu bilgisayardaki bir programın adını verin."_s;
    const QList<Case> cases {
        {"aracnot", {u"gedit"_s}, true, {u"gedit"_s}, false, {}},
        {"aracnot", {}, true, {u"gedit"_s}, true, {}},
        {"aracnot", {}, false, {u"gedit"_s}, true, noEditor},
        // The opener starts, then ends saying it found no program for text.
        {"aracnot", {}, true, {u"gedit"_s}, true, noEditor, false},
        {"Gor4", {u"kcalc"_s}, false, {u"gnome-calculator"_s, u"kcalc"_s}, false, {}},
        {"Gor4", {}, true, {u"gnome-calculator"_s, u"kcalc"_s}, false, noCalculator},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(
            QStringLiteral("%1 %2").arg(QString::fromLatin1(c.key), c.present.join(u',')).toStdString());
        QStringList started, documents;
        services->startProgram = [&](const QString &program, const QStringList &) {
            started << program;
            return c.present.contains(program);
        };
        std::function<void(bool)> ending;
        services->openDocumentThen = [&](const QString &path, const std::function<void(bool)> &ended) {
            documents << path;
            if (c.desktopOpensText)
                ending = ended;
            return c.desktopOpensText;
        };
        dialogs->entries.clear();
        window->dispatchKey(QString::fromLatin1(c.key));
        if (ending) {
            EXPECT_TRUE(dialogs->entries.isEmpty()) << "nothing said before the opener ends";
            ending(c.opened);
        }
        EXPECT_EQ(started, c.started);
        EXPECT_EQ(documents, c.notes ? QStringList {programFile(u"notlar.txt"_s)} : QStringList {});
        EXPECT_EQ(dialogs->texts(), c.said.isEmpty() ? QStringList {} : QStringList {c.said});
    }
}
