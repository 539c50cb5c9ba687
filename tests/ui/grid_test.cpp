#include "ui/grid.h"

#include "core/ini.h"
#include "core/paths.h"
#include "core/workbook/workbook.h"
#include "support.h"
#include "ui/grid_export.h"
#include "ui/screen_style.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QPaintEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <functional>

using namespace zepo;
using zepo::test::DialogsScope;
using zepo::test::ProgramDir;
using zepo::test::ServicesScope;

namespace {

Money money(const char *text)
{
    return *Money::parse(QString::fromLatin1(text));
}

// A key as a Turkish keyboard gives it: the character's own text.
void type(QWidget *w, const QString &text, Qt::Key key = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

// Keys typed on an entry grid: the first opens the cell's editor, which takes the others.
void typeIntoCell(Grid *grid, const QString &text)
{
    ASSERT_EQ(QApplication::focusWidget(), grid);
    for (const QChar ch : text)
        QTest::keyClick(QApplication::focusWidget(), ch.toLatin1());
}

QStringList column(const Grid &grid, int col)
{
    QStringList out;
    for (int r = 1; r < grid.rows(); ++r)
        out << grid.text(r, col);
    return out;
}

// The account list's columns, as its screen declares them.
QList<GridColumn> accountColumns()
{
    return {
        GridColumn(QStringLiteral("Cari Kod"), 1050).withKey(QStringLiteral("Kod")),
        GridColumn(QStringLiteral("Cari Ünvan"), 3000).scaled(0.4).withKey(QStringLiteral("Unvan")),
        GridColumn(QStringLiteral("Cari İsmi"), 2500).scaled().withKey(QStringLiteral("Isim")),
        GridColumn(QStringLiteral("Bakiye"), 1500).ofKind(GridKind::Money).withKey(QStringLiteral("Bakiye")),
        GridColumn(QStringLiteral("Açılış"), 1600).ofKind(GridKind::Date),
        GridColumn(QStringLiteral("kno"), 0)};
}

GridRow account(const QString &code, const QString &title, const char *balance, const QDate &opened, int key)
{
    return GridRow {code,
                    title,
                    QString(),
                    GridCell::money(money(balance), 2),
                    GridCell::date(opened),
                    GridCell::number(key)};
}

struct ShownGrid
{
    QWidget window;
    Grid *grid = new Grid(&window);
    ShownGrid()
    {
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(grid);
        grid->setColumns(accountColumns());
        window.resize(900, 400);
        window.show();
        window.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
    }
};

} // namespace

TEST(Grid, FillsAndReadsBackInTheListNumbering)
{
    ShownGrid s;
    Grid &g = *s.grid;
    EXPECT_EQ(g.rows(), 1);
    EXPECT_EQ(g.row(), 0);
    g.setRows({account(QStringLiteral("120.01"), QStringLiteral("ÇAĞRI LTD"), "1234.5", QDate(2024, 3, 1), 7),
               account(QStringLiteral("120.02"), QStringLiteral("İLKER AŞ"), "-10", QDate(), 8)});
    EXPECT_EQ(g.rows(), 3);
    EXPECT_EQ(g.row(), 1) << "a fill leaves the first row current";
    EXPECT_EQ(g.text(0, 1), QStringLiteral("Cari Ünvan"));
    EXPECT_EQ(g.text(1, 1), QStringLiteral("ÇAĞRI LTD"));
    EXPECT_EQ(g.text(1, 3), QStringLiteral("1,234.50"));
    EXPECT_EQ(g.value(1, 3).value<Money>(), money("1234.5"));
    EXPECT_EQ(g.text(1, 4), QStringLiteral("01/03/2024"));
    EXPECT_EQ(g.value(2, 4).toString(), QString()) << "an invalid date is an empty cell";
    EXPECT_EQ(g.text(2, 5), QStringLiteral("8"));
    EXPECT_EQ(g.text(3, 0), QString()) << "beyond the last row reads empty";

    g.setText(0, 2, QStringLiteral("Cari İsim"));
    g.setText(2, 2, QStringLiteral("İlker"));
    EXPECT_EQ(g.heading(2), QStringLiteral("Cari İsim"));
    EXPECT_EQ(g.text(2, 2), QStringLiteral("İlker"));
    g.setText(2, 3, QStringLiteral("yok"));
    EXPECT_EQ(g.value(2, 3).toString(), QStringLiteral("yok")) << "a new text drops the old value";
    EXPECT_EQ(g.value(2, 5).toLongLong(), 8) << "the row's other values stay";

    const int added = g.addRow({QStringLiteral("120.03")});
    EXPECT_EQ(added, 3);
    EXPECT_EQ(g.text(3, 0), QStringLiteral("120.03"));
    EXPECT_EQ(g.text(3, 1), QString());
    g.removeRow(1);
    EXPECT_EQ(column(g, 0), (QStringList {QStringLiteral("120.02"), QStringLiteral("120.03")}));
    g.clear();
    EXPECT_EQ(g.rows(), 1);
    EXPECT_FALSE(g.hasDataRows());
}

TEST(Grid, SortsTextByTurkishCollationAndAmountsAndDatesByValue)
{
    struct Case
    {
        const char *what;
        int column;
        QList<GridCell> cells;
        QStringList sorted;
    };
    const QList<Case> cases = {
        {"Turkish letters",
         1,
         {"Irmak", "Çiçek", "İnci", "Cam", "Ilık", "Şeker", "Sabun", "Ana", "Dal", "Üzüm", "Uçak", "Ördek",
          "Oya"},
         {"Ana", "Cam", "Çiçek", "Dal", "Ilık", "Irmak", "İnci", "Oya", "Ördek", "Sabun", "Şeker", "Uçak",
          "Üzüm"}},
        {"capitals",
         1,
         {"İSTANBUL", "IĞDIR", "ÇORUM", "CEYHAN", "ZONGULDAK"},
         {"CEYHAN", "ÇORUM", "IĞDIR", "İSTANBUL", "ZONGULDAK"}},
        {"amounts by value",
         3,
         {GridCell::money(money("10"), 2), GridCell::money(money("-5"), 2), GridCell::money(money("1000"), 2),
          GridCell::money(money("2"), 2)},
         {"-5.00", "2.00", "10.00", "1,000.00"}},
        {"dates by value",
         4,
         {GridCell::date(QDate(2024, 1, 5)), GridCell::date(QDate(2023, 12, 31)),
          GridCell::date(QDate(2024, 2, 1))},
         {"31/12/2023", "05/01/2024", "01/02/2024"}},
        {"date-times by value",
         4,
         {GridCell("b", QDateTime(QDate(2024, 1, 5), QTime(9, 30))),
          GridCell("a", QDateTime(QDate(2024, 1, 5), QTime(8, 0))),
          GridCell("c", QDateTime(QDate(2023, 1, 5), QTime(23, 0)))},
         {"c", "a", "b"}},
        {"dates given as text in a date column",
         4,
         {"05/01/2024", "31/12/2023", ""},
         {"", "31/12/2023", "05/01/2024"}},
        {"numeric texts as numbers, before words",
         0,
         {"10", "abc", "9", "100", ""},
         {"", "9", "10", "100", "abc"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        ShownGrid s;
        QList<GridRow> rows;
        for (int i = 0; i < c.cells.size(); ++i) {
            GridRow row {QString(), QString(), QString(), QString(), QString(), GridCell::number(i)};
            row.setCell(c.column, c.cells[i]);
            rows << row;
        }
        s.grid->setRows(rows);
        // A click on the heading sorts ascending by that column.
        QHeaderView *h = s.grid->horizontalHeader();
        const QPoint at(h->sectionViewportPosition(c.column) + 5, h->height() / 2);
        QTest::mouseClick(h->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QStringList expected;
        for (const QString &t : c.sorted)
            expected << t;
        EXPECT_EQ(column(*s.grid, c.column), expected);
    }
}

TEST(Grid, SortingMovesWholeRowsAndTheCurrentRowFollowsItsRecord)
{
    ShownGrid s;
    Grid &g = *s.grid;
    g.setRows({account(QStringLiteral("3"), QStringLiteral("C"), "30", QDate(), 30),
               account(QStringLiteral("1"), QStringLiteral("A"), "10", QDate(), 10),
               account(QStringLiteral("2"), QStringLiteral("B"), "20", QDate(), 20)});
    g.setMarked(2, true);
    g.setRow(3);
    g.sort(0);
    EXPECT_EQ(column(g, 1), (QStringList {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    EXPECT_EQ(column(g, 5), (QStringList {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}));
    EXPECT_EQ(g.markedRows(), QList<int> {1});
    EXPECT_EQ(g.row(), 2);
    g.sort(3, Qt::DescendingOrder);
    EXPECT_EQ(column(g, 0), (QStringList {QStringLiteral("3"), QStringLiteral("2"), QStringLiteral("1")}));
}

TEST(GridRow, AmountTextsAreMadeWhenReadAndGiveWayToWrittenOnes)
{
    GridRow row {QStringLiteral("kod"), GridCell::money(money("-1234.5"), 2),
                 GridCell::amount(money("12.50"))};
    EXPECT_EQ(row.text(1), QStringLiteral("-1,234.50"));
    EXPECT_EQ(row.text(2), QStringLiteral("12.5"));
    EXPECT_EQ(row.cell(1).text, QStringLiteral("-1,234.50"));
    EXPECT_EQ(row.texts(),
              (QStringList {QStringLiteral("kod"), QStringLiteral("-1,234.50"), QStringLiteral("12.5")}));
    EXPECT_EQ(row.exportValue(1).value<Money>(), money("-1234.5"));

    row.setValue(1, QVariant::fromValue(money("7")));
    EXPECT_EQ(row.text(1), QStringLiteral("-1,234.50")) << "a new value alone leaves the shown text";
    row.setText(2, QStringLiteral("on iki"));
    EXPECT_EQ(row.text(2), QStringLiteral("on iki"));
    EXPECT_EQ(row.value(2).value<Money>(), money("12.5"));
    row.setCell(0, GridCell::money(money("3"), 0));
    EXPECT_EQ(row.text(0), QStringLiteral("3"));
}

// What a row holds in every cell: text, value and colours.
struct RowState
{
    QStringList texts;
    QVariantList values;
    QList<std::pair<QRgb, QRgb>> colors;
};

RowState stateOf(const GridRow &row)
{
    RowState s;
    for (int c = 0; c < row.size(); ++c) {
        s.texts << row.text(c);
        s.values << row.value(c);
        s.colors << std::pair(row.fore(c), row.back(c));
    }
    return s;
}

void expectState(const GridRow &row, const RowState &expected)
{
    const RowState s = stateOf(row);
    EXPECT_EQ(s.texts, expected.texts);
    EXPECT_EQ(row.texts(), expected.texts);
    EXPECT_EQ(s.values, expected.values);
    EXPECT_EQ(s.colors, expected.colors);
}

TEST(GridRow, EditsChangeTheirCellsOnlyAndLeaveEarlierCopiesAsTheyWere)
{
    struct Case
    {
        const char *what;
        std::function<void(GridRow &)> change;
        RowState after;
    };
    const QRgb red = qRgb(255, 0, 0);
    const QRgb blue = qRgb(0, 0, 255);
    const QVariant amount = QVariant::fromValue(money("1234.5"));
    const QVariant quantity = QVariant::fromValue(money("12.5"));
    const QList<std::pair<QRgb, QRgb>> plain3(3, {0, 0});
    const RowState before {{QStringLiteral("kod"), QStringLiteral("1,234.50 TL"), QStringLiteral("12.5")},
                           {QVariant(), amount, quantity},
                           plain3};
    const QString longText = QStringLiteral("Çok uzun bir açıklama, satırın yerinden taşan");
    const Case cases[] = {
        {"shorter text",
         [](GridRow &r) { r.setText(0, QStringLiteral("k")); },
         {{QStringLiteral("k"), QStringLiteral("1,234.50 TL"), QStringLiteral("12.5")},
          before.values,
          plain3}},
        {"longer text",
         [&](GridRow &r) { r.setText(0, longText); },
         {{longText, QStringLiteral("1,234.50 TL"), QStringLiteral("12.5")}, before.values, plain3}},
        {"texts written over and over",
         [&](GridRow &r) {
             for (int i = 0; i < 50; ++i)
                 r.setText(i % 2 ? 0 : 2, longText + QString::number(i));
         },
         {{longText + QStringLiteral("49"), QStringLiteral("1,234.50 TL"), longText + QStringLiteral("48")},
          before.values,
          plain3}},
        {"text over a made amount",
         [](GridRow &r) { r.setText(1, QStringLiteral("bin")); },
         {{QStringLiteral("kod"), QStringLiteral("bin"), QStringLiteral("12.5")}, before.values, plain3}},
        {"cell",
         [](GridRow &r) { r.setCell(2, GridCell::money(money("5"), 1)); },
         {{QStringLiteral("kod"), QStringLiteral("1,234.50 TL"), QStringLiteral("5.0")},
          {QVariant(), amount, QVariant::fromValue(money("5"))},
          plain3}},
        {"cell beyond the end",
         [](GridRow &r) { r.setCell(4, GridCell(QStringLiteral("son"), 2.5)); },
         {{QStringLiteral("kod"), QStringLiteral("1,234.50 TL"), QStringLiteral("12.5"), QString(),
           QStringLiteral("son")},
          {QVariant(), amount, quantity, QVariant(), 2.5},
          QList<std::pair<QRgb, QRgb>>(5, {0, 0})}},
        {"value over a made amount",
         [](GridRow &r) { r.setValue(1, QVariant::fromValue(money("7"))); },
         {before.texts, {QVariant(), QVariant::fromValue(money("7")), quantity}, plain3}},
        {"value over a text",
         [](GridRow &r) { r.setValue(0, QDate(2026, 3, 1)); },
         {before.texts, {QDate(2026, 3, 1), amount, quantity}, plain3}},
        {"added text",
         [](GridRow &r) { r.addText(QStringLiteral("ek")); },
         {before.texts + QStringList {QStringLiteral("ek")}, before.values + QVariantList {QVariant()},
          QList<std::pair<QRgb, QRgb>>(4, {0, 0})}},
        {"added amount made when read",
         [](GridRow &r) { r.addMoney(money("-2"), 2, QStringLiteral(" $")); },
         {before.texts + QStringList {QStringLiteral("-2.00 $")},
          before.values + QVariantList {QVariant::fromValue(money("-2"))},
          QList<std::pair<QRgb, QRgb>>(4, {0, 0})}},
        {"added cell",
         [](GridRow &r) { r << GridCell::date(QDate(2026, 3, 1)); },
         {before.texts + QStringList {QStringLiteral("01/03/2026")},
          before.values + QVariantList {QDate(2026, 3, 1)}, QList<std::pair<QRgb, QRgb>>(4, {0, 0})}},
        {"colours, then a text added",
         [&](GridRow &r) {
             r.setColors(1, red, blue);
             r.addText(QStringLiteral("ek"));
         },
         {before.texts + QStringList {QStringLiteral("ek")},
          before.values + QVariantList {QVariant()},
          {{0, 0}, {red, blue}, {0, 0}, {0, 0}}}},
        {"colours beyond the end",
         [&](GridRow &r) { r.setColors(3, red, 0); },
         {before.texts + QStringList {QString()},
          before.values + QVariantList {QVariant()},
          {{0, 0}, {0, 0}, {0, 0}, {red, 0}}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        GridRow row;
        row.addText(QStringLiteral("kod"))
            .addMoney(money("1234.5"), 2, QStringLiteral(" TL"))
            .addAmount(money("12.5"));
        expectState(row, before);
        const GridRow copy = row;
        c.change(row);
        expectState(row, c.after);
        expectState(copy, before);
    }
    // A row made from a list of texts reads that list back.
    const QStringList texts {QStringLiteral("a"), QString(), QStringLiteral("c")};
    GridRow fromTexts(texts);
    EXPECT_EQ(fromTexts.texts(), texts);
    fromTexts.setText(1, QStringLiteral("b"));
    EXPECT_EQ(fromTexts.texts(),
              (QStringList {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_EQ(texts[1], QString());
}

TEST(GridRow, CellsAddedOneByOneReadAsThoseOfGridCells)
{
    const GridRow cells {QStringLiteral("kod"), GridCell::money(money("-1234.5"), 2, QStringLiteral(" TL")),
                         GridCell::amount(money("12.50"))};
    GridRow added;
    added.reserve(3);
    added.addText(QStringLiteral("kod"))
        .addMoney(money("-1234.5"), 2, QStringLiteral(" TL"))
        .addAmount(money("12.50"));
    EXPECT_EQ(added.texts(), cells.texts());
    EXPECT_EQ(added.text(1), QStringLiteral("-1,234.50 TL"));
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(added.value(c), cells.value(c)) << c;
        EXPECT_EQ(added.exportValue(c), cells.exportValue(c)) << c;
    }
}

TEST(GridRow, EveryKindOfValueReadsBackAsGivenAndGivesWayToTheNext)
{
    const QVariant values[] = {QVariant::fromValue(money("-0.0001")),
                               QDate(2026, 2, 28),
                               QVariant(qlonglong(-7)),
                               true,
                               QStringLiteral("metin"),
                               QDateTime(QDate(2026, 1, 2), QTime(3, 4)),
                               2.5,
                               QDate()};
    GridRow row {QStringLiteral("a"), QStringLiteral("b")};
    for (const QVariant &v : values) {
        row.setValue(1, v);
        EXPECT_EQ(row.value(1).typeId(), v.typeId()) << v.typeName();
        EXPECT_EQ(row.value(1), v) << v.typeName();
        EXPECT_EQ(row.text(1), QStringLiteral("b"));
        EXPECT_FALSE(row.value(0).isValid());
    }
    row.setValue(1, QVariant());
    EXPECT_FALSE(row.value(1).isValid());
    EXPECT_EQ(row.exportValue(1), QVariant(QStringLiteral("b")));
}

TEST(GridRow, RowsKeptInAStoreReadAndChangeAsOthersAndWhatWasReadOutlivesThem)
{
    const QString longText = QString(5000, QChar(u'ş')) + QStringLiteral("son"); // a block of its own
    const QList<QStringList> texts {{QStringLiteral("120.001"), QStringLiteral("ÇAĞDAŞ TİCARET"), QString()},
                                    {QStringLiteral("120.002"), longText, QStringLiteral("")}};
    QStringList read, expected;
    {
        GridRowStoreRef store(new GridRowStore);
        QList<GridRow> rows(texts.size() + 1);
        for (qsizetype i = 0; i < texts.size(); ++i) {
            GridRowMaker(store, rows[i], 4)
                .text(texts[i][0])
                .text(QVariant(texts[i][1]))
                .money(money("-1234.5"), 2, QStringLiteral(" TL"))
                .text(texts[i][2]);
            GridRow plain;
            plain.addText(QString(texts[i][0]))
                .addText(QString(texts[i][1]))
                .addMoney(money("-1234.5"), 2, QStringLiteral(" TL"))
                .addText(QString(texts[i][2]));
            expectState(rows[i], stateOf(plain));
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(rows[i].text(c).isNull(), plain.text(c).isNull()) << c;
                EXPECT_EQ(rows[i].exportValue(c), plain.exportValue(c)) << c;
                EXPECT_EQ(rows[i].exportView(c).text, plain.exportView(c).text) << c;
                EXPECT_EQ(rows[i].cell(c).text, plain.cell(c).text) << c;
            }
        }
        // More cells than there was room for.
        GridRowMaker(store, rows.last(), 1)
            .text(QStringLiteral("a"))
            .text(QStringLiteral("b"))
            .money(money("3"), 0);
        expectState(rows.last(),
                    {{QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("3")},
                     {QVariant(), QVariant(), QVariant::fromValue(money("3"))},
                     QList<std::pair<QRgb, QRgb>>(3, {0, 0})});

        // A change copies the row's cells out: a copy taken before and the other rows keep theirs.
        const GridRow before = rows[0];
        rows[0].setText(1, QStringLiteral("YENİ"));
        rows[0].setColors(0, qRgb(255, 0, 0), 0);
        EXPECT_EQ(rows[0].texts(),
                  (QStringList {QStringLiteral("120.001"), QStringLiteral("YENİ"),
                                QStringLiteral("-1,234.50 TL"), QString()}));
        EXPECT_EQ(before.text(1), texts[0][1]);
        EXPECT_EQ(rows[1].text(0), QStringLiteral("120.002"));

        // A grid sorts them on their kept texts.
        GridModel model;
        model.setColumns({GridColumn(QStringLiteral("Kod"), 1000), GridColumn(QStringLiteral("Ünvan"), 1000),
                          GridColumn(QStringLiteral("Bakiye"), 1000).ofKind(GridKind::Money),
                          GridColumn(QStringLiteral("Not"), 1000)});
        model.setRows(rows);
        model.sort(1);
        EXPECT_EQ((QStringList {model.text(0, 0), model.text(1, 0), model.text(2, 0)}),
                  (QStringList {QStringLiteral("a"), QStringLiteral("120.002"), QStringLiteral("120.001")}));

        for (const GridRow &row : {before, rows[0], rows[1], rows[2]}) {
            read << row.text(0) << row.text(1) << row.texts() << row.exportValue(1).toString()
                 << row.cell(1).text;
        }
        read << model.text(1, 1) << model.exportTexts().value(1);
        for (const QString &text : std::as_const(read))
            expected << QString(text.constData(), text.size());
    }
    // The store's blocks are freed by now; what takes their memory next must not show through.
    std::vector<std::unique_ptr<char16_t[]>> reused;
    for (int i = 0; i < 64; ++i) {
        for (const std::size_t n : {std::size_t(32768), std::size_t(longText.size())}) {
            reused.push_back(std::make_unique<char16_t[]>(n));
            std::fill_n(reused.back().get(), n, u'X');
        }
    }
    ASSERT_EQ(read.size(), expected.size());
    for (qsizetype i = 0; i < read.size(); ++i)
        ASSERT_TRUE(read[i] == expected[i]) << i << ": " << read[i].left(40).toStdString();
    EXPECT_TRUE(read.contains(longText));
}

TEST(Grid, HeadingsArePaintedAcrossOnceRowsComeToAnEmptyGrid)
{
    // The message screen's way: an empty grid laid out hidden under a wait text, then filled.
    struct PaintedRegion : QObject
    {
        QRegion region;
        bool eventFilter(QObject *, QEvent *e) override
        {
            if (e->type() == QEvent::Paint)
                region += static_cast<QPaintEvent *>(e)->region();
            return false;
        }
    };
    for (const bool appended : {false, true}) {
        SCOPED_TRACE(appended ? "appended" : "set");
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *wait = new QLabel(QStringLiteral("Lütfen Bekleyiniz"), &window);
        layout->addWidget(wait);
        auto *g = new Grid(&window);
        g->setColumns(accountColumns());
        g->hide();
        layout->addWidget(g);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        PaintedRegion painted;
        g->horizontalHeader()->viewport()->installEventFilter(&painted);
        const QList<GridRow> rows {account(QStringLiteral("1"), QStringLiteral("A"), "1", QDate(), 1)};
        if (appended)
            g->appendRows(rows);
        else
            g->setRows(rows);
        wait->hide();
        g->show();
        window.adjustSize();
        QWidget *header = g->horizontalHeader()->viewport();
        QTRY_VERIFY_WITH_TIMEOUT(painted.region.contains(header->rect()), 2000);
    }
}

class GridWidths : public ::testing::Test
{
protected:
    ProgramDir dir;
    DialogsScope dialogs;
};

TEST_F(GridWidths, F11SavesKeyedWidthsAndTheNextOpeningRestoresThem)
{
    {
        ShownGrid s;
        Grid &g = *s.grid;
        g.setScreenScale(1.92);
        g.setWidthsSection(QStringLiteral("Cari_Liste"));
        EXPECT_EQ(g.colWidth(0), 1050);
        EXPECT_EQ(g.colWidth(1), 6960) << "3000 x (1.92 + 0.4)";
        EXPECT_EQ(g.colWidth(2), 4800) << "2500 x 1.92";
        g.horizontalHeader()->resizeSection(2, 200); // the user drags the column
        QSignalSpy saved(&g, &Grid::widthsSaved);
        QTest::keyClick(&g, Qt::Key_F11);
        EXPECT_EQ(saved.count(), 1);
    }
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, QStringLiteral("Sütun Genişlikleri Kaydedildi."));
    EXPECT_EQ(dialogs->entries[0].title, QStringLiteral("Ok"));
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);
    const QString ini = columnWidthsIni();
    EXPECT_EQ(ReadIniValue(QStringLiteral("Cari_Liste"), QStringLiteral("Kod"), ini), QStringLiteral("1050"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Cari_Liste"), QStringLiteral("Unvan"), ini),
              QStringLiteral("6960"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Cari_Liste"), QStringLiteral("Isim"), ini),
              QStringLiteral("3000"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Cari_Liste"), QStringLiteral("Bakiye"), ini),
              QStringLiteral("1500"));

    ShownGrid again;
    again.grid->setWidthsSection(QStringLiteral("Cari_Liste"));
    EXPECT_EQ(again.grid->colWidth(1), 6960) << "a stored width no longer follows the scale";
    EXPECT_EQ(again.grid->colWidth(2), 3000);
    EXPECT_EQ(again.grid->colWidth(4), 1600) << "a column without a key keeps its default";
}

TEST_F(GridWidths, StoredWidthsThatAreNotAboveZeroKeepTheDefault)
{
    const struct
    {
        const char *stored;
        int width;
    } cases[] = {{"0", 1050},   {"abc", 1050},  {"", 1050},       {"-300", 1050}, {"12a", 1050},
                 {"0.3", 1050}, {"2000", 2000}, {"1999.6", 2000}, {"1,500", 1500}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.stored);
        WriteIniValue(QStringLiteral("Cari_Liste"), QStringLiteral("kod"), QString::fromLatin1(c.stored),
                      columnWidthsIni());
        ShownGrid s;
        s.grid->setWidthsSection(QStringLiteral("Cari_Liste"));
        EXPECT_EQ(s.grid->colWidth(0), c.width);
    }
}

TEST_F(GridWidths, ADateColumnsDefaultWidthHoldsAWholeDate)
{
    ShownGrid s;
    Grid &g = *s.grid;
    g.setColumns({GridColumn(QStringLiteral("Vadesi"), 400).showingDates().withKey(QStringLiteral("Vade")),
                  GridColumn(QStringLiteral("Tarih"), 400).ofKind(GridKind::Date),
                  GridColumn(QStringLiteral("Not"), 400)});
    g.setRows({GridRow(QStringList {QStringLiteral("13/12/2026"), QStringLiteral("13/12/2026"), QString()})});
    const int date = g.fontMetrics().horizontalAdvance(QStringLiteral("13/12/2026"));
    EXPECT_GT(g.columnWidth(0), date);
    EXPECT_GT(g.columnWidth(1), date);
    EXPECT_EQ(g.colWidth(2), 400) << "other columns keep theirs";
    // A width the user keeps with F11 is his to choose.
    WriteIniValue(QStringLiteral("Ekstre"), QStringLiteral("Vade"), QStringLiteral("300"), columnWidthsIni());
    g.setWidthsSection(QStringLiteral("Ekstre"));
    EXPECT_EQ(g.colWidth(0), 300);
}

TEST_F(GridWidths, F11WithoutASectionSavesNothing)
{
    ShownGrid s;
    QTest::keyClick(s.grid, Qt::Key_F11);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_FALSE(QFile::exists(columnWidthsIni()));
}

TEST(Grid, HiddenColumnsHaveWidthZeroKeepTheirCellsAndAreSkipped)
{
    ShownGrid s;
    Grid &g = *s.grid;
    g.setRows({account(QStringLiteral("1"), QStringLiteral("A"), "10", QDate(2024, 1, 1), 99)});
    EXPECT_TRUE(g.isColumnHidden(5));
    EXPECT_EQ(g.colWidth(5), 0);
    EXPECT_EQ(g.text(1, 5), QStringLiteral("99"));
    g.setColWidth(4, 150);
    EXPECT_EQ(g.colWidth(4), 150) << "a narrow column is not widened";
    g.setColWidth(4, 1200);
    g.setColWidth(1, 0);
    EXPECT_TRUE(g.isColumnHidden(1));
    g.setCol(0);
    QTest::keyClick(&g, Qt::Key_Right);
    EXPECT_EQ(g.col(), 2) << "the arrow steps over the hidden column";
    g.setColWidth(1, 1500);
    EXPECT_FALSE(g.isColumnHidden(1));
    EXPECT_EQ(g.colWidth(1), 1500);
    EXPECT_GE(g.sizeHint().width(), twipsToPixels(1050 + 1500 + 2500 + 1500 + 1200));
}

TEST(Grid, EnterAndDoubleClickActivateADataRowOnly)
{
    ShownGrid s;
    Grid &g = *s.grid;
    QSignalSpy picked(&g, &Grid::rowActivated);
    QTest::keyClick(&g, Qt::Key_Return);
    EXPECT_EQ(picked.count(), 0) << "an empty list ignores Enter";
    g.setRows({account(QStringLiteral("1"), QStringLiteral("A"), "1", QDate(), 1),
               account(QStringLiteral("2"), QStringLiteral("B"), "2", QDate(), 2)});
    QTest::keyClick(&g, Qt::Key_Down);
    QTest::keyClick(&g, Qt::Key_Return);
    ASSERT_EQ(picked.count(), 1);
    EXPECT_EQ(picked.at(0).at(0).toInt(), 2);
    const QRect cell = g.visualRect(g.gridModel()->index(0, 1));
    // A double-click as the window system delivers it: press, release, press, double-click, release.
    QTest::mousePress(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseRelease(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    QTest::mouseDClick(g.viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    ASSERT_EQ(picked.count(), 2);
    EXPECT_EQ(picked.at(1).at(0).toInt(), 1);
}

TEST(Grid, TypeAheadFindsTheFirstRowStartingWithTheTypedLetters)
{
    ShownGrid s;
    Grid &g = *s.grid;
    QList<GridRow> rows;
    for (const char *name : {"ARDA", "CEM", "ÇAĞLA", "ÇİĞDEM", "IŞIL", "İPEK", "İSMAİL"})
        rows << GridRow {QString(), QString::fromUtf8(name)};
    g.setRows(rows);
    g.setTypeAheadColumn(1);
    ServicesScope scope;
    QDateTime clock(QDate(2025, 3, 1), QTime(9, 0));
    scope->now = [&clock] { return clock; };
    type(&g, QStringLiteral("i"));
    EXPECT_EQ(g.text(g.row(), 1), QStringLiteral("İPEK")) << "i is the capital İ in Turkish";
    clock = clock.addMSecs(1000); // a second is still "at once": "İS"
    type(&g, QStringLiteral("s"));
    EXPECT_EQ(g.text(g.row(), 1), QStringLiteral("İSMAİL"));
    clock = clock.addMSecs(1001); // a longer pause starts a new search
    type(&g, QStringLiteral("ç"));
    EXPECT_EQ(g.text(g.row(), 1), QStringLiteral("ÇAĞLA"));
    type(&g, QStringLiteral("i"));
    EXPECT_EQ(g.text(g.row(), 1), QStringLiteral("ÇİĞDEM"));
    type(&g, QStringLiteral("z"));
    EXPECT_EQ(g.text(g.row(), 1), QStringLiteral("ÇİĞDEM")) << "no match keeps the row";
    clock = clock.addSecs(2);
    type(&g, QStringLiteral("ı"));
    EXPECT_EQ(g.text(g.row(), 1), QStringLiteral("IŞIL"));
}

TEST(Grid, TypeAheadIntoASearchBoxOnTheChosenColumns)
{
    ShownGrid s;
    Grid &g = *s.grid;
    auto *box = new QLineEdit(&s.window);
    s.window.layout()->addWidget(box);
    box->show();
    g.setRows({account(QStringLiteral("1"), QStringLiteral("A"), "1", QDate(), 1)});
    g.setSearchBox(box, {0, 1, 2});
    g.setCol(1);
    type(&g, QStringLiteral("i"));
    EXPECT_EQ(box->text(), QStringLiteral("İ"));
    EXPECT_TRUE(box->hasFocus());
    EXPECT_EQ(box->cursorPosition(), 1);

    box->setText(QStringLiteral("ABC"));
    g.setFocus();
    QTest::keyClick(&g, Qt::Key_Backspace);
    QTest::keyClick(&g, Qt::Key_Delete);
    EXPECT_EQ(box->text(), QStringLiteral("A"));
    EXPECT_TRUE(g.hasFocus()) << "shortening the box leaves the focus on the grid";

    g.setCol(3);
    type(&g, QStringLiteral("x"));
    EXPECT_EQ(box->text(), QStringLiteral("A")) << "column 3 does not search";
}

TEST(Grid, MarksToggleAndPaintTheirColumn)
{
    ShownGrid s;
    Grid &g = *s.grid;
    g.setRows({account(QStringLiteral("1"), QStringLiteral("A"), "1", QDate(), 1),
               account(QStringLiteral("2"), QStringLiteral("B"), "2", QDate(), 2)});
    g.setMarkPaint(colorFromNumber(8421631), 0);
    g.toggleMark(2);
    EXPECT_TRUE(g.isMarked(2));
    const QModelIndex marked = g.gridModel()->index(1, 0);
    EXPECT_EQ(marked.data(Qt::BackgroundRole).value<QColor>(), QColor(255, 128, 128));
    EXPECT_FALSE(g.gridModel()->index(1, 1).data(Qt::BackgroundRole).isValid());
    g.toggleMark(2);
    EXPECT_TRUE(g.markedRows().isEmpty()) << "twice leaves it unmarked";

    g.setCellBackColor(1, 1, QColor(Qt::yellow));
    g.setCellForeColor(1, 1, QColor(Qt::red));
    EXPECT_EQ(g.cellBackColor(1, 1), QColor(Qt::yellow));
    EXPECT_EQ(g.cellForeColor(1, 1), QColor(Qt::red));
    EXPECT_FALSE(g.cellBackColor(2, 1).isValid());
}

TEST(Grid, ExportsTheModelsRowsWithValues)
{
    ShownGrid s;
    Grid &g = *s.grid;
    g.setRows({account(QStringLiteral("1"), QStringLiteral("A"), "1234.5", QDate(2024, 5, 6), 11),
               account(QStringLiteral("2"), QStringLiteral("B"), "-2", QDate(), 12)});
    g.setMarked(2, true);
    g.setColWidth(1, 0); // what the widget shows does not matter to an export
    g.setText(1, 2, QStringLiteral("Ali"));

    EXPECT_EQ(g.headings().size(), 6);
    const QList<QStringList> texts = g.exportTexts();
    ASSERT_EQ(texts.size(), 2);
    EXPECT_EQ(texts[0],
              (QStringList {QStringLiteral("1"), QStringLiteral("A"), QStringLiteral("Ali"),
                            QStringLiteral("1,234.50"), QStringLiteral("06/05/2024"), QStringLiteral("11")}));
    const QList<GridRow> marked = g.rowsForExport(RowsOf::Marked);
    ASSERT_EQ(marked.size(), 1);
    EXPECT_EQ(marked[0].exportValue(0).toString(), QStringLiteral("2"));
    EXPECT_EQ(marked[0].exportValue(3).value<Money>(), money("-2"));
    EXPECT_EQ(marked[0].exportValue(4).toString(), QString());
    g.setText(2, 0, QStringLiteral("changed later"));
    EXPECT_EQ(marked[0].text(0), QStringLiteral("2")) << "an export keeps the rows it was given";

    // Into a workbook: amounts as numbers, the chosen columns in their order.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook book;
    ASSERT_TRUE(book.open(path));
    ASSERT_TRUE(book.selectSheet(1));
    writeRows(book, 4, 1, g.rowsForExport(), {3, 0, 4});
    EXPECT_EQ(book.cell(4, 1).toDouble(), 1234.5);
    EXPECT_EQ(book.cell(4, 2).toString(), QStringLiteral("1"));
    EXPECT_EQ(book.cellText(4, 3), QStringLiteral("06/05/2024"));
    EXPECT_EQ(book.cell(5, 1).toDouble(), -2.0);
}

TEST(Grid, ExportedCellsAreWhatTheirValuesWroteBefore)
{
    struct Case
    {
        const char *what;
        GridCell cell;
        QVariant read; // as the workbook reads it back
    };
    const Case cases[] = {
        {"text", GridCell(QStringLiteral("Ali Şen")), QStringLiteral("Ali Şen")},
        {"empty text", GridCell(), QString()},
        {"formatted amount", GridCell::money(money("-1234.5"), 2, QStringLiteral(" TL")), -1234.5},
        {"plain amount", GridCell::amount(money("12.0001")), 12.0001},
        {"date", GridCell::date(QDate(2024, 5, 6)), QDate(2024, 5, 6)},
        {"number", GridCell::number(-7), -7.0},
        {"tick", GridCell::check(true), QStringLiteral("true")},
        {"tick off", GridCell::check(false), QStringLiteral("false")},
        {"other number", GridCell(QStringLiteral("2,5"), 2.5), 2.5},
        {"other text", GridCell(QStringLiteral("x"), QStringLiteral("değer")), QStringLiteral("değer")},
    };
    GridRow row;
    for (const Case &c : cases)
        row << c.cell;
    // An invalid date put over a text.
    row.setCell(row.size(), GridCell(QStringLiteral("tarih yok")));
    row.setValue(row.size() - 1, QDate());

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("out.xlsx"));
    ASSERT_TRUE(Workbook::createBlank(path));
    Workbook written, before;
    ASSERT_TRUE(written.open(path) && written.selectSheet(1));
    ASSERT_TRUE(before.open(path) && before.selectSheet(1));
    writeRows(written, 2, 3, {row});
    for (int c = 0; c < row.size(); ++c)
        before.setCell(2, 3 + c, row.exportValue(c));
    for (int c = 0; c < row.size(); ++c) {
        const char *what = c < int(std::size(cases)) ? cases[c].what : "invalid date";
        SCOPED_TRACE(what);
        EXPECT_EQ(written.cell(2, 3 + c), before.cell(2, 3 + c));
        EXPECT_EQ(written.cell(2, 3 + c).typeId(), before.cell(2, 3 + c).typeId());
        EXPECT_EQ(written.cellText(2, 3 + c), before.cellText(2, 3 + c));
        if (c < int(std::size(cases))) {
            EXPECT_EQ(written.cell(2, 3 + c), cases[c].read);
        }
    }
    // The files themselves, cell styles and all.
    const QString one = dir.filePath(QStringLiteral("1.xlsx"));
    const QString two = dir.filePath(QStringLiteral("2.xlsx"));
    ASSERT_TRUE(written.saveAs(one));
    ASSERT_TRUE(before.saveAs(two));
    Workbook a, b;
    ASSERT_TRUE(a.open(one) && a.selectSheet(1));
    ASSERT_TRUE(b.open(two) && b.selectSheet(1));
    for (int c = 3; c < 3 + row.size(); ++c)
        EXPECT_EQ(a.cell(2, c), b.cell(2, c)) << c;
}

TEST(Grid, EntryFormEditsByColumnAndEnterMovesOn)
{
    QWidget window;
    auto *g = new Grid(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(g);
    g->setColumns({GridColumn(QStringLiteral("Kod"), 1000).editing(),
                   GridColumn(QStringLiteral("İsim"), 2000),
                   GridColumn(QStringLiteral("Tutar"), 1500).ofKind(GridKind::Money, 2).editing(),
                   GridColumn(QStringLiteral("Seç"), 600).ofKind(GridKind::Check).editing()});
    g->setEditable(true);
    g->setAppendsRows(true);
    g->setSortOnHeadingClick(false);
    window.resize(600, 300);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    g->setFocus();
    g->addRow({QStringLiteral("A1"), QStringLiteral("sabit")});
    QSignalSpy edited(g, &Grid::cellEdited);
    ASSERT_EQ(g->row(), 1);

    g->setCol(0);
    typeIntoCell(g, QStringLiteral("K7"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->text(1, 0), QStringLiteral("K7"));
    EXPECT_EQ(g->col(), 2) << "Enter skips the column that is not editable";

    typeIntoCell(g, QStringLiteral("1234,5")); // "," is the decimal sign too
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->value(1, 2).value<Money>(), money("1234.5"));
    EXPECT_EQ(g->text(1, 2), QStringLiteral("1,234.50"));
    EXPECT_EQ(g->col(), 3);

    QTest::keyClick(g, Qt::Key_Space);
    EXPECT_TRUE(g->value(1, 3).toBool());
    QTest::keyClick(g, Qt::Key_Return);
    EXPECT_EQ(g->rows(), 3) << "Enter past the last cell opens a new row";
    EXPECT_EQ(g->row(), 2);
    EXPECT_EQ(g->col(), 0);

    typeIntoCell(g, QStringLiteral("x"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_EQ(g->text(2, 0), QString()) << "Esc drops an edit";

    // F2 opens an amount for correction as its plain number.
    g->setRow(1);
    g->setCol(2);
    QTest::keyClick(g, Qt::Key_F2);
    auto *amount = qobject_cast<QLineEdit *>(QApplication::focusWidget());
    ASSERT_NE(amount, nullptr);
    EXPECT_EQ(amount->text(), QStringLiteral("1234.5"));
    QTest::keyClick(amount, Qt::Key_Escape);
    EXPECT_EQ(g->text(1, 1), QStringLiteral("sabit"));
    EXPECT_EQ(edited.count(), 3);
}

TEST(Grid, AnAmountCellTakesWhatReadsByTheAmountRuleAndKeepsItsEditorOpenOnTheRest)
{
    DialogsScope dialogs;
    QWidget window;
    auto *g = new Grid(&window);
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(g);
    g->setColumns(
        {GridColumn(QStringLiteral("Miktar"), 1000).ofKind(GridKind::Number, 2).editing(),
         GridColumn(QStringLiteral("Fark"), 1000).ofKind(GridKind::Money, 2).editing().takingNegatives()});
    g->setEditable(true);
    window.resize(400, 200);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    g->addRow({GridCell::money(money("7"), 2), GridCell::money(money("7"), 2)});
    struct Case
    {
        int col;
        const char *typed;
        const char *reads; // nullptr: refused, the cell keeps 7
    };
    const Case cases[] = {
        {0, "1,500.00", "1500"}, {0, "12,5", "12.5"},   {0, "1.500,00", nullptr}, {0, "abc", nullptr},
        {0, "-3", nullptr},      {0, "1.234", nullptr}, // more decimals than the column keeps
        {1, "-3", "-3"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        g->setCell(1, c.col, GridCell::money(money("7"), 2));
        g->setFocus();
        g->setRow(1);
        g->setCol(c.col);
        dialogs->entries.clear();
        QTest::keyClick(g, Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(QApplication::focusWidget());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        for (const QChar ch : QString::fromLatin1(c.typed))
            type(editor, QString(ch));
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        if (c.reads) {
            EXPECT_TRUE(dialogs->entries.isEmpty());
            EXPECT_EQ(g->value(1, c.col).value<Money>(), money(c.reads));
            continue;
        }
        ASSERT_EQ(dialogs->entries.size(), 1);
        EXPECT_TRUE(
            dialogs->entries[0].text.startsWith(QStringLiteral("Miktar: \"%1\"").arg(QLatin1String(c.typed))))
            << dialogs->entries[0].text.toStdString();
        EXPECT_EQ(QApplication::focusWidget(), editor) << "the editor stays open to put it right";
        QTest::keyClick(editor, Qt::Key_Escape);
        EXPECT_EQ(g->value(1, c.col).value<Money>(), money("7"));
    }
}

TEST(Grid, WheelScrollsByTheProgramsStep)
{
    ShownGrid s;
    Grid &g = *s.grid;
    QList<GridRow> rows;
    for (int i = 0; i < 300; ++i)
        rows << account(QString::number(i), QStringLiteral("X"), "1", QDate(), i);
    g.setRows(rows);
    g.setColWidth(0, 0);
    const QPointF pos(20, 40);
    QWheelEvent down(pos, g.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, -120), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &down);
    const int top = g.topRow();
    EXPECT_GE(top, 11);
    EXPECT_LE(top, 21);
    QWheelEvent up(pos, g.viewport()->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(g.viewport(), &up);
    EXPECT_EQ(g.topRow(), 1);
}
