// What the transport operation screen reads beside its save: the day with its names, the work
// order a line is filled from, the price check, the delete and the invoice link of a trip, and
// the lines read from a workbook.
#include "core/workbook/workbook.h"
#include "import_amounts.h"
#include "logistics/transport/transport_day.h"
#include "trip_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 10);

class TransportDayTest : public TripTablesTest
{
protected:
    TransportDay load(bool onlyUnfinished = false)
    {
        return LoadTransportDay(firm(), shared(), day, onlyUnfinished);
    }
    QStringList logRows()
    {
        return texts(
            firm(),
            u"SELECT sayfa, islem_ack, islem_tipi, islem_id FROM user_log ORDER BY tarih, islem_id"_s);
    }
    // A workbook whose sheet 1 holds `rows` from row 2 (row 1 the heading), cells by letter.
    QString workbook(const QList<QMap<QString, QVariant>> &rows)
    {
        const QString path = m_dir.filePath(u"seferler.xlsx"_s);
        QString error;
        EXPECT_TRUE(Workbook::createBlank(path, &error)) << error.toStdString();
        Workbook book;
        EXPECT_TRUE(book.open(path, &error)) << error.toStdString();
        book.selectSheet(1);
        book.setCell(1, 1, u"İş No"_s);
        for (int r = 0; r < rows.size(); ++r)
            for (auto it = rows[r].cbegin(); it != rows[r].cend(); ++it)
                book.setCell(r + 2, Workbook::columnNumber(it.key()), it.value());
        EXPECT_TRUE(book.saveAs(path, &error)) << error.toStdString();
        return path;
    }
    std::optional<ImportedTrips> import(const QString &path)
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return ImportTripsFromWorkbook(firm(), shared(), path);
    }

    DialogsScope dialogs;
    QTemporaryDir m_dir;
};

TEST_F(TransportDayTest, TheDayNamesItsTripsAndWarnsOnceForEachOverbookedWorkOrder)
{
    workOrder(17, tripCustomer, u"MERSİN LİMAN"_s, "900", 1);
    trip(101, day, 17);
    trip(103, day, 17);
    trip(102, day, 15, tripCustomer);
    trip(90, day.addDays(-3), 15);
    trip(91, day.addDays(-2), 15, tripCustomer);
    trip(92, day.addDays(1), 15);
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET kira_kod = ? WHERE kno = 103"_s, {tripSupplier}).ok);

    const TransportDay all = load();
    ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    EXPECT_EQ(all.overbooked, QStringList {u"17"_s});
    EXPECT_EQ(overbookingMessage(u"17"_s), u"17 Nolu İş Emrine Fazla Sefer Kaydedilmiş !!!"_s);
    ASSERT_EQ(all.trips.size(), 3);
    QStringList shown;
    for (const TripLine &l : all.trips)
        shown << QStringList {l[StoredTripColumn],   l[WorkOrderColumn], l[CustomerNameColumn],
                              l[CustomerCodeColumn], l[FinaliseColumn],  l[SupplierNameColumn],
                              l[PriceColumn]}
                     .join(u'|');
    EXPECT_EQ(shown,
              (QStringList {u"101|17|ALFA LOJİSTİK|120.01.001|||1000"_s,
                            u"102|15|ALFA LOJİSTİK|120.01.001|OK||1000"_s,
                            u"103|17|ALFA LOJİSTİK|120.01.001||KARA NAKLİYAT|1000"_s}));
    // Only earlier trips still open, the date before the work order.
    ASSERT_EQ(all.unfinished.size(), 1);
    EXPECT_EQ(all.unfinished.first().value(0), u"07/03/2025 15"_s);
    EXPECT_EQ(all.unfinished.first().value(1), u"ALFA LOJİSTİK"_s);

    const TransportDay open = load(true);
    QStringList numbers;
    for (const TripLine &l : open.trips)
        numbers << l[StoredTripColumn];
    EXPECT_EQ(numbers, (QStringList {u"101"_s, u"103"_s}));
}

