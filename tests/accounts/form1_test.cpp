// The statement screen driven by keys: activation and hand-backs, corrections and the entry
// screen's close, colouring, F3 marks and invoice jumps, move marks and the slip move,
// searches, the print frame, column widths, opening and closing.
#include "screen_driver.h"
#include "accounts/requests.h"
#include "invoices/requests.h"
#include "accounts/Form1.h"
#include "accounts/receipt_frame.h"
#include "accounts/entry/collection_payment.h"
#include "accounts/entry/entry_lookups.h"
#include "core/data_events.h"
#include "core/handoffs.h"
#include "core/ini.h"
#include "core/ledger_correction.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "statement_fixture.h"
#include "ui/date_box.h"
#include "ui/screen_style.h"
#include "ui/grid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// A screen of a later issue: it keeps what it was shown with.
class StandIn : public QWidget, public ScreenArgsReceiver
{
public:
    void applyArguments(const ScreenArgs &arguments) override { received << arguments; }
    QList<ScreenArgs> received;
    bool refusesClose = false; // a correction kept open: its close is answered No

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refusesClose)
            event->ignore();
        else
            QWidget::closeEvent(event);
    }
};

class Form1Test : public StatementTest
{
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        s.masterConnection = master.db();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.grantAllRights();
        s.currentUserCode = u"AHMET"_s;
        s.firmName = u"DENEME TİCARET"_s;
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        ScreenRegistry::instance().clear();
        ScreenRegistry::instance().setSession(&s);
        handoffs() = Handoffs();
        ledgerCorrection().reset();
    }
    void TearDown() override
    {
        delete form;
        ScreenRegistry::instance().clear();
        for (const QString &name : {statement_hooks::deleteLedgerRow, statement_hooks::correctLedgerRow})
            statementHooks().set(name, {});
        handoffs() = Handoffs();
        ledgerCorrection().reset();
        StatementTest::TearDown();
    }

    void standIns(const QStringList &names)
    {
        for (const QString &name : names)
            ScreenRegistry::instance().registerScreen(name, [](Session &) { return new StandIn; });
    }
    StandIn *shown(const QString &name)
    {
        return dynamic_cast<StandIn *>(ScreenRegistry::instance().find(name));
    }

    void open()
    {
        form = new Form1(s);
        form->resize(1400, 800);
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        QApplication::processEvents();
    }
    template<typename T> T *child(const QString &name) { return form->findChild<T *>(name); }
    QLineEdit *box(const QString &name) { return child<QLineEdit>(name); }
    Grid *grid() { return child<Grid>(u"MSHFlexGrid1"_s); }
    void type(const QString &boxName, const QString &text)
    {
        QLineEdit *b = box(boxName);
        b->setFocus();
        b->setText(text);
        QTest::keyClick(b, Qt::Key_Return);
    }
    void load(const QString &code) { type(u"Text2"_s, code); }
    // The grid row of the ledger row with posting number `posting`.
    int rowOf(const char *posting)
    {
        for (int r = 1; r < grid()->rows(); ++r)
            if (const StatementRow *row = form->rowAt(r); row && row->posting == m(posting))
                return r;
        ADD_FAILURE() << "no row " << posting;
        return 0;
    }
    void onGrid(int row, Qt::Key key)
    {
        grid()->setRow(row);
        grid()->setFocus();
        QTest::keyClick(grid(), key);
    }
    // A click, then the second click of a double click, as the mouse sends them.
    void doubleClick(int row)
    {
        const QModelIndex index = grid()->model()->index(row - 1, 0);
        grid()->scrollTo(index);
        const QPoint at = grid()->visualRect(index).center();
        QTest::mouseClick(grid()->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid()->viewport(), Qt::LeftButton, {}, at);
    }
    void choose(const QString &comboName, int index)
    {
        QComboBox *c = child<QComboBox>(comboName);
        c->setCurrentIndex(index);
        emit c->activated(index);
    }
    QStringList descriptions()
    {
        QStringList out;
        for (const StatementRow &r : form->statement().rows)
            out << r.slip;
        return out;
    }

    // C001: a collection, a sale posted from a shift, another collection.
    void smallAccount()
    {
        card(u"C001"_s);
        card(u"C002"_s, {{u"firmaismi"_s, u"AY TİCARET"_s}});
        ledger(u"C001"_s, {10, u"G-NK-101-0-0-C001-0-0-0"_s, m("500"), {}});
        ledger(u"C001"_s,
               {12,
                u"Ç-ST-103-0-0-C001-S01-0-0"_s,
                m("1200"),
                {{u"s2"_s, money("55")}, {u"miktar"_s, money("10")}, {u"nevi2"_s, u"PRJ1"_s}}});
        ledger(u"C001"_s, {15, u"G-NK-104-0-0-C001-0-0-0"_s, m("200"), {}});
        ledger(u"C002"_s, {3, u"Ç-ST-201-0-0-C002-S01-0-0"_s, m("90"), {}});
    }

    Session s;
    DialogsScope dialogs;
    ServicesScope services;
    Form1 *form = nullptr;
};

} // namespace

