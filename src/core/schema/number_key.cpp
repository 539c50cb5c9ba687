#include "core/schema/number_key.h"

using namespace Qt::StringLiterals;

namespace zepo::schema {

const QString &numberBlanks()
{
    static const QString all = [] {
        QString out;
        for (char16_t c = 1; c < 0xFFFF; ++c)
            if (QChar(c).isSpace())
                out += QChar(c);
        return out;
    }();
    return all;
}

QString numberKeySql(const Dialect &dialect, const QString &column)
{
    // Written with the functions both engines share and hold immutable, so that the same text
    // is the index's expression and the look's: TRIM and LTRIM take the characters to trim the
    // same way on SQLite and PostgreSQL.
    const QString blanks = dialect.asciiLiteral(numberBlanks());
    const QString trimmed = u"TRIM(%1, %2)"_s.arg(column, blanks);
    const QString unsigned_
        = u"(CASE WHEN SUBSTR(%1, 1, 1) = '+' THEN LTRIM(SUBSTR(%1, 2), %2) ELSE %1 END)"_s.arg(trimmed,
                                                                                                blanks);
    const QString digits = u"(%1 <> '' AND TRIM(%1, '0123456789') = '')"_s.arg(unsigned_);
    const QString value = u"LTRIM(%1, '0')"_s.arg(unsigned_);
    return u"(CASE WHEN %1 THEN (CASE WHEN %2 = '' THEN '0' ELSE %2 END) ELSE %3 END)"_s.arg(digits, value,
                                                                                             trimmed);
}

} // namespace zepo::schema
