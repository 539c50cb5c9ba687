#include "lookups/stock_prices.h"

#include "core/db/server.h"
#include "core/schema/creation.h"
#include "lookups/list_query.h"

using namespace Qt::StringLiterals;

namespace zepo::lookups {

namespace {

const QString priceColumns[] = {u"\"satis fiyati1\""_s, u"\"satis fiyati2\""_s, u"\"satis fiyati3\""_s};

const QString updatePrices
    = u"UPDATE stok SET \"satis fiyati1\" = ?, \"satis fiyati2\" = ?, \"satis fiyati3\" = ? WHERE stokkodu = ?"_s;

QVariantList pricesOf(const ItemPrices &p, const QString &code)
{
    return {QVariant::fromValue(p.price1), QVariant::fromValue(p.price2), QVariant::fromValue(p.price3),
            code};
}

} // namespace

StoredPrices readItemPrices(const Database &firm, const QString &code)
{
    StoredPrices out;
    const Rows rows
        = firm.rows(u"SELECT "_s + priceColumns[0] + u", "_s + priceColumns[1] + u", "_s + priceColumns[2]
                        + u" FROM stok WHERE stokkodu = ? ORDER BY id LIMIT 1"_s,
                    {code});
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    if (rows.isEmpty())
        return out;
    out.found = true;
    out.prices = {ToMoney(rows[0].value(0)), ToMoney(rows[0].value(1)), ToMoney(rows[0].value(2))};
    return out;
}

QString saveItemPrices(const Database &firm, const QString &code, const ItemPrices &prices)
{
    return transact(firm, [&] { return firm.exec(updatePrices, pricesOf(prices, code)).error; });
}

Money raisedByPercent(Money price, Money percent)
{
    // percent/100 of price, in ten-thousandths: (p * q) / (Scale * 100), rounded half away from
    // zero once, as the rise is brought to four decimals.
    const __int128 product = __int128(price.units()) * percent.units();
    constexpr __int128 divisor = __int128(Money::Scale) * 100;
    __int128 rise = product / divisor;
    const __int128 rest = product % divisor;
    if (2 * (rest < 0 ? -rest : rest) >= divisor)
        rise += product < 0 ? -1 : 1;
    return price + Money::fromUnits(qint64(rise));
}

GroupChangeCheck checkGroupPriceChange(const GroupPriceChange &change)
{
    if (change.percent.isZero() && change.amount.isZero())
        return GroupChangeCheck::NoFigure;
    if (!change.percent.isZero() && !change.amount.isZero())
        return GroupChangeCheck::BothFigures;
    if (!change.price1 && !change.price2 && !change.price3)
        return GroupChangeCheck::NoPriceTicked;
    return GroupChangeCheck::Ready;
}

GroupChangeResult applyGroupPriceChange(const Database &firm, const GroupPriceChange &change)
{
    GroupChangeResult out;
    if (checkGroupPriceChange(change) != GroupChangeCheck::Ready)
        return out;
    Conditions c;
    const std::pair<QString, QString> groups[]
        = {{u"grubu1"_s, change.group1}, {u"grubu2"_s, change.group2}, {u"grubu3"_s, change.group3}};
    for (const auto &[column, value] : groups) {
        if (!value.isEmpty())
            c.add(column + u" = ?"_s, {value});
    }
    const bool ticked[] = {change.price1, change.price2, change.price3};
    QStringList sets;
    for (int i = 0; i < 3; ++i) {
        if (ticked[i])
            sets << priceColumns[i] + u" = ?"_s;
    }
    const QString update = u"UPDATE stok SET "_s + sets.join(u", "_s) + u" WHERE id = ?"_s;
    out.error = transact(firm, [&]() -> QString {
        const Rows rows = firm.rows(u"SELECT id, "_s + priceColumns[0] + u", "_s + priceColumns[1] + u", "_s
                                        + priceColumns[2] + u" FROM stok"_s + c.where() + u" ORDER BY id"_s,
                                    c.params());
        if (!rows.ok())
            return rows.error;
        for (const Row &r : rows) {
            QVariantList params;
            for (int i = 0; i < 3; ++i) {
                if (!ticked[i])
                    continue;
                const Money stored = ToMoney(r.value(i + 1));
                const Money changed = change.percent.isZero() ? stored + change.amount
                                                              : raisedByPercent(stored, change.percent);
                params << QVariant::fromValue(changed);
            }
            params << r.value(0);
            if (const ExecResult done = firm.exec(update, params); !done.ok)
                return done.error;
            ++out.items;
        }
        return QString();
    });
    if (!out.ok())
        out.items = 0;
    return out;
}

YearFirms yearFirms(const Database &master, const QString &year)
{
    YearFirms out;
    const QString digits = year.trimmed().right(2);
    const Rows rows = master.rows(u"SELECT firkod, s1 FROM firma ORDER BY firkod"_s);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const QString code = r.value(0).toString().trimmed();
        if (code.isEmpty() || digits.isEmpty() || code.right(2) != digits)
            continue;
        // Read as the login reads the lock of the firm it opens.
        (ToMoney(r.value(1)).wholePart() == 1 ? out.locked : out.codes) << code;
    }
    return out;
}

