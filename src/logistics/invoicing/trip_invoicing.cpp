#include "logistics/invoicing/trip_invoicing.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/rates/exchange_rates.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"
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

// The trip as it stands now; none when it is gone or already on an invoice.
std::optional<Trip> readTrip(const Database &firm, qint64 number, QString *error)
{
    QStringList charges;
    for (const TripChargeCode &c : tripChargeCodes())
        charges << firm.dialect().quote(QString::fromUtf16(c.tripColumn));
    const Rows r
        = firm.rows(u"SELECT kno, c_kno, tarih, plaka, guzergah, kont_no1, fiyat, ieno, %1 "
                    "FROM arac_nakliye WHERE kno = ? AND COALESCE(ftkno, 0) = 0"_s.arg(charges.join(u", "_s)),
                    {keyParam(number)});
    if (!r.ok())
        *error = r.error;
    if (!r.ok() || r.isEmpty())
        return std::nullopt;
    const Row &row = r.first();
    Trip t;
    t.number = number;
    t.posting = PostingNo::of(row.value(1));
    t.date = dateOf(row.value(2));
    t.plate = row.value(3).toString();
    t.route = row.value(4).toString();
    t.container = row.value(5).toString();
    t.price = ToMoney(row.value(6));
    t.workOrder = ToMoney(row.value(7));
    for (int i = 0; i < tripChargeCount; ++i)
        t.charges[std::size_t(i)] = ToMoney(row.value(8 + i));
    return t;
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
        , m_ledger(shared, work.amountDecimals)
    {
    }

    TripInvoiceResult result;
    QList<LogRow> logs;
    QStringList accounts;
    QSet<qint64> vehicles;

    QString run(const DrawnNumbers &drawn, int rows)
    {
        m_withholdingKey = drawn.values[0] - 2 * rows + 1;
        m_regularKey = m_withholdingKey + 1;
        m_base = drawn.values[1] - (15 * rows - 14) + 1;
        const qint64 firstWithholding = m_withholdingKey, firstRegular = m_regularKey;
        accounts << m_in.customer.code;
        for (const SelectedTrip &s : m_in.trips)
            if (QString e = trip(s); !e.isEmpty())
                return e;
        if (m_in.merge)
            if (QString e = merged(firstRegular, firstWithholding); !e.isEmpty())
                return e;
        result.nextNumber = QString::number(m_number);
        return {};
    }

private:
    QString exec(const QString &sql, const QVariantList &params)
    {
        const ExecResult r = m_firm.exec(sql, params);
        return r.ok ? QString() : r.error;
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

    // The vehicle's rows of the trip on `keys` given 20 % VAT (its freight left out when the
    // withholding raised it already), never less their withholding.
    QString raiseVehicleRows(const Trip *t, const QList<qint64> &keys, bool freightRaised)
    {
        QVariantList params;
        QStringList marks;
        for (qint64 k : keys) {
            marks << u"?"_s;
            params << keyParam(k);
        }
        QString where = u"fatura_kno IN (%1)"_s.arg(marks.join(u", "_s));
        if (t) {
            where += u" AND cari_kno = ?"_s;
            params << t->posting.bound();
        }
        if (freightRaised)
            where += u" AND islem <> 'NAKLİYE'"_s;
        return exec(u"UPDATE arachareket SET kdv_tutar = ROUND(tutar * 0.2, 4), "
                    "tutar = tutar + ROUND(tutar * 0.2, 4) WHERE "_s
                        + where,
                    params);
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
        QString error;
        const std::optional<Trip> found = readTrip(m_firm, s.number, &error);
        if (!error.isEmpty())
            return error;
        if (!found) {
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
        const qint64 freightKey = apart ? m_withholdingKey : m_regularKey;
        freight.line.key = freightKey;
        const QVariant freightKeyParam = keyParam(freightKey), base = keyParam(m_base);
        if (QString e = exec(u"UPDATE arac_nakliye SET c_kod = ?, ftkno = ?, ftdkno = ? WHERE kno = ?"_s,
                             {m_in.customer.code, freightKeyParam, base, keyParam(t.number)});
            !e.isEmpty())
            return e;
        if (QString e = insertLine(freight); !e.isEmpty())
            return e;
        postings::TripLineLink link;
        link.trip = t.posting;
        link.cheque = freightMark;
        link.account = m_in.customer.code;
        link.currency = m_in.currency;
        link.key = freightKey;
        link.lineId = m_base;
        link.price = freight.line.price;
        link.amount = freight.line.amount;
        link.withholding = withholding;
        link.clearRatio = !apart;
        if (QString e = m_ledger.linkTripLine(link, &accounts); !e.isEmpty())
            return e;
        if (QString e = exec(u"UPDATE arachareket SET fatura_kno = ?, faturad_kno = ? "
                             "WHERE islem = 'NAKLİYE' AND cari_kno = ?"_s,
                             {freightKeyParam, base, t.posting.bound()});
            !e.isEmpty())
            return e;
        const Rows cards
            = m_firm.rows(u"SELECT DISTINCT ano FROM arachareket WHERE cari_kno = ?"_s, {t.posting.bound()});
        if (!cards.ok())
            return cards.error;
        for (const Row &r : cards)
            if (const qint64 no = ToMoney(r.value(0)).wholePart(); no != 0)
                vehicles.insert(no);

        const bool perTripWithholding = !m_in.merge && apart;
        if (perTripWithholding) {
            if (QString e = m_ledger.withholdTripFreight(t.posting, v.ratio, withholding); !e.isEmpty())
                return e;
            if (QString e = exec(u"UPDATE arachareket SET kdv_tutar = ROUND(tutar * 0.2, 4) - ?, "
                                 "tutar = tutar + ROUND(tutar * 0.2, 4) - ? "
                                 "WHERE islem = 'NAKLİYE' AND cari_kno = ?"_s,
                                 {moneyParam(withholding), moneyParam(withholding), t.posting.bound()});
                !e.isEmpty())
                return e;
            Totals totals;
            totals.total = freight.line.amount;
            totals.vat = freight.line.amount * vatRate / hundred;
            totals.withholding = withholding;
            totals.grand = totals.total + totals.vat - withholding;
            totals.freights = 1;
            if (QString e = header(m_withholdingKey, totals, t.workOrder, true); !e.isEmpty())
                return e;
            m_withholdingKey += 2;
            logs << LogRow {u"Navlun Faturala "_s + logCells(m_in, s), m_withholdingKey, totals.grand};
        } else {
            m_pending[freightKey] << freight;
        }

        for (qsizetype i = 1; i < lines.size(); ++i) {
            Line &l = lines[i];
            const int code = int(l.line.lineId - m_base);
            l.line.key = m_regularKey;
            if (QString e = insertLine(l); !e.isEmpty())
                return e;
            postings::TripLineLink charge;
            charge.trip = t.posting;
            charge.cheque = QString::number(code);
            charge.setProject = code == 2;
            charge.account = m_in.customer.code;
            charge.currency = m_in.currency;
            charge.key = m_regularKey;
            charge.lineId = l.line.lineId;
            charge.price = l.line.price;
            charge.amount = l.line.amount;
            if (QString e = m_ledger.linkTripLine(charge, &accounts); !e.isEmpty())
                return e;
            if (QString e
                = exec(u"UPDATE arachareket SET fatura_kno = ?, faturad_kno = ? "
                       "WHERE b1 = ? AND cari_kno = ?"_s,
                       {keyParam(m_regularKey), keyParam(l.line.lineId), charge.cheque, t.posting.bound()});
                !e.isEmpty())
                return e;
            m_pending[m_regularKey] << l;
        }

        if (!m_in.merge) {
            const QList<qint64> keys {freightKey, m_regularKey};
            if (QString e = m_ledger.raiseTripVat(t.posting, keys, !m_in.splitWithholding); !e.isEmpty())
                return e;
            if (QString e = raiseVehicleRows(&t, keys, perTripWithholding); !e.isEmpty())
                return e;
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
        const QList<qint64> keys {regularKey, withholdingKey};
        if (QString e = m_ledger.raiseTripVat(PostingNo(), keys, true); !e.isEmpty())
            return e;
        if (QString e = raiseVehicleRows(nullptr, keys, false); !e.isEmpty())
            return e;
        if (!m_in.splitWithholding) {
            return header(regularKey, totalsOf(m_pending.value(regularKey)), m_lastWorkOrder, false);
        }
        for (const qint64 key : {withholdingKey, regularKey}) {
            const Totals totals = totalsOf(m_pending.value(key));
            if (totals.grand > Money())
                if (QString e = header(key, totals, m_lastWorkOrder, false); !e.isEmpty())
                    return e;
        }
        return {};
    }

public:
    QString refusal() const { return m_refusal; }

private:
    const TripInvoiceWork &m_work;
    const TripInvoiceRequest &m_in;
    Money m_rate;
    qint64 m_number;
    Database m_firm;
    postings::LedgerJournal m_ledger;
    qint64 m_withholdingKey = 0, m_regularKey = 0, m_base = 0;
    Money m_lastWorkOrder;
    QHash<qint64, QList<Line>> m_pending; // lines of a key whose header is not written yet
    QHash<QString, Vehicle> m_vehicles;
    QString m_refusal;
};

TripInvoiceResult quiet(TripInvoiceFocus focus)
{
    TripInvoiceResult r;
    r.focus = focus;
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
    if (in.panelTotal.isZero() || in.series.isEmpty() || in.firstNumber.isEmpty() || in.trips.isEmpty())
        return quiet(TripInvoiceFocus::Series);
    const Money rate = ToMoney(in.rate);
    const bool lira = in.currency == u"TL";
    const Money one = Money::fromInt(1);
    if ((!lira && (rate.isZero() || rate == one)) || (lira && rate != one) || rate < Money())
        return quiet(TripInvoiceFocus::Rate);
    if (!allDigits(in.firstNumber))
        return quiet(TripInvoiceFocus::Number);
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
              postings::LedgerJournal ledger(shared, work.amountDecimals);
              pass.accounts.sort();
              pass.accounts.removeDuplicates();
              for (const QString &a : std::as_const(pass.accounts)) {
                  bool found = false;
                  if (QString e = ledger.hasCard(a, &found); !e.isEmpty())
                      return e;
                  if (found)
                      if (QString e = ledger.resum(a); !e.isEmpty())
                          return e;
              }
              QList<qint64> cards = pass.vehicles.values();
              std::sort(cards.begin(), cards.end());
              for (qint64 no : cards) {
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
    for (const LogRow &l : std::as_const(done->logs))
        writeUserLog(work.firm, work.userCode, logPage, l.text, u"YENİ KAYIT"_s,
                     QVariant::fromValue(Money::fromInt(l.record)), in.customer.code,
                     QVariant::fromValue(l.amount));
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
