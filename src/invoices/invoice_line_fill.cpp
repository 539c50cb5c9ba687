#include "invoices/invoice_line_fill.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/rates/exchange_rates.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

using namespace line_col;

namespace {

const QString warningTitle = u"Uyarı"_s;

const QString stockColumns = u"stokkodu, stokismi, birimi, barkod3, \"kdv orani\", \"ambalaj durumu\", "
                             u"\"kalan mik\", depo, \"satis fiyati1\", \"son alis fiyati\""_s;

StockItem itemOf(const Row &r)
{
    StockItem s;
    s.code = r.value(0).toString();
    s.name = r.value(1).toString();
    s.unit = r.value(2).toString();
    s.currency = r.value(3).toString();
    s.vatRate = ToMoney(r.value(4));
    s.salesVatRate = ToMoney(r.value(5));
    s.onHand = ToMoney(r.value(6));
    s.minimum = ToMoney(r.value(7));
    s.salePrice = ToMoney(r.value(8));
    s.lastPurchasePrice = ToMoney(r.value(9));
    return s;
}

// The firm's options a stock line reads: refuse sales of items not in stock, propose the
// account's last price.
struct StockOptions
{
    bool refuseOutOfStock = false;
    bool lastPrice = false;
};
StockOptions stockOptions(const Database &firm)
{
    const Rows r = firm.rows(u"SELECT s4, doviz FROM parametre"_s);
    if (r.isEmpty())
        return {};
    const Money one = Money::fromInt(1);
    return {ToMoney(r.first().value(0)) == one, ToMoney(r.first().value(1)) == one};
}

// The price this account last paid for the item on a sale or an invoice, by the item's own code.
std::optional<Money> lastSalePrice(const Database &shared, const QString &stockCode, const QString &account)
{
    const Rows r = shared.rows(u"SELECT fiyati FROM evraklar WHERE stokkodu = ? AND musterikodu = ? "
                               u"AND (belge LIKE 'Ç-ST%' OR belge LIKE 'S%') ORDER BY tarih DESC LIMIT 1"_s,
                               {stockCode, account});
    if (r.isEmpty())
        return std::nullopt;
    return ToMoney(r.first().value(0));
}

// A card line of one unit in lira, undiscounted, at `vat` percent.
void setOneLiraUnit(InvoiceLines &lines, int row, const QString &vat)
{
    lines.setText(row, Vat, vat);
    lines.setText(row, RawVat, vat);
    lines.setText(row, RawQuantity, u"1"_s);
    lines.setText(row, Quantity, u"1"_s);
    lines.setText(row, RawDiscount, u"0"_s);
    lines.setText(row, Discount, u"0"_s);
    lines.setText(row, ItemCurrency, u"TL"_s);
    lines.setText(row, ForeignCurrency, u"TL"_s);
}

Money rateOrOne(Money rate)
{
    return rate.isZero() ? Money::fromInt(1) : rate;
}

} // namespace

QString defineStockQuestion()
{
    return u"BU KODLA STOK YOK! TANITMAK İSTER MİSİNİZ ?"_s;
}

QString outOfStockMessage()
{
    return u"Stokta Kalmayan Ürünü Satamazsınız!"_s;
}

QString belowMinimumMessage()
{
    return u"Seçilen Stoğun Miktarı Limitin Altına Düşmüştür! Ürünü Tedarik Etmeniz Gerekmektedir!"_s;
}

std::optional<StockItem> findStockItem(const Database &firm, const QString &code, QString *error)
{
    const QString select = u"SELECT "_s + stockColumns;
    struct Try
    {
        QString where, pack;
    };
    const Try tries[] = {
        {u"stokkodu = ?"_s, {}},
        {u"barkod1 = ?"_s, {}},
        {u"barkod2 = ?"_s, {}},
        {u"kutu_adet > 0 AND kutu_barkod = ?"_s, u"kutu_adet"_s},
        {u"koli_adet > 0 AND koli_barkod = ?"_s, u"koli_adet"_s},
        {u"stokkodu = (SELECT stokkodu FROM stok_altkod WHERE kod = ? LIMIT 1)"_s, {}},
    };
    for (const Try &t : tries) {
        const QString pack = t.pack.isEmpty() ? u"0"_s : t.pack;
        const Rows r
            = firm.rows(select + u", "_s + pack + u" FROM stok WHERE "_s + t.where + u" LIMIT 1"_s, {code});
        if (!r.ok()) {
            if (error)
                *error = r.error;
            return std::nullopt;
        }
        if (r.isEmpty())
            continue;
        StockItem item = itemOf(r.first());
        item.packCount = ToMoney(r.first().value(10));
        return item;
    }
    return std::nullopt;
}

