#include "logistics/transport/transport_day.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/transport_trips.h"
#include "core/user_log.h"
#include "core/workbook/excel.h"
#include "logistics/trips/trip_record.h"
#include "lookups/list_query.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

const QString warning = u"Uyarı"_s;
const QString logPage = u"ARAÇ OPERASYON"_s;

QString plain(const QVariant &v)
{
    return ToMoney(v).toPlainString();
}

// Account titles by code, each card read once per load.
class Titles
{
public:
    explicit Titles(const Database &shared)
        : m_shared(shared)
    {
    }
    QString error;

    std::optional<std::pair<QString, QString>> card(const QString &code)
    {
        if (auto it = m_cards.constFind(code); it != m_cards.cend())
            return *it;
        const Rows r = m_shared.rows(
            u"SELECT firmaismi, musterino FROM musteri WHERE musterino = ? ORDER BY id LIMIT 1"_s, {code});
        if (!r.ok())
            error = r.error;
        std::optional<std::pair<QString, QString>> found;
        if (r.ok() && !r.isEmpty())
            found = std::pair {r.first().value(0).toString(), r.first().value(1).toString()};
        m_cards.insert(code, found);
        return found;
    }

private:
    Database m_shared;
    QHash<QString, std::optional<std::pair<QString, QString>>> m_cards;
};

// The customer codes of work orders, each read once per load.
class Customers
{
public:
    explicit Customers(const Database &firm)
        : m_firm(firm)
    {
    }
    QString error;

    std::optional<QString> of(const QString &workOrder)
    {
        if (auto it = m_codes.constFind(workOrder); it != m_codes.cend())
            return *it;
        const Rows r = m_firm.rows(u"SELECT pkod FROM satana WHERE evr = ? AND "_s + workOrderCondition()
                                       + u" ORDER BY id LIMIT 1"_s,
                                   {moneyParam(ToMoney(workOrder))});
        if (!r.ok())
            error = r.error;
        std::optional<QString> code;
        if (r.ok() && !r.isEmpty())
            code = r.first().value(0).toString();
        m_codes.insert(workOrder, code);
        return code;
    }

private:
    Database m_firm;
    QHash<QString, std::optional<QString>> m_codes;
};

const QString tripColumns
    = u"kno, c_kod, ano, ieno, sofor, kont_no1, guzergah, fiyat, b2, fabrika, plaka, "
      "kira_kod, kira_tutar, bekleme, kalmar, forklift, aktarma, ozet_beyan, \"2iskele\", "
      "sigorta, kantar, kantar2, iscilik, global, komisyon, mesai, avans, hgs, "
      "kiralik_bekleme, sorumlu, tarih"_s;

TripLine lineOf(const Row &r)
{
    TripLine l;
    l[StoredTripColumn] = plain(r.value(0));
    const QString customer = r.value(1).toString();
    l[FinaliseColumn] = customer.isEmpty() ? QString() : u"OK"_s;
    l[VehicleNoColumn] = plain(r.value(2));
    l[CustomerCodeColumn] = customer;
    l[WorkOrderColumn] = plain(r.value(3));
    l[DriverColumn] = r.value(4).toString();
    l[ContainerColumn] = r.value(5).toString();
    l[RouteColumn] = r.value(6).toString();
    l[PriceColumn] = plain(r.value(7));
    l[EquipmentColumn] = r.value(8).toString();
    l[FactoryColumn] = r.value(9).toString();
    l[PlateColumn] = r.value(10).toString();
    l[SupplierCodeColumn] = r.value(11).toString();
    l[HireColumn] = plain(r.value(12));
    for (int i = 0; i < tripChargeCount; ++i)
        l[FirstChargeColumn + i] = plain(r.value(13 + i));
    l[AdvanceColumn] = plain(r.value(26));
    l[TollColumn] = plain(r.value(27));
    l[HireWaitingColumn] = plain(r.value(28));
    l[ResponsibleColumn] = r.value(29).toString();
    return l;
}

// The charge columns of the query above follow the grid's order 13 to 25.
static_assert(FirstChargeColumn + tripChargeCount - 1 == 25);

void nameLine(TripLine &l, Customers &customers, Titles &titles)
{
    if (const std::optional<QString> code = customers.of(l[WorkOrderColumn]))
        if (const auto card = titles.card(*code)) {
            l[CustomerNameColumn] = card->first;
            l[CustomerCodeColumn] = card->second;
        }
    if (const auto card = titles.card(l[SupplierCodeColumn]))
        l[SupplierNameColumn] = card->first;
}

