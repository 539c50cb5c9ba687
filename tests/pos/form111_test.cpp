// The till offscreen, by keys: scans, the keypad and quick keys, the totals, the receipt
// discount, the change, line deletion, the strict mode, the payment panel and the point-of-sale
// workstation's exit.
#include "core/ini.h"
#include "core/paths.h"
#include "core/resources.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "pos/Form111.h"
#include "pos/screens.h"
#include "pos/fiscal_file.h"
#include "pos_fixture.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2024, 5, 17);

class TillScreenTest : public PosTest
{
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        services->now = [] { return QDateTime(kToday, QTime(10, 0)); };
        Session &s = session();
        s.firmConnection = db();
        s.sharedConnection = db();
        s.rightDelete = 1;
        s.rightShiftClose = 1;
        s.screenScale = 1;
        card(u"A1"_s, u"ELMA"_s,
             {{u"barkod1"_s, u"869001"_s},
              {u"satis fiyati1"_s, QVariant::fromValue(m("59"))},
              {u"kdv orani"_s, QVariant::fromValue(m("18"))}});
        card(u"B2"_s, u"SİMİT"_s,
             {{u"barkod1"_s, u"222"_s},
              {u"barkod4"_s, u"2"_s},
              {u"satis fiyati1"_s, QVariant::fromValue(m("10.80"))},
              {u"kdv orani"_s, QVariant::fromValue(m("8"))}});
        // As the program registers it, so a screen left out of the area fails here.
        pos::registerScreens();
    }
    Form111 *open()
    {
        auto *screen = static_cast<Form111 *>(ScreenRegistry::instance().show(u"Form111"_s));
        activateScreen(screen);
        settleEvents();
        return screen;
    }
    static void scan(Form111 *s, const QString &code)
    {
        typeText(s->Text2, code);
        pressKey(s->Text2, Qt::Key_Return);
        settleEvents();
    }
    // Leaves with the lines unsaved, as the question allows.
    void leave(Form111 *s)
    {
        dialogs->answers << Answer::Yes;
        EXPECT_TRUE(s->close());
    }
    static QPushButton *button(QWidget *s, const char *name)
    {
        return boxOf<QPushButton>(s, QString::fromLatin1(name));
    }

    // The programs started from here on, without their arguments.
    const QStringList &recordStartedPrograms()
    {
        services->startProgram = [this](const QString &program, const QStringList &) {
            m_started << program;
            return true;
        };
        return m_started;
    }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;

private:
    QStringList m_started;
};

TEST_F(TillScreenTest, ScansKeypadQuickKeysDiscountChangeAndDeletion)
{
    Form111 *s = open();
    EXPECT_EQ(focusedName(), u"Text2"_s);
    EXPECT_EQ(s->ks[1]->text(), u"SİMİT"_s);
    scan(s, u"869001"_s);
    scan(s, u"869001"_s);
    // 3 on the keypad, its X, then the quick key.
    button(s, "t7")->click();
    button(s, "t4")->click();
    s->ks[1]->click();
    settleEvents();
    Grid *grid = s->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->text(1, Form111::Quantity), u"2.00"_s);
    EXPECT_EQ(grid->text(2, Form111::Code), u"B2"_s);
    EXPECT_EQ(grid->text(2, Form111::Quantity), u"3.00"_s);
    EXPECT_EQ(grid->text(3, Form111::Amount), u"0.00"_s) << "the empty last row shows 0";
    EXPECT_EQ(s->Text17->text(), u"150.40"_s);
    EXPECT_TRUE(s->Text2->text().isEmpty());

    // The discount with the cursor on an item line still reaches every line.
    grid->setRow(1);
    s->Command1->click();
    ASSERT_TRUE(s->Frame4->isVisible());
    typeText(s->Text44, u"15.04"_s);
    pressKey(s->Text44, Qt::Key_Return);
    settleEvents();
    EXPECT_FALSE(s->Frame4->isVisible());
    EXPECT_EQ(s->receipt().line(0).discountRate, m("10"));
    EXPECT_EQ(s->receipt().line(1).discountRate, m("10"));
    EXPECT_EQ(s->Text14->text(), u"13.00"_s);
    EXPECT_EQ(s->Text17->text(), u"135.36"_s);

    s->Check2->click();
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Barkodlu_Vısa_Satis_fisi"_s, dir.file(u"secenekler.ini"_s)),
              u"1"_s);

    button(s, "pu200")->click();
    EXPECT_EQ(s->Label22->text(), u"Para Üstü : 64.64"_s);
    s->grab().save(u"/tmp/pos73-form111.png"_s);

    scan(s, u"999"_s);
    EXPECT_TRUE(dialogs->said(u"STOK BULUNAMADI"_s));
    EXPECT_EQ(s->receipt().itemCount(), 2);

    // F7 asks, No by default; on the empty last row it does nothing.
    grid->setFocus();
    grid->setRow(3);
    pressKey(grid, Qt::Key_F7);
    grid->setRow(1);
    dialogs->answers << Answer::Yes;
    pressKey(grid, Qt::Key_F7);
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    ASSERT_EQ(s->receipt().itemCount(), 1);
    EXPECT_EQ(s->receipt().line(0).stockCode, u"B2"_s);
    EXPECT_EQ(focusedName(), u"Text2"_s);

    // Leaving with lines open asks, No by default, and No keeps the screen.
    dialogs->answers << Answer::No;
    pressKey(s->Text2, Qt::Key_Escape);
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().text, u"Satışları Kaydilmeyecektir! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(s->isVisible());
    leave(s);
}

TEST_F(TillScreenTest, StrictModeWithoutTheDeleteRightKeepsLinesAndScreen)
{
    parameters("0", "100");
    session().rightDelete = 0;
    Form111 *s = open();
    scan(s, u"869001"_s);
    s->MSFlexGrid1->setRow(1);
    pressKey(s->MSFlexGrid1, Qt::Key_F7); // no question: an unscripted one fails the test
    pressKey(s->Text2, Qt::Key_Escape);
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"Satışları Kaydedin !!!"_s));
    EXPECT_EQ(s->receipt().itemCount(), 1);
    EXPECT_TRUE(s->isVisible());
}

TEST_F(TillScreenTest, PaymentPanelAccountsKindsAndPosBanks)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"P"_s}, {u"adsoyad"_s, u"PEŞİN SATIŞ"_s}});
    insert(u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"adsoyad"_s, u"AHMET YILMAZ"_s}});
    for (const auto &[code, name] : {std::pair {u"B1"_s, u"ZİRAAT POS"_s}, {u"B2"_s, u"AKBANK POS"_s}})
        insert(u"bankatanit"_s, {{u"bankakodu"_s, code}, {u"bankaadi"_s, name}, {u"hesapturu"_s, u"POS"_s}});
    registerStandInList(u"Form185"_s);
    Form111 *s = open();
    s->b5->click();
    EXPECT_FALSE(s->Frame3->isVisible()) << "nothing to sell yet";
    scan(s, u"869001"_s);

    // F6 takes a card payment only while the panel shows.
    pressKey(s->MSFlexGrid1, Qt::Key_F6);
    EXPECT_TRUE(s->payment().kind.isEmpty());
    pressKey(s->MSFlexGrid1, Qt::Key_PageUp);
    settleEvents();
    ASSERT_TRUE(s->Frame3->isVisible());
    EXPECT_EQ(s->Text10->text(), u"P"_s);
    EXPECT_EQ(focusedName(), u"Text10"_s);
    pressKey(s->Text10, Qt::Key_Return); // the walk-in account asks nothing
    EXPECT_EQ(s->Text11->text(), u"PEŞİN SATIŞ"_s);
    EXPECT_TRUE(s->Frame8->isVisible());
    EXPECT_EQ(focusedName(), u"Command15"_s);

    pressKey(s->MSFlexGrid1, Qt::Key_F6);
    EXPECT_EQ(s->Text5->text(), u"BANKA/POS"_s);
    EXPECT_EQ(s->Text3->value(), m("59"));
    EXPECT_TRUE(s->Frame1->isVisible());
    s->Text9->setText(u"P"_s);
    pressKey(s->Text9, Qt::Key_Return);
    EXPECT_EQ(s->BankButtons[0]->text(), u"AKBANK POS"_s);
    s->grab().save(u"/tmp/till74-form111-panel.png"_s);
    // A bank button takes its account and saves the card sale, after the print question.
    dialogs->answers << Answer::No;
    s->BankButtons[1]->click();
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().text, u"FİŞ YAZDIRMAK İSTİYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(db().scalar(u"SELECT bkod FROM barkod WHERE osekli = 'BANKA/POS'"_s).toString(), u"B1"_s);
    EXPECT_FALSE(s->Frame3->isVisible());
    EXPECT_EQ(s->receipt().itemCount(), 0);
    EXPECT_EQ(s->Label12->text(), u"59.00"_s);

    // Another account asks at once, No by default; No opens the account list.
    scan(s, u"869001"_s);
    pressKey(s->MSFlexGrid1, Qt::Key_PageUp);
    settleEvents();
    s->Text10->setFocus();
    s->Text10->setText(u"C1"_s);
    dialogs->answers << Answer::No;
    pressKey(s->Text10, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().text,
              u"Satışlar AHMET YILMAZ Hesabına İşlenecektir! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries.last().title, u"ONAY"_s);
    EXPECT_EQ(s->Text5->text(), u"VADELİ"_s);
    EXPECT_EQ(s->MaskEdBox1->date(), kToday);
    ASSERT_TRUE(standInList(u"Form185"_s));
    dialogs->answers << Answer::Yes;
    EXPECT_TRUE(standInList(u"Form185"_s)->pick(u"C1"_s));
    settleEvents();
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);

    pressKey(s->MaskEdBox1, Qt::Key_Escape);
    EXPECT_FALSE(s->Frame3->isVisible());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    leave(s);
}

