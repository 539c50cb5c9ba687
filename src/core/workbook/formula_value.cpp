#include "core/workbook/formula_value.h"

#include "core/workbook/cells.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <utility>

namespace zepo::workbook {

namespace {

constexpr struct
{
    uint8_t code;
    const char *text;
} errors[] = {
    {NullError, "#NULL!"}, {DivisionError, "#DIV/0!"}, {ValueError, "#VALUE!"}, {ReferenceError, "#REF!"},
    {NameError, "#NAME?"}, {NumberError, "#NUM!"},     {NotAvailable, "#N/A"},
};

// The old format's numbers of the functions worked out, IFERROR's of the program's own past them.
namespace fn {
constexpr uint32_t If = 1, Sum = 4, Min = 6, Max = 7, Abs = 24, Round = 27, Mid = 31, Len = 32, True = 34,
                   False = 35, And = 36, Or = 37, Not = 38, Lower = 112, Upper = 113, Proper = 114,
                   Left = 115, Right = 116, Trim = 118, IsText = 127, IsNumber = 128, IsBlank = 129,
                   RoundUp = 212, RoundDown = 213, IfError = 1000;
}

bool wholeNumber(double x)
{
    return std::fabs(x) < 0x1p53 && x == std::trunc(x);
}

// Two numbers a spreadsheet takes for one: within the last four bits of either, as both programs
// compare them; two whole numbers only where they are one.
bool nearlyEqual(double a, double b)
{
    if (a == b)
        return true;
    if (a == 0 || b == 0)
        return false;
    const double d = std::fabs(a - b);
    if (!std::isfinite(d) || d >= std::fabs(a) * 0x1p-48 || d >= std::fabs(b) * 0x1p-48)
        return false;
    return !(wholeNumber(d) && wholeNumber(a) && wholeNumber(b));
}

// A sum or a difference that cancels to within its operands' last digits is 0, as spreadsheets
// make it: 0.1+0.2-0.3 is 0, not 5.55e-17.
double cancelled(double a, double b)
{
    if (((a < 0 && b > 0) || (a > 0 && b < 0)) && nearlyEqual(a, -b))
        return 0;
    return a + b;
}

// A number to 15 significant digits, as a spreadsheet keeps and shows it.
double fifteenDigits(double x)
{
    if (!std::isfinite(x) || x == 0)
        return x;
    char shown[40];
    std::snprintf(shown, sizeof shown, "%.15g", x);
    return std::strtod(shown, nullptr);
}

// A text whose order against another is the same in every language's sort: plain letters,
// digits and blanks alone.
bool plainOrder(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == ' ';
    });
}

// A text whose upper and lower case are the same in every language: no i, no I, nothing past ASCII.
bool plainCase(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) {
        const char16_t u = c.unicode();
        return u < 0x80 && u != 'i' && u != 'I';
    });
}

// Whether two texts that differ may be the same in some language's case: false where a letter
// differs in a way no case mapping undoes.
bool sameText(const QString &a, const QString &b)
{
    const auto ascii = [](const QString &s) {
        return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 0x80; });
    };
    if (a.size() != b.size())
        return !(ascii(a) && ascii(b));
    for (qsizetype i = 0; i < a.size(); ++i) {
        const char16_t x = a[i].unicode(), y = b[i].unicode();
        if (x == y || x >= 0x80 || y >= 0x80)
            continue;
        const char16_t lx = x >= 'A' && x <= 'Z' ? x + 32 : x, ly = y >= 'A' && y <= 'Z' ? y + 32 : y;
        if (lx != ly)
            return false;
    }
    return true;
}

bool hasSurrogates(const QString &s)
{
    return std::any_of(s.begin(), s.end(), [](QChar c) { return c.isSurrogate(); });
}

} // namespace

QString errorText(uint8_t code)
{
    for (const auto &e : errors)
        if (e.code == code)
            return QString::fromLatin1(e.text);
    return {};
}

int errorCode(std::string_view text)
{
    for (const auto &e : errors)
        if (text == e.text)
            return e.code;
    return -1;
}

namespace {
QString shownNumber(double number, int digits)
{
    if (std::isfinite(number) && number == std::floor(number) && std::fabs(number) < 1e15)
        return QString::number(qint64(number));
    return QString::number(number, 'g', digits);
}
} // namespace

