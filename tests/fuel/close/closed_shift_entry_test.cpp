// Lines saved into or deleted from a shift after its close: the summary row made again from the
// account, the staff's share booked again, the delete's refusals and its question, and each
// change as one unit that a failure leaves undone.
#include "fuel/close/shift_reopen.h"
#include "fuel/close/shift_summary_restate.h"
#include "fuel/shift/shift_delete.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/shift/shift_save.h"
#include "shift_close_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;
using K = ShiftDetailKind;
using Kind = postings::PostingOutcome::Kind;

namespace {

const QString deleteQuestion = u"SEÇİLEN KAYIT SİLİNECEKTİR ! ONAYLIYOR MUSUNUZ ?"_s;

class ClosedShiftEntryTest : public ShiftCloseTest
{
protected:
    // Closes the shift; with `share` the difference goes to the staff.
    void close(bool share)
    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes, share ? Answer::Yes : Answer::No};
        const ComputedShiftAccount a = compute(number);
        ASSERT_TRUE(CloseShownShift(session(), a, {}).booked()) << dialogs->texts().join(u'\n').toStdString();
    }
    // A detail row stored after the close, with the shift's totals, and the summary made again.
    QString storeAndRestate(K kind, const QString &code, const QVariantMap &values)
    {
        detail(kind, code, values);
        return postAcross(firm(), shared(), [&](const Database &f, const Database &s) {
            if (QString e = writeShiftTotals(f, number); !e.isEmpty())
                return e;
            return restateShiftSummary(session(), f, s, number);
        });
    }
    QStringList summary()
    {
        return table(firm(), u"SELECT tfark, pfark, persy, belge FROM ozet WHERE kno = 0"_s, u"mmmt"_s);
    }
    QStringList shares()
    {
        return table(
            shared(),
            u"SELECT kno, kod, alacak, borc, belge FROM personelhareket WHERE fis = ? AND mtar = 'VR' "
            "ORDER BY kno"_s,
            u"mtmmt"_s, {QString::number(number)});
    }
    // The staff's shares are numbered from the postings' series.
    qint64 staffSeries() { return sharedNumber(u"SELECT mhkno FROM kno"_s); }

    // The screen showing the open shift SABAH with its stored rows of `kind`.
    ShiftScreen screen(K kind = K::CreditSale)
    {
        ShiftScreen s;
        s.state.openShiftCopy = readOpenShiftCopy(firm());
        s.header = {u"SABAH"_s, u"S1"_s, u"SORUMLU"_s, closeDay};
        s.state.currentKind = kind;
        s.rows = LoadShiftRows(firm(), closeDay, u"SABAH"_s, kind, 2).rows;
        return s;
    }
    Kind deleteWith(ShiftScreen &s, QList<Answer> answers, const ShiftDeleteHooks &hooks = {})
    {
        DialogsScope dialogs;
        dialogs->answers = answers;
        const Kind k = DeleteShiftRows(session(), s, hooks).kind;
        said = dialogs->texts();
        return k;
    }
    // The closed shift's screen in a new entry of `kind` with the one typed `line`.
    ShiftScreen entry(K kind, const QStringList &line)
    {
        ShiftScreen s = screen(kind);
        s.rows = {line};
        s.state.newEntryMode = true;
        s.state.selectedShiftNo = number;
        return s;
    }
    Kind saveWith(ShiftScreen &s, const ShiftSaveHooks &hooks = {})
    {
        DialogsScope dialogs;
        const Kind k = SaveShiftDetails(session(), s, hooks).kind;
        said = dialogs->texts();
        return k;
    }
    // The stored row of `kind` in the closed shift, deleted from the screen after Yes.
    Kind deleteStored(K kind, const ShiftDeleteHooks &hooks = {})
    {
        ShiftScreen s = screen(kind);
        EXPECT_EQ(s.rows.size(), 1);
        s.state.selectedShiftNo = number;
        return deleteWith(s, {Answer::Yes}, hooks);
    }
    // Every posting table and card, the summary's figures and the staff's amounts; the
    // counters, the row numbers and the staff numbers aside.
    QStringList books()
    {
        QStringList figures = accountFigureColumns();
        figures << u"tfark"_s << u"pfark"_s << u"persy"_s;
        return dumpTables(firm(), {}, {u"satdetay"_s, u"masrafhareketi"_s})
            + dumpTables(shared(), u"shared."_s, {u"bankahareket"_s, u"cekler"_s})
            // Rows and cards by their amounts: an empty total and a zero one are alike, and the
            // formatted copies follow the amounts.
            + table(shared(),
                    u"SELECT id, kayitno, musterikodu, islem, borc, alacak, tutar, miktar, belge, s2, nevi1 "
                    "FROM evraklar ORDER BY id"_s,
                    u"mmttmmmmttt"_s)
            + table(firm(),
                    u"SELECT id, kayitno, stokkodu, girencikan, adet, tutari, ilgilikisi, cinsi, isk, belge "
                    "FROM evrakstok ORDER BY id"_s,
                    u"mmttmmttmt"_s)
            // Cards by their amounts: an empty total and a zero one are alike.
            + table(
                   firm(),
                   u"SELECT vstutar, vgtutar, nvtutar, mtutar, ptutar, mystutar, dstutar, toptut FROM satana"_s,
                   u"mmmmmmmm"_s)
            + table(firm(),
                    u"SELECT stokkodu, \"toplam cikan mik\", \"kalan mik\", \"toplam cikan tut\", \"kalan "
                    u"tut\" "
                    "FROM stok ORDER BY stokkodu"_s,
                    u"tmmmm"_s)
            + table(firm(), u"SELECT masrafkodu, tutari FROM masraflar"_s, u"tm"_s)
            + table(shared(), u"SELECT musterino, borc, alacak, bakiye FROM musteri ORDER BY musterino"_s,
                    u"tmmm"_s)
            + table(shared(), u"SELECT bankakodu, yatan, cekilen, bakiye FROM bankatanit"_s, u"tmmm"_s)
            + table(shared(), u"SELECT kod, borc, alacak, bakiye FROM personeltanit ORDER BY kod"_s,
                    u"tmmm"_s)
            + table(firm(), u"SELECT %1 FROM ozet"_s.arg(figures.join(u", "_s)),
                    QString(figures.size(), u'm'))
            + table(shared(),
                    u"SELECT kod, alacak, borc, tutar, fis, mtar, ack FROM personelhareket ORDER BY kod"_s,
                    u"tmmmttt"_s);
    }
    QStringList said;
};

