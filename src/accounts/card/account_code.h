// Codes for new account cards: the next code after the highest one on file.
#pragma once

#include "core/code_numbers.h"

#include <QString>
#include <optional>

namespace zepo {

class Database;

// The code proposed after `highest`, the highest code that begins with a digit ("" when there
// is none): "0001" for none, "0041" -> "0042", "0099" -> "0100"; empty when the number no
// longer fits the code ("99").
QString ProposeAccountCode(const QString &highest);

// The code completed from the typed beginning `typed` and `highest`, the highest code that
// begins with it: the number after `typed` counted up ("AB0041" -> "AB0042"). Nothing when no
// code begins with it or the number no longer fits after the typed text ("AB99").
std::optional<QString> CompleteAccountCode(const QString &typed, const QString &highest);

// The highest codes in byte order, as the two functions above take them. A branch longer than
// one character limits the search to that branch's cards.
HighestCode highestNumericAccountCode(const Database &shared, const QString &branch);
HighestCode highestAccountCodeBeginningWith(const Database &shared, const QString &typed);

} // namespace zepo
