// One item's card totals and its movements with a running quantity (the movements screen).
#pragma once

#include "core/money.h"
#include "postings/stock_journal.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::stock {

struct ItemMovementsQuery
{
    QString text; // the code box: a stock code, a main barcode or an alternative code
    // The direction panel, when it is shown: only receipts or only issues.
    std::optional<Direction> direction;
    // A project code (hesap_kod) to list only its rows; empty or "Tüm Liste" lists all.
    QString projectCode;
};

struct ItemMovementRow
{
    QDate date; // tarih, the day
    QString directionText; // girencikan as stored
    bool received = false; // "GİREN"; any other text is an issue
    QString documentNo; // fisno, empty when NULL
    QString depot; // depo
    Money quantity; // adet, under "Giren" or "Çıkan"
    Money balance; // the running quantity after this row
    Money price; // fiyati
    Money value; // tutari
    Money discount; // isk
    Money vat; // kdv
    QString description; // ilgilikisi
    QString dispatchNo; // irsaliyeno
    QString invoiceNo; // faturano
    QString code; // belge, empty when NULL
    qint64 postingNo = 0; // kayitno
};

struct ItemMovements
{
    bool found = false; // a card matched the text
    QString stockCode; // what the code box shows afterwards
    QString stockName;
    Money inQuantity, outQuantity, leftQuantity; // left = in - out
    Money inValue, outValue, leftValue; // left: the card's kalan tut
    Money margin; // "Fark": out value - out quantity x in value / in quantity; 0 with nothing in
    QStringList projectCodes; // distinct hesap_kod of all the item's rows, none empty or "-"
    QList<ItemMovementRow> rows; // by date, then by record
    QString error; // a query failed
};

// Finds the card by stock code, else by main barcode, else by alternative code, and lists its
// movements in one pass.
ItemMovements ShowItemMovements(const Database &firm, const ItemMovementsQuery &query);

// The code of the card with exactly this name (the first by record), empty when none.
QString stockCodeNamed(const Database &firm, const QString &name);

// The grid's fifteen headings and the cells of a row: quantities with amountDecimals places,
// price and value with priceDecimals, the running quantity unformatted in the last column.
QStringList itemMovementHeadings();
QStringList itemMovementTexts(const ItemMovementRow &row, int amountDecimals, int priceDecimals);
// "Kayıt Sayısı : " and the number of listed rows.
QString itemMovementCount(const ItemMovements &movements);

} // namespace zepo::stock

Q_DECLARE_TYPEINFO(zepo::stock::ItemMovementRow, Q_RELOCATABLE_TYPE);
