// Saving an installment sale: every row of one sale under its numbers, the rows that only some
// sales write, due days shared by two sales (one after the other and at once), a correction
// that takes the sale apart, the stops, and a failure that changes nothing.
#include "accounts/entry/goods_service.h"
#include "core/recalc/balances.h"
#include "installment_fixture.h"

#include <thread>

using namespace zepo;
using namespace zepo::installments;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class InstallmentSaleTest : public ::testing::TestWithParam<bool>
{
protected:
    InstallmentSaleTest()
    {
        db.goldenStart();
        db.setCounters({{u"gskno"_s, amountOf("30")}, {u"d2kno"_s, amountOf("5")}});
    }
    InstallmentOutcome save(const InstallmentSale &sale) const { return SaveInstallmentSale(sale, session); }
    QList<QVariantMap> ledger() const { return db.sharedRows(u"evraklar"_s); }
    QVariantMap cardTotals() const
    {
        const QVariantMap c = db.card(u"C1"_s);
        return {{u"borc"_s, c[u"borc"_s]}, {u"alacak"_s, c[u"alacak"_s]}, {u"bakiye"_s, c[u"bakiye"_s]}};
    }

    DialogsScope d;
    InstallmentDatabases db {GetParam()};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

QVariant mv(const char *amount)
{
    return amountOf(amount);
}

} // namespace

