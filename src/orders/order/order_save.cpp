#include "orders/order/order_save.h"
#include "core/numbers/counters.h"

#include "core/data_events.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/document_notes.h"
#include "core/recalc/balances.h"
#include "core/services.h"
#include "core/user_log.h"
#include "invoices/order_totals.h"
#include "orders/document_stock.h"

#include <QHash>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::orders {

using postings::PostingOutcome;

namespace {

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

// An order's stock rows: its key in irsaliyeno and "SİP-" + key in fisno together, so that an
// invoice's or a dispatch note's rows carrying the same number are never taken with them.
QVariantMap movementKey(qint64 key)
{
    return {{u"irsaliyeno"_s, QString::number(key)}, {u"fisno"_s, u"SİP-"_s + QString::number(key)}};
}

// The order's header found by account and direction; 0 when it has none.
QString findOpenOrder(const Database &firm, const OrderHeader &h, qint64 *key)
{
    const Rows found = firm.rows(u"SELECT evr FROM sipana WHERE kod = ? AND belge = ? ORDER BY id"_s,
                                 {h.accountCode, directionLetter(h.direction)});
    *key = found.isEmpty() ? 0 : PostingNo::of(found.first().value(0)).value();
    return found.error;
}

enum class Movements { Keep, TakeBack, RemoveAndResum };

// The lines of order `key`, with its header when `header`, and its stock rows: taken back from
// their cards in place, or removed with each touched card summed again from its rows.
QString removeOrderRows(const Database &firm, qint64 key, Movements movements, bool header,
                        QStringList *touched = nullptr)
{
    if (header)
        if (const ExecResult r = firm.exec(u"DELETE FROM sipana WHERE evr = ?"_s, {keyParam(key)}); !r)
            return r.error;
    if (const ExecResult r = firm.exec(u"DELETE FROM sipdetay WHERE evr = ?"_s, {keyParam(key)}); !r)
        return r.error;
    stock::StockJournal journal(firm, 2);
    if (movements == Movements::TakeBack)
        return journal.remove(movementKey(key));
    if (movements == Movements::Keep)
        return {};
    return removeAndResum(firm, movementKey(key), touched);
}

QVariantMap headerCopy(const OrderHeader &h)
{
    return {{u"firma"_s, h.title},   {u"adres"_s, h.address},
            {u"sehir"_s, h.city},    {u"vda"_s, h.taxOffice},
            {u"vno"_s, h.taxNumber}, {u"istel"_s, h.phone},
            {u"seri"_s, h.series},   {u"no"_s, moneyParam(ToMoney(h.number))}};
}

// The cards the lines name, each once.
QStringList codesOf(const QList<OrderLine> &lines)
{
    QStringList codes;
    for (const OrderLine &l : lines)
        if (!codes.contains(l.code))
            codes << l.code;
    return codes;
}

// A given order's series and number stand on one order only: the other that holds them, named.
QString givenNumberHeld(const Database &firm, const OrderHeader &h, qint64 key, QString *error)
{
    if (h.direction != OrderDirection::Given || h.number.trimmed().isEmpty())
        return {};
    const Rows held
        = firm.rows(u"SELECT evr, kod, firma FROM sipana WHERE seri = ? AND no = ? AND belge = ? "
                    u"AND evr <> ? ORDER BY evr"_s,
                    {h.series, moneyParam(ToMoney(h.number)), directionLetter(h.direction), keyParam(key)});
    *error = held.error;
    if (held.isEmpty())
        return {};
    const Row &r = held.first();
    return u"Sipariş No (%1 %2) başka bir verilen siparişte kayıtlı: %3 %4 carisinin %5 kayıt numaralı "
           u"siparişi. Sipariş kaydedilmedi; başka bir numara yazın."_s
               .arg(h.series, h.number.trimmed(), r.value(1).toString(), r.value(2).toString())
               .arg(PostingNo::of(r.value(0)).value());
}

bool allowedToWrite(const Session &s)
{
    return s.firmLocked != 1;
}

} // namespace

QString orderCancelQuestion()
{
    return u"BU SİPARİŞ İPTAL EDİLECEKTİR ONAYLIYOR MUSUNUZ ?"_s;
}

