// The quick bank voucher grid's save: each voucher's bank row and counter-party row, the cards
// summed with them, the checks that stop it with nothing written, and the statement import.
#include "bank/quick_vouchers.h"
#include "bank_fixture.h"
#include "core/workbook/workbook.h"
#include "import_amounts.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using bank::QuickSaveResult;
using bank::QuickVoucher;

class QuickVouchersTest : public ::testing::TestWithParam<bool>
{
protected:
    QuickVouchersTest()
        : db(GetParam())
    {
        for (const char *t : {"musteri", "evraklar", "personeltanit", "personelhareket"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"masraflar", "masrafhareketi"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t)))) << t;
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money("100")}).ok);
        db.card(u"B1"_s);
        db.card(u"BU"_s, u"$"_s);
        account(u"C1"_s, u"TL"_s);
        account(u"CU"_s, u"$"_s);
        insertRow(db.firm(), u"masraflar"_s,
                  {{u"masrafkodu"_s, u"K1"_s}, {u"masrafismi"_s, u"KİRA"_s}, {u"grubu"_s, u"GİDER"_s}});
        insertRow(
            db.firm(), u"masraflar"_s,
            {{u"masrafkodu"_s, u"F1"_s}, {u"masrafismi"_s, u"FAİZ GELİRİ"_s}, {u"grubu"_s, u"GELİR"_s}});
        insertRow(db.shared(), u"personeltanit"_s,
                  {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"AYŞE YILMAZ"_s}, {u"grup"_s, u"MERKEZ"_s}});
    }

    void account(const QString &code, const QString &currency)
    {
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, code},
                   {u"firmaismi"_s, code + u" LTD"_s},
                   {u"adsoyad"_s, u"ALİ VELİ"_s},
                   {u"sube"_s, currency},
                   {u"borc"_s, money("0")},
                   {u"alacak"_s, money("0")},
                   {u"bakiye"_s, money("0")}});
    }

    static QuickVoucher row(const QString &operation, const QString &code, const QString &name,
                            const char *amount, const QString &date = u"10/06/2025"_s)
    {
        return {date, operation, u"F-7"_s, code, name, u"HAVALE 'X'"_s, QString::fromUtf8(amount)};
    }

    QuickSaveResult save(const QList<QuickVoucher> &rows, bool confirmed = true,
                         const QString &bank = u"B1"_s)
    {
        return bank::SaveQuickBankVouchers(db.work(), bank, rows, confirmed);
    }

    QStringList snapshot() const
    {
        return db.snapshot()
            + dumpTables(db.shared(), u"shared."_s,
                         {u"musteri"_s, u"evraklar"_s, u"personeltanit"_s, u"personelhareket"_s})
            + dumpTables(db.firm(), u"firm."_s, {u"masrafhareketi"_s});
    }

    QVariantMap one(const Database &d, const QString &sql, const QVariantList &params = {})
    {
        const Rows ids = d.rows(sql, params);
        EXPECT_TRUE(ids.ok()) << ids.error.toStdString();
        EXPECT_EQ(ids.size(), 1) << sql.toStdString();
        if (ids.size() != 1)
            return {};
        const QString table = sql.section(u' ', 3, 3);
        return d.selectRow(table, {{u"id"_s, ids.first().value(0)}}).values;
    }

    DialogsScope dialogs;
    BankDatabases db;
};

