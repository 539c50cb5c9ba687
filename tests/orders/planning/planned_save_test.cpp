#include "planning_fixture.h"

namespace zepo::orders::test {
namespace {

using PlannedSaveTest = PlanningTest;

TEST_P(PlannedSaveTest, ThreeLinesSaveTheHeaderLinesAndSlipsUnderTheDrawnNumbers)
{
    creditSale(7, u"C1"_s, u"R1"_s, u"55"_s);
    creditSale(8, u"C1"_s, QString(), QString());
    dialogs->answers = {Answer::Yes, Answer::Yes};
    const PlannedSaveResult saved = SavePlannedInvoice(
        session,
        plan(u"12"_s,
             {receipt(u"M1"_s, 2400, u"R1"_s, u"55"_s, 7), receipt(u"B1"_s, 480, QString(), QString(), 8),
              receipt(u"L1"_s, 96, u"R1"_s, u"60"_s, 0)}));
    ASSERT_EQ(saved.kind, PlannedSaveResult::Kind::Saved) << saved.message.toStdString();
    EXPECT_EQ(saved.key, PostingNo(41));
    EXPECT_EQ(saved.saved.city, u"-"_s);
    for (const auto &e : dialogs->entries) {
        if (e.kind == u"ask") {
            EXPECT_EQ(e.defaultAnswer, Answer::No) << e.text.toStdString();
        }
    }
    EXPECT_TRUE(dialogs->said(u"Kaydedildi."_s));

    const Rows header = db.firm().rows(
        u"SELECT m_kod, belge, yalniz, top, kdvf, gtop, m_sehir, islem, adres FROM datalar WHERE evr = 41"_s);
    ASSERT_EQ(header.size(), 1);
    EXPECT_EQ(header.value(0).value(0).toString(), u"C1"_s);
    EXPECT_EQ(header.value(0).value(1).toString(), u"S-M-0-0-41-0-0"_s);
    EXPECT_EQ(header.value(0).value(2).toString(), u"İKİBİN DOKUZYÜZYETMİŞALTI TL"_s);
    EXPECT_EQ(ToMoney(header.value(0).value(3)), Money::fromInt(2480));
    EXPECT_EQ(ToMoney(header.value(0).value(4)), Money::fromInt(496));
    EXPECT_EQ(ToMoney(header.value(0).value(5)), Money::fromInt(2976));
    EXPECT_EQ(header.value(0).value(6).toString(), u"-"_s);
    EXPECT_EQ(header.value(0).value(7).toString(), u"SATIŞ"_s);
    EXPECT_EQ(header.value(0).value(8).toString(), session.firmAddress);
    EXPECT_EQ(dump(db.firm(), u"SELECT evrak, skod, kap, kdv, tutar FROM detay ORDER BY evrak"_s),
              u"101|M1|LİTRE|20|2000\n102|B1|LİTRE|20|400\n103|L1|LİTRE|20|80"_s);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 104);
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/12"_s);
    const Rows slips = db.firm().rows(u"SELECT kno, ykfis, pkno, fkno FROM yazarkasa ORDER BY kno"_s);
    ASSERT_EQ(slips.size(), 3);
    const QList<std::pair<QString, qint64>> expected {{u"55"_s, 7}, {QString(), 8}, {u"60"_s, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ToMoney(slips.value(i).value(0)), Money::fromInt(i + 1));
        EXPECT_EQ(slips.value(i).value(1).toString(), expected.at(i).first);
        EXPECT_EQ(ToMoney(slips.value(i).value(2)), Money::fromInt(expected.at(i).second));
        EXPECT_EQ(ToMoney(slips.value(i).value(3)), Money::fromInt(41));
    }

    // A sale without receipt data is invoiced by its own row only.
    EXPECT_TRUE(IsReceiptInvoiced(db.firm(), receipt(u"B1"_s, 480, QString(), QString(), 8)));
    EXPECT_FALSE(IsReceiptInvoiced(db.firm(), receipt(u"B1"_s, 480, QString(), QString(), 9)));
    EXPECT_FALSE(IsReceiptInvoiced(db.firm(), receipt(u"B1"_s, 480, u"0"_s, u"0"_s, 9)));

