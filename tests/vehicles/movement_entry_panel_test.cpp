// The entry panel of the vehicle ledger worked by keys: how it opens and what it keeps, the date
// and trip checks, the kind and payment buttons and the boxes they open, the fuel and income
// figures, the km boxes, the pickers and the trip list, and saves that reach the ledger.
#include "core/db/params.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/paths.h"
#include "doviz_table.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "vehicles/Form502.h"
#include "vehicles/movement_entry_panel.h"
#include "vehicles/screens.h"
#include "vehicles_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using vehicles::Form502;
using vehicles::MovementEntryPanel;

class MovementEntryPanelTest : public ::testing::TestWithParam<bool>
{
protected:
    MovementEntryPanelTest()
        : db(GetParam())
    {
        for (const char *t : {"musteri", "evraklar", "bankatanit", "bankahareket"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"stok", "evrakstok", "parametre"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t)))) << t;
        createDovizTable(db.firm());
        db.signIn(session());
        db.card(u"007"_s, u"34 ABC 07"_s, 50);
        db.firm().exec(u"UPDATE arac SET litre = ?"_s, {money("30")});
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"OTO SERVİS"_s}, {u"sube"_s, u"TL"_s}});
        insertRow(db.shared(), u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"ZİRAAT"_s}});
        vehicles::registerScreens();
        for (const char *list : {"Form501", "Form185", "Form81", "Form187"})
            registerStandInList(QString::fromLatin1(list));
    }

    // The ledger listing vehicle 007, the panel open.
    MovementEntryPanel *open()
    {
        screen = qobject_cast<Form502 *>(ScreenRegistry::instance().show(u"Form502"_s));
        EXPECT_TRUE(screen);
        activateScreen(screen);
        screen->Text1->setText(u"007"_s);
        pressKey(screen->Text1, Qt::Key_Return);
        pressKey(screen->MSFlexGrid1, Qt::Key_F5);
        EXPECT_TRUE(screen->Frame1->isVisibleTo(screen));
        return screen->Frame1;
    }
    void add(int day, const char *operation, int kno, const char *amount, int fisKno = 0,
             const char *km = "0") const
    {
        insertRow(db.firm(), u"arachareket"_s,
                  {{u"ano"_s, money("50")},
                   {u"plaka"_s, u"34 ABC 07"_s},
                   {u"islem"_s, QString::fromUtf8(operation)},
                   {u"ack"_s, u"İSTANBUL - İZMİR "_s + QString(80, u'x')},
                   {u"kno"_s, moneyParam(Money::fromInt(kno))},
                   {u"fis_kno"_s, moneyParam(Money::fromInt(fisKno))},
                   {u"ieno"_s, moneyParam(Money())},
                   {u"tutar"_s, money(amount)},
                   {u"s1"_s, money(km)},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, day), QTime())}});
    }
    static void type(QWidget *box, const QString &text)
    {
        box->setFocus();
        if (auto *line = qobject_cast<QLineEdit *>(box))
            line->selectAll();
        typeText(box, text);
    }
    QStringList ledger() const
    {
        QStringList out;
        for (const Row &r : db.firm().rows(u"SELECT islem, tutar, ack FROM arachareket ORDER BY id"_s))
            out << r.value(0).toString() + u' ' + ToMoney(r.value(1)).toPlainString() + u' '
                    + r.value(2).toString();
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    VehicleDatabases db;
    Form502 *screen = nullptr;
};

