#include "vehicles/posting/vehicle_movement_deletion.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/recalc/balances.h"
#include "core/user_log.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"
#include "vehicles/ledger/vehicle_ledger.h"

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using K = VehicleMovementKind;

// The statement that a row changed since the listing ends the unit with this; nothing is deleted.
const QString rowChanged = u"Silinecek Kayıt Başka Bir Yerde Değiştirilmiş veya Silinmiş! Kayıt Silinmedi."_s;

bool confirmed()
{
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"SEÇİLEM İŞLEM SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                    u"UYARI"_s))
            return false;
    return true;
}

// The row is still the one listed: found by its id with the number, text and amount shown.
QString checkListed(const Database &firm, const ListedVehicleMovement &row)
{
    const NamedRow r
        = firm.selectRow(u"arachareket"_s, {{u"id"_s, row.id}}, {u"kno"_s, u"ack"_s, u"tutar"_s, u"ano"_s});
    if (!r.ok())
        return r.error;
    if (!r.found || ToMoney(r.value(u"kno"_s)) != row.posting || r.value(u"ack"_s).toString() != row.text
        || ToMoney(r.value(u"tutar"_s)) != row.amount
        || ToMoney(r.value(u"ano"_s)) != Money::fromInt(row.vehicleNo))
        return rowChanged;
    return {};
}

QString removeAll(const VehiclePostingWork &w, const Database &firm, const Database &shared,
                  const ListedVehicleMovement &row)
{
    if (QString e = checkListed(firm, row); !e.isEmpty())
        return e;
    const QVariant vehicle = moneyParam(Money::fromInt(row.vehicleNo));
    if (row.kind == K::Fuel) {
        const ExecResult r = firm.exec(u"UPDATE arac SET sonkm = COALESCE(sonkm, 0) - ? WHERE \"no\" = ?"_s,
                                       {moneyParam(row.note), vehicle});
        if (!r.ok)
            return r.error;
    }
    if (row.kind == K::Fuel || row.kind == K::Stock) {
        // The stock-out of the movement's number written by the vehicle ledger ("S-" and the number).
        const QString code = u"S-"_s + PostingNo::of(row.posting).text();
        if (QString e = stock::StockJournal(firm, w.amountDecimals)
                            .remove({{u"kayitno"_s, moneyParam(row.posting)}, {u"belge"_s, code}});
            !e.isEmpty())
            return e;
    }
    const ExecResult gone = firm.exec(u"DELETE FROM arachareket WHERE id = ?"_s, {row.id});
    if (!gone.ok)
        return gone.error;
    QString error;
    if (!recalcVehicleCard(firm, row.vehicleNo, &error))
        return error;
    // A trip's rows carry 0 here: number 0 is shared by many rows of other postings, which stay.
    const PostingNo paid = PostingNo::of(row.accountPosting);
    if (paid.value() <= 0)
        return {};
    // Only a movement entered here has a cash row of its own. A voucher line carries its line's
    // number, which the voucher's own cash takings share with line 1.
    if (row.payment == cashPayment)
        return postings::CashBook(shared, w.amountDecimals)
            .removeFromBook(u"kasa"_s, paid, vehicleCashSource);
    if (row.payment == accountPayment) {
        postings::LedgerJournal ledger(shared, w.amountDecimals);
        if (QString e = ledger.removePosting(paid, row.accountCode); !e.isEmpty())
            return e;
        return ledger.resumWithCopies(row.accountCode);
    }
    if (row.payment == bankPayment)
        return postings::BankLedger(shared, w.amountDecimals).removePosting(paid);
    return {};
}

} // namespace

VehicleDeletion DeleteVehicleMovement(const VehiclePostingWork &w, const ListedVehicleMovement &row,
                                      bool mayDelete)
{
    using Kind = VehicleDeletion::Kind;
    VehicleDeletion out;
    // Invoice lines are undone with their invoice.
    if (row.slipNumber.startsWith(u"FTR-") || row.vehicleNo == 0 || !mayDelete || row.id == 0)
        return out;
    if (!confirmed())
        return out;
    if (row.kind == K::WorkingDay) {
        out.kind = Kind::Refused;
        out.message = u"Araç Fişini Cari Hareketlerden Siliniz!"_s;
        say(out.message, Icon::Critical, u"Uyarı"_s);
        return out;
    }
    const QString failed = postAcross(w.firm, w.shared, [&](const Database &firm, const Database &shared) {
        return removeAll(w, firm, shared, row);
    });
    if (!failed.isEmpty()) {
        out.kind = failed == rowChanged ? Kind::Refused : Kind::Failed;
        out.message = failed == rowChanged ? failed : u"Kayıt Silinemedi!\n"_s + failed;
        say(out.message, Icon::Critical, u"Uyarı"_s);
        return out;
    }
    writeUserLog(w.firm, w.userCode, u"ARAÇ HAREKETLERİ"_s,
                 row.plate + u' ' + row.dateText + u' ' + row.kind + u' ' + row.text, u"SİL"_s,
                 QVariant::fromValue(row.posting), row.plate, QVariant::fromValue(row.amount));
    BookedPosting undone;
    undone.kind = u"ARAC"_s;
    undone.number = PostingNo::of(row.posting).value();
    if (row.payment == accountPayment)
        undone.accounts << row.accountCode;
    if (row.payment == bankPayment)
        undone.banks << row.accountCode;
    dataEvents().tellPostingBooked(undone);
    out.kind = Kind::Deleted;
    return out;
}

} // namespace zepo::vehicles
