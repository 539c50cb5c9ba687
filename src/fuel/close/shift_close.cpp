#include "fuel/close/shift_close.h"

#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/wait_window.h"
#include "fuel/close/shift_row_postings.h"
#include "fuel/close/shift_stamps.h"
#include "fuel/shift/shift_rows.h"
#include "fuel/shift_state.h"
#include "fuel/station_cards.h"
#include "postings/card_movements.h"
#include "postings/row_values.h"

#include <algorithm>
#include <memory>
#include <optional>

using namespace Qt::StringLiterals;

namespace zepo::fuel {

namespace {

const QString alreadyClosed = u"VARDİYE KAPATILMIŞ !"_s;
const QString closeFailed = u"Vardiye Kapatılamıyor! Kayıtları İnceleyip Tekrar Deneyin!"_s;
const QString dayFormat = u"dd/MM/yyyy"_s;

using postings::orZero;
using postings::PostingOutcome;

// The meter rows of the shift: litres by tank, the nozzles' last readings, the products.
struct MeterRows
{
    QList<std::pair<QString, Money>> tanks; // in order of first appearance
    QList<std::tuple<QString, QString, Money>> nozzles; // tad, pad, stotal
    int products = 0;
};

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

} // namespace

PostingOutcome CloseShift(const Session &session, const ComputedShiftAccount &account,
                          const ShiftCloseHooks &hooks)
{
    if (FirmWriteLock(session))
        return PostingOutcome::refused(0);
    const ShiftState shown = readShiftState(session.firmConnection);
    if (!shown.open || shown.name != account.name || shown.date != account.date) {
        say(alreadyClosed, Icon::None, u"MESAJ"_s);
        return PostingOutcome::refused(0, alreadyClosed);
    }
    if (session.rightShiftClose != 1) {
        const QString m = u"Vardiya Kapatmak İçin Yöneticiye Başvurun!"_s;
        say(m, Icon::Critical, u"Uyarı"_s);
        return PostingOutcome::refused(0, m);
    }
    if (ClosedPeriodLock(session, account.date)) {
        say(closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);
        return PostingOutcome::refused(0, closedPeriodMessage());
    }
    const bool overSold = std::any_of(account.fuel.cbegin(), account.fuel.cend(),
                                      [](const FuelSaleLine &f) { return f.cashLitres() < Money(); });
    if (overSold || !account.complete || account.totalsNumber == 0 || account.meterNumber == 0) {
        const QString m = u"VARDİYE KAPATILAMIYOR. LÜTFEN HESAPLARI TAMAMLAYIN !"_s;
        say(m, Icon::None, u"UYARI"_s);
        return PostingOutcome::refused(0, m);
    }
    const Money difference = account.account[AccountFigure::tp3];
    const Money limit = ToMoney(session.firmConnection.scalar(u"SELECT b8 FROM parametre"_s).value);
    if (limit > Money() && (difference > limit || difference < -limit)) {
        const QString m
            = u"Hesap Açığı Limitini Geçmeyin! %1TL Vardiya Kapatılamaz!"_s.arg(limit.toPlainString());
        say(m, Icon::Critical, u"Uyarı"_s);
        return PostingOutcome::refused(0, m);
    }
    if (account.staff.isEmpty()) {
        const QString m = u"BU VARDİYANIN PERSONELLERİ TANITILMAMIŞ. LÜTFEN PERSONELLERİ TANITIN"_s;
        say(m, Icon::None, u"UYARI"_s);
        return PostingOutcome::refused(0, m);
    }
    if (!askYes(u"VARDİYE KAPATILACAKTIR. TARİH KONTROLÜNÜ YAPTINIZ MI?"_s, Answer::No, Icon::Warning))
        return PostingOutcome::refused(0);
    const Money one = Money::fromInt(1);
    const bool shareOut = (difference > one || difference < -one)
        && askYes(u"FARK PERSONEL HESABINA İŞLENECEKTİR! ONAYLIYOR MUSUNUZ ?"_s, Answer::No, Icon::Warning);

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.logPage = u"PETROL HESAP"_s;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::ShiftDetails;
    plan.writesFirm = true;

    const CloseContext c = CloseContext::of(session, account.meterNumber, account.name, account.date);
    const int staffCount = int(account.staff.size());
    const Money share = shareOut ? difference / Money::fromInt(staffCount) : Money();
    auto noCard = std::make_shared<QStringList>();

    std::optional<WaitWindow> wait(std::in_place, u"VARDİYE KAPATILIYOR..."_s);
    const PostingOutcome outcome = postings::book(
        context, plan,
        [&](const PostingNumbers &, const Database &firm, const Database &shared) -> postings::DraftOrStop {
            noCard->clear();
            // Holds the state row to the commit: another station's close waits, then finds it closed.
            const DrawnNumbers held = drawNumbers(firm, {{u"avkno"_s, 0}}, stationCounters());
            if (!held.ok())
                return PostingOutcome::failed(held.error);
            const ShiftState state = readShiftState(firm);
            QString error;
            const bool summarised = shiftHasSummary(firm, state.number, &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            if (!state.open || state.name != account.name || state.date != account.date || summarised)
                return PostingOutcome::refused(0, alreadyClosed, Icon::None, u"MESAJ"_s);

            const MeterRows meters = readMeterRows(firm, account.meterNumber, &error);
            const QList<DetailRow> details = readDetailRows(firm, state.number, c.decimals, &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            for (const FuelSaleLine &f : account.fuel) {
                const Scalar item = firm.scalar(u"SELECT count(*) FROM stok WHERE stokkodu = ?"_s, {f.code});
                if (!item.ok())
                    return PostingOutcome::failed(item.error);
                if (item.toInt() == 0)
                    return PostingOutcome::failed(u"stock card %1 is gone"_s.arg(f.code));
            }
            // The staff's shares after the shift's own numbers, of the one series every staff posting
            // is numbered from.
            const int own = 2 * meters.products + 1 + 2 * int(details.size());
            const int staffDrawn = shareOut ? staffCount + 1 : 0;
            const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, own + staffDrawn}});
            if (!drawn.ok())
                return PostingOutcome::failed(drawn.error);
            const qint64 m = drawn.values.last() - (own + staffDrawn);
            const qint64 staffBase = m + own;
            const qint64 b = m + 2 * meters.products + 1;

            postings::PostingDraft draft;
            draft.date = account.date;

            // The staff's share of the difference.
            QStringList staffNumbers;
            if (shareOut) {
                for (int i = 0; i < staffCount; ++i) {
                    const ShiftStaffLine &p = account.staff[i];
                    const qint64 k = staffBase + i + 1;
                    const QString group
                        = textOf(shared, u"SELECT grup FROM personeltanit WHERE kod = ?"_s, p.code, &error);
                    draft.otherWrites << postings::staffWrite(shiftShareRow(
                        c.stamp, account.name, account.date, {p.code, p.name, group}, share, k, c.decimals));
                    staffNumbers << QString::number(k);
                }
            }

            // The summary row.
            QStringList codes;
            for (const ShiftStaffLine &p : account.staff)
                codes << p.code;
            QVariantMap summary {{u"vardiye"_s, account.name},
                                 {u"pad"_s, state.supervisorName},
                                 {u"pkod"_s, state.supervisorCode},
                                 {u"tarih"_s, dayParam(account.date)},
                                 {u"evr"_s, moneyParam(Money::fromInt(state.number))},
                                 {u"kno"_s, moneyParam(Money())},
                                 {u"tfark"_s, moneyParam(difference)},
                                 {u"belge"_s, staffNumbers.isEmpty() ? u"0"_s : staffNumbers.join(u'-')},
                                 {u"persy"_s, moneyParam(Money::fromInt(staffCount))},
                                 {u"prs"_s, moneyParam(Money::fromInt(staffCount))},
                                 {u"prl"_s, codes.join(u'-')},
                                 {u"pfark"_s, moneyParam(share)},
                                 {u"paylasildi"_s, shareOut ? 1 : 0}};
            const QStringList figures = accountFigureColumns();
            for (int i = 0; i < figures.size(); ++i)
                summary.insert(figures[i], moneyParam(account.account.figures[size_t(i)]));
            draft.otherWrites << firmStep(hooks, u"summary"_s, [summary](const Database &db) {
                return db.insertRow(u"ozet"_s, summary, Fit::CutTexts).error;
            });

            // The tanks lose what the meters counted.
            draft.otherWrites << firmStep(hooks, u"tanks"_s, [tanks = meters.tanks](const Database &db) {
                for (const auto &[tank, litres] : tanks)
                    if (QString e
                        = db.exec(u"UPDATE tankana SET kalanmik = COALESCE(kalanmik, 0) - ? WHERE ad = ?"_s,
                                  {moneyParam(litres), tank})
                              .error;
                        !e.isEmpty())
                        return e;
                return QString();
            });

            // The cash fuel sales on the cash-sale account, and each product's stock movement.
            const CustomerCard cashCard = customerCard(shared, cashSaleAccount, &error);
            if (!error.isEmpty())
                return PostingOutcome::failed(error);
            qint64 j = 1;
            QList<std::pair<QString, Money>> prices;
            for (const FuelSaleLine &f : account.fuel) {
                const Money cash = f.cashLitres();
                const Money total = f.litres;
                const bool writes = cash > Money() || total > Money();
                if (cash > Money()) {
                    const Money amount = cash * f.price;
                    const auto [sale, paid] = cashSaleRows(c, m + j, f.code, f.name, cash, f.price, amount);
                    draft.ledger << sale << paid;
                    if (cashCard.found)
                        draft.accounts << postings::AccountChange {cashSaleAccount, std::nullopt, amount};
                }
                if (total > Money()) {
                    const Rows item = firm.rows(
                        u"SELECT grubu1, grubu2, grubu3 FROM stok WHERE stokkodu = ?"_s, {f.code});
                    if (!item.ok())
                        return PostingOutcome::failed(item.error);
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
                    s.code = u"Ç-%1-0-0-P-%2-0-0"_s.arg(m + j).arg(f.code);
                    s.postingNo = m + j;
                    s.discount = Money::fromInt(c.stamp);
                    s.invoiceNo = orZero(item.first().value(2).toString());
                    s.priceText = orZero(item.first().value(0).toString());
                    s.valueText = orZero(item.first().value(1).toString());
                    draft.stock << postings::StockPosting {s};
                    prices.append({f.code, f.price});
                }
                // A product with cash litres but none by the meters still takes its two numbers.
                if (writes)
                    j += 2;
            }
            draft.otherWrites << firmStep(hooks, u"prices"_s, [prices](const Database &db) {
                for (const auto &[code, price] : prices)
                    if (QString e = db.exec(u"UPDATE stok SET \"satis fiyati1\" = ? WHERE stokkodu = ?"_s,
                                            {moneyParam(price), code})
                                        .error;
                        !e.isEmpty())
                        return e;
                return QString();
            });
            draft.otherWrites << firmStep(
                hooks, u"totalizers"_s, [nozzles = meters.nozzles](const Database &db) {
                    for (const auto &[nozzle, pump, reading] : nozzles)
                        if (QString e
                            = db.exec(u"UPDATE tabanca SET totalizor = ? WHERE tad = ? AND pad = ?"_s,
                                      {moneyParam(reading), nozzle, pump})
                                  .error;
                            !e.isEmpty())
                            return e;
                    return QString();
                });
            const qint64 shiftNo = state.number;
            draft.otherWrites << firmStep(hooks, u"states"_s, [shiftNo](const Database &db) {
                if (QString e = db.exec(u"UPDATE pkno SET svdurum = ?"_s, {u"K"_s}).error; !e.isEmpty())
                    return e;
                return db
                    .exec(u"UPDATE satana SET durum = ? WHERE evr = ? AND durum IN (?, ?)"_s,
                          {u"K"_s, moneyParam(Money::fromInt(shiftNo)), u"A"_s, u"K"_s})
                    .error;
            });

            // Every detail row under its own number; its reference back into the row.
            QList<std::pair<QVariant, QString>> refs;
            for (int r = 0; r < details.size(); ++r) {
                const ShiftRowPostingRef ref = postDetailRow(c, details[r], RowNumbers::of(b + 2 * r + 1),
                                                             firm, shared, draft, noCard.get(), &error);
                if (!error.isEmpty())
                    return PostingOutcome::failed(error);
                refs.append({details[r].id, ref.text()});
            }
            draft.otherWrites << firmStep(hooks, u"references"_s, [refs](const Database &db) {
                for (const auto &[id, ref] : refs)
                    if (QString e = db.exec(u"UPDATE satdetay SET belge = ? WHERE id = ?"_s, {ref, id}).error;
                        !e.isEmpty())
                        return e;
                return QString();
            });
            // Every meter header and row of the station is closed with it.
            draft.otherWrites << firmStep(hooks, u"meters"_s, [](const Database &db) {
                if (QString e = db.exec(u"UPDATE totana SET durum = ?"_s, {u"K"_s}).error; !e.isEmpty())
                    return e;
                return db.exec(u"UPDATE totdetay SET durum = ?"_s, {u"K"_s}).error;
            });

            postings::LogLine log;
            log.text = u"%1 %2 /%3"_s.arg(account.date.toString(dayFormat), account.name, stampText(c.stamp));
            log.account = account.name;
            log.amount = difference;
            log.action = u"KAYDET"_s;
            log.number = PostingNo(c.stamp);
            draft.log = log;
            return draft;
        });
    wait.reset();

    if (outcome.kind == PostingOutcome::Kind::Refused) {
        if (!outcome.message.isEmpty())
            say(outcome.message, outcome.icon, outcome.title);
        return outcome;
    }
    if (!outcome.booked()) {
        say(closeFailed, Icon::None, u"Uyarı"_s);
        return outcome;
    }
    for (const QString &name : *noCard)
        say(name + u" hesabına kayıt işlenemedi! Kaydı cari işlemlerden işleyiniz."_s, Icon::None, QString());
    RecalcAllBalances(session);
    say(u"VARDİYE KAPATILMIŞTIR"_s, Icon::None, u"UYARI"_s);
    return outcome;
}

} // namespace zepo::fuel