TEST_F(Form1Test, APickLoadsItsAccountAndWhatIsBookedForTheShownAccountShowsWithoutActivation)
{
    smallAccount();
    standIns({u"Form185"_s});
    open();
    load(u"C001"_s);
    ASSERT_EQ(form->statement().rows.size(), 3);

    // Booked meanwhile by another screen: the statement shows it once told, for its own account
    // only, and never needs to become the active screen for it.
    struct Booked
    {
        const char *name;
        QStringList accounts;
        int rows;
    };
    const QList<Booked> postings {
        {"another account's posting", {u"C002"_s}, 3},
        {"the shown account's posting", {u"C002"_s, u"C001"_s}, 4},
    };
    ledger(u"C001"_s, {20, u"G-NK-9-0-0-C001-0-0-0"_s, m("1"), {}});
    for (const Booked &c : postings) {
        SCOPED_TRACE(c.name);
        BookedPosting posting;
        posting.kind = u"G-NK"_s;
        posting.accounts = c.accounts;
        dataEvents().tellPostingBooked(posting);
        EXPECT_EQ(form->statement().rows.size(), c.rows);
    }
    ledger(u"C001"_s, {21, u"G-NK-10-0-0-C001-0-0-0"_s, m("1"), {}});
    dataEvents().tellCardChanged(u"musteri"_s, u"C001"_s);
    EXPECT_EQ(form->statement().rows.size(), 5);

    // The account list's pick is this statement's answer: it loads the picked account.
    QTest::keyClick(box(u"Text2"_s), Qt::Key_F4);
    StandIn *list = shown(u"Form185"_s);
    ASSERT_TRUE(list);
    EXPECT_TRUE(ScreenRegistry::instance().answer(list, u"C002"_s));
    EXPECT_EQ(box(u"Text2"_s)->text(), u"C002"_s);
    EXPECT_EQ(form->statement().rows.size(), 1);
    EXPECT_FALSE(ScreenRegistry::instance().answer(list, u"C001"_s)) << "answered once";
    EXPECT_EQ(box(u"Text2"_s)->text(), u"C002"_s);
}

TEST_F(Form1Test, ACollectionBookedElsewhereShowsInTheOpenStatementWhileAnotherWindowIsActive)
{
    for (const char *t : {"kno", "kasa", "dolar", "euro", "bankatanit", "bankahareket", "evrakstok"})
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(QString::fromLatin1(t))));
    ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(u"masrafhareketi"_s)));
    smallAccount();
    open();
    load(u"C001"_s);
    ASSERT_EQ(form->statement().rows.size(), 3);
    const QString balanceBefore = box(u"Text9"_s)->text();

    // Another screen is the one in use; the statement stays behind it, never activated again.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
    ASSERT_FALSE(form->isActiveWindow());

    CollectionOrPayment e;
    e.account = readEntryAccount(shared.db(), u"C001"_s, u"YILDIZ GIDA LTD."_s, u"TL"_s);
    e.currencyConfirmed = true;
    e.date = QDate(2025, 6, 15);
    e.slipNumber = u"T1"_s;
    e.direction = MovementDirection::Giren;
    e.kind = PaymentKind::Cash;
    e.description = u"TAHSİLAT"_s;
    e.amount = u"75"_s;
    e.rate = u"1"_s;
    const EntryResult booked = SaveCollectionOrPayment(e, EntrySession::of(s, now()));
    ASSERT_TRUE(booked.saved()) << booked.message.toStdString();

    EXPECT_FALSE(form->isActiveWindow());
    ASSERT_EQ(form->statement().rows.size(), 4) << "at once, on the booking's own word";
    EXPECT_EQ(form->statement().rows.constLast().slip, u"T1"_s);
    EXPECT_NE(box(u"Text9"_s)->text(), balanceBefore);
}

