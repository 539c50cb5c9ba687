#include "logistics/trips/transport_operations.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/transport_trips.h"
#include "core/typed_amount.h"
#include "logistics/trips/trip_record.h"
#include "postings/card_movements.h"
#include "postings/ledger_row_code.h"
#include "postings/posting.h"

#include <QHash>
#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

using postings::PostingOutcome;
using Result = TransportSaveResult;

const QString okMark = u"OK"_s;
const QString rowCodeFailed = u"Kayıt kodu yazılamadı: "_s;

constexpr std::array<const char16_t *, ResponsibleColumn + 1> headings {
    u"İş No",    u"Firma",        u"Güzergah", u"Konteyner No", u"Plaka",        u"Şöför",
    u"Fiyat",    u"Ekipman Yeri", u"Fabrika",  u"Kesinleştir",  u"Kr.Kodu",      u"Kr.Cari",
    u"Kr.Tutar", u"Bekleme",      u"Kalmar",   u"Forklift",     u"Aktarma",      u"Depolama",
    u"2.İskele", u"Sigorta",      u"Kantar",   u"2.Kantar",     u"İşçilik",      u"Teminat",
    u"Ardiye",   u"Mesai",        u"Avans",    u"Hgs",          u"Kira Bekleme", u"Sorumlu"};

Money amountOf(const TripLine &l, int column)
{
    return readTripAmount(l[column]);
}

// The owner of the truck is paid its hire: the customer line carries no withholding then.
bool hired(const TripLine &l)
{
    return !l[SupplierCodeColumn].isEmpty() && !l[SupplierNameColumn].isEmpty()
        && amountOf(l, HireColumn) > Money();
}

// Only a truck of the firm's own, with no supplier at all, pays its driver from the trip.
bool strictlyOwn(const TripLine &l)
{
    return l[SupplierCodeColumn].isEmpty() && l[SupplierNameColumn].isEmpty()
        && amountOf(l, HireColumn).isZero();
}

struct Account
{
    bool found = false;
    QString mark; // sube: "TL", "$", "€"
};

struct Staff
{
    QString code, branch;
};

// What the checks find and the postings use, read inside the save's transaction.
class Lookups
{
public:
    Lookups(const Database &firm, const Database &shared)
        : m_firm(firm)
        , m_shared(shared)
    {
    }
    QString error;

    Account account(const QString &code)
    {
        if (auto it = m_accounts.constFind(code); it != m_accounts.cend())
            return *it;
        const NamedRow r = m_shared.selectRow(u"musteri"_s, {{u"musterino"_s, code}}, {u"sube"_s});
        if (!r.ok())
            error = r.error;
        Account a {r.found, r.value(u"sube"_s).toString().trimmed()};
        m_accounts.insert(code, a);
        return a;
    }
    std::optional<Staff> staff(const QString &name)
    {
        if (auto it = m_staff.constFind(name); it != m_staff.cend())
            return *it;
        std::optional<Staff> s = readStaff(name);
        if (error.isEmpty())
            m_staff.insert(name, s);
        return s;
    }
    std::optional<Money> vehicle(const QString &plate)
    {
        if (auto it = m_vehicles.constFind(plate); it != m_vehicles.cend())
            return *it;
        std::optional<Money> no = readVehicle(plate);
        if (error.isEmpty())
            m_vehicles.insert(plate, no);
        return no;
    }
    bool workOrder(const QString &number)
    {
        if (auto it = m_workOrders.constFind(number); it != m_workOrders.cend())
            return *it;
        const Scalar n
            = m_firm.scalar(u"SELECT COUNT(*) FROM satana WHERE evr = ? AND "_s + workOrderCondition(),
                            {moneyParam(ToMoney(number))});
        if (!n.ok())
            error = n.error;
        const bool found = ToMoney(n.value) > Money();
        m_workOrders.insert(number, found);
        return found;
    }

private:
    std::optional<Staff> readStaff(const QString &name)
    {
        const Rows r
            = m_shared.rows(u"SELECT kod, grup FROM personeltanit WHERE ad = ? ORDER BY id"_s, {name});
        if (!r.ok()) {
            error = r.error;
            return std::nullopt;
        }
        if (r.isEmpty())
            return std::nullopt;
        return Staff {r.first().value(0).toString(), r.first().value(1).toString()};
    }
    std::optional<Money> readVehicle(const QString &plate)
    {
        const Rows r = m_firm.rows(u"SELECT \"no\" FROM arac WHERE plaka = ? ORDER BY id"_s, {plate});
        if (!r.ok())
            error = r.error;
        if (!r.ok() || r.isEmpty())
            return std::nullopt;
        return ToMoney(r.first().value(0));
    }