TEST_P(InstallmentSaleTest, ASaleWritesEveryRowUnderItsBlock)
{
    const InstallmentOutcome r = save(goldenSale(account));
    ASSERT_TRUE(r.done()) << r.reason.toStdString();
    EXPECT_EQ(r.number, 41);

    const QDate day(2025, 6, 10);
    const QVariantMap common {{u"musterikodu"_s, u"C1"_s},
                              {u"fad"_s, u"ALFA TİCARET"_s},
                              {u"ad"_s, u"ALFA TİCARET YETKİLİ"_s},
                              {u"tarih"_s, day},
                              {u"vadetarihi"_s, day},
                              {u"fisno"_s, u"F7"_s},
                              {u"kasakayitno"_s, mv("41")},
                              {u"pbirim"_s, u"TL"_s},
                              {u"b2"_s, u"0"_s},
                              {u"nevi2"_s, u"0"_s}};
    const QList<QVariantMap> expected {
        {{u"kayitno"_s, mv("501")},
         {u"belge"_s, u"Ç-TK-501-72-0-C1-210-0-41"_s},
         {u"borc"_s, mv("120")},
         {u"alacak"_s, mv("0")},
         {u"tutar"_s, mv("120")},
         {u"miktar"_s, mv("2")},
         {u"fiyati"_s, mv("50")},
         {u"kdv"_s, mv("20")},
         {u"fiyatf"_s, u"50.00"_s},
         {u"tutarf"_s, u"120.00"_s},
         {u"stokkodu"_s, u"S1"_s},
         {u"stokismi"_s, u"MASA"_s},
         {u"islem"_s, u"ÇIKAN"_s},
         {u"cekno"_s, u"TK"_s},
         {u"kayit"_s, u"1"_s}},
        {{u"kayitno"_s, mv("503")},
         {u"belge"_s, u"Ç-TK-503-74-0-C1-210-0-41"_s},
         {u"borc"_s, mv("80")},
         {u"miktar"_s, mv("4")},
         {u"stokkodu"_s, u"S2"_s},
         {u"stokismi"_s, u"SANDALYE"_s},
         {u"cekno"_s, u"TK"_s}},
        {{u"kayitno"_s, mv("506")},
         {u"belge"_s, u"Ç-TK-506-0-0-C1-210-0-41"_s},
         {u"borc"_s, mv("10")},
         {u"tutar"_s, mv("10")},
         {u"miktar"_s, mv("0")},
         {u"stokkodu"_s, u"0"_s},
         {u"stokismi"_s, u"VADE FARKI"_s},
         {u"islem"_s, u"ÇIKAN"_s},
         {u"cekno"_s, u"TK"_s},
         {u"tutarf"_s, u"10.00"_s}},
        {{u"kayitno"_s, mv("504")},
         {u"belge"_s, u"G-TK-504-71-0-C1-0-10-505"_s},
         {u"borc"_s, mv("0")},
         {u"alacak"_s, mv("100")},
         {u"tutar"_s, mv("100")},
         {u"tutarf"_s, u"100.00"_s},
         {u"stokismi"_s, u"PEŞİNAT"_s},
         {u"islem"_s, u"GİREN"_s},
         {u"cekno"_s, u"TKP"_s},
         {u"kayit"_s, u"2"_s}},
    };
    const QList<QVariantMap> rows = ledger();
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        expectRow(rows[i], common, "ledger " + std::to_string(i));
        expectRow(rows[i], expected[i], "ledger " + std::to_string(i));
    }

    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    expectRow(cash[0],
              {{u"kasakayitno"_s, mv("505")},
               {u"giren"_s, mv("100")},
               {u"cikan"_s, mv("0")},
               {u"girenf"_s, u"100.00"_s},
               {u"evrak no"_s, u"F7"_s},
               {u"tarih"_s, day},
               {u"aciklama"_s, u"TAKSİTLİ SATIŞ PEŞİNATI /ALFA TİCARET"_s},
               {u"tarihf"_s, u"CARİ"_s}});

    const QList<QVariantMap> moves = db.firmRows(u"evrakstok"_s, u"WHERE faturano = ?"_s, {u"TAKSİT"_s});
    ASSERT_EQ(moves.size(), 2);
    expectRow(moves[0],
              {{u"kayitno"_s, mv("501")},
               {u"stokkodu"_s, u"S1"_s},
               {u"sad"_s, u"MASA"_s},
               {u"adet"_s, mv("2")},
               {u"fiyati"_s, mv("50")},
               {u"tutari"_s, mv("120")},
               {u"kdv"_s, mv("20")},
               {u"girencikan"_s, u"ÇIKAN"_s},
               {u"irsaliyeno"_s, u"41"_s},
               {u"ilgilikisi"_s, u"ALFA TİCARET"_s},
               {u"fisno"_s, u"F7"_s},
               {u"belge"_s, u"Ç-"_s},
               {u"tarih"_s, day},
               {u"tutarf"_s, u"120.00"_s}});
    expectRow(moves[1], {{u"kayitno"_s, mv("503")}, {u"stokkodu"_s, u"S2"_s}, {u"adet"_s, mv("4")}});
    EXPECT_EQ(db.stockValue(u"S1"_s, u"kalan mik"_s), m("8"));
    EXPECT_EQ(db.stockValue(u"S1"_s, u"toplam cikan tut"_s), m("120"));
    EXPECT_EQ(db.stockValue(u"S2"_s, u"kalan mik"_s), m("6"));

    for (const auto &[counter, value] :
         std::initializer_list<std::pair<const char *, const char *>> {{"mhkno", "508"},
                                                                       {"takskno", "45"},
                                                                       {"ghkno", "74"},
                                                                       {"gskno", "34"},
                                                                       {"d2kno", "6"},
                                                                       {"gokno", "9"}})
        EXPECT_EQ(db.counter(QString::fromLatin1(counter)), m(value)) << counter;

    const QList<QVariantMap> header = db.firmRows(u"taksitana"_s);
    ASSERT_EQ(header.size(), 1);
    expectRow(header[0],
              {{u"kno"_s, mv("41")},
               {u"tarih"_s, day},
               {u"fis"_s, u"F7"_s},
               {u"urunler"_s, u"MASA-SANDALYE"_s},
               {u"pesinat"_s, mv("100")},
               {u"aralik"_s, mv("30")},
               {u"vade"_s, mv("10")},
               {u"vadetut"_s, mv("10")},
               {u"aratop"_s, mv("200")},
               {u"toplam"_s, mv("210")},
               {u"tksayisi"_s, mv("3")},
               {u"ilktarih"_s, QDate(2025, 7, 10)},
               {u"belge"_s, u"10/06/2025"_s},
               {u"kod"_s, u"C1"_s},
               {u"ad"_s, u"ALFA TİCARET YETKİLİ"_s},
               {u"firma"_s, u"ALFA TİCARET"_s}});
    const QList<QVariantMap> schedule = db.firmRows(u"taksit"_s);
    const QList<QVariantMap> days = db.firmRows(u"taksitler"_s);
    ASSERT_EQ(schedule.size(), 3);
    ASSERT_EQ(days.size(), 3);
    const QDate dues[] = {{2025, 7, 10}, {2025, 8, 9}, {2025, 9, 8}};
    for (int k = 0; k < 3; ++k) {
        const QVariant number = QVariant::fromValue(Money::fromInt(42 + k));
        expectRow(schedule[k],
                  {{u"kno"_s, number},
                   {u"evr"_s, mv("41")},
                   {u"tarih"_s, dues[k]},
                   {u"tutar"_s, mv("36.667")},
                   {u"belge"_s, u"0"_s}});
        expectRow(days[k],
                  {{u"kno"_s, number},
                   {u"kod"_s, u"C1"_s},
                   {u"tarih"_s, dues[k]},
                   {u"toptut"_s, mv("36.667")},
                   {u"odenen"_s, mv("0")},
                   {u"kalan"_s, mv("36.667")},
                   {u"urunler"_s, u"MASA-SANDALYE"_s},
                   {u"ack"_s, u"TAKSİT"_s},
                   {u"ad"_s, u"ALFA TİCARET YETKİLİ"_s},
                   {u"firma"_s, u"ALFA TİCARET"_s}});
    }

    // The card is raised in place, and summing the ledger again gives the same: the interest
    // has its row.
    const QVariantMap raised {{u"borc"_s, mv("210")}, {u"alacak"_s, mv("100")}, {u"bakiye"_s, mv("110")}};
    expectRow(cardTotals(), raised, "raised");
    ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
    expectRow(cardTotals(), raised, "summed again");
}

// Down payment, interest and goods lines each bring their rows only when the sale has them;
// the block is drawn whole either way.
TEST_P(InstallmentSaleTest, RowsOnlyForWhatTheSaleHas)
{
    struct Case
    {
        const char *name;
        std::function<void(InstallmentSale &)> change;
        int goods, interest, downPayment, cash;
        const char *mhkno;
    };
    const Case cases[] = {
        {"everything", [](InstallmentSale &) {}, 2, 1, 1, 1, "508"},
        {"no down payment",
         [](InstallmentSale &s) {
             s.downPayment = Money();
             s.financed = s.total;
         },
         2, 1, 0, 0, "508"},
        {"no interest",
         [](InstallmentSale &s) {
             s.interest = Money();
             s.total = s.cashTotal;
             s.financed = s.total - s.downPayment;
         },
         2, 0, 1, 1, "508"},
        {"no goods line",
         [](InstallmentSale &s) {
             s.lines = {{}, {}};
             s.cashTotal = s.downPayment = s.interest = s.total = s.financed = Money();
         },
         0, 0, 0, 0, "507"},
    };
    for (const Case &c : cases) {
        // The rows an earlier case left at the numbers the counter gives again go, as the ledger's.
        clearNumbersPast({db.firm(), db.shared()}, u"mhkno"_s, 500);
        db.setCounters({{u"mhkno"_s, amountOf("500")}});
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar"_s).ok);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM kasa"_s).ok);
        ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
        InstallmentSale sale = goldenSale(account);
        c.change(sale);
        const InstallmentOutcome r = save(sale);
        ASSERT_TRUE(r.done()) << c.name << r.reason.toStdString();
        auto count = [&](const QString &where, const QVariantList &params) {
            return db.count(db.shared(), u"evraklar"_s, where, params);
        };
        EXPECT_EQ(count(u"WHERE stokkodu <> ? AND cekno = ?"_s, {u"0"_s, u"TK"_s}), c.goods) << c.name;
        EXPECT_EQ(count(u"WHERE stokismi = ?"_s, {u"VADE FARKI"_s}), c.interest) << c.name;
        EXPECT_EQ(count(u"WHERE cekno = ?"_s, {u"TKP"_s}), c.downPayment) << c.name;
        EXPECT_EQ(db.count(db.shared(), u"kasa"_s), c.cash) << c.name;
        EXPECT_EQ(db.counter(), m(c.mhkno)) << c.name;
        // The card and the ledger agree whatever the sale holds.
        const QVariantMap raised = cardTotals();
        ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
        expectRow(cardTotals(), raised, c.name);
    }
}

