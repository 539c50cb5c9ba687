// The bank list: its filters, the list print with each bank's deductions, the bank ledger with
// what each bank carries into the period, its refusals on an empty list and the hand-back.
#include "lists_fixture.h"
#include "lookups/Form81.h"
#include "lookups/account_list.h"
#include "lookups/bank_list.h"
#include "lookups/period_panel.h"
#include "ui/date_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::ListsTest;
using zepo::test::MailboxCaller;
using zepo::test::waitUntil;

namespace {

class BankListTest : public ListsTest
{
protected:
    void bank(const QString &code, const QString &name, const QString &currency, const QString &branch,
              QVariantMap more = {}) const
    {
        more.insert(u"bankakodu"_s, code);
        more.insert(u"bankaadi"_s, name);
        more.insert(u"not"_s, currency);
        more.insert(u"b1"_s, branch);
        if (!more.contains(u"hesapturu"_s))
            more.insert(u"hesapturu"_s, u"TİCARİ"_s);
        insert(shared.db(), u"bankatanit"_s, more);
    }
    // Paid in, reached the account, drawn, deducted.
    void move(const QString &code, const QVariant &date, const char *paidIn, const char *credited,
              const char *drawn, const char *deducted, const QString &slip, int no = 0) const
    {
        insert(shared.db(), u"bankahareket"_s,
               {{u"bankakodu"_s, code},
                {u"tarih"_s, date},
                {u"yatan"_s, amount(paidIn)},
                {u"hgecen"_s, amount(credited)},
                {u"cekilen"_s, amount(drawn)},
                {u"bakiye"_s, amount(deducted)},
                {u"evrakno"_s, slip},
                {u"kno"_s, no},
                {u"aciklama"_s, u"Açıklama "_s + slip},
                {u"hesap_isim"_s, u"ALFA"_s}});
    }
    void threeBanks() const
    {
        bank(u"B1"_s, u"ZİRAAT"_s, u"TL"_s, u"MERKEZ"_s,
             {{u"ilgilikisi"_s, u"Ayşe"_s}, {u"telefon1"_s, u"212"_s}, {u"bakiye"_s, amount("1500")}});
        bank(u"B2"_s, u"İŞ POS"_s, u"TL"_s, u"ŞUBE1"_s, {{u"hesapturu"_s, u"POS"_s}});
        bank(u"B3"_s, u"DOLAR HESAP"_s, u"$"_s, u"ŞUBE2"_s, {{u"telefon1"_s, u"555"_s}});
    }
    static QStringList codes(const BankRows &r)
    {
        QStringList out;
        for (const BankListRow &row : r.rows)
            out << row.code;
        return out;
    }
};

} // namespace

TEST_F(BankListTest, FiltersByCurrencyNameGroupAndBranch)
{
    threeBanks();
    const struct
    {
        const char *why;
        BankListQuery query;
        QStringList codes;
    } cases[] = {
        {"all, POS accounts first, then by name", {}, {u"B2"_s, u"B3"_s, u"B1"_s}},
        {"currency", {u"TL"_s}, {u"B2"_s, u"B1"_s}},
        {"name start in Turkish capitals", {{}, u"i"_s}, {u"B2"_s}},
        {"group", {{}, {}, u"ŞUBE2"_s}, {u"B3"_s}},
        {"a branch sees the head office too",
         {u"TL"_s, {}, u"ŞUBE2"_s, u"ŞUBE1"_s, u"ŞUBE1"_s},
         {u"B2"_s, u"B1"_s}},
        {"the head office's whole list takes the group",
         {{}, {}, u"ŞUBE1"_s, u"MERKEZ"_s, allBranchesText()},
         {u"B2"_s}},
    };
    for (const auto &c : cases) {
        const BankRows rows = bankListRows(shared.db(), c.query);
        ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
        EXPECT_EQ(codes(rows), c.codes) << c.why;
    }
    const BankRows all = bankListRows(shared.db(), {});
    EXPECT_EQ(all.rows[2].name, u"ZİRAAT TL"_s);
    EXPECT_EQ(all.rows[2].contact, u"Ayşe - 212"_s);
    EXPECT_EQ(all.rows[1].contact, u"555"_s) << "no person ever entered: the phone alone";
    EXPECT_EQ(all.rows[2].balance, Money::fromInt(1500));

    EXPECT_EQ(bankBranchChoices(u"MERKEZ"_s, {u"ŞUBE1"_s, u""_s, u"MERKEZ"_s}, 3),
              (QStringList {allBranchesText(), u"MERKEZ"_s, u"ŞUBE1"_s}));
    EXPECT_EQ(bankBranchChoices(u"ŞUBE1"_s, {u"ŞUBE2"_s}, 1), QStringList {u"ŞUBE1"_s});
    EXPECT_TRUE(bankBranchChoices(u"-"_s, {}, 0).isEmpty());
}

