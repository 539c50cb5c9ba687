#include "orders/posting/screens.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "orders/dispatch/Form63.h"
#include "orders/order/Form62.h"
#include "orders/posting/conversions.h"

namespace zepo::orders {

namespace {

// Says what the conversion ended with; true when it was booked.
bool shown(const ConversionResult &r)
{
    if (!r.outcome.message.isEmpty())
        say(r.outcome.message, r.outcome.icon, r.outcome.title);
    return r.outcome.booked();
}

} // namespace

void registerConversionHooks()
{
    orderHooks().set(convertOrderHook, [](Form62 &screen, bool intoInvoice) {
        if (screen.mode() != Form62::Mode::View)
            return;
        OrderConversion c;
        c.key = screen.orderRecordNo();
        c.variant = intoInvoice ? ConversionVariant::Invoice : ConversionVariant::AccountOnly;
        c.payment = screen.paymentPanel();
        c.movesStock = screen.movesStock();
        if (!shown(ConvertOrderToInvoice(screen.session(), c)))
            return;
        screen.closePaymentPanel();
        screen.ClearOrderScreen();
    });
    dispatchHooks().set(convertDispatchHook, [](Form63 &screen) {
        if (screen.mode() != Form63::Mode::View)
            return;
        DispatchConversion c;
        c.key = screen.noteKey();
        c.payment = screen.paymentPanel();
        c.movesStock = screen.movesStock();
        if (shown(ConvertDispatchToInvoice(screen.session(), c)))
            screen.closePaymentPanel();
    });
}

} // namespace zepo::orders
