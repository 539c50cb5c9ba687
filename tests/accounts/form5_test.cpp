// The movement entry screen driven by keys from the statement's request to the saved posting:
// a cash collection, a goods line on account, the risk question refused, and corrections closed
// unsaved or saved.
#include "accounts/requests.h"
#include "accounts/Form5.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "doviz_table.h"
#include "entry_fixture.h"
#include "ui/date_box.h"
#include "ui/money_box.h"
#include "lookups/requests.h"
#include "screen_driver.h"
#include "ui/screen_registry.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;
using accounts::Form5;

namespace {

class Form5Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"parametre"_s)));
        ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(u"masraflar"_s)));
        clock->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)); };
        resetLoginState();
        ledgerCorrection().reset();
        handoffs() = Handoffs();
        s.sharedConnection = db.shared();
        s.firmConnection = db.firm();
        s.masterConnection = db.firm();
        s.grantAllRights();
        s.currentUserCode = u"1"_s;
        s.closedPeriodDate = QDate(2024, 12, 31);
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.setSession(&s);
        r.add<Form5>(u"Form5"_s);
    }
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        ledgerCorrection().reset();
        resetLoginState();
    }

    Form5 *open(const QString &code = u"C1"_s, std::optional<EntryFill> correction = std::nullopt)
    {
        EntryRequest request {code, u"ALFA TİCARET"_s, u"0.00"_s, {u"PRJ"_s}, u"TL"_s};
        request.correction = correction;
        auto *screen = qobject_cast<Form5 *>(ScreenRegistry::instance().show(u"Form5"_s, request));
        EXPECT_TRUE(screen);
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return screen;
    }
    template<class W = QWidget> static W *box(QWidget *screen, const char *name)
    {
        W *w = screen->findChild<W *>(QString::fromLatin1(name));
        EXPECT_TRUE(w) << name;
        return w;
    }
    static QString focused()
    {
        return QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString();
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); }
    static void type(const QString &text)
    {
        for (const QChar c : text) {
            if (c.unicode() < 128)
                QTest::keyClick(QApplication::focusWidget(), char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, QApplication::focusWidget(), Qt::Key_unknown, QString(c),
                                    Qt::NoModifier);
        }
    }
    // Date, project code and slip number by Enter, as the flow starts.
    static void throughHeader(const QString &slip = {})
    {
        EXPECT_EQ(focused(), u"MASKEDBOX1"_s);
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), u"text18"_s);
        key(Qt::Key_Return);
        EXPECT_EQ(focused(), u"Text2"_s);
        type(slip);
        key(Qt::Key_Return);
    }
    void stockCard(const QString &code, const QString &name, const char *price) const
    {
        db.insert(db.firm(), u"stok"_s,
                  {{u"stokkodu"_s, code},
                   {u"stokismi"_s, name},
                   {u"barkod3"_s, u"TL"_s},
                   {u"satis fiyati1"_s, amountOf(price)},
                   {u"satis fiyati2"_s, amountOf("0")},
                   {u"satis fiyati3"_s, amountOf("0")},
                   {u"toplam giran mik"_s, amountOf("10")},
                   {u"toplam cikan mik"_s, amountOf("0")},
                   {u"kalan mik"_s, amountOf("10")},
                   {u"toplam giren tut"_s, amountOf("400")},
                   {u"toplam cikan tut"_s, amountOf("0")},
                   {u"kalan tut"_s, amountOf("400")}});
    }
    ServicesScope clock;
    DialogsScope dialogs;
    EntryDatabases db {false};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    Session s;
};

} // namespace

