#include "postings/stock_journal.h"

#include "core/recalc/balances.h"
#include "core/schema/catalog.h"

#include <QHash>
#include <QMap>

namespace zepo::stock {

namespace {

const QString inText = QStringLiteral("GİREN");
const QString outText = QStringLiteral("ÇIKAN");

QString number(qint64 n)
{
    return QString::number(n);
}

// The columns a row writes, in the table's order.
const QStringList &rowColumns()
{
    static const QStringList columns {
        QStringLiteral("isk"),        QStringLiteral("kdv"),        QStringLiteral("depo"),
        QStringLiteral("adet"),       QStringLiteral("fiyati"),     QStringLiteral("tutari"),
        QStringLiteral("irsaliyeno"), QStringLiteral("faturano"),   QStringLiteral("ilgilikisi"),
        QStringLiteral("cinsi"),      QStringLiteral("girencikan"), QStringLiteral("fisno"),
        QStringLiteral("kayitno"),    QStringLiteral("belge"),      QStringLiteral("fiyatf"),
        QStringLiteral("tutarf"),     QStringLiteral("tarih"),      QStringLiteral("stokkodu"),
        QStringLiteral("sad"),        QStringLiteral("musterino"),  QStringLiteral("hesap_kod"),
    };
    return columns;
}

// The row's INSERT, spelled once for each engine.
const QString &insertSql(const Dialect &dialect)
{
    static const auto spelled = [](Engine engine) {
        const std::unique_ptr<Dialect> dl = Dialect::create(engine);
        QStringList names, marks;
        for (const QString &c : rowColumns()) {
            names << dl->quote(c);
            marks << QStringLiteral("?");
        }
        return QStringLiteral("INSERT INTO evrakstok (%1) VALUES (%2)")
            .arg(names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    };
    static const QString sqlite = spelled(Engine::SQLite), postgres = spelled(Engine::PostgreSQL);
    return dialect.engine() == Engine::SQLite ? sqlite : postgres;
}

// The declared width of a text column of evrakstok.
int width(const QString &column)
{
    static const QHash<QString, int> widths = [] {
        QHash<QString, int> w;
        for (const schema::Column &c : schema::table(QStringLiteral("evrakstok")).columns)
            w.insert(c.name, c.type.length);
        return w;
    }();
    return widths.value(column);
}

QString fitted(const QString &column, const QString &text)
{
    const int w = width(column);
    return w > 0 ? text.left(w) : text;
}

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

// The card's six totals, each added to in place.
const QStringList &totalColumns()
{
    static const QStringList columns {QStringLiteral("toplam giran mik"), QStringLiteral("toplam cikan mik"),
                                      QStringLiteral("kalan mik"),        QStringLiteral("toplam giren tut"),
                                      QStringLiteral("toplam cikan tut"), QStringLiteral("kalan tut")};
    return columns;
}

QVariantList changeValues(const StockTotalsChange &c)
{
    return {amount(c.inQuantity), amount(c.outQuantity), amount(c.leftQuantity),
            amount(c.inValue),    amount(c.outValue),    amount(c.leftValue)};
}

// The in and out totals of a card, changed in place to `moved` (the six totals in the order
// above), that may stand apart from the recalculation, which rounds each sum of the rows once. A
// change of whole cents onto a total of whole cents moves the rounded sum by itself, unless the
// sum passes through nothing: one ending in half a cent rounds away from zero, so the other way
// there.
QStringList offTheRecalculation(const Database &db, const QString &stockCode, const StockTotalsChange &c,
                                const Row &moved, QString *error)
{
    const struct
    {
        Money change;
        int column;
        Direction direction;
        const char *rowColumn;
    } summed[] = {{c.inQuantity, 0, Direction::In, "adet"},
                  {c.outQuantity, 1, Direction::Out, "adet"},
                  {c.inValue, 3, Direction::In, "tutari"},
                  {c.outValue, 4, Direction::Out, "tutari"}};
    QStringList off;
    for (const auto &s : summed) {
        if (s.change.isZero())
            continue;
        const Money now = ToMoney(moved.value(s.column)), before = now - s.change;
        bool apart = s.change.rounded(stockTotalsDecimals) != s.change
            || now.rounded(stockTotalsDecimals) != now || (before > Money() && now < Money())
            || (before < Money() && now >= Money());
        // Down to nothing from above: only rows below nothing can leave a sum half a cent under it.
        if (!apart && before > Money() && now.isZero()) {
            const Rows below = db.rows(
                QStringLiteral(
                    "SELECT 1 FROM evrakstok WHERE stokkodu = ? AND girencikan = ? AND %1 < 0 LIMIT 1")
                    .arg(QLatin1String(s.rowColumn)),
                {stockCode, directionText(s.direction)});
            if (!below.ok()) {
                *error = below.error;
                return {};
            }
            apart = !below.isEmpty();
        }
        if (apart)
            off << totalColumns().at(s.column);
    }
    return off;
}

} // namespace

QString directionText(Direction direction)
{
    return direction == Direction::In ? inText : outText;
}

Direction directionOf(const QString &text)
{
    return text == inText ? Direction::In : Direction::Out;
}

namespace StockRowCode {

namespace {
QString letter(Direction d)
{
    return d == Direction::In ? QStringLiteral("G") : QStringLiteral("Ç");
}
} // namespace

QString opening(qint64 postingNo, const QString &stockCode, Direction direction)
{
    return letter(direction) + u'-' + number(postingNo) + QStringLiteral("-0-0-0-") + stockCode
        + QStringLiteral("-0-0");
}

QString count(qint64 postingNo, Direction direction)
{
    return letter(direction) + u'-' + number(postingNo) + QStringLiteral("-0-0-0-0-0-0");
}

QString productionProduct(qint64 postingNo)
{
    return QStringLiteral("S-ÜRET-") + number(postingNo);
}

QString productionMaterial(qint64 productPostingNo)
{
    return QStringLiteral("S-ÜRETİM-") + number(productPostingNo);
}

QString invoiceLine(bool purchase, qint64 invoiceNo, qint64 lineId)
{
    return (purchase ? QStringLiteral("A-") : QStringLiteral("S-")) + number(invoiceNo) + u'-'
        + number(lineId);
}

QString warehouseMirror(Direction centralDirection, qint64 postingNo, const QString &warehouseCode,
                        const QString &sixthField)
{
    QString sixth = sixthField;
    sixth.remove(u'-');
    if (sixth.isEmpty())
        sixth = QStringLiteral("0");
    return letter(centralDirection) + u'-' + number(postingNo) + QStringLiteral("-0-0-") + warehouseCode
        + u'-' + sixth + QStringLiteral("-0-0");
}

QString retailDayEnd(qint64 postingNo, const QString &stockCode)
{
    return QStringLiteral("Ç-") + number(postingNo) + QStringLiteral("-0-0-P-") + stockCode
        + QStringLiteral("-0-0");
}

QString vehicleFuel(const QString &number)
{
    return QStringLiteral("S-") + number;
}

QString busTripVoucher()
{
    return QStringLiteral("-");
}

} // namespace StockRowCode

StockTotalsChange StockTotalsChange::of(Direction direction, Money quantity, Money value)
{
    return of(direction, quantity, value, value);
}

StockTotalsChange StockTotalsChange::of(Direction direction, Money quantity, Money value, Money leftValue)
{
    StockTotalsChange c;
    if (direction == Direction::In) {
        c.inQuantity = quantity;
        c.inValue = value;
        c.leftQuantity = quantity;
        c.leftValue = leftValue;
    } else {
        c.outQuantity = quantity;
        c.outValue = value;
        c.leftQuantity = -quantity;
        c.leftValue = -leftValue;
    }
    return c;
}

StockTotalsChange StockTotalsChange::undone() const
{
    return {-inQuantity, -outQuantity, -leftQuantity, -inValue, -outValue, -leftValue};
}

StockTotalsChange StockTotalsChange::operator+(const StockTotalsChange &o) const
{
    StockTotalsChange c = *this;
    return c += o;
}

StockTotalsChange &StockTotalsChange::operator+=(const StockTotalsChange &o)
{
    inQuantity += o.inQuantity;
    outQuantity += o.outQuantity;
    leftQuantity += o.leftQuantity;
    inValue += o.inValue;
    outValue += o.outValue;
    leftValue += o.leftValue;
    return *this;
}

bool StockTotalsChange::isZero() const
{
    return inQuantity.isZero() && outQuantity.isZero() && leftQuantity.isZero() && inValue.isZero()
        && outValue.isZero() && leftValue.isZero();
}

StockJournal::StockJournal(const Database &firm, int amountDecimals)
    : m_db(firm)
    , m_amountDecimals(amountDecimals)
{
}

QString StockJournal::displayText(Money amount) const
{
    return amount.format(m_amountDecimals);
}

QString StockJournal::ready() const
{
    if (!m_db.isOpen())
        return notConnectedText();
    // Rows and totals go together or not at all: only inside the save's own transaction.
    if (m_db.transactionDepth() == 0)
        return QStringLiteral("Stok hareketleri yalnız kaydın kendi işlemi içinde yazılabilir.");
    return {};
}

QString StockJournal::write(const StockRow &row)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    if (row.quantity < Money())
        return QStringLiteral("Stok hareketinin miktarı eksi olamaz; yönü girencikan söyler.");
    const auto shown = [](const std::optional<QString> &given, const QString &formatted) {
        const QString text = given ? *given : formatted;
        return text.isEmpty() ? QStringLiteral("0") : text;
    };
    const QVariantList values {
        amount(row.discount),
        amount(row.vat),
        fitted(QStringLiteral("depo"), row.depot),
        amount(row.quantity),
        amount(row.price),
        amount(row.value),
        fitted(QStringLiteral("irsaliyeno"), row.dispatchNo),
        fitted(QStringLiteral("faturano"), row.invoiceNo),
        fitted(QStringLiteral("ilgilikisi"), row.description),
        fitted(QStringLiteral("cinsi"), row.kind),
        directionText(row.direction),
        row.documentNo,
        amount(Money::fromInt(row.postingNo)),
        row.code,
        fitted(QStringLiteral("fiyatf"), shown(row.priceText, displayText(row.price))),
        fitted(QStringLiteral("tutarf"), shown(row.valueText, displayText(row.value))),
        row.date,
        row.stockCode,
        fitted(QStringLiteral("sad"), row.stockName),
        fitted(QStringLiteral("musterino"), row.customerNo),
        fitted(QStringLiteral("hesap_kod"), row.projectCode),
    };
    // The text is the same for every journal of an engine: the connection keeps it prepared.
    const ExecResult r = m_db.exec(insertSql(m_db.dialect()), values);
    return r.ok ? QString() : r.error;
}

QString StockJournal::post(const StockRow &row)
{
    return post(row, StockTotalsChange::of(row));
}

QString StockJournal::post(const StockRow &row, const StockTotalsChange &change)
{
    if (QString e = write(row); !e.isEmpty())
        return e;
    return adjust(row.stockCode, change);
}

QString StockJournal::adjust(const QString &stockCode, const StockTotalsChange &change)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    if (m_adjustSql.isEmpty()) {
        const Dialect &dl = m_db.dialect();
        QStringList sets, returned;
        for (const QString &c : totalColumns()) {
            sets << QStringLiteral("%1 = COALESCE(%1, 0) + ?").arg(dl.quote(c));
            returned << dl.quote(c);
        }
        m_adjustSql = QStringLiteral("UPDATE stok SET %1 WHERE stokkodu = ? RETURNING %2")
                          .arg(sets.join(QStringLiteral(", ")), returned.join(QStringLiteral(", ")));
    }
    const Rows moved = m_db.rows(m_adjustSql, changeValues(change) << stockCode);
    if (!moved.ok())
        return moved.error;
    if (moved.isEmpty())
        return {};
    QString error;
    const QStringList off = offTheRecalculation(m_db, stockCode, change, moved.first(), &error);
    if (!error.isEmpty())
        return error;
    // The card's row is held now: its rows, summed, are the ones the commit leaves.
    return off.isEmpty() || resumStockCard(m_db, stockCode, off, &error) ? QString() : error;
}

