// The whole and the monthly payment plan over every source, the marks, the settling of marked
// rows, the planned items' change and delete, and what the plans print and export.

#include "account_reports/plans/payment_plan.h"
#include "account_reports/plans/plan_prints.h"
#include "account_reports/plans/plan_writes.h"
#include "core/workbook/workbook.h"
#include "plan_fixture.h"

#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace account_reports::plans;
using account_reports::ReportTables;

class PaymentPlanTest : public ::testing::Test
{
protected:
    PaymentPlan whole(PlanFilter filter = PlanFilter::All) const
    {
        PaymentPlan p = BuildPaymentPlan(db.firm.db(), db.shared.db(), filter, 2);
        EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        return p;
    }
    PaymentPlan month(const QDate &picked = PlanToday) const
    {
        PaymentPlan p = MonthlyPaymentPlan(db.firm.db(), db.shared.db(), PlanFilter::All, picked, 2);
        EXPECT_TRUE(p.error.isEmpty()) << p.error.toStdString();
        return p;
    }
    // Due date, text, collection, payment, state and kind of every row.
    static QList<QStringList> shown(const PaymentPlan &p)
    {
        QList<QStringList> out;
        for (const PlanRow &r : p.rows) {
            const QStringList c = planRowCells(r, 2);
            out << QStringList {c[DueCol],     c[TextCol],  c[CollectionCol],
                                c[PaymentCol], c[StateCol], c[KindCol]};
        }
        return out;
    }
    static QStringList totals(const PaymentPlan &p)
    {
        const PlanTotals &t = p.totals;
        return {t.payments.format(2),  t.collections.format(2),    t.paid.format(2),
                t.collected.format(2), t.paymentsLeft().format(2), t.collectionsLeft().format(2)};
    }
    QVariantMap plannedRow(int record, const QString &card = u"0"_s) const
    {
        const QStringList columns {u"masrafkodu"_s, u"grubu"_s, u"tutari"_s,     u"tutarf"_s,
                                   u"belge"_s,      u"fisno"_s, u"masrafismi"_s, u"kdv"_s};
        const Rows r = db.firm.db().rows(u"SELECT "_s + columns.join(u", "_s)
                                             + u" FROM masrafhareketi WHERE kayitno = ? AND masrafkodu = ?"_s,
                                         {money(QByteArray::number(record).constData()), card});
        QVariantMap out;
        if (!r.isEmpty())
            for (qsizetype i = 0; i < columns.size(); ++i)
                out.insert(columns[i], r.first().value(i));
        return out;
    }
    int count(const QString &sql) const { return db.firm.db().scalar(sql).toInt(); }

    mutable PlanDatabases db;
    DialogsScope dialogs;
};

TEST_F(PaymentPlanTest, EverySourceInDayOrderWithTheSixTotals)
{
    const PaymentPlan p = whole();
    const QString loan = u"HALK-KOBİTaksit:%1 TaksitTutarı:1,000.00"_s;
    EXPECT_EQ(shown(p),
              (QList<QStringList> {
                  {u"31/12/1989"_s, u"ALFA VADELİ"_s, u"30.00"_s, QString(), u"ÖDENDİ"_s, u"CARİ"_s},
                  // A partly paid sale shows the instalment and counts what is left.
                  {u"01/01/1990"_s, u"AYŞE - TV"_s, u"100.00"_s, u"0"_s, u"-"_s, u"TAKSİT"_s},
                  {u"14/04/2025"_s, loan.arg(1), u"0"_s, u"1,000.00"_s, u"-"_s, u"KREDİ TAKSİT"_s},
                  {u"01/06/2025"_s, u"ÇEK ZİRAAT - VELİ - C-78"_s, u"0"_s, u"300.00"_s, u"-"_s, u"ÇEKLER"_s},
                  {u"10/06/2025"_s, u"ALFA VADELİ"_s, QString(), u"40.00"_s, u"ÖDENDİ"_s, u"CARİ"_s},
                  {u"12/06/2025"_s, u"ÖDENMİŞ KİRA"_s, u"0"_s, u"25.00"_s, u"ÖDENDİ"_s, u"MASRAF"_s},
                  {u"13/06/2025"_s, u"PLAN GELİR"_s, u"80.00"_s, u"0"_s, u"-"_s, u"MASRAF"_s},
                  {u"14/06/2025"_s, loan.arg(3), u"0"_s, u"750.00"_s, u"-"_s, u"KREDİ TAKSİT"_s},
                  {u"20/06/2025"_s, u"ALFA VADELİ"_s, u"100.00"_s, QString(), u"-"_s, u"CARİ"_s},
                  {u"01/07/2025"_s, u"ÇEK MÜŞTERİ A ZİRAAT - VELİ - C-77"_s, u"500.00"_s, u"0"_s, u"-"_s,
                   u"ÇEKLER"_s},
                  // No due date: last.
                  {QString(), u"TARİHSİZ"_s, u"0"_s, u"5.00"_s, u"-"_s, u"MASRAF"_s},
              }));
    EXPECT_EQ(totals(p),
              (QStringList {u"2,120.00"_s, u"770.00"_s, u"65.00"_s, u"30.00"_s, u"2,055.00"_s, u"740.00"_s}));
    // The hidden columns: record number, day number from 1 January 1990, the term row's account.
    const QStringList first = planRowCells(p.rows[0], 2), second = planRowCells(p.rows[1], 2);
    EXPECT_EQ(first[RecordCol], u"13"_s);
    EXPECT_EQ(first[DayCol], u"-1"_s);
    EXPECT_EQ(first[AccountCol], u"M1"_s);
    EXPECT_EQ(second[DayCol], u"0"_s);
    EXPECT_EQ(second[AccountCol], QString());
}

