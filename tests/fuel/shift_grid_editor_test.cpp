// The shift details grid driven by keys: typing and following amounts, Enter's order, lines
// filled from their cards, the risk limit with its notice, and the payment panels.
#include "core/ini.h"
#include "core/paths.h"
#include "fake_http_server.h"
#include "fuel/shift/shift_fills.h"
#include "fuel/shift/shift_grid_editor.h"
#include "fuel/shift/shift_risk.h"
#include "postings/ledger_row_code.h"
#include "shift_details_fixture.h"
#include "sms_packets.h"
#include "typed_amounts.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);
const QString limitMessage = u"BU MÜŞTERİNİN RİSK LİMİTİNİ AŞIYORSUNUZ! \r\n"
                             "                  MÜŞTERİNİN BAKİYESİ : 4,000.00\r\n"
                             "                  MÜŞTERİNİN LİMİTİ     : 5,000.00"_s;

class ShiftEditorTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        for (const char *t : {"masraflar", "parametre", "sms_senaryolar"})
            ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"musteri", "evraklar", "bankatanit"})
            ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
        ASSERT_TRUE(firm().insertRow(u"parametre"_s, {{u"doviz"_s, 0}}).ok);
        session().amountDecimals = 2;
        addCustomer(u"C1"_s, 4000, 5000);
        addItem(u"YAG"_s, u"MADENİ YAĞ"_s, 40);
    }

    void addCustomer(const QString &code, int balance, int limit, const QString &blackList = u"H"_s)
    {
        ASSERT_TRUE(shared()
                        .insertRow(u"musteri"_s,
                                   {{u"musterino"_s, code},
                                    {u"adsoyad"_s, u"MÜŞTERİ "_s + code},
                                    {u"kara"_s, blackList},
                                    {u"bakiye"_s, moneyParam(Money::fromInt(balance))},
                                    {u"risklimiti"_s, moneyParam(Money::fromInt(limit))}})
                        .ok);
    }
    void addItem(const QString &code, const QString &group, int price)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, code},
                                    {u"stokismi"_s, u"ÜRÜN "_s + code},
                                    {u"grubu1"_s, group},
                                    {u"satis fiyati1"_s, moneyParam(Money::fromInt(price))},
                                    {u"satis fiyati2"_s, moneyParam(Money::fromInt(price + 1))}})
                        .ok);
    }
    // A ledger row of `account` on `date`.
    void addLedger(const QString &account, const QDate &date, const QVariantMap &values)
    {
        QVariantMap row {{u"musterikodu"_s, account}, {u"tarih"_s, dayParam(date)}};
        for (auto it = values.begin(); it != values.end(); ++it)
            row.insert(it.key(), it.value());
        ASSERT_TRUE(shared().insertRow(u"evraklar"_s, row).ok);
    }
    void collect(const QString &account, int amount)
    {
        addDetail(1, 900 + amount, kindText(ShiftDetailKind::Collection),
                  {{u"mkod"_s, account},
                   {u"vardiye"_s, u"SABAH"_s},
                   {u"tarih"_s, dayParam(day)},
                   {u"tutar"_s, moneyParam(Money::fromInt(amount))}});
    }

    // A new entry of `kind` with its first line, numbered 101, the cursor at its start.
    void start(ShiftDetailKind kind)
    {
        s = ShiftScreen();
        s.state.newEntryMode = true;
        s.state.currentKind = kind;
        s.header = shift(u"SABAH"_s, day);
        s.banner = ShiftBanner::NewEntry;
        QStringList first(shiftGridColumnCount);
        first[0] = u"101"_s;
        s.rows = {first};
        editor.enterCell(s, 0, 0);
    }
    // Keys typed into the grid: text characters, or Qt keys.
    void type(const QString &text)
    {
        for (const QChar c : text)
            editor.keyDown(ctx, s, {0, QString(c)});
    }
    EditorReply key(int k) { return editor.keyDown(ctx, s, {k, QString()}); }
    EditorReply enter() { return key(Qt::Key_Return); }
    QString cell(int column, int row = 0) const { return s.rows.value(row).value(column); }

    RecordedWork work;
    ShiftScreenContext ctx {session(), {}, work};
    ShiftScreen s;
    ShiftGridEditor editor {session()};
    DialogsScope dialogs;
};

