// Sending an invoice to the e-invoice integrator: the request texts, the reply markers, and the
// send against a scripted integrator that writes its document row as the real one does.
#include "invoice_fixture.h"

#include "core/amount_in_words.h"
#include "core/db/params.h"
#include "core/einvoice/einvoice_integrator.h"
#include "invoices/einvoice/einvoice_lists.h"
#include "invoices/einvoice/einvoice_requests.h"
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

const QString registeredReply
    = u"<r>{\"IDENTIFIER\": \"1234567890\",\"ALIAS\": \"urn:mail:pk@alici.com\",\"REGISTER_TIME\": \"2020\"}"_s;

bool hasLine(const QString &request, const QString &line)
{
    return request.contains(u"\r\n"_s + line + u"\r\n"_s);
}

SendRequest sampleRequest()
{
    SendRequest s;
    s.scenario = u"TICARIFATURA"_s;
    s.ettn = u"0A1B"_s;
    s.date = QDate(2026, 3, 7);
    s.time = QTime(14, 5, 9);
    s.subtotal = Money::fromInt(1000);
    s.discount = Money::fromInt(50);
    s.vat = Money::fromInt(180);
    s.grandTotal = Money::fromInt(1180);
    s.amountInWords = u"BİNYÜZSEKSEN TL"_s;
    s.sender.title = u"Satıcı A.Ş."_s;
    s.receiver.title = u"O'Brien Ltd."_s;
    s.receiver.mail = u"urn:mail:pk@alici.com"_s;
    s.lines = {RequestLine {Money::fromInt(2),
                            Money::fromInt(1050),
                            Money::fromInt(10),
                            Money::fromInt(18),
                            {},
                            {},
                            u"KUTU"_s,
                            u"Vida"_s,
                            Money::fromInt(525)}};
    return s;
}

TEST(EInvoiceRequest, LinesFollowTheInvoiceKindAndTotals)
{
    SendRequest sale = sampleRequest();
    const QString text = BuildSendInvoiceRequest(sale);
    EXPECT_TRUE(text.startsWith(u"{\r\n  'FaturaGonder': {\r\n    'Senaryo': 'TICARIFATURA',\r\n"_s));
    EXPECT_TRUE(text.endsWith(u"    ]\r\n  }\r\n}\r\n"_s));
    for (const QString &line : {
             u"    'Tarih': '2026-03-07',"_s,
             u"    'Saat': '14:05:09',"_s,
             u"    'FaturaTipi': 'SATIS',"_s,
             u"      'Yazı ile: # BİNYÜZSEKSEN TL #',"_s,
             u"        'Unvan': 'O\\'Brien Ltd.',"_s, // a quote cannot end the value early
             u"          'EPosta': 'urn:mail:pk@alici.com'"_s,
             // goods before the allowance, the allowance, then without and with the taxes
             u"      'MalHizmetToplamTutari': '1,050.00',"_s,
             u"      'ToplamIskonto': '50.00',"_s,
             u"      'VergilerHaricToplamTutar': '1,000.00',"_s,
             u"      'VergilerDahilToplamTutar': '1,180.00',"_s,
             u"      'ToplamTutar': '1,180.00'"_s,
             u"          'BirimKodu': 'BX',"_s,
             u"            'Oran': '0.1',"_s,
             u"            'Tutar': '105',"_s,
             u"              'VergiMatrahi': '945.00',"_s,
             u"              'VergiTutari': '170.10',"_s,
             u"              'VergiOrani': '18',"_s,
         })
        EXPECT_TRUE(hasLine(text, line)) << line.toStdString();
    EXPECT_FALSE(text.contains(u"TEVKIFAT"_s));
    EXPECT_FALSE(text.contains(u"Açıklama"_s)); // no note

    SendRequest archive = sampleRequest();
    archive.eArchive = true;
    archive.vat = Money();
    archive.note = u"-"_s; // one character: left out
    archive.withholdingCode = u"351"_s;
    archive.withholdingText = u"-"_s;
    archive.lines[0].vatPercent = Money();
    archive.lines[0].unit = u"Adet"_s;
    const QString exempt = BuildSendInvoiceRequest(archive);
    for (const QString &line :
         {u"    'Senaryo': 'EARSIVFATURA',"_s, u"    'FaturaTipi': 'ISTISNA',"_s,
          u"          'BirimKodu': 'C62',"_s, u"              'VergiKodu': '351',"_s,
          u"              'VergiAciklamasi': '-',"_s, u"              'VergiMatrahi': '0',"_s})
        EXPECT_TRUE(hasLine(exempt, line)) << line.toStdString();
    EXPECT_FALSE(exempt.contains(u"Açıklama"_s));

    SendRequest withheld = sampleRequest();
    withheld.withheld = Money::fromInt(90);
    withheld.grandTotal = Money::fromInt(1090);
    withheld.note = u"Ek"_s;
    withheld.withholdingCode = u"601"_s;
    withheld.withholdingText = u" Yapım işleri "_s;
    withheld.lines[0].withheld = Money::fromInt(90);
    withheld.lines[0].withholdingRatio = u"0.5"_s;
    const QString tev = BuildSendInvoiceRequest(withheld);
    for (const QString &line :
         {u"    'FaturaTipi': 'TEVKIFAT',"_s, u"      'Açıklama: Ek',"_s,
          u"          'ToplamTevkifatTutari': '90.00',"_s, u"      'VergilerDahilToplamTutar': '1,180.00',"_s,
          u"      'ToplamTutar': '1,090.00'"_s, u"              'VergiOrani': '50',"_s,
          u"              'VergiAciklamasi': 'Yapım işleri',"_s, u"              'VergiTipi': 'TEVKIFAT'"_s})
        EXPECT_TRUE(hasLine(tev, line)) << line.toStdString();
}