TEST_F(TillScreenTest, SaleButtonsWithoutTheWalkInAccountSaySoAndWriteNothing)
{
    Form111 *s = open();
    scan(s, u"869001"_s);
    // The cash button asks first whether this is the day's first sale; the card button does not.
    const std::pair<QPushButton *, QList<Answer>> buttons[] = {{s->Q1, {Answer::Yes}}, {s->Q2, {}}};
    for (const auto &[button, answers] : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        dialogs->answers << answers;
        const qsizetype said = dialogs->entries.size();
        button->click();
        settleEvents();
        ASSERT_EQ(dialogs->entries.size(), said + answers.size() + 1);
        EXPECT_EQ(dialogs->entries.last().text, u"Perakende Müşteri Hesabı (P) Tanımlı Değil!"_s);
        EXPECT_EQ(dialogs->entries.last().title, u"UYARI"_s);
        EXPECT_FALSE(s->Frame3->isVisible());
        EXPECT_EQ(focusedName(), u"Text2"_s);
        EXPECT_EQ(s->receipt().itemCount(), 1) << "the sale stays on the screen";
        EXPECT_EQ(db().scalar(u"SELECT count(*) FROM barkod"_s).toInt(), 0);
    }
    leave(s);
}

// As the main window hosts it: the size the till asks for, or what its keys need, within the
// document area; the payment panel shown later gets no more room than that.
TEST_F(TillScreenTest, ThePaymentPanelOverlapsNothingInTheMainWindowsRoom)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"P"_s}, {u"adsoyad"_s, u"PEŞİN SATIŞ"_s}});
    insert(u"bankatanit"_s,
           {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"ZİRAAT POS"_s}, {u"hesapturu"_s, u"POS"_s}});
    // The document area of a 1600x1000 and of a 1366x768 main window, less a frame's title.
    for (const QSize room : {QSize(1336, 908), QSize(1102, 676)}) {
        SCOPED_TRACE(room.width());
        QWidget area;
        area.resize(room);
        auto *s = new Form111(session(), &area);
        s->setGeometry(QRect(QPoint(), s->size().expandedTo(s->minimumSizeHint()).boundedTo(room)));
        area.show();
        settleEvents();
        scan(s, u"869001"_s);
        s->b5->click();
        pressKey(s->Text10, Qt::Key_Return);
        pressKey(s->MSFlexGrid1, Qt::Key_F6); // the card payment shows the bank part as well
        settleEvents();
        ASSERT_TRUE(s->Frame3->isVisible());
        ASSERT_TRUE(s->Frame1->isVisible());
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            s->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/form111-panel-%1.png"_s.arg(room.width()));
        const QRect panel(s->Frame3->mapTo(s, QPoint()), s->Frame3->size());
        EXPECT_TRUE(s->rect().contains(panel));
        for (QWidget *w : s->findChildren<QWidget *>()) {
            if (!w->isVisible() || w == s->Frame3 || s->Frame3->isAncestorOf(w) || w->isAncestorOf(s->Frame3))
                continue;
            EXPECT_FALSE(QRect(w->mapTo(s, QPoint()), w->size()).intersects(panel))
                << w->metaObject()->className() << " " << w->objectName().toStdString();
        }
    }
}