// A typed line: cells by column.
QStringList line(const QMap<int, QString> &cells)
{
    QStringList l(shiftGridColumnCount);
    for (auto it = cells.begin(); it != cells.end(); ++it)
        l[it.key()] = it.value();
    return l;
}

struct LateLine
{
    const char *name;
    K kind;
    QStringList cells;
};

QList<LateLine> lateLines()
{
    const QMap<int, QString> customer {{0, u"7"_s}, {1, u"C1"_s}, {2, u"ALICI"_s}};
    auto with = [&](QMap<int, QString> cells) {
        for (auto it = customer.begin(); it != customer.end(); ++it)
            if (!cells.contains(it.key()))
                cells.insert(it.key(), it.value());
        return line(cells);
    };
    return {
        {"fuel on credit", K::CreditSale,
         with({{5, u"MOT"_s},
               {6, u"MOTORİN"_s},
               {11, u"5"_s},
               {12, u"40"_s},
               {13, u"200"_s},
               {23, u"AKARYAKIT"_s}})},
        {"lube oil on credit", K::CreditSale,
         with({{5, u"YAG"_s},
               {6, u"YAĞ"_s},
               {11, u"2"_s},
               {12, u"50"_s},
               {13, u"100"_s},
               {23, u"MADENİ YAĞ"_s}})},
        {"lube oil for cash", K::LubeOilSale,
         with({{5, u"YAG"_s},
               {6, u"YAĞ"_s},
               {11, u"1"_s},
               {12, u"50"_s},
               {13, u"50"_s},
               {23, u"MADENİ YAĞ"_s}})},
        {"other sale", K::OtherSale,
         with({{5, u"YAG"_s}, {6, u"YAĞ"_s}, {11, u"3"_s}, {12, u"10"_s}, {13, u"30"_s}, {23, u"MARKET"_s}})},
        {"cash collection", K::Collection, with({{3, u"NAKİT"_s}, {4, u"ELDEN"_s}, {9, u"300"_s}})},
        {"card collection", K::Collection,
         with({{3, u"BANKA/POS"_s},
               {9, u"1000"_s},
               {14, u"B1"_s},
               {15, u"POS BANKASI"_s},
               {16, u"05/03/2025"_s},
               {17, u"0"_s},
               {18, u"2"_s}})},
        {"cheque collection", K::Collection,
         with({{3, u"ÇEK"_s}, {9, u"300"_s}, {14, u"CK-1"_s}, {17, u"BANKA"_s}, {20, u"01/06/2025"_s}})},
        {"cash paid out", K::CashPaidOut, with({{3, u"NAKİT"_s}, {9, u"50"_s}})},
        {"expense", K::IncomeExpense,
         line({{0, u"7"_s}, {1, u"E1"_s}, {2, u"ÇAY"_s}, {3, u"ÇAY PARASI"_s}, {8, u"70"_s}})},
        {"income", K::IncomeExpense,
         line({{0, u"7"_s}, {1, u"E1"_s}, {2, u"ÇAY"_s}, {3, u"KİRA"_s}, {8, u"90"_s}, {14, u"GELİR"_s}})},
        {"staff", K::Staff,
         line({{0, u"7"_s}, {1, u"P2"_s}, {2, u"PERSONEL P2"_s}, {3, u"AVANS"_s}, {8, u"25"_s}})},
    };
}

