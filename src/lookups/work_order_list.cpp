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

// Per work-order number of the list, one grouped statement over the orders the list selects:
// the first figure of each row into `out`, the second (when there is one) into `second`.
QString sumsByOrder(const Database &firm, const QString &sql, const QVariantList &params,
                    QHash<QString, Money> &out, QHash<QString, Money> *second = nullptr)
{
    const Rows rows = firm.rows(sql, params);
    for (const Row &r : rows) {
        const QString order = ToMoney(r.value(0)).toPlainString();
        out.insert(order, ToMoney(r.value(1)));
        if (second)
            second->insert(order, ToMoney(r.value(2)));
    }
    return rows.error;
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
    // The list's orders, as a condition the figures below take them by.
    const QString selected
        = QStringLiteral("FROM satana WHERE pkod LIKE ? ESCAPE '\\' AND tarih >= ? AND tarih < ? AND ")
        + workOrderCondition();
    const QVariantList selectedParams = QVariantList {likePattern(customerCode, Match::StartsWith)}
        + dayRange(query.first, query.last).params();
    const Rows orders
        = firm.rows(QStringLiteral("SELECT evr, tarih, pkod, vstutar, pad, b1, vgtutar ") + selected
                        + (query.oldestFirst ? QStringLiteral(" ORDER BY tarih, id")
                                             : QStringLiteral(" ORDER BY tarih DESC, id DESC")),
                    selectedParams);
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
        for (QHash<QString, Money> *figure : {&invoiced, &carried, &notFinal})
            figure->reserve(orders.size());
        const Dialect &d = firm.dialect();
        const QString inList = QStringLiteral("ieno IN (SELECT evr ") + selected + QStringLiteral(")");
        for (const QString &failed :
             {sumsByOrder(firm,
                          QStringLiteral("SELECT ieno, %1 FROM datalar WHERE islem = ? AND %2 GROUP BY ieno")
                              .arg(d.sumMoney(QStringLiteral("miktar")), inList),
                          QVariantList {QStringLiteral("SATIŞ")} + selectedParams, invoiced),
              // The trips and the open ones among them in one pass.
              sumsByOrder(firm,
                          QStringLiteral("SELECT ieno, COUNT(*), SUM(CASE WHEN ") + unconfirmedTripCondition()
                              + QStringLiteral(" THEN 1 ELSE 0 END) FROM arac_nakliye WHERE ") + inList
                              + QStringLiteral(" GROUP BY ieno"),
                          unconfirmedTripParams() + selectedParams, carried, &notFinal)}) {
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
