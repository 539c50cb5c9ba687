#include "cash/book/cash_moves.h"

#include "core/db/params.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"
#include "core/workbook/workbook.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

const QString movesLogPage = u"KASA İŞLEMLERİ"_s;
const QString exchangeSlip = u"DÖVİZ"_s;
const QString failedText = u"Kayıt Yapılamadı! Bilgileri Kontrol Edin Tekrar Deneyin!"_s;
const QString closedText = u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s;

bool knownCurrency(const QString &c)
{
    return c == u"TL"_s || c == u"$"_s || c == u"€"_s;
}

// A row of the book that names neither a card nor another posting.
postings::CashRow ownRow(const CashWork &w, const QString &currency, const QDate &date, PostingNo n)
{
    postings::CashRow c;
    c.book = postings::cashBookOf(currency);
    c.zeroText = c.balanceText = u"0"_s;
    c.date = date;
    c.time = w.now;
    c.moneyRow = n;
    c.source = entryTag;
    return c;
}

postings::PostingOutcome failedOutcome(const postings::PostingOutcome &o)
{
    if (o.kind != postings::PostingOutcome::Kind::Failed)
        return o;
    return postings::PostingOutcome::refused(0, failedText + u"\n"_s + o.message, Icon::Critical, u"Uyarı"_s);
}

// The boxes an opening or a transfer may reach: the head office's, the firm's own and its
// branches'. Any other name would hold money that no box list shows.
bool firmBox(const CashWork &w, const QString &box)
{
    return box == headOfficeBox || (w.firmBranch != u"-"_s && box == w.firmBranch)
        || w.branchList.contains(box);
}

bool branchUser(const CashWork &w)
{
    return w.firmBranch != u"-"_s && w.firmBranch != headOfficeBox;
}

// The money of the rows before `from` matching `boxWhere`: summed apart and taken apart here,
// since either sum is NULL on a box without rows.
QString carriedBefore(const CashWork &w, const QString &book, const QString &boxWhere,
                      const QVariantList &boxParams, const QDate &from, Money *carried)
{
    const Dialect &d = w.shared.dialect();
    const Rows rows = w.shared.rows(u"SELECT %1, %2 FROM %3 WHERE tarih < ?%4"_s.arg(
                                        d.sumMoney(u"giren"_s), d.sumMoney(u"cikan"_s), book, boxWhere),
                                    QVariantList {dayRange(from).params().value(0)} + boxParams);
    if (!rows.ok())
        return rows.error;
    *carried = rows.isEmpty() ? Money() : ToMoney(rows.first().value(0)) - ToMoney(rows.first().value(1));
    return {};
}

} // namespace

