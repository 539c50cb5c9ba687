#include "core/workbook/formula_kind.h"

#include "core/workbook/cells.h"
#include "core/workbook/formula_value.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace zepo::workbook {

namespace {

using uchar = unsigned char;

constexpr uint8_t branches = 0x80; // gives what its branches give
// A text that is empty only where each argument is the empty text: a number or a boolean shows as
// a text of its own.
constexpr uint8_t joins = 0x40;

// Functions whose result the analysis knows, by their number in the old format's function table
// (the newer ones, which that format names otherwise, numbered past it); kept sorted.
constexpr struct Function
{
    uint32_t number;
    const char *name;
    int8_t arguments; // -1: a count of their own
    uint8_t gives;
} functions[] = {
    {0, "COUNT", -1, GivesNumber},
    {1, "IF", -1, branches},
    {2, "ISNA", 1, GivesBoolean},
    {3, "ISERROR", 1, GivesBoolean},
    {4, "SUM", -1, GivesNumber},
    {5, "AVERAGE", -1, GivesNumber},
    {6, "MIN", -1, GivesNumber},
    {7, "MAX", -1, GivesNumber},
    {8, "ROW", -1, GivesNumber},
    {9, "COLUMN", -1, GivesNumber},
    {10, "NA", 0, 0}, // an error alone
    {13, "DOLLAR", -1, GivesText},
    {14, "FIXED", -1, GivesText},
    {19, "PI", 0, GivesNumber},
    {20, "SQRT", 1, GivesNumber},
    {21, "EXP", 1, GivesNumber},
    {22, "LN", 1, GivesNumber},
    {23, "LOG10", 1, GivesNumber},
    {24, "ABS", 1, GivesNumber},
    {25, "INT", 1, GivesNumber},
    {26, "SIGN", 1, GivesNumber},
    {27, "ROUND", 2, GivesNumber},
    {30, "REPT", 2, GivesText},
    {31, "MID", 3, GivesText},
    {32, "LEN", 1, GivesNumber},
    {33, "VALUE", 1, GivesNumber},
    {34, "TRUE", 0, GivesBoolean},
    {35, "FALSE", 0, GivesBoolean},
    {36, "AND", -1, GivesBoolean},
    {37, "OR", -1, GivesBoolean},
    {38, "NOT", 1, GivesBoolean},
    {39, "MOD", 2, GivesNumber},
    {48, "TEXT", 2, GivesText},
    {63, "RAND", 0, GivesNumber},
    {64, "MATCH", -1, GivesNumber},
    {65, "DATE", 3, GivesNumber},
    {66, "TIME", 3, GivesNumber},
    {67, "DAY", 1, GivesNumber},
    {68, "MONTH", 1, GivesNumber},
    {69, "YEAR", 1, GivesNumber},
    {70, "WEEKDAY", -1, GivesNumber},
    {71, "HOUR", 1, GivesNumber},
    {72, "MINUTE", 1, GivesNumber},
    {73, "SECOND", 1, GivesNumber},
    {74, "NOW", 0, GivesNumber},
    {76, "ROWS", 1, GivesNumber},
    {77, "COLUMNS", 1, GivesNumber},
    {82, "SEARCH", -1, GivesNumber},
    {100, "CHOOSE", -1, branches},
    {105, "ISREF", 1, GivesBoolean},
    {109, "LOG", -1, GivesNumber},
    {111, "CHAR", 1, GivesText},
    {112, "LOWER", 1, GivesText | joins},
    {113, "UPPER", 1, GivesText | joins},
    {114, "PROPER", 1, GivesText | joins},
    {115, "LEFT", -1, GivesText},
    {116, "RIGHT", -1, GivesText},
    {117, "EXACT", 2, GivesBoolean},
    {118, "TRIM", 1, GivesText},
    {119, "REPLACE", 4, GivesText},
    {120, "SUBSTITUTE", -1, GivesText},
    {121, "CODE", 1, GivesNumber},
    {124, "FIND", -1, GivesNumber},
    {126, "ISERR", 1, GivesBoolean},
    {127, "ISTEXT", 1, GivesBoolean},
    {128, "ISNUMBER", 1, GivesBoolean},
    {129, "ISBLANK", 1, GivesBoolean},
    {130, "T", 1, GivesText},
    {131, "N", 1, GivesNumber},
    {140, "DATEVALUE", 1, GivesNumber},
    {141, "TIMEVALUE", 1, GivesNumber},
    {162, "CLEAN", 1, GivesText},
    {169, "COUNTA", -1, GivesNumber},
    {183, "PRODUCT", -1, GivesNumber},
    {190, "ISNONTEXT", 1, GivesBoolean},
    {197, "TRUNC", -1, GivesNumber},
    {198, "ISLOGICAL", 1, GivesBoolean},
    {212, "ROUNDUP", 2, GivesNumber},
    {213, "ROUNDDOWN", 2, GivesNumber},
    {220, "DAYS360", -1, GivesNumber},
    {221, "TODAY", 0, GivesNumber},
    {227, "MEDIAN", -1, GivesNumber},
    {228, "SUMPRODUCT", -1, GivesNumber},
    {285, "FLOOR", 2, GivesNumber},
    {288, "CEILING", 2, GivesNumber},
    {336, "CONCATENATE", -1, GivesText | joins},
    {337, "POWER", 2, GivesNumber},
    {344, "SUBTOTAL", -1, GivesNumber},
    {345, "SUMIF", -1, GivesNumber},
    {346, "COUNTIF", 2, GivesNumber},
    {347, "COUNTBLANK", 1, GivesNumber},
    {1000, "IFERROR", -1, branches},
    {1001, "SUMIFS", -1, GivesNumber},
    {1002, "COUNTIFS", -1, GivesNumber},
    {1003, "AVERAGEIF", -1, GivesNumber},
    {1004, "AVERAGEIFS", -1, GivesNumber},
    {1005, "CONCAT", -1, GivesText | joins},
    {1006, "TEXTJOIN", -1, GivesText},
    {1007, "XOR", -1, GivesBoolean},
    {1008, "ISFORMULA", 1, GivesBoolean},
    {1009, "ISEVEN", 1, GivesBoolean},
    {1010, "ISODD", 1, GivesBoolean},
};
static_assert(std::is_sorted(std::begin(functions), std::end(functions),
                             [](const Function &a, const Function &b) { return a.number < b.number; }));
constexpr uint32_t functionIf = 1, functionIfError = 1000;

const Function *function(uint32_t number)
{
    const auto it = std::lower_bound(std::begin(functions), std::end(functions), number,
                                     [](const Function &f, uint32_t n) { return f.number < n; });
    return it != std::end(functions) && it->number == number ? &*it : nullptr;
}

// A function by its name as an .xlsx writes it, in any case, the prefix of a newer one aside.
const Function *functionByName(std::string_view name)
{
    for (const std::string_view prefix : {"_xlfn.", "_xlws."})
        if (name.size() > prefix.size()
            && std::equal(prefix.begin(), prefix.end(), name.begin(),
                          [](char a, char b) { return a == std::tolower(uchar(b)); }))
            name.remove_prefix(prefix.size());
    static const std::vector<const Function *> byName = [] {
        std::vector<const Function *> all;
        for (const Function &f : functions)
            all.push_back(&f);
        std::sort(all.begin(), all.end(),
                  [](const Function *a, const Function *b) { return std::string_view(a->name) < b->name; });
        return all;
    }();
    std::string upper(name);
    for (char &c : upper)
        c = char(std::toupper(uchar(c)));
    const auto it = std::lower_bound(byName.begin(), byName.end(), std::string_view(upper),
                                     [](const Function *f, std::string_view n) { return f->name < n; });
    return it != byName.end() && (*it)->name == upper ? *it : nullptr;
}

bool blank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool sameName(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(uchar(x)) == std::toupper(uchar(y));
           });
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && blank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && blank(s.back()))
        s.remove_suffix(1);
    return s;
}

