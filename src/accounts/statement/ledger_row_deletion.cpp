#include "accounts/statement/ledger_row_deletion.h"

#include "core/db/params.h"
#include "accounts/entry/entry.h"
#include "accounts/statement/statement.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/routines.h"
#include "core/sms/sms_scenarios.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "postings/ledger_journal.h"

namespace zepo {

namespace {

bool startsWithAny(const QString &code, std::initializer_list<const char *> heads)
{
    for (const char *h : heads)
        if (code.startsWith(QString::fromUtf8(h)))
            return true;
    return false;
}

} // namespace

LedgerRowSelection ledgerRowSelectionOf(const StatementRow &r)
{
    LedgerRowSelection s;
    s.id = r.id;
    s.date = r.date;
    s.description = r.description;
    s.quantity = r.quantity;
    s.debit = r.debitOrZero();
    s.credit = r.creditOrZero();
    s.amount = r.amount.value_or(Money());
    s.code = r.code;
    s.due = r.due;
    s.posting = r.posting.value_or(Money());
    s.invoiceKey = r.invoiceKey.value_or(Money());
    s.carryOver = r.carryOver;
    return s;
}

DeletionSession DeletionSession::of(Session &session, const QDateTime &now)
{
    DeletionSession s;
    s.firm = session.firmConnection;
    s.shared = session.sharedConnection;
    s.firmLocked = session.firmLocked;
    s.rightAccountScreen = session.rightAccountScreen;
    // The right that lets a user book a slip without cash is the delete right; every user, the
    // head office's included, needs it here.
    s.rightDelete = mayPostWithoutCash(session) ? 1 : 0;
    s.rightEdit = session.rightEdit;
    s.firmBranch = session.firmBranch;
    s.firmCode = session.firmCode;
    s.userCode = session.currentUserCode;
    s.closedPeriodDate = session.closedPeriodDate;
    s.amountDecimals = session.amountDecimals;
    s.smsOnAccountDelete = session.smsOnAccountDelete;
    s.now = now;
    Session *own = &session;
    s.sendSms = [own](const QString &numbers, const QString &text) { SendSms(*own, numbers, text, 0); };
    return s;
}

void sendDeletionNotice(const DeletionSession &s, const LedgerPass &p, const QString &currencyMark)
{
    if (s.smsOnAccountDelete != -1)
        return;
    // A vehicle's collection tells its own way.
    if (p.parts.at(1) == QStringLiteral("G") && p.parts.at(2) == QStringLiteral("NK")
        && p.parts.at(8) == vehicleLedgerOrigin)
        return;
    noticeByScenario(s.firm, smsScenario::accountDelete, s.now, [&](const QString &numbers) {
        if (!s.sendSms)
            return;
        const QString text = s.firmCode + QStringLiteral(" CH ") + p.firmTitle.left(15) + QLatin1Char(' ')
            + formatShortDate(p.row.date) + QLatin1Char(' ') + p.row.description.left(90) + QLatin1Char(' ')
            + p.row.rowAmount().format(s.amountDecimals) + currencyMark
            + (p.row.debit > Money() ? QStringLiteral(" Cari Borcu ") : QStringLiteral(" Cari Alacağı "))
            + QStringLiteral("Silindi! Kd:") + s.userCode;
        s.sendSms(numbers, text);
    });
}

namespace {

void refuse(const QString &text, const QString &title, Icon icon = Icon::Critical)
{
    say(text, icon, title);
}

LedgerCommandResult refused(const QString &text, const QString &title)
{
    refuse(text, title);
    return {LedgerCommandOutcome::Refused, text, false, {}};
}

// The invoice is gone: its rows on this account go without questions.
LedgerCommandResult removeOrphanInvoiceRows(const LedgerRowSelection &row, const StatementScreen &screen,
                                            const DeletionSession &s)
{
    const QString error = transact(s.shared, [&]() -> QString {
        postings::LedgerJournal ledger(s.shared, s.amountDecimals);
        if (QString e = ledger.removeDocument(row.code, screen.account); !e.isEmpty())
            return e;
        return ledger.resum(screen.account);
    });
    if (!error.isEmpty()) {
        refuse(error, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Failed, error, true, screen.account};
    }
    // Rows gone without a question still leave a trace of who removed them.
    writeUserLog(s.firm, s.userCode, QStringLiteral("CARİ İŞLEMLER"),
                 formatShortDate(row.date) + QLatin1Char(' ') + row.description, QStringLiteral("SİL"),
                 moneyParam(row.posting), screen.account, moneyParam(row.amount));
    return {LedgerCommandOutcome::OrphansRemoved, {}, true, screen.account};
}

} // namespace

LedgerPass ledgerPassOf(const LedgerRowSelection &row, const StatementScreen &screen,
                        const DeletionSession &s)
{
    LedgerPass p;
    p.row = row;
    p.account = screen.account;
    p.firmTitle = screen.firmTitle;
    p.parts = LedgerCodeParts::of(row.code);
    p.identity.id = row.id;
    p.identity.kayitno = row.posting;
    p.identity.belge = row.code;
    p.identity.account = screen.account;
    p.identity.amount = row.amount;
    p.identity.dueDate = row.due;
    p.amountDecimals = s.amountDecimals;
    p.userCode = s.userCode;
    return p;
}

LedgerCommandResult DeleteLedgerRow(const LedgerRowSelection &row, const StatementScreen &screen,
                                    const DeletionSession &s)
{
    const LedgerCommandResult ignored;
    const QString &code = row.code;
    if (s.firmLocked == 1)
        return ignored;
    if (row.carryOver || s.rightAccountScreen == 0 || code.size() < 3)
        return ignored;
    if (screen.account == QStringLiteral("00001") && s.firmBranch.size() > 2
        && startsWithAny(code, {"Ç-ST", "G-ST"}) && !row.description.startsWith(s.firmBranch))
        return refused(QStringLiteral("Mal Alım-Satım İşlemlerini İlgili Firmadan Siliniz!"),
                       QStringLiteral("Uyarı"));
    // Every user, the head office's included, needs the right and the statement on the screen.
    if (!screen.statementView || s.rightDelete != 1 || screen.account.isEmpty())
        return ignored;
    if (row.date.isValid() && row.date <= s.closedPeriodDate)
        return refused(QStringLiteral("Kesinleştirme Yapılmış Hesaplarda Silme Yapılmaz!"),
                       QStringLiteral("Uyarı"));
    const LedgerPass pass = ledgerPassOf(row, screen, s);
    if (startsWithAny(code, {"Ç-ÇK", "G-ÇK"})) {
        bool processed = false;
        if (const QString e = chequeProcessed(s.shared, pass, &processed); !e.isEmpty()) {
            refuse(e, QStringLiteral("Uyarı"));
            return {LedgerCommandOutcome::Failed, e, false, {}};
        }
        if (processed)
            return refused(QStringLiteral("İşlem Yapılan Çek Silinemez!"), QStringLiteral("UYARI"));
    }
    if (isInvoiceRowCode(code)) {
        const Money number = ToMoney(code.mid(5).trimmed());
        const Scalar invoice = s.firm.scalar(QStringLiteral("SELECT count(*) FROM datalar WHERE evr = ?"),
                                             {moneyParam(number)});
        if (!invoice.ok()) {
            refuse(invoice.error, QStringLiteral("Uyarı"));
            return {LedgerCommandOutcome::Failed, invoice.error, false, {}};
        }
        if (invoice.toInt() > 0)
            return refused(QStringLiteral("Fatura Bölümünden İptal Ediniz"), QStringLiteral("Uyarı"));
        return removeOrphanInvoiceRows(row, screen, s);
    }
    if (row.invoiceKey > Money())
        return refused(QStringLiteral("Önce Faturasını İptal Ediniz"), QStringLiteral("Uyarı"));
    if (startsWithAny(code, {"Ç-TK-", "G-TK-"}))
        return ignored;
    if (!screen.accountLoaded || screen.gridRows < 3 || screen.blankRowSelected)
        return ignored;
    // A row changed elsewhere since the load is not worth three questions; the unit checks again.
    const NamedRow onFile = s.shared.selectRow(QStringLiteral("evraklar"), {{QStringLiteral("id"), row.id}});
    if (!onFile.ok()) {
        refuse(onFile.error, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Failed, onFile.error, false, {}};
    }
    if (!onFile.found || !pass.identity.matches(onFile.values)) {
        say(ledgerRowChangedText(), Icon::Warning, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Changed, ledgerRowChangedText(), true, screen.account};
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(QStringLiteral("SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"), Answer::No,
                    Icon::Warning))
            return {LedgerCommandOutcome::Declined, {}, false, {}};

    if (const auto stop = refusalOfOrigin(pass.parts))
        return refused(stop->first, stop->second);
    PassReport report;
    const QString error = postAcross(s.firm, s.shared, [&](const Database &firm, const Database &shared) {
        return removeLedgerPosting(firm, shared, pass, &report);
    });
    if (report.changed) {
        say(ledgerRowChangedText(), Icon::Warning, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Changed, ledgerRowChangedText(), true, screen.account};
    }
    if (!error.isEmpty()) {
        refuse(QStringLiteral("Kayıt Silinemedi! ") + error, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Failed, error, false, {}};
    }
    logLedgerDeletion(s.firm, pass);
    dataEvents().tellPostingBooked(report.undone);
    sendDeletionNotice(s, pass, screen.currencyMark);
    return {LedgerCommandOutcome::Deleted, {}, true, screen.account};
}

} // namespace zepo
