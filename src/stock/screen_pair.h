// The stock card (Form3) and the item movements screen (Form4) open each other. The one opened
// first keeps open mode 2, the one opened from it gets 1; closing the second brings the first
// back, closing the first closes both.
#pragma once

namespace zepo::stock {

enum class PairedScreen { StockCard, ItemMovements };

// On load: this screen's open mode from the other's (2 when the other is not open as first).
void pairedScreenOpened(PairedScreen screen);
// On close: this screen's open mode goes back to 0 first, then the other screen is closed
// (opened from this one) or brought back without a request of its own (this one was opened
// from it). Nothing while the other is not loaded.
void pairedScreenClosing(PairedScreen screen);

} // namespace zepo::stock