Money convertPrice(Money price, const QString &itemCurrency, const QString &invoiceCurrency, Money usdRate,
                   Money eurRate)
{
    const Money usd = rateOrOne(usdRate);
    const Money eur = rateOrOne(eurRate);
    const auto inLira = [&](const QString &currency) {
        return currency == u"$"_s ? price * usd : currency == u"€"_s ? price * eur : price;
    };
    if (itemCurrency == invoiceCurrency)
        return price;
    // Multiplications first, so a "$" price on a "€" invoice is (price x usd) / eur.
    const Money lira = inLira(itemCurrency);
    if (invoiceCurrency == u"$"_s)
        return lira / usd;
    if (invoiceCurrency == u"€"_s)
        return lira / eur;
    return lira;
}

LineFill FillStockLine(LineFillContext &ctx, InvoiceLines &lines, int row, const QString &code)
{
    LineFill out;
    if (!lines.isRow(row))
        return out;
    QString error;
    const std::optional<StockItem> found = findStockItem(ctx.firm, code, &error);
    if (!error.isEmpty()) {
        say(u"Stok Kartı Okunamadı!\n"_s + error, Icon::Critical, warningTitle);
        return out;
    }
    if (found && found->packCount > Money()) {
        const QString quantity = (lines.money(row, Quantity) + found->packCount).toPlainString();
        lines.setText(row, Quantity, quantity);
        lines.setText(row, RawQuantity, quantity);
    }
    if (ctx.currency == u"€"_s)
        ctx.eurRate = ctx.shownRate;
    else if (ctx.currency == u"$"_s)
        ctx.usdRate = ctx.shownRate;
    if (!found) {
        if (askYes(defineStockQuestion(), Answer::No, Icon::Warning, u"MESAJ"_s))
            out.result = LineFill::Result::DefineCard;
        return out;
    }
    const StockItem &item = *found;
    Money vat = item.vatRate;
    Money price;
    if (ctx.mode == DocumentMode::Purchase) {
        price = item.lastPurchasePrice;
    } else {
        const StockOptions options = stockOptions(ctx.firm);
        if (item.onHand <= Money() && options.refuseOutOfStock) {
            say(outOfStockMessage(), Icon::Critical, warningTitle);
            return out;
        }
        if (item.minimum > Money() && item.onHand < item.minimum)
            say(belowMinimumMessage(), Icon::Critical, warningTitle);
        if (item.salesVatRate > Money())
            vat = item.salesVatRate;
        std::optional<Money> last;
        if (options.lastPrice)
            last = lastSalePrice(ctx.shared, item.code, ctx.accountCode);
        price = last.value_or(item.salePrice);
    }
    const QString vatText = vat.toPlainString();
    lines.setText(row, Vat, vatText);
    lines.setText(row, RawVat, vatText);
    if (item.currency != ctx.currency)
        price = convertPrice(item.salePrice, item.currency, ctx.currency, ctx.usdRate, ctx.eurRate);
    const QString priceText = patternText(price, 4);

    lines.setText(row, Code, item.code);
    if (ctx.imported())
        return {LineFill::Result::Filled, Quantity, false, {}};
    lines.setText(row, Description, item.name);
    lines.setText(row, Unit, item.unit.isEmpty() ? u"-"_s : item.unit);
    if (lines.money(row, Quantity).isZero()) {
        lines.setText(row, RawQuantity, u"1"_s);
        lines.setText(row, RawAmount, u"0"_s);
        lines.setText(row, RawDiscount, u"0"_s);
        lines.setText(row, Quantity, u"1."_s);
        lines.setText(row, Discount, u"0"_s);
    }
    lines.setText(row, RawPrice, priceText);
    lines.setText(row, Price, ToMoney(priceText).format(ctx.priceDecimals));
    lines.setText(row, Amount, lines.money(row, RawAmount).format(ctx.amountDecimals));
    lines.setText(row, ItemCurrency, item.currency);
    lines.setText(row, ForeignCurrency, item.currency);
    lines.setText(row, LastPurchasePrice, item.lastPurchasePrice.toPlainString());
    lines.setText(row, ForeignPrice, item.salePrice.toPlainString());
    out = {LineFill::Result::Filled, Quantity, true, {}};

    // A foreign item needs the day's rate of its currency.
    if (item.currency != u"TL"_s) {
        const std::optional<DayRates> day = LoadDayRates(ctx.master, ctx.invoiceDate);
        const Money rate = !day ? Money() : item.currency == u"€"_s ? day->eur : day->usd;
        if (day && rate > Money()) {
            ctx.usdRate = day->usd;
            ctx.eurRate = day->eur;
        } else {
            out.askRatesFor = ctx.invoiceDate;
        }
    }
    return out;
}

