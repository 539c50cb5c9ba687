#include "account_reports/plans/plan_prints.h"

#include "core/money.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

using namespace Qt::StringLiterals;

namespace zepo::account_reports::plans {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

bool within(const QStringList &row, const QDate &first, const QDate &last)
{
    const QDate due = parseShortDate(row.value(DueCol));
    return due.isValid() && due >= first && due <= last;
}

} // namespace

ReportTables PlanPrintTables(const QList<QStringList> &rows, const QDate &first, const QDate &last,
                             int amountDecimals)
{
    const QString range = formatShortDate(first) + u" - "_s + formatShortDate(last);
    Money collected, paid;
    QList<QVariantMap> out;
    for (const QStringList &r : rows) {
        if (!within(r, first, last))
            continue;
        const Money collection = ToMoney(r.value(CollectionCol)), payment = ToMoney(r.value(PaymentCol));
        const bool settled = r.value(StateCol) != u"-";
        if (settled && collection > Money())
            collected += collection;
        if (settled && payment > Money())
            paid += payment;
        out << QVariantMap {{u"fis"_s, u"0"_s},
                            {u"mkod"_s, u"0"_s},
                            {u"mad"_s, u"0"_s},
                            {u"pmp"_s, u"0"_s},
                            {u"tbn"_s, u"0"_s},
                            {u"skod"_s, u"0"_s},
                            {u"sad"_s, r.value(StateCol)},
                            {u"mik"_s, amount(collected)},
                            {u"fiy"_s, amount(payment)},
                            {u"tut"_s, amount(collection)},
                            {u"ack"_s, r.value(TextCol).left(100)},
                            {u"islem"_s, u"0"_s},
                            {u"sira"_s, paid.format(amountDecimals)},
                            {u"vardiye"_s, u"0"_s},
                            {u"tarih"_s, r.value(DueCol)},
                            {u"pkod"_s, u"0"_s},
                            {u"pad"_s, range},
                            {u"nislem"_s, u"0"_s}};
    }
    return {{u"satis"_s, out}};
}

void fillPlanSheet(Workbook &book, const QString &filter, const QDate &day, const QDate &first,
                   const QDate &last, const QList<QStringList> &rows, int amountDecimals)
{
    book.setText(1, 2, u"TAHSİLAT/ÖDEME PLANI"_s);
    book.setText(2, 4, u"Tarih :"_s + formatShortDate(day));
    book.setText(3, 1, u"İşlem :"_s + filter);
    book.setText(3, 4, u"Tarih Aralığı :"_s + formatShortDate(first) + u" - "_s + formatShortDate(last));
    const QStringList headings {u"Vade"_s, u"Açıklama"_s, u"Tahsilat"_s, u"Ödeme"_s, u"Durum"_s, u"İşlem"_s};
    for (int c = 0; c < headings.size(); ++c)
        book.setText(5, c + 1, headings[c]);
    const int columns[] = {DueCol, TextCol, CollectionCol, PaymentCol, StateCol, KindCol};
    int row = 6;
    Money collections, payments;
    for (const QStringList &r : rows) {
        if (!within(r, first, last))
            continue;
        for (int c = 0; c < 6; ++c)
            book.setText(row, c + 1, r.value(columns[c]));
        collections += ToMoney(r.value(CollectionCol));
        payments += ToMoney(r.value(PaymentCol));
        ++row;
    }
    book.setText(row, 2, u"Toplamlar:"_s);
    book.setText(row, 3, collections.format(amountDecimals));
    book.setText(row, 4, payments.format(amountDecimals));
}

ReportTables MonthlyPrintTables(const QList<QStringList> &rows, const PlanTotals &totals, const QDate &picked)
{
    const QString period = periodText(picked);
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const QStringList &r : rows)
        out << QVariantMap {{u"vdtrh"_s, r.value(DueCol)},
                            {u"ack"_s, r.value(TextCol).left(100)},
                            {u"tah"_s, amount(ToMoney(r.value(CollectionCol)))},
                            {u"ode"_s, amount(ToMoney(r.value(PaymentCol)))},
                            {u"durum"_s, r.value(StateCol)},
                            {u"odenen"_s, amount(totals.paid)},
                            {u"tahsilat"_s, amount(totals.collected)},
                            {u"ttah"_s, amount(totals.collections)},
                            {u"tode"_s, amount(totals.payments)},
                            {u"donem"_s, period}};
    return {{u"aorap"_s, out}};
}

} // namespace zepo::account_reports::plans