TEST_F(PaymentPlanTest, AFilterTakesItsKindAloneAndNoRowsGiveZeros)
{
    const PaymentPlan loans = whole(PlanFilter::Loans);
    ASSERT_EQ(loans.rows.size(), 2);
    EXPECT_EQ(totals(loans),
              (QStringList {u"1,750.00"_s, u"0.00"_s, u"0.00"_s, u"0.00"_s, u"1,750.00"_s, u"0.00"_s}));
    for (const char *table : {"kredi_taksitler", "evraklar", "cekler"})
        ASSERT_TRUE(db.shared.db().exec(u"DELETE FROM "_s + QString::fromLatin1(table)));
    for (const char *table : {"taksitler", "masrafhareketi"})
        ASSERT_TRUE(db.firm.db().exec(u"DELETE FROM "_s + QString::fromLatin1(table)));
    const PaymentPlan none = whole();
    EXPECT_TRUE(none.rows.isEmpty());
    EXPECT_EQ(totals(none), QStringList(6, u"0.00"_s));
}

TEST_F(PaymentPlanTest, TheMonthTakesItsRowsInAnyStateAndTheLoansStillUnpaid)
{
    const PaymentPlan p = month();
    const QString loan = u"HALK-KOBİTaksit:%1 Taksit Tutarı :1,000.00"_s;
    EXPECT_EQ(shown(p),
              (QList<QStringList> {
                  {u"14/04/2025"_s, loan.arg(1), u"0"_s, u"1,000.00"_s, u"-"_s, u"KREDİ TAKSİT"_s},
                  {u"01/06/2025"_s, u"ÇEK ZİRAAT - VELİ - C-78"_s, u"0"_s, u"300.00"_s, u"-"_s, u"ÇEKLER"_s},
                  // A paid sale shows the instalment and counts what was paid.
                  {u"03/06/2025"_s, u"AYŞE - TV"_s, u"100.00"_s, u"0"_s, u"ÖDENDİ"_s, u"TAKSİT"_s},
                  {u"05/06/2025"_s, u"ÇEK MÜŞTERİ A ZİRAAT - VELİ - C-90"_s, u"90.00"_s, u"0"_s, u"ÖDENDİ"_s,
                   u"ÇEKLER"_s},
                  {u"10/06/2025"_s, u"ALFA VADELİ"_s, QString(), u"40.00"_s, u"ÖDENDİ"_s, u"CARİ"_s},
                  {u"12/06/2025"_s, u"ÖDENMİŞ KİRA"_s, u"0"_s, u"25.00"_s, u"ÖDENDİ"_s, u"MASRAF"_s},
                  {u"13/06/2025"_s, u"PLAN GELİR"_s, u"80.00"_s, u"0"_s, u"-"_s, u"MASRAF"_s},
                  {u"14/06/2025"_s, loan.arg(3), u"0"_s, u"750.00"_s, u"-"_s, u"KREDİ TAKSİT"_s},
                  {u"20/06/2025"_s, u"ALFA VADELİ"_s, u"100.00"_s, QString(), u"-"_s, u"CARİ"_s},
              }));
    EXPECT_EQ(
        totals(p),
        (QStringList {u"2,115.00"_s, u"370.00"_s, u"65.00"_s, u"190.00"_s, u"2,050.00"_s, u"180.00"_s}));

    // April: the loan instalment of the month, paid or not; none overdue before 1 April.
    const PaymentPlan april = month(QDate(2025, 4, 1));
    EXPECT_EQ(shown(april),
              (QList<QStringList> {
                  {u"10/04/2025"_s, loan.arg(2), u"0"_s, u"1,000.00"_s, u"ÖDENDİ"_s, u"KREDİ TAKSİT"_s},
                  {u"14/04/2025"_s, loan.arg(1), u"0"_s, u"1,000.00"_s, u"-"_s, u"KREDİ TAKSİT"_s},
              }));
    EXPECT_EQ(april.totals.paid.format(2), u"1,000.00"_s);
}

