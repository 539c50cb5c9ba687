// The day-end screen offscreen, by keys: the day's figures, a till cash entry typed into the
// grid, closing the day behind its question and the closed day's refusals.
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "pos/Form115.h"
#include "pos/screens.h"
#include "pos_fixture.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2024, 5, 17);

class DayEndScreenTest : public PosTest
{
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        for (const char *t : {"barkasa", "kasa", "bankahareket", "user_log", "kliste"})
            ASSERT_TRUE(schema::ensureTable(db(), schema::table(QString::fromLatin1(t))));
        services->now = [] { return QDateTime(kToday, QTime(18, 0)); };
        Session &s = session();
        s.firmConnection = db();
        s.sharedConnection = db();
        s.masterConnection = db();
        s.rightMeterAndTill = 1;
        s.currentUserCode = u"7"_s;
        s.screenScale = 1;
        insert(u"bankatanit"_s,
               {{u"bankakodu"_s, u"B1"_s},
                {u"bankaadi"_s, u"POS BANKASI"_s},
                {u"kom"_s, QVariant::fromValue(m("2"))}});
        for (const auto &[kind, amount, bank] :
             {std::tuple {"NAKİT", "500", "-"}, {"BANKA/POS", "300", "B1"}, {"VADELİ", "200", "-"}})
            insert(u"barkod"_s,
                   {{u"kod"_s, u"A1"_s},
                    {u"ad"_s, u"ELMA"_s},
                    {u"mik"_s, QVariant::fromValue(m("1"))},
                    {u"tut"_s, QVariant::fromValue(m(amount))},
                    {u"durum"_s, QVariant::fromValue(m("1"))},
                    {u"osekli"_s, QString::fromUtf8(kind)},
                    {u"bkod"_s, QString::fromLatin1(bank)},
                    {u"s1"_s, QVariant::fromValue(m("7"))},
                    {u"tarih"_s, QDateTime(kToday, QTime(11, 0))}});
        // As the program registers it, so a screen left out of the area fails here.
        pos::registerScreens();
    }
    Form115 *open()
    {
        auto *screen = static_cast<Form115 *>(ScreenRegistry::instance().show(u"Form115"_s));
        activateScreen(screen);
        settleEvents();
        return screen;
    }
    static void typeCell(Grid *grid, int col, const QString &text)
    {
        grid->setCol(col);
        grid->setFocus(Qt::OtherFocusReason);
        typeText(grid, text.left(1));
        typeText(QApplication::focusWidget(), text.mid(1));
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
};

TEST_F(DayEndScreenTest, TillCashTypedThenTheDayClosed)
{
    Form115 *s = open();
    EXPECT_EQ(s->windowTitle(), u"GÜN SONU"_s);
    EXPECT_EQ(s->DTPicker1->date(), kToday);
    EXPECT_FALSE(s->Label3->isVisible());
    EXPECT_EQ(s->Text4->text(), m("1000").format(2));
    EXPECT_EQ(s->Text16->text(), m("300").format(2));
    EXPECT_EQ(s->Text15->text(), m("-500").format(2));
    EXPECT_EQ(s->Label11->text(), u"AÇIK"_s);
    Grid *grid = s->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, Form115::Text), u"KASADAKİ NAKİT PARA"_s);
    EXPECT_EQ(grid->text(2, Form115::Receipt), u"B1"_s);
    EXPECT_EQ(grid->text(2, Form115::Text), u"POS BANKASI"_s);

    // F5: the kind chooser with the focus on NAKİT, then the amount and F2.
    grid->setFocus();
    pressKey(grid, Qt::Key_F5);
    settleEvents();
    EXPECT_EQ(s->mode(), Form115::Mode::New);
    EXPECT_EQ(s->Label6->text(), u"YENİ KAYIT"_s);
    EXPECT_TRUE(s->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"Command7"_s);
    s->Command7->click();
    settleEvents();
    EXPECT_EQ(grid->text(1, Form115::Kind), u"NAKİT"_s);
    typeCell(grid, Form115::Amount, u"480"_s);
    EXPECT_EQ(grid->text(1, Form115::Raw), u"480"_s);
    s->grab().save(u"/tmp/till75-form115-entry.png"_s);
    grid->setRow(1);
    pressKey(grid, Qt::Key_F2);
    settleEvents();
    EXPECT_EQ(s->mode(), Form115::Mode::View);
    EXPECT_EQ(count(u"SELECT count(*) FROM barkasa WHERE islem = 'NAKİT'"_s), 1);
    EXPECT_EQ(s->Text15->text(), m("-20").format(2));
    EXPECT_EQ(grid->text(1, Form115::Amount), m("480").format(2));

    // The question defaults to No; No writes nothing.
    dialogs->answers << Answer::No;
    s->b6->click();
    settleEvents();
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().text, u"HESAP KAPATILACAKTIR. ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(count(u"SELECT count(*) FROM barozet"_s), 0);

    dialogs->answers << Answer::Yes;
    s->b6->click();
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"HESAP KAPATILMIŞTIR ."_s));
    EXPECT_TRUE(s->Label3->isVisible());
    EXPECT_EQ(count(u"SELECT count(*) FROM barozet"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM kasa"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM bankahareket"_s), 1);
    EXPECT_EQ(count(u"SELECT count(*) FROM evrakstok"_s), 1);
    s->grab().save(u"/tmp/till75-form115-closed.png"_s);

    // The closed day refuses entries and a second close.
    const qsizetype said = dialogs->entries.size();
    pressKey(grid, Qt::Key_F5);
    s->b6->click();
    settleEvents();
    ASSERT_EQ(dialogs->entries.size(), said + 2);
    EXPECT_EQ(dialogs->entries[said].text, u"SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"_s);
    EXPECT_EQ(dialogs->entries[said + 1].text, u"SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"_s);
    EXPECT_EQ(s->mode(), Form115::Mode::View);
}

