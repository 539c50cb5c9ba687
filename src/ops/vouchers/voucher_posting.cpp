#include "ops/vouchers/voucher_posting.h"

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
#include "postings/card_movements.h"
#include "postings/ledger_row_code.h"

namespace zepo::ops {

using namespace Qt::StringLiterals;
using postings::PostingOutcome;
namespace K = VoucherLineKind;

namespace {

const QString page = u"ARAÇ SEFER FİŞİ"_s;
// Offsets of the crew slots' numbers in the voucher's block, in the slots' order.
constexpr std::array<int, 5> crewOffsets {1, 3, 9, 5, 7};

// Three times the same question, No by default; any No stops.
bool askedThrice(const QString &question)
{
    for (int i = 0; i < 3; ++i)
        if (!askYes(question, Answer::No, Icon::Warning, u"Uyarı"_s))
            return false;
    return true;
}

bool linePosted(const VoucherLine &l)
{
    return (l.amount > Money() || l.paid > Money()) && !l.code.isEmpty() && l.day().isValid();
}

bool costKind(const QString &kind)
{
    return kind == K::fuel || kind == K::maintenance || kind == K::expense;
}

Money unitPrice(const VoucherLine &l)
{
    return l.quantity > Money() ? l.amount / l.quantity : l.amount;
}

// A crew member's name long enough to be one.
bool named(const VoucherCrewSlot &s)
{
    return s.name.size() > 2;
}

QString crewCode(const Session &session, const QString &name, QString *error)
{
    const Scalar code = session.sharedConnection.scalar(
        u"SELECT kod FROM personeltanit WHERE ad = ? ORDER BY id LIMIT 1"_s, {name});
    *error = code.error;
    return code.found ? code.toString() : QString();
}

class VoucherDraft
{
public:
    VoucherDraft(const Session &session, const VoucherOnScreen &shown, qint64 base)
        : m_session(session)
        , m_shown(shown)
        , m_v(shown.voucher)
        , m_base(base)
    {
        m_draft.number = PostingNo(base);
        m_draft.date = m_v.date;
        m_draft.kind = u"NK"_s;
    }

    std::optional<PostingOutcome> build()
    {
        addTripRows();
        for (int s = 0; s < int(m_v.crew.size()); ++s)
            if (named(m_v.crew.at(s)))
                addCrew(s);
        for (int i = 1; i <= m_v.lines.size(); ++i)
            if (std::optional<PostingOutcome> stop = addLine(i, m_v.lines.at(i - 1)))
                return stop;
        if (m_shown.figures.vehicleCash > Money())
            addCash();
        addHeaderMark();
        return std::nullopt;
    }

    postings::PostingDraft finish()
    {
        m_draft.log = postings::LogLine {
            formatShortDate(m_v.date) + u" MUHASEBELEŞTİRME "_s + m_v.postingCode(), m_v.plate,
            m_shown.figures.remainder, u"YENİ KAYIT"_s, PostingNo(m_v.number)};
        return m_draft;
    }

private:
    PostingNo number(qint64 offset) const { return PostingNo(m_base + offset); }

    void addVehicleRow(const QVariantMap &row)
    {
        m_draft.otherWrites << postings::OtherWrite {
            true, [row](const Database &firm) {
                return firm.insertRow(schema::table(u"arachareket"_s), row, Fit::CutTexts).error;
            }};
    }

    QVariantMap vehicleBase(const QDate &date, PostingNo n) const
    {
        return {{u"tarih"_s, dayParam(date)},
                {u"fis"_s, m_v.postingCode()},
                {u"kod"_s, m_shown.vehicleCode},
                {u"plaka"_s, m_v.plate},
                {u"kno"_s, n.bound()},
                {u"ano"_s, moneyParam(Money::fromInt(m_shown.vehicleNo))},
                {u"miktar"_s, moneyParam(Money::fromInt(1))},
                {u"odeme"_s, u"VADELİ"_s}};
    }

