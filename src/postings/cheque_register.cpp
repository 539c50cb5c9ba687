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
        {QStringLiteral("ack"), r.note},
        {QStringLiteral("tutar"), moneyParam(r.amount)},
        {QStringLiteral("ilk borclu"), r.firstDebtor},
        {QStringLiteral("banka"), r.bank},
        {QStringLiteral("sube"), r.bankBranch},
        {QStringLiteral("odenecekyer"), r.placeOfPayment},
        {QStringLiteral("ciromu"), r.endorsement},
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

QString ChequeRegister::removeNoted(PostingNo posting, const QString &note)
{
    if (posting.value() <= 0)
        return {};
    return run(m_db, QStringLiteral("DELETE FROM cekler WHERE kayitno = ? AND ack = ?"),
               {posting.bound(), note});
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

QString ChequeRegister::backToPortfolio(const QDate &dueDate, PostingNo posting, const QString &endorsedTo,
                                        std::optional<PostingNo> *receivedPosting)
{
    receivedPosting->reset();
    QVariantList find {QStringLiteral("CİRO /") + endorsedTo};
    find << dueDay(dueDate) << posting.bound();
    const Rows received = m_db.rows(
        QStringLiteral("SELECT id, belge, CASE WHEN ciroedildi = ? THEN 0 ELSE 1 END AS other FROM cekler "
                       "WHERE vadetarihi >= ? AND vadetarihi < ? AND kayitno = ? ORDER BY other, id"),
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

namespace zepo::postings {

bool settlesPaper(const QString &cashText)
{
    for (const char *mark : {"ÇEK TAH./", "ÇEK ÖD./", "SENET TAH./", "SENET ÖD./"})
        if (cashText.contains(QString::fromUtf8(mark)))
            return true;
    return false;
}

QString ChequeRegister::reopenSettledInCash(const CashSettlement &row, bool *found)
{
    if (found)
        *found = false;
    if (!settlesPaper(row.text))
        return {};
    // A cash settlement leaves the state without a bank: "TAHSİL EDİLDİ" or "ÖDENDİ".
    const bool collected = row.text.contains(QStringLiteral("TAH./"));
    QVariantList params {row.posting.bound(), moneyParam(row.amount), moneyParam(Money()),
                         collected ? QStringLiteral("TAHSİL EDİLDİ") : QStringLiteral("ÖDENDİ")};
    params << dueDay(row.date);
    const Rows paper = m_db.rows(QStringLiteral("SELECT id FROM cekler WHERE kayitno = ? AND tutar = ? AND "
                                                "transfer = ? AND ciroedildi = ? AND tarih2 >= ? AND "
                                                "tarih2 < ? ORDER BY id"),
                                 params);
    if (!paper.ok())
        return paper.error;
    if (paper.isEmpty())
        return {};
    if (found)
        *found = true;
    return run(m_db,
               QStringLiteral("UPDATE cekler SET tarih2 = ?, ciromu = ?, transfer = ?, ciroedildi = ? "
                              "WHERE id = ?"),
               {dayParam(QDate(2050, 1, 1)), row.endorsement, moneyParam(Money::fromInt(-1)), row.state,
                paper.first().value(0)});
}

QString ChequeRegister::removeClosedAndLongDue(const QDate &dueBefore)
{
    const QString kept
        = m_db.dialect().left(QStringLiteral("ciroedildi"), QStringLiteral("4")) + QStringLiteral(" <> ?");
    const QString endorsed = QStringLiteral("CİRO");
    return m_db
        .exec(QStringLiteral("DELETE FROM cekler WHERE (transfer = 0 AND %1) OR (%1 AND vadetarihi < ?)")
                  .arg(kept),
              {endorsed, endorsed, dayParam(dueBefore)})
        .error;
}

QString ChequeRegister::emptyAll()
{
    const ExecResult r = m_db.exec(QStringLiteral("DELETE FROM cekler"));
    return r.ok ? QString() : r.error;
}

} // namespace zepo::postings
