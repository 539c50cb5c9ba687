// The day sheet and its crew: what a day shows, the crew vouchers and hours, the crew rows written,
// and the bus-trip voucher rows of the same tables left alone.
#include "core/workbook/workbook.h"
#include "ops/daily/operation_day.h"
#include "ops_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class OperationDayTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        account(u"120.01"_s, u"ALFA İNŞAAT"_s);
    }
    OperationDay load() { return LoadOperationDay(session(), day()); }
    static int indexOf(const CrewDay &crew, const QString &code)
    {
        for (int i = 0; i < crew.members().size(); ++i)
            if (crew.members().at(i).code == code)
                return i;
        return -1;
    }
    DialogsScope dialogs;
};

TEST_F(OperationDayTest, AnEmptyDayHasNoRowsAndAFormattedZeroTotal)
{
    const OperationDay d = load();
    ASSERT_TRUE(d.error.isEmpty()) << d.error.toStdString();
    EXPECT_TRUE(d.rows.isEmpty());
    EXPECT_EQ(dayTotalText(d.total, 2), u"Toplam : 0.00"_s);
}

TEST_F(OperationDayTest, RowsShowTitlesMarksCrewAndTheTotal)
{
    insertRow(firm(), u"datalar"_s, {{u"evr"_s, 70}, {u"efaturano"_s, u"GIB2025000001"_s}});
    insertRow(firm(), u"datalar"_s, {{u"evr"_s, 71}, {u"efaturano"_s, u"123"_s}});
    operation(u"12"_s, "1000", u"120.01"_s);
    operation(u"13"_s, "250.5", u"999.NONE"_s, u"17:00"_s, day(), 5, 70);
    operation(u"14"_s, "10", u"120.01"_s, u"17:00"_s, day(), 6, 71);
    operation(u"15"_s, "99", u"120.01"_s, u"17:00"_s, day().addDays(1));
    crewRow(u"P2"_s, u"VELİ"_s, {u"12"_s, u"13"_s});
    crewRow(u"P1"_s, u"ALİ"_s, {QString(), u"12"_s});

    const OperationDay d = load();
    ASSERT_EQ(d.rows.size(), 3);
    const struct
    {
        QString title, crew, posted, invoiced;
    } expected[] = {{u"ALFA İNŞAAT"_s, u"ALİ-VELİ-"_s, QString(), QString()},
                    {QString(), u"VELİ-"_s, u"OK"_s, u"E-FTR"_s},
                    {u"ALFA İNŞAAT"_s, QString(), u"OK"_s, u"OK"_s}};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(d.rows[i].accountTitle, expected[i].title);
        EXPECT_EQ(d.rows[i].crew, expected[i].crew);
        EXPECT_EQ(d.rows[i].posted, expected[i].posted);
        EXPECT_EQ(d.rows[i].invoiced, expected[i].invoiced);
    }
    EXPECT_EQ(dayTotalText(d.total, 2), u"Toplam : 1,260.50"_s);
}

// A voucher header of the same day and its crew, with numbers a day row also uses.
TEST_F(OperationDayTest, BusVoucherRowsOfTheDayAreNeitherListedNorCountedNorOverwritten)
{
    operation(u"1"_s, "500", u"120.01"_s);
    operation(u"7"_s, "800", u"120.01"_s, u"-"_s);
    crewRow(u"P1"_s, u"ALİ"_s, {u"1"_s, u"-"_s, u"-"_s}, true);
    staff(u"P1"_s, u"ALİ"_s);

    const OperationDay d = load();
    ASSERT_EQ(d.rows.size(), 1);
    EXPECT_EQ(d.rows[0].voucher, u"1"_s);
    EXPECT_EQ(d.rows[0].crew, QString());
    EXPECT_EQ(d.total, Money::fromInt(500));

    CrewDay crew = CrewDay::load(shared(), day());
    ASSERT_TRUE(crew.refresh(firm(), day()).isEmpty());
    EXPECT_EQ(crew.members()[0].vouchers, QStringList(11));
    crew.MarkCrew(0, u"1"_s);
    ASSERT_TRUE(WriteCrewDayRows(firm(), day(), crew).isEmpty());
    EXPECT_EQ(
        count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE f1 = '1' AND f4 = '-' AND f11 = '-'"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel"_s), 2);

    // The voucher number test looks at every row: a bus voucher's number is taken.
    const std::optional<QDate> used = voucherUsedOn(firm(), u"7"_s, 0);
    ASSERT_TRUE(used);
    EXPECT_EQ(voucherUsedMessage(*used), u"Fiş Öneden Kaydedilmiş Tarih 10/03/2025"_s);
    EXPECT_FALSE(voucherUsedOn(firm(), u"8"_s, 0));
}

