#include "logistics/reports/trip_summary.h"

#include "core/db/database.h"
#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::logistics {

Money TripSummaryFigures::total(int decimals) const
{
    Money sum;
    for (Money m : {ownExport, ownImport, hiredExport, hiredImport, kalmarEmpty, kalmarFull, kalmarBoth,
                    waiting, forklift, transfer, declaration, secondPier, storage, insurance, weighbridge,
                    overtime, guarantee, commission, labour})
        sum += m.rounded(decimals);
    return sum;
}

TripSummaryFigures TripSummary(const Database &firm, const QDate &from, const QDate &to)
{
    const Dialect &d = firm.dialect();
    const auto sumWhen = [&d](const QString &test, const QString &column) {
        return d.sumMoney(u"CASE WHEN %1 THEN %2 END"_s.arg(test, column));
    };
    const auto countWhen = [](const QString &test) { return u"COUNT(CASE WHEN %1 THEN 1 END)"_s.arg(test); };
    // The kinds of the kalmar moves, bound in the order their figures stand.
    const QString kalmar = u"kalmar > 0 AND kalmar_tur = ?"_s;
    const QVariantList kalmarKinds {u"BOŞ"_s, u"DOLU"_s, u"DOLU-BOŞ"_s};
    QStringList figures {
        sumWhen(u"kira_kod = '' AND sefer <> 'İTH'"_s, u"fiyat"_s),
        sumWhen(u"kira_kod = '' AND sefer = 'İTH'"_s, u"fiyat"_s),
        sumWhen(u"kira_kod <> '' AND sefer <> 'İTH'"_s, u"fiyat"_s),
        sumWhen(u"kira_kod <> '' AND sefer = 'İTH'"_s, u"fiyat"_s),
        sumWhen(kalmar, u"kalmar"_s),
        sumWhen(kalmar, u"kalmar"_s),
        sumWhen(kalmar, u"kalmar"_s),
        countWhen(kalmar),
        countWhen(kalmar),
        countWhen(kalmar),
        countWhen(u"forklift > 0"_s),
    };
    for (const char *column : {"kira_tutar", "bekleme", "forklift", "aktarma", "ozet_beyan", "\"2iskele\"",
                               "iscilik", "depolama", "sigorta", "kantar", "mesai", "\"global\"", "komisyon"})
        figures << d.sumMoney(QString::fromLatin1(column));
    const DayRange period = dayRange(from, to);
    const Rows found = firm.rows(
        u"SELECT %1 FROM arac_nakliye WHERE %2"_s.arg(figures.join(u", "_s), DayRange::condition(u"tarih"_s)),
        kalmarKinds + kalmarKinds + period.params());
    TripSummaryFigures f;
    if (!found.ok()) {
        f.error = found.error;
        return f;
    }
    if (found.isEmpty())
        return f;
    const Row &r = found.first();
    int at = 0;
    const auto next = [&] { return ToMoney(r.value(at++)); };
    const auto count = [&] { return r.value(at++).toLongLong(); };
    f.ownExport = next();
    f.ownImport = next();
    f.hiredExport = next();
    f.hiredImport = next();
    f.kalmarEmpty = next();
    f.kalmarFull = next();
    f.kalmarBoth = next();
    f.kalmarEmptyCount = count();
    f.kalmarFullCount = count();
    f.kalmarBothCount = count();
    f.forkliftCount = count();
    for (Money *m : {&f.hire, &f.waiting, &f.forklift, &f.transfer, &f.declaration, &f.secondPier, &f.labour,
                     &f.storage, &f.insurance, &f.weighbridge, &f.overtime, &f.guarantee, &f.commission})
        *m = next();
    return f;
}

} // namespace zepo::logistics
