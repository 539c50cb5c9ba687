#include "ops/daily/operation_posting.h"

#include "core/data_events.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/schema/catalog.h"
#include "core/services.h"
#include "core/user_log.h"
#include "core/wait_window.h"
#include "postings/card_movements.h"
#include "postings/ledger_row_code.h"

namespace zepo::ops {

using namespace Qt::StringLiterals;
using postings::PostingOutcome;

namespace {

const QString page = u"ARAÇ OPERASYON"_s;

struct VehicleCard
{
    qint64 no = 0;
    QString code, plate;
    QString withholding; // vda, as stored
};

std::optional<VehicleCard> vehicleCard(const Database &firm, Money no, QString *error)
{
    const Rows rows = firm.rows(
        u"SELECT \"no\", kod, plaka, vda FROM arac WHERE \"no\" = ? ORDER BY \"no\""_s, {moneyParam(no)});
    if (!rows.ok())
        *error = rows.error;
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    return VehicleCard {ToMoney(r.at(0)).wholePart(), r.at(1).toString(), r.at(2).toString(),
                        r.at(3).toString()};
}

QString dayText(const QDate &day)
{
    return day.toString(u"dd/MM/yyyy"_s);
}

// The rows of one run, operation by operation, into one draft.
class DayDraft
{
public:
    DayDraft(const Session &session, const QDate &day, qint64 base, int gridRows)
        : m_session(session)
        , m_day(day)
        , m_base(base)
        , m_gridRows(gridRows)
    {
        m_draft.number = PostingNo(base);
        m_draft.date = day;
        m_draft.kind = u"AR"_s;
    }

    // Grid row i (from 1), not posted yet, of a vehicle still on file.
    std::optional<PostingOutcome> add(int i, const OperationDayRow &r, const VehicleCard &v,
                                      const QString &currency)
    {
        const PostingNo n(m_base + i);
        const PostingNo m(m_base + m_gridRows + 1 + i);
        const bool hired = !r.hireAccount.isEmpty() && !r.hireAccountTitle.isEmpty();
        addVehicleRow(r, v, n);
        const LedgerRowCode debit
            = LedgerRowCode::make({u"Ç"_s, u"AR"_s, n, hired ? LedgerCodeField(m) : LedgerCodeField(0), n,
                                   r.account, v.withholding, u"ARAC"_s, n});
        if (!debit.ok())
            return refusal(i, debit.error);
        postings::LedgerRow l = ledgerBase(r, r.account, r.accountTitle, debit.text, n);
        l.direction = MovementDirection::Cikan;
        l.amount = l.price = r.amount;
        l.quantity = Money::fromInt(1);
        l.stockCode = v.plate;
        l.rowClass = u"5"_s;
        l.text = r.site.left(20) + u'-' + r.work.left(50);
        l.currency = currency;
        m_draft.ledger << l;
        const QString what = r.accountTitle + u'-' + r.work;
        m_draft.rowLogs << postings::LogLine {dayText(m_day) + u" ARAÇ FİŞ-"_s + what, r.account, r.amount};
        if (r.collected > Money()) {
            if (auto stop = addCollection(i, r, n, currency))
                return stop;
            m_draft.rowLogs << postings::LogLine {dayText(m_day) + u" ARAÇ FİŞ TAHSİLAT-"_s + what, r.account,
                                                  r.collected};
        }
        if (hired)
            return addHire(i, r, v, n, m);
        return std::nullopt;
    }

    // Every customer of the day is summed again, posted before or not.
    void resum(const QString &account)
    {
        if (!m_draft.resummed.contains(account))
            m_draft.resummed << account;
    }

    postings::PostingDraft finish()
    {
        // Each vehicle summed once, after all its rows.
        if (!m_vehicles.isEmpty())
            m_draft.otherWrites << postings::OtherWrite {true, [vehicles = m_vehicles](const Database &db) {
                                                             QString e;
                                                             for (qint64 no : vehicles)
                                                                 if (!recalcVehicleCard(db, no, &e))
                                                                     return e;
                                                             return QString();
                                                         }};
        return m_draft;
    }

private:
    static PostingOutcome refusal(int i, const QString &message)
    {
        return PostingOutcome::refused(i, message, Icon::Critical, u"Uyarı"_s);
    }

