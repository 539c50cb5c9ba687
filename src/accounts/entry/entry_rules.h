// The entry screen's rules without data: the operation's description, the next slip number,
// the line arithmetic, currency conversion, the key filters and the project code's type-ahead.
#pragma once

#include "core/document_lines.h" // lineAmount, linePrice
#include "core/money.h"

#include <QChar>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {

class Database;

// The texts of the kind box (Text3), the direction box (Text4) and the payment kind box (Text24).
namespace EntryText {
inline QString stock()
{
    return QStringLiteral("STOK");
}
inline QString payment()
{
    return QStringLiteral("ÖDEME");
}
inline QString incomeExpense()
{
    return QStringLiteral("GELİR-GİDER");
}
inline QString in()
{
    return QStringLiteral("GİREN");
}
inline QString out()
{
    return QStringLiteral("ÇIKAN");
}
} // namespace EntryText

// How a money movement is paid.
enum class PaymentKind { None, Cash, Cheque, Note, BankPos, WithoutCash, Transfer };
// "NAKİT", "ÇEK", "SENET", "BANKA/POS", "KASASIZ", "Virman"; empty for None.
QString paymentKindText(PaymentKind kind);
PaymentKind paymentKindOf(const QString &text);

// The line under the kind buttons (Label37) for the kind, direction and payment kind texts.
QString DescribeOperation(const QString &kind, const QString &direction, const QString &paymentKind);

// The slip number after `highest`: its leading number plus one, padded into the same length;
// nothing when the number would no longer fit.
std::optional<QString> nextSlipNumber(const QString &highest);
// The number after the highest slip number of any money movement in the ledger (text order);
// nothing when there is none or it cannot grow.
std::optional<QString> ProposeNextSlipNumber(const Database &shared);

// Known currency texts: "TL", "$", "€".
bool isCurrency(const QString &text);
// An amount from one currency into another by the entry's one rate: from lira it is divided,
// from a foreign currency multiplied; rounded to two places, halves to even. The same or an
// unknown currency leaves it as it is. Nothing when a conversion is needed and the rate is not
// above 0.
std::optional<Money> convertByRate(Money amount, const QString &from, const QString &to, Money rate);
// The same by the dollar and euro rates in use (a euro-dollar pair goes through the lira).
std::optional<Money> convertByRates(Money amount, const QString &from, const QString &to, Money usdRate,
                                    Money eurRate);
// The amount a row was typed in: a row kept converted in its account's currency carries it in
// the note that ends its text (" (100.00$)"), in the row's own currency; any other row holds it
// as `kept`.
Money typedAmountOf(const QString &rowText, Money kept, const QString &rowCurrency);
// The row's text without that note.
QString withoutConversionNote(QString rowText);

// What a currency button must look up in the day's rates before it confirms the currency: a
// lira entry on a foreign account, or goods priced in another currency, need a rate; the
// lira button also takes the account's rate into the rate box.
struct RatesNeeded
{
    bool usd = false;
    bool eur = false;
    bool forAccount = false;
    bool any() const { return usd || eur; }
    friend bool operator==(const RatesNeeded &, const RatesNeeded &) = default;
};
RatesNeeded ratesNeededFor(const QString &button, const QString &accountCurrency, const QString &itemCurrency,
                           bool payment);

// Rounded to `decimals` places, halves to even.
Money roundHalfEven(Money amount, int decimals);

// Which boxes change typed characters, and how.
enum class EntryKeyFilter {
    None,
    Code, // Text5: "-" becomes "_", a code being a field of the ledger row code
};
// The amount boxes take their keys as typed: the rule of every amount box reads them.
// The filter of a box, by the control's name.
EntryKeyFilter keyFilterOf(const QString &boxName);
// The boxes with a filter.
QStringList keyFilteredBoxes();
QChar filteredKey(EntryKeyFilter filter, QChar typed);

// Label36: the days from the entry date to the paper's due date, "12  GÜN".
QString daysUntilDueText(const QDate &entryDate, const QDate &dueDate);

// The project code's type-ahead: the first entry whose first `caret` characters equal those of
// `typed`, letter case aside; nothing when none does.
std::optional<QString> completeNoteType(const QStringList &entries, const QString &typed, int caret);

} // namespace zepo
