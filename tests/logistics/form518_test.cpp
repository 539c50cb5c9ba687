// The work-order status screen as its user works it: the list, F1 on a count, the invoicing
// panel with its marking, number proposal and invoicing, and the amount editor.
#include "core/handoffs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "logistics/Form518.h"
#include "logistics/screens.h"
#include "screen_driver.h"
#include "shell/command_run.h"
#include "trip_invoice_fixture.h"
#include "ui/date_box.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using logistics::Form518;

class Form518Test : public TripInvoiceFixture
{
protected:
    void SetUp() override
    {
        TripInvoiceFixture::SetUp();
        logistics::registerScreens();
        registerStandInList(u"Form185"_s);
        session().rightAccountDiscount = 1;
        ASSERT_TRUE(
            firm()
                .exec(u"UPDATE satana SET tarih = ?, vstutar = 10, vgtutar = 1000, pad = 'MERSİN', b1 = "
                      "'OSB' WHERE evr = 15"_s,
                      {dayParam(QDate(2025, 3, 5))})
                .ok);
        logistics::TripLine charged = trip("1000");
        charged[logistics::FirstChargeColumn + 1] = u"0"_s;
        post({trip("1000"), charged});
    }
    Form518 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"ntnakufa3"_s; });
        EXPECT_NE(command, shell::treeCommands().cend());
        auto *screen = qobject_cast<Form518 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(screen);
        if (screen) {
            screen->resize(1366, 768);
            activateScreen(screen);
        }
        return screen;
    }
    static void shoot(QWidget *screen, const QString &file)
    {
        if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    static void choose(QComboBox *box, const QString &entry)
    {
        const int at = box->findText(entry);
        ASSERT_GE(at, 0) << entry.toStdString();
        box->setCurrentIndex(at);
        emit box->activated(at);
    }
    static QStringList row(const Grid *grid, int r, int from, int to)
    {
        QStringList out;
        for (int c = from; c <= to; ++c)
            out << grid->text(r, c);
        return out;
    }

    ProcessStateScope state;
    DialogsScope dialogs;
};

TEST_F(Form518Test, ListsAWorkOrderInvoicesAMarkedTripAndCorrectsAnother)
{
    Form518 *screen = open();
    ASSERT_TRUE(screen);
    EXPECT_EQ(screen->windowTitle(), u"İş Emri Durumu / Faturalaştırma"_s);
    EXPECT_EQ(screen->Combo1->currentText(), u"BEKLEYEN İŞ EMİRLERİ"_s);
    EXPECT_EQ(screen->DTPicker1->date(), QDate(2025, 2, 8));
    // No customer chosen yet: nothing listed.
    EXPECT_FALSE(screen->MSFlexGrid1->hasDataRows());
    choose(screen->Combo2, u"TÜM FİRMALAR"_s);
    ASSERT_EQ(screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(row(screen->MSFlexGrid1, 1, 2, 11),
              QStringList({u"ALFA LOJİSTİK"_s, u"10"_s, u"OSB - MERSİN"_s, u"1,000"_s, u"2"_s, u"8"_s, u"0"_s,
                           u"2"_s, u"0"_s, customer}));
    EXPECT_EQ(screen->MSFlexGrid1->cellBackColor(1, 7), QColor(255, 255, 0));
    EXPECT_EQ(screen->MSFlexGrid1->cellBackColor(1, 9), QColor(255, 128, 128));
    EXPECT_EQ(screen->MSFlexGrid1->text(2, 2), u"Toplamlar"_s);
    shoot(screen, u"form518-list.png"_s);

    // The print: every row, the totals row too, with the period.
    installResources();
    QStringList printed;
    clock->presentReport = [&](const reports::ReportDocument &doc, reports::Destination) {
        printed << doc.title();
        return true;
    };
    screen->command6->click();
    EXPECT_EQ(printed, QStringList {u"İŞ EMRİ DURUMU"_s});
    const QList<QVariantMap> report = reports::readReportTable(u"hrkrpt"_s);
    ASSERT_EQ(report.size(), 2);
    EXPECT_EQ(report[0].value(u"kod"_s), u"15"_s);
    EXPECT_EQ(report[0].value(u"adres"_s), u"08/02/2025 - 10/03/2025"_s);
    EXPECT_EQ(ToMoney(report[0].value(u"alacak"_s)), Money::fromInt(2));
    EXPECT_EQ(ToMoney(report[0].value(u"sbakiye"_s)), Money::fromInt(2));
    EXPECT_EQ(report[1].value(u"ad"_s), u"Toplamlar"_s);

    // F1 on "Taşınan" lists the trips.
    screen->MSFlexGrid1->setRow(1);
    screen->MSFlexGrid1->setCol(6);
    pressKey(screen->MSFlexGrid1, Qt::Key_F1);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text.count(u"\r\n"_s), 2);
    dialogs->entries.clear();

    // The panel: the two trips, the customer loaded, rate 1 for TL.
    screen->Command1->click();
    ASSERT_TRUE(screen->Frame10->isVisible());
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 3);
    EXPECT_EQ(screen->Text1->text(), customer);
    EXPECT_EQ(screen->Label10->text(), u"ALFA LOJİSTİK"_s);
    EXPECT_EQ(screen->Text3->text(), u"1"_s);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 19), u"0.5"_s);
    screen->markTrip(1);
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 0), u"Seç"_s);
    EXPECT_EQ(screen->Label6->text(), u"Fatura Tutarı : 1,100.00"_s);
    screen->Text27->setText(u"NK"_s);
    screen->TMM->click();
    EXPECT_EQ(screen->Text24->text(), u"1"_s);
    EXPECT_EQ(focusedName(), u"Text24"_s);
    shoot(screen, u"form518-panel.png"_s);

    dialogs->answers = {Answer::Yes};
    screen->n7->click();
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text, u"SEÇİLEN KAYITLAR FATURAYA KAYDEDİLECEKTİR! ONAYLIYOR MUSUNUZ"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[1].text, u"Faturalama İşlemi Tamamlandı."_s);
    EXPECT_FALSE(screen->Frame10->isVisible());
    EXPECT_EQ(screen->MSFlexGrid1->text(1, 10), u"1"_s);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM datalar WHERE seri = 'NK' AND fatno = '1'"_s), 1);
    dialogs->entries.clear();

    // The other trip's waiting charge from 0 to 200 through the editor.
    screen->MSFlexGrid1->setRow(1);
    screen->Command1->click();
    ASSERT_EQ(screen->MSFlexGrid2->rows(), 2);
    screen->MSFlexGrid2->setRow(1);
    screen->MSFlexGrid2->setCol(5);
    screen->command5->click();
    ASSERT_TRUE(screen->Text2->isVisible());
    EXPECT_EQ(screen->Text2->text(), u"0"_s);
    shoot(screen, u"form518-editor.png"_s);
    screen->Text2->setText(u"abc"_s);
    screen->Command3->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Tutarı Kontrol Edin."_s});
    screen->Text2->setText(u"200"_s);
    screen->Command3->click();
    EXPECT_FALSE(screen->Text2->isVisible());
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 5), u"200"_s);
    EXPECT_EQ(count(firm(), u"SELECT bekleme FROM arac_nakliye WHERE kno = 102"_s), 200);
    EXPECT_EQ(count(shared(), u"SELECT borc FROM evraklar WHERE kayitno = 102 AND cekno = '1'"_s), 200);
    // Moving to another cell closes the editor without writing.
    screen->command5->click();
    ASSERT_TRUE(screen->Cmipt->isVisible());
    screen->MSFlexGrid2->setCol(6);
    EXPECT_FALSE(screen->Cmipt->isVisible());

    // More trips than containers: the panel stays closed.
    ASSERT_TRUE(firm().exec(u"UPDATE satana SET vstutar = 1 WHERE evr = 15"_s).ok);
    screen->Command2->click();
    choose(screen->Combo1, u"TÜM LİSTE"_s);
    dialogs->entries.clear();
    screen->MSFlexGrid1->setRow(1);
    screen->Command1->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Bu İş Emrinde Fazla Sefer Kaydedilmiş !!!"_s});
    EXPECT_FALSE(screen->Frame10->isVisible());
}

TEST_F(Form518Test, MarkingATripOfAnotherAccountAsksFirst)
{
    ASSERT_TRUE(firm().exec(u"UPDATE arac_nakliye SET c_kod = ? WHERE kno = 102"_s, {other}).ok);
    Form518 *screen = open();
    ASSERT_TRUE(screen);
    choose(screen->Combo2, u"TÜM FİRMALAR"_s);
    screen->MSFlexGrid1->setRow(1);
    screen->Command1->click();
    dialogs->answers = {Answer::No};
    screen->markTrip(2);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_TRUE(screen->MSFlexGrid2->text(2, 0).isEmpty());
    dialogs->answers = {Answer::Yes};
    screen->markTrip(2);
    EXPECT_EQ(screen->MSFlexGrid2->text(2, 0), u"Seç"_s);
    EXPECT_EQ(screen->Text1->text(), other);
    EXPECT_EQ(screen->Label10->text(), u"OMEGA GIDA"_s);
    // "TÜMÜNÜ SEÇ": the totals follow the marks at once.
    screen->b6->click();
    EXPECT_EQ(screen->MSFlexGrid2->text(1, 0), u"Seç"_s);
    EXPECT_EQ(screen->Label3->text(), u"Fatura Matrahı : 2,000.00"_s);
    EXPECT_EQ(screen->Label6->text(), u"Fatura Tutarı : 2,200.00"_s);
}

TEST_F(Form518Test, ASaveTheFormCannotTakeSaysWhyAndPutsTheCursorInTheBox)
{
    Form518 *screen = open();
    ASSERT_TRUE(screen);
    choose(screen->Combo2, u"TÜM FİRMALAR"_s);
    screen->MSFlexGrid1->setRow(1);
    screen->Command1->click();
    ASSERT_TRUE(screen->Frame10->isVisible());
    const struct
    {
        const char *step;
        std::function<void()> change;
        QString message;
        const char *box;
    } steps[] = {
        {"nothing marked", [] {}, u"Faturalanacak Sefer Seçiniz!"_s, "Text27"},
        {"no series", [&] { screen->markTrip(1); }, u"Fatura Serisini Girin"_s, "Text27"},
        {"no number", [&] { typeText(screen->Text27, u"NK"_s); }, u"Fatura Numarasını Girin"_s, "Text24"},
        {"TL at 2",
         [&] {
             typeText(screen->Text24, u"1"_s);
             screen->Text3->setText(u"2"_s);
         },
         u"Döviz Kuru Hatalı! TL Faturanın Kuru 1 Olmalıdır."_s, "Text3"},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.step);
        step.change();
        dialogs->entries.clear();
        pressKey(screen->Text1, Qt::Key_F2);
        ASSERT_EQ(dialogs->texts(), QStringList {step.message});
        EXPECT_EQ(dialogs->entries[0].title, u"UYARI"_s);
        EXPECT_EQ(focusedName(), QString::fromLatin1(step.box));
        shoot(screen, u"form518-refused.png"_s);
    }
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM datalar"_s), 0);
}

TEST_F(Form518Test, InvoicingAWorkOrderWithoutFinalisedTripsSaysWhatIsMissing)
{
    const struct
    {
        const char *sql, *message;
    } cases[] = {
        {"UPDATE arac_nakliye SET c_kod = ''",
         "Bu İş Emrinin Seferleri Kesinleştirilmemiş! Fatura Oluşturmak İçin Önce Nakliye Operasyon "
         "Ekranında "
         "Seferleri Kesinleştirin."},
        {"DELETE FROM arac_nakliye", "Bu İş Emrinde Faturalanacak Sefer Yok!"},
    };
    Form518 *screen = open();
    ASSERT_TRUE(screen);
    for (const auto &c : cases) {
        SCOPED_TRACE(c.sql);
        ASSERT_TRUE(firm().exec(QString::fromUtf8(c.sql)).ok);
        choose(screen->Combo2, u"TÜM FİRMALAR"_s);
        screen->MSFlexGrid1->setRow(1);
        dialogs->entries.clear();
        screen->Command1->click();
        EXPECT_EQ(dialogs->texts(), QStringList {QString::fromUtf8(c.message)});
        EXPECT_FALSE(screen->Frame10->isVisible());
    }
}

} // namespace
} // namespace zepo::test