TEST_F(Form1Test, ACorrectionShowsOnceTheEntryScreenSavedItAndAnOpenOrAbandonedOneChangesNothing)
{
    smallAccount();
    standIns({u"Form5"_s});
    open();
    load(u"C001"_s);
    const QStringList before {u"F101"_s, u"F103"_s, u"F104"_s};

    // Until the row routines are registered, F6 and F7 do nothing and ask nothing.
    onGrid(rowOf("101"), Qt::Key_F6);
    onGrid(rowOf("101"), Qt::Key_F7);
    EXPECT_EQ(shown(u"Form5"_s), nullptr);
    EXPECT_EQ(ledgerCorrection().state(), LedgerCorrection::State::None);
    EXPECT_EQ(descriptions(), before);

    // The correction's opener as the row routines have it: the selected row, removed by its id
    // once unchanged, in the entry screen's save.
    QList<qint64> opened;
    statementHooks().set(statement_hooks::correctLedgerRow, [&](StatementCommand &c) {
        if (!c.row)
            return;
        opened << c.row->id;
        const NamedRow row = c.session.sharedConnection.selectRow(u"evraklar"_s, {{u"id"_s, c.row->id}});
        ASSERT_TRUE(row.found);
        ledgerCorrection().start(CorrectedLedgerRow::fromRow(row.values),
                                 [](const Database &, const Database &db, const CorrectedLedgerRow &old) {
                                     const NamedRow now = db.selectRow(u"evraklar"_s, {{u"id"_s, old.id}});
                                     if (!now.found || !old.matches(now.values))
                                         return u"Kayıt değişmiş"_s;
                                     return db.exec(u"DELETE FROM evraklar WHERE id = ?"_s, {old.id}).error;
                                 });
        ScreenRegistry::instance().show(u"Form5"_s);
    });
    // The entry screen's save: the new row and the old one's removal, one transaction.
    const auto save = [&] {
        const std::optional<CorrectionToken> token = ledgerCorrection().token();
        ASSERT_TRUE(token);
        const QString error = transact(shared.db(), [&] {
            ledger(u"C001"_s, {11, u"G-NK-105-0-0-C001-0-0-0"_s, m("450"), {}});
            return token->remove(firm.db(), shared.db(), token->row);
        });
        ASSERT_TRUE(error.isEmpty()) << qPrintable(error);
        ledgerCorrection().markSaved();
    };
    const auto closeEntry = [] {
        ledgerCorrection().close();
        ScreenRegistry::instance().unload(u"Form5"_s);
        QApplication::processEvents();
    };

    struct Case
    {
        const char *name;
        std::function<void()> steps;
        QStringList rows;
    };
    const QList<Case> cases {
        {"open, a posting of the account booked meanwhile",
         [&] {
             BookedPosting posting;
             posting.accounts = {u"C001"_s};
             dataEvents().tellPostingBooked(posting);
         },
         before},
        {"abandoned", closeEntry, before},
        {"saved",
         [&] {
             save();
             closeEntry();
         },
         {u"F105"_s, u"F103"_s, u"F104"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        onGrid(rowOf("101"), Qt::Key_F6);
        ASSERT_NE(shown(u"Form5"_s), nullptr);
        ASSERT_EQ(ledgerCorrection().state(), LedgerCorrection::State::Open);
        // Another row selected by the time the entry screen is done changes nothing.
        grid()->setRow(rowOf("104"));
        c.steps();
        EXPECT_EQ(descriptions(), c.rows);
        EXPECT_EQ(count(u"evraklar"_s, u"WHERE musterikodu = 'C001'"_s), c.rows.size());
        ledgerCorrection().reset();
        ScreenRegistry::instance().unload(u"Form5"_s);
    }
    EXPECT_EQ(opened.size(), cases.size());
    EXPECT_EQ(box(u"Text9"_s)->text(), u"550.00"_s);
}

TEST_F(Form1Test, F5HandsTheAccountToTheEntryScreenWhoseCloseRefillsTheStatement)
{
    smallAccount();
    standIns({u"Form5"_s});
    open();
    load(u"C001"_s);
    onGrid(1, Qt::Key_F5);
    StandIn *entry = shown(u"Form5"_s);
    ASSERT_TRUE(entry);
    ASSERT_EQ(entry->received.size(), 1);
    const auto *request = requestOf<EntryRequest>(entry->received[0]);
    ASSERT_TRUE(request);
    EXPECT_EQ(*request,
              (EntryRequest {u"C001"_s, u"YILDIZ GIDA LTD."_s, u"500.00"_s, {u"0"_s, u"PRJ1"_s}, u"TL"_s}));

    // The entry screen posts and closes: its row is in the statement once the screen has gone.
    ledger(u"C001"_s, {16, u"G-NK-105-0-0-C001-0-0-0"_s, m("50"), {}});
    ScreenRegistry::instance().unload(u"Form5"_s);
    QApplication::processEvents();
    EXPECT_EQ(form->statement().rows.size(), 4);
    EXPECT_EQ(box(u"Text9"_s)->text(), u"450.00"_s);

    struct Rights
    {
        const char *name;
        std::function<void(Session &)> change;
        QString group;
        bool opens;
    };
    const QList<Rights> cases {
        {"no new-record right", [](Session &x) { x.rightNewRecord = 0; }, {}, false},
        {"locked firm", [](Session &x) { x.firmLocked = 1; }, u"ZEPO"_s, false},
        {"no movements right", [](Session &x) { x.rightMovements = 0; }, {}, false},
        {"group ZEPO needs no movements right", [](Session &x) { x.rightMovements = 0; }, u"ZEPO"_s, true},
        {"no account screen right", [](Session &x) { x.rightAccountScreen = 0; }, {}, false},
    };
    for (const Rights &c : cases) {
        SCOPED_TRACE(c.name);
        ScreenRegistry::instance().unload(u"Form5"_s);
        s.grantAllRights();
        s.firmLocked = 0;
        c.change(s);
        ASSERT_TRUE(shared.db().exec(u"UPDATE musteri SET grup1 = ? WHERE musterino = 'C001'"_s, {c.group}));
        load(u"C001"_s);
        QTest::keyClick(box(u"Text3"_s), Qt::Key_F5);
        EXPECT_EQ(shown(u"Form5"_s) != nullptr, c.opens);
    }
}

TEST_F(Form1Test, ColouringPaintsBandsByDayMonthOrRow)
{
    card(u"K001"_s);
    int n = 0;
    for (const QDate &day : {QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 1, 1), QDate(2025, 1, 2),
                             QDate(2025, 1, 2), QDate(2025, 2, 3)}) {
        ++n;
        ledger(u"K001"_s, {1, u"Ç-ST-%1-0-0-K001-0-0-0"_s.arg(n), m("10"), {{u"tarih"_s, day}}});
    }
    card(u"K002"_s);
    ledger(u"K002"_s, {1, u"Ç-ST-50-0-0-K002-0-0-0"_s, m("10"), {}});
    open();
    const QColor band = statementBandColour();
    const auto painted = [this, &band] {
        QString out;
        for (int r = 1; r < grid()->rows(); ++r) {
            const bool on = grid()->cellBackColor(r, 0) == band;
            out += on ? u'#' : u'.';
            if (on) {
                EXPECT_EQ(grid()->cellBackColor(r, 12), band);
                EXPECT_FALSE(grid()->cellBackColor(r, 10).isValid()) << "hidden columns stay";
            }
        }
        return out;
    };
    struct Case
    {
        int colouring;
        QString k001, k002;
    };
    // The last row of the grid is the empty one.
    const QList<Case> cases {
        {0, u"......."_s, u".."_s},
        {1, u".#.#.#."_s, u".."_s},
        {2, u"...##.."_s, u".."_s},
        {3, u".....#."_s, u".."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.colouring);
        load(u"K001"_s);
        choose(u"Combo4"_s, c.colouring);
        EXPECT_EQ(painted(), c.k001);
        load(u"K002"_s);
        EXPECT_EQ(painted(), c.k002) << "three grid rows are never painted";
    }
}

TEST_F(Form1Test, F3MarksSlipsOfOneKindAndJumpsToTheInvoiceOfAnInvoicedRow)
{
    fixtureAccount();
    standIns({u"Form7"_s});
    open();
    load(u"C001"_s);
    QLabel *hint = child<QLabel>(u"Label62"_s);
    const QString plain = u"F12 : Satıra Özel Açıklama Ekle    F3 :Satır İşaretle"_s;
    const int sale = rowOf("103"), purchase = rowOf("115");

    onGrid(sale, Qt::Key_F3);
    EXPECT_TRUE(grid()->isMarked(sale));
    EXPECT_EQ(form->invoiceMarks().kind, u"Satış"_s);
    EXPECT_EQ(hint->text(), plain + u"    Seçim Tutarı :1,200.00"_s);

    onGrid(purchase, Qt::Key_F3);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Seçim Önceki Fişlere Uygun Değil!"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    EXPECT_FALSE(grid()->isMarked(purchase));

    onGrid(sale, Qt::Key_F3);
    EXPECT_FALSE(grid()->isMarked(sale));
    EXPECT_FALSE(form->invoiceMarks().active);
    EXPECT_EQ(hint->text(), plain);
    onGrid(purchase, Qt::Key_F3);
    EXPECT_TRUE(grid()->isMarked(purchase)) << "the only mark gone, the kind is free again";
    EXPECT_EQ(form->invoiceMarks().kind, u"Alış"_s);

    onGrid(rowOf("101"), Qt::Key_F3);
    EXPECT_EQ(grid()->markedRows(), QList<int> {purchase}) << "a collection is no slip to invoice";

    struct Jump
    {
        const char *posting;
        QString recordNo, mode;
    };
    for (const Jump &j : QList<Jump> {{"109", u"7"_s, u"S"_s}, {"113", u"8"_s, u"A"_s}}) {
        onGrid(rowOf(j.posting), Qt::Key_F3);
        StandIn *invoice = shown(u"Form7"_s);
        ASSERT_TRUE(invoice);
        EXPECT_EQ(requestOf<DocumentPreset>(invoice->received.last())->documentMode, j.mode);
        EXPECT_EQ(handoffs().pickedRecordNo, j.recordNo);
        EXPECT_EQ(handoffs().documentMode, j.mode);
    }
    EXPECT_EQ(dialogs->entries.size(), 1);

    choose(u"Combo4"_s, 1); // any refill
    EXPECT_TRUE(grid()->markedRows().isEmpty());
    EXPECT_FALSE(form->invoiceMarks().active);
}

TEST_F(Form1Test, DoubleClickMarksCollectionsAndGoodsOfTheOwnBranchOnly)
{
    fixtureAccount();
    standIns({u"Form7"_s});
    struct Case
    {
        QString branch;
        const char *posting;
        bool marks;
    };
    const QList<Case> cases {
        {u"-"_s, "101", true}, // G-NK
        {u"-"_s, "103", true}, // Ç-ST
        {u"-"_s, "106", false}, // Ç-NK
        {u"-"_s, "104", true},    {u"ANK"_s, "103", true}, // posted by this branch
        {u"ANK"_s, "101", false}, // posted at MERKEZ
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.posting) + " " + c.branch.toStdString());
        delete form;
        s.firmBranch = c.branch;
        open();
        load(u"C001"_s);
        const int r = rowOf(c.posting);
        doubleClick(r);
        EXPECT_EQ(grid()->isMarked(r), c.marks);
        doubleClick(r);
        EXPECT_FALSE(grid()->isMarked(r));
    }
    EXPECT_FALSE(shown(u"Form7"_s));

    // A "FATURA" row of the summary opens its invoice instead.
    delete form;
    s.firmBranch = u"-"_s;
    open();
    child<QCheckBox>(u"Check1"_s)->click();
    load(u"C001"_s);
    int invoiceRow = 0;
    for (int r = 1; r < grid()->rows() && !invoiceRow; ++r)
        if (const StatementRow *row = form->rowAt(r); row && row->invoice && row->invoiceKey == m("8"))
            invoiceRow = r;
    ASSERT_GT(invoiceRow, 0);
    doubleClick(invoiceRow);
    ASSERT_TRUE(shown(u"Form7"_s));
    EXPECT_EQ(handoffs().pickedRecordNo, u"8"_s);
    EXPECT_EQ(requestOf<DocumentPreset>(shown(u"Form7"_s)->received.last())->documentMode, u"A"_s);

    // An invoice screen that keeps its correction open stays on it: no other invoice is asked.
    StandIn *invoice = shown(u"Form7"_s);
    invoice->refusesClose = true;
    handoffs().pickedRecordNo.clear();
    doubleClick(invoiceRow);
    EXPECT_EQ(shown(u"Form7"_s), invoice);
    EXPECT_EQ(invoice->received.size(), 1);
    EXPECT_TRUE(handoffs().pickedRecordNo.isEmpty());
    invoice->refusesClose = false;
}

