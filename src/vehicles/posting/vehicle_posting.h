// The saves of the vehicle ledger's entry: an expense with its cash, bank or on-account side, goods
// taken from stock, and an income. Each is one posting booked through the owners of the money and
// stock tables, with the vehicle's ledger row and card in the same unit.
#pragma once

#include "core/money.h"
#include "postings/posting.h"

#include <QDate>
#include <QString>
#include <functional>

namespace zepo {
struct Session;
}

namespace zepo::vehicles {

// The boxes a refusal puts the cursor in.
enum VehicleMovementBox {
    NoMovementBox,
    AmountBox, // "Tutar"
    ValidityBox, // "Geçerlilik"
    DocumentTypeBox, // "Evrak-Poliçe"
    PaymentKindBox, // "Ödeme Şekli"
    AccountCodeBox, // "Hs.Kodu"
    KmBox, // "Mevcut KM"
    FuelStockBox, // "Stok Kodu" of the fuel panel
};

// Payment kinds of "Ödeme Şekli".
inline const QString cashPayment = QStringLiteral("NAKİT");
inline const QString bankPayment = QStringLiteral("BANKA/POS");
inline const QString accountPayment = QStringLiteral("VADELİ");
// The cash rows of the vehicle ledger's own movements carry it in `tarihf`.
inline const QString vehicleCashSource = QStringLiteral("ARAÇ");

// A movement as the entry panel holds it.
struct VehicleMovement
{
    qint64 vehicleNo = 0;
    QString vehicleCode, plate;
    QDate date;
    QString slipNumber; // "Fiş No"
    qint64 trip = 0; // "Sefer Seç"
    QString driver; // "Personel"
    QString kind; // a VehicleMovementKind
    QString documentType = QStringLiteral("-"); // "Evrak-Poliçe"
    QString text; // "Açıklama"
    Money amount; // "Tutar"; the quantity for "STOK"
    QDate validity; // "Geçerlilik"
    Money kmLife; // "KM Ömrü"
    Money km; // "Mevcut KM"
    QString payment; // "Ödeme Şekli"
    bool paymentShown = true; // the payment panel is open (for "STOK" without "Ödeme Şekli")
    QString accountCode, accountName; // "Hs.Kodu", "Hs.Adı": cash box, bank, account or stock
    Money incomePrice, incomeQuantity, incomeAmount; // the income panel's "Fiyat", "Miktar", "Tutar"
    // The fuel panel: litres and price per litre ("Miktar", "Fiyat"; "Tutar" is `amount`, "KM / Saat"
    // is `km`), the reading it was compared with, "Stoktan Alım" (the fuel's stock code and name in
    // the account boxes) and whether the payment side was confirmed from "Hs.İsmi".
    Money litres, litrePrice, previousKm;
    bool fromStock = false;
    bool sideConfirmed = false;
};

// What a save takes of the session.
struct VehiclePostingWork
{
    Database firm, shared, master;
    int amountDecimals = 2;
    QString userCode;
    QDateTime now;
    // Tests break a booking at an owner with it.
    std::function<QString(const QString &owner)> beforeOwner;
};
VehiclePostingWork vehiclePostingWork(const Session &session);

// The card column of a document type's expiry date; empty for "-" and unknown types.
QString VehicleDocumentTypeColumn(const QString &documentType);

// Expenses of every kind but "STOK", and "STOK" from the stock card named in "Hs.Kodu".
postings::PostingOutcome SaveVehicleMovement(const VehiclePostingWork &work, VehicleMovement movement);
// Fuel with its cash, bank or on-account side, or from the firm's fuel stock.
postings::PostingOutcome SaveFuelMovement(const VehiclePostingWork &work, VehicleMovement movement);
// The highest reading of the plate's fuel rows, of any date; 0 when there is none.
Money previousFuelReading(const Database &firm, const QString &plate, QString *error = nullptr);

// One "GELİR" row; no money row.
postings::PostingOutcome SaveVehicleIncome(const VehiclePostingWork &work, VehicleMovement movement);

} // namespace zepo::vehicles
