#include "pos/day_list.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "pos/day_end.h"
#include "pos/till_totals.h"
#include "postings/bank_ledger.h"
#include "postings/cash_book.h"
#include "postings/ledger_journal.h"
#include "postings/posting.h"
#include "postings/posting_numbers.h"
#include "postings/stock_journal.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

const QString kDayEndStockText = u"PEŞİN SATIŞLAR"_s;
const QString kDayEndBankText = u"GÜNLÜK SATIŞ TUTARI"_s;
const QString kDayEndCashText = u"NAKİT /PEŞİN SATIŞLAR"_s;
const Money kHundred = Money::fromInt(100);

QString dayCondition()
{
    return DayRange::condition(u"tarih"_s);
}

DayListResult failed(const QString &error)
{
    return {DayListResult::Kind::Failed, error};
}

bool silentlyRefused(const DayListContext &c)
{
    return !c.rightDelete || c.firmLocked;
}

bool inClosedPeriod(const DayListContext &c, const QDate &day)
{
    return c.closedPeriodDate.isValid() && day <= c.closedPeriodDate;
}

DayListResult resultOf(const QString &error)
{
    return error.isEmpty() ? DayListResult {DayListResult::Kind::Done, {}} : failed(error);
}

QString step(const DayListContext &c, const QString &table)
{
    return c.beforeStep ? c.beforeStep(table) : QString();
}

// The day end's own rows of `day`, through their owners: the stock issues (by their code), the
// till entries, the marker, the bank rows with their cards summed again and the cash row. The
// touched cards go to *touched for the event after the commit.
QString removeDayEnd(const DayListContext &c, const QDate &day, const Database &firm, const Database &shared,
                     BookedPosting *touched)
{
    const QVariantList range = dayRange(day).params();

    if (QString e = step(c, u"evrakstok"_s); !e.isEmpty())
        return e;
    const Rows issues = firm.rows(
        u"SELECT DISTINCT belge, stokkodu FROM evrakstok WHERE girencikan = ? AND ilgilikisi = ? AND %1"_s
            .arg(dayCondition()),
        QVariantList {stock::directionText(stock::Direction::Out), kDayEndStockText} + range);
    if (!issues.ok())
        return issues.error;
    stock::StockJournal journal(firm, c.amountDecimals);
    for (const Row &r : issues) {
        const QVariantMap key {{u"belge"_s, r.value(0)},
                               {u"girencikan"_s, stock::directionText(stock::Direction::Out)},
                               {u"ilgilikisi"_s, kDayEndStockText}};
        if (QString e = journal.remove(key); !e.isEmpty())
            return e;
        touched->items << r.value(1).toString();
    }

    // Other areas keep rows of their own kinds in the same table.
    if (QString e = step(c, u"barkasa"_s); !e.isEmpty())
        return e;
    if (QString e = firm.exec(u"DELETE FROM barkasa WHERE islem IN (?, ?) AND %1"_s.arg(dayCondition()),
                              QVariantList {tillCashKind(), tillCardKind()} + range)
                        .error;
        !e.isEmpty())
        return e;
    if (QString e = step(c, u"barozet"_s); !e.isEmpty())
        return e;
    if (QString e = firm.exec(u"DELETE FROM barozet WHERE %1"_s.arg(dayCondition()), range).error;
        !e.isEmpty())
        return e;

    if (QString e = step(c, u"bankahareket"_s); !e.isEmpty())
        return e;
    const Rows bankRows
        = shared.rows(u"SELECT id FROM bankahareket WHERE aciklama = ? AND %1"_s.arg(dayCondition()),
                      QVariantList {kDayEndBankText} + range);
    if (!bankRows.ok())
        return bankRows.error;
    postings::BankLedger bank(shared, c.amountDecimals);
    QStringList bankCodes;
    for (const Row &r : bankRows) {
        QString code;
        bool found = false;
        if (QString e = bank.removeRow(r.value(0), &code, &found); !e.isEmpty())
            return e;
        if (found && !code.isEmpty() && !bankCodes.contains(code))
            bankCodes << code;
    }
    for (const QString &code : bankCodes)
        if (QString e = bank.resum(code); !e.isEmpty())
            return e;
    touched->banks << bankCodes;

    if (QString e = step(c, u"kasa"_s); !e.isEmpty())
        return e;
    const Rows cashRows = shared.rows(u"SELECT id FROM kasa WHERE aciklama = ? AND %1"_s.arg(dayCondition()),
                                      QVariantList {kDayEndCashText} + range);
    if (!cashRows.ok())
        return cashRows.error;
    postings::CashBook cash(shared, c.amountDecimals);
    for (const Row &r : cashRows)
        if (QString e = cash.removeRow(u"kasa"_s, r.value(0)); !e.isEmpty())
            return e;
    if (!cashRows.isEmpty())
        touched->cashBooks << u"TL"_s;
    return {};
}