std::pair<QString, QString> shownApart(const Value &a, const Value &b)
{
    std::pair<QString, QString> shown {a.shown(), b.shown()};
    // Two numbers the same to 15 digits are shown to as many as tell them apart.
    for (int digits = 16; shown.first == shown.second && digits <= 17; ++digits)
        if (a.kind == Value::Number && b.kind == Value::Number)
            shown = {QString::number(a.number, 'g', digits), QString::number(b.number, 'g', digits)};
    return shown;
}

QString Value::shown() const
{
    switch (kind) {
    case Empty:
        return QStringLiteral("(boş)");
    case Number:
        return shownNumber(number, 15);
    case Text:
        return u'"' + text + u'"';
    case Boolean:
        return number != 0 ? QStringLiteral("DOĞRU") : QStringLiteral("YANLIŞ");
    case Error:
        return errorText(uint8_t(number));
    }
    return {};
}

bool keptAgrees(const Value &kept, const Value &worked)
{
    // Both programs keep 0 for a formula that named an empty cell.
    if (worked.emptied)
        return kept.kind == Value::Number && kept.number == 0;
    switch (worked.kind) {
    case Value::Empty:
        return kept.kind == Value::Empty || (kept.kind == Value::Number && kept.number == 0)
            || (kept.kind == Value::Text && kept.text.isEmpty());
    case Value::Number:
        return kept.kind == Value::Number
            && (nearlyEqual(kept.number, worked.number)
                || fifteenDigits(kept.number) == fifteenDigits(worked.number));
    case Value::Text:
        // A writer may leave the empty text out.
        return (kept.kind == Value::Text && kept.text == worked.text)
            || (kept.kind == Value::Empty && worked.text.isEmpty());
    case Value::Boolean:
        return (kept.kind == Value::Boolean || kept.kind == Value::Number) && kept.number == worked.number;
    case Value::Error:
        return kept.kind == Value::Error && kept.number == worked.number;
    }
    return false;
}

bool namesOnlyWorkedOutFunctions(std::string_view formula)
{
    static constexpr std::string_view known[]
        = {"IF",   "SUM",   "MIN",   "MAX",    "ABS",      "ROUND",   "ROUNDUP", "ROUNDDOWN",    "MID",
           "LEN",  "TRUE",  "FALSE", "AND",    "OR",       "NOT",     "LOWER",   "UPPER",        "PROPER",
           "LEFT", "RIGHT", "TRIM",  "ISTEXT", "ISNUMBER", "ISBLANK", "IFERROR", "_XLFN.IFERROR"};
    const auto same = [](std::string_view name, std::string_view k) {
        return k.size() == name.size() && std::equal(k.begin(), k.end(), name.begin(), [](char a, char b) {
                   return a == std::toupper(static_cast<unsigned char>(b));
               });
    };
    bool quoted = false;
    size_t from = std::string_view::npos; // where the name before the character read starts
    for (size_t i = 0; i < formula.size(); ++i) {
        const char c = formula[i];
        if (c == '"') {
            quoted = !quoted;
            from = std::string_view::npos;
        } else if (quoted) {
            continue;
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.') {
            if (from == std::string_view::npos)
                from = i;
        } else {
            if (c == '(' && from != std::string_view::npos) {
                const std::string_view name = formula.substr(from, i - from);
                if (std::none_of(std::begin(known), std::end(known),
                                 [&](std::string_view k) { return same(name, k); }))
                    return false;
            }
            from = std::string_view::npos;
        }
    }
    return true;
}

bool &formulasWorkedOut()
{
    static bool on = true;
    return on;
}

bool mayStandIn(const Value &kept)
{
    return kept.kind == Value::Empty
        || ((kept.kind == Value::Number || kept.kind == Value::Boolean) && kept.number == 0)
        || (kept.kind == Value::Text && kept.text.isEmpty());
}

// A value on the stack, or a range of the sheet (a reference to one cell is a range of one).
struct Evaluator::Item
{
    Value value;
    bool range = false;
    int row = 0, column = 0, lastRow = 0, lastColumn = 0;
};

