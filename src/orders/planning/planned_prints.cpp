#include "orders/planning/planned_prints.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "orders/planning/credit_sales.h"

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

QVariant amount(Money value)
{
    return value.toPlainString();
}

bool printRows(const Session &session, const QString &report, const QString &table,
               const QList<QVariantMap> &rows)
{
    QString error;
    if (!reports::fillReportTable(table, rows, &error)) {
        say(error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    return reports::PrintReport(session.firmName, report, {table});
}

QVariantMap listRow(const PlannedReceipt &r, const QString &name)
{
    return {{u"fis"_s, r.receiptNo},     {u"mkod"_s, r.registerNo},    {u"mad"_s, name},
            {u"pmp"_s, r.plate},         {u"sad"_s, r.itemName},       {u"mik"_s, amount(r.quantity)},
            {u"fiy"_s, amount(r.price)}, {u"tut"_s, amount(r.amount)}, {u"tarih"_s, r.date},
            {u"tbn"_s, u"-"_s},          {u"skod"_s, u"-"_s},          {u"ack"_s, u"-"_s},
            {u"islem"_s, u"-"_s},        {u"sira"_s, u"0"_s},          {u"vardiye"_s, u"0"_s},
            {u"nislem"_s, u"0"_s},       {u"pkod"_s, u"0"_s},          {u"pad"_s, u"0"_s}};
}

} // namespace

QList<QVariantMap> PlannedInvoiceReportRows(const PlannedInvoice &in, const PlannedInvoiceLines &lines)
{
    const PlannedTotals &t = lines.totals;
    QVariantMap header {{u"m_firma"_s, in.title},
                        {u"firma"_s, u"-"_s},
                        {u"adres"_s, u"-"_s},
                        {u"sehir"_s, u"-"_s},
                        {u"vda"_s, u"-"_s},
                        {u"vno"_s, u"-"_s},
                        {u"tarih"_s, in.date},
                        {u"seri"_s, in.series},
                        {u"fatno"_s, in.number},
                        {u"m_adres"_s, in.address},
                        {u"m_sehir"_s, in.city},
                        {u"m_vda"_s, in.taxOffice},
                        {u"m_vno"_s, in.taxNumber},
                        {u"kdv"_s, amount(Money::fromInt(plannedVatRate))},
                        {u"toplam"_s, amount(t.total)},
                        {u"iskf"_s, amount(t.discount)},
                        {u"aratoplam"_s, amount(t.subtotal)},
                        {u"kdvf"_s, amount(t.vat)},
                        {u"geneltoplam"_s, amount(t.grandTotal)},
                        {u"yalniz"_s, cevir(t.grandTotal)},
                        {u"sevktrh"_s, u"0"_s},
                        {u"duzsaat"_s, u"0"_s},
                        {u"gkur"_s, u"TL"_s},
                        {u"kurd"_s, u"1"_s}};
    QList<QVariantMap> rows;
    for (const PlannedLine &l : lines.lines) {
        QVariantMap row = header;
        row.insert(u"s_kod"_s, l.stockCode);
        row.insert(u"s_ad"_s, l.itemName);
        row.insert(u"miktar"_s, amount(l.quantity));
        row.insert(u"fiyat"_s, amount(l.netPrice));
        row.insert(u"isk"_s, amount(l.discountRate));
        row.insert(u"tutar"_s, amount(l.netAmount));
        rows << row;
    }
    return rows;
}

bool PrintPlannedInvoice(const Session &session, const PlannedInvoice &invoice,
                         const PlannedInvoiceLines &lines)
{
    if (session.rightReports != 1 || lines.lines.isEmpty() || invoice.series.trimmed().isEmpty()
        || invoice.number.trimmed().isEmpty())
        return false;
    return printRows(session, u"fatura1"_s, u"rapor"_s, PlannedInvoiceReportRows(invoice, lines));
}

QList<QVariantMap> ReceiptListRows(const QList<PlannedReceipt> &receipts, const QString &title)
{
    QList<QVariantMap> rows;
    for (const PlannedReceipt &r : receipts)
        rows << listRow(r, title);
    return rows;
}

bool PrintReceiptList(const Session &session, const QList<PlannedReceipt> &receipts, const QString &title)
{
    if (session.rightReports != 1 || receipts.isEmpty())
        return false;
    return printRows(session, u"yazarkasa2"_s, u"satis"_s, ReceiptListRows(receipts, title));
}

bool PrintAllCreditSales(const Session &session, const QDate &from, const QDate &to)
{
    if (session.rightReports != 1)
        return false;
    const Rows sales = session.firmConnection.rows(
        u"SELECT vadetrh, sube, odenecekyer, pomp, sad, miktar, fiyat, tutar, mad FROM satdetay "
        "WHERE islem = ? AND LENGTH(sube) > 1 AND "_s
            + DayRange::condition(u"vadetrh"_s) + u" ORDER BY pomp, vadetrh, kno"_s,
        QVariantList {creditSaleKind()} + dayRange(from, to).params());
    if (!sales.ok()) {
        say(sales.error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    QList<QVariantMap> rows;
    for (const Row &s : sales) {
        PlannedReceipt r;
        r.date = dateOf(s.value(0));
        r.registerNo = s.value(1).toString();
        r.receiptNo = s.value(2).toString();
        r.plate = s.value(3).toString();
        r.itemName = s.value(4).toString();
        r.quantity = ToMoney(s.value(5));
        r.price = ToMoney(s.value(6));
        r.amount = ToMoney(s.value(7));
        rows << listRow(r, s.value(8).toString());
    }
    return printRows(session, u"yazarkasa2"_s, u"satis"_s, rows);
}

} // namespace zepo::orders