TEST_F(Form5Test, TheCashCollectionIsTypedByKeysFromTheRequestToThePosting)
{
    db.setCounter("100");
    QSignalSpy closed(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed);
    Form5 *screen = open();
    EXPECT_EQ(screen->windowTitle(), u"CARİ İŞLEM KAYDI"_s);
    EXPECT_EQ(box<QLabel>(screen, "Label34")->text(), u"ALFA TİCARET"_s);
    EXPECT_EQ(box<QLabel>(screen, "Label35")->text(), u"BAKİYE : 0.00"_s);
    EXPECT_EQ(box<QLabel>(screen, "Label39")->text(), u"Cari Hesap Türü : TL"_s);
    EXPECT_EQ(box<DateBox>(screen, "MASKEDBOX1")->date(), QDate(2025, 6, 15));

    // A later date is asked about, No preselected; No keeps the focus on the date.
    box<DateBox>(screen, "MASKEDBOX1")->setDate(QDate(2025, 6, 20));
    dialogs->answers = {Answer::No};
    key(Qt::Key_Return);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(focused(), u"MASKEDBOX1"_s);
    box<DateBox>(screen, "MASKEDBOX1")->setDate(QDate(2025, 6, 10));

    throughHeader(u"F1"_s);
    // The kind panel opens with "ÖDEME" focused, then the direction with "GİREN".
    EXPECT_FALSE(box(screen, "Frame1")->isHidden());
    EXPECT_EQ(focused(), u"Command2"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text3")->text(), u"ÖDEME"_s);
    EXPECT_EQ(focused(), u"Command3"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLabel>(screen, "Label37")->text(), u"Cari Tahsilat İşlemi"_s);
    // The payment kinds open with "NAKIT" focused.
    EXPECT_EQ(focused(), u"Command10"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text24")->text(), u"NAKİT"_s);
    EXPECT_EQ(box<QLabel>(screen, "Label37")->text(), u"Cari'den Nakit Tahsilat İşlemi"_s);
    EXPECT_FALSE(box(screen, "Combo6")->isHidden());
    EXPECT_EQ(focused(), u"Text25"_s);
    type(u"PEŞİN"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text27"_s);
    type(u"1250,5"_s); // the comma is the decimal point
    EXPECT_EQ(box<QLineEdit>(screen, "Text26")->text(), u"1,250.50"_s);
    key(Qt::Key_Return);
    // The first Enter opens the currency panel on the payment's currency.
    EXPECT_FALSE(box(screen, "Frame20")->isHidden());
    EXPECT_EQ(focused(), u"Commandtl"_s);
    EXPECT_TRUE(db.sharedRows(u"evraklar"_s).isEmpty());
    key(Qt::Key_Return);

    QTest::qWait(0);
    EXPECT_EQ(closed.count(), 1);
    EXPECT_EQ(handoffs().documentMode, u"K"_s);
    EXPECT_EQ(handoffs().pickedAccountCode, u"C1"_s);
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ledger[0][u"belge"_s].toString(), u"G-NK-101-0-0-C1-0-0-101"_s);
    EXPECT_EQ(money(ledger[0][u"alacak"_s]), m("1250.5"));
    EXPECT_EQ(ledger[0][u"stokismi"_s].toString(), u"NAKİT /PEŞİN"_s);
    EXPECT_EQ(ledger[0][u"fisno"_s].toString(), u"F1"_s);
    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(money(cash[0][u"giren"_s]), m("1250.5"));
    EXPECT_EQ(cash[0][u"islem"_s].toString(), u"Cari Tahsilat"_s);
    EXPECT_EQ(cash[0][u"b1"_s].toString(), u"MERKEZ"_s);
    // Closing summed the card again from its ledger.
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("-1250.5"));
}

// In the document area the screen opens with room for the panels it opens later; sized by the
// few boxes shown at first, the payment panel was squeezed to nothing.
TEST_F(Form5Test, InTheDocumentAreaThePanelsHaveRoom)
{
    QMdiArea area;
    area.resize(1200, 900);
    area.show();
    ScreenRegistry::instance().setHost([&area](QWidget *screen) { area.addSubWindow(screen)->show(); });
    Form5 *screen = open();
    ScreenRegistry::instance().setHost(nullptr);
    throughHeader();
    key(Qt::Key_Return); // ÖDEME
    key(Qt::Key_Return); // GİREN
    key(Qt::Key_Return); // NAKİT
    QApplication::processEvents();
    for (const char *name : {"Frame6", "Text25", "Text27"}) {
        QWidget *w = box(screen, name);
        EXPECT_TRUE(w->isVisible()) << name;
        EXPECT_GE(w->height(), w->minimumSizeHint().height()) << name;
    }
}

TEST_F(Form5Test, AGoodsLineOnAccountIsTypedByKeysWithItsArithmetic)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s, "50");
    Form5 *screen = open();
    throughHeader();
    EXPECT_EQ(box<QLineEdit>(screen, "Text2")->text(), u"0"_s);
    EXPECT_EQ(focused(), u"Command2"_s);
    key(Qt::Key_Left);
    EXPECT_EQ(focused(), u"Command1"_s);
    key(Qt::Key_Return);
    // The direction panel opens with "ÇIKAN" focused for goods.
    EXPECT_EQ(focused(), u"Command4"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLabel>(screen, "Label37")->text(), u"Mal Satış İşlemi"_s);
    EXPECT_EQ(focused(), u"Text5"_s);
    type(u"S1"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text6")->text(), u"ÇİVİ /"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text7")->text(), u"10.00"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text14")->text(), u"50"_s);
    EXPECT_EQ(focused(), u"Text6"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text8"_s);
    type(u"2"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text14"_s);
    type(u"50"_s); // typed over the card's price: amount = quantity x price
    EXPECT_EQ(box<QLineEdit>(screen, "Text15")->text(), u"100"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Commandtl"_s); // the account's currency
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text10"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text10")->text(), u"0"_s);
    type(u"18"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text15")->text(), u"118"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text12")->text(), u"118.00"_s);
    EXPECT_EQ(focused(), u"Text15"_s);
    // Typing the amount works the price back: 118 for two at 18 % VAT is 50 each.
    type(u"236"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text14")->text(), u"100"_s);
    key(Qt::Key_Return);
    EXPECT_FALSE(box(screen, "Frame4")->isHidden());
    EXPECT_EQ(focused(), u"Command9"_s); // "HAYIR"
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text1")->text(), u"HAYIR"_s);
    EXPECT_EQ(focused(), u"MaskEdBox2"_s);
    key(Qt::Key_Return);

    QTest::qWait(0);
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(money(ledger[0][u"borc"_s]), m("236"));
    EXPECT_EQ(money(ledger[0][u"miktar"_s]), m("2"));
    EXPECT_EQ(money(ledger[0][u"fiyati"_s]), m("100"));
    EXPECT_TRUE(ledger[0][u"belge"_s].toString().startsWith(u"Ç-ST-"_s));
    const QList<QVariantMap> moved = db.firmRows(u"evrakstok"_s);
    ASSERT_EQ(moved.size(), 1);
    EXPECT_EQ(money(moved[0][u"adet"_s]), m("2"));
    EXPECT_EQ(money(db.firm().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}).values[u"kalan mik"_s]),
              m("8"));
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("236"));
}

