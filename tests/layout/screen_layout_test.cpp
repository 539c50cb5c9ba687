// Every registered screen opened in the main window at two common screen sizes, as it opens, again
// in its new-card mode, and with each panel its buttons open: no shown button is cut off or lies
// over another box, no box or caption is squeezed, every grid has room for a row and every column
// is as wide as its heading and the values it shows.
#include "all_screens.h"
#include "master_setup.h"
#include "screen_driver.h"
#include "shell/command_dispatch.h"
#include "shell/firm_session.h"
#include "shell/shell.h"
#include "core/services.h"
#include "invoices/invoice_save.h"
#include "invoices/payment_panel.h"
#include "ui/card_controller.h"
#include "ui/grid.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QScrollBar>
#include <QRadioButton>
#include <QScopeGuard>
#include <QStyle>
#include <QTabBar>
#include <QTableView>
#include <functional>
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
        if (grid->viewport()->height() < grid->verticalHeader()->defaultSectionSize())
            faults << where + u": "_s + nameOf(grid) + u" has no room for a row"_s;
        // A heading is drawn between the heading's margins and cut short at them.
        const QHeaderView *heading = grid->horizontalHeader();
        const int margins = 2 * heading->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, heading);
        for (int col = 0; heading->isVisible() && col < heading->count(); ++col) {
            if (grid->isColumnHidden(col) || grid->columnWidth(col) == 0)
                continue;
            const QString text = grid->model()->headerData(col, Qt::Horizontal).toString();
            if (heading->fontMetrics().horizontalAdvance(text) + margins > grid->columnWidth(col))
                faults << where + u": "_s + nameOf(grid) + u" cuts the heading \""_s + text + u'"';
        }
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

// A box, a tick or a caption is given at least the height its text needs, and a caption the
// width: a row squeezed by the panels around it shows nothing readable.
void checkSqueezed(const QWidget *screen, const QString &where, QStringList &faults)
{
    for (const QWidget *w : screen->findChildren<QWidget *>()) {
        if (!w->isVisible() || w->window() != screen->window() || isPartOfABox(w))
            continue;
        const auto *label = qobject_cast<const QLabel *>(w);
        const bool box = qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QCheckBox *>(w)
            || qobject_cast<const QRadioButton *>(w);
        if (!box && !(label && !label->text().isEmpty()))
            continue;
        // A spin box's own line, an editor laid over a grid's cell.
        const QWidget *parent = w->parentWidget();
        if (qobject_cast<const QLineEdit *>(w)
            && (qobject_cast<const QAbstractSpinBox *>(parent)
                || qobject_cast<const QAbstractItemView *>(parent ? parent->parentWidget() : nullptr)))
            continue;
        const QSize least = w->minimumSizeHint();
        if (w->height() < least.height())
            faults << where + u": "_s + nameOf(w) + u" is squeezed to %1 pixels high"_s.arg(w->height());
        else if (label && !label->wordWrap() && w->width() < least.width())
            faults << where + u": "_s + nameOf(w) + u" \""_s + label->text() + u"\" is cut"_s;
    }
}

// The grids whose every column a user reads at once: no sideways scrolling.
const QList<std::pair<QString, QString>> wholeGrids {
    {u"Form111"_s, u"MSFlexGrid1"_s}, // the till's sale: quantity, price and amount beside the name
};

void checkColumnsInView(const QWidget *screen, const QString &where, QStringList &faults)
{
    for (const auto &[name, gridName] : wholeGrids) {
        const auto *grid = name == screen->objectName() ? screen->findChild<QTableView *>(gridName) : nullptr;
        if (grid && grid->isVisible() && grid->horizontalScrollBar()->maximum() > 0)
            faults << where + u": "_s + nameOf(grid) + u" hides columns to the right"_s;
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

// A panel that a button of the screen opens over or within it, opened as the button opens it
// once the screen's own checks have passed (a fresh firm has nothing to pass them with).
struct PanelOpening
{
    QString screen, panel, label;
    std::function<void(QWidget *screen)> open;
};
const QList<PanelOpening> &panelOpenings()
{
    static const QList<PanelOpening> panels {
        // "KAYDET" of a new invoice: the payment panel with the save check's proposal, its kinds.
        {u"Form7"_s, u"Frame3"_s, u"odeme"_s,
         [](QWidget *screen) {
             invoices::PaymentChoice proposal;
             proposal.dueDate = today();
             screen->findChild<invoices::PaymentPanel *>()->open(proposal, today(), Money::fromInt(1180), 1);
             // Into the payment kind: its buttons show.
             activateScreen(screen->window());
             screen->findChild<QWidget *>(u"Text35"_s)->setFocus();
         }},
        // "YAZARKASA FİŞLERİ..." once an account is chosen.
        {u"Form7"_s, u"Frame8"_s, u"fis"_s,
         [](QWidget *screen) {
             screen->findChild<QLineEdit *>(u"Text2"_s)->setText(u"ALFA TİCARET"_s);
             screen->findChild<QAbstractButton *>(u"yzfs"_s)->click();
         }},
        // "FATURA OLUŞTUR" on a work order: the invoicing panel.
        {u"Form518"_s, u"Frame10"_s, u"fatura"_s,
         [](QWidget *screen) { screen->findChild<QWidget *>(u"Frame10"_s)->show(); }},
    };
    return panels;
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
            checkSqueezed(screen, where, faults);
            checkColumnsInView(screen, where, faults);
            if (startNew(screen)) {
                typeLine(screen);
                shoot(window, label + u"-yeni-"_s + sizeText);
                checkButtons(screen, where + u" (yeni)"_s, faults);
                checkGrids(screen, where + u" (yeni)"_s, faults);
                checkSqueezed(screen, where + u" (yeni)"_s, faults);
                checkColumnsInView(screen, where + u" (yeni)"_s, faults);
            }
            for (const PanelOpening &panel : panelOpenings()) {
                if (panel.screen != name)
                    continue;
                panel.open(screen);
                settleEvents();
                const QString opened = where + u" ("_s + panel.label + u')';
                shoot(window, label + u'-' + panel.label + u'-' + sizeText);
                checkButtons(screen, opened, faults);
                checkGrids(screen, opened, faults);
                checkSqueezed(screen, opened, faults);
                if (QWidget *shown = screen->findChild<QWidget *>(panel.panel); shown && shown->isVisible())
                    shown->hide();
                else
                    faults << opened + u": the panel did not open"_s;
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
