// The dispatch note screen driven by keys: opened by each kind from the tree, a note typed and
// saved through its transport panel, the sales number check, and the close while typing.
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/requests.h"
#include "orders/dispatch/Form63.h"
#include "orders/dispatch/dispatch_save.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/line_grid.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <string_view>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace orders;

const QString purchaseCaption = u"ALIŞ İRSALİYESİ"_s;
const QString salesCaption = u"SATIŞ İRSALİYESİ"_s;

class Form63Test : public ::testing::Test
{
protected:
    Form63Test()
    {
        const Database &db = m_db.db();
        EXPECT_TRUE(db.exec(u"UPDATE kno SET d2kno = 41, d3kno = 7, ftkno = 100"_s).ok);
        insertRow(db, u"parametre"_s, {{u"b2"_s, money("1")}});
        insertRow(db, u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ACME"_s}});
        insertRow(db, u"stok"_s,
                  {{u"stokkodu"_s, u"S1"_s},
                   {u"stokismi"_s, u"VİDA"_s},
                   {u"satis fiyati1"_s, money("10")},
                   {u"kdv orani"_s, money("20")}});
        Session &s = session();
        s.firmConnection = s.sharedConnection = s.masterConnection = db;
        s.rightInvoices = s.rightEdit = s.rightDelete = 1;
        ScreenRegistry::instance().add<Form63>(u"Form63"_s);
    }

    Form63 *open(const QString &caption)
    {
        auto *screen = static_cast<Form63 *>(
            ScreenRegistry::instance().show(u"Form63"_s, DocumentPreset {{}, caption}));
        screen->resize(1200, 800);
        activateScreen(screen);
        return screen;
    }
    template<class T = QLineEdit> T *box(const QString &name) { return boxOf<T>(screen, name); }
    void key(const QString &name, Qt::Key k)
    {
        pressKey(box<QWidget>(name), k);
        settleEvents();
    }
    // A new note for C1 walked through its header by Enter, up to the grid.
    void startNote()
    {
        key(u"Text1"_s, Qt::Key_F5);
        ASSERT_EQ(screen->mode(), Form63::Mode::New);
        EXPECT_EQ(box(u"Text6"_s)->text(), u"A"_s);
        EXPECT_EQ(box(u"Text7"_s)->text(), u"42"_s);
        EXPECT_EQ(box(u"Text8"_s)->text(), u"8"_s);
        box(u"Text1"_s)->setText(u"C1"_s);
        key(u"Text1"_s, Qt::Key_Return);
        EXPECT_EQ(box(u"Text2"_s)->text(), u"ACME"_s);
        for (const char *from : {"MaskEdBox1", "MaskEdBox2", "Text6", "Text7", "Text8"}) {
            EXPECT_EQ(focusedName(), QString::fromLatin1(from));
            key(QString::fromLatin1(from), Qt::Key_Return);
        }
        EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    }

    ProgramDir home;
    ProcessStateScope state;
    DialogsScope dialogs;
    FreshDatabase m_db {Contents::Firm};
    Form63 *screen = nullptr;
};

TEST_F(Form63Test, EachNodeOpensAnEmptyScreenOfItsKind)
{
    for (const auto &[caption, kind, receiver] :
         {std::tuple {purchaseCaption, DispatchKind::Purchase, u"TESLİM ALAN"_s},
          std::tuple {salesCaption, DispatchKind::Sales, u"TESLİM EDEN"_s}}) {
        screen = open(caption);
        EXPECT_EQ(box<QLabel>(u"Label21"_s)->text(), caption);
        EXPECT_EQ(box<QLabel>(u"Label22"_s)->text(), receiver);
        EXPECT_EQ(screen->kind(), kind);
        EXPECT_EQ(screen->mode(), Form63::Mode::View);
        EXPECT_FALSE(box<QLabel>(u"Label25"_s)->isVisible());
        EXPECT_TRUE(box(u"Text1"_s)->text().isEmpty());
        EXPECT_EQ(focusedName(), u"Text1"_s);
        screen->grab().save(u"/tmp/ord68b-form63-"_s + caption.left(1) + u".png"_s);
        EXPECT_TRUE(screen->close());
        settleEvents();
    }
}

TEST_F(Form63Test, ANoteTypedByKeysIsSavedFromTheTransportPanelAndShownBack)
{
    screen = open(purchaseCaption);
    startNote();
    screen->FillDispatchStockLine(u"S1"_s);
    auto *grid = box<LineGrid>(u"MSFlexGrid1"_s);
    EXPECT_EQ(grid->text(1, LineGrid::Code), u"S1"_s);
    EXPECT_EQ(screen->shownNote().totals.grandTotal, Money::fromInt(12));
    // Typed into the price the digits and the point make one number.
    grid->setCol(LineGrid::Price);
    grid->setFocus();
    for (const char c : {'1', '2', '.', '5'})
        QTest::keyClick(QApplication::focusWidget(), c);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(grid->line(1).price, *Money::parse(u"12.5"));

    key(u"MSFlexGrid1"_s, Qt::Key_PageUp);
    ASSERT_TRUE(box<QGroupBox>(u"Frame2"_s)->isVisible());
    EXPECT_EQ(focusedName(), u"Text29"_s);
    typeText(box(u"Text29"_s), u"34 AB 12"_s);
    key(u"Text29"_s, Qt::Key_Return);
    typeText(box(u"Text36"_s), u"100"_s);
    key(u"Text36"_s, Qt::Key_Return);
    typeText(box(u"Text35"_s), u"18"_s);
    key(u"Text35"_s, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text32"_s);
    typeText(box(u"Text32"_s), u"ALİ"_s);
    screen->grab().save(u"/tmp/ord68b-form63-panel.png"_s);
    key(u"Text32"_s, Qt::Key_Return);

    EXPECT_TRUE(dialogs->said(dispatchSavedMessage()));
    EXPECT_EQ(screen->mode(), Form63::Mode::View);
    EXPECT_FALSE(box<QLabel>(u"Label25"_s)->isVisible());
    EXPECT_FALSE(box<QGroupBox>(u"Frame2"_s)->isVisible());
    EXPECT_EQ(screen->noteKey(), 101);
    const Rows stored = m_db.db().rows(u"SELECT talan, ttutar, plaka, gtop FROM irsana WHERE evr = 101"_s);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.first().value(0).toString(), u"ALİ"_s);
    EXPECT_EQ(ToMoney(stored.first().value(1)), Money::fromInt(118));
    EXPECT_EQ(stored.first().value(2).toString(), u"34 AB 12"_s);
    EXPECT_EQ(ToMoney(stored.first().value(3)), Money::fromInt(15));
    EXPECT_EQ(box(u"Text20"_s)->text(), Money::fromInt(118).format(session().amountDecimals));
    EXPECT_EQ(box(u"Text27"_s)->text(), u"ALİ"_s);
    screen->grab().save(u"/tmp/ord68b-form63-saved.png"_s);
    EXPECT_TRUE(screen->close()); // nothing asked outside the modes
}

// As on the order: the quantity typed after the code and Enter is the quantity.
TEST_F(Form63Test, ALineTypedCodeEnterQuantityEnterKeepsTheQuantityTyped)
{
    screen = open(salesCaption);
    startNote();
    auto *grid = box<LineGrid>(u"MSFlexGrid1"_s);
    grid->setRow(1);
    grid->setCol(LineGrid::Code);
    for (const char *typed : {"S1", "5"}) {
        for (const char c : std::string_view(typed))
            QTest::keyClick(QApplication::focusWidget(), c);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }
    EXPECT_EQ(grid->text(1, LineGrid::Name), u"VİDA"_s);
    EXPECT_EQ(grid->line(1).quantity, Money::fromInt(5));
    EXPECT_EQ(grid->line(1).price, Money::fromInt(10));
    EXPECT_EQ(grid->col(), int(LineGrid::Price));
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
    dialogs->answers = {Answer::Yes}; // closing the note unsaved
    EXPECT_TRUE(screen->close());
}

TEST_F(Form63Test, OnlyASalesNoteOutsideEditKeepsTheCursorOnATakenNumber)
{
    insertRow(m_db.db(), u"irsana"_s,
              {{u"seri"_s, u"A"_s}, {u"no"_s, money("42")}, {u"evr"_s, money("90")}, {u"belge"_s, u"A"_s}});
    for (const auto &[caption, stays] :
         {std::pair {salesCaption, true}, std::pair {purchaseCaption, false}}) {
        screen = open(caption);
        key(u"Text1"_s, Qt::Key_F5);
        box(u"Text7"_s)->setFocus();
        key(u"Text7"_s, Qt::Key_Return);
        EXPECT_EQ(focusedName(), stays ? u"Text7"_s : u"Text8"_s) << caption.toStdString();
        dialogs->answers = {Answer::Yes};
        EXPECT_TRUE(screen->close());
        settleEvents();
    }
}

TEST_F(Form63Test, ClosingWhileTypingAsksAndNoKeepsTheScreen)
{
    screen = open(salesCaption);
    key(u"Text1"_s, Qt::Key_F5);
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(screen->close());
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().text, u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(screen->close());
}

} // namespace
} // namespace zepo::test
