// The quick bank voucher screen driven by keys: the bank found, a row typed with its code
// looked up, the lists opened by the row's operation, and the grid saved.
#include "bank/Form509.h"
#include "bank/screens.h"
#include "bank_fixture.h"
#include "lookups/requests.h"
#include "screen_driver.h"
#include "core/workbook/cells.h"
#include "core/workbook/workbook.h"
#include "ui/grid.h"

#include <QApplication>
#include <QLabel>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class QuickVouchersScreenTest : public ::testing::Test
{
protected:
    QuickVouchersScreenTest()
        : db(false)
    {
        for (const char *t : {"musteri", "evraklar", "personeltanit", "personelhareket"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"masraflar", "masrafhareketi"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t)))) << t;
        db.card(u"B1"_s);
        insertRow(db.firm(), u"masraflar"_s,
                  {{u"masrafkodu"_s, u"K1"_s}, {u"masrafismi"_s, u"KİRA"_s}, {u"grubu"_s, u"GİDER"_s}});
        db.signIn(session());
        bank::registerScreens();
        registerStandInList(u"Form198"_s);
    }

    // Types into the grid's current cell and confirms it with Enter.
    static void typeCell(Grid *grid, int col, const QString &text)
    {
        grid->setCol(col);
        grid->setFocus(Qt::OtherFocusReason);
        typeText(grid, text.left(1)); // opens the cell's editor, which takes the rest
        typeText(QApplication::focusWidget(), text.mid(1));
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    BankDatabases db;
};

TEST_F(QuickVouchersScreenTest, ARowIsTypedItsCodeFoundThroughItsListAndTheGridSaved)
{
    auto *screen = qobject_cast<bank::Form509 *>(ScreenRegistry::instance().show(u"Form509"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    EXPECT_EQ(screen->windowTitle(), u"Banka Hızlı Fiş Kayıt Formu"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
    typeText(screen->Text1, u"B1"_s);
    pressKey(screen->Text1, Qt::Key_Return);
    EXPECT_EQ(screen->Text2->text(), u"B1 BANKASI"_s);

    Grid *grid = screen->MSFlexGrid1;
    pressKey(grid, Qt::Key_F5);
    ASSERT_TRUE(screen->Label9->isVisible());
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, bank::OperationColumn), u"Cari Tahsilat"_s);
    pressKey(grid, Qt::Key_F5);
    EXPECT_TRUE(dialogs->said(u"Önce Ekranı Kaydedin!"_s));

    // A staff code nobody has: the card is offered, No leaves the row unresolved.
    grid->setText(1, bank::OperationColumn, u"Personel Ödeme"_s);
    dialogs->answers = {Answer::No};
    typeCell(grid, bank::CodeColumn, u"P9"_s);
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().text, u"Bu Kodla Personel Mevcut Değil! Tanıtmak İster Misiniz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(grid->text(1, bank::NameColumn).isEmpty());

    // An expense row's list shows expense cards alone, its kind locked.
    grid->setText(1, bank::OperationColumn, u"Gider Ödeme"_s);
    grid->setCol(bank::CodeColumn);
    pressKey(grid, Qt::Key_F4);
    StandInList *list = standInList(u"Form198"_s);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->requests.isEmpty());
    const IncomeExpenseKindPreset *kind = requestOf<IncomeExpenseKindPreset>(list->requests.last());
    ASSERT_TRUE(kind);
    EXPECT_EQ(*kind, (IncomeExpenseKindPreset {u"GİDER"_s, true}));
    EXPECT_TRUE(list->pick(u"K1"_s));
    settleEvents();
    EXPECT_EQ(grid->text(1, bank::NameColumn), u"KİRA"_s);

    grid->setRow(1);
    typeCell(grid, bank::TextColumn, u"HAZİRAN KİRASI"_s);
    grid->setRow(1);
    typeCell(grid, bank::AmountColumn, u"1250"_s);
    // Enter on the amount opened the next row with the same date and operation.
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(2, bank::OperationColumn), u"Gider Ödeme"_s);
    EXPECT_EQ(grid->text(2, bank::DateColumn), grid->text(1, bank::DateColumn));
    QDir shots(qEnvironmentVariable("ZEPO_SHOTS"));
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(shots.filePath(u"form509.png"_s));

    dialogs->answers = {Answer::Yes};
    grid->setFocus(Qt::OtherFocusReason);
    pressKey(grid, Qt::Key_F2);
    EXPECT_TRUE(dialogs->said(u"Kayıt Tamamlandı."_s));
    const QList<QVariantMap> rows = db.movements(u"B1"_s);
    ASSERT_EQ(rows.size(), 1);
    expectRow(rows[0],
              {{u"islem"_s, u"Gider Ödeme"_s},
               {u"cekilen"_s, money("1250")},
               {u"aciklama"_s, u"HAZİRAN KİRASI"_s},
               {u"hesap_kod"_s, u"K1"_s}});
    EXPECT_FALSE(screen->Label9->isVisible());
    EXPECT_FALSE(grid->hasDataRows());
    EXPECT_EQ(focusedName(), u"Text1"_s);
}

