// The integrator's real client against the loopback integrator: what it posts, what it makes of
// the replies, and the rows and files it leaves.
#include "integrator_fake.h"
#include "invoice_fixture.h"

#include "accounts/card/einvoice_taxpayer.h"
#include "core/einvoice/integrator_client.h"
#include "invoices/einvoice/einvoice_send.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::einvoice;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST(IntegratorAddress, OnlyHttpsOrThisMachine)
{
    EXPECT_TRUE(addressProblem(u"https://ws.example.com/service"_s).isEmpty());
    EXPECT_TRUE(addressProblem(u"http://127.0.0.1:8080/ws"_s).isEmpty());
    EXPECT_TRUE(addressProblem(u"http://localhost/ws"_s).isEmpty());
    EXPECT_FALSE(addressProblem(u"http://ws.example.com/service"_s).isEmpty());
    EXPECT_FALSE(addressProblem(u"ftp://127.0.0.1/ws"_s).isEmpty());
    EXPECT_FALSE(addressProblem(QString()).isEmpty());
}

// Collects what the program writes to its log while it lives.
class LogCapture
{
public:
    LogCapture() { m_previous = qInstallMessageHandler(&LogCapture::take); }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    static QStringList &lines()
    {
        static QStringList all;
        return all;
    }

private:
    static void take(QtMsgType, const QMessageLogContext &, const QString &text) { lines() << text; }
    QtMessageHandler m_previous = nullptr;
};

class IntegratorClientTest : public ::testing::TestWithParam<bool>
{
protected:
    IntegratorClientTest()
        : dbs(GetParam())
    {
        for (const QString &t : {u"entegrator"_s, u"entegrator_fatura"_s, u"firma"_s, u"efatura_kodlar"_s,
                                 u"entegrator_mukellef_listesipk"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.firm(), schema::table(t))) << t.toStdString();
        for (const QString &t : {u"musteri"_s, u"evraklar"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.shared(), schema::table(t))) << t.toStdString();
        EXPECT_TRUE(dbs.firm()
                        .insertRow(u"entegrator"_s,
                                   {{u"entegrator"_s, u"EDM"_s},
                                    {u"wsadres"_s, fake.address()},
                                    {u"wsuser"_s, u"ws"_s},
                                    {u"wspassword"_s, u"gizli-parola"_s},
                                    {u"fat_turu"_s, u"TEMELFATURA"_s},
                                    {u"token"_s, u"T1"_s}})
                        .ok);
        EXPECT_TRUE(dbs.firm().insertRow(u"firma"_s, {{u"firkod"_s, u"07"_s}, {u"unvan"_s, u"Satıcı"_s}}).ok);
        EXPECT_TRUE(dbs.shared()
                        .insertRow(u"musteri"_s,
                                   {{u"musterino"_s, u"C1"_s},
                                    {u"firmaismi"_s, u"Alıcı \"Ltd\" <b>"_s},
                                    {u"vergi numarasi"_s, u"1234567890"_s}})
                        .ok);
        EXPECT_TRUE(dbs.firm()
                        .insertRow(u"datalar"_s,
                                   {{u"evr"_s, amountOf(41)},
                                    {u"m_kod"_s, u"C1"_s},
                                    {u"tarih"_s, dayParam(QDate(2026, 3, 7))},
                                    {u"aratop"_s, amountOf(100)},
                                    {u"kdvf"_s, amountOf(18)},
                                    {u"gtop"_s, amountOf(118)}})
                        .ok);
        EXPECT_TRUE(dbs.firm()
                        .insertRow(u"detay"_s,
                                   {{u"evr"_s, amountOf(41)},
                                    {u"miktar"_s, amountOf(1)},
                                    {u"tutar"_s, amountOf(100)},
                                    {u"kdv"_s, amountOf(18)}})
                        .ok);
        EXPECT_TRUE(
            dbs.shared()
                .insertRow(u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}, {u"fatura_kno"_s, amountOf(41)}})
                .ok);
        previous = EInvoiceIntegrator::install(std::make_unique<IntegratorClient>(ClientOptions {
            QDir(folder.path()).filePath(u"giden"_s), QDir(folder.path()).filePath(u"gelen"_s), 10}));
    }
    ~IntegratorClientTest() override { EInvoiceIntegrator::install(std::move(previous)); }

    IntegratorFake fake;
    InvoiceDatabases dbs;
    DialogsScope dialogs;
    ServicesScope services;
    QTemporaryDir folder;
    std::unique_ptr<EInvoiceIntegrator> previous;
};

TEST_P(IntegratorClientTest, AccountCardCheckReadsTheAliasAndRetriesAnExpiredSession)
{
    fake.script(u"CheckUser"_s, {IntegratorFake::sessionExpired()}, 500);
    fake.script(u"CheckUser"_s, {IntegratorFake::registered(u"urn:mail:pk@alici.com"_s)});
    dialogs->answers = {Answer::Yes, Answer::Yes};

    const TaxpayerCheck check = CheckEInvoiceTaxpayer(dbs.firm(), u"1234567890"_s);

    EXPECT_TRUE(check.registered);
    EXPECT_EQ(check.mailbox, u"urn:mail:pk@alici.com"_s);
    EXPECT_EQ(fake.operations(), (QStringList {u"Login"_s, u"CheckUser"_s, u"Login"_s, u"CheckUser"_s}));
    EXPECT_TRUE(dbs.firm().scalar(u"SELECT token FROM entegrator"_s).isNull());
    const QList<IntegratorFake::Call> calls = fake.calls();
    EXPECT_EQ(calls[0].fields.value(u"USER_NAME"_s), u"ws"_s);
    EXPECT_EQ(calls[0].fields.value(u"PASSWORD"_s), u"gizli-parola"_s);
    EXPECT_EQ(calls[1].fields.value(u"SESSION_ID"_s), u"S1"_s);
    EXPECT_EQ(calls[1].fields.value(u"IDENTIFIER"_s), u"1234567890"_s);
}

