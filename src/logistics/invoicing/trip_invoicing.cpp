#include "logistics/invoicing/trip_invoicing.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"
#include "invoices/invoice_save.h"
#include "logistics/trips/trip_record.h"
#include "postings/ledger_journal.h"

#include <QHash>
#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::logistics {

namespace {

using Kind = TripInvoiceResult::Kind;

const QString freightMark = u"Nakliye"_s;
const QString logPage = u"OPERASYON FATURA"_s;
const QString withholdingCode = u"624"_s;

// The invoice line text of each charge, in code order.
const std::array<const char16_t *, tripChargeCount> chargeLineTexts {
    u"BEKLEME BEDELİ",  u"KALMAR ÇALIŞMA BEDELİ", u"FORKLİFT BEDELİ", u"AKTARMA BEDELİ",  u"DEPOLAMA BEDELİ",
    u"2.İSKELE BEDELİ", u"SİGORTA BEDELİ",        u"KANTAR BEDELİ",   u"2.KANTAR BEDELİ", u"İŞÇİLİK BEDELİ",
    u"TEMİNAT BEDELİ",  u"ARDİYE BEDELİ",         u"MESAİ BEDELİ"};

const Money hundred = Money::fromInt(100);
const Money vatRate = Money::fromInt(20);

bool allDigits(const QString &text)
{
    if (text.isEmpty() || text.size() > 15)
        return false;
    for (QChar c : text)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

struct Trip
{
    qint64 number = 0; // kno
    PostingNo posting; // c_kno: the number its ledger rows carry
    QDate date;
    QString plate, route, container;
    Money price, workOrder;
    std::array<Money, tripChargeCount> charges;
};

// The statement's rows for `values` in lists of at most 500, each list bound in place of "%1".
QString readInLists(const Database &db, const QString &sql, const QVariantList &values,
                    const std::function<void(const Row &)> &take)
{
    for (qsizetype from = 0; from < values.size(); from += 500) {
        const QVariantList part = values.mid(from, 500);
        QStringList marks(part.size(), u"?"_s);
        const Rows r = db.rows(sql.arg(marks.join(u", "_s)), part);
        if (!r.ok())
            return r.error;
        for (const Row &row : r)
            take(row);
    }
    return {};
}

// The selected trips as they stand now; a trip gone, no longer finalised or already on an invoice
// is not there: it has no posting to link, or is billed already.
QString readTrips(const Database &firm, const QList<SelectedTrip> &selected, QHash<qint64, Trip> *trips)
{
    QStringList charges;
    for (const TripChargeCode &c : tripChargeCodes())
        charges << firm.dialect().quote(QString::fromUtf16(c.tripColumn));
    QVariantList numbers;
    for (const SelectedTrip &s : selected)
        numbers << keyParam(s.number);
    return readInLists(
        firm,
        u"SELECT kno, c_kno, tarih, plaka, guzergah, kont_no1, fiyat, ieno, "_s + charges.join(u", "_s)
            + u" FROM arac_nakliye WHERE COALESCE(ftkno, 0) = 0 AND COALESCE(c_kod, '') <> '' AND kno IN (%1)"_s,
        numbers, [&](const Row &row) {
            Trip t;
            t.number = ToMoney(row.value(0)).wholePart();
            t.posting = PostingNo::of(row.value(1));
            t.date = dateOf(row.value(2));
            t.plate = row.value(3).toString();
            t.route = row.value(4).toString();
            t.container = row.value(5).toString();
            t.price = ToMoney(row.value(6));
            t.workOrder = ToMoney(row.value(7));
            for (int i = 0; i < tripChargeCount; ++i)
                t.charges[std::size_t(i)] = ToMoney(row.value(8 + i));
            trips->insert(t.number, t);
        });
}

struct Vehicle
{
    bool found = false;
    Money ratio; // vda
};

// One line as the pass writes it, with what its header totals take.
struct Line
{
    invoices::InvoiceLine line;
    bool freight = false;
};

Money vatOf(const Line &l)
{
    return (l.line.amount * vatRate / hundred).rounded(2);
}

struct Totals
{
    Money total, vat, withholding, grand;
    int freights = 0;
};

Totals totalsOf(const QList<Line> &lines)
{
    Totals t;
    for (const Line &l : lines) {
        t.total += l.line.amount;
        t.vat += vatOf(l);
        t.withholding += l.line.withholdingAmount;
        t.freights += l.freight ? 1 : 0;
    }
    t.grand = t.total + t.vat - t.withholding;
    return t;
}

// The header of one invoice of the pass, on the columns of every invoice the program stores.
QVariantMap headerOf(const TripInvoiceWork &work, const TripInvoiceRequest &in, qint64 key,
                     const QString &number, const Totals &t, Money workOrder, Money rate, bool withheld)
{
    const TripInvoiceCustomer &c = in.customer;
    invoices::InvoiceHeader h;
    h.key = key;
    h.series = in.series;
    h.number = number;
    h.date = h.dispatchDate = in.invoiceDate;
    h.dueDate = in.dueDate;
    h.accountCode = c.code;
    h.title = c.title;
    h.firmAddress = work.firmAddress;
    h.address = c.address;
    h.district = c.district;
    h.city = c.city;
    h.taxNumber = c.taxNumber;
    h.taxOffice = c.taxOffice;
    h.accountCurrency = in.currency;
    h.rate = rate;
    h.vatMode = VatMode::Excluded;
    h.fax = h.note = u"-"_s;
    h.projectCode = u"OPERASYON"_s;
    h.workOrderNo = workOrder;
    h.inWords = u"TL"_s;
    h.quantityTotal = Money::fromInt(t.freights);
    h.total = h.subtotal = t.total;
    h.vat = t.vat;
    h.withholdingAmount = t.withholding;
    h.grandTotal = t.grand;
    h.withholdingCode = withheld || t.withholding > Money() ? withholdingCode : u"-"_s;
    const QString digits = QString::number(key);
    h.documentCode = u"S-"_s + digits + u"-0-0-"_s + digits + u"-0-0"_s;
    QVariantMap row = invoices::headerRow(h);
    row.insert(u"s_kod"_s, in.invoiceDate.toString(u"dd/MM/yyyy"_s));
    row.insert(u"m_tel"_s, in.currency);
    row.insert(u"s_ad"_s, u"0"_s);
    if (in.merge) {
        row.insert(u"firma"_s, c.title.left(200));
        row.insert(u"m_ad"_s, c.title.left(150));
        row.insert(u"m_firma"_s, c.title.left(200));
    }
    return row;
}

struct LogRow
{
    QString text;
    qint64 record = 0;
    Money amount;
};

QString logCells(const TripInvoiceRequest &in, const SelectedTrip &s)
{
    return in.customer.title.left(20) + u' ' + s.date + u'-' + s.routeAndContainer + u'-' + s.plate;
}

// 20 % VAT of a line amount, as the ledger row takes it.
Money vatAdded(Money amount)
{
    return amount * vatRate / hundred;
}

// The state of one pass.
class Pass
{
public:
    Pass(const TripInvoiceWork &work, const TripInvoiceRequest &in, Money rate, qint64 firstNumber,
         const Database &firm, const Database &shared)
        : m_work(work)
        , m_in(in)
        , m_rate(rate)
        , m_number(firstNumber)
        , m_firm(firm)
        , m_shared(shared)
        , m_ledger(shared, work.amountDecimals)
    {
    }

    TripInvoiceResult result;
    QList<LogRow> logs;
    QStringList accounts; // the cards whose rows moved or changed
    QList<qint64> vehicles; // the vehicle cards whose rows changed

    QString run(const DrawnNumbers &drawn, int rows)
    {
        m_withholdingKey = drawn.values[0] - 2 * rows + 1;
        m_regularKey = m_withholdingKey + 1;
        m_base = drawn.values[1] - (15 * rows - 14) + 1;
        const qint64 firstWithholding = m_withholdingKey, firstRegular = m_regularKey;
        if (QString e = readTrips(m_firm, m_in.trips, &m_trips); !e.isEmpty())
            return e;
        if (QString e = cardsTouched(); !e.isEmpty())
            return e;
        for (const SelectedTrip &s : m_in.trips)
            if (QString e = trip(s); !e.isEmpty())
                return e;
        if (m_in.merge)
            if (QString e = merged(firstRegular, firstWithholding); !e.isEmpty())
                return e;
        result.nextNumber = QString::number(m_number);
        return {};
    }

    QString refusal() const { return m_refusal; }

private:
    QString exec(const QString &sql, const QVariantList &params)
    {
        const ExecResult r = m_firm.exec(sql, params);
        return r.ok ? QString() : r.error;
    }

    // Every card the trips' rows stand on before the pass: a trip moved to the invoice's account
    // leaves its old card to be summed again too.
    QString cardsTouched()
    {
        QVariantList postings;
        for (const Trip &t : std::as_const(m_trips))
            postings << t.posting.bound();
        QSet<QString> codes {m_in.customer.code};
        if (QString e
            = readInLists(m_shared, u"SELECT DISTINCT musterikodu FROM evraklar WHERE kayitno IN (%1)"_s,
                          postings, [&](const Row &r) { codes.insert(r.value(0).toString()); });
            !e.isEmpty())
            return e;
        accounts = codes.values();
        accounts.sort();
        QSet<qint64> cards;
        if (QString e
            = readInLists(m_firm, u"SELECT DISTINCT ano FROM arachareket WHERE cari_kno IN (%1)"_s, postings,
                          [&](const Row &r) {
                              if (const qint64 no = ToMoney(r.value(0)).wholePart(); no != 0)
                                  cards.insert(no);
                          });
            !e.isEmpty())
            return e;
        vehicles = cards.values();
        std::sort(vehicles.begin(), vehicles.end());
        return {};
    }

    QString vehicle(const QString &plate, Vehicle *v)
    {
        if (auto it = m_vehicles.constFind(plate); it != m_vehicles.cend()) {
            *v = *it;
            return {};
        }
        const Rows r = m_firm.rows(u"SELECT vda FROM arac WHERE plaka = ? ORDER BY id"_s, {plate});
        if (!r.ok())
            return r.error;
        if (!r.isEmpty())
            *v = {true, ToMoney(r.first().value(0))};
        m_vehicles.insert(plate, *v);
        return {};
    }

    Line line(const Trip &t, const Vehicle &v, int offset, Money amount) const
    {
        Line l;
        invoices::InvoiceLine &i = l.line;
        i.lineId = m_base + offset;
        i.date = t.date;
        i.kind = v.found ? invoices::LineKind::Vehicle : invoices::LineKind::IncomeExpense;
        i.code = v.found ? t.plate : m_work.stockCode;
        i.quantity = Money::fromInt(1);
        i.price = tripLinePrice(amount, m_rate);
        i.amount = i.price;
        i.vatRate = vatRate;
        i.priceCurrency = m_in.currency;
        i.unit = u"ADET"_s;
        i.lineTotal = i.amount;
        i.vatMode = VatMode::Excluded;
        l.freight = offset == 0;
        if (l.freight) {
            i.description = t.route + u' ' + t.container + u' ' + t.plate;
            i.note = freightMark;
            i.withholdingRatio = v.ratio.toPlainString();
            i.withholdingAmount = i.amount * vatRate / hundred * v.ratio;
        } else {
            i.description = QString::fromUtf16(chargeLineTexts[std::size_t(offset - 1)]) + u' ' + t.container;
            i.note = u"-"_s;
            i.withholdingRatio = u"0"_s;
        }
        return l;
    }

    QString insertLine(const Line &l)
    {
        QVariantMap row = invoices::lineRow(l.line);
        row.insert(u"hal"_s, u"H"_s);
        return m_firm.insertRow(u"detay"_s, row, Fit::CutTexts).error;
    }

    QString header(qint64 key, const Totals &t, Money workOrder, bool withheld)
    {
        const QString number = QString::number(m_number);
        QString error;
        if (invoices::IsDuplicateNumber(m_firm, {invoices::DocumentMode::Sales, m_in.series, number},
                                        &error)) {
            m_refusal = invoices::duplicateNumberMessage();
            return m_refusal;
        }
        if (!error.isEmpty())
            return error;
        if (m_work.beforeHeader)
            if (QString e = m_work.beforeHeader(key); !e.isEmpty())
                return e;
        const QVariantMap row = headerOf(m_work, m_in, key, number, t, workOrder, m_rate, withheld);
        if (QString e = m_firm.insertRow(u"datalar"_s, row, Fit::CutTexts).error; !e.isEmpty())
            return e;
        result.keys << key;
        ++m_number;
        return {};
    }

    // A line's ledger rows on its invoice: the customer's at the line's net price and its amount
    // with VAT less the withholding; the vehicle's amount raised by 20 % of itself, less the
    // withholding only on a per-trip withholding invoice, so that the amount less its VAT is
    // what the row held before.
    QString link(const Trip &t, const Line &l, bool freight, std::optional<Money> ratio,
                 Money vehicleWithholding)
    {
        const int code = int(l.line.lineId - m_base);
        postings::TripLineLink r;
        r.trip = t.posting;
        r.cheque = freight ? freightMark : QString::number(code);
        r.setProject = code == 2;
        r.account = m_in.customer.code;
        r.currency = m_in.currency;
        r.key = l.line.key;
        r.lineId = l.line.lineId;
        r.price = l.line.price;
        r.amount = l.line.amount + vatAdded(l.line.amount) - l.line.withholdingAmount;
        if (freight)
            r.withholding = l.line.withholdingAmount;
        r.ratio = ratio;
        if (QString e = m_ledger.linkTripLine(r); !e.isEmpty())
            return e;
        const QVariant w = moneyParam(vehicleWithholding);
        return exec(
            u"UPDATE arachareket SET fatura_kno = ?, faturad_kno = ?, kdv_tutar = ROUND(tutar * 0.2, 4) - ?, "
            "tutar = tutar + ROUND(tutar * 0.2, 4) - ? WHERE cari_kno = ? AND "_s
                + (freight ? u"islem = 'NAKLİYE'"_s : u"b1 = ?"_s),
            freight ? QVariantList {keyParam(r.key), keyParam(r.lineId), w, w, t.posting.bound()}
                    : QVariantList {keyParam(r.key), keyParam(r.lineId), w, w, t.posting.bound(), r.cheque});
    }

    // A trip is left out when one of the invoices it would make is not above 0.
    bool worthInvoicing(const QList<Line> &lines) const
    {
        QList<Line> apart, rest;
        for (const Line &l : lines)
            (m_in.splitWithholding && l.line.withholdingAmount > Money() ? apart : rest) << l;
        if (!apart.isEmpty() && totalsOf(apart).grand <= Money())
            return false;
        if (!rest.isEmpty() && totalsOf(rest).grand <= Money())
            return false;
        return !apart.isEmpty() || !rest.isEmpty();
    }

    QString trip(const SelectedTrip &s)
    {
        const auto found = m_trips.constFind(s.number);
        if (found == m_trips.cend()) {
            result.missing << s.number;
            return {};
        }
        const Trip &t = *found;
        Vehicle v;
        if (QString e = vehicle(t.plate, &v); !e.isEmpty())
            return e;
        QList<Line> lines {line(t, v, 0, t.price)};
        for (const TripChargeCode &c : tripChargeCodes())
            if (t.charges[std::size_t(c.code - 1)] > Money())
                lines << line(t, v, c.code, t.charges[std::size_t(c.code - 1)]);
        if (!worthInvoicing(lines)) {
            result.empty << s.number;
            return {};
        }

        Line &freight = lines.first();
        const Money withholding = freight.line.withholdingAmount;
        const bool apart = m_in.splitWithholding && withholding > Money();
        const bool perTripWithholding = !m_in.merge && apart;
        freight.line.key = apart ? m_withholdingKey : m_regularKey;
        if (QString e
            = exec(u"UPDATE arac_nakliye SET c_kod = ?, ftkno = ?, ftdkno = ? WHERE kno = ?"_s,
                   {m_in.customer.code, keyParam(freight.line.key), keyParam(m_base), keyParam(t.number)});
            !e.isEmpty())
            return e;
        if (QString e = insertLine(freight); !e.isEmpty())
            return e;
        // The withholding invoice of a trip notes the vehicle's ratio; a regular one none.
        std::optional<Money> ratio;
        if (perTripWithholding)
            ratio = v.ratio;
        else if (!apart)
            ratio = Money();
        if (QString e = link(t, freight, true, ratio, perTripWithholding ? withholding : Money());
            !e.isEmpty())
            return e;

        if (perTripWithholding) {
            Totals totals;
            totals.total = freight.line.amount;
            totals.vat = vatAdded(freight.line.amount);
            totals.withholding = withholding;
            totals.grand = totals.total + totals.vat - withholding;
            totals.freights = 1;
            if (QString e = header(m_withholdingKey, totals, t.workOrder, true); !e.isEmpty())
                return e;
            m_withholdingKey += 2;
            logs << LogRow {u"Navlun Faturala "_s + logCells(m_in, s), m_withholdingKey, totals.grand};
        } else {
            m_pending[freight.line.key] << freight;
        }

        for (qsizetype i = 1; i < lines.size(); ++i) {
            Line &l = lines[i];
            l.line.key = m_regularKey;
            if (QString e = insertLine(l); !e.isEmpty())
                return e;
            if (QString e = link(t, l, false, std::nullopt, Money()); !e.isEmpty())
                return e;
            m_pending[m_regularKey] << l;
        }

        if (!m_in.merge) {
            const QList<Line> regular = m_pending.take(m_regularKey);
            const Totals totals = totalsOf(regular);
            if (totals.grand > Money()) {
                if (QString e = header(m_regularKey, totals, t.workOrder, false); !e.isEmpty())
                    return e;
                m_regularKey += 2;
            } else {
                m_pending.insert(m_regularKey, regular);
            }
        }
        m_lastWorkOrder = t.workOrder;
        logs << LogRow {u"Fişleri Faturala "_s + logCells(m_in, s), m_regularKey + s.gridRow,
                        ToMoney(s.price)};
        m_base += 15;
        return {};
    }

    QString merged(qint64 regularKey, qint64 withholdingKey)
    {
        if (!m_in.splitWithholding)
            return header(regularKey, totalsOf(m_pending.value(regularKey)), m_lastWorkOrder, false);
        for (const qint64 key : {withholdingKey, regularKey}) {
            const Totals totals = totalsOf(m_pending.value(key));
            if (totals.grand > Money())
                if (QString e = header(key, totals, m_lastWorkOrder, false); !e.isEmpty())
                    return e;
        }
        return {};
    }

    const TripInvoiceWork &m_work;
    const TripInvoiceRequest &m_in;
    Money m_rate;
    qint64 m_number;
    Database m_firm, m_shared;
    postings::LedgerJournal m_ledger;
    qint64 m_withholdingKey = 0, m_regularKey = 0, m_base = 0;
    Money m_lastWorkOrder;
    QHash<qint64, Trip> m_trips;
    QHash<qint64, QList<Line>> m_pending; // lines of a key whose header is not written yet
    QHash<QString, Vehicle> m_vehicles;
    QString m_refusal;
};

TripInvoiceResult incomplete(TripInvoiceFocus focus, const QString &message)
{
    TripInvoiceResult r;
    r.focus = focus;
    r.message = message;
    r.title = u"UYARI"_s;
    return r;
}

} // namespace

QString TripInvoiceResult::leftOut() const
{
    QStringList lines;
    for (qint64 n : missing)
        lines << QString::number(n) + u" Nolu Sefer Bulunamadı veya Faturalanmış, Faturaya Alınmadı."_s;
    for (qint64 n : empty)
        lines << QString::number(n) + u" Nolu Seferin Fatura Tutarı Sıfır, Faturaya Alınmadı."_s;
    return lines.join(u'\n');
}

TripInvoiceWork tripInvoiceWork(const Session &session)
{
    TripInvoiceWork w;
    w.firm = session.firmConnection;
    w.shared = session.sharedConnection;
    w.amountDecimals = session.amountDecimals;
    w.userCode = session.currentUserCode;
    w.stockCode = session.transportStockCode;
    w.firmAddress = session.firmAddress;
    w.firmBranch = session.firmBranch;
    return w;
}

QString tripInvoiceQuestion()
{
    return u"SEÇİLEN KAYITLAR FATURAYA KAYDEDİLECEKTİR! ONAYLIYOR MUSUNUZ"_s;
}

QString tripInvoiceDoneMessage()
{
    return u"Faturalama İşlemi Tamamlandı."_s;
}

Money tripLinePrice(Money amount, Money rate)
{
    if (rate.isZero() || rate == Money::fromInt(1))
        return amount;
    Money price = amount / rate;
    const Money whole = Money::fromInt(price.wholePart());
    if (rate > Money::fromInt(1) && price > Money() && price != whole)
        price = whole + Money::fromInt(1);
    return price;
}

TripInvoiceResult InvoiceWorkOrderTrips(const TripInvoiceWork &work, const TripInvoiceRequest &in,
                                        const std::function<bool(const QString &)> &confirm)
{
    if (in.trips.isEmpty())
        return incomplete(TripInvoiceFocus::Series, u"Faturalanacak Sefer Seçiniz!"_s);
    if (in.panelTotal.isZero())
        return incomplete(TripInvoiceFocus::Series, u"Seçilen Seferlerin Fatura Tutarı Sıfır!"_s);
    if (in.series.isEmpty())
        return incomplete(TripInvoiceFocus::Series, u"Fatura Serisini Girin"_s);
    if (in.firstNumber.isEmpty())
        return incomplete(TripInvoiceFocus::Number, invoices::numberMissingMessage());
    const Money rate = ToMoney(in.rate);
    const bool lira = in.currency == u"TL";
    const Money one = Money::fromInt(1);
    if (lira && rate != one)
        return incomplete(TripInvoiceFocus::Rate, u"Döviz Kuru Hatalı! TL Faturanın Kuru 1 Olmalıdır."_s);
    if (!lira && (rate <= Money() || rate == one))
        return incomplete(TripInvoiceFocus::Rate, u"İşlem Kurunu Yazın"_s);
    if (!allDigits(in.firstNumber))
        return incomplete(TripInvoiceFocus::Number, u"Fatura Numarası Hatalı! Yalnız Rakam Girin."_s);
    if (!confirm || !confirm(tripInvoiceQuestion())) {
        TripInvoiceResult r;
        r.kind = Kind::Declined;
        return r;
    }

    const int rows = std::max(in.gridRows, int(in.trips.size()) + 1);
    std::optional<Pass> done;
    QString refusal;
    const QString failed
        = postAcross(work.firm, work.shared, [&](const Database &firm, const Database &shared) -> QString {
              done.reset();
              refusal.clear();
              const DrawnNumbers drawn
                  = drawNumbers(shared, {{u"ftkno"_s, 2 * rows}, {u"ftdkno"_s, 15 * rows - 14}});
              if (!drawn.ok())
                  return drawn.error;
              done.emplace(work, in, rate, in.firstNumber.toLongLong(), firm, shared);
              Pass &pass = *done;
              if (QString e = pass.run(drawn, rows); !e.isEmpty()) {
                  refusal = pass.refusal();
                  return e;
              }
              if (pass.result.keys.isEmpty()) {
                  refusal = pass.result.leftOut();
                  return refusal;
              }
              // The invoice screen proposes its next number after the last one written here.
              const QString last = QString::number(pass.result.nextNumber.toLongLong() - 1);
              if (QString e = invoices::KeepSalesNumber(firm, shared, work.firmBranch, in.series, last);
                  !e.isEmpty())
                  return e;
              postings::LedgerJournal ledger(shared, work.amountDecimals);
              for (const QString &a : std::as_const(pass.accounts)) {
                  bool found = false;
                  if (QString e = ledger.hasCard(a, &found); !e.isEmpty())
                      return e;
                  if (found)
                      if (QString e = ledger.resum(a); !e.isEmpty())
                          return e;
              }
              for (qint64 no : std::as_const(pass.vehicles)) {
                  QString e;
                  if (!recalcVehicleCard(firm, no, &e))
                      return e;
              }
              return QString();
          });

    TripInvoiceResult r;
    if (!failed.isEmpty()) {
        r.kind = refusal.isEmpty() ? Kind::Failed : Kind::Refused;
        r.message = failed;
        r.title = u"UYARI"_s;
        if (done && r.kind == Kind::Refused) {
            r.missing = done->result.missing;
            r.empty = done->result.empty;
        }
        return r;
    }
    r = done->result;
    r.kind = Kind::Invoiced;
    r.message = tripInvoiceDoneMessage();
    r.title = u"Mesaj"_s;
    const auto writeLogs = [&] {
        for (const LogRow &l : std::as_const(done->logs))
            writeUserLog(work.firm, work.userCode, logPage, l.text, u"YENİ KAYIT"_s,
                         QVariant::fromValue(Money::fromInt(l.record)), in.customer.code,
                         QVariant::fromValue(l.amount));
        return QString();
    };
    // The log rows commit together; should that fail, one by one, so none is lost with another.
    if (!transact(work.firm, writeLogs).isEmpty())
        writeLogs();
    BookedPosting booked;
    booked.kind = u"FATURA"_s;
    booked.number = r.keys.first();
    booked.accounts = done->accounts;
    dataEvents().tellPostingBooked(booked);
    return r;
}

Money tripChargeRate(const Database &master, const Database &shared, const QString &customer,
                     const QDate &day, QString *refusal, QString *error)
{
    const NamedRow card = shared.selectRow(u"musteri"_s, {{u"musterino"_s, customer}}, {u"sube"_s});
    if (!card.ok()) {
        *error = card.error;
        return {};
    }
    QString mark = card.value(u"sube"_s).toString().trimmed();
    if (mark != u"$" && mark != u"€")
        return Money::fromInt(1);
    const QString shown = mark == u"$" ? u"USD"_s : u"EURO"_s;
    const Money rate = GetExchangeRate(master, day, mark);
    if (rate <= Money())
        *refusal = shown + u" Döviz Kuru Girilmeli!"_s;
    return rate;
}

QString RepostTripCharges(const Database &firm, const Database &shared, qint64 tripNo, int chargeColumn,
                          Money amount, const TripChargeView &view)
{
    const int code = chargeColumn - 4;
    if (code < 1 || code > tripChargeCount)
        return {};
    const TripChargeCode &charge = tripChargeCodes()[std::size_t(code - 1)];
    const QString label = QString::fromUtf16(charge.label);
    const Money posted = amount * view.rate;
    const PostingNo trip(tripNo);

    postings::LedgerRow row;
    row.posting = trip;
    row.slipNumber = view.workOrder;
    row.date = row.dueDate = view.date;
    row.direction = MovementDirection::Cikan;
    row.amount = row.price = posted;
    row.code = u"Ç-AR-"_s + trip.text() + u"-0-0-"_s + view.tripText + u"-0-NAK-0"_s;
    row.accountCode = view.customerCode;
    row.chequeNo = QString::number(code);
    row.stockCode = row.project = view.plate;
    row.quantity = Money::fromInt(1);
    row.rowClass = u"1"_s;
    row.text = label + view.routeAndContainer;
    row.title = row.contactName = view.title;
    row.currency = u"TL"_s;
    row.branch = u"0"_s;
    row.withholds = true;
    if (QString e = postings::LedgerJournal(shared).add(row); !e.isEmpty())
        return e;

    const QVariantMap vehicle {{u"cari_kno"_s, trip.bound()},
                               {u"kno"_s, trip.bound()},
                               {u"tarih"_s, dayParam(view.date)},
                               {u"fis"_s, view.workOrder},
                               {u"ack"_s, view.title.left(40) + u' ' + label + view.routeAndContainer},
                               {u"kod"_s, u"-"_s},
                               {u"plaka"_s, view.plate},
                               {u"islem"_s, u"GELİR"_s},
                               {u"fiyat"_s, moneyParam(posted)},
                               {u"miktar"_s, moneyParam(Money::fromInt(1))},
                               {u"tutar"_s, moneyParam(posted)},
                               {u"ano"_s, moneyParam(ToMoney(view.vehicleNo))},
                               {u"mno"_s, trip.bound()},
                               {u"b1"_s, QString::number(code)},
                               {u"s1"_s, moneyParam(Money())}};
    return firm.insertRow(schema::table(u"arachareket"_s), vehicle, Fit::CutTexts).error;
}

} // namespace zepo::logistics
