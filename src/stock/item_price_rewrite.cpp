#include "stock/item_price_rewrite.h"

#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/recalc/balances.h"
#include "postings/ledger_journal.h"
#include "postings/stock_journal.h"

namespace zepo::stock {

namespace {

const QString warning = QStringLiteral("Uyarı");
const QString received = QStringLiteral("GİREN");

QString question(Money purchase, Money sale, const QString &scope)
{
    const QString which = purchase > Money() && sale > Money() ? QStringLiteral("Satış ve Alış Fiyatı ")
        : purchase > Money()                                   ? QStringLiteral("Alış Fiyatı ")
                                                               : QStringLiteral("Satış Fiyatı ");
    return QStringLiteral("Seçilen Tarihler Arasında Bu Ürünün ") + which + scope
        + QStringLiteral(" Değiştirilecektir! Onaylıyor Musunuz?");
}

PriceRewriteResult outcome(PriceRewriteOutcome o)
{
    PriceRewriteResult r;
    r.outcome = o;
    return r;
}

} // namespace

QString selectedAccountScope()
{
    return QStringLiteral("SEÇİLEN CARİDE");
}

QString allAccountsScope()
{
    return QStringLiteral("TÜM CARİLERDE");
}

PriceRewriteResult RewriteItemPrices(const Session &s, const PriceRewriteRequest &r)
{
    if (FirmWriteLock(s) || s.rightEdit != 1 || r.stockCode.isEmpty() || !r.from.isValid() || !r.to.isValid())
        return outcome(PriceRewriteOutcome::Nothing);
    const Money purchase = ToMoney(r.purchasePrice);
    const Money sale = ToMoney(r.salePrice);
    if (purchase.isZero() && sale.isZero()) {
        say(QStringLiteral("Alış veya Satış Fiyatı Girin"), Icon::Critical, warning);
        return outcome(PriceRewriteOutcome::Refused);
    }
    if (r.scope.isEmpty()) {
        say(QStringLiteral("Uygulama Türünü Seçin"), Icon::Critical, warning);
        return outcome(PriceRewriteOutcome::Refused);
    }
    const bool allAccounts = r.scope == allAccountsScope();
    if ((!allAccounts && r.scope != selectedAccountScope()) || purchase < Money() || sale < Money())
        return outcome(PriceRewriteOutcome::Nothing);
    if (!askYes(question(purchase, sale, r.scope), Answer::No, Icon::Warning, QStringLiteral("Mesaj")))
        return outcome(PriceRewriteOutcome::Declined);

    // Which accounts: the listed one, or all of them, of the firm's own branch when it has one.
    QString accounts = QStringLiteral("SELECT musterino FROM musteri");
    QVariantList accountParams;
    if (!allAccounts) {
        accounts += QStringLiteral(" WHERE musterino = ?");
        accountParams << r.accountCode;
    } else if (!allBranchesVisible(s)) {
        accounts += QStringLiteral(" WHERE b1 = ?");
        accountParams << s.firmBranch;
    }
    // A price not given is not written: only the slips it belongs to are read.
    QStringList kinds;
    if (purchase > Money())
        kinds << QStringLiteral("G-ST");
    if (sale > Money())
        kinds << QStringLiteral("Ç-ST");

    const Database &shared = s.sharedConnection;
    const Dialect &d = shared.dialect();
    const QString kind = d.left(QStringLiteral("belge"), QStringLiteral("4")) + QStringLiteral(" = ?");
    QString sql = QStringLiteral("SELECT id, islem, miktar, kayitno FROM evraklar WHERE stokkodu = ? AND (")
        + (kinds.size() == 2 ? kind + QStringLiteral(" OR ") + kind : kind)
        + QStringLiteral(") AND musterikodu IN (") + accounts
        + QStringLiteral(") AND tarih >= ? AND tarih < ? "
                         // An invoice covers the row: its lines keep the price they were invoiced at.
                         "AND (fatura_kno IS NULL OR fatura_kno <= 0) "
                         // Paid at once: the payment and cash rows hold the price it was paid at.
                         "AND (kasakayitno IS NULL OR kasakayitno = 0)");
    QVariantList params {r.stockCode};
    for (const QString &k : std::as_const(kinds))
        params << k;
    params << accountParams << dayRange(r.from, r.to).params();
    if (s.closedPeriodDate.isValid()) {
        sql += QStringLiteral(" AND tarih >= ?");
        params << s.closedPeriodDate.addDays(1);
    }
    if (r.onlyUnpriced)
        sql += QStringLiteral(" AND (fiyati IS NULL OR fiyati = 0)");
    sql += QStringLiteral(" ORDER BY id");

    const int decimals = s.amountDecimals;
    PriceRewriteResult result;
    const QString error = postAcross(s.firmConnection, shared, [&](const Database &firm, const Database &sh) {
        postings::LedgerJournal ledger(sh);
        StockJournal journal(firm, decimals);
        const Rows rows = sh.rows(sql, params);
        if (!rows.ok())
            return rows.error;
        for (const Row &row : rows) {
            const bool in = row.value(1).toString() == received;
            const Money price = in ? purchase : sale;
            const Money amount = price * ToMoney(row.value(2));
            if (QString e
                = ledger.reprice(row.value(0).toLongLong(),
                                 in ? MovementDirection::Giren : MovementDirection::Cikan, price, amount);
                !e.isEmpty())
                return e;
            ++result.ledgerRows;

            const Rows movement
                = firm.rows(QStringLiteral("SELECT id, girencikan, adet FROM evrakstok "
                                           "WHERE kayitno = ? AND stokkodu = ? ORDER BY id LIMIT 1"),
                            {row.value(3), r.stockCode});
            if (!movement.ok())
                return movement.error;
            if (movement.isEmpty())
                continue;
            const Row &m = movement.first();
            const Money movementPrice = m.value(1).toString() == received ? purchase : sale;
            const Money value = movementPrice * ToMoney(m.value(2));
            if (QString e = journal.reprice(m.value(0).toLongLong(), movementPrice, value); !e.isEmpty())
                return e;
            ++result.movements;
        }
        return QString();
    });
    if (!error.isEmpty()) {
        say(QStringLiteral("Fiyatlar Güncellenemedi!\n") + error, Icon::Critical, warning);
        return outcome(PriceRewriteOutcome::Failed);
    }
    QString recalcError;
    if (!RecalcAllBalances(s, &recalcError))
        say(QStringLiteral("Bakiyeler Yeniden Hesaplanamadı!\n") + recalcError, Icon::Critical, warning);
    result.outcome = PriceRewriteOutcome::Rewritten;
    return result;
}

} // namespace zepo::stock
