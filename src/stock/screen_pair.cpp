#include "stock/screen_pair.h"

#include "core/handoffs.h"
#include "ui/screen_registry.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTimer>
#include <QWidget>

namespace zepo::stock {

namespace {

struct Pair
{
    int &own;
    int &other;
    QString otherName;
};

Pair pairOf(PairedScreen screen)
{
    Handoffs &h = handoffs();
    if (screen == PairedScreen::StockCard)
        return {h.stockCardOpenMode, h.itemMovementsOpenMode, QStringLiteral("Form4")};
    return {h.itemMovementsOpenMode, h.stockCardOpenMode, QStringLiteral("Form3")};
}

// Raises the loaded screen as it is: being brought back is no hand-over, so it gets no request.
void bringBack(QWidget *screen)
{
    if (auto *frame = qobject_cast<QMdiSubWindow *>(screen->parentWidget())) {
        frame->show();
        if (QMdiArea *area = frame->mdiArea())
            area->setActiveSubWindow(frame);
    } else {
        screen->show();
        screen->raise();
        screen->activateWindow();
    }
}

} // namespace

void pairedScreenOpened(PairedScreen screen)
{
    Pair p = pairOf(screen);
    p.own = p.other == 2 ? 1 : 2;
}

void pairedScreenClosing(PairedScreen screen)
{
    Pair p = pairOf(screen);
    const int other = p.other;
    // Zero first, so the other screen's own closing does not turn back to this one.
    p.own = 0;
    ScreenRegistry &registry = ScreenRegistry::instance();
    QWidget *partner = registry.find(p.otherName);
    if (!partner)
        return;
    if (other == 1)
        registry.unload(p.otherName);
    else if (other == 2)
        // Once this screen is gone, so its closing takes the focus from no one.
        QTimer::singleShot(0, partner, [partner] { bringBack(partner); });
}

} // namespace zepo::stock
