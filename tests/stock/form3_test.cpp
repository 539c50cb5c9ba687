// Form3, the stock card, offscreen: the keys, the new card and its hand-back, loading and
// browsing, the pairing with the item movements screen.
#include "screen_driver.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/routines.h"
#include "lookups/Form187.h"
#include "lookups/requests.h"
#include "stock/Form3.h"
#include "stock/requests.h"
#include "stock/screen_pair.h"
#include "stock_screen_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QComboBox>
#include <QRegularExpression>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QToolButton>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// An invoice screen that lacks an item: it asks the card for a new one and takes its code back.
class TestCaller : public QWidget
{
public:
    Form3 *askForNewItem()
    {
        return static_cast<Form3 *>(ScreenRegistry::instance().show(
            u"Form3"_s, CallerPreset {u"7"_s},
            replyTo<QString>(this, [this](const QString &code) { received << code; })));
    }
    QStringList received;
};

// The item movements screen as far as the pairing goes.
class StandInForm4 : public QWidget, public ScreenArgsReceiver
{
public:
    explicit StandInForm4(Session &)
    {
        setObjectName(u"Form4"_s);
        pairedScreenOpened(PairedScreen::ItemMovements);
    }
    void applyArguments(const ScreenArgs &arguments) override
    {
        const auto *item = requestOf<ItemMovementsRequest>(arguments);
        handedOver << (item ? item->stockCode : QString());
    }
    void closeEvent(QCloseEvent *event) override
    {
        pairedScreenClosing(PairedScreen::ItemMovements);
        QWidget::closeEvent(event);
    }
    QStringList handedOver;
};

// The stock list: the test picks for it.
class StandInForm187 : public QWidget
{
public:
    explicit StandInForm187(Session &) { opened = {handoffs().pickedStockCode, handoffs().callerTag}; }
    void pick(const QString &code)
    {
        handoffs().pickedStockCode = code;
        ScreenRegistry::instance().answer(this, code);
        close();
    }
    static inline QStringList opened;
};

class Form3Test : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        ScreenRegistry::instance().add<Form3>(u"Form3"_s);
    }
    Form3 *open(const ScreenArgs &args = {})
    {
        auto *form = static_cast<Form3 *>(ScreenRegistry::instance().show(u"Form3"_s, args));
        activate(form);
        return form;
    }
    // The nails' cards on a connection of the screen's own that waits the short bound for a held table.
    Form3 *openNailsWaitingShort()
    {
        nails();
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
        session().firmConnection = Database::open(testServer(), db.firm().name());
        return open();
    }
    // A card with movements, codes and the figures the screen shows.
    void nails()
    {
        db.card(u"S1"_s, u"ÇİVİ"_s,
                {{u"barkod1"_s, u"8690001"_s},
                 {u"grubu1"_s, u"HIRDAVAT"_s},
                 {u"kdv orani"_s, amountOf("18")},
                 {u"kdv dahilmi"_s, u"H"_s},
                 {u"ambalaj durumu"_s, u"0"_s},
                 {u"ambalaj cinsi"_s, u"X"_s},
                 {u"satis fiyati1"_s, amountOf("12.5")},
                 {u"barkod3"_s, u"$"_s},
                 {u"barkod4"_s, u"03"_s},
                 {u"tarih"_s, u"31/12/2023"_s},
                 {u"toplam giran mik"_s, amountOf("10")},
                 {u"toplam cikan mik"_s, amountOf("4")},
                 {u"kalan mik"_s, amountOf("99")},
                 {u"toplam giren tut"_s, amountOf("25")},
                 {u"kalan tut"_s, amountOf("13")}});
        db.insert(u"stok_altkod"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"ESKİ-1"_s}});
        db.insert(u"stok_referanslar"_s, {{u"stokkodu"_s, u"S1"_s}, {u"kod"_s, u"TED-9"_s}});
        db.card(u"S2"_s, u"VİDA"_s);
        db.card(u"S3"_s, u"PERÇİN"_s);
    }
    QString text(Form3 *f, const char *name) { return box<QLineEdit>(f, name)->text(); }
    QString combo(Form3 *f, const char *name) { return box<QComboBox>(f, name)->currentText(); }
};

} // namespace

