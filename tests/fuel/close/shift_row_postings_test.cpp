// Rows saved into a closed fuel shift: posted as the close posts them under numbers of their own,
// a fuel sold on credit taking its litres from the shift's cash sale, and each row's postings
// taken back exactly; both with the shared tables in a database of their own and in the firm's.
#include "core/recalc/balances.h"
#include "postings/ledger_journal.h"
#include "fuel/close/shift_row_postings.h"
#include "core/schema/creation.h"
#include "shift_close_fixture.h"
#include "core/numbers/counters.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;
using K = ShiftDetailKind;

namespace {

// The close posted a fuel credit sale of 10 L (C1, 400): the cash sale holds 90 L (498, 3600)
// of the meters' 100 L; the late rows number from 700 (ledger), 200 (cheques), 300 (bank), 400
// (income/expense) and 500 (staff).
class LateRowsTest : public ShiftCloseTest, public ::testing::WithParamInterface<bool>
{
protected:
    bool sharedInFirm() const override { return GetParam(); }

    void SetUp() override
    {
        ShiftCloseTest::SetUp();
        addCard(u"MAR"_s, u"ÇİKOLATA"_s, u"MARKET"_s);
        insert(shared(), u"musteri"_s, {{u"musterino"_s, u"P"_s}, {u"firmaismi"_s, u"PEŞİN"_s}});
        for (const auto &[code, group] : {std::pair {u"E1"_s, u"GİDER"_s}, std::pair {u"G1"_s, u"GELİR"_s}})
            insert(firm(), u"masraflar"_s,
                   {{u"masrafkodu"_s, code},
                    {u"grubu"_s, group},
                    {u"tutari"_s, money(u"0"_s)},
                    {u"tutarf"_s, u"0.00"_s}});
        detail(K::CreditSale, u"C1"_s,
               {{u"skod"_s, u"MOT"_s},
                {u"sad"_s, u"MOTORİN"_s},
                {u"miktar"_s, u"10"_s},
                {u"fiyat"_s, u"40"_s},
                {u"tutar"_s, u"400"_s}});
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes};
        ASSERT_TRUE(CloseShownShift(session(), loaded(), {}).booked())
            << dialogs->texts().join(u'\n').toStdString();
        // The cards' text copies written out, as every change of a card writes them.
        for (const QString &code : {u"C1"_s, u"P"_s})
            ASSERT_TRUE(ResyncAccountTotals(shared(), code, 2));
        ASSERT_TRUE(shared()
                        .exec(u"UPDATE kno SET mhkno = 700, cekkno = 200, bhkno = 300, maskno = 400, "
                              "perkno = 500"_s)
                        .ok);
        c.stamp = number;
        c.shiftName = u"SABAH"_s;
        c.shiftDate = closeDay;
        c.branch = u"01"_s;
        c.decimals = 2;
    }

    static DetailRow line(K kind, const QString &code, const QString &amount, const QVariantMap &more = {})
    {
        DetailRow d;
        d.kind = kind;
        d.code = code;
        d.name = code + u" ADI"_s;
        d.amount = ToMoney(amount);
        d.date = closeDay;
        d.voucher = u"0"_s;
        d.payment = more.value(u"payment"_s).toString();
        d.stockCode = more.value(u"stock"_s).toString();
        d.stockName = d.stockCode + u" ADI"_s;
        d.quantity = ToMoney(more.value(u"quantity"_s));
        d.price = d.quantity.isZero() ? Money() : d.amount / d.quantity;
        d.chequeNo = more.value(u"number"_s).toString();
        d.chequeNote = more.value(u"bankName"_s).toString();
        d.branch = more.value(u"rate"_s).toString(); // the card's commission, or the cheque's branch
        d.bank = more.value(u"days"_s).toString();
        d.dueDate = more.value(u"due"_s).toDate();
        return d;
    }
    static DetailRow sale(K kind, const QString &stock, const QString &litres, const QString &amount)
    {
        return line(kind, u"C1"_s, amount, {{u"stock"_s, stock}, {u"quantity"_s, litres}});
    }
    static DetailRow pos(const QString &amount, const QString &days)
    {
        return line(K::Collection, u"C1"_s, amount,
                    {{u"payment"_s, u"BANKA/POS"_s},
                     {u"number"_s, u"B1"_s},
                     {u"bankName"_s, u"POS BANKASI"_s},
                     {u"rate"_s, u"2"_s},
                     {u"days"_s, days}});
    }
    static DetailRow paper(const QString &kind)
    {
        return line(K::Collection, u"C1"_s, u"300"_s,
                    {{u"payment"_s, kind}, {u"number"_s, u"NO-7"_s}, {u"due"_s, QDate(2025, 6, 1)}});
    }

