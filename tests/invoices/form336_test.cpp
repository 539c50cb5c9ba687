// The e-invoice screen as its user meets it: the draft list and the settings kept in one row.
#include "invoice_fixture.h"

#include "core/login_state.h"
#include "invoices/Form336.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST(Form336Screen, ListsDraftsAndKeepsTheSettingsInOneMaskedRow)
{
    InvoiceDatabases dbs(false);
    for (const QString &t : {u"entegrator"_s, u"entegrator_fatura"_s, u"parametre"_s})
        ASSERT_TRUE(schema::ensureTable(dbs.firm(), schema::table(t)));
    ASSERT_TRUE(dbs.firm()
                    .insertRow(u"datalar"_s,
                               {{u"evr"_s, amountOf(7)},
                                {u"islem"_s, u"SATIŞ"_s},
                                {u"m_tel"_s, u"TL"_s},
                                {u"m_firma"_s, u"ALICI LTD"_s},
                                {u"prsayi"_s, amountOf(4)},
                                {u"s2"_s, amountOf(0)},
                                {u"gtop"_s, amountOf(118)}})
                    .ok);
    DialogsScope dialogs;
    Session s;
    s.firmConnection = dbs.firm();
    s.sharedConnection = dbs.shared();
    s.rightSettings = 1;
    invoices::Form336 form(s);
    form.resize(1100, 600);

    auto *list = form.findChild<QComboBox *>(u"Combo2"_s);
    list->setCurrentIndex(0);
    form.FillEInvoiceList();
    auto *grid = form.findChild<Grid *>(u"MSFlexGrid2"_s);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 4), u"EARŞİV"_s);
    EXPECT_EQ(grid->text(1, 5), u"ALICI LTD"_s);
    EXPECT_EQ(grid->text(1, 19), u"7"_s);
    if (qEnvironmentVariableIsSet("ZEPO_GRAB"))
        form.grab().save(qEnvironmentVariable("ZEPO_GRAB"));

    auto *password = form.findChild<QLineEdit *>(u"Text1"_s);
    EXPECT_EQ(password->echoMode(), QLineEdit::Password);
    form.findChild<QComboBox *>(u"Combo4"_s)->setCurrentIndex(0);
    for (const QString &user : {u"ilk"_s, u"ikinci"_s}) {
        form.findChild<QLineEdit *>(u"Text3"_s)->setText(user);
        password->setText(u"gizli"_s);
        dialogs->answers = {Answer::Yes};
        form.saveSettings();
    }
    const Rows rows = dbs.firm().rows(u"SELECT entegrator, wsuser FROM entegrator"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0].value(1).toString(), u"ikinci"_s);
    EXPECT_TRUE(dialogs->said(u"Kaydedildi"_s));
}

} // namespace
