#include "fuel/meter_readings.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/typed_amount.h"
#include "fuel/pump_definitions.h"
#include "fuel/shift_state.h"
#include "fuel/station_cards.h"

#include <QHash>

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

// The widths of the reading's pump and product names.
constexpr int pumpWidth = 20;
constexpr int productWidth = 30;

const QString noOpenShift = u"Açık vardiya yok! Sayaçlar kaydedilemedi."_s;

// The three sale prices of the stock card `key` names, first card by its id.
QString salePrices(const QString &key)
{
    QStringList prices;
    for (int i = 1; i <= 3; ++i)
        prices << u"(SELECT s.\"satis fiyati%1\" FROM stok s WHERE %2 ORDER BY s.id LIMIT 1)"_s.arg(i).arg(
            key);
    return prices.join(u", "_s);
}

// A meter keeps two decimals and never goes below 0.
TypedAmount readMeter(const QString &typed)
{
    return readTypedAmount(typed, 2, false);
}

} // namespace

int salePriceNumber(const QString &level)
{
    const qint64 n = ToMoney(level).wholePart();
    if (n < 2)
        return 1;
    return n <= 3 ? int(n) : 0;
}

QString pumpIsland(const Database &firm, const QString &pump)
{
    const Rows found
        = firm.rows(u"SELECT ada FROM pompaana WHERE kod = ? AND ad = ? ORDER BY kno"_s, {pumpKind(), pump});
    return found.isEmpty() ? QString() : found.first().value(0).toString();
}

QList<PumpChoice> pumpChoices(const Database &firm)
{
    QList<PumpChoice> out;
    for (const Row &r :
         firm.rows(u"SELECT ad, ada FROM pompaana WHERE kod = ? ORDER BY kno, ad"_s, {pumpKind()}))
        out << PumpChoice {r.value(0).toString(), r.value(1).toString()};
    return out;
}

PumpReadings LoadPumpReadings(const Database &firm, const QString &pump, const QString &shiftName,
                              const QDate &date, qint64 openShift)
{
    PumpReadings out;
    out.header = openShift;
    if (openShift <= 0) {
        QVariantList params {shiftName};
        params << dayRange(date).params();
        const Rows headers = firm.rows(u"SELECT evr FROM totana WHERE vardiye = ? AND %1 ORDER BY id"_s.arg(
                                           DayRange::condition(u"tarih"_s)),
                                       params);
        out.header = headers.isEmpty() ? 0 : ToMoney(headers.first().value(0)).wholePart();
    }

    // The pump's nozzles, for their automation numbers and, on a fresh load, the whole row.
    QList<MeterRow> nozzles;
    QHash<qint64, qsizetype> byRecord;
    const Rows defined = firm.rows(
        u"SELECT t.tad, t.ad, t.kod, t.evr, t.tank, t.pkod, t.tbn, t.cpu, t.totalizor, "_s
            + salePrices(u"s.stokkodu = t.kod"_s) + u" FROM tabanca t WHERE t.pad = ? ORDER BY t.evr"_s,
        {pump});
    for (const Row &r : defined) {
        MeterRow n;
        n.nozzle = r.value(0).toString();
        n.product = r.value(1).toString();
        n.productCode = r.value(2).toString();
        n.nozzleRecord = ToMoney(r.value(3)).wholePart();
        n.tank = r.value(4).toString();
        n.priceLevel = r.value(5).toString();
        n.tbn = r.value(6).toString();
        n.cpu = r.value(7).toString();
        n.first = ToMoney(r.value(8)).rounded(2);
        if (const int price = salePriceNumber(n.priceLevel); price > 0)
            n.price = ToMoney(r.value(8 + price));
        byRecord.insert(n.nozzleRecord, nozzles.size());
        nozzles << n;
    }

    if (out.header > 0) {
        QVariantList params {moneyParam(Money::fromInt(out.header)), pump.left(pumpWidth)};
        params << dayRange(date).params();
        const Rows saved = firm.rows(
            u"SELECT tad, ad, stotal, ayar, itotal, mik, fiy, tut, belge, tank FROM totdetay "
            "WHERE evr = ? AND pad = ? AND %1 ORDER BY kno"_s.arg(DayRange::condition(u"tarih"_s)),
            params);
        for (const Row &r : saved) {
            MeterRow m;
            m.nozzle = r.value(0).toString();
            m.product = r.value(1).toString();
            m.last = ToMoney(r.value(2));
            m.test = ToMoney(r.value(3));
            m.first = ToMoney(r.value(4));
            m.litres = ToMoney(r.value(5));
            m.price = ToMoney(r.value(6));
            m.amount = ToMoney(r.value(7));
            m.nozzleRecord = ToMoney(r.value(8)).wholePart();
            m.tank = r.value(9).toString();
            if (const auto i = byRecord.find(m.nozzleRecord); i != byRecord.end()) {
                m.tbn = nozzles[*i].tbn;
                m.cpu = nozzles[*i].cpu;
            }
            out.rows << m;
        }
        out.saved = !out.rows.isEmpty();
    }
    if (!out.saved && openShift > 0)
        out.rows = nozzles;
    return out;
}

void MeterSheet::setRows(QList<MeterRow> loaded)
{
    rows = std::move(loaded);
    row = 0;
    column = LastColumn;
    m_typed.clear();
    m_entered = rows.isEmpty() ? Money() : rows.first().last;
    total = Money();
    for (const MeterRow &r : std::as_const(rows))
        total += r.amount;
}

void MeterSheet::enterCell(int r, int c)
{
    row = std::clamp(r, 0, std::max(0, int(rows.size()) - 1));
    column = std::clamp(c, int(LastColumn), int(TestColumn));
    m_typed.clear();
    if (row < rows.size())
        m_entered = column == LastColumn ? rows[row].last : rows[row].test;
    ComputeNozzleSales();
}

void MeterSheet::type(QChar c)
{
    if (!c.isDigit() && c != u'.' && c != u',' && c != u'-')
        return;
    m_typed += c;
    typedChanged();
}

void MeterSheet::backspace()
{
    if (!m_typed.isEmpty())
        m_typed.chop(1);
    typedChanged();
}

void MeterSheet::addFirstMeter()
{
    if (column != LastColumn || row >= rows.size() || !typedReads())
        return;
    m_typed = (rows[row].first + readMeter(m_typed).value).toPlainString();
    typedChanged();
}

void MeterSheet::soldNothing()
{
    if (column != LastColumn || row >= rows.size())
        return;
    m_typed = rows[row].first.toPlainString();
    typedChanged();
    if (row + 1 < rows.size())
        enterCell(row + 1, LastColumn);
}

void MeterSheet::enter()
{
    if (row >= rows.size() || !typedReads())
        return;
    if (column == LastColumn) {
        if (rows[row].last >= rows[row].first) {
            enterCell(row, TestColumn);
        } else {
            m_typed.clear();
            m_entered = rows[row].last;
        }
        return;
    }
    enterCell(row + 1, LastColumn);
}

bool MeterSheet::typedReads() const
{
    return readMeter(m_typed).readable();
}

QString MeterSheet::typedProblem(const QString &heading) const
{
    const TypedAmount read = readMeter(m_typed);
    return read.readable() ? QString() : unreadableAmountMessage(heading, m_typed, read, 2);
}

void MeterSheet::typedChanged()
{
    // What does not read changes nothing, whatever a part of it read as: the cell shows it as
    // typed until it is put right.
    if (row >= rows.size())
        return;
    (column == LastColumn ? rows[row].last : rows[row].test)
        = typedReads() ? readMeter(m_typed).value : m_entered;
    ComputeNozzleSales();
}

void MeterSheet::ComputeNozzleSales()
{
    total = Money();
    for (MeterRow &r : rows) {
        r.last = r.last.rounded(2);
        r.litres = r.last - (r.test + r.first);
        r.amount = r.price * r.litres;
        total += r.amount;
    }
}

int MeterSheet::firstBadRow() const
{
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (rows[i].last - rows[i].test < rows[i].first)
            return int(i);
    return -1;
}