QString StockJournal::removeRowsOnly(const QVariantMap &key, QList<Removed> *removed)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    const schema::Table &table = schema::table(QStringLiteral("evrakstok"));
    const Dialect &dl = m_db.dialect();
    QStringList where;
    for (auto it = key.cbegin(); it != key.cend(); ++it) {
        const schema::Column *c = table.column(it.key());
        if (!c)
            return QStringLiteral("evrakstok tablosunda %1 sütunu yok.").arg(it.key());
        where << dl.quote(c->name) + QStringLiteral(" = ?");
    }
    if (where.isEmpty())
        return QStringLiteral("Silinecek stok hareketleri belirsiz.");
    const Rows rows
        = m_db.rows(QStringLiteral("DELETE FROM evrakstok WHERE %1 RETURNING stokkodu, girencikan, adet, "
                                   "fiyati, tutari, kayitno, belge")
                        .arg(where.join(QStringLiteral(" AND "))),
                    key.values());
    if (!rows.ok())
        return rows.error;
    if (removed) {
        for (const Row &r : rows)
            removed->append({r.value(0).toString(), r.value(1).toString(), ToMoney(r.value(2)),
                             ToMoney(r.value(3)), ToMoney(r.value(4)), ToMoney(r.value(5)).wholePart(),
                             r.value(6).toString()});
    }
    return {};
}

