// What the e-invoice screen fetches from the integrator: the PDF copy of a document, the
// incoming documents of a date range, and the list of registered e-invoice taxpayers with its
// two searches.
#pragma once

#include "core/db/database.h"
#include "core/einvoice/einvoice_integrator.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo::einvoice {

// Fetches the outgoing PDF copy of document `uuid` numbered `number` into `outgoingFolder` and
// opens it; a document without either has no copy to fetch. Says what went wrong; true when a
// copy was opened.
bool viewDocumentPdf(const Database &firm, const QString &outgoingFolder, const QString &uuid,
                     const QString &number, EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());
// "Faturanın PDF kopyası bulunamadı."
QString noPdfText();

// Why incoming documents may not be fetched from the screen's page and dates; empty when they may.
QString downloadRefusal(bool purchasePage, bool searchShown, QDate from, QDate to);
// "İşlem Tamamlandı." and the folder the files went to.
QString downloadDoneText(const QString &incomingFolder);

struct TaxpayerRow
{
    QString title, taxNumber, alias, active, registered,
        id; // unvan, vkn, etiket, aktif, gib_kayit_tarihi, dbid
};
struct TaxpayerRows
{
    QList<TaxpayerRow> rows;
    QString error;
};

// Asks the integrator to rewrite the stored list; the error, or empty.
QString refreshTaxpayers(const Database &firm,
                         EInvoiceIntegrator &integrator = EInvoiceIntegrator::instance());
// The stored list by title.
TaxpayerRows taxpayerList(const Database &firm);
// The first row whose tax number is `taxNumber` exactly, or whose title begins with `titleStart`
// (case kept); -1 when none.
int findTaxNumber(const QList<TaxpayerRow> &rows, const QString &taxNumber);
int findTitle(const QList<TaxpayerRow> &rows, const QString &titleStart);

} // namespace zepo::einvoice
