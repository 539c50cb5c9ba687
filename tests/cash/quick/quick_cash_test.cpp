// The quick cash grid: its save books each row as the cash book books one entry, all rows in
// one unit or none; the statement import and the grid's sheet.
#include "cash/quick/quick_cash.h"
#include "../cash_fixture.h"
#include "core/recalc/balances.h"
#include "core/workbook/workbook.h"
#include "import_amounts.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <thread>

namespace zepo::test {
namespace {

using cash::QuickCashRow;
using cash::QuickCashSaveResult;
using SaveKind = QuickCashSaveResult::Kind;

class QuickCashTest : public ::testing::TestWithParam<bool>
{
protected:
    QuickCashTest()
        : db(GetParam())
    {
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money("100")}).ok);
    }

    cash::QuickCashWork work() const
    {
        cash::QuickCashWork w;
        static_cast<cash::CashWork &>(w) = db.work();
        w.rightNewRecord = 1;
        return w;
    }
    static QuickCashRow row(const QString &operation, const QString &code, const char *amount,
                            const QString &date = u"10/06/2025"_s)
    {
        return {
            date, operation, u"F-7"_s, code, u"YAZILAN AD"_s, u" O'nun notu "_s, QString::fromUtf8(amount)};
    }
    QuickCashSaveResult save(const QList<QuickCashRow> &rows, bool confirmed = true,
                             const QString &currency = u"TL"_s)
    {
        return cash::SaveQuickCashVouchers(work(), u"MERKEZ"_s, currency, rows, confirmed);
    }
    int count(const Database &d, const QString &sql, const QVariantList &params = {}) const
    {
        return d.scalar(sql, params).toInt();
    }
    qint64 counter() const
    {
        return ToMoney(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value).wholePart();
    }
    cash::CashRowIdentity listed(qint64 n) const
    {
        const cash::CashListing l = cash::ListCashBook(db.work(), u"TL"_s, cash::allBoxes, cash::allBoxes);
        for (const cash::CashListRow &r : l.rows)
            if (r.identity.number.value() == n)
                return r.identity;
        ADD_FAILURE() << "no listed row of posting " << n;
        return {};
    }
    QStringList snapshot() const { return db.snapshot(); }

    DialogsScope dialogs;
    CashDatabases db;
};

QVariant number(qint64 n)
{
    return QVariant::fromValue(Money::fromInt(n));
}

