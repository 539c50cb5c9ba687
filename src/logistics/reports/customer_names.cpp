#include "logistics/reports/customer_names.h"

#include "core/db/database.h"
#include "core/transport_trips.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

QHash<QString, QString> customerTitles(const Database &shared, const QStringList &codes)
{
    QHash<QString, QString> titles;
    QStringList wanted = QSet<QString>(codes.cbegin(), codes.cend()).values();
    wanted.removeAll(QString());
    // Bounded batches keep every engine within its count of bound values.
    constexpr int batch = 400;
    for (int at = 0; at < wanted.size(); at += batch) {
        const QStringList part = wanted.mid(at, batch);
        QVariantList params;
        for (const QString &c : part)
            params << c;
        const QString marks = QStringList(part.size(), u"?"_s).join(u',');
        const Rows found = shared.rows(
            u"SELECT musterino, firmaismi FROM musteri WHERE musterino IN (%1) ORDER BY id"_s.arg(marks),
            params);
        for (const Row &r : found) {
            const QString code = r.value(0).toString();
            if (!titles.contains(code))
                titles.insert(code, r.value(1).toString());
        }
    }
    return titles;
}

QList<std::pair<QString, QString>> workOrderCustomers(const Database &firm, const Database &shared)
{
    const Rows codes = firm.rows(u"SELECT pkod FROM satana WHERE pkod IS NOT NULL AND "_s
                                 + workOrderCondition() + u" GROUP BY pkod ORDER BY pkod"_s);
    QStringList all;
    for (const Row &r : codes)
        all << r.value(0).toString();
    const QHash<QString, QString> titles = customerTitles(shared, all);
    QList<std::pair<QString, QString>> out;
    for (const QString &code : std::as_const(all)) {
        if (const auto t = titles.constFind(code); t != titles.cend())
            out.append({code, *t});
    }
    return out;
}

} // namespace zepo::logistics
