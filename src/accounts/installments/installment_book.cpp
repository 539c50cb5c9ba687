#include "accounts/installments/installment_book.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/schema/catalog.h"

namespace zepo::installments {

namespace {

const QString dueTable = QStringLiteral("taksitler");

QString failed(const ExecResult &r)
{
    return r.ok ? QString() : r.error;
}

// A day's product lists grow with every sale on it; the text keeps what its column holds.
QString fittedProducts(const QString &text)
{
    return text.left(schema::table(dueTable).column(QStringLiteral("urunler"))->type.length);
}

// The account's row of the day: `columns` of it, none when it has no such row.
Rows dayRow(const Database &db, const QString &columns, const QString &account, const QDate &date)
{
    return db.rows(QStringLiteral("SELECT %1 FROM taksitler WHERE kod = ? AND %2 ORDER BY tarih, id LIMIT 1")
                       .arg(columns, DayRange::condition(QStringLiteral("tarih"))),
                   QVariantList {account} + dayRange(date).params());
}

} // namespace

InstallmentBook::InstallmentBook(const Database &firm)
    : m_db(firm)
{
}

QString InstallmentBook::addSale(const SaleHeader &h)
{
    return m_db
        .insertRow(QStringLiteral("taksitana"),
                   {
                       {QStringLiteral("tarih"), dayParam(h.date)},
                       {QStringLiteral("fis"), h.receipt.isEmpty() ? QStringLiteral("-") : h.receipt},
                       {QStringLiteral("urunler"), h.products},
                       {QStringLiteral("pesinat"), moneyParam(h.downPayment)},
                       {QStringLiteral("aralik"), moneyParam(Money::fromInt(h.interval))},
                       {QStringLiteral("vade"), moneyParam(h.rate)},
                       {QStringLiteral("vadetut"), moneyParam(h.interest)},
                       {QStringLiteral("aratop"), moneyParam(h.cashTotal)},
                       {QStringLiteral("toplam"), moneyParam(h.total)},
                       {QStringLiteral("tksayisi"), moneyParam(Money::fromInt(h.installments))},
                       {QStringLiteral("ilktarih"), dayParam(h.firstDue)},
                       {QStringLiteral("kno"), moneyParam(Money::fromInt(h.sale))},
                       {QStringLiteral("belge"), formatShortDate(h.date)},
                       {QStringLiteral("kod"), h.account},
                       {QStringLiteral("ad"), h.name},
                       {QStringLiteral("firma"), h.title},
                   },
                   Fit::CutTexts)
        .error;
}

QString InstallmentBook::addInstallment(const SaleHeader &h, const Installment &i)
{
    const Rows found = dayRow(m_db, QStringLiteral("id, urunler"), h.account, i.due);
    if (!found.ok())
        return found.error;
    QString e;
    if (!found.isEmpty()) {
        const Row &row = found.first();
        // In one statement, so that amounts another sale added meanwhile are kept.
        e = failed(m_db.exec(QStringLiteral("UPDATE taksitler SET toptut = COALESCE(toptut, 0) + ?, "
                                            "kalan = COALESCE(kalan, 0) + ?, urunler = ? WHERE id = ?"),
                             {moneyParam(i.amount), moneyParam(i.amount),
                              fittedProducts(row.value(1).toString() + QLatin1Char('-') + h.products),
                              row.value(0)}));
    } else {
        e = m_db.insertRow(dueTable,
                           {
                               {QStringLiteral("tarih"), dayParam(i.due)},
                               {QStringLiteral("kno"), moneyParam(Money::fromInt(i.number))},
                               {QStringLiteral("belge"), QStringLiteral("0")},
                               {QStringLiteral("toptut"), moneyParam(i.amount)},
                               {QStringLiteral("odenen"), moneyParam(Money())},
                               {QStringLiteral("kalan"), moneyParam(i.amount)},
                               {QStringLiteral("kod"), h.account},
                               {QStringLiteral("ad"), h.name},
                               {QStringLiteral("firma"), h.title},
                               {QStringLiteral("ack"), QStringLiteral("TAKSİT")},
                               {QStringLiteral("urunler"), h.products},
                           },
                           Fit::CutTexts)
                .error;
    }
    if (!e.isEmpty())
        return e;
    return m_db
        .insertRow(QStringLiteral("taksit"),
                   {
                       {QStringLiteral("tarih"), dayParam(i.due)},
                       {QStringLiteral("tutar"), moneyParam(i.amount)},
                       {QStringLiteral("kno"), moneyParam(Money::fromInt(i.number))},
                       {QStringLiteral("evr"), moneyParam(Money::fromInt(h.sale))},
                       {QStringLiteral("belge"), QStringLiteral("0")},
                   },
                   Fit::CutTexts)
        .error;
}

QString InstallmentBook::removeSale(qint64 sale, const QString &account, bool *found)
{
    *found = false;
    const QVariant saleNo = moneyParam(Money::fromInt(sale));
    const ExecResult header
        = m_db.exec(QStringLiteral("DELETE FROM taksitana WHERE kno = ? AND kod = ?"), {saleNo, account});
    if (!header.ok)
        return header.error;
    *found = header.rowsAffected > 0;

    const Rows schedule = m_db.rows(
        QStringLiteral("SELECT id, tarih, tutar FROM taksit WHERE evr = ? ORDER BY id"), {saleNo});
    if (!schedule.ok())
        return schedule.error;
    for (const Row &s : schedule) {
        *found = true;
        const Money amount = ToMoney(s.value(2));
        const Rows days = dayRow(m_db, QStringLiteral("id"), account, dateOf(s.value(1)));
        if (!days.ok())
            return days.error;
        if (!days.isEmpty()) {
            const QVariant id = days.first().value(0);
            const Rows lowered
                = m_db.rows(QStringLiteral("UPDATE taksitler SET toptut = COALESCE(toptut, 0) - ?, "
                                           "kalan = COALESCE(kalan, 0) - ? WHERE id = ? "
                                           "RETURNING toptut, odenen"),
                            {moneyParam(amount), moneyParam(amount), id});
            if (!lowered.ok())
                return lowered.error;
            // A day that still carries a payment keeps it, or the payment would be lost and the
            // installment that takes the day's place asked for in full.
            const bool empty = !lowered.isEmpty() && ToMoney(lowered.first().value(0)).isZero()
                && ToMoney(lowered.first().value(1)) <= Money();
            if (empty) {
                if (QString e = failed(m_db.exec(QStringLiteral("DELETE FROM taksitler WHERE id = ?"), {id}));
                    !e.isEmpty())
                    return e;
            }
        }
        if (QString e = failed(m_db.exec(QStringLiteral("DELETE FROM taksit WHERE id = ?"), {s.value(0)}));
            !e.isEmpty())
            return e;
    }
    return {};
}

QString InstallmentBook::dueDays(const QString &account, QList<DueDay> *days) const
{
    days->clear();
    const Rows rows = m_db.rows(
        QStringLiteral(
            "SELECT id, tarih, toptut, odenen, kalan FROM taksitler WHERE kod = ? ORDER BY tarih, id"),
        {account});
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows)
        days->append({r.value(0).toLongLong(), dateOf(r.value(1)), ToMoney(r.value(2)), ToMoney(r.value(3)),
                      ToMoney(r.value(4))});
    return {};
}

QString InstallmentBook::setPaid(const DueDay &day)
{
    return failed(m_db.exec(QStringLiteral("UPDATE taksitler SET odenen = ?, kalan = ? WHERE id = ?"),
                            {moneyParam(day.paid), moneyParam(day.left), day.id}));
}

} // namespace zepo::installments
