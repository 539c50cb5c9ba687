#include "fuel/tanker_operations.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/database.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/login_state.h"
#include "postings/ledger_journal.h"
#include "postings/posting.h"
#include "postings/posting_numbers.h"
#include "postings/stock_journal.h"

namespace zepo::fuel {

using namespace Qt::StringLiterals;

namespace {

const QString warningTitle = u"Uyarı"_s;
const QString notFound = u"Kayıt Bulunamadı!"_s;

QVariant numberParam(qint64 n)
{
    return moneyParam(Money::fromInt(n));
}

// A tanker's totals moved in place: `filled` onto dolum, `sold` onto satis. `recount`: kalan
// becomes dolum - satis (a sale), else it moves by the difference.
QString moveTanker(const Database &firm, qint64 tanker, Money filled, Money sold, bool recount = false)
{
    const QString left
        = recount ? u"COALESCE(dolum, 0) + ? - (COALESCE(satis, 0) + ?)"_s : u"COALESCE(kalan, 0) + ? - ?"_s;
    return firm
        .exec(
            u"UPDATE ttanit SET dolum = COALESCE(dolum, 0) + ?, satis = COALESCE(satis, 0) + ?, kalan = "_s
                + left + u" WHERE kno = ?"_s,
            {moneyParam(filled), moneyParam(sold), moneyParam(filled), moneyParam(sold), numberParam(tanker)})
        .error;
}

struct StoredOperation
{
    QString kind, account, stockCode;
    qint64 tanker = 0, ledgerNo = 0, stockNo = 0;
    Money quantity, amount;
};

QString readOperation(const Database &firm, qint64 number, QList<StoredOperation> *rows)
{
    const Rows found = firm.rows(u"SELECT islem, mkod, skod, tkno, mkno, skno, miktar, tutar FROM tislem "
                                 "WHERE kno = ? ORDER BY skno"_s,
                                 {numberParam(number)});
    for (const Row &r : found)
        *rows << StoredOperation {r.value(0).toString(),
                                  r.value(1).toString(),
                                  r.value(2).toString(),
                                  ToMoney(r.value(3)).wholePart(),
                                  ToMoney(r.value(4)).wholePart(),
                                  ToMoney(r.value(5)).wholePart(),
                                  ToMoney(r.value(6)),
                                  ToMoney(r.value(7))};
    return found.error;
}

QString stockLineCode(stock::Direction direction, qint64 posting, const QString &stockCode)
{
    return (direction == stock::Direction::In ? u"G-"_s : u"Ç-"_s) + QString::number(posting) + u"-0-0-0-"_s
        + stockCode + u"-0-0"_s;
}

// Undoes operation `number` inside the caller's unit; *found false when it is gone. Two rows
// of one number are a transfer: only the tankers' totals move back, it posted no stock.
QString undoOperation(const Database &firm, const Database &shared, qint64 number, int decimals, bool *found,
                      BookedPosting *touched = nullptr)
{
    QList<StoredOperation> rows;
    if (QString e = readOperation(firm, number, &rows); !e.isEmpty())
        return e;
    *found = !rows.isEmpty();
    const bool transfer = rows.size() > 1;
    for (const StoredOperation &op : rows) {
        if (touched && op.kind == saleKind)
            touched->accounts << op.account;
        else if (touched && !transfer)
            touched->items << op.stockCode;
        if (op.kind == saleKind && op.account != u"-"_s) {
            const Rows ledger
                = shared.rows(u"SELECT id FROM evraklar WHERE kayitno = ? AND musterikodu = ?"_s,
                              {numberParam(op.ledgerNo), op.account});
            if (!ledger.ok())
                return ledger.error;
            postings::LedgerJournal journal(shared, decimals);
            for (const Row &l : ledger) {
                bool card = false;
                if (QString e = journal.hasCard(op.account, &card); !e.isEmpty())
                    return e;
                if (card) {
                    if (QString e = journal.raise({op.account, MovementDirection::Cikan, -op.amount});
                        !e.isEmpty())
                        return e;
                }
                if (QString e = journal.removeRow(ToMoney(l.value(0)).wholePart()); !e.isEmpty())
                    return e;
            }
        } else if (!transfer && (op.kind == fillKind || op.kind == unloadKind)) {
            const stock::Direction direction
                = op.kind == fillKind ? stock::Direction::Out : stock::Direction::In;
            stock::StockJournal journal(firm, decimals);
            if (QString e
                = journal.remove({{u"kayitno"_s, numberParam(op.stockNo)},
                                  {u"belge"_s, stockLineCode(direction, op.stockNo, op.stockCode)}});
                !e.isEmpty())
                return e;
        }
        const bool filled = op.kind == fillKind;
        if (QString e
            = moveTanker(firm, op.tanker, filled ? -op.quantity : Money(), filled ? Money() : -op.quantity);
            !e.isEmpty())
            return e;
    }
    return firm.exec(u"DELETE FROM tislem WHERE kno = ?"_s, {numberParam(number)}).error;
}

postings::PostingContext contextOf(const Session &session)
{
    return {session.firmConnection, session.sharedConnection, session.amountDecimals, {}};
}

TankerResult resultOf(const postings::PostingOutcome &booked, qint64 number)
{
    if (booked.booked())
        return {TankerOutcome::Saved, number, {}};
    if (booked.kind == postings::PostingOutcome::Kind::Refused) {
        if (!booked.message.isEmpty())
            say(booked.message, booked.icon, booked.title);
        return {TankerOutcome(booked.focus), 0, {}};
    }
    say(booked.message, Icon::Critical, u"UYARI"_s);
    return {TankerOutcome::Failed, 0, booked.message};
}

// The corrected operation undone before the new rows; a refusal when it is gone.
std::optional<postings::PostingOutcome> undoCorrected(const Database &firm, const Database &shared,
                                                      qint64 correcting, int decimals)
{
    if (correcting <= 0)
        return std::nullopt;
    bool found = false;
    if (QString e = undoOperation(firm, shared, correcting, decimals, &found); !e.isEmpty())
        return postings::PostingOutcome::failed(e);
    if (!found)
        return postings::PostingOutcome::refused(int(TankerOutcome::Missing), notFound, Icon::Warning,
                                                 warningTitle);
    return std::nullopt;
}

QVariantMap operationRow(const QDate &date, const QString &trip, const QString &account, qint64 number,
                         const QString &stockCode, const QString &kind, Money quantity, Money price,
                         Money amount, qint64 tanker, const QString &text, qint64 ledgerNo, qint64 stockNo)
{
    return {{u"tarih"_s, dayParam(date)},
            {u"fis"_s, trip},
            {u"mkod"_s, account},
            {u"kno"_s, numberParam(number)},
            {u"skod"_s, stockCode},
            {u"islem"_s, kind},
            {u"tutar"_s, moneyParam(amount)},
            {u"miktar"_s, moneyParam(quantity)},
            {u"fiyat"_s, moneyParam(price)},
            {u"tkno"_s, numberParam(tanker)},
            {u"ack"_s, text},
            {u"isayac"_s, moneyParam(Money())},
            {u"ssayac"_s, moneyParam(Money())},
            {u"mkno"_s, numberParam(ledgerNo)},
            {u"skno"_s, numberParam(stockNo)}};
}

postings::OtherWrite firmWrite(std::function<QString(const Database &)> run)
{
    return {true, std::move(run)};
}

QString insertOperation(const Database &firm, const QVariantMap &row)
{
    return firm.insertRow(u"tislem"_s, row, Fit::CutTexts).error;
}

} // namespace

// ---- cards ----

CardResult SaveTankerCard(const Session &session, const TankerCard &card, CardMode mode, qint64 number)
{
    CardResult result;
    if (FirmWriteLock(session) || (mode == CardMode::Edit && number <= 0))
        return result;
    const QVariantMap values {{u"plaka"_s, card.plate.trimmed().left(20)},
                              {u"depo"_s, card.depot.trimmed().left(20)},
                              {u"hacim"_s, moneyParam(card.capacity)},
                              {u"not"_s, card.note.trimmed().left(100)}};
    const QString error = postAcross(
        session.firmConnection, session.sharedConnection,
        [&](const Database &firm, const Database &shared) -> QString {
            if (mode == CardMode::Edit) {
                const ExecResult updated
                    = firm.updateRow(u"ttanit"_s, values, {{u"kno"_s, numberParam(number)}});
                if (updated.ok && updated.rowsAffected == 0)
                    return u"Tanker kaydı bulunamadı!"_s;
                // Cards an older program numbered alike: the correction would make them one.
                if (updated.ok && updated.rowsAffected > 1)
                    return u"%1 numaralı %2 tanker kartı var; düzeltme hepsini değiştirirdi. Kayıt "
                           u"yapılmadı. "
                           u"Tablo güncellemesi (F2) aynı numaralı kartları listeler; fazla kartlar "
                           u"düzeltilmeli."_s.arg(number)
                               .arg(updated.rowsAffected);
                result.number = number;
                return updated.error;
            }
            const DrawnNumbers drawn = drawNumbers(shared, {{u"mhkno"_s, 1}});
            if (!drawn.ok())
                return drawn.error;
            result.number = drawn.values.first();
            // Where the firm's rows are apart from the counters, the look there: a vehicle's card and
            // the postings' keys hold the counter's numbers too.
            if (!firm.sameDatabase(shared))
                if (QString e = drawnNumbersHeld(firm, u"kno"_s, {{u"mhkno"_s, 1}}, {result.number});
                    !e.isEmpty())
                    return e;
            QVariantMap row = values;
            row.insert(u"kno"_s, numberParam(result.number));
            row.insert(u"sofor"_s, u"-"_s);
            for (const char16_t *zero : {u"dolum", u"satis", u"kalan"})
                row.insert(QString::fromUtf16(zero), moneyParam(Money()));
            return firm.insertRow(u"ttanit"_s, row).error;
        });
    return settled(error, {}, result);
}

CardResult DeleteTankerCard(const Session &session, qint64 number)
{
    if (FirmWriteLock(session) || number <= 0)
        return {};
    const Database &firm = session.firmConnection;
    const QString used = u"Tankere Ait İşlemler Var! Önce İşlemleri Silin."_s;
    const Scalar operations
        = firm.scalar(u"SELECT count(*) FROM tislem WHERE tkno = ?"_s, {numberParam(number)});
    if (operations.ok() && operations.toInt() > 0) {
        say(used, Icon::Warning, warningTitle);
        return {};
    }
    if (!askYes(u"Seçilen Tanker Bilgileri Silinecektir!"_s, Answer::No, Icon::Warning, warningTitle))
        return {};
    // An operation saved since the question keeps the card.
    const ExecResult removed = firm.exec(
        u"DELETE FROM ttanit WHERE kno = ? AND NOT EXISTS (SELECT 1 FROM tislem WHERE tkno = ?)"_s,
        {numberParam(number), numberParam(number)});
    if (removed.ok && removed.rowsAffected == 0) {
        say(used, Icon::Warning, warningTitle);
        return {};
    }
    return settled(removed.error, {}, {CardOutcome::Nothing, number, {}});
}

std::optional<TankerView> loadTanker(const Database &firm, qint64 number)
{
    const Rows found
        = firm.rows(u"SELECT kno, plaka, depo, hacim, \"not\", dolum, satis, kalan, sayac FROM ttanit "
                    "WHERE kno = ?"_s,
                    {numberParam(number)});
    if (found.isEmpty())
        return std::nullopt;
    const Row &r = found.first();
    TankerView view;
    view.number = ToMoney(r.value(0)).wholePart();
    view.card = {r.value(1).toString(), r.value(2).toString(), r.value(4).toString(), ToMoney(r.value(3))};
    view.filled = ToMoney(r.value(5));
    view.sold = ToMoney(r.value(6));
    view.left = ToMoney(r.value(7));
    view.meter = ToMoney(r.value(8));
    return view;
}

// ---- operations ----

TankerResult SaveTankerMovement(const Session &session, const TankerMovement &m, qint64 correcting)
{
    const bool transfer = m.kind == transferKind;
    if (FirmWriteLock(session) || m.tanker <= 0 || m.stockCode.isEmpty() || m.stockName.isEmpty()
        || m.quantity.isZero() || (m.kind != fillKind && m.kind != unloadKind && !transfer))
        return {};
    const QString trip = m.trip.trimmed().isEmpty() ? u"-"_s : m.trip.trimmed();
    const Money amount = m.quantity * m.price;
    const int decimals = session.amountDecimals;
    qint64 operation = 0;
    const postings::PostingPlan plan {PostingWriter::TankerMovement, {}, true};
    const postings::PostingOutcome booked = postings::book(
        contextOf(session), plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            qint64 target = 0;
            if (transfer) {
                const Rows found = firm.rows(u"SELECT kno FROM ttanit WHERE plaka = ? ORDER BY kno"_s,
                                             {m.targetPlate.trimmed()});
                if (!found.ok())
                    return postings::PostingOutcome::failed(found.error);
                if (found.isEmpty())
                    return postings::PostingOutcome::refused(int(TankerOutcome::NoTarget));
                target = ToMoney(found.first().value(0)).wholePart();
            }
            if (auto stop = undoCorrected(firm, shared, correcting, decimals))
                return *stop;
            const qint64 posting = drawn.after.value(u"mhkno"_s);
            operation = drawn.after.value(u"gskno"_s);
            postings::PostingDraft d;
            d.number = PostingNo(posting);
            d.date = m.date;
            QList<QVariantMap> rows;
            const QString ownKind = transfer ? unloadKind : m.kind;
            rows << operationRow(m.date, trip, u"-"_s, operation, m.stockCode, ownKind, m.quantity, m.price,
                                 amount, m.tanker, m.stockName, 0, posting);
            // The filled tanker's row takes the other number drawn.
            if (transfer)
                rows << operationRow(m.date, trip, u"-"_s, operation, m.stockCode, fillKind, m.quantity,
                                     m.price, amount, target, m.stockName, 0,
                                     drawn.before.value(u"mhkno"_s) + 1);
            d.otherWrites << firmWrite([rows, m, target, transfer](const Database &db) -> QString {
                for (const QVariantMap &row : rows)
                    if (QString e = insertOperation(db, row); !e.isEmpty())
                        return e;
                const bool fill = m.kind == fillKind;
                if (QString e
                    = moveTanker(db, m.tanker, fill ? m.quantity : Money(), fill ? Money() : m.quantity);
                    !e.isEmpty())
                    return e;
                return transfer ? moveTanker(db, target, m.quantity, Money()) : QString();
            });
            if (!transfer) {
                const bool fill = m.kind == fillKind;
                stock::StockRow row;
                row.stockCode = m.stockCode;
                row.stockName = m.stockName;
                row.direction = fill ? stock::Direction::Out : stock::Direction::In;
                row.quantity = m.quantity;
                row.price = m.price;
                row.value = amount;
                row.date = m.date.startOfDay();
                row.documentNo = trip;
                row.description = fill ? u"TANKERE DOLUM"_s : u"TANKERDEN DEPOYA BOŞALTIM"_s;
                row.code = stockLineCode(row.direction, posting, m.stockCode);
                row.postingNo = posting;
                row.priceText = QString();
                row.valueText = QString();
                d.stock << postings::StockPosting {row};
            }
            return d;
        });
    TankerResult result = resultOf(booked, operation);
    return result;
}

