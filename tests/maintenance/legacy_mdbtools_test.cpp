// Old Access files read through the mdbtools programs, here stand-in scripts on the PATH that
// answer as mdbtools does.
#include "core/db/database.h"
#include "core/money.h"
#include "legacy_fixture.h"
#include "maintenance/legacy_import/mdb_tools_source.h"
#include "support.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

// mdb-export's form of the cash book: Turkish letters, quotes, a line break inside a text, a
// negative amount, a date with its time, an empty text and NULLs.
const QByteArray Exported = "aciklama,giren,saat,kasakayitno\n"
                            "\"Çiğdem \"\"Şahin\"\" ödemesi\",-1250.5000,2024-03-05 14:30:00,12\n"
                            "\"iki\nsatır\",,2024-03-06 00:00:00,\n"
                            "\"\",0,,\n";
const QByteArray Schema = "-- ----------------------------------------------------------\n"
                          "-- MDB Tools - A library for reading MS Access database files\n"
                          "-- ----------------------------------------------------------\n\n"
                          "CREATE TABLE [kasa]\n"
                          " (\n"
                          "\t[aciklama]\t\t\tText (100), \n"
                          "\t[giren]\t\t\tCurrency, \n"
                          "\t[saat]\t\t\tDateTime, \n"
                          "\t[kasakayitno]\t\t\tLong Integer\n"
                          ");\n";

class MdbToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_path = qgetenv("PATH");
        qputenv("PATH", stubs.path().toUtf8());
        QDir().mkpath(folder.path() + u"/7"_s);
        QFile f(folder.path() + u"/7/KONDREL.MDB"_s);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    void TearDown() override { qputenv("PATH", m_path); }

    // A stand-in program: records its arguments and MDB_JET3_CHARSET, then runs `body`.
    void stub(const QString &name, const QByteArray &body)
    {
        QFile f(stubs.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$0.args\"\necho \"$MDB_JET3_CHARSET\" > \"$0.env\"\n"
                + body);
        f.close();
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // Prints `text` as the program's output.
    void answering(const QString &name, const QByteArray &text)
    {
        QFile out(stubs.filePath(name + u".out"_s));
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(text);
        out.close();
        stub(name, "exec /bin/cat \"$0.out\"\n");
    }
    QStringList arguments(const QString &name)
    {
        QFile f(stubs.filePath(name + u".args"_s));
        EXPECT_TRUE(f.open(QIODevice::ReadOnly));
        return QString::fromUtf8(f.readAll()).split(u'\n', Qt::SkipEmptyParts);
    }
    MdbToolsSource opened()
    {
        MdbToolsSource source;
        EXPECT_EQ(source.open(folder.path() + u"/7"_s, u"kondrel.mdb"_s), QString());
        return source;
    }

    test::ProgramDir home;
    QTemporaryDir stubs, folder;
    QByteArray m_path;
};

} // namespace

TEST_F(MdbToolsTest, ATableIsReadTypedThroughTheFourPrograms)
{
    answering(u"mdb-tables"_s, "kasa\ncekler\n");
    answering(u"mdb-schema"_s, Schema);
    answering(u"mdb-count"_s, "3\n");
    answering(u"mdb-export"_s, Exported);
    MdbToolsSource source = opened();
    const QString file = folder.path() + u"/7/KONDREL.MDB"_s;

    QString error;
    EXPECT_EQ(source.tables(&error), (QStringList {u"kasa"_s, u"cekler"_s}));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(arguments(u"mdb-tables"_s), (QStringList {u"-1"_s, file}));

    QList<LegacyRow> rows;
    EXPECT_EQ(source.readRows(u"kasa"_s,
                              [&](const LegacyRow &r) {
                                  rows << r;
                                  return QString();
                              }),
              QString());
    const QVariant null;
    const QList<LegacyRow> expected {
        {u"Çiğdem \"Şahin\" ödemesi"_s, QVariant::fromValue(*Money::parse(u"-1250.5")),
         QDateTime(QDate(2024, 3, 5), QTime(14, 30), Qt::UTC), QVariant::fromValue(Money::fromInt(12))},
        {u"iki\nsatır"_s, null, QDateTime(QDate(2024, 3, 6), QTime(0, 0), Qt::UTC), null},
        {u""_s, QVariant::fromValue(Money()), null, null},
    };
    ASSERT_EQ(rows.size(), expected.size());
    for (int i = 0; i < rows.size(); ++i) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(rows[i][c].isValid(), expected[i][c].isValid()) << i << "/" << c;
            EXPECT_EQ(rows[i][c], expected[i][c]) << i << "/" << c;
        }
    }
    EXPECT_EQ(arguments(u"mdb-schema"_s),
              (QStringList {u"-T"_s, u"kasa"_s, u"--no-relations"_s, u"--no-indexes"_s, file, u"access"_s}));
    EXPECT_EQ(arguments(u"mdb-count"_s), (QStringList {file, u"kasa"_s}));
    EXPECT_EQ(
        arguments(u"mdb-export"_s),
        (QStringList {u"-d"_s, u","_s, u"-q"_s, u"\""_s, u"-X"_s, u"\""_s, u"-D"_s, u"%Y-%m-%d %H:%M:%S"_s,
                      u"-T"_s, u"%Y-%m-%d %H:%M:%S"_s, u"-b"_s, u"strip"_s, file, u"kasa"_s}));
    QFile env(stubs.filePath(u"mdb-export.env"_s));
    ASSERT_TRUE(env.open(QIODevice::ReadOnly));
    EXPECT_EQ(env.readAll().trimmed(), "CP1254");
}