// The steps run over a stack; any step whose operands it does not take stops it, none given.
class Machine
{
public:
    using Entry = Evaluator::Item;
    explicit Machine(Evaluator &e)
        : m_e(e)
    {
    }

    std::optional<Value> run(const Steps &steps)
    {
        for (const Step &s : steps) {
            if (++m_e.m_work > m_e.m_budget || !step(s))
                return std::nullopt;
        }
        if (m_stack.size() != 1)
            return std::nullopt;
        return scalar(m_stack.back());
    }

private:
    bool step(const Step &s)
    {
        switch (s.kind) {
        case Step::Constant:
            m_stack.push_back({s.value});
            return true;
        case Step::Missing:
            m_stack.push_back({});
            m_missing.push_back(m_stack.size() - 1);
            return true;
        case Step::Cell:
            m_stack.push_back({{}, true, s.row, s.column, s.row, s.column});
            return true;
        case Step::Range:
            m_stack.push_back({{},
                               true,
                               std::min(s.row, s.lastRow),
                               std::min(s.column, s.lastColumn),
                               std::max(s.row, s.lastRow),
                               std::max(s.column, s.lastColumn)});
            return true;
        case Step::Operator:
            return s.op == Step::Plus || s.op == Step::Minus || s.op == Step::Percent ? unary(s.op)
                                                                                      : binary(s.op);
        case Step::Call:
            return call(s.function, s.arguments);
        }
        return false;
    }

    // An entry as one value: a range of one cell as its value; a larger one is not.
    std::optional<Value> scalar(const Entry &e)
    {
        if (!e.range)
            return e.value;
        if (e.row != e.lastRow || e.column != e.lastColumn)
            return std::nullopt;
        return m_e.cellValue(e.row, e.column);
    }

    std::optional<Entry> pop()
    {
        if (m_stack.empty())
            return std::nullopt;
        Entry e = std::move(m_stack.back());
        m_stack.pop_back();
        return e;
    }
    bool push(const std::optional<Value> &v)
    {
        if (!v)
            return false;
        m_stack.push_back({*v});
        return true;
    }

    // A number as an operator or a function of numbers takes it; a text is read by the language
    // of the program that worked it out, and is not taken here.
    static std::optional<Value> number(const Value &v)
    {
        switch (v.kind) {
        case Value::Empty:
            return Value::ofNumber(0);
        case Value::Number:
        case Value::Boolean:
            return Value::ofNumber(v.number);
        case Value::Error:
            return v;
        case Value::Text:
            return std::nullopt;
        }
        return std::nullopt;
    }
    // A text as & and a function of texts take it; a fraction and TRUE or FALSE show by the
    // language of the program, and are not taken here.
    static std::optional<Value> text(const Value &v)
    {
        switch (v.kind) {
        case Value::Empty:
            return Value::ofText({});
        case Value::Text:
        case Value::Error:
            return v;
        case Value::Number:
            if (v.number == std::floor(v.number) && std::fabs(v.number) < 1e15)
                return Value::ofText(QString::number(qint64(v.number)));
            return std::nullopt;
        case Value::Boolean:
            return std::nullopt;
        }
        return std::nullopt;
    }

    bool unary(Step::Op op)
    {
        const auto e = pop();
        const auto v = e ? scalar(*e) : std::nullopt;
        if (!v)
            return false;
        if (op == Step::Plus)
            return push(*v);
        const auto n = number(*v);
        if (!n || n->kind == Value::Error)
            return push(n);
        return push(Value::ofNumber(op == Step::Minus ? -n->number : n->number / 100));
    }

    static constexpr int unordered = 2; // texts told apart but not ordered
    static constexpr int caseOnly = 3; // texts the same but for case

