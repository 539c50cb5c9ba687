// The month timesheet built from the staff cards, their leave, a posted month, the crew days and
// the duty and holiday periods; and the rows its print and its export take.
#include "core/schema/catalog.h"
#include "core/workbook/workbook.h"
#include "staff/timesheet/timesheet.h"
#include "staff_fixture.h"

#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// June 2025: 30 days, Sundays the 1st, 8th, 15th, 22nd and 29th.
const QDate kJune(2025, 6, 1);
const QDate kToday(2025, 5, 20);

class TimesheetTest : public ::testing::TestWithParam<bool>
{
protected:
    TimesheetTest()
        : db(GetParam())
    {
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"puantaj"_s)));
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"rkasa"_s)));
    }

    // A card of 8 normal hours and a monthly 30,000, overtime at 50 %.
    void staff(const QString &code, const QString &name, const QVariant &kind, const QVariantMap &more = {})
    {
        QVariantMap row {{u"kod"_s, code},
                         {u"ad"_s, name},
                         {u"uyruk"_s, kind},
                         {u"ref"_s, u"8"_s},
                         {u"maas"_s, money("30000")},
                         {u"maastak"_s, u"AYLIK"_s},
                         {u"ek_mesai"_s, money("50")},
                         {u"haftasonu_fark"_s, money("100")}};
        row.insert(more);
        insertRow(db.shared(), u"personeltanit"_s, row);
    }
    void leave(const QString &code, const QString &type, const QDate &from, const QDate &to)
    {
        insertRow(db.shared(), u"personel_izinler"_s,
                  {{u"kod"_s, code}, {u"tipi"_s, type}, {u"baslangic"_s, from}, {u"bitis"_s, to}});
    }
    void crewDay(const QString &code, const QDate &day, const char *overtime,
                 const QString &voucher = u"12"_s)
    {
        insertRow(db.firm(), u"arac_personel"_s,
                  {{u"kod"_s, code}, {u"tarih"_s, day}, {u"mesai"_s, money(overtime)}, {u"f3"_s, voucher}});
    }
    void period(const QString &kind, const QString &codes, const QDate &from, const QDate &to,
                const QString &mark = u"-"_s)
    {
        insertRow(db.firm(), u"rkasa"_s,
                  {{u"mkod"_s, kind},
                   {u"mad"_s, codes},
                   {u"islem"_s, mark},
                   {u"tarih"_s, from},
                   {u"tarih2"_s, to}});
    }
    TimesheetMonth build(const QDate &month = kJune, TimesheetView view = TimesheetView::TotalHours)
    {
        const TimesheetMonth m = BuildTimesheet({db.shared(), db.firm()}, month, view, kToday);
        EXPECT_EQ(m.error, QString());
        return m;
    }
    static const TimesheetRow *row(const TimesheetMonth &m, const QString &code)
    {
        for (const TimesheetRow &r : m.rows)
            if (r.code == code)
                return &r;
        return nullptr;
    }

    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, TimesheetTest, ::testing::Bool(), homeName);

TEST_P(TimesheetTest, ListsFieldStaffByNameUntilTheirLeavingDate)
{
    staff(u"0001"_s, u"OFİS"_s, u"Büro"_s);
    staff(u"0002"_s, u"BOŞ"_s, QVariant());
    staff(u"0003"_s, u"ZEKİ"_s, u""_s);
    staff(u"0004"_s, u"AHMET"_s, u"Saha"_s, {{u"sno"_s, u"01/06/2025"_s}});
    staff(u"0005"_s, u"BEKİR"_s, u"Geçici"_s,
          {{u"sno"_s, u"02/06/2025"_s}, {u"istar"_s, u"15/03/2020"_s}, {u"bayram_fark"_s, money("100")}});
    const TimesheetMonth m = build();
    QStringList names;
    for (const TimesheetRow &r : m.rows)
        names << r.name;
    EXPECT_EQ(names, (QStringList {u"BEKİR"_s, u"ZEKİ"_s}));

    const TimesheetRow *bekir = row(m, u"0005"_s);
    EXPECT_EQ(bekir->hired, u"15/03/2020"_s);
    EXPECT_EQ(bekir->left, u"02/06/2025"_s);
    EXPECT_EQ(bekir->salary, u"30,000.00"_s);
    EXPECT_EQ(bekir->normalHours, u"8"_s);
    EXPECT_EQ(bekir->rates,
              (std::array<QString, RateCount> {u"60000"_s, u"60000"_s, u"30000"_s, u"30000"_s, u"45000"_s}));
    const TimesheetRow *zeki = row(m, u"0003"_s);
    EXPECT_EQ(zeki->hired, u"01/01/2000"_s);
    EXPECT_EQ(zeki->left, u"01/01/2050"_s);
}

