// The account card screen driven by keys: new card, correction, delete, refusals, the hand-off
// to a caller that asked for a new card.
#include "screen_driver.h"
#include "accounts/Form2.h"
#include "accounts/requests.h"
#include "accounts_fixture.h"
#include "taxpayer_integrator.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"
#include "ui/screen_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;
using accounts::Form2;

namespace {

using Outcome = AccountCardResult::Outcome;

class Form2Test : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"parametre"_s)));
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"muhasebe"_s)));
        clock->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        resetLoginState();
        s.sharedConnection = shared.db();
        s.firmConnection = firm.db();
        s.grantAllRights();
        s.currentUserCode = u"1"_s;
        s.firmName = u"DENEME"_s;
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.setSession(&s);
        r.add<Form2>(u"Form2"_s);
    }
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        resetLoginState();
    }

    Form2 *open(const ScreenArgs &args = {})
    {
        auto *screen = qobject_cast<Form2 *>(ScreenRegistry::instance().show(u"Form2"_s, args));
        EXPECT_TRUE(screen);
        screen->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(screen));
        return screen;
    }
    template<class W = QWidget> W *box(Form2 *screen, const char *name)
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
    // Turkish letters as well: each character a key of its own.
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
    void loadByCode(Form2 *screen, const QString &code)
    {
        auto *code2 = box<QLineEdit>(screen, "Text2");
        code2->setFocus();
        code2->clear();
        type(code);
        key(Qt::Key_Return);
    }
    // A card written the way the screen writes it, with an opening debit.
    void cardOnFile(const QString &code, const QString &title, const char *debit = "0")
    {
        AccountCardSave press;
        press.card.code = code;
        press.card.firmTitle = title;
        press.card.currency = u"TL"_s;
        press.card.cardDate = QDate(2025, 3, 10);
        AccountCardSession with = session();
        ASSERT_EQ(SaveAccountCard(press, with).outcome, Outcome::ShowOpeningPanel);
        press.openingPanelShown = true;
        press.openingDebit = QString::fromLatin1(debit);
        ASSERT_EQ(SaveAccountCard(press, with).outcome, Outcome::Saved);
    }
    Rows openingRows(const QString &code) const
    {
        return shared.db().rows(u"SELECT kayitno, borc, alacak, belge FROM evraklar WHERE musterikodu = ?"_s,
                                {code});
    }

    ServicesScope clock;
    DialogsScope dialogs;
    Session s;
};

} // namespace

TEST_F(Form2Test, ANewCardIsTypedByKeysAndSavedInTwoPresses)
{
    Form2 *screen = open();
    EXPECT_EQ(screen->windowTitle(), u"CARİ TANITIMI      DENEME"_s);
    EXPECT_EQ(handoffs().cardOpenedBy, 2);
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F5);
    EXPECT_EQ(screen->mode(), CardMode::New);
    EXPECT_EQ(box<QLabel>(screen, "Label9")->text(), u"YENİ KAYIT"_s);
    auto *code = box<QLineEdit>(screen, "Text2");
    EXPECT_EQ(code->text(), u"0001"_s);
    EXPECT_EQ(code->selectedText(), u"0001"_s);
    EXPECT_EQ(focused(), u"Text2"_s);

    type(u"AB-1"_s); // over the proposal; a dash would split the ledger code
    EXPECT_EQ(code->text(), u"AB_1"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text3"_s);
    type(u"LİMAN TİCARET"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text4"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text5"_s);
    type(u"Rıhtım Cad. 4"_s);

    key(Qt::Key_F2);
    EXPECT_FALSE(box(screen, "Frame3")->isHidden());
    EXPECT_EQ(focused(), u"Text26"_s);
    EXPECT_EQ(count(u"musteri"_s), 0);
    type(u"100"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text27"_s);
    key(Qt::Key_Return);

    EXPECT_EQ(screen->mode(), CardMode::Browse);
    EXPECT_FALSE(box(screen, "Label9")->isVisible());
    EXPECT_TRUE(box(screen, "Frame3")->isHidden());
    EXPECT_TRUE(screen->cardShown());
    EXPECT_EQ(focused(), u"Text2"_s);
    EXPECT_EQ(code->text(), u"AB_1"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text20")->text(), u"100.00"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text19")->text(), u"0.00"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text21")->text(), u"100.00"_s);
    EXPECT_EQ(box<QLabel>(screen, "Label10")->text(), u"BORÇLU"_s);
    EXPECT_TRUE(box(screen, "Label10")->isVisible());
    EXPECT_EQ(handoffs().pickedAccountCode, u"AB_1"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();

    const NamedRow row = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"AB_1"_s}});
    ASSERT_TRUE(row.found);
    EXPECT_EQ(row.value(u"firmaismi"_s).toString(), u"LİMAN TİCARET"_s);
    EXPECT_EQ(row.value(u"adres"_s).toString(), u"Rıhtım Cad. 4"_s);
    EXPECT_EQ(row.value(u"cep telefonu"_s).toString(), u"_ ___ ___ __ __"_s);
    EXPECT_EQ(row.value(u"tarih"_s).toString(), u"31/12/2024"_s);
    const Rows ledger = openingRows(u"AB_1"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ToMoney(ledger[0][1]), Money::fromInt(100));
    EXPECT_TRUE(ledger[0][3].toString().startsWith(u"Ç-NK-"_s));
}

TEST_F(Form2Test, ACorrectionWritesTheCardAndANewOpeningRow)
{
    cardOnFile(u"0042"_s, u"KUZEY GIDA"_s, "100");
    const Money oldPosting = ToMoney(openingRows(u"0042"_s).value(0).value(0));
    Form2 *screen = open(AccountCardRequest {u"0042"_s, false, {}});
    EXPECT_EQ(box<QLineEdit>(screen, "Text3")->text(), u"KUZEY GIDA"_s);
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F6);
    EXPECT_EQ(screen->mode(), CardMode::Correction);
    EXPECT_EQ(box<QLabel>(screen, "Label9")->text(), u"DÜZELTME BÖLÜMÜ"_s);
    EXPECT_EQ(focused(), u"Text3"_s);
    EXPECT_TRUE(box<QLineEdit>(screen, "Text2")->isReadOnly());
    EXPECT_FALSE(box(screen, "Text7")->isEnabled());

    key(Qt::Key_Return); // to the person name, no question outside a new card
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text5"_s);
    type(u"Sanayi Sitesi"_s);
    box<DateBox>(screen, "DTPicker1")->setDate(QDate(2025, 7, 15));
    key(Qt::Key_F2);
    auto *debit = box<MoneyBox>(screen, "Text26");
    EXPECT_EQ(focused(), u"Text26"_s);
    EXPECT_EQ(debit->value(), Money::fromInt(100));
    EXPECT_TRUE(box<MoneyBox>(screen, "Text27")->isEmpty());
    type(u"80"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return);

    EXPECT_EQ(screen->mode(), CardMode::Browse);
    EXPECT_FALSE(box<QLineEdit>(screen, "Text2")->isReadOnly());
    EXPECT_EQ(box<QLineEdit>(screen, "Text20")->text(), u"80.00"_s);
    const NamedRow row = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"0042"_s}});
    EXPECT_EQ(row.value(u"adres"_s).toString(), u"Sanayi Sitesi"_s);
    EXPECT_EQ(ToMoney(row.value(u"s1"_s)), Money::fromInt(QDate(1950, 1, 1).daysTo(QDate(2025, 7, 15))));
    EXPECT_EQ(box<DateBox>(screen, "DTPicker1")->date(), QDate(2025, 7, 15));
    const Rows ledger = openingRows(u"0042"_s);
    ASSERT_EQ(ledger.size(), 1);
    EXPECT_EQ(ToMoney(ledger[0][1]), Money::fromInt(80));
    EXPECT_NE(ToMoney(ledger[0][0]), oldPosting);
}

TEST_F(Form2Test, ADeleteAsksThreeTimesAndOnlyThreeYesesDelete)
{
    struct Case
    {
        QList<Answer> answers;
        bool deleted;
    };
    const Case cases[] = {
        {{Answer::Yes, Answer::Yes, Answer::Yes}, true},
        {{Answer::Yes, Answer::Yes, Answer::No}, false},
        {{Answer::No}, false},
    };
    Form2 *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.answers.size());
        if (count(u"musteri"_s) == 0)
            cardOnFile(u"0007"_s, u"GÜNEY NAKLİYAT"_s);
        insert(u"aciklamalar"_s,
               {{u"islem"_s, u"CARİ KART"_s}, {u"kod"_s, u"0007"_s}, {u"aciklama"_s, u"not"_s}});
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        loadByCode(screen, u"0007"_s);
        ASSERT_TRUE(screen->cardShown());
        key(Qt::Key_F7);

        ASSERT_EQ(dialogs->entries.size(), c.answers.size());
        for (const ScriptedDialogs::Entry &e : dialogs->entries) {
            EXPECT_EQ(e.text, u"SEÇİLEN CARİ KART VE İŞLEMLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s);
            EXPECT_EQ(e.defaultAnswer, Answer::No);
            EXPECT_EQ(e.title, u"UYARI"_s);
            EXPECT_EQ(e.icon, Icon::Warning);
        }
        EXPECT_EQ(count(u"musteri"_s), c.deleted ? 0 : 1);
        EXPECT_EQ(count(u"aciklamalar"_s, u"WHERE kod = ?"_s, {u"0007"_s}), c.deleted ? 0 : 1);
        EXPECT_EQ(screen->cardShown(), !c.deleted);
        EXPECT_EQ(box<QLineEdit>(screen, "Text3")->text().isEmpty(), c.deleted);
        shared.db().exec(u"DELETE FROM aciklamalar"_s);
    }
}