TEST_F(PaymentPlanTest, MarksTakeOnlyTheRowsTheirScreenCanUse)
{
    const auto cells = [](const QString &record, const QString &kind, const QString &state) {
        QStringList c(PlanColumnCount);
        c[RecordCol] = record;
        c[KindCol] = kind;
        c[StateCol] = state;
        c[AccountCol] = kind == u"CARİ" ? u"M1"_s : QString();
        return c;
    };
    QList<PlanMark> marks;
    EXPECT_FALSE(togglePlanMark(marks, cells(u"21"_s, u"ÇEKLER"_s, u"-"_s), false, MarkRule::Settleable));
    EXPECT_FALSE(
        togglePlanMark(marks, cells(u"5"_s, u"KREDİ TAKSİT"_s, u"-"_s), false, MarkRule::Settleable));
    EXPECT_FALSE(togglePlanMark(marks, cells(u"13"_s, u"CARİ"_s, u"ÖDENDİ"_s), false, MarkRule::Settleable));
    EXPECT_TRUE(marks.isEmpty());
    // The monthly plan marks any row not settled.
    EXPECT_TRUE(togglePlanMark(marks, cells(u"21"_s, u"ÇEKLER"_s, u"-"_s), false, MarkRule::NotSettled));
    EXPECT_FALSE(
        togglePlanMark(marks, cells(u"22"_s, u"ÇEKLER"_s, u"ÖDENDİ"_s), false, MarkRule::NotSettled));
    marks.clear();

    for (const QString &r : {u"11"_s, u"41"_s, u"31"_s})
        togglePlanMark(marks,
                       cells(r,
                             r == u"11"       ? u"CARİ"_s
                                 : r == u"41" ? u"TAKSİT"_s
                                              : u"MASRAF"_s,
                             u"-"_s),
                       false, MarkRule::Settleable);
    EXPECT_TRUE(togglePlanMark(marks, cells(u"41"_s, u"TAKSİT"_s, u"-"_s), true, MarkRule::Settleable));
    EXPECT_EQ(marks, (QList<PlanMark> {{u"11"_s, u"M1"_s, u"CARİ"_s}, {u"31"_s, QString(), u"MASRAF"_s}}));
    // A marked row whose entry is gone stays as it is.
    EXPECT_FALSE(togglePlanMark(marks, cells(u"99"_s, u"MASRAF"_s, u"-"_s), true, MarkRule::Settleable));
}

TEST_F(PaymentPlanTest, SettlingClosesTheAccountsDocumentAndThePlannedItemOnly)
{
    // The document of record 11 has a second line on M1, and another account has a row under 11.
    db.term(u"M1"_s, u"ÇIKAN"_s, "20", QDate(2025, 6, 20), "-1", 11, u"İKİNCİ SATIR"_s);
    db.term(u"M2"_s, u"ÇIKAN"_s, "15", QDate(2025, 6, 20), "-1", 11, u"BAŞKA HESAP"_s);
    const QList<PlanMark> marks {
        {u"11"_s, u"M1"_s, u"CARİ"_s}, {u"41"_s, QString(), u"TAKSİT"_s}, {u"31"_s, QString(), u"MASRAF"_s}};
    const auto open = [this](const QString &account) {
        return db.shared.db()
            .scalar(
                u"SELECT COUNT(*) FROM evraklar WHERE kayitno = 11 AND transfer = -1 AND musterikodu = ?"_s,
                {account})
            .toInt();
    };

    // No keeps everything as it was; the question defaults to No.
    dialogs->answers << Answer::No;
    EXPECT_FALSE(SettlePlanRows(session(), marks));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN SATIR ÖDENDİ YAPILACAKTIR ! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(open(u"M1"_s), 2);

    dialogs->answers << Answer::Yes;
    EXPECT_TRUE(SettlePlanRows(session(), marks));
    EXPECT_EQ(open(u"M1"_s), 0);
    EXPECT_EQ(open(u"M2"_s), 1);
    EXPECT_EQ(plannedRow(31).value(u"grubu"_s).toString(), u"0"_s);
    // The expense movement under the same number keeps its group.
    EXPECT_EQ(plannedRow(31, u"M9"_s).value(u"grubu"_s).toString(), u"Gider"_s);
    const PaymentPlan after = whole(PlanFilter::Instalments);
    ASSERT_EQ(after.rows.size(), 1);
    EXPECT_FALSE(after.rows[0].source.settled);

    // A locked firm or a user without the right: nothing is asked or written.
    session().firmLocked = 1;
    EXPECT_FALSE(SettlePlanRows(session(), {{u"13"_s, u"M1"_s, u"CARİ"_s}}));
    session().firmLocked = 0;
    session().rightMovements = 0;
    EXPECT_FALSE(SettlePlanRows(session(), {{u"13"_s, u"M1"_s, u"CARİ"_s}}));
    EXPECT_EQ(dialogs->entries.size(), 2);
}

