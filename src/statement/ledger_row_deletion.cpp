#include "statement/ledger_row_deletion.h"

#include "accounts/entry/entry.h"
#include "accounts/ledger/ledger_row_code.h"
#include "accounts/statement/statement.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/sms/sms_scenarios.h"
#include "core/sms/sms_session.h"
#include "core/user_log.h"
#include "stock/stock_journal.h"

#include <QHash>

namespace zepo {

namespace {

const QString vehicleOrigin = QStringLiteral("ARAC");
const QString tripOrigin = QStringLiteral("NAK");
const QString noOriginHandlerText = QStringLiteral("Bu Kayıt Araç ve Nakliye Bölümünden Silinir!");
const QString changedText
    = QStringLiteral("Kayıt, Liste Yüklendikten Sonra Değiştirilmiş veya Silinmiş! Liste Yenilenecek.");

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

QVariant midnight(const QDate &d)
{
    return QDateTime(d, QTime(0, 0));
}

bool startsWithAny(const QString &code, std::initializer_list<const char *> heads)
{
    for (const char *h : heads)
        if (code.startsWith(QString::fromUtf8(h)))
            return true;
    return false;
}

// The three prices mean nothing once nothing is left of the item.
QString zeroPricesWhenEmpty(const Database &db, const QString &stockCode)
{
    const ExecResult r
        = db.exec(QStringLiteral("UPDATE stok SET \"ortalama alis fiyati\" = ?, \"son alis fiyati\" = ?, "
                                 "\"ortalama satis\" = ? WHERE stokkodu = ? AND \"kalan mik\" = ?"),
                  {money(Money()), money(Money()), money(Money()), stockCode, money(Money())});
    return r.ok ? QString() : r.error;
}

QString removeStock(const Database &firm, const Database &shared, const LedgerPass &p)
{
    const QString stockCode = p.parts.at(7);
    stock::StockJournal journal(firm, p.amountDecimals);
    if (QString e = journal.remove({{QStringLiteral("kayitno"), money(p.identity.kayitno)},
                                    {QStringLiteral("stokkodu"), stockCode}});
        !e.isEmpty())
        return e;
    if (QString e = zeroPricesWhenEmpty(firm, stockCode); !e.isEmpty())
        return e;
    if (firm.sameDatabase(shared))
        return {};
    // The fuel mirror at the head office: "X-n-0-0-account-code-0-n", the other way round.
    const Rows mirror
        = shared.rows(QStringLiteral("SELECT id, belge, stokkodu FROM evrakstok WHERE kayitno = ?"),
                      {money(p.identity.kayitno)});
    if (!mirror.ok())
        return mirror.error;
    const QString n = p.parts.at(3);
    const QString otherLetter
        = p.parts.at(1) == QStringLiteral("G") ? QStringLiteral("Ç") : QStringLiteral("G");
    stock::StockJournal mirrorJournal(shared, p.amountDecimals);
    for (const Row &r : mirror) {
        const QStringList f = r.value(1).toString().split(QLatin1Char('-'));
        if (f.size() != 8 || f[0] != otherLetter || f[1] != n || f[4] != p.account || f[7] != n)
            continue;
        if (QString e = mirrorJournal.remove({{QStringLiteral("id"), r.value(0)}}); !e.isEmpty())
            return e;
        if (QString e = zeroPricesWhenEmpty(shared, r.value(2).toString()); !e.isEmpty())
            return e;
    }
    return {};
}

// Goods corrected on the firm side only: the card by the row's own quantity and amount.
QString removeFirmOnlyGoods(const Database &firm, const LedgerPass &p)
{
    const QString stockCode = p.parts.at(7);
    const stock::Direction direction
        = p.parts.at(1) == QStringLiteral("G") ? stock::Direction::In : stock::Direction::Out;
    stock::StockJournal journal(firm, p.amountDecimals);
    if (QString e = journal.adjust(
            stockCode, stock::StockTotalsChange::of(direction, p.row.quantity, p.row.amount).undone());
        !e.isEmpty())
        return e;
    const ExecResult r = firm.exec(QStringLiteral("DELETE FROM evrakstok WHERE kayitno = ? AND stokkodu = ?"),
                                   {money(p.identity.kayitno), stockCode});
    if (!r.ok)
        return r.error;
    return zeroPricesWhenEmpty(firm, stockCode);
}

// The bank row of the posting; the card gives back what it took only when the row was
// settled at once (transfer 0).
QString removeBankRow(const Database &shared, const LedgerPass &p)
{
    const qint64 kno = p.parts.number(9);
    if (kno <= 0)
        return {};
    const Rows found = shared.rows(
        QStringLiteral("SELECT id, bankakodu, yatan, cekilen, bakiye, transfer FROM bankahareket "
                       "WHERE substr(islem, 1, 4) = ? AND kno = ? ORDER BY id"),
        {QStringLiteral("Cari"), money(Money::fromInt(kno))});
    if (!found.ok())
        return found.error;
    if (found.isEmpty())
        return {};
    const Row &r = found.first();
    const QString bank = r.value(1).toString();
    const Money net = ToMoney(r.value(2)) + ToMoney(r.value(3)) - ToMoney(r.value(4));
    const Money transfer = ToMoney(r.value(5));
    if (const ExecResult d
        = shared.exec(QStringLiteral("DELETE FROM bankahareket WHERE id = ?"), {r.value(0)});
        !d.ok)
        return d.error;
    if (transfer != Money())
        return {};
    const bool payment = p.parts.at(1) == QStringLiteral("Ç");
    const ExecResult u = shared.exec(
        payment ? QStringLiteral(
            "UPDATE bankatanit SET cekilen = COALESCE(cekilen, 0) - ?, bakiye = COALESCE(bakiye, 0) + ? "
            "WHERE bankakodu = ?")
                : QStringLiteral(
                    "UPDATE bankatanit SET yatan = COALESCE(yatan, 0) - ?, bakiye = COALESCE(bakiye, 0) - ? "
                    "WHERE bankakodu = ?"),
        {money(net), money(net), bank});
    if (!u.ok)
        return u.error;
    const Rows card = shared.rows(
        QStringLiteral("SELECT id, yatan, cekilen, bakiye FROM bankatanit WHERE bankakodu = ?"), {bank});
    if (!card.ok())
        return card.error;
    for (const Row &c : card) {
        const ExecResult t = shared.exec(
            QStringLiteral("UPDATE bankatanit SET yatanf = ?, cekilenf = ?, bakiyef = ? WHERE id = ?"),
            {ToMoney(c.value(1)).format(p.amountDecimals), ToMoney(c.value(2)).format(p.amountDecimals),
             ToMoney(c.value(3)).format(p.amountDecimals), c.value(0)});
        if (!t.ok)
            return t.error;
    }
    return {};
}

// A collection of installments gives its amount back to the installments it paid, newest first.
QString reverseInstallments(const Database &firm, const QString &account, Money collected)
{
    const Rows due = firm.rows(
        QStringLiteral("SELECT id, odenen, kalan FROM taksitler WHERE kod = ? ORDER BY tarih DESC, id DESC"),
        {account});
    if (!due.ok())
        return due.error;
    Money reversed;
    for (const Row &r : due) {
        const Money paid = ToMoney(r.value(1));
        if (paid <= Money())
            continue;
        const Money back = reversed + paid <= collected ? paid : collected - reversed;
        if (back > Money()) {
            const ExecResult u
                = firm.exec(QStringLiteral("UPDATE taksitler SET odenen = ?, kalan = ? WHERE id = ?"),
                            {money(paid - back), money(ToMoney(r.value(2)) + back), r.value(0)});
            if (!u.ok)
                return u.error;
        }
        reversed += back;
        if (back < paid)
            break;
    }
    return {};
}

QVariantList dayRange(const QDate &d)
{
    return {midnight(d), midnight(d.addDays(1))};
}

// An endorsed cheque goes back to the portfolio, with the ledger row that received it.
QString reverseEndorsement(const Database &shared, const LedgerPass &p)
{
    const QDate due = p.row.due;
    QVariantList params = dayRange(due);
    params << money(Money::fromInt(p.parts.number(5))) << p.account;
    const ExecResult d = shared.exec(
        QStringLiteral(
            "DELETE FROM cekler WHERE vadetarihi >= ? AND vadetarihi < ? AND kayitno = ? AND musterino = ?"),
        params);
    if (!d.ok)
        return d.error;
    QVariantList find = dayRange(due);
    find << money(Money::fromInt(p.parts.number(9)));
    const Rows received = shared.rows(QStringLiteral("SELECT id, belge FROM cekler WHERE vadetarihi >= ? AND "
                                                     "vadetarihi < ? AND kayitno = ? ORDER BY id"),
                                      find);
    if (!received.ok())
        return received.error;
    if (received.isEmpty())
        return {};
    const Row &cheque = received.first();
    const ExecResult u
        = shared.exec(QStringLiteral("UPDATE cekler SET transfer = ?, ciroedildi = ?, ciromu = ?, tarih2 = ? "
                                     "WHERE id = ?"),
                      {money(Money::fromInt(-1)), QStringLiteral("ÇEK KASADA"), QStringLiteral("ÇEK KASADA"),
                       midnight(QDate(2050, 1, 1)), cheque.value(0)});
    if (!u.ok)
        return u.error;
    const Money receivedPosting = ToMoney(SplitLedgerCode(cheque.value(1).toString(), 4).value(1));
    const Rows ledger = shared.rows(QStringLiteral("SELECT id FROM evraklar WHERE kayitno = ? ORDER BY id"),
                                    {money(receivedPosting)});
    if (!ledger.ok())
        return ledger.error;
    if (ledger.isEmpty())
        return {};
    const ExecResult l = shared.exec(QStringLiteral("UPDATE evraklar SET transfer = ? WHERE id = ?"),
                                     {money(Money::fromInt(-1)), ledger.first().value(0)});
    return l.ok ? QString() : l.error;
}

// The cheque of a cheque row: by its number, date, account and cheque number, since kayitno
// alone also holds numbers of another counter.
Rows chequeOf(const Database &shared, const LedgerPass &p, const QString &chequeNo, const QString &select)
{
    QVariantList params = dayRange(p.row.due);
    params << money(Money::fromInt(p.parts.number(5))) << p.account;
    QString sql
        = select
        + QStringLiteral(
              " FROM cekler WHERE vadetarihi >= ? AND vadetarihi < ? AND kayitno = ? AND musterino = ?");
    if (!chequeNo.isEmpty()) {
        sql += QStringLiteral(" AND \"cek no\" = ?");
        params << chequeNo;
    }
    return shared.rows(sql, params);
}

QString removeCheque(const Database &shared, const LedgerPass &p, const QString &chequeNo)
{
    const Rows ids = chequeOf(shared, p, chequeNo, QStringLiteral("SELECT id"));
    if (!ids.ok())
        return ids.error;
    for (const Row &r : ids)
        if (const ExecResult d = shared.exec(QStringLiteral("DELETE FROM cekler WHERE id = ?"), {r.value(0)});
            !d.ok)
            return d.error;
    return {};
}

QString removeCash(const Database &shared, const LedgerPass &p)
{
    // A slip without cash carries 0 here, as do other rows of no posting.
    const qint64 cashRow = p.parts.number(9);
    if (cashRow <= 0)
        return {};
    for (const char *book : {"kasa", "dolar", "euro"}) {
        const ExecResult d = shared.exec(
            QStringLiteral("DELETE FROM %1 WHERE kasakayitno = ?").arg(QString::fromLatin1(book)),
            {money(Money::fromInt(cashRow))});
        if (!d.ok)
            return d.error;
    }
    return {};
}

} // namespace

LedgerRowSelection LedgerRowSelection::of(const StatementRow &r)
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
    s.amountDecimals = int(session.amountDecimals.wholePart());
    s.smsOnAccountDelete = session.smsOnAccountDelete;
    s.now = now;
    Session *own = &session;
    s.sendSms = [own](const QString &numbers, const QString &text) { SendSms(*own, numbers, text, 0); };
    return s;
}

