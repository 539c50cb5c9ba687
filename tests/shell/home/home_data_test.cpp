// The home screen's data: documents falling due, the agenda, the day notes and the rates.
#include "core/db/database.h"
#include "core/ini.h"
#include "core/paths.h"
#include "core/resources.h"
#include "core/routines.h"
#include "core/workbook/excel.h"
#include "doviz_table.h"
#include "fake_http_server.h"
#include "home_fixture.h"
#include "shell/home/agenda.h"
#include "shell/home/day_notes.h"
#include "shell/home/due_documents.h"
#include "shell/home/home_rates.h"

#include <QFile>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

using test::insertRow;

class HomeDataTest : public test::HomeTest
{
protected:
    void addAgenda(const QString &code, const QString &name, int dueIn, int metDaysAgo, int kno,
                   int durum = 0, const QString &branch = u"-"_s)
    {
        insertRow(shared.db(), u"ajanda"_s,
                  {{u"kod"_s, code},
                   {u"b2"_s, name},
                   {u"b1"_s, branch},
                   {u"vade"_s, at(dueIn)},
                   {u"tarih"_s, at(-metDaysAgo)},
                   {u"ack"_s, u"ara "_s + name},
                   {u"durum"_s, durum},
                   {u"kno"_s, QVariant::fromValue(Money::fromInt(kno))}});
    }
    void addAccount(const QString &code, const QString &name, const QString &branch, const char *balance)
    {
        insertRow(shared.db(), u"musteri"_s,
                  {{u"musterino"_s, code},
                   {u"firmaismi"_s, name},
                   {u"b1"_s, branch},
                   {u"bakiye"_s, amount(balance)}});
    }
    int durumOf(const QString &name)
    {
        return shared.db().scalar(u"SELECT durum FROM ajanda WHERE b2 = ?"_s, {name}).toInt();
    }
};

} // namespace

TEST_F(HomeDataTest, DocumentsEndingWithinFifteenDaysAreListedWithTheirOwners)
{
    addAccount(u"C1"_s, u"ÇAĞLAYAN NAKLİYAT TİCARET LTD ŞTİ"_s, u"-"_s, "0");
    insertRow(shared.db(), u"personeltanit"_s, {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"AYŞE YILMAZ"_s}});
    insertRow(firm.db(), u"arac"_s, {{u"kod"_s, u"A1"_s}, {u"plaka"_s, u"34 ABC 123"_s}});
    const struct
    {
        const char *source, *code, *document;
        int endsIn;
        QTime time;
        bool listed;
    } cases[] = {
        {"CARİ KART", "C1", "Vergi Levhası", -365, QTime(0, 0), true}, // expired a year ago: still listed
        {"PERSONEL", "P1", "Sağlık Raporu", 0, QTime(0, 0), true},
        {"ARAÇ", "A1", "Sigorta", 14, QTime(0, 0), true},
        {"ARAÇ", "A1", "Muayene", 14, QTime(23, 30), true},
        {"PERSONEL", "P1", "Ehliyet", 15, QTime(0, 0), false},
        {"DİĞER", "X", "Ruhsat", 16, QTime(0, 0), false},
        {"DİĞER", "X", "İzin", 1, QTime(0, 0), true}, // a source without an owner table
    };
    for (const auto &c : cases)
        insertRow(shared.db(), u"personel_belgeler"_s,
                  {{u"kaynak"_s, QString::fromUtf8(c.source)},
                   {u"kod"_s, QString::fromUtf8(c.code)},
                   {u"isim"_s, QString::fromUtf8(c.document)},
                   {u"bitis"_s, at(c.endsIn, c.time)}});

    const QList<DueDocument> due = documentsFallingDue(shared.db(), firm.db(), today);
    QStringList listed;
    for (const DueDocument &d : due)
        listed << d.document;
    EXPECT_EQ(listed,
              QStringList({u"Vergi Levhası"_s, u"Sağlık Raporu"_s, u"İzin"_s, u"Sigorta"_s, u"Muayene"_s}));
    ASSERT_EQ(due.size(), 5);
    EXPECT_EQ(due[0].ownerName, u"ÇAĞLAYAN NAKLİYAT Tİ"_s) << "names are cut to 20 characters";
    EXPECT_EQ(due[1].ownerName, u"AYŞE YILMAZ"_s);
    EXPECT_EQ(due[3].ownerName, u"34 ABC 123"_s) << "the vehicle's plate, from the firm database";
    EXPECT_TRUE(due[2].ownerName.isEmpty());

    const QString text = documentsFallingDueText(due);
    EXPECT_TRUE(
        text.startsWith(u"CARİ KART / ÇAĞLAYAN NAKLİYAT Tİ Vergi Levhası Bitiş Tarihi : 10/03/2024\n\n"
                        "PERSONEL / AYŞE YILMAZ Sağlık Raporu Bitiş Tarihi : 10/03/2025\n\n"_s))
        << text.toStdString();
    EXPECT_TRUE(documentsFallingDueText({}).isEmpty());
}

TEST_F(HomeDataTest, AgendaPaintsItemsDueTodayOrEarlierAndShowsThePreviousMonthsSales)
{
    today = QDate(2025, 1, 15); // the previous month is December of last year
    addAccount(u"C1"_s, u"BİR"_s, u"ANKARA"_s, "1250.5");
    addAccount(u"C2"_s, u"İKİ"_s, u"IZMIR"_s, "-10");
    addAgenda(u"C1"_s, u"BİR"_s, 1, 3, 7);
    addAgenda(u"C2"_s, u"İKİ"_s, 0, 10, 8, 0, u"IZMIR"_s);
    addAgenda(u"C1"_s, u"BİR ESKİ"_s, -2, 20, 5);
    addAgenda(u"GONE"_s, u"SİLİNMİŞ"_s, 5, 0, 9);
    addAgenda(u"C1"_s, u"BİTMİŞ"_s, -1, 1, 6, 1); // concluded: not listed
    for (const auto &[day, debit] :
         std::initializer_list<std::pair<QDate, const char *>> {{QDate(2024, 11, 30), "1000"},
                                                                {QDate(2024, 12, 1), "0.1"},
                                                                {QDate(2024, 12, 31), "0.2"},
                                                                {QDate(2024, 12, 31), "1.0005"},
                                                                {QDate(2025, 1, 1), "500"}})
        insertRow(shared.db(), u"evraklar"_s,
                  {{u"musterikodu"_s, u"C1"_s},
                   {u"tarih"_s, QDateTime(day, QTime(13, 0))},
                   {u"borc"_s, amount(debit)}});

    const QList<AgendaItem> all = loadAgenda(shared.db(), u"MERKEZ"_s, today);
    const struct
    {
        const char *name;
        int number;
        qint64 days;
        bool painted;
    } expected[] = {
        {"BİR ESKİ", 1, 18, true}, // due two days ago
        {"İKİ", 2, 10, true}, // due today
        {"BİR", 3, 4, false}, // due tomorrow
        {"SİLİNMİŞ", 4, 5, false},
    };
    ASSERT_EQ(all.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(all[i].accountName, QString::fromUtf8(expected[i].name));
        EXPECT_EQ(all[i].number, expected[i].number);
        EXPECT_EQ(all[i].daysBetween, expected[i].days);
        EXPECT_EQ(all[i].overdue, expected[i].painted);
    }
    EXPECT_EQ(all[2].previousMonthSales, Money::fromUnits(13005));
    EXPECT_EQ(all[1].previousMonthSales, Money());
    EXPECT_EQ(all[3].balance, Money()) << "an item whose account is gone";
    EXPECT_EQ(agendaItemTexts(all[2], 2),
              QStringList({u"3 - 16/01/2025"_s, u"12/01/2025"_s, u"4"_s, u"-"_s, u"BİR"_s, u"ara BİR"_s,
                           u"1.30"_s, u"1,250.50"_s, u"C1"_s, u"7"_s}));
    EXPECT_TRUE(agendaItemTexts(all[1], 2)[6].isEmpty()) << "no sales: the cell stays empty";
    EXPECT_EQ(statementJump(all[2]).screen, u"Form1"_s);
    EXPECT_EQ(statementJump(all[2]).accountCode, u"C1"_s);

    // A branch sees the items of its own accounts only.
    QStringList ankara;
    for (const AgendaItem &item : loadAgenda(shared.db(), u"ANKARA"_s, today))
        ankara << QString::number(item.number) + u' ' + item.accountName;
    EXPECT_EQ(ankara, QStringList({u"1 BİR ESKİ"_s, u"2 BİR"_s}));
    EXPECT_EQ(loadAgenda(shared.db(), u"-"_s, today).size(), 4);
}