TEST_F(TransportDayTest, AWorkOrderIsFoundByItsNumberOrByTheBeginningOfItsCustomersTitle)
{
    workOrder(20, u"120.01.002"_s, u"ANKARA"_s, "700", 3);
    struct Case
    {
        QString key;
        QString found; // work order, customer code, route, price, advance; empty: none
        bool said;
    };
    const QList<Case> cases {
        {u"15"_s, u"15|120.01.001|MERSİN LİMAN|1000|250|40"_s, false},
        {u"alfa lo"_s, u"16|120.01.001|MERSİN LİMAN|1100|250|40"_s, false}, // the newest
        {u"ALFA%"_s, u"20|120.01.002|ANKARA|700||"_s, false}, // "%" matches itself
        {u"ALFA_"_s, QString(), true},
        {u"99"_s, QString(), true},
        {u"0"_s, QString(), false},
        {QString(), QString(), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.key.toStdString());
        const WorkOrderLookup l = LookupWorkOrderForRow(firm(), shared(), c.key);
        EXPECT_TRUE(l.error.isEmpty());
        QString found;
        if (l.fill)
            found = QStringList {l.fill->number,
                                 l.fill->customerCode.value_or(QString()),
                                 l.fill->route,
                                 l.fill->price,
                                 l.fill->advance.value_or(QString()),
                                 l.fill->toll.value_or(QString())}
                        .join(u'|');
        EXPECT_EQ(found, c.found);
        EXPECT_EQ(!l.message.isEmpty(), c.said);
    }
    EXPECT_EQ(LookupWorkOrderForRow(firm(), shared(), u"99"_s).message,
              u"99 Nolu İş Emri Sistemde Bulunamadı! Satır Alınamamıştır."_s);
}

TEST_F(TransportDayTest, ATypedPriceIsCheckedAgainstTheWorkOrdersOwn)
{
    workOrder(21, tripCustomer, u"ANKARA"_s, "0", 1);
    EXPECT_EQ(
        CheckWorkOrderPrice(firm(), u"15"_s, u"1200"_s),
        std::optional<QString>(u"Girilen Fiyat İş Emri Fiyatı ile Aynı Değildir!\nİş Emri Fiyatı:1000"_s));
    EXPECT_FALSE(CheckWorkOrderPrice(firm(), u"15"_s, u"1000.00"_s));
    EXPECT_FALSE(CheckWorkOrderPrice(firm(), u"21"_s, u"1200"_s)); // no price on the order
    EXPECT_FALSE(CheckWorkOrderPrice(firm(), u"99"_s, u"1200"_s));
}

TEST_F(TransportDayTest, ALineNeverSavedIsAskedForThriceDeletesNoTripAndIsStillLogged)
{
    trip(101, day, 15);
    TripLine unsaved;
    unsaved[CustomerNameColumn] = u"ALFA LOJİSTİK"_s;
    unsaved[PlateColumn] = tripPlate;
    unsaved[StoredTripColumn] = QString();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(DeleteTransportTrip(session(), unsaved));
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 1);
    EXPECT_EQ(logRows(), QStringList {u"ARAÇ OPERASYON|ALFA LOJİSTİK 06 ABC 123 |SİL|0"_s});

    // The third No keeps the stored trip; a finalised one is refused at once.
    TripLine stored = unsaved;
    stored[StoredTripColumn] = u"101"_s;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(DeleteTransportTrip(session(), stored));
    stored[FinaliseColumn] = u"OK"_s;
    dialogs->entries.clear();
    EXPECT_FALSE(DeleteTransportTrip(session(), stored));
    EXPECT_EQ(dialogs->texts(),
              QStringList {u"Kesinleşmiş Operasyon Buradan Silinmez! Cari işlemlerden Siliniz"_s});
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 1);

    stored[FinaliseColumn].clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(DeleteTransportTrip(session(), stored));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 0);
}

TEST_F(TransportDayTest, TheInvoiceLinkOfATripNeverInvoicedIsStillRemovedAndLogged)
{
    trip(101, day, 15, tripCustomer);
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET ftkno = 5, ftdkno = 6"_s).ok);
    TripLine l;
    l[CustomerNameColumn] = u"ALFA LOJİSTİK"_s;
    l[StoredTripColumn] = u"101"_s;
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(UnlinkTripInvoice(session(), l));
    EXPECT_EQ(texts(firm(), u"SELECT ftkno, ftdkno FROM arac_nakliye"_s), QStringList {u"5|6"_s});
    for (int round = 0; round < 2; ++round) {
        dialogs->answers = {Answer::Yes};
        EXPECT_TRUE(UnlinkTripInvoice(session(), l));
    }
    EXPECT_EQ(texts(firm(), u"SELECT ftkno, ftdkno FROM arac_nakliye"_s), QStringList {u"0|0"_s});
    EXPECT_EQ(logRows().size(), 2);
    EXPECT_TRUE(dialogs->said(u"Seçilen Satırın Fatura Bağlantısı Silinmiştir."_s));
}

