#include "core/login_state.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"
#include "core/workbook/excel.h"
#include "shell/Form335.h"
#include "shell/user_log_list.h"
#include "support.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;

namespace {

class UserLogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        session().firmConnection = db;
        session().currentUserCode = QStringLiteral("KULLANICI12");
    }
    void TearDown() override { resetLoginState(); }

    void makeLogTable() { ASSERT_TRUE(schema::ensureTable(db, schema::table(QStringLiteral("user_log")))); }

    void addRow(const QString &user, const QDateTime &time, const QString &page, const QString &action,
                const QString &description)
    {
        ASSERT_TRUE(writeUserLog(db, user, page, description, action, 0, QString(), 0));
        ASSERT_TRUE(
            db.exec(QStringLiteral("UPDATE user_log SET tarih = ? WHERE islem_ack = ?"), {time, description})
                .ok);
    }

    QStringList descriptions(const UserLogFilter &filter)
    {
        QStringList out;
        for (const UserLogEntry &e : userLogRows(db, filter))
            out << e.description;
        return out;
    }

    test::ProgramDir dir;
    test::FreshDatabase fresh;
    Database &db = fresh.db();
};

} // namespace

// The table is made with the schema, never by a log row on a posting's way: a database without
// it keeps no row; with it every text is cut to its column.
TEST_F(UserLogTest, WritesNoTableOfItsOwnAndCutsEveryTextToItsColumn)
{
    ASSERT_FALSE(db.dialect().tableExists(db, QStringLiteral("user_log")));
    EXPECT_FALSE(writeUserLog(db, QStringLiteral("K1"), QStringLiteral("FATURA"), QString(), QString(), 0,
                              QString(), 0));
    EXPECT_FALSE(db.dialect().tableExists(db, QStringLiteral("user_log")));
    makeLogTable();
    const QString longText = QString(120, QLatin1Char('x'));
    WriteUserLog(session(), QStringLiteral("GELİR-GİDER İŞLEMLERİ SAYFASI"), longText,
                 QStringLiteral("FİŞ TAŞIMA İŞİ"), QVariant::fromValue(Money::fromInt(42)),
                 QStringLiteral("KOD-1234567890-1234567890"), QStringLiteral("1,234.56"));
    const QList<Row> rows = db.rows(QStringLiteral(
        "SELECT kod, sayfa, islem_id, islem_ack, islem_tipi, islem_kodu, islem_tutar, tarih FROM user_log"));
    ASSERT_EQ(rows.size(), 1);
    const Row &r = rows.first();
    EXPECT_EQ(r[0].toString(), QStringLiteral("KULLANICI1"));
    EXPECT_EQ(r[1].toString(), QStringLiteral("GELİR-GİDER İŞLEMLER"));
    EXPECT_EQ(ToMoney(r[2]), Money::fromInt(42));
    EXPECT_EQ(r[3].toString(), longText.left(100));
    EXPECT_EQ(r[4].toString(), QStringLiteral("FİŞ TAŞIMA"));
    EXPECT_EQ(r[5].toString(), QStringLiteral("KOD-1234567890-12345"));
    EXPECT_EQ(ToMoney(r[6]), ToMoney(QStringLiteral("1234.56")));
    EXPECT_LE(qAbs(dateTimeOf(r[7]).secsTo(QDateTime::currentDateTime())), 60);
}

TEST_F(UserLogTest, ALostRowLeavesTheCallersWorkStanding)
{
    // A log table the insert cannot fill: the row is lost, the caller's transaction is not.
    ASSERT_TRUE(
        db.exec(QStringLiteral("CREATE TABLE user_log (kod VARCHAR(10), zorunlu INTEGER NOT NULL)")).ok);
    ASSERT_TRUE(db.exec(QStringLiteral("CREATE TABLE is_kaydi (no INTEGER)")).ok);
    {
        Transaction tx(db);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO is_kaydi (no) VALUES (1)")).ok);
        test::ExpectedSqlFailures lost;
        WriteUserLog(session(), QStringLiteral("CARİ KART"), QStringLiteral("kayıt"),
                     QStringLiteral("YENİ KAYIT"), 1, QStringLiteral("C1"), 0);
        EXPECT_EQ(lost.count(), 1);
        ASSERT_TRUE(db.exec(QStringLiteral("INSERT INTO is_kaydi (no) VALUES (2)")).ok);
        ASSERT_TRUE(tx.commit());
    }
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM is_kaydi")).toInt(), 2);
    EXPECT_EQ(db.scalar(QStringLiteral("SELECT COUNT(*) FROM user_log")).toInt(), 0);

    session().firmConnection = Database(); // no connection at all
    WriteUserLog(session(), QStringLiteral("CARİ KART"), QString(), QString(), 0, QString(), 0);
}