    postings::LedgerRow ledgerBase(const OperationDayRow &r, const QString &account, const QString &title,
                                   const QString &code, PostingNo posting) const
    {
        postings::LedgerRow l;
        l.date = m_day;
        l.slipNumber = r.voucher;
        l.secondSlip = r.start + u'-' + r.end;
        l.project = r.plate;
        l.branch = m_session.firmBranch;
        l.accountCode = account;
        l.title = l.contactName = title;
        l.code = code;
        l.posting = posting;
        return l;
    }

    void addVehicleRow(const OperationDayRow &r, const VehicleCard &v, PostingNo n)
    {
        const QVariant zero = moneyParam(Money());
        const QVariantMap row {
            {u"tarih"_s, dayParam(m_day)},
            {u"fis"_s, r.voucher},
            {u"ack"_s, r.accountTitle.left(20) + u" - "_s + r.site.left(30) + u" - "_s + r.work.left(100)},
            {u"kod"_s, v.code},
            {u"plaka"_s, r.plate},
            {u"islem"_s, u"ÇALIŞMA"_s},
            {u"fiyat"_s, moneyParam(r.amount)},
            {u"tutar"_s, moneyParam(r.amount)},
            {u"miktar"_s, moneyParam(Money::fromInt(1))},
            {u"kno"_s, n.bound()},
            {u"cari_kno"_s, n.bound()},
            {u"gg_kno"_s, n.bound()},
            {u"ano"_s, moneyParam(Money::fromInt(v.no))},
            {u"mno"_s, zero},
            {u"s1"_s, zero},
            {u"fatura_kno"_s, zero},
            {u"faturad_kno"_s, zero},
            {u"b1"_s, u"-"_s},
            {u"fis_kno"_s, moneyParam(Money::fromInt(r.id))}};
        m_draft.otherWrites << postings::OtherWrite {
            true, [row, id = r.id, n](const Database &db) -> QString {
                if (const ExecResult done = db.insertRow(schema::table(u"arachareket"_s), row); !done)
                    return done.error;
                const ExecResult link = db.exec(u"UPDATE arac_operasyon SET fatura_kno = 0, "
                                                u"faturad_kno = 0, cari_kno = ? WHERE id = ?"_s,
                                                {n.bound(), id});
                return link ? QString() : link.error;
            }};
        if (!m_vehicles.contains(v.no))
            m_vehicles << v.no;
    }

    std::optional<PostingOutcome> addCollection(int i, const OperationDayRow &r, PostingNo n,
                                                const QString &currency)
    {
        const LedgerRowCode code
            = LedgerRowCode::make({u"G"_s, u"NK"_s, n, 0, 0, r.account, 0, u"ARAC"_s, n});
        if (!code.ok())
            return refusal(i, code.error);
        postings::LedgerRow l = ledgerBase(r, r.account, r.accountTitle, code.text, n);
        l.direction = MovementDirection::Giren;
        l.amount = r.collected;
        l.rowClass = u"2"_s;
        l.text = u"TAHSİLAT -"_s + r.site.left(20) + u" - "_s + r.work.left(50);
        l.currency = currency;
        m_draft.ledger << l;
        // Money collected always lands in a cash book, the TL one unless "$" or "€".
        postings::CashRow cash;
        cash.book = postings::cashBookOf(currency);
        cash.direction = MovementDirection::Giren;
        cash.amount = r.collected;
        cash.zeroText = cash.balanceText = u"0"_s;
        cash.slipNumber = r.voucher;
        cash.text
            = u"FİŞ-"_s + r.accountTitle.left(30) + u" -"_s + r.site.left(40) + u" -"_s + r.work.left(50);
        cash.operation = u"Operasyon"_s;
        cash.branch = m_session.firmBranch;
        cash.date = m_day;
        cash.time = now();
        cash.moneyRow = n;
        m_draft.cash << cash;
        return std::nullopt;
    }

