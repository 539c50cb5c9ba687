// What the container trips of a period carry: freight by own or hired vehicle and direction, the
// kalmar charges by kind with their counts, the other charges, the hire cost and the grand total.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <array>

namespace zepo {
class Database;
}

namespace zepo::logistics {

struct TripSummaryFigures
{
    // Freight (`fiyat`): own vehicle (`kira_kod` empty) or hired, export (`sefer` not "İTH") or
    // import; a NULL `kira_kod` or `sefer` is in none of them.
    Money ownExport, ownImport, hiredExport, hiredImport;
    Money waiting; // bekleme
    Money hire; // kira_tutar: not in the total
    Money kalmarEmpty, kalmarFull, kalmarBoth; // kalmar above 0 of the kinds "BOŞ", "DOLU", "DOLU-BOŞ"
    qint64 kalmarEmptyCount = 0, kalmarFullCount = 0, kalmarBothCount = 0;
    Money forklift;
    qint64 forkliftCount = 0;
    Money transfer, declaration, secondPier, storage, insurance, weighbridge, overtime, guarantee, commission,
        labour; // aktarma, ozet_beyan, 2iskele, depolama, sigorta, kantar, mesai, global, komisyon, iscilik
    QString error;

    // The freight, kalmar and other charge sums as shown with `decimals` places; neither the hire
    // cost nor the counts.
    Money total(int decimals) const;
};

// One grouped reading of the trips dated from `from` to `to`, both days included.
TripSummaryFigures TripSummary(const Database &firm, const QDate &from, const QDate &to);

} // namespace zepo::logistics
