#include "accounts/card/account_code.h"

#include "core/db/database.h"

namespace zepo {

namespace {

// The decimal text of a digit string counted up by one ("41" -> "42", "99" -> "100").
QString plusOne(QString digits)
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

// The number read from the leading digits of `text`, as digits without leading zeros ("0" for
// none).
QString leadingNumber(const QString &text)
{
    qsizetype end = 0;
    while (end < text.size() && text[end] >= QLatin1Char('0') && text[end] <= QLatin1Char('9'))
        ++end;
    qsizetype start = 0;
    while (start < end - 1 && text[start] == QLatin1Char('0'))
        ++start;
    return end == 0 ? QStringLiteral("0") : text.mid(start, end - start);
}

// The first L - len(number + 1) characters of `code` followed by number + 1, when that keeps at
// least the first `kept` characters.
std::optional<QString> countedUp(const QString &code, const QString &number, qsizetype kept = 0)
{
    const QString next = plusOne(number);
    const qsizetype keep = code.size() - next.size();
    if (keep < kept)
        return std::nullopt;
    return code.left(keep) + next;
}

HighestCode highest(const Database &shared, const QString &where, const QVariantList &params)
{
    const Dialect &dl = shared.dialect();
    const QString code = dl.quote(QStringLiteral("musterino"));
    const Rows rows = shared.rows(QStringLiteral("SELECT %1 FROM musteri WHERE %2 ORDER BY %3 DESC LIMIT 1")
                                      .arg(code, where, dl.byteOrder(code)),
                                  params);
    HighestCode out;
    out.error = rows.error;
    if (!rows.isEmpty())
        out.code = rows.first().value(0).toString();
    return out;
}

} // namespace

QString ProposeAccountCode(const QString &highestCode)
{
    if (highestCode.isEmpty())
        return QStringLiteral("0001");
    return countedUp(highestCode, leadingNumber(highestCode)).value_or(QString());
}

std::optional<QString> CompleteAccountCode(const QString &typed, const QString &highestCode)
{
    if (highestCode.isEmpty())
        return std::nullopt;
    const QString number = leadingNumber(highestCode.mid(typed.size()));
    // A completion that ate into the typed text would leave its series.
    return countedUp(highestCode, number, typed.size());
}

HighestCode highestNumericAccountCode(const Database &shared, const QString &branch)
{
    const QString code = shared.dialect().quote(QStringLiteral("musterino"));
    QString where = shared.dialect().left(code, QStringLiteral("1"))
        + QStringLiteral(" IN ('0', '1', '2', '3', '4', '5', '6', '7', '8', '9')");
    QVariantList params;
    if (branch.size() > 1) {
        where += QStringLiteral(" AND b1 = ?");
        params << branch;
    }
    return highest(shared, where, params);
}

HighestCode highestAccountCodeBeginningWith(const Database &shared, const QString &typed)
{
    const QString code = shared.dialect().quote(QStringLiteral("musterino"));
    return highest(shared,
                   shared.dialect().left(code, QStringLiteral("?")) + QStringLiteral(" = ? AND %1 <> '-'").arg(code),
                   {int(typed.size()), typed});
}

} // namespace zepo
