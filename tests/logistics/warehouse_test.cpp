// The logistics warehouse: pallet checks on entry and at save, the work order's totals after
// saves and deletes, numbers drawn at save, and the listings, all keeping to warehouse rows and
// work orders among the fuel station's shift rows of the same tables.
#include "logistics/warehouse/warehouse_movements.h"
#include "logistics_fixture.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = WarehouseResult::Outcome;

class WarehouseTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"satdetay"_s)));
        account(u"120.01.001"_s, u"ALFA LOJİSTİK"_s);
        account(u"120.01.002"_s, u"BETA TEKSTİL"_s);
    }
    void workOrder(int number, int pallets, const QString &customer = u"120.01.001"_s,
                   const QDate &day = QDate(2025, 3, 1))
    {
        insertRow(firm(), u"satana"_s,
                  {{u"evr"_s, number},
                   {u"durum"_s, u""_s},
                   {u"tarih"_s, dayParam(day)},
                   {u"pkod"_s, customer},
                   {u"vstutar"_s, 4},
                   {u"nvtutar"_s, pallets},
                   {u"mtutar"_s, 0},
                   {u"ptutar"_s, 0}});
    }
    static WarehouseMovement movement(int order, const QString &kind, int pallets,
                                      const QDate &day = QDate(2025, 3, 10))
    {
        WarehouseMovement m;
        m.date = day;
        m.document = u"F-1"_s;
        m.workOrder = Money::fromInt(order);
        m.kind = kind;
        m.container = u"MSCU1234565"_s;
        m.pallets = Money::fromInt(pallets);
        m.plate = u"34 ABC 12"_s;
        m.driver = u"ALİ VELİ"_s;
        return m;
    }
    Money save(const WarehouseMovement &m)
    {
        const WarehouseResult r = SaveWarehouseMovement(firm(), m);
        EXPECT_TRUE(r.done()) << dialogs->texts().join(u'|').toStdString();
        return r.number;
    }
    std::pair<QString, QString> totals(int order)
    {
        const Rows r
            = firm().rows(u"SELECT mtutar, ptutar FROM satana WHERE evr = ? AND durum = ''"_s, {order});
        EXPECT_EQ(r.size(), 1);
        return {ToMoney(r.value(0).value(0)).toPlainString(), ToMoney(r.value(0).value(1)).toPlainString()};
    }
    qint64 movements() { return count(firm(), u"SELECT COUNT(*) FROM satdetay"_s); }
    // A fuel-station shift detail row under a movement's number.
    void shiftDetail(int kno)
    {
        insertRow(firm(), u"satdetay"_s,
                  {{u"kno"_s, kno},
                   {u"evr"_s, money("7")},
                   {u"islem"_s, u"SATIŞ"_s},
                   {u"tarih"_s, dayParam(QDate(2025, 3, 10))},
                   {u"miktar"_s, money("50")},
                   {u"mkod"_s, u"120.01.001"_s}});
    }

    DialogsScope dialogs;
};

} // namespace

