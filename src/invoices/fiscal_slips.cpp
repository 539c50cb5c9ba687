#include "invoices/fiscal_slips.h"

#include "core/db/params.h"
#include "core/routines.h"

#include <algorithm>

namespace zepo::invoices {

using namespace Qt::StringLiterals;

namespace {

FiscalSlipAnswer refused(const QString &message, FiscalSlipAnswer::Focus focus)
{
    FiscalSlipAnswer a;
    a.message = message;
    a.focus = focus;
    return a;
}

} // namespace

QString slipAmountMessage()
{
    return u"Tutarı Kontrol Edin."_s;
}

QString slipListedMessage()
{
    return u"Bu Fiş Bilgileri Listede Mevcut.!!!"_s;
}

bool FiscalSlipList::contains(const QDate &date, const QString &registerNo, const QString &slipNo) const
{
    return std::any_of(m_rows.cbegin(), m_rows.cend(), [&](const FiscalSlipLine &r) {
        return r.date == date && r.registerNo == registerNo && r.slipNo == slipNo;
    });
}

void FiscalSlipList::remove(int index)
{
    if (index >= 0 && index < m_rows.size())
        m_rows.removeAt(index);
}

InvoiceLines FiscalSlipList::lines(LineKind kind, const ProductDiscount &discount, int amountDecimals) const
{
    QList<SlipLine> slips;
    slips.reserve(m_rows.size());
    for (const FiscalSlipLine &r : m_rows)
        slips.append({r.stockCode, r.item, r.quantity, r.price, r.amount});
    return BuildLinesFromSlips(slips, kind, discount, amountDecimals);
}

QList<QVariantMap> FiscalSlipList::reportRows(const QString &accountTitle) const
{
    QList<QVariantMap> out;
    out.reserve(m_rows.size());
    for (const FiscalSlipLine &r : m_rows)
        out.append({{u"fis"_s, r.slipNo},
                    {u"mkod"_s, r.registerNo},
                    {u"mad"_s, accountTitle.left(100)},
                    {u"pmp"_s, r.plate},
                    {u"tbn"_s, u"-"_s},
                    {u"skod"_s, u"-"_s},
                    {u"ack"_s, u"-"_s},
                    {u"islem"_s, u"-"_s},
                    {u"sad"_s, r.item},
                    {u"mik"_s, moneyParam(r.quantity)},
                    {u"fiy"_s, moneyParam(r.price)},
                    {u"tut"_s, moneyParam(r.amount)},
                    {u"sira"_s, 0},
                    {u"vardiye"_s, 0},
                    {u"nislem"_s, 0},
                    {u"pkod"_s, 0},
                    {u"pad"_s, 0},
                    {u"tarih"_s, r.date}});
    return out;
}

QStringList fuelProductNames(const Database &firm)
{
    QStringList names;
    const Rows found
        = firm.rows(u"SELECT stokismi FROM stok WHERE grubu1 = ? ORDER BY stokismi"_s, {u"AKARYAKIT"_s});
    for (const Row &r : found)
        names << r.value(0).toString();
    return names;
}

Scalar slipsBilled(const Database &firm, const QString &registerNo, const QString &slipNo, const QDate &date)
{
    const DayRange day = dayRange(date);
    return firm.scalar(u"SELECT COUNT(*) FROM yazarkasa WHERE ykno = ? AND ykfis = ? AND "_s
                           + DayRange::condition(u"tarih"_s),
                       QVariantList {registerNo, slipNo} + day.params());
}

FiscalSlipAnswer AddFiscalSlip(const Database &firm, const FiscalSlipList &list, const FiscalSlipEntry &e)
{
    using Focus = FiscalSlipAnswer::Focus;
    if (e.amount.isZero() || e.price.isZero() || e.quantity.isZero() || e.registerNo.isEmpty()
        || e.slipNo.isEmpty() || e.plate.isEmpty() || e.product.isEmpty())
        return refused({}, Focus::None);

    const Money tolerance = Money::fromUnits(Money::Scale / 10);
    const Money off = e.price * e.quantity - e.amount;
    if (off < -tolerance || off > tolerance)
        return refused(slipAmountMessage(), Focus::None);

    const Scalar code = firm.scalar(u"SELECT stokkodu FROM stok WHERE stokismi = ? AND grubu1 = ?"_s,
                                    {e.product, u"AKARYAKIT"_s});
    if (!code.ok())
        return refused(code.error, Focus::Product);
    if (code.isNull())
        return refused({}, Focus::Product);

    if (list.contains(e.date, e.registerNo, e.slipNo))
        return refused(slipListedMessage(), Focus::SlipNo);

    const Scalar billed = slipsBilled(firm, e.registerNo, e.slipNo, e.date);
    if (!billed.ok())
        return refused(billed.error, Focus::SlipNo);
    if (billed.toInt() > 0)
        return refused(slipBilledMessage(), Focus::SlipNo);

    FiscalSlipAnswer a;
    a.kind = FiscalSlipAnswer::Kind::Added;
    a.row = {e.date,          e.registerNo, e.slipNo, e.plate, e.product,
             code.toString(), e.quantity,   e.price,  e.amount};

    const Rows sale
        = firm.rows(u"SELECT mad, tarih, fis FROM satdetay WHERE sube = ? AND odenecekyer = ? AND "_s
                        + DayRange::condition(u"vadetrh"_s),
                    QVariantList {e.registerNo, e.slipNo} + dayRange(e.date).params());
    if (!sale.ok())
        return refused(sale.error, Focus::SlipNo);
    if (!sale.isEmpty()) {
        const Row &s = sale.first();
        a.kind = FiscalSlipAnswer::Kind::Question;
        a.message = u"Bu Fiş Bilgileri "_s + s.value(0).toString() + u" Hesabına "_s
            + formatShortDate(s.value(1).toDate()) + u" Tarihli "_s + s.value(2).toString()
            + u" Nolu Fiş İle İşlenmiştir! Yazarkasa Fişi, Bu Fişten Ayrılsınmı?"_s;
        a.row.detachSale = true;
    }
    return a;
}

std::optional<QList<FiscalSlipLine>> LinkedSlips(const Database &firm, qint64 evr)
{
    const Rows found
        = firm.rows(u"SELECT tarih, ykno, ykfis, plaka, sad, mik, fiy, tut, skod, kno FROM yazarkasa "_s
                    u"WHERE (ykno <> '' OR ykfis <> '') AND fkno = ? ORDER BY kno"_s,
                    {moneyParam(Money::fromInt(evr))});
    if (!found.ok())
        return std::nullopt;
    QList<FiscalSlipLine> out;
    out.reserve(found.size());
    for (const Row &r : found)
        out.append({r.value(0).toDate(), r.value(1).toString(), r.value(2).toString(), r.value(3).toString(),
                    r.value(4).toString(), r.value(8).toString(), ToMoney(r.value(5)), ToMoney(r.value(6)),
                    ToMoney(r.value(7)), ToMoney(r.value(9)).wholePart()});
    return out;
}

std::optional<FiscalSlipList> OpenFiscalSlips(const Database &firm, qint64 evr)
{
    std::optional<QList<FiscalSlipLine>> linked = LinkedSlips(firm, evr);
    if (!linked || (evr > 0 && linked->isEmpty()))
        return std::nullopt;
    return FiscalSlipList(std::move(*linked));
}

} // namespace zepo::invoices
