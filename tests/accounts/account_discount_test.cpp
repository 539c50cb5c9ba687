// The statement panel's discount: its figures from a rate or an amount, and its posting as one
// credit row on the account.
#include "accounts/statement/account_discount.h"
#include "accounts_fixture.h"
#include "rows.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST(DiscountFigures, FollowTheRateOrTheAmountAndDropWhatCannotBe)
{
    struct Case
    {
        const char *name;
        bool byRate;
        const char *total, *typed;
        const char *rate, *discount, *after;
        bool reset;
    };
    const Case cases[] = {
        {"10 % of 1,000", true, "1000", "10", "10", "100", "900", false},
        {"a third, to the cent", true, "100", "33.333", "33.333", "33.33", "66.67", false},
        {"150 %", true, "1000", "150", "0", "0", "1000", true},
        {"100 %", true, "1000", "100", "0", "0", "1000", true},
        {"a negative rate", true, "1000", "-5", "0", "0", "1000", true},
        {"250 of 1,000", false, "1000", "250", "25", "250", "750", false},
        {"100 of 300", false, "300", "100", "33.3333", "100", "200", false},
        {"the whole total", false, "1000", "1000", "0", "0", "1000", true},
        {"more than the total", false, "1000", "1200", "0", "0", "1000", true},
        {"a negative amount", false, "1000", "-10", "0", "0", "1000", true},
        {"no total", false, "0", "5", "0", "0", "0", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const Money total = ToMoney(QString::fromLatin1(c.total)),
                    typed = ToMoney(QString::fromLatin1(c.typed));
        const DiscountFigures f = c.byRate ? DiscountFigures::ofRate(total, typed, 2)
                                           : DiscountFigures::ofAmount(total, typed, 2);
        EXPECT_EQ(f.rate, ToMoney(QString::fromLatin1(c.rate)));
        EXPECT_EQ(f.discount, ToMoney(QString::fromLatin1(c.discount)));
        EXPECT_EQ(f.after, ToMoney(QString::fromLatin1(c.after)));
        EXPECT_EQ(c.byRate ? f.rateReset : f.amountReset, c.reset);
    }
    EXPECT_EQ(DiscountFigures::ofAmount(Money::fromInt(1000), Money::fromInt(250), 2).rate.format(4),
              u"25.0000"_s);
}

class AccountDiscountTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        insert(u"musteri"_s,
               {{u"musterino"_s, u"C001"_s},
                {u"firmaismi"_s, u"YILDIZ GIDA LTD."_s},
                {u"borc"_s, amount("1000")},
                {u"alacak"_s, amount("0")},
                {u"bakiye"_s, amount("1000")}});
        ASSERT_TRUE(shared.db().exec(u"UPDATE kno SET mhkno = ?"_s, {amount("500")}).ok);
        s.sharedConnection = shared.db();
        s.firmConnection = firm.db();
        s.rightAccountDiscount = 1;
        s.currentUserCode = u"AHMET"_s;
    }

    static AccountDiscountPost discount(QDate from, QDate to, const char *rate = "10",
                                        const char *amount = "100")
    {
        AccountDiscountPost p;
        p.accountCode = u"C001"_s;
        p.accountTitle = u"YILDIZ GIDA LTD."_s;
        p.contactName = u"Ayşe Yıldız"_s;
        p.currency = u"TL"_s;
        p.from = from;
        p.to = to;
        p.rateText = QString::fromLatin1(rate);
        p.discount = ToMoney(QString::fromLatin1(amount));
        return p;
    }
    postings::PostingOutcome post(const AccountDiscountPost &p, bool yes = true)
    {
        asked.clear();
        return PostAccountDiscount(s, p, [&](const QString &question) {
            asked << question;
            return yes;
        });
    }
    // Everything a refused posting must leave as it was.
    QString footprint() const
    {
        const QVariantMap card = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"C001"_s}}).values;
        return QStringList {QString::number(count(u"evraklar"_s)), mhkno().toPlainString(),
                            ToMoney(card.value(u"alacak"_s)).toPlainString(),
                            ToMoney(card.value(u"bakiye"_s)).toPlainString(),
                            firm.db().scalar(u"SELECT count(*) FROM user_log"_s).toString()}
            .join(u',');
    }

    Session s;
    QStringList asked;
};

