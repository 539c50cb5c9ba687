// The quick cash screen driven by keys: a new entry, an amount typed with its decimal comma, a code
// found through its list or offered as a new card, the grid saved; the statement import and the
// questions of the row delete and the close.
#include "../cash_fixture.h"
#include "cash/quick/Form526.h"
#include "cash/quick/screens.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "lookups/requests.h"
#include "screen_driver.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>

namespace zepo::test {
namespace {

class QuickCashScreenTest : public ::testing::Test
{
protected:
    QuickCashScreenTest()
        : db(false)
    {
        db.signIn(session());
        cash::registerQuickCashScreens();
        for (const char *name : {"Form198", "Form22"})
            registerStandInList(QString::fromLatin1(name));
    }

    cash::Form526 *open()
    {
        auto *screen = qobject_cast<cash::Form526 *>(ScreenRegistry::instance().show(u"Form526"_s));
        EXPECT_TRUE(screen);
        if (screen)
            activateScreen(screen);
        return screen;
    }
    // Opens the editor of the grid's cell by its first key and types the rest into it.
    static QLineEdit *typeInto(Grid *grid, int col, const QString &text)
    {
        grid->setCol(col);
        grid->setFocus(Qt::OtherFocusReason);
        typeText(grid, text.left(1));
        typeText(QApplication::focusWidget(), text.mid(1));
        return qobject_cast<QLineEdit *>(QApplication::focusWidget());
    }
    static void typeCell(Grid *grid, int col, const QString &text)
    {
        typeInto(grid, col, text);
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }
    static void shot(QWidget *screen, const QString &name)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(name));
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    CashDatabases db;
};

TEST_F(QuickCashScreenTest, RowsAreTypedByKeysTheirCodesFoundAndTheGridSaved)
{
    cash::Form526 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"Kasa Hızlı Kayıt Girişi"_s);
    EXPECT_EQ(focusedName(), u"Combo44"_s);
    EXPECT_EQ(screen->Combo44->currentText(), u"MERKEZ"_s);
    EXPECT_EQ(screen->Combo5->currentText(), u"TL"_s);

