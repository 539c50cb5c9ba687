#include "accounts/installments/sale_goods.h"

#include "core/db/params.h"
#include "core/services.h"

#include <QSet>

namespace zepo::installments {

namespace {

const Money hundred = Money::fromInt(100);

// Down to a whole unit, as for a negative amount too.
Money floorToUnit(Money m)
{
    const qint64 u = m.units();
    const qint64 whole = u >= 0 ? u / Money::Scale : -((-u + Money::Scale - 1) / Money::Scale);
    return Money::fromInt(whole);
}

} // namespace

LineAmounts ComputeSaleLine(GoodsLine *line)
{
    const Money g = line->gross, d = line->discount, v = line->vat;
    LineAmounts a;
    if (line->vatIncluded()) {
        const Money net = g / (Money::fromInt(1) + v / hundred);
        a.net = net - net * d / hundred;
        a.vat = a.net * (v / hundred);
    } else {
        a.net = g - g * d / hundred;
        a.vat = a.net * v / hundred;
    }
    line->total = a.net + a.vat;
    return a;
}

Money RecalcSaleTotals(QList<GoodsLine> *lines)
{
    Money net, vat;
    for (GoodsLine &l : *lines) {
        l.gross = l.quantity * l.price;
        const LineAmounts a = ComputeSaleLine(&l);
        net += a.net;
        vat += a.vat;
    }
    return net + vat;
}

void SetLineAmount(GoodsLine *line, Money amount)
{
    if (!line->quantity.isZero())
        line->price = amount / line->quantity;
}

SaleTotals ComputeSaleTotals(Money subtotal, Money downPayment, Money rate)
{
    SaleTotals t;
    t.credit = subtotal - downPayment;
    t.surcharge = floorToUnit(t.credit * rate / hundred);
    t.total = t.credit + t.surcharge + downPayment;
    t.creditAmount = t.total - downPayment;
    return t;
}

bool DownPaymentAccepted(Money downPayment, Money subtotal)
{
    return downPayment >= Money() && downPayment <= subtotal;
}

QString AddSaleLine(const Database &firm, const QString &code, GoodsLine *line, bool *found)
{
    *found = false;
    const QString table = QStringLiteral("stok");
    const QStringList columns {QStringLiteral("stokkodu"), QStringLiteral("stokismi"),
                               QStringLiteral("satis fiyati1"), QStringLiteral("kdv orani")};
    NamedRow card = firm.selectRow(table, {{QStringLiteral("stokkodu"), code}}, columns);
    if (card.ok() && !card.found)
        card = firm.selectRow(table, {{QStringLiteral("barkod1"), code}}, columns);
    if (!card.ok())
        return card.error;
    if (!card.found)
        return {};
    *found = true;
    GoodsLine l;
    l.stockCode = card.value(columns[0]).toString();
    l.stockName = card.value(columns[1]).toString();
    l.price = ToMoney(card.value(columns[2]));
    l.vat = ToMoney(card.value(columns[3]));
    l.quantity = Money::fromInt(1);
    *line = l;
    return {};
}

QString ProposeFirstDueDate(const Database &firm, const QString &account, const QDate &saleDate,
                            QDate *proposal)
{
    const QDate today = zepo::today();
    // A due day more than 30 and less than 70 days ahead.
    const DayRange ahead = dayRange(today.addDays(31), today.addDays(69));
    const Scalar day = firm.scalar(QStringLiteral("SELECT tarih FROM taksitler WHERE kod = ? AND ")
                                       + DayRange::condition(QStringLiteral("tarih"))
                                       + QStringLiteral(" ORDER BY tarih LIMIT 1"),
                                   QVariantList {account} + ahead.params());
    if (!day.ok())
        return day.error;
    *proposal = day.isNull() ? saleDate.addDays(30) : dateOf(day.value);
    return {};
}

QString LoadSaleLines(const Database &shared, const Database &firm, qint64 sale, const QString &account,
                      QList<GoodsLine> *lines)
{
    lines->clear();
    // The surcharge row is the sale's too, but it is no goods: it has no stock code.
    const Rows rows = shared.rows(
        QStringLiteral("SELECT stokkodu, stokismi, miktar, fiyati, iskonto, kdv, tutar FROM evraklar "
                       "WHERE kasakayitno = ? AND musterikodu = ? AND cekno = ? AND substr(belge, 1, 5) = ? "
                       "AND stokkodu IS NOT NULL AND stokkodu NOT IN (?, ?) ORDER BY id"),
        {moneyParam(Money::fromInt(sale)), account, QStringLiteral("TK"), QStringLiteral("Ç-TK-"),
         QString(""), QStringLiteral("0")});
    if (!rows.ok())
        return rows.error;
    QStringList codes;
    for (const Row &r : rows) {
        GoodsLine l;
        l.stockCode = r.value(0).toString();
        l.stockName = r.value(1).toString();
        l.quantity = l.savedQuantity = ToMoney(r.value(2));
        l.price = ToMoney(r.value(3));
        l.discount = ToMoney(r.value(4));
        l.vat = ToMoney(r.value(5));
        l.total = ToMoney(r.value(6));
        l.gross = l.quantity * l.price;
        l.loadedPlace = int(lines->size()) + 1;
        lines->append(l);
        if (!codes.contains(l.stockCode))
            codes << l.stockCode;
    }
    if (codes.isEmpty())
        return {};
    QStringList marks;
    QVariantList params;
    for (const QString &c : codes) {
        marks << QStringLiteral("?");
        params << c;
    }
    const Rows flags = firm.rows(
        QStringLiteral("SELECT stokkodu, %1 FROM stok WHERE stokkodu IN (%2)")
            .arg(firm.dialect().quote(QStringLiteral("kdv dahilmi")), marks.join(QLatin1Char(','))),
        params);
    if (!flags.ok())
        return flags.error;
    QHash<QString, QString> flagOf;
    for (const Row &r : flags)
        flagOf.insert(r.value(0).toString(), r.value(1).toString());
    for (GoodsLine &l : *lines)
        l.vatFlag = flagOf.value(l.stockCode);
    return {};
}

QString LoadSaleHeader(const Database &firm, qint64 sale, SaleHeader *header, QList<PlanEntry> *plan,
                       bool *found)
{
    *found = false;
    plan->clear();
    const QVariant key = moneyParam(Money::fromInt(sale));
    const NamedRow row = firm.selectRow(QStringLiteral("taksitana"), {{QStringLiteral("kno"), key}});
    if (!row.ok())
        return row.error;
    if (!row.found)
        return {};
    *found = true;
    SaleHeader &h = *header;
    h = SaleHeader();
    h.sale = sale;
    h.date = dateOf(row.value(QStringLiteral("tarih")));
    h.receipt = row.value(QStringLiteral("fis")).toString();
    h.products = row.value(QStringLiteral("urunler")).toString();
    h.downPayment = ToMoney(row.value(QStringLiteral("pesinat")));
    h.interval = int(ToMoney(row.value(QStringLiteral("aralik"))).wholePart());
    h.rate = ToMoney(row.value(QStringLiteral("vade")));
    h.interest = ToMoney(row.value(QStringLiteral("vadetut")));
    h.cashTotal = ToMoney(row.value(QStringLiteral("aratop")));
    h.total = ToMoney(row.value(QStringLiteral("toplam")));
    h.installments = int(ToMoney(row.value(QStringLiteral("tksayisi"))).wholePart());
    h.firstDue = dateOf(row.value(QStringLiteral("ilktarih")));
    h.account = row.value(QStringLiteral("kod")).toString();
    const Rows rows = firm.rows(
        QStringLiteral("SELECT tarih, tutar FROM taksit WHERE evr = ? ORDER BY tarih, kno"), {key});
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows)
        plan->append({dateOf(r.value(0)), ToMoney(r.value(1))});
    return {};
}

bool CanReturnLine(const QList<GoodsLine> &lines, int index, bool correction)
{
    return correction && lines.size() >= 2 && index >= 0 && index < lines.size() && lines[index].sold();
}

void ReturnLine(QList<GoodsLine> *lines, QList<GoodsLine> *returns, int index)
{
    returns->append(lines->takeAt(index));
}

void RecordQuantityChange(const GoodsLine &line, QList<GoodsLine> *returns)
{
    if (line.loadedPlace == 0)
        return;
    // A return belongs to its line: two lines of one item are taken back each on its own.
    const auto it = std::find_if(returns->begin(), returns->end(),
                                 [&](const GoodsLine &r) { return r.loadedPlace == line.loadedPlace; });
    if (line.quantity < line.savedQuantity) {
        GoodsLine back = line;
        back.quantity = line.savedQuantity - line.quantity;
        if (it != returns->end())
            it->quantity = back.quantity;
        else
            returns->append(back);
    } else if (it != returns->end()) {
        returns->erase(it);
    }
}

QList<SaleLine> saleLines(const QList<GoodsLine> &lines)
{
    return {lines.cbegin(), lines.cend()};
}

} // namespace zepo::installments
