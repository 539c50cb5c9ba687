// The rows the outside accounting package takes: one stock movement per invoice line and, for an
// invoice, one account movement linked to it. Values are typed and bound by the sink, never
// written into a statement.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>
#include <utility>

namespace zepo::orders {

inline const QString stockMovesTable = QStringLiteral("STOK_HAREKETLERI");
inline const QString accountMovesTable = QStringLiteral("CARI_HESAP_HAREKETLERI");

struct OutsideRow
{
    QString table;
    QList<std::pair<QString, QVariant>> values; // column order as the package lists them
    QVariant value(const QString &column) const;
};

// A line's VAT and net: "Hariç" adds rate × amount; otherwise the amount holds the VAT.
struct NetAndVat
{
    Money net, vat;
    bool operator==(const NetAndVat &) const = default;
};
NetAndVat SplitVat(Money amount, Money ratePercent, bool vatExcluded);

struct OutsideInvoice
{
    QDate day;
    QString series, number; // seri, fatno
    QString accountCode; // OutsideAccountCode
};
struct OutsideLine
{
    QString stockCode; // OutsideStockCode
    Money quantity, amount, vatRate; // miktar, tutar, kdv in percent
    bool vatExcluded = false; // hal "Hariç"
};

// A new GUID as the package writes it: 36 characters, upper case, no braces.
QString NewGuidText();

class OutsideRowBuilder
{
public:
    // `now` gives the time stamped on every row; `newGuid` the GUIDs, in the order they are taken.
    OutsideRowBuilder(std::function<QDateTime()> now, std::function<QString()> newGuid);
    QList<OutsideRow> rows(const OutsideInvoice &invoice, const QList<OutsideLine> &lines,
                           bool asDispatch) const;

private:
    std::function<QDateTime()> m_now;
    std::function<QString()> m_newGuid;
};

// The package's accounting code of an invoice's account: the card's b2 when the card's title is
// the invoice's, the sub-account map's code for another title, "-" otherwise or without a card.
QString OutsideAccountCode(const Database &shared, const QString &accountCode, const QString &title);
// The same without the "-": nothing where no code is found, for lists with fallbacks of their own.
std::optional<QString> AccountingCodeOf(const Database &shared, const QString &accountCode,
                                        const QString &title);
// Stock codes (barkod5; empty when none) of the given stock cards, "-" for a missing card.
QHash<QString, QString> OutsideStockCodes(const Database &firm, const QStringList &stockCodes);

} // namespace zepo::orders
