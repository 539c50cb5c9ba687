#include "accounts/cheques/cheque_series.h"

namespace zepo::accounts {

namespace {

const QString countRefusal = QStringLiteral("Çek Sayısı Geçerli Bir Sayı Değildir! (1-36)");
const QString incompleteRefusal = QStringLiteral("Çek Bilgilerini Tamamlayın!");

// The month after `due`'s, on `day` or the last of 30, 29, 28 that the month has.
QDate nextDue(const QDate &due, int day)
{
    const int d = due.day();
    const QDate month = due.addDays(d < 5 ? 35 : d > 25 ? 10 : 30);
    for (int candidate : {day, 30, 29, 28}) {
        const QDate next(month.year(), month.month(), candidate);
        if (next.isValid())
            return next;
    }
    return {};
}

} // namespace

ChequeSeries GenerateChequeSeries(const AccountChequeLine &first, Money count)
{
    if (count <= Money() || count > Money::fromInt(maxChequeSeries))
        return {{}, countRefusal};
    bool numeric = false;
    qlonglong number = first.number.trimmed().toLongLong(&numeric);
    if (!first.date.isValid() || !first.due.isValid() || first.number.trimmed().isEmpty() || !numeric
        || number < 0 || first.bank.trimmed().isEmpty() || first.amount.isZero())
        return {{}, incompleteRefusal};

    ChequeSeries series;
    series.lines.append(first);
    for (qint64 k = 2; k <= count.wholePart(); ++k) {
        AccountChequeLine line = series.lines.last();
        line.number = QString::number(++number);
        line.due = nextDue(line.due, first.due.day());
        series.lines.append(line);
    }
    return series;
}

std::optional<QDate> MeanDueDate(const QList<AccountChequeLine> &lines, const QDate &today)
{
    const QDate base(today.year() - 2, 12, 31);
    __int128 total = 0;
    __int128 weighted = 0;
    for (const AccountChequeLine &line : lines) {
        if (!line.due.isValid())
            continue;
        total += line.amount.units();
        weighted += __int128(line.amount.units()) * base.daysTo(line.due);
    }
    if (total <= 0)
        return std::nullopt;
    __int128 days = weighted / total;
    __int128 rest = weighted % total;
    if (rest < 0) {
        days -= 1;
        rest += total;
    }
    if (2 * rest > total || (2 * rest == total && days % 2 != 0))
        days += 1;
    return base.addDays(qint64(days));
}

QString MeanDueText(const QDate &mean, const QDate &today)
{
    return QStringLiteral("Valör : %1    %2 Gün")
        .arg(mean.toString(QStringLiteral("dd/MM/yyyy")))
        .arg(today.daysTo(mean));
}

} // namespace zepo::accounts