LineFill FillIncomeExpenseLine(const LineFillContext &ctx, InvoiceLines &lines, int row, const QString &code)
{
    LineFill out;
    if (!lines.isRow(row))
        return out;
    const Rows r = ctx.firm.rows(
        u"SELECT masrafkodu, masrafismi, grubu, s1, tev_oran FROM masraflar WHERE masrafkodu = ?"_s, {code});
    if (r.size() != 1) {
        say(u"Gelir - Gider Kartı Bulunamadı!"_s, Icon::Critical, warningTitle);
        return out;
    }
    const Row &card = r.first();
    const QString group = card.value(2).toString();
    if (group == u"GELİR"_s && ctx.mode == DocumentMode::Purchase) {
        say(u"Alış Faturası İle Gelir İşlenmez!"_s, Icon::Critical, warningTitle);
        return out;
    }
    if (group == u"GİDER"_s && ctx.mode == DocumentMode::Sales) {
        say(u"Satış Faturası İle Gider İşlenmez!"_s, Icon::Critical, warningTitle);
        return out;
    }
    lines.setText(row, Code, card.value(0).toString());
    if (ctx.imported())
        return {LineFill::Result::Filled, Quantity, false, {}};
    const QString vat = ToMoney(card.value(3)).toPlainString();
    lines.setText(row, Description, card.value(1).toString());
    lines.setText(row, WithholdingRatio, ToMoney(card.value(4)).toPlainString());
    setOneLiraUnit(lines, row, vat);
    return {LineFill::Result::Filled, Quantity, true, {}};
}

LineFill FillVehicleLine(const LineFillContext &ctx, InvoiceLines &lines, int row, const QString &value)
{
    LineFill out;
    if (!lines.isRow(row))
        return out;
    const QString typed = value.trimmed();
    const std::optional<Money> number = Money::parse(typed);
    const Rows r = number
        ? ctx.firm.rows(u"SELECT plaka, no, kod FROM arac WHERE no = ?"_s, {moneyParam(*number)})
        : ctx.firm.rows(u"SELECT plaka, no, kod FROM arac WHERE plaka = ?"_s, {typed});
    if (r.size() != 1) {
        say(u"Araç Kartı Bulunamadı!"_s, Icon::Critical, warningTitle);
        return out;
    }
    lines.setText(row, Code, r.first().value(0).toString());
    if (ctx.imported())
        return {LineFill::Result::Filled, Description, false, {}};
    lines.setText(row, Description, QString());
    lines.setText(row, VehicleNo, ToMoney(r.first().value(1)).toPlainString());
    lines.setText(row, VehicleCode, r.first().value(2).toString());
    lines.setText(row, RawAmount, u"0"_s);
    setOneLiraUnit(lines, row, u"20"_s);
    return {LineFill::Result::Filled, Description, true, {}};
}

bool takeForeignPrice(InvoiceLines &lines, int row, const QString &typed, const QString &invoiceCurrency,
                      const QString &usdLabel, const QString &eurLabel)
{
    if (!lines.isRow(row))
        return false;
    lines.setText(row, ForeignPrice, typed);
    if (invoiceCurrency != u"TL"_s)
        return false;
    const QString currency = lines.text(row, ForeignCurrency);
    const QString label = currency == u"$"_s ? usdLabel : currency == u"€"_s ? eurLabel : QString();
    const qsizetype colon = label.indexOf(u':');
    if (label.isEmpty() || label == u"."_s || colon < 0)
        return false;
    const Money price = ToMoney(typed) * ToMoney(label.mid(colon + 1).trimmed());
    lines.setText(row, Price, price.format(4));
    lines.setText(row, RawPrice, price.toPlainString());
    return true;
}

} // namespace zepo::invoices
