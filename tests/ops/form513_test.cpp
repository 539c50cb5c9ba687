// The bus-trip voucher screen driven by keys: a new voucher with its route, the takings and line
// editors, the save, and a voucher opened by its number from another screen.
#include "ops/Form513.h"
#include "ops/requests.h"
#include "ops/screens.h"
#include "ops_fixture.h"
#include "screen_driver.h"

#include "logistics/routes.h"
#include "shell/command_run.h"
#include "ui/date_box.h"
#include "ui/grid.h"
#include "ui/money_box.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using ops::Form513;

class Form513Test : public OpsTest
{
protected:
    void SetUp() override
    {
        OpsTest::SetUp();
        voucherTables();
        ops::registerScreens();
        for (const QString &list : {u"Form185"_s, u"Form187"_s, u"Form199"_s, u"Form501"_s})
            registerStandInList(list);
        insertRow(shared(), u"personeltanit"_s,
                  {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"ALİ"_s}, {u"gorev"_s, u"KAPTAN "_s}});
        insertRow(shared(), u"personeltanit"_s,
                  {{u"kod"_s, u"P2"_s}, {u"ad"_s, u"VELİ"_s}, {u"gorev"_s, u"MUAVİN"_s}});
        account(u"320.01"_s, u"PETROL A.Ş."_s);
        vehicle(4, u"34 AB 12"_s, u"ALİ"_s);
        insertRow(firm(), u"servisana"_s,
                  {{u"belge"_s, u"ANKARA-İZMİR"_s},
                   {u"fis"_s, u"2"_s},
                   {u"plaka"_s, u"150"_s},
                   {u"amik"_s, money("500")},
                   {u"smik"_s, money("300")},
                   {u"nakit"_s, money("0")},
                   {u"cek"_s, money("50")},
                   {u"senet"_s, money("600")},
                   {u"masraf"_s, money("120")}});
        int n = 0;
        for (const QString &stop : {u"ANKARA"_s, u"AFYON"_s, u"İZMİR"_s})
            insertRow(
                firm(), u"pompaana"_s,
                {{u"kod"_s, u"Guzergah"_s}, {u"ad"_s, stop}, {u"ada"_s, u"ANKARA-İZMİR"_s}, {u"kno"_s, n++}});
    }
    void TearDown() override
    {
        if (m_screen)
            m_screen->card().endModes();
        ScreenRegistry::instance().unloadAll();
        settleEvents();
        OpsTest::TearDown();
    }
    Form513 *open()
    {
        const auto command = std::find_if(shell::treeCommands().cbegin(), shell::treeCommands().cend(),
                                          [](const shell::Command &c) { return c.key == u"onakufa4"_s; });
        EXPECT_NE(command, shell::treeCommands().cend());
        m_screen = qobject_cast<Form513 *>(shell::runCommand(session(), *command));
        EXPECT_TRUE(m_screen);
        activateScreen(m_screen);
        settleEvents();
        return m_screen;
    }
    void shoot(const QString &file)
    {
        if (qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
            return;
        m_screen->window()->resize(1366, 740);
        settleEvents();
        m_screen->window()->grab().save(QDir(qEnvironmentVariable("ZEPO_SHOTS")).filePath(file));
    }
    void type(const QString &text)
    {
        QWidget *box = QApplication::focusWidget();
        ASSERT_TRUE(box);
        typeText(box, text);
        settleEvents();
    }
    void enter()
    {
        pressKey(QApplication::focusWidget(), Qt::Key_Return);
        settleEvents();
    }
    // A new voucher on the route, by keys up to the takings grid.
    void startVoucher()
    {
        open();
        pressKey(m_screen->MASKEDBOX1, Qt::Key_F5);
        settleEvents();
        ASSERT_EQ(m_screen->Label25->text(), u"YENİ KAYIT"_s);
        EXPECT_EQ(m_screen->Text2->text(), u"501"_s);
        m_screen->MASKEDBOX1->setDate(day());
        m_screen->MASKEDBOX1->setFocus();
        enter();
        EXPECT_EQ(focusedName(), u"MaskEdBox3"_s);
        type(u"0830"_s);
        enter();
        EXPECT_EQ(focusedName(), u"text18"_s);
        m_screen->text18->setCurrentText(u"34 AB 12"_s);
        enter();
        EXPECT_EQ(focusedName(), u"Text2"_s);
        enter();
        EXPECT_EQ(focusedName(), u"Combo1"_s);
        m_screen->Combo1->setCurrentText(u"ANKARA-İZMİR"_s);
        emit m_screen->Combo1->activated(m_screen->Combo1->currentIndex());
        settleEvents();
        enter();
        EXPECT_EQ(focusedName(), u"Combo2"_s);
        m_screen->crewNames[0]->setCurrentText(u"ALİ"_s);
        for (const char *next : {"Combo3", "Combo4", "Combo5", "Text4", "Text5", "Text1", "Text3", "Text6"}) {
            enter();
            EXPECT_EQ(focusedName(), QString::fromLatin1(next));
        }
        enter();
        EXPECT_EQ(focusedName(), u"Text7"_s) << "the takings grid, first stop, passengers";
    }

    DialogsScope dialogs;
    QPointer<Form513> m_screen;
};

TEST_F(Form513Test, ANewVoucherByKeysTakesItsRouteTakingsAndLinesAndSaves)
{
    startVoucher();
    EXPECT_EQ(m_screen->Label9->text(),
              u"Sefer Bilgileri/   Km:600   Şöför:500   Muavin:300   Host:0   Hgs-Ogs:50   Mola:150"_s);
    EXPECT_EQ(m_screen->Label13->text(), u"2 Adet"_s);
    EXPECT_EQ(m_screen->MSFlexGrid1->rows(), 4);
    EXPECT_EQ(m_screen->crewFees[0]->value(), Money::fromInt(500));
    EXPECT_EQ(m_screen->Text1->value(), Money::fromInt(120));

    // Enter walks the outbound columns; takings stay whole numbers.
    type(u"20"_s);
    enter();
    EXPECT_EQ(m_screen->MSFlexGrid1->col(), 2);
    type(u"12,5"_s);
    EXPECT_EQ(m_screen->Text7->text(), u"12.5"_s);
    EXPECT_EQ(m_screen->MSFlexGrid1->text(1, 2), u"12"_s);
    EXPECT_EQ(m_screen->MSFlexGrid1->text(1, 7), u"12.00"_s) << "the stop's remainder";
    for (int col = 3; col <= 6; ++col)
        enter();
    EXPECT_EQ(m_screen->MSFlexGrid1->row(), 1);
    EXPECT_EQ(m_screen->MSFlexGrid1->col(), 6);
    enter();
    EXPECT_EQ(m_screen->MSFlexGrid1->row(), 2);
    EXPECT_EQ(m_screen->MSFlexGrid1->col(), 1);
    for (int col = 1; col <= 6; ++col)
        enter();
    EXPECT_EQ(m_screen->MSFlexGrid1->row(), 2) << "the last outbound stop goes to the return leg of stop 2";
    EXPECT_EQ(m_screen->MSFlexGrid1->col(), 8);
    EXPECT_EQ(m_screen->Label14->text(), u"Giren Nakit :12.00"_s);

    // A fuel line: kind, the voucher date, code looked up, an amount with decimals.
    m_screen->MSFlexGrid2->setFocus();
    m_screen->MSFlexGrid2->setRow(1);
    m_screen->MSFlexGrid2->setCol(Form513::KindCol);
    settleEvents();
    ASSERT_EQ(focusedName(), u"Combo6"_s);
    m_screen->Combo6->setCurrentText(u"Yakıt"_s);
    enter();
    EXPECT_EQ(focusedName(), u"MaskEdBox2"_s);
    EXPECT_EQ(m_screen->MSFlexGrid2->text(1, Form513::DateCol), u"10/03/2025"_s);
    enter();
    type(u"F-1"_s);
    enter();
    type(u"320.01"_s);
    enter();
    EXPECT_EQ(m_screen->MSFlexGrid2->text(1, Form513::NameCol), u"PETROL A.Ş."_s);
    EXPECT_EQ(m_screen->MSFlexGrid2->col(), Form513::TextCol);
    enter();
    type(u"12,5"_s);
    EXPECT_EQ(m_screen->MSFlexGrid2->text(1, Form513::AmountCol), u"12.5"_s);
    EXPECT_EQ(m_screen->Label23->text(), u"Gider : 783"_s) << "meals 120, rest stops 150, fee 500, fuel 12.5";
    shoot(u"form513_new.png"_s);

    m_screen->card().button(CardCommand::Save)->click();
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"Kayıt Tamamlandı."_s));
    EXPECT_FALSE(m_screen->card().inMode());
    const ops::LoadedVoucher stored = ops::LoadBusTripVoucher(session(), 501);
    ASSERT_TRUE(stored.voucher);
    EXPECT_EQ(stored.voucher->offices.size(), 3);
    EXPECT_EQ(stored.voucher->offices.first().at(2), Money::fromInt(12));
    ASSERT_EQ(stored.voucher->lines.size(), 1);
    EXPECT_EQ(stored.voucher->lines.first().amount, *Money::parse(u"12.5"));
    EXPECT_EQ(stored.voucher->crew[0].code, u"P1"_s);
}

TEST_F(Form513Test, TheSaveSaysWhatIsMissingAndARouteChosenAgainBringsItsNewStops)
{
    open();
    // A route defined while the screen is open, its stops not yet.
    ASSERT_TRUE(logistics::SaveRoute(firm(), {u"BURSA-İZMİR"_s, u"2"_s}, {}).saved);
    EXPECT_GE(m_screen->Combo1->findText(u"BURSA-İZMİR"_s), 0);
    pressKey(m_screen->MASKEDBOX1, Qt::Key_F5);
    settleEvents();
    const auto save = [this](const QString &said, const char *focus) {
        dialogs->entries.clear();
        m_screen->card().button(CardCommand::Save)->click();
        settleEvents();
        EXPECT_EQ(dialogs->texts(), QStringList {said});
        EXPECT_EQ(focusedName(), QString::fromLatin1(focus));
        EXPECT_TRUE(m_screen->card().isNew());
    };
    save(u"Plaka Girin!"_s, "text18");
    m_screen->text18->setCurrentText(u"34 AB 12"_s);
    enter();
    enter();
    save(u"Güzergah Seçin!"_s, "Combo1");
    m_screen->Combo1->setCurrentText(u"BURSA-İZMİR"_s);
    emit m_screen->Combo1->activated(m_screen->Combo1->currentIndex());
    settleEvents();
    EXPECT_EQ(m_screen->MSFlexGrid1->rows(), 1);
    save(u"Güzergahın Yazaneleri Tanımlı Değil!\nTanımlamalar Ekranında Güzergaha Yazane Ekleyip Güzergahı "
         u"Tekrar Seçin."_s,
         "Combo1");

    ASSERT_TRUE(logistics::SaveRoute(firm(), {u"BURSA-İZMİR"_s, u"2"_s}, {u"BURSA"_s, u"İZMİR"_s}).saved);
    enter();
    EXPECT_EQ(m_screen->MSFlexGrid1->rows(), 3);
    EXPECT_EQ(m_screen->MSFlexGrid1->text(2, 0), u"İZMİR"_s);
    EXPECT_EQ(focusedName(), u"Combo2"_s);
    save(u"1.Kaptan Seçin!"_s, "Combo2");
    shoot(u"form513_missing.png"_s);

    m_screen->crewNames[0]->setCurrentText(u"ALİ"_s);
    dialogs->entries.clear();
    m_screen->card().button(CardCommand::Save)->click();
    EXPECT_EQ(dialogs->texts(), QStringList {u"Kayıt Tamamlandı."_s});
}

TEST_F(Form513Test, F4OnALineOpensThePickerOfItsKindAndThePickFillsTheLine)
{
    startVoucher();
    const struct
    {
        const char *kind;
        const char *picker;
        QString code, name;
    } cases[] = {
        {"Masraf", "Form185", u"320.01"_s, u"PETROL A.Ş."_s},
        {"Personel Ödeme", "Form199", u"P2"_s, u"VELİ"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.kind);
        m_screen->MSFlexGrid2->setFocus();
        settleEvents();
        m_screen->Combo6->setCurrentText(QString::fromUtf8(c.kind));
        enter();
        enter(); // the date
        enter(); // the slip number
        ASSERT_EQ(focusedName(), u"Text8"_s);
        pressKey(m_screen->Text8, Qt::Key_F4);
        settleEvents();
        StandInList *list = standInList(QString::fromLatin1(c.picker));
        ASSERT_TRUE(list);
        EXPECT_TRUE(list->pick(c.code));
        settleEvents();
        EXPECT_EQ(m_screen->MSFlexGrid2->text(1, Form513::CodeCol), c.code);
        EXPECT_EQ(m_screen->MSFlexGrid2->text(1, Form513::NameCol), c.name);
        EXPECT_EQ(m_screen->MSFlexGrid2->col(), Form513::TextCol);
        m_screen->MSFlexGrid2->setCol(Form513::KindCol);
    }
}

