#include "analysis/layer_costing.h"

namespace zepo::analysis {

namespace {

Money averageOf(Money value, Money quantity)
{
    return quantity > Money() && value > Money() ? value / quantity : Money();
}

} // namespace

Money LayerCost::unitCost() const
{
    return averageOf(costValue, costQuantity);
}

LayerCost LayerCosting(std::span<const Layer> newestFirst, Money onHand, Money sold)
{
    LayerCost c;
    for (const Layer &l : newestFirst) {
        if (c.closingQuantity < onHand) {
            const Money need = onHand - c.closingQuantity;
            if (need > l.quantity) {
                c.closingQuantity += l.quantity;
                c.closingValue += l.amount;
                continue;
            }
            c.closingValue += l.price * need;
            c.closingQuantity = onHand;
            const Money rest = l.quantity - need;
            if (sold < rest) {
                c.costQuantity = sold;
                c.costValue = l.price * sold;
                break;
            }
            c.costQuantity = rest;
            c.costValue = l.price * rest;
            continue;
        }
        if (c.costQuantity + l.quantity >= sold) {
            c.costValue += l.price * (sold - c.costQuantity);
            c.costQuantity = sold;
            break;
        }
        c.costQuantity += l.quantity;
        c.costValue += l.amount;
    }
    return c;
}

Money OpeningUnitCost(std::span<const Layer> newestFirst, Money target)
{
    Money taken, value;
    for (const Layer &l : newestFirst) {
        if (taken + l.quantity >= target) {
            value += l.price * (target - taken);
            taken = target;
            break;
        }
        taken += l.quantity;
        value += l.amount;
    }
    return averageOf(value, taken);
}

} // namespace zepo::analysis