TEST_F(HomeDataTest, AgendaSwitchesAndServerRule)
{
    const struct
    {
        const char *server;
        bool skipped;
    } servers[]
        = {{"192.168.1.5", true}, {"9SERVER", true}, {"0.0.0.0", false}, {"PC01\\ZEPO", false}, {"", false}};
    for (const auto &c : servers)
        EXPECT_EQ(agendaSkipped(QString::fromLatin1(c.server)), c.skipped) << c.server;

    EXPECT_FALSE(agendaShown()) << "Cari_ajanda missing";
    EXPECT_TRUE(ratesShownOnHome()) << "Doviz_alma missing";
    WriteIniValue(u"Ayar"_s, u"Cari_ajanda"_s, u"1"_s, settingsIni());
    WriteIniValue(u"Ayar"_s, u"Doviz_alma"_s, u"1"_s, settingsIni());
    EXPECT_TRUE(agendaShown());
    EXPECT_FALSE(ratesShownOnHome());
    WriteIniValue(u"Ayar"_s, u"Cari_ajanda"_s, u"0"_s, settingsIni());
    EXPECT_FALSE(agendaShown());

    const struct
    {
        const char *firmBranch, *itemBranch;
        bool changeable;
    } branches[] = {{"-", "IZMIR", true},
                    {"MERKEZ", "IZMIR", true},
                    {"ANKARA", "ANKARA", true},
                    {"ANKARA", "IZMIR", false},
                    {"A", "IZMIR", true}};
    for (const auto &c : branches)
        EXPECT_EQ(agendaItemChangeable(QString::fromLatin1(c.firmBranch), QString::fromLatin1(c.itemBranch)),
                  c.changeable)
            << c.firmBranch << " " << c.itemBranch;
}

TEST_F(HomeDataTest, ConcludingAndDeletingTouchOnlyTheirOwnItem)
{
    addAccount(u"C1"_s, u"BİR"_s, u"-"_s, "0");
    addAccount(u"C2"_s, u"İKİ"_s, u"-"_s, "0");
    addAgenda(u"C1"_s, u"BİR"_s, 1, 1, 4);
    addAgenda(u"C2"_s, u"İKİ"_s, 1, 1, 4); // same number, another account
    addAgenda(u"C1"_s, u"BİR"_s, 2, 1, 5);
    QList<AgendaItem> items = loadAgenda(shared.db(), u"-"_s, today);
    ASSERT_EQ(items.size(), 3);

    ASSERT_TRUE(concludeAgendaItem(shared.db(), items[0]));
    EXPECT_EQ(shared.db().scalar(u"SELECT COUNT(*) FROM ajanda WHERE durum = 1"_s).toInt(), 1);
    EXPECT_EQ(durumOf(u"İKİ"_s), 0);
    items = loadAgenda(shared.db(), u"-"_s, today);
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0].accountName, u"İKİ"_s);

    ASSERT_TRUE(deleteAgendaItem(shared.db(), items[0]));
    EXPECT_EQ(shared.db().scalar(u"SELECT COUNT(*) FROM ajanda"_s).toInt(), 2);
    EXPECT_EQ(loadAgenda(shared.db(), u"-"_s, today).size(), 1);
}

TEST_F(HomeDataTest, AgendaExportWritesTheListUnderItsHeadings)
{
    installResources();
    addAccount(u"C1"_s, u"BİR"_s, u"-"_s, "12.5");
    addAgenda(u"C1"_s, u"BİR"_s, 0, 2, 3);
    QStringList opened;
    test::ServicesScope services;
    services->openDocument = [&opened](const QString &path) {
        opened << path;
        return true;
    };
    EXPECT_FALSE(ExportAgendaToExcel({}, 2, today)) << "an empty list exports nothing";
    EXPECT_TRUE(ExportAgendaToExcel(loadAgenda(shared.db(), u"-"_s, today), 2, today));
    ASSERT_EQ(opened.size(), 1);
    Workbook book;
    ASSERT_TRUE(book.open(opened.first()));
    book.selectSheet(1);
    EXPECT_EQ(book.cellText(1, 2), u"CARİ HESAPLAR AJANDASI"_s);
    EXPECT_EQ(book.cellText(2, 3), u"Tarih :10/03/2025"_s);
    EXPECT_EQ(book.cellText(4, 1), u"Taahhüt Tarihi"_s);
    EXPECT_EQ(book.cellText(4, 8), u"Bakiye"_s);
    EXPECT_EQ(book.cellText(5, 1), u"1 - 10/03/2025"_s);
    EXPECT_EQ(book.cellText(5, 8), u"12.50"_s);
    EXPECT_TRUE(book.cellText(5, 9).isEmpty()) << "the hidden columns stay out";
    QFile::remove(opened.first());
}

TEST_F(HomeDataTest, DayNotesAreSavedReplacedAndDeletedInOneStepEach)
{
    const QDate last(2025, 3, 31);
    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, today, u"Banka ödemesi"_s));
    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, last, u"Ay sonu"_s));
    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, QDate(2025, 4, 1), u"Nisan"_s));
    EXPECT_EQ(loadDayNote(firm.db(), today), u"Banka ödemesi"_s);
    EXPECT_FALSE(loadDayNote(firm.db(), today.addDays(1)).has_value());
    EXPECT_EQ(noteDaysOfMonth(firm.db(), 2025, 3), QList<int>({10, 31}));

    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, today, u"Banka ödemesi yapıldı"_s));
    EXPECT_EQ(loadDayNote(firm.db(), today), u"Banka ödemesi yapıldı"_s);
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM defter"_s).toInt(), 3) << "the day keeps one note";

    QString error;
    EXPECT_FALSE(saveDayNote(firm.db(), u"7"_s, today, QString(1001, u'x'), &error));
    EXPECT_EQ(error, u"Not en fazla 1000 karakter olabilir."_s);
    EXPECT_EQ(loadDayNote(firm.db(), today), u"Banka ödemesi yapıldı"_s);

    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, last, QString()));
    EXPECT_FALSE(loadDayNote(firm.db(), last).has_value());
    EXPECT_EQ(noteDaysOfMonth(firm.db(), 2025, 3), QList<int>({10}));

    const QList<Row> log
        = firm.db().rows(u"SELECT kod, sayfa, islem_ack, islem_tipi, islem_kodu FROM user_log "
                         "ORDER BY tarih, islem_ack"_s);
    ASSERT_EQ(log.size(), 5) << "one row per saved note, none for the refused one";
    EXPECT_EQ(log[0][0].toString(), u"7"_s);
    EXPECT_EQ(log[0][1].toString(), u"DEFTER"_s);
    EXPECT_EQ(log[0][3].toString(), u"YENİ KAYIT"_s);
    EXPECT_EQ(log[0][4].toString(), u"-"_s);
}

TEST_F(HomeDataTest, ADayNoteWhoseCommitIsRefusedSaysWhyAndKeepsTheNote)
{
    ASSERT_TRUE(saveDayNote(firm.db(), u"7"_s, today, u"Banka ödemesi"_s));
    const int logRows = firm.db().scalar(u"SELECT COUNT(*) FROM user_log"_s).toInt();
    ASSERT_TRUE(test::refuseCommitsWriting(firm.db(), u"defter"_s));
    for (const QString &text : {u"Başka not"_s, QString()}) { // replaced, deleted
        QString error;
        {
            test::ExpectedSqlFailures refused;
            EXPECT_FALSE(saveDayNote(firm.db(), u"7"_s, today, text, &error));
        }
        EXPECT_TRUE(error.startsWith(u"Kayıt tamamlanamadı: "_s)) << error.toStdString();
        EXPECT_GT(error.size(), 21) << "the engine's reason follows";
        EXPECT_EQ(loadDayNote(firm.db(), today), u"Banka ödemesi"_s);
    }
    EXPECT_EQ(firm.db().scalar(u"SELECT COUNT(*) FROM user_log"_s).toInt(), logRows)
        << "no log row for a lost save";
}

