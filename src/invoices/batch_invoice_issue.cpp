#include "invoices/batch_invoice_issue.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/user_log.h"
#include "invoices/batch_invoice_plan.h"
#include "invoices/invoice_book.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"
#include "invoices/slip_totals.h"
#include "lookups/list_query.h"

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

BatchSlip slipOf(const Row &r)
{
    BatchSlip s;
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

QString readCards(const Database &firm, const QList<BatchSlip> &slips, BatchReads *reads)
{
    QStringList stock, expense;
    for (const BatchSlip &s : slips) {
        if (s.kind == LineKind::Stock)
            stock << s.itemCode;
        else if (s.kind == LineKind::IncomeExpense)
            expense << s.itemCode;
    }
    const QString q = firm.dialect().quote(u"ambalaj durumu"_s);
    QString error = lookups::readForCodes(
        firm, u"SELECT stokkodu, stokismi, %1 FROM stok WHERE stokkodu IN (%2)"_s.arg(q, u"%1"_s), stock,
        [&](const Row &r) {
            reads->stockCards.insert(r.value(0).toString(), {ToMoney(r.value(2)), r.value(1).toString(), {}});
        });
    if (!error.isEmpty())
        return error;
    return lookups::readForCodes(
        firm, u"SELECT masrafkodu, masrafismi, s1, tev_oran FROM masraflar WHERE masrafkodu IN (%1)"_s,
        expense, [&](const Row &r) {
            reads->expenseCards.insert(r.value(0).toString(),
                                       {ToMoney(r.value(2)), r.value(1).toString(), ToMoney(r.value(3))});
        });
}

QString chooseSlips(const Database &shared, const BatchInvoiceRequest &in, QList<BatchSlip> *slips)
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
            BatchSlip s = slipOf(r);
            if (!seen.contains(s.id)) {
                seen.insert(s.id);
                *slips << s;
            }
        }
    }
    return {};
}

// The vehicle's own rows of the marked slips whose VAT the run adds, and the account card.
QString readForPlan(const Database &firm, const Database &shared, const BatchInvoiceRequest &in,
                    BatchReads *reads)
{
    for (const BatchSlip &s : reads->slips) {
        if (!batchReadsVehicleRows(in, s, batchCardOf(in, *reads, s)))
            continue;
        const Rows rows = firm.rows(u"SELECT id, tutar FROM arachareket WHERE cari_kno = ? "
                                    "AND islem IN ('NAKLİYE', 'GELİR', 'ÇALIŞMA')"_s,
                                    {moneyParam(s.posting)});
        if (!rows.ok())
            return rows.error;
        QList<BatchVehicleRow> &found = reads->vehicleRows[s.posting.wholePart()];
        found.clear();
        for (const Row &r : rows)
            found << BatchVehicleRow {r.value(0), ToMoney(r.value(1))};
    }
    const NamedRow account
        = shared.selectRow(u"musteri"_s, {{u"musterino"_s, in.accountCode}},
                           {u"sehir"_s, u"adres"_s, u"vergi numarasi"_s, u"vergi dairesi"_s});
    if (!account.ok())
        return account.error;
    reads->city = account.value(u"sehir"_s).toString();
    reads->address = account.value(u"adres"_s).toString();
    reads->taxNumber = account.value(u"vergi numarasi"_s).toString();
    reads->taxOffice = account.value(u"vergi dairesi"_s).toString();
    return {};
}

// A slip whose card is gone refuses the run before anything is written.
std::optional<QString> missingCard(const BatchReads &reads)
{
    for (const BatchSlip &s : reads.slips) {
        if (s.kind == LineKind::IncomeExpense && !reads.expenseCards.contains(s.itemCode))
            return batchMissingExpenseCardMessage(s.itemCode);
        if (s.kind == LineKind::Stock && !reads.stockCards.contains(s.itemCode))
            return batchMissingStockCardMessage(s.itemCode);
    }
    return std::nullopt;
}

// A new sale's series and number kept for the next proposal.
QString keepSalesNumbers(const Session &session, const Database &firm, const Database &shared,
                         const BatchTermsCheck &check)
{
    const LastNumberHome home = lastNumberHome(session.firmBranch);
    if (home == LastNumberHome::Nowhere)
        return {};
    return keepTypedNumbers(
               home == LastNumberHome::Shared ? shared : firm,
               {{u"ftsonseri"_s, check.series}, {u"ftsonsayi"_s, moneyParam(ToMoney(check.number))}})
        .error;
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

    const bool marked = in.selection == BatchSelection::Marked;
    std::optional<BatchInvoiceResult> stop;
    auto refuse = [&](Kind kind, const QString &message, const QString &title = {}) {
        stop = BatchInvoiceResult {kind, message, title, 0, 0};
        return message.isEmpty() ? u"-"_s : message;
    };
    BatchPlan plan;

    const QString failed = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            stop.reset();
            plan = BatchPlan();
            BatchReads reads;
            if (QString e = chooseSlips(shared, in, &reads.slips); !e.isEmpty())
                return e;
            if (reads.slips.isEmpty())
                return refuse(Kind::Nothing, batchNothingMessage(), u"Uyarı"_s);
            // Every card is read before the first write, so a missing one leaves nothing behind.
            if (QString e = readCards(firm, reads.slips, &reads); !e.isEmpty())
                return e;
            if (const std::optional<QString> missing = missingCard(reads))
                return refuse(Kind::Refused, *missing);

            if (in.beforeStamping)
                if (QString e = in.beforeStamping(firm, shared); !e.isEmpty())
                    return e;
            const int block = batchLineBlock(in.selection, int(reads.slips.size()));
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
            if (in.terms.mode == DocumentMode::Sales)
                if (QString e = keepSalesNumbers(session, firm, shared, check); !e.isEmpty())
                    return e;

            if (QString e = readForPlan(firm, shared, in, &reads); !e.isEmpty())
                return e;
            const BatchNumbers numbers {drawn.values[0], drawn.values[1] - block + 1, drawn.values[1],
                                        check.series, check.number};
            plan = PlanBatchInvoice(in, reads, numbers, session.firmAddress);
            if (!plan.error.isEmpty())
                return plan.error;
            const Booked booked = BookInvoice(firm, shared, plan.invoice, {session.amountDecimals, {}});
            if (booked.stop == Booked::Stop::SlipTaken)
                return refuse(Kind::Refused, batchSlipTakenMessage(), u"UYARI"_s);
            return booked.error;
        });
    if (stop)
        return *stop;
    if (!failed.isEmpty()) {
        result.kind = Kind::Failed;
        result.message = failed;
        return result;
    }

    result.kind = Kind::Issued;
    result.key = plan.invoice.header.key;
    result.lines = int(plan.invoice.lines.size());
    const QString text = u"Fişleri Faturala "_s + in.accountTitle.left(marked ? 30 : 20) + u' '
        + in.accountPhone + u'-' + in.debitShown;
    writeUserLog(session.firmConnection, session.currentUserCode, u"FATURA"_s, text, u"YENİ KAYIT"_s,
                 QVariant::fromValue(Money::fromInt(result.key)), in.accountCode,
                 QVariant::fromValue(ToMoney(in.discountRate)));
    BookedPosting booked;
    booked.kind = u"FATURA"_s;
    booked.number = result.key;
    booked.accounts = {in.accountCode};
    booked.items = plan.items;
    booked.items.removeDuplicates();
    dataEvents().tellPostingBooked(booked);
    return result;
}

} // namespace zepo::invoices