QString StockJournal::remove(const QVariantMap &key, int *removed)
{
    if (removed)
        *removed = 0;
    QList<Removed> rows;
    if (QString e = removeRowsOnly(key, &rows); !e.isEmpty())
        return e;
    // Cards in code order, so two removals never wait on each other's cards crosswise.
    QMap<QString, StockTotalsChange> changes;
    for (const Removed &r : rows) {
        if (r.direction != inText && r.direction != outText)
            continue; // never counted in the totals
        changes[r.stockCode] += StockTotalsChange::of(directionOf(r.direction), r.quantity, r.value).undone();
    }
    for (auto it = changes.cbegin(); it != changes.cend(); ++it) {
        if (QString e = adjust(it.key(), it.value()); !e.isEmpty())
            return e;
    }
    if (removed)
        *removed = int(rows.size());
    return {};
}

QString StockJournal::resize(qint64 id, Money quantityChange, Money valueChange, bool *found)
{
    if (found)
        *found = false;
    if (QString e = ready(); !e.isEmpty())
        return e;
    const Rows changed = m_db.rows(
        QStringLiteral("UPDATE evrakstok SET adet = COALESCE(adet, 0) + ?, tutari = COALESCE(tutari, 0) + ? "
                       "WHERE id = ? RETURNING stokkodu, girencikan, tutari, tutarf"),
        {QVariant::fromValue(quantityChange), QVariant::fromValue(valueChange), id});
    if (!changed.ok())
        return changed.error;
    if (changed.isEmpty())
        return {};
    const Row &r = changed.first();
    // A writer's own text (a card's group name) stays; the value's text follows the value.
    const Money value = ToMoney(r.value(2));
    if (r.value(3).toString() == displayText(value - valueChange))
        if (QString e = m_db.exec(QStringLiteral("UPDATE evrakstok SET tutarf = ? WHERE id = ?"),
                                  {displayText(value), id})
                            .error;
            !e.isEmpty())
            return e;
    if (found)
        *found = true;
    const QString direction = r.value(1).toString();
    if (direction != inText && direction != outText)
        return {}; // never counted in the totals
    return adjust(r.value(0).toString(),
                  StockTotalsChange::of(directionOf(direction), quantityChange, valueChange));
}

QString StockJournal::reprice(qint64 id, Money price, Money value)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    const ExecResult r = m_db.exec(
        QStringLiteral("UPDATE evrakstok SET fiyati = ?, tutari = ?, fiyatf = ?, tutarf = ? WHERE id = ?"),
        {QVariant::fromValue(price), QVariant::fromValue(value), displayText(price), displayText(value), id});
    return r.error;
}

QString StockJournal::revalue(qint64 postingNo, const QString &stockCode, Money value)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    const QVariantList key {QVariant::fromValue(Money::fromInt(postingNo)), stockCode};
    const Rows rows = m_db.rows(
        QStringLiteral("SELECT girencikan, tutari FROM evrakstok WHERE kayitno = ? AND stokkodu = ?"), key);
    if (!rows.ok())
        return rows.error;
    if (rows.isEmpty())
        return {};
    StockTotalsChange change;
    for (const Row &r : rows)
        change += StockTotalsChange::of(directionOf(r.value(0).toString()), Money(),
                                        value - ToMoney(r.value(1)));
    const ExecResult r = m_db.exec(
        QStringLiteral("UPDATE evrakstok SET tutari = ?, tutarf = ? WHERE kayitno = ? AND stokkodu = ?"),
        QVariantList {QVariant::fromValue(value), displayText(value)} + key);
    if (!r.ok)
        return r.error;
    return adjust(stockCode, change);
}

QString StockJournal::relabel(const QString &stockCode, const QString &column, const QVariant &value)
{
    if (QString e = ready(); !e.isEmpty())
        return e;
    const schema::Column *c = schema::table(QStringLiteral("evrakstok")).column(column);
    if (!c)
        return QStringLiteral("evrakstok tablosunda %1 sütunu yok.").arg(column);
    if (c->type.type == ColumnType::Money || c->type.type == ColumnType::Decimal)
        return QStringLiteral("Stok hareketlerinin tutarları buradan değiştirilemez.");
    const ExecResult r = m_db.exec(
        QStringLiteral("UPDATE evrakstok SET %1 = ? WHERE stokkodu = ?").arg(m_db.dialect().quote(c->name)),
        {value, stockCode});
    return r.error;
}

QString StockJournal::emptyAll()
{
    const ExecResult r = m_db.exec(QStringLiteral("DELETE FROM evrakstok"));
    return r.ok ? QString() : r.error;
}

} // namespace zepo::stock
