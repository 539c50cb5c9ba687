// Openings, transfers between boxes and currency exchanges booked as one posting each, and the
// period report of a box.
#include "cash/book/cash_moves.h"
#include "cash/overviews/daily_cash_report.h"
#include "cash_fixture.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using cash::CashEntry;
using cash::CashRowIdentity;
using Outcome = postings::PostingOutcome;

class CashMovesTest : public ::testing::TestWithParam<bool>
{
protected:
    CashMovesTest()
        : db(GetParam())
    {
    }

    static CashEntry move(const QString &operation, const QString &box, const char *amount = "100",
                          const QString &currency = u"TL"_s)
    {
        CashEntry e;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"V-1"_s;
        e.operation = operation;
        e.description = u" Gün'ün \r\nvirmanı "_s;
        e.amount = m(amount);
        e.currency = currency;
        e.box = box;
        return e;
    }
    int count(const QString &sql, const QVariantList &params = {})
    {
        return db.shared().scalar(sql, params).toInt();
    }
    QVariantMap only(const QString &table, const QString &where, const QVariantList &params)
    {
        const QList<QVariantMap> r = db.rows(db.shared(), table, where, params);
        EXPECT_EQ(r.size(), 1) << table.toStdString() << " " << where.toStdString();
        return r.value(0);
    }
    // Every row of the cash books with the named columns, as text.
    QStringList cashRows(const QString &table, const QStringList &columns)
    {
        static const QStringList money {u"giren"_s, u"cikan"_s, u"kasakayitno"_s, u"hesap_kno"_s};
        QStringList out;
        for (const QVariantMap &r : db.rows(db.shared(), table)) {
            QStringList cells;
            for (const QString &c : columns)
                cells << (money.contains(c) ? ToMoney(r.value(c)).toPlainString() : r.value(c).toString());
            out << cells.join(u'|');
        }
        return out;
    }
    // The log rows: page, text, amount.
    QList<QStringList> log()
    {
        const Rows rows = db.firm().rows(u"SELECT sayfa, islem_ack, islem_tutar FROM user_log"_s);
        EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
        QList<QStringList> out;
        for (const Row &r : rows)
            out << QStringList {r.value(0).toString(), r.value(1).toString(),
                                ToMoney(r.value(2)).toPlainString()};
        return out;
    }
    void add(const postings::CashRow &row)
    {
        ASSERT_EQ(transact(db.shared(), [&] { return postings::CashBook(db.shared(), 2).add(row); }),
                  QString());
    }

    DialogsScope dialogs;
    CashDatabases db;
};

