#include "core/amount_in_words.h"

#include <array>

using namespace Qt::StringLiterals;

namespace zepo {

namespace {

const std::array<QString, 10> units {u""_s,    u"BİR"_s,  u"İKİ"_s,  u"ÜÇ"_s,    u"DÖRT"_s,
                                     u"BEŞ"_s, u"ALTI"_s, u"YEDİ"_s, u"SEKİZ"_s, u"DOKUZ"_s};
const std::array<QString, 10> tens {u""_s,     u"ON"_s,     u"YİRMİ"_s,  u"OTUZ"_s,   u"KIRK"_s,
                                    u"ELLİ"_s, u"ALTMIŞ"_s, u"YETMİŞ"_s, u"SEKSEN"_s, u"DOKSAN"_s};
const std::array<QString, 10> hundreds {u""_s,         u"YÜZ"_s,     u"İKİYÜZ"_s,  u"ÜÇYÜZ"_s,
                                        u"DÖRTYÜZ"_s,  u"BEŞYÜZ"_s,  u"ALTIYÜZ"_s, u"YEDİYÜZ"_s,
                                        u"SEKİZYÜZ"_s, u"DOKUZYÜZ"_s};
constexpr qint64 tenTrillion = 10'000'000'000'000;

// The group word written before the hundreds of place `place`, in front of the next group up: a
// group of three zeros inside a longer number gets none.
QString groupWord(int place, qint64 n, const QString &digits)
{
    struct Group
    {
        int place;
        qint64 above;
        const char16_t *word;
    };
    static constexpr Group groups[] = {{3, 999, u"BİN "},
                                       {6, 999'999, u"MİLYON "},
                                       {9, 999'999'999, u"MİLYAR "},
                                       {12, 999'999'999'999, u"TRİLYON "}};
    for (const Group &g : groups) {
        if (g.place != place || n <= g.above)
            continue;
        const qsizetype length = digits.size();
        const bool emptyGroup = length > place + 3 && digits.mid(length - place - 3, 3) == u"000"_s;
        return emptyGroup ? QString() : QString::fromUtf16(g.word);
    }
    return {};
}

// One walk over the digits from the units up, each word in front of the ones before it.
// `zeroWord`: a 0 is "SIFIR" (the lira of an amount with kuruş), else nothing.
QString spell(qint64 n, bool zeroWord)
{
    const QString digits = QString::number(n);
    const int length = int(digits.size());
    QString words;
    for (int place = 1; place <= length; ++place) {
        const int d = digits.at(length - place).digitValue();
        switch (place % 3) {
        case 1:
            if (place == 1 && n == 0 && zeroWord)
                words.prepend(u"SIFIR"_s);
            else if (!(place == 4 && d == 1 && length == 4)) // 1,000 to 1,999 start with "BİN"
                words.prepend(units[d]);
            break;
        case 2:
            words.prepend(tens[d]);
            break;
        default:
            words.prepend(hundreds[d]);
            words.prepend(groupWord(place, n, digits));
            break;
        }
    }
    return words;
}

struct CurrencyWords
{
    QString whole;
    QString part;
};

CurrencyWords wordsOf(const QString &currency)
{
    if (currency == u"TL"_s)
        return {u"TL"_s, u"KR"_s};
    if (currency == u"$"_s)
        return {u"USD"_s, u"CENT"_s};
    if (currency == u"€"_s)
        return {u"EURO"_s, u"CENT"_s};
    return {};
}

// The words of `amount` cut to kuruş; a whole amount ends with its currency word only when asked.
QString inWords(Money amount, const CurrencyWords &currency, bool wordAfterWhole)
{
    const qint64 kurus = (amount.units() < 0 ? -amount.units() : amount.units()) / (Money::Scale / 100);
    if (kurus >= tenTrillion * 100)
        return {};
    const QString sign = amount.units() < 0 && kurus > 0 ? u"EKSİ "_s : QString();
    const qint64 lira = kurus / 100;
    const qint64 part = kurus % 100;
    const auto after = [](const QString &word) { return word.isEmpty() ? QString() : u" "_s + word; };
    if (part == 0)
        return sign + spell(lira, false) + (wordAfterWhole ? after(currency.whole) : QString());
    return sign + spell(lira, true) + after(currency.whole) + u" "_s + spell(part, false)
        + after(currency.part);
}

} // namespace

QString AmountInWords(Money amount, const QString &currency)
{
    return inWords(amount, wordsOf(currency), true);
}

QString AmountInWordsTL(Money amount)
{
    return inWords(amount, wordsOf(u"TL"_s), false);
}

} // namespace zepo
