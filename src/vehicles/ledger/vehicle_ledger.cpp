#include "vehicles/ledger/vehicle_ledger.h"

#include "core/login_state.h"
#include "postings/cash_book.h"

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

const QStringList &vehicleLedgerFilterItems()
{
    static const QStringList items {u"Tüm İşlemler"_s, u"Gelirler"_s,    u"Yakıt"_s,   u"Bakım"_s,
                                    u"Masraf"_s,       u"Stok"_s,        u"Cezalar"_s, u"Periyodik İşlem"_s,
                                    u"Hgs"_s,          u"Evrak-Poliçe"_s};
    return items;
}

VehicleLedgerChoices vehicleLedgerChoices(const Session &session)
{
    VehicleLedgerChoices out;
    const Database &shared = session.sharedConnection;
    out.error = transact(
        shared, [&] { return postings::CashBook(shared, session.amountDecimals).boxlessToHeadOffice(); });
    if (!out.error.isEmpty())
        return out;
    const QString head = u"MERKEZ"_s;
    out.cashBoxes << head;
    const Rows boxes = shared.rows(u"SELECT b1 FROM kasa GROUP BY b1 ORDER BY b1"_s);
    const Rows drivers
        = shared.rows(u"SELECT ad FROM personeltanit WHERE gorev = ? ORDER BY ad"_s, {u"ŞÖFÖR"_s});
    for (const Rows *r : {&boxes, &drivers})
        if (!r->ok())
            out.error = r->error;
    for (const Row &r : boxes) {
        const QString box = r.value(0).toString();
        if (!r.value(0).isNull() && box != head)
            out.cashBoxes << box;
    }
    out.drivers << u"-"_s;
    for (const Row &r : drivers)
        out.drivers << r.value(0).toString();
    return out;
}

} // namespace zepo::vehicles
