// The invoice area's screens in the screen registry, one line each.
#include "invoices/screens.h"

#include "accounts/Form1.h"
#include "accounts/statement/statement_hooks.h"
#include "core/login_state.h"
#include "invoices/Form7.h"
#include "invoices/batch_panel.h"
#include "invoices/invoice_panel.h"
#include "invoices/slip_totals.h"
#include "ui/screen_registry.h"

namespace zepo::invoices {

void registerScreens()
{
    ScreenRegistry::instance().add<Form7>(QStringLiteral("Form7"));
    ScreenRegistry::instance().add<BatchInvoicePanel>(QStringLiteral("Frame16"));
    statementHooks().set(statement_hooks::discountPanel, [](StatementCommand &c) {
        if (!batchPanelOpens(c.session, c.entry.accountCode, c.gridRows))
            return;
        ScreenRegistry::instance().show(QStringLiteral("Frame16"), batchPanelRequest(c));
    });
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
