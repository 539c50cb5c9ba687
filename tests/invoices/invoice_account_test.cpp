// The invoice's account: found by code and tax number, loaded with its black-list question,
// project codes and own billing titles, its e-invoice status asked of the integrator, and the
// check before posting (risk on the header account's balance now, a card per line, a rate).
#include "../accounts/taxpayer_integrator.h"
#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/invoice_account.h"
#include "invoices/invoice_records.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

Money m(const char *text)
{
    return Money::parse(QString::fromLatin1(text)).value();
}

class InvoiceAccountTest : public ::testing::Test
{
protected:
    void SetUp() override { }
    const Database &db() { return fresh.db(); }
    void account(const QString &code, const QVariantMap &more = {})
    {
        QVariantMap row {{u"musterino"_s, code},
                         {u"firmaismi"_s, u"YILDIZ GIDA"_s},
                         {u"vergi numarasi"_s, u"1234567890"_s},
                         {u"sube"_s, u"TL"_s}};
        row.insert(more);
        const ExecResult r = db().insertRow(u"musteri"_s, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void ledger(const QString &code, const QString &belge, const char *debit, const QString &project = u"0"_s)
    {
        const ExecResult r = db().insertRow(u"evraklar"_s,
                                            {{u"musterikodu"_s, code},
                                             {u"belge"_s, belge},
                                             {u"borc"_s, moneyParam(m(debit))},
                                             {u"alacak"_s, moneyParam(Money())},
                                             {u"nevi2"_s, project}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void title(const QString &code, const QString &name, const QString &taxNo = {})
    {
        ASSERT_TRUE(
            db().insertRow(u"muhasebe"_s, {{u"mh_ckod"_s, code}, {u"mh_ad"_s, name}, {u"mh_vno"_s, taxNo}})
                .ok);
    }

    ProgramDir home;
    FreshDatabase fresh {Contents::Firm};
    DialogsScope dialogs;
};

} // namespace

TEST_F(InvoiceAccountTest, LookupsAndLoading)
{
    account(u"C1"_s,
            {{u"adres"_s, u"Çarşı 1"_s},
             {u"bakiye"_s, moneyParam(m("250"))},
             {u"risklimiti"_s, moneyParam(m("1000"))},
             {u"sube"_s, u"$"_s},
             {u"efatura"_s, 1}});
    account(u"M"_s, {{u"vergi numarasi"_s, u"999"_s}});
    account(u"K1"_s, {{u"kara"_s, u"E"_s}, {u"vergi numarasi"_s, u"555"_s}});
    ledger(u"C1"_s, u"S-ST-1"_s, "10", u"P2"_s);
    ledger(u"C1"_s, u"S-ST-2"_s, "10", u"P1"_s);
    ledger(u"C1"_s, u"S-ST-3"_s, "10", u"P2"_s);
    ledger(u"C1"_s, u"S-ST-4"_s, "10");
    title(u"C1"_s, u"YILDIZ ŞUBE"_s);
    title(u"C1"_s, u"YILDIZ MERKEZ"_s);
    title(u"M"_s, u"BAŞKA FİRMA"_s);

    EXPECT_EQ(accountCodeOfTaxNumber(db(), u"999"_s), u"M"_s);
    EXPECT_EQ(accountCodeOfTaxNumber(db(), u"000"_s), QString());
    EXPECT_FALSE(findInvoiceAccount(db(), u"YOK"_s));

    const std::optional<LoadedAccount> c1 = LoadInvoiceAccount(db(), u"C1"_s, u"-"_s);
    ASSERT_TRUE(c1);
    EXPECT_EQ(c1->account.address, u"Çarşı 1"_s);
    EXPECT_EQ(c1->account.balance, m("250"));
    EXPECT_EQ(c1->account.currency, u"$"_s);
    EXPECT_TRUE(c1->account.eInvoiceUser);
    EXPECT_FALSE(c1->focusTitle);
    EXPECT_EQ(c1->projectCodes, (QStringList {u"P1"_s, u"P2"_s}));
    EXPECT_EQ(c1->titles, (QStringList {u"YILDIZ MERKEZ"_s, u"YILDIZ ŞUBE"_s}));
    EXPECT_TRUE(LoadInvoiceAccount(db(), u"M"_s, u"-"_s)->focusTitle);
    EXPECT_FALSE(LoadInvoiceAccount(db(), u"C1"_s, u"OPERASYON"_s)) << "operations keep their account";

    // The black list asks, No by default; No loads nothing.
    dialogs->answers = {Answer::No, Answer::Yes};
    EXPECT_FALSE(LoadInvoiceAccount(db(), u"K1"_s, u"-"_s));
    EXPECT_TRUE(LoadInvoiceAccount(db(), u"K1"_s, u"-"_s));
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, blackListQuestion());
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);

    // A chosen title is found only among the account's own.
    const std::optional<BillingTitle> own = billingTitle(db(), u"C1"_s, u"YILDIZ ŞUBE"_s);
    ASSERT_TRUE(own);
    EXPECT_EQ(own->address, u"-"_s);
    EXPECT_EQ(own->taxNumber, u"-"_s);
    EXPECT_FALSE(billingTitle(db(), u"C1"_s, u"BAŞKA FİRMA"_s));
}

TEST_F(InvoiceAccountTest, TheIntegratorIsAskedOnceMoreAfterA2005)
{
    ASSERT_TRUE(db().insertRow(u"entegrator"_s,
                               {{u"wsuser"_s, u"u1"_s}, {u"wspassword"_s, u"p1"_s}, {u"token"_s, u"T"_s}})
                    .ok);
    IntegratorScope integrator;
    const QString expired = u"x<ERROR_CODE>2005</ERROR_CODE>"_s;
    integrator->replies = {TaxpayerReply::of(expired), TaxpayerReply::of(expired)};
    EXPECT_EQ(askInvoiceEInvoiceStatus(db(), u"111"_s), EInvoiceStatus::NotRegistered);
    EXPECT_EQ(integrator->tokens, (QStringList {u"T"_s, QString()}))
        << "the second round goes without the token";
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].title, u"E-ARŞİV İÇİN UYGUNDUR"_s);
    EXPECT_EQ(dialogs->entries[0].text, u"E-Fatura Kullanıcısı Değildir.\n"_s + expired);

