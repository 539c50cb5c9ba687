// What falls due for the vehicles: the cards' papers in a window of days, the open jobs and
// fines, the colour of what is past, the conclusion of a job or fine, and the screen that lists
// them, prints them and opens a vehicle.
#include "core/db/params.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "screen_driver.h"
#include "ui/grid.h"
#include "vehicles/Form504.h"
#include "vehicles/due/due_items.h"
#include "vehicles/requests.h"
#include "vehicles/screens.h"
#include "vehicles_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace vehicles;

const QDate today(2025, 6, 15); // the fixture's clock

class DueItemsTest : public ::testing::Test
{
protected:
    DueItemsTest() { db.signIn(session()); }

    // A card whose papers all lie far ahead but those given.
    void card(const QString &code, qint64 no, const QList<std::pair<const char *, int>> &dueIn) const
    {
        QVariantMap row {{u"kod"_s, code},
                         {u"plaka"_s, u"34 "_s + code},
                         {u"no"_s, moneyParam(Money::fromInt(no))},
                         {u"marka"_s, u"VELİ"_s},
                         {u"model"_s, money("2020")}};
        for (const VehiclePaperColumn &c : vehiclePaperColumns())
            row.insert(c.column, dayParam(QDate(2050, 1, 1)));
        for (const auto &[column, days] : dueIn)
            row.insert(QString::fromLatin1(column), dayParam(today.addDays(days)));
        insertRow(db.firm(), u"arac"_s, row);
    }
    void ledger(const char *kind, int dueIn, const char *amount, int open = 1, qint64 no = 1) const
    {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, moneyParam(Money::fromInt(no))},
                   {u"kod"_s, u"A1"_s},
                   {u"plaka"_s, u"34 A1"_s},
                   {u"islem"_s, QString::fromUtf8(kind)},
                   {u"ack"_s, u"Yağ değişimi"_s},
                   {u"tutar"_s, money(amount)},
                   {u"durum"_s, open},
                   {u"tarih"_s, dayParam(today.addDays(-100))},
                   {u"bakim_omru"_s, dayParam(today.addDays(dueIn))}});
    }
    QStringList listed(const QString &window, bool jobs = true, Money *fines = nullptr) const
    {
        const DueVehicleList due = DueVehicleItems(db.firm(), window, jobs, today);
        EXPECT_TRUE(due.error.isEmpty() && due.ledgerError.isEmpty());
        if (fines)
            *fines = due.finesTotal;
        QStringList out;
        for (const DueVehicleItem &i : due.rows)
            out << i.code + u' ' + i.document + u' ' + QString::number(today.daysTo(i.due))
                    + (i.overdue ? u" !"_s : QString());
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    VehicleDatabases db {false};
};

TEST_F(DueItemsTest, TheWindowTakesPapersDueByItsLastDayAndColoursWhatIsPast)
{
    card(u"A1"_s, 1, {{"sontrf", 15}, {"muayene", 16}, {"sonkasko", 0}, {"egsoz", -1}});
    EXPECT_EQ(
        listed(u"15"_s),
        (QStringList {u"A1 EGSOZ MUAYENESİ -1 !"_s, u"A1 KASKO SİGORTASI 0"_s, u"A1 TRAFİK SİGORTASI 15"_s}));
    for (const char *window : {"0", "abc", ""})
        EXPECT_EQ(listed(QString::fromLatin1(window)),
                  (QStringList {u"A1 EGSOZ MUAYENESİ -1 !"_s, u"A1 KASKO SİGORTASI 0"_s}))
            << window;
}

TEST_F(DueItemsTest, PapersOfSeveralCardsSortByDayAndAPaperWithoutADateIsLeftOut)
{
    card(u"A1"_s, 1, {{"yesilsigorta", 3}, {"t9adr", -20}, {"sonkolt", 7}});
    card(u"B2"_s, 2, {{"tmsigorta", 5}});
    db.firm().exec(u"UPDATE arac SET sonpul = NULL WHERE kod = ?"_s, {u"B2"_s});
    EXPECT_EQ(
        listed(u"10"_s, false),
        (QStringList {u"A1 T9 ADR BELGESİ -20 !"_s, u"A1 YEŞİL SİGORTA POLİÇE TARİHİ 3"_s,
                      u"B2 TEHLİKELİ MADDE SİGORTASI POLİÇE TARİHİ 5"_s, u"A1 KOLTUK SİGORTASI SONU 7"_s}));
}

TEST_F(DueItemsTest, OpenJobsByTheWindowAndOpenFinesOfAnyDayWithTheirTotal)
{
    card(u"A1"_s, 1, {});
    ledger("PERİYODİK İŞLEM", 10, "300");
    ledger("PERİYODİK İŞLEM", 11, "300");
    ledger("PERİYODİK İŞLEM", 2, "300", 0); // concluded
    ledger("CEZALAR", -400, "150");
    ledger("CEZALAR", 30, "250");
    ledger("CEZALAR", 0, "999", 0); // concluded
    ledger("BAKIM", -5, "80"); // open but never listed here
    Money fines;
    EXPECT_EQ(listed(u"10"_s, true, &fines),
              (QStringList {u"A1 CEZALAR -400 !"_s, u"A1 PERİYODİK İŞLEM 10"_s, u"A1 CEZALAR 30"_s}));
    EXPECT_EQ(fines, Money::fromInt(400));
    // A window that only begins with a number counts for the cards, not for the jobs.
    EXPECT_EQ(listed(u"10x"_s), (QStringList {u"A1 CEZALAR -400 !"_s, u"A1 CEZALAR 30"_s}));
    EXPECT_EQ(listed(u"10"_s, false, &fines), QStringList());
    EXPECT_EQ(fines, Money());
}

