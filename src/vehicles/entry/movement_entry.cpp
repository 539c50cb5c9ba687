#include "vehicles/entry/movement_entry.h"

#include "core/db/params.h"
#include "vehicles/ledger/vehicle_ledger.h"

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using K = VehicleMovementKind;

// A trip's fuel or advances are taken again only after the user says so.
const QString fuelQuestion = u"Bu Seferin Yakıtı Girilmiş! Devam Etmek İstiyor Musunuz?"_s;
const QString advanceQuestion = u"Bu Seferin Avansı Girilmiş! Devam Etmek İstiyor Musunuz?"_s;

const QString cash = u"NAKİT"_s, bank = u"BANKA/POS"_s, onAccount = u"VADELİ"_s;

// The first column of the first row `sql` finds; nullopt when none (or on an error, said in
// `error`).
std::optional<QString> firstText(const Database &db, const QString &sql, const QVariantList &params,
                                 QString *error)
{
    const Scalar s = db.scalar(sql, params);
    if (!s.ok() && error)
        *error = s.error;
    if (!s.found)
        return std::nullopt;
    return s.value.toString();
}

std::optional<QString> accountName(const Database &shared, const QString &code, QString *error)
{
    return firstText(shared, u"SELECT firmaismi FROM musteri WHERE musterino = ?"_s, {code}, error);
}

std::optional<QString> bankName(const Database &shared, const QString &code, QString *error)
{
    return firstText(shared, u"SELECT bankaadi FROM bankatanit WHERE bankakodu = ?"_s, {code}, error);
}

} // namespace

FuelAmountMode fuelAmountMode(Money quantity, Money price)
{
    if (price > Money() && quantity.isZero())
        return FuelAmountMode::Quantity;
    if (price.isZero() && quantity > Money())
        return FuelAmountMode::Price;
    return FuelAmountMode::None;
}

FuelFigures fuelAmountTyped(FuelFigures f, FuelAmountMode mode)
{
    if (mode == FuelAmountMode::Quantity && !f.price.isZero())
        f.quantity = f.amount / f.price;
    else if (mode == FuelAmountMode::Price && !f.quantity.isZero())
        f.price = f.amount / f.quantity;
    return f;
}

Money fuelAmount(Money quantity, Money price)
{
    return quantity * price;
}

Money incomeAmount(Money quantity, Money price)
{
    return quantity * price;
}

std::optional<Money> incomePrice(Money amount, Money quantity)
{
    if (quantity <= Money())
        return std::nullopt;
    return (amount / quantity).rounded(4);
}

Money expectedLitres(Money litresPer100, Money distance)
{
    return litresPer100 / Money::fromInt(100) * distance;
}

QString kmWhileTyping(const QString &text)
{
    if (text.contains(u'.'))
        return text;
    QString digits = text;
    digits.remove(u',');
    const std::optional<Money> km = Money::parse(digits);
    if (digits.isEmpty() || !km)
        return text;
    return km->format(0);
}

QString kmOnLeaving(const QString &text)
{
    return kmValue(text).format(0);
}

Money kmValue(const QString &text)
{
    QString plain = text;
    plain.remove(u',');
    return ToMoney(plain).rounded(0);
}

TripsForMovement ListTripsForMovement(const Database &firm, qint64 vehicleNo, const QDate &date)
{
    // One grouped read: each trip with what is booked against it (fuel by `fis_kno`, advances by
    // `kno` or `fis_kno`); rows of the cut-off day itself are not taken.
    const QString sql
        = u"SELECT t.id, t.tarih, t.ack, t.kno, "
          "SUM(CASE WHEN o.islem = ? AND o.fis_kno = t.kno THEN o.tutar END), "
          "SUM(CASE WHEN o.islem = ? AND (o.kno = t.kno OR o.fis_kno = t.kno) THEN o.tutar END) "
          "FROM arachareket t LEFT JOIN arachareket o ON o.ano = t.ano AND o.islem IN (?, ?) "
          "AND (o.fis_kno = t.kno OR o.kno = t.kno) "
          "WHERE t.ano = ? AND ((t.ieno = 0 AND t.islem = ?) OR t.islem = ?) AND t.tarih >= ? "
          "GROUP BY t.id, t.tarih, t.ack, t.kno ORDER BY t.tarih, t.kno, t.id"_s;
    const Rows rows
        = firm.rows(sql,
                    {K::Fuel, K::Advance, K::Fuel, K::Advance, moneyParam(Money::fromInt(vehicleNo)),
                     K::Income, K::Freight, dayParam(date.addDays(-29))});
    TripsForMovement out;
    out.error = rows.error;
    for (const Row &r : rows)
        out.rows << TripForMovement {dateOf(r.value(1)), r.value(2).toString(),
                                     ToMoney(r.value(3)).wholePart(), ToMoney(r.value(4)),
                                     ToMoney(r.value(5))};
    return out;
}