TEST_F(Form1Test, MarkedSlipsMoveToThePickedAccount)
{
    smallAccount();
    insertRow(firm.db(), u"satdetay"_s,
              {{u"evr"_s, money("55")},
               {u"fis"_s, u"F103"_s},
               {u"mkod"_s, u"C001"_s},
               {u"tutar"_s, money("1200")},
               {u"miktar"_s, money("10")}});
    standIns({u"Form185"_s});
    open();
    load(u"C001"_s);
    doubleClick(rowOf("101"));
    doubleClick(rowOf("103"));

    dialogs->answers = {Answer::Yes};
    child<QToolButton>(u"fisaktar"_s)->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"Seçilen Fişler Farklı bir Hesaba Aktarılacaktır! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
    EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
    ASSERT_TRUE(shown(u"Form185"_s)) << "the account picker";
    EXPECT_EQ(handoffs().pickedAccountCode, QString());

    EXPECT_TRUE(ScreenRegistry::instance().answer(shown(u"Form185"_s), u"C002"_s)); // the picker's choice
    EXPECT_EQ(box(u"Text2"_s)->text(), u"C001"_s) << "the source account is shown again";
    EXPECT_EQ(descriptions(), QStringList {u"F104"_s});
    EXPECT_EQ(count(u"evraklar"_s, u"WHERE musterikodu = 'C002'"_s), 3);
    EXPECT_EQ(
        firm.db().scalar(u"SELECT count(*) FROM user_log WHERE islem_tipi = ?"_s, {u"FİŞ TAŞI"_s}).toInt(),
        2);
    EXPECT_EQ(firm.db().scalar(u"SELECT mkod FROM satdetay"_s).toString(), u"C002"_s);
    const auto cached = [this](const char *code) {
        return ToMoney(
            shared.db()
                .scalar(u"SELECT bakiye FROM musteri WHERE musterino = ?"_s, {QString::fromLatin1(code)})
                .value);
    };
    EXPECT_EQ(cached("C001"), m("-200"));
    EXPECT_EQ(cached("C002"), m("790"));
    EXPECT_EQ(box(u"Text9"_s)->text(), u"-200.00"_s);

    // A No leaves the marks where they are and the picker closed.
    ScreenRegistry::instance().unload(u"Form185"_s);
    load(u"C001"_s);
    doubleClick(rowOf("104"));
    dialogs->answers = {Answer::No};
    child<QToolButton>(u"fisaktar"_s)->click();
    EXPECT_FALSE(shown(u"Form185"_s));
    EXPECT_TRUE(grid()->isMarked(rowOf("104")));
}

