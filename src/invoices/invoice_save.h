// Saving an invoice: the values every posting of a line takes, and the save that writes the
// numbers, the ledger and stock rows, the lines, the header and the account's totals in one
// unit over both databases.
#pragma once

#include "core/login_state.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "invoices/invoice_account.h"
#include "invoices/invoice_codes.h"
#include "invoices/invoice_lines.h"
#include "invoices/invoice_records.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

namespace zepo::invoices {

// What a line's values depend on besides its own cells.
struct LineValueTerms
{
    VatMode vatMode = VatMode::Excluded;
    QString invoiceCurrency = QStringLiteral("TL");
    QString accountCurrency = QStringLiteral("TL");
    Money invoiceRate; // the rate box of the invoice currency
    bool dayShowsUsd = false; // the day has a dollar rate
    Money usdRate, eurRate; // the day's; 0 counts as 1
    Money specialTax; // the invoice's ÖTV
    int amountDecimals = 2;
};

struct LineValues
{
    Money postingAmount, postingPrice; // in the line's currency: stock, vehicle, warehouse rows
    Money ledgerAmount, ledgerPrice; // in the account's currency: ledger and expense rows
    bool operator==(const LineValues &) const = default;
};

LineValues LinePostingValues(const InvoiceLines::Row &row, const LineValueTerms &terms);
// An amount in the invoice's currency as the account's ledger takes it: rounded to 4 places when
// it is converted.
Money accountAmountOf(Money amount, const LineValueTerms &terms);

QString quantityCheckMessage(); // "MİKTARI KONTROL EDİN!"
QString transactionRateMessage(); // "İşlem Kurunu Yazın"
QString numberMissingMessage(); // "Fatura Numarasını Girin"
QString savedMessage(); // "     KAYDEDİLDİ         "

// A fiscal-register slip the invoice bills, as the slip panel lists it.
struct FiscalSlipLine
{
    QDate date;
    QString registerNo, slipNo; // ykno, ykfis
    QString plate, item, stockCode;
    Money quantity, price, amount;
    qint64 linkNo = 0; // kno of a stored link; 0 for a slip entered on the screen
    bool detachSale = false; // the save takes it off the shift credit sale that carries it
};

QString slipBilledMessage(); // "Bu Fiş Bilgileri Önceden Fatura Edilmiş.!!!"

// The notice of a new sales invoice: to the account's mobile and the scenario's first number.
struct SalesNotice
{
    QString recipients; // "90" and ten digits, each ended by ";"
    QString text;
};
QString salesNoticeText(const QString &firmCode, const InvoiceHeader &header, int lineCount,
                        const QString &grandTotalShown);

struct InvoiceSave
{
    InvoiceHeader header; // key, document code and line count are the save's
    InvoiceLines lines;
    QString accountCurrency = QStringLiteral("TL");
    QString contactName;
    PaymentKind payment = PaymentKind::OnAccount;
    Money paid; // at once, in the invoice's currency: into its cash book, or the bank below
    QString bankCode, bankName; // the bank or POS account of a "BANKA/POS" payment
    // The invoice this save corrects, its own postings already taken back: its notes and the
    // rows batch invoicing linked to it follow the new key; while such rows remain, the lines
    // post nothing of their own.
    std::optional<qint64> corrected;
    // Runs first inside the unit: a correction takes the stored invoice apart there.
    std::function<QString(const Database &firm, const Database &shared)> firstInUnit;
    bool dueDateNote = false; // the firm notes a due date other than the invoice date
    bool postToAccount = true;
    bool postToStock = true;
    bool deductFromOrders = true; // the account's open order gives up the invoiced quantities
    QList<FiscalSlipLine> fiscalSlips;
    QString grandTotalShown; // as the totals show it: the log and the notice
    // Runs inside the unit before each step ("numbers", "rows", "lines", "header", "account");
    // an error fails the save there. Tests break a save with it.
    std::function<QString(const QString &step)> beforeStep;
};

struct InvoiceSaveResult
{
    enum class Kind {
        Saved,
        Refused, // `message` under `title`, focus `focus`; nothing written
        NeedsRates, // the day has no rate for the invoice's currency: the rates screen opens
        Failed, // the database failed: `message`; nothing written
    };
    enum Focus { NoFocus, NumberBox, Grid };
    Kind kind = Kind::Saved;
    QString message;
    QString title;
    Focus focus = NoFocus;
    int row = 0; // the grid row refused
    qint64 key = 0; // evr
    PostingNo first; // N
    QStringList warnings; // row messages shown after the commit
    std::optional<SalesNotice> notice; // sent after the commit
};

// Every row is tested before anything is written; then the numbers, each row's postings, the
// lines, the header and the account card's totals go in one unit, or nothing does.
InvoiceSaveResult SaveInvoice(const Session &session, const InvoiceSave &save);

} // namespace zepo::invoices

namespace zepo::invoices {

QString noLinesMessage(); // "Fatura Satırlarını Girin."

// What the payment panel opens with.
struct PaymentChoice
{
    PaymentKind kind = PaymentKind::OnAccount;
    Money paid;
    QDate dueDate;
    std::optional<int> termDays; // the days box; none leaves it empty
    bool discountBoxShown = true; // no line carries a discount
    bool ticksCleared = false; // this save posts to neither account, stock nor orders

    bool operator==(const PaymentChoice &) const = default;
};

struct SaveCheckInput
{
    Database firm, shared;
    InvoiceHeader header;
    InvoiceLines lines;
    Money discountTotal;
    bool correction = false;
    std::optional<InvoiceHeader> stored; // the corrected invoice as loaded
    bool slipPanelShown = false;
    int parameterB3 = 1;
    std::function<std::optional<InvoiceRefusal>(const InvoiceLines &lines)> risk; // none passes
};

struct SaveCheck
{
    std::optional<InvoiceRefusal> refusal; // the payment panel does not open
    bool addEmptyLine = false; // the grid lost its only line: one empty line is added
    InvoiceHeader header; // the texts cleaned
    InvoiceLines lines; // without the rows of no quantity
    PaymentChoice payment;
};

// The texts cleaned, the rows of no quantity dropped, the duplicate and risk checks, then the
// payment panel's defaults (a correction's stored payment included).
SaveCheck CheckInvoiceBeforeSave(const SaveCheckInput &in);

} // namespace zepo::invoices
