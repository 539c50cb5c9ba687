#include "lookups/staff_list.h"

#include "core/routines.h"
#include "lookups/account_list.h"
#include "lookups/list_query.h"
#include "lookups/period_statement.h"

using namespace Qt::StringLiterals;

namespace zepo::lookups {

QDate staffCardDay(const QVariant &stored)
{
    const QString text = stored.toString().trimmed();
    const QDate day = parseShortDate(text);
    return day.isValid() ? day : QDate::fromString(text, Qt::ISODate);
}

bool staffHasLeft(const QVariant &sno, const QDate &today)
{
    const QDate day = staffCardDay(sno);
    return day.isValid() && day < today;
}

QStringList staffBranchChoices(const QString &firmBranch, const QString &userName,
                               const QStringList &branchList, int branchCount)
{
    QStringList out;
    if (firmBranch == u"-")
        return out;
    if (firmBranch == u"MERKEZ")
        out << allBranchesText();
    out << firmBranch;
    if (userName.startsWith(u"MERKEZ")) {
        for (int i = 0; i < branchCount && i < branchList.size(); ++i) {
            const QString &branch = branchList.at(i);
            if (!branch.isEmpty() && branch != u"MERKEZ" && branch != firmBranch)
                out << branch;
        }
    }
    return out;
}

StaffRows staffListRows(const Database &shared, const StaffListQuery &query, const QDate &today)
{
    StaffRows out;
    Conditions c;
    if (!query.branch.isEmpty())
        c.add(u"grup = ?"_s, {query.branch});
    // The engine narrows to the letters in any case; the exact start is told below.
    addTextSearch(c, shared.dialect(), u"ad"_s, query.text, Match::StartsWith);
    const Rows rows = shared.rows(
        u"SELECT kod, ad, grup, gorev, maas, bakiye, sno, adres, tel, ceptel, istar FROM personeltanit"_s
            + c.where() + u" ORDER BY id"_s,
        c.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    QList<StaffListRow> found;
    QStringList keys;
    for (const Row &r : rows) {
        const QString name = r.value(1).toString();
        if (!name.startsWith(query.text))
            continue;
        const bool left = staffHasLeft(r.value(6), today);
        if (left && !query.leavers)
            continue;
        found << StaffListRow {
            r.value(0).toString(), name, r.value(2).toString(), r.value(3).toString(), ToMoney(r.value(4)),
            ToMoney(r.value(5)),   left, r.value(7).toString(), r.value(8).toString(), r.value(9).toString(),
            r.value(10).toString()};
        keys << (query.byCode ? found.last().code : name);
    }
    for (int i : turkishOrder(keys))
        out.rows << found[i];
    return out;
}

QList<QVariantMap> staffListPrintRows(const QList<QStringList> &listRows, bool leavers)
{
    QList<QVariantMap> rows;
    const QVariant zero = QVariant::fromValue(Money());
    for (const QStringList &r : listRows) {
        if (!leavers && r.value(6) != u"1")
            continue;
        const QVariant salary = QVariant::fromValue(ToMoney(r.value(4)));
        QVariantMap row {{u"kod"_s, r.value(0)},
                         {u"ad"_s, r.value(1).left(50)},
                         {u"firma"_s, r.value(2)},
                         {u"adres"_s, r.value(3)},
                         {u"dborc"_s, salary},
                         {u"alacak"_s, salary},
                         {u"bakiye"_s, QVariant::fromValue(ToMoney(r.value(5)))}};
        for (const char *text : {"sehir", "tel1", "tel2", "tel3", "fis", "tarih", "ack"})
            row.insert(QString::fromLatin1(text), u"0"_s);
        for (const char *amount : {"dalacak", "dbakiye", "sbakiye", "qmik", "miktar", "borc"})
            row.insert(QString::fromLatin1(amount), zero);
        rows << row;
    }
    return rows;
}

QList<QVariantMap> staffMizanRows(const Database &shared, const QList<QStringList> &listRows,
                                  const QDate &first, const QDate &last, QString *error)
{
    QStringList codes;
    for (const QStringList &r : listRows)
        codes << r.value(0);
    const PeriodLedger ledger {u"personelhareket"_s,
                               u"kod"_s,
                               u"tarih, kno"_s,
                               {u"borc"_s, u"alacak"_s, u"tarih"_s, u"fis"_s, u"ack"_s},
                               {u"borc"_s, u"alacak"_s}};
    const Periods periods = readPeriods(shared, ledger, codes, first, last);
    if (!periods.ok()) {
        if (error)
            *error = periods.error;
        return {};
    }
    QList<StatementCard> cards;
    for (const QStringList &r : listRows) {
        const QString name = r.value(1).left(50);
        cards << StatementCard {r.value(0),
                                {{u"ad"_s, name},
                                 {u"firma"_s, name},
                                 {u"adres"_s, u"-"_s},
                                 {u"sehir"_s, u"-"_s},
                                 {u"tel1"_s, u"-"_s},
                                 {u"tel2"_s, u"-"_s}}};
    }
    const QVariant zero = QVariant::fromValue(Money());
    return debitCreditStatement(cards, periods, first, last, 0, 1, [&zero](const Row &m, QVariantMap &row) {
        row.insert(u"fis"_s, m.value(3).toString());
        row.insert(u"tarih"_s, formatShortDate(dateOf(m.value(2))));
        row.insert(u"ack"_s, m.value(4).toString().left(70));
        row.insert(u"qmik"_s, zero);
        row.insert(u"miktar"_s, zero);
    });
}

} // namespace zepo::lookups
