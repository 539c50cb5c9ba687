// The e-invoice taxpayer check of the account card, against a scripted integrator: the answers
// it says, the one retry after a 2005 error, the values the card takes, and a call that got no
// answer.
#include "accounts/card/einvoice_taxpayer.h"
#include "rows.h"
#include "support.h"
#include "taxpayer_integrator.h"

#include "core/schema/catalog.h"
#include "core/schema/schema.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST(TaxpayerReplyField, BeginsNineCharactersOnAndEndsBeforeTheCharacterAheadOfTheComma)
{
    const QString reply = u"<x>{\"ALIAS\": \"urn:mail:defaultpk@acme.com\",\"TITLE\": \"ACME A.Ş.\",}"_s;
    EXPECT_EQ(taxpayerReplyField(reply, u"ALIAS"_s), u"urn:mail:defaultpk@acme.com"_s);
    EXPECT_EQ(taxpayerReplyField(reply, u"TITLE"_s), u"ACME A.Ş."_s);
    EXPECT_EQ(taxpayerReplyField(reply, u"IDENTIFIER"_s), QString()); // not in the reply
    EXPECT_EQ(taxpayerReplyField(u"\"TITLE\": \"ACME\"}"_s, u"TITLE"_s), QString()); // no comma after it
    EXPECT_EQ(taxpayerReplyField(u"\"TITLE\": \",\"X\""_s, u"TITLE"_s), QString()); // nothing inside

    EXPECT_EQ(TaxpayerReply::of(u"x REGISTER_TIME"_s).kind, TaxpayerReply::Kind::Registered);
    EXPECT_EQ(TaxpayerReply::of(u"REGISTER_TIME at the very start"_s).kind, TaxpayerReply::Kind::Other);
    EXPECT_EQ(TaxpayerReply::of(u"<ERR><ERROR_CODE>2005</ERROR_CODE>"_s).kind,
              TaxpayerReply::Kind::SessionExpired);
    EXPECT_EQ(TaxpayerReply::of(QString()).kind, TaxpayerReply::Kind::Failed);
}

class TaxpayerCheckTest : public ::testing::Test
{
protected:
    TaxpayerCheckTest()
    {
        EXPECT_TRUE(schema::ensureTable(firm.db(), schema::table(u"entegrator"_s)));
        insertRow(firm.db(), u"entegrator"_s,
                  {{u"wsuser"_s, u"acme-ws"_s}, {u"wspassword"_s, u"gizli"_s}, {u"token"_s, u"TKN-1"_s}});
    }
    QVariant token() const { return firm.db().scalar(u"SELECT token FROM entegrator"_s).value; }

    ProgramDir home;
    mutable FreshDatabase firm;
    DialogsScope dialogs;
    IntegratorScope integrator;
};