TEST_F(TillScreenTest, PointOfSaleWorkstationStaysAndPowersOffThroughTheSetting)
{
    dir.write(u"ayar.ini"_s, "[Ayar]\nSistem_Kapatma=/usr/sbin/shutdown -h now\n");
    session().posTerminalMode = 1;
    QStringList started;
    bool ended = false;
    services->startProgram = [&started](const QString &program, const QStringList &arguments) {
        started = QStringList {program} + arguments;
        return true;
    };
    services->endProgram = [&ended] { ended = true; };
    Form111 *s = open();
    EXPECT_FALSE(s->DTPicker1->isEnabled());
    pressKey(s->Text2, Qt::Key_Escape);
    settleEvents();
    EXPECT_TRUE(s->isVisible());

    dialogs->answers << Answer::No;
    s->b8->click();
    EXPECT_EQ(dialogs->entries.last().text, u"Sistem Kapanacaktır! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(started.isEmpty());
    dialogs->answers << Answer::Yes;
    s->b8->click();
    EXPECT_EQ(started, (QStringList {u"/usr/sbin/shutdown"_s, u"-h"_s, u"now"_s}));
    EXPECT_TRUE(ended);
}

TEST_F(TillScreenTest, ActivationPutsTheSaleDateBackToTodayUnlessAListAnswered)
{
    registerStandInList(u"Form187"_s);
    Form111 *s = open();
    const QDate earlier = kToday.addDays(-3);
    s->DTPicker1->setDate(earlier);
    pressKey(s->Text2, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form187"_s));
    EXPECT_TRUE(standInList(u"Form187"_s)->pick(u"869001"_s));
    activateScreen(s);
    settleEvents();
    EXPECT_EQ(s->receipt().itemCount(), 1);
    EXPECT_EQ(s->DTPicker1->date(), earlier);

    // A list closed without a pick, or any other return, takes the date back to today.
    pressKey(s->Text2, Qt::Key_F4);
    standInList(u"Form187"_s)->close();
    activateScreen(s);
    settleEvents();
    EXPECT_EQ(s->DTPicker1->date(), kToday);
    leave(s);
}

TEST_F(TillScreenTest, CashButtonSavesHandsTheRegisterItsFileAndShowsTheTotals)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"P"_s}, {u"adsoyad"_s, u"PEŞİN SATIŞ"_s}});
    dir.write(u"ayar.ini"_s, "[Ayar]\nYazarkasa=1\nKasa_Istasyonu=KASA1\n");
    session().cashierNumber = 4;
    session().rightMeterAndTill = 1;
    const QStringList &started = recordStartedPrograms();
    Form111 *s = open();
    EXPECT_EQ(s->Label19->text(), u"KASA SATIŞ TOPLAMI :0.00"_s);
    pressKey(s->Text2, Qt::Key_PageUp);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "an empty receipt does nothing";
    scan(s, u"869001"_s);
    scan(s, u"222"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM rkasa WHERE fis = 'KASA1' AND islem = '0'"_s).toInt(), 2);

    // The cashier's first sale of the date asks, No by default; No stops.
    dialogs->answers << Answer::No;
    pressKey(s->Text2, Qt::Key_PageUp);
    EXPECT_EQ(dialogs->entries.last().text,
              u"Seçilen Tarihe Ait İlk Satışı Yapıyorsunuz!\n TARİH KONTROLÜ YAPTINIZ MI?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM barkod"_s).toInt(), 0);
    EXPECT_FALSE(QFile::exists(fiscalSaleFilePath()));

    dialogs->answers << Answer::Yes;
    const QString file = FiscalSaleFile(s->receipt(), 2);
    pressKey(s->Text2, Qt::Key_PageUp);
    settleEvents();
    const Rows rows = db().rows(u"SELECT kod, osekli, mkod, s1, odenen FROM barkod ORDER BY kno"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(1).toString(), u"NAKİT"_s);
    EXPECT_EQ(rows[0].value(2).toString(), u"P"_s);
    EXPECT_EQ(ToMoney(rows[0].value(3)), Money::fromInt(4));
    EXPECT_EQ(ToMoney(rows[0].value(4)), m("69.80"));
    QFile written(fiscalSaleFilePath());
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), file);
    EXPECT_EQ(started, QStringList {fiscalRegisterProgram()});
    EXPECT_EQ(s->receipt().itemCount(), 0);
    EXPECT_FALSE(s->Frame3->isVisible());
    EXPECT_EQ(focusedName(), u"Text2"_s);
    EXPECT_EQ(s->Label11->text(), u"69.80"_s);
    EXPECT_EQ(s->Label19->text(), u"KASA SATIŞ TOPLAMI :69.80"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM rkasa"_s).toInt(), 0);
    s->grab().save(u"/tmp/till74-form111-after-cash.png"_s);

    // The next sale asks nothing.
    const int said = int(dialogs->entries.size());
    scan(s, u"869001"_s);
    s->Q1->click();
    settleEvents();
    EXPECT_EQ(dialogs->entries.size(), said);
    EXPECT_EQ(db().scalar(u"SELECT count(DISTINCT evr) FROM barkod"_s).toInt(), 2);

    // A code typed over the looked-up account without Enter books nothing.
    scan(s, u"222"_s);
    pressKey(s->MSFlexGrid1, Qt::Key_PageUp);
    pressKey(s->Text10, Qt::Key_Return);
    s->Command15->click();
    EXPECT_EQ(focusedName(), u"Text3"_s);
    s->Text10->setText(u"C1"_s);
    pressKey(s->Text3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text10"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(DISTINCT evr) FROM barkod"_s).toInt(), 2);
    leave(s);
}

