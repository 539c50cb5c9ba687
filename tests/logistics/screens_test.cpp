// The route definitions and the work-order card driven by keys as their users work them, opened
// from the tree's nodes, the work-order card in the document area as the main window holds it.
#include "logistics/Form512.h"
#include "logistics/Form516.h"
#include "logistics/routes.h"
#include "logistics/screens.h"
#include "logistics/work_orders.h"
#include "logistics_fixture.h"
#include "screen_driver.h"

#include "core/handoffs.h"
#include "shell/command_run.h"
#include "ui/date_box.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using logistics::Form512;
using logistics::Form516;

class LogisticsScreensTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        logistics::registerScreens();
        registerStandInList(u"Form185"_s);
        registerStandInList(u"Form522"_s);
        account(u"120.01.001"_s, u"ALFA LOJİSTİK"_s);
        insertRow(firm(), u"servisana"_s,
                  {{u"belge"_s, u"MERSİN LİMAN"_s}, {u"satis"_s, money("800")}, {u"masraf"_s, money("60")}});
        for (const auto &[office, fee] : {std::pair {u"ESENLER"_s, "15"}, std::pair {u"KIZILAY"_s, "10"}})
            insertRow(
                firm(), u"pompaana"_s,
                {{u"kod"_s, u"Yazane"_s}, {u"ad"_s, office}, {u"ada"_s, u"-"_s}, {u"kno"_s, money(fee)}});
    }
    template<class T> T *node(const QString &key)
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [&](const shell::Command &c) { return c.key == key; });
        EXPECT_NE(command, shell::treeCommands().cend());
        auto *screen = qobject_cast<T *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(screen);
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    static void choose(QComboBox *box, const QString &entry)
    {
        const int at = box->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        if (box->isEnabled())
            box->setFocus();
        box->setCurrentIndex(at);
        emit box->activated(at);
    }
    static QStringList entries(const QComboBox *box)
    {
        QStringList out;
        for (int i = 0; i < box->count(); ++i)
            out << box->itemText(i);
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
};

TEST_F(LogisticsScreensTest, TheHaulageNodeLocksTheBusFieldsAndThePlainNodeOpensThemAgain)
{
    Form512 *screen = node<Form512>(u"tnakufa300"_s);
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"TANIMLAR"_s);
    shoot(screen, u"form512-haulage.png"_s);
    EXPECT_FALSE(screen->Frame3->isVisible());
    for (MoneyBox *locked : {screen->Text1, screen->Text4, screen->Text5})
        EXPECT_TRUE(locked->isReadOnly()) << locked->objectName().toStdString();
    for (QWidget *locked : QList<QWidget *> {screen->Combo4, screen->Combo5, screen->Combo10,
                                             screen->Command22, screen->Command23})
        EXPECT_FALSE(locked->isEnabled()) << locked->objectName().toStdString();
    for (MoneyBox *open : {screen->Text3, screen->Text6, screen->Text7, screen->Text8, screen->Text9})
        EXPECT_FALSE(open->isReadOnly()) << open->objectName().toStdString();

    // The route's offices still show: a loaded route lists them.
    ASSERT_TRUE(logistics::SaveRoute(firm(), {u"MERSİN LİMAN"_s}, {u"ESENLER"_s}).saved);
    choose(screen->Combo3, u"MERSİN LİMAN"_s);
    EXPECT_EQ(entries(screen->Combo5), QStringList {u"ESENLER"_s});

    EXPECT_EQ(node<Form512>(u"tnakufa3"_s), screen);
    EXPECT_TRUE(screen->Frame3->isVisible());
    EXPECT_FALSE(screen->Text1->isReadOnly());
    EXPECT_TRUE(screen->Combo5->isEnabled());
    shoot(screen, u"form512-bus.png"_s);
}

