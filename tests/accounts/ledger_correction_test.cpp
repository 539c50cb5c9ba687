// The correction token: open until the entry screen saves it (the save removes the old row) or
// abandons it; the old row is checked against the row on file.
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

enum class Step { Start, Save, Close, Reset };

} // namespace

TEST(LedgerCorrectionTest, OpenUntilSavedOrAbandoned)
{
    using State = LedgerCorrection::State;
    struct Case
    {
        const char *name;
        QList<Step> steps;
        State state; // after the steps
    };
    const Case cases[] = {
        {"nothing started", {}, State::None},
        {"started", {Step::Start}, State::Open},
        {"closed unsaved", {Step::Start, Step::Close}, State::None},
        {"saved", {Step::Start, Step::Save}, State::None},
        {"save without a start", {Step::Save}, State::None},
        {"reset", {Step::Start, Step::Reset}, State::None},
    };
    for (const Case &c : cases) {
        LedgerCorrection correction;
        QStringList removed;
        int followed = 0;
        for (Step step : c.steps) {
            switch (step) {
            case Step::Start:
                EXPECT_TRUE(correction.start(
                    oldRow(5),
                    [&](const Database &, const Database &, const CorrectedLedgerRow &row) {
                        removed << QString::number(row.id);
                        return QString();
                    },
                    [&] { ++followed; }))
                    << c.name;
                break;
            case Step::Save:
                EXPECT_EQ(correction.markSaved(), c.steps.first() == Step::Start) << c.name;
                break;
            case Step::Close:
                correction.close();
                break;
            case Step::Reset:
                correction.reset();
                break;
            }
        }
        EXPECT_EQ(correction.state(), c.state) << c.name;
        const bool open = c.state == State::Open;
        EXPECT_EQ(correction.entryEditMode(), open ? 1 : 0) << c.name;
        const std::optional<CorrectionToken> token = correction.token();
        ASSERT_EQ(token.has_value(), open) << c.name;
        if (token) {
            EXPECT_EQ(token->row.id, 5) << c.name;
            // The remover is the opener's, handed to the save untouched.
            EXPECT_EQ(token->remove(Database(), Database(), token->row), QString());
            EXPECT_EQ(removed, QStringList {u"5"_s}) << c.name;
        }
        // What follows a saved correction runs once, after the save only.
        const bool saved = c.steps == QList<Step> {Step::Start, Step::Save};
        EXPECT_EQ(followed, saved ? 1 : 0) << c.name;
        // Nobody removes the row outside a save.
        if (!open) {
            EXPECT_TRUE(removed.isEmpty()) << c.name;
        }
    }
}

TEST(LedgerCorrectionTest, OneCorrectionAtATime)
{
    LedgerCorrection &correction = ledgerCorrection();
    correction.reset();
    ASSERT_TRUE(correction.start(oldRow(5)));
    EXPECT_EQ(entryEditMode(), 1);
    EXPECT_FALSE(correction.start(oldRow(6)));
    EXPECT_EQ(correction.row()->id, 5);
    correction.markSaved();
    EXPECT_EQ(entryEditMode(), 0);
    EXPECT_TRUE(correction.start(oldRow(6)));
    EXPECT_EQ(correction.row()->id, 6);
    correction.reset();
}

TEST_F(AccountsTest, TheCorrectedRowIsCheckedAgainstTheRowOnFile)
{
    insert(u"evraklar"_s,
           {{u"kayitno"_s, amount("17")},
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