TEST_F(Form5Test, TypedCharactersAreFilteredByBox)
{
    Form5 *screen = open();
    struct Case
    {
        const char *box;
        QString typed;
        QString shown;
    };
    // A code takes "_" for "-"; an amount box takes its keys as typed and reads them by the rule of
    // every amount box (a letter or a minus is never a point).
    const Case cases[] = {
        {"Text8", u"12,5"_s, u"12,5"_s}, {"Text8", u"3a"_s, u"3a"_s},        {"Text8", u"-3"_s, u"-3"_s},
        {"Text5", u"AB-1"_s, u"AB_1"_s}, {"Text20", u"30,25"_s, u"30,25"_s},
    };
    box(screen, "FrameGoods")->show();
    for (const Case &c : cases) {
        auto *b = box<QLineEdit>(screen, c.box);
        b->setFocus();
        b->clear();
        type(c.typed);
        EXPECT_EQ(b->text(), c.shown) << c.box;
    }
    EXPECT_EQ(box<MoneyBox>(screen, "Text20")->value(), *Money::parse(u"30.25"_s));
}

TEST_F(Form5Test, ThePaymentOverTheRiskLimitAnsweredNoChangesNothing)
{
    db.insert(db.shared(), u"musteri"_s,
              {{u"musterino"_s, u"C2"_s},
               {u"firmaismi"_s, u"BETA"_s},
               {u"sube"_s, u"TL"_s},
               {u"risklimiti"_s, amountOf("100")},
               {u"borc"_s, amountOf("0")},
               {u"alacak"_s, amountOf("0")},
               {u"bakiye"_s, amountOf("0")}});
    Form5 *screen = open(u"C2"_s);
    const QStringList before = db.snapshot();
    throughHeader();
    key(Qt::Key_Return); // ÖDEME
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), u"Command4"_s);
    key(Qt::Key_Return); // ÇIKAN
    key(Qt::Key_Return); // NAKİT
    key(Qt::Key_Return);
    type(u"500"_s);
    key(Qt::Key_Return);
    dialogs->answers = {Answer::No};
    key(Qt::Key_Return); // TL
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"RİSK LİMİTİ AŞILIYOR DEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_TRUE(screen->isVisible());
    EXPECT_EQ(db.snapshot(), before);
}