TEST_F(QuickVouchersScreenTest, AStatementSheetReplacesTheGridUpToItsFirstEmptyDate)
{
    QTemporaryDir dir;
    const auto sheet = [&](const QString &name, const QList<QStringList> &lines) {
        const QString path = dir.filePath(name);
        Workbook book;
        EXPECT_TRUE(Workbook::createBlank(path) && book.open(path) && book.selectSheet(1));
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < 3; ++c)
                book.setCell(r + 1, c + 1, lines[r][c]);
        EXPECT_TRUE(book.saveAs(path));
        return path;
    };
    const QString path = sheet(u"ekstre.xlsx"_s,
                               {{u"Tarih"_s, u"Açıklama"_s, u"Tutar"_s},
                                {u"05.03.2024"_s, u"EFT GİDEN"_s, u"-75,5"_s},
                                {u"06.03.2024"_s, u"HAVALE"_s, u"1.234,56"_s},
                                {QString(), u"BOŞ TARİH"_s, u"9"_s},
                                {u"07.03.2024"_s, u"OKUNMAZ"_s, u"10"_s}});
    const QString bad = sheet(u"kotu.xlsx"_s,
                              {{u"Tarih"_s, u"Açıklama"_s, u"Tutar"_s},
                               {u"05.03.2024"_s, u"EFT"_s, u"5"_s},
                               {u"06.03.2024"_s, u"HAVALE"_s, u"1.2.3"_s}});
    auto *screen = qobject_cast<bank::Form509 *>(ScreenRegistry::instance().show(u"Form509"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    screen->Command1->click();
    EXPECT_TRUE(dialogs->said(u"Yeni Kayda Başlayın"_s));
    EXPECT_FALSE(screen->Frame1->isVisible());
    pressKey(screen->Text1, Qt::Key_F5);
    screen->Command1->click();
    ASSERT_TRUE(screen->Frame1->isVisible());
    screen->Text6->setText(bad);
    screen->Combo2->setCurrentText(u"A"_s);
    screen->Combo3->setCurrentText(u"B"_s);
    screen->Combo4->setCurrentText(u"C"_s);
    Grid *grid = screen->MSFlexGrid1;
    const int rowsBefore = grid->rows();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->Command2->click();
    EXPECT_TRUE(dialogs->texts().last().startsWith(u"Satır 3, C sütunu"_s))
        << dialogs->texts().last().toStdString();
    EXPECT_EQ(grid->rows(), rowsBefore) << "a refused sheet takes no line";
    EXPECT_TRUE(screen->Frame1->isVisible());

    screen->Text6->setText(path);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->Command2->click();
    ASSERT_EQ(grid->rows(), 3);
    auto line = [&](int r) {
        QStringList out;
        for (int c : {bank::DateColumn, bank::OperationColumn, bank::TextColumn, bank::AmountColumn})
            out << grid->text(r, c);
        return out;
    };
    EXPECT_EQ(line(1), (QStringList {u"05/03/2024"_s, u"Cari Ödeme"_s, u"EFT GİDEN"_s, u"75.50"_s}));
    EXPECT_EQ(line(2), (QStringList {u"06/03/2024"_s, u"Cari Tahsilat"_s, u"HAVALE"_s, u"1,234.56"_s}));
    EXPECT_FALSE(screen->Frame1->isVisible());

    // Leaving with rows on the screen asks first; No stays.
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(screen->close());
}

// A statement xlwt wrote, whose amount in C2, date in A3 or description in B2 may be a formula:
// xlwt keeps the empty text as every formula's result. False when xlwt is not installed.
bool writeUncalculatedStatement(const QString &path, const QString &amount, const QString &date,
                                const QString &description = u"EFT"_s)
{
    return runPython(uR"(import sys, datetime, xlwt
book = xlwt.Workbook(encoding='utf-8')
sheet = book.add_sheet('Sayfa1')
rows = [('Tarih', 'Açıklama', 'Tutar'),
        ('05.03.2024', sys.argv[4], sys.argv[2], 250, datetime.date(2024, 3, 6), 'metin'),
        (sys.argv[3], 'HAVALE', '100'),
        ('07.03.2024', 'SON', '5')]
for r, row in enumerate(rows):
    for c, value in enumerate(row):
        if isinstance(value, datetime.date):
            sheet.write(r, c, value, xlwt.easyxf(num_format_str='DD.MM.YYYY'))
        else:
            sheet.write(r, c, xlwt.Formula(value[1:]) if str(value).startswith('=') else value)
book.save(sys.argv[1]))"_s,
                     {path, amount, date, description});
}

