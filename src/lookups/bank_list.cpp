#include "lookups/bank_list.h"

#include "core/routines.h"
#include "lookups/account_list.h"
#include "lookups/list_query.h"
#include "lookups/period_statement.h"

#include <QHash>

namespace zepo::lookups {

BankRows bankListRows(const Database &shared, const BankListQuery &query)
{
    const Dialect &d = shared.dialect();
    Conditions c;
    c.add(d.quote(QStringLiteral("not")) + QStringLiteral(" LIKE ? ESCAPE '\\'"),
          {likePattern(query.currency, Match::StartsWith)});
    addTextSearch(c, d, QStringLiteral("bankaadi"), query.name, Match::StartsWith);
    const bool branches = query.firmBranch != QLatin1String("-");
    if (branches && query.branch != allBranchesText())
        // A branch sees the head office's accounts beside its own.
        c.add(QStringLiteral("b1 IN (?, ?)"), {QStringLiteral("MERKEZ"), query.branch});
    else if (!query.group.isEmpty() && query.group != allBranchesText())
        c.add(QStringLiteral("b1 = ?"), {query.group});

    BankRows out;
    const Rows rows = shared.rows(
        QStringLiteral("SELECT bankakodu, bankaadi, %1, sehir, sube, ilgilikisi, telefon1, bakiye "
                       "FROM bankatanit")
                .arg(d.quote(QStringLiteral("not")))
            + c.where() + QStringLiteral(" ORDER BY hesapturu, bankaadi, id"),
        c.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const QVariant person = r.value(5);
        out.rows << BankListRow {r.value(0).toString(),
                                 r.value(1).toString() + u' ' + r.value(2).toString(),
                                 r.value(3).toString(),
                                 r.value(4).toString(),
                                 person.isNull()
                                     ? r.value(6).toString()
                                     : person.toString() + QStringLiteral(" - ") + r.value(6).toString(),
                                 ToMoney(r.value(7))};
    }
    return out;
}

QStringList bankGroups(const Database &shared, QString *error)
{
    QStringList out {allBranchesText()};
    const Rows rows = shared.rows(
        QStringLiteral("SELECT b1 FROM bankatanit WHERE b1 IS NOT NULL GROUP BY b1 ORDER BY b1"));
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return out;
    }
    QStringList groups;
    for (const Row &r : rows)
        groups << r.value(0).toString();
    sortTurkish(groups);
    return out + groups;
}

QStringList bankBranchChoices(const QString &firmBranch, const QStringList &branchList, int branchCount)
{
    if (firmBranch == QLatin1String("-"))
        return {};
    QStringList out;
    if (firmBranch == QLatin1String("MERKEZ"))
        out << allBranchesText();
    out << firmBranch;
    if (firmBranch.startsWith(QLatin1String("MERKEZ"))) {
        for (int i = 0; i < branchCount && i < branchList.size(); ++i) {
            const QString &b = branchList.at(i);
            if (!b.isEmpty() && b != firmBranch)
                out << b;
        }
    }
    return out;
}

QList<QVariantMap> bankListPrintRows(const Database &shared, const QList<QStringList> &listRows,
                                     QString *error)
{
    QStringList codes;
    for (const QStringList &r : listRows)
        codes << r.value(0);
    QHash<QString, Money> deductions;
    const QString failed = readForCodes(
        shared,
        QStringLiteral("SELECT bankakodu, %1 FROM bankahareket WHERE bankakodu IN (%2) GROUP BY bankakodu")
            .arg(shared.dialect().sumMoney(QStringLiteral("bakiye")), QStringLiteral("%1")),
        codes, [&](const Row &r) { deductions.insert(r.value(0).toString(), ToMoney(r.value(1))); });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return {};
    }
    QList<QVariantMap> out;
    for (const QStringList &r : listRows) {
        out << QVariantMap {{QStringLiteral("kod"), r.value(0)},
                            {QStringLiteral("ad"), r.value(1).left(50)},
                            {QStringLiteral("firma"), r.value(2)},
                            {QStringLiteral("adres"), r.value(3)},
                            {QStringLiteral("tel1"), r.value(4)},
                            {QStringLiteral("dborc"), QVariant::fromValue(deductions.value(r.value(0)))},
                            {QStringLiteral("bakiye"), QVariant::fromValue(ToMoney(r.value(5)))}};
    }
    return out;
}

