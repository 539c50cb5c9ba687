// Whether an old workbook's formula can give a text, told from its parsed expression: the rows of
// xlwt are its own compiled formulas, the others built by hand as Excel writes them.
#include "core/workbook/formula_kind.h"
#include "core/workbook/xls_formula.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <initializer_list>
#include <optional>
#include <string>

using namespace zepo;

namespace {

struct Case
{
    const char *formula;
    const char *hex;
    bool noText;
};

std::string tokens(const char *hex)
{
    return QByteArray::fromHex(hex).toStdString();
}

void check(std::initializer_list<Case> cases, bool biff8)
{
    for (const Case &c : cases)
        EXPECT_EQ(xls::givesNoText(tokens(c.hex), biff8), c.noText) << c.formula;
}

} // namespace

TEST(XlsFormula, WhatXlwtCompiles)
{
    check(
        {
            {"10+2", "1e0a001e020003", true},
            {"3*2.5", "1e03001f000000000000044005", true},
            {"1-2^3", "1e01001e02001e03000704", true},
            {"-A1", "44000000c013", true},
            {"A1%", "44000000c014", true},
            {"5", "1e0500", true},
            {"2.5", "1f0000000000000440", true},
            {"TRUE", "1d01", true},
            {"A1>0", "44000000c01e00000d", true},
            {"A1=B1", "44000000c044000001c00b", true},
            {"A1<>\"\"", "44000000c01700000e", true},
            {"SUM(A1:A3)", "250000020000c000c019100000", true},
            {"SUM(A1;B1)", "44000000c044000001c042020400", true},
            {"ROUND(A1;2)", "44000000c01e0200411b00", true},
            {"ROUND(SUM(A1:B2)/3;2)", "250000010000c001c0191000001e0300061e0200411b00", true},
            {"COUNT(A1:A3)", "250000020000c000c042010000", true},
            {"COUNTIF(A1:A3;\"x\")", "250000020000c000c017010078415a01", true},
            {"SUMIF(A1:A3;\">0\")", "250000020000c000c01702003e3042025901", true},
            {"AVERAGE(A1:B2)", "250000010000c001c042010500", true},
            {"MIN(A1:A3)", "250000020000c000c042010600", true},
            {"MAX(A1;B1;7)", "44000000c044000001c01e070042030700", true},
            {"ABS(A1-B1)", "44000000c044000001c004411800", true},
            {"INT(A1/2)", "44000000c01e020006411900", true},
            {"MOD(A1;3)", "44000000c01e0300412700", true},
            {"TRUNC(A1)", "44000000c04201c500", true},
            {"DATE(2024;3;5)", "1ee8071e03001e0500414100", true},
            {"MONTH(A1)+1", "44000000c04144001e010003", true},
            {"NOW()-A1", "414a0044000000c004", true},
            {"TODAY()", "41dd00", true},
            {"LEN(A1)", "44000000c0412000", true},
            {"LEN(\"ğü\")", "1702011f01fc00412000", true},
            {"AND(A1>0;B1>0)", "44000000c01e00000d44000001c01e00000d42022400", true},
            {"ISBLANK(A1)", "44000000c0418100", true},
            {"SUMPRODUCT(A1:A3;B1:B3)", "650000020000c000c0650000020001c001c04202e400", true},
            {"(1+2)", "1e01001e02000315", true},
            {"IF(A1>0;1;2)+0", "44000000c01e00000d190207001e010019080a001e020019080300220301001e000003",
             true},

            {"IF(A1>0;\"\";A1)", "44000000c01e00000d1902070017000019080c0044000000c01908030022030100", false},
            {"IF(A1>0;1;2)", "44000000c01e00000d190207001e010019080a001e02001908030022030100", false},
            {"A1", "44000000c0", false},
            {"(A1)", "44000000c015", false},
            {"A1:A3", "450000020000c000c0", false},
            {"\"00\"&B1", "170200303044000001c008", false},
            {"\"ğü\"&A1", "1702011f01fc0044000000c008", false},
            {"SUM(A1:A3)&\"\"", "250000020000c000c01910000017000008", false},
            {"\"x\"", "17010078", false},
            {"Sheet2!A1", "5a0000000000c0", false},
            {"Sheet2!A1:B2", "5b00000000010000c001c0", false},
            {"VLOOKUP(A1;B1:C9;2;0)", "44000000c0250000080001c002c01e02001e000042046600", false},
            {"INDEX(A1:B3;2;1)", "250000020000c001c01e02001e010022031d00", false},
            {"CONCATENATE(\"a\";B1)", "1701006144000001c042025001", false},
            {"LEFT(A1;2)", "44000000c01e020042027300", false},
            {"TEXT(A1;\"0\")", "44000000c017010030413000", false},
        },
        true);
}

