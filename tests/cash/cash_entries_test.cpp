// The cash book's entries: each operation's cash row and counter-party row as one posting, the
// deletion of exactly that posting, corrections as one unit, the refusals, and the listing.
#include "cash/book/cash_entries.h"
#include "cash_fixture.h"
#include "core/recalc/balances.h"
#include "postings/reversal.h"

#include <gtest/gtest.h>

namespace zepo::test {
namespace {

using cash::CashCommandResult;
using cash::CashEntry;
using cash::CashRowIdentity;
using Kind = CashCommandResult::Kind;

class CashEntriesTest : public ::testing::TestWithParam<bool>
{
protected:
    CashEntriesTest()
        : db(GetParam())
    {
    }

    static CashEntry entry(const QString &operation, const QString &code, const char *amount = "100",
                           const QString &currency = u"TL"_s)
    {
        CashEntry e;
        e.date = QDate(2025, 6, 10);
        e.slipNumber = u"F-7"_s;
        e.operation = operation;
        e.description = u" O'nun \r\nnotu "_s;
        e.amount = m(amount);
        e.code = code;
        e.name = u"YAZILAN AD"_s;
        e.currency = currency;
        e.box = u"MERKEZ"_s;
        return e;
    }
    postings::PostingOutcome save(const CashEntry &e, const std::optional<CashRowIdentity> &old = {})
    {
        return cash::SaveCashEntry(db.work(&sent), e, old);
    }
    // The listed row of posting `n` in `currency`, as the screen hands it to the commands.
    CashRowIdentity listed(qint64 n, const QString &currency = u"TL"_s, bool in = false)
    {
        const cash::CashListing l = cash::ListCashBook(db.work(), currency, cash::allBoxes, cash::allBoxes);
        EXPECT_TRUE(l.error.isEmpty()) << l.error.toStdString();
        for (const cash::CashListRow &r : l.rows)
            if (r.identity.number.value() == n && (!in || r.values.in > Money()))
                return r.identity;
        ADD_FAILURE() << "no listed row of posting " << n;
        return {};
    }
    CashCommandResult remove(const CashRowIdentity &row, const QString &currency = u"TL"_s)
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        return cash::DeleteCashEntry(db.work(&sent), row, currency);
    }
    int count(const Database &d, const QString &sql, const QVariantList &params = {})
    {
        return d.scalar(sql, params).toInt();
    }
    // A row another screen wrote, through the book's owner.
    void foreignRow(const postings::CashRow &row)
    {
        ASSERT_EQ(transact(db.shared(), [&] { return postings::CashBook(db.shared(), 2).add(row); }),
                  QString());
    }
    static postings::CashRow otherRow(const QString &book, const QString &operation, const char *amount,
                                      bool in, qint64 n, const QString &source)
    {
        postings::CashRow r;
        r.book = book;
        r.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
        r.amount = m(amount);
        r.zeroText = r.balanceText = u"0"_s;
        r.operation = operation;
        r.branch = u"MERKEZ"_s;
        r.date = QDate(2025, 6, 3);
        r.time = QDateTime(r.date, QTime(9, 0));
        r.moneyRow = PostingNo(n);
        r.source = source;
        r.text = u"DIŞ"_s;
        return r;
    }
    // The card's columns now, and again after its recalculation: equal when the posting kept them.
    void expectCardRecalculated(const QString &table, const QString &key, const QString &code,
                                const std::function<bool()> &recalc)
    {
        const QVariantMap before = db.shared().selectRow(table, {{key, code}}).values;
        ASSERT_TRUE(recalc());
        const QVariantMap after = db.shared().selectRow(table, {{key, code}}).values;
        for (const char *c : {"borc", "alacak", "bakiye", "yatan", "cekilen"})
            if (after.contains(QString::fromLatin1(c))) {
                EXPECT_EQ(ToMoney(before.value(QString::fromLatin1(c))),
                          ToMoney(after.value(QString::fromLatin1(c))))
                    << table.toStdString() << "." << c;
            }
    }

    DialogsScope dialogs;
    CashDatabases db;
    QList<std::pair<QString, QString>> sent;
};

struct OperationCase
{
    QString operation, code;
    bool in;
    QString counterTable; // empty: none
    QVariantMap counter; // the counter-party row's columns
    bool expensePosting, staffPosting;