TEST_F(TillScreenTest, ClosedDaysFutureDatesAndAFailedSaveKeepTheReceipt)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"P"_s}, {u"adsoyad"_s, u"PEŞİN SATIŞ"_s}});
    dir.write(u"ayar.ini"_s, "[Ayar]\nYazarkasa=1\n");
    const QStringList &started = recordStartedPrograms();
    insert(u"barozet"_s, {{u"tarih"_s, QDateTime(kToday, QTime(0, 0))}});
    Form111 *s = open();
    scan(s, u"869001"_s);
    s->b5->click();
    EXPECT_EQ(dialogs->entries.last().text, u"Seçilen Tarihin Hesabı Kapatılmıştır! Tarihi Düzeltin!"_s);
    EXPECT_FALSE(s->Frame3->isVisible());
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);

    s->DTPicker1->setDate(kToday.addDays(-1));
    s->Q1->click();
    EXPECT_EQ(dialogs->entries.last().text, u"Geçmiş Tarihli Satış Giremezsiniz !!!"_s);
    EXPECT_EQ(dialogs->entries.last().title, u"Uyarı"_s);

    s->DTPicker1->setDate(kToday.addDays(1));
    dialogs->answers << Answer::No;
    s->Q2->click();
    EXPECT_EQ(dialogs->entries.last().text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_FALSE(s->Frame3->isVisible());

    // A save the database refuses leaves the receipt, no file and no register.
    ASSERT_TRUE(refuseCommitsWriting(db(), u"barkod"_s));
    dialogs->answers << Answer::Yes << Answer::Yes;
    {
        const ExpectedSqlFailures expected;
        s->Q1->click();
        settleEvents();
    }
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(u"Satış Kaydedilemedi!"_s));
    EXPECT_EQ(s->receipt().itemCount(), 1);
    EXPECT_TRUE(s->Frame3->isVisible());
    EXPECT_FALSE(QFile::exists(fiscalSaleFilePath()));
    EXPECT_TRUE(started.isEmpty());
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM barkod"_s).toInt(), 0);
    leave(s);
}