    Database m_firm, m_shared;
    QHash<QString, Account> m_accounts;
    QHash<QString, std::optional<Staff>> m_staff;
    QHash<QString, std::optional<Money>> m_vehicles;
    QHash<QString, bool> m_workOrders;
};

struct Rates
{
    Money usd, eur;
    // Any mark but "$" and "€" is taken as TL.
    Money of(const QString &mark) const
    {
        if (mark == u"$")
            return usd;
        if (mark == u"€")
            return eur;
        return Money::fromInt(1);
    }
};

Result refusal(int line, int column, const QString &message, Icon icon = Icon::Critical,
               const QString &title = u"Uyarı"_s)
{
    Result r;
    r.outcome = Result::Outcome::Refused;
    r.line = line;
    r.column = column;
    r.message = message;
    r.icon = icon;
    r.title = title;
    return r;
}

// The first amount of the line that does not read, named by its line and column.
std::optional<Result> unreadableAmount(const TripLine &l, int line)
{
    for (int column = 0; column < TripColumnCount; ++column) {
        if (!isTripAmountColumn(column))
            continue;
        const TypedAmount read = readTypedAmount(l[column]);
        if (!read.readable()) {
            const QString where = u"Satır %1, %2 sütunu"_s.arg(line).arg(tripColumnHeading(column));
            return refusal(line, column, unreadableAmountMessage(where, l[column].trimmed(), read, 4));
        }
    }
    return std::nullopt;
}

// A rate the line's posting needs; the message names the line, the cursor stays.
std::optional<Result> missingRate(int line, const QString &mark, const Rates &rates)
{
    if (mark == u"$" && rates.usd.isZero())
        return refusal(0, -1, QString::number(line) + u"USD Döviz Kuru Girilmeli!"_s);
    if (mark == u"€" && rates.eur.isZero())
        return refusal(0, -1, QString::number(line) + u"EURO Döviz Kuru Girilmeli!"_s);
    return std::nullopt;
}

// The checks of one line in the screen's order; the vehicle number found goes into its column.
std::optional<Result> check(Lookups &look, TripLine &l, int i, const Rates &rates)
{
    const QString at = QString::number(i);
    const bool own = l[SupplierCodeColumn].isEmpty();
    if (!look.workOrder(l[WorkOrderColumn]))
        return refusal(i, WorkOrderColumn, at + u". Satır İş Emri Numarası Bulunamadı!"_s);
    if (own) {
        const std::optional<Money> no = look.vehicle(l[PlateColumn]);
        if (!no)
            return refusal(i, PlateColumn, at + u". Satır Plaka Bulunamadı!"_s);
        l[VehicleNoColumn] = no->toPlainString();
        if (!look.staff(l[DriverColumn]))
            return refusal(i, DriverColumn, at + u". Satır Personel Bulunamadı!"_s);
    }
    const Account customer = look.account(l[CustomerCodeColumn]);
    if (!customer.found)
        return refusal(i, WorkOrderColumn, at + u". Satır Cari Hesap Bulunamadı!"_s);
    Account supplier;
    if (!own) {
        supplier = look.account(l[SupplierCodeColumn]);
        if (!supplier.found)
            return refusal(i, SupplierCodeColumn, at + u". Satır Kiralık Araç Cari Hesabı Bulunamadı!"_s);
    }
    if (l[FinaliseColumn] != okMark)
        return std::nullopt;
    if (auto stop = missingRate(i, customer.mark, rates))
        return stop;
    if (!own)
        return missingRate(i, supplier.mark, rates);
    return std::nullopt;
}

QString code(const std::array<LedgerCodeField, LedgerRowCode::FieldCount> &fields, QString *error)
{
    const LedgerRowCode c = LedgerRowCode::make(fields);
    if (!c.ok() && error->isEmpty())
        *error = rowCodeFailed + c.error;
    return c.text;
}

// The grid's figures of a finalised line, in TL where the customer's currency asks.
struct LineAmounts
{
    Money price;
    std::array<Money, tripChargeCount> charges;
};

LineAmounts tripTlAmounts(const TripLine &l, Money rate)
{
    LineAmounts a;
    a.price = amountOf(l, PriceColumn) * rate;
    for (const TripChargeCode &c : tripChargeCodes())
        a.charges[std::size_t(c.code - 1)] = amountOf(l, c.gridColumn) * rate;
    return a;
}

