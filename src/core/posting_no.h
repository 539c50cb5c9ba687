// The number that ties the rows of one posting together (kayitno, kasakayitno, kno, the numbers
// inside a row code). Columns keep it as an amount; code keeps it as a whole number.
#pragma once

#include "core/money.h"

#include <QString>
#include <QVariant>
#include <compare>

namespace zepo {

class PostingNo
{
public:
    constexpr PostingNo() = default;
    constexpr explicit PostingNo(qint64 value)
        : m_value(value)
    {
    }
    // A number as a column or a row code field holds it; its fraction, if any, is dropped.
    static PostingNo of(Money stored) { return PostingNo(stored.wholePart()); }
    static PostingNo of(const QVariant &stored) { return of(ToMoney(stored)); }

    constexpr qint64 value() const { return m_value; }
    // 0: the row belongs to no posting (a slip without cash, a transfer's other row).
    constexpr bool isNone() const { return m_value == 0; }
    Money asMoney() const { return Money::fromInt(m_value); }
    // The value bound to a statement: the column's amount type.
    QVariant bound() const { return QVariant::fromValue(asMoney()); }
    QString text() const { return QString::number(m_value); }
    constexpr PostingNo next(qint64 step = 1) const { return PostingNo(m_value + step); }

    constexpr auto operator<=>(const PostingNo &) const = default;

private:
    qint64 m_value = 0;
};

} // namespace zepo

Q_DECLARE_TYPEINFO(zepo::PostingNo, Q_PRIMITIVE_TYPE);
