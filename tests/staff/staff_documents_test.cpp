// A staff member's documents: the standard names, and the list written back as a whole beside
// the papers of an account with the same code.
#include "core/account_documents.h"
#include "staff_fixture.h"

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class StaffDocumentsTest : public ::testing::TestWithParam<bool>
{
protected:
    StaffDocumentsTest()
        : db(GetParam())
    {
    }
    QStringList rowsOf(const QString &source) const
    {
        QStringList names;
        for (const Row &r : db.shared().rows(
                 u"SELECT isim FROM personel_belgeler WHERE kaynak = ? AND kod = ? ORDER BY id"_s,
                 {source, code}))
            names << r.value(0).toString();
        return names;
    }

    const QString code = u"0007"_s;
    const DocumentOwner owner {staffDocumentsSource, code, u"F01"_s, false};
    const QDate today {2025, 6, 15};
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, StaffDocumentsTest, ::testing::Bool(), homeName);

TEST(StaffDocumentNamesTest, AddingAllBesideOneAddsTheOtherSeventeenInOrder)
{
    QList<AccountDocumentLine> lines;
    ASSERT_EQ(addDocumentLine(lines, u"Ehliyet"_s), DocumentAdd::Added);
    EXPECT_EQ(addStandardDocuments(lines, staffDocumentNames()), 17);
    ASSERT_EQ(lines.size(), 18);
    EXPECT_EQ(lines[1].name, u"Kimlik"_s);
    EXPECT_EQ(lines.last().name, u"Diploma Belgesi"_s);
    EXPECT_EQ(
        std::count_if(lines.cbegin(), lines.cend(), [](const auto &l) { return l.name == u"Ehliyet"_s; }), 1);
    EXPECT_EQ(addDocumentLine(lines, u"Ehliyet"_s), DocumentAdd::Duplicate);
}

TEST_P(StaffDocumentsTest, EqualDatesAreRefusedAndAnEmptyListRemovesOnlyTheStaffMembersRows)
{
    insertRow(db.shared(), u"personel_belgeler"_s,
              {{u"kaynak"_s, u"CARİ"_s}, {u"kod"_s, code}, {u"isim"_s, u"Vergi Levhası"_s}});
    QList<AccountDocumentLine> lines;
    addDocumentLine(lines, u"Kimlik"_s);
    addDocumentLine(lines, u"Ehliyet"_s);
    lines[1].path = u"\"/belgeler/ehliyet.jpg\""_s;
    ASSERT_TRUE(SaveAccountDocuments(db.shared(), owner, lines, today).written());
    EXPECT_EQ(rowsOf(staffDocumentsSource), (QStringList {u"Kimlik"_s, u"Ehliyet"_s}));
    EXPECT_EQ(LoadAccountDocuments(db.shared(), owner).at(1).path, u"/belgeler/ehliyet.jpg"_s);
    // A staff card is one for every firm of the group, and so are its papers.
    EXPECT_EQ(LoadAccountDocuments(db.shared(), {staffDocumentsSource, code, u"F02"_s, false}).size(), 2);

    lines[0].date = lines[0].validUntil = u"01/06/2025"_s;
    const QStringList before = db.snapshot();
    const DocumentsSave refused = SaveAccountDocuments(db.shared(), owner, lines, today);
    EXPECT_EQ(refused.invalidLine, 0);
    EXPECT_EQ(db.snapshot(), before);

    ASSERT_TRUE(SaveAccountDocuments(db.shared(), owner, {}, today).written());
    EXPECT_TRUE(rowsOf(staffDocumentsSource).isEmpty());
    EXPECT_EQ(rowsOf(u"CARİ"_s), QStringList {u"Vergi Levhası"_s});
}

} // namespace