TEST(EInvoiceRequest, LineTaxUnitCodesAndGetRequests)
{
    RequestLine l;
    l.amount = Money::fromInt(118);
    l.vatPercent = Money::fromInt(18);
    EXPECT_EQ(lineTax(l, true).base, Money::fromInt(100));
    EXPECT_EQ(lineTax(l, true).vat, Money::fromInt(18));
    l.amount = Money::fromInt(100);
    EXPECT_EQ(lineTax(l, false).base, Money::fromInt(100));
    EXPECT_EQ(lineTax(l, false).vat, Money::fromInt(18));

    const std::pair<QString, QString> units[]
        = {{u"KUTU"_s, u"BX"_s},   {u"KL"_s, u"BX"_s},  {u"Adet"_s, u"C62"_s},
           {u"LİTRE"_s, u"LTR"_s}, {u"kg"_s, u"C62"_s}, {u"TAKIM"_s, u"5B"_s}};
    for (const auto &[unit, code] : units)
        EXPECT_EQ(unitCode(unit), code) << unit.toStdString();

    const QString ettn = newEttn();
    EXPECT_EQ(ettn.size(), 36);
    EXPECT_EQ(ettn, ettn.toUpper());
    EXPECT_NE(ettn, newEttn());

    EXPECT_TRUE(hasLine(BuildGetInvoiceRequest(u"AB-12"_s), u"            'ETTN': 'AB-12'"_s));
    const QString byDates = BuildGetInvoiceRequest(QDate(2026, 1, 2), QDate(2026, 2, 3));
    for (const QString &line : {u"            'OlusturmaBaslangicTarihi': '2026-01-02 00:00:05',"_s,
                                u"            'OlusturmaBitisTarihi': '2026-02-03 23:59:59',"_s,
                                u"        'FaturaIcerikTipi': 'XML',"_s, u"        'Yon': 'GELEN'"_s})
        EXPECT_TRUE(hasLine(byDates, line)) << line.toStdString();

    // Sixty is written "ALTMIŞ".
    EXPECT_EQ(AmountInWords(Money::fromInt(60), u"TL"_s), u"ALTMIŞ TL"_s);
}

