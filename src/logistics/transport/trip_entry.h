// The trips of one customer entered from the account statement and posted at once: the trip
// row, the customer's debit for the trip with its charges, and the own vehicle's freight income
// or the hired vehicle's owner credited, all in one booking.
#pragma once

#include "core/dialogs.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <functional>

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::logistics {

// The columns of the entry grid.
enum TripEntryColumn {
    EntryTypeColumn = 0, // "Kont.tip"
    EntryContainerColumn = 1, // "Kont.no1"
    EntrySecondContainerColumn = 2, // "Kont.no2"
    EntryDirectionColumn = 3, // "sefer": "İHRACAT" or "İTHALAT"
    EntryReferenceColumn = 4, // "ref_no"
    EntryRouteColumn = 5, // "guzergah"
    EntryPriceColumn = 6, // "fiyat"
    EntryFactoryColumn = 7, // "fabrika"
    EntryPlateColumn = 8, // "plaka"
    EntrySupplierColumn = 9, // "kira_kod"
    EntryHireColumn = 10, // "kira_tutar"
    EntryWaitingColumn = 11, // "bekleme"
    EntryKalmarColumn = 12, // "kalmar"
    EntryKalmarKindColumn = 13, // "kalmar_tip"
    EntryForkliftColumn = 14,
    EntryTransferColumn = 15, // "aktarma"
    EntryStorageColumn = 16, // "ozet_beyan"
    EntryPierColumn = 17, // "2iskele"
    EntryLabourColumn = 18, // "iscilik"
    EntryPtiColumn = 19, // "PTI", stored as depolama
    EntryInsuranceColumn = 20, // "sigorta"
    EntryWeighbridgeColumn = 21, // "kantar"
    EntryOvertimeColumn = 22, // "mesai"
    EntryGuaranteeColumn = 23, // "global"
    EntryArdiyeColumn = 24, // "komisyon"
    EntryNoteColumn = 25, // "aciklama"
    EntryVehicleNoColumn = 27, // "ano"
    EntryTotalColumn = 31, // the line total
    EntryStockCodeColumn = 32, // the route's stock code
    EntryQuantityColumn = 34, // "Miktar" of a "CARGO" line
    EntrySecondWeighbridgeColumn = 35, // "2.Kantar"
    EntryDriverColumn = 36, // "Şöför", shown only
    TripEntryColumnCount = 37,
};

using TripEntryLine = std::array<QString, TripEntryColumnCount>;

// The container type whose price counts per quantity.
QString cargoType();

// The freight (price, times the quantity for "CARGO") and the thirteen charges; the hire cost is
// not part of it.
Money ComputeTripLineTotal(const TripEntryLine &line);

// The stock code of the first stock card named as the route; empty when none.
QString routeStockCode(const Database &firm, const QString &route);

struct TripEntryAccount
{
    QString code; // musterino
    QString title; // firmaismi
    QString contactName; // adsoyad
    QString currency = QStringLiteral("TL"); // the statement's currency box
};

struct TripEntryHeader
{
    QDate date;
    QString workOrder; // "İş Emri No", stored through ToMoney
    QString driver; // "Şöför" of every trip
};

struct TripEntryResult
{
    enum class Outcome { Nothing, Saved, Refused, Failed };
    Outcome outcome = Outcome::Nothing;
    int line = 0; // 1-based: the line a check refused
    int column = -1; // the field to focus, by its grid column
    qint64 base = 0; // the counter before the save
    bool saved() const { return outcome == Outcome::Saved; }
};

// Asks, checks every line (type, container, route, plate; the first failing line named), then
// books every line's rows under mhkno + 3 x (lines + 1): line r's trip base + 2r - 1, its hire
// base + 2r. Says what refused or failed.
TripEntryResult SaveTripEntries(const Session &session, const TripEntryAccount &account,
                                const TripEntryHeader &header, QList<TripEntryLine> lines,
                                const std::function<QString(const QString &owner)> &beforeOwner = {});

} // namespace zepo::logistics
