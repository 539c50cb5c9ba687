// The daily sales report (Form207): every item that left stock on one day, whatever wrote it.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::stock {

struct DailySalesRow
{
    QString code; // stokkodu
    QString name; // sad of the code's first row of the day
    Money quantity; // "Miktar"
    Money averagePrice; // "Ort.Fiyat": quantity-weighted, kept while the running quantity is not above 0
    Money amount; // "Tutar"
};

struct DailySales
{
    QList<DailySalesRow> rows; // in the order the codes first appear among the day's rows
    Money total;
    QString error;
};

DailySales FillDailySales(const Database &firm, const QDate &day);

} // namespace zepo::stock

// Rows move as bytes when a list grows or is sorted.
Q_DECLARE_TYPEINFO(zepo::stock::DailySalesRow, Q_RELOCATABLE_TYPE);
