// Codes that end in a number: the next one after the last code of a series, counted on the
// digit text, so a code of any length counts up without overflowing an integer.
#pragma once

#include <QString>
#include <QVariantList>
#include <optional>

namespace zepo {

class Database;

// A digit text counted up by one ("41" -> "42", "0099" -> "0100", "99" -> "100").
QString countUpDigits(QString digits);

// The number the leading digits of `text` make, as digits without leading zeros; "0" when the
// text does not begin with a digit.
QString leadingNumber(const QString &text);

// The code after `last` whose number is `number`: the first characters of `last` followed by
// number + 1, as many of them as leave the code its width ("AB0099", "99" -> "AB0100"). The
// characters before the number, zeros included, stay; a zero in front of the number makes room
// for one more digit. Nothing when fewer than `kept` characters would stay.
std::optional<QString> nextCodeAfter(const QString &last, const QString &number, qsizetype kept = 0);

// The code proposed after `highest`, the highest code that begins with a digit: "0001" when
// there is none, "0042" after "0041", "0100" after "0099"; empty when the number no longer fits
// the code ("99").
QString proposeNextCode(const QString &highest);

// The code completed from the typed beginning `typed` and `highest`, the highest code that begins
// with it: the number after `typed` counted up ("AB0041" -> "AB0042"). Nothing when no code
// begins with it or the number no longer fits after the typed text ("AB99").
std::optional<QString> completeTypedCode(const QString &typed, const QString &highest);

// The highest code of a series, compared by its bytes whatever the column's collation.
struct HighestCode
{
    QString code; // empty when none
    QString error;
    bool ok() const { return error.isEmpty(); }
};
// The highest `column` of `table` among the rows that meet `where` (a condition with bound
// values `params`). Table and column come from code, never from input.
HighestCode highestInByteOrder(const Database &db, const QString &table, const QString &column,
                               const QString &where, const QVariantList &params);
// Conditions for it: the column begins with a digit; the column begins with a typed text (two
// values: the text's length and the text) and is not the "-" of an empty code.
QString beginsWithDigit(const Database &db, const QString &column);
QString beginsWithTyped(const Database &db, const QString &column);
QVariantList beginsWithTypedValues(const QString &typed);

} // namespace zepo
