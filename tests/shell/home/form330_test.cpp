// The home screen driven by keys: the agenda painted for today and its F1/F2/F3, the day note
// saved and marked in the calendar, the clock, the rates and the load step's messages and flags.
#include "accounts/requests.h"
#include "../main_window_fixture.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/sms/sms_scenarios.h"
#include "doviz_table.h"
#include "home_fixture.h"
#include "shell/Form330.h"
#include "shell/home/day_notes.h"
#include "ui/grid.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCharFormat>
#include <QToolButton>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

using test::insertRow;

class Form330Test : public test::HomeTest
{
protected:
    void SetUp() override
    {
        test::HomeTest::SetUp();
        ScreenRegistry::instance().clear();
        test::createDovizTable(master.db());
        Session &s = session();
        s.masterConnection = master.db();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.currentUserCode = u"7"_s;
        services->now = [this] { return at(0, QTime(10, 0)); };
        insertRow(shared.db(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"BİR"_s}});
        insertRow(shared.db(), u"musteri"_s,
                  {{u"musterino"_s, u"C2"_s}, {u"firmaismi"_s, u"İKİ"_s}, {u"b1"_s, u"IZMIR"_s}});
    }
    void TearDown() override
    {
        form = nullptr;
        area.reset();
        ScreenRegistry::instance().clear();
        test::HomeTest::TearDown();
    }

    void addAgenda(const QString &code, const QString &name, const QString &branch, int dueIn, int kno)
    {
        insertRow(shared.db(), u"ajanda"_s,
                  {{u"kod"_s, code},
                   {u"b2"_s, name},
                   {u"b1"_s, branch},
                   {u"vade"_s, at(dueIn)},
                   {u"tarih"_s, at(-2)},
                   {u"ack"_s, u"ödeme sözü"_s},
                   {u"durum"_s, 0},
                   {u"kno"_s, QVariant::fromValue(Money::fromInt(kno))}});
    }
    // The screen in a document area, as the main window hosts it.
    void open()
    {
        area = std::make_unique<QMdiArea>();
        area->resize(1400, 800);
        area->show();
        form = new Form330(session());
        area->addSubWindow(form)->show();
        area->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(area.get()));
    }
    template<typename T> T *child(const char *name)
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    Grid *grid() { return child<Grid>("MSFlexGrid1"); }
    QPlainTextEdit *note() { return child<QPlainTextEdit>("Text1"); }
    QCalendarWidget *calendar() { return child<QCalendarWidget>("MonthView1"); }
    bool bold(const QDate &day) { return calendar()->dateTextFormat(day).fontWeight() == QFont::Bold; }

    test::DialogsScope dialogs;
    test::ServicesScope services;
    test::FreshDatabase master;
    std::unique_ptr<QMdiArea> area;
    Form330 *form = nullptr;
};

} // namespace

