// Screens opened from the navigation tree as its user opens them, by Enter on the node: the
// screen takes the keys at once, without a click.
#include "main_window_screens.h"
#include "shell/command_dispatch.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTreeWidget>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class TreeKeysTest : public MainWindowScreensTest
{
protected:
    // Enter on the tree's node `key`, the tree holding the keys as it does between screens.
    QWidget *openFromTree(const QString &key, const QString &screen)
    {
        window->tree()->setFocus();
        settleEvents();
        if (QTreeWidgetItem *node = window->findNode(key)) {
            window->tree()->setCurrentItem(node);
            QTest::keyClick(window->tree(), Qt::Key_Return);
        } else {
            window->dispatchKey(key);
        }
        settleEvents();
        return ScreenRegistry::instance().find(screen);
    }
};

TEST_F(TreeKeysTest, AScreenOpenedFromTheTreeTakesItsNewRecordKeyWithoutAClick)
{
    const struct
    {
        const char *node, *screen, *banner;
    } cases[] = {{"onakufa4", "Form513", "Label25"}, {"nakusu", "Form503", "Label2"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.screen);
        QWidget *screen = openFromTree(QString::fromLatin1(c.node), QString::fromLatin1(c.screen));
        ASSERT_TRUE(screen);
        QWidget *keys = QApplication::focusWidget();
        ASSERT_TRUE(keys && screen->isAncestorOf(keys)) << focusedName().toStdString();
        press(Qt::Key_F5);
        EXPECT_EQ(screen->findChild<QLabel *>(QString::fromLatin1(c.banner))->text(), u"YENİ KAYIT"_s);
        dialogs->answers = {Answer::Yes, Answer::Yes};
        ScreenRegistry::instance().unload(QString::fromLatin1(c.screen));
        settleEvents();
        dialogs->entries.clear();
    }
}

// A picture button first in a screen's focus order would take the keys, and no key of the
// screen is bound to it.
TEST_F(TreeKeysTest, EveryScreenOpenedFromTheTreeHasTheKeysInOneOfItsBoxes)
{
    int opened = 0;
    for (const shell::Command &c : shell::treeCommands()) {
        if (c.kind != shell::CommandKind::Screen)
            continue;
        SCOPED_TRACE(c.key.toStdString());
        dialogs->answers = QList<Answer>(8, Answer::No);
        if (QWidget *screen = openFromTree(c.key, c.screen)) {
            ++opened;
            const QWidget *keys = QApplication::focusWidget();
            EXPECT_TRUE(keys && screen->isAncestorOf(keys) && !qobject_cast<const QAbstractButton *>(keys))
                << c.screen.toStdString() << ": " << focusedName().toStdString();
        }
        dialogs->answers = QList<Answer>(8, Answer::Yes);
        ScreenRegistry::instance().unload(c.screen);
        settleEvents();
        dialogs->entries.clear();
    }
    EXPECT_GT(opened, 100);
}

} // namespace
} // namespace zepo::test
