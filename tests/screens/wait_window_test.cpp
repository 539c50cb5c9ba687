// Screens in the main window that run long work behind the wait window, driven by keys: the wait
// window says what it waits for, the keys stay where the user had them, and what the work
// computed stays on the screen.
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "main_window_screens.h"
#include "rows.h"

#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPaintEvent>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class WaitWindowTest : public MainWindowScreensTest
{
};

TEST_F(WaitWindowTest, TheSummaryBalanceKeepsWhatItComputedAndTheDateKeepsTheKeys)
{
    const Database &db = session().sharedConnection;
    const QDateTime day(today().addDays(-3), QTime());
    insertRow(db, u"evraklar"_s,
              {{u"musterikodu"_s, u"120.01"_s}, {u"tarih"_s, day}, {u"borc"_s, money("750")}});
    insertRow(db, u"kasa"_s, {{u"tarih"_s, day}, {u"giren"_s, money("300")}});
    insertRow(db, u"personelhareket"_s, {{u"kod"_s, u"P1"_s}, {u"tarih"_s, day}, {u"borc"_s, money("40")}});
    QWidget *screen = open(u"Form10"_s);
    ASSERT_TRUE(screen);
    ASSERT_EQ(focusedName(), u"DTPicker1"_s);

    const auto figures = [screen] {
        QStringList out;
        for (const char *name : {"Text2", "Text3", "Text6", "Text7"})
            out << screen->findChild<QLineEdit *>(QString::fromLatin1(name))->text();
        return out;
    };
    const QStringList shown {u"750.00"_s, u"300.00"_s, u"40.00"_s, u"1,090.00"_s};
    press(Qt::Key_Return);
    EXPECT_EQ(figures(), shown);
    EXPECT_EQ(focusedName(), u"DTPicker1"_s);

    for (const char *name : {"Text2", "Text3", "Text6", "Text7"})
        screen->findChild<QLineEdit *>(QString::fromLatin1(name))->setText(u"0"_s);
    auto *refresh = screen->findChild<QWidget *>(u"Comm"_s);
    refresh->setFocus();
    press(Qt::Key_Space);
    EXPECT_EQ(figures(), shown) << "YENİLE";
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

// A ledger screen that lists a typed code behind the wait window and hands the keys to its list.
struct ListedLedger
{
    const char *screen;
    QList<std::pair<QString, QVariantMap>> rows; // the card and its movements, by table
    const char *code;
};

TEST_F(WaitWindowTest, ALedgerListedBehindTheWaitWindowTakesF5ForANewMovement)
{
    const QDateTime day(today().addDays(-3), QTime());
    const ListedLedger ledgers[] {
        {"Form502",
         {{u"arac"_s, {{u"kod"_s, u"007"_s}, {u"plaka"_s, u"34 ABC 07"_s}, {u"no"_s, money("50")}}}},
         "007"},
        {"Form16",
         {{u"personeltanit"_s, {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"VELİ YILMAZ"_s}}},
          {u"personelhareket"_s, {{u"kod"_s, u"P1"_s}, {u"tarih"_s, day}, {u"borc"_s, money("40")}}}},
         "P1"},
    };
    for (const ListedLedger &ledger : ledgers) {
        SCOPED_TRACE(ledger.screen);
        for (const auto &[table, row] : ledger.rows)
            insertRow(schema::table(table).home == schema::Home::Firm ? session().firmConnection
                                                                      : session().sharedConnection,
                      table, row);
        QWidget *screen = open(QString::fromLatin1(ledger.screen));
        ASSERT_TRUE(screen);
        auto *code = screen->findChild<QLineEdit *>(u"Text1"_s);
        code->setFocus();
        typeText(code, QString::fromLatin1(ledger.code));
        press(Qt::Key_Return);
        EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
        press(Qt::Key_F5);
        EXPECT_TRUE(screen->findChild<QWidget *>(u"Frame1"_s)->isVisible()) << "F5 opens the new movement";
        EXPECT_TRUE(dialogs->entries.isEmpty());
        dialogs->answers = {Answer::Yes, Answer::Yes};
        ScreenRegistry::instance().unload(QString::fromLatin1(ledger.screen));
        settleEvents();
        dialogs->entries.clear();
    }
}