    // Number < text < boolean to Excel, TRUE and FALSE 1 and 0 to LibreOffice (`asLibreOffice`);
    // the empty value is the other's 0, "" or FALSE; texts blind to case.
    static std::optional<int> compare(Value a, Value b, bool asLibreOffice)
    {
        if (a.kind == Value::Empty && b.kind == Value::Empty)
            return 0;
        const auto emptied = [](Value &v, Value::Kind as) {
            if (v.kind == Value::Empty)
                v = as == Value::Text ? Value::ofText({}) : Value {as, 0, {}};
        };
        emptied(a, b.kind);
        emptied(b, a.kind);
        if ((a.kind == Value::Boolean) != (b.kind == Value::Boolean)) {
            // A boolean is no text to either.
            if (a.kind == Value::Text || b.kind == Value::Text)
                return unordered;
            if (!asLibreOffice)
                return a.kind == Value::Boolean ? 1 : -1;
        }
        const auto rank = [](Value::Kind k) { return k == Value::Text ? 1 : 0; };
        if (rank(a.kind) != rank(b.kind))
            return rank(a.kind) < rank(b.kind) ? -1 : 1;
        if (a.kind == Value::Text) {
            if (a.text == b.text)
                return 0;
            if (plainCase(a.text) && plainCase(b.text) && plainOrder(a.text) && plainOrder(b.text)) {
                const int c = a.text.compare(b.text, Qt::CaseInsensitive);
                return c < 0 ? -1 : c > 0 ? 1 : caseOnly;
            }
            // Beyond ASCII, and for i and I, the case follows the language, and beyond plain
            // letters the order does: such texts are only told apart, where no case makes them one.
            return sameText(a.text, b.text) ? std::nullopt : std::optional<int>(unordered);
        }
        if (nearlyEqual(a.number, b.number))
            return 0;
        return a.number < b.number ? -1 : 1;
    }

    // TRUE or FALSE of a comparison by one program's rules; none where it is not worked out.
    std::optional<bool> compared(Step::Op op, const Value &a, const Value &b, bool asLibreOffice) const
    {
        // LibreOffice compares the empty result of a formula as the empty value, Excel as 0.
        const auto as = [&](const Value &v) { return v.emptied && asLibreOffice ? Value() : v; };
        const auto c = compare(as(a), as(b), asLibreOffice);
        if (!c)
            return std::nullopt;
        int o = *c;
        if (o == caseOnly) {
            if (m_e.m_rules == Evaluator::Rules::LibreOfficeCaseUnknown) {
                m_e.m_disputeSeen = true;
                return std::nullopt;
            }
            o = 0;
        }
        if (o == unordered && op != Step::Equal && op != Step::NotEqual)
            return std::nullopt;
        o = o == unordered ? 1 : o;
        return op == Step::Equal    ? o == 0
            : op == Step::NotEqual  ? o != 0
            : op == Step::Less      ? o < 0
            : op == Step::LessEqual ? o <= 0
            : op == Step::Greater   ? o > 0
                                    : o >= 0;
    }

    // Where Excel and LibreOffice give different values: LibreOffice's in a file it saved.
    bool byLibreOffice() const
    {
        return m_e.m_rules == Evaluator::Rules::LibreOffice
            || m_e.m_rules == Evaluator::Rules::LibreOfficeCaseUnknown;
    }
    // Excel's, in a file Gnumeric saved, which follows them.
    bool byExcel() const { return m_e.m_rules == Evaluator::Rules::Excel; }

    // A formula Excel and LibreOffice give different values for: not worked out, and told.
    bool dispute()
    {
        m_e.m_disputeSeen = true;
        return false;
    }

    bool binary(Step::Op op)
    {
        const auto e2 = pop(), e1 = pop();
        if (!e1 || !e2)
            return false;
        const auto a = scalar(*e1), b = scalar(*e2);
        if (!a || !b)
            return false;
        if (a->kind == Value::Error)
            return push(*a);
        if (b->kind == Value::Error)
            return push(*b);
        switch (op) {
        case Step::Join: {
            const auto x = text(*a), y = text(*b);
            if (!x || !y)
                return false;
            return push(Value::ofText(x->text + y->text));
        }
        case Step::Equal:
        case Step::NotEqual:
        case Step::Less:
        case Step::LessEqual:
        case Step::Greater:
        case Step::GreaterEqual: {
            const auto l = byExcel() ? std::nullopt : compared(op, *a, *b, true);
            if (byLibreOffice())
                return l && push(Value::ofBoolean(*l));
            const auto x = compared(op, *a, *b, false);
            if (byExcel())
                return x && push(Value::ofBoolean(*x));
            if (!l || !x)
                return false;
            if (*l != *x)
                return dispute();
            return push(Value::ofBoolean(*l));
        }
        default:
            break;
        }
        const auto x = number(*a), y = number(*b);
        if (!x || !y)
            return false;
        double r = 0;
        switch (op) {
        case Step::Add:
            r = cancelled(x->number, y->number);
            break;
        case Step::Subtract:
            r = cancelled(x->number, -y->number);
            break;
        case Step::Multiply:
            r = x->number * y->number;
            break;
        case Step::Divide:
            if (y->number == 0)
                return push(Value::ofError(DivisionError));
            r = x->number / y->number;
            break;
        case Step::Power:
            // 0^0 differs between the programs.
            if (x->number == 0 && y->number == 0)
                return false;
            r = std::pow(x->number, y->number);
            break;
        default:
            return false;
        }
        return push(std::isfinite(r) ? Value::ofNumber(r) : Value::ofError(NumberError));
    }

