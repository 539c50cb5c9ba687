// The stock report screens offscreen on one small firm: what each lists, prints and exports.
#include "core/ini.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/workbook/workbook.h"
#include "stock/Form123.h"
#include "stock/Form207.h"
#include "stock/Form350.h"
#include "stock/Form408.h"
#include "stock/Form48.h"
#include "stock/Form85.h"
#include "stock/Form97.h"
#include "stock/screens.h"
#include "ui/date_box.h"
#include "stock_screen_fixture.h"
#include "ui/grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QToolButton>

#include <functional>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Table = QList<QStringList>;

class StockReportScreensTest : public StockScreenTest
{
protected:
    void SetUp() override
    {
        StockScreenTest::SetUp();
        registerScreens();
        installResources();
        for (const QString &t : {u"barozet"_s, u"detay"_s})
            ASSERT_TRUE(schema::ensureTable(db.firm(), schema::table(t)));
        // VİDA's card carries stale totals: the screens that bring them up to date show 10 in.
        db.card(u"S1"_s, u"VİDA"_s,
                {{u"grubu1"_s, u"HIRDAVAT"_s},
                 {u"toplam giran mik"_s, amountOf("99")},
                 {u"satis fiyati1"_s, amountOf("4")},
                 {u"satis fiyati2"_s, amountOf("3.9")},
                 {u"satis fiyati3"_s, amountOf("3.8")},
                 {u"son alis fiyati"_s, amountOf("2.5")}});
        db.card(u"S2"_s, u"ÇİVİ"_s,
                {{u"grubu1"_s, u"HIRDAVAT"_s},
                 {u"grubu2"_s, u"DEMİR"_s},
                 {u"depo"_s, amountOf("10")},
                 {u"satis fiyati1"_s, amountOf("1.5")},
                 {u"son alis fiyati"_s, amountOf("1")}});
        db.card(u"S3"_s, u"AHŞAP"_s, {{u"grubu1"_s, u"KERESTE"_s}, {u"satis fiyati1"_s, amountOf("12")}});
        move(u"S1"_s, u"VİDA"_s, Direction::In, "10", "2.5", 1, QDate(2024, 5, 1));
        move(u"S1"_s, u"VİDA"_s, Direction::Out, "4", "4", 2, QDate(2024, 5, 10));
        move(u"S2"_s, u"ÇİVİ"_s, Direction::In, "5", "1", 3, QDate(2024, 4, 1));
        move(u"S3"_s, u"AHŞAP"_s, Direction::Out, "2", "10", 4, QDate(2024, 5, 17));
        move(u"S1"_s, u"VİDA"_s, Direction::Out, "1", "6", 5, QDate(2024, 5, 17));
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printedTitles << doc.title();
            return true;
        };
        services->openDocument = [this](const QString &path) {
            exported << path;
            return true;
        };
    }

    void move(const QString &code, const QString &name, Direction direction, const char *quantity,
              const char *price, qint64 postingNo, const QDate &day)
    {
        db.movement(code, direction, quantity, price, postingNo, day, QString(), QString(), name);
    }

    template<class T> T *show(const QString &name)
    {
        auto *form = static_cast<T *>(ScreenRegistry::instance().show(name));
        activate(form);
        return form;
    }

    // The report table's rows, the given columns as the print reads them.
    static Table printed(const QString &table, const QStringList &columns)
    {
        Table out;
        for (const QVariantMap &row : reports::readReportTable(table)) {
            QStringList cells;
            for (const QString &c : columns) {
                const QVariant v = row.value(c);
                cells << (v.metaType() == QMetaType::fromType<Money>() ? v.value<Money>().toPlainString()
                                                                       : v.toString());
            }
            out << cells;
        }
        return out;
    }

    // The rows `rows` of the last exported sheet, columns 1 to `columns`, as texts.
    Table sheet(const QList<int> &rows, int columns)
    {
        Table out;
        Workbook book;
        if (exported.isEmpty() || !book.open(exported.last()) || !book.selectSheet(1))
            return out;
        for (int r : rows) {
            QStringList cells;
            for (int c = 1; c <= columns; ++c)
                cells << book.cellText(r, c);
            out << cells;
        }
        return out;
    }

    static Table gridTexts(const Grid *grid, int columns)
    {
        Table out;
        for (int r = 1; r < grid->rows(); ++r) {
            QStringList cells;
            for (int c = 0; c < columns; ++c)
                cells << grid->text(r, c);
            out << cells;
        }
        return out;
    }

    QStringList printedTitles;
    QStringList exported;
};

