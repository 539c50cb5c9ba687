#include "ops/daily/operation_reversal.h"

#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "ops/daily/operation_day.h"
#include "postings/card_movements.h"
#include "postings/cash_book.h"
#include "postings/ledger_journal.h"
#include "postings/posting.h"

#include <QList>
#include <algorithm>

namespace zepo::ops {

using namespace Qt::StringLiterals;

namespace {

const QString workingDay = u"ÇALIŞMA"_s;

QList<VehiclePostingUndo> &undos()
{
    static QList<VehiclePostingUndo> list {undoDayPosting};
    return list;
}

// The accounts of the ledger rows of the postings, each once, in code order.
QString accountsOf(const Database &shared, const QList<PostingNo> &postings, QStringList *accounts)
{
    for (const PostingNo n : postings) {
        if (n.value() <= 0)
            continue;
        const Rows rows
            = shared.rows(u"SELECT DISTINCT musterikodu FROM evraklar WHERE kayitno = ?"_s, {n.bound()});
        if (!rows.ok())
            return rows.error;
        for (const Row &r : rows)
            if (!accounts->contains(r.value(0).toString()))
                *accounts << r.value(0).toString();
    }
    std::sort(accounts->begin(), accounts->end());
    return {};
}

// The ledger rows of the postings by their owner, every account's card summed again.
QString removeLedgerRows(const Database &firm, const Database &shared, const LedgerPass &p,
                         const QList<PostingNo> &postings)
{
    QStringList accounts;
    if (QString e = accountsOf(shared, postings, &accounts); !e.isEmpty())
        return e;
    postings::CardLocks cards;
    for (const QString &a : std::as_const(accounts))
        cards.accounts << a;
    if (QString e = postings::lockCardsInOrder(cards, firm, shared); !e.isEmpty())
        return e;
    postings::LedgerJournal ledger(shared, p.amountDecimals);
    for (const PostingNo n : postings)
        for (const QString &a : std::as_const(accounts))
            if (QString e = ledger.removePosting(n, a); !e.isEmpty())
                return e;
    QString error;
    for (const QString &a : std::as_const(accounts))
        if (!recalcCustomerBalances(shared, a, &error))
            return error;
    return {};
}

// Rows of other postings of the vehicle ledger (a voucher's lines): those their code's numbers
// name. A voucher's header keeps its fares, which it holds where a day row holds its number.
QString removeNamedRows(const Database &firm, const Database &shared, const LedgerPass &p)
{
    const PostingNo row(p.parts.number(3)), linked(p.parts.number(4)), cash(p.parts.number(9));
    if (row.value() > 0) {
        const ExecResult unposted = firm.exec(
            u"UPDATE arac_operasyon SET cari_kno = 0 WHERE cari_kno = ? AND "_s + dayOperationRows,
            {row.bound()});
        if (!unposted)
            return unposted.error;
    }
    QList<qint64> vehicles;
    if (row.value() > 0) {
        const Rows of = firm.rows(u"SELECT DISTINCT ano FROM arachareket WHERE kno = ?"_s, {row.bound()});
        if (!of.ok())
            return of.error;
        for (const Row &r : of)
            vehicles << ToMoney(r.value(0)).wholePart();
        if (const ExecResult d = firm.exec(u"DELETE FROM arachareket WHERE kno = ?"_s, {row.bound()}); !d)
            return d.error;
    }
    if (QString e = postings::removeIncomeExpense(firm, linked); !e.isEmpty())
        return e;
    if (QString e = removeLedgerRows(firm, shared, p, {linked, row}); !e.isEmpty())
        return e;
    if (QString e = postings::CashBook(shared, p.amountDecimals).remove(cash); !e.isEmpty())
        return e;
    QString error;
    for (qint64 no : std::as_const(vehicles))
        if (!recalcVehicleCard(firm, no, &error))
            return error;
    return {};
}

} // namespace

void addVehiclePostingUndo(VehiclePostingUndo undo)
{
    undos() << std::move(undo);
}

std::optional<QString> undoDayPosting(const Database &firm, const Database &shared, const LedgerPass &p)
{
    const PostingNo n(p.parts.number(9));
    if (n.value() <= 0)
        return std::nullopt;
    // The day row posted under n, found through its vehicle row: the operation's id is kept there.
    const Rows day
        = firm.rows(u"SELECT o.id, v.ano FROM arachareket v JOIN arac_operasyon o ON o.id = v.fis_kno "
                    u"WHERE v.islem = ? AND v.cari_kno = ? AND o.cari_kno = ? AND "_s
                        + dayOperationRows,
                    {workingDay, n.bound(), n.bound()});
    if (!day.ok())
        return day.error;
    if (day.isEmpty())
        return std::nullopt;
    const qint64 operation = day.first().value(0).toLongLong();
    const qint64 vehicle = ToMoney(day.first().value(1)).wholePart();

    // The supplier's rows carry the number the debit row names in its field 4; from a supplier
    // row whose debit row is gone already, its own.
    const Rows debit
        = shared.rows(u"SELECT belge FROM evraklar WHERE kayitno = ? AND substr(belge, 1, 5) = ?"_s,
                      {n.bound(), u"Ç-AR-"_s});
    if (!debit.ok())
        return debit.error;
    PostingNo hire(0);
    if (!debit.isEmpty())
        hire = PostingNo(LedgerCodeParts::of(debit.first().value(0).toString()).number(4));
    else if (p.parts.at(2) == u"GG")
        hire = PostingNo(p.parts.number(3));

    if (const ExecResult d
        = firm.exec(u"DELETE FROM arachareket WHERE islem = ? AND cari_kno = ?"_s, {workingDay, n.bound()});
        !d)
        return d.error;
    if (const ExecResult u = firm.exec(u"UPDATE arac_operasyon SET cari_kno = 0 WHERE id = ?"_s, {operation});
        !u)
        return u.error;
    if (QString e = postings::removeIncomeExpense(firm, hire); !e.isEmpty())
        return e;
    if (QString e = removeLedgerRows(firm, shared, p, {n, hire}); !e.isEmpty())
        return e;
    // The collection's cash, in whichever book the customer's currency put it.
    if (QString e = postings::CashBook(shared, p.amountDecimals).remove(n); !e.isEmpty())
        return e;
    QString error;
    if (!recalcVehicleCard(firm, vehicle, &error))
        return error;
    return QString();
}

QString removeVehicleLedgerPosting(const Database &firm, const Database &shared, const LedgerPass &p,
                                   OriginStep *step)
{
    for (const VehiclePostingUndo &undo : std::as_const(undos())) {
        if (const std::optional<QString> done = undo(firm, shared, p)) {
            *step = OriginStep::Done;
            return *done;
        }
    }
    // The statement's own pass takes the row itself, and its kind's linked rows, after these.
    *step = OriginStep::GoOn;
    return removeNamedRows(firm, shared, p);
}

void registerVehicleLedgerOrigin()
{
    ledgerOriginHandlers().set(vehicleLedgerOrigin, removeVehicleLedgerPosting);
}

} // namespace zepo::ops
