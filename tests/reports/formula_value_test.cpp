// The reader's own working out of the common formulas, against the results Excel and LibreOffice
// give for them, from a formula's text as an .xlsx keeps it and from its tokens as an .xls does.
#include "core/workbook/formula_value.h"
#include "core/workbook/xls_formula.h"

#include <QByteArray>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>

using namespace zepo;
using namespace Qt::StringLiterals;
using workbook::Value;

namespace {

// Sayfa1 of A1 = 5, A2 = "metin", A3 = 250, A4 = TRUE, A6 = "Metin", A7 = 0, A8 = "  a  b ", A9 the
// text "#N/A", A5 empty; formulas in column B by their text, or in column C by their tokens.
class Cells : public workbook::Evaluator::Sheet
{
public:
    std::map<int, std::string> texts; // B's, by row
    std::map<int, std::string> tokens; // C's, by row

    Holds cell(int row, int column, Value *value) override
    {
        if ((column == 2 && texts.count(row)) || (column == 3 && tokens.count(row)))
            return Formula;
        static const std::map<int, Value> a {{1, Value::ofNumber(5)},          {2, Value::ofText(u"metin"_s)},
                                             {3, Value::ofNumber(250)},        {4, Value::ofBoolean(true)},
                                             {6, Value::ofText(u"Metin"_s)},   {7, Value::ofNumber(0)},
                                             {8, Value::ofText(u"  a  b "_s)}, {9, Value::ofText(u"#N/A"_s)}};
        const auto it = column == 1 ? a.find(row) : a.end();
        *value = it != a.end() ? it->second : Value();
        return Constant;
    }
    bool steps(int row, int column, workbook::Steps *steps) override
    {
        if (column == 2)
            return workbook::formulaSteps(texts.at(row), "Sayfa1", steps);
        return xls::formulaSteps(QByteArray::fromHex(tokens.at(row).c_str()).toStdString(), true, steps);
    }
};

struct Case
{
    const char *formula;
    std::optional<Value> result; // none: not worked out
};

Value n(double v)
{
    return Value::ofNumber(v);
}
Value t(const QString &v)
{
    return Value::ofText(v);
}
Value b(bool v)
{
    return Value::ofBoolean(v);
}
Value e(uint8_t code)
{
    return Value::ofError(code);
}

void expectWorkedOut(const Case &c, const std::optional<Value> &worked)
{
    ASSERT_EQ(worked.has_value(), c.result.has_value()) << c.formula;
    if (!worked)
        return;
    EXPECT_EQ(worked->kind, c.result->kind) << c.formula;
    EXPECT_EQ(worked->text, c.result->text) << c.formula;
    EXPECT_DOUBLE_EQ(worked->number, c.result->number) << c.formula;
}

} // namespace