postings::OtherWrite vehicleRow(QVariantMap row)
{
    return {true, [row = std::move(row)](const Database &firm) {
                return firm.insertRow(schema::table(u"arachareket"_s), row, Fit::CutTexts).error;
            }};
}

struct Block
{
    qint64 base = 0; // M
    int rows = 0; // R, the header counted
};

struct PostingInput
{
    const TransportSaveWork &work;
    const QDate &date;
    Block block;
    Lookups &look;
    const Rates &rates;
};

// Every row a finalised line means to the books, numbered with its trip number.
void postFinalised(const PostingInput &in, const TripLine &l, int i, postings::PostingDraft &d,
                   QSet<QString> *staffCards, QString *error)
{
    const PostingNo trip(in.block.base + i);
    const PostingNo staffNo(in.block.base + in.block.rows + 1 + i);
    const QString &customer = l[CustomerCodeColumn];
    const QString &supplier = l[SupplierCodeColumn];
    const QString &plate = l[PlateColumn];
    const bool byHire = hired(l);
    const LineAmounts tl = tripTlAmounts(l, in.rates.of(in.look.account(customer).mark));
    const QString places = l[RouteColumn] + u' ' + l[FactoryColumn] + u' ' + l[ContainerColumn];

    postings::LedgerRow freight;
    freight.accountCode = customer;
    freight.title = freight.contactName = l[CustomerNameColumn];
    freight.date = freight.dueDate = in.date;
    freight.slipNumber = l[WorkOrderColumn];
    freight.direction = MovementDirection::Cikan;
    freight.amount = freight.price = tl.price;
    freight.quantity = Money::fromInt(1);
    freight.posting = trip;
    freight.rowClass = u"1"_s;
    freight.text = places;
    freight.currency = u"TL"_s;
    freight.branch = u"0"_s;
    freight.project = plate;
    freight.chequeNo = u"Nakliye"_s;
    freight.withholds = true;
    if (byHire) {
        freight.code = code({"Ç", "GG", trip, "0", trip, customer, "0", "NAK", "0"}, error);
        freight.stockCode = in.work.stockCode;
    } else {
        freight.code = code({"Ç", "AR", trip, "0", "0", customer, "0", "NAK", "0"}, error);
        freight.stockCode = plate;
        freight.withholdingRatio = Money::fromUnits(2000);
        freight.withholdingAmount = tl.price * freight.withholdingRatio * freight.withholdingRatio;
    }
    d.ledger << freight;

    postings::IncomeExpenseRow income;
    income.cardCode = in.work.stockCode;
    income.cardName = u"ARAÇ KİRA GELİRİ"_s;
    income.kind = u"GELİR"_s;
    income.amount = tl.price;
    income.date = in.date;
    income.slipNumber = l[WorkOrderColumn];
    income.text = l[CustomerNameColumn].left(30) + u'-'
        + (l[RouteColumn] + u' ' + l[ContainerColumn] + u' ' + plate).left(80);
    income.posting = trip;
    income.accountPosting = trip;
    income.code = u"A-"_s + trip.text() + u"-0-"_s + in.work.stockCode;
    income.project = plate;
    d.otherWrites << postings::incomeExpenseWrite(income);

    d.rowLogs << postings::LogLine {formatShortDate(in.date) + u' ' + l[CustomerNameColumn] + u' '
                                        + l[RouteColumn] + u' ' + l[FactoryColumn] + u' ' + l[ContainerColumn]
                                        + u' ' + plate + u' ' + l[DriverColumn],
                                    customer, tl.price, u"YENİ KAYIT"_s, trip};

    if (strictlyOwn(l)) {
        if (const std::optional<Staff> s = in.look.staff(l[DriverColumn])) {
            const Money advance = amountOf(l, AdvanceColumn);
            postings::StaffRow r;
            r.staffCode = s->code;
            r.staffName = l[DriverColumn];
            r.branch = s->branch;
            r.date = in.date;
            r.slipNumber = l[WorkOrderColumn];
            r.operation = u"HAKEDİŞ"_s;
            r.text = l[RouteColumn].left(40) + u' ' + l[FactoryColumn] + u' ' + l[EquipmentColumn] + u' '
                + plate;
            r.amount = advance;
            r.amountText = advance.format(in.work.amountDecimals);
            r.posting = staffNo;
            r.code = u"G-"_s + staffNo.text() + u"-0-0-"_s + s->code;
            r.bankPosting = trip;
            r.mark = u"OPERASYON"_s;
            r.credit = true;
            r.resumCard = false;
            d.otherWrites << postings::staffWrite(r);
            staffCards->insert(s->code);
        }
    }

    for (const TripChargeCode &c : tripChargeCodes()) {
        if (amountOf(l, c.gridColumn) <= Money())
            continue;
        postings::LedgerRow charge = freight;
        charge.amount = charge.price = tl.charges[std::size_t(c.code - 1)];
        charge.code = code({"Ç", "AR", trip, "0", "0", customer, "0", "NAK", "0"}, error);
        charge.chequeNo = QString::number(c.code);
        charge.stockCode = plate;
        charge.text = QString::fromUtf16(c.label) + l[RouteColumn] + u' ' + l[ContainerColumn];
        charge.withholdingRatio = charge.withholdingAmount = Money();
        d.ledger << charge;
    }

    if (byHire) {
        const QString stored = ToMoney(l[StoredTripColumn]).isZero() ? QString() : l[StoredTripColumn];
        postings::LedgerRow owed;
        owed.accountCode = supplier;
        owed.title = l[SupplierNameColumn];
        owed.contactName = u"-"_s;
        owed.date = owed.dueDate = in.date;
        owed.slipNumber = l[WorkOrderColumn];
        owed.direction = MovementDirection::Giren;
        owed.quantity = Money::fromInt(1);
        owed.posting = trip;
        owed.rowClass = u"1"_s;
        owed.transfer = Money::fromInt(1);
        owed.currency = u"TL"_s;
        owed.branch = u"0"_s;
        owed.project = plate;
        owed.stockCode = in.work.expenseCode;

        postings::IncomeExpenseRow expense;
        expense.cardCode = in.work.expenseCode;
        expense.cardName = u"ARAÇ KİRA"_s;
        expense.kind = u"GİDER"_s;
        expense.date = in.date;
        expense.slipNumber = l[WorkOrderColumn];
        expense.text = l[SupplierNameColumn].left(30) + u'-' + (l[ContainerColumn] + u' ' + plate).left(80);
        expense.posting = trip;
        expense.accountPosting = trip;
        expense.code = u"A-"_s + trip.text() + u"-0-"_s + in.work.expenseCode;
        expense.project = plate;

        auto add = [&](Money amount, const QString &cheque, const char *last, const QString &text) {
            postings::LedgerRow r = owed;
            r.amount = r.price = amount;
            r.chequeNo = cheque;
            r.code = code({"G", "GG", trip, "0", trip, supplier, stored, "NAK", last}, error);
            r.text = text;
            d.ledger << r;
            postings::IncomeExpenseRow e = expense;
            e.amount = amount;
            d.otherWrites << postings::incomeExpenseWrite(e);
        };
        add(amountOf(l, HireColumn), u"0"_s, "0", places);
        const Money waiting = amountOf(l, HireWaitingColumn);
        if (waiting > Money())
            add(waiting, u"1"_s, "1", u"BEKLEME BEDELİ "_s + l[FactoryColumn] + u' ' + l[ContainerColumn]);
    }

    const QVariantMap common {{u"cari_kno"_s, trip.bound()},
                              {u"kno"_s, trip.bound()},
                              {u"mno"_s, trip.bound()},
                              {u"tarih"_s, QDateTime(in.date, QTime(0, 0))},
                              {u"fis"_s, l[WorkOrderColumn]},
                              {u"kod"_s, u"-"_s},
                              {u"plaka"_s, plate},
                              {u"miktar"_s, moneyParam(Money::fromInt(1))},
                              {u"ano"_s, moneyParam(amountOf(l, VehicleNoColumn))},
                              {u"b1"_s, u""_s},
                              {u"s1"_s, moneyParam(Money())},
                              {u"ieno"_s, moneyParam(amountOf(l, WorkOrderColumn))}};
    auto row = [&](const QString &operation, const QString &text, Money amount) {
        QVariantMap r = common;
        r.insert({{u"islem"_s, operation},
                  {u"ack"_s, text},
                  {u"fiyat"_s, moneyParam(amount)},
                  {u"tutar"_s, moneyParam(amount)}});
        return r;
    };
    const QString about = l[CustomerNameColumn].left(40) + u' ' + places;
    d.otherWrites << vehicleRow(
        row(u"NAKLİYE"_s, l[CustomerNameColumn].left(50) + u" - "_s + places, tl.price));
    if (supplier.isEmpty() && amountOf(l, AdvanceColumn) > Money()) {
        QVariantMap r = row(u"AVANS"_s, u"AVANS "_s + about, amountOf(l, AdvanceColumn));
        r.insert(u"fis_kno"_s, trip.bound());
        d.otherWrites << vehicleRow(r);
    }
    if (supplier.isEmpty() && amountOf(l, TollColumn) > Money())
        d.otherWrites << vehicleRow(row(u"HGS"_s, u"HGS "_s + about, amountOf(l, TollColumn)));
    for (const TripChargeCode &c : tripChargeCodes()) {
        if (amountOf(l, c.gridColumn) <= Money())
            continue;
        QVariantMap r
            = row(u"GELİR"_s, QString::fromUtf16(c.label) + about, tl.charges[std::size_t(c.code - 1)]);
        r.insert(u"b1"_s, QString::number(c.code));
        d.otherWrites << vehicleRow(r);
    }
}

