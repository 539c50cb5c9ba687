// The e-invoice screen as its user meets it: the draft list and the settings kept in one row.
#include "integrator_fake.h"
#include "invoice_fixture.h"
#include "ubl_documents.h"

#include "core/einvoice/integrator_client.h"
#include "core/login_state.h"
#include "invoices/einvoice/ubl_import.h"
#include "invoices/Form336.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QRadioButton>
#include <QTabWidget>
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

// The screen's fetches against the loopback integrator, with the client's folders in the
// program folder as the program has them.
class Form336Fetches : public ::testing::TestWithParam<bool>
{
protected:
    Form336Fetches()
        : dbs(GetParam())
    {
        for (const QString &t :
             {u"entegrator"_s, u"entegrator_fatura"_s, u"parametre"_s, u"entegrator_mukellef_listesipk"_s})
            EXPECT_TRUE(schema::ensureTable(dbs.firm(), schema::table(t)));
        EXPECT_TRUE(fake.addAccountRow(dbs.firm()));
        EXPECT_TRUE(
            dbs.firm()
                .exec(u"UPDATE parametre SET efatura_kontrol_tarihi = ?"_s, {dayParam(QDate(2026, 3, 1))})
                .ok);
        previous = EInvoiceIntegrator::install(
            std::make_unique<einvoice::IntegratorClient>(einvoice::defaultClientOptions()));
        services->openDocument = [this](const QString &path) {
            opened << path;
            return true;
        };
        s.firmConnection = dbs.firm();
        s.sharedConnection = dbs.shared();
        s.grantAllRights();
        form = std::make_unique<invoices::Form336>(s);
        form->resize(1100, 600);
    }
    ~Form336Fetches() override
    {
        form.reset();
        EInvoiceIntegrator::install(std::move(previous));
    }
    template<class T> T *child(const QString &name) { return form->findChild<T *>(name); }
    void click(const QString &button) { child<QPushButton>(button)->click(); }

    IntegratorFake fake;
    InvoiceDatabases dbs;
    DialogsScope dialogs;
    ServicesScope services;
    Session s;
    std::unique_ptr<EInvoiceIntegrator> previous;
    std::unique_ptr<invoices::Form336> form;
    QStringList opened;
};

TEST_P(Form336Fetches, CompletedDocumentOpensItsPdf)
{
    const QString ettn = u"0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0"_s;
    ASSERT_TRUE(dbs.firm()
                    .insertRow(u"entegrator_fatura"_s,
                               {{u"uuid"_s, ettn},
                                {u"faturano"_s, u"ABC2026000000042"_s},
                                {u"yon"_s, 1},
                                {u"elektronik"_s, 1},
                                {u"aktif"_s, 1},
                                {u"fatura_tarih"_s, dayParam(QDate(2026, 3, 7))}})
                    .ok);
    fake.script(u"GetInvoice"_s, {IntegratorFake::documents({{u"ABC2026000000042-1.pdf"_s, "%PDF-1.4"}})});
    child<QComboBox>(u"Combo2"_s)->setCurrentIndex(2);
    form->FillEInvoiceList();
    child<Grid>(u"MSFlexGrid2"_s)->setRow(1);
    click(u"Command10"_s);
    EXPECT_EQ(
        opened,
        QStringList {
            QDir(einvoice::defaultClientOptions().outgoingFolder).filePath(u"ABC2026000000042-1.pdf"_s)});
    EXPECT_TRUE(fake.calls().last().fields.value(u"REQUEST"_s).contains(ettn));

    // "FATURAYI İPTAL ET" does nothing.
    const int calls = fake.calls().size();
    const int said = dialogs->entries.size();
    click(u"Command9"_s);
    EXPECT_EQ(fake.calls().size(), calls);
    EXPECT_EQ(dialogs->entries.size(), said);
}

TEST_P(Form336Fetches, IncomingDownloadFromThePurchaseSearchPage)
{
    child<QComboBox>(u"Combo2"_s)->setCurrentIndex(4);
    form->FillEInvoiceList();
    form->show();
    click(u"Command5"_s);
    EXPECT_TRUE(dialogs->said(u"Sayfa Türünü Alış Faturaları Seçin / Tarih Seçin !!!"_s));
    EXPECT_TRUE(fake.calls().isEmpty());

    child<QRadioButton>(u"Option1"_s)->setChecked(true);
    child<QComboBox>(u"Combo2"_s)->setCurrentIndex(4);
    form->FillEInvoiceList();
    fake.script(
        u"GetInvoice"_s,
        {IntegratorFake::failure(u"Servis kapalı"_s),
         IntegratorFake::documents({}, {{u"A.xml"_s, ubl::invoice({})}, {u"B.xml"_s, ubl::invoice({})}})});
    click(u"Command5"_s);
    EXPECT_EQ(einvoice::lastIncomingCheck(dbs.firm()), QDate(2026, 3, 1));
    EXPECT_TRUE(dialogs->texts().last().contains(u"Servis kapalı"_s));

    click(u"Command5"_s);
    EXPECT_EQ(einvoice::lastIncomingCheck(dbs.firm()), today());
    EXPECT_EQ(
        QDir(einvoice::defaultClientOptions().incomingFolder).entryList({u"*.xml"_s}, QDir::Files).size(), 2);
    EXPECT_TRUE(dialogs->texts().last().startsWith(u"İşlem Tamamlandı."_s));
    EXPECT_FALSE(child<QLabel>(u"Label20"_s)->isVisible());
}

TEST_P(Form336Fetches, TaxpayerListAndItsSearches)
{
    fake.script(u"GetUserList"_s, {IntegratorFake::users({u"3333333333"_s, u"1111111111"_s})});
    click(u"Command3"_s);
    auto *grid = child<Grid>(u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->rows(), 3);
    EXPECT_EQ(grid->text(1, 0), u"FIRMA 1111111111"_s);
    EXPECT_EQ(grid->text(2, 1), u"3333333333"_s);
    EXPECT_TRUE(dialogs->said(u"Liste Güncellenmiştir."_s));
    if (qEnvironmentVariableIsSet("ZEPO_GRAB")) {
        child<QTabWidget>(u"SSTab1"_s)->setCurrentIndex(1);
        form->grab().save(qEnvironmentVariable("ZEPO_GRAB"));
    }

    const struct
    {
        const char *box, *button, *typed;
        int row; // 0: nothing found
    } cases[] = {
        {"Text11", "Command8", "33333", 0}, {"Text11", "Command8", "3333333333", 2},
        {"Text12", "Command7", "firma", 0}, {"Text12", "Command7", "FIRMA 3", 2},
        {"Text12", "Command7", "", 1},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        grid->setRow(1);
        dialogs->entries.clear();
        child<QLineEdit>(QString::fromLatin1(c.box))->setText(QString::fromLatin1(c.typed));
        click(QString::fromLatin1(c.button));
        if (c.row == 0) {
            EXPECT_TRUE(dialogs->entries.isEmpty());
            continue;
        }
        EXPECT_EQ(grid->row(), c.row);
        EXPECT_EQ(dialogs->texts(), QStringList {grid->text(c.row, 0)});
    }
}

INSTANTIATE_TEST_SUITE_P(Databases, Form336Fetches, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

} // namespace
