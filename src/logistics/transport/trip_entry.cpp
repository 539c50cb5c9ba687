#include "logistics/transport/trip_entry.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "postings/ledger_row_code.h"
#include "postings/posting.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

using postings::PostingOutcome;

// The line's figures in the entry grid's columns, in the order the total adds them.
constexpr std::array chargeColumns {EntryWaitingColumn,
                                    EntryKalmarColumn,
                                    EntryForkliftColumn,
                                    EntryTransferColumn,
                                    EntryStorageColumn,
                                    EntryPierColumn,
                                    EntryLabourColumn,
                                    EntryPtiColumn,
                                    EntryInsuranceColumn,
                                    EntryWeighbridgeColumn,
                                    EntrySecondWeighbridgeColumn,
                                    EntryOvertimeColumn,
                                    EntryGuaranteeColumn,
                                    EntryArdiyeColumn};

// The trip row's money columns fed by the grid, and the text columns.
const std::array<std::pair<int, const char16_t *>, 16> moneyColumns {{
    {EntryPriceColumn, u"fiyat"},
    {EntryHireColumn, u"kira_tutar"},
    {EntryWaitingColumn, u"bekleme"},
    {EntryKalmarColumn, u"kalmar"},
    {EntryForkliftColumn, u"forklift"},
    {EntryTransferColumn, u"aktarma"},
    {EntryStorageColumn, u"ozet_beyan"},
    {EntryPierColumn, u"2iskele"},
    {EntryLabourColumn, u"iscilik"},
    {EntryPtiColumn, u"depolama"},
    {EntryInsuranceColumn, u"sigorta"},
    {EntryWeighbridgeColumn, u"kantar"},
    {EntryOvertimeColumn, u"mesai"},
    {EntryGuaranteeColumn, u"global"},
    {EntryArdiyeColumn, u"komisyon"},
    {EntrySecondWeighbridgeColumn, u"kantar2"},
}};
const std::array<std::pair<int, const char16_t *>, 9> textColumns {{
    {EntryTypeColumn, u"kont_tip"},
    {EntryContainerColumn, u"kont_no1"},
    {EntrySecondContainerColumn, u"kont_no2"},
    {EntryReferenceColumn, u"ref_no"},
    {EntryRouteColumn, u"guzergah"},
    {EntryFactoryColumn, u"fabrika"},
    {EntryPlateColumn, u"plaka"},
    {EntrySupplierColumn, u"kira_kod"},
    {EntryKalmarKindColumn, u"kalmar_tur"},
}};

struct LineCheck
{
    int column;
    const char16_t *message;
};
constexpr std::array<LineCheck, 4> lineChecks {{
    {EntryTypeColumn, u"Konteyner Tipini Girin"},
    {EntryContainerColumn, u"Konteyner Numarasını Girin"},
    {EntryRouteColumn, u"Güzergah Girin"},
    {EntryPlateColumn, u"Plaka Girin"},
}};

QString joined(const TripEntryLine &l)
{
    return l[EntryRouteColumn] + u' ' + l[EntryContainerColumn] + u' ' + l[EntrySecondContainerColumn] + u' '
        + l[EntryPlateColumn];
}

bool ownVehicle(const TripEntryLine &l)
{
    return l[EntrySupplierColumn].size() < 2;
}

QVariantMap tripRow(const TripEntryLine &l, const TripEntryAccount &account, const TripEntryHeader &header,
                    qint64 trip)
{
    QVariantMap row {
        {u"kno"_s, trip},
        {u"c_kno"_s, trip},
        {u"kira_kno"_s, trip + 1},
        {u"c_kod"_s, account.code},
        {u"tarih"_s, dayParam(header.date)},
        {u"ieno"_s, moneyParam(ToMoney(header.workOrder))},
        {u"sofor"_s, header.driver},
        {u"ano"_s, moneyParam(ToMoney(l[EntryVehicleNoColumn]))},
        {u"sefer"_s, l[EntryDirectionColumn].left(3)},
        {u"aciklama"_s, l[EntryNoteColumn]},
        {u"b1"_s, l[EntryStockCodeColumn]},
        {u"s1"_s, moneyParam(ToMoney(l[EntryQuantityColumn]))},
        {u"b2"_s, u"0"_s},
    };
    for (const auto &[column, name] : moneyColumns)
        row.insert(QString::fromUtf16(name), moneyParam(ToMoney(l[std::size_t(column)])));
    for (const auto &[column, name] : textColumns)
        row.insert(QString::fromUtf16(name), l[std::size_t(column)]);
    return row;
}

