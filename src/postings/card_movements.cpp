#include "postings/card_movements.h"

#include "core/schema/catalog_rows.h"

#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"

using namespace Qt::StringLiterals;

namespace zepo::postings {

namespace {

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

} // namespace

OtherWrite incomeExpenseWrite(const IncomeExpenseRow &r)
{
    QVariantMap row {
        {u"masrafkodu"_s, r.cardCode},
        {u"masrafismi"_s, r.cardName},
        {u"grubu"_s, r.kind},
        {u"tutari"_s, moneyParam(r.amount)},
        {u"kdv"_s, moneyParam(r.vat)},
        {u"tarih"_s, dayParam(r.date)},
        {u"fisno"_s, orDash(r.slipNumber)},
        {u"aciklama"_s, r.text.left(80)},
        {u"kayitno"_s, r.posting.bound()},
        {u"belge"_s, r.code},
        {u"b1"_s, orDash(r.project)},
        {u"tutarf"_s, r.amountText.value_or(u"0"_s)},
        {u"hesap_kod"_s, r.bankCode},
        {u"hesap_isim"_s, r.bankName},
    };
    if (r.stamp)
        row.insert(u"s1"_s, moneyParam(*r.stamp));
    if (r.accountPosting)
        row.insert(u"cari_kno"_s, r.accountPosting->bound());
    return {true, [row](const Database &firm) {
                return firm.insertRow(u"masrafhareketi"_s, row, Fit::CutTexts).error;
            }};
}

OtherWrite staffWrite(const StaffRow &r)
{
    const bool credit = r.credit.value_or(r.operation == u"TAHSİLAT"_s || r.operation == u"HAKEDİŞ"_s);
    const ColumnValues row {
        {u"kod"_s, r.staffCode},
        {u"ad"_s, r.staffName},
        {u"grup"_s, r.branch},
        {u"tarih"_s, dayParam(r.date)},
        {u"fis"_s, orDash(r.slipNumber)},
        {u"islem"_s, r.operation},
        {u"ack"_s, orDash(r.text)},
        {u"borc"_s, moneyParam(credit ? Money() : r.amount)},
        {u"alacak"_s, moneyParam(credit ? r.amount : Money())},
        {u"tutar"_s, moneyParam(r.amount)},
        {u"tutarf"_s, r.amountText},
        {u"kno"_s, r.posting.bound()},
        {u"belge"_s, r.code},
        {u"mtar"_s, r.mark},
        {u"b1"_s, orDash(r.bankCode)},
        {u"s1"_s, r.bankPosting.bound()},
        {u"hesap_kod"_s, r.accountCode},
        {u"hesap_isim"_s, r.accountName},
    };
    const QString code = r.staffCode;
    const bool resum = r.resumCard;
    return {false, [row, code, resum](const Database &shared) {
                if (QString e = insertInOrder(shared, u"personelhareket"_s, row, Fit::CutTexts).error;
                    !e.isEmpty())
                    return e;
                QString e;
                if (!resum)
                    return e;
                recalcStaffCard(shared, code, &e);
                return e;
            }};
}

QString removeIncomeExpense(const Database &firm, PostingNo posting, const std::optional<QString> &cardCode)
{
    if (posting.value() <= 0)
        return {};
    const ExecResult d = cardCode
        ? firm.exec(u"DELETE FROM masrafhareketi WHERE kayitno = ? AND masrafkodu = ?"_s,
                    {posting.bound(), *cardCode})
        : firm.exec(u"DELETE FROM masrafhareketi WHERE kayitno = ?"_s, {posting.bound()});
    return d.ok ? QString() : d.error;
}

QString setIncomeExpenseGroup(const Database &firm, const QString &cardCode, PostingNo posting,
                              const QString &group, int *changed)
{
    const ExecResult d
        = firm.exec(u"UPDATE masrafhareketi SET grubu = ? WHERE kayitno = ? AND masrafkodu = ?"_s,
                    {group, posting.bound(), cardCode});
    if (changed)
        *changed = d.ok ? int(d.rowsAffected) : 0;
    return d.ok ? QString() : d.error;
}

QString emptyIncomeExpense(const Database &firm)
{
    const ExecResult d = firm.exec(u"DELETE FROM masrafhareketi"_s);
    return d.ok ? QString() : d.error;
}

QString emptyStaffMovements(const Database &shared)
{
    const ExecResult d = shared.exec(u"DELETE FROM personelhareket"_s);
    return d.ok ? QString() : d.error;
}

QString removeStampedIncomeExpense(const Database &firm, PostingNo posting, Money stamp,
                                   QStringList *cardCodes)
{
    if (posting.value() <= 0)
        return {};
    const Rows gone
        = firm.rows(u"DELETE FROM masrafhareketi WHERE kayitno = ? AND s1 = ? RETURNING masrafkodu"_s,
                    {posting.bound(), moneyParam(stamp)});
    if (!gone.ok())
        return gone.error;
    if (cardCodes)
        for (const Row &r : gone)
            if (!cardCodes->contains(r.value(0).toString()))
                *cardCodes << r.value(0).toString();
    return {};
}

QString resumIncomeExpenseCard(const Database &firm, const QString &code, int amountDecimals)
{
    const Rows summed = firm.rows(
        u"UPDATE masraflar SET tutari = COALESCE((SELECT %1 FROM masrafhareketi h "
        "WHERE h.masrafkodu = masraflar.masrafkodu), 0) WHERE masrafkodu = ? RETURNING id, tutari"_s.arg(
            firm.dialect().sumMoney(u"h.tutari"_s, 2)),
        {code});
    if (!summed.ok())
        return summed.error;
    for (const Row &r : summed)
        if (QString e = firm.exec(u"UPDATE masraflar SET tutarf = ? WHERE id = ?"_s,
                                  {ToMoney(r.value(1)).format(amountDecimals), r.value(0)})
                            .error;
            !e.isEmpty())
            return e;
    return {};
}

namespace {

QString resumStaffCards(const Database &shared, const Rows &gone, QStringList *staffCodes)
{
    QStringList codes;
    for (const Row &r : gone)
        codes << r.value(0).toString();
    codes.sort();
    codes.removeDuplicates();
    for (const QString &code : codes) {
        QString e;
        if (!recalcStaffCard(shared, code, &e))
            return e;
    }
    if (staffCodes)
        *staffCodes << codes;
    return {};
}

} // namespace

QString removeStaffMovementRow(const Database &shared, qint64 id, const QString &code, PostingNo posting,
                               QVariantMap *removed)
{
    removed->clear();
    const NamedRow row = shared.selectRow(u"personelhareket"_s, {{u"id"_s, id}});
    if (!row.ok())
        return row.error;
    if (!row.found || row.value(u"belge"_s).toString() != code
        || PostingNo::of(row.value(u"kno"_s)) != posting)
        return {};
    const Rows gone = shared.rows(u"DELETE FROM personelhareket WHERE id = ? RETURNING kod"_s, {id});
    if (!gone.ok())
        return gone.error;
    if (!gone.isEmpty())
        *removed = row.values;
    return resumStaffCards(shared, gone, nullptr);
}

QString removeMarkedStaffMovements(const Database &shared, const QString &slip, const QString &mark)
{
    const Rows gone = shared.rows(u"DELETE FROM personelhareket WHERE fis = ? AND mtar = ? RETURNING kod"_s,
                                  {slip, mark});
    return gone.ok() ? resumStaffCards(shared, gone, nullptr) : gone.error;
}

QString removeMarkedStaffMovement(const Database &shared, PostingNo posting, const QString &slip,
                                  const QString &mark, QStringList *removed)
{
    if (posting.value() <= 0)
        return {};
    const Rows gone = shared.rows(
        u"DELETE FROM personelhareket WHERE kno = ? AND fis = ? AND mtar = ? RETURNING kod, ad, grup"_s,
        {posting.bound(), slip, mark});
    if (!gone.ok())
        return gone.error;
    if (removed && !gone.isEmpty())
        *removed = {gone.first().value(0).toString(), gone.first().value(1).toString(),
                    gone.first().value(2).toString()};
    return resumStaffCards(shared, gone, nullptr);
}

QString removeStaffMovementsOfMonth(const Database &shared, const QString &operation, const QDate &month,
                                    const QString &textEnding, QStringList *leftToResum)
{
    const QDate first(month.year(), month.month(), 1);
    const Rows found = shared.rows(u"SELECT id, ack FROM personelhareket WHERE islem = ? AND tarih >= ? AND "
                                   "tarih < ? ORDER BY id"_s,
                                   {operation, first, first.addMonths(1)});
    if (!found.ok())
        return found.error;
    QVariantList ids;
    for (const Row &r : found)
        if (r.value(1).toString().endsWith(textEnding))
            ids << r.value(0);
    // A few hundred ids a statement.
    Rows gone;
    for (qsizetype at = 0; at < ids.size(); at += 500) {
        const QVariantList part = ids.mid(at, 500);
        QString marks = u"?"_s.repeated(part.size());
        for (qsizetype i = marks.size() - 1; i > 0; --i)
            marks.insert(i, u',');
        const Rows some = shared.rows(
            u"DELETE FROM personelhareket WHERE id IN ("_s + marks + u") RETURNING kod"_s, part);
        if (!some.ok())
            return some.error;
        gone.append(some);
    }
    if (leftToResum) {
        for (const Row &r : gone)
            *leftToResum << r.value(0).toString();
        return {};
    }
    return resumStaffCards(shared, gone, nullptr);
}

QString removeStaffAllowances(const Database &shared, const QStringList &operations, const QString &slip,
                              const QStringList &staffCodes, const QDate &date)
{
    if (operations.isEmpty() || staffCodes.isEmpty())
        return {};
    QVariantList params;
    for (const QString &o : operations)
        params << o;
    params << slip << date << date.addDays(1);
    for (const QString &c : staffCodes)
        params << c;
    const auto marks = [](qsizetype n) {
        QStringList m;
        for (qsizetype i = 0; i < n; ++i)
            m << u"?"_s;
        return m.join(u", "_s);
    };
    const Rows gone = shared.rows(u"DELETE FROM personelhareket WHERE islem IN ("_s + marks(operations.size())
                                      + u") AND tutarf = ? AND tarih >= ? AND tarih < ? AND kod IN ("_s
                                      + marks(staffCodes.size()) + u") RETURNING kod"_s,
                                  params);
    return gone.ok() ? resumStaffCards(shared, gone, nullptr) : gone.error;
}

QString removeMonthSlipMovements(const Database &shared, const QString &slip, const QDate &month,
                                 const QString &branch)
{
    const QDate first(month.year(), month.month(), 1);
    QString sql = u"DELETE FROM personelhareket WHERE fis = ? AND tarih >= ? AND tarih < ?"_s;
    QVariantList params {slip, first, first.addMonths(1)};
    if (!branch.isEmpty()) {
        sql += u" AND grup = ?"_s;
        params << branch;
    }
    const Rows gone = shared.rows(sql + u" RETURNING kod"_s, params);
    return gone.ok() ? resumStaffCards(shared, gone, nullptr) : gone.error;
}

QString removeStaffMovements(const Database &shared, PostingNo posting, QStringList *staffCodes)
{
    if (posting.value() <= 0)
        return {};
    const Rows gone
        = shared.rows(u"DELETE FROM personelhareket WHERE kno = ? RETURNING kod"_s, {posting.bound()});
    if (!gone.ok())
        return gone.error;
    return resumStaffCards(shared, gone, staffCodes);
}

} // namespace zepo::postings