TripRecord recordOf(const TripLine &l, qint64 number, const QDate &date)
{
    TripRecord t;
    t.number = Money::fromInt(number);
    t.customerCode = l[FinaliseColumn] == okMark ? l[CustomerCodeColumn] : QString();
    t.vehicleNo = amountOf(l, VehicleNoColumn);
    t.date = date;
    t.workOrder = amountOf(l, WorkOrderColumn);
    t.driver = l[DriverColumn];
    t.container = l[ContainerColumn];
    t.route = l[RouteColumn];
    t.price = amountOf(l, PriceColumn);
    t.factory = l[FactoryColumn];
    // The whole plate: cut short it would miss the vehicle card when the trip is invoiced.
    t.plate = l[PlateColumn].left(20);
    t.supplierCode = l[SupplierCodeColumn];
    t.hire = amountOf(l, HireColumn);
    for (const TripChargeCode &c : tripChargeCodes())
        t.charges[std::size_t(c.code - 1)] = amountOf(l, c.gridColumn);
    t.advance = amountOf(l, AdvanceColumn);
    t.toll = amountOf(l, TollColumn);
    t.hireWaiting = amountOf(l, HireWaitingColumn);
    t.responsible = l[ResponsibleColumn];
    t.equipmentPlace = l[EquipmentColumn];
    return t;
}