TEST_F(HomeDataTest, RatesAreComparedWithTheLastEarlierDay)
{
    test::FreshDatabase master;
    test::createDovizTable(master.db());
    const auto addDay = [&](int days, const char *usd, const char *eur) {
        insertRow(master.db(), u"doviz"_s,
                  {{u"tarih"_s, at(days)}, {u"dolar"_s, amount(usd)}, {u"euro"_s, amount(eur)}});
    };
    EXPECT_EQ(rateTrends(master.db(), today, Money::fromInt(30), Money::fromInt(32)).usd, RateTrend::Unknown)
        << "no earlier day";
    addDay(-3, "30", "32");
    addDay(-1, "31.5", "33");
    addDay(0, "99", "99"); // today's own row is not the day before
    const Money usd = ToMoney(u"31.5"_s);
    const struct
    {
        Money usd, eur;
        RateTrend usdTrend, eurTrend;
    } cases[] = {
        {usd + Money::fromUnits(1), Money::fromInt(32), RateTrend::Up, RateTrend::Down},
        {usd, Money::fromInt(33), RateTrend::Same, RateTrend::Same},
        {Money(), Money::fromInt(34), RateTrend::Down, RateTrend::Up},
        {Money(), Money(), RateTrend::Unknown, RateTrend::Unknown},
    };
    for (const auto &c : cases) {
        const RateTrends t = rateTrends(master.db(), today, c.usd, c.eur);
        EXPECT_EQ(t.usd, c.usdTrend) << c.usd.toPlainString().toStdString();
        EXPECT_EQ(t.eur, c.eurTrend) << c.eur.toPlainString().toStdString();
    }
}

TEST_F(HomeDataTest, RatesOfTheDayAreReadFromTheTableOrFetchedOnceADay)
{
    test::FreshDatabase master;
    test::createDovizTable(master.db());
    test::FakeHttpServer bank;
    WriteIniValue(u"Ayar"_s, u"KurAdresi"_s, bank.baseUrl(), settingsIni());
    bank.setReply(
        u"/kurlar/today.xml"_s,
        {200,
         R"(<Tarih_Date><Currency CrossOrder="0" Kod="USD"><Unit>1</Unit><Isim/><CurrencyName/>)"
         R"(<ForexBuying>36.1</ForexBuying><ForexSelling>36.2</ForexSelling><BanknoteBuying>36</BanknoteBuying>)"
         R"(</Currency><Currency CrossOrder="9" Kod="EUR"><Unit>1</Unit><Isim/><CurrencyName/>)"
         R"(<ForexBuying>39.2</ForexBuying><ForexSelling>39.3</ForexSelling><BanknoteBuying>39</BanknoteBuying>)"
         R"(</Currency></Tarih_Date>)"});
    test::ServicesScope services;
    QDate day = today;
    services->now = [&day] { return QDateTime(day, QTime(10, 0)); };

    HomeRates rates;
    const DayRates fetched = rates.today(master.db(), day);
    EXPECT_EQ(fetched.usd, ToMoney(u"36.1"_s));
    EXPECT_EQ(fetched.eur, ToMoney(u"39.2"_s));
    const qsizetype asked = bank.requests().size();
    EXPECT_GT(asked, 0);
    rates.today(master.db(), day);
    EXPECT_EQ(bank.requests().size(), asked) << "the bank is asked once a day";

    insertRow(master.db(), u"doviz"_s,
              {{u"tarih"_s, at(0)}, {u"dolar"_s, amount("35")}, {u"euro"_s, amount("38")}});
    EXPECT_EQ(rates.today(master.db(), day).usd, Money::fromInt(35)) << "the day's own row wins";

    day = day.addDays(1);
    rates.today(master.db(), day);
    EXPECT_GT(bank.requests().size(), asked) << "a new day asks again";
}
