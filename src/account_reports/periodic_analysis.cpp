#include "account_reports/periodic_analysis.h"

#include "account_reports/debt_ageing.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

PeriodicResult PeriodicAccountAnalysis(const Database &shared, const PeriodicRequest &r, int amountDecimals)
{
    PeriodicResult out;
    if (!r.first.isValid() || !r.last.isValid() || r.first > r.last)
        return out;
    const Dialect &d = shared.dialect();
    const QVariant first = dayParam(r.first);
    const auto before = [&d](const QString &column) {
        return d.sumMoney(u"CASE WHEN tarih < ? THEN "_s + column + u" ELSE 0 END"_s);
    };
    const auto within = [&d](const QString &column) {
        return d.sumMoney(u"CASE WHEN tarih >= ? THEN "_s + column + u" ELSE 0 END"_s);
    };
    // The ledger summed once per account up to the end of the last day, split at the first.
    QVariantList params {first, first, first, first, dayParam(r.last.addDays(1))};
    QString where = r.groups.condition(u"m."_s) + u" AND m.kara = 'H' AND m.musterino NOT IN ('P', 'V')"_s;
    params += r.groups.params();
    if (isBranchFirm(r.firmBranch)) {
        where += u" AND m.b1 = ?"_s;
        params << r.firmBranch;
    }
    QSqlQuery q
        = shared.query(u"SELECT m.musterino, m.firmaismi, s.db, s.ca, s.pd, s.pc FROM musteri m LEFT JOIN "
                       "(SELECT musterikodu, "_s
                           + before(u"borc"_s) + u" AS db, "_s + before(u"alacak"_s) + u" AS ca, "_s
                           + within(u"borc"_s) + u" AS pd, "_s + within(u"alacak"_s)
                           + u" AS pc FROM evraklar WHERE tarih < ? GROUP BY musterikodu) s "
                             "ON s.musterikodu = m.musterino WHERE "_s
                           + where + u" ORDER BY m.firmaismi, m.musterino"_s,
                       params, &out.error);
    if (!out.error.isEmpty())
        return out;
    while (q.next()) {
        const Money debit = ToMoney(q.value(4)), credit = ToMoney(q.value(5));
        if (r.movedOnly && debit.isZero() && credit.isZero())
            continue;
        // "Kalan" from the amounts as shown.
        const Money carried = (ToMoney(q.value(2)) - ToMoney(q.value(3))).rounded(amountDecimals);
        const Money left = carried + debit.rounded(amountDecimals) - credit.rounded(amountDecimals);
        QStringList row(PeriodicColumnCount);
        row[PTitleCol] = q.value(1).toString();
        row[PCarriedCol] = carried.format(amountDecimals);
        row[PDebitCol] = debit.format(amountDecimals);
        row[PCreditCol] = credit.format(amountDecimals);
        row[PLeftCol] = left.format(amountDecimals);
        row[PCodeCol] = q.value(0).toString();
        out.rows << row;
    }
    return out;
}

ReportTables PeriodicPrintTables(const QList<QStringList> &rows, const QDate &first, const QDate &last)
{
    const QString period = formatShortDate(first) + u" - "_s + formatShortDate(last);
    QList<QVariantMap> out;
    out.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) {
        const QStringList &r = rows[i];
        QVariantMap row {{u"kod"_s, r.value(PCodeCol)},
                         {u"ad"_s, period},
                         {u"firma"_s, r.value(PTitleCol)},
                         {u"qmik"_s, QVariant::fromValue(Money::fromInt(i + 1))},
                         {u"miktar"_s, QVariant::fromValue(ToMoney(r.value(PCarriedCol)))},
                         {u"borc"_s, QVariant::fromValue(ToMoney(r.value(PDebitCol)))},
                         {u"alacak"_s, QVariant::fromValue(ToMoney(r.value(PCreditCol)))},
                         {u"bakiye"_s, QVariant::fromValue(ToMoney(r.value(PLeftCol)))}};
        for (const char *zero : {"adres", "sehir", "tel1", "tel2", "tel3", "tarih", "fis", "ack"})
            row.insert(QString::fromLatin1(zero), u"0"_s);
        for (const char *zero : {"dalacak", "dborc", "dbakiye", "sbakiye"})
            row.insert(QString::fromLatin1(zero), QVariant::fromValue(Money()));
        out << row;
    }
    return {{u"hrkrpt"_s, out}};
}

void fillPeriodicSheet(Workbook &book, const PeriodicSheetFilters &f, const QStringList &headings,
                       const QList<QStringList> &rows, int amountDecimals)
{
    book.setText(1, 2, u"DÖNEMSEL CARİ ANALİZ"_s);
    book.setText(2, 1, u"Grup-1 :"_s + f.groups.group1);
    book.setText(2, 5, u"Tarih :"_s + formatShortDate(f.day));
    book.setText(3, 1, u"Grup-2 :"_s + f.groups.group2);
    book.setText(3, 5, u"Tarih Aralığı :"_s + formatShortDate(f.first) + u" - "_s + formatShortDate(f.last));
    book.setText(4, 1, u"Grup-3 :"_s + f.groups.group3);
    if (f.movedOnly)
        book.setText(4, 5, u"Yalnız Hareket Olan Cariler"_s);
    for (int c = 0; c <= PLeftCol; ++c)
        book.setText(6, c + 1, headings.value(c));
    int row = 7;
    Money debit, credit;
    for (const QStringList &r : rows) {
        for (int c = 0; c <= PLeftCol; ++c)
            book.setText(row, c + 1, r.value(c));
        debit += ToMoney(r.value(PDebitCol));
        credit += ToMoney(r.value(PCreditCol));
        ++row;
    }
    book.setText(row, 2, u"Toplamlar"_s);
    book.setText(row, 3, debit.format(amountDecimals));
    book.setText(row, 4, credit.format(amountDecimals));
}

} // namespace zepo::account_reports
