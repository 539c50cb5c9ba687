#include "accounts/ledger/balance_cache.h"

#include "core/db/database.h"
#include "core/db/params.h"

namespace zepo {

namespace {

QString noCard(const QString &code)
{
    return QStringLiteral("%1 kodlu cari kart bulunamadı!").arg(code);
}

// Rows of (id, borc, alacak) just written: bakiye = borc - alacak and the three text copies.
QString deriveBalances(const Database &shared, const Rows &cards, int amountDecimals)
{
    for (const Row &row : cards) {
        const Money debit = ToMoney(row.value(1)), credit = ToMoney(row.value(2));
        const ExecResult r = shared.exec(
            QStringLiteral("UPDATE musteri SET bakiye = ?, borcf = ?, alacakf = ?, bakiyef = ? WHERE id = ?"),
            {moneyParam(debit - credit), debit.format(amountDecimals), credit.format(amountDecimals),
             (debit - credit).format(amountDecimals), row.value(0)});
        if (!r)
            return r.error;
    }
    return {};
}

} // namespace

QString raiseBothSides(const Database &shared, const QString &account, Money amount, int amountDecimals)
{
    return transact(shared, [&]() -> QString {
        const Rows raised = shared.rows(
            QStringLiteral(
                "UPDATE musteri SET borc = COALESCE(borc, 0) + ?, alacak = COALESCE(alacak, 0) + ? "
                "WHERE musterino = ? RETURNING id, borc, alacak"),
            {moneyParam(amount), moneyParam(amount), account});
        if (!raised.ok())
            return raised.error;
        if (raised.isEmpty())
            return noCard(account);
        return deriveBalances(shared, raised, amountDecimals);
    });
}

QString raiseBalanceCache(const Database &shared, const QString &account, MovementDirection direction,
                          Money amount, int amountDecimals)
{
    const DirectionColumns &c = columnsOf(direction);
    const Dialect &dl = shared.dialect();
    const QString column = dl.quote(c.ledgerColumn);
    const QString copy = dl.quote(c.ledgerColumn + QLatin1Char('f'));
    return transact(shared, [&]() -> QString {
        // One statement: two workstations adding to one card never lose an amount.
        const Rows raised = shared.rows(
            QStringLiteral("UPDATE musteri SET %1 = COALESCE(%1, 0) + ?, bakiye = COALESCE(bakiye, 0) + ? "
                           "WHERE musterino = ? RETURNING id, %1, bakiye")
                .arg(column),
            {moneyParam(amount), moneyParam(c.balanceSign < 0 ? -amount : amount), account});
        if (!raised.ok())
            return raised.error;
        if (raised.isEmpty())
            return noCard(account);
        for (const Row &row : raised) {
            const ExecResult r
                = shared.exec(QStringLiteral("UPDATE musteri SET %1 = ?, bakiyef = ? WHERE id = ?").arg(copy),
                              {ToMoney(row.value(1)).format(amountDecimals),
                               ToMoney(row.value(2)).format(amountDecimals), row.value(0)});
            if (!r)
                return r.error;
        }
        return {};
    });
}

bool ResyncAccountTotals(const Database &shared, const QString &code, int amountDecimals, QString *error)
{
    const Dialect &dl = shared.dialect();
    const QString sum = QStringLiteral("COALESCE((SELECT %1 FROM evraklar e WHERE e.musterikodu = ?), 0)");
    const QString failed = transact(shared, [&]() -> QString {
        const Rows summed = shared.rows(
            QStringLiteral(
                "UPDATE musteri SET borc = %1, alacak = %2 WHERE musterino = ? RETURNING id, borc, alacak")
                .arg(sum.arg(dl.sumMoney(QStringLiteral("e.borc"))),
                     sum.arg(dl.sumMoney(QStringLiteral("e.alacak")))),
            {code, code, code});
        if (!summed.ok())
            return summed.error;
        if (summed.isEmpty())
            return noCard(code);
        return deriveBalances(shared, summed, amountDecimals);
    });
    if (error)
        *error = failed;
    return failed.isEmpty();
}

} // namespace zepo