    // The same receipts under another number are refused, and nothing moves.
    const QString before = state();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    const PlannedSaveResult again
        = SavePlannedInvoice(session, plan(u"13"_s, {receipt(u"L1"_s, 96, u"R1"_s, u"60"_s, 0)}));
    EXPECT_EQ(again.kind, PlannedSaveResult::Kind::Refused);
    EXPECT_EQ(again.message, receiptInvoicedMessage());
    EXPECT_EQ(state(), before);
}

TEST_P(PlannedSaveTest, RefusalsNoesAndFailuresLeaveBothDatabasesAsTheyWere)
{
    db.header(u"ALIŞ"_s, u"A"_s, u"12"_s, u"S9"_s);
    creditSale(7, u"C2"_s, u"R1"_s, u"55"_s);
    const QString before = state();
    PlannedReceipt typed = receipt(u"M1"_s, 480, u"R1"_s, u"55"_s, 0);
    typed.detachedSale = 7;

    // A purchase's series and number.
    dialogs->answers = {Answer::Yes, Answer::Yes};
    PlannedSaveResult r = SavePlannedInvoice(session, plan(u"12"_s, {typed}));
    EXPECT_EQ(r.kind, PlannedSaveResult::Kind::Refused);
    EXPECT_TRUE(r.focusSeries);
    EXPECT_TRUE(dialogs->said(numberUsedMessage()));
    // The same with blanks, a plus or zeros.
    for (const QString &number : {u" 12"_s, u"+012 "_s}) {
        dialogs->answers = {Answer::Yes, Answer::Yes};
        EXPECT_EQ(SavePlannedInvoice(session, plan(number, {typed})).kind, PlannedSaveResult::Kind::Refused)
            << number.toStdString();
    }
    // Nothing to invoice, or no number: silent.
    dialogs->entries.clear();
    r = SavePlannedInvoice(session, plan(u"14"_s, {receipt(u"M1"_s, 0, u"R1"_s, u"56"_s, 0)}));
    EXPECT_EQ(r.kind, PlannedSaveResult::Kind::Silent);
    EXPECT_TRUE(r.focusSeries);
    r = SavePlannedInvoice(session, plan(QString(), {typed}));
    EXPECT_EQ(r.kind, PlannedSaveResult::Kind::Silent);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    // Either question answered No.
    for (const QList<Answer> &answers :
         {QList<Answer> {Answer::No}, QList<Answer> {Answer::Yes, Answer::No}}) {
        dialogs->answers = answers;
        EXPECT_EQ(SavePlannedInvoice(session, plan(u"14"_s, {typed})).kind, PlannedSaveResult::Kind::Silent);
    }
    // A failure at any step; the plan given up keeps the other account's sale whole.
    for (const QString &at : {u"numbers"_s, u"receipts"_s, u"header"_s, u"lines"_s, u"slips"_s}) {
        dialogs->answers = {Answer::Yes, Answer::Yes};
        PlannedInvoice p = plan(u"14"_s, {typed});
        p.beforeStep = [at](const QString &step) { return step == at ? u"disk full"_s : QString(); };
        EXPECT_EQ(SavePlannedInvoice(session, p).kind, PlannedSaveResult::Kind::Failed) << at.toStdString();
    }
    // Without the invoices right.
    session.rightInvoices = 0;
    dialogs->answers = {Answer::Yes, Answer::Yes};
    EXPECT_EQ(SavePlannedInvoice(session, plan(u"14"_s, {typed})).kind, PlannedSaveResult::Kind::Refused);
    EXPECT_EQ(state(), before);

    // Saved, the other account's sale gives up its receipt.
    session.rightInvoices = 1;
    dialogs->answers = {Answer::Yes, Answer::Yes};
    const PlannedSaveResult saved = SavePlannedInvoice(session, plan(u" +14"_s, {typed}));
    EXPECT_EQ(saved.kind, PlannedSaveResult::Kind::Saved);
    EXPECT_EQ(dump(db.firm(), u"SELECT fatno FROM datalar ORDER BY id"_s), u"12\n14"_s);
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/14"_s);
    const Rows sale = db.firm().rows(u"SELECT sube, odenecekyer, banka FROM satdetay WHERE kno = 7"_s);
    EXPECT_EQ(sale.value(0), (Row {u"0"_s, u"0"_s, u"0"_s}));
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, PlannedSaveTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Apart" : "Same"; });

} // namespace
} // namespace zepo::orders::test
