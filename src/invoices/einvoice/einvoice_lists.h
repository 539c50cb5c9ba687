// The document lists of the e-invoice screen: the firm's invoices not yet sent, and the
// documents the integrator holds.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::einvoice {

// Positions of the list box.
enum class DocumentList { Drafts = 0, Awaiting = 1, Completed = 2, Cancelled = 3, Search = 4 };

struct DocumentRow
{
    QDate date;
    QString number; // efaturano, or the integrator's faturano
    QString status; // statu, integrator documents only
    QString kind; // "E-FATURA" / "EARŞİV", or the integrator's scenario
    QString title;
    Money subtotal, vat, total;
    QString uuid; // integrator documents only
    qint64 key = 0; // evr of datalar, dbid of entegrator_fatura
};

struct DocumentRows
{
    QList<DocumentRow> rows;
    QString error;
};

// Sales (`sales`) or purchases. Drafts and Awaiting: TL invoices of the page not numbered by the
// integrator yet (sales only as e-invoice or e-archive); Completed and Cancelled: the integrator's
// outgoing or incoming documents, active or not, by date.
DocumentRows documentList(const Database &firm, bool sales, DocumentList list);

// The invoices of the page from `from` through `to` whose local number and title begin with the
// texts typed.
DocumentRows searchDocuments(const Database &firm, bool sales, QDate from, QDate to,
                             const QString &localNumber, const QString &title);

} // namespace zepo::einvoice
