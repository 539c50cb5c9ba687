#include "orders/dispatch/dispatch_save.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "orders/document_stock.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::orders {

using postings::PostingOutcome;

namespace {

using Step = std::function<QString(const QString &owner)>;

QVariant keyParam(qint64 key)
{
    return moneyParam(Money::fromInt(key));
}

// A note's stock rows: its key in irsaliyeno and "İRS-" + key in fisno together, so that an
// invoice carrying the same number as its typed dispatch number keeps its rows.
QVariantMap movementKey(qint64 key)
{
    return {{u"irsaliyeno"_s, QString::number(key)}, {u"fisno"_s, u"İRS-"_s + QString::number(key)}};
}

// The note's header and lines, and with `movesStock` every stock row of it, each touched card
// summed again from the rows it keeps. *touched gets those cards.
QString removeNote(const Database &firm, qint64 key, bool movesStock, const Step &step, QStringList *touched)
{
    for (const QString &table : {u"irsana"_s, u"irsdetay"_s})
        if (const ExecResult r = firm.exec(u"DELETE FROM %1 WHERE evr = ?"_s.arg(table), {keyParam(key)}); !r)
            return r.error;
    if (!movesStock)
        return {};
    if (QString e = step(u"stock"_s); !e.isEmpty())
        return e;
    return removeAndResum(firm, movementKey(key), touched);
}

// The dispatch day of stored note `key`; nothing when there is no such note.
std::optional<QDate> storedDay(const Database &firm, qint64 key, QString *error)
{
    const Rows found = firm.rows(u"SELECT ttarih FROM irsana WHERE evr = ?"_s, {keyParam(key)});
    *error = found.error;
    if (found.isEmpty())
        return std::nullopt;
    return dateTimeOf(found.first().value(0)).date();
}

// The cards the lines name, each once.
QStringList codesOf(const QList<DispatchLine> &lines)
{
    QStringList codes;
    for (const DispatchLine &l : lines)
        if (!l.code.isEmpty() && !codes.contains(l.code))
            codes << l.code;
    return codes;
}

PostingOutcome refusedForClosedPeriod()
{
    return PostingOutcome::refused(DispatchDateBox, closedPeriodMessage(), Icon::Critical, u"Uyarı"_s);
}

} // namespace

QString dispatchCancelQuestion()
{
    return u"BU İRSALİYE İPTAL EDİLECEKTİR ONAYLIYOR MUSUNUZ ?"_s;
}

QString dispatchSavedMessage()
{
    return u"     KAYDEDİLDİ         "_s;
}

DispatchNumbers ProposeDispatchNumbers(const Database &shared)
{
    const Rows r = shared.rows(u"SELECT d2kno, d3kno FROM kno"_s);
    const Row first = r.isEmpty() ? Row() : r.first();
    const auto next = [](const QVariant &v) { return (ToMoney(v) + Money::fromInt(1)).toPlainString(); };
    return {u"A"_s, next(first.value(0)), next(first.value(1))};
}

namespace {

// A sales note's series and number stand on one note only: the other that holds them, named.
QString salesNumberHeld(const Database &firm, const DispatchHeader &h, qint64 editedKey, QString *error)
{
    if (h.kind != DispatchKind::Sales || h.invoiceNumber.trimmed().isEmpty())
        return {};
    const Rows held = firm.rows(
        u"SELECT evr, kod, firma FROM irsana WHERE seri = ? AND no = ? AND belge = ? "
        u"AND evr <> ? ORDER BY evr"_s,
        {h.series, moneyParam(ToMoney(h.invoiceNumber)), dispatchKindLetter(h.kind), keyParam(editedKey)});
    *error = held.error;
    if (held.isEmpty())
        return {};
    const Row &r = held.first();
    return u"Fatura numarası (%1 %2) başka bir satış irsaliyesinde kayıtlı: %3 %4 carisinin %5 kayıt "
           u"numaralı "
           u"irsaliyesi. İrsaliye kaydedilmedi; başka bir numara yazın."_s
               .arg(h.series, h.invoiceNumber.trimmed(), r.value(1).toString(), r.value(2).toString())
               .arg(PostingNo::of(r.value(0)).value());
}

} // namespace

