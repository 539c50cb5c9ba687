#include "maintenance/legacy_import/legacy_values.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace zepo::maintenance {

Money legacyMoney(const QVariant &value)
{
    if (value.metaType() == QMetaType::fromType<Money>())
        return value.value<Money>();
    if (value.typeId() == QMetaType::Double)
        return Money::fromDouble(value.toDouble()).value_or(Money());
    return ToMoney(value.toString().trimmed());
}

QVariant nineCharacterDate(const QVariant &value)
{
    if (value.typeId() == QMetaType::QString && value.toString().trimmed().size() == 9)
        return value.toString() + u'0';
    return value;
}

std::optional<QDateTime> readLegacyDateTime(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return std::nullopt;
    static const QStringList days {u"d/M/yyyy"_s, u"d.M.yyyy"_s, u"d-M-yyyy"_s, u"yyyy-MM-dd"_s};
    static const QStringList times {u""_s, u" H:mm:ss"_s, u" H:mm"_s};
    for (const QString &day : days) {
        for (const QString &time : times) {
            const QDateTime d = QDateTime::fromString(t, day + time);
            if (d.isValid())
                return QDateTime(d.date(), d.time(), Qt::UTC);
        }
    }
    const QDateTime iso = QDateTime::fromString(t, Qt::ISODate);
    if (iso.isValid())
        return QDateTime(iso.date(), iso.time(), Qt::UTC);
    return std::nullopt;
}

std::optional<QDateTime> legacyDatePart(const QVariant &value)
{
    if (value.typeId() == QMetaType::QDateTime && value.toDateTime().isValid())
        return QDateTime(value.toDateTime().date(), QTime(0, 0), Qt::UTC);
    if (value.typeId() == QMetaType::QString) {
        if (const std::optional<QDateTime> d = readLegacyDateTime(value.toString()))
            return QDateTime(d->date(), QTime(0, 0), Qt::UTC);
    }
    return std::nullopt;
}

QString legacyText(const QVariant &v)
{
    if (v.metaType() == QMetaType::fromType<Money>())
        return v.value<Money>().toPlainString();
    if (v.typeId() == QMetaType::Double)
        return QString::number(v.toDouble(), 'g', 15);
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime t = v.toDateTime();
        return t.toString(t.time() == QTime(0, 0) ? u"dd/MM/yyyy"_s : u"dd/MM/yyyy HH:mm:ss"_s);
    }
    return v.toString();
}

QVariant firstCharacters(const QVariant &value, int n)
{
    if (!value.isValid() || value.isNull())
        return value;
    if (value.typeId() != QMetaType::QString)
        return value;
    return value.toString().left(n);
}

} // namespace zepo::maintenance