TEST_F(Form2Test, ARefusalSaysItsTextAndPutsTheFocusOnTheBoxToMend)
{
    cardOnFile(u"0042"_s, u"KUZEY GIDA"_s);
    struct Case
    {
        QString code, title;
        QString message, messageTitle;
        Icon icon;
        QString focus;
    };
    const Case cases[] = {
        {u"0042"_s, u"YENİ FİRMA"_s, u"Bu Kodla Kayıtlı Müşteri Bulundu!\nBaşka Bir Kod Deneyin."_s,
         u"UYARI"_s, Icon::None, u"Text2"_s},
        {u"0050"_s, u"Kuzey Gıda"_s, u"Bu İsimle Cari Hesap Önceden Açılmış !!!"_s, u"Uyarı"_s,
         Icon::Critical, u"Text3"_s},
        {QString(), u"YENİ FİRMA"_s, u"MÜŞTERİ KODUNU GİRİN"_s, u"UYARI"_s, Icon::None, u"Text2"_s},
        {u"0050"_s, QString(), u"FİRMA İSMİ VEYA MÜŞTERİ İSMİ GİRİNİZ"_s, u"UYARI"_s, Icon::None, u"Text3"_s},
    };
    Form2 *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.message.toStdString());
        box(screen, "Text2")->setFocus();
        key(Qt::Key_F5);
        box<QLineEdit>(screen, "Text2")->setText(c.code);
        box(screen, "Text3")->setFocus();
        type(c.title);
        dialogs->entries.clear();
        key(Qt::Key_F2);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, c.message);
        EXPECT_EQ(dialogs->entries[0].title, c.messageTitle);
        EXPECT_EQ(dialogs->entries[0].icon, c.icon);
        EXPECT_EQ(focused(), c.focus);
        EXPECT_EQ(screen->mode(), CardMode::New);
        EXPECT_TRUE(box(screen, "Frame3")->isHidden());
        EXPECT_EQ(count(u"musteri"_s), 1);
        box<QAbstractButton>(screen, "Cmipt")->click();
        EXPECT_EQ(screen->mode(), CardMode::Browse);
    }

    // A title on file is only a warning: No empties the box, Yes goes on; so is the person's
    // name of a card with that title.
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F5);
    key(Qt::Key_Return);
    type(u"KUZEY GIDA"_s);
    dialogs->answers = {Answer::No};
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text3"_s);
    EXPECT_TRUE(box<QLineEdit>(screen, "Text3")->text().isEmpty());
    type(u"KUZEY GIDA"_s);
    dialogs->answers = {Answer::Yes};
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text4"_s);
    type(u"KUZEY GIDA"_s);
    dialogs->answers = {Answer::Yes};
    key(Qt::Key_Return);
    EXPECT_EQ(focused(), u"Text5"_s);
    ASSERT_EQ(dialogs->entries.size(), 4);
    EXPECT_EQ(dialogs->entries[1].text, u"BU FİRMA İSİMLİ MÜŞTERİ VAR. DEVAM ETMEK İSTİYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries[3].text, u"BU İSİMLİ MÜŞTERİ VAR. DEVAM ETMEK İSTİYOR MUSUNUZ?"_s);
    for (int i = 1; i < 4; ++i)
        EXPECT_EQ(dialogs->entries[i].defaultAnswer, Answer::No);
    box<QAbstractButton>(screen, "Cmipt")->click();
    dialogs->entries.clear();

    // A code on file typed into a new card is turned away at once.
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F5);
    type(u"0042"_s);
    key(Qt::Key_Return);
    EXPECT_EQ(box<QLabel>(screen, "Label9")->text(), u"BU KODLA KAYITLI MÜŞTERİ VAR"_s);
    EXPECT_TRUE(box<QLineEdit>(screen, "Text2")->text().isEmpty());
    EXPECT_EQ(screen->mode(), CardMode::New);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    box<QAbstractButton>(screen, "Cmipt")->click();
}

