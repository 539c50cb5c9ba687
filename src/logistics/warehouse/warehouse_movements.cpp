#include "logistics/warehouse/warehouse_movements.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/routines.h"
#include "lookups/period_statement.h"
#include "core/transport_trips.h"
#include "logistics/reports/customer_names.h"

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

using Outcome = WarehouseResult::Outcome;

// The rows of the warehouse among the other rows of the table.
const QString movementRows = u"islem IN ('GİRİŞ', 'ÇIKIŞ')"_s;
const QString columns = u"kno, tarih, fis, evr, islem, sad, miktar, cekno, banka, sube, aciklama, mad, mkod, "
                        "skod, vadetrh"_s;

WarehouseMovement movementOf(const Row &r)
{
    WarehouseMovement m;
    m.number = ToMoney(r.value(0));
    m.date = dateOf(r.value(1));
    m.document = r.value(2).toString();
    m.workOrder = ToMoney(r.value(3));
    m.kind = r.value(4).toString();
    m.container = r.value(5).toString();
    m.pallets = ToMoney(r.value(6));
    m.plate = r.value(7).toString();
    m.driver = r.value(8).toString();
    m.phone = r.value(9).toString();
    m.description = r.value(10).toString();
    m.address = r.value(11).toString();
    m.customer = r.value(12).toString();
    m.damaged = r.value(13).toString() == u"1"_s;
    m.workOrderDate = dateOf(r.value(14));
    return m;
}

struct PalletSums
{
    Money in, out;
    QString error;
};

PalletSums palletSums(const Database &firm, Money workOrder, Money leaveOut)
{
    const Dialect &d = firm.dialect();
    const Rows found = firm.rows(u"SELECT %1, %2 FROM satdetay WHERE evr = ? AND kno <> ? AND "_s.arg(
                                     d.sumMoney(u"CASE WHEN islem = 'GİRİŞ' THEN miktar END"_s),
                                     d.sumMoney(u"CASE WHEN islem = 'ÇIKIŞ' THEN miktar END"_s))
                                     + movementRows,
                                 {moneyParam(workOrder), moneyParam(leaveOut)});
    if (!found.ok())
        return {{}, {}, found.error};
    if (found.isEmpty())
        return {};
    return {ToMoney(found.first().value(0)), ToMoney(found.first().value(1)), {}};
}

const QString workOrderOnly = u" AND "_s + workOrderCondition();

} // namespace

std::optional<WarehouseMovement> loadWarehouseMovement(const Database &firm, Money number)
{
    const Rows found = firm.rows(
        u"SELECT %1 FROM satdetay WHERE kno = ? AND %2 ORDER BY id LIMIT 1"_s.arg(columns, movementRows),
        {moneyParam(number)});
    if (found.isEmpty())
        return std::nullopt;
    return movementOf(found.first());
}

QString CheckPalletQuantity(const Database &firm, Money workOrder, const QString &kind, Money quantity,
                            Money leaveOut)
{
    const PalletSums sums = palletSums(firm, workOrder, leaveOut);
    if (!sums.error.isEmpty())
        return sums.error;
    if (kind != warehouseIn) {
        const Money stock = sums.in - sums.out;
        if (stock >= quantity)
            return {};
        return u"Depoda Kalan Maldan Fazla Çıkış Yapamazsınız!\nDP Kalan:"_s + stock.toPlainString();
    }
    const Money ordered = ToMoney(
        firm.scalar(u"SELECT nvtutar FROM satana WHERE evr = ?"_s + workOrderOnly + u" ORDER BY id LIMIT 1"_s,
                    {moneyParam(workOrder)})
            .value);
    if (ordered >= sums.in + quantity)
        return {};
    return u"İş Emrinden Fazla Giriş Yapamazsınız!\nİşemri:"_s + ordered.toPlainString()
        + u"\nToplam Giriş:"_s + sums.in.toPlainString();
}