TEST_F(ShiftEditorTest, ALubeOilSaleIsTypedByItsQuantityAndSkipsTheRiskCheck)
{
    addCustomer(u"C2"_s, 0, 100); // 200 would pass its limit, were it checked here
    start(ShiftDetailKind::LubeOilSale);
    enter();
    type(u"c2"_s);
    enter();
    EXPECT_EQ(cell(2), u"MÜŞTERİ C2"_s);
    EXPECT_EQ(s.currentColumn, 3);
    EXPECT_EQ(editor.editor, CellEditor::Plate);
    editor.plateEnter(ctx, s);
    EXPECT_EQ(s.currentColumn, 5);
    type(u"yag"_s);
    enter();
    EXPECT_EQ((QStringList {cell(6), cell(7), cell(8), cell(9)}),
              (QStringList {u"ÜRÜN YAG"_s, u"1.00"_s, u"40.0000"_s, u"40.00"_s}));
    EXPECT_EQ(s.currentColumn, 7);
    type(u"5"_s);
    EXPECT_EQ(cell(9), u"200.00"_s);
    enter();
    EXPECT_EQ(s.currentColumn, 10);
    EXPECT_EQ(editor.editor, CellEditor::Description);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(s.total, Money::fromInt(200));
}

TEST_F(ShiftEditorTest, ACreditSaleIsTypedByItsAmountAndCheckedAgainstTheLimit)
{
    start(ShiftDetailKind::CreditSale);
    s.rows[0][1] = u"C1"_s;
    s.rows[0][2] = u"MÜŞTERİ C1"_s;
    editor.enterCell(s, 0, 5);
    type(u"YAG"_s);
    enter();
    EXPECT_EQ(s.currentColumn, 9);
    type(u"1000"_s);
    EXPECT_EQ(cell(7), u"25.00"_s);
    enter();
    // 4000 + 1000 reaches the limit of 5000 exactly, which passes.
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(s.currentColumn, 10);
    EXPECT_EQ(editor.editor, CellEditor::Description);
    EXPECT_EQ(cell(13), u"1000"_s);

    // A cent more: refused without the right to pass, the account taken off, the amount kept.
    editor.enterCell(s, 0, 9);
    type(u"1000.01"_s);
    enter();
    EXPECT_EQ(dialogs->texts(), QStringList {limitMessage});
    EXPECT_EQ(dialogs->entries.first().icon, Icon::Critical);
    EXPECT_EQ(s.currentColumn, 9);
    EXPECT_EQ(cell(1) + cell(2), QString());

    session().rightDelete = -1;
    s.rows[0][1] = u"C1"_s;
    s.rows[0][2] = u"MÜŞTERİ C1"_s;
    enter();
    EXPECT_EQ(dialogs->texts().size(), 2);
    EXPECT_EQ(s.currentColumn, 10);
    EXPECT_EQ(cell(1), u"C1"_s);
}

TEST_F(ShiftEditorTest, TheRiskLimitCountsTheShiftsCollectionsAndOnlyAPositiveLimit)
{
    addCustomer(u"C3"_s, 4000, 5000);
    collect(u"C3"_s, 300);
    addDetail(1, 5, kindText(ShiftDetailKind::Collection), // another shift's collection
              {{u"mkod"_s, u"C3"_s}, {u"vardiye"_s, u"AKŞAM"_s}, {u"tarih"_s, dayParam(day)}});
    addCustomer(u"C0"_s, 9000, 0);
    struct Case
    {
        QString code;
        QString amount;
        RiskVerdict verdict;
    };
    const Case cases[] = {
        {u"C1"_s, u"1000"_s, RiskVerdict::Passes},  {u"C1"_s, u"1000.01"_s, RiskVerdict::Refused},
        {u"C3"_s, u"1300"_s, RiskVerdict::Passes},  {u"C3"_s, u"1300.01"_s, RiskVerdict::Refused},
        {u"C0"_s, u"99999"_s, RiskVerdict::Passes}, {u"YOK"_s, u"99999"_s, RiskVerdict::Passes},
    };
    for (const Case &c : cases) {
        QString error;
        EXPECT_EQ(CheckRiskLimit(session(), u"SABAH"_s, day, c.code, QString(), ToMoney(c.amount),
                                 LimitNotice::None, &error),
                  c.verdict)
            << c.code.toStdString() << " " << c.amount.toStdString();
        EXPECT_EQ(error, QString());
    }
    session().rightDelete = -1;
    EXPECT_EQ(CheckRiskLimit(session(), u"SABAH"_s, day, u"C1"_s, QString(), Money::fromInt(2000)),
              RiskVerdict::Warned);
}