TEST(XlsFormula, WhatExcelWritesBesides)
{
    check(
        {
            {"+A1", "44000000c012", false},
            {"1+ 2 (a space before the 2)", "1e0100 19400001 1e0200 03", true},
            {"10+2, a space attribute after it", "1e0a00 1e0200 03 19400001", true},
            {"SUM( A1:A3)", "19400001 250000020000c000c0 19100000", true},
            {"NOW(), volatile", "19010000 414a00", true},
            {"NOW()&\"\", volatile", "19010000 414a00 170000 08", false},
            {"#DIV/0!", "1c07", true},
            {"CHOOSE(2;1;\"b\")+1",
             "1e0200 19040200 06000d001100 1e0100 19080c00 17010062 19080300 42036400 1e0100 03", true},
            {"CHOOSE(2;1;\"b\")", "1e0200 19040200 06000d001100 1e0100 19080c00 17010062 19080300 42036400",
             false},
            {"SUM({1;2})", "60 00000000000000 42010400", true},
            {"{1;\"a\"}", "60 00000000000000", false},
            {"SUM((A1;B1)), a reference kept apart", "290b00 44000000c0 44000001c0 10 42010400", true},
            {"SUM in array class", "44000000c0 62010400", true},
            {"a shared formula", "0100000000", false},
            {"a table", "0200000000", false},
            {"a command of the macro language", "1e0100 42010480", false},
            {"an add-in function", "39000001000000 4201ff00", false},
            {"a defined name", "2301000000", false},
        },
        true);
}

// BIFF5 keeps a column in one byte and a name or a 3-D reference longer: the same bytes read as
// BIFF8 do not walk to the end, or end on another token.
TEST(XlsFormula, Biff5Layout)
{
    const std::initializer_list<Case> cases {
        {"A1+1", "44 00c0 00 1e0100 03", true},
        {"-A1", "44 00c0 00 13", true},
        {"SUM(A1:A3)", "25 00c0 02c0 00 00 19100000", true},
        {"Name*2", "23 0100 000000000000000000000000 1e0200 05", true},
        {"-Sheet2!A1", "3a feff 0000000000000000 0000 0000 00c0 00 13", true},
        {"SUM(Sheet2!A1:A3)", "3b feff 0000000000000000 0000 0000 00c0 02c0 00 00 19100000", true},
        {"Ext+1", "39 feff 0000000000000000 0100 000000000000000000000000 1e0100 03", true},
        {"LEN(\"ab\")", "17 02 6162 41 2000", true},
        {"\"00\"&B1", "17 02 3030 44 00c0 01 08", false},
        {"Sheet2!A1", "3a feff 0000000000000000 0000 0000 00c0 00", false},
    };
    check(cases, false);
    for (const Case &c : cases)
        EXPECT_FALSE(xls::givesNoText(tokens(c.hex), true)) << c.formula << " read as BIFF8";
    // An array constant's place is the same in both.
    check({{"SUM({1;2})", "60 00000000000000 42 01 0400", true}}, false);
}

