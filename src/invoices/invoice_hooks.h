// Routines of the invoice screen that later parts of the invoice area provide (the account
// choice, the line grid, loading, correcting, cancelling, saving and printing an invoice),
// plugged in by name. The screen runs them; a name nobody registered does nothing.
#pragma once

#include <QString>
#include <functional>

namespace zepo::invoices {

class Form7;

// `value` is what the screen hands on: the picked code of a hand-off, the typed series and
// number of a look-up; empty for a command. True when the routine took it.
using InvoiceHook = std::function<bool(Form7 &screen, const QString &value)>;

// Registers (or, with an empty function, removes) the routine `name`.
void setInvoiceHook(const QString &name, InvoiceHook hook);
bool hasInvoiceHook(const QString &name);
// False when nothing is registered under `name` or the routine did not take the value.
bool runInvoiceHook(const QString &name, Form7 &screen, const QString &value = {});

// The routine a command word of the button row runs ("isk", "duzelt", "sil", "ipt", "yaz",
// "kayit"); empty for the words the screen runs itself ("ara", "yeni", "cik") and any other.
QString routineOfWord(const QString &word);

namespace invoice_hooks {
// Command words of the button row.
inline const QString discountBox = QStringLiteral("OpenLineDiscountBox"); // "isk"
inline const QString startCorrection = QStringLiteral("StartInvoiceCorrection"); // "duzelt"
inline const QString deleteLine = QStringLiteral("DeleteInvoiceLine"); // "sil"
inline const QString cancelInvoice = QStringLiteral("CancelInvoice"); // "ipt"
inline const QString printInvoice = QStringLiteral("PrintInvoice"); // "yaz"
inline const QString checkBeforeSave = QStringLiteral("CheckInvoiceBeforeSave"); // "kayit"
// The browse buttons beside the number ("<", ">").
inline const QString browsePrevious = QStringLiteral("BrowsePreviousInvoice");
inline const QString browseNext = QStringLiteral("BrowseNextInvoice");
// Hand-offs on activation, in the order the screen offers them: the picked value.
inline const QString loadInvoice = QStringLiteral("LoadInvoice"); // pickedRecordNo
inline const QString takeIncomeExpense = QStringLiteral("TakeIncomeExpenseCard"); // pickedIncomeExpenseCode
inline const QString takeBank = QStringLiteral("TakeBankCode"); // pickedBankCode
inline const QString takeStock = QStringLiteral("TakeStockItem"); // pickedStockCode
inline const QString takeVehicle = QStringLiteral("TakeVehicle"); // pickedVehicleNo
inline const QString loadAccount = QStringLiteral("LoadInvoiceAccount"); // pickedAccountCode
// Keys of the header: Enter in the account code and in the tax number, Enter in the number in
// view mode (the stored invoice of that series and number), a new VAT mode in a mode.
inline const QString lookUpAccount = QStringLiteral("LookUpInvoiceAccount");
inline const QString lookUpTaxNumber = QStringLiteral("LookUpTaxNumber");
inline const QString findByNumber = QStringLiteral("FindInvoiceByNumber");
inline const QString computeTotals = QStringLiteral("ComputeInvoiceTotals");
// The screen was cleared for another invoice: the parts with boxes of their own empty them.
inline const QString screenCleared = QStringLiteral("InvoiceScreenCleared");
} // namespace invoice_hooks

} // namespace zepo::invoices