// A goods sale paid at once takes the number before the installment sale's block for its cash
// row: deleting it leaves the down payment's cash, and correcting the sale leaves its cash.
TEST_P(InstallmentSaleTest, TheDownPaymentsCashKeepsANumberOfItsOwn)
{
    GoodsServiceLine paid;
    paid.account = account;
    paid.date = QDate(2025, 6, 10);
    paid.slipNumber = u"P1"_s;
    paid.direction = MovementDirection::Cikan;
    paid.cardCode = u"S1"_s;
    paid.cardText = u"MASA /"_s;
    paid.cardName = u"MASA"_s;
    paid.quantity = u"1"_s;
    paid.price = paid.amount = u"60"_s;
    paid.discount = paid.vat = u"0"_s;
    ASSERT_TRUE(SaveGoodsServiceForCash(paid, session).saved());
    const QList<QVariantMap> before = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(before.size(), 1);
    const Money paidCash = money(before[0][u"kasakayitno"_s]);
    EXPECT_EQ(db.counter(), paidCash);

    const InstallmentOutcome sold = save(goldenSale(account));
    ASSERT_TRUE(sold.done());
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s, u"WHERE kasakayitno = ?"_s, {QVariant::fromValue(paidCash)}),
              1);

    InstallmentSale corrected = goldenSale(account);
    corrected.correctedSale = sold.number;
    ASSERT_TRUE(save(corrected).done());
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s, u"WHERE kasakayitno = ?"_s, {QVariant::fromValue(paidCash)}),
              1);
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s), 2);

    d->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    const QString goodsCode = db.sharedRows(u"evraklar"_s, u"WHERE kayitno = ? AND cekno <> ?"_s,
                                            {QVariant::fromValue(paidCash), u"TK"_s})
                                  .value(0)
                                  .value(u"belge"_s)
                                  .toString();
    const LedgerCommandResult removed
        = DeleteLedgerRow(db.selection(u"C1"_s, goodsCode), db.screen(u"C1"_s), db.deletion());
    EXPECT_EQ(removed.outcome, LedgerCommandOutcome::Deleted) << removed.message.toStdString();
    const QList<QVariantMap> left = db.sharedRows(u"kasa"_s);
    ASSERT_EQ(left.size(), 1);
    EXPECT_TRUE(left[0][u"aciklama"_s].toString().startsWith(u"TAKSİTLİ SATIŞ PEŞİNATI /"_s));
}

// Two sales of the account falling due on one day share that day's row, whether they are saved
// one after the other or at the same moment on two workstations.
TEST_P(InstallmentSaleTest, SalesDueOnOneDayShareItsRow)
{
    InstallmentSale second = goldenSale(account);
    second.lines = {saleLine("S2", u"SANDALYE"_s, "1", "20", "0", "20")};
    second.plan = {{QDate(2025, 8, 9), m("50")}};
    ASSERT_TRUE(save(goldenSale(account)).done());
    ASSERT_TRUE(save(second).done());
    const QList<QVariantMap> shared = db.firmRows(u"taksitler"_s, u"WHERE tarih >= ? AND tarih < ?"_s,
                                                  {QDate(2025, 8, 9), QDate(2025, 8, 10)});
    ASSERT_EQ(shared.size(), 1);
    expectRow(shared[0],
              {{u"toptut"_s, mv("86.667")},
               {u"kalan"_s, mv("86.667")},
               {u"kno"_s, mv("43")},
               {u"urunler"_s, u"MASA-SANDALYE-SANDALYE"_s}});
    EXPECT_EQ(db.firmRows(u"taksitler"_s).size(), 3);

    // At once: every station's installments are on the days, and no day has two rows.
    constexpr int perStation = 4;
    QString errors[2];
    auto station = [&](int who) {
        EntrySession own = session;
        own.shared = EntryDatabases::again(db.shared());
        own.firm = EntryDatabases::again(db.firm());
        for (int i = 0; i < perStation; ++i)
            if (const InstallmentOutcome r = SaveInstallmentSale(second, own); !r.done())
                errors[who] = r.reason + r.message;
    };
    std::thread first(station, 0), other(station, 1);
    first.join();
    other.join();
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    const QList<QVariantMap> after = db.firmRows(u"taksitler"_s, u"WHERE tarih >= ? AND tarih < ?"_s,
                                                 {QDate(2025, 8, 9), QDate(2025, 8, 10)});
    ASSERT_EQ(after.size(), 1);
    EXPECT_EQ(money(after[0][u"toptut"_s]), m("36.667") + Money::fromInt(50 * (1 + 2 * perStation)));
    EXPECT_EQ(db.firmRows(u"taksitana"_s).size(), 2 + 2 * perStation);
}

// A correction takes the old sale apart in the same unit: goods back in stock, its rows, cash,
// header and schedule gone, its installments off their days (a shared day lowered and kept, a
// day with a payment kept), the returned goods recorded, the sale booked under a new number.
TEST_P(InstallmentSaleTest, ACorrectionTakesTheSaleApartAndBooksItAgain)
{
    ASSERT_TRUE(save(goldenSale(account)).done());
    InstallmentSale other = goldenSale(account);
    other.lines = {saleLine("S2", u"SANDALYE"_s, "1", "20", "0", "20")};
    other.downPayment = other.interest = Money();
    other.total = other.financed = other.cashTotal = m("20");
    other.plan = {{QDate(2025, 8, 9), m("20")}};
    const InstallmentOutcome otherSale = save(other);
    ASSERT_TRUE(otherSale.done());
    InstallmentPayment payment {account, u"30"_s, u"TEMMUZ"_s};
    ASSERT_TRUE(PayInstallments(payment, session).done());
    db.setCounters({{u"mhkno"_s, amountOf("600")}});

    InstallmentSale corrected = goldenSale(account);
    corrected.correctedSale = 41;
    corrected.date = QDate(2025, 6, 12);
    corrected.returned = {corrected.lines[0], corrected.lines[2]};
    corrected.lines = {saleLine("S3", u"DOLAP"_s, "1", "50", "0", "50")};
    corrected.cashTotal = corrected.total = corrected.financed = m("50");
    corrected.downPayment = corrected.interest = corrected.rate = Money();
    corrected.plan = {{QDate(2025, 10, 1), m("50")}};
    db.stockCard(u"S3"_s, u"DOLAP"_s, "0");
    db.stockIn(u"S3"_s, "5");
    const InstallmentOutcome r = save(corrected);
    ASSERT_TRUE(r.done()) << r.reason.toStdString() << r.message.toStdString();
    EXPECT_EQ(r.number, 49);

    // The goods taken back: no amount, dated today, numbered first.
    const QList<QVariantMap> returns
        = db.sharedRows(u"evraklar"_s, u"WHERE substr(belge, 1, 5) = ?"_s, {u"G-TKI"_s});
    ASSERT_EQ(returns.size(), 2);
    const char *names[] = {"İADE-MASA", "İADE-SANDALYE"};
    const char *quantities[] = {"2", "4"};
    for (int i = 0; i < 2; ++i)
        expectRow(returns[i],
                  {{u"kayitno"_s, QVariant::fromValue(Money::fromInt(601 + i))},
                   {u"belge"_s, u"G-TKI-%1-0-0-C1-0-0-0"_s.arg(601 + i)},
                   {u"tarih"_s, QDate(2025, 6, 15)},
                   {u"vadetarihi"_s, QDate(2025, 6, 12)},
                   {u"borc"_s, mv("0")},
                   {u"alacak"_s, mv("0")},
                   {u"tutar"_s, mv("0")},
                   {u"miktar"_s, amountOf(quantities[i])},
                   {u"stokismi"_s, QString::fromUtf8(names[i])},
                   {u"islem"_s, u"GİREN"_s},
                   {u"cekno"_s, u"TK"_s},
                   {u"kasakayitno"_s, mv("0")},
                   {u"kayit"_s, u"1"_s}},
                  names[i]);

    // Nothing of the old sale is left in the ledger, the cash book or the stock.
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE kasakayitno = ?"_s, {mv("41")}), 0);
    EXPECT_EQ(db.count(db.shared(), u"evraklar"_s, u"WHERE stokismi = ?"_s, {u"VADE FARKI"_s}), 0);
    EXPECT_EQ(db.count(db.shared(), u"kasa"_s, u"WHERE substr(aciklama, 1, 8) = ?"_s, {u"TAKSİTLİ"_s}), 0);
    EXPECT_EQ(db.count(db.firm(), u"evrakstok"_s, u"WHERE irsaliyeno = ?"_s, {u"41"_s}), 0);
    EXPECT_EQ(db.stockValue(u"S1"_s, u"kalan mik"_s), m("10"));
    EXPECT_EQ(db.stockValue(u"S1"_s, u"toplam cikan tut"_s), Money());
    EXPECT_EQ(db.stockValue(u"S2"_s, u"kalan mik"_s), m("9")); // the other sale's chair
    EXPECT_EQ(db.stockValue(u"S3"_s, u"kalan mik"_s), m("4"));
    const QList<QVariantMap> newRows = db.sharedRows(u"evraklar"_s, u"WHERE kasakayitno = ?"_s, {mv("49")});
    ASSERT_EQ(newRows.size(), 1);
    expectRow(newRows[0], {{u"kayitno"_s, mv("603")}, {u"belge"_s, u"Ç-TK-603-78-0-C1-50-0-49"_s}});

    EXPECT_EQ(db.count(db.firm(), u"taksitana"_s, u"WHERE kno = ?"_s, {mv("41")}), 0);
    EXPECT_EQ(db.count(db.firm(), u"taksit"_s, u"WHERE evr = ?"_s, {mv("41")}), 0);
    // 10 July: paid 30 of the old sale's 36.667, so kept with nothing due; 9 August: lowered to
    // the other sale's 20; 8 September: gone; 1 October: the corrected sale's.
    const QList<QVariantMap> days = db.firmRows(u"taksitler"_s);
    ASSERT_EQ(days.size(), 3);
    expectRow(days[0],
              {{u"tarih"_s, QDate(2025, 7, 10)},
               {u"toptut"_s, mv("0")},
               {u"odenen"_s, mv("30")},
               {u"kalan"_s, mv("-30")}});
    expectRow(days[1], {{u"tarih"_s, QDate(2025, 8, 9)}, {u"toptut"_s, mv("20")}, {u"kalan"_s, mv("20")}});
    expectRow(days[2], {{u"tarih"_s, QDate(2025, 10, 1)}, {u"toptut"_s, mv("50")}, {u"kno"_s, mv("50")}});

    // The card: the other sale, the payment and the corrected sale; the same summed again.
    const QVariantMap totals {{u"borc"_s, mv("70")}, {u"alacak"_s, mv("30")}, {u"bakiye"_s, mv("40")}};
    expectRow(cardTotals(), totals, "raised");
    ASSERT_TRUE(recalcCustomerBalances(db.shared(), u"C1"_s));
    expectRow(cardTotals(), totals, "summed again");

    // The old number is gone for good: a second correction of it (another workstation's,
    // opened before this one was saved) books nothing.
    const QStringList before = db.everything();
    const InstallmentOutcome again = save(corrected);
    EXPECT_EQ(again.kind, InstallmentOutcome::Kind::Stopped);
    EXPECT_EQ(again.message, ledgerRowChangedText());
    EXPECT_EQ(db.everything(), before);
}

