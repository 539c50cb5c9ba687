// The cheque screens driven by keys: papers marked and moved on, an account picked for an
// endorsement, a scanned paper linked through the file finder; the reports listed by their
// choices, printed and written to Excel.
#include "bank/Form50.h"
#include "bank/cheque_report_screens.h"
#include "bank/screens.h"
#include "bank_fixture.h"
#include "bank_screen_helpers.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "screen_driver.h"
#include "shell/files/Form33.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QFile>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

class ChequeScreensTest : public ::testing::Test
{
protected:
    ChequeScreensTest()
        : db(false)
    {
        for (const char *t : {"cekler", "kasa", "dolar", "euro", "musteri", "evraklar"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        insertRow(db.shared(), u"musteri"_s, {{u"musterino"_s, u"120"_s}, {u"firmaismi"_s, u"ALICI AŞ"_s}});
        insertRow(db.shared(), u"musteri"_s, {{u"musterino"_s, u"130"_s}, {u"firmaismi"_s, u"CİROLU LTD"_s}});
        db.card(u"B1"_s);
        db.signIn(session());
        session().firmBranch = u"MERKEZ"_s;
        installResources();
        bank::registerScreens();
        ScreenRegistry::instance().add<shell::Form33>(u"Form33"_s);
        registerStandInList(u"Form185"_s);
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            printedText = doc.plainText();
            return true;
        };
        services->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
        paper(u"A"_s, u"GİREN"_s, u"ÇEK KASADA"_s, "100", 40, QDate(2025, 7, 1));
        paper(u"B"_s, u"GİREN"_s, u"ÇEK KASADA"_s, "60", 40, QDate(2025, 7, 1));
        paper(u"C"_s, u"ÇIKAN"_s, u"ÖDENECEK ÇEK"_s, "9", 44, QDate(2025, 8, 1));
        paper(u"D"_s, u"GİREN"_s, u"TAHSİL EDİLDİ"_s, "5", 45, QDate(2025, 6, 1), "0");
    }
    void paper(const QString &number, const QString &direction, const QString &state, const char *amount,
               int posting, const QDate &due, const char *transfer = "-1")
    {
        insertRow(db.shared(), u"cekler"_s,
                  {{u"cek no"_s, number},
                   {u"tutar"_s, money(amount)},
                   {u"ilk borclu"_s, u"VELİ"_s},
                   {u"musterino"_s, u"120"_s},
                   {u"kayitno"_s, money(QByteArray::number(posting).constData())},
                   {u"cins"_s, u"ÇEK"_s},
                   {u"islem"_s, direction},
                   {u"ciromu"_s, u"C"_s},
                   {u"ciroedildi"_s, state},
                   {u"tutarf"_s, u"TL"_s},
                   {u"transfer"_s, money(transfer)},
                   {u"belge"_s, u"G-"_s + QString::number(posting) + u"-0-0"_s},
                   {u"banka"_s, u"ZİRAAT"_s},
                   {u"vadetarihi"_s, QDateTime(due, QTime())},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, 1), QTime())},
                   {u"tarih2"_s, QDate(2050, 1, 1)}});
    }
    template<class T> T *open(const QString &name) { return openScreen<T>(name); }
    QString state(const QString &number)
    {
        return db.shared()
            .scalar(u"SELECT ciroedildi FROM cekler WHERE \"cek no\" = ? ORDER BY id"_s, {number})
            .value.toString();
    }

    ProcessStateScope scope;
    DialogsScope dialogs;
    ServicesScope services;
    BankDatabases db;
    QStringList printed, opened;
    QString printedText;
};

