#include "postings/cheque_register.h"

#include "core/db/params.h"
#include "postings/row_values.h"

namespace zepo::postings {

namespace {

// Due dates are kept with a time: a day is the half-open range from its midnight.
QVariantList dueDay(const QDate &d)
{
    return {dayParam(d), dayParam(d.addDays(1))};
}

QString run(const Database &db, const QString &sql, const QVariantList &params)
{
    const ExecResult r = db.exec(sql, params);
    return r.ok ? QString() : r.error;
}

} // namespace

ChequeRegister::ChequeRegister(const Database &shared)
    : m_db(shared)
{
}

QString ChequeRegister::add(const ChequeRow &r)
{
    const QVariantMap row {
        {QStringLiteral("cek no"), r.number},
        {QStringLiteral("tarih"), dayParam(r.date)},
        {QStringLiteral("ack"), QStringLiteral("-")},
        {QStringLiteral("tutar"), moneyParam(r.amount)},
        {QStringLiteral("ilk borclu"), r.firstDebtor},
        {QStringLiteral("banka"), r.bank},
        {QStringLiteral("sube"), r.bankBranch},
        {QStringLiteral("odenecekyer"), r.placeOfPayment},
        {QStringLiteral("ciromu"), QStringLiteral("C")},
        {QStringLiteral("musterino"), r.account},
        {QStringLiteral("vadetarihi"), dayParam(r.dueDate)},
        {QStringLiteral("kayitno"), r.posting.bound()},
        {QStringLiteral("b1"), r.branch},
        {QStringLiteral("b2"), QStringLiteral("-")},
        {QStringLiteral("s1"), moneyParam(Money())},
        {QStringLiteral("s2"), moneyParam(Money())},
        {QStringLiteral("durum"), QStringLiteral("-")},
        {QStringLiteral("transfer"), moneyParam(r.transfer)},
        {QStringLiteral("tutarf"), r.currency},
        {QStringLiteral("cins"), r.kind},
        {QStringLiteral("islem"), columnsOf(r.direction).text},
        {QStringLiteral("belge"), r.code},
        {QStringLiteral("ciroedildi"), r.state},
        {QStringLiteral("tarih2"), dayParam(r.settleDate)},
    };
    return m_db.insertRow(QStringLiteral("cekler"), row, Fit::CutTexts).error;
}

QString ChequeRegister::change(const ChequeChange &c)
{
    QString sql = QStringLiteral("UPDATE cekler SET ciroedildi = ?, transfer = ?, tarih2 = ?");
    QVariantList params {c.state, moneyParam(c.transfer), dayParam(c.settleDate)};
    if (c.endorsement) {
        sql += QStringLiteral(", ciromu = ?");
        params << *c.endorsement;
    }
    if (c.handedOn) {
        sql += QStringLiteral(", tarih3 = ?");
        params << dayParam(*c.handedOn);
    }
    params << c.id;
    const ExecResult r = m_db.exec(sql + QStringLiteral(" WHERE id = ?"), params);
    if (!r.ok)
        return r.error;
    return r.rowsAffected == 1 ? QString() : QStringLiteral("Çek/senet kaydı bulunamadı.");
}

QString ChequeRegister::reopenSettled(Money kayitno, Money amount, const QString &endorsement,
                                      const QString &state)
{
    const ExecResult r = m_db.exec(QStringLiteral("UPDATE cekler SET tarih2 = ?, ciromu = ?, transfer = ?, "
                                                  "ciroedildi = ? WHERE tutar = ? AND kayitno = ?"),
                                   {dayParam(QDate(2050, 1, 1)), endorsement, moneyParam(Money::fromInt(-1)),
                                    state, moneyParam(amount), moneyParam(kayitno)});
    return r.ok ? QString() : r.error;
}

Rows ChequeRegister::find(const ChequeKey &key, const QString &select) const
{
    QVariantList params = dueDay(key.dueDate);
    params << key.posting.bound() << key.account;
    QString sql
        = select
        + QStringLiteral(
              " FROM cekler WHERE vadetarihi >= ? AND vadetarihi < ? AND kayitno = ? AND musterino = ?");
    if (!key.number.isEmpty()) {
        sql += QStringLiteral(" AND \"cek no\" = ?");
        params << key.number;
    }
    return m_db.rows(sql, params);
}

QString ChequeRegister::remove(const ChequeKey &key)
{
    const Rows ids = find(key, QStringLiteral("SELECT id"));
    if (!ids.ok())
        return ids.error;
    for (const Row &r : ids)
        if (QString e = run(m_db, QStringLiteral("DELETE FROM cekler WHERE id = ?"), {r.value(0)});
            !e.isEmpty())
            return e;
    return {};
}

QString ChequeRegister::removeAll(const ChequeKey &key)
{
    QVariantList params = dueDay(key.dueDate);
    params << key.posting.bound() << key.account;
    return run(m_db,
               QStringLiteral("DELETE FROM cekler WHERE vadetarihi >= ? AND vadetarihi < ? AND kayitno = ? "
                              "AND musterino = ?"),
               params);
}

QString ChequeRegister::backToPortfolio(const QDate &dueDate, PostingNo posting,
                                        std::optional<PostingNo> *receivedPosting)
{
    receivedPosting->reset();
    QVariantList find = dueDay(dueDate);
    find << posting.bound();
    const Rows received = m_db.rows(QStringLiteral("SELECT id, belge FROM cekler WHERE vadetarihi >= ? AND "
                                                   "vadetarihi < ? AND kayitno = ? ORDER BY id"),
                                    find);
    if (!received.ok())
        return received.error;
    if (received.isEmpty())
        return {};
    const Row &cheque = received.first();
    if (QString e
        = run(m_db,
              QStringLiteral("UPDATE cekler SET transfer = ?, ciroedildi = ?, ciromu = ?, tarih2 = ? "
                             "WHERE id = ?"),
              {moneyParam(Money::fromInt(-1)), QStringLiteral("ÇEK KASADA"), QStringLiteral("ÇEK KASADA"),
               dayParam(QDate(2050, 1, 1)), cheque.value(0)});
        !e.isEmpty())
        return e;
    *receivedPosting = PostingNo::of(ToMoney(SplitLedgerCode(cheque.value(1).toString(), 4).value(1)));
    return {};
}

} // namespace zepo::postings
