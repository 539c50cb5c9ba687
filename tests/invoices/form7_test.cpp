// The invoice screen's frame driven by keys: opened by the statement and the menus in the
// invoice's mode, a new invoice with its proposal or kept from the shown one, the "x" and the
// clearing, closing, the number and date checks, the command words and the image link.
#include "form7_fixture.h"
#include "accounts/Form1.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "invoices/Form7.h"
#include "invoices/invoice_hooks.h"
#include "invoices/requests.h"
#include "shell/requests.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form7Test : public Form7Fixture
{
protected:
    void key(const QString &boxName, Qt::Key k)
    {
        pressKey(box<QWidget>(boxName), k);
        QApplication::processEvents();
    }
    void typeAndEnter(const QString &boxName, const QString &text)
    {
        box(boxName)->setText(text);
        key(boxName, Qt::Key_Return);
    }
    // A stored invoice on the screen, as the loader leaves it.
    void showStored(Money key)
    {
        box(u"Text1"_s)->setText(u"C001"_s);
        box(u"Text2"_s)->setText(u"YILDIZ GIDA LTD."_s);
        box(u"Text6"_s)->setText(u"A"_s);
        box(u"Text7"_s)->setText(u"12"_s);
        InvoiceLine line;
        line.code = u"S01"_s;
        line.description = u"Vida"_s;
        line.quantity = m("10");
        form()->showStoredLines({line, line});
        form()->setShownKey(key);
    }
    void correction()
    {
        invoiceHooks().set(invoice_hooks::startCorrection,
                           [](Form7 &f, const QString &) { return f.card().run(CardCommand::Correct); });
        form()->RunInvoiceCommand(u"duzelt"_s);
        ASSERT_TRUE(form()->card().isCorrecting());
    }
};

} // namespace

TEST_F(Form7Test, TheStatementsF3OpensTheInvoiceOnItsModeAndLeavesItsKeyForTheLoader)
{
    fixtureAccount();
    ScreenRegistry::instance().add<Form1>(u"Form1"_s);
    auto *statement = static_cast<Form1 *>(
        ScreenRegistry::instance().show(u"Form1"_s, AccountStatementPreset {u"C001"_s}));
    statement->resize(1400, 800);
    activateScreen(statement);
    QApplication::processEvents();
    auto *grid = statement->findChild<Grid *>(u"MSHFlexGrid1"_s);
    auto rowOf = [&](const char *posting) {
        for (int r = 1; r < grid->rows(); ++r)
            if (const StatementRow *row = statement->rowAt(r); row && row->posting == m(posting))
                return r;
        return 0;
    };
    auto f3 = [&](const char *posting) {
        statement->activateWindow();
        grid->setRow(rowOf(posting));
        pressKey(grid, Qt::Key_F3);
        QApplication::processEvents();
    };

    f3("109"); // a sale of invoice 7
    ASSERT_TRUE(form());
    EXPECT_EQ(box<QLabel>(u"Label21"_s)->text(), u"SATIŞ FATURASI"_s);
    EXPECT_EQ(form()->documentMode(), u"S"_s);
    EXPECT_EQ(handoffs().pickedRecordNo, u"7"_s) << "nobody loads invoices yet: the key waits";

    QStringList loaded;
    invoiceHooks().set(invoice_hooks::loadInvoice, [&](Form7 &, const QString &key) {
        loaded << key;
        return true;
    });
    f3("113"); // a purchase of invoice 8
    EXPECT_EQ(box<QLabel>(u"Label21"_s)->text(), u"ALIŞ FATURASI"_s);
    EXPECT_EQ(form()->documentMode(), u"A"_s);
    EXPECT_EQ(loaded, QStringList {u"8"_s});
    EXPECT_EQ(handoffs().pickedRecordNo, QString()) << "the loader took it";
}