TEST_F(LogisticsScreensTest, ARouteIsTypedWithItsOfficesSavedLoadedAndDeleted)
{
    Form512 *screen = node<Form512>(u"tnakufa3"_s);
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(focusedName(), u"Combo3"_s);
    EXPECT_EQ(entries(screen->Combo10), (QStringList {u"ESENLER"_s, u"KIZILAY"_s}));
    choose(screen->Combo3, u"MERSİN LİMAN"_s);
    EXPECT_EQ(screen->Text8->text(), u"60.00"_s);

    // A new route: the breaks propose 2 and the meals stay; F5 again changes nothing.
    pressKey(screen->Combo3, Qt::Key_F5);
    EXPECT_TRUE(screen->Label25->isVisible());
    EXPECT_EQ(screen->Label25->text(), u"YENİ KAYIT"_s);
    EXPECT_EQ(screen->Combo4->currentText(), u"2"_s);
    EXPECT_EQ(screen->Combo3->currentText(), QString());
    EXPECT_EQ(screen->Text9->text(), QString());
    EXPECT_EQ(screen->Text8->text(), u"60.00"_s);
    typeText(screen->Combo3, u"ANKARA - İSTANBUL"_s);
    pressKey(screen->Combo3, Qt::Key_F5);
    EXPECT_EQ(screen->Combo3->currentText(), u"ANKARA - İSTANBUL"_s);
    pressKey(screen->Combo3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text3"_s);
    typeText(screen->Text3, u"1250"_s);
    pressKey(screen->Text3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text6"_s);
    EXPECT_EQ(screen->Text3->text(), u"1,250.00"_s);
    typeText(screen->Text6, u"87,5"_s);
    pressKey(screen->Text6, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text9"_s);
    typeText(screen->Text9, u"1500"_s);
    typeText(screen->Text7, u"1250,5"_s);
    screen->Text9->setFocus();
    EXPECT_EQ(screen->Text7->text(), u"1,250.50"_s);

    // The route's offices: added from the list of all, once each, and taken out again.
    choose(screen->Combo10, u"KIZILAY"_s);
    screen->Command22->click();
    screen->Command22->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Listede Mevcut!"_s});
    choose(screen->Combo10, u"ESENLER"_s);
    screen->Command22->click();
    EXPECT_EQ(entries(screen->Combo5), (QStringList {u"KIZILAY"_s, u"ESENLER"_s}));
    choose(screen->Combo5, u"KIZILAY"_s);
    screen->Command23->click();
    EXPECT_EQ(entries(screen->Combo5), QStringList {u"ESENLER"_s});
    EXPECT_EQ(screen->Combo5->currentText(), u"ESENLER"_s);
    choose(screen->Combo10, u"KIZILAY"_s);
    screen->Command22->click();
    shoot(screen, u"form512-new.png"_s);

    dialogs->entries.clear();
    pressKey(screen->Text9, Qt::Key_F2);
    EXPECT_EQ(dialogs->texts(), QStringList {u"KAYIT YAPILDI."_s});
    EXPECT_FALSE(screen->Label25->isVisible());
    EXPECT_EQ(focusedName(), u"Combo3"_s);
    EXPECT_EQ(entries(screen->Combo3), (QStringList {u"MERSİN LİMAN"_s, u"ANKARA - İSTANBUL"_s}));
    const std::optional<logistics::Route> saved = logistics::loadRoute(firm(), u"ANKARA - İSTANBUL"_s);
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->captainFee, Money::fromInt(1250));
    EXPECT_EQ(saved->toll, ToMoney(u"87.5"_s));
    EXPECT_EQ(saved->kilometres, ToMoney(u"1250.5"_s));
    EXPECT_EQ(saved->meals, Money::fromInt(60));
    EXPECT_EQ(saved->breaks, u"2"_s);

    choose(screen->Combo3, u"MERSİN LİMAN"_s);
    choose(screen->Combo3, u"ANKARA - İSTANBUL"_s);
    EXPECT_EQ(entries(screen->Combo5), (QStringList {u"ESENLER"_s, u"KIZILAY"_s}));
    EXPECT_EQ(screen->Text7->value(), ToMoney(u"1250.5"_s));

    // Delete: No at the first question keeps it; three Yes remove it.
    dialogs->entries.clear();
    dialogs->answers = {Answer::No};
    screen->card().button(CardCommand::Delete)->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Seçilen Güzergah Silinecektir! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(logistics::loadRoute(firm(), u"ANKARA - İSTANBUL"_s));
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->card().button(CardCommand::Delete)->click();
    EXPECT_FALSE(logistics::loadRoute(firm(), u"ANKARA - İSTANBUL"_s));
    EXPECT_TRUE(logistics::routeOffices(firm(), u"ANKARA - İSTANBUL"_s).isEmpty());
    EXPECT_EQ(entries(screen->Combo3), QStringList {u"MERSİN LİMAN"_s});
    EXPECT_EQ(screen->Combo3->currentText(), QString());
    EXPECT_EQ(screen->Combo5->count(), 0);
    EXPECT_FALSE(screen->Label25->isVisible());

    // In new-record mode the delete asks and then leaves the route alone.
    choose(screen->Combo3, u"MERSİN LİMAN"_s);
    pressKey(screen->Combo3, Qt::Key_F5);
    typeText(screen->Combo3, u"MERSİN LİMAN"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->card().button(CardCommand::Delete)->click();
    EXPECT_TRUE(logistics::loadRoute(firm(), u"MERSİN LİMAN"_s));
}

TEST_F(LogisticsScreensTest, TicketOfficesAreSavedShownAndDeletedInTheirPanel)
{
    Form512 *screen = node<Form512>(u"tnakufa3"_s);
    ASSERT_TRUE(screen);
    activateScreen(screen);
    typeText(screen->Combo8, u"AŞTİ"_s);
    typeText(screen->Text2, u"12,5"_s);
    screen->Command9->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Yazane Kaydedildi."_s});
    EXPECT_EQ(entries(screen->Combo8), (QStringList {u"ESENLER"_s, u"KIZILAY"_s, u"AŞTİ"_s}));
    EXPECT_EQ(entries(screen->Combo10), entries(screen->Combo8)) << "a route can call at it at once";
    EXPECT_EQ(logistics::ticketOfficeFee(firm(), u"AŞTİ"_s), ToMoney(u"12.5"_s));

    choose(screen->Combo8, u"ESENLER"_s);
    EXPECT_EQ(screen->Text2->text(), u"15.00"_s);
    screen->Command8->click();
    EXPECT_EQ(dialogs->texts().last(), u"Yazane Silindi."_s);
    EXPECT_EQ(entries(screen->Combo8), (QStringList {u"KIZILAY"_s, u"AŞTİ"_s}));
    EXPECT_EQ(entries(screen->Combo10), entries(screen->Combo8));
    EXPECT_EQ(screen->Combo8->currentText(), QString());
    EXPECT_EQ(screen->Text2->text(), QString());
    EXPECT_FALSE(logistics::ticketOfficeFee(firm(), u"ESENLER"_s));

    // An office another station added comes in when a route is chosen.
    insertRow(firm(), u"pompaana"_s,
              {{u"kod"_s, u"Yazane"_s}, {u"ad"_s, u"DENİZLİ"_s}, {u"ada"_s, u"-"_s}, {u"kno"_s, money("5")}});
    choose(screen->Combo3, u"MERSİN LİMAN"_s);
    EXPECT_EQ(entries(screen->Combo10), (QStringList {u"KIZILAY"_s, u"AŞTİ"_s, u"DENİZLİ"_s}));
}

class WorkOrderScreenTest : public LogisticsScreensTest
{
protected:
    void SetUp() override
    {
        LogisticsScreensTest::SetUp();
        window.setCentralWidget(area);
        window.resize(1200, 800);
        activateScreen(&window);
        ScreenRegistry::instance().setHost([this](QWidget *screen) { area->addSubWindow(screen)->show(); });
    }
    void TearDown() override
    {
        ScreenRegistry::instance().setHost(nullptr);
        LogisticsScreensTest::TearDown();
    }
    Form516 *open()
    {
        auto *screen = node<Form516>(u"nonakufa4"_s);
        settleEvents();
        return screen;
    }
    // The stand-in list answers as the real one does: closes its frame, then the answer.
    void pickFrom(const QString &list, const QString &answer)
    {
        StandInList *shown = standInList(list);
        ASSERT_TRUE(shown);
        EXPECT_EQ(area->activeSubWindow()->widget(), shown);
        const QPointer<QWidget> frame = shown->parentWidget();
        EXPECT_TRUE(shown->pick(answer));
        if (frame)
            frame->close();
        settleEvents();
    }

    QMainWindow window;
    QMdiArea *area = new QMdiArea(&window);
};

TEST_F(WorkOrderScreenTest, ANewWorkOrderTakesAPickedCustomerAndTheRoutesPrice)
{
    shiftRow(250, u"A"_s);
    Form516 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"İş Emri Tanımları"_s);
    EXPECT_EQ(screen->Combo1->currentText(), u"İHRACAT"_s);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 3, 10));
    EXPECT_EQ(entries(screen->text3), (QStringList {QString(), u"MERSİN LİMAN"_s}));

    pressKey(screen->Text2, Qt::Key_F5);
    EXPECT_EQ(screen->Label25->text(), u"YENİ KAYIT"_s);
    EXPECT_TRUE(screen->Label25->isVisible());
    EXPECT_EQ(screen->Text2->text(), u"251"_s);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);

    // A date ahead is asked about, No by default, and No stays on the date.
    screen->DTPicker1->setDate(QDate(2025, 3, 20));
    dialogs->answers = {Answer::No, Answer::Yes};
    pressKey(screen->DTPicker1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    pressKey(screen->DTPicker1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    pressKey(screen->Combo1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text7"_s);
    pressKey(screen->Text7, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text7"_s) << "no code, no way on";

    // The transport company's list button picks the customer too; the list colours its box.
    screen->Command2->click();
    EXPECT_EQ(screen->Text8->styleSheet(), u"background: yellow"_s);
    pickFrom(u"Form185"_s, u"120.01.001"_s);
    EXPECT_EQ(screen->Text7->text(), u"120.01.001"_s);
    EXPECT_EQ(screen->Text6->text(), u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(screen->Text8->text(), QString());
    EXPECT_EQ(screen->Text8->styleSheet(), QString());
    EXPECT_EQ(focusedName(), u"Text10"_s);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 3, 10)) << "back on the screen the date is today's";

    typeText(screen->Text10, u"20'lik"_s);
    pressKey(screen->Text10, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text11"_s);
    pressKey(screen->Text11, Qt::Key_Return);
    typeText(screen->Text1, u"0"_s);
    choose(screen->text3, u"MERSİN LİMAN"_s);
    EXPECT_EQ(screen->Text5->text(), u"800.00"_s);
    shoot(screen, u"form516-new.png"_s);

    // No containers: the banner stays, the focus goes to the count, nothing is said.
    dialogs->entries.clear();
    pressKey(screen->Text5, Qt::Key_F2);
    EXPECT_TRUE(screen->Label25->isVisible());
    EXPECT_EQ(focusedName(), u"Text1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM satana WHERE durum = ''"_s), 0);

    screen->Text1->selectAll();
    typeText(screen->Text1, u"40"_s);
    typeText(screen->Text5, u"1250,5"_s);
    pressKey(screen->Text1, Qt::Key_F2);
    EXPECT_FALSE(screen->Label25->isVisible());
    EXPECT_TRUE(dialogs->entries.isEmpty());
    const std::optional<logistics::WorkOrder> saved = logistics::loadWorkOrder(firm(), Money::fromInt(251));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->customer, u"120.01.001"_s);
    EXPECT_EQ(saved->containers, Money::fromInt(40));
    EXPECT_EQ(saved->price, ToMoney(u"1250.5"_s));
    EXPECT_EQ(saved->route, u"MERSİN LİMAN"_s);
    EXPECT_EQ(saved->description, u"20'lik"_s);
    EXPECT_EQ(screen->Text2->text(), u"251"_s) << "the fields keep what was saved";
}

TEST_F(WorkOrderScreenTest, ATypedCustomerCodeShowsItsTitleAndAnUnknownOneIsSaid)
{
    Form516 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->Text2, Qt::Key_F5);
    const struct
    {
        const char *code;
        QString title;
        QStringList said;
        const char *next;
    } cases[] = {
        {"120.01.001", u"ALFA LOJİSTİK"_s, {}, "Text10"},
        {"120.01.999", QString(), {u"Cari Kod Bulunamadı!"_s}, "Text7"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.code);
        screen->Text6->setText(u"ESKİ ÜNVAN"_s);
        screen->Text7->clear();
        typeText(screen->Text7, QString::fromLatin1(c.code));
        dialogs->entries.clear();
        pressKey(screen->Text7, Qt::Key_Return);
        EXPECT_EQ(screen->Text6->text(), c.title);
        EXPECT_EQ(dialogs->texts(), c.said);
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.next));
    }
    screen->card().run(CardCommand::Cancel);
}