    // Each cell of a range given to `take`, `error` set at the first error; false where one is not
    // worked out, `take` refuses it, or the range would pass the work's bound.
    template<class Take> bool eachCell(const Entry &a, std::optional<Value> *error, Take take)
    {
        const uint64_t cells = uint64_t(a.lastRow - a.row + 1) * uint64_t(a.lastColumn - a.column + 1);
        if (cells > m_e.m_budget - std::min(m_e.m_budget, m_e.m_work))
            return false;
        for (int r = a.row; r <= a.lastRow; ++r)
            for (int c = a.column; c <= a.lastColumn; ++c) {
                ++m_e.m_work;
                const auto v = m_e.cellValue(r, c);
                if (!v)
                    return false;
                if (v->kind == Value::Error && !*error)
                    *error = *v;
                if (!take(*v))
                    return false;
            }
        return true;
    }

    // Each number of the arguments, ranges giving their numbers alone; false where one is not
    // worked out, `error` set at the first error. A cell's TRUE or FALSE, which Excel leaves out
    // and LibreOffice counts as 1 or 0, is taken only by LibreOffice's rules.
    bool numbers(std::vector<Entry> &args, std::vector<double> *out, std::optional<Value> *error)
    {
        for (Entry &a : args) {
            if (a.range) {
                if (!eachCell(a, error, [this, out](const Value &v) {
                        if (v.kind == Value::Number || (v.kind == Value::Boolean && byLibreOffice()))
                            out->push_back(v.number);
                        return v.kind != Value::Boolean || byLibreOffice() || byExcel() || dispute();
                    }))
                    return false;
                continue;
            }
            const auto n = number(a.value);
            if (!n)
                return false;
            if (n->kind == Value::Error && !*error)
                *error = *n;
            out->push_back(n->number);
        }
        return true;
    }

    // The truth of each argument for AND and OR, ranges giving their booleans and numbers.
    bool truths(std::vector<Entry> &args, std::vector<bool> *out, std::optional<Value> *error)
    {
        for (Entry &a : args) {
            if (a.range) {
                if (!eachCell(a, error, [out](const Value &v) {
                        if (v.kind == Value::Number || v.kind == Value::Boolean)
                            out->push_back(v.number != 0);
                        return true;
                    }))
                    return false;
                continue;
            }
            if (a.value.kind == Value::Error && !*error)
                *error = a.value;
            else if (a.value.kind == Value::Number || a.value.kind == Value::Boolean)
                out->push_back(a.value.number != 0);
            else
                return false;
        }
        return true;
    }