    QString postingColumn() const
    {
        return counterTable == u"evraklar"_s || counterTable == u"masrafhareketi"_s ? u"kayitno"_s : u"kno"_s;
    }
};

QList<OperationCase> operationCases()
{
    using namespace cash::operation;
    return {
        {accountIn,
         u"C1"_s,
         true,
         u"evraklar"_s,
         {{u"musterikodu"_s, u"C1"_s},
          {u"islem"_s, u"GİREN"_s},
          {u"alacak"_s, money("100")},
          {u"borc"_s, money("0")},
          {u"belge"_s, u"G-NK-N-0-0-C1-0-0-N"_s},
          {u"stokismi"_s, u"NAKİT /Onun notu"_s}},
         false,
         true},
        {accountOut,
         u"C1"_s,
         false,
         u"evraklar"_s,
         {{u"islem"_s, u"ÇIKAN"_s}, {u"borc"_s, money("100")}, {u"belge"_s, u"Ç-NK-N-0-0-C1-0-0-N"_s}},
         false,
         true},
        {staffIn,
         u"P1"_s,
         true,
         u"personelhareket"_s,
         {{u"kod"_s, u"P1"_s},
          {u"islem"_s, u"TAHSİLAT"_s},
          {u"alacak"_s, money("100")},
          {u"belge"_s, u"G-N-0-N-P1"_s}},
         false,
         true},
        {staffOut,
         u"P1"_s,
         false,
         u"personelhareket"_s,
         {{u"islem"_s, u"ÖDEME"_s}, {u"borc"_s, money("100")}, {u"belge"_s, u"Ç-N-0-N-P1"_s}},
         false,
         true},
        {incomeIn,
         u"G1"_s,
         true,
         u"masrafhareketi"_s,
         {{u"masrafkodu"_s, u"G1"_s},
          {u"grubu"_s, u"GELİR"_s},
          {u"tutari"_s, money("100")},
          {u"belge"_s, u"N-N-N-G1"_s}},
         true,
         false},
        {expenseOut,
         u"X1"_s,
         false,
         u"masrafhareketi"_s,
         {{u"masrafkodu"_s, u"X1"_s}, {u"grubu"_s, u"GİDER"_s}, {u"belge"_s, u"N-N-N-X1"_s}},
         true,
         false},
        {bankIn,
         u"B1"_s,
         true,
         u"bankahareket"_s,
         {{u"bankakodu"_s, u"B1"_s},
          {u"islem"_s, u"Kasaya Ödeme"_s},
          {u"cekilen"_s, money("100")},
          {u"yatan"_s, money("0")},
          {u"belge"_s, u"G-N-0-N-B1"_s}},
         false,
         false},
        {bankOut,
         u"B1"_s,
         false,
         u"bankahareket"_s,
         {{u"islem"_s, u"Kasadan Tahsilat"_s},
          {u"yatan"_s, money("100")},
          {u"hgecen"_s, money("100")},
          {u"belge"_s, u"Ç-N-0-N-B1"_s}},
         false,
         false},
        {partnerIn, u"O1"_s, true, {}, {}, false, false},
        {partnerOut, u"O1"_s, false, {}, {}, false, false},
    };
}

TEST_P(CashEntriesTest, EachOperationPostsItsCashRowAndItsCounterPartyAsOnePosting)
{
    ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money("500")}).ok);
    qint64 n = 500;
    for (const OperationCase &c : operationCases()) {
        SCOPED_TRACE(c.operation.toStdString());
        const postings::PostingOutcome o = save(entry(c.operation, c.code));
        ASSERT_TRUE(o.booked()) << o.message.toStdString();
        ++n;
        EXPECT_EQ(o.number.value(), n);
        const QList<QVariantMap> cashRows
            = db.rows(db.shared(), u"kasa"_s, u"kasakayitno = ?"_s, {o.number.bound()});
        ASSERT_EQ(cashRows.size(), 1);
        expectRow(cashRows[0],
                  {{u"giren"_s, money(c.in ? "100" : "0")},
                   {u"cikan"_s, money(c.in ? "0" : "100")},
                   {u"girenf"_s, c.in ? u"100.00"_s : u"0"_s},
                   {u"cikanf"_s, c.in ? u"0"_s : u"100.00"_s},
                   {u"islem"_s, c.operation},
                   {u"tarihf"_s, u"KASA"_s},
                   {u"aciklama"_s, u"Onun notu"_s},
                   {u"evrak no"_s, u"F-7"_s},
                   {u"b1"_s, u"MERKEZ"_s},
                   {u"hesap_kod"_s, c.code},
                   {u"hesap_isim"_s, u"YAZILAN AD"_s},
                   {u"hesap_kno"_s, QVariant::fromValue(Money::fromInt(n))},
                   {u"masrafkayitno"_s, QVariant::fromValue(Money::fromInt(c.expensePosting ? n : 0))},
                   {u"personelkayno"_s, QVariant::fromValue(Money::fromInt(c.staffPosting ? n : 0))}});
        if (c.counterTable.isEmpty())
            continue;
        const Database &home = c.counterTable == u"masrafhareketi"_s ? db.firm() : db.shared();
        const QString key = c.postingColumn();
        const QList<QVariantMap> counter
            = db.rows(home, c.counterTable, key + u" = ?"_s, {QVariant::fromValue(Money::fromInt(n))});
        ASSERT_EQ(counter.size(), 1);
        QVariantMap expected = c.counter;
        QString code = expected.value(u"belge"_s).toString();
        QStringList fields = code.split(u'-');
        for (QString &f : fields)
            if (f == u"N"_s)
                f = QString::number(n);
        expected[u"belge"_s] = fields.join(u'-');
        expectRow(counter[0], expected);
    }
    expectCardRecalculated(u"musteri"_s, u"musterino"_s, u"C1"_s,
                           [&] { return recalcCustomerBalances(db.shared(), u"C1"_s); });
    expectRow(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}}).values,
              {{u"borc"_s, money("100")}, {u"alacak"_s, money("100")}, {u"bakiye"_s, money("0")}});
    expectCardRecalculated(u"bankatanit"_s, u"bankakodu"_s, u"B1"_s,
                           [&] { return recalcBankCard(db.shared(), u"B1"_s); });
    expectRow(db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}}).values,
              {{u"yatan"_s, money("100")}, {u"cekilen"_s, money("100")}, {u"bakiye"_s, money("0")}});
    expectCardRecalculated(u"personeltanit"_s, u"kod"_s, u"P1"_s,
                           [&] { return recalcStaffCard(db.shared(), u"P1"_s); });
    // The log rows of the kinds with a counter-party card, after the commit.
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM user_log WHERE sayfa = ?"_s, {u"KASA"_s}), 8);
}

