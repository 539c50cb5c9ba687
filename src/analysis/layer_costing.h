// Newest-first layer costing: the stock on hand at a date is valued at the newest purchases made
// up to it, and the goods sold are costed at the purchases just older than those.
#pragma once

#include "core/money.h"

#include <span>

namespace zepo::analysis {

// One incoming stock line: quantity `adet`, line amount `tutari`, unit price `fiyati`.
struct Layer
{
    Money quantity, amount, price;
};

struct LayerCost
{
    Money closingQuantity, closingValue; // the stock on hand, covered by the newest layers
    Money costQuantity, costValue; // the quantity sold, covered by the layers just older
    // The unit cost of the goods sold: 0 unless both the quantity and the value are above 0.
    Money unitCost() const;
};

// Walks `newestFirst` covering first `onHand`, then `sold`. A layer used whole counts at its
// amount, a part at its unit price; the walk stops once both are covered. Layers that run out
// leave the figures where they are: the closing value is then all the layers, or the cost the
// average of the layers taken.
LayerCost LayerCosting(std::span<const Layer> newestFirst, Money onHand, Money sold);

// The unit value of the stock `target` at a date from the layers before it, newest first; when
// the layers run out, their average; 0 without layers (or without a positive value).
Money OpeningUnitCost(std::span<const Layer> newestFirst, Money target);

} // namespace zepo::analysis
