#include "core/db/ordered_insert.h"

#include <QHash>

namespace zepo {

size_t insertKey(const QString &table, const QStringList &columns)
{
    size_t key = qHash(table);
    for (const QString &c : columns)
        key = qHashMulti(key, c);
    return key;
}

void cutTexts(QVariantList *values, const QList<int> &widths)
{
    for (int i = 0; i < values->size(); ++i) {
        const QVariant &v = values->at(i);
        const int width = widths.at(i);
        if (width > 0 && v.typeId() == QMetaType::QString
            && static_cast<const QString *>(v.constData())->size() > width)
            (*values)[i] = v.toString().left(width);
    }
}

} // namespace zepo