TEST(IntegratorReplyMarkers, SentAliasAndExpiredSession)
{
    EXPECT_TRUE(IntegratorReply::of(u"OK: kabul edildi"_s).sent());
    EXPECT_FALSE(IntegratorReply::of(u"<x><ERROR_CODE>10</ERROR_CODE>"_s).sent());
    EXPECT_FALSE(IntegratorReply::of(u"Gönderimde hata oluştu."_s).sent());
    EXPECT_FALSE(IntegratorReply::of(QString()).sent());
    EXPECT_TRUE(IntegratorReply::of(u"<x><ERROR_CODE>2005</ERROR_CODE>"_s).sessionExpired());
    EXPECT_EQ(TaxpayerReply::of(registeredReply).alias(), u"urn:mail:pk@alici.com"_s);
    EXPECT_EQ(TaxpayerReply::of(u"x ALIAS\": \"a\",y"_s).alias(), QString()); // not registered

    EXPECT_TRUE(canSend(true, 0, u"ABC"_s));
    EXPECT_FALSE(canSend(true, 0, u"ABC1"_s));
    EXPECT_FALSE(canSend(false, 0, QString()));
    EXPECT_FALSE(canSend(true, 1, QString()));
}

// Answers from its script; a taken send writes the document row the way the integrator's client
// does, under the ETTN of the request.
class ScriptedSender : public EInvoiceIntegrator
{
public:
    TaxpayerReply checkUser(const EInvoiceAccount &, const QString &taxNumber) override
    {
        checked << taxNumber;
        return TaxpayerReply::of(checks.isEmpty() ? QString() : checks.takeFirst());
    }
    IntegratorReply sendInvoice(const EInvoiceAccount &account, const QString &request, const QString &alias,
                                bool isEArchive) override
    {
        requests << request;
        aliases << alias;
        archive << isEArchive;
        const QString raw = sends.isEmpty() ? QString() : sends.takeFirst();
        const QString number = numbers.isEmpty() ? QString() : numbers.takeFirst();
        if (!number.isEmpty()) {
            const qsizetype at = request.indexOf(u"'ETTN': '"_s) + 9;
            const QString ettn = request.mid(at, 36);
            EXPECT_TRUE(account.firm
                            .insertRow(u"entegrator_fatura"_s,
                                       {{u"uuid"_s, ettn},
                                        {u"faturano"_s, number},
                                        {u"elektronik"_s, 1},
                                        {u"aktif"_s, 1},
                                        {u"yon"_s, 1}})
                            .ok);
        }
        return IntegratorReply::of(raw);
    }
    IntegratorReply getInvoice(const EInvoiceAccount &, const QString &request) override
    {
        fetched << request;
        return IntegratorReply::of(u"ok"_s);
    }

    QStringList checks, sends, numbers;
    QStringList checked, requests, aliases, fetched;
    QList<bool> archive;
};