Result outcomeOf(const PostingOutcome &o)
{
    Result r;
    if (o.booked()) {
        r.outcome = Result::Outcome::Saved;
        r.message = u"Kaydedildi."_s;
        r.title = u"Mesaj"_s;
        r.icon = Icon::Information;
        return r;
    }
    r.outcome = o.kind == PostingOutcome::Kind::Refused ? Result::Outcome::Refused : Result::Outcome::Failed;
    r.message = o.message;
    r.title = o.title;
    r.icon = o.kind == PostingOutcome::Kind::Failed ? Icon::Critical : o.icon;
    return r;
}

} // namespace

QString tripColumnHeading(int column)
{
    return column >= 0 && column < int(headings.size()) ? QString::fromUtf16(headings[std::size_t(column)])
                                                        : QString();
}

bool isTripAmountColumn(int column)
{
    return column == PriceColumn || (column >= HireColumn && column <= HireWaitingColumn);
}

Money readTripAmount(const QString &cell)
{
    return readTypedAmount(cell).value;
}

TransportSaveWork transportSaveWork(const Session &session)
{
    TransportSaveWork w;
    w.firm = session.firmConnection;
    w.shared = session.sharedConnection;
    w.master = session.masterConnection;
    w.amountDecimals = session.amountDecimals;
    w.userCode = session.currentUserCode;
    w.stockCode = session.transportStockCode;
    w.expenseCode = session.transportExpenseCode;
    return w;
}

