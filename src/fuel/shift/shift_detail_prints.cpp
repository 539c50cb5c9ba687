#include "fuel/shift/shift_detail_prints.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/dialogs.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString reportTable = u"satis"_s;
const QString voucherTemplate = u"psstok"_s;

QVariant money(const QString &cell)
{
    return QVariant::fromValue(ToMoney(cell));
}

// An empty voucher prints "0", another empty text "-".
QVariantMap filled(QVariantMap row)
{
    if (row.value(u"fis"_s).toString().isEmpty())
        row.insert(u"fis"_s, u"0"_s);
    for (const QString &c : {u"mkod"_s, u"mad"_s, u"pmp"_s, u"tbn"_s, u"skod"_s, u"sad"_s, u"ack"_s})
        if (row.value(c).toString().isEmpty())
            row.insert(c, u"-"_s);
    return row;
}

// A sales line as the grid holds it.
QVariantMap salesRow(const QStringList &c)
{
    return {{u"fis"_s, c[0]},         {u"mkod"_s, c[1]},        {u"mad"_s, c[2]},  {u"pmp"_s, c[3]},
            {u"tbn"_s, c[4]},         {u"skod"_s, c[5]},        {u"sad"_s, c[6]},  {u"mik"_s, money(c[11])},
            {u"fiy"_s, money(c[12])}, {u"tut"_s, money(c[13])}, {u"ack"_s, c[10]}, {u"nislem"_s, u"0"_s}};
}

QVariantMap lineRow(const QStringList &c, ShiftDetailKind kind)
{
    using K = ShiftDetailKind;
    const QString none = u"0"_s;
    QVariantMap row {{u"fis"_s, c[0]},        {u"mkod"_s, c[1]},      {u"mad"_s, c[2]}, {u"pmp"_s, none},
                     {u"tbn"_s, none},        {u"skod"_s, none},      {u"sad"_s, none}, {u"nislem"_s, none},
                     {u"mik"_s, money(none)}, {u"fiy"_s, money(none)}};
    switch (kind) {
    case K::CreditSale:
    case K::LubeOilSale:
    case K::OtherSale:
        return salesRow(c);
    case K::Collection:
    case K::CashPaidOut:
        row.insert(u"tut"_s, money(c[9]));
        row.insert(u"ack"_s, c[4]);
        row.insert(u"nislem"_s, c[3]);
        break;
    case K::IncomeExpense:
    case K::Staff:
        row.insert(u"pmp"_s, kind == K::Staff ? u"PERSONEL"_s : u"MASRAF"_s);
        row.insert(u"tut"_s, money(c[8]));
        row.insert(u"ack"_s, c[3]);
        break;
    case K::All: {
        const QString note = c[4].left(100);
        row.insert(u"mik"_s, money(c[8]));
        row.insert(u"fiy"_s, money(c[9]));
        row.insert(u"tut"_s, money(c[10]));
        row.insert(u"ack"_s, c[3] == kindText(K::Collection) ? c[24] + u" - "_s + note : note);
        row.insert(u"islem"_s, c[3]);
        row.insert(u"nislem"_s, c[3]);
        break;
    }
    }
    return row;
}

// The header the screen shows, on every line.
QVariantMap withHeader(QVariantMap row, const ShiftScreen &s)
{
    if (!row.contains(u"islem"_s))
        row.insert(u"islem"_s, kindText(s.state.currentKind));
    row.insert(u"sira"_s, u"0"_s);
    row.insert(u"pkod"_s, u"0"_s);
    row.insert(u"vardiye"_s, s.header.name);
    row.insert(u"tarih"_s, formatShortDate(s.header.date));
    row.insert(u"pad"_s, s.header.supervisorName);
    return filled(row);
}

bool mayPrint(const Session &session)
{
    return session.rightReports == 1;
}

} // namespace

QString shiftGridTemplate(ShiftDetailKind kind)
{
    using K = ShiftDetailKind;
    switch (kind) {
    case K::Collection:
    case K::CashPaidOut:
        return u"psodeme"_s;
    case K::IncomeExpense:
    case K::Staff:
        return u"psmas"_s;
    case K::All:
        return u"pshepsi"_s;
    default:
        return voucherTemplate;
    }
}

