#include "cash/overviews/Form41.h"
#include "cash/overviews/due_items.h"
#include "cash/screens.h"
#include "core/login_state.h"
#include "core/services.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/workbook/workbook.h"
#include "rows.h"
#include "screen_driver.h"
#include "support.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <gtest/gtest.h>

#include <QLineEdit>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

const QDate day(2025, 6, 15);

// Of every source one open item due before the day, one on it (late in the evening) and one
// after it, beside settled ones and rows that are no due item at all.
class DueItemsTest : public ::testing::Test
{
protected:
    DueItemsTest()
    {

        ledger(u"ÇIKAN"_s, "100", at(-1), "-1", "11");
        ledger(u"GİREN"_s, "40", late(0), "-1", "12");
        ledger(u"ÇIKAN"_s, "7", at(1), "-1", "13"); // not yet due
        ledger(u"GİREN"_s, "9", at(-5), "0", "14"); // settled
        // Due on the day it was written, at another time of day: no term.
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"kayit"_s, u"1"_s},
                   {u"islem"_s, u"ÇIKAN"_s},
                   {u"tutar"_s, money("8")},
                   {u"transfer"_s, money("-1")},
                   {u"tarih"_s, QDateTime(day.addDays(-3), QTime(9, 0))},
                   {u"vadetarihi"_s, QDateTime(day.addDays(-3), QTime(17, 0))}});
        // A money row of the ledger is no term either.
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"kayit"_s, u"2"_s},
                   {u"islem"_s, u"ÇIKAN"_s},
                   {u"tutar"_s, money("6")},
                   {u"transfer"_s, money("-1")},
                   {u"tarih"_s, at(-30)},
                   {u"vadetarihi"_s, at(-2)}});

        insertRow(shared.db(), u"musteri"_s, {{u"musterino"_s, u"M1"_s}, {u"firmaismi"_s, u"MÜŞTERİ A"_s}});
        paper(u"GİREN"_s, u"M1"_s, u"C-77"_s, "500", late(0), "-1");
        paper(u"ÇIKAN"_s, u"YOK"_s, u"C-78"_s, "300", at(-14), "-1");
        paper(u"GİREN"_s, u"M1"_s, u"C-79"_s, "70", at(1), "-1");
        paper(u"GİREN"_s, u"M1"_s, u"C-80"_s, "90", at(-3), "0"); // endorsed or cashed

        instalment("60", late(0));
        instalment("55", at(1));
        instalment("0", at(-4)); // paid

        insertRow(shared.db(), u"kredi_cari"_s, {{u"bankaismi"_s, u"HALK"_s}, {u"aciklama"_s, u"KOBİ"_s}});
        const QVariant loan = shared.db().rows(u"SELECT id FROM kredi_cari"_s).first().value(0);
        loanInstalment(loan, 3, "1000", "250", at(-1));
        loanInstalment(loan, 2, "1000", "1000", at(-31));
        loanInstalment(loan, 4, "1000", "0", at(30));

        planned(u"TAHSİLAT"_s, u"PLAN GELİR"_s, u"Gider"_s, "80", at(-2), "31");
        planned(u"KİRA"_s, u"PLAN KİRA"_s, QString(), "20", late(0), "32");
        planned(u"KİRA"_s, u"ÖDENMİŞ"_s, u"0"_s, "25", at(-2), "33");
        planned(u"KİRA"_s, u"SONRA"_s, u"Gider"_s, "35", at(1), "34");
        // An ordinary expense movement is no planned item.
        insertRow(firm.db(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, u"M9"_s},
                   {u"grubu"_s, u"Gider"_s},
                   {u"tutari"_s, money("45")},
                   {u"tarih"_s, at(-2)}});
    }

    static QDateTime at(int days) { return QDateTime(day.addDays(days), QTime()); }
    static QDateTime late(int days) { return QDateTime(day.addDays(days), QTime(23, 30)); }

    void ledger(const QString &side, const char *amount, const QDateTime &due, const char *transfer,
                const QString &record)
    {
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"kayit"_s, u"1"_s},
                   {u"islem"_s, side},
                   {u"fad"_s, u"ALFA TİCARET VE SANAYİ LİMİTED ŞİRKETİ"_s},
                   {u"stokismi"_s, u"VADELİ"_s},
                   {u"tutar"_s, money(amount)},
                   {u"transfer"_s, money(transfer)},
                   {u"kayitno"_s, record},
                   {u"tarih"_s, at(-60)},
                   {u"vadetarihi"_s, due}});
    }
    void paper(const QString &side, const QString &account, const QString &no, const char *amount,
               const QDateTime &due, const char *transfer)
    {
        insertRow(shared.db(), u"cekler"_s,
                  {{u"islem"_s, side},
                   {u"musterino"_s, account},
                   {u"cek no"_s, no},
                   {u"banka"_s, u"ZİRAAT"_s},
                   {u"ilk borclu"_s, u"VELİ"_s},
                   {u"tutar"_s, money(amount)},
                   {u"transfer"_s, money(transfer)},
                   {u"kayitno"_s, u"21"_s},
                   {u"vadetarihi"_s, due}});
    }
    void instalment(const char *left, const QDateTime &due)
    {
        insertRow(firm.db(), u"taksitler"_s,
                  {{u"ad"_s, u"AYŞE"_s},
                   {u"urunler"_s, u"TV"_s},
                   {u"toptut"_s, money("100")},
                   {u"kalan"_s, money(left)},
                   {u"kno"_s, u"41"_s},
                   {u"tarih"_s, due}});
    }
    void loanInstalment(const QVariant &loan, int no, const char *amount, const char *paid,
                        const QDateTime &due)
    {
        insertRow(shared.db(), u"kredi_taksitler"_s,
                  {{u"kredi_id"_s, loan},
                   {u"taksitno"_s, no},
                   {u"tutar"_s, money(amount)},
                   {u"odenen"_s, money(paid)},
                   {u"vade_tarihi"_s, due}});
    }
    void planned(const QString &name, const QString &text, const QString &group, const char *amount,
                 const QDateTime &due, const QString &record)
    {
        insertRow(firm.db(), u"masrafhareketi"_s,
                  {{u"masrafkodu"_s, u"0"_s},
                   {u"masrafismi"_s, name},
                   {u"aciklama"_s, text},
                   {u"grubu"_s, group},
                   {u"tutari"_s, money(amount)},
                   {u"kayitno"_s, record},
                   {u"tarih"_s, due}});
    }

    static QList<QStringList> cells(const QList<cash::DueItem> &items)
    {
        QList<QStringList> out;
        for (const cash::DueItem &i : items)
            out << QStringList {i.due.toString(Qt::ISODate), i.paperNo, i.text, i.amount.format(2),
                                i.recordNo};
        return out;
    }

    FreshDatabase firm {Contents::Firm}, shared {Contents::Firm};
};

