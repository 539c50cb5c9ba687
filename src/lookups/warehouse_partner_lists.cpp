#include "lookups/warehouse_partner_lists.h"

#include "lookups/list_query.h"

using namespace Qt::StringLiterals;

namespace zepo::lookups {

WarehouseRows warehouseRows(const Database &firm)
{
    WarehouseRows out;
    const Rows rows = firm.rows(
        u"SELECT bankakodu, bankaadi, hesapno, sehir, sube, telefon1, telefon2 FROM depotanit ORDER BY bankakodu"_s);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows)
        out.rows << WarehouseRow {r.value(0).toString(), r.value(1).toString(),
                                  r.value(2).toString(), r.value(3).toString() + u' ' + r.value(4).toString(),
                                  r.value(5).toString(), r.value(6).toString()};
    return out;
}

QList<WarehouseRow> warehousesNamed(const QList<WarehouseRow> &all, const QString &text)
{
    QList<WarehouseRow> out;
    for (const WarehouseRow &w : all) {
        if (w.name.startsWith(text))
            out << w;
    }
    return out;
}

bool partnerListed(const QString &documentMode, Money balance)
{
    if (documentMode.isEmpty() || documentMode == u"BA")
        return true;
    if (documentMode == u"A")
        return balance < Money();
    if (documentMode == u"B")
        return balance > Money();
    return false;
}

PartnerRows partnerRows(const Database &firm, const QString &text, const QString &documentMode)
{
    PartnerRows out;
    Conditions c;
    addTextSearch(c, firm.dialect(), u"ad"_s, text, Match::StartsWith);
    const Rows rows = firm.rows(
        u"SELECT kod, ad, borc, alacak, bakiye FROM ortak"_s + c.where() + u" ORDER BY kod"_s, c.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const Money balance = ToMoney(r.value(4));
        if (partnerListed(documentMode, balance))
            out.rows << PartnerRow {r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)),
                                    ToMoney(r.value(3)), balance};
    }
    return out;
}

} // namespace zepo::lookups