TEST_F(ClosedShiftEntryTest, SevenStaffShareTheNewDifferenceUnderEightFreshStaffNumbers)
{
    for (const QString &code : {u"P4"_s, u"P5"_s, u"P6"_s, u"P7"_s})
        addStaff(code, u"PERSONEL "_s + code, u"SABAH"_s);
    close(true);
    ASSERT_EQ(table(firm(), u"SELECT tfark, pfark FROM ozet"_s, u"mm"_s), QStringList {u"3000|428.5714"_s});
    // A share row gone meanwhile still gives its place's staff member a share.
    ASSERT_TRUE(shared().exec(u"DELETE FROM personelhareket WHERE kod = 'P3'"_s).ok);
    const qint64 before = staffSeries();

    // A cash collection of 2900 leaves a surplus of 100 of the 3000 delivered.
    ASSERT_EQ(storeAndRestate(K::Collection, u"C1"_s, {{u"nktislem"_s, u"NAKİT"_s}, {u"tutar"_s, u"2900"_s}}),
              QString());

    // The last eight numbers drawn, after the line's own.
    ASSERT_GE(staffSeries(), before + 8);
    const qint64 base = staffSeries() - 8;
    QStringList expected, numbers;
    for (int j = 1; j <= 7; ++j) {
        const qint64 k = base + j;
        expected << u"%1|P%2|14.2857|0|G-%1-0-0-P%2"_s.arg(k).arg(j);
        numbers << QString::number(k);
    }
    EXPECT_EQ(shares(), expected);
    EXPECT_EQ(summary(), QStringList {u"100|14.2857|7|%1"_s.arg(numbers.join(u'-'))});
    EXPECT_EQ(table(shared(),
                    u"SELECT kod, borc, alacak, bakiye FROM personeltanit WHERE kod IN ('P1', 'P7') "
                    "ORDER BY kod"_s,
                    u"tmmm"_s),
              (QStringList {u"P1|0|14.29|-14.29"_s, u"P7|0|14.29|-14.29"_s}));
}

TEST_F(ClosedShiftEntryTest, AZeroShareTakesTheOldSharesBackAndBooksNothing)
{
    close(true);
    const qint64 before = staffSeries();
    ASSERT_EQ(storeAndRestate(K::Collection, u"C1"_s, {{u"nktislem"_s, u"NAKİT"_s}, {u"tutar"_s, u"3000"_s}}),
              QString());
    EXPECT_GE(staffSeries(), before + 4);
    EXPECT_TRUE(shares().isEmpty());
    EXPECT_EQ(summary(), QStringList {u"0|0|3|0-0-0"_s});
    EXPECT_EQ(table(shared(), u"SELECT borc, alacak, bakiye FROM personeltanit WHERE kod = 'P2'"_s, u"mmm"_s),
              QStringList {u"0|0|0"_s});
}

