// The two-date summary on the shift workbook's template "vardiya_detay.xlsx": the date range,
// the fuel and item lines and the account, without the shift's detail rows.
#pragma once

#include "fuel/close/account_summaries.h"

namespace zepo {
class Workbook;
} // namespace zepo

namespace zepo::fuel {

// Writes `summary` into the current sheet as the screen shows it.
void fillPeriodWorkbook(Workbook &book, const AccountSummary &summary, const QDate &first, const QDate &last,
                        int amountDecimals);

// Fills a copy of the template and opens it; a template that cannot be opened is said so.
bool ExportPeriodDetail(const Session &session, const AccountSummary &summary, const QDate &first,
                        const QDate &last);

} // namespace zepo::fuel