TEST_P(CashEntriesTest, TheStatementsDeleteOfTheAccountRowTakesTheCashRowWithIt)
{
    ASSERT_TRUE(save(entry(cash::operation::accountIn, u"C1"_s)).booked());
    const QVariantMap ledger = db.rows(db.shared(), u"evraklar"_s).first();
    LedgerPass pass;
    pass.account = u"C1"_s;
    pass.parts = LedgerCodeParts::of(ledger.value(u"belge"_s).toString());
    pass.identity = CorrectedLedgerRow::fromRow(ledger);
    pass.row.credit = ToMoney(ledger.value(u"alacak"_s));
    PassReport report;
    EXPECT_EQ(postAcross(db.firm(), db.shared(),
                         [&](const Database &f, const Database &s) {
                             return removeLedgerPosting(f, s, pass, &report);
                         }),
              QString());
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 0);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM evraklar"_s), 0);
}

TEST_P(CashEntriesTest, DeletingRemovesExactlyItsPostingAndSumsTheCardsAgain)
{
    using namespace cash::operation;
    for (const OperationCase &c : operationCases()) {
        SCOPED_TRACE(c.operation.toStdString());
        const postings::PostingOutcome kept = save(entry(c.operation, c.code, "40"));
        const postings::PostingOutcome gone = save(entry(c.operation, c.code, "100"));
        ASSERT_TRUE(kept.booked() && gone.booked());
        ASSERT_EQ(remove(listed(gone.number.value())).kind, Kind::Done);
        EXPECT_EQ(
            count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {gone.number.bound()}),
            0);
        EXPECT_EQ(
            count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {kept.number.bound()}),
            1);
        if (c.counterTable.isEmpty())
            continue;
        const Database &home = c.counterTable == u"masrafhareketi"_s ? db.firm() : db.shared();
        const QString key = c.postingColumn();
        const QString sql = u"SELECT COUNT(*) FROM %1 WHERE %2 = ?"_s.arg(c.counterTable, key);
        EXPECT_EQ(count(home, sql, {gone.number.bound()}), 0);
        EXPECT_EQ(count(home, sql, {kept.number.bound()}), 1);
    }
    // What is left on the cards is exactly the kept postings of 40.
    expectRow(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}}).values,
              {{u"borc"_s, money("40")}, {u"alacak"_s, money("40")}, {u"bakiye"_s, money("0")}});
    expectRow(db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}}).values,
              {{u"yatan"_s, money("40")}, {u"cekilen"_s, money("40")}});
    expectRow(db.shared().selectRow(u"personeltanit"_s, {{u"kod"_s, u"P1"_s}}).values,
              {{u"borc"_s, money("40")}, {u"alacak"_s, money("40")}});
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM user_log WHERE islem_tipi = ? AND sayfa = ?"_s,
                    {u"SİL"_s, u"KASA İŞLEMLERİ"_s}),
              10);
}

