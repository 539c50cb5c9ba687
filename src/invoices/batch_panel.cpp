#include "invoices/batch_panel.h"

#include "invoices/invoice_numbering.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

bool batchPanelOpens(const Session &session, const QString &accountCode, int gridRows)
{
    return session.rightAccountDiscount == 1 && !accountCode.isEmpty() && gridRows > 2
        && session.firmLocked != 1;
}

BatchPanelStart readBatchPanelStart(const Session &session, const QString &accountCode)
{
    BatchPanelStart out;
    const Database &shared = session.sharedConnection;
    const NamedRow card
        = shared.selectRow(u"musteri"_s, {{u"musterino"_s, accountCode}}, {u"hesap no"_s, u"banka"_s});
    if (!card.ok()) {
        out.error = card.error;
        return out;
    }
    out.generalRate = ToMoney(card.value(u"hesap no"_s));
    out.termDays = int(ToMoney(card.value(u"banka"_s)).wholePart());

    const Rows lines
        = shared.rows(u"SELECT stok, skod, isk, isk_tl FROM iskontolar WHERE ckod = ?"_s, {accountCode});
    if (!lines.ok()) {
        out.error = lines.error;
        return out;
    }
    for (const Row &r : lines) {
        ItemDiscount d {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)),
                        ToMoney(r.value(3))};
        // A line kept without its code finds it by the item's name, where the firm has no branch.
        if (session.firmBranch == u"-" && d.code == u"-") {
            const Scalar code
                = session.firmConnection.scalar(u"SELECT stokkodu FROM stok WHERE stokismi = ?"_s, {d.name});
            if (code.found)
                d.code = code.toString();
        }
        out.items << d;
    }
    const NumberProposal proposal = ProposeSalesNumber(session.firmConnection, shared, session.firmBranch);
    out.series = proposal.series;
    out.number = proposal.number;
    if (!proposal.ok())
        out.error = proposal.error;
    return out;
}

} // namespace zepo::invoices
