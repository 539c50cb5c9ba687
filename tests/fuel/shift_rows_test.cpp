// A shift's stored rows as the details grid lists them, and the grid's columns per kind.
#include "fuel/shift/shift_rows.h"
#include "shift_details_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);

TEST(ShiftGridLayout, CaptionsAndWidthsPerKind)
{
    struct Case
    {
        ShiftDetailKind kind;
        int visible;
        QList<std::tuple<int, QString, int>> columns; // column, caption, width at scale 1.25
    };
    const QList<Case> cases = {
        {ShiftDetailKind::CreditSale,
         13,
         {{0, u"Fiş No"_s, 875},
          {4, {}, 0},
          {9, u"Tutar"_s, 1125},
          {18, u"Yk.No"_s, 600},
          {20, u"Yk.Trh"_s, 1100}}},
        {ShiftDetailKind::LubeOilSale,
         10,
         {{0, u"Fiş No"_s, 800}, {1, u"CariKod"_s, 1000}, {6, u"Stok İsmi"_s, 1600}, {18, {}, 0}}},
        {ShiftDetailKind::OtherSale, 10, {{2, u"Hesap İsmi"_s, 1700}, {5, u"St.Kodu"_s, 800}}},
        {ShiftDetailKind::Collection, 6, {{0, u"Fiş"_s, 1000}, {3, u"İşlem"_s, 1875}, {5, u"Tutar"_s, 2250}}},
        {ShiftDetailKind::CashPaidOut, 6, {{1, u"Cari Kod"_s, 1200}, {4, u"Açıklama"_s, 4375}}},
        {ShiftDetailKind::IncomeExpense, 5, {{1, u"GG.Kodu"_s, 1200}, {4, u"Tutar"_s, 2500}, {5, {}, 0}}},
        {ShiftDetailKind::Staff, 5, {{1, u"Pers.Kodu"_s, 1200}, {2, u"Personel İsmi"_s, 3750}}},
        // 1850 x 1.25 = 2312.5 rounds up.
        {ShiftDetailKind::All, 8, {{3, u"İşlem"_s, 2313}, {7, u"Tutar"_s, 1875}, {21, {}, 0}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindText(c.kind).toStdString());
        const QList<ShiftGridColumn> columns = LayoutShiftGrid(c.kind, 1.25);
        ASSERT_EQ(columns.size(), shiftGridColumnCount);
        int visible = 0;
        for (int i = 0; i < columns.size(); ++i) {
            visible += columns[i].twips > 0;
            EXPECT_EQ(columns[i].caption.isEmpty(), columns[i].twips == 0) << i;
            EXPECT_EQ(columns[i].leftAligned, i < 3) << i;
        }
        EXPECT_EQ(visible, c.visible);
        for (const auto &[column, caption, twips] : c.columns) {
            EXPECT_EQ(columns[column].caption, caption) << column;
            EXPECT_EQ(columns[column].twips, twips) << column;
        }
    }
    // Quantities, prices and amounts stand to the right.
    const QList<ShiftGridColumn> sale = LayoutShiftGrid(ShiftDetailKind::CreditSale, 1);
    EXPECT_EQ(
        (QList<bool> {sale[6].figures, sale[7].figures, sale[8].figures, sale[9].figures, sale[10].figures}),
        (QList<bool> {false, true, true, true, false}));
    EXPECT_EQ(kindOfText(u"NAKİT VERİLEN ÖDEME"_s), ShiftDetailKind::CashPaidOut);
    EXPECT_EQ(kindOfText(u"GİRİŞ"_s), std::nullopt);
    EXPECT_EQ(shiftKindTexts().size(), 8);
}

TEST(ShiftGridLayout, WholeQuantitiesTakeTheAmountPlacesOthersTwo)
{
    const QList<std::tuple<QString, int, QString>> cases = {{u"3"_s, 2, u"3.00"_s},
                                                            {u"3"_s, 0, u"3"_s},
                                                            {u"2.5"_s, 2, u"2.50"_s},
                                                            {u"2.5"_s, 0, u"2.50"_s},
                                                            {u"1234"_s, 2, u"1,234.00"_s}};
    for (const auto &[quantity, places, shown] : cases)
        EXPECT_EQ(quantityText(ToMoney(quantity), places), shown) << quantity.toStdString() << " " << places;
}

class ShiftRowsTest : public ShiftDetailsTest
{
protected:
    // Shift 5 "SABAH" with a row of every kind, stored out of number order; a work order of
    // the same name, day and a lower number; a warehouse row under number 5; a row of shift 0.
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        addHeader(u"SABAH"_s, day, 4, QString());
        addHeader(u"SABAH"_s, day, 5, u"A"_s);
        addHeader(u"SABAH"_s, day.addDays(1), 6, u"A"_s);
        const QVariantMap sale {{u"mkod"_s, u"C1"_s},
                                {u"mad"_s, u"ALİ'NİN FİRMASI"_s},
                                {u"pomp"_s, u"34 AB 12"_s},
                                {u"tabanca"_s, u"T1"_s},
                                {u"skod"_s, u"MOT"_s},
                                {u"sad"_s, u"MOTORİN"_s},
                                {u"ack"_s, u"NOT"_s},
                                {u"miktar"_s, moneyParam(ToMoney(u"2.5"_s))},
                                {u"fiyat"_s, moneyParam(ToMoney(u"41.25"_s))},
                                {u"tutar"_s, moneyParam(ToMoney(u"1103.125"_s))},
                                {u"banka"_s, u"BNK"_s},
                                {u"sube"_s, u"7"_s},
                                {u"odenecekyer"_s, u"88"_s},
                                {u"vadetrh"_s, dayParam(QDate(2025, 3, 4))}};
        addDetail(5, 9, u"VERESİYE SATIŞLAR"_s, sale);
        addDetail(5, 3, u"VERESİYEDEN GELEN ÖDEME"_s,
                  {{u"mkod"_s, u"C2"_s},
                   {u"mad"_s, u"VELİ"_s},
                   {u"nktislem"_s, u"ÇEK"_s},
                   {u"ack"_s, u"TAHSİLAT"_s},
                   {u"cekno"_s, u"CK-1"_s},
                   {u"aciklama"_s, u"ÇEK NOTU"_s},
                   {u"ilkborclu"_s, u"BORÇLU"_s},
                   {u"banka"_s, u"ZB"_s},
                   {u"sube"_s, u"ŞUBE"_s},
                   {u"odenecekyer"_s, u"İST"_s},
                   {u"vadetrh"_s, dayParam(QDate(2025, 4, 1))}});
        addDetail(5, 4, u"NAKİT VERİLEN ÖDEME"_s, {{u"ack"_s, u"ÖDEME"_s}, {u"nktislem"_s, u"NAKİT"_s}});
        addDetail(5, 1, u"GELİR-GİDER"_s, {{u"mkod"_s, u"G1"_s}, {u"ack"_s, u"ÇAY"_s}});
        addDetail(5, 2, u"PERSONEL"_s, {{u"mkod"_s, u"P1"_s}, {u"ack"_s, u"AVANS"_s}});
        addDetail(5, 6, u"MADENİ YAĞ SATIŞLARI"_s,
                  {{u"miktar"_s, moneyParam(Money::fromInt(3))}, {u"sad"_s, u"YAĞ"_s}});
        addDetail(5, 7, u"DİĞER SATIŞLAR"_s, {{u"miktar"_s, moneyParam(Money::fromInt(3))}});
        addDetail(5, 8, u"GİRİŞ"_s);
        addDetail(4, 10, u"VERESİYE SATIŞLAR"_s);
        addDetail(0, 11, u"VERESİYE SATIŞLAR"_s);
    }
    static QStringList numbers(const LoadedShiftRows &r)
    {
        QStringList out;
        for (const QStringList &row : r.rows)
            out << row[storedNumberColumn];
        return out;
    }
};