TEST_F(TillScreenTest, OnAccountButtonWritesTheRegisterFileOnlyAfterTheSave)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"adsoyad"_s, u"AHMET YILMAZ"_s}});
    dir.write(u"ayar.ini"_s, "[Ayar]\nYazarkasa=1\n");
    const QStringList &started = recordStartedPrograms();
    registerStandInList(u"Form185"_s);
    Form111 *s = open();
    scan(s, u"869001"_s);
    dialogs->answers << Answer::Yes; // the first sale of the date
    s->Q3->click();
    settleEvents();
    ASSERT_TRUE(standInList(u"Form185"_s));
    EXPECT_TRUE(s->Text10->text().isEmpty());
    EXPECT_EQ(s->Text5->text(), u"VADELİ"_s);
    standInList(u"Form185"_s)->close(); // the choice cancelled
    settleEvents();
    EXPECT_FALSE(QFile::exists(fiscalSaleFilePath()));
    EXPECT_TRUE(started.isEmpty());

    dialogs->answers << Answer::Yes; // no sale yet: asked again
    s->Q3->click();
    settleEvents();
    dialogs->answers << Answer::Yes; // the account confirmed
    ASSERT_TRUE(standInList(u"Form185"_s)->pick(u"C1"_s));
    settleEvents();
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    // Over the risk limit: refused before the print question.
    ASSERT_TRUE(db().exec(u"UPDATE musteri SET risklimiti = 50 WHERE musterino = 'C1'"_s).ok);
    pressKey(s->MaskEdBox1, Qt::Key_Return);
    EXPECT_EQ(dialogs->entries.last().text, u"Risk Limitini Aştınız"_s);
    EXPECT_EQ(dialogs->entries.last().title, u"Zepo"_s);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM barkod"_s).toInt(), 0);
    ASSERT_TRUE(db().exec(u"UPDATE musteri SET risklimiti = 59 WHERE musterino = 'C1'"_s).ok);

    installResources(); // the shipped receipt template
    QString printed;
    services->presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed = doc.plainText();
        return true;
    };
    dialogs->answers << Answer::Yes; // the receipt printed
    pressKey(s->MaskEdBox1, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().text, u"FİŞ YAZDIRMAK İSTİYOR MUSUNUZ?"_s);
    const QList<QVariantMap> receipt = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(receipt.size(), 1);
    EXPECT_EQ(receipt[0].value(u"sehir"_s).toString(), u"Vadeli"_s);
    EXPECT_EQ(receipt[0].value(u"kod"_s).toString(), u"C1"_s);
    EXPECT_EQ(receipt[0].value(u"fis"_s).toString(), u"A1"_s);
    EXPECT_TRUE(printed.contains(u"SATIŞ FİŞİ"_s) && printed.contains(u"ELMA"_s)) << printed.toStdString();
    EXPECT_EQ(db().scalar(u"SELECT belge FROM evraklar"_s).toString().left(5), u"Ç-ST-"_s);
    EXPECT_EQ(db().scalar(u"SELECT osekli FROM barkod"_s).toString(), u"VADELİ"_s);
    EXPECT_TRUE(QFile::exists(fiscalSaleFilePath()));
    EXPECT_EQ(started.size(), 1);
    EXPECT_EQ(s->receipt().itemCount(), 0);
}

TEST_F(TillScreenTest, TheOpenSaleComesBackAndGoesWithTheClose)
{
    dir.write(u"ayar.ini"_s, "[Ayar]\nKasa_Istasyonu=KASA1\n");
    insert(u"rkasa"_s, {{u"mkod"_s, u"PER1"_s}, {u"islem"_s, u"-"_s}, {u"fis"_s, u"KASA1"_s}});
    Form111 *s = open();
    scan(s, u"0.5*869001"_s);
    ASSERT_EQ(s->receipt().line(0).quantity, m("0.5"));
    s->hide(); // a power cut: the screen is gone without its close
    s->deleteLater();
    settleEvents();

    Form111 *again = open();
    ASSERT_EQ(again->receipt().itemCount(), 1);
    EXPECT_EQ(again->receipt().line(0).quantity, m("0.5"));
    EXPECT_EQ(again->receipt().line(0).price, m("59"));
    again->grab().save(u"/tmp/till74-form111-restored.png"_s);
    leave(again);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM rkasa WHERE islem = '0'"_s).toInt(), 0);
    EXPECT_EQ(db().scalar(u"SELECT count(*) FROM rkasa WHERE mkod = 'PER1'"_s).toInt(), 1)
        << "the timesheet's row";
}

} // namespace

