// Production recipes and the run that makes a quantity of a product from its recipe.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "stock/stock_session.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

namespace zepo::stock {

struct RecipeLine
{
    QString code; // kod
    QString name; // ad
    QString unit; // birim
    Money ratio; // oran: quantity per base quantity of the product
    Money price; // fiyat
    Money value; // tutar
    Money amount; // miktar: a free figure kept with the line, used by no calculation
};

struct Recipe
{
    qint64 number = 0; // evr; 0 when the product has none
    QString productCode;
    QString baseText; // belge as stored
    Money baseQuantity; // belge as a number
    Money value; // the lines' values summed: the value of one base quantity
    QList<RecipeLine> lines;
    bool loaded() const { return number != 0; }
};

// A stock card as the recipe screen shows it: the product's totals, a component's unit and
// sale price.
struct RecipeCard
{
    bool found = false;
    QString code, name, unit;
    Money price1;
    Money inQuantity, inValue, outQuantity, outValue, leftQuantity, leftValue;
    QString error;
};
RecipeCard readRecipeCard(const Database &firm, const QString &code);

// The product's latest recipe (its highest number): one product may hold several numbers, and
// a run costs and consumes the same one.
Recipe LoadRecipe(const Database &firm, const QString &productCode, QString *error = nullptr);

// Saves the grid's lines as a new recipe number of the product; rows without a code are not
// written but keep their number. An edit (`replacing` the shown number) takes that number's
// rows away in the same unit. Returns the new number, 0 with *error on a failure.
qint64 SaveRecipe(const StockSession &session, const QString &productCode, const QString &baseText,
                  const QList<RecipeLine> &gridLines, qint64 replacing, QString *error);

enum class RecipeDeleteOutcome { Nothing, Declined, Deleted, Failed };

// Deletes the rows of recipe `number` after the question (No by default); without the delete
// right, on a locked firm or without a number nothing is asked. A failure is said.
RecipeDeleteOutcome DeleteRecipe(const StockSession &session, qint64 number);

// The cost proposed for `quantity` made: labour and freight are added once, and the sum is for
// the recipe's base quantity when it has one.
Money ProposeProductionCost(Money recipeValue, Money quantity, Money labour, Money freight,
                            Money baseQuantity);

struct ProductionRun
{
    qint64 recipeNo = 0;
    QDate date;
    QString voucher; // fisno; "0" when empty
    Money labour;
    Money freight;
    Money quantity;
    Money cost;
};

struct ProductionResult
{
    enum class Outcome { NotRun, Posted, Failed };
    Outcome outcome = Outcome::NotRun;
    QString error;
    qint64 productPostingNo = 0;
};

// Posts the product in at the run's cost and each recipe line out by the made quantity's share
// of the base quantity, with the numbers drawn for them, as one unit over both databases.
// `beforeMaterials` runs after the product row; an error there fails the run (tests).
ProductionResult RunProduction(const StockSession &session, const ProductionRun &run,
                               const std::function<QString()> &beforeMaterials = {});

} // namespace zepo::stock
