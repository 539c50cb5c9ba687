#include "lookups/period_statement.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "lookups/list_query.h"

namespace zepo::lookups {

Periods readPeriods(const Database &db, const PeriodLedger &ledger, const QStringList &codes,
                    const QDate &first, const QDate &last)
{
    Periods out;
    const Dialect &d = db.dialect();
    const QString code = d.quote(ledger.codeColumn);
    const QString date = d.quote(ledger.dateColumn);
    QStringList sums;
    for (const QString &column : ledger.sums)
        sums << d.sumMoney(d.quote(column));
    QStringList columns;
    for (const QString &column : ledger.columns)
        columns << d.quote(column);
    const QString by = ledger.sumsBy.isEmpty() ? QString() : d.quote(ledger.sumsBy);
    const DayRange period = dayRange(first, last);
    // A number comes back as the engine writes it ("12.0000"); the list shows it plainly.
    const auto keyOf = [&ledger](const QVariant &code) {
        return ledger.numericCodes ? ToMoney(code).toPlainString() : code.toString();
    };

    forEachChunk(codes, [&](const QStringList &chunk) {
        QVariantList params;
        for (const QString &c : chunk)
            params << (ledger.numericCodes ? QVariant::fromValue(ToMoney(c)) : QVariant(c));
        const QString in = code + QStringLiteral(" IN (") + placeholders(int(chunk.size())) + u')';

        if (!sums.isEmpty()) {
            const QString groupBy = by.isEmpty() ? code : code + QStringLiteral(", ") + by;
            const QString select = by.isEmpty() ? code : code + QStringLiteral(", ") + by;
            const Rows opening = db.rows(
                QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND %5 < ? GROUP BY %6")
                    .arg(select, sums.join(QStringLiteral(", ")), d.quote(ledger.table), in, date, groupBy),
                params + QVariantList {first});
            if (!opening.ok()) {
                out.error = opening.error;
                return false;
            }
            for (const Row &r : opening)
                out.byCode[keyOf(r.value(0))].opening << r.mid(1);
        }

        const Rows moves = db.rows(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 AND %5 ORDER BY %1, %6")
                                       .arg(code, columns.join(QStringLiteral(", ")), d.quote(ledger.table),
                                            in, DayRange::condition(date), ledger.order),
                                   params + period.params());
        if (!moves.ok()) {
            out.error = moves.error;
            return false;
        }
        for (const Row &r : moves)
            out.byCode[keyOf(r.value(0))].movements << r.mid(1);
        return true;
    });
    return out;
}

QString periodText(const QDate &first, const QDate &last)
{
    return formatShortDate(first) + QStringLiteral(" - ") + formatShortDate(last);
}

QList<QVariantMap>
debitCreditStatement(const QList<StatementCard> &cards, const Periods &periods, const QDate &first,
                     const QDate &last, int debit, int credit,
                     const std::function<void(const Row &movement, QVariantMap &row)> &fill)
{
    // The sums before the period are the debit and the credit column, in that order.
    const DebitCreditOf opening = [](const Row &sums) {
        return DebitCredit {ToMoney(sums.value(0)), ToMoney(sums.value(1))};
    };
    const DebitCreditOf movement = [debit, credit](const Row &m) {
        return DebitCredit {ToMoney(m.value(debit)), ToMoney(m.value(credit))};
    };
    return debitCreditStatement(cards, periods, first, last, opening, movement, fill);
}

QList<QVariantMap>
debitCreditStatement(const QList<StatementCard> &cards, const Periods &periods, const QDate &first,
                     const QDate &last, const DebitCreditOf &opening, const DebitCreditOf &movement,
                     const std::function<void(const Row &movement, QVariantMap &row)> &fill)
{
    QList<QVariantMap> out;
    const QString period = periodText(first, last);
    int line = 0;
    for (const StatementCard &card : cards) {
        const auto it = periods.byCode.constFind(card.code);
        if (it == periods.byCode.constEnd() || it->movements.isEmpty())
            continue;
        Money openingDebit, openingCredit;
        for (const Row &sums : it->opening) {
            const DebitCredit o = opening(sums);
            openingDebit += o.debit;
            openingCredit += o.credit;
        }
        Money balance = openingDebit - openingCredit;
        for (const Row &m : it->movements) {
            const DebitCredit amounts = movement(m);
            balance = balance + amounts.debit - amounts.credit;
            QVariantMap row {{QStringLiteral("kod"), card.code}};
            row.insert(card.fields);
            row.insert(QStringLiteral("tel3"), period);
            row.insert(QStringLiteral("dalacak"), QVariant::fromValue(openingCredit));
            row.insert(QStringLiteral("dborc"), QVariant::fromValue(openingDebit));
            row.insert(QStringLiteral("dbakiye"), QVariant::fromValue(openingDebit - openingCredit));
            row.insert(QStringLiteral("sbakiye"), QVariant::fromValue(Money::fromInt(++line)));
            row.insert(QStringLiteral("borc"), QVariant::fromValue(amounts.debit));
            row.insert(QStringLiteral("alacak"), QVariant::fromValue(amounts.credit));
            row.insert(QStringLiteral("bakiye"), QVariant::fromValue(balance));
            fill(m, row);
            out << row;
        }
    }
    return out;
}

} // namespace zepo::lookups
