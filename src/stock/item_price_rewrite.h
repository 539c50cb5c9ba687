// Rewriting one item's unit price on the stock slips of one or all accounts within a period:
// the ledger row and its stock movement, in one unit over the shared and the firm database.
#pragma once

#include <QDate>
#include <QString>

namespace zepo {
struct Session;
}

namespace zepo::stock {

// The two application types, as the list offers them.
QString selectedAccountScope(); // "SEÇİLEN CARİDE"
QString allAccountsScope(); // "TÜM CARİLERDE"

struct PriceRewriteRequest
{
    QString stockCode;
    QString accountCode; // for the selected account
    QDate from, to; // both days included
    QString purchasePrice; // as typed; empty or 0 leaves purchases alone
    QString salePrice;
    QString scope; // one of the two types; empty when none was chosen
    bool onlyUnpriced = false; // only rows whose price is 0
};

enum class PriceRewriteOutcome {
    Nothing, // locked firm, no right, no item, an unknown type or a negative price
    Refused, // no price or no type; said so
    Declined, // No to the question
    Rewritten,
    Failed, // said so; neither database changed
};

struct PriceRewriteResult
{
    PriceRewriteOutcome outcome = PriceRewriteOutcome::Nothing;
    int ledgerRows = 0;
    int movements = 0;
};

// Stock-in slips ("G-ST") take the purchase price, stock-out slips ("Ç-ST") the sale price;
// rows an invoice covers and rows of the closed period keep theirs. The rows are chosen on the
// ledger side, so running it again completes a run that was cut short. Every card's totals
// are rebuilt after the commit.
PriceRewriteResult RewriteItemPrices(const Session &session, const PriceRewriteRequest &request);

} // namespace zepo::stock
