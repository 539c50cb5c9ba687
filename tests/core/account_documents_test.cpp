// The papers of a card, edited as grid lines and written back as a whole.
#include "core/account_documents.h"
#include "core/schema/catalog.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class AccountDocumentsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"personel_belgeler"_s)));
    }

    DocumentsSave save(const QList<AccountDocumentLine> &lines, const QString &code = u"C1"_s)
    {
        return SaveAccountDocuments(shared.db(), {accountDocumentsSource, code, u"F01"_s}, lines, today);
    }
    QList<AccountDocumentLine> load(const QString &code = u"C1"_s)
    {
        QString error;
        const QList<AccountDocumentLine> lines
            = LoadAccountDocuments(shared.db(), {accountDocumentsSource, code, u"F01"_s}, &error);
        EXPECT_EQ(error, QString());
        return lines;
    }
    // The lines without their ids, which each save renews.
    static QList<AccountDocumentLine> withoutIds(QList<AccountDocumentLine> lines)
    {
        for (AccountDocumentLine &l : lines)
            l.id = 0;
        return lines;
    }

    test::ProgramDir home;
    test::FreshDatabase shared;
    const QDate today {2026, 4, 20};
};

AccountDocumentLine line(const QString &name, const QString &date = {}, const QString &until = {},
                         const QString &path = {})
{
    AccountDocumentLine l;
    l.name = name;
    l.date = date;
    l.validUntil = until;
    l.path = path;
    return l;
}

} // namespace

TEST_F(AccountDocumentsTest, LinesAreCompletedAsTheyAreWrittenAndReadBackInOrder)
{
    AccountDocumentLine onFile = line(u"Kimlik"_s);
    onFile.present = documentOnFile;
    onFile.place = u"Nüfus Md."_s;
    onFile.note = u"Ali'nin kimliği"_s;
    const QList<AccountDocumentLine> typed {
        line(u"Vergi Levhası"_s), // no dates: today, no expiry, not on file
        line(u"Teminatlar"_s, u"01/03/2026"_s, u"10/05/2026"_s), // a validity date: on file
        onFile,
        line(u"Tarama"_s, {}, {}, u"\"C:\\belgeler\\tarama.png\""_s), // quoted: the quotes go
        line(u"Resim"_s, {}, {}, u"C:\\scan.png"_s), // not quoted: kept whole
        line(u"Sözleşme"_s, u"aa/bb/cccc"_s, {}, u"/ev/sozlesme.PDF"_s),
    };
    const DocumentsSave saved = save(typed);
    ASSERT_TRUE(saved.written()) << saved.error.toStdString();
    struct Expected
    {
        QString present, date, until, path;
    };
    const QList<Expected> expected {
        {u"-"_s, u"20/04/2026"_s, u"01/01/2050"_s, {}},
        {u"Var"_s, u"01/03/2026"_s, u"10/05/2026"_s, {}},
        {u"Var"_s, u"20/04/2026"_s, u"01/01/2050"_s, {}},
        {u"-"_s, u"20/04/2026"_s, u"01/01/2050"_s, u"C:\\belgeler\\tarama.png"_s},
        {u"-"_s, u"20/04/2026"_s, u"01/01/2050"_s, u"C:\\scan.png"_s},
        {u"-"_s, u"20/04/2026"_s, u"01/01/2050"_s, u"/ev/sozlesme.PDF"_s},
    };
    const QList<AccountDocumentLine> read = load();
    ASSERT_EQ(read.size(), expected.size());
    EXPECT_EQ(withoutIds(read), saved.lines);
    for (int i = 0; i < read.size(); ++i) {
        SCOPED_TRACE(read[i].name.toStdString());
        EXPECT_EQ(read[i].name, typed[i].name);
        EXPECT_EQ(read[i].present, expected[i].present);
        EXPECT_EQ(read[i].date, expected[i].date);
        EXPECT_EQ(read[i].validUntil, expected[i].until);
        EXPECT_EQ(read[i].path, expected[i].path);
        EXPECT_GT(read[i].id, 0);
    }
    EXPECT_EQ(read[2].note, u"Ali'nin kimliği"_s);
    EXPECT_EQ(read[2].place, u"Nüfus Md."_s);
    const Scalar firm = shared.db().scalar(
        u"SELECT count(*) FROM personel_belgeler WHERE firma = ? AND kaynak = ?"_s, {u"F01"_s, u"CARİ"_s});
    EXPECT_EQ(firm.toInt(), 6);
}

