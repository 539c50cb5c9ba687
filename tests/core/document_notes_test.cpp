// Notes and attached files of cards and documents: one row per key, each kind found by its own key.
#include "core/db/params.h"
#include "core/document_notes.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class DocumentNotesTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"aciklamalar"_s))); }

    QList<Row> rows()
    {
        return shared.db().rows(u"SELECT islem, kod, kno, aciklama, kullanici, tarih FROM aciklamalar "
                                "ORDER BY islem, kod, kno"_s);
    }

    test::ProgramDir home;
    test::FreshDatabase shared;
};

Money n(int v)
{
    return Money::fromInt(v);
}

} // namespace

TEST_F(DocumentNotesTest, EachKindIsFoundByItsOwnKeyAndAWriteReplacesOnlyThatKey)
{
    const DocumentNotes first(shared.db(), u"AYŞE"_s, QDate(2026, 3, 1));
    const DocumentNotes second(shared.db(), u"MEHMET"_s, QDate(2026, 3, 2));
    // Pairs of keys that share one half of their key: the other half tells them apart.
    struct Case
    {
        const char *name;
        DocumentNoteKey key, neighbour;
    };
    const QList<Case> cases {
        {"card notes by code", DocumentNoteKey::accountCard(u"C1"_s), DocumentNoteKey::accountCard(u"C2"_s)},
        {"row files by account", DocumentNoteKey::accountRow(u"C1"_s, n(7)),
         DocumentNoteKey::accountRow(u"C2"_s, n(7))},
        {"row files by posting", DocumentNoteKey::accountRow(u"C1"_s, n(7)),
         DocumentNoteKey::accountRow(u"C1"_s, n(8))},
        {"bank notes", DocumentNoteKey::bankCard(u"B1"_s), DocumentNoteKey::bankCard(u"B2"_s)},
        {"order notes", DocumentNoteKey::order(u"12"_s), DocumentNoteKey::order(u"13"_s)},
        {"invoice images by evr", DocumentNoteKey::invoice(n(7), u"A"_s, u"1"_s),
         DocumentNoteKey::invoice(n(8), u"A"_s, u"1"_s)},
        {"cheque files by record", DocumentNoteKey::cheque(n(7), u"01/05/2026"_s),
         DocumentNoteKey::cheque(n(8), u"01/05/2026"_s)},
        {"kinds apart", DocumentNoteKey::accountCard(u"7"_s), DocumentNoteKey::order(u"7"_s)},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(shared.db().exec(u"DELETE FROM aciklamalar"_s).ok);
        ASSERT_EQ(first.replace(c.neighbour, u"komşu"_s), QString());
        ASSERT_EQ(first.replace(c.key, u"ilk"_s), QString());
        ASSERT_EQ(second.replace(c.key, u"O'nun notu"_s), QString());
        EXPECT_EQ(first.read(c.key), u"O'nun notu"_s);
        EXPECT_EQ(first.read(c.neighbour), u"komşu"_s);
        const Scalar writer = shared.db().scalar(u"SELECT kullanici FROM aciklamalar WHERE aciklama = ?"_s,
                                                 {u"O'nun notu"_s});
        EXPECT_EQ(writer.toString(), u"MEHMET"_s);
        EXPECT_EQ(rows().size(), 2);
        ASSERT_EQ(first.remove(c.key), QString());
        EXPECT_EQ(first.read(c.key), std::nullopt);
        EXPECT_EQ(first.read(c.neighbour), u"komşu"_s);
    }
}

TEST_F(DocumentNotesTest, RowsCarryTheKindsKeysTheWriterAndTheDay)
{
    const DocumentNotes notes(shared.db(), u"AYŞE"_s, QDate(2026, 3, 1));
    ASSERT_EQ(notes.replace(DocumentNoteKey::accountCard(u"C1"_s), u"genel not"_s), QString());
    ASSERT_EQ(notes.replace(DocumentNoteKey::invoice(n(734), u"A"_s, u"000123"_s), u"/tarama/f.pdf"_s),
              QString());
    const QList<Row> r = rows();
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0][0].toString(), u"CARİ KART"_s);
    EXPECT_EQ(r[0][1].toString(), u"C1"_s);
    EXPECT_EQ(ToMoney(r[0][2]), Money());
    EXPECT_EQ(r[1][0].toString(), u"FATURA"_s);
    EXPECT_EQ(r[1][1].toString(), u"A-000123"_s);
    EXPECT_EQ(ToMoney(r[1][2]), n(734));
    EXPECT_EQ(r[1][4].toString(), u"AYŞE"_s);
    EXPECT_EQ(dateOf(r[1][5]), QDate(2026, 3, 1));
}

TEST_F(DocumentNotesTest, AnInvoiceSavedUnderANewNumberTakesItsImageAlong)
{
    const DocumentNotes notes(shared.db(), u"AYŞE"_s, QDate(2026, 3, 1));
    ASSERT_EQ(notes.replace(DocumentNoteKey::invoice(n(10), u"A"_s, u"5"_s), u"/tarama/f10.pdf"_s),
              QString());
    ASSERT_EQ(notes.replace(DocumentNoteKey::cheque(n(10), u"01/05/2026"_s), u"/tarama/cek.jpg"_s),
              QString());
    ASSERT_EQ(notes.moveInvoiceLink(n(10), n(11)), QString());
    EXPECT_EQ(notes.read(DocumentNoteKey::invoice(n(11), {}, {})), u"/tarama/f10.pdf"_s);
    EXPECT_EQ(notes.read(DocumentNoteKey::invoice(n(10), {}, {})), std::nullopt);
    EXPECT_EQ(notes.read(DocumentNoteKey::cheque(n(10), {})), u"/tarama/cek.jpg"_s)
        << "a cheque of that number stays";
}

TEST_F(DocumentNotesTest, AFailedReplaceKeepsTheOldNote)
{
    const DocumentNotes notes(shared.db(), u"AYŞE"_s, QDate(2026, 3, 1));
    const DocumentNoteKey key = DocumentNoteKey::accountCard(u"C1"_s);
    ASSERT_EQ(notes.replace(key, u"eski"_s), QString());
    ASSERT_TRUE(test::refuseCommitsWriting(shared.db(), u"aciklamalar"_s));
    {
        test::ExpectedSqlFailures refused;
        EXPECT_NE(notes.replace(key, u"yeni"_s), QString());
    }
    EXPECT_EQ(notes.read(key), u"eski"_s);
}