TEST_F(PaymentPlanTest, AChangeIsANewRowUnderANewNumberAndAFailureKeepsTheOld)
{
    db.planned(u"ÖDEME"_s, u"KİRA"_s, u"Gider"_s, "500", QDate(2025, 6, 25), 31 + 100);
    const PlannedItem changed {QDate(2025, 6, 26), QString(), u"ÖDEME"_s, u"KİRA HAZİRAN"_s,
                               *Money::parse(u"750"_s)};

    // The second half fails: the old row stays.
    EXPECT_FALSE(SavePlannedItem(session(), changed, PostingNo(131), [](const QString &owner) {
        return owner == u"other" ? u"kırıldı"_s : QString();
    }));
    EXPECT_EQ(ToMoney(plannedRow(131).value(u"tutari"_s)), Money::fromInt(500));
    EXPECT_FALSE(dialogs->entries.isEmpty()); // the failure was said

    const int before = count(u"SELECT COUNT(*) FROM masrafhareketi"_s);
    ASSERT_TRUE(SavePlannedItem(session(), changed, PostingNo(131)));
    EXPECT_TRUE(plannedRow(131).isEmpty());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM masrafhareketi"_s), before);
    const Rows now
        = db.firm.db().rows(u"SELECT kayitno FROM masrafhareketi WHERE aciklama = 'KİRA HAZİRAN'"_s);
    ASSERT_EQ(now.size(), 1);
    const int record = int(ToMoney(now.first().value(0)).wholePart());
    EXPECT_NE(record, 131);
    expectRow(plannedRow(record),
              {{u"masrafkodu"_s, u"0"_s},
               {u"grubu"_s, u"Gider"_s},
               {u"tutari"_s, money("750")},
               {u"tutarf"_s, u"750.00"_s},
               {u"belge"_s, u"0-0-0-0"_s},
               {u"fisno"_s, u"0"_s},
               {u"masrafismi"_s, u"ÖDEME"_s},
               {u"kdv"_s, money("0")}});

    // A change of an item gone meanwhile writes nothing.
    EXPECT_FALSE(SavePlannedItem(session(), changed, PostingNo(131)));
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM masrafhareketi"_s), before);
}

TEST_F(PaymentPlanTest, DeletingTakesThePlannedItemAloneAfterTheQuestion)
{
    dialogs->answers << Answer::No << Answer::Yes;
    EXPECT_FALSE(DeletePlannedItem(session(), PostingNo(31)));
    EXPECT_FALSE(plannedRow(31).isEmpty());
    EXPECT_TRUE(DeletePlannedItem(session(), PostingNo(31)));
    EXPECT_TRUE(plannedRow(31).isEmpty());
    EXPECT_FALSE(plannedRow(31, u"M9"_s).isEmpty());
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN KAYIT SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);

    // Without the right to delete nothing is asked.
    session().rightDelete = 0;
    EXPECT_FALSE(DeletePlannedItem(session(), PostingNo(33)));
    EXPECT_EQ(dialogs->entries.size(), 2);
    // A new item needs the right to enter movements, a change the right to delete.
    session().rightMovements = 0;
    const PlannedItem item {PlanToday, u"7"_s, u"TAHSİLAT"_s, u"YENİ"_s, Money::fromInt(9)};
    EXPECT_FALSE(SavePlannedItem(session(), item));
    session().rightMovements = 1;
    EXPECT_FALSE(SavePlannedItem(session(), item, PostingNo(33)));
    EXPECT_TRUE(SavePlannedItem(session(), {QDate(), u"7"_s, u"TAHSİLAT"_s, u"YENİ"_s, Money::fromInt(9)})
                == false);
    EXPECT_TRUE(dialogs->said(u"Tarih Hatalı!"_s));
}