TEST_P(QuickVouchersTest, EachVoucherGetsItsBankRowAndItsCounterPartysRowUnderItsOwnNumber)
{
    const QuickSaveResult r = save({row(u"Cari Tahsilat"_s, u"C1"_s, u"C1 LTD"_s, "1,000.00"),
                                    row(u"Cari Ödeme"_s, u"C1"_s, u"C1 LTD"_s, "400"),
                                    row(u"Gider Ödeme"_s, u"K1"_s, u"KİRA"_s, "250"),
                                    row(u"Gelir Tahsilat"_s, u"F1"_s, u"FAİZ GELİRİ"_s, "10"),
                                    row(u"Personel Ödeme"_s, u"P1"_s, u"AYŞE YILMAZ"_s, "300"),
                                    row(u"Komisyon"_s, QString(), QString(), "5"),
                                    {u"10/06/2025"_s, u"Cari Tahsilat"_s, {}, {}, {}, {}, {}}});
    ASSERT_EQ(r.kind, QuickSaveResult::Kind::Saved) << r.message.toStdString();
    EXPECT_EQ(r.message, u"Kayıt Tamamlandı."_s);

    const QList<QVariantMap> rows = db.movements(u"B1"_s);
    ASSERT_EQ(rows.size(), 6);
    const QList<QVariantMap> expected {
        {{u"islem"_s, u"Cari Tahsilat"_s},
         {u"kno"_s, money("101")},
         {u"yatan"_s, money("1000")},
         {u"hgecen"_s, money("1000")},
         {u"cekilen"_s, money("0")},
         {u"bakiye"_s, money("0")},
         {u"belge"_s, u"Ç-101-0-101-B1"_s},
         {u"sube"_s, u"EFT"_s},
         {u"transfer"_s, money("0")},
         {u"hesap_kod"_s, u"C1"_s},
         {u"aciklama"_s, u"HAVALE X"_s},
         {u"evrakno"_s, u"F-7"_s},
         {u"b1"_s, u"MERKEZ"_s}},
        {{u"islem"_s, u"Cari Ödeme"_s},
         {u"kno"_s, money("102")},
         {u"yatan"_s, money("0")},
         {u"cekilen"_s, money("400")},
         {u"belge"_s, u"G-102-0-102-B1"_s},
         {u"sube"_s, u"EFT"_s}},
        {{u"islem"_s, u"Gider Ödeme"_s},
         {u"kno"_s, money("103")},
         {u"cekilen"_s, money("250")},
         {u"belge"_s, u"Ç-103-103-103-K1"_s},
         {u"sube"_s, u"-"_s},
         {u"b2"_s, u"-"_s},
         {u"hesap_isim"_s, u"KİRA"_s}},
        {{u"islem"_s, u"Gelir Tahsilat"_s},
         {u"kno"_s, money("104")},
         {u"yatan"_s, money("10")},
         {u"belge"_s, u"G-104-104-104-F1"_s}},
        {{u"islem"_s, u"Personel Ödeme"_s},
         {u"kno"_s, money("105")},
         {u"cekilen"_s, money("300")},
         {u"belge"_s, u"Ç-105-105-105-B1"_s},
         {u"hesap_kod"_s, u"P1"_s}},
        {{u"islem"_s, u"Komisyon"_s},
         {u"kno"_s, money("106")},
         {u"bakiye"_s, money("5")},
         {u"yatan"_s, money("0")},
         {u"cekilen"_s, money("0")},
         {u"belge"_s, u"G-106-0-106-B1"_s}},
    };
    for (int i = 0; i < expected.size(); ++i)
        expectRow(rows[i], expected[i], "bank row " + std::to_string(i));
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value), m("106"));

    // The card holds what its rows sum to.
    const QVariantMap card = db.cardRow(u"B1"_s);
    EXPECT_EQ(ToMoney(card.value(u"bakiye"_s)), m("55"));
    EXPECT_EQ(
        ToMoney(db.shared()
                    .scalar(u"SELECT SUM(yatan - cekilen - bakiye) FROM bankahareket WHERE bankakodu = ?"_s,
                            {u"B1"_s})
                    .value),
        m("55"));

    // The account's rows as the statement reads them, and its card summed from them.
    expectRow(one(db.shared(), u"SELECT id FROM evraklar WHERE musterikodu = ? AND kayitno = ?"_s,
                  {u"C1"_s, money("101")}),
              {{u"alacak"_s, money("1000")},
               {u"borc"_s, money("0")},
               {u"islem"_s, u"GİREN"_s},
               {u"belge"_s, u"G-NK-101-0-0-C1-007-0-101"_s},
               {u"kasakayitno"_s, money("101")},
               {u"stokismi"_s, u"BANKA/POS /B1 BANKASI-HAVALE X"_s},
               {u"kayit"_s, u"2"_s}});
    expectRow(one(db.shared(), u"SELECT id FROM evraklar WHERE musterikodu = ? AND kayitno = ?"_s,
                  {u"C1"_s, money("102")}),
              {{u"borc"_s, money("400")}, {u"belge"_s, u"Ç-NK-102-0-0-C1-007-0-102"_s}});
    expectRow(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, u"C1"_s}}).values,
              {{u"alacak"_s, money("1000")}, {u"borc"_s, money("400")}, {u"bakiye"_s, money("-600")}});

    expectRow(one(db.firm(), u"SELECT id FROM masrafhareketi WHERE masrafkodu = ?"_s, {u"K1"_s}),
              {{u"tutari"_s, money("250")},
               {u"grubu"_s, u"GİDER"_s},
               {u"kayitno"_s, money("103")},
               {u"belge"_s, u"103-103-103-BANKA"_s},
               {u"hesap_kod"_s, u"B1"_s},
               {u"fisno"_s, u"F-7"_s}});
    expectRow(one(db.firm(), u"SELECT id FROM masrafhareketi WHERE masrafkodu = ?"_s, {u"F1"_s}),
              {{u"tutari"_s, money("10")}, {u"grubu"_s, u"GELİR"_s}});

    expectRow(one(db.shared(), u"SELECT id FROM personelhareket WHERE kod = ?"_s, {u"P1"_s}),
              {{u"islem"_s, u"ÖDEME"_s},
               {u"borc"_s, money("300")},
               {u"alacak"_s, money("0")},
               {u"kno"_s, money("105")},
               {u"s1"_s, money("105")},
               {u"b1"_s, u"B1"_s},
               {u"belge"_s, u"Ç-105-105-105-BANKA"_s},
               {u"grup"_s, u"MERKEZ"_s}});
    expectRow(db.shared().selectRow(u"personeltanit"_s, {{u"kod"_s, u"P1"_s}}).values,
              {{u"borc"_s, money("300")}, {u"bakiye"_s, money("300")}});

    EXPECT_EQ(db.firm()
                  .scalar(u"SELECT COUNT(*) FROM user_log WHERE sayfa = ?"_s, {u"BANKA HIZLI İŞLEM"_s})
                  .value.toInt(),
              6);
}