// A formula's text read by the precedence of its operators, each operand, operator and function
// given to `sink` in the order the old format's tokens would put them. Anything it does not
// follow (an array of constants, a structured or external reference, a union, nesting past a
// bound) stops it, as does a sink's false.
template<class Sink> class TextFormula
{
public:
    TextFormula(std::string_view text, Sink &sink)
        : s(text)
        , sink(sink)
    {
    }
    bool read() { return comparison() && (skipBlanks(), at == s.size()); }

private:
    static constexpr int maxNesting = 64;

    void skipBlanks()
    {
        while (at < s.size() && blank(s[at]))
            ++at;
    }
    // The operator at the reader, taken when it is one of `ops`.
    bool take(std::string_view op)
    {
        skipBlanks();
        if (s.substr(at, op.size()) != op)
            return false;
        at += op.size();
        return true;
    }

    bool comparison()
    {
        if (!join())
            return false;
        for (;;) {
            static constexpr std::pair<std::string_view, Step::Op> ops[]
                = {{"<>", Step::NotEqual}, {"<=", Step::LessEqual}, {">=", Step::GreaterEqual},
                   {"=", Step::Equal},     {"<", Step::Less},       {">", Step::Greater}};
            const auto taken = std::find_if(std::begin(ops), std::end(ops),
                                            [this](const auto &op) { return take(op.first); });
            if (taken == std::end(ops))
                return true;
            if (!join() || !sink.op(taken->second))
                return false;
        }
    }
    bool join()
    {
        if (!sum())
            return false;
        while (take("&"))
            if (!sum() || !sink.op(Step::Join))
                return false;
        return true;
    }
    bool sum()
    {
        if (!product())
            return false;
        for (;;) {
            const Step::Op op = take("+") ? Step::Add : take("-") ? Step::Subtract : Step::Plus;
            if (op == Step::Plus)
                return true;
            if (!product() || !sink.op(op))
                return false;
        }
    }
    bool product()
    {
        if (!power())
            return false;
        for (;;) {
            const Step::Op op = take("*") ? Step::Multiply : take("/") ? Step::Divide : Step::Plus;
            if (op == Step::Plus)
                return true;
            if (!power() || !sink.op(op))
                return false;
        }
    }
    bool power()
    {
        if (!signed_())
            return false;
        while (take("^"))
            if (!signed_() || !sink.op(Step::Power))
                return false;
        return true;
    }
    bool signed_()
    {
        if (++depth > maxNesting)
            return false;
        bool read;
        if (take("-"))
            read = signed_() && sink.op(Step::Minus);
        else if (take("+"))
            read = signed_() && sink.op(Step::Plus);
        else
            read = percent();
        --depth;
        return read;
    }
    bool percent()
    {
        if (!primary())
            return false;
        while (take("%"))
            if (!sink.op(Step::Percent))
                return false;
        return true;
    }

    bool primary()
    {
        skipBlanks();
        if (at >= s.size())
            return false;
        const char c = s[at];
        if (c == '(') {
            ++at;
            return comparison() && take(")");
        }
        if (c == '"') {
            const size_t from = at;
            return string() && sink.text(s.substr(from, at - from));
        }
        if (c == '#') { // an error constant
            const size_t from = at;
            while (at < s.size() && (std::isalnum(uchar(s[at])) || std::strchr("#/!?", s[at])))
                ++at;
            return sink.error(s.substr(from, at - from));
        }
        const size_t from = at;
        if (!word())
            return false;
        const std::string_view name = s.substr(from, at - from);
        if (at < s.size() && s[at] == '(') {
            ++at;
            return call(name);
        }
        if (std::isdigit(uchar(name[0])) || name[0] == '.')
            return number(name);
        if (name.size() <= 5 && (sameName(name, "TRUE") || sameName(name, "FALSE")))
            return sink.boolean(sameName(name, "TRUE"));
        return sink.reference(name); // a reference or a name
    }

    // A text constant, its quotes doubled within.
    bool string()
    {
        for (++at; at < s.size(); ++at)
            if (s[at] == '"') {
                if (at + 1 < s.size() && s[at + 1] == '"')
                    ++at;
                else
                    return ++at, true;
            }
        return false;
    }

    // A name, a reference or a number: up to an operator, a parenthesis or a separator, a sheet's
    // name in single quotes whole. Brackets and braces stop the reading.
    bool word()
    {
        const size_t from = at;
        while (at < s.size()) {
            const char c = s[at];
            if (c == '\'') {
                for (++at; at < s.size() && !(s[at] == '\'' && (at + 1 >= s.size() || s[at + 1] != '\''));
                     ++at)
                    if (s[at] == '\'')
                        ++at;
                if (at >= s.size())
                    return false;
                ++at;
                continue;
            }
            if (c == '[' || c == ']' || c == '{' || c == '}')
                return false;
            if (blank(c) || std::strchr("+-*/^&=<>%(),;\"", c))
                break;
            ++at;
        }
        return at > from;
    }

    // A number, its exponent's sign read past; a row's range (1:3) is a reference.
    bool number(std::string_view name)
    {
        if (name.find(':') != std::string_view::npos)
            return sink.reference(name);
        const size_t from = at - name.size();
        const char last = name.back();
        if ((last == 'E' || last == 'e') && at < s.size() && (s[at] == '+' || s[at] == '-')) {
            ++at;
            while (at < s.size() && std::isdigit(uchar(s[at])))
                ++at;
        }
        return sink.number(s.substr(from, at - from));
    }

    // The arguments of a function, to its closing parenthesis; one left out stands for any.
    bool call(std::string_view name)
    {
        if (++depth > maxNesting)
            return false;
        int arguments = 0;
        if (!take(")")) {
            for (;;) {
                skipBlanks();
                const bool missing = at < s.size() && (s[at] == ',' || s[at] == ')');
                if (missing ? !sink.missing() : !comparison())
                    return false;
                ++arguments;
                if (take(")"))
                    break;
                if (!take(","))
                    return false;
            }
        }
        --depth;
        const Function *f = functionByName(name);
        // A function's number stands past every known one for a name it does not know.
        return sink.call(f ? f->number : UINT32_MAX, arguments);
    }

    std::string_view s;
    Sink &sink;
    size_t at = 0;
    int depth = 0;
};