TEST(StatementRights, TheSlipMoveNeedsTheCorrectionAndAccountScreenRights)
{
    struct Case
    {
        const char *name;
        std::function<void(Session &)> change;
        bool allowed;
    };
    const QList<Case> cases {
        {"every right", [](Session &) {}, true},
        {"locked firm", [](Session &x) { x.firmLocked = 1; }, false},
        {"no correction right", [](Session &x) { x.rightEdit = 0; }, false},
        {"no account screen right", [](Session &x) { x.rightAccountScreen = 0; }, false},
        {"no branches, no delete right", [](Session &x) { x.rightDelete = 0; }, true},
        {"head office without the delete right",
         [](Session &x) {
             x.firmBranch = u"MERKEZ"_s;
             x.rightDelete = 0;
         },
         false},
        {"branch without the delete right",
         [](Session &x) {
             x.firmBranch = u"ANK"_s;
             x.rightDelete = 0;
         },
         false},
        {"branch with the delete right", [](Session &x) { x.firmBranch = u"ANK"_s; }, true},
    };
    for (const Case &c : cases) {
        Session x;
        x.grantAllRights();
        c.change(x);
        EXPECT_EQ(slipMoveAllowed(x), c.allowed) << c.name;
    }
}

TEST_F(Form1Test, SearchGoesUpwardsFromTheBottomAndSaysWhenNothingIsLeft)
{
    card(u"S001"_s);
    const QStringList texts {u"Vida"_s, u"Somun vida"_s, u"Vida uzun"_s, u"Pul"_s, u"Vidalı kutu"_s};
    for (int i = 0; i < texts.size(); ++i)
        ledger(u"S001"_s,
               {i + 1, u"Ç-ST-%1-0-0-S001-0-0-0"_s.arg(700 + i), m("10"), {{u"stokismi"_s, texts[i]}}});
    open();
    load(u"S001"_s);
    child<QPushButton>(u"kntara"_s)->click();
    ASSERT_TRUE(child<QFrame>(u"Frame19"_s)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), box(u"Text31"_s));
    type(u"Text31"_s, u"Vida"_s);
    EXPECT_EQ(grid()->row(), 5) << "the bottom-most match first";
    QPushButton *find = child<QPushButton>(u"CM88"_s);
    find->click();
    EXPECT_EQ(grid()->row(), 3) << "case-sensitive: \"Somun vida\" is passed over";
    find->click();
    EXPECT_EQ(grid()->row(), 1);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    find->click();
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Bulunamadı"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    find->click();
    EXPECT_EQ(grid()->row(), 5) << "after a miss the search starts from the bottom again";

    child<QRadioButton>(u"Option5"_s)->setChecked(true);
    box(u"Text31"_s)->setText(u"F702"_s);
    find->click();
    EXPECT_EQ(grid()->row(), 3);

    child<QRadioButton>(u"Option8"_s)->setChecked(true);
    child<QRadioButton>(u"Option6"_s)->setChecked(true);
    box(u"Text31"_s)->setText(u"Pul"_s);
    find->click();
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[1].text, u"S001--04/01/2025--\r\n"_s);
    EXPECT_EQ(dialogs->entries[1].icon, Icon::None);

    QTest::keyClick(box(u"Text31"_s), Qt::Key_Escape);
    EXPECT_FALSE(child<QFrame>(u"Frame19"_s)->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid());
}

