#include "lookups/income_expense_list.h"

#include "lookups/list_query.h"

using namespace Qt::StringLiterals;

namespace zepo::lookups {

QString allKinds()
{
    return u"TÜM LİSTE"_s;
}

QString incomeKind()
{
    return u"GELİR"_s;
}

QString expenseKind()
{
    return u"GİDER"_s;
}

QString recomputeIncomeExpenseTotals(const Database &firm)
{
    const QString sum = firm.dialect().sumMoney(u"h.tutari"_s, 2);
    return transact(firm, [&] {
        return firm
            .exec(u"UPDATE masraflar SET tutari = COALESCE((SELECT "_s + sum
                  + u" FROM masrafhareketi h WHERE h.masrafkodu = masraflar.masrafkodu), 0)"_s)
            .error;
    });
}

IncomeExpenseRows incomeExpenseRows(const Database &firm, const IncomeExpenseQuery &query)
{
    IncomeExpenseRows out;
    Conditions c;
    if (query.kind == incomeKind() || query.kind == expenseKind())
        c.add(u"grubu = ?"_s, {query.kind});
    else if (query.kind != allKinds())
        return out;
    addTextSearch(c, firm.dialect(), u"masrafismi"_s, query.text,
                  query.contains ? Match::Contains : Match::StartsWith);
    const Rows rows = firm.rows(u"SELECT masrafkodu, masrafismi, grubu, tutari FROM masraflar"_s + c.where()
                                    + u" ORDER BY id"_s,
                                c.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    QList<IncomeExpenseRow> found;
    QStringList names;
    for (const Row &r : rows) {
        found << IncomeExpenseRow {r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                                   ToMoney(r.value(3))};
        names << found.last().name;
    }
    for (int i : turkishOrder(names)) {
        const IncomeExpenseRow &card = found[i];
        (card.isIncome() ? out.incomeTotal : out.expenseTotal) += card.total;
        out.rows << card;
    }
    return out;
}

QList<QVariantMap> incomeExpensePrintRows(const QList<QStringList> &listRows)
{
    QList<QVariantMap> rows;
    const QVariant zero = QVariant::fromValue(Money());
    for (const QStringList &r : listRows) {
        const Money income = ToMoney(r.value(2));
        const Money expense = ToMoney(r.value(3));
        const bool isIncome = income > Money();
        QVariantMap row {{u"kod"_s, r.value(0)},
                         {u"ad"_s, r.value(1)},
                         {u"adres"_s, r.value(4)},
                         {u"tutar"_s, QVariant::fromValue(income)},
                         {u"fiyat"_s, isIncome ? zero : QVariant::fromValue(expense)},
                         {u"gtop"_s, isIncome ? QVariant::fromValue(income) : zero}};
        for (const char *text :
             {"vda", "vno", "ttarih", "ftarih", "skod", "sad", "nakliyeci", "plaka", "talan"})
            row.insert(QString::fromLatin1(text), u"0"_s);
        for (const char *amount :
             {"miktar", "isk", "kdv", "nak", "nakkdv", "toplam", "top", "iskf", "aratop", "kdvf"})
            row.insert(QString::fromLatin1(amount), zero);
        rows << row;
    }
    return rows;
}

} // namespace zepo::lookups
