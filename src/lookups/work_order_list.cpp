#include "lookups/work_order_list.h"

#include "core/db/params.h"
#include "core/transport_trips.h"
#include "lookups/list_query.h"

#include <QHash>

namespace zepo::lookups {

QStringList workOrderStatuses()
{
    return {QStringLiteral("TÜM LİSTE"), QStringLiteral("TAMAMLANAN İŞ EMİRLERİ"),
            QStringLiteral("BEKLEYEN İŞ EMİRLERİ")};
}

QString allCustomersText()
{
    return QStringLiteral("TÜM FİRMALAR");
}

namespace {

// The names of the customer cards of `codes`; the first card of a code wins.
QString customerNames(const Database &shared, const QStringList &codes, QHash<QString, QString> &nameOf)
{
    return readForCodes(
        shared,
        QStringLiteral("SELECT musterino, firmaismi FROM musteri WHERE musterino IN (%1) ORDER BY id DESC"),
        codes, [&](const Row &r) { nameOf.insert(r.value(0).toString(), r.value(1).toString()); });
}

} // namespace

QStringList workOrderCustomers(const Database &firm, const Database &shared, QString *error)
{
    QStringList out {allCustomersText()};
    const Rows codes = firm.rows(QStringLiteral("SELECT pkod FROM satana WHERE pkod IS NOT NULL AND ")
                                 + workOrderCondition() + QStringLiteral(" GROUP BY pkod ORDER BY pkod"));
    if (!codes.ok()) {
        if (error)
            *error = codes.error;
        return out;
    }
    QStringList list;
    for (const Row &r : codes)
        list << r.value(0).toString();
    QHash<QString, QString> nameOf;
    const QString failed = customerNames(shared, list, nameOf);
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return out;
    }
    for (const QString &code : list) {
        if (const auto it = nameOf.constFind(code); it != nameOf.constEnd())
            out << *it;
    }
    return out;
}

namespace {

// Per work-order number, one grouped statement a chunk of numbers.
QString sumsByOrder(const Database &firm, const QString &sql, const QVariantList &before,
                    const QStringList &numbers, QHash<QString, Money> &out)
{
    QString error;
    forEachChunk(numbers, [&](const QStringList &chunk) {
        QVariantList params = before;
        for (const QString &n : chunk)
            params << QVariant::fromValue(ToMoney(n));
        const Rows rows = firm.rows(sql.arg(placeholders(int(chunk.size()))), params);
        if (!rows.ok()) {
            error = rows.error;
            return false;
        }
        for (const Row &r : rows)
            out.insert(ToMoney(r.value(0)).toPlainString(), ToMoney(r.value(1)));
        return true;
    });
    return error;
}

} // namespace

