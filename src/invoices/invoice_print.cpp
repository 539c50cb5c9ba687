#include "invoices/invoice_print.h"

#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "invoices/invoice_codes.h"
#include "postings/ledger_journal.h"

namespace zepo::invoices {

using namespace Qt::StringLiterals;
using namespace line_col;

namespace {

QVariant amount(Money m)
{
    return moneyParam(m);
}

QVariantMap lineRow(const InvoicePrintInput &in, const PrintedBalances &b, int row, const QString &note)
{
    const InvoiceHeader &h = in.header;
    const InvoiceLines &l = in.lines;
    QString address = l.text(row, Note);
    if (address.size() < 2 && !in.rateCaptions.isEmpty())
        address = in.rateCaptions;
    if (address.isEmpty())
        address = u"-"_s;
    return {
        {u"m_firma"_s, h.title},
        {u"firma"_s, note + h.projectCode},
        {u"adres"_s, address},
        {u"sehir"_s, in.screenTitle},
        {u"vda"_s, h.dispatchNote},
        {u"vno"_s, l.text(row, Unit)},
        {u"tarih"_s, h.date},
        {u"seri"_s, h.dispatchDate.toString(u"dd/MM/yyyy"_s)},
        {u"fatno"_s,
         h.specialTax > Money() ? h.specialTax.toPlainString() : ToMoney(h.number).toPlainString()},
        {u"m_adres"_s, h.address},
        {u"m_sehir"_s, h.city},
        {u"m_vda"_s, h.taxOffice},
        {u"m_vno"_s, h.taxNumber},
        {u"s_kod"_s, l.text(row, Code)},
        {u"s_ad"_s, l.text(row, Description).left(70)},
        {u"miktar"_s, amount(l.money(row, RawQuantity))},
        {u"fiyat"_s, amount(l.money(row, RawPrice))},
        {u"isk"_s, amount(l.money(row, RawDiscount))},
        {u"kdv"_s, amount(l.money(row, Vat))},
        {u"tutar"_s, amount(l.money(row, RawAmount))},
        {u"toplam"_s, amount(h.total)},
        {u"iskf"_s, amount(h.discount)},
        {u"aratoplam"_s, amount(h.subtotal)},
        {u"kdvf"_s, amount(h.vat)},
        {u"geneltoplam"_s, amount(h.grandTotal)},
        {u"yalniz"_s, h.inWords},
        {u"sevktrh"_s, printedBalance(b.current, in.amountDecimals)},
        {u"duzsaat"_s, printedBalance(b.previous, in.amountDecimals)},
        {u"gkur"_s, symbolOf(h.currency)},
        {u"kurd"_s, amount(h.rate)},
    };
}

// The row after a page's last line: the lines' amounts so far, carried to the next page.
QVariantMap carriedRow(const InvoicePrintInput &in, const PrintedBalances &b, int row, const QString &note,
                       Money carried)
{
    QVariantMap r = lineRow(in, b, row, note);
    const QString lineNote = in.lines.text(row, Note);
    r[u"firma"_s] = note;
    r[u"adres"_s] = lineNote.isEmpty() ? u"-"_s : lineNote;
    r[u"seri"_s] = in.header.series;
    r[u"fatno"_s] = in.header.number;
    r[u"s_kod"_s] = u"-"_s;
    r[u"s_ad"_s] = u"-----Nakli Yekün------"_s;
    for (const QString &zero : {u"miktar"_s, u"fiyat"_s, u"isk"_s, u"kdv"_s})
        r[zero] = amount(Money());
    r[u"tutar"_s] = amount(carried);
    return r;
}

} // namespace

QVariant printedBalance(Money balance, int amountDecimals)
{
    if (balance.isZero())
        return 0;
    // Printed beside the amounts, it reads as they do.
    return balance.format(amountDecimals);
}

QString bringBalancesUpToDate(const Database &shared, const InvoiceHeader &h, int amountDecimals,
                              PrintedBalances *out)
{
    *out = {};
    postings::LedgerJournal ledger(shared, amountDecimals);
    bool found = false;
    if (QString e = ledger.hasCard(h.accountCode, &found); !e.isEmpty() || !found)
        return e;
    if (QString e = ledger.resumWithCopies(h.accountCode); !e.isEmpty())
        return e;
    const Scalar balance
        = shared.scalar(u"SELECT bakiye FROM musteri WHERE musterino = ?"_s, {h.accountCode});
    if (!balance.ok())
        return balance.error;
    const Scalar paid = shared.scalar(u"SELECT tutar FROM evraklar WHERE belge = ? ORDER BY id"_s,
                                      {paymentLedgerCode(h.mode, h.key)});
    if (!paid.ok())
        return paid.error;
    const bool sales = h.mode == DocumentMode::Sales;
    const Money current = ToMoney(balance.value), total = h.grandTotal, p = ToMoney(paid.value);
    out->current = current;
    out->previous = sales ? current - total + p : current + total - p;
    return {};
}

InvoicePrintRows invoicePrintRows(const InvoicePrintInput &in, const PrintedBalances &b)
{
    InvoicePrintRows out;
    const QString note = in.header.note.isEmpty() ? u"-"_s : in.header.note;
    const int last = in.lines.count(), page = in.linesPerPage;
    Money printed;
    for (int row = 1; row <= last; ++row) {
        if (!in.lines.text(row, Code).isEmpty() && in.lines.money(row, Quantity) > Money()) {
            out.rapor << lineRow(in, b, row, note);
            printed += in.lines.money(row, RawAmount);
            const bool breakAfter = page > 0 && (row == page || row == 2 * page || row == 3 * page);
            if (breakAfter && row < last && !in.lines.text(row + 1, Code).isEmpty())
                out.rapor << carriedRow(in, b, row, note, printed);
        }
        out.satis << QVariantMap {{u"fis"_s, 0},
                                  {u"mkod"_s, 0},
                                  {u"mad"_s, in.firmName.left(100)},
                                  {u"pmp"_s, 0},
                                  {u"tbn"_s, u"-"_s},
                                  {u"skod"_s, in.userCode},
                                  {u"sad"_s, in.userName},
                                  {u"mik"_s, amount(in.lines.money(row, WithholdingRatio))},
                                  {u"fiy"_s, amount(in.lines.money(row, WithholdingAmount))},
                                  {u"tut"_s, amount(Money::fromInt(row))},
                                  {u"ack"_s, u"-"_s},
                                  {u"islem"_s, u"-"_s},
                                  {u"sira"_s, 0},
                                  {u"vardiye"_s, 0},
                                  {u"nislem"_s, 0},
                                  {u"tarih"_s, 0},
                                  {u"pkod"_s, 0},
                                  {u"pad"_s, 0}};
    }
    return out;
}

bool PrintInvoice(const Session &session, const InvoicePrintInput &in, const QString &templateName,
                  reports::Destination destination)
{
    if (session.rightReports != 1 || in.header.key <= 0)
        return false;
    PrintedBalances balances;
    const QString failed = transact(session.sharedConnection, [&] {
        return bringBalancesUpToDate(session.sharedConnection, in.header, in.amountDecimals, &balances);
    });
    if (!failed.isEmpty()) {
        say(u"Fatura Yazdırılamadı!\n"_s + failed, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    const InvoicePrintRows rows = invoicePrintRows(in, balances);
    QString error;
    if (!reports::fillReportTables({{u"rapor"_s, rows.rapor}, {u"satis"_s, rows.satis}}, &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    return reports::PrintReport(session.firmName, templateName, {u"rapor"_s, u"satis"_s}, destination);
}

} // namespace zepo::invoices