TEST(MdbSchema, EveryColumnIsTypedWhateverItsSize)
{
    const QList<LegacyColumn> columns = parseMdbSchema(u"CREATE TABLE [stok]\n (\n"
                                                       "\t[kalan mik]\t\t\tNumeric (18, 2), \n"
                                                       "\t[not]\t\t\tMemo/Hyperlink (255), \n"
                                                       "\t[resim]\t\t\tUnknown_0011, \n"
                                                       "\t[kdv dahilmi]\t\t\tBoolean, \n"
                                                       "\t[tarih]\t\t\tDateTime\n);\n"_s);
    EXPECT_EQ(test::typedNames(columns),
              (QStringList {u"kalan mik:1"_s, u"not:0"_s, u"resim:0"_s, u"kdv dahilmi:1"_s, u"tarih:2"_s}));
}

TEST(MdbSchema, EveryColumnIsReadWhateverItsConstraints)
{
    const QList<LegacyColumn> columns = parseMdbSchema(u"CREATE TABLE [kasa]\n (\n"
                                                       "\t[evrakno]\t\t\tText (20) NOT NULL, \n"
                                                       "\t[kapandi]\t\t\tBoolean NOT NULL, \n"
                                                       "\t[kasakayitno]\t\t\tLong Integer NOT NULL, \n"
                                                       "\t[aciklama]\t\t\tMemo/Hyperlink (255) NOT NULL, \n"
                                                       "\t[tarih]\t\t\tDateTime NOT NULL\n);\n"_s);
    EXPECT_EQ(
        test::typedNames(columns),
        (QStringList {u"evrakno:0"_s, u"kapandi:1"_s, u"kasakayitno:1"_s, u"aciklama:0"_s, u"tarih:2"_s}));
}