TEST_P(MovementEntryPanelTest, OpensOnlyOnAListedVehicleWithTheRightAndKeepsThePriceAndStock)
{
    screen = qobject_cast<Form502 *>(ScreenRegistry::instance().show(u"Form502"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    pressKey(screen->Text1, Qt::Key_F5);
    EXPECT_TRUE(screen->Frame1->isHidden()) << "no vehicle listed";
    screen->Text1->setText(u"007"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    session().rightMovements = false;
    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    EXPECT_TRUE(screen->Frame1->isHidden()) << "no right";
    session().rightMovements = true;

    MovementEntryPanel *p = open();
    EXPECT_EQ(p->MaskEdBox1->date(), QDate(2025, 6, 15));
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    EXPECT_EQ(p->Combo1->currentText(), u"-"_s);
    EXPECT_EQ(p->Combo2->currentText(), u"-"_s);
    screenShot(screen, "form502_panel.png");

    p->Text11->setText(u"eski"_s);
    p->Text21->setValue(Money::fromInt(40));
    p->Text42->setText(u"12,000"_s);
    pressKey(p->Text11, Qt::Key_Escape);
    EXPECT_TRUE(p->isHidden());
    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    EXPECT_EQ(p->Text11->text(), QString());
    EXPECT_EQ(p->Text21->value(), Money::fromInt(40)) << "the fuel price stays";
    EXPECT_EQ(p->Text42->text(), u"12,000"_s) << "the current km stays";
}

TEST_P(MovementEntryPanelTest, AFutureDateAsksWithNoByDefaultAndAnUnknownTripStaysPut)
{
    MovementEntryPanel *p = open();
    p->MaskEdBox1->setDate(QDate(2025, 6, 16));
    dialogs->answers = {Answer::No};
    pressKey(p->MaskEdBox1, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries.first().text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    dialogs->answers = {Answer::Yes};
    pressKey(p->MaskEdBox1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text9"_s);
    p->MaskEdBox1->setDate(QDate(2025, 6, 15));
    dialogs->entries.clear();
    pressKey(p->MaskEdBox1, Qt::Key_Return);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "today asks nothing";

    add(1, "NAKLİYE", 70, "1000");
    pressKey(p->Text9, Qt::Key_Return);
    type(p->Text43, u"71"_s);
    pressKey(p->Text43, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(u"Sefer Bulunamadı !!!"_s));
    EXPECT_EQ(focusedName(), u"Text43"_s);
    type(p->Text43, u"70"_s);
    pressKey(p->Text43, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    pressKey(p->Combo1, Qt::Key_Return);
    EXPECT_TRUE(p->Frame2->isVisibleTo(p)) << "the kind box opens the kind buttons";
    EXPECT_EQ(focusedName(), u"Command8"_s);
    screenShot(screen, "form502_kinds.png");
}

TEST_P(MovementEntryPanelTest, EachKindOpensItsOwnBoxes)
{
    MovementEntryPanel *p = open();
    struct Case
    {
        QPushButton *MovementEntryPanel::*button;
        const char *kind;
        bool km, payment, paymentKind, document;
        const char *amountLabel, *focus;
    } cases[] = {
        {&MovementEntryPanel::Command8, "AVANS", false, true, true, false, "Tutar", "Text11"},
        {&MovementEntryPanel::Command9, "BAKIM", true, true, true, false, "Tutar", "Text11"},
        {&MovementEntryPanel::CMDS, "STOK", true, true, false, false, "Miktar", "Text11"},
        {&MovementEntryPanel::cmdp, "PERİYODİK İŞLEM", true, true, true, false, "Tutar", "Text11"},
        {&MovementEntryPanel::Evrak_police, "EVRAK-POLİÇE", true, true, true, true, "Tutar", "Combo2"},
        {&MovementEntryPanel::Command111, "GELİR", false, false, false, false, "Tutar", "Text11"},
    };
    p->MaskEdBox1->setDate(QDate(2025, 6, 10));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        p->DTPicker1->setDate(QDate(2025, 6, 15));
        pressKey(p->Text11, Qt::Key_Escape);
        pressKey(screen->MSFlexGrid1, Qt::Key_F5);
        p->MaskEdBox1->setDate(QDate(2025, 6, 10));
        p->Text12->setFocus();
        (p->*c.button)->click();
        EXPECT_EQ(p->Text12->text(), QString::fromUtf8(c.kind));
        EXPECT_FALSE(p->Frame2->isVisibleTo(p));
        EXPECT_EQ(p->Frame10->isVisibleTo(p), c.km);
        EXPECT_EQ(p->Frame7->isVisibleTo(p), c.payment);
        EXPECT_EQ(p->Text39->isVisibleTo(p), c.paymentKind && c.payment);
        EXPECT_EQ(p->Combo2->isVisibleTo(p), c.document);
        EXPECT_EQ(p->Frame5->isVisibleTo(p), QString::fromUtf8(c.kind) == u"GELİR"_s);
        EXPECT_EQ(p->Label12->text(), QString::fromLatin1(c.amountLabel));
        EXPECT_EQ(focusedName(), QString::fromLatin1(c.focus));
        if (c.document || QString::fromUtf8(c.kind) == u"PERİYODİK İŞLEM"_s) {
            EXPECT_EQ(p->DTPicker1->date(), QDate(2025, 6, 10))
                << "the validity starts at the movement's date";
        }
    }
}

TEST_P(MovementEntryPanelTest, AnExpensePaidInCashIsSavedByKeysAndListed)
{
    MovementEntryPanel *p = open();
    pressKey(p->MaskEdBox1, Qt::Key_Return);
    type(p->Text9, u"F-1"_s);
    pressKey(p->Text9, Qt::Key_Return);
    pressKey(p->Text43, Qt::Key_Return);
    pressKey(p->Combo1, Qt::Key_Return);
    pressKey(p->CMD1, Qt::Key_Return);
    type(p->Text11, u"Lastik tamiri"_s);
    pressKey(p->Text11, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text14"_s);
    pressKey(p->Text14, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text14"_s) << "no amount, nothing happens";
    type(p->Text14, u"250"_s);
    pressKey(p->Text14, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"cvdl"_s) << "no payment: the payment buttons, on VADELİ";
    EXPECT_TRUE(p->Frame9->isVisibleTo(p));
    EXPECT_EQ(p->paymentPanelTarget(), 0);
    pressKey(p->CNKT, Qt::Key_Return);
    EXPECT_EQ(p->Text39->text(), u"NAKİT"_s);
    EXPECT_EQ(p->Text36->currentText(), u"MERKEZ"_s);
    EXPECT_EQ(focusedName(), u"Text36"_s);
    pressKey(p->Text36, Qt::Key_Return);
    EXPECT_EQ(p->Text37->text(), u"MERKEZ"_s);
    EXPECT_EQ(focusedName(), u"Text37"_s);
    pressKey(p->Text37, Qt::Key_Return);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(ledger(), QStringList {u"MASRAF 250 NAKİT /MERKEZ Lastik tamiri"_s});
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE cikan = 250"_s), 1);
    EXPECT_EQ(screen->MSFlexGrid1->rows(), 2);
    EXPECT_EQ(screen->Text5->text(), u"250.00"_s);
}

TEST_P(MovementEntryPanelTest, GoodsFromStockWaitForTheirCardAndCarryItsNameInTheDescription)
{
    const QString name = u"SENTETİK MOTOR YAĞI 5W-30 TAM SENTETİK 4 LİTRE"_s;
    insertRow(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"YAG"_s}, {u"stokismi"_s, name}});
    MovementEntryPanel *p = open();
    p->Text12->setFocus();
    p->CMDS->click();
    type(p->Text11, u"Yağ değişimi"_s);
    pressKey(p->Text11, Qt::Key_Return);
    type(p->Text14, u"2"_s);
    pressKey(p->Text14, Qt::Key_Return);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "no stock card yet: on to the validity, silently";
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);
    EXPECT_TRUE(ledger().isEmpty());

    p->Text36->setFocus();
    p->Text36->setCurrentText(u"YAG"_s);
    pressKey(p->Text36, Qt::Key_Return);
    EXPECT_EQ(p->Text37->text(), name);
    screenShot(screen, "form502_stock.png");
    pressKey(p->Text37, Qt::Key_Return);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(ledger(), QStringList {u"STOK 0 "_s + name.left(40) + u" Yağ değişimi"_s});
}

TEST_P(MovementEntryPanelTest, TheKmBoxesRegroupAndTheCurrentKmIsChecked)
{
    add(10, "BAKIM", 5, "10", 0, "15500");
    add(15, "BAKIM", 6, "10", 0, "16000");
    MovementEntryPanel *p = open();
    p->Text12->setFocus();
    p->Command9->click();
    type(p->Text41, u"15000"_s);
    EXPECT_EQ(p->Text41->text(), u"15,000"_s);
    type(p->Text41, u"150,7"_s);
    EXPECT_EQ(p->Text41->text(), u"150.7"_s) << "a typed comma is a point, kept as typed";
    pressKey(p->Text41, Qt::Key_Return);
    EXPECT_EQ(p->Text41->text(), u"151"_s);
    EXPECT_EQ(focusedName(), u"Text42"_s);
    type(p->Text42, u"15400"_s);
    pressKey(p->Text42, Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(u"KM Saatini Kontrol Edin Sistemdeki Son Sayaç:15500"_s));
    EXPECT_EQ(focusedName(), u"Text42"_s);
    pressKey(p->Text42, Qt::Key_F2);
    EXPECT_EQ(p->Text42->text(), u"16,000"_s) << "the day's own reading too";
    pressKey(p->Text42, Qt::Key_Return);
    EXPECT_TRUE(p->Frame9->isVisibleTo(p)) << "on to the payment";
}

TEST_P(MovementEntryPanelTest, FuelWorksOutItsFiguresAndPaysInCashFromItsOwnPaymentBox)
{
    add(1, "YAKIT", 5, "100", 0, "10000");
    MovementEntryPanel *p = open();
    p->Text12->setFocus();
    p->Command11->click();
    EXPECT_TRUE(p->Frame3->isVisibleTo(p));
    EXPECT_EQ(p->Label16->text(), u"Önceki Km : 10,000"_s);
    EXPECT_EQ(focusedName(), u"Text11"_s);
    pressKey(p->Text11, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text19"_s);
    type(p->Text19, u"9900"_s);
    pressKey(p->Text19, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text19"_s) << "not above the last reading";
    type(p->Text19, u"10500"_s);
    pressKey(p->Text19, Qt::Key_Return);
    EXPECT_EQ(p->Label29->text(), u"ALMASI GEREKEN :150.00"_s);
    screenShot(screen, "form502_fuel.png");
    EXPECT_EQ(focusedName(), u"Text20"_s);

    // A price and no quantity: the amount typed works out the quantity.
    p->Text20->clearValue();
    type(p->Text21, u"40"_s);
    type(p->Text22, u"1000"_s);
    EXPECT_EQ(p->Text20->value(), Money::fromInt(25));
    // A quantity and no price: the price.
    p->Text21->clearValue();
    type(p->Text20, u"25"_s);
    type(p->Text22, u"1000"_s);
    EXPECT_EQ(p->Text21->value(), Money::fromInt(40));
    // Enter in the price: quantity × price.
    type(p->Text21, u"42"_s);
    pressKey(p->Text21, Qt::Key_Return);
    EXPECT_EQ(p->Text22->value(), Money::fromInt(1050));
    EXPECT_EQ(focusedName(), u"Text22"_s);

    pressKey(p->Text22, Qt::Key_Return);
    EXPECT_EQ(p->paymentPanelTarget(), 1) << "no payment side: the fuel panel's payment buttons";
    pressKey(p->CNKT, Qt::Key_Return);
    EXPECT_EQ(p->Text40->text(), u"NAKİT"_s);
    EXPECT_EQ(p->Text35->currentText(), u"MERKEZ"_s);
    EXPECT_EQ(focusedName(), u"Text35"_s);
    EXPECT_EQ(p->paymentPanelTarget(), 0);
    pressKey(p->Text35, Qt::Key_Return);
    EXPECT_EQ(p->Text34->text(), u"MERKEZ"_s);
    pressKey(p->Text34, Qt::Key_Return);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(
        db.count(db.firm(), u"SELECT COUNT(*) FROM arachareket WHERE islem = 'YAKIT' AND tutar = 1050"_s), 1);
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE cikan = 1050"_s), 1);
}

TEST_P(MovementEntryPanelTest, FuelFromTheFirmsStockIsRememberedForTheWorkstation)
{
    if (db.count(db.firm(), u"SELECT COUNT(*) FROM parametre"_s) == 0)
        insertRow(db.firm(), u"parametre"_s, {{u"arac_yakit_stok_kod"_s, u"MOT"_s}});
    ASSERT_TRUE(db.firm().exec(u"UPDATE parametre SET arac_yakit_stok_kod = 'MOT'"_s).ok);
    insertRow(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"MOT"_s}, {u"stokismi"_s, u"MOTORİN"_s}});
    insertRow(db.firm(), u"evrakstok"_s,
              {{u"stokkodu"_s, u"MOT"_s},
               {u"girencikan"_s, u"GİREN"_s},
               {u"fiyati"_s, money("41.5")},
               {u"tarih"_s, QDateTime(QDate(2025, 6, 1), QTime())}});
    MovementEntryPanel *p = open();
    p->Text12->setFocus();
    p->Command11->click();
    EXPECT_FALSE(p->Check1->isChecked());
    p->Check1->click();
    EXPECT_TRUE(p->Frame11->isVisibleTo(p));
    EXPECT_FALSE(p->Frame12->isVisibleTo(p));
    EXPECT_EQ(p->Text44->text(), u"MOT"_s);
    EXPECT_EQ(p->Label39->text(), u"Stok İsmi : MOTORİN"_s);
    EXPECT_EQ(p->Text40->text(), u"STOK"_s);
    EXPECT_EQ(p->Text21->value(), ToMoney(u"41.5"_s));
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Arac_Yakit_Stokmu"_s, optionsIni()), u"1"_s);

    pressKey(p->Text11, Qt::Key_Escape);
    pressKey(screen->MSFlexGrid1, Qt::Key_F5);
    p->Text12->setFocus();
    p->Command11->click();
    EXPECT_TRUE(p->Check1->isChecked()) << "ticked again on the next fuel";
    type(p->Text19, u"500"_s);
    type(p->Text20, u"10"_s);
    type(p->Text21, u"41.5"_s);
    pressKey(p->Text21, Qt::Key_Return);
    pressKey(p->Text22, Qt::Key_Return);
    EXPECT_TRUE(p->isHidden()) << "from stock saves at once";
    EXPECT_EQ(
        db.count(db.firm(), u"SELECT COUNT(*) FROM evrakstok WHERE girencikan = 'ÇIKAN' AND adet = 10"_s), 1);
}

TEST_P(MovementEntryPanelTest, IncomeFollowsQuantityAndPriceAndSaves)
{
    MovementEntryPanel *p = open();
    p->Text12->setFocus();
    p->Command111->click();
    type(p->Text11, u"Kira"_s);
    pressKey(p->Text11, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text32"_s);
    type(p->Text32, u"3"_s);
    type(p->Text33, u"10"_s);
    EXPECT_EQ(p->Text30->value(), Money::fromInt(30));
    type(p->Text32, u"4"_s);
    type(p->Text30, u"100"_s);
    EXPECT_EQ(p->Text33->value(), Money::fromInt(25));
    pressKey(p->Text30, Qt::Key_Return);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(ledger(), QStringList {u"GELİR 100 Kira"_s});
    EXPECT_EQ(screen->Text4->text(), u"100.00"_s);
}

TEST_P(MovementEntryPanelTest, TheTripListAsksBeforeATripBookedOfTheSameKind)
{
    add(1, "NAKLİYE", 70, "1000"); // the cut-off day of a movement on 1 July
    add(10, "NAKLİYE", 71, "1000");
    add(11, "YAKIT", 72, "300", 71);
    MovementEntryPanel *p = open();
    p->MaskEdBox1->setDate(QDate(2025, 7, 1));
    p->Text12->setFocus();
    p->Command8->click(); // AVANS: the trip's fuel does not count
    p->Text43->setFocus();
    p->Cmd11->click();
    ASSERT_TRUE(p->Frame8->isVisibleTo(p));
    ASSERT_EQ(p->MSFlexGrid2->rows(), 2) << "after 1 June only";
    EXPECT_EQ(p->MSFlexGrid2->text(1, 3), u"300"_s);
    screenShot(screen, "form502_trips.png");
    pressKey(p->MSFlexGrid2, Qt::Key_Return);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(p->Text43->text(), u"71"_s);
    EXPECT_EQ(p->Text11->text().size(), 80);
    EXPECT_EQ(focusedName(), u"Text43"_s);

    p->Text12->setFocus();
    p->Command11->click();
    pressKey(p->Text43, Qt::Key_F4);
    dialogs->answers = {Answer::No};
    pressKey(p->MSFlexGrid2, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries.first().text, u"Bu Seferin Yakıtı Girilmiş! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);
    pressKey(p->MSFlexGrid2, Qt::Key_Escape);
    EXPECT_FALSE(p->Frame8->isVisibleTo(p));
    EXPECT_EQ(focusedName(), u"Text43"_s);
    // A record handed over while the entry is open becomes its trip.
    handoffs().pickedRecordNo = u"71"_s;
    p->Text43->clear();
    screen->activated();
    EXPECT_EQ(p->Text43->text(), u"71"_s);
    EXPECT_TRUE(handoffs().pickedRecordNo.isEmpty());
}

TEST_P(MovementEntryPanelTest, ThePickersAnswerIntoTheOpenPaymentSide)
{
    MovementEntryPanel *p = open();
    p->Text12->setFocus();
    p->CMD1->click();
    p->Text39->setFocus();
    pressKey(p->cvdl, Qt::Key_Return);
    pressKey(p->Text36, Qt::Key_F4);
    StandInList *accounts = standInList(u"Form185"_s);
    ASSERT_TRUE(accounts);
    EXPECT_TRUE(accounts->pick(u"C1"_s));
    EXPECT_EQ(p->Text36->currentText(), u"C1"_s);
    EXPECT_EQ(p->Text37->text(), u"OTO SERVİS"_s);

    p->Text39->setFocus();
    pressKey(p->cbnp, Qt::Key_Return);
    p->cm3->click();
    StandInList *banks = standInList(u"Form81"_s);
    ASSERT_TRUE(banks);
    EXPECT_TRUE(banks->pick(u"B1"_s));
    EXPECT_EQ(p->Text36->currentText(), u"B1"_s);
    EXPECT_EQ(p->Text37->text(), u"ZİRAAT"_s);
    EXPECT_EQ(focusedName(), u"Text37"_s);
    type(p->Text14, u"75"_s);
    pressKey(p->Text37, Qt::Key_Return);
    EXPECT_TRUE(p->isHidden());
    EXPECT_EQ(db.count(db.shared(), u"SELECT COUNT(*) FROM bankahareket WHERE cekilen = 75"_s), 1);
}

INSTANTIATE_TEST_SUITE_P(Homes, MovementEntryPanelTest, ::testing::Bool(), vehicleHome);

} // namespace
} // namespace zepo::test
