#include "core/workbook/xls_formula.h"

#include "core/workbook/formula_kind.h"
#include "core/workbook/formula_value.h"

#include <QString>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

namespace zepo::xls {

namespace {

using namespace workbook;

namespace ptg {
constexpr uint8_t exp = 0x01, tbl = 0x02, add = 0x03, sub = 0x04, mul = 0x05, div = 0x06, power = 0x07,
                  concat = 0x08, lt = 0x09, le = 0x0A, eq = 0x0B, ge = 0x0C, gt = 0x0D, ne = 0x0E,
                  isect = 0x0F, unionOf = 0x10, range = 0x11, uplus = 0x12, uminus = 0x13, percent = 0x14,
                  paren = 0x15, missArg = 0x16, str = 0x17, attr = 0x19, err = 0x1C, boolean = 0x1D,
                  integer = 0x1E, number = 0x1F;
// Operand and function tokens, by their low five bits once the class (reference, value, array) is
// taken off.
constexpr uint8_t array = 0x00, func = 0x01, funcVar = 0x02, name = 0x03, ref = 0x04, area = 0x05,
                  memArea = 0x06, memErr = 0x07, memNoMem = 0x08, memFunc = 0x09, refErr = 0x0A,
                  areaErr = 0x0B, refN = 0x0C, areaN = 0x0D, nameX = 0x19, ref3d = 0x1A, area3d = 0x1B,
                  refErr3d = 0x1C, areaErr3d = 0x1D;
} // namespace ptg

namespace attr {
constexpr uint8_t semi = 0x01, ifJump = 0x02, choose = 0x04, jump = 0x08, sum = 0x10, baxcel = 0x20,
                  baxcelSemi = 0x21, space = 0x40, spaceSemi = 0x41;
}

enum class Result {
    Passed, // leaves the result as it is
    NoText,
    MaybeText,
};

struct Token
{
    size_t size = 0; // 0: unknown, or running past the end
    Result result = Result::MaybeText;
};

class Reader
{
public:
    Reader(std::string_view tokens, bool biff8)
        : m_t(tokens)
        , m_biff8(biff8)
    {
    }

    // The token at `at`, which is inside the expression.
    Token at(size_t at) const
    {
        const uint8_t id = byte(at);
        if (id >= 0x20)
            return operand(at, id);
        switch (id) {
        case ptg::exp:
        case ptg::tbl:
            return fixed(at, 5, Result::MaybeText);
        case ptg::uplus: // passes its operand on, a text too
        case ptg::concat:
        case ptg::missArg:
        case ptg::isect:
        case ptg::unionOf:
        case ptg::range:
            return fixed(at, 1, Result::MaybeText);
        case ptg::add:
        case ptg::sub:
        case ptg::mul:
        case ptg::div:
        case ptg::power:
        case ptg::lt:
        case ptg::le:
        case ptg::eq:
        case ptg::ge:
        case ptg::gt:
        case ptg::ne:
        case ptg::uminus:
        case ptg::percent:
            return fixed(at, 1, Result::NoText);
        case ptg::paren:
            return fixed(at, 1, Result::Passed);
        case ptg::str:
            return string(at);
        case ptg::attr:
            return attribute(at);
        case ptg::err:
        case ptg::boolean:
            return fixed(at, 2, Result::NoText);
        case ptg::integer:
            return fixed(at, 3, Result::NoText);
        case ptg::number:
            return fixed(at, 9, Result::NoText);
        }
        return {};
    }

private:
    uint8_t byte(size_t at) const { return uint8_t(m_t[at]); }
    uint32_t u16(size_t at) const { return uint32_t(byte(at)) | uint32_t(byte(at + 1)) << 8; }
    bool holds(size_t at, size_t size) const { return size <= m_t.size() - at; }

    Token fixed(size_t at, size_t size, Result result) const
    {
        return holds(at, size) ? Token {size, result} : Token {};
    }

    // A counted string: in BIFF8 with a flags byte telling one- or two-byte characters, before it
    // in the writer's code page.
    Token string(size_t at) const
    {
        if (!m_biff8)
            return holds(at, 2) ? fixed(at, 2 + size_t(byte(at + 1)), Result::MaybeText) : Token {};
        if (!holds(at, 3))
            return {};
        const uint8_t flags = byte(at + 2);
        if (flags & ~1u) // rich or phonetic runs have no place in a formula
            return {};
        return fixed(at, 3 + size_t(byte(at + 1)) * (flags & 1 ? 2 : 1), Result::MaybeText);
    }

