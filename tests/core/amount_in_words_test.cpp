// Amounts in Turkish words: the digit walk with its group words, kuruş cut and never rounded,
// the currencies' words, the lira-only form, a negative amount and the amounts out of reach.
#include "core/amount_in_words.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

} // namespace

TEST(AmountInWords, WordsOfEachAmount)
{
    struct Case
    {
        const char *amount;
        const char16_t *currency;
        const char16_t *words; // AmountInWords
        const char16_t *lira; // AmountInWordsTL; nullptr: as AmountInWords in "TL"
    };
    const Case cases[] = {
        {"0.50", u"TL", u"SIFIR TL ELLİ KR", nullptr},
        {"1", u"TL", u"BİR TL", u"BİR"},
        {"11", u"TL", u"ONBİR TL", u"ONBİR"},
        {"101", u"TL", u"YÜZBİR TL", u"YÜZBİR"},
        // A bare group word keeps its blank before the currency's.
        {"1000", u"TL", u"BİN  TL", u"BİN "},
        {"1001", u"TL", u"BİN BİR TL", u"BİN BİR"},
        {"1500", u"TL", u"BİN BEŞYÜZ TL", u"BİN BEŞYÜZ"},
        {"1999", u"TL", u"BİN DOKUZYÜZDOKSANDOKUZ TL", u"BİN DOKUZYÜZDOKSANDOKUZ"},
        {"2000", u"TL", u"İKİBİN  TL", u"İKİBİN "},
        {"21000", u"TL", u"YİRMİBİRBİN  TL", u"YİRMİBİRBİN "},
        {"100000", u"TL", u"YÜZBİN  TL", u"YÜZBİN "},
        {"1234567", u"TL", u"BİRMİLYON İKİYÜZOTUZDÖRTBİN BEŞYÜZALTMIŞYEDİ TL",
         u"BİRMİLYON İKİYÜZOTUZDÖRTBİN BEŞYÜZALTMIŞYEDİ"},
        {"1001000", u"TL", u"BİRMİLYON BİRBİN  TL", u"BİRMİLYON BİRBİN "},
        {"1000000.01", u"TL", u"BİRMİLYON  TL BİR KR", nullptr},
        {"2000000000", u"TL", u"İKİMİLYAR  TL", u"İKİMİLYAR "},
        {"5000000300", u"TL", u"BEŞMİLYAR ÜÇYÜZ TL", u"BEŞMİLYAR ÜÇYÜZ"},
        {"1000500000000", u"TL", u"BİRTRİLYON BEŞYÜZMİLYON  TL", u"BİRTRİLYON BEŞYÜZMİLYON "},
        {"9999999999999", u"TL",
         u"DOKUZTRİLYON DOKUZYÜZDOKSANDOKUZMİLYAR DOKUZYÜZDOKSANDOKUZMİLYON DOKUZYÜZDOKSANDOKUZBİN "
         u"DOKUZYÜZDOKSANDOKUZ TL",
         u"DOKUZTRİLYON DOKUZYÜZDOKSANDOKUZMİLYAR DOKUZYÜZDOKSANDOKUZMİLYON DOKUZYÜZDOKSANDOKUZBİN "
         u"DOKUZYÜZDOKSANDOKUZ"},
        {"1234.56", u"TL", u"BİN İKİYÜZOTUZDÖRT TL ELLİALTI KR", nullptr},
        {"5.05", u"TL", u"BEŞ TL BEŞ KR", nullptr},
        {"0.07", u"TL", u"SIFIR TL YEDİ KR", nullptr},
        {"10.10", u"TL", u"ON TL ON KR", nullptr},
        {"60", u"TL", u"ALTMIŞ TL", u"ALTMIŞ"},
        // Cut, never rounded.
        {"0.999", u"TL", u"SIFIR TL DOKSANDOKUZ KR", nullptr},
        {"12.349", u"TL", u"ONİKİ TL OTUZDÖRT KR", nullptr},
        {"0.004", u"TL", u" TL", u""},
        {"0", u"TL", u" TL", u""},
        {"12.34", u"$", u"ONİKİ USD OTUZDÖRT CENT", nullptr},
        {"3", u"€", u"ÜÇ EURO", nullptr},
        {"3", u"X", u"ÜÇ", nullptr},
        {"-1500", u"TL", u"EKSİ BİN BEŞYÜZ TL", u"EKSİ BİN BEŞYÜZ"},
        {"-0.5", u"TL", u"EKSİ SIFIR TL ELLİ KR", nullptr},
        // Beyond the words' reach.
        {"10000000000000", u"TL", u"", u""},
        {"-10000000000000", u"TL", u"", u""},
    };
    for (const Case &c : cases) {
        const QString currency = QString::fromUtf16(c.currency);
        const QString words = QString::fromUtf16(c.words);
        EXPECT_EQ(AmountInWords(m(c.amount), currency), words) << c.amount << " " << currency.toStdString();
        if (currency == u"TL"_s) {
            EXPECT_EQ(AmountInWordsTL(m(c.amount)), c.lira ? QString::fromUtf16(c.lira) : words) << c.amount;
        }
    }
}