TEST_F(OperationDayTest, AVoucherIsFreeForTheRowThatHoldsIt)
{
    operation(u"12"_s, "1", {}, u"18:00"_s, day().addDays(-3));
    const qint64 id = count(firm(), u"SELECT MAX(id) FROM arac_operasyon"_s);
    EXPECT_FALSE(voucherUsedOn(firm(), u"12"_s, id));
    EXPECT_EQ(voucherUsedOn(firm(), u"12"_s, 0), day().addDays(-3));
}

TEST_F(OperationDayTest, TheStaffListLeavesOutOfficeStaffAndThoseWhoLeftBefore)
{
    staff(u"P1"_s, u"ALİ"_s, u"09/03/2025"_s);
    staff(u"P2"_s, u"BEKİR"_s, u"10/03/2025"_s);
    staff(u"P3"_s, u"CEMAL"_s, QString());
    staff(u"P4"_s, u"DURSUN"_s, u"ayrıldı"_s);
    staff(u"P5"_s, u"ERDAL"_s, QString(), u"Büro"_s);
    staff(u"P6"_s, u"FATMA"_s, u"01/01/2026"_s);
    const CrewDay crew = CrewDay::load(shared(), day());
    QStringList codes;
    for (const CrewMember &m : crew.members())
        codes << m.code;
    EXPECT_EQ(codes, (QStringList {u"P2"_s, u"P3"_s, u"P4"_s, u"P6"_s}));
}

TEST_F(OperationDayTest, MarkingFillsTheFirstFreeSlotAndUnmarkingEmptiesTheVouchersSlots)
{
    staff(u"P1"_s, u"ALİ"_s);
    staff(u"P2"_s, u"BEKİR"_s);
    CrewDay crew = CrewDay::load(shared(), day());
    crew.openFor(u"12"_s);
    crew.toggle(0, u"12"_s);
    crew.openFor(u"15"_s);
    crew.toggle(0, u"15"_s);
    EXPECT_EQ(crew.members()[0].vouchers.mid(0, 3), (QStringList {u"12"_s, u"15"_s, QString()}));
    crew.openFor(u"12"_s);
    EXPECT_TRUE(crew.members()[0].marked);
    EXPECT_FALSE(crew.members()[1].marked);
    EXPECT_EQ(crew.crewText(), u"ALİ-"_s);
    crew.toggle(0, u"12"_s);
    EXPECT_EQ(crew.members()[0].vouchers.mid(0, 3), (QStringList {QString(), u"15"_s, QString()}));
    EXPECT_EQ(crew.crewText(), QString());

    // All eleven vouchers full: marked, not linked.
    for (int i = 0; i < 11; ++i)
        crew.members()[1].vouchers[i] = QString::number(100 + i);
    crew.MarkCrew(1, u"16"_s);
    EXPECT_TRUE(crew.members()[1].marked);
    EXPECT_FALSE(crew.members()[1].vouchers.contains(u"16"_s));
    // A voucher longer than a slot is kept to the slot's width.
    crew.MarkCrew(0, u"ABCDEFGHIJKLMNOPQRST"_s);
    EXPECT_EQ(crew.members()[0].vouchers[0], u"ABCDEFGHIJKLMNO"_s);
}

TEST_F(OperationDayTest, TheDriverOfThePickedVehicleIsMarkedFromTheSecondSlot)
{
    staff(u"P1"_s, u"ALİ"_s);
    staff(u"P2"_s, u"BEKİR"_s);
    CrewDay crew = CrewDay::load(shared(), day());
    crew.preselectDriver(u"BEKİR"_s, u"12"_s);
    EXPECT_TRUE(crew.members()[1].marked);
    EXPECT_EQ(crew.members()[1].vouchers.mid(0, 2), (QStringList {QString(), u"12"_s}));
    EXPECT_FALSE(crew.members()[0].marked);
    // f2 to f9 full: only the mark.
    for (int i = 1; i <= 8; ++i)
        crew.members()[0].vouchers[i] = u"x"_s;
    crew.preselectDriver(u"ALİ"_s, u"13"_s);
    EXPECT_TRUE(crew.members()[0].marked);
    EXPECT_FALSE(crew.members()[0].vouchers.contains(u"13"_s));
}

TEST_F(OperationDayTest, HoursRule)
{
    const struct
    {
        const char *old, *typed, *cell;
    } cases[] = {{"", "2.5", "2.5"}, {"3", "16", "3"},      {"3", "20", "3"}, {"3", "0", ""},
                 {"3", "", ""},      {"3", "15.9", "15.9"}, {"3", "-1", "3"}};
    for (const auto &c : cases)
        EXPECT_EQ(hoursAfterTyping(QString::fromUtf8(c.old), QString::fromUtf8(c.typed)),
                  QString::fromUtf8(c.cell))
            << c.old << " / " << c.typed;
}

