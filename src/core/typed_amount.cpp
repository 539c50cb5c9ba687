#include "core/typed_amount.h"

#include <algorithm>

namespace zepo {

using namespace Qt::StringLiterals;

namespace {

bool allDigits(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// Digits, or digits grouped in threes by "," after a first group of one to three.
bool wholePartReads(QStringView whole)
{
    if (!whole.contains(u','))
        return allDigits(whole);
    const QList<QStringView> groups = whole.split(u',');
    for (qsizetype i = 0; i < groups.size(); ++i) {
        const qsizetype size = groups[i].size();
        if (!allDigits(groups[i]) || (i == 0 ? size < 1 || size > 3 : size != 3))
            return false;
    }
    return true;
}

} // namespace

TypedAmount readTypedAmount(const QString &typed, int decimals, bool negatives)
{
    using State = TypedAmount::State;
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return {};
    const TypedAmount notANumber {State::NotANumber, {}};
    const bool negative = text.startsWith(u'-');
    const QStringView body = QStringView(text).mid(negative ? 1 : 0);
    const qsizetype point = body.indexOf(u'.');
    QStringView whole = body, fraction;
    if (point >= 0) {
        whole = body.left(point);
        fraction = body.mid(point + 1);
    } else if (body.count(u',') == 1) {
        // No point: the one comma is the decimal sign of the keypad.
        const qsizetype comma = body.indexOf(u',');
        whole = body.left(comma);
        fraction = body.mid(comma + 1);
    }
    if (!wholePartReads(whole) || !allDigits(fraction) || whole.size() + fraction.size() == 0)
        return notANumber;
    if (fraction.size() > decimals)
        return {State::TooManyDecimals, {}};
    QString plain = whole.toString().remove(u',');
    if (plain.isEmpty())
        plain = u"0"_s;
    if (!fraction.isEmpty())
        plain += u'.' + fraction.toString();
    const std::optional<Money> m = Money::parse(plain);
    if (!m)
        return notANumber; // past the money range
    const Money value = negative ? -*m : *m;
    if (value < Money() && !negatives)
        return {State::Negative, value};
    return {State::Number, value};
}

QString unreadableAmountMessage(const QString &name, const QString &text, const TypedAmount &read,
                                int decimals, const QString &forms)
{
    using State = TypedAmount::State;
    if (read.state == State::Negative)
        return name + u": \"%1\": bu alan eksi (-) tutar almaz.\nKayıt yapılmadı."_s.arg(text);
    QString why;
    if (read.state != State::TooManyDecimals)
        why = u"\"%1\" bir sayı olarak okunamıyor."_s.arg(text);
    else if (decimals == 0)
        why = u"\"%1\": bu alan ondalık almaz."_s.arg(text);
    else
        why = u"\"%1\": bu alan en fazla %2 ondalık hane alır."_s.arg(text).arg(decimals);
    return name + u": "_s + why + u"\nKayıt yapılmadı. Sayıları "_s
        + (forms.isEmpty() ? u"1500.00, 1500,00 ya da 1,500.00"_s : forms) + u" biçiminde yazın."_s;
}

} // namespace zepo
