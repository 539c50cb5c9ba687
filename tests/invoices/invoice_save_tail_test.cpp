// The end of an invoice save: fiscal slips billed, supplier texts remembered, the log row and
// the new sales invoice's notice.
#include "invoice_save_fixture.h"

#include <thread>

namespace zepo::test {
namespace {

class InvoiceSaveTailTest : public InvoiceSaveFixture
{
protected:
    InvoiceSaveTailTest() { session.firmCode = u"F01"_s; }
    static FiscalSlipLine slip(const QString &number)
    {
        return {QDate(2025, 3, 10), u"YK01"_s,          number,
                u"34ABC12"_s,       u"MOTORIN"_s,       u"M1"_s,
                Money::fromInt(10), Money::fromInt(40), Money::fromInt(400)};
    }
};

TEST_P(InvoiceSaveTailTest, SlipsAreBilledOnceUnderNumbersNoOtherSaveTakes)
{
    ASSERT_TRUE(db.firm().exec(u"INSERT INTO yazarkasa (kno, ykno, ykfis) VALUES (7, 'ESKI', '1')"_s).ok);
    InvoiceSave proforma = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    proforma.header.type = InvoiceType::Proforma;
    proforma.payment = PaymentKind::Cash;
    proforma.paid = Money::fromInt(120);
    proforma.fiscalSlips = {slip(u"11"_s), slip(u"12"_s)};
    const InvoiceSaveResult r = SaveInvoice(session, proforma);
    ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved) << r.message.toStdString();
    EXPECT_EQ(rows(db.shared(), u"SELECT id FROM kasa"_s).size(), 0); // a proforma takes no money
    const Rows links
        = rows(db.firm(), u"SELECT kno, fkno, ykfis, tut FROM yazarkasa WHERE fkno > 0 ORDER BY kno"_s);
    ASSERT_EQ(links.size(), 2);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(ToMoney(links.value(i).value(0)), Money::fromInt(8 + i));
        EXPECT_EQ(ToMoney(links.value(i).value(1)), Money::fromInt(r.key));
        EXPECT_EQ(ToMoney(links.value(i).value(3)), Money::fromInt(400));
    }

    // A slip billed meanwhile refuses the whole save.
    InvoiceSave again = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    again.header.number = u"13"_s;
    again.fiscalSlips = {slip(u"13"_s), slip(u"12"_s)};
    const InvoiceSaveResult refused = SaveInvoice(session, again);
    EXPECT_EQ(refused.kind, InvoiceSaveResult::Kind::Refused);
    EXPECT_EQ(refused.message, slipBilledMessage());
    EXPECT_EQ(rows(db.firm(), u"SELECT evr FROM datalar"_s).size(), 1);
    EXPECT_EQ(rows(db.firm(), u"SELECT kno FROM yazarkasa"_s).size(), 3);

    // Two workstations at once: every slip number distinct.
    const Session base = session;
    const ServerSpec firmServer = db.firm().server(), sharedServer = db.shared().server();
    const QString firmName = db.firm().name(), sharedName = db.shared().name();
    const bool apart = db.separateShared();
    QStringList failures[2];
    auto run = [&](int who) {
        Session own = base;
        own.firmConnection = Database::open(firmServer, firmName);
        own.sharedConnection = apart ? Database::open(sharedServer, sharedName) : own.firmConnection;
        own.masterConnection = own.sharedConnection;
        for (int i = 0; i < 4; ++i) {
            InvoiceSave s = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "10"}});
            s.header.number = QString::number(100 + who * 10 + i);
            s.fiscalSlips = {slip(QString::number(1000 + who * 10 + i))};
            if (const InvoiceSaveResult r = SaveInvoice(own, s); r.kind != InvoiceSaveResult::Kind::Saved)
                failures[who] << r.message;
        }
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], QStringList());
    const Rows numbers = rows(db.firm(), u"SELECT kno FROM yazarkasa"_s);
    QSet<qint64> distinct;
    for (const Row &n : numbers)
        distinct.insert(ToMoney(n.value(0)).wholePart());
    EXPECT_EQ(numbers.size(), 11);
    EXPECT_EQ(distinct.size(), 11);
}