    void addTripRows()
    {
        // The expense the lines bring is booked with the lines themselves, so only the lines
        // that are posted come off the trip's expense.
        Money lines;
        for (const VoucherLine &l : m_v.lines)
            if (costKind(l.kind) && linePosted(l))
                lines += l.amount;
        const Money expense = m_shown.figures.expense - lines;
        QVariantMap income = vehicleBase(m_v.date, number(0));
        income.insert(u"ack"_s, u"GELİR "_s + m_v.route + u' ' + m_v.description.left(50));
        income.insert(u"islem"_s, u"GELİR"_s);
        income.insert(u"fiyat"_s, moneyParam(m_shown.figures.income));
        income.insert(u"tutar"_s, moneyParam(m_shown.figures.income));
        income.insert(u"mno"_s, moneyParam(Money()));
        income.insert(u"b1"_s, m_v.route);
        income.insert(u"s1"_s, moneyParam(Money()));
        income.insert(u"hesap_kno"_s, moneyParam(Money()));
        income.insert(u"hesap_kod"_s, u"0"_s);
        QVariantMap cost = vehicleBase(m_v.date, number(0));
        cost.insert(u"ack"_s, u"MASRAFLAR "_s + m_v.route);
        cost.insert(u"islem"_s, u"MASRAF"_s);
        cost.insert(u"fiyat"_s, moneyParam(expense));
        cost.insert(u"tutar"_s, moneyParam(expense));
        cost.insert(u"mno"_s, number(0).bound());
        cost.insert(u"b1"_s, u"-"_s);
        cost.insert(u"s1"_s, moneyParam(Money()));
        cost.insert(u"hesap_kno"_s, moneyParam(Money()));
        cost.insert(u"hesap_kod"_s, QString());
        addVehicleRow(income);
        addVehicleRow(cost);
    }

    postings::StaffRow staffBase(const QString &code, const QString &name, PostingNo n,
                                 const QString &text) const
    {
        postings::StaffRow r;
        r.staffCode = code;
        r.staffName = name;
        r.branch = u"-"_s;
        r.date = m_v.date;
        r.slipNumber = m_v.postingCode();
        r.text = text;
        r.posting = n;
        r.accountCode = r.accountName = QString();
        return r;
    }

    void addCrew(int slot)
    {
        const VoucherCrewSlot &s = m_v.crew.at(slot);
        const int a = crewOffsets.at(slot);
        const QString text = m_v.plate + u' ' + m_v.route;
        const QString amountText = s.fee.format(m_session.amountDecimals);
        postings::StaffRow accrual = staffBase(s.code, s.name, number(a), text);
        accrual.operation = u"HAKEDİŞ"_s;
        accrual.credit = true;
        accrual.amount = s.fee;
        accrual.amountText = amountText;
        accrual.code = u"G-"_s + number(a).text() + u"-0-0-"_s + s.code;
        m_draft.otherWrites << postings::staffWrite(accrual);
        if (!s.cash)
            return;
        postings::StaffRow paid = staffBase(s.code, s.name, number(a + 1), text);
        paid.operation = u"ÖDEME"_s;
        paid.credit = false;
        paid.amount = s.fee;
        paid.amountText = amountText;
        paid.code = u"Ç-"_s + number(a + 1).text() + u"-0-0-"_s + s.code;
        m_draft.otherWrites << postings::staffWrite(paid);
    }

    std::optional<PostingOutcome> addLine(int i, const VoucherLine &l)
    {
        if (!linePosted(l))
            return std::nullopt;
        const PostingNo k = number(10 + i);
        const bool stock = l.kind == K::stock;
        if (costKind(l.kind) || stock || K::isAccount(l.kind)) {
            if (!K::isAccount(l.kind))
                addLineVehicleRow(l, k);
            // A stock line is the vehicle's and the store's; no account is named on it.
            if (!stock) {
                if (std::optional<PostingOutcome> stop = addLedgerRows(i, l, k))
                    return stop;
                if (!m_draft.resummed.contains(l.code))
                    m_draft.resummed << l.code;
            }
        }
        if (stock)
            addStockOut(l, k);
        if (K::isStaff(l.kind)) {
            const bool collection = l.kind == K::staffCollection;
            postings::StaffRow r = staffBase(l.code, l.name, k, m_v.plate + u' ' + l.text);
            r.operation = l.kind;
            r.credit = collection;
            r.amount = l.amount;
            r.amountText = l.amount.format(m_session.amountDecimals);
            r.code = (collection ? u"G-"_s : u"Ç-"_s) + k.text() + u"-0-0-"_s + l.code;
            m_draft.otherWrites << postings::staffWrite(r);
        }
        return std::nullopt;
    }

