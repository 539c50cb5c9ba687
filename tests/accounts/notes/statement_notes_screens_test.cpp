// The statement's row notes, attached files, account note and agenda, and the account card's
// documents panel, driven by keys.
#include "../statement_fixture.h"
#include "accounts/Form1.h"
#include "accounts/requests.h"
#include "accounts/screens.h"
#include "accounts/statement_routines.h"
#include "core/handoffs.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "screen_driver.h"
#include "shell/requests.h"
#include "stand_in_home.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// The file finder: answers the caller with the file the test chooses.
class StandInFinder : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override
    {
        if (const auto *r = requestOf<FileFinderPreset>(arguments))
            modes << r->fileFinderMode;
    }
    QStringList modes;
};

void shot(QWidget *screen, const char *name)
{
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
}

class StatementNotesScreensTest : public StatementTest
{
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"user_log"_s)));
        s.masterConnection = master.db();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.grantAllRights();
        s.currentUserCode = u"AHMET"_s;
        s.currentUserName = u"Ahmet Kaya"_s;
        s.firmCode = u"F01"_s;
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.setSession(&s);
        accounts::registerScreens();
        statement::registerScreens();
        r.registerScreen(u"Form330"_s, [](Session &) { return new StandInHome; });
        r.registerScreen(u"Form33"_s, [](Session &) { return new StandInFinder; });
        fixtureAccount();
    }
    // The documents panel of the fixture's account, large enough to read its grid.
    static QWidget *openDocuments()
    {
        ScreenRegistry::instance().show(u"AccountDocuments"_s, AccountCardPanelPreset {u"C001"_s});
        QWidget *panel = ScreenRegistry::instance().find(u"AccountDocuments"_s);
        if (panel) {
            panel->resize(1000, 500);
            activateScreen(panel);
        }
        return panel;
    }
    void TearDown() override
    {
        delete form;
        ScreenRegistry &r = ScreenRegistry::instance();
        r.unloadAll();
        r.clear();
        r.setSession(nullptr);
        for (const QString &name :
             {statement_hooks::deleteLedgerRow, statement_hooks::correctLedgerRow, statement_hooks::rowNote,
              statement_hooks::rowFile, statement_hooks::accountNote, statement_hooks::accountAgenda})
            statementHooks().set(name, {});
        handoffs() = Handoffs();
        ledgerCorrection().reset();
        StatementTest::TearDown();
    }

    void open()
    {
        form = new Form1(s);
        form->resize(1400, 800);
        activateScreen(form);
        QLineEdit *code = boxOf<QLineEdit>(form, u"Text2"_s);
        code->setText(u"C001"_s);
        pressKey(code, Qt::Key_Return);
    }
    Grid *grid() { return boxOf<Grid>(form, u"MSHFlexGrid1"_s); }
    int rowOf(int posting)
    {
        for (int r = 1; r < grid()->rows(); ++r)
            if (const StatementRow *row = form->rowAt(r); row && row->posting == Money::fromInt(posting))
                return r;
        ADD_FAILURE() << "no row " << posting;
        return 0;
    }
    QString noteOf(int posting)
    {
        return shared.db()
            .scalar(u"SELECT b1 FROM evraklar WHERE kayitno = ?"_s,
                    {QVariant::fromValue(Money::fromInt(posting))})
            .toString();
    }

    ServicesScope services;
    DialogsScope dialogs;
    Form1 *form = nullptr;
    Session s;
};

} // namespace