TEST_F(StockReportScreensTest, StockStatusListsPrintsAndExportsTheUpdatedTotals)
{
    auto *form = show<Form85>(u"Form85"_s);
    EXPECT_EQ(
        gridTexts(form->MSFlexGrid1, 8),
        (Table {{u"S3"_s, u"AHŞAP"_s, u"0.00"_s, u"2.00"_s, u"-2.00"_s, u"0.00"_s, u"20.00"_s, u"-20.00"_s},
                {u"S2"_s, u"ÇİVİ"_s, u"5.00"_s, u"0.00"_s, u"5.00"_s, u"5.00"_s, u"0.00"_s, u"5.00"_s},
                {u"S1"_s, u"VİDA"_s, u"10.00"_s, u"5.00"_s, u"5.00"_s, u"25.00"_s, u"22.00"_s, u"3.00"_s}}));

    key(form->MSFlexGrid1, Qt::Key_F9);
    EXPECT_EQ(printedTitles, QStringList {u"STOK DURUM RAPORU"_s});
    EXPECT_EQ(
        printed(u"sdurum"_s, {u"kod"_s, u"ad"_s, u"tgm"_s, u"tcm"_s, u"km"_s, u"tgt"_s, u"tct"_s, u"kt"_s}),
        (Table {{u"S3"_s, u"AHŞAP"_s, u"0"_s, u"2"_s, u"-2"_s, u"0"_s, u"20"_s, u"-20"_s},
                {u"S2"_s, u"ÇİVİ"_s, u"5"_s, u"0"_s, u"5"_s, u"5"_s, u"0"_s, u"5"_s},
                {u"S1"_s, u"VİDA"_s, u"10"_s, u"5"_s, u"5"_s, u"25"_s, u"22"_s, u"3"_s}}));

    form->Check1->setChecked(true);
    form->Command1->click();
    form->b6->click();
    EXPECT_EQ(sheet({1, 2, 3, 4}, 5),
              (Table {{QString(), u"STOK DURUM RAPORU"_s, QString(), QString(), QString()},
                      {u"Grup-1 :"_s, QString(), QString(), QString(), u"Tarih :17/05/2024"_s},
                      {u"Grup-2 :"_s, QString(), QString(), QString(),
                       u"Günsonu Yapılmayan Satışlar Düşülmüştür (Son2Gün)"_s},
                      {u"Grup-3 :"_s, QString(), QString(), QString(), QString()}}));
    EXPECT_EQ(
        sheet({6, 7, 10}, 11),
        (Table {{u"Stok Kodu"_s, u"Stok İsmi"_s, u"Giren Miktar"_s, u"Çıkan Miktar"_s, u"Kalan Miktar"_s,
                 u"Giren Tutar"_s, u"Çıkan Tutar"_s, u"Kalan Tutar"_s, u"Grup-1"_s, u"Grup-2"_s, u"Grup-3"_s},
                {u"S3"_s, u"AHŞAP"_s, u"0"_s, u"2"_s, u"-2"_s, u"0"_s, u"20"_s, u"-20"_s, u"KERESTE"_s,
                 QString(), QString()},
                {QString(), QString(), QString(), QString(), u"Toplamlar"_s, u"30"_s, u"42"_s, u"-12"_s,
                 QString(), QString(), QString()}}));
}

