#include "fuel/close/shift_account.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "fuel/shift/shift_kinds.h"

#include <QHash>
#include <QSet>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString fuelGroup = u"AKARYAKIT"_s;
const QString collection = u"VERESİYEDEN GELEN ÖDEME"_s;

Money money(const Row &r, int column)
{
    return ToMoney(r.value(column));
}
qint64 number(const QVariant &v)
{
    return ToMoney(v).wholePart();
}

// "islem IN (...)" over the seven kinds a shift's detail rows carry.
QString shiftKindsCondition(QVariantList *params)
{
    QStringList marks;
    for (int k = 1; k < int(ShiftDetailKind::All); ++k) {
        *params << kindText(ShiftDetailKind(k));
        marks << u"?"_s;
    }
    return u"islem IN (%1)"_s.arg(marks.join(u", "_s));
}

struct MeterSums
{
    Money quantity, amount;
};

// Reads the account's parts in order; the first failed read ends it.
class AccountReader
{
public:
    AccountReader(const Session &s, ComputedShiftAccount &out)
        : firm(s.firmConnection)
        , shared(s.sharedConnection)
        , out(out)
        , d(firm.dialect())
    {
    }

    bool header(qint64 asked)
    {
        const QString columns = u"SELECT evr, tarih, tutar, kno, belge FROM totana"_s;
        const Rows rows = asked != 0
            ? firm.rows(columns + u" WHERE evr = ? ORDER BY id DESC"_s, {moneyParam(Money::fromInt(asked))})
            : firm.rows(columns + u" ORDER BY evr DESC, id DESC LIMIT 1"_s);
        if (!ok(rows))
            return false;
        if (rows.isEmpty()) {
            out.notices << u"Sayaç Kaydı Bulunamadı"_s + QString::number(asked);
            out.noticeTitle = u"Uyarı"_s;
            return false;
        }
        const Row &h = rows.first();
        out.found = true;
        out.meterNumber = number(h.value(0));
        out.date = dateOf(h.value(1));
        meterTotal = money(h, 2);
        out.promotionsGiven = money(h, 3);
        out.promotionsPaid = ToMoney(h.value(4));
        const Rows bounds = firm.rows(u"SELECT MIN(evr), MAX(evr) FROM totana"_s);
        if (!ok(bounds))
            return false;
        // Loaded by 0 the newest is offered only when it is the only one.
        const qint64 first = asked != 0 ? out.meterNumber : number(bounds.first().value(0));
        out.last = first >= number(bounds.first().value(1));
        return true;
    }

    bool meters()
    {
        const Rows cards = firm.rows(u"SELECT stokkodu, stokismi, grubu1 FROM stok WHERE grubu1 IN (?, ?, ?) "
                                     "ORDER BY id"_s,
                                     {fuelGroup, u"MADENİ YAĞ"_s, u"MARKET"_s});
        const Rows sums
            = firm.rows(u"SELECT ad, COUNT(*), %1, %2 FROM totdetay WHERE evr = ? GROUP BY ad"_s.arg(
                            d.sumMoney(u"mik"_s), d.sumMoney(u"tut"_s)),
                        {moneyParam(Money::fromInt(out.meterNumber))});
        if (!ok(cards) || !ok(sums))
            return false;
        QSet<QString> fuelNames;
        for (const Row &c : cards)
            if (c.value(2).toString() == fuelGroup)
                fuelNames.insert(c.value(1).toString());
        QHash<QString, MeterSums> byName;
        qint64 meterRows = 0;
        for (const Row &s : sums) {
            const QString name = s.value(0).toString();
            meterRows += s.value(1).toLongLong();
            byName.insert(name, {money(s, 2), money(s, 3)});
            // A reading without a stock card is not fuel either.
            if (!fuelNames.contains(name))
                nonFuelMeterAmount += money(s, 3);
        }
        out.account[AccountFigure::ast] = meterTotal - nonFuelMeterAmount;
        if (meterRows == 0)
            out.meterNumber = 0;
        for (const Row &c : cards) {
            const QString code = c.value(0).toString(), name = c.value(1).toString();
            const MeterSums m = byName.value(name);
            if (c.value(2).toString() == fuelGroup) {
                if (m.quantity > Money())
                    out.fuel << FuelSaleLine {code, name, m.quantity, {}, m.amount, m.amount / m.quantity};
            } else {
                ItemSaleLine item {code, name, {}, {}};
                if (m.quantity > Money())
                    item = {code, name, m.quantity, m.amount};
                out.items << item;
            }
        }
        return true;
    }

    // Credit litres per fuel and what the credit vouchers' prices differ from the shift's.
    bool creditSales()
    {
        if (out.fuel.isEmpty())
            return true;
        QVariantList params {kindText(ShiftDetailKind::CreditSale),
                             moneyParam(Money::fromInt(out.meterNumber))};
        params << dayRange(out.date).params();
        const Rows rows
            = firm.rows(u"SELECT sad, miktar, fiyat, tutar FROM satdetay WHERE islem = ? AND evr = ? "
                        "AND %1"_s.arg(DayRange::condition(u"tarih"_s)),
                        params);
        if (!ok(rows))
            return false;
        for (FuelSaleLine &f : out.fuel)
            for (const Row &r : rows) {
                if (r.value(0).toString() != f.name)
                    continue;
                f.creditLitres += money(r, 1);
                if (money(r, 2) != f.price)
                    out.creditPriceDifference += money(r, 1) * f.price - money(r, 3);
            }
        return true;
    }

    bool delivered(const QString &name)
    {
        QVariantList params {name};
        params << dayRange(out.date).params();
        const Scalar kop = firm.scalar(u"SELECT %1 FROM pkasa WHERE vardiye = ? AND %2"_s.arg(
                                           d.sumMoney(u"tutar"_s), DayRange::condition(u"tarih"_s)),
                                       params);
        if (!kop.ok())
            return fail(kop.error);
        out.account[AccountFigure::kop] = ToMoney(kop.value);
        return true;
    }

    bool totals(qint64 asked)
    {
        const QString columns = u"SELECT evr, vstutar, vgtutar, nvtutar, mtutar, ptutar, dstutar FROM satana "
                                "WHERE durum IN ('A', 'K')"_s;
        const Rows rows = asked != 0
            ? firm.rows(columns + u" AND evr = ? ORDER BY id"_s, {moneyParam(Money::fromInt(asked))})
            : firm.rows(columns + u" ORDER BY evr DESC, id DESC LIMIT 1"_s);
        if (!ok(rows))
            return false;
        ShiftAccount &a = out.account;
        a[AccountFigure::myst] = nonFuelMeterAmount;
        if (rows.isEmpty())
            return true;
        const Row &t = rows.first();
        out.totalsNumber = number(t.value(0));
        a[AccountFigure::tv] = money(t, 1);
        a[AccountFigure::vgp] = money(t, 2);
        a[AccountFigure::nvo] = money(t, 3);
        a[AccountFigure::mas] = money(t, 4);
        a[AccountFigure::per] = money(t, 5);
        a[AccountFigure::mst] = money(t, 6);
        return true;
    }

    bool details()
    {
        if (out.totalsNumber == 0)
            return true;
        QVariantList params {moneyParam(Money::fromInt(out.totalsNumber))};
        const QString kinds = shiftKindsCondition(&params);
        const Rows rows = firm.rows(
            u"SELECT vardiye, tarih, islem, sad, mkod, nktislem, cekno, miktar, tutar FROM satdetay "
            "WHERE evr = ? AND %1"_s.arg(kinds),
            params);
        if (!ok(rows))
            return false;
        if (rows.isEmpty())
            return true;
        const QString income = kindText(ShiftDetailKind::IncomeExpense),
                      other = kindText(ShiftDetailKind::OtherSale);
        Money card, cheque, others;
        QHash<QString, MeterSums> sold;
        QHash<QString, Money> soldAsOther;
        for (const Row &r : rows) {
            if (r.value(0).toString() != out.name || dateOf(r.value(1)) != out.date)
                continue;
            const QString kind = r.value(2).toString(), pay = r.value(5).toString();
            const Money amount = money(r, 8);
            if (kind == collection && (r.value(4).toString() == u"V"_s || pay == u"BANKA/POS"_s))
                card += amount;
            if (kind == collection && (pay == u"ÇEK"_s || pay == u"SENET"_s))
                cheque += amount;
            if ((kind == income && r.value(6).toString() == u"GELİR"_s) || kind == other)
                others += amount;
            MeterSums &s = sold[r.value(3).toString()];
            s.quantity += money(r, 7);
            s.amount += amount;
            // Listed with its item, but counted among the other sales only, whatever group the
            // grid gave the item.
            if (kind == other)
                soldAsOther[r.value(3).toString()] += amount;
        }
        ShiftAccount &a = out.account;
        a[AccountFigure::kkst] = card;
        a[AccountFigure::ceksen] = cheque;
        a[AccountFigure::mst] = others;
        a[AccountFigure::myst] = Money();
        for (ItemSaleLine &item : out.items) {
            const MeterSums s = sold.value(item.name);
            item.quantity += s.quantity;
            item.amount += s.amount;
            a[AccountFigure::myst] += item.amount - soldAsOther.value(item.name);
        }
        return true;
    }

    bool staff()
    {
        Money share;
        if (out.totalsNumber != 0) {
            const Rows rows = firm.rows(u"SELECT prs, prl, pfark FROM ozet WHERE evr = ? AND kno = ?"_s,
                                        {moneyParam(Money::fromInt(out.totalsNumber)), moneyParam(Money())});
            if (!ok(rows))
                return false;
            if (!rows.isEmpty()) {
                const Row &o = rows.first();
                share = money(o, 2);
                out.staffCodes = o.value(1).toString();
                const QStringList codes = splitStaffCodes(out.staffCodes, int(number(o.value(0))));
                if (!codes.isEmpty() && !cards(codes, share))
                    return false;
            }
        }
        if (!out.staff.isEmpty())
            return true;
        const Rows byShift
            = shared.rows(u"SELECT kod, ad FROM personeltanit WHERE sehir = ? ORDER BY id"_s, {out.name});
        if (!ok(byShift))
            return false;
        for (const Row &p : byShift)
            out.staff << ShiftStaffLine {p.value(0).toString(), p.value(1).toString(), share};
        return true;
    }

