// Every registered screen opened in the main window at two common screen sizes, as it opens and
// again in its new-card mode: no shown button is cut off or lies over another box, and every grid
// column is as wide as the values it shows.
#include "all_screens.h"
#include "master_setup.h"
#include "screen_driver.h"
#include "shell/command_dispatch.h"
#include "shell/firm_session.h"
#include "shell/shell.h"
#include "ui/card_controller.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

// Says nothing and takes every question's default answer: the walk only looks.
class QuietDialogs : public Dialogs
{
public:
    void say(const QString &, Icon, const QString &) override { }
    Answer ask(const QString &, Buttons, Answer defaultAnswer, Icon, const QString &) override
    {
        return defaultAnswer;
    }
    std::optional<QString> input(const QString &, const QString &, const QString &) override { return {}; }
};

QString nameOf(const QWidget *w)
{
    QString name
        = w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
    if (const auto *b = qobject_cast<const QAbstractButton *>(w); b && !b->text().isEmpty())
        name += u" \""_s + b->text() + u'"';
    return name;
}

// The ancestor that cuts `w` off, or nullptr. The chain ends at the window or at a scrolled
// view, whose content may lie beyond its edges.
const QWidget *cutBy(const QWidget *w)
{
    QRect r = w->rect();
    const QWidget *at = w;
    while (const QWidget *parent = at->parentWidget()) {
        r.translate(at->pos());
        if (!parent->rect().contains(r))
            return parent;
        const auto *area = qobject_cast<const QAbstractScrollArea *>(parent->parentWidget());
        if (area && area->viewport() == parent && !qobject_cast<const QMdiArea *>(area))
            return nullptr;
        if (parent->isWindow())
            return nullptr;
        at = parent;
    }
    return nullptr;
}

// The width a button's text takes: its widest line, the frame on either side; a tick box or a
// radio button as wide as it asks to be.
int textWidth(const QAbstractButton *b)
{
    if (qobject_cast<const QCheckBox *>(b) || qobject_cast<const QRadioButton *>(b))
        return b->sizeHint().width();
    int widest = 0;
    for (const QString &line : QString(b->text()).remove(u'&').split(u'\n'))
        widest = std::max(widest, b->fontMetrics().horizontalAdvance(line));
    return widest == 0 ? 0 : widest + 4;
}

// A box stacked under `w` that holds it whole is the ground it stands on, not a box it covers.
bool isGroundOf(const QWidget *sibling, const QWidget *w)
{
    const QObjectList &order = w->parentWidget()->children();
    return order.indexOf(sibling) < order.indexOf(w) && sibling->geometry().contains(w->geometry());
}

// The small buttons Qt's own boxes carry inside them (a line edit's icons, a tab bar's arrows).
bool isPartOfABox(const QWidget *b)
{
    const QWidget *parent = b->parentWidget();
    return qobject_cast<const QLineEdit *>(parent) || qobject_cast<const QAbstractSpinBox *>(parent)
        || qobject_cast<const QComboBox *>(parent) || qobject_cast<const QTabBar *>(parent);
}

void checkButtons(const QWidget *screen, const QString &where, QStringList &faults)
{
    for (const QAbstractButton *b : screen->findChildren<QAbstractButton *>()) {
        if (!b->isVisible() || b->window() != screen->window() || isPartOfABox(b))
            continue;
        if (const QWidget *cut = cutBy(b))
            faults << where + u": "_s + nameOf(b) + u" is cut off by "_s + nameOf(cut);
        if (b->width() < textWidth(b))
            faults << where + u": "_s + nameOf(b) + u" is narrower than its text"_s;
        for (const QObject *o : b->parentWidget()->children()) {
            const auto *sibling = qobject_cast<const QWidget *>(o);
            if (sibling && sibling != b && sibling->isVisible() && !sibling->isWindow()
                && sibling->geometry().intersects(b->geometry()) && !isGroundOf(sibling, b))
                faults << where + u": "_s + nameOf(b) + u" lies over "_s + nameOf(sibling);
        }
    }
}

