#include "invoices/invoice_save.h"

#include "core/db/params.h"
#include "core/rates/exchange_rates.h"
#include "core/routines.h"
#include "core/services.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "invoices/invoice_book.h"
#include "invoices/invoice_numbering.h"
#include "invoices/invoice_plan.h"
#include "postings/bank_ledger.h"
#include "postings/ledger_journal.h"

#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::invoices {
namespace {

using namespace line_col;

InvoiceSaveResult refusal(const QString &message, const QString &title = {})
{
    InvoiceSaveResult r;
    r.kind = InvoiceSaveResult::Kind::Refused;
    r.message = message;
    r.title = title;
    return r;
}

QString readStockCard(const Database &firm, const QString &code, InvoiceReads *reads)
{
    const Rows r = firm.rows(u"SELECT depo, grubu1, grubu2 FROM stok WHERE stokkodu = ?"_s, {code});
    if (!r.ok())
        return r.error;
    if (!r.isEmpty()) {
        const auto text = [&](int i) {
            const QString t = r.value(0).value(i).toString();
            return t.isEmpty() ? u"0"_s : t;
        };
        reads->stockCards.insert(code, StockCard {text(0), text(1), text(2)});
    }
    return {};
}

QString readVehicleCards(const Database &firm, const QString &plate, InvoiceReads *reads)
{
    const Rows cards = firm.rows(u"SELECT no, kod FROM arac WHERE plaka = ?"_s, {plate});
    QList<VehicleCard> &found = reads->vehicles[plate];
    for (const Row &c : cards)
        found << VehicleCard {c.value(0).toString(), c.value(1).toString()};
    return cards.error;
}

QString readExpenseCard(const Database &firm, const QString &code, InvoiceReads *reads)
{
    const Rows cards
        = firm.rows(u"SELECT masrafismi, grubu, tutari FROM masraflar WHERE masrafkodu = ?"_s, {code});
    if (!cards.ok())
        return cards.error;
    if (!cards.isEmpty())
        reads->expenseCards.insert(
            code,
            ExpenseCard {cards.value(0).value(0), cards.value(0).value(1), ToMoney(cards.value(0).value(2))});
    return {};
}

QString readOrderLines(const Database &firm, const QString &item, InvoiceReads *reads)
{
    const Rows lines
        = firm.rows(u"SELECT id, miktar, fiyat FROM sipdetay WHERE skod = ? AND evr = ? ORDER BY id"_s,
                    {item, *reads->order});
    QList<OrderLine> &found = reads->orderLines[item];
    for (const Row &l : lines)
        found << OrderLine {l.value(0), ToMoney(l.value(1)), ToMoney(l.value(2))};
    return lines.error;
}

// The account's open order: received from a customer for a sale, given to a supplier for a
// purchase.
QString readOrder(const Database &firm, const InvoiceHeader &h, InvoiceReads *reads)
{
    const Rows found
        = firm.rows(u"SELECT evr FROM sipana WHERE evrak_tipi = ? AND kod = ? AND belge = ? "
                    "ORDER BY id"_s,
                    {u"Sipariş"_s, h.accountCode, h.mode == DocumentMode::Sales ? u"A"_s : u"S"_s});
    if (!found.ok())
        return found.error;
    if (!found.isEmpty())
        reads->order = found.value(0).value(0);
    return {};
}

// The cards each line names, each read once, and the order lines its items take from.
QString readLineCards(const Database &firm, const InvoiceSave &in, const CheckedInvoice &checked,
                      const ReadNeeds &needs, InvoiceReads *reads)
{
    QSet<QString> asked;
    const auto once = [&](const QString &what, const QString &code) {
        const QString key = what + u'\n' + code;
        if (asked.contains(key))
            return false;
        asked.insert(key);
        return true;
    };
    for (const CheckedLine &line : checked.lines) {
        const InvoiceLines::Row &cells = in.lines.row(line.row);
        const QString code = cells.at(Code);
        const LineKind kind = lineKindOf(cells.at(line_col::Kind)).value_or(LineKind::Stock);
        const bool central = cells.at(Warehouse).isEmpty() || cells.at(Warehouse) == centralStore();
        QString e;
        if (needs.toStock && kind == LineKind::Stock && central && once(u"stok"_s, code))
            e = readStockCard(firm, code, reads);
        else if (needs.linesPost && kind == LineKind::Vehicle && once(u"arac"_s, code))
            e = readVehicleCards(firm, code, reads);
        else if (needs.linesPost && kind == LineKind::IncomeExpense && once(u"masraf"_s, code))
            e = readExpenseCard(firm, code, reads);
        if (e.isEmpty() && reads->order && once(u"sipdetay"_s, code))
            e = readOrderLines(firm, code, reads);
        if (!e.isEmpty())
            return e;
    }
    return {};
}

// What a supplier's e-invoice already taught: the texts its lines use that are remembered.
QString readSupplierTexts(const Database &firm, const InvoiceSave &in, const InvoiceHeader &h,
                          InvoiceReads *reads)
{
    if (h.mode != DocumentMode::Purchase || h.eInvoiceNo.size() != 16)
        return {};
    for (int row = 1; row <= in.lines.count(); ++row) {
        const InvoiceLines::Row &cells = in.lines.row(row);
        if (cells.at(Code).trimmed().isEmpty())
            continue;
        const Scalar known
            = firm.scalar(u"SELECT COUNT(*) FROM efatura_eslestirme WHERE kart = ? AND aciklama = ?"_s,
                          {cells.at(Kind), cells.at(Description)});
        if (!known.ok())
            return known.error;
        if (known.toInt() > 0)
            reads->knownSupplierTexts.insert(supplierTextKey(cells.at(Kind), cells.at(Description)));
    }
    return {};
}

// Everything the plan takes from the databases, read inside the unit once the numbers are held.
QString readForPlan(const Database &firm, const Database &shared, const Session &session,
                    const InvoiceSave &in, const CheckedInvoice &checked, InvoiceReads *reads)
{
    const InvoiceHeader &h = checked.header;
    // A correction whose old key batch invoicing's rows still carry posts nothing of its lines.
    if (in.corrected)
        if (QString e = postings::LedgerJournal(shared, session.amountDecimals)
                            .hasInvoiceRows(*in.corrected, &reads->alreadyPosted);
            !e.isEmpty())
            return e;
    const ReadNeeds needs = readNeeds(in, reads->alreadyPosted);
    if (needs.orders)
        if (QString e = readOrder(firm, h, reads); !e.isEmpty())
            return e;
    if (QString e = readLineCards(firm, in, checked, needs, reads); !e.isEmpty())
        return e;
    if (in.paid > Money() && in.payment == PaymentKind::BankOrCard && postsMovements(h.type)) {
        postings::BankCard card;
        bool found = false;
        if (QString e = postings::BankLedger(shared, session.amountDecimals).card(in.bankCode, &card, &found);
            !e.isEmpty())
            return e;
        if (found)
            reads->bankCard = card;
    }
    return readSupplierTexts(firm, in, h, reads);
}

// The notice of a new sales invoice when the firm runs the scenario and the hour is inside its
// window; the scenario is stamped whether anybody was sent to or not.
std::optional<SalesNotice> salesNotice(const Session &session, const InvoiceHeader &h, int lineCount,
                                       const QString &grandTotalShown)
{
    const QList<SmsScenarioRow> scenarios
        = activeSmsScenarios(session.firmConnection, smsScenario::salesInvoice);
    if (scenarios.isEmpty())
        return std::nullopt;
    const SmsScenarioRow &scenario = scenarios.first();
    const QDateTime at = now();
    if (!withinSendingWindow(scenario.start, scenario.end, at.time()))
        return std::nullopt;
    const NamedRow account = session.sharedConnection.selectRow(
        u"musteri"_s, {{u"musterino"_s, h.accountCode}}, {u"cep telefonu"_s});
    SalesNotice notice;
    notice.recipients
        = smsRecipient(account.value(u"cep telefonu"_s).toString()) + smsRecipient(scenario.numbers.value(0));
    notice.text = salesNoticeText(session.firmCode, h, lineCount, grandTotalShown);
    stampSmsScenario(session.firmConnection, scenario.id, at);
    if (notice.recipients.isEmpty())
        return std::nullopt;
    return notice;
}

} // namespace

QString quantityCheckMessage()
{
    return u"MİKTARI KONTROL EDİN!"_s;
}

QString transactionRateMessage()
{
    return u"İşlem Kurunu Yazın"_s;
}

QString numberMissingMessage()
{
    return u"Fatura Numarasını Girin"_s;
}

QString savedMessage()
{
    return u"     KAYDEDİLDİ         "_s;
}

QString slipBilledMessage()
{
    return u"Bu Fiş Bilgileri Önceden Fatura Edilmiş.!!!"_s;
}

QString salesNoticeText(const QString &firmCode, const InvoiceHeader &h, int lineCount,
                        const QString &grandTotalShown)
{
    const QString lineBreak = u"\r\n"_s;
    return firmCode + lineBreak + u"SATIŞ FATURASI"_s + lineBreak + formatShortDate(h.date) + u" TARİHLİ "_s
        + QString::number(lineCount) + u" Satir"_s + lineBreak + u"Toplam:"_s + grandTotalShown
        + symbolOf(h.currency);
}

InvoiceSaveResult SaveInvoice(const Session &session, const InvoiceSave &in)
{
    using Kind = InvoiceSaveResult::Kind;
    const InvoiceCheck check
        = CheckInvoiceSave(session, in, LoadDayRates(session.masterConnection, in.header.date));
    if (check.refusal)
        return *check.refusal;
    const CheckedInvoice &checked = check.invoice;
    const InvoiceHeader &h = checked.header;
    const auto step = [&](const QString &name) { return in.beforeStep ? in.beforeStep(name) : QString(); };
    std::optional<InvoiceSaveResult> stop;
    InvoiceNumbers numbers;
    InvoicePlan plan;

    const QString failed = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            stop.reset();
            plan = InvoicePlan();
            if (in.firstInUnit)
                if (QString e = in.firstInUnit(firm, shared); !e.isEmpty())
                    return e;
            if (QString e = step(u"numbers"_s); !e.isEmpty())
                return e;
            InvoiceReservation reservation;
            reservation.lines = int(checked.lines.size());
            reservation.invoice = {h.mode, h.series, h.number, h.accountCode};
            reservation.firmBranch = session.firmBranch;
            reservation.correction = in.corrected.has_value();
            numbers = ReserveInvoiceNumbers(firm, shared, reservation);
            if (numbers.duplicate) {
                stop = refusal(numbers.error, u"UYARI"_s);
                return numbers.error;
            }
            if (!numbers.ok())
                return numbers.error;

            InvoiceReads reads;
            if (QString e = readForPlan(firm, shared, session, in, checked, &reads); !e.isEmpty())
                return e;
            plan = PlanInvoice(in, checked, reads, numbers,
                               {session.firmBranch, session.amountDecimals, QDateTime::currentDateTime()});
            const Booked booked = BookInvoice(firm, shared, plan, {session.amountDecimals, in.beforeStep});
            if (booked.stop == Booked::Stop::SlipBilled)
                stop = refusal(booked.error);
            if (!booked.error.isEmpty())
                return booked.error;
            // Its log row goes with the invoice, in the same commit.
            writeUserLog(firm, session.currentUserCode, u"FATURA"_s,
                         h.title.left(20) + u' ' + h.series + u'-' + h.number, u"YENİ KAYIT"_s,
                         moneyParam(Money::fromInt(numbers.key)), h.accountCode,
                         moneyParam(ToMoney(in.grandTotalShown)));
            return QString();
        });

    if (stop)
        return *stop;
    if (!failed.isEmpty()) {
        InvoiceSaveResult r;
        r.kind = Kind::Failed;
        r.message = failed;
        return r;
    }
    InvoiceSaveResult r;
    r.message = savedMessage();
    r.key = numbers.key;
    r.first = numbers.first;
    r.warnings = plan.warnings;
    if (h.mode == DocumentMode::Sales && !in.corrected)
        r.notice = salesNotice(session, plan.header, int(checked.lines.size()), in.grandTotalShown);
    if (r.notice)
        SendSms(session, r.notice->recipients, r.notice->text, 0);
    return r;
}

} // namespace zepo::invoices

