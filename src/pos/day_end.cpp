#include "pos/day_end.h"

#include "core/db/params.h"
#include "core/services.h"
#include "core/user_log.h"
#include "pos/payment_panel.h"
#include "pos/till_totals.h"
#include "postings/posting.h"
#include "postings/posting_numbers.h"

#include <QDateTime>
#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

using postings::PostingOutcome;

const QString kZero = u"0"_s;

QString marks(qsizetype n)
{
    QStringList m;
    for (qsizetype i = 0; i < n; ++i)
        m << u"?"_s;
    return m.join(u", "_s);
}

QString dayCondition()
{
    return DayRange::condition(u"tarih"_s);
}

// A `durum` or `s1` stored as an amount, as the texts carry it.
QString wholeText(const QVariant &v)
{
    return ToMoney(v).toPlainString();
}

// name by code, in one statement.
QHash<QString, QString> namesOf(const Database &db, const QString &sql, const QStringList &codes,
                                QString *error)
{
    QHash<QString, QString> out;
    if (codes.isEmpty())
        return out;
    QVariantList params;
    for (const QString &c : codes)
        params << c;
    const Rows rows = db.rows(sql.arg(marks(codes.size())), params);
    if (!rows.ok()) {
        *error = rows.error;
        return out;
    }
    for (const Row &r : rows)
        if (!out.contains(r.value(0).toString()))
            out.insert(r.value(0).toString(), r.value(1).toString());
    return out;
}

QVariantList tillKinds()
{
    return {tillCashKind(), tillCardKind()};
}

} // namespace

QString tillCashKind()
{
    return u"NAKİT"_s;
}

QString tillCardKind()
{
    return u"BANKA/POS"_s;
}

Money DayTotals::posByBank() const
{
    Money sum;
    for (const PosBankTotal &b : banks)
        sum += b.amount;
    return sum;
}

QString DayTotals::differenceLabel() const
{
    if (difference < Money())
        return u"AÇIK"_s;
    if (difference > Money())
        return u"FAZLA"_s;
    return {};
}

namespace {

// The cashiers' sums over every state, named from their user cards.
QString readCashiers(const DayEndContext &c, const QDate &day, QList<CashierLine> *lines)
{
    const Rows byCashier = c.firm.rows(u"SELECT s1, %1 FROM barkod WHERE %2 GROUP BY s1 ORDER BY s1"_s.arg(
                                           c.firm.dialect().sumMoney(u"tut"_s), dayCondition()),
                                       dayRange(day).params());
    if (!byCashier.ok())
        return byCashier.error;
    QStringList cashierCodes;
    for (const Row &r : byCashier)
        cashierCodes << wholeText(r.value(0));
    QString error;
    const QHash<QString, QString> users
        = namesOf(c.master, u"SELECT kod, ad FROM kliste WHERE kod IN (%1)"_s, cashierCodes, &error);
    for (int i = 0; i < byCashier.size(); ++i)
        if (const auto user = users.constFind(cashierCodes[i]); user != users.cend())
            *lines << CashierLine {cashierCodes[i], *user, ToMoney(byCashier[i].value(1))};
    return error;
}

DayTotals readDayTotals(const DayEndContext &c, const QDate &day, bool withCashiers)
{
    DayTotals t;
    const QVariantList range = dayRange(day).params();
    const Dialect &d = c.firm.dialect();

    const Rows till = c.firm.rows(u"SELECT %1, MAX(kno) FROM barkasa WHERE islem = ? AND %2"_s.arg(
                                      d.sumMoney(u"tutar"_s), dayCondition()),
                                  QVariantList {tillCashKind()} + range);
    if (!till.ok()) {
        t.error = till.error;
        return t;
    }
    if (!till.isEmpty()) {
        t.tillCash = ToMoney(till.first().value(0));
        t.tillCashEntry = ToMoney(till.first().value(1)).wholePart();
    }

    const Rows kinds
        = c.firm.rows(u"SELECT osekli, durum, %1, COUNT(*) FROM barkod WHERE %2 GROUP BY osekli, durum"_s.arg(
                          d.sumMoney(u"tut"_s), dayCondition()),
                      range);
    if (!kinds.ok()) {
        t.error = kinds.error;
        return t;
    }
    for (const Row &r : kinds) {
        const QString kind = r.value(0).toString();
        const QString state = wholeText(r.value(1));
        const Money sum = ToMoney(r.value(2));
        t.lineCount += r.value(3).toInt();
        if (state == u"2"_s) {
            t.cancelled += sum;
        } else if (state == u"1"_s) {
            t.net += sum;
            if (kind == PaymentPanel::cashKind())
                t.cash += sum;
            else if (kind == PaymentPanel::cardKind())
                t.pos += sum;
            else if (kind == PaymentPanel::onAccountKind())
                t.credit += sum;
        }
    }
    t.cash -= t.cancelled;
    t.net -= t.cancelled;

    if (withCashiers)
        if (t.error = readCashiers(c, day, &t.cashiers); !t.ok())
            return t;

    const Rows byBank = c.firm.rows(
        u"SELECT bkod, %1 FROM barkod WHERE osekli = ? AND %2 GROUP BY bkod ORDER BY bkod"_s.arg(
            d.sumMoney(u"tut"_s), dayCondition()),
        QVariantList {PaymentPanel::cardKind()} + range);
    if (!byBank.ok()) {
        t.error = byBank.error;
        return t;
    }
    QStringList bankCodes;
    for (const Row &r : byBank)
        bankCodes << r.value(0).toString();
    const QHash<QString, QString> cards
        = namesOf(c.shared, u"SELECT bankakodu, bankaadi FROM bankatanit WHERE bankakodu IN (%1)"_s,
                  bankCodes, &t.error);
    if (!t.ok())
        return t;
    for (int i = 0; i < byBank.size(); ++i) {
        PosBankTotal b;
        b.code = bankCodes[i];
        if (const auto card = cards.constFind(b.code); card != cards.cend()) {
            b.cardCode = b.code;
            b.cardName = *card;
        }
        b.amount = ToMoney(byBank[i].value(1));
        t.banks << b;
    }
    t.difference = t.posByBank() + t.tillCash + t.credit - t.net;
    return t;
}

} // namespace