QString trimmedCell(const Workbook &book, int row, int column)
{
    return book.cellText(row, column).trimmed();
}

// A sheet row's amounts, read before anything is looked up for the row: the price (column F),
// then the hire and the charges (J to W) as the grid keeps them, plain.
constexpr int hireSheetColumn = 10;
struct SheetAmounts
{
    Money price;
    QStringList hireAndCharges;
    QString refusal;
};

SheetAmounts readSheetAmounts(const Workbook &book, int row)
{
    SheetAmounts out;
    const ImportAmount price = ReadImportAmount(book.cell(row, 6), row, Workbook::columnLetters(6));
    out.price = price.value;
    out.refusal = price.refusal;
    for (int column = hireSheetColumn; column <= hireSheetColumn + tripChargeCount && out.refusal.isEmpty();
         ++column) {
        const ImportAmount a = ReadImportAmount(book.cell(row, column), row, Workbook::columnLetters(column));
        out.refusal = a.refusal;
        out.hireAndCharges << (a.empty ? QString() : a.value.toPlainString());
    }
    return out;
}

bool sheetRowEnds(const Workbook &book, int row)
{
    return trimmedCell(book, row, 2).isEmpty() && trimmedCell(book, row, 9).isEmpty();
}

// The grid's check of a number written with blanks or dashes between its parts.
bool validContainer(const QString &number)
{
    return number.size() == 11 && IsValidContainerNumber(number);
}

} // namespace

QString overbookingMessage(const QString &workOrder)
{
    return workOrder + u" Nolu İş Emrine Fazla Sefer Kaydedilmiş !!!"_s;
}

TransportDay LoadTransportDay(const Database &firm, const Database &shared, const QDate &date,
                              bool onlyUnfinished)
{
    TransportDay day;
    const DayRange range = dayRange(date);
    const Rows numbers = firm.rows(u"SELECT DISTINCT ieno FROM arac_nakliye WHERE "_s
                                       + DayRange::condition(u"tarih"_s) + u" ORDER BY ieno"_s,
                                   range.params());
    if (!numbers.ok()) {
        day.error = numbers.error;
        return day;
    }
    for (const Row &n : numbers) {
        const Money number = ToMoney(n.value(0));
        const Scalar trips
            = firm.scalar(u"SELECT COUNT(kno) FROM arac_nakliye WHERE ieno = ?"_s, {moneyParam(number)});
        const Rows order = firm.rows(u"SELECT vstutar FROM satana WHERE evr = ? AND "_s + workOrderCondition()
                                         + u" ORDER BY id LIMIT 1"_s,
                                     {moneyParam(number)});
        if (!trips.ok() || !order.ok()) {
            day.error = trips.ok() ? order.error : trips.error;
            return day;
        }
        if (!order.isEmpty() && ToMoney(order.first().value(0)) < ToMoney(trips.value))
            day.overbooked << number.toPlainString();
    }

    QString sql
        = u"SELECT "_s + tripColumns + u" FROM arac_nakliye WHERE "_s + DayRange::condition(u"tarih"_s);
    QVariantList params = range.params();
    if (onlyUnfinished) {
        sql += u" AND "_s + unconfirmedTripCondition();
        params += unconfirmedTripParams();
    }
    const Rows rows = firm.rows(sql + u" ORDER BY kno, id"_s, params);
    const Rows earlier = firm.rows(u"SELECT "_s + tripColumns + u" FROM arac_nakliye WHERE tarih < ? AND "_s
                                       + unconfirmedTripCondition() + u" ORDER BY tarih, id"_s,
                                   QVariantList {dayParam(date)} + unconfirmedTripParams());
    if (!rows.ok() || !earlier.ok()) {
        day.error = rows.ok() ? earlier.error : rows.error;
        return day;
    }
    Customers customers(firm);
    Titles titles(shared);
    day.trips.reserve(rows.size());
    for (const Row &r : rows) {
        TripLine l = lineOf(r);
        nameLine(l, customers, titles);
        day.trips << l;
    }
    for (const Row &r : earlier) {
        TripLine l = lineOf(r);
        nameLine(l, customers, titles);
        QStringList cells(unfinishedColumnCount);
        cells[0] = formatShortDate(dateOf(r.value(30))) + u' ' + l[WorkOrderColumn];
        for (int c = CustomerNameColumn; c <= FactoryColumn; ++c)
            cells[c] = l[c];
        day.unfinished << cells;
    }
    if (!customers.error.isEmpty())
        day.error = customers.error;
    else if (!titles.error.isEmpty())
        day.error = titles.error;
    return day;
}