    Token attribute(size_t at) const
    {
        if (!holds(at, 4))
            return {};
        switch (byte(at + 1)) {
        case attr::semi:
        case attr::space:
        case attr::spaceSemi:
            return {4, Result::Passed};
        case attr::sum:
            return {4, Result::NoText};
        case attr::choose: // a jump table of one offset per choice and one past them all
            return fixed(at, 4 + (size_t(u16(at + 2)) + 1) * 2, Result::MaybeText);
        case attr::ifJump:
        case attr::jump:
        case attr::baxcel:
        case attr::baxcelSemi:
            return {4, Result::MaybeText};
        }
        return {};
    }

    // BIFF5 keeps a column in one byte and a 3-D reference's sheets apart from its link.
    Token operand(size_t at, uint8_t id) const
    {
        if (id >= 0x80)
            return {};
        const auto sized = [&](size_t biff8, size_t biff5) {
            return fixed(at, m_biff8 ? biff8 : biff5, Result::MaybeText);
        };
        switch (id & 0x1F) {
        case ptg::array: // its values come after the whole expression
            return sized(8, 8);
        case ptg::func:
            return holds(at, 3) ? Token {3, result(u16(at + 1))} : Token {};
        case ptg::funcVar: // an index with its top bit set, a command of the macro language, is in no list
            return holds(at, 4) ? Token {4, result(u16(at + 2))} : Token {};
        case ptg::name:
            return sized(5, 15);
        case ptg::ref:
        case ptg::refErr:
        case ptg::refN:
            return sized(5, 4);
        case ptg::area:
        case ptg::areaErr:
        case ptg::areaN:
            return sized(9, 7);
        case ptg::memArea: // the tokens of the reference they stand for follow
        case ptg::memErr:
        case ptg::memNoMem:
            return sized(7, 7);
        case ptg::memFunc:
            return sized(3, 3);
        case ptg::nameX:
            return sized(7, 25);
        case ptg::ref3d:
        case ptg::refErr3d:
            return sized(7, 18);
        case ptg::area3d:
        case ptg::areaErr3d:
            return sized(11, 21);
        }
        return {};
    }

