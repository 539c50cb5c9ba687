// A surcharge on what accounts owe: which accounts are offered, the amounts shown before the
// save, and the save's numbering, rounding and refusals.
#include "../entry_fixture.h"
#include "accounts/surcharge/balance_surcharge.h"

using namespace zepo;
using namespace zepo::accounts;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class SurchargeTest : public ::testing::Test
{
protected:
    void card(const char *code, const char *balance, const char *blackListed = "H",
              const char *branch = "MERKEZ", std::array<const char *, 3> groups = {"", "", ""}) const
    {
        db.insert(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, QString::fromUtf8(code)},
                   {u"firmaismi"_s, QString::fromUtf8(code) + u" TİCARET"_s},
                   {u"adsoyad"_s, u"YETKİLİ"_s},
                   {u"sube"_s, u"TL"_s},
                   {u"kara"_s, QString::fromUtf8(blackListed)},
                   {u"b1"_s, QString::fromUtf8(branch)},
                   {u"grup1"_s, QString::fromUtf8(groups[0])},
                   {u"grup2"_s, QString::fromUtf8(groups[1])},
                   {u"grup3"_s, QString::fromUtf8(groups[2])},
                   {u"borc"_s, amountOf(balance)},
                   {u"alacak"_s, amountOf("0")},
                   {u"bakiye"_s, amountOf(balance)}});
    }
    QVariantMap cardRow(const QString &code) const { return db.card(code); }
    SurchargeRequest request(QStringList marked) const
    {
        return {u"ZAM"_s, QDate(2025, 6, 10), u"5"_s, std::move(marked)};
    }

    DialogsScope d;
    EntryDatabases db {true};
    SurchargeSession session {db.shared(), db.firm(), 0, true, 2, u"ali"_s};
};

QStringList codes(const SurchargeList &list)
{
    QStringList out;
    for (const SurchargeRow &r : list.rows)
        out << r.code;
    return out;
}

} // namespace

TEST_F(SurchargeTest, OffersAccountsOffTheBlackListOwingMoreThanOneByBranchAndGroups)
{
    card("A", "500", "H", "MERKEZ", {"X", "", "Z"});
    card("B", "1");
    card("C", "300", "E");
    card("D", "200", "H", "ŞUBE2", {"X", "", "Y"});
    card("E", "100", "H", "MERKEZ", {"X", "Q", "Z"});
    const struct
    {
        const char *branch;
        SurchargeGroups groups;
        QStringList expected;
    } cases[] = {
        {"-", {}, {u"A"_s, u"D"_s, u"E"_s}},
        {"MERKEZ", {}, {u"A"_s, u"E"_s}},
        {"ŞUBE2", {}, {u"D"_s}},
        {"-", {u"X"_s, {}, u"Z"_s}, {u"A"_s, u"E"_s}},
        {"-", {{}, u"Q"_s, {}}, {u"E"_s}},
        {"-", {u"X'"_s, {}, {}}, {}},
    };
    for (const auto &c : cases) {
        const SurchargeList list = FillSurchargeList(db.shared(), QString::fromUtf8(c.branch), c.groups);
        EXPECT_TRUE(list.error.isEmpty()) << list.error.toStdString();
        EXPECT_EQ(codes(list), c.expected) << c.branch << " " << c.groups.group1.toStdString();
    }
}

TEST_F(SurchargeTest, PreviewShowsTheAddedAmountsOfTheMarkedRowsOnly)
{
    QList<SurchargeRow> rows {{u"A"_s, {}, {}, m("1234.5678"), true},
                              {u"B"_s, {}, {}, m("1000"), false},
                              {u"C"_s, {}, {}, m("200"), true}};
    const SurchargeTotals totals = PreviewSurcharge(rows, m("5"));
    EXPECT_EQ(rows[0].added, m("61.7284"));
    EXPECT_EQ(rows[0].total, m("1296.2962"));
    EXPECT_FALSE(rows[1].added);
    EXPECT_EQ(totals.added, m("71.7284"));
    EXPECT_EQ(totals.total, m("1506.2962"));
    EXPECT_EQ(surchargeOf(m("0.0001"), m("50")), m("0.0001"));
    EXPECT_EQ(surchargeOf(m("0.0001"), m("49")), Money());
}

TEST_F(SurchargeTest, EachMarkedRowKeepsItsNumberAndTheCardTakesTheUnroundedAmount)
{
    db.setCounter("100");
    card("Z", "0");
    card("A", "1234.5678");
    card("B", "200");
    d->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    const postings::PostingOutcome r = ApplyBalanceSurcharge(request({u"Z"_s, u"A"_s, u"B"_s}), session);
    ASSERT_TRUE(r.booked()) << r.message.toStdString();
    ASSERT_EQ(d->entries.size(), 3);
    EXPECT_EQ(d->entries[2].defaultAnswer, Answer::No);
    EXPECT_EQ(db.counter(), m("105"));

    const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"belge"_s].toString(), u"Ç-NK-102-0-0-A-0-0-0"_s);
    EXPECT_EQ(money(rows[0][u"kayitno"_s]), m("102"));
    EXPECT_EQ(money(rows[0][u"borc"_s]), m("61.73"));
    EXPECT_EQ(money(rows[0][u"tutar"_s]), m("61.73"));
    EXPECT_EQ(money(rows[0][u"alacak"_s]), Money());
    EXPECT_EQ(rows[0][u"stokismi"_s].toString(), u"% 5 ZAM Farkı"_s);
    EXPECT_EQ(rows[0][u"fisno"_s].toString(), u"-"_s);
    EXPECT_EQ(rows[0][u"kayit"_s].toString(), u"2"_s);
    EXPECT_EQ(money(rows[0][u"transfer"_s]), Money());
    EXPECT_EQ(rows[0][u"islem"_s].toString(), u"ÇIKAN"_s);
    EXPECT_EQ(rows[0][u"fad"_s].toString(), u"A TİCARET"_s);
    EXPECT_EQ(rows[1][u"belge"_s].toString(), u"Ç-NK-103-0-0-B-0-0-0"_s);
    EXPECT_EQ(money(rows[1][u"borc"_s]), m("10"));

    EXPECT_EQ(money(cardRow(u"A"_s)[u"borc"_s]), m("1296.2962"));
    EXPECT_EQ(money(cardRow(u"A"_s)[u"bakiye"_s]), m("1296.2962"));
    EXPECT_EQ(money(cardRow(u"Z"_s)[u"bakiye"_s]), Money());
    EXPECT_TRUE(db.firmRows(u"user_log"_s).isEmpty());
}

TEST_F(SurchargeTest, ANoOrAMissingPieceWritesNothing)
{
    db.setCounter("100");
    card("A", "1000");
    const QStringList before = db.snapshot();

    d->answers = {Answer::Yes, Answer::Yes, Answer::No};
    EXPECT_FALSE(ApplyBalanceSurcharge(request({u"A"_s}), session).booked());
    EXPECT_TRUE(d->answers.isEmpty());

    // None of these asks anything.
    const std::function<void(SurchargeRequest &, SurchargeSession &)> missing[] = {
        [](SurchargeRequest &, SurchargeSession &s) { s.firmLocked = 1; },
        [](SurchargeRequest &, SurchargeSession &s) { s.rightMovements = false; },
        [](SurchargeRequest &r, SurchargeSession &) { r.kind.clear(); },
        [](SurchargeRequest &r, SurchargeSession &) { r.date = QDate(); },
        [](SurchargeRequest &r, SurchargeSession &) { r.rateText = u"0"_s; },
        [](SurchargeRequest &r, SurchargeSession &) { r.rateText = u"beş"_s; },
        [](SurchargeRequest &r, SurchargeSession &) { r.marked.clear(); },
    };
    for (const auto &change : missing) {
        SurchargeRequest r = request({u"A"_s});
        SurchargeSession s = session;
        change(r, s);
        EXPECT_FALSE(ApplyBalanceSurcharge(r, s).booked());
    }
    EXPECT_EQ(d->entries.size(), 3);
    EXPECT_EQ(db.snapshot(), before);
}
