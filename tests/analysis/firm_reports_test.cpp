// The analyses across firms: the firms the user may enter, marking by year, the default period,
// one database per marked firm in marking order, and each report's rows labelled firm by firm.

#include "analysis/firms/analysis_firms.h"
#include "analysis/firms/firm_reports.h"
#include "analysis/firms/fuel_family.h"
#include "analysis_fixture.h"
#include "core/resources.h"
#include "core/routines.h"
#include "screen_driver.h"
#include "master_setup.h"

#include <QSqlDatabase>

using namespace zepo;
using namespace zepo::analysis;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

TEST(AnalysisFirmList, TheMarksAndThePeriodFollowTheirRules)
{
    const QList<AnalysisFirm> firms {
        {u"ABC2024"_s, {}, {}}, {u"XY2023"_s, {}, {}}, {u"24"_s, {}, {}}, {u"2024"_s, {}, {}}};
    EXPECT_EQ(marksOfYear(firms, u"2024"_s), (QList<bool> {true, false, false, true}));
    EXPECT_EQ(marksOfYear(firms, u"24"_s), (QList<bool> {false, false, true, false}));

    const struct
    {
        QDate today, start;
    } cases[] {{QDate(2025, 3, 27), QDate(2025, 2, 1)},
               {QDate(2025, 3, 28), QDate(2025, 3, 1)},
               {QDate(2025, 1, 10), QDate(2024, 12, 1)}};
    for (const auto &c : cases)
        EXPECT_EQ(defaultPeriodStart(c.today), c.start) << c.today.toString().toStdString();
}

TEST(FuelFamilyRule, EachUseKnowsItsFamiliesByText)
{
    using F = FuelFamily;
    using U = FuelUse;
    const struct
    {
        F family;
        U use;
        const char *code, *name;
        bool counts;
    } cases[] {
        {F::Kursunsuz, U::Litres, "", "KURŞUNSUZ 95", true},
        {F::Kursunsuz, U::Litres, "", "KB95", true},
        {F::Kursunsuz, U::Litres, "", "KB97", false},
        {F::Euro, U::Litres, "", "EURO DİZEL", true},
        {F::Euro, U::Litres, "", "OPTİMUM KURŞUNSUZ", true},
        {F::Euro, U::PriceCard, "", "EURO DİZEL", false},
        {F::Euro, U::PriceCard, "", "EURO PLUS", true},
        {F::Euro, U::PriceCard, "", "EURO", true},
        {F::Motorin, U::Litres, "", "MOT.", true},
        {F::Motorin, U::Purchase, "M", "ALIŞ", true},
        {F::Motorin, U::Purchase, "MX", "ALIŞ", false},
        {F::Motorin, U::Litres, "M", "ALIŞ", false},
        {F::Lpg, U::Litres, "", "OTOGAZ", true},
        {F::Lpg, U::AverageCard, "", "LPG OTOGAZ", true},
        {F::Lpg, U::AverageCard, "", "OTOGAZ", false},
        {F::Euro, U::AverageCard, "", "EURO DİZEL", true},
    };
    for (const auto &c : cases)
        EXPECT_EQ(isFuelFamily(c.family, c.use, QString::fromUtf8(c.code), QString::fromUtf8(c.name)),
                  c.counts)
            << c.name << " " << int(c.use);
}

