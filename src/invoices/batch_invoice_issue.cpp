#include "invoices/batch_invoice_issue.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/user_log.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"
#include "invoices/slip_totals.h"
#include "lookups/list_query.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

#include <QHash>
#include <QSet>
#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::invoices {

QString batchSlipTakenMessage()
{
    return u"Seçilen Fişlerden Biri Bu Arada Başka Bir Faturaya Bağlandı! Fatura Kesilmedi."_s;
}

QString batchMissingExpenseCardMessage(const QString &code)
{
    return u"İlgili Gelir/Gider Kartı Kodu Bulunamadı!. ("_s + code + u')';
}

QString batchMissingStockCardMessage(const QString &code)
{
    return u"İlgili Stok Kartı Kodu Bulunamadı!. ("_s + code + u')';
}

namespace {

const QString slipColumns
    = u"id, belge, stokkodu, stokismi, fisno, miktar, fiyati, borc, alacak, kdv, kayitno, "
      "cekno, tevkifat_oran, nevi2"_s;
const QString unInvoiced = u"(fatura_kno = 0 OR fatura_kno IS NULL)"_s;

struct Slip
{
    qint64 id = 0;
    QString code; // belge
    LineKind kind = LineKind::Stock;
    QString itemCode, name, slipNo, nevi2;
    Money quantity, price, debit, credit, vat, posting, withholding, cheque;
};

Slip slipOf(const Row &r)
{
    Slip s;
    s.id = r.value(0).toLongLong();
    s.code = r.value(1).toString();
    const QString kind = s.code.mid(2, 2);
    s.kind = kind == u"GG" ? LineKind::IncomeExpense : kind == u"AR" ? LineKind::Vehicle : LineKind::Stock;
    s.itemCode = r.value(2).toString();
    s.name = r.value(3).toString();
    s.slipNo = r.value(4).toString();
    s.quantity = ToMoney(r.value(5));
    s.price = ToMoney(r.value(6));
    s.debit = ToMoney(r.value(7));
    s.credit = ToMoney(r.value(8));
    s.vat = ToMoney(r.value(9));
    s.posting = ToMoney(r.value(10));
    s.cheque = ToMoney(r.value(11));
    s.withholding = ToMoney(r.value(12));
    s.nevi2 = r.value(13).toString();
    return s;
}

// What a slip's kind takes from its card: the line's VAT rate, the merged line's name and the
// withholding ratio.
struct Card
{
    Money rate;
    QString name;
    Money withholding;
};

struct Cards
{
    QHash<QString, Card> stock, expense;
};

QString readCards(const Database &firm, const QList<Slip> &slips, Cards *cards)
{
    QStringList stock, expense;
    for (const Slip &s : slips) {
        if (s.kind == LineKind::Stock)
            stock << s.itemCode;
        else if (s.kind == LineKind::IncomeExpense)
            expense << s.itemCode;
    }
    const QString q = firm.dialect().quote(u"ambalaj durumu"_s);
    QString error = lookups::readForCodes(
        firm, u"SELECT stokkodu, stokismi, %1 FROM stok WHERE stokkodu IN (%2)"_s.arg(q, u"%1"_s), stock,
        [&](const Row &r) {
            cards->stock.insert(r.value(0).toString(), {ToMoney(r.value(2)), r.value(1).toString(), {}});
        });
    if (!error.isEmpty())
        return error;
    return lookups::readForCodes(
        firm, u"SELECT masrafkodu, masrafismi, s1, tev_oran FROM masraflar WHERE masrafkodu IN (%1)"_s,
        expense, [&](const Row &r) {
            cards->expense.insert(r.value(0).toString(),
                                  {ToMoney(r.value(2)), r.value(1).toString(), ToMoney(r.value(3))});
        });
}

QString chooseSlips(const Database &shared, const BatchInvoiceRequest &in, QList<Slip> *slips)
{
    if (in.selection == BatchSelection::DateRange) {
        QVariantList params {in.accountCode};
        params << dayRange(in.from, in.to).params();
        for (const QString &p : slipPrefixes(in.terms.mode))
            params << p;
        const Rows rows = shared.rows(u"SELECT %1 FROM evraklar WHERE musterikodu = ? AND %2 AND %3 "
                                      "AND substr(belge, 1, 4) IN (?, ?, ?) ORDER BY kayitno, id"_s.arg(
                                          slipColumns, unInvoiced, DayRange::condition(u"tarih"_s)),
                                      params);
        for (const Row &r : rows)
            *slips << slipOf(r);
        return rows.error;
    }
    QSet<qint64> seen;
    const QString sql
        = u"SELECT %1 FROM evraklar WHERE stokismi LIKE ? ESCAPE '\\' AND musterikodu = ? AND %2 "
          "AND belge = ? ORDER BY id"_s.arg(slipColumns, unInvoiced);
    for (const MarkedSlipRow &m : in.marked) {
        const QString prefix = markedSlipNamePrefix(m.description, m.nevi2);
        const Rows rows = shared.rows(
            sql, {lookups::likePattern(prefix, lookups::Match::StartsWith), in.accountCode, m.code});
        if (!rows.ok())
            return rows.error;
        for (const Row &r : rows) {
            Slip s = slipOf(r);
            if (!seen.contains(s.id)) {
                seen.insert(s.id);
                *slips << s;
            }
        }
    }
    return {};
}

// The invoice as it is built: its lines in order, the slips' numbers and what the slips add.
struct Draft
{
    QList<InvoiceLine> lines;
    QStringList slipNumbers;
    Money vatAdded;
    QStringList items;
};

InvoiceLine *mergeTarget(Draft &draft, const Slip &s, Money price)
{
    if (s.kind == LineKind::Vehicle)
        return nullptr; // each vehicle service keeps its own line
    for (InvoiceLine &l : draft.lines)
        if (l.kind == s.kind && l.code == s.itemCode && (s.kind != LineKind::Stock || l.price == price))
            return &l;
    return nullptr;
}

Money withheld(const InvoiceLine &l)
{
    return ToMoney(l.withholdingRatio) * l.amount * l.vatRate / Money::fromInt(100);
}

QString bindTied(const Database &firm, const QString &sql, const QVariantList &params)
{
    return firm.exec(sql, params).error;
}

} // namespace