TEST_F(ShiftEditorTest, TypingKeepsTheCellTextAndItsPlainTwin)
{
    start(ShiftDetailKind::Collection);
    editor.enterCell(s, 0, 5);
    type(u"12,5"_s); // the keypad's comma stays as typed and reads as the decimal sign
    EXPECT_EQ((QStringList {cell(5), cell(9), editor.cellEditBuffer}),
              (QStringList {u"12.50"_s, u"12.5"_s, u"12,5"_s}));
    for (int i = 0; i < 4; ++i)
        key(Qt::Key_Backspace);
    EXPECT_EQ((QStringList {cell(5), cell(9)}), (QStringList {u"0.00"_s, u"0"_s}));
    editor.enterCell(s, 0, 1);
    type(u"şile-i"_s);
    EXPECT_EQ(cell(1), u"ŞİLE-İ"_s);

    // Outside an entry the keys type nothing.
    s.state.newEntryMode = false;
    type(u"9"_s);
    EXPECT_EQ(cell(1), u"ŞİLE-İ"_s);
}

TEST_F(ShiftEditorTest, ANumberCellReadsByTheAmountRuleAndEnterSaysWhyItDoesNot)
{
    const QString heading = LayoutShiftGrid(ShiftDetailKind::Collection, 1).at(5).caption;
    for (const TypedAmountCase &c : typedAmountCases()) {
        SCOPED_TRACE(c.typed.toStdString());
        start(ShiftDetailKind::Collection);
        editor.enterCell(s, 0, 5);
        dialogs->entries.clear();
        type(c.typed);
        // A shift line takes a minus (a correction of the shift).
        if (const std::optional<Money> reads = c.readIn(4, true)) {
            EXPECT_EQ(cell(9), reads->toPlainString());
            EXPECT_EQ(editor.numberProblem(s), QString());
            continue;
        }
        EXPECT_EQ(cell(5), c.typed.toUpper()) << "shown as typed";
        EXPECT_EQ(cell(9), QString()) << "nothing of the line changes, whatever a part of it read as";
        enter();
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_TRUE(dialogs->entries[0].text.startsWith(heading + u": \""_s))
            << dialogs->texts().join(u""_s).toStdString();
        EXPECT_EQ(s.currentColumn, 5) << "Enter goes nowhere";
        editor.enterCell(s, 0, 4);
        EXPECT_EQ(cell(5), QString()) << "left, the cell shows again what it held";
    }
}

TEST_F(ShiftEditorTest, F1TellsTheBalanceAndF4OpensTheListOfTheCell)
{
    start(ShiftDetailKind::CreditSale);
    s.rows[0][1] = u"C1"_s;
    s.rows[0][2] = u"MÜŞTERİ C1"_s;
    editor.enterCell(s, 0, 1);
    key(Qt::Key_F1);
    EXPECT_EQ(dialogs->texts(), QStringList {u"MÜŞTERİ C1\r\nBAKİYE : 4,000.00"_s});
    s.rows[0][1] = u"YOK"_s;
    key(Qt::Key_F1);
    EXPECT_EQ(dialogs->texts().size(), 1) << "no card, no balance";

    struct Case
    {
        ShiftDetailKind kind;
        int column;
        ShiftLookup list;
    };
    const Case cases[] = {
        {ShiftDetailKind::CreditSale, 2, ShiftLookup::Accounts},
        {ShiftDetailKind::CashPaidOut, 1, ShiftLookup::Accounts},
        {ShiftDetailKind::OtherSale, 6, ShiftLookup::Stock},
        {ShiftDetailKind::IncomeExpense, 1, ShiftLookup::IncomeExpense},
        {ShiftDetailKind::Staff, 2, ShiftLookup::Staff},
        {ShiftDetailKind::Collection, 5, ShiftLookup::None},
    };
    for (const Case &c : cases) {
        start(c.kind);
        s.currentColumn = c.column;
        EXPECT_EQ(key(Qt::Key_F4).lookup, c.list) << int(c.kind) << "/" << c.column;
    }
    s.state.newEntryMode = false;
    s.currentColumn = 1;
    EXPECT_EQ(key(Qt::Key_F4).lookup, ShiftLookup::None) << "outside an entry";
}

