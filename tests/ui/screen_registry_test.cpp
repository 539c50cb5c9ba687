#include "core/login_state.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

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