// A correction of an earlier cash payment of 500 on C1, with a remover that counts its calls.
class Form5CorrectionTest : public Form5Test
{
protected:
    // The row as the statement reads it for the screen.
    Form5 *openCorrection()
    {
        EntryFill fill;
        fill.kind = EntryFillKind::Money;
        fill.correcting = true;
        fill.projectCode = u"PRJ"_s;
        fill.values = {{u"MASKEDBOX1"_s, QDate(2025, 5, 1)},
                       {u"Text2"_s, u"F7"_s},
                       {u"Text3"_s, u"ÖDEME"_s},
                       {u"Text4"_s, u"ÇIKAN"_s},
                       {u"Text24"_s, u"NAKİT"_s},
                       {u"Text25"_s, u"KİRA"_s},
                       {u"Text27"_s, u"500.00"_s}};
        return open(u"C1"_s, fill);
    }

    void SetUp() override
    {
        Form5Test::SetUp();
        db.insert(db.shared(), u"evraklar"_s,
                  {{u"kayitno"_s, amountOf("7")},
                   {u"kasakayitno"_s, amountOf("7")},
                   {u"belge"_s, u"Ç-NK-7-0-0-C1-0-0-7"_s},
                   {u"musterikodu"_s, u"C1"_s},
                   {u"fisno"_s, u"F7"_s},
                   {u"islem"_s, u"ÇIKAN"_s},
                   {u"stokismi"_s, u"NAKİT /KİRA"_s},
                   {u"tutar"_s, amountOf("500")},
                   {u"borc"_s, amountOf("500")},
                   {u"alacak"_s, amountOf("0")},
                   {u"pbirim"_s, u"TL"_s},
                   {u"nevi2"_s, u"PRJ"_s},
                   {u"tarih"_s, QDateTime(QDate(2025, 5, 1), QTime(0, 0))},
                   {u"vadetarihi"_s, QDateTime(QDate(2025, 5, 1), QTime(0, 0))}});
        old = db.sharedRows(u"evraklar"_s).first();
        ASSERT_TRUE(ledgerCorrection().start(
            CorrectedLedgerRow::fromRow(old),
            [this](const Database &, const Database &shared, const CorrectedLedgerRow &row) {
                ++removals;
                removedId = row.id;
                const ExecResult r = shared.exec(u"DELETE FROM evraklar WHERE id = ?"_s, {row.id});
                return r.error;
            }));
    }

    QVariantMap old;
    int removals = 0;
    qint64 removedId = 0;
};

TEST_F(Form5CorrectionTest, ClosedWithEscItKeepsTheOldRow)
{
    Form5 *screen = openCorrection();
    EXPECT_TRUE(screen->correcting());
    EXPECT_EQ(box<QLineEdit>(screen, "Text24")->text(), u"NAKİT"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text25")->text(), u"KİRA"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text27")->text(), u"500.00"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text4")->text(), u"ÇIKAN"_s);
    EXPECT_EQ(box<DateBox>(screen, "MASKEDBOX1")->date(), QDate(2025, 5, 1));
    key(Qt::Key_Escape);
    QTest::qWait(0);

    EXPECT_EQ(removals, 0);
    EXPECT_EQ(entryEditMode(), 0);
    EXPECT_EQ(ledgerCorrection().state(), LedgerCorrection::State::None);
    const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"id"_s], old[u"id"_s]);
    EXPECT_EQ(handoffs().documentMode, u"K"_s);
}

TEST_F(Form5CorrectionTest, SavedItCallsTheRemoverOnceAndBooksTheNewRow)
{
    db.setCounter("20");
    openCorrection();
    EXPECT_EQ(entryEditMode(), 1);
    throughHeader();
    // A correction goes from the slip number straight to the description.
    EXPECT_EQ(focused(), u"Text25"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text27"_s);
    type(u"450"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return); // TL
    QTest::qWait(0);

    EXPECT_EQ(removals, 1);
    EXPECT_EQ(removedId, old[u"id"_s].toLongLong());
    EXPECT_EQ(ledgerCorrection().state(), LedgerCorrection::State::None);
    const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"belge"_s].toString(), u"Ç-NK-21-0-0-C1-0-0-21"_s);
    EXPECT_EQ(money(rows[0][u"borc"_s]), m("450"));
    EXPECT_EQ(rows[0][u"stokismi"_s].toString(), u"NAKİT /KİRA"_s);
}