TEST_P(CashEntriesTest, ATransferGoesAsAPairAndAnExchangeFromEveryBook)
{
    using namespace cash::operation;
    postings::CashRow out = otherRow(u"kasa"_s, transferOut, "70", false, 900, u"KASA"_s);
    postings::CashRow in = otherRow(u"kasa"_s, transferIn, "70", true, 900, u"KASA"_s);
    in.branch = out.accountCode = u"ŞUBE"_s;
    in.accountCode = u"MERKEZ"_s;
    foreignRow(out);
    foreignRow(in);
    postings::CashRow sold = otherRow(u"dolar"_s, exchange, "100", false, 901, u"KASA"_s);
    sold.balanceText = u"TL"_s;
    sold.slipNumber = u"DÖVİZ"_s;
    postings::CashRow bought = otherRow(u"kasa"_s, exchange, "3200", true, 901, u"KASA"_s);
    bought.balanceText = u"$"_s;
    bought.slipNumber = u"DÖVİZ"_s;
    foreignRow(sold);
    foreignRow(bought);
    foreignRow(otherRow(u"euro"_s, u"Cari Tahsilat"_s, "5", true, 901, u"KASA"_s)); // not an exchange row
    ASSERT_TRUE(save(entry(accountIn, u"C1"_s)).booked());

    ASSERT_EQ(remove(listed(900, u"TL"_s, true)).kind, Kind::Done);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {money("900")}), 0);
    ASSERT_EQ(remove(listed(901, u"$"_s), u"$"_s).kind, Kind::Done);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM dolar"_s), 0);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE islem = ?"_s, {exchange}), 0);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM euro"_s), 1);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 1); // the account's collection
}

TEST_P(CashEntriesTest, ACashChequeSettlementDeletedReopensItsPaper)
{
    insertRow(db.shared(), u"cekler"_s,
              {{u"cek no"_s, u"A-1"_s},
               {u"kayitno"_s, money("77")},
               {u"tutar"_s, money("250")},
               {u"transfer"_s, money("0")},
               {u"tarih2"_s, QDateTime(QDate(2025, 6, 3), QTime())},
               {u"ciromu"_s, u"KASA"_s},
               {u"ciroedildi"_s, u"TAHSİL EDİLDİ"_s}});
    insertRow(db.shared(), u"cekler"_s, // another paper of the same number and another amount
              {{u"cek no"_s, u"A-2"_s},
               {u"kayitno"_s, money("77")},
               {u"tutar"_s, money("300")},
               {u"transfer"_s, money("0")},
               {u"ciromu"_s, u"KASA"_s},
               {u"ciroedildi"_s, u"TAHSİL EDİLDİ"_s}});
    postings::CashRow r = otherRow(u"kasa"_s, u"ÇEK"_s, "250", true, 950, u"ÇEK"_s);
    r.text = u"ÇEK TAH./A-1/ALFA"_s;
    r.balance = m("77");
    r.sideTexts = std::pair {u"HAYIR"_s, u"PORTFÖYDE"_s};
    foreignRow(r);

    // Corrected here never; deleted, yes.
    EXPECT_EQ(cash::LoadCashEntryForEdit(db.work(), listed(950)).message,
              u"Bu İşlemi İlgili Yerden Düzeltiniz! (ÇEK)"_s);
    ASSERT_EQ(remove(listed(950)).kind, Kind::Done);
    const QList<QVariantMap> papers = db.rows(db.shared(), u"cekler"_s);
    expectRow(papers[0],
              {{u"transfer"_s, money("-1")},
               {u"tarih2"_s, QDate(2050, 1, 1)},
               {u"ciromu"_s, u"HAYIR"_s},
               {u"ciroedildi"_s, u"PORTFÖYDE"_s}});
    expectRow(papers[1], {{u"transfer"_s, money("0")}, {u"ciroedildi"_s, u"TAHSİL EDİLDİ"_s}});
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 0);
}