    pressKey(screen->Combo44, Qt::Key_F5);
    Grid *grid = screen->MSFlexGrid1;
    ASSERT_TRUE(screen->Label9->isVisible());
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, cash::DateColumn), formatShortDate(today()));
    EXPECT_EQ(grid->text(1, cash::OperationColumn), u"Cari Tahsilat"_s);
    pressKey(grid, Qt::Key_F5);
    EXPECT_TRUE(dialogs->said(u"Önce Ekranı Kaydedin!"_s));
    ASSERT_EQ(grid->rows(), 2);

    // Insert on the first row has no row above to copy.
    grid->setText(1, cash::TextColumn, u"KENDİ"_s);
    grid->setCol(cash::TextColumn);
    pressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(grid->text(1, cash::TextColumn), u"KENDİ"_s);

    // A staff code nobody has: the card is offered with No by default; Yes opens the staff card.
    grid->setText(1, cash::OperationColumn, u"Personel Ödeme"_s);
    dialogs->answers = {Answer::Yes};
    typeCell(grid, cash::CodeColumn, u"P9"_s);
    ASSERT_FALSE(dialogs->entries.isEmpty());
    EXPECT_EQ(dialogs->entries.last().text, u"Bu Kodla Personel Mevcut Değil! Tanıtmak İster Misiniz?"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_TRUE(standInList(u"Form22"_s));
    EXPECT_TRUE(grid->text(1, cash::NameColumn).isEmpty());
    activateScreen(screen);

    // An expense row's list shows expense cards alone; the pick fills code and name.
    grid->setText(1, cash::OperationColumn, u"Gider Ödeme"_s);
    grid->setCol(cash::CodeColumn);
    grid->setFocus(Qt::OtherFocusReason);
    pressKey(grid, Qt::Key_F4);
    StandInList *list = standInList(u"Form198"_s);
    ASSERT_TRUE(list);
    ASSERT_FALSE(list->requests.isEmpty());
    const IncomeExpenseKindPreset *kind = requestOf<IncomeExpenseKindPreset>(list->requests.last());
    ASSERT_TRUE(kind);
    EXPECT_EQ(*kind, (IncomeExpenseKindPreset {u"GİDER"_s, true}));
    EXPECT_TRUE(list->pick(u"X1"_s));
    settleEvents();
    activateScreen(screen);
    EXPECT_EQ(grid->text(1, cash::CodeColumn), u"X1"_s);
    EXPECT_EQ(grid->text(1, cash::NameColumn), u"ELEKTRİK"_s);

    // The amount is typed as it comes (the keypad's comma is the decimal sign) and read by the
    // rule of every amount box.
    grid->setRow(1);
    QLineEdit *amount = typeInto(grid, cash::AmountColumn, u"1234"_s);
    ASSERT_TRUE(amount);
    typeText(amount, u","_s);
    typeText(amount, u"5"_s);
    EXPECT_EQ(amount->text(), u"1234,5"_s);
    shot(screen, u"form526-typing.png"_s);
    pressKey(amount, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(grid->text(1, cash::AmountColumn), u"1,234.50"_s);
    // Enter on the last amount opened a row with the same date and operation.
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(2, cash::OperationColumn), u"Gider Ödeme"_s);
    EXPECT_EQ(grid->text(2, cash::DateColumn), grid->text(1, cash::DateColumn));
    // Insert on a later row copies the row above.
    grid->setRow(2);
    grid->setCol(cash::TextColumn);
    grid->setFocus(Qt::OtherFocusReason);
    pressKey(grid, Qt::Key_Insert);
    EXPECT_EQ(grid->text(2, cash::TextColumn), u"KENDİ"_s);
    grid->setText(2, cash::TextColumn, QString());
    shot(screen, u"form526-rows.png"_s);

    // The save asks with No by default; the empty last row is dropped.
    dialogs->answers = {Answer::Yes};
    grid->setFocus(Qt::OtherFocusReason);
    pressKey(grid, Qt::Key_PageUp);
    const auto question = std::find_if(dialogs->entries.cbegin(), dialogs->entries.cend(), [](const auto &e) {
        return e.text == u"Girilen Fişler Kaydedilecektir. Devam Etmek İstiyor Musunuz?"_s;
    });
    ASSERT_NE(question, dialogs->entries.cend());
    EXPECT_EQ(question->defaultAnswer, Answer::No);
    EXPECT_TRUE(dialogs->said(u"Kayıt Tamamlandı."_s));
    const QList<QVariantMap> rows = db.rows(db.shared(), u"kasa"_s);
    ASSERT_EQ(rows.size(), 1);
    expectRow(rows[0],
              {{u"islem"_s, u"Gider Ödeme"_s},
               {u"cikan"_s, money("1234.5")},
               {u"aciklama"_s, u"KENDİ"_s},
               {u"hesap_kod"_s, u"X1"_s},
               {u"tarihf"_s, u"KASA"_s}});
    EXPECT_FALSE(screen->Label9->isVisible());
    EXPECT_FALSE(grid->hasDataRows());
    EXPECT_EQ(focusedName(), u"Combo44"_s);
}

