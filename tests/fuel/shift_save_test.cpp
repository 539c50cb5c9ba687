// Storing the shift details grid: the checks line by line, the rows and their numbers, the
// shift's totals, a chosen shift opened in the same unit, and a failure leaving nothing behind.
#include "fuel/shift/shift_save.h"
#include "shift_details_fixture.h"

#include <thread>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);
const QDate savedOn(2025, 3, 6);
const QString saveFailed = u"Kayıt Yapılamadı! Bilgileri Kontrol Edip Tekrar Deneyin..."_s;

// A grid line: cells by column, the rest empty.
QStringList line(std::initializer_list<std::pair<int, QString>> cells)
{
    QStringList l;
    for (int i = 0; i < shiftGridColumnCount; ++i)
        l << QString();
    for (const auto &[col, text] : cells)
        l[col] = text;
    return l;
}

// A credit sale of `amount` to `code`.
QStringList sale(const QString &code, const QString &amount, const QString &group = u"AKARYAKIT"_s)
{
    return line({{0, u"F1"_s},
                 {1, code},
                 {2, u"MÜŞTERİ "_s + code},
                 {5, u"MOT"_s},
                 {6, u"MOTORİN"_s},
                 {9, amount},
                 {11, u"2.345"_s},
                 {12, u"40"_s},
                 {13, amount},
                 {23, group}});
}

class ShiftSaveTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"masraflar"_s)));
        for (const char *t : {"kno", "musteri"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        m_services->now = [] { return QDateTime(savedOn, QTime(9, 0)); };
        session().amountDecimals = 2;
        session().rightDelete = 0;
        setCounter(u"satdkno"_s, 100);
        addCustomer(u"C1"_s, 0, 0);
        addCustomer(u"C2"_s, 0, 0);
    }

    void setCounter(const QString &column, qint64 value)
    {
        ASSERT_TRUE(
            firm().exec(u"UPDATE pkno SET %1 = ?"_s.arg(column), {moneyParam(Money::fromInt(value))}).ok);
    }
    void addCustomer(const QString &code, int balance, int limit)
    {
        ASSERT_TRUE(shared()
                        .insertRow(u"musteri"_s,
                                   {{u"musterino"_s, code},
                                    {u"bakiye"_s, moneyParam(Money::fromInt(balance))},
                                    {u"risklimiti"_s, moneyParam(Money::fromInt(limit))}})
                        .ok);
    }
    // A screen at a new entry of `kind` into the open shift "SABAH" of `day`.
    ShiftScreen entry(ShiftDetailKind kind, const QList<QStringList> &rows)
    {
        ShiftScreen s;
        s.state.newEntryMode = true;
        s.state.currentKind = kind;
        s.state.openShiftCopy = readOpenShiftCopy(firm());
        s.header = shift(u"SABAH"_s, day);
        s.banner = ShiftBanner::NewEntry;
        s.rows = rows;
        return s;
    }
    QStringList stored(const QString &columns = u"kno, evr, mkod, tutar"_s)
    {
        static const QStringList money {u"kno"_s, u"evr"_s, u"tutar"_s, u"miktar"_s, u"fiyat"_s};
        const QStringList names = columns.split(u", "_s);
        QStringList out;
        for (const Row &r : firm().rows(u"SELECT %1 FROM satdetay ORDER BY kno"_s.arg(columns))) {
            QStringList cells;
            for (int i = 0; i < names.size(); ++i)
                cells << (money.contains(names[i]) ? ToMoney(r.value(i)).toPlainString()
                                                   : r.value(i).toString());
            out << cells.join(u"|"_s);
        }
        return out;
    }
    QStringList everything()
    {
        return shiftRows() + dumpTables(firm(), {}, {u"satdetay"_s, u"ozet"_s})
            + dumpTables(shared(), u"shared."_s, {u"kno"_s, u"musteri"_s});
    }

    ServicesScope m_services;
    DialogsScope dialogs;
};