TEST_P(CashEntriesTest, RefusalsSayWhyAndChangeNothing)
{
    using namespace cash::operation;
    const postings::PostingOutcome saved = save(entry(accountIn, u"C1"_s));
    ASSERT_TRUE(saved.booked());
    const CashRowIdentity own = listed(saved.number.value());
    foreignRow(otherRow(u"kasa"_s, incomeIn, "20", true, 801, u"GELİR-GİDER"_s));
    foreignRow(otherRow(u"kasa"_s, accountIn, "20", true, 802, u"PERAKENDE"_s));
    postings::CashRow cheque = otherRow(u"kasa"_s, accountOut, "20", false, 803, u"KASA"_s);
    cheque.text = u"SENET ÖD./9/BETA"_s;
    foreignRow(cheque);
    postings::CashRow sold = otherRow(u"kasa"_s, exchange, "20", false, 804, u"KASA"_s);
    sold.balanceText = u"$"_s;
    sold.slipNumber = u"DÖVİZ"_s;
    foreignRow(sold);
    postings::CashRow closed = otherRow(u"kasa"_s, accountIn, "20", true, 805, u"KASA"_s);
    closed.date = QDate(2024, 12, 31);
    foreignRow(closed);

    cash::CashWork merkez = db.work();
    merkez.userCode = u"MERKEZ"_s;
    merkez.rightEdit = merkez.rightDelete = 0;
    struct Case
    {
        const char *what;
        bool edit;
        cash::CashWork work;
        CashRowIdentity row;
        Kind kind;
        QString message;
        QList<Answer> answers;
    };
    const QList<Case> cases {
        {"income voucher",
         true,
         db.work(),
         listed(801),
         Kind::Refused,
         u"Bu İşlemi İlgili Yerden Düzeltiniz! (GELİR-GİDER)"_s,
         {}},
        {"retail",
         false,
         db.work(),
         listed(802),
         Kind::Refused,
         u"Bu İşlemi İlgili Yerden Siliniz! (PERAKENDE)"_s,
         {}},
        {"note settlement",
         true,
         db.work(),
         listed(803),
         Kind::Refused,
         u"Çek Ödeme Bilgisi Buradan Düzeltilemez"_s,
         {}},
        {"exchange",
         true,
         db.work(),
         listed(804),
         Kind::Refused,
         u"DÖVİZ İŞLEMİNİ SİLİP TEKRAR GİRİŞ YAPINIZ!"_s,
         {}},
        {"closed day, edit",
         true,
         db.work(),
         listed(805),
         Kind::Refused,
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s,
         {}},
        {"closed day, delete",
         false,
         db.work(),
         listed(805),
         Kind::Refused,
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s,
         {}},
        {"MERKEZ without the right to correct", true, merkez, own, Kind::Ignored, {}, {}},
        {"MERKEZ without the right to delete", false, merkez, own, Kind::Ignored, {}, {}},
        {"No at the third question",
         false,
         db.work(),
         own,
         Kind::Declined,
         {},
         {Answer::Yes, Answer::Yes, Answer::No}},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogs->entries.clear();
        dialogs->answers = c.answers;
        const CashCommandResult r = c.edit ? cash::LoadCashEntryForEdit(c.work, c.row)
                                           : cash::DeleteCashEntry(c.work, c.row, u"TL"_s);
        EXPECT_EQ(r.kind, c.kind);
        EXPECT_EQ(r.message, c.message);
        EXPECT_EQ(dialogs->said(c.message), !c.message.isEmpty());
        EXPECT_EQ(db.snapshot(), before);
    }
    // The three questions default to No.
    int asked = 0;
    for (const auto &e : dialogs->entries)
        if (e.kind == u"ask"_s) {
            ++asked;
            EXPECT_EQ(e.defaultAnswer, Answer::No);
            EXPECT_EQ(e.text, u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s);
        }
    EXPECT_EQ(asked, 3);
}