TEST_P(InvoiceSaveTailTest, ASuppliersEInvoiceTeachesItsNewItemTextsOnce)
{
    insertRow(db.firm(), u"efatura_eslestirme"_s,
              {{u"kod"_s, u"S1"_s},
               {u"kart"_s, u"STK"_s},
               {u"aciklama"_s, u"S1 MALI"_s},
               {u"cari_kod"_s, u"C1"_s}});
    InvoiceSave purchase = invoice(DocumentMode::Purchase, {{u"S1"_s, "1", "10"}, {u"S2"_s, "1", "10"}});
    purchase.header.type = InvoiceType::EInvoice;
    purchase.header.eInvoiceNo = u"ABC2025000000001"_s;
    ASSERT_EQ(SaveInvoice(session, purchase).kind, InvoiceSaveResult::Kind::Saved);
    const Rows known
        = rows(db.firm(), u"SELECT kod, aciklama, cari_kod FROM efatura_eslestirme ORDER BY kod"_s);
    ASSERT_EQ(known.size(), 2);
    EXPECT_EQ(known.value(1).value(0).toString(), u"S2"_s);
    EXPECT_EQ(known.value(1).value(1).toString(), u"S2 MALI"_s);
    EXPECT_EQ(known.value(1).value(2).toString(), u"C1"_s);
}

TEST_P(InvoiceSaveTailTest, ANewSaleIsLoggedAndToldToTheAccountAndTheScenariosNumber)
{
    const struct
    {
        const char *what;
        QString mobile;
        QString recipients;
    } cases[] = {
        {"blanks and a leading zero", u"0532 123 45 67"_s, u"905321234567;905550001122;"_s},
        {"dashes", u"0532-123-45-67"_s, u"905550001122;"_s},
    };
    insertRow(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Satış Faturası Müşteri Bilgilendirmesi"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"05550001122"_s}});
    int number = 20;
    for (const auto &c : cases) {
        ASSERT_TRUE(db.shared().exec(u"UPDATE musteri SET \"cep telefonu\" = ?"_s, {c.mobile}).ok);
        InvoiceSave sale = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}, {u"S2"_s, "1", "50"}});
        sale.header.number = QString::number(number++);
        sale.grandTotalShown = u"180.00"_s;
        const InvoiceSaveResult r = SaveInvoice(session, sale);
        ASSERT_EQ(r.kind, InvoiceSaveResult::Kind::Saved);
        ASSERT_TRUE(r.notice) << c.what;
        EXPECT_EQ(r.notice->recipients, c.recipients) << c.what;
        EXPECT_EQ(r.notice->text,
                  u"F01\r\nSATIŞ FATURASI\r\n10/03/2025 TARİHLİ 2 Satir\r\nToplam:180.00TL"_s);
    }
    // A purchase and a correction tell nobody.
    InvoiceSave purchase = invoice(DocumentMode::Purchase, {{u"S1"_s, "1", "100"}});
    EXPECT_FALSE(SaveInvoice(session, purchase).notice);
    InvoiceSave fix = invoice(DocumentMode::Sales, {{u"S1"_s, "1", "100"}});
    fix.header.number = u"30"_s;
    fix.corrected = 5;
    EXPECT_FALSE(SaveInvoice(session, fix).notice);

    const Rows log
        = rows(db.firm(), u"SELECT islem_ack, islem_tipi, islem_tutar FROM user_log ORDER BY islem_id"_s);
    ASSERT_EQ(log.size(), 4);
    EXPECT_EQ(log.value(0).value(0).toString(), u"ACME TİCARET A-20"_s);
    EXPECT_EQ(log.value(0).value(1).toString(), u"YENİ KAYIT"_s);
    EXPECT_EQ(ToMoney(log.value(0).value(2)), Money::fromInt(180));
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, InvoiceSaveTailTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

} // namespace
} // namespace zepo::test