// One unit over both databases, the posting counters held first as every unit of the layer does.
QString deletionUnit(const DayListContext &c,
                     const std::function<QString(const Database &, const Database &)> &work)
{
    return postAcross(c.firm, c.shared, [&](const Database &firm, const Database &shared) -> QString {
        if (QString e = lockPostingCounters(shared); !e.isEmpty())
            return e;
        return work(firm, shared);
    });
}

void tell(BookedPosting touched)
{
    touched.kind = u"PERAKENDE"_s;
    touched.items.removeDuplicates();
    dataEvents().tellPostingBooked(touched);
}

} // namespace

QString allTillsChoice()
{
    return u"TÜM KASALAR"_s;
}

QStringList cashierChoices(const Database &firm, QString *error)
{
    QStringList out {allTillsChoice()};
    const Rows rows = firm.rows(u"SELECT s1 FROM barkod WHERE s1 IS NOT NULL GROUP BY s1 ORDER BY s1"_s);
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return out;
    }
    for (const Row &r : rows)
        out << ToMoney(r.value(0)).toPlainString();
    return out;
}

DayList ListDaySales(const Database &firm, const DayListFilter &f)
{
    DayList out;
    QString sql
        = u"SELECT id, saat, kod, ad, mik, fiy, isk, kdv, tut, kno, durum, barkod, osekli FROM barkod "
          u"WHERE %1"_s.arg(dayCondition());
    QVariantList params = dayRange(f.day).params();
    if (!f.cashier.isEmpty() && f.cashier != allTillsChoice()) {
        sql += u" AND s1 = ?"_s;
        params << moneyParam(ToMoney(f.cashier));
    }
    if (!f.item.isEmpty()) {
        sql += u" AND kod = ?"_s;
        params << f.item;
    }
    const Rows rows = firm.rows(sql + u" ORDER BY kno, id"_s, params);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        DayListLine l;
        l.id = r.value(0).toLongLong();
        const QDateTime time = dateTimeOf(r.value(1));
        l.time = time.isValid() ? time.toString(u"hh:mm"_s) : QString();
        l.code = r.value(2).toString();
        l.name = r.value(3).toString();
        l.quantity = ToMoney(r.value(4));
        l.price = ToMoney(r.value(5));
        l.discount = ToMoney(r.value(6));
        l.vat = ToMoney(r.value(7));
        l.amount = ToMoney(r.value(8));
        l.number = ToMoney(r.value(9)).wholePart();
        l.state = int(ToMoney(r.value(10)).wholePart());
        l.barcode = r.value(11).toString();
        l.kind = r.value(12).toString();
        out.quantity += l.quantity;
        out.lines << l;
    }
    return out;
}

void recalcEditedLine(DayListLine &line)
{
    line.vat = Money::fromInt(line.vat.wholePart());
    line.amount = line.quantity * line.price;
}

DayListTotals ComputeDayListTotals(const QList<DayListLine> &lines)
{
    DayListTotals t;
    Money net, sub, vat;
    for (const DayListLine &l : lines) {
        const Money n = l.amount / (Money::fromInt(1) + l.vat / kHundred);
        const Money s = n - n * l.discount / kHundred;
        const Money k = s * l.vat / kHundred;
        if (l.cancelled()) {
            net -= n;
            sub -= s;
            vat -= k;
            t.cancelled += l.amount;
            t.anyCancelled = true;
        } else {
            net += n;
            sub += s;
            vat += k;
        }
    }
    t.total = net;
    t.discount = net - sub;
    t.subtotal = sub;
    t.vat = vat;
    t.grand = sub + vat;
    return t;
}

