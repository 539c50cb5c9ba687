// Real Access files read through the installed mdbtools, and damaged copies of them refused by
// table before any row is handed on.
#include "legacy_fixture.h"
#include "maintenance/legacy_import/legacy_values.h"
#include "maintenance/legacy_import/mdb_tools_source.h"
#include "support.h"

#include <QFile>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QString Files = QStringLiteral(ZEPO_ACCESS_FILES);

class AccessFilesTest : public ::testing::Test
{
protected:
    // A writable copy of `file`, harmed by `harm` when given, opened.
    MdbToolsSource opened(const QString &file, const std::function<void(QFile &)> &harm = {})
    {
        const QString to = dir.filePath(file);
        QFile::remove(to);
        EXPECT_TRUE(QFile::copy(Files + u'/' + file, to));
        QFile f(to);
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        if (harm) {
            EXPECT_TRUE(f.open(QIODevice::ReadWrite));
            harm(f);
            f.close();
        }
        MdbToolsSource source;
        EXPECT_EQ(source.open(dir.path(), file), QString());
        return source;
    }
    // The rows of `table`, each as its values' texts joined by "|".
    QStringList rows(MdbToolsSource &source, const QString &table, QString *error)
    {
        QStringList texts;
        *error = source.readRows(table, [&](const LegacyRow &row) {
            QStringList values;
            for (const QVariant &v : row)
                values << legacyText(v);
            texts << values.join(u'|');
            return QString();
        });
        return texts;
    }

    test::ProgramDir home;
    QTemporaryDir dir;
};

} // namespace

TEST_F(AccessFilesTest, EveryTableIsReadWholeWithItsTypes)
{
    struct Case
    {
        QString file, table;
        QString types; // test::typedNames, joined
        QStringList rows; // all of them, or the first ones when `count` is given
        int count = -1;
    };
    const QString table1 = u"A:0 B:0 C:1 D:1 E:1 F:1 G:2 H:1 I:1"_s;
    const QStringList table1Rows {u"a|b|0|0|0|0|12/12/1981|0|0"_s,
                                  u"abcdefg|hijklmnop|2|222|333333333|444.555|21/09/1974|3.5|1"_s};
    const Case cases[] {
        {u"testV1997.mdb"_s, u"Table1"_s, table1, table1Rows},
        // Access matches table names without regard to case; mdb-schema alone does not.
        {u"testV1997.mdb"_s, u"table1"_s, table1, table1Rows},
        {u"testV1997.mdb"_s, u"Table3"_s, u"a:1 b:0"_s, {}},
        {u"testV1997.mdb"_s, u"Table4"_s, u"name:0 data:0"_s, {}},
        // The last row holds every character below 256, the control characters too.
        {u"testUnicodeCompV2003.mdb"_s,
         u"Table"_s,
         u"ID:1 Unicode:0"_s,
         {u"1|only ascii chars"_s, u"2|ääkkösiä"_s, u"3|Мир"_s, u"4|ϰαὶ τ\u1F79τ' ἐγὼ Κ\u1F7Bϰλωπα"_s,
          u"5|漢字仮名交じり文"_s, u"6|3L9\u001D52\u0002_AB(¥\u0005!!V"_s, u"7|ümlaut"_s},
         8},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE((c.file + u' ' + c.table).toStdString());
        MdbToolsSource source = opened(c.file);
        QString error;
        const LegacyTable t = source.table(c.table, &error);
        EXPECT_EQ(error, QString());
        EXPECT_EQ(test::typedNames(t.columns).join(u' '), c.types);
        QStringList read = rows(source, c.table, &error);
        EXPECT_EQ(error, QString());
        if (c.count >= 0) {
            EXPECT_EQ(read.size(), c.count);
            read = read.mid(0, c.rows.size());
        }
        EXPECT_EQ(read, c.rows);
    }
    MdbToolsSource jet3 = opened(u"testV1997.mdb"_s);
    QString error;
    EXPECT_EQ(jet3.tables(&error), (QStringList {u"Table1"_s, u"Table2"_s, u"Table3"_s, u"Table4"_s}));
    EXPECT_EQ(error, QString());
    EXPECT_EQ(jet3.table(u"Table2"_s, &error).columns.size(), 89);
}

TEST_F(AccessFilesTest, ADamagedCopyIsRefusedByTableAndHandsNoRow)
{
    // The Jet 3 file's pages are 2048 bytes; Table1's rows are on page 30.
    const auto zeroPage = [](int page) {
        return [page](QFile &f) {
            f.seek(qint64(page) * 2048);
            f.write(QByteArray(2048, '\0'));
        };
    };
    const auto cutAt = [](qint64 size) { return [size](QFile &f) { f.resize(size); }; };
    struct Case
    {
        const char *name;
        std::function<void(QFile &)> harm;
        QString why;
    };
    const Case cases[] {
        {"rows lost with a zeroed page", zeroPage(30),
         u"dosya bozuk, 0 satır okundu ama dosyada 2 satır var."_s},
        {"warnings without end", cutAt(98304),
         u"dosya bozuk, mdb-schema durmadan uyarı verdi ve durduruldu."_s},
        {"cut in its catalog", cutAt(8192), u"dosya eksik, sonu kesilmiş."_s},
        {"a damaged page map", zeroPage(31), u"dosya bozuk."_s},
        {"not an Access file",
         [](QFile &f) {
             f.resize(0);
             f.write("Merhaba\n");
         },
         u"dosya açılamadı."_s},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        MdbToolsSource source = opened(u"testV1997.mdb"_s, c.harm);
        QString error;
        EXPECT_EQ(rows(source, u"Table1"_s, &error), QStringList());
        EXPECT_EQ(error, u"testV1997.mdb içindeki Table1 tablosu okunamadı: "_s + c.why);
    }
}
