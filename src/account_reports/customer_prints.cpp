#include "account_reports/customer_prints.h"

#include "core/money.h"
#include "core/workbook/workbook.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

QVariant amountOf(const QString &shown)
{
    return amount(ToMoney(shown));
}

} // namespace

ReportTables DueAccountsTables(const QList<QStringList> &rows)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const QStringList &r : rows)
        out << QVariantMap {{u"tarih"_s, ToMoney(r.value(DueTerm)).toPlainString()},
                            {u"seri"_s, r.value(DueCode).left(30)},
                            {u"no"_s, r.value(DuePhone)},
                            {u"firma"_s, r.value(DueTitle).left(100)},
                            {u"isk"_s, amountOf(r.value(DueBalance))},
                            {u"tutar"_s, amountOf(r.value(DueDebit))},
                            {u"kdv"_s, amountOf(r.value(DueCredit))}};
    return {{u"flist"_s, out}};
}

bool fillDueSheet(Workbook &book, const DueSheetFilters &f, const QStringList &headings,
                  const QList<QStringList> &rows, int amountDecimals)
{
    if (rows.isEmpty())
        return false;
    book.setText(1, 2, u"CARİ VADESİ GELEN HESAPLAR RAPORU"_s);
    const QString labels[3][2] = {
        {u"Grup1 :"_s, u"Rapor :"_s}, {u"Grup2 :"_s, u"Tarih :"_s}, {u"Grup3 :"_s, u"Bakiye Alt Limiti :"_s}};
    const QString values[3][2] = {{f.group1, f.type},
                                  {f.group2, f.today.toString(u"dd/MM/yyyy"_s)},
                                  {f.group3, ToMoney(f.limit).toPlainString()}};
    for (int i = 0; i < 3; ++i) {
        book.setText(2 + i, 1, labels[i][0]);
        book.setText(2 + i, 2, values[i][0]);
        book.setText(2 + i, 3, labels[i][1]);
        book.setText(2 + i, 4, values[i][1]);
    }
    QList<int> shown;
    for (int c = 0; c < headings.size(); ++c)
        if (!headings[c].isEmpty())
            shown << c;
    for (int i = 0; i < shown.size(); ++i)
        book.setText(6, i + 1, headings[shown[i]]);
    Money debit, credit;
    int row = 7;
    for (const QStringList &r : rows) {
        for (int i = 0; i < shown.size(); ++i)
            book.setText(row, i + 1, r.value(shown[i]));
        debit += ToMoney(r.value(DueDebit));
        credit += ToMoney(r.value(DueCredit));
        ++row;
    }
    book.setText(row, 4, u"Vadesi Gelen Borçlular :"_s);
    book.setText(row, 5, debit.format(amountDecimals));
    book.setText(row + 1, 4, u"Vadesi Gelen Alacaklılar :"_s);
    book.setText(row + 1, 5, credit.format(amountDecimals));
    return true;
}

QString monthText(const QDate &month)
{
    return QLocale(QLocale::Turkish).toString(month, u"MMMM yyyy"_s);
}

ReportTables MonthlySalesTables(const QList<QStringList> &rows, const QDate &month)
{
    QList<QVariantMap> out;
    const QString when = monthText(month);
    for (const QStringList &r : rows) {
        const Money sales = ToMoney(r.value(SalesPlain));
        if (sales <= Money())
            continue;
        out << QVariantMap {{u"tarih"_s, when},
                            {u"seri"_s, r.value(SalesCode)},
                            {u"no"_s, r.value(SalesName)},
                            {u"firma"_s, r.value(SalesTitle)},
                            {u"isk"_s, amount(Money())},
                            {u"kdv"_s, amount(Money())},
                            {u"tutar"_s, amount(sales)}};
    }
    return {{u"flist"_s, out}};
}

ReportTables DailySalesTables(const QList<QStringList> &rows, const QDate &month,
                              const DailySalesResult &days)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    const QString when = monthText(month);
    static const std::array<Money, 31> none {};
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows[i];
        const auto found = days.days.constFind(r.value(SalesCode));
        const std::array<Money, 31> &day = found == days.days.cend() ? none : *found;
        QVariantMap row {{u"kod"_s, when},
                         {u"firma"_s, r.value(SalesTitle)},
                         {u"ad"_s, r.value(SalesName)},
                         {u"kno"_s, i + 1}};
        for (int d = 0; d < 31; ++d)
            row.insert(u"a"_s + QString::number(d + 1), amount(day[std::size_t(d)]));
        out << row;
    }
    return {{u"satisrap"_s, out}};
}

ReportTables BalancePaymentsTables(const QList<QStringList> &rows, const QDate &today)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    const QString day = QLocale(QLocale::Turkish).toString(today, u"dd MMMM yyyy"_s);
    for (const QStringList &r : rows)
        out << QVariantMap {{u"tarih"_s, day},
                            {u"seri"_s, r.value(PayPhone)},
                            {u"no"_s, r.value(PayName)},
                            {u"firma"_s, r.value(PayTitle)},
                            {u"isk"_s, amountOf(r.value(PayDays))},
                            {u"kdv"_s, amountOf(r.value(PayAmount))},
                            {u"tutar"_s, amountOf(r.value(PayBalance))}};
    return {{u"flist"_s, out}};
}

ReportTables DiscountTermsTables(const QList<QStringList> &rows)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const QStringList &r : rows)
        out << QVariantMap {{u"tarih"_s, r.value(TermDiscount)},
                            {u"seri"_s, r.value(TermCode)},
                            {u"no"_s, r.value(TermDays)},
                            {u"firma"_s, r.value(TermTitle)},
                            {u"isk"_s, amountOf(r.value(TermDiscountPlain))},
                            {u"kdv"_s, amountOf(r.value(TermLastMonthPlain))},
                            {u"tutar"_s, amountOf(r.value(TermBalancePlain))}};
    return {{u"flist"_s, out}};
}

} // namespace zepo::account_reports