TEST_F(ShiftSaveTest, LinesTakeTheirNumbersFromTheCounterAndALineWithoutANameIsSkippedQuietly)
{
    const qint64 n = openNow(u"SABAH"_s, day);
    ShiftScreen s = entry(ShiftDetailKind::CreditSale,
                          {sale(u"C1"_s, u"100"_s), line({{1, u"YOK"_s}}), sale(u"C2"_s, u"50.5"_s)});
    EXPECT_TRUE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(dialogs->texts(), QStringList());
    const QString evr = QString::number(n);
    EXPECT_EQ(stored(), (QStringList {u"101|"_s + evr + u"|C1|100"_s, u"103|"_s + evr + u"|C2|50.5"_s}));
    EXPECT_EQ(counter(u"satdkno"_s), 104);
    // The entry ends and shows what was stored.
    EXPECT_FALSE(s.state.newEntryMode);
    EXPECT_EQ(s.banner, ShiftBanner::Hidden);
    EXPECT_EQ(s.rows.size(), 2);
    EXPECT_EQ(firm()
                  .scalar(u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = ?"_s, {u"YENİ KAYIT"_s})
                  .value.toInt(),
              2);
}

TEST_F(ShiftSaveTest, ACreditSaleWithoutPlateIsStoredWithZerosAndItsQuantityToTwoPlaces)
{
    openNow(u"SABAH"_s, day);
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"93.80"_s, u"MADENİ YAĞ"_s)});
    ASSERT_TRUE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(stored(u"pomp, nktislem, miktar, fiyat, cekno, belge, tabanca, ilkborclu, sube, odenecekyer"_s),
              QStringList {u"0|0|2.35|40|MADENİ YAĞ|0||0|0|0"_s});
    EXPECT_EQ(dateOf(firm().scalar(u"SELECT vadetrh FROM satdetay"_s).value), savedOn);
    EXPECT_EQ(dateOf(firm().scalar(u"SELECT tarih FROM satdetay"_s).value), day);
}

TEST_F(ShiftSaveTest, TheShiftTotalsSortEachRowByKindGroupAndAccount)
{
    struct Case
    {
        QString kind, code, mark, amount;
    };
    const QList<Case> cases {
        {u"VERESİYE SATIŞLAR"_s, u"C1"_s, u"AKARYAKIT"_s, u"1000"_s},
        {u"VERESİYE SATIŞLAR"_s, u"C1"_s, u"MADENİ YAĞ"_s, u"200"_s},
        {u"VERESİYE SATIŞLAR"_s, u"C1"_s, u"MARKET"_s, u"30"_s},
        {u"VERESİYEDEN GELEN ÖDEME"_s, u"C1"_s, u"0"_s, u"70"_s},
        {u"VERESİYEDEN GELEN ÖDEME"_s, u"V"_s, u"0"_s, u"500"_s},
        {u"NAKİT VERİLEN ÖDEME"_s, u"C2"_s, u"0"_s, u"4"_s},
        {u"GELİR-GİDER"_s, u"G1"_s, u"GELİR"_s, u"8"_s},
        {u"GELİR-GİDER"_s, u"G2"_s, u"0"_s, u"16"_s},
        {u"PERSONEL"_s, u"P1"_s, u"0"_s, u"0.25"_s},
        {u"MADENİ YAĞ SATIŞLARI"_s, u"C1"_s, u"0"_s, u"2"_s},
        {u"DİĞER SATIŞLAR"_s, u"C1"_s, u"0"_s, u"1"_s},
        // Another area's row of the same number counts nowhere.
        {u"GİRİŞ"_s, u"C1"_s, u"0"_s, u"9999"_s},
    };
    int kno = 1;
    for (const Case &c : cases)
        addDetail(7, kno++, c.kind,
                  {{u"mkod"_s, c.code}, {u"cekno"_s, c.mark}, {u"tutar"_s, moneyParam(ToMoney(c.amount))}});
    addDetail(8, kno++, u"PERSONEL"_s, {{u"mkod"_s, u"P1"_s}});
    ShiftTotals expected;
    expected.creditSales = ToMoney(u"1230"_s);
    expected.collections = ToMoney(u"70"_s);
    expected.cashPaidOut = ToMoney(u"4"_s);
    expected.expenses = ToMoney(u"16"_s);
    expected.staff = ToMoney(u"0.25"_s);
    expected.lubeOil = ToMoney(u"202"_s);
    expected.otherSales = ToMoney(u"39"_s);
    expected.all = ToMoney(u"1831.25"_s);
    QString error;
    EXPECT_EQ(sumShiftTotals(firm(), 7, &error), expected);
    EXPECT_EQ(error, QString());
}

