// Code 39 barcodes drawn by the program.
#include "core/reports/code39.h"

#include <gtest/gtest.h>

using namespace zepo::reports;
using namespace Qt::StringLiterals;

TEST(Code39, EveryCharacterDrawnReadsBack)
{
    for (const QString &text :
         {u"*0123456789*"_s, u"*ABCDEFGHIJKLMNOPQRSTUVWXYZ*"_s, u"*A-B.C D$E/F+G%H*"_s}) {
        SCOPED_TRACE(text.toStdString());
        const QList<int> widths = code39Widths(text);
        // Nine elements a character, three of them wide, and the narrow gap between characters.
        ASSERT_EQ(widths.size(), text.size() * 10 - 1);
        for (qsizetype at = 0; at < widths.size(); at += 10)
            EXPECT_EQ(std::count(widths.begin() + at, widths.begin() + at + 9, 3), 3);
        for (int unit : {1, 3})
            EXPECT_EQ(readCode39(code39Image(text, unit)), text);
    }
}

TEST(Code39, TextsWithoutBarsDrawNothing)
{
    for (const QString &text : {u"ABC"_s, u"*ABC"_s, u"*"_s, u"*A*B*"_s, u"*abc*"_s, u"*İŞ*"_s, u"*A_B*"_s}) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_TRUE(code39Widths(text).isEmpty());
        EXPECT_TRUE(code39Image(text).isNull());
    }
}
