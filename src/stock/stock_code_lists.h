// A stock item's alternative codes (each names one item and clashes with no item's code or
// barcodes) and reference codes (a supplier's code that several items may share). A change is
// written at once, whatever the card's mode; each operation says its own messages.
#pragma once

#include "stock/stock_session.h"

#include <QString>

namespace zepo::stock {

enum class CodeListOutcome {
    Nothing, // locked firm, no card-edit right, an empty box, or No to the question
    Refused, // said why; nothing written
    Done, // written and said so
    Failed, // the database failed; said so, nothing written
};

// The longest extra code that is kept; longer text is cut to it.
constexpr int extraCodeLength = 25;

CodeListOutcome AddAlternativeCode(const StockSession &session, const QString &stockCode,
                                   const QString &code);
CodeListOutcome RemoveAlternativeCode(const StockSession &session, const QString &stockCode,
                                      const QString &code);
// Asks first; removes the code from every item.
CodeListOutcome RemoveAlternativeCodeFromAll(const StockSession &session, const QString &code);

CodeListOutcome AddReferenceCode(const StockSession &session, const QString &stockCode, const QString &code);
CodeListOutcome RemoveReferenceCode(const StockSession &session, const QString &stockCode,
                                    const QString &code);
CodeListOutcome RemoveReferenceCodeFromAll(const StockSession &session, const QString &code);

} // namespace zepo::stock
