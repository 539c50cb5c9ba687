#include "fuel/shift/shift_rows.h"

#include "core/db/database.h"
#include "core/db/params.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString rowColumns
    = u"kno, islem, fis, mkod, mad, pomp, tabanca, skod, sad, ack, nktislem, miktar, fiyat, "
      "tutar, cekno, aciklama, ilkborclu, banka, sube, odenecekyer, vadetrh"_s;

StoredShiftRow storedRow(const Row &r)
{
    StoredShiftRow s;
    s.kno = ToMoney(r.value(0)).wholePart();
    s.kind = r.value(1).toString();
    s.voucher = r.value(2).toString();
    s.code = r.value(3).toString();
    s.name = r.value(4).toString();
    s.plate = r.value(5).toString();
    s.nozzle = r.value(6).toString();
    s.stockCode = r.value(7).toString();
    s.stockName = r.value(8).toString();
    s.note = r.value(9).toString();
    s.paymentKind = r.value(10).toString();
    s.quantity = ToMoney(r.value(11));
    s.price = ToMoney(r.value(12));
    s.amount = ToMoney(r.value(13));
    s.chequeNo = r.value(14).toString();
    s.chequeNote = r.value(15).toString();
    s.firstDebtor = r.value(16).toString();
    s.bank = r.value(17).toString();
    s.branch = r.value(18).toString();
    s.payPlace = r.value(19).toString();
    s.dueDate = dateOf(r.value(20));
    return s;
}

} // namespace

QString kindCondition(ShiftDetailKind kind, QVariantList *params)
{
    if (kind != ShiftDetailKind::All) {
        *params << kindText(kind);
        return u"islem = ?"_s;
    }
    QStringList marks;
    for (int k = 1; k < int(ShiftDetailKind::All); ++k) {
        *params << kindText(ShiftDetailKind(k));
        marks << u"?"_s;
    }
    return u"islem IN (%1)"_s.arg(marks.join(u", "_s));
}

QString quantityText(Money quantity, int amountDecimals)
{
    const bool whole = quantity.units() % Money::fromInt(1).units() == 0;
    return quantity.format(whole ? amountDecimals : 2);
}

QStringList shiftRowCells(const StoredShiftRow &r, ShiftDetailKind kind, int decimals, CellUse use)
{
    QStringList c(shiftGridColumnCount);
    c[0] = r.voucher;
    c[1] = r.code;
    c[2] = r.name;
    c[storedKindColumn] = r.kind;
    c[storedNumberColumn] = QString::number(r.kno);
    const QString due = r.dueDate.isValid() ? r.dueDate.toString(u"dd/MM/yyyy"_s) : QString();
    switch (kind) {
    case ShiftDetailKind::CreditSale:
    case ShiftDetailKind::LubeOilSale:
    case ShiftDetailKind::OtherSale:
        c[3] = r.plate;
        c[4] = r.nozzle;
        c[5] = r.stockCode;
        c[6] = r.stockName;
        c[7] = use == CellUse::Correction ? r.quantity.format(decimals) : quantityText(r.quantity, decimals);
        c[8] = r.price.format(decimals);
        c[9] = r.amount.format(decimals);
        c[10] = r.note;
        c[11] = r.quantity.toPlainString();
        c[12] = r.price.toPlainString();
        c[13] = r.amount.toPlainString();
        if (use == CellUse::Listing)
            c[17] = r.bank;
        c[18] = r.branch;
        c[19] = r.payPlace;
        c[20] = due;
        break;
    case ShiftDetailKind::Collection:
    case ShiftDetailKind::CashPaidOut:
        c[3] = r.paymentKind;
        c[4] = r.note;
        c[5] = r.amount.format(decimals);
        c[9] = r.amount.toPlainString();
        c[14] = r.chequeNo;
        c[15] = r.chequeNote;
        c[16] = r.firstDebtor;
        c[17] = r.bank;
        c[18] = r.branch;
        c[19] = r.payPlace;
        c[20] = due;
        break;
    case ShiftDetailKind::IncomeExpense:
    case ShiftDetailKind::Staff:
        c[3] = r.note;
        c[4] = r.amount.format(decimals);
        c[8] = r.amount.toPlainString();
        break;
    case ShiftDetailKind::All:
        c[3] = r.kind;
        c[4] = r.stockName + u"-"_s + r.note;
        c[5] = quantityText(r.quantity, decimals);
        c[6] = r.price.format(decimals);
        c[7] = r.amount.format(decimals);
        c[8] = r.quantity.toPlainString();
        c[9] = r.price.toPlainString();
        c[10] = r.amount.toPlainString();
        c[24] = r.paymentKind;
        break;
    }
    return c;
}

LoadedShiftRows LoadShiftRows(const Database &firm, const QDate &day, const QString &name,
                              ShiftDetailKind kind, int amountDecimals)
{
    LoadedShiftRows out;
    // Work orders share the header table with no state; a shift's header is open or closed.
    QVariantList headerParams {name};
    headerParams << dayRange(day).params();
    const Rows headers
        = firm.rows(u"SELECT vardiye, pkod, pad, evr FROM satana WHERE vardiye = ? AND %1 "
                    "AND durum IN ('A', 'K') ORDER BY evr"_s.arg(DayRange::condition(u"tarih"_s)),
                    headerParams);
    if (!headers.ok()) {
        out.error = headers.error;
        return out;
    }
    qint64 number = 0;
    if (!headers.isEmpty()) {
        const Row &h = headers.first();
        number = ToMoney(h.value(3)).wholePart();
        out.header
            = ShiftHeader {h.value(0).toString(), h.value(1).toString(), h.value(2).toString(), number};
    }
    QVariantList params {moneyParam(Money::fromInt(number))};
    const QString kinds = kindCondition(kind, &params);
    const Rows rows = firm.rows(
        u"SELECT %1 FROM satdetay WHERE evr = ? AND %2 ORDER BY kno"_s.arg(rowColumns, kinds), params);
    if (!rows.ok()) {
        out.error = rows.error;
        out.header.reset();
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        const StoredShiftRow s = storedRow(r);
        out.total += s.amount;
        out.rows << shiftRowCells(s, kind, amountDecimals);
    }
    return out;
}

std::optional<StoredShiftRow> readShiftRow(const Database &firm, qint64 kno, QString *error)
{
    QVariantList params {moneyParam(Money::fromInt(kno))};
    const QString kinds = kindCondition(ShiftDetailKind::All, &params);
    const Rows rows
        = firm.rows(u"SELECT %1 FROM satdetay WHERE kno = ? AND %2"_s.arg(rowColumns, kinds), params);
    if (error)
        *error = rows.error;
    if (!rows.ok() || rows.isEmpty())
        return std::nullopt;
    return storedRow(rows.first());
}

} // namespace zepo::fuel
