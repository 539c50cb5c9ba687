// Collecting installments: how an amount spreads over the due days, the rows it books, what
// stops it without a trace, its deletion from the statement, and two stations paying at once.
#include "core/recalc/balances.h"
#include "installment_fixture.h"

#include <thread>

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class InstallmentPaymentTest : public ::testing::TestWithParam<bool>
{
protected:
    InstallmentPaymentTest()
    {
        db.setCounter("300");
        writeDays();
    }
    // An overpaid day before the open ones, which every payment passes over, then 100, 100, 50.
    void writeDays() const
    {
        day(QDate(2025, 6, 10), "0", "10", "-10");
        day(QDate(2025, 7, 10), "100", "0", "100");
        day(QDate(2025, 8, 10), "100", "0", "100");
        day(QDate(2025, 9, 10), "50", "0", "50");
    }
    void day(const QDate &date, const char *total, const char *paid, const char *left) const
    {
        db.insert(db.firm(), u"taksitler"_s,
                  {{u"kod"_s, u"C1"_s},
                   {u"tarih"_s, QDateTime(date, QTime(0, 0))},
                   {u"toptut"_s, amountOf(total)},
                   {u"odenen"_s, amountOf(paid)},
                   {u"kalan"_s, amountOf(left)}});
    }
    // The days as they were, nothing booked.
    void reset() const
    {
        for (const char *t : {"evraklar", "kasa"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM %1"_s.arg(QString::fromLatin1(t))).ok);
        ASSERT_TRUE(db.firm().exec(u"DELETE FROM taksitler"_s).ok);
        ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
        db.setCounter("300");
        writeDays();
    }
    InstallmentOutcome pay(const char *amount, const EntrySession &s) const
    {
        return PayInstallments({account, QString::fromUtf8(amount), u"TEMMUZ"_s}, s);
    }
    InstallmentOutcome pay(const char *amount) const { return pay(amount, session); }
    // Paid and open amounts of the days, in the order written: oldest first.
    QList<std::pair<Money, Money>> days() const
    {
        QList<std::pair<Money, Money>> out;
        for (const QVariantMap &r : db.firmRows(u"taksitler"_s))
            out << std::pair {money(r[u"odenen"_s]), money(r[u"kalan"_s])};
        return out;
    }

    DialogsScope d;
    InstallmentDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

std::pair<Money, Money> paidLeft(const char *paid, const char *left)
{
    return {m(paid), m(left)};
}

} // namespace

// Oldest first, the day on which the open amounts reach the payment takes the rest; an
// overpayment closes every day and is booked whole.
TEST_P(InstallmentPaymentTest, APaymentSpreadsOverTheOpenDaysAndIsBookedWhole)
{
    struct Case
    {
        const char *amount;
        QList<std::pair<Money, Money>> days;
    };
    const Case cases[] = {
        {"250", {paidLeft("10", "-10"), paidLeft("100", "0"), paidLeft("100", "0"), paidLeft("50", "0")}},
        {"60", {paidLeft("10", "-10"), paidLeft("60", "40"), paidLeft("0", "100"), paidLeft("0", "50")}},
        {"130.5",
         {paidLeft("10", "-10"), paidLeft("100", "0"), paidLeft("30.5", "69.5"), paidLeft("0", "50")}},
        {"400", {paidLeft("10", "-10"), paidLeft("100", "0"), paidLeft("100", "0"), paidLeft("50", "0")}},
    };
    for (const Case &c : cases) {
        const InstallmentOutcome r = pay(c.amount);
        ASSERT_TRUE(r.done()) << c.amount << r.reason.toStdString();
        EXPECT_EQ(r.number, 301) << c.amount;
        EXPECT_EQ(days(), c.days) << c.amount;

        const QVariant a = amountOf(c.amount);
        const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
        ASSERT_EQ(ledger.size(), 1) << c.amount;
        expectRow(ledger[0],
                  {{u"kayitno"_s, amountOf("301")},
                   {u"kasakayitno"_s, amountOf("301")},
                   {u"belge"_s, u"G-NK-301-0-0-0-006-0-301"_s},
                   {u"musterikodu"_s, u"C1"_s},
                   {u"tarih"_s, QDate(2025, 6, 15)},
                   {u"vadetarihi"_s, QDate(2025, 6, 15)},
                   {u"alacak"_s, a},
                   {u"borc"_s, amountOf("0")},
                   {u"tutar"_s, a},
                   {u"tutarf"_s, m(c.amount).format(2)},
                   {u"islem"_s, u"GİREN"_s},
                   {u"stokismi"_s, u"NAKİT /TAKSİT ÖDEMESİ TEMMUZ"_s},
                   {u"cekno"_s, u"TK"_s},
                   {u"kayit"_s, u"2"_s},
                   {u"fisno"_s, u"0"_s},
                   {u"stokkodu"_s, u"0"_s},
                   {u"fad"_s, u"ALFA TİCARET"_s},
                   {u"ad"_s, u"ALFA TİCARET YETKİLİ"_s},
                   {u"pbirim"_s, u"TL"_s}},
                  c.amount);
        const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
        ASSERT_EQ(cash.size(), 1) << c.amount;
        expectRow(cash[0],
                  {{u"kasakayitno"_s, amountOf("301")},
                   {u"giren"_s, a},
                   {u"cikan"_s, amountOf("0")},
                   {u"aciklama"_s, u"ALFA TİCARET YETKİLİ -TAKSİT"_s},
                   {u"tarih"_s, QDate(2025, 6, 15)},
                   {u"evrak no"_s, u"0"_s},
                   {u"tarihf"_s, u"CARİ"_s}},
                  c.amount);
        const QVariantMap card = db.card(u"C1"_s);
        EXPECT_EQ(money(card[u"alacak"_s]), m(c.amount)) << c.amount;
        EXPECT_EQ(money(card[u"bakiye"_s]), -m(c.amount)) << c.amount;
        EXPECT_EQ(db.counter(), m("301")) << c.amount;

        reset();
    }
}

// Deleting the payment's row on the statement gives the amount back to the days it paid and
// takes its cash row and its amount off the card.
TEST_P(InstallmentPaymentTest, DeletingThePaymentOnTheStatementGivesItBack)
{
    // The card's text copies keep the last raise's text: its amounts are compared instead.
    auto withoutCard = [this] {
        QStringList rows = db.everything();
        rows.removeIf([](const QString &r) { return r.startsWith(u"shared.musteri"_s); });
        return rows;
    };
    const QStringList before = withoutCard();
    ASSERT_TRUE(pay("130.5").done());
    d->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    const LedgerCommandResult r = DeleteLedgerRow(db.selection(u"C1"_s, u"G-NK-301-0-0-0-006-0-301"_s),
                                                  db.screen(u"C1"_s), db.deletion());
    ASSERT_EQ(r.outcome, LedgerCommandOutcome::Deleted) << r.message.toStdString();
    db.setCounter("300");
    ASSERT_TRUE(db.firm().exec(u"DELETE FROM user_log"_s).ok);
    EXPECT_EQ(withoutCard(), before);
    for (const char *total : {"borc", "alacak", "bakiye"})
        EXPECT_EQ(money(db.card(u"C1"_s)[QString::fromLatin1(total)]), Money()) << total;
}

// A locked firm and an amount that is no amount above 0 stop silently; with nothing open the
// payment is refused, and neither writes anything, the counters included.
TEST_P(InstallmentPaymentTest, StopsAndRefusalsWriteNothing)
{
    EntrySession locked = session;
    locked.firmLocked = 1;
    const QStringList before = db.everything();
    for (const char *amount : {"", "0", "-5", "on"}) {
        const InstallmentOutcome r = pay(amount);
        EXPECT_EQ(r.kind, InstallmentOutcome::Kind::Stopped) << amount;
        EXPECT_TRUE(r.message.isEmpty()) << amount;
    }
    EXPECT_EQ(pay("50", locked).kind, InstallmentOutcome::Kind::Stopped);
    EXPECT_EQ(db.everything(), before);

    ASSERT_TRUE(pay("250").done());
    const QStringList paid = db.everything();
    const InstallmentOutcome r = pay("20");
    EXPECT_EQ(r.kind, InstallmentOutcome::Kind::Stopped);
    EXPECT_EQ(r.message, u"Kalan Taksit Bulunamadı!!"_s);
    EXPECT_EQ(r.title, u"UYARI"_s);
    EXPECT_EQ(r.icon, Icon::Critical);
    EXPECT_EQ(db.everything(), paid);
}

// Two stations paying at once: each reads the days after the other's payment, so together they
// pay exactly what both paid and no amount twice.
TEST_P(InstallmentPaymentTest, TwoStationsPayingAtOnceBothCount)
{
    constexpr int perStation = 6;
    QString errors[2];
    auto station = [&](int who) {
        EntrySession own = session;
        own.shared = EntryDatabases::again(db.shared());
        own.firm = EntryDatabases::again(db.firm());
        for (int i = 0; i < perStation; ++i)
            if (const InstallmentOutcome r = pay(who == 0 ? "10" : "7", own); !r.done())
                errors[who] = r.reason + r.message;
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    // 102 paid: the first day's 100 and 2 of the second.
    EXPECT_EQ(days(),
              (QList<std::pair<Money, Money>> {paidLeft("10", "-10"), paidLeft("100", "0"),
                                               paidLeft("2", "98"), paidLeft("0", "50")}));
    EXPECT_EQ(db.sharedRows(u"evraklar"_s).size(), 2 * perStation);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"alacak"_s]), m("102"));
    EXPECT_EQ(db.counter(), Money::fromInt(300 + 2 * perStation));
}

