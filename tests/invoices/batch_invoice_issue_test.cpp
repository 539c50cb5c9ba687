// One invoice from an account's slips: what the slips, their tied rows, the lines, the header
// and the counters hold afterwards; the refusals that leave everything as it was; and two
// stations invoicing the same slips at once.
#include "batch_books.h"

#include <functional>
#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

class BatchIssueTest : public ::testing::TestWithParam<bool>, public Books
{
protected:
    BatchIssueTest()
        : Books(GetParam())
    {
    }
};

TEST_P(BatchIssueTest, SlipsLinesAndHeaderByKindModeAndVat)
{
    struct Case
    {
        const char *name;
        std::function<void(Books &, BatchInvoiceRequest &, QList<qint64> &)> setUp;
        std::function<void(Books &, const QList<qint64> &)> check;
    };
    const QList<Case> cases {
        {"goods, automatic VAT",
         [](Books &t, BatchInvoiceRequest &r, QList<qint64> &ids) {
             ids << t.slip({});
             r.addVat = true;
         },
         [](Books &t, const QList<qint64> &ids) {
             EXPECT_EQ(t.slipAt(ids[0], "borc"), Money::fromInt(120));
             EXPECT_EQ(t.slipAt(ids[0], "tutar"), Money::fromInt(120));
             EXPECT_EQ(t.slipAt(ids[0], "kdv"), Money::fromInt(20));
             EXPECT_EQ(t.slipAt(ids[0], "fatura_kno"), Money::fromInt(120));
             EXPECT_EQ(t.slipAt(ids[0], "faturad_kno"), Money::fromInt(501));
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT tutari FROM evrakstok"_s), Money::fromInt(120));
             // The card's issued value follows its movement; the account's debit its slip.
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT \"toplam cikan tut\" FROM stok"_s), Money::fromInt(20));
             EXPECT_EQ(t.at(t.db.shared(), u"SELECT borc FROM musteri"_s), Money::fromInt(20));
             const Rows l = t.lines();
             ASSERT_EQ(l.size(), 1);
             EXPECT_EQ(l[0][0].toString(), u"501"_s);
             EXPECT_EQ(ToMoney(l[0][2]), Money::fromInt(50));
             EXPECT_EQ(ToMoney(l[0][3]), Money::fromInt(100));
             EXPECT_EQ(ToMoney(l[0][4]), Money::fromInt(20));
             EXPECT_EQ(l[0][7].toString(), u"S"_s);
             EXPECT_EQ(t.headerAt("aratop"), Money::fromInt(100));
             EXPECT_EQ(t.headerAt("kdvf"), Money::fromInt(20));
             EXPECT_EQ(t.headerAt("gtop"), Money::fromInt(120));
             EXPECT_EQ(t.headerAt("s1"), Money::fromInt(1));
             EXPECT_EQ(t.headerAt("iskf"), Money());
         }},
        {"marked goods priced with VAT",
         [](Books &t, BatchInvoiceRequest &r, QList<qint64> &ids) {
             SlipSpec s;
             s.price = Money::fromInt(60);
             s.amount = Money::fromInt(120);
             ids << t.slip(s);
             r.selection = BatchSelection::Marked;
             r.marked << markedRow(s);
         },
         [](Books &t, const QList<qint64> &ids) {
             EXPECT_EQ(t.slipAt(ids[0], "fiyati"), Money::fromInt(50));
             EXPECT_EQ(t.slipAt(ids[0], "borc"), Money::fromInt(120));
             const Rows l = t.lines();
             ASSERT_EQ(l.size(), 1);
             EXPECT_EQ(ToMoney(l[0][2]), Money::fromInt(50));
             EXPECT_EQ(ToMoney(l[0][3]), Money::fromInt(100));
             EXPECT_EQ(t.headerAt("gtop"), Money::fromInt(120));
         }},
        {"date range keeps the price",
         [](Books &t, BatchInvoiceRequest &, QList<qint64> &ids) {
             SlipSpec s;
             s.price = Money::fromInt(60);
             s.amount = Money::fromInt(120);
             ids << t.slip(s);
         },
         [](Books &t, const QList<qint64> &ids) {
             EXPECT_EQ(t.slipAt(ids[0], "fiyati"), Money::fromInt(60));
             const Rows l = t.lines();
             ASSERT_EQ(l.size(), 1);
             EXPECT_EQ(ToMoney(l[0][2]), Money::fromInt(60));
             EXPECT_EQ(ToMoney(l[0][3]), Money::fromInt(120));
             EXPECT_EQ(t.headerAt("gtop"), Money::fromInt(144));
         }},
        {"income/expense with withholding",
         [](Books &t, BatchInvoiceRequest &r, QList<qint64> &ids) {
             t.expenseCard(u"G1"_s, 20, "0.5");
             SlipSpec s;
             s.prefix = u"Ç-GG"_s;
             s.item = u"G1"_s;
             s.quantity = 1;
             s.price = s.amount = Money::fromInt(100);
             ids << t.slip(s);
             // The expense row named by the slip's code (its fifth field).
             insertRow(t.db.firm(), u"masrafhareketi"_s,
                       {{u"kayitno"_s, amountOf(77)}, {u"tutari"_s, amountOf(100)}, {u"kdv"_s, amountOf(0)}});
             r.addVat = true;
         },
         [](Books &t, const QList<qint64> &ids) {
             EXPECT_EQ(t.slipAt(ids[0], "borc"), Money::fromInt(110));
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT tutari FROM masrafhareketi"_s), Money::fromInt(110));
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT kdv FROM masrafhareketi"_s), Money::fromInt(10));
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT fatura_kno FROM masrafhareketi"_s), Money::fromInt(120));
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT tevkifat_tutar FROM detay"_s), Money::fromInt(10));
             EXPECT_EQ(t.headerAt("aratop"), Money::fromInt(100));
             EXPECT_EQ(t.headerAt("kdvf"), Money::fromInt(20));
             EXPECT_EQ(t.headerAt("tevkifat_tutar"), Money::fromInt(10));
             EXPECT_EQ(t.headerAt("gtop"), Money::fromInt(110));
         }},
        {"marked vehicle service, with and without a cheque number",
         [](Books &t, BatchInvoiceRequest &r, QList<qint64> &ids) {
             for (const int posting : {200, 300}) {
                 SlipSpec s;
                 s.prefix = u"Ç-AR"_s;
                 s.item = u"34ABC1"_s;
                 s.name = u"SEFER"_s;
                 s.nevi2 = u"NAKLİYE"_s;
                 s.quantity = 1;
                 s.price = s.amount = Money::fromInt(1000);
                 s.posting = posting;
                 s.extra
                     = {{u"tevkifat_oran"_s, money("0.2")}, {u"cekno"_s, posting == 300 ? u"3"_s : u"0"_s}};
                 ids << t.slip(s);
                 r.marked << markedRow(s);
             }
             for (const char *kind : {"NAKLİYE", "YAKIT"})
                 insertRow(t.db.firm(), u"arachareket"_s,
                           {{u"cari_kno"_s, amountOf(200)},
                            {u"islem"_s, QString::fromUtf8(kind)},
                            {u"tutar"_s, amountOf(1000)}});
             insertRow(t.db.firm(), u"arac_operasyon"_s, {{u"cari_kno"_s, amountOf(300)}});
             // A bus voucher's header with the same number is no day operation of the slip.
             insertRow(t.db.firm(), u"arac_operasyon"_s,
                       {{u"cari_kno"_s, amountOf(300)}, {u"bit_saat"_s, u"-"_s}});
             r.selection = BatchSelection::Marked;
             r.addVat = true;
         },
         [](Books &t, const QList<qint64> &ids) {
             EXPECT_EQ(t.slipAt(ids[0], "borc"), Money::fromInt(1160));
             EXPECT_EQ(t.slipAt(ids[1], "borc"), Money::fromInt(1200));
             const Rows tied = t.db.firm().rows(
                 u"SELECT islem, tutar, kdv_tutar, fatura_kno, faturad_kno FROM arachareket ORDER BY islem"_s);
             ASSERT_EQ(tied.size(), 2);
             EXPECT_EQ(ToMoney(tied[0][1]), Money::fromInt(1144));
             EXPECT_EQ(ToMoney(tied[0][2]), Money::fromInt(144));
             EXPECT_EQ(ToMoney(tied[0][3]), Money::fromInt(120));
             EXPECT_EQ(ToMoney(tied[1][1]), Money::fromInt(1000)); // fuel takes no VAT
             EXPECT_EQ(ToMoney(tied[1][3]), Money::fromInt(120)); // yet carries the key
             EXPECT_EQ(t.at(t.db.firm(), u"SELECT faturad_kno FROM arac_operasyon WHERE bit_saat IS NULL"_s),
                       Money::fromInt(502));
             EXPECT_EQ(t.at(t.db.firm(),
                            u"SELECT COALESCE(faturad_kno, 0) FROM arac_operasyon WHERE bit_saat = '-'"_s),
                       Money());
             const Rows l = t.lines();
             ASSERT_EQ(l.size(), 2);
             EXPECT_EQ(ToMoney(l[0][5]), Money::fromInt(40));
             EXPECT_EQ(ToMoney(l[1][5]), Money());
             EXPECT_EQ(l[0][9].toString(), u"- SEFER NAKLİYE"_s);
             EXPECT_EQ(t.headerAt("gtop"), Money::fromInt(1160 + 1200));
         }},
        {"slip numbers and merging",
         [](Books &t, BatchInvoiceRequest &r, QList<qint64> &ids) {
             const QList<std::pair<const char *, int>> slips {{"A1", 50}, {"-", 50}, {"0", 55}, {"B2", 50}};
             int posting = 100;
             for (const auto &[no, price] : slips) {
                 SlipSpec s;
                 s.slipNo = QString::fromLatin1(no);
                 s.quantity = posting == 100 ? 1 : 3;
                 s.price = Money::fromInt(price);
                 s.amount = s.price * Money::fromInt(s.quantity);
                 s.posting = posting++;
                 ids << t.slip(s);
             }
             r.merge = true;
         },
         [](Books &t, const QList<qint64> &ids) {
             const Rows l = t.lines();
             ASSERT_EQ(l.size(), 2);
             EXPECT_EQ(ToMoney(l[0][1]), Money::fromInt(7));
             EXPECT_EQ(ToMoney(l[0][2]), Money::fromInt(50));
             EXPECT_EQ(ToMoney(l[0][3]), Money::fromInt(350));
             EXPECT_EQ(l[0][9].toString(), u"ELMA"_s);
             EXPECT_EQ(ToMoney(l[1][2]), Money::fromInt(55));
             for (const Row &line : l)
                 EXPECT_EQ(line[6].toString(), u" - A1 - B2"_s);
             EXPECT_EQ(t.slipAt(ids[0], "faturad_kno"), Money::fromInt(501));
             EXPECT_EQ(t.slipAt(ids[1], "faturad_kno"), Money::fromInt(501));
             EXPECT_EQ(t.slipAt(ids[2], "faturad_kno"), Money::fromInt(502));
             EXPECT_EQ(t.slipAt(ids[3], "faturad_kno"), Money::fromInt(501));
             EXPECT_EQ(t.db.counter(t.db.shared(), u"ftdkno"_s), 507);
         }},
        {"purchase",
         [](Books &t, BatchInvoiceRequest &r, QList<qint64> &ids) {
             SlipSpec s;
             s.prefix = u"G-ST"_s;
             ids << t.slip(s);
             SlipSpec sale; // the other direction is not taken
             sale.posting = 101;
             ids << t.slip(sale);
             r.terms.mode = DocumentMode::Purchase;
             r.addVat = true;
             r.discountText = u"15"_s;
         },
         [](Books &t, const QList<qint64> &ids) {
             EXPECT_EQ(t.slipAt(ids[0], "alacak"), Money::fromInt(120));
             EXPECT_EQ(t.slipAt(ids[0], "borc"), Money());
             EXPECT_EQ(t.slipAt(ids[1], "fatura_kno"), Money());
             EXPECT_EQ(t.at(t.db.shared(), u"SELECT alacak FROM musteri"_s), Money::fromInt(20));
             EXPECT_EQ(t.db.firm().scalar(u"SELECT islem FROM datalar"_s).toString(), u"ALIŞ"_s);
             EXPECT_EQ(t.db.firm().scalar(u"SELECT belge FROM datalar"_s).toString(), u"A-15-0-0-120-0-0"_s);
             EXPECT_EQ(t.db.firm().scalar(u"SELECT rhmi FROM detay"_s).toString(), u"A"_s);
             EXPECT_EQ(t.db.lastNumber(t.db.shared()), u"A/0"_s); // as the counters row came
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto fresh = std::make_unique<Books>(GetParam()); // a fresh pair of databases per case
        Books &t = *fresh;
        BatchInvoiceRequest r = t.request();
        QList<qint64> ids;
        c.setUp(t, r, ids);
        const BatchInvoiceResult out = t.issue(r);
        ASSERT_EQ(out.kind, BatchInvoiceResult::Kind::Issued) << out.message.toStdString();
        EXPECT_EQ(out.key, 120);
        EXPECT_EQ(t.asked, batchConfirmQuestion());
        c.check(t, ids);
        // The cancel's contract: a slip given VAT keeps its net price, so price x quantity is
        // what the cancel puts back.
        const Rows stamped = t.db.shared().rows(
            u"SELECT kdv, borc, alacak, fiyati, miktar FROM evraklar WHERE fatura_kno = 120"_s);
        for (const Row &s : stamped) {
            if (!ToMoney(s[0]).isZero()) {
                EXPECT_LT(ToMoney(s[3]) * ToMoney(s[4]), ToMoney(s[1]) + ToMoney(s[2]));
            }
        }
        EXPECT_EQ(t.db.firm().scalar(u"SELECT COUNT(*) FROM user_log"_s).toInt(), 1);
    }
}

TEST_P(BatchIssueTest, HeaderCodeSeriesAndLineBlocks)
{
    SlipSpec s;
    QList<qint64> ids;
    for (int i = 0; i < 4; ++i) {
        s.posting = 100 + i;
        s.name = i == 3 ? u"ARMUT"_s : u"ELMA"_s;
        ids << slip(s);
    }
    BatchInvoiceRequest r = request();
    r.terms.series = u" ABCDEFG "_s;
    ASSERT_EQ(issue(r).kind, BatchInvoiceResult::Kind::Issued);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 507);
    EXPECT_EQ(db.firm().scalar(u"SELECT belge FROM datalar"_s).toString(), u"S--0-0-120-0-0"_s);
    EXPECT_EQ(db.firm().scalar(u"SELECT seri FROM datalar"_s).toString(), u"ABCDE"_s);
    EXPECT_EQ(db.lastNumber(db.shared()), u"ABCDE/12"_s);

    // Marked: 150 ids for four slips, whatever the lines.
    s.name = u"ELMA"_s;
    for (int i = 0; i < 4; ++i) {
        s.posting = 200 + i;
        slip(s);
    }
    r = request(DocumentMode::Sales, "13");
    r.selection = BatchSelection::Marked;
    for (int i = 0; i < 4; ++i)
        r.marked << MarkedSlipRow {u"ELMA/0"_s, u"Ç-ST-%1-0-77-C1-0-0-0"_s.arg(200 + i), u"0"_s};
    ASSERT_EQ(issue(r).kind, BatchInvoiceResult::Kind::Issued);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 657);
    EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 121);

    // 150 marked slips need more than the usual block.
    for (int i = 0; i < 150; ++i) {
        s.posting = 1000 + i;
        slip(s);
    }
    r = request(DocumentMode::Sales, "14");
    r.selection = BatchSelection::Marked;
    r.marked.clear();
    for (int i = 0; i < 150; ++i)
        r.marked << MarkedSlipRow {u"ELMA/0"_s, u"Ç-ST-%1-0-77-C1-0-0-0"_s.arg(1000 + i), u"0"_s};
    const BatchInvoiceResult many = issue(r);
    ASSERT_EQ(many.kind, BatchInvoiceResult::Kind::Issued);
    EXPECT_EQ(many.lines, 150);
    EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 810);
    EXPECT_EQ(db.firm().scalar(u"SELECT MAX(evrak) FROM detay WHERE evr = ?"_s, {amountOf(122)}).toString(),
              u"807"_s);

    // A marked purchase keeps the last sales number.
    SlipSpec bought;
    bought.prefix = u"G-ST"_s;
    bought.posting = 5000;
    slip(bought);
    r = request(DocumentMode::Purchase, "99");
    r.selection = BatchSelection::Marked;
    r.marked = {markedRow(bought)};
    ASSERT_EQ(issue(r).kind, BatchInvoiceResult::Kind::Issued);
    EXPECT_EQ(db.lastNumber(db.shared()), u"A/14"_s);
}

