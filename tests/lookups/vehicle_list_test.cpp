// The vehicle list: trailers and the plate search, the list print, the vehicle account report
// limited to incomes or one operation, and the hand-back of the vehicle number.
#include "lists_fixture.h"
#include "lookups/Form501.h"
#include "lookups/period_panel.h"
#include "lookups/vehicle_list.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::amount;
using zepo::test::at;
using zepo::test::ListsTest;
using zepo::test::MailboxCaller;
using zepo::test::waitUntil;

namespace {

class VehicleListTest : public ListsTest
{
protected:
    void SetUp() override
    {
        ListsTest::SetUp();
        vehicle(7, u"A7"_s, u"34 ABC 12"_s, u"ÇEKİCİ"_s, {{u"sofor1"_s, u"Ali"_s}, {u"sofor2"_s, u"Veli"_s}});
        vehicle(8, u"A8"_s, u"35 DRS 01"_s, u"DORSE"_s);
        vehicle(9, u"A9"_s, u"06 abc 9"_s, QVariant());
    }
    void vehicle(int no, const QString &code, const QString &plate, const QVariant &type,
                 QVariantMap more = {}) const
    {
        more.insert(u"no"_s, no);
        more.insert(u"kod"_s, code);
        more.insert(u"plaka"_s, plate);
        more.insert(u"aractipi"_s, type);
        more.insert(u"model"_s, 2019);
        insert(firm.db(), u"arac"_s, more);
    }
    void move(int no, const QVariant &date, const QString &operation, const char *total, int kno = 0) const
    {
        insert(firm.db(), u"arachareket"_s,
               {{u"ano"_s, no},
                {u"tarih"_s, date},
                {u"islem"_s, operation},
                {u"tutar"_s, amount(total)},
                {u"miktar"_s, amount("3")},
                {u"kno"_s, kno},
                {u"ack"_s, u"Not "_s + operation}});
    }
};

} // namespace

TEST_F(VehicleListTest, TrailersAndCardsWithoutTypeShowOnlyOnRequest)
{
    const struct
    {
        const char *plate;
        bool trailers;
        QStringList codes;
    } cases[] = {{"", false, {u"A7"_s}},
                 {"", true, {u"A9"_s, u"A7"_s, u"A8"_s}},
                 {"ABC", true, {u"A9"_s, u"A7"_s}}, // anywhere in the plate, either case
                 {"DRS", false, {}}};
    for (const auto &c : cases) {
        const VehicleRows rows = vehicleListRows(firm.db(), QString::fromUtf8(c.plate), c.trailers);
        ASSERT_TRUE(rows.ok()) << rows.error.toStdString();
        QStringList codes;
        for (const VehicleListRow &r : rows.rows)
            codes << r.code;
        EXPECT_EQ(codes, c.codes) << c.plate << c.trailers;
    }
    const VehicleListRow first = vehicleListRows(firm.db(), {}, false).rows.value(0);
    EXPECT_EQ(first.no, u"7"_s);
    EXPECT_EQ(first.year, u"2019"_s);
    EXPECT_EQ(first.drivers, u"Ali - Veli"_s);
}

