// The account ledger's side of invoicing container trips: set-based, by the trip's posting number
// and the row's cheque code.
#include "core/db/params.h"
#include "postings/ledger_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::postings {

QString LedgerJournal::linkTripLine(const TripLineLink &l)
{
    QString where = u"kayitno = ? AND cekno = ?"_s;
    if (!l.setProject && l.cheque != u"Nakliye")
        where += u" AND stokkodu = nevi2"_s;
    QString set = u"pbirim = ?, musterikodu = ?, fatura_kno = ?, faturad_kno = ?, fiyati = ?, tutar = ?, "
                  "borc = ?, kdv = 20"_s;
    QVariantList params {l.currency,
                         l.account,
                         moneyParam(Money::fromInt(l.key)),
                         moneyParam(Money::fromInt(l.lineId)),
                         moneyParam(l.price),
                         moneyParam(l.amount),
                         moneyParam(l.amount)};
    if (l.withholding) {
        set += u", tevkifat_tutar = ?"_s;
        params << moneyParam(*l.withholding);
    }
    if (l.ratio) {
        set += u", tevkifat_oran = ?"_s;
        params << moneyParam(*l.ratio);
    }
    if (l.setProject)
        set += u", stokkodu = nevi2"_s;
    params << l.trip.bound() << l.cheque;
    const ExecResult r = m_db.exec(u"UPDATE evraklar SET %1 WHERE %2"_s.arg(set, where), params);
    return r.ok ? QString() : r.error;
}

} // namespace zepo::postings
