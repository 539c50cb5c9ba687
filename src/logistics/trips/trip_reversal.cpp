#include "logistics/trips/trip_reversal.h"

#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "postings/card_movements.h"
#include "postings/ledger_journal.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

// The distinct texts of the first column.
QString distinct(const Database &db, const QString &sql, const QVariantList &params, QStringList *out)
{
    const Rows r = db.rows(sql, params);
    if (!r.ok())
        return r.error;
    for (const Row &row : r)
        if (const QString v = row.value(0).toString(); !out->contains(v))
            *out << v;
    return {};
}

} // namespace

QString undoFinalisedTrip(const Database &firm, const Database &shared, const LedgerPass &pass,
                          OriginStep *step)
{
    const PostingNo trip(pass.parts.number(3));
    if (trip.value() <= 0)
        return {};
    // A trip of the trip entry screen keeps its hire number: the supplier's line is filed under it.
    const Rows stored
        = firm.rows(u"SELECT COALESCE(kira_kno, 0) FROM arac_nakliye WHERE c_kno = ?"_s, {trip.bound()});
    if (!stored.ok())
        return stored.error;
    QList<PostingNo> postings {trip};
    for (const Row &r : stored)
        if (const qint64 hire = ToMoney(r.value(0)).wholePart(); hire > 0)
            postings << PostingNo(hire);
    const bool entered = postings.size() > 1;

    QStringList vehicles, accounts, staffPostings;
    QString e = distinct(firm, u"SELECT COALESCE(ano, 0) FROM arachareket WHERE cari_kno = ?"_s,
                         {trip.bound()}, &vehicles);
    if (e.isEmpty() && entered)
        e = distinct(firm,
                     u"SELECT COALESCE(ano, 0) FROM arachareket WHERE kno = ? AND islem = ? AND "
                     "COALESCE(cari_kno, 0) = 0"_s,
                     {trip.bound(), u"NAKLİYE"_s}, &vehicles);
    for (const PostingNo &p : postings)
        if (e.isEmpty())
            e = distinct(shared, u"SELECT musterikodu FROM evraklar WHERE kayitno = ?"_s, {p.bound()},
                         &accounts);
    if (!e.isEmpty())
        return e;

    const ExecResult recorded
        = firm.exec(u"UPDATE arac_nakliye SET c_kod = ? WHERE c_kno = ?"_s, {u""_s, trip.bound()});
    if (!recorded.ok)
        return recorded.error;
    ExecResult gone = firm.exec(u"DELETE FROM arachareket WHERE cari_kno = ?"_s, {trip.bound()});
    if (gone.ok && entered)
        gone = firm.exec(
            u"DELETE FROM arachareket WHERE kno = ? AND islem = ? AND COALESCE(cari_kno, 0) = 0"_s,
            {trip.bound(), u"NAKLİYE"_s});
    if (!gone.ok)
        return gone.error;

    postings::LedgerJournal ledger(shared, pass.amountDecimals);
    for (const PostingNo &p : postings)
        for (const QString &account : accounts)
            if (e = ledger.removePosting(p, account); !e.isEmpty())
                return e;
    // The driver's accrual is filed under its own number, with the trip's beside it.
    if (e
        = distinct(shared, u"SELECT kno FROM personelhareket WHERE s1 = ?"_s, {trip.bound()}, &staffPostings);
        !e.isEmpty())
        return e;
    for (const QString &no : staffPostings)
        if (e = postings::removeStaffMovements(shared, PostingNo(ToMoney(no).wholePart())); !e.isEmpty())
            return e;
    if (e = postings::removeIncomeExpense(firm, trip); !e.isEmpty())
        return e;

    std::sort(accounts.begin(), accounts.end());
    for (const QString &account : accounts)
        if (!recalcCustomerBalances(shared, account, &e))
            return e;
    for (const QString &no : vehicles)
        if (const qint64 n = ToMoney(no).wholePart(); n != 0 && !recalcVehicleCard(firm, n, &e))
            return e;
    *step = OriginStep::Done;
    return {};
}

void registerTripOriginHandler()
{
    ledgerOriginHandlers().set(tripLedgerOrigin, undoFinalisedTrip);
}

} // namespace zepo::logistics