TEST_F(ShiftRowsTest, EachKindListsItsOwnRowsCells)
{
    struct Case
    {
        ShiftDetailKind kind;
        QString kno;
        QMap<int, QString> cells; // every other cell is empty
    };
    const QList<Case> cases = {
        {ShiftDetailKind::CreditSale,
         u"9"_s,
         {{0, u"109"_s},
          {1, u"C1"_s},
          {2, u"ALİ'NİN FİRMASI"_s},
          {3, u"34 AB 12"_s},
          {4, u"T1"_s},
          {5, u"MOT"_s},
          {6, u"MOTORİN"_s},
          {7, u"2.50"_s},
          {8, u"41.25"_s},
          {9, u"1,103.13"_s},
          {10, u"NOT"_s},
          {11, u"2.5"_s},
          {12, u"41.25"_s},
          {13, u"1103.125"_s},
          {17, u"BNK"_s},
          {18, u"7"_s},
          {19, u"88"_s},
          {20, u"04/03/2025"_s},
          {21, u"VERESİYE SATIŞLAR"_s},
          {22, u"9"_s}}},
        {ShiftDetailKind::Collection,
         u"3"_s,
         {{0, u"103"_s},
          {1, u"C2"_s},
          {2, u"VELİ"_s},
          {3, u"ÇEK"_s},
          {4, u"TAHSİLAT"_s},
          {5, u"30.00"_s},
          {9, u"30"_s},
          {14, u"CK-1"_s},
          {15, u"ÇEK NOTU"_s},
          {16, u"BORÇLU"_s},
          {17, u"ZB"_s},
          {18, u"ŞUBE"_s},
          {19, u"İST"_s},
          {20, u"01/04/2025"_s},
          {21, u"VERESİYEDEN GELEN ÖDEME"_s},
          {22, u"3"_s}}},
        {ShiftDetailKind::CashPaidOut,
         u"4"_s,
         {{0, u"104"_s},
          {3, u"NAKİT"_s},
          {4, u"ÖDEME"_s},
          {5, u"40.00"_s},
          {9, u"40"_s},
          {21, u"NAKİT VERİLEN ÖDEME"_s},
          {22, u"4"_s}}},
        {ShiftDetailKind::IncomeExpense,
         u"1"_s,
         {{0, u"101"_s},
          {1, u"G1"_s},
          {3, u"ÇAY"_s},
          {4, u"10.00"_s},
          {8, u"10"_s},
          {21, u"GELİR-GİDER"_s},
          {22, u"1"_s}}},
        {ShiftDetailKind::Staff,
         u"2"_s,
         {{0, u"102"_s},
          {1, u"P1"_s},
          {3, u"AVANS"_s},
          {4, u"20.00"_s},
          {8, u"20"_s},
          {21, u"PERSONEL"_s},
          {22, u"2"_s}}},
        {ShiftDetailKind::LubeOilSale,
         u"6"_s,
         {{0, u"106"_s},
          {6, u"YAĞ"_s},
          {7, u"3.00"_s},
          {8, u"0.00"_s},
          {9, u"60.00"_s},
          {11, u"3"_s},
          {12, u"0"_s},
          {13, u"60"_s},
          {21, u"MADENİ YAĞ SATIŞLARI"_s},
          {22, u"6"_s}}},
        {ShiftDetailKind::OtherSale,
         u"7"_s,
         {{0, u"107"_s},
          {7, u"3.00"_s},
          {8, u"0.00"_s},
          {9, u"70.00"_s},
          {11, u"3"_s},
          {12, u"0"_s},
          {13, u"70"_s},
          {21, u"DİĞER SATIŞLAR"_s},
          {22, u"7"_s}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(kindText(c.kind).toStdString());
        const LoadedShiftRows r = LoadShiftRows(firm(), day, u"SABAH"_s, c.kind, 2);
        ASSERT_TRUE(r.error.isEmpty());
        ASSERT_EQ(numbers(r), QStringList {c.kno});
        for (int i = 0; i < shiftGridColumnCount; ++i)
            EXPECT_EQ(r.rows[0][i], c.cells.value(i)) << "column " << i;
        ASSERT_TRUE(r.header);
        EXPECT_EQ(r.header->number, 5);
        EXPECT_EQ(r.header->staffCode, u"P5"_s);
        EXPECT_EQ(r.header->staffName, u"SORUMLU 5"_s);
    }
}

TEST_F(ShiftRowsTest, AllKindsTogetherInNumberOrderWithTheirTotal)
{
    const LoadedShiftRows r = LoadShiftRows(firm(), day, u"SABAH"_s, ShiftDetailKind::All, 0);
    // The warehouse row 8, the work order's 10 and shift 0's 11 are never listed.
    EXPECT_EQ(numbers(r), (QStringList {u"1"_s, u"2"_s, u"3"_s, u"4"_s, u"6"_s, u"7"_s, u"9"_s}));
    EXPECT_EQ(r.total, ToMoney(u"1333.125"_s));
    const QStringList &collection = r.rows[2];
    EXPECT_EQ(collection[3], u"VERESİYEDEN GELEN ÖDEME"_s);
    EXPECT_EQ(collection[4], u"-TAHSİLAT"_s);
    EXPECT_EQ(collection[24], u"ÇEK"_s);
    EXPECT_EQ(collection[7], u"30"_s);
    const QStringList &sale = r.rows[6];
    EXPECT_EQ((QStringList {sale[4], sale[5], sale[6], sale[7], sale[8], sale[9], sale[10]}),
              (QStringList {u"MOTORİN-NOT"_s, u"2.50"_s, u"41"_s, u"1,103"_s, u"2.5"_s, u"41.25"_s,
                            u"1103.125"_s}));
    EXPECT_EQ(r.rows[4][5], u"3"_s); // a whole quantity with no places
}

TEST_F(ShiftRowsTest, ANameWithoutAHeaderListsShiftZeroAndQuotesAreValues)
{
    LoadedShiftRows r = LoadShiftRows(firm(), day, u"AKŞAM"_s, ShiftDetailKind::All, 2);
    EXPECT_FALSE(r.header);
    EXPECT_EQ(numbers(r), QStringList {u"11"_s});

    addHeader(u"O'NEIL"_s, day, 12, u"K"_s);
    addDetail(12, 13, u"PERSONEL"_s);
    r = LoadShiftRows(firm(), day, u"O'NEIL"_s, ShiftDetailKind::Staff, 2);
    ASSERT_TRUE(r.header);
    EXPECT_EQ(r.header->name, u"O'NEIL"_s);
    EXPECT_EQ(numbers(r), QStringList {u"13"_s});
    EXPECT_EQ(r.total, Money::fromInt(130));

    // Another day's shift of the same name keeps to its own rows.
    EXPECT_EQ(numbers(LoadShiftRows(firm(), day.addDays(1), u"SABAH"_s, ShiftDetailKind::All, 2)),
              QStringList {});
}

TEST_F(ShiftRowsTest, ACorrectionShowsTheQuantityWithTheAmountPlacesAndNoBank)
{
    const std::optional<StoredShiftRow> row = readShiftRow(firm(), 9);
    ASSERT_TRUE(row);
    const QStringList cells = shiftRowCells(*row, ShiftDetailKind::CreditSale, 0, CellUse::Correction);
    EXPECT_EQ(cells[7], u"3"_s);
    EXPECT_EQ(cells[17], QString());
    EXPECT_EQ(cells[13], u"1103.125"_s);
    EXPECT_FALSE(readShiftRow(firm(), 8)); // a warehouse row is not a shift row
}

} // namespace
