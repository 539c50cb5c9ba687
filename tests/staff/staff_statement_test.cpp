// The staff statement: the movements in order with their running balance, shown only to the
// card's branch, and the rows its print and its Excel export take of a date range.
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "staff/staff_statement.h"
#include "staff_fixture.h"

#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StaffStatementTest : public ::testing::TestWithParam<bool>
{
protected:
    StaffStatementTest()
        : db(GetParam())
    {
        db.card(u"0007"_s, u"AYŞE YILMAZ"_s, u"ŞUBE1"_s);
        // date, number, debit, credit: entered out of order.
        const std::tuple<QDate, int, const char *, const char *> moves[] = {
            {QDate(2025, 5, 2), 12, "100", "0"},
            {QDate(2025, 4, 30), 11, "0", "40"},
            {QDate(2025, 5, 2), 10, "0", "10"},
            {QDate(2025, 6, 1), 13, "25.5", "0"},
        };
        for (const auto &[day, number, debit, credit] : moves)
            insertRow(db.shared(), u"personelhareket"_s,
                      {{u"kod"_s, u"0007"_s},
                       {u"tarih"_s, day},
                       {u"kno"_s, number},
                       {u"fis"_s, u"F%1"_s.arg(number)},
                       {u"hesap_isim"_s, number == 13 ? u"ZİRAAT"_s : QString()},
                       {u"ack"_s, u"Hareket %1"_s.arg(number)},
                       {u"borc"_s, money(debit)},
                       {u"alacak"_s, money(credit)},
                       {u"belge"_s, u"Ç-%1-0-%1-0007"_s.arg(number)}});
        db.signIn(session);
    }
    StaffStatement load(const QString &branch = u"-"_s)
    {
        session.firmBranch = branch;
        return LoadStaffStatement(session, u"0007"_s);
    }

    StaffDatabases db;
    Session session;
};

INSTANTIATE_TEST_SUITE_P(Homes, StaffStatementTest, ::testing::Bool(), homeName);

TEST_P(StaffStatementTest, MovementsComeByDateAndNumberWithTheirRunningBalance)
{
    const StaffStatement s = load();
    ASSERT_TRUE(s.error.isEmpty()) << s.error.toStdString();
    ASSERT_TRUE(s.header);
    EXPECT_EQ(s.header->name, u"AYŞE YILMAZ"_s);
    // The card's totals were summed again as it was read.
    EXPECT_EQ(s.header->balance, ToMoney(u"75.5"_s));
    QStringList order, running;
    for (const StatementLine &l : s.lines) {
        order << l.key.posting.text();
        running << l.running.toPlainString();
    }
    EXPECT_EQ(order, (QStringList {u"11"_s, u"10"_s, u"12"_s, u"13"_s}));
    EXPECT_EQ(running, (QStringList {u"-40"_s, u"-50"_s, u"50"_s, u"75.5"_s}));
    EXPECT_EQ(s.lines.last().key.shown, u"ZİRAAT-Hareket 13"_s);
    EXPECT_EQ(s.lines.first().key.shown, u"-Hareket 11"_s);
}

TEST_P(StaffStatementTest, CachedTotalsThatDisagreeAreSummedAgainExceptOnALockedFirm)
{
    ASSERT_TRUE(db.shared().exec(u"UPDATE personeltanit SET borc = 1, alacak = 0, bakiye = 1"_s).ok);
    session.firmLocked = 1;
    EXPECT_EQ(load().header->balance, Money::fromInt(1));
    session.firmLocked = 0;
    EXPECT_EQ(load().header->balance, ToMoney(u"75.5"_s));
    expectRow(readStaffCard(db.shared(), u"0007"_s).values,
              {{u"borc"_s, money("125.5")}, {u"alacak"_s, money("50")}, {u"bakiye"_s, money("75.5")}});
}

TEST_P(StaffStatementTest, AnotherBranchSeesNothing)
{
    EXPECT_TRUE(load(u"MERKEZ"_s).header);
    EXPECT_TRUE(load(u"ŞUBE1"_s).header);
    const StaffStatement other = load(u"ŞUBE2"_s);
    EXPECT_FALSE(other.header);
    EXPECT_TRUE(other.lines.isEmpty());
}

TEST_P(StaffStatementTest, ThePrintStartsAtZeroAndTheExportCarriesTheEarlierBalance)
{
    const StaffStatement s = load();
    ASSERT_TRUE(s.header);
    const QDate from(2025, 5, 1), to(2025, 5, 31);
    const QList<QVariantMap> printed = staffPrintRows(*s.header, s.lines, from, to, 2, u"ali"_s);
    ASSERT_EQ(printed.size(), 2);
    expectRow(printed[0],
              {{u"kod"_s, u"0007"_s},
               {u"adres"_s, u"ŞUBE1"_s},
               {u"ttarih"_s, u"02/05/2025"_s},
               {u"ftarih"_s, u"ali"_s},
               {u"skod"_s, u"F10"_s},
               {u"fiyat"_s, money("10")},
               {u"isk"_s, money("2")},
               {u"tutar"_s, money("-10")},
               {u"gtop"_s, money("-50")},
               {u"talan"_s, u"75.50"_s}});
    expectRow(printed[1], {{u"miktar"_s, money("100")}, {u"tutar"_s, money("90")}, {u"gtop"_s, money("50")}});

    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    fillStaffStatementSheet(book, *s.header, s.lines, QDate(2025, 6, 15), from, to, 2);
    const QList<std::tuple<int, int, QString>> cells {
        {1, 2, u"PERSONEL HAREKETLERİ"_s},
        {2, 1, u"Kod :0007"_s},
        {3, 1, u"İsmi :AYŞE YILMAZ"_s},
        {2, 3, u"Şube :ŞUBE1"_s},
        {3, 5, u"Tarih Aralığı :01/05/2025 - 31/05/2025"_s},
        {4, 1, u"Devir :-40.00"_s},
        {6, 6, u"Bakiye"_s},
        {7, 1, u"02/05/2025"_s},
        {7, 5, u"10.00"_s},
        {7, 6, u"-50.00"_s},
        {8, 4, u"100.00"_s},
        {9, 3, u"Toplamlar:"_s},
        {9, 4, u"100.00"_s},
        {9, 5, u"10.00"_s},
    };
    for (const auto &[r, c, text] : cells)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;
}

} // namespace
