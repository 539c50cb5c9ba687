// The line lists for outside accounting packages.
#include "orders/lists/export_lists.h"

#include "core/db/params.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "lists_fixture.h"
#include "support.h"

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using namespace orders;
using namespace Qt::StringLiterals;

class ExportListsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        insert(u"musteri"_s,
               {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ÖZ'TÜRK"_s}, {u"b2"_s, u"120.01"_s}});
        insert(u"stok"_s,
               {{u"stokkodu"_s, u"S1"_s},
                {u"barkod5"_s, u"M-001"_s},
                {u"stokismi"_s, u"MOTORİN"_s},
                {u"grubu4"_s, u"600.01"_s}});
        insert(u"stok"_s, {{u"stokkodu"_s, u"S2"_s}, {u"stokismi"_s, u"KURŞUNSUZ BENZİN 95 OKTAN"_s}});
        // ÖZ'TÜRK on its card's title, with a slip of a carded item and one known only by name.
        invoice(1, u"C1"_s, u"ÖZ'TÜRK"_s, QDate(2024, 3, 7));
        line(1, u"S1"_s, u"MOTORİN"_s, "5");
        slip(1, u"S1"_s, u"MOTORİN"_s, "120");
        slip(1, u"XX"_s, u"KURŞUNSUZ BENZİN 95 OKTAN"_s, "60");
        // A title without a card, no slips, and a line of no stock code.
        invoice(2, u"C9"_s, u"KARTSIZ FİRMA ADI UZUN OLAN"_s, QDate(2024, 3, 8));
        line(2, QString(), u"HİZMET"_s, "0");
    }
    const Database &db() { return m_db.db(); }
    void insert(const QString &table, const QVariantMap &row)
    {
        const ExecResult r = db().insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    void invoice(int evr, const QString &account, const QString &title, const QDate &day)
    {
        insert(u"datalar"_s,
               {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                {u"m_kod"_s, account},
                {u"firma"_s, title},
                {u"m_firma"_s, title},
                {u"m_vda"_s, u"KADIKÖY"_s},
                {u"m_vno"_s, u"123"_s},
                {u"tarih"_s, dayParam(day)},
                {u"seri"_s, u"A"_s},
                {u"fatno"_s, QString::number(evr)},
                {u"islem"_s, u"SATIŞ"_s}});
    }
    void line(int evr, const QString &code, const QString &name, const char *discount)
    {
        insert(u"detay"_s,
               {{u"evr"_s, moneyParam(Money::fromInt(evr))},
                {u"skod"_s, code},
                {u"sad"_s, name},
                {u"miktar"_s, moneyParam(m("2"))},
                {u"fiyat"_s, moneyParam(m("60"))},
                {u"tutar"_s, moneyParam(m("120"))},
                {u"isk"_s, moneyParam(m(discount))}});
    }
    void slip(int evr, const QString &code, const QString &name, const char *amount)
    {
        insert(u"yazarkasa"_s,
               {{u"fkno"_s, moneyParam(Money::fromInt(evr))},
                {u"skod"_s, code},
                {u"sad"_s, name},
                {u"ykno"_s, u"Y1"_s},
                {u"ykfis"_s, u"F1"_s},
                {u"tarih"_s, dayParam(QDate(2024, 3, 7))},
                {u"mik"_s, moneyParam(m("1"))},
                {u"fiy"_s, moneyParam(m("40"))},
                {u"tut"_s, moneyParam(m(amount))}});
    }
    ReportRows rows(ExportList list)
    {
        const ReportRows r = ExportListRows(db(), db(), list, listed, march1, march31, u"ŞUBE AÇIKLAMASI"_s);
        EXPECT_TRUE(r.error.isEmpty()) << r.error.toStdString();
        return r;
    }

    const QDate march1 {2024, 3, 1}, march31 {2024, 3, 31};
    const QList<FirmTotal> listed {{u"ÖZ'TÜRK"_s, {}, {}, {}},
                                   {u"KARTSIZ FİRMA ADI UZUN OLAN"_s, {}, {}, {}}};

private:
    ProgramDir m_home;
    FreshDatabase m_db {Contents::Firm};
};

TEST_F(ExportListsTest, TheMikroListSplitsEachSlipByTwentyPercent)
{
    const ReportRows r = rows(ExportList::Mikro);
    EXPECT_EQ(column(r.rows, "tut"), (QStringList {u"100.00"_s, u"50.00"_s}));
    EXPECT_EQ(column(r.rows, "fiy"), (QStringList {u"20.00"_s, u"10.00"_s}));
    EXPECT_EQ(column(r.rows, "sad"), (QStringList {u"M-001"_s, u"KURŞUNSUZ BENZİN 95 "_s}));
    EXPECT_EQ(column(r.rows, "mad"), (QStringList {u"120.01"_s, u"120.01"_s}));
    EXPECT_EQ(column(r.rows, "islem"), (QStringList {u"A-1"_s, u"A-1"_s}));
}

TEST_F(ExportListsTest, TheJumpListTakesEveryInvoiceLineOfThePeriod)
{
    const ReportRows r = rows(ExportList::Jump);
    EXPECT_EQ(column(r.rows, "tarih"), (QStringList {u"07.03.2024"_s, u"08.03.2024"_s}));
    EXPECT_EQ(column(r.rows, "mkod"), (QStringList {u"120.01"_s, u"-"_s}));
    EXPECT_EQ(column(r.rows, "skod"), (QStringList {u"M-001"_s, u"-"_s}));
    EXPECT_EQ(column(r.rows, "pkod"), (QStringList {u"A1"_s, u"A2"_s}));
    EXPECT_EQ(column(r.rows, "tut"), (QStringList {u"120.00"_s, u"120.00"_s}));
}

TEST_F(ExportListsTest, TheLucaListCarriesTheLinesDiscountGroupAndDescription)
{
    const ReportRows r = rows(ExportList::Luca);
    EXPECT_EQ(column(r.rows, "mkod"), (QStringList {u"07.03.2024 Y1"_s, u"07.03.2024 Y1"_s}));
    EXPECT_EQ(column(r.rows, "tut"), (QStringList {u"5.00"_s, u"0.00"_s}));
    EXPECT_EQ(column(r.rows, "islem"), (QStringList {u"600.01"_s, u"-"_s}));
    EXPECT_EQ(column(r.rows, "ack"), (QStringList {u"ŞUBE AÇIKLAMASI"_s, u"ŞUBE AÇIKLAMASI"_s}));
    EXPECT_EQ(column(r.rows, "pad"), (QStringList {u"A"_s, u"A"_s}));

    const QHash<QString, QString> branches {{u"KADIKOY"_s, u"Kadıköy Şube Akaryakıt Mal Satış Faturası"_s}};
    EXPECT_EQ(LucaDescription(branches, u"KADIKOY"_s), u"Kadıköy Şube Akaryakıt Mal Satış Faturası"_s);
    EXPECT_EQ(LucaDescription(branches, u"MERKEZ"_s), u"Akaryakıt Mal Satış Faturası"_s);
}

TEST_F(ExportListsTest, ATitleWithoutACardFallsBackToItsTitleAndNoListWithoutTitles)
{
    insert(u"yazarkasa"_s,
           {{u"fkno"_s, moneyParam(Money::fromInt(2))},
            {u"sad"_s, u"HİZMET"_s},
            {u"tut"_s, moneyParam(m("12"))},
            {u"tarih"_s, dayParam(march1)}});
    EXPECT_EQ(column(rows(ExportList::Mikro).rows, "mad").last(), u"KARTSIZ FİRMA ADI UZ"_s);
    for (ExportList list : {ExportList::Mikro, ExportList::Jump, ExportList::Luca})
        EXPECT_TRUE(ExportListRows(db(), db(), list, {}, march1, march31, QString()).rows.isEmpty());
}

} // namespace
} // namespace zepo::test