bool isInvoiceRowCode(const QString &code)
{
    return code.startsWith(QStringLiteral("FTR")) || code.startsWith(QLatin1Char('S'))
        || code.startsWith(QLatin1Char('A'));
}

qint64 LedgerCodeParts::number(int n) const
{
    return ToMoney(at(n)).wholePart();
}

LedgerCodeParts LedgerCodeParts::of(const QString &code)
{
    return LedgerCodeParts {SplitLedgerCode(code, LedgerRowCode::FieldCount)};
}

NamedHooks<QString(const Database &, const Database &, const LedgerPass &, OriginStep *)> &
ledgerOriginHandlers()
{
    static NamedHooks<QString(const Database &, const Database &, const LedgerPass &, OriginStep *)> h;
    return h;
}

QString removeLedgerPosting(const Database &firm, const Database &shared, const LedgerPass &p,
                            PassReport *report)
{
    *report = {};
    const NamedRow stored
        = shared.selectRow(QStringLiteral("evraklar"), {{QStringLiteral("id"), p.identity.id}});
    if (!stored.ok())
        return stored.error;
    if (!stored.found || p.identity.id == 0 || !p.identity.matches(stored.values)) {
        report->changed = true;
        return changedText;
    }
    const QString kind = p.parts.at(2);
    const QString origin = p.parts.at(8);
    if (origin == vehicleOrigin || origin == tripOrigin) {
        OriginStep step = OriginStep::GoOn;
        const std::optional<QString> e = ledgerOriginHandlers().call(origin, firm, shared, p, &step);
        if (!e)
            return noOriginHandlerText;
        if (!e->isEmpty())
            return *e;
        if (step == OriginStep::Done)
            return {};
    }

    QString error;
    if (stored.value(QStringLiteral("stokismi")).toString().startsWith(transferRowPrefix)) {
        // Both rows of the transfer, and nothing of another posting.
        const QString other = p.parts.at(6);
        const ExecResult d = shared.exec(
            QStringLiteral("DELETE FROM evraklar WHERE substr(stokismi, 1, 8) = ? AND kayitno = ? "
                           "AND musterikodu IN (?, ?)"),
            {transferRowPrefix, money(p.identity.kayitno), p.account, other});
        if (!d.ok)
            return d.error;
        if (!recalcCustomerBalances(shared, other, &error)
            || !recalcCustomerBalances(shared, p.account, &error))
            return error;
        return {};
    }
    if (const ExecResult d
        = shared.exec(QStringLiteral("DELETE FROM evraklar WHERE id = ?"), {p.identity.id});
        !d.ok)
        return d.error;
    // Goods taken back carry no amount.
    if (kind == QStringLiteral("TKI"))
        return {};

    // A corrected row of a shift close keeps the stock and expense side the shift wrote, as
    // the save of its correction writes none.
    const bool keepsGoodsSide
        = p.correction && stored.value(QStringLiteral("nevi1")).toString() == QStringLiteral("VRD");
    QString e;
    if (kind == QStringLiteral("GG")) {
        if (!keepsGoodsSide) {
            const ExecResult d
                = firm.exec(QStringLiteral("DELETE FROM masrafhareketi WHERE kayitno = ? AND masrafkodu = ?"),
                            {money(Money::fromInt(p.parts.number(5))), p.parts.at(7)});
            if (!d.ok)
                e = d.error;
        }
    } else if (kind == QStringLiteral("HL")) {
        e = removeFirmOnlyGoods(firm, p);
    } else if (kind == QStringLiteral("ÇC")) {
        e = reverseEndorsement(shared, p);
    } else if (kind == QStringLiteral("ÇK")) {
        e = removeCheque(shared, p, stored.value(QStringLiteral("cekno")).toString());
    } else if (kind == QStringLiteral("ST")) {
        if (!keepsGoodsSide)
            e = removeStock(firm, shared, p);
    } else if (kind == QStringLiteral("NK")) {
        if (p.parts.at(7) == QStringLiteral("007")) {
            e = removeBankRow(shared, p);
        } else {
            e = removeCash(shared, p);
            if (e.isEmpty() && p.parts.at(7) == QStringLiteral("006") && p.parts.at(1) == QStringLiteral("G"))
                e = reverseInstallments(firm, p.account, ToMoney(stored.value(QStringLiteral("tutar"))));
        }
    }
    if (!e.isEmpty())
        return e;
    if (!recalcCustomerBalances(shared, p.account, &error))
        return error;
    return {};
}

