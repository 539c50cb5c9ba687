#include "core/ini.h"
#include "core/paths.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;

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
