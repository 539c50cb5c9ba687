// Loans: the plan as saved, what the plan readers see of paid and unpaid instalments, and what
// a paid instalment forbids.
#include "bank/loans.h"
#include "bank_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class LoansTest : public ::testing::TestWithParam<bool>
{
protected:
    LoansTest()
        : db(GetParam())
    {
        db.card(u"B1"_s);
    }
    static bank::Loan loan(int count = 3)
    {
        bank::Loan l;
        l.bankCode = u"B1"_s;
        l.date = QDate(2024, 1, 5);
        l.loanNo = u"KR-77"_s;
        l.text = u"İŞLETME KREDİSİ"_s;
        l.principal = m("3000");
        l.plan = bank::monthlyPlan(QDate(2024, 1, 31), count, m("1050.5"));
        l.plan[0].interest = m("40");
        return l;
    }
    // The plan screens' join: instalments still to pay, with their loan.
    QStringList unpaid()
    {
        const Rows r = db.shared().rows(
            u"SELECT t.taksitno, k.kredino FROM kredi_taksitler t JOIN kredi_cari k ON t.kredi_id = k.id "
            "WHERE t.odenen < t.tutar ORDER BY t.taksitno"_s);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        QStringList out;
        for (const Row &row : r)
            out << row.value(1).toString() + u"/"_s + row.value(0).toString();
        return out;
    }

    DialogsScope dialogs;
    BankDatabases db;
};

TEST_P(LoansTest, ThePlanFollowsTheFirstDueDayThroughShortMonths)
{
    const bank::LoanResult r = bank::SaveLoan(db.work(), loan());
    ASSERT_TRUE(r.saved) << r.message.toStdString();
    const std::optional<bank::Loan> back = bank::loadLoan(db.shared(), r.id);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->plan.size(), 3);
    const QDate due[] = {QDate(2024, 1, 31), QDate(2024, 2, 29), QDate(2024, 3, 31)};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(back->plan[i].number, i + 1);
        EXPECT_EQ(back->plan[i].due, due[i]);
        EXPECT_EQ(back->plan[i].amount, m("1050.5"));
        EXPECT_FALSE(back->plan[i].isPaid);
    }
    expectRow(db.shared().selectRow(u"kredi_cari"_s, {{u"id"_s, r.id}}).values,
              {{u"toplam_geri_odeme"_s, money("3151.5")},
               {u"taksit_sayisi"_s, 3},
               {u"bankaismi"_s, u"B1 BANKASI"_s},
               {u"ilk_taksit"_s, QDate(2024, 1, 31)}});
    expectRow(
        db.shared().selectRow(u"kredi_taksitler"_s, {{u"taksitno"_s, 1}}).values,
        {{u"banka_kodu"_s, u"B1"_s}, {u"faiz"_s, money("40")}, {u"odenen"_s, money("0")}, {u"durum"_s, 0}});
}

TEST_P(LoansTest, APaidInstalmentLeavesThePlanReadersAndBlocksReplanningAndDelete)
{
    const bank::LoanResult saved = bank::SaveLoan(db.work(), loan());
    ASSERT_TRUE(saved.saved);
    bank::Loan l = *bank::loadLoan(db.shared(), saved.id);
    ASSERT_TRUE(bank::PayInstalment(db.work(), l.plan[0].id, QDate(2024, 2, 1)).saved);
    EXPECT_EQ(unpaid(), (QStringList {u"KR-77/2"_s, u"KR-77/3"_s}));
    expectRow(db.shared().selectRow(u"kredi_taksitler"_s, {{u"id"_s, l.plan[0].id}}).values,
              {{u"odenen"_s, money("1050.5")}, {u"odeme_tarihi"_s, QDate(2024, 2, 1)}, {u"durum"_s, 1}});

    const QStringList before = db.snapshot();
    l.plan = bank::monthlyPlan(QDate(2024, 2, 15), 2, m("1600"));
    EXPECT_EQ(bank::SaveLoan(db.work(), l).message, u"Ödenmiş Taksit Var! Plan Değiştirilemez!"_s);
    EXPECT_EQ(bank::DeleteLoan(db.work(), saved.id).message, u"Ödenmiş Taksit Var! Kredi Silinemez!"_s);
    EXPECT_EQ(db.snapshot(), before);

    // Undone, the instalment is due again and the loan may be planned anew and deleted.
    const QVariant first = bank::loadLoan(db.shared(), saved.id)->plan[0].id;
    ASSERT_TRUE(bank::PayInstalment(db.work(), first, {}, false).saved);
    EXPECT_EQ(unpaid().size(), 3);
    ASSERT_TRUE(bank::SaveLoan(db.work(), l).saved);
    EXPECT_EQ(unpaid(), (QStringList {u"KR-77/1"_s, u"KR-77/2"_s}));
    ASSERT_TRUE(bank::DeleteLoan(db.work(), saved.id).saved);
    EXPECT_TRUE(unpaid().isEmpty());
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(*) FROM kredi_taksitler"_s).toInt(), 0);
}

TEST_P(LoansTest, RefusalsChangeNothing)
{
    bank::Loan noBank = loan(), unknownBank = loan(), noPlan = loan(), zero = loan();
    noBank.bankCode.clear();
    unknownBank.bankCode = u"XX"_s;
    noPlan.plan.clear();
    zero.plan[1].amount = Money();
    struct Case
    {
        const char *name;
        bank::Loan loan;
        QString message;
    };
    const Case cases[] = {
        {"no bank", noBank, u"Banka Seçiniz!"_s},
        {"unknown bank", unknownBank, u"Banka Kaydı Bulunamadı!"_s},
        {"no plan", noPlan, u"Taksit Planı Oluşturun!"_s},
        {"zero instalment", zero, u"Taksit Tutarı ve Vade Tarihi Girilmelidir!"_s},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(bank::SaveLoan(db.work(), c.loan).message, c.message);
        EXPECT_EQ(db.snapshot(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, LoansTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
