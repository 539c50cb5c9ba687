// The saves of a goods or service line on the entry screen: on account, or paid at once.
#pragma once

#include "accounts/entry/entry.h"
#include "postings/ledger_row_code.h"

#include <optional>

namespace zepo {

enum class GoodsKind { Stock, IncomeExpense }; // "STOK", "GELİR-GİDER"

// The goods line as the user left it.
struct GoodsServiceLine
{
    EntryAccount account;
    QDate date; // MASKEDBOX1
    QString slipNumber; // Text2
    QString projectCode; // text18
    GoodsKind kind = GoodsKind::Stock; // Text3
    std::optional<MovementDirection> direction; // Text4
    QString cardCode; // Text5: stock or income/expense code
    QString cardText; // Text6 as shown: the name and " /"
    QString cardName; // Text6's tool tip: the bare name (from the text when empty)
    QString stockOnHand; // Text7 as shown
    QString quantity; // Text8
    QString price; // Text14
    QString discount; // Text10, percent
    QString vat; // Text11, percent
    QString amount; // Text15
    QString priceCurrency = QStringLiteral("TL"); // Label29
    QString itemCurrency = QStringLiteral("TL"); // Text13: the stock card's currency, "TL" for services
    QString correctedNevi1; // Text19: "VRD" for a row of the shift close
    QDate dueDate; // MaskEdBox2; invalid when it holds no date
    QString paymentCurrency = QStringLiteral("TL"); // Label30: the cash book of a line paid at once
    bool riskConfirmed = false;
    std::optional<CorrectionToken> correction;
};

// On account: the stock card changed in place and its movement (with the fuel mirror of a
// pooled branch at the head office), or the income/expense movement; the account card; the
// ledger row held open; the corrected row's removal. Both databases in one unit.
EntryResult SaveGoodsServiceOnAccount(const GoodsServiceLine &line, const EntrySession &session);

// Paid at once: the movement as on account and its payment: the stock movement with the card's
// totals summed again, or the income/expense movement; the account card's debit and credit
// both raised; the movement's ledger row, the payment's opposite row and the cash row.
EntryResult SaveGoodsServiceForCash(const GoodsServiceLine &line, const EntrySession &session);

} // namespace zepo