postings::OtherWrite firmInsert(const QString &table, QVariantMap row)
{
    return {true, [table, row = std::move(row)](const Database &firm) {
                return firm.insertRow(schema::table(table), row, Fit::CutTexts).error;
            }};
}

QString rowCode(const char *letter, const char *kind, qint64 number, const QString &account,
                const QString &stock, QString *error)
{
    const LedgerRowCode c = LedgerRowCode::make({letter, kind, number, "0", "0", account, stock, "NAK", "0"});
    if (!c.ok() && error->isEmpty())
        *error = c.error;
    return c.text;
}

void post(const TripEntryLine &l, const TripEntryAccount &account, const TripEntryHeader &header, qint64 trip,
          int decimals, postings::PostingDraft &d, QString *error)
{
    const bool cargo = l[EntryTypeColumn] == cargoType();
    const Money total = ComputeTripLineTotal(l);
    const Money price = ToMoney(l[EntryPriceColumn]);
    const QString &stock = l[EntryStockCodeColumn];
    const QString &plate = l[EntryPlateColumn];
    d.otherWrites << firmInsert(u"arac_nakliye"_s, tripRow(l, account, header, trip));

    postings::LedgerRow c;
    c.posting = PostingNo(trip);
    c.code = rowCode("Ç", "AR", trip, account.code, stock, error);
    c.direction = MovementDirection::Cikan;
    c.amount = total;
    c.price = cargo ? price : total;
    c.quantity = cargo ? ToMoney(l[EntryQuantityColumn]) : Money::fromInt(1);
    c.priceText = c.price.format(decimals);
    c.amountText = total.format(decimals);
    c.accountCode = account.code;
    c.title = account.title;
    c.contactName = account.contactName;
    c.currency = account.currency;
    c.stockCode = stock;
    c.text = joined(l);
    c.project = plate;
    c.slipNumber = l[EntryReferenceColumn];
    c.date = c.dueDate = header.date;
    c.vat = Money::fromInt(20);
    c.transfer = Money::fromInt(1);
    c.rowClass = u"1"_s;
    c.branch = u"0"_s;
    d.ledger << c;

    if (ownVehicle(l)) {
        const QVariantMap income {
            {u"kno"_s, trip},
            {u"mno"_s, trip},
            {u"tarih"_s, QDateTime(header.date, QTime(0, 0))},
            {u"fis"_s, l[EntryContainerColumn]},
            {u"ack"_s, account.title.left(50) + u" - "_s + joined(l)},
            {u"kod"_s, u"-"_s},
            {u"plaka"_s, plate},
            {u"islem"_s, u"NAKLİYE"_s},
            {u"fiyat"_s, moneyParam(price)},
            {u"miktar"_s, moneyParam(Money::fromInt(1))},
            {u"tutar"_s, moneyParam(price)},
            {u"ano"_s, moneyParam(ToMoney(l[EntryVehicleNoColumn]))},
            {u"b1"_s, l[EntryRouteColumn]},
            {u"s1"_s, moneyParam(Money())},
        };
        d.otherWrites << firmInsert(u"arachareket"_s, income);
        return;
    }
    const Money hire = ToMoney(l[EntryHireColumn]);
    postings::LedgerRow s = c;
    s.posting = PostingNo(trip + 1);
    s.code = rowCode("G", "ST", trip + 1, l[EntrySupplierColumn], stock, error);
    s.direction = MovementDirection::Giren;
    s.amount = s.price = hire;
    s.quantity = Money::fromInt(1);
    s.priceText = s.amountText = hire.format(decimals);
    s.accountCode = l[EntrySupplierColumn];
    s.title = s.contactName = u"-"_s;
    s.currency = u"TL"_s;
    s.text = account.title.left(15) + u' ' + joined(l);
    d.ledger << s;
}

} // namespace

