// The invoice list and the monthly lists on screen, driven by keys: what they show, print and
// hand back.
#include "core/handoffs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/services.h"
#include "invoice_list_fixture.h"
#include "invoices/Form18.h"
#include "invoices/Form204.h"
#include "invoices/Form71.h"
#include "invoices/requests.h"
#include "screen_driver.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace invoices;

const QDate kToday(2026, 6, 15);

class InvoiceListScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        installResources();
        Session &s = session();
        s.firmConnection = db.firm();
        s.sharedConnection = db.firm();
        s.amountDecimals = 2;
        s.screenScale = 1;
        s.firmName = u"DENEME LTD"_s;
        services->now = [] { return QDateTime(kToday, QTime(10, 0)); };
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.title();
            return true;
        };
        ScreenRegistry &r = ScreenRegistry::instance();
        r.add<Form204>(u"Form204"_s);
        r.add<Form71>(u"Form71"_s);
        r.add<Form18>(u"Form18"_s);
    }

    void sales(int count, QDate from = {2026, 1, 1})
    {
        for (int i = 0; i < count; ++i) {
            ListedHeader h;
            h.date = from.addDays(i);
            h.number = QString::number(i + 1);
            db.add(h);
        }
    }
    Form204 *openList(const QString &mode)
    {
        auto *list
            = qobject_cast<Form204 *>(ScreenRegistry::instance().show(u"Form204"_s, DocumentPreset {mode}));
        EXPECT_TRUE(list);
        activateScreen(list);
        return list;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
    ServicesScope services;
    ListedInvoices db;
    QStringList printed;
};

TEST_F(InvoiceListScreenTest, SalesListReprintsByF9AndHandsTheChosenKeyBack)
{
    sales(3);
    ListedHeader purchase;
    purchase.date = {2026, 1, 1};
    purchase.belge = u"A-1"_s;
    db.add(purchase);

    AnsweringCaller invoiceScreen;
    invoiceScreen.show();
    auto *list = qobject_cast<Form204 *>(invoiceScreen.open(u"Form204"_s, {}, DocumentPreset {u"SA"_s}));
    ASSERT_TRUE(list);
    activateScreen(list);
    EXPECT_EQ(list->Label1->text(), u"SATIŞ FATURALARI"_s);
    EXPECT_EQ(list->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(list->MSFlexGrid1->row(), 1);
    EXPECT_TRUE(list->Label3->text().startsWith(u"Fatura Sy :3   Matrah: 300.00"_s))
        << list->Label3->text().toStdString();

    pressKey(list->MSFlexGrid1, Qt::Key_F9);
    EXPECT_EQ(printed, QStringList {u"FATURA LİSTESİ"_s});

    pressKey(list->MSFlexGrid1, Qt::Key_Down);
    pressKey(list->MSFlexGrid1, Qt::Key_Return);
    settleEvents();
    EXPECT_EQ(invoiceScreen.answers, QStringList {u"2"_s});
    EXPECT_EQ(handoffs().pickedRecordNo, u"2"_s);
    EXPECT_FALSE(ScreenRegistry::instance().find(u"Form204"_s));
}

TEST_F(InvoiceListScreenTest, FromAPurchaseInvoiceF9PrintsNothingAndTheTicksPartAsTheyShould)
{
    ListedHeader h;
    h.date = {2026, 2, 1};
    h.belge = u"A-1"_s;
    h.vat = u"0"_s;
    db.add(h);
    h.withheld = u"5"_s;
    db.add(h);
    h.vat = u"18"_s;
    db.add(h);

    handoffs().documentMode = u"A"_s;
    auto *list = qobject_cast<Form204 *>(ScreenRegistry::instance().show(u"Form204"_s));
    ASSERT_TRUE(list);
    activateScreen(list);
    EXPECT_EQ(list->Label1->text(), u"ALIŞ FATURALARI"_s);
    pressKey(list->MSFlexGrid1, Qt::Key_F9);
    EXPECT_TRUE(printed.isEmpty());

    list->Check1->click();
    EXPECT_EQ(list->MSFlexGrid1->rows(), 3);
    list->Check2->click();
    EXPECT_FALSE(list->Check1->isChecked());
    EXPECT_EQ(list->MSFlexGrid1->rows(), 3);
    list->Check1->click();
    EXPECT_TRUE(list->Check2->isChecked());
    EXPECT_EQ(list->MSFlexGrid1->rows(), 2);
}

TEST_F(InvoiceListScreenTest, SeventyInvoicesOpenOnTheLastSixtyNineOnTheFirst)
{
    sales(69);
    Form204 *list = openList(u"SA"_s);
    EXPECT_EQ(list->MSFlexGrid1->row(), 1);
    sales(1, {2026, 5, 1});
    list->FillInvoiceList();
    EXPECT_EQ(list->MSFlexGrid1->rows(), 71);
    EXPECT_EQ(list->MSFlexGrid1->row(), 70);
}

TEST_F(InvoiceListScreenTest, ThePrintTakesTheRowsOfTheDateRange)
{
    sales(3, {2026, 3, 1});
    Form204 *list = openList(u"SA"_s);
    list->b5->click();
    EXPECT_TRUE(list->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"maskedbox1"_s);
    EXPECT_EQ(list->maskedbox1->date(), QDate(2026, 1, 1));
    EXPECT_EQ(list->MASKEDBOX2->date(), kToday);
    pressKey(list->maskedbox1, Qt::Key_Escape);
    settleEvents();
    EXPECT_FALSE(list->Frame1->isVisible());
    EXPECT_EQ(focusedName(), u"MSFlexGrid1"_s);
    EXPECT_TRUE(ScreenRegistry::instance().find(u"Form204"_s));
    list->b5->click();
    pressKey(list->maskedbox1, Qt::Key_Return);
    EXPECT_EQ(focusedName(), u"MASKEDBOX2"_s);

    list->maskedbox1->setDate({2026, 3, 4});
    list->MASKEDBOX2->setDate({2026, 3, 1});
    pressKey(list->MASKEDBOX2, Qt::Key_Return);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_TRUE(list->Frame1->isVisible());

    list->maskedbox1->setDate({2026, 3, 2});
    list->MASKEDBOX2->setDate({2026, 3, 3});
    pressKey(list->MASKEDBOX2, Qt::Key_Return);
    EXPECT_EQ(printed, QStringList {u"FATURA LİSTESİ"_s});
    EXPECT_FALSE(list->Frame1->isVisible());
    const QList<QVariantMap> rows = reports::readReportTable(u"flist"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].value(u"no"_s), u"A-2"_s);
    EXPECT_EQ(rows[1].value(u"tarih"_s), u"03/03/2026"_s);
    EXPECT_EQ(ToMoney(rows[1].value(u"tutar"_s)), Money::fromInt(118));
}

TEST_F(InvoiceListScreenTest, TheWorkbookTakesTheRowsOfTheDateRange)
{
    sales(3, {2026, 3, 1});
    QStringList opened;
    services->openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    Form204 *list = openList(u"SA"_s);
    list->b5->click();
    list->maskedbox1->setDate({2026, 3, 3});
    list->MASKEDBOX2->setDate({2026, 3, 2});
    list->Cmd_excelprn->click();
    EXPECT_TRUE(opened.isEmpty());

    list->maskedbox1->setDate({2026, 3, 2});
    list->MASKEDBOX2->setDate({2026, 3, 3});
    list->Cmd_excelprn->click();
    ASSERT_EQ(opened.size(), 1);
    EXPECT_FALSE(list->Frame1->isVisible());
    Workbook book;
    ASSERT_TRUE(book.open(opened[0]));
    ASSERT_TRUE(book.selectSheet(1));
    EXPECT_EQ(book.cellText(1, 2), u"SATIŞ FATURALARI"_s);
    EXPECT_EQ(book.cellText(2, 1), u"Fatura Türü :TÜM FATURALAR"_s);
    EXPECT_EQ(book.cellText(7, 1), u"02/03/2026"_s);
    EXPECT_EQ(book.cellText(8, 3), u"3"_s);
    EXPECT_EQ(book.cellText(9, 4), u"Toplamlar"_s);
    EXPECT_EQ(book.cellText(9, 7), u"236.00"_s);
    ASSERT_EQ(dialogs->entries.size(), 1); // where the copy went
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Dosya Kaydedildi: "_s));
}

TEST_F(InvoiceListScreenTest, MonthlyListsComeBackToTheCurrentMonthAndRebuildOnlyWhereItCounts)
{
    ListedHeader h;
    h.date = {2026, 6, 3};
    db.add(h);
    auto *month = qobject_cast<Form71 *>(ScreenRegistry::instance().show(u"Form71"_s));
    ASSERT_TRUE(month);
    activateScreen(month);
    settleEvents();
    EXPECT_EQ(month->DTPicker1->date(), kToday);
    EXPECT_EQ(month->MSFlexGrid1->rows(), 32);
    EXPECT_EQ(month->MSFlexGrid1->text(3, 3), u"118.00"_s);
    month->DTPicker1->setDate({2024, 4, 1});
    EXPECT_EQ(month->MSFlexGrid1->text(31, 0), u"31/04/2024"_s);
    EXPECT_EQ(month->MSFlexGrid1->text(3, 3), u"0.00"_s);

    ListedHeader dollars = h;
    dollars.currency = u"$"_s;
    dollars.rate = u"30"_s;
    db.add(dollars);
    auto *vat = qobject_cast<Form18 *>(ScreenRegistry::instance().show(u"Form18"_s));
    ASSERT_TRUE(vat);
    activateScreen(vat);
    EXPECT_EQ(vat->MSFlexGrid1->rows(), 14);
    EXPECT_EQ(vat->MSFlexGrid1->text(6, 5), u"100.00"_s);
    EXPECT_EQ(vat->MSFlexGrid1->text(13, 0), u"Toplamlar"_s);
    EXPECT_EQ(vat->MSFlexGrid1->cellBackColor(13, 11), QColor(255, 255, 128));
    db.add(h); // not seen until the list is built again
    vat->Check1->click();
    EXPECT_EQ(vat->MSFlexGrid1->text(6, 5), u"100.00"_s);
    vat->TEXT28->setCurrentIndex(1);
    emit vat->TEXT28->activated(1);
    EXPECT_EQ(vat->MSFlexGrid1->text(6, 5), u"3,000.00"_s);
    vat->Check1->click();
    EXPECT_EQ(vat->MSFlexGrid1->text(6, 5), u"100.00"_s);
}

} // namespace
} // namespace zepo::test
