#include "bank/bank_reports.h"

#include "bank/bank_work.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::bank {

namespace {

QString net(const QString &prefix)
{
    return u"COALESCE(%1yatan, 0) - COALESCE(%1cekilen, 0) - COALESCE(%1bakiye, 0)"_s.arg(prefix);
}

} // namespace

BankStatement bankStatement(const Database &shared, const QString &bankCode, const QDate &from,
                            const QDate &to)
{
    BankStatement s;
    const DayRange period = dayRange(from, to);
    const Scalar carried
        = shared.scalar(u"SELECT %1 FROM bankahareket WHERE bankakodu = ? AND tarih < ?"_s.arg(
                            shared.dialect().sumMoney(net({}), 2)),
                        {bankCode, period.params().value(0)});
    if (!carried.ok()) {
        s.error = carried.error;
        return s;
    }
    StatementLine first;
    first.date = from;
    first.text = u"Devreden"_s;
    first.balance = ToMoney(carried.value);
    s.lines << first;
    const Rows rows
        = shared.rows(u"SELECT id, tarih, kno, evrakno, aciklama, islem, hesap_isim, yatan, cekilen, bakiye "
                      "FROM bankahareket WHERE bankakodu = ? AND "_s
                          + DayRange::condition(u"tarih"_s) + u" ORDER BY tarih, id"_s,
                      QVariantList {bankCode} + period.params());
    if (!rows.ok()) {
        s.error = rows.error;
        return s;
    }
    Money balance = first.balance;
    s.lines.reserve(rows.size() + 1);
    for (const Row &r : rows) {
        StatementLine l {r.value(0),
                         r.value(1).toDate(),
                         ToMoney(r.value(2)),
                         r.value(3).toString(),
                         r.value(4).toString(),
                         r.value(5).toString(),
                         r.value(6).toString(),
                         ToMoney(r.value(7)),
                         ToMoney(r.value(8)),
                         ToMoney(r.value(9)),
                         {}};
        balance += l.in - l.out - l.deduction;
        l.balance = balance;
        s.in += l.in;
        s.out += l.out;
        s.deduction += l.deduction;
        s.lines << l;
    }
    return s;
}

PeriodSummary BankPeriodSummary(const Database &shared, const QDate &from, const QDate &to,
                                const QString &firmBranch)
{
    const QString branch = listedBranch(firmBranch);
    PeriodSummary out;
    const DayRange period = dayRange(from, to);
    const QVariant start = period.params().value(0), end = period.params().value(1);
    const Dialect &d = shared.dialect();
    const QString inPeriod = u"h.tarih >= ? AND h.tarih < ?"_s;
    const QString sql = u"SELECT c.bankakodu, c.bankaadi, c.\"not\", %1, %2, %3, %4 FROM bankatanit c "
                        "LEFT JOIN bankahareket h ON h.bankakodu = c.bankakodu AND h.tarih < ? %5"
                        "GROUP BY c.bankakodu, c.bankaadi, c.\"not\" ORDER BY c.bankakodu"_s.arg(
                            d.sumMoney(u"CASE WHEN h.tarih < ? THEN "_s + net(u"h."_s) + u" END"_s, 2),
                            d.sumMoney(u"CASE WHEN "_s + inPeriod + u" THEN h.yatan END"_s, 2),
                            d.sumMoney(u"CASE WHEN "_s + inPeriod + u" THEN h.cekilen END"_s, 2),
                            d.sumMoney(u"CASE WHEN "_s + inPeriod + u" THEN h.bakiye END"_s, 2),
                            branch.isEmpty() ? QString() : u"WHERE c.b1 = ? "_s);
    QVariantList params {start, start, end, start, end, start, end, end};
    if (!branch.isEmpty())
        params << branch;
    const Rows rows = shared.rows(sql, params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        SummaryRow s {r.value(0).toString(),
                      r.value(1).toString(),
                      r.value(2).toString().trimmed(),
                      ToMoney(r.value(3)),
                      ToMoney(r.value(4)),
                      ToMoney(r.value(5)),
                      ToMoney(r.value(6)),
                      {}};
        if (s.currency.isEmpty())
            s.currency = u"TL"_s;
        s.closing = s.opening + s.in - s.out - s.deduction;
        auto total = std::find_if(out.totals.begin(), out.totals.end(),
                                  [&](const CurrencyTotal &t) { return t.currency == s.currency; });
        if (total == out.totals.end())
            total = out.totals.insert(out.totals.end(), CurrencyTotal {s.currency, {}, {}, {}, {}, {}});
        total->opening += s.opening;
        total->in += s.in;
        total->out += s.out;
        total->deduction += s.deduction;
        total->closing += s.closing;
        out.rows << s;
    }
    return out;
}

QList<QVariantMap> summaryPrintRows(const PeriodSummary &summary)
{
    QList<QVariantMap> out;
    const auto row = [](const QString &code, const QString &name, const QString &currency, Money opening,
                        Money in, Money drawn, Money deduction, Money closing) {
        return QVariantMap {{u"kod"_s, code},
                            {u"ad"_s, name},
                            {u"adres"_s, currency},
                            {u"dbakiye"_s, QVariant::fromValue(opening)},
                            {u"borc"_s, QVariant::fromValue(in)},
                            {u"alacak"_s, QVariant::fromValue(drawn)},
                            {u"kesinti"_s, QVariant::fromValue(deduction)},
                            {u"bakiye"_s, QVariant::fromValue(closing)}};
    };
    for (const SummaryRow &r : summary.rows)
        out << row(r.code, r.name, r.currency, r.opening, r.in, r.out, r.deduction, r.closing);
    for (const CurrencyTotal &t : summary.totals)
        out << row(u"TOPLAM"_s, QString(), t.currency, t.opening, t.in, t.out, t.deduction, t.closing);
    return out;
}

} // namespace zepo::bank