TEST_F(StockReportScreensTest, StockStatusOfAGroupAndAnEmptyList)
{
    auto *form = show<Form85>(u"Form85"_s);
    QComboBox *group2 = box<QComboBox>(form, "Combo2");
    EXPECT_EQ(group2->count(), 2); // no filter, DEMİR
    group2->setCurrentText(u"DEMİR"_s);
    form->Command1->click();
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 2), (Table {{u"S2"_s, u"ÇİVİ"_s}}));
    box<QComboBox>(form, "Combo1")->setCurrentText(u"KERESTE"_s);
    form->Command1->click();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    form->b5->click();
    EXPECT_EQ(printedTitles.size(), 1) << "an empty list prints an empty report";
    EXPECT_TRUE(printed(u"sdurum"_s, {u"kod"_s}).isEmpty());
    form->b6->click();
    EXPECT_TRUE(exported.isEmpty());
}

TEST_F(StockReportScreensTest, DailySalesFollowTheDateAndComeBackToToday)
{
    auto *form = show<Form207>(u"Form207"_s);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2024, 5, 17));
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"2.00"_s, u"10.00"_s, u"20.00"_s},
                      {u"S1"_s, u"VİDA"_s, u"1.00"_s, u"6.00"_s, u"6.00"_s}}));
    EXPECT_EQ(form->Text1->text(), u"26.00"_s);
    form->b5->click();
    EXPECT_EQ(printedTitles, QStringList {u"GÜNLÜK SATIŞ RAPORU"_s});
    EXPECT_EQ(printed(u"gsatrp"_s, {u"trh"_s, u"kod"_s, u"ad"_s, u"mik"_s, u"ort"_s, u"tutar"_s}),
              (Table {{u"17 Mayıs 2024 Cuma"_s, u"S3"_s, u"AHŞAP"_s, u"2"_s, u"10"_s, u"20"_s},
                      {u"17 Mayıs 2024 Cuma"_s, u"S1"_s, u"VİDA"_s, u"1"_s, u"6"_s, u"6"_s}}));

    form->DTPicker1->setDate(QDate(2024, 5, 10));
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"S1"_s, u"VİDA"_s, u"4.00"_s, u"4.00"_s, u"16.00"_s}}));
    form->DTPicker1->setDate(QDate(2024, 5, 11));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    EXPECT_EQ(form->Text1->text(), u"0.00"_s);
    form->b5->click();
    EXPECT_EQ(printedTitles.size(), 1) << "a day without sales prints nothing";

    QWidget other;
    activate(&other);
    activate(form);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2024, 5, 17));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 3);
}