TEST_F(Form513Test, AVoucherOpensByItsNumberFromAnotherScreenAndAMissingOneIsSaid)
{
    ops::BusTripVoucher v;
    v.number = 77;
    v.date = day().addDays(-4);
    v.plate = u"34 AB 12"_s;
    v.route = u"ANKARA-İZMİR"_s;
    v.crew[0] = {QString(), u"ALİ"_s, Money::fromInt(500), false};
    v.offices << ops::TicketOfficeTakings {u"ANKARA"_s, {}};
    v.fares = Money::fromInt(40);
    ASSERT_TRUE(ops::SaveBusTripVoucher(session(), v, ops::VoucherMode::New,
                                        ops::shownFigures(ops::RecalcVoucherTotals(v, Money()), 2))
                    .saved);
    firm().exec(u"UPDATE arac_operasyon SET kira_kod = 'SFR'"_s);
    open();
    ScreenRegistry::instance().show(u"Form513"_s, VoucherRequest {77});
    settleEvents();
    EXPECT_EQ(m_screen->Text2->text(), u"77"_s);
    EXPECT_EQ(m_screen->MASKEDBOX1->date(), day().addDays(-4));
    EXPECT_EQ(m_screen->text18->currentText(), u"34 AB 12"_s);
    EXPECT_EQ(m_screen->crewNames[0]->currentText(), u"ALİ"_s);
    EXPECT_EQ(m_screen->MSFlexGrid1->rows(), 2);
    EXPECT_TRUE(m_screen->Label26->isVisibleTo(m_screen)) << "FİŞ KAPALI";
    EXPECT_EQ(m_screen->Label24->text(), u"Gelir : 40"_s);
    shoot(u"form513_loaded.png"_s);

    m_screen->Text2->setText(u"78"_s);
    pressKey(m_screen->Text2, Qt::Key_Return);
    settleEvents();
    EXPECT_TRUE(dialogs->said(u"Fiş Bulunamadı"_s));
    EXPECT_EQ(m_screen->text18->currentText(), u"34 AB 12"_s) << "the screen keeps what it showed";
}

TEST_F(Form513Test, TheLedgerButtonsPostReverseAndDeleteTheLoadedVoucher)
{
    for (const char *t : {"evrakstok"})
        ASSERT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
    for (const char *t : {"evraklar", "kasa", "dolar", "euro", "personelhareket"})
        ASSERT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t))));
    ops::BusTripVoucher v;
    v.number = 77;
    v.date = day();
    v.plate = u"34 AB 12"_s;
    v.route = u"ANKARA-İZMİR"_s;
    v.crew[0] = {QString(), u"ALİ"_s, Money::fromInt(500), false};
    v.offices << ops::TicketOfficeTakings {u"ANKARA"_s, {}};
    v.fares = Money::fromInt(900);
    ASSERT_TRUE(ops::SaveBusTripVoucher(session(), v, ops::VoucherMode::New,
                                        ops::shownFigures(ops::RecalcVoucherTotals(v, Money()), 2))
                    .saved);
    open();
    ScreenRegistry::instance().show(u"Form513"_s, VoucherRequest {77});
    settleEvents();
    const auto yesThrice = [this] { dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes}; };

    // A number typed after loading is not the voucher the buttons act on.
    dialogs->entries.clear();
    m_screen->Text2->setText(u"78"_s);
    m_screen->b6->click();
    EXPECT_TRUE(dialogs->entries.isEmpty());
    m_screen->Text2->setText(u"77"_s);

    yesThrice();
    m_screen->b6->click();
    EXPECT_TRUE(dialogs->said(u"Hesap Muhasebe Kayıtlarına İşlenmiştir."_s));
    EXPECT_TRUE(m_screen->Label26->isVisibleTo(m_screen));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket WHERE fis = 'SFR-77'"_s), 2);
    m_screen->card().run(CardCommand::Delete);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon"_s), 1)
        << "a closed voucher is not deleted plainly";
    shoot(u"form513_posted.png"_s);

    yesThrice();
    m_screen->Com_geri->click();
    EXPECT_TRUE(dialogs->said(u"Fis Muhasebeleştirme İptal Edilmiştir."_s));
    EXPECT_FALSE(m_screen->Label26->isVisibleTo(m_screen));
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arachareket"_s), 0);

    yesThrice();
    m_screen->card().run(CardCommand::Delete);
    EXPECT_TRUE(dialogs->said(u"Fiş Silindi!"_s));
    EXPECT_EQ(m_screen->Text2->text(), QString());
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM arac_operasyon"_s), 0);
}

} // namespace
} // namespace zepo::test