TEST_F(Form3Test, ACallerGetsItsNewItemBackAndTheCardCloses)
{
    db.card(u"0001"_s, u"ESKİ"_s);
    TestCaller invoice;
    Form3 *form = invoice.askForNewItem();
    activate(form);
    EXPECT_EQ(form->Label2->text(), u"YENİ KAYIT GİRİŞİ"_s);
    EXPECT_TRUE(form->Label2->isVisible());
    EXPECT_EQ(form->Text2->text(), u"0002"_s);
    EXPECT_EQ(form->Text2->selectedText(), u"0002"_s);
    EXPECT_EQ(focused(), u"Text2"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2023, 12, 31));
    EXPECT_EQ(combo(form, "Text4"), u"TL"_s);
    EXPECT_EQ(combo(form, "Text31"), u"H"_s) << "the first letter of the firm's HAYIR";
    EXPECT_EQ(combo(form, "Combo1"), u"E"_s);
    EXPECT_EQ(text(form, "Text14"), u"20"_s);
    EXPECT_EQ(text(form, "Text24"), u"20"_s);

    key(form->Text2, Qt::Key_Return);
    EXPECT_EQ(text(form, "Text34"), u"0002"_s) << "the firm copies new codes into the main barcode";
    EXPECT_EQ(focused(), u"Text3"_s);
    // A name another card has: the first press says so; the typed card stays as it is.
    type(form->Text3, u"ESKİ"_s);
    key(form->Text3, Qt::Key_F2);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu İsimle Stok Önceden Açılmış !!!"_s);
    EXPECT_TRUE(form->controller().isNew());
    EXPECT_EQ(form->Text2->text(), u"0002"_s);
    EXPECT_FALSE(form->Frame3->isVisible());

    form->Text3->clear();
    type(form->Text3, u"ÇİVİ 5 CM"_s);
    key(form->Text3, Qt::Key_F2);
    EXPECT_TRUE(form->Frame3->isVisible());
    EXPECT_EQ(focused(), u"Text37"_s);
    type(form->Text37, u"10"_s);
    key(form->Text37, Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text38"_s);
    type(form->Text38, u"2,5"_s);
    key(form->Text38, Qt::Key_Return);
    settle();

    EXPECT_EQ(invoice.received, QStringList {u"0002"_s}) << "answered once";
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form3"_s), nullptr);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE stokkodu = '0002' AND stokismi = 'ÇİVİ 5 CM'"_s), 1);
    EXPECT_EQ(db.cardTotals(u"0002"_s), totals(money("10"), money("25"), {}, {}, money("10"), money("25")));
    EXPECT_EQ(dialogs->entries.size(), 1);
}

TEST_F(Form3Test, ClosingEmptiesTheHandOverUnlessACallerWaitsForItAndNeverTheTag)
{
    nails();
    Form3 *form = open(StockCardRequest {u"S1"_s, {}});
    EXPECT_EQ(form->Text3->text(), u"ÇİVİ"_s) << "the code asked for is loaded";
    handoffs().callerTag = u"SGÇ"_s;
    form->close();
    settle();
    EXPECT_EQ(handoffs().pickedStockCode, QString());
    EXPECT_EQ(handoffs().callerTag, u"SGÇ"_s);

    // Under "7" the card closed without a save leaves the hand-over as it was.
    handoffs().pickedStockCode = u"S2"_s;
    form = open(CallerPreset {u"7"_s});
    EXPECT_TRUE(form->controller().isNew());
    dialogs->answers = {Answer::Yes};
    key(form->Text2, Qt::Key_Escape);
    settle();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Kaydetmeden Çıkmak İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form3"_s), nullptr);
    EXPECT_EQ(handoffs().pickedStockCode, u"S2"_s);
    EXPECT_EQ(handoffs().callerTag, u"7"_s);
}

TEST_F(Form3Test, TheCardIsFoundByCodeOrBarcodeAndShowsItsFiguresAndCodes)
{
    nails();
    Form3 *form = open();
    type(form->Text2, u"8690001"_s);
    key(form->Text2, Qt::Key_Return);
    EXPECT_EQ(form->Text2->text(), u"S1"_s);
    EXPECT_EQ(focused(), u"Text3"_s);
    EXPECT_EQ(text(form, "Text3"), u"ÇİVİ"_s);
    EXPECT_EQ(combo(form, "Text5"), u"HIRDAVAT"_s);
    EXPECT_EQ(form->Text13->value(), money("12.5"));
    EXPECT_EQ(form->Text13->text(), u"12.5000"_s) << "shown with the price decimals";
    EXPECT_EQ(text(form, "Text24"), u"18"_s) << "no sale rate of its own: the purchase rate";
    EXPECT_EQ(combo(form, "Combo1"), u"H"_s) << "no sale flag of its own: the purchase flag";
    EXPECT_EQ(combo(form, "Text4"), u"$"_s);
    EXPECT_EQ(combo(form, "Combo2"), u"03"_s);
    EXPECT_EQ(text(form, "Text27"), u"-"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2023, 12, 31));
    EXPECT_EQ(form->leftQuantity->text(), u"6"_s) << "in minus out as shown, not the stored left";
    EXPECT_EQ(form->inValue->text(), u"25.00"_s);
    EXPECT_EQ(form->leftValue->text(), u"13.00"_s);
    EXPECT_EQ(form->alternativeCodes->itemText(0), u"ESKİ-1"_s);
    EXPECT_EQ(form->referenceCodes->itemText(0), u"TED-9"_s);
    EXPECT_EQ(form->recordCount->text(), u"1"_s);
    EXPECT_TRUE(handoffs().pickedStockCode.isEmpty()) << "the movements screen is asked, not left a code";

    // Del outside the modes empties the card but the quick key and the sale flag.
    key(form->Text3, Qt::Key_Delete);
    EXPECT_EQ(text(form, "Text3"), QString());
    EXPECT_EQ(form->alternativeCodes->count(), 0);
    EXPECT_EQ(combo(form, "Combo2"), u"03"_s);
    EXPECT_EQ(combo(form, "Combo1"), u"H"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2024, 5, 17));
    EXPECT_EQ(focused(), u"Text2"_s);
    EXPECT_FALSE(form->controller().allowed(CardCommand::Correct)) << "no card shown";

    // A typed "-" is a "_"; an apostrophe cannot be typed into the name.
    type(form->Text2, u"A-1"_s);
    EXPECT_EQ(form->Text2->text(), u"A_1"_s);
    type(form->Text3, u"O'NUN"_s);
    EXPECT_EQ(form->Text3->text(), u"ONUN"_s);
}

