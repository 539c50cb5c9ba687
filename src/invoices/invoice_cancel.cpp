#include "invoices/invoice_cancel.h"

#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_take_back.h"
#include "postings/ledger_journal.h"

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

QString logText(const InvoiceHeader &h)
{
    return h.title.left(20) + u' ' + formatShortDate(h.date) + u' ' + h.series + u'-' + h.number;
}

} // namespace

QString cancelQuestion()
{
    return u"SEÇİLEN FATURA İPTAL EDİLECEKTİR! ONAYLIYOR MUSUNUZ"_s;
}

QString cancelInUnit(const Session &session, const Database &firm, const Database &shared,
                     const CancelRequest &request, InvoiceHeader *stored)
{
    StoredInvoice read;
    if (QString e = ReadStoredInvoice(firm, shared, request.key, session.amountDecimals, &read); !e.isEmpty())
        return e;
    *stored = read.header;
    if (request.beforeStep)
        if (QString e = request.beforeStep(u"numbers"_s); !e.isEmpty())
            return e;
    const InvoiceNumbers numbers = ReserveCancelNumbers(shared, int(read.lines.size()));
    if (!numbers.ok())
        return numbers.error;
    const TakeBackPlan plan = PlanTakeBack(read, numbers, request.explicitCancel);
    return BookTakeBack(firm, shared, plan, session.amountDecimals, request.beforeStep);
}

CancelResult CancelInvoice(const Session &session, const CancelRequest &request)
{
    using Kind = CancelResult::Kind;
    CancelResult out;
    if (session.firmLocked == 1 || request.key == 0 || session.rightInvoices == 0) {
        out.kind = Kind::Nothing;
        return out;
    }
    QString error;
    const std::optional<InvoiceHeader> header = loadHeader(session.firmConnection, request.key, &error);
    if (!header) {
        out.kind = error.isEmpty() ? Kind::Nothing : Kind::Failed;
        out.message = error;
        return out;
    }
    out.stored = *header;
    if (ClosedPeriodLock(session, header->date)) {
        out.kind = Kind::Refused;
        out.message = closedPeriodMessage();
        out.title = u"Uyarı"_s;
        return out;
    }
    if (request.explicitCancel)
        for (int i = 0; i < 3; ++i)
            if (!askYes(cancelQuestion(), Answer::No, Icon::Warning, u"UYARI"_s)) {
                out.kind = Kind::Nothing;
                return out;
            }
    if (request.explicitCancel && request.confirmed)
        request.confirmed();

    InvoiceHeader stored;
    const QString failed = postAcross(session.firmConnection, session.sharedConnection,
                                      [&](const Database &firm, const Database &shared) {
                                          return cancelInUnit(session, firm, shared, request, &stored);
                                      });
    if (!failed.isEmpty()) {
        out.kind = Kind::Failed;
        out.message = failed;
        return out;
    }
    out.stored = stored;
    WriteUserLog(session, u"FATURA"_s, logText(stored), u"SİL"_s, keyParam(stored.key), stored.accountCode,
                 moneyParam(ToMoney(request.shown.grandTotal)));
    if (request.explicitCancel)
        out.notice = cancelNoticeText(session.firmCode, session.currentUserCode, stored, request.shown);
    return out;
}

QString cancelNoticeText(const QString &firmCode, const QString &userCode, const InvoiceHeader &h,
                         const CancelShown &shown)
{
    const QString kind = h.mode == DocumentMode::Sales ? u"SATIŞ"_s : u"ALIŞ"_s;
    return firmCode + u" FTR "_s + h.title.left(50) + u' ' + formatShortDate(h.date) + u" Fatura No="_s
        + h.series + h.number + u' ' + shown.firstLineText.left(40) + u' ' + shown.grandTotal + shown.currency
        + u' ' + kind + u" Faturası "_s + u"Silindi! Kd:"_s + userCode;
}

void sendCancelNotice(const Session &session, const QString &text)
{
    SendScenarioSms(session, smsScenario::invoiceDelete, text);
}

InvoiceSaveResult CorrectInvoice(const Session &session, qint64 storedKey, InvoiceSave save)
{
    InvoiceSaveResult refused;
    refused.kind = InvoiceSaveResult::Kind::Refused;
    QString error;
    const std::optional<InvoiceHeader> stored = loadHeader(session.firmConnection, storedKey, &error);
    if (!stored) {
        refused.kind = InvoiceSaveResult::Kind::Failed;
        refused.message = error.isEmpty() ? u"Fatura bulunamadı."_s : error;
        return refused;
    }
    if (ClosedPeriodLock(session, stored->date) || ClosedPeriodLock(session, save.header.date)) {
        refused.message = closedPeriodMessage();
        refused.title = u"Uyarı"_s;
        return refused;
    }
    const InvoiceHeader &h = save.header;
    const bool taken = IsDuplicateNumber(session.firmConnection,
                                         {h.mode, h.series, h.number, h.accountCode, storedKey}, &error);
    if (!error.isEmpty() || taken) {
        refused.kind = error.isEmpty() ? refused.kind : InvoiceSaveResult::Kind::Failed;
        refused.message = error.isEmpty() ? duplicateNumberMessage() : error;
        refused.title = u"UYARI"_s;
        refused.focus = InvoiceSaveResult::NumberBox;
        return refused;
    }
    const DayRates rates = LoadDayRates(session.masterConnection, h.date).value_or(DayRates {});
    if ((h.currency == Currency::Dollar && rates.usd.isZero())
        || (h.currency == Currency::Euro && rates.eur.isZero())) {
        refused.kind = InvoiceSaveResult::Kind::NeedsRates;
        return refused;
    }
    save.corrected = storedKey;
    CancelRequest silent;
    silent.key = storedKey;
    silent.explicitCancel = false;
    const auto earlier = save.firstInUnit;
    save.firstInUnit = [&session, silent, earlier](const Database &firm, const Database &shared) {
        InvoiceHeader ignored;
        if (QString e = cancelInUnit(session, firm, shared, silent, &ignored); !e.isEmpty())
            return e;
        return earlier ? earlier(firm, shared) : QString();
    };
    return SaveInvoice(session, save);
}

} // namespace zepo::invoices
