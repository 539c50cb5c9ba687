#include "partners/partner_statement_report.h"

#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

using namespace Qt::StringLiterals;

namespace zepo::partners {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

} // namespace

QList<QVariantMap> partnerReportRows(const PartnerHeader &h, const QList<PartnerLine> &lines,
                                     const QDate &from, const QDate &to)
{
    Money openingDebit, openingCredit;
    for (const PartnerLine &l : lines) {
        if (l.date < from) {
            openingDebit += l.debit;
            openingCredit += l.credit;
        }
    }
    const Money opening = openingDebit - openingCredit;
    QList<QVariantMap> rows;
    Money running = opening;
    for (const PartnerLine &l : lines) {
        if (l.date < from || l.date > to)
            continue;
        running += l.debit - l.credit;
        rows << QVariantMap {{u"kod"_s, h.code},
                             {u"ad"_s, h.name},
                             {u"firma"_s, h.name},
                             {u"adres"_s, h.address},
                             {u"sehir"_s, u"-"_s},
                             {u"tel3"_s, u"-"_s},
                             {u"tel1"_s, h.phone1},
                             {u"tel2"_s, h.mobile},
                             {u"dborc"_s, amount(openingDebit)},
                             {u"dalacak"_s, amount(openingCredit)},
                             {u"dbakiye"_s, amount(opening)},
                             {u"fis"_s, l.slipNumber},
                             {u"tarih"_s, formatShortDate(l.date)},
                             {u"ack"_s, l.text.left(70)},
                             {u"qmik"_s, amount(Money())},
                             {u"miktar"_s, amount(Money())},
                             {u"borc"_s, amount(l.debit)},
                             {u"alacak"_s, amount(l.credit)},
                             {u"bakiye"_s, amount(running)},
                             {u"sbakiye"_s, amount(running)}};
    }
    return rows;
}

bool PrintPartnerStatement(const QString &firmName, int rightReports, const PartnerHeader &header,
                           const QList<PartnerLine> &lines, const QDate &from, const QDate &to)
{
    if (rightReports != 1 || !from.isValid() || !to.isValid() || from > to)
        return false;
    return reports::PrintReportRows(firmName, u"ohareket"_s, u"hrkrpt"_s,
                                    partnerReportRows(header, lines, from, to));
}

void fillPartnerSheet(Workbook &book, const PartnerHeader &h, const QList<PartnerLine> &lines,
                      const QDate &today, const QDate &from, const QDate &to, int decimals)
{
    book.setCell(1, 2, u"ORTAK HAREKETLERİ"_s);
    book.setCell(2, 1, u"Kod :"_s + h.code);
    book.setCell(3, 1, u"İsim :"_s + h.name);
    book.setCell(4, 1, u"Adres :"_s + h.address);
    book.setCell(2, 3, u"Tel :"_s + h.phone1);
    book.setCell(3, 3, u"Gsm :"_s + h.mobile);
    book.setCell(2, 5, u"Tarih :"_s + formatShortDate(today));
    book.setCell(3, 5, u"Tarih Aralığı :"_s + formatShortDate(from) + u" - "_s + formatShortDate(to));
    const QStringList titles {u"Tarih"_s, u"Fiş No"_s, u"Açıklama"_s, u"Borç"_s, u"Alacak"_s, u"Bakiye"_s};
    for (int c = 0; c < titles.size(); ++c)
        book.setCell(6, c + 1, titles[c]);
    int row = 7;
    Money debit, credit;
    for (const PartnerLine &l : lines) {
        if (l.date < from || l.date > to)
            continue;
        if (row == 7)
            book.setCell(4, 3, u"Devir :"_s + (l.balance - l.debit + l.credit).format(decimals));
        const QStringList cells {formatShortDate(l.date),
                                 l.slipNumber,
                                 l.text,
                                 l.debit.format(decimals),
                                 l.credit.format(decimals),
                                 l.balance.format(decimals)};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(row, c + 1, cells[c]);
        debit += l.debit;
        credit += l.credit;
        ++row;
    }
    book.setCell(row, 3, u"Toplamlar:"_s);
    book.setCell(row, 4, debit.format(decimals));
    book.setCell(row, 5, credit.format(decimals));
}

} // namespace zepo::partners
