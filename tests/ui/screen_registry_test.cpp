#include "bank/requests.h"
#include "core/login_state.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <gtest/gtest.h>

#include <QCloseEvent>
#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace zepo;

TEST(ScreenRegistry, ShowFindUnload)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.clear();
    int made = 0;
    r.registerScreen(QStringLiteral("Form7"), [&made](Session &) {
        ++made;
        return new QWidget;
    });
    EXPECT_EQ(r.show(QStringLiteral("FormYok")), nullptr);
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    QWidget *w = r.show(QStringLiteral("Form7"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->objectName(), QStringLiteral("Form7"));
    EXPECT_EQ(r.show(QStringLiteral("Form7")), w); // shown again, not made again
    EXPECT_EQ(made, 1);
    r.unload(QStringLiteral("Form7"));
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    r.unload(QStringLiteral("Form7"));
    r.show(QStringLiteral("Form7"))->close(); // closing deletes and forgets it
    QCoreApplication::processEvents();
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    EXPECT_EQ(made, 2);
    r.clear();
}

namespace {

class Receiver : public QWidget, public ScreenArgsReceiver
{
public:
    explicit Receiver(Session &session)
        : session(session)
    {
    }
    void applyArguments(const ScreenArgs &arguments) override { received << arguments; }
    Session &session;
    QList<ScreenArgs> received;
};

} // namespace

TEST(ScreenRegistry, ScreensGetTheirSessionAndEveryRequestAndTheirCloseIsSignalled)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.clear();
    Session other;
    r.setSession(&other);
    r.add<Receiver>(QStringLiteral("Form405"));
    QStringList closed;
    const QMetaObject::Connection noted = QObject::connect(
        &r, &ScreenRegistry::screenClosed, [&closed](const QString &name) { closed << name; });

    auto *screen = static_cast<Receiver *>(r.show(QStringLiteral("Form405"), BankReportPreset {2}));
    ASSERT_TRUE(screen);
    EXPECT_EQ(&screen->session, &other);
    r.show(QStringLiteral("Form405"));
    EXPECT_EQ(screen->received, (QList<ScreenArgs> {BankReportPreset {2}, ScreenArgs {}}));

    r.unload(QStringLiteral("Form405"));
    EXPECT_EQ(closed, QStringList {QStringLiteral("Form405")});
    r.show(QStringLiteral("Form405"))->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(closed.size(), 2);
    QObject::disconnect(noted);
    r.clear();
}

TEST(ScreenRegistry, ShowingAnOpenScreenMakesItTheActiveOneOfTheDocumentArea)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.clear();
    QMdiArea area;
    r.setHost([&area](QWidget *screen) { area.addSubWindow(screen)->show(); });
    r.add<Receiver>(QStringLiteral("Form2"));
    r.add<Receiver>(QStringLiteral("Form185"));
    area.resize(800, 600);
    area.show();
    QWidget *card = r.show(QStringLiteral("Form2"));
    QWidget *list = r.show(QStringLiteral("Form185"));
    ASSERT_TRUE(card && list);
    ASSERT_EQ(area.activeSubWindow(), list->parentWidget());

    // What the screen's activation sees: its request is in already.
    qsizetype requestsWhenActivated = -1;
    QObject::connect(&area, &QMdiArea::subWindowActivated, card, [&](QMdiSubWindow *w) {
        if (w == card->parentWidget())
            requestsWhenActivated = static_cast<Receiver *>(card)->received.size();
    });
    EXPECT_EQ(r.show(QStringLiteral("Form2"), CallerPreset {QStringLiteral("KD")}), card);
    EXPECT_EQ(area.activeSubWindow(), card->parentWidget());
    EXPECT_EQ(area.subWindowList(QMdiArea::StackingOrder).constLast(), card->parentWidget()) << "raised";
    EXPECT_EQ(requestsWhenActivated, 2);
    r.clear();
}