TEST_F(Form5Test, ALiraCollectionOnADollarAccountTakesTheDaysRateOrOpensTheRatesScreen)
{
    createDovizTable(db.firm());
    db.account(u"C3"_s, u"GAMA LTD"_s, u"$"_s);
    ScreenRegistry::instance().registerScreen(u"Form304"_s, [](Session &) { return new QWidget; });
    const EntryRequest request {u"C3"_s, u"GAMA LTD"_s, u"0.00"_s, {}, u"$"_s};
    auto *screen = qobject_cast<Form5 *>(ScreenRegistry::instance().show(u"Form5"_s, request));
    screen->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    throughHeader();
    key(Qt::Key_Return); // ÖDEME
    key(Qt::Key_Return); // GİREN
    key(Qt::Key_Return); // NAKİT
    type(u"HAVALE"_s);
    key(Qt::Key_Return);
    type(u"3000"_s);
    key(Qt::Key_Return);
    // The panel opens on the account's currency; the lira button needs the day's rates.
    EXPECT_EQ(focused(), u"Commandd"_s);
    key(Qt::Key_Left);
    key(Qt::Key_Return);
    EXPECT_TRUE(ScreenRegistry::instance().find(u"Form304"_s));
    EXPECT_EQ(handoffs().callerTag, u"15/06/2025"_s);
    EXPECT_TRUE(db.sharedRows(u"evraklar"_s).isEmpty());

    ASSERT_TRUE(db.firm()
                    .insertRow(u"doviz"_s,
                               {{u"tarih"_s, QDateTime(QDate(2025, 6, 15), QTime(0, 0))},
                                {u"dolar"_s, amountOf("30")},
                                {u"euro"_s, amountOf("33")}})
                    .ok);
    box<QPushButton>(screen, "Commandtl")->click();
    QTest::qWait(0);
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(money(ledger[0][u"alacak"_s]), m("100"));
    EXPECT_EQ(money(ledger[0][u"kur"_s]), m("30"));
    EXPECT_EQ(ledger[0][u"stokismi"_s].toString(), u"NAKİT /HAVALE (3,000.00TL)"_s);
    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(money(cash[0][u"giren"_s]), m("3000"));
}

TEST_F(Form5Test, WithoutTheDeleteRightTheNoCashButtonDoesNothing)
{
    s.rightDelete = 0;
    Form5 *screen = open();
    throughHeader();
    key(Qt::Key_Return); // ÖDEME
    key(Qt::Key_Return); // GİREN
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Right);
    EXPECT_EQ(focused(), u"Command14"_s);
    key(Qt::Key_Return);
    EXPECT_TRUE(box<QLineEdit>(screen, "Text24")->text().isEmpty());
    EXPECT_EQ(focused(), u"Command14"_s);
    // Esc in the payment kinds closes the whole payment panel, back to the kind box.
    key(Qt::Key_Escape);
    EXPECT_TRUE(box(screen, "Frame6")->isHidden());
    EXPECT_EQ(box<QLineEdit>(screen, "Text3")->text(), u"ÖDEME"_s);
    EXPECT_FALSE(box(screen, "Frame1")->isHidden());
}

TEST_F(Form5Test, AReceivedChequeGoesThroughItsPanelToThePortfolio)
{
    Form5 *screen = open();
    throughHeader();
    key(Qt::Key_Return); // ÖDEME
    key(Qt::Key_Return); // GİREN
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), u"Command11"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLabel>(screen, "Label37")->text(), u"Cari'den Çek Tahsilat İşlemi (Alınan Çek)"_s);
    EXPECT_FALSE(box(screen, "Frame7")->isHidden());
    type(u"HAZİRAN"_s);
    key(Qt::Key_Return);
    type(u"700"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return); // TL
    // The amount's save hands over to the cheque panel.
    EXPECT_EQ(focused(), u"Text28"_s);
    EXPECT_TRUE(box(screen, "Frame20")->isHidden());
    type(u"A123"_s);
    key(Qt::Key_Return);
    type(u"ZIRAAT"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text30"_s);
    key(Qt::Key_Return);
    type(u"VELI"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text32"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"MaskEdBox3"_s);
    type(u"15082025"_s);
    EXPECT_EQ(box<QLabel>(screen, "Label36")->text(), u"61  GÜN"_s);
    EXPECT_TRUE(db.sharedRows(u"cekler"_s).isEmpty());
    key(Qt::Key_Return);

    QTest::qWait(0);
    const QList<QVariantMap> papers = db.sharedRows(u"cekler"_s);
    ASSERT_EQ(papers.size(), 1);
    EXPECT_EQ(papers[0][u"cek no"_s].toString(), u"A123"_s);
    EXPECT_EQ(papers[0][u"ilk borclu"_s].toString(), u"VELI"_s);
    EXPECT_EQ(papers[0][u"ciroedildi"_s].toString(), u"ÇEK KASADA"_s);
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(money(ledger[0][u"alacak"_s]), m("700"));
    EXPECT_EQ(ledger[0][u"vadetarihi"_s].toDate(), QDate(2025, 8, 15));
}

TEST_F(Form5Test, TheStockListHandsItsChoiceBackWhenItCloses)
{
    stockCard(u"S1"_s, u"ÇİVİ"_s, "50");
    QPointer<QWidget> list;
    ScreenRegistry::instance().registerScreen(u"Form187"_s,
                                              [&list](Session &) { return list = new QWidget; });
    Form5 *screen = open();
    throughHeader();
    key(Qt::Key_Left);
    key(Qt::Key_Return); // STOK
    key(Qt::Key_Return); // ÇIKAN
    type(u"Çİ"_s);
    key(Qt::Key_F4);
    ASSERT_TRUE(list);
    EXPECT_EQ(handoffs().callerTag, u"SHARKD"_s);
    EXPECT_EQ(handoffs().pickedStockCode, u"Çİ"_s);

    EXPECT_TRUE(ScreenRegistry::instance().answer(list, u"S1"_s));
    list->close();
    QTRY_COMPARE(box<QLineEdit>(screen, "Text6")->text(), u"ÇİVİ /"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text5")->text(), u"S1"_s);
    EXPECT_EQ(focused(), u"Text6"_s);
}

// The income/expense list opens on the kind the button chose, its kind box locked.
TEST_F(Form5Test, TheIncomeExpenseListOpensLockedOnTheChosenKind)
{
    registerStandInList(u"Form198"_s);
    Form5 *screen = open();
    throughHeader();
    for (const auto &[button, kind] :
         {std::pair {"Command19", u"GİDER"_s}, std::pair {"Command16", u"GELİR"_s}}) {
        SCOPED_TRACE(button);
        box<QPushButton>(screen, button)->click();
        EXPECT_EQ(focused(), u"Text5"_s);
        key(Qt::Key_F4);
        StandInList *list = standInList(u"Form198"_s);
        ASSERT_TRUE(list && !list->requests.isEmpty());
        const auto *asked = requestOf<IncomeExpenseKindPreset>(list->requests.last());
        ASSERT_TRUE(asked);
        EXPECT_EQ(*asked, (IncomeExpenseKindPreset {kind, true}));
    }
}

TEST_F(Form5Test, ATransferDebitsThisAccountAndCreditsTheOtherByKeys)
{
    db.account(u"C4"_s, u"DELTA İNŞAAT"_s);
    db.setCounter("40");
    Form5 *screen = open();
    throughHeader();
    key(Qt::Key_Return); // ÖDEME
    key(Qt::Key_Return); // GİREN, which the transfer turns round
    for (int i = 0; i < 5; ++i)
        key(Qt::Key_Right);
    EXPECT_EQ(focused(), u"Command17"_s);
    key(Qt::Key_Return);
    EXPECT_TRUE(dialogs->said(u"İşlem Yapılan Hesaba Borç Kaydedilecektir!"_s));
    EXPECT_EQ(box<QLineEdit>(screen, "Text4")->text(), u"ÇIKAN"_s);
    EXPECT_FALSE(box(screen, "Frame9")->isHidden());
    type(u"MAHSUP"_s);
    key(Qt::Key_Return);
    type(u"75"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return); // TL: on to the other account
    EXPECT_EQ(focused(), u"Text16"_s);
    type(u"C4"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLineEdit>(screen, "Text17")->text(), u"DELTA İNŞAAT"_s);
    EXPECT_EQ(focused(), u"Text17"_s);
    key(Qt::Key_Return);

    QTest::qWait(0);
    const QList<QVariantMap> own = db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C1"_s});
    const QList<QVariantMap> other = db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {u"C4"_s});
    ASSERT_EQ(own.size(), 1);
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(money(own[0][u"borc"_s]), m("75"));
    EXPECT_EQ(own[0][u"islem"_s].toString(), u"ÇIKAN"_s);
    EXPECT_EQ(money(other[0][u"alacak"_s]), m("75"));
    EXPECT_EQ(other[0][u"islem"_s].toString(), u"GİREN"_s);
    EXPECT_TRUE(db.sharedRows(u"kasa"_s).isEmpty());
}
