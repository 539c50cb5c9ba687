#include "analysis/period_analysis.h"

#include "analysis/figure_reads.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/turkish_order.h"

#include <QSqlError>
#include <QSqlQuery>
#include <algorithm>
#include <numeric>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QString &In = StockIn, &Out = StockOut, &Income = IncomeGroup;

QDate dayAfter(const QDate &d)
{
    return d.addDays(1);
}

// The screen's figures are of the branch when its name is longer than one character.
bool figuresOfBranch(const QString &branch)
{
    return branch.size() > 1;
}

struct ItemSums
{
    Money inBefore, outBefore, boughtQuantity, boughtAmount, soldQuantity, soldAmount, inThrough, outThrough;
    bool moved = false;
};

Money otherIncomeOf(const Reader &r, const AnalysisPeriod &p)
{
    return r
        .sums(u"SELECT "_s + r.db.dialect().sumMoney(u"tutari"_s)
                  + u" FROM masrafhareketi WHERE grubu = ? AND "_s + plannedLeftOut()
                  + u" AND tarih >= ? AND tarih < ?"_s,
              {Income, PlannedCode, dayParam(p.start), dayParam(dayAfter(p.end))}, 1)
        .first();
}

} // namespace

std::vector<qsizetype> turkishOrder(const QStringList &texts)
{
    const TurkishSortKeys keys(texts);
    std::vector<qsizetype> order(std::size_t(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys.compare(a, b) < 0; });
    return order;
}

std::span<const Layer> StockLayerSet::through(const QString &code) const
{
    const auto it = items.constFind(code);
    if (it == items.cend())
        return {};
    return std::span<const Layer>(layers).subspan(it->throughFrom, it->end - it->throughFrom);
}

std::span<const Layer> StockLayerSet::before(const QString &code) const
{
    const auto it = items.constFind(code);
    if (it == items.cend())
        return {};
    return std::span<const Layer>(layers).subspan(it->beforeFrom, it->end - it->beforeFrom);
}

std::span<const Layer> StockLayerSet::beforeMonth(const QString &code, int month) const
{
    const auto it = items.constFind(code);
    if (it == items.cend())
        return {};
    // Newest first: the months fall along the span.
    const auto first = std::partition_point(months.begin() + it->begin, months.begin() + it->end,
                                            [month](int m) { return m >= month; });
    const qsizetype from = first - months.begin();
    return std::span<const Layer>(layers).subspan(from, it->end - from);
}

StockLayerSet StockLayers(const Database &firm, const QDate &through, const QDate &before, bool months)
{
    StockLayerSet out;
    const QDate throughEnd = dayAfter(through);
    const QDate bound = std::max(throughEnd, before);
    const Dialect &d = firm.dialect();
    const QString month
        = months ? d.year(u"tarih"_s) + u" * 12 + "_s + d.month(u"tarih"_s) + u" - 1"_s : u"0"_s;
    QString error;
    QSqlQuery q
        = firm.query(u"SELECT stokkodu, adet, tutari, fiyati, CASE WHEN tarih < ? THEN 1 ELSE 0 END, "
                     "CASE WHEN tarih < ? THEN 1 ELSE 0 END, "_s
                         + month
                         + u" FROM evrakstok WHERE girencikan = ? AND tarih < ? ORDER BY stokkodu, tarih "
                           "DESC, id DESC"_s,
                     {dayParam(throughEnd), dayParam(before), In, dayParam(bound)}, &error);
    if (!error.isEmpty() || !q.isActive()) {
        out.error = error.isEmpty() ? q.lastError().text() : error;
        return out;
    }
    QString code;
    StockLayerSet::Span span;
    bool any = false;
    while (q.next()) {
        const qsizetype at = qsizetype(out.layers.size());
        QString rowCode = q.value(0).toString();
        if (!any || rowCode != code) {
            if (any)
                out.items.insert(code, span);
            any = true;
            code = std::move(rowCode);
            span.begin = span.throughFrom = span.beforeFrom = at;
        }
        out.layers.push_back(Layer {ToMoney(q.value(1)), ToMoney(q.value(2)), ToMoney(q.value(3))});
        if (months)
            out.months.push_back(q.value(6).toInt());
        span.end = at + 1;
        // Newest first: the layers past each bound come first, so each bound starts a tail.
        if (q.value(4).toInt() == 0)
            span.throughFrom = at + 1;
        if (q.value(5).toInt() == 0)
            span.beforeFrom = at + 1;
    }
    if (any)
        out.items.insert(code, span);
    return out;
}