TEST_P(QuickVouchersTest, AFaultyRowStopsTheSaveAtItsCellWithNothingWritten)
{
    struct Case
    {
        const char *what;
        QuickVoucher bad;
        QString message;
        int column;
    };
    const QList<Case> cases {
        {"zero amount", row(u"Cari Tahsilat"_s, u"C1"_s, u"C1 LTD"_s, "0"), u"Tutar Girilmemiş !"_s,
         bank::AmountColumn},
        {"no name", row(u"Gider Ödeme"_s, u"K1"_s, QString(), "5"), u"Hesap Seçilmemiş !"_s,
         bank::CodeColumn},
        {"unknown staff", row(u"Personel Tahsilat"_s, u"P9"_s, u"X"_s, "5"), u"Kodu Düzeltin!"_s,
         bank::CodeColumn},
        {"other currency", row(u"Cari Ödeme"_s, u"CU"_s, u"CU LTD"_s, "5"),
         u"Cari Hesabın Para Birimi Bankanınkinden Farklı!"_s, bank::CodeColumn},
        {"no date", row(u"Komisyon"_s, QString(), QString(), "5", u"31/02/2025"_s), u"Tarih Yanlış !"_s,
         bank::DateColumn},
        {"closed period", row(u"Cari Tahsilat"_s, u"C1"_s, u"C1 LTD"_s, "5", u"31/12/2024"_s),
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s, bank::DateColumn},
    };
    const QStringList before = snapshot();
    for (const Case &c : cases) {
        const QuickSaveResult r = save({row(u"Cari Tahsilat"_s, u"C1"_s, u"C1 LTD"_s, "5"), c.bad});
        EXPECT_EQ(r.kind, QuickSaveResult::Kind::Refused) << c.what;
        EXPECT_EQ(r.message, c.message) << c.what;
        EXPECT_EQ(r.row, 1) << c.what;
        EXPECT_EQ(r.column, c.column) << c.what;
    }
    // Unasked, the save only asks.
    const QuickSaveResult asked = save({row(u"Cari Tahsilat"_s, u"C1"_s, u"C1 LTD"_s, "5")}, false);
    EXPECT_EQ(asked.kind, QuickSaveResult::Kind::Ask);
    EXPECT_EQ(asked.message, u"Girilen Fişler Kaydedilecektir. Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(snapshot(), before);
}

TEST_P(QuickVouchersTest, AFailureInTheFirmDatabaseLeavesBothUntouched)
{
    ASSERT_TRUE(db.firm().exec(u"DROP TABLE masrafhareketi"_s).ok);
    ExpectedSqlFailures failures;
    const QStringList before = db.snapshot()
        + dumpTables(db.shared(), u"shared."_s, {u"musteri"_s, u"evraklar"_s, u"personelhareket"_s});
    const QuickSaveResult r = save({row(u"Cari Tahsilat"_s, u"C1"_s, u"C1 LTD"_s, "50"),
                                    row(u"Personel Tahsilat"_s, u"P1"_s, u"AYŞE YILMAZ"_s, "20"),
                                    row(u"Gider Ödeme"_s, u"K1"_s, u"KİRA"_s, "25")});
    EXPECT_GE(failures.count(), 1);
    EXPECT_EQ(r.kind, QuickSaveResult::Kind::Failed);
    EXPECT_FALSE(r.message.isEmpty());
    EXPECT_EQ(
        db.snapshot()
            + dumpTables(db.shared(), u"shared."_s, {u"musteri"_s, u"evraklar"_s, u"personelhareket"_s}),
        before);
}

TEST_P(QuickVouchersTest, ACodeIsLookedUpInTheCardsOfTheRowsOperation)
{
    const bank::BankWork w = db.work();
    const bank::QuickCodeLookup staff = bank::lookUpQuickCode(w, u"Personel Ödeme"_s, u"P9"_s);
    EXPECT_FALSE(staff.found);
    EXPECT_EQ(staff.question, u"Bu Kodla Personel Mevcut Değil! Tanıtmak İster Misiniz?"_s);
    EXPECT_EQ(staff.cardScreen, u"Form22"_s);
    const bank::QuickCodeLookup known = bank::lookUpQuickCode(w, u"Personel Tahsilat"_s, u"P1"_s);
    EXPECT_TRUE(known.found);
    EXPECT_EQ(known.name, u"AYŞE YILMAZ"_s);
    // A bank's code on an account row is an account code that does not exist.
    const bank::QuickCodeLookup bankOnAccount = bank::lookUpQuickCode(w, u"Cari Tahsilat"_s, u"B1"_s);
    EXPECT_FALSE(bankOnAccount.found);
    EXPECT_EQ(bankOnAccount.cardScreen, u"Form2"_s);
    EXPECT_EQ(bank::lookUpQuickCode(w, u"Gelir Tahsilat"_s, u"F1"_s).name, u"FAİZ GELİRİ"_s);
}

INSTANTIATE_TEST_SUITE_P(Homes, QuickVouchersTest, ::testing::Bool(), homeName);

// A statement sheet of `lines` from row 2 (date, text and amount in columns A to C), read.
bank::QuickBankImport readStatement(const QList<QVariantList> &lines)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(u"ekstre.xlsx"_s);
    Workbook book;
    EXPECT_TRUE(Workbook::createBlank(path) && book.open(path) && book.selectSheet(1));
    for (int r = 0; r < lines.size(); ++r)
        for (int c = 0; c < lines[r].size(); ++c)
            book.setCell(r + 2, c + 1, lines[r][c]);
    return bank::readQuickBankSheet(book, u"A"_s, u"B"_s, u"C"_s, 2, 2);
}