TEST_P(TimesheetTest, CellsTakeLeaveThenThePostedMonthThenCrewDays)
{
    staff(u"0001"_s, u"ALİ"_s, u"Saha"_s);
    staff(u"0002"_s, u"VELİ"_s, u"Saha"_s);
    // A leave spanning the whole month shows on every day of it.
    leave(u"0001"_s, u"Yıllık İzin"_s, QDate(2025, 5, 25), QDate(2025, 7, 5));
    leave(u"0002"_s, u"Mazeret İzin"_s, QDate(2025, 6, 25), QDate(2025, 7, 5));
    leave(u"0002"_s, u"Raporlu"_s, QDate(2025, 5, 28), QDate(2025, 6, 2));
    leave(u"0002"_s, u"Yıllık İzin"_s, QDate(2025, 5, 1), QDate(2025, 5, 31));
    insertRow(db.shared(), u"puantaj"_s,
              {{u"kod"_s, u"0002"_s},
               {u"tarih"_s, kJune},
               {u"g10"_s, money("6")},
               {u"g26"_s, money("5")},
               {u"maas"_s, money("24000")}});
    crewDay(u"0001"_s, QDate(2025, 6, 10), "2"); // inside the annual leave
    crewDay(u"0002"_s, QDate(2025, 6, 11), "1.5");
    crewDay(u"0002"_s, QDate(2025, 6, 12), "3", QString()); // on no voucher
    crewDay(u"0002"_s, QDate(2025, 7, 1), "4"); // next month

    const struct
    {
        TimesheetView view;
        const char *aliDay10, *veliDay10, *veliDay11, *veliDay26, *aliOvertime;
    } views[] = {{TimesheetView::Hours, "8", "6", "8", "5", ""},
                 {TimesheetView::Overtime, "2", "", "1.5", "i", ""},
                 {TimesheetView::TotalHours, "10", "6", "9.5", "5", "2"}};
    for (const auto &v : views) {
        SCOPED_TRACE(int(v.view));
        const TimesheetMonth m = build(kJune, v.view);
        ASSERT_EQ(m.rows.size(), 2);
        const TimesheetRow &ali = m.rows[0], &veli = m.rows[1];
        EXPECT_EQ(ali.cells[0], u"T"_s);
        EXPECT_EQ(ali.cells[29], u"T"_s);
        EXPECT_EQ(ali.cells[9], QString::fromLatin1(v.aliDay10));
        EXPECT_EQ(ali.overtime, QString::fromLatin1(v.aliOvertime));
        EXPECT_EQ(veli.cells[1], u"T"_s);
        EXPECT_EQ(veli.cells[2], QString());
        EXPECT_EQ(veli.cells[9], QString::fromLatin1(v.veliDay10));
        EXPECT_EQ(veli.cells[10], QString::fromLatin1(v.veliDay11));
        EXPECT_EQ(veli.cells[11], QString());
        EXPECT_EQ(veli.cells[25], QString::fromLatin1(v.veliDay26));
        EXPECT_EQ(veli.cells[24], u"i"_s);
        // The posted month's salary wins over the card's.
        EXPECT_EQ(veli.salary, u"24,000.00"_s);
        EXPECT_EQ(veli.rates[OvertimeRate], u"36000"_s);
        // A monthly-paid member on annual leave all month keeps the month's pay.
        if (v.view == TimesheetView::Hours) {
            EXPECT_EQ(ali.pay, u"30000"_s);
        }
    }
}

TEST_P(TimesheetTest, DayKindsFromSundaysPeriodsAndOvertime)
{
    staff(u"0001"_s, u"ALİ"_s, u"Saha"_s);
    staff(u"0011"_s, u"VELİ"_s, u"Saha"_s);
    for (int d : {1, 2, 3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14})
        crewDay(u"0001"_s, QDate(2025, 6, d), d == 2 || d == 9 ? "2" : "0");
    period(u"BAYRAM"_s, u"-0001-"_s, QDate(2025, 5, 30), QDate(2025, 6, 3));
    period(u"ŞEHİRDIŞI GÖREVİ"_s, u"-0011-0001-"_s, QDate(2025, 6, 5), QDate(2025, 6, 9));
    period(u"DİĞER GÖREVLER"_s, u"-0001-"_s, QDate(2025, 6, 6), QDate(2025, 6, 7));
    period(u"TATİL"_s, u"-0001-"_s, QDate(2025, 6, 10), QDate(2025, 6, 10));
    period(u"BAYRAM"_s, u"-0001-"_s, QDate(2025, 6, 11), QDate(2025, 6, 11), u"0"_s); // the till's open sale
    period(u"BAYRAM"_s, u"-00011-"_s, QDate(2025, 6, 12), QDate(2025, 6, 12));
    period(u"BAYRAM"_s, u"-0001-"_s, QDate(2025, 6, 20), QDate(2025, 6, 21)); // days without hours

    const TimesheetMonth m = build();
    const TimesheetRow *ali = row(m, u"0001"_s);
    const std::pair<int, DayKind> days[]
        = {{1, DayKind::Weekend},   {2, DayKind::Holiday},   {3, DayKind::Holiday},   {4, DayKind::Normal},
           {5, DayKind::OutOfTown}, {6, DayKind::OtherDuty}, {7, DayKind::OtherDuty}, {8, DayKind::Weekend},
           {9, DayKind::OutOfTown}, {10, DayKind::Normal},   {11, DayKind::Normal},   {12, DayKind::Normal},
           {20, DayKind::Normal},   {22, DayKind::Weekend}};
    for (const auto &[day, kind] : days)
        EXPECT_EQ(ali->kinds[day - 1], kind) << day;
    for (const DayKind k : row(m, u"0011"_s)->kinds)
        EXPECT_NE(k, DayKind::OutOfTown) << "no hours, no duty day";

    // The same overtime day outside a period.
    crewDay(u"0011"_s, QDate(2025, 6, 16), "2");
    EXPECT_EQ(row(build(), u"0011"_s)->kinds[15], DayKind::Overtime);
}

