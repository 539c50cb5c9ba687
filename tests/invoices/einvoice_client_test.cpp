// The integrator's real client against the loopback integrator: what it posts, what it makes of
// the replies, and the rows and files it leaves.
#include "integrator_fake.h"
#include "invoice_fixture.h"

#include "accounts/card/einvoice_taxpayer.h"
#include "core/einvoice/integrator_client.h"
#include "core/login_state.h"
#include "core/secrets.h"
#include "invoices/einvoice/einvoice_send.h"
#include "invoices/einvoice/einvoice_settings.h"
#include "invoices/Form336.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTest>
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

TEST_P(IntegratorClientTest, PasswordAndKeyAreStoredSealedAndOpenedOnlyWithTheKeyFile)
{
    IntegratorSettings s;
    s.name = u"EDM"_s;
    s.address = fake.address();
    s.user = u"ws"_s;
    s.password = u"yeni-parola"_s;
    s.secretKey = u"gizli-anahtar"_s;
    ASSERT_EQ(saveIntegratorSettings(dbs.firm(), s), QString());
    const Rows stored
        = dbs.firm().rows(u"SELECT wspassword, secretkey, wspasswordencrypted_flag FROM entegrator"_s);
    ASSERT_EQ(stored.size(), 1);
    for (int i : {0, 1}) {
        const QString text = stored[0].value(i).toString();
        EXPECT_TRUE(isSealed(text));
        EXPECT_FALSE(text.contains(u"parola"_s) || text.contains(u"anahtar"_s)) << text.toStdString();
    }
    EXPECT_EQ(stored[0].value(2).toInt(), 1);
    const LoadedSettings loaded = loadIntegratorSettings(dbs.firm(), u"EDM"_s);
    EXPECT_EQ(loaded.settings.password, u"yeni-parola"_s);
    EXPECT_EQ(loaded.settings.secretKey, u"gizli-anahtar"_s);

    fake.script(u"CheckUser"_s, {IntegratorFake::registered(u"urn:mail:pk@alici.com"_s)});
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(CheckEInvoiceTaxpayer(dbs.firm(), u"1234567890"_s).registered);
    ASSERT_FALSE(fake.calls().isEmpty());
    EXPECT_EQ(fake.calls()[0].fields.value(u"PASSWORD"_s), u"yeni-parola"_s);

    // Another key file opens nothing, and nothing is sent.
    ASSERT_TRUE(QFile::remove(secretKeyFile()));
    ASSERT_TRUE(sealSecret(u"başka"_s).ok()); // makes a new key
    QString error;
    EXPECT_FALSE(integratorAccount(dbs.firm(), &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(error.contains(u"parola"_s));
    EXPECT_FALSE(loadIntegratorSettings(dbs.firm(), u"EDM"_s).error.isEmpty());
    const qsizetype calls = fake.calls().size();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(CheckEInvoiceTaxpayer(dbs.firm(), u"1234567890"_s).registered);
    EXPECT_EQ(fake.calls().size(), calls);
}

// The e-invoice screen driven by its buttons, the real client answering from the loopback
// integrator.
TEST_P(IntegratorClientTest, TheScreenConnectsDisconnectsAndSendsTheChosenDraft)
{
    ASSERT_TRUE(schema::ensureTable(dbs.firm(), schema::table(u"parametre"_s)));
    ASSERT_TRUE(
        dbs.firm()
            .exec(u"UPDATE datalar SET islem = 'SATIŞ', m_tel = 'TL', prsayi = 4, s2 = 0 WHERE evr = 41"_s)
            .ok);
    EInvoiceIntegrator::install(std::make_unique<IntegratorClient>()); // the folders of the settings
    Session s;
    s.firmConnection = dbs.firm();
    s.sharedConnection = dbs.shared();
    s.masterConnection = dbs.firm();
    s.firmCode = u"07"_s;
    s.rightInvoices = 1;
    invoices::Form336 form(s);
    form.resize(1100, 600);
    form.show();
    auto *connect = form.findChild<QPushButton *>(u"Command6"_s);
    auto *status = form.findChild<QLabel *>(u"Label19"_s);
    ASSERT_TRUE(connect && status);

    dialogs->answers = {Answer::No};
    QTest::mouseClick(connect, Qt::LeftButton);
    EXPECT_TRUE(fake.calls().isEmpty()) << "a No asks nothing of the integrator";
    EXPECT_EQ(connect->text(), u"BAĞLAN"_s);

    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(connect, Qt::LeftButton);
    EXPECT_EQ(fake.operations(), QStringList {u"Login"_s});
    EXPECT_EQ(status->text(), u"TOKEN : Bağlandı"_s) << "the session itself is never shown";
    EXPECT_EQ(connect->text(), u"BAĞLANTIYI KES"_s);
    EXPECT_EQ(dialogs->entries.last().text, u"Entegratöre Bağlantı Kurulacaktır. Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    if (qEnvironmentVariableIsSet("ZEPO_GRAB"))
        form.grab().save(qEnvironmentVariable("ZEPO_GRAB"));

    ASSERT_TRUE(dbs.firm().exec(u"UPDATE entegrator SET token = 'T2'"_s).ok);
    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(connect, Qt::LeftButton);
    EXPECT_EQ(fake.operations(), (QStringList {u"Login"_s, u"Logout"_s}));
    EXPECT_EQ(status->text(), u"TOKEN : - "_s);
    EXPECT_EQ(connect->text(), u"BAĞLAN"_s);
    EXPECT_EQ(dialogs->entries.last().text, u"Entegratör ile  Bağlantı Kesilecektir. Onaylıyor Musunuz?"_s);
    EXPECT_TRUE(dbs.firm().scalar(u"SELECT token FROM entegrator"_s).isNull());

    // The draft is chosen in the list and sent; the list then holds it no more.
    const QString number = u"ABC2026000000124"_s;
    fake.script(u"CheckUser"_s, {IntegratorFake::notRegistered()});
    fake.script(u"SendInvoice"_s, {IntegratorFake::sent(number)});
    fake.script(u"GetInvoice"_s, {IntegratorFake::documents({{number + u".pdf"_s, "%PDF-1.4"}})});
    QStringList opened;
    services->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    auto *page = form.findChild<QComboBox *>(u"Combo2"_s);
    page->setCurrentIndex(0); // "Taslak Faturalar"
    emit page->activated(0);
    auto *list = form.findChild<Grid *>(u"MSFlexGrid2"_s);
    ASSERT_EQ(list->rows(), 2);
    list->setRow(1);
    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(form.findChild<QPushButton *>(u"Command2"_s), Qt::LeftButton);
    EXPECT_TRUE(dialogs->said(u"Gönderildi"_s));
    EXPECT_EQ(dbs.firm().scalar(u"SELECT efaturano FROM datalar WHERE evr = 41"_s).toString(), number);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].endsWith(u"/gidendir/"_s + number + u".pdf"_s)) << opened[0].toStdString();
    EXPECT_EQ(list->rows(), 1) << "a numbered invoice is no draft";
}

INSTANTIATE_TEST_SUITE_P(Databases, IntegratorClientTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace
