// The invoice screen with fuel slips: the panel opened on a new sale, a slip entered by keys
// into the lines, the links saved and shown again, and the stored invoice printed on its form.
#include "core/db/params.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "form7_fixture.h"
#include "invoices/invoice_save.h"
#include "invoices/screens.h"
#include "ui/date_box.h"

#include <QComboBox>
#include <QGroupBox>
#include <QToolButton>

using namespace zepo;
using namespace zepo::invoices;
using namespace zepo::invoices::line_col;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class Form7SlipsTest : public Form7Fixture
{
protected:
    void SetUp() override
    {
        Form7Fixture::SetUp();
        prepareSaving({"satdetay"});
        ASSERT_TRUE(firm.db()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, u"M1"_s},
                                    {u"stokismi"_s, u"MOTORIN"_s},
                                    {u"grubu1"_s, u"AKARYAKIT"_s},
                                    {u"barkod3"_s, u"TL"_s},
                                    {u"kdv orani"_s, moneyParam(Money::fromInt(20))},
                                    {u"kalan mik"_s, moneyParam(Money::fromInt(1000))}})
                        .ok);
    }
    template<class T = QToolButton> T *slipBox(const QString &name) const { return boxOf<T>(form(), name); }
    void enter(const QString &name, const QString &text)
    {
        QLineEdit *b = box(name);
        b->setText(text);
        key(b, Qt::Key_Return);
    }
};

} // namespace

TEST_F(Form7SlipsTest, ASlipEnteredByKeysBecomesTheLinesAndIsLinkedByTheSave)
{
    open(u"S"_s, 900);
    key(box(u"Text1"_s), Qt::Key_F5);
    box(u"Text1"_s)->setText(u"C001"_s);
    key(box(u"Text1"_s), Qt::Key_Return);
    slipBox(u"yzfs"_s)->click();
    settleEvents();
    ASSERT_TRUE(slipBox<QGroupBox>(u"Frame8"_s)->isVisible());
    Grid *slips = slipBox<Grid>(u"MSFlexGrid4"_s);
    EXPECT_FALSE(slips->hasDataRows());
    EXPECT_EQ(slips->heading(7), u"Tutar"_s);

    key(slips, Qt::Key_F5);
    ASSERT_TRUE(slipBox<QGroupBox>(u"Frame10"_s)->isVisible());
    auto *date = slipBox<DateBox>(u"DTPicker4"_s);
    EXPECT_EQ(form()->focusWidget(), date);
    date->setDate(QDate(2025, 6, 14));
    key(date, Qt::Key_Return);
    enter(u"Text65"_s, u"YK01"_s);
    enter(u"Text64"_s, u"11"_s);
    enter(u"Text63"_s, u"34ABC12"_s);
    auto *product = slipBox<QComboBox>(u"text62"_s);
    EXPECT_EQ(product->count(), 1);
    product->setCurrentText(u"MOTORIN"_s);
    key(product, Qt::Key_Return);
    enter(u"Text61"_s, u"10"_s);
    enter(u"Text60"_s, u"40"_s);
    EXPECT_EQ(box(u"Text59"_s)->text(), u"400"_s);
    form()->grab().save(u"/tmp/form7_slip_entry.png"_s);
    key(box(u"Text59"_s), Qt::Key_Return);
    EXPECT_TRUE(dialogs->entries.isEmpty()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_FALSE(slipBox<QGroupBox>(u"Frame10"_s)->isVisible());
    ASSERT_EQ(slips->rows(), 2);
    EXPECT_EQ(slips->text(1, 2), u"11"_s);
    ASSERT_EQ(form()->lines().count(), 1);
    EXPECT_EQ(form()->lines().text(1, Code), u"M1"_s);
    EXPECT_EQ(form()->lines().money(1, RawQuantity), Money::fromInt(10));
    EXPECT_TRUE(form()->lineEditState().slipPanelShown); // the lines are the slips'
    form()->grab().save(u"/tmp/form7_slips.png"_s);

    // The panel stays until the save; the save links the slip and closes it.
    slipBox(u"YKK"_s)->click();
    EXPECT_TRUE(slipBox<QGroupBox>(u"Frame8"_s)->isVisible());
    toCell(1, Quantity);
    key(grid(), Qt::Key_PageUp);
    key(box<DateBox>(u"MaskEdBox2"_s), Qt::Key_Return);
    ASSERT_FALSE(form()->card().inMode()) << dialogs->texts().join(u'|').toStdString();
    EXPECT_FALSE(slipBox<QGroupBox>(u"Frame8"_s)->isVisible());
    const Money key = form()->shownKey();
    const Rows links
        = firm.db().rows(u"SELECT ykfis, tut FROM yazarkasa WHERE fkno = ?"_s, {moneyParam(key)});
    ASSERT_EQ(links.size(), 1);
    EXPECT_EQ(links[0][0].toString(), u"11"_s);

    // Shown again in view mode, where ÇIKIŞ closes it.
    slipBox(u"yzfs"_s)->click();
    settleEvents();
    ASSERT_TRUE(slipBox<QGroupBox>(u"Frame8"_s)->isVisible());
    EXPECT_EQ(slips->rows(), 2);
    slipBox(u"YKK"_s)->click();
    EXPECT_FALSE(slipBox<QGroupBox>(u"Frame8"_s)->isVisible());

    // "yaz" prints the stored invoice on the chosen form.
    ProgramDir home;
    installResources();
    QString printed;
    services->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed = doc.plainText();
        return true;
    };
    slipBox(u"b6"_s)->click();
    settleEvents();
    EXPECT_TRUE(printed.contains(u"YILDIZ GIDA LTD."_s) && printed.contains(u"MOTORIN"_s))
        << printed.toStdString();
    EXPECT_EQ(reports::readReportTable(u"rapor"_s).size(), 1);
    EXPECT_EQ(reports::readReportTable(u"satis"_s).size(), form()->lines().count());
}