TEST_P(BatchIssueTest, RefusalsLeaveEverythingAsItWas)
{
    const qint64 id = slip({});
    SlipSpec gg;
    gg.prefix = u"Ç-GG"_s;
    gg.item = u"NOPE"_s;
    gg.posting = 101;
    SlipSpec noCard;
    noCard.item = u"S9"_s;
    noCard.posting = 102;
    insertRow(db.firm(), u"datalar"_s,
              {{u"islem"_s, u"SATIŞ"_s},
               {u"seri"_s, u"A"_s},
               {u"fatno"_s, u"7"_s},
               {u"tarih"_s, dayParam(slipDay)}});
    using Kind = BatchInvoiceResult::Kind;
    struct Case
    {
        const char *name;
        std::function<void(Books &, BatchInvoiceRequest &)> setUp;
        Kind kind;
        QString message;
        bool yes = true;
    };
    const bool pg = testingPostgres();
    const QList<Case> cases {
        {"due a slipDay early",
         [](auto &, auto &r) { r.terms.dueDate = slipDay.addDays(-1); },
         Kind::Quiet,
         {}},
        {"letter in the number", [](auto &, auto &r) { r.terms.number = u"A12"_s; }, Kind::NumberBox, {}},
        {"same number same slipDay", [](auto &, auto &r) { r.terms.number = u"7"_s; }, Kind::Refused,
         batchDuplicateMessage()},
        {"closed period", [](auto &, auto &r) { r.terms.date = QDate(2025, 1, 31); }, Kind::Refused,
         closedPeriodMessage()},
        {"answered No", [](auto &, auto &) {}, Kind::Declined, {}, false},
        {"nothing in the range", [](auto &, auto &r) { r.to = QDate(2025, 3, 1); }, Kind::Nothing,
         batchNothingMessage()},
        {"missing income/expense card",
         [gg](Books &t, auto &r) {
             t.slip(gg);
             r.addVat = true;
         },
         Kind::Refused, batchMissingExpenseCardMessage(u"NOPE"_s)},
        {"missing stock card", [noCard](Books &t, auto &) { t.slip(noCard); }, Kind::Refused,
         batchMissingStockCardMessage(u"S9"_s)},
        {"slip invoiced meanwhile",
         [id, pg](Books &t, auto &r) {
             r.addVat = true;
             r.beforeStamping = [&t, id, pg](const Database &, const Database &shared) {
                 // SQLite holds the write lock for the whole unit, so there the other station's
                 // stamp can only be staged through the unit's own connection.
                 const Database other = pg ? InvoiceDatabases::again(t.db.shared()) : shared;
                 return other.exec(u"UPDATE evraklar SET fatura_kno = 9 WHERE id = ?"_s, {id}).error;
             };
         },
         Kind::Refused, batchSlipTakenMessage()},
        {"the number saved meanwhile by another station",
         [pg](Books &t, auto &r) {
             r.beforeStamping = [&t, pg](const Database &firm, const Database &) {
                 const Database other = pg ? InvoiceDatabases::again(t.db.firm()) : firm;
                 return other
                     .insertRow(u"datalar"_s,
                                {{u"islem"_s, u"SATIŞ"_s},
                                 {u"seri"_s, u"A"_s},
                                 {u"fatno"_s, u"12"_s},
                                 {u"tarih"_s, dayParam(slipDay.addDays(-9))}})
                     .error;
             };
         },
         Kind::Refused, batchDuplicateMessage()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        BatchInvoiceRequest r = request();
        c.setUp(*this, r);
        const QString before = footprint();
        const BatchInvoiceResult out = issue(r, c.yes);
        EXPECT_EQ(out.kind, c.kind);
        EXPECT_EQ(out.message, c.message);
        if (QString(c.name) == u"the number saved meanwhile by another station"_s && pg) {
            // The other station's invoice was committed; it goes before the footprint is compared.
            ASSERT_TRUE(db.firm().exec(u"DELETE FROM datalar WHERE fatno = ?"_s, {u"12"_s}).ok);
        }
        if (QString(c.name) == u"slip invoiced meanwhile"_s && pg) {
            // The other station's stamp was committed; only it changed.
            EXPECT_EQ(slipAt(id, "fatura_kno"), Money::fromInt(9));
            ASSERT_TRUE(db.shared().exec(u"UPDATE evraklar SET fatura_kno = 0 WHERE id = ?"_s, {id}).ok);
        }
        EXPECT_EQ(footprint(), before);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM evraklar WHERE id <> ?"_s, {id}).ok);
    }
    // A sale's number is held on every day, as on the invoice screen.
    BatchInvoiceRequest r = request(DocumentMode::Sales, "007");
    r.terms.date = r.terms.dueDate = slipDay.addDays(1);
    r.to = slipDay.addDays(1);
    const QString before = footprint();
    const BatchInvoiceResult out = issue(r);
    EXPECT_EQ(out.kind, Kind::Refused);
    EXPECT_EQ(out.message, batchDuplicateMessage());
    EXPECT_EQ(footprint(), before);
}

TEST_P(BatchIssueTest, TwoStationsInvoicingTheSameSlipsStampEachOnce)
{
    QList<qint64> ids;
    for (int i = 0; i < 20; ++i) {
        SlipSpec s;
        s.posting = 100 + i;
        ids << slip(s);
    }
    const ServerSpec firmServer = db.firm().server(), sharedServer = db.shared().server();
    const QString firmName = db.firm().name(), sharedName = db.shared().name();
    const bool apart = db.separateShared();
    BatchInvoiceResult results[2];
    auto run = [&](int who) {
        Session s = session;
        s.firmConnection = Database::open(firmServer, firmName);
        s.sharedConnection = apart ? Database::open(sharedServer, sharedName) : s.firmConnection;
        BatchInvoiceRequest r = request(DocumentMode::Sales, who ? "31" : "30");
        r.addVat = true;
        results[who] = IssueBatchInvoices(s, r, [](const QString &) { return true; });
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    using Kind = BatchInvoiceResult::Kind;
    int issued = 0;
    for (const BatchInvoiceResult &r : results) {
        if (r.kind == Kind::Issued)
            ++issued;
        else
            EXPECT_TRUE(r.kind == Kind::Nothing
                        || (r.kind == Kind::Refused && r.message == batchSlipTakenMessage()))
                << r.message.toStdString();
    }
    EXPECT_EQ(issued, 1);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM datalar"_s).toInt(), 1);
    EXPECT_EQ(db.firm().scalar(u"SELECT COUNT(*) FROM detay"_s).toInt(), 20);
    EXPECT_EQ(db.shared().scalar(u"SELECT COUNT(DISTINCT fatura_kno) FROM evraklar"_s).toInt(), 1);
    // VAT was added once: 20 slips of 100 became 120.
    EXPECT_EQ(at(db.shared(), u"SELECT borc FROM musteri"_s), Money::fromInt(400));
    EXPECT_EQ(at(db.shared(), u"SELECT SUM(borc) FROM evraklar"_s), Money::fromInt(2400));
}

INSTANTIATE_TEST_SUITE_P(Homes, BatchIssueTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool> &i) {
                             return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
                         });

} // namespace
} // namespace zepo::test