TEST_F(QuickCashScreenTest, WithoutTheRightToNewRecordsNoEntryStarts)
{
    session().rightNewRecord = 0;
    cash::Form526 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->Combo44, Qt::Key_F5);
    screen->b2->click();
    EXPECT_FALSE(screen->Label9->isVisible());
    EXPECT_FALSE(screen->MSFlexGrid1->hasDataRows());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(QuickCashScreenTest, AStatementSheetReplacesTheGridAndABadDateLeavesIt)
{
    QTemporaryDir dir;
    auto sheet = [&](const QString &name, const QList<QStringList> &lines) {
        const QString path = dir.filePath(name);
        Workbook book;
        EXPECT_TRUE(Workbook::createBlank(path));
        EXPECT_TRUE(book.open(path));
        EXPECT_TRUE(book.selectSheet(1));
        for (int r = 0; r < lines.size(); ++r)
            for (int c = 0; c < 3; ++c)
                book.setCell(r + 1, c + 1, lines[r][c]);
        EXPECT_TRUE(book.saveAs(path));
        return path;
    };
    const QString good = sheet(u"iyi.xlsx"_s,
                               {{u"Tarih"_s, u"Açıklama"_s, u"Tutar"_s},
                                {u"05.03.2024"_s, u"EFT GİDEN"_s, u"-250,00"_s},
                                {u"06.03.2024"_s, u"HAVALE"_s, u"250.00"_s}});
    const QString bad = sheet(u"kotu.xlsx"_s,
                              {{u"Tarih"_s, u"Açıklama"_s, u"Tutar"_s},
                               {u"05.03.2024"_s, u"EFT"_s, u"5"_s},
                               {u"DÜN"_s, u"HAVALE"_s, u"5"_s}});

    cash::Form526 *screen = open();
    ASSERT_TRUE(screen);
    screen->Command1->click();
    EXPECT_TRUE(dialogs->said(u"Yeni Kayda Başlayın"_s));
    EXPECT_FALSE(screen->Frame1->isVisible());
    pressKey(screen->Combo44, Qt::Key_F5);
    screen->Command1->click();
    ASSERT_TRUE(screen->Frame1->isVisible());
    ServicesScope services;
    services->chooseFile = [&](const QString &title, const QString &, const QString &filter) {
        EXPECT_EQ(title, u"Excel Dosyası Seç..."_s);
        // As Qt's own dialog reads the filter: its patterns are separated by blanks.
        QFileDialog dialog;
        dialog.setOption(QFileDialog::DontUseNativeDialog);
        dialog.setNameFilter(filter);
        const auto *files = dialog.findChild<QFileSystemModel *>();
        EXPECT_TRUE(files && QDir::match(files->nameFilters(), u"ekstre.xls"_s)
                    && QDir::match(files->nameFilters(), u"ekstre.xlsx"_s))
            << filter.toStdString();
        return bad;
    };
    screen->Command5->click();
    EXPECT_EQ(screen->Text6->text(), bad);
    screen->Combo2->setCurrentText(u"A"_s);
    screen->Combo3->setCurrentText(u"B"_s);
    screen->Combo4->setCurrentText(u"C"_s);
    shot(screen, u"form526-import.png"_s);
    Grid *grid = screen->MSFlexGrid1;
    const QString before = grid->text(1, cash::OperationColumn);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->Command2->click();
    EXPECT_TRUE(dialogs->texts().last().contains(u"3. Satır"_s)) << dialogs->texts().last().toStdString();
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, cash::OperationColumn), before);
    EXPECT_TRUE(screen->Frame1->isVisible());

    screen->Text6->setText(good);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->Command2->click();
    ASSERT_EQ(grid->rows(), 3);
    auto line = [&](int r) {
        QStringList out;
        for (int c : {cash::DateColumn, cash::OperationColumn, cash::TextColumn, cash::AmountColumn})
            out << grid->text(r, c);
        return out;
    };
    EXPECT_EQ(line(1), (QStringList {u"05/03/2024"_s, u"Cari Ödeme"_s, u"EFT GİDEN"_s, u"250.00"_s}));
    EXPECT_EQ(line(2), (QStringList {u"06/03/2024"_s, u"Cari Tahsilat"_s, u"HAVALE"_s, u"250.00"_s}));
    EXPECT_FALSE(screen->Frame1->isVisible());

    // The grid goes out on the report template's sheet, opened for the user.
    installResources();
    QStringList opened;
    services->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    screen->Command6->click();
    ASSERT_EQ(opened.size(), 1);
    Workbook written;
    ASSERT_TRUE(written.open(opened.first()));
    ASSERT_TRUE(written.selectSheet(1));
    EXPECT_EQ(written.cellText(1, 2), u"KASA HIZLI FİŞ GİRİŞİ"_s);
    EXPECT_EQ(written.cellText(5, 2), u"İşlem"_s);
    EXPECT_EQ(written.cellText(7, 6), u"HAVALE"_s);
    EXPECT_FALSE(written.cell(8, 1).isValid());

    // A row goes after three Yes; No at the third keeps it.
    grid->setRow(2);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
    screen->b4->click();
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    screen->b4->click();
    EXPECT_EQ(grid->rows(), 2);

    // Leaving with rows on the screen asks first; No stays.
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(screen->close());
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(screen->close());
}