TEST(FormulaValue, CommonFormulasAsTextGiveWhatSpreadsheetsGive)
{
    const Case cases[] = {
        {"1+2*3", n(7)},
        {"-A1^2", n(25)}, // the sign before the power, as Excel reads it
        {"A1/0", e(workbook::DivisionError)},
        {"A1%", n(0.05)},
        {"0.1+0.2=0.3", b(true)},
        {"A5+1", n(1)}, // an empty cell is 0
        {"A4+1", n(2)},
        {"A2+1", std::nullopt}, // a text read as a number follows the program's language
        {"A1>3", b(true)},
        {"A1<3", b(false)},
        {"A2=\"METIN\"", std::nullopt}, // a case that depends on the language (i/İ)
        {"\"ABC\"=\"abc\"", b(true)},
        {"\"b\">\"A\"", b(true)},
        {"A2>A1", b(true)}, // a text is past every number
        {"A4>A2", std::nullopt}, // a boolean past every text to Excel, a number before it to LibreOffice
        {"A4=A2", b(false)}, // but no text to either
        {"A4=1", std::nullopt}, // FALSE to Excel, TRUE to LibreOffice
        {"A4=TRUE()", b(true)},
        {"A5=\"\"", b(true)},
        {"A5=0", b(true)},
        {"A2&\"-\"&A1", t(u"metin-5"_s)},
        {"A1/4&\"\"", std::nullopt}, // a fraction shows by the language
        {"A4&\"\"", std::nullopt},
        {"AND(A1>3,A3>100)", b(true)},
        {"OR(A1<3,A7)", b(false)},
        {"AND(A1:A3)", b(true)}, // a range gives its numbers and booleans alone
        {"NOT(A7)", b(true)},
        {"IF(A1>3,A2,0)", t(u"metin"_s)},
        {"IF(A1<3,A2)", b(false)},
        {"IF(A1>3,,1)", n(0)},
        {"IF(A2,1,2)", std::nullopt},
        {"IFERROR(A1/A7,\"yok\")", t(u"yok"_s)},
        {"_xlfn.IFERROR(A1,\"yok\")", n(5)},
        {"TRUE()", b(true)},
        {"FALSE", b(false)},
        {"ISNUMBER(A1)", b(true)},
        {"ISTEXT(A1)", b(false)},
        {"ISBLANK(A5)", b(true)},
        {"ISBLANK(A2)", b(false)},
        {"UPPER(\"abc\")", t(u"ABC"_s)},
        {"UPPER(A2)", std::nullopt}, // i is İ in Turkish
        {"LOWER(\"ABC\")", t(u"abc"_s)},
        {"PROPER(\"ab cd-ef\")", t(u"Ab Cd-Ef"_s)},
        {"TRIM(A8)", t(u"a b"_s)},
        {"LEFT(A2,3)", t(u"met"_s)},
        {"LEFT(A2)", t(u"m"_s)},
        {"RIGHT(A2,2)", t(u"in"_s)},
        {"MID(A2,2,3)", t(u"eti"_s)},
        {"MID(A2,0,3)", e(workbook::ValueError)},
        {"LEFT(A2,-1)", e(workbook::ValueError)},
        {"LEN(A2)", n(5)},
        {"LEN(A1*20)", n(3)},
        {"SUM(A1:A3)", n(255)}, // the text and the boolean in the range are left out
        {"SUM(A1,A4)", std::nullopt}, // a cell's TRUE: left out by Excel, 1 to LibreOffice
        {"SUM(A1:A4)", std::nullopt},
        {"MAX(A4:A5)", std::nullopt},
        {"ISNUMBER(A4)", std::nullopt},
        {"A4*1", n(1)},
        {"SUM(A1,TRUE)", n(6)},
        {"MIN(A1:A3)", n(5)},
        {"MAX(A5:A7)", n(0)},
        {"SUM(A1:B1)", std::nullopt}, // B1 is a formula of no working out
        {"ROUND(2.675,2)", n(2.68)},
        {"ROUND(-2.5,0)", n(-3)},
        {"ROUND(1234,-2)", n(1200)},
        {"ROUND(1E+20,-16)", n(1e20)}, // at every digit count
        {"ROUND(5,-17)", n(0)},
        {"ROUND(-5.5E+20,-20)", n(-6e20)},
        {"ROUND(1.23456789012345,20)", n(1.23456789012345)},
        {"ROUND(0.285,2)", n(0.29)}, // of the 15 digits shown, not of the double below them
        {"ROUNDDOWN(1E+20,-16)", n(1e20)},
        {"ROUNDDOWN(-2.79,1)", n(-2.7)},
        {"ROUNDUP(2.01,0)", n(3)},
        {"ROUNDUP(0.0001,-2)", n(100)},
        {"ROUNDUP(999.1,-3)", n(1000)},
        // A sum or difference that cancels within its operands' last digits is 0.
        {"0.1+0.2-0.3", n(0)},
        {"0.3-0.2-0.1", n(0)},
        {"SUM(0.3,-0.2,-0.1)", n(0)},
        {"IF(SUM(10.1,20.2,30.3)-60.6=0,1,0)", n(1)},
        {"10.1-10", n(10.1 - 10)}, // no cancelling: 0.0999999999999996
        {"A5", n(0)}, // a formula naming an empty cell gives 0
        {"A5&\"x\"", t(u"x"_s)},
        {"LEN(A5)", n(0)},
        {"ISTEXT(A9)", b(true)}, // the text "#N/A" is a text
        {"A9", t(u"#N/A"_s)},
        {"ABS(-A1)", n(5)},
        {"TODAY()>A1", std::nullopt},
        {"VLOOKUP(A1,A1:A3,1,0)", std::nullopt},
        {"Sayfa2!A1", std::nullopt},
        {"Sayfa1!A1*2", n(10)},
        {"Tutar*2", std::nullopt}, // a name
        {"#REF!", e(workbook::ReferenceError)},
        {"B9", std::nullopt}, // a circle
    };
    for (const Case &c : cases) {
        Cells cells;
        cells.texts[9] = c.formula;
        cells.texts[1] = "TODAY()";
        workbook::Evaluator evaluator(cells, 1 << 16);
        expectWorkedOut(c, evaluator.value(9, 2));
    }
}