QList<QVariantMap> bankLedgerRows(const Database &shared, const QList<QStringList> &listRows,
                                  const QString &firmName, const QDate &first, const QDate &last,
                                  QString *error)
{
    const auto fail = [error](const QString &e) {
        if (error)
            *error = e;
        return QList<QVariantMap>();
    };
    QStringList codes;
    for (const QStringList &r : listRows)
        codes << r.value(0);

    QHash<QString, QString> kindOf;
    const QString failed = readForCodes(
        shared,
        QStringLiteral(
            "SELECT bankakodu, hesapturu FROM bankatanit WHERE bankakodu IN (%1) ORDER BY id DESC"),
        codes, [&](const Row &r) { kindOf.insert(r.value(0).toString(), r.value(1).toString()); });
    if (!failed.isEmpty())
        return fail(failed);

    enum { Date, Slip, Text, Account, PaidIn, Credited, Drawn, Deduction };
    const PeriodLedger ledger {
        QStringLiteral("bankahareket"),
        QStringLiteral("bankakodu"),
        QStringLiteral("tarih, kno"),
        {QStringLiteral("tarih"), QStringLiteral("evrakno"), QStringLiteral("aciklama"),
         QStringLiteral("hesap_isim"), QStringLiteral("yatan"), QStringLiteral("hgecen"),
         QStringLiteral("cekilen"), QStringLiteral("bakiye")},
        {QStringLiteral("hgecen"), QStringLiteral("cekilen"), QStringLiteral("bakiye")}};
    const Periods periods = readPeriods(shared, ledger, codes, first, last);
    if (!periods.ok())
        return fail(periods.error);

    QList<StatementCard> cards;
    for (const QStringList &r : listRows) {
        const QString code = r.value(0);
        const QString kind = kindOf.value(code) == QLatin1String("POS") ? QStringLiteral(" - POS")
                                                                        : QStringLiteral(" - MEVD");
        cards << StatementCard {code,
                                {{QStringLiteral("kod"), code + kind},
                                 {QStringLiteral("ad"), r.value(1).left(50)},
                                 {QStringLiteral("firma"), r.value(1).left(50)},
                                 {QStringLiteral("adres"), firmName.left(50)},
                                 {QStringLiteral("sehir"), QStringLiteral("-")},
                                 {QStringLiteral("tel1"), QStringLiteral("-")},
                                 {QStringLiteral("tel2"), QStringLiteral("-")}}};
    }
    // What reached the account is the debit; what was drawn and what the bank deducted, the
    // credit, before the period and in it alike, so the balance runs on from what was carried.
    const DebitCreditOf opening = [](const Row &sums) {
        return DebitCredit {ToMoney(sums.value(0)), ToMoney(sums.value(1)) + ToMoney(sums.value(2))};
    };
    const DebitCreditOf movement = [](const Row &m) {
        return DebitCredit {ToMoney(m.value(Credited)),
                            ToMoney(m.value(Drawn)) + ToMoney(m.value(Deduction))};
    };
    return debitCreditStatement(
        cards, periods, first, last, opening, movement, [](const Row &m, QVariantMap &row) {
            // The row shows what was paid in; the balance runs on what reached the account.
            const QVariant paidIn = QVariant::fromValue(ToMoney(m.value(PaidIn)));
            row.insert(QStringLiteral("borc"), paidIn);
            row.insert(QStringLiteral("qmik"), paidIn);
            row.insert(QStringLiteral("miktar"), QVariant::fromValue(ToMoney(m.value(Deduction))));
            row.insert(QStringLiteral("fis"), m.value(Slip).toString());
            row.insert(QStringLiteral("tarih"), formatShortDate(dateOf(m.value(Date))));
            row.insert(QStringLiteral("ack"),
                       m.value(Text).toString().left(100) + u' ' + m.value(Account).toString());
        });
}

} // namespace zepo::lookups