SaveResult SaveMeterReadings(const Session &session, const MeterSave &save)
{
    SaveResult result;
    if (FirmWriteLock(session) || save.rows.isEmpty())
        return result;
    MeterSheet check;
    check.rows = save.rows;
    if (const int bad = check.firstBadRow(); bad >= 0) {
        result.outcome = SaveOutcome::BadRow;
        result.badRow = bad;
        return result;
    }
    const Database &firm = session.firmConnection;
    const QString pump = save.pump.left(pumpWidth);
    const QString island = save.island.left(pumpWidth);
    const int reserved = int(save.rows.size()) + 1; // the grid's rows with its title row
    const QString error = transact(firm, [&]() -> QString {
        const DrawnNumbers drawn = drawNumbers(firm, {{u"tdkno"_s, reserved}}, stationCounters());
        if (!drawn.ok())
            return drawn.error;
        const qint64 base = drawn.values.first() - reserved;
        const ShiftState shift = readShiftState(firm);
        if (!shift.open)
            return noOpenShift;
        const QVariant number = moneyParam(Money::fromInt(shift.number));
        // Every earlier reading first, so that two rows of one nozzle both stay.
        for (const MeterRow &r : save.rows)
            if (QString e
                = firm.exec(u"DELETE FROM totdetay WHERE evr = ? AND pad = ? AND pada = ? AND tad = ? "
                            "AND ad = ?"_s,
                            {number, pump, island, r.nozzle.left(20), r.product.left(productWidth)})
                      .error;
                !e.isEmpty())
                return e;
        for (qsizetype i = 0; i < save.rows.size(); ++i) {
            const MeterRow &r = save.rows[i];
            const ExecResult added
                = firm.insertRow(u"totdetay"_s,
                                 {{u"pad"_s, pump},
                                  {u"pada"_s, island},
                                  {u"tad"_s, r.nozzle.left(20)},
                                  {u"ad"_s, r.product.left(productWidth)},
                                  {u"stotal"_s, moneyParam(r.last)},
                                  {u"ayar"_s, moneyParam(r.test)},
                                  {u"itotal"_s, moneyParam(r.first)},
                                  {u"mik"_s, moneyParam(r.litres)},
                                  {u"fiy"_s, moneyParam(r.price)},
                                  {u"tut"_s, moneyParam(r.amount)},
                                  {u"tank"_s, r.tank.left(20)},
                                  {u"kno"_s, moneyParam(Money::fromInt(base + i + 1))},
                                  {u"evr"_s, number},
                                  {u"belge"_s, QString::number(r.nozzleRecord)},
                                  {u"tarih"_s, dayParam(shift.date)},
                                  {u"durum"_s, u"A"_s + QString::number(ToMoney(r.priceLevel).wholePart())}});
            if (!added.ok)
                return added.error;
        }
        if (result.firstNumber == 0)
            result.firstNumber = base + 1;
        const Scalar sum = firm.scalar(
            u"SELECT %1 FROM totdetay WHERE evr = ?"_s.arg(firm.dialect().sumMoney(u"tut"_s, 4)), {number});
        if (!sum.ok())
            return sum.error;
        return firm
            .exec(u"UPDATE totana SET tutar = ? WHERE evr = ?"_s, {moneyParam(ToMoney(sum.value)), number})
            .error;
    });
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return {SaveOutcome::Failed, -1, 0};
    }
    result.outcome = SaveOutcome::Saved;
    return result;
}

bool RefreshShiftPrices(const Session &session, const QString &shiftName, const QDate &date)
{
    if (FirmWriteLock(session) || shiftName.trimmed().isEmpty())
        return false;
    if (!askYes(u"Açık Olan Vardiyanın Pompa Fiyatları Şimdiki Stok Fiyatları ile Güncellenecektir! "
                "Onaylıyor musunuz?"_s,
                Answer::No, Icon::Warning, u"Uyarı"_s))
        return false;
    const Database &firm = session.firmConnection;
    bool found = false;
    const QString error = transact(firm, [&]() -> QString {
        const Rows headers = firm.rows(u"SELECT evr FROM totana WHERE durum <> 'K' AND %1 ORDER BY id"_s.arg(
                                           DayRange::condition(u"tarih"_s)),
                                       dayRange(date).params());
        if (!headers.ok() || headers.isEmpty())
            return headers.error;
        found = true;
        const QVariant number = headers.first().value(0);
        const Rows readings
            = firm.rows(u"SELECT d.id, d.durum, d.mik, d.fiy, "_s + salePrices(u"s.stokismi = d.ad"_s)
                            + u" FROM totdetay d WHERE d.evr = ?"_s,
                        {number});
        if (!readings.ok())
            return readings.error;
        Money total;
        for (const Row &r : readings) {
            const QString state = r.value(1).toString();
            int level = 0;
            if (state == u"A"_s || state == u"A0"_s || state == u"A1"_s)
                level = 1;
            else if (state == u"A2"_s)
                level = 2;
            else if (state == u"A3"_s)
                level = 3;
            Money price = ToMoney(r.value(3));
            // A product with no card of its name keeps the price it was read at.
            if (level > 0 && !r.value(3 + level).isNull())
                price = ToMoney(r.value(3 + level));
            const Money amount = ToMoney(r.value(2)) * price;
            total += amount;
            if (QString e = firm.exec(u"UPDATE totdetay SET fiy = ?, tut = ? WHERE id = ?"_s,
                                      {moneyParam(price), moneyParam(amount), r.value(0)})
                                .error;
                !e.isEmpty())
                return e;
        }
        return firm.exec(u"UPDATE totana SET tutar = ? WHERE evr = ?"_s, {moneyParam(total), number}).error;
    });
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return false;
    }
    if (!found)
        return false;
    say(u"Güncelleme Tamam."_s, Icon::Information, u"Mesaj"_s);
    return true;
}

} // namespace zepo::fuel
