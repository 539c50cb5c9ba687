// Invoice lines taken from the prepared workbook: where the rows end, what a cell becomes, and
// what a refusal, a No or a missing book leave behind.
#include "core/workbook/workbook.h"

#include <QFile>

#include "import_amounts.h"
#include "invoice_fixture.h"
#include "invoices/invoice_workbook.h"

namespace zepo::test {
namespace {

using namespace Qt::StringLiterals;
using namespace invoices;
using namespace invoices::line_col;

// fatura.xlsx of the program folder with `rows` from row 2, columns A to G.
void writeBook(const QList<QVariantList> &rows)
{
    const QString path = workbookLinesPath();
    QFile::remove(path);
    Workbook book;
    ASSERT_TRUE(Workbook::createBlank(path) && book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    book.setCell(1, 1, u"Kod"_s);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            book.setCell(r + 2, c + 1, rows[r][c]);
    const QString copy = path + u".yeni.xlsx"_s;
    ASSERT_TRUE(book.saveAs(copy));
    QFile::remove(path);
    ASSERT_TRUE(QFile::rename(copy, path));
}

InvoiceLines typed()
{
    InvoiceLines lines;
    const int row = lines.addLine(LineKind::Stock);
    lines.setText(row, Code, u"ESKI"_s);
    lines.setText(row, Warehouse, u"RAF9"_s);
    return lines;
}

QStringList codes(const InvoiceLines &lines)
{
    QStringList out;
    for (int row = 1; row <= lines.count(); ++row)
        out << lines.text(row, Code);
    return out;
}

TEST(InvoiceWorkbook, TheRowsEndAtTheFirstEmptyDescription)
{
    ProgramDir home;
    DialogsScope dialogs;
    const auto import = [&](const QList<QVariantList> &rows) {
        writeBook(rows);
        InvoiceLines lines = typed();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        QList<int> totalled;
        EXPECT_TRUE(
            ImportInvoiceLinesFromWorkbook(true, lines, LineKind::Stock, [&](int row) { totalled << row; }));
        EXPECT_EQ(totalled.size(), lines.count());
        return lines;
    };
    EXPECT_EQ(import({{u"K1"_s, u"  "_s, 1}, {u"K2"_s, u"İKİ"_s, 2}}).count(), 0);
    EXPECT_EQ(codes(import({{u" K1 "_s, u"BİR"_s, 1}, {u"K2"_s, u"İKİ"_s}, {u"K3"_s}, {u"K4"_s, u"DÖRT"_s}})),
              (QStringList {u"K1"_s, u"K2"_s}));

    const InvoiceLines lines
        = import({{u"K1"_s, u" BİR MAL "_s, 2.5, u"10,50"_s, 5, 20, 31.5},
                  {QVariant(), u"HİZMET"_s, QVariant(), u"1.500,00"_s, QVariant(), u" "_s, u"12.500"_s}});
    ASSERT_EQ(lines.count(), 2); // the typed line is gone
    const struct
    {
        int col;
        const char *one, *two;
    } cells[] = {
        {Description, "BİR MAL", "HİZMET"},
        {Quantity, "2.5", "0"},
        {RawQuantity, "2.5", "0"},
        {Price, "10.5", "1500"},
        {RawPrice, "10.5", "1500"},
        {Discount, "5", "0"},
        {RawDiscount, "5", "0"},
        {Vat, "20", "0"},
        {RawVat, "20", "0"},
        {Amount, "31.5", "12500"},
        {LineTotal, "31.5", "12500"},
        {Kind, "STK", "STK"},
        {Warehouse, "MERKEZ", "MERKEZ"},
    };
    for (const auto &c : cells) {
        EXPECT_EQ(lines.text(1, c.col), QString::fromUtf8(c.one)) << c.col;
        EXPECT_EQ(lines.text(2, c.col), QString::fromUtf8(c.two)) << c.col;
    }
}

TEST(InvoiceWorkbook, TheImportsAmountTableReadsIntoTheQuantity)
{
    ProgramDir home;
    DialogsScope dialogs;
    expectImportAmounts(4, u"C"_s, [&](const QVariant &cell) {
        writeBook({{u"K1"_s, u"BİR"_s, 1}, {u"K2"_s, u"İKİ"_s, cell}});
        InvoiceLines lines = typed();
        dialogs->entries.clear();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        if (!ImportInvoiceLinesFromWorkbook(true, lines, LineKind::Stock, {})) {
            EXPECT_EQ(codes(lines), QStringList {u"ESKI"_s}) << "the typed lines stay";
            return ImportedAmount {std::nullopt, dialogs->texts().value(dialogs->texts().size() - 1)};
        }
        return ImportedAmount {ToMoney(lines.text(2, Quantity)), {}};
    });
}

TEST(InvoiceWorkbook, ARefusalANoOrAMissingBookChangeNothing)
{
    ProgramDir home;
    DialogsScope dialogs;
    InvoiceLines lines = typed();
    const QStringList before = codes(lines);

    EXPECT_FALSE(ImportInvoiceLinesFromWorkbook(false, lines, LineKind::Stock, {}));
    EXPECT_TRUE(dialogs->said(newInvoiceOnlyMessage()));

    writeBook({{u"K1"_s, u"BİR"_s, 1}});
    for (int noAt = 0; noAt < 3; ++noAt) {
        dialogs->entries.clear();
        dialogs->answers.clear();
        for (int i = 0; i < noAt; ++i)
            dialogs->answers << Answer::Yes;
        dialogs->answers << Answer::No;
        EXPECT_FALSE(ImportInvoiceLinesFromWorkbook(true, lines, LineKind::Stock, {}));
        ASSERT_EQ(dialogs->entries.size(), noAt + 1);
        EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
        EXPECT_EQ(dialogs->entries.last().text, workbookLinesQuestion());
    }
    EXPECT_EQ(codes(lines), before);

    QFile::remove(workbookLinesPath());
    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_FALSE(ImportInvoiceLinesFromWorkbook(true, lines, LineKind::Stock, {}));
    EXPECT_EQ(dialogs->entries.size(), 4); // the three questions and the book's message
    EXPECT_EQ(codes(lines), before);
}

} // namespace
} // namespace zepo::test
