// Lists of the stock cards' cached totals: the missing-stock list (Form48) and the stock status
// report (Form85).
#pragma once

#include "core/money.h"
#include "stock/reports/report_query.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::stock {

struct MissingStockRow
{
    QString code;
    QString name;
    Money in; // toplam giran mik
    Money out; // toplam cikan mik
    Money left; // kalan mik
};

struct MissingStockList
{
    QList<MissingStockRow> rows; // by name, equal names by code
    QString error;
};

// The cards whose remaining quantity is below their minimum (`depo`) or not above 0.
MissingStockList FillMissingStockList(const Database &firm);

struct StockStatusOptions
{
    StockGroupFilter groups;
    // "Günsonu Yapılmayan Perakende Satışları Stoktan Düş (Son2Gün)": the retail sales of today
    // and yesterday are taken off for each of the two days without a day end.
    bool takeOffRetail = false;
    QDate today;
};

struct StockStatusRow
{
    QString code;
    QString name;
    Money inQuantity; // toplam giran mik
    Money outQuantity; // toplam cikan mik + retail quantity
    Money leftQuantity; // kalan mik - retail quantity
    Money inValue; // toplam giren tut
    Money outValue; // toplam cikan tut + retail amount
    Money leftValue; // kalan tut - retail amount
    QString group1, group2, group3;
};

struct StockStatusReport
{
    QList<StockStatusRow> rows; // by name, equal names by code
    QString error;
};

// Reads the cards' cached totals as they stand: the caller brings them up to date first
// (RecalcStockTotals).
StockStatusReport FillStockStatusReport(const Database &firm, const StockStatusOptions &options);

} // namespace zepo::stock

// Rows move as bytes when a list grows or is sorted.
Q_DECLARE_TYPEINFO(zepo::stock::MissingStockRow, Q_RELOCATABLE_TYPE);
Q_DECLARE_TYPEINFO(zepo::stock::StockStatusRow, Q_RELOCATABLE_TYPE);