// What a formula's text can give: its operands' and operators' kinds on a stack.
struct KindSink
{
    const ReferenceKinds &references;
    KindStack stack;

    bool text(std::string_view quoted) { return stack.operand(GivesText, quoted.size() == 2); }
    bool number(std::string_view) { return stack.operand(GivesNumber); }
    bool boolean(bool) { return stack.operand(GivesBoolean); }
    bool error(std::string_view) { return stack.operand(0); }
    bool reference(std::string_view name)
    {
        return stack.operand(references ? references(name) : uint8_t(GivesAny));
    }
    bool missing() { return stack.operand(GivesAny); }
    bool op(Step::Op op)
    {
        switch (op) {
        case Step::Join:
            return stack.apply(Operator::Join);
        case Step::Equal:
        case Step::NotEqual:
        case Step::Less:
        case Step::LessEqual:
        case Step::Greater:
        case Step::GreaterEqual:
            return stack.apply(Operator::Comparison);
        case Step::Plus:
            return stack.apply(Operator::Plus);
        case Step::Minus:
        case Step::Percent:
            return stack.apply(Operator::Minus);
        default:
            return stack.apply(Operator::Arithmetic);
        }
    }
    bool call(uint32_t function, int arguments) { return stack.call(function, arguments); }
};

// A formula's text as the evaluator's steps: references of the sheet's own cells and ranges
// alone, functions the evaluator knows alone.
struct StepSink
{
    std::string_view sheet;
    Steps &steps;