namespace zepo::invoices {

QString noLinesMessage()
{
    return u"Fatura Satırlarını Girin."_s;
}

SaveCheck CheckInvoiceBeforeSave(const SaveCheckInput &in)
{
    SaveCheck out;
    out.header = in.header;
    out.lines = in.lines;
    InvoiceHeader &h = out.header;
    if (h.accountCode.isEmpty() || h.title.isEmpty()) {
        out.refusal = InvoiceRefusal {{}, Icon::None, {}, InvoiceRefusal::Focus::AccountCode};
        return out;
    }
    const auto clean = [](QString text) { return text.remove(u'\'').remove(u'\r').trimmed(); };
    h.note = clean(h.note);
    h.title = clean(h.title);
    h.address = clean(h.address);
    for (int row = 1; row <= out.lines.count();) {
        out.lines.setText(row, line_col::Description, clean(out.lines.text(row, line_col::Description)));
        if (!out.lines.money(row, line_col::Quantity).isZero()) {
            ++row;
            continue;
        }
        if (out.lines.count() == 1) {
            out.lines.clear();
            out.addEmptyLine = true;
            out.refusal = InvoiceRefusal {noLinesMessage(), Icon::Critical, u"Mesaj"_s};
            return out;
        }
        out.lines.removeLine(row);
    }
    if (!in.correction) {
        QString error;
        const bool taken = IsDuplicateNumber(in.firm, {h.mode, h.series, h.number, h.accountCode}, &error);
        if (!error.isEmpty() || taken) {
            out.refusal
                = InvoiceRefusal {taken ? duplicateNumberMessage() : error, Icon::Critical, u"UYARI"_s};
            return out;
        }
    }
    if (in.risk)
        if ((out.refusal = in.risk(out.lines)))
            return out;

    PaymentChoice &p = out.payment;
    p.discountBoxShown = in.discountTotal.isZero();
    p.ticksCleared = in.slipPanelShown || in.parameterB3 == 0;
    p.dueDate = h.date;
    const NamedRow account
        = in.shared.selectRow(u"musteri"_s, {{u"musterino"_s, h.accountCode}}, {u"banka"_s});
    if (account.found) {
        p.termDays = int(ToMoney(account.value(u"banka"_s)).wholePart());
        p.dueDate = h.date.addDays(*p.termDays);
    }
    if (in.correction && in.stored) {
        const InvoiceHeader &s = *in.stored;
        if (s.dueDate.isValid() && s.dueDate != QDate(2000, 1, 1)) {
            p.dueDate = s.dueDate;
            p.termDays = int(h.date.daysTo(s.dueDate));
        }
        if (s.paidAtOnce && *s.paidAtOnce > Money::fromInt(1)) {
            p.kind = PaymentKind::Cash;
            p.paid = *s.paidAtOnce;
        } else if (s.paidAtOnce && *s.paidAtOnce < Money()) {
            p.kind = PaymentKind::BankOrCard;
            p.paid = -*s.paidAtOnce;
        }
    }
    return out;
}

} // namespace zepo::invoices
