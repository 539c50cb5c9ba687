#include "invoices/einvoice/einvoice_lists.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::einvoice {

namespace {

QString operationOf(bool sales)
{
    return sales ? u"SATIŞ"_s : u"ALIŞ"_s;
}

// Rows of `SELECT tarih, efaturano, prsayi, m_firma, aratop, kdvf, gtop, evr`.
DocumentRows invoices(const Rows &found)
{
    DocumentRows out {{}, found.error};
    for (const Row &r : found)
        out.rows << DocumentRow {dateOf(r[0]),
                                 r[1].toString(),
                                 {},
                                 ToMoney(r[2]) == Money::fromInt(3) ? u"E-FATURA"_s : u"EARŞİV"_s,
                                 r[3].toString(),
                                 ToMoney(r[4]),
                                 ToMoney(r[5]),
                                 ToMoney(r[6]),
                                 {},
                                 ToMoney(r[7]).wholePart()};
    return out;
}

const QString invoiceColumns
    = u"SELECT tarih, efaturano, prsayi, m_firma, aratop, kdvf, gtop, evr FROM datalar "_s;

} // namespace

DocumentRows documentList(const Database &firm, bool sales, DocumentList list)
{
    if (list == DocumentList::Drafts || list == DocumentList::Awaiting) {
        if (!sales)
            return invoices(
                firm.rows(invoiceColumns + u"WHERE islem = ? AND s2 = 0 AND m_tel = 'TL' ORDER BY evr"_s,
                          {operationOf(false)}));
        return invoices(firm.rows(invoiceColumns
                                      + u"WHERE islem = ? AND LENGTH(COALESCE(efaturano, '')) < 4 AND s2 = 0 "
                                        u"AND prsayi IN (3, 4) AND m_tel = 'TL' ORDER BY evr"_s,
                                  {operationOf(true)}));
    }
    if (list == DocumentList::Search)
        return {};
    const Rows found = firm.rows(u"SELECT fatura_tarih, faturano, statu, fatura_senaryo, gonderici_unvan, "
                                 u"alici_unvan, odenecektutar, uuid, dbid FROM entegrator_fatura "
                                 u"WHERE yon = ? AND aktif = ? ORDER BY fatura_tarih, dbid"_s,
                                 {sales ? 1 : 2, list == DocumentList::Completed ? 1 : 0});
    DocumentRows out {{}, found.error};
    for (const Row &r : found)
        out.rows << DocumentRow {dateOf(r[0]),
                                 r[1].toString(),
                                 r[2].toString(),
                                 r[3].toString(),
                                 (sales ? r[5] : r[4]).toString(),
                                 {},
                                 {},
                                 ToMoney(r[6]),
                                 r[7].toString(),
                                 r[8].toLongLong()};
    return out;
}

DocumentRows searchDocuments(const Database &firm, bool sales, QDate from, QDate to,
                             const QString &localNumber, const QString &title)
{
    const DayRange days = dayRange(from, to);
    QVariantList params {operationOf(sales)};
    params << days.params() << localNumber + u"%"_s << title + u"%"_s;
    return invoices(firm.rows(
        invoiceColumns + u"WHERE islem = ? AND "_s + DayRange::condition(u"tarih"_s)
            + u" AND COALESCE(fatno, '') LIKE ? AND COALESCE(m_firma, '') LIKE ? ORDER BY tarih, evr"_s,
        params));
}

} // namespace zepo::einvoice