TEST_P(QuickCashTest, EachRowIsBookedAsTheCashBookBooksOneEntryUnderItsOwnNumber)
{
    using namespace cash::operation;
    const QuickCashSaveResult r = save({row(accountIn, u"C1"_s, "1,250.00"),
                                        row(expenseOut, u"X1"_s, "40"),
                                        row(bankOut, u"B1"_s, "100"),
                                        // left empty below the last amount: dropped
                                        {u"10/06/2025"_s, bankOut, {}, {}, {}, {}, {}}});
    ASSERT_EQ(r.kind, SaveKind::Saved) << r.message.toStdString();
    EXPECT_EQ(r.message, u"Kayıt Tamamlandı."_s);
    EXPECT_EQ(r.saved, 3);
    EXPECT_EQ(counter(), 103);

    const QList<QVariantMap> cashRows = db.rows(db.shared(), u"kasa"_s);
    ASSERT_EQ(cashRows.size(), 3);
    const QList<QVariantMap> expected {
        {{u"islem"_s, accountIn},
         {u"giren"_s, money("1250")},
         {u"cikan"_s, money("0")},
         {u"kasakayitno"_s, number(101)},
         {u"hesap_kno"_s, number(101)},
         {u"personelkayno"_s, number(101)},
         {u"masrafkayitno"_s, number(0)},
         {u"hesap_kod"_s, u"C1"_s},
         {u"aciklama"_s, u"Onun notu"_s},
         {u"tarihf"_s, u"KASA"_s},
         {u"b1"_s, u"MERKEZ"_s},
         {u"evrak no"_s, u"F-7"_s},
         {u"tarih"_s, QDate(2025, 6, 10)}},
        {{u"islem"_s, expenseOut},
         {u"cikan"_s, money("40")},
         {u"kasakayitno"_s, number(102)},
         {u"hesap_kno"_s, number(102)},
         {u"masrafkayitno"_s, number(102)},
         {u"personelkayno"_s, number(0)}},
        {{u"islem"_s, bankOut},
         {u"cikan"_s, money("100")},
         {u"kasakayitno"_s, number(103)},
         {u"hesap_kno"_s, number(103)}},
    };
    for (int i = 0; i < expected.size(); ++i)
        expectRow(cashRows[i], expected[i], "cash row " + std::to_string(i));

    expectRow(db.rows(db.shared(), u"evraklar"_s, u"kayitno = ?"_s, {number(101)}).value(0),
              {{u"musterikodu"_s, u"C1"_s},
               {u"alacak"_s, money("1250")},
               {u"belge"_s, u"G-NK-101-0-0-C1-0-0-101"_s}});
    expectRow(db.rows(db.firm(), u"masrafhareketi"_s, u"kayitno = ?"_s, {number(102)}).value(0),
              {{u"masrafkodu"_s, u"X1"_s},
               {u"tutari"_s, money("40")},
               {u"grubu"_s, u"GİDER"_s},
               {u"belge"_s, u"102-102-102-X1"_s}});
    expectRow(db.rows(db.shared(), u"bankahareket"_s, u"kno = ?"_s, {number(103)}).value(0),
              {{u"bankakodu"_s, u"B1"_s}, {u"islem"_s, u"Kasadan Tahsilat"_s}, {u"yatan"_s, money("100")}});

    // The cards hold what their rows sum to.
    for (const auto &[table, key, code, recalc] :
         QList<std::tuple<QString, QString, QString, std::function<bool()>>> {
             {u"musteri"_s, u"musterino"_s, u"C1"_s,
              [&] { return recalcCustomerBalances(db.shared(), u"C1"_s); }},
             {u"bankatanit"_s, u"bankakodu"_s, u"B1"_s,
              [&] { return recalcBankCard(db.shared(), u"B1"_s); }}}) {
        const QVariantMap before = db.shared().selectRow(table, {{key, code}}).values;
        ASSERT_TRUE(recalc());
        const QVariantMap after = db.shared().selectRow(table, {{key, code}}).values;
        for (const char *c : {"borc", "alacak", "bakiye", "yatan", "cekilen"}) {
            const QString column = QString::fromLatin1(c);
            if (after.contains(column)) {
                EXPECT_EQ(ToMoney(before.value(column)), ToMoney(after.value(column)))
                    << table.toStdString() << "." << c;
            }
        }
    }
    expectRow(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}}).values,
              {{u"alacak"_s, money("1250")}, {u"bakiye"_s, money("-1250")}});

    // One log row per voucher, under its own number.
    const Rows logs = db.firm().rows(u"SELECT islem_id FROM user_log WHERE sayfa = ? ORDER BY islem_id"_s,
                                     {u"KASA HIZLI İŞLEM"_s});
    ASSERT_EQ(logs.size(), 3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(ToMoney(logs[i].value(0)).wholePart(), 101 + i);

    // The cash book deletes such a row with its counter-party's row, and nothing else.
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_EQ(cash::DeleteCashEntry(db.work(), listed(102), u"TL"_s).kind,
              cash::CashCommandResult::Kind::Done);
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(*) FROM masrafhareketi"_s), 0);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_EQ(cash::DeleteCashEntry(db.work(), listed(103), u"TL"_s).kind,
              cash::CashCommandResult::Kind::Done);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM bankahareket"_s), 0);
    expectRow(db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, u"B1"_s}}).values,
              {{u"yatan"_s, money("0")}, {u"bakiye"_s, money("0")}});
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM evraklar"_s), 1);
}

