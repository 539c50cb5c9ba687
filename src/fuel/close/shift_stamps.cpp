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

bool shiftHasSummary(const Database &firm, qint64 shiftNo, QString *error)
{
    const Scalar n = firm.scalar(u"SELECT count(*) FROM ozet WHERE evr = ? AND kno = ?"_s,
                                 {moneyParam(Money::fromInt(shiftNo)), moneyParam(Money())});
    if (!n.ok())
        *error = n.error;
    return n.toInt() > 0;
}

postings::StaffRow shiftShareRow(qint64 shiftNo, const QString &shiftName, const QDate &date,
                                 const ShareHolder &holder, Money share, qint64 number, int decimals)
{
    const bool credit = share > Money();
    const Money amount = credit ? share : -share;
    postings::StaffRow s;
    s.staffCode = holder.code;
    s.staffName = holder.name;
    s.branch = holder.group;
    s.date = date;
    s.slipNumber = stampText(shiftNo);
    s.operation = u"ÖDEME"_s;
    s.text = shiftName + u" VARDİYASINDAN"_s;
    s.amount = amount;
    s.amountText = amount.format(decimals);
    s.posting = PostingNo(number);
    s.code = u"%1-%2-0-0-%3"_s.arg(credit ? u"G"_s : u"Ç"_s).arg(number).arg(holder.code);
    s.mark = shiftStaffMark;
    s.credit = credit;
    return s;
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