BatchInvoiceResult IssueBatchInvoices(const Session &session, const BatchInvoiceRequest &in,
                                      const std::function<bool(const QString &)> &confirm)
{
    using Kind = BatchInvoiceResult::Kind;
    BatchInvoiceResult result;
    const BatchTermsCheck check
        = CheckBatchInvoiceTerms(session.firmConnection, session, in.terms, in.accountCode);
    switch (check.refusal) {
    case BatchRefusal::None:
        break;
    case BatchRefusal::Quiet:
        return result;
    case BatchRefusal::SeriesBox:
        result.kind = Kind::SeriesBox;
        return result;
    case BatchRefusal::NumberBox:
        result.kind = Kind::NumberBox;
        return result;
    case BatchRefusal::Message:
        result.kind = Kind::Refused;
        result.message = check.message;
        result.title = u"UYARI"_s;
        return result;
    }
    if (!confirm || !confirm(batchConfirmQuestion())) {
        result.kind = Kind::Declined;
        return result;
    }

    const DocumentMode mode = in.terms.mode;
    const bool sales = mode == DocumentMode::Sales;
    const bool marked = in.selection == BatchSelection::Marked;
    const MovementDirection direction = sales ? MovementDirection::Cikan : MovementDirection::Giren;
    const Money hundred = Money::fromInt(100);
    std::optional<BatchInvoiceResult> stop;
    auto refuse = [&](Kind kind, const QString &message, const QString &title = {}) {
        stop = BatchInvoiceResult {kind, message, title, 0, 0};
        return message.isEmpty() ? u"-"_s : message;
    };
    Draft draft;

    const QString failed = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            stop.reset();
            draft = Draft();
            QList<Slip> slips;
            if (QString e = chooseSlips(shared, in, &slips); !e.isEmpty())
                return e;
            if (slips.isEmpty())
                return refuse(Kind::Nothing, batchNothingMessage(), u"Uyarı"_s);
            // Every card is read before the first write, so a missing one leaves nothing behind.
            Cards cards;
            if (QString e = readCards(firm, slips, &cards); !e.isEmpty())
                return e;
            for (const Slip &s : slips) {
                if (s.kind == LineKind::IncomeExpense && !cards.expense.contains(s.itemCode))
                    return refuse(Kind::Refused, batchMissingExpenseCardMessage(s.itemCode));
                if (s.kind == LineKind::Stock && !cards.stock.contains(s.itemCode))
                    return refuse(Kind::Refused, batchMissingStockCardMessage(s.itemCode));
            }

            if (in.beforeStamping)
                if (QString e = in.beforeStamping(firm, shared); !e.isEmpty())
                    return e;
            const int block = batchLineBlock(in.selection, int(slips.size()));
            const DrawnNumbers drawn = drawNumbers(shared, {{u"ftkno"_s, 1}, {u"ftdkno"_s, block}});
            if (!drawn.ok())
                return drawn.error;
            // The counters are held from here on, as by the invoice screen's save: an invoice saved
            // since the test above is seen now.
            QString held;
            if (BatchNumberHeld(firm, in.terms, check, in.accountCode, &held))
                return refuse(Kind::Refused, batchDuplicateMessage(), u"UYARI"_s);
            if (!held.isEmpty())
                return held;
            const qint64 key = drawn.values[0];
            qint64 nextLine = drawn.values[1] - block + 1;
            const QVariant keyParam = moneyParam(Money::fromInt(key));

            if (sales) {
                const LastNumberHome home = lastNumberHome(session.firmBranch);
                if (home != LastNumberHome::Nowhere) {
                    const ExecResult kept
                        = keepTypedNumbers(home == LastNumberHome::Shared ? shared : firm,
                                           {{u"ftsonseri"_s, check.series},
                                            {u"ftsonsayi"_s, moneyParam(ToMoney(check.number))}});
                    if (!kept)
                        return kept.error;
                }
            }

            postings::LedgerJournal ledger(shared, session.amountDecimals);
            stock::StockJournal stockJournal(firm, session.amountDecimals);
            for (const Slip &s : slips) {
                Card card;
                if (s.kind == LineKind::Vehicle)
                    card = {Money::fromInt(20), s.nevi2, marked ? s.withholding : Money()};
                else
                    card = s.kind == LineKind::Stock ? cards.stock.value(s.itemCode)
                                                     : cards.expense.value(s.itemCode);
                if (s.kind == LineKind::Stock)
                    card.withholding = Money();
                if (marked && s.cheque > Money())
                    card.withholding = Money();

                Money side = sales ? s.debit : s.credit;
                Money price = s.price;
                Money slipVat = s.vat;
                Money vat;
                const bool autoVat = in.addVat && s.vat.isZero() && card.rate > Money();
                if (autoVat) {
                    vat = (side * card.rate / hundred * (Money::fromInt(1) - card.withholding)).rounded(2);
                    side += vat;
                    slipVat = card.rate;
                } else if (marked) {
                    // The marked slip's price was entered with its VAT: the line takes it net.
                    price = price / (Money::fromInt(1) + card.rate / hundred);
                }
                draft.vatAdded += vat;
                draft.slipNumbers << s.slipNo;
                if (s.kind == LineKind::Stock)
                    draft.items << s.itemCode;

                qint64 lineId = 0;
                InvoiceLine *merged = in.merge ? mergeTarget(draft, s, price) : nullptr;
                if (merged) {
                    merged->quantity += s.quantity;
                    merged->amount += s.quantity * price;
                    merged->description = card.name;
                    if (merged->quantity > Money())
                        merged->price = merged->amount / merged->quantity;
                    merged->withholdingAmount = withheld(*merged);
                    merged->lineTotal = merged->amount;
                    lineId = merged->lineId;
                } else {
                    if (nextLine > drawn.values[1])
                        return u"Fatura satır numaraları yetmedi."_s;
                    InvoiceLine l;
                    l.key = key;
                    l.lineId = lineId = nextLine++;
                    l.mode = mode;
                    l.vatMode = VatMode::Excluded;
                    l.date = in.terms.date;
                    l.kind = s.kind;
                    l.code = s.itemCode;
                    l.description = s.slipNo + u' ' + s.name.left(130);
                    if (marked && s.kind == LineKind::Vehicle)
                        l.description += u' ' + s.nevi2;
                    l.unit = u"ADET"_s;
                    l.quantity = s.quantity;
                    l.price = price;
                    l.amount = s.quantity * price;
                    l.vatRate = card.rate;
                    l.withholdingRatio = card.withholding.toPlainString();
                    l.withholdingAmount = withheld(l);
                    l.lineTotal = l.amount;
                    draft.lines << l;
                }

                bool stamped = false;
                const Money sideDebit = sales ? side : s.debit;
                const Money sideCredit = sales ? s.credit : side;
                if (QString e
                    = ledger.invoiceSlip({s.id, direction, price, side, slipVat, key, lineId}, &stamped);
                    !e.isEmpty())
                    return e;
                if (!stamped)
                    return refuse(Kind::Refused, batchSlipTakenMessage(), u"UYARI"_s);

                const QVariant posting = moneyParam(s.posting);
                const QVariant lineParam = moneyParam(Money::fromInt(lineId));
                if (autoVat) {
                    QString e;
                    if (s.kind == LineKind::Stock) {
                        e = stockJournal.revalue(s.posting.wholePart(), s.itemCode, side);
                    } else if (s.kind == LineKind::IncomeExpense) {
                        const QString expenseRow = SplitLedgerCode(s.code, 9).value(4);
                        e = bindTied(
                            firm,
                            u"UPDATE masrafhareketi SET tutari = ?, kdv = ?, fatura_kno = ? WHERE kayitno = ?"_s,
                            {moneyParam(sideDebit + sideCredit), moneyParam(vat), keyParam,
                             moneyParam(ToMoney(expenseRow))});
                    } else if (marked) {
                        // Fixed factors: the vehicle's own rows take 14.4 % whatever the slip's rate.
                        const Rows rows = firm.rows(u"SELECT id, tutar FROM arachareket WHERE cari_kno = ? "
                                                    "AND islem IN ('NAKLİYE', 'GELİR', 'ÇALIŞMA')"_s,
                                                    {posting});
                        e = rows.error;
                        for (const Row &r : rows) {
                            const Money amount = ToMoney(r.value(1));
                            e = bindTied(
                                firm,
                                u"UPDATE arachareket SET kdv_tutar = ?, tutar = ?, fatura_kno = ? WHERE id = ?"_s,
                                {moneyParam(amount * Money::fromUnits(1440)),
                                 moneyParam(amount * Money::fromUnits(11440)), keyParam, r.value(0)});
                            if (!e.isEmpty())
                                break;
                        }
                    } else {
                        e = bindTied(
                            firm,
                            u"UPDATE arachareket SET tutar = ?, kdv_tutar = ?, fatura_kno = ? WHERE cari_kno = ?"_s,
                            {moneyParam(side), moneyParam(vat), keyParam, posting});
                    }
                    if (!e.isEmpty())
                        return e;
                }
                // Every row tied to the slip carries the key, so that the invoice's cancel finds it.
                if (!s.posting.isZero()) {
                    // A bus voucher's header shares the operations table; only day rows are tied.
                    const std::pair<QString, QString> tied[]
                        = {{u"masrafhareketi"_s, QString()},
                           {u"arachareket"_s, QString()},
                           {u"arac_operasyon"_s, u" AND COALESCE(bit_saat, '') <> '-'"_s}};
                    for (const auto &[table, rowsOnly] : tied)
                        if (QString e = bindTied(
                                firm,
                                u"UPDATE %1 SET fatura_kno = ?, faturad_kno = ? WHERE cari_kno = ?%2"_s.arg(
                                    table, rowsOnly),
                                {keyParam, lineParam, posting});
                            !e.isEmpty())
                            return e;
                }
            }
            if (!draft.vatAdded.isZero())
                if (QString e = ledger.raise({in.accountCode, direction, draft.vatAdded}); !e.isEmpty())
                    return e;

            const QString slipList = batchSlipNumbers(draft.slipNumbers);
            InvoiceHeader h;
            for (InvoiceLine &l : draft.lines) {
                l.note = slipList;
                if (QString e = insertLine(firm, l); !e.isEmpty())
                    return e;
                h.subtotal += l.amount;
                h.vat += (l.amount * l.vatRate / hundred).rounded(2);
                h.withholdingAmount += l.withholdingAmount;
            }
            h.total = h.subtotal;
            h.grandTotal = h.subtotal + h.vat - h.withholdingAmount;

            const NamedRow account
                = shared.selectRow(u"musteri"_s, {{u"musterino"_s, in.accountCode}},
                                   {u"sehir"_s, u"adres"_s, u"vergi numarasi"_s, u"vergi dairesi"_s});
            if (!account.ok())
                return account.error;
            h.key = key;
            h.mode = mode;
            h.series = check.series;
            h.number = check.number;
            h.date = in.terms.date;
            h.dispatchDate = in.terms.date;
            h.dueDate = in.terms.dueDate;
            h.accountCode = in.accountCode;
            h.title = in.accountTitle;
            h.firmAddress = session.firmAddress;
            h.city = account.value(u"sehir"_s).toString();
            h.address = account.value(u"adres"_s).toString();
            h.taxNumber = account.value(u"vergi numarasi"_s).toString();
            h.taxOffice = account.value(u"vergi dairesi"_s).toString();
            h.vatMode = VatMode::Excluded;
            h.documentCode = batchHeaderCode(mode, in.discountText, key);
            h.projectCode = u"OPERASYON"_s;
            h.inWords = u"TL"_s;
            h.accountCurrency = u"-"_s;
            h.fax = u"-"_s;
            if (QString e = insertHeader(firm, h); !e.isEmpty())
                return e;
            result.key = key;
            result.lines = int(draft.lines.size());
            return QString();
        });
    if (stop)
        return *stop;
    if (!failed.isEmpty()) {
        result.kind = Kind::Failed;
        result.message = failed;
        return result;
    }

    result.kind = Kind::Issued;
    const QString text = u"Fişleri Faturala "_s + in.accountTitle.left(marked ? 30 : 20) + u' '
        + in.accountPhone + u'-' + in.debitShown;
    writeUserLog(session.firmConnection, session.currentUserCode, u"FATURA"_s, text, u"YENİ KAYIT"_s,
                 QVariant::fromValue(Money::fromInt(result.key)), in.accountCode,
                 QVariant::fromValue(ToMoney(in.discountRate)));
    BookedPosting booked;
    booked.kind = u"FATURA"_s;
    booked.number = result.key;
    booked.accounts = {in.accountCode};
    booked.items = draft.items;
    booked.items.removeDuplicates();
    dataEvents().tellPostingBooked(booked);
    return result;
}

} // namespace zepo::invoices