WorkOrders workOrderRows(const Database &firm, const Database &shared, const WorkOrderQuery &query)
{
    WorkOrders out;
    QString customerCode;
    if (!query.customer.isEmpty() && query.customer != allCustomersText()) {
        const Scalar code
            = shared.scalar(QStringLiteral("SELECT musterino FROM musteri WHERE firmaismi = ? ORDER BY id"),
                            {query.customer});
        if (!code.ok()) {
            out.error = code.error;
            return out;
        }
        customerCode = code.value.toString();
    }
    const Rows orders
        = firm.rows(QStringLiteral("SELECT evr, tarih, pkod, vstutar, pad, b1, vgtutar FROM satana "
                                   "WHERE pkod LIKE ? ESCAPE '\\' AND tarih >= ? AND tarih < ? AND ")
                        + workOrderCondition()
                        + (query.oldestFirst ? QStringLiteral(" ORDER BY tarih, id")
                                             : QStringLiteral(" ORDER BY tarih DESC, id DESC")),
                    QVariantList {likePattern(customerCode, Match::StartsWith)}
                        + dayRange(query.first, query.last).params());
    if (!orders.ok()) {
        out.error = orders.error;
        return out;
    }

    QStringList numbers, codes;
    for (const Row &r : orders) {
        numbers << ToMoney(r.value(0)).toPlainString();
        codes << r.value(2).toString();
    }
    QHash<QString, QString> nameOf;
    if (const QString failed = customerNames(shared, codes, nameOf); !failed.isEmpty()) {
        out.error = failed;
        return out;
    }
    QHash<QString, Money> invoiced, carried, notFinal;
    if (query.details) {
        const Dialect &d = firm.dialect();
        for (const QString &failed :
             {sumsByOrder(firm,
                          QStringLiteral(
                              "SELECT ieno, %1 FROM datalar WHERE islem = ? AND ieno IN (%2) GROUP BY ieno")
                              .arg(d.sumMoney(QStringLiteral("miktar")), QStringLiteral("%1")),
                          {QStringLiteral("SATIŞ")}, numbers, invoiced),
              sumsByOrder(
                  firm,
                  QStringLiteral("SELECT ieno, COUNT(*) FROM arac_nakliye WHERE ieno IN (%1) GROUP BY ieno"),
                  {}, numbers, carried),
              sumsByOrder(firm,
                          QStringLiteral("SELECT ieno, COUNT(*) FROM arac_nakliye WHERE ")
                              + unconfirmedTripCondition()
                              + QStringLiteral(" AND ieno IN (%1) GROUP BY ieno"),
                          unconfirmedTripParams(), numbers, notFinal)}) {
            if (!failed.isEmpty()) {
                out.error = failed;
                return out;
            }
        }
    }

    const QStringList statuses = workOrderStatuses();
    WorkOrderRow &t = out.totals;
    for (int i = 0; i < orders.size(); ++i) {
        const Row &r = orders.at(i);
        WorkOrderRow w;
        w.no = numbers.at(i);
        w.date = dateOf(r.value(1));
        w.customerCode = codes.at(i);
        w.customer = nameOf.value(w.customerCode);
        w.containers = ToMoney(r.value(3));
        w.routeName = r.value(4).toString();
        w.place = r.value(5).toString();
        w.route = w.routeName + QStringLiteral(" - ") + w.place;
        w.freight = ToMoney(r.value(6));
        if (query.details) {
            w.invoiced = invoiced.value(w.no);
            // A work order without a container count is under every status; one invoiced beyond
            // its count, both done and waiting.
            if (w.containers > Money()
                && ((query.status == statuses.at(1) && w.invoiced < w.containers)
                    || (query.status == statuses.at(2) && w.invoiced == w.containers)))
                continue;
            w.carried = carried.value(w.no);
            w.toCarry = w.containers - w.carried;
            w.notFinal = notFinal.value(w.no);
            w.notInvoiced = w.carried - w.notFinal - w.invoiced;
            t.carried += w.carried;
            t.toCarry += w.toCarry;
            t.notFinal += w.notFinal;
            t.notInvoiced += w.notInvoiced;
            t.invoiced += w.invoiced;
        }
        t.containers += w.containers;
        out.rows << w;
    }
    return out;
}

QList<QVariantMap> workOrderPrintRows(const QList<QStringList> &listRows)
{
    QList<QVariantMap> out;
    for (const QStringList &r : listRows) {
        out << QVariantMap {{QStringLiteral("kod"), r.value(0)},
                            {QStringLiteral("ad"), r.value(3).left(50)},
                            {QStringLiteral("firma"), r.value(10).left(50)},
                            {QStringLiteral("adres"), QStringLiteral("-")},
                            {QStringLiteral("sehir"), r.value(2)},
                            {QStringLiteral("tel1"), r.value(4)},
                            {QStringLiteral("tel2"), r.value(5)},
                            {QStringLiteral("tarih"), r.value(1)},
                            {QStringLiteral("ack"), r.value(6)},
                            {QStringLiteral("borc"), QVariant::fromValue(ToMoney(r.value(7)))},
                            {QStringLiteral("alacak"), QVariant::fromValue(ToMoney(r.value(8)))},
                            {QStringLiteral("bakiye"), QVariant::fromValue(ToMoney(r.value(9)))}};
    }
    return out;
}

} // namespace zepo::lookups
