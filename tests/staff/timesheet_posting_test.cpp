// A month's timesheet posted to the staff accounts and taken back: the stored rows, one credit a
// staff member with pay numbered from one block, re-postings, the locks and a card gone meanwhile.
#include "core/db/params.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "staff/timesheet/timesheet_posting.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kAfter(2025, 8, 1);

class TimesheetPostingTest : public ::testing::TestWithParam<bool>
{
protected:
    TimesheetPostingTest()
        : db(GetParam())
    {
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"puantaj"_s)));
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 5000"_s).ok);
    }

    // `rows` daily-paid staff at 100 a day of 8 hours; row i (from 1) works i days, every third
    // none; their cards exist.
    TimesheetMonth month(const QDate &first, int rows)
    {
        TimesheetMonth m;
        m.first = first;
        for (int i = 1; i <= rows; ++i) {
            TimesheetRow r;
            r.code = u"%1"_s.arg(i, 4, 10, QLatin1Char('0'));
            r.name = u"PERSONEL %1"_s.arg(i);
            r.normalHours = u"8"_s;
            r.basis = u"GÜNLÜK"_s;
            r.salary = u"100.00"_s;
            r.hired = u"01/01/2000"_s;
            r.left = u"01/01/2050"_s;
            if (i % 3)
                for (int d = 1; d <= i; ++d)
                    r.cells[d - 1] = u"8"_s;
            m.rows << r;
            db.card(r.code, r.name, u"MERKEZ"_s);
        }
        return m;
    }
    StaffOutcome post(TimesheetMonth &m, StaffWork w = {})
    {
        if (!w.shared.isOpen())
            w = db.ledgerWork();
        dialogs->answers = {Answer::Yes};
        return PostTimesheetPay(w, m, kAfter);
    }
    // kno, kod, alacak, tarih, belge of the timesheet credits.
    QList<QStringList> credits() const
    {
        QList<QStringList> out;
        for (const Row &r : db.shared().rows(u"SELECT kno, kod, alacak, tarih, belge, ack, fis, mtar FROM "
                                             "personelhareket WHERE islem = 'PUANTAJ' ORDER BY kno"_s))
            out << QStringList {QString::number(PostingNo::of(r.value(0)).value()),
                                r.value(1).toString(),
                                ToMoney(r.value(2)).toPlainString(),
                                formatShortDate(dateOf(r.value(3))),
                                r.value(4).toString(),
                                r.value(5).toString(),
                                r.value(6).toString(),
                                r.value(7).toString()};
        return out;
    }
    qint64 counter() const
    {
        return PostingNo::of(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value).value();
    }
    int count(const QString &sql) const { return db.shared().scalar(sql).value.toInt(); }

    DialogsScope dialogs;
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, TimesheetPostingTest, ::testing::Bool(), homeName);

