#include "cash/overviews/income_expense_overviews.h"

#include "cash/income_expense/income_expense_work.h"
#include "core/db/params.h"
#include "core/routines.h"

#include <QHash>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

// Anything but an exact "GELİR" counts as expense, an empty group too.
QString kindOf(const QVariant &group)
{
    return group.toString() == incomeKind ? incomeKind : expenseKind;
}

} // namespace

bool CardTotal::income() const
{
    return kind == incomeKind;
}

DayIncomeExpense ListDayIncomeExpense(const Database &firm, const QDate &day)
{
    DayIncomeExpense out;
    if (!day.isValid())
        return out;
    QSqlQuery q = firm.query(u"SELECT masrafkodu, masrafismi, grubu, aciklama, tutari FROM masrafhareketi "
                             "WHERE %1 ORDER BY tarih, id"_s.arg(DayRange::condition(u"tarih"_s)),
                             dayRange(day).params(), &out.error);
    if (!out.error.isEmpty())
        return out;
    while (q.next()) {
        DayIncomeExpenseRow r {q.value(0).toString(), q.value(1).toString(), kindOf(q.value(2)),
                               q.value(3).toString(), ToMoney(q.value(4))};
        (r.kind == incomeKind ? out.totalIncome : out.totalExpense) += r.amount;
        out.rows << std::move(r);
    }
    return out;
}

IncomeExpensePeriod AnalyseIncomeExpensePeriod(const Database &firm, const QDate &from, const QDate &to)
{
    IncomeExpensePeriod out;
    if (!from.isValid() || !to.isValid() || to < from)
        return out;
    QSqlQuery q = firm.query(u"SELECT masrafkodu, masrafismi, grubu, tutari FROM masrafhareketi WHERE %1 "
                             "ORDER BY tarih, id"_s.arg(DayRange::condition(u"tarih"_s)),
                             dayRange(from, to).params(), &out.error);
    if (!out.error.isEmpty())
        return out;
    QHash<QString, qsizetype> at;
    while (q.next()) {
        const QString code = q.value(0).toString();
        const Money amount = ToMoney(q.value(3));
        const auto found = at.constFind(code);
        if (found != at.cend()) {
            out.cards[*found].total += amount;
            continue;
        }
        at.insert(code, out.cards.size());
        out.cards << CardTotal {code, q.value(1).toString(), kindOf(q.value(2)), amount};
    }
    for (const CardTotal &c : out.cards)
        (c.income() ? out.totalIncome : out.totalExpense) += c.total;
    return out;
}

QList<IncomeExpenseLine> IncomeExpenseLines(const Database &firm, const QDate &from, const QDate &to,
                                            QString *error)
{
    QList<IncomeExpenseLine> out;
    const ExecResult renamed = firm.exec(
        u"UPDATE masrafhareketi SET masrafismi = (SELECT MIN(c.masrafismi) FROM masraflar c "
        "WHERE c.masrafkodu = masrafhareketi.masrafkodu) "
        "WHERE EXISTS (SELECT 1 FROM masraflar c WHERE c.masrafkodu = masrafhareketi.masrafkodu)"_s);
    if (!renamed.ok) {
        if (error)
            *error = renamed.error;
        return out;
    }
    if (!from.isValid() || !to.isValid() || to < from)
        return out;
    QString failed;
    QSqlQuery q
        = firm.query(u"SELECT tarih, aciklama, masrafismi, grubu, tutari FROM masrafhareketi WHERE %1 "
                     "ORDER BY tarih, id"_s.arg(DayRange::condition(u"tarih"_s)),
                     dayRange(from, to).params(), &failed);
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return out;
    }
    const QDate origin(1950, 1, 1);
    while (q.next()) {
        IncomeExpenseLine l;
        l.day = q.value(0).toDate();
        l.daysSince1950 = int(origin.daysTo(l.day));
        l.text = q.value(1).toString().left(100);
        l.name = q.value(2).toString().left(50);
        l.kind = q.value(3).toString();
        l.amount = ToMoney(q.value(4));
        out << std::move(l);
    }
    return out;
}

namespace {

QString periodText(const QDate &from, const QDate &to)
{
    return formatShortDate(from) + u" - "_s + formatShortDate(to);
}

} // namespace

QList<QVariantMap> incomeExpenseByCardPrintRows(const IncomeExpensePeriod &period, const QDate &from,
                                                const QDate &to)
{
    const QString span = periodText(from, to);
    QList<QVariantMap> rows;
    rows.reserve(period.cards.size());
    for (const CardTotal &c : period.cards) {
        const bool income = c.income();
        rows << QVariantMap {{u"kod"_s, c.code},
                             {u"ad"_s, c.name},
                             {u"adres"_s, c.kind},
                             {u"sad"_s, span},
                             {u"fiyat"_s, QVariant::fromValue(income ? c.total : Money())},
                             {u"gtop"_s, QVariant::fromValue(income ? Money() : c.total)}};
    }
    return rows;
}

QList<QVariantMap> incomeExpenseLinePrintRows(const QList<IncomeExpenseLine> &lines, const QDate &from,
                                              const QDate &to)
{
    const QString span = periodText(from, to);
    QList<QVariantMap> rows;
    rows.reserve(lines.size());
    for (const IncomeExpenseLine &l : lines)
        rows << QVariantMap {{u"tarih"_s, span},
                             {u"odemeg"_s, l.daysSince1950},
                             {u"ack"_s, l.text},
                             {u"fis"_s, l.name},
                             {u"tutar"_s, QVariant::fromValue(l.amount)},
                             {u"durum"_s, l.kind},
                             {u"islem"_s, formatShortDate(l.day)}};
    return rows;
}

} // namespace zepo::cash