    bool text(std::string_view quoted)
    {
        std::string t;
        for (size_t i = 1; i + 1 < quoted.size(); ++i) {
            t += quoted[i];
            if (quoted[i] == '"')
                ++i;
        }
        return constant(Value::ofText(QString::fromStdString(t)));
    }
    bool number(std::string_view literal)
    {
        const std::string t(literal);
        char *end = nullptr;
        const double n = std::strtod(t.c_str(), &end);
        return end == t.c_str() + t.size() && std::isfinite(n) && constant(Value::ofNumber(n));
    }
    bool boolean(bool b) { return constant(Value::ofBoolean(b)); }
    bool error(std::string_view text)
    {
        const int code = errorCode(text);
        return code >= 0 && constant(Value::ofError(uint8_t(code)));
    }
    bool reference(std::string_view name)
    {
        Step s;
        const size_t colon = name.find(':');
        const auto first = cellReference(name.substr(0, colon), sheet);
        if (!first)
            return false;
        s.kind = Step::Cell;
        s.row = s.lastRow = first->row;
        s.column = s.lastColumn = first->column;
        if (colon != std::string_view::npos) {
            const auto last = cellReference(name.substr(colon + 1));
            if (!last)
                return false;
            s.kind = Step::Range;
            s.lastRow = last->row;
            s.lastColumn = last->column;
        }
        steps.push_back(std::move(s));
        return true;
    }
    bool missing()
    {
        steps.push_back({Step::Missing});
        return true;
    }
    bool op(Step::Op op)
    {
        Step s;
        s.kind = Step::Operator;
        s.op = op;
        steps.push_back(std::move(s));
        return true;
    }
    bool call(uint32_t function, int arguments)
    {
        Step s;
        s.kind = Step::Call;
        s.function = function;
        s.arguments = arguments;
        steps.push_back(std::move(s));
        return function != UINT32_MAX;
    }
    bool constant(Value v)
    {
        Step s;
        s.value = std::move(v);
        steps.push_back(std::move(s));
        return true;
    }
};

} // namespace

bool KindStack::replace(size_t n, uint8_t kind, bool emptyText)
{
    if (size < n || size - n >= kinds.size())
        return false;
    size -= n;
    empty[size] = emptyText && (kind & GivesText);
    kinds[size++] = kind;
    return true;
}

bool KindStack::operand(uint8_t kind, bool emptyText)
{
    return replace(0, kind, emptyText);
}