TEST_F(ShiftEditorTest, TheEndOfALineStartsTheNextVoucherExceptInACorrection)
{
    ASSERT_TRUE(
        firm()
            .insertRow(
                u"masraflar"_s,
                {{u"masrafkodu"_s, u"M1"_s}, {u"masrafismi"_s, u"ELEKTRİK"_s}, {u"grubu"_s, u"GİDER"_s}})
            .ok);
    start(ShiftDetailKind::IncomeExpense);
    enter();
    type(u"M1"_s);
    enter();
    EXPECT_EQ((QStringList {cell(2), cell(14)}), (QStringList {u"ELEKTRİK"_s, u"GİDER"_s}));
    EXPECT_EQ(editor.editor, CellEditor::Description);
    editor.descriptionEnter(ctx, s);
    type(u"75"_s);
    enter();
    ASSERT_EQ(s.rows.size(), 2);
    EXPECT_EQ(cell(0, 1), u"102"_s);
    EXPECT_EQ((std::pair {s.currentRow, s.currentColumn}), (std::pair {1, 0}));
    EXPECT_EQ(s.total, Money::fromInt(75));

    s.state.newEntryMode = false;
    s.state.editMode = true;
    editor.enterCell(s, 1, 4);
    enter();
    EXPECT_EQ(s.rows.size(), 2);
    EXPECT_EQ(s.currentColumn, 4);
}

TEST_F(ShiftEditorTest, InsertCopiesTheLineAboveOnlyFromTheSecondLineOfANewEntry)
{
    start(ShiftDetailKind::CreditSale);
    s.rows[0][1] = u"C1"_s;
    editor.enterCell(s, 0, 1);
    key(Qt::Key_Insert);
    EXPECT_EQ(cell(2), QString()) << "the first line has nothing above it";
    s.rows << QStringList(shiftGridColumnCount);
    editor.enterCell(s, 1, 1);
    s.state.newEntryMode = false;
    s.state.editMode = true;
    key(Qt::Key_Insert);
    EXPECT_EQ(cell(1, 1), QString());
    s.state.editMode = false;
    s.state.newEntryMode = true;
    key(Qt::Key_Insert);
    EXPECT_EQ((QStringList {cell(1, 1), cell(2, 1)}), (QStringList {u"C1"_s, u"MÜŞTERİ C1"_s}));
    EXPECT_EQ(s.currentColumn, 3);
}

TEST_F(ShiftEditorTest, TheVoucherDateTakesOnlyTheShiftDayAndTheNext)
{
    start(ShiftDetailKind::CreditSale);
    editor.enterCell(s, 0, 20);
    ASSERT_EQ(editor.editor, CellEditor::Date);
    EXPECT_EQ(cell(20), u"05/03/2025"_s);
    for (const QDate &d : {day.addDays(2), day.addDays(-1)}) {
        editor.dateChanged(s, d);
        editor.dateEnter(ctx, s);
        EXPECT_EQ(editor.editor, CellEditor::Date) << d.toString().toStdString();
        EXPECT_EQ(s.rows.size(), 1);
    }
    editor.dateChanged(s, day.addDays(1));
    editor.dateEnter(ctx, s);
    EXPECT_EQ(cell(20), u"06/03/2025"_s);
    EXPECT_EQ(s.rows.size(), 2);
}

