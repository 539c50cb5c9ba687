#include "core/db/database.h"
#include "core/db/wait_settings.h"
#include "core/ini.h"
#include "core/schema/set_up.h"
#include "core/paths.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

TEST(Ini, ReadsCaseBlindAndMissingAsEmpty)
{
    test::ProgramDir dir;
    dir.write(QStringLiteral("ayar.ini"),
              "[AYAR]\r\nServer1 = HOST\\zepo\r\nPassword1=\"gizli\"\r\n[Diger]\r\nx=1\r\n");
    const QString file = settingsIni();
    EXPECT_EQ(ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("server1"), file),
              QStringLiteral("HOST\\zepo"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("ayar"), QStringLiteral("PASSWORD1"), file),
              QStringLiteral("gizli"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("x"), file), QString());
    EXPECT_EQ(ReadIniValue(QStringLiteral("Yok"), QStringLiteral("x"), file), QString());
    EXPECT_EQ(
        ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Server1"), dir.file(QStringLiteral("none.ini"))),
        QString());
}

TEST(Ini, CutsValuesAt254Characters)
{
    test::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("long.ini"));
    WriteIniValue(QStringLiteral("S"), QStringLiteral("k"), QString(300, QLatin1Char('x')), file);
    EXPECT_EQ(ReadIniValue(QStringLiteral("S"), QStringLiteral("k"), file).size(), 254);
}

TEST(Ini, WriteCreatesFileAndSectionAndReplacesInPlace)
{
    test::ProgramDir dir;
    const QString file = dir.file(QStringLiteral("secenekler.ini"));
    WriteIniValue(QStringLiteral("Parametreler"), QStringLiteral("Form_Zemin_Rengi"), QStringLiteral("255"),
                  file);
    WriteIniValue(QStringLiteral("Ayar"), QStringLiteral("server1"), QStringLiteral("A"), file);
    WriteIniValue(QStringLiteral("AYAR"), QStringLiteral("Server1"), QStringLiteral("B"), file);
    WriteIniValue(QStringLiteral("Parametreler"), QStringLiteral("Peşin_Kart"), QStringLiteral("ÇĞİ"), file);
    EXPECT_EQ(ReadIniValue(QStringLiteral("Ayar"), QStringLiteral("Server1"), file), QStringLiteral("B"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Parametreler"), QStringLiteral("Form_Zemin_Rengi"), file),
              QStringLiteral("255"));
    EXPECT_EQ(ReadIniValue(QStringLiteral("Parametreler"), QStringLiteral("Peşin_Kart"), file),
              QStringLiteral("ÇĞİ"));
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(f.readAll()).count(QStringLiteral("erver1")), 1);
}

TEST(MarkerFiles, FirstItemRules)
{
    test::ProgramDir dir;
    struct Case
    {
        const char *content;
        std::optional<QString> item;
    };
    const Case cases[] = {
        {"", std::nullopt},
        {"\r\n\r\n", std::nullopt},
        {"\r\nHOST\\zepo\r\n", std::nullopt}, // only the first line counts
        {"HOST1\r\nHOST2\r\n", QStringLiteral("HOST1")},
        {"HOST\\zepo\r\n", QStringLiteral("HOST\\zepo")},
        {"  pos1 , ikinci\r\n", QStringLiteral("pos1")},
        {"\"a, b\",c", QStringLiteral("a, b")},
        {"1", QStringLiteral("1")},
    };
    for (const Case &c : cases) {
        dir.write(QStringLiteral("poskasa.cfg"), c.content);
        EXPECT_EQ(readFirstItem(posTerminalMarker()), c.item) << c.content;
    }
    EXPECT_EQ(readFirstItem(dir.file(QStringLiteral("yok.cfg"))), std::nullopt);
}

TEST(Paths, FilesFoundWhateverTheirCase)
{
    test::ProgramDir dir;
    dir.write(QStringLiteral("SUTUNLAR.INI"), "[Cari]\nTarih=900\n");
    dir.write(QStringLiteral("Resimler/Acilis.JPG"), "x");
    EXPECT_EQ(columnWidthsIni(), dir.file(QStringLiteral("SUTUNLAR.INI")));
    EXPECT_EQ(loginPicture(), dir.file(QStringLiteral("Resimler/Acilis.JPG")));
    EXPECT_EQ(optionsIni(), dir.file(QStringLiteral("secenekler.ini")));
    EXPECT_EQ(serverNameFile(), dir.systemPath() + QStringLiteral("/secure32.dll"));
}

namespace {
QStringList settingsLog;
QtMessageHandler beforeSettingsLog = nullptr;
void keepSettingsLog(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (context.category && qstrcmp(context.category, "zepo.settings") == 0)
        settingsLog << message;
    if (beforeSettingsLog)
        beforeSettingsLog(type, context, message);
}
} // namespace

// The waits ayar.ini bounds, as a person writes them: a decimal comma, a tiny wait at least a
// millisecond (0 would be no bound on PostgreSQL), a huge one at the top of the range; what cannot be
// read is given the default, and that and a value out of range are complained of once each, in the
// log and in Turkish for the user.
TEST(Ini, WaitSettingsAreReadAsWrittenAndHeldWithinTheirRange)
{
    test::ProgramDir dir;
    const int lockTop = 3600 * 1000, setUpTop = 24 * 3600 * 1000;
    const struct
    {
        QString written;
        int lockWait, setUpWait;
        // Of Kilit_Bekleme and of Kurulum_Bekleme: what the user is told, empty for nothing.
        QString lockComplaint, setUpComplaint;
    } cases[] = {
        {u"10"_s, 10000, 10000, {}, {}},
        {u"2,5"_s, 2500, 2500, {}, {}},
        {u" 2.5 "_s, 2500, 2500, {}, {}},
        {u"0"_s, 1, 1, u"sıfırdan büyük olmalı; 0,001 saniye"_s, u"sıfırdan büyük olmalı; 0,001 saniye"_s},
        {u"0.0001"_s, 1, 1, u"sıfırdan büyük olmalı"_s, u"sıfırdan büyük olmalı"_s},
        {u"0,001"_s, 1, 1, {}, {}},
        {u"-3"_s, 10000, 300000, u"saniye olarak okunamadı; 10 saniye"_s,
         u"saniye olarak okunamadı; 300 saniye"_s},
        {u"abc"_s, 10000, 300000, u"saniye olarak okunamadı"_s, u"saniye olarak okunamadı"_s},
        {u"1e9"_s, lockTop, setUpTop, u"en çok 3600 saniye olabilir; 3600 saniye"_s,
         u"en çok 86400 saniye olabilir; 86400 saniye"_s},
        {u"inf"_s, lockTop, setUpTop, u"en çok 3600 saniye"_s, u"en çok 86400 saniye"_s},
        {u"3600"_s, lockTop, 3600 * 1000, {}, {}},
        {u"7200"_s, lockTop, 7200 * 1000, u"en çok 3600 saniye olabilir"_s, {}},
        {u""_s, 10000, 300000, {}, {}},
        // Dots grouping thousands are taken so and told: a point meant as a decimal would wait for ages.
        {u"1.000"_s, 1000 * 1000, 1000 * 1000,
         u"nokta binlik ayracı olarak okundu (ondalık için virgül "
         u"yazılır); 1000 saniye"_s,
         u"nokta binlik ayracı olarak okundu (ondalık için virgül yazılır); 1000 saniye"_s},
        {u"1.000,5"_s, 1000500, 1000500,
         u"nokta binlik ayracı olarak okundu (ondalık için virgül yazılır); "
         u"1000,5 saniye"_s,
         u"nokta binlik ayracı olarak okundu (ondalık için virgül yazılır); 1000,5 saniye"_s},
        {u"7.200"_s, lockTop, 7200 * 1000, u"en çok 3600 saniye olabilir; 3600 saniye"_s,
         u"nokta binlik ayracı olarak okundu (ondalık için virgül yazılır); 7200 saniye"_s},
        {u"2.50"_s, 2500, 2500, {}, {}},
        // A lone zero groups nothing.
        {u"0.500"_s, 500, 500, {}, {}},
        {u"0.250,5"_s, 10000, 300000, u"saniye olarak okunamadı"_s, u"saniye olarak okunamadı"_s},
        // Past what a double holds, still a number: the least wait or the top.
        {u"1e-400"_s, 1, 1, u"sıfırdan büyük olmalı; 0,001 saniye"_s,
         u"sıfırdan büyük olmalı; 0,001 saniye"_s},
        {u"1e400"_s, lockTop, setUpTop, u"en çok 3600 saniye olabilir"_s, u"en çok 86400 saniye olabilir"_s},
    };
    beforeSettingsLog = qInstallMessageHandler(keepSettingsLog);
    (void)takeWaitSettingComplaints();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.written.toStdString());
        WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, c.written, settingsIni());
        WriteIniValue(u"Ayar"_s, u"Kurulum_Bekleme"_s, c.written, settingsIni());
        settingsLog.clear();
        // Read as often as a start reads them.
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(tableWaitMilliseconds(), c.lockWait);
            EXPECT_EQ(setUpWaitMilliseconds(), c.setUpWait);
        }
        QStringList expected;
        for (const auto &[key, complaint] : {std::pair {u"Kilit_Bekleme"_s, c.lockComplaint},
                                             std::pair {u"Kurulum_Bekleme"_s, c.setUpComplaint}})
            if (!complaint.isEmpty())
                expected << u"ayar.ini dosyasında [Ayar] %1 = %2: "_s.arg(key, c.written.trimmed())
                        + complaint;
        const QStringList told = takeWaitSettingComplaints();
        ASSERT_EQ(told.size(), expected.size()) << told.join(u'\n').toStdString();
        for (qsizetype i = 0; i < told.size(); ++i) {
            EXPECT_TRUE(told[i].startsWith(expected[i])) << told[i].toStdString();
            EXPECT_TRUE(told[i].endsWith(u" saniye kullanılıyor."_s)) << told[i].toStdString();
        }
        EXPECT_EQ(settingsLog, told) << settingsLog.join(u'\n').toStdString();
    }
    // Told once: read again, nothing more is said.
    WriteIniValue(u"Ayar"_s, u"Kilit_Bekleme"_s, u"abc"_s, settingsIni());
    (void)tableWaitMilliseconds();
    EXPECT_EQ(takeWaitSettingComplaints(), QStringList {});
    qInstallMessageHandler(beforeSettingsLog);
}