namespace {

// An entry screen that met an account code it does not know: it asks the card for a new one
// and takes the code back when the card closes.
class StandInCaller : public QWidget
{
public:
    StandInCaller()
    {
        (new QVBoxLayout(this))->addWidget(account);
        QObject::connect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, this,
                         [this](const QString &name) {
                             if (name != u"Form2"_s || handoffs().pickedAccountCode.isEmpty())
                                 return;
                             account->setText(handoffs().pickedAccountCode);
                             handoffs().pickedAccountCode.clear();
                         });
    }
    void defineAccount() { ScreenRegistry::instance().show(u"Form2"_s, CallerPreset {u"190"_s}); }

    QLineEdit *account = new QLineEdit(this);
};

} // namespace

TEST_F(Form2Test, ACallerAskingForANewCardGetsItsCodeBack)
{
    cardOnFile(u"0041"_s, u"BATI YAPI"_s);
    StandInCaller caller;
    caller.show();
    caller.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));

    caller.defineAccount();
    auto *screen = qobject_cast<Form2 *>(ScreenRegistry::instance().find(u"Form2"_s));
    ASSERT_TRUE(screen);
    ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    EXPECT_EQ(screen->mode(), CardMode::New);
    EXPECT_EQ(box<QLineEdit>(screen, "Text2")->text(), u"0042"_s);
    EXPECT_TRUE(handoffs().callerTag.isEmpty());
    EXPECT_EQ(focused(), u"Text2"_s);

    key(Qt::Key_Return);
    type(u"DOĞU ENERJİ"_s);
    key(Qt::Key_F2);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    EXPECT_EQ(screen->mode(), CardMode::Browse);
    key(Qt::Key_Escape);
    QTRY_VERIFY(!ScreenRegistry::instance().find(u"Form2"_s));
    EXPECT_EQ(caller.account->text(), u"0042"_s);
    EXPECT_EQ(handoffs().cardOpenedBy, 0);
    EXPECT_EQ(count(u"musteri"_s, u"WHERE musterino = ? AND firmaismi = ?"_s, {u"0042"_s, u"DOĞU ENERJİ"_s}),
              1);
}

TEST_F(Form2Test, EnterAndTheArrowsMoveAsTheCardListsThem)
{
    struct Case
    {
        const char *from;
        Qt::Key key;
        const char *to;
    };
    const Case cases[] = {
        {"Text2", Qt::Key_Return, "Text3"}, // an empty code
        {"Text3", Qt::Key_Return, "Text4"},      {"Text6", Qt::Key_Return, "MaskEdBox1"},
        {"MaskEdBox4", Qt::Key_Return, "Text9"}, {"Text11", Qt::Key_Return, "Text1"},
        {"Text1", Qt::Key_Return, "Text7"},      {"Text7", Qt::Key_Return, "Text13"},
        {"Text31", Qt::Key_Return, "Text22"},    {"Text2", Qt::Key_Down, "Text3"},
        {"Text1", Qt::Key_Down, "Text13"}, // past the currency
        {"Text17", Qt::Key_Down, "Text18"},      {"Text18", Qt::Key_Down, "Text18"},
        {"Text22", Qt::Key_Down, "Text22"},      {"Text2", Qt::Key_Up, "Text2"},
        {"Text6", Qt::Key_Up, "Text5"}, // the city goes up to the address
        {"MaskEdBox1", Qt::Key_Up, "Text6"},     {"Text13", Qt::Key_Up, "Text1"},
        {"Text22", Qt::Key_Up, "Text31"},
    };
    Form2 *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.from) + " " + QKeySequence(c.key).toString().toStdString());
        box(screen, c.from)->setFocus();
        key(c.key);
        EXPECT_EQ(focused(), QString::fromLatin1(c.to));
    }

    // A new card fills the group lists; a group completes from them in Turkish capitals.
    insert(u"musteri"_s, {{u"musterino"_s, u"X1"_s}, {u"grup1"_s, u"İSTANBUL"_s}});
    insert(u"musteri"_s, {{u"musterino"_s, u"X2"_s}, {u"grup1"_s, u"IĞDIR"_s}});
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F5);
    auto *group = box<QComboBox>(screen, "Text9");
    EXPECT_EQ(group->count(), 2);
    group->setFocus();
    type(u"is"_s);
    EXPECT_EQ(group->currentText(), u"İSTANBUL"_s);
    EXPECT_EQ(group->lineEdit()->selectedText(), u"TANBUL"_s);

    // Closing in a mode asks first, No by default.
    dialogs->answers = {Answer::No};
    key(Qt::Key_Escape);
    QCoreApplication::processEvents();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Kaydetmeden Çıkmak İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(ScreenRegistry::instance().find(u"Form2"_s), screen);
    EXPECT_EQ(screen->mode(), CardMode::New);
    box<QAbstractButton>(screen, "Cmipt")->click();
}

