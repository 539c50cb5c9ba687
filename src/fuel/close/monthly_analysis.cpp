#include "fuel/close/monthly_analysis.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "fuel/close/account_summaries.h"
#include "fuel/shift/shift_kinds.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

const QStringList &monthlyAnalysisKinds()
{
    static const QStringList kinds {u"NAKİT VERİLEN ÖDEMELER"_s,     u"VERESİYE SATIŞLAR"_s,
                                    u"VERESİYEDEN GELEN ÖDEMELER"_s, u"MASRAFLAR"_s,
                                    u"PERSONEL ÖDEMELERİ"_s,         u"MADENİ YAĞ SATIŞLARI"_s};
    return kinds;
}

MonthlyAnalysis ListMonthlyCashPaidOut(const Database &firm, const QDate &month)
{
    MonthlyAnalysis out;
    const QDate start(month.year(), month.month(), 1);
    QVariantList params {kindText(ShiftDetailKind::CashPaidOut)};
    params << dayRange(start, start.addMonths(1).addDays(-1)).params();
    const Rows rows
        = firm.rows(u"SELECT tarih, fis, mkod, mad, ack, tutar, kno FROM satdetay WHERE islem = ? "
                    "AND %1 ORDER BY tarih, kno"_s.arg(DayRange::condition(u"tarih"_s)),
                    params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        CashPaidOutLine line {dateOf(r.value(0)),
                              r.value(1).toString(),
                              r.value(2).toString(),
                              r.value(3).toString(),
                              r.value(4).toString(),
                              ToMoney(r.value(5)),
                              ToMoney(r.value(6)).wholePart()};
        out.total += line.amount;
        out.lines << line;
    }
    return out;
}

QList<QVariantMap> monthlyAnalysisPrintRows(const MonthlyAnalysis &analysis, const QDate &month)
{
    QList<QVariantMap> rows;
    for (const CashPaidOutLine &l : analysis.lines)
        rows << QVariantMap {{u"tarih"_s, formatShortDate(l.date)},
                             {u"seri"_s, summaryMonthText(month)},
                             {u"no"_s, l.note},
                             {u"firma"_s, l.name},
                             {u"isk"_s, QVariant::fromValue(Money())},
                             {u"kdv"_s, QVariant::fromValue(ToMoney(l.voucher))},
                             {u"tutar"_s, QVariant::fromValue(l.amount)}};
    return rows;
}

bool PrintMonthlyAnalysis(const Session &session, const MonthlyAnalysis &analysis, const QDate &month)
{
    return reports::PrintReportRows(session.firmName, u"analiz1"_s, u"flist"_s,
                                    monthlyAnalysisPrintRows(analysis, month));
}

} // namespace zepo::fuel