postings::PostingOutcome SaveCashOpeningOrTransfer(const CashWork &w, const CashEntry &e,
                                                   const QString &currentBox,
                                                   const std::optional<CashRowIdentity> &corrected)
{
    using postings::PostingOutcome;
    const CashParty party = partyOf(e.operation);
    const bool transfer = party == CashParty::Transfer;
    if (w.firmLocked == 1 || (!transfer && party != CashParty::Opening) || e.amount <= Money()
        || e.box.isEmpty() || e.box == allBoxes || !e.date.isValid() || !knownCurrency(e.currency)
        || (transfer && (currentBox.isEmpty() || currentBox == allBoxes)))
        return PostingOutcome::refused(0);
    if ((corrected ? w.rightEdit : w.rightMovements) != 1)
        return PostingOutcome::refused(0);
    if (w.closed(e.date))
        return PostingOutcome::refused(0, closedText, Icon::Critical, u"Uyarı"_s);
    if (transfer && e.box == currentBox)
        return PostingOutcome::refused(0);
    if (!firmBox(w, e.box))
        return PostingOutcome::refused(
            0,
            transfer ? u"Virman Yapılacak Kasa Tanımlı Değil! ("_s + e.box
                    + u")\nVirman Yalnızca Merkez ve Şube Kasaları Arasında Yapılır."_s
                     : u"Devir Bakiye Girilecek Kasa Tanımlı Değil! ("_s + e.box
                    + u")\nDevir Bakiye Yalnızca Merkez ve Şube Kasalarına Girilir."_s,
            Icon::Critical, u"Uyarı"_s);
    const QString description = cleanedCashText(e.description);
    const QString book = postings::cashBookOf(e.currency);
    const PostingNo replaced = corrected ? corrected->number : PostingNo();

    postings::PostingContext context = cashPostingContext(w, corrected);
    context.logPage = movesLogPage;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    const PostingOutcome o = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &, const Database &shared) -> postings::DraftOrStop {
            if (!transfer) {
                // Read under the counters' lock, so two openings of one box cannot both pass.
                const Rows first = shared.rows(
                    u"SELECT tarih FROM %1 WHERE islem = ? AND b1 = ? AND kasakayitno <> ? ORDER BY tarih"_s
                        .arg(book),
                    {operation::opening, e.box, replaced.bound()});
                if (!first.ok())
                    return PostingOutcome::failed(first.error);
                if (!first.isEmpty())
                    return PostingOutcome::refused(0,
                                                   u"Devir Bakiye Girilmiş! Tarih:"_s
                                                       + formatShortDate(first.first().value(0).toDate()),
                                                   Icon::None, {});
            }
            const PostingNo n(drawn.posting);
            postings::PostingDraft d;
            d.number = n;
            d.date = e.date;
            d.kind = u"NK"_s;
            postings::CashRow r = ownRow(w, e.currency, e.date, n);
            r.amount = e.amount;
            r.slipNumber = e.slipNumber;
            r.text = description;
            if (!transfer) {
                r.direction = MovementDirection::Giren;
                r.operation = operation::opening;
                r.branch = r.accountCode = e.box;
                d.cash << r;
            } else {
                const bool in = e.operation == operation::transferIn;
                postings::CashRow here = r, there = r;
                here.branch = there.accountCode = currentBox;
                there.branch = here.accountCode = e.box;
                here.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
                there.direction = in ? MovementDirection::Cikan : MovementDirection::Giren;
                here.operation = in ? operation::transferIn : operation::transferOut;
                there.operation = in ? operation::transferOut : operation::transferIn;
                here.branch = currentBox;
                d.cash << here << there;
            }
            d.log = postings::LogLine {e.operation + u" "_s + formatShortDate(e.date) + u" "_s + description,
                                       u"-"_s, e.amount};
            return d;
        });
    return failedOutcome(o);
}

QString ExchangeRateCaption(const QString &sold, const QString &bought, const Money &soldAmount,
                            const Money &boughtAmount)
{
    const QString caption = u"KUR :"_s;
    if (sold == bought || soldAmount.isZero() || boughtAmount.isZero())
        return caption;
    const Money rate = sold != u"TL"_s ? boughtAmount / soldAmount : soldAmount / boughtAmount;
    return caption + rate.format(4);
}

postings::PostingOutcome SaveCurrencyExchange(const CashWork &w, const CurrencyExchange &x,
                                              const QString &shownBox)
{
    using postings::PostingOutcome;
    if (x.sold == x.bought || !knownCurrency(x.sold) || !knownCurrency(x.bought) || x.soldAmount <= Money()
        || x.boughtAmount <= Money() || !x.date.isValid())
        return PostingOutcome::refused(0);
    if (w.firmLocked == 1 || w.rightMovements != 1)
        return PostingOutcome::refused(0);
    if (w.closed(x.date))
        return PostingOutcome::refused(0, closedText, Icon::Critical, u"Uyarı"_s);
    if (ask(u"Girdiğiniz Döviz İşlemi Kaydedilecektir. Onaylıyor Musunuz?"_s, Buttons::YesNo, Answer::No,
            Icon::Warning, u"Uyarı"_s)
        != Answer::Yes)
        return PostingOutcome::refused(0);
    // A firm without branches keeps its cash in the head office's box.
    const QString box = shownBox == allBoxes || shownBox == headOfficeBox || w.firmBranch == u"-"_s
        ? headOfficeBox
        : w.firmBranch;
    const QString description = u"DÖVİZ İŞLEMİ /Satılan:"_s + x.sold + u"  - Alınan:"_s + x.bought + u"  "_s
        + ExchangeRateCaption(x.sold, x.bought, x.soldAmount, x.boughtAmount);

    postings::PostingContext context = cashPostingContext(w);
    context.logPage = movesLogPage;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::CashOrBankScreen;
    const PostingOutcome o = postings::book(
        context, plan, [&](const PostingNumbers &drawn, const Database &, const Database &) {
            const PostingNo n(drawn.posting);
            postings::PostingDraft d;
            d.number = n;
            d.date = x.date;
            d.kind = u"NK"_s;
            for (const bool in : {false, true}) {
                postings::CashRow r = ownRow(w, in ? x.bought : x.sold, x.date, n);
                r.direction = in ? MovementDirection::Giren : MovementDirection::Cikan;
                r.amount = in ? x.boughtAmount : x.soldAmount;
                r.sideTexts = std::pair {u"0"_s, u"0"_s};
                r.balanceText = in ? x.sold : x.bought;
                r.slipNumber = exchangeSlip;
                r.text = description;
                r.operation = operation::exchange;
                r.branch = box;
                d.cash << r;
            }
            d.log = postings::LogLine {formatShortDate(x.date) + u" "_s + description, u"-"_s, x.soldAmount};
            return postings::DraftOrStop(d);
        });
    return failedOutcome(o);
}

