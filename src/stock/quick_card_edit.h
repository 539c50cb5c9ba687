// The quick correction of stock cards: every card listed by name, and one value written into
// one field of the marked ones.
#pragma once

#include "core/money.h"
#include "stock/stock_session.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo::stock {

struct QuickEditCard
{
    QString code; // stokkodu
    QString name; // stokismi
    QString group1, group2, group3;
    Money price1, price2, price3; // satis fiyati1..3
    Money vatRate; // kdv orani
    QString minimum; // depo
};

struct QuickEditList
{
    QList<QuickEditCard> cards; // by name, in Turkish order
    QString error;
};
QuickEditList FillQuickEditList(const Database &firm);

// The fields the correction writes, as its list offers them: "GRUP1" … "MİN.MİKTAR".
QStringList quickEditFields();
// Whether the field takes an amount or a quantity (read by the amount rule) rather than a text.
bool quickEditFieldIsAmount(const QString &field);

enum class QuickEditOutcome {
    Nothing, // locked firm, no card-edit right, no field or no value
    Declined, // No to the question
    Refused, // the value does not fit the field; said so
    Applied, // the list is to be filled again
    Failed, // the database failed; said so, nothing written
};

// Asks, then writes `value` into `field` of the cards of `codes`, in one transaction: groups
// as text (group 1 and 2 also into fiyatf and tutarf of all the item's movements), the prices,
// the VAT rate (both rates of the card) and the minimum quantity as numbers, 0 for text that is
// no number. A code without a card is passed over.
QuickEditOutcome ApplyQuickCardEdit(const StockSession &session, const QString &field, const QString &value,
                                    const QStringList &codes);

} // namespace zepo::stock
