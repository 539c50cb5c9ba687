#include "logistics/status/work_order_status.h"

#include "core/db/params.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/transport_trips.h"
#include "core/typed_amount.h"
#include "logistics/trips/trip_record.h"
#include "postings/ledger_journal.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

QStringList workOrderStatusFilters()
{
    return {u"TÜM LİSTE"_s, u"TAMAMLANAN  İŞ EMİRLERİ"_s, u"BEKLEYEN İŞ EMİRLERİ"_s};
}

lookups::WorkOrders WorkOrderStatus(const Database &firm, const Database &shared, const QDate &from,
                                    const QDate &to, const QString &customer, int filter)
{
    lookups::WorkOrderQuery q;
    q.first = from;
    q.last = to;
    q.customer = customer;
    q.status = lookups::workOrderStatuses().value(filter);
    q.details = true;
    q.oldestFirst = true;
    return lookups::workOrderRows(firm, shared, q);
}

QString TripDetails(const Database &firm, Money number, int column, QString *error)
{
    QString condition;
    QVariantList params;
    switch (column) {
    case CarriedColumn:
        condition = u"NOT ("_s + unconfirmedTripCondition() + u')';
        params = unconfirmedTripParams();
        break;
    case NotFinalColumn:
        condition = unconfirmedTripCondition();
        params = unconfirmedTripParams();
        break;
    case NotInvoicedColumn:
        condition = u"NOT ("_s + unconfirmedTripCondition() + u") AND COALESCE(ftkno, 0) = 0"_s;
        params = unconfirmedTripParams();
        break;
    case InvoicedColumn:
        condition = u"ftkno > 0"_s;
        break;
    default:
        return {};
    }
    params << moneyParam(number);
    const Rows r = firm.rows(u"SELECT tarih, kont_no1, plaka FROM arac_nakliye WHERE "_s + condition
                                 + u" AND ieno = ? ORDER BY kno"_s,
                             params);
    if (error)
        *error = r.error;
    QString text;
    int i = 0;
    for (const Row &row : r)
        text += QString::number(++i) + u"- "_s + formatShortDate(dateOf(row.value(0))) + u"  "_s
            + row.value(1).toString() + u"  "_s + row.value(2).toString() + u"\r\n"_s;
    return text;
}

QList<QVariantMap> workOrderStatusPrintRows(const QList<QStringList> &gridRows, const QString &period)
{
    QList<QVariantMap> out;
    for (const QStringList &r : gridRows) {
        auto amount = [&](int column) { return QVariant::fromValue(ToMoney(r.value(column))); };
        out << QVariantMap {{u"kod"_s, r.value(0)},
                            {u"ad"_s, r.value(2).left(50)},
                            {u"firma"_s, r.value(8).left(50)},
                            {u"adres"_s, period},
                            {u"tel1"_s, r.value(4)},
                            {u"tel2"_s, r.value(5)},
                            {u"dalacak"_s, amount(11)},
                            {u"dborc"_s, amount(10)},
                            {u"dbakiye"_s, amount(12)},
                            {u"sbakiye"_s, amount(9)},
                            {u"tarih"_s, r.value(1)},
                            {u"miktar"_s, amount(3)},
                            {u"borc"_s, amount(5)},
                            {u"alacak"_s, amount(6)},
                            {u"bakiye"_s, amount(7)},
                            {u"sehir"_s, u"0"_s},
                            {u"tel3"_s, u"0"_s},
                            {u"fis"_s, u"0"_s},
                            {u"ack"_s, u"0"_s},
                            {u"qmik"_s, QVariant::fromValue(Money())}};
    }
    return out;
}