TEST_F(WarehouseTest, PalletQuantitiesAreCheckedAgainstTheWorkOrderAndTheStock)
{
    workOrder(20, 10);
    save(movement(20, warehouseIn, 10));
    save(movement(20, warehouseOut, 4));
    struct Case
    {
        QString kind;
        int quantity;
        QString refusal;
    };
    const QList<Case> cases {
        {warehouseOut, 7, u"Depoda Kalan Maldan Fazla Çıkış Yapamazsınız!\nDP Kalan:6"_s},
        {warehouseOut, 6, {}},
        {warehouseIn, 1, u"İş Emrinden Fazla Giriş Yapamazsınız!\nİşemri:10\nToplam Giriş:10"_s},
        {warehouseIn, 0, {}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CheckPalletQuantity(firm(), Money::fromInt(20), c.kind, Money::fromInt(c.quantity)),
                  c.refusal)
            << c.kind.toStdString() << ' ' << c.quantity;
}

TEST_F(WarehouseTest, TheEditedRowCountsOnEnterAndNotAtItsOwnSave)
{
    workOrder(21, 10);
    const Money stored = save(movement(21, warehouseIn, 10));
    EXPECT_EQ(CheckPalletQuantity(firm(), Money::fromInt(21), warehouseIn, Money::fromInt(10)),
              u"İş Emrinden Fazla Giriş Yapamazsınız!\nİşemri:10\nToplam Giriş:10"_s);
    EXPECT_EQ(CheckPalletQuantity(firm(), Money::fromInt(21), warehouseIn, Money::fromInt(10), stored),
              QString());

    WarehouseMovement edited = movement(21, warehouseIn, 9);
    edited.number = stored;
    EXPECT_EQ(save(edited), stored);
    EXPECT_EQ(movements(), 1);
    EXPECT_EQ(totals(21), std::pair(u"9"_s, u"0"_s));
}

TEST_F(WarehouseTest, TheSaveRefusesWhatTheEnterCheckRefusesAndWritesNothing)
{
    workOrder(22, 10);
    save(movement(22, warehouseIn, 10));
    save(movement(22, warehouseOut, 4));
    const QStringList before = dumpTables(firm(), {}, {u"satdetay"_s, u"satana"_s});
    for (const auto &[kind, quantity, text] :
         {std::tuple {warehouseOut, 7, u"DP Kalan:6"_s}, std::tuple {warehouseIn, 1, u"Toplam Giriş:10"_s}}) {
        dialogs->entries.clear();
        const WarehouseResult r = SaveWarehouseMovement(firm(), movement(22, kind, quantity));
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(r.focus, WarehouseBox::Pallets);
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_TRUE(dialogs->entries[0].text.endsWith(text)) << dialogs->entries[0].text.toStdString();
        EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
        EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    }
    EXPECT_EQ(dumpTables(firm(), {}, {u"satdetay"_s, u"satana"_s}), before);
}

TEST_F(WarehouseTest, AMissingWorkOrderOrKindIsRefusedSilently)
{
    workOrder(23, 10);
    shiftRow(24, u"A"_s); // a shift's number is no work order
    struct Case
    {
        int order;
        QString kind;
        WarehouseBox focus;
    };
    for (const Case &c :
         {Case {0, warehouseIn, WarehouseBox::WorkOrder}, Case {99, warehouseIn, WarehouseBox::WorkOrder},
          Case {24, warehouseIn, WarehouseBox::WorkOrder}, Case {23, QString(), WarehouseBox::Kind}}) {
        const WarehouseResult r = SaveWarehouseMovement(firm(), movement(c.order, c.kind, 1));
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.order;
        EXPECT_EQ(r.focus, c.focus) << c.order;
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(movements(), 0);
}

TEST_F(WarehouseTest, TheWorkOrdersDateAndCustomerAreTakenAtSave)
{
    workOrder(25, 10, u"120.01.002"_s, QDate(2025, 2, 14));
    WarehouseMovement m = movement(25, warehouseIn, 3);
    m.customer = u"ELLE YAZILAN"_s;
    m.damaged = true;
    const Money number = save(m);
    const NamedRow row = firm().selectRow(u"satdetay"_s, {{u"kno"_s, moneyParam(number)}});
    ASSERT_TRUE(row.found);
    expectRow(row.values,
              {{u"mkod"_s, u"120.01.002"_s},
               {u"vadetrh"_s, QDate(2025, 2, 14)},
               {u"tarih"_s, QDate(2025, 3, 10)},
               {u"evr"_s, money("25")},
               {u"islem"_s, u"GİRİŞ"_s},
               {u"miktar"_s, money("3")},
               {u"skod"_s, u"1"_s},
               {u"sad"_s, u"MSCU1234565"_s},
               {u"cekno"_s, u"34 ABC 12"_s},
               {u"banka"_s, u"ALİ VELİ"_s}});
}

TEST_F(WarehouseTest, TheWorkOrdersTotalsFollowEverySaveAndDelete)
{
    workOrder(30, 20);
    workOrder(31, 20);
    EXPECT_EQ(totals(30), std::pair(u"0"_s, u"0"_s));
    const Money in = save(movement(30, warehouseIn, 10));
    const Money out = save(movement(30, warehouseOut, 4));
    EXPECT_EQ(totals(30), std::pair(u"10"_s, u"4"_s));

    // Moved to another work order: both follow.
    WarehouseMovement moved = movement(31, warehouseOut, 0);
    moved.number = out;
    save(moved);
    EXPECT_EQ(totals(30), std::pair(u"10"_s, u"0"_s));
    EXPECT_EQ(totals(31), std::pair(u"0"_s, u"0"_s));

    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_TRUE(DeleteWarehouseMovement(firm(), in).done());
    EXPECT_EQ(totals(30), std::pair(u"0"_s, u"0"_s));
    EXPECT_EQ(DeleteWarehouseMovement(firm(), out).outcome, Outcome::Nothing);
    EXPECT_EQ(movements(), 1);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[1].text, u"Seçilen İşlem Silinecektir! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
}

TEST_F(WarehouseTest, NewMovementsDrawTheirNumbersAtSaveAndNeverOverwrite)
{
    workOrder(40, 20);
    shiftDetail(5);
    // Two stations open a new movement each; neither number is known until its save.
    const WarehouseMovement first = movement(40, warehouseIn, 2), second = movement(40, warehouseIn, 3);
    EXPECT_EQ(save(first), Money::fromInt(6));
    EXPECT_EQ(save(second), Money::fromInt(7));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM satdetay WHERE islem = 'GİRİŞ'"_s), 2);
    EXPECT_EQ(totals(40), std::pair(u"5"_s, u"0"_s));
}

TEST_F(WarehouseTest, AShiftRowOfTheSameNumberIsNeitherDeletedNorListedNorCounted)
{
    workOrder(41, 20);
    const Money number = save(movement(41, warehouseIn, 2));
    shiftDetail(int(number.wholePart()));
    insertRow(firm(), u"satdetay"_s,
              {{u"kno"_s, 90},
               {u"evr"_s, money("41")},
               {u"islem"_s, u"SATIŞ"_s},
               {u"tarih"_s, dayParam(QDate(2025, 3, 10))},
               {u"miktar"_s, money("500")}});
    EXPECT_EQ(loadWarehouseMovement(firm(), number)->pallets, Money::fromInt(2));
    EXPECT_EQ(totals(41), std::pair(u"2"_s, u"0"_s));
    const WarehouseLines listed = ListWarehouseMovements(firm(), shared(), QDate(2025, 3, 1),
                                                         QDate(2025, 3, 31), WarehouseListing::All);
    ASSERT_EQ(listed.lines.size(), 1);

    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(DeleteWarehouseMovement(firm(), number).done());
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM satdetay WHERE islem = 'SATIŞ'"_s), 2);
    EXPECT_FALSE(loadWarehouseMovement(firm(), number));
}

TEST_F(WarehouseTest, TheListingsCountAndFilterTheirKinds)
{
    workOrder(50, 20);
    for (int pallets : {1, 2, 3})
        save(movement(50, warehouseIn, pallets));
    save(movement(50, warehouseIn, 4, QDate(2025, 4, 1))); // after the period
    shiftDetail(80);
    const QDate from(2025, 3, 1), to(2025, 3, 10);
    const WarehouseLines all = ListWarehouseMovements(firm(), shared(), from, to, WarehouseListing::All);
    EXPECT_EQ(all.counts, u"GİRİŞ SY:3   ÇIKIŞ SY:"_s);
    ASSERT_EQ(all.lines.size(), 3);
    EXPECT_EQ(all.lines[0].customerTitle, u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(all.lines[2].pallets, Money::fromInt(3));
    const WarehouseLines outs = ListWarehouseMovements(firm(), shared(), from, to, WarehouseListing::Outs);
    EXPECT_TRUE(outs.lines.isEmpty());
    EXPECT_EQ(outs.counts, u"GİRİŞ SY:   ÇIKIŞ SY:"_s);
    EXPECT_EQ(ListWarehouseMovements(firm(), shared(), from, to, WarehouseListing::Ins).lines.size(), 3);
}

TEST_F(WarehouseTest, TheStatusListsKeepToWorkOrders)
{
    workOrder(60, 10);
    workOrder(61, 5, u"120.01.002"_s);
    workOrder(62, 8);
    save(movement(60, warehouseIn, 6));
    save(movement(60, warehouseOut, 2));
    save(movement(61, warehouseIn, 5));
    shiftRow(63, u"A"_s, u"120.01.001"_s); // mtutar 7, nvtutar none: would be "in store" and "to come"

    const auto numbers = [&](WarehouseStatusListing listing) {
        QStringList out;
        for (const WarehouseStatusLine &l : ListWarehouseStatus(firm(), shared(), listing).lines)
            out << l.number + u':' + l.inStore().toPlainString() + u':' + l.toCome().toPlainString();
        return out;
    };
    EXPECT_EQ(numbers(WarehouseStatusListing::InStore), (QStringList {u"60:4:4"_s, u"61:5:0"_s}));
    EXPECT_EQ(numbers(WarehouseStatusListing::ToCome), (QStringList {u"60:4:4"_s, u"62:0:8"_s}));

    const WarehouseStatus byCustomer
        = ListWarehouseStatus(firm(), shared(), WarehouseStatusListing::ByCustomer);
    ASSERT_EQ(byCustomer.lines.size(), 2);
    const WarehouseStatusLine &alfa = byCustomer.lines[0];
    EXPECT_EQ(alfa.number, u"-"_s);
    EXPECT_EQ(alfa.customerTitle, u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(alfa.pallets, Money::fromInt(18)); // the order without movements counts its pallets
    EXPECT_EQ(alfa.in, Money::fromInt(6));
    EXPECT_EQ(alfa.out, Money::fromInt(2));
    EXPECT_EQ(alfa.toCome(), Money::fromInt(12));
}

TEST_F(WarehouseTest, ThePrintedRowsCarryTheListAsShown)
{
    const QList<QStringList> shown {{u"10/03/2025 - F-1"_s, u"50"_s, u"01/03/2025"_s, u"MSCU1234565"_s,
                                     u"34 ABC 12"_s, u"ALİ"_s, u"3"_s, QString(), u"not"_s,
                                     u"ALFA LOJİSTİK"_s}};
    const QList<QVariantMap> rows = warehouseMovementPrintRows(shown, QDate(2025, 3, 1), QDate(2025, 3, 10));
    ASSERT_EQ(rows.size(), 1);
    expectRow(rows[0],
              {{u"kod"_s, u"50"_s},
               {u"ad"_s, u"10/03/2025 - F-1"_s},
               {u"tarih"_s, u"10/03/2025"_s},
               {u"adres"_s, u"01/03/2025 - 10/03/2025"_s},
               {u"sehir"_s, u"01/03/2025"_s},
               {u"firma"_s, u"ALFA LOJİSTİK"_s},
               {u"borc"_s, money("3")},
               {u"alacak"_s, money("0")},
               {u"bakiye"_s, money("0")}});
}
