// Codes and barcodes of stock cards: the code proposed for a new card, the completions of a
// typed beginning and the 13-digit EAN barcode.
#pragma once

#include <QString>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::stock {

// A box's new text, or the reason the database could not be read (the box keeps its text).
struct CodeText
{
    QString text;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// The code a new card starts with: the next number after the last code that begins with a
// digit, in byte order; "0001" when there is none, empty when the number no longer fits.
CodeText proposeStockCode(const Database &firm);

// The number after the last code (in byte order) that begins with the typed text, counted on
// the digits after it: AB0012 -> AB0013, AB0099 -> AB0100. Where the count would cut into the
// typed text (AB, last AB99) the typed text is followed by the next number (AB100). The typed
// text itself when no code begins with it.
CodeText CompleteStockCode(const Database &firm, const QString &typed);
// As for the code, on main barcodes: a 13-character barcode counts by its first 12, and the
// result always gets its EAN-13 check digit. Nothing for more than 12 typed characters.
std::optional<CodeText> CompleteBarcode1(const Database &firm, const QString &typed);
// As for the code, on second barcodes, without a check digit.
CodeText CompleteBarcode2(const Database &firm, const QString &typed);

// F3 on the main barcode: an all-digit text padded with zeros to 12 digits, any other text as it
// is, followed by its EAN-13 check digit. Nothing for an empty text or 13 characters or more.
std::optional<QString> ean13Barcode(const QString &text);
// What the main barcode takes from a new card's code when the firm copies codes into it: a
// 12-character code with its check digit, any other code as it is.
QString barcodeOfNewCode(const QString &code);

} // namespace zepo::stock
