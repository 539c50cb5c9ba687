// The invoice screen opened on the statement fixture's databases, with the helpers its screen
// tests share.
#pragma once

#include "../accounts/statement_fixture.h"
#include "../support/screen_driver.h"
#include "invoices/Form7.h"
#include "invoices/invoice_hooks.h"
#include "invoices/requests.h"
#include "invoices/screens.h"
#include "core/db/params.h"
#include "ui/grid.h"

#include <QLineEdit>

namespace zepo::test {

class Form7Fixture : public StatementTest
{
protected:
    void SetUp() override
    {
        StatementTest::SetUp();
        for (const char *t :
             {"detay", "parametre", "yazarkasa", "efatura_eslestirme", "sms_senaryolar", "user_log"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        s.masterConnection = master.db();
        s.firmConnection = firm.db();
        s.sharedConnection = shared.db();
        s.grantAllRights();
        services->now = [] { return QDateTime(QDate(2025, 6, 15), QTime(10, 0)); };
        ScreenRegistry::instance().setSession(&s);
        ScreenRegistry::instance().add<invoices::Form7>(u"Form7"_s);
    }
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        invoices::invoiceHooks().clear();
        StatementTest::TearDown();
    }

    invoices::Form7 *open(const QString &mode, int height = 760)
    {
        using namespace invoices;
        auto *screen = static_cast<Form7 *>(ScreenRegistry::instance().show(
            u"Form7"_s, DocumentPreset {mode, titleOf(*documentModeOf(mode))}));
        screen->resize(1300, height);
        activateScreen(screen);
        settleEvents();
        return screen;
    }
    invoices::Form7 *form() const
    {
        return static_cast<invoices::Form7 *>(ScreenRegistry::instance().find(u"Form7"_s));
    }
    template<class T = QLineEdit> T *box(const QString &name) const { return boxOf<T>(form(), name); }
    Grid *grid() const { return box<Grid>(QStringLiteral("MSFlexGrid1")); }
    void key(QWidget *w, Qt::Key k)
    {
        pressKey(w, k);
        settleEvents();
    }
    // The grid's cell, with the grid focused as a user's arrow keys leave it.
    void toCell(int row, int col)
    {
        grid()->setFocus();
        grid()->setRow(row);
        grid()->setCol(col);
        settleEvents();
        grid()->setFocus();
        settleEvents();
    }

    // The tables and counters a save writes, the screen's routines and the account C001.
    void prepareSaving(const QList<const char *> &moreFirmTables = {})
    {
        QList<const char *> firmTables {"kno",         "evrakstok",   "sipana",         "sipdetay",
                                        "depohareket", "masraflar",   "masrafhareketi", "arac",
                                        "arachareket", "stok_altkod", "arac_operasyon", "arac_nakliye"};
        for (const char *t : firmTables + moreFirmTables)
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"kno", "kasa", "dolar", "euro", "bankahareket", "bankatanit", "muhasebe"})
            ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(QString::fromLatin1(t))));
        for (const Database &d : {firm.db(), shared.db()}) {
            if (d.scalar(u"SELECT COUNT(*) FROM kno"_s).toInt() == 0) {
                ASSERT_TRUE(d.insertRow(u"kno"_s, {{u"mhkno"_s, moneyParam(Money())}}).ok);
            }
        }
        invoices::registerInvoiceRoutines();
        card(u"C001"_s);
    }

    Session s;
    ProcessStateScope state; // before `s` goes: the screens made on it close first
    DialogsScope dialogs;
    ServicesScope services;
};

} // namespace zepo::test