TEST_F(Form2Test, RightsAndTheFirmLockRefuseCommandsWithoutAWord)
{
    cardOnFile(u"0042"_s, u"KUZEY GIDA"_s);
    struct Case
    {
        const char *name;
        std::function<void(Session &)> take;
        Qt::Key key;
    };
    const Case cases[] = {
        {"no new account right", [](Session &s) { s.rightNewAccount = 0; }, Qt::Key_F5},
        {"no new record right", [](Session &s) { s.rightNewRecord = 0; }, Qt::Key_F5},
        {"no card edit right", [](Session &s) { s.rightCardEdit = 0; }, Qt::Key_F6},
        {"no delete right", [](Session &s) { s.rightDelete = 0; }, Qt::Key_F7},
        {"firm locked, new", [](Session &s) { s.firmLocked = 1; }, Qt::Key_F5},
        {"firm locked, correct", [](Session &s) { s.firmLocked = 1; }, Qt::Key_F6},
        {"firm locked, delete", [](Session &s) { s.firmLocked = 1; }, Qt::Key_F7},
    };
    Form2 *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.grantAllRights();
        s.firmLocked = 0;
        c.take(s);
        loadByCode(screen, u"0042"_s);
        box(screen, "Text5")->setFocus();
        key(c.key);
        EXPECT_EQ(screen->mode(), CardMode::Browse);
        EXPECT_EQ(count(u"musteri"_s), 1);
        EXPECT_TRUE(dialogs->entries.isEmpty());
    }
}

TEST_F(Form2Test, TheListAndTheStatementGetTheTypedTextFromTheirBoxes)
{
    QStringList shown;
    for (const QString &name : {u"Form185"_s, u"Form1"_s}) {
        ScreenRegistry::instance().registerScreen(name, [&shown, name](Session &) {
            shown << u"%1 %2 %3"_s.arg(name, handoffs().callerTag, handoffs().pickedAccountCode);
            return new QWidget;
        });
    }
    struct Case
    {
        const char *box;
        Qt::Key key;
        QString shown; // screen, callerTag, pickedAccountCode
    };
    const Case cases[] = {
        {"Text2", Qt::Key_F4, u"Form185 KD 00"_s},  {"Text3", Qt::Key_F4, u"Form185 FR KUZ"_s},
        {"Text4", Qt::Key_F4, u"Form185 AD Ali"_s}, {"Text5", Qt::Key_F4, u"Form185  -"_s},
        {"Text2", Qt::Key_End, u"Form1  00"_s},     {"Text4", Qt::Key_Home, u"Form1  00"_s},
        {"Text6", Qt::Key_End, u"Form1  -"_s},
    };
    Form2 *screen = open();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.box) + " " + QKeySequence(c.key).toString().toStdString());
        for (const auto &[name, text] : {std::pair {"Text2", "00"}, {"Text3", "KUZ"}, {"Text4", "Ali"}})
            box<QLineEdit>(screen, name)->setText(QString::fromLatin1(text));
        handoffs().callerTag.clear();
        handoffs().pickedAccountCode = u"-"_s;
        shown.clear();
        box(screen, c.box)->setFocus();
        key(c.key);
        EXPECT_EQ(shown, QStringList {c.shown});
        ScreenRegistry::instance().unload(u"Form185"_s);
        ScreenRegistry::instance().unload(u"Form1"_s);
        screen->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(screen));
    }

    // Not while a card is being typed.
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F5);
    shown.clear();
    key(Qt::Key_F4);
    key(Qt::Key_End);
    EXPECT_TRUE(shown.isEmpty());
    box<QAbstractButton>(screen, "Cmipt")->click();
}