    std::optional<PostingOutcome> addHire(int i, const OperationDayRow &r, const VehicleCard &v, PostingNo n,
                                          PostingNo m)
    {
        const LedgerRowCode code
            = LedgerRowCode::make({u"G"_s, u"GG"_s, m, 0, m, r.hireAccount, v.withholding, u"ARAC"_s, n});
        if (!code.ok())
            return refusal(i, code.error);
        postings::LedgerRow l = ledgerBase(r, r.hireAccount, r.hireAccountTitle, code.text, m);
        l.slipNumber = r.hireVoucher;
        l.direction = MovementDirection::Giren;
        l.amount = l.price = r.hireAmount;
        l.quantity = Money::fromInt(1);
        l.stockCode = m_session.transportExpenseCode;
        l.rowClass = u"5"_s;
        l.text = r.site.left(20) + u'-' + r.work.left(50);
        l.currency = u"TL"_s;
        m_draft.ledger << l;
        resum(r.hireAccount);

        postings::IncomeExpenseRow e;
        e.cardCode = m_session.transportExpenseCode;
        e.cardName = u"ARAÇ KİRA GİDERLERİ"_s;
        e.kind = u"GİDER"_s;
        e.amount = r.hireAmount;
        e.date = m_day;
        e.slipNumber = r.voucher;
        e.text = r.plate + u'-' + r.accountTitle.left(20) + u" - "_s + r.site.left(20) + u'-'
            + r.hireAccountTitle.left(20);
        e.posting = m;
        e.accountPosting = m;
        e.code = u"0-"_s + m.text() + u'-' + m.text() + u"-ARAC"_s;
        e.project = r.plate;
        e.bankCode = r.hireAccount;
        e.bankName = r.hireAccountTitle.left(50);
        m_draft.otherWrites << postings::incomeExpenseWrite(e);
        return std::nullopt;
    }

    const Session &m_session;
    QDate m_day;
    qint64 m_base;
    int m_gridRows;
    postings::PostingDraft m_draft;
    QList<qint64> m_vehicles;
};

// The draft of the run, read inside its unit: rows another workstation posted meanwhile are
// left out, a vehicle card gone by now refuses the run.
postings::DraftOrStop draftOfDay(const Session &session, const QDate &day, const QList<OperationDayRow> &rows,
                                 qint64 base, const Database &firm, const Database &shared)
{
    DayDraft draft(session, day, base, int(rows.size()) + 1);
    QHash<QString, QString> currencies;
    for (int i = 1; i <= rows.size(); ++i) {
        const OperationDayRow &r = rows.at(i - 1);
        draft.resum(r.account);
        const Scalar posted = firm.scalar(u"SELECT cari_kno FROM arac_operasyon WHERE id = ?"_s, {r.id});
        if (!posted.ok())
            return PostingOutcome::failed(posted.error);
        if (!posted.found || ToMoney(posted.value) > Money())
            continue;
        QString error;
        const std::optional<VehicleCard> v = vehicleCard(firm, r.vehicleNo, &error);
        if (!error.isEmpty())
            return PostingOutcome::failed(error);
        if (!v)
            return PostingOutcome::refused(i, u"%1. Satır Plaka Kaydı Bulunamadı!"_s.arg(i), Icon::Critical,
                                           u"Uyarı"_s);
        auto currency = currencies.find(r.account);
        if (currency == currencies.end()) {
            const Scalar sign
                = shared.scalar(u"SELECT sube FROM musteri WHERE musterino = ? ORDER BY id"_s, {r.account});
            if (!sign.ok())
                return PostingOutcome::failed(sign.error);
            currency = currencies.insert(r.account, sign.toString());
        }
        if (std::optional<PostingOutcome> stop = draft.add(i, r, *v, *currency))
            return *stop;
    }
    return draft.finish();
}

} // namespace

PostingOutcome PostDailyOperations(const Session &session, const QDate &day)
{
    if (!askYes(
            u"Seçilen Tarihin Operasyon İşlemleri Muhasebe Hesaplarına İşlenecektir! Onaylıyor Musunuz?"_s,
            Answer::No, Icon::Warning, u"Uyarı"_s))
        return PostingOutcome::refused(0);
    // Gone before any message of the run is shown.
    std::optional<WaitWindow> wait(std::in_place);
    const OperationDay loaded = LoadOperationDay(session, day);
    if (!loaded.error.isEmpty()) {
        wait.reset();
        say(u"Operasyonlar Okunamadı!\n"_s + loaded.error, Icon::Critical, u"Uyarı"_s);
        return PostingOutcome::failed(loaded.error);
    }
    const QList<OperationDayRow> &rows = loaded.rows;
    QString error;
    for (int i = 0; i < rows.size(); ++i) {
        QString refusal;
        if (!vehicleCard(session.firmConnection, rows.at(i).vehicleNo, &error))
            refusal = u"%1. Satır Araç Kartı Bulunamadı."_s.arg(i + 1);
        else if (rows.at(i).accountTitle.isEmpty()
                 && !accountTitle(session.sharedConnection, rows.at(i).account))
            refusal = u"%1. Satır Cari Kartı Bulunamadı."_s.arg(i + 1);
        if (!error.isEmpty() || !refusal.isEmpty())
            wait.reset();
        if (!error.isEmpty()) {
            say(error, Icon::Critical, u"Uyarı"_s);
            return PostingOutcome::failed(error);
        }
        if (!refusal.isEmpty()) {
            say(refusal, Icon::None, QString());
            return PostingOutcome::refused(i + 1, refusal);
        }
    }

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.logPage = page;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::DailyOperations;
    plan.size.rows = int(rows.size()) + 1;
    plan.writesFirm = true;
    const PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            return draftOfDay(session, day, rows, drawn.before.value(u"mhkno"_s), firm, shared);
        });
    wait.reset();
    if (outcome.booked()) {
        dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
        say(u"Operasyon Kaydedildi !"_s, Icon::None, QString());
    } else if (!outcome.message.isEmpty()) {
        say(outcome.message, outcome.icon, outcome.title);
    }
    return outcome;
}