TEST_F(ShiftSaveTest, TheSaveSetsTheShiftsTotalsAndLeavesAWorkOrderOfTheSameNumberAlone)
{
    const qint64 n = openNow(u"SABAH"_s, day);
    ASSERT_TRUE(firm()
                    .insertRow(u"satana"_s,
                               {{u"vardiye"_s, u"İŞ EMRİ"_s},
                                {u"evr"_s, moneyParam(Money::fromInt(n))},
                                {u"vstutar"_s, moneyParam(Money::fromInt(77))}})
                    .ok);
    ShiftScreen s = entry(ShiftDetailKind::IncomeExpense,
                          {line({{1, u"G1"_s}, {2, u"KİRA GELİRİ"_s}, {8, u"40"_s}, {14, u"GELİR"_s}}),
                           line({{1, u"G2"_s}, {2, u"ELEKTRİK"_s}, {8, u"15"_s}})});
    ASSERT_TRUE(firm().insertRow(u"masraflar"_s, {{u"masrafkodu"_s, u"G1"_s}}).ok);
    ASSERT_TRUE(firm().insertRow(u"masraflar"_s, {{u"masrafkodu"_s, u"G2"_s}}).ok);
    ASSERT_TRUE(SaveShiftDetails(session(), s).booked());
    // The shift's own row, then the work order's.
    const Rows totals
        = firm().rows(u"SELECT durum, dstutar, mtutar, toptut, vstutar FROM satana WHERE evr = ? "
                      "ORDER BY CASE WHEN vardiye = ? THEN 1 ELSE 0 END"_s,
                      {moneyParam(Money::fromInt(n)), u"İŞ EMRİ"_s});
    ASSERT_EQ(totals.size(), 2);
    EXPECT_EQ(ToMoney(totals[0].value(1)), Money::fromInt(40));
    EXPECT_EQ(ToMoney(totals[0].value(2)), Money::fromInt(15));
    EXPECT_EQ(ToMoney(totals[0].value(3)), Money::fromInt(55));
    EXPECT_EQ(totals[1].value(0).toString(), QString());
    EXPECT_EQ(ToMoney(totals[1].value(4)), Money::fromInt(77));
    EXPECT_EQ(ToMoney(totals[1].value(3)), Money());
}

TEST_F(ShiftSaveTest, AnUnknownCodeWithANameStopsAtItsLineBeforeAnythingIsWritten)
{
    openNow(u"SABAH"_s, day);
    ASSERT_TRUE(shared().insertRow(u"personeltanit"_s, {{u"kod"_s, u"P1"_s}}).ok);
    ASSERT_TRUE(firm().insertRow(u"masraflar"_s, {{u"masrafkodu"_s, u"G1"_s}}).ok);
    struct Case
    {
        ShiftDetailKind kind;
        QString known, message;
    };
    const QList<Case> cases {
        {ShiftDetailKind::Staff, u"P1"_s, u"Personel Hesabı Bulunamamıştır!"_s},
        {ShiftDetailKind::IncomeExpense, u"G1"_s, u"Gelir-Gider Hesabı Bulunamamıştır!"_s},
        {ShiftDetailKind::CreditSale, u"C1"_s, u"Cari Hesap Bulunamamıştır!"_s},
        {ShiftDetailKind::CashPaidOut, u"C1"_s, u"Cari Hesap Bulunamamıştır!"_s},
        {ShiftDetailKind::OtherSale, u"C1"_s, u"Cari Hesap Bulunamamıştır!"_s},
    };
    const QStringList before = everything();
    for (const Case &c : cases) {
        dialogs->entries.clear();
        ShiftScreen s
            = entry(c.kind, {line({{1, c.known}, {2, u"BİLİNEN"_s}}), line({{1, u"X'1"_s}, {2, u"YOK"_s}})});
        EXPECT_EQ(SaveShiftDetails(session(), s).kind, postings::PostingOutcome::Kind::Refused);
        EXPECT_EQ(dialogs->texts(), QStringList {c.message}) << int(c.kind);
        EXPECT_EQ(s.currentRow, 1);
        EXPECT_EQ(s.focus, ShiftFocus::Grid);
        EXPECT_TRUE(s.state.newEntryMode);
    }
    EXPECT_EQ(everything(), before);
}

