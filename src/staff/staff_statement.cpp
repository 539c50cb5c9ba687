#include "staff/staff_statement.h"

#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::staff {

namespace {

bool inRange(const StatementLine &l, const QDate &from, const QDate &to)
{
    return l.key.date >= from && l.key.date <= to;
}

} // namespace

StaffStatement LoadStaffStatement(const Session &session, const QString &code)
{
    StaffStatement out;
    const Database &shared = session.sharedConnection;
    const QStringList columns {u"kod"_s,  u"ad"_s,      u"grup"_s, u"gorev"_s,  u"istar"_s,
                               u"maas"_s, u"maastak"_s, u"borc"_s, u"alacak"_s, u"bakiye"_s};
    NamedRow card = shared.selectRow(u"personeltanit"_s, {{u"kod"_s, code}}, columns);
    out.error = card.error;
    if (!card.found || !BranchFilter(session, card.value(u"grup"_s).toString()))
        return out;

    QString error;
    QSqlQuery q = shared.query(u"SELECT id, tarih, fis, hesap_isim, ack, borc, alacak, belge, kno, mtar "
                               "FROM personelhareket WHERE kod = ? ORDER BY tarih, kno, id"_s,
                               {code}, &error);
    if (!error.isEmpty()) {
        out.error = error;
        return out;
    }
    Money running, debits, credits;
    while (q.next()) {
        StatementLine l;
        StatementRowKey &k = l.key;
        k.id = q.value(0).toLongLong();
        k.date = dateOf(q.value(1));
        k.slipNumber = q.value(2).toString();
        k.shown = q.value(3).toString() + u'-' + q.value(4).toString();
        k.debit = ToMoney(q.value(5));
        k.credit = ToMoney(q.value(6));
        k.code = q.value(7).toString();
        k.posting = PostingNo::of(q.value(8));
        k.mark = q.value(9).toString();
        debits += k.debit;
        credits += k.credit;
        running += k.debit - k.credit;
        l.running = running;
        out.lines << std::move(l);
    }
    // The card's cached totals are summed again from its movements unless they agree with the
    // movements just read, so showing a statement takes no write lock.
    const auto cached = [&card](const QString &column) { return ToMoney(card.value(column)); };
    const bool agree = !card.value(u"borc"_s).isNull() && !card.value(u"alacak"_s).isNull()
        && cached(u"borc"_s) == debits.rounded(2) && cached(u"alacak"_s) == credits.rounded(2)
        && cached(u"bakiye"_s) == cached(u"borc"_s) - cached(u"alacak"_s);
    if (!agree && !FirmWriteLock(session)) {
        if (!recalcStaffCard(shared, code, &out.error))
            return out;
        card = shared.selectRow(u"personeltanit"_s, {{u"kod"_s, code}}, columns);
        out.error = card.error;
    }
    const auto text
        = [&card](const char *column) { return card.value(QString::fromLatin1(column)).toString(); };
    const auto amount
        = [&card](const char *column) { return ToMoney(card.value(QString::fromLatin1(column))); };
    out.header
        = StaffHeader {text("kod"),    text("ad"),      text("grup"),   text("gorev"),    text("istar"),
                       amount("maas"), text("maastak"), amount("borc"), amount("alacak"), amount("bakiye")};
    return out;
}

QList<QVariantMap> staffPrintRows(const StaffHeader &h, const QList<StatementLine> &lines, const QDate &from,
                                  const QDate &to, int decimals, const QString &userCode)
{
    const QVariant zero = QVariant::fromValue(Money());
    QList<QVariantMap> rows;
    Money period;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const StatementLine &l = lines[i];
        if (!inRange(l, from, to))
            continue;
        period += l.key.debit - l.key.credit;
        QVariantMap row {{u"kod"_s, h.code},
                         {u"ad"_s, h.name},
                         {u"adres"_s, h.branch},
                         {u"vda"_s, h.duty},
                         {u"vno"_s, h.wage.format(decimals)},
                         {u"ttarih"_s, formatShortDate(l.key.date)},
                         {u"ftarih"_s, userCode},
                         {u"skod"_s, l.key.slipNumber},
                         {u"sad"_s, l.key.shown.left(80)},
                         {u"miktar"_s, QVariant::fromValue(l.key.debit)},
                         {u"fiyat"_s, QVariant::fromValue(l.key.credit)},
                         {u"isk"_s, QVariant::fromValue(Money::fromInt(i + 1))},
                         {u"tutar"_s, QVariant::fromValue(period)},
                         {u"gtop"_s, QVariant::fromValue(l.running)},
                         {u"plaka"_s, h.debit.format(decimals)},
                         {u"nakliyeci"_s, h.credit.format(decimals)},
                         {u"talan"_s, h.balance.format(decimals)}};
        for (const QString &c :
             {u"kdv"_s, u"nak"_s, u"nakkdv"_s, u"toplam"_s, u"top"_s, u"iskf"_s, u"aratop"_s, u"kdvf"_s})
            row.insert(c, zero);
        rows << std::move(row);
    }
    return rows;
}

void fillStaffStatementSheet(Workbook &book, const StaffHeader &h, const QList<StatementLine> &lines,
                             const QDate &today, const QDate &from, const QDate &to, int decimals)
{
    book.setCell(1, 2, u"PERSONEL HAREKETLERİ"_s);
    book.setCell(2, 1, u"Kod :"_s + h.code);
    book.setCell(3, 1, u"İsmi :"_s + h.name);
    book.setCell(2, 3, u"Şube :"_s + h.branch);
    book.setCell(3, 3, u"Görevi :"_s + h.duty);
    book.setCell(2, 5, u"Tarih :"_s + formatShortDate(today));
    book.setCell(3, 5, u"Tarih Aralığı :"_s + formatShortDate(from) + u" - "_s + formatShortDate(to));
    const QStringList titles {u"Tarih"_s, u"Fiş No"_s, u"Açıklama"_s, u"Borç"_s, u"Alacak"_s, u"Bakiye"_s};
    for (int c = 0; c < titles.size(); ++c)
        book.setCell(6, c + 1, titles[c]);
    int row = 7;
    Money debit, credit;
    for (const StatementLine &l : lines) {
        if (!inRange(l, from, to))
            continue;
        if (row == 7)
            book.setCell(4, 1, u"Devir :"_s + (l.running + l.key.credit - l.key.debit).format(decimals));
        const QStringList cells {formatShortDate(l.key.date),
                                 l.key.slipNumber,
                                 l.key.shown,
                                 l.key.debit.format(decimals),
                                 l.key.credit.format(decimals),
                                 l.running.format(decimals)};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(row, c + 1, cells[c]);
        debit += l.key.debit;
        credit += l.key.credit;
        ++row;
    }
    book.setCell(row, 3, u"Toplamlar:"_s);
    book.setCell(row, 4, debit.format(decimals));
    book.setCell(row, 5, credit.format(decimals));
}

} // namespace zepo::staff
