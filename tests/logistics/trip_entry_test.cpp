// The trips of one customer posted at once: the number block, the line checks, the customer's
// line, the own vehicle's income or the hired vehicle's owner credited, all or nothing.
#include "logistics/transport/trip_entry.h"
#include "trip_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 10);

class TripEntryTest : public TripTablesTest
{
protected:
    static TripEntryLine line(const QString &container = u"MSCU1234565"_s)
    {
        TripEntryLine l;
        l[EntryTypeColumn] = u"40 DC"_s;
        l[EntryContainerColumn] = container;
        l[EntrySecondContainerColumn] = u"-"_s;
        l[EntryDirectionColumn] = u"İHRACAT"_s;
        l[EntryRouteColumn] = u"MERSİN LİMAN"_s;
        l[EntryStockCodeColumn] = u"NAK01"_s;
        l[EntryPriceColumn] = u"1000"_s;
        l[EntryPlateColumn] = tripPlate;
        l[EntryVehicleNoColumn] = u"7"_s;
        return l;
    }
    static TripEntryLine hired()
    {
        TripEntryLine l = line();
        l[EntryPlateColumn] = u"34 XY 99"_s;
        l[EntryVehicleNoColumn].clear();
        l[EntrySupplierColumn] = tripSupplier;
        l[EntryHireColumn] = u"700"_s;
        return l;
    }
    TripEntryResult save(const QList<TripEntryLine> &lines, const QString &workOrder = u"15"_s,
                         std::function<QString(const QString &)> breaker = {})
    {
        dialogs->answers = {Answer::Yes};
        const TripEntryAccount account {tripCustomer, u"ALFA LOJİSTİK"_s, u"AHMET ALFA"_s, u"TL"_s};
        return SaveTripEntries(session(), account, {day, workOrder, u"VELİ YILMAZ"_s}, lines, breaker);
    }
    QStringList ledger()
    {
        return texts(shared(),
                     u"SELECT kayitno, musterikodu, islem, borc, alacak, fiyati, miktar, belge, "
                     "fad, ad, stokismi FROM evraklar ORDER BY kayitno"_s);
    }

    DialogsScope dialogs;
};

TEST_F(TripEntryTest, ThreeLinesTakeTwelveNumbersTripsOddHiresEven)
{
    TripEntryResult r = save({line(u"A1"_s), hired(), line(u"A3"_s)});
    ASSERT_TRUE(r.saved());
    EXPECT_EQ(r.base, 100);
    EXPECT_EQ(counter(), 112);
    EXPECT_EQ(
        texts(firm(),
              u"SELECT kno, c_kno, kira_kno, c_kod, ieno, sofor, sefer FROM arac_nakliye ORDER BY kno"_s),
        (QStringList {u"101|101|102|120.01.001|15|VELİ YILMAZ|İHR"_s,
                      u"103|103|104|120.01.001|15|VELİ YILMAZ|İHR"_s,
                      u"105|105|106|120.01.001|15|VELİ YILMAZ|İHR"_s}));
    EXPECT_EQ(
        ledger(),
        (QStringList {
            u"101|120.01.001|ÇIKAN|1000|0|1000|1|Ç-AR-101-0-0-120.01.001-NAK01-NAK-0|ALFA LOJİSTİK|AHMET ALFA|MERSİN LİMAN A1 - 06 ABC 123"_s,
            u"103|120.01.001|ÇIKAN|1000|0|1000|1|Ç-AR-103-0-0-120.01.001-NAK01-NAK-0|ALFA LOJİSTİK|AHMET ALFA|MERSİN LİMAN MSCU1234565 - 34 XY 99"_s,
            u"104|320.01.001|GİREN|0|700|700|1|G-ST-104-0-0-320.01.001-NAK01-NAK-0|-|-|ALFA LOJİSTİK MERSİN LİMAN MSCU1234565 - 34 XY 99"_s,
            u"105|120.01.001|ÇIKAN|1000|0|1000|1|Ç-AR-105-0-0-120.01.001-NAK01-NAK-0|ALFA LOJİSTİK|AHMET ALFA|MERSİN LİMAN A3 - 06 ABC 123"_s}));
    EXPECT_EQ(
        texts(
            firm(),
            u"SELECT kno, mno, islem, tutar, fis, b1, COALESCE(cari_kno, 0) FROM arachareket ORDER BY kno"_s),
        (QStringList {u"101|101|NAKLİYE|1000|A1|MERSİN LİMAN|0"_s,
                      u"105|105|NAKLİYE|1000|A3|MERSİN LİMAN|0"_s}));
    // The cards follow their rows.
    EXPECT_EQ(texts(shared(),
                    u"SELECT musterino, bakiye FROM musteri WHERE musterino IN (?, ?) ORDER BY musterino"_s,
                    {tripCustomer, tripSupplier}),
              (QStringList {u"120.01.001|3000"_s, u"320.01.001|-700"_s}));
    EXPECT_EQ(texts(firm(), u"SELECT giren FROM arac"_s), QStringList {u"2000"_s});
}