TEST_F(DueItemsTest, TheScreenConcludesAFineAfterThreeYesAndLeavesACardPaperAlone)
{
    registerScreens();
    registerStandInList(u"Form500"_s);
    card(u"A1"_s, 1, {{"muayene", -2}});
    ledger("CEZALAR", -3, "150");
    auto *screen = qobject_cast<Form504 *>(ScreenRegistry::instance().show(u"Form504"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->Combo1->currentText(), u"15"_s);
    EXPECT_EQ(screen->Combo1->count(), 15);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2) << "fines only once ticked and refreshed";
    screen->Check1->setChecked(true);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    pressKey(screen->Combo1, Qt::Key_Return);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 4), u"CEZALAR"_s);
    EXPECT_EQ(screen->MSFlexGrid1->cellBackColor(1, 0), QColor::fromRgb(dueOverdueColour));
    EXPECT_EQ(screen->Text11->text(), u"150.00"_s);
    screenShot(screen, "form504.png");

    // A card's paper: nothing asked, nothing changed.
    screen->MSFlexGrid1->setRow(2);
    screen->b6->click();
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // No at the third question keeps the fine.
    screen->MSFlexGrid1->setRow(1);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    screen->b6->click();
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.first().text,
              u"SEÇİLEN KAYIT UYARI EKRANINDAN KALDIRILACAKTIR! ONAYLIYOR MUSUNUZ"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 3);

    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->b6->click();
    EXPECT_TRUE(dialogs->said(u"İşlem Tamamlandı."_s));
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 4), u"MUAYENE"_s);
    EXPECT_EQ(screen->Text11->text(), u"0.00"_s);

    // A double click or Enter opens the card on the row's vehicle.
    pressKey(screen->MSFlexGrid1, Qt::Key_Return);
    StandInList *card = standInList(u"Form500"_s);
    ASSERT_TRUE(card);
    ASSERT_FALSE(card->requests.isEmpty());
    const auto *asked = requestOf<VehicleRequest>(card->requests.last());
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->vehicleNo, 1);
}

TEST_F(DueItemsTest, ThePrintAndTheExportTakeTheRowsAsListed)
{
    registerScreens();
    installResources();
    QStringList printed, opened;
    services().presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    services().openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    card(u"A1"_s, 1, {{"muayene", 4}, {"sontrf", -2}});
    auto *screen = qobject_cast<Form504 *>(ScreenRegistry::instance().show(u"Form504"_s));
    ASSERT_TRUE(screen);
    screen->command3->click();
    EXPECT_EQ(printed, QStringList {u"VADESİ GELEN ARAÇ EVRAKLARI / ÖDEMELERİ"_s});
    const QList<QVariantMap> rows = reports::readReportTable(u"muslist"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"kod"_s).toString(), u"34 A1"_s);
    EXPECT_EQ(rows[0].value(u"cep"_s).toString(), u"TRAFİK SİGORTASI"_s);
    EXPECT_EQ(rows[0].value(u"bak"_s).toString(), u"13/06/2025"_s);
    EXPECT_EQ(rows[1].value(u"firma"_s).toString(), u"VELİ"_s);

    screen->Command4->click();
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"ARAÇ EVRAKLARI"_s);
    EXPECT_EQ(book.cellText(3, 1), u"Son 15 Günü Kalan Evraklar"_s);
    EXPECT_EQ(book.cellText(5, 1), u"Araç Kodu"_s);
    EXPECT_EQ(book.cellText(5, 7), u"Tutar"_s);
    EXPECT_EQ(book.cellText(5, 8), QString());
    EXPECT_EQ(book.cellText(6, 5), u"TRAFİK SİGORTASI"_s);
    EXPECT_EQ(book.cellText(7, 5), u"MUAYENE"_s);

    // An empty list prints nothing and still empties the report table.
    screen->Combo1->setCurrentText(u"abc"_s);
    db.firm().exec(u"DELETE FROM arac"_s);
    screen->Command2->click();
    screen->command3->click();
    EXPECT_EQ(printed.size(), 1);
    EXPECT_TRUE(reports::readReportTable(u"muslist"_s).isEmpty());
    screen->Command4->click();
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(DueItemsTest, AnUnreadableCardTableClosesTheScreenAloneWithItsMessage)
{
    registerScreens();
    db.firm().exec(u"DROP TABLE arac"_s);
    ExpectedSqlFailures failing;
    QPointer<QWidget> screen = ScreenRegistry::instance().show(u"Form504"_s);
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"Bu Firmada Nakliye Bilgileri Bulunamamıştır."_s));
    EXPECT_FALSE(screen);
}

} // namespace
} // namespace zepo::test