QList<QVariantMap> shiftGridPrintRows(const ShiftScreen &s)
{
    QList<QVariantMap> rows;
    for (const QStringList &line : s.rows)
        rows << withHeader(lineRow(line, s.state.currentKind), s);
    return rows;
}

QList<QVariantMap> selectedVoucherPrintRows(const ShiftScreen &s)
{
    if (s.state.currentKind != ShiftDetailKind::CreditSale || s.currentRow < 0
        || s.currentRow >= s.rows.size())
        return {};
    const QString voucher = s.rows[s.currentRow].value(0);
    QList<QVariantMap> rows;
    for (const QStringList &line : s.rows)
        if (line.value(0) == voucher)
            rows << withHeader(salesRow(line), s);
    return rows;
}

QList<QVariantMap> voucherRangePrintRows(const Database &firm, const VoucherRange &range, QString *error)
{
    const QString credit = kindText(ShiftDetailKind::CreditSale);
    QVariantList params {credit};
    QString kinds = u"islem = ? AND LENGTH(sube) > 1"_s;
    if (!range.onlyNumbered) {
        kinds = u"islem IN (?, ?)"_s;
        params << kindText(ShiftDetailKind::CashPaidOut);
    }
    params << dayRange(range.first, range.last).params();
    const Rows found
        = firm.rows(u"SELECT fis, mkod, mad, pomp, tabanca, skod, sad, miktar, fiyat, tutar, ack, "
                    "sube, odenecekyer, vadetrh, tarih FROM satdetay WHERE %1 AND %2 "
                    "ORDER BY tarih, %3, kno"_s.arg(kinds, DayRange::condition(u"tarih"_s),
                                                    firm.dialect().byteOrder(u"fis"_s)),
                    params);
    if (!found.ok()) {
        if (error)
            *error = found.error;
        return {};
    }
    const QString today = formatShortDate(QDate::currentDate());
    const QString span = formatShortDate(range.first) + u" - "_s + formatShortDate(range.last);
    QList<QVariantMap> rows;
    for (const Row &r : found) {
        const auto text = [&](int column, int length) { return r.value(column).toString().left(length); };
        const QDate due = dateOf(r.value(13));
        rows << filled({{u"fis"_s, text(0, 10)},
                        {u"mkod"_s, text(1, 10)},
                        {u"mad"_s, text(2, 30)},
                        {u"pmp"_s, text(3, 15)},
                        {u"tbn"_s, text(4, 15)},
                        {u"skod"_s, text(5, 10)},
                        {u"sad"_s, text(6, 20)},
                        {u"mik"_s, QVariant::fromValue(ToMoney(r.value(7)))},
                        {u"fiy"_s, QVariant::fromValue(ToMoney(r.value(8)))},
                        {u"tut"_s, QVariant::fromValue(ToMoney(r.value(9)))},
                        {u"ack"_s, text(10, 30)},
                        {u"islem"_s, credit},
                        {u"sira"_s, ToMoney(r.value(11)).toPlainString()},
                        {u"vardiye"_s, text(12, 10)},
                        {u"nislem"_s, due.isValid() ? formatShortDate(due).left(10) : QString()},
                        {u"tarih"_s, today},
                        {u"pkod"_s, formatShortDate(dateOf(r.value(14)))},
                        {u"pad"_s, span}});
    }
    return rows;
}

bool PrintShiftGrid(const Session &session, const ShiftScreen &s)
{
    if (s.state.newEntryMode || s.state.editMode || !mayPrint(session) || s.rows.isEmpty())
        return false;
    return reports::PrintReportRows(session.firmName, shiftGridTemplate(s.state.currentKind), reportTable,
                                    shiftGridPrintRows(s));
}

bool PrintSelectedVoucher(const Session &session, const ShiftScreen &s)
{
    if (!mayPrint(session))
        return false;
    const QList<QVariantMap> rows = selectedVoucherPrintRows(s);
    if (rows.isEmpty())
        return false;
    return reports::PrintReportRows(session.firmName, voucherTemplate, reportTable, rows);
}

bool PrintVoucherRange(const Session &session, const VoucherRange &range)
{
    if (!mayPrint(session))
        return false;
    QString error;
    const QList<QVariantMap> rows = voucherRangePrintRows(session.firmConnection, range, &error);
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    return reports::PrintReportRows(session.firmName, voucherTemplate, reportTable, rows);
}

} // namespace zepo::fuel