TEST_F(Form3Test, EnterWalksTheCardWithEachBoxsDefault)
{
    Form3 *form = open();
    key(form->Text2, Qt::Key_F5);
    ASSERT_TRUE(form->controller().isNew());
    EXPECT_EQ(form->Text2->text(), u"0001"_s);
    key(form->Text2, Qt::Key_Return);
    type(form->Text3, u"YENİ MAL"_s);
    QStringList walked {focused()};
    form->Text14->clear();
    for (int i = 0; i < 20; ++i) {
        QWidget *now = QApplication::focusWidget();
        key(now, Qt::Key_Return);
        walked << focused();
    }
    EXPECT_EQ(walked,
              (QStringList {u"Text3"_s,  u"Text23"_s, u"Text5"_s,  u"Text6"_s,  u"Text7"_s,  u"Text13"_s,
                            u"Text26"_s, u"Text29"_s, u"Text14"_s, u"Text31"_s, u"Text24"_s, u"Combo1"_s,
                            u"Text4"_s,  u"Text15"_s, u"Text34"_s, u"Text33"_s, u"Text22"_s, u"Text32"_s,
                            u"Text40"_s, u"Text39"_s, u"Text41"_s}));
    EXPECT_EQ(form->Text13->value(), Money());
    EXPECT_FALSE(form->Text29->isEmpty()) << "an empty price becomes 0";
    EXPECT_EQ(text(form, "Text14"), u"0"_s);
    EXPECT_EQ(text(form, "Text24"), u"20"_s) << "a rate of 0 is not copied";
    EXPECT_EQ(text(form, "Text15"), u"0"_s);
    EXPECT_EQ(text(form, "Text33"), u"-"_s);
    EXPECT_EQ(text(form, "Text34"), u"0001"_s);

    // A rate above 0 goes into the sale rate too; the arrows move as the card says.
    form->Text14->setText(u"10"_s);
    key(form->Text14, Qt::Key_Return);
    EXPECT_EQ(text(form, "Text24"), u"10"_s);
    key(form->Text24, Qt::Key_Up);
    EXPECT_EQ(focused(), u"Text31"_s);
    key(form->Text34, Qt::Key_Down);
    EXPECT_EQ(focused(), u"Text15"_s);
    key(form->Text2, Qt::Key_Up);
    EXPECT_EQ(focused(), u"Text2"_s);

    // Enter in the parcel count saves: the first press opens the opening panel.
    key(form->Text41, Qt::Key_Return);
    EXPECT_TRUE(form->Frame3->isVisible());
    key(form->Text37, Qt::Key_Escape);
    EXPECT_FALSE(form->Frame3->isVisible());
    EXPECT_EQ(focused(), u"Text2"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    form->controller().run(CardCommand::Cancel);
}

TEST_F(Form3Test, ANewCardsCodeIsCheckedAndCopiedIntoTheMainBarcode)
{
    db.card(u"0007"_s, u"VAR OLAN"_s);
    Form3 *form = open();
    key(form->Text2, Qt::Key_F5);
    struct Case
    {
        QString code;
        QString barcode;
    };
    const Case cases[] = {
        {u"869123456790"_s, u"8691234567906"_s}, // 12 digits: with the check digit
        {u"86912345679"_s, u"86912345679"_s}, // 11: as typed
    };
    for (const Case &c : cases) {
        form->Text2->setText(c.code);
        key(form->Text2, Qt::Key_Return);
        EXPECT_EQ(form->Text34->text(), c.barcode);
    }
    // F3 makes the main barcode an EAN-13; on 13 characters it does nothing.
    form->Text34->setText(u"123"_s);
    key(form->Text34, Qt::Key_F3);
    EXPECT_EQ(form->Text34->text(), u"0000000001236"_s);
    key(form->Text34, Qt::Key_F3);
    EXPECT_EQ(form->Text34->text(), u"0000000001236"_s);

    // A code on file: the caption says so for two seconds and the focus stays.
    form->MaskEdBox1->setDate(QDate(2024, 3, 3));
    form->Text2->setText(u"0007"_s);
    key(form->Text2, Qt::Key_Return);
    EXPECT_EQ(form->Label2->text(), u"BU KODLA KAYITLI STOK VAR"_s);
    EXPECT_EQ(focused(), u"Text2"_s);
    EXPECT_EQ(form->MaskEdBox1->date(), QDate(2023, 12, 31));
    auto *flash = form->findChild<QTimer *>(u"modeLabelFlash"_s);
    ASSERT_TRUE(flash);
    EXPECT_EQ(flash->interval(), 2000);
    expireTimer(flash);
    EXPECT_EQ(form->Label2->text(), u"YENİ KAYIT GİRİŞİ"_s);

    // F1 completes the typed beginning.
    form->Text2->setText(u"000"_s);
    key(form->Text2, Qt::Key_F1);
    EXPECT_EQ(form->Text2->text(), u"0008"_s);
    form->controller().run(CardCommand::Cancel);
}

TEST_F(Form3Test, FirstLastAndHeldSteppingBrowseTheCardSet)
{
    nails();
    Form3 *form = open();
    key(form->Text2, Qt::Key_F5);
    form->controller().run(CardCommand::Cancel);
    EXPECT_EQ(form->cardSetSize(), 3);
    form->lastCard->click();
    EXPECT_EQ(form->Text2->text(), u"S3"_s);
    EXPECT_EQ(form->recordCount->text(), u"3"_s);
    form->firstCard->click();
    EXPECT_EQ(form->Text2->text(), u"S1"_s);

    // Held down, the next button steps every 70 ms and stops at the last card.
    auto *stepping = form->findChild<QTimer *>(u"stepTimer"_s);
    ASSERT_TRUE(stepping);
    QTest::mousePress(form->nextCard, Qt::LeftButton);
    EXPECT_EQ(form->Text2->text(), u"S2"_s);
    EXPECT_EQ(stepping->interval(), 70);
    expireTimer(stepping);
    EXPECT_EQ(form->Text2->text(), u"S3"_s);
    expireTimer(stepping);
    EXPECT_EQ(form->Text2->text(), u"S3"_s);
    EXPECT_FALSE(stepping->isActive()) << "at the last card it stops";
    QTest::mouseRelease(form->nextCard, Qt::LeftButton);
    QTest::mousePress(form->previousCard, Qt::LeftButton);
    EXPECT_TRUE(stepping->isActive());
    QTest::mouseRelease(form->previousCard, Qt::LeftButton);
    EXPECT_EQ(form->Text2->text(), u"S2"_s);
    EXPECT_FALSE(stepping->isActive()) << "released, it stops";

    // In a mode the stepping does nothing; the last-card button loads over the boxes.
    key(form->Text2, Qt::Key_F6);
    ASSERT_TRUE(form->controller().isCorrecting());
    EXPECT_TRUE(form->Text2->isReadOnly());
    QTest::mousePress(form->nextCard, Qt::LeftButton);
    QTest::mouseRelease(form->nextCard, Qt::LeftButton);
    EXPECT_EQ(form->Text2->text(), u"S2"_s);
    form->controller().run(CardCommand::Cancel);
    EXPECT_FALSE(form->Text2->isReadOnly());
}

TEST_F(Form3Test, DeleteAsksThreeTimesThenShowsTheLastCard)
{
    nails();
    Form3 *form = open();
    form->Text2->setText(u"S2"_s);
    key(form->Text2, Qt::Key_Return);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    key(form->Text3, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok WHERE stokkodu = 'S2'"_s), 0);
    EXPECT_EQ(form->Text2->text(), u"S3"_s);
    EXPECT_EQ(form->recordCount->text(), u"2"_s);
}

TEST_F(Form3Test, TheStockListGetsTheTypedTextAndItsChoiceIsLoaded)
{
    nails();
    ScreenRegistry::instance().add<StandInForm187>(u"Form187"_s);
    Form3 *form = open();
    type(form->Text2, u"S"_s);
    key(form->Text2, Qt::Key_F4);
    EXPECT_EQ(StandInForm187::opened, (QStringList {u"S"_s, u"SHARKD"_s}));
    auto *list = static_cast<StandInForm187 *>(ScreenRegistry::instance().find(u"Form187"_s));
    ASSERT_TRUE(list);
    list->pick(u"S3"_s);
    settle();
    EXPECT_EQ(form->Text3->text(), u"PERÇİN"_s);

    form->Text3->clear();
    type(form->Text3, u"VİDA"_s);
    key(form->Text3, Qt::Key_F4);
    EXPECT_EQ(StandInForm187::opened, (QStringList {u"VİDA"_s, u"SHARAD"_s}));
    static_cast<StandInForm187 *>(ScreenRegistry::instance().find(u"Form187"_s))->close();
    settle();
    EXPECT_EQ(form->Text2->text(), u"S3"_s) << "the name left as a code finds nothing";
}

TEST_F(Form3Test, ThePriceEntryListOpensTheCardOnTheChosenItemEachTime)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    db.card(u"S2"_s, u"SOMUN"_s);
    db.card(u"S3"_s, u"VİDA"_s);
    ScreenRegistry::instance().add<lookups::Form187>(u"Form187"_s);
    // "Fiyat Girişi": the stock list as a list, whose Enter opens the card.
    auto *list
        = static_cast<lookups::Form187 *>(ScreenRegistry::instance().show(u"Form187"_s, StockListPreset {1}));
    ASSERT_TRUE(list && list->listMode());
    activate(list);
    Grid *grid = list->grid();
    const auto rowOf = [grid](const QString &code) {
        for (int r = 1; r < grid->rows(); ++r)
            if (grid->text(r, 0) == code)
                return r;
        return 0;
    };
    const auto enterOn = [&](const QString &code) {
        activate(list);
        grid->setFocus();
        while (grid->row() > 1)
            key(grid, Qt::Key_Up);
        for (int r = rowOf(code); grid->row() < r;)
            key(grid, Qt::Key_Down);
        key(grid, Qt::Key_Return);
        settle();
        return static_cast<Form3 *>(ScreenRegistry::instance().find(u"Form3"_s));
    };
    for (const auto &[code, name] :
         {std::pair {u"S2"_s, u"SOMUN"_s}, {u"S3"_s, u"VİDA"_s}, {u"S1"_s, u"ÇİVİ"_s}}) {
        SCOPED_TRACE(code.toStdString());
        Form3 *card = enterOn(code);
        ASSERT_TRUE(card);
        EXPECT_EQ(card->Text2->text(), code) << "the first Enter shows the chosen item, the card open or not";
        EXPECT_EQ(card->Text3->text(), name);
        EXPECT_TRUE(ScreenRegistry::instance().find(u"Form187"_s)) << "the list stays";
    }
}

TEST_F(Form3Test, TheCardAndTheMovementsScreenCloseInTheirOrder)
{
    nails();
    ScreenRegistry &r = ScreenRegistry::instance();
    // End before the movements screen exists does nothing.
    Form3 *form = open();
    key(form->Text2, Qt::Key_End);
    EXPECT_EQ(r.loadedNames(), QStringList {u"Form3"_s});

    r.add<StandInForm4>(u"Form4"_s);
    form->Text2->setText(u"S1"_s);
    key(form->Text2, Qt::Key_Return);
    key(form->Text3, Qt::Key_Home);
    auto *movements = static_cast<StandInForm4 *>(r.find(u"Form4"_s));
    ASSERT_TRUE(movements);
    EXPECT_EQ(movements->handedOver, QStringList {u"S1"_s});
    EXPECT_EQ(handoffs().stockCardOpenMode, 2);
    EXPECT_EQ(handoffs().itemMovementsOpenMode, 1);

    // Closing the movements screen opened second brings the card back as it was.
    movements->close();
    settle();
    EXPECT_EQ(r.loadedNames(), QStringList {u"Form3"_s});
    EXPECT_EQ(form->Text2->text(), u"S1"_s);
    EXPECT_EQ(handoffs().itemMovementsOpenMode, 0);

    // Closing the card opened first closes the movements screen too.
    key(form->Text3, Qt::Key_End);
    ASSERT_TRUE(r.find(u"Form4"_s));
    form->close();
    settle();
    EXPECT_TRUE(r.loadedNames().isEmpty());
    EXPECT_EQ(handoffs().stockCardOpenMode, 0);
    EXPECT_EQ(handoffs().itemMovementsOpenMode, 0);

    // The other way round: the card opened from the movements screen.
    movements = static_cast<StandInForm4 *>(r.show(u"Form4"_s));
    EXPECT_EQ(handoffs().itemMovementsOpenMode, 2);
    form = open();
    EXPECT_EQ(handoffs().stockCardOpenMode, 1);
    form->close();
    settle();
    EXPECT_EQ(r.loadedNames(), QStringList {u"Form4"_s});
    EXPECT_EQ(movements->handedOver.size(), 1) << "brought back, not handed anything";
    form = open();
    movements->close();
    settle();
    EXPECT_TRUE(r.loadedNames().isEmpty());
}

TEST_F(Form3Test, ExtraCodesChangeAtOnceFromTheCard)
{
    nails();
    session().rightCardEdit = 1;
    Form3 *form = open();
    form->Text2->setText(u"S2"_s);
    key(form->Text2, Qt::Key_Return);
    type(form->alternativeCodes, u"ESKİ-2"_s);
    form->addAlternative->click();
    EXPECT_EQ(dialogs->entries.last().text, u"Alt Kod Olarak Eklendi."_s);
    EXPECT_EQ(form->alternativeCodes->itemText(0), u"ESKİ_2"_s) << "a typed - is a _";
    EXPECT_EQ(form->alternativeCodes->currentText(), QString());
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok_altkod WHERE stokkodu = 'S2'"_s), 1);

    // The same code on another item is refused with the item that has it.
    form->Text2->setText(u"S3"_s);
    key(form->Text2, Qt::Key_Return);
    type(form->alternativeCodes, u"ESKİ-2"_s);
    form->addAlternative->click();
    EXPECT_EQ(dialogs->entries.last().text, u"Bu Kod Önceden Girilmiş!\nBulunan Stok Kodu :S2"_s);
    EXPECT_EQ(form->alternativeCodes->count(), 0);

    type(form->referenceCodes, u"TED-9"_s);
    form->addReference->click();
    EXPECT_EQ(form->referenceCodes->itemText(0), u"TED-9"_s);
    form->referenceCodes->setEditText(u"TED-9"_s);
    form->removeReference->click();
    EXPECT_EQ(dialogs->entries.last().text, u"Referanslardan Kaldırıldı"_s);
    EXPECT_EQ(form->referenceCodes->count(), 0);
    EXPECT_EQ(db.count(u"SELECT COUNT(*) FROM stok_referanslar WHERE kod = 'TED-9'"_s), 1)
        << "S1 keeps its own";
}

TEST_F(Form3Test, ANewCardWithANameOnFileAsksAndNoKeepsTheName)
{
    nails();
    Form3 *form = open();
    key(form->Text2, Qt::Key_F5);
    key(form->Text2, Qt::Key_Return);
    type(form->Text3, u"VİDA"_s);
    dialogs->answers = {Answer::No, Answer::Yes};
    key(form->Text3, Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"BU ADLA KAYITLI STOK VAR! DEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(focused(), u"Text3"_s);
    key(form->Text3, Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text23"_s);
    form->controller().run(CardCommand::Cancel);
}

TEST_F(Form3Test, TheCardDateComesBackAsTyped)
{
    nails();
    struct Case
    {
        const char *code;
        bool correction;
        const char *typed; // digits; empty: the box emptied
        QDate shown;
    };
    const Case cases[] = {
        {"D1", false, "13122023", QDate(2023, 12, 13)},
        {"D1", true, "05062024", QDate(2024, 6, 5)},
        {"S1", true, "01022024", QDate(2024, 2, 1)}, // over the 31/12/2023 on file
        {"D2", false, "", QDate(2023, 12, 31)}, // an empty box: 31 December of last year
    };
    Form3 *form = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        const QString code = QString::fromLatin1(c.code);
        form->Text2->setFocus();
        if (c.correction) {
            form->Text2->setText(code);
            key(form->Text2, Qt::Key_Return);
            key(form->Text2, Qt::Key_F6);
        } else {
            key(form->Text2, Qt::Key_F5);
            form->Text2->setText(code);
            key(form->Text2, Qt::Key_Return);
            type(form->Text3, u"TARİH DENEME "_s + code);
        }
        form->MaskEdBox1->clear();
        form->MaskEdBox1->setFocus();
        form->MaskEdBox1->home(false);
        type(form->MaskEdBox1, QString::fromLatin1(c.typed));
        key(form->Text3, Qt::Key_F2);
        ASSERT_TRUE(form->Frame3->isVisible()) << dialogs->texts().join(u" | "_s).toStdString();
        key(form->Text37, Qt::Key_Return);
        key(form->Text38, Qt::Key_Return);
        ASSERT_FALSE(form->controller().inMode()) << dialogs->texts().join(u" | "_s).toStdString();

        form->MaskEdBox1->setDate(QDate(2000, 1, 1));
        form->Text2->setText(code);
        key(form->Text2, Qt::Key_Return);
        EXPECT_EQ(form->MaskEdBox1->date(), c.shown);
        const Rows stored = db.firm().rows(u"SELECT tarih FROM stok WHERE stokkodu = ?"_s, {code});
        ASSERT_EQ(stored.size(), 1);
        EXPECT_EQ(stored[0].value(0).toString(), formatShortDate(c.shown));
    }
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

// A new card saved: the boxes stay where they were while the opening panel comes and goes, and the
// card is shown at its place among all the cards, the next step going on from it.
TEST_F(Form3Test, ASavedNewCardStaysInPlaceAndIsCountedAmongAllTheCards)
{
    db.card(u"S1"_s, u"ÇİVİ"_s);
    Form3 *form = open();
    form->resize(1100, 760);
    settle();
    const auto places = [&] {
        QStringList out;
        for (QWidget *w : {static_cast<QWidget *>(form->Text2), static_cast<QWidget *>(form->Text3),
                           static_cast<QWidget *>(form->recordCount)})
            out << u"%1,%2"_s.arg(w->mapTo(form, QPoint()).x()).arg(w->mapTo(form, QPoint()).y());
        return out;
    };
    form->Text2->setFocus();
    key(form->Text2, Qt::Key_F5);
    form->Text2->setText(u"S2"_s);
    key(form->Text2, Qt::Key_Return);
    type(form->Text3, u"VİDA"_s);
    const QStringList before = places();
    key(form->Text3, Qt::Key_F2);
    ASSERT_TRUE(form->Frame3->isVisible()) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_EQ(places(), before) << "the opening panel moves nothing";
    key(form->Text37, Qt::Key_Return);
    key(form->Text38, Qt::Key_Return);
    ASSERT_FALSE(form->controller().inMode()) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_FALSE(form->Frame3->isVisible());
    EXPECT_EQ(places(), before);
    EXPECT_EQ(form->Text2->text(), u"S2"_s);
    EXPECT_EQ(form->recordCount->text(), u"2"_s) << "the second card of two";
    form->firstCard->click();
    EXPECT_EQ(form->Text2->text(), u"S1"_s);
    EXPECT_EQ(form->recordCount->text(), u"1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

// Opening the card with its table held by another session waits once, no longer than the bound, and
// tells which table is held and by whom; the card opens empty, nothing written.
TEST_F(Form3Test, AHeldStockTableIsToldOnceAsTheCardOpens)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    session().firmConnection = Database::open(testServer(), db.firm().name());
    Database holder = Database::open(testServer(), db.firm().name());
    ASSERT_TRUE(holder.begin());
    ASSERT_TRUE(holder.exec(u"LOCK TABLE stok IN ACCESS EXCLUSIVE MODE"_s).ok);
    const int holderPid = holder.scalar(u"SELECT pg_backend_pid()"_s).toInt();
    static const QRegularExpression onStock(u"\\bstok\\b"_s);
    int ran = 0;
    watchStatements([&](const QString &sql, bool done) {
        if (!done && onStock.match(sql).hasMatch())
            ++ran;
    });
    Form3 *form = nullptr;
    {
        const ExpectedSqlFailures held;
        form = open();
    }
    watchStatements({});
    holder.rollback();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(ran, 1);
    ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    const QString said = dialogs->texts().first();
    EXPECT_TRUE(said.contains(u"stok tablosu başka bir oturumun kilidinde ve 0,2 saniye beklendiği hâlde "
                              "bırakılmadı. Kilidi tutan:\nstok tablosu: "_s)
                && said.contains(u"oturum %1, "_s.arg(holderPid))
                && said.endsWith(u"O iş bitince yeniden deneyin."_s))
        << said.toStdString();
    EXPECT_EQ(form->Text2->text(), QString());
}

// Browsing beside a held stock table: the refused read shows no count it did not read and keeps the
// card on view; once the lock ends the same button shows the cards.
TEST_F(Form3Test, BrowsingBesideAHeldStockTableKeepsTheCardAndShowsTheCardsOnceTheLockEnds)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    Form3 *form = openNailsWaitingShort();
    EXPECT_EQ(form->recordCount->text(), QString()) << "no card set read yet";
    for (const bool shownBefore : {false, true}) {
        SCOPED_TRACE(shownBefore);
        if (shownBefore) {
            form->lastCard->click();
            ASSERT_EQ(form->Text2->text(), u"S3"_s);
        }
        const QStringList before {form->Text2->text(), form->Text3->text(), form->recordCount->text()};
        dialogs->entries.clear();
        Database holder = holdingTable(db.firm().name(), u"stok"_s);
        {
            const ExpectedSqlFailures held;
            dialogs->shown = [&](const ScriptedDialogs::Entry &) {
                shootScreen(form, u"stok-bekleme-%1.png"_s.arg(int(shownBefore)));
            };
            form->firstCard->click();
            dialogs->shown = {};
        }
        holder.rollback();
        ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs->texts().first().contains(u"stok tablosu başka bir oturumun kilidinde"_s));
        EXPECT_EQ((QStringList {form->Text2->text(), form->Text3->text(), form->recordCount->text()}),
                  before);
        if (shownBefore)
            break;
        endOfUserStep();
        dialogs->entries.clear();
        form->firstCard->click();
        shootScreen(form, u"stok-sonra.png"_s);
        EXPECT_EQ(form->Text2->text(), u"S1"_s);
        EXPECT_EQ(form->recordCount->text(), u"1"_s);
        EXPECT_TRUE(dialogs->entries.isEmpty());
        endOfUserStep();
    }
}

// The next button pressed beside a held stock table: one box, the card on view stays, and nothing
// steps on behind the box or after it, though the box took the button's release. Held down beside
// a table held meanwhile, the steps are passed over in silence and go on once the holder lets go,
// until the button is let up.
TEST_F(Form3Test, TheNextButtonBesideAHeldStockTableSaysItOnceAndStepsNoFurther)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    Form3 *form = openNailsWaitingShort();
    form->firstCard->click();
    ASSERT_EQ(form->Text2->text(), u"S1"_s);
    auto *stepping = form->findChild<QTimer *>(u"stepTimer"_s);
    ASSERT_TRUE(stepping);
    {
        Database holder = holdingTable(db.firm().name(), u"stok"_s);
        const ExpectedSqlFailures held;
        bool steppingBehindTheBox = true;
        dialogs->shown = [&](const ScriptedDialogs::Entry &) {
            steppingBehindTheBox = stepping->isActive();
            shootScreen(form, u"stok-ileri-bekleme.png"_s);
        };
        QTest::mousePress(form->nextCard, Qt::LeftButton);
        dialogs->shown = {};
        EXPECT_FALSE(steppingBehindTheBox);
        EXPECT_FALSE(stepping->isActive());
        EXPECT_FALSE(form->nextCard->isDown()) << "the box took the release";
        holder.rollback();
    }
    ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->texts().first().contains(u"stok tablosu başka bir oturumun kilidinde"_s));
    EXPECT_EQ(form->Text2->text(), u"S1"_s);
    endOfUserStep();
    dialogs->entries.clear();

    QTest::mousePress(form->nextCard, Qt::LeftButton);
    ASSERT_EQ(form->Text2->text(), u"S2"_s);
    ASSERT_TRUE(stepping->isActive());
    {
        Database holder = holdingTable(db.firm().name(), u"stok"_s);
        const ExpectedSqlFailures held;
        expireTimer(stepping);
        EXPECT_EQ(form->Text2->text(), u"S2"_s);
        EXPECT_TRUE(stepping->isActive()) << "held down, the next tick tries again";
        holder.rollback();
    }
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    expireTimer(stepping);
    EXPECT_EQ(form->Text2->text(), u"S3"_s);
    QTest::mouseRelease(form->nextCard, Qt::LeftButton);
    EXPECT_FALSE(stepping->isActive());
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}