// Opened beside a held sales table the till waits once and says it once: no word of its kept sale
// after the held table's, and the sale kept from before comes back once the lock ends.
TEST_F(TillScreenTest, OpenedBesideAHeldSalesTableTheTillWaitsOnceAndSaysItOnce)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    session().firmConnection = session().sharedConnection = Database::open(testServer(), db().name());
    Form111 *s = open();
    scan(s, u"869001"_s);
    ASSERT_EQ(s->MSFlexGrid1->text(1, 0), u"A1"_s);
    // Gone as a power cut takes it: the sale stays kept.
    delete s;
    settleEvents();
    dialogs->entries.clear();
    {
        Database holder = holdingTable(db().name(), u"barkod"_s);
        // Each statement that waited its bound is a failure logged; one refused at once is none.
        const ExpectedSqlFailures held;
        ScreenRegistry::instance().show(u"Form111"_s);
        endOfUserStep();
        settleEvents();
        EXPECT_EQ(held.count(), 1);
        holder.rollback();
    }
    ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->texts().first().contains(u"barkod tablosu başka bir oturumun kilidinde"_s));
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form111"_s)) << "its kept sale was not read";
    // The kept sale is there for the next opening.
    endOfUserStep();
    dialogs->entries.clear();
    s = open();
    EXPECT_EQ(s->MSFlexGrid1->text(1, 0), u"A1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    leave(s);
}

// The totals' tick while another session holds the sales (a PostgreSQL table taken whole, a SQLite
// file taken for writing): each tick keeps the window a moment at most, says nothing and keeps the
// figures it read, and every key typed between the ticks lands in the barcode box; once the holder
// lets go the next tick shows its sale.
TEST_F(TillScreenTest, TheTotalsTickBesideHeldSalesIsShortAndSilentAndEveryKeyTypedLands)
{
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"10"_s, settingsIni());
    session().firmConnection = session().sharedConnection = Database::open(testServer(), db().name());
    session().cashierNumber = 4;
    session().rightMeterAndTill = 1;
    const auto sale = [](const char *amount) {
        return QVariantMap {{u"s1"_s, QVariant::fromValue(Money::fromInt(4))},
                            {u"osekli"_s, u"NAKİT"_s},
                            {u"tut"_s, QVariant::fromValue(m(amount))},
                            {u"tarih"_s, QDateTime(kToday, QTime(9, 0))}};
    };
    insert(u"barkod"_s, sale("25.50"));
    Form111 *s = open();
    ASSERT_EQ(s->Label19->text(), u"KASA SATIŞ TOPLAMI :25.50"_s);
    ASSERT_TRUE(s->Timer1->isActive());

    Database holder = Database::open(testServer(), db().name());
    ASSERT_TRUE(holder.begin());
    if (testingPostgres()) {
        ASSERT_TRUE(holder.exec(u"LOCK TABLE barkod IN ACCESS EXCLUSIVE MODE"_s).ok);
    }
    ASSERT_TRUE(holder.insertRow(u"barkod"_s, sale("10")).ok);
    {
        const ExpectedSqlFailures held;
        for (const QChar key : u"869001"_s) {
            typeText(s->Text2, QString(key));
            QElapsedTimer took;
            took.start();
            expireTimer(s->Timer1);
            EXPECT_LT(took.elapsed(), tableWaitMilliseconds()) << "well under the user's own wait";
            settleEvents();
            EXPECT_EQ(s->Label19->text(), u"KASA SATIŞ TOPLAMI :25.50"_s) << "the figures read before stay";
        }
    }
    shootScreen(s, u"kasa-satis-bekleme.png"_s);
    EXPECT_EQ(s->Text2->text(), u"869001"_s) << "every key typed";
    EXPECT_TRUE(s->Timer1->isActive());
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    ASSERT_TRUE(holder.commit());
    expireTimer(s->Timer1);
    EXPECT_EQ(s->Label19->text(), u"KASA SATIŞ TOPLAMI :35.50"_s);
    pressKey(s->Text2, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(s->MSFlexGrid1->text(1, 0), u"A1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    leave(s);
}