CashPeriod CashPeriodReport(const CashWork &w, const QString &box, const QString &currency, const QDate &from,
                            const QDate &to)
{
    CashPeriod out;
    if (!knownCurrency(currency) || !from.isValid() || !to.isValid())
        return out;
    const QString book = postings::cashBookOf(currency);
    QString boxWhere;
    QVariantList boxParams;
    if (branchUser(w)) {
        boxWhere = u" AND b1 = ?"_s;
        boxParams << w.firmBranch;
    } else if (box != allBoxes) {
        boxWhere = u" AND b1 = ?"_s;
        boxParams << box;
    }
    const DayRange period = dayRange(from, to);
    if (QString e = carriedBefore(w, book, boxWhere, boxParams, from, &out.broughtForward); !e.isEmpty()) {
        out.error = e;
        return out;
    }
    QSqlQuery q = w.shared.query(
        u"SELECT tarih, saat, \"evrak no\", b1, hesap_isim, aciklama, giren, cikan FROM %1 WHERE %2%3 "
        "ORDER BY tarih, saat, id"_s.arg(book, DayRange::condition(u"tarih"_s), boxWhere),
        period.params() + boxParams, &out.error);
    if (!out.error.isEmpty())
        return out;
    while (q.next()) {
        CashReportRow r;
        r.when = formatShortDate(q.value(0).toDate()) + u"   "_s + cashRowTime(q.value(1));
        r.slipNumber = q.value(2).toString();
        r.box = q.value(3).toString();
        const QString name = q.value(4).toString();
        r.text = r.box + u" - "_s + (name.size() > 1 ? name + u" "_s : QString()) + q.value(5).toString();
        const Money in = ToMoney(q.value(6));
        const bool incoming = in > Money();
        r.amount = incoming ? in : ToMoney(q.value(7));
        if (incoming) {
            out.totalIn += r.amount;
            out.in << r;
        } else {
            out.totalOut += r.amount;
            out.out << r;
        }
    }
    return out;
}