// A statement whose date column holds plain serial numbers (General), in a workbook counting its
// days from 1904: 43894 is 5 March 2024, in both formats; false when xlwt is not installed.
bool write1904Statements(const QString &xlsx, const QString &xls)
{
    const QByteArray relations = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    const QByteArray main = "xmlns=\"http://schemas.openxmlformats.org/spreadsheetml/2006/main\"";
    EXPECT_TRUE(Workbook::writePackage(
        {{u"xl/workbook.xml"_s,
          "<workbook " + main + " xmlns:r=\"" + relations
              + R"("><workbookPr date1904="1"/><sheets>)"
                R"(<sheet name="Sayfa1" sheetId="1" r:id="rId1"/></sheets></workbook>)"},
         {u"xl/_rels/workbook.xml.rels"_s,
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type=")"
              + relations + R"(/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)"},
         {u"xl/worksheets/sheet1.xml"_s,
          "<worksheet " + main
              + R"(><sheetData><row r="1"><c r="A1" t="inlineStr"><is><t>Tarih</t></is></c></row>)"
                R"(<row r="2"><c r="A2"><v>43894</v></c><c r="B2" t="inlineStr"><is><t>EFT</t></is></c>)"
                R"(<c r="C2"><v>-250</v></c></row></sheetData></worksheet>)"}},
        xlsx));
    return runPython(uR"(import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
book.dates_1904 = True
sheet = book.add_sheet('Sayfa1')
sheet.write(0, 0, 'Tarih')
sheet.write(1, 0, 43894)
sheet.write(1, 1, 'EFT')
sheet.write(1, 2, -250)
book.save(sys.argv[1]))"_s,
                     {xls});
}

TEST_F(QuickCashScreenTest, AWorkbookKeptIn1904GivesItsOwnDaysAndAFolderIsToldForWhatItIs)
{
    QTemporaryDir dir;
    const QString xlsx = dir.filePath(u"ekstre1904.xlsx"_s), xls = dir.filePath(u"ekstre1904.xls"_s);
    const bool old = write1904Statements(xlsx, xls);
    cash::Form526 *screen = open();
    ASSERT_TRUE(screen);
    pressKey(screen->Combo44, Qt::Key_F5);
    Grid *grid = screen->MSFlexGrid1;
    const auto import = [&](const QString &path) {
        screen->Command1->click();
        EXPECT_TRUE(screen->Frame1->isVisible());
        importStatement(screen, dialogs, path);
    };
    for (const QString &path : old ? QStringList {xlsx, xls} : QStringList {xlsx}) {
        SCOPED_TRACE(path.toStdString());
        import(path);
        ASSERT_EQ(grid->rows(), 2);
        EXPECT_EQ(grid->text(1, cash::DateColumn), u"05/03/2024"_s);
        EXPECT_EQ(grid->text(1, cash::OperationColumn), u"Cari Ödeme"_s);
        EXPECT_EQ(grid->text(1, cash::AmountColumn), u"250.00"_s);
        EXPECT_FALSE(screen->Frame1->isVisible());
    }

    // A folder is told as on every other screen, and the panel stays.
    import(dir.path());
    EXPECT_EQ(dialogs->texts().last(),
              u"Dosya Açılamıyor! ("_s + dir.path() + u")\n"_s + QFileInfo(dir.path()).fileName()
                  + u" okunamadı: bu bir klasör, dosya değil."_s);
    EXPECT_TRUE(screen->Frame1->isVisible());
    shot(screen, u"form526-folder.png"_s);
    dialogs->answers = {Answer::Yes};
    EXPECT_TRUE(screen->close());
    if (!old)
        GTEST_SKIP() << "python3-xlwt is not installed";
}

} // namespace
} // namespace zepo::test
