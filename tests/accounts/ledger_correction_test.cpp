// The correction token: the old row goes only after the correction is saved and the entry
// screen has closed, and only while it is still the row that was corrected.
#include "accounts_fixture.h"
#include "core/ledger_correction.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

CorrectedLedgerRow oldRow(qint64 id)
{
    CorrectedLedgerRow r;
    r.id = id;
    r.kayitno = Money::fromInt(17);
    r.belge = u"G-NK-17-0-0-0042-0-0-17"_s;
    r.account = u"0042"_s;
    r.amount = Money::fromInt(250);
    r.dueDate = QDate(2025, 3, 1);
    return r;
}

enum class Step { Start, Save, Close, Take, Reset };

} // namespace

TEST(LedgerCorrectionTest, OnlyASavedAndClosedCorrectionYieldsItsRow)
{
    using State = LedgerCorrection::State;
    struct Case
    {
        const char *name;
        QList<Step> steps;
        State state;      // after the steps
        bool yields;      // a take() now gives the row
    };
    const Case cases[] = {
        {"nothing started", {}, State::None, false},
        {"started", {Step::Start}, State::Open, false},
        {"closed unsaved", {Step::Start, Step::Close}, State::None, false},
        {"saved, screen open", {Step::Start, Step::Save}, State::Saved, false},
        {"saved and closed", {Step::Start, Step::Save, Step::Close}, State::Ready, true},
        {"saved twice and closed", {Step::Start, Step::Save, Step::Save, Step::Close}, State::Ready, true},
        {"save without a start", {Step::Save, Step::Close}, State::None, false},
        {"taken once", {Step::Start, Step::Save, Step::Close, Step::Take}, State::None, false},
        {"take too early", {Step::Start, Step::Take, Step::Save, Step::Close}, State::Ready, true},
        {"reset", {Step::Start, Step::Save, Step::Close, Step::Reset}, State::None, false},
    };
    for (const Case &c : cases) {
        LedgerCorrection token;
        for (Step step : c.steps) {
            switch (step) {
            case Step::Start:
                EXPECT_TRUE(token.start(oldRow(5))) << c.name;
                break;
            case Step::Save:
                token.markSaved();
                break;
            case Step::Close:
                token.close();
                break;
            case Step::Take:
                token.take();
                break;
            case Step::Reset:
                token.reset();
                break;
            }
        }
        EXPECT_EQ(token.state(), c.state) << c.name;
        const std::optional<CorrectedLedgerRow> row = token.take();
        EXPECT_EQ(row.has_value(), c.yields) << c.name;
        if (row) {
            EXPECT_EQ(row->id, 5) << c.name;
        }
    }
}

TEST(LedgerCorrectionTest, OneCorrectionAtATime)
{
    LedgerCorrection &token = ledgerCorrection();
    token.reset();
    ASSERT_TRUE(token.start(oldRow(5)));
    EXPECT_FALSE(token.start(oldRow(6)));
    token.markSaved();
    EXPECT_FALSE(token.start(oldRow(6)));
    token.close();
    // The old row waits to be deleted before another correction can start.
    EXPECT_FALSE(token.start(oldRow(6)));
    EXPECT_EQ(token.take()->id, 5);
    EXPECT_TRUE(token.start(oldRow(6)));
    EXPECT_EQ(token.row()->id, 6);
    token.reset();
}

TEST_F(AccountsTest, TheCorrectedRowIsCheckedAgainstTheRowOnFile)
{
    insert(u"evraklar"_s, {{u"kayitno"_s, amount("17")},
                           {u"belge"_s, u"G-NK-17-0-0-0042-0-0-17"_s},
                           {u"musterikodu"_s, u"0042"_s},
                           {u"tutar"_s, amount("250")},
                           {u"vadetarihi"_s, QDateTime(QDate(2025, 3, 1), QTime(0, 0))}});
    const Database &db = shared.db();
    const qint64 id = db.scalar(u"SELECT max(id) FROM evraklar"_s).value.toLongLong();
    auto onFile = [&] { return db.selectRow(u"evraklar"_s, {{u"id"_s, id}}).values; };

    const CorrectedLedgerRow started = CorrectedLedgerRow::fromRow(onFile());
    CorrectedLedgerRow expected = oldRow(id);
    EXPECT_TRUE(started.matches(onFile()));
    EXPECT_TRUE(expected.matches(onFile()));

    // Changed meanwhile (another workstation's correction, say): not the row to delete.
    ASSERT_TRUE(db.exec(u"UPDATE evraklar SET tutar = ? WHERE id = ?"_s, {amount("251"), id}).ok);
    EXPECT_FALSE(started.matches(onFile()));
    ASSERT_TRUE(db.exec(u"UPDATE evraklar SET tutar = ?, vadetarihi = ? WHERE id = ?"_s,
                        {amount("250"), QDateTime(QDate(2025, 3, 2), QTime(0, 0)), id})
                    .ok);
    EXPECT_FALSE(started.matches(onFile()));
}