CashBookPeriod CashBookPeriodRows(const CashWork &w, const QString &currency, const QString &box,
                                  bool boxSelectorShown, const QDate &from, const QDate &to)
{
    CashBookPeriod out;
    if (!knownCurrency(currency) || !from.isValid() || !to.isValid() || from > to)
        return out;
    const QString book = postings::cashBookOf(currency);
    QString boxWhere;
    QVariantList boxParams;
    if (boxSelectorShown && box != allBoxes) {
        boxWhere = u" AND b1 = ?"_s;
        boxParams << box;
    }
    const DayRange period = dayRange(from, to);
    if (QString e = carriedBefore(w, book, boxWhere, boxParams, from, &out.carried); !e.isEmpty()) {
        out.error = e;
        return out;
    }
    QSqlQuery q = w.shared.query(
        u"SELECT tarih, \"evrak no\", b1, hesap_isim, aciklama, giren, cikan FROM %1 WHERE %2%3 "
        "ORDER BY tarih, kasakayitno, id"_s.arg(book, DayRange::condition(u"tarih"_s), boxWhere),
        period.params() + boxParams, &out.error);
    if (!out.error.isEmpty())
        return out;
    Money running = out.carried;
    int sequence = 0;
    const QVariant carriedValue = QVariant::fromValue(out.carried);
    const QVariant zero = QVariant::fromValue(Money());
    while (q.next()) {
        const QDate day = q.value(0).toDate();
        const QString name = q.value(3).toString();
        const QString shown = (q.value(2).toString() + u"-"_s + (name.size() > 1 ? name + u" "_s : QString())
                               + q.value(4).toString())
                                  .left(100);
        const QString slip = q.value(1).toString();
        const Money in = ToMoney(q.value(5)), out_ = ToMoney(q.value(6));
        running += in - out_;
        out.rows << QVariantMap {
            {u"firma"_s, shown.isEmpty() ? u"-"_s : shown},
            {u"fis"_s, slip.isEmpty() ? u"-"_s : slip},
            {u"kod"_s, formatLongDate(day)},
            {u"trh"_s, day.toString(u"dd/MM/yyyy"_s)},
            {u"fy"_s, QVariant::fromValue(Money::fromInt(++sequence))},
            {u"odenen"_s, carriedValue},
            {u"borc"_s, QVariant::fromValue(in)},
            {u"alacak"_s, QVariant::fromValue(out_)},
            {u"bakiye"_s, QVariant::fromValue(running)},
            {u"tel"_s, in > Money() ? u"G"_s : u"C"_s},
            {u"ad"_s, u"0"_s},
            {u"tak"_s, u"0"_s},
            {u"adres"_s, u"0"_s},
            {u"vade"_s, u"0"_s},
            {u"tutar"_s, zero},
            {u"kalan"_s, zero},
        };
    }
    return out;
}

bool PrintCashBookPeriod(const CashWork &, const QString &firmName, const CashBookPeriod &period)
{
    return reports::PrintReportRows(firmName, u"kasa"_s, u"tkdet"_s, period.rows);
}

void fillCashBookSheet(Workbook &book, const CashListing &shown, const QString &box, const QString &currency,
                       const QDate &today, const QDate &from, const QDate &to, int decimals)
{
    book.setCell(1, 2, u"KASA RAPORU"_s);
    book.setCell(2, 3, u"Kasa :"_s + box);
    book.setCell(2, 4, u"Tarih :"_s + formatShortDate(today));
    book.setCell(3, 3, u"Para Birimi :"_s + currency);
    book.setCell(3, 4, u"Tarih Aralığı :"_s + formatShortDate(from) + u" - "_s + formatShortDate(to));
    const QStringList headings {u"Tarih"_s,    u"Saat"_s,  u"İşlem"_s, u"Fiş No"_s,
                                u"Açıklama"_s, u"Giriş"_s, u"Çıkış"_s, u"Kalan"_s};
    for (int c = 0; c < headings.size(); ++c)
        book.setCell(4, c + 1, headings[c]);
    int row = 5;
    Money in, out;
    for (const CashListRow &r : shown.rows) {
        const CashRowValues &v = r.values;
        if (v.date < from || v.date > to)
            continue;
        if (row == 5)
            book.setCell(3, 1, u"Devir :"_s + (r.running + v.out - v.in).format(decimals));
        const QStringList cells {formatShortDate(v.date),
                                 r.time,
                                 v.operation,
                                 v.slipNumber,
                                 r.shown,
                                 v.in.format(decimals),
                                 v.out.format(decimals),
                                 r.running.format(decimals)};
        for (int c = 0; c < cells.size(); ++c)
            book.setCell(row, c + 1, cells[c]);
        in += v.in;
        out += v.out;
        ++row;
    }
    book.setCell(row, 5, u"Toplamlar:"_s);
    book.setCell(row, 6, in.format(decimals));
    book.setCell(row, 7, out.format(decimals));
}

} // namespace zepo::cash
