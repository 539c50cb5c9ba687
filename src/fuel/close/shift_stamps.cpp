#include "fuel/close/shift_stamps.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "fuel/shift/shift_rows.h"
#include "postings/bank_ledger.h"
#include "postings/card_movements.h"
#include "postings/cheque_register.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::fuel {

QString ShiftRowPostingRef::text() const
{
    return u"%1-%2-%3-%4-%5-%6"_s.arg(kind).arg(ledger).arg(cheque).arg(bank).arg(expense).arg(staff);
}

ShiftRowPostingRef ShiftRowPostingRef::parse(const QString &text)
{
    const QStringList f = text.split(u'-');
    auto field = [&](int i) { return ToMoney(f.value(i)).wholePart(); };
    return {int(field(0)), field(1), field(2), field(3), field(4), field(5)};
}

QList<ShiftRowPostingRef> shiftPostingRefs(const Database &firm, qint64 shiftNo, QString *error)
{
    QVariantList params {moneyParam(Money::fromInt(shiftNo))};
    const QString kinds = kindCondition(ShiftDetailKind::All, &params);
    const Rows rows = firm.rows(u"SELECT belge FROM satdetay WHERE evr = ? AND %1"_s.arg(kinds), params);
    QList<ShiftRowPostingRef> refs;
    if (!rows.ok()) {
        *error = rows.error;
        return refs;
    }
    for (const Row &r : rows)
        refs << ShiftRowPostingRef::parse(r.value(0).toString());
    return refs;
}

QString removeShiftPostings(const Database &firm, const Database &shared, const ShiftStamp &stamp,
                            int amountDecimals, bool *wasClosed)
{
    const QVariant number = moneyParam(Money::fromInt(stamp.number));
    const QString text = stampText(stamp.number);

    const Rows summary = firm.rows(u"DELETE FROM ozet WHERE evr = ? AND kno = ? RETURNING evr"_s,
                                   {number, moneyParam(Money())});
    if (!summary.ok())
        return summary.error;
    const bool closed = !summary.isEmpty();
    if (wasClosed)
        *wasClosed = closed;

    postings::LedgerJournal ledger(shared, amountDecimals);
    if (QString e = ledger.removeStamped(Money::fromInt(stamp.number), shiftLedgerMark); !e.isEmpty())
        return e;

    stock::StockJournal journal(firm, amountDecimals);
    if (QString e
        = journal.remove({{u"isk"_s, number}, {u"ilgilikisi"_s, cashFuelSaleMark}, {u"cinsi"_s, stamp.name}});
        !e.isEmpty())
        return e;
    postings::BankLedger bank(shared, amountDecimals);
    postings::ChequeRegister cheques(shared);
    for (const ShiftRowPostingRef &r : stamp.rows) {
        if (r.ledger > 0)
            if (QString e = journal.remove({{u"isk"_s, number}, {u"kayitno"_s, PostingNo(r.ledger).bound()}});
                !e.isEmpty())
                return e;
        if (QString e
            = postings::removeStampedIncomeExpense(firm, PostingNo(r.expense), Money::fromInt(stamp.number));
            !e.isEmpty())
            return e;
        if (QString e = bank.removeOfficeRows(PostingNo(r.bank), text); !e.isEmpty())
            return e;
        if (QString e = cheques.removeNoted(PostingNo(r.cheque), text); !e.isEmpty())
            return e;
    }
    if (QString e = postings::removeMarkedStaffMovements(shared, text, shiftStaffMark); !e.isEmpty())
        return e;

    if (!closed)
        return {};
    // The close lowered the tanks by the meters' litres.
    const Rows litres
        = firm.rows(u"SELECT tank, %1 FROM totdetay WHERE evr = ? GROUP BY tank ORDER BY tank"_s.arg(
                        firm.dialect().sumMoney(u"mik"_s)),
                    {number});
    if (!litres.ok())
        return litres.error;
    for (const Row &r : litres)
        if (QString e = firm.exec(u"UPDATE tankana SET kalanmik = COALESCE(kalanmik, 0) + ? WHERE ad = ?"_s,
                                  {moneyParam(ToMoney(r.value(1))), r.value(0)})
                            .error;
            !e.isEmpty())
            return e;
    return {};
}

} // namespace zepo::fuel
