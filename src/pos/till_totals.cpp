#include "pos/till_totals.h"

#include "core/db/params.h"
#include "pos/payment_panel.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::pos {

TillTotals readTillTotals(const Database &firm, int cashierNumber, const QDate &saleDate)
{
    TillTotals t;
    const Rows rows
        = firm.rows(u"SELECT osekli, %1 FROM barkod WHERE s1 = ? AND %2 GROUP BY osekli"_s.arg(
                        firm.dialect().sumMoney(u"tut"_s), DayRange::condition(u"tarih"_s)),
                    QVariantList {moneyParam(Money::fromInt(cashierNumber))} + dayRange(saleDate).params());
    if (!rows.ok()) {
        t.error = rows.error;
        return t;
    }
    for (const Row &r : rows) {
        const QString kind = r.value(0).toString();
        const Money sum = ToMoney(r.value(1));
        if (kind == PaymentPanel::cashKind())
            t.cash = sum;
        else if (kind == PaymentPanel::cardKind())
            t.card = sum;
        else if (kind == PaymentPanel::onAccountKind())
            t.onAccount = sum;
    }
    return t;
}

QString tillSumText(const TillTotals &totals)
{
    return u"KASA SATIŞ TOPLAMI :"_s + totals.sum().format(2);
}

DayClosed dayClosed(const Database &firm, const QDate &day, bool later)
{
    const DayRange range = dayRange(day);
    const Scalar found = later
        ? firm.scalar(u"SELECT 1 FROM barozet WHERE tarih >= ? LIMIT 1"_s, {range.params().last()})
        : firm.scalar(u"SELECT 1 FROM barozet WHERE %1 LIMIT 1"_s.arg(DayRange::condition(u"tarih"_s)),
                      range.params());
    return {found.found, found.error};
}

QString dayClosedMessage()
{
    return u"Seçilen Tarihin Hesabı Kapatılmıştır! Tarihi Düzeltin!"_s;
}

QString laterDayClosedMessage()
{
    return u"Geçmiş Tarihli Satış Giremezsiniz !!!"_s;
}

QString futureDateQuestion()
{
    return u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s;
}

QString firstSaleQuestion()
{
    return u"Seçilen Tarihe Ait İlk Satışı Yapıyorsunuz!\n TARİH KONTROLÜ YAPTINIZ MI?"_s;
}

BelowCost findBelowCost(const Database &firm, const SaleReceipt &receipt, int amountDecimals)
{
    BelowCost out;
    QVariantList codes;
    QStringList marks;
    for (const SaleGridLine &l : receipt.lines())
        if (l.quantity > Money() && !codes.contains(l.stockCode)) {
            codes << l.stockCode;
            marks << u"?"_s;
        }
    if (codes.isEmpty())
        return out;
    // One purchase per code, the newest, through the stock journal's index by code and date.
    const Rows bought = firm.rows(
        u"SELECT s.stokkodu, (SELECT e.fiyati FROM evrakstok e WHERE e.stokkodu = s.stokkodu AND "
        u"e.girencikan = ? "
        u"AND e.fiyati > 0 ORDER BY e.tarih DESC, e.id DESC LIMIT 1) FROM stok s WHERE s.stokkodu IN (%1)"_s
            .arg(marks.join(u", "_s)),
        QVariantList {u"GİREN"_s} + codes);
    if (!bought.ok()) {
        out.error = bought.error;
        return out;
    }
    QHash<QString, Money> lastPrice;
    for (const Row &r : bought)
        if (!r.value(1).isNull())
            lastPrice.insert(r.value(0).toString(), ToMoney(r.value(1)));
    for (int row = 0; row < receipt.itemCount(); ++row) {
        const SaleGridLine &l = receipt.line(row);
        const auto price = lastPrice.constFind(l.stockCode);
        if (l.quantity <= Money() || price == lastPrice.cend() || *price < l.price)
            continue;
        out.row = row;
        out.message = l.name + u" Ürününü Karsız Satamazsınız!\nSon Alış:"_s + price->format(amountDecimals);
        return out;
    }
    return out;
}

} // namespace zepo::pos