DayTotals ComputeDayTotals(const DayEndContext &c, const QDate &day)
{
    return readDayTotals(c, day, true);
}

QString cashierLinesText(const DayTotals &totals, int amountDecimals)
{
    QString text;
    for (const CashierLine &l : totals.cashiers)
        text += l.code + u"-"_s + l.name + u" : "_s + l.amount.format(amountDecimals) + u"\n"_s;
    return text;
}

QString dayEndClosedMessage()
{
    return u"SEÇİLEN TARİHİN HESABI KAPATILMIŞTIR !"_s;
}

namespace {

// A save or delete of till entries: the counters held first, so it takes its turn with a
// day end of the same date, then the marker tested.
TillEntryResult
tillEntryUnit(const DayEndContext &c, const QDate &day,
              const std::function<QString(const Database &, const Database &, TillEntryResult *)> &work)
{
    TillEntryResult result;
    bool refused = false;
    const QString failed = postAcross(c.firm, c.shared, [&](const Database &firm, const Database &shared) {
        if (QString e = lockPostingCounters(shared); !e.isEmpty())
            return e;
        const DayClosed closed = dayClosed(firm, day, false);
        if (!closed.error.isEmpty())
            return closed.error;
        if (closed.closed) {
            refused = true;
            return dayEndClosedMessage();
        }
        return work(firm, shared, &result);
    });
    if (refused)
        return {TillEntryResult::Kind::Refused, dayEndClosedMessage(), 0};
    if (!failed.isEmpty())
        return {TillEntryResult::Kind::Failed, failed, 0};
    return result;
}

QString textOrZero(const QString &s)
{
    return s.isEmpty() ? kZero : s;
}

} // namespace