TEST_F(MdbToolsTest, WhatAToolSaysOfAFailureIsToldInTurkishAndTheTableNamed)
{
    struct Case
    {
        const char *name;
        QByteArray script;
        QString why;
    };
    const Case cases[] {
        {"not an Access file", "echo 'Could not open file' >&2\nexit 1\n", u"dosya açılamadı."_s},
        {"no file", "echo 'File not found' >&2\nexit 1\n", u"dosya bulunamadı."_s},
        {"a cut file",
         "printf 'offset 12288 is beyond EOF\\nUnable to read table MSysObjects\\nFile does not appear to be "
         "an "
         "Access database\\n' >&2\nexit 1\n",
         u"dosya eksik, sonu kesilmiş."_s},
        {"a failure it does not explain", "exit 3\n", u"mdb-schema hata verdi (çıkış kodu 3)."_s},
        {"a warning on success", "echo 'Unrecognized format.' >&2\nexec /bin/cat \"$0.out\"\n",
         u"dosya bozuk."_s},
        {"a warning it does not explain", "echo 'Something odd' >&2\nexec /bin/cat \"$0.out\"\n",
         u"dosya bozuk, mdb-schema uyarı verdi."_s},
        {"a crash", "kill -SEGV $$\n", u"mdb-schema yarıda kesildi; dosya bozuk olabilir."_s},
        {"warnings without end",
         "exec /usr/bin/yes 'Warning: mdb_col_to_string called on unsupported data type 0.' >&2\n",
         u"dosya bozuk, mdb-schema durmadan uyarı verdi ve durduruldu."_s},
        {"output without end", "exec /usr/bin/yes '[kasa] Text (10),'\n",
         u"dosya bozuk, mdb-schema 1048576 bayttan fazla çıktı verdi ve durduruldu."_s},
    };
    answering(u"mdb-schema"_s, Schema);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        stub(u"mdb-schema"_s, c.script);
        MdbToolsSource source = opened();
        QString error;
        EXPECT_TRUE(source.table(u"kasa"_s, &error).columns.isEmpty());
        EXPECT_EQ(error, u"KONDREL.MDB içindeki kasa tablosu okunamadı: "_s + c.why);
    }
    stub(u"mdb-schema"_s, "echo 'Error: No table named \"kasa\" found in the database' >&2\nexit 1\n");
    answering(u"mdb-tables"_s, "cekler\n");
    QString error;
    opened().table(u"kasa"_s, &error);
    EXPECT_EQ(error, u"kasa tablosu yok."_s);
}

TEST_F(MdbToolsTest, ARowsOutputThatDoesNotAddUpIsRefusedBeforeAnyRowIsHanded)
{
    struct Case
    {
        const char *name;
        QByteArray exported, counted;
        QString why;
    };
    const QByteArray header = "aciklama,giren,saat,kasakayitno\n";
    const QByteArray rows = "\"a\",1,,1\n\"b\",2,,2\n";
    const Case cases[] {
        {"a line before the names", "                    \n" + header + rows, "2\n",
         u"Başlık satırı tablonun sütun adlarıyla uyuşmuyor; dosya bozuk."_s},
        {"no names", rows, "2\n", u"Başlık satırı tablonun sütun adlarıyla uyuşmuyor; dosya bozuk."_s},
        {"nothing at all", "", "0\n", u"Başlık satırı tablonun sütun adlarıyla uyuşmuyor; dosya bozuk."_s},
        {"fewer rows than counted", header + rows, "3\n",
         u"dosya bozuk, 2 satır okundu ama dosyada 3 satır var."_s},
        {"a count that is no number", header + rows, "0000x  00 00 00\n2\n",
         u"dosya bozuk, mdb-count satır sayısı vermedi."_s},
        {"a bad value in the last row", header + rows + "\"c\",on,,3\n", "3\n",
         u"4. satır, giren: \"on\" okunamadı."_s},
    };
    answering(u"mdb-schema"_s, Schema);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        answering(u"mdb-export"_s, c.exported);
        answering(u"mdb-count"_s, c.counted);
        MdbToolsSource source = opened();
        int handed = 0;
        EXPECT_EQ(source.readRows(u"kasa"_s,
                                  [&](const LegacyRow &) {
                                      ++handed;
                                      return QString();
                                  }),
                  u"KONDREL.MDB içindeki kasa tablosu okunamadı: "_s + c.why);
        EXPECT_EQ(handed, 0);
    }
}

TEST_F(MdbToolsTest, AHangingOrMissingProgramIsNamed)
{
    stub(u"mdb-tables"_s, "exec /bin/sleep 600\n");
    MdbToolsSource source = opened();
    MdbToolLimits limits;
    // Long enough for a start on a busy machine; the tool never ends by itself.
    limits.timeout = 3000;
    source.setLimits(limits);
    QString error;
    EXPECT_TRUE(source.tables(&error).isEmpty());
    EXPECT_EQ(error, u"KONDREL.MDB okunamadı: mdb-tables 3 saniyede bitmedi."_s);
    source.table(u"kasa"_s, &error);
    EXPECT_EQ(error, u"mdb-schema bulunamadı: mdbtools paketi kurulu olmalı."_s);
    EXPECT_EQ(MdbToolsSource().open(folder.path(), u"index.mdb"_s),
              QDir(folder.path()).filePath(u"index.mdb"_s) + u" bulunamadı."_s);
}