TEST_F(ChequeScreensTest, PapersAreMarkedAndMovedOnByTheirCommands)
{
    auto *screen = open<bank::Form50>(u"Form50"_s);
    EXPECT_EQ(screen->windowTitle(), u"ÇEK VE SENET TRANSFERİ"_s);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    Grid *grid = screen->MSFlexGrid1;
    EXPECT_EQ(column(grid, bank::Form50::NumberColumn), (QStringList {u"A"_s, u"B"_s, u"C"_s}));
    EXPECT_EQ(grid->text(1, bank::Form50::DueColumn), formatShortDate(QDate(2025, 7, 1)));

    // Nothing marked: the current row is the paper; an own paper cannot go to a bank.
    grid->setRow(3);
    screen->Combo1->setCurrentIndex(screen->Combo1->findData(u"B1"_s));
    QTest::mouseClick(screen->commands[0], Qt::LeftButton);
    EXPECT_TRUE(dialogs->said(u"Seçilen Evrak Bu İşleme Uygun Değil! (C)"_s));
    EXPECT_EQ(state(u"C"_s), u"ÖDENECEK ÇEK"_s);

    // A is marked with Space and endorsed to the account picked from the list.
    grid->setRow(1);
    pressKey(grid, Qt::Key_Space);
    EXPECT_EQ(grid->text(1, bank::Form50::MarkColumn), u"X"_s);
    EXPECT_EQ(grid->row(), 2) << "the mark moves on";
    EXPECT_TRUE(screen->Label2->text().contains(u"1 Adet"_s));
    pressKey(screen->Text1, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form185"_s));
    EXPECT_TRUE(standInList(u"Form185"_s)->pick(u"130"_s));
    settleEvents();
    EXPECT_EQ(screen->Text1->text(), u"130"_s);
    EXPECT_EQ(screen->Label1->text(), u"CİROLU LTD"_s);
    shot(screen, "form50.png");
    QTest::mouseClick(screen->commands[7], Qt::LeftButton);
    EXPECT_EQ(state(u"A"_s), u"CİRO /130"_s);
    EXPECT_EQ(column(grid, bank::Form50::NumberColumn), (QStringList {u"B"_s, u"C"_s}));

    // B goes to the bank for collection; the list shows where it is.
    grid->setRow(1);
    pressKey(grid, Qt::Key_Space);
    QTest::mouseClick(screen->commands[0], Qt::LeftButton);
    EXPECT_EQ(state(u"B"_s), u"TAHSİLDE /B1"_s);
    EXPECT_EQ(grid->text(1, bank::Form50::StateColumn), u"TAHSİLDE /B1"_s);
    EXPECT_EQ(grid->text(1, bank::Form50::MarkColumn), QString()) << "the list is read again";
}

TEST_F(ChequeScreensTest, F9LinksAScanToThePaperAndEnterOpensIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(u"b.pdf"_s);
    {
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
    }
    services->chooseFile = [file](const QString &, const QString &, const QString &) { return file; };
    auto *screen = open<bank::Form50>(u"Form50"_s);
    Grid *grid = screen->MSFlexGrid1;
    grid->setRow(2); // B, sharing its number with A
    pressKey(grid, Qt::Key_F9);
    settleEvents();
    EXPECT_EQ(grid->text(2, bank::Form50::HasFileColumn), u"Var"_s);
    EXPECT_EQ(grid->text(2, bank::Form50::FileColumn), file);
    EXPECT_EQ(grid->text(1, bank::Form50::HasFileColumn), QString());
    const Rows links
        = db.shared().rows(u"SELECT kno, kod, aciklama FROM aciklamalar WHERE islem = ?"_s, {u"ÇEKLER"_s});
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(ToMoney(links.first().value(0)), m("40"));
    EXPECT_EQ(links.first().value(1).toString(), formatShortDate(QDate(2025, 7, 1)));
    EXPECT_EQ(links.first().value(2).toString(), file);

    pressKey(grid, Qt::Key_Return);
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.value(0).endsWith(u"b.pdf"_s));

    // Delete takes the link away after a question whose default is No.
    dialogs->answers = {Answer::No};
    pressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->text(2, bank::Form50::HasFileColumn), u"Var"_s);
    dialogs->answers = {Answer::Yes};
    pressKey(grid, Qt::Key_Delete);
    EXPECT_EQ(grid->text(2, bank::Form50::FileColumn), QString());
    EXPECT_EQ(db.shared()
                  .scalar(u"SELECT COUNT(*) FROM aciklamalar WHERE islem = ?"_s, {u"ÇEKLER"_s})
                  .value.toInt(),
              0);
}

