#include "vehicles/ledger/vehicle_ledger_grid.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "vehicles/card/vehicle_card.h"
#include "vehicles/posting/vehicle_movement_deletion.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using Col = VehicleLedgerColumn;

constexpr int at(Col c)
{
    return int(c);
}

// A reading or a difference of km: whole kilometres, no separators.
QString wholeText(Money m)
{
    return QString::number(m.rounded(0).wholePart());
}

// Two places, no separators ("10.00").
QString twoPlaces(Money m)
{
    const qint64 cents = m.rounded(2).units() / (Money::Scale / 100);
    const qint64 whole = cents / 100, part = qAbs(cents % 100);
    const QString sign = cents < 0 && whole == 0 ? u"-"_s : QString();
    return sign + QString::number(whole) + u'.' + QString::number(part).rightJustified(2, u'0');
}

Money moneyIn(const GridRow &row, Col c)
{
    const GridRowCell *cell = row.kept(at(c));
    return cell && cell->kind == GridRowCell::Kind::Money ? Money::fromUnits(cell->raw) : Money();
}

// The rows `filter` takes and their order, with the values it binds.
struct FilterSql
{
    QString where;
    QVariantList params;
    QString order = u"tarih, kno, id"_s;
};

FilterSql filterSql(VehicleLedgerFilter filter)
{
    using F = VehicleLedgerFilter;
    using K = VehicleMovementKind;
    FilterSql f;
    const auto only = [&f](const QString &kind) {
        f.where = u" AND islem = ?"_s;
        f.params = {kind};
    };
    switch (filter) {
    case F::All:
        break;
    case F::Incomes:
        f.where = u" AND islem IN (?, ?, ?)"_s;
        for (const QString &kind : vehicleIncomeOperations())
            f.params << kind;
        break;
    case F::Fuel:
        only(K::Fuel);
        f.order = u"tarih, s1, id"_s;
        break;
    case F::Maintenance:
        only(K::Maintenance);
        break;
    case F::Expense:
        only(K::Expense);
        break;
    case F::Stock:
        only(K::Stock);
        break;
    case F::Fines:
        only(K::Fine);
        break;
    case F::PeriodicJobs:
        only(K::PeriodicJob);
        break;
    case F::Tolls:
        only(K::Toll);
        break;
    case F::Documents:
        only(K::Document);
        break;
    }
    return f;
}

VehicleLedgerHeader headerOf(const NamedRow &card)
{
    return {ToMoney(card.value(u"no"_s)).wholePart(), card.value(u"kod"_s).toString(),
            card.value(u"plaka"_s).toString(), card.value(u"marka"_s).toString()};
}

} // namespace

QList<GridColumn> vehicleLedgerColumns(int decimals)
{
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const auto hidden = [] { return GridColumn(QString(), 0); };
    const auto money = [decimals](const QString &heading, const QString &key) {
        return GridColumn(heading, 1300).withKey(key).ofKind(GridKind::Money, decimals);
    };
    return {GridColumn(u"Tarih"_s, 1200).withKey(u"Tarih"_s).aligned(left),
            GridColumn(u"Fiş No"_s, 1700).withKey(u"Fis"_s).aligned(left),
            GridColumn(u"İşlem"_s, 2500).withKey(u"Islem"_s).aligned(left),
            GridColumn(u"Açıklama"_s, 4500).withKey(u"Aciklama"_s).aligned(left),
            GridColumn(u"Miktar"_s, 1000).withKey(u"Miktar"_s).ofKind(GridKind::Money, 4),
            GridColumn(u"Fiyat"_s, 1300).withKey(u"Fiyat"_s).ofKind(GridKind::Money, 4),
            money(u"Gelir"_s, u"Gelir"_s),
            money(u"Gider"_s, u"Gider"_s),
            money(u"Kalan"_s, u"Kalan"_s),
            hidden(),
            hidden(),
            hidden(),
            hidden(),
            hidden(),
            hidden(),
            hidden(),
            hidden(),
            GridColumn(u"KM"_s, 1300).withKey(u"Km"_s).ofKind(GridKind::Number),
            GridColumn(u"Fark KM"_s, 1000).withKey(u"FarkKm"_s).ofKind(GridKind::Number),
            GridColumn(u"Yakıt %"_s, 800).withKey(u"Yakit"_s).ofKind(GridKind::Number)};
}

ListedVehicleMovement listedMovement(const GridRow &row, const VehicleLedgerHeader &header)
{
    ListedVehicleMovement m;
    const auto text = [&](Col c) { return row.text(at(c)); };
    m.id = text(Col::Id).toLongLong();
    m.vehicleNo = header.no;
    m.plate = header.plate;
    m.dateText = text(Col::Date);
    m.slipNumber = text(Col::Slip);
    m.kind = text(Col::Operation);
    m.text = text(Col::Description);
    m.posting = moneyIn(row, Col::Posting);
    m.amount = moneyIn(row, Col::Amount);
    m.note = ToMoney(text(Col::Note));
    m.accountCode = text(Col::AccountCode);
    m.accountPosting = moneyIn(row, Col::AccountPosting);
    m.payment = text(Col::Payment);
    return m;
}

