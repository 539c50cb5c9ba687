// The tanker list: its columns, the hand-back through the timer of the tanker screen that
// asked, and a list that reads its tankers again each time it is shown.
#include "lists_fixture.h"
#include "lookups/Form401.h"
#include "lookups/tanker_list.h"
#include "screen_driver.h"

#include <QTimer>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::AnsweringCaller;
using zepo::test::expireTimer;
using zepo::test::ListsTest;
using zepo::test::waitUntil;

namespace {

// A tanker screen: its timer loads the tanker the list handed back.
class TankerScreen : public QWidget
{
public:
    explicit TankerScreen(const QString &tag)
    {
        Timer1.setInterval(10);
        QObject::connect(&Timer1, &QTimer::timeout, this, [this] {
            Timer1.stop();
            loaded << handoffs().passedRecordKey;
        });
        setTankerPickTimer(tag, &Timer1);
    }
    QTimer Timer1;
    AnsweringCaller *picker = &caller;
    AnsweringCaller caller;
    QStringList loaded;
};

class TankerListTest : public ListsTest
{
protected:
    void tanker(int no, const QString &plate, const char *filled, const char *sold, const char *left) const
    {
        insert(firm.db(), u"ttanit"_s,
               {{u"kno"_s, no},
                {u"plaka"_s, plate},
                {u"depo"_s, u"MOTORİN"_s},
                {u"hacim"_s, amount("30000.5")},
                {u"dolum"_s, amount(filled)},
                {u"satis"_s, amount(sold)},
                {u"kalan"_s, amount(left)}});
    }
    static bool filled(Form401 &form) { return form.grid()->hasDataRows(); }
};

} // namespace

TEST_F(TankerListTest, ShowsTheTankersByPlate)
{
    tanker(2, u"34 TNK 02"_s, "12345.6", "2345", "10000.6");
    tanker(1, u"06 TNK 01"_s, "0", "0", "0");
    const TankerRows rows = tankerListRows(firm.db());
    ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
    ASSERT_EQ(rows.rows.size(), 2);
    const TankerListRow &empty = rows.rows[0];
    EXPECT_EQ(empty.plate, u"06 TNK 01"_s);
    EXPECT_EQ(QStringList({empty.filled, empty.sold, empty.remaining}), QStringList({{}, {}, {}}))
        << "nothing filled, sold or left shows empty";
    const TankerListRow &full = rows.rows[1];
    EXPECT_EQ(full.volume, u"30000.5"_s);
    EXPECT_EQ(QStringList({full.filled, full.sold, full.remaining}),
              QStringList({u"12,346"_s, u"2,345"_s, u"10,001"_s}));
    EXPECT_EQ(full.no, u"2"_s);
}

TEST_F(TankerListTest, HandsTheTankerBackThroughTheTimerOfTheScreenThatAsked)
{
    tanker(2, u"34 TNK 02"_s, "100", "0", "100");
    tanker(5, u"35 TNK 05"_s, "200", "50", "150");
    TankerScreen card(u"402"_s), operations(u"403"_s);
    card.show();
    auto *form = qobject_cast<Form401 *>(card.picker->open(u"Form401"_s, u"402"_s));
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), u"TANKER LİSTESİ"_s);
    ASSERT_TRUE(waitUntil([&] { return filled(*form); }));
    EXPECT_EQ(column(form->grid(), 0), (QStringList {u"34 TNK 02"_s, u"35 TNK 05"_s}));
    form->grid()->setRow(2);
    QTest::keyClick(form->grid(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !card.loaded.isEmpty(); }));
    EXPECT_EQ(card.loaded, QStringList {u"5"_s});
    EXPECT_TRUE(operations.loaded.isEmpty());
    EXPECT_EQ(handoffs().callerTag, u"402"_s) << "the tag stays";

    // Opened from the tree with an earlier tag of the operations screen, on an empty list:
    // 0 goes to that screen.
    firm.db().exec(u"DELETE FROM ttanit"_s);
    handoffs().callerTag = u"403"_s;
    ScreenRegistry::instance().show(u"Form401"_s);
    form = qobject_cast<Form401 *>(ScreenRegistry::instance().find(u"Form401"_s));
    ASSERT_TRUE(form);
    expireTimer(form->findChild<QTimer *>(u"Timer1"_s)); // the list fills itself just after it shows
    QTest::keyClick(form->grid(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !operations.loaded.isEmpty(); }));
    EXPECT_EQ(operations.loaded, QStringList {u"0"_s});
}

TEST_F(TankerListTest, ReadsTheTankersAgainEachTimeItIsShown)
{
    tanker(1, u"06 TNK 01"_s, "10", "0", "10");
    Form401 form(session());
    form.show();
    ASSERT_TRUE(waitUntil([&] { return filled(form); }));
    form.hide();
    tanker(2, u"07 TNK 02"_s, "10", "0", "10");
    form.show();
    ASSERT_TRUE(waitUntil([&] { return form.grid()->rows() == 3; })) << form.grid()->rows();
    EXPECT_EQ(column(form.grid(), 8), (QStringList {u"1"_s, u"2"_s}));
}

// The list's fill just after it shows waits for a box standing over the screens, and comes at the
// next tick once the box is closed.
TEST_F(TankerListTest, TheFillWaitsForABoxStandingAndComesOnceItIsClosed)
{
    tanker(1, u"06 TNK 01"_s, "10", "0", "10");
    zepo::test::DialogsScope dialogs;
    Form401 form(session());
    form.show();
    auto *fill = form.findChild<QTimer *>(u"Timer1"_s);
    ASSERT_TRUE(fill);
    bool filledBehindTheBox = true;
    dialogs->shown = [&](const zepo::test::ScriptedDialogs::Entry &) {
        expireTimer(fill);
        filledBehindTheBox = filled(form);
    };
    say(u"Kayıt Yapıldı."_s);
    dialogs->shown = {};
    EXPECT_FALSE(filledBehindTheBox);
    EXPECT_TRUE(fill->isActive()) << "tried again at its next tick";
    expireTimer(fill);
    EXPECT_TRUE(filled(form));
}