    // The lines posted late in one unit; their references, or the refusal's text in *said.
    QList<ShiftRowPostingRef> postLate(const QList<DetailRow> &lines, QString *said = nullptr,
                                       const QString &failAt = {})
    {
        postings::PostingContext context;
        context.firm = firm();
        context.shared = shared();
        context.amountDecimals = 2;
        context.beforeOwner
            = [failAt](const QString &owner) { return owner == failAt ? u"broken"_s : QString(); };
        postings::PostingPlan plan;
        plan.writer = PostingWriter::ShiftDetails;
        plan.writesFirm = true;
        QList<ShiftRowPostingRef> refs;
        const postings::PostingOutcome outcome = postings::book(
            context, plan,
            [&](const PostingNumbers &, const Database &f, const Database &s) -> postings::DraftOrStop {
                postings::PostingDraft draft;
                draft.date = closeDay;
                QStringList noCard;
                QString error;
                refs = postLateShiftRows(c, lines, f, s, draft, &noCard, &error);
                if (!error.isEmpty())
                    return postings::PostingOutcome::refused(0, error);
                return draft;
            });
        if (said)
            *said = outcome.message;
        if (!outcome.booked())
            refs.clear();
        return refs;
    }
    QString reverse(const DetailRow &d, const ShiftRowPostingRef &ref)
    {
        QString error;
        const QString failed = postAcross(firm(), shared(), [&](const Database &f, const Database &s) {
            error = reverseShiftRowPostings(c, d, ref, f, s);
            return error;
        });
        return failed.isEmpty() ? error : failed;
    }
    static QStringList texts(const QList<ShiftRowPostingRef> &refs)
    {
        QStringList out;
        for (const ShiftRowPostingRef &r : refs)
            out << r.text();
        return out;
    }
    // Every table a row's postings touch, the counters aside.
    QStringList postingTables()
    {
        return dumpTables(firm(), {},
                          {u"stok"_s, u"evrakstok"_s, u"masraflar"_s, u"masrafhareketi"_s, u"satdetay"_s})
            + dumpTables(shared(), u"shared."_s,
                         {u"musteri"_s, u"evraklar"_s, u"bankatanit"_s, u"bankahareket"_s, u"cekler"_s,
                          u"personeltanit"_s, u"personelhareket"_s});
    }
    QStringList card(const QString &code)
    {
        return table(shared(), u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"_s, u"mmm"_s,
                     {code});
    }
    QStringList item(const QString &code)
    {
        return table(firm(),
                     u"SELECT \"toplam cikan mik\", \"kalan mik\", \"toplam cikan tut\" FROM stok "
                     "WHERE stokkodu = ?"_s,
                     u"mmm"_s, {code});
    }
    // The shift's cash sale of diesel: stock row, ledger rows K and K + 1, and the P card.
    QStringList cashSale()
    {
        return table(firm(),
                     u"SELECT kayitno, adet, tutari FROM evrakstok WHERE ilgilikisi = 'PEŞİN SATIŞ'"_s,
                     u"mmm"_s)
            + table(shared(),
                    u"SELECT kayitno, miktar, borc, alacak, tutar FROM evraklar WHERE musterikodu = 'P' "
                    "ORDER BY kayitno"_s,
                    u"mmmmm"_s)
            + card(u"P"_s);
    }

    CloseContext c;
};

