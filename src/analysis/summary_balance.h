// ÖZET BİLANÇO: what the firm owns and owes on a day, every figure cumulative up to and including
// it (the loans alone look at the instalments falling due after it), and a cumulative profit line.
// Read-only.
#pragma once

#include "analysis/period_analysis.h"
#include "analysis/period_prints.h"
#include "core/money.h"

#include <QDate>
#include <QString>

namespace zepo::analysis {

// "SATIŞA GÖRE STOK" values the stock at the newest sale price, "ALIŞA GÖRE STOK" at the newest
// purchase price.
enum class StockPrice { Sale = 0, Purchase = 1 };

struct SummaryFigures
{
    // Assets.
    Money stock; // Text1
    Money receivables; // Text2 "Cari Alacaklar"
    Money cash; // Text3 "Kasadaki Para"
    Money bankMoney; // Text4 "Bankadaki Para"
    Money chequesHeld; // Text5 "Kasadaki Çek-Senetler"
    Money staffOwing; // Text6 "Personelden Alacağımız"
    Money partnersOwing; // Text23 "Ortaklardan Alacağımız"
    // Liabilities.
    Money payables; // Text14 "Cari Borçlarımız"
    Money bankDebt; // Text15 "Banka Borcu"
    Money chequesToPay; // Text16 "Ödenecek Çek-Senetler"
    Money staffOwed; // Text21 "Personele Borcumuz"
    Money partnersOwed; // Text22 "Ortaklara Borcumuz"
    Money loans; // Text24 "Kredi Borçlarımız"
    // The profit line.
    Money costs; // Text8 "Gider + İskonto + Banka Kes.", rounded as it is summed
    Money salaries; // Text9 "Personel Maaşları"
    Money profitAndIncome; // Text11 "Stok Karı + Diğer Gelirler"
};

struct SummaryBalanceResult
{
    SummaryFigures figures;
    QString error; // a failing statement: nothing is to be shown
};

// Every figure up to and including `day`; of the branch unless it is "-" or "MERKEZ".
SummaryBalanceResult SummaryBalance(const PeriodWork &work, const QDate &day, StockPrice price);

// The figures as the boxes show them, and the two typed assets.
struct SummaryShown
{
    SummaryFigures figures;
    Money fixtures, otherAssets; // Text26, Text27
};

struct BalanceTotalsResult
{
    Money assets; // Text7, Text20
    Money liabilities; // Text17, Text19
    Money balance; // text18 "BİLANÇO DEĞERİ"
    Money costs; // Text10, Text12
    Money net; // Text13 "NET KAR"
};

BalanceTotalsResult BalanceTotals(const SummaryShown &shown);

// The typed assets kept in the column widths file: a missing, empty or non-numeric value is 0.
inline const QString FixturesKey = QStringLiteral("Demirbaslar"),
                     OtherAssetsKey = QStringLiteral("Diger_varliklar");
Money readHandAsset(const QString &key);
// Any amount is kept, 0 included, so that an asset can be cleared.
void writeHandAsset(const QString &key, Money value);

// A typed asset as its box shows it on leaving: two decimals; a text that does not read stays.
QString handAssetLeft(const QString &typed);

// The one `gislem` row of the print: the day in the long format and the boxes as shown.
QVariantMap summaryBalanceRow(const QDate &day, const SummaryShown &shown);
// bilanco: that row, and the totals the template prints under it in `gsatrpt` (topg, topc, fark,
// kodenen the costs, kogereken the net).
PrintTables SummaryBalancePrint(const QDate &day, const SummaryShown &shown);

} // namespace zepo::analysis