TEST_F(AccountDiscountTest, OneCreditRowOnTheAccountUnderOneNumberThenTheRangeIsTaken)
{
    const postings::PostingOutcome first = post(discount(QDate(2025, 1, 1), QDate(2025, 3, 31)));
    ASSERT_TRUE(first.booked()) << first.message.toStdString();
    EXPECT_EQ(first.number, PostingNo(501));
    EXPECT_EQ(asked,
              QStringList {u"Müşterinin Hesabına Seçilen Tarih Aralığında %10 İskonto Uygulanacaktır!\n"
                           "Onaylıyor Musunuz?"_s});
    EXPECT_EQ(mhkno(), Money::fromInt(501));
    expectRow(shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"C001"_s}}).values,
              {{u"alacak"_s, amount("100")},
               {u"bakiye"_s, amount("900")},
               {u"alacakf"_s, u"100.00"_s},
               {u"bakiyef"_s, u"900.00"_s}});
    ASSERT_EQ(count(u"evraklar"_s), 1);
    const QString text = u"İSK./ 01/01/2025 - 31/03/2025 Arası %10 İskonto"_s;
    expectRow(shared.db().selectRow(u"evraklar"_s, {{u"musterikodu"_s, u"C001"_s}}).values,
              {{u"tarih"_s, QDate(2025, 3, 31)},
               {u"vadetarihi"_s, QDate(2025, 3, 31)},
               {u"borc"_s, amount("0")},
               {u"alacak"_s, amount("100")},
               {u"tutar"_s, amount("100")},
               {u"tutarf"_s, u"100.00"_s},
               {u"belge"_s, u"G-NK-501-0-0-C001-0-0-0"_s},
               {u"islem"_s, u"GİREN"_s},
               {u"kayitno"_s, amount("501")},
               {u"kasakayitno"_s, amount("0")},
               {u"stokismi"_s, text},
               {u"fad"_s, u"YILDIZ GIDA LTD."_s},
               {u"ad"_s, u"Ayşe Yıldız"_s},
               {u"pbirim"_s, u"TL"_s},
               {u"b2"_s, u"-"_s},
               {u"nevi1"_s, u"İSK"_s},
               {u"nevi2"_s, u"0"_s},
               {u"kayit"_s, u"2"_s},
               {u"fisno"_s, u"0"_s},
               {u"cekno"_s, u"0"_s},
               {u"stokkodu"_s, u"0"_s},
               {u"miktar"_s, amount("0")}});
    ASSERT_EQ(firm.db().scalar(u"SELECT count(*) FROM user_log"_s).toInt(), 1);
    expectRow(firm.db().selectRow(u"user_log"_s, {{u"kod"_s, u"AHMET"_s}}).values,
              {{u"sayfa"_s, u"CARİ İŞLEMLER"_s},
               {u"islem_ack"_s, text},
               {u"islem_tipi"_s, u"İSKONTO"_s},
               {u"islem_id"_s, amount("501")},
               {u"islem_kodu"_s, u"C001"_s},
               {u"islem_tutar"_s, amount("100")}});

    // A range holding that row's day is taken; nothing is asked or written.
    const QString before = footprint();
    for (const auto &[from, to] : {std::pair {QDate(2025, 1, 1), QDate(2025, 3, 31)},
                                   std::pair {QDate(2025, 3, 15), QDate(2025, 4, 30)}}) {
        const postings::PostingOutcome again = post(discount(from, to));
        EXPECT_EQ(again.kind, postings::PostingOutcome::Kind::Refused);
        EXPECT_EQ(again.message, discountRangeTakenMessage());
        EXPECT_EQ(again.title, u"UYARI"_s);
        EXPECT_EQ(again.icon, Icon::Critical);
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(footprint(), before);
    }

    // A later range passes; a product line's amount per unit names the row.
    AccountDiscountPost later = discount(QDate(2025, 4, 1), QDate(2025, 6, 30), "2.5", "25");
    later.firstLinePerUnit = u"1.5"_s;
    ASSERT_TRUE(post(later).booked());
    EXPECT_EQ(count(u"evraklar"_s, u"WHERE stokismi = ?"_s,
                    {u"İSK./ 01/04/2025 - 30/06/2025 Arası 1.5 TL İskonto"_s}),
              1);
    EXPECT_EQ(ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri"_s).value), Money::fromInt(875));
}

TEST_F(AccountDiscountTest, NothingIsPostedWithoutADiscountTheRightAnOpenFirmOrAYes)
{
    const QString before = footprint();
    const QDate from(2025, 1, 1), to(2025, 3, 31);
    struct Case
    {
        const char *name;
        AccountDiscountPost post;
        int right, locked;
        bool yes;
        int questions;
    };
    const Case cases[] = {
        {"rate 0", discount(from, to, "0", "100"), 1, 0, true, 0},
        {"no discount", discount(from, to, "10", "0"), 1, 0, true, 0},
        {"a negative discount", discount(from, to, "10", "-5"), 1, 0, true, 0},
        {"no discount right", discount(from, to), 0, 0, true, 0},
        {"a locked firm", discount(from, to), 1, 1, true, 0},
        {"No to the question", discount(from, to), 1, 0, false, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        s.rightAccountDiscount = c.right;
        s.firmLocked = c.locked;
        const postings::PostingOutcome out = post(c.post, c.yes);
        EXPECT_EQ(out.kind, postings::PostingOutcome::Kind::Refused);
        EXPECT_TRUE(out.message.isEmpty());
        EXPECT_EQ(asked.size(), c.questions);
        EXPECT_EQ(footprint(), before);
    }
}

TEST_F(AccountDiscountTest, ADiscountPostedElsewhereWhileTheQuestionWasOpenStopsThisOne)
{
    // Another station posts the range's discount while this one's question is on screen.
    const postings::PostingOutcome out
        = PostAccountDiscount(s, discount(QDate(2025, 1, 1), QDate(2025, 3, 31)), [&](const QString &) {
              Session other = s;
              other.sharedConnection = Database::open(shared.db().server(), shared.name());
              return PostAccountDiscount(other, discount(QDate(2025, 2, 1), QDate(2025, 2, 28)),
                                         [](const QString &) { return true; })
                  .booked();
          });
    EXPECT_EQ(out.message, discountRangeTakenMessage());
    EXPECT_EQ(count(u"evraklar"_s), 1);
    EXPECT_EQ(mhkno(), Money::fromInt(501));
    EXPECT_EQ(ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri"_s).value), Money::fromInt(900));
}

} // namespace
