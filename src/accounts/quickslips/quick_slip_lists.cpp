#include "accounts/quickslips/quick_slip_lists.h"

#include "core/db/params.h"

namespace zepo {

namespace {

// The first four characters of the ledger row codes of a kind's slips.
QString codePrefix(QuickSlipKind kind)
{
    switch (kind) {
    case QuickSlipKind::Purchase:
        return QStringLiteral("G-ST");
    case QuickSlipKind::Sale:
        return QStringLiteral("Ç-ST");
    case QuickSlipKind::Transfer:
        break;
    }
    return QStringLiteral("Ç-NK");
}

enum class Listed { DayList, Recalled };

QList<SlipGridRow> slipsOfDay(QuickSlipKind kind, const QDate &date, const QuickSlipSession &s, Listed listed)
{
    QString sql = QStringLiteral("SELECT fisno, musterikodu, fad, stokkodu, nevi1, miktar, fiyati, borc, "
                                 "alacak, s1, b2 FROM evraklar "
                                 "WHERE substr(belge, 1, 4) = ? AND ")
        + DayRange::condition(QStringLiteral("tarih"));
    QVariantList params {codePrefix(kind)};
    params << dayRange(date).params();
    if (listed == Listed::DayList && s.firmBranch != QStringLiteral("-")) {
        sql += QStringLiteral(" AND b2 = ?");
        params << s.firmBranch;
    }
    sql += QStringLiteral(" ORDER BY kayitno, id");
    const Rows rows = s.shared.rows(sql, params);
    QList<SlipGridRow> out;
    out.reserve(rows.size());
    const int dec = s.amountDecimals;
    for (const Row &r : rows) {
        const Money quantity = ToMoney(r.value(5)), price = ToMoney(r.value(6));
        const Money amount
            = listed == Listed::DayList ? ToMoney(r.value(8)) + ToMoney(r.value(7)) : quantity * price;
        out << SlipGridRow {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                            r.value(3).toString(), r.value(4).toString(), quantity.format(dec),
                            price.format(dec),     amount.format(dec),    ToMoney(r.value(9)).format(dec),
                            r.value(10).toString()};
    }
    return out;
}

} // namespace

QList<SlipGridRow> FillQuickSlipDayList(QuickSlipKind kind, const QDate &date, const QuickSlipSession &s)
{
    return slipsOfDay(kind, date, s, Listed::DayList);
}

QList<SlipGridRow> RecallSlipsOfDay(QuickSlipKind kind, const QDate &date, const QuickSlipSession &s)
{
    if (kind == QuickSlipKind::Transfer)
        return {};
    return slipsOfDay(kind, date, s, Listed::Recalled);
}

std::optional<SlipAccount> LookUpSlipAccount(const Database &shared, const QString &code)
{
    if (code.isEmpty())
        return std::nullopt;
    const Rows rows
        = shared.rows(QStringLiteral("SELECT musterino, firmaismi FROM musteri WHERE musterino = ?"), {code});
    if (rows.isEmpty())
        return std::nullopt;
    return SlipAccount {rows.first().value(0).toString(), rows.first().value(1).toString()};
}

std::optional<SlipItem> LookUpSlipItem(const QuickSlipSession &s, const QString &code, const QString &account)
{
    if (code.isEmpty())
        return std::nullopt;
    const Rows items
        = s.firm.rows(QStringLiteral("SELECT stokkodu, stokismi FROM stok WHERE stokkodu = ?"), {code});
    if (items.isEmpty())
        return std::nullopt;
    SlipItem item {items.first().value(0).toString(), items.first().value(1).toString(), std::nullopt};
    // The price of the item's last sale to the account, whatever the slip kind.
    const Rows last = s.shared.rows(
        QStringLiteral("SELECT fiyati FROM evraklar WHERE substr(belge, 1, 4) = ? AND musterikodu = ? "
                       "AND stokkodu = ? ORDER BY tarih DESC, kayitno DESC, id DESC LIMIT 1"),
        {codePrefix(QuickSlipKind::Sale), account, item.code});
    if (!last.isEmpty())
        item.lastSalePrice = ToMoney(last.first().value(0));
    return item;
}

} // namespace zepo