TEST_F(WorkOrderScreenTest, APickedWorkOrderShowsItsOwnDateUntilTheScreenComesBackToTheFront)
{
    ASSERT_TRUE(logistics::SaveWorkOrder(session(),
                                         {Money::fromInt(15), QDate(2025, 3, 1), u"İTHALAT"_s,
                                          u"120.01.001"_s, u"MERSİN LİMAN"_s, u"Soğuk"_s, Money::fromInt(40),
                                          Money::fromInt(2), Money::fromInt(900), u"LİMAN"_s},
                                         logistics::WorkOrderMode::New)
                    .done());
    shiftRow(16, u"A"_s);
    Form516 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->Text2, Qt::Key_F4);
    pickFrom(u"Form522"_s, u"15"_s);
    EXPECT_EQ(screen->Text2->text(), u"15"_s);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 3, 1));
    EXPECT_EQ(screen->Combo1->currentText(), u"İTHALAT"_s);
    EXPECT_EQ(screen->Text6->text(), u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(screen->text3->currentText(), u"MERSİN LİMAN"_s);
    EXPECT_EQ(screen->Text5->text(), u"900.00"_s);
    EXPECT_EQ(screen->Text11->text(), u"LİMAN"_s);
    EXPECT_FALSE(screen->Label25->isVisible());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    EXPECT_TRUE(handoffs().pickedRecordNo.isEmpty());
    shoot(screen, u"form516-loaded.png"_s);

    // A shift's number loads nothing.
    pressKey(screen->Text2, Qt::Key_F4);
    pickFrom(u"Form522"_s, u"16"_s);
    EXPECT_EQ(screen->Text2->text(), u"15"_s);

    // Another window and back: the date is today's, and a correction stores it.
    auto *other = area->addSubWindow(new QWidget);
    other->show();
    area->setActiveSubWindow(other);
    area->setActiveSubWindow(qobject_cast<QMdiSubWindow *>(screen->parentWidget()));
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 3, 10));
    screen->card().button(CardCommand::Correct)->click();
    EXPECT_EQ(screen->Label25->text(), u"DÜZELTME"_s);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    pressKey(screen->DTPicker1, Qt::Key_F2);
    EXPECT_TRUE(screen->Label25->isVisible()) << "F2 saves only from the boxes that take it";
    pressKey(screen->Text1, Qt::Key_F2);
    EXPECT_FALSE(screen->Label25->isVisible());
    EXPECT_EQ(logistics::loadWorkOrder(firm(), Money::fromInt(15))->date, QDate(2025, 3, 10));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = ?"_s, {u"DÜZELTME"_s}), 1);

    // Leaving in a mode asks first; No keeps the screen.
    pressKey(screen->Text2, Qt::Key_F5);
    dialogs->entries.clear();
    dialogs->answers = {Answer::No};
    pressKey(screen->Text2, Qt::Key_Escape);
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Kaydetmeden Sayfadan Çıkacaktır! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form516"_s), screen);
}

