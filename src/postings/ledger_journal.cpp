#include "postings/ledger_journal.h"

#include "core/schema/catalog_rows.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "postings/row_values.h"

#include <array>

namespace zepo {

namespace {

QString noCard(const QString &code)
{
    return QStringLiteral("%1 kodlu cari kart bulunamadı!").arg(code);
}

// Rows of (id, borc, alacak) just written: bakiye = borc - alacak and the three text copies.
QString deriveBalances(const Database &shared, const Rows &cards, int amountDecimals)
{
    for (const Row &row : cards) {
        const Money debit = ToMoney(row.value(1)), credit = ToMoney(row.value(2));
        const ExecResult r = shared.exec(
            QStringLiteral("UPDATE musteri SET bakiye = ?, borcf = ?, alacakf = ?, bakiyef = ? WHERE id = ?"),
            {moneyParam(debit - credit), debit.format(amountDecimals), credit.format(amountDecimals),
             (debit - credit).format(amountDecimals), row.value(0)});
        if (!r)
            return r.error;
    }
    return {};
}

} // namespace

namespace {

// The two raises inside the caller's transaction: the booking runs them in its own.
QString raiseBothInPlace(const Database &shared, const QString &account, Money amount, int amountDecimals)
{
    const Rows raised = shared.rows(
        QStringLiteral("UPDATE musteri SET borc = COALESCE(borc, 0) + ?, alacak = COALESCE(alacak, 0) + ? "
                       "WHERE musterino = ? RETURNING id, borc, alacak"),
        {moneyParam(amount), moneyParam(amount), account});
    if (!raised.ok())
        return raised.error;
    if (raised.isEmpty())
        return noCard(account);
    return deriveBalances(shared, raised, amountDecimals);
}

// The raise of one side and the copy of its texts, composed once for each engine and side: a
// posting raises a card every time.
struct RaiseTexts
{
    QString raise, copies;
};

const RaiseTexts &raiseTexts(const Dialect &dl, MovementDirection direction)
{
    static const auto texts = [] {
        std::array<std::array<RaiseTexts, 2>, 2> t;
        for (Engine engine : {Engine::SQLite, Engine::PostgreSQL}) {
            const std::unique_ptr<Dialect> d = Dialect::create(engine);
            for (MovementDirection side : {MovementDirection::Giren, MovementDirection::Cikan}) {
                const QString column = d->quote(columnsOf(side).ledgerColumn);
                const QString copy = d->quote(columnsOf(side).ledgerColumn + QLatin1Char('f'));
                t[int(engine)][int(side)]
                    = {QStringLiteral(
                           "UPDATE musteri SET %1 = COALESCE(%1, 0) + ?, bakiye = COALESCE(bakiye, 0) + ? "
                           "WHERE musterino = ? RETURNING id, %1, bakiye")
                           .arg(column),
                       QStringLiteral("UPDATE musteri SET %1 = ?, bakiyef = ? WHERE id = ?").arg(copy)};
            }
        }
        return t;
    }();
    return texts[int(dl.engine())][int(direction)];
}

QString raiseInPlace(const Database &shared, const QString &account, MovementDirection direction,
                     Money amount, int amountDecimals)
{
    const DirectionColumns &c = columnsOf(direction);
    const RaiseTexts &texts = raiseTexts(shared.dialect(), direction);
    // One statement: two workstations adding to one card never lose an amount.
    const Rows raised = shared.rows(
        texts.raise, {moneyParam(amount), moneyParam(c.balanceSign < 0 ? -amount : amount), account});
    if (!raised.ok())
        return raised.error;
    if (raised.isEmpty())
        return noCard(account);
    for (const Row &row : raised) {
        const ExecResult r = shared.exec(texts.copies,
                                         {ToMoney(row.value(1)).format(amountDecimals),
                                          ToMoney(row.value(2)).format(amountDecimals), row.value(0)});
        if (!r)
            return r.error;
    }
    return {};
}

} // namespace

QString raiseBothSides(const Database &shared, const QString &account, Money amount, int amountDecimals)
{
    return transact(shared, [&] { return raiseBothInPlace(shared, account, amount, amountDecimals); });
}

QString raiseBalanceCache(const Database &shared, const QString &account, MovementDirection direction,
                          Money amount, int amountDecimals)
{
    return transact(shared, [&] { return raiseInPlace(shared, account, direction, amount, amountDecimals); });
}

bool ResyncAccountTotals(const Database &shared, const QString &code, int amountDecimals, QString *error)
{
    const Dialect &dl = shared.dialect();
    const QString sum = QStringLiteral("COALESCE((SELECT %1 FROM evraklar e WHERE e.musterikodu = ?), 0)");
    const QString failed = transact(shared, [&]() -> QString {
        const Rows summed = shared.rows(
            QStringLiteral(
                "UPDATE musteri SET borc = %1, alacak = %2 WHERE musterino = ? RETURNING id, borc, alacak")
                .arg(sum.arg(dl.sumMoney(QStringLiteral("e.borc"))),
                     sum.arg(dl.sumMoney(QStringLiteral("e.alacak")))),
            {code, code, code});
        if (!summed.ok())
            return summed.error;
        if (summed.isEmpty())
            return noCard(code);
        return deriveBalances(shared, summed, amountDecimals);
    });
    if (error)
        *error = failed;
    return failed.isEmpty();
}

} // namespace zepo

