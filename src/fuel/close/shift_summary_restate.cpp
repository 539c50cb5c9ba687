#include "fuel/close/shift_summary_restate.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "fuel/close/shift_account.h"
#include "fuel/close/shift_stamps.h"
#include "postings/card_movements.h"
#include "postings/ledger_row_code.h"

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

struct StoredSummary
{
    QString name, belge, staffList;
    QDate date;
    Money kop, ast, persy, pfark;
    bool shared = false; // the close shared the difference out
};

// The close's answer; a shift closed before the answer was kept tells it by its share.
bool sharedAtClose(const QVariant &mark, Money share)
{
    return mark.isNull() ? !share.isZero() : mark.toInt() == 1;
}

ShareHolder staffCard(const Database &shared, const QString &code, QString *error)
{
    const Rows r = shared.rows(u"SELECT kod, ad, grup FROM personeltanit WHERE kod = ?"_s, {code});
    if (!r.ok())
        *error = r.error;
    if (r.isEmpty())
        return {code, {}, {}};
    return {code, r.first().value(1).toString(), r.first().value(2).toString()};
}

// The old share row `number` of this shift, deleted; its holder, or the one `fallback` names.
ShareHolder removeShare(const Database &shared, qint64 number, qint64 shiftNo, const QString &fallback,
                        QString *error)
{
    QStringList gone;
    if (QString e = postings::removeMarkedStaffMovement(shared, PostingNo(number), stampText(shiftNo),
                                                        shiftStaffMark, &gone);
        !e.isEmpty()) {
        *error = e;
        return {};
    }
    if (!gone.isEmpty())
        return {gone.value(0), gone.value(1), gone.value(2)};
    // A listed number without its row: the staff member at the same place of the summary's list.
    if (fallback.isEmpty())
        return {};
    return staffCard(shared, fallback, error);
}

} // namespace

QString restateShiftSummary(const Session &session, const Database &firm, const Database &shared,
                            qint64 shiftNo, bool *closed, const RestateHooks &hooks)
{
    const QVariantList key {moneyParam(Money::fromInt(shiftNo)), moneyParam(Money())};
    const Rows found
        = firm.rows(u"SELECT vardiye, tarih, kop, ast, persy, pfark, belge, prl, paylasildi FROM ozet "
                    "WHERE evr = ? AND kno = ?"_s,
                    key);
    if (!found.ok())
        return found.error;
    if (closed)
        *closed = !found.isEmpty();
    if (found.isEmpty())
        return {};
    const Row &o = found.first();
    const StoredSummary stored {
        o.value(0).toString(), o.value(6).toString(), o.value(7).toString(),
        dateOf(o.value(1)),    ToMoney(o.value(2)),   ToMoney(o.value(3)),
        ToMoney(o.value(4)),   ToMoney(o.value(5)),   sharedAtClose(o.value(8), ToMoney(o.value(5)))};

    // The account read through the unit's own connections, so it sees the rows just written.
    Session inUnit = session;
    inUnit.firmConnection = firm;
    inUnit.sharedConnection = shared;
    const ComputedShiftAccount computed = ComputeShiftAccount(inUnit, stored.name, shiftNo);
    if (!computed.error.isEmpty())
        return computed.error;
    if (!computed.found)
        return u"Vardiyanın sayaç kaydı bulunamadı."_s;
    using F = AccountFigure;
    ShiftAccount a = computed.account;
    a[F::ast] = stored.ast;
    a[F::kop] = stored.kop;
    a[F::tp1] = a[F::ast] + a[F::myst] + a[F::mst] + a[F::vgp];
    a[F::tp2] = a[F::tv] + a[F::mas] + a[F::per] + a[F::nvo] + a[F::kkst] + a[F::ceksen];
    a[F::kog] = a[F::tp1] - a[F::tp2];
    a[F::tp3] = a[F::kop] - a[F::kog];
    const Money difference = a[F::tp3];

    const int staffCount = int(stored.persy.wholePart());
    // Whether to share is the close's answer, not whether the last share happened to be nothing.
    const bool spread = stored.shared && staffCount > 0;
    const Money share = spread ? difference / stored.persy : Money();
    QString list = stored.belge;
    if (spread) {
        // The shares are staff postings: numbered from the series every other one is.
        const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, staffCount + 1}});
        if (!drawn.ok())
            return drawn.error;
        const qint64 base = drawn.values.first() - (staffCount + 1);
        const QStringList numbers = SplitLedgerCode(stored.belge, staffCount);
        const QStringList codes = splitStaffCodes(stored.staffList, staffCount);
        QList<ShareHolder> holders;
        QString error;
        for (int j = 0; j < staffCount; ++j) {
            holders << removeShare(shared, ToMoney(numbers.value(j)).wholePart(), shiftNo, codes.value(j),
                                   &error);
            if (!error.isEmpty())
                return error;
        }
        if (hooks.afterOldShares)
            if (QString e = hooks.afterOldShares(); !e.isEmpty())
                return e;
        QStringList fresh;
        for (int j = 0; j < staffCount; ++j) {
            const ShareHolder &h = holders[j];
            const qint64 k = base + j + 1;
            if (share.isZero() || h.code.isEmpty()) {
                fresh << u"0"_s;
                continue;
            }
            if (QString e = postings::staffWrite(shiftShareRow(shiftNo, stored.name, stored.date, h, share, k,
                                                               session.amountDecimals))
                                .run(shared);
                !e.isEmpty())
                return e;
            fresh << QString::number(k);
        }
        list = fresh.join(u'-');
    }

    QStringList sets;
    QVariantList params;
    const QStringList figures = accountFigureColumns();
    for (int i = 0; i < figures.size(); ++i) {
        sets << figures[i] + u" = ?"_s;
        params << moneyParam(a.figures[size_t(i)]);
    }
    sets << u"tfark = ?"_s << u"pfark = ?"_s << u"belge = ?"_s << u"paylasildi = ?"_s;
    params << moneyParam(difference) << moneyParam(spread ? share : stored.pfark) << list
           << (stored.shared ? 1 : 0);
    params << key;
    return firm.exec(u"UPDATE ozet SET %1 WHERE evr = ? AND kno = ?"_s.arg(sets.join(u", "_s)), params).error;
}

} // namespace zepo::fuel
