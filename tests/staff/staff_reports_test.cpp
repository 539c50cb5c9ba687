// The staff reports: the debit/credit report of a range with its print and export, and the
// address and phone list.
#include "staff/staff_reports.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate first(2025, 1, 1), last(2025, 6, 15);

class StaffReportsTest : public ::testing::TestWithParam<bool>
{
protected:
    StaffReportsTest()
        : db(GetParam())
    {
        const char *address = "Atatürk Mahallesi Cumhuriyet Caddesi No:12 Daire:4 Kadıköy 3";
        person(u"0003"_s, u"Cem"_s, u"MERKEZ"_s, u"Kısa"_s);
        person(u"0001"_s, u"Ayşe"_s, u"MERKEZ"_s, QString::fromUtf8(address));
        person(u"0002"_s, u"Bora"_s, u"ŞUBE"_s, u"-"_s);
        person(u"0004"_s, u"Deniz"_s, u"MERKEZ"_s, u"-"_s);
        // The example: an accrual and a payment in the range, nothing before.
        move(u"0001"_s, QDate(2025, 3, 1), "10000", u"G-1-0-1-0001"_s);
        move(u"0001"_s, QDate(2025, 3, 5), "4000", u"Ç-2-2-2-0001"_s);
        // The bounds: a payment before the range, one on its first day, an accrual on its last
        // day in the evening, one after it, and a row of another letter.
        move(u"0003"_s, QDateTime(QDate(2024, 12, 31), QTime(23, 0)), "30", u"Ç-3-3-3-0003"_s);
        move(u"0003"_s, QDate(2025, 1, 1), "100", u"Ç-4-4-4-0003"_s);
        move(u"0003"_s, QDateTime(QDate(2025, 6, 15), QTime(18, 0)), "70", u"G-5-0-5-0003"_s);
        move(u"0003"_s, QDate(2025, 6, 16), "500", u"G-6-0-6-0003"_s);
        move(u"0003"_s, QDate(2025, 2, 1), "999", u"X-7-0-7-0003"_s);
        // Moved only before the range.
        move(u"0002"_s, QDate(2024, 5, 1), "200", u"G-8-0-8-0002"_s);
    }
    void person(const QString &code, const QString &name, const QString &branch, const QString &address) const
    {
        insertRow(db.shared(), u"personeltanit"_s,
                  {{u"kod"_s, code},
                   {u"ad"_s, name},
                   {u"grup"_s, branch},
                   {u"adres"_s, address},
                   {u"tel"_s, u"0 (212) 555 11 "_s + code.right(2)},
                   {u"ceptel"_s, u"0 (532) 555 22 "_s + code.right(2)}});
    }
    void move(const QString &code, const QVariant &day, const char *amount, const QString &mark) const
    {
        insertRow(db.shared(), u"personelhareket"_s,
                  {{u"kod"_s, code}, {u"tarih"_s, day}, {u"tutar"_s, money(amount)}, {u"belge"_s, mark}});
    }
    // The report's rows as the grid lists them: code, name, the four figures, the two hidden "0".
    QList<QStringList> listed(const QString &branch, bool movedOnly) const
    {
        const StaffBalances found = StaffBalanceReport(db.shared(), branch, first, last, movedOnly);
        EXPECT_TRUE(found.error.isEmpty()) << found.error.toStdString();
        QList<QStringList> out;
        for (const StaffBalanceRow &r : found.rows)
            out << QStringList {r.code,
                                r.name,
                                r.carried.format(2),
                                r.credited.format(2),
                                r.paid.format(2),
                                r.balance().format(2),
                                u"0"_s,
                                u"0"_s};
        return out;
    }

    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, StaffReportsTest, ::testing::Bool(), homeName);

