// Duty and holiday periods with their allowances: saved over both databases in one unit, listed
// apart from the till's open sale, and deleted with only their own allowances.
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "staff/timesheet/duty_allowances.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kFrom(2025, 6, 10);

class DutyAllowanceTest : public ::testing::TestWithParam<bool>
{
protected:
    DutyAllowanceTest()
        : db(GetParam())
    {
        EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(u"rkasa"_s)));
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 5000"_s).ok);
        for (const auto &[code, name, kind] :
             {std::tuple {"0001", "CEMAL", "Saha"}, std::tuple {"0002", "AYŞE", "Saha"},
              std::tuple {"0003", "OFİS", "Büro"}, std::tuple {"0004", "BURAK", ""}})
            insertRow(db.shared(), u"personeltanit"_s,
                      {{u"kod"_s, QString::fromLatin1(code)},
                       {u"ad"_s, QString::fromUtf8(name)},
                       {u"grup"_s, u"MERKEZ"_s},
                       {u"uyruk"_s, QString::fromUtf8(kind)}});
    }
    DutyAllowance allowance(const char *travel, const char *pocket, QList<int> marked = {1, 2, 3})
    {
        DutyAllowance a;
        a.kind = u"ŞEHİRDIŞI GÖREVİ"_s;
        a.from = kFrom;
        a.to = kFrom.addDays(2);
        a.travel = QString::fromLatin1(travel);
        a.pocket = QString::fromLatin1(pocket);
        a.text = u"Ankara şantiyesi beton dökümü ve kalıp sökümü için görevlendirme yazısı"_s;
        QString error;
        a.staff = dutyStaffChoices(db.shared(), &error);
        for (int i : marked)
            a.staff[i - 1].marked = true;
        return a;
    }
    int count(const Database &d, const QString &sql) const { return d.scalar(sql).value.toInt(); }
    qint64 counter() const
    {
        return PostingNo::of(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value).value();
    }

    DialogsScope dialogs;
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, DutyAllowanceTest, ::testing::Bool(), homeName);

TEST_P(DutyAllowanceTest, APeriodCreditsItsStaffFromOneBlock)
{
    QString error;
    const QList<DutyStaff> choices = dutyStaffChoices(db.shared(), &error);
    ASSERT_EQ(choices.size(), 3);
    EXPECT_EQ(choices[0].name, u"AYŞE"_s);
    EXPECT_EQ(choices[2].name, u"CEMAL"_s);

    ASSERT_TRUE(SaveDutyAllowance(db.ledgerWork(), allowance("500", "")).done());
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    const Row period
        = db.firm().rows(u"SELECT id, mkod, mad, islem, tutar, kno, ack, msad FROM rkasa"_s).value(0);
    const QString id = period.value(0).toString();
    EXPECT_EQ(period.value(2).toString(), u"-0002-0004-0001-"_s);
    EXPECT_EQ(period.value(3).toString(), u"-"_s);
    EXPECT_EQ(ToMoney(period.value(4)), Money::fromInt(500));
    EXPECT_EQ(ToMoney(period.value(5)), Money());
    EXPECT_EQ(period.value(7).toString(), allowance("", "").text);
    EXPECT_EQ(counter(), 5004);

    const Rows credits = db.shared().rows(
        u"SELECT kno, kod, islem, alacak, tutarf, fis, belge, ack, tarih FROM personelhareket ORDER BY kno"_s);
    ASSERT_EQ(credits.size(), 3);
    EXPECT_EQ(PostingNo::of(credits[0].value(0)).value(), 5001);
    EXPECT_EQ(credits[0].value(1).toString(), u"0002"_s);
    EXPECT_EQ(credits[0].value(2).toString(), u"HARCIRAH"_s);
    EXPECT_EQ(ToMoney(credits[0].value(3)), Money::fromInt(500));
    EXPECT_EQ(credits[0].value(4).toString(), id);
    EXPECT_EQ(credits[0].value(5).toString(), id);
    EXPECT_EQ(credits[2].value(6).toString(), u"G-5003-0-0-0001"_s);
    EXPECT_EQ(credits[0].value(7).toString(),
              u"ŞEHİRDIŞI GÖREVİ - HARCIRAH "_s + allowance("", "").text.left(50));
    EXPECT_EQ(dateOf(credits[0].value(8)), kFrom);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = '0004'"_s).value),
              Money::fromInt(500));

    // Both amounts empty: the period alone, its numbers drawn all the same.
    ASSERT_TRUE(SaveDutyAllowance(db.ledgerWork(), allowance("", "abc", {2})).done());
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM rkasa"_s), 2);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM personelhareket"_s), 3);
    EXPECT_EQ(counter(), 5008);

    const QList<DutyPeriod> listed = dutyPeriods(db.firm(), db.shared(), &error);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[1].names, u"AYŞE-BURAK-CEMAL-"_s);
}