TEST_F(ClosedShiftEntryTest, AShiftClosedBeforeTheAnswerWasKeptIsSharedByItsStoredShare)
{
    close(true);
    ASSERT_TRUE(firm().exec(u"UPDATE ozet SET paylasildi = NULL"_s).ok);
    ASSERT_EQ(storeAndRestate(K::Collection, u"C1"_s, {{u"nktislem"_s, u"NAKİT"_s}, {u"tutar"_s, u"2700"_s}}),
              QString());
    EXPECT_EQ(shares().size(), 3);
    EXPECT_EQ(table(firm(), u"SELECT tfark, pfark, paylasildi FROM ozet"_s, u"mmm"_s),
              QStringList {u"300|100|1"_s});
}

TEST_F(ClosedShiftEntryTest, TheSummaryTakesTheAccountsFiguresOfTheShiftAfterALateCardCollection)
{
    close(false);
    const QStringList staffBefore = dumpTables(shared(), {}, {u"personelhareket"_s, u"kno"_s});
    ASSERT_EQ(
        storeAndRestate(K::Collection, u"C1"_s,
                        {{u"nktislem"_s, u"BANKA/POS"_s}, {u"cekno"_s, u"B1"_s}, {u"tutar"_s, u"100"_s}}),
        QString());
    const ComputedShiftAccount a = compute(number);
    ASSERT_TRUE(a.error.isEmpty());
    QStringList columns;
    QStringList figures;
    for (int i = 0; i < accountFigureCount; ++i) {
        columns << accountFigureColumns()[i];
        figures << a.account.figures[size_t(i)].toPlainString();
    }
    EXPECT_EQ(table(firm(), u"SELECT %1 FROM ozet WHERE kno = 0"_s.arg(columns.join(u", "_s)),
                    QString(accountFigureCount, u'm')),
              QStringList {figures.join(u'|')});
    // Money in from the customer, but not as cash: the cash due stays.
    EXPECT_EQ(figure(a, AccountFigure::kkst), u"100.00"_s);
    EXPECT_EQ(figure(a, AccountFigure::vgp), u"100.00"_s);
    EXPECT_EQ(a.account[AccountFigure::kog].toPlainString(), u"0"_s);
    EXPECT_EQ(summary(), QStringList {u"3000|0|3|0"_s});
    // Not shared at the close: nothing to the staff now either.
    EXPECT_EQ(dumpTables(shared(), {}, {u"personelhareket"_s, u"kno"_s}), staffBefore);
}

TEST_F(ClosedShiftEntryTest, EachKindSavedIntoTheClosedShiftAndDeletedLeavesEveryBookAsItWas)
{
    insert(firm(), u"masraflar"_s,
           {{u"masrafkodu"_s, u"E1"_s}, {u"masrafismi"_s, u"ÇAY"_s}, {u"grubu"_s, u"GİDER"_s}});
    session().rightDelete = 1;
    close(true);
    for (const LateLine &l : lateLines()) {
        const QStringList before = books();
        ShiftScreen s = entry(l.kind, l.cells);
        ASSERT_EQ(saveWith(s), Kind::Booked) << l.name << said.join(u'\n').toStdString();
        const QString ref = table(firm(), u"SELECT belge FROM satdetay"_s, u"t"_s).value(0);
        EXPECT_NE(ref.section(u'-', 1), u"0-0-0-0-0"_s) << l.name << " is posted";
        EXPECT_NE(books(), before) << l.name;
        ASSERT_EQ(deleteStored(l.kind), Kind::Booked) << l.name << said.join(u'\n').toStdString();
        EXPECT_EQ(books(), before) << l.name;
    }
}