TEST_P(TimesheetPostingTest, CreditsEveryPayFromOneBlockAndReplacesThemOnARepost)
{
    TimesheetMonth m = month(QDate(2025, 6, 1), 12);
    ASSERT_TRUE(post(m).done());
    EXPECT_EQ(dialogs->entries[0].text,
              u"Seçilen Puantaj Ücretleri Personel Hesaplarına İşlenecektir! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));
    QList<QStringList> c = credits();
    ASSERT_EQ(c.size(), 8); // rows 3, 6, 9 and 12 earn nothing
    EXPECT_EQ(c[0],
              (QStringList {u"5001"_s, u"0001"_s, u"100"_s, u"30/06/2025"_s, u"G-5001-0-0-0001"_s,
                            u"Haziran 2025 - Personel Puantaj"_s, u"MAAŞ"_s, u"0"_s}));
    EXPECT_EQ(c[2][0], u"5004"_s);
    EXPECT_EQ(c.last()[0], u"5011"_s);
    EXPECT_EQ(c.last()[2], u"1100"_s);
    EXPECT_EQ(counter(), 5013);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM puantaj"_s), 12);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT g5 FROM puantaj WHERE kod = '0005'"_s).value),
              Money::fromInt(8));
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT tutar FROM puantaj WHERE kod = '0005'"_s).value),
              Money::fromInt(500));

    // Another kind of credit in the month stays through a repost, not through the month's delete.
    insertRow(db.shared(), u"personelhareket"_s,
              {{u"kod"_s, u"0001"_s},
               {u"islem"_s, u"PUANTAJ"_s},
               {u"ack"_s, u"Haziran 2025 - Avans"_s},
               {u"tarih"_s, QDate(2025, 6, 10)},
               {u"alacak"_s, money("7")},
               {u"kno"_s, 99}});
    m.rows[0].cells[1] = u"4"_s; // 150 now
    ASSERT_TRUE(post(m).done());
    c = credits();
    ASSERT_EQ(c.size(), 9);
    EXPECT_EQ(c[0][0], u"99"_s);
    EXPECT_EQ(c[1],
              (QStringList {u"5014"_s, u"0001"_s, u"150"_s, u"30/06/2025"_s, u"G-5014-0-0-0001"_s,
                            u"Haziran 2025 - Personel Puantaj"_s, u"MAAŞ"_s, u"0"_s}));
    EXPECT_EQ(counter(), 5026);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM puantaj"_s), 12);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = '0001'"_s).value),
              Money::fromInt(157));
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT bakiye FROM personeltanit WHERE kod = '0002'"_s).value),
              Money::fromInt(-200));

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(DeleteTimesheetMonth(db.ledgerWork(), QDate(2025, 6, 20)).done());
    EXPECT_EQ(dialogs->entries.size(), 7);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM personelhareket"_s), 0);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM puantaj"_s), 0);
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT alacak FROM personeltanit WHERE kod = '0001'"_s).value),
              Money());
}

TEST_P(TimesheetPostingTest, ARepostLeavesEveryCardEqualToItsMovements)
{
    TimesheetMonth m = month(QDate(2025, 6, 1), 5);
    ASSERT_TRUE(post(m).done());
    // 0002 earns nothing now, 0003 something, 0004 more: each card ends as its rows say.
    std::fill(m.rows[1].cells.begin(), m.rows[1].cells.end(), QString());
    m.rows[2].cells[0] = u"8"_s;
    m.rows[3].cells[4] = u"8"_s;
    ASSERT_TRUE(post(m).done());
    const struct
    {
        const char *code, *credit;
    } cards[] = {{"0001", "100"}, {"0002", "0"}, {"0003", "100"}, {"0004", "500"}, {"0005", "500"}};
    for (const auto &c : cards) {
        const Rows card = db.shared().rows(u"SELECT alacak, borc, bakiye FROM personeltanit WHERE kod = ?"_s,
                                           {QString::fromLatin1(c.code)});
        ASSERT_EQ(card.size(), 1) << c.code;
        const Money credit = *Money::parse(QString::fromLatin1(c.credit));
        EXPECT_EQ(ToMoney(card[0][0]), credit) << c.code;
        EXPECT_EQ(ToMoney(card[0][1]), Money()) << c.code;
        EXPECT_EQ(ToMoney(card[0][2]), -credit) << c.code;
    }
}

TEST_P(TimesheetPostingTest, FebruaryIsCreditedOnItsLastDayAndStoresOnlyItsDays)
{
    for (const auto &[year, day] : {std::pair {2026, u"28/02/2026"_s}, std::pair {2028, u"29/02/2028"_s}}) {
        TimesheetMonth m = month(QDate(year, 2, 1), 1);
        for (QString &cell : m.rows[0].cells)
            cell = u"8"_s;
        ASSERT_TRUE(post(m).done());
        EXPECT_EQ(credits().last()[3], day);
        const QString g29 = u"SELECT g29 FROM puantaj WHERE tarih >= ? AND tarih < ?"_s;
        const QVariant stored = db.shared().scalar(g29, {QDate(year, 2, 1), QDate(year, 3, 1)}).value;
        EXPECT_EQ(stored.isNull(), year == 2026) << year;
        EXPECT_TRUE(db.shared()
                        .scalar(u"SELECT g30 FROM puantaj WHERE tarih >= ? AND tarih < ?"_s,
                                {QDate(year, 2, 1), QDate(year, 3, 1)})
                        .value.isNull());
        db.shared().exec(u"DELETE FROM personeltanit"_s);
    }
}