TEST_F(AccountDocumentsTest, ASaveReplacesOnlyItsOwnersRowsOfItsOwnFirmAndAnEmptyListRemovesThem)
{
    ASSERT_TRUE(save({line(u"Kimlik"_s)}, u"C2"_s).written());
    ASSERT_TRUE(
        SaveAccountDocuments(shared.db(), {u"PERSONEL"_s, u"C1"_s, u"F01"_s}, {line(u"Kimlik"_s)}, today)
            .written());
    // Another firm of the group with a card of the same code.
    ASSERT_TRUE(SaveAccountDocuments(shared.db(), {accountDocumentsSource, u"C1"_s, u"F02"_s},
                                     {line(u"Kimlik"_s), line(u"Teminatlar"_s)}, today)
                    .written());
    ASSERT_TRUE(save({line(u"Kimlik"_s), line(u"Vergi Levhası"_s)}).written());
    ASSERT_TRUE(save({line(u"Teminatlar"_s)}).written());
    ASSERT_EQ(load().size(), 1);
    EXPECT_EQ(load().first().name, u"Teminatlar"_s);

    ASSERT_TRUE(save({}).written());
    EXPECT_TRUE(load().isEmpty());
    EXPECT_EQ(load(u"C2"_s).size(), 1);
    EXPECT_EQ(LoadAccountDocuments(shared.db(), {u"PERSONEL"_s, u"C1"_s, u"F01"_s}).size(), 1);
    EXPECT_EQ(LoadAccountDocuments(shared.db(), {accountDocumentsSource, u"C1"_s, u"F02"_s}).size(), 2);
}

TEST_F(AccountDocumentsTest, AValidityDateNotAfterTheDocumentsDateIsRefusedAndNothingWritten)
{
    ASSERT_TRUE(save({line(u"Kimlik"_s)}).written());
    const QList<AccountDocumentLine> before = load();
    for (const QString &until : {u"01/03/2026"_s, u"28/02/2026"_s}) {
        const DocumentsSave refused
            = save({line(u"Vergi Levhası"_s), line(u"Teminatlar"_s, u"01/03/2026"_s, until)});
        EXPECT_EQ(refused.invalidLine, 1) << until.toStdString();
        EXPECT_FALSE(refused.written());
        EXPECT_EQ(load(), before);
    }
    EXPECT_EQ(invalidValidityMessage(), u"Geçerlilik Tarihini Düzeltin!"_s);
}

TEST_F(AccountDocumentsTest, AFailureHalfWayKeepsTheOldRows)
{
    ASSERT_TRUE(save({line(u"Kimlik"_s), line(u"Vergi Levhası"_s)}).written());
    const QList<AccountDocumentLine> before = load();
    // The engine refuses the third line's insert.
    const Database &db = shared.db();
    const bool planted = db.engine() == Engine::PostgreSQL
        ? db.exec(u"CREATE FUNCTION refuse_bozuk() RETURNS trigger AS $$ BEGIN "
                  "IF NEW.isim = 'BOZUK' THEN RAISE EXCEPTION 'bozuk'; END IF; RETURN NEW; END $$ "
                  "LANGUAGE plpgsql"_s)
                .ok
            && db.exec(u"CREATE TRIGGER bozuk BEFORE INSERT ON personel_belgeler FOR EACH ROW "
                       "EXECUTE FUNCTION refuse_bozuk()"_s)
                   .ok
        : db.exec(u"CREATE TRIGGER bozuk BEFORE INSERT ON personel_belgeler WHEN NEW.isim = 'BOZUK' "
                  "BEGIN SELECT RAISE(ABORT, 'bozuk'); END"_s)
              .ok;
    ASSERT_TRUE(planted);
    DocumentsSave failed;
    {
        test::ExpectedSqlFailures expected;
        failed = save({line(u"Teminatlar"_s), line(u"Kimlik"_s), line(u"BOZUK"_s), line(u"İmza Sirküsü"_s)});
    }
    EXPECT_FALSE(failed.written());
    EXPECT_NE(failed.error, QString());
    EXPECT_EQ(load(), before);
}

TEST(AccountDocumentLines, AddingAndRemovingLines)
{
    QList<AccountDocumentLine> lines;
    EXPECT_EQ(addDocumentLine(lines, u"K"_s), DocumentAdd::TooShort);
    EXPECT_EQ(addDocumentLine(lines, u"Kimlik"_s), DocumentAdd::Added);
    EXPECT_EQ(addDocumentLine(lines, u"Kimlik"_s), DocumentAdd::Duplicate);
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0].present, u"-"_s);

    EXPECT_EQ(addStandardDocuments(lines, standardDocumentNames()), 5);
    QStringList names;
    for (const AccountDocumentLine &l : lines)
        names << l.name;
    EXPECT_EQ(names,
              (QStringList {u"Kimlik"_s, u"Cari Hesap Sözleşmesi"_s, u"Vergi Levhası"_s, u"İmza Sirküsü"_s,
                            u"Oda Kayıt Belgesi"_s, u"Teminatlar"_s}));
    EXPECT_EQ(addStandardDocuments(lines, standardDocumentNames()), 0);

    removeDocumentLine(lines, 0);
    removeDocumentLine(lines, 99);
    EXPECT_EQ(lines.size(), 5);
    EXPECT_EQ(lines.first().name, u"Cari Hesap Sözleşmesi"_s);
}
