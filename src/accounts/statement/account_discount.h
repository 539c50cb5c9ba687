// The discount the statement's panel gives an account on a period's total: its figures from a
// rate or an amount, and its posting as one credit row on the account.
#pragma once

#include "core/login_state.h"
#include "core/money.h"
#include "postings/posting.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zepo {

// A total discounted by a rate or by an amount, as the panel's boxes show it: the discount and
// the total after it to `amountDecimals` places; the discount posted is the one shown.
struct DiscountFigures
{
    Money rate; // percent; from an amount, to four places
    Money discount;
    Money after;
    bool rateReset = false; // the rate was 100 or more, or below 0: it is 0
    bool amountReset = false; // the amount reached the total, or was below 0: it is 0

    static DiscountFigures ofRate(Money total, Money rate, int amountDecimals);
    static DiscountFigures ofAmount(Money total, Money amount, int amountDecimals);
};

QString discountRangeTakenMessage(); // a discount row inside the range already
QString discountQuestion(const QString &rateText);

struct AccountDiscountPost
{
    QString accountCode;
    QString accountTitle; // fad
    QString contactName; // ad
    QString currency; // the statement's
    QDate from, to;
    QString rateText; // as the rate box shows it
    Money discount; // as the discount box shows it
    QString firstLinePerUnit; // the first product line's "İsk TL"; empty without lines
};

// The row's text: the period and the rate, or the first product line's amount per unit when
// that is above 0.
QString accountDiscountText(const AccountDiscountPost &post);

// A discount above 0, for an account without a discount row dated inside the range (tested
// again once the counters are held, so two stations never both post one), after `confirm` says
// yes: the card's credit and balance with their text copies and one "İSK" credit row dated the
// end of the range, under one posting number; the log row after the commit. Nothing is said on
// a quiet refusal (no discount, no right, a locked firm, No to the question).
postings::PostingOutcome PostAccountDiscount(const Session &session, const AccountDiscountPost &post,
                                             const std::function<bool(const QString &question)> &confirm);

} // namespace zepo