class EInvoiceSendTest : public ::testing::TestWithParam<bool>
{
protected:
    EInvoiceSendTest()
        : dbs(GetParam())
    {
        for (const QString &t : {u"entegrator"_s, u"entegrator_fatura"_s, u"firma"_s, u"efatura_kodlar"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.firm(), schema::table(t))) << t.toStdString();
        for (const QString &t : {u"musteri"_s, u"evraklar"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.shared(), schema::table(t))) << t.toStdString();
        EXPECT_TRUE(dbs.firm()
                        .insertRow(u"entegrator"_s,
                                   {{u"entegrator"_s, u"EDM"_s},
                                    {u"wsuser"_s, u"ws"_s},
                                    {u"wspassword"_s, u"gizli"_s},
                                    {u"fat_turu"_s, u"TEMELFATURA"_s},
                                    {u"token"_s, u"T1"_s}})
                        .ok);
        EXPECT_TRUE(
            dbs.firm().insertRow(u"firma"_s, {{u"firkod"_s, u"07"_s}, {u"unvan"_s, u"Satıcı A.Ş."_s}}).ok);
        EXPECT_TRUE(dbs.shared()
                        .insertRow(u"musteri"_s,
                                   {{u"musterino"_s, u"C1"_s},
                                    {u"firmaismi"_s, u"Alıcı Ltd."_s},
                                    {u"vergi numarasi"_s, u"1234567890"_s},
                                    {u"iban"_s, u"urn:mail:eski@alici.com"_s}})
                        .ok);
        EXPECT_TRUE(dbs.firm()
                        .insertRow(u"datalar"_s,
                                   {{u"evr"_s, amountOf(41)},
                                    {u"islem"_s, u"SATIŞ"_s},
                                    {u"m_kod"_s, u"C1"_s},
                                    {u"m_tel"_s, u"TL"_s},
                                    {u"tarih"_s, dayParam(QDate(2026, 3, 7))},
                                    {u"aratop"_s, amountOf(100)},
                                    {u"kdvf"_s, amountOf(18)},
                                    {u"gtop"_s, amountOf(118)},
                                    {u"prsayi"_s, amountOf(0)},
                                    {u"s1"_s, amountOf(1)}})
                        .ok);
        EXPECT_TRUE(dbs.firm()
                        .insertRow(u"detay"_s,
                                   {{u"evr"_s, amountOf(41)},
                                    {u"miktar"_s, amountOf(1)},
                                    {u"tutar"_s, amountOf(100)},
                                    {u"kdv"_s, amountOf(18)},
                                    {u"kap"_s, u"Adet"_s},
                                    {u"sad"_s, u"Vida"_s}})
                        .ok);
        for (const QString &code : {u"C1"_s, u"C2"_s})
            EXPECT_TRUE(dbs.shared()
                            .insertRow(u"evraklar"_s,
                                       {{u"musterikodu"_s, code},
                                        {u"fatura_kno"_s, amountOf(code == u"C1"_s ? 41 : 42)},
                                        {u"faturano"_s, u"A-1"_s}})
                            .ok);
        context = SendContext {dbs.firm(), dbs.shared(), dbs.firm(), u"07"_s, folder.path()};
    }

    QString header(const QString &column) const
    {
        return dbs.firm().scalar(u"SELECT %1 FROM datalar WHERE evr = 41"_s.arg(column)).toString();
    }

    InvoiceDatabases dbs;
    DialogsScope dialogs;
    ServicesScope services;
    QTemporaryDir folder;
    ScriptedSender integrator;
    SendContext context;
};

TEST_P(EInvoiceSendTest, RegisteredReceiverGetsTheNumberInTheInvoiceAndTheLedger)
{
    const QString number = u"ABC2026000000123"_s;
    QFile pdf(QDir(folder.path()).filePath(number + u"_kopya.pdf"_s));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.close();
    QStringList opened;
    services->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    integrator.checks = {registeredReply};
    integrator.sends = {u"Fatura alındı"_s};
    integrator.numbers = {number};
    dialogs->answers = {Answer::Yes};

    const SendResult sent = SendEInvoice(context, 41, integrator);

    EXPECT_EQ(sent.kind, SendResult::Kind::Sent);
    EXPECT_EQ(integrator.checked, QStringList {u"1234567890"_s});
    EXPECT_EQ(integrator.aliases, QStringList {u"urn:mail:pk@alici.com"_s});
    EXPECT_EQ(integrator.archive, QList<bool> {false});
    EXPECT_TRUE(hasLine(integrator.requests.value(0), u"    'Senaryo': 'TEMELFATURA',"_s));
    EXPECT_EQ(header(u"seri"_s), u"ABC"_s);
    EXPECT_EQ(header(u"fatno"_s), u"2026000000123"_s);
    EXPECT_EQ(header(u"efaturano"_s), number);
    EXPECT_EQ(header(u"ettn"_s), sent.ettn);
    EXPECT_EQ(ToMoney(header(u"prsayi"_s)), Money::fromInt(3));
    const Rows account = dbs.shared().rows(u"SELECT efatura, iban FROM musteri"_s);
    EXPECT_EQ(account.value(0).value(0).toInt(), 1);
    EXPECT_EQ(account.value(0).value(1).toString(), u"urn:mail:pk@alici.com"_s);
    const Rows ledger
        = dbs.shared().rows(u"SELECT musterikodu, faturano FROM evraklar ORDER BY musterikodu"_s);
    ASSERT_EQ(ledger.size(), 2);
    EXPECT_EQ(ledger[0].value(1).toString(), number);
    EXPECT_EQ(ledger[1].value(1).toString(), u"A-1"_s); // another invoice's row
    EXPECT_TRUE(dialogs->said(u"Gönderildi"_s));
    EXPECT_EQ(dialogs->entries.value(0).defaultAnswer, Answer::No);
    EXPECT_TRUE(hasLine(integrator.fetched.value(0), u"            'ETTN': '%1'"_s.arg(sent.ettn)));
    EXPECT_EQ(opened, QStringList {pdf.fileName()});
}