TEST_F(Form2Test, ABranchFirmListsItsOwnBranchFirstAndProposesCodesOfTheBranch)
{
    insert(u"musteri"_s, {{u"musterino"_s, u"0005"_s}, {u"b1"_s, u"İZMİR"_s}});
    insert(u"musteri"_s, {{u"musterino"_s, u"0010"_s}, {u"b1"_s, u"ANKARA"_s}});
    struct Case
    {
        QString firmBranch;
        QStringList entries; // empty: the branch box is hidden
        QString proposal;
    };
    const Case cases[] = {
        {u"İZMİR"_s, {u"İZMİR"_s, u"MERKEZ"_s, u"ANKARA"_s}, u"0006"_s},
        {u"MERKEZ"_s, {u"MERKEZ"_s}, u"0001"_s}, // the head office's own cards
        {u"-"_s, {}, u"0011"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firmBranch.toStdString());
        s.firmBranch = c.firmBranch;
        s.branchList = {u"MERKEZ"_s, u"İZMİR"_s, QString(), u"ANKARA"_s};
        Form2 *screen = open();
        auto *branches = box<QComboBox>(screen, "Combo44");
        QStringList entries;
        for (int i = 0; i < branches->count(); ++i)
            entries << branches->itemText(i);
        EXPECT_EQ(box(screen, "Frame1")->isHidden(), c.entries.isEmpty());
        if (!c.entries.isEmpty()) {
            EXPECT_EQ(entries, c.entries);
        }
        box(screen, "Text2")->setFocus();
        key(Qt::Key_F5);
        EXPECT_EQ(box<QLineEdit>(screen, "Text2")->text(), c.proposal);
        box<QAbstractButton>(screen, "Cmipt")->click();
        ScreenRegistry::instance().unload(u"Form2"_s);
    }
}

TEST_F(Form2Test, TypedAmountsAreStoredAsOneNumberOrRefusedNamingTheBox)
{
    struct Case
    {
        const char *typed;
        const char *stored; // nullptr: refused
    };
    const Case cases[] = {
        {"1500", "1500"},
        {"1500,00", "1500"},
        {"1500.00", "1500"},
        {"1,500.00", "1500"},
        {"1.500,00", nullptr},
        {"12a", nullptr},
        {"", "0"},
        {"-0,5", nullptr}, // no negative limit
    };
    Form2 *screen = open();
    auto *limit = box<MoneyBox>(screen, "Text1");
    int n = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        dialogs->entries.clear();
        const QString code = u"T%1"_s.arg(++n);
        box(screen, "Text2")->setFocus();
        key(Qt::Key_F5);
        box<QLineEdit>(screen, "Text2")->setText(code);
        box(screen, "Text3")->setFocus();
        type(u"FİRMA "_s + code);
        limit->setFocus();
        type(QString::fromLatin1(c.typed));
        key(Qt::Key_F2);
        if (!c.stored) {
            ASSERT_EQ(dialogs->entries.size(), 1);
            const QString said = dialogs->entries[0].text;
            EXPECT_TRUE(said.startsWith(u"Risk Limiti: \""_s + QString::fromLatin1(c.typed) + u'"'))
                << said.toStdString();
            EXPECT_EQ(focused(), u"Text1"_s);
            EXPECT_EQ(limit->text(), QString::fromLatin1(c.typed)) << "the text stays as typed";
            EXPECT_TRUE(box(screen, "Frame3")->isHidden()) << "refused before the opening panel";
            EXPECT_EQ(screen->mode(), CardMode::New);
            EXPECT_FALSE(shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, code}}).found);
            box<QAbstractButton>(screen, "Cmipt")->click();
            continue;
        }
        EXPECT_EQ(focused(), u"Text26"_s);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
        const NamedRow row = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, code}});
        ASSERT_TRUE(row.found);
        EXPECT_EQ(ToMoney(row.value(u"risklimiti"_s)), *Money::parse(QString::fromLatin1(c.stored)));
    }

    // The opening balance of the report: never 1.50 for "1.500,00".
    box(screen, "Text2")->setFocus();
    key(Qt::Key_F5);
    box<QLineEdit>(screen, "Text2")->setText(u"D1"_s);
    box(screen, "Text3")->setFocus();
    type(u"DEVİR FİRMA"_s);
    key(Qt::Key_F2);
    dialogs->entries.clear();
    type(u"1.500,00"_s);
    key(Qt::Key_Return); // Enter goes nowhere from a text that does not read
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Devir Borcu: \"1.500,00\""_s));
    EXPECT_EQ(focused(), u"Text26"_s);
    EXPECT_FALSE(shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"D1"_s}}).found);
    EXPECT_TRUE(openingRows(u"D1"_s).isEmpty());
    box<MoneyBox>(screen, "Text26")->clear();
    type(u"1,500.00"_s);
    key(Qt::Key_Return);
    key(Qt::Key_Return);
    ASSERT_EQ(openingRows(u"D1"_s).size(), 1);
    EXPECT_EQ(ToMoney(openingRows(u"D1"_s)[0][1]), Money::fromInt(1500));
}

TEST_F(Form2Test, TheCardsDatesComeBackAsTyped)
{
    struct Case
    {
        bool correction;
        const char *cardDate; // typed as digits
        const char *dueDate;
        QDate card, due;
    };
    const Case cases[] = {
        {false, "01032025", "13122026", QDate(2025, 3, 1), QDate(2026, 12, 13)},
        {true, "20052025", "01022026", QDate(2025, 5, 20), QDate(2026, 2, 1)},
        {true, "31122024", "15062025", QDate(2024, 12, 31), QDate(2025, 6, 15)},
    };
    Form2 *screen = open();
    auto *cardDate = box<DateBox>(screen, "maskedbox50");
    auto *dueDate = box<DateBox>(screen, "DTPicker1");
    const auto typeDate = [](DateBox *date, const char *digits) {
        date->clear();
        date->setFocus();
        date->home(false);
        type(QString::fromLatin1(digits));
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.cardDate);
        box(screen, "Text2")->setFocus();
        if (c.correction) {
            loadByCode(screen, u"V1"_s);
            key(Qt::Key_F6);
        } else {
            key(Qt::Key_F5);
            box<QLineEdit>(screen, "Text2")->setText(u"V1"_s);
            box(screen, "Text3")->setFocus();
            type(u"VADE TİCARET"_s);
        }
        typeDate(cardDate, c.cardDate);
        typeDate(dueDate, c.dueDate);
        box(screen, "Text3")->setFocus(); // the date boxes have no keys of their own
        key(Qt::Key_F2);
        key(Qt::Key_Return);
        key(Qt::Key_Return);
        ASSERT_EQ(screen->mode(), CardMode::Browse) << dialogs->texts().join(u" | "_s).toStdString();

        // Another card in between, then this one again from the database.
        cardDate->setDate(QDate(2000, 1, 1));
        dueDate->setDate(QDate(2000, 1, 1));
        loadByCode(screen, u"V1"_s);
        EXPECT_EQ(cardDate->date(), c.card);
        EXPECT_EQ(dueDate->date(), c.due);
    }
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

TEST_F(Form2Test, DiscountLinesAndAccountingCodesNeedTheirRightsAndAnOpenFirm)
{
    ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"stok"_s)));
    ASSERT_TRUE(firm.db().insertRow(u"stok"_s, {{u"stokkodu"_s, u"K1"_s}, {u"stokismi"_s, u"KUM"_s}}).ok);
    cardOnFile(u"0042"_s, u"KUZEY GIDA"_s);
    auto discountLine = [this] {
        if (count(u"iskontolar"_s) == 0)
            insert(u"iskontolar"_s,
                   {{u"ckod"_s, u"0042"_s},
                    {u"stok"_s, u"KUM"_s},
                    {u"skod"_s, u"-"_s},
                    {u"isk"_s, amount("5")},
                    {u"isk_tl"_s, amount("0")}});
    };
    struct Case
    {
        const char *name;
        std::function<void(Session &)> take;
        bool discounts, accounting;
    };
    const Case cases[] = {
        {"MERKEZ without the delete right", [](Session &s) { s.rightDelete = 0; }, false, true},
        {"a locked firm", [](Session &s) { s.firmLocked = 1; }, false, false},
        {"no card edit right", [](Session &s) { s.rightCardEdit = 0; }, true, false},
        {"every right", [](Session &) {}, true, true},
    };
    Form2 *screen = open();
    auto click = [&](const char *name) { box<QAbstractButton>(screen, name)->click(); };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.grantAllRights();
        s.firmLocked = 0;
        s.currentUserName = u"MERKEZ"_s;
        c.take(s);
        discountLine();
        dialogs->entries.clear();
        loadByCode(screen, u"0042"_s);
        auto *entry = box(screen, "Frame5");
        for (const char *command : {"Command12", "Command16"}) {
            entry->hide();
            box<Grid>(screen, "MSFlexGrid1")->setRow(1);
            click(command);
            EXPECT_EQ(entry->isVisible(), c.discounts) << command;
        }
        // The entry panel's save, reached however the panel came up.
        entry->show();
        box<QLineEdit>(screen, "Text8")->setText(u"KUM"_s);
        box<QLineEdit>(screen, "Text16")->setText(u"7"_s);
        click("Command18");
        EXPECT_EQ(ToMoney(shared.db().scalar(u"SELECT isk FROM iskontolar"_s).value),
                  Money::fromInt(c.discounts ? 7 : 5));
        dialogs->answers = c.discounts ? QList<Answer> {Answer::Yes} : QList<Answer> {};
        box<Grid>(screen, "MSFlexGrid1")->setRow(1);
        click("Command13");
        EXPECT_EQ(count(u"iskontolar"_s), c.discounts ? 0 : 1);

        click("Command20");
        box<QLineEdit>(screen, "Text23")->setText(u"120.01"_s);
        auto *codes = box<Grid>(screen, "MSFlexGrid2");
        codes->setText(1, 0, u"120.01.001"_s);
        codes->setText(1, 1, u"MERKEZ ŞUBE"_s);
        click("Command22");
        const QString mainCode = shared.db().scalar(u"SELECT b2 FROM musteri"_s).toString();
        EXPECT_EQ(mainCode == u"120.01"_s, c.accounting);
        EXPECT_EQ(count(u"muhasebe"_s), c.accounting ? 1 : 0);
        EXPECT_EQ(dialogs->entries.size(), c.discounts ? 1 : 0); // only the delete's question
        ASSERT_TRUE(shared.db().exec(u"UPDATE musteri SET b2 = NULL"_s).ok);
        ASSERT_TRUE(shared.db().exec(u"DELETE FROM muhasebe"_s).ok);
    }
}