VehicleLedgerTotals runVehicleLedger(QList<GridRow> &rows, int decimals)
{
    VehicleLedgerTotals t;
    Money running, lastReading;
    for (GridRow &row : rows) {
        const QString operation = row.text(at(Col::Operation));
        const Money amount = moneyIn(row, Col::Amount);
        if (isIncomeOperation(operation)) {
            row.setCell(at(Col::Income), GridCell::money(amount, decimals));
            running += amount;
            t.income += amount;
        } else {
            row.setCell(at(Col::Expense), GridCell::money(amount, decimals));
            running -= amount;
            t.expense += amount;
        }
        row.setCell(at(Col::Balance), GridCell::money(running, decimals));

        // A fuel row without a reading keeps the reading before it for the next one.
        const bool fuel = isFuelOperation(operation);
        const Money km = moneyIn(row, Col::Km);
        if (fuel && lastReading > Money() && km > Money()) {
            const Money difference = km - lastReading;
            row.setCell(at(Col::KmDifference),
                        GridCell(wholeText(difference), QVariant::fromValue(difference)));
            const Money litres = moneyIn(row, Col::Quantity);
            if (litres > Money() && difference > Money()) {
                const Money per100 = Money::fromInt(100) * litres / difference;
                row.setCell(at(Col::FuelPer100), GridCell(twoPlaces(per100), QVariant::fromValue(per100)));
            }
        }
        if (fuel && km > Money())
            lastReading = km;
    }
    return t;
}

VehicleLedger ListVehicleMovements(const Database &firm, const QString &code, VehicleLedgerFilter filter,
                                   int decimals)
{
    VehicleLedger out;
    const NamedRow card = LoadVehicleCard(firm, VehicleKey::Code, code);
    out.error = card.error;
    if (!card.found)
        return out;
    out.header = headerOf(card);

    const FilterSql f = filterSql(filter);
    QString error;
    QSqlQuery q
        = firm.query(u"SELECT tarih, fis, islem, ack, miktar, fiyat, kno, tutar, mno, b1, id, hesap_kod, "
                     "hesap_kno, odeme, s1 FROM arachareket WHERE ano = ?"_s
                         + f.where + u" ORDER BY "_s + f.order,
                     QVariantList {moneyParam(Money::fromInt(out.header->no))} + f.params, &error);
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }
    // Rows of one day follow each other: the day's text is made once and shared.
    QDate day;
    GridCell dayCell;
    while (q.next()) {
        GridRow row;
        row.reserve(vehicleLedgerColumnCount);
        const QDate date = dateOf(q.value(0));
        if (date != day || !day.isValid()) {
            day = date;
            dayCell = GridCell::date(date);
        }
        row << dayCell;
        row.addText(q.value(1).toString()).addText(q.value(2).toString()).addText(q.value(3).toString());
        row.addAmount(ToMoney(q.value(4))).addAmount(ToMoney(q.value(5)));
        row.addText({}).addText({}).addText({});
        row.addAmount(ToMoney(q.value(6))).addAmount(ToMoney(q.value(7))).addAmount(ToMoney(q.value(8)));
        row.addText(q.value(9).toString());
        row << GridCell::number(q.value(10).toLongLong());
        // The payment side is shown only where the row names one.
        const bool paid = !q.value(11).isNull();
        row.addText(paid ? q.value(11).toString() : QString());
        row.addAmount(ToMoney(q.value(12)));
        row.addText(paid ? q.value(13).toString() : QString());
        const Money km = ToMoney(q.value(14));
        if (km > Money())
            row << GridCell(wholeText(km), QVariant::fromValue(km));
        else
            row.addText({});
        row.addText({}).addText({});
        out.rows << std::move(row);
    }
    if (!out.rows.isEmpty())
        out.totals = runVehicleLedger(out.rows, decimals);
    return out;
}

VehicleLedger ListVehicleMovementsOf(const Database &firm, qint64 vehicleNo, VehicleLedgerFilter filter,
                                     int decimals)
{
    VehicleLedger out;
    const NamedRow card = LoadVehicleCard(firm, VehicleKey::Number, moneyParam(Money::fromInt(vehicleNo)));
    out.error = card.error;
    if (!card.found)
        return out;
    return ListVehicleMovements(firm, card.value(u"kod"_s).toString(), filter, decimals);
}

VehicleLedger ReloadVehicleLedger(const Session &session, qint64 vehicleNo, VehicleLedgerFilter filter)
{
    VehicleLedger out;
    if (!RecalcVehicleBalances(session, QString::number(vehicleNo), &out.error))
        return out;
    return ListVehicleMovementsOf(session.firmConnection, vehicleNo, filter, session.amountDecimals);
}

} // namespace zepo::vehicles