// The counters table made again by the table update draws past the numbers late lines took from
// their own counters, read in the firm's database too where the shared tables lie apart.
TEST_P(LateRowsTest, CountersMadeAgainDrawPastTheNumbersLateLinesTook)
{
    const QList<ShiftRowPostingRef> refs
        = postLate({pos(u"200"_s, u"0"_s), line(K::IncomeExpense, u"E1"_s, u"40"_s), paper(u"ÇEK"_s)});
    ASSERT_EQ(refs.size(), 3);
    ASSERT_TRUE(shared().exec(u"DROP TABLE kno"_s).ok);
    QList<schema::CounterSharer> apart;
    if (!sharedInFirm())
        apart << schema::CounterSharer {u"F"_s, firm(), {}};
    EXPECT_EQ(upgradeFirmDatabase(shared(), apart), QStringList());
    const auto next = [this](const QString &counter) {
        qint64 out = 0;
        EXPECT_EQ(transact(shared(),
                           [&] {
                               const DrawnNumbers d = drawNumbers(shared(), {{counter, 1}});
                               out = d.values.value(0);
                               return d.error;
                           }),
                  QString());
        return out;
    };
    EXPECT_GT(next(u"bhkno"_s), refs[0].bank);
    EXPECT_GT(next(u"mhkno"_s), refs[1].expense);
    EXPECT_GT(next(u"cekkno"_s), refs[2].cheque);
    EXPECT_GT(next(u"mhkno"_s), refs[2].ledger);
}

TEST_P(LateRowsTest, EachLineTakesTwoNumbersOfEachOfItsCountersAndALineWithoutANamePostsNothing)
{
    DetailRow unnamed = sale(K::LubeOilSale, u"YAG"_s, u"1"_s, u"50"_s);
    unnamed.name.clear();
    const QStringList before = card(u"C1"_s);
    const QList<ShiftRowPostingRef> refs = postLate({sale(K::LubeOilSale, u"YAG"_s, u"2"_s, u"100"_s),
                                                     unnamed, sale(K::OtherSale, u"MAR"_s, u"3"_s, u"30"_s)});

    EXPECT_EQ(texts(refs), (QStringList {u"6-701-0-0-0-0"_s, u"6-0-0-0-0-0"_s, u"7-705-0-0-0-0"_s}));
    EXPECT_EQ(table(shared(), u"SELECT mhkno, cekkno, bhkno, maskno, perkno FROM kno"_s, u"mmmmm"_s),
              QStringList {u"708|208|308|400|500"_s});
    const QString n = QString::number(number);
    EXPECT_EQ(
        table(shared(),
              u"SELECT kayitno, islem, belge, borc, alacak, s2, nevi1 FROM evraklar WHERE kayitno > 700 "
              "ORDER BY kayitno"_s,
              u"mttmmmt"_s),
        (QStringList {u"701|ÇIKAN|Ç-ST-701-0-0-C1-YAG-0-0|100|0|%1|VRD"_s.arg(n),
                      u"702|GİREN|G-NK-702-0-0-C1-0-0-0|0|100|%1|VRD"_s.arg(n),
                      u"705|ÇIKAN|Ç-ST-705-0-0-C1-MAR-0-0|30|0|%1|VRD"_s.arg(n),
                      u"706|GİREN|G-NK-706-0-0-C1-0-0-0|0|30|%1|VRD"_s.arg(n)}));
    // Sold and paid at once: both sides rise, the balance stays.
    const QStringList c1 = before.first().split(u'|');
    EXPECT_EQ(card(u"C1"_s),
              QStringList {u"%1|%2|%3"_s.arg((ToMoney(c1[0]) + Money::fromInt(130)).toPlainString(),
                                             (ToMoney(c1[1]) + Money::fromInt(130)).toPlainString(), c1[2])});
    EXPECT_EQ(item(u"YAG"_s), QStringList {u"2|-2|100"_s});
    EXPECT_EQ(item(u"MAR"_s), QStringList {u"3|-3|30"_s});
}

TEST_P(LateRowsTest, AFuelSoldOnCreditMovesFromTheCashSaleAndALubeOilLeavesTheStock)
{
    const QStringList diesel = item(u"MOT"_s);
    const QList<ShiftRowPostingRef> refs = postLate(
        {sale(K::CreditSale, u"MOT"_s, u"15"_s, u"600"_s), sale(K::CreditSale, u"YAG"_s, u"4"_s, u"200"_s)});

    EXPECT_EQ(texts(refs), (QStringList {u"1-701-0-0-0-0"_s, u"1-703-0-0-0-0"_s}));
    EXPECT_EQ(
        cashSale(),
        (QStringList {u"498|85|3400"_s, u"498|75|3000|0|3000"_s, u"499|0|0|3000|3000"_s, u"3000|3000|0"_s}));
    // The litres only change hands: the meters took them out of the stock.
    EXPECT_EQ(item(u"MOT"_s), diesel);
    EXPECT_EQ(item(u"YAG"_s), QStringList {u"4|-4|200"_s});
    EXPECT_EQ(table(firm(),
                    u"SELECT kayitno, stokkodu, adet, tutari FROM evrakstok WHERE kayitno > 700 "
                    "ORDER BY kayitno"_s,
                    u"mtmm"_s),
              (QStringList {u"701|MOT|15|600"_s, u"703|YAG|4|200"_s}));
    EXPECT_EQ(card(u"C1"_s), QStringList {u"1200|0|1200"_s});
}

