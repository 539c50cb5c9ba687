#include "core/main_window_facts.h"

#include <QApplication>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace zepo {

namespace {

QTreeWidget *menuTree()
{
    QWidget *main = mainWindow();
    return main ? main->findChild<QTreeWidget *>(QStringLiteral("menu")) : nullptr;
}

int visibleWidth(QWidget *w)
{
    return w && !w->isHidden() ? w->width() : 0;
}

} // namespace

QWidget *mainWindow()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *w : windows) {
        if (w->objectName() == QStringLiteral("MDIForm1"))
            return w;
    }
    return nullptr;
}

int sidePanelWidth()
{
    QWidget *main = mainWindow();
    return visibleWidth(main ? main->findChild<QWidget *>(QStringLiteral("tbr")) : nullptr);
}

int menuTreeWidth()
{
    return visibleWidth(menuTree());
}

QString firstMenuRootCaption()
{
    QTreeWidget *tree = menuTree();
    return tree && tree->topLevelItemCount() ? tree->topLevelItem(0)->text(0) : QString();
}

bool menuHasCaption(const QString &caption)
{
    QTreeWidget *tree = menuTree();
    if (!tree)
        return false;
    for (QTreeWidgetItemIterator it(tree); *it; ++it) {
        if ((*it)->text(0) == caption)
            return true;
    }
    return false;
}

bool toolbarPictureEnabled(const QString &picture)
{
    QWidget *main = mainWindow();
    QWidget *w = main ? main->findChild<QWidget *>(picture) : nullptr;
    return w && w->isEnabled();
}

} // namespace zepo