class FirmReportsTest : public ::testing::Test
{
protected:
    FirmReportsTest()
    {
        for (const auto &[code, kind, label] : {std::tuple {u"F1"_s, u"A"_s, u"ANKARA"_s},
                                                {u"F2"_s, u"G"_s, u"GİZLİ"_s},
                                                {u"F3"_s, u"0"_s, u"İZMİR"_s},
                                                {u"F4"_s, u"AG"_s, u"BURSA"_s},
                                                {u"ZZ9"_s, u"0"_s, u"BAŞKA"_s}}) {
            insertRow(master.master(), u"firma"_s,
                      {{u"firkod"_s, code},
                       {u"firisim"_s, u"Firma "_s + code},
                       {u"sehir"_s, label},
                       {u"girissif"_s, kind}});
        }
        insertRow(master.master(), u"firma"_s, {{u"firkod"_s, u"F5"_s}, {u"firisim"_s, u"Boş"_s}});
    }
    // The firms' own databases, written by the test.
    const Database &firm(int i) { return databases[i]->db(); }
    void write(const Database &db, const QString &table, QVariantMap row) const
    {
        for (QVariant &v : row)
            if (v.typeId() == QMetaType::QDate)
                v = dayParam(v.toDate());
        insertRow(db, table, row);
    }
    PrintTables run(const QString &command, const QList<AnalysisFirm> &firms, const QString &branch = u"-"_s,
                    const QString &group3 = u"-"_s)
    {
        QString error;
        const FirmSet set = FirmSet::open(master.master().server(), firms, &error);
        EXPECT_TRUE(error.isEmpty()) << error.toStdString();
        const FirmReport *report = firmReport(command);
        EXPECT_TRUE(report) << command.toStdString();
        return RunFirmReport(*report, set, {S, E, {}, branch, 2, group3});
    }
    // One firm's rows over a period of its own, daily or monthly.
    QList<QVariantMap> runOver(const QString &command, const QDate &start, const QDate &end,
                               bool monthly = false, const QString &table = u"muslist"_s)
    {
        QString error;
        const FirmSet set = FirmSet::open(master.master().server(), {firms()[0]}, &error);
        const FirmReport *report = firmReport(command);
        EXPECT_TRUE(report) << command.toStdString();
        FirmReportContext context {start, end, {}, u"-"_s, 2, {}};
        context.monthly = monthly;
        return rowsOf(RunFirmReport(*report, set, context), table);
    }
    static QList<QVariantMap> rowsOf(const PrintTables &t, const QString &table = u"muslist"_s)
    {
        EXPECT_TRUE(t.error.isEmpty()) << t.error.toStdString();
        for (const auto &[name, rows] : t.tables)
            if (name == table)
                return rows;
        return {};
    }
    QList<AnalysisFirm> firms() const
    {
        return {{u"F1"_s, u"Firma F1"_s, u"ANKARA"_s}, {u"F3"_s, u"Firma F3"_s, u"İZMİR"_s}};
    }

    MasterSetup master {MasterSetup::TablesOnly};
    std::vector<std::unique_ptr<FreshDatabase>> databases = [] {
        std::vector<std::unique_ptr<FreshDatabase>> d;
        for (const char *code : {"F1", "F3"})
            d.push_back(
                std::make_unique<FreshDatabase>(Contents::Firm, firmDatabaseName(QString::fromLatin1(code))));
        return d;
    }();
};

TEST_F(FirmReportsTest, TheListHoldsTheFirmsTheUserMayEnter)
{
    const auto codes = [&](const QString &user, bool byName) {
        QStringList out;
        for (const AnalysisFirm &f : AnalysisFirms(master.master(), user, byName).firms)
            out << f.code + u'/' + f.label;
        return out;
    };
    EXPECT_EQ(codes(u"ALİ"_s, false),
              (QStringList {u"1/-"_s, u"F1/ANKARA"_s, u"F3/İZMİR"_s, u"F4/BURSA"_s, u"ZZ9/BAŞKA"_s}));
    EXPECT_EQ(codes(u"A-ALİ"_s, false), (QStringList {u"F1/ANKARA"_s, u"F4/BURSA"_s}));
    EXPECT_EQ(codes(u"F"_s, true), (QStringList {u"F1/ANKARA"_s, u"F3/İZMİR"_s, u"F4/BURSA"_s}));
}