TillEntryResult SaveTillEntry(const DayEndContext &c, const QDate &day, const QList<TillEntryLine> &lines,
                              int selected)
{
    if (lines.isEmpty() || lines.first().amount.isZero())
        return {};
    const QString kind = lines.value(selected, lines.first()).kind;
    return tillEntryUnit(c, day, [&](const Database &firm, const Database &shared, TillEntryResult *out) {
        const QVariantList range = dayRange(day).params();
        const TillEntryLine &first = lines.first();
        const Scalar existing = firm.scalar(
            u"SELECT kno FROM barkasa WHERE islem = ? AND %1 ORDER BY kno LIMIT 1"_s.arg(dayCondition()),
            QVariantList {kind} + range);
        if (!existing.ok())
            return existing.error;
        if (existing.found && tillKinds().contains(kind)) {
            // The kind already has its entry on the date: row 1 takes its place.
            const ExecResult r = firm.exec(
                u"UPDATE barkasa SET fis = ?, islem = ?, ack = ?, bkod = ?, bad = ?, back = ?, ogunu = ?, "
                u"kom = ?, tutar = ? WHERE kno = ? AND islem = ? AND %1"_s.arg(dayCondition()),
                QVariantList {textOrZero(first.receipt), first.kind, textOrZero(first.text),
                              textOrZero(first.bankCode), textOrZero(first.bankName),
                              textOrZero(first.bankText), moneyParam(first.days),
                              moneyParam(first.commission), moneyParam(first.amount), existing.value, kind}
                    + range);
            out->kind = TillEntryResult::Kind::Saved;
            return r.error;
        }
        const PostingNumbers drawn
            = drawPostingNumbers(shared, PostingWriter::QuickVouchers, {int(lines.size()) + 1});
        if (!drawn.ok())
            return drawn.error;
        const qint64 k0 = drawn.before.value(u"mhkno"_s);
        for (int i = 0; i < lines.size(); ++i) {
            const TillEntryLine &l = lines[i];
            if (l.amount <= Money() || !tillKinds().contains(l.kind))
                continue;
            const QTime time = QTime::fromString(l.time, u"hh:mm"_s);
            const ExecResult r
                = firm.insertRow(u"barkasa"_s,
                                 {{u"saat"_s, QDateTime(day, time.isValid() ? time : QTime(0, 0))},
                                  {u"fis"_s, textOrZero(l.receipt)},
                                  {u"ack"_s, textOrZero(l.text)},
                                  {u"bkod"_s, textOrZero(l.bankCode)},
                                  {u"bad"_s, textOrZero(l.bankName)},
                                  {u"back"_s, textOrZero(l.bankText)},
                                  {u"kom"_s, moneyParam(l.commission)},
                                  {u"ogunu"_s, moneyParam(l.days)},
                                  {u"tutar"_s, moneyParam(l.amount)},
                                  {u"islem"_s, l.kind},
                                  {u"kno"_s, moneyParam(Money::fromInt(k0 + i + 1))},
                                  {u"belge"_s, c.userCode},
                                  {u"tarih"_s, dayParam(day)}},
                                 Fit::CutTexts);
            if (!r.ok)
                return r.error;
        }
        out->kind = TillEntryResult::Kind::Saved;
        out->firstNumber = k0;
        return QString();
    });
}

TillEntryFound findTillEntry(const Database &firm, const QDate &day, qint64 number)
{
    if (number <= 0)
        return {};
    const Scalar s = firm.scalar(
        u"SELECT 1 FROM barkasa WHERE kno = ? AND islem IN (?, ?) AND %1 LIMIT 1"_s.arg(dayCondition()),
        QVariantList {moneyParam(Money::fromInt(number))} + tillKinds() + dayRange(day).params());
    return {s.found, s.error};
}

QString tillEntryDeleteQuestion()
{
    return u"SEÇİLEN KAYIT SİLİNECEKTİR. ONAYLIYOR MUSUNUZ ?"_s;
}

TillEntryResult DeleteTillEntry(const DayEndContext &c, const QDate &day, qint64 number)
{
    if (number <= 0)
        return {};
    return tillEntryUnit(c, day, [&](const Database &firm, const Database &, TillEntryResult *out) {
        const QString where = u"kno = ? AND islem IN (?, ?) AND %1"_s.arg(dayCondition());
        const QVariantList params
            = QVariantList {moneyParam(Money::fromInt(number))} + tillKinds() + dayRange(day).params();
        const Rows found = firm.rows(u"SELECT islem, tutar FROM barkasa WHERE "_s + where, params);
        if (!found.ok() || found.isEmpty())
            return found.error;
        const ExecResult r = firm.exec(u"DELETE FROM barkasa WHERE "_s + where, params);
        if (!r.ok)
            return r.error;
        if (!writeUserLog(firm, c.userCode, u"GÜN SONU"_s,
                          found.first().value(0).toString() + u" "_s + day.toString(u"dd/MM/yyyy"_s),
                          u"SİL"_s, moneyParam(Money::fromInt(number)), QString(), found.first().value(1)))
            return u"İşlem kaydı yazılamadı."_s;
        out->kind = TillEntryResult::Kind::Saved;
        return QString();
    });
}

QString closeDayQuestion()
{
    return u"HESAP KAPATILACAKTIR. ONAYLIYOR MUSUNUZ ?"_s;
}