QString UpdateWorkOrderTotals(const Database &firm, Money workOrder)
{
    const PalletSums sums = palletSums(firm, workOrder, Money());
    if (!sums.error.isEmpty())
        return sums.error;
    return firm
        .exec(u"UPDATE satana SET mtutar = ?, ptutar = ? WHERE evr = ?"_s + workOrderOnly,
              {moneyParam(sums.in), moneyParam(sums.out), moneyParam(workOrder)})
        .error;
}

WarehouseResult SaveWarehouseMovement(const Database &firm, WarehouseMovement m)
{
    if (m.workOrder <= Money())
        return {Outcome::Refused, WarehouseBox::WorkOrder};
    // The work order's date and customer are its own, whatever the panel showed.
    const Rows order = firm.rows(u"SELECT tarih, pkod FROM satana WHERE evr = ?"_s + workOrderOnly
                                     + u" ORDER BY id LIMIT 1"_s,
                                 {moneyParam(m.workOrder)});
    if (!order.ok()) {
        say(u"Kayıt Yapılamadı!\n"_s + order.error, Icon::Critical, u"UYARI"_s);
        return {Outcome::Failed};
    }
    if (order.isEmpty())
        return {Outcome::Refused, WarehouseBox::WorkOrder};
    if (m.kind != warehouseIn && m.kind != warehouseOut)
        return {Outcome::Refused, WarehouseBox::Kind};
    m.workOrderDate = dateOf(order.first().value(0));
    m.customer = order.first().value(1).toString();

    QString refusal;
    const QString error = transact(firm, [&]() -> QString {
        // The number is drawn while no other station can draw it: PostgreSQL holds the table,
        // SQLite's write lock holds the whole file already.
        if (firm.engine() == Engine::PostgreSQL)
            if (const ExecResult held = firm.exec(u"LOCK TABLE satdetay IN SHARE ROW EXCLUSIVE MODE"_s);
                !held)
                return held.error;
        // The quantity is tested against the rows as stored now, the saved row left out.
        refusal = CheckPalletQuantity(firm, m.workOrder, m.kind, m.pallets, m.number);
        if (!refusal.isEmpty())
            return refusal;
        Money left; // the work order an edited movement leaves
        Scalar stored;
        if (m.number.isZero()) {
            m.number = ToMoney(firm.scalar(u"SELECT MAX(kno) FROM satdetay"_s).value) + Money::fromInt(1);
        } else {
            stored = firm.scalar(u"SELECT id FROM satdetay WHERE kno = ? AND "_s + movementRows
                                     + u" ORDER BY id LIMIT 1"_s,
                                 {moneyParam(m.number)});
            if (!stored.ok())
                return stored.error;
            if (const auto old = loadWarehouseMovement(firm, m.number); old && old->workOrder != m.workOrder)
                left = old->workOrder;
        }
        const QVariantMap row {
            {u"kno"_s, moneyParam(m.number)},
            {u"tarih"_s, dayParam(m.date)},
            {u"fis"_s, m.document.left(20)},
            {u"evr"_s, moneyParam(m.workOrder)},
            {u"islem"_s, m.kind},
            {u"sad"_s, m.container.left(100)},
            {u"miktar"_s, moneyParam(m.pallets)},
            {u"cekno"_s, m.plate.left(30)},
            {u"banka"_s, m.driver.left(50)},
            {u"sube"_s, m.phone.left(30)},
            {u"aciklama"_s, m.description.left(100)},
            {u"mad"_s, m.address.left(150)},
            {u"mkod"_s, m.customer.left(30)},
            {u"skod"_s, m.damaged ? u"1"_s : u"0"_s},
            {u"vadetrh"_s, dayParam(m.workOrderDate)},
        };
        const ExecResult written = stored.found
            ? firm.updateRow(u"satdetay"_s, row, {{u"id"_s, stored.value}})
            : firm.insertRow(u"satdetay"_s, row);
        if (!written)
            return written.error;
        if (!left.isZero())
            if (QString e = UpdateWorkOrderTotals(firm, left); !e.isEmpty())
                return e;
        return UpdateWorkOrderTotals(firm, m.workOrder);
    });
    if (!refusal.isEmpty() && error == refusal) {
        say(refusal, Icon::Critical, u"UYARI"_s);
        return {Outcome::Refused, WarehouseBox::Pallets};
    }
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"UYARI"_s);
        return {Outcome::Failed};
    }
    return {Outcome::Done, WarehouseBox::None, m.number};
}

