#include "stock/item_movement_delete.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "core/user_log.h"
#include "postings/depot_journal.h"
#include "postings/reversal.h"

#include <QSet>

#include <algorithm>

namespace zepo::stock {

namespace {

const QString warning = QStringLiteral("Uyarı");

struct DoomedRow
{
    qint64 id = 0;
    QString stockCode;
    QString code; // belge
    QString customerNo; // musterino
    Money value; // tutari
    QDate date;
};

// The rows of one query, each with what the delete needs of it.
QString readRows(const Database &firm, const QString &where, const QVariantList &params,
                 QList<DoomedRow> *out)
{
    const Rows rows = firm.rows(
        QStringLiteral("SELECT id, stokkodu, belge, musterino, tutari, tarih FROM evrakstok WHERE ") + where
            + QStringLiteral(" ORDER BY tarih, id"),
        params);
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows)
        out->append({r.value(0).toLongLong(), r.value(1).toString(), r.value(2).toString(),
                     r.value(3).toString(), ToMoney(r.value(4)), dateOf(r.value(5))});
    return {};
}

bool inClosedPeriod(const StockSession &s, const QDate &date)
{
    return date.isValid() && s.closedPeriodDate.isValid() && date <= s.closedPeriodDate;
}

MovementDeleteResult outcome(MovementDeleteOutcome o)
{
    MovementDeleteResult r;
    r.outcome = o;
    return r;
}

} // namespace

MovementDeleteResult DeleteStockMovement(const StockSession &s, const QString &stockCode,
                                         const QString &stockName, const ItemMovementRow *selected)
{
    if (s.firmLocked || !s.rightDelete || !selected || stockCode.isEmpty())
        return outcome(MovementDeleteOutcome::Nothing);
    if (selected->description.startsWith(QStringLiteral("ARAÇ -"))) {
        say(QStringLiteral("Araç Hareketinden Siliniz !"), Icon::Critical, warning);
        return outcome(MovementDeleteOutcome::Refused);
    }
    if (inClosedPeriod(s, selected->date)) {
        say(closedPeriodMessage(), Icon::Critical, warning);
        return outcome(MovementDeleteOutcome::Refused);
    }
    for (int i = 0; i < 3; ++i) {
        if (!askYes(QStringLiteral("SEÇİLEN İŞLEM SİLİNECEKTİR! ONAYLIYOR MUSUNUZ?"), Answer::No,
                    Icon::Warning, QStringLiteral("UYARI")))
            return outcome(MovementDeleteOutcome::Declined);
    }

    const qint64 k = selected->postingNo;
    const QVariant posting = QVariant::fromValue(Money::fromInt(k));
    const QString logText = formatShortDate(selected->date) + QLatin1Char(' ') + stockName.left(30)
        + QLatin1Char('-') + selected->description;
    MovementDeleteResult result;
    bool closed = false;
    bool changed = false;
    const QString error = transact(s.firm, [&]() -> QString {
        QList<DoomedRow> doomed;
        if (QString e
            = readRows(s.firm, QStringLiteral("stokkodu = ? AND kayitno = ?"), {stockCode, posting}, &doomed);
            !e.isEmpty())
            return e;
        // A product row takes its materials, of whatever item, with it; nothing else does, so a
        // material row of another run that shares the number is left alone.
        bool product = false;
        bool warehouseMirror = false;
        for (const DoomedRow &row : std::as_const(doomed)) {
            product = product || row.code == StockRowCode::productionProduct(k);
            warehouseMirror = warehouseMirror || row.customerNo == QLatin1String("Depo");
        }
        if (product) {
            if (QString e = readRows(s.firm, QStringLiteral("belge = ?"),
                                     {StockRowCode::productionMaterial(k)}, &doomed);
                !e.isEmpty())
                return e;
        }
        for (const DoomedRow &row : std::as_const(doomed)) {
            if (inClosedPeriod(s, row.date)) {
                closed = true;
                return closedPeriodMessage();
            }
        }

        StockJournal journal(s.firm, s.amountDecimals);
        QSet<QString> items;
        for (const DoomedRow &row : std::as_const(doomed)) {
            int removed = 0;
            if (QString e = journal.remove({{QStringLiteral("id"), row.id}}, &removed); !e.isEmpty())
                return e;
            // Removed meanwhile by another workstation, whose unit this one waited for.
            if (removed != 1) {
                changed = true;
                return ledgerRowChangedText();
            }
            if (!writeUserLog(s.firm, s.userCode, QStringLiteral("STOK İŞLEMLERİ"), logText,
                              QStringLiteral("SİL"), posting, stockCode, QVariant::fromValue(row.value)))
                return QStringLiteral("İşlem kaydı yazılamadı.");
            items.insert(row.stockCode);
        }
        if (warehouseMirror) {
            DepotJournal depot(s.firm, s.amountDecimals);
            if (QString e
                = depot.remove({{QStringLiteral("sube"), stockCode}, {QStringLiteral("kno"), posting}});
                !e.isEmpty())
                return e;
        }
        result.items = QStringList(items.cbegin(), items.cend());
        std::sort(result.items.begin(), result.items.end());
        for (const QString &item : std::as_const(result.items)) {
            QString e;
            if (!recalcStockTotals(s.firm, item, &e))
                return e;
        }
        result.removed = int(doomed.size());
        return QString();
    });
    if (closed) {
        say(closedPeriodMessage(), Icon::Critical, warning);
        return outcome(MovementDeleteOutcome::Refused);
    }
    if (changed) {
        say(ledgerRowChangedText(), Icon::Warning, warning);
        return outcome(MovementDeleteOutcome::Refused);
    }
    if (!error.isEmpty()) {
        say(QStringLiteral("Stok Hareketi Silinemedi!\n") + error, Icon::Critical, warning);
        return outcome(MovementDeleteOutcome::Failed);
    }
    result.outcome = MovementDeleteOutcome::Deleted;
    return result;
}

} // namespace zepo::stock