    QString error;

private:
    bool cards(const QStringList &codes, Money share)
    {
        QVariantList params;
        QStringList marks;
        for (const QString &c : codes) {
            params << c;
            marks << u"?"_s;
        }
        const Rows rows = shared.rows(
            u"SELECT kod, ad FROM personeltanit WHERE kod IN (%1) ORDER BY id"_s.arg(marks.join(u", "_s)),
            params);
        if (!ok(rows))
            return false;
        // In the order the summary lists them.
        for (const QString &code : codes)
            for (const Row &p : rows)
                if (p.value(0).toString() == code)
                    out.staff << ShiftStaffLine {code, p.value(1).toString(), share};
        return true;
    }
    bool ok(const Rows &rows) { return rows.ok() || fail(rows.error); }
    bool fail(const QString &e)
    {
        error = e;
        return false;
    }

    const Database &firm;
    const Database &shared;
    ComputedShiftAccount &out;
    const Dialect &d;
    Money meterTotal, nonFuelMeterAmount;
};

void balance(ComputedShiftAccount &out)
{
    using F = AccountFigure;
    ShiftAccount &a = out.account;
    a[F::tp1] = a[F::ast] + a[F::myst] + a[F::mst] + a[F::vgp];
    a[F::tp2] = a[F::tv] + a[F::mas] + a[F::per] + a[F::nvo] + a[F::kkst] + a[F::ceksen];
    a[F::kog] = a[F::tp1] - a[F::tp2];
    a[F::tp3] = a[F::kop] - a[F::kog];
}

} // namespace

QStringList accountFigureColumns()
{
    return {u"ast"_s, u"myst"_s, u"mst"_s,    u"vgp"_s, u"tp1"_s, u"tv"_s,  u"mas"_s, u"per"_s,
            u"nvo"_s, u"kkst"_s, u"ceksen"_s, u"tp2"_s, u"kog"_s, u"kop"_s, u"tp3"_s};
}

QStringList splitStaffCodes(const QString &list, int count)
{
    if (count <= 0 || list.isEmpty())
        return {};
    QStringList parts = list.split(u'-');
    if (parts.size() > count) {
        const QString rest = parts.mid(count - 1).join(u'-');
        parts = parts.mid(0, count - 1);
        parts << rest;
    }
    return parts;
}

ComputedShiftAccount ComputeShiftAccount(const Session &session, const QString &shiftName, qint64 shiftNumber)
{
    ComputedShiftAccount out;
    out.name = shiftName;
    AccountReader read(session, out);
    const bool read_all = read.header(shiftNumber) && read.meters() && read.creditSales()
        && read.delivered(shiftName) && read.totals(shiftNumber) && read.details() && read.staff();
    if (!read_all) {
        const QStringList notices = out.notices;
        const QString title = out.noticeTitle;
        out = ComputedShiftAccount {};
        out.name = shiftName;
        out.notices = notices;
        out.noticeTitle = title;
        out.error = read.error;
        return out;
    }
    out.items.removeIf([](const ItemSaleLine &i) { return i.quantity.isZero(); });
    balance(out);
    const bool paid = !out.account[AccountFigure::kop].isZero();
    if (!paid)
        out.notices << u"KASAYA PARA ÖDENMEMİŞ"_s;
    if (out.meterNumber == 0)
        out.notices << u"SAYAÇLAR GİRİLMEMİŞ LÜTFEN SAYAÇLARI GİRİNİZ"_s;
    out.complete = paid && out.meterNumber != 0;
    return out;
}

namespace {
// The first meter header of `name` on `date`: its id and number.
Rows firstHeaderOn(const Database &firm, const QString &name, const QDate &date)
{
    QVariantList params {name};
    params << dayRange(date).params();
    return firm.rows(u"SELECT id, evr FROM totana WHERE vardiye = ? AND %1 ORDER BY id LIMIT 1"_s.arg(
                         DayRange::condition(u"tarih"_s)),
                     params);
}
} // namespace

qint64 shiftNumberOn(const Database &firm, const QString &name, const QDate &date)
{
    const Rows first = firstHeaderOn(firm, name, date);
    return first.isEmpty() ? 0 : number(first.first().value(1));
}

PromotionSave SaveShiftPromotions(const Database &firm, const QString &name, const QDate &date, Money given,
                                  Money paid, QString *error)
{
    const Rows first = firstHeaderOn(firm, name, date);
    if (!first.ok() || first.isEmpty()) {
        if (error)
            *error = first.error;
        return first.ok() ? PromotionSave::NoShift : PromotionSave::Failed;
    }
    const ExecResult r = firm.exec(u"UPDATE totana SET kno = ?, belge = ? WHERE id = ?"_s,
                                   {moneyParam(given), paid.toPlainString(), first.first().value(0)});
    if (error)
        *error = r.error;
    return r.ok ? PromotionSave::Saved : PromotionSave::Failed;
}

} // namespace zepo::fuel