TEST_F(DueItemsTest, OpenItemsDueUpToTheDayOnTheirSide)
{
    const cash::DueItems due = cash::ListDueItems(firm.db(), shared.db(), day, 2);
    ASSERT_TRUE(due.error.isEmpty()) << due.error.toStdString();
    const QString ledgerText = u"ALFA TİCARET VE SANAYİ LİMİTED VADELİ"_s;
    EXPECT_EQ(cells(due.collections),
              (QList<QStringList> {
                  {u"2025-06-13"_s, QString(), u"PLAN GELİR"_s, u"80.00"_s, u"31"_s},
                  {u"2025-06-14"_s, QString(), ledgerText, u"100.00"_s, u"11"_s},
                  {u"2025-06-15"_s, u"C-77"_s, u"ÇEK MÜŞTERİ A ZİRAAT - VELİ - C-77"_s, u"500.00"_s, u"21"_s},
                  {u"2025-06-15"_s, QString(), u"AYŞE - TV"_s, u"60.00"_s, u"41"_s},
              }));
    const QString loanNo = due.payments.value(1).recordNo;
    EXPECT_EQ(
        cells(due.payments),
        (QList<QStringList> {
            {u"2025-06-01"_s, u"C-78"_s, u"ÇEK ZİRAAT - VELİ - C-78"_s, u"300.00"_s, u"21"_s},
            {u"2025-06-14"_s, QString(), u"HALK-KOBİTaksit:3 TaksitTutarı:1,000.00"_s, u"750.00"_s, loanNo},
            {u"2025-06-15"_s, QString(), ledgerText, u"40.00"_s, u"12"_s},
            {u"2025-06-15"_s, QString(), u"PLAN KİRA"_s, u"20.00"_s, u"32"_s},
        }));
    EXPECT_EQ(due.totalCollections.format(2), u"740.00"_s);
    EXPECT_EQ(due.totalPayments.format(2), u"1,110.00"_s);
}