TEST_P(LateRowsTest, ACreditSaleTheCashSaleCannotGiveIsRefusedAndAFailureWritesNothing)
{
    const struct
    {
        const char *name;
        QList<DetailRow> lines;
        QString failAt, message;
    } cases[] = {
        {"more litres than the cash sale holds",
         {sale(K::CreditSale, u"MOT"_s, u"91"_s, u"3640"_s)},
         {},
         u"MOT ADI için vardiyanın peşin satışında yeterli miktar veya tutar yok! Kayıt işlenemedi."_s},
        {"two lines that together exceed it",
         {sale(K::CreditSale, u"MOT"_s, u"50"_s, u"2000"_s),
          sale(K::CreditSale, u"MOT"_s, u"41"_s, u"1640"_s)},
         {},
         u"MOT ADI için vardiyanın peşin satışında yeterli miktar veya tutar yok! Kayıt işlenemedi."_s},
        {"a larger amount than the cash sale holds",
         {sale(K::CreditSale, u"MOT"_s, u"80"_s, u"3700"_s)},
         {},
         u"MOT ADI için vardiyanın peşin satışında yeterli miktar veya tutar yok! Kayıt işlenemedi."_s},
        {"a fuel the meters did not sell",
         {sale(K::CreditSale, u"BEN"_s, u"1"_s, u"40"_s)},
         {},
         u"BEN ADI için vardiyanın peşin satışında yeterli miktar veya tutar yok! Kayıt işlenemedi."_s},
        {"a failure at the last writes",
         {sale(K::CreditSale, u"MOT"_s, u"5"_s, u"200"_s), pos(u"1000"_s, u"0"_s),
          line(K::IncomeExpense, u"E1"_s, u"70"_s), line(K::Staff, u"P1"_s, u"25"_s)},
         u"other"_s,
         u"broken"_s},
    };
    const QStringList before = postingTables() + table(shared(), u"SELECT mhkno, perkno FROM kno"_s, u"mm"_s);
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        QString said;
        ExpectedSqlFailures expected;
        EXPECT_TRUE(postLate(t.lines, &said, t.failAt).isEmpty());
        EXPECT_TRUE(said.contains(t.message)) << said.toStdString();
        EXPECT_EQ(postingTables() + table(shared(), u"SELECT mhkno, perkno FROM kno"_s, u"mm"_s), before);
    }
}

