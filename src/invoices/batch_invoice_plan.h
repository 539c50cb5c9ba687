// One account's batch invoice as a plan: the slips stamped with their VAT, the rows tied to
// them, the lines merged and the header, made without a database from the slips and the cards
// the run read; the invoice's book writes it.
#pragma once

#include "invoices/batch_invoice_issue.h"
#include "invoices/invoice_plan.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace zepo::invoices {

// An un-invoiced ledger row of the account (evraklar), as the run chose it.
struct BatchSlip
{
    qint64 id = 0;
    QString code; // belge
    LineKind kind = LineKind::Stock;
    QString itemCode, name, slipNo, nevi2;
    Money quantity, price, debit, credit, vat, posting, withholding, cheque;
};

// What a slip's kind takes from its card: the line's VAT rate, the merged line's name and the
// withholding ratio.
struct BatchCard
{
    Money rate;
    QString name;
    Money withholding;
};

// A vehicle's own row of a marked slip's posting: id and tutar.
struct BatchVehicleRow
{
    QVariant id;
    Money amount;
};

struct BatchReads
{
    QList<BatchSlip> slips;
    QHash<QString, BatchCard> stockCards, expenseCards;
    QHash<qint64, QList<BatchVehicleRow>> vehicleRows; // by the slip's posting (cari_kno)
    QString city, address, taxNumber, taxOffice; // the account card's
};

// The numbers drawn and the terms checked.
struct BatchNumbers
{
    qint64 key = 0;
    qint64 firstLine = 0, lastLine = 0; // the line ids drawn
    QString series, number;
};

struct BatchPlan
{
    InvoicePlan invoice;
    QStringList items; // the goods the slips moved
    QString error; // the line ids drawn were too few
};

// Whether a marked vehicle slip's own rows are read: the run adds VAT to them.
bool batchReadsVehicleRows(const BatchInvoiceRequest &request, const BatchSlip &slip, const BatchCard &card);
// The card a slip takes its rate, name and withholding from.
BatchCard batchCardOf(const BatchInvoiceRequest &request, const BatchReads &reads, const BatchSlip &slip);

BatchPlan PlanBatchInvoice(const BatchInvoiceRequest &request, const BatchReads &reads,
                           const BatchNumbers &numbers, const QString &firmAddress);

} // namespace zepo::invoices
