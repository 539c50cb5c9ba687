#include "logistics/reports/customer_names.h"

#include "core/account_titles.h"
#include "core/db/database.h"
#include "core/transport_trips.h"

using namespace Qt::StringLiterals;

namespace zepo::logistics {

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
