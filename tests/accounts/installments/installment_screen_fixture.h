// The installment screens' tests: the sale's databases with the tables the statement reads, a
// session with every right on 10 June 2025, the screen registry on it, and keys pressed where
// the focus is.
#pragma once

#include "../../support/doviz_table.h"
#include "../../support/screen_driver.h"
#include "core/login_state.h"
#include "installment_fixture.h"

#include <QApplication>
#include <QTest>

namespace zepo::test {

class InstallmentScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (const char *t : {"ajanda", "aciklamalar", "iskontolar"})
            ASSERT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"datalar", "satdetay"})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        createDovizTable(db.firm());
        db.goldenStart();
        setToday(QDate(2025, 6, 10));
        s.sharedConnection = db.shared();
        s.firmConnection = db.firm();
        s.masterConnection = db.firm();
        s.grantAllRights();
        s.currentUserCode = QStringLiteral("1");
        s.closedPeriodDate = QDate(2024, 12, 31);
        s.firmName = QStringLiteral("DENEME TİCARET");
        ScreenRegistry::instance().setSession(&s);
    }

    void setToday(const QDate &day)
    {
        clock->now = [day] { return QDateTime(day, QTime(9, 0)); };
    }

    // Keys go where the focus is, as a user's do: a grid's cell editor takes them once it opens.
    static void key(Qt::Key k)
    {
        QTest::keyClick(QApplication::focusWidget(), k);
        settleEvents();
    }
    static void type(const char *text)
    {
        for (const char *c = text; *c; ++c)
            QTest::keyClick(QApplication::focusWidget(), *c);
    }
    static void enter(const char *text)
    {
        type(text);
        key(Qt::Key_Return);
    }
    qint64 saved() const
    {
        const installments::InstallmentOutcome r
            = installments::SaveInstallmentSale(goldenSale(account), db.session());
        EXPECT_TRUE(r.done()) << r.reason.toStdString();
        return r.number;
    }

    ProcessStateScope state;
    ServicesScope clock;
    DialogsScope dialogs;
    InstallmentDatabases db {true};
    EntryAccount account = db.account(QStringLiteral("C1"), QStringLiteral("ALFA TİCARET"));
    Session s;
};

} // namespace zepo::test