    void addLineVehicleRow(const VoucherLine &l, PostingNo k)
    {
        QVariantMap row = vehicleBase(l.day(), k);
        row.insert(u"ack"_s, l.name.left(15) + u'-' + l.text.left(85));
        row.insert(u"islem"_s, l.kind);
        row.insert(u"fiyat"_s, moneyParam(unitPrice(l)));
        row.insert(u"miktar"_s, moneyParam(l.quantity));
        row.insert(u"tutar"_s, moneyParam(l.amount));
        row.insert(u"mno"_s, k.bound());
        row.insert(u"hesap_kno"_s, k.bound());
        row.insert(u"b1"_s, m_v.route);
        row.insert(u"s1"_s, moneyParam(l.km));
        row.insert(u"hesap_kod"_s, l.code);
        row.insert(u"odeme"_s, l.paid.isZero() ? u"VADELİ"_s : u"NAKİT"_s);
        addVehicleRow(row);
    }

    std::optional<PostingOutcome> addLedgerRows(int i, const VoucherLine &l, PostingNo k)
    {
        const bool payment = l.kind == K::accountPayment;
        const LedgerRowCode code
            = LedgerRowCode::make({payment ? u"Ç"_s : u"G"_s, u"NK"_s, k, 0, 0, l.code, 0, u"ARAC"_s, 0});
        if (!code.ok())
            return PostingOutcome::refused(i, code.error, Icon::Critical, u"Uyarı"_s);
        postings::LedgerRow r;
        r.accountCode = l.code;
        r.title = r.contactName = l.name;
        r.date = r.dueDate = l.day();
        r.slipNumber = l.slip;
        r.secondSlip = m_v.postingCode();
        r.direction = payment ? MovementDirection::Cikan : MovementDirection::Giren;
        r.amount = l.amount;
        r.amountText = l.amount.format(m_session.amountDecimals);
        r.code = code.text;
        r.posting = k;
        r.rowClass = u"2"_s;
        r.text = (u"Araç /"_s + l.kind + u' ' + m_v.plate + u' ' + l.text).left(150);
        r.currency = u"TL"_s;
        r.branch = u"0"_s;
        r.project = m_v.plate;
        r.nevi1 = l.kind;
        r.quantity = l.quantity;
        if (l.quantity > Money())
            r.price = l.amount / l.quantity;
        m_draft.ledger << r;
        if (l.paid <= Money() || K::isAccount(l.kind))
            return std::nullopt;
        const LedgerRowCode paidCode
            = LedgerRowCode::make({u"Ç"_s, u"NK"_s, k, 0, 0, l.code, 0, u"ARAC"_s, 0});
        postings::LedgerRow p = r;
        p.direction = MovementDirection::Cikan;
        p.amount = l.paid;
        p.amountText = l.paid.format(m_session.amountDecimals);
        p.code = paidCode.text;
        p.text = (u"Araç / Ödeme-"_s + l.kind + u' ' + m_v.plate + u' ' + l.text).left(150);
        p.quantity = p.price = Money();
        m_draft.ledger << p;
        return std::nullopt;
    }

    void addStockOut(const VoucherLine &l, PostingNo k)
    {
        stock::StockRow r;
        r.stockCode = l.code;
        r.stockName = l.name;
        r.direction = stock::Direction::Out;
        r.quantity = l.quantity;
        r.price = unitPrice(l);
        r.value = l.amount;
        r.date = QDateTime(l.day(), QTime(0, 0));
        r.documentNo = m_v.postingCode();
        r.description = u"ARAÇ - "_s + QString::number(m_v.number).left(30) + u"- "_s + l.text.left(50);
        r.code = stock::StockRowCode::busTripVoucher();
        r.postingNo = k.value();
        r.dispatchNo = r.invoiceNo = u"-"_s;
        r.priceText = r.valueText = u"0"_s;
        m_draft.stock << postings::StockPosting {r};
    }

    void addCash()
    {
        postings::CashRow c;
        c.book = postings::cashBookOf(u"TL"_s);
        c.direction = MovementDirection::Giren;
        c.amount = m_shown.figures.vehicleCash;
        c.zeroText = u"0"_s;
        c.balanceText = u"Araç Tahsilat"_s;
        c.slipNumber = m_v.postingCode();
        c.text = u"Araç Nakiti "_s + m_v.plate + u'-' + m_v.route;
        c.operation = u"Araç Tahsilat"_s;
        c.branch = m_shown.cashBox;
        c.date = m_v.date;
        c.time = now();
        // Shares the number of line 1's rows.
        c.moneyRow = number(11);
        c.source = u"KASA"_s;
        m_draft.cash << c;
    }

    void addHeaderMark()
    {
        const QString fis = QString::number(m_v.number);
        const qint64 vehicle = m_shown.vehicleNo;
        m_draft.otherWrites << postings::OtherWrite {true, [fis, vehicle](const Database &firm) -> QString {
                                                         const ExecResult done = firm.exec(
                                                             u"UPDATE arac_operasyon SET kira_kod = 'SFR' "
                                                             u"WHERE fis = ? AND "_s
                                                                 + voucherHeaderRows,
                                                             {fis});
                                                         if (!done)
                                                             return done.error;
                                                         QString e;
                                                         recalcVehicleCard(firm, vehicle, &e);
                                                         return e;
                                                     }};
    }

    const Session &m_session;
    const VoucherOnScreen &m_shown;
    const BusTripVoucher &m_v;
    qint64 m_base;
    postings::PostingDraft m_draft;
};

// The stored posted mark of the voucher: none when no header has the number.
std::optional<bool> storedPosted(const Database &firm, qint64 number, QString *error)
{
    const Scalar mark = firm.scalar(u"SELECT kira_kod FROM arac_operasyon WHERE fis = ? AND "_s
                                        + voucherHeaderRows + u" ORDER BY id LIMIT 1"_s,
                                    {QString::number(number)});
    *error = mark.error;
    if (!mark.found)
        return std::nullopt;
    return mark.toString() == u"SFR";
}

postings::PostingContext contextOf(const Session &session)
{
    postings::PostingContext c;
    c.firm = session.firmConnection;
    c.shared = session.sharedConnection;
    c.amountDecimals = session.amountDecimals;
    c.userCode = session.currentUserCode;
    c.logPage = page;
    return c;
}

// Inside the unit: every row the posting wrote under the voucher's code, each card summed again.
QString removePostingRows(const Session &session, const Database &firm, const Database &shared,
                          const QString &postingCode)
{
    const Rows vehicles = firm.rows(u"SELECT DISTINCT ano FROM arachareket WHERE fis = ?"_s, {postingCode});
    if (!vehicles.ok())
        return vehicles.error;
    if (const ExecResult done = firm.exec(u"DELETE FROM arachareket WHERE fis = ?"_s, {postingCode}); !done)
        return done.error;
    for (const Row &v : vehicles) {
        QString e;
        if (!recalcVehicleCard(firm, ToMoney(v.at(0)).wholePart(), &e))
            return e;
    }
    stock::StockJournal stock(firm, session.amountDecimals);
    if (QString e
        = stock.remove({{u"fisno"_s, postingCode}, {u"belge"_s, stock::StockRowCode::busTripVoucher()}});
        !e.isEmpty())
        return e;
    const Rows ledger
        = shared.rows(u"SELECT id, musterikodu FROM evraklar WHERE fisno2 = ? ORDER BY id"_s, {postingCode});
    if (!ledger.ok())
        return ledger.error;
    postings::LedgerJournal journal(shared, session.amountDecimals);
    QStringList accounts;
    for (const Row &r : ledger) {
        if (QString e = journal.removeRow(r.at(0).toLongLong()); !e.isEmpty())
            return e;
        if (!accounts.contains(r.at(1).toString()))
            accounts << r.at(1).toString();
    }
    for (const QString &account : accounts)
        if (QString e = journal.resumWithCopies(account); !e.isEmpty())
            return e;
    const Rows staff
        = shared.rows(u"SELECT DISTINCT kno FROM personelhareket WHERE fis = ?"_s, {postingCode});
    if (!staff.ok())
        return staff.error;
    for (const Row &r : staff)
        if (QString e = postings::removeStaffMovements(shared, PostingNo::of(r.at(0))); !e.isEmpty())
            return e;
    const Rows cash
        = shared.rows(u"SELECT DISTINCT kasakayitno FROM kasa WHERE \"evrak no\" = ?"_s, {postingCode});
    if (!cash.ok())
        return cash.error;
    postings::CashBook book(shared, session.amountDecimals);
    for (const Row &r : cash)
        if (QString e = book.remove(PostingNo::of(r.at(0)), u"Araç Nakiti"_s); !e.isEmpty())
            return e;
    return {};
}

enum class Undo { Reverse, DeleteWithPostings, DeleteOpen };

bool undoVoucher(const Session &session, const VoucherOnScreen &shown, Undo undo)
{
    const BusTripVoucher &v = shown.voucher;
    const bool needsPosted = undo != Undo::DeleteOpen;
    if (v.number == 0 || v.posted != needsPosted)
        return false;
    static const QString questions[]
        = {u"Fiş Muhasebe Kayıtlarından Silinecektir!!! Devam Etmek İstiyor Musunuz?"_s,
           u"Fiş Muhasebe ve Fiş Kayıtlarından Silinecektir!!! Devam Etmek İstiyor Musunuz?"_s,
           u"Fiş Silinecektir!!! Devam Etmek İstiyor Musunuz?"_s};
    if (!askedThrice(questions[int(undo)]))
        return false;
    bool refused = false;
    const auto work = [&](const Database &firm, const Database &shared) -> QString {
        if (undo != Undo::DeleteOpen)
            if (QString e = lockPostingCounters(shared); !e.isEmpty())
                return e;
        QString error;
        const std::optional<bool> posted = storedPosted(firm, v.number, &error);
        if (!error.isEmpty())
            return error;
        // Another workstation changed the voucher since it was loaded here.
        if (posted.value_or(false) != needsPosted && (posted || undo != Undo::DeleteOpen)) {
            refused = true;
            return u"-"_s;
        }
        if (undo != Undo::Reverse)
            if (QString e = removeVoucherRows(firm, v.number); !e.isEmpty())
                return e;
        if (undo == Undo::DeleteOpen)
            return {};
        if (QString e = removePostingRows(session, firm, shared, v.postingCode()); !e.isEmpty())
            return e;
        if (undo == Undo::Reverse) {
            const ExecResult done = firm.exec(u"UPDATE arac_operasyon SET kira_kod = '-' WHERE fis = ? AND "_s
                                                  + voucherHeaderRows,
                                              {QString::number(v.number)});
            return done ? QString() : done.error;
        }
        return {};
    };
    const QString error = undo == Undo::DeleteOpen
        ? transact(session.firmConnection,
                   [&] { return work(session.firmConnection, session.sharedConnection); })
        : postAcross(session.firmConnection, session.sharedConnection, work);
    if (refused) {
        if (undo == Undo::DeleteOpen)
            say(u"FİŞ KAPALI"_s, Icon::Critical, u"Uyarı"_s);
        else
            say(u"Fiş Bulunamadı"_s, Icon::Critical, QString());
        return false;
    }
    if (!error.isEmpty()) {
        say(u"Kayıt Yapılamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    static const QString texts[] = {u" MUHASEBE GERİ AL "_s, u" MUHASEBE DAHİL SİLME "_s, u" "_s};
    WriteUserLog(session, page, formatShortDate(v.date) + texts[int(undo)] + v.postingCode(), u"SİL"_s,
                 v.number, v.plate, moneyParam(shown.figures.remainder));
    dataEvents().tellCardChanged(u"arac_operasyon"_s, QString::number(v.number));
    if (undo == Undo::DeleteWithPostings) {
        QString e;
        RecalcAllBalances(session, &e);
    }
    static const QString messages[] = {u"Fis Muhasebeleştirme İptal Edilmiştir."_s,
                                       u"Fiş Kaydı ve Muhasebe Kayıtları Silindi!"_s, u"Fiş Silindi!"_s};
    say(messages[int(undo)], Icon::None, QString());
    return true;
}

} // namespace

PostingOutcome PostBusTripVoucher(const Session &session, const VoucherOnScreen &shown)
{
    BusTripVoucher v = shown.voucher;
    if (v.posted || v.number == 0)
        return PostingOutcome::refused(0);
    // Every named member needs a staff card before anything is written.
    for (int s = 0; s < int(v.crew.size()); ++s) {
        VoucherCrewSlot &slot = v.crew[s];
        if (!named(slot))
            continue;
        QString error;
        slot.code = crewCode(session, slot.name, &error);
        if (!error.isEmpty() || slot.code.isEmpty()) {
            say(error.isEmpty() ? crewSlotMessage(s) + slot.name : error, Icon::None, QString());
            return PostingOutcome::refused(0);
        }
    }
    if (!askedThrice(u"Fiş Muhasebeleştirme Yapılacaktır!!! Devam Etmek İstiyor Musunuz?"_s))
        return PostingOutcome::refused(0);
    VoucherOnScreen posted = shown;
    posted.voucher = v;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::BusTripVoucher;
    plan.size.rows = int(v.lines.size()) + 1;
    plan.writesFirm = true;
    const PostingOutcome outcome = postings::book(
        contextOf(session), plan,
        [&](const PostingNumbers &drawn, const Database &firm, const Database &) -> postings::DraftOrStop {
            QString error;
            const std::optional<bool> stored = storedPosted(firm, v.number, &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            if (!stored)
                return PostingOutcome::refused(0, u"Fiş Bulunamadı"_s, Icon::Critical);
            if (*stored)
                return PostingOutcome::refused(0, u"FİŞ KAPALI"_s, Icon::Critical, u"Uyarı"_s);
            VoucherDraft draft(session, posted, drawn.before.value(u"mhkno"_s) + 1);
            if (std::optional<PostingOutcome> stop = draft.build())
                return *stop;
            return draft.finish();
        });
    if (outcome.booked()) {
        dataEvents().tellCardChanged(u"arac_operasyon"_s, QString::number(v.number));
        say(u"Hesap Muhasebe Kayıtlarına İşlenmiştir."_s, Icon::Information, u"Tamam"_s);
    } else if (!outcome.message.isEmpty()) {
        say(outcome.kind == PostingOutcome::Kind::Failed ? u"Kayıt Yapılamadı!\n"_s + outcome.message
                                                         : outcome.message,
            outcome.icon == Icon::None ? Icon::Critical : outcome.icon, outcome.title);
    }
    return outcome;
}

bool ReverseVoucherPosting(const Session &session, const VoucherOnScreen &shown)
{
    return undoVoucher(session, shown, Undo::Reverse);
}

bool DeleteVoucherWithPostings(const Session &session, const VoucherOnScreen &shown)
{
    return undoVoucher(session, shown, Undo::DeleteWithPostings);
}

bool DeleteUnpostedVoucher(const Session &session, const VoucherOnScreen &shown)
{
    return undoVoucher(session, shown, Undo::DeleteOpen);
}

} // namespace zepo::ops
