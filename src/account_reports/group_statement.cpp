#include "account_reports/group_statement.h"

#include "core/db/params.h"
#include "core/money.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

namespace {

const QStringList CashKinds {u"A-NK"_s, u"S-NK"_s, u"G-NK"_s, u"Ç-NK"_s};
const QStringList StockKinds {u"A-ST"_s, u"S-ST"_s, u"G-ST"_s, u"Ç-ST"_s};

QString kindsIn(const Dialect &d, const QStringList &kinds, QVariantList &params)
{
    params += QVariantList(kinds.cbegin(), kinds.cend());
    return d.left(u"belge"_s, u"4"_s) + u" IN ("_s + QStringList(kinds.size(), u"?"_s).join(u", "_s) + u')';
}

QString orDash(const QString &text)
{
    return text.isEmpty() ? u"-"_s : text;
}

} // namespace

QStringList statementKindTexts()
{
    return {u"TÜM İŞLEMLER"_s,   u"KASASIZ İŞLEMLER"_s, u"ÖDEME İŞLEMLERİ"_s,
            u"STOK İŞLEMLERİ"_s, u"FATURALAR"_s,        u"İSKONTOLAR"_s};
}

GroupStatementResult GroupStatement(const Database &shared, const GroupStatementRequest &r,
                                    int amountDecimals)
{
    GroupStatementResult out;
    if (!r.first.isValid() || !r.last.isValid() || r.first > r.last)
        return out;
    const Dialect &d = shared.dialect();
    const bool branchFirm = !branchSeesAll(r.firmBranch);
    const bool grouped = !r.groups.params().isEmpty();
    QStringList where;
    QVariantList params;
    switch (r.kind) {
    case StatementKind::All:
        break;
    case StatementKind::NoCash:
        where << kindsIn(d, CashKinds, params) + u" AND kasakayitno = 0 AND s2 = 0"_s;
        if (branchFirm) {
            // A branch leaves its transfers and carried balances out.
            where << u"COALESCE("_s + d.left(u"stokismi"_s, u"8"_s)
                    + u", '') <> ? AND COALESCE(stokismi, '') <> ?"_s;
            params << u"Virman /"_s << u"DEVREDEN BAKİYE"_s;
        }
        break;
    case StatementKind::Payments:
        where << kindsIn(d, CashKinds, params);
        break;
    case StatementKind::Stock:
        where << kindsIn(d, StockKinds, params);
        break;
    case StatementKind::Invoices:
        where << kindsIn(d, StockKinds.mid(0, 2), params);
        break;
    case StatementKind::Discounts:
        where << u"nevi1 = ?"_s;
        params << u"İSK"_s;
        break;
    }
    if (grouped) {
        QString cards = r.groups.condition() + u" AND kara = 'H'"_s;
        params += r.groups.params();
        if (branchFirm) {
            cards += u" AND b1 = ?"_s;
            params << r.firmBranch;
        }
        where << u"musterikodu IN (SELECT musterino FROM musteri WHERE "_s + cards + u')';
    }
    if (branchFirm) {
        where << u"b2 = ?"_s;
        params << r.firmBranch;
    }
    // A head office's group statement of every kind takes the group's rows of all dates.
    if (branchFirm || !grouped || r.kind != StatementKind::All) {
        where << u"tarih >= ? AND tarih < ?"_s;
        params << dayParam(r.first) << dayParam(r.last.addDays(1));
    }
    QString sql
        = u"SELECT tarih, fisno, fad, stokismi, miktar, fiyati, iskonto, kdv, borc, alacak, vadetarihi, "
          "belge, nevi2 FROM evraklar"_s;
    if (!where.isEmpty())
        sql += u" WHERE ("_s + where.join(u") AND ("_s) + u')';
    sql += u" ORDER BY tarih, kayitno, id"_s;
    QSqlQuery q = shared.query(sql, params, &out.error);
    if (!out.error.isEmpty())
        return out;
    Money balance;
    while (q.next()) {
        const Money debit = ToMoney(q.value(8)), credit = ToMoney(q.value(9));
        balance += debit - credit;
        const bool noRates = q.value(6).isNull() && q.value(7).isNull();
        const QDate due = dateOf(q.value(10));
        out.rows << QStringList {formatShortDate(dateOf(q.value(0))),
                                 q.value(1).toString(),
                                 q.value(2).toString(),
                                 q.value(3).toString(),
                                 ToMoney(q.value(4)).toPlainString(),
                                 ToMoney(q.value(5)).toPlainString(),
                                 noRates ? u"0"_s : ToMoney(q.value(6)).toPlainString(),
                                 noRates ? u"0"_s : ToMoney(q.value(7)).toPlainString(),
                                 debit.format(amountDecimals),
                                 credit.format(amountDecimals),
                                 balance.format(amountDecimals),
                                 due.isValid() ? formatShortDate(due) : QString(),
                                 q.value(11).toString(),
                                 q.value(12).toString()};
    }
    return out;
}