    dialogs->entries.clear();
    integrator->replies = {TaxpayerReply::of(expired), TaxpayerReply::of(u"x REGISTER_TIME 2020"_s)};
    EXPECT_EQ(askInvoiceEInvoiceStatus(db(), u"111"_s), EInvoiceStatus::Registered);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].title, u"E-FATURA İÇİN UYGUNDUR"_s);

    // The "c" button says nothing of a user who is not registered; no answer says nothing.
    dialogs->entries.clear();
    integrator->replies
        = {TaxpayerReply::of(expired), TaxpayerReply::of(expired), TaxpayerReply::failed(u"yok"_s)};
    EXPECT_EQ(checkTaxpayerButton(db(), u"111"_s), EInvoiceStatus::NotRegistered);
    EXPECT_EQ(askInvoiceEInvoiceStatus(db(), u"111"_s), EInvoiceStatus::Unknown);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(InvoiceAccountTest, ThePostingCheck)
{
    account(u"C1"_s, {{u"bakiye"_s, moneyParam(m("900"))}, {u"risklimiti"_s, moneyParam(m("1000"))}});
    account(u"C0"_s, {{u"bakiye"_s, moneyParam(m("900000"))}});
    ledger(u"C1"_s, lineLedgerCode(DocumentMode::Sales, 7), "300");
    ASSERT_TRUE(db().insertRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}).ok);
    ASSERT_TRUE(db().insertRow(u"masraflar"_s, {{u"masrafkodu"_s, u"G1"_s}}).ok);

    InvoiceLines lines;
    const auto add = [&](LineKind kind, const QString &code, const char *quantity) {
        const int row = lines.addLine(kind);
        lines.setText(row, line_col::Code, code);
        lines.setText(row, line_col::Quantity, QString::fromLatin1(quantity));
    };
    add(LineKind::Stock, u"S1"_s, "1");
    add(LineKind::IncomeExpense, u"G1"_s, "1");
    add(LineKind::Stock, u"YOK"_s, "0"); // no quantity: not checked
    RiskCheckInput in {db(), db(), u"C1"_s, DocumentMode::Sales, m("50"), Currency::Lira, Money(), 0};

    EXPECT_FALSE(CheckInvoiceRiskAndCards(in, lines)) << "900 + 50 stays within 1000; TL at rate 0 passes";

    // Over the limit: asked, No by default; No hides the panel.
    in.grandTotal = m("200");
    dialogs->answers = {Answer::No};
    std::optional<InvoiceRefusal> r = CheckInvoiceRiskAndCards(in, lines);
    ASSERT_TRUE(r);
    EXPECT_TRUE(r->message.isEmpty());
    EXPECT_TRUE(r->hidePaymentPanel);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, riskLimitQuestion());
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);

    // A correction weighs the balance without the invoice it replaces: 900 - 300 + 200.
    dialogs->entries.clear();
    in.correctedKey = 7;
    EXPECT_FALSE(CheckInvoiceRiskAndCards(in, lines));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // A purchase and an account without a limit never ask.
    in.correctedKey = 0;
    in.mode = DocumentMode::Purchase;
    EXPECT_FALSE(CheckInvoiceRiskAndCards(in, lines));
    in.mode = DocumentMode::Sales;
    in.accountCode = u"C0"_s;
    EXPECT_FALSE(CheckInvoiceRiskAndCards(in, lines));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // A foreign currency without a rate is refused without a word, on the rate.
    in.currency = Currency::Dollar;
    r = CheckInvoiceRiskAndCards(in, lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->focus, InvoiceRefusal::Focus::Rate);
    EXPECT_TRUE(r->message.isEmpty());

    // The first line without its card, by its row.
    add(LineKind::Vehicle, u"34 AB 1"_s, "1");
    lines.setText(1, line_col::Code, u"S9"_s);
    r = CheckInvoiceRiskAndCards(in, lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, u"1. Satır Stok Kartı Bulunamadı!"_s);
    EXPECT_EQ(r->title, u"UYARI"_s);
    EXPECT_EQ(r->row, 1);
    lines.setText(1, line_col::Code, u"S1"_s);
    r = CheckInvoiceRiskAndCards(in, lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, u"4. Satır Araç Kartı Bulunamadı!"_s);

    in.accountCode = u"YOK"_s;
    r = CheckInvoiceRiskAndCards(in, lines);
    ASSERT_TRUE(r);
    EXPECT_EQ(r->message, u"Cari Kod Bulunamadı!"_s);
    EXPECT_EQ(r->focus, InvoiceRefusal::Focus::AccountCode);
}