TEST_F(ShiftSaveTest, ASaleBeyondTheRiskLimitEmptiesTheLineUnlessTheUserMayDelete)
{
    openNow(u"SABAH"_s, day);
    addCustomer(u"R1"_s, 900, 1000);
    addDetail(0, 1, u"VERESİYEDEN GELEN ÖDEME"_s,
              {{u"mkod"_s, u"R1"_s},
               {u"vardiye"_s, u"SABAH"_s},
               {u"tarih"_s, dayParam(day)},
               {u"tutar"_s, moneyParam(Money::fromInt(50))}});
    const QString warning = u"BU MÜŞTERİNİN RİSK LİMİTİNİ AŞIYORSUNUZ! \r\n"
                            "                  MÜŞTERİNİN BAKİYESİ : 900.00\r\n"
                            "                  MÜŞTERİNİN LİMİTİ     : 1,000.00"_s;
    const QStringList before = everything();
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"10"_s), sale(u"R1"_s, u"200"_s)});
    EXPECT_EQ(SaveShiftDetails(session(), s).kind, postings::PostingOutcome::Kind::Refused);
    EXPECT_EQ(dialogs->texts(), QStringList {warning});
    EXPECT_EQ(s.rows[1].value(1), QString());
    EXPECT_EQ(s.rows[1].value(2), QString());
    EXPECT_EQ(s.currentRow, 1);
    EXPECT_EQ(everything(), before);

    // 150 keeps within the limit: 900 + 150 - 50 = 1,000.
    dialogs->entries.clear();
    s = entry(ShiftDetailKind::CreditSale, {sale(u"R1"_s, u"150"_s)});
    EXPECT_TRUE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(dialogs->texts(), QStringList());

    session().rightDelete = 1;
    s = entry(ShiftDetailKind::CreditSale, {sale(u"R1"_s, u"200"_s)});
    EXPECT_TRUE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(dialogs->texts(), QStringList {warning});
    EXPECT_EQ(stored(u"kno, evr, mkod, tutar"_s).size(), 3);
}

TEST_F(ShiftSaveTest, ACorrectionReplacesTheRowUnderANewNumberInItsOwnShift)
{
    openNow(u"SABAH"_s, day);
    addDetail(5, 40, u"VERESİYE SATIŞLAR"_s, {{u"mkod"_s, u"C1"_s}});
    addDetail(5, 41, u"VERESİYE SATIŞLAR"_s, {{u"mkod"_s, u"C2"_s}});
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"12"_s)});
    s.state.newEntryMode = false;
    s.state.editMode = true;
    s.state.editedRowKno = 40;
    ASSERT_TRUE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(stored(), (QStringList {u"41|5|C2|410"_s, u"101|5|C1|12"_s}));
    EXPECT_FALSE(s.state.editMode);
}

TEST_F(ShiftSaveTest, WithNoShiftOpenOrChosenNothingIsStored)
{
    const QStringList before = everything();
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"12"_s)});
    EXPECT_EQ(SaveShiftDetails(session(), s).kind, postings::PostingOutcome::Kind::Refused);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Vardiyayı Sayaçlardan Açmalısınız."_s});
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(s.state.newEntryMode);
}

TEST_F(ShiftSaveTest, AChosenPendingShiftIsOpenedInTheSameUnitAsItsLines)
{
    ASSERT_TRUE(shared().exec(u"UPDATE pkno SET satakno = ?"_s, {moneyParam(Money::fromInt(7))}).ok);
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"25"_s)});
    s.state.pendingShiftOpen = true;
    s.state.chosenShift = s.header;
    ASSERT_TRUE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(counter(u"satakno"_s), 8);
    EXPECT_EQ(counter(u"avkno"_s), 8);
    const ShiftState open = readShiftState(firm());
    EXPECT_TRUE(open.open);
    EXPECT_EQ(open.name, u"SABAH"_s);
    EXPECT_EQ(open.supervisorCode, u"S1"_s);
    EXPECT_EQ(open.supervisorName, u"SORUMLU"_s);
    EXPECT_EQ(open.date, day);
    EXPECT_EQ(text(firm(), u"SELECT durum FROM totana WHERE evr = ?"_s, {moneyParam(Money::fromInt(8))}),
              u"0"_s);
    const Rows sales
        = firm().rows(u"SELECT durum, pkod, pad, vstutar, toptut, belge FROM satana WHERE evr = ?"_s,
                      {moneyParam(Money::fromInt(8))});
    ASSERT_EQ(sales.size(), 1);
    EXPECT_EQ(sales[0].value(0).toString(), u"A"_s);
    EXPECT_EQ(sales[0].value(1).toString(), u"S1"_s);
    EXPECT_EQ(sales[0].value(2).toString(), u"SORUMLU"_s);
    EXPECT_EQ(ToMoney(sales[0].value(3)), Money::fromInt(25));
    EXPECT_EQ(ToMoney(sales[0].value(4)), Money::fromInt(25));
    EXPECT_EQ(sales[0].value(5).toString(), u"0"_s);
    EXPECT_EQ(stored(), QStringList {u"101|8|C1|25"_s});
    EXPECT_FALSE(s.state.pendingShiftOpen);
    EXPECT_TRUE(s.state.openShiftCopy.shift.open);
}

