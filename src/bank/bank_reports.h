// What the bank screens list: one bank's movements after a carried line, and the period summary
// of every card.
#pragma once

#include "core/db/database.h"
#include "core/money.h"

#include <QDate>
#include <QList>
#include <QVariant>
#include <QVariantMap>

namespace zepo::bank {

// A row of one bank's movements, with the balance after it.
struct StatementLine
{
    QVariant id; // null for the carried line
    QDate date;
    Money number; // kno
    QString slipNumber, text, operation, counterParty; // evrakno, aciklama, islem, hesap_isim
    Money in, out, deduction; // yatan, cekilen, bakiye
    Money balance;
};

struct BankStatement
{
    QList<StatementLine> lines; // the carried line first ("Devreden")
    Money in, out, deduction; // of the period
    QString error;
};

// The movements of `bankCode` from `from` to `to` after the balance carried from before `from`.
BankStatement bankStatement(const Database &shared, const QString &bankCode, const QDate &from,
                            const QDate &to);

struct SummaryRow
{
    QString code, name, currency;
    Money opening, in, out, deduction, closing;
};
struct CurrencyTotal
{
    QString currency;
    Money opening, in, out, deduction, closing;
};
struct PeriodSummary
{
    QList<SummaryRow> rows; // by code
    QList<CurrencyTotal> totals; // TL, $, € as they occur
    QString error;
};

// Every card's balance before `from`, what came in, went out and was deducted from `from` to
// `to`, and the balance at the end; one grouped query. A branch sees its own cards alone.
PeriodSummary BankPeriodSummary(const Database &shared, const QDate &from, const QDate &to,
                                const QString &firmBranch = QStringLiteral("-"));

// The summary as the print's rows (report table mustahar): the cards, then a "TOPLAM" row per
// currency.
QList<QVariantMap> summaryPrintRows(const PeriodSummary &summary);

} // namespace zepo::bank
