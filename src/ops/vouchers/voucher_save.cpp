#include "ops/vouchers/voucher_save.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/user_log.h"

namespace zepo::ops {

using namespace Qt::StringLiterals;

namespace {

const QString page = u"ARAÇ SEFER FİŞİ"_s;

QVariantMap headerRow(const BusTripVoucher &v, const VoucherFigures &f)
{
    return {{u"tarih"_s, dayParam(v.date)},
            {u"fis"_s, QString::number(v.number)},
            {u"plaka"_s, v.plate},
            {u"calisma_yeri"_s, v.route},
            {u"yapilan_is"_s, v.description},
            {u"bas_saat"_s, v.departure},
            {u"bit_saat"_s, u"-"_s},
            {u"cari_kod"_s, f.cashOutText},
            {u"tutar"_s, moneyParam(f.remainder)},
            {u"tahsilat"_s, moneyParam(Money())},
            {u"cari_kno"_s, moneyParam(v.fares)},
            {u"fatura_kno"_s, moneyParam(v.outgoings)},
            {u"faturad_kno"_s, moneyParam(v.meals)},
            {u"kira_tutar"_s, moneyParam(v.restStops)},
            {u"ano"_s, moneyParam(v.tolls)},
            {u"personel_kodları"_s, u"-"_s},
            {u"personel_mesai"_s, u"-"_s},
            {u"kira_fisno"_s, f.cashInText},
            {u"kira_kod"_s, u"-"_s}};
}

QVariantMap crewRow(const BusTripVoucher &v, int slot, const QDate &day)
{
    const VoucherCrewSlot &s = v.crew.at(slot);
    QVariantMap row {{u"sno"_s, v.number},
                     {u"tarih"_s, dayParam(day)},
                     {u"kod"_s, s.code},
                     {u"isim"_s, s.name},
                     {u"mesai"_s, moneyParam(Money())},
                     {u"f1"_s, QString::number(int(crewRoles.at(slot)))},
                     {u"f2"_s, s.fee.toPlainString()},
                     {u"f3"_s, s.cash ? u"1"_s : u"0"_s}};
    for (int f = 4; f <= 11; ++f)
        row.insert(u"f%1"_s.arg(f), u"-"_s);
    return row;
}

QVariantMap officeRow(const BusTripVoucher &v, int index)
{
    static const char *const columns[] = {"ast", "myst", "mst",  "vgp",    "tp1", "tv",  "mas",
                                          "per", "nvo",  "kkst", "ceksen", "tp2", "kog", "kop"};
    const TicketOfficeTakings &o = v.offices.at(index);
    QVariantMap row {{u"vardiye"_s, v.route},
                     {u"pad"_s, o.office},
                     {u"pkod"_s, v.plate},
                     {u"tarih"_s, dayParam(v.date)},
                     {u"evr"_s, moneyParam(Money::fromInt(v.number))},
                     {u"kno"_s, moneyParam(Money::fromInt(index + 1))},
                     {u"belge"_s, u"0"_s},
                     {u"prl"_s, u"0"_s}};
    for (int c = 1; c <= 14; ++c)
        row.insert(QString::fromLatin1(columns[c - 1]), moneyParam(o.at(c)));
    for (const QString &zero : {u"tp3"_s, u"persy"_s, u"pfark"_s, u"tfark"_s, u"prs"_s})
        row.insert(zero, moneyParam(Money()));
    return row;
}

QVariantMap lineRow(const BusTripVoucher &v, const VoucherLine &l)
{
    return {{u"saat"_s, dayParam(l.day())},
            {u"tarih"_s, dayParam(l.day())},
            {u"fis"_s, l.slip},
            {u"kno"_s, moneyParam(l.quantity)},
            {u"ack"_s, l.text},
            {u"islem"_s, l.kind},
            {u"belge"_s, QString::number(v.number)},
            {u"bkod"_s, l.code},
            {u"bad"_s, l.name},
            {u"back"_s, u"0"_s},
            {u"ogunu"_s, moneyParam(l.paid)},
            {u"kom"_s, moneyParam(l.km)},
            {u"tutar"_s, moneyParam(l.amount)}};
}

bool stored(const VoucherLine &l)
{
    return !l.code.isEmpty() && (l.amount > Money() || l.paid > Money());
}

VoucherGap missingForSave(const BusTripVoucher &v)
{
    if (v.plate.isEmpty())
        return VoucherGap::Plate;
    if (v.route.isEmpty())
        return VoucherGap::Route;
    if (v.offices.isEmpty())
        return VoucherGap::Offices;
    if (v.crew.front().name.isEmpty())
        return VoucherGap::FirstCaptain;
    return VoucherGap::None;
}

QString voucherGapMessage(VoucherGap gap)
{
    switch (gap) {
    case VoucherGap::Plate:
        return u"Plaka Girin!"_s;
    case VoucherGap::Route:
        return u"Güzergah Seçin!"_s;
    case VoucherGap::Offices:
        // The takings are kept per stop: a route without stops has nowhere to put them.
        return u"Güzergahın Yazaneleri Tanımlı Değil!\nTanımlamalar Ekranında Güzergaha Yazane Ekleyip "
               u"Güzergahı Tekrar Seçin."_s;
    case VoucherGap::FirstCaptain:
        return u"1.Kaptan Seçin!"_s;
    case VoucherGap::None:
        break;
    }
    return {};
}

} // namespace

QString removeVoucherRows(const Database &firm, qint64 number)
{
    const QString text = QString::number(number);
    const QList<std::pair<QString, QVariant>> deletes {
        {u"DELETE FROM arac_personel WHERE sno = ? AND "_s + voucherCrewRows, number},
        {u"DELETE FROM ozet WHERE evr = ? AND "_s + voucherOfficeRows, moneyParam(Money::fromInt(number))},
        {u"DELETE FROM barkasa WHERE belge = ? AND "_s + voucherLineRows, text},
        {u"DELETE FROM arac_operasyon WHERE fis = ? AND "_s + voucherHeaderRows, text}};
    for (const auto &[sql, key] : deletes)
        if (const ExecResult done = firm.exec(sql, {key}); !done)
            return done.error;
    return {};
}

namespace {

QString writeVoucherRows(const Database &firm, const BusTripVoucher &v, const VoucherFigures &f)
{
    QList<std::pair<QString, QVariantMap>> rows {{u"arac_operasyon"_s, headerRow(v, f)}};
    // A trip of more than three rest stops runs into a second day for every crew member.
    const bool longTrip = v.restStopCount.left(1).toInt() > 3;
    for (int s = 0; s < int(v.crew.size()); ++s) {
        if (v.crew.at(s).name.isEmpty())
            continue;
        rows << std::pair {u"arac_personel"_s, crewRow(v, s, v.date)};
        if (longTrip)
            rows << std::pair {u"arac_personel"_s, crewRow(v, s, v.date.addDays(1))};
    }
    for (int i = 0; i < v.offices.size(); ++i)
        rows << std::pair {u"ozet"_s, officeRow(v, i)};
    for (const VoucherLine &l : v.lines)
        if (stored(l))
            rows << std::pair {u"barkasa"_s, lineRow(v, l)};
    for (const auto &[table, row] : rows)
        if (const ExecResult done = firm.insertRow(table, row, Fit::CutTexts); !done)
            return done.error;
    return {};
}

} // namespace

QString crewSlotMessage(int slot)
{
    static const QStringList texts {u"1.Kaptan Seçin :"_s, u"2.Kaptan Seçin :"_s, u"3.Kaptan Seçin :"_s,
                                    u"Mavin Seçin :"_s, u"Host Seçin :"_s};
    return texts.value(slot);
}

VoucherSave SaveBusTripVoucher(const Session &session, BusTripVoucher &v, VoucherMode mode,
                               const VoucherFigures &figures)
{
    VoucherSave out;
    if (mode == VoucherMode::Viewing || v.number == 0)
        return out;
    if (out.missing = missingForSave(v); out.missing != VoucherGap::None) {
        say(voucherGapMessage(out.missing), Icon::Critical, u"Uyarı"_s);
        return out;
    }
    const Database &firm = session.firmConnection;
    for (int i = 0; i < v.lines.size(); ++i) {
        const VoucherLine &l = v.lines.at(i);
        if (l.code.isEmpty() && (l.amount > Money() || l.paid > Money())) {
            say(u"Satırı Tamamlayın"_s, Icon::Critical, QString());
            out.incompleteLine = i + 1;
            return out;
        }
        if (l.kind == VoucherLineKind::fuel && l.km > Money()) {
            const Scalar later = firm.scalar(u"SELECT kod FROM arachareket WHERE plaka = ? AND s1 >= ? "
                                             u"AND islem = 'Yakıt' AND tarih < ? LIMIT 1"_s,
                                             {v.plate, moneyParam(l.km), dayParam(v.date)});
            if (later.found || !later.ok()) {
                say(later.ok() ? u"Yakıt Fişi KM Saati Yanlış Girilmiş! KM Bilinmiyorsa 0 Yazın."_s
                               : later.error,
                    Icon::Critical, u"Uyarı"_s);
                return out;
            }
        }
    }
    for (int s = 0; s < int(v.crew.size()); ++s) {
        VoucherCrewSlot &slot = v.crew[s];
        if (slot.name.isEmpty())
            continue;
        const Scalar code = session.sharedConnection.scalar(
            u"SELECT kod FROM personeltanit WHERE ad = ? ORDER BY id LIMIT 1"_s, {slot.name});
        if (!code.found) {
            say(code.ok() ? crewSlotMessage(s) + slot.name : code.error, Icon::None, QString());
            return out;
        }
        slot.code = code.toString();
    }
    const QString error = transact(firm, [&]() -> QString {
        if (mode == VoucherMode::Editing)
            if (QString e = removeVoucherRows(firm, v.number); !e.isEmpty())
                return e;
        return writeVoucherRows(firm, v, figures);
    });
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return out;
    }
    dataEvents().tellCardChanged(u"arac_operasyon"_s, QString::number(v.number));
    WriteUserLog(session, page, formatShortDate(v.date) + u" SFR-"_s + QString::number(v.number),
                 u"YENİ KAYIT"_s, v.number, v.plate, moneyParam(figures.remainder));
    say(u"Kayıt Tamamlandı."_s, Icon::Information, QString());
    out.saved = true;
    return out;
}

} // namespace zepo::ops
