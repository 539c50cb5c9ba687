// The statement of one account: rows of both modes, listings, column choices, branches, risk.
#include "statement_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// Each shown row by its posting number, or "F:" and the slip of an invoice row.
QStringList shown(const Statement &s)
{
    QStringList out;
    for (const StatementRow &r : s.rows)
        out << (r.invoice ? u"F:"_s + r.slip : r.posting.value_or(Money()).toPlainString());
    return out;
}

QStringList balances(const Statement &s)
{
    QStringList out;
    for (const StatementRow &r : s.rows)
        out << statementCellText(s, r, StatementColumn::Balance);
    return out;
}

const StatementRow *rowOf(const Statement &s, int posting)
{
    for (const StatementRow &r : s.rows)
        if (!r.invoice && r.posting == Money::fromInt(posting))
            return &r;
    return nullptr;
}

StatementOptions summary()
{
    StatementOptions o;
    o.detailed = false;
    return o;
}

} // namespace

TEST_F(StatementTest, DetailedShowsEveryLedgerRowAndTheSummaryOneRowPerInvoice)
{
    fixtureAccount();
    const Statement detailed = FillAccountStatement(u"C001"_s, {}, statementSession());
    ASSERT_EQ(detailed.outcome, StatementOutcome::Loaded) << detailed.error.toStdString();
    EXPECT_EQ(shown(detailed),
              (QStringList {u"101"_s, u"103"_s, u"104"_s, u"105"_s, u"106"_s, u"108"_s, u"109"_s, u"110"_s,
                            u"111"_s, u"113"_s, u"114"_s, u"115"_s}));
    EXPECT_EQ(balances(detailed),
              (QStringList {u"-500.00"_s, u"700.00"_s, u"500.00"_s, u"-300.00"_s, u"-150.00"_s, u"-50.00"_s,
                            u"150.00"_s, u"450.00"_s, u"350.00"_s, u"100.00"_s, u"150.00"_s, u"110.00"_s}));
    EXPECT_EQ(detailed.debitTotal, m("2000"));
    EXPECT_EQ(detailed.creditTotal, m("1890"));
    EXPECT_EQ(statementRowCountText(detailed), u"Kayıt Sayısı : 12"_s);

    // The goods sale as the grid and the row commands read it.
    const StatementRow *sale = rowOf(detailed, 103);
    ASSERT_TRUE(sale);
    const QStringList cells = [&] {
        QStringList c;
        for (int i = 0; i < statementColumnCount; ++i)
            c << statementCellText(detailed, *sale, StatementColumn(i));
        return c;
    }();
    EXPECT_EQ(cells.mid(0, 13),
              (QStringList {u"12/01/2025"_s,
                            u"S1"_s,
                            u"Vida-PRJ1"_s,
                            u"10.00"_s,
                            u"120.0000"_s,
                            u"5"_s,
                            u"20"_s,
                            u"1,200.00"_s,
                            {},
                            u"700.00"_s,
                            u"1200"_s,
                            u"Ç-ST-103-0-0-C001-S01-0-0"_s,
                            {}}));
    EXPECT_EQ(cells[15], u"103"_s);
    EXPECT_EQ(cells[16], u"PRJ1"_s);
    EXPECT_EQ(cells[18], u"0"_s);
    EXPECT_EQ(cells[21], u"1"_s);
    EXPECT_EQ(cells[22], QString::number(sale->id));
    EXPECT_GT(sale->id, 0);
    EXPECT_EQ(statementCellValue(*sale, StatementColumn::Date), QVariant(QDate(2025, 1, 12)));
    EXPECT_EQ(statementCellValue(*sale, StatementColumn::Debit).value<Money>(), m("1200"));
    EXPECT_FALSE(statementCellValue(*sale, StatementColumn::Credit).isValid());

    const Statement grouped = FillAccountStatement(u"C001"_s, summary(), statementSession());
    ASSERT_EQ(grouped.outcome, StatementOutcome::Loaded) << grouped.error.toStdString();
    // The day's ledger rows come before that day's invoice.
    EXPECT_EQ(shown(grouped),
              (QStringList {u"101"_s, u"103"_s, u"104"_s, u"105"_s, u"106"_s, u"111"_s,
                            u"F:EFA2025000000007"_s, u"F:AL8"_s, u"F:B55"_s, u"F:AL10"_s, u"115"_s}));
    EXPECT_EQ(grouped.debitTotal, detailed.debitTotal);
    EXPECT_EQ(grouped.creditTotal, detailed.creditTotal);
    EXPECT_EQ(grouped.rows.last().balance, detailed.rows.last().balance);
    EXPECT_EQ(balances(grouped).mid(5, 3), (QStringList {u"-250.00"_s, u"350.00"_s, u"100.00"_s}));

    const StatementRow &invoice = grouped.rows[6];
    EXPECT_TRUE(invoice.invoice);
    QStringList cells2;
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 18, 21, 22})
        cells2 << statementCellText(grouped, invoice, StatementColumn(i));
    EXPECT_EQ(cells2,
              (QStringList {u"25/01/2025"_s,
                            u"EFA2025000000007"_s,
                            u"FATURA"_s,
                            u"3"_s,
                            u"0"_s,
                            u"0"_s,
                            u"20"_s,
                            u"600.00"_s,
                            {},
                            {},
                            u"FTR-7"_s,
                            u"24/02/2025"_s,
                            {},
                            u"7"_s,
                            u"1"_s,
                            {}}));
    // A purchase invoice is a credit; without a net total it has no VAT rate.
    EXPECT_EQ(grouped.rows[7].credit, m("250"));
    EXPECT_FALSE(grouped.rows[8].vat.has_value());
    EXPECT_EQ(grouped.rows[8].debit, m("50"));
    // A row with a note has its date painted red in the summary only.
    EXPECT_TRUE(dateCellColour(grouped, grouped.rows[2]).has_value());
    EXPECT_FALSE(dateCellColour(detailed, detailed.rows[2]).has_value());
}