QString dayClosedDone()
{
    return u"HESAP KAPATILMIŞTIR ."_s;
}

QString missingStockCard(const QString &code)
{
    return u"Stok Kartı Bulunamadı"_s + code;
}

namespace {

struct DayItem
{
    QString code, lineName;
    Money quantity, amount, vat;
    bool card = false;
    QString depot, name, group1, group2, group3;
};

QString readItems(const Database &firm, const QDate &day, QList<DayItem> *items)
{
    const Dialect &d = firm.dialect();
    const Rows rows = firm.rows(
        u"SELECT g.kod, g.q, g.t, g.v, g.n, s.stokkodu, s.depo, s.stokismi, s.grubu1, s.grubu2, s.grubu3 "
        u"FROM (SELECT kod, %1 AS q, %2 AS t, MAX(kdv) AS v, MAX(ad) AS n FROM barkod WHERE %3 GROUP BY kod) "
        u"g "
        u"LEFT JOIN stok s ON s.stokkodu = g.kod ORDER BY g.kod"_s.arg(d.sumMoney(u"mik"_s),
                                                                       d.sumMoney(u"tut"_s), dayCondition()),
        dayRange(day).params());
    if (!rows.ok())
        return rows.error;
    QSet<QString> seen;
    for (const Row &r : rows) {
        DayItem i;
        i.code = r.value(0).toString();
        if (seen.contains(i.code))
            continue; // a code on two cards: the first
        seen.insert(i.code);
        i.quantity = ToMoney(r.value(1));
        i.amount = ToMoney(r.value(2));
        i.vat = ToMoney(r.value(3));
        i.lineName = r.value(4).toString();
        i.card = !r.value(5).isNull();
        i.depot = r.value(6).toString();
        i.name = r.value(7).toString();
        i.group1 = r.value(8).toString();
        i.group2 = r.value(9).toString();
        i.group3 = r.value(10).toString();
        *items << i;
    }
    return {};
}

stock::StockRow issueRow(const DayItem &i, const QDate &day, qint64 number)
{
    stock::StockRow r;
    r.stockCode = i.code;
    r.stockName = i.card ? i.name : i.lineName;
    r.direction = stock::Direction::Out;
    r.quantity = i.quantity;
    r.price = i.quantity > Money() ? i.amount / i.quantity : Money();
    r.value = i.amount;
    r.date = QDateTime(day, QTime(0, 0));
    r.documentNo = u"-"_s;
    r.description = u"PEŞİN SATIŞLAR"_s;
    r.code = stock::StockRowCode::retailDayEnd(number, i.code);
    r.postingNo = number;
    r.vat = i.vat;
    r.depot = textOrZero(i.depot);
    r.invoiceNo = textOrZero(i.group3);
    r.kind = kZero;
    r.priceText = textOrZero(i.group1);
    r.valueText = textOrZero(i.group2);
    return r;
}

// The figures changed since the block was sized: say so and let the user close again.
QString changedMeanwhile()
{
    return u"Gün sonu hesaplanırken yeni satış kaydedildi. Lütfen tekrar deneyin."_s;
}

} // namespace

