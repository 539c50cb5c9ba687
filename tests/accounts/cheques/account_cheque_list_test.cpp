// An account's listed papers: the card summed first, its own papers and those of others whose
// first debtor begins with its code, and the print and workbook taken from that list.
#include "accounts/cheques/account_cheque_list.h"
#include "../entry_fixture.h"
#include "core/workbook/workbook.h"

#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::accounts;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

AccountChequeListRow paper(const QDate &due, const char *number, const char *amount)
{
    return {due,         QDate(2025, 1, 2), u"GİREN"_s,  QString::fromUtf8(number),
            u"ZİRAAT"_s, u"KIZILAY"_s,      u"ANKARA"_s, u"AHMET"_s,
            m(amount),   u"ÇEK KASADA"_s};
}

const AccountChequeCard card {u"C1"_s, u"ALFA TİCARET"_s, {}, {}, {}, {}, m("-250.5"), u"TL"_s};

} // namespace

TEST(AccountChequeList, ListsTheAccountsPapersByDueDateAfterSummingItsCard)
{
    EntryDatabases db {true};
    db.account(u"12345"_s, u"ALFA TİCARET"_s);
    db.insert(db.shared(), u"evraklar"_s,
              {{u"musterikodu"_s, u"12345"_s}, {u"borc"_s, amountOf("100")}, {u"alacak"_s, amountOf("40")}});
    auto addPaper = [&](const char *account, const char *owner, const char *number, const QDate &due) {
        db.insert(db.shared(), u"cekler"_s,
                  {{u"musterino"_s, QString::fromUtf8(account)},
                   {u"ilk borclu"_s, QString::fromUtf8(owner)},
                   {u"cek no"_s, QString::fromUtf8(number)},
                   {u"vadetarihi"_s, due.isValid() ? QVariant(due.startOfDay()) : QVariant()},
                   {u"tutar"_s, amountOf("10")}});
    };
    addPaper("12345", "AHMET", "late", QDate(2025, 9, 1));
    addPaper("D2", "12345 VELİ", "endorsed", QDate(2025, 8, 1));
    addPaper("12345", "AHMET", "undated", QDate());
    addPaper("12345", "AHMET", "early", QDate(2025, 7, 1));
    addPaper("D2", "1234 VELİ", "other", QDate(2025, 7, 15));

    const AccountCheques loaded = LoadAccountCheques(db.shared(), u"12345"_s);
    ASSERT_TRUE(loaded.error.isEmpty()) << loaded.error.toStdString();
    ASSERT_TRUE(loaded.card);
    EXPECT_EQ(loaded.card->title, u"ALFA TİCARET"_s);
    EXPECT_EQ(loaded.card->debit, m("100"));
    EXPECT_EQ(loaded.card->balance, m("60"));
    QStringList numbers;
    for (const AccountChequeListRow &r : loaded.rows)
        numbers << r.number;
    EXPECT_EQ(numbers, (QStringList {u"undated"_s, u"early"_s, u"endorsed"_s, u"late"_s}));

    const AccountCheques missing = LoadAccountCheques(db.shared(), u"YOK"_s);
    EXPECT_TRUE(missing.error.isEmpty());
    EXPECT_FALSE(missing.card);
}

TEST(AccountChequeList, PrintTakesTheDatedPapersOfTheRangeBothDaysIncluded)
{
    const QList<AccountChequeListRow> rows {
        paper(QDate(), "0", "1"), paper(QDate(2024, 12, 31), "1", "1"), paper(QDate(2025, 1, 1), "2", "1"),
        paper(QDate(2025, 1, 31), "3", "1"), paper(QDate(2025, 2, 1), "4", "1")};
    const QList<QVariantMap> printed
        = accountChequePrintRows(card, rows, QDate(2025, 1, 1), QDate(2025, 1, 31));
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0][u"vda"_s].toString(), u"2"_s);
    EXPECT_EQ(printed[1][u"ttarih"_s].toString(), u"31/01/2025"_s);
    EXPECT_EQ(printed[1][u"sad"_s].toString(), u"AHMET ÇEK KASADA"_s);
    EXPECT_EQ(printed[1][u"top"_s].value<Money>(), m("-250.5"));
    EXPECT_EQ(printed[1][u"kod"_s].toString(), u"C1"_s);
}

TEST(AccountChequeList, WorkbookHasTitlesOnRowSixThePapersAndTheirTotal)
{
    const struct
    {
        bool undated;
        int totalRow;
    } cases[] = {{false, 10}, {true, 11}};
    for (const auto &c : cases) {
        QList<AccountChequeListRow> rows {
            paper(QDate(2025, 1, 5), "1", "100"), paper(QDate(2025, 1, 6), "2", "200"),
            paper(QDate(2025, 3, 1), "out", "999"), paper(QDate(2025, 1, 31), "3", "300.25")};
        if (c.undated)
            rows.prepend(paper(QDate(), "none", "1000"));
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.xlsx"_s);
        ASSERT_TRUE(Workbook::createBlank(path));
        Workbook book;
        ASSERT_TRUE(book.open(path));
        ASSERT_TRUE(book.selectSheet(1));
        fillAccountChequeWorkbook(book, card, rows, QDate(2025, 1, 1), QDate(2025, 1, 31), QDate(2025, 6, 15),
                                  2);

        EXPECT_EQ(book.cellText(1, 2), u"CARİ ÇEK-SENETLERİ"_s);
        EXPECT_EQ(book.cellText(3, 4), u"Tarih Aralığı :01/01/2025 - 31/01/2025"_s);
        EXPECT_EQ(book.cellText(3, 1), u"Cari Ünvan :ALFA TİCARET"_s);
        EXPECT_EQ(book.cellText(6, 1), u"Vadesi"_s);
        EXPECT_EQ(book.cellText(6, 10), u"Çek Durumu"_s);
        EXPECT_EQ(book.cellText(c.totalRow - 1, 4), u"3"_s);
        EXPECT_EQ(book.cellText(c.totalRow - 1, 9), u"300.25"_s);
        EXPECT_EQ(book.cellText(c.totalRow, 8), u"Toplam:"_s);
        EXPECT_EQ(book.cellText(c.totalRow, 9), c.undated ? u"1,600.25"_s : u"600.25"_s);
        EXPECT_TRUE(book.cellText(c.totalRow + 1, 8).isEmpty());
        EXPECT_EQ(book.cellText(7, 4), c.undated ? u"none"_s : u"1"_s);
    }
}