DispatchSaveResult SaveDispatchNote(const Session &session, const DispatchSave &in)
{
    DispatchSaveResult result;
    if (session.firmLocked == 1 || in.note.lines.isEmpty())
        return {PostingOutcome::refused(DispatchNoFocus), 0};
    const DispatchHeader &h = in.note.header;
    if (h.accountCode.trimmed().isEmpty())
        return {PostingOutcome::refused(DispatchAccountBox), 0};
    // An edit that could not take the stored note away would leave it twice.
    if (in.editedKey != 0 && session.rightDelete != 1)
        return {PostingOutcome::refused(DispatchNoFocus), 0};
    if (in.movesStock && ClosedPeriodLock(session, h.date))
        return {refusedForClosedPeriod(), 0};

    DispatchNote note = in.note;
    RecalcDispatchLine(note);
    const bool purchase = h.kind == DispatchKind::Purchase;
    const int n = int(note.lines.size());
    const Step step
        = [&](const QString &owner) { return in.beforeOwner ? in.beforeOwner(owner) : QString(); };

    postings::PostingContext context;
    context.firm = session.firmConnection;
    context.shared = session.sharedConnection;
    context.amountDecimals = session.amountDecimals;
    context.userCode = session.currentUserCode;
    context.beforeOwner = in.beforeOwner;
    postings::PostingPlan plan;
    plan.writer = PostingWriter::Order;
    plan.size.rows = n;
    plan.size.movements = n + 1;
    plan.writesFirm = true;

    qint64 key = 0;
    QStringList resummed;
    const auto build
        = [&](const PostingNumbers &drawn, const Database &firm, const Database &) -> postings::DraftOrStop {
        key = drawn.after.value(u"ftkno"_s);
        const qint64 lineBase = drawn.before.value(u"ftdkno"_s);
        const qint64 movementBase = drawn.before.value(u"mhkno"_s);
        QString error;
        if (const QString held = salesNumberHeld(firm, h, in.editedKey, &error); !held.isEmpty())
            return PostingOutcome::refused(DispatchNumberBox, held, Icon::Critical, u"UYARI"_s);
        if (!error.isEmpty())
            return PostingOutcome::failed(error);
        if (in.editedKey != 0) {
            QString e;
            const std::optional<QDate> old = storedDay(firm, in.editedKey, &e);
            if (!e.isEmpty())
                return PostingOutcome::failed(e);
            if (in.movesStock && old && ClosedPeriodLock(session, *old))
                return refusedForClosedPeriod();
            if (e = removeNote(firm, in.editedKey, in.movesStock, step, &resummed); !e.isEmpty())
                return PostingOutcome::failed(e);
        }

        postings::PostingDraft d;
        d.date = h.date;
        d.kind = u"İRS"_s;
        d.number = PostingNo(movementBase + 1);
        QHash<QString, QString> depots;
        if (in.movesStock)
            if (QString e = depotsOf(firm, codesOf(note.lines), &depots); !e.isEmpty())
                return PostingOutcome::failed(e);
        for (int i = 0; i < n && in.movesStock; ++i) {
            const DispatchLine &l = note.lines.at(i);
            if (l.code.isEmpty())
                continue;
            stock::StockRow r;
            r.stockCode = l.code;
            r.stockName = l.name;
            r.direction = purchase ? stock::Direction::In : stock::Direction::Out;
            r.quantity = l.quantity;
            r.price = l.price;
            r.value = l.amount;
            r.date = QDateTime(h.date, QTime(0, 0));
            r.documentNo = u"İRS-"_s + QString::number(key);
            r.description = h.title;
            r.code = dispatchKindLetter(h.kind) + u"-"_s + QString::number(key);
            r.postingNo = movementBase + i + 1;
            r.discount = l.discount;
            r.vat = l.vat;
            r.depot = depots.value(l.code);
            r.dispatchNo = QString::number(key);
            r.invoiceNo = h.invoiceNumber;
            d.stock << postings::StockPosting {r};
            if (purchase && depots.contains(l.code))
                d.otherWrites << lastPurchasePrice(l.code, l.price);
        }
        d.otherWrites << postings::OtherWrite {
            false, [&](const Database &shared) {
                return keepTypedNumbers(shared,
                                        {{u"d2kno"_s, moneyParam(ToMoney(h.invoiceNumber))},
                                         {u"d3kno"_s, moneyParam(ToMoney(h.dispatchNumber))}})
                    .error;
            }};
        d.otherWrites << postings::OtherWrite {
            true, [&, lineBase](const Database &db) -> QString {
                const DispatchTransport &t = note.transport;
                const DispatchTotals &s = note.totals;
                QString refused;
                const QVariant invoiceNo
                    = typedNumberParam(db, h.invoiceNumber, u"Fatura numarası"_s, &refused);
                if (!refused.isEmpty())
                    return refused;
                const QVariantMap header {
                    {u"kod"_s, h.accountCode},
                    {u"firma"_s, h.title},
                    {u"adres"_s, h.address},
                    {u"sehir"_s, h.city},
                    {u"vda"_s, h.taxOffice},
                    {u"vno"_s, h.taxNumber},
                    {u"ttarih"_s, QDateTime(h.date, h.time)},
                    {u"ftarih"_s, dayParam(h.invoiceDate)},
                    {u"seri"_s, h.series},
                    {u"no"_s, invoiceNo},
                    {u"nad"_s, h.dispatchNumber},
                    {u"plaka"_s, t.plate},
                    {u"ntutar"_s, moneyParam(t.amount)},
                    {u"nkdv"_s, moneyParam(t.vatRate)},
                    {u"ttutar"_s, moneyParam(t.total)},
                    {u"talan"_s, t.receiver},
                    {u"top"_s, moneyParam(s.gross)},
                    {u"isk"_s, moneyParam(s.discount)},
                    {u"aratop"_s, moneyParam(s.net)},
                    {u"kdv"_s, moneyParam(s.vat)},
                    {u"gtop"_s, moneyParam(s.grandTotal)},
                    {u"evr"_s, keyParam(key)},
                    {u"belge"_s, dispatchKindLetter(h.kind)},
                };
                if (const ExecResult r = db.insertRow(u"irsana"_s, header, Fit::CutTexts); !r)
                    return r.error;
                for (int i = 0; i < n; ++i) {
                    const DispatchLine &l = note.lines.at(i);
                    if (l.code.isEmpty())
                        continue;
                    const QVariantMap line {
                        {u"kod"_s, l.code},
                        {u"ad"_s, l.name},
                        {u"birim"_s, l.unit},
                        {u"ksf"_s, moneyParam(Money())},
                        {u"kg"_s, moneyParam(Money())},
                        {u"miktar"_s, moneyParam(l.quantity)},
                        {u"fiyat"_s, moneyParam(l.price)},
                        {u"isk"_s, moneyParam(l.discount)},
                        {u"kdv"_s, moneyParam(l.vat)},
                        {u"tutar"_s, moneyParam(l.amount)},
                        {u"belge"_s, l.note.left(990)},
                        {u"evr"_s, keyParam(key)},
                        {u"kno"_s, keyParam(lineBase + i + 1)},
                    };
                    if (const ExecResult r = db.insertRow(u"irsdetay"_s, line, Fit::CutTexts); !r)
                        return r.error;
                }
                return {};
            }};
        return d;
    };
    result.outcome = postings::book(context, plan, build);
    if (!result.outcome.booked())
        return result;
    result.key = key;
    if (!resummed.isEmpty()) {
        BookedPosting undone;
        undone.kind = u"İRS"_s;
        undone.items = resummed;
        dataEvents().tellPostingBooked(undone);
    }
    result.outcome.message = dispatchSavedMessage();
    result.outcome.title = u"MESAJ"_s;
    result.outcome.icon = Icon::Information;
    return result;
}

PostingOutcome CancelDispatchNote(const Session &session, const DispatchCancel &c)
{
    if (session.firmLocked == 1 || c.key == 0 || c.newMode || session.rightDelete != 1)
        return PostingOutcome::refused(DispatchNoFocus);
    QString error;
    const std::optional<QDate> day = storedDay(session.firmConnection, c.key, &error);
    if (!error.isEmpty())
        return PostingOutcome::failed(error);
    if (c.movesStock && day && ClosedPeriodLock(session, *day))
        return refusedForClosedPeriod();
    if (!c.editMode)
        for (int i = 0; i < 3; ++i)
            if (!askYes(dispatchCancelQuestion(), Answer::No, Icon::Warning, u"UYARI"_s))
                return PostingOutcome::refused(DispatchNoFocus);
    const Step step = [&](const QString &owner) { return c.beforeOwner ? c.beforeOwner(owner) : QString(); };
    QStringList touched;
    const QString failed = postAcross(session.firmConnection, session.sharedConnection,
                                      [&](const Database &firm, const Database &shared) {
                                          if (QString e = lockPostingCounters(shared); !e.isEmpty())
                                              return e;
                                          return removeNote(firm, c.key, c.movesStock, step, &touched);
                                      });
    if (!failed.isEmpty())
        return PostingOutcome::failed(failed);
    if (!touched.isEmpty()) {
        BookedPosting undone;
        undone.kind = u"İRS"_s;
        undone.items = touched;
        dataEvents().tellPostingBooked(undone);
    }
    return {};
}

bool DispatchNumberTaken(const Database &firm, const QString &series, const QString &number, QString *error)
{
    const Scalar found = firm.scalar(u"SELECT COUNT(*) FROM irsana WHERE seri = ? AND no = ?"_s,
                                     {series, moneyParam(ToMoney(number))});
    if (error)
        *error = found.error;
    return found.toInt() > 0;
}

bool DispatchMovesStock(const Database &firm)
{
    const Rows r = firm.rows(u"SELECT b2 FROM parametre"_s);
    return !r.isEmpty() && ToMoney(r.first().value(0)) == Money::fromInt(1);
}

std::optional<DispatchNote> LoadDispatchNote(const Database &firm, qint64 key)
{
    const Rows headers
        = firm.rows(u"SELECT kod, firma, adres, sehir, vda, vno, ttarih, ftarih, seri, no, nad, "
                    "plaka, ntutar, nkdv, ttutar, talan, belge FROM irsana WHERE evr = ? "
                    "ORDER BY id"_s,
                    {keyParam(key)});
    if (headers.isEmpty())
        return std::nullopt;
    const Row &r = headers.first();
    DispatchNote note;
    DispatchHeader &h = note.header;
    h.kind = dispatchKindOfLetter(r.value(16).toString()).value_or(DispatchKind::Purchase);
    h.accountCode = r.value(0).toString();
    h.title = r.value(1).toString();
    h.address = r.value(2).toString();
    h.city = r.value(3).toString();
    h.taxOffice = r.value(4).toString();
    h.taxNumber = r.value(5).toString();
    const QDateTime when = dateTimeOf(r.value(6));
    h.date = when.date();
    h.time = when.time();
    h.invoiceDate = dateOf(r.value(7));
    h.series = r.value(8).toString();
    h.invoiceNumber = ToMoney(r.value(9)).toPlainString();
    h.dispatchNumber = r.value(10).toString();
    note.transport = {r.value(11).toString(), ToMoney(r.value(12)), ToMoney(r.value(13)),
                      ToMoney(r.value(14)), r.value(15).toString()};
    const Rows lines = firm.rows(u"SELECT kod, ad, miktar, fiyat, isk, kdv, belge, birim FROM irsdetay "
                                 "WHERE evr = ? ORDER BY kno, id"_s,
                                 {keyParam(key)});
    for (const Row &l : lines)
        note.lines << DispatchLine {l.value(0).toString(),
                                    l.value(1).toString(),
                                    ToMoney(l.value(2)),
                                    ToMoney(l.value(3)),
                                    ToMoney(l.value(4)),
                                    ToMoney(l.value(5)),
                                    {},
                                    l.value(6).toString(),
                                    l.value(7).toString()};
    RecalcDispatchLine(note);
    return note;
}

} // namespace zepo::orders