TEST_P(EInvoiceSendTest, RefusedOrUnnumberedSendKeepsTheDraftAndItsIdentity)
{
    integrator.checks = {u"kayıtlı değil"_s, u"kayıtlı değil"_s, u"kayıtlı değil"_s};
    integrator.sends = {u"<r><ERROR_CODE>10</ERROR_CODE>"_s, u"Fatura alındı"_s};
    integrator.numbers = {QString(), QString()};
    dialogs->answers = {Answer::Yes, Answer::Yes};

    EXPECT_EQ(SendEInvoice(context, 41, integrator).kind, SendResult::Kind::Failed);
    EXPECT_EQ(dialogs->texts().count(u"<r><ERROR_CODE>10</ERROR_CODE>"_s), 2);
    EXPECT_EQ(integrator.aliases, QStringList {u"urn:mail:eski@alici.com"_s}); // the stored mailbox
    EXPECT_EQ(integrator.archive, QList<bool> {true});
    EXPECT_EQ(ToMoney(header(u"prsayi"_s)), Money::fromInt(4));
    EXPECT_EQ(header(u"efaturano"_s), QString());

    const SendResult unnumbered = SendEInvoice(context, 41, integrator);
    EXPECT_EQ(unnumbered.kind, SendResult::Kind::Unnumbered);
    EXPECT_FALSE(dialogs->said(u"Gönderildi"_s));
    EXPECT_EQ(header(u"efaturano"_s), QString());
    // Both attempts went under one document identity.
    ASSERT_EQ(integrator.requests.size(), 2);
    EXPECT_TRUE(hasLine(integrator.requests[1], u"    'ETTN': '%1',"_s.arg(unnumbered.ettn)));
    EXPECT_TRUE(hasLine(integrator.requests[0], u"    'ETTN': '%1',"_s.arg(unnumbered.ettn)));
    EXPECT_EQ(dbs.shared().scalar(u"SELECT faturano FROM evraklar WHERE musterikodu = 'C1'"_s).toString(),
              u"A-1"_s);
}

TEST_P(EInvoiceSendTest, AnInvoiceInAForeignCurrencyIsRefusedAndNothingSent)
{
    for (const QString &currency : {u"$"_s, u"€"_s}) {
        SCOPED_TRACE(currency.toStdString());
        ASSERT_TRUE(dbs.firm().exec(u"UPDATE datalar SET m_tel = ? WHERE evr = 41"_s, {currency}).ok);
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes};
        EXPECT_EQ(SendEInvoice(context, 41, integrator).kind, SendResult::Kind::Stopped);
        EXPECT_TRUE(dialogs->said(u"Döviz Cinsinden Fatura E-Fatura / E-Arşiv Olarak Gönderilemez!"_s));
        EXPECT_TRUE(integrator.checked.isEmpty());
        EXPECT_TRUE(integrator.requests.isEmpty());
        EXPECT_EQ(ToMoney(header(u"prsayi"_s)), Money());
        EXPECT_EQ(header(u"ettn"_s), QString());
    }
}