TEST_F(Form330Test, AgendaIsPaintedForTodayAndF1F2F3ActOnTheCurrentItem)
{
    WriteIniValue(u"Ayar"_s, u"Cari_ajanda"_s, u"1"_s, settingsIni());
    test::registerStandIns({u"Form1"_s});
    addAgenda(u"C1"_s, u"BİR"_s, u"-"_s, 0, 4);
    addAgenda(u"C2"_s, u"İKİ"_s, u"IZMIR"_s, 1, 5);
    insertRow(
        shared.db(), u"personel_belgeler"_s,
        {{u"kaynak"_s, u"CARİ"_s}, {u"kod"_s, u"C1"_s}, {u"isim"_s, u"Sözleşme"_s}, {u"bitis"_s, at(14)}});
    open();

    ASSERT_EQ(dialogs->entries.size(), 1) << "the documents falling due, once at load";
    EXPECT_EQ(dialogs->entries[0].text, u"CARİ / BİR Sözleşme Bitiş Tarihi : 24/03/2025\n\n"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::None);
    EXPECT_EQ(dialogs->entries[0].title, QCoreApplication::applicationName());

    ASSERT_TRUE(grid()->isVisible());
    EXPECT_TRUE(child<QLabel>("Label1")->isVisible());
    ASSERT_EQ(grid()->rows(), 3);
    EXPECT_EQ(grid()->text(1, 0), u"1 - 10/03/2025"_s);
    EXPECT_EQ(grid()->text(1, 4), u"BİR"_s);
    EXPECT_EQ(grid()->cellBackColor(1, 0), QColor(255, 192, 192)) << "due today";
    EXPECT_EQ(grid()->cellBackColor(1, 7), QColor(255, 192, 192));
    EXPECT_FALSE(grid()->cellBackColor(2, 0).isValid()) << "due tomorrow";
    EXPECT_EQ(QApplication::focusWidget(), grid());
    dialogs->entries.clear();

    QTest::keyClick(grid(), Qt::Key_F1);
    const QWidget *statement = ScreenRegistry::instance().find(u"Form1"_s);
    ASSERT_NE(statement, nullptr);
    EXPECT_EQ(static_cast<const test::StandInScreen *>(statement)->received,
              QList<ScreenArgs>({AccountStatementPreset {u"C1"_s}}));

    // A branch workstation leaves other branches' items alone, without a word.
    session().firmBranch = u"ANKARA"_s;
    grid()->setRow(2);
    QTest::keyClick(grid(), Qt::Key_F3);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    session().firmBranch = u"-"_s;

    dialogs->answers = {Answer::No, Answer::Yes, Answer::Yes};
    QTest::keyClick(grid(), Qt::Key_F3); // No: kept
    EXPECT_EQ(grid()->rows(), 3);
    grid()->setRow(1);
    QTest::keyClick(grid(), Qt::Key_F2);
    EXPECT_EQ(shared.db().scalar(u"SELECT durum FROM ajanda WHERE b2 = ?"_s, {u"BİR"_s}).toInt(), 1);
    ASSERT_EQ(grid()->rows(), 2);
    EXPECT_EQ(grid()->text(1, 4), u"İKİ"_s);
    EXPECT_EQ(grid()->text(1, 0), u"1 - 11/03/2025"_s) << "numbered again";
    QTest::keyClick(grid(), Qt::Key_F3);
    EXPECT_EQ(shared.db().scalar(u"SELECT COUNT(*) FROM ajanda WHERE b2 = ?"_s, {u"İKİ"_s}).toInt(), 0);
    EXPECT_FALSE(grid()->isVisible()) << "an empty agenda is out of sight";
    EXPECT_FALSE(child<QLabel>("Label1")->isVisible());

    QStringList asked;
    for (const test::ScriptedDialogs::Entry &e : dialogs->entries) {
        asked << e.text;
        EXPECT_EQ(e.defaultAnswer, Answer::No);
        EXPECT_EQ(e.icon, Icon::Warning);
        EXPECT_EQ(e.title, u"Uyarı"_s);
    }
    EXPECT_EQ(asked,
              QStringList({u"Görüşme Kaydı Silinecektir! Onaylıyor Musunuz?"_s,
                           u"Görüşme Sonuçlanacaktır! Onaylıyor Musunuz?"_s,
                           u"Görüşme Kaydı Silinecektir! Onaylıyor Musunuz?"_s}));
}

