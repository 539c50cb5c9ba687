#include "vehicles/reports/customer_reports.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/routines.h"
#include "lookups/period_statement.h"
#include "postings/ledger_journal.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

struct Account
{
    QString title, group, currency;
};

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

Money averageDollarRate(const Database &master, const QDate &from, const QDate &to)
{
    const DayRange period = dayRange(from, to);
    const Rows found
        = master.rows(u"SELECT %1, COUNT(tarih) FROM doviz WHERE dolar > 0 AND %2"_s.arg(
                          master.dialect().sumMoney(u"dolar"_s), DayRange::condition(u"tarih"_s)),
                      period.params());
    const qint64 days = found.isEmpty() ? 0 : found.first().value(1).toLongLong();
    if (days <= 0)
        return Money::fromInt(1);
    return (ToMoney(found.first().value(0)) / Money::fromInt(days)).rounded(4);
}

CustomerReport CustomerActivity(const Database &shared, const QDate &from, const QDate &to, bool convert,
                                Money rate)
{
    CustomerReport out;
    const Dialect &d = shared.dialect();
    const DayRange period = dayRange(from, to);
    const QString inPeriod = DayRange::condition(u"tarih"_s);
    const Rows sales
        = shared.rows(u"SELECT musterikodu, %1 FROM evraklar WHERE (%2 = 'S-' OR %3 = '-NAK-0') AND %4 GROUP "
                      u"BY musterikodu "
                      "ORDER BY musterikodu"_s.arg(d.sumMoney(u"borc"_s), d.left(u"belge"_s, u"2"_s),
                                                   d.right(u"belge"_s, u"6"_s), inPeriod),
                      period.params());
    const Rows hauled
        = shared.rows(u"SELECT musterikodu, %1 FROM evraklar WHERE cekno = 'Nakliye' AND %2 GROUP BY "
                      "musterikodu"_s.arg(d.sumMoney(u"miktar"_s), inPeriod),
                      period.params());
    const Rows cards = shared.rows(u"SELECT musterino, firmaismi, grup2, sube FROM musteri ORDER BY id"_s);
    for (const QString &error : {sales.error, hauled.error, cards.error})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
    QHash<QString, Money> quantity;
    for (const Row &r : hauled)
        quantity.insert(r.value(0).toString(), ToMoney(r.value(1)));
    QHash<QString, Account> accounts;
    for (const Row &r : cards)
        if (!accounts.contains(r.value(0).toString()))
            accounts.insert(r.value(0).toString(),
                            {r.value(1).toString(), r.value(2).toString(), r.value(3).toString()});
    const QString shownPeriod = lookups::periodText(from, to);
    const Money vat = ToMoney(u"1.2"_s);
    for (const Row &r : sales) {
        const QString code = r.value(0).toString();
        const Account account = accounts.value(code);
        Money gross = ToMoney(r.value(1));
        Money net = gross / vat;
        Money tax = gross - net;
        QString label = account.currency == u"$"_s ? u"USD"_s
            : account.currency == u"€"_s           ? u"EURO"_s
                                                   : u"TL"_s;
        if (convert && account.currency == u"$"_s) {
            label = u"TL"_s;
            gross = gross * rate;
            net = net * rate;
            tax = tax * rate;
        }
        out.rows << QVariantMap {
            {u"tarih"_s, label},        {u"seri"_s, quantity.value(code).toPlainString()},
            {u"no"_s, shownPeriod},     {u"firma"_s, account.title},
            {u"isk"_s, amount(net)},    {u"kdv"_s, amount(tax)},
            {u"tutar"_s, amount(gross)}};
    }
    return out;
}