TEST_P(TimesheetTest, ShortMonthsPrintAndExportOnlyTheirDays)
{
    staff(u"0001"_s, u"ALİ"_s, u"Saha"_s);
    staff(u"0002"_s, u"VELİ"_s, u"Saha"_s, {{u"sno"_s, u"20/02/2023"_s}});
    EXPECT_EQ(build(QDate(2023, 2, 14)).days(), 28);
    EXPECT_EQ(build(QDate(2024, 2, 1)).days(), 29);

    TimesheetMonth feb = build(QDate(2023, 2, 14));
    for (TimesheetRow &r : feb.rows)
        for (int d = 1; d <= 31; ++d)
            r.cells[d - 1] = u"7"_s; // an edit not yet posted, beyond the month too
    QTemporaryDir dir;
    const QString path = dir.filePath(u"puantaj.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    fillTimesheetSheet(book, feb);
    const QList<std::tuple<int, int, QString>> cells {
        {1, 2, u"Şubat  2023"_s}, {2, 1, u"İsmi"_s},       {2, 30, u"28"_s},         {2, 31, QString()},
        {2, 33, QString()},       {2, 34, u"Maaş"_s},      {2, 44, u"İş.Çıkış"_s},   {3, 1, u"ALİ"_s},
        {3, 2, u"8"_s},           {3, 3, u"7"_s},          {3, 30, u"7"_s},          {3, 31, QString()},
        {3, 32, QString()},       {3, 33, QString()},      {3, 34, u"30,000.00"_s},  {3, 35, u"AYLIK"_s},
        {3, 38, u"60000"_s},      {3, 42, u"45000"_s},     {3, 43, u"01/01/2000"_s}, {3, 44, QString()},
        {4, 1, u"VELİ"_s},        {4, 44, u"20/02/2023"_s}};
    for (const auto &[r, c, text] : cells)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;

    TimesheetMonth june = build();
    june.rows[0].cells[0] = u"T"_s;
    june.rows[0].cells[1] = u"7.5"_s;
    june.rows[0].cells[30] = u"9"_s;
    const QList<QVariantMap> printed = timesheetPrintRows(june);
    ASSERT_EQ(printed.size(), 1); // VELİ has left
    expectRow(printed[0],
              {{u"kod"_s, u"-"_s},
               {u"firma"_s, u"ALİ"_s},
               {u"ad"_s, u"8"_s},
               {u"kno"_s, u"1"_s},
               {u"a1"_s, money("0")},
               {u"a2"_s, money("7.5")},
               {u"a3"_s, money("0")},
               {u"a31"_s, money("0")}});
}

TEST_P(TimesheetTest, PadlarNamesTheListedCodesInNameOrder)
{
    staff(u"0001"_s, u"ZEYNEP"_s, u"Büro"_s);
    staff(u"0002"_s, u"MEHMET"_s, u"Saha"_s);
    staff(u"0003"_s, u"AYŞE"_s, QVariant());
    const struct
    {
        const char *codes, *names;
    } cases[]
        = {{"-0001-0003-", "AYŞE-ZEYNEP-"}, {"-0002-", "MEHMET-"}, {"", ""}, {"-0009-", ""}, {"0001", ""}};
    for (const auto &c : cases)
        EXPECT_EQ(padlar(db.shared(), QString::fromLatin1(c.codes)), QString::fromUtf8(c.names)) << c.codes;
}

} // namespace

namespace {

TEST_P(TimesheetTest, AFailingSourceLeavesAnEmptyMonthWithTheReason)
{
    staff(u"0001"_s, u"ALİ"_s, u"Saha"_s);
    ASSERT_TRUE(db.firm().exec(u"DROP TABLE rkasa"_s).ok);
    const ExpectedSqlFailures failures;
    const TimesheetMonth m
        = BuildTimesheet({db.shared(), db.firm()}, kJune, TimesheetView::TotalHours, kToday);
    EXPECT_TRUE(m.rows.isEmpty());
    EXPECT_TRUE(m.error.startsWith(u"Görev ve bayram tanımları okunamadı: "_s)) << m.error.toStdString();
    EXPECT_EQ(failures.count(), 1);
}

} // namespace