TEST_F(PaymentPlanTest, ThePrintSumsSettledRowsOfTheRangeAndTheSheetEveryRow)
{
    QList<QStringList> rows;
    for (const PlanRow &r : whole().rows)
        rows << planRowCells(r, 2);
    // From the settled payment of 10 June to the loan instalment of 14 June, both ends included.
    const ReportTables print = PlanPrintTables(rows, QDate(2025, 6, 10), QDate(2025, 6, 14), 2);
    ASSERT_EQ(print.size(), 1);
    EXPECT_EQ(print[0].first, u"satis"_s);
    QList<QStringList> printed;
    for (const QVariantMap &r : print[0].second)
        printed << QStringList {r[u"tarih"_s].toString(),
                                r[u"sad"_s].toString(),
                                r[u"tut"_s].value<Money>().format(2),
                                r[u"fiy"_s].value<Money>().format(2),
                                r[u"mik"_s].value<Money>().format(2),
                                r[u"sira"_s].toString(),
                                r[u"pad"_s].toString()};
    const QString range = u"10/06/2025 - 14/06/2025"_s;
    EXPECT_EQ(printed,
              (QList<QStringList> {
                  {u"10/06/2025"_s, u"ÖDENDİ"_s, u"0.00"_s, u"40.00"_s, u"0.00"_s, u"40.00"_s, range},
                  {u"12/06/2025"_s, u"ÖDENDİ"_s, u"0.00"_s, u"25.00"_s, u"0.00"_s, u"65.00"_s, range},
                  {u"13/06/2025"_s, u"-"_s, u"80.00"_s, u"0.00"_s, u"0.00"_s, u"65.00"_s, range},
                  {u"14/06/2025"_s, u"-"_s, u"0.00"_s, u"750.00"_s, u"0.00"_s, u"65.00"_s, range},
              }));

    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    fillPlanSheet(book, u"Tüm İşlemler"_s, PlanToday, QDate(2025, 6, 10), QDate(2025, 6, 14), rows, 2);
    const QList<std::tuple<int, int, QString>> expected {
        {1, 2, u"TAHSİLAT/ÖDEME PLANI"_s},
        {2, 4, u"Tarih :15/06/2025"_s},
        {3, 1, u"İşlem :Tüm İşlemler"_s},
        {3, 4, u"Tarih Aralığı :10/06/2025 - 14/06/2025"_s},
        {5, 1, u"Vade"_s},
        {5, 6, u"İşlem"_s},
        {6, 1, u"10/06/2025"_s},
        {6, 4, u"40.00"_s},
        {6, 6, u"CARİ"_s},
        {9, 4, u"750.00"_s},
        // Open rows count too.
        {10, 2, u"Toplamlar:"_s},
        {10, 3, u"80.00"_s},
        {10, 4, u"815.00"_s},
    };
    for (const auto &[r, c, text] : expected)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;

    // The monthly print: every row with the same totals and the period.
    QList<QStringList> monthRows;
    const PaymentPlan june = month();
    for (const PlanRow &r : june.rows)
        monthRows << planRowCells(r, 2).mid(0, PlanColumnCount - 1);
    const ReportTables monthly = MonthlyPrintTables(monthRows, june.totals, PlanToday);
    ASSERT_EQ(monthly[0].second.size(), june.rows.size());
    for (const QVariantMap &r : monthly[0].second) {
        EXPECT_EQ(r[u"donem"_s].toString(), u"Haziran & 2025"_s);
        EXPECT_EQ(r[u"tode"_s].value<Money>().format(2), u"2,115.00"_s);
        EXPECT_EQ(r[u"ttah"_s].value<Money>().format(2), u"370.00"_s);
        EXPECT_EQ(r[u"odenen"_s].value<Money>().format(2), u"65.00"_s);
        EXPECT_EQ(r[u"tahsilat"_s].value<Money>().format(2), u"190.00"_s);
    }
    EXPECT_EQ(monthly[0].second.first()[u"ack"_s].toString(), u"HALK-KOBİTaksit:1 Taksit Tutarı :1,000.00"_s);
}

} // namespace
} // namespace zepo::test