PricePushResult pushPricesToYearFirms(const Database &master, const QString &year, const QString &code,
                                      const ItemPrices &prices)
{
    PricePushResult out;
    const YearFirms firms = yearFirms(master, year);
    if (!firms.error.isEmpty()) {
        out.error = firms.error;
        return out;
    }
    out.firmsOfYear = int(firms.codes.size() + firms.locked.size());
    out.lockedFirms = firms.locked;
    // One firm open at a time, however many the year has.
    for (const QString &firmCode : firms.codes) {
        // The code names the database: one that could name another place is refused.
        if (!isValidFirmCode(firmCode)) {
            out.failures << FirmFailure {firmCode, invalidFirmCodeMessage(firmCode)};
            continue;
        }
        QString why;
        Database firm = Database::open(master.server(), firmDatabaseName(firmCode), &why);
        if (!firm.isOpen()) {
            out.failures << FirmFailure {firmCode, why.isEmpty() ? u"Veritabanı açılamadı."_s : why};
            continue;
        }
        int changed = 0;
        why = transact(firm, [&] {
            const ExecResult done = firm.exec(updatePrices, pricesOf(prices, code));
            changed = done.rowsAffected;
            return done.error;
        });
        firm.close();
        if (!why.isEmpty()) {
            out.failures << FirmFailure {firmCode, why};
            continue;
        }
        ++out.firmsReached;
        if (changed > 0) {
            ++out.firmsChanged;
            out.itemsChanged += changed;
        }
    }
    return out;
}

Report pricePushReport(const PricePushResult &result)
{
    if (!result.error.isEmpty())
        return {u"Firma Listesi Okunamadı! Hiçbir Fiyat Güncellenmedi.\n"_s + result.error, Icon::Critical};
    if (result.firmsOfYear == 0)
        return {u"Bu Çalışma Yılına Ait Firma Bulunamadı! Hiçbir Fiyat Güncellenmedi."_s, Icon::Warning};
    QStringList lines;
    if (result.firmsChanged > 0)
        lines << u"Fiyatlar Güncellendi."_s
              << u"%1 Firmada %2 Stok Kartı Güncellendi."_s.arg(result.firmsChanged).arg(result.itemsChanged);
    else
        lines << u"Hiçbir Firmada Fiyat Güncellenmedi."_s;
    if (const int without = result.firmsReached - result.firmsChanged; without > 0)
        lines << u"Bu Stok Kartı %1 Firmada Bulunamadı."_s.arg(without);
    if (!result.lockedFirms.isEmpty())
        lines << u"Kilitli Olduğu İçin Güncellenmeyen Firmalar: "_s + result.lockedFirms.join(u", "_s);
    if (result.failures.isEmpty() && result.lockedFirms.isEmpty())
        return {lines.join(u'\n'), result.firmsChanged > 0 ? Icon::Information : Icon::Warning};
    if (!result.failures.isEmpty())
        lines << u"Güncellenemeyen Firmalar:"_s;
    for (const FirmFailure &f : result.failures)
        lines << f.firmCode + u": "_s + f.reason;
    return {lines.join(u'\n'), Icon::Warning};
}

} // namespace zepo::lookups