QList<InvoiceableTrip> InvoiceableTrips(const Database &firm, Money workOrder, QString *error)
{
    QStringList charges;
    for (const TripChargeCode &c : tripChargeCodes())
        charges << u"t."_s + firm.dialect().quote(QString::fromUtf16(c.tripColumn));
    // The first card of a plate gives the ratio and the number.
    const Rows r = firm.rows(
        u"SELECT t.kno, t.tarih, t.guzergah, t.kont_no1, t.plaka, t.fiyat, t.c_kod, a.vda, a.\"no\", %1 "
        "FROM arac_nakliye t LEFT JOIN arac a ON a.id = (SELECT MIN(id) FROM arac WHERE plaka = t.plaka) "
        "WHERE NOT ("_s.arg(charges.join(u", "_s))
            + unconfirmedTripCondition() + u") AND COALESCE(t.ftkno, 0) = 0 AND t.ieno = ? ORDER BY t.kno"_s,
        unconfirmedTripParams() + QVariantList {moneyParam(workOrder)});
    if (error)
        *error = r.error;
    QList<InvoiceableTrip> out;
    for (const Row &row : r) {
        InvoiceableTrip t;
        t.number = ToMoney(row.value(0)).wholePart();
        t.date = dateOf(row.value(1));
        t.route = row.value(2).toString();
        t.container = row.value(3).toString();
        t.plate = row.value(4).toString();
        t.price = ToMoney(row.value(5));
        t.customerCode = row.value(6).toString();
        t.withholdingRatio = ToMoney(row.value(7));
        if (!row.value(8).isNull())
            t.vehicleNo = ToMoney(row.value(8)).toPlainString();
        for (int i = 0; i < tripChargeCount; ++i)
            t.charges[std::size_t(i)] = ToMoney(row.value(9 + i));
        out << t;
    }
    return out;
}

PanelTotals InvoicePanelTotals(const QList<InvoiceableTrip> &marked, Money rate)
{
    const Money fifth = Money::fromUnits(2000);
    PanelTotals p;
    for (const InvoiceableTrip &t : marked) {
        p.base += t.price;
        for (Money c : t.charges)
            p.base += c;
        p.withholding += t.price * fifth * t.withholdingRatio;
    }
    p.vat = p.base * fifth;
    p.total = p.base + p.vat - p.withholding;
    if (rate > Money())
        p.inCurrency = p.total / rate;
    return p;
}

QDate InvoiceRateDate(const QDate &invoiceDate)
{
    return invoiceDate.addDays(invoiceDate.dayOfWeek() == Qt::Monday ? -3 : -1);
}

TripCorrectionWork tripCorrectionWork(const Session &session)
{
    return {session.firmConnection, session.sharedConnection, session.masterConnection,
            session.amountDecimals};
}

namespace {

using Kind = TripCorrectionResult::Kind;

TripCorrectionResult refused(const QString &message)
{
    TripCorrectionResult r;
    r.kind = Kind::Refused;
    r.message = message;
    r.title = u"Uyarı"_s;
    return r;
}

QString exec(const Database &db, const QString &sql, const QVariantList &params)
{
    const ExecResult r = db.exec(sql, params);
    return r.ok ? QString() : r.error;
}

// The customer's rows of the trip's freight or charge, each priced again or removed, and every
// card they stood on summed again.
QString correctLedger(const Database &shared, int decimals, PostingNo trip, const QString &cheque,
                      std::optional<Money> amount)
{
    const Rows rows = shared.rows(u"SELECT id, musterikodu FROM evraklar WHERE kayitno = ? AND cekno = ?"_s,
                                  {trip.bound(), cheque});
    if (!rows.ok())
        return rows.error;
    postings::LedgerJournal ledger(shared, decimals);
    QSet<QString> accounts;
    for (const Row &r : rows) {
        const qint64 id = r.value(0).toLongLong();
        accounts.insert(r.value(1).toString());
        const QString e
            = amount ? ledger.reprice(id, MovementDirection::Cikan, *amount, *amount) : ledger.removeRow(id);
        if (!e.isEmpty())
            return e;
    }
    QStringList sorted = accounts.values();
    sorted.sort();
    for (const QString &a : sorted) {
        bool found = false;
        if (QString e = ledger.hasCard(a, &found); !e.isEmpty())
            return e;
        if (found)
            if (QString e = ledger.resum(a); !e.isEmpty())
                return e;
    }
    return {};
}

} // namespace