TEST_P(TimesheetPostingTest, TheMonthIsStoredAtMidnightAndOlderBareDatesAreTakenOver)
{
    // Older rows hold the bare date: June's of the first staff member, and one of July.
    for (const QDate &first : {QDate(2025, 6, 1), QDate(2025, 7, 1)})
        insertRow(
            db.shared(), u"puantaj"_s,
            {{u"kod"_s, u"0001"_s}, {u"ad"_s, u"PERSONEL 1"_s}, {u"tarih"_s, first}, {u"g1"_s, money("3")}});
    TimesheetMonth m = month(QDate(2025, 6, 1), 2);
    ASSERT_TRUE(post(m).done());
    const auto stored = [&](const char *where, const QVariantList &params = {}) {
        return db.shared()
            .scalar(u"SELECT COUNT(*) FROM puantaj WHERE "_s + QString::fromLatin1(where), params)
            .value.toInt();
    };
    EXPECT_EQ(stored("tarih = ?", {dayParam(QDate(2025, 6, 1))}), 2) << "June's rows, the older one too";
    EXPECT_EQ(stored("kod = '0001'"), 2) << "June's older row updated, not doubled";
    EXPECT_EQ(stored("g1 = 3"), 1) << "July's row untouched";

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_TRUE(DeleteTimesheetMonth(db.ledgerWork(), QDate(2025, 6, 1)).done());
    EXPECT_EQ(stored("1 = 1"), 1);
    EXPECT_EQ(stored("g1 = 3"), 1) << "July's row stays";
}

TEST_P(TimesheetPostingTest, NothingIsWrittenWhenRefused)
{
    TimesheetMonth m = month(QDate(2025, 6, 1), 3);
    const QStringList before = db.snapshot();

    m.view = TimesheetView::Hours;
    EXPECT_EQ(post(m).kind, StaffOutcome::Kind::Ignored);
    m.view = TimesheetView::TotalHours;
    EXPECT_TRUE(dialogs->entries.isEmpty()) << "no question in the other views";

    dialogs->answers = {Answer::No};
    EXPECT_EQ(PostTimesheetPay(db.ledgerWork(), m, kAfter).kind, StaffOutcome::Kind::Ignored);

    StaffWork locked = db.ledgerWork();
    locked.firmLocked = 1;
    EXPECT_EQ(post(m, locked).kind, StaffOutcome::Kind::Ignored);
    StaffWork closed = db.ledgerWork();
    closed.closedPeriodDate = QDate(2025, 6, 30);
    const StaffOutcome refused = post(m, closed);
    EXPECT_EQ(refused.kind, StaffOutcome::Kind::Refused);
    EXPECT_EQ(refused.message, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeleteTimesheetMonth(closed, QDate(2025, 6, 1)).kind, StaffOutcome::Kind::Refused);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_EQ(DeleteTimesheetMonth(db.ledgerWork(), QDate(2025, 6, 1)).kind, StaffOutcome::Kind::Ignored);

    // A card deleted after the build.
    ASSERT_TRUE(db.shared().exec(u"DELETE FROM personeltanit WHERE kod = '0002'"_s).ok);
    const QStringList withoutCard = db.snapshot();
    const StaffOutcome gone = post(m);
    EXPECT_EQ(gone.kind, StaffOutcome::Kind::Refused);
    EXPECT_TRUE(gone.message.contains(u"0002"_s)) << gone.message.toStdString();
    EXPECT_EQ(db.snapshot(), withoutCard);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM puantaj"_s), 0);
    EXPECT_NE(before, withoutCard);
}

} // namespace