TEST(QuickVoucherImport, AStatementLineBecomesACollectionOrAPaymentOfItsUnsignedAmount)
{
    struct Case
    {
        QVariant date, amount;
        QString operation, shown, day;
    };
    const QList<Case> cases {
        {u"05.03.2024"_s, u"-75,5"_s, u"Cari Ödeme"_s, u"75.50"_s, u"05/03/2024"_s},
        {u"05/03/2024"_s, u"1.234,56"_s, u"Cari Tahsilat"_s, u"1,234.56"_s, u"05/03/2024"_s},
        {QDate(2024, 3, 6), 250.0, u"Cari Tahsilat"_s, u"250.00"_s, u"06/03/2024"_s},
        {u"06.03.2024"_s, u"-250,00"_s, u"Cari Ödeme"_s, u"250.00"_s, u"06/03/2024"_s},
        {u"06.03.2024"_s, u"0"_s, u"Cari Ödeme"_s, u"0.00"_s, u"06/03/2024"_s},
    };
    QList<QVariantList> lines;
    for (const Case &c : cases)
        lines << QVariantList {c.date, u" KİRA "_s, c.amount};
    lines << QVariantList {u"  "_s, u"X"_s, u"5"_s} << QVariantList {u"07.03.2024"_s, u"SONRA"_s, u"5"_s};
    const bank::QuickBankImport read = readStatement(lines);
    EXPECT_EQ(read.error, QString());
    ASSERT_EQ(read.rows.size(), cases.size()) << "the list ends at the first empty date";
    for (int i = 0; i < cases.size(); ++i) {
        const Case &c = cases[i];
        const QuickVoucher &v = read.rows[i];
        EXPECT_EQ(v.operation, c.operation) << c.amount.toString().toStdString();
        EXPECT_EQ(v.amount, c.shown) << c.amount.toString().toStdString();
        EXPECT_EQ(v.date, c.day) << c.amount.toString().toStdString();
        EXPECT_EQ(v.text, u"KİRA"_s);
    }
}