TEST_F(Form1Test, GoToDateSelectsTheFirstRowOfTheDay)
{
    fixtureAccount();
    open();
    load(u"C001"_s);
    child<QPushButton>(u"Command24"_s)->click();
    QFrame *panel = child<QFrame>(u"Frame15"_s);
    ASSERT_TRUE(panel->isVisible());
    DateBox *day = child<DateBox>(u"MaskEdBox5"_s);
    EXPECT_EQ(QApplication::focusWidget(), day);
    day->setDate(QDate(2025, 1, 24));
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_TRUE(panel->isVisible()) << "no row that day";
    day->setDate(QDate(2025, 1, 25));
    QTest::keyClick(day, Qt::Key_Return);
    EXPECT_FALSE(panel->isVisible());
    EXPECT_EQ(grid()->row(), rowOf("108"));
    EXPECT_EQ(grid()->col(), 0);
}

TEST_F(Form1Test, PrintFrameOpensOnlyOverMovementsAndPrintsTheChosenLayout)
{
    installResources();
    card(u"E001"_s);
    fixtureAccount();
    QStringList previews;
    QStringList documents;
    services->presentReport = [&previews](const reports::ReportDocument &doc, reports::Destination) {
        previews << doc.title();
        return true;
    };
    services->openDocument = [&documents](const QString &path) {
        documents << path;
        return true;
    };
    open();
    QFrame *frame = child<QFrame>(u"Frame1"_s);
    load(u"E001"_s);
    QTest::keyClick(box(u"Text2"_s), Qt::Key_F9);
    EXPECT_FALSE(frame->isVisible()) << "an account without movements";

    load(u"C001"_s);
    QTest::keyClick(grid(), Qt::Key_F9);
    ASSERT_TRUE(frame->isVisible());
    DateBox *from = child<DateBox>(u"maskedbox1"_s), *to = child<DateBox>(u"MASKEDBOX2"_s);
    EXPECT_EQ(from->date(), QDate(2025, 1, 1));
    EXPECT_EQ(to->date(), QDate(2025, 6, 15));
    EXPECT_TRUE(child<QRadioButton>(u"Option1"_s)->isChecked());
    EXPECT_EQ(child<QComboBox>(u"Combo7"_s)->currentText(), u"TL"_s);
    EXPECT_EQ(QApplication::focusWidget(), from);

    to->setDate(QDate(2025, 1, 20));
    QTest::keyClick(from, Qt::Key_Return);
    EXPECT_EQ(to->date(), QDate(2025, 6, 15)) << "Enter in the start date puts today into the end date";
    EXPECT_EQ(QApplication::focusWidget(), to);
    QTest::keyClick(to, Qt::Key_Return);
    EXPECT_EQ(previews, QStringList {u"CARİ HESAP EKSTRESİ"_s});
    EXPECT_FALSE(frame->isVisible());

    // A PDF asked for with a grouped layout prints it as usual, and the next list is no PDF.
    QTest::keyClick(grid(), Qt::Key_F9);
    child<QRadioButton>(u"Option2"_s)->setChecked(true);
    child<QToolButton>(u"yaz_pdf"_s)->click();
    EXPECT_EQ(previews.last(), u"CARİ HESAP EKSTRESİ (GRUPLU)"_s);
    EXPECT_TRUE(documents.isEmpty());
    QTest::keyClick(grid(), Qt::Key_F9);
    child<QToolButton>(u"cyaz"_s)->click();
    EXPECT_EQ(previews.size(), 3);
    EXPECT_TRUE(documents.isEmpty());
    QTest::keyClick(grid(), Qt::Key_F9);
    child<QToolButton>(u"yaz_pdf"_s)->click();
    ASSERT_EQ(documents.size(), 1);
    // Kept in the program folder's output folder, and the user is told where.
    const QString pdf = home.file(u"ciktilar/cari_ekstre_C001.pdf"_s);
    EXPECT_EQ(documents[0], pdf);
    EXPECT_TRUE(QFileInfo(pdf).size() > 0);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Dosya Kaydedildi: "_s + pdf);

    // Excel: the range's rows with the balance before it.
    QTest::keyClick(grid(), Qt::Key_F9);
    from->setDate(QDate(2025, 1, 15));
    child<QToolButton>(u"Cmd_excelprn"_s)->click();
    ASSERT_EQ(documents.size(), 2);
    EXPECT_FALSE(frame->isVisible());
    Workbook book;
    ASSERT_TRUE(book.open(documents[1]));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(ToMoney(book.cell(9, 5)), m("700"));
    EXPECT_EQ(book.cell(11, 1).toDate(), QDate(2025, 1, 15));
    EXPECT_TRUE(documents[1].startsWith(home.file(u"ciktilar/cari_extre-"_s))) << documents[1].toStdString();
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[1].text, u"Dosya Kaydedildi: "_s + documents[1]);

    // A machine whose viewer does not start: the message names the file instead of silence.
    services->openDocument = [](const QString &) { return false; };
    QTest::keyClick(grid(), Qt::Key_F9);
    child<QToolButton>(u"yaz_pdf"_s)->click();
    ASSERT_EQ(dialogs->entries.size(), 3);
    EXPECT_TRUE(dialogs->entries[2].text.startsWith(u"Dosya Kaydedildi: "_s + pdf + u"\nDosya açılamadı"_s))
        << dialogs->entries[2].text.toStdString();
    EXPECT_EQ(dialogs->entries[2].icon, Icon::Warning);

    QTest::keyClick(grid(), Qt::Key_F9);
    QTest::keyClick(from, Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    EXPECT_EQ(QApplication::focusWidget(), grid());
}