TEST_P(CashMovesTest, ATransferIsTwoRowsUnderOneNumber)
{
    using namespace cash::operation;
    const Outcome o = cash::SaveCashOpeningOrTransfer(db.work(), move(transferOut, u"ŞUBE"_s), u"MERKEZ"_s);
    ASSERT_TRUE(o.booked()) << o.message.toStdString();
    const QStringList columns {u"b1"_s,        u"islem"_s,  u"hesap_kod"_s, u"giren"_s,
                               u"cikan"_s,     u"girenf"_s, u"cikanf"_s,    u"kasakayitno"_s,
                               u"hesap_kno"_s, u"tarihf"_s, u"aciklama"_s,  u"evrak no"_s};
    const QString n = o.number.text();
    EXPECT_EQ(
        cashRows(u"kasa"_s, columns),
        (QStringList {u"MERKEZ|Virman Giden|ŞUBE|0|100|0|100.00|%1|0|KASA|Günün virmanı|V-1"_s.arg(n),
                      u"ŞUBE|Virman Gelen|MERKEZ|100|0|100.00|0|%1|0|KASA|Günün virmanı|V-1"_s.arg(n)}));
    EXPECT_EQ(
        log(),
        (QList<QStringList> {{u"KASA İŞLEMLERİ"_s,
                              u"Virman Giden "_s + formatShortDate(QDate(2025, 6, 10)) + u" Günün virmanı"_s,
                              u"100"_s}}));

    // Into the box on view, and the way back; into the box it leaves, nothing.
    ASSERT_TRUE(
        cash::SaveCashOpeningOrTransfer(db.work(), move(transferIn, u"ŞUBE"_s, "40"), u"MERKEZ"_s).booked());
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM kasa WHERE b1 = ? AND islem = ? AND giren = ?"_s,
                    {u"MERKEZ"_s, transferIn, money("40")}),
              1);
    EXPECT_EQ(count(u"SELECT COUNT(*) FROM kasa WHERE b1 = ? AND islem = ? AND cikan = ?"_s,
                    {u"ŞUBE"_s, transferOut, money("40")}),
              1);
    const QStringList before = db.snapshot();
    EXPECT_FALSE(
        cash::SaveCashOpeningOrTransfer(db.work(), move(transferOut, u"MERKEZ"_s), u"MERKEZ"_s).booked());
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_P(CashMovesTest, AnOpeningBalanceOncePerBoxAndCurrency)
{
    using namespace cash::operation;
    const Outcome first
        = cash::SaveCashOpeningOrTransfer(db.work(), move(opening, u"ŞUBE"_s, "500"), u"MERKEZ"_s);
    ASSERT_TRUE(first.booked());
    const QVariantMap row = only(u"kasa"_s, u"islem = ?"_s, {opening});
    EXPECT_EQ(row.value(u"b1"_s).toString(), u"ŞUBE"_s);
    EXPECT_EQ(ToMoney(row.value(u"giren"_s)), m("500"));

    // The same box in another currency, or another box, is a first one.
    EXPECT_TRUE(cash::SaveCashOpeningOrTransfer(db.work(), move(opening, u"ŞUBE"_s, "5", u"$"_s), u"MERKEZ"_s)
                    .booked());
    EXPECT_TRUE(
        cash::SaveCashOpeningOrTransfer(db.work(), move(opening, u"MERKEZ"_s, "7"), u"MERKEZ"_s).booked());

    const QStringList before = db.snapshot();
    CashEntry again = move(opening, u"ŞUBE"_s, "600");
    again.date = QDate(2025, 7, 1);
    const Outcome second = cash::SaveCashOpeningOrTransfer(db.work(), again, u"MERKEZ"_s);
    EXPECT_FALSE(second.booked());
    EXPECT_EQ(second.message, u"Devir Bakiye Girilmiş! Tarih:"_s + formatShortDate(QDate(2025, 6, 10)));
    EXPECT_EQ(db.snapshot(), before);

    // Correcting the one there is passes, under a new number, and leaves one.
    const CashRowIdentity old {u"kasa"_s, row.value(u"id"_s), first.number, m("500"), Money()};
    const Outcome corrected = cash::SaveCashOpeningOrTransfer(db.work(), again, u"MERKEZ"_s, old);
    ASSERT_TRUE(corrected.booked()) << corrected.message.toStdString();
    const QVariantMap now = only(u"kasa"_s, u"islem = ? AND b1 = ?"_s, {opening, u"ŞUBE"_s});
    EXPECT_EQ(ToMoney(now.value(u"giren"_s)), m("600"));
    EXPECT_NE(PostingNo::of(now.value(u"kasakayitno"_s)), first.number);
}

TEST_P(CashMovesTest, OpeningsAndTransfersRefusedOrFailedWriteNothing)
{
    using namespace cash::operation;
    cash::CashWork noRight = db.work();
    noRight.rightMovements = 0;
    cash::CashWork locked = db.work();
    locked.firmLocked = 1;
    cash::CashWork breaks = db.work();
    breaks.beforeOwner = [](const QString &owner) { return owner == u"cash"_s ? u"disk dolu"_s : QString(); };
    CashEntry closed = move(transferOut, u"ŞUBE"_s);
    closed.date = QDate(2024, 12, 31);
    cash::CashWork noBranches = db.work();
    noBranches.branchList.clear();
    const QString notABox = u"Virman Yapılacak Kasa Tanımlı Değil! (%1)\n"
                            "Virman Yalnızca Merkez ve Şube Kasaları Arasında Yapılır."_s;
    const QString noOpening = u"Devir Bakiye Girilecek Kasa Tanımlı Değil! (%1)\n"
                              "Devir Bakiye Yalnızca Merkez ve Şube Kasalarına Girilir."_s;
    struct Case
    {
        const char *what;
        cash::CashWork work;
        CashEntry entry;
        QString message;
    };
    const QList<Case> cases {
        {"closed period", db.work(), closed, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"no right", noRight, move(opening, u"ŞUBE"_s), {}},
        {"locked firm", locked, move(transferIn, u"ŞUBE"_s), {}},
        {"zero amount", db.work(), move(transferIn, u"ŞUBE"_s, "0"), {}},
        {"database failure", breaks, move(transferOut, u"ŞUBE"_s),
         u"Kayıt Yapılamadı! Bilgileri Kontrol Edin Tekrar Deneyin!\ndisk dolu"_s},
        {"out to a box of no branch", db.work(), move(transferOut, u"SUBE2"_s), notABox.arg(u"SUBE2"_s)},
        {"in from a box of no branch", db.work(), move(transferIn, u"şube"_s), notABox.arg(u"şube"_s)},
        {"a firm without branches", noBranches, move(transferOut, u"ŞUBE"_s), notABox.arg(u"ŞUBE"_s)},
        {"an opening of a box of no branch", db.work(), move(opening, u"SUBE2"_s), noOpening.arg(u"SUBE2"_s)},
        {"an opening in a firm without branches", noBranches, move(opening, u"ŞUBE"_s),
         noOpening.arg(u"ŞUBE"_s)},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        const Outcome o = cash::SaveCashOpeningOrTransfer(c.work, c.entry, u"MERKEZ"_s);
        EXPECT_FALSE(o.booked()) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_EQ(db.snapshot(), before) << c.what;
    }
}