TEST_P(StaffReportsTest, TheRangeCountsItsFirstAndLastDaysAndOnlyCreditsAndPayments)
{
    const QList<QStringList> rows = listed(u"-"_s, false);
    ASSERT_EQ(rows.size(), 4);
    EXPECT_EQ(rows[0],
              (QStringList {u"0001"_s, u"Ayşe"_s, u"0.00"_s, u"10,000.00"_s, u"4,000.00"_s, u"-6,000.00"_s,
                            u"0"_s, u"0"_s}));
    EXPECT_EQ(rows[1],
              (QStringList {u"0002"_s, u"Bora"_s, u"-200.00"_s, u"0.00"_s, u"0.00"_s, u"-200.00"_s, u"0"_s,
                            u"0"_s}));
    EXPECT_EQ(
        rows[2],
        (QStringList {u"0003"_s, u"Cem"_s, u"30.00"_s, u"70.00"_s, u"100.00"_s, u"60.00"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(rows[3].mid(2, 4), (QStringList {u"0.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s}));
}

TEST_P(StaffReportsTest, TheOptionAndTheBranchNarrowTheList)
{
    const auto codes = [](const QList<QStringList> &rows) {
        QStringList out;
        for (const QStringList &r : rows)
            out << r.first();
        return out;
    };
    const struct
    {
        const char *what;
        QString branch;
        bool movedOnly;
        QStringList codes;
    } cases[] = {
        {"moved in the range", u"-"_s, true, {u"0001"_s, u"0003"_s}},
        {"the firm's branch", u"MERKEZ"_s, false, {u"0001"_s, u"0003"_s, u"0004"_s}},
        {"another branch", u"ŞUBE"_s, false, {u"0002"_s}},
        {"another branch, moved in the range", u"ŞUBE"_s, true, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(codes(listed(c.branch, c.movedOnly)), c.codes) << c.what;
}

TEST_P(StaffReportsTest, ThePrintPassesNoBalanceAndTheExportAddsTheListedRows)
{
    const QList<QStringList> rows = listed(u"-"_s, true);
    const QList<QVariantMap> printed = staffBalancePrintRows(rows);
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0],
              (QVariantMap {{u"kod"_s, u"0001"_s},
                            {u"firma"_s, u"Ayşe"_s},
                            {u"ad"_s, u"0.00"_s},
                            {u"cep"_s, u"10,000.00"_s},
                            {u"bak"_s, u"4,000.00"_s}}));

    BlankSheet sheet;
    fillStaffBalanceSheet(sheet.book, {last, first, last, true}, rows, 2);
    sheet.expectCells({
        {1, 2, u"DÖNEMSEL PERSONEL ANALİZİ"_s},
        {2, 5, u"Tarih :15/06/2025"_s},
        {3, 5, u"Tarih Aralığı :01/01/2025 - 15/06/2025"_s},
        {4, 5, u"Yalnız Hareket Olan Hesaplar"_s},
        {6, 2, u"Personel Adı"_s},
        {6, 6, u"Bakiye"_s},
        {7, 1, u"0001"_s},
        {8, 6, u"60.00"_s},
        {8, 7, QString()},
        {9, 2, u"Toplamlar"_s},
        {9, 3, u"30.00"_s},
        {9, 4, u"10,070.00"_s},
        {9, 5, u"4,100.00"_s},
        {9, 6, u"-5,940.00"_s},
        {10, 2, QString()},
    });
}

TEST_P(StaffReportsTest, TheAddressListTakesTheBranchsCardsByCodeAndPrintsFiftyCharacters)
{
    const StaffAddresses all = StaffAddressList(db.shared(), u"-"_s);
    ASSERT_TRUE(all.error.isEmpty()) << all.error.toStdString();
    QStringList codes;
    for (const StaffAddressRow &r : all.rows)
        codes << r.code;
    EXPECT_EQ(codes, (QStringList {u"0001"_s, u"0002"_s, u"0003"_s, u"0004"_s}));

    const StaffAddresses head = StaffAddressList(db.shared(), u"MERKEZ"_s);
    ASSERT_EQ(head.rows.size(), 3);
    const StaffAddressRow &ayse = head.rows[0];
    EXPECT_EQ(ayse.address.size(), 60);
    EXPECT_EQ(ayse.phone, u"0 (212) 555 11 01"_s);
    EXPECT_EQ(ayse.mobile, u"0 (532) 555 22 01"_s);

    const QList<QVariantMap> printed
        = staffAddressPrintRows({{ayse.code, ayse.name, ayse.address, ayse.phone, ayse.mobile}});
    ASSERT_EQ(printed.size(), 1);
    EXPECT_EQ(printed[0],
              (QVariantMap {{u"kod"_s, u"0001"_s},
                            {u"firma"_s, u"Ayşe"_s},
                            {u"ad"_s, ayse.address.left(50)},
                            {u"cep"_s, ayse.phone},
                            {u"bak"_s, ayse.mobile}}));
    EXPECT_TRUE(staffAddressPrintRows({}).isEmpty());
}

} // namespace