TEST_P(EInvoiceSendTest, NothingIsAskedOfTheIntegratorWithoutItsSettingsOrOnNo)
{
    dialogs->answers = {Answer::No};
    EXPECT_EQ(SendEInvoice(context, 41, integrator).kind, SendResult::Kind::Stopped);

    ASSERT_TRUE(dbs.firm().exec(u"DELETE FROM entegrator"_s).ok);
    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(SendEInvoice(context, 41, integrator).kind, SendResult::Kind::Stopped);
    EXPECT_TRUE(dialogs->said(u"Entegratör Ayarlı Değil!"_s));

    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(SendEInvoice(context, 99, integrator).kind, SendResult::Kind::Stopped);
    EXPECT_TRUE(dialogs->said(u"Fatura Bulunamadı"_s));
    EXPECT_TRUE(integrator.checked.isEmpty());
    EXPECT_TRUE(integrator.requests.isEmpty());
    EXPECT_EQ(ToMoney(header(u"prsayi"_s)), Money());
}

TEST_P(EInvoiceSendTest, DraftListHoldsOnlyUnsentLiraSalesOfTheElectronicKinds)
{
    struct Draft
    {
        qint64 key;
        QString operation, currency, number;
        qint64 kind;
    };
    const Draft drafts[] = {
        {50, u"SATIŞ"_s, u"TL"_s, u"A1"_s, 4}, // listed
        {51, u"SATIŞ"_s, u"TL"_s, u"ABC1"_s, 3}, // numbered
        {52, u"SATIŞ"_s, u"$"_s, QString(), 3}, // another currency
        {53, u"SATIŞ"_s, u"TL"_s, QString(), 0}, // a paper invoice
        {54, u"ALIŞ"_s, u"TL"_s, QString(), 3}, // a purchase
    };
    ASSERT_TRUE(
        dbs.firm().exec(u"UPDATE datalar SET prsayi = 3, m_tel = 'TL', islem = ?"_s, {u"SATIŞ"_s}).ok);
    for (const Draft &d : drafts)
        ASSERT_TRUE(dbs.firm()
                        .insertRow(u"datalar"_s,
                                   {{u"evr"_s, amountOf(d.key)},
                                    {u"islem"_s, d.operation},
                                    {u"m_tel"_s, d.currency},
                                    {u"efaturano"_s, d.number.isEmpty() ? QVariant() : d.number},
                                    {u"prsayi"_s, amountOf(d.kind)},
                                    {u"s2"_s, amountOf(0)}})
                        .ok);
    ASSERT_TRUE(dbs.firm().exec(u"UPDATE datalar SET s2 = 0"_s).ok);
    const auto keys = [&](bool sales, DocumentList list) {
        QList<qint64> found;
        const DocumentRows rows = documentList(dbs.firm(), sales, list);
        EXPECT_TRUE(rows.error.isEmpty()) << rows.error.toStdString();
        for (const DocumentRow &r : rows.rows)
            found << r.key;
        return found;
    };
    EXPECT_EQ(keys(true, DocumentList::Drafts), (QList<qint64> {41, 50}));
    EXPECT_EQ(keys(true, DocumentList::Awaiting), (QList<qint64> {41, 50}));
    EXPECT_EQ(keys(false, DocumentList::Drafts), QList<qint64> {54});
    EXPECT_EQ(documentList(dbs.firm(), true, DocumentList::Drafts).rows.value(1).kind, u"EARŞİV"_s);
}

INSTANTIATE_TEST_SUITE_P(Databases, EInvoiceSendTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace
