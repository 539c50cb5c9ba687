#include "fuel/close/shift_close.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/wait_window.h"
#include "fuel/close/shift_stamps.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/station_cards.h"
#include "postings/card_movements.h"
#include "postings/row_values.h"

#include <algorithm>
#include <optional>
#include <variant>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

QString ShiftCloseRefusal::text() const
{
    switch (kind) {
    case Kind::FirmLocked:
        return {};
    case Kind::AlreadyClosed:
        return u"VARDİYE KAPATILMIŞ !"_s;
    case Kind::NoRight:
        return u"Vardiya Kapatmak İçin Yöneticiye Başvurun!"_s;
    case Kind::ClosedPeriod:
        return closedPeriodMessage();
    case Kind::Incomplete:
        return u"VARDİYE KAPATILAMIYOR. LÜTFEN HESAPLARI TAMAMLAYIN !"_s;
    case Kind::OverLimit:
        return u"Hesap Açığı Limitini Geçmeyin! %1TL Vardiya Kapatılamaz!"_s.arg(limit.toPlainString());
    case Kind::NoStaff:
        return u"BU VARDİYANIN PERSONELLERİ TANITILMAMIŞ. LÜTFEN PERSONELLERİ TANITIN"_s;
    }
    return {};
}

QString ShiftCloseRefusal::title() const
{
    switch (kind) {
    case Kind::FirmLocked:
        return {};
    case Kind::AlreadyClosed:
        return u"MESAJ"_s;
    case Kind::Incomplete:
    case Kind::NoStaff:
        return u"UYARI"_s;
    case Kind::NoRight:
    case Kind::ClosedPeriod:
    case Kind::OverLimit:
        return u"Uyarı"_s;
    }
    return {};
}

Icon ShiftCloseRefusal::icon() const
{
    switch (kind) {
    case Kind::NoRight:
    case Kind::ClosedPeriod:
    case Kind::OverLimit:
        return Icon::Critical;
    default:
        return Icon::None;
    }
}

postings::PostingOutcome ShiftCloseRefusal::outcome() const
{
    return postings::PostingOutcome::refused(0, text(), icon(), title());
}

ShiftCloseFacts readShiftCloseFacts(const Session &session, const ComputedShiftAccount &account)
{
    ShiftCloseFacts facts;
    facts.firmLocked = FirmWriteLock(session);
    facts.mayClose = session.rightShiftClose == 1;
    facts.closedPeriod = ClosedPeriodLock(session, account.date);
    facts.shown = readShiftState(session.firmConnection);
    facts.limit = ToMoney(session.firmConnection.scalar(u"SELECT b8 FROM parametre"_s).value);
    return facts;
}

std::optional<ShiftCloseRefusal> checkShiftClose(const ShiftCloseFacts &facts,
                                                 const ComputedShiftAccount &account)
{
    using Kind = ShiftCloseRefusal::Kind;
    if (facts.firmLocked)
        return ShiftCloseRefusal {Kind::FirmLocked};
    const ShiftState &shown = facts.shown;
    if (!shown.open || shown.name != account.name || shown.date != account.date)
        return ShiftCloseRefusal {Kind::AlreadyClosed};
    if (!facts.mayClose)
        return ShiftCloseRefusal {Kind::NoRight};
    if (facts.closedPeriod)
        return ShiftCloseRefusal {Kind::ClosedPeriod};
    const bool overSold = std::any_of(account.fuel.cbegin(), account.fuel.cend(),
                                      [](const FuelSaleLine &f) { return f.cashLitres() < Money(); });
    if (overSold || !account.complete || account.totalsNumber == 0 || account.meterNumber == 0)
        return ShiftCloseRefusal {Kind::Incomplete};
    const Money difference = account.account[AccountFigure::tp3];
    if (facts.limit > Money() && (difference > facts.limit || difference < -facts.limit))
        return ShiftCloseRefusal {Kind::OverLimit, facts.limit};
    if (account.staff.isEmpty())
        return ShiftCloseRefusal {Kind::NoStaff};
    return std::nullopt;
}

bool differenceToShare(const ComputedShiftAccount &account)
{
    const Money difference = account.account[AccountFigure::tp3];
    const Money one = Money::fromInt(1);
    return difference > one || difference < -one;
}

int shiftCloseNumbers(const ShiftCloseReads &reads, int staffCount, bool shareOut)
{
    const int own = 2 * reads.meters.products + 1 + 2 * int(reads.details.size());
    return own + (shareOut ? staffCount + 1 : 0);
}

namespace {

const QString dayFormat = u"dd/MM/yyyy"_s;

using postings::orZero;
using postings::PostingOutcome;

// The cash fuel sales on the cash-sale account, each product's stock movement and its price,
// numbered from before + 1, two numbers a product that sells.
void planCashSales(const CloseContext &c, const ComputedShiftAccount &account, const ShiftCloseReads &reads,
                   qint64 before, ShiftClosePlan &plan)
{
    postings::PostingDraft &draft = plan.draft;
    qint64 j = 1;
    for (const FuelSaleLine &f : account.fuel) {
        const Money cash = f.cashLitres();
        const Money total = f.litres;
        const qint64 k = before + j;
        if (cash > Money()) {
            const Money amount = cash * f.price;
            const auto [sale, paid] = cashSaleRows(c, k, f.code, f.name, cash, f.price, amount);
            draft.ledger << sale << paid;
            if (reads.cashCard.found)
                draft.accounts << postings::AccountChange {cashSaleAccount, std::nullopt, amount};
        }
        if (total > Money()) {
            const QStringList groups = reads.itemGroups.value(f.code);
            stock::StockRow s;
            s.stockCode = f.code;
            s.stockName = f.name;
            s.direction = stock::Direction::Out;
            s.quantity = total;
            s.price = f.price;
            s.value = total * f.price;
            s.date = QDateTime(account.date, QTime());
            s.documentNo = u"0"_s;
            s.description = cashFuelSaleMark;
            s.kind = account.name;
            s.code = u"Ç-%1-0-0-P-%2-0-0"_s.arg(k).arg(f.code);
            s.postingNo = k;
            s.discount = Money::fromInt(c.stamp);
            s.invoiceNo = orZero(groups.value(2));
            s.priceText = orZero(groups.value(0));
            s.valueText = orZero(groups.value(1));
            draft.stock << postings::StockPosting {s};
            plan.prices.append({f.code, f.price});
        }
        // A product with cash litres but none by the meters still takes its two numbers.
        if (cash > Money() || total > Money())
            j += 2;
    }
}

// The shift's summary row, naming the staff's share postings.
QVariantMap summaryRow(const ComputedShiftAccount &account, const ShiftState &state, bool shareOut,
                       Money share, const QStringList &shareNumbers)
{
    QStringList codes;
    for (const ShiftStaffLine &p : account.staff)
        codes << p.code;
    const Money staffCount = Money::fromInt(int(account.staff.size()));
    QVariantMap summary {{u"vardiye"_s, account.name},
                         {u"pad"_s, state.supervisorName},
                         {u"pkod"_s, state.supervisorCode},
                         {u"tarih"_s, dayParam(account.date)},
                         {u"evr"_s, moneyParam(Money::fromInt(state.number))},
                         {u"kno"_s, moneyParam(Money())},
                         {u"tfark"_s, moneyParam(account.account[AccountFigure::tp3])},
                         {u"belge"_s, shareNumbers.isEmpty() ? u"0"_s : shareNumbers.join(u'-')},
                         {u"persy"_s, moneyParam(staffCount)},
                         {u"prs"_s, moneyParam(staffCount)},
                         {u"prl"_s, codes.join(u'-')},
                         {u"pfark"_s, moneyParam(share)},
                         {u"paylasildi"_s, shareOut ? 1 : 0}};
    const QStringList figures = accountFigureColumns();
    for (int i = 0; i < figures.size(); ++i)
        summary.insert(figures[i], moneyParam(account.account.figures[size_t(i)]));
    return summary;
}

} // namespace

ShiftClosePlan planShiftClose(const CloseContext &c, const ComputedShiftAccount &account,
                              const ShiftCloseReads &reads, bool shareOut, qint64 before)
{
    ShiftClosePlan plan;
    plan.draft.date = account.date;
    plan.shiftNo = reads.state.number;
    plan.tanks = reads.meters.tanks;
    plan.totalizers = reads.meters.nozzles;

    // The staff's shares after the shift's own numbers, of the one series every staff posting
    // is numbered from.
    const int staffCount = int(account.staff.size());
    const Money difference = account.account[AccountFigure::tp3];
    const Money share = shareOut && staffCount > 0 ? difference / Money::fromInt(staffCount) : Money();
    const qint64 staffBase = before + shiftCloseNumbers(reads, staffCount, false);
    QStringList shareNumbers;
    if (shareOut) {
        for (int i = 0; i < staffCount; ++i) {
            const ShiftStaffLine &p = account.staff[i];
            const qint64 k = staffBase + i + 1;
            plan.shares << shiftShareRow(c.stamp, account.name, account.date,
                                         {p.code, p.name, reads.staffGroups.value(i)}, share, k, c.decimals);
            shareNumbers << QString::number(k);
        }
    }
    plan.summary = summaryRow(account, reads.state, shareOut, share, shareNumbers);
    planCashSales(c, account, reads, before, plan);

    // Every detail row under its own number; its reference back into the row.
    const qint64 b = before + 2 * reads.meters.products + 1;
    for (int r = 0; r < reads.details.size(); ++r) {
        const ShiftRowPostingRef ref = planDetailRow(c, reads.details[r], RowNumbers::of(b + 2 * r + 1),
                                                     reads.detailCards.value(r), plan.draft, &plan.noCard);
        plan.references.append({reads.details[r].id, ref.text()});
    }

    postings::LogLine log;
    log.text = u"%1 %2 /%3"_s.arg(account.date.toString(dayFormat), account.name, stampText(c.stamp));
    log.account = account.name;
    log.amount = difference;
    log.action = u"KAYDET"_s;
    log.number = PostingNo(c.stamp);
    plan.draft.log = log;
    return plan;
}

namespace {

MeterRows readMeterRows(const Database &firm, qint64 meterNumber, QString *error)
{
    const Rows rows = firm.rows(u"SELECT tank, mik, tad, pad, stotal, ad FROM totdetay WHERE evr = ? "
                                "ORDER BY kno, id"_s,
                                {moneyParam(Money::fromInt(meterNumber))});
    MeterRows m;
    if (!rows.ok()) {
        *error = rows.error;
        return m;
    }
    QStringList products;
    for (const Row &r : rows) {
        const QString tank = r.value(0).toString();
        auto it
            = std::find_if(m.tanks.begin(), m.tanks.end(), [&](const auto &t) { return t.first == tank; });
        if (it == m.tanks.end())
            m.tanks.append({tank, ToMoney(r.value(1))});
        else
            it->second += ToMoney(r.value(1));
        m.nozzles.append({r.value(2).toString(), r.value(3).toString(), ToMoney(r.value(4))});
        if (!products.contains(r.value(5).toString()))
            products << r.value(5).toString();
    }
    m.products = int(products.size());
    return m;
}

using ReadsOrStop = std::variant<ShiftCloseReads, PostingOutcome>;

// Inside the unit: the state row taken first, so that another station's close waits and then
// finds the shift closed; then what the plan needs.
ReadsOrStop readForClose(const Database &firm, const Database &shared, const ComputedShiftAccount &account,
                         const CloseContext &c, bool shareOut)
{
    const DrawnNumbers held = drawNumbers(firm, {{u"avkno"_s, 0}}, stationCounters());
    if (!held.ok())
        return PostingOutcome::failed(held.error);
    ShiftCloseReads reads;
    reads.state = readShiftState(firm);
    const ShiftState &state = reads.state;
    QString error;
    const bool summarised = shiftHasSummary(firm, state.number, &error);
    if (!error.isEmpty())
        return PostingOutcome::failed(error);
    if (!state.open || state.name != account.name || state.date != account.date || summarised)
        return ShiftCloseRefusal {ShiftCloseRefusal::Kind::AlreadyClosed}.outcome();

    reads.meters = readMeterRows(firm, account.meterNumber, &error);
    reads.details = readDetailRows(firm, state.number, c.decimals, &error);
    if (!error.isEmpty())
        return PostingOutcome::failed(error);
    for (const FuelSaleLine &f : account.fuel) {
        const Rows item
            = firm.rows(u"SELECT grubu1, grubu2, grubu3 FROM stok WHERE stokkodu = ?"_s, {f.code});
        if (!item.ok())
            return PostingOutcome::failed(item.error);
        if (item.isEmpty())
            return PostingOutcome::failed(u"stock card %1 is gone"_s.arg(f.code));
        const Row &r = item.first();
        reads.itemGroups.insert(f.code,
                                {r.value(0).toString(), r.value(1).toString(), r.value(2).toString()});
    }
    if (shareOut)
        for (const ShiftStaffLine &p : account.staff) {
            reads.staffGroups << textOf(shared, u"SELECT grup FROM personeltanit WHERE kod = ?"_s, p.code,
                                        &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
        }
    reads.cashCard = customerCard(shared, cashSaleAccount, &error);
    if (!error.isEmpty())
        return PostingOutcome::failed(error);
    for (const DetailRow &d : reads.details) {
        reads.detailCards << readDetailRowCards(d, firm, shared, &error);
        if (!error.isEmpty())
            return PostingOutcome::failed(error);
    }
    return reads;
}

postings::OtherWrite firmStep(const ShiftCloseHooks &hooks, const QString &step,
                              const std::function<QString(const Database &)> &run)
{
    return {true, [hooks, step, run](const Database &firm) {
                if (hooks.beforeStep)
                    if (QString e = hooks.beforeStep(step); !e.isEmpty())
                        return e;
                return run(firm);
            }};
}

// Each statement of `sql` with one row of `values`, until one fails.
template<typename List, typename Bind>
QString execEach(const Database &db, const QString &sql, const List &values, Bind bind)
{
    for (const auto &v : values)
        if (QString e = db.exec(sql, bind(v)).error; !e.isEmpty())
            return e;
    return QString();
}

// The plan as the posting writes it: the staff's shares, the firm's own rows, the detail rows'
// writes, then their references and the closed meters.
postings::PostingDraft draftOf(const ShiftClosePlan &plan, const ShiftCloseHooks &hooks)
{
    postings::PostingDraft draft = plan.draft;
    QList<postings::OtherWrite> writes;
    for (const postings::StaffRow &s : plan.shares)
        writes << postings::staffWrite(s);
    writes << firmStep(hooks, u"summary"_s, [summary = plan.summary](const Database &db) {
        return db.insertRow(u"ozet"_s, summary, Fit::CutTexts).error;
    });
    // The tanks lose what the meters counted.
    writes << firmStep(hooks, u"tanks"_s, [tanks = plan.tanks](const Database &db) {
        return execEach(db, u"UPDATE tankana SET kalanmik = COALESCE(kalanmik, 0) - ? WHERE ad = ?"_s, tanks,
                        [](const auto &t) {
                            return QVariantList {moneyParam(t.second), t.first};
                        });
    });
    writes << firmStep(hooks, u"prices"_s, [prices = plan.prices](const Database &db) {
        return execEach(db, u"UPDATE stok SET \"satis fiyati1\" = ? WHERE stokkodu = ?"_s, prices,
                        [](const auto &p) {
                            return QVariantList {moneyParam(p.second), p.first};
                        });
    });
    writes << firmStep(hooks, u"totalizers"_s, [nozzles = plan.totalizers](const Database &db) {
        return execEach(db, u"UPDATE tabanca SET totalizor = ? WHERE tad = ? AND pad = ?"_s, nozzles,
                        [](const auto &n) {
                            return QVariantList {moneyParam(std::get<2>(n)), std::get<0>(n), std::get<1>(n)};
                        });
    });
    writes << firmStep(hooks, u"states"_s, [shiftNo = plan.shiftNo](const Database &db) {
        if (QString e = db.exec(u"UPDATE pkno SET svdurum = ?"_s, {u"K"_s}).error; !e.isEmpty())
            return e;
        return db
            .exec(u"UPDATE satana SET durum = ? WHERE evr = ? AND durum IN (?, ?)"_s,
                  {u"K"_s, moneyParam(Money::fromInt(shiftNo)), u"A"_s, u"K"_s})
            .error;
    });
    writes << plan.draft.otherWrites;
    writes << firmStep(hooks, u"references"_s, [refs = plan.references](const Database &db) {
        return execEach(db, u"UPDATE satdetay SET belge = ? WHERE id = ?"_s, refs, [](const auto &r) {
            return QVariantList {r.second, r.first};
        });
    });
    // Every meter header and row of the station is closed with it.
    writes << firmStep(hooks, u"meters"_s, [](const Database &db) {
        if (QString e = db.exec(u"UPDATE totana SET durum = ?"_s, {u"K"_s}).error; !e.isEmpty())
            return e;
        return db.exec(u"UPDATE totdetay SET durum = ?"_s, {u"K"_s}).error;
    });
    draft.otherWrites = writes;
    return draft;
}

} // namespace

ShiftCloseOutcome CloseShift(const Session &session, const ComputedShiftAccount &account,
                             const ShiftCloseAnswers &answers, const ShiftCloseHooks &hooks)
{
    if (const auto refusal = checkShiftClose(readShiftCloseFacts(session, account), account))
        return {refusal->outcome(), {}};
    const bool shareOut = answers.shareOut && differenceToShare(account);

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.logPage = u"PETROL HESAP"_s;
    postings::PostingPlan numbering;
    numbering.writer = PostingWriter::ShiftDetails;
    numbering.writesFirm = true;

    const CloseContext c = CloseContext::of(session, account.meterNumber, account.name, account.date);
    QStringList noCard;
    std::optional<WaitWindow> wait(std::in_place, u"VARDİYE KAPATILIYOR..."_s);
    const PostingOutcome outcome = postings::book(
        context, numbering,
        [&](const PostingNumbers &, const Database &firm, const Database &shared) -> postings::DraftOrStop {
            ReadsOrStop read = readForClose(firm, shared, account, c, shareOut);
            if (const PostingOutcome *stop = std::get_if<PostingOutcome>(&read))
                return *stop;
            const ShiftCloseReads &reads = std::get<ShiftCloseReads>(read);
            const int count = shiftCloseNumbers(reads, int(account.staff.size()), shareOut);
            const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, count}});
            if (!drawn.ok())
                return PostingOutcome::failed(drawn.error);
            const ShiftClosePlan plan
                = planShiftClose(c, account, reads, shareOut, drawn.values.last() - count);
            noCard = plan.noCard;
            return draftOf(plan, hooks);
        });
    wait.reset();
    if (!outcome.booked())
        return {outcome, {}};
    RecalcAllBalances(session);
    return {outcome, noCard};
}

} // namespace zepo::fuel