TEST_F(VehicleListTest, AccountReportByIncomesOrOneOperation)
{
    move(7, at(2024, 12, 10), u"YAKIT"_s, "100");
    move(7, at(2024, 12, 20), u"NAKLİYE"_s, "500");
    move(7, at(2025, 1, 5), u"YAKIT"_s, "200");
    move(7, at(2025, 1, 6), u"GELİR"_s, "300");
    move(7, at(2025, 1, 7), u"BAKIM"_s, "50");
    move(7, at(2025, 1, 8, 9, 30), u"yakıt"_s, "20");
    move(7, at(2025, 1, 31, 22, 0), u"ÇALIŞMA"_s, "1000");
    move(7, at(2025, 2, 1), u"YAKIT"_s, "999");
    move(9, at(2025, 1, 10), u"HGS"_s, "15");

    const QList<QStringList> list {
        {u"A7"_s, u"34 ABC 12"_s, u"Sorumlu"_s, u"Marka"_s, u"2019"_s, u"ÇEKİCİ"_s, u"7"_s, {}},
        {u"A9"_s, u"06 abc 9"_s, {}, {}, {}, {}, u"9"_s, {}}};
    const struct
    {
        const char *choice;
        QStringList operations;
        QList<int> debits, credits, balances;
    } cases[] = {
        {"Tüm İşlemler",
         {u"YAKIT"_s, u"GELİR"_s, u"BAKIM"_s, u"yakıt"_s, u"ÇALIŞMA"_s, u"HGS"_s},
         {200, 0, 50, 20, 0, 15},
         {0, 300, 0, 0, 1000, 0},
         {-200, -500, -450, -430, -1430, 15}},
        {"GELİRLER", {u"GELİR"_s, u"ÇALIŞMA"_s}, {0, 0}, {300, 1000}, {-700, -1700}},
        {"YAKIT", {u"YAKIT"_s, u"yakıt"_s}, {200, 20}, {0, 0}, {-200, -180}},
        {"CEZALAR", {}, {}, {}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.choice);
        QString error;
        const QList<QVariantMap> rows = vehicleAccountRows(firm.db(), list, QString::fromUtf8(c.choice),
                                                           QDate(2025, 1, 1), QDate(2025, 1, 31), &error);
        ASSERT_TRUE(error.isEmpty()) << error.toStdString();
        ASSERT_EQ(rows.size(), c.operations.size());
        for (int i = 0; i < rows.size(); ++i) {
            const QVariantMap &r = rows[i];
            EXPECT_EQ(r.value(u"fis"_s), c.operations[i]);
            EXPECT_EQ(money(r, "borc"), Money::fromInt(c.debits[i]));
            EXPECT_EQ(money(r, "alacak"), Money::fromInt(c.credits[i]));
            EXPECT_EQ(money(r, "bakiye"), Money::fromInt(c.balances[i]));
            EXPECT_EQ(money(r, "sbakiye"), Money::fromInt(i + 1));
            if (r.value(u"kod"_s) == u"A7"_s) {
                // Every earlier movement is carried, whatever the choice.
                EXPECT_EQ(money(r, "dborc"), Money::fromInt(100));
                EXPECT_EQ(money(r, "dalacak"), Money::fromInt(500));
                EXPECT_EQ(money(r, "dbakiye"), Money::fromInt(-400));
                EXPECT_EQ(r.value(u"firma"_s), u"34 ABC 12"_s);
                EXPECT_EQ(r.value(u"ad"_s), u"Sorumlu Marka 2019"_s);
            }
        }
    }
    QString error;
    const QVariantMap first
        = vehicleAccountRows(firm.db(), list, u"YAKIT"_s, QDate(2025, 1, 1), QDate(2025, 1, 31), &error)
              .value(0);
    EXPECT_EQ(first.value(u"tarih"_s), u"05/01/2025"_s);
    EXPECT_EQ(first.value(u"ack"_s), u"Not YAKIT"_s);
    EXPECT_EQ(first.value(u"tel2"_s), u"TL"_s);
    EXPECT_EQ(first.value(u"tel3"_s), u"01/01/2025 - 31/01/2025"_s);
    EXPECT_EQ(money(first, "miktar"), Money::fromInt(3));
}

TEST_F(VehicleListTest, ListPrintsAndHandsTheVehicleNumberBack)
{
    MailboxCaller caller;
    ASSERT_TRUE(QTest::qWaitForWindowActive(&caller));
    auto *form = qobject_cast<Form501 *>(caller.picker->open(u"Form501"_s));
    ASSERT_TRUE(form);
    Grid *grid = form->grid();
    EXPECT_EQ(form->windowTitle(), u"ARAÇ LİSTESİ"_s);
    EXPECT_EQ(form->focusWidget(), form->searchBox());
    EXPECT_EQ(column(grid, 1), QStringList {u"34 ABC 12"_s});
    EXPECT_EQ(grid->colWidth(6), 0) << "the number is not shown";

    child<QCheckBox>(form, "Check1")->click();
    EXPECT_EQ(column(grid, 0), (QStringList {u"A9"_s, u"A7"_s, u"A8"_s}));
    child<QPushButton>(form, "CN1")->click();
    ASSERT_EQ(printed, QStringList {u"ARAÇ LİSTESİ"_s});
    const QList<QVariantMap> printedRows = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(printedRows.size(), 3);
    EXPECT_EQ(printedRows[0].value(u"tel1"_s), u"-"_s) << "no type";
    EXPECT_EQ(printedRows[1].value(u"tel2"_s), u"Ali - Veli"_s);

    // The account report: every operation at first, "İPTAL" closes the panel.
    move(7, at(2025, 2, 1), u"YAKIT"_s, "40");
    move(7, at(2025, 2, 2), u"GELİR"_s, "90");
    auto *panel = child<PeriodPanel>(form, "Frame3");
    auto *operations = child<QComboBox>(form, "Combo5");
    operations->setCurrentIndex(3);
    child<QPushButton>(form, "Command2")->click();
    EXPECT_TRUE(panel->isVisible());
    EXPECT_EQ(operations->currentText(), u"Tüm İşlemler"_s);
    child<QPushButton>(form, "Command10")->click();
    EXPECT_FALSE(panel->isVisible());
    child<QPushButton>(form, "Command2")->click();
    operations->setCurrentText(u"YAKIT"_s);
    child<QPushButton>(form, "Command3")->click();
    EXPECT_EQ(printed.last(), u"HESAP EKSTRESİ"_s);
    const QList<QVariantMap> report = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(report.size(), 1);
    EXPECT_EQ(report[0].value(u"fis"_s), u"YAKIT"_s);
    EXPECT_FALSE(panel->isVisible());

    // Enter in the search box picks the current row.
    QTest::keyClicks(form->searchBox(), u"drs"_s);
    ASSERT_EQ(column(grid, 0), QStringList {u"A8"_s});
    QTest::keyClick(form->searchBox(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return caller.taken == u"8"_s; })) << caller.taken.toStdString();
}