TEST(CashExchangeRate, IsTheTlOfOneUnitOfTheOtherCurrency)
{
    struct Case
    {
        const char *sold, *bought, *soldAmount, *boughtAmount, *caption;
    };
    for (const Case &c :
         {Case {"$", "TL", "100", "3200", "KUR :32.0000"}, Case {"TL", "€", "3500", "100", "KUR :35.0000"},
          Case {"€", "$", "100", "108.5", "KUR :1.0850"}, Case {"TL", "$", "1000", "3", "KUR :333.3333"},
          Case {"TL", "TL", "5", "5", "KUR :"}, Case {"$", "TL", "0", "3200", "KUR :"},
          Case {"$", "TL", "100", "0", "KUR :"}})
        EXPECT_EQ(cash::ExchangeRateCaption(QString::fromUtf8(c.sold), QString::fromUtf8(c.bought),
                                            m(c.soldAmount), m(c.boughtAmount)),
                  QString::fromUtf8(c.caption))
            << c.sold << c.bought;
}

TEST_P(CashMovesTest, AnExchangeTakesOneBookAndFillsTheOther)
{
    dialogs->answers = {Answer::Yes};
    const cash::CurrencyExchange x {u"$"_s, u"TL"_s, m("100"), m("3200"), QDate(2025, 6, 12)};
    const Outcome o = cash::SaveCurrencyExchange(db.work(), x, u"MERKEZ"_s);
    ASSERT_TRUE(o.booked()) << o.message.toStdString();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Girdiğiniz Döviz İşlemi Kaydedilecektir. Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);

    const QStringList columns {u"b1"_s,      u"islem"_s,       u"evrak no"_s, u"giren"_s,   u"cikan"_s,
                               u"bakiyef"_s, u"kasakayitno"_s, u"tarihf"_s,   u"aciklama"_s};
    const QString text = u"DÖVİZ İŞLEMİ /Satılan:$  - Alınan:TL  KUR :32.0000"_s;
    EXPECT_EQ(cashRows(u"dolar"_s, columns),
              QStringList {u"MERKEZ|Döviz|DÖVİZ|0|100|TL|%1|KASA|%2"_s.arg(o.number.text(), text)});
    EXPECT_EQ(cashRows(u"kasa"_s, columns),
              QStringList {u"MERKEZ|Döviz|DÖVİZ|3200|0|$|%1|KASA|%2"_s.arg(o.number.text(), text)});
    EXPECT_EQ(
        log(),
        (QList<QStringList> {{u"KASA İŞLEMLERİ"_s, formatShortDate(x.date) + u" "_s + text, u"100"_s}}));
}

