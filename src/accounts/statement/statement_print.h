// The statement printed for a date range ("Normal Liste"): the report table hrkrpt and the
// templates hareket (preview) and hareket_pdf (a PDF file).
#pragma once

#include "accounts/statement/statement.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace zepo {

// The hrkrpt rows of the statement as loaded: the rows dated from `from` to `to` (both
// included) with a running balance that starts from the rows before `from`. A foreign-currency
// account printed in "TL" with multiCurrencyStatement at 1 is converted row by row, the rows
// before the range too: each row at its own rate, else its date's rate of the account's currency,
// else 1. Rates looked up are kept on the rows (printRate) for the next print of the same load.
QList<QVariantMap> statementReportRows(Statement &statement, const QDate &from, const QDate &to,
                                       const QString &reportCurrency, const StatementSession &session);

// Fills hrkrpt and shows "hareket" in the preview window, or, with a `pdfPath`, writes
// "hareket_pdf" to that file. A start after the end prints nothing and gives false; a range
// without rows still prints. A report that fails is said to the user and gives false.
bool PrintAccountStatement(Statement &statement, const QDate &from, const QDate &to,
                           const QString &reportCurrency, const QString &pdfPath,
                           const StatementSession &session);

} // namespace zepo