TEST_P(LateRowsTest, CollectionsPostUnderTheirOwnCountersAndIncomeAndStaffUnderTheLinesPosting)
{
    const QList<ShiftRowPostingRef> refs
        = postLate({pos(u"1000"_s, u"0"_s), pos(u"1000"_s, u"3"_s),
                    line(K::Collection, u"C1"_s, u"80"_s, {{u"payment"_s, u"ÖZEL"_s}}), paper(u"SENET"_s),
                    line(K::IncomeExpense, u"G1"_s, u"70"_s), line(K::Staff, u"P1"_s, u"25"_s)});

    EXPECT_EQ(texts(refs),
              (QStringList {u"2-701-0-301-0-0"_s, u"2-703-0-303-0-0"_s, u"2-705-0-0-0-0"_s,
                            u"2-707-207-0-0-0"_s, u"4-0-0-0-709-0"_s, u"5-0-0-0-0-711"_s}));
    const QString n = QString::number(number);
    EXPECT_EQ(table(shared(),
                    u"SELECT kno, yatan, bakiye, hgecen, transfer, sube, belge FROM bankahareket "
                    "ORDER BY kno"_s,
                    u"mmmmmtt"_s),
              (QStringList {u"301|1000|20|980|0|%1|G-0-0-301-B1"_s.arg(n),
                            u"303|1000|20|980|-1|%1|G-0-0-303-B1"_s.arg(n)}));
    const QStringList bank
        = table(shared(), u"SELECT yatan, cekilen, kesinti, bakiye FROM bankatanit"_s, u"mmmm"_s);
    QString error;
    ASSERT_TRUE(recalcBankCard(shared(), u"B1"_s, &error)) << error.toStdString();
    EXPECT_EQ(table(shared(), u"SELECT yatan, cekilen, kesinti, bakiye FROM bankatanit"_s, u"mmmm"_s), bank);
    EXPECT_EQ(
        table(shared(),
              u"SELECT kayitno, belge, kayit, cekno FROM evraklar WHERE kayitno > 700 ORDER BY kayitno"_s,
              u"mttt"_s),
        (QStringList {u"701|G-NK-701-0-0-C1-007-0-301|2|B1"_s, u"703|G-NK-703-0-0-C1-007-0-303|2|B1"_s,
                      u"705|G-NK-705-0-0-C1-0-0-0|2|0"_s, u"707|G-ÇK-707-0-207-C1-0-0-0|4|NO-7"_s}));
    EXPECT_EQ(table(shared(), u"SELECT kayitno, \"cek no\", cins, ciroedildi, ack FROM cekler"_s, u"mtttt"_s),
              QStringList {u"207|NO-7|SENET|SENET KASADA|%1"_s.arg(n)});
    EXPECT_EQ(table(firm(), u"SELECT tutari FROM masraflar WHERE masrafkodu = 'G1'"_s, u"m"_s),
              QStringList {u"70"_s});
    EXPECT_EQ(table(firm(), u"SELECT kayitno, belge, s1 FROM masrafhareketi"_s, u"mtm"_s),
              QStringList {u"709|0-709-0-G1|%1"_s.arg(n)});
    EXPECT_EQ(table(shared(), u"SELECT kno, belge, fis, mtar, borc FROM personelhareket"_s, u"mtttm"_s),
              QStringList {u"711|Ç-711-0-0-P1|%1|VR|25"_s.arg(n)});
    EXPECT_EQ(table(shared(), u"SELECT borc, bakiye FROM personeltanit WHERE kod = 'P1'"_s, u"mm"_s),
              QStringList {u"25|25"_s});
}

TEST_P(LateRowsTest, EveryKindPostedLateAndTakenBackLeavesEveryTableAsItWas)
{
    const struct
    {
        const char *name;
        DetailRow line;
    } cases[] = {
        {"fuel on credit", sale(K::CreditSale, u"MOT"_s, u"15"_s, u"600"_s)},
        {"lube oil on credit", sale(K::CreditSale, u"YAG"_s, u"4"_s, u"200"_s)},
        {"cash collection", line(K::Collection, u"C1"_s, u"80"_s, {{u"payment"_s, u"NAKİT"_s}})},
        {"card collection settled at once", pos(u"1000"_s, u"0"_s)},
        {"card collection settled later", pos(u"1000"_s, u"3"_s)},
        {"cheque", paper(u"ÇEK"_s)},
        {"note", paper(u"SENET"_s)},
        {"cash paid out", line(K::CashPaidOut, u"C1"_s, u"90"_s, {{u"payment"_s, u"NAKİT"_s}})},
        {"expense", line(K::IncomeExpense, u"E1"_s, u"70"_s)},
        {"income", line(K::IncomeExpense, u"G1"_s, u"60"_s)},
        {"staff", line(K::Staff, u"P1"_s, u"25"_s)},
        {"lube oil paid at once", sale(K::LubeOilSale, u"YAG"_s, u"2"_s, u"100"_s)},
        {"other goods paid at once", sale(K::OtherSale, u"MAR"_s, u"3"_s, u"30"_s)},
    };
    for (const auto &t : cases) {
        SCOPED_TRACE(t.name);
        const QStringList before = postingTables();
        const QList<ShiftRowPostingRef> refs = postLate({t.line});
        ASSERT_EQ(refs.size(), 1);
        EXPECT_NE(postingTables(), before);
        EXPECT_EQ(reverse(t.line, refs.first()), QString());
        EXPECT_EQ(postingTables(), before);
    }
}