TEST_P(CashEntriesTest, SavesRefusedBeforeWritingAnything)
{
    using namespace cash::operation;
    const QStringList before = db.snapshot();
    CashEntry closed = entry(accountIn, u"C1"_s);
    closed.date = QDate(2024, 12, 31);
    const postings::PostingOutcome c = save(closed);
    EXPECT_EQ(c.kind, postings::PostingOutcome::Kind::Refused);
    EXPECT_EQ(c.message, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s);
    EXPECT_EQ(save(entry(accountIn, u"YOK"_s)).message, u"Kodu Düzeltin!"_s);
    EXPECT_EQ(save(entry(partnerIn, u"YOK"_s)).message, u"Kodu Düzeltin!"_s);
    CashEntry noName = entry(bankIn, u"B1"_s);
    noName.name.clear();
    EXPECT_FALSE(save(noName).booked());
    EXPECT_FALSE(save(entry(bankIn, u"B1"_s, "0")).booked());
    EXPECT_FALSE(save(entry(transferIn, u"ŞUBE"_s)).booked());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(CashEntriesTest, ACorrectionIsOneUnitUnderANewNumber)
{
    using namespace cash::operation;
    const postings::PostingOutcome saved = save(entry(accountIn, u"C1"_s, "100", u"$"_s));
    ASSERT_TRUE(saved.booked());
    const CashRowIdentity old = listed(saved.number.value(), u"$"_s);
    const CashCommandResult loaded = cash::LoadCashEntryForEdit(db.work(), old);
    ASSERT_EQ(loaded.kind, Kind::Done);
    EXPECT_EQ(loaded.entry.operation, accountIn);
    EXPECT_EQ(loaded.entry.amount, m("100"));
    EXPECT_EQ(loaded.entry.code, u"C1"_s);
    EXPECT_EQ(loaded.entry.currency, u"$"_s);

    // The commit refused after the old posting was taken apart: the old posting stays whole.
    CashEntry changed = loaded.entry;
    changed.currency = u"TL"_s; // switched between the load and the save
    changed.code = u"C2"_s;
    changed.amount = m("60");
    {
        const QStringList before = db.snapshot();
        ASSERT_TRUE(refuseCommitsWriting(db.shared(), u"dolar"_s));
        ExpectedSqlFailures refused;
        EXPECT_EQ(save(changed, loaded.identity).kind, postings::PostingOutcome::Kind::Failed);
        EXPECT_EQ(db.snapshot(), before);
    }
}

TEST_P(CashEntriesTest, ACorrectionRemovesTheLoadedRowWhateverTheCurrencyShown)
{
    using namespace cash::operation;
    const postings::PostingOutcome saved = save(entry(accountIn, u"C1"_s, "100", u"$"_s));
    ASSERT_TRUE(saved.booked());
    const CashCommandResult loaded
        = cash::LoadCashEntryForEdit(db.work(), listed(saved.number.value(), u"$"_s));
    ASSERT_EQ(loaded.kind, Kind::Done);
    CashEntry changed = loaded.entry;
    changed.currency = u"TL"_s;
    changed.code = u"C2"_s;
    changed.amount = m("60");
    const postings::PostingOutcome o = save(changed, loaded.identity);
    ASSERT_TRUE(o.booked()) << o.message.toStdString();
    EXPECT_EQ(o.number.value(), saved.number.value() + 1);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM dolar"_s), 0);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa WHERE kasakayitno = ?"_s, {o.number.bound()}),
              1);
    expectRow(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}}).values,
              {{u"alacak"_s, money("0")}, {u"bakiye"_s, money("0")}});
    expectRow(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, u"C2"_s}}).values,
              {{u"alacak"_s, money("60")}, {u"bakiye"_s, money("-60")}});

    // The same identity again: its row is gone, so the save books nothing.
    const QStringList before = db.snapshot();
    EXPECT_FALSE(save(changed, loaded.identity).booked());
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(CashEntriesTest, TheListingRunsItsBalanceOverTheChosenBoxAndKind)
{
    using namespace cash::operation;
    ASSERT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money("10")}).ok);
    CashEntry a = entry(accountIn, u"C1"_s, "100");
    a.date = QDate(2025, 6, 12);
    ASSERT_TRUE(save(a).booked()); // 11, later day
    CashEntry b = entry(accountOut, u"C1"_s, "30");
    ASSERT_TRUE(save(b).booked()); // 12, earlier day
    CashEntry other = entry(accountIn, u"C1"_s, "7");
    other.box = u"ŞUBE"_s;
    ASSERT_TRUE(save(other).booked());
    foreignRow(otherRow(u"kasa"_s, incomeIn, "50", true, 800, u"GELİR-GİDER"_s));
    postings::CashRow boxless = otherRow(u"kasa"_s, accountIn, "1", true, 801, u"KASA"_s);
    boxless.branch = u"-"_s;
    foreignRow(boxless);

    const cash::CashBookStart start = cash::openCashBook(db.work());
    ASSERT_TRUE(start.error.isEmpty());
    EXPECT_EQ(start.kinds, (QStringList {u"TÜM LİSTE"_s, u"GELİR-GİDER"_s, u"KASA"_s}));
    EXPECT_EQ(start.boxes, (QStringList {u"TÜM LİSTE"_s, u"MERKEZ"_s, u"ŞUBE"_s}));
    EXPECT_EQ(start.box, u"MERKEZ"_s);
    EXPECT_FALSE(start.boxSelectorShown);

    struct Case
    {
        const char *what;
        QString branch, box, kind;
        QList<qint64> numbers;
        QStringList running;
    };
    const QList<Case> cases {
        {"one box",
         u"-"_s,
         u"MERKEZ"_s,
         u"TÜM LİSTE"_s,
         {800, 801, 12, 11},
         {u"50"_s, u"51"_s, u"21"_s, u"121"_s}},
        {"one kind", u"-"_s, u"MERKEZ"_s, u"KASA"_s, {801, 12, 11}, {u"1"_s, u"-29"_s, u"71"_s}},
        {"every box",
         u"-"_s,
         u"TÜM LİSTE"_s,
         u"TÜM LİSTE"_s,
         {800, 801, 12, 13, 11},
         {u"50"_s, u"51"_s, u"21"_s, u"28"_s, u"128"_s}},
        {"every box but the head office's", u"MERKEZ"_s, u"TÜM LİSTE"_s, u"TÜM LİSTE"_s, {13}, {u"7"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        cash::CashWork w = db.work();
        w.firmBranch = c.branch;
        const cash::CashListing l = cash::ListCashBook(w, u"TL"_s, c.box, c.kind);
        QList<qint64> numbers;
        QStringList running;
        for (const cash::CashListRow &r : l.rows) {
            numbers << r.identity.number.value();
            running << r.running.toPlainString();
        }
        EXPECT_EQ(numbers, c.numbers);
        EXPECT_EQ(running, c.running);
        EXPECT_EQ(l.balance().toPlainString(), c.running.last());
    }
    const cash::CashListing l = cash::ListCashBook(db.work(), u"TL"_s, u"MERKEZ"_s, u"TÜM LİSTE"_s);
    EXPECT_EQ(l.rows.last().shown, u"MERKEZ - YAZILAN AD Onun notu"_s);
    EXPECT_EQ(l.totalIn, m("151"));
    EXPECT_EQ(l.totalOut, m("30"));
}

TEST_P(CashEntriesTest, TheSecondBoxListOffersOnlyTheBoxesAMoveMayReach)
{
    // Boxes found in the books but of no branch stay out: a move into one is refused.
    postings::CashRow old = otherRow(u"kasa"_s, cash::operation::incomeIn, "5", true, 800, u"KASA"_s);
    old.branch = u"ESKİ KASA"_s;
    foreignRow(old);
    old.book = u"dolar"_s;
    old.branch = u"DÖVİZ KASASI"_s;
    foreignRow(old);
    struct Case
    {
        QStringList branches, entryBoxes;
    };
    for (const Case &c :
         QList<Case> {{{u"ŞUBE"_s, QString(), u"MERKEZ"_s}, {u"MERKEZ"_s, u"ŞUBE"_s}}, {{}, {u"MERKEZ"_s}}}) {
        SCOPED_TRACE(c.branches.join(u',').toStdString());
        cash::CashWork w = db.work();
        w.branchList = c.branches;
        const cash::CashBookStart s = cash::openCashBook(w);
        ASSERT_TRUE(s.error.isEmpty());
        EXPECT_EQ(s.entryBoxes, c.entryBoxes);
        EXPECT_TRUE(s.boxes.contains(u"ESKİ KASA"_s) && s.boxes.contains(u"DÖVİZ KASASI"_s))
            << "the hidden selector keeps them";
    }
}

TEST_P(CashEntriesTest, TheBoxListsOfAPooledDatabase)
{
    cash::CashWork w = db.work();
    w.branchList = {u"MERKEZ"_s, u"KADIKÖY"_s, QString(), u"ÜSKÜDAR"_s};
    struct Case
    {
        QString branch;
        QStringList boxes;
    };
    for (const Case &c :
         QList<Case> {{u"MERKEZ"_s, {u"TÜM LİSTE"_s, u"MERKEZ"_s, u"KADIKÖY"_s, u"ÜSKÜDAR"_s}},
                      {u"MERKEZ2"_s, {u"MERKEZ2"_s, u"MERKEZ"_s, u"KADIKÖY"_s, u"ÜSKÜDAR"_s}},
                      {u"KADIKÖY"_s, {u"KADIKÖY"_s}}}) {
        SCOPED_TRACE(c.branch.toStdString());
        w.firmBranch = c.branch;
        const cash::CashBookStart s = cash::openCashBook(w);
        EXPECT_TRUE(s.boxSelectorShown);
        EXPECT_EQ(s.boxes, c.boxes);
        EXPECT_EQ(s.box, c.boxes.first());
        EXPECT_EQ(s.entryBoxes, QStringList {c.branch});
    }
}

TEST_P(CashEntriesTest, TheDeleteNoticeGoesOutAfterTheCommitOnly)
{
    insertRow(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Kasa Kayıt Silme Uyarısı"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"5321112233"_s}});
    const postings::PostingOutcome saved = save(entry(cash::operation::expenseOut, u"X1"_s, "75.5"));
    ASSERT_TRUE(saved.booked());
    cash::CashWork w = db.work(&sent);
    w.smsOnCashDelete = -1;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    {
        ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"masrafhareketi"_s));
        ExpectedSqlFailures refused;
        EXPECT_EQ(cash::DeleteCashEntry(w, listed(saved.number.value()), u"TL"_s).kind, Kind::Failed);
        EXPECT_TRUE(sent.isEmpty());
    }
}

