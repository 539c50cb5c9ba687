#include "lookups/vehicle_list.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "lookups/list_query.h"
#include "lookups/period_statement.h"

namespace zepo::lookups {

VehicleRows vehicleListRows(const Database &firm, const QString &plate, bool withTrailers)
{
    Conditions c;
    if (!withTrailers)
        c.add(QStringLiteral("aractipi <> ?"), {QStringLiteral("DORSE")});
    addTextSearch(c, firm.dialect(), QStringLiteral("plaka"), plate, Match::Contains);
    VehicleRows out;
    const Rows rows = firm.rows(
        QStringLiteral("SELECT kod, plaka, marka, tip, model, sofor1, no, sofor2, aractipi FROM arac")
            + c.where() + QStringLiteral(" ORDER BY plaka, id"),
        c.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        out.rows << VehicleListRow {r.value(0).toString(),
                                    r.value(1).toString(),
                                    r.value(2).toString(),
                                    r.value(3).toString(),
                                    r.value(4).isNull() ? QString() : ToMoney(r.value(4)).toPlainString(),
                                    r.value(8).toString(),
                                    ToMoney(r.value(6)).toPlainString(),
                                    r.value(5).toString() + QStringLiteral(" - ") + r.value(7).toString()};
    }
    return out;
}

QList<QVariantMap> vehicleListPrintRows(const QList<QStringList> &listRows)
{
    const auto orDash = [](const QString &text) { return text.isEmpty() ? QStringLiteral("-") : text; };
    QList<QVariantMap> out;
    for (const QStringList &r : listRows) {
        out << QVariantMap {
            {QStringLiteral("kod"), r.value(0)},         {QStringLiteral("ad"), r.value(1)},
            {QStringLiteral("firma"), r.value(2)},       {QStringLiteral("adres"), r.value(3)},
            {QStringLiteral("sehir"), r.value(4)},       {QStringLiteral("tel1"), orDash(r.value(5))},
            {QStringLiteral("tel2"), orDash(r.value(7))}};
    }
    return out;
}

QStringList vehicleOperationChoices()
{
    return {QStringLiteral("Tüm İşlemler"), QStringLiteral("GELİRLER"),        QStringLiteral("YAKIT"),
            QStringLiteral("BAKIM"),        QStringLiteral("MASRAF"),          QStringLiteral("STOK"),
            QStringLiteral("CEZALAR"),      QStringLiteral("PERİYODİK İŞLEM"), QStringLiteral("HGS")};
}

QList<QVariantMap> vehicleAccountRows(const Database &firm, const QList<QStringList> &listRows,
                                      const QString &choice, const QDate &first, const QDate &last,
                                      QString *error)
{
    QStringList numbers;
    for (const QStringList &r : listRows)
        numbers << r.value(6);
    enum { Date, Operation, Amount, Quantity, Text };
    PeriodLedger ledger {QStringLiteral("arachareket"),
                         QStringLiteral("ano"),
                         QStringLiteral("tarih, kno"),
                         {QStringLiteral("tarih"), QStringLiteral("islem"), QStringLiteral("tutar"),
                          QStringLiteral("miktar"), QStringLiteral("ack")},
                         {QStringLiteral("tutar")},
                         QStringLiteral("islem")};
    ledger.numericCodes = true;
    Periods periods = readPeriods(firm, ledger, numbers, first, last);
    if (!periods.ok()) {
        if (error)
            *error = periods.error;
        return {};
    }

    // Only the chosen operations print, and the balance runs on them alone from what was
    // carried; the carried totals count every earlier movement.
    const QString chosen = upperTr(choice);
    const bool all = choice == vehicleOperationChoices().constFirst();
    const bool incomes = choice == QStringLiteral("GELİRLER");
    for (CardPeriod &card : periods.byCode) {
        card.movements.removeIf([&](const Row &m) {
            const QString operation = m.value(Operation).toString();
            return !(all || upperTr(operation) == chosen || (incomes && isIncomeOperation(operation)));
        });
    }

    QList<StatementCard> cards;
    for (const QStringList &r : listRows) {
        cards << StatementCard {
            r.value(6),
            {{QStringLiteral("kod"), r.value(0)},
             {QStringLiteral("ad"),
              r.value(2).left(50) + u' ' + r.value(3).left(50) + u' ' + r.value(4).left(50)},
             {QStringLiteral("firma"), r.value(1).left(50)},
             {QStringLiteral("adres"), QStringLiteral("-")},
             {QStringLiteral("sehir"), QStringLiteral("-")},
             {QStringLiteral("tel1"), QStringLiteral("-")},
             {QStringLiteral("tel2"), QStringLiteral("TL")}}};
    }
    // An expense is the vehicle's debit, an income its credit.
    const auto split = [](const QString &operation, Money amount) {
        return isIncomeOperation(operation) ? DebitCredit {Money(), amount} : DebitCredit {amount, Money()};
    };
    const DebitCreditOf opening
        = [split](const Row &sums) { return split(sums.value(0).toString(), ToMoney(sums.value(1))); };
    const DebitCreditOf movement
        = [split](const Row &m) { return split(m.value(Operation).toString(), ToMoney(m.value(Amount))); };
    return debitCreditStatement(
        cards, periods, first, last, opening, movement, [](const Row &m, QVariantMap &row) {
            const QVariant quantity = QVariant::fromValue(ToMoney(m.value(Quantity)));
            row.insert(QStringLiteral("fis"), m.value(Operation).toString());
            row.insert(QStringLiteral("tarih"), formatShortDate(dateOf(m.value(Date))));
            row.insert(QStringLiteral("ack"), m.value(Text).toString().left(100));
            row.insert(QStringLiteral("qmik"), quantity);
            row.insert(QStringLiteral("miktar"), quantity);
        });
}

} // namespace zepo::lookups