TEST_F(StockReportScreensTest, PeriodicAnalysisOpensOnTheMonthAndListsOnRefresh)
{
    services->now = [] { return QDateTime(QDate(2024, 2, 10), QTime(9, 0)); };
    Form350 february(session());
    EXPECT_EQ(february.DTPicker1->date(), QDate(2024, 2, 1));
    EXPECT_EQ(february.DTPicker2->date(), QDate(2024, 2, 29));
    EXPECT_EQ(february.MSFlexGrid1->rows(), 1) << "headings only until YENİLE";
    EXPECT_EQ(february.MSFlexGrid1->heading(4), u"Kalan"_s);
    services->now = [] { return QDateTime(QDate(2024, 5, 17), QTime(9, 0)); };

    auto *form = show<Form350>(u"Form350"_s);
    form->Command1->click();
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"AHŞAP"_s, u"0.00"_s, u"0.00"_s, u"2.00"_s, u"-2.00"_s},
                      {u"ÇİVİ"_s, u"5.00"_s, u"0.00"_s, u"0.00"_s, u"5.00"_s},
                      {u"VİDA"_s, u"0.00"_s, u"10.00"_s, u"5.00"_s, u"5.00"_s}}));
    form->b5->click();
    EXPECT_TRUE(printedTitles.isEmpty()) << "no print without the reports right";
    session().rightReports = 1;
    form->b5->click();
    EXPECT_EQ(printedTitles, QStringList {u"İKİ TARİH ARASI STOK MİKTAR ANALİZİ"_s});
    EXPECT_EQ(printed(u"hrkrpt"_s,
                      {u"qmik"_s, u"firma"_s, u"ad"_s, u"miktar"_s, u"borc"_s, u"alacak"_s, u"bakiye"_s}),
              (Table {{u"1"_s, u"AHŞAP"_s, u"01/05/2024 - 31/05/2024"_s, u"0"_s, u"0"_s, u"2"_s, u"-2"_s},
                      {u"2"_s, u"ÇİVİ"_s, u"01/05/2024 - 31/05/2024"_s, u"5"_s, u"0"_s, u"0"_s, u"5"_s},
                      {u"3"_s, u"VİDA"_s, u"01/05/2024 - 31/05/2024"_s, u"0"_s, u"10"_s, u"5"_s, u"5"_s}}));

    form->Check1->setChecked(true);
    form->Command1->click();
    form->b6->click();
    EXPECT_EQ(
        sheet({1, 2, 3, 4}, 5),
        (Table {{QString(), u"İKİ TARİH ARASI STOK MİKTAR ANALİZİ"_s, QString(), QString(), QString()},
                {QString(), QString(), QString(), QString(), u"Tarih :17/05/2024"_s},
                {QString(), QString(), QString(), QString(), u"Tarih Aralığı :01/05/2024 - 31/05/2024"_s},
                {QString(), QString(), QString(), QString(), u"Yalnız Hareket Olan Stoklar"_s}}));
    EXPECT_EQ(
        sheet({6, 7, 8, 9}, 8),
        (Table {{u"Stok İsmi"_s, u"Devir"_s, u"Giriş"_s, u"Çıkış"_s, u"Kalan"_s, u"Grup-1"_s, u"Grup-2"_s,
                 u"Grup-3"_s},
                {u"AHŞAP"_s, u"0"_s, u"0"_s, u"2"_s, u"-2"_s, u"KERESTE"_s, QString(), QString()},
                {u"VİDA"_s, u"0"_s, u"10"_s, u"5"_s, u"5"_s, u"HIRDAVAT"_s, QString(), QString()},
                {u"Toplamlar"_s, QString(), u"10"_s, u"7"_s, u"3"_s, QString(), QString(), QString()}}));

    form->DTPicker2->setDate(QDate());
    form->Command1->click();
    EXPECT_TRUE(dialogs->said(u"Tarihleri Kontrol Ediniz!"_s));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 3) << "and changes nothing";
    form->DTPicker1->setDate(QDate(2024, 6, 1));
    form->DTPicker2->setDate(QDate(2024, 6, 30));
    form->Command1->click();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    form->b5->click();
    form->b6->click();
    EXPECT_EQ(printedTitles.size(), 1) << "an empty analysis prints nothing";
    EXPECT_EQ(exported.size(), 1) << "nor is it exported";
}

// Each report beside a movements table another session holds: one box, and the figures on view stay
// as they were read, never a list or total of zeros.
TEST_F(StockReportScreensTest, AReportBesideHeldMovementsKeepsTheFiguresItShowed)
{
    if (!testingPostgres())
        GTEST_SKIP() << "SQLite's readers go on beside a writer";
    struct Case
    {
        QString screen;
        std::function<void(QWidget *)> refresh;
        std::function<QStringList(QWidget *)> figures;
    };
    const auto grid = [](const Grid *g) {
        QStringList out {QString::number(g->rows())};
        for (const QStringList &row : gridTexts(g, 5))
            out << row;
        return out;
    };
    const QList<Case> cases {
        {u"Form207"_s,
         [](QWidget *w) {
             auto *f = static_cast<Form207 *>(w);
             f->DTPicker1->setDate(f->DTPicker1->date().addDays(-7));
         },
         [&](QWidget *w) {
             auto *f = static_cast<Form207 *>(w);
             return grid(f->MSFlexGrid1) << f->Text1->text();
         }},
        {u"Form123"_s, [](QWidget *w) { static_cast<Form123 *>(w)->Command7->click(); },
         [&](QWidget *w) {
             auto *f = static_cast<Form123 *>(w);
             return grid(f->MSFlexGrid1) << f->Text1->text();
         }},
        {u"Form350"_s, [](QWidget *w) { static_cast<Form350 *>(w)->Command1->click(); },
         [&](QWidget *w) { return grid(static_cast<Form350 *>(w)->MSFlexGrid1); }},
    };
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"0.2"_s, settingsIni());
    session().firmConnection = Database::open(testServer(), db.firm().name());
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screen.toStdString());
        QWidget *form = show<QWidget>(c.screen);
        ASSERT_TRUE(form);
        c.refresh(form);
        const QStringList before = c.figures(form);
        ASSERT_GT(before.first().toInt(), 1) << "rows read before the lock";
        endOfUserStep();
        dialogs->entries.clear();
        {
            Database holder = holdingTable(db.firm().name(), u"evrakstok"_s);
            const ExpectedSqlFailures held;
            c.refresh(form);
            holder.rollback();
        }
        ASSERT_EQ(dialogs->texts().size(), 1) << dialogs->texts().join(u" | "_s).toStdString();
        EXPECT_TRUE(dialogs->texts().first().contains(u"evrakstok tablosu başka bir oturumun kilidinde"_s))
            << dialogs->texts().first().toStdString();
        EXPECT_EQ(c.figures(form), before);
        endOfUserStep();
        dialogs->entries.clear();
        form->close();
    }
}