TEST_F(ShiftSaveTest, APendingShiftIsRefusedOnADayItHadOrBeforeTheLatestSummary)
{
    struct Case
    {
        QString message;
        std::function<void()> arrange;
    };
    const QList<Case> cases {
        {u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s, [&] { addHeader(u"SABAH"_s, day, 3, u"K"_s); }},
        {u"GEÇMİŞ TARİHE VARDİYE AÇILAMAZ"_s, [&] { addShiftSummary(u"AKŞAM"_s, day.addDays(1), 4); }},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(firm().exec(u"DELETE FROM satana"_s).ok);
        ASSERT_TRUE(firm().exec(u"DELETE FROM ozet"_s).ok);
        c.arrange();
        const QStringList before = everything();
        dialogs->entries.clear();
        ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"25"_s)});
        s.state.pendingShiftOpen = true;
        EXPECT_EQ(SaveShiftDetails(session(), s).kind, postings::PostingOutcome::Kind::Refused);
        EXPECT_EQ(dialogs->texts(), QStringList {c.message});
        EXPECT_EQ(everything(), before);
        EXPECT_TRUE(s.state.pendingShiftOpen);
    }
}

TEST_F(ShiftSaveTest, ASaveIsRefusedInTheClosedPeriodAndIntoAClosedShift)
{
    openNow(u"SABAH"_s, day);
    const QStringList before = everything();
    session().closedPeriodDate = day;
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"25"_s)});
    EXPECT_FALSE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(dialogs->texts(), QStringList {closedPeriodMessage()});

    session().closedPeriodDate = day.addDays(-1);
    dialogs->entries.clear();
    s.state.selectedShiftNo = 3;
    EXPECT_FALSE(SaveShiftDetails(session(), s).booked());
    EXPECT_EQ(dialogs->texts(), QStringList {u"KAPATILAN VARDİYA YA KAYIT GİRİLMEZ"_s});
    EXPECT_EQ(everything(), before);
}

TEST_F(ShiftSaveTest, AFailureAfterTheFirstRowLeavesBothDatabasesAsTheyWere)
{
    ShiftScreen s = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"25"_s), sale(u"C2"_s, u"5"_s)});
    s.state.pendingShiftOpen = true;
    const QStringList before = everything();
    ShiftSaveHooks hooks;
    hooks.afterRow = [](int written) { return written == 1 ? u"kesildi"_s : QString(); };
    EXPECT_EQ(SaveShiftDetails(session(), s, hooks).kind, postings::PostingOutcome::Kind::Failed);
    EXPECT_EQ(dialogs->texts(), QStringList {saveFailed});
    EXPECT_EQ(everything(), before);
    EXPECT_TRUE(s.state.newEntryMode);
    EXPECT_TRUE(s.state.pendingShiftOpen);
    EXPECT_EQ(s.rows.size(), 2);
}

TEST_F(ShiftSaveTest, TwoStationsSavingAtOnceDrawDistinctNumbers)
{
    openNow(u"SABAH"_s, day);
    // The log table is there before the stations meet, as on a firm in use: two first log rows
    // at once would race to create it.
    ASSERT_TRUE(schema::ensureTable(firm(), schema::table(u"user_log"_s)));
    constexpr int perStation = 10;
    const ServerSpec firmServer = firm().server(), sharedServer = shared().server();
    const QString firmName = firm().name(), sharedName = shared().name();
    QString failures[2];
    const ShiftScreen typed
        = entry(ShiftDetailKind::CreditSale, {sale(u"C1"_s, u"1"_s), sale(u"C2"_s, u"1"_s)});
    auto run = [&](int who) {
        Session station = session();
        station.firmConnection = Database::open(firmServer, firmName);
        station.sharedConnection = Database::open(sharedServer, sharedName);
        for (int i = 0; i < perStation; ++i) {
            ShiftScreen s = typed;
            const postings::PostingOutcome o = SaveShiftDetails(station, s);
            if (!o.booked())
                failures[who] += o.message;
        }
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0], QString());
    EXPECT_EQ(failures[1], QString());
    EXPECT_EQ(firm().scalar(u"SELECT COUNT(DISTINCT kno) FROM satdetay"_s).value.toInt(), 4 * perStation);
    EXPECT_EQ(counter(u"satdkno"_s), 100 + 3 * 2 * perStation);
}

} // namespace
