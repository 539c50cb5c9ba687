// The customer and payment panel: the walk-in account and accounts that turn the sale into one
// on account, the payment kinds, and the POS bank accounts on the nine buttons.
#include "pos/payment_panel.h"
#include "pos_fixture.h"

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kDay(2024, 5, 17);

class PaymentPanelTest : public PosTest
{
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        insert(u"musteri"_s, {{u"musterino"_s, u"P"_s}, {u"adsoyad"_s, u"PEŞİN SATIŞ"_s}});
        insert(u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"adsoyad"_s, u"AHMET YILMAZ"_s}});
    }
    void bank(const QString &code, const QString &name, const QString &kind = u"POS"_s)
    {
        insert(u"bankatanit"_s, {{u"bankakodu"_s, code}, {u"bankaadi"_s, name}, {u"hesapturu"_s, kind}});
    }
};

TEST_F(PaymentPanelTest, OnlyAnAccountOtherThanTheWalkInOneMakesTheSaleOnAccount)
{
    PaymentPanel panel;
    panel.reset(false);
    EXPECT_EQ(panel.accountCode, u"P"_s);
    panel.accountName = u"ÖNCEKİ"_s;
    EXPECT_EQ(panel.lookupAccount(db(), u"YOK"_s, kDay), AccountLookup::NotFound);
    EXPECT_EQ(panel.accountName, u"ÖNCEKİ"_s) << "an unknown code changes nothing";

    EXPECT_EQ(panel.lookupAccount(db(), u"P"_s, kDay), AccountLookup::WalkIn);
    EXPECT_EQ(panel.accountName, u"PEŞİN SATIŞ"_s);
    EXPECT_TRUE(panel.kind.isEmpty());

    panel.chooseCard(m("118"));
    EXPECT_EQ(panel.lookupAccount(db(), u"C1"_s, kDay), AccountLookup::OnAccount);
    EXPECT_EQ(panel.onAccountQuestion(),
              u"Satışlar AHMET YILMAZ Hesabına İşlenecektir! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(panel.kind, u"VADELİ"_s);
    EXPECT_EQ(panel.paid, Money());
    EXPECT_EQ(panel.dueDate, kDay);
    EXPECT_FALSE(panel.bankPartShown);

    // The next receipt starts clean; one begun on account proposes no account.
    panel.reset(true);
    EXPECT_TRUE(panel.accountCode.isEmpty());
    EXPECT_TRUE(panel.kind.isEmpty());
    EXPECT_FALSE(panel.dueDate.isValid());
    EXPECT_EQ(panel.salesperson, u"01"_s);
}

TEST_F(PaymentPanelTest, PaymentKinds)
{
    PaymentPanel panel;
    panel.chooseCash(m("118.50"));
    EXPECT_EQ(panel.kind, u"NAKİT"_s);
    EXPECT_EQ(panel.paid, m("118.50"));
    EXPECT_FALSE(panel.bankPartShown);
    panel.bankCode = u"X"_s;
    panel.chooseCard(m("118.50"));
    EXPECT_EQ(panel.kind, u"BANKA/POS"_s);
    EXPECT_EQ(panel.paid, m("118.50"));
    EXPECT_TRUE(panel.bankPartShown);
    EXPECT_TRUE(panel.bankCode.isEmpty());
}

TEST_F(PaymentPanelTest, BankCodePListsTheFirstNinePosAccountsByNameUnlessSuchACardExists)
{
    const QStringList names {u"ZİRAAT"_s,    u"ÇAĞDAŞ"_s,  u"AKBANK"_s,   u"İŞ BANKASI"_s, u"IŞIK"_s,
                             u"DENİZBANK"_s, u"GARANTİ"_s, u"HALKBANK"_s, u"VAKIF"_s,      u"YAPI KREDİ"_s};
    for (int i = 0; i < names.size(); ++i)
        bank(u"B%1"_s.arg(i), names.at(i));
    bank(u"T1"_s, u"AAA TİCARİ"_s, u"TİCARİ"_s);

    PaymentPanel panel;
    EXPECT_EQ(panel.lookupBank(db(), u"YOK"_s), BankLookup::NotFound);
    ASSERT_EQ(panel.lookupBank(db(), u"P"_s), BankLookup::PosList);
    QStringList shown;
    for (const PosBankButton &b : panel.bankButtons)
        shown << b.name;
    EXPECT_EQ(shown,
              (QStringList {u"AKBANK"_s, u"ÇAĞDAŞ"_s, u"DENİZBANK"_s, u"GARANTİ"_s, u"HALKBANK"_s, u"IŞIK"_s,
                            u"İŞ BANKASI"_s, u"VAKIF"_s, u"YAPI KREDİ"_s}));
    ASSERT_TRUE(panel.takeBankButton(0));
    EXPECT_EQ(panel.bankCode, u"B2"_s);
    EXPECT_EQ(panel.bankName, u"AKBANK"_s);

    // Fewer accounts later: the buttons past them are emptied and choose nothing.
    ASSERT_TRUE(db().exec(u"DELETE FROM bankatanit WHERE bankakodu <> ?"_s, {u"B0"_s}).ok);
    ASSERT_EQ(panel.lookupBank(db(), u"P"_s), BankLookup::PosList);
    EXPECT_EQ(panel.bankButtons[0].name, u"ZİRAAT"_s);
    EXPECT_FALSE(panel.takeBankButton(1));

    bank(u"P"_s, u"KASA POS"_s);
    EXPECT_EQ(panel.lookupBank(db(), u"P"_s), BankLookup::Found);
    EXPECT_EQ(panel.bankName, u"KASA POS"_s);
}

} // namespace