TEST_F(DueItemsTest, EarlierDaysListLessAndAMissingSourceIsAnError)
{
    const cash::DueItems before = cash::ListDueItems(firm.db(), shared.db(), day.addDays(-20), 2);
    EXPECT_TRUE(before.error.isEmpty());
    EXPECT_TRUE(before.collections.isEmpty());
    EXPECT_TRUE(before.payments.isEmpty());
    EXPECT_TRUE(before.totalPayments.isZero());

    ASSERT_TRUE(firm.db().exec(u"DROP TABLE taksitler"_s));
    ExpectedSqlFailures failing;
    const cash::DueItems broken = cash::ListDueItems(firm.db(), shared.db(), day, 2);
    EXPECT_FALSE(broken.error.isEmpty());
    EXPECT_TRUE(broken.collections.isEmpty() && broken.payments.isEmpty()
                && broken.totalCollections.isZero());
}

TEST_F(DueItemsTest, TheSheetTotalsTheShownAmountsAndNeedsPayments)
{
    cash::DueItems due = cash::ListDueItems(firm.db(), shared.db(), day, 2);
    // The sheet adds what is shown, not the totals carried beside the rows.
    due.totalCollections = Money();
    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    cash::fillOverviewSheet(book, cash::dueItemsSheet(due, day, 2));
    const QList<std::tuple<int, int, QString>> expected {
        {1, 2, u"GÜNLÜK TAHSİLAT ÖDEME RAPORU"_s},
        {3, 1, u"Tahsilatlar"_s},
        {3, 3, u"Tarih : "_s + formatLongDate(day)},
        {5, 1, u"Vadesi"_s},
        {5, 5, u"Durum"_s},
        {6, 1, formatShortDate(QDate(2025, 6, 13))},
        {6, 3, u"PLAN GELİR"_s},
        {8, 2, u"C-77"_s},
        {9, 4, u"60.00"_s},
        {9, 5, u"-"_s},
        {10, 4, u"Toplam : 740.00"_s},
        {12, 1, u"Ödemeler"_s},
        {13, 2, u"Çek No"_s},
        {15, 4, u"750.00"_s},
        {18, 4, u"Toplam : 1,110.00"_s},
    };
    for (const auto &[r, c, text] : expected)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;

    // Collections alone: nothing is exported.
    due.payments.clear();
    EXPECT_FALSE(cash::ExportDueItems(due, day, 2));
}

TEST_F(DueItemsTest, TheScreenOpensOnTodayAndFollowsTheDate)
{
    ProcessStateScope state;
    DialogsScope dialogs;
    session().firmConnection = firm.db();
    session().sharedConnection = shared.db();
    session().amountDecimals = 2;
    services().now = [] { return QDateTime(day, QTime(10, 30)); };
    cash::registerScreens();
    auto *form = qobject_cast<cash::Form41 *>(ScreenRegistry::instance().show(u"Form41"_s));
    ASSERT_TRUE(form);
    activateScreen(form);
    EXPECT_EQ(form->DTPicker1->date(), day);
    const auto column = [](const Grid *g, int c) {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->text(r, c);
        return out;
    };
    EXPECT_EQ(column(form->MSFlexGrid2, 3), (QStringList {u"80.00"_s, u"100.00"_s, u"500.00"_s, u"60.00"_s}));
    EXPECT_EQ(column(form->MSFlexGrid1, 1), (QStringList {u"C-78"_s, QString(), QString(), QString()}));
    EXPECT_EQ(form->Text1->text(), u"740.00"_s);
    EXPECT_EQ(form->Text2->text(), u"1,110.00"_s);

    form->DTPicker1->setDate(day.addDays(-20));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(form->Text2->text(), u"0.00"_s);

    pressKey(form->MSFlexGrid1, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form41"_s));
}

} // namespace
} // namespace zepo::test