TEST_F(TransportDayTest, AWorkbookIsReadUntilARowWithoutContainerAndFactory)
{
    const QString path = workbook({
        {{u"A"_s, u"15"_s},
         {u"B"_s, u"MSCU1234565"_s},
         {u"C"_s, tripPlate},
         {u"F"_s, u"1,234.56"_s},
         {u"H"_s, u"Y"_s},
         {u"I"_s, u"X"_s},
         {u"J"_s, u"300"_s},
         {u"K"_s, u"25"_s},
         {u"W"_s, u"9"_s}},
        {{u"A"_s, u"alfa"_s}, {u"B"_s, u"TGHU7654321"_s}, {u"D"_s, u"ALİ CAN"_s}, {u"E"_s, tripSupplier}},
        {{u"A"_s, u"99"_s}, {u"B"_s, u"ABCU0000001"_s}},
        {{u"A"_s, u"15"_s}, {u"C"_s, u"only a plate"_s}},
        {{u"A"_s, u"15"_s}, {u"B"_s, u"AFTER"_s}},
    });
    const std::optional<ImportedTrips> read = import(path);
    ASSERT_TRUE(read);
    EXPECT_EQ(read->count, 3);
    EXPECT_EQ(importCountText(read->count),
              u"F1: Cari Hareketleri Göster       F1:Konteyner No Doğrulama    Satır Sayısı:3"_s);
    ASSERT_EQ(read->lines.size(), 3);
    const TripLine &first = read->lines[0];
    EXPECT_EQ(first[WorkOrderColumn], u"15"_s);
    EXPECT_EQ(first[CustomerCodeColumn], tripCustomer);
    EXPECT_EQ(first[DriverColumn], u"VELİ YILMAZ"_s); // the vehicle's responsible driver
    EXPECT_EQ(first[PriceColumn], u"1234.56"_s);
    EXPECT_EQ(first[FactoryColumn], u"X-Y"_s);
    EXPECT_EQ(first[AdvanceColumn], u"250"_s);
    EXPECT_EQ(first[HireColumn], u"300"_s);
    EXPECT_EQ(first[FirstChargeColumn], u"25"_s);
    EXPECT_EQ(first[FirstChargeColumn + 12], u"9"_s);
    const TripLine &second = read->lines[1];
    EXPECT_EQ(second[WorkOrderColumn], u"16"_s); // the customer's newest
    EXPECT_EQ(second[PriceColumn], u"1100"_s); // an empty price keeps the work order's
    EXPECT_EQ(second[FactoryColumn], u"-"_s);
    EXPECT_EQ(second[DriverColumn], u"ALİ CAN"_s);
    EXPECT_EQ(second[SupplierNameColumn], u"KARA NAKLİYAT"_s);
    const TripLine &third = read->lines[2];
    EXPECT_EQ(third[WorkOrderColumn], u"99"_s);
    EXPECT_TRUE(third[CustomerCodeColumn].isEmpty());
    EXPECT_TRUE(dialogs->said(u"99 Nolu İş Emri Sistemde Bulunamadı! Satır Alınamamıştır."_s));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 0);
}

TEST_F(TransportDayTest, TheImportsAmountTableReadsIntoTheHire)
{
    expectImportAmounts(4, u"J"_s, [&](const QVariant &cell) {
        dialogs->entries.clear();
        const std::optional<ImportedTrips> read
            = import(workbook({{{u"B"_s, u"C1"_s}, {u"J"_s, 10.0}}, {{u"B"_s, u"C2"_s}, {u"J"_s, cell}}}));
        if (!read)
            return ImportedAmount {std::nullopt, dialogs->texts().value(dialogs->texts().size() - 1)};
        EXPECT_EQ(read->lines.size(), 2);
        return ImportedAmount {ToMoney(read->lines.value(1)[HireColumn]), {}};
    });
}

TEST_F(TransportDayTest, AmountCellsReadAsNumbersOrAsTexts)
{
    const QString path = workbook({
        {{u"B"_s, u"C1"_s},
         {u"F"_s, 0.125},
         {u"J"_s, u"12,5"_s},
         {u"K"_s, u"1,5"_s},
         {u"W"_s, u" 1,500.25 "_s}},
        {{u"B"_s, u"C2"_s}, {u"F"_s, 1234.567}, {u"J"_s, 7.75}, {u"L"_s, u"-0,5"_s}},
        {{u"B"_s, u"C3"_s}, {u"F"_s, 100.0 / 3}, {u"J"_s, u"300"_s}},
    });
    const std::optional<ImportedTrips> read = import(path);
    ASSERT_TRUE(read);
    ASSERT_EQ(read->lines.size(), 3);
    const struct
    {
        int line, column;
        const char *text;
    } cells[] = {
        {0, PriceColumn, "0.125"},      {0, HireColumn, "12.5"},
        {0, FirstChargeColumn, "1.5"},  {0, FirstChargeColumn + 12, "1500.25"},
        {0, FirstChargeColumn + 1, ""}, {1, PriceColumn, "1234.567"},
        {1, HireColumn, "7.75"},        {1, FirstChargeColumn + 1, "-0.5"},
        {2, PriceColumn, "33.3333"},    {2, HireColumn, "300"},
    };
    for (const auto &c : cells)
        EXPECT_EQ(read->lines[c.line][c.column], QString::fromLatin1(c.text)) << c.line << "/" << c.column;
    // The save reads the grid's texts back as they stand.
    EXPECT_EQ(ToMoney(read->lines[0][HireColumn]), *Money::parse(u"12.5"));

    const struct
    {
        QString column;
        QVariant cell;
        QString said;
    } refused[] = {
        {u"F"_s, u"1.2.3"_s,
         u"Satır 3, F sütunu: \"1.2.3\" bir sayı olarak okunamıyor.\nKayıt yapılmadı. Sayıları 1.500,00, "
         u"1500,00, 1,500.00 ya da 1500.00 biçiminde yazın."_s},
        {u"J"_s, u"12 TL"_s,
         u"Satır 3, J sütunu: \"12 TL\" bir sayı olarak okunamıyor.\nKayıt yapılmadı. Sayıları 1.500,00, "
         u"1500,00, 1,500.00 ya da 1500.00 biçiminde yazın."_s},
        {u"W"_s, 1e20, u"Satır 3, W sütunu: 1e+20 tutar olarak tutulamayacak kadar büyük."_s},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.column.toStdString());
        dialogs->entries.clear();
        EXPECT_FALSE(import(workbook({{{u"A"_s, u"15"_s}, {u"B"_s, u"C1"_s}, {u"F"_s, 10.0}},
                                      {{u"A"_s, u"99"_s}, {u"B"_s, u"C2"_s}, {c.column, c.cell}}})));
        EXPECT_EQ(dialogs->texts().value(3), c.said) << "nothing looked up first";
        EXPECT_EQ(dialogs->texts().size(), 4);
    }
}

TEST_F(TransportDayTest, AnEmptySecondRowAPathOrAFileNotReadImportNothing)
{
    const QString empty = workbook({{{u"A"_s, u"15"_s}, {u"C"_s, tripPlate}}});
    const std::optional<ImportedTrips> none = import(empty);
    ASSERT_TRUE(none);
    EXPECT_EQ(none->count, 0);
    EXPECT_TRUE(none->lines.isEmpty());

    dialogs->entries.clear();
    EXPECT_FALSE(ImportTripsFromWorkbook(firm(), shared(), QString()));
    EXPECT_EQ(dialogs->texts(), QStringList {u"Excel Dosyası Seçilmemiş!"_s});

    QFile broken(m_dir.filePath(u"bozuk.xlsx"_s));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("not a workbook");
    broken.close();
    dialogs->entries.clear();
    EXPECT_FALSE(import(broken.fileName()));
    EXPECT_FALSE(dialogs->texts().isEmpty()) << "says why";

    // The third No ends it before the file is read.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(ImportTripsFromWorkbook(firm(), shared(), empty));
}

} // namespace