TEST_F(ShiftEditorTest, AnItemsPriceAndGroupComeFromItsCardAndTheLastSale)
{
    addItem(u"SU"_s, u"MARKET"_s, 3);
    start(ShiftDetailKind::OtherSale);
    s.rows[0][1] = u"C1"_s;
    QStringList &l = s.rows[0];
    ASSERT_EQ(FillRowStock(session(), l, u"SU"_s, ShiftDetailKind::OtherSale), RowFill::Filled);
    EXPECT_EQ((QStringList {l[8], l[12], l[23], l[25], l[26], l[7]}),
              (QStringList {u"3.0000"_s, u"3"_s, u"MADENİ YAĞ"_s, u"3"_s, u"4"_s, u"1"_s}));
    EXPECT_EQ(firm().scalar(u"SELECT grubu1 FROM stok WHERE stokkodu = ?"_s, {u"SU"_s}).toString(),
              u"MADENİ YAĞ"_s);

    ASSERT_TRUE(firm().exec(u"UPDATE parametre SET doviz = 1"_s).ok);
    ASSERT_EQ(FillRowStock(session(), l, u"YAG"_s, ShiftDetailKind::OtherSale), RowFill::Filled);
    EXPECT_EQ(l[12], u"40"_s) << "no earlier sale: sale price 1";
    const auto sold = [&](const QDate &d, const QString &price, const QString &belge) {
        addLedger(
            u"C1"_s, d,
            {{u"stokkodu"_s, u"YAG"_s}, {u"fiyati"_s, moneyParam(ToMoney(price))}, {u"belge"_s, belge}});
    };
    sold(day.addDays(-3), u"41"_s, u"Ç-ST-1"_s);
    sold(day.addDays(-1), u"42.5"_s, u"Ç-ST-2"_s);
    sold(day.addDays(-1), u"43.25"_s, u"Ç-ST-3"_s);
    sold(day, u"99"_s, u"G-NK-4"_s); // a collection, not a sale
    ASSERT_EQ(FillRowStock(session(), l, u"YAG"_s, ShiftDetailKind::OtherSale), RowFill::Filled);
    EXPECT_EQ(l[12], u"43.25"_s);
    EXPECT_EQ(FillRowStock(session(), l, u"YOK"_s, ShiftDetailKind::OtherSale), RowFill::Unchanged);
}

TEST_F(ShiftEditorTest, UnknownAndBlackListedAccountsAskFirst)
{
    addCustomer(u"KL"_s, 0, 0, u"E"_s);
    QStringList l(shiftGridColumnCount);
    dialogs->answers = {Answer::No, Answer::Yes, Answer::No, Answer::Yes};
    EXPECT_EQ(FillRowAccount(session(), l, u"YENİ"_s), RowFill::Unchanged);
    EXPECT_EQ(FillRowAccount(session(), l, u"YENİ"_s), RowFill::DefineAccount);
    EXPECT_EQ(FillRowAccount(session(), l, u"KL"_s), RowFill::Unchanged);
    EXPECT_EQ(l[1], QString());
    EXPECT_EQ(FillRowAccount(session(), l, u"KL"_s), RowFill::Filled);
    EXPECT_EQ(l[1], u"KL"_s);
    ASSERT_EQ(dialogs->entries.size(), 4);
    EXPECT_EQ(dialogs->entries[0].text, u"BU MÜŞTERİ KAYITLI DEĞİL! TANITMAK İSTİYOR MUSUNUZ?"_s);
    EXPECT_EQ(dialogs->entries[2].text, u"BU MÜŞTERİ KARA LİSTEYE KAYITLI! DEVAM ETMEK İSTİYOR MUSUNUZ?"_s);
    for (const auto &e : dialogs->entries)
        EXPECT_EQ(e.defaultAnswer, Answer::No);
}

TEST_F(ShiftEditorTest, PlatesComeFromTheAccountsLedgerAndALastOwnerIsAskedAbout)
{
    addLedger(u"C1"_s, day, {{u"nevi2"_s, u"34 AB 12"_s}, {u"fad"_s, u"BİR"_s}});
    addLedger(u"C1"_s, day, {{u"nevi2"_s, u"0"_s}});
    addLedger(u"C1"_s, day, {});
    addLedger(u"C2"_s, day.addDays(-1), {{u"nevi2"_s, u"06 XY 9"_s}, {u"fad"_s, u"ESKİ"_s}});
    addLedger(u"C3"_s, day, {{u"nevi2"_s, u"06 XY 9"_s}, {u"fad"_s, u"ÖNCEKİ"_s}});
    addLedger(u"C4"_s, day, {{u"nevi2"_s, u"06 XY 9"_s}, {u"fad"_s, u"SON"_s}});
    addLedger(u"C1"_s, day, {{u"nevi2"_s, u"06 XZ 1"_s}});
    EXPECT_EQ(LoadAccountPlates(session(), u"C1"_s), (QStringList {u"06 XZ 1"_s, u"34 AB 12"_s}));
    EXPECT_EQ(CompletePlateText({u"06 XZ 1"_s, u"34 AB 12"_s}, u"34 a"_s, 4), u"34 AB 12"_s);
    EXPECT_EQ(CompletePlateText({u"06 XZ 1"_s}, u"35"_s, 2), std::nullopt);

    EXPECT_TRUE(ConfirmPlate(session(), u"06"_s, u"C1"_s));
    EXPECT_TRUE(ConfirmPlate(session(), u"34 AB 12"_s, u"C1"_s));
    dialogs->answers = {Answer::No};
    EXPECT_FALSE(ConfirmPlate(session(), u"06 XY 9"_s, u"C1"_s));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              u"Bu Plaka En Son SON Hesabına İşlenmiştir !!! Devam Etmek İstiyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
}

