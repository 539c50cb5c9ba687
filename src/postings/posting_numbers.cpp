#include "postings/posting_numbers.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"

#include <algorithm>

namespace zepo {

namespace {

using Steps = QList<QPair<QString, int>>;

const QString mhkno = QStringLiteral("mhkno");

Steps stepsOf(PostingWriter writer, const PostingSize &size)
{
    switch (writer) {
    case PostingWriter::CollectionOrPayment:
    case PostingWriter::GoodsPaidAtOnce:
        return {{mhkno, 2}};
    case PostingWriter::ChequeOrNote:
        return {{mhkno, 2}, {QStringLiteral("ghkno"), 1}, {QStringLiteral("cekkno"), 1}};
    case PostingWriter::QuickGoodsSlips:
        return {{mhkno, 2 * size.rows + 3}};
    case PostingWriter::QuickTransferSlips:
    case PostingWriter::BalanceSurcharge:
        return {{mhkno, size.rows + 2}};
    case PostingWriter::AccountChequeSeries:
        return {{mhkno, size.rows}, {QStringLiteral("cekkno"), size.rows}};
    case PostingWriter::QuickVouchers:
        return {{mhkno, size.rows}};
    case PostingWriter::StaffPay:
        return {{mhkno, size.rows + 1}};
    case PostingWriter::LivingAllowance:
        // From the series the staff's other postings are numbered from: a delete by number takes one.
        return {{mhkno, size.rows}};
    case PostingWriter::ShiftCashDeliveries:
        return {{mhkno, 2 * size.rows + 1}};
    case PostingWriter::DailyOperations:
        return {{mhkno, 2 * size.rows}};
    case PostingWriter::TransportOperations:
        return {{mhkno, 2 * size.rows + 2}};
    case PostingWriter::BusTripVoucher:
        return {{mhkno, std::max(size.rows + 10, 12)}};
    case PostingWriter::TripEntries:
        return {{mhkno, 3 * (size.rows + 1)}};
    case PostingWriter::BarcodeSale:
        return {{QStringLiteral("ftkno"), 1}, {QStringLiteral("ftdkno"), size.rows}, {mhkno, size.rows + 1}};
    case PostingWriter::Order:
        return {
            {QStringLiteral("ftkno"), 1}, {QStringLiteral("ftdkno"), size.rows + 1}, {mhkno, size.movements}};
    case PostingWriter::OrderAsInvoice:
    case PostingWriter::DispatchAsInvoice: {
        const int extra = writer == PostingWriter::OrderAsInvoice ? 1 : 0;
        return {{QStringLiteral("ftkno"), 1},
                {QStringLiteral("ftdkno"), size.rows + 1 + extra},
                {mhkno, size.rows + 3 + extra}};
    }
    case PostingWriter::TankerMovement:
        return {{mhkno, 2}, {QStringLiteral("gskno"), 1}};
    case PostingWriter::TankerSale:
        return {{mhkno, size.rows}, {QStringLiteral("gskno"), size.rows}};
    case PostingWriter::ShiftDetails:
        return {{mhkno, 0}};
    case PostingWriter::InstallmentSale:
        return {{mhkno, size.returns + size.installments + size.rows + 1},
                {QStringLiteral("ghkno"), size.rows},
                {QStringLiteral("gskno"), size.rows},
                {QStringLiteral("d2kno"), 1},
                {QStringLiteral("takskno"), size.installments + 2}};
    case PostingWriter::GoodsOnAccount:
    case PostingWriter::InstallmentCollection:
    case PostingWriter::OpeningBalance:
    case PostingWriter::LateCharge:
    case PostingWriter::StatementDiscount:
    case PostingWriter::CashOrBankScreen:
        break;
    }
    return {{mhkno, 1}};
}

// N of the writers of one posting, from the new value of mhkno.
qint64 postingOf(PostingWriter writer, qint64 newValue)
{
    switch (writer) {
    case PostingWriter::CollectionOrPayment:
    case PostingWriter::GoodsPaidAtOnce:
        return newValue - 1;
    case PostingWriter::QuickGoodsSlips:
    case PostingWriter::QuickTransferSlips:
    case PostingWriter::AccountChequeSeries:
    case PostingWriter::BalanceSurcharge:
    case PostingWriter::InstallmentSale:
    case PostingWriter::QuickVouchers:
    case PostingWriter::StaffPay:
    case PostingWriter::LivingAllowance:
    case PostingWriter::ShiftCashDeliveries:
    case PostingWriter::TransportOperations:
    case PostingWriter::TripEntries:
    case PostingWriter::BarcodeSale:
    case PostingWriter::TankerSale:
    case PostingWriter::Order:
    case PostingWriter::OrderAsInvoice:
    case PostingWriter::DispatchAsInvoice:
    case PostingWriter::DailyOperations:
    case PostingWriter::BusTripVoucher:
    case PostingWriter::ShiftDetails:
        return 0;
    default:
        return newValue;
    }
}

} // namespace

PostingNumbers drawPostingNumbers(const Database &shared, PostingWriter writer, const PostingSize &size)
{
    PostingNumbers out;
    const Steps steps = stepsOf(writer, size);
    const DrawnNumbers drawn = drawNumbers(shared, steps);
    if (!drawn.ok()) {
        out.error = drawn.error;
        return out;
    }
    for (int i = 0; i < steps.size(); ++i) {
        out.after.insert(steps[i].first, drawn.values.value(i));
        out.before.insert(steps[i].first, drawn.values.value(i) - steps[i].second);
    }
    out.posting = postingOf(writer, out.after.value(mhkno));
    return out;
}

QString postingNumbersHeld(const Database &firm, const PostingNumbers &drawn)
{
    QList<QPair<QString, int>> steps;
    QList<qint64> values;
    for (auto it = drawn.after.cbegin(); it != drawn.after.cend(); ++it) {
        steps.append({it.key(), int(it.value() - drawn.before.value(it.key()))});
        values << it.value();
    }
    return drawnNumbersHeld(firm, QStringLiteral("kno"), steps, values);
}

QString lockPostingCounters(const Database &shared)
{
    return drawNumbers(shared, {{mhkno, 0}}).error;
}

} // namespace zepo
