#include "core/account_titles.h"

#include "core/db/database.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo {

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

} // namespace zepo
