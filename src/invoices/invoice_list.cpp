#include "invoices/invoice_list.h"

#include "core/db/params.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"
#include "invoices/invoice_codes.h"
#include "lookups/list_query.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {

const QStringList &invoiceListTypeNames()
{
    static const QStringList names {u"TÜM FATURALAR"_s, u"KAĞIT FATURALAR"_s, u"İADE"_s, u"PROFORMA"_s,
                                    u"E-FATURA"_s,      u"E-ARŞİV"_s,         u"İPTAL"_s};
    return names;
}

const QStringList &invoiceListOrderNames()
{
    static const QStringList names {u"Tarih"_s, u"Seri No"_s, u"Ünvan"_s, u"Tutar"_s};
    return names;
}

const QStringList &invoiceListCurrencies()
{
    static const QStringList names {u"TL"_s, u"$"_s, u"€"_s};
    return names;
}

QString vatFreeCaption()
{
    return u"Kdv'siz Faturalar (İstisnalar)"_s;
}

QString withheldCaption()
{
    return u"Tevkifatlı Faturalar"_s;
}

QString invoiceListTitle(const QString &documentMode)
{
    return documentMode.startsWith(u'S') ? u"SATIŞ FATURALARI"_s : u"ALIŞ FATURALARI"_s;
}

QString paymentKindShown(Money paidAtOnce)
{
    if (paidAtOnce > Money::fromInt(1))
        return nameOf(PaymentKind::Cash);
    if (paidAtOnce < Money())
        return nameOf(PaymentKind::BankOrCard);
    return {};
}

namespace {

// The amounts are money columns, so "Tutar" orders by amount; the key keeps equal rows in the
// order they were saved.
QString orderBy(InvoiceListOrder order)
{
    switch (order) {
    case InvoiceListOrder::Number:
        return u"seri, fatno, evr"_s;
    case InvoiceListOrder::Title:
        return u"m_firma, tarih, evr"_s;
    case InvoiceListOrder::Amount:
        return u"gtop, tarih, evr"_s;
    case InvoiceListOrder::Date:
        break;
    }
    return u"tarih, seri, fatno, evr"_s;
}

lookups::Conditions listConditions(const Database &firm, const InvoiceListFilter &f)
{
    lookups::Conditions c;
    if (f.typePosition > 0)
        c.add(u"prsayi = ?"_s, {moneyParam(Money::fromInt(f.typePosition - 1))});
    c.add(u"m_tel = ?"_s, {f.currency});
    lookups::addTextSearch(c, firm.dialect(), u"firma"_s, f.search, lookups::Match::StartsWith);
    const QString mode = f.documentMode.startsWith(u'S') ? u"S"_s : u"A"_s;
    c.add(firm.dialect().left(u"belge"_s, u"1"_s) + u" = ?"_s, {mode});
    return c;
}

InvoiceListRow listRow(const QSqlQuery &q)
{
    InvoiceListRow r;
    r.date = dateOf(q.value(0));
    r.series = q.value(1).toString();
    r.number = q.value(2).isNull() ? u"0"_s : q.value(2).toString();
    r.title = q.value(3).toString();
    r.subtotal = ToMoney(q.value(4));
    r.vat = ToMoney(q.value(5));
    r.total = ToMoney(q.value(6));
    r.key = ToMoney(q.value(7)).toPlainString();
    r.taxNumber = q.value(8).toString();
    const InvoiceType type = invoiceTypeAt(int(ToMoney(q.value(9)).wholePart()));
    const QString eNumber = q.value(10).toString();
    if ((type == InvoiceType::EInvoice || type == InvoiceType::EArchive) && !eNumber.isEmpty()) {
        r.series = eNumber.left(3);
        r.number = eNumber.mid(3);
    }
    r.paymentKind = paymentKindShown(ToMoney(q.value(11)));
    r.withholding = ToMoney(q.value(12));
    r.cancelled = type == InvoiceType::Cancelled;
    if (r.cancelled)
        r.title += u"** -İPTAL-****"_s;
    return r;
}

} // namespace

InvoiceList FillInvoiceList(const Database &firm, const InvoiceListFilter &f)
{
    InvoiceList out;
    lookups::Conditions c = listConditions(firm, f);
    if (f.typePosition == 0) {
        // Counted only as far as the limit: past it the answer is known.
        const Scalar n
            = firm.scalar(u"SELECT COUNT(*) FROM (SELECT 1 FROM datalar"_s + c.where() + u" LIMIT "_s
                              + QString::number(invoiceListYearLimit + 1) + u") n"_s,
                          c.params());
        if (!n.ok()) {
            out.error = n.error;
            return out;
        }
        if (n.value.toLongLong() > invoiceListYearLimit) {
            out.currentYearOnly = true;
            const DayRange year = dayRange(QDate(f.today.year(), 1, 1), QDate(f.today.year(), 12, 31));
            c.add(DayRange::condition(u"tarih"_s), year.params());
        }
    }
    // A NULL amount reads as 0, as the row shows it.
    if (f.vatFree)
        c.add(u"COALESCE(kdvf, 0) = 0"_s);
    if (f.withheld)
        c.add(u"tevkifat_tutar > 0"_s);
    QString error;
    QSqlQuery q = firm.query(u"SELECT tarih, seri, fatno, m_firma, aratop, kdvf, gtop, evr, m_vno, prsayi, "
                             "efaturano, s_kod, tevkifat_tutar FROM datalar"_s
                                 + c.where() + u" ORDER BY "_s + orderBy(f.order),
                             c.params(), &error);
    if (!q.isActive()) {
        out.error = error;
        return out;
    }
    while (q.next()) {
        InvoiceListRow r = listRow(q);
        out.totals.subtotal += r.subtotal;
        out.totals.vat += r.vat;
        out.totals.total += r.total;
        out.totals.withholding += r.withholding;
        out.rows << std::move(r);
    }
    out.totals.count = int(out.rows.size());
    return out;
}

