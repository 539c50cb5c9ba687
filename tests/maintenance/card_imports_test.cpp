// The account and stock card imports from the program folder's workbooks, over a firm whose
// shared tables live apart: the cards, their opening rows numbered from the counter, one unit.
#include "core/login_state.h"
#include "core/money.h"
#include "core/paths.h"
#include "core/workbook/workbook.h"
#include "import_amounts.h"
#include "maintenance/Form98.h"
#include "maintenance/card_imports.h"
#include "maintenance/maintenance.h"
#include "maintenance_fixture.h"

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QDate Today(2025, 6, 15);

class CardImportsTest : public test::SharedApartTest
{
protected:
    CardImportsTest()
    {
        services->now = [] { return QDateTime(Today, QTime(9, 0)); };
        session().rightSettings = 1;
        maintenance::registerScreens();
        exec(shared.db(), u"UPDATE kno SET mhkno = 0"_s);
    }
    // A workbook in the program folder: row 2 on, the cells given by column letter.
    void workbook(const QString &name, const QList<QMap<QString, QVariant>> &rows)
    {
        const QString blank = home.file(u"bos.xlsx"_s);
        ASSERT_TRUE(Workbook::createBlank(blank));
        Workbook book;
        ASSERT_TRUE(book.open(blank));
        ASSERT_TRUE(book.selectSheet(1));
        for (int i = 0; i < rows.size(); ++i)
            for (auto it = rows[i].begin(); it != rows[i].end(); ++it)
                book.setCell(i + 2, Workbook::columnNumber(it.key()), it.value());
        ASSERT_TRUE(book.saveAs(programFile(name)));
    }
    bool press(const QString &control)
    {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        Form98 hub(session());
        return hub.press(control);
    }
    QVariantMap ledgerRow(const QString &account)
    {
        return shared.db().selectRow(u"evraklar"_s, {{u"musterikodu"_s, account}}).values;
    }
    static Money m(const QVariantMap &r, const char *c) { return ToMoney(r.value(QString::fromLatin1(c))); }
    Money counter() { return ToMoney(shared.db().scalar(u"SELECT mhkno FROM kno"_s).value); }
};

