#include "orders/planning/planned_save.h"

#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "invoices/fiscal_slips.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_records.h"

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

QString orDash(const QString &text)
{
    return text.trimmed().isEmpty() ? u"-"_s : text;
}

// The credit sale that gave up its receipt keeps its row, without the receipt's data.
QString detachSale(const Database &firm, qint64 saleRow)
{
    return firm
        .exec(u"UPDATE satdetay SET sube = '0', odenecekyer = '0', banka = '0' WHERE kno = ? AND islem = ?"_s,
              {moneyParam(Money::fromInt(saleRow)), u"VERESİYE SATIŞLAR"_s})
        .error;
}

} // namespace

QString numberUsedMessage()
{
    return u"Bu Fatura Numarası Kullanılmış!"_s;
}

QString receiptInvoicedMessage()
{
    return u"Bu Fiş Bilgileri Önceden Fatura Edilmiş.!!!"_s;
}

bool IsReceiptInvoiced(const Database &firm, const PlannedReceipt &r, QString *error)
{
    Scalar found;
    if (r.hasReceiptData()) {
        found = invoices::slipsBilled(firm, r.registerNo.left(10), r.receiptNo, r.date);
    } else if (r.saleRow > 0) {
        found = firm.scalar(u"SELECT COUNT(*) FROM yazarkasa WHERE pkno = ?"_s,
                            {moneyParam(Money::fromInt(r.saleRow))});
    }
    if (error)
        *error = found.error;
    return found.ok() && found.toInt() > 0;
}

