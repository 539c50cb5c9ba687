// The transfer grid read from a workbook, and the two prints of the goods grid.
#include "../entry_fixture.h"
#include "accounts/quickslips/slip_prints.h"
#include "accounts/quickslips/transfer_import.h"
#include "core/db/params.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "import_amounts.h"
#include "rows.h"

#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class QuickSlipFilesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installResources();
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            previews << doc.plainText();
            return true;
        };
        session.shared = db.shared();
        session.firm = db.firm();
        session.firmName = u"DENEME"_s;
    }
    // Sheet rows from row 2, columns A to K.
    QString workbook(const QList<QVariantList> &rows) const
    {
        const QString path = files.filePath(u"virman.xlsx"_s);
        EXPECT_TRUE(Workbook::createBlank(path));
        Workbook book;
        EXPECT_TRUE(book.open(path));
        book.selectSheet(1);
        for (int r = 0; r < rows.size(); ++r)
            for (int c = 0; c < rows[r].size(); ++c)
                book.setCell(r + 2, c + 1, rows[r][c]);
        EXPECT_TRUE(book.saveAs(path));
        return path;
    }
    void ledger(const QString &account, const QString &code, const QDate &date, const char *debit,
                const char *credit) const
    {
        db.insert(db.shared(), u"evraklar"_s,
                  {{u"musterikodu"_s, account},
                   {u"belge"_s, code},
                   {u"tarih"_s, dayParam(date)},
                   {u"borc"_s, amountOf(debit)},
                   {u"alacak"_s, amountOf(credit)},
                   {u"tutar"_s, QVariant::fromValue(m(debit) + m(credit))}});
    }

    QTemporaryDir files;
    EntryDatabases db {true};
    ServicesScope services;
    DialogsScope dialogs;
    QuickSlipSession session;
    QStringList previews;
};