TEST_F(ShiftEditorTest, TheCardPanelWritesItsDetailsAndZeros)
{
    ASSERT_TRUE(shared()
                    .insertRow(u"bankatanit"_s,
                               {{u"bankakodu"_s, u"B1"_s},
                                {u"bankaadi"_s, u"ZİRAAT POS"_s},
                                {u"ogunu"_s, QString()},
                                {u"kom"_s, QString()}})
                    .ok);
    start(ShiftDetailKind::Collection);
    editor.enterCell(s, 0, 3);
    EXPECT_EQ(editor.editor, CellEditor::PaymentButtons);
    editor.choosePayment(s, PaymentKind::Card);
    ASSERT_EQ(editor.editor, CellEditor::PosPanel);
    EXPECT_EQ(editor.pos.dayEnd, day);
    editor.fillPosBank(u"B1"_s);
    editor.pos.dayEnd = day.addDays(2);
    EXPECT_FALSE(editor.commitPos(s, PosCommit::FromDayEnd));
    EXPECT_EQ(cell(4), QString());
    QStringList copy = s.rows[0];
    PosPanel nextDay = editor.pos;
    nextDay.dayEnd = day.addDays(1);
    EXPECT_TRUE(commitPosPanel(nextDay, copy, day, PosCommit::FromDayEnd));
    EXPECT_TRUE(editor.commitPos(s, PosCommit::FromCommission)) << "from the commission any day goes";
    EXPECT_EQ(cell(3), u"BANKA/POS"_s);
    EXPECT_EQ(cell(4), u"ZİRAAT POS - 07/03/2025"_s);
    EXPECT_EQ(s.rows[0].mid(14, 5),
              (QStringList {u"B1"_s, u"ZİRAAT POS"_s, u"07/03/2025"_s, u"0"_s, u"0"_s}));
    EXPECT_EQ(s.currentColumn, 5);

    // Back on the description: the panel wrote it, the cursor goes on to the amount.
    editor.enterCell(s, 0, 4);
    EXPECT_EQ(s.currentColumn, 5);
    // Outside the entry the saved line shows its panel.
    s.state.newEntryMode = false;
    editor.enterCell(s, 0, 4);
    EXPECT_EQ(editor.editor, CellEditor::PosPanel);
    EXPECT_EQ(editor.pos.bankName, u"ZİRAAT POS"_s);
}

TEST_F(ShiftEditorTest, TheChequePanelNeedsADueDateAndEscBringsTheButtonsBack)
{
    start(ShiftDetailKind::Collection);
    editor.enterCell(s, 0, 3);
    editor.choosePayment(s, PaymentKind::Note);
    ASSERT_EQ(editor.editor, CellEditor::ChequePanel);
    EXPECT_EQ(editor.cheque.dueDate, u"__/__/____"_s);
    EXPECT_FALSE(editor.commitCheque(s));
    EXPECT_EQ(editor.editor, CellEditor::ChequePanel);
    editor.cheque.firstDebtor = u"ALİ"_s;
    editor.cheque.bank = u"HALK"_s;
    editor.cheque.dueDate = u"30/04/2025"_s;
    EXPECT_TRUE(editor.commitCheque(s));
    EXPECT_EQ(cell(4), u"ALİ /HALK /30/04/2025"_s);
    EXPECT_EQ(s.rows[0].mid(14, 7),
              (QStringList {u"0"_s, u"0"_s, u"ALİ"_s, u"HALK"_s, u"0"_s, u"0"_s, u"30/04/2025"_s}));
    EXPECT_EQ(s.currentColumn, 5);

    editor.enterCell(s, 0, 3);
    editor.choosePayment(s, PaymentKind::Cheque);
    editor.closePanel(s);
    EXPECT_EQ(s.currentColumn, 3);
    EXPECT_EQ(editor.editor, CellEditor::PaymentButtons);
    editor.choosePayment(s, PaymentKind::Special);
    EXPECT_EQ(s.currentColumn, 3);
    EXPECT_EQ(editor.editor, CellEditor::None);
    EXPECT_EQ(cell(3), u"ÖZEL"_s);

    // Money paid out is always cash: no buttons, on to the description.
    start(ShiftDetailKind::CashPaidOut);
    editor.enterCell(s, 0, 3);
    EXPECT_EQ(cell(3), u"NAKİT"_s);
    EXPECT_EQ(s.currentColumn, 4);
    EXPECT_EQ(editor.editor, CellEditor::Description);
}

