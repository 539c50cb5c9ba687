// The save of a day's transport operations: the number block, the checks, and what a finalised
// trip posts to the customer, income, staff, supplier, expense and vehicle ledgers.
#include "core/recalc/balances.h"
#include "doviz_table.h"
#include "logistics/trips/transport_operations.h"
#include "logistics/trips/trip_record.h"
#include "logistics_fixture.h"
#include "postings/ledger_journal.h"

using namespace zepo;
using namespace zepo::logistics;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate today(2025, 3, 10);
const QString tlCustomer = u"120.01.001"_s;
const QString usdCustomer = u"120.01.002"_s;
const QString zeroCustomer = u"120.01.003"_s;
const QString supplier = u"320.01.001"_s;
const QString plate = u"06 ABC 12345"_s; // twelve characters

class TransportOperationsTest : public LogisticsTest
{
protected:
    void SetUp() override
    {
        LogisticsTest::SetUp();
        for (const char *t : {"arac", "arachareket", "masrafhareketi"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        createDovizTable(firm());
        for (const char *t : {"kno", "evraklar", "personeltanit", "personelhareket"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(shared().exec(u"UPDATE kno SET mhkno = 100"_s).ok);
        card(tlCustomer, u"ALFA LOJİSTİK"_s, u"TL"_s);
        card(usdCustomer, u"BETA DIŞ TİCARET"_s, u"$"_s);
        card(zeroCustomer, u"GAMA TEKSTİL"_s, u"0"_s);
        card(supplier, u"KARA NAKLİYAT"_s, u"TL"_s);
        insertRow(firm(), u"satana"_s, {{u"evr"_s, 15}, {u"pkod"_s, tlCustomer}, {u"durum"_s, u""_s}});
        insertRow(firm(), u"arac"_s,
                  {{u"no"_s, 7},
                   {u"kod"_s, u"A7"_s},
                   {u"plaka"_s, plate},
                   {u"giren"_s, money("0")},
                   {u"cikan"_s, money("0")},
                   {u"kalan"_s, money("0")}});
        insertRow(shared(), u"personeltanit"_s,
                  {{u"kod"_s, u"P01"_s}, {u"ad"_s, u"VELİ YILMAZ"_s}, {u"grup"_s, u"ŞOFÖR"_s}});
        rate("30", "0");
        session().masterConnection = firm();
        session().transportStockCode = u"NAK-GELIR"_s;
        session().transportExpenseCode = u"NAK-GIDER"_s;
    }
    void card(const QString &code, const QString &title, const QString &mark)
    {
        // With zero totals, as the card screen saves a new card.
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, code},
                   {u"firmaismi"_s, title},
                   {u"sube"_s, mark},
                   {u"borc"_s, moneyParam(Money())},
                   {u"alacak"_s, moneyParam(Money())},
                   {u"bakiye"_s, moneyParam(Money())}});
    }
    void rate(const char *usd, const char *eur)
    {
        firm().exec(u"DELETE FROM doviz"_s);
        insertRow(
            firm(), u"doviz"_s,
            {{u"tarih"_s, QDateTime(today, QTime())}, {u"dolar"_s, money(usd)}, {u"euro"_s, money(eur)}});
    }
    // An own truck's finalised line of work order 15 for the TL customer, price 1000.
    static TripLine line()
    {
        TripLine l;
        l[WorkOrderColumn] = u"15"_s;
        l[CustomerNameColumn] = u"ALFA LOJİSTİK"_s;
        l[RouteColumn] = u"MERSİN LİMAN"_s;
        l[ContainerColumn] = u"MSCU1234565"_s;
        l[PlateColumn] = plate;
        l[DriverColumn] = u"VELİ YILMAZ"_s;
        l[PriceColumn] = u"1000"_s;
        l[EquipmentColumn] = u"LİMAN"_s;
        l[FactoryColumn] = u"OSB"_s;
        l[FinaliseColumn] = u"OK"_s;
        l[CustomerCodeColumn] = tlCustomer;
        return l;
    }
    static TripLine hiredLine()
    {
        TripLine l = line();
        l[SupplierCodeColumn] = supplier;
        l[SupplierNameColumn] = u"KARA NAKLİYAT"_s;
        l[HireColumn] = u"800"_s;
        l[HireWaitingColumn] = u"150"_s;
        return l;
    }
    TransportSaveResult save(const QList<TripLine> &lines, TransportSaveMode mode = TransportSaveMode::New,
                             std::function<QString(const QString &)> breaker = {})
    {
        TransportSaveWork w = transportSaveWork(session());
        w.beforeOwner = std::move(breaker);
        return SaveTransportOperations(w, lines, today, mode);
    }
    qint64 counter() { return count(shared(), u"SELECT mhkno FROM kno"_s); }
    // Every row of the named columns, amounts in their plain form.
    static QStringList texts(const Database &db, const QString &sql, const QVariantList &params = {})
    {
        QStringList out;
        const Rows rows = db.rows(sql, params);
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        for (const Row &r : rows) {
            QStringList cells;
            for (int i = 0; i < r.size(); ++i) {
                const QVariant v = r.value(i);
                // PostgreSQL hands amounts over as text.
                const QString text = v.toString();
                const std::optional<Money> m = text.isEmpty() ? std::nullopt : Money::parse(text);
                cells << (m ? m->toPlainString() : text);
            }
            out << cells.join(u'|');
        }
        return out;
    }
    QStringList ledger()
    {
        return texts(shared(),
                     u"SELECT musterikodu, cekno, borc, alacak, belge, stokkodu, pbirim, "
                     "COALESCE(tevkifat_oran, 0), COALESCE(tevkifat_tutar, 0) FROM evraklar ORDER BY id"_s);
    }
    QStringList vehicleRows()
    {
        return texts(firm(), u"SELECT islem, tutar, b1, COALESCE(fis_kno, 0) FROM arachareket ORDER BY id"_s);
    }
    QStringList expenses()
    {
        return texts(firm(), u"SELECT grubu, tutari, masrafkodu FROM masrafhareketi ORDER BY id"_s);
    }
    QStringList staffRows()
    {
        return texts(shared(), u"SELECT islem, alacak, kno, s1 FROM personelhareket ORDER BY id"_s);
    }
    QStringList everything()
    {
        QStringList out = dumpTables(
            firm(), u"firm."_s,
            {u"arac_nakliye"_s, u"arachareket"_s, u"masrafhareketi"_s, u"arac"_s, u"user_log"_s});
        out << dumpTables(shared(), u"shared."_s,
                          {u"kno"_s, u"evraklar"_s, u"musteri"_s, u"personelhareket"_s});
        return out;
    }
};

TEST_F(TransportOperationsTest, TheBlockNumbersTripsAndDriversFromTheCounter)
{
    const TransportSaveResult r = save({line(), line()});
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(texts(firm(), u"SELECT kno, c_kno FROM arac_nakliye ORDER BY kno"_s),
              QStringList({u"101|101"_s, u"102|102"_s}));
    EXPECT_EQ(texts(shared(), u"SELECT kno, s1 FROM personelhareket ORDER BY kno"_s),
              QStringList({u"105|101"_s, u"106|102"_s}));
    EXPECT_EQ(counter(), 108);
}

TEST_F(TransportOperationsTest, AHeaderOnlyGridTakesFourNumbersAndSavesNothingElse)
{
    const TransportSaveResult r = save({});
    EXPECT_TRUE(r.saved());
    EXPECT_EQ(r.message, u"Kaydedildi."_s);
    EXPECT_EQ(r.title, u"Mesaj"_s);
    EXPECT_EQ(counter(), 104);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_nakliye"_s), 0);
}

TEST_F(TransportOperationsTest, AViewOnlyScreenSavesNothing)
{
    EXPECT_EQ(save({line()}, TransportSaveMode::View).outcome, TransportSaveResult::Outcome::Nothing);
    EXPECT_EQ(counter(), 100);
}

TEST_F(TransportOperationsTest, ARecordedTripKeepsItsWholePlateAndPostsNothing)
{
    TripLine l = line();
    l[FinaliseColumn].clear();
    l[PriceColumn].clear();
    ASSERT_TRUE(save({l}).saved());
    const NamedRow trip = firm().selectRow(u"arac_nakliye"_s, {{u"kno"_s, moneyParam(Money::fromInt(101))}});
    ASSERT_TRUE(trip.found);
    expectRow(trip.values,
              {{u"plaka"_s, plate},
               {u"c_kod"_s, u""_s},
               {u"ano"_s, money("7")},
               {u"fiyat"_s, money("0")},
               {u"kont_tip"_s, u"40 DC"_s},
               {u"kont_no2"_s, u"-"_s},
               {u"ieno"_s, money("15")},
               {u"b2"_s, u"LİMAN"_s},
               {u"sofor"_s, u"VELİ YILMAZ"_s}});
    EXPECT_TRUE(ledger().isEmpty());
    EXPECT_TRUE(vehicleRows().isEmpty());
    EXPECT_TRUE(staffRows().isEmpty());
}

struct PostingCase
{
    const char *name;
    std::function<TripLine()> line;
    const char *usd;
    QStringList ledger, vehicle, expenses, staff;
};

TEST_F(TransportOperationsTest, AFinalisedTripPostsItsRows)
{
    const auto usdLine = [] {
        TripLine l = line();
        l[CustomerCodeColumn] = usdCustomer;
        l[PriceColumn] = u"100"_s;
        return l;
    };
    const QString own = u"Ç-AR-101-0-0-"_s;
    const QList<PostingCase> cases {
        {"own truck in TL",
         [] {
             TripLine l = line();
             l[AdvanceColumn] = u"250"_s;
             return l;
         },
         "30",
         {tlCustomer + u"|Nakliye|1000|0|"_s + own + tlCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0.2|40"_s},
         {u"NAKLİYE|1000||0"_s, u"AVANS|250||101"_s},
         {u"GELİR|1000|NAK-GELIR"_s},
         {u"HAKEDİŞ|250|104|101"_s}},
        {"dollar customer at 30",
         usdLine,
         "30",
         {usdCustomer + u"|Nakliye|3000|0|"_s + own + usdCustomer + u"-0-NAK-0|"_s + plate
          + u"|TL|0.2|120"_s},
         {u"NAKLİYE|3000||0"_s},
         {u"GELİR|3000|NAK-GELIR"_s},
         {u"HAKEDİŞ|0|104|101"_s}},
        {"hired truck",
         [] {
             TripLine l = hiredLine();
             l[AdvanceColumn] = u"250"_s;
             l[TollColumn] = u"90"_s;
             return l;
         },
         "30",
         {tlCustomer + u"|Nakliye|1000|0|Ç-GG-101-0-101-"_s + tlCustomer + u"-0-NAK-0|NAK-GELIR|TL|0|0"_s,
          supplier + u"|0|0|800|G-GG-101-0-101-"_s + supplier + u"--NAK-0|NAK-GIDER|TL|0|0"_s,
          supplier + u"|1|0|150|G-GG-101-0-101-"_s + supplier + u"--NAK-1|NAK-GIDER|TL|0|0"_s},
         {u"NAKLİYE|1000||0"_s},
         {u"GELİR|1000|NAK-GELIR"_s, u"GİDER|800|NAK-GIDER"_s, u"GİDER|150|NAK-GIDER"_s},
         {}},
        {"supplier without hire is no hire",
         [] {
             TripLine l = hiredLine();
             l[HireColumn] = u"0"_s;
             l[HireWaitingColumn].clear();
             l[AdvanceColumn] = u"250"_s;
             return l;
         },
         "30",
         {tlCustomer + u"|Nakliye|1000|0|"_s + own + tlCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0.2|40"_s},
         {u"NAKLİYE|1000||0"_s},
         {u"GELİR|1000|NAK-GELIR"_s},
         {}},
        {"charges",
         [] {
             TripLine l = line();
             l[FirstChargeColumn] = u"150"_s; // Bekleme
             l[FirstChargeColumn + 2] = u"-20"_s; // Forklift
             l[FirstChargeColumn + 12] = u"40"_s; // Mesai
             return l;
         },
         "30",
         {tlCustomer + u"|Nakliye|1000|0|"_s + own + tlCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0.2|40"_s,
          tlCustomer + u"|1|150|0|"_s + own + tlCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0|0"_s,
          tlCustomer + u"|13|40|0|"_s + own + tlCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0|0"_s},
         {u"NAKLİYE|1000||0"_s, u"GELİR|150|1|0"_s, u"GELİR|40|13|0"_s},
         {u"GELİR|1000|NAK-GELIR"_s},
         {u"HAKEDİŞ|0|104|101"_s}},
        {"dollar charge at 30.5",
         [=] {
             TripLine l = usdLine();
             l[FirstChargeColumn + 1] = u"100"_s; // Kalmar
             return l;
         },
         "30.5",
         {usdCustomer + u"|Nakliye|3050|0|"_s + own + usdCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0.2|122"_s,
          usdCustomer + u"|2|3050|0|"_s + own + usdCustomer + u"-0-NAK-0|"_s + plate + u"|TL|0|0"_s},
         {u"NAKLİYE|3050||0"_s, u"GELİR|3050|2|0"_s},
         {u"GELİR|3050|NAK-GELIR"_s},
         {u"HAKEDİŞ|0|104|101"_s}},
        {"a mark of 0 is TL",
         [] {
             TripLine l = line();
             l[CustomerCodeColumn] = zeroCustomer;
             return l;
         },
         "0",
         {zeroCustomer + u"|Nakliye|1000|0|"_s + own + zeroCustomer + u"-0-NAK-0|"_s + plate
          + u"|TL|0.2|40"_s},
         {u"NAKLİYE|1000||0"_s},
         {u"GELİR|1000|NAK-GELIR"_s},
         {u"HAKEDİŞ|0|104|101"_s}},
    };
    for (const PostingCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"evraklar", "personelhareket"})
            shared().exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        for (const char *t : {"arac_nakliye", "arachareket", "masrafhareketi", "user_log"})
            firm().exec(u"DELETE FROM "_s + QString::fromLatin1(t));
        shared().exec(u"UPDATE kno SET mhkno = 100"_s);
        ASSERT_TRUE(recalcVehicleCard(firm(), 7));
        rate(c.usd, "0");
        const TransportSaveResult r = save({c.line()});
        ASSERT_TRUE(r.saved()) << r.message.toStdString();
        EXPECT_EQ(ledger(), c.ledger);
        EXPECT_EQ(vehicleRows(), c.vehicle);
        EXPECT_EQ(expenses(), c.expenses);
        EXPECT_EQ(staffRows(), c.staff);
        EXPECT_EQ(texts(firm(), u"SELECT c_kod FROM arac_nakliye"_s),
                  QStringList({c.line()[CustomerCodeColumn]}));
        EXPECT_EQ(texts(firm(), u"SELECT sayfa, islem_id, islem_tutar, islem_kodu FROM user_log"_s),
                  QStringList({u"NAKLİYE OPERASYON|101|"_s + c.vehicle.first().section(u'|', 1, 1) + u'|'
                               + c.line()[CustomerCodeColumn]}));
        for (const QString &code : {c.line()[CustomerCodeColumn], supplier}) {
            const QString totals = u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"_s;
            const QStringList before = texts(shared(), totals, {code});
            ASSERT_TRUE(ResyncAccountTotals(shared(), code, 2));
            EXPECT_EQ(texts(shared(), totals, {code}), before) << code.toStdString();
        }
        if (!c.staff.isEmpty()) {
            const QStringList staffCard = dumpTables(shared(), {}, {u"personeltanit"_s});
            ASSERT_TRUE(recalcStaffCard(shared(), u"P01"_s));
            EXPECT_EQ(dumpTables(shared(), {}, {u"personeltanit"_s}), staffCard);
        }
        const QString totals = u"SELECT giren, cikan, kalan FROM arac"_s;
        const QStringList vehicle = texts(firm(), totals);
        ASSERT_TRUE(recalcVehicleCard(firm(), 7));
        EXPECT_EQ(texts(firm(), totals), vehicle);
    }
}

struct RefusalCase
{
    const char *name;
    std::function<void(TripLine &)> spoil;
    QString message;
    int line, column;
};

TEST_F(TransportOperationsTest, ARefusalNamesItsLineAndWritesNothing)
{
    const QList<RefusalCase> cases {
        {"no work order", [](TripLine &l) { l[WorkOrderColumn] = u"16"_s; },
         u"3. Satır İş Emri Numarası Bulunamadı!"_s, 3, 0},
        {"no vehicle", [](TripLine &l) { l[PlateColumn] = u"34 XX 1"_s; }, u"3. Satır Plaka Bulunamadı!"_s, 3,
         4},
        {"no staff", [](TripLine &l) { l[DriverColumn] = u"AHMET"_s; }, u"3. Satır Personel Bulunamadı!"_s, 3,
         5},
        {"no account", [](TripLine &l) { l[CustomerCodeColumn] = u"999"_s; },
         u"3. Satır Cari Hesap Bulunamadı!"_s, 3, 0},
        {"no supplier",
         [](TripLine &l) {
             l = hiredLine();
             l[SupplierCodeColumn] = u"998"_s;
         },
         u"3. Satır Kiralık Araç Cari Hesabı Bulunamadı!"_s, 3, 10},
        {"a hired truck for a dollar customer without a rate",
         [](TripLine &l) {
             l = hiredLine();
             l[CustomerCodeColumn] = usdCustomer;
         },
         u"3USD Döviz Kuru Girilmeli!"_s, 0, -1},
    };
    rate("0", "0");
    const QStringList before = everything();
    for (const RefusalCase &c : cases) {
        SCOPED_TRACE(c.name);
        TripLine bad = line();
        c.spoil(bad);
        TripLine unchecked = line();
        unchecked[CustomerNameColumn].clear();
        unchecked[PlateColumn] = u"YOK"_s;
        const TransportSaveResult r = save({line(), unchecked, bad});
        EXPECT_EQ(r.outcome, TransportSaveResult::Outcome::Refused);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(r.title, u"Uyarı"_s);
        EXPECT_EQ(r.icon, Icon::Critical);
        EXPECT_EQ(r.line, c.line);
        EXPECT_EQ(r.column, c.column);
        EXPECT_EQ(everything(), before);
    }
}

TEST_F(TransportOperationsTest, EveryAmountCellReadsAsAnAmountBoxReadsIt)
{
    // Each amount column of the grid and the trip column it is stored in.
    QList<std::pair<int, QString>> amounts {{PriceColumn, u"fiyat"_s}, {HireColumn, u"kira_tutar"_s}};
    for (const TripChargeCode &c : tripChargeCodes())
        amounts << std::pair {c.gridColumn, QString::fromUtf16(c.tripColumn)};
    amounts << std::pair {AdvanceColumn, u"avans"_s} << std::pair {TollColumn, u"hgs"_s}
            << std::pair {HireWaitingColumn, u"kiralik_bekleme"_s};
    QStringList stored;
    for (const auto &a : amounts)
        stored << u'"' + a.second + u'"';
    const QString storedAmounts = u"SELECT "_s + stored.join(u", "_s) + u" FROM arac_nakliye"_s;
    const QList<std::pair<QString, QString>> cases {
        {u"12,5"_s, u"12.5"_s}, {u"1,5"_s, u"1.5"_s}, {u"1,234.56"_s, u"1234.56"_s}, {u" 7 "_s, u"7"_s}};
    for (const auto &[typed, value] : cases) {
        SCOPED_TRACE(typed.toStdString());
        shared().exec(u"DELETE FROM evraklar"_s);
        firm().exec(u"DELETE FROM arac_nakliye"_s);
        TripLine l = hiredLine();
        for (const auto &a : amounts)
            l[a.first] = typed;
        const TransportSaveResult r = save({l});
        ASSERT_TRUE(r.saved()) << r.message.toStdString();
        EXPECT_EQ(texts(firm(), storedAmounts), QStringList {QStringList(stored.size(), value).join(u'|')});
        // The freight, the thirteen charges, the hire and its waiting.
        EXPECT_EQ(texts(shared(), u"SELECT borc + alacak FROM evraklar"_s), QStringList(16, value));
    }
}

TEST_F(TransportOperationsTest, AnAmountThatDoesNotReadRefusesTheSaveAtItsCell)
{
    struct Case
    {
        int column;
        QString typed, refusal;
    };
    const QString nothingSaved
        = u"\nKayıt yapılmadı. Sayıları 1500.00, 1500,00 ya da 1,500.00 biçiminde yazın."_s;
    const QString notANumber = u" bir sayı olarak okunamıyor."_s + nothingSaved;
    const QList<Case> cases {
        {PriceColumn, u"abc"_s, u"Satır 2, Fiyat sütunu: \"abc\""_s + notANumber},
        {HireColumn, u"1.500,00"_s, u"Satır 2, Kr.Tutar sütunu: \"1.500,00\""_s + notANumber},
        {FirstChargeColumn + 1, u"12a"_s, u"Satır 2, Kalmar sütunu: \"12a\""_s + notANumber},
        {HireWaitingColumn, u"1.23456"_s,
         u"Satır 2, Kira Bekleme sütunu: \"1.23456\": bu alan en fazla 4 ondalık hane alır."_s
             + nothingSaved},
    };
    const QStringList before = everything();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        // A line without its customer's name is written unchecked: its amounts still count.
        for (bool named : {true, false}) {
            TripLine bad = hiredLine();
            bad[c.column] = c.typed;
            if (!named)
                bad[CustomerNameColumn].clear();
            const TransportSaveResult r = save({line(), bad});
            EXPECT_EQ(r.outcome, TransportSaveResult::Outcome::Refused);
            EXPECT_EQ(r.message, c.refusal);
            EXPECT_EQ(r.title, u"Uyarı"_s);
            EXPECT_EQ(r.icon, Icon::Critical);
            EXPECT_EQ(r.line, 2);
            EXPECT_EQ(r.column, c.column);
            EXPECT_EQ(everything(), before);
        }
    }
}

TEST_F(TransportOperationsTest, AFailureInTheVehicleRowsLeavesEverythingAsItWas)
{
    const QStringList before = everything();
    const TransportSaveResult r
        = save({line(), hiredLine()}, TransportSaveMode::New,
               [](const QString &owner) { return owner == u"other"_s ? u"disk dolu"_s : QString(); });
    EXPECT_EQ(r.outcome, TransportSaveResult::Outcome::Failed);
    EXPECT_EQ(everything(), before);
}

TEST_F(TransportOperationsTest, ACorrectionRenumbersTheTripAndFinalisesIt)
{
    TripLine l = line();
    l[FinaliseColumn].clear();
    ASSERT_TRUE(save({l}).saved());
    l[StoredTripColumn] = u"101"_s;
    l[FinaliseColumn] = u"OK"_s;
    ASSERT_TRUE(save({l}, TransportSaveMode::Correction).saved());
    EXPECT_EQ(texts(firm(), u"SELECT kno, c_kod FROM arac_nakliye"_s), QStringList({u"107|"_s + tlCustomer}));
    EXPECT_EQ(count(shared(), u"SELECT COUNT(*) FROM evraklar WHERE kayitno = 107"_s), 1);

    const TransportSaveResult again = save({l}, TransportSaveMode::Correction);
    EXPECT_EQ(again.message, u"Kayıt Silinmiş !"_s);
    l[StoredTripColumn] = u"107"_s;
    const QStringList before = everything();
    const TransportSaveResult posted = save({l}, TransportSaveMode::Correction);
    EXPECT_EQ(posted.message, u"Sonuçlanmış Operasyonda Düzeltme Yapılmaz!"_s);
    EXPECT_EQ(everything(), before);
}

} // namespace