TEST_P(CashEntriesTest, TheDeleteNoticeSaysWhatWasDeleted)
{
    insertRow(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Kasa Kayıt Silme Uyarısı"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"5321112233"_s}});
    const postings::PostingOutcome saved = save(entry(cash::operation::expenseOut, u"X1"_s, "75.5", u"€"_s));
    ASSERT_TRUE(saved.booked());
    for (const int flag : {0, -1}) {
        SCOPED_TRACE(flag);
        cash::CashWork w = db.work(&sent);
        w.smsOnCashDelete = flag;
        int rowsWhenSent = -1;
        w.sendSms = [&](const QString &numbers, const QString &text) {
            rowsWhenSent = count(db.shared(), u"SELECT COUNT(*) FROM euro"_s);
            EXPECT_EQ(db.shared().transactionDepth(), 0);
            sent.append({numbers, text});
        };
        if (flag == 0) {
            const postings::PostingOutcome other
                = save(entry(cash::operation::expenseOut, u"X1"_s, "75.5", u"€"_s));
            ASSERT_TRUE(other.booked());
            dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
            ASSERT_EQ(cash::DeleteCashEntry(w, listed(other.number.value(), u"€"_s), u"€"_s).kind,
                      Kind::Done);
            EXPECT_TRUE(sent.isEmpty());
            continue;
        }
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        ASSERT_EQ(cash::DeleteCashEntry(w, listed(saved.number.value(), u"€"_s), u"€"_s).kind, Kind::Done);
        ASSERT_EQ(sent.size(), 1);
        EXPECT_EQ(rowsWhenSent, 0);
        EXPECT_EQ(sent[0].first, u"905321112233;"_s);
        EXPECT_EQ(sent[0].second,
                  u"F01 KASA 10/06/2025 Gider Ödeme Onun notu  75.50€ Kasa Çıkışı Silindi! Kd:ali"_s);
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, CashEntriesTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
