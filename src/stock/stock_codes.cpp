#include "stock/stock_codes.h"

#include "core/code_numbers.h"
#include "core/db/database.h"
#include "core/routines.h"

#include <functional>

namespace zepo::stock {

namespace {

const QString stockTable = QStringLiteral("stok");

bool allDigits(const QString &text)
{
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    }
    return true;
}

// The next number after `last` counted on what follows the typed text, keeping the typed text.
QString nextAfterTyped(const QString &typed, const QString &last)
{
    const QString number = leadingNumber(last.mid(typed.size()));
    if (const std::optional<QString> next = nextCodeAfter(last, number, typed.size()))
        return *next;
    return typed + countUpDigits(number);
}

// The completion of `typed` on `column`; `last` cuts the highest match to the width it counts by.
CodeText complete(const Database &firm, const QString &column, const QString &typed,
                  const std::function<QString(const QString &)> &last = {})
{
    const HighestCode highest = highestInByteOrder(firm, stockTable, column, beginsWithTyped(firm, column),
                                                   beginsWithTypedValues(typed));
    if (!highest.ok())
        return {typed, highest.error};
    if (highest.code.isEmpty())
        return {typed, {}};
    return {nextAfterTyped(typed, last ? last(highest.code) : highest.code), {}};
}

} // namespace

CodeText proposeStockCode(const Database &firm)
{
    const QString code = QStringLiteral("stokkodu");
    const HighestCode highest = highestInByteOrder(firm, stockTable, code, beginsWithDigit(firm, code), {});
    if (!highest.ok())
        return {{}, highest.error};
    return {proposeNextCode(highest.code), {}};
}

CodeText CompleteStockCode(const Database &firm, const QString &typed)
{
    return complete(firm, QStringLiteral("stokkodu"), typed);
}

std::optional<CodeText> CompleteBarcode1(const Database &firm, const QString &typed)
{
    if (typed.size() > 12)
        return std::nullopt;
    // The check digit of a full barcode is no part of its number.
    CodeText out = complete(firm, QStringLiteral("barkod1"), typed,
                            [](const QString &last) { return last.size() == 13 ? last.left(12) : last; });
    if (out.ok())
        out.text = AppendEan13CheckDigit(out.text);
    return out;
}

CodeText CompleteBarcode2(const Database &firm, const QString &typed)
{
    return complete(firm, QStringLiteral("barkod2"), typed);
}

std::optional<QString> ean13Barcode(const QString &text)
{
    if (text.isEmpty() || text.size() >= 13)
        return std::nullopt;
    return AppendEan13CheckDigit(allDigits(text) ? text.rightJustified(12, QLatin1Char('0')) : text);
}

QString barcodeOfNewCode(const QString &code)
{
    return code.size() == 12 ? ean13Barcode(code).value_or(code) : code;
}

} // namespace zepo::stock
