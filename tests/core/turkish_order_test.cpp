#include "core/turkish_order.h"

#include <gtest/gtest.h>

#include <QCollator>
#include <QLocale>
#include <QRandomGenerator>

using namespace zepo;

namespace {

int sign(int v)
{
    return (v > 0) - (v < 0);
}

// Every pair of `texts` compares as the Turkish collator compares it.
void expectCollatorOrder(const QStringList &texts)
{
    const QCollator collator {QLocale(QLocale::Turkish, QLocale::Turkey)};
    const TurkishSortKeys keys(texts);
    for (qsizetype a = 0; a < texts.size(); ++a) {
        for (qsizetype b = 0; b < texts.size(); ++b) {
            ASSERT_EQ(sign(keys.compare(a, b)), sign(collator.compare(texts[a], texts[b])))
                << texts[a].toStdString() << " | " << texts[b].toStdString();
        }
    }
}

} // namespace

TEST(TurkishSortKeys, OrdersAsTheTurkishCollator)
{
    struct Case
    {
        const char *what;
        QStringList texts;
    };
    const Case cases[] = {
        {"dotted and dotless i, both cases",
         {"ılık", "Ilık", "inci", "İnci", "Irmak", "irmak", "ıı", "ii", "İİ", "II"}},
        {"the letters after their bases",
         {"cam", "çam", "Çam", "gaz", "ğaz", "oya", "öde", "sabun", "şeker", "uçak", "üzüm", "ÜZÜM"}},
        {"q, w and x of foreign names", {"pazar", "quartz", "rüya", "vatan", "watt", "xenon", "yol", "zil"}},
        {"accents weigh less than letters",
         {"hala", "hâlâ", "Hâlâ", "HALA", "halb", "kar", "kâr", "kâra", "kara"}},
        {"prefixes, blanks, punctuation and digits",
         {"", " ", "a", "a ", "a b", "ab", "a-b", "a.b", "a,b", "a_b", "a/b", "(a)", "1a", "10", "9", "a1",
          "A1", "a10"}},
        {"codes", {"120.001", "120.01", "120-01", "ST-000010", "ST-00009", "st-000010", "ST 1"}},
        {"outside the table: the collator's own keys", {"ANADOLU", "€ hesap", "ΑΒΓ", "anadolu", "Ǆ"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        expectCollatorOrder(c.texts);
    }
}

TEST(TurkishSortKeys, RandomTextsOfTheTableOrderAsTheCollator)
{
    // Short texts over a small alphabet meet on long common prefixes, where levels matter.
    const QString alphabet = QStringLiteral("aAâÂbçÇgğĞıIiİoöÖsşŞuüÜû ,.-0919zZéÉ");
    QRandomGenerator random(2026);
    QStringList texts;
    for (int i = 0; i < 400; ++i) {
        QString t;
        const int length = random.bounded(6);
        for (int k = 0; k < length; ++k)
            t += alphabet.at(random.bounded(int(alphabet.size())));
        texts << t;
    }
    expectCollatorOrder(texts);
}
