#include "account_reports/account_prints.h"

#include "account_reports/account_reports.h"
#include "core/money.h"
#include "core/workbook/workbook.h"

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

ReportTables LetterTables(const QList<QStringList> &markedRows, const QDate &date, const QString &currency,
                          const QString &firmTitle)
{
    const QVariantMap sender {{u"kod"_s, u"0"_s},
                              {u"ad"_s, firmTitle.left(100)},
                              {u"borc"_s, amount(Money())},
                              {u"alacak"_s, amount(Money())},
                              {u"bakiye"_s, amount(Money())}};
    QList<QVariantMap> letters;
    const QString day = date.toString(u"dd/MM/yyyy"_s), word = currencyWord(currency);
    for (const QStringList &r : markedRows)
        letters << QVariantMap {
            {u"tarih"_s, day},
            {u"seri"_s, r.value(CodeCol)},
            {u"no"_s, word},
            {u"firma"_s, r.value(TitleCol)},
            {u"isk"_s, amount(Money())},
            {u"kdv"_s, amount(Money())},
            {u"tutar"_s, amount(ToMoney(r.value(DebitCol)) + ToMoney(r.value(CreditCol)))}};
    return {{u"flist"_s, letters}, {u"musba"_s, {sender}}};
}

ReportTables DatedListTables(const QList<QStringList> &rows, const QDate &date)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    const QString day = QLocale(QLocale::Turkish).toString(date, u"dd MMMM yyyy"_s);
    for (const QStringList &r : rows)
        out << QVariantMap {{u"tarih"_s, day},
                            {u"seri"_s, r.value(CodeCol)},
                            {u"no"_s, r.value(PhoneCol)},
                            {u"firma"_s, r.value(TitleCol)},
                            {u"isk"_s, amount(ToMoney(r.value(CreditCol)))},
                            {u"kdv"_s, amount(Money())},
                            {u"tutar"_s, amount(ToMoney(r.value(DebitCol)))}};
    return {{u"flist"_s, out}};
}

ReportTables RiskTables(const QList<QStringList> &rows)
{
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (const QStringList &r : rows)
        out << QVariantMap {{u"kod"_s, r.value(0)},
                            {u"firma"_s, r.value(1).left(70)},
                            {u"ad"_s, r.value(5).left(50)},
                            {u"cep"_s, r.value(6)},
                            {u"bak"_s, r.value(7)}};
    return {{u"muslist"_s, out}};
}

void fillDatedSheet(Workbook &book, const DatedSheetFilters &f, const QList<QStringList> &rows,
                    int amountDecimals)
{
    book.setText(1, 2, f.type);
    book.setText(1, 4, u"Alt Limit:"_s + f.limit);
    book.setText(2, 1, u"Tarih:"_s + f.date.toString(u"dd/MM/yyyy"_s));
    book.setText(2, 2, u"Grup1 :"_s + f.group1);
    book.setText(2, 3, u"Grup2 :"_s + f.group2);
    book.setText(2, 4, u"Grup3 :"_s + f.group3);
    book.setText(3, 1, u"Para Birimi:"_s + f.currency);
    const QStringList headings {u"Cari Kod"_s, u"Firma Ünvanı"_s, u"Cari İsim"_s,
                                u"Telefon"_s,  u"Borç Bakiye"_s,  u"Alacak Bakiye"_s};
    for (int c = 0; c < headings.size(); ++c)
        book.setText(4, c + 1, headings[c]);
    int row = 5;
    Money debit, credit;
    for (const QStringList &r : rows) {
        for (int c = 0; c < DatedColumnCount; ++c)
            book.setText(row, c + 1, r.value(c));
        debit += ToMoney(r.value(DebitCol));
        credit += ToMoney(r.value(CreditCol));
        ++row;
    }
    book.setText(row, 4, u"Toplamlar:"_s);
    book.setText(row, 5, debit.format(amountDecimals));
    book.setText(row, 6, credit.format(amountDecimals));
}

} // namespace zepo::account_reports