TankerResult SaveTankerSale(const Session &session, const TankerSale &sale,
                            const QList<TankerSaleLine> &lines, qint64 correcting)
{
    if (FirmWriteLock(session) || sale.tanker <= 0 || sale.trip.trimmed().isEmpty()
        || sale.stockCode.isEmpty() || sale.stockName.isEmpty() || lines.isEmpty())
        return {};
    const int decimals = session.amountDecimals;
    // The grid's rows with its heading row, as many numbers of each counter as the screen shows.
    const postings::PostingPlan plan {PostingWriter::TankerSale, {int(lines.size()) + 1}, true};
    const postings::PostingOutcome booked = postings::book(
        contextOf(session), plan,
        [&](const PostingNumbers &drawn, const Database &firm,
            const Database &shared) -> postings::DraftOrStop {
            if (auto stop = undoCorrected(firm, shared, correcting, decimals))
                return *stop;
            const qint64 m0 = drawn.before.value(u"mhkno"_s);
            const qint64 g0 = drawn.before.value(u"gskno"_s);
            postings::PostingDraft d;
            d.number = PostingNo(m0 + 1);
            d.date = sale.date;
            d.kind = u"ST"_s;
            QList<QVariantMap> rows;
            Money litres;
            for (int i = 1; i <= lines.size(); ++i) {
                const TankerSaleLine &line = lines[i - 1];
                const QString account = line.account.trimmed();
                if (account.isEmpty())
                    continue;
                const Rows card
                    = shared.rows(u"SELECT firmaismi FROM musteri WHERE musterino = ?"_s, {account});
                if (!card.ok())
                    return postings::PostingOutcome::failed(card.error);
                if (card.isEmpty())
                    continue;
                const QString name = card.first().value(0).toString();
                const QString after = line.text.size() > name.size() ? line.text.mid(name.size()) : QString();
                const qint64 posting = m0 + i;
                postings::LedgerRow l;
                l.accountCode = account;
                l.title = l.contactName = name;
                l.date = sale.date;
                l.slipNumber = sale.trip.trimmed();
                l.direction = MovementDirection::Cikan;
                l.amount = line.amount;
                l.code = u"Ç-ST-%1-0-%2-%3-%4-0-0"_s.arg(posting).arg(g0).arg(account, sale.stockCode);
                l.posting = PostingNo(posting);
                l.rowClass = u"1"_s;
                l.text = sale.stockName + after;
                l.currency = u"TL"_s;
                l.branch = l.project = u"0"_s;
                l.stockCode = sale.stockCode;
                l.quantity = line.quantity;
                l.price = line.price;
                l.priceText = line.price.format(decimals);
                l.amountText = line.amount.format(decimals);
                d.ledger << l;
                d.accounts << postings::AccountChange {account, MovementDirection::Cikan, line.amount};
                rows << operationRow(sale.date, sale.trip.trimmed(), account, g0 + i, sale.stockCode,
                                     saleKind, line.quantity, line.price, line.amount, sale.tanker, line.text,
                                     posting, 0);
                litres += line.quantity;
            }
            if (rows.isEmpty())
                return postings::PostingOutcome::refused(int(TankerOutcome::Nothing));
            const qint64 tanker = sale.tanker;
            for (const QVariantMap &row : rows)
                d.otherWrites << firmWrite([row](const Database &db) { return insertOperation(db, row); });
            d.otherWrites << firmWrite([tanker, litres](const Database &db) {
                return moveTanker(db, tanker, Money(), litres, true);
            });
            return d;
        });
    return resultOf(booked, 0);
}

