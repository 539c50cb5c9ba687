#include "pos/sale_code.h"

#include "core/db/params.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const Money kStrictFlag = Money::fromInt(100);

const QString kCardColumns = u"s.stokkodu, s.stokismi, s.\"satis fiyati1\", s.\"satis fiyati2\", "
                             u"s.\"satis fiyati3\", s.\"kdv orani\", s.\"ambalaj durumu\", s.barkod1, "
                             u"s.barkod2, s.\"kalan mik\", s.kutu_adet, s.koli_adet"_s;
enum CardColumn {
    Code,
    Name,
    Price1,
    Price2,
    Price3,
    Vat,
    PackVat,
    Barcode1,
    Barcode2,
    OnHand,
    BoxPieces,
    CasePieces,
    Sold
};

// The card's columns and, for the stock check, what the till sold of it on the day, all
// cashiers and receipts, in the same statement.
struct CardSelect
{
    QString columns;
    QVariantList params;
};
CardSelect cardSelect(const Database &firm, const std::optional<QDate> &soldOn)
{
    if (!soldOn)
        return {kCardColumns + u", 0"_s, {}};
    return {kCardColumns
                + u", (SELECT %1 FROM barkod b WHERE b.kod = s.stokkodu AND %2)"_s.arg(
                    firm.dialect().sumMoney(u"b.mik"_s), DayRange::condition(u"b.tarih"_s)),
            dayRange(*soldOn).params()};
}

// The first card (by record) whose `column` is the code; empty when none.
Rows cardWhere(const Database &firm, const QString &column, const QString &code,
               const std::optional<QDate> &soldOn = {})
{
    const CardSelect select = cardSelect(firm, soldOn);
    return firm.rows(
        u"SELECT %1 FROM stok s WHERE s.%2 = ? ORDER BY s.id LIMIT 1"_s.arg(select.columns, column),
        select.params + QVariantList {code});
}

Rows cardByAlternativeCode(const Database &firm, const QString &code, const std::optional<QDate> &soldOn)
{
    const CardSelect select = cardSelect(firm, soldOn);
    return firm.rows(u"SELECT %1 FROM stok_altkod a JOIN stok s ON s.stokkodu = a.stokkodu WHERE a.kod = ? "
                     u"ORDER BY s.id LIMIT 1"_s.arg(select.columns),
                     select.params + QVariantList {code});
}

SaleItem itemOf(const Row &card)
{
    SaleItem item;
    item.stockCode = card.value(Code).toString();
    item.name = card.value(Name).toString();
    item.price = ToMoney(card.value(Price1));
    const Money packVat = ToMoney(card.value(PackVat));
    item.vatRate = packVat > Money() ? packVat : ToMoney(card.value(Vat));
    item.barcode = card.value(Barcode1).toString();
    return item;
}

SaleCodeResult failed(const QString &error)
{
    SaleCodeResult r;
    r.status = SaleCodeStatus::Failed;
    r.error = error;
    return r;
}

} // namespace

SaleParameters readSaleParameters(const Database &firm)
{
    SaleParameters p;
    const Rows rows = firm.rows(u"SELECT s4, s5 FROM parametre LIMIT 1"_s);
    if (!rows.ok()) {
        p.error = rows.error;
        return p;
    }
    if (!rows.isEmpty()) {
        p.stockCheck = ToMoney(rows.first().value(0)) == Money::fromInt(1);
        p.scaleFlag = ToMoney(rows.first().value(1));
    }
    return p;
}

bool strictMode(const SaleParameters &parameters)
{
    return parameters.scaleFlag == kStrictFlag;
}

SaleEntry readSaleEntry(const QString &text, Money scaleFlag)
{
    SaleEntry entry {text, {}};
    const qsizetype star = text.indexOf(u'*');
    if (star >= 0) {
        entry.quantity = ToMoney(text.left(star));
        entry.code = text.mid(star + 1);
    }
    if (scaleFlag.isZero() || scaleFlag == kStrictFlag || !text.startsWith(scaleFlag.toPlainString()))
        return entry;
    entry.quantity = ToMoney(text.mid(7, 5)) / Money::fromInt(1000);
    entry.code = entry.quantity > Money() ? text.mid(2, 5) : text.left(7);
    return entry;
}

SaleCodeResult ResolveSaleCode(const Database &firm, const QString &text, const SaleParameters &parameters,
                               const QDate &saleDate)
{
    const SaleEntry entry = readSaleEntry(text, parameters.scaleFlag);
    SaleCodeResult result;
    if (entry.code.isEmpty())
        return result;
    // A quantity of 0, or a prefix that is not a positive number, sells one piece.
    const Money quantity = entry.quantity > Money() ? entry.quantity : Money::fromInt(1);

    const std::optional<QDate> checkedDay = parameters.stockCheck ? std::optional(saleDate) : std::nullopt;
    Rows card;
    for (const QString &column : {u"barkod1"_s, u"barkod2"_s, u"stokkodu"_s}) {
        card = cardWhere(firm, column, entry.code, checkedDay);
        if (!card.ok())
            return failed(card.error);
        if (!card.isEmpty())
            break;
    }
    if (card.isEmpty()) {
        card = cardByAlternativeCode(firm, entry.code, checkedDay);
        if (!card.ok())
            return failed(card.error);
    }
    if (!card.isEmpty()) {
        result.item = itemOf(card.first());
        result.item.quantity = quantity;
        const Row &c = card.first();
        if (checkedDay && ToMoney(c.value(OnHand)) - ToMoney(c.value(Sold)) <= Money()) {
            result.status = SaleCodeStatus::OutOfStock;
            return result;
        }
        result.status = SaleCodeStatus::Found;
        return result;
    }

    for (const bool box : {true, false}) {
        card = cardWhere(firm, box ? u"kutu_barkod"_s : u"koli_barkod"_s, entry.code);
        if (!card.ok())
            return failed(card.error);
        if (card.isEmpty())
            continue;
        const Row &c = card.first();
        result.item = itemOf(c);
        result.item.quantity = ToMoney(c.value(box ? BoxPieces : CasePieces));
        const Money packPrice = ToMoney(c.value(box ? Price2 : Price3));
        if (packPrice > Money())
            result.item.price = packPrice;
        result.item.vatRate = ToMoney(c.value(Vat));
        result.item.barcode = c.value(Barcode2).toString();
        result.item.packed = true;
        result.status = SaleCodeStatus::Found;
        return result;
    }
    result.status = SaleCodeStatus::NotFound;
    return result;
}

QString outOfStockMessage()
{
    return u"Stokta Kalmayan Ürünün Satışını Yapamazsınız!"_s;
}

QString unknownCodeMessage()
{
    return u"STOK BULUNAMADI"_s;
}

QuickKeys readQuickKeys(const Database &firm, QString *error)
{
    QuickKeys keys;
    QVariantList numbers;
    QStringList marks;
    for (int k = 1; k <= int(keys.size()); ++k) {
        numbers << QString::number(k);
        marks << u"?"_s;
    }
    const Rows rows
        = firm.rows(u"SELECT barkod4, stokismi, barkod1 FROM stok WHERE barkod4 IN (%1) ORDER BY id"_s.arg(
                        marks.join(u',')),
                    numbers);
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return keys;
    }
    for (const Row &r : rows) {
        QuickKey &key = keys[r.value(0).toInt() - 1];
        key.name = r.value(1).toString();
        key.barcode = r.value(2).toString();
    }
    return keys;
}

} // namespace zepo::pos