StockGrossProfitResult StockGrossProfit(const Database &firm, const AnalysisPeriod &p, ItemVariant variant,
                                        const ItemGrouping &grouping)
{
    StockGrossProfitResult out;
    const Reader r {firm, out.error};
    const Dialect &d = firm.dialect();
    const QVariant s = dayParam(p.start), e1 = dayParam(dayAfter(p.end));

    out.otherIncome = otherIncomeOf(r, p);

    // Every item's quantities and amounts in one grouped pass, by kind and by span: before the
    // earlier of the start and the day after the end, or from it to the later one.
    const bool ordered = p.start <= dayAfter(p.end);
    const QVariant lo = ordered ? s : e1, hi = ordered ? e1 : s;
    const Rows grouped = r.rows(u"SELECT stokkodu, girencikan, CASE WHEN tarih < ? THEN 0 ELSE 1 END, %1, %2 "
                                "FROM evrakstok WHERE tarih < ? GROUP BY 1, 2, 3"_s.arg(
                                    d.sumMoney(u"adet"_s), d.sumMoney(u"tutari"_s)),
                                {lo, hi});
    QHash<QString, ItemSums> sums;
    sums.reserve(grouped.size() / 2);
    for (const Row &g : grouped) {
        ItemSums &m = sums[g.value(0).toString()];
        const QString kind = g.value(1).toString();
        const bool in = kind == In, issued = kind == Out;
        const bool early = g.value(2).toInt() == 0;
        const Money quantity = ToMoney(g.value(3)), value = ToMoney(g.value(4));
        if (!in && !issued) {
            m.moved = m.moved || (!early && ordered);
            continue;
        }
        // Up to the end: the early span, and the later one when the period is in order; before
        // the start: the early span, and the later one when the start comes after the end.
        if (early || ordered)
            (in ? m.inThrough : m.outThrough) += quantity;
        if (early || !ordered)
            (in ? m.inBefore : m.outBefore) += quantity;
        if (!early && ordered) {
            m.moved = true;
            (in ? m.boughtQuantity : m.soldQuantity) += quantity;
            (in ? m.boughtAmount : m.soldAmount) += value;
        }
    }
    for (const ItemSums &m : std::as_const(sums))
        out.periodSales += m.soldAmount;

    // The cards, the first of a code deciding; a group column only by its position.
    static const QStringList groupColumns {u"grubu1"_s, u"grubu2"_s, u"grubu3"_s};
    const int criterion = std::clamp(grouping.criterion, 0, 3);
    const bool filtered = variant == ItemVariant::All && criterion > 0 && !grouping.value.isEmpty();
    QString cardSql = u"SELECT stokkodu, stokismi, grubu1, grubu2, grubu3 FROM stok"_s;
    QVariantList cardParams;
    if (filtered) {
        cardSql += u" WHERE "_s + groupColumns[criterion - 1] + u" = ?"_s;
        cardParams << grouping.value;
    }
    const Rows cards = r.rows(cardSql + u" ORDER BY id"_s, cardParams);
    if (!out.error.isEmpty())
        return out;

    const auto groupOf
        = [&](const Row &card) { return criterion == 0 ? u"-"_s : card.value(1 + criterion).toString(); };
    if (variant == ItemVariant::Moved) {
        QHash<QString, qsizetype> cardAt;
        cardAt.reserve(cards.size());
        for (qsizetype i = cards.size() - 1; i >= 0; --i) // the first card of a code wins
            cardAt.insert(cards[i].value(0).toString(), i);
        for (auto it = sums.cbegin(); it != sums.cend(); ++it) {
            if (!it->moved)
                continue;
            StockLine line;
            line.code = it.key();
            const auto c = cardAt.constFind(line.code);
            line.name = c == cardAt.cend() ? u"-"_s : cards[*c].value(1).toString();
            line.group = c == cardAt.cend() ? u"-"_s : groupOf(cards[*c]);
            out.lines << line;
        }
        std::sort(out.lines.begin(), out.lines.end(),
                  [](const StockLine &a, const StockLine &b) { return a.code < b.code; });
    } else {
        QStringList names;
        names.reserve(cards.size());
        for (const Row &c : cards)
            names << c.value(1).toString();
        out.lines.reserve(cards.size());
        for (qsizetype i : turkishOrder(names))
            out.lines << StockLine {cards[i].value(0).toString(), names[i], groupOf(cards[i])};
    }

    const StockLayerSet layers = StockLayers(firm, p.end, p.start);
    if (!layers.error.isEmpty()) {
        out.error = layers.error;
        out.lines.clear();
        return out;
    }
    out.total = out.otherIncome;
    for (StockLine &line : out.lines) {
        const ItemSums m = sums.value(line.code);
        line.openingQuantity = m.inBefore - m.outBefore;
        if (line.openingQuantity > Money()) {
            const Money unit = OpeningUnitCost(layers.before(line.code), line.openingQuantity.rounded(2));
            line.openingValue = line.openingQuantity * unit;
        }
        line.boughtQuantity = m.boughtQuantity;
        line.boughtAmount = m.boughtAmount;
        line.soldQuantity = m.soldQuantity;
        line.soldAmount = m.soldAmount;
        line.closingQuantity = m.inThrough - m.outThrough;
        const LayerCost cost = LayerCosting(layers.through(line.code), line.closingQuantity, m.soldQuantity);
        line.closingValue = cost.closingValue;
        const Money unit = cost.unitCost();
        line.grossProfit = m.soldAmount - unit * m.soldQuantity;
        if (unit > Money())
            out.total += line.grossProfit;
    }
    return out;
}