TEST_P(CashMovesTest, AnExchangeGoesIntoTheUsersOwnBox)
{
    struct Case
    {
        const char *what;
        QString branch, shown, box;
    };
    const QList<Case> cases {
        {"head office viewing a branch", u"MERKEZ"_s, u"ŞUBE"_s, u"MERKEZ"_s},
        {"branch viewing its own box", u"ŞUBE"_s, u"ŞUBE"_s, u"ŞUBE"_s},
        {"branch viewing every box", u"ŞUBE"_s, u"TÜM LİSTE"_s, u"MERKEZ"_s},
        {"no branches", u"-"_s, u"KASA2"_s, u"MERKEZ"_s},
    };
    for (const Case &c : cases) {
        cash::CashWork w = db.work();
        w.firmBranch = c.branch;
        dialogs->answers = {Answer::Yes};
        const Outcome o = cash::SaveCurrencyExchange(
            w, {u"TL"_s, u"€"_s, m("3500"), m("100"), QDate(2025, 6, 12)}, c.shown);
        ASSERT_TRUE(o.booked()) << c.what;
        EXPECT_EQ(only(u"euro"_s, u"kasakayitno = ?"_s, {o.number.bound()}).value(u"b1"_s).toString(), c.box)
            << c.what;
        EXPECT_EQ(only(u"kasa"_s, u"kasakayitno = ?"_s, {o.number.bound()}).value(u"aciklama"_s).toString(),
                  u"DÖVİZ İŞLEMİ /Satılan:TL  - Alınan:€  KUR :35.0000"_s)
            << c.what;
    }
}

TEST_P(CashMovesTest, AnExchangeRefusedDeclinedOrFailedWritesNothing)
{
    cash::CashWork noRight = db.work();
    noRight.rightMovements = 0;
    cash::CashWork locked = db.work();
    locked.firmLocked = 1;
    const cash::CurrencyExchange x {u"TL"_s, u"€"_s, m("3500"), m("100"), QDate(2025, 6, 12)};
    cash::CurrencyExchange closed = x;
    closed.date = QDate(2024, 12, 31);
    cash::CurrencyExchange same = x;
    same.bought = u"TL"_s;
    struct Case
    {
        const char *what;
        cash::CashWork work;
        cash::CurrencyExchange exchange;
        QList<Answer> answers;
        QString message;
    };
    const QList<Case> cases {
        {"declined", db.work(), x, {Answer::No}, {}},
        {"closed period", db.work(), closed, {}, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"no right", noRight, x, {}, {}},
        {"locked firm", locked, x, {}, {}},
        {"one currency", db.work(), same, {}, {}},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        dialogs->answers = c.answers;
        const Outcome o = cash::SaveCurrencyExchange(c.work, c.exchange, u"MERKEZ"_s);
        EXPECT_FALSE(o.booked()) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_TRUE(dialogs->answers.isEmpty()) << c.what;
        EXPECT_EQ(db.snapshot(), before) << c.what;
    }

    // The bought book cannot take its row: the sold row written before it goes too.
    const QStringList kept = dumpTables(db.shared(), {}, {u"kno"_s, u"kasa"_s});
    ASSERT_TRUE(db.shared().exec(u"DROP TABLE euro"_s));
    dialogs->answers = {Answer::Yes};
    ExpectedSqlFailures expected;
    const Outcome failed = cash::SaveCurrencyExchange(db.work(), x, u"MERKEZ"_s);
    EXPECT_FALSE(failed.booked());
    EXPECT_GT(expected.count(), 0);
    EXPECT_TRUE(failed.message.startsWith(u"Kayıt Yapılamadı!"_s)) << failed.message.toStdString();
    EXPECT_EQ(dumpTables(db.shared(), {}, {u"kno"_s, u"kasa"_s}), kept);
    EXPECT_TRUE(log().isEmpty());
}

class CashPeriodTest : public CashMovesTest
{
protected:
    void row(const char *box, const QDate &day, const QTime &time, const char *in, const char *out,
             const QString &book = u"kasa"_s)
    {
        postings::CashRow r;
        r.book = book;
        const bool incoming = m(in) > Money();
        r.direction = incoming ? MovementDirection::Giren : MovementDirection::Cikan;
        r.amount = incoming ? m(in) : m(out);
        r.zeroText = r.balanceText = u"0"_s;
        r.slipNumber = u"F%1"_s.arg(++m_n);
        r.text = u"satır %1"_s.arg(m_n);
        r.branch = QString::fromUtf8(box);
        r.accountTitle = m_n % 2 ? u"ALFA"_s : u"X"_s;
        r.date = day;
        r.time = QDateTime(day, time);
        r.moneyRow = PostingNo(m_n);
        add(r);
    }
    static QStringList shown(const QList<cash::CashReportRow> &rows)
    {
        QStringList out;
        for (const cash::CashReportRow &r : rows)
            out << QStringList {r.when, r.slipNumber, r.text, r.amount.toPlainString(), r.box}.join(u'|');
        return out;
    }
    int m_n = 0;
};

