#include "accounts/entry/entry_rules.h"

#include "core/db/database.h"
#include "core/db/params.h"

#include <QHash>
#include <QRegularExpression>

namespace zepo {

namespace {

using Wide = __int128;

QString tl()
{
    return QStringLiteral("TL");
}
QString dollar()
{
    return QStringLiteral("$");
}
QString euro()
{
    return QStringLiteral("€");
}

// n / d rounded to a whole number, halves to even; d > 0.
Wide divideHalfEven(Wide n, Wide d)
{
    const bool negative = n < 0;
    if (negative)
        n = -n;
    Wide q = n / d;
    const Wide r2 = (n % d) * 2;
    if (r2 > d || (r2 == d && q % 2 != 0))
        ++q;
    return negative ? -q : q;
}

Money clamped(Wide units)
{
    constexpr Wide top = std::numeric_limits<qint64>::max();
    constexpr Wide bottom = std::numeric_limits<qint64>::min() + 1;
    return Money::fromUnits(qint64(units > top ? top : units < bottom ? bottom : units));
}

// amount x times / by, exact, rounded once to two places halves to even.
Money scaledToCents(Money amount, Wide times, Wide by)
{
    constexpr Wide cent = Money::Scale / 100;
    return clamped(divideHalfEven(Wide(amount.units()) * times, by * cent) * cent);
}

const Wide one = Money::Scale;

} // namespace

QString paymentKindText(PaymentKind kind)
{
    switch (kind) {
    case PaymentKind::Cash:
        return QStringLiteral("NAKİT");
    case PaymentKind::Cheque:
        return QStringLiteral("ÇEK");
    case PaymentKind::Note:
        return QStringLiteral("SENET");
    case PaymentKind::BankPos:
        return QStringLiteral("BANKA/POS");
    case PaymentKind::WithoutCash:
        return QStringLiteral("KASASIZ");
    case PaymentKind::Transfer:
        return QStringLiteral("Virman");
    case PaymentKind::None:
        break;
    }
    return {};
}

PaymentKind paymentKindOf(const QString &text)
{
    for (PaymentKind k : {PaymentKind::Cash, PaymentKind::Cheque, PaymentKind::Note, PaymentKind::BankPos,
                          PaymentKind::WithoutCash, PaymentKind::Transfer}) {
        if (paymentKindText(k) == text)
            return k;
    }
    return PaymentKind::None;
}

QString DescribeOperation(const QString &kind, const QString &direction, const QString &paymentKind)
{
    const bool in = direction == EntryText::in();
    if (!in && direction != EntryText::out())
        return QStringLiteral("-");
    auto pick = [in](const char *incoming, const char *outgoing) {
        return QString::fromUtf8(in ? incoming : outgoing);
    };
    if (kind == EntryText::stock())
        return pick("Mal Alış İşlemi", "Mal Satış İşlemi");
    if (kind == EntryText::incomeExpense())
        return pick("Cari'den Hizmet Alış İşlemi (Masraf)", "Cari'ye Hizmet Satış İşlemi (Gelir)");
    if (kind != EntryText::payment())
        return QStringLiteral("-");
    switch (paymentKindOf(paymentKind)) {
    case PaymentKind::Cash:
        return pick("Cari'den Nakit Tahsilat İşlemi", "Cari'ye Nakit Ödeme İşlemi");
    case PaymentKind::Cheque:
        return pick("Cari'den Çek Tahsilat İşlemi (Alınan Çek)", "Cari'ye Çek Ödeme İşlemi (Verilen Çek)");
    case PaymentKind::Note:
        return pick("Cari'den Senet Tahsilat İşlemi (Alınan Senet)",
                    "Cari'ye Senet Ödeme İşlemi (Verilen Senet)");
    case PaymentKind::BankPos:
        return pick("Cari'den Bankaya Tahsilat İşlemi (Gelen Havale veya Kredi Kartı Tahsilatı)",
                    "Cari'ye Bankadan Ödeme İşlemi (Giden Havale veya Kredi Kartı ile Ödeme)");
    case PaymentKind::WithoutCash:
        return pick(
            "Cari'den Tahsilat İşlemi (Tahsilat Dekontudur. Sadece Mevcut Cari'ye Tahsilat Kaydı İşlenir)",
            "Cari'ye Ödeme İşlemi (Ödeme Dekontudur. Sadece Mevcut Cari'ye Ödeme Kaydı İşlenir)");
    case PaymentKind::Transfer:
        // A transfer is always booked outgoing here.
        return QStringLiteral(
            "Mevcut Cari Hesaba, Seçilecek Cari'den Borç Transferi Yapar (Cari Hesaplar Arası Virman)");
    case PaymentKind::None:
        break;
    }
    return pick("Cari Tahsilat İşlemi", "Cari Ödeme İşlemi");
}

std::optional<QString> nextSlipNumber(const QString &highest)
{
    qsizetype digits = 0;
    while (digits < highest.size() && highest.at(digits) >= u'0' && highest.at(digits) <= u'9')
        ++digits;
    // The leading number without its zeros, as decimal text, so no length overflows it.
    QString value = highest.left(digits);
    while (value.size() > 1 && value.startsWith(u'0'))
        value.remove(0, 1);
    if (value.isEmpty())
        value = QStringLiteral("0");
    QString next = value;
    qsizetype i = next.size() - 1;
    for (; i >= 0 && next.at(i) == u'9'; --i)
        next[i] = u'0';
    if (i < 0)
        next.prepend(u'1');
    else
        next[i] = QChar(next.at(i).unicode() + 1);

    const qsizetype length = highest.size();
    if (next.size() > value.size() && next.size() > length)
        return std::nullopt;
    const qsizetype kept = std::max<qsizetype>(0, length - std::max(next.size(), value.size()));
    return highest.left(kept) + next;
}

std::optional<QString> ProposeNextSlipNumber(const Database &shared)
{
    const Dialect &dl = shared.dialect();
    const Scalar highest = shared.scalar(
        QStringLiteral("SELECT fisno FROM evraklar WHERE substr(belge, 1, 4) IN (?, ?) AND fisno IS NOT NULL "
                       "ORDER BY %1 DESC LIMIT 1")
            .arg(dl.byteOrder(QStringLiteral("fisno"))),
        {QStringLiteral("G-NK"), QStringLiteral("Ç-NK")});
    if (!highest.ok() || !highest.found)
        return std::nullopt;
    return nextSlipNumber(highest.toString());
}

RatesNeeded ratesNeededFor(const QString &button, const QString &accountCurrency, const QString &itemCurrency,
                           bool payment)
{
    const bool goodsIn = !payment && itemCurrency != button; // goods priced in another currency
    if (button == tl())
        return accountCurrency != tl() || goodsIn ? RatesNeeded {true, true, true} : RatesNeeded {};
    if (button == dollar())
        return goodsIn ? RatesNeeded {true, false, false} : RatesNeeded {};
    return accountCurrency != euro() || goodsIn ? RatesNeeded {false, true, false} : RatesNeeded {};
}

bool isCurrency(const QString &text)
{
    return text == tl() || text == dollar() || text == euro();
}

namespace {

const QRegularExpression &conversionNotePattern()
{
    static const QRegularExpression note(QStringLiteral(" ?\\(([0-9.,]+)(TL|\\$|€)\\)$"));
    return note;
}

} // namespace

Money typedAmountOf(const QString &rowText, Money kept, const QString &rowCurrency)
{
    // A transfer's row notes the other account's amount in that account's currency.
    const QRegularExpressionMatch found = conversionNotePattern().match(rowText);
    if (!found.hasMatch() || found.captured(2) != rowCurrency)
        return kept;
    QString digits = found.captured(1);
    digits.remove(QLatin1Char(','));
    return Money::parse(digits).value_or(kept);
}

QString withoutConversionNote(QString rowText)
{
    return rowText.remove(conversionNotePattern());
}

std::optional<Money> convertByRate(Money amount, const QString &from, const QString &to, Money rate)
{
    if (from == to || !isCurrency(from) || !isCurrency(to))
        return roundHalfEven(amount, 2);
    if (rate <= Money())
        return std::nullopt;
    if (from == tl())
        return scaledToCents(amount, one, rate.units());
    return scaledToCents(amount, rate.units(), one);
}

std::optional<Money> convertByRates(Money amount, const QString &from, const QString &to, Money usdRate,
                                    Money eurRate)
{
    if (from == to || !isCurrency(from) || !isCurrency(to))
        return roundHalfEven(amount, 2);
    // Each currency's value in lira; a rate in use must be above 0.
    auto inLira = [&](const QString &currency) -> std::optional<Wide> {
        if (currency == tl())
            return one;
        const Money rate = currency == dollar() ? usdRate : eurRate;
        if (rate <= Money())
            return std::nullopt;
        return Wide(rate.units());
    };
    const std::optional<Wide> times = inLira(from), by = inLira(to);
    if (!times || !by)
        return std::nullopt;
    return scaledToCents(amount, *times, *by);
}

Money roundHalfEven(Money amount, int decimals)
{
    decimals = std::clamp(decimals, 0, 4);
    Wide step = 1;
    for (int i = decimals; i < 4; ++i)
        step *= 10;
    return clamped(divideHalfEven(amount.units(), step) * step);
}

namespace {

const QHash<QString, EntryKeyFilter> &keyFilters()
{
    static const QHash<QString, EntryKeyFilter> filters {
        {QStringLiteral("Text5"), EntryKeyFilter::Code},
    };
    return filters;
}

} // namespace

EntryKeyFilter keyFilterOf(const QString &boxName)
{
    return keyFilters().value(boxName, EntryKeyFilter::None);
}

QStringList keyFilteredBoxes()
{
    return keyFilters().keys();
}

QChar filteredKey(EntryKeyFilter filter, QChar typed)
{
    switch (filter) {
    case EntryKeyFilter::Code:
        return typed == u'-' ? QChar(u'_') : typed;
    case EntryKeyFilter::None:
        break;
    }
    return typed;
}

QString daysUntilDueText(const QDate &entryDate, const QDate &dueDate)
{
    if (!entryDate.isValid() || !dueDate.isValid())
        return {};
    return QString::number(entryDate.daysTo(dueDate)) + QStringLiteral("  GÜN");
}

std::optional<QString> completeNoteType(const QStringList &entries, const QString &typed, int caret)
{
    if (caret <= 0 || caret > typed.size())
        return std::nullopt;
    const QString head = upperTr(typed.left(caret));
    for (const QString &entry : entries) {
        if (entry.size() >= caret && upperTr(entry.left(caret)) == head)
            return entry;
    }
    return std::nullopt;
}

} // namespace zepo