TEST_F(StatementNotesScreensTest, F12OnARowSavesItsNoteWithPageUpAndEscLeavesItAsItWas)
{
    open();
    const int row = rowOf(103);
    grid()->setRow(row);
    pressKey(grid(), Qt::Key_F12);
    QFrame *frame = boxOf<QFrame>(form, u"Frame6"_s);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(boxOf<QLabel>(frame, u"Label45"_s)->text(), u"Açıklama"_s);
    EXPECT_EQ(focusedName(), u"Text13"_s);
    EXPECT_FALSE(boxOf<QPushButton>(frame, u"Comdara"_s)->isVisible());
    QLineEdit *text = boxOf<QLineEdit>(frame, u"Text13"_s);
    EXPECT_EQ(text->maxLength(), 100);
    typeText(text, u"Ali'nin sözü"_s);
    shot(form, "form1_row_note.png");

    pressKey(text, Qt::Key_PageUp);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(noteOf(103), u"Ali'nin sözü"_s);
    EXPECT_EQ(grid()->text(row, int(StatementColumn::Note)), u"Ali'nin sözü"_s) << "shown at once";
    EXPECT_EQ(grid()->row(), row);
    EXPECT_EQ(focusedName(), u"MSHFlexGrid1"_s);

    grid()->setRow(rowOf(103));
    pressKey(grid(), Qt::Key_F12);
    EXPECT_EQ(text->text(), u"Ali'nin sözü"_s);
    typeText(text, u" ek"_s);
    pressKey(text, Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(noteOf(103), u"Ali'nin sözü"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(StatementNotesScreensTest, F8LinksTheFileTheFinderChoseAndOpensOnlyADocument)
{
    QStringList opened;
    services->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    const QString pdf = home.file(u"tarama.pdf"_s);
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF");
    f.close();
    open();
    grid()->setRow(rowOf(101));
    pressKey(grid(), Qt::Key_F8);
    QFrame *frame = boxOf<QFrame>(form, u"Frame6"_s);
    ASSERT_TRUE(frame->isVisible());
    EXPECT_EQ(boxOf<QLabel>(frame, u"Label45"_s)->text(), u"Veriyolu"_s);
    QTest::mouseClick(boxOf<QPushButton>(frame, u"Comdara"_s), Qt::LeftButton);
    auto *finder = dynamic_cast<StandInFinder *>(ScreenRegistry::instance().find(u"Form33"_s));
    ASSERT_TRUE(finder);
    EXPECT_EQ(finder->modes, QStringList {u"CARİ_İŞLEM"_s});
    ASSERT_TRUE(ScreenRegistry::instance().answer(finder, ChosenFile {u"CARİ_İŞLEM"_s, pdf, false}));
    QLineEdit *text = boxOf<QLineEdit>(frame, u"Text13"_s);
    EXPECT_EQ(text->text(), pdf);
    pressKey(text, Qt::Key_PageUp);
    const Rows links = shared.db().rows(
        u"SELECT kod, kno, aciklama, kullanici FROM aciklamalar WHERE islem = ?"_s, {u"CARİ İŞLEM"_s});
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0][0].toString(), u"C001"_s);
    EXPECT_EQ(ToMoney(links[0][1]), Money::fromInt(101));
    EXPECT_EQ(links[0][2].toString(), pdf);
    EXPECT_EQ(links[0][3].toString(), u"Ahmet Kaya"_s);

    // Opened again, it shows the linked file; "Belgeyi Göster" opens a document, refuses a script.
    grid()->setRow(rowOf(101));
    pressKey(grid(), Qt::Key_F8);
    EXPECT_EQ(text->text(), pdf);
    QTest::mouseClick(boxOf<QPushButton>(frame, u"Comdosyaac"_s), Qt::LeftButton);
    EXPECT_EQ(opened, QStringList {pdf});
    text->setText(home.file(u"kur.sh"_s));
    QTest::mouseClick(boxOf<QPushButton>(frame, u"Comdosyaac"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Bu Dosya Türü Açılamaz!"_s});
    EXPECT_EQ(opened.size(), 1);
}

TEST_F(StatementNotesScreensTest, F8InTheNoteBoxSavesTheAccountsNoteAsTyped)
{
    open();
    QLineEdit *note = boxOf<QLineEdit>(form, u"Text32"_s);
    note->clear();
    typeText(note, u"Ali'yle vadeli çalışır"_s);
    pressKey(note, Qt::Key_F8);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Kaydedildi"_s});
    const Scalar stored = shared.db().scalar(
        u"SELECT aciklama FROM aciklamalar WHERE islem = ? AND kod = ?"_s, {u"CARİ KART"_s, u"C001"_s});
    EXPECT_EQ(stored.toString(), u"Ali'yle vadeli çalışır"_s);

    // Without the delete right the box saves nothing.
    s.rightDelete = 0;
    typeText(note, u" bile"_s);
    pressKey(note, Qt::Key_F8);
    EXPECT_EQ(dialogs->texts().size(), 1);
    EXPECT_EQ(shared.db()
                  .scalar(u"SELECT aciklama FROM aciklamalar WHERE islem = ? AND kod = ?"_s,
                          {u"CARİ KART"_s, u"C001"_s})
                  .toString(),
              u"Ali'yle vadeli çalışır"_s);
}

TEST_F(StatementNotesScreensTest, TheAgendaTakesNewItemsByKeysAndTheHomeScreenRefillsAfterEach)
{
    auto *home = static_cast<StandInHome *>(ScreenRegistry::instance().show(u"Form330"_s));
    open();
    QToolButton *picture = boxOf<QToolButton>(form, u"Image1"_s);
    QTest::mouseClick(picture, Qt::LeftButton);
    QFrame *agenda = boxOf<QFrame>(form, u"Frame8"_s);
    ASSERT_TRUE(agenda->isVisible());
    Grid *items = boxOf<Grid>(agenda, u"MSFlexGrid2"_s);
    EXPECT_EQ(items->headings(), (QStringList {u"TARİH"_s, u"AÇIKLAMA"_s, u"VADE"_s, u"DURUM"_s, QString()}));
    EXPECT_EQ(focusedName(), u"MSFlexGrid2"_s);

    for (const QString &said : {u"Ödeme sözü verdi"_s, u"İkinci görüşme"_s}) {
        dialogs->answers = {Answer::Yes};
        QTest::mouseClick(boxOf<QToolButton>(agenda, u"GR1"_s), Qt::LeftButton);
        ASSERT_EQ(focusedName(), u"Text20"_s);
        typeText(boxOf<QLineEdit>(agenda, u"Text20"_s), said);
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        ASSERT_EQ(focusedName(), u"DTPicker4"_s);
        DateBox *followUp = boxOf<DateBox>(agenda, u"DTPicker4"_s);
        followUp->setDate(QDate(2025, 6, 20));
        if (said.startsWith(u'İ'))
            shot(form, "form1_agenda.png");
        pressKey(followUp, Qt::Key_Return);
    }
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text,
              u"Görüşme Kaydı Ajandaya Eklenecektir. Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(home->refills, 2);
    ASSERT_EQ(items->rows(), 3);
    EXPECT_EQ(items->text(1, 3), u"DEVİR"_s);
    EXPECT_EQ(items->text(2, 1), u"İkinci görüşme"_s);
    EXPECT_EQ(items->text(2, 3), u"-"_s);
    EXPECT_TRUE(boxOf<QLabel>(form, u"Label30"_s)->isVisible()) << "the statement shows the open item";

    // A follow-up before the meeting: Enter does nothing.
    QTest::mouseClick(boxOf<QToolButton>(agenda, u"GR1"_s), Qt::LeftButton);
    typeText(boxOf<QLineEdit>(agenda, u"Text20"_s), u"erken"_s);
    boxOf<DateBox>(agenda, u"DTPicker4"_s)->setDate(QDate(2025, 6, 1));
    pressKey(boxOf<DateBox>(agenda, u"DTPicker4"_s), Qt::Key_Return);
    EXPECT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(items->rows(), 3);
    pressKey(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_FALSE(boxOf<QFrame>(agenda, u"Frame9"_s)->isVisible());
}

TEST_F(StatementNotesScreensTest, TheDocumentsPanelAddsTheStandardPapersAndSavesThem)
{
    QWidget *panel = openDocuments();
    ASSERT_TRUE(panel);
    EXPECT_EQ(focusedName(), u"Combo3"_s);
    auto *combo = boxOf<QComboBox>(panel, u"Combo3"_s);
    typeText(combo->lineEdit(), u"Kimlik"_s);
    QTest::mouseClick(boxOf<QPushButton>(panel, u"Command27"_s), Qt::LeftButton);
    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(boxOf<QPushButton>(panel, u"Command29"_s), Qt::LeftButton);
    Grid *papers = boxOf<Grid>(panel, u"MSFlexGrid3"_s);
    ASSERT_EQ(papers->rows(), 7);
    EXPECT_EQ(papers->text(1, 1), u"Kimlik"_s);
    papers->setText(2, 3, u"10/05/2026"_s);
    papers->setRow(3);
    pressKey(papers, Qt::Key_Space);
    EXPECT_EQ(papers->text(3, 0), u"Var"_s);
    shot(panel, "account_documents.png");

    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(boxOf<QToolButton>(panel, u"Command11"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs->texts().last(), u"Kaydedildi."_s);
    EXPECT_EQ(
        shared.db()
            .scalar(u"SELECT count(*) FROM personel_belgeler WHERE kaynak = ? AND kod = ? AND mevcut = 1"_s,
                    {u"CARİ"_s, u"C001"_s})
            .toInt(),
        2);
    EXPECT_EQ(count(u"personel_belgeler"_s), 6);
    EXPECT_EQ(papers->text(2, 0), u"Var"_s) << "read back as written";
}

TEST_F(StatementNotesScreensTest, TheDocumentsMarkIsChosenFromItsListWithTheMouse)
{
    QWidget *panel = openDocuments();
    ASSERT_TRUE(panel);
    typeText(boxOf<QComboBox>(panel, u"Combo3"_s)->lineEdit(), u"Vergi Levhası"_s);
    QTest::mouseClick(boxOf<QPushButton>(panel, u"Command27"_s), Qt::LeftButton);
    Grid *papers = boxOf<Grid>(panel, u"MSFlexGrid3"_s);
    ASSERT_EQ(papers->rows(), 2);
    const QModelIndex mark = papers->model()->index(0, 0);
    QTest::mouseClick(papers->viewport(), Qt::LeftButton, {}, papers->visualRect(mark).center());
    auto *list = panel->findChild<QComboBox *>(u"Combo2"_s);
    ASSERT_TRUE(list) << "a click on the mark opens its list";
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), u"-"_s);
    EXPECT_EQ(list->itemText(1), u"Var"_s);
    EXPECT_EQ(list->currentText(), u"-"_s);
    shot(panel, "account_documents_mark.png");
    list->setCurrentIndex(1);
    emit list->activated(1); // the entry clicked in the open list
    settleEvents();
    EXPECT_EQ(papers->text(1, 0), u"Var"_s);
    EXPECT_FALSE(panel->findChild<QComboBox *>(u"Combo2"_s)) << "the list closes once chosen";

    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(boxOf<QToolButton>(panel, u"Command11"_s), Qt::LeftButton);
    EXPECT_EQ(shared.db()
                  .scalar(u"SELECT mevcut FROM personel_belgeler WHERE kaynak = ? AND kod = ?"_s,
                          {u"CARİ"_s, u"C001"_s})
                  .toInt(),
              1);
}