TEST_F(DayEndScreenTest, EditDeleteACardEntryAndTheReports)
{
    Form115 *s = open();
    Grid *grid = s->MSFlexGrid1;
    // A card entry through the POS panel: the bank found by its code, the description typed.
    grid->setFocus();
    pressKey(grid, Qt::Key_F5);
    s->Command8->click();
    settleEvents();
    EXPECT_EQ(grid->text(1, Form115::Kind), u"BANKA/POS"_s);
    grid->setCol(Form115::Text);
    settleEvents();
    ASSERT_TRUE(s->Frame3->isVisible());
    EXPECT_EQ(focusedName(), u"Text10"_s);
    typeText(s->Text10, u"B1"_s);
    pressKey(s->Text10, Qt::Key_Return);
    EXPECT_EQ(s->Text11->text(), u"POS BANKASI"_s);
    EXPECT_EQ(s->Text2->text(), u"2"_s);
    EXPECT_EQ(focusedName(), u"Text12"_s);
    typeText(s->Text12, u"Z RAPORU"_s);
    pressKey(s->Text12, Qt::Key_Return);
    settleEvents();
    EXPECT_FALSE(s->Frame3->isVisible());
    EXPECT_EQ(grid->text(1, Form115::Text), u"POS BANKASI /Z RAPORU"_s);
    s->grab().save(u"/tmp/till75-form115-card.png"_s);
    typeCell(grid, Form115::Amount, u"300"_s);
    grid->setRow(1);
    pressKey(grid, Qt::Key_F2);
    settleEvents();
    EXPECT_EQ(db().scalar(u"SELECT bkod FROM barkasa WHERE islem = 'BANKA/POS'"_s).toString(), u"B1"_s);
    EXPECT_EQ(s->Text15->text(), m("-500").format(2)); // the card entry counts nowhere

    // The till cash row edited: a new entry, then F6 on it and another amount.
    ASSERT_TRUE(db().insertRow(u"barkasa"_s,
                               {{u"tarih"_s, QDateTime(kToday, QTime(0, 0))},
                                {u"islem"_s, u"NAKİT"_s},
                                {u"tutar"_s, QVariant::fromValue(m("480"))},
                                {u"kno"_s, QVariant::fromValue(m("900"))}})
                    .ok);
    activateScreen(s);
    settleEvents();
    grid->setRow(1);
    grid->setFocus();
    pressKey(grid, Qt::Key_F6);
    settleEvents();
    EXPECT_EQ(s->Label6->text(), u"DÜZELTME BÖLÜMÜ"_s);
    s->Command7->click();
    typeCell(grid, Form115::Amount, u"520"_s);
    grid->setRow(1);
    pressKey(grid, Qt::Key_F2);
    settleEvents();
    EXPECT_EQ(s->Text15->text(), m("20").format(2));
    EXPECT_EQ(s->Label11->text(), u"FAZLA"_s);

    // F7 on the till cash row, No by default.
    grid->setRow(1);
    dialogs->answers << Answer::No << Answer::Yes;
    pressKey(grid, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN KAYIT SİLİNECEKTİR. ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM barkasa WHERE islem = 'NAKİT'"_s).toInt(), 1);
    grid->setRow(1);
    pressKey(grid, Qt::Key_F7);
    settleEvents();
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM barkasa WHERE islem = 'NAKİT'"_s).toInt(), 0);
    EXPECT_EQ(grid->text(1, Form115::Amount), m("0").format(2));

    installResources();
    QStringList printed;
    services->presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.plainText();
        return true;
    };
    s->V33->click();
    s->VV1->click();
    ASSERT_EQ(printed.size(), 2);
    EXPECT_TRUE(printed[0].contains(u"GÜN SONU ÖZETİ"_s)) << printed[0].toStdString();
    EXPECT_TRUE(printed[1].contains(u"ELMA"_s)) << printed[1].toStdString();
}

TEST_F(DayEndScreenTest, WritingNeedsTheTillRightAndAnOpenFirm)
{
    for (const auto &[right, locked] : {std::pair {0, 0}, std::pair {1, 1}}) {
        session().rightMeterAndTill = right;
        session().firmLocked = locked;
        Form115 *s = open();
        pressKey(s->MSFlexGrid1, Qt::Key_F5);
        s->b6->click();
        settleEvents();
        EXPECT_EQ(s->mode(), Form115::Mode::View);
        EXPECT_TRUE(dialogs->entries.isEmpty());
        EXPECT_EQ(count(u"SELECT count(*) FROM barozet"_s), 0);
        EXPECT_TRUE(ScreenRegistry::instance().unload(u"Form115"_s));
    }
}

} // namespace