// A payment and the deletion of an earlier one at once: the deletion gives its amount back on
// the days as the payment left them, so the days hold exactly what is still paid, and neither
// waits for the other for ever across the two databases.
TEST_P(InstallmentPaymentTest, APaymentAndADeletionAtOnceBothCount)
{
    constexpr int rounds = 6;
    QList<LedgerPass> earlier;
    for (int i = 0; i < rounds; ++i) {
        const InstallmentOutcome r = pay("10");
        ASSERT_TRUE(r.done());
        const QString code = u"G-NK-%1-0-0-0-006-0-%1"_s.arg(r.number);
        earlier << ledgerPassOf(db.selection(u"C1"_s, code), db.screen(u"C1"_s), db.deletion());
    }
    QString errors[2];
    auto paying = [&] {
        EntrySession own = session;
        own.shared = EntryDatabases::again(db.shared());
        own.firm = EntryDatabases::again(db.firm());
        for (int i = 0; i < rounds; ++i)
            if (const InstallmentOutcome r = pay("10", own); !r.done())
                errors[0] = r.reason + r.message;
    };
    auto deleting = [&] {
        const Database firm = EntryDatabases::again(db.firm());
        const Database shared = db.separateShared() ? EntryDatabases::again(db.shared()) : firm;
        for (const LedgerPass &pass : earlier) {
            PassReport report;
            if (const QString e = postAcross(firm, shared,
                                             [&](const Database &f, const Database &sh) {
                                                 return removeLedgerPosting(f, sh, pass, &report);
                                             });
                !e.isEmpty())
                errors[1] = e;
        }
    };
    std::thread first(paying), second(deleting);
    first.join();
    second.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    Money paid;
    for (const auto &[dayPaid, left] : days())
        paid += dayPaid;
    EXPECT_EQ(paid, m("10") + Money::fromInt(10 * rounds)); // the overpaid day's 10 and the payments left
    EXPECT_EQ(db.sharedRows(u"evraklar"_s).size(), rounds);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"alacak"_s]), Money::fromInt(10 * rounds));
}

INSTANTIATE_TEST_SUITE_P(Shared, InstallmentPaymentTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });
