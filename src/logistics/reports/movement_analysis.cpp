#include "logistics/reports/movement_analysis.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "lookups/period_statement.h"

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

AnalysisResult listed(const Database &firm, const QString &condition, QVariantList params, const QDate &from,
                      const QDate &to)
{
    AnalysisResult out;
    const DayRange period = dayRange(from, to);
    params = period.params() + params;
    const Rows found
        = firm.rows(u"SELECT tarih, evr, vadetrh, sad, cekno, banka, aciklama, islem, miktar FROM satdetay "
                    "WHERE %1 AND islem IN ('GİRİŞ', 'ÇIKIŞ') AND %2 ORDER BY tarih, kno, id"_s.arg(
                        DayRange::condition(u"tarih"_s), condition),
                    params);
    if (!found.ok()) {
        out.error = found.error;
        return out;
    }
    out.lines.reserve(found.size());
    for (const Row &r : found) {
        const bool in = r.value(7).toString() == u"GİRİŞ"_s;
        const Money pallets = ToMoney(r.value(8));
        out.lines.append({dateOf(r.value(0)), ToMoney(r.value(1)), dateOf(r.value(2)), r.value(3).toString(),
                          r.value(4).toString(), r.value(5).toString(), r.value(6).toString(), in,
                          in ? pallets : Money(), in ? Money() : pallets});
        if (in) {
            ++out.ins;
            out.inSum += pallets;
        } else {
            ++out.outs;
            out.outSum += pallets;
        }
    }
    return out;
}

} // namespace

AnalysisResult MovementAnalysis(const Database &firm, const QString &criterion, const QString &value,
                                const QDate &from, const QDate &to)
{
    if (criterion == u"ŞÖFÖR"_s)
        return listed(firm, u"banka = ?"_s, {value}, from, to);
    if (criterion == u"PLAKA"_s)
        return listed(firm, u"cekno = ?"_s, {value}, from, to);
    if (criterion == u"KONTEYNER"_s)
        return listed(firm, u"sad = ?"_s, {value}, from, to);
    if (criterion == u"HASARLI İŞLER"_s)
        return listed(firm, u"skod = '1'"_s, {}, from, to);
    if (criterion == u"İŞ EMRİ NO"_s)
        return listed(firm, u"evr = ?"_s, {moneyParam(ToMoney(value))}, from, to);
    return {};
}

AnalysisResult FirmMovements(const Database &firm, const QString &customer, const QString &kind,
                             const QDate &from, const QDate &to)
{
    QString condition = u"mkod = ?"_s;
    if (kind == u"GİRİŞLER"_s)
        condition += u" AND islem = 'GİRİŞ'"_s;
    else if (kind == u"ÇIKIŞLAR"_s)
        condition += u" AND islem = 'ÇIKIŞ'"_s;
    return listed(firm, condition, {customer}, from, to);
}

QList<QVariantMap> analysisPrintRows(const QList<QStringList> &shown, const QString &heading,
                                     const QDate &from, const QDate &to)
{
    const QString period = lookups::periodText(from, to);
    const auto dash = [](const QString &t) { return t.isEmpty() ? u"-"_s : t; };
    QList<QVariantMap> rows;
    rows.reserve(shown.size());
    for (const QStringList &t : shown) {
        QVariantMap r {{u"kod"_s, t.value(1)},
                       {u"ad"_s, QVariant(0)},
                       {u"firma"_s, heading},
                       {u"adres"_s, period},
                       {u"sehir"_s, t.value(2)},
                       {u"tel1"_s, dash(t.value(3))},
                       {u"tel2"_s, dash(t.value(4))},
                       {u"tel3"_s, dash(t.value(5))},
                       {u"tarih"_s, t.value(0)},
                       {u"ack"_s, dash(t.value(6))},
                       {u"borc"_s, QVariant::fromValue(ToMoney(t.value(7)))},
                       {u"alacak"_s, QVariant::fromValue(ToMoney(t.value(8)))}};
        for (const char *zero : {"dalacak", "dborc", "dbakiye", "sbakiye", "fis", "qmik", "miktar", "bakiye"})
            r.insert(QString::fromLatin1(zero), 0);
        rows << r;
    }
    return rows;
}

} // namespace zepo::logistics