void checkGrids(const QWidget *screen, const QString &where, QStringList &faults)
{
    for (const QTableView *grid : screen->findChildren<QTableView *>()) {
        if (!grid->isVisible())
            continue;
        const QAbstractItemModel *model = grid->model();
        QStyleOptionViewItem option;
        option.initFrom(grid);
        option.font = grid->font();
        // A cell is its column less the grid line.
        const int line = grid->showGrid() ? 1 : 0;
        for (int col = 0; model && col < model->columnCount(); ++col) {
            if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0)
                continue;
            for (int row = 0; row < model->rowCount(); ++row) {
                const QModelIndex at = model->index(row, col);
                if (grid->itemDelegateForIndex(at)->sizeHint(option, at).width()
                    > grid->columnWidth(col) - line) {
                    faults << where + u": "_s + nameOf(grid) + u" column \""_s
                            + model->headerData(col, Qt::Horizontal).toString() + u"\" cuts \""_s
                            + at.data().toString() + u'"';
                    break;
                }
            }
        }
    }
}

// Keys a user types into a screen's entry grid in the new mode, cell by cell, so that the grid
// shows the widest values its columns are meant for.
struct TypedCell
{
    int col;
    const char *keys;
};
struct TypedLine
{
    QString screen, grid;
    QList<TypedCell> cells;
    bool enterEachCell = false; // an entry grid of the kit takes a cell with Enter
};
const QList<TypedLine> &typedLines()
{
    // An invoice line: quantity, price with four decimals, discount and VAT, then the amount
    // 9,999,999.90.
    static const QList<TypedLine> lines {
        {u"Form7"_s, u"MSFlexGrid1"_s, {{2, "1000"}, {3, "9999.9999"}, {4, "10"}, {5, "20"}}},
        {u"Form62"_s, u"MSFlexGrid1"_s, {{2, "1000"}, {4, "9999.9999"}, {5, "10"}, {6, "20"}}, true},
        {u"Form63"_s, u"MSFlexGrid1"_s, {{2, "1000"}, {4, "9999.9999"}, {5, "10"}, {6, "20"}}, true},
    };
    return lines;
}

void typeLine(QWidget *screen)
{
    for (const TypedLine &line : typedLines()) {
        auto *grid = screen->objectName() == line.screen ? screen->findChild<Grid *>(line.grid) : nullptr;
        if (!grid)
            continue;
        for (const TypedCell &cell : line.cells) {
            grid->setFocus();
            grid->setRow(1);
            grid->setCol(cell.col);
            settleEvents();
            // Key by key into whatever takes them: the grid, or the editor its first key opens.
            const auto typing
                = [grid] { return QApplication::focusWidget() ? QApplication::focusWidget() : grid; };
            for (const char key : std::string_view(cell.keys)) {
                QTest::keyClick(typing(), key);
                settleEvents();
            }
            if (line.enterEachCell) {
                QTest::keyClick(typing(), Qt::Key_Return);
                settleEvents();
            }
        }
        settleEvents();
    }
}

void registerEveryScreen()
{
    registerAllScreens();
}

struct Opening
{
    QString name, label;
    ScreenArgs arguments;
};

// The screen's new card, as F5 starts it; false when the screen has no card to start.
bool startNew(QWidget *screen)
{
    if (auto *card = screen->findChild<CardController *>()) {
        const bool started = card->run(CardCommand::New);
        settleEvents();
        return started;
    }
    QWidget *focus = QApplication::focusWidget();
    if (!focus || !screen->isAncestorOf(focus))
        return false;
    QTest::keyClick(focus, Qt::Key_F5);
    settleEvents();
    return true;
}

