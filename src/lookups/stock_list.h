// The stock list's data: the items of `stok` (firm database) by code or name, by group or by
// a supplier's reference code; its group lists, stock ledger print and card export.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

namespace zepo {
class Workbook;
}

namespace zepo::lookups {

struct StockListRow
{
    QString code, name;
    Money price1, price2, price3;
    Money quantityIn, quantityOut, quantityLeft;
    QString references; // "R1, R2, " when asked for
};

struct StockRows
{
    QList<StockListRow> rows;
    QString error;
    bool ok() const { return error.isEmpty(); }
};

// By code (column 0) or by name (any other column), from the start of the text or, with
// `contains`, anywhere in it. In a code search "_" stands for any one character: the search
// box enters "-" that way.
struct StockSearch
{
    QString text;
    int column = 0;
    bool contains = false;
};
// One item where the query stands, each field read only when asked for.
class StockItem
{
public:
    explicit StockItem(const QSqlQuery &query)
        : m_query(query)
    {
    }
    QString code() const { return m_query.value(0).toString(); }
    QString name() const { return m_query.value(1).toString(); }
    // The same as read, so a list copies their characters without a string between.
    QVariant codeValue() const { return m_query.value(0); }
    QVariant nameValue() const { return m_query.value(1); }
    Money price(int n) const { return amount(1 + n); } // 1..3
    Money quantityIn() const { return amount(5); }
    Money quantityOut() const { return amount(6); }
    Money quantityLeft() const { return amount(7); }

private:
    // SQLite hands amounts over as doubles: those straight, anything else as ToMoney reads it.
    Money amount(int field) const
    {
        const QVariant v = m_query.value(field);
        if (v.typeId() == QMetaType::Double && !v.isNull())
            return Money::fromDouble(*static_cast<const double *>(v.constData())).value_or(Money());
        return ToMoney(v);
    }

    const QSqlQuery &m_query;
};

// Hands each item to `take` as the query reads it; the error, or empty.
QString readStockList(const Database &firm, const StockSearch &search,
                      const std::function<void(const StockItem &item)> &take);
StockRows stockListRows(const Database &firm, const StockSearch &search);

// The items of the chosen groups (empty: any) whose code or name begins with the text, by
// name in Turkish order; `contains` does not apply.
struct StockGroups
{
    QString group1, group2, group3;
};
StockRows stockListByGroups(const Database &firm, const StockGroups &groups, const StockSearch &search);

// The items that carry the supplier reference `reference`, by code; none when no item has it.
StockRows stockListByReference(const Database &firm, const QString &reference);

// Fills `references` of the rows from stok_referanslar: each code in order, each followed by ", ".
bool addStockReferences(const Database &firm, QList<StockListRow> &rows, QString *error);

struct StockGroupLists
{
    QStringList group1, group2, group3;
    QString error;
};
StockGroupLists stockGroupLists(const Database &firm);

// The stock ledger of the listed items between two days, rows of `hrkrpt`; `listRows` are the
// list's rows (code, name ...).
QList<QVariantMap> stockMizanRows(const Database &firm, const QList<QStringList> &listRows,
                                  const QDate &first, const QDate &last, int priceDecimals, QString *error);

// The cards of `codes` into sheet 1 of `book` ("STOK KARTLARI RAPORU"), one row each in this
// order. The caller brings the stock totals up to date first.
bool exportStockCards(Workbook &book, const Database &firm, const QStringList &codes, const QDate &today,
                      QString *error);

} // namespace zepo::lookups

// Texts and amounts: the list of 50,000 rows grows by moving bytes.
Q_DECLARE_TYPEINFO(zepo::lookups::StockListRow, Q_RELOCATABLE_TYPE);
