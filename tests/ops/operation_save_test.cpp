// Saving and deleting rows of the day sheet: the checks that refuse a save, the rows and crew
// written, and the crew links a delete clears.
#include "ops/daily/operation_save.h"
#include "ops_fixture.h"

using namespace zepo;
using namespace zepo::ops;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class OperationSaveTest : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        staff(u"P1"_s, u"ALİ"_s);
    }
    static OperationDayRow typed(const QString &voucher, const QString &start = u"09:00"_s)
    {
        OperationDayRow r;
        r.voucher = voucher;
        r.plate = u"34 AB 12"_s;
        r.vehicleNo = Money::fromInt(4);
        r.start = start;
        r.end = u"18:00"_s;
        r.account = u"120.01"_s;
        r.site = u"KARTAL"_s;
        r.work = u"KAZI"_s;
        r.amount = Money::fromInt(1000);
        return r;
    }
    SaveResult save(QList<OperationDayRow> rows, DayMode mode = DayMode::New)
    {
        return SaveOperationRows(session(), day(), rows, mode, CrewDay::load(shared(), day()));
    }
    qint64 operations() { return count(firm(), u"SELECT COUNT(*) FROM arac_operasyon"_s); }
    DialogsScope dialogs;
};

TEST_F(OperationSaveTest, RefusedSavesWriteNothing)
{
    operation(u"77"_s, "5", {}, u"18:00"_s, day().addDays(-3));
    const struct
    {
        const char *name;
        QList<OperationDayRow> rows;
        QString message; // empty: stops without one
        GridCursor cursor;
    } cases[] = {
        {"a short start time", {typed(u"1"_s), typed(u"2"_s, u"9:00"_s)}, u"Saat Girin!"_s, {1, 2}},
        {"a number of another day", {typed(u"77"_s)}, u"Bu Fiş Numarası Önceden Kaydedilmiş!"_s, {}},
        {"one number twice", {typed(u"5"_s), typed(u"5"_s)}, QString(), {0, 0}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        dialogs->entries.clear();
        const SaveResult r = save(c.rows);
        EXPECT_FALSE(r.saved);
        EXPECT_EQ(r.cursor.row, c.cursor.row);
        EXPECT_EQ(r.cursor.column, c.cursor.column);
        if (c.message.isEmpty())
            EXPECT_TRUE(dialogs->entries.isEmpty());
        else
            EXPECT_TRUE(dialogs->said(c.message));
        EXPECT_EQ(operations(), 1);
        EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel"_s), 0);
    }
}

TEST_F(OperationSaveTest, NewRowsAndTheCrewGoInCleaned)
{
    OperationDayRow r = typed(u" 12'"_s);
    r.site = u"KAR'TAL\r"_s;
    EXPECT_TRUE(save({r, typed(u"13"_s)}).saved);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    EXPECT_EQ(operations(), 2);
    const NamedRow stored = firm().selectRow(u"arac_operasyon"_s, {{u"fis"_s, u"12"_s}});
    EXPECT_EQ(stored.value(u"calisma_yeri"_s).toString(), u"KARTAL"_s);
    EXPECT_EQ(ToMoney(stored.value(u"tutar"_s)), Money::fromInt(1000));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE kod = 'P1'"_s), 1);
}

TEST_F(OperationSaveTest, ACorrectionKeepsItsOwnNumberAndFailsWhenDeletedMeanwhile)
{
    operation(u"12"_s, "1000", u"120.01"_s);
    OperationDayRow r = typed(u"12"_s);
    r.id = firm().scalar(u"SELECT id FROM arac_operasyon"_s).value.toLongLong();
    r.amount = Money::fromInt(1500);
    EXPECT_TRUE(save({r}, DayMode::Correction).saved);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon WHERE tutar = 1500"_s), 1);

    ASSERT_TRUE(firm().exec(u"DELETE FROM arac_operasyon"_s));
    EXPECT_FALSE(save({r}, DayMode::Correction).saved);
    EXPECT_TRUE(dialogs->said(u"Kayıt Silinmiş !"_s));
    EXPECT_EQ(operations(), 0);
}

TEST_F(OperationSaveTest, DeletingClearsTheCrewLinksOfTheDayOnly)
{
    operation(u"12"_s, "1000", u"120.01"_s);
    operation(u"13"_s, "500", u"120.01"_s);
    operation(u"12"_s, "800", u"120.01"_s, u"-"_s); // a bus voucher with the same number
    crewRow(u"P1"_s, u"ALİ"_s, {u"12"_s, u"13"_s});
    crewRow(u"P2"_s, u"VELİ"_s, {u"12"_s, u"-"_s, u"-"_s}, true);
    OperationDay d = LoadOperationDay(session(), day());
    ASSERT_EQ(d.rows.size(), 2);

    dialogs->answers = {Answer::No};
    EXPECT_FALSE(DeleteOperationRow(session(), day(), d.rows[0], DayMode::Viewing, false));
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(operations(), 3);

    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(DeleteOperationRow(session(), day(), d.rows[0], DayMode::Viewing, false));
    EXPECT_EQ(operations(), 2);
    EXPECT_EQ(
        count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE kod = 'P1' AND f1 = '' AND f2 = '13'"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel WHERE kod = 'P2' AND f1 = '12'"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = 'SİL'"_s), 1);

    d = LoadOperationDay(session(), day());
    ASSERT_EQ(d.rows.size(), 1);
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(DeleteOperationRow(session(), day(), d.rows[0], DayMode::Viewing, true));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_personel"_s), 1); // the voucher's crew stays
    EXPECT_EQ(operations(), 1);
}

TEST_F(OperationSaveTest, PostedRowsAreNotDeletedAndNewRowsLeaveTheGridOnly)
{
    operation(u"12"_s, "1000", u"120.01"_s, u"18:00"_s, day(), 5);
    OperationDay d = LoadOperationDay(session(), day());
    EXPECT_FALSE(DeleteOperationRow(session(), day(), d.rows[0], DayMode::Viewing, true));
    EXPECT_TRUE(dialogs->said(u"Sonuçlanmış Operasyon Buradan Silinmez!"_s));
    EXPECT_FALSE(DeleteOperationRow(session(), day(), typed(u"1"_s), DayMode::Correction, true));

    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(DeleteOperationRow(session(), day(), typed(u"1"_s), DayMode::New, true));
    EXPECT_EQ(operations(), 1);
}

} // namespace