TEST_F(CardImportsTest, AccountsComeWithTheirOpeningRowsNumberedFromTheCounter)
{
    workbook(u"cari.xlsx"_s,
             {{{u"A"_s, u"120.001"_s},
               {u"B"_s, u"ALICI A.Ş."_s},
               {u"C"_s, u"0212 555 12 34"_s},
               {u"H"_s, u"İSTANBUL"_s},
               {u"I"_s, -1500.0}},
              {{u"A"_s, u"120.002"_s}, {u"B"_s, u"SIFIR"_s}},
              {{u"A"_s, u"120.003"_s}, {u"B"_s, u"BORÇLU"_s}, {u"I"_s, u"250.5"_s}}});
    ASSERT_TRUE(press(u"Command14"_s));
    EXPECT_EQ(dialogs->entries[0].text.left(40), u"Önceden Ayarlanmış Excel Dosyasından (c:"_s);
    EXPECT_EQ(dialogs->entries.last().text, u"tamam"_s);

    const QVariantMap card = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"120.001"_s}}).values;
    EXPECT_EQ(m(card, "alacak"), Money::fromInt(1500));
    EXPECT_EQ(m(card, "borc"), Money());
    EXPECT_EQ(m(card, "bakiye"), Money::fromInt(-1500));
    EXPECT_EQ(card.value(u"telefon"_s).toString(), u"212 555 12 34"_s);
    EXPECT_EQ(card.value(u"adsoyad"_s).toString(), u"ALICI A.Ş."_s);
    EXPECT_EQ(card.value(u"tarih"_s).toString(), u"31/12/2024"_s);
    EXPECT_EQ(card.value(u"kara"_s).toString(), u"H"_s);
    // The totals' text copies follow the opening row; a card without one keeps "0".
    const QVariantMap none = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"120.002"_s}}).values;
    const QVariantMap owing = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"120.003"_s}}).values;
    const struct
    {
        const QVariantMap &card;
        const char *debit, *credit, *balance;
    } copies[]
        = {{card, "0", "1,500.00", "-1,500.00"}, {none, "0", "0", "0"}, {owing, "250.50", "0", "250.50"}};
    for (const auto &c : copies) {
        const QString code = c.card.value(u"musterino"_s).toString();
        EXPECT_EQ(c.card.value(u"borcf"_s).toString(), QString::fromUtf8(c.debit)) << code.toStdString();
        EXPECT_EQ(c.card.value(u"alacakf"_s).toString(), QString::fromUtf8(c.credit)) << code.toStdString();
        EXPECT_EQ(c.card.value(u"bakiyef"_s).toString(), QString::fromUtf8(c.balance)) << code.toStdString();
    }
    EXPECT_EQ(m(owing, "borc"), *Money::parse(u"250.5"));
    EXPECT_EQ(m(owing, "bakiye"), *Money::parse(u"250.5"));
    EXPECT_EQ(m(none, "bakiye"), Money());

    const QVariantMap credit = ledgerRow(u"120.001"_s);
    EXPECT_EQ(credit.value(u"belge"_s).toString(), u"G-NK-1-0-0-0-120.001-0-0-0"_s);
    EXPECT_EQ(m(credit, "kayitno"), Money::fromInt(1));
    EXPECT_EQ(m(credit, "alacak"), Money::fromInt(1500));
    EXPECT_EQ(m(credit, "tutar"), Money::fromInt(1500));
    EXPECT_EQ(credit.value(u"islem"_s).toString(), u"GİREN"_s);
    EXPECT_EQ(dateOf(credit.value(u"tarih"_s)), QDate(2024, 12, 31));
    EXPECT_EQ(credit.value(u"stokismi"_s).toString(), u"DÖNEM BAŞI BAKİYE"_s);

    EXPECT_TRUE(ledgerRow(u"120.002"_s).isEmpty()); // no balance, no row, no number
    const QVariantMap debit = ledgerRow(u"120.003"_s);
    EXPECT_EQ(debit.value(u"belge"_s).toString(), u"Ç-NK-2-0-0-0-120.003-0-0-0"_s);
    EXPECT_EQ(m(debit, "borc"), *Money::parse(u"250.5"));
    EXPECT_EQ(counter(), Money::fromInt(2));
    EXPECT_EQ(count(shared.db(), u"musteri"_s), 3);
}

TEST_F(CardImportsTest, ALaterRunNumbersAfterTheCounterAndSkipsCodesOnFile)
{
    workbook(u"cari.xlsx"_s, {{{u"A"_s, u"120.001"_s}, {u"B"_s, u"İLK"_s}, {u"I"_s, 10.0}}});
    ASSERT_TRUE(press(u"Command14"_s));
    exec(shared.db(), u"UPDATE kno SET mhkno = 500"_s);
    workbook(u"cari.xlsx"_s,
             {{{u"A"_s, u"120.001"_s}, {u"B"_s, u"TEKRAR"_s}, {u"I"_s, 99.0}},
              {{u"A"_s, u"120.009"_s}, {u"B"_s, u"YENİ"_s}, {u"I"_s, 20.0}}});
    ASSERT_TRUE(press(u"Command14"_s));
    EXPECT_EQ(m(ledgerRow(u"120.009"_s), "kayitno"), Money::fromInt(501));
    EXPECT_EQ(counter(), Money::fromInt(501));
    EXPECT_EQ(count(shared.db(), u"musteri"_s), 2);
    EXPECT_EQ(count(shared.db(), u"evraklar"_s), 2);
    EXPECT_TRUE(dialogs->entries.last().text.startsWith(u"tamam"_s));
    EXPECT_TRUE(dialogs->entries.last().text.contains(u"120.001"_s));
}