bool KindStack::apply(Operator op)
{
    switch (op) {
    case Operator::Arithmetic:
        return replace(2, GivesNumber);
    case Operator::Comparison:
        return replace(2, GivesBoolean);
    case Operator::Join:
        return size >= 2 && replace(2, GivesText, empty[size - 2] && empty[size - 1]);
    case Operator::Reference:
        return replace(2, GivesAny);
    case Operator::Plus:
        return size > 0;
    case Operator::Minus:
        return replace(1, GivesNumber);
    }
    return false;
}

bool KindStack::call(uint32_t number, int arguments)
{
    if (arguments < 0 || size < size_t(arguments))
        return false;
    const size_t first = size - size_t(arguments);
    const Function *f = function(number);
    uint8_t result = f ? f->gives : uint8_t(GivesAny);
    bool emptyText = true;
    if (result == branches) {
        // IF's and CHOOSE's branches after the first argument, IF's missing one FALSE;
        // IFERROR's both.
        result = number == functionIf && arguments == 2 ? GivesBoolean : 0;
        emptyText = false;
        for (int i = number == functionIfError ? 0 : 1; i < arguments; ++i) {
            result |= kinds[first + size_t(i)];
            emptyText = emptyText || empty[first + size_t(i)];
        }
        if (arguments < 2)
            result = GivesAny, emptyText = true;
    } else if (result & joins) {
        result &= uint8_t(~joins);
        emptyText = true;
        for (size_t i = first; i < size; ++i)
            emptyText = emptyText && empty[i];
    }
    return replace(size_t(arguments), result, emptyText);
}

int fixedArguments(uint32_t number)
{
    const Function *f = function(number);
    return f ? f->arguments : -1;
}

bool givesNoText(uint32_t number)
{
    const Function *f = function(number);
    return f && (f->gives == GivesNumber || f->gives == GivesBoolean);
}

uint8_t formulaGives(std::string_view formula, const ReferenceKinds &references)
{
    KindSink sink {references, {}};
    return TextFormula(formula, sink).read() ? sink.stack.result() : uint8_t(GivesAny);
}

bool formulaGivesEmptyText(std::string_view formula)
{
    const ReferenceKinds none;
    KindSink sink {none, {}};
    return !TextFormula(formula, sink).read() || sink.stack.emptyText();
}

bool formulaSteps(std::string_view formula, std::string_view sheet, Steps *steps)
{
    steps->clear();
    StepSink sink {sheet, *steps};
    return TextFormula(formula, sink).read();
}

std::optional<bool> booleanConstant(std::string_view formula)
{
    formula = trimmed(formula);
    if (formula.ends_with(')')) {
        formula = trimmed(formula.substr(0, formula.size() - 1));
        if (!formula.ends_with('('))
            return std::nullopt;
        formula = trimmed(formula.substr(0, formula.size() - 1));
    }
    if (sameName(formula, "TRUE"))
        return true;
    if (sameName(formula, "FALSE"))
        return false;
    return std::nullopt;
}

std::optional<CellAt> formulaReference(std::string_view formula, std::string_view sheet)
{
    return cellReference(trimmed(formula), sheet);
}

std::optional<CellAt> cellReference(std::string_view formula, std::string_view sheet)
{
    // The sheet's own name before it, quoted where it is written so, its quotes doubled within.
    if (const size_t bang = formula.rfind('!'); bang != std::string_view::npos) {
        std::string_view named = formula.substr(0, bang);
        std::string unquoted;
        if (named.size() >= 2 && named.front() == '\'' && named.back() == '\'') {
            named = named.substr(1, named.size() - 2);
            for (size_t i = 0; i < named.size(); ++i) {
                unquoted += named[i];
                if (named[i] == '\'' && i + 1 < named.size() && named[i + 1] == '\'')
                    ++i;
            }
            named = unquoted;
        }
        if (sheet.empty() || !sameName(named, sheet))
            return std::nullopt;
        formula.remove_prefix(bang + 1);
    }
    size_t at = 0;
    const auto dollar = [&] {
        if (at < formula.size() && formula[at] == '$')
            ++at;
    };
    int row = 0, column = 0;
    dollar();
    const size_t letters = at;
    for (; at < formula.size() && std::isalpha(uchar(formula[at])) && column <= sheetColumns; ++at)
        column = column * 26 + (std::toupper(uchar(formula[at])) - 'A' + 1);
    if (at == letters)
        return std::nullopt;
    dollar();
    const size_t digits = at;
    for (; at < formula.size() && std::isdigit(uchar(formula[at])) && row <= sheetRows; ++at)
        row = row * 10 + (formula[at] - '0');
    if (at == digits || at != formula.size() || !inSheet(row, column))
        return std::nullopt;
    return CellAt {row, column};
}

} // namespace zepo::workbook
