#include "core/rates/exchange_rates.h"

#include "core/db/params.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/net/http.h"
#include "core/paths.h"
#include "core/services.h"

#include <pugixml.hpp>

namespace zepo {

namespace {

const QString settingsSection = QStringLiteral("Ayar");

std::optional<QByteArray> ratesFile(const QDate &day)
{
    return httpGet(exchangeRateUrl(day, today()), exchangeRateTimeout());
}

bool isNumber(const char *text)
{
    return Money::parse(QString::fromUtf8(text).trimmed()).has_value();
}

// How many units of the currency the rates are quoted for (100 for the yen); 1 when the file
// does not say. Nothing when it says something else than one positive number.
std::optional<Money> unitOf(pugi::xml_node currency)
{
    const pugi::xml_node unit = currency.child("Unit");
    if (!unit)
        return Money::fromInt(1);
    const QString text = QString::fromUtf8(unit.text().get()).trimmed();
    for (pugi::xml_node other = unit.next_sibling("Unit"); other; other = other.next_sibling("Unit"))
        if (QString::fromUtf8(other.text().get()).trimmed() != text)
            return std::nullopt;
    const std::optional<Money> value = Money::parse(text);
    if (!value || *value <= Money())
        return std::nullopt;
    return value;
}

} // namespace

QString exchangeRateBaseUrl()
{
    QString base = ReadIniValue(settingsSection, QStringLiteral("KurAdresi"), settingsIni()).trimmed();
    if (base.isEmpty())
        base = QStringLiteral("https://www.tcmb.gov.tr/");
    if (!base.endsWith(u'/'))
        base += u'/';
    return base;
}

int exchangeRateTimeout()
{
    const int seconds = ReadIniValue(settingsSection, QStringLiteral("KurZamanAsimi"), settingsIni()).toInt();
    return seconds > 0 ? seconds : 10;
}

QString exchangeRateUrl(const QDate &day, const QDate &today)
{
    if (day == today)
        return exchangeRateBaseUrl() + QStringLiteral("kurlar/today.xml");
    return exchangeRateBaseUrl() + QStringLiteral("kurlar/") + day.toString(QStringLiteral("yyyyMM")) + u'/'
        + day.toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml");
}

QString currencyCode(const QString &name)
{
    if (name == QStringLiteral("EURO") || name == QStringLiteral("€"))
        return QStringLiteral("EUR");
    if (name == QStringLiteral("$"))
        return QStringLiteral("USD");
    return name;
}

Money rateFromRatesFile(const QByteArray &xml, const QString &code, const char *element)
{
    pugi::xml_document doc;
    if (!doc.load_buffer(xml.constData(), size_t(xml.size())))
        return {};
    const std::string wanted = code.toStdString();
    for (pugi::xml_node currency : doc.document_element().children()) {
        if (currency.type() != pugi::node_element)
            continue;
        if (std::string_view(currency.name()) != "Currency")
            return {};
        if (wanted != currency.attribute("Kod").value())
            continue;
        // Taken by name: a missing or doubled element must not hand over its neighbour's rate.
        if (!isNumber(currency.child("ForexSelling").text().get())
            || !isNumber(currency.child("BanknoteBuying").text().get()))
            continue;
        const pugi::xml_node rate = currency.child(element);
        if (!rate || rate.next_sibling(element))
            return {};
        const auto value = Money::parse(QString::fromUtf8(rate.text().get()).trimmed());
        const std::optional<Money> unit = unitOf(currency);
        return value && *value > Money() && unit ? *value / *unit : Money();
    }
    return {};
}

std::optional<DayRates> LoadDayRates(const Database &db, const QDate &day)
{
    if (!db.isOpen() || !day.isValid())
        return std::nullopt;
    const QList<Row> rows = db.rows(
        QStringLiteral("SELECT dolar, euro FROM doviz WHERE tarih >= ? AND tarih < ? ORDER BY tarih LIMIT 1"),
        dayRange(day).params());
    if (rows.isEmpty())
        return std::nullopt;
    return DayRates {ToMoney(rows[0][0]), ToMoney(rows[0][1])};
}

bool SaveDayRates(Session &session, const QDate &day, Money usd, Money eur, QString *error)
{
    const Database &db = session.masterConnection;
    const QString failed = transact(db, [&] {
        const QVariantList range = dayRange(day).params();
        const Scalar found
            = db.scalar(QStringLiteral("SELECT COUNT(*) FROM doviz WHERE tarih >= ? AND tarih < ?"), range);
        if (!found.ok())
            return found.error;
        if (found.toInt() > 0)
            return db
                .exec(QStringLiteral("UPDATE doviz SET dolar = ?, euro = ? WHERE tarih >= ? AND tarih < ?"),
                      QVariantList {moneyParam(usd), moneyParam(eur)} + range)
                .error;
        return db
            .insertRow(QStringLiteral("doviz"),
                       {{QStringLiteral("tarih"), dayParam(day)},
                        {QStringLiteral("dolar"), moneyParam(usd)},
                        {QStringLiteral("euro"), moneyParam(eur)},
                        {QStringLiteral("sterlin"), moneyParam(Money())},
                        {QStringLiteral("yen"), moneyParam(Money())},
                        {QStringLiteral("ozel"), moneyParam(Money())}})
            .error;
    });
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return false;
    }
    if (day == today()) {
        session.usdRate = usd;
        session.eurRate = eur;
    }
    return true;
}

Money GetExchangeRate(const Database &master, const QDate &day, QString &currency)
{
    currency = currencyCode(currency);
    if (currency.isEmpty())
        return {};
    if (const auto stored = LoadDayRates(master, day)) {
        if (currency == QStringLiteral("USD"))
            return stored->usd;
        if (currency == QStringLiteral("EUR"))
            return stored->eur;
        return {};
    }
    const auto file = ratesFile(day);
    return file ? rateFromRatesFile(*file, currency, "ForexBuying") : Money();
}

Money GetExchangeRateSelling(const QDate &day, QString &currency)
{
    currency = currencyCode(currency);
    if (currency.isEmpty())
        return {};
    const auto file = ratesFile(day);
    return file ? rateFromRatesFile(*file, currency, "ForexSelling") : Money();
}

} // namespace zepo
