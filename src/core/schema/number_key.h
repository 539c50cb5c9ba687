// The key an invoice number is looked up by, in SQL and in C++ alike: what the duplicate test
// compares, and what the index of the headers' numbers holds.
#pragma once

#include "core/db/dialect.h"

#include <QString>

namespace zepo::schema {

// What QString::trimmed takes off the ends of a text: the blanks a number is read without.
const QString &numberBlanks();

// The key of a stored number: trimmed of numberBlanks, a "+" before digits dropped, and a whole
// number written without its leading zeros ("0" for zeros alone); any other text as trimmed.
QString numberKeySql(const Dialect &dialect, const QString &column);

} // namespace zepo::schema