TEST_F(Form1Test, F11KeepsTheWidthsOfTheShownColumns)
{
    smallAccount();
    open();
    load(u"C001"_s);
    grid()->setColWidth(2, 3000);
    grid()->setColWidth(7, 900);
    QTest::keyClick(grid(), Qt::Key_F11);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Sütun Genişlikleri Kaydedildi."_s);
    EXPECT_EQ(dialogs->entries[0].title, u"Ok"_s);
    const QString file = columnWidthsIni();
    EXPECT_EQ(ReadIniValue(u"Cari"_s, u"Aciklama"_s, file), u"3000"_s);
    EXPECT_EQ(ReadIniValue(u"Cari"_s, u"Borc"_s, file), u"900"_s);
    // The due dates' column as it opened: wide enough for a whole date.
    const int due = ReadIniValue(u"Cari"_s, u"Vade"_s, file).toInt();
    EXPECT_GE(twipsToPixels(due), grid()->fontMetrics().horizontalAdvance(u"13/12/2026"_s));
    QFile ini(file);
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    EXPECT_EQ(ini.readAll().count('='), 11) << "columns 0 to 9 and 12";

    delete form;
    open();
    EXPECT_EQ(grid()->colWidth(2), 3000);
    EXPECT_EQ(grid()->colWidth(7), 900);
    EXPECT_EQ(grid()->colWidth(11), 0) << "the code column stays hidden";
}

TEST_F(Form1Test, OpenedWithAnAccountAndClosedItBringsTheCardBackAndEmptiesTheMailboxes)
{
    smallAccount();
    standIns({u"Form2"_s});
    ScreenRegistry &registry = ScreenRegistry::instance();
    registry.add<Form1>(u"Form1"_s);
    handoffs().pickedAccountCode = u"C002"_s; // left by someone else
    auto *statement = qobject_cast<Form1 *>(registry.show(u"Form1"_s, AccountStatementPreset {u"C001"_s}));
    ASSERT_TRUE(statement);
    QApplication::processEvents();
    EXPECT_EQ(statement->findChild<QLineEdit *>(u"Text2"_s)->text(), u"C001"_s);
    EXPECT_EQ(statement->statement().rows.size(), 3);
    EXPECT_EQ(statement->windowTitle(), u"CARİ İŞLEMLER"_s);

    registry.show(u"Form2"_s);
    StandIn *card = shown(u"Form2"_s);
    const qsizetype shows = card->received.size();
    Handoffs &h = handoffs();
    h.callerTag = u"KD"_s;
    h.pickedStockCode = u"S1"_s;
    h.pickedRecordNo = u"7"_s;
    h.documentMode = u"K"_s;
    h.accountListGroup1 = u"TOPTAN"_s;
    statement->close();
    EXPECT_EQ(card->received.size(), shows + 1) << "the card comes to the front again";
    for (const QString &left : {h.callerTag, h.pickedStockCode, h.pickedRecordNo, h.documentMode,
                                h.accountListGroup1, h.pickedAccountCode})
        EXPECT_TRUE(left.isEmpty()) << left.toStdString();
}

