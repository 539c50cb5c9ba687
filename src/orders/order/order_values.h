// An offer or order as plain values: the header, the lines with the values they were typed
// with, and the totals the invoice engine computes for orders.
#pragma once

#include "core/money.h"
#include "invoices/order_totals.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo::orders {

// "A": received from a customer, becomes a sale and takes goods out. "S": given to a supplier,
// becomes a purchase and brings goods in.
enum class OrderDirection { Received, Given };
QString directionLetter(OrderDirection direction); // sipana.belge
std::optional<OrderDirection> directionOfLetter(const QString &letter);
QString directionCaption(OrderDirection direction); // "ALINAN TEKLİF-SİPARİŞ" ...

inline const QString orderKindText = QStringLiteral("Sipariş");
inline const QString offerKindText = QStringLiteral("Teklif");
inline const QString vatIncludedText = QStringLiteral("Dahil");
inline const QString vatExcludedText = QStringLiteral("Hariç");
// The code of a line typed without one.
inline const QString unnamedItemCode = QStringLiteral("MUHTELIF");

struct OrderHeader
{
    OrderDirection direction = OrderDirection::Received;
    QString accountCode; // kod
    QString title, address, city, taxOffice, taxNumber, phone; // firma, adres, sehir, vda, vno, istel
    QString series, number; // seri, no as typed
    QString kind = orderKindText; // evrak_tipi
    bool vatIncluded = true; // b1 "Dahil" / "Hariç"
    QDate date;

    bool isOffer() const { return kind == offerKindText; }
    QString vatText() const { return vatIncluded ? vatIncludedText : vatExcludedText; }
};

struct OrderLine
{
    QString code, name; // skod, sad
    Money quantity, price, discount, vat; // as typed
    Money amount; // quantity x price, before discount and VAT
    Money lineTotal; // with VAT, after the discount
    QString unit; // birimi
    QString storedVat; // the line's stored belge after a load

    // Empty rows count as nothing and are not stored.
    bool isSaved() const { return quantity > Money() || amount > Money(); }
};

struct Order
{
    OrderHeader header;
    QList<OrderLine> lines;
    invoices::OrderTotals totals;
};

// Every line's amount and total again, and the document's totals, under the header's VAT choice.
void RecalcOrderTotals(Order &order);

} // namespace zepo::orders