TEST_F(BankListTest, LedgerCarriesWhatCameBeforeThePeriodPerBank)
{
    threeBanks();
    move(u"B1"_s, at(2024, 12, 1), "1000", "1000", "0", "0", u"E1"_s);
    move(u"B1"_s, at(2024, 12, 31, 23, 59), "0", "0", "200", "5", u"E2"_s);
    move(u"B1"_s, at(2025, 1, 1), "300", "290", "0", "10", u"E3"_s); // the first day counts
    move(u"B1"_s, at(2025, 1, 31, 18, 0), "0", "0", "75", "0", u"E4"_s); // and the last, whole
    move(u"B1"_s, at(2025, 2, 1), "999", "999", "0", "0", u"E5"_s);
    move(u"B2"_s, at(2025, 1, 5), "100", "100", "0", "0", u"P1"_s);
    move(u"B3"_s, at(2024, 6, 1), "70", "70", "0", "0", u"D1"_s); // carried only: no row

    const QList<QStringList> list {
        {u"B1"_s, u"ZİRAAT TL"_s}, {u"B3"_s, u"DOLAR HESAP $"_s}, {u"B2"_s, u"İŞ POS TL"_s}};
    QString error;
    const QList<QVariantMap> rows
        = bankLedgerRows(shared.db(), list, u"DENEME LTD"_s, QDate(2025, 1, 1), QDate(2025, 1, 31), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(rows.size(), 3);

    const struct
    {
        const char *kod, *fis;
        int paidIn, credit, balance, carriedDebit, carriedCredit;
    } expected[] = {{"B1 - MEVD", "E3", 300, 10, 1075, 1000, 205},
                    {"B1 - MEVD", "E4", 0, 75, 1000, 1000, 205},
                    {"B2 - POS", "P1", 100, 0, 100, 0, 0}};
    for (int i = 0; i < 3; ++i) {
        const QVariantMap &r = rows[i];
        const auto &e = expected[i];
        EXPECT_EQ(r.value(u"kod"_s), QString::fromLatin1(e.kod));
        EXPECT_EQ(r.value(u"fis"_s), QString::fromLatin1(e.fis));
        EXPECT_EQ(money(r, "borc"), Money::fromInt(e.paidIn));
        EXPECT_EQ(money(r, "qmik"), Money::fromInt(e.paidIn));
        EXPECT_EQ(money(r, "alacak"), Money::fromInt(e.credit)) << "drawn plus deducted";
        EXPECT_EQ(money(r, "bakiye"), Money::fromInt(e.balance)) << e.fis;
        EXPECT_EQ(money(r, "dborc"), Money::fromInt(e.carriedDebit));
        EXPECT_EQ(money(r, "dalacak"), Money::fromInt(e.carriedCredit));
        EXPECT_EQ(money(r, "dbakiye"), Money::fromInt(e.carriedDebit - e.carriedCredit));
        EXPECT_EQ(money(r, "sbakiye"), Money::fromInt(i + 1)) << "numbered over the whole print";
        EXPECT_EQ(r.value(u"adres"_s), u"DENEME LTD"_s);
        EXPECT_EQ(r.value(u"tel3"_s), u"01/01/2025 - 31/01/2025"_s);
    }
    EXPECT_EQ(rows[0].value(u"ad"_s), u"ZİRAAT TL"_s);
    EXPECT_EQ(rows[0].value(u"tarih"_s), u"01/01/2025"_s);
    EXPECT_EQ(rows[0].value(u"ack"_s), u"Açıklama E3 ALFA"_s);
    EXPECT_EQ(money(rows[0], "miktar"), Money::fromInt(10));
}

TEST_F(BankListTest, PrintsOnlyAListWithBanksAndHandsTheCodeBack)
{
    threeBanks();
    move(u"B1"_s, at(2025, 1, 2), "0", "0", "0", "4.5", u"K1"_s);
    move(u"B1"_s, at(2025, 7, 2), "0", "0", "0", "0.5", u"K2"_s); // after today: printed in the list only
    MailboxCaller caller;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
    auto *form = qobject_cast<Form81 *>(caller.picker->open(u"Form81"_s));
    ASSERT_TRUE(form);
    Grid *grid = form->grid();
    EXPECT_EQ(form->windowTitle(), u"BANKA LİSTESİ"_s);
    EXPECT_FALSE(child<QGroupBox>(form, "Frame1")->isVisible()) << "no branches";
    EXPECT_EQ(column(grid, 5), (QStringList {u"0.00"_s, u"0.00"_s, u"1,500.00"_s}));

    // Nothing listed: neither print nor the ledger's panel.
    QTest::keyClicks(form->searchBox(), u"YOK"_s);
    ASSERT_FALSE(grid->hasDataRows());
    child<QPushButton>(form, "b6")->click();
    child<QPushButton>(form, "Command2")->click();
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_FALSE(child<PeriodPanel>(form, "Frame3")->isVisible());

    form->searchBox()->clear();
    child<QComboBox>(form, "label39")->setCurrentText(u"TL"_s);
    ASSERT_EQ(column(grid, 0), (QStringList {u"B2"_s, u"B1"_s}));
    child<QPushButton>(form, "b6")->click();
    ASSERT_EQ(printed, QStringList {u"BANKA LİSTESİ"_s});
    const QList<QVariantMap> list = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[1].value(u"kod"_s), u"B1"_s);
    EXPECT_EQ(money(list[1], "dborc"), Money::fromInt(5)) << "every deduction of the bank";
    EXPECT_EQ(money(list[1], "bakiye"), Money::fromInt(1500));
    EXPECT_EQ(money(list[0], "dborc"), Money());

    child<QPushButton>(form, "Command2")->click();
    EXPECT_TRUE(child<PeriodPanel>(form, "Frame3")->isVisible());
    EXPECT_EQ(child<DateBox>(form, "maskedbox3")->date(), QDate(2025, 1, 1));
    child<QPushButton>(form, "Command3")->click();
    EXPECT_EQ(printed.last(), u"BANKA HESAP EKSTRESİ"_s);
    EXPECT_EQ(reports::readReportTable(u"hrkrpt"_s).size(), 1);

    grid->setRow(2);
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caller.taken == u"B1"_s; })) << caller.taken.toStdString();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form81"_s));
}
