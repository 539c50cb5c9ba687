// The periodic stock analysis (Form350): per item with movements, the quantity carried into a
// period, received and issued in it and left at its end.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>

namespace zepo {
class Database;
}

namespace zepo::stock {

struct PeriodicStockOptions
{
    QDate first, last; // both days inclusive; a last day before the first leaves the period empty
    bool onlyMoved = false; // "Yalnız Hareket Olan Stoklar"
};

struct PeriodicStockRow
{
    QString code;
    QString name; // the card's name; the code of an item without a card
    Money carried; // "Devir": received minus issued before the first day
    Money in; // "Giriş"
    Money out; // "Çıkış"
    Money left; // "Kalan": carried + in - out
    QString group1, group2, group3; // of the card
};

struct PeriodicStockAnalysis
{
    QList<PeriodicStockRow> rows; // by name, equal names by code
    QString error;
};

PeriodicStockAnalysis BuildPeriodicStockAnalysis(const Database &firm, const PeriodicStockOptions &options);

} // namespace zepo::stock

// Rows move as bytes when a list grows or is sorted.
Q_DECLARE_TYPEINFO(zepo::stock::PeriodicStockRow, Q_RELOCATABLE_TYPE);