bool amountEditable(const Session &session, const OperationDayRow &row, DayMode mode)
{
    return mode == DayMode::Viewing && row.id > 0 && session.rightDelete == 1 && row.invoiced.isEmpty();
}

bool CorrectOperationAmount(const Session &session, const QDate &day, const OperationDayRow &row,
                            Money amount)
{
    QString account;
    bool deleted = false;
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection,
        [&](const Database &firm, const Database &shared) -> QString {
            const Scalar link = firm.scalar(u"SELECT cari_kno FROM arac_operasyon WHERE id = ?"_s, {row.id});
            if (!link.ok())
                return link.error;
            if (!link.found) {
                deleted = true;
                return u"Kayıt Silinmiş !"_s;
            }
            if (const ExecResult done = firm.exec(u"UPDATE arac_operasyon SET tutar = ? WHERE id = ?"_s,
                                                  {moneyParam(amount), row.id});
                !done)
                return done.error;
            const Money n = ToMoney(link.value);
            if (n <= Money())
                return QString();
            const Rows debit = shared.rows(
                u"SELECT id, musterikodu FROM evraklar WHERE kayitno = ? AND belge LIKE 'Ç-AR-%' ORDER BY id"_s,
                {moneyParam(n)});
            if (!debit.ok())
                return debit.error;
            postings::LedgerJournal journal(shared, session.amountDecimals);
            for (const Row &d : debit) {
                if (QString e
                    = journal.reprice(d.at(0).toLongLong(), MovementDirection::Cikan, amount, amount);
                    !e.isEmpty())
                    return e;
                account = d.at(1).toString();
                if (QString e = journal.resum(account); !e.isEmpty())
                    return e;
            }
            // The vehicle earns what the customer is charged.
            const Rows income = firm.rows(
                u"SELECT DISTINCT ano FROM arachareket WHERE cari_kno = ? AND islem = 'ÇALIŞMA'"_s,
                {moneyParam(n)});
            if (!income.ok())
                return income.error;
            if (const ExecResult done = firm.exec(
                    u"UPDATE arachareket SET fiyat = ?, tutar = ? WHERE cari_kno = ? AND islem = 'ÇALIŞMA'"_s,
                    {moneyParam(amount), moneyParam(amount), moneyParam(n)});
                !done)
                return done.error;
            for (const Row &v : income) {
                QString e;
                recalcVehicleCard(firm, ToMoney(v.at(0)).wholePart(), &e);
                if (!e.isEmpty())
                    return e;
            }
            return QString();
        });
    if (!error.isEmpty()) {
        say(deleted ? error : u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    dataEvents().tellCardChanged(u"arac_operasyon"_s, day.toString(Qt::ISODate));
    WriteUserLog(session, page, dayText(day) + u" FİŞ FİYAT DÜZELTME-"_s + row.accountTitle + u'-' + row.work,
                 u"DÜZELTME"_s, row.id, row.account, moneyParam(amount));
    return true;
}

} // namespace zepo::ops
