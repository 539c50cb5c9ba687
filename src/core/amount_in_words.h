// An amount written out in Turkish capital words, as receipts and vouchers print it: the lira in
// words, then the kuruş (or cents) in words, each followed by its currency word.
#pragma once

#include "core/money.h"

#include <QString>

namespace zepo {

// `amount` cut (not rounded) to two decimals, with the words of `currency` ("TL", "$" or "€"):
// 1500 "TL" gives "BİN BEŞYÜZ TL", 12.34 "$" "ONİKİ USD OTUZDÖRT CENT". Another currency text
// gives the words alone. A negative amount is "EKSİ " and the words of its size; ten trillion
// and more, which the words cannot reach, give the empty text.
QString AmountInWords(Money amount, const QString &currency);

// As lira: a whole amount without a currency word ("BİN BEŞYÜZ"; 0 gives the empty text), an
// amount with kuruş as AmountInWords writes it in "TL".
QString AmountInWordsTL(Money amount);

} // namespace zepo