TEST_F(FirmReportsTest, EachFirmIsOpenedInMarkingOrderAndAMissingOneIsNamed)
{
    QString error;
    const qsizetype before = QSqlDatabase::connectionNames().size();
    FirmSet set = FirmSet::open(master.master().server(), firms(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(set.opened().size(), 2);
    EXPECT_EQ(set.opened()[0].firm.code, u"F1"_s);
    EXPECT_EQ(set.opened()[1].db.name(), firmDatabaseName(u"F3"_s));
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before + 2);
    set.close();
    EXPECT_EQ(QSqlDatabase::connectionNames().size(), before)
        << "closing the set closes every firm's connection";

    const FirmSet missing
        = FirmSet::open(master.master().server(), {firms()[0], {u"F4"_s, u"Firma F4"_s, u"BURSA"_s}}, &error);
    EXPECT_TRUE(missing.opened().isEmpty());
    EXPECT_TRUE(error.contains(u"F4"_s)) << error.toStdString();

    QList<AnalysisFirm> many;
    for (int i = 0; i < MaxAnalysisFirms + 1; ++i)
        many << firms()[0];
    error.clear();
    EXPECT_TRUE(FirmSet::open(master.master().server(), many, &error).opened().isEmpty());
    EXPECT_EQ(error, u"En Fazla 30 Firma Seçilebilir!"_s);
}

TEST_F(FirmReportsTest, TheCapitalOfEachFirmInEightRows)
{
    const auto stock = [&](const Database &db, const QString &code, const QString &kind, const char *quantity,
                           const char *price) {
        write(db, u"evrakstok"_s,
              {{u"stokkodu"_s, code},
               {u"tarih"_s, May},
               {u"girencikan"_s, kind},
               {u"adet"_s, money(quantity)},
               {u"fiyati"_s, money(price)}});
    };
    stock(firm(0), u"A"_s, u"GİREN"_s, "100", "2.5");
    stock(firm(0), u"A"_s, u"ÇIKAN"_s, "40", "0");
    stock(firm(0), u"B"_s, u"GİREN"_s, "100", "9");
    stock(firm(0), u"B"_s, u"ÇIKAN"_s, "120", "0");
    for (const auto &[code, kind] :
         {std::pair {u"P1"_s, u"POS"_s}, {u"P2"_s, u"POS"_s}, {u"V1"_s, u"VADESİZ"_s}})
        write(firm(0), u"bankatanit"_s, {{u"bankakodu"_s, code}, {u"hesapturu"_s, kind}});
    for (const auto &[code, in, out] :
         {std::tuple {u"P1"_s, "0", "500"}, {u"P2"_s, "800", "0"}, {u"V1"_s, "70", "0"}, {u"X1"_s, "5", "0"}})
        write(firm(0), u"bankahareket"_s,
              {{u"bankakodu"_s, code},
               {u"tarih"_s, May},
               {u"yatan"_s, money(in)},
               {u"cekilen"_s, money(out)},
               {u"b1"_s, u"MERKEZ2"_s}});
    for (const auto &[account, debit, credit] : {std::tuple {u"C1"_s, "300", "0"}, {u"C2"_s, "0", "200"}})
        write(firm(0), u"evraklar"_s,
              {{u"musterikodu"_s, account},
               {u"tarih"_s, May},
               {u"borc"_s, money(debit)},
               {u"alacak"_s, money(credit)}});
    write(firm(0), u"cekler"_s,
          {{u"islem"_s, u"GİREN"_s},
           {u"tarih"_s, May},
           {u"tarih2"_s, E.addDays(1)},
           {u"tutar"_s, money("40")}});
    write(firm(0), u"cekler"_s,
          {{u"islem"_s, u"GİREN"_s}, {u"tarih"_s, May}, {u"tarih2"_s, E}, {u"tutar"_s, money("1000")}});
    write(firm(0), u"kasa"_s, {{u"tarih"_s, May}, {u"giren"_s, money("60")}, {u"b1"_s, u"MERKEZ"_s}});

    const QList<QVariantMap> rows = rowsOf(run(u"Command3"_s, firms()));
    ASSERT_EQ(rows.size(), 16);
    QStringList first;
    for (int i = 0; i < 8; ++i)
        first << rows[i].value(u"kod"_s).toString() + u' ' + ToMoney(rows[i].value(u"bak"_s)).format(2) + u' '
                + rows[i].value(u"cep"_s).toString();
    EXPECT_EQ(first,
              (QStringList {u"1-STOKLAR 150.00 ANKARA"_s, u"2-KASA 60.00 ANKARA"_s,
                            u"3-MEVDUATLAR 75.00 ANKARA"_s, u"4-POSLAR 800.00 ANKARA"_s,
                            u"5-ÇEKLER 40.00 ANKARA"_s, u"6-CARİ ALACAKLAR 300.00 ANKARA"_s,
                            u"7-CARİ BORÇLAR 200.00 ANKARA"_s, u"8-SERMAYE 1,225.00 ANKARA"_s}));
    EXPECT_EQ(rows[0].value(u"ad"_s), formatLongDate(E));
    EXPECT_EQ(rows[15].value(u"cep"_s), u"İZMİR"_s);
    EXPECT_EQ(ToMoney(rows[15].value(u"bak"_s)), Money());

    // A branch reads its own cash, bank and account rows; "MERKEZ" is the head office.
    const QList<QVariantMap> branch = rowsOf(run(u"Command3"_s, {firms()[0]}, u"MERKEZ2"_s));
    EXPECT_EQ(ToMoney(branch[1].value(u"bak"_s)), Money());
    EXPECT_EQ(ToMoney(branch[3].value(u"bak"_s)), m("800"));
    EXPECT_EQ(ToMoney(branch[5].value(u"bak"_s)), Money());
    EXPECT_EQ(ToMoney(rowsOf(run(u"Command3"_s, {firms()[0]}, u"MERKEZ"_s))[1].value(u"bak"_s)), m("60"));
}

TEST_F(FirmReportsTest, TheListsLabelTheirRowsFirmByFirm)
{
    for (int i = 0; i < 2; ++i) {
        const Database &db = firm(i);
        write(db, u"musteri"_s,
              {{u"musterino"_s, u"C1"_s},
               {u"firmaismi"_s, QString(80, u'Ş')},
               {u"adsoyad"_s, u"Ali"_s},
               {u"grup3"_s, u"G3"_s}});
        write(db, u"musteri"_s,
              {{u"musterino"_s, u"C2"_s}, {u"firmaismi"_s, u"Sıfır"_s}, {u"grup3"_s, u"G3"_s}});
        write(db, u"evraklar"_s, {{u"musterikodu"_s, u"C1"_s}, {u"tarih"_s, May}, {u"borc"_s, money("120")}});
        write(db, u"evraklar"_s,
              {{u"musterikodu"_s, u"C1"_s}, {u"tarih"_s, E.addDays(1)}, {u"borc"_s, money("999")}});
        write(db, u"bankatanit"_s,
              {{u"bankakodu"_s, u"B1"_s},
               {u"bankaadi"_s, u"ZİRAAT"_s},
               {u"b1"_s, u"102"_s},
               {u"hesapturu"_s, u"POS"_s}});
        write(db, u"bankahareket"_s,
              {{u"bankakodu"_s, u"B1"_s}, {u"tarih"_s, May}, {u"yatan"_s, money("10")}});
        write(db, u"bankahareket"_s,
              {{u"bankakodu"_s, u"B1"_s},
               {u"tarih"_s, June},
               {u"yatan"_s, money("30")},
               {u"bakiye"_s, money("1")}});
        write(db, u"bankahareket"_s,
              {{u"bankakodu"_s, u"B1"_s}, {u"tarih"_s, E.addDays(1)}, {u"yatan"_s, money("500")}});
        write(db, u"kasa"_s, {{u"tarih"_s, May}, {u"giren"_s, money("7")}});
        write(db, u"masraflar"_s,
              {{u"masrafkodu"_s, u"M1"_s}, {u"masrafismi"_s, u"YAKIT"_s}, {u"b1"_s, u"770"_s}});
        write(db, u"masrafhareketi"_s,
              {{u"masrafkodu"_s, u"M1"_s},
               {u"masrafismi"_s, u"YAKIT"_s},
               {u"tarih"_s, June},
               {u"tutari"_s, money("40")}});
        write(db, u"masrafhareketi"_s,
              {{u"masrafkodu"_s, u"0"_s},
               {u"masrafismi"_s, u"TAHSİLAT"_s},
               {u"tarih"_s, June},
               {u"tutari"_s, money("1000")}});
        write(db, u"personelhareket"_s,
              {{u"ad"_s, u"AYŞE"_s},
               {u"belge"_s, u"G-1"_s},
               {u"fis"_s, u"MAAŞ"_s},
               {u"tarih"_s, June},
               {u"tutar"_s, money("90")}});
        write(db, u"personelhareket"_s,
              {{u"ad"_s, u"AYŞE"_s},
               {u"belge"_s, u"G-2"_s},
               {u"fis"_s, u"HAKEDİŞ"_s},
               {u"tarih"_s, June},
               {u"tutar"_s, money("5")}});
        write(db, u"personelhareket"_s,
              {{u"ad"_s, u"AYŞE"_s},
               {u"belge"_s, u"Ç-1"_s},
               {u"fis"_s, u"AVANS"_s},
               {u"tarih"_s, June},
               {u"tutar"_s, money("60")}});
        write(db, u"ozet"_s, {{u"tarih"_s, QDate(2025, 6, i ? 12 : 5)}, {u"evr"_s, 1}});
        write(db, u"ozet"_s, {{u"tarih"_s, QDate(2025, 6, 1)}, {u"evr"_s, 2}});
        write(db, u"cekler"_s,
              {{u"islem"_s, u"ÇIKAN"_s},
               {u"tarih"_s, June},
               {u"musterino"_s, i ? u"C9"_s : u"C1"_s},
               {u"tutar"_s, money("250")},
               {u"vadetarihi"_s, QDate(2025, 9, 1)},
               {u"banka"_s, u"HALK"_s}});
    }
    const struct
    {
        QString command;
        QStringList first; // kod | firma | bak of the first firm's rows
    } cases[] {
        {u"Command1"_s, {u"C1|"_s + QString(70, u'Ş') + u"|120.00"_s, u"C2|Sıfır|0.00"_s}},
        {u"Command2"_s, {u"102|ZİRAAT|39.00"_s, u" NAKİT| NAKİT|7.00"_s}},
        {u"Command10"_s, {u"102|ZİRAAT|30.00"_s}},
        {u"Command17"_s, {u"102|ZİRAAT|29.00"_s}},
        {u"Command4"_s, {u"ANKARA|YAKIT|40.00"_s}},
        {u"Command7"_s, {u"15/06/2025|YAKIT|40.00"_s}},
        {u"Command11"_s, {u"15/06/2025|AYŞE|90.00"_s}},
        {u"Command12"_s, {u"15/06/2025|AYŞE|60.00"_s}},
        {u"Command6"_s, {u"Vardiya|-|5"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.command.toStdString());
        QList<QVariantMap> rows = rowsOf(run(c.command, firms(), u"-"_s, u"G3"_s));
        ASSERT_EQ(rows.size(), 2 * c.first.size());
        QStringList first;
        for (int i = 0; i < c.first.size(); ++i) {
            const QVariant kod = rows[i].value(u"kod"_s);
            first << (kod.typeId() == QMetaType::QDate ? kod.toDate().toString(u"dd/MM/yyyy"_s)
                                                       : kod.toString())
                    + u'|' + rows[i].value(u"firma"_s).toString() + u'|' + rows[i].value(u"bak"_s).toString();
            EXPECT_EQ(rows[i].value(c.command == u"Command4"_s ? u"kod"_s : u"cep"_s), u"ANKARA"_s);
            EXPECT_EQ(rows[c.first.size() + i].value(c.command == u"Command4"_s ? u"kod"_s : u"cep"_s),
                      u"İZMİR"_s);
        }
        EXPECT_EQ(first, c.first);
    }
    EXPECT_EQ(rowsOf(run(u"Command6"_s, firms())).value(1).value(u"bak"_s), u"12"_s);

    const QList<QVariantMap> cheques = rowsOf(run(u"Command14"_s, firms()), u"satis"_s);
    ASSERT_EQ(cheques.size(), 2);
    EXPECT_EQ(cheques[0].value(u"mad"_s), QString(50, u'Ş'));
    EXPECT_EQ(cheques[1].value(u"mad"_s), u"C9"_s) << "an account without a card shows its number";
    EXPECT_EQ(ToMoney(cheques[1].value(u"tut"_s)), m("250"));
    EXPECT_EQ(cheques[1].value(u"ack"_s), u"İZMİR"_s);
    EXPECT_TRUE(rowsOf(run(u"Command15"_s, firms()), u"satis"_s).isEmpty());

    // No firm marked: the tables are emptied, nothing is written.
    const PrintTables none = run(u"Command1"_s, {});
    ASSERT_EQ(none.tables.size(), 1);
    EXPECT_TRUE(none.tables[0].second.isEmpty());
}

TEST_F(FirmReportsTest, TheFuelAnalysesGiveARowOfFiguresPerFirm)
{
    const Database &db = firm(0);
    const auto move = [&](const QString &code, const QString &name, const QDate &day, const QString &kind,
                          const char *litres, const char *amount, const char *price = "0") {
        write(db, u"evrakstok"_s,
              {{u"stokkodu"_s, code},
               {u"sad"_s, name},
               {u"tarih"_s, day},
               {u"girencikan"_s, kind},
               {u"adet"_s, money(litres)},
               {u"tutari"_s, money(amount)},
               {u"fiyati"_s, money(price)}});
    };
    move(u"M"_s, u"MOTORİN"_s, May, u"GİREN"_s, "1000", "30000", "30");
    move(u"M"_s, u"ALIŞ"_s, June, u"GİREN"_s, "10", "310", "31");
    move(u"MX"_s, u"ALIŞ"_s, June, u"GİREN"_s, "1", "99", "99");
    move(u"M"_s, u"MOTORİN"_s, QDate(2025, 6, 20), u"GİREN"_s, "1", "0", "0");
    move(u"M"_s, u"MOT."_s, June, u"ÇIKAN"_s, "100", "4000");
    move(u"M"_s, u"MOTORİN"_s, May, u"ÇIKAN"_s, "50", "2000");
    move(u"K"_s, u"KURŞUNSUZ 95"_s, June, u"ÇIKAN"_s, "20", "900");
    move(u"K"_s, u"KB95"_s, June, u"ÇIKAN"_s, "5", "220");
    move(u"K"_s, u"KB97"_s, June, u"ÇIKAN"_s, "7", "350");
    move(u"E"_s, u"OPTİMUM"_s, June, u"ÇIKAN"_s, "3", "150");
    write(db, u"stok"_s,
          {{u"stokismi"_s, u"MOTORİN"_s},
           {u"satis fiyati1"_s, money("42")},
           {u"satis fiyati3"_s, money("41")}});
    write(db, u"stok"_s, {{u"stokismi"_s, u"EURO"_s}, {u"satis fiyati1"_s, money("50")}});
    const auto shift
        = [&](const QString &kind, const QString &account, const QString &side, const char *amount) {
              write(db, u"satdetay"_s,
                    {{u"islem"_s, kind},
                     {u"mkod"_s, account},
                     {u"cekno"_s, side},
                     {u"tarih"_s, June},
                     {u"tutar"_s, money(amount)}});
          };
    shift(u"VERESİYEDEN GELEN ÖDEME"_s, u"C1"_s, u"-"_s, "100");
    shift(u"VERESİYEDEN GELEN ÖDEME"_s, u"V"_s, u"-"_s, "30");
    shift(u"VERESİYE SATIŞLAR"_s, u"C1"_s, u"-"_s, "400");
    shift(u"MADENİ YAĞ SATIŞLARI"_s, u"-"_s, u"-"_s, "25");
    shift(u"GELİR-GİDER"_s, u"-"_s, u"GİDER"_s, "12");
    shift(u"GELİR-GİDER"_s, u"-"_s, u"GELİR"_s, "8");
    write(db, u"pkasa"_s, {{u"tarih"_s, June}, {u"tutar"_s, money("700")}});
    write(db, u"evraklar"_s, {{u"ad"_s, u"MARKET SATIŞ"_s}, {u"tarih"_s, June}, {u"alacak"_s, money("150")}});
    write(db, u"kasa"_s, {{u"tarih"_s, May}, {u"giren"_s, money("500")}});
    write(db, u"kasa"_s, {{u"tarih"_s, E}, {u"giren"_s, money("60")}, {u"cikan"_s, money("20")}});

    const PrintTables analysis = run(u"Command13"_s, firms());
    ASSERT_EQ(analysis.tables.size(), 4);
    const QList<QVariantMap> rows = rowsOf(analysis, u"gislem"_s);
    ASSERT_EQ(rows.size(), 2);
    const auto figure
        = [&](int row, const char *column) { return ToMoney(rows[row].value(QString::fromLatin1(column))); };
    EXPECT_EQ(rows[0].value(u"ack"_s), u"ANKARA"_s);
    EXPECT_EQ(rows[1].value(u"ack"_s), u"İZMİR"_s);
    EXPECT_EQ(rows[0].value(u"tarih"_s), periodText(S, E));
    EXPECT_EQ(figure(0, "miktar"), m("100"));
    EXPECT_EQ(figure(0, "fiyat"), m("25"));
    EXPECT_EQ(figure(0, "bankac"), m("3"));
    EXPECT_EQ(figure(0, "stokg"), m("5270"));
    EXPECT_EQ(figure(0, "stokc"), m("100"));
    EXPECT_EQ(figure(0, "odemeg"), m("30"));
    EXPECT_EQ(figure(0, "personelg"), m("400"));
    EXPECT_EQ(figure(0, "personelc"), m("25"));
    EXPECT_EQ(figure(0, "odemec"), m("12"));
    EXPECT_EQ(figure(0, "bankag"), m("8"));
    EXPECT_EQ(figure(0, "ortakg"), m("150"));
    EXPECT_EQ(figure(0, "masrafg"), Money());
    EXPECT_EQ(figure(1, "stokg"), Money());

    const QVariantMap cash = rowsOf(analysis, u"satis"_s).value(0);
    EXPECT_EQ(ToMoney(cash.value(u"mik"_s)), m("500")) << "the balance before the end date";
    EXPECT_EQ(ToMoney(cash.value(u"fiy"_s)), m("60"));
    EXPECT_EQ(ToMoney(cash.value(u"tut"_s)), m("20"));
    const QVariantMap prices = rowsOf(analysis, u"asatrpt"_s).value(0);
    EXPECT_EQ(ToMoney(prices.value(u"min1"_s)), m("31")) << "the code M counts, MX and price 0 do not";
    EXPECT_EQ(ToMoney(prices.value(u"max1"_s)), m("42"));
    EXPECT_EQ(ToMoney(prices.value(u"prc1"_s)), m("41"));
    EXPECT_EQ(ToMoney(prices.value(u"safi1"_s)), Money()) << "no card";
    EXPECT_EQ(prices.value(u"tur"_s), u"50.00"_s) << "no purchase: the whole sale price";
    EXPECT_EQ(rowsOf(analysis, u"asatrpt"_s).value(1).value(u"cins1"_s), u"İZMİR"_s);

    const QList<QVariantMap> daily = rowsOf(run(u"Command19"_s, firms()), u"gislem"_s);
    ASSERT_EQ(daily.size(), 2);
    EXPECT_EQ(ToMoney(daily[0].value(u"stokc"_s)), m("-50")) << "market sales above the collections";
    EXPECT_EQ(ToMoney(daily[0].value(u"bankag"_s)), m("700"));
    EXPECT_EQ(ToMoney(daily[0].value(u"personelc"_s)), Money());
    EXPECT_EQ(ToMoney(daily[0].value(u"masrafg"_s)), m("851")) << "every movement up to the end date";
}

TEST_F(FirmReportsTest, TheFuelTemplatesPrintTheirRows)
{
    ServicesScope services;
    installResources();
    write(firm(0), u"evrakstok"_s,
          {{u"sad"_s, u"MOTORİN"_s},
           {u"tarih"_s, June},
           {u"girencikan"_s, u"ÇIKAN"_s},
           {u"adet"_s, money("1234")},
           {u"tutari"_s, money("5")}});
    expectPrinted(u"ptanaliz"_s, run(u"Command13"_s, firms()), {u"ANKARA"_s, u"İZMİR"_s, u"1,234.00"_s});
    expectPrinted(u"ptgunanlz"_s, run(u"Command19"_s, firms()), {u"ANKARA"_s, u"-1,234.00"_s});
    expectPrinted(u"sermaye"_s, run(u"Command3"_s, firms()), {u"8-SERMAYE"_s, u"İZMİR"_s});
    write(firm(0), u"stok"_s,
          {{u"stokkodu"_s, u"M"_s}, {u"stokismi"_s, u"MOTORİN"_s}, {u"grubu1"_s, u"AKARYAKIT"_s}});
    write(firm(0), u"evrakstok"_s,
          {{u"stokkodu"_s, u"M"_s},
           {u"tarih"_s, June},
           {u"girencikan"_s, u"ÇIKAN"_s},
           {u"adet"_s, money("77")},
           {u"tutari"_s, money("3000")},
           {u"fiyatf"_s, u"38.96"_s}});
    for (const auto &[report, command, text] : {std::tuple {u"stok2"_s, u"Command5"_s, u"MOTORİN"_s},
                                                {u"stok3"_s, u"Command8"_s, u"MOTORİN"_s},
                                                {u"stok4"_s, u"Command9"_s, u"77.00"_s},
                                                {u"stok4grf"_s, u"Command16"_s, u"38.96"_s},
                                                {u"stok6"_s, u"Command18"_s, u"İZMİR"_s}})
        expectPrinted(report, run(command, firms()), {u"ANKARA"_s, text});
}

TEST_F(FirmReportsTest, TheFuelStockReportsGoCardByCard)
{
    const Database &db = firm(0);
    const auto card = [&](const QString &code, const QString &name, const char *sale = "0") {
        write(db, u"stok"_s,
              {{u"stokkodu"_s, code},
               {u"stokismi"_s, name},
               {u"grubu1"_s, u"AKARYAKIT"_s},
               {u"satis fiyati1"_s, money(sale)}});
    };
    const auto move = [&](const QString &code, const QDate &day, const QString &kind, const char *litres,
                          const char *amount, const char *price = "0", const QString &priceText = u"-"_s) {
        write(db, u"evrakstok"_s,
              {{u"stokkodu"_s, code},
               {u"tarih"_s, day},
               {u"girencikan"_s, kind},
               {u"adet"_s, money(litres)},
               {u"tutari"_s, money(amount)},
               {u"fiyati"_s, money(price)},
               {u"fiyatf"_s, priceText}});
    };
    card(u"K95"_s, u"KURŞUNSUZ 95"_s, "45");
    card(u"KB"_s, u"KB95"_s);
    card(u"M"_s, u"MOTORİN"_s, "42");
    write(db, u"stok"_s, {{u"stokkodu"_s, u"Y"_s}, {u"stokismi"_s, u"YAĞ"_s}, {u"grubu1"_s, u"MADENİ"_s}});
    move(u"K95"_s, QDate(2025, 1, 10), u"GİREN"_s, "1000", "40000", "40");
    move(u"K95"_s, QDate(2025, 3, 1), u"ÇIKAN"_s, "10", "450", "45", u"45"_s);
    move(u"K95"_s, QDate(2025, 3, 2), u"ÇIKAN"_s, "20", "900", "45", u"45"_s);
    move(u"K95"_s, QDate(2025, 3, 2), u"ÇIKAN"_s, "2", "92", "46", u"46"_s);
    move(u"K95"_s, QDate(2025, 3, 3), u"ÇIKAN"_s, "30", "1350", "45", u"45"_s);
    move(u"K95"_s, QDate(2025, 3, 20), u"GİREN"_s, "10", "420", "42");
    move(u"M"_s, QDate(2025, 2, 5), u"ÇIKAN"_s, "5", "210");
    move(u"M"_s, QDate(2025, 1, 20), u"ÇIKAN"_s, "7", "294");

    // Daily over 1 to 3 March: the sales list leaves the end date out, the grouped list keeps it.
    QStringList days;
    for (const QVariantMap &r : runOver(u"Command9"_s, QDate(2025, 3, 1), QDate(2025, 3, 3)))
        days << r.value(u"kod"_s).toString() + u' ' + r.value(u"firma"_s).toString() + u' '
                + r.value(u"bak"_s).toString();
    EXPECT_EQ(days, (QStringList {u"KURŞUNSUZ 01/03/2025 10.00"_s, u"KURŞUNSUZ 02/03/2025 22.00"_s}));
    QStringList groups;
    for (const QVariantMap &r : runOver(u"Command16"_s, QDate(2025, 3, 1), QDate(2025, 3, 3)))
        groups << r.value(u"firma"_s).toString() + u' ' + r.value(u"kod"_s).toString() + u' '
                + r.value(u"bak"_s).toString();
    EXPECT_EQ(groups,
              (QStringList {u"01/03/2025 45 450.00"_s, u"02/03/2025 45 900.00"_s, u"02/03/2025 46 92.00"_s,
                            u"03/03/2025 45 1,350.00"_s}));

    // Monthly: the months of the start's year up to the end's month number.
    QStringList months;
    for (const QVariantMap &r : runOver(u"Command9"_s, QDate(2025, 1, 15), QDate(2025, 3, 10), true))
        months << r.value(u"kod"_s).toString() + u' ' + r.value(u"firma"_s).toString();
    EXPECT_EQ(months, (QStringList {u"KURŞUNSUZ 03-Mart"_s, u"MOTORİN 01-Ocak"_s, u"MOTORİN 02-Şubat"_s}));
    EXPECT_TRUE(runOver(u"Command16"_s, QDate(2024, 11, 15), QDate(2025, 2, 10), true).isEmpty());

    // Stock and prices: the sales from 11 days before the end date on, with no upper bound.
    const QList<QVariantMap> stock = runOver(u"Command5"_s, S, QDate(2025, 3, 10));
    ASSERT_EQ(stock.size(), 3);
    EXPECT_EQ(stock[0].value(u"kod"_s), u"KURŞUNSUZ"_s);
    EXPECT_EQ(stock[0].value(u"bak"_s), u"938.00"_s);
    EXPECT_EQ(stock[0].value(u"firma"_s), u"6.2"_s);
    EXPECT_EQ(stock[1].value(u"kod"_s), u"KB95"_s);
    EXPECT_EQ(stock[0].value(u"cep"_s), u"ANKARA\r\nGünlük Satış\r\nKalan Gün"_s);
    const QList<QVariantMap> prices = runOver(u"Command8"_s, S, QDate(2025, 3, 10));
    EXPECT_EQ(prices[0].value(u"firma"_s), u"42.0000"_s) << "the last purchase, after the end date too";
    EXPECT_EQ(prices[0].value(u"bak"_s), u"45.0000"_s);
    EXPECT_EQ(prices[1].value(u"firma"_s), u"0.0000"_s);

    // Average prices: no purchase of KURŞUNSUZ in the period gives its last price, none of MOTORİN 0.
    const QVariantMap average
        = runOver(u"Command18"_s, QDate(2025, 2, 1), QDate(2025, 3, 5), false, u"asatrpt"_s).value(0);
    EXPECT_EQ(ToMoney(average.value(u"min1"_s)), m("40"));
    EXPECT_EQ(ToMoney(average.value(u"max1"_s)), (m("2792") / m("62")));
    EXPECT_EQ(ToMoney(average.value(u"prc1"_s)), Money());
    EXPECT_EQ(ToMoney(average.value(u"safi1"_s)), m("42"));
    EXPECT_EQ(ToMoney(average.value(u"ttr1"_s)), Money());
    EXPECT_EQ(average.value(u"cins1"_s), u"ANKARA"_s);
    EXPECT_EQ(runOver(u"Command18"_s, S, E, false, u"asatrpt"_s).size(), 1);
}

} // namespace
