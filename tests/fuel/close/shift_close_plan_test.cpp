// The shift close without a database: which refusal comes first, and the rows the plan writes
// under which numbers for a few shapes of shift.
#include "fuel/close/shift_close.h"
#include "fuel/shift/shift_kinds.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::fuel;
using namespace Qt::StringLiterals;
using Kind = ShiftCloseRefusal::Kind;

namespace {

const QDate day(2025, 3, 5);

ComputedShiftAccount account(const QString &difference = u"0"_s)
{
    ComputedShiftAccount a;
    a.found = true;
    a.name = u"SABAH"_s;
    a.date = day;
    a.meterNumber = 7;
    a.totalsNumber = 7;
    a.complete = true;
    a.fuel = {
        {u"MOT"_s, u"MOTORİN"_s, ToMoney(u"100"_s), ToMoney(u"10"_s), ToMoney(u"4000"_s), ToMoney(u"40"_s)}};
    a.staff = {{u"P1"_s, u"BİR"_s, {}}, {u"P2"_s, u"İKİ"_s, {}}, {u"P3"_s, u"ÜÇ"_s, {}}};
    a.account[AccountFigure::tp3] = ToMoney(difference);
    return a;
}

ShiftCloseFacts openFacts()
{
    ShiftCloseFacts f;
    f.mayClose = true;
    f.shown = {true, 7, u"SABAH"_s, u"S1"_s, u"SORUMLU"_s, day};
    return f;
}

TEST(ShiftCloseCheck, TheFirstRefusalTheUserMeetsOrNone)
{
    const struct
    {
        const char *name;
        std::function<void(ShiftCloseFacts &, ComputedShiftAccount &)> arrange;
        std::optional<Kind> refusal;
    } cases[] = {
        {"an open shift with its accounts done", [](auto &, auto &) {}, std::nullopt},
        {"a locked firm, before all",
         [](ShiftCloseFacts &f, auto &) {
             f.firmLocked = true;
             f.shown.open = false;
         },
         Kind::FirmLocked},
        {"closed meanwhile, before the right",
         [](ShiftCloseFacts &f, auto &) {
             f.shown.open = false;
             f.mayClose = false;
         },
         Kind::AlreadyClosed},
        {"another shift open", [](ShiftCloseFacts &f, auto &) { f.shown.name = u"AKŞAM"_s; },
         Kind::AlreadyClosed},
        {"no right, before the closed period",
         [](ShiftCloseFacts &f, auto &) {
             f.mayClose = false;
             f.closedPeriod = true;
         },
         Kind::NoRight},
        {"a closed period", [](ShiftCloseFacts &f, auto &) { f.closedPeriod = true; }, Kind::ClosedPeriod},
        {"no meter header", [](auto &, ComputedShiftAccount &a) { a.meterNumber = 0; }, Kind::Incomplete},
        {"more on credit than the meters",
         [](auto &, ComputedShiftAccount &a) { a.fuel[0].creditLitres = ToMoney(u"100.01"_s); },
         Kind::Incomplete},
        {"a difference at the limit closes",
         [](ShiftCloseFacts &f, ComputedShiftAccount &a) {
             f.limit = ToMoney(u"50"_s);
             a.account[AccountFigure::tp3] = ToMoney(u"-50"_s);
         },
         std::nullopt},
        {"a difference beyond the limit, before the staff",
         [](ShiftCloseFacts &f, ComputedShiftAccount &a) {
             f.limit = ToMoney(u"50"_s);
             a.account[AccountFigure::tp3] = ToMoney(u"50.01"_s);
             a.staff.clear();
         },
         Kind::OverLimit},
        {"no limit",
         [](auto &, ComputedShiftAccount &a) { a.account[AccountFigure::tp3] = ToMoney(u"9999"_s); },
         std::nullopt},
        {"no staff", [](auto &, ComputedShiftAccount &a) { a.staff.clear(); }, Kind::NoStaff},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ShiftCloseFacts f = openFacts();
        ComputedShiftAccount a = account();
        c.arrange(f, a);
        const std::optional<ShiftCloseRefusal> refusal = checkShiftClose(f, a);
        ASSERT_EQ(refusal.has_value(), c.refusal.has_value());
        if (refusal) {
            EXPECT_EQ(refusal->kind, *c.refusal);
        }
    }
    ShiftCloseFacts f = openFacts();
    f.limit = ToMoney(u"50"_s);
    const auto over = checkShiftClose(f, account(u"-60"_s));
    ASSERT_TRUE(over);
    EXPECT_EQ(over->text(), u"Hesap Açığı Limitini Geçmeyin! 50TL Vardiya Kapatılamaz!"_s);
    EXPECT_EQ(over->outcome().kind, postings::PostingOutcome::Kind::Refused);
}

DetailRow creditSale(const QString &code)
{
    DetailRow d;
    d.id = 11;
    d.kind = ShiftDetailKind::CreditSale;
    d.code = code;
    d.name = code + u" ADI"_s;
    d.stockCode = u"MOT"_s;
    d.stockName = u"MOTORİN"_s;
    d.quantity = ToMoney(u"10"_s);
    d.price = ToMoney(u"40"_s);
    d.amount = ToMoney(u"400"_s);
    d.date = day;
    return d;
}

QStringList ledgerOf(const ShiftClosePlan &p)
{
    QStringList out;
    for (const postings::LedgerRow &r : p.draft.ledger)
        out << u"%1 %2 %3"_s.arg(r.posting.value()).arg(r.accountCode, r.amount.toPlainString());
    return out;
}

TEST(ShiftClosePlan, TheRowsOfTheCloseUnderTheNumbersAfterTheDrawnOnes)
{
    const struct
    {
        const char *name;
        int products;
        QList<DetailRow> details;
        bool accountCard; // the detail rows' account has a card
        bool shareOut;
        QString difference;
        int numbers; // drawn
        QStringList ledger, stock, references, shares, noCard;
        QString belge, pfark;
    } cases[] = {
        {"a cash sale and a fuel sold on credit",
         1,
         {creditSale(u"C1"_s)},
         true,
         false,
         u"90"_s,
         5,
         {u"498 P 3600"_s, u"499 P 3600"_s, u"501 C1 400"_s},
         {u"Ç-498-0-0-P-MOT-0-0"_s},
         {u"1-501-0-0-0-0"_s},
         {},
         {},
         u"0"_s,
         u"0"_s},
        {"the difference shared out after the shift's own numbers",
         2,
         {creditSale(u"C1"_s)},
         true,
         true,
         u"-90"_s,
         7 + 4,
         {u"498 P 3600"_s, u"499 P 3600"_s, u"503 C1 400"_s},
         {u"Ç-498-0-0-P-MOT-0-0"_s},
         {u"1-503-0-0-0-0"_s},
         {u"505 P1 -30"_s, u"506 P2 -30"_s, u"507 P3 -30"_s},
         {},
         u"505-506-507"_s,
         u"-30"_s},
        {"a row whose account has no card",
         1,
         {creditSale(u"NOCARD"_s)},
         false,
         false,
         u"0"_s,
         5,
         {u"498 P 3600"_s, u"499 P 3600"_s, u"501 NOCARD 400"_s},
         {u"Ç-498-0-0-P-MOT-0-0"_s},
         {u"1-501-0-0-0-0"_s},
         {},
         {u"NOCARD ADI"_s},
         u"0"_s,
         u"0"_s},
    };
    const CloseContext c {7, u"SABAH"_s, day, u"MERKEZ"_s, 2};
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        ShiftCloseReads reads;
        reads.state = openFacts().shown;
        reads.meters = {{{u"T1"_s, ToMoney(u"100"_s)}}, {{u"1"_s, u"P1"_s, ToMoney(u"1100"_s)}}, t.products};
        reads.details = t.details;
        for (qsizetype i = 0; i < t.details.size(); ++i)
            reads.detailCards << DetailRowCards {{t.accountCard, u"ALICI"_s, u"ALİ"_s}, true, {}};
        reads.cashCard.found = true;
        reads.itemGroups.insert(u"MOT"_s, {u"AKARYAKIT"_s, u""_s, u""_s});
        if (t.shareOut)
            reads.staffGroups = {u"G"_s, u"G"_s, u"G"_s};
        const ComputedShiftAccount a = account(t.difference);
        ASSERT_EQ(shiftCloseNumbers(reads, int(a.staff.size()), t.shareOut), t.numbers);

        const ShiftClosePlan p = planShiftClose(c, a, reads, t.shareOut, 497);
        EXPECT_EQ(ledgerOf(p), t.ledger);
        QStringList stock;
        for (const postings::StockPosting &s : p.draft.stock)
            stock << s.row.code;
        EXPECT_EQ(stock, t.stock) << "a fuel sold on credit leaves the stock by the meters only";
        QStringList refs;
        for (const auto &[id, ref] : p.references)
            refs << ref;
        EXPECT_EQ(refs, t.references);
        QStringList shares;
        for (const postings::StaffRow &s : p.shares)
            shares << u"%1 %2 %3"_s.arg(s.posting.value())
                          .arg(s.staffCode,
                               (s.credit.value_or(false) ? s.amount : -s.amount).toPlainString());
        EXPECT_EQ(shares, t.shares);
        EXPECT_EQ(p.noCard, t.noCard);
        EXPECT_EQ(p.summary.value(u"belge"_s).toString(), t.belge);
        EXPECT_EQ(ToMoney(p.summary.value(u"pfark"_s)).toPlainString(), t.pfark);
        EXPECT_EQ(p.summary.value(u"prl"_s).toString(), u"P1-P2-P3"_s);
        EXPECT_EQ(p.draft.accounts.size(), t.accountCard ? 2 : 1) << "the cash-sale account and the row's";
        EXPECT_EQ(p.tanks, reads.meters.tanks);
        EXPECT_EQ(p.prices, (QList<std::pair<QString, Money>> {{u"MOT"_s, ToMoney(u"40"_s)}}));
        EXPECT_EQ(p.shiftNo, 7);
        ASSERT_TRUE(p.draft.log);
        EXPECT_EQ(p.draft.log->text, u"05/03/2025 SABAH /7"_s);
    }
}

} // namespace