    bool call(uint32_t function, int count)
    {
        if (count < 0 || size_t(count) > m_stack.size())
            return false;
        std::vector<Entry> args(std::make_move_iterator(m_stack.end() - count),
                                std::make_move_iterator(m_stack.end()));
        const size_t first = m_stack.size() - size_t(count);
        std::vector<bool> missing(args.size());
        while (!m_missing.empty() && m_missing.back() >= first) {
            missing[m_missing.back() - first] = true;
            m_missing.pop_back();
        }
        m_stack.resize(first);
        // One argument as a value, a range of one cell as its value.
        const auto one = [&](size_t i) -> std::optional<Value> {
            if (i >= args.size() || missing[i])
                return std::nullopt;
            return scalar(args[i]);
        };
        switch (function) {
        case fn::True:
        case fn::False:
            return count == 0 && push(Value::ofBoolean(function == fn::True));
        case fn::If: {
            if (count < 2 || count > 3)
                return false;
            const auto c = one(0);
            if (!c || c->kind == Value::Text || c->kind == Value::Empty)
                return false;
            if (c->kind == Value::Error)
                return push(*c);
            const size_t chosen = c->number != 0 ? 1 : 2;
            if (chosen >= args.size())
                return push(Value::ofBoolean(false));
            if (missing[chosen])
                return push(Value::ofNumber(0));
            return push(one(chosen));
        }
        case fn::IfError: {
            if (count != 2)
                return false;
            const auto v = one(0);
            if (!v)
                return false;
            if (v->kind != Value::Error)
                return push(*v);
            return push(missing[1] ? std::optional<Value>(Value::ofNumber(0)) : one(1));
        }
        case fn::Not: {
            const auto v = count == 1 ? one(0) : std::nullopt;
            if (!v || v->kind == Value::Text)
                return false;
            return push(v->kind == Value::Error ? *v : Value::ofBoolean(v->number == 0));
        }
        case fn::And:
        case fn::Or: {
            if (count < 1 || std::find(missing.begin(), missing.end(), true) != missing.end())
                return false;
            std::vector<bool> each;
            std::optional<Value> error;
            if (!truths(args, &each, &error))
                return false;
            if (error)
                return push(*error);
            if (each.empty())
                return push(Value::ofError(ValueError));
            const bool r = function == fn::And
                ? std::all_of(each.begin(), each.end(), [](bool b) { return b; })
                : std::any_of(each.begin(), each.end(), [](bool b) { return b; });
            return push(Value::ofBoolean(r));
        }
        case fn::Sum:
        case fn::Min:
        case fn::Max: {
            if (count < 1 || std::find(missing.begin(), missing.end(), true) != missing.end())
                return false;
            std::vector<double> each;
            std::optional<Value> error;
            if (!numbers(args, &each, &error))
                return false;
            if (error)
                return push(*error);
            double r = 0;
            if (function == fn::Sum)
                r = sum(each);
            else if (!each.empty())
                r = function == fn::Min ? *std::min_element(each.begin(), each.end())
                                        : *std::max_element(each.begin(), each.end());
            return push(std::isfinite(r) ? Value::ofNumber(r) : Value::ofError(NumberError));
        }
        case fn::Abs:
        case fn::Round:
        case fn::RoundUp:
        case fn::RoundDown: {
            if (count != (function == fn::Abs ? 1 : 2))
                return false;
            std::optional<Value> x = one(0), d = function != fn::Abs ? one(1) : Value::ofNumber(0);
            x = x ? number(*x) : std::nullopt;
            d = d ? number(*d) : std::nullopt;
            if (!x || !d)
                return false;
            if (x->kind == Value::Error)
                return push(*x);
            if (d->kind == Value::Error)
                return push(*d);
            if (function == fn::Abs)
                return push(Value::ofNumber(std::fabs(x->number)));
            return push(rounded(x->number, d->number, function));
        }
        case fn::IsNumber:
        case fn::IsText:
        case fn::IsBlank: {
            const auto v = count == 1 ? one(0) : std::nullopt;
            if (!v)
                return false;
            const Value::Kind k = function == fn::IsNumber ? Value::Number
                : function == fn::IsText                   ? Value::Text
                                                           : Value::Empty;
            // TRUE is no number to Excel, and 1 to LibreOffice; the empty result of a formula 0 to
            // Excel, and no number to LibreOffice.
            if (function == fn::IsNumber && v->kind == Value::Boolean)
                return byLibreOffice() ? push(Value::ofBoolean(true))
                    : byExcel()        ? push(Value::ofBoolean(false))
                                       : dispute();
            if (function == fn::IsNumber && v->emptied)
                return byLibreOffice() ? push(Value::ofBoolean(false))
                    : byExcel()        ? push(Value::ofBoolean(true))
                                       : dispute();
            // ISBLANK of no reference: a value is never blank.
            if (function == fn::IsBlank && !args[0].range)
                return push(Value::ofBoolean(false));
            return push(Value::ofBoolean(v->kind == k));
        }
        case fn::Upper:
        case fn::Lower:
        case fn::Proper:
        case fn::Trim:
        case fn::Len: {
            auto v = count == 1 ? one(0) : std::nullopt;
            v = v ? text(*v) : std::nullopt;
            if (!v)
                return false;
            if (v->kind == Value::Error)
                return push(*v);
            QString &s = v->text;
            switch (function) {
            case fn::Upper:
            case fn::Lower:
            case fn::Proper:
                if (!plainCase(s))
                    return false;
                if (function == fn::Upper)
                    return push(Value::ofText(s.toUpper()));
                if (function == fn::Lower)
                    return push(Value::ofText(s.toLower()));
                for (qsizetype i = 0; i < s.size(); ++i)
                    s[i] = i > 0 && s[i - 1].isLetter() ? s[i].toLower() : s[i].toUpper();
                return push(*v);
            case fn::Trim:
                return push(Value::ofText(trimmed(s)));
            default:
                if (hasSurrogates(s))
                    return false;
                return push(Value::ofNumber(double(s.size())));
            }
        }
        case fn::Left:
        case fn::Right:
        case fn::Mid:
            return part(function, args, missing);
        }
        return false;
    }

