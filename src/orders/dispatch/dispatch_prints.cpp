#include "orders/dispatch/dispatch_prints.h"

#include "core/posting_no.h"
#include "core/reports/report_engine.h"
#include "lookups/list_query.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

QVariant amount(Money value)
{
    return value.toPlainString();
}

} // namespace

QList<QVariantMap> DispatchNotePrintRows(const DispatchNote &note)
{
    const DispatchHeader &h = note.header;
    const DispatchTransport &t = note.transport;
    const DispatchTotals &totals = note.totals;
    const QVariantMap header {
        {u"kod"_s, h.accountCode},
        {u"ad"_s, h.title},
        {u"adres"_s, h.address + u" /"_s + h.city},
        {u"vda"_s, h.taxOffice},
        {u"vno"_s, h.taxNumber},
        {u"ttarih"_s, h.date},
        {u"ftarih"_s, h.invoiceDate},
        {u"kg"_s, amount(Money())},
        {u"nakliyeci"_s, h.time.toString(u"hh:mm"_s)},
        {u"nak"_s, amount(t.amount)},
        {u"nakkdv"_s, amount(t.vatRate)},
        {u"toplam"_s, amount(t.total)},
        {u"top"_s, amount(totals.gross)},
        {u"iskf"_s, amount(totals.discount)},
        {u"aratop"_s, amount(totals.net)},
        {u"kdvf"_s, amount(totals.vat)},
        {u"gtop"_s, amount(totals.grandTotal)},
        {u"talan"_s, t.receiver},
    };
    QList<QVariantMap> rows;
    for (const DispatchLine &l : note.lines) {
        QVariantMap row = header;
        row.insert(u"skod"_s, l.code);
        row.insert(u"sad"_s, l.name);
        row.insert(u"ksf"_s, l.note.isEmpty() ? u"0"_s : l.note);
        row.insert(u"miktar"_s, amount(l.quantity));
        row.insert(u"fiyat"_s, amount(l.price));
        row.insert(u"isk"_s, amount(l.discount));
        row.insert(u"kdv"_s, amount(l.vat));
        row.insert(u"tutar"_s, amount(l.amount));
        row.insert(u"plaka"_s, l.unit);
        rows << row;
    }
    return rows;
}

bool PrintDispatchNote(const Session &session, const DispatchNote &note, bool loaded)
{
    if (session.rightReports != 1 || note.header.kind == DispatchKind::Purchase || !loaded)
        return false;
    const QList<QVariantMap> rows = DispatchNotePrintRows(note);
    return !rows.isEmpty() && reports::PrintReportRows(session.firmName, u"irs"_s, u"irs"_s, rows);
}

DispatchList FillDispatchList(const Database &firm, DispatchKind kind)
{
    DispatchList out;
    const Dialect &d = firm.dialect();
    const Rows notes = firm.rows(
        u"SELECT ftarih, seri, no, nad, firma, isk, kdv, gtop, evr FROM irsana "
        "WHERE %1 = ? ORDER BY ttarih, %2, id"_s.arg(d.left(u"belge"_s, u"1"_s), d.byteOrder(u"nad"_s)),
        {dispatchKindLetter(kind)});
    if (!notes.ok()) {
        out.error = notes.error;
        return out;
    }
    // The sales invoices numbered like the listed notes, read for their series at once.
    QStringList series;
    for (const Row &n : notes)
        series << n.value(1).toString();
    QSet<QString> invoiced;
    out.error = lookups::readForCodes(
        firm,
        u"SELECT DISTINCT seri, fatno FROM datalar WHERE seri IN (%1) AND %2 = 'S'"_s.arg(
            u"%1"_s, d.left(u"islem"_s, u"1"_s)),
        series,
        [&](const Row &r) { invoiced.insert(r.value(0).toString() + u'\n' + r.value(1).toString()); });
    if (!out.error.isEmpty())
        return out;
    out.rows.reserve(notes.size());
    for (const Row &n : notes) {
        DispatchListRow row;
        row.invoiceDate = dateOf(n.value(0));
        const QString number = ToMoney(n.value(2)).toPlainString();
        row.seriesAndNumber = n.value(1).toString() + u' ' + number;
        row.dispatchNumber = n.value(3).toString();
        row.title = n.value(4).toString();
        row.discount = ToMoney(n.value(5));
        row.vat = ToMoney(n.value(6));
        row.grandTotal = ToMoney(n.value(7));
        row.key = PostingNo::of(n.value(8)).value();
        row.invoiced = invoiced.contains(n.value(1).toString() + u'\n' + number);
        out.rows << row;
    }
    return out;
}

} // namespace zepo::orders
