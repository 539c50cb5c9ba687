#include "fuel/close/shift_account_print.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"

#include <QHash>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

// Stock in less stock out of each code, movements up to the end of `day`, in one query.
QHash<QString, Money> stockOn(const Database &firm, const QStringList &codes, const QDate &day,
                              QString *error)
{
    QHash<QString, Money> out;
    if (codes.isEmpty())
        return out;
    QVariantList params {u"GİREN"_s, u"ÇIKAN"_s, dayParam(day.addDays(1))};
    QStringList marks;
    for (const QString &c : codes) {
        params << c;
        marks << u"?"_s;
    }
    const Rows rows = firm.rows(u"SELECT stokkodu, girencikan, %1 FROM evrakstok WHERE girencikan IN (?, ?) "
                                "AND tarih < ? AND stokkodu IN (%2) GROUP BY stokkodu, girencikan"_s.arg(
                                    firm.dialect().sumMoney(u"adet"_s), marks.join(u", "_s)),
                                params);
    if (!rows.ok()) {
        *error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const Money sum = ToMoney(r.value(2));
        out[r.value(0).toString()] += r.value(1).toString() == u"GİREN"_s ? sum : Money() - sum;
    }
    return out;
}

} // namespace

QList<QVariantMap> shiftAccountPrintRows(const Database &firm, const ComputedShiftAccount &a,
                                         const ShiftPromotions &promotions, int decimals, QString *error)
{
    QStringList codes;
    for (const FuelSaleLine &f : a.fuel)
        codes << f.code;
    for (const ItemSaleLine &i : a.items)
        codes << i.code;
    QString failed;
    const QHash<QString, Money> stock = stockOn(firm, codes, a.date, &failed);
    if (!failed.isEmpty()) {
        if (error)
            *error = failed;
        return {};
    }
    using F = AccountFigure;
    const auto m = [](Money v) { return QVariant::fromValue(v); };
    const ShiftAccount &s = a.account;
    const QVariantMap common {{u"tarih"_s, formatLongDate(a.date)}, {u"fis"_s, a.name},
                              {u"stokg"_s, m(s[F::ast])},           {u"stokc"_s, m(s[F::myst])},
                              {u"personelc"_s, m(s[F::mst])},       {u"personelg"_s, m(s[F::vgp])},
                              {u"odemeg"_s, m(promotions.paid)},    {u"odemec"_s, m(s[F::tv])},
                              {u"bankag"_s, m(s[F::mas])},          {u"bankac"_s, m(s[F::per])},
                              {u"masrafg"_s, m(s[F::nvo])},         {u"masrafc"_s, m(s[F::kkst])},
                              {u"ortakg"_s, m(s[F::ceksen])},       {u"ortakc"_s, m(promotions.given)},
                              {u"hepsig"_s, m(s[F::kog])},          {u"hepsic"_s, m(s[F::kop])}};
    QList<QVariantMap> rows;
    const auto add = [&](const QString &code, const QString &name, Money quantity, Money price, Money amount,
                         const QString &kind) {
        QVariantMap row = common;
        row.insert(u"ack"_s, name);
        row.insert(u"miktar"_s, m(quantity));
        row.insert(u"fiyat"_s, m(price));
        row.insert(u"tutar"_s, m(amount));
        row.insert(u"durum"_s, stock.value(code).format(decimals));
        row.insert(u"islem"_s, kind);
        rows << row;
    };
    for (const FuelSaleLine &f : a.fuel)
        add(f.code, f.name, f.litres, f.price, f.amount, u"AKARYAKIT"_s);
    for (const ItemSaleLine &i : a.items)
        add(i.code, i.name, i.quantity, i.price(), i.amount, u"DİĞER SAT."_s);
    return rows;
}

bool PrintShiftAccount(const Session &session, const ComputedShiftAccount &account,
                       const ShiftPromotions &promotions)
{
    if (!account.complete)
        return false;
    QString error;
    const QList<QVariantMap> rows
        = shiftAccountPrintRows(session.firmConnection, account, promotions, session.amountDecimals, &error);
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    return reports::PrintReportRows(session.firmName, u"phesap"_s, u"gislem"_s, rows);
}

} // namespace zepo::fuel