    static Result result(uint32_t function)
    {
        return workbook::givesNoText(function) ? Result::NoText : Result::MaybeText;
    }

public:
    // What the token at `at`, read as `token`, does to the stack of values the expression works
    // on; false where that cannot be told (a shared formula, a token of another reference's
    // memory, a function whose arguments are not counted here) or the stack runs short.
    bool apply(size_t at, KindStack &stack) const
    {
        const uint8_t id = byte(at);
        if (id >= 0x20) {
            switch (id & 0x1F) {
            case ptg::func:
                return stack.call(u16(at + 1), workbook::fixedArguments(u16(at + 1)));
            case ptg::funcVar:
                return !(u16(at + 2) & 0x8000) && stack.call(u16(at + 2), byte(at + 1) & 0x7F);
            case ptg::memArea:
            case ptg::memErr:
            case ptg::memNoMem:
            case ptg::memFunc:
                return false;
            case ptg::refErr: // a reference the file could not keep: #REF!
            case ptg::areaErr:
            case ptg::refErr3d:
            case ptg::areaErr3d:
                return stack.operand(0);
            }
            return stack.operand(GivesAny); // a reference, a name or an array of values
        }
        switch (id) {
        case ptg::exp:
        case ptg::tbl:
            return false;
        case ptg::concat:
            return stack.apply(Operator::Join);
        case ptg::isect:
        case ptg::unionOf:
        case ptg::range:
            return stack.apply(Operator::Reference);
        case ptg::add:
        case ptg::sub:
        case ptg::mul:
        case ptg::div:
        case ptg::power:
            return stack.apply(Operator::Arithmetic);
        case ptg::lt:
        case ptg::le:
        case ptg::eq:
        case ptg::ge:
        case ptg::gt:
        case ptg::ne:
            return stack.apply(Operator::Comparison);
        case ptg::uplus:
        case ptg::paren:
            return stack.apply(Operator::Plus);
        case ptg::uminus:
        case ptg::percent:
            return stack.apply(Operator::Minus);
        case ptg::missArg:
            return stack.operand(GivesAny);
        case ptg::str:
            return stack.operand(GivesText, byte(at + 1) == 0);
        case ptg::attr:
            return byte(at + 1) != attr::sum || stack.apply(Operator::Minus);
        case ptg::err:
            return stack.operand(0);
        case ptg::boolean:
            return stack.operand(GivesBoolean);
        case ptg::integer:
        case ptg::number:
            return stack.operand(GivesNumber);
        }
        return false;
    }

private:
    std::string_view m_t;
    bool m_biff8;
};

} // namespace

bool givesNoText(std::string_view tokens, bool biff8)
{
    const Reader reader(tokens, biff8);
    Result last = Result::MaybeText;
    for (size_t at = 0; at < tokens.size();) {
        const Token token = reader.at(at);
        if (!token.size)
            return false;
        at += token.size;
        if (token.result != Result::Passed)
            last = token.result;
    }
    return last == Result::NoText;
}

namespace {
// The expression's tokens put on `stack`; false where it cannot be followed to its end.
bool follow(std::string_view tokens, bool biff8, KindStack &stack)
{
    const Reader reader(tokens, biff8);
    for (size_t at = 0; at < tokens.size();) {
        const Token token = reader.at(at);
        if (!token.size || !reader.apply(at, stack))
            return false;
        at += token.size;
    }
    return true;
}
} // namespace

uint8_t formulaGives(std::string_view tokens, bool biff8)
{
    KindStack stack;
    return follow(tokens, biff8, stack) ? stack.result() : uint8_t(GivesAny);
}

bool givesOnlyText(std::string_view tokens, bool biff8)
{
    return formulaGives(tokens, biff8) == GivesText;
}

bool givesEmptyText(std::string_view tokens, bool biff8)
{
    KindStack stack;
    return !follow(tokens, biff8, stack) || stack.emptyText();
}

std::optional<CellReference> singleReference(std::string_view tokens, bool biff8)
{
    const Reader reader(tokens, biff8);
    std::optional<size_t> found;
    for (size_t at = 0; at < tokens.size();) {
        const Token token = reader.at(at);
        if (!token.size)
            return std::nullopt;
        if (token.result != Result::Passed) { // spaces and parentheses aside, one token only
            if (found)
                return std::nullopt;
            found = at;
        }
        at += token.size;
    }
    if (!found)
        return std::nullopt;
    const auto u16
        = [&](size_t at) { return uint32_t(uint8_t(tokens[at])) | uint32_t(uint8_t(tokens[at + 1])) << 8; };
    const size_t at = *found;
    const uint8_t id = uint8_t(tokens[at]);
    // The row's or column's top two bits tell whether it is relative; the cell is the same.
    if (id < 0x20 || id >= 0x80)
        return std::nullopt;
    if ((id & 0x1F) == ptg::ref)
        return biff8 ? CellReference {u16(at + 1), u16(at + 3) & 0x3FFF}
                     : CellReference {u16(at + 1) & 0x3FFF, uint8_t(tokens[at + 3])};
    if ((id & 0x1F) == ptg::ref3d && biff8)
        return CellReference {u16(at + 3), u16(at + 5) & 0x3FFF, int32_t(u16(at + 1))};
    return std::nullopt;
}

bool formulaSteps(std::string_view tokens, bool biff8, workbook::Steps *steps)
{
    using namespace workbook;
    steps->clear();
    const Reader reader(tokens, biff8);
    const auto byte = [&](size_t at) { return uint8_t(tokens[at]); };
    const auto u16 = [&](size_t at) { return uint32_t(byte(at)) | uint32_t(byte(at + 1)) << 8; };
    const auto add = [&](Step::Kind kind) -> Step & {
        steps->emplace_back();
        steps->back().kind = kind;
        return steps->back();
    };
    const auto op = [&](Step::Op o) { add(Step::Operator).op = o; };
    for (size_t at = 0; at < tokens.size();) {
        const Token token = reader.at(at);
        if (!token.size)
            return false;
        const uint8_t id = byte(at);
        if (id >= 0x20) {
            switch (id & 0x1F) {
            case ptg::func:
            case ptg::funcVar: {
                const bool fixed = (id & 0x1F) == ptg::func;
                const uint32_t function = u16(at + (fixed ? 1 : 2));
                const int arguments = fixed ? fixedArguments(function) : byte(at + 1) & 0x7F;
                if (arguments < 0 || (function & 0x8000))
                    return false;
                Step &s = add(Step::Call);
                s.function = function;
                s.arguments = arguments;
                break;
            }
            case ptg::ref: {
                // BIFF8: row, then column with the relative flags in its top bits; BIFF5 the flags
                // in the row's.
                Step &s = add(Step::Cell);
                s.row = s.lastRow = int(biff8 ? u16(at + 1) : u16(at + 1) & 0x3FFF) + 1;
                s.column = s.lastColumn = int(biff8 ? u16(at + 3) & 0x3FFF : byte(at + 3)) + 1;
                break;
            }
            case ptg::area: {
                Step &s = add(Step::Range);
                if (biff8) {
                    s.row = int(u16(at + 1)) + 1;
                    s.lastRow = int(u16(at + 3)) + 1;
                    s.column = int(u16(at + 5) & 0x3FFF) + 1;
                    s.lastColumn = int(u16(at + 7) & 0x3FFF) + 1;
                } else {
                    s.row = int(u16(at + 1) & 0x3FFF) + 1;
                    s.lastRow = int(u16(at + 3) & 0x3FFF) + 1;
                    s.column = int(byte(at + 5)) + 1;
                    s.lastColumn = int(byte(at + 6)) + 1;
                }
                break;
            }
            case ptg::refErr:
            case ptg::areaErr:
                add(Step::Constant).value = Value::ofError(ReferenceError);
                break;
            default:
                return false;
            }
            at += token.size;
            continue;
        }
        switch (id) {
        case ptg::add:
            op(Step::Add);
            break;
        case ptg::sub:
            op(Step::Subtract);
            break;
        case ptg::mul:
            op(Step::Multiply);
            break;
        case ptg::div:
            op(Step::Divide);
            break;
        case ptg::power:
            op(Step::Power);
            break;
        case ptg::concat:
            op(Step::Join);
            break;
        case ptg::lt:
            op(Step::Less);
            break;
        case ptg::le:
            op(Step::LessEqual);
            break;
        case ptg::eq:
            op(Step::Equal);
            break;
        case ptg::ge:
            op(Step::GreaterEqual);
            break;
        case ptg::gt:
            op(Step::Greater);
            break;
        case ptg::ne:
            op(Step::NotEqual);
            break;
        case ptg::uplus:
            op(Step::Plus);
            break;
        case ptg::uminus:
            op(Step::Minus);
            break;
        case ptg::percent:
            op(Step::Percent);
            break;
        case ptg::paren:
            break;
        case ptg::missArg:
            add(Step::Missing);
            break;
        case ptg::str: {
            const size_t count = byte(at + 1);
            QString text;
            if (biff8 && (byte(at + 2) & 1)) {
                for (size_t i = 0; i < count; ++i)
                    text += QChar(char16_t(u16(at + 3 + 2 * i)));
            } else {
                // BIFF5 keeps its texts in the writer's code page: ASCII alone reads alike in each.
                const size_t from = at + (biff8 ? 3 : 2);
                for (size_t i = 0; i < count; ++i) {
                    if (!biff8 && byte(from + i) >= 0x80)
                        return false;
                    text += QChar(char16_t(byte(from + i)));
                }
            }
            add(Step::Constant).value = Value::ofText(text);
            break;
        }
        case ptg::attr:
            switch (byte(at + 1)) {
            case attr::sum: {
                Step &s = add(Step::Call);
                s.function = 4;
                s.arguments = 1;
                break;
            }
            case attr::semi: // volatile
            case attr::baxcel:
            case attr::baxcelSemi:
                return false;
            default: // the jumps of IF and CHOOSE, blanks: the result is the same without them
                break;
            }
            break;
        case ptg::err:
            add(Step::Constant).value = Value::ofError(byte(at + 1));
            break;
        case ptg::boolean:
            add(Step::Constant).value = Value::ofBoolean(byte(at + 1) != 0);
            break;
        case ptg::integer:
            add(Step::Constant).value = Value::ofNumber(u16(at + 1));
            break;
        case ptg::number: {
            double n = 0;
            std::memcpy(&n, tokens.data() + at + 1, sizeof n);
            if (!std::isfinite(n))
                return false;
            add(Step::Constant).value = Value::ofNumber(n);
            break;
        }
        default:
            return false;
        }
        at += token.size;
    }
    return !steps->empty();
}

} // namespace zepo::xls