TEST_F(ChequeScreensTest, TheReportsListTheirChoicesPrintAndExport)
{
    ASSERT_TRUE(
        db.shared()
            .exec(u"UPDATE cekler SET ciroedildi = ? WHERE \"cek no\" = ?"_s, {u"TAHSİLDE /B1"_s, u"A"_s})
            .ok);
    ASSERT_TRUE(
        db.shared()
            .exec(u"UPDATE cekler SET ciroedildi = ? WHERE \"cek no\" = ?"_s, {u"TAKASTA /B1"_s, u"B"_s})
            .ok);

    auto *open6 = open<bank::Form6>(u"Form6"_s);
    EXPECT_EQ(open6->windowTitle(), u"ÇEK SENET RAPORU"_s);
    EXPECT_EQ(focusedName(), u"Combo1"_s);
    EXPECT_EQ(column(open6->MSFlexGrid1, 2), (QStringList {u"A"_s, u"B"_s, u"C"_s})) << "open papers";
    EXPECT_TRUE(open6->Label1->text().contains(u"169,00 TL"_s)
                || open6->Label1->text().contains(u"169.00 TL"_s))
        << open6->Label1->text().toStdString();
    pressKey(open6->Combo1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Combo2"_s);
    open6->Combo2->setCurrentIndex(open6->Combo2->findText(u"VERİLEN"_s));
    pressKey(open6->Combo2, Qt::Key_Return);
    open6->Combo3->setCurrentIndex(0);
    pressKey(open6->Combo3, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_EQ(column(open6->MSFlexGrid1, 2), QStringList {u"C"_s});
    shot(open6, "form6.png");
    QTest::mouseClick(open6->Command2, Qt::LeftButton);
    EXPECT_EQ(printed, QStringList {u"ÇEK SENET RAPORU"_s});
    EXPECT_TRUE(printedText.contains(u"ÖDENECEK ÇEK"_s));
    QTest::mouseClick(open6->Command3, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened.first().endsWith(u".xlsx"_s)) << opened.first().toStdString();

    struct Case
    {
        const char *screen;
        std::function<void(bank::ChequeReportScreen *)> choose;
        QStringList numbers;
    };
    const QList<Case> cases {
        {"Form45", {}, {u"A"_s}},
        {"Form90", {}, {u"B"_s}},
        {"Form29",
         [](bank::ChequeReportScreen *s) {
             s->Combo3->setCurrentIndex(s->Combo3->findText(u"TAHSİL EDİLDİ"_s));
             s->DTPicker1->setDate(QDate(2025, 6, 1));
             s->DTPicker2->setDate(QDate(2025, 6, 1));
         },
         {u"D"_s}},
        {"Form29 other days",
         [](bank::ChequeReportScreen *s) {
             s->Combo3->setCurrentIndex(s->Combo3->findText(u"TAHSİL EDİLDİ"_s));
             s->DTPicker1->setDate(QDate(2025, 6, 2));
         },
         {}},
        {"Form351", {}, {u"D"_s, u"A"_s, u"B"_s}},
        {"Form351 given",
         [](bank::ChequeReportScreen *s) { s->Combo2->setCurrentIndex(s->Combo2->findText(u"VERİLEN"_s)); },
         {u"C"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen);
        const QString name = QString::fromLatin1(c.screen).section(u' ', 0, 0);
        auto *s = open<bank::ChequeReportScreen>(name);
        ASSERT_TRUE(s);
        if (c.choose) {
            c.choose(s);
            QTest::mouseClick(s->Command1, Qt::LeftButton);
        }
        EXPECT_EQ(column(s->MSFlexGrid1, 2), c.numbers);
        if (name == u"Form45"_s)
            shot(s, "form45.png");
        s->close();
        settleEvents();
    }
}

} // namespace
} // namespace zepo::test
