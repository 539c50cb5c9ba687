// A container trip (`arac_nakliye`, firm database): one container carried by one vehicle for one
// work order on one day, and the thirteen extra charges every trip screen, posting and invoice
// names the same way.
#pragma once

#include "core/money.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <array>

namespace zepo::logistics {

// One extra charge: its code (`cekno` of the customer's line, `b1` of the vehicle's), the
// operation grid's column and header, the trip's column and the ledger text (trailing blank
// included, it separates the text from what follows).
struct TripChargeCode
{
    int code;
    int gridColumn;
    const char16_t *header;
    const char16_t *tripColumn;
    const char16_t *label;
};

inline constexpr int tripChargeCount = 13;
const std::array<TripChargeCode, tripChargeCount> &tripChargeCodes();

// A trip row as it is stored.
struct TripRecord
{
    Money number; // kno, and c_kno
    QString customerCode; // c_kod: empty until finalised
    Money vehicleNo; // ano: 0 for a plate without a vehicle card
    QDate date; // tarih
    Money workOrder; // ieno
    QString driver; // sofor
    QString containerType = QStringLiteral("40 DC"); // kont_tip
    QString container; // kont_no1
    QString secondContainer = QStringLiteral("-"); // kont_no2
    QString route; // guzergah
    Money price; // fiyat
    QString factory; // fabrika
    QString plate; // plaka
    QString supplierCode; // kira_kod
    Money hire; // kira_tutar
    std::array<Money, tripChargeCount> charges; // in code order
    Money advance, toll, hireWaiting; // avans, hgs, kiralik_bekleme
    QString responsible; // sorumlu
    QString equipmentPlace; // b2

    // Every column the transport operation save writes; the invoice links 0.
    QVariantMap columns() const;
};

} // namespace zepo::logistics
