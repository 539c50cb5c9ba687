// A charge a trip newly carries, posted to the customer's and the vehicle's ledgers as the trip's
// first posting would have posted it.
#include "core/ini.h"
#include "core/paths.h"
#include "fake_http_server.h"
#include "logistics/invoicing/trip_invoicing.h"
#include "trip_invoice_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class TripChargeRepostTest : public TripInvoiceFixture
{
protected:
    static TripChargeView view(const QString &account = customer) { return chargeView(account); }
    QString repost(int column, Money amount, const TripChargeView &v)
    {
        return postAcross(firm(), shared(), [&](const Database &f, const Database &s) {
            return RepostTripCharges(f, s, 101, column, amount, v);
        });
    }
    QStringList customerRows()
    {
        return texts(shared(),
                     u"SELECT kayitno, cekno, borc, fiyati, tutar, belge, stokismi, fad, musterikodu, "
                     "stokkodu, nevi2, pbirim, islem FROM evraklar ORDER BY id"_s);
    }
    QStringList vehicleRows()
    {
        return texts(firm(),
                     u"SELECT cari_kno, kno, mno, fis, ack, plaka, islem, fiyat, tutar, ano, b1 "
                     "FROM arachareket ORDER BY id"_s);
    }
};

TEST_F(TripChargeRepostTest, EachColumnWritesItsCodeAndLabel)
{
    const struct
    {
        int column;
        const char *code, *label;
    } cases[] = {{5, "1", "BEKLEME BEDELİ "},
                 {9, "5", "DEPOLAMA BEDELİ "},
                 {15, "11", "TEMİNAT BEDELİ "},
                 {16, "12", "ARDİYE BEDELİ "},
                 {17, "13", "MESAİ BEDELİ "}};
    for (const auto &c : cases) {
        ASSERT_TRUE(firm().exec(u"DELETE FROM arachareket"_s).ok);
        ASSERT_TRUE(shared().exec(u"DELETE FROM evraklar"_s).ok);
        ASSERT_EQ(repost(c.column, ToMoney(u"80"_s), view()), QString());
        const QString label = QString::fromUtf8(c.label);
        EXPECT_EQ(customerRows(),
                  QStringList {u"101|%1|80|80|80|Ç-AR-101-0-0-101-0-NAK-0|%2MERSİN LİMAN - MSCU1234565|ALFA "
                               "LOJİSTİK|%3|%4|%4|TL|ÇIKAN"_s.arg(QString::fromLatin1(c.code), label,
                                                                  customer, plate)})
            << c.column;
        EXPECT_EQ(vehicleRows(),
                  QStringList {
                      u"101|101|101|15|ALFA LOJİSTİK %1MERSİN LİMAN - MSCU1234565|%2|GELİR|80|80|7|%3"_s.arg(
                          label, plate, QString::fromLatin1(c.code))})
            << c.column;
    }
}

TEST_F(TripChargeRepostTest, TheFreightAndColumnsPastTheChargesWriteNothing)
{
    for (int column : {4, 18, 0})
        EXPECT_EQ(repost(column, ToMoney(u"80"_s), view()), QString());
    EXPECT_TRUE(customerRows().isEmpty());
    EXPECT_TRUE(vehicleRows().isEmpty());
}

TEST_F(TripChargeRepostTest, ALongTitleIsCutInTheVehicleTextOnlyAndDecimalsStay)
{
    TripChargeView v = view();
    v.title = u"ALFA ULUSLARARASI LOJİSTİK VE DIŞ TİCARET ANONİM ŞİRKETİ"_s;
    v.vehicleNo.clear();
    ASSERT_EQ(repost(5, ToMoney(u"12.35"_s), v), QString());
    const QStringList row = customerRows().value(0).split(u'|');
    EXPECT_EQ(row.mid(2, 3), QStringList({u"12.35"_s, u"12.35"_s, u"12.35"_s}));
    EXPECT_EQ(row[7], v.title);
    const QStringList vehicle = vehicleRows().value(0).split(u'|');
    EXPECT_TRUE(vehicle[4].startsWith(v.title.left(40) + u" BEKLEME BEDELİ "_s));
    EXPECT_EQ(vehicle.mid(7, 3), QStringList({u"12.35"_s, u"12.35"_s, u"0"_s}));
}

TEST_F(TripChargeRepostTest, AForeignCustomersAmountIsPostedAtTheTripDaysRate)
{
    QString refusal, error;
    const Money rate = tripChargeRate(firm(), shared(), dollars, tripDay, &refusal, &error);
    ASSERT_TRUE(refusal.isEmpty() && error.isEmpty());
    TripChargeView v = view(dollars);
    v.rate = rate;
    ASSERT_EQ(repost(5, Money::fromInt(100), v), QString());
    EXPECT_EQ(customerRows().value(0).section(u'|', 2, 4), u"3000|3000|3000"_s);
    EXPECT_EQ(vehicleRows().value(0).section(u'|', 7, 8), u"3000|3000"_s);
    EXPECT_EQ(tripChargeRate(firm(), shared(), customer, tripDay, &refusal, &error), Money::fromInt(1));

    // No day's row and no rates file: refused.
    FakeHttpServer bank;
    WriteIniValue(u"Ayar"_s, u"KurAdresi"_s, bank.baseUrl(), settingsIni());
    ASSERT_TRUE(firm().exec(u"DELETE FROM doviz"_s).ok);
    EXPECT_TRUE(tripChargeRate(firm(), shared(), dollars, tripDay, &refusal, &error).isZero());
    EXPECT_EQ(refusal, u"USD Döviz Kuru Girilmeli!"_s);
}

} // namespace