DayCloseResult CloseDay(const DayEndContext &c, const QDate &day)
{
    DayCloseResult result;
    // The block's size from the lines and banks as they stand; the figures are read inside.
    const Rows size = c.firm.rows(
        u"SELECT COUNT(*), COUNT(DISTINCT CASE WHEN osekli = ? THEN bkod END) FROM barkod WHERE %1"_s.arg(
            dayCondition()),
        QVariantList {PaymentPanel::cardKind()} + dayRange(day).params());
    if (!size.ok())
        return {DayCloseResult::Kind::Failed, size.error, {}, 0};
    const int lineCount = size.value(0).value(0).toInt();
    const int bankCount = size.value(0).value(1).toInt();
    if (lineCount == 0)
        return result;

    postings::PostingContext pc;
    pc.firm = c.firm;
    pc.shared = c.shared;
    pc.amountDecimals = c.amountDecimals;
    pc.userCode = c.userCode;
    pc.logPage = u"GÜN SONU"_s;
    pc.beforeOwner = c.beforeOwner;
    postings::PostingPlan plan;
    // One block: the cash row, a row per bank and per item fit in 10 + R + C.
    plan.writer = PostingWriter::QuickVouchers;
    plan.size.rows = 10 + bankCount + 2 + lineCount;
    plan.writesFirm = true;
    const int block = plan.size.rows;

    QStringList warnings;
    qint64 n0 = 0;
    const PostingOutcome outcome = postings::book(
        pc, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            // The counters stay held to the commit: a close of the same day elsewhere waits here
            // and then finds the marker.
            const DayClosed closed = dayClosed(firm, day, false);
            if (!closed.error.isEmpty())
                return PostingOutcome::failed(closed.error);
            if (closed.closed)
                return PostingOutcome::refused(0, dayEndClosedMessage(), Icon::Information);
            DayEndContext held = c;
            held.firm = firm;
            held.shared = shared;
            const DayTotals t = readDayTotals(held, day, false);
            if (!t.ok())
                return PostingOutcome::failed(t.error);
            if (t.net.isZero())
                return PostingOutcome::refused(0);
            QList<DayItem> items;
            if (QString e = readItems(firm, day, &items); !e.isEmpty())
                return PostingOutcome::failed(e);
            if (1 + t.banks.size() + items.size() > block)
                return PostingOutcome::refused(0, changedMeanwhile(), Icon::Warning);

            n0 = drawn.before.value(u"mhkno"_s);
            qint64 n = n0;
            postings::PostingDraft d;
            d.number = PostingNo(n0 + 1);
            d.date = day;
            if (t.tillCash > Money()) {
                postings::CashRow cash;
                cash.book = u"kasa"_s;
                cash.direction = MovementDirection::Giren;
                cash.amount = t.tillCash;
                cash.zeroText = kZero;
                cash.balanceText = Money().format(c.amountDecimals);
                cash.slipNumber = kZero;
                cash.text = u"NAKİT /PEŞİN SATIŞLAR"_s;
                cash.operation = u"Cari Tahsilat"_s;
                cash.date = day;
                cash.time = now();
                cash.moneyRow = PostingNo(++n);
                cash.source = u"PERAKENDE"_s;
                d.cash << cash;
            }
            postings::BankLedger bank(shared, c.amountDecimals);
            for (const PosBankTotal &b : t.banks) {
                postings::BankCard card;
                bool found = false;
                if (!b.cardCode.isEmpty())
                    if (QString e = bank.card(b.cardCode, &card, &found); !e.isEmpty())
                        return PostingOutcome::failed(e);
                const qint64 number = ++n;
                postings::BankRow r;
                r.date = day;
                r.slipNumber = kZero;
                r.text = u"GÜNLÜK SATIŞ TUTARI"_s;
                r.direction = MovementDirection::Giren;
                r.amount = b.amount;
                r.commission
                    = found ? (card.commission * b.amount / Money::fromInt(100)).rounded(4) : Money();
                r.settled = b.amount - r.commission;
                r.code = u"Ç-0-0-%1-0"_s.arg(number);
                r.bankCode = b.cardCode;
                r.bankName = b.cardName;
                r.office = u"-"_s;
                r.amountText = b.amount.format(c.amountDecimals);
                r.posting = PostingNo(number);
                d.bank << r;
                if (found && !d.bankResummed.contains(b.cardCode))
                    d.bankResummed << b.cardCode;
            }
            warnings.clear();
            for (const DayItem &i : items) {
                if (!i.card)
                    warnings << missingStockCard(i.code);
                d.stock << postings::StockPosting {issueRow(i, day, ++n)};
            }
            const QVariantMap marker {{u"tarih"_s, dayParam(day)},     {u"kon"_s, moneyParam(t.net)},
                                      {u"kkst"_s, moneyParam(t.pos)},  {u"kog"_s, moneyParam(t.cash)},
                                      {u"kno"_s, moneyParam(Money())}, {u"fark"_s, moneyParam(t.difference)}};
            d.otherWrites << postings::OtherWrite {
                true, [marker](const Database &f) { return f.insertRow(u"barozet"_s, marker).error; }};
            return d;
        });
    switch (outcome.kind) {
    case PostingOutcome::Kind::Booked:
        result.kind = DayCloseResult::Kind::Closed;
        result.warnings = warnings;
        result.firstNumber = n0;
        break;
    case PostingOutcome::Kind::Refused:
        result.kind
            = outcome.message.isEmpty() ? DayCloseResult::Kind::NotRun : DayCloseResult::Kind::Refused;
        result.message = outcome.message;
        break;
    case PostingOutcome::Kind::Failed:
        result.kind = DayCloseResult::Kind::Failed;
        result.message = outcome.message;
        break;
    }
    return result;
}

} // namespace zepo::pos