// A late line and the difference the close shared out, chosen so that saving the line leaves the
// difference it shows after: nothing, where the line moves the cash due.
struct SharedRoundTrip
{
    const char *line;
    const char *closedWith, *afterSave;
};

void PrintTo(const SharedRoundTrip &c, std::ostream *os)
{
    *os << c.line;
}

class LateLineRoundTripTest : public ClosedShiftEntryTest,
                              public ::testing::WithParamInterface<SharedRoundTrip>
{
};

TEST_P(LateLineRoundTripTest, SavedAndDeletedItLeavesTheSummaryAndTheStaffSharesAsTheyWere)
{
    const SharedRoundTrip &c = GetParam();
    const QList<LateLine> lines = lateLines();
    const auto late = std::find_if(lines.cbegin(), lines.cend(),
                                   [&](const LateLine &l) { return qstrcmp(l.name, c.line) == 0; });
    ASSERT_NE(late, lines.cend());
    insert(firm(), u"masraflar"_s,
           {{u"masrafkodu"_s, u"E1"_s}, {u"masrafismi"_s, u"ÇAY"_s}, {u"grubu"_s, u"GİDER"_s}});
    session().rightDelete = 1;
    // The meters' fuel sets the cash due against the 3000 delivered.
    ASSERT_TRUE(firm()
                    .exec(u"UPDATE totana SET tutar = ?"_s,
                          {money(QString::number(3000 - QString::fromLatin1(c.closedWith).toInt()))})
                    .ok);
    close(true);
    ASSERT_EQ(table(firm(), u"SELECT tfark FROM ozet"_s, u"m"_s),
              QStringList {QString::fromLatin1(c.closedWith)});
    ASSERT_EQ(shares().size(), 3);
    const QStringList before = books();

    ShiftScreen s = entry(late->kind, late->cells);
    ASSERT_EQ(saveWith(s), Kind::Booked) << said.join(u'\n').toStdString();
    EXPECT_EQ(table(firm(), u"SELECT tfark FROM ozet"_s, u"m"_s),
              QStringList {QString::fromLatin1(c.afterSave)});
    ASSERT_EQ(deleteStored(late->kind), Kind::Booked) << said.join(u'\n').toStdString();
    EXPECT_EQ(books(), before);
    EXPECT_EQ(shares().size(), 3);
}

INSTANTIATE_TEST_SUITE_P(EveryLateKind, LateLineRoundTripTest,
                         ::testing::Values(SharedRoundTrip {"fuel on credit", "-200", "0"},
                                           SharedRoundTrip {"lube oil on credit", "-50", "-50"},
                                           SharedRoundTrip {"lube oil for cash", "50", "0"},
                                           SharedRoundTrip {"other sale", "30", "0"},
                                           SharedRoundTrip {"cash collection", "300", "0"},
                                           SharedRoundTrip {"card collection", "-50", "-50"},
                                           SharedRoundTrip {"cheque collection", "-50", "-50"},
                                           SharedRoundTrip {"cash paid out", "-50", "0"},
                                           SharedRoundTrip {"expense", "-70", "0"},
                                           SharedRoundTrip {"income", "90", "0"},
                                           SharedRoundTrip {"staff", "-25", "0"}),
                         [](const ::testing::TestParamInfo<SharedRoundTrip> &info) {
                             QString name = QString::fromLatin1(info.param.line);
                             name.replace(u' ', u'_');
                             return name.toStdString();
                         });

TEST_F(ClosedShiftEntryTest, AFailureMidSaveOrMidDeleteLeavesBothDatabasesAsTheyWere)
{
    session().rightDelete = 1;
    close(true);
    const QStringList closed = everything();
    const QStringList card = lateLines()[5].cells;
    ShiftScreen s = entry(K::Collection, card);
    ShiftSaveHooks failing;
    failing.afterRow = [](int) { return u"disk full"_s; };
    EXPECT_EQ(saveWith(s, failing), Kind::Failed);
    EXPECT_EQ(everything(), closed);
    EXPECT_TRUE(s.state.newEntryMode) << "the entry stays to be saved again";

    ASSERT_EQ(saveWith(s), Kind::Booked);
    const QStringList saved = everything();
    for (const QString &step : {u"postings"_s, u"summary"_s}) {
        ShiftDeleteHooks breaking;
        breaking.beforeStep = [step](const QString &at) { return at == step ? u"disk full"_s : QString(); };
        EXPECT_EQ(deleteStored(K::Collection, breaking), Kind::Failed) << step.toStdString();
        EXPECT_EQ(everything(), saved) << step.toStdString();
    }
}

