#include "accounts/entry/entry_lookups.h"

#include "accounts/entry/entry_rules.h"
#include "core/db/database.h"
#include "core/routines.h"

namespace zepo {

namespace {

QString text(const QVariant &v)
{
    return v.isNull() ? QString() : v.toString();
}

} // namespace

EntryAccount readEntryAccount(const Database &shared, const QString &code, const QString &title,
                              const QString &currency)
{
    EntryAccount a;
    a.code = code;
    a.title = title;
    a.currency = isCurrency(currency) ? currency : QStringLiteral("TL");
    const Rows card = shared.rows(QStringLiteral("SELECT adsoyad, bakiye, risklimiti, firmaismi FROM musteri "
                                                 "WHERE musterino = ?"),
                                  {code});
    if (card.ok() && !card.isEmpty()) {
        const Row &r = card.first();
        a.contactName = text(r.value(0));
        a.balance = ToMoney(r.value(1));
        a.riskLimit = ToMoney(r.value(2));
        if (a.title.isEmpty())
            a.title = text(r.value(3));
    }
    return a;
}

QStringList entryCashBoxes(const Database &shared, const QString &firmBranch)
{
    if (firmBranch != QStringLiteral("-"))
        return {firmBranch};
    QStringList boxes {QStringLiteral("MERKEZ")};
    const Rows found = shared.rows(QStringLiteral("SELECT b1 FROM kasa GROUP BY b1 ORDER BY b1"));
    for (const Row &r : found) {
        const QString box = text(r.value(0));
        if (!box.isEmpty() && box != QStringLiteral("-") && box != QStringLiteral("MERKEZ"))
            boxes << box;
    }
    return boxes;
}

bool stockOutBlocked(const Database &firm)
{
    const Scalar s4 = firm.scalar(QStringLiteral("SELECT s4 FROM parametre"));
    return s4.found && ToMoney(s4.value) == Money::fromInt(1);
}

EntryCardLookup findStockCard(const Database &firm, const QString &code)
{
    EntryCardLookup out;
    const Rows found = firm.rows(
        QStringLiteral("SELECT stokkodu, stokismi, barkod3, %1, %2, %3, %4 FROM stok WHERE %5 = %6")
            .arg(firm.dialect().quote(QStringLiteral("kalan mik")),
                 firm.dialect().quote(QStringLiteral("satis fiyati1")),
                 firm.dialect().quote(QStringLiteral("satis fiyati2")),
                 firm.dialect().quote(QStringLiteral("satis fiyati3")),
                 firm.dialect().upper(QStringLiteral("stokkodu")), firm.dialect().upper(QStringLiteral("?"))),
        {code.trimmed()});
    out.anyRow = found.ok() && !found.isEmpty();
    for (const Row &r : found) {
        if (text(r.value(0)) != code)
            continue;
        EntryCard c;
        c.code = code;
        c.name = text(r.value(1));
        c.currency = text(r.value(2));
        if (!isCurrency(c.currency))
            c.currency = QStringLiteral("TL");
        c.onHand = ToMoney(r.value(3));
        for (int i = 0; i < 3; ++i)
            c.prices[i] = ToMoney(r.value(4 + i));
        out.card = c;
        break;
    }
    return out;
}

EntryCardLookup findIncomeExpenseCard(const Database &firm, const QString &code)
{
    EntryCardLookup out;
    const Rows found = firm.rows(QStringLiteral("SELECT masrafkodu, masrafismi FROM masraflar WHERE %1 = %2")
                                     .arg(firm.dialect().upper(QStringLiteral("masrafkodu")),
                                          firm.dialect().upper(QStringLiteral("?"))),
                                 {code.trimmed()});
    out.anyRow = found.ok() && !found.isEmpty();
    for (const Row &r : found) {
        if (text(r.value(0)) != code)
            continue;
        EntryCard c;
        c.code = code;
        c.name = text(r.value(1));
        out.card = c;
        break;
    }
    return out;
}

namespace {

std::optional<EntryBank> findBank(const Database &shared, const QString &column, const QString &value)
{
    const Rows found = shared.rows(
        QStringLiteral("SELECT bankakodu, bankaadi FROM bankatanit WHERE %1 = ?").arg(column), {value});
    for (const Row &r : found)
        if (text(r.value(column == QStringLiteral("bankakodu") ? 0 : 1)) == value)
            return EntryBank {text(r.value(0)), text(r.value(1))};
    return std::nullopt;
}

} // namespace

EntryCardLookup findEntryCard(const Database &firm, bool stock, const QString &code)
{
    return stock ? findStockCard(firm, code) : findIncomeExpenseCard(firm, code);
}

std::optional<QString> chequeOwnerText(const Database &shared, const QString &firmBranch,
                                       const QString &typed)
{
    if (firmBranch.size() <= 2 || ToMoney(typed) <= Money())
        return typed;
    const auto title = findAccountTitle(shared, typed);
    if (!title)
        return std::nullopt;
    return typed + QStringLiteral("-") + title->left(15);
}

std::optional<DayRates> ratesForEntry(const Database &master, const QDate &day, const RatesNeeded &need)
{
    const auto rates = LoadDayRates(master, day);
    if (!rates || !((need.usd && rates->usd > Money()) || (need.eur && rates->eur > Money())))
        return std::nullopt;
    return rates;
}

std::optional<EntryBank> findBankByCode(const Database &shared, const QString &code)
{
    return findBank(shared, QStringLiteral("bankakodu"), code);
}

std::optional<EntryBank> findBankByName(const Database &shared, const QString &name)
{
    return findBank(shared, QStringLiteral("bankaadi"), name);
}

std::optional<QString> findAccountTitle(const Database &shared, const QString &code)
{
    const Scalar title
        = shared.scalar(QStringLiteral("SELECT firmaismi FROM musteri WHERE musterino = ?"), {code});
    if (!title.found)
        return std::nullopt;
    return text(title.value);
}

} // namespace zepo