QString cargoType()
{
    return u"CARGO"_s;
}

Money ComputeTripLineTotal(const TripEntryLine &l)
{
    Money total = ToMoney(l[EntryPriceColumn]);
    if (l[EntryTypeColumn] == cargoType())
        total = total * ToMoney(l[EntryQuantityColumn]);
    for (int column : chargeColumns)
        total += ToMoney(l[std::size_t(column)]);
    return total;
}

QString routeStockCode(const Database &firm, const QString &route)
{
    const Rows r = firm.rows(u"SELECT stokkodu FROM stok WHERE stokismi = ? ORDER BY id LIMIT 1"_s, {route});
    return r.ok() && !r.isEmpty() ? r.first().value(0).toString() : QString();
}

TripEntryResult SaveTripEntries(const Session &session, const TripEntryAccount &account,
                                const TripEntryHeader &header, QList<TripEntryLine> lines,
                                const std::function<QString(const QString &owner)> &beforeOwner)
{
    TripEntryResult result;
    if (!askYes(u"Bilgiler Hesaplara İşlenecektir? Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning,
                u"Uyarı"_s))
        return result;
    for (int r = 0; r < lines.size(); ++r) {
        TripEntryLine &l = lines[r];
        for (const LineCheck &check : lineChecks) {
            if (!l[std::size_t(check.column)].isEmpty())
                continue;
            say(QString::fromUtf16(check.message), Icon::Critical, u"Uyarı"_s);
            result.outcome = TripEntryResult::Outcome::Refused;
            result.line = r + 1;
            result.column = check.column;
            return result;
        }
        if (l[EntryKalmarKindColumn].isEmpty())
            l[EntryKalmarKindColumn] = u"BOŞ"_s;
        if (l[EntryReferenceColumn].isEmpty())
            l[EntryReferenceColumn] = u"0"_s;
    }

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.beforeOwner = beforeOwner;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::TripEntries;
    plan.size.rows = int(lines.size());
    plan.writesFirm = true;
    const PostingOutcome o = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &) -> postings::DraftOrStop {
            result.base = drawn.before.value(u"mhkno"_s);
            postings::PostingDraft d;
            d.date = header.date;
            d.kind = u"NAK"_s;
            QString error;
            QSet<QString> cards;
            QList<qint64> vehicles;
            for (int r = 1; r <= lines.size(); ++r) {
                const TripEntryLine &l = lines[r - 1];
                post(l, account, header, result.base + 2 * r - 1, session.amountDecimals, d, &error);
                cards.insert(account.code);
                if (!ownVehicle(l))
                    cards.insert(l[EntrySupplierColumn]);
                else if (const qint64 no = ToMoney(l[EntryVehicleNoColumn]).wholePart();
                         no != 0 && !vehicles.contains(no))
                    vehicles << no;
            }
            if (!error.isEmpty())
                return PostingOutcome::failed(u"Kayıt kodu yazılamadı: "_s + error);
            // The cards' totals follow their new rows, so the statement shows them at once.
            d.resummed = cards.values();
            d.resummed.sort();
            std::sort(vehicles.begin(), vehicles.end());
            d.otherWrites << postings::OtherWrite {true, [vehicles](const Database &db) {
                                                       QString e;
                                                       for (qint64 no : vehicles)
                                                           if (!recalcVehicleCard(db, no, &e))
                                                               return e;
                                                       return QString();
                                                   }};
            return d;
        });
    if (o.booked()) {
        result.outcome = TripEntryResult::Outcome::Saved;
        return result;
    }
    result.outcome = o.kind == PostingOutcome::Kind::Refused ? TripEntryResult::Outcome::Refused
                                                             : TripEntryResult::Outcome::Failed;
    if (!o.message.isEmpty())
        say(o.message, o.kind == PostingOutcome::Kind::Failed ? Icon::Critical : o.icon,
            o.title.isEmpty() ? u"Uyarı"_s : o.title);
    return result;
}

} // namespace zepo::logistics