// The checks stop in their order and write nothing; a failure at the commit of the second half
// of a correction leaves both databases and the counters as they were.
TEST_P(InstallmentSaleTest, StopsAndFailuresChangeNothing)
{
    struct Case
    {
        const char *name;
        std::function<void(InstallmentSale &, EntrySession &)> change;
        SaleBox focus;
    };
    const Case cases[] = {
        {"locked firm, before every other check",
         [](InstallmentSale &s, EntrySession &e) {
             e.firmLocked = 1;
             s.firstDue = s.date = QDate();
         },
         SaleBox::None},
        {"no first due date, before the plan",
         [](InstallmentSale &s, EntrySession &) {
             s.firstDue = QDate();
             s.plan.clear();
         },
         SaleBox::FirstDue},
        {"no plan, before the sale date",
         [](InstallmentSale &s, EntrySession &) {
             s.plan.clear();
             s.date = QDate();
         },
         SaleBox::None},
        {"no sale date", [](InstallmentSale &s, EntrySession &) { s.date = QDate(); }, SaleBox::SaleDate},
    };
    const QStringList before = db.everything();
    for (const Case &c : cases) {
        InstallmentSale sale = goldenSale(account);
        EntrySession s = session;
        c.change(sale, s);
        const InstallmentOutcome r = SaveInstallmentSale(sale, s);
        EXPECT_EQ(r.kind, InstallmentOutcome::Kind::Stopped) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
        EXPECT_TRUE(r.message.isEmpty()) << c.name;
    }
    EXPECT_EQ(db.everything(), before);

    InstallmentSale unknown = goldenSale(account);
    unknown.account.code = u"C9"_s;
    const InstallmentOutcome refused = save(unknown);
    EXPECT_EQ(refused.message, u"Cari Kayıt Bulunamadı!"_s);
    EXPECT_EQ(db.everything(), before);

    ASSERT_TRUE(save(goldenSale(account)).done());
    const QStringList sold = db.everything();
    ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"taksit"_s));
    InstallmentSale corrected = goldenSale(account);
    corrected.correctedSale = 41;
    corrected.returned = {corrected.lines[0]};
    InstallmentOutcome failed;
    {
        ExpectedSqlFailures expected;
        failed = save(corrected);
    }
    EXPECT_EQ(failed.kind, InstallmentOutcome::Kind::Failed);
    EXPECT_EQ(failed.message, u"Kayıt Yapılamadı! Lütfen Programı Yeniden Başlatın!"_s);
    EXPECT_EQ(failed.title, u"Uyarı"_s);
    EXPECT_EQ(failed.icon, Icon::Critical);
    EXPECT_EQ(db.everything(), sold);
}

INSTANTIATE_TEST_SUITE_P(Shared, InstallmentSaleTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });
