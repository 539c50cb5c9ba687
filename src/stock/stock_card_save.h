// Saving a stock card in two presses: the opening-balance panel, then the card, its opening
// movement and its totals in one transaction.
#pragma once

#include "core/dialogs.h"
#include "core/money.h"
#include "stock/stock_session.h"

#include <QDate>
#include <QString>
#include <optional>

namespace zepo::stock {

enum class StockCardMode { None, New, Correction };

// The card's boxes as typed.
struct StockCardInput
{
    QString code; // Text2, stokkodu
    QString name; // Text3, stokismi
    QString unit; // Text23, birimi
    QString accountingCode; // Text27, barkod5
    QString depotCode; // Text30, grubu4 (corrections only)
    QString group1, group2, group3; // Text5, Text6, Text7
    QString salePrice1, salePrice2, salePrice3; // Text13, Text26, Text29
    QString purchaseVatRate; // Text14, kdv orani
    QString purchaseVatIncluded; // Text31, kdv dahilmi
    QString saleVatRate; // Text24, ambalaj durumu
    QString saleVatIncluded; // Combo1, ambalaj cinsi
    QString currency; // Text4, barkod3
    QString minimumQuantity; // Text15, depo
    QString barcode1; // Text34
    QString barcode2; // Text33
    QString quickKey; // Combo2, barkod4
    QString note; // Text22
    QString boxBarcode, boxQuantity; // Text32, Text40
    QString parcelBarcode, parcelQuantity; // Text39, Text41
    QDate date; // MaskEdBox1
    QString openingQuantity; // Text37
    QString openingCost; // Text38
};

// The box a refusal sends the focus to.
enum class StockCardField { None, Name, Barcode1 };

struct StockCardMessage
{
    QString text;
    QString title;
    Icon icon = Icon::None;
    StockCardField focus = StockCardField::None;
};

// The card's opening movement ("DÖNEM BAŞI MEVCUT" or "DEVREDEN STOK") as the first press
// read it; the second press replaces this row and no other.
struct OpeningRow
{
    qint64 id = 0; // evrakstok.id
    qint64 postingNo = 0; // kayitno
    Money quantity; // adet
    Money price; // fiyati
    QString description; // ilgilikisi
};

struct StockCardFirstPress
{
    enum class Outcome {
        Nothing, // locked firm, no mode, empty code or name
        Refused, // the name belongs to another card
        PanelShown, // show the opening panel, boxes empty or filled from `opening`
        Failed, // the database could not be read; the reason in `refusal`
    };
    Outcome outcome = Outcome::Nothing;
    StockCardMessage refusal;
    std::optional<OpeningRow> opening; // corrections: the card's first opening row
    bool openingLocked = false; // a user without the delete right cannot change it
    QString currency; // the currency box, "TL" unless "TL", "$" or "€"
};

// The first press: the name check, then the opening row of a card under correction.
StockCardFirstPress openStockCardSave(const StockSession &session, StockCardMode mode,
                                      const StockCardInput &input);

struct StockCardSaveResult
{
    enum class Outcome { Nothing, Refused, Saved, Failed };
    Outcome outcome = Outcome::Nothing;
    StockCardMessage message; // the refusal, or the reason of the failure
    QString code; // the saved card's code
    qint64 postingNo = 0; // of its opening movement; 0 when it took none
};

// The second press: the checks in order, then the card, its opening movement, the totals and
// the action log in one transaction. `opening` is what the first press read.
StockCardSaveResult SaveStockCard(const StockSession &session, StockCardMode mode,
                                  const StockCardInput &input, const std::optional<OpeningRow> &opening);

// The date a new card starts with, and the one a save gives a card whose date box is empty:
// 31 December of last year.
QDate stockCardDate(const QDate &today);

// The opening movement's description texts.
inline QString openingStockText()
{
    return QStringLiteral("DÖNEM BAŞI MEVCUT");
}
inline QString carriedStockText()
{
    return QStringLiteral("DEVREDEN STOK");
}

} // namespace zepo::stock