WarehouseResult DeleteWarehouseMovement(const Database &firm, Money number)
{
    if (!askYes(u"Seçilen İşlem Silinecektir! Devam Etmek İstiyor Musunuz?"_s, Answer::No, Icon::Warning,
                u"Uyarı"_s))
        return {};
    const QString error = transact(firm, [&]() -> QString {
        const Rows orders = firm.rows(
            u"SELECT DISTINCT evr FROM satdetay WHERE kno = ? AND "_s + movementRows, {moneyParam(number)});
        if (!orders.ok())
            return orders.error;
        if (const ExecResult gone
            = firm.exec(u"DELETE FROM satdetay WHERE kno = ? AND "_s + movementRows, {moneyParam(number)});
            !gone)
            return gone.error;
        for (const Row &r : orders)
            if (QString e = UpdateWorkOrderTotals(firm, ToMoney(r.value(0))); !e.isEmpty())
                return e;
        return {};
    });
    if (!error.isEmpty()) {
        say(u"Silme Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return {Outcome::Failed};
    }
    return {Outcome::Done, WarehouseBox::None, number};
}

WarehouseLines ListWarehouseMovements(const Database &firm, const Database &shared, const QDate &from,
                                      const QDate &to, WarehouseListing listing)
{
    WarehouseLines out;
    QString kinds = movementRows;
    if (listing == WarehouseListing::Ins)
        kinds = u"islem = 'GİRİŞ'"_s;
    else if (listing == WarehouseListing::Outs)
        kinds = u"islem = 'ÇIKIŞ'"_s;
    const DayRange period = dayRange(from, to);
    const Rows found = firm.rows(u"SELECT %1 FROM satdetay WHERE %2 AND %3 ORDER BY kno, id"_s.arg(
                                     columns, DayRange::condition(u"tarih"_s), kinds),
                                 period.params());
    if (!found.ok()) {
        out.error = found.error;
        return out;
    }
    QStringList codes;
    for (const Row &r : found)
        codes << r.value(12).toString();
    const QHash<QString, QString> titles = customerTitles(shared, codes);
    int ins = 0, outs = 0;
    out.lines.reserve(found.size());
    for (const Row &r : found) {
        const WarehouseMovement m = movementOf(r);
        out.lines.append({m.date, m.document, m.workOrder, m.workOrderDate, m.container, m.plate, m.driver,
                          m.description, titles.value(m.customer), m.kind, m.pallets, m.number});
        (m.kind == warehouseIn ? ins : outs) += 1;
    }
    const auto shown = [](int n) { return n ? QString::number(n) : QString(); };
    out.counts = u"GİRİŞ SY:"_s + shown(ins) + u"   ÇIKIŞ SY:"_s + shown(outs);
    return out;
}

WarehouseStatus ListWarehouseStatus(const Database &firm, const Database &shared,
                                    WarehouseStatusListing listing)
{
    WarehouseStatus out;
    if (listing == WarehouseStatusListing::ByCustomer) {
        const Dialect &d = firm.dialect();
        const Rows found
            = firm.rows(u"SELECT pkod, %1, %2, %3, %4 FROM satana WHERE %5 GROUP BY pkod ORDER BY pkod"_s.arg(
                d.sumMoney(u"vstutar"_s), d.sumMoney(u"nvtutar"_s), d.sumMoney(u"mtutar"_s),
                d.sumMoney(u"ptutar"_s), workOrderCondition()));
        if (!found.ok()) {
            out.error = found.error;
            return out;
        }
        QStringList codes;
        for (const Row &r : found)
            codes << r.value(0).toString();
        const QHash<QString, QString> titles = customerTitles(shared, codes);
        for (const Row &r : found)
            out.lines.append({u"-"_s, u"-"_s, titles.value(r.value(0).toString()), ToMoney(r.value(1)),
                              ToMoney(r.value(2)), QString(), ToMoney(r.value(3)), ToMoney(r.value(4)),
                              QString()});
        return out;
    }
    const QString test
        = listing == WarehouseStatusListing::InStore ? u"mtutar > ptutar"_s : u"mtutar < nvtutar"_s;
    const Rows found = firm.rows(u"SELECT evr, tarih, pkod, vstutar, nvtutar, belge, mtutar, ptutar, durum "
                                 u"FROM satana WHERE %1 AND %2 "
                                 "ORDER BY evr, id"_s.arg(test, workOrderCondition()));
    if (!found.ok()) {
        out.error = found.error;
        return out;
    }
    QStringList codes;
    for (const Row &r : found)
        codes << r.value(2).toString() << r.value(8).toString();
    const QHash<QString, QString> titles = customerTitles(shared, codes);
    for (const Row &r : found)
        out.lines.append({ToMoney(r.value(0)).toPlainString(), formatShortDate(dateOf(r.value(1))),
                          titles.value(r.value(2).toString()), ToMoney(r.value(3)), ToMoney(r.value(4)),
                          r.value(5).toString(), ToMoney(r.value(6)), ToMoney(r.value(7)),
                          titles.value(r.value(8).toString())});
    return out;
}

QList<QVariantMap> warehouseMovementPrintRows(const QList<QStringList> &shown, const QDate &from,
                                              const QDate &to)
{
    const QString period = lookups::periodText(from, to);
    QList<QVariantMap> rows;
    for (const QStringList &t : shown) {
        QVariantMap r {{u"kod"_s, t.value(1)},
                       {u"ad"_s, t.value(0)},
                       {u"firma"_s, t.value(9).left(50)},
                       {u"adres"_s, period},
                       {u"sehir"_s, t.value(2)},
                       {u"tel1"_s, t.value(3)},
                       {u"tel2"_s, t.value(4)},
                       {u"tel3"_s, t.value(5)},
                       {u"tarih"_s, t.value(0).left(10)},
                       {u"ack"_s, t.value(8)},
                       {u"borc"_s, QVariant::fromValue(ToMoney(t.value(6)))},
                       {u"alacak"_s, QVariant::fromValue(ToMoney(t.value(7)))}};
        for (const char *zero : {"dalacak", "dborc", "dbakiye", "sbakiye", "fis", "qmik", "miktar", "bakiye"})
            r.insert(QString::fromLatin1(zero), 0);
        rows << r;
    }
    return rows;
}

QList<QVariantMap> warehouseStatusPrintRows(const QList<QStringList> &shown, const QString &listing)
{
    QList<QVariantMap> rows;
    for (const QStringList &t : shown) {
        QVariantMap r {{u"kod"_s, t.value(0)},
                       {u"ad"_s, t.value(2).left(50)},
                       {u"firma"_s, t.value(9).left(50)},
                       {u"sehir"_s, listing},
                       {u"tel1"_s, t.value(4)},
                       {u"tel2"_s, t.value(6)},
                       {u"tarih"_s, t.value(1)},
                       {u"borc"_s, QVariant::fromValue(ToMoney(t.value(6)))},
                       {u"alacak"_s, QVariant::fromValue(ToMoney(t.value(7)))},
                       {u"bakiye"_s, QVariant::fromValue(ToMoney(t.value(8)))},
                       {u"sbakiye"_s, QVariant::fromValue(ToMoney(t.value(10)))}};
        for (const char *zero :
             {"adres", "tel3", "dalacak", "dborc", "dbakiye", "fis", "ack", "qmik", "miktar"})
            r.insert(QString::fromLatin1(zero), 0);
        rows << r;
    }
    return rows;
}

} // namespace zepo::logistics
