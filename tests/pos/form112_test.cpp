// The day sales list and the till transfer screens offscreen: the list with a cancelled line,
// a correction typed for the totals and the print, the deletes behind their questions, and the
// transfer's files and branch commands behind theirs.
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "pos/Form112.h"
#include "pos/Form26.h"
#include "pos/screens.h"
#include "pos/till_files.h"
#include "pos_fixture.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace zepo;
using namespace zepo::pos;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate kToday(2024, 5, 17);

class DayListScreenTest : public PosTest
{
protected:
    void SetUp() override
    {
        PosTest::SetUp();
        for (const char *t : {"barkasa", "kasa", "bankahareket", "user_log", "kliste"})
            ASSERT_TRUE(schema::ensureTable(db(), schema::table(QString::fromLatin1(t))));
        services->now = [] { return QDateTime(kToday, QTime(18, 0)); };
        Session &s = session();
        s.firmConnection = db();
        s.sharedConnection = db();
        s.masterConnection = db();
        s.rightMeterAndTill = 1;
        s.rightDelete = 1;
        s.currentUserCode = u"7"_s;
        s.screenScale = 1;
        insert(u"kliste"_s, {{u"kod"_s, u"7"_s}, {u"ad"_s, u"AYŞE"_s}});
        for (const auto &[code, price, amount, state, kind] : {std::tuple {"A1", "5", "10", 1, "NAKİT"},
                                                               {"B1", "118", "118", 1, "BANKA/POS"},
                                                               {"C1", "20", "20", 2, "NAKİT"}})
            insert(u"barkod"_s,
                   {{u"kod"_s, QString::fromLatin1(code)},
                    {u"ad"_s, u"ÜRÜN "_s + QString::fromLatin1(code)},
                    {u"mik"_s, QVariant::fromValue(m(amount) / m(price))},
                    {u"fiy"_s, QVariant::fromValue(m(price))},
                    {u"tut"_s, QVariant::fromValue(m(amount))},
                    {u"kdv"_s, QVariant::fromValue(m("18"))},
                    {u"durum"_s, QVariant::fromValue(Money::fromInt(state))},
                    {u"osekli"_s, QString::fromUtf8(kind)},
                    {u"s1"_s, QVariant::fromValue(m("7"))},
                    {u"kno"_s,
                     QVariant::fromValue(Money::fromInt(state == 2           ? 3
                                                            : code[0] == 'A' ? 1
                                                                             : 2))},
                    {u"saat"_s, QDateTime(kToday, QTime(9, 41))},
                    {u"tarih"_s, QDateTime(kToday, QTime(0, 0))}});
        pos::registerScreens();
    }
    template<class T> T *open(const QString &name)
    {
        auto *screen = static_cast<T *>(ScreenRegistry::instance().show(name));
        activateScreen(screen);
        settleEvents();
        return screen;
    }
    int count(const QString &sql) { return db().scalar(sql).toInt(); }

    ProcessStateScope state;
    ServicesScope services;
    DialogsScope dialogs;
};

TEST_F(DayListScreenTest, ListCorrectAndPrint)
{
    auto *s = open<Form112>(u"Form112"_s);
    EXPECT_EQ(s->windowTitle(), u"GÜNLÜK BARKODLU SATIŞLAR"_s);
    EXPECT_EQ(s->DTPicker1->date(), kToday);
    EXPECT_EQ(s->Combo1->itemText(0), u"TÜM KASALAR"_s);
    Grid *grid = s->MSFlexGrid1;
    ASSERT_EQ(grid->rows(), 4);
    EXPECT_EQ(grid->text(1, Form112::Time), u"09:41"_s);
    EXPECT_EQ(grid->text(2, Form112::Kind), u"BANKA/POS"_s);
    EXPECT_EQ(grid->cellBackColor(3, Form112::Time), QColor(Qt::red));
    EXPECT_EQ(grid->row(), 3); // the cursor on the cancelled line
    EXPECT_TRUE(s->Label4->isVisible());
    EXPECT_EQ(s->Label4->text(), u"SATIŞ İPTALİ:"_s + m("20").format(2));
    EXPECT_EQ(s->Label6->text(), u"Toplam Adet : 4"_s);
    // 10 + 118 − 20, net of 18 % VAT.
    EXPECT_EQ(s->Text17->text(), m("108").format(2));

    // 3 typed over the quantity of the line at price 5: on screen and in the print only.
    grid->setRow(1);
    grid->setCol(Form112::Quantity);
    grid->setFocus(Qt::OtherFocusReason);
    typeText(grid, u"3"_s);
    pressKey(QApplication::focusWidget(), Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(grid->text(1, Form112::Amount), m("15").format(2));
    EXPECT_EQ(s->Text17->text(), m("113").format(2));
    EXPECT_EQ(grid->col(), Form112::Price);
    EXPECT_EQ(ToMoney(db().scalar(u"SELECT tut FROM barkod WHERE kod = 'A1'"_s)), m("10"));
    s->grab().save(u"/tmp/pos76-form112-list.png"_s);

    installResources();
    QStringList printed;
    services->presentReport = [&printed](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.plainText();
        return true;
    };
    s->V33->click();
    ASSERT_EQ(printed.size(), 1);
    EXPECT_TRUE(printed[0].contains(u"ÜRÜN A1"_s)) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(u"15.00"_s)) << printed[0].toStdString();
    EXPECT_TRUE(printed[0].contains(u"113.00"_s)) << printed[0].toStdString();

    // An item picked from the stock list filters the list and keeps the date.
    registerStandInList(u"Form187"_s);
    s->DTPicker1->setDate(kToday.addDays(-1));
    s->DTPicker1->setDate(kToday);
    s->Text19->setFocus();
    pressKey(s->Text19, Qt::Key_F4);
    settleEvents();
    ASSERT_NE(standInList(u"Form187"_s), nullptr);
    EXPECT_TRUE(standInList(u"Form187"_s)->pick(u"B1"_s));
    activateScreen(s);
    settleEvents();
    EXPECT_EQ(s->Text19->text(), u"B1"_s);
    EXPECT_EQ(grid->rows(), 2);
    s->Text19->clear();
    pressKey(s->Text19, Qt::Key_Return);
    EXPECT_EQ(grid->rows(), 4);

    // One cashier: its name, and only its lines.
    s->Combo1->setCurrentIndex(1);
    emit s->Combo1->activated(1);
    settleEvents();
    EXPECT_EQ(s->Label5->text(), u"AYŞE"_s);
    EXPECT_EQ(grid->rows(), 4);
}

