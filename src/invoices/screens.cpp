// The invoice area's screens in the screen registry, one line each.
#include "invoices/screens.h"

#include "accounts/Form1.h"
#include "accounts/statement/statement_hooks.h"
#include "core/login_state.h"
#include "invoices/Form18.h"
#include "invoices/Form204.h"
#include "invoices/Form336.h"
#include "invoices/Form7.h"
#include "invoices/Form71.h"
#include "invoices/batch_panel.h"
#include "invoices/invoice_hooks.h"
#include "invoices/invoice_panel.h"
#include "invoices/slip_totals.h"
#include "ui/screen_registry.h"

namespace zepo::invoices {

void registerScreens()
{
    ScreenRegistry::instance().add<Form7>(QStringLiteral("Form7"));
    ScreenRegistry::instance().add<Form336>(QStringLiteral("Form336"));
    registerInvoiceRoutines();
    ScreenRegistry::instance().add<BatchInvoicePanel>(QStringLiteral("Frame16"));
    ScreenRegistry::instance().add<Form204>(QStringLiteral("Form204"));
    ScreenRegistry::instance().add<Form71>(QStringLiteral("Form71"));
    ScreenRegistry::instance().add<Form18>(QStringLiteral("Form18"));
    statementHooks().set(statement_hooks::discountPanel, [](StatementCommand &c) {
        if (!batchPanelOpens(c.session, c.entry.accountCode, c.gridRows))
            return;
        ScreenRegistry::instance().show(QStringLiteral("Frame16"), batchPanelRequest(c));
    });
}

void registerInvoiceRoutines()
{
    InvoiceHooks &hooks = invoiceHooks();
    const auto command = [](void (Form7::*routine)()) {
        return [routine](Form7 &screen, const QString &) {
            (screen.*routine)();
            return true;
        };
    };
    const auto taking = [](bool (Form7::*routine)(const QString &)) {
        return [routine](Form7 &screen, const QString &value) { return (screen.*routine)(value); };
    };
    hooks.set(invoice_hooks::computeTotals, command(&Form7::ComputeInvoiceTotals));
    hooks.set(invoice_hooks::deleteLine, command(&Form7::DeleteInvoiceLine));
    hooks.set(invoice_hooks::discountBox, command(&Form7::OpenLineDiscountBox));
    hooks.set(invoice_hooks::loadAccount, taking(&Form7::LoadInvoiceAccount));
    hooks.set(invoice_hooks::lookUpAccount, taking(&Form7::lookUpAccount));
    hooks.set(invoice_hooks::lookUpTaxNumber, taking(&Form7::lookUpTaxNumber));
    hooks.set(invoice_hooks::takeStock, taking(&Form7::TakeStockItem));
    hooks.set(invoice_hooks::takeIncomeExpense, taking(&Form7::TakeIncomeExpenseCard));
    hooks.set(invoice_hooks::takeVehicle, taking(&Form7::TakeVehicle));
    hooks.set(invoice_hooks::loadInvoice, taking(&Form7::LoadInvoice));
    hooks.set(invoice_hooks::findByNumber,
              [](Form7 &screen, const QString &) { return screen.FindInvoiceByNumber(); });
    hooks.set(invoice_hooks::startCorrection, command(&Form7::StartInvoiceCorrection));
    hooks.set(invoice_hooks::checkBeforeSave, command(&Form7::CheckInvoiceBeforeSave));
    hooks.set(invoice_hooks::cancelInvoice, command(&Form7::CancelInvoice));
    hooks.set(invoice_hooks::printInvoice, command(&Form7::PrintInvoice));
    hooks.set(invoice_hooks::showSlips,
              [](Form7 &screen, const QString &) { return screen.ShowInvoiceSlips(); });
    hooks.set(invoice_hooks::browsePrevious,
              [](Form7 &screen, const QString &) { return screen.stepInvoice(-1); });
    hooks.set(invoice_hooks::browseNext,
              [](Form7 &screen, const QString &) { return screen.stepInvoice(1); });
}

namespace {

DocumentMode documentModeOfMarks(const QString &kind)
{
    return kind == QStringLiteral("Alış") ? DocumentMode::Purchase : DocumentMode::Sales;
}

} // namespace

BatchPanelRequest batchPanelRequest(const StatementCommand &c)
{
    BatchPanelRequest r;
    r.accountCode = c.entry.accountCode;
    r.accountTitle = c.entry.accountTitle;
    r.accountPhone = c.statement.header.workPhone;
    r.accountName = c.statement.header.personName;
    r.currency = c.entry.currency;
    r.debitShown = c.statement.debitTotal.format(c.statement.amountDecimals);
    if (auto *statement = qobject_cast<Form1 *>(c.screen)) {
        const InvoiceMarks &marks = statement->invoiceMarks();
        r.marked = marks.active;
        r.markedKind = marks.kind;
        r.markedTotal = marks.total;
        if (marks.active)
            for (const StatementRow *row : statement->markedStatementRows())
                if (slipPrefixes(documentModeOfMarks(marks.kind)).contains(row->code.left(4)))
                    r.markedRows << BatchPanelRequest::Row {row->description, row->code, row->projectCode};
    }
    return r;
}

} // namespace zepo::invoices