QStringList tripPickQuestions(const QString &kind, const TripForMovement &trip)
{
    QStringList out;
    if (kind == K::Fuel && trip.fuel > Money())
        out << fuelQuestion;
    if (kind == K::Advance && trip.advance > Money())
        out << advanceQuestion;
    return out;
}

TripCheck checkMovementTrip(const Database &firm, Money trip)
{
    if (trip <= Money())
        return {};
    const Scalar s = firm.scalar(u"SELECT COUNT(*) FROM arachareket WHERE islem IN (?, ?) AND kno = ?"_s,
                                 {K::Income, K::Freight, moneyParam(trip)});
    if (!s.ok())
        return {false, s.error};
    return {s.value.toLongLong() > 0, {}};
}

Money plateReadingBefore(const Database &firm, const QString &plate, const QDate &date, bool thatDayToo,
                         QString *error)
{
    const Scalar s = firm.scalar(u"SELECT MAX(s1) FROM arachareket WHERE plaka = ? AND tarih < ?"_s,
                                 {plate, dayParam(thatDayToo ? date.addDays(1) : date)});
    if (!s.ok() && error)
        *error = s.error;
    return ToMoney(s.value);
}

std::optional<QString> paymentSideName(const Database &firm, const Database &shared, const QString &kind,
                                       const QString &payment, const QString &code, QString *error)
{
    if (code.isEmpty())
        return std::nullopt;
    if (kind == K::Stock)
        if (auto name = firstText(firm, u"SELECT stokismi FROM stok WHERE stokkodu = ?"_s, {code}, error))
            return name;
    if (payment == onAccount)
        if (auto name = accountName(shared, code, error))
            return name;
    if (payment == bank)
        if (auto name = bankName(shared, code, error))
            return name;
    if (payment == cash)
        return code;
    return std::nullopt;
}

std::optional<QString> fuelSideName(const Database &firm, const Database &shared, const QString &payment,
                                    const QString &code, QString *error)
{
    if (code.isEmpty())
        return std::nullopt;
    if (auto name = accountName(shared, code, error))
        return name;
    return paymentSideName(firm, shared, QString(), payment == onAccount ? QString() : payment, code, error);
}

std::optional<BankCard> bankCard(const Database &shared, const QString &code, QString *error)
{
    if (auto name = bankName(shared, code, error))
        return BankCard {code, *name};
    return std::nullopt;
}

QString firmFuelStockCode(const Database &firm, QString *error)
{
    return firstText(firm, u"SELECT arac_yakit_stok_kod FROM parametre"_s, {}, error).value_or(QString());
}

std::optional<FuelStock> fuelStock(const Database &firm, const QString &code, QString *error)
{
    const std::optional<QString> name
        = firstText(firm, u"SELECT stokismi FROM stok WHERE stokkodu = ?"_s, {code}, error);
    if (!name || code.isEmpty())
        return std::nullopt;
    FuelStock out {code, *name, std::nullopt};
    const Rows prices = firm.rows(
        u"SELECT fiyati FROM evrakstok WHERE stokkodu = ? AND fiyati > 0 ORDER BY tarih DESC, id DESC"_s,
        {code});
    if (!prices.ok() && error)
        *error = prices.error;
    if (!prices.isEmpty())
        out.latestPrice = ToMoney(prices.first().value(0));
    return out;
}

Money vehicleLitresPer100(const Database &firm, qint64 vehicleNo, QString *error)
{
    const Scalar s
        = firm.scalar(u"SELECT litre FROM arac WHERE no = ?"_s, {moneyParam(Money::fromInt(vehicleNo))});
    if (!s.ok() && error)
        *error = s.error;
    return ToMoney(s.value);
}

} // namespace zepo::vehicles