TEST(XlsFormula, WhatDoesNotWalkToItsEndGivesFalse)
{
    const std::initializer_list<Case> biff8 {
        {"nothing", "", false},
        {"a paren alone", "15", false},
        {"a space alone", "19400001", false},
        {"10+2 cut in the integer", "1e0a001e02", false},
        {"3*2.5 cut in the number", "1e03001f00000000000004", false},
        {"A1+1 cut in the reference", "1e010044000000", false},
        {"a string longer than the rest", "1e01001705006162", false},
        {"two-byte characters past the end", "170201610003", false},
        {"a string of unknown flags", "1701087803", false},
        {"a string's flags missing", "1e01001701", false},
        {"a jump table past the end", "1e0200 19040200 06000d00", false},
        {"an attribute of an unknown kind", "1e0a001e020003 19030000", false},
        {"an unknown token after 10+2", "1e0a001e020003ff", false},
        {"an extended token", "18010000", false},
        {"a token of no meaning", "1e0a001e02000300", false},
        {"a function token cut", "44000000c04101", false},
    };
    check(biff8, true);
    check({{"a BIFF5 reference cut", "4400c0", false},
           {"a BIFF5 name cut", "2301000000000000", false},
           {"a BIFF5 string past the end", "1704616203", false}},
          false);
}

// The cell a formula names when it is one reference alone, spaces and parentheses aside; rows and
// columns from 0, the relative flags taken off.
TEST(XlsFormula, ASingleReferenceNamesItsCell)
{
    const struct
    {
        const char *formula;
        const char *hex;
        bool biff8;
        std::optional<xls::CellReference> named;
    } cases[] = {
        {"A2", "44 0100 00c0", true, xls::CellReference {1, 0}},
        {"$A$2", "44 0100 0000", true, xls::CellReference {1, 0}},
        {"B7 in reference class", "24 0600 01c0", true, xls::CellReference {6, 1}},
        {"( A2)", "19400001 44 0100 00c0 15", true, xls::CellReference {1, 0}},
        {"Sayfa1!B2", "5a 0100 0100 01c0", true, xls::CellReference {1, 1, 1}},
        {"C3 in BIFF5", "44 02c0 02", false, xls::CellReference {2, 2}},
        {"Sheet2!A1 in BIFF5", "3a feff 0000000000000000 0000 0000 00c0 00", false, std::nullopt},
        {"-A2", "44 0100 00c0 13", true, std::nullopt},
        {"A2&\"\"", "44 0100 00c0 170000 08", true, std::nullopt},
        {"A1:A3", "25 0000 0200 00c0 00c0", true, std::nullopt},
        {"a defined name", "2301000000", true, std::nullopt},
        {"A2 cut short", "44 0100 00", true, std::nullopt},
        {"nothing", "", true, std::nullopt},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.formula);
        const auto named = xls::singleReference(tokens(c.hex), c.biff8);
        ASSERT_EQ(named.has_value(), c.named.has_value());
        if (named) {
            EXPECT_EQ(named->row, c.named->row);
            EXPECT_EQ(named->column, c.named->column);
            EXPECT_EQ(named->xti, c.named->xti);
        }
    }
}

// Whether a formula can only give a text: the first rows as LibreOffice writes them, the others
// built by hand as Excel writes them; what may give a number or a boolean, or cannot be told,
// is not one.
TEST(XlsFormula, WhatCanOnlyGiveAText)
{
    const struct
    {
        const char *formula;
        const char *hex;
        bool onlyText;
    } cases[] = {
        {"A2&\"ğ\"", "44010000c01701011f0108", true},
        {"CONCATENATE(\"a\";A1)", "1701006144000000c042025001", true},
        {"TEXT(A1;\"0\")", "44000000c017010030413000", true},
        {"LEFT(\"abc\";2)", "1703006162631e020042027300", true},
        {"IF(A1>3;\"a\";\"b\")", "44000000c01e03000d190208001701006119080b00170100621908030042030100", true},
        {"T(A1)", "24000000c0418200", true},
        {"UPPER(\"x\")", "17010078417100", true},
        {"REPT(\"a\";2)", "170100611e0200411e00", true},
        {"\"abc\"", "170300616263", true},
        {"CHOOSE(1;\"a\";\"b\")", "1e01001904020006000e0016001701006119080b00170100621908030042036400", true},
        {"IF(A1>3;\"a\";A1)", "44000000c01e03000d190208001701006119080c0024000000c01908030042030100", false},
        {"IF(A1>3;\"a\"), FALSE otherwise", "44000000c01e03000d19020800170100611908030042020100", false},
        {"IF(A2=\"\";\"\";A2)", "44010000c01700000b1902070017000019080c0024010000c01908030042030100", false},
        {"A1*2", "44000000c01e020005", false},

        {"(\"a\"&B1)", "1701006144000001c00815", true},
        {" \"a\", a space before it", "19400001 17010061", true},
        {"IF(ISBLANK(A1);\"-\";TEXT(A1;\"0\"))",
         "44000000c0418100 19020800 1701002d 19081000 44000000c017010030413000 19080300 42030100", true},
        {"IF(A1>0;\"a\";\"b\")&\"\"",
         "44000000c01e00000d 19020800 17010061 19080b00 17010062 19080300 42030100 170000 08", true},
        {"IF(A1>0;\"a\";\"b\")+0",
         "44000000c01e00000d 19020800 17010061 19080b00 17010062 19080300 42030100 1e0000 03", false},
        {"LEN(\"ab\")", "1702006162 412000", false},
        {"A1", "44000000c0", false},
        {"Sheet2!A1", "5a0000000000c0", false},
        {"a defined name", "2301000000", false},
        {"VLOOKUP(A1;B1:C9;2;0)", "44000000c0250000080001c002c01e02001e000042046600", false},
        {"a shared formula", "0100000000", false},
        {"a function of a fixed count not known here", "44000000c0 41fe00", false},
        {"a command of the macro language", "17010061 42018180", false},
        {"an operator short of operands", "17010061 08", false},
        {"two values left", "17010061 17010062", false},
        {"nothing", "", false},
        {"a string cut short", "17050061", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(xls::givesOnlyText(tokens(c.hex), true), c.onlyText) << c.formula;
    // "a"&("a"&(...)): 64 texts waiting at once are told, more are not.
    for (const int texts : {64, 65}) {
        const QByteArray joined
            = QByteArray::fromHex("17010061").repeated(texts) + QByteArray(texts - 1, '\x08');
        EXPECT_EQ(xls::givesOnlyText(joined.toStdString(), true), texts == 64) << texts << " texts";
    }
    // BIFF5 counts a string's bytes without flags.
    EXPECT_TRUE(xls::givesOnlyText(tokens("17 02 3030 44 00c0 01 08"), false)) << "\"00\"&B1 in BIFF5";
}

// What a formula can give, told alike from an old workbook's parsed tokens and from the text an
// .xlsx keeps; the rows without tokens are read from their text only.
TEST(XlsFormula, TokensAndTextGiveTheSameKinds)
{
    using namespace workbook;
    constexpr uint8_t any = GivesAny, text = GivesText, number = GivesNumber, boolean = GivesBoolean;
    const struct
    {
        const char *text;
        const char *hex; // null: text only
        uint8_t gives;
    } cases[] = {
        {"A2&\"ğ\"", "44010000c01701011f0108", text},
        {"IF(A1>3,\"a\",\"b\")", "44000000c01e03000d190208001701006119080b00170100621908030042030100", text},
        {"CHOOSE(1,\"a\",\"b\")", "1e01001904020006000e0016001701006119080b00170100621908030042036400", text},
        {"T(A1)", "24000000c0418200", text},
        {"\"abc\"", "170300616263", text},
        {"A1>0", "44000000c01e00000d", boolean},
        {"ISBLANK(A1)", "44000000c0418100", boolean},
        {"AND(A1>0,A1<9)", "44000000c01e00000d 44000000c01e090009 42022400", boolean},
        {"TRUE", "1d01", boolean},
        {"IF(A1>3,\"a\")", "44000000c01e03000d19020800170100611908030042020100", text | boolean},
        {"A1*2", "44000000c01e020005", number},
        {"LEN(\"ab\")", "1702006162 412000", number},
        {"IF(A1>3,\"a\",A1)", "44000000c01e03000d190208001701006119080c0024000000c01908030042030100", any},
        {"A1", "44000000c0", any},
        {"VLOOKUP(A1,B1:C9,2,0)", "44000000c0250000080001c002c01e02001e000042046600", any},
        {"#N/A", "1c2a", 0},

        {"_xlfn.CONCAT(A1,\"x\")", nullptr, text},
        {"upper( \"x\" )", nullptr, text},
        {"'Sayfa 2''nin'!A1&\"\"", nullptr, text},
        {"\"a\"&1+2", nullptr, text},
        {"1+2&\"a\"", nullptr, text},
        {"IF(A1,#N/A,\"x\")", nullptr, text},
        {"IFERROR(A1/0,\"yok\")", nullptr, number | text},
        {"IF(A1>3,\"a\",)", nullptr, any},
        {"-\"5\"", nullptr, number},
        {"1E+3", nullptr, number},
        {"2^-1%", nullptr, number},
        {"A1<>\"\"", nullptr, boolean},
        {"_xlfn.XOR(TRUE(),ISEVEN(A1))", nullptr, boolean},
        {"SUM({1,2})", nullptr, any},
        {"(A1,B1)", nullptr, any},
        {"A1:B2 B1", nullptr, any},
        {"Tablo1[Tutar]&\"\"", nullptr, any},
        {"\"a", nullptr, any},
        {"\"a\"&", nullptr, any},
        {"", nullptr, any},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(formulaGives(c.text), c.gives) << c.text;
        if (c.hex) {
            EXPECT_EQ(xls::formulaGives(tokens(c.hex), true), c.gives) << c.text << " as tokens";
        }
    }
    // Nesting is followed to a bound, past which nothing is told.
    for (const int depth : {60, 100}) {
        const std::string nested
            = std::string(size_t(depth), '(') + "\"a\"" + std::string(size_t(depth), ')');
        EXPECT_EQ(formulaGives(nested), depth == 60 ? text : any) << depth;
    }
}

// Whether a formula may give the empty text, told alike from tokens and text: a text of its own,
// or one joined to it, is never empty; a reference, "" and what takes only such may be.
TEST(XlsFormula, TokensAndTextTellWhetherTheEmptyTextMayBeGiven)
{
    const struct
    {
        const char *text;
        const char *hex; // null: text only
        bool emptyText;
    } cases[] = {
        {"A2&\"ğ\"", "44010000c01701011f0108", false},
        {"IF(A1>3,\"a\",\"b\")", "44000000c01e03000d190208001701006119080b00170100621908030042030100", false},
        {"CHOOSE(1,\"a\",\"b\")", "1e01001904020006000e0016001701006119080b00170100621908030042036400",
         false},
        {"IF(A1>3,\"a\")", "44000000c01e03000d19020800170100611908030042020100", false},
        {"UPPER(\"x\")", "17010078417100", false},
        {"A1>0", "44000000c01e00000d", false},
        {"A2&\"\"", "44010000c017000008", true},
        {"UPPER(A1)", "44000000c0417100", true},
        {"T(A1)", "24000000c0418200", true},
        {"A1", "44000000c0", true},
        {"IF(A1>3,\"a\",A1)", "44000000c01e03000d190208001701006119080c0024000000c01908030042030100", true},
        {"_xlfn.CONCAT(A1,\"x\")", nullptr, false},
        {"CONCATENATE(A1,1)", nullptr, false},
        {"1&\"\"", nullptr, false},
        {"IF(A1>3,\"\",\"x\")", nullptr, true},
        {"CONCATENATE(A1,A2)", nullptr, true},
        {"IFERROR(A1/0,\"\")", nullptr, true},
        {"MID(\"abc\",5,1)", nullptr, true},
        {"\"a", nullptr, true},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(workbook::formulaGivesEmptyText(c.text), c.emptyText) << c.text;
        if (c.hex) {
            EXPECT_EQ(xls::givesEmptyText(tokens(c.hex), true), c.emptyText) << c.text << " as tokens";
        }
    }
}

// Where what each reference gives is told, the formula gives what its references pick: a text
// cell's IF branch a text, a boolean cell a boolean; a name or a range as told too.
TEST(XlsFormula, AFormulaGivesWhatTheReferencesItPicksGive)
{
    using namespace workbook;
    constexpr uint8_t any = GivesAny, text = GivesText, number = GivesNumber, boolean = GivesBoolean;
    const workbook::ReferenceKinds kinds = [](std::string_view reference) -> uint8_t {
        if (reference == "A2" || reference == "$A$2")
            return text;
        if (reference == "D3")
            return boolean;
        return reference == "A1" ? number : any;
    };
    const struct
    {
        const char *text;
        uint8_t gives;
    } cases[] = {
        {"A2", text},
        {"D3", boolean},
        {"IF(A1>3,A2,\"x\")", text},
        {"IF(A1>3,A1,\"x\")", number | text},
        {"CHOOSE(2,$A$2,\"b\",D3)", text | boolean},
        {"IFERROR(A2,D3)", text | boolean},
        {"A2&A1", text},
        {"A2*2", number},
        {"IF(A1>3,Tutar,\"x\")", any},
        {"IF(A1>3,B1:B3,\"x\")", any},
    };
    for (const auto &c : cases)
        EXPECT_EQ(formulaGives(c.text, kinds), c.gives) << c.text;
}

TEST(XlsFormula, TrueAndFalseAloneAreTold)
{
    const struct
    {
        const char *text;
        std::optional<bool> constant;
    } cases[] = {
        {"TRUE()", true},           {" false ( ) ", false},        {"FALSE", false},
        {"TRUE()+0", std::nullopt}, {"NOT(TRUE())", std::nullopt}, {"A1", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbook::booleanConstant(c.text), c.constant) << c.text;
}

TEST(XlsFormula, AFormulaTextOfOneReferenceNamesItsCell)
{
    const struct
    {
        const char *text;
        int row, column; // 0: none
    } cases[] = {
        {"A2", 2, 1},
        {"$B$7", 7, 2},
        {" XFD1048576 ", 1048576, 16384},
        {"Sayfa2!A1", 0, 0},
        {"A1:B2", 0, 0},
        {"A0", 0, 0},
        {"XFE1", 0, 0},
        {"AB", 0, 0},
        {"A1+1", 0, 0},
        // Its own sheet named, as written quoted or not, in any case.
        {"Sayfa1!A3", 3, 1},
        {"'Sayfa1'!$C$2", 2, 3},
        {"sayfa1!A3", 3, 1},
        {"'Sayfa''1'!A1", 0, 0},
        {"!A1", 0, 0},
        {"Sayfa1!A1:B2", 0, 0},
    };
    for (const auto &c : cases) {
        const auto at = workbook::formulaReference(c.text, "Sayfa1");
        EXPECT_EQ(at.has_value(), c.row != 0) << c.text;
        if (at) {
            EXPECT_EQ(at->row, c.row) << c.text;
            EXPECT_EQ(at->column, c.column) << c.text;
        }
    }
}