TEST_F(CardImportsTest, StockCardsWithTheirOpeningMovementsUpToTheFirstEmptyBarcode)
{
    exec(shared.db(), u"UPDATE kno SET mhkno = 0"_s);
    workbook(u"stok.xlsx"_s,
             {{{u"A"_s, u" S1 "_s},
               {u"B"_s, u"VİDA"_s},
               {u"C"_s, 20.0},
               {u"D"_s, u"869001"_s},
               {u"F"_s, 2.5},
               {u"G"_s, 10.0},
               {u"H"_s, u"HIRDAVAT"_s}},
              {{u"A"_s, u"S2"_s}, {u"B"_s, u"SOMUN"_s}, {u"D"_s, u"869002"_s}, {u"F"_s, 1.0}},
              {{u"A"_s, u"S3"_s}, {u"B"_s, u"PUL"_s}, {u"D"_s, u"869003"_s}, {u"F"_s, 0.5}, {u"G"_s, 4.0}},
              {{u"A"_s, u"S4"_s}, {u"B"_s, u"BOŞ BARKOD"_s}, {u"G"_s, 1.0}},
              {{u"A"_s, u"S5"_s}, {u"D"_s, u"869005"_s}, {u"G"_s, 1.0}}});
    ASSERT_TRUE(press(u"Command15"_s));
    EXPECT_EQ(count(firm.db(), u"stok"_s), 3);
    EXPECT_EQ(count(shared.db(), u"stok"_s), 0); // at their home
    const Rows moves = firm.db().rows(
        u"SELECT kayitno, belge, adet, tutari, ilgilikisi FROM evrakstok ORDER BY kayitno"_s);
    ASSERT_EQ(moves.size(), 2);
    EXPECT_EQ(ToMoney(moves[0].value(0)), Money::fromInt(1));
    EXPECT_EQ(moves[0].value(1).toString(), u"G-2-0-0-0-S1-0-0"_s);
    EXPECT_EQ(ToMoney(moves[0].value(3)), Money::fromInt(25));
    EXPECT_EQ(moves[0].value(4).toString(), u"DEVREDEN STOK"_s);
    EXPECT_EQ(ToMoney(moves[1].value(0)), Money::fromInt(3));
    EXPECT_EQ(moves[1].value(1).toString(), u"G-4-0-0-0-S3-0-0"_s);
    EXPECT_EQ(counter(), Money::fromInt(4));
    const QVariantMap s1 = firm.db().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}).values;
    EXPECT_EQ(m(s1, "toplam giran mik"), Money::fromInt(10));
    EXPECT_EQ(m(s1, "kalan mik"), Money::fromInt(10));
    EXPECT_EQ(m(s1, "toplam giren tut"), Money::fromInt(25));
    EXPECT_EQ(m(s1, "kalan tut"), Money::fromInt(25));
    EXPECT_EQ(m(s1, "son alis fiyati"), *Money::parse(u"2.5"));
    EXPECT_EQ(s1.value(u"ambalaj durumu"_s).toString(), u"20"_s);
    EXPECT_EQ(s1.value(u"grubu1"_s).toString(), u"HIRDAVAT"_s);
    const QVariantMap s2 = firm.db().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S2"_s}}).values;
    EXPECT_EQ(m(s2, "kalan mik"), Money());
}