TripCorrectionResult CorrectTripAmount(const TripCorrectionWork &work, qint64 trip, int column, Money old,
                                       const QString &typed, TripChargeView view)
{
    const bool freight = column == 4;
    const int code = column - 4;
    if (!freight && (code < 1 || code > tripChargeCount)) {
        TripCorrectionResult r;
        r.amount = ToMoney(typed);
        return r;
    }
    const TypedAmount read = readTypedAmount(typed, 4, true);
    if (!read.readable() && read.state != TypedAmount::State::Negative)
        return refused(u"Tutarı Kontrol Edin."_s);
    if (read.value < Money())
        return refused(u"Tutar Sıfırdan Küçük Olamaz!"_s);
    const Money amount = read.value;

    const bool posts = freight || amount > Money();
    if (posts) {
        QString refusal, error;
        view.rate = tripChargeRate(work.master, work.shared, view.customerCode, view.date, &refusal, &error);
        if (!error.isEmpty()) {
            TripCorrectionResult r;
            r.kind = Kind::Failed;
            r.message = error;
            return r;
        }
        if (!refusal.isEmpty())
            return refused(refusal);
    }
    const Money posted = amount * view.rate;
    const PostingNo number(trip);
    const QString cheque = freight ? u"Nakliye"_s : QString::number(code);
    const QString tripColumn
        = freight ? u"fiyat"_s : QString::fromUtf16(tripChargeCodes()[std::size_t(code - 1)].tripColumn);

    const QString failed = postAcross(
        work.firm, work.shared, [&](const Database &firm, const Database &shared) {
            if (QString e = exec(
                    firm,
                    u"UPDATE arac_nakliye SET %1 = ? WHERE kno = ?"_s.arg(firm.dialect().quote(tripColumn)),
                    {moneyParam(amount), number.bound()});
                !e.isEmpty())
                return e;
            const QString vehicleRow = freight ? u"islem = 'NAKLİYE'"_s : u"b1 = ?"_s;
            QVariantList vehicleKey {number.bound()};
            if (!freight)
                vehicleKey << cheque;
            const Rows vehicles = firm.rows(
                u"SELECT DISTINCT ano FROM arachareket WHERE cari_kno = ? AND "_s + vehicleRow, vehicleKey);
            if (!vehicles.ok())
                return vehicles.error;
            if (freight || (old > Money() && amount > Money())) {
                if (QString e = correctLedger(shared, work.amountDecimals, number, cheque, posted);
                    !e.isEmpty())
                    return e;
                if (QString e = exec(firm,
                                     u"UPDATE arachareket SET fiyat = ?, tutar = ? WHERE cari_kno = ? AND "_s
                                         + vehicleRow,
                                     QVariantList {moneyParam(posted), moneyParam(posted)} + vehicleKey);
                    !e.isEmpty())
                    return e;
            } else if (old.isZero() && amount > Money()) {
                if (QString e = RepostTripCharges(firm, shared, trip, column, amount, view); !e.isEmpty())
                    return e;
                if (QString e = postings::LedgerJournal(shared, work.amountDecimals).resum(view.customerCode);
                    !e.isEmpty())
                    return e;
            } else if (old > Money() && amount.isZero()) {
                if (QString e = correctLedger(shared, work.amountDecimals, number, cheque, std::nullopt);
                    !e.isEmpty())
                    return e;
                if (QString e = exec(firm, u"DELETE FROM arachareket WHERE cari_kno = ? AND "_s + vehicleRow,
                                     vehicleKey);
                    !e.isEmpty())
                    return e;
            }
            QSet<qint64> cards;
            for (const Row &r : vehicles)
                if (const qint64 no = ToMoney(r.value(0)).wholePart(); no != 0)
                    cards.insert(no);
            if (const qint64 no = ToMoney(view.vehicleNo).wholePart(); no != 0 && !freight)
                cards.insert(no);
            QList<qint64> sorted = cards.values();
            std::sort(sorted.begin(), sorted.end());
            for (qint64 no : sorted) {
                QString e;
                if (!recalcVehicleCard(firm, no, &e))
                    return e;
            }
            return QString();
        });
    TripCorrectionResult r;
    if (!failed.isEmpty()) {
        r.kind = Kind::Failed;
        r.message = failed;
        return r;
    }
    r.kind = Kind::Corrected;
    r.amount = amount;
    return r;
}

} // namespace zepo::logistics