TEST_F(StatementTest, EachListingInBothModes)
{
    fixtureAccount();
    struct Case
    {
        StatementListing listing;
        QString detailed;
        QString summary;
    };
    const Case cases[] = {
        {StatementListing::Collections, u"101 104 105 111"_s, u"101 104 105 111"_s},
        {StatementListing::Payments, u"106"_s, u"106"_s},
        {StatementListing::CollectionsAndPayments, u"101 104 105 106 111"_s, u"101 104 105 106 111"_s},
        {StatementListing::Purchases, u"113"_s, u"F:AL8 F:AL10 115"_s},
        {StatementListing::Sales, u"103 108 109 110 114"_s, u"103 F:EFA2025000000007 F:B55"_s},
        {StatementListing::PurchasesAndSales, u"103 108 109 110 113 114"_s,
         u"103 F:EFA2025000000007 F:AL8 F:B55 F:AL10 115"_s},
        {StatementListing::Invoices, u"108 109 110 113"_s, u"F:EFA2025000000007 F:AL8 F:B55 F:AL10"_s},
        {StatementListing::WithoutCash, u"104 106"_s, u"104 106"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(statementListingItems()[int(c.listing)].toStdString());
        StatementOptions o;
        o.listing = c.listing;
        const Statement d = FillAccountStatement(u"C001"_s, o, statementSession());
        EXPECT_EQ(shown(d).join(u' '), c.detailed);
        o.detailed = false;
        const Statement s = FillAccountStatement(u"C001"_s, o, statementSession());
        EXPECT_EQ(shown(s).join(u' '), c.summary);
        // Totals and the balance cover the rows shown.
        Money debit, credit;
        for (const StatementRow &r : s.rows) {
            debit += r.debitOrZero();
            credit += r.creditOrZero();
        }
        EXPECT_EQ(s.debitTotal, debit);
        EXPECT_EQ(s.creditTotal, credit);
        EXPECT_EQ(s.rows.isEmpty() ? Money() : s.rows.last().balance, s.balance());
    }
}

TEST_F(StatementTest, SlipAndDescriptionChoices)
{
    fixtureAccount();
    const QString slips[] = {u"S1"_s, u"F2"_s, u"FN9"_s, u"S1-F2"_s, u"S1-FN9"_s, u"S1-F2-FN9"_s};
    for (int i = 0; i < 6; ++i) {
        StatementOptions o;
        o.slipField = StatementSlipField(i);
        const Statement s = FillAccountStatement(u"C001"_s, o, statementSession());
        EXPECT_EQ(rowOf(s, 103)->slip, slips[i]) << statementSlipFieldItems()[i].toStdString();
    }
    // The goods sale has a P.Kodu; the cash row's "NAKİT" and the slip's "0" are none.
    struct Case
    {
        StatementDescriptionField field;
        QString sale, cash, slip;
    };
    const Case cases[] = {
        {StatementDescriptionField::Description, u"Vida"_s, u"NAKİT / Tahsilat"_s, u"Mahsup"_s},
        {StatementDescriptionField::DescriptionProject, u"Vida-PRJ1"_s, u"NAKİT / Tahsilat"_s, u"Mahsup"_s},
        {StatementDescriptionField::Slip2Description, u"F2-Vida"_s, u"--NAKİT / Tahsilat"_s, u"--Mahsup"_s},
        {StatementDescriptionField::Slip2DescriptionProject, u"F2-Vida-PRJ1"_s, u"--NAKİT / Tahsilat"_s,
         u"--Mahsup"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(statementDescriptionFieldItems()[int(c.field)].toStdString());
        StatementOptions o;
        o.descriptionField = c.field;
        const Statement s = FillAccountStatement(u"C001"_s, o, statementSession());
        EXPECT_EQ(rowOf(s, 103)->description, c.sale);
        EXPECT_EQ(rowOf(s, 101)->description, c.cash);
        EXPECT_EQ(rowOf(s, 104)->description, c.slip);
    }
}

TEST_F(StatementTest, BranchTextsAndTheBranchFilter)
{
    fixtureAccount();
    struct Case
    {
        QString firmBranch;
        bool detailed;
        QString sale;
    };
    // Detailed mode: a branch name of three or more characters replaces the chosen text; the
    // summary wraps the chosen text for any branch.
    const Case cases[] = {
        {u"-"_s, true, u"Vida-PRJ1"_s},           {u"AB"_s, true, u"Vida-PRJ1"_s},
        {u"ANK"_s, true, u"ANK-VidaPRJ1"_s},      {u"-"_s, false, u"Vida-PRJ1"_s},
        {u"AB"_s, false, u"ANK-Vida-PRJ1PRJ1"_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.firmBranch.toStdString() + (c.detailed ? " detailed" : " summary"));
        StatementSession session = statementSession();
        session.firmBranch = c.firmBranch;
        StatementOptions o;
        o.detailed = c.detailed;
        const Statement s = FillAccountStatement(u"C001"_s, o, session);
        EXPECT_EQ(rowOf(s, 103)->description, c.sale);
    }

    StatementSession branchFirm = statementSession();
    branchFirm.firmBranch = u"ANK"_s;
    StatementOptions o;
    o.branch = u"ANK"_s;
    const Statement ankara = FillAccountStatement(u"C001"_s, o, branchFirm);
    EXPECT_EQ(shown(ankara), QStringList {u"103"_s});
    ASSERT_TRUE(ankara.projectCodes.has_value());
    EXPECT_EQ(*ankara.projectCodes, (QStringList {u"NAKİT"_s, u"PRJ1"_s, u"PRJ2"_s}))
        << "every branch's codes";
    o.branch = allBranches;
    EXPECT_EQ(FillAccountStatement(u"C001"_s, o, branchFirm).rows.size(), 12);
    // Without branches the choice is not on the screen and filters nothing.
    o.branch = u"ANK"_s;
    EXPECT_EQ(FillAccountStatement(u"C001"_s, o, statementSession()).rows.size(), 12);
}

TEST_F(StatementTest, ProjectCodesOfANewAccountAndTheirFilter)
{
    fixtureAccount();
    StatementOptions o;
    o.projectCode = u"PRJ2"_s;
    // A new account lists its codes and starts from the whole list.
    const Statement first = FillAccountStatement(u"C001"_s, o, statementSession());
    ASSERT_TRUE(first.projectCodes.has_value());
    EXPECT_EQ(*first.projectCodes, (QStringList {u"NAKİT"_s, u"PRJ1"_s, u"PRJ2"_s}));
    EXPECT_EQ(first.rows.size(), 12);

    o.newAccount = false;
    const Statement again = FillAccountStatement(u"C001"_s, o, statementSession());
    EXPECT_FALSE(again.projectCodes.has_value());
    EXPECT_EQ(shown(again), (QStringList {u"108"_s, u"109"_s, u"110"_s}));
    o.projectCode = allProjectCodes;
    EXPECT_EQ(FillAccountStatement(u"C001"_s, o, statementSession()).rows.size(), 12);
}

TEST_F(StatementTest, CodesStartingWithXNeedTheDeleteRight)
{
    card(u"X01"_s);
    ledger(u"X01"_s, {3, u"Ç-NK-201-0-0-X01-0-0-0"_s, m("75"), {{u"nevi2"_s, u"GİZLİ"_s}}});
    StatementSession session = statementSession();
    session.rightDelete = 0;
    const Statement refused = FillAccountStatement(u"X01"_s, {}, session);
    EXPECT_EQ(refused.outcome, StatementOutcome::Refused);
    EXPECT_TRUE(refused.rows.isEmpty());
    EXPECT_TRUE(refused.header.code.isEmpty());
    ASSERT_TRUE(refused.projectCodes.has_value()) << "the list of a new code is built before the refusal";
    EXPECT_EQ(*refused.projectCodes, QStringList {u"GİZLİ"_s});

    session.rightDelete = 1;
    const Statement loaded = FillAccountStatement(u"X01"_s, {}, session);
    EXPECT_EQ(loaded.outcome, StatementOutcome::Loaded);
    EXPECT_EQ(loaded.rows.size(), 1);
}

TEST_F(StatementTest, OutcomesOfEmptyUnknownAndRowlessCodes)
{
    card(u"C003"_s, {{u"bakiye"_s, money("999")}, {u"risklimiti"_s, money("100")}});
    EXPECT_EQ(FillAccountStatement(QString(), {}, statementSession()).outcome, StatementOutcome::Nothing);
    const Statement unknown = FillAccountStatement(u"YOK"_s, {}, statementSession());
    EXPECT_EQ(unknown.outcome, StatementOutcome::NotFound);
    EXPECT_EQ(statementRowCountText(unknown), u"Kayıt Sayısı : 0"_s);

    // No rows: the header and zero totals; no risk and no limit to show. The stale cached
    // balance is summed again all the same.
    const Statement empty = FillAccountStatement(u"C003"_s, {}, statementSession());
    EXPECT_EQ(empty.outcome, StatementOutcome::Loaded);
    EXPECT_EQ(empty.header.firmTitle, u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(empty.ledgerRowsRead, 0);
    EXPECT_FALSE(empty.hasRiskAndLimit());
    EXPECT_EQ(empty.balance(), Money());
    EXPECT_EQ(empty.statementBalance, Money());
}

TEST_F(StatementTest, TheEntryScreensBalanceIsTheOneSummedAgain)
{
    fixtureAccount();
    // A cache left behind by an interrupted posting.
    ASSERT_TRUE(shared.db().exec(u"UPDATE musteri SET bakiye = ?, borc = ? WHERE musterino = ?"_s,
                                 {money("5"), money("5"), u"C001"_s}));
    StatementOptions o;
    o.listing = StatementListing::Payments; // the shown rows do not decide the card's balance
    const Statement s = FillAccountStatement(u"C001"_s, o, statementSession());
    EXPECT_EQ(s.statementBalance, m("110"));
    EXPECT_EQ(
        ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri WHERE musterino = ?"_s, {u"C001"_s}).value),
        m("110"));

    // Once the cache agrees with the ledger, showing the statement writes nothing: the sum
    // would have given this card's empty totals a 0.
    card(u"C077"_s, {{u"borc"_s, QVariant()}});
    EXPECT_EQ(FillAccountStatement(u"C001"_s, o, statementSession()).statementBalance, m("110"));
    EXPECT_TRUE(shared.db().scalar(u"SELECT borc FROM musteri WHERE musterino = ?"_s, {u"C077"_s}).isNull());
}

TEST_F(StatementTest, CachedTotalsThatAgreeWithTheLedgerInAnyStoredFormAreLeftUnwritten)
{
    const Database &db = shared.db();
    const bool sqlite = db.engine() == Engine::SQLite;
    card(u"C050"_s);
    struct Form
    {
        QVariant debit, credit;
        bool sqliteOnly;
    };
    const Form forms[] = {
        {QVariant::fromValue(m("110.25")), QVariant::fromValue(Money()), false},
        {qlonglong(12), QVariant::fromValue(m("0.0001")), false},
        {1.23456789, 2.5, false},
        {u"7.5"_s, u"1"_s, false},
        {u"abc"_s, QVariant(), true}, // a text that is no number: 0, as in SUM
        {QVariant(), QVariant(), false},
    };
    int day = 1;
    for (const Form &f : forms) {
        if (f.sqliteOnly && !sqlite)
            continue;
        ledger(u"C050"_s,
               {day, u"Ç-ST-%1-0-0"_s.arg(day), m("1"), {{u"borc"_s, f.debit}, {u"alacak"_s, f.credit}}});
        ++day;
    }
    // The cache as the engine itself sums the ledger.
    const Rows sums = db.rows(u"SELECT %1, %2 FROM evraklar WHERE musterikodu = ?"_s.arg(
                                  db.dialect().sumMoney(u"borc"_s), db.dialect().sumMoney(u"alacak"_s)),
                              {u"C050"_s});
    ASSERT_FALSE(sums.isEmpty());
    const Money debit = ToMoney(sums.first().value(0));
    const Money credit = ToMoney(sums.first().value(1));
    const auto setCache = [&](Money d) {
        ASSERT_TRUE(db.exec(u"UPDATE musteri SET borc = ?, alacak = ?, bakiye = ? WHERE musterino = ?"_s,
                            {QVariant::fromValue(d), QVariant::fromValue(credit),
                             QVariant::fromValue(d - credit), u"C050"_s}));
    };
    const auto written = [&] {
        return sqlite ? db.scalar(u"SELECT total_changes()"_s).value.toString()
                      : db.scalar(u"SELECT xmin::text FROM musteri WHERE musterino = ?"_s, {u"C050"_s})
                            .value.toString();
    };
    setCache(debit);
    const QString before = written();
    EXPECT_EQ(FillAccountStatement(u"C050"_s, StatementOptions(), statementSession()).statementBalance,
              debit - credit);
    EXPECT_EQ(written(), before);

    // A cache one unit off is summed again.
    setCache(debit + m("0.0001"));
    EXPECT_EQ(FillAccountStatement(u"C050"_s, summary(), statementSession()).statementBalance,
              debit - credit);
    EXPECT_EQ(ToMoney(db.scalar(u"SELECT borc FROM musteri WHERE musterino = ?"_s, {u"C050"_s}).value),
              debit);
}

TEST_F(StatementTest, RiskCountsOpenAndEndorsedChequesAndOthersWhoseFirstDebtorIsTheAccount)
{
    fixtureAccount();
    card(u"C00001"_s);
    ledger(u"C00001"_s, {5, u"Ç-NK-301-0-0-C00001-0-0-0"_s, m("10"), {}});
    const QDate today = statementSession().today;
    const auto cheque = [&](const char *direction, int transfer, const QString &account, const char *amount,
                            const QVariantMap &more = {}) {
        QVariantMap row {{u"islem"_s, QString::fromUtf8(direction)},
                         {u"transfer"_s, QVariant::fromValue(Money::fromInt(transfer))},
                         {u"musterino"_s, account},
                         {u"tutar"_s, money(amount)},
                         {u"ciromu"_s, u"-"_s},
                         {u"ilk borclu"_s, u"-"_s},
                         {u"vadetarihi"_s, today.addDays(30)}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        insert(u"cekler"_s, row);
    };
    cheque("GİREN", -1, u"C001"_s, "1000"); // A: open
    cheque("GİREN", 0, u"C001"_s, "400",
           {{u"ciromu"_s, u"C /CİRO"_s}, {u"vadetarihi"_s, today.addDays(1)}}); // A
    cheque("GİREN", 0, u"C001"_s, "70", {{u"ciromu"_s, u"C /CİRO"_s}, {u"vadetarihi"_s, today}}); // due
    cheque("GİREN", 0, u"C001"_s, "90"); // closed
    cheque("ÇIKAN", -1, u"C001"_s, "300"); // B
    cheque("GİREN", -1, u"C009"_s, "250", {{u"ilk borclu"_s, u"C001 YILDIZ GIDA"_s}}); // C
    cheque("GİREN", -1, u"C009"_s, "35", {{u"ilk borclu"_s, u"C00001 KAYA"_s}});

    const Statement s = FillAccountStatement(u"C001"_s, {}, statementSession());
    ASSERT_TRUE(s.hasRiskAndLimit());
    EXPECT_EQ(s.risk, m("1000") + m("400") + m("110") - m("300") + m("250"));

    // A code of six characters is never the first five of a debtor's text.
    const Statement longCode = FillAccountStatement(u"C00001"_s, {}, statementSession());
    EXPECT_EQ(longCode.risk, m("10"));
}

TEST_F(StatementTest, HeaderFieldsAndMarkers)
{
    fixtureAccount();
    card(u"C004"_s,
         {{u"not"_s, u"ARA"_s},
          {u"sube"_s, u"GBP"_s},
          {u"kara"_s, u"E"_s},
          {u"banka"_s, u"45.0"_s},
          {u"grup1"_s, u"TOPTAN"_s},
          {u"risklimiti"_s, money("110")}});
    ledger(u"C004"_s, {2, u"Ç-NK-401-0-0-C004-0-0-0"_s, m("110"), {}});
    insert(u"aciklamalar"_s,
           {{u"islem"_s, u"CARİ KART"_s}, {u"kod"_s, u"C004"_s}, {u"aciklama"_s, u"Peşin çalışılır"_s}});
    insert(u"iskontolar"_s, {{u"ckod"_s, u"C004"_s}, {u"isk"_s, money("0")}, {u"isk_tl"_s, money("12.5")}});
    insert(u"iskontolar"_s, {{u"ckod"_s, u"C001"_s}, {u"isk"_s, money("7.5")}, {u"isk_tl"_s, money("20")}});
    insert(u"ajanda"_s, {{u"kod"_s, u"C004"_s}, {u"durum"_s, 0}});
    insert(u"ajanda"_s, {{u"kod"_s, u"C001"_s}, {u"durum"_s, 1}});

    const Statement plain = FillAccountStatement(u"C001"_s, {}, statementSession());
    const StatementHeader &a = plain.header;
    EXPECT_EQ(a.addressText, u"Atatürk Cad. 5 /İZMİR"_s);
    EXPECT_FALSE(a.addressIsNote);
    EXPECT_EQ(addressBoxColour(a), QColor(Qt::white));
    EXPECT_EQ(a.discountHint, u"İsk: % 7.5"_s);
    EXPECT_FALSE(a.openAgenda);
    EXPECT_FALSE(a.blackListed);
    EXPECT_EQ(a.currency, u"TL"_s);
    EXPECT_FALSE(limitLabel(plain).visible);

    const Statement noted = FillAccountStatement(u"C004"_s, {}, statementSession());
    const StatementHeader &b = noted.header;
    EXPECT_EQ(b.addressText, u"ARA"_s) << "a note of three characters stands in for the address";
    EXPECT_EQ(addressBoxColour(b), programColour(8421631));
    EXPECT_EQ(b.accountNote, u"Peşin çalışılır"_s);
    EXPECT_EQ(b.discountHint, u"İsk: 12.5 TL"_s);
    EXPECT_TRUE(b.openAgenda);
    EXPECT_TRUE(b.blackListed);
    EXPECT_EQ(b.currency, u"TL"_s) << "a currency the list does not have";
    EXPECT_EQ(b.paymentTerm, u"45"_s);
    EXPECT_EQ(b.group1, u"TOPTAN"_s);
    // A balance equal to the limit shows the limit in red.
    const LimitLabel limit = limitLabel(noted);
    EXPECT_TRUE(limit.visible);
    EXPECT_EQ(limit.text, u"Limit: 110.00"_s);
    EXPECT_EQ(limit.colour, programColour(255));

    StatementOptions kept;
    kept.keptCurrency = u"€"_s;
    EXPECT_EQ(FillAccountStatement(u"C004"_s, kept, statementSession()).header.currency, u"€"_s);
}

TEST(StatementColours, BalanceNotesAndBands)
{
    EXPECT_EQ(balanceBoxColour(Money::fromInt(1)), programColour(8421631));
    EXPECT_EQ(balanceBoxColour(Money::fromInt(-1)), programColour(8454016));
    EXPECT_FALSE(balanceBoxColour(Money()).has_value());
    EXPECT_EQ(programColour(8421631), QColor(255, 128, 128));
    EXPECT_EQ(accountNoteColour(u"abc"_s), QColor(Qt::yellow));
    EXPECT_FALSE(accountNoteColour(u"ab"_s).has_value());

    Statement s;
    for (int day : {1, 1, 1, 2, 2, 33})
        s.rows << StatementRow {.date = QDate(2025, 1, 1).addDays(day - 1)};
    const auto bands = [&](StatementColouring c) {
        QString out;
        for (bool b : statementBands(s, c))
            out += b ? u'#' : u'.';
        return out;
    };
    EXPECT_EQ(bands(StatementColouring::None), u"......"_s);
    EXPECT_EQ(bands(StatementColouring::EveryRow), u".#.#.#"_s);
    EXPECT_EQ(bands(StatementColouring::Daily), u"...##."_s);
    EXPECT_EQ(bands(StatementColouring::Monthly), u".....#"_s);
    s.rows.resize(1);
    EXPECT_EQ(bands(StatementColouring::EveryRow), u"."_s) << "one row is never painted";
}
