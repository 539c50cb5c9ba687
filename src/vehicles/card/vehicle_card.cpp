#include "vehicles/card/vehicle_card.h"

#include "core/code_numbers.h"
#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/user_log.h"

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

const QString cardTable = u"arac"_s;
const QString logPage = u"ARAÇ KART"_s;
const QString plateMessage = u"Bu Plaka Önceden Kaydedilmiş"_s;
const QString codeOrPlateMessage = u"Bu Kod veya Plaka Önceden Kaydedilmiş"_s;
const QString ledgerMessage = u"Araç Hareketi Varken Kaydı Silemezsiniz!"_s;
const QString goneMessage = u"Araç Kartı Bu Arada Silinmiş! Kayıt Yapılmadı."_s;

// Texts a card never keeps empty.
const QStringList zeroWhenEmpty {u"kod"_s,    u"plaka"_s,  u"marka"_s, u"tip"_s, u"motorno"_s, u"saseno"_s,
                                 u"sofor1"_s, u"sofor2"_s, u"firma"_s, u"vda"_s, u"vno"_s,     u"aciklama"_s};
// Numbers typed as text; what does not read is 0.
const QStringList amounts {u"model"_s,    u"koltuk"_s, u"litre"_s,    u"bosagr"_s,
                           u"yukhaddi"_s, u"sonkm"_s,  u"bakim_ay"_s, u"bakim_km"_s};

qint64 count(const Database &db, const QString &sql, const QVariantList &params, QString *error)
{
    const Scalar n = db.scalar(sql, params);
    if (!n.ok()) {
        *error = n.error;
        return -1;
    }
    return n.value.toLongLong();
}

// The save's refusal for the card's code and plate, or nothing; *error when a read failed.
std::optional<Outcome> duplicateOf(const Database &firm, const QVariantMap &card, bool isNew, QString *error)
{
    const QVariant code = card.value(u"kod"_s), plate = card.value(u"plaka"_s);
    const qint64 samePlate
        = count(firm, u"SELECT COUNT(*) FROM arac WHERE kod <> ? AND plaka = ?"_s, {code, plate}, error);
    if (samePlate < 0)
        return std::nullopt;
    if (samePlate > 0)
        return Outcome::refused(plateMessage, u"UYARI"_s, PlateBox);
    if (!isNew)
        return std::nullopt;
    const qint64 either
        = count(firm, u"SELECT COUNT(*) FROM arac WHERE plaka = ? OR kod = ?"_s, {plate, code}, error);
    if (either > 0)
        return Outcome::refused(codeOrPlateMessage, u"UYARI"_s, CodeBox);
    return std::nullopt;
}

qint64 ledgerRows(const Database &firm, qint64 no, QString *error)
{
    return count(firm, u"SELECT COUNT(*) FROM arachareket WHERE ano = ?"_s, {moneyParam(Money::fromInt(no))},
                 error);
}

} // namespace

QStringList vehicleTypes()
{
    return {u"ÇEKİCİ"_s, u"DORSE"_s,  u"KAMYON"_s,   u"KAMYONET"_s, u"OTOBÜS"_s,
            u"VİNÇ"_s,   u"KALMAR"_s, u"FORKLİFT"_s, u"OTOMOBİL"_s};
}

QStringList withholdingRatios()
{
    return {u"0"_s, u"0.20"_s, u"0.30"_s, u"0.40"_s, u"0.50"_s, u"0.60"_s, u"0.70"_s, u"0.80"_s, u"0.90"_s};
}

QStringList StandardVehicleDocuments()
{
    return {u"Araç Ruhsatı"_s,  u"Trafik Sigortası"_s, u"Kasko Sigortası"_s, u"Muayene Raporu"_s,
            u"L2 Belgesi"_s,    u"K1 Belgesi"_s,       u"Vergi Levhası"_s,   u"Araç Kira Sözleşmesi"_s,
            u"CMR Sigortası"_s, u"Yeşil Sigorta"_s};
}

const QStringList &vehicleDateColumns()
{
    static const QStringList columns {u"sonkolt"_s,     u"sontrf"_s,  u"sonkasko"_s,  u"sonpul"_s,
                                      u"sond1d3"_s,     u"sonizin"_s, u"muayene"_s,   u"egsoz"_s,
                                      u"t9yikama"_s,    u"t9adr"_s,   u"tmsigorta"_s, u"ydmuayene"_s,
                                      u"yesilsigorta"_s};
    return columns;
}

ProposedVehicleCode ProposeNextVehicleCode(const Database &firm)
{
    const QString column = u"kod"_s;
    const HighestCode highest
        = highestInByteOrder(firm, cardTable, column, beginsWithDigit(firm, column), {});
    if (!highest.ok())
        return {{}, highest.error};
    if (highest.code.isEmpty())
        return {u"001"_s, {}};
    return {proposeNextCode(highest.code), {}};
}