TEST_F(DayListScreenTest, DeletesBehindTheirQuestions)
{
    auto *s = open<Form112>(u"Form112"_s);
    Grid *grid = s->MSFlexGrid1;

    // A closed day: the message, no question.
    insert(u"barozet"_s, {{u"tarih"_s, QDateTime(kToday, QTime(0, 0))}});
    grid->setRow(1);
    grid->setFocus();
    pressKey(grid, Qt::Key_F7);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Günsonu Yapılmış Satışı Silemezsiniz!"_s);

    // The day end cancelled after three questions, each No by default.
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    s->Command25->click();
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"Günsonu İptal Edilmiştir."_s));
    EXPECT_EQ(dialogs->entries[1].defaultAnswer, Answer::No);
    EXPECT_EQ(count(u"SELECT count(*) FROM barozet"_s), 0);

    // The line: a No at the third question keeps it, three Yes delete it.
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::No;
    grid->setRow(1);
    pressKey(grid, Qt::Key_F7);
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM barkod"_s), 3);
    dialogs->answers << Answer::Yes << Answer::Yes << Answer::Yes;
    grid->setRow(1);
    pressKey(grid, Qt::Key_F7);
    settleEvents();
    EXPECT_EQ(count(u"SELECT count(*) FROM barkod"_s), 2);
    EXPECT_EQ(grid->rows(), 3);
    EXPECT_EQ(s->Text17->text(), m("98").format(2));

    // The whole day after five questions; without the right nothing is asked.
    session().rightDelete = 0;
    const qsizetype asked = dialogs->entries.size();
    s->SWQ->click();
    s->Command25->click();
    EXPECT_EQ(dialogs->entries.size(), asked);
    session().rightDelete = 1;
    for (int i = 0; i < 5; ++i)
        dialogs->answers << Answer::Yes;
    s->SWQ->click();
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().text,
              u"Seçilen Kasaya Ait Tüm Satışlar Silinecektir! Onaylıyor Musunuz?"_s);
    EXPECT_EQ(count(u"SELECT count(*) FROM barkod"_s), 0);
    EXPECT_EQ(grid->rows(), 1);
    s->grab().save(u"/tmp/pos76-form112-empty.png"_s);
}

TEST_F(DayListScreenTest, TransferScreenFilesAndBranches)
{
    auto *s = open<Form26>(u"Form26"_s);
    EXPECT_EQ(s->windowTitle(), u"POS TRANSFER"_s);
    s->grab().save(u"/tmp/pos76-form26.png"_s);

    // The sending command starts as a program with its arguments, never through a shell.
    QStringList started;
    services->startProgram = [&started](const QString &program, const QStringList &arguments) {
        started << program << arguments;
        return true;
    };
    s->Command7->click();
    ASSERT_EQ(started.size(), 1);
    EXPECT_TRUE(started[0].endsWith(u"prg/pcn.sh"_s)) << started[0].toStdString();

    s->Command8->click();
    EXPECT_TRUE(dialogs->said(u"Lütfen Terazi Seçiniz!"_s));

    // A sales file chosen, read, then read again behind the question.
    const QString path = QDir(dir.path()).filePath(u"kasa1.gtf"_s);
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QString head = u"01 "_s.leftJustified(80);
    head.replace(3, 1, u"3"_s)
        .replace(9, 10, u"17/05/2024"_s)
        .replace(35, 5, u"93015"_s)
        .replace(62, 1, u"0"_s);
    QString item = u"02 "_s.leftJustified(230);
    item.replace(9, 2, u"A1"_s).replace(33, 1, u"0"_s).replace(45, 1, u"1"_s).replace(61, 3, u"500"_s);
    item.replace(76, 3, u"500"_s);
    f.write(encodeTillFile(tillSalesSignature() + u"\r\n"_s + head + u"\r\n"_s + item + u"\r\n"_s, false));
    f.close();
    services->chooseFile = [&path](const QString &, const QString &, const QString &) { return path; };
    s->Command4->click();
    EXPECT_EQ(QDir::fromNativeSeparators(s->Text1->text()), path);
    s->Command2->click();
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"SATIŞLAR ALINMIŞTIR."_s));
    const int lines = count(u"SELECT count(*) FROM barkod"_s);
    dialogs->answers << Answer::No;
    s->Command2->click();
    settleEvents();
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(count(u"SELECT count(*) FROM barkod"_s), lines);

    // The branch commands need the till right and ask first, No by default.
    session().rightMeterAndTill = 0;
    const qsizetype asked = dialogs->entries.size();
    s->Command9->click();
    s->Command10->click();
    EXPECT_EQ(dialogs->entries.size(), asked);
    session().rightMeterAndTill = 1;
    dialogs->answers << Answer::No << Answer::No;
    s->Command9->click();
    s->Command10->click();
    ASSERT_EQ(dialogs->entries.size(), asked + 2);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
}

} // namespace