TEST(QuickVoucherImport, ADateThatDoesNotReadRefusesTheSheetNamingItsRow)
{
    const QList<QVariant> unreadable {u"31.02.2026"_s, u"2026-02-31"_s, u"dün"_s, u"13.13.2026"_s,
                                      u"05.03"_s};
    for (const QVariant &date : unreadable) {
        SCOPED_TRACE(date.toString().toStdString());
        const bank::QuickBankImport read = readStatement(
            {{u"05.03.2024"_s, u"A"_s, u"5"_s}, {date, u"B"_s, u"7"_s}, {u"06.03.2024"_s, u"C"_s, u"9"_s}});
        EXPECT_EQ(read.error, u"3. Satırdaki Tarih Okunamadı! (%1)"_s.arg(date.toString()));
        EXPECT_TRUE(read.rows.isEmpty());
    }
}

TEST(QuickVoucherImport, TheImportsAmountTableReadsIntoTheSignedAmount)
{
    expectImportAmounts(2, u"C"_s, [](const QVariant &cell) {
        const bank::QuickBankImport read
            = readStatement({{u"05.03.2024"_s, u"A"_s, u"5"_s}, {u"06.03.2024"_s, u"B"_s, cell}});
        return secondStatementLine(read.error, read.rows);
    });
}

} // namespace
} // namespace zepo::test