TEST_P(CashPeriodTest, BringsForwardTheSameBoxesAndSplitsTheDaysRows)
{
    const QDate d1(2025, 6, 1), d2(2025, 6, 30);
    row("MERKEZ", QDate(2025, 5, 1), QTime(9, 0), "1000", "0"); // F1
    row("MERKEZ", QDate(2025, 5, 31), QTime(23, 0), "0", "150"); // F2
    row("ŞUBE", QDate(2025, 5, 2), QTime(9, 0), "700", "0"); // F3
    row("MERKEZ", d2, QTime(18, 5), "40", "0"); // F4: the last day counts
    row("MERKEZ", d1, QTime(11, 0), "0", "25"); // F5
    row("MERKEZ", d1, QTime(8, 30), "60", "0"); // F6
    row("ŞUBE", d1, QTime(12, 0), "0", "9"); // F7
    row("MERKEZ", QDate(2025, 7, 1), QTime(0, 1), "5", "0"); // F8: after the period
    row("MERKEZ", d1, QTime(10, 0), "3", "0", u"dolar"_s); // F9: another currency

    const cash::CashPeriod merkez = cash::CashPeriodReport(db.work(), u"MERKEZ"_s, u"TL"_s, d1, d2);
    ASSERT_TRUE(merkez.error.isEmpty()) << merkez.error.toStdString();
    EXPECT_EQ(merkez.broughtForward, m("850"));
    const QString first = formatShortDate(d1) + u"   "_s, last = formatShortDate(d2) + u"   "_s;
    EXPECT_EQ(shown(merkez.in),
              (QStringList {first + u"08:30|F6|MERKEZ - satır 6|60|MERKEZ"_s,
                            last + u"18:05|F4|MERKEZ - satır 4|40|MERKEZ"_s}));
    EXPECT_EQ(shown(merkez.out), QStringList {first + u"11:00|F5|MERKEZ - ALFA satır 5|25|MERKEZ"_s});
    EXPECT_EQ(merkez.totalIn, m("100"));
    EXPECT_EQ(merkez.totalOut, m("25"));
    EXPECT_EQ(merkez.active(), m("950"));
    EXPECT_EQ(merkez.inHand(), m("925"));

    const cash::CashPeriod all = cash::CashPeriodReport(db.work(), u"TÜM LİSTE"_s, u"TL"_s, d1, d2);
    EXPECT_EQ(all.broughtForward, m("1550"));
    EXPECT_EQ(all.out.size(), 2);
    EXPECT_EQ(all.inHand(), m("1616"));

    // A branch user sees his own box, whichever is chosen.
    cash::CashWork branch = db.work();
    branch.firmBranch = u"ŞUBE"_s;
    const cash::CashPeriod sube = cash::CashPeriodReport(branch, u"TÜM LİSTE"_s, u"TL"_s, d1, d2);
    EXPECT_EQ(sube.broughtForward, m("700"));
    EXPECT_TRUE(sube.in.isEmpty());
    EXPECT_EQ(shown(sube.out), QStringList {first + u"12:00|F7|ŞUBE - ALFA satır 7|9|ŞUBE"_s});
    EXPECT_EQ(sube.inHand(), m("691"));

    const cash::CashPeriod reversed = cash::CashPeriodReport(db.work(), u"MERKEZ"_s, u"TL"_s, d2, d1);
    EXPECT_TRUE(reversed.in.isEmpty() && reversed.out.isEmpty());
    EXPECT_EQ(reversed.inHand(), reversed.broughtForward);

    const cash::CashPeriod dollars = cash::CashPeriodReport(db.work(), u"MERKEZ"_s, u"$"_s, d1, d2);
    EXPECT_EQ(dollars.broughtForward, Money());
    EXPECT_EQ(dollars.totalIn, m("3"));
}