void logLedgerDeletion(const Database &firm, const LedgerPass &p)
{
    const bool transfer = p.row.description.startsWith(transferRowPrefix);
    writeUserLog(firm, p.userCode, QStringLiteral("CARİ İŞLEMLER"),
                 formatShortDate(p.row.date) + QLatin1Char(' ') + p.row.description, QStringLiteral("SİL"),
                 money(p.identity.kayitno), p.account, money(transfer ? p.row.rowAmount() : p.row.amount));
}

void sendDeletionNotice(const DeletionSession &s, const LedgerPass &p, const QString &currencyMark)
{
    if (s.smsOnAccountDelete != -1)
        return;
    // A vehicle's collection tells its own way.
    if (p.parts.at(1) == QStringLiteral("G") && p.parts.at(2) == QStringLiteral("NK")
        && p.parts.at(8) == vehicleOrigin)
        return;
    const QList<SmsScenarioRow> rows = activeSmsScenarios(s.firm, smsScenario::accountDelete);
    if (rows.isEmpty())
        return;
    const SmsScenarioRow &scenario = rows.first();
    if (!withinSendingWindow(scenario.start, scenario.end, s.now.time()))
        return;
    const QString numbers = scenarioRecipients(scenario);
    if (!numbers.isEmpty() && s.sendSms) {
        const QString text = s.firmCode + QStringLiteral(" CH ") + p.firmTitle.left(15) + QLatin1Char(' ')
            + formatShortDate(p.row.date) + QLatin1Char(' ') + p.row.description.left(90) + QLatin1Char(' ')
            + p.row.rowAmount().format(s.amountDecimals) + currencyMark
            + (p.row.debit > Money() ? QStringLiteral(" Cari Borcu ") : QStringLiteral(" Cari Alacağı "))
            + QStringLiteral("Silindi! Kd:") + s.userCode;
        s.sendSms(numbers, text);
    }
    stampSmsScenario(s.firm, scenario.id, s.now);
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
        const ExecResult d
            = s.shared.exec(QStringLiteral("DELETE FROM evraklar WHERE belge = ? AND musterikodu = ?"),
                            {row.code, screen.account});
        if (!d.ok)
            return d.error;
        QString e;
        return recalcCustomerBalances(s.shared, screen.account, &e) ? QString() : e;
    });
    if (!error.isEmpty()) {
        refuse(error, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Failed, error, true, screen.account};
    }
    // Rows gone without a question still leave a trace of who removed them.
    writeUserLog(s.firm, s.userCode, QStringLiteral("CARİ İŞLEMLER"),
                 formatShortDate(row.date) + QLatin1Char(' ') + row.description, QStringLiteral("SİL"),
                 money(row.posting), screen.account, money(row.amount));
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

std::optional<std::pair<QString, QString>> refusalOfOrigin(const LedgerCodeParts &parts)
{
    const QString dir = parts.at(1), kind = parts.at(2), origin = parts.at(8);
    if (dir == QStringLiteral("G") && kind == QStringLiteral("ST") && origin == tripOrigin)
        return std::pair {QStringLiteral("Lütfen Seferin Girişinden İptal Ediniz!"), QStringLiteral("UYARI")};
    if (dir == QStringLiteral("G") && kind == QStringLiteral("AR") && origin == vehicleOrigin)
        return std::pair {QStringLiteral("Bu Kaydın, Çalışma Fişini Silmeniz Gerekli!"),
                          QStringLiteral("Uyarı")};
    if ((origin == vehicleOrigin || origin == tripOrigin) && !ledgerOriginHandlers().has(origin))
        return std::pair {noOriginHandlerText, QStringLiteral("Uyarı")};
    return std::nullopt;
}

QString chequeProcessed(const Database &shared, const LedgerPass &p, bool *processed, bool *found)
{
    *processed = false;
    if (found)
        *found = false;
    const NamedRow stored = shared.selectRow(
        QStringLiteral("evraklar"), {{QStringLiteral("id"), p.identity.id}}, {QStringLiteral("cekno")});
    if (!stored.ok())
        return stored.error;
    const Rows cheque
        = chequeOf(shared, p, stored.found ? stored.value(QStringLiteral("cekno")).toString() : QString(),
                   QStringLiteral("SELECT transfer"));
    if (!cheque.ok())
        return cheque.error;
    *processed = !cheque.isEmpty() && ToMoney(cheque.first().value(0)) == Money();
    if (found)
        *found = !cheque.isEmpty();
    return {};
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
        const Scalar invoice
            = s.firm.scalar(QStringLiteral("SELECT count(*) FROM datalar WHERE evr = ?"), {money(number)});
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
        say(changedText, Icon::Warning, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Changed, changedText, true, screen.account};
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
        say(changedText, Icon::Warning, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Changed, changedText, true, screen.account};
    }
    if (!error.isEmpty()) {
        refuse(QStringLiteral("Kayıt Silinemedi! ") + error, QStringLiteral("Uyarı"));
        return {LedgerCommandOutcome::Failed, error, false, {}};
    }
    logLedgerDeletion(s.firm, pass);
    sendDeletionNotice(s, pass, screen.currencyMark);
    return {LedgerCommandOutcome::Deleted, {}, true, screen.account};
}

} // namespace zepo