PlannedSaveResult SavePlannedInvoice(const Session &session, const PlannedInvoice &in)
{
    PlannedSaveResult out;
    if (session.firmLocked == 1)
        return out;
    if (session.rightInvoices != 1) {
        out.kind = PlannedSaveResult::Kind::Refused;
        out.message = u"Fatura İşlemleri İçin Yetkiniz Yok!"_s;
        say(out.message, Icon::Critical, u"Uyarı"_s);
        return out;
    }
    const int decimals = session.amountDecimals;
    const AccountDiscountLines discounts = accountDiscountLines(session.sharedConnection, in.accountCode);
    if (!discounts.ok()) {
        out.kind = PlannedSaveResult::Kind::Failed;
        out.message = discounts.error;
        say(out.message, Icon::Critical, u"Uyarı"_s);
        return out;
    }
    const PlannedInvoiceLines planned
        = RebuildInvoiceLines(in.receipts, in.byPrice, discounts.lines, decimals);
    if (in.series.trimmed().isEmpty() || in.number.trimmed().isEmpty()
        || planned.totals.grandTotal.isZero()) {
        out.focusSeries = true;
        return out;
    }
    if (!askYes(u"Fatura Bilgilerini Kontrol Ettiniz Mi?"_s, Answer::No, Icon::Warning, u"Uyarı"_s))
        return out;
    if (!askYes(u"Fatura Kaydedilecek! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning, u"Uyarı"_s))
        return out;

    const auto refuse = [&](const QString &message, bool focusSeries) {
        out.kind = PlannedSaveResult::Kind::Refused;
        out.message = message;
        out.focusSeries = focusSeries;
        say(message, Icon::Critical, u"Uyarı"_s);
        return out;
    };
    const invoices::DuplicateTest duplicate {invoices::DocumentMode::Sales, in.series, in.number,
                                             in.accountCode};
    QString error;
    if (invoices::IsDuplicateNumber(session.firmConnection, duplicate, &error))
        return refuse(numberUsedMessage(), true);
    if (!error.isEmpty()) {
        out.kind = PlannedSaveResult::Kind::Failed;
        out.message = error;
        say(error, Icon::Critical, u"Uyarı"_s);
        return out;
    }

    out.saved = in;
    PlannedInvoice &h = out.saved;
    h.number = invoices::enteredNumber(h.number);
    h.title = orDash(h.title);
    h.address = orDash(h.address);
    h.city = orDash(h.city);
    h.taxOffice = orDash(h.taxOffice);
    h.taxNumber = orDash(h.taxNumber);

    const auto step = [&](const QString &name) { return in.beforeStep ? in.beforeStep(name) : QString(); };
    bool refused = false;
    QString refusal;
    const QString failed = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            refused = false;
            if (QString e = step(u"numbers"_s); !e.isEmpty())
                return e;
            const qsizetype lineCount = planned.lines.size();
            const DrawnNumbers drawn
                = drawNumbers(shared, {{u"ftkno"_s, 1}, {u"ftdkno"_s, int(lineCount) + 1}});
            if (!drawn.ok())
                return drawn.error;
            const PostingNo key(drawn.values[0]);
            const qint64 firstLine = drawn.values[1] - lineCount; // line i: firstLine + i - 1
            out.key = key;
            if (QString e = invoices::KeepSalesNumber(firm, shared, session.firmBranch, h.series, h.number);
                !e.isEmpty())
                return e;
            // The counters are held until the unit ends: these tests see every plan saved before.
            QString e;
            if (invoices::IsDuplicateNumber(firm, duplicate, &e) || !e.isEmpty()) {
                refused = e.isEmpty();
                refusal = numberUsedMessage();
                return e.isEmpty() ? refusal : e;
            }

            if (QString s = step(u"receipts"_s); !s.isEmpty())
                return s;
            for (const PlannedReceipt &r : in.receipts) {
                if (IsReceiptInvoiced(firm, r, &e) || !e.isEmpty()) {
                    refused = e.isEmpty();
                    refusal = receiptInvoicedMessage();
                    return e.isEmpty() ? refusal : e;
                }
                if (r.detachedSale > 0)
                    if (QString d = detachSale(firm, r.detachedSale); !d.isEmpty())
                        return d;
            }

            if (QString s = step(u"header"_s); !s.isEmpty())
                return s;
            invoices::InvoiceHeader header;
            header.key = key.value();
            header.mode = invoices::DocumentMode::Sales;
            header.series = h.series;
            header.number = h.number;
            header.date = h.date;
            header.dispatchDate = h.date;
            header.dispatchNote = u"-"_s;
            header.accountCode = h.accountCode;
            header.title = h.title;
            header.address = h.address;
            header.city = h.city;
            header.taxOffice = h.taxOffice;
            header.taxNumber = h.taxNumber;
            header.fax = u"-"_s;
            header.accountCurrency = u"-"_s;
            header.firmAddress = session.firmAddress;
            header.vatMode = VatMode::Excluded;
            header.note = u"-"_s;
            header.total = planned.totals.total;
            header.discount = planned.totals.discount;
            header.subtotal = planned.totals.subtotal;
            header.vat = planned.totals.vat;
            header.grandTotal = planned.totals.grandTotal;
            header.inWords = cevir(planned.totals.grandTotal);
            header.documentCode = u"S-M-0-0-"_s + key.text() + u"-0-0"_s;
            if (QString s = invoices::insertHeader(firm, header); !s.isEmpty())
                return s;

            if (QString s = step(u"lines"_s); !s.isEmpty())
                return s;
            for (qsizetype i = 0; i < lineCount; ++i) {
                const PlannedLine &p = planned.lines.at(i);
                invoices::InvoiceLine line;
                line.key = key.value();
                line.lineId = firstLine + i;
                line.mode = invoices::DocumentMode::Sales;
                line.vatMode = VatMode::Excluded;
                line.date = h.date;
                line.kind = invoices::LineKind::Stock;
                line.code = p.stockCode;
                line.description = p.itemName;
                line.unit = u"LİTRE"_s;
                line.quantity = p.quantity;
                line.price = p.netPrice;
                line.amount = p.netAmount;
                line.discountRate = p.discountRate;
                line.vatRate = Money::fromInt(plannedVatRate);
                if (QString s = invoices::insertLine(firm, line); !s.isEmpty())
                    return s;
            }

            if (QString s = step(u"slips"_s); !s.isEmpty())
                return s;
            const Scalar last = firm.scalar(u"SELECT MAX(kno) FROM yazarkasa"_s);
            if (!last.ok())
                return last.error;
            PostingNo slip = PostingNo::of(last.value);
            for (const PlannedReceipt &r : in.receipts) {
                slip = slip.next();
                const ExecResult row = firm.insertRow(u"yazarkasa"_s,
                                                      {{u"kno"_s, slip.bound()},
                                                       {u"tarih"_s, dayParam(r.date)},
                                                       {u"ykno"_s, r.registerNo.left(10)},
                                                       {u"ykfis"_s, r.receiptNo},
                                                       {u"plaka"_s, r.plate},
                                                       {u"sad"_s, r.itemName},
                                                       {u"mik"_s, moneyParam(r.quantity)},
                                                       {u"fiy"_s, moneyParam(r.price)},
                                                       {u"tut"_s, moneyParam(r.amount)},
                                                       {u"skod"_s, r.stockCode},
                                                       {u"pkno"_s, moneyParam(Money::fromInt(r.saleRow))},
                                                       {u"fkno"_s, key.bound()}},
                                                      Fit::CutTexts);
                if (!row)
                    return row.error;
            }
            return QString();
        });

    if (!failed.isEmpty()) {
        out.key = PostingNo();
        if (refused)
            return refuse(refusal, refusal == numberUsedMessage());
        out.kind = PlannedSaveResult::Kind::Failed;
        out.message = failed;
        say(u"Fatura Kaydedilemedi!\n"_s + failed, Icon::Critical, u"Uyarı"_s);
        return out;
    }
    out.kind = PlannedSaveResult::Kind::Saved;
    say(u"Kaydedildi."_s, Icon::Information, u"Mesaj"_s);
    return out;
}

} // namespace zepo::orders