TEST_F(WaitWindowTest, TheWaitWindowShowsItsTextsOverTheScreenWithoutTakingTheKeys)
{
    QWidget *screen = open(u"Form10"_s);
    ASSERT_TRUE(screen);
    QWidget *had = QApplication::focusWidget();
    ASSERT_TRUE(had);
    // A long run says each step as it comes to it.
    for (const QString &text : {u"ÖZET BİLANÇO HESAPLANIYOR"_s, u"DEVİR İŞLEMİ YAPILIYOR...\n1: KASA"_s,
                                u"DEVİR İŞLEMİ YAPILIYOR...\n1: ÇEK-SENET VE BANKA HAREKETLERİ"_s}) {
        SCOPED_TRACE(text.toStdString());
        zepo::services().waitWindow(true, text);
        QWidget *shown = ScreenRegistry::instance().find(u"Form900"_s);
        ASSERT_TRUE(shown);
        EXPECT_TRUE(shown->isVisible());
        EXPECT_EQ(shown->findChild<QLabel *>(u"Label4"_s)->text(), text);
        for (const char *name : {"Label4", "Label1"}) {
            const QLabel *line = shown->findChild<QLabel *>(QString::fromLatin1(name));
            EXPECT_TRUE(line->isVisible()) << name;
            EXPECT_GE(line->height(), line->sizeHint().height()) << name;
            EXPECT_GE(line->width(), line->sizeHint().width()) << name;
        }
        EXPECT_EQ(QApplication::focusWidget(), had);
        const QRect over(shown->mapTo(window, QPoint()), shown->size());
        EXPECT_TRUE(screen->rect().contains(screen->mapFrom(window, over.center()))) << "over the screen";
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            window->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u"/wait-window.png"_s);
    }
    zepo::services().waitWindow(false, {});
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form900"_s));
    EXPECT_EQ(QApplication::focusWidget(), had);
}

// What the widgets of one window paint, on the screen's coordinates.
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(QWidget *window)
    {
        for (QWidget *w : window->findChildren<QWidget *>())
            w->installEventFilter(this);
    }
    QRegion painted;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            const auto *w = static_cast<QWidget *>(watched);
            painted += static_cast<QPaintEvent *>(event)->region().translated(w->mapToGlobal(QPoint()));
        }
        return false;
    }
};

TEST_F(WaitWindowTest, AQuestionAnsweredJustBeforeTheWaitIsPaintedOver)
{
    QWidget *screen = open(u"Form10"_s);
    ASSERT_TRUE(screen);
    // The question stood over the middle of the window; the work after it holds the event loop,
    // so only the wait window's own painting can cover what it left.
    QMessageBox question(QMessageBox::Warning, u"UYARI"_s, u"SEÇİLEN KAYITLAR FATURAYA KAYDEDİLECEKTİR!"_s,
                         QMessageBox::Yes | QMessageBox::No, window);
    // The window keeps its activation, so nothing else marks it to be painted again.
    question.setAttribute(Qt::WA_ShowWithoutActivating);
    question.show();
    settleEvents();
    const QRect covered = question.geometry();
    question.hide();
    PaintWatch watch(window);
    zepo::services().waitWindow(true, {});
    // The wait window paints its own place.
    const QWidget *wait = ScreenRegistry::instance().find(u"Form900"_s);
    ASSERT_TRUE(wait);
    const QRect left = (QRegion(covered) - watch.painted - QRect(wait->mapToGlobal(QPoint()), wait->size()))
                           .boundingRect();
    EXPECT_TRUE(left.isEmpty()) << "not painted: " << left.x() << "," << left.y() << " " << left.width()
                                << "x" << left.height();
    zepo::services().waitWindow(false, {});
    settleEvents();
}

} // namespace
} // namespace zepo::test