TEST_P(CashPeriodTest, ThePrintedPeriodCarriesTheBalanceAndRunsOnWhateverTheSource)
{
    const QDate d1(2025, 6, 1), d2(2025, 6, 30);
    row("MERKEZ", QDate(2025, 5, 20), QTime(9, 0), "1000", "0"); // F1
    row("ŞUBE", QDate(2025, 5, 21), QTime(9, 0), "0", "300"); // F2
    row("MERKEZ", d2, QTime(18, 0), "0", "250"); // F3: on the last date
    row("MERKEZ", d1, QTime(9, 0), "80", "0"); // F4
    postings::CashRow other;
    other.book = u"kasa"_s;
    other.amount = m("20");
    other.zeroText = other.balanceText = u"0"_s;
    other.slipNumber = u"FT-1"_s;
    other.branch = u"MERKEZ"_s;
    other.date = QDate(2025, 6, 5);
    other.moneyRow = PostingNo(90);
    other.source = u"FATURA"_s; // another screen's row: printed all the same
    add(other);

    cash::CashBookPeriod merkez = cash::CashBookPeriodRows(db.work(), u"TL"_s, u"MERKEZ"_s, true, d1, d2);
    ASSERT_TRUE(merkez.error.isEmpty()) << merkez.error.toStdString();
    EXPECT_EQ(merkez.carried, m("1000"));
    QStringList printed;
    for (const QVariantMap &r : merkez.rows)
        printed << QStringList {ToMoney(r.value(u"fy"_s)).toPlainString(),
                                r.value(u"trh"_s).toString(),
                                r.value(u"fis"_s).toString(),
                                r.value(u"tel"_s).toString(),
                                ToMoney(r.value(u"odenen"_s)).toPlainString(),
                                ToMoney(r.value(u"bakiye"_s)).toPlainString()}
                       .join(u'|');
    EXPECT_EQ(printed,
              (QStringList {u"1|01/06/2025|F4|G|1000|1080"_s, u"2|05/06/2025|FT-1|G|1000|1100"_s,
                            u"3|30/06/2025|F3|C|1000|850"_s}));
    EXPECT_EQ(merkez.rows[0].value(u"kod"_s).toString(), formatLongDate(d1));

    // Without a box selector, or with every box chosen, the whole book.
    EXPECT_EQ(cash::CashBookPeriodRows(db.work(), u"TL"_s, u"MERKEZ"_s, false, d1, d2).carried, m("700"));
    EXPECT_EQ(cash::CashBookPeriodRows(db.work(), u"TL"_s, u"TÜM LİSTE"_s, true, d1, d2).carried, m("700"));
    const cash::CashBookPeriod later = cash::CashBookPeriodRows(db.work(), u"TL"_s, u"MERKEZ"_s, true,
                                                                QDate(2025, 7, 1), QDate(2025, 7, 31));
    EXPECT_TRUE(later.rows.isEmpty());
    EXPECT_EQ(later.carried, m("850"));
    EXPECT_TRUE(cash::CashBookPeriodRows(db.work(), u"TL"_s, u"MERKEZ"_s, true, d2, d1).rows.isEmpty());

    ServicesScope services;
    QString text;
    services->presentReport = [&text](const reports::ReportDocument &doc, reports::Destination) {
        text = doc.plainText();
        return true;
    };
    installResources();
    ASSERT_TRUE(cash::PrintCashBookPeriod(db.work(), u"FİRMA"_s, merkez));
    EXPECT_TRUE(text.contains(u"KASA RAPORU"_s)) << text.toStdString();
    for (const char *shown : {"1,000.00", "1,080.00", "850.00", "MERKEZ-satır 4", "30/06/2025"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(shown))) << shown << "\n" << text.toStdString();
}

