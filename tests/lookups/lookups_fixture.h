// A shared database with the accounts and a separate firm database with the stock, so that a
// list reaching a table through the wrong connection fails; the lists registered on that session.
#pragma once

#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/schema/catalog.h"
#include "lookups/screens.h"
#include "support.h"
#include "ui/grid.h"
#include "ui/screen_registry.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFile>
#include <QTest>

namespace zepo::test {

inline QVariant amount(const char *text)
{
    return QVariant::fromValue(ToMoney(QString::fromLatin1(text)));
}

inline QVariant at(int year, int month, int day, int hour = 0, int minute = 0)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute));
}

class LookupsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        Session &s = session();
        s.sharedConnection = shared.db();
        s.firmConnection = firm.db();
        s.screenScale = 1;
        s.amountDecimals = 2;
        s.priceDecimals = 4;
        servicesScope->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        ScreenRegistry::instance().clear();
        lookups::registerScreens();
    }
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        QApplication::processEvents();
        resetLoginState();
    }

    // The declared tables, created in `db`.
    static void ensureTables(const Database &db, std::initializer_list<const char *> tables)
    {
        for (const char *t : tables)
            ASSERT_TRUE(schema::ensureTable(db, schema::table(QString::fromLatin1(t)))) << t;
    }
    void insert(const Database &db, const QString &table, const QVariantMap &row) const
    {
        const ExecResult r = db.insertRow(table, row);
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }
    // A current account that is not black-listed, in Turkish liras, unless `more` says otherwise.
    void account(const QString &code, const QVariant &title, const QVariant &name,
                 QVariantMap more = {}) const
    {
        more.insert(QStringLiteral("musterino"), code);
        more.insert(QStringLiteral("firmaismi"), title);
        more.insert(QStringLiteral("adsoyad"), name);
        if (!more.contains(QStringLiteral("kara")))
            more.insert(QStringLiteral("kara"), QStringLiteral("H"));
        if (!more.contains(QStringLiteral("sube")))
            more.insert(QStringLiteral("sube"), QStringLiteral("TL"));
        insert(shared.db(), QStringLiteral("musteri"), more);
    }
    void item(const QString &code, const QString &name, QVariantMap more = {}) const
    {
        more.insert(QStringLiteral("stokkodu"), code);
        more.insert(QStringLiteral("stokismi"), name);
        insert(firm.db(), QStringLiteral("stok"), more);
    }

    template<class T> static T *child(QWidget *w, const char *name)
    {
        return w->findChild<T *>(QString::fromLatin1(name));
    }
    // The texts of a grid's data rows in one column.
    static QStringList column(const Grid *g, int col)
    {
        QStringList out;
        for (int r = 1; r < g->rows(); ++r)
            out << g->text(r, col);
        return out;
    }

    ProgramDir home;
    DialogsScope dialogs;
    ServicesScope servicesScope;
    mutable FreshDatabase shared {Contents::Firm};
    mutable FreshDatabase firm {Contents::Firm};
};

// A list on screen: the program's resources installed, what it prints and the workbooks it
// opens kept instead of shown.
class ListScreenTest : public LookupsTest
{
protected:
    void SetUp() override
    {
        LookupsTest::SetUp();
        installResources();
        servicesScope->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            printedText = doc.plainText();
            return true;
        };
        servicesScope->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
    }
    void TearDown() override
    {
        for (const QString &path : opened)
            QFile::remove(path);
        LookupsTest::TearDown();
    }

    QStringList printed;
    QString printedText;
    QStringList opened;
};

// Lets events run until `holds`, at most `ms`; whether it came to hold.
template<class Condition> bool waitUntil(Condition holds, int ms = 30000)
{
    QElapsedTimer clock;
    clock.start();
    while (!holds()) {
        if (clock.elapsed() > ms)
            return false;
        QTest::qWait(5);
    }
    return true;
}

// Sends a key as a Turkish keyboard gives it: the character's own text.
inline void typeKey(QWidget *w, const QString &text, Qt::Key key = Qt::Key_unknown)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(w, &release);
}

} // namespace zepo::test