namespace zepo::postings {

LedgerJournal::LedgerJournal(const Database &shared, int amountDecimals)
    : m_db(shared)
    , m_amountDecimals(amountDecimals)
{
}

QString LedgerJournal::add(const LedgerRow &r)
{
    const DirectionColumns &d = columnsOf(r.direction);
    const bool in = r.direction == MovementDirection::Giren;
    const QString zero = QStringLiteral("0");
    ColumnValues row {
        {QStringLiteral("fisno"), orZero(r.slipNumber)},
        {QStringLiteral("tarih"), dayParam(r.date)},
        {QStringLiteral("vadetarihi"), dayParam(r.dueDate.isValid() ? r.dueDate : r.date)},
        {QStringLiteral("tutar"), moneyParam(r.amount)},
        {QStringLiteral("borc"), moneyParam(in ? Money() : r.amount)},
        {QStringLiteral("alacak"), moneyParam(in ? r.amount : Money())},
        {QStringLiteral("belge"), r.code},
        {QStringLiteral("islem"), d.text},
        {QStringLiteral("musterikodu"), r.accountCode},
        {QStringLiteral("kayitno"), r.posting.bound()},
        {QStringLiteral("kasakayitno"), r.moneyRow.bound()},
        {QStringLiteral("kayit"), r.rowClass},
        {QStringLiteral("transfer"), moneyParam(r.transfer)},
        {QStringLiteral("stokismi"), r.text},
        {QStringLiteral("fad"), r.title},
        {QStringLiteral("ad"), r.contactName},
        {QStringLiteral("pbirim"), r.currency},
        {QStringLiteral("b1"), zero},
        {QStringLiteral("b2"), r.branch},
        {QStringLiteral("nevi1"), r.nevi1},
        {QStringLiteral("nevi2"), r.project},
        {QStringLiteral("stokkodu"), r.stockCode},
        {QStringLiteral("miktar"), moneyParam(r.quantity)},
        {QStringLiteral("fiyati"), moneyParam(r.price)},
        {QStringLiteral("iskonto"), moneyParam(r.discount)},
        {QStringLiteral("kdv"), moneyParam(r.vat)},
        {QStringLiteral("cekno"), r.chequeNo},
        {QStringLiteral("fiyatf"), orZero(r.priceText)},
        {QStringLiteral("tutarf"), r.amountText},
        {QStringLiteral("s1"), moneyParam(r.paid)},
        {QStringLiteral("s2"), moneyParam(r.stamp)},
        // Empty, never NULL.
        {QStringLiteral("fisno2"), r.secondSlip.isEmpty() ? QStringLiteral("") : r.secondSlip},
        {QStringLiteral("faturano"), r.invoiceNo.isEmpty() ? QStringLiteral("") : r.invoiceNo},
        {QStringLiteral("fatura_kno"), moneyParam(Money::fromInt(r.invoiceKey))},
    };
    if (r.invoiceKey != 0)
        row.append({QStringLiteral("faturad_kno"), moneyParam(Money::fromInt(r.invoiceLineId))});
    if (r.invoiceKey != 0 || r.withholds) {
        row.append({QStringLiteral("tevkifat_oran"), moneyParam(r.withholdingRatio)});
        row.append({QStringLiteral("tevkifat_tutar"), moneyParam(r.withholdingAmount)});
    }
    if (r.rate)
        row.append({QStringLiteral("kur"), moneyParam(*r.rate)});
    return insertInOrder(m_db, QStringLiteral("evraklar"), row, Fit::CutTexts).error;
}

QString LedgerJournal::addOpening(const OpeningRow &r)
{
    const bool in = r.direction == MovementDirection::Giren;
    const Money total = r.debit + r.credit;
    const QString zero = QStringLiteral("0");
    const ColumnValues row {
        {QStringLiteral("kayitno"), r.posting.bound()},
        {QStringLiteral("belge"), r.code},
        {QStringLiteral("islem"), columnsOf(r.direction).text},
        {QStringLiteral("alacak"), moneyParam(in ? r.credit : Money())},
        {QStringLiteral("borc"), moneyParam(in ? Money() : r.debit)},
        {QStringLiteral("tutar"), moneyParam(total)},
        {QStringLiteral("tutarf"), total.format(m_amountDecimals)},
        {QStringLiteral("tarih"), r.date},
        {QStringLiteral("vadetarihi"), r.date},
        {QStringLiteral("stokismi"), r.text},
        {QStringLiteral("musterikodu"), r.account},
        {QStringLiteral("fad"), r.title},
        {QStringLiteral("ad"), r.contactName},
        {QStringLiteral("pbirim"), r.currency},
        {QStringLiteral("b2"), r.accountingCode},
        {QStringLiteral("b1"), zero},
        {QStringLiteral("fisno"), zero},
        {QStringLiteral("cekno"), zero},
        {QStringLiteral("stokkodu"), zero},
        {QStringLiteral("fiyatf"), zero},
        {QStringLiteral("nevi1"), zero},
        {QStringLiteral("nevi2"), zero},
        {QStringLiteral("miktar"), moneyParam(Money())},
        {QStringLiteral("iskonto"), moneyParam(Money())},
        {QStringLiteral("kdv"), moneyParam(Money())},
        {QStringLiteral("kasakayitno"), moneyParam(Money())},
        {QStringLiteral("fiyati"), moneyParam(Money())},
        {QStringLiteral("transfer"), moneyParam(Money())},
        {QStringLiteral("s1"), moneyParam(Money())},
        {QStringLiteral("s2"), moneyParam(Money())},
        {QStringLiteral("kayit"), QStringLiteral("2")},
        // Empty, never NULL.
        {QStringLiteral("fisno2"), QStringLiteral("")},
        {QStringLiteral("faturano"), QStringLiteral("")},
    };
    const ExecResult written = insertInOrder(m_db, QStringLiteral("evraklar"), row);
    return written.ok ? QString() : written.error;
}

QString LedgerJournal::addCard(const NewAccountCard &c)
{
    ColumnValues card = c.card;
    if (c.opening) {
        const DirectionColumns &side = columnsOf(c.opening->direction);
        const Money total = c.opening->debit + c.opening->credit;
        const Money balance = side.balanceSign < 0 ? -total : total;
        const QString copy = side.ledgerColumn + QLatin1Char('f');
        const QString balanceCopy = QStringLiteral("bakiyef");
        const QString balanceColumn = QStringLiteral("bakiye");
        for (auto &[column, value] : card) {
            if (column == side.ledgerColumn)
                value = moneyParam(total);
            else if (column == copy)
                value = total.format(m_amountDecimals);
            else if (column == balanceColumn)
                value = moneyParam(balance);
            else if (column == balanceCopy)
                value = balance.format(m_amountDecimals);
        }
    }
    if (const ExecResult written = insertInOrder(m_db, QStringLiteral("musteri"), card); !written)
        return written.error;
    return c.opening ? addOpening(*c.opening) : QString();
}

QString LedgerJournal::raise(const AccountChange &c)
{
    if (!c.direction)
        return raiseBothInPlace(m_db, c.account, c.amount, m_amountDecimals);
    return raiseInPlace(m_db, c.account, *c.direction, c.amount, m_amountDecimals);
}

QString LedgerJournal::resum(const QString &account)
{
    QString error;
    return recalcCustomerBalances(m_db, account, &error) ? QString() : error;
}

QString LedgerJournal::resumWithCopies(const QString &account)
{
    if (QString e = resum(account); !e.isEmpty())
        return e;
    const Rows cards
        = m_db.rows(QStringLiteral("SELECT id, borc, alacak FROM musteri WHERE musterino = ?"), {account});
    return cards.ok() ? deriveBalances(m_db, cards, m_amountDecimals) : cards.error;
}

QString LedgerJournal::removeStamped(Money stamp, const QString &mark)
{
    const Rows gone
        = m_db.rows(QStringLiteral("DELETE FROM evraklar WHERE s2 = ? AND nevi1 = ? RETURNING musterikodu"),
                    {moneyParam(stamp), mark});
    if (!gone.ok())
        return gone.error;
    QStringList accounts;
    for (const Row &r : gone)
        accounts << r.value(0).toString();
    accounts.sort();
    accounts.removeDuplicates();
    for (const QString &a : accounts) {
        bool found = false;
        if (QString e = hasCard(a, &found); !e.isEmpty())
            return e;
        if (found)
            if (QString e = resum(a); !e.isEmpty())
                return e;
    }
    return {};
}

QString LedgerJournal::hasCard(const QString &account, bool *found) const
{
    const Scalar n
        = m_db.scalar(QStringLiteral("SELECT count(*) FROM musteri WHERE musterino = ?"), {account});
    *found = n.ok() && n.toInt() > 0;
    return n.error;
}

namespace {

QString run(const Database &db, const QString &sql, const QVariantList &params, bool *touched = nullptr)
{
    const ExecResult r = db.exec(sql, params);
    if (touched)
        *touched = r.ok && r.rowsAffected > 0;
    return r.ok ? QString() : r.error;
}

} // namespace

QString LedgerJournal::claim(qint64 id, bool *present)
{
    return run(m_db, QStringLiteral("UPDATE evraklar SET kayitno = kayitno WHERE id = ?"), {id}, present);
}

QString LedgerJournal::removeRow(qint64 id, bool *removed)
{
    return run(m_db, QStringLiteral("DELETE FROM evraklar WHERE id = ?"), {id}, removed);
}

QString LedgerJournal::emptyAll()
{
    const ExecResult r = m_db.exec(QStringLiteral("DELETE FROM evraklar"));
    return r.ok ? QString() : r.error;
}

QString LedgerJournal::removeTransfer(PostingNo posting, const QString &account, const QString &other)
{
    const QString prefix = QStringLiteral("Virman /");
    return run(m_db,
               QStringLiteral("DELETE FROM evraklar WHERE substr(stokismi, 1, 8) = ? AND kayitno = ? "
                              "AND musterikodu IN (?, ?)"),
               {prefix, posting.bound(), account, other});
}

QString LedgerJournal::removePosting(PostingNo posting, const QString &account)
{
    if (posting.value() <= 0)
        return {};
    return run(m_db, QStringLiteral("DELETE FROM evraklar WHERE kayitno = ? AND musterikodu = ?"),
               {posting.bound(), account});
}

namespace {

// The card's side raised by `amount` (negative to lower it) when the card is there.
QString raiseIfCard(LedgerJournal &journal, const Database &shared, const QString &account,
                    MovementDirection direction, Money amount, int amountDecimals)
{
    bool found = false;
    if (QString e = journal.hasCard(account, &found); !e.isEmpty() || !found)
        return e;
    return raiseInPlace(shared, account, direction, amount, amountDecimals);
}

} // namespace

QString LedgerJournal::removeStampedPosting(PostingNo posting, const QString &account, Money stamp,
                                            const QString &mark, QList<RemovedLedgerRow> *removed)
{
    if (posting.value() <= 0)
        return {};
    const Rows gone = m_db.rows(
        QStringLiteral("DELETE FROM evraklar WHERE kayitno = ? AND musterikodu = ? AND s2 = ? AND nevi1 = ? "
                       "RETURNING islem, miktar, tutar"),
        {posting.bound(), account, moneyParam(stamp), mark});
    if (!gone.ok())
        return gone.error;
    for (const Row &r : gone) {
        RemovedLedgerRow row {account, MovementDirection::Giren, ToMoney(r.value(1)), ToMoney(r.value(2))};
        if (!directionFromText(r.value(0).toString(), &row.direction))
            continue; // never on a side of the card
        if (QString e = raiseIfCard(*this, m_db, account, row.direction, -row.amount, m_amountDecimals);
            !e.isEmpty())
            return e;
        if (removed)
            *removed << row;
    }
    return {};
}

QString LedgerJournal::resize(qint64 id, Money quantityChange, Money amountChange, bool *found)
{
    if (found)
        *found = false;
    const Rows row = m_db.rows(QStringLiteral("SELECT islem, musterikodu FROM evraklar WHERE id = ?"), {id});
    if (!row.ok())
        return row.error;
    MovementDirection direction;
    if (row.isEmpty() || !directionFromText(row.first().value(0).toString(), &direction))
        return {};
    const QString side = m_db.dialect().quote(columnsOf(direction).ledgerColumn);
    // In place, so two changes of one row add up.
    const Rows changed
        = m_db.rows(QStringLiteral("UPDATE evraklar SET miktar = COALESCE(miktar, 0) + ?, "
                                   "%1 = COALESCE(%1, 0) + ?, tutar = COALESCE(tutar, 0) + ? "
                                   "WHERE id = ? RETURNING tutar")
                        .arg(side),
                    {moneyParam(quantityChange), moneyParam(amountChange), moneyParam(amountChange), id});
    if (!changed.ok())
        return changed.error;
    if (changed.isEmpty())
        return {};
    if (QString e = run(m_db, QStringLiteral("UPDATE evraklar SET tutarf = ? WHERE id = ?"),
                        {orZero(ToMoney(changed.first().value(0)).format(m_amountDecimals)), id});
        !e.isEmpty())
        return e;
    if (found)
        *found = true;
    return raiseIfCard(*this, m_db, row.first().value(1).toString(), direction, amountChange,
                       m_amountDecimals);
}

QString LedgerJournal::removeDocument(const QString &code, const QString &account)
{
    return run(m_db, QStringLiteral("DELETE FROM evraklar WHERE belge = ? AND musterikodu = ?"),
               {code, account});
}

QString LedgerJournal::removeOpening(const QString &account, const QStringList &texts)
{
    QVariantList params;
    QStringList marks;
    for (const QString &t : texts) {
        marks << QStringLiteral("stokismi = ?");
        params << t;
    }
    params << account;
    return run(m_db,
               QStringLiteral("DELETE FROM evraklar WHERE (%1) AND musterikodu = ?")
                   .arg(marks.join(QStringLiteral(" OR "))),
               params);
}

QString LedgerJournal::reopen(PostingNo posting)
{
    const Rows ledger = m_db.rows(QStringLiteral("SELECT id FROM evraklar WHERE kayitno = ? ORDER BY id"),
                                  {posting.bound()});
    if (!ledger.ok())
        return ledger.error;
    if (ledger.isEmpty())
        return {};
    return run(m_db, QStringLiteral("UPDATE evraklar SET transfer = ? WHERE id = ?"),
               {moneyParam(Money::fromInt(-1)), ledger.first().value(0)});
}

QString LedgerJournal::settle(PostingNo posting, const QString &account)
{
    return run(m_db, QStringLiteral("UPDATE evraklar SET transfer = ? WHERE kayitno = ? AND musterikodu = ?"),
               {moneyParam(Money()), posting.bound(), account});
}

QString LedgerJournal::move(qint64 id, const QString &from, const QString &to, bool *moved)
{
    return run(m_db, QStringLiteral("UPDATE evraklar SET musterikodu = ? WHERE id = ? AND musterikodu = ?"),
               {to, id, from}, moved);
}

QString LedgerJournal::setNote(PostingNo posting, qint64 id, const QString &note, int *changed)
{
    // Rows without a posting all share the number 0: the row's id is its only key.
    const ExecResult r = posting.isNone()
        ? m_db.exec(QStringLiteral("UPDATE evraklar SET b1 = ? WHERE id = ?"), {note, id})
        : m_db.exec(QStringLiteral("UPDATE evraklar SET b1 = ? WHERE kayitno = ?"), {note, posting.bound()});
    if (changed)
        *changed = r.rowsAffected;
    return r.error;
}

QString LedgerJournal::clearMissingInvoice(const QString &account, const QString &itemText, PostingNo posting,
                                           int *cleared)
{
    const ExecResult r = m_db.exec(
        QStringLiteral("UPDATE evraklar SET s3 = 0 WHERE musterikodu = ? AND stokismi = ? AND kayitno = ?"),
        {account, itemText, posting.bound()});
    if (cleared)
        *cleared = r.rowsAffected;
    return r.error;
}

QString LedgerJournal::reprice(qint64 id, MovementDirection direction, Money price, Money amount)
{
    const QString side = m_db.dialect().quote(columnsOf(direction).ledgerColumn);
    return run(m_db,
               QStringLiteral("UPDATE evraklar SET fiyati = ?, %1 = ?, tutar = ? WHERE id = ?").arg(side),
               {moneyParam(price), moneyParam(amount), moneyParam(amount), id});
}

QString LedgerJournal::restateInvoiceRow(const InvoiceRowRestatement &r)
{
    QStringList sets;
    QVariantList params;
    if (r.amount) {
        sets << QStringLiteral("tutar = ?");
        params << moneyParam(*r.amount);
        if (r.debit) {
            sets << QStringLiteral("borc = ?");
            params << moneyParam(*r.amount);
        }
        if (r.credit) {
            sets << QStringLiteral("alacak = ?");
            params << moneyParam(*r.amount);
        }
    }
    if (r.vatRate) {
        sets << QStringLiteral("kdv = ?");
        params << moneyParam(*r.vatRate);
    }
    if (r.unlink) {
        sets << QStringLiteral("fatura_kno = ?") << QStringLiteral("faturad_kno = ?");
        params << moneyParam(Money()) << moneyParam(Money());
    }
    if (sets.isEmpty())
        return {};
    params << r.id;
    return run(m_db,
               QStringLiteral("UPDATE evraklar SET %1 WHERE id = ?").arg(sets.join(QStringLiteral(", "))),
               params);
}

QString LedgerJournal::invoiceSlip(const SlipInvoicing &s, bool *stamped)
{
    const QString side = m_db.dialect().quote(columnsOf(s.direction).ledgerColumn);
    return run(m_db,
               QStringLiteral("UPDATE evraklar SET fiyati = ?, %1 = ?, tutar = ?, kdv = ?, fatura_kno = ?, "
                              "faturad_kno = ? WHERE id = ? AND (fatura_kno = 0 OR fatura_kno IS NULL)")
                   .arg(side),
               {moneyParam(s.price), moneyParam(s.amount), moneyParam(s.amount), moneyParam(s.vatRate),
                moneyParam(Money::fromInt(s.invoiceKey)), moneyParam(Money::fromInt(s.lineId)), s.id},
               stamped);
}

QString LedgerJournal::hasInvoiceRows(qint64 key, bool *found) const
{
    const Scalar n = m_db.scalar(QStringLiteral("SELECT COUNT(*) FROM evraklar WHERE fatura_kno = ?"),
                                 {moneyParam(Money::fromInt(key))});
    *found = n.ok() && n.toInt() > 0;
    return n.ok() ? QString() : n.error;
}

QString LedgerJournal::relinkInvoiceLine(const InvoiceLineRelink &r, const QString &withholdingNote)
{
    const QVariant oldKey = moneyParam(Money::fromInt(r.oldKey)),
                   oldLine = moneyParam(Money::fromInt(r.oldLineId));
    // Sales-side slips debit the account, purchase-side ones credit it.
    for (const auto &[side, prefixes] :
         {std::pair {MovementDirection::Cikan,
                     QStringList {QStringLiteral("Ç-ST"), QStringLiteral("Ç-GG"), QStringLiteral("Ç-AR")}},
          std::pair {MovementDirection::Giren,
                     QStringList {QStringLiteral("G-ST"), QStringLiteral("G-GG"), QStringLiteral("G-AR")}}}) {
        QStringList like;
        QVariantList params {moneyParam(Money::fromInt(r.newKey)),
                             moneyParam(r.vatRate),
                             moneyParam(Money::fromInt(r.newLineId)),
                             moneyParam(r.price),
                             moneyParam(r.amount),
                             moneyParam(r.amount),
                             r.account,
                             oldKey,
                             oldLine};
        for (const QString &prefix : prefixes) {
            like << QStringLiteral("belge LIKE ?");
            params << prefix + QLatin1Char('%');
        }
        const QString column = m_db.dialect().quote(columnsOf(side).ledgerColumn);
        if (QString e
            = run(m_db,
                  QStringLiteral("UPDATE evraklar SET fatura_kno = ?, kdv = ?, faturad_kno = ?, fiyati = ?, "
                                 "%1 = ?, tutar = ? WHERE musterikodu = ? AND fatura_kno = ? "
                                 "AND faturad_kno = ? AND (%2)")
                      .arg(column, like.join(QStringLiteral(" OR "))),
                  params);
            !e.isEmpty())
            return e;
    }
    if (withholdingNote.isEmpty())
        return {};
    return run(m_db,
               QStringLiteral("UPDATE evraklar SET fisno = ? WHERE musterikodu = ? AND faturad_kno = ?"),
               {withholdingNote, r.account, oldLine});
}

QString LedgerJournal::repointInvoice(qint64 from, qint64 to)
{
    return run(m_db, QStringLiteral("UPDATE evraklar SET fatura_kno = ? WHERE fatura_kno = ?"),
               {moneyParam(Money::fromInt(to)), moneyParam(Money::fromInt(from))});
}

QString LedgerJournal::releaseInvoiceSlips(qint64 key, const QString &account, MovementDirection side)
{
    const Rows slips = m_db.rows(
        QStringLiteral("SELECT id, fiyati, miktar FROM evraklar WHERE musterikodu = ? AND fatura_kno = ? "
                       "AND substr(belge, 1, 4) IN ('Ç-ST', 'G-ST', 'Ç-GG', 'G-GG', 'Ç-AR', 'G-AR')"),
        {account, moneyParam(Money::fromInt(key))});
    if (!slips.ok())
        return slips.error;
    const QString column
        = side == MovementDirection::Cikan ? QStringLiteral("borc") : QStringLiteral("alacak");
    for (const Row &slip : slips) {
        const QVariant amount = moneyParam(ToMoney(slip.value(1)) * ToMoney(slip.value(2)));
        if (QString e = run(m_db,
                            QStringLiteral("UPDATE evraklar SET kdv = 0, %1 = ?, tutar = ?, fatura_kno = 0, "
                                           "faturad_kno = 0 WHERE id = ?")
                                .arg(column),
                            {amount, amount, slip.value(0)});
            !e.isEmpty())
            return e;
    }
    return {};
}

QString LedgerJournal::numberInvoice(qint64 key, const QString &number)
{
    return run(m_db, QStringLiteral("UPDATE evraklar SET faturano = ? WHERE fatura_kno = ?"),
               {number, moneyParam(Money::fromInt(key))});
}

} // namespace zepo::postings
