// The invoiced stock status (Form408): per code of the invoice lines, the stock the purchase and
// sales invoices account for in a month beside the stock all movements give.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::stock {

struct InvoicedStockRow
{
    QString code; // skod; service lines' codes are listed as well
    QString name; // the card's name, empty without a card
    Money carried; // "DEVİR": purchases minus sales before the month
    Money in; // "GİREN": purchases in the month
    Money out; // "ÇIKAN": sales in the month
    Money left; // "KALAN": carried + in - out
    Money onHand; // "MEVCUT": received minus issued of all movements, any date
    Money difference; // "FARK": on hand - left
};

struct InvoicedStockStatus
{
    // Codes bought before the month, then those only sold before it, then those first bought
    // in it, then those first sold in it; by code within each.
    QList<InvoicedStockRow> rows;
    QString error;
};

// The month of `month`; invoice lines dated after it count nowhere.
InvoicedStockStatus BuildInvoicedStockStatus(const Database &firm, const QDate &month);

} // namespace zepo::stock

// Rows move as bytes when a list grows or is sorted.
Q_DECLARE_TYPEINFO(zepo::stock::InvoicedStockRow, Q_RELOCATABLE_TYPE);