// Where Excel and LibreOffice differ (TRUE against numbers, a formula that named an empty cell),
// each program's rules, as LibreOffice 7.4 and Gnumeric (which follows Excel's) give them: none is
// worked out by both (the formula is disputed), LibreOffice's in a file it saved, Excel's in one
// Gnumeric saved; texts the same but for case are one to all in an .xlsx, and not worked out
// where LibreOffice's document may tell them apart. B8 is =A5 of the empty A5.
TEST(FormulaValue, WhereExcelAndLibreOfficeDifferAFileASpreadsheetSavedIsWorkedOutByItsRules)
{
    using Rules = workbook::Evaluator::Rules;
    const std::optional<Value> none;
    const struct
    {
        const char *formula;
        std::optional<Value> both, libreOffice, caseUnknown, excel;
    } cases[] = {
        {"B8=\"\"", none, b(true), b(true), b(false)},
        {"AND(B8=\"\",A1>0)", none, b(true), b(true), b(false)},
        {"B8<>\"\"", none, b(false), b(false), b(true)},
        {"NOT(B8=\"\")", none, b(false), b(false), b(true)},
        {"IF(B8=\"\",\"\",B8*2)", none, t({}), t({}), n(0)},
        {"ISNUMBER(B8)", none, b(false), b(false), b(true)},
        {"B8=0", b(true), b(true), b(true), b(true)},
        {"B8<\"a\"", b(true), b(true), b(true), b(true)},
        {"ISBLANK(B8)", b(false), b(false), b(false), b(false)},
        {"ISTEXT(B8)", b(false), b(false), b(false), b(false)},
        {"LEN(B8)", n(1), n(1), n(1), n(1)},
        {"B8&\"x\"", t(u"0x"_s), t(u"0x"_s), t(u"0x"_s), t(u"0x"_s)},
        {"B8+1", n(1), n(1), n(1), n(1)},
        {"A4=A3", b(false), b(false), b(false), b(false)}, // TRUE is no 250 to either
        {"A4<>A3", b(true), b(true), b(true), b(true)},
        {"A4>A3", none, b(false), b(false), b(true)},
        {"A4=1", none, b(true), b(true), b(false)},
        {"ISNUMBER(A4)", none, b(true), b(true), b(false)},
        {"SUM(A1:A4)", none, n(256), n(256), n(255)},
        {"\"Ahmet\"=\"ahmet\"", b(true), b(true), none, b(true)},
        {"\"Ahmet\"<>\"ahmet\"", b(false), b(false), none, b(false)},
        {"\"B\">\"b\"", b(false), b(false), none, b(false)},
        {"\"Ahmet\"<\"beta\"", b(true), b(true), b(true), b(true)},
    };
    for (const auto &c : cases) {
        for (const auto &[rules, result] :
             {std::pair {Rules::Both, c.both}, std::pair {Rules::LibreOffice, c.libreOffice},
              std::pair {Rules::LibreOfficeCaseUnknown, c.caseUnknown}, std::pair {Rules::Excel, c.excel}}) {
            SCOPED_TRACE(int(rules));
            Cells cells;
            cells.texts[9] = c.formula;
            cells.texts[8] = "A5";
            workbook::Evaluator evaluator(cells, 1 << 16, rules);
            expectWorkedOut({c.formula, result}, evaluator.value(9, 2));
            // What neither works out is told, for the kept result to stand or the sheet refused.
            EXPECT_EQ(evaluator.disputed(9, 2), !result.has_value()) << c.formula;
        }
    }
    // Both programs keep 0 for a formula that named an empty cell.
    Cells cells;
    cells.texts[8] = "A5";
    workbook::Evaluator evaluator(cells, 1 << 16);
    const std::optional<Value> emptied = evaluator.value(8, 2);
    ASSERT_TRUE(emptied);
    EXPECT_TRUE(workbook::keptAgrees(n(0), *emptied));
    EXPECT_FALSE(workbook::keptAgrees(t({}), *emptied));
    EXPECT_FALSE(workbook::keptAgrees(Value(), *emptied));
}

TEST(FormulaValue, CommonFormulasAsAnOldWorkbooksTokensGiveWhatSpreadsheetsGive)
{
    const struct
    {
        Case c;
        const char *hex;
    } cases[] = {
        {{"A1>3", b(true)}, "44000000c01e03000d"},
        {{"A2&\"x\"", t(u"metinx"_s)}, "44010000c01701007808"},
        {{"SUM(A1:A3)", n(255)}, "250000020000c000c042010400"},
        {{"1/0", e(workbook::DivisionError)}, "1e01001e000006"},
        {{"LEN(A2)", n(5)}, "44010000c0412000"},
        {{"IF(A1>3;A2;0)", t(u"metin"_s)}, "44000000c01e03000d44010000c01e000042030100"},
        {{"=#REF!", e(workbook::ReferenceError)}, "4a000000c0"},
        {{"NOW()", std::nullopt}, "414a00"},
        {{"a volatile mark", std::nullopt}, "190100001e0100"},
    };
    for (const auto &c : cases) {
        Cells cells;
        cells.tokens[9] = c.hex;
        workbook::Evaluator evaluator(cells, 1 << 16);
        expectWorkedOut(c.c, evaluator.value(9, 3));
    }
}

// However many formulas a sheet holds and however they chain, the work stays within a bound of its
// size: each formula is worked out once, a chain too deep or a range too wide is not followed.
TEST(FormulaValue, TheWorkIsBoundedByTheSheetsSize)
{
    Cells cells;
    const int rows = 262144;
    cells.texts[1] = "A1+1";
    for (int r = 2; r <= rows; ++r)
        cells.texts[r] = "B" + std::to_string(r - 1) + "+SUM(A1:A3)";
    const uint64_t budget = 64 * uint64_t(rows) + 65536;
    workbook::Evaluator evaluator(cells, budget);
    for (int r = 1; r <= rows; ++r)
        evaluator.value(r, 2);
    EXPECT_DOUBLE_EQ(evaluator.value(rows, 2)->number, 6 + 255.0 * (rows - 1));
    EXPECT_LE(evaluator.work(), budget);
    // A chain read from its far end is followed to a depth, and no further.
    Cells reversed;
    for (int r = 1; r < rows; ++r)
        reversed.texts[r] = "B" + std::to_string(r + 1) + "+1";
    reversed.texts[rows] = "1";
    workbook::Evaluator fromTop(reversed, budget);
    for (int r = 1; r <= rows; ++r)
        fromTop.value(r, 2);
    EXPECT_FALSE(fromTop.value(1, 2));
    EXPECT_LE(fromTop.work(), budget);
}

// A result kept agrees with the one worked out to the 15 digits spreadsheets keep; two that
// differ are shown to as many digits as tell them apart; a formula over one Excel and LibreOffice
// give different values for is told as such.
TEST(FormulaValue, KeptResultsAgreeToFifteenDigitsAndDifferingOnesShowApart)
{
    EXPECT_TRUE(workbook::keptAgrees(n(0.115789473684211), n(11.0 / 95)));
    EXPECT_TRUE(workbook::keptAgrees(n(0.0999999999999996), n(10.1 - 10)));
    EXPECT_FALSE(workbook::keptAgrees(n(0.1), n(10.1 - 10)));
    EXPECT_FALSE(workbook::keptAgrees(n(0), n(1e-300)));
    const auto shown = workbook::shownApart(n(0.1), n(0.1 + 1e-17 * 3));
    EXPECT_NE(shown.first, shown.second);
    EXPECT_EQ(workbook::shownApart(n(0), n(1)), std::make_pair(u"0"_s, u"1"_s));
    Cells cells;
    cells.texts[9] = "B10+1";
    cells.texts[10] = "SUM(A1:A4)";
    cells.texts[11] = "A1+1";
    workbook::Evaluator evaluator(cells, 1 << 16);
    EXPECT_FALSE(evaluator.value(9, 2));
    EXPECT_TRUE(evaluator.disputed(9, 2));
    EXPECT_TRUE(evaluator.disputed(10, 2));
    EXPECT_TRUE(evaluator.value(11, 2));
    EXPECT_FALSE(evaluator.disputed(11, 2));
}

// A formula's text is passed over for the evaluator by the names of the functions it calls alone;
// a name within a text, or one it works out, keeps it.
TEST(FormulaValue, FormulasCallingOtherFunctionsArePassedOverByTheirNames)
{
    const struct
    {
        const char *formula;
        bool kept;
    } cases[] = {
        {"VLOOKUP(A1,A$1:A$9,1,FALSE)", false},
        {"SUM(A1:A3)+vlookup(1,A1:A2,1)", false},
        {"IF(A1>3,\"VLOOKUP(x)\",1)", true},
        {"_xlfn.IFERROR(A1/A7,round(A1,2))", true},
        {"A1*2", true},
        {"Sayfa1!A1+TODAY()", false},
    };
    for (const auto &c : cases)
        EXPECT_EQ(workbook::namesOnlyWorkedOutFunctions(c.formula), c.kept) << c.formula;
}