TEST_F(ClosedShiftEntryTest, ALateLineIsTakenBackByAReopenAndPostedOnceByTheNextClose)
{
    close(false);
    ShiftScreen s = entry(K::LubeOilSale, lateLines()[2].cells);
    ASSERT_EQ(saveWith(s), Kind::Booked) << said.join(u'\n').toStdString();
    auto lubeRows = [&] {
        return table(shared(),
                     u"SELECT musterikodu, borc, alacak FROM evraklar WHERE musterikodu = 'C1' ORDER BY id"_s,
                     u"tmm"_s)
            + table(firm(), u"SELECT stokkodu, adet FROM evrakstok WHERE stokkodu = 'YAG'"_s, u"tm"_s);
    };
    const QStringList posted {u"C1|50|0"_s, u"C1|0|50"_s, u"YAG|1"_s};
    EXPECT_EQ(lubeRows(), posted);

    session().backupFolder = u"c:\\vesko\\prg"_s;
    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        ASSERT_TRUE(ReopenShift(session(), compute(number), {}))
            << dialogs->texts().join(u'\n').toStdString();
    }
    EXPECT_TRUE(lubeRows().isEmpty());
    close(false);
    EXPECT_EQ(lubeRows(), posted);
}

TEST_F(ClosedShiftEntryTest, ACorrectedLineOfTheClosedShiftTakesItsOldPostingsBackInTheSameUnit)
{
    close(false);
    ShiftScreen s = entry(K::Collection, lateLines()[4].cells);
    ASSERT_EQ(saveWith(s), Kind::Booked);
    ShiftScreen fix = entry(K::Collection, lateLines()[4].cells);
    fix.rows[0][9] = u"120"_s;
    fix.state.newEntryMode = false;
    fix.state.editMode = true;
    fix.state.editedRowKno = screen(K::Collection).rows.value(0).value(storedNumberColumn).toLongLong();
    ASSERT_EQ(saveWith(fix), Kind::Booked) << said.join(u'\n').toStdString();
    EXPECT_EQ(table(firm(), u"SELECT tutar FROM satdetay"_s, u"m"_s), QStringList {u"120"_s});
    EXPECT_EQ(table(shared(), u"SELECT alacak FROM evraklar WHERE musterikodu = 'C1'"_s, u"m"_s),
              QStringList {u"120"_s});
    EXPECT_EQ(table(shared(), u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = 'C1'"_s, u"mmm"_s),
              QStringList {u"0|120|-120"_s});
    EXPECT_EQ(table(firm(), u"SELECT vgp FROM ozet"_s, u"m"_s), QStringList {u"120"_s});
}

TEST_F(ClosedShiftEntryTest, DeletingAFuelCreditSaleTheClosePostedGivesItsLitresBackToTheCashSale)
{
    session().rightDelete = 1;
    threeRows();
    close(false);
    ASSERT_EQ(table(shared(),
                    u"SELECT kayitno, miktar, tutar FROM evraklar WHERE musterikodu = 'P' ORDER BY kayitno"_s,
                    u"mmm"_s),
              (QStringList {u"498|90|3600"_s, u"499|0|3600"_s}));
    ASSERT_EQ(deleteStored(K::CreditSale), Kind::Booked) << said.join(u'\n').toStdString();
    EXPECT_EQ(table(shared(),
                    u"SELECT kayitno, miktar, tutar FROM evraklar WHERE musterikodu = 'P' ORDER BY kayitno"_s,
                    u"mmm"_s),
              (QStringList {u"498|100|4000"_s, u"499|0|4000"_s}));
    EXPECT_TRUE(table(shared(), u"SELECT kayitno FROM evraklar WHERE kayitno = 501"_s, u"m"_s).isEmpty());
    EXPECT_EQ(table(firm(), u"SELECT tv FROM ozet"_s, u"m"_s), QStringList {u"0"_s});
}

struct Gate
{
    const char *name;
    std::function<void(Session &, ShiftScreen &)> set;
};

TEST_F(ClosedShiftEntryTest, TheDeleteRefusesSilently)
{
    detail(K::CreditSale, u"C1"_s, {{u"tutar"_s, u"400"_s}});
    const QList<Gate> gates {
        {"firm locked", [](Session &s, ShiftScreen &) { s.firmLocked = 1; }},
        {"closed period", [](Session &s, ShiftScreen &) { s.closedPeriodDate = closeDay; }},
        {"another shift without the right",
         [](Session &, ShiftScreen &sc) { sc.header.date = closeDay.addDays(-1); }},
        {"an unclosed other shift with the right",
         [](Session &s, ShiftScreen &sc) {
             s.rightDelete = 1;
             sc.header.date = closeDay.addDays(-1);
         }},
        {"all kinds shown", [](Session &, ShiftScreen &sc) { sc.state.currentKind = K::All; }},
    };
    const QStringList before = everything();
    for (const Gate &g : gates) {
        const Session kept = session();
        ShiftScreen s = screen();
        ASSERT_EQ(s.rows.size(), 1);
        g.set(session(), s);
        EXPECT_EQ(deleteWith(s, {Answer::Yes}), Kind::Refused) << g.name;
        EXPECT_TRUE(said.isEmpty()) << g.name;
        EXPECT_EQ(everything(), before) << g.name;
        session() = kept;
    }
}

TEST_F(ClosedShiftEntryTest, ATypedLineOnlyLeavesTheGrid)
{
    ShiftScreen s = screen();
    s.state.newEntryMode = true;
    s.rows = {QStringList(shiftGridColumnCount), QStringList(shiftGridColumnCount)};
    s.rows[1][13] = u"250"_s;
    s.currentRow = 0;
    const QStringList before = everything();
    deleteWith(s, {Answer::No});
    EXPECT_EQ(said, QStringList {deleteQuestion});
    EXPECT_EQ(s.rows.size(), 2);
    deleteWith(s, {Answer::Yes});
    ASSERT_EQ(s.rows.size(), 1);
    EXPECT_EQ(s.rows[0][13], u"250"_s);
    deleteWith(s, {Answer::Yes});
    EXPECT_TRUE(s.rows.isEmpty());
    EXPECT_EQ(everything(), before);
}

TEST_F(ClosedShiftEntryTest, AStoredLineOfTheOpenShiftGoesWithItsTotalsAfterYes)
{
    detail(K::CreditSale, u"C1"_s, {{u"tutar"_s, u"400"_s}});
    detail(K::CreditSale, u"C1"_s, {{u"tutar"_s, u"150"_s}});
    ASSERT_TRUE(postAcross(firm(), shared(), [&](const Database &f, const Database &) {
                    return writeShiftTotals(f, number);
                }).isEmpty());
    ShiftScreen s = screen();
    ASSERT_EQ(s.rows.size(), 2);
    s.currentRow = 0;
    const QStringList before = everything();
    EXPECT_EQ(deleteWith(s, {Answer::No}), Kind::Refused);
    EXPECT_EQ(said, QStringList {deleteQuestion});
    EXPECT_EQ(everything(), before);

    EXPECT_EQ(deleteWith(s, {Answer::Yes}), Kind::Booked);
    EXPECT_EQ(table(firm(), u"SELECT tutar FROM satdetay"_s, u"m"_s), QStringList {u"150"_s});
    EXPECT_EQ(table(firm(), u"SELECT vstutar, toptut FROM satana"_s, u"mm"_s), QStringList {u"150|150"_s});
    EXPECT_EQ(s.rows.size(), 1);
    EXPECT_EQ(table(firm(), u"SELECT islem_tipi, islem_tutar FROM user_log WHERE sayfa = 'PETROL SATIŞLAR'"_s,
                    u"tm"_s),
              QStringList {u"SİL|400"_s});
}

} // namespace