TEST_F(TaxpayerCheckTest, RegisteredTakesOnlyTheValuesTheUserAgreesTo)
{
    const QString title90 = QString(90, u'T');
    const QString reply
        = u"{\"IDENTIFIER\": \"123\",\"ALIAS\": \"urn:mail:pk@acme.com\",\"TITLE\": \"%1\",\"REGISTER_TIME\": \"2020\"}"_s
              .arg(title90);
    struct Case
    {
        const char *name;
        QList<Answer> answers;
        std::optional<QString> mailbox, title;
    };
    const Case cases[] = {
        {"No twice", {Answer::No, Answer::No}, std::nullopt, std::nullopt},
        {"Yes twice", {Answer::Yes, Answer::Yes}, u"urn:mail:pk@acme.com"_s, title90.left(80)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        integrator->replies = {TaxpayerReply::of(reply)};
        const TaxpayerCheck check = CheckEInvoiceTaxpayer(firm.db(), u"1234567890"_s);
        EXPECT_TRUE(check.registered);
        EXPECT_EQ(check.mailbox, c.mailbox);
        EXPECT_EQ(check.title, c.title);
        ASSERT_EQ(dialogs->entries.size(), 3);
        EXPECT_EQ(dialogs->entries[0].text, u"E-Fatura Kullanıcısıdır.\n"_s + reply);
        EXPECT_EQ(dialogs->entries[0].title, u"E-FATURA İÇİN UYGUNDUR"_s);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
        EXPECT_EQ(dialogs->entries[1].text,
                  u"urn:mail:pk@acme.com\nPosta Kutusu İlgili Alana Yazılsın Mı?"_s);
        EXPECT_EQ(dialogs->entries[2].text, title90 + u"\nE-Fatura Ünvanı İlgili Alana Yazılsın Mı?"_s);
        for (int i : {1, 2}) {
            EXPECT_EQ(dialogs->entries[i].defaultAnswer, Answer::No);
            EXPECT_EQ(dialogs->entries[i].title, u"Seçin"_s);
        }
    }
    ASSERT_EQ(integrator->calls.size(), 2);
    EXPECT_EQ(integrator->calls[0].user, u"acme-ws"_s);
    EXPECT_EQ(integrator->calls[0].password, u"gizli"_s);
    EXPECT_EQ(integrator->calls[0].taxNumber, u"1234567890"_s);
    EXPECT_EQ(token().toString(), u"TKN-1"_s); // asked once each time: the token kept

    // A registered reply without a mailbox asks only about the title.
    dialogs->entries.clear();
    dialogs->answers = {Answer::No};
    integrator->replies = {TaxpayerReply::of(u"{\"REGISTER_TIME\": \"2020\",\"TITLE\": \"ACME\",}"_s)};
    EXPECT_TRUE(CheckEInvoiceTaxpayer(firm.db(), u"1234567890"_s).registered);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(dialogs->entries[1].text.endsWith(u"E-Fatura Ünvanı İlgili Alana Yazılsın Mı?"_s));
}

TEST_F(TaxpayerCheckTest, A2005IsAskedOnceMoreWithTheTokenEmptied)
{
    const QString expired = u"<R><ERROR_CODE>2005</ERROR_CODE></R>"_s;
    struct Case
    {
        const char *name;
        QString second;
        bool registered;
        QString said;
    };
    const Case cases[] = {
        {"then registered", u" REGISTER_TIME"_s, true, u"E-Fatura Kullanıcısıdır.\n REGISTER_TIME"_s},
        {"2005 twice", expired, false, u"E-Fatura Kullanıcısı Değildir.\n"_s + expired},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(firm.db().exec(u"UPDATE entegrator SET token = 'TKN-1'"_s).ok);
        dialogs->entries.clear();
        integrator->calls.clear();
        integrator->tokens.clear();
        integrator->replies = {TaxpayerReply::of(expired), TaxpayerReply::of(c.second)};
        EXPECT_EQ(CheckEInvoiceTaxpayer(firm.db(), u"1234567890"_s).registered, c.registered);
        EXPECT_EQ(integrator->calls.size(), 2);
        EXPECT_EQ(integrator->tokens, (QStringList {u"TKN-1"_s, QString()}));
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, c.said);
        if (!c.registered) {
            EXPECT_EQ(dialogs->entries[0].title, u"E-ARŞİV İÇİN UYGUNDUR"_s);
            EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
        }
    }
}

TEST_F(TaxpayerCheckTest, ACallWithoutAnAnswerSaysSoAndDecidesNothing)
{
    struct Case
    {
        const char *name;
        std::optional<TaxpayerReply> reply; // none: the stand-in answers
        QString said;
    };
    const Case cases[] = {
        {"no integrator set up", std::nullopt, u"E-Fatura Sorgusu Yapılamadı!\n"_s + noIntegratorText()},
        {"a transport error", TaxpayerReply::failed(u"Bağlantı kurulamadı."_s),
         u"E-Fatura Sorgusu Yapılamadı!\nBağlantı kurulamadı."_s},
        {"an empty reply", TaxpayerReply::of(QString()),
         u"E-Fatura Sorgusu Yapılamadı!\nEntegratörden yanıt gelmedi."_s},
        {"an answer that is no registration", TaxpayerReply::of(u"<R><ERROR_CODE>1001</ERROR_CODE></R>"_s),
         u"E-Fatura Kullanıcısı Değildir.\n<R><ERROR_CODE>1001</ERROR_CODE></R>"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        std::unique_ptr<EInvoiceIntegrator> kept;
        if (c.reply)
            integrator->replies = {*c.reply};
        else
            kept = EInvoiceIntegrator::install(nullptr);
        EXPECT_FALSE(CheckEInvoiceTaxpayer(firm.db(), u"1234567890"_s).registered);
        if (kept)
            EInvoiceIntegrator::install(std::move(kept));
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].text, c.said);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
        EXPECT_EQ(token().toString(), u"TKN-1"_s);
    }
    // No tax number: the integrator is not called.
    dialogs->entries.clear();
    integrator->calls.clear();
    EXPECT_FALSE(CheckEInvoiceTaxpayer(firm.db(), u"  "_s).registered);
    EXPECT_TRUE(integrator->calls.isEmpty());
    EXPECT_EQ(dialogs->texts(), QStringList {u"Vergi Numarası Yazılmamış!"_s});
}

} // namespace