TEST_F(OperationDayTest, TheLetterJumpTakesTurkishCapitals)
{
    staff(u"P1"_s, u"ALİ"_s);
    staff(u"P2"_s, u"ismail"_s);
    staff(u"P3"_s, u"ÇETİN"_s);
    const CrewDay crew = CrewDay::load(shared(), day());
    EXPECT_EQ(crew.members()[crew.firstWithLetter(u'i')].code, u"P2"_s);
    EXPECT_EQ(crew.members()[crew.firstWithLetter(u'ç')].code, u"P3"_s);
    EXPECT_EQ(crew.firstWithLetter(u'Z'), -1);
}

TEST_F(OperationDayTest, EveryListedPersonGetsOneRowOfTheDay)
{
    for (int i = 1; i <= 5; ++i)
        staff(u"P%1"_s.arg(i), u"KİŞİ %1"_s.arg(i));
    crewRow(u"P3"_s, u"KİŞİ 3"_s, {u"9"_s}, false, "2");
    CrewDay crew = CrewDay::load(shared(), day());
    ASSERT_TRUE(crew.refresh(firm(), day()).isEmpty());
    EXPECT_EQ(crew.members()[indexOf(crew, u"P3"_s)].hours, u"2"_s);
    crew.MarkCrew(indexOf(crew, u"P1"_s), u"12"_s);
    crew.members()[indexOf(crew, u"P3"_s)].vouchers[0].clear();
    ASSERT_TRUE(WriteCrewDayRows(firm(), day(), crew).isEmpty());
    ASSERT_TRUE(WriteCrewDayRows(firm(), day(), crew).isEmpty());
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel"_s), 5);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE f1 = ''"_s), 4);
    const NamedRow p3 = firm().selectRow(u"arac_personel"_s, {{u"kod"_s, u"P3"_s}});
    EXPECT_EQ(ToMoney(p3.value(u"mesai"_s)), Money::fromInt(2));
    EXPECT_EQ(p3.value(u"sno"_s).toInt(), 3);
}

TEST_F(OperationDayTest, SavingTheHoursAsksAndNeedsBothRights)
{
    staff(u"P1"_s, u"ALİ"_s);
    CrewDay crew = CrewDay::load(shared(), day());
    crew.members()[0].hours = u"3"_s;

    session().rightEdit = 0;
    EXPECT_FALSE(SaveCrewHours(session(), day(), crew));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    session().rightEdit = 1;

    dialogs->answers = {Answer::No};
    EXPECT_FALSE(SaveCrewHours(session(), day(), crew));
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel"_s), 0);

    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(SaveCrewHours(session(), day(), crew));
    EXPECT_TRUE(dialogs->said(u"Personel Mesaileri Güncellendi."_s));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE mesai = 3"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_ack = ?"_s,
                    {u"10/03/2025 PERSONEL MESAİ GÜNCELLEME"_s}),
              1);
}

TEST_F(OperationDayTest, VehiclesByPlateAndNumber)
{
    vehicle(4, u"34 AB 12"_s, u"BEKİR"_s);
    const std::optional<VehicleOfDay> v = vehicleByPlate(firm(), u"34 AB 12"_s);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->no, Money::fromInt(4));
    EXPECT_EQ(v->driver, u"BEKİR"_s);
    EXPECT_EQ(vehicleByNo(firm(), Money::fromInt(4))->plate, u"34 AB 12"_s);
    EXPECT_FALSE(vehicleByPlate(firm(), u"06 X 1"_s));
}

TEST(OperationDayRules, TimeBoxDefaults)
{
    EXPECT_EQ(timeBoxText(u"07:30"_s, true), u"07:30"_s);
    EXPECT_EQ(timeBoxText(u"9:00"_s, true), u"09:00"_s);
    EXPECT_EQ(timeBoxText(QString(), false), u"18:00"_s);
}

TEST(OperationDayRules, TheSheetKeepsGridPositionsFromRowFour)
{
    ProgramDir home;
    const QString path = home.file(u"sheet.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    fillOperationDaySheet(book, QDate(2025, 3, 10), {u"Fiş No"_s, QString(), u"Mesai"_s},
                          {{u"12"_s, u"x"_s, QString()}});
    EXPECT_EQ(book.cell(1, 2).toString(), u"ARAÇ OPERASYON LİSTESİ"_s);
    EXPECT_EQ(book.cell(1, 4).toString(), u"Tarih :10/03/2025"_s);
    EXPECT_EQ(book.cell(4, 1).toString(), u"Fiş No"_s);
    EXPECT_EQ(book.cell(5, 1).toString(), u"12"_s);
    EXPECT_FALSE(book.cell(5, 2).isValid() && !book.cell(5, 2).toString().isEmpty());
    EXPECT_EQ(book.cell(4, 3).toString(), u"Mesai"_s);
}

} // namespace
