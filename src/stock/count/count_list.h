// The count list being counted: one row per item with its book and counted quantities, grown by
// scans, typed quantities, a workbook and the stock list, and saved as count movements.
#pragma once

#include "stock/count/count_queries.h"
#include "stock/stock_session.h"

#include <QList>
#include <QString>
#include <optional>

namespace zepo::stock {

struct CountRow
{
    QString code;
    QString barcode;
    QString name;
    Money book; // "Mevcut"
    std::optional<Money> counted; // "Sayım"; never entered: empty
    // "Fark"; a row never counted keeps its book quantity.
    Money difference() const { return counted ? *counted - book : Money(); }
};

class CountList
{
public:
    const QList<CountRow> &rows() const { return m_rows; }
    bool isEmpty() const { return m_rows.isEmpty(); }
    int current() const { return m_current; } // -1 without rows
    void setCurrent(int row);

    enum class Added {
        Added, // a new row, current
        Selected, // the item's row, current, after a Yes
        Refused, // no such item, or a No
        Failed, // a read failed; `error` holds why
    };
    struct AddOutcome
    {
        Added kind = Added::Refused;
        QString error;
        bool took() const { return kind == Added::Added || kind == Added::Selected; }
    };
    // A scanned or typed code. An item already listed, or already counted on `day` at the
    // central store, is asked about first; an item counted again starts at its posted quantity.
    AddOutcome addItem(const StockSession &session, const CountPlace &place, const QDate &day,
                       const QString &text);
    // Adds a typed quantity to the current row's count. A text of 8 or more characters, which
    // a reader that ran on is likely to have given, is ignored: false.
    bool addQuantity(const QString &text);
    // Adds a quantity already read (a sheet's) to the current row's count; false without a row.
    bool addQuantity(Money quantity);
    // The count typed over a row's "Sayım" replaces it.
    void setCounted(int row, const QString &text);
    void removeRow(int row);
    // The stock list replaces the rows, none counted.
    void replace(const QList<CountListCard> &cards);
    void clear();

    // A quantity as the counter types it, by the rule of every amount box (0 when it does not read).
    static Money quantityOf(const QString &text);

private:
    QList<CountRow> m_rows;
    int m_current = -1;
};

} // namespace zepo::stock
