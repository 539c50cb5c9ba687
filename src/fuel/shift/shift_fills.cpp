#include "fuel/shift/shift_fills.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString fuelGroup = u"AKARYAKIT"_s;
const QString lubeOilGroup = u"MADENİ YAĞ"_s;

// A read that failed says so; the line stays as it was.
bool readFailed(const Rows &rows)
{
    if (rows.ok())
        return false;
    say(rows.error, Icon::Critical, u"HATA"_s);
    return true;
}

// The unit price of the latest sale of `stockCode` to `account`; none without one.
std::optional<Money> lastSalePrice(const Database &shared, const QString &stockCode, const QString &account)
{
    const Rows last = shared.rows(
        u"SELECT fiyati FROM evraklar WHERE stokkodu = ? AND musterikodu = ? AND "
        "%1 = ? ORDER BY tarih DESC, id DESC LIMIT 1"_s.arg(shared.dialect().left(u"belge"_s, u"4"_s)),
        {stockCode, account, u"Ç-ST"_s});
    if (readFailed(last) || last.isEmpty())
        return std::nullopt;
    return ToMoney(last.first().value(0));
}

} // namespace

RowFill FillRowAccount(const Session &session, QStringList &line, const QString &code)
{
    const Rows found = session.sharedConnection.rows(
        u"SELECT musterino, adsoyad, kara FROM musteri WHERE musterino = ?"_s, {code});
    if (readFailed(found))
        return RowFill::Unchanged;
    if (found.isEmpty()) {
        return askYes(u"BU MÜŞTERİ KAYITLI DEĞİL! TANITMAK İSTİYOR MUSUNUZ?"_s, Answer::No, Icon::Warning,
                      u"MESAJ"_s)
            ? RowFill::DefineAccount
            : RowFill::Unchanged;
    }
    const Row &card = found.first();
    if (card.value(2).toString() == u"E"_s
        && !askYes(u"BU MÜŞTERİ KARA LİSTEYE KAYITLI! DEVAM ETMEK İSTİYOR MUSUNUZ?"_s, Answer::No,
                   Icon::Warning, u"UYARI"_s))
        return RowFill::Unchanged;
    line[1] = card.value(0).toString();
    line[2] = card.value(1).toString();
    return RowFill::Filled;
}

RowFill FillRowStock(const Session &session, QStringList &line, const QString &code, ShiftDetailKind kind)
{
    const Database &firm = session.firmConnection;
    const Rows found = firm.rows(u"SELECT stokkodu, stokismi, \"satis fiyati1\", \"satis fiyati2\", "
                                 "\"satis fiyati3\", grubu1 FROM stok WHERE stokkodu = ?"_s,
                                 {code});
    if (readFailed(found) || found.isEmpty())
        return RowFill::Unchanged;
    const Row &card = found.first();
    line[5] = card.value(0).toString();
    line[6] = card.value(1).toString();
    Money price = ToMoney(card.value(2));
    const Scalar remember = firm.scalar(u"SELECT doviz FROM parametre"_s);
    if (ToMoney(remember.value) == Money::fromInt(1))
        price = lastSalePrice(session.sharedConnection, line[5], line.value(1)).value_or(price);
    line[12] = price.toPlainString();
    line[8] = price.format(4);
    line[25] = line[12];
    line[26] = ToMoney(card.value(3)).toPlainString();
    line[27] = ToMoney(card.value(4)).toPlainString();
    const QString group = card.value(5).toString();
    line[23] = group;
    if (group != fuelGroup && group != lubeOilGroup) {
        line[23] = lubeOilGroup;
        // What is sold at the station's counter counts as lube oil from now on.
        const QString failed = transact(firm, [&] {
            return firm.exec(u"UPDATE stok SET grubu1 = ? WHERE stokkodu = ?"_s, {lubeOilGroup, line[5]})
                .error;
        });
        if (!failed.isEmpty())
            say(failed, Icon::Critical, u"HATA"_s);
    }
    if (kind != ShiftDetailKind::CreditSale) {
        line[7] = u"1"_s;
        line[11] = u"1"_s;
    }
    return RowFill::Filled;
}

RowFill FillRowIncomeExpense(const Session &session, QStringList &line, const QString &code)
{
    const Rows found = session.firmConnection.rows(
        u"SELECT masrafkodu, masrafismi, grubu FROM masraflar WHERE masrafkodu = ?"_s, {code});
    if (readFailed(found) || found.isEmpty())
        return RowFill::Unchanged;
    line[1] = found.first().value(0).toString();
    line[2] = found.first().value(1).toString();
    line[14] = found.first().value(2).toString();
    return RowFill::Filled;
}

RowFill FillRowStaff(const Session &session, QStringList &line, const QString &code)
{
    const Rows found
        = session.sharedConnection.rows(u"SELECT kod, ad FROM personeltanit WHERE kod = ?"_s, {code});
    if (readFailed(found) || found.isEmpty())
        return RowFill::Unchanged;
    line[1] = found.first().value(0).toString();
    line[2] = found.first().value(1).toString();
    return RowFill::Filled;
}

QStringList LoadAccountPlates(const Session &session, const QString &code)
{
    const Rows found = session.sharedConnection.rows(
        u"SELECT nevi2 FROM evraklar WHERE musterikodu = ? AND nevi2 IS NOT NULL AND nevi2 <> ? "
        "GROUP BY nevi2 ORDER BY nevi2"_s,
        {code, u"0"_s});
    QStringList plates;
    if (readFailed(found))
        return plates;
    for (const Row &r : found)
        if (const QString plate = r.value(0).toString(); !plate.isEmpty())
            plates << plate;
    return plates;
}

std::optional<QString> CompletePlateText(const QStringList &plates, const QString &typed, int caret)
{
    const QString start = upperTr(typed.left(caret));
    for (const QString &plate : plates)
        if (upperTr(plate.left(caret)) == start)
            return plate;
    return std::nullopt;
}

bool ConfirmPlate(const Session &session, const QString &plate, const QString &code)
{
    if (plate.size() <= 2)
        return true;
    const Rows last = session.sharedConnection.rows(
        u"SELECT musterikodu, fad FROM evraklar WHERE nevi2 = ? ORDER BY tarih DESC, id DESC LIMIT 1"_s,
        {plate});
    if (readFailed(last) || last.isEmpty() || last.first().value(0).toString() == code)
        return true;
    return askYes(u"Bu Plaka En Son "_s + last.first().value(1).toString()
                      + u" Hesabına İşlenmiştir !!! Devam Etmek İstiyor Musunuz?"_s,
                  Answer::No, Icon::Warning, u"UYARI"_s);
}

} // namespace zepo::fuel
