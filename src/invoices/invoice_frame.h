// What the invoice screen decides around the invoice record without widgets: the texts it asks and says, the
// rates of a day, and the link to the invoice's scanned image.
#pragma once

#include "core/db/database.h"
#include "core/dialogs.h"
#include "core/money.h"
#include "core/rates/exchange_rates.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::invoices {

// The words of the command buttons, in the order RunInvoiceCommand compares them.
const QStringList &
invoiceCommandWords(); // "isk", "ara", "yeni", "duzelt", "sil", "ipt", "yaz", "kayit", "cik"

// "XX" in the dispatch-note box: a new invoice keeps the header and lines on the screen.
bool keepsShownInvoice(const QString &dispatchNote);

QString futureDateQuestion(); // asked for an invoice date after today; No by default
QString leaveCorrectionQuestion(); // asked when a correction is closed; No by default

// The USD and EUR captions beside the rate: "USD:" and "EURO:" with the day's rates, "." for
// a day without rates.
struct DayRateTexts
{
    QString usd;
    QString eur;
};
DayRateTexts dayRateTexts(const std::optional<DayRates> &rates);

// The scanned image of an invoice: the path kept in the shared notes (`aciklamalar`, 'FATURA',
// the invoice key).
QString noImageMessage();
QString removeImageQuestion();
QString imageFinderNote();
std::optional<QString> invoiceImagePath(const Database &shared, Money key, QString *error = nullptr);
QString removeInvoiceImage(const Database &shared, Money key);

// What showing the image of invoice `key` comes to: the linked file, or what to say instead.
struct ImageStep
{
    QString open;
    QString message;
    Icon icon = Icon::None;
    QString title;
};
ImageStep imageToShow(const Database &shared, Money key);

} // namespace zepo::invoices