TankerResult DeleteTankerOperation(const Session &session, qint64 number, bool ask)
{
    if (FirmWriteLock(session) || number <= 0)
        return {};
    if (ask)
        for (int i = 0; i < 3; ++i)
            if (!askYes(u"Seçilen Satır Silinecektir! Onaylıyor Musunuz?"_s, Answer::No, Icon::Warning,
                        warningTitle))
                return {};
    bool found = false;
    BookedPosting touched;
    touched.kind = u"ST"_s;
    const int decimals = session.amountDecimals;
    const QString error
        = postAcross(session.firmConnection, session.sharedConnection,
                     [&](const Database &firm, const Database &shared) -> QString {
                         // Deletes of one operation meet at the counters row.
                         if (QString e = lockPostingCounters(shared); !e.isEmpty())
                             return e;
                         return undoOperation(firm, shared, number, decimals, &found, &touched);
                     });
    if (!error.isEmpty()) {
        say(error, Icon::Critical, u"UYARI"_s);
        return {TankerOutcome::Failed, 0, error};
    }
    if (!found) {
        say(notFound, Icon::None, warningTitle);
        return {TankerOutcome::Missing, 0, {}};
    }
    dataEvents().tellPostingBooked(touched);
    return {TankerOutcome::Saved, number, {}};
}

QList<TankerOperationRow> tankerOperations(const Database &firm, qint64 tanker)
{
    QList<TankerOperationRow> list;
    const Rows rows
        = firm.rows(u"SELECT t.tarih, t.fis, t.islem, CASE WHEN t.skod = '-' THEN '-' ELSE "
                    "(SELECT s.stokismi FROM stok s WHERE s.stokkodu = t.skod ORDER BY s.id LIMIT 1) END, "
                    "t.ack, t.miktar, t.fiyat, t.tutar, t.kno FROM tislem t WHERE t.tkno = ? "
                    "ORDER BY t.tarih, t.islem, t.kno"_s,
                    {numberParam(tanker)});
    for (const Row &r : rows)
        list << TankerOperationRow {
            dateOf(r.value(0)),    r.value(1).toString(), r.value(2).toString(),
            r.value(3).toString(), r.value(4).toString(), ToMoney(r.value(5)),
            ToMoney(r.value(6)),   ToMoney(r.value(7)),   ToMoney(r.value(8)).wholePart()};
    return list;
}

std::optional<TankerOperation> loadTankerOperation(const Database &firm, qint64 number)
{
    const Rows rows
        = firm.rows(u"SELECT t.tarih, t.fis, t.islem, t.mkod, t.ack, t.skod, t.miktar, t.fiyat, t.tutar, "
                    "t.tkno, a.plaka FROM tislem t LEFT JOIN ttanit a ON a.kno = t.tkno "
                    "WHERE t.kno = ? ORDER BY t.skno"_s,
                    {numberParam(number)});
    if (rows.isEmpty())
        return std::nullopt;
    const Row &r = rows.first();
    TankerOperation op {
        dateOf(r.value(0)),    r.value(1).toString(),          r.value(2).toString(), r.value(3).toString(),
        r.value(4).toString(), r.value(5).toString(),          ToMoney(r.value(6)),   ToMoney(r.value(7)),
        ToMoney(r.value(8)),   ToMoney(r.value(9)).wholePart()};
    if (rows.size() > 1) {
        op.kind = transferKind;
        op.targetPlate = rows[1].value(10).toString();
    }
    return op;
}

std::optional<QString> tankerStockName(const Database &firm, const QString &code)
{
    const Rows rows
        = firm.rows(u"SELECT stokismi FROM stok WHERE stokkodu = ? ORDER BY id LIMIT 1"_s, {code});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toString();
}

std::optional<QString> tankerAccountName(const Database &shared, const QString &code)
{
    const Rows rows
        = shared.rows(u"SELECT firmaismi FROM musteri WHERE musterino = ? ORDER BY id LIMIT 1"_s, {code});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().value(0).toString();
}

qint64 nextTankerTrip(const Session &session)
{
    qint64 next = 0;
    const QString error = transact(session.sharedConnection, [&]() -> QString {
        const DrawnNumbers drawn = drawNumbers(session.sharedConnection, {{u"ftsonsayi"_s, 1}});
        if (drawn.ok())
            next = drawn.values.first();
        return drawn.error;
    });
    if (!error.isEmpty())
        say(error, Icon::Critical, u"UYARI"_s);
    return next;
}

} // namespace zepo::fuel
