#include "accounts/card/account_discounts.h"

#include "core/db/params.h"

namespace zepo {

bool mayChangeAccountDiscounts(const Session &session)
{
    return !FirmWriteLock(session) && session.rightDelete == 1;
}

bool maySaveAccountingCodes(const Session &session)
{
    return !FirmWriteLock(session) && session.rightCardEdit == 1;
}

AccountDiscountLines accountDiscountLines(const Database &shared, const QString &code)
{
    AccountDiscountLines out;
    const Rows rows
        = shared.rows(QStringLiteral("SELECT stok, isk, isk_tl FROM iskontolar WHERE ckod = ?"), {code});
    out.error = rows.error;
    for (const Row &r : rows)
        out.lines << AccountDiscountLine {r.value(0).toString(), ToMoney(r.value(1)), ToMoney(r.value(2))};
    return out;
}

DiscountLineSaved SaveAccountDiscountLine(const Database &shared, const Database &firm, const QString &code,
                                          const AccountDiscountLine &line, QString *error)
{
    if (line.item.isEmpty() || (line.rate.isZero() && line.amount.isZero()))
        return DiscountLineSaved::Nothing;
    const Scalar item
        = firm.scalar(QStringLiteral("SELECT 1 FROM stok WHERE stokismi = ? LIMIT 1"), {line.item});
    if (!item.ok()) {
        if (error)
            *error = item.error;
        return DiscountLineSaved::Failed;
    }
    if (!item.found)
        return DiscountLineSaved::UnknownItem;
    const QString failed = transact(shared, [&]() -> QString {
        const Scalar has
            = shared.scalar(QStringLiteral("SELECT 1 FROM iskontolar WHERE stok = ? AND ckod = ? LIMIT 1"),
                            {line.item, code});
        if (!has.ok())
            return has.error;
        const QVariantMap values {{QStringLiteral("ckod"), code},
                                  {QStringLiteral("skod"), QStringLiteral("-")},
                                  {QStringLiteral("stok"), line.item},
                                  {QStringLiteral("isk"), moneyParam(line.rate)},
                                  {QStringLiteral("isk_tl"), moneyParam(line.amount)}};
        const ExecResult r = has.found
            ? shared.updateRow(QStringLiteral("iskontolar"), values,
                               {{QStringLiteral("stok"), line.item}, {QStringLiteral("ckod"), code}})
            : shared.insertRow(QStringLiteral("iskontolar"), values);
        return r.error;
    });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return DiscountLineSaved::Failed;
    }
    return DiscountLineSaved::Saved;
}

QString DeleteAccountDiscountLine(const Database &shared, const QString &code, const QString &item,
                                  Money rate)
{
    return shared
        .exec(QStringLiteral("DELETE FROM iskontolar WHERE ckod = ? AND stok = ? AND isk = ?"),
              {code, item, moneyParam(rate)})
        .error;
}

AccountingCodeLines accountingCodeLines(const Database &shared, const QString &code)
{
    AccountingCodeLines out;
    const Rows rows
        = shared.rows(QStringLiteral("SELECT mh_kod, mh_ad, mh_vda, mh_vno, mh_adres FROM muhasebe "
                                     "WHERE mh_ckod = ? ORDER BY mh_ad"),
                      {code});
    out.error = rows.error;
    for (const Row &r : rows)
        out.lines << AccountingCodeLine {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                         r.value(3).toString(), r.value(4).toString()};
    return out;
}

AccountingCodesSaved SaveAccountingCodes(const Database &shared, const QString &code, const QString &mainCode,
                                         const QList<AccountingCodeLine> &lines, QString *error)
{
    if (mainCode.isEmpty())
        return AccountingCodesSaved::Nothing;
    bool noCard = false;
    const QString failed = transact(shared, [&]() -> QString {
        const ExecResult card
            = shared.exec(QStringLiteral("UPDATE musteri SET b2 = ? WHERE musterino = ?"), {mainCode, code});
        if (!card)
            return card.error;
        if (card.rowsAffected == 0) {
            noCard = true;
            return QStringLiteral("no card");
        }
        if (const ExecResult r
            = shared.exec(QStringLiteral("DELETE FROM muhasebe WHERE mh_ckod = ?"), {code});
            !r)
            return r.error;
        for (const AccountingCodeLine &l : lines) {
            if (l.code.isEmpty() || l.name.isEmpty())
                continue;
            const ExecResult r = shared.insertRow(QStringLiteral("muhasebe"),
                                                  {{QStringLiteral("mh_ckod"), code},
                                                   {QStringLiteral("mh_anakod"), mainCode},
                                                   {QStringLiteral("mh_kod"), l.code},
                                                   {QStringLiteral("mh_ad"), l.name},
                                                   {QStringLiteral("mh_vda"), l.taxOffice},
                                                   {QStringLiteral("mh_vno"), l.taxNumber},
                                                   {QStringLiteral("mh_adres"), l.address}});
            if (!r)
                return r.error;
        }
        return {};
    });
    if (noCard)
        return AccountingCodesSaved::NoCard;
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return AccountingCodesSaved::Failed;
    }
    return AccountingCodesSaved::Saved;
}

} // namespace zepo