TEST_F(Form2Test, F11InTheTaxNumberFillsTheCardsOwnBoxesFromTheIntegrator)
{
    ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"entegrator"_s)));
    cardOnFile(u"0042"_s, u"KUZEY"_s);
    IntegratorScope integrator;
    integrator->replies = {TaxpayerReply::of(
        u"{\"ALIAS\": \"urn:mail:pk@kuzey.com\",\"TITLE\": \"KUZEY GIDA TİCARET A.Ş.\",\"REGISTER_TIME\": \"2020\"}"_s)};
    Form2 *screen = open(AccountCardRequest {u"0042"_s, false, {}});
    auto *tax = box<QLineEdit>(screen, "Text14");
    tax->setFocus();
    tax->setText(u"1234567890"_s);
    EXPECT_FALSE(box<QCheckBox>(screen, "Check1")->isChecked());
    dialogs->answers = {Answer::Yes, Answer::Yes};
    key(Qt::Key_F11);

    EXPECT_EQ(integrator->calls.size(), 1);
    EXPECT_TRUE(box<QCheckBox>(screen, "Check1")->isChecked());
    EXPECT_EQ(box<QLineEdit>(screen, "Text31")->text(), u"urn:mail:pk@kuzey.com"_s);
    EXPECT_EQ(box<QLineEdit>(screen, "Text3")->text(), u"KUZEY GIDA TİCARET A.Ş."_s);
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(focused(), u"Text14"_s);
    screen->grab().save(u"/tmp/form2_taxpayer_check.png"_s);

    // The button asks the same; the stand-in's failure leaves the box checked as it was.
    EInvoiceIntegrator::install(nullptr);
    dialogs->entries.clear();
    box<QAbstractButton>(screen, "Command199")->click();
    EXPECT_TRUE(box<QCheckBox>(screen, "Check1")->isChecked());
    EXPECT_EQ(dialogs->texts(), QStringList {u"E-Fatura Sorgusu Yapılamadı!\n"_s + noIntegratorText()});
}

// The new card's mode shows the cancel button and the mode text in the bar: at the window's usual
// width and at a narrow one, no box moves from under the pointer as they appear or go.
TEST_F(Form2Test, TheBoxesStayWhereTheyWereAsANewCardBeginsAndEnds)
{
    Form2 *screen = open();
    for (const int width : {1100, 760}) {
        SCOPED_TRACE(width);
        screen->resize(width, 700);
        QApplication::processEvents();
        const auto places = [&] {
            QList<QPoint> at;
            for (const char *name : {"Text2", "Text3", "Text4", "Command4", "Command6"})
                at << box(screen, name)->mapTo(screen, QPoint(0, 0));
            return at;
        };
        const QList<QPoint> before = places();
        box<QAbstractButton>(screen, "Command1")->click();
        QApplication::processEvents();
        ASSERT_EQ(screen->mode(), CardMode::New);
        shootScreen(screen, u"cari-tanimi-yeni-%1.png"_s.arg(width));
        EXPECT_EQ(places(), before);
        box<QAbstractButton>(screen, "Cmipt")->click();
        QApplication::processEvents();
        ASSERT_EQ(screen->mode(), CardMode::Browse);
        EXPECT_EQ(places(), before);
    }
}