TEST_F(Form1Test, HeaderBoxesChooseTheAccount)
{
    smallAccount();
    standIns({u"Form185"_s, u"Form2"_s});
    open();
    // Enter in an empty code box goes on to the title.
    type(u"Text2"_s, QString());
    EXPECT_EQ(QApplication::focusWidget(), box(u"Text3"_s));
    // F4 asks the account list with what was typed.
    box(u"Text3"_s)->setText(u"YILDIZ"_s);
    QTest::keyClick(box(u"Text3"_s), Qt::Key_F4);
    ASSERT_TRUE(shown(u"Form185"_s));
    EXPECT_EQ(handoffs().callerTag, u"FR"_s);
    EXPECT_EQ(handoffs().pickedAccountCode, u"YILDIZ"_s);

    load(u"C001"_s);
    EXPECT_EQ(box(u"Text3"_s)->text(), u"YILDIZ GIDA LTD."_s);
    QTest::keyClick(box(u"Text2"_s), Qt::Key_End);
    EXPECT_TRUE(shown(u"Form2"_s));
    EXPECT_EQ(handoffs().pickedAccountCode, u"C001"_s);

    QTest::keyClick(box(u"Text2"_s), Qt::Key_Delete);
    EXPECT_TRUE(box(u"Text3"_s)->text().isEmpty());
    EXPECT_EQ(child<QLabel>(u"Label9"_s)->text(), u"Kayıt Sayısı : 0"_s);
    EXPECT_FALSE(form->accountLoaded());
    // The exact title of the card loaded last loads it again.
    type(u"Text3"_s, u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(box(u"Text2"_s)->text(), u"C001"_s);
    EXPECT_EQ(child<QLabel>(u"Label9"_s)->text(), u"Kayıt Sayısı : 3"_s);
}

// A code looked up beside held ledger rows: one box, the code typed stays, no figures or count it did
// not read; once the lock ends the same Enter shows the account.
TEST_F(Form1Test, ACodeLookedUpBesideHeldLedgerRowsSaysItOnceAndKeepsTheCode)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    card(u"C001"_s);
    ledger(u"C001"_s, {3, u"S-ST-1"_s, m("120")});
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    s.sharedConnection = Database::open(testServer(), shared.db().name());
    open();
    {
        Database holder = holdingTable(shared.db().name(), u"evraklar"_s);
        const ExpectedSqlFailures held;
        dialogs->shown = [&](const ScriptedDialogs::Entry &) { shootScreen(form, u"cari-bekleme.png"_s); };
        load(u"C001"_s);
        dialogs->shown = {};
        shootScreen(form, u"cari-reddedildi.png"_s);
        holder.rollback();
    }
    ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
    EXPECT_TRUE(dialogs->texts().first().contains(u"evraklar tablosu başka bir oturumun kilidinde"_s));
    EXPECT_EQ(box(u"Text2"_s)->text(), u"C001"_s);
    for (const char *figure : {"Text7", "Text8", "Text9"})
        EXPECT_EQ(box(QString::fromLatin1(figure))->text(), QString()) << figure;
    EXPECT_EQ(child<QLabel>(u"Label9"_s)->text(), u"Kayıt Sayısı :"_s);
    endOfUserStep();
    dialogs->entries.clear();
    load(u"C001"_s);
    shootScreen(form, u"cari-sonra.png"_s);
    EXPECT_EQ(box(u"Text3"_s)->text(), u"YILDIZ GIDA LTD."_s);
    EXPECT_EQ(box(u"Text9"_s)->text(), u"120.00"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}

// "Tahsilat Fişi" away from a receipt row takes the next receipt number and shows it in the frame over
// the statement, the amount box next: what it wrote is in sight.
TEST_F(Form1Test, TheCollectionReceiptButtonShowsTheNumberItTook)
{
    accounts::registerReceipts();
    card(u"C001"_s);
    ledger(u"C001"_s, {3, u"S-ST-1"_s, m("120")});
    open();
    load(u"C001"_s);
    child<QPushButton>(u"Command10"_s)->click();
    QApplication::processEvents();
    auto *frame = child<QFrame>(u"Frame7"_s);
    ASSERT_TRUE(frame);
    shootScreen(form, u"tahsilat-fisi.png"_s);
    EXPECT_TRUE(frame->isVisible());
    EXPECT_TRUE(form->rect().contains(frame->geometry())) << "within the statement";
    EXPECT_TRUE(box(u"Text42"_s)->hasFocus());
    bool number = false;
    const int first = box(u"Text42"_s)->text().toInt(&number);
    EXPECT_TRUE(number) << box(u"Text42"_s)->text().toStdString();
    // Each press takes a number of its own: the next one shows the next.
    QTest::keyClick(box(u"Text42"_s), Qt::Key_Escape);
    EXPECT_FALSE(frame->isVisible());
    child<QPushButton>(u"Command10"_s)->click();
    QApplication::processEvents();
    EXPECT_EQ(box(u"Text42"_s)->text(), QString::number(first + 1));
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u" | "_s).toStdString();
}
