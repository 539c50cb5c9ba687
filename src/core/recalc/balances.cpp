#include "core/recalc/balances.h"
#include "core/db/unindexed.h"
#include "core/wait_window.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "core/vehicle_income.h"

namespace zepo {

namespace {

const QString stockIn = QStringLiteral("GİREN");
const QString stockOut = QStringLiteral("ÇIKAN");

// The connection of a table's home.
const Database &connectionOf(const Session &session, const QString &table)
{
    return schema::table(table).home == schema::Home::Shared ? session.sharedConnection
                                                             : session.firmConnection;
}

// One total column of a card and what its movements sum into it.
struct Total
{
    QString column;
    QString summed; // expression inside SUM()
    QVariantList params; // values bound in `summed`
};

// The card totals of one kind.
struct Totals
{
    QString kind; // the card as the user names it
    QString card, cardKey, ledger, ledgerKey;
    QList<Total> totals;
    int decimals = 2;
    // Sets NULL totals to 0 and derives the balance, on every card.
    QString finish;
    QVariantList finishParams; // values bound in `finish`
};

// A card filter: none for all cards, or the one key value.
struct CardFilter
{
    bool all = true;
    QVariant key;
    QVariantList keys; // several cards, in place of `key`
    bool matchesNothing = false;

    // " WHERE column = ?" or " WHERE column IN (?, ...)", and the values it binds.
    QString condition(const QString &column) const
    {
        if (keys.isEmpty())
            return QStringLiteral(" WHERE %1 = ?").arg(column);
        QStringList marks;
        marks.fill(QStringLiteral("?"), keys.size());
        return QStringLiteral(" WHERE %1 IN (%2)").arg(column, marks.join(QStringLiteral(", ")));
    }
    QVariantList bound() const { return keys.isEmpty() ? QVariantList {key} : keys; }
};

bool run(const Database &db, const QString &sql, const QVariantList &params, QString *error)
{
    const ExecResult r = db.exec(sql, params);
    if (!r && error)
        *error = r.error;
    return r.ok;
}

// " WHERE key is not one of `skipped`", or nothing when none is skipped.
QString skipping(const QString &key, const QVariantList &skipped, const QString &joined)
{
    if (skipped.isEmpty())
        return QString();
    QStringList marks;
    marks.fill(QStringLiteral("?"), skipped.size());
    return QStringLiteral(" %1 (%2 IS NULL OR %2 NOT IN (%3))")
        .arg(joined, key, marks.join(QLatin1Char(',')));
}

// Clears the totals of the cards in the filter and fills them from one grouped pass over the
// movements, so a card without movements is left with NULL totals for `finish` to zero. Cards
// whose keys are `skipped` keep what they hold.
bool recalc(const Database &db, const Totals &t, const CardFilter &filter, QString *error,
            const QVariantList &skipped = {})
{
    if (!filter.matchesNothing) {
        QStringList cleared, assigned, sums;
        QVariantList sumParams;
        for (int i = 0; i < t.totals.size(); ++i) {
            const Total &total = t.totals[i];
            cleared << QStringLiteral("\"%1\" = NULL").arg(total.column);
            assigned << QStringLiteral("\"%1\" = t.s%2").arg(total.column).arg(i);
            sums << db.dialect().sumMoney(total.summed, t.decimals) + QStringLiteral(" AS s%1").arg(i);
            sumParams << total.params;
        }
        QString clear = QStringLiteral("UPDATE %1 SET %2").arg(t.card, cleared.join(QStringLiteral(", ")));
        // Every card's sums from one pass over the movements in the order they lie: walking them
        // through the key's index instead reads a million rows one page at a time.
        const QString key = filter.all ? unindexed(db.dialect(), t.ledgerKey) : t.ledgerKey;
        QString fill = QStringLiteral("UPDATE %1 SET %2 FROM (SELECT %3 AS k, %4 FROM %5")
                           .arg(t.card, assigned.join(QStringLiteral(", ")), key,
                                sums.join(QStringLiteral(", ")), t.ledger);
        QVariantList clearParams, fillParams = sumParams;
        if (!filter.all) {
            clear += filter.condition(t.cardKey);
            clearParams << filter.bound();
            fill += filter.condition(t.ledgerKey);
            fillParams << filter.bound();
        } else if (!skipped.isEmpty()) {
            clear += skipping(t.cardKey, skipped, QStringLiteral("WHERE"));
            clearParams << skipped;
            fill += skipping(t.ledgerKey, skipped, QStringLiteral("WHERE"));
            fillParams << skipped;
        }
        fill += QStringLiteral(" GROUP BY %1) t WHERE %2.%3 = t.k").arg(key, t.card, t.cardKey);
        if (!run(db, clear, clearParams, error) || !run(db, fill, fillParams, error))
            return false;
    }
    return run(db, t.finish + skipping(t.cardKey, skipped, QStringLiteral("WHERE")), t.finishParams + skipped,
               error);
}

// The movement keys whose sums the engine cannot hold exactly, and of them the ones of a card.
struct Unheld
{
    QVariantList keys;
    QStringList cards;
};

Unheld unheldKeys(const Database &db, const Totals &t, QString *error)
{
    QStringList unfit;
    QVariantList params;
    for (const Total &total : t.totals) {
        unfit << db.dialect().sumMoneyFits(total.summed, t.decimals) + QStringLiteral(" = 0");
        params << total.params;
    }
    const Rows rows
        = db.rows(QStringLiteral("SELECT u.k, c.%1 FROM (SELECT %2 AS k FROM %3 GROUP BY %2 HAVING %4) u "
                                 "LEFT JOIN %5 c ON c.%1 = u.k ORDER BY u.k")
                      .arg(t.cardKey, t.ledgerKey, t.ledger, unfit.join(QStringLiteral(" OR ")), t.card),
                  params);
    Unheld out;
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return out;
    }
    for (const Row &r : rows) {
        if (!out.keys.contains(r.value(0)))
            out.keys << r.value(0);
        if (!r.value(1).isNull() && !out.cards.contains(r.value(1).toString()))
            out.cards << r.value(1).toString();
    }
    return out;
}

// All cards of a kind, inside the caller's transaction. Where the engine cannot hold a card's
// sum exactly (SQLite), that card is left as it was, named in `unheld`, and the others go on.
bool recalcHolding(const Database &db, const Totals &t, QStringList *unheld, QString *error)
{
    const CardFilter all;
    if (db.dialect().moneyLimitUnits() == 0)
        return recalc(db, t, all, error);
    const QString failed = transact(db, [&] {
        QString e;
        recalc(db, t, all, &e);
        return e;
    });
    if (failed.isEmpty())
        return true;
    QString e;
    const Unheld skipped = unheldKeys(db, t, &e);
    if (skipped.keys.isEmpty()) {
        // Not a sum beyond the range: the first failure is the reason.
        if (error)
            *error = e.isEmpty() ? failed : e;
        return false;
    }
    for (const QString &code : skipped.cards)
        *unheld << t.kind + QStringLiteral(": ") + code;
    return recalc(db, t, all, error, skipped.keys);
}

// Names the cards a recalculation left as they were, and what holds them.
void sayUnheld(const QStringList &unheld)
{
    if (unheld.isEmpty())
        return;
    constexpr int shown = 20;
    QStringList lines;
    for (const QString &card : unheld.mid(0, shown))
        lines << QStringLiteral("Tutarı bu veritabanında tam tutulamayan ") + card;
    if (unheld.size() > shown)
        lines << QStringLiteral("... ve %1 kart daha").arg(unheld.size() - shown);
    lines << QString()
          << QStringLiteral("Bu kartların toplamları değiştirilmedi. Bu büyüklükteki tutarlar için "
                            "PostgreSQL kullanın.");
    say(lines.join(QLatin1Char('\n')), Icon::Warning, QStringLiteral("UYARI"));
}

CardFilter byCode(const QString &code)
{
    CardFilter f;
    f.all = code.isEmpty();
    f.key = code;
    return f;
}

// Runs `steps` in one transaction on `db`.
bool inTransaction(const Database &db, const std::function<bool(QString *)> &steps, QString *error)
{
    const QString failed = transact(db, [&] {
        QString e;
        if (!steps(&e) && e.isEmpty())
            e = QStringLiteral("İşlem tamamlanamadı.");
        return e;
    });
    if (!failed.isEmpty() && error)
        *error = failed;
    return failed.isEmpty();
}

// Debit and credit totals with the balance debit - credit.
Totals debitCreditTotals(const QString &kind, const QString &card, const QString &cardKey,
                         const QString &ledger, const QString &ledgerKey, int decimals)
{
    return {kind,
            card,
            cardKey,
            ledger,
            ledgerKey,
            {{QStringLiteral("alacak"), QStringLiteral("alacak"), {}},
             {QStringLiteral("borc"), QStringLiteral("borc"), {}}},
            decimals,
            QStringLiteral("UPDATE %1 SET borc = COALESCE(borc, 0), alacak = COALESCE(alacak, 0), "
                           "bakiye = COALESCE(borc, 0) - COALESCE(alacak, 0)")
                .arg(card)};
}

Totals customerTotals()
{
    return debitCreditTotals(QStringLiteral("cari kart"), QStringLiteral("musteri"),
                             QStringLiteral("musterino"), QStringLiteral("evraklar"),
                             QStringLiteral("musterikodu"), 4);
}

Totals staffTotals()
{
    return debitCreditTotals(QStringLiteral("personel kartı"), QStringLiteral("personeltanit"),
                             QStringLiteral("kod"), QStringLiteral("personelhareket"), QStringLiteral("kod"),
                             2);
}

Totals partnerTotals()
{
    return debitCreditTotals(QStringLiteral("ortak kartı"), QStringLiteral("ortak"), QStringLiteral("kod"),
                             QStringLiteral("orthar"), QStringLiteral("kod"), 2);
}

Totals bankTotals()
{
    return {
        QStringLiteral("banka kartı"),
        QStringLiteral("bankatanit"),
        QStringLiteral("bankakodu"),
        QStringLiteral("bankahareket"),
        QStringLiteral("bankakodu"),
        {{QStringLiteral("yatan"), QStringLiteral("yatan"), {}},
         {QStringLiteral("cekilen"), QStringLiteral("cekilen"), {}},
         {QStringLiteral("kesinti"), QStringLiteral("bakiye"), {}}},
        2,
        QStringLiteral("UPDATE bankatanit SET yatan = COALESCE(yatan, 0), cekilen = COALESCE(cekilen, 0), "
                       "kesinti = COALESCE(kesinti, 0), "
                       "bakiye = COALESCE(yatan, 0) - COALESCE(cekilen, 0) - COALESCE(kesinti, 0)")};
}

Totals vehicleTotals()
{
    // A NULL operation is neither: it passes neither IN nor NOT IN.
    QVariantList incomes;
    for (const QString &kind : vehicleIncomeOperations())
        incomes << kind;
    const QString in = QStringLiteral("CASE WHEN islem %1 (?, ?, ?) THEN tutar END");
    return {QStringLiteral("araç kartı"),
            QStringLiteral("arac"),
            QStringLiteral("\"no\""),
            QStringLiteral("arachareket"),
            QStringLiteral("ano"),
            {{QStringLiteral("giren"), in.arg(QStringLiteral("IN")), incomes},
             {QStringLiteral("cikan"), in.arg(QStringLiteral("NOT IN")), incomes}},
            2,
            QStringLiteral("UPDATE arac SET giren = COALESCE(giren, 0), cikan = COALESCE(cikan, 0), "
                           "kalan = COALESCE(giren, 0) - COALESCE(cikan, 0)")};
}

Totals stockTotals()
{
    return {QStringLiteral("stok kartı"),
            QStringLiteral("stok"),
            QStringLiteral("stokkodu"),
            QStringLiteral("evrakstok"),
            QStringLiteral("stokkodu"),
            {{QStringLiteral("toplam giran mik"),
              QStringLiteral("CASE WHEN girencikan = ? THEN adet END"),
              {stockIn}},
             {QStringLiteral("toplam cikan mik"),
              QStringLiteral("CASE WHEN girencikan = ? THEN adet END"),
              {stockOut}},
             {QStringLiteral("toplam giren tut"),
              QStringLiteral("CASE WHEN girencikan = ? THEN tutari END"),
              {stockIn}},
             {QStringLiteral("toplam cikan tut"),
              QStringLiteral("CASE WHEN girencikan = ? THEN tutari END"),
              {stockOut}}},
            stockTotalsDecimals,
            QStringLiteral(
                "UPDATE stok SET \"toplam giran mik\" = COALESCE(\"toplam giran mik\", 0), "
                "\"toplam cikan mik\" = COALESCE(\"toplam cikan mik\", 0), "
                "\"toplam giren tut\" = COALESCE(\"toplam giren tut\", 0), "
                "\"toplam cikan tut\" = COALESCE(\"toplam cikan tut\", 0), "
                "\"kalan mik\" = COALESCE(\"toplam giran mik\", 0) - COALESCE(\"toplam cikan mik\", 0), "
                "\"kalan tut\" = COALESCE(\"toplam giren tut\", 0) - COALESCE(\"toplam cikan tut\", 0)")};
}

CardFilter vehicleFilter(const QString &vehicleNo)
{
    CardFilter f = byCode(vehicleNo);
    if (!f.all) {
        // Vehicle numbers are numeric; any other text names no vehicle.
        const std::optional<Money> no = Money::parse(vehicleNo);
        f.matchesNothing = !no.has_value();
        f.key = QVariant::fromValue(no.value_or(Money()));
    }
    return f;
}

bool recalcOn(const Database &db, const Totals &t, const CardFilter &filter, QString *error)
{
    return inTransaction(
        db, [&](QString *e) { return recalc(db, t, filter, e); }, error);
}

// The cards of the filter with their own rows alone finished: a posting's re-sum neither writes
// nor waits on another card.
bool recalcOwnRows(const Database &db, Totals t, const CardFilter &filter, QString *error)
{
    if (!filter.all) {
        t.finish += filter.condition(t.cardKey);
        t.finishParams = filter.bound();
    }
    return recalcOn(db, t, filter, error);
}

bool recalcOne(const Session &session, const Totals &t, const CardFilter &filter, QString *error)
{
    return recalcOn(connectionOf(session, t.card), t, filter, error);
}

} // namespace

bool RecalcCustomerBalances(const Session &session, const QString &customerCode, QString *error)
{
    return recalcOne(session, customerTotals(), byCode(customerCode), error);
}

bool recalcCustomerBalances(const Database &shared, const QString &customerCode, QString *error)
{
    return recalcOwnRows(shared, customerTotals(), byCode(customerCode), error);
}

bool RecalcStaffBalances(const Session &session, const QString &staffCode, QString *error)
{
    return recalcOne(session, staffTotals(), byCode(staffCode), error);
}

bool RecalcBankBalances(const Session &session, const QString &bankCode, QString *error)
{
    return recalcOne(session, bankTotals(), byCode(bankCode), error);
}

bool recalcBankCard(const Database &shared, const QString &bankCode, QString *error)
{
    return recalcOwnRows(shared, bankTotals(), byCode(bankCode), error);
}

bool recalcStaffCard(const Database &shared, const QString &staffCode, QString *error)
{
    return recalcOwnRows(shared, staffTotals(), byCode(staffCode), error);
}

bool recalcStaffCards(const Database &shared, const QStringList &staffCodes, QString *error)
{
    // A few hundred cards a statement.
    for (qsizetype at = 0; at < staffCodes.size(); at += 500) {
        CardFilter some;
        some.all = false;
        for (const QString &code : staffCodes.mid(at, 500))
            some.keys << code;
        if (!recalcOwnRows(shared, staffTotals(), some, error))
            return false;
    }
    return true;
}

bool RecalcVehicleBalances(const Session &session, const QString &vehicleNo, QString *error)
{
    return recalcOne(session, vehicleTotals(), vehicleFilter(vehicleNo), error);
}

bool recalcVehicleCard(const Database &firm, qint64 vehicleNo, QString *error)
{
    CardFilter one;
    one.all = false;
    one.key = QVariant::fromValue(Money::fromInt(vehicleNo));
    return recalcOwnRows(firm, vehicleTotals(), one, error);
}

bool RecalcStockTotals(const Session &session, const QString &stockCode, QString *error)
{
    return recalcOne(session, stockTotals(), byCode(stockCode), error);
}

bool recalcStockTotals(const Database &firm, const QString &stockCode, QString *error)
{
    return recalcOwnRows(firm, stockTotals(), byCode(stockCode), error);
}

bool resumStockCard(const Database &firm, const QString &stockCode, const QStringList &columns,
                    QString *error)
{
    // One statement over the card's own rows: the named totals by the recalculation's sums, the
    // quantity and value left moved by what those totals moved.
    const Totals t = stockTotals();
    QStringList sums, sets, left[2];
    QVariantList params;
    for (int i = 0; i < t.totals.size(); ++i) {
        const QString &column = t.totals[i].column;
        if (!columns.contains(column))
            continue;
        sums << firm.dialect().sumMoney(t.totals[i].summed, t.decimals) + QStringLiteral(" AS s%1").arg(i);
        params << t.totals[i].params;
        sets << QStringLiteral("\"%1\" = COALESCE(s.s%2, 0)").arg(column).arg(i);
        // In the declaration's order: quantity in, quantity out, value in, value out.
        left[i / 2] << QStringLiteral("%1 (COALESCE(s.s%2, 0) - COALESCE(\"%3\", 0))")
                           .arg(i % 2 == 0 ? QStringLiteral("+") : QStringLiteral("-"))
                           .arg(i)
                           .arg(column);
    }
    if (sets.isEmpty())
        return true;
    const char *leftColumns[] = {"kalan mik", "kalan tut"};
    for (int k = 0; k < 2; ++k)
        if (!left[k].isEmpty())
            sets << QStringLiteral("\"%1\" = COALESCE(\"%1\", 0) %2")
                        .arg(QLatin1String(leftColumns[k]), left[k].join(QLatin1Char(' ')));
    params << stockCode << stockCode;
    return run(firm,
               QStringLiteral("UPDATE stok SET %1 FROM (SELECT %2 FROM evrakstok WHERE stokkodu = ?) s "
                              "WHERE stok.stokkodu = ?")
                   .arg(sets.join(QStringLiteral(", ")), sums.join(QStringLiteral(", "))),
               params, error);
}

namespace {

// The purges first so that the rows they remove are not counted.
bool sharedRecalcSteps(const Database &shared, QStringList *unheld, QString *e)
{
    return run(shared, QStringLiteral("DELETE FROM evraklar WHERE musterikodu = ''"), {}, e)
        && recalcHolding(shared, customerTotals(), unheld, e)
        && recalcHolding(shared, bankTotals(), unheld, e) && recalcHolding(shared, staffTotals(), unheld, e);
}

bool firmRecalcSteps(const Database &firm, QStringList *unheld, QString *e)
{
    return run(firm, QStringLiteral("DELETE FROM evrakstok WHERE stokkodu = ''"), {}, e)
        && recalcHolding(firm, vehicleTotals(), unheld, e) && recalcHolding(firm, partnerTotals(), unheld, e)
        && run(firm,
               QStringLiteral("UPDATE masrafhareketi SET masrafismi = m.masrafismi FROM masraflar m "
                              "WHERE masrafhareketi.masrafkodu = m.masrafkodu"),
               {}, e)
        && recalcHolding(firm, stockTotals(), unheld, e);
}

} // namespace

bool recalcAllBalancesIn(const Database &firm, const Database &shared, QStringList *unheld, QString *error)
{
    QStringList held;
    QStringList *cards = unheld ? unheld : &held;
    return inTransaction(
               shared, [&](QString *e) { return sharedRecalcSteps(shared, cards, e); }, error)
        && inTransaction(
               firm, [&](QString *e) { return firmRecalcSteps(firm, cards, e); }, error);
}

void sayUnheldCards(const QStringList &unheld)
{
    sayUnheld(unheld);
}

bool recalcBankBalances(const Database &shared, QString *error)
{
    return recalcOn(shared, bankTotals(), byCode(QString()), error);
}

bool recalcStaffBalances(const Database &shared, QString *error)
{
    return recalcOn(shared, staffTotals(), byCode(QString()), error);
}

bool RecalcAllBalances(const Session &session, QString *error)
{
    QStringList unheld;
    bool ok = false;
    {
        WaitWindow wait;
        // Each table through the connection of its home. The shared tables commit before the
        // firm's tables start, so two connections on one database never wait on each other.
        const Database &shared = connectionOf(session, QStringLiteral("musteri"));
        const Database &firm = connectionOf(session, QStringLiteral("stok"));
        const auto sharedSteps = [&](QString *e) { return sharedRecalcSteps(shared, &unheld, e); };
        const auto firmSteps = [&](QString *e) { return firmRecalcSteps(firm, &unheld, e); };
        ok = inTransaction(shared, sharedSteps, error);
        const qsizetype sharedUnheld = ok ? unheld.size() : 0;
        ok = ok && inTransaction(firm, firmSteps, error);
        // Only the side that committed left cards as they were.
        if (!ok)
            unheld.resize(sharedUnheld);
    }
    sayUnheld(unheld);
    return ok;
}

bool recalcAllBalances(const Database &db, QStringList *unheld, QString *error)
{
    QStringList kept;
    const bool ok = inTransaction(
        db, [&](QString *e) { return sharedRecalcSteps(db, &kept, e) && firmRecalcSteps(db, &kept, e); },
        error);
    if (ok && unheld)
        *unheld = kept;
    return ok;
}

} // namespace zepo