TEST_F(QuickSlipFilesTest, TheSheetIsReadIntoTheTransferGridAfterThreeYes)
{
    const QString path = workbook({
        {u"01.03.2024"_s, u" P1 "_s, u"V1"_s, u"120"_s, u"ALFA"_s, u"320"_s, u"GAMA"_s, u"KİRA"_s,
         u"1.234,5"_s, u"31.03.2024"_s, u""_s},
        {u"02/03/2024"_s, u""_s, u""_s, u"130"_s, u""_s, u"120"_s, u""_s, u""_s, u"1.234,56"_s, u"yok"_s,
         u""_s},
        {u"x"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"1,234"_s},
        {u"03.03.2024"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"7"_s},
        {u"03.03.2024"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"12.500"_s},
        {u"  "_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"99"_s}, // the end
        {u"04.03.2024"_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u""_s, u"5"_s},
    });
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    const std::optional<QList<SlipGridRow>> rows = ImportTransferSlipsFromExcel(path, u"2"_s, 2);
    ASSERT_TRUE(rows);
    ASSERT_EQ(rows->size(), 5);
    EXPECT_EQ(rows->at(0),
              (SlipGridRow {u"01/03/2024"_s, u"P1"_s, u"V1"_s, u"120"_s, u"ALFA"_s, u"320"_s, u"GAMA"_s,
                            u"KİRA"_s, u"1,234.50"_s, u""_s, u"31/03/2024"_s, u""_s}));
    QStringList amounts, dates;
    for (const SlipGridRow &r : *rows) {
        amounts << r[TransferColumn::Amount];
        dates << r[TransferColumn::Date] + u"|"_s + r[TransferColumn::DebtorDue];
    }
    EXPECT_EQ(amounts,
              (QStringList {u"1,234.50"_s, u"1,234.56"_s, u"1,234.00"_s, u"7.00"_s, u"12,500.00"_s}));
    // A cell that reads as no date stays empty.
    EXPECT_EQ(dates,
              (QStringList {u"01/03/2024|31/03/2024"_s, u"02/03/2024|"_s, u"|"_s, u"03/03/2024|"_s,
                            u"03/03/2024|"_s}));
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(
        dialogs->entries[0].text,
        u"Önceden Ayarlanmış Excel Dosyasından Virman Fişleri Alınacaktır!!! \nDevam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[2].defaultAnswer, Answer::No);

    // From a later start row; a start row whose column A is blank gives an empty grid.
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    EXPECT_EQ(ImportTransferSlipsFromExcel(path, u"5"_s, 2)->size(), 2);
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    EXPECT_TRUE(ImportTransferSlipsFromExcel(path, u"7"_s, 2)->isEmpty());
}

TEST_F(QuickSlipFilesTest, TheImportsAmountTableReadsIntoTheAmount)
{
    expectImportAmounts(2, u"I"_s, [&](const QVariant &cell) {
        QVariantList first(9), second(9);
        first[0] = u"01.03.2024"_s;
        first[8] = u"5"_s;
        second[0] = u"02.03.2024"_s;
        second[8] = cell;
        const QString path = workbook({first, second});
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        const std::optional<QList<SlipGridRow>> rows = ImportTransferSlipsFromExcel(path, u"2"_s, 2);
        if (!rows)
            return ImportedAmount {std::nullopt, dialogs->texts().value(dialogs->texts().size() - 1)};
        return ImportedAmount {ToMoney(rows->value(1).value(TransferColumn::Amount)), {}};
    });
}

TEST_F(QuickSlipFilesTest, AnyNoABadStartRowOrAMissingFileImportsNothing)
{
    const QString path
        = workbook({{u"01.03.2024"_s, u""_s, u""_s, u"120"_s, u""_s, u"320"_s, u""_s, u""_s, u"5"_s}});
    for (int no = 0; no < 3; ++no) {
        dialogs->entries.clear();
        for (int i = 0; i < no; ++i)
            dialogs->answers << Answer::Yes;
        dialogs->answers << Answer::No;
        EXPECT_FALSE(ImportTransferSlipsFromExcel(path, u"2"_s, 2)) << no;
        EXPECT_EQ(dialogs->entries.size(), no + 1);
    }
    for (const QString &start : {u"0"_s, u"abc"_s, u""_s}) {
        dialogs->entries.clear();
        EXPECT_FALSE(ImportTransferSlipsFromExcel(path, start, 2));
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_EQ(dialogs->entries[0].kind, u"say"_s);
    }
    dialogs->entries.clear();
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    EXPECT_FALSE(ImportTransferSlipsFromExcel(path + u".yok"_s, u"2"_s, 2));
    EXPECT_EQ(dialogs->entries.last().kind, u"say"_s);
}

TEST_F(QuickSlipFilesTest, TheListPrintShowsBalanceRiskAndMonthlySales)
{
    db.account(u"120"_s, u"ALFA"_s, u"TL"_s, "5000");
    db.account(u"130"_s, u"BETA"_s);
    db.account(u"140"_s, u"DELTA"_s);
    const QDate screen(2025, 6, 10);
    // ALFA: 300 sold over 30 days before the screen date, 50 paid; a sale on the date itself.
    ledger(u"120"_s, u"Ç-ST-1-0-0-120-A1-0-0"_s, QDate(2025, 5, 1), "100", "0");
    ledger(u"120"_s, u"Ç-ST-2-0-0-120-A1-0-0"_s, QDate(2025, 5, 31), "200", "0");
    ledger(u"120"_s, u"G-NK-3-0-0-120-0-0-3"_s, QDate(2025, 6, 1), "0", "50");
    ledger(u"120"_s, u"Ç-ST-4-0-0-120-A1-0-0"_s, screen, "60", "0");
    // BETA: sales on one day only, both on the screen date.
    ledger(u"130"_s, u"Ç-ST-5-0-0-130-A1-0-0"_s, screen, "40", "0");
    ledger(u"130"_s, u"Ç-ST-6-0-0-130-A1-0-0"_s, screen, "20", "0");
    const QList<SlipGridRow> grid {
        {u"-"_s, u"120"_s, u"ALFA"_s, u"A1"_s, u"ELMA"_s, u"3"_s, u"5"_s, u"15"_s, u"0"_s, u""_s},
        {u"-"_s, u""_s, u""_s, u""_s, u""_s, u"9"_s, u""_s, u""_s, u""_s, u""_s}, // no account: not printed
        {u"-"_s, u"130"_s, u"BETA"_s, u"A1"_s, u"ELMA"_s, u"2"_s, u"5"_s, u"10"_s, u"0"_s, u""_s},
        {u"-"_s, u"140"_s, u"DELTA"_s, u"A1"_s, u"ELMA"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s, u""_s},
    };
    const QList<QVariantMap> rows = quickSlipListRows(grid, screen, db.shared());
    ASSERT_EQ(rows.size(), 3);
    expectRow(rows[0],
              {{u"m_firma"_s, u"ALFA"_s},
               {u"firma"_s, u"ALFA YETKİLİ"_s},
               {u"adres"_s, u"-"_s},
               {u"tarih"_s, screen},
               {u"miktar"_s, amountOf("3")},
               {u"fiyat"_s, amountOf("250")},
               {u"toplam"_s, amountOf("250")},
               {u"aratoplam"_s, amountOf("5000")},
               // 360 sold between 1 May and 10 June: 40 days.
               {u"tutar"_s, amountOf("270")},
               {u"s_kod"_s, u"0"_s}},
              "ALFA");
    // One sale day divides by 1; nothing before the date leaves toplam empty.
    expectRow(rows[1], {{u"tutar"_s, amountOf("1800")}, {u"fiyat"_s, amountOf("0")}}, "BETA");
    EXPECT_TRUE(rows[1].value(u"toplam"_s).isNull());
    expectRow(rows[2], {{u"tutar"_s, amountOf("0")}}, "DELTA");

    ASSERT_TRUE(PrintQuickSlipList(grid, screen, session));
    EXPECT_EQ(reports::readReportTable(u"rapor"_s).size(), 3);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(u"ALFA YETKİLİ"_s));
}

