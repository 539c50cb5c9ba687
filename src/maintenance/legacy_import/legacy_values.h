// The value rules of the old files' copy, each a pure function of the value read.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>
#include <optional>

namespace zepo::maintenance {

// Any value as money: empty, NULL or non-numeric gives 0.
Money legacyMoney(const QVariant &value);

// A date kept as text of nine characters lost its last digit in the old edition: trimmed to
// exactly nine characters, the text gets "0" appended; anything else (a real date too) is as read.
QVariant nineCharacterDate(const QVariant &value);

// A text as a date and time, day first as the Turkish short date writes it ("01/05/2010",
// "1.5.2010 13:45", and the ISO form); nothing when it does not read as one.
std::optional<QDateTime> readLegacyDateTime(const QString &text);

// The day of a date value or of a text read as one, at midnight; nothing for anything else.
std::optional<QDateTime> legacyDatePart(const QVariant &value);

// The value as text: amounts plain, dates day first as the Turkish short date writes them.
QString legacyText(const QVariant &value);

// The first `n` characters of the value as text; NULL stays NULL.
QVariant firstCharacters(const QVariant &value, int n);

} // namespace zepo::maintenance