TEST(ScreenRegistry, AnAnswerReachesTheCallerOfTheLastShowOnceAndNeverAClosedCaller)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.clear();
    r.registerScreen(QStringLiteral("Form185"), [](Session &) { return new QWidget; });
    QWidget first, second;
    first.show();
    second.show();
    QStringList toFirst, toSecond;
    const auto ask = [&r](QWidget &caller, QStringList &into) {
        return r.show(QStringLiteral("Form185"), {},
                      replyTo<QString>(&caller, [&into](const QString &code) { into << code; }));
    };
    struct Case
    {
        const char *name;
        std::function<QWidget *()> steps;
        QStringList first, second;
    };
    const QList<Case> cases {
        {"one caller", [&] { return ask(first, toFirst); }, {QStringLiteral("C1")}, {}},
        {"the second caller of the open list",
         [&] {
             ask(first, toFirst);
             return ask(second, toSecond);
         },
         {},
         {QStringLiteral("C1")}},
        {"shown again without a reply",
         [&] {
             ask(first, toFirst);
             return r.show(QStringLiteral("Form185"));
         },
         {},
         {}},
        {"the caller closed",
         [&] {
             QWidget *list = ask(first, toFirst);
             first.close();
             return list;
         },
         {},
         {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        toFirst.clear();
        toSecond.clear();
        first.show();
        QWidget *list = c.steps();
        ASSERT_TRUE(list);
        EXPECT_EQ(r.answer(list, QStringLiteral("C1")), !(c.first.isEmpty() && c.second.isEmpty()));
        EXPECT_FALSE(r.answer(list, QStringLiteral("C2"))) << "answered once";
        EXPECT_FALSE(r.awaitsAnswer(list));
        EXPECT_EQ(toFirst, c.first);
        EXPECT_EQ(toSecond, c.second);
        r.unload(QStringLiteral("Form185"));
    }

    // A caller gone before the answer hears nothing; an answer of another type is not taken.
    QStringList heard;
    {
        QWidget gone;
        ask(gone, heard);
    }
    EXPECT_FALSE(r.answer(r.find(QStringLiteral("Form185")), QStringLiteral("C3")));
    ask(first, heard);
    EXPECT_TRUE(r.answer(r.find(QStringLiteral("Form185")), 42));
    EXPECT_TRUE(heard.isEmpty());
    r.clear();
}

namespace {

// A screen whose close is answered No while `refuses` holds.
class Reluctant : public QWidget
{
public:
    explicit Reluctant(Session &) { }
    bool refuses = true;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuses)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

} // namespace

TEST(ScreenRegistry, AScreenThatRefusesItsCloseStaysLoadedAndOpenAndUnloadSaysSo)
{
    ScreenRegistry &r = ScreenRegistry::instance();
    r.clear();
    QMdiArea area;
    r.setHost([&area](QWidget *screen) { area.addSubWindow(screen)->show(); });
    r.add<Reluctant>(QStringLiteral("Form7"));
    r.registerScreen(QStringLiteral("Form1"), [](Session &) { return new QWidget; });
    area.show();
    QStringList closed;
    const QMetaObject::Connection noted = QObject::connect(
        &r, &ScreenRegistry::screenClosed, [&closed](const QString &name) { closed << name; });
    auto *invoice = static_cast<Reluctant *>(r.show(QStringLiteral("Form7")));
    r.show(QStringLiteral("Form1"));
    QWidget caller;
    caller.show();
    r.show(QStringLiteral("Form7"), {}, replyTo<QString>(&caller, [](const QString &) {}));

    EXPECT_FALSE(r.unload(QStringLiteral("Form7")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(r.find(QStringLiteral("Form7")), invoice);
    EXPECT_TRUE(invoice->isVisible());
    EXPECT_TRUE(invoice->parentWidget()->isVisible()) << "its frame stays";
    EXPECT_TRUE(r.awaitsAnswer(invoice)) << "its caller still waits";
    EXPECT_FALSE(r.unloadAll());
    EXPECT_EQ(r.loadedNames(), QStringList {QStringLiteral("Form7")}) << "the others go";
    EXPECT_EQ(closed, QStringList {QStringLiteral("Form1")});
    EXPECT_EQ(r.find(QStringLiteral("Form1")), nullptr);

    // Answered Yes the next time, it goes like any other.
    invoice->refuses = false;
    EXPECT_TRUE(r.unload(QStringLiteral("Form7")));
    EXPECT_EQ(r.find(QStringLiteral("Form7")), nullptr);
    EXPECT_EQ(closed, (QStringList {QStringLiteral("Form1"), QStringLiteral("Form7")}));
    EXPECT_TRUE(r.unload(QStringLiteral("Form7"))) << "nothing to unload";
    QObject::disconnect(noted);
    r.clear();
}