QList<QVariantMap> dayListReport(const QList<DayListLine> &lines, const DayListTotals &t, const QDate &day)
{
    QList<QVariantMap> rows;
    const QVariant zero = moneyParam(Money());
    for (const DayListLine &l : lines) {
        QVariantMap r {{u"odemeg"_s, moneyParam(l.quantity)},
                       {u"odemec"_s, moneyParam(l.price)},
                       {u"stokg"_s, moneyParam(l.amount)},
                       {u"stokc"_s, moneyParam(t.total)},
                       {u"masrafg"_s, moneyParam(t.discount)},
                       {u"masrafc"_s, moneyParam(t.subtotal)},
                       {u"bankag"_s, moneyParam(t.vat)},
                       {u"bankac"_s, moneyParam(t.grand)},
                       {u"ack"_s, l.name},
                       {u"fis"_s, l.kind.left(49)},
                       {u"durum"_s, l.time},
                       {u"tarih"_s, formatLongDate(day)}};
        for (const QString &c : {u"personelg"_s, u"personelc"_s, u"ortakg"_s, u"ortakc"_s, u"hepsig"_s,
                                 u"hepsic"_s, u"miktar"_s, u"fiyat"_s, u"tutar"_s})
            r.insert(c, zero);
        r.insert(u"islem"_s, u"0"_s);
        rows << r;
    }
    return rows;
}

QString dayEndDoneLineMessage()
{
    return u"Günsonu Yapılmış Satışı Silemezsiniz!"_s;
}

QString saleLineDeleteQuestion()
{
    return u"SEÇİLEN SATIR SİLİNECEKTİR ONAYLIYOR MUSUNUZ ?"_s;
}

QString cashierDeleteQuestion()
{
    return u"Seçilen Kasaya Ait Tüm Satışlar Silinecektir! Onaylıyor Musunuz?"_s;
}

QString dayEndCancelQuestion()
{
    return u"Seçilen Tarihin Günsonu İşlemi İptal Edilecektir! Onaylıyor Musunuz?"_s;
}

QString dayEndCancelledMessage()
{
    return u"Günsonu İptal Edilmiştir."_s;
}

QString closedPeriodRefusal()
{
    return closedPeriodMessage();
}

DayListResult checkSaleLineDelete(const DayListContext &c, const QDate &day, const DayListLine &line)
{
    if (silentlyRefused(c) || inClosedPeriod(c, day) || line.id <= 0 || line.state == 0)
        return {};
    const DayClosed closed = dayClosed(c.firm, day, false);
    if (!closed.error.isEmpty())
        return failed(closed.error);
    if (closed.closed)
        return {DayListResult::Kind::Refused, dayEndDoneLineMessage()};
    return {DayListResult::Kind::Done, {}};
}