NamedRow LoadVehicleCard(const Database &firm, VehicleKey key, const QVariant &value)
{
    switch (key) {
    case VehicleKey::Code:
        return firm.selectRow(cardTable, {{u"kod"_s, value}});
    case VehicleKey::Plate:
        return firm.selectRow(cardTable, {{u"plaka"_s, value}});
    case VehicleKey::Number:
        return firm.selectRow(cardTable, {{u"no"_s, moneyParam(ToMoney(value))}});
    }
    return {};
}

QVariantMap vehicleCardShown(const QVariantMap &row)
{
    QVariantMap shown = row;
    for (const QString &number : {u"vda"_s, u"sofor3"_s})
        if (!row.value(number).isNull())
            shown.insert(number, ToMoney(row.value(number)).toPlainString());
    return shown;
}

QString responsibleName(const Database &shared, const QString &staffCode, QString *error)
{
    const Scalar name = shared.scalar(u"SELECT ad FROM personeltanit WHERE kod = ?"_s, {staffCode});
    if (error)
        *error = name.error;
    return name.isNull() ? QString() : name.toString();
}

bool isExpenseCard(const Database &firm, const QString &code, QString *error)
{
    const Scalar kind = firm.scalar(u"SELECT grubu FROM masraflar WHERE masrafkodu = ?"_s, {code});
    if (error)
        *error = kind.error;
    return kind.found && kind.toString() != u"GELİR"_s;
}

QVariantMap normalisedVehicleCard(const QVariantMap &typed)
{
    QVariantMap card = typed;
    for (const QString &c : zeroWhenEmpty)
        if (card.value(c).toString().isEmpty())
            card.insert(c, u"0"_s);
    for (const QString &c : amounts)
        card.insert(c, moneyParam(ToMoney(card.value(c))));
    card.insert(u"sofor3"_s, ToMoney(card.value(u"sofor3"_s)).toPlainString());
    for (const QString &c : vehicleDateColumns()) {
        const QDate d = dateOf(card.value(c));
        card.insert(c, dayParam(d.isValid() ? d : NoDateValue));
    }
    card.insert(u"belge"_s, ToMoney(card.value(u"belge"_s)).isZero() ? u"0"_s : u"1"_s);
    for (const QString &c : {u"id"_s, u"no"_s, u"giren"_s, u"cikan"_s, u"kalan"_s})
        card.remove(c);
    return card;
}

VehicleSave SaveVehicleCard(const Session &s, const QVariantMap &typed, VehicleCardMode mode, qint64 no)
{
    VehicleSave out;
    const bool isNew = mode == VehicleCardMode::New;
    const QVariantMap card = normalisedVehicleCard(typed);
    const Database &firm = s.firmConnection;
    QString error;
    if (std::optional<Outcome> refused = duplicateOf(firm, card, isNew, &error)) {
        out.outcome = *refused;
        return out;
    }
    if (!error.isEmpty()) {
        out.outcome = Outcome::failed(u"Araç Kartı Okunamadı!"_s, error);
        return out;
    }

    std::optional<Outcome> stop;
    const auto checked = [&](const Database &db) -> QString {
        QString e;
        stop = duplicateOf(db, card, isNew, &e);
        return stop ? u"-"_s : e;
    };
    QString failed;
    if (isNew) {
        failed
            = postAcross(firm, s.sharedConnection, [&](const Database &f, const Database &shared) -> QString {
                  const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, 1}});
                  if (!drawn.ok())
                      return drawn.error;
                  // Another station may have saved this code or plate while the counter was waited for.
                  if (QString e = checked(f); !e.isEmpty())
                      return e;
                  no = drawn.values.first();
                  // Corrections reach a card by its number alone.
                  if (!f.sameDatabase(shared))
                      if (QString e = drawnNumbersHeld(f, u"kno"_s, {{u"mhkno"_s, 1}}, {no}); !e.isEmpty())
                          return e;
                  QVariantMap row = card;
                  row.insert(u"no"_s, moneyParam(Money::fromInt(no)));
                  for (const QString &total : {u"giren"_s, u"cikan"_s, u"kalan"_s})
                      row.insert(total, moneyParam(Money()));
                  return f.insertRow(cardTable, row, Fit::CutTexts).error;
              });
    } else {
        failed = transact(firm, [&]() -> QString {
            if (QString e = checked(firm); !e.isEmpty())
                return e;
            const ExecResult r = firm.updateRow(cardTable, card, {{u"no"_s, moneyParam(Money::fromInt(no))}});
            if (r.ok && r.rowsAffected == 0) {
                stop = Outcome::refused(goneMessage, u"UYARI"_s, CodeBox);
                return u"-"_s;
            }
            // Cards an older program numbered alike: the correction would make them one.
            if (r.ok && r.rowsAffected > 1) {
                stop = Outcome::refused(
                    u"%1 numaralı %2 araç kartı var; düzeltme hepsini değiştirirdi. Kayıt yapılmadı. Tablo "
                    u"güncellemesi (F2) aynı numaralı kartları listeler; fazla kartlar düzeltilmeli."_s
                        .arg(no)
                        .arg(r.rowsAffected),
                    u"UYARI"_s, CodeBox);
                return u"-"_s;
            }
            return r.error;
        });
    }
    if (stop) {
        out.outcome = *stop;
        return out;
    }
    if (!failed.isEmpty()) {
        out.outcome = Outcome::failed(u"Araç Kartı Kaydedilemedi!"_s, failed);
        return out;
    }
    const QString code = card.value(u"kod"_s).toString();
    dataEvents().tellCardChanged(cardTable, code);
    WriteUserLog(s, logPage, card.value(u"plaka"_s).toString(), u"YENİ KAYIT"_s,
                 moneyParam(Money::fromInt(no)), code, moneyParam(Money()));
    out.outcome = Outcome::finished();
    out.no = no;
    return out;
}