// Every screen but the main window is closed; one that would ask first is left unasked.
void closeScreens()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    for (const QString &name : registry.loadedNames()) {
        if (name == u"MDIForm1"_s)
            continue;
        QWidget *screen = registry.find(name);
        if (auto *card = screen ? screen->findChild<CardController *>() : nullptr)
            card->endModes();
        if (!registry.unload(name))
            delete registry.find(name);
        settleEvents();
    }
}

// The main window as the user sees it, into the folder ZEPO_SHOTS names, when it is set.
void shoot(QWidget *window, const QString &name)
{
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        window->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + name + u".png"_s);
}

// Every registered screen as it opens by itself, and again with each preset the menus open it
// with (labelled by the menu's key).
QList<Opening> openings()
{
    ScreenRegistry &registry = ScreenRegistry::instance();
    QStringList names = registry.registeredNames();
    names.removeOne(u"MDIForm1"_s);
    names.sort();
    QList<Opening> out;
    for (const QString &name : names)
        out.append({name, name, {}});
    for (const auto *commands : {&shell::treeCommands(), &shell::toolbarCommands(), &shell::otherCommands()})
        for (const shell::Command &c : *commands) {
            const bool known = std::any_of(out.cbegin(), out.cend(), [&](const Opening &o) {
                return o.name == c.screen && o.arguments == c.preset.args;
            });
            if (c.kind == shell::CommandKind::Screen && registry.isRegistered(c.screen) && !known)
                out.append({c.screen, c.screen + u'-' + c.key, c.preset.args});
        }
    return out;
}

// The faults of every screen opened in the main window of `size`.
QStringList walk(const QSize &size)
{
    Session &s = session();
    s.screenScale = size.width() / 1000.0;
    const QString sizeText = u"%1x%2"_s.arg(size.width()).arg(size.height());
    ScreenRegistry &registry = ScreenRegistry::instance();
    QWidget *window = registry.show(u"MDIForm1"_s);
    // The whole screen, whatever the test platform's own screen is.
    window->setWindowState(Qt::WindowNoState);
    window->resize(size);
    settleEvents();
    QStringList faults;
    checkButtons(window, sizeText + u" MDIForm1"_s, faults);
    for (const auto &[name, label, arguments] : openings()) {
        QWidget *screen = registry.show(name, arguments);
        settleEvents();
        if (screen && registry.find(name)) {
            const QString where = sizeText + u' ' + label;
            shoot(window, label + u'-' + sizeText);
            checkButtons(screen, where, faults);
            checkGrids(screen, where, faults);
            if (startNew(screen)) {
                typeLine(screen);
                shoot(window, label + u"-yeni-"_s + sizeText);
                checkButtons(screen, where + u" (yeni)"_s, faults);
                checkGrids(screen, where + u" (yeni)"_s, faults);
            }
        }
        closeScreens();
    }
    // The main window asks before the program ends and the quiet answer is no: it goes unasked,
    // as the screens that would ask do.
    if (!registry.unload(u"MDIForm1"_s))
        delete registry.find(u"MDIForm1"_s);
    settleEvents();
    return faults;
}

TEST(ScreenLayout, NoButtonIsCutOrCoveredAndNoColumnCutsItsValues)
{
    ProcessStateScope state;
    ServicesScope services;
    auto previous = Dialogs::install(std::make_unique<QuietDialogs>());
    const auto restore = qScopeGuard([&] { Dialogs::install(std::move(previous)); });
    MasterSetup master(MasterSetup::WithFirstFirm);
    ASSERT_TRUE(master.ok);
    ASSERT_EQ(shell::chooseFirm(session(), u"1"_s), shell::FirmChoice::Accepted);
    session().grantAllRights();
    registerEveryScreen();
    QStringList faults;
    for (const QSize &size : {QSize(1366, 768), QSize(1600, 1000)})
        faults << walk(size);
    EXPECT_TRUE(faults.isEmpty()) << qPrintable(faults.join(u'\n'));
}

} // namespace
} // namespace zepo::test
