#include "vehicles/due/due_items.h"

#include "core/db/params.h"
#include "vehicles/ledger/vehicle_ledger.h"

#include <QRegularExpression>
#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::vehicles {

namespace {

using K = VehicleMovementKind;

const QDate keyOrigin(2000, 1, 1);

// The leading whole number of the text; 0 when it does not begin with one.
int leadingDays(const QString &text)
{
    static const QRegularExpression number(u"^\\s*([+-]?\\d+)"_s);
    const QRegularExpressionMatch m = number.match(text);
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

DueVehicleItem itemOn(const QDate &due, const QDate &today)
{
    DueVehicleItem item;
    item.due = due;
    item.sortKey = keyOrigin.daysTo(due);
    item.overdue = due < today;
    return item;
}

} // namespace

const QList<VehiclePaperColumn> &vehiclePaperColumns()
{
    static const QList<VehiclePaperColumn> columns {
        {u"sontrf"_s, u"TRAFİK SİGORTASI"_s},
        {u"sonkolt"_s, u"KOLTUK SİGORTASI SONU"_s},
        {u"sonkasko"_s, u"KASKO SİGORTASI"_s},
        {u"sonpul"_s, u"PERİYODİK BAKIM SONU"_s},
        {u"muayene"_s, u"MUAYENE"_s},
        {u"egsoz"_s, u"EGSOZ MUAYENESİ"_s},
        {u"sond1d3"_s, u"RESMİ ÇALIŞMA İZİN SONU"_s},
        {u"sonizin"_s, u"ÖZEL İZİN BELGESİ"_s},
        {u"t9adr"_s, u"T9 ADR BELGESİ"_s},
        {u"t9yikama"_s, u"T9 YIKAMA TARİHİ"_s},
        {u"tmsigorta"_s, u"TEHLİKELİ MADDE SİGORTASI POLİÇE TARİHİ"_s},
        {u"ydmuayene"_s, u"YURTDIŞI MUAYENE TARİHİ"_s},
        {u"yesilsigorta"_s, u"YEŞİL SİGORTA POLİÇE TARİHİ"_s},
    };
    return columns;
}

DueVehicleList DueVehicleItems(const Database &firm, const QString &window, bool withJobsAndFines,
                               const QDate &today)
{
    DueVehicleList out;
    QStringList columns {u"kod"_s, u"no"_s, u"plaka"_s, u"marka"_s, u"model"_s};
    for (const VehiclePaperColumn &c : vehiclePaperColumns())
        columns << c.column;
    const Rows cards = firm.rows(u"SELECT "_s + columns.join(u", "_s) + u" FROM arac ORDER BY id"_s);
    if (!cards.ok()) {
        out.error = cards.error;
        return out;
    }
    const QDate cardLimit = today.addDays(leadingDays(window));
    for (const Row &card : cards) {
        for (int i = 0; i < vehiclePaperColumns().size(); ++i) {
            const QVariant stored = card.value(5 + i);
            if (stored.isNull())
                continue;
            const QDate due = dateOf(stored);
            if (!due.isValid() || due > cardLimit)
                continue;
            DueVehicleItem item = itemOn(due, today);
            item.code = card.value(0).toString();
            item.vehicleNo = ToMoney(card.value(1)).wholePart();
            item.plate = card.value(2).toString();
            item.responsible = card.value(3).toString();
            item.model = ToMoney(card.value(4)).toPlainString();
            item.document = vehiclePaperColumns().at(i).name;
            out.rows << item;
        }
    }

    if (withJobsAndFines) {
        const QDate jobLimit = today.addDays(ToMoney(window).wholePart());
        const Rows open
            = firm.rows(u"SELECT id, kod, plaka, ack, islem, bakim_omru, tutar, ano FROM arachareket "
                        "WHERE durum = ? AND ((islem = ? AND bakim_omru < ?) OR islem = ?) ORDER BY id"_s,
                        {1, K::PeriodicJob, dayParam(jobLimit.addDays(1)), K::Fine});
        out.ledgerError = open.error;
        for (const Row &r : open) {
            DueVehicleItem item = itemOn(dateOf(r.value(5)), today);
            item.id = r.value(0).toLongLong();
            item.code = r.value(1).toString();
            item.plate = r.value(2).toString();
            item.responsible = u"-"_s;
            item.model = r.value(3).toString();
            item.document = r.value(4).toString();
            item.amount = ToMoney(r.value(6));
            item.vehicleNo = ToMoney(r.value(7)).wholePart();
            if (item.document == K::Fine)
                out.finesTotal += *item.amount;
            out.rows << item;
        }
    }
    std::stable_sort(out.rows.begin(), out.rows.end(),
                     [](const DueVehicleItem &a, const DueVehicleItem &b) { return a.sortKey < b.sortKey; });
    return out;
}

QString ConcludeDueItem(const Database &firm, qint64 id)
{
    if (id <= 0)
        return {};
    const ExecResult r = firm.exec(u"UPDATE arachareket SET durum = ? WHERE id = ? AND islem IN (?, ?)"_s,
                                   {0, id, K::PeriodicJob, K::Fine});
    return r.error;
}

} // namespace zepo::vehicles
