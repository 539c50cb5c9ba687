#include "postings/bank_ledger.h"

#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "postings/row_values.h"

namespace zepo::postings {

BankLedger::BankLedger(const Database &shared, int amountDecimals)
    : m_db(shared)
    , m_amountDecimals(amountDecimals)
{
}

QString BankLedger::card(const QString &code, BankCard *card, bool *found) const
{
    const NamedRow r = m_db.selectRow(
        QStringLiteral("bankatanit"), {{QStringLiteral("bankakodu"), code}},
        {QStringLiteral("id"), QStringLiteral("bankaadi"), QStringLiteral("ogunu"), QStringLiteral("kom")});
    *found = r.ok() && r.found;
    if (!*found)
        return r.error;
    *card = BankCard {r.value(QStringLiteral("id")), code, r.value(QStringLiteral("bankaadi")).toString(),
                      ToMoney(r.value(QStringLiteral("ogunu"))), ToMoney(r.value(QStringLiteral("kom")))};
    return {};
}

QString BankLedger::add(const BankRow &r)
{
    const bool in = r.direction == MovementDirection::Giren;
    QVariantMap row {
        {QStringLiteral("tarih"), dayParam(r.date)},
        {QStringLiteral("evrakno"), orZero(r.slipNumber)},
        {QStringLiteral("aciklama"), r.text},
        {QStringLiteral("yatan"), moneyParam(in ? r.amount : Money())},
        {QStringLiteral("cekilen"), moneyParam(in ? Money() : r.amount)},
        {QStringLiteral("bakiye"), moneyParam(r.commission)},
        {QStringLiteral("belge"), r.code},
        {QStringLiteral("ogunu"), moneyParam(r.settlementDays)},
        {QStringLiteral("kom"), moneyParam(r.commissionRate)},
        {QStringLiteral("transfer"), moneyParam(r.transfer)},
        {QStringLiteral("hgecen"), moneyParam(r.settled)},
        {QStringLiteral("islem"), r.operation},
        {QStringLiteral("bankakodu"), r.bankCode},
        {QStringLiteral("bankaadi"), r.bankName},
        {QStringLiteral("hesap_kod"), r.accountCode},
        {QStringLiteral("hesap_isim"), r.accountTitle},
        {QStringLiteral("sube"), r.office},
        {QStringLiteral("tutarf"), r.amountText},
        {QStringLiteral("s1"), moneyParam(Money::fromInt(r.cheque))},
        {QStringLiteral("s2"), moneyParam(Money())},
        {QStringLiteral("kno"), r.posting.bound()},
        {QStringLiteral("b1"), r.branch},
    };
    if (!r.branch2.isEmpty())
        row.insert(QStringLiteral("b2"), r.branch2);
    return m_db.insertRow(QStringLiteral("bankahareket"), row, Fit::CutTexts).error;
}

QString BankLedger::writeTexts(const QString &where, const QVariant &key)
{
    const Rows card = m_db.rows(
        QStringLiteral("SELECT id, yatan, cekilen, bakiye FROM bankatanit WHERE %1 = ?").arg(where), {key});
    if (!card.ok())
        return card.error;
    for (const Row &c : card) {
        const ExecResult t = m_db.exec(
            QStringLiteral("UPDATE bankatanit SET yatanf = ?, cekilenf = ?, bakiyef = ? WHERE id = ?"),
            {ToMoney(c.value(1)).format(m_amountDecimals), ToMoney(c.value(2)).format(m_amountDecimals),
             ToMoney(c.value(3)).format(m_amountDecimals), c.value(0)});
        if (!t.ok)
            return t.error;
    }
    return {};
}

QString BankLedger::raise(const BankCardChange &c)
{
    const bool in = c.direction == MovementDirection::Giren;
    const QString column = m_db.dialect().quote(columnsOf(c.direction).bankColumn);
    const Rows raised = m_db.rows(
        QStringLiteral("UPDATE bankatanit SET %1 = COALESCE(%1, 0) + ?, bakiye = COALESCE(bakiye, 0) + ? "
                       "WHERE id = ? RETURNING yatan, cekilen, bakiye")
            .arg(column),
        {moneyParam(c.amount), moneyParam(in ? c.amount : -c.amount), c.cardId});
    if (!raised.ok())
        return raised.error;
    if (raised.isEmpty())
        return QStringLiteral("Banka Kayıt Bulunamadı!");
    const Row &r = raised.first();
    const ExecResult texts = m_db.exec(
        QStringLiteral("UPDATE bankatanit SET yatanf = ?, cekilenf = ?, bakiyef = ? WHERE id = ?"),
        {ToMoney(r.value(0)).format(m_amountDecimals), ToMoney(r.value(1)).format(m_amountDecimals),
         ToMoney(r.value(2)).format(m_amountDecimals), c.cardId});
    return texts ? QString() : texts.error;
}

QString BankLedger::removeAccountMovement(PostingNo posting, MovementDirection direction, QString *bankCode)
{
    if (posting.value() <= 0)
        return {};
    const Rows found
        = m_db.rows(QStringLiteral("SELECT id, bankakodu, yatan, cekilen, bakiye, transfer FROM bankahareket "
                                   "WHERE substr(islem, 1, 4) = ? AND kno = ? ORDER BY id"),
                    {QStringLiteral("Cari"), posting.bound()});
    if (!found.ok())
        return found.error;
    if (found.isEmpty())
        return {};
    const Row &r = found.first();
    const QString bank = r.value(1).toString();
    if (bankCode)
        *bankCode = bank;
    const Money net = ToMoney(r.value(2)) + ToMoney(r.value(3)) - ToMoney(r.value(4));
    const Money transfer = ToMoney(r.value(5));
    if (const ExecResult d = m_db.exec(QStringLiteral("DELETE FROM bankahareket WHERE id = ?"), {r.value(0)});
        !d.ok)
        return d.error;
    if (transfer != Money())
        return {};
    const bool payment = direction == MovementDirection::Cikan;
    const ExecResult u = m_db.exec(
        payment ? QStringLiteral(
            "UPDATE bankatanit SET cekilen = COALESCE(cekilen, 0) - ?, bakiye = COALESCE(bakiye, 0) + ? "
            "WHERE bankakodu = ?")
                : QStringLiteral(
                    "UPDATE bankatanit SET yatan = COALESCE(yatan, 0) - ?, bakiye = COALESCE(bakiye, 0) - ? "
                    "WHERE bankakodu = ?"),
        {moneyParam(net), moneyParam(net), bank});
    if (!u.ok)
        return u.error;
    return writeTexts(QStringLiteral("bankakodu"), bank);
}

QString BankLedger::removeRow(const QVariant &id, QString *bankCode, bool *found)
{
    const Rows gone
        = m_db.rows(QStringLiteral("DELETE FROM bankahareket WHERE id = ? RETURNING bankakodu"), {id});
    *found = gone.ok() && !gone.isEmpty();
    if (*found && bankCode)
        *bankCode = gone.first().value(0).toString();
    return gone.error;
}

QString BankLedger::removeRowResummed(const QVariant &id, bool *found)
{
    QString code;
    if (QString e = removeRow(id, &code, found); !e.isEmpty() || !*found)
        return e;
    return resum(code);
}

QString BankLedger::removePosting(PostingNo posting, QStringList *bankCodes)
{
    if (posting.value() <= 0)
        return {};
    const Rows gone = m_db.rows(QStringLiteral("DELETE FROM bankahareket WHERE kno = ? RETURNING bankakodu"),
                                {posting.bound()});
    if (!gone.ok())
        return gone.error;
    QStringList codes;
    for (const Row &r : gone)
        if (!codes.contains(r.value(0).toString()))
            codes << r.value(0).toString();
    codes.sort();
    for (const QString &code : codes)
        if (QString e = resum(code); !e.isEmpty())
            return e;
    if (bankCodes)
        *bankCodes << codes;
    return {};
}

QString BankLedger::removeOfficeRows(PostingNo posting, const QString &office)
{
    if (posting.value() <= 0)
        return {};
    const Rows gone
        = m_db.rows(QStringLiteral("DELETE FROM bankahareket WHERE kno = ? AND sube = ? RETURNING bankakodu"),
                    {posting.bound(), office});
    if (!gone.ok())
        return gone.error;
    QStringList codes;
    for (const Row &r : gone)
        codes << r.value(0).toString();
    codes.sort();
    codes.removeDuplicates();
    for (const QString &code : codes)
        if (QString e = resum(code); !e.isEmpty())
            return e;
    return {};
}

QString BankLedger::resum(const QString &bankCode)
{
    QString error;
    return recalcBankCard(m_db, bankCode, &error) ? QString() : error;
}

QString BankLedger::emptyAll()
{
    const ExecResult r = m_db.exec(QStringLiteral("DELETE FROM bankahareket"));
    return r.ok ? QString() : r.error;
}

} // namespace zepo::postings
