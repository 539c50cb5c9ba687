#include "orders/order/order_loading.h"

#include "core/db/params.h"
#include "core/document_notes.h"
#include "core/services.h"

using namespace Qt::StringLiterals;

namespace zepo::orders {

std::optional<OrderAccount> FillOrderAccount(const Database &shared, const QString &code, QString *error)
{
    const Rows rows = shared.rows(
        u"SELECT musterino, firmaismi, \"cep telefonu\", \"is telefonu\", adres, sehir, \"vergi dairesi\", "
        "\"vergi numarasi\", borcf, alacakf, bakiyef, bakiye, risklimiti FROM musteri WHERE musterino = ?"_s,
        {code});
    if (error)
        *error = rows.error;
    for (const Row &r : rows) {
        if (r.value(0).toString() != code)
            continue;
        OrderAccount a;
        a.code = r.value(0).toString();
        a.title = r.value(1).toString();
        a.mobilePhone = r.value(2).toString();
        a.workPhone = r.value(3).toString();
        a.address = r.value(4).toString();
        a.city = r.value(5).toString();
        a.taxOffice = r.value(6).toString();
        a.taxNumber = r.value(7).toString();
        a.debitText = r.value(8).toString();
        a.creditText = r.value(9).toString();
        a.balanceText = r.value(10).toString();
        a.balance = ToMoney(r.value(11));
        a.riskLimit = ToMoney(r.value(12));
        return a;
    }
    return std::nullopt;
}

bool GivenOrderNumberTaken(const Database &firm, const QString &series, const QString &number, QString *error)
{
    const Scalar found = firm.scalar(u"SELECT COUNT(*) FROM sipana WHERE seri = ? AND no = ?"_s,
                                     {series, moneyParam(ToMoney(number))});
    if (error)
        *error = found.error;
    return found.toInt() > 0;
}

LoadedOrder LoadOrder(const Database &firm, const Database &shared, qint64 key, QString *error)
{
    LoadedOrder out;
    out.key = key;
    const QVariant k = moneyParam(Money::fromInt(key));
    const NamedRow h = firm.selectRow(u"sipana"_s, {{u"evr"_s, k}});
    QString failure = h.error;
    OrderHeader &o = out.order.header;
    if (h.found) {
        out.found = true;
        o.direction = directionOfLetter(h.value(u"belge"_s).toString()).value_or(OrderDirection::Received);
        o.accountCode = h.value(u"kod"_s).toString();
        o.title = h.value(u"firma"_s).toString();
        o.address = h.value(u"adres"_s).toString();
        o.city = h.value(u"sehir"_s).toString();
        o.taxOffice = h.value(u"vda"_s).toString();
        o.taxNumber = h.value(u"vno"_s).toString();
        o.phone = h.value(u"istel"_s).toString();
        o.series = h.value(u"seri"_s).toString();
        o.number = ToMoney(h.value(u"no"_s)).toPlainString();
        o.kind = h.value(u"evrak_tipi"_s).toString();
        const QString vat = h.value(u"b1"_s).toString();
        if (vat == vatIncludedText || vat == vatExcludedText)
            out.vatIncluded = o.vatIncluded = vat == vatIncludedText;
        o.date = dateOf(h.value(u"tarih"_s));
        out.order.totals
            = {ToMoney(h.value(u"top"_s)), ToMoney(h.value(u"isk"_s)), ToMoney(h.value(u"aratop"_s)),
               ToMoney(h.value(u"kdv"_s)), ToMoney(h.value(u"gtop"_s))};
        out.note = DocumentNotes(shared, {}, today())
                       .read(DocumentNoteKey::order(o.accountCode))
                       .value_or(QString());
        const Rows card
            = shared.rows(u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"_s, {o.accountCode});
        if (!card.isEmpty()) {
            out.debit = ToMoney(card.first().value(0));
            out.credit = ToMoney(card.first().value(1));
            out.balance = ToMoney(card.first().value(2));
        }
        if (failure.isEmpty())
            failure = card.error;
    }
    const Rows lines = firm.rows(
        u"SELECT skod, sad, miktar, fiyat, isk, kdv, tutar, belge, birimi FROM sipdetay WHERE evr = ? ORDER BY id"_s,
        {k});
    for (const Row &r : lines) {
        OrderLine l;
        l.code = r.value(0).toString();
        l.name = r.value(1).toString();
        l.quantity = ToMoney(r.value(2));
        l.price = ToMoney(r.value(3));
        l.discount = ToMoney(r.value(4));
        l.vat = ToMoney(r.value(5));
        l.amount = ToMoney(r.value(6));
        l.storedVat = r.value(7).toString();
        l.unit = r.value(8).toString();
        out.order.lines << l;
    }
    if (failure.isEmpty())
        failure = lines.error;
    if (error)
        *error = failure;
    return out;
}

ProposedNumber ProposeOrderNumber(const Database &shared)
{
    const Rows r = shared.rows(u"SELECT b1, d1kno FROM kno"_s);
    if (r.isEmpty())
        return {};
    return {r.first().value(0).toString(), (ToMoney(r.first().value(1)) + Money::fromInt(1)).toPlainString()};
}

OrderSettings ReadOrderSettings(const Database &firm)
{
    const Rows r = firm.rows(u"SELECT dahilmi, b5 FROM parametre"_s);
    if (r.isEmpty())
        return {};
    return {r.first().value(0).toString() == u"EVET", ToMoney(r.first().value(1)) == Money::fromInt(1)};
}

std::optional<OrderLine> OrderStockLine(const Database &firm, const QString &code, QString *error)
{
    const Rows r = firm.rows(
        u"SELECT stokkodu, stokismi, birimi, \"satis fiyati1\", \"kdv orani\" FROM stok WHERE stokkodu = ?"_s,
        {code});
    if (error)
        *error = r.error;
    if (r.isEmpty())
        return std::nullopt;
    OrderLine l;
    l.code = r.first().value(0).toString();
    l.name = r.first().value(1).toString();
    l.unit = r.first().value(2).toString();
    l.price = ToMoney(r.first().value(3));
    l.vat = ToMoney(r.first().value(4));
    l.quantity = Money::fromInt(1);
    return l;
}

} // namespace zepo::orders
