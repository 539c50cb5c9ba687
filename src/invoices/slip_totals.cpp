#include "invoices/slip_totals.h"

#include "core/db/dialect.h"
#include "core/db/params.h"

namespace zepo::invoices {

QStringList slipPrefixes(DocumentMode mode)
{
    const QString side = mode == DocumentMode::Sales ? QStringLiteral("Ç-") : QStringLiteral("G-");
    return {side + QStringLiteral("ST"), side + QStringLiteral("GG"), side + QStringLiteral("AR")};
}

QString slipSideColumn(DocumentMode mode)
{
    return mode == DocumentMode::Sales ? QStringLiteral("borc") : QStringLiteral("alacak");
}

QString allBranches()
{
    return QStringLiteral("TÜM LİSTE");
}

namespace {

// The sum of the side column (and the quantities) of the account's slips in the period.
struct SlipSum
{
    Money amount;
    Money quantity;
    QString error;
};

SlipSum sumSlips(const DiscountBaseInput &in, QString conditions, QVariantList params, bool withQuantity,
                 const QStringList &prefixes)
{
    const Dialect &d = in.shared.dialect();
    conditions += QStringLiteral(" AND musterikodu = ? AND ") + DayRange::condition(QStringLiteral("tarih"));
    params << in.accountCode << dayRange(in.from, in.to).params();
    QStringList marks;
    for (const QString &p : prefixes) {
        marks << QStringLiteral("?");
        params << p;
    }
    conditions += QStringLiteral(" AND substr(belge, 1, 4) IN (%1)").arg(marks.join(QStringLiteral(", ")));
    const QString columns = d.sumMoney(slipSideColumn(in.mode))
        + (withQuantity ? QStringLiteral(", ") + d.sumMoney(QStringLiteral("miktar")) : QString());
    const Rows rows
        = in.shared.rows(QStringLiteral("SELECT %1 FROM evraklar WHERE %2").arg(columns, conditions), params);
    SlipSum sum;
    if (!rows.ok()) {
        sum.error = rows.error;
        return sum;
    }
    sum.amount = ToMoney(rows.value(0).value(0));
    if (withQuantity)
        sum.quantity = ToMoney(rows.value(0).value(1));
    return sum;
}

} // namespace

DiscountBase ComputeDiscountBase(const DiscountBaseInput &in)
{
    DiscountBase out;
    if (in.markedTotal) {
        out.base = in.markedTotal->rounded(in.amountDecimals);
        return out;
    }
    const QStringList prefixes = slipPrefixes(in.mode);
    if (in.items.isEmpty()) {
        const SlipSum sum
            = sumSlips(in, QStringLiteral("(fatura_kno = 0 OR fatura_kno IS NULL)"), {}, false, prefixes);
        out.error = sum.error;
        out.base = sum.amount.rounded(in.amountDecimals);
        return out;
    }
    Money discount;
    for (const ItemDiscount &item : in.items) {
        // The name as a prefix: the line ELMA counts ELMA KIRMIZI too.
        QString conditions = QStringLiteral("substr(stokismi, 1, ?) = ?");
        QVariantList params {item.name.size(), item.name};
        QStringList kinds = prefixes;
        if (in.branchChooserShown) {
            // By branch the discount covers goods sold without a discount of their own.
            kinds = {prefixes.first()};
            conditions += QStringLiteral(" AND iskonto = 0");
            if (in.chosenBranch != allBranches()) {
                conditions += QStringLiteral(" AND b2 = ?");
                params << in.chosenBranch;
            }
        } else if (in.firmBranch == QStringLiteral("-")) {
            conditions += QStringLiteral(" AND stokkodu = ?");
            params << item.code;
        }
        const SlipSum sum = sumSlips(in, conditions, params, true, kinds);
        if (!sum.error.isEmpty()) {
            out.error = sum.error;
            return out;
        }
        const Money shown = sum.amount.rounded(in.amountDecimals);
        out.itemAmounts << shown;
        out.itemQuantities << sum.quantity;
        out.base += shown;
        if (item.rate > Money())
            discount += shown * item.rate / Money::fromInt(100);
        if (item.perUnit > Money())
            discount += item.perUnit * sum.quantity;
    }
    out.discount = discount.rounded(in.amountDecimals);
    return out;
}

} // namespace zepo::invoices