QString invoiceListSummary(const InvoiceListTotals &t, int decimals)
{
    return u"Fatura Sy :"_s + QString::number(t.count) + u"   Matrah: "_s + t.subtotal.format(decimals)
        + u"   Kdv: "_s + t.vat.format(decimals) + u"   Toplam: "_s + t.total.format(decimals)
        + u"   Tevkifat: "_s + t.withholding.format(decimals);
}

namespace {

bool within(const QDate &day, const QDate &first, const QDate &last)
{
    return day >= first && day <= last;
}

// An amount as the list shows it (rounded to its places; a cancelled invoice's as 0), which is
// what its print and workbook take.
Money shown(const InvoiceListRow &r, Money amount, int decimals)
{
    return r.cancelled ? Money() : amount.rounded(decimals);
}

} // namespace

QList<QVariantMap> invoiceListPrintRows(const QList<InvoiceListRow> &rows, const QDate &first,
                                        const QDate &last, int decimals)
{
    QList<QVariantMap> out;
    for (const InvoiceListRow &r : rows) {
        if (!within(r.date, first, last))
            continue;
        out << QVariantMap {{u"tarih"_s, formatShortDate(r.date)},
                            {u"seri"_s, r.taxNumber},
                            {u"no"_s, r.series + u'-' + r.number},
                            {u"firma"_s, r.title.left(70)},
                            {u"isk"_s, QVariant::fromValue(shown(r, r.subtotal, decimals))},
                            {u"kdv"_s, QVariant::fromValue(shown(r, r.vat, decimals))},
                            {u"tutar"_s, QVariant::fromValue(shown(r, r.total, decimals))}};
    }
    return out;
}

void fillInvoiceListSheet(Workbook &book, const QList<InvoiceListRow> &rows, const InvoiceListSheet &s)
{
    book.setCell(1, 2, s.title);
    book.setCell(2, 1, u"Fatura Türü :"_s + s.typeName);
    book.setCell(3, 1, u"Para Birimi :"_s + s.currency);
    book.setCell(4, 1, u"Sıralama :"_s + s.orderName);
    book.setCell(2, 5, u"Tarih :"_s + formatShortDate(s.today));
    book.setCell(3, 5, u"Tarih Aralığı :"_s + formatShortDate(s.first) + u" - "_s + formatShortDate(s.last));
    if (s.vatFree)
        book.setCell(2, 7, u"Seçim: "_s + vatFreeCaption());
    if (s.withheld)
        book.setCell(3, 7, u"Seçim: "_s + withheldCaption());
    const QStringList headings {u"Tarih"_s, u"Seri"_s,  u"Fatura No"_s,   u"Ünvan"_s,   u"Matrah"_s,
                                u"Kdv"_s,   u"Tutar"_s, u"Ödeme Şekli"_s, u"Tevkifat"_s};
    for (int c = 0; c < headings.size(); ++c)
        book.setCell(6, c + 1, headings[c]);
    const auto text = [&](const InvoiceListRow &r, Money amount) {
        return r.cancelled ? u"0"_s : amount.format(s.decimals);
    };
    Money subtotal, vat, total, withholding;
    int at = 7;
    for (const InvoiceListRow &r : rows) {
        if (!within(r.date, s.first, s.last))
            continue;
        const QStringList cells {formatShortDate(r.date),
                                 r.series,
                                 r.number,
                                 r.title,
                                 text(r, r.subtotal),
                                 text(r, r.vat),
                                 text(r, r.total),
                                 r.paymentKind,
                                 r.cancelled ? QString() : r.withholding.format(s.decimals)};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(at, c + 1, cells[c]);
        subtotal += shown(r, r.subtotal, s.decimals);
        vat += shown(r, r.vat, s.decimals);
        total += shown(r, r.total, s.decimals);
        withholding += shown(r, r.withholding, s.decimals);
        ++at;
    }
    book.setCell(at, 4, u"Toplamlar"_s);
    book.setCell(at, 5, subtotal.format(s.decimals));
    book.setCell(at, 6, vat.format(s.decimals));
    book.setCell(at, 7, total.format(s.decimals));
    book.setCell(at, 9, withholding.format(s.decimals));
}

} // namespace zepo::invoices