TEST_F(WorkOrderScreenTest, TheDeleteClearsTheCardAndATripKeepsTheWorkOrder)
{
    for (int number : {15, 16})
        ASSERT_TRUE(logistics::SaveWorkOrder(session(),
                                             {Money::fromInt(number),
                                              QDate(2025, 3, 1),
                                              u"İTHALAT"_s,
                                              u"120.01.001"_s,
                                              {},
                                              {},
                                              Money::fromInt(4),
                                              {},
                                              {},
                                              {}},
                                             logistics::WorkOrderMode::New)
                        .done());
    insertRow(firm(), u"arac_nakliye"_s, {{u"ieno"_s, 16}});
    Form516 *screen = open();
    ASSERT_TRUE(screen);
    screen->LoadWorkOrder(u"16"_s);
    screen->card().button(CardCommand::Delete)->click();
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Nakliye Operasyondan İşlem Girildiği İçin İşEmri Silinemez!!!"_s});
    EXPECT_EQ(screen->Text2->text(), u"16"_s);

    screen->LoadWorkOrder(u"15"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->card().button(CardCommand::Delete)->click();
    EXPECT_FALSE(logistics::loadWorkOrder(firm(), Money::fromInt(15)));
    EXPECT_EQ(screen->Text2->text(), QString());
    EXPECT_EQ(screen->Text7->text(), QString());
    EXPECT_EQ(screen->text3->currentIndex(), 0);
}

} // namespace
} // namespace zepo::test