TEST_F(QuickVouchersScreenTest, AStatementWhoseFormulasWereNeverWorkedOutIsRefusedNamingTheCell)
{
    QTemporaryDir dir;
    auto *screen = qobject_cast<bank::Form509 *>(ScreenRegistry::instance().show(u"Form509"_s));
    ASSERT_TRUE(screen);
    activateScreen(screen);
    pressKey(screen->Text1, Qt::Key_F5);
    screen->Command1->click();
    ASSERT_TRUE(screen->Frame1->isVisible());
    Grid *grid = screen->MSFlexGrid1;
    const int rowsBefore = grid->rows();
    const struct
    {
        QString amount, date, description, cell;
        QString written = {}; // a workbook another library wrote, in place of xlwt's
    } cases[] = {
        {u"=D2"_s, u"06.03.2024"_s, u"EFT"_s, u"C2"_s}, // was read as 0.00
        {u"250"_s, u"=E2"_s, u"EFT"_s, u"A3"_s}, // ended the import there, as an empty date
        {u"=IF(D2>0,D2,0)"_s, u"06.03.2024"_s, u"EFT"_s, u"C2"_s}, // was read as 0.00
        {u"250"_s, u"=IF(1,E2,E2)"_s, u"EFT"_s, u"A3"_s}, // ended the import there
        {u"250"_s, u"06.03.2024"_s, u"=F2"_s, u"B2"_s}, // was read as an empty text
        // =A1*2 in B1: read as 0, 0, 4 and 0, refused for a strings part no cell uses, and
        // refused as now.
        {{}, {}, {}, u"B1"_s, u"xlsxwriter-formulas.xlsx"_s},
        {{}, {}, {}, u"B1"_s, u"poi-formulas.xls"_s},
        {{}, {}, {}, u"B1"_s, u"jexcelapi-formulas.xls"_s},
        {{}, {}, {}, u"B1"_s, u"writeexcel-formulas.xls"_s},
        {{}, {}, {}, u"B1"_s, u"openxlsx-formulas.xlsx"_s},
        {{}, {}, {}, u"B1"_s, u"exceljs-formulas.xlsx"_s},
        // IF(A1>3,"büyük","küçük") in D1: read as 0.
        {{}, {}, {}, u"D1"_s, u"libreoffice.xls"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.cell + u' ' + c.written).toStdString());
        const QString file = c.written.endsWith(u".xlsx"_s) ? u"ekstre.xlsx"_s : u"ekstre.xls"_s;
        const QString path = dir.filePath(file);
        if (!c.written.isEmpty()) {
            QFile::remove(path);
            ASSERT_TRUE(QFile::copy(
                QStringLiteral(ZEPO_WORKBOOK_FIXTURES) + u"/formula-writers-"_s + c.written, path));
        } else if (!writeUncalculatedStatement(path, c.amount, c.date, c.description)) {
            GTEST_SKIP() << "python3-xlwt is not installed";
        }
        importStatement(screen, dialogs, path);
        // LibreOffice's 0 for D1's text is no placeholder: it is named beside the text D1 gives.
        const QString why = file + u" okunamadı: "_s
            + (c.written == u"libreoffice.xls"_s
                   ? workbook::keptResultDiffers(u"Sayfa1"_s, c.cell, u"0"_s, u"\"büyük\""_s)
                   : workbook::formulaWithoutResult(u"Sayfa1"_s, c.cell));
        // The sheet is refused as it is read, in an old workbook as in a newer one.
        EXPECT_EQ(dialogs->texts().last(), why);
        EXPECT_EQ(grid->rows(), rowsBefore);
        EXPECT_TRUE(screen->Frame1->isVisible());
    }
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(screen->close());
}

} // namespace
} // namespace zepo::test
