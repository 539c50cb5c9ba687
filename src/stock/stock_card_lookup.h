// What the stock card screen reads: the firm's card defaults, the card sets it steps through,
// one card with its extra codes, the group lists and the name check of a new card.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace zepo {
class Database;
}

namespace zepo::stock {

// The firm's defaults for a new card, from its parameter row.
struct StockCardParameters
{
    QString vatIncluded = QStringLiteral("E"); // the first letter of dahilmi
    QString vatRate; // kdv, as text
    bool copyCodeToBarcode = false; // barkod 1: a new card's code goes into its main barcode
    QString error;
};
StockCardParameters readStockCardParameters(const Database &firm);

// Cards by their row id, in the order the screen steps through them.
struct CardSet
{
    QList<qint64> ids;
    QString error;
    bool ok() const { return error.isEmpty(); }
};
CardSet allStockCards(const Database &firm);
// The cards of exactly this code.
CardSet stockCardsWithCode(const Database &firm, const QString &code);
// The cards of this code, else those whose main barcode it is.
CardSet FindStockCardByCode(const Database &firm, const QString &code);

// One card: its columns by name, its alternative and reference codes in order.
struct StockCardRecord
{
    bool found = false;
    QVariantMap columns;
    QStringList alternativeCodes;
    QStringList referenceCodes;
    QString error;
};
StockCardRecord loadStockCard(const Database &firm, qint64 id);

// The distinct non-empty values of group 1, 2 or 3, in order.
QStringList stockGroupValues(const Database &firm, int group, QString *error = nullptr);

// Whether any card has exactly this name.
bool stockNameExists(const Database &firm, const QString &name, QString *error = nullptr);

} // namespace zepo::stock