PeriodWork workOf(const Session &session)
{
    return {session.firmConnection, session.sharedConnection, session.firmBranch, session.amountDecimals};
}

Money periodDifference(const PeriodBoxes &b)
{
    return b.sales + b.collections + b.income + b.openingCash + b.openingBank + b.openingCheques - b.payments
        - b.closingCash - b.closingBank - b.expenses - b.creditSales - b.closingCheques;
}

PeriodAnalysis PeriodFigures(const PeriodWork &w, const AnalysisPeriod &p, ItemVariant variant,
                             const ItemGrouping &grouping)
{
    PeriodAnalysis out;
    out.stock = StockGrossProfit(w.firm, p, variant, grouping);
    if (!out.stock.error.isEmpty()) {
        out.error = out.stock.error;
        return out;
    }
    const bool branch = figuresOfBranch(w.firmBranch);
    const QVariant s = dayParam(p.start), e1 = dayParam(dayAfter(p.end));
    const QVariant bound = dayParam(std::max(p.start, dayAfter(p.end)));
    const Reader shared {w.shared, out.error}, firm {w.firm, out.error};
    const Dialect &sd = w.shared.dialect(), &fd = w.firm.dialect();
    const QString within = u"tarih >= ? AND tarih < ?"_s;
    PeriodBoxes &b = out.boxes;

    // Account collections, payments and sales on account.
    {
        QString sql
            = u"SELECT %1, %2, %3 FROM evraklar WHERE "_s.arg(
                  caseSum(sd, u"nevi1 <> ? AND musterikodu <> ? AND miktar = 0 AND islem = ?"_s, u"alacak"_s),
                  caseSum(sd, u"miktar = 0 AND islem = ?"_s, u"borc"_s),
                  caseSum(sd,
                          u"musterikodu <> ? AND ("_s + sd.left(u"belge"_s, u"4"_s) + u" = ? OR "_s
                              + sd.left(u"belge"_s, u"1"_s) + u" = ?) AND islem = ?"_s,
                          u"borc"_s))
            + within;
        QVariantList params {u"İSK"_s, u"P"_s, In, Out, u"P"_s, u"Ç-ST"_s, u"S"_s, Out, s, e1};
        if (branch) {
            sql += u" AND b2 = ?"_s;
            params << w.firmBranch;
        }
        const QList<Money> v = shared.sums(sql, params, 3);
        b.collections = v[0];
        b.payments = v[1];
        b.creditSales = v[2];
    }
    b.sales = out.stock.periodSales;
    b.otherIncome = b.income = out.stock.otherIncome;
    b.incomeAndProfit = out.stock.total;

    // Cash before the start and at the end.
    {
        QString sql = u"SELECT %1, %2, %3, %4 FROM kasa WHERE tarih < ?"_s.arg(
            caseSum(sd, u"tarih < ?"_s, u"giren"_s), caseSum(sd, u"tarih < ?"_s, u"cikan"_s),
            caseSum(sd, u"tarih < ?"_s, u"giren"_s), caseSum(sd, u"tarih < ?"_s, u"cikan"_s));
        QVariantList params {s, s, e1, e1, bound};
        if (branch) {
            sql += u" AND b1 = ?"_s;
            params << w.firmBranch;
        }
        const QList<Money> v = shared.sums(sql, params, 4);
        b.openingCash = v[0] - v[1];
        b.closingCash = v[2] - v[3];
    }

    // Bank money: the net of every account before the start and at the end, the deductions of
    // the period, and the branch's withdrawals of the period.
    Money bankDeductions;
    {
        const QString net = u"COALESCE(yatan, 0) - COALESCE(cekilen, 0) - COALESCE(bakiye, 0)"_s;
        const QList<Money> v = shared.sums(
            u"SELECT %1, %2, %3, %4 FROM bankahareket WHERE tarih < ?"_s.arg(
                caseSum(sd, u"tarih < ?"_s, net), caseSum(sd, u"tarih < ?"_s, net),
                caseSum(sd, within, u"bakiye"_s), caseSum(sd, within + u" AND b1 = ?"_s, u"cekilen"_s)),
            {s, e1, s, e1, s, e1, w.firmBranch, bound}, 4);
        bankDeductions = v[2];
        if (branch) {
            const Money veresiye = firm.sums(u"SELECT "_s + fd.sumMoney(u"tutar"_s)
                                                 + u" FROM satdetay WHERE mkod = ? AND "_s + within,
                                             {u"V"_s, s, e1}, 1)
                                       .first();
            b.openingBank = Money();
            b.closingBank = veresiye - v[3];
        } else {
            b.openingBank = v[0];
            b.closingBank = v[1];
        }
    }

    // Cheques and notes held at the start (left on or after it) and at the end (left after it).
    {
        const QList<Money> v = shared.sums(
            u"SELECT %1, %2 FROM cekler"_s.arg(caseSum(sd, u"tarih2 >= ? AND tarih < ?"_s, u"tutar"_s),
                                               caseSum(sd, u"tarih2 >= ? AND tarih < ?"_s, u"tutar"_s)),
            {s, s, e1, e1}, 2);
        b.openingCheques = v[0].rounded(2);
        b.closingCheques = v[1].rounded(2);
    }

    // Expenses: entries not made by invoices, staff debits and bank deductions of the period.
    {
        const Money entries
            = firm.sums(u"SELECT "_s + fd.sumMoney(u"tutari"_s) + u" FROM masrafhareketi WHERE "_s
                            + fd.left(u"fisno"_s, u"4"_s) + u" <> ? AND grubu <> ? AND "_s + plannedLeftOut()
                            + u" AND "_s + within,
                        {u"FTR-"_s, Income, PlannedCode, s, e1}, 1)
                  .first();
        QString sql = u"SELECT "_s + sd.sumMoney(u"borc"_s) + u" FROM personelhareket WHERE "_s + within;
        QVariantList params {s, e1};
        if (branch) {
            sql += u" AND grup = ?"_s;
            params << w.firmBranch;
        }
        const Money staff = shared.sums(sql, params, 1).first();
        b.expenses = entries + staff + bankDeductions;
    }
    if (!out.error.isEmpty())
        return out;

    const int places = w.amountDecimals;
    for (Money *m :
         {&b.otherIncome, &b.incomeAndProfit, &b.collections, &b.payments, &b.sales, &b.creditSales,
          &b.income, &b.closingCash, &b.openingCash, &b.closingBank, &b.openingBank, &b.expenses})
        *m = m->rounded(places);
    b.difference = periodDifference(b).rounded(places);
    return out;
}

