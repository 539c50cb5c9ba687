// Trips posted by the transport save, ready to be invoiced: a separate shared database, a TL
// customer, a "$" customer, an own truck with its vehicle card and a hired truck without one.
#pragma once

#include "doviz_table.h"
#include "logistics/invoicing/trip_invoicing.h"
#include "logistics/trips/transport_operations.h"
#include "logistics_fixture.h"

namespace zepo::test {

inline const QDate tripDay(2025, 3, 10);

class TripInvoiceFixture : public LogisticsTest
{
protected:
    static inline const QString customer = QStringLiteral("120.01.001");
    static inline const QString other = QStringLiteral("120.01.002");
    static inline const QString dollars = QStringLiteral("120.01.003");
    static inline const QString supplier = QStringLiteral("320.01.001");
    static inline const QString plate = QStringLiteral("06 ABC 12345");
    static inline const QString hiredPlate = QStringLiteral("34 KRL 99");

    void SetUp() override
    {
        LogisticsTest::SetUp();
        for (const char *t :
             {"arac", "arachareket", "masrafhareketi", "datalar", "detay", "stok", "evrakstok", "masraflar",
              "depohareket", "sipana", "sipdetay", "arac_operasyon", "yazarkasa"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        createDovizTable(firm());
        for (const char *t : {"kno", "evraklar", "personeltanit", "personelhareket", "kasa", "dolar", "euro",
                              "bankahareket", "bankatanit", "aciklamalar"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(
            shared().exec(QStringLiteral("UPDATE kno SET mhkno = 100, ftkno = 500, ftdkno = 900")).ok);
        card(customer, QStringLiteral("ALFA LOJİSTİK"), QStringLiteral("TL"));
        card(other, QStringLiteral("OMEGA GIDA"), QStringLiteral("TL"));
        card(dollars, QStringLiteral("BETA DIŞ TİCARET"), QStringLiteral("$"));
        card(supplier, QStringLiteral("KARA NAKLİYAT"), QStringLiteral("TL"));
        insertRow(firm(), QStringLiteral("satana"),
                  {{QStringLiteral("evr"), 15},
                   {QStringLiteral("pkod"), customer},
                   {QStringLiteral("durum"), QString()}});
        vehicleCard(QStringLiteral("0.5"));
        insertRow(shared(), QStringLiteral("personeltanit"),
                  {{QStringLiteral("kod"), QStringLiteral("P01")},
                   {QStringLiteral("ad"), QStringLiteral("VELİ YILMAZ")},
                   {QStringLiteral("grup"), QStringLiteral("ŞOFÖR")}});
        insertRow(firm(), QStringLiteral("doviz"),
                  {{QStringLiteral("tarih"), QDateTime(tripDay, QTime())},
                   {QStringLiteral("dolar"), money("30")},
                   {QStringLiteral("euro"), money("0")}});
        Session &s = session();
        s.masterConnection = firm();
        s.transportStockCode = QStringLiteral("NAK-GELIR");
        s.transportExpenseCode = QStringLiteral("NAK-GIDER");
        s.firmAddress = QStringLiteral("MERSİN SERBEST BÖLGE");
        s.rightInvoices = 1;
    }

    void card(const QString &code, const QString &title, const QString &mark)
    {
        insertRow(shared(), QStringLiteral("musteri"),
                  {{QStringLiteral("musterino"), code},
                   {QStringLiteral("firmaismi"), title},
                   {QStringLiteral("sube"), mark},
                   {QStringLiteral("vergi dairesi"), QStringLiteral("MERSİN")},
                   {QStringLiteral("vergi numarasi"), QStringLiteral("1234567890")},
                   {QStringLiteral("adres"), QStringLiteral("LİMAN YOLU 5")},
                   {QStringLiteral("sehir"), QStringLiteral("MERSİN")},
                   // Zero totals, as the card screen saves a new card.
                   {QStringLiteral("borc"), moneyParam(Money())},
                   {QStringLiteral("alacak"), moneyParam(Money())},
                   {QStringLiteral("bakiye"), moneyParam(Money())}});
    }
    void vehicleCard(const QString &ratio)
    {
        firm().exec(QStringLiteral("DELETE FROM arac"));
        insertRow(firm(), QStringLiteral("arac"),
                  {{QStringLiteral("no"), 7},
                   {QStringLiteral("kod"), QStringLiteral("A7")},
                   {QStringLiteral("plaka"), plate},
                   {QStringLiteral("vda"), ratio},
                   {QStringLiteral("giren"), money("0")},
                   {QStringLiteral("cikan"), money("0")},
                   {QStringLiteral("kalan"), money("0")}});
    }

    // An own truck's finalised trip of work order 15.
    static logistics::TripLine trip(const char *price, const QString &account = customer)
    {
        using namespace logistics;
        TripLine l;
        l[WorkOrderColumn] = QStringLiteral("15");
        l[CustomerNameColumn] = QStringLiteral("ALFA LOJİSTİK");
        l[RouteColumn] = QStringLiteral("MERSİN LİMAN");
        l[ContainerColumn] = QStringLiteral("MSCU1234565");
        l[PlateColumn] = plate;
        l[DriverColumn] = QStringLiteral("VELİ YILMAZ");
        l[PriceColumn] = QString::fromLatin1(price);
        l[FactoryColumn] = QStringLiteral("OSB");
        l[FinaliseColumn] = QStringLiteral("OK");
        l[CustomerCodeColumn] = account;
        return l;
    }
    static logistics::TripLine hiredTrip(const char *price)
    {
        using namespace logistics;
        TripLine l = trip(price);
        l[PlateColumn] = hiredPlate;
        l[SupplierCodeColumn] = supplier;
        l[SupplierNameColumn] = QStringLiteral("KARA NAKLİYAT");
        l[HireColumn] = QStringLiteral("800");
        l[HireWaitingColumn] = QStringLiteral("150");
        return l;
    }
    // Posts the lines; trip i (from 1) gets number 100 + i.
    void post(const QList<logistics::TripLine> &lines)
    {
        const logistics::TransportSaveResult r = SaveTransportOperations(
            logistics::transportSaveWork(session()), lines, tripDay, logistics::TransportSaveMode::New);
        ASSERT_TRUE(r.saved()) << r.message.toStdString();
    }

    // Trip 101 as the invoicing panel shows it.
    static logistics::TripChargeView chargeView(const QString &account = customer)
    {
        logistics::TripChargeView v;
        v.workOrder = QStringLiteral("15");
        v.date = tripDay;
        v.routeAndContainer = QStringLiteral("MERSİN LİMAN - MSCU1234565");
        v.plate = plate;
        v.tripText = QStringLiteral("101");
        v.customerCode = account;
        v.vehicleNo = QStringLiteral("7");
        v.title = QStringLiteral("ALFA LOJİSTİK");
        return v;
    }

    // Every row of the query, amounts in their plain form.
    static QStringList texts(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        const Rows rows = db.rows(sql, params);
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        for (const Row &r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) {
                const QString text = r.value(i).toString();
                const std::optional<Money> m = text.isEmpty() ? std::nullopt : Money::parse(text);
                cells << (m ? m->toPlainString() : text);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList everything()
    {
        QStringList out
            = dumpTables(firm(), QStringLiteral("firm."),
                         {QStringLiteral("arac_nakliye"), QStringLiteral("arachareket"),
                          QStringLiteral("arac"), QStringLiteral("datalar"), QStringLiteral("detay")});
        out << dumpTables(shared(), QStringLiteral("shared."),
                          {QStringLiteral("kno"), QStringLiteral("evraklar"), QStringLiteral("musteri")});
        return out;
    }
};

} // namespace zepo::test