TEST_P(LateRowsTest, TakingBackACreditSaleTheCloseSoldGivesItsLitresBackToTheCashSale)
{
    const QStringList diesel = item(u"MOT"_s);
    const QStringList refs = table(firm(), u"SELECT belge FROM satdetay"_s, u"t"_s);
    ASSERT_EQ(refs, QStringList {u"1-501-0-0-0-0"_s});

    EXPECT_EQ(
        reverse(sale(K::CreditSale, u"MOT"_s, u"10"_s, u"400"_s), ShiftRowPostingRef::parse(refs.first())),
        QString());
    // The meters' stock row already held these litres; the cash sale's ledger rows take them back.
    EXPECT_EQ(cashSale(),
              (QStringList {u"498|100|4000"_s, u"498|100|4000|0|4000"_s, u"499|0|0|4000|4000"_s,
                            u"4000|4000|0"_s}));
    EXPECT_EQ(item(u"MOT"_s), diesel);
    EXPECT_EQ(card(u"C1"_s), QStringList {u"0|0|0"_s});
}

TEST_P(LateRowsTest, ACreditSaleTakenBackAfterTheCloseSoldTheFuelWhollyOnCreditBeginsTheCashSalesRows)
{
    // As the close leaves it when the credit sales took every litre: no rows on the cash-sale account.
    ASSERT_TRUE(shared().exec(u"DELETE FROM evraklar WHERE musterikodu = 'P'"_s).ok);
    ASSERT_TRUE(ResyncAccountTotals(shared(), u"P"_s, 2));

    EXPECT_EQ(reverse(sale(K::CreditSale, u"MOT"_s, u"10"_s, u"400"_s),
                      ShiftRowPostingRef::parse(u"1-501-0-0-0-0"_s)),
              QString());
    const QString n = QString::number(number);
    EXPECT_EQ(table(shared(),
                    u"SELECT kayitno, belge, miktar, borc, alacak, s2, nevi1 FROM evraklar "
                    "WHERE musterikodu = 'P' ORDER BY kayitno"_s,
                    u"mtmmmmt"_s),
              (QStringList {u"498|Ç-ST-498-0-0-P-MOT-0-0|10|400|0|%1|VRD"_s.arg(n),
                            u"499|G-NK-499-0-0-P-0-0-0|0|0|400|%1|VRD"_s.arg(n)}));
    EXPECT_EQ(card(u"P"_s), QStringList {u"400|400|0"_s});
}

TEST_P(LateRowsTest, AReopenTakesTheLatePostingsBackWithTheClosesOwn)
{
    const QList<DetailRow> lines {sale(K::CreditSale, u"MOT"_s, u"15"_s, u"600"_s),
                                  sale(K::LubeOilSale, u"YAG"_s, u"2"_s, u"100"_s),
                                  pos(u"1000"_s, u"3"_s),
                                  paper(u"ÇEK"_s),
                                  line(K::IncomeExpense, u"E1"_s, u"70"_s),
                                  line(K::Staff, u"P1"_s, u"25"_s)};
    const QList<ShiftRowPostingRef> refs = postLate(lines);
    ASSERT_EQ(refs.size(), lines.size());
    // Their detail rows, as the save keeps them.
    for (int i = 0; i < lines.size(); ++i)
        addRow(number, closeDay, kindText(*lines[i].kind),
               {{u"mkod"_s, lines[i].code},
                {u"tutar"_s, moneyParam(lines[i].amount)},
                {u"belge"_s, refs[i].text()}});

    QString error;
    const ShiftStamp stamp {number, u"SABAH"_s, shiftPostingRefs(firm(), number, &error)};
    ASSERT_TRUE(error.isEmpty());
    EXPECT_EQ(
        postAcross(firm(), shared(),
                   [&](const Database &f, const Database &s) { return removeShiftPostings(f, s, stamp, 2); }),
        QString());

    EXPECT_TRUE(table(shared(), u"SELECT kayitno FROM evraklar"_s, u"m"_s).isEmpty());
    EXPECT_TRUE(table(firm(), u"SELECT kayitno FROM evrakstok"_s, u"m"_s).isEmpty());
    EXPECT_TRUE(table(shared(), u"SELECT kno FROM bankahareket"_s, u"m"_s).isEmpty());
    EXPECT_TRUE(table(shared(), u"SELECT kayitno FROM cekler"_s, u"m"_s).isEmpty());
    EXPECT_TRUE(table(firm(), u"SELECT kayitno FROM masrafhareketi"_s, u"m"_s).isEmpty());
    EXPECT_TRUE(table(shared(), u"SELECT kno FROM personelhareket"_s, u"m"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, LateRowsTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return info.param ? std::string("InTheFirms") : std::string("OfItsOwn");
                         });

} // namespace