TEST_P(DutyAllowanceTest, BadInputAndLocksWriteNothing)
{
    const QStringList before = db.snapshot();
    const auto refused = [&](const DutyAllowance &a, const StaffWork &w, const QString &message) {
        const StaffOutcome o = SaveDutyAllowance(w, a);
        EXPECT_EQ(o.message, message);
        EXPECT_FALSE(o.done());
    };
    refused(allowance("500", "100", {}), db.ledgerWork(), u"Personel Seçilmemiş!"_s);
    DutyAllowance backwards = allowance("500", "100");
    backwards.to = backwards.from.addDays(-1);
    refused(backwards, db.ledgerWork(), u"Tarihleri Kontrol Edin!"_s);
    StaffWork closed = db.ledgerWork();
    closed.closedPeriodDate = kFrom;
    refused(allowance("500", "100"), closed, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    StaffWork locked = db.ledgerWork();
    locked.firmLocked = 1;
    refused(allowance("500", "100"), locked, QString());
    // A failure in the shared half takes the period back too.
    StaffWork failing = db.ledgerWork();
    failing.beforeOwner = [](const QString &owner) { return owner == u"other"_s ? u"kesildi"_s : QString(); };
    refused(allowance("500", "100"), failing, u"Kayıt Yapılamadı!\nkesildi"_s);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM rkasa"_s), 0);

    DutyAllowance oneDay = allowance("500", "100", {1});
    oneDay.to = oneDay.from;
    EXPECT_TRUE(SaveDutyAllowance(db.ledgerWork(), oneDay).done());
}

TEST_P(DutyAllowanceTest, ADeleteTakesOnlyItsOwnAllowances)
{
    ASSERT_TRUE(SaveDutyAllowance(db.ledgerWork(), allowance("500", "50")).done());
    QString error;
    const DutyPeriod period = dutyPeriods(db.firm(), db.shared(), &error).value(0);
    const QString id = QString::number(period.id);
    // The till's open sale, a timesheet credit, and another firm's allowance under the same id.
    insertRow(db.firm(), u"rkasa"_s,
              {{u"mkod"_s, u"BAYRAM"_s}, {u"mad"_s, u"-0001-"_s}, {u"islem"_s, u"0"_s}, {u"tarih"_s, kFrom}});
    insertRow(
        db.shared(), u"personelhareket"_s,
        {{u"kod"_s, u"0001"_s}, {u"islem"_s, u"PUANTAJ"_s}, {u"tarih"_s, kFrom}, {u"alacak"_s, money("9")}});
    insertRow(db.shared(), u"personelhareket"_s,
              {{u"kod"_s, u"0001"_s},
               {u"islem"_s, u"HARCIRAH"_s},
               {u"tutarf"_s, id},
               {u"tarih"_s, QDate(2025, 3, 1)},
               {u"alacak"_s, money("70")}});
    ASSERT_EQ(dutyPeriods(db.firm(), db.shared(), &error).size(), 1) << "the open sale is not listed";
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM personelhareket"_s), 8);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(DeleteDutyAllowance(db.ledgerWork(), period).done());
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM personelhareket"_s), 8);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(DeleteDutyAllowance(db.ledgerWork(), period).done());
    EXPECT_TRUE(dialogs->said(u"Kayıt Silindi."_s));
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM rkasa"_s), 1);
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM rkasa WHERE islem = '0'"_s), 1);
    const Rows left = db.shared().rows(u"SELECT islem, alacak FROM personelhareket ORDER BY islem"_s);
    ASSERT_EQ(left.size(), 2);
    EXPECT_EQ(left[0].value(0).toString(), u"HARCIRAH"_s);
    EXPECT_EQ(left[1].value(0).toString(), u"PUANTAJ"_s);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = '0002'"_s).value),
              Money());
}

} // namespace