std::optional<TripLine> LoadTransportTrip(const Database &firm, const Database &shared, Money number)
{
    const Rows r
        = firm.rows(u"SELECT "_s + tripColumns + u" FROM arac_nakliye WHERE kno = ? ORDER BY id LIMIT 1"_s,
                    {moneyParam(number)});
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    TripLine l = lineOf(r.first());
    l[FinaliseColumn].clear();
    Customers customers(firm);
    Titles titles(shared);
    nameLine(l, customers, titles);
    return l;
}

namespace {

std::optional<TripVehicle> vehicleWhere(const Database &firm, const QString &column, const QVariant &value)
{
    const Rows r = firm.rows(
        u"SELECT plaka, \"no\" FROM arac WHERE "_s + column + u" = ? ORDER BY id LIMIT 1"_s, {value});
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    return TripVehicle {r.first().value(0).toString(), plain(r.first().value(1))};
}

std::optional<QString> staffWhere(const Database &shared, const QString &column, const QString &value)
{
    const Rows r = shared.rows(
        u"SELECT ad FROM personeltanit WHERE "_s + column + u" = ? ORDER BY id LIMIT 1"_s, {value});
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    return r.first().value(0).toString();
}

} // namespace

std::optional<TripVehicle> tripVehicleByPlate(const Database &firm, const QString &plate)
{
    return vehicleWhere(firm, u"plaka"_s, plate);
}

std::optional<TripVehicle> tripVehicleByNo(const Database &firm, Money no)
{
    return vehicleWhere(firm, u"\"no\""_s, moneyParam(no));
}

std::optional<QString> staffNameByName(const Database &shared, const QString &name)
{
    return staffWhere(shared, u"ad"_s, name);
}

std::optional<QString> staffNameByCode(const Database &shared, const QString &code)
{
    return staffWhere(shared, u"kod"_s, code);
}

std::optional<WorkOrderFill> FillFromWorkOrder(const Database &firm, const Database &shared, Money number)
{
    const Rows r = firm.rows(u"SELECT evr, pad, vgtutar, b1, pkod FROM satana WHERE evr = ? AND "_s
                                 + workOrderCondition() + u" ORDER BY id LIMIT 1"_s,
                             {moneyParam(number)});
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    const Row &o = r.first();
    WorkOrderFill f;
    f.number = plain(o.value(0));
    f.route = o.value(1).toString();
    f.price = plain(o.value(2));
    if (!o.value(3).isNull())
        f.factory = o.value(3).toString();
    Titles titles(shared);
    if (const auto card = titles.card(o.value(4).toString())) {
        f.customerTitle = card->first;
        f.customerCode = card->second;
    }
    const Rows route = firm.rows(u"SELECT amik, cek FROM servisana WHERE belge = ? LIMIT 1"_s, {f.route});
    if (route.ok() && !route.isEmpty()) {
        f.advance = plain(route.first().value(0));
        f.toll = plain(route.first().value(1));
    }
    return f;
}

void applyWorkOrderFill(TripLine &line, const WorkOrderFill &fill, bool keepFactory)
{
    line[WorkOrderColumn] = fill.number;
    line[RouteColumn] = fill.route;
    line[PriceColumn] = fill.price;
    if (fill.factory || !keepFactory)
        line[FactoryColumn] = fill.factory.value_or(QString());
    if (fill.customerCode) {
        line[CustomerNameColumn] = *fill.customerTitle;
        line[CustomerCodeColumn] = *fill.customerCode;
    }
    if (fill.advance) {
        line[AdvanceColumn] = *fill.advance;
        line[TollColumn] = *fill.toll;
    }
}

