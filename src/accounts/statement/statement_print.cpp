#include "accounts/statement/statement_print.h"

#include "core/dialogs.h"
#include "core/rates/exchange_rates.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"

#include <QHash>

namespace zepo {

namespace {

const QString reportTable = QStringLiteral("hrkrpt");
const QString lira = QStringLiteral("TL");

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

// Rates of the account's currency by day, looked up once per print.
class RowRates
{
public:
    RowRates(const QString &currency, const Database &master)
        : m_currency(currency)
        , m_master(master)
    {
    }

    // The row's own rate, else the one an earlier print found for it, else its date's rate (1
    // when there is none), which the row keeps.
    Money of(StatementRow &row)
    {
        if (row.printRate)
            return *row.printRate;
        const Money own = row.carryOver ? Money() : row.rate.value_or(Money());
        if (own != Money() && own != Money::fromInt(1))
            return own;
        auto found = m_byDay.constFind(row.date);
        if (found == m_byDay.cend()) {
            QString currency = m_currency;
            Money rate = GetExchangeRate(m_master, row.date, currency);
            if (rate.isZero())
                rate = Money::fromInt(1);
            found = m_byDay.insert(row.date, rate);
        }
        row.printRate = *found;
        return *found;
    }

private:
    QString m_currency;
    const Database &m_master;
    QHash<QDate, Money> m_byDay;
};

} // namespace

QList<QVariantMap> statementReportRows(Statement &statement, const QDate &from, const QDate &to,
                                       const QString &reportCurrency, const StatementSession &session)
{
    const StatementHeader &h = statement.header;
    const bool converting
        = h.currency != lira && reportCurrency == lira && session.multiCurrencyStatement == 1;
    RowRates rates(h.currency, session.master);
    auto rateOf = [&](StatementRow &row) { return converting ? rates.of(row) : Money::fromInt(1); };

    // Rows before the range open the balance, in the same currency as the rows printed.
    Money openingDebit, openingCredit;
    for (StatementRow &row : statement.rows) {
        if (!row.date.isValid() || row.date >= from)
            continue;
        const Money rate = rateOf(row);
        openingDebit += row.debitOrZero() * rate;
        openingCredit += row.creditOrZero() * rate;
    }
    const Money opening = openingDebit - openingCredit;

    QString firm = h.firmTitle.left(50);
    if (session.multiCurrencyStatement == 1)
        firm += QStringLiteral(" - ") + reportCurrency;
    const QString riskText
        = statement.hasRiskAndLimit() ? statement.risk.format(statement.amountDecimals) : QString();
    const QString user = session.firmName.left(17) + u'(' + session.currentUserCode + u')';
    const QString phone = h.workPhone + QString(12, u' ');

    QList<QVariantMap> out;
    Money balance = opening;
    for (StatementRow &row : statement.rows) {
        // A row without a date belongs to no range.
        if (!row.date.isValid() || row.date < from || row.date > to)
            continue;
        const Money rate = rateOf(row);
        const Money debit = row.debitOrZero() * rate, credit = row.creditOrZero() * rate;
        balance += debit - credit;
        out << QVariantMap {
            {QStringLiteral("kod"), riskText},
            {QStringLiteral("ad"), h.personName.left(50)},
            {QStringLiteral("firma"), firm},
            {QStringLiteral("adres"), h.addressIsNote ? QStringLiteral("-") : h.addressText.left(70)},
            {QStringLiteral("sehir"), row.discount.value_or(Money()).toPlainString()},
            {QStringLiteral("tel1"), phone + row.vat.value_or(Money()).toPlainString()},
            {QStringLiteral("tel2"), user},
            {QStringLiteral("tel3"), h.mobilePhone},
            {QStringLiteral("dborc"), money(openingDebit)},
            {QStringLiteral("dalacak"), money(openingCredit)},
            {QStringLiteral("dbakiye"), money(opening)},
            {QStringLiteral("fis"), row.slip},
            {QStringLiteral("tarih"), row.date},
            {QStringLiteral("ack"), row.description.left(99)},
            {QStringLiteral("qmik"), money(row.quantity)},
            {QStringLiteral("miktar"), money(row.price * rate)},
            {QStringLiteral("borc"), money(debit)},
            {QStringLiteral("alacak"), money(credit)},
            {QStringLiteral("bakiye"), money(balance)},
            {QStringLiteral("sbakiye"), money(balance)},
        };
    }
    return out;
}

bool PrintAccountStatement(Statement &statement, const QDate &from, const QDate &to,
                           const QString &reportCurrency, const QString &pdfPath,
                           const StatementSession &session)
{
    if (!from.isValid() || !to.isValid() || from > to)
        return false;
    const QList<QVariantMap> rows = statementReportRows(statement, from, to, reportCurrency, session);
    QString error;
    if (!reports::fillReportTable(reportTable, rows, &error)) {
        say(QStringLiteral("Rapor Tablosu Yazılamadı! (") + reportTable + QStringLiteral(")\n") + error,
            Icon::Critical, QStringLiteral("Uyarı"));
        return false;
    }
    if (pdfPath.isEmpty())
        return reports::PrintReport(session.firmName, QStringLiteral("hareket"), {reportTable});
    return reports::WriteReportPdf(session.firmName, QStringLiteral("hareket_pdf"), {reportTable}, pdfPath);
}

} // namespace zepo