TransportSaveResult SaveTransportOperations(const TransportSaveWork &work, QList<TripLine> lines,
                                            const QDate &date, TransportSaveMode mode)
{
    if (mode == TransportSaveMode::View)
        return {};
    Rates rates;
    QString usd = u"$"_s, eur = u"€"_s;
    rates.usd = GetExchangeRate(work.master, date, usd);
    rates.eur = GetExchangeRate(work.master, date, eur);

    postings::PostingContext context;
    context.firm = work.firm;
    context.shared = work.shared;
    context.amountDecimals = work.amountDecimals;
    context.userCode = work.userCode;
    context.logPage = u"NAKLİYE OPERASYON"_s;
    context.beforeOwner = work.beforeOwner;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::TransportOperations;
    plan.size.rows = int(lines.size()) + 1;
    plan.writesFirm = true;

    std::optional<Result> stopped;
    qint64 base = 0;
    const PostingOutcome o = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            stopped.reset();
            Lookups look(firm, shared);
            auto stop = [&](Result r) -> postings::DraftOrStop {
                stopped = r;
                return PostingOutcome::refused(0, r.message, r.icon, r.title);
            };
            for (int i = 1; i <= lines.size(); ++i) {
                TripLine &l = lines[i - 1];
                if (l[WorkOrderColumn].isEmpty())
                    continue;
                if (!l[CustomerNameColumn].isEmpty()) {
                    if (std::optional<Result> r = check(look, l, i, rates))
                        return stop(*r);
                    if (!look.error.isEmpty())
                        return PostingOutcome::failed(look.error);
                }
                // Every line written keeps its amounts: one that does not read stops the save.
                if (std::optional<Result> r = unreadableAmount(l, i))
                    return stop(*r);
            }
            base = drawn.before.value(u"mhkno"_s);
            std::optional<Money> corrected;
            if (mode == TransportSaveMode::Correction && !lines.isEmpty()) {
                corrected = ToMoney(lines.first()[StoredTripColumn]);
                const Rows found
                    = firm.rows(u"SELECT c_kod FROM arac_nakliye WHERE kno = ?"_s, {moneyParam(*corrected)});
                if (!found.ok())
                    return PostingOutcome::failed(found.error);
                if (found.isEmpty())
                    return stop(refusal(0, -1, u"Kayıt Silinmiş !"_s, Icon::None, QString()));
                // A posted trip is taken apart on the statement, never written over here.
                if (!found.first().value(0).toString().isEmpty())
                    return stop(refusal(1, -1, u"Sonuçlanmış Operasyonda Düzeltme Yapılmaz!"_s));
            }

            postings::PostingDraft d;
            d.date = date;
            d.kind = u"NAK"_s;
            const Block block {base, int(lines.size()) + 1};
            const PostingInput in {work, date, block, look, rates};
            QString error;
            QSet<QString> accounts, staffCards;
            QSet<qint64> vehicles;
            for (int i = 1; i <= lines.size(); ++i) {
                const TripLine &l = lines[i - 1];
                if (l[WorkOrderColumn].isEmpty())
                    continue;
                const QVariantMap trip = recordOf(l, base + i, date).columns();
                d.otherWrites << postings::OtherWrite {
                    true, [trip, corrected](const Database &db) {
                        if (corrected) {
                            const ExecResult gone = db.exec(u"DELETE FROM arac_nakliye WHERE kno = ?"_s,
                                                            {moneyParam(*corrected)});
                            if (!gone.ok)
                                return gone.error;
                        }
                        return db.insertRow(schema::table(u"arac_nakliye"_s), trip, Fit::CutTexts).error;
                    }};
                if (l[FinaliseColumn] == okMark)
                    postFinalised(in, l, i, d, &staffCards, &error);
                for (const QString &code : {l[CustomerCodeColumn], l[SupplierCodeColumn]})
                    if (!code.isEmpty() && look.account(code).found)
                        accounts.insert(code);
                if (const qint64 no = amountOf(l, VehicleNoColumn).wholePart(); no != 0)
                    vehicles.insert(no);
                if (mode == TransportSaveMode::Correction)
                    break;
            }
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            if (!look.error.isEmpty())
                return PostingOutcome::failed(look.error);
            d.resummed = accounts.values();
            d.resummed.sort();
            QStringList staff = staffCards.values();
            staff.sort();
            d.otherWrites << postings::OtherWrite {false, [staff](const Database &db) {
                                                       QString e;
                                                       for (const QString &code : staff)
                                                           if (!recalcStaffCard(db, code, &e))
                                                               return e;
                                                       return QString();
                                                   }};
            QList<qint64> cards = vehicles.values();
            std::sort(cards.begin(), cards.end());
            d.otherWrites << postings::OtherWrite {true, [cards](const Database &db) {
                                                       QString e;
                                                       for (qint64 no : cards)
                                                           if (!recalcVehicleCard(db, no, &e))
                                                               return e;
                                                       return QString();
                                                   }};
            return d;
        });
    if (stopped && o.kind == PostingOutcome::Kind::Refused)
        return *stopped;
    Result r = outcomeOf(o);
    r.firstTrip = base;
    return r;
}

} // namespace zepo::logistics
