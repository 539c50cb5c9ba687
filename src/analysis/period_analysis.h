// The period analysis ("DÖNEMSEL ANALİZ"): per item the stock at the start and end of a period,
// its purchases, sales and gross profit; the period's money figures and their balance; and the
// opening and closing position that its print adds. Read-only.
#pragma once

#include "analysis/layer_costing.h"
#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <optional>
#include <vector>

namespace zepo {
struct Session;
}

namespace zepo::analysis {

// The positions of `texts` in Turkish order, equal texts as they come.
std::vector<qsizetype> turkishOrder(const QStringList &texts);

// Both days included.
struct AnalysisPeriod
{
    QDate start, end;
};

// The "GİREN" lines of every item up to a day, newest first per item (date, then entry order).
struct StockLayerSet
{
    struct Span
    {
        qsizetype begin = 0, end = 0;
        qsizetype throughFrom = 0; // the first layer dated up to `through`
        qsizetype beforeFrom = 0; // the first layer dated before `before`
    };
    std::vector<Layer> layers;
    // Each layer's month as year * 12 + month - 1, when asked for.
    std::vector<int> months;
    QHash<QString, Span> items;
    QString error;

    std::span<const Layer> through(const QString &code) const; // dated up to `through`
    std::span<const Layer> before(const QString &code) const; // dated before `before`
    // Dated before the month `month` (year * 12 + month - 1) begins; needs the months.
    std::span<const Layer> beforeMonth(const QString &code, int month) const;
};

// One ordered scan of the lines dated up to the later of `through` and the day before `before`;
// with `months`, each layer's month too.
StockLayerSet StockLayers(const Database &firm, const QDate &through, const QDate &before,
                          bool months = false);

enum class ItemVariant { Moved, All };

// "Ürün Gruplama Kriteri": 0 "-", 1..3 the card's grubu1..grubu3; `value` filters the all-items
// lines when a column is chosen.
struct ItemGrouping
{
    int criterion = 0;
    QString value;
};

struct StockLine
{
    QString code, name, group;
    Money openingQuantity;
    std::optional<Money> openingValue; // none when nothing is on hand at the start
    Money boughtQuantity, boughtAmount;
    Money soldQuantity, soldAmount;
    Money closingQuantity, closingValue;
    Money grossProfit;
};

struct StockGrossProfitResult
{
    QList<StockLine> lines;
    Money otherIncome; // "Diğer Gelirler"
    Money total; // "Gelir + Stok Brüt Karı"
    Money periodSales; // every item's issues of the period, listed or not
    QString error;
};

// Moved: every code with a line in the period, by code; All: every card by name (Turkish order),
// of one group when the grouping names a column and a value.
StockGrossProfitResult StockGrossProfit(const Database &firm, const AnalysisPeriod &period,
                                        ItemVariant variant, const ItemGrouping &grouping);

struct PeriodBoxes
{
    Money otherIncome, incomeAndProfit; // Text2, Text1
    Money collections, payments; // Text13, Text7
    Money sales, creditSales; // Text3, Text15
    Money income, closingCash; // Text16, Text9
    Money openingCash, closingBank; // Text4, Text10
    Money openingBank, closingCheques; // Text5, Text14
    Money openingCheques, expenses; // Text6, Text11
    Money difference; // Text12, "FARK"
};

struct PeriodAnalysis
{
    StockGrossProfitResult stock;
    PeriodBoxes boxes; // each rounded to the places it is shown with
    QString error;
};

struct PeriodWork
{
    Database firm, shared;
    QString firmBranch;
    int amountDecimals = 2;
};
// The session's connections, branch and decimals.
PeriodWork workOf(const Session &session);

// "YENİLE": the item lines, then the figures; the screen's figures are of the branch when the
// branch name is longer than one character.
PeriodAnalysis PeriodFigures(const PeriodWork &work, const AnalysisPeriod &period, ItemVariant variant,
                             const ItemGrouping &grouping);

// FARK from the figures as shown.
Money periodDifference(const PeriodBoxes &b);

// The `gsatrpt` fields of the printed period analysis.
struct OpeningFigures
{
    Money miktar, fiyat, tutar, og, bc, tcek, org, kogereken;
};
struct ClosingFigures
{
    Money oc, mas, pc, by, orc, fark, topg, topc, kodenen;
};
template<typename T> struct Position
{
    T figures;
    QString error;
};

// Before the start; `stockValue` is the opening value of the item lines as shown. Of the branch
// unless the branch is "-" or "MERKEZ".
Position<OpeningFigures> OpeningPosition(const PeriodWork &work, const QDate &start, Money stockValue);
// Up to and including the end.
Position<ClosingFigures> ClosingPosition(const PeriodWork &work, const QDate &end);

} // namespace zepo::analysis