TEST_F(StockReportScreensTest, PriceListsPrintTheirOwnColumnsAndComeBackToSalePrices)
{
    auto *form = show<Form97>(u"Form97"_s);
    const QStringList print {u"kod"_s, u"ad"_s, u"f1"_s, u"f2"_s, u"f3"_s};
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 6),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"12.00"_s, u"0.00"_s, u"0.00"_s, u"-2.00"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"1.50"_s, u"0.00"_s, u"0.00"_s, u"5.00"_s},
                      {u"S1"_s, u"VİDA"_s, u"4.00"_s, u"3.90"_s, u"3.80"_s, u"5.00"_s}}));
    form->b6->click();

    form->Combo4->setCurrentIndex(1);
    emit form->Combo4->activated(1);
    EXPECT_EQ(form->MSFlexGrid1->headings().mid(2, 3),
              (QStringList {u"Son Alış"_s, u"Ort.Alış"_s, u"Mevcut"_s}));
    // The average purchase price is the card's: VİDA's stale received quantity stays in it.
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"0.00"_s, QString(), u"-2.00"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"1.00"_s, u"1.00"_s, u"5.00"_s},
                      {u"S1"_s, u"VİDA"_s, u"2.50"_s, u"0.23"_s, u"5.00"_s}}));
    EXPECT_EQ((QStringList {form->Text1->text(), form->Text2->text(), form->Text3->text()}),
              (QStringList {u"17.50"_s, u"6.15"_s, u"0.00"_s}));
    form->b6->click();
    EXPECT_EQ(printed(u"sfiyat"_s, print),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"0"_s, u"0"_s, u"-2"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"1"_s, u"1"_s, u"5"_s},
                      {u"S1"_s, u"VİDA"_s, u"2.5"_s, u"0.23"_s, u"5"_s}}));

    form->Combo4->setCurrentIndex(2);
    emit form->Combo4->activated(2);
    form->b6->click();
    EXPECT_EQ(printed(u"sfiyat"_s, print),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"0"_s, u"10"_s, u"0"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"1"_s, u"1.5"_s, u"50"_s},
                      {u"S1"_s, u"VİDA"_s, u"2.5"_s, u"6"_s, u"140"_s}}));
    EXPECT_EQ(
        printedTitles,
        (QStringList {u"STOK SATIŞ FİYATLARI"_s, u"STOK ALIŞ FİYATLARI"_s, u"ALIŞ SATIŞ FİYAT ANALİZİ"_s}));
    form->Cmd_excelprn->click();
    EXPECT_EQ(
        sheet({1, 2, 3, 4}, 5),
        (Table {{QString(), u"STOK FİYATLARI"_s, QString(), QString(), QString()},
                {u"Grup-1 :"_s, QString(), QString(), QString(), u"Tarih :17/05/2024"_s},
                {u"Grup-2 :"_s, QString(), QString(), QString(), u"Rapor Türü :ALIŞ SATIŞ FİYAT ANALİZİ"_s},
                {u"Grup-3 :"_s, QString(), QString(), QString(), QString()}}));
    EXPECT_EQ(
        sheet({7, 8, 11}, 6),
        (Table {{u"Kod"_s, u"Stok İsmi"_s, u"Son Alış"_s, u"Son Satış"_s, u"Kar Oranı %"_s, u"Mevcut"_s},
                {u"S3"_s, u"AHŞAP"_s, QString(), u"10"_s, u"0"_s, u"-2"_s},
                {QString(), u"Alt Toplamlar"_s, u"17.5"_s, u"17.5"_s, u"0"_s, QString()}}));

    QWidget other;
    activate(&other);
    activate(form);
    EXPECT_EQ(form->Combo4->currentText(), u"SATIŞ FİYATLARI"_s);
    EXPECT_EQ(form->MSFlexGrid1->heading(2), u"Satış Fiyatı-1"_s);
    EXPECT_TRUE(form->Text1->text().isEmpty());

    box<QComboBox>(form, "Combo1")->setCurrentText(u"KERESTE"_s);
    box<QComboBox>(form, "Combo2")->setCurrentText(u"DEMİR"_s);
    form->Command7->click();
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    form->b6->click();
    EXPECT_EQ(printedTitles.size(), 4) << "an empty list prints an empty report";
    EXPECT_TRUE(printed(u"sfiyat"_s, print).isEmpty());
    form->Cmd_excelprn->click();
    EXPECT_EQ(exported.size(), 1);
}

TEST_F(StockReportScreensTest, StockValuesWaitForRefreshAndPrintWhatTheListShows)
{
    auto *form = show<Form123>(u"Form123"_s);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2024, 5, 17));
    EXPECT_EQ(form->MSFlexGrid1->rows(), 1);
    form->Command7->click();
    // AHŞAP's stock is below 0: its value shows 0, and so it prints.
    const Table cost {{u"S3"_s, u"AHŞAP"_s, u"0.0000"_s, u"-2.00"_s, u"0.00"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"1.0000"_s, u"5.00"_s, u"5.00"_s},
                      {u"S1"_s, u"VİDA"_s, u"2.5000"_s, u"5.00"_s, u"12.50"_s}};
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5), cost);
    EXPECT_EQ(form->Text1->text(), u"17.50"_s);

    form->Combo4->setCurrentIndex(2);
    emit form->Combo4->activated(2);
    EXPECT_EQ(form->MSFlexGrid1->headings().mid(2),
              (QStringList {u"Son Alış Fiyatı"_s, u"Satış Fiyatı"_s, u"Kar Marjı (%)"_s}));
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5), cost) << "the figures wait for YENİLE";
    form->V33->click();
    const QStringList columns {u"kod"_s, u"sf1"_s, u"km"_s, u"ttr"_s};
    EXPECT_EQ(printed(u"salis"_s, columns),
              (Table {{u"S3"_s, u"0"_s, u"-2"_s, u"0"_s},
                      {u"S2"_s, u"1"_s, u"5"_s, u"5"_s},
                      {u"S1"_s, u"2.5"_s, u"5"_s, u"12.5"_s}}));
    form->Cmd_excelprn->click();
    EXPECT_EQ(sheet({1, 2, 3}, 4),
              (Table {{QString(), u"STOK DEĞER RAPORU"_s, QString(), QString()},
                      {QString(), QString(), QString(), u"Tarih :17/05/2024"_s},
                      {u"Grup1:"_s, u"Grup2:"_s, u"Grup3:"_s, u"Rapor Kriteri :MALİYETE GÖRE"_s}}));
    EXPECT_EQ(sheet({5, 6, 9}, 5),
              (Table {{u"Stok Kodu"_s, u"Stok İsmi"_s, u"Son Alış Fiyatı"_s, u"Mevcut"_s, u"Tutar"_s},
                      {u"S3"_s, u"AHŞAP"_s, u"0"_s, u"-2"_s, u"0"_s},
                      {QString(), QString(), QString(), u"Toplam:"_s, u"17.5"_s}}));

    form->Command7->click();
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"S3"_s, u"AHŞAP"_s, QString(), u"10.0000"_s, QString()},
                      {u"S2"_s, u"ÇİVİ"_s, u"1.0000"_s, u"1.5000"_s, u"50.00"_s},
                      {u"S1"_s, u"VİDA"_s, u"2.5000"_s, u"6.0000"_s, u"140.00"_s}}));
    EXPECT_EQ(form->Text1->text(), u"0.00"_s);
    form->V33->click();
    EXPECT_EQ(printed(u"salis"_s, columns),
              (Table {{u"S3"_s, u"0"_s, u"10"_s, u"0"_s},
                      {u"S2"_s, u"1"_s, u"1.5"_s, u"50"_s},
                      {u"S1"_s, u"2.5"_s, u"6"_s, u"140"_s}}));
    EXPECT_EQ(printedTitles, (QStringList {u"STOK DEĞER RAPORU"_s, u"STOK DEĞER RAPORU"_s}));
}

