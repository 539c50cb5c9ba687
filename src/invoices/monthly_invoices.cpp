#include "invoices/monthly_invoices.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

#include <QLocale>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

namespace {

// 1 for a purchase (document code beginning with "A"), 0 for anything else, an empty or missing
// code included.
QString purchaseFlag(const Dialect &d)
{
    return u"CASE WHEN "_s + d.left(u"belge"_s, u"1"_s) + u" = 'A' THEN 1 ELSE 0 END"_s;
}

void writeRow(Workbook &book, int row, int firstColumn, const QStringList &texts)
{
    for (int c = 0; c < texts.size(); ++c)
        book.setCell(row, firstColumn + c, texts[c]);
}

} // namespace

const QStringList &monthlyInvoiceHeadings()
{
    static const QStringList headings {u"Tarih"_s, u"Alış Toplamı"_s, u"Alış Kdv"_s, u"Satış Toplamı"_s,
                                       u"Satış Kdv"_s};
    return headings;
}

MonthlyInvoices BuildMonthlyInvoices(const Database &firm, const QDate &month)
{
    MonthlyInvoices out;
    out.month = QDate(month.year(), month.month(), 1);
    for (int d = 1; d <= 31; ++d)
        out.days << DayInvoiceTotals {u"%1/%2/%3"_s.arg(d, 2, 10, QChar(u'0'))
                                          .arg(month.month(), 2, 10, QChar(u'0'))
                                          .arg(month.year(), 4, 10, QChar(u'0'))};
    const Dialect &d = firm.dialect();
    const DayRange range = dayRange(out.month, out.month.addMonths(1).addDays(-1));
    const QString sql = u"SELECT "_s + d.day(u"tarih"_s) + u", "_s + purchaseFlag(d) + u", "_s
        + d.sumMoney(u"gtop"_s) + u", "_s + d.sumMoney(u"kdvf"_s) + u" FROM datalar WHERE "_s
        + DayRange::condition(u"tarih"_s) + u" GROUP BY 1, 2"_s;
    const Rows rows = firm.rows(sql, range.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const int day = r.value(0).toInt();
        if (day < 1 || day > 31)
            continue;
        DayInvoiceTotals &t = out.days[day - 1];
        if (r.value(1).toInt() == 1) {
            t.purchaseTotal = ToMoney(r.value(2));
            t.purchaseVat = ToMoney(r.value(3));
        } else {
            t.salesTotal = ToMoney(r.value(2));
            t.salesVat = ToMoney(r.value(3));
        }
    }
    return out;
}

void fillMonthlyInvoicesSheet(Workbook &book, const MonthlyInvoices &list, int decimals)
{
    book.setCell(1, 2, u"AYLIK ALIŞ VE SATIŞ FATURALARI"_s);
    book.setCell(3, 5, u"Tarih :"_s + QLocale(QLocale::Turkish).toString(list.month, u"MMMM yyyy"_s));
    writeRow(book, 5, 1, monthlyInvoiceHeadings());
    std::array<Money, 4> sums {};
    int row = 6;
    for (const DayInvoiceTotals &t : list.days) {
        const std::array<Money, 4> amounts {t.purchaseTotal, t.purchaseVat, t.salesTotal, t.salesVat};
        QStringList texts {t.day};
        for (size_t i = 0; i < amounts.size(); ++i) {
            texts << amounts[i].format(decimals);
            sums[i] += amounts[i].rounded(decimals);
        }
        writeRow(book, row++, 1, texts);
    }
    QStringList totals {u"Toplamlar"_s};
    for (Money m : sums)
        totals << m.format(decimals);
    writeRow(book, row, 1, totals);
}

std::array<Money, 11> VatMonth::figures() const
{
    return {purchaseBase,
            purchaseVat,
            purchaseWithheld,
            purchaseTotal(),
            salesBase,
            salesVat,
            salesWithheld,
            salesTotal(),
            salesBase - purchaseBase,
            salesVat - purchaseVat,
            salesWithheld - purchaseWithheld};
}

VatMonth &VatMonth::operator+=(const VatMonth &o)
{
    purchaseBase += o.purchaseBase;
    purchaseVat += o.purchaseVat;
    purchaseWithheld += o.purchaseWithheld;
    salesBase += o.salesBase;
    salesVat += o.salesVat;
    salesWithheld += o.salesWithheld;
    return *this;
}

