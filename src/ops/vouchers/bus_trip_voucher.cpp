#include "ops/vouchers/bus_trip_voucher.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/routines.h"

namespace zepo::ops {

using namespace Qt::StringLiterals;

namespace VoucherLineKind {

const QStringList &all()
{
    static const QStringList kinds {fuel,           maintenance,     stock,       expense, accountCollection,
                                    accountPayment, staffCollection, staffPayment};
    return kinds;
}

bool takesAccount(const QString &kind)
{
    return kind == fuel || kind == maintenance || kind == expense || isAccount(kind);
}

} // namespace VoucherLineKind

const QString voucherHeaderRows = u"bit_saat = '-'"_s;
const QString voucherCrewRows = u"f4 = '-' AND f5 = '-' AND f6 = '-' AND f7 = '-' AND f8 = '-' AND f9 = '-'"
                                " AND f10 = '-' AND f11 = '-'"_s;
const QString voucherOfficeRows = u"kno >= 1"_s;
const QString voucherLineRows
    = u"islem IN ('Yakıt', 'Bakım', 'Stok', 'Masraf', 'Cari Tahsilat', 'Cari Ödeme',"
      " 'Personel Tahsilat', 'Personel Ödeme')"_s;

QDate VoucherLine::day() const
{
    return QDate::fromString(date, u"dd/MM/yyyy"_s);
}

qint64 NewBusTripVoucher(const Session &session, QString *error)
{
    qint64 number = 0;
    const QString failed = transact(session.sharedConnection, [&]() -> QString {
        const DrawnNumbers drawn = drawNumbers(session.sharedConnection, {{u"d3kno"_s, 1}});
        if (drawn.ok())
            number = drawn.values.first();
        return drawn.error;
    });
    if (error)
        *error = failed;
    return failed.isEmpty() ? number : 0;
}

namespace {

QString numberText(qint64 number)
{
    return QString::number(number);
}

void readCrew(const Database &firm, BusTripVoucher &v, QString *error)
{
    const Rows rows = firm.rows(u"SELECT f1, kod, isim, f2, f3, tarih FROM arac_personel WHERE sno = ? AND "_s
                                    + voucherCrewRows + u" ORDER BY id"_s,
                                {v.number});
    if (!rows.ok())
        *error = rows.error;
    for (int s = 0; s < int(crewRoles.size()); ++s) {
        v.crew[s] = {};
        for (const Row &r : rows) {
            if (r.at(0).toString().trimmed() != QString::number(int(crewRoles[s]))
                || dateOf(r.at(5)) != v.date)
                continue;
            v.crew[s] = {r.at(1).toString(), r.at(2).toString(), ToMoney(r.at(3)),
                         r.at(4).toString().trimmed() == u"1"};
            break;
        }
    }
}

void readOffices(const Database &firm, BusTripVoucher &v, QString *error)
{
    static const char *const columns[] = {"ast", "myst", "mst",  "vgp",    "tp1", "tv",  "mas",
                                          "per", "nvo",  "kkst", "ceksen", "tp2", "kog", "kop"};
    QString sql = u"SELECT pad"_s;
    for (const char *c : columns)
        sql += u", "_s + QLatin1StringView(c);
    const Rows rows
        = firm.rows(sql + u" FROM ozet WHERE evr = ? AND "_s + voucherOfficeRows + u" ORDER BY kno, id"_s,
                    {moneyParam(Money::fromInt(v.number))});
    if (!rows.ok())
        *error = rows.error;
    for (const Row &r : rows) {
        TicketOfficeTakings o;
        o.office = r.at(0).toString();
        for (int c = 1; c <= 14; ++c)
            o.values[c] = ToMoney(r.at(c));
        v.offices << o;
    }
}

void readLines(const Database &firm, BusTripVoucher &v, QString *error)
{
    const Rows rows
        = firm.rows(u"SELECT islem, tarih, fis, bkod, bad, ack, tutar, ogunu, kom, kno FROM barkasa "
                    u"WHERE belge = ? AND "_s
                        + voucherLineRows + u" ORDER BY id"_s,
                    {numberText(v.number)});
    if (!rows.ok())
        *error = rows.error;
    for (const Row &r : rows)
        v.lines << VoucherLine {r.at(0).toString(), formatShortDate(dateOf(r.at(1))),
                                r.at(2).toString(), r.at(3).toString(),
                                r.at(4).toString(), r.at(5).toString(),
                                ToMoney(r.at(6)),   ToMoney(r.at(7)),
                                ToMoney(r.at(8)),   ToMoney(r.at(9))};
}

std::optional<VoucherVehicle> vehicleWhere(const Database &firm, const QString &condition,
                                           const QVariant &value)
{
    const Rows rows = firm.rows(
        u"SELECT \"no\", kod, plaka FROM arac WHERE "_s + condition + u" ORDER BY \"no\""_s, {value});
    if (rows.isEmpty())
        return std::nullopt;
    return VoucherVehicle {ToMoney(rows.first().at(0)).wholePart(), rows.first().at(1).toString(),
                           rows.first().at(2).toString()};
}

} // namespace

LoadedVoucher LoadBusTripVoucher(const Session &session, qint64 number)
{
    LoadedVoucher out;
    const Database &firm = session.firmConnection;
    const Rows head = firm.rows(u"SELECT tarih, fis, plaka, calisma_yeri, yapilan_is, bas_saat, cari_kno, "
                                u"fatura_kno, faturad_kno, kira_tutar, ano, kira_kod FROM arac_operasyon "
                                u"WHERE fis = ? AND "_s
                                    + voucherHeaderRows + u" ORDER BY id"_s,
                                {numberText(number)});
    if (!head.ok() || head.isEmpty()) {
        out.error = head.error;
        return out;
    }
    const Row &h = head.first();
    BusTripVoucher v;
    v.number = number;
    v.date = dateOf(h.at(0));
    v.plate = h.at(2).toString();
    v.route = h.at(3).toString();
    v.description = h.at(4).toString();
    v.departure = h.at(5).toString();
    v.fares = ToMoney(h.at(6));
    v.outgoings = ToMoney(h.at(7));
    v.meals = ToMoney(h.at(8));
    v.restStops = ToMoney(h.at(9));
    v.tolls = ToMoney(h.at(10));
    v.posted = h.at(11).toString() == u"SFR";
    readCrew(firm, v, &out.error);
    readOffices(firm, v, &out.error);
    readLines(firm, v, &out.error);
    out.voucher = v;
    return out;
}

qint64 neighbouringVoucher(const Database &firm, const QString &plate, const QDate &date, bool later,
                           QString *error)
{
    const QString sql = later ? u"SELECT fis FROM arac_operasyon WHERE plaka = ? AND tarih >= ? AND "_s
            + voucherHeaderRows + u" ORDER BY tarih, id"_s
                              : u"SELECT fis FROM arac_operasyon WHERE plaka = ? AND tarih < ? AND "_s
            + voucherHeaderRows + u" ORDER BY tarih DESC, id DESC"_s;
    // Dates only: another trip of the same day is never reached.
    const Scalar fis = firm.scalar(sql + u" LIMIT 1"_s, {plate, dayParam(later ? date.addDays(1) : date)});
    if (error)
        *error = fis.error;
    return fis.found ? ToMoney(fis.value).wholePart() : 0;
}

std::optional<VoucherVehicle> voucherVehicleByPlate(const Database &firm, const QString &plate)
{
    return vehicleWhere(firm, u"plaka = ?"_s, plate);
}

std::optional<VoucherVehicle> voucherVehicleByNo(const Database &firm, qint64 no)
{
    return vehicleWhere(firm, u"\"no\" = ?"_s, moneyParam(Money::fromInt(no)));
}

std::optional<QString> lineCardName(const Session &session, const QString &kind, const QString &code)
{
    Scalar name;
    if (kind == VoucherLineKind::stock)
        name = session.firmConnection.scalar(u"SELECT stokismi FROM stok WHERE stokkodu = ? LIMIT 1"_s,
                                             {code});
    else if (VoucherLineKind::isStaff(kind))
        name = session.sharedConnection.scalar(
            u"SELECT ad FROM personeltanit WHERE kod = ? ORDER BY id LIMIT 1"_s, {code});
    else if (VoucherLineKind::takesAccount(kind))
        name = session.sharedConnection.scalar(
            u"SELECT firmaismi FROM musteri WHERE musterino = ? ORDER BY id LIMIT 1"_s, {code});
    if (!name.found)
        return std::nullopt;
    return name.toString();
}

QStringList crewNames(const Database &shared, bool captains)
{
    const Rows rows = shared.rows(u"SELECT ad, gorev FROM personeltanit ORDER BY ad"_s);
    QStringList names;
    for (const Row &r : rows) {
        const QString duty = r.at(1).toString();
        const bool fits = captains ? duty.trimmed() == u"KAPTAN"
                                   : duty == u"MUAVİN" || duty == u"HOSTES" || duty == u"HOST";
        if (fits)
            names << r.at(0).toString();
    }
    return names;
}

Money highestReading(const Database &firm, const QString &plate)
{
    return ToMoney(firm.scalar(u"SELECT MAX(s1) FROM arachareket WHERE plaka = ?"_s, {plate}).value);
}

} // namespace zepo::ops