TEST_F(CardImportsTest, AmountsReadAsNumbersOrAsTextsAndStockWithoutACodeIsLeftOut)
{
    workbook(u"cari.xlsx"_s,
             {{{u"A"_s, u"120.001"_s}, {u"I"_s, u"12,5"_s}}, {{u"A"_s, u"120.002"_s}, {u"I"_s, 1234.567}}});
    ASSERT_TRUE(press(u"Command14"_s));
    EXPECT_EQ(m(ledgerRow(u"120.001"_s), "borc"), *Money::parse(u"12.5"));
    EXPECT_EQ(m(ledgerRow(u"120.002"_s), "borc"), *Money::parse(u"1234.567"));

    workbook(u"stok.xlsx"_s,
             {{{u"A"_s, u"S1"_s},
               {u"C"_s, u"8"_s},
               {u"D"_s, u"8691"_s},
               {u"E"_s, u"12,5"_s},
               {u"F"_s, 0.125},
               {u"G"_s, u"1,5"_s}},
              {{u"A"_s, u" "_s}, {u"B"_s, u"KODSUZ"_s}, {u"D"_s, u"8692"_s}, {u"G"_s, 3.0}},
              {{u"B"_s, u"KODSUZ 2"_s}, {u"D"_s, u"8693"_s}},
              {{u"A"_s, u"S4"_s}, {u"D"_s, u"8694"_s}, {u"F"_s, 100.0 / 3}, {u"G"_s, 3.0}}});
    ASSERT_TRUE(press(u"Command15"_s));
    EXPECT_EQ(dialogs->entries.last().text, u"tamam\n\nStok kodu boş olduğu için alınmayan 2 satır:\n3, 4"_s);
    EXPECT_EQ(count(firm.db(), u"stok"_s), 2);
    const QVariantMap s1 = firm.db().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}).values;
    ASSERT_FALSE(s1.isEmpty());
    EXPECT_EQ(m(s1, "satis fiyati1"), *Money::parse(u"12.5"));
    EXPECT_EQ(m(s1, "son alis fiyati"), *Money::parse(u"0.125"));
    EXPECT_EQ(m(s1, "kdv orani"), Money::fromInt(8));
    EXPECT_EQ(m(s1, "kalan mik"), *Money::parse(u"1.5"));
    EXPECT_EQ(m(firm.db().selectRow(u"stok"_s, {{u"stokkodu"_s, u"S4"_s}}).values, "son alis fiyati"),
              *Money::parse(u"33.3333"));
    EXPECT_EQ(count(firm.db(), u"evrakstok"_s), 2) << "no opening movement without a card";
    EXPECT_EQ(counter(), Money::fromInt(2 + 4));
}

TEST_F(CardImportsTest, TheImportsAmountTableReadsIntoTheOpeningBalance)
{
    test::expectImportAmounts(4, u"I"_s, [&](const QVariant &cell) {
        workbook(u"cari.xlsx"_s,
                 {{{u"A"_s, u"120.001"_s}, {u"I"_s, 5.0}}, {{u"A"_s, u"120.002"_s}, {u"I"_s, cell}}});
        dialogs->entries.clear();
        press(u"Command14"_s);
        const QVariantMap card = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, u"120.002"_s}}).values;
        test::ImportedAmount got;
        if (card.isEmpty()) {
            got.said = dialogs->entries.value(dialogs->entries.size() - 1).text;
            EXPECT_EQ(count(shared.db(), u"musteri"_s) + count(shared.db(), u"evraklar"_s), 0);
        } else {
            got.value = m(card, "bakiye");
        }
        exec(shared.db(), u"DELETE FROM musteri"_s);
        exec(shared.db(), u"DELETE FROM evraklar"_s);
        return got;
    });
}

TEST_F(CardImportsTest, AnAmountPastTheMoneyRangeOrNotReadRefusesTheBookNamingTheRow)
{
    const struct
    {
        const char *book, *control, *column;
        QVariant cell;
        QString said;
    } cases[] = {
        {"cari.xlsx", "Command14", "I", 1e20,
         u"Satır 3, I sütunu: 1e+20 tutar olarak tutulamayacak kadar büyük."_s},
        {"stok.xlsx", "Command15", "F", -1e16,
         u"Satır 3, F sütunu: -1e+16 tutar olarak tutulamayacak kadar büyük."_s},
        {"stok.xlsx", "Command15", "G", u"1.2.3"_s,
         u"Satır 3, G sütunu: \"1.2.3\" bir sayı olarak okunamıyor."_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.column);
        workbook(QString::fromLatin1(c.book),
                 {{{u"A"_s, u"K1"_s}, {u"D"_s, u"1"_s}, {u"I"_s, 5.0}, {u"G"_s, 5.0}},
                  {{u"A"_s, u"K2"_s}, {u"D"_s, u"2"_s}, {QString::fromLatin1(c.column), c.cell}}});
        dialogs->entries.clear();
        EXPECT_TRUE(press(QString::fromLatin1(c.control)));
        EXPECT_TRUE(dialogs->entries.last().text.contains(c.said))
            << dialogs->entries.last().text.toStdString();
        EXPECT_EQ(count(shared.db(), u"musteri"_s) + count(firm.db(), u"stok"_s), 0);
        EXPECT_EQ(count(shared.db(), u"evraklar"_s) + count(firm.db(), u"evrakstok"_s), 0);
        EXPECT_EQ(counter(), Money());
    }
}

