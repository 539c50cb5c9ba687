// The common formulas worked out by the reader itself, from the steps both readers give of a
// formula: what it gives, against what the file kept, tells a result the writer never worked out.
// A formula of anything else (another sheet, a name, a volatile or lookup function, an array, a
// text whose case or sort order depends on the language) is not worked out.
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <utility>
#include <unordered_map>
#include <vector>

namespace zepo::workbook {

// Errors by the codes an old workbook keeps them with.
enum ErrorCode : uint8_t {
    NullError = 0x00,
    DivisionError = 0x07,
    ValueError = 0x0F,
    ReferenceError = 0x17,
    NameError = 0x1D,
    NumberError = 0x24,
    NotAvailable = 0x2A,
};
// "#DIV/0!" for DivisionError; empty for a code of none.
QString errorText(uint8_t code);
// The code of an error as a cell writes it; -1 for none.
int errorCode(std::string_view text);

struct Value
{
    enum Kind : uint8_t { Empty, Number, Text, Boolean, Error };
    Kind kind = Empty;
    double number = 0; // a Number's; a Boolean's 0 or 1; an Error's code
    QString text;
    // A formula's result where it named an empty cell: the number 0 to arithmetic, "0" to text,
    // and to LibreOffice's comparisons and ISNUMBER the empty value.
    bool emptied = false;

    static Value ofNumber(double n) { return {Number, n, {}}; }
    static Value ofText(QString t) { return {Text, 0, std::move(t)}; }
    static Value ofBoolean(bool b) { return {Boolean, b ? 1.0 : 0.0, {}}; }
    static Value ofError(uint8_t code) { return {Error, double(code), {}}; }
    // A cell's text as a reader keeps it: an error cell's is its error's text.
    static Value ofCellText(const QString &t)
    {
        const int code = errorCode(t.toStdString());
        return code >= 0 ? ofError(uint8_t(code)) : ofText(t);
    }
    // As the spreadsheet shows it in a message: 5, "metin", TRUE, #DIV/0!, (boş).
    QString shown() const;
};
// Two values as a message shows them side by side: numbers the same to 15 digits to as many as
// tell them apart.
std::pair<QString, QString> shownApart(const Value &a, const Value &b);

// One step of a formula in reverse Polish order.
struct Step
{
    enum Kind : uint8_t {
        Constant, // `value`
        Cell, // of the formula's own sheet, rows and columns from 1
        Range, // of its own sheet: row..lastRow, column..lastColumn
        Missing, // an argument left out
        Operator, // `op` of one or two operands
        Call, // the function `function` (the old format's number) of `arguments`
    };
    // Operators by what they do.
    enum Op : uint8_t {
        Add,
        Subtract,
        Multiply,
        Divide,
        Power,
        Join,
        Equal,
        NotEqual,
        Less,
        LessEqual,
        Greater,
        GreaterEqual,
        Plus,
        Minus,
        Percent
    };
    Kind kind = Constant;
    Op op = Add;
    int arguments = 0;
    uint32_t function = 0;
    int row = 0, column = 0, lastRow = 0, lastColumn = 0;
    Value value;
};
using Steps = std::vector<Step>;

// The steps of a formula as an .xlsx keeps it (no leading =) in the sheet `sheet`; false where it
// holds anything but what the evaluator works out.
bool formulaSteps(std::string_view formula, std::string_view sheet, Steps *steps);
// False where the formula's text calls a function the evaluator does not work out: told from the
// names alone, so that a sheet of lookups costs a glance at each.
bool namesOnlyWorkedOutFunctions(std::string_view formula);

// A sheet's formulas worked out, each once, a cell's value asked for as often as wanted. The
// work is bounded by a budget set from the sheet's size: past it, nothing more is worked out.
class Evaluator
{
public:
    // What a cell holds: the value of a cell of no formula, or a formula and its steps.
    struct Sheet
    {
        virtual ~Sheet() = default;
        enum Holds { Constant, Formula, Unworkable };
        // Constant: `value` set; Unworkable: a formula or a value not worked with.
        virtual Holds cell(int row, int column, Value *value) = 0;
        // A formula's steps; false where it has none the evaluator works out.
        virtual bool steps(int row, int column, Steps *steps) = 0;
    };

    // Whose rules the results follow where Excel's and LibreOffice's differ: both (a formula
    // they give different values for is disputed), LibreOffice's, of a file it saved, or Excel's,
    // of one Gnumeric saved, which follows them. A document LibreOffice keeps in its own format
    // may tell texts apart by case, which its .xlsx does not say: there a comparison of texts the
    // same but for case is not worked out.
    enum class Rules : uint8_t { Both, LibreOffice, LibreOfficeCaseUnknown, Excel };
    Evaluator(Sheet &sheet, uint64_t budget, Rules rules = Rules::Both)
        : m_sheet(sheet)
        , m_budget(budget)
        , m_rules(rules)
    {
    }
    // The work a sheet of `cells` values and formulas may take: linear in its size, so that a
    // crafted sheet cannot keep the reader busy.
    static uint64_t budgetFor(uint64_t cells) { return 64 * cells + 65536; }
    // What the formula in a cell gives; none where it is not worked out.
    std::optional<Value> value(int row, int column);
    // Whether the formula in a cell was not worked out as Excel and LibreOffice give different
    // values for it (TRUE and FALSE in a sum, or against a number), or for one it follows; by
    // LibreOffice's rules, as its document may tell texts apart by case.
    bool disputed(int row, int column) const;
    // The work done, in steps and cells of ranges looked at.
    uint64_t work() const { return m_work; }

private:
    struct Item; // a value or a range on the stack
    std::optional<Value> cellValue(int row, int column);
    std::optional<Value> run(const Steps &steps);

    Sheet &m_sheet;
    uint64_t m_budget, m_work = 0;
    Rules m_rules;
    int m_depth = 0;
    bool m_disputeSeen = false; // in the formula being worked out
    struct Memo
    {
        bool busy = false, done = false, disputed = false;
        std::optional<Value> value;
    };
    std::unordered_map<int64_t, Memo> m_memo;
    friend class Machine;
};

// Whether the readers work formulas out at all: on, but for a benchmark that weighs what it costs.
bool &formulasWorkedOut();

// Whether a result kept agrees with the one worked out: numbers to the 15 digits a spreadsheet
// keeps, texts exactly, TRUE and FALSE kept as themselves or as 1 and 0, the empty result as 0,
// the empty text or nothing.
bool keptAgrees(const Value &kept, const Value &worked);
// Whether a result kept may be what a writer keeps in place of any: nothing, 0, the empty text or
// FALSE.
bool mayStandIn(const Value &kept);

} // namespace zepo::workbook