DayListResult DeleteSaleLine(const DayListContext &c, const QDate &day, const DayListLine &line)
{
    if (silentlyRefused(c) || inClosedPeriod(c, day) || line.id <= 0 || line.state == 0)
        return {};
    BookedPosting touched;
    bool closedMeanwhile = false;
    const QString error = deletionUnit(c, [&](const Database &firm, const Database &shared) -> QString {
        // A day closed meanwhile keeps its lines: they are in its postings.
        const DayClosed closed = dayClosed(firm, day, false);
        if (!closed.error.isEmpty())
            return closed.error;
        closedMeanwhile = closed.closed;
        if (closed.closed)
            return dayEndDoneLineMessage();
        const Rows found = firm.rows(u"SELECT mkno FROM barkod WHERE id = ?"_s, {line.id});
        if (!found.ok() || found.isEmpty())
            return found.error; // gone from another workstation: nothing to delete
        if (QString e = step(c, u"barkod"_s); !e.isEmpty())
            return e;
        if (QString e = firm.exec(u"DELETE FROM barkod WHERE id = ?"_s, {line.id}).error; !e.isEmpty())
            return e;
        const qint64 posting = ToMoney(found.first().value(0)).wholePart();
        if (posting <= 0)
            return {}; // a till file's line, or a cash or card sale: no ledger row
        if (QString e = step(c, u"evraklar"_s); !e.isEmpty())
            return e;
        const Rows ledger
            = shared.rows(u"SELECT id, borc, musterikodu FROM evraklar WHERE kayitno = ? AND belge LIKE ?"_s,
                          {moneyParam(Money::fromInt(posting)), u"Ç-ST-%"_s});
        if (!ledger.ok())
            return ledger.error;
        postings::LedgerJournal journal(shared, c.amountDecimals);
        for (const Row &r : ledger) {
            if (QString e = journal.removeRow(r.value(0).toLongLong()); !e.isEmpty())
                return e;
            const QString account = r.value(2).toString();
            bool hasCard = false;
            if (QString e = journal.hasCard(account, &hasCard); !e.isEmpty())
                return e;
            if (!hasCard)
                continue;
            if (QString e = journal.raise({account, MovementDirection::Cikan, -ToMoney(r.value(1))});
                !e.isEmpty())
                return e;
            touched.accounts << account;
        }
        return {};
    });
    if (closedMeanwhile)
        return {DayListResult::Kind::Refused, dayEndDoneLineMessage()};
    const DayListResult result = resultOf(error);
    if (result.kind == DayListResult::Kind::Done && !touched.accounts.isEmpty())
        tell(touched);
    return result;
}

DayListResult CancelDayEnd(const DayListContext &c, const QDate &day)
{
    if (silentlyRefused(c))
        return {};
    if (inClosedPeriod(c, day))
        return {DayListResult::Kind::Refused, closedPeriodRefusal()};
    BookedPosting touched;
    const QString error = deletionUnit(c, [&](const Database &firm, const Database &shared) {
        return removeDayEnd(c, day, firm, shared, &touched);
    });
    const DayListResult result = resultOf(error);
    if (result.kind == DayListResult::Kind::Done) {
        tell(touched);
        return {DayListResult::Kind::Done, dayEndCancelledMessage()};
    }
    return result;
}

DayListResult DeleteCashierDaySales(const DayListContext &c, const QDate &day, const QString &cashier,
                                    const QString &who, Money grand)
{
    if (silentlyRefused(c))
        return {};
    if (inClosedPeriod(c, day))
        return {DayListResult::Kind::Refused, closedPeriodRefusal()};
    const bool allTills = cashier.isEmpty() || cashier == allTillsChoice();
    BookedPosting touched;
    const QString error = deletionUnit(c, [&](const Database &firm, const Database &shared) -> QString {
        if (QString e = step(c, u"barkod"_s); !e.isEmpty())
            return e;
        QVariantList params = dayRange(day).params();
        QString sql = u"DELETE FROM barkod WHERE %1"_s.arg(dayCondition());
        if (!allTills) {
            sql += u" AND s1 = ?"_s;
            params << moneyParam(ToMoney(cashier));
        }
        if (QString e = firm.exec(sql, params).error; !e.isEmpty())
            return e;
        // One cashier's lines only: the day end belongs to every till together.
        if (allTills)
            if (QString e = removeDayEnd(c, day, firm, shared, &touched); !e.isEmpty())
                return e;
        if (QString e = step(c, u"user_log"_s); !e.isEmpty())
            return e;
        if (!writeUserLog(firm, c.userCode, u"BARKODLU SATIŞLAR"_s,
                          who + u" "_s + day.toString(u"dd.MM.yyyy"_s) + u" TARİHLİ SATIŞLARI SİLİNDİ"_s,
                          u"SİL"_s, moneyParam(Money()), u"-"_s, moneyParam(grand)))
            return u"İşlem kaydı yazılamadı."_s;
        return {};
    });
    const DayListResult result = resultOf(error);
    if (result.kind == DayListResult::Kind::Done && allTills)
        tell(touched);
    return result;
}

} // namespace zepo::pos