WorkOrderLookup LookupWorkOrderForRow(const Database &firm, const Database &shared, const QString &key)
{
    WorkOrderLookup out;
    const QString k = key.trimmed();
    const std::optional<Money> number = Money::parse(k);
    if (k.isEmpty() || (number && number->isZero()))
        return out;
    std::optional<Money> found;
    if (number) {
        found = *number;
    } else {
        // The cards live in the shared database, the work orders in the firm's: the titles first.
        const Rows codes
            = shared.rows(u"SELECT musterino FROM musteri WHERE "_s + shared.dialect().upper(u"firmaismi"_s)
                              + u" LIKE ? ESCAPE '\\'"_s,
                          {lookups::likePattern(upperTr(k), lookups::Match::StartsWith)});
        if (!codes.ok()) {
            out.error = codes.error;
            return out;
        }
        QStringList marks;
        QVariantList params;
        for (const Row &c : codes) {
            marks << u"?"_s;
            params << c.value(0).toString();
        }
        if (!params.isEmpty()) {
            const Rows newest
                = firm.rows(u"SELECT evr FROM satana WHERE "_s + workOrderCondition() + u" AND pkod IN ("_s
                                + marks.join(u',') + u") ORDER BY evr DESC, id DESC LIMIT 1"_s,
                            params);
            if (!newest.ok()) {
                out.error = newest.error;
                return out;
            }
            if (!newest.isEmpty())
                found = ToMoney(newest.first().value(0));
        }
    }
    if (found)
        out.fill = FillFromWorkOrder(firm, shared, *found);
    if (!out.fill)
        out.message = k + u" Nolu İş Emri Sistemde Bulunamadı! Satır Alınamamıştır."_s;
    return out;
}

std::optional<QString> CheckWorkOrderPrice(const Database &firm, const QString &workOrder,
                                           const QString &typedPrice)
{
    const Rows r = firm.rows(u"SELECT vgtutar FROM satana WHERE evr = ? AND "_s + workOrderCondition()
                                 + u" ORDER BY id LIMIT 1"_s,
                             {moneyParam(ToMoney(workOrder))});
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    const Money price = ToMoney(r.first().value(0));
    if (price <= Money() || price == readTripAmount(typedPrice))
        return std::nullopt;
    return u"Girilen Fiyat İş Emri Fiyatı ile Aynı Değildir!\nİş Emri Fiyatı:"_s + price.toPlainString();
}