TEST_F(Form7Test, ANewSaleProposesTheNextNumberAndANewPurchaseNone)
{
    ASSERT_TRUE(shared.db().exec(u"UPDATE kno SET ftsonseri = ?, ftsonsayi = ?"_s, {u"B"_s, money("41")}).ok);
    for (const auto &[mode, series, number] : QList<std::tuple<QString, QString, QString>> {
             {u"S"_s, u"B"_s, u"42"_s}, {u"A"_s, QString(), QString()}}) {
        SCOPED_TRACE(mode.toStdString());
        open(mode);
        key(u"Text1"_s, Qt::Key_F5);
        EXPECT_TRUE(form()->card().isNew());
        EXPECT_TRUE(box<QLabel>(u"Label25"_s)->isVisible());
        EXPECT_EQ(box<QLabel>(u"Label25"_s)->text(), u"YENİ KAYIT"_s);
        EXPECT_TRUE(box<QToolButton>(u"Cmipt"_s)->isVisible());
        EXPECT_EQ(box(u"Text6"_s)->text(), series);
        EXPECT_EQ(box(u"Text7"_s)->text(), number);
        EXPECT_EQ(box<DateBox>(u"MaskEdBox1"_s)->date(), QDate(2025, 6, 15));
        EXPECT_EQ(box<QLabel>(u"Label65"_s)->text(), u"Vade :15/06/2025"_s);
        EXPECT_EQ(box<QLabel>(u"Label10"_s)->text(), u"Satır Sayısı :"_s);
        form()->card().endModes();
        form()->close();
        QApplication::processEvents();
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(Form7Test, F5WithXXKeepsTheShownInvoiceWithoutItsKeyAndOtherwiseClearsTheScreen)
{
    open(u"S"_s);
    showStored(m("734"));
    box(u"Text21"_s)->setText(u"XX"_s);
    key(u"Text6"_s, Qt::Key_F5);
    ASSERT_TRUE(form()->card().isNew());
    EXPECT_TRUE(form()->shownKey().isZero());
    EXPECT_EQ(box(u"Text56"_s)->text(), u"0"_s);
    EXPECT_EQ(box(u"Text21"_s)->text(), u"-"_s);
    EXPECT_EQ(box(u"Text1"_s)->text(), u"C001"_s);
    EXPECT_EQ(box(u"Text2"_s)->text(), u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(form()->lines().count(), 2);
    EXPECT_EQ(box<Grid>(u"MSFlexGrid1"_s)->text(2, 0), u"S01"_s);

    form()->card().run(CardCommand::Cancel);
    showStored(m("734"));
    key(u"Text6"_s, Qt::Key_F5);
    EXPECT_TRUE(form()->card().isNew());
    EXPECT_EQ(box(u"Text1"_s)->text(), QString());
    ASSERT_EQ(form()->lines().count(), 1);
    EXPECT_EQ(form()->lines().text(1, line_col::Warehouse), u"MERKEZ"_s);
    EXPECT_EQ(form()->lines().text(1, line_col::Kind), u"STK"_s);
    EXPECT_EQ(box(u"Text6"_s)->text(), u"A"_s) << "the sale's proposal after the clearing";
    EXPECT_EQ(box(u"Text7"_s)->text(), u"1"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);
}

TEST_F(Form7Test, XLeavesTheModeWithTheContentAndDeleteThenClearsIt)
{
    open(u"S"_s);
    key(u"Text1"_s, Qt::Key_F5);
    box(u"Text1"_s)->setText(u"C001"_s);
    key(u"Text1"_s, Qt::Key_Delete);
    EXPECT_EQ(box(u"Text1"_s)->text(), u"C001"_s) << "in a mode Delete edits the box";
    box(u"Text2"_s)->setText(u"YILDIZ GIDA LTD."_s);

    QTest::mouseClick(box<QToolButton>(u"Cmipt"_s), Qt::LeftButton);
    EXPECT_EQ(form()->card().mode(), CardMode::Browse);
    EXPECT_FALSE(box<QLabel>(u"Label25"_s)->isVisible());
    EXPECT_FALSE(box<QToolButton>(u"Cmipt"_s)->isVisible());
    EXPECT_EQ(box(u"Text1"_s)->text(), u"C001"_s);
    EXPECT_EQ(box(u"Text2"_s)->text(), u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(focusedName(), u"Text1"_s);

    key(u"Text2"_s, Qt::Key_Delete);
    EXPECT_EQ(box(u"Text1"_s)->text(), QString());
    EXPECT_EQ(box(u"Text2"_s)->text(), QString());
    EXPECT_EQ(box(u"Text6"_s)->text(), QString());
    EXPECT_EQ(box<QComboBox>(u"TEXT28"_s)->currentText(), u"TL"_s);
}

TEST_F(Form7Test, ClosingAsksOnlyInACorrectionAndEnterAnswersNo)
{
    open(u"S"_s);
    key(u"Text1"_s, Qt::Key_F5);
    key(u"Text1"_s, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(form()) << "a new invoice closes without a question";
    EXPECT_TRUE(dialogs->entries.isEmpty());

    open(u"S"_s);
    showStored(m("734"));
    correction();
    EXPECT_EQ(box<QLabel>(u"Label25"_s)->text(), u"DÜZELTME BÖLÜMÜ"_s);
    dialogs->answers = {Answer::No, Answer::Yes};
    key(u"Text6"_s, Qt::Key_Escape);
    settleEvents();
    ASSERT_TRUE(form());
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"KAYDETMEDEN ÇIKMAK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(focusedName(), u"Text54"_s) << "the grid, in its code editor";

    handoffs().pickedAccountCode = u"C9"_s;
    form()->RunInvoiceCommand(u"cik"_s);
    settleEvents();
    EXPECT_FALSE(form());
    EXPECT_EQ(handoffs().documentMode, QString());
    EXPECT_EQ(handoffs().pickedAccountCode, QString());
}

TEST_F(Form7Test, EnterInTheNumberRefusesASeriesAndNumberStoredBefore)
{
    ASSERT_TRUE(
        firm.db()
            .insertRow(
                u"datalar"_s,
                {{u"islem"_s, u"ALIŞ"_s}, {u"seri"_s, u"A"_s}, {u"fatno"_s, u"5"_s}, {u"m_kod"_s, u"T1"_s}})
            .ok);
    open(u"S"_s);
    key(u"Text1"_s, Qt::Key_F5);
    box(u"Text6"_s)->setText(u"A"_s);
    typeAndEnter(u"Text7"_s, u"5"_s);
    EXPECT_EQ(focusedName(), u"Text1"_s) << "no account yet";
    EXPECT_TRUE(dialogs->entries.isEmpty());

    box(u"Text2"_s)->setText(u"YILDIZ GIDA LTD."_s);
    typeAndEnter(u"Text7"_s, u"5"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bu Seri Nolu Fatura Önceden Girilmiştir !"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    EXPECT_EQ(focusedName(), u"Text7"_s);

    // A new invoice's number shows what the save will store: 0 or no number at all is 1.
    for (const QString &typed : {u"0"_s, u"abc"_s}) {
        typeAndEnter(u"Text7"_s, typed);
        EXPECT_EQ(box(u"Text7"_s)->text(), u"1"_s) << typed.toStdString();
        EXPECT_EQ(focusedName(), u"Text54"_s) << "the grid, in its code editor";
    }
    EXPECT_EQ(dialogs->entries.size(), 1);

    QTest::mouseClick(box<QToolButton>(u"TMM"_s), Qt::LeftButton);
    EXPECT_EQ(box(u"Text7"_s)->text(), u"1"_s) << "the series has no sales yet";

    form()->card().run(CardCommand::Cancel);
    box(u"Text2"_s)->setText(u"YILDIZ GIDA LTD."_s);
    typeAndEnter(u"Text7"_s, u"5"_s);
    EXPECT_EQ(dialogs->entries.size(), 1) << "a shown invoice keeps its own number";
}

TEST_F(Form7Test, AnInvoiceDateAfterTodayIsQuestionedWithNoByDefault)
{
    open(u"S"_s);
    key(u"Text1"_s, Qt::Key_F5);
    box<DateBox>(u"MaskEdBox1"_s)->setDate(QDate(2025, 6, 16));
    dialogs->answers = {Answer::No, Answer::Yes};
    key(u"MaskEdBox1"_s, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MaskEdBox1"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"İLERİ TARİHLİ İŞLEM YAPIYORSUNUZ !!!\nDEVAM ETMEK İSTİYOR MUSUNUZ ?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    key(u"MaskEdBox1"_s, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text6"_s);

    box<DateBox>(u"MaskEdBox1"_s)->setDate(QDate(2025, 6, 15));
    key(u"MaskEdBox1"_s, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"Text6"_s);
    EXPECT_EQ(dialogs->entries.size(), 2) << "today asks nothing";
}

TEST_F(Form7Test, EachCommandWordRunsItsRoutineAndAnUnknownWordNothing)
{
    open(u"S"_s);
    QStringList ran;
    const QList<std::pair<QString, QString>> words {
        {u"isk"_s, invoice_hooks::discountBox},  {u"duzelt"_s, invoice_hooks::startCorrection},
        {u"sil"_s, invoice_hooks::deleteLine},   {u"ipt"_s, invoice_hooks::cancelInvoice},
        {u"yaz"_s, invoice_hooks::printInvoice}, {u"kayit"_s, invoice_hooks::checkBeforeSave},
    };
    for (const auto &[word, hook] : words) {
        form()->RunInvoiceCommand(word); // nothing registered: nothing happens
        invoiceHooks().set(hook, [&ran, name = hook](Form7 &, const QString &) {
            ran << name;
            return true;
        });
    }
    EXPECT_TRUE(ran.isEmpty());
    for (const auto &[word, hook] : words)
        form()->RunInvoiceCommand(word);
    for (const QString &word : {u"KAYIT"_s, u"x"_s, QString()})
        form()->RunInvoiceCommand(word);
    QStringList expected;
    for (const auto &[word, hook] : words)
        expected << hook;
    EXPECT_EQ(ran, expected);
    EXPECT_EQ(form()->card().mode(), CardMode::Browse);
    form()->RunInvoiceCommand(u"yeni"_s);
    EXPECT_TRUE(form()->card().isNew());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(Form7Test, TheLinkedImageOpensOnlyAsAnExistingPdfOrPicture)
{
    QStringList opened;
    services->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    const QString pdf = home.file(u"fatura.pdf"_s), text = home.file(u"fatura.txt"_s);
    for (const QString &path : {pdf, text}) {
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    open(u"S"_s);
    showStored(m("734"));
    auto link = [&](const QString &path) {
        ASSERT_TRUE(shared.db().exec(u"DELETE FROM aciklamalar"_s).ok);
        if (!path.isEmpty())
            insert(u"aciklamalar"_s,
                   {{u"islem"_s, u"FATURA"_s}, {u"kno"_s, money("734")}, {u"aciklama"_s, path}});
    };
    struct Case
    {
        const char *name;
        QString path;
        bool opens;
        QString said;
    };
    const QList<Case> cases {
        {"no link", QString(), false,
         u"Faturayı Dosya Bağla tuşu (Sağdaki Buton) ile Fatura Görüntü Dosyasına Bağlayın."_s},
        {"a missing file", home.file(u"yok.pdf"_s), false, u"Dosya Bulunamadı!"_s},
        {"another kind", text, false, u"Bu Dosya Türü Açılamaz!"_s},
        {"a pdf", pdf, true, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        link(c.path);
        opened.clear();
        dialogs->entries.clear();
        QTest::mouseClick(box<QToolButton>(u"CMgoster"_s), Qt::LeftButton);
        EXPECT_EQ(opened, c.opens ? QStringList {c.path} : QStringList());
        EXPECT_EQ(dialogs->texts(), c.said.isEmpty() ? QStringList() : QStringList {c.said});
    }

    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes};
    QTest::mouseClick(box<QToolButton>(u"Commgipt"_s), Qt::LeftButton);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"Fatura Görüntü Dosyası Bağlantısı İptal Edilecektir. Onaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(count(u"aciklamalar"_s), 0);
}

TEST_F(Form7Test, AListOpenedFromTheScreenHandsItsPickToTheRoutineThatTakesIt)
{
    for (const QString &list : {u"Form185"_s, u"Form501"_s, u"Form33"_s})
        registerStandInList(list);
    QStringList accounts, vehicles;
    invoiceHooks().set(invoice_hooks::loadAccount, [&](Form7 &, const QString &code) {
        accounts << code;
        return true;
    });
    invoiceHooks().set(invoice_hooks::takeVehicle, [&](Form7 &, const QString &no) {
        vehicles << no;
        return true;
    });
    Handoffs &h = handoffs();
    h.pickedAccountCode = u"C001"_s;
    open(u"S"_s);
    EXPECT_TRUE(accounts.isEmpty()) << "the first activation takes only an invoice";

    // A value left in the hand-offs is no pick of this screen's, on any later activation.
    QWidget other;
    activateScreen(&other);
    h.pickedAccountCode = u"C002"_s;
    activateScreen(form());
    settleEvents();
    EXPECT_TRUE(accounts.isEmpty());
    EXPECT_EQ(h.pickedAccountCode, u"C002"_s);

    box(u"Text2"_s)->setText(u"YILDIZ"_s);
    key(u"Text2"_s, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form185"_s));
    EXPECT_EQ(h.callerTag, u"FR"_s);
    EXPECT_EQ(h.pickedAccountCode, u"YILDIZ"_s) << "the title the list searches for";
    EXPECT_TRUE(standInList(u"Form185"_s)->pick(u"C003"_s));
    settleEvents();
    EXPECT_EQ(accounts, QStringList {u"C003"_s});

    key(u"Combo5"_s, Qt::Key_F4);
    ASSERT_TRUE(standInList(u"Form501"_s));
    EXPECT_TRUE(standInList(u"Form501"_s)->pick(u"34 ABC 12"_s));
    settleEvents();
    EXPECT_EQ(vehicles, QStringList {u"34 ABC 12"_s});
    EXPECT_EQ(accounts, QStringList {u"C003"_s}) << "each pick goes to its own routine";

    // The file finder's answer: the image is linked.
    showStored(m("734"));
    QTest::mouseClick(box<QToolButton>(u"Commgipt"_s), Qt::LeftButton);
    StandInList *finder = standInList(u"Form33"_s);
    ASSERT_TRUE(finder);
    ASSERT_EQ(finder->requests.size(), 1);
    const auto *asked = requestOf<FileFinderPreset>(finder->requests[0]);
    ASSERT_TRUE(asked);
    EXPECT_EQ(asked->fileFinderMode, u"FATURA"_s);
    EXPECT_EQ(asked->recordNo, m("734"));
    EXPECT_TRUE(ScreenRegistry::instance().answer(finder, ChosenFile {u"FATURA"_s, u"f.pdf"_s, true}));
    EXPECT_TRUE(box<QToolButton>(u"CMgoster"_s)->styleSheet().contains(QColor(192, 255, 192).name()));
    EXPECT_FALSE(ScreenRegistry::instance().answer(finder, ChosenFile {u"FATURA"_s, u"f.pdf"_s, true}))
        << "answered once";
}

TEST_F(Form7Test, TheEInvoiceButtonOpensTheEInvoiceScreenBesideIt)
{
    registerStandInList(u"Form336"_s);
    open(u"S"_s);
    QToolButton *button = box<QToolButton>(u"Efatura"_s);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->text(), u"E-FATURA / E-ARŞİV"_s);
    QTest::mouseClick(button, Qt::LeftButton);
    ASSERT_TRUE(standInList(u"Form336"_s));
    for (const ScreenArgs &request : standInList(u"Form336"_s)->requests)
        EXPECT_TRUE(request.isEmpty()) << "opened with no preset";
    EXPECT_TRUE(form()->isVisible()) << "the invoice stays open";
}

TEST_F(Form7Test, TheLineNoteBoxStoresWithPageUpAndLeavesWithEscape)
{
    open(u"S"_s);
    showStored(m("734"));
    auto *grid = box<Grid>(u"MSFlexGrid1"_s);
    auto *note = box<QPlainTextEdit>(u"Text46"_s);
    grid->setRow(2);
    form()->openLineNote();
    EXPECT_TRUE(box<QWidget>(u"Frame5"_s)->isVisible());
    EXPECT_EQ(note->toolTip(), u"PageUp :Kaydet"_s);
    note->setPlainText(u"Teslim: depo 2"_s);
    key(u"Text46"_s, Qt::Key_Escape);
    EXPECT_FALSE(box<QWidget>(u"Frame5"_s)->isVisible());
    EXPECT_EQ(form()->lines().text(2, line_col::Note), QString());
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);

    form()->openLineNote();
    note->setPlainText(u"Teslim: depo 2"_s);
    key(u"Text46"_s, Qt::Key_PageUp);
    EXPECT_FALSE(box<QWidget>(u"Frame5"_s)->isVisible());
    EXPECT_EQ(form()->lines().text(2, line_col::Note), u"Teslim: depo 2"_s);
    EXPECT_EQ(form()->lines().text(1, line_col::Note), QString());
    EXPECT_TRUE(form()) << "Escape in the note box leaves the screen open";
}

TEST_F(Form7Test, InTheDocumentAreaTheScreenTakesItsInvoiceWhenItsFrameFirstBecomesTheActiveOne)
{
    QMainWindow window;
    auto *area = new QMdiArea(&window);
    window.setCentralWidget(area);
    window.resize(1400, 900);
    activateScreen(&window);
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.setHost([area](QWidget *screen) { area->addSubWindow(screen)->show(); });
    registerStandInList(u"Form185"_s);
    QStringList loaded, accounts;
    invoiceHooks().set(invoice_hooks::loadInvoice, [&](Form7 &, const QString &key) {
        loaded << key;
        return true;
    });
    invoiceHooks().set(invoice_hooks::loadAccount, [&](Form7 &, const QString &code) {
        accounts << code;
        return true;
    });

    handoffs().pickedRecordNo = u"7"_s;
    registry.show(u"Form7"_s, DocumentPreset {u"S"_s, {}});
    settleEvents();
    EXPECT_EQ(loaded, QStringList {u"7"_s});
    EXPECT_EQ(handoffs().pickedRecordNo, QString());

    // The account list over it, then back with a pick.
    key(u"Text2"_s, Qt::Key_F4);
    settleEvents();
    StandInList *list = standInList(u"Form185"_s);
    ASSERT_TRUE(list);
    EXPECT_EQ(area->activeSubWindow()->widget(), list);
    handoffs().pickedRecordNo = u"9"_s;
    const QPointer<QWidget> frame = list->parentWidget();
    EXPECT_TRUE(list->pick(u"C001"_s));
    if (frame)
        frame->close();
    settleEvents();
    registry.show(u"Form7"_s);
    settleEvents();
    EXPECT_EQ(area->activeSubWindow()->widget(), form());
    EXPECT_EQ(accounts, QStringList {u"C001"_s});
    EXPECT_EQ(loaded, QStringList {u"7"_s}) << "a later activation loads nothing";
    registry.setHost(nullptr);
}

TEST_F(Form7Test, EnterAndUpMoveAlongTheHeader)
{
    open(u"S"_s);
    key(u"Text1"_s, Qt::Key_F5);
    struct Move
    {
        QString from;
        Qt::Key key;
        QString to;
    };
    const QList<Move> moves {
        {u"Text1"_s, Qt::Key_Return, u"Text2"_s},       {u"Text2"_s, Qt::Key_Return, u"Text4"_s},
        {u"Text4"_s, Qt::Key_Return, u"Text70"_s},      {u"Text70"_s, Qt::Key_Return, u"Text5"_s},
        {u"Text5"_s, Qt::Key_Return, u"Text10"_s},      {u"Text10"_s, Qt::Key_Return, u"Text11"_s},
        {u"Combo5"_s, Qt::Key_Return, u"maskedbox3"_s}, {u"maskedbox3"_s, Qt::Key_Return, u"Text21"_s},
        {u"Text21"_s, Qt::Key_Return, u"MaskEdBox1"_s}, {u"MaskEdBox1"_s, Qt::Key_Return, u"Text6"_s},
        {u"Text6"_s, Qt::Key_Return, u"Text7"_s},       {u"Text7"_s, Qt::Key_Up, u"Text6"_s},
        {u"Text6"_s, Qt::Key_Up, u"MaskEdBox1"_s},      {u"Text21"_s, Qt::Key_Up, u"Text7"_s},
        {u"TEXT28"_s, Qt::Key_Up, u"Text7"_s},          {u"TEXT28"_s, Qt::Key_Return, u"Text27"_s},
        {u"Text27"_s, Qt::Key_Return, u"Text54"_s}, // the grid's code editor
    };
    for (const Move &move : moves) {
        SCOPED_TRACE(move.from.toStdString());
        key(move.from, move.key);
        EXPECT_EQ(focusedName(), move.to);
    }
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(Form7Test, AStoredHeaderShownInTheBoxesReadsBackAsItWas)
{
    open(u"A"_s);
    InvoiceHeader h;
    h.key = 734;
    h.mode = DocumentMode::Purchase;
    h.type = InvoiceType::Return;
    h.series = u"ABC"_s;
    h.number = u"0012"_s;
    h.date = QDate(2025, 6, 10);
    h.dispatchDate = QDate(2025, 6, 9);
    h.dispatchNote = u"İ-55"_s;
    h.eInvoiceNo = u"ABC2025000000012"_s;
    h.accountCode = u"T1"_s;
    h.title = u"ÇELİK SANAYİ A.Ş."_s;
    h.address = u"OSB 3. Cad."_s;
    h.district = u"Kemalpaşa"_s;
    h.city = u"İZMİR"_s;
    h.taxOffice = u"Kemalpaşa"_s;
    h.taxNumber = u"1234567890"_s;
    h.currency = Currency::Euro;
    h.rate = m("35.1234");
    h.vatMode = VatMode::Included;
    h.note = u"Ağustos teslimi"_s;
    h.projectCode = u"PRJ1"_s;
    h.workOrderNo = m("17");
    h.specialTax = m("12.5");
    form()->showHeader(h);
    EXPECT_EQ(box(u"Text56"_s)->text(), u"734"_s);
    EXPECT_EQ(box<QComboBox>(u"Combo3"_s)->currentText(), u"İADE"_s);
    EXPECT_EQ(box(u"Text8"_s)->text(), u"35.1234"_s);

    InvoiceHeader expected = h;
    expected.withholdingCode.clear(); // a box of the totals, not of the header
    EXPECT_EQ(form()->shownHeader(), expected);
}