CustomerReport CustomerBalances(const Database &shared, const QDate &from, const QDate &to, bool creditors,
                                int decimals)
{
    CustomerReport out;
    const Dialect &d = shared.dialect();
    const DayRange period = dayRange(from, to);
    const QString inPeriod = DayRange::condition(u"tarih"_s);
    const Rows sums = shared.rows(
        u"SELECT musterikodu, %1, %2, %3, %4 FROM evraklar WHERE tarih < ? GROUP BY musterikodu"_s.arg(
            d.sumMoney(u"CASE WHEN tarih < ? THEN borc END"_s),
            d.sumMoney(u"CASE WHEN tarih < ? THEN alacak END"_s),
            d.sumMoney(u"CASE WHEN %1 THEN borc END"_s.arg(inPeriod)),
            d.sumMoney(u"CASE WHEN %1 THEN alacak END"_s.arg(inPeriod))),
        QVariantList {dayParam(from), dayParam(from)} + period.params() + period.params()
            + QVariantList {dayParam(period.dayAfterTo)});
    const Rows cards
        = shared.rows(creditors ? u"SELECT musterino, firmaismi, grup2, sube FROM musteri ORDER BY id"_s
                                : u"SELECT musterino, firmaismi, grup2, sube FROM musteri ORDER BY "
                                  "firmaismi, id"_s);
    for (const QString &error : {sums.error, cards.error})
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
    struct Sums
    {
        Money openingDebit, openingCredit, debit, credit;
    };
    QHash<QString, Sums> by;
    for (const Row &r : sums)
        by.insert(r.value(0).toString(),
                  {ToMoney(r.value(1)), ToMoney(r.value(2)), ToMoney(r.value(3)), ToMoney(r.value(4))});
    const QString shownPeriod = lookups::periodText(from, to);
    for (const Row &c : cards) {
        const Sums s = by.value(c.value(0).toString());
        if (!creditors && s.debit <= Money() && s.credit <= Money())
            continue;
        const Money closing = (s.openingDebit + s.debit) - (s.openingCredit + s.credit);
        if (creditors ? closing >= Money() : closing <= Money())
            continue;
        const Money opening = (s.openingDebit - s.openingCredit).rounded(decimals);
        const QString title = c.value(1).toString();
        out.rows << QVariantMap {
            {u"tarih"_s, c.value(2).toString()},
            {u"seri"_s, opening.format(decimals)},
            {u"no"_s, shownPeriod},
            {u"firma"_s, !creditors && c.value(3).toString() == u"$"_s ? u"USD "_s + title : title},
            {u"isk"_s, amount(s.debit)},
            {u"kdv"_s, amount(s.credit)},
            {u"tutar"_s, amount(s.debit + opening - s.credit)}};
    }
    return out;
}

QString CheckVehicleLedger(const Database &firm, const Database &shared, const QDate &from, const QDate &to)
{
    const DayRange period = dayRange(from, to);
    // An advance belongs to the haulage row whose number it carries in either column, as the
    // entry panel's trip list ties them.
    const Rows advances = firm.rows(
        u"SELECT n.tarih, n.plaka, n.ack, (SELECT a.tarih FROM arachareket a WHERE a.islem = 'AVANS' AND "
        u"a.ano = "
        "n.ano AND (a.fis_kno = n.kno OR a.kno = n.kno) AND (a.tarih < ? OR a.tarih >= ?) ORDER BY a.id "
        "LIMIT 1) "
        "FROM arachareket n WHERE n.islem = 'NAKLİYE' AND n.kno <> 0 AND %1 ORDER BY n.tarih, n.id"_s.arg(
            DayRange::condition(u"n.tarih"_s)),
        QVariantList {dayParam(from), dayParam(period.dayAfterTo)} + period.params());
    if (!advances.ok())
        return advances.error;
    for (const Row &r : advances) {
        if (r.value(3).isNull())
            continue;
        say(r.value(1).toString() + u" Plakalı Aracın "_s + formatShortDate(dateOf(r.value(0))) + u" - "_s
                + r.value(2).toString() + u" Seferinin Avansı "_s + formatShortDate(dateOf(r.value(3)))
                + u" Tarihine Girilmiş."_s,
            Icon::Critical, u"UYARI"_s);
    }

    const Rows goods
        = shared.rows(u"SELECT s3, musterikodu, tarih, stokismi, kayitno FROM evraklar WHERE s3 > 0 AND "
                      "%1 = 'Ç-ST' AND %2 ORDER BY tarih, id"_s.arg(shared.dialect().left(u"belge"_s, u"4"_s),
                                                                    DayRange::condition(u"tarih"_s)),
                      period.params());
    if (!goods.ok())
        return goods.error;
    QSet<qint64> wanted;
    for (const Row &r : goods)
        wanted << ToMoney(r.value(0)).units();
    QSet<qint64> invoices;
    const QList<qint64> all(wanted.cbegin(), wanted.cend());
    constexpr int batch = 400;
    for (int at = 0; at < all.size(); at += batch) {
        QVariantList params;
        for (qint64 units : all.mid(at, batch))
            params << QVariant::fromValue(Money::fromUnits(units));
        const Rows found = firm.rows(u"SELECT DISTINCT evr FROM datalar WHERE evr IN (%1)"_s.arg(
                                         QStringList(params.size(), u"?"_s).join(u',')),
                                     params);
        if (!found.ok())
            return found.error;
        for (const Row &r : found)
            invoices << ToMoney(r.value(0)).units();
    }
    postings::LedgerJournal journal(shared);
    for (const Row &r : goods) {
        if (invoices.contains(ToMoney(r.value(0)).units()))
            continue;
        const QString account = r.value(1).toString(), item = r.value(3).toString();
        say(account + u" Kodlu Carinin "_s + formatShortDate(dateOf(r.value(2))) + u" - "_s + item
                + u" Seferinin Faturasında Düzeltme Hatası Vardır. Kontrol Edin!"_s,
            Icon::Critical, u"UYARI"_s);
        if (QString e = journal.clearMissingInvoice(account, item, PostingNo::of(r.value(4))); !e.isEmpty())
            return e;
    }
    say(u"KONTROL TAMAMLANDI"_s, Icon::None, QString());
    return {};
}

} // namespace zepo::vehicles