const QStringList &vatOutputHeadings()
{
    static const QStringList headings {u"AY"_s,           u"Alış Matrah"_s, u"Alış Kdv"_s,
                                       u"Alış Tevk."_s,   u"Alış Toplam"_s, u"Satış Matrah"_s,
                                       u"Satış Kdv"_s,    u"Satış Tevk."_s, u"Satış Toplam"_s,
                                       u"Matrah Farkı"_s, u"Kdv Farkı"_s,   u"Tevk. Farkı"_s};
    return headings;
}

const QStringList &turkishMonthNames()
{
    static const QStringList names {u"Ocak"_s,  u"Şubat"_s,   u"Mart"_s,   u"Nisan"_s,
                                    u"Mayıs"_s, u"Haziran"_s, u"Temmuz"_s, u"Ağustos"_s,
                                    u"Eylül"_s, u"Ekim"_s,    u"Kasım"_s,  u"Aralık"_s};
    return names;
}

VatOutputs BuildMonthlyVatOutputs(const Database &firm, int year, const QString &currency, bool convert)
{
    VatOutputs out;
    const Dialect &d = firm.dialect();
    const DayRange range = dayRange(QDate(year, 1, 1), QDate(year, 12, 31));
    // Converted, the sums are taken per stored rate and multiplied here: exact on either engine.
    const QString rate = convert ? u"CASE WHEN kdv > 0 THEN kdv ELSE 1 END"_s : u"1"_s;
    const QString sql = u"SELECT "_s + d.month(u"tarih"_s) + u", "_s + purchaseFlag(d) + u", "_s + rate
        + u", "_s + d.sumMoney(u"aratop"_s) + u", "_s + d.sumMoney(u"kdvf"_s) + u", "_s
        + d.sumMoney(u"tevkifat_tutar"_s) + u" FROM datalar WHERE m_tel = ? AND "_s
        + DayRange::condition(u"tarih"_s) + u" GROUP BY 1, 2, 3"_s;
    const Rows rows = firm.rows(sql, QVariantList {currency} + range.params());
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        const int m = r.value(0).toInt();
        if (m < 1 || m > 12)
            continue;
        const Money factor = ToMoney(r.value(2));
        const Money base = ToMoney(r.value(3)) * factor, vat = ToMoney(r.value(4)) * factor,
                    withheld = ToMoney(r.value(5)) * factor;
        VatMonth &month = out.months[m - 1];
        if (r.value(1).toInt() == 1)
            month += VatMonth {base, vat, withheld, {}, {}, {}};
        else
            month += VatMonth {{}, {}, {}, base, vat, withheld};
    }
    if (currency == u"TL"_s) {
        // Vouchers an invoice wrote ("FTR-...") carry VAT the invoice has counted already.
        const Rows vouchers = firm.rows(u"SELECT "_s + d.month(u"tarih"_s) + u", "_s + d.sumMoney(u"kdv"_s)
                                            + u" FROM masrafhareketi WHERE kdv > 0 AND "_s
                                            + d.left(u"COALESCE(fisno, '')"_s, u"3"_s) + u" <> 'FTR' AND "_s
                                            + DayRange::condition(u"tarih"_s) + u" GROUP BY 1"_s,
                                        range.params());
        if (!vouchers.ok()) {
            out.error = vouchers.error;
            return out;
        }
        for (const Row &r : vouchers) {
            const int m = r.value(0).toInt();
            if (m >= 1 && m <= 12)
                out.months[m - 1].purchaseVat += ToMoney(r.value(1));
        }
    }
    for (const VatMonth &m : out.months)
        out.year += m;
    return out;
}

QList<QStringList> vatOutputTexts(const VatOutputs &list, int decimals)
{
    QList<QStringList> out {vatOutputHeadings()};
    const auto row = [decimals](const QString &name, const VatMonth &m) {
        QStringList texts {name};
        for (Money f : m.figures())
            texts << f.format(decimals);
        return texts;
    };
    for (int m = 0; m < 12; ++m)
        out << row(turkishMonthNames()[m], list.months[size_t(m)]);
    out << row(u"Toplamlar"_s, list.year);
    return out;
}

void fillVatOutputsSheet(Workbook &book, const VatOutputs &list, const VatOutputsSheet &s)
{
    book.setCell(1, 2, u"AYLIK KDV RAPORU"_s);
    book.setCell(2, 4, u"Tarih :"_s + formatShortDate(s.today));
    if (s.converted)
        book.setCell(1, 4, u"Döviz Faturaları TL'ye Çevrilmiştir"_s);
    book.setCell(3, 4, u"Para Birimi :"_s + s.currency);
    const QList<QStringList> texts = vatOutputTexts(list, s.decimals);
    for (int r = 0; r < texts.size(); ++r)
        writeRow(book, r + 5, 1, texts[r]);
}

} // namespace zepo::invoices