bool DeleteTransportTrip(const Session &session, const TripLine &line)
{
    if (!line[FinaliseColumn].isEmpty()) {
        say(u"Kesinleşmiş Operasyon Buradan Silinmez! Cari işlemlerden Siliniz"_s, Icon::Critical, warning);
        return false;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(u"Seçilen Satır Silinecektir! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning, warning))
            return false;
    const Money trip = ToMoney(line[StoredTripColumn]);
    if (!trip.isZero()) {
        // Only a trip still unposted: one finalised meanwhile is taken apart on the statement.
        const ExecResult gone = session.firmConnection.exec(
            u"DELETE FROM arac_nakliye WHERE kno = ? AND "_s + unconfirmedTripCondition(),
            QVariantList {moneyParam(trip)} + unconfirmedTripParams());
        if (!gone.ok) {
            say(gone.error, Icon::Critical, warning);
            return false;
        }
    }
    WriteUserLog(session, logPage,
                 line[CustomerNameColumn] + u' ' + line[PlateColumn] + u' ' + line[ContainerColumn], u"SİL"_s,
                 moneyParam(trip), line[PlateColumn], moneyParam(readTripAmount(line[PriceColumn])));
    return true;
}

bool UnlinkTripInvoice(const Session &session, const TripLine &line)
{
    if (!askYes(u"Seçilen Satırın Fatura Bağlantısı Kaldırılacaktır! Onaylıyor Musunuz?"_s, Answer::No,
                Icon::Warning, warning))
        return false;
    const Money trip = ToMoney(line[StoredTripColumn]);
    const ExecResult done = session.firmConnection.exec(
        u"UPDATE arac_nakliye SET ftkno = 0, ftdkno = 0 WHERE kno = ?"_s, {moneyParam(trip)});
    if (!done.ok) {
        say(done.error, Icon::Critical, warning);
        return false;
    }
    WriteUserLog(session, logPage,
                 u"Fatura Bağlantı Sil "_s + line[CustomerNameColumn] + u' ' + line[PlateColumn] + u' '
                     + line[ContainerColumn],
                 u"SİL"_s, moneyParam(trip), line[PlateColumn],
                 moneyParam(readTripAmount(line[PriceColumn])));
    say(u"Seçilen Satırın Fatura Bağlantısı Silinmiştir."_s, Icon::Information, u"Mesaj"_s);
    return true;
}

void sayContainerCheck(const QString &number)
{
    if (validContainer(number))
        say(u"Konteyner No Geçerlidir."_s, Icon::Information, u"Mesaj"_s);
    else
        say(u"Konteyner No Hatalıdır !!!."_s, Icon::Critical, warning);
}

QString importCountText(int count)
{
    return u"F1: Cari Hareketleri Göster       F1:Konteyner No Doğrulama    Satır Sayısı:"_s
        + QString::number(count);
}

std::optional<ImportedTrips> ImportTripsFromWorkbook(const Database &firm, const Database &shared,
                                                     const QString &path)
{
    if (path.trimmed().isEmpty()) {
        say(u"Excel Dosyası Seçilmemiş!"_s, Icon::Critical, warning);
        return std::nullopt;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(
                u"Seçilen Excel Dosyasından Nakliye Operasyon Hareketleri Alınacaktır!!! \nDevam Etmek İstiyor Musunuz?"_s,
                Answer::No, Icon::Warning, warning))
            return std::nullopt;
    // Parsed by our own reader: nothing in the file (macros, links) ever runs.
    services().waitWindow(true, u"Excel Dosyası Okunuyor..."_s);
    const std::unique_ptr<Workbook> book = OpenExcelImport(path);
    if (!book) {
        services().waitWindow(false, QString());
        return std::nullopt;
    }

    // An amount that does not read refuses the file before any line is taken.
    QList<SheetAmounts> amounts;
    for (int r = 2; !sheetRowEnds(*book, r); ++r) {
        amounts << readSheetAmounts(*book, r);
        if (!amounts.last().refusal.isEmpty()) {
            services().waitWindow(false, QString());
            say(amounts.last().refusal, Icon::Critical, warning);
            return std::nullopt;
        }
    }

    ImportedTrips out;
    QHash<QString, QString> drivers; // plate -> the vehicle's responsible driver
    QHash<QString, std::optional<QString>> suppliers;
    const auto driverOf = [&](const QString &plate) {
        if (auto it = drivers.constFind(plate); it != drivers.cend())
            return *it;
        const Rows r = firm.rows(u"SELECT marka FROM arac WHERE plaka = ? ORDER BY id LIMIT 1"_s, {plate});
        const QString driver = r.ok() && !r.isEmpty() ? r.first().value(0).toString() : QString();
        drivers.insert(plate, driver);
        return driver;
    };
    Titles titles(shared);
    QHash<QString, WorkOrderLookup> orders;
    for (int r = 2; r < 2 + amounts.size(); ++r) {
        const SheetAmounts &read = amounts[r - 2];
        const QString container = trimmedCell(*book, r, 2), factoryFirst = trimmedCell(*book, r, 9);
        TripLine l;
        l[WorkOrderColumn] = trimmedCell(*book, r, 1);
        auto known = orders.constFind(l[WorkOrderColumn]);
        if (known == orders.cend())
            known
                = orders.insert(l[WorkOrderColumn], LookupWorkOrderForRow(firm, shared, l[WorkOrderColumn]));
        if (known->fill)
            applyWorkOrderFill(l, *known->fill, true);
        else if (!known->message.isEmpty())
            say(known->message, Icon::Critical, warning);
        l[ContainerColumn] = container;
        l[PlateColumn] = trimmedCell(*book, r, 3);
        l[DriverColumn] = trimmedCell(*book, r, 4);
        if (l[DriverColumn].isEmpty())
            l[DriverColumn] = driverOf(l[PlateColumn]);
        if (read.price > Money())
            l[PriceColumn] = read.price.toPlainString();
        l[EquipmentColumn] = trimmedCell(*book, r, 7);
        l[FactoryColumn] = factoryFirst + u'-' + trimmedCell(*book, r, 8);
        l[SupplierCodeColumn] = trimmedCell(*book, r, 5);
        if (const auto card = titles.card(l[SupplierCodeColumn])) {
            l[SupplierCodeColumn] = card->second;
            l[SupplierNameColumn] = card->first;
        }
        l[HireColumn] = read.hireAndCharges.value(0);
        for (int i = 0; i < tripChargeCount; ++i)
            l[FirstChargeColumn + i] = read.hireAndCharges.value(1 + i);
        out.lines << l;
    }
    services().waitWindow(false, QString());
    out.count = int(out.lines.size());
    return out;
}

} // namespace zepo::logistics