Outcome DeleteVehicleCard(const Session &s, qint64 no, bool cardLoaded, bool browsing)
{
    const Database &firm = s.firmConnection;
    QString error;
    const qint64 rows = ledgerRows(firm, no, &error);
    if (rows < 0)
        return Outcome::failed(u"Araç Hareketleri Okunamadı!"_s, error);
    if (rows > 0)
        return Outcome::refused(ledgerMessage);
    if (!cardLoaded || no == 0 || s.rightDelete != 1)
        return {};
    const NamedRow card = LoadVehicleCard(firm, VehicleKey::Number, no);
    if (!card.ok())
        return Outcome::failed(u"Araç Kartı Okunamadı!"_s, card.error);
    if (browsing) {
        for (int i = 0; i < 3; ++i)
            if (!askYes(u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning,
                        u"UYARI"_s))
                return {};
    }
    std::optional<Outcome> stop;
    const QVariant key = moneyParam(Money::fromInt(no));
    const QString failed = transact(firm, [&]() -> QString {
        // A movement saved while the questions were open keeps the card.
        QString e;
        const qint64 now = ledgerRows(firm, no, &e);
        if (now < 0)
            return e;
        if (now > 0) {
            stop = Outcome::refused(ledgerMessage);
            return u"-"_s;
        }
        if (e = firm.exec(u"DELETE FROM arac WHERE no = ?"_s, {key}).error; !e.isEmpty())
            return e;
        return firm.exec(u"DELETE FROM arachareket WHERE ano = ?"_s, {key}).error;
    });
    if (stop)
        return *stop;
    if (!failed.isEmpty())
        return Outcome::failed(u"Araç Kartı Silinemedi!"_s, failed);
    const QString code = card.value(u"kod"_s).toString();
    dataEvents().tellCardChanged(cardTable, code);
    WriteUserLog(s, logPage, card.value(u"plaka"_s).toString(), u"SİL"_s, key, code, moneyParam(Money()));
    return Outcome::finished();
}

Outcome ResetVehicleAccount(const Session &s, qint64 no, const QString &code, const QString &plate)
{
    if (code.isEmpty() || plate.isEmpty() || no == 0 || s.rightDelete != 1)
        return {};
    if (!askYes(u"Seçilen Araca Ait Tüm İşlemler Silinecektir? Onaylıyor Musunuz?"_s, Answer::No,
                Icon::Warning, u"Uyarı"_s))
        return {};
    const Database &firm = s.firmConnection;
    const QVariant key = moneyParam(Money::fromInt(no));
    const QString failed = transact(firm, [&]() -> QString {
        if (QString e
            = firm.exec(u"UPDATE arac SET giren = 0, cikan = 0, kalan = 0 WHERE no = ?"_s, {key}).error;
            !e.isEmpty())
            return e;
        return firm.exec(u"DELETE FROM arachareket WHERE ano = ?"_s, {key}).error;
    });
    if (!failed.isEmpty())
        return Outcome::failed(u"Araç Hesabı Sıfırlanamadı!"_s, failed);
    dataEvents().tellCardChanged(cardTable, code);
    WriteUserLog(s, logPage, u"Hesap Sıfırlama "_s + plate, u"SİL"_s, key, code, moneyParam(Money()));
    Outcome done = Outcome::finished();
    done.message = u"Tamam"_s;
    done.icon = Icon::Information;
    done.title = u"MESAJ"_s;
    return done;
}

} // namespace zepo::vehicles
