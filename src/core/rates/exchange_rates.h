// Exchange rates: the day's stored rates (`doviz`) and the central bank's daily rates file.
#pragma once

#include "core/money.h"
#include "core/net/http.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <optional>

namespace zepo {

class Database;
struct Session;

// Base address of the central bank's daily rates (ayar.ini [Ayar] KurAdresi, with a default),
// ending in "/".
QString exchangeRateBaseUrl();
// The rates file of `day`: kurlar/today.xml for `today`, else kurlar/yyyyMM/ddMMyyyy.xml.
QString exchangeRateUrl(const QDate &day, const QDate &today);
// The time-out of one fetch in seconds (ayar.ini [Ayar] KurZamanAsimi, default 10).
int exchangeRateTimeout();

// "EURO" and "€" become "EUR", "$" becomes "USD"; other names stay.
QString currencyCode(const QString &name);

// The rate of one unit of `code` held in the element named `element` ("ForexBuying",
// "ForexSelling") of a rates file, divided by the currency's `Unit`; 0 when it is not there or
// is not a positive number.
Money rateFromRatesFile(const QByteArray &xml, const QString &code, const char *element);

// The buying rate of a day: the day's `doviz` row when there is one, else the central bank's
// file. `currency` is turned into its code. 0 when nothing is found; nothing is shown.
Money GetExchangeRate(const Database &master, const QDate &day, QString &currency);
// The selling rate of a day from the central bank's file; 0 when not found.
Money GetExchangeRateSelling(const QDate &day, QString &currency);

struct DayRates
{
    Money usd;
    Money eur;
};
// The `doviz` row of a day in the master database.
std::optional<DayRates> LoadDayRates(const Database &master, const QDate &day);
// Adds or replaces the day's row in the session's master database; today's rates also become
// the session's rates in use.
bool SaveDayRates(Session &session, const QDate &day, Money usd, Money eur, QString *error = nullptr);

} // namespace zepo
