// Saving a till receipt: its `barkod` rows and, on account, the customer's ledger rows and
// card, with the receipt's numbers, as one posting over the firm and the shared database.
#pragma once

#include "core/db/database.h"
#include "pos/payment_panel.h"
#include "pos/sale_receipt.h"
#include "pos/till_rules.h"
#include "postings/posting.h"

#include <QDate>
#include <functional>
#include <optional>

namespace zepo::pos {

// The box a saver sends the cashier back to.
enum class SaleFocus { None, AccountCode, Paid, DueDate };

struct SaleSaveContext
{
    Database firm; // barkod
    Database shared; // kno, evraklar, musteri
    int amountDecimals = 2;
    int cashierNumber = 0;
    QString userCode;
    // Tests break a save with it (postings::PostingContext::beforeOwner).
    std::function<QString(const QString &owner)> beforeOwner;
};

struct SaleSaveResult
{
    enum class Kind {
        NotRun, // the panel is not filled for this saver: focus `focus` (None: nothing happens)
        Saved,
        Refused, // nothing written: say `outcome.message`, focus `focus`
        Failed, // the database failed, nothing was written
    };
    Kind kind = Kind::NotRun;
    SaleFocus focus = SaleFocus::None;
    postings::PostingOutcome outcome;
    qint64 receiptNo = 0; // evr of the rows
    qint64 firstLineNo = 0; // D: kno of grid row i is D + i
    qint64 firstPostingNo = 0; // M: mkno (and kayitno on account) of grid row i is M + i

    bool saved() const { return kind == Kind::Saved; }
};

// The grid's rows as the numbers count them: the header, the items and the empty last row.
int numberedRows(const SaleReceipt &receipt);

// Writes the receipt under the kind's rules: one `barkod` row per item row with a code, a
// quantity and an amount above 0; on account, after each its ledger row and the customer's
// totals summed again; the numbers drawn in the same unit. An account with a risk limit above
// 0 that the balance plus the grand total would pass is refused. The panel must name the
// account (and, for a card sale, the bank).
SaleSaveResult SaveSale(const SaleSaveContext &context, const SaleReceipt &receipt,
                        const PaymentPanel &payment, SaleKind kind, const QDate &saleDate);

// Whether the saver of `kind` runs with the panel as it stands: nullopt when it does, else the
// box the cashier goes back to (None: the key does nothing).
std::optional<SaleFocus> saverBlocked(SaleKind kind, const PaymentPanel &payment);

// The three savers: each runs only when the panel is filled for it, then SaveSale.
SaleSaveResult SaveCashSale(const SaleSaveContext &context, const SaleReceipt &receipt,
                            const PaymentPanel &payment, const QDate &saleDate);
SaleSaveResult SaveCardSale(const SaleSaveContext &context, const SaleReceipt &receipt,
                            const PaymentPanel &payment, const QDate &saleDate);
SaleSaveResult SaveCreditSale(const SaleSaveContext &context, const SaleReceipt &receipt,
                              const PaymentPanel &payment, const QDate &saleDate);

QString riskRefusal();
// Whether the account's risk limit, when above 0, is below its balance plus `grandTotal`; an
// account not found passes.
struct RiskTest
{
    bool over = false;
    QString error;
};
RiskTest testRiskLimit(const Database &shared, const QString &account, Money grandTotal);

// Whether a saved receipt is printed: the kind's "Satış Fişi Yazdır" box, the question switch of
// the cash sale and the printer destination of the card sale.
enum class PrintChoice { Print, Skip, Ask };
PrintChoice printChoice(SaleKind kind, bool boxTicked, bool askSwitch, bool toPrinter);
QString printQuestion();
// ayar.ini [Ayar]: barkodlu_satis_makbuz (the cash sale's print question) and
// barkodlu_satis_direkyazici (receipts straight to the printer).
bool printQuestionOn();
bool printsDirectly();

// The printed receipt's rows of report table `hrkrpt`, one per item row with a code and a name.
QList<QVariantMap> saleReceiptReport(const SaleReceipt &receipt, const PaymentPanel &payment, SaleKind kind,
                                     const QDate &saleDate, bool cashAddress);

} // namespace zepo::pos