TEST_F(QuickSlipFilesTest, TheAccountPrintTakesOnlyTheCurrentRowsAccount)
{
    db.account(u"120"_s, u"ALFA"_s);
    ASSERT_TRUE(
        db.shared()
            .exec(u"UPDATE musteri SET adres = 'ÇARŞI 1', sehir = 'İZMİR', \"vergi dairesi\" = 'KONAK', "
                  "\"vergi numarasi\" = '123' WHERE musterino = '120'"_s)
            .ok);
    const QList<SlipGridRow> grid {
        {u"-"_s, u"130"_s, u"BETA"_s, u"A1"_s, u"ELMA"_s, u"3"_s, u"5"_s, u"15"_s, u"0"_s, u""_s},
        {u"-"_s, u"120"_s, u"ALFA"_s, u"A1"_s, u"ELMA"_s, u"2"_s, u"5"_s, u"10"_s, u"0"_s, u""_s},
        {u"-"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"4"_s, u"4"_s, u"0"_s, u""_s},
    };
    const QDate screen(2025, 6, 10);
    const QList<QVariantMap> alfa = accountSlipRows(grid, 1, screen, db.shared());
    ASSERT_EQ(alfa.size(), 1);
    expectRow(alfa[0],
              {{u"m_firma"_s, u"ALFA"_s},
               {u"firma"_s, u"-"_s},
               {u"m_adres"_s, u"ÇARŞI 1"_s},
               {u"m_sehir"_s, u"İZMİR"_s},
               {u"m_vda"_s, u"KONAK"_s},
               {u"m_vno"_s, u"123"_s},
               {u"s_kod"_s, u"A1"_s},
               {u"s_ad"_s, u"ELMA"_s},
               {u"miktar"_s, amountOf("2")},
               {u"fiyat"_s, amountOf("5")},
               {u"tutar"_s, amountOf("10")},
               {u"toplam"_s, amountOf("0")},
               {u"tarih"_s, screen}},
              "ALFA");
    // BETA has no card: its rows print with the grid's texts.
    const QList<QVariantMap> beta = accountSlipRows(grid, 2, screen, db.shared());
    ASSERT_EQ(beta.size(), 2);
    EXPECT_EQ(beta[1].value(u"s_kod"_s).toString(), u"B2"_s);

    ASSERT_TRUE(PrintAccountSlips(grid, 2, screen, session));
    EXPECT_EQ(reports::readReportTable(u"rapor"_s).size(), 2);
    ASSERT_EQ(previews.size(), 1);
    EXPECT_TRUE(previews[0].contains(u"ARMUT"_s));
}

} // namespace