    // Blanks at either end left out, and runs of them within made one.
    static QString trimmed(const QString &s)
    {
        QString out;
        bool blank = false;
        for (QChar c : s) {
            if (c == u' ') {
                blank = !out.isEmpty();
                continue;
            }
            if (blank)
                out += u' ';
            blank = false;
            out += c;
        }
        return out;
    }

    // Neumaier's sum, as LibreOffice adds up: the last number added apart, and a total that
    // cancels it to within its last digits 0.
    static double sum(const std::vector<double> &each)
    {
        double total = 0, error = 0, last = 0;
        const auto add = [&](double x) {
            const double t = total + x;
            error += std::fabs(total) >= std::fabs(x) ? (total - t) + x : (x - t) + total;
            total = t;
        };
        for (double n : each) {
            if (n == 0)
                continue;
            if (last != 0)
                add(last);
            last = n;
        }
        if (last == 0)
            return total + error;
        const double before = total + error;
        if (((last < 0 && before > 0) || (before < 0 && last > 0)) && nearlyEqual(last, -before))
            return 0;
        add(last);
        return total + error;
    }

    // ROUND half away from zero, ROUNDUP away from zero and ROUNDDOWN toward it, at `digits` places
    // of the number's 15 significant digits, as a spreadsheet rounds what it shows: 2.675 to two
    // places is 2.68, 1E+20 to -16 is itself, 5 to -17 is 0.
    static Value rounded(double x, double digits, uint32_t function)
    {
        if (!std::isfinite(x) || !std::isfinite(digits))
            return Value::ofError(NumberError);
        if (x == 0)
            return Value::ofNumber(0);
        char shown[40];
        std::snprintf(shown, sizeof shown, "%.14e", std::fabs(x)); // d.dddddddddddddde±x
        const int exponent = std::atoi(std::strchr(shown, 'e') + 1);
        std::string figures;
        for (const char *c = shown; *c && *c != 'e'; ++c)
            if (*c != '.')
                figures += *c;
        // The figures kept: those before the place rounded at.
        const double place = std::trunc(digits);
        const double placed = double(exponent) + 1 + place;
        if (placed >= double(figures.size()))
            return Value::ofNumber(std::copysign(std::strtod(shown, nullptr), x));
        const size_t kept = placed <= 0 ? 0 : size_t(placed);
        const std::string rest = placed < 0 ? std::string("0") : figures.substr(kept);
        const bool up = function == fn::Round ? rest[0] >= '5'
            : function == fn::RoundUp         ? rest.find_first_not_of('0') != std::string::npos || placed < 0
                                              : false;
        // The kept figures, one more where rounded up, at the place's power of ten.
        std::string whole = kept > 0 ? figures.substr(0, kept) : std::string("0");
        if (up) {
            size_t i = whole.size();
            for (; i > 0 && whole[i - 1] == '9'; --i)
                whole[i - 1] = '0';
            if (i == 0)
                whole.insert(whole.begin(), '1');
            else
                ++whole[i - 1];
        }
        if (-place > 400) // past any double
            return up ? Value::ofError(NumberError) : Value::ofNumber(0);
        const double r = std::strtod((whole + 'e' + std::to_string(int(-place))).c_str(), nullptr);
        return std::isfinite(r) ? Value::ofNumber(std::copysign(r, x)) : Value::ofError(NumberError);
    }