ReportTables GroupPrintTables(const QList<QStringList> &rows, const GroupPrintRequest &r)
{
    Money carriedDebit, carriedCredit;
    QList<QVariantMap> out;
    for (const QStringList &row : rows) {
        const QDate day = parseShortDate(row.value(GDateCol));
        if (day < r.first) {
            carriedDebit += ToMoney(row.value(GDebitCol));
            carriedCredit += ToMoney(row.value(GCreditCol));
            continue;
        }
        if (day > r.last)
            continue;
        out << QVariantMap {{u"kod"_s, u"-"_s},
                            {u"ad"_s, orDash(r.groups.group1)},
                            {u"sehir"_s, orDash(r.groups.group2)},
                            {u"adres"_s, orDash(r.groups.group3)},
                            {u"firma"_s, row.value(GTitleCol)},
                            {u"tel1"_s, r.kind},
                            {u"tel2"_s, r.project ? row.value(GProjectCol) : u"-"_s},
                            {u"tel3"_s, u"-"_s},
                            {u"fis"_s, row.value(GSlipCol)},
                            {u"tarih"_s, row.value(GDateCol)},
                            {u"ack"_s, row.value(GTextCol).left(100)},
                            {u"qmik"_s, QVariant::fromValue(ToMoney(row.value(GQuantityCol)))},
                            {u"miktar"_s, QVariant::fromValue(ToMoney(row.value(GPriceCol)))},
                            {u"borc"_s, QVariant::fromValue(ToMoney(row.value(GDebitCol)))},
                            {u"alacak"_s, QVariant::fromValue(ToMoney(row.value(GCreditCol)))}};
    }
    // The balance runs on from what the earlier rows carried.
    Money balance = carriedDebit - carriedCredit;
    for (QVariantMap &row : out) {
        balance += row[u"borc"_s].value<Money>() - row[u"alacak"_s].value<Money>();
        row[u"bakiye"_s] = row[u"sbakiye"_s] = QVariant::fromValue(balance);
        row[u"dborc"_s] = QVariant::fromValue(carriedDebit);
        row[u"dalacak"_s] = QVariant::fromValue(carriedCredit);
        row[u"dbakiye"_s] = QVariant::fromValue(carriedDebit - carriedCredit);
    }
    return {{u"hrkrpt"_s, out}};
}

void fillGroupSheet(Workbook &book, const QString &kind, const QDate &day, const QDate &first,
                    const QDate &last, const AccountGroupFilter &groups, const QStringList &headings,
                    const QList<QStringList> &rows)
{
    book.setText(1, 1, kind);
    book.setText(1, 2, u"CARİ GRUP EKSTRESİ"_s);
    book.setText(1, 4, u"Tarih :"_s + formatShortDate(day));
    book.setText(1, 5, u"Tarih Aralığı:"_s + formatShortDate(first) + u" - "_s + formatShortDate(last));
    book.setText(2, 2, u"Grup1 :"_s + groups.group1);
    book.setText(2, 3, u"Grup2 :"_s + groups.group2);
    book.setText(2, 4, u"Grup3 :"_s + groups.group3);
    const auto write = [&](int sheetRow, const QStringList &cells) {
        for (int c = 0; c < headings.size(); ++c)
            if (!headings[c].isEmpty())
                book.setText(sheetRow, c + 1, cells.value(c));
    };
    write(4, headings);
    for (qsizetype r = 0; r < rows.size(); ++r)
        write(5 + int(r), rows[r]);
}

} // namespace zepo::account_reports
