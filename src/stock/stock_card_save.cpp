#include "stock/stock_card_save.h"

#include "core/numbers/counters.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "core/user_log.h"
#include "postings/stock_journal.h"

namespace zepo::stock {

namespace {

const QString warningTitle = QStringLiteral("UYARI");

// The card as it is written: the boxes cleaned and given their defaults.
struct Card
{
    QString code, name, unit, accountingCode, depotCode, group1, group2, group3;
    Money salePrice1, salePrice2, salePrice3;
    std::optional<Money> purchaseVatRate; // none: the firm's default rate
    QString purchaseVatIncluded, saleVatRate, saleVatIncluded, currency, minimumQuantity;
    QString barcode1, barcode2, quickKey, note, boxBarcode, parcelBarcode;
    Money boxQuantity, parcelQuantity;
    QDate date;
    Money openingQuantity, openingCost;
    bool barcode1Given = false; // neither empty nor "-"
};

QString orDash(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QStringLiteral("-") : t;
}

QString flag(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("E") || t == QLatin1String("H") ? t : QStringLiteral("E");
}

QString currencyOf(const QString &text)
{
    const QString t = text.trimmed();
    return t == QLatin1String("TL") || t == QLatin1String("$") || t == QStringLiteral("€")
        ? t
        : QStringLiteral("TL");
}

QString cleanName(QString name)
{
    name.remove(u'\'');
    name = name.trimmed();
    name.remove(u'\r');
    return name.trimmed();
}

Card cardOf(const StockCardInput &in, const QDate &today)
{
    Card c;
    c.code = in.code.trimmed();
    c.name = cleanName(in.name);
    c.unit = orDash(in.unit);
    c.accountingCode = orDash(in.accountingCode);
    c.depotCode = in.depotCode.trimmed();
    c.group1 = orDash(in.group1);
    c.group2 = orDash(in.group2);
    c.group3 = orDash(in.group3);
    c.salePrice1 = ToMoney(in.salePrice1);
    c.salePrice2 = ToMoney(in.salePrice2);
    c.salePrice3 = ToMoney(in.salePrice3);
    c.purchaseVatRate = Money::parse(in.purchaseVatRate.trimmed());
    c.purchaseVatIncluded = flag(in.purchaseVatIncluded);
    c.saleVatRate = in.saleVatRate.trimmed();
    c.saleVatIncluded = flag(in.saleVatIncluded);
    c.currency = currencyOf(in.currency);
    c.minimumQuantity = ToMoney(in.minimumQuantity).toPlainString();
    const QString barcode1 = in.barcode1.trimmed();
    c.barcode1Given = !barcode1.isEmpty() && barcode1 != QLatin1String("-");
    c.barcode1 = orDash(barcode1);
    c.barcode2 = orDash(in.barcode2);
    c.quickKey = in.quickKey.trimmed().isEmpty() ? QStringLiteral("0") : in.quickKey.trimmed();
    c.note = orDash(in.note);
    c.boxBarcode = in.boxBarcode.trimmed();
    c.parcelBarcode = in.parcelBarcode.trimmed();
    c.boxQuantity = ToMoney(in.boxQuantity);
    c.parcelQuantity = ToMoney(in.parcelQuantity);
    c.date = in.date.isValid() ? in.date : stockCardDate(today);
    // Text that is no number counts as 0.
    c.openingQuantity = ToMoney(in.openingQuantity);
    c.openingCost = ToMoney(in.openingCost);
    return c;
}

StockCardMessage refusal(const QString &text, const QString &title = warningTitle,
                         StockCardField focus = StockCardField::None, Icon icon = Icon::Critical)
{
    return {text, title, icon, focus};
}

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

// The card columns the boxes fill, written alike by a new card and a correction.
QVariantMap boxColumns(const Card &c, Money purchaseVatRate)
{
    return {
        {QStringLiteral("stokismi"), c.name},
        {QStringLiteral("birimi"), c.unit},
        {QStringLiteral("grubu1"), c.group1},
        {QStringLiteral("grubu2"), c.group2},
        {QStringLiteral("grubu3"), c.group3},
        {QStringLiteral("satis fiyati1"), amount(c.salePrice1)},
        {QStringLiteral("satis fiyati2"), amount(c.salePrice2)},
        {QStringLiteral("satis fiyati3"), amount(c.salePrice3)},
        {QStringLiteral("kdv orani"), amount(purchaseVatRate)},
        {QStringLiteral("kdv dahilmi"), c.purchaseVatIncluded},
        {QStringLiteral("ambalaj durumu"), c.saleVatRate},
        {QStringLiteral("ambalaj cinsi"), c.saleVatIncluded},
        {QStringLiteral("not"), c.note},
        {QStringLiteral("depo"), c.minimumQuantity},
        {QStringLiteral("barkod1"), c.barcode1},
        {QStringLiteral("barkod2"), c.barcode2},
        {QStringLiteral("barkod3"), c.currency},
        {QStringLiteral("barkod4"), c.quickKey},
        {QStringLiteral("barkod5"), c.accountingCode},
        {QStringLiteral("kutu_barkod"), c.boxBarcode},
        {QStringLiteral("kutu_adet"), amount(c.boxQuantity)},
        {QStringLiteral("koli_barkod"), c.parcelBarcode},
        {QStringLiteral("koli_adet"), amount(c.parcelQuantity)},
    };
}

// A text longer than its column would be cut by one engine and refused by the other.
std::optional<StockCardMessage> tooLong(const QVariantMap &columns)
{
    static const QList<std::pair<QString, QString>> labels {
        {QStringLiteral("stokkodu"), QStringLiteral("Stok Kodu")},
        {QStringLiteral("stokismi"), QStringLiteral("Stok İsmi")},
        {QStringLiteral("birimi"), QStringLiteral("Birimi")},
        {QStringLiteral("barkod5"), QStringLiteral("Muh.Kodu")},
        {QStringLiteral("grubu4"), QStringLiteral("Depo Kodu")},
        {QStringLiteral("grubu1"), QStringLiteral("Grup-1")},
        {QStringLiteral("grubu2"), QStringLiteral("Grup-2")},
        {QStringLiteral("grubu3"), QStringLiteral("Grup-3")},
        {QStringLiteral("ambalaj durumu"), QStringLiteral("Satış KDV")},
        {QStringLiteral("depo"), QStringLiteral("Alt Limit Miktarı")},
        {QStringLiteral("barkod1"), QStringLiteral("Barkod-1")},
        {QStringLiteral("barkod2"), QStringLiteral("Barkod-2")},
        {QStringLiteral("barkod4"), QStringLiteral("Kısayol No")},
        {QStringLiteral("not"), QStringLiteral("Not")},
        {QStringLiteral("kutu_barkod"), QStringLiteral("Kutu Barkodu")},
        {QStringLiteral("koli_barkod"), QStringLiteral("Koli Barkodu")},
    };
    const schema::Table &stok = schema::table(QStringLiteral("stok"));
    for (const auto &[column, label] : labels) {
        if (!columns.contains(column))
            continue;
        const int width = stok.column(column)->type.length;
        if (columns.value(column).toString().size() > width)
            return refusal(QStringLiteral("%1 En Fazla %2 Karakter Olabilir!").arg(label).arg(width),
                           warningTitle, StockCardField::None, Icon::Warning);
    }
    return std::nullopt;
}

// Another card (any card but `code`) of exactly this name.
Scalar nameHolder(const Database &firm, const Card &c)
{
    return firm.scalar(QStringLiteral("SELECT stokkodu FROM stok WHERE stokismi = ? "
                                      "AND (stokkodu IS NULL OR stokkodu <> ?) LIMIT 1"),
                       {c.name, c.code});
}

StockCardMessage nameTaken()
{
    return refusal(QStringLiteral("Bu İsimle Stok Önceden Açılmış !!!"), QStringLiteral("Uyarı"),
                   StockCardField::Name);
}

StockCardMessage failure(const QString &error)
{
    return refusal(error);
}

// The checks of the second press after the name, in order; nullopt when the card may be saved.
std::optional<StockCardMessage> refusalOf(const Database &firm, StockCardMode mode, const Card &c,
                                          QString *error)
{
    const auto found = [&](const Scalar &s) {
        if (!s.ok() && error->isEmpty())
            *error = s.error;
        return s.found;
    };
    if (mode == StockCardMode::New) {
        if (found(firm.scalar(QStringLiteral("SELECT 1 FROM stok WHERE stokkodu = ? LIMIT 1"), {c.code})))
            return refusal(QStringLiteral("Bu Kodla Stok Bulundu! Farklı Bir Kod Kullanın."));
        if (found(firm.scalar(QStringLiteral("SELECT 1 FROM stok_altkod WHERE kod = ? LIMIT 1"), {c.code})))
            return refusal(QStringLiteral("Bu Kodla Alt Stok Kodu Bulundu! Farklı Bir Kod Kullanın."));
        if (c.barcode1Given
            && found(
                firm.scalar(QStringLiteral("SELECT 1 FROM stok WHERE barkod1 = ? LIMIT 1"), {c.barcode1})))
            return refusal(QStringLiteral("Bu Barkod Kodlu Stok Bulundu! Farklı Bir Barkod Kullanın."));
    } else if (c.barcode1Given) {
        const Scalar other
            = firm.scalar(QStringLiteral("SELECT stokismi FROM stok WHERE barkod1 = ? "
                                         "AND (stokkodu IS NULL OR stokkodu <> ?) ORDER BY id LIMIT 1"),
                          {c.barcode1, c.code});
        if (found(other))
            return refusal(QStringLiteral("Bu Barkod Kodu Başka Stokda Kullanılmış (") + other.toString()
                               + QStringLiteral(") ! Farklı Bir Barkod Kullanın."),
                           warningTitle, StockCardField::Barcode1);
    }
    if (c.openingQuantity < Money() || c.openingCost < Money())
        return refusal(QStringLiteral("Dönem Açılış Miktarı ve Maliyeti Sıfırdan Küçük Olamaz!"),
                       warningTitle, StockCardField::None, Icon::Warning);
    return std::nullopt;
}

// The opening movement of the card under the number n; a carried row of stock issued beyond
// what was there is an issue.
StockRow openingRow(const Card &c, qint64 n, Money quantity, Money cost, Direction direction = Direction::In,
                    const QString &text = openingStockText())
{
    StockRow row;
    row.stockCode = c.code;
    row.stockName = c.name;
    row.direction = direction;
    row.quantity = quantity;
    row.price = cost;
    row.value = cost * quantity;
    row.date = c.date.startOfDay();
    row.documentNo = QStringLiteral("0");
    row.description = text;
    row.code = StockRowCode::opening(n, c.code);
    row.postingNo = n;
    row.depot = c.minimumQuantity;
    return row;
}

QString cardDateText(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

// The second press inside its posting: the checks, then the card, its opening row, its
// totals and the log. Every step returns the error (or the refusal's text), empty when done.
struct CardSave
{
    const StockSession &session;
    StockCardMode mode;
    const Card &c;
    const std::optional<OpeningRow> &opening;
    const Database &counters; // the shared counters row
    const Database &firm;
    std::optional<StockCardMessage> refused;
    qint64 postingNo = 0;

    QString refuse(const StockCardMessage &m)
    {
        refused = m;
        return m.text;
    }

    QString draw()
    {
        const DrawnNumbers drawn = drawNumbers(counters, {{QStringLiteral("mhkno"), 1}});
        if (!drawn.ok())
            return drawn.error;
        postingNo = drawn.values.value(0);
        return {};
    }

    QString run()
    {
        QString error;
        const Scalar holder = nameHolder(firm, c);
        if (!holder.ok())
            return holder.error;
        if (holder.found)
            return refuse(nameTaken());
        if (const auto r = refusalOf(firm, mode, c, &error))
            return refuse(*r);
        if (!error.isEmpty())
            return error;

        std::optional<Money> vatRate = c.purchaseVatRate;
        if (!vatRate) {
            const Scalar firmRate = firm.scalar(QStringLiteral("SELECT kdv FROM parametre LIMIT 1"));
            if (!firmRate.ok())
                return firmRate.error;
            vatRate = ToMoney(firmRate.value);
        }
        QVariantMap columns = boxColumns(c, *vatRate);
        columns.insert(QStringLiteral("stokkodu"), c.code);
        if (mode == StockCardMode::Correction)
            columns.insert(QStringLiteral("grubu4"), c.depotCode);
        if (const auto r = tooLong(columns))
            return refuse(*r);

        // The quick key moves to this card only now that nothing refuses the save.
        if (c.quickKey != QLatin1String("0")) {
            const ExecResult r = firm.exec(
                QStringLiteral(
                    "UPDATE stok SET barkod4 = ? WHERE barkod4 = ? AND stokkodu <> ? AND grubu3 = ?"),
                {QStringLiteral("0"), c.quickKey, c.code, c.group3});
            if (!r)
                return r.error;
        }
        return mode == StockCardMode::New ? writeNew(columns) : writeCorrection(columns);
    }

    QString writeNew(QVariantMap columns)
    {
        const Money quantity = c.openingQuantity, cost = c.openingCost;
        if (quantity > Money()) {
            if (QString e = draw(); !e.isEmpty())
                return e;
        }
        const Money value = quantity * cost;
        columns.insert(QStringLiteral("tarih"), cardDateText(c.date));
        columns.insert(QStringLiteral("son alis fiyati"), amount(cost));
        columns.insert(QStringLiteral("ortalama alis fiyati"), amount(cost));
        // The one row's totals as a recalculation rounds them.
        const Money quantityIn = quantity.rounded(stockTotalsDecimals),
                    valueIn = value.rounded(stockTotalsDecimals);
        columns.insert(QStringLiteral("toplam giran mik"), amount(quantityIn));
        columns.insert(QStringLiteral("kalan mik"), amount(quantityIn));
        columns.insert(QStringLiteral("toplam giren tut"), amount(valueIn));
        columns.insert(QStringLiteral("kalan tut"), amount(valueIn));
        columns.insert(QStringLiteral("toplam cikan mik"), amount(Money()));
        columns.insert(QStringLiteral("toplam cikan tut"), amount(Money()));
        columns.insert(QStringLiteral("ortalama satis"), amount(Money()));
        columns.insert(QStringLiteral("iskonto"), amount(Money()));
        if (const ExecResult r = firm.insertRow(QStringLiteral("stok"), columns); !r)
            return r.error;
        writeUserLog(firm, session.userCode, QStringLiteral("STOK KART"), c.name.left(50),
                     QStringLiteral("YENİ KAYIT"), 0, c.code, amount(value));
        // The card was written with its totals; the row only joins the journal.
        if (quantity > Money())
            return StockJournal(firm, session.amountDecimals).write(openingRow(c, postingNo, quantity, cost));
        return {};
    }

    QString writeCorrection(QVariantMap columns)
    {
        if (!firm.selectRow(QStringLiteral("stok"), {{QStringLiteral("stokkodu"), c.code}},
                            {QStringLiteral("id")})
                 .found)
            return refuse(refusal(QStringLiteral("Düzeltilecek Stok Kartı Bulunamadı!")));
        Money quantity = c.openingQuantity, cost = c.openingCost;
        // The row the first press read goes, and only that one: a second opening row stays,
        // and so do its totals.
        StockTotalsChange change;
        Direction direction = Direction::In;
        QString text = openingStockText();
        qint64 oldNumber = opening ? opening->postingNo : 0;
        StockJournal journal(firm, session.amountDecimals);
        if (opening && opening->id > 0) {
            QList<StockJournal::Removed> old;
            if (QString e = journal.removeRowsOnly(
                    {{QStringLiteral("id"), opening->id}, {QStringLiteral("stokkodu"), c.code}}, &old);
                !e.isEmpty())
                return e;
            if (!old.isEmpty()) {
                const StockJournal::Removed &r = old.first();
                // Taken back by its own direction and value, as a recalculation counts it.
                if (r.direction == directionText(Direction::In)
                    || r.direction == directionText(Direction::Out))
                    change = StockTotalsChange::of(directionOf(r.direction), r.quantity, r.value).undone();
                oldNumber = r.postingNo;
                // A negative remainder carried over stays an issue.
                if (r.direction == directionText(Direction::Out)) {
                    direction = Direction::Out;
                    text = opening->description;
                }
                if (!session.rightDelete) {
                    quantity = r.quantity;
                    cost = r.price;
                }
            }
        }
        if (oldNumber > 0)
            postingNo = oldNumber;
        else if (QString e = draw(); !e.isEmpty())
            return e;
        const Money value = quantity * cost;
        change += StockTotalsChange::of(direction, quantity, value);

        columns.remove(QStringLiteral("stokkodu"));
        columns.insert(QStringLiteral("tarih"), cardDateText(c.date));
        const Dialect &dl = firm.dialect();
        QStringList sets;
        QVariantList values;
        for (auto it = columns.cbegin(); it != columns.cend(); ++it) {
            sets << dl.quote(it.key()) + QStringLiteral(" = ?");
            values << it.value();
        }
        sets << QStringLiteral("iskonto = COALESCE(iskonto, 0) + 1")
             << QStringLiteral("%1 = CASE WHEN COALESCE(%1, 0) = 0 THEN ? ELSE %1 END")
                    .arg(dl.quote(QStringLiteral("son alis fiyati")));
        values << amount(cost) << c.code;
        if (const ExecResult r = firm.exec(
                QStringLiteral("UPDATE stok SET %1 WHERE stokkodu = ?").arg(sets.join(QStringLiteral(", "))),
                values);
            !r)
            return r.error;
        // The card follows once its rows stand as they will.
        if (quantity > Money())
            if (QString e = journal.write(openingRow(c, postingNo, quantity, cost, direction, text));
                !e.isEmpty())
                return e;
        if (QString e = journal.adjust(c.code, change); !e.isEmpty())
            return e;
        writeUserLog(firm, session.userCode, QStringLiteral("STOK KART"), c.name.left(50),
                     QStringLiteral("DÜZELT"), 0, c.code, amount(value));
        return {};
    }
};

} // namespace

QDate stockCardDate(const QDate &today)
{
    return QDate(today.year() - 1, 12, 31);
}

StockCardFirstPress openStockCardSave(const StockSession &session, StockCardMode mode,
                                      const StockCardInput &input)
{
    StockCardFirstPress out;
    if (session.firmLocked)
        return out;
    out.currency = currencyOf(input.currency);
    const Card c = cardOf(input, session.today);
    if (mode == StockCardMode::None || c.code.isEmpty() || c.name.isEmpty())
        return out;
    const Scalar holder = nameHolder(session.firm, c);
    if (!holder.ok()) {
        out.outcome = StockCardFirstPress::Outcome::Failed;
        out.refusal = failure(holder.error);
        return out;
    }
    if (holder.found) {
        out.outcome = StockCardFirstPress::Outcome::Refused;
        out.refusal = nameTaken();
        return out;
    }
    out.outcome = StockCardFirstPress::Outcome::PanelShown;
    if (mode != StockCardMode::Correction)
        return out;
    const Rows rows
        = session.firm.rows(QStringLiteral("SELECT id, kayitno, adet, fiyati, ilgilikisi FROM evrakstok "
                                           "WHERE stokkodu = ? AND ilgilikisi IN (?, ?) ORDER BY id LIMIT 1"),
                            {c.code, openingStockText(), carriedStockText()});
    if (!rows.ok()) {
        out.outcome = StockCardFirstPress::Outcome::Failed;
        out.refusal = failure(rows.error);
        return out;
    }
    if (!rows.isEmpty()) {
        const Row &r = rows.first();
        out.opening = OpeningRow {r.value(0).toLongLong(), ToMoney(r.value(1)).wholePart(),
                                  ToMoney(r.value(2)), ToMoney(r.value(3)), r.value(4).toString()};
        out.openingLocked = !session.rightDelete;
    }
    return out;
}

StockCardSaveResult SaveStockCard(const StockSession &session, StockCardMode mode,
                                  const StockCardInput &input, const std::optional<OpeningRow> &opening)
{
    using Outcome = StockCardSaveResult::Outcome;
    StockCardSaveResult out;
    if (session.firmLocked || mode == StockCardMode::None)
        return out;
    const Card c = cardOf(input, session.today);
    if (c.code.isEmpty() || c.name.isEmpty())
        return out;

    std::optional<StockCardMessage> refused;
    qint64 n = 0;
    // The counters row is the first side: where the two databases cannot commit as one, it
    // commits first, so a failed save leaves a gap in the numbers, never a number used twice.
    const QString failed
        = postAcross(session.shared, session.firm, [&](const Database &counters, const Database &firm) {
              CardSave save {session, mode, c, opening, counters, firm};
              const QString error = save.run();
              refused = save.refused;
              n = save.postingNo;
              return error;
          });

    if (refused) {
        out.outcome = Outcome::Refused;
        out.message = *refused;
    } else if (!failed.isEmpty()) {
        out.outcome = Outcome::Failed;
        out.message = failure(failed);
    } else {
        out.outcome = Outcome::Saved;
        out.code = c.code;
        out.postingNo = n;
    }
    return out;
}

} // namespace zepo::stock
