// The information pages: release-note paging, topic pages and the button legend.
#include "core/update/program_info.h"
#include "support.h"

#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

QString dateOfPage(const QString &page)
{
    return page.section(u'\n', 1, 1);
}

} // namespace

TEST(ProgramInfo, ReleaseNotesOpenOnTheNewestAndStopAtBothEnds)
{
    ReleaseNotes notes;
    const QString newest = notes.newest();
    EXPECT_TRUE(newest.startsWith(u"             PROGRAMDAKİ YENİLİKLER\n"_s));
    EXPECT_EQ(dateOfPage(newest), u" -------------  31/12/2024 --------------"_s);
    EXPECT_TRUE(notes.next().isEmpty());
    EXPECT_EQ(notes.index(), 5);

    QString page;
    for (int i = 0; i < 5; ++i)
        page = notes.previous();
    EXPECT_EQ(dateOfPage(page), u" -------------  20/02/2020 --------------"_s);
    EXPECT_TRUE(notes.previous().isEmpty());
    EXPECT_EQ(notes.index(), 0);

    // A topic page in between leaves the index: ">>" goes on from the last release note.
    EXPECT_FALSE(infoTopicPage(u"Command23"_s).isEmpty());
    EXPECT_EQ(dateOfPage(notes.next()), u" -------------  15/05/2020 --------------"_s);

    const int paragraphs[] = {4, 2, 8, 11, 14, 3};
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(releaseNotePages().at(i).count(u"\n\n   * "_s), paragraphs[i]) << i;
}

TEST(ProgramInfo, TopicPagesAndLegend)
{
    const QList<std::pair<QString, int>> expected {
        {u"Command3"_s, 11}, {u"Command5"_s, 14}, {u"command4"_s, 7},  {u"command7"_s, 3},
        {u"Command6"_s, 4},  {u"Command8"_s, 5},  {u"Command9"_s, 3},  {u"Command10"_s, 5},
        {u"Command11"_s, 3}, {u"Command12"_s, 5}, {u"Command13"_s, 7}, {u"Command14"_s, 3},
        {u"Command15"_s, 4}, {u"Command19"_s, 3}, {u"Command21"_s, 8}, {u"Command23"_s, 6},
    };
    ASSERT_EQ(infoTopics().size(), expected.size());
    for (qsizetype i = 0; i < expected.size(); ++i) {
        const InfoTopic &t = infoTopics().at(i);
        EXPECT_EQ(t.button, expected[i].first);
        // The heading indented by 13 blanks, then an empty line.
        EXPECT_TRUE(t.page.startsWith(QString(13, u' ')) && !t.page.at(13).isSpace());
        EXPECT_EQ(t.page.section(u'\n', 1, 1), QString());
        EXPECT_EQ(t.page.count(u"\n\n * "_s), expected[i].second) << t.button.toStdString();
    }
    EXPECT_TRUE(infoTopicPage(u"Command19"_s)
                    .endsWith(u"\n\n \n\n------------------- ZEPO YAZILIM İYİ ÇALIŞMALAR DİLER"
                              "----------------------------\n\n"_s));
    EXPECT_TRUE(infoTopicPage(u"Command23"_s).startsWith(u"             ÖNERİLEN YILSONU İŞLEMLERİ\n\n"_s));
    EXPECT_TRUE(infoTopicPage(u"Command99"_s).isEmpty());

    ASSERT_EQ(buttonLegend().size(), 10);
    EXPECT_EQ(
        buttonLegend().first().message(),
        u"ARAMA YAPMAK İÇİN BULUNDUĞUNUZ SAYFADA İLGİLİ LİSTEYİ AÇAR.\nÖR:CARİ İŞLEMLERDE MÜŞTERİ LİSTESİNİ AÇAR"_s);
    EXPECT_TRUE(buttonLegend().at(7).keyLabel.isEmpty());
}