namespace {

// Papers received and given, entered before `bound` and still held after `held` (whole days).
QList<Money> chequesHeld(const Reader &r, const PeriodWork &w, const QDate &bound, const QDate &held)
{
    const Dialect &d = w.shared.dialect();
    const QString when = u"islem = ? AND tarih < ? AND tarih2 >= ?"_s;
    const QVariant b = dayParam(bound), h = dayParam(dayAfter(held));
    return r.sums(
        u"SELECT %1, %2 FROM cekler"_s.arg(caseSum(d, when, u"tutar"_s), caseSum(d, when, u"tutar"_s)),
        {In, b, h, Out, b, h}, 2);
}

} // namespace

Position<OpeningFigures> OpeningPosition(const PeriodWork &w, const QDate &start, Money stockValue)
{
    Position<OpeningFigures> out;
    OpeningFigures &f = out.figures;
    const Reader r {w.shared, out.error};
    f.miktar = stockValue;
    accountSides(r, w, start, f.fiyat, f.tutar);
    f.og = cashBefore(r, w, start);
    for (const Row &a : bankBalances(r, w, start))
        if (const Money m = ToMoney(a.value(1)); m > Money())
            f.bc += m;
    const QList<Money> cheques = chequesHeld(r, w, start, start);
    f.tcek = cheques[0];
    f.org = cheques[1];
    f.kogereken = f.miktar + f.fiyat + f.og + f.bc + f.tcek - f.tutar - f.org;
    return out;
}