TEST_P(CashPeriodTest, TheExcelSheetHoldsBothGridsWithTheirTotals)
{
    const QDate d1(2025, 6, 1), d2(2025, 6, 2);
    row("MERKEZ", QDate(2025, 5, 1), QTime(9, 0), "1500", "0"); // F1
    row("MERKEZ", d1, QTime(9, 0), "1234.5", "0"); // F2
    row("MERKEZ", d2, QTime(10, 0), "0", "34.5"); // F3
    row("MERKEZ", d2, QTime(11, 0), "0", "100"); // F4
    const cash::CashPeriod p = cash::CashPeriodReport(db.work(), u"MERKEZ"_s, u"TL"_s, d1, d2);

    QTemporaryDir dir;
    const QString path = dir.filePath(u"rapor.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    cash::fillOverviewSheet(book, cash::dailyCashSheet(p, u"MERKEZ"_s, u"TL"_s, d1, d2, 2));
    const QString first = formatShortDate(d1) + u"   "_s, second = formatShortDate(d2) + u"   "_s;
    const QList<std::tuple<int, int, QString>> cells {
        {1, 2, u"KASA TAHSİLAT ÖDEME RAPORU"_s},
        {2, 1, u"Kasa : MERKEZ"_s},
        {3, 1, u"Para Birimi : TL"_s},
        {4, 1, u"Devir : 1,500.00"_s},
        {5, 1, u"Kasa Bakiye : 2,600.00"_s},
        {2, 3, u"Tarih-1 : "_s + formatLongDate(d1)},
        {3, 3, u"Tarih-2 : "_s + formatLongDate(d2)},
        {6, 1, u"Tahsilatlar"_s},
        {7, 1, u"Tarih"_s},
        {7, 4, u"Tutar"_s},
        {7, 5, u"Kasa"_s},
        {8, 1, first + u"09:00"_s},
        {8, 2, u"F2"_s},
        {8, 3, u"MERKEZ - satır 2"_s},
        {8, 4, u"1,234.50"_s},
        {8, 5, u"MERKEZ"_s},
        {9, 4, u"Toplam : 1,234.50"_s},
        {10, 1, QString()},
        {11, 1, u"Ödemeler"_s},
        {12, 2, u"Fiş No"_s},
        {13, 1, second + u"10:00"_s},
        {13, 3, u"MERKEZ - ALFA satır 3"_s},
        {14, 4, u"100.00"_s},
        {15, 4, u"Toplam : 134.50"_s},
    };
    for (const auto &[r, c, text] : cells)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;

    // Outgoing rows alone: nothing is written, nothing said.
    const cash::CashPeriod outOnly = cash::CashPeriodReport(db.work(), u"MERKEZ"_s, u"TL"_s, d2, d2);
    ASSERT_EQ(outOnly.out.size(), 2);
    EXPECT_FALSE(cash::ExportDailyCashReport(outOnly, u"MERKEZ"_s, u"TL"_s, d2, d2, 2));
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_P(CashPeriodTest, TheCashBookSheetTakesTheShownRowsOfThePeriod)
{
    row("MERKEZ", QDate(2025, 5, 20), QTime(9, 0), "1000", "0"); // F1
    row("MERKEZ", QDate(2025, 6, 1), QTime(9, 0), "0", "200"); // F2
    row("MERKEZ", QDate(2025, 6, 30), QTime(9, 0), "50", "0"); // F3
    row("MERKEZ", QDate(2025, 7, 1), QTime(9, 0), "7", "0"); // F4: after the period
    const cash::CashListing shown = cash::ListCashBook(db.work(), u"TL"_s, u"MERKEZ"_s, cash::allBoxes);
    QTemporaryDir dir;
    const QString path = dir.filePath(u"kasa.xlsx"_s);
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    cash::fillCashBookSheet(book, shown, u"MERKEZ"_s, u"TL"_s, QDate(2025, 7, 2), QDate(2025, 6, 1),
                            QDate(2025, 6, 30), 2);
    const QList<std::tuple<int, int, QString>> cells {
        {1, 2, u"KASA RAPORU"_s},     {2, 3, u"Kasa :MERKEZ"_s}, {3, 1, u"Devir :1,000.00"_s},
        {3, 3, u"Para Birimi :TL"_s}, {4, 8, u"Kalan"_s},        {5, 4, u"F2"_s},
        {5, 7, u"200.00"_s},          {5, 8, u"800.00"_s},       {6, 1, formatShortDate(QDate(2025, 6, 30))},
        {6, 8, u"850.00"_s},          {7, 5, u"Toplamlar:"_s},   {7, 6, u"50.00"_s},
        {7, 7, u"200.00"_s},          {8, 1, QString()},
    };
    for (const auto &[r, c, text] : cells)
        EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;
}

INSTANTIATE_TEST_SUITE_P(Homes, CashMovesTest, ::testing::Values(false, true), homeName);
INSTANTIATE_TEST_SUITE_P(Homes, CashPeriodTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
