// The logistics databases with every table a trip reads and posts to: two account cards, a
// supplier, a vehicle with its driver, a route named after a stock card, and work orders 15 and
// 16 of the first customer; the counter at 100.
#pragma once

#include "logistics_fixture.h"

namespace zepo::test {

inline const QString tripCustomer = QStringLiteral("120.01.001");
inline const QString tripSupplier = QStringLiteral("320.01.001");
inline const QString tripPlate = QStringLiteral("06 ABC 123");

class TripTablesTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        for (const char *t : {"arac", "arachareket", "masrafhareketi", "stok"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"kno", "evraklar", "personeltanit", "personelhareket"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET mhkno = 100")).ok);
        card(tripCustomer, QStringLiteral("ALFA LOJİSTİK"), QStringLiteral("AHMET ALFA"));
        card(QStringLiteral("120.01.002"), QStringLiteral("ALFA%BETA TİCARET"), QString());
        card(tripSupplier, QStringLiteral("KARA NAKLİYAT"), QString());
        workOrder(15, tripCustomer, QStringLiteral("MERSİN LİMAN"), "1000", 5);
        workOrder(16, tripCustomer, QStringLiteral("MERSİN LİMAN"), "1100", 5);
        insertRow(firm(), QStringLiteral("servisana"),
                  {{QStringLiteral("belge"), QStringLiteral("MERSİN LİMAN")},
                   {QStringLiteral("amik"), money("250")},
                   {QStringLiteral("cek"), money("40")}});
        insertRow(firm(), QStringLiteral("stok"),
                  {{QStringLiteral("stokkodu"), QStringLiteral("NAK01")},
                   {QStringLiteral("stokismi"), QStringLiteral("MERSİN LİMAN")}});
        insertRow(firm(), QStringLiteral("arac"),
                  {{QStringLiteral("no"), 7},
                   {QStringLiteral("kod"), QStringLiteral("A7")},
                   {QStringLiteral("plaka"), tripPlate},
                   {QStringLiteral("marka"), QStringLiteral("VELİ YILMAZ")},
                   {QStringLiteral("giren"), money("0")},
                   {QStringLiteral("cikan"), money("0")},
                   {QStringLiteral("kalan"), money("0")}});
        insertRow(shared(), QStringLiteral("personeltanit"),
                  {{QStringLiteral("kod"), QStringLiteral("P01")},
                   {QStringLiteral("ad"), QStringLiteral("VELİ YILMAZ")},
                   {QStringLiteral("grup"), QStringLiteral("ŞOFÖR")}});
    }
    void card(const QString &code, const QString &title, const QString &contact)
    {
        insertRow(shared(), QStringLiteral("musteri"),
                  {{QStringLiteral("musterino"), code},
                   {QStringLiteral("firmaismi"), title},
                   {QStringLiteral("adsoyad"), contact},
                   {QStringLiteral("sube"), QStringLiteral("TL")},
                   {QStringLiteral("borc"), money("0")},
                   {QStringLiteral("alacak"), money("0")},
                   {QStringLiteral("bakiye"), money("0")}});
    }
    void workOrder(int number, const QString &customer, const QString &route, const char *price,
                   int containers)
    {
        insertRow(firm(), QStringLiteral("satana"),
                  {{QStringLiteral("evr"), number},
                   {QStringLiteral("pkod"), customer},
                   {QStringLiteral("pad"), route},
                   {QStringLiteral("vgtutar"), money(price)},
                   {QStringLiteral("vstutar"), containers},
                   {QStringLiteral("b1"), QStringLiteral("OSB")},
                   {QStringLiteral("durum"), QStringLiteral("")}});
    }
    // A stored trip of the day; `customer` set: finalised.
    void trip(int number, const QDate &day, int workOrder, const QString &customer = {})
    {
        insertRow(firm(), QStringLiteral("arac_nakliye"),
                  {{QStringLiteral("kno"), number},
                   {QStringLiteral("c_kno"), number},
                   {QStringLiteral("tarih"), dayParam(day)},
                   {QStringLiteral("ieno"), workOrder},
                   {QStringLiteral("c_kod"), customer},
                   {QStringLiteral("plaka"), tripPlate},
                   {QStringLiteral("kont_no1"), QStringLiteral("MSCU1234565")},
                   {QStringLiteral("fiyat"), money("1000")},
                   {QStringLiteral("kira_kod"), QString()},
                   {QStringLiteral("ftkno"), 0},
                   {QStringLiteral("ftdkno"), 0}});
    }
    // Every row of the named columns, amounts in their plain form.
    static QStringList texts(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        const Rows rows = db.rows(sql, params);
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        for (const Row &r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) {
                // PostgreSQL hands amounts over as text.
                const QString text = r.value(i).toString();
                const std::optional<Money> m = text.isEmpty() ? std::nullopt : Money::parse(text);
                cells << (m ? m->toPlainString() : text);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    qint64 counter() { return count(shared(), QStringLiteral("SELECT mhkno FROM kno")); }
    QStringList everything()
    {
        QStringList out = dumpTables(firm(), QStringLiteral("firm."),
                                     {QStringLiteral("arac_nakliye"), QStringLiteral("arachareket"),
                                      QStringLiteral("masrafhareketi"), QStringLiteral("arac")});
        out << dumpTables(shared(), QStringLiteral("shared."),
                          {QStringLiteral("kno"), QStringLiteral("evraklar"), QStringLiteral("musteri"),
                           QStringLiteral("personelhareket")});
        return out;
    }
};

} // namespace zepo::test