TEST_P(QuickCashTest, TheCurrencyChoosesTheBookAndStaffRowsTheirCard)
{
    using namespace cash::operation;
    ASSERT_EQ(save({row(staffIn, u"P1"_s, "75"), row(incomeIn, u"G1"_s, "5")}, true, u"€"_s).kind,
              SaveKind::Saved);
    EXPECT_EQ(count(db.shared(), u"SELECT COUNT(*) FROM kasa"_s), 0);
    const QList<QVariantMap> euro = db.rows(db.shared(), u"euro"_s);
    ASSERT_EQ(euro.size(), 2);
    expectRow(euro[0], {{u"giren"_s, money("75")}, {u"personelkayno"_s, number(101)}});
    expectRow(db.rows(db.shared(), u"personelhareket"_s).value(0),
              {{u"kod"_s, u"P1"_s}, {u"islem"_s, u"TAHSİLAT"_s}, {u"kno"_s, number(101)}});
    expectRow(db.shared().selectRow(u"personeltanit"_s, {{u"kod"_s, u"P1"_s}}).values,
              {{u"alacak"_s, money("75")}});
    expectRow(db.rows(db.firm(), u"masrafhareketi"_s).value(0), {{u"grubu"_s, u"GELİR"_s}});
}

TEST_P(QuickCashTest, AFaultyRowStopsTheSaveAtItsCellWithNothingDrawn)
{
    using namespace cash::operation;
    struct Case
    {
        const char *what;
        QuickCashRow bad;
        QString message;
        int column;
    };
    QuickCashRow noName = row(expenseOut, u"X1"_s, "5");
    noName.name.clear();
    const QList<Case> cases {
        {"zero amount", row(accountIn, u"C1"_s, "0"), u"Tutar Girilmemiş !"_s, cash::AmountColumn},
        {"empty amount", row(accountIn, u"C1"_s, ""), u"Tutar Girilmemiş !"_s, cash::AmountColumn},
        {"no code", row(bankIn, QString(), "5"), u"Hesap Seçilmemiş !"_s, cash::CodeColumn},
        {"no name", noName, u"Hesap Seçilmemiş !"_s, cash::CodeColumn},
        {"unknown staff", row(staffOut, u"P9"_s, "5"), u"Kodu Düzeltin!"_s, cash::CodeColumn},
        {"a bank's code on an account row", row(accountOut, u"B1"_s, "5"), u"Kodu Düzeltin!"_s,
         cash::CodeColumn},
        {"an apostrophe is part of the code", row(accountOut, u"C1' OR '1'='1"_s, "5"), u"Kodu Düzeltin!"_s,
         cash::CodeColumn},
        {"no such day", row(accountIn, u"C1"_s, "5", u"31/02/2025"_s), u"Tarih Yanlış !"_s, cash::DateColumn},
        {"closed period", row(accountIn, u"C1"_s, "5", u"31/12/2024"_s),
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s, cash::DateColumn},
        {"not an operation of the grid", row(u"Ortaklara Ödeme"_s, u"O1"_s, "5"), u"İşlem Seçiniz!"_s,
         cash::OperationColumn},
    };
    const QStringList before = snapshot();
    for (const Case &c : cases) {
        const QuickCashSaveResult r = save({row(accountIn, u"C1"_s, "5"), c.bad});
        EXPECT_EQ(r.kind, SaveKind::Refused) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.row, 1) << c.what;
        EXPECT_EQ(r.column, c.column) << c.what;
    }
    // Unconfirmed, the save only asks.
    const QuickCashSaveResult asked = save({row(accountIn, u"C1"_s, "5")}, false);
    EXPECT_EQ(asked.kind, SaveKind::Ask);
    EXPECT_EQ(asked.message, u"Girilen Fişler Kaydedilecektir. Devam Etmek İstiyor Musunuz?"_s);
    // Without the right to new records nothing happens at all.
    cash::QuickCashWork w = work();
    w.rightNewRecord = 0;
    EXPECT_EQ(cash::SaveQuickCashVouchers(w, u"MERKEZ"_s, u"TL"_s, {row(accountIn, u"C1"_s, "5")}, true).kind,
              SaveKind::Ignored);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(QuickCashTest, AFailureOnTheThirdRowLeavesBothDatabasesAndTheCounterUnchanged)
{
    using namespace cash::operation;
    ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"masrafhareketi"_s));
    const QStringList before = snapshot()
        + dumpTables(db.shared(), u"shared."_s, {u"musteri"_s, u"bankatanit"_s, u"personeltanit"_s});
    ExpectedSqlFailures failures;
    const QuickCashSaveResult r
        = save({row(accountIn, u"C1"_s, "50"), row(bankOut, u"B1"_s, "20"), row(expenseOut, u"X1"_s, "25")});
    EXPECT_EQ(r.kind, SaveKind::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(
        snapshot()
            + dumpTables(db.shared(), u"shared."_s, {u"musteri"_s, u"bankatanit"_s, u"personeltanit"_s}),
        before);
    EXPECT_EQ(counter(), 100);
}

