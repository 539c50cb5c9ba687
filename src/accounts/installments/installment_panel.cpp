#include "accounts/installments/installment_panel.h"

#include "accounts/entry/entry_rows.h"
#include "core/amount_in_words.h"
#include "core/db/params.h"
#include "core/routines.h"

namespace zepo::installments {

using postings::DraftOrStop;
using postings::PostingOutcome;
using namespace Qt::StringLiterals;

QString ReadDueRows(const Database &firm, const QString &account, QList<DueRow> *rows)
{
    rows->clear();
    const Rows found = firm.rows(
        u"SELECT tarih, urunler, toptut, odenen, kalan, kno FROM taksitler WHERE kod = ? ORDER BY tarih, id"_s,
        {account});
    if (!found.ok())
        return found.error;
    for (const Row &r : found)
        rows->append({dateOf(r.value(0)), r.value(1).toString(), ToMoney(r.value(2)), ToMoney(r.value(3)),
                      ToMoney(r.value(4)), ToMoney(r.value(5)).wholePart()});
    return {};
}

QString ReadSaleRows(const Database &firm, const QString &account, QList<SaleRow> *rows)
{
    rows->clear();
    const Rows found = firm.rows(u"SELECT tarih, fis, urunler, tksayisi, toplam, pesinat, kno FROM taksitana "
                                 u"WHERE kod = ? ORDER BY tarih, id"_s,
                                 {account});
    if (!found.ok())
        return found.error;
    for (const Row &r : found)
        rows->append({dateOf(r.value(0)), r.value(1).toString(), r.value(2).toString(),
                      int(ToMoney(r.value(3)).wholePart()), ToMoney(r.value(4)), ToMoney(r.value(5)),
                      ToMoney(r.value(6)).wholePart()});
    return {};
}

Money AmountDue(const QList<DueRow> &rows, const QDate &today)
{
    Money due;
    for (const DueRow &r : rows)
        if (r.date < today && r.left > Money())
            due += r.left;
    return due;
}

Money ProposeDueInterest(const QList<DueRow> &rows, const QDate &today, Money rate)
{
    const qint64 wholeRate = rate.wholePart();
    Money interest;
    for (const DueRow &r : rows) {
        // A day paid over owes nothing back.
        if (!r.date.isValid() || r.date >= today || r.left <= Money())
            continue;
        const Money owed = r.left * Money::fromInt(r.date.daysTo(today) * wholeRate);
        interest += Money::fromInt((owed.units() / 3000) / Money::Scale);
    }
    return interest;
}

InstallmentOutcome AddDueInterestRow(const EntryAccount &account, Money amount, const EntrySession &s)
{
    if (s.firmLocked == 1 || amount <= Money())
        return {};
    postings::PostingPlan plan;
    plan.writer = PostingWriter::LateCharge;
    const PostingOutcome booked = postings::book(
        entry::postingContext(s, std::nullopt), plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> DraftOrStop {
            if (std::optional<PostingOutcome> stop
                = entry::cardMissing(shared, account.code, entry::noAccount()))
                return *stop;
            const Scalar gokno = shared.scalar(u"SELECT gokno FROM kno"_s);
            if (!gokno.ok())
                return PostingOutcome::failed(gokno.error);
            const PostingNo n(drawn.posting);
            const LedgerRowCode code
                = LedgerRowCode::make({"Ç", "NK", n, 0, 0, 0, 0, ToMoney(gokno.value).wholePart(), 0});
            if (!code.ok())
                return PostingOutcome::failed(code.error);
            postings::PostingDraft d;
            d.number = n;
            d.date = s.today();
            d.kind = u"NK"_s;
            d.accounts << postings::AccountChange {account.code, MovementDirection::Cikan, amount};
            postings::LedgerRow row = entry::ledgerRow(account, s.today(), u"0"_s, MovementDirection::Cikan,
                                                       amount, code.text, n);
            row.moneyRow = PostingNo(0);
            row.rowClass = u"2"_s;
            row.text = u"NAKİT /VADE FARKI EKLENDİ"_s;
            row.currency = u"TL"_s;
            row.branch = u"0"_s;
            row.project = u"0"_s;
            row.amountText = amount.format(s.amountDecimals);
            row.rate = Money::fromInt(1);
            d.ledger << row;
            return d;
        });
    return InstallmentOutcome::of(booked);
}

QString NextPostingNumber(const Database &shared, qint64 *next)
{
    const Scalar v = shared.scalar(u"SELECT mhkno FROM kno"_s);
    if (!v.ok())
        return v.error;
    *next = ToMoney(v.value).wholePart() + 1;
    return {};
}

QList<QVariantMap> ScheduleRows(const ScheduleHeader &h, const QList<DueRow> &rows, Money paidNow,
                                const QDate &today, int decimals, bool placeholderWhenNone)
{
    const QVariantMap common {{u"firma"_s, h.firmName},
                              {u"fis"_s, u"0"_s},
                              {u"kod"_s, h.accountCode},
                              {u"ad"_s, h.personName},
                              {u"tak"_s, AmountInWordsTL(paidNow)},
                              {u"vade"_s, h.firmAddress + u"    "_s + h.firmPhone},
                              {u"fy"_s, QVariant::fromValue(paidNow)},
                              {u"borc"_s, QVariant::fromValue(ToMoney(h.debit))},
                              {u"alacak"_s, QVariant::fromValue(ToMoney(h.credit))},
                              {u"bakiye"_s, QVariant::fromValue(ToMoney(h.balance))},
                              {u"adres"_s, h.address},
                              {u"tel"_s, h.phone}};
    const auto line = [&](const QDate &date, Money total, Money paid, Money left) {
        QVariantMap row = common;
        row.insert(u"trh"_s, formatShortDate(date));
        row.insert(u"tutar"_s, QVariant::fromValue(total.rounded(decimals)));
        row.insert(u"odenen"_s, QVariant::fromValue(paid.rounded(decimals)));
        row.insert(u"kalan"_s, QVariant::fromValue(left.rounded(decimals)));
        return row;
    };
    QList<QVariantMap> out;
    for (const DueRow &r : rows)
        if (r.left > Money())
            out << line(r.date, r.total, r.paid, r.left);
    if (out.isEmpty() && placeholderWhenNone)
        out << line(today, Money(), Money(), Money());
    return out;
}

QString ReadOverdueRows(const Database &firm, const QDate &today, QList<OverdueRow> *rows)
{
    rows->clear();
    const Rows found = firm.rows(u"SELECT tarih, kod, ad, toptut, odenen, kalan FROM taksitler "
                                 u"WHERE kalan > 0 AND tarih < ? ORDER BY tarih, id"_s,
                                 {dayParam(today)});
    if (!found.ok())
        return found.error;
    for (const Row &r : found)
        rows->append({dateOf(r.value(0)), r.value(1).toString() + u" -"_s + r.value(2).toString(),
                      ToMoney(r.value(3)), ToMoney(r.value(4)), ToMoney(r.value(5))});
    return {};
}

QList<QVariantMap> OverduePrintRows(const QList<OverdueRow> &rows)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const OverdueRow &r : rows)
        out << QVariantMap {{u"kod"_s, formatShortDate(r.date)},
                            {u"ad"_s, r.customer},
                            {u"borc"_s, QVariant::fromValue(r.total)},
                            {u"alacak"_s, QVariant::fromValue(r.paid)},
                            {u"bakiye"_s, QVariant::fromValue(r.left)}};
    return out;
}

} // namespace zepo::installments