TEST_F(TripEntryTest, ACargoLineCountsItsPriceByTheQuantity)
{
    TripEntryLine l = line();
    l[EntryTypeColumn] = u"CARGO"_s;
    l[EntryPriceColumn] = u"150"_s;
    l[EntryQuantityColumn] = u"2"_s;
    EXPECT_EQ(ComputeTripLineTotal(l), Money::fromInt(300));
    l[EntryWaitingColumn] = u"20"_s;
    l[EntryHireColumn] = u"999"_s; // not the customer's
    EXPECT_EQ(ComputeTripLineTotal(l), Money::fromInt(320));
    l[EntryWaitingColumn].clear();
    ASSERT_TRUE(save({l}).saved());
    EXPECT_EQ(texts(shared(), u"SELECT borc, fiyati, miktar, tutar FROM evraklar"_s),
              QStringList {u"300|150|2|300"_s});
    EXPECT_EQ(texts(firm(), u"SELECT tutar FROM arachareket"_s), QStringList {u"150"_s});
    EXPECT_EQ(texts(firm(), u"SELECT s1 FROM arac_nakliye"_s), QStringList {u"2"_s});
}

TEST_F(TripEntryTest, ASupplierCodeOfOneCharacterOrNoneIsAnOwnVehicleKeepingTheHireCost)
{
    for (const QString &code : {u"A"_s, QString()}) {
        SCOPED_TRACE(code.toStdString());
        TripEntryLine l = line();
        l[EntrySupplierColumn] = code;
        l[EntryHireColumn] = u"500"_s;
        ASSERT_TRUE(save({l}).saved());
    }
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM evraklar WHERE islem = ?"_s, {u"GİREN"_s}), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket"_s), 2);
    EXPECT_EQ(texts(firm(), u"SELECT kira_kod, kira_tutar FROM arac_nakliye ORDER BY kno"_s),
              (QStringList {u"A|500"_s, u"|500"_s}));
}

TEST_F(TripEntryTest, ARouteNoStockCardIsNamedAfterLeavesItsFieldEmpty)
{
    TripEntryLine l = line();
    l[EntryRouteColumn] = u"ANKARA"_s;
    l[EntryStockCodeColumn] = routeStockCode(firm(), u"ANKARA"_s);
    EXPECT_EQ(routeStockCode(firm(), u"MERSİN LİMAN"_s), u"NAK01"_s);
    ASSERT_TRUE(save({l}, QString()).saved());
    EXPECT_EQ(texts(shared(), u"SELECT belge, stokkodu FROM evraklar"_s),
              QStringList {u"Ç-AR-101-0-0-120.01.001--NAK-0|"_s});
    // An empty work order is stored as 0.
    EXPECT_EQ(texts(firm(), u"SELECT ieno FROM arac_nakliye"_s), QStringList {u"0"_s});
}

TEST_F(TripEntryTest, TheFirstLineMissingAFieldIsNamedAndNothingIsWritten)
{
    struct Case
    {
        int column;
        const char16_t *message;
    };
    const QStringList before = everything();
    for (const Case &c :
         {Case {EntryTypeColumn, u"Konteyner Tipini Girin"},
          Case {EntryContainerColumn, u"Konteyner Numarasını Girin"},
          Case {EntryRouteColumn, u"Güzergah Girin"}, Case {EntryPlateColumn, u"Plaka Girin"}}) {
        TripEntryLine second = line();
        second[std::size_t(c.column)].clear();
        dialogs->entries.clear();
        const TripEntryResult r = save({line(), second});
        EXPECT_EQ(r.outcome, TripEntryResult::Outcome::Refused);
        EXPECT_EQ(r.line, 2);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(dialogs->texts().last(), QString::fromUtf16(c.message));
    }
    // A line never shown has no type at all.
    const TripEntryResult r = save({line(), TripEntryLine()});
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(dialogs->texts().last(), u"Konteyner Tipini Girin"_s);
    // No to the question.
    dialogs->answers = {Answer::No};
    const TripEntryAccount account {tripCustomer, u"ALFA LOJİSTİK"_s, {}, u"TL"_s};
    EXPECT_EQ(SaveTripEntries(session(), account, {day, {}, {}}, {line()}).outcome,
              TripEntryResult::Outcome::Nothing);
    EXPECT_EQ(everything(), before);
}

TEST_F(TripEntryTest, AFailureInTheSecondLinesRowsWritesNothing)
{
    const QStringList before = everything();
    TripEntryLine broken = hired();
    broken[EntrySupplierColumn] = u"320-01"_s; // a dash would shift the fields of its row code
    const TripEntryResult r = save({line(), broken});
    EXPECT_EQ(r.outcome, TripEntryResult::Outcome::Failed);
    EXPECT_EQ(everything(), before);

    const TripEntryResult stopped = save({line(), hired()}, u"15"_s, [](const QString &owner) {
        return owner == u"other" ? u"disk full"_s : QString();
    });
    EXPECT_EQ(stopped.outcome, TripEntryResult::Outcome::Failed);
    EXPECT_EQ(everything(), before);
}

} // namespace