TEST_P(IntegratorClientTest, SendNumbersTheInvoiceAndOpensItsCopy)
{
    const QString number = u"ABC2026000000123"_s;
    fake.script(u"CheckUser"_s, {IntegratorFake::notRegistered()});
    fake.script(u"SendInvoice"_s, {IntegratorFake::sent(number)});
    // A name with folder parts lands in the outgoing folder itself.
    fake.script(u"GetInvoice"_s,
                {IntegratorFake::documents({{u"..\\..\\"_s + number + u".pdf"_s, "%PDF-1.4"}})});
    QStringList opened;
    services->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    dialogs->answers = {Answer::Yes};
    LogCapture log;

    const SendResult sent = SendEInvoice(
        {dbs.firm(), dbs.shared(), dbs.firm(), u"07"_s, QDir(folder.path()).filePath(u"giden"_s)}, 41);

    EXPECT_EQ(sent.kind, SendResult::Kind::Sent);
    const QString pdf = QDir(folder.path()).filePath(u"giden/"_s + number + u".pdf"_s);
    EXPECT_EQ(opened, QStringList {pdf});
    EXPECT_EQ(dbs.firm().scalar(u"SELECT efaturano FROM datalar"_s).toString(), number);
    EXPECT_EQ(dbs.shared().scalar(u"SELECT faturano FROM evraklar"_s).toString(), number);
    EXPECT_EQ(
        dbs.firm().scalar(u"SELECT uuid FROM entegrator_fatura WHERE faturano = ?"_s, {number}).toString(),
        sent.ettn);
    const QList<IntegratorFake::Call> calls = fake.calls();
    const auto send = std::find_if(calls.begin(), calls.end(),
                                   [](const auto &c) { return c.operation == u"SendInvoice"_s; });
    ASSERT_NE(send, calls.end());
    EXPECT_EQ(send->fields.value(u"EARCHIVE"_s), u"true"_s);
    // The title's quote and angle brackets arrive as they were typed.
    EXPECT_TRUE(send->fields.value(u"REQUEST"_s).contains(u"'Unvan': 'Alıcı \"Ltd\" <b>',"_s));
    for (const FakeHttpServer::Request &r : fake.received()) {
        if (!r.body.contains("<Login>")) {
            EXPECT_FALSE(r.body.contains("gizli-parola"));
        }
    }
    for (const QString &line : LogCapture::lines())
        EXPECT_FALSE(line.contains(u"gizli-parola"_s)) << line.toStdString();
}

TEST_P(IntegratorClientTest, ErrorReplyLeavesTheDraftAndUserListIsRewrittenWhole)
{
    fake.script(u"CheckUser"_s, {IntegratorFake::notRegistered()});
    fake.script(u"SendInvoice"_s, {IntegratorFake::failure(u"Şema hatası"_s)}, 500);
    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(SendEInvoice({dbs.firm(), dbs.shared(), dbs.firm(), u"07"_s, folder.path()}, 41).kind,
              SendResult::Kind::Failed);
    EXPECT_EQ(dbs.firm().scalar(u"SELECT efaturano FROM datalar"_s).toString(), QString());
    EXPECT_EQ(dbs.firm().scalar(u"SELECT COUNT(*) FROM entegrator_fatura"_s).toInt(), 0);

    ASSERT_TRUE(dbs.firm()
                    .insertRow(u"entegrator_mukellef_listesipk"_s,
                               {{u"vkn"_s, u"ESKİ"_s},
                                {u"etiket"_s, u"x"_s},
                                {u"unvan"_s, u"x"_s},
                                {u"tip"_s, u"x"_s},
                                {u"gib_kayit_tarihi"_s, QDateTime(QDate(2020, 1, 1), QTime())},
                                {u"aktif"_s, 1},
                                {u"etiket_tarihi"_s, QDateTime(QDate(2020, 1, 1), QTime())}})
                    .ok);
    fake.script(u"GetUserList"_s, {IntegratorFake::users({u"111"_s, u"222"_s})});
    const std::optional<EInvoiceAccount> account = integratorAccount(dbs.firm());
    ASSERT_TRUE(account);
    EXPECT_TRUE(EInvoiceIntegrator::instance().getUserList(*account).sent());
    const Rows list
        = dbs.firm().rows(u"SELECT vkn, etiket FROM entegrator_mukellef_listesipk ORDER BY vkn"_s);
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0].value(0).toString(), u"111"_s);
    EXPECT_EQ(list[1].value(1).toString(), u"urn:mail:222@pk"_s);

    // A refused list changes nothing.
    fake.script(u"GetUserList"_s, {IntegratorFake::failure(u"yetki yok"_s)}, 500);
    EXPECT_FALSE(EInvoiceIntegrator::instance().getUserList(*account).sent());
    EXPECT_EQ(dbs.firm().scalar(u"SELECT COUNT(*) FROM entegrator_mukellef_listesipk"_s).toInt(), 2);
}

INSTANTIATE_TEST_SUITE_P(Databases, IntegratorClientTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace
