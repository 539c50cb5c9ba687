#include "core/code_numbers.h"

#include "core/db/database.h"

namespace zepo {

namespace {

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

} // namespace

QString countUpDigits(QString digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return digits;
        }
        digits[i] = QLatin1Char('0');
    }
    return QLatin1Char('1') + digits;
}

QString leadingNumber(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && isDigit(text[end]))
        ++end;
    qsizetype start = 0;
    while (start < end - 1 && text[start] == QLatin1Char('0'))
        ++start;
    return end == 0 ? QStringLiteral("0") : text.mid(start, end - start);
}

std::optional<QString> nextCodeAfter(const QString &last, const QString &number, qsizetype kept)
{
    const QString next = countUpDigits(number);
    const qsizetype keep = last.size() - next.size();
    if (keep < kept)
        return std::nullopt;
    return last.left(keep) + next;
}

QString proposeNextCode(const QString &highest)
{
    if (highest.isEmpty())
        return QStringLiteral("0001");
    return nextCodeAfter(highest, leadingNumber(highest)).value_or(QString());
}

std::optional<QString> completeTypedCode(const QString &typed, const QString &highest)
{
    if (highest.isEmpty())
        return std::nullopt;
    const QString number = leadingNumber(highest.mid(typed.size()));
    // A completion that ate into the typed text would leave its series.
    return nextCodeAfter(highest, number, typed.size());
}

HighestCode highestInByteOrder(const Database &db, const QString &table, const QString &column,
                               const QString &where, const QVariantList &params)
{
    const Dialect &dl = db.dialect();
    const QString col = dl.quote(column);
    const Rows rows = db.rows(QStringLiteral("SELECT %1 FROM %2 WHERE %3 ORDER BY %4 DESC LIMIT 1")
                                  .arg(col, dl.quote(table), where, dl.byteOrder(col)),
                              params);
    HighestCode out;
    out.error = rows.error;
    if (!rows.isEmpty())
        out.code = rows.first().value(0).toString();
    return out;
}

QString beginsWithDigit(const Database &db, const QString &column)
{
    return db.dialect().left(db.dialect().quote(column), QStringLiteral("1"))
        + QStringLiteral(" IN ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9')");
}

QString beginsWithTyped(const Database &db, const QString &column)
{
    const QString col = db.dialect().quote(column);
    return db.dialect().left(col, QStringLiteral("?")) + QStringLiteral(" = ? AND %1 <> '-'").arg(col);
}

QVariantList beginsWithTypedValues(const QString &typed)
{
    return {int(typed.size()), typed};
}

} // namespace zepo
