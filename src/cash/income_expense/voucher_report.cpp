#include "cash/income_expense/voucher_report.h"

#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

bool inRange(const ListedVoucher &v, const QDate &from, const QDate &to)
{
    return v.date >= from && v.date <= to;
}

} // namespace

VoucherListing voucherListing(const IncomeExpenseAccount &account, const QString &project)
{
    VoucherListing out;
    if (account.card) {
        out.code = account.card->code;
        out.name = account.card->name;
        out.kind = account.card->kind;
    }
    out.project = project;
    out.total = account.total;
    out.rows.reserve(account.lines.size());
    for (const VoucherLine &l : account.lines)
        out.rows << ListedVoucher {
            l.date, l.slipNumber, project.isEmpty() ? l.bankName + u"-"_s + l.text : l.text, l.amount, l.vat};
    return out;
}

QList<QVariantMap> voucherPrintRows(const VoucherListing &listing, const QDate &from, const QDate &to)
{
    const QVariant zero = 0;
    const QVariant project = listing.project.isEmpty() ? zero : QVariant(listing.project);
    QList<QVariantMap> rows;
    for (const ListedVoucher &v : listing.rows) {
        if (!inRange(v, from, to))
            continue;
        QVariantMap row {{u"kod"_s, listing.code},
                         {u"ad"_s, listing.name},
                         {u"adres"_s, listing.kind},
                         {u"vda"_s, project},
                         {u"ttarih"_s, formatShortDate(v.date)},
                         {u"skod"_s, v.slipNumber},
                         {u"sad"_s, v.text.left(70)},
                         {u"fiyat"_s, QVariant::fromValue(v.amount)},
                         {u"gtop"_s, QVariant::fromValue(listing.total)}};
        for (const QString &c :
             {u"vno"_s, u"ftarih"_s, u"miktar"_s, u"isk"_s, u"kdv"_s, u"tutar"_s, u"nakliyeci"_s, u"plaka"_s,
              u"nak"_s, u"nakkdv"_s, u"toplam"_s, u"top"_s, u"iskf"_s, u"aratop"_s, u"kdvf"_s, u"talan"_s})
            row.insert(c, zero);
        rows << std::move(row);
    }
    return rows;
}

bool PrintIncomeExpenseVouchers(const QString &firmName, int rightReports, const VoucherListing &listing,
                                const QDate &from, const QDate &to)
{
    if (rightReports != 1)
        return false;
    const QList<QVariantMap> rows = voucherPrintRows(listing, from, to);
    return !rows.isEmpty() && reports::PrintReportRows(firmName, u"masrpt"_s, u"irs"_s, rows);
}

void fillVoucherSheet(Workbook &book, const VoucherListing &listing, const QDate &today, const QDate &from,
                      const QDate &to, int decimals)
{
    book.setCell(1, 2, u"GELİR/GİDER HAREKETLERİ"_s);
    book.setCell(2, 1, u"Kod :"_s + listing.code);
    book.setCell(3, 1, u"İsim :"_s + listing.name);
    book.setCell(4, 1, u"İşlem :"_s + listing.kind);
    book.setCell(2, 5, u"Tarih :"_s + formatShortDate(today));
    book.setCell(3, 5, u"Tarih Aralığı :"_s + formatShortDate(from) + u" - "_s + formatShortDate(to));
    const QStringList titles {u"Tarih"_s, u"Fiş No"_s, u"Açıklama"_s, u"Tutar"_s, u"Kdv"_s};
    for (int c = 0; c < titles.size(); ++c)
        book.setCell(6, c + 1, titles[c]);
    int row = 7;
    Money amount, vat;
    for (const ListedVoucher &v : listing.rows) {
        if (!inRange(v, from, to))
            continue;
        const QStringList cells {formatShortDate(v.date), v.slipNumber, v.text, v.amount.format(decimals),
                                 v.vat.format(decimals)};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(row, c + 1, cells[c]);
        amount += v.amount;
        vat += v.vat;
        ++row;
    }
    book.setCell(row, 3, u"Toplamlar:"_s);
    book.setCell(row, 4, amount.format(decimals));
    book.setCell(row, 5, vat.format(decimals));
}

} // namespace zepo::cash