TEST_F(StockReportScreensTest, MissingStockIsReadAgainAtEachReturnAndPrinted)
{
    auto *form = show<Form48>(u"Form48"_s);
    EXPECT_EQ(form->windowTitle(), u" EKSİK STOKLAR"_s);
    // ÇİVİ is below its minimum of 10; VİDA has no minimum and stock left.
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 5),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"0.00"_s, u"2.00"_s, u"-2.00"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"5.00"_s, u"0.00"_s, u"5.00"_s}}));
    form->b5->click();
    EXPECT_EQ(printedTitles, QStringList {u"EKSİK STOKLAR"_s});
    EXPECT_EQ(printed(u"muslist"_s, {u"kod"_s, u"firma"_s, u"ad"_s, u"cep"_s, u"bak"_s}),
              (Table {{u"S3"_s, u"AHŞAP"_s, u"-"_s, u"-"_s, u"-2.00"_s},
                      {u"S2"_s, u"ÇİVİ"_s, u"-"_s, u"-"_s, u"5.00"_s}}));

    move(u"S3"_s, u"AHŞAP"_s, Direction::In, "3", "9", 6, QDate(2024, 5, 17));
    QWidget other;
    activate(&other);
    activate(form);
    EXPECT_EQ(gridTexts(form->MSFlexGrid1, 2), (Table {{u"S2"_s, u"ÇİVİ"_s}}));
}

TEST_F(StockReportScreensTest, InvoicedStockFollowsTheMonthOfTheDate)
{
    const auto line
        = [this](const QString &code, const QString &kind, const char *quantity, const QDate &day) {
              db.insert(u"detay"_s,
                        {{u"skod"_s, code},
                         {u"rhmi"_s, kind},
                         {u"miktar"_s, amountOf(quantity)},
                         {u"tarih"_s, day.startOfDay()}});
          };
    line(u"S1"_s, u"A"_s, "10", QDate(2024, 4, 20));
    line(u"S1"_s, u"S"_s, "3", QDate(2024, 5, 5));
    line(u"S3"_s, u"S"_s, "2", QDate(2024, 5, 17));
    auto *form = show<Form408>(u"Form408"_s);
    EXPECT_EQ(form->DTPicker1->date(), QDate(2024, 5, 17));
    EXPECT_EQ(
        gridTexts(form->MSFlexGrid1, 8),
        (Table {{u"VİDA"_s, u"10.00"_s, u"0.00"_s, u"3.00"_s, u"7.00"_s, u"5.00"_s, u"-2.00"_s, u"S1"_s},
                {u"AHŞAP"_s, u"0.00"_s, u"0.00"_s, u"2.00"_s, u"-2.00"_s, u"-2.00"_s, u"0.00"_s, u"S3"_s}}));
    EXPECT_EQ(form->MSFlexGrid1->colWidth(7), 0);
    form->DTPicker1->setDate(QDate(2024, 4, 10));
    EXPECT_EQ(
        gridTexts(form->MSFlexGrid1, 8),
        (Table {{u"VİDA"_s, u"0.00"_s, u"10.00"_s, u"0.00"_s, u"10.00"_s, u"5.00"_s, u"-5.00"_s, u"S1"_s}}));
}

} // namespace
