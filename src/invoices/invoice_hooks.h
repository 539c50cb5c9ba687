// Routines of the invoice screen that later parts of the invoice area provide (the account
// choice, the line grid, loading, correcting, cancelling, saving and printing an invoice),
// plugged in by name. The screen runs them; a name nobody registered does nothing.
#pragma once

#include "core/named_hooks.h"

#include <QString>

namespace zepo::invoices {

class Form7;

// `value` is what the screen hands on: the code a list picked; empty for a command. True when
// the routine took it.
using InvoiceHooks = NamedHooks<bool(Form7 &screen, const QString &value)>;
InvoiceHooks &invoiceHooks();

// False when nothing is registered under `name` or the routine did not take the value.
inline bool runInvoiceHook(const QString &name, Form7 &screen, const QString &value = {})
{
    return invoiceHooks().call(name, screen, value).value_or(false);
}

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
// What the lists opened from the screen pick (Form7::pickFrom): the invoice of the first
// activation (pickedRecordNo) and of the invoice list, an income or expense card, a bank, a
// stock item, a vehicle, an account.
inline const QString loadInvoice = QStringLiteral("LoadInvoice");
inline const QString takeIncomeExpense = QStringLiteral("TakeIncomeExpenseCard");
inline const QString takeBank = QStringLiteral("TakeBankCode");
inline const QString takeStock = QStringLiteral("TakeStockItem");
inline const QString takeVehicle = QStringLiteral("TakeVehicle");
inline const QString loadAccount = QStringLiteral("LoadInvoiceAccount");
// Keys of the header: Enter in the account code and in the tax number, Enter in the number in
// view mode (the stored invoice of that series and number), a new VAT mode in a mode.
inline const QString lookUpAccount = QStringLiteral("LookUpInvoiceAccount");
inline const QString lookUpTaxNumber = QStringLiteral("LookUpTaxNumber");
inline const QString findByNumber = QStringLiteral("FindInvoiceByNumber");
inline const QString computeTotals = QStringLiteral("ComputeInvoiceTotals");
// A correction begins: the fiscal slips of the shown invoice are listed.
inline const QString showSlips = QStringLiteral("ShowInvoiceSlips");
// The screen was cleared for another invoice: the parts with boxes of their own empty them.
inline const QString screenCleared = QStringLiteral("InvoiceScreenCleared");
} // namespace invoice_hooks

} // namespace zepo::invoices