TEST_F(CardImportsTest, AMissingBookABadCellOrALockedFirmWritesNothing)
{
    // No workbook.
    EXPECT_TRUE(press(u"Command14"_s));
    EXPECT_EQ(dialogs->entries.last().icon, Icon::Critical);
    EXPECT_EQ(count(shared.db(), u"musteri"_s), 0);

    // A workbook without the sheet "Sayfa1".
    const QByteArray rels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)";
    const QByteArray types = R"(<?xml version="1.0" encoding="UTF-8"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)";
    const QByteArray book = R"(<?xml version="1.0" encoding="UTF-8"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="Veri" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray bookRels = R"(<?xml version="1.0" encoding="UTF-8"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)";
    const QByteArray sheet = R"(<?xml version="1.0" encoding="UTF-8"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheetData><row r="2"><c r="A2" t="inlineStr"><is><t>S1</t></is></c><c r="D2" t="inlineStr"><is><t>869</t></is></c></row></sheetData></worksheet>)";
    ASSERT_TRUE(Workbook::writePackage({{u"[Content_Types].xml"_s, types},
                                        {u"_rels/.rels"_s, rels},
                                        {u"xl/workbook.xml"_s, book},
                                        {u"xl/_rels/workbook.xml.rels"_s, bookRels},
                                        {u"xl/worksheets/sheet1.xml"_s, sheet}},
                                       programFile(u"stok.xlsx"_s)));
    dialogs->entries.clear();
    EXPECT_TRUE(press(u"Command15"_s));
    ASSERT_EQ(dialogs->entries.size(), 4);
    EXPECT_EQ(dialogs->entries.last().text, u"Sayfa1 Bulunamadı!"_s);
    EXPECT_EQ(count(firm.db(), u"stok"_s), 0);

    // A balance that is no number: its row is named.
    workbook(
        u"cari.xlsx"_s,
        {{{u"A"_s, u"120.001"_s}, {u"I"_s, 10.0}}, {{u"A"_s, u"120.002"_s}, {u"I"_s, u"1.500,00 TL"_s}}});
    EXPECT_TRUE(press(u"Command14"_s));
    EXPECT_TRUE(dialogs->entries.last().text.contains(u"Satır 3, I sütunu"_s));
    EXPECT_EQ(count(shared.db(), u"musteri"_s), 0);
    EXPECT_EQ(counter(), Money());

    // A locked firm takes nothing and hears nothing.
    workbook(u"cari.xlsx"_s, {{{u"A"_s, u"120.001"_s}, {u"I"_s, 10.0}}});
    session().firmLocked = 1;
    dialogs->entries.clear();
    press(u"Command14"_s);
    press(u"Command15"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(count(shared.db(), u"musteri"_s), 0);

    // Nor anybody but the support login.
    session().firmLocked = 0;
    session().supportLogin = false;
    EXPECT_FALSE(press(u"Command14"_s));
    EXPECT_FALSE(ImportAccountsFromExcel(session()));
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST(PhoneText, TheDigitsFillThePatternFromTheRight)
{
    const struct
    {
        const char *typed, *shown;
    } cases[] = {{"0212 555 12 34", "212 555 12 34"},
                 {"05325551234", "532 555 12 34"},
                 {"905325551234", "90 532 555 12 34"},
                 {"5551234", "555 12 34"},
                 {"", ""},
                 {"0212-555", "0212-555"}};
    for (const auto &c : cases)
        EXPECT_EQ(phoneText(QString::fromUtf8(c.typed)), QString::fromUtf8(c.shown)) << c.typed;
}

} // namespace