TEST_F(Form330Test, DayNoteIsSavedMarkedAndDeletedAndTheSidePanelIsUpToDate)
{
    addAgenda(u"C1"_s, u"BİR"_s, u"-"_s, 0, 4); // Cari_ajanda missing: filled, not in sight
    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, QDate(2025, 3, 20), u"Vergi günü"_s));
    insertRow(master.db(), u"doviz"_s,
              {{u"tarih"_s, at(-1)}, {u"dolar"_s, amount("30")}, {u"euro"_s, amount("40")}});
    insertRow(master.db(), u"doviz"_s,
              {{u"tarih"_s, at(0)}, {u"dolar"_s, amount("31.5")}, {u"euro"_s, amount("39")}});
    insertRow(firm.db(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1}, {u"senaryo_ismi"_s, smsScenario::cashDelete}});
    session().smsUserName = u"zepo1"_s;
    open();

    QMdiSubWindow *frame = area->subWindowList().value(0);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->windowFlags() & Qt::FramelessWindowHint) << "no caption";
    EXPECT_EQ(frame->geometry(), area->viewport()->rect()) << "fills the document area";
    EXPECT_EQ(session().smsOnCashDelete, -1) << "the load sets the scenario flags";
    EXPECT_EQ(grid()->rows(), 2);
    EXPECT_FALSE(grid()->isVisible());

    EXPECT_EQ(child<QLabel>("Label2")->text(), u"10:00"_s);
    EXPECT_EQ(child<QLabel>("Label3")->text(), u"10 Mart 2025 Pazartesi"_s);
    auto *usd = child<QLabel>("Label6");
    auto *eur = child<QLabel>("Label7");
    EXPECT_EQ(usd->text(), u"Usd : 31.5000"_s);
    EXPECT_EQ(eur->text(), u"Euro: 39.0000"_s);
    EXPECT_EQ(usd->palette().color(QPalette::WindowText), QColor(0, 192, 0));
    EXPECT_EQ(eur->palette().color(QPalette::WindowText), QColor(Qt::red));

    EXPECT_TRUE(bold(QDate(2025, 3, 20)));
    EXPECT_FALSE(bold(today));
    EXPECT_FALSE(note()->isVisible()) << "today has no note";
    QTest::mouseClick(child<QToolButton>("label5"), Qt::LeftButton);
    ASSERT_TRUE(note()->isVisible());
    EXPECT_TRUE(note()->hasFocus());
    note()->insertPlainText(u"Banka ödemesi"_s);
    QTest::keyClick(note(), Qt::Key_F8);
    EXPECT_EQ(loadDayNote(firm.db(), today), u"Banka ödemesi"_s);
    EXPECT_TRUE(bold(today));
    EXPECT_TRUE(note()->isVisible()) << "the panel stays open";

    calendar()->setFocus();
    QWidget *days = QApplication::focusWidget(); // the calendar's own table of days
    ASSERT_TRUE(days && calendar()->isAncestorOf(days));
    QTest::keyClick(days, Qt::Key_Down); // a week on: the 17th
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Right);
    QTest::keyClick(days, Qt::Key_Right);
    EXPECT_EQ(calendar()->selectedDate(), QDate(2025, 3, 20));
    EXPECT_EQ(child<QLabel>("Label3")->text(), u"20 Mart 2025 Perşembe"_s);
    EXPECT_EQ(note()->toPlainText(), u"Vergi günü"_s);
    note()->setFocus();
    QTest::keyClick(note(), Qt::Key_Escape);
    EXPECT_FALSE(note()->isVisible());

    calendar()->setSelectedDate(today);
    EXPECT_TRUE(note()->isVisible());
    note()->setPlainText(QString(dayNoteLength() + 1, u'x'));
    QTest::keyClick(note(), Qt::Key_F8);
    EXPECT_EQ(loadDayNote(firm.db(), today), u"Banka ödemesi"_s) << "a note too long changes nothing";
    note()->clear();
    note()->setFocus();
    QTest::keyClick(note(), Qt::Key_F8); // an empty note deletes the day's
    EXPECT_FALSE(loadDayNote(firm.db(), today).has_value());
    EXPECT_FALSE(bold(today));
    EXPECT_TRUE(bold(QDate(2025, 3, 20)));
    EXPECT_FALSE(note()->isVisible());

    ASSERT_EQ(dialogs->texts(),
              QStringList({u"Kaydedildi."_s, u"Kayıt Yapılmadı!\nNot en fazla 1000 karakter olabilir."_s,
                           u"Kaydedildi."_s}));
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
    EXPECT_EQ(dialogs->entries[0].title, u"Zepo"_s);
    EXPECT_EQ(dialogs->entries[1].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[1].title, u"Uyarı"_s);
}