    // LEFT, RIGHT and MID.
    bool part(uint32_t function, std::vector<Entry> &args, const std::vector<bool> &missing)
    {
        const int count = int(args.size());
        if (function == fn::Mid ? count != 3 : count < 1 || count > 2)
            return false;
        if (std::find(missing.begin(), missing.end(), true) != missing.end())
            return false;
        std::vector<Value> v;
        for (size_t i = 0; i < args.size(); ++i) {
            auto x = scalar(args[i]);
            x = !x ? std::nullopt : i == 0 ? text(*x) : number(*x);
            if (!x)
                return false;
            if (x->kind == Value::Error)
                return push(*x);
            v.push_back(*x);
        }
        const QString &s = v[0].text;
        if (hasSurrogates(s))
            return false;
        if (function == fn::Mid) {
            const double from = std::trunc(v[1].number), n = std::trunc(v[2].number);
            if (from < 1 || n < 0)
                return push(Value::ofError(ValueError));
            if (from > double(s.size()))
                return push(Value::ofText({}));
            return push(Value::ofText(s.mid(qsizetype(from) - 1, qsizetype(std::min(n, double(s.size()))))));
        }
        const double n = count == 2 ? std::trunc(v[1].number) : 1;
        if (n < 0)
            return push(Value::ofError(ValueError));
        const qsizetype k = qsizetype(std::min(n, double(s.size())));
        return push(Value::ofText(function == fn::Left ? s.left(k) : s.right(k)));
    }

    Evaluator &m_e;
    std::vector<Entry> m_stack;
    std::vector<size_t> m_missing; // the places of the stack's arguments left out
};

bool Evaluator::disputed(int row, int column) const
{
    const auto it = m_memo.find(cellKey(row, column));
    return it != m_memo.end() && it->second.disputed;
}

std::optional<Value> Evaluator::cellValue(int row, int column)
{
    if (const auto it = m_memo.find(cellKey(row, column)); it != m_memo.end()) {
        m_disputeSeen = m_disputeSeen || it->second.disputed;
        return it->second.done ? it->second.value : std::nullopt; // busy: a circle
    }
    Value value;
    switch (m_sheet.cell(row, column, &value)) {
    case Sheet::Constant:
        return value;
    case Sheet::Formula:
        return this->value(row, column);
    case Sheet::Unworkable:
        return std::nullopt;
    }
    return std::nullopt;
}

std::optional<Value> Evaluator::value(int row, int column)
{
    const int64_t key = cellKey(row, column);
    if (const auto it = m_memo.find(key); it != m_memo.end()) {
        m_disputeSeen = m_disputeSeen || it->second.disputed;
        return it->second.done ? it->second.value : std::nullopt;
    }
    // A chain of references deeper than this is not followed.
    static constexpr int maxDepth = 256;
    if (m_depth >= maxDepth || m_work >= m_budget)
        return std::nullopt;
    m_memo[key].busy = true;
    std::optional<Value> worked;
    Steps steps;
    // Whether this formula, or one it follows, is one the programs give different values for.
    const bool outer = std::exchange(m_disputeSeen, false);
    if (m_sheet.steps(row, column, &steps)) {
        m_work += steps.size();
        ++m_depth;
        worked = Machine(*this).run(steps);
        --m_depth;
    }
    const bool disputed = !worked && m_disputeSeen;
    m_disputeSeen = outer || disputed;
    // A formula that names an empty cell gives 0, as both programs show it.
    if (worked && worked->kind == Value::Empty) {
        worked = Value::ofNumber(0);
        worked->emptied = true;
    }
    Memo &memo = m_memo[key];
    memo.busy = false;
    memo.done = true;
    memo.disputed = disputed;
    memo.value = worked;
    return worked;
}

} // namespace zepo::workbook