TEST_P(QuickCashTest, TwoSavesAtOnceDrawDistinctNumbers)
{
    using namespace cash::operation;
    QuickCashSaveResult outcomes[2];
    auto run = [&](int who) {
        cash::QuickCashWork w = work();
        w.shared = Database::open(db.shared().server(), db.shared().name());
        w.firm = GetParam() ? Database::open(db.firm().server(), db.firm().name()) : w.shared;
        outcomes[who] = cash::SaveQuickCashVouchers(
            w, u"MERKEZ"_s, u"TL"_s, {row(accountIn, u"C1"_s, "10"), row(expenseOut, u"X1"_s, "3")}, true);
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    for (const QuickCashSaveResult &o : outcomes)
        EXPECT_EQ(o.kind, SaveKind::Saved) << o.message.toStdString();
    EXPECT_EQ(counter(), 104);
    const Rows numbers = db.shared().rows(u"SELECT kasakayitno FROM kasa ORDER BY kasakayitno"_s);
    QList<qint64> seen;
    for (const Row &n : numbers)
        seen << ToMoney(n.value(0)).wholePart();
    EXPECT_EQ(seen, (QList<qint64> {101, 102, 103, 104}));
    EXPECT_EQ(count(db.firm(), u"SELECT COUNT(DISTINCT kayitno) FROM masrafhareketi"_s), 2);
}

TEST_P(QuickCashTest, ACodeIsResolvedAmongTheCardsOfItsKindOnTheirHome)
{
    insertRow(db.shared(), u"musteri"_s, {{u"musterino"_s, u"K'1"_s}, {u"firmaismi"_s, u"KESME LTD."_s}});
    const cash::CashWork w = db.work();
    using cash::QuickParty;
    const cash::ResolvedParty expense = cash::ResolveCounterParty(w, QuickParty::IncomeExpense, u"X1"_s);
    EXPECT_TRUE(expense.found);
    EXPECT_EQ(expense.name, u"ELEKTRİK"_s);
    const cash::ResolvedParty quoted = cash::ResolveCounterParty(w, QuickParty::Account, u"K'1"_s);
    EXPECT_TRUE(quoted.found);
    EXPECT_EQ(quoted.name, u"KESME LTD."_s);
    const cash::ResolvedParty missing = cash::ResolveCounterParty(w, QuickParty::Staff, u"P9"_s);
    EXPECT_FALSE(missing.found);
    EXPECT_TRUE(missing.error.isEmpty());
    EXPECT_EQ(missing.question, u"Bu Kodla Personel Mevcut Değil! Tanıtmak İster Misiniz?"_s);
    EXPECT_EQ(missing.cardScreen, u"Form22"_s);
    EXPECT_EQ(cash::ResolveCounterParty(w, QuickParty::Account, u"B1"_s).cardScreen, u"Form2"_s);
    EXPECT_EQ(cash::ResolveCounterParty(w, QuickParty::Bank, u"Q"_s).cardScreen, u"Form23"_s);
    EXPECT_EQ(cash::ResolveCounterParty(w, QuickParty::IncomeExpense, u"Q"_s).cardScreen, u"Form28"_s);
}

INSTANTIATE_TEST_SUITE_P(Homes, QuickCashTest, ::testing::Bool(), homeName);

TEST(QuickCashKinds, TheLeadingLettersChooseTheKindCaseSensitivelyInOrder)
{
    using cash::QuickParty;
    const QList<std::pair<QString, QuickParty>> cases {
        {u"Cari Tahsilat"_s, QuickParty::Account},
        {u"Cari Ödeme"_s, QuickParty::Account},
        {u"Gelir Tahsilat"_s, QuickParty::IncomeExpense},
        {u"Gider Ödeme"_s, QuickParty::IncomeExpense},
        {u"Personel Ödeme"_s, QuickParty::Staff},
        {u"Pers"_s, QuickParty::Staff},
        {u"Bankaya Ödeme"_s, QuickParty::Bank},
        {u"Bankadan Tahsilat"_s, QuickParty::Bank},
        {u"cari"_s, QuickParty::None},
        {u"Kasa"_s, QuickParty::None},
        {u"Komisyon"_s, QuickParty::None},
        {u"Banka"_s, QuickParty::Bank},
        {u"Ban"_s, QuickParty::None},
        {QString(), QuickParty::None},
    };
    for (const auto &[operation, kind] : cases)
        EXPECT_EQ(cash::CounterPartyKind(operation), kind) << operation.toStdString();
}

// A statement sheet written cell by cell.
class Sheet
{
public:
    Sheet()
    {
        const QString path = m_dir.filePath(u"ekstre.xlsx"_s);
        EXPECT_TRUE(Workbook::createBlank(path));
        EXPECT_TRUE(book.open(path));
        EXPECT_TRUE(book.selectSheet(1));
    }
    void line(int row, const QVariant &date, const QString &text, const QVariant &amount)
    {
        book.setCell(row, 2, date);
        book.setCell(row, 3, text);
        book.setCell(row, 5, amount);
    }
    Workbook book;

private:
    QTemporaryDir m_dir;
};

const cash::QuickCashSheetLayout layout {u"B"_s, u"C"_s, u"E"_s, 2};

TEST(QuickCashImport, StatementLinesBecomeCollectionsOrPaymentsOfTheirUnsignedAmount)
{
    Sheet s;
    s.line(1, u"Tarih"_s, u"Açıklama"_s, u"Tutar"_s);
    s.line(2, u"05.03.2024"_s, u" KİRA "_s, u"-250,00"_s);
    s.line(3, u"06/03/2024"_s, u"EFT"_s, u"250.00"_s);
    s.line(4, QDate(2024, 3, 7), u"SIFIR"_s, u"0"_s);
    s.line(5, u"08.03.2024"_s, u"BİNLİK"_s, u"12.500"_s);
    s.line(6, u"09.03.2024"_s, u"SAYI"_s, 12.5);
    s.line(8, u"10.03.2024"_s, u"BOŞ SATIRDAN SONRA"_s, u"5"_s);
    const cash::QuickCashImport read = cash::readQuickCashSheet(s.book, layout, 2);
    ASSERT_TRUE(read.error.isEmpty()) << read.error.toStdString();
    const QList<QuickCashRow> expected {
        {u"05/03/2024"_s, u"Cari Ödeme"_s, {}, {}, {}, u"KİRA"_s, u"250.00"_s},
        {u"06/03/2024"_s, u"Cari Tahsilat"_s, {}, {}, {}, u"EFT"_s, u"250.00"_s},
        {u"07/03/2024"_s, u"Cari Ödeme"_s, {}, {}, {}, u"SIFIR"_s, u"0.00"_s},
        {u"08/03/2024"_s, u"Cari Tahsilat"_s, {}, {}, {}, u"BİNLİK"_s, u"12,500.00"_s},
        {u"09/03/2024"_s, u"Cari Tahsilat"_s, {}, {}, {}, u"SAYI"_s, u"12.50"_s},
    };
    ASSERT_EQ(read.rows.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(read.rows[i], expected[i]) << "line " << i;
}

TEST(QuickCashImport, TheImportsAmountTableReadsIntoTheSignedAmount)
{
    expectImportAmounts(2, u"E"_s, [](const QVariant &cell) {
        Sheet s;
        s.line(2, u"05.03.2024"_s, u"A"_s, u"5"_s);
        s.line(3, u"06.03.2024"_s, u"B"_s, cell);
        const cash::QuickCashImport read = cash::readQuickCashSheet(s.book, layout, 2);
        return secondStatementLine(read.error, read.rows);
    });
}

TEST(QuickCashImport, ABadDateNamesItsRowAndUnusableColumnsReadNothing)
{
    Sheet s;
    s.line(2, u"05.03.2024"_s, u"A"_s, u"5"_s);
    s.line(3, u"YARIN"_s, u"B"_s, u"5"_s);
    const cash::QuickCashImport bad = cash::readQuickCashSheet(s.book, layout, 2);
    EXPECT_TRUE(bad.rows.isEmpty());
    EXPECT_TRUE(bad.error.contains(u"3. Satır"_s)) << bad.error.toStdString();

    for (const cash::QuickCashSheetLayout &l : {cash::QuickCashSheetLayout {u"B"_s, u"B"_s, u"E"_s, 2},
                                                cash::QuickCashSheetLayout {u"B"_s, u"C"_s, {}, 2},
                                                cash::QuickCashSheetLayout {u"B"_s, u"C"_s, u"E"_s, 0}}) {
        EXPECT_FALSE(l.usable());
        const cash::QuickCashImport none = cash::readQuickCashSheet(s.book, l, 2);
        EXPECT_TRUE(none.rows.isEmpty());
        EXPECT_TRUE(none.error.isEmpty());
    }
}

TEST(QuickCashExport, TheSheetHoldsTheTitleBlockTheCaptionsAndTheDatedRowsWithAmounts)
{
    Sheet s;
    const QStringList captions {u"Tarih"_s,  u"İşlem"_s,    u"Fiş No"_s, u"HsKodu"_s,
                                u"Hs.Adı"_s, u"Açıklama"_s, u"Tutar"_s};
    cash::fillQuickCashSheet(s.book, u"MERKEZ"_s, u"$"_s, QDate(2025, 6, 15), captions, {});
    EXPECT_EQ(s.book.cellText(1, 2), u"KASA HIZLI FİŞ GİRİŞİ"_s);
    EXPECT_EQ(s.book.cellText(2, 1), u"Kasa : MERKEZ"_s);
    EXPECT_EQ(s.book.cellText(3, 1), u"Para Birimi : $"_s);
    EXPECT_EQ(s.book.cellText(2, 3), u"Tarih : 15/06/2025"_s);
    for (int c = 0; c < captions.size(); ++c)
        EXPECT_EQ(s.book.cellText(5, c + 1), captions[c]);
    EXPECT_FALSE(s.book.cell(6, 1).isValid());

    cash::fillQuickCashSheet(
        s.book, u"MERKEZ"_s, u"TL"_s, QDate(2025, 6, 15), captions,
        {{u"01/06/2025"_s, u"Cari Ödeme"_s, u"F1"_s, u"C1"_s, u"ALFA"_s, u"NOT"_s, u"1,000.00"_s},
         {u"02/06/2025"_s, u"Cari Ödeme"_s, {}, {}, {}, {}, {}},
         {u"03/06/2025"_s, u"Gider Ödeme"_s, {}, u"X1"_s, {}, {}, u"5.00"_s}});
    EXPECT_EQ(s.book.cellText(6, 1), u"01/06/2025"_s);
    EXPECT_EQ(s.book.cellText(6, 7), u"1,000.00"_s);
    EXPECT_EQ(s.book.cellText(7, 2), u"Gider Ödeme"_s);
    EXPECT_FALSE(s.book.cell(8, 1).isValid());
}

} // namespace
} // namespace zepo::test