OrderSaveResult SaveOrder(const Session &session, const OrderSave &in)
{
    OrderSaveResult result;
    const auto refuse
        = [&](int focus, const QString &message = {}, Icon icon = Icon::None, const QString &title = {}) {
              result.outcome = PostingOutcome::refused(focus, message, icon, title);
              return result;
          };
    if (!allowedToWrite(session) || in.order.lines.isEmpty())
        return refuse(NoFocus);
    const OrderHeader &h = in.order.header;
    if (h.accountCode.trimmed().isEmpty() || h.title.trimmed().isEmpty())
        return refuse(AccountCodeBox);
    if (in.movesStock && ClosedPeriodLock(session, h.date))
        return refuse(DateBox, closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);

    Order order = in.order;
    RecalcOrderTotals(order);
    QList<OrderLine> saved;
    for (OrderLine l : order.lines) {
        if (l.code.trimmed().isEmpty())
            l.code = unnamedItemCode;
        if (l.isSaved())
            saved << l;
    }
    const bool received = h.direction == OrderDirection::Received;
    const QString lineSide = received ? u"ALINAN"_s : u"VERİLEN"_s;
    const QString vatText = h.vatText();

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.beforeOwner = in.beforeOwner;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::Order;
    plan.size.rows = int(order.lines.size());
    plan.size.movements = in.movesStock ? int(saved.size()) : 0;
    plan.writesFirm = true;

    qint64 key = 0;
    const auto build
        = [&](const PostingNumbers &drawn, const Database &firm, const Database &) -> postings::DraftOrStop {
        const qint64 newKey = drawn.after.value(u"ftkno"_s);
        const qint64 lineBase = drawn.before.value(u"ftdkno"_s);
        const qint64 movementBase = drawn.before.value(u"mhkno"_s);
        postings::PostingDraft d;
        d.date = h.date;
        d.kind = u"SİP"_s;
        if (plan.size.movements > 0)
            d.number = PostingNo(movementBase + 1);

        // An edit takes its earlier lines and stock rows back before anything else is found.
        if (in.mode == OrderSaveMode::Edit && in.editedKey != 0)
            if (QString e = removeOrderRows(firm, in.editedKey,
                                            in.movesStock ? Movements::TakeBack : Movements::Keep, false);
                !e.isEmpty())
                return PostingOutcome::failed(e);
        qint64 found = 0;
        if (QString e = findOpenOrder(firm, h, &found); !e.isEmpty())
            return PostingOutcome::failed(e);
        key = found != 0 ? found : newKey;
        // An edit moved to an account with an open order of its own joins it and is gone.
        const bool movedAway = in.mode == OrderSaveMode::Edit && in.editedKey != 0 && in.editedKey != key;
        const bool ownHeader = in.mode == OrderSaveMode::Edit && found == in.editedKey;
        QString error;
        if (const QString held = givenNumberHeld(firm, h, key, &error); !held.isEmpty())
            return PostingOutcome::refused(NumberBox, held, Icon::Critical, u"UYARI"_s);
        if (!error.isEmpty())
            return PostingOutcome::failed(error);

        QHash<QString, QString> depots;
        if (in.movesStock)
            if (QString e = depotsOf(firm, codesOf(saved), &depots); !e.isEmpty())
                return PostingOutcome::failed(e);
        QString depot;
        for (int i = 0; i < saved.size() && in.movesStock; ++i) {
            const OrderLine &l = saved.at(i);
            if (depots.contains(l.code))
                depot = depots.value(l.code);
            stock::StockRow r;
            r.stockCode = l.code;
            r.stockName = l.name;
            r.direction = received ? stock::Direction::Out : stock::Direction::In;
            r.quantity = l.quantity;
            r.price = l.price;
            r.value = l.lineTotal;
            r.date = QDateTime(h.date, QTime(0, 0));
            r.documentNo = u"SİP-"_s + QString::number(key);
            r.description = h.title.left(50);
            r.code = (received ? u"S-"_s : u"A-"_s) + QString::number(key);
            r.postingNo = movementBase + i + 1;
            r.discount = l.discount;
            r.vat = l.vat;
            r.depot = depot;
            r.dispatchNo = QString::number(key);
            r.invoiceNo = h.number;
            d.stock << postings::StockPosting {r};
            if (!received && depots.contains(l.code))
                d.otherWrites << lastPurchasePrice(l.code, l.price);
        }

        d.otherWrites << postings::OtherWrite {
            false, [&](const Database &shared) {
                return keepTypedNumbers(shared,
                                        {{u"b1"_s, h.series}, {u"d1kno"_s, moneyParam(ToMoney(h.number))}})
                    .error;
            }};
        d.otherWrites << postings::OtherWrite {
            true, [&, found, movedAway, ownHeader, lineBase](const Database &db) -> QString {
                QVariantMap header {
                    {u"evrak_tipi"_s, h.kind}, {u"b1"_s, vatText}, {u"tarih"_s, dayParam(h.date)}};
                if (found == 0) {
                    header.insert(headerCopy(h));
                    header.insert(u"kod"_s, h.accountCode);
                    header.insert(u"ad"_s, u"0"_s);
                    header.insert(u"evr"_s, keyParam(key));
                    header.insert(u"belge"_s, directionLetter(h.direction));
                    if (const ExecResult r = db.insertRow(u"sipana"_s, header, Fit::CutTexts); !r)
                        return r.error;
                } else {
                    // An edit keeps what was typed over its own header; lines joining another order
                    // leave that order's series, number and address as they are.
                    if (ownHeader)
                        header.insert(headerCopy(h));
                    if (const ExecResult r = db.updateRow(u"sipana"_s, header, {{u"evr"_s, keyParam(key)}});
                        !r)
                        return r.error;
                }
                if (movedAway)
                    if (QString e = removeOrderRows(db, in.editedKey, Movements::Keep, true); !e.isEmpty())
                        return e;
                for (int i = 0; i < order.lines.size(); ++i) {
                    OrderLine l = order.lines.at(i);
                    if (l.code.trimmed().isEmpty())
                        l.code = unnamedItemCode;
                    if (!l.isSaved())
                        continue;
                    const QVariantMap line {
                        {u"skod"_s, l.code},
                        {u"sad"_s, l.name},
                        {u"miktar"_s, moneyParam(l.quantity)},
                        {u"fiyat"_s, moneyParam(l.price)},
                        {u"isk"_s, moneyParam(l.discount)},
                        {u"kdv"_s, moneyParam(l.vat)},
                        {u"tutar"_s, moneyParam(l.amount)},
                        {u"belge"_s, vatText},
                        {u"evr"_s, keyParam(key)},
                        {u"b1"_s, lineSide},
                        {u"kno"_s, keyParam(lineBase + i + 1)},
                        {u"tarih"_s, dayParam(h.date)},
                        {u"evrak_tipi"_s, h.kind},
                        {u"birimi"_s, l.unit},
                    };
                    if (const ExecResult r = db.insertRow(u"sipdetay"_s, line, Fit::CutTexts); !r)
                        return r.error;
                }
                return invoices::RetotalOrder(db, keyParam(key));
            }};
        return d;
    };
    result.outcome = postings::book(context, plan, build);
    if (result.outcome.booked())
        result.key = key;
    return result;
}

PostingOutcome CancelOrder(const Session &session, const OrderCancel &c)
{
    if (!allowedToWrite(session) || c.key == 0 || session.rightDelete != 1)
        return PostingOutcome::refused(NoFocus);
    if (c.movesStock && ClosedPeriodLock(session, c.date))
        return PostingOutcome::refused(NoFocus, closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);
    if (!c.editMode)
        for (int i = 0; i < 3; ++i)
            if (!askYes(orderCancelQuestion(), Answer::No, Icon::Warning, u"UYARI"_s))
                return PostingOutcome::refused(NoFocus);
    const auto step = [&](const QString &owner) { return c.beforeOwner ? c.beforeOwner(owner) : QString(); };
    BookedPosting undone;
    undone.kind = u"SİP"_s;
    const QString failed = postAcross(
        session.firmConnection, session.sharedConnection, [&](const Database &firm, const Database &shared) {
            if (QString e = lockPostingCounters(shared); !e.isEmpty())
                return e;
            if (QString e = step(u"notes"_s); !e.isEmpty())
                return e;
            const DocumentNotes notes(shared, session.currentUserName, today());
            if (QString e = notes.remove(DocumentNoteKey::order(c.accountCode)); !e.isEmpty())
                return e;
            if (QString e = step(u"stock"_s); !e.isEmpty())
                return e;
            return removeOrderRows(firm, c.key, c.movesStock ? Movements::RemoveAndResum : Movements::Keep,
                                   true);
        });
    if (!failed.isEmpty())
        return PostingOutcome::failed(failed);
    if (!undone.items.isEmpty())
        dataEvents().tellPostingBooked(undone);
    return {};
}

PostingOutcome SaveOrderNote(const Session &session, const QString &accountCode, const QString &title,
                             const QString &text)
{
    if (title.isEmpty() || session.rightDelete != 1)
        return PostingOutcome::refused(NoFocus);
    const DocumentNotes notes(session.sharedConnection, session.currentUserName, today());
    if (!notes.replace(DocumentNoteKey::order(accountCode), text).isEmpty())
        return PostingOutcome::refused(NoFocus, u"Veritabanı Güncellenmeli! Servis ile Görüşün."_s,
                                       Icon::Critical, u"Uyarı"_s);
    WriteUserLog(session, u"SİPARİŞ"_s, u"SİPARİŞ GENEL AÇIKLAMA DÜZELTME"_s + title, u"DÜZELT"_s,
                 QVariant::fromValue(Money()), accountCode, QVariant::fromValue(Money()));
    PostingOutcome done;
    done.message = u"Kaydedildi"_s;
    done.icon = Icon::Information;
    return done;
}

} // namespace zepo::orders