TEST_F(ShiftEditorTest, TheLimitNoticeGoesToTenDigitNumbersInsideItsWindow)
{
    ProgramDir home;
    FakeHttpServer server;
    WriteIniValue(u"Ayar"_s, u"SmsAdresi"_s, server.baseUrl() + u"xml/default.aspx"_s, settingsIni());
    server.setReply(u"/xml/default.aspx"_s, {200, "OK"});
    session().smsOnShiftLimit = -1;
    session().firmCode = u"F01"_s;
    session().currentUserCode = u"ali"_s;
    ASSERT_TRUE(firm()
                    .exec(u"INSERT INTO sms_senaryolar (aktif, senaryo_ismi, baslama, bitis, no1, no2) "
                          "VALUES (1, ?, '08:00', '18:00', '05321234567', '905421234567')"_s,
                          {u"Vardiya Limit Aşımında Uyarı"_s})
                    .ok);
    const QVariant id = firm().scalar(u"SELECT MAX(id) FROM sms_senaryolar"_s).value;
    for (const QTime at : {QTime(18, 0, 30), QTime(18, 0, 0)}) {
        ServicesScope clock;
        clock->now = [at] { return QDateTime(day, at); };
        start(ShiftDetailKind::CreditSale);
        s.rows[0][1] = u"C1"_s;
        s.rows[0][2] = u"MÜŞTERİ C1"_s;
        editor.enterCell(s, 0, 9);
        type(u"2000"_s);
        enter();
        EXPECT_EQ(scenarioLastRun(firm(), id), at == QTime(18, 0, 0) ? QDateTime(day, at) : QDateTime())
            << at.toString().toStdString();
    }
    ASSERT_EQ(server.received().size(), 1);
    const QByteArray packet = server.received().first().body;
    EXPECT_EQ(smsMessageField(packet, "recipientFromNumber"), u"905321234567;"_s);
    EXPECT_EQ(shiftLimitText(session(), u"SABAH"_s, day, u"MÜŞTERİ C1"_s, Money::fromInt(4000),
                             Money::fromInt(5000), Money::fromInt(2000)),
              u"F01 VRD 05/03/2025 SABAH MÜŞTERİ C1 LİMİT AŞIMI! \r\nMÜŞTERİNİN BAKİYESİ:4,000.00\r\n"
              "MÜŞTERİNİN LİMİTİ:5,000.00\r\nİŞLEM TUTARI:2,000.00 Limit Aşımı! Kd:ali"_s);
}

// The posting references and staff lists of shift rows are split by the ledger's splitter: each
// call starts from empty fields, so a shorter text never leaves an earlier row's values behind.
TEST(ShiftSplitTest, EachSplitStartsEmpty)
{
    const QString six = u"11-22-33-44-55-66"_s;
    EXPECT_EQ(SplitLedgerCode(six, 6), (QStringList {u"11"_s, u"22"_s, u"33"_s, u"44"_s, u"55"_s, u"66"_s}));
    EXPECT_EQ(SplitLedgerCode(six, 2), (QStringList {u"11"_s, u"22-33-44-55-66"_s}));
    EXPECT_EQ(SplitLedgerCode(u"7-8"_s, 6), (QStringList {u"7"_s, u"8"_s, {}, {}, {}, {}}));
}

} // namespace