Position<ClosingFigures> ClosingPosition(const PeriodWork &w, const QDate &end)
{
    Position<ClosingFigures> out;
    ClosingFigures &f = out.figures;
    const Reader r {w.shared, out.error}, firm {w.firm, out.error};
    const QDate bound = dayAfter(end);

    f.oc = stockValueBefore(firm, bound, In);
    accountSides(r, w, bound, f.mas, f.pc);
    f.by = cashBefore(r, w, bound);
    {
        QHash<QString, bool> pos; // the first card of a code deciding
        for (const Row &c : r.rows(u"SELECT bankakodu, hesapturu FROM bankatanit ORDER BY id"_s, {}))
            if (!pos.contains(c.value(0).toString()))
                pos.insert(c.value(0).toString(), c.value(1).toString() == u"POS");
        for (const Row &a : bankBalances(r, w, bound)) {
            const Money m = ToMoney(a.value(1));
            if (m > Money())
                f.orc += m;
            if (pos.value(a.value(0).toString()))
                f.fark += m;
        }
    }
    const QList<Money> cheques = chequesHeld(r, w, bound, end);
    f.topg = cheques[0];
    f.topc = cheques[1];
    f.kodenen = f.oc + f.mas + f.by + f.orc + f.topg - f.pc - f.topc;
    return out;
}

} // namespace zepo::analysis