TEST_F(UserLogTest, ViewerFiltersByUserPageActionAndWholeDays)
{
    makeLogTable();
    const QDate day(2026, 3, 10);
    addRow(QStringLiteral("1"), QDateTime(day, QTime(9, 0)), QStringLiteral("CARİ KART"),
           QStringLiteral("YENİ KAYIT"), QStringLiteral("a"));
    addRow(QStringLiteral("2"), QDateTime(day, QTime(10, 0)), QStringLiteral("CARİ KART"),
           QStringLiteral("SİL"), QStringLiteral("b"));
    addRow(QStringLiteral("1"), QDateTime(day.addDays(1), QTime(23, 59, 30)), QStringLiteral("FATURA"),
           QStringLiteral("SİL"), QStringLiteral("c"));
    addRow(QStringLiteral("1"), QDateTime(day.addDays(2), QTime(0, 0)), QStringLiteral("FATURA"),
           QStringLiteral("SİL"), QStringLiteral("d"));
    addRow(QStringLiteral("1"), QDateTime(day.addDays(-1), QTime(23, 59, 59)), QStringLiteral("FATURA"),
           QStringLiteral("SİL"), QStringLiteral("e"));

    const struct
    {
        bool all;
        const char *user, *page, *action;
        QStringList expected;
    } cases[] = {
        // The last minute of the second day is part of it; newest first.
        {true, "", "", "", {QStringLiteral("c"), QStringLiteral("b"), QStringLiteral("a")}},
        {false, "1", "", "", {QStringLiteral("c"), QStringLiteral("a")}},
        {false, "", "", "", {}}, // no user chosen yet
        {true, "", "CARİ KART", "", {QStringLiteral("b"), QStringLiteral("a")}},
        {true, "", "", "SİL", {QStringLiteral("c"), QStringLiteral("b")}},
        {false, "1", "FATURA", "SİL", {QStringLiteral("c")}},
        {true, "", "CARİ KART", "SİL", {QStringLiteral("b")}},
    };
    for (const auto &c : cases) {
        UserLogFilter f {c.all,
                         QString::fromUtf8(c.user),
                         QString::fromUtf8(c.page),
                         QString::fromUtf8(c.action),
                         day,
                         day.addDays(1)};
        EXPECT_EQ(descriptions(f), c.expected) << c.user << " " << c.page << " " << c.action;
    }

    EXPECT_EQ(userLogPages(db), (QStringList {QStringLiteral("CARİ KART"), QStringLiteral("FATURA")}));
    const QList<LogUser> users = userLogUsers(db, Database());
    ASSERT_EQ(users.size(), 2);
    EXPECT_EQ(users[0].name, QStringLiteral("-"));

    // The screen puts the same filters together from its boxes.
    Form335 screen(session());
    auto *users1 = screen.findChild<QComboBox *>(QStringLiteral("Combo1"));
    auto *pages = screen.findChild<QComboBox *>(QStringLiteral("Combo3"));
    auto *actions = screen.findChild<QComboBox *>(QStringLiteral("Combo4"));
    auto *grid = screen.findChild<Grid *>(QStringLiteral("MSFlexGrid1"));
    screen.findChild<QDateEdit *>(QStringLiteral("DTPicker1"))->setDate(day);
    screen.findChild<QDateEdit *>(QStringLiteral("DTPicker2"))->setDate(day.addDays(1));
    EXPECT_EQ(actions->currentText(), QStringLiteral("TÜM İŞLEMLER"));
    EXPECT_EQ(pages->currentText(), QStringLiteral("TÜM LİSTE"));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("Command7")), Qt::LeftButton);
    EXPECT_FALSE(grid->hasDataRows());
    users1->setCurrentText(QStringLiteral("1"));
    actions->setCurrentText(QStringLiteral("SİL"));
    QTest::mouseClick(screen.findChild<QPushButton *>(QStringLiteral("Command7")), Qt::LeftButton);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 4), QStringLiteral("c"));
    EXPECT_EQ(grid->text(1, 0), QStringLiteral("11/03/2026 23:59:30"));

    // The export writes the listed rows under the report's headings.
    installResources();
    QStringList opened;
    test::ServicesScope services;
    services->openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    screen.exportToExcel();
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    book.selectSheet(1);
    EXPECT_EQ(book.cellText(1, 2), QStringLiteral("KULLANICI LOG RAPORU"));
    EXPECT_EQ(book.cellText(2, 3), QStringLiteral("Tarih :") + formatShortDate(QDate::currentDate()));
    EXPECT_EQ(book.cellText(3, 5), QStringLiteral("AÇIKLAMA"));
    EXPECT_EQ(book.cellText(4, 1), QStringLiteral("11/03/2026 23:59:30"));
    EXPECT_EQ(book.cellText(4, 5), QStringLiteral("c"));
    EXPECT_TRUE(book.cellText(5, 5).isEmpty());
    QFile::remove(opened.first());
}

TEST_F(UserLogTest, TheViewerOpensWideEnoughAndKeepsItsColumnWidths)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    int dragged = 0;
    {
        // Opened in the main window's document area, as the program does.
        QMdiArea area;
        area.resize(1600, 1000);
        auto *screen = new Form335(session());
        area.addSubWindow(screen)->show();
        area.show();
        auto *grid = screen->findChild<Grid *>(QStringLiteral("MSFlexGrid1"));
        int columns = 0;
        for (int c = 0; c < grid->cols(); ++c)
            columns += grid->isColumnHidden(c) ? 0 : grid->columnWidth(c);
        EXPECT_GE(grid->viewport()->width(), columns) << "every column shows";
        EXPECT_EQ(grid->colWidth(4), 4000);
        grid->setColumnWidth(4, grid->columnWidth(4) + 100); // the user drags the border
        dragged = grid->colWidth(4);
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_F11);
        EXPECT_TRUE(dialogs->said(QStringLiteral("Sütun Genişlikleri Kaydedildi.")));
    }
    Form335 again(session());
    auto *grid = again.findChild<Grid *>(QStringLiteral("MSFlexGrid1"));
    EXPECT_EQ(grid->colWidth(4), dragged);
    EXPECT_EQ(grid->colWidth(0), 2000);
    EXPECT_EQ(grid->colWidth(8), 0) << "the hidden columns stay hidden";
}
