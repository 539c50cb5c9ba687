#include "stock/depot_slips.h"

#include "core/code_numbers.h"
#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "postings/stock_journal.h"

#include <QSet>

#include <algorithm>

namespace zepo::stock {

namespace {

const QString mhkno = QStringLiteral("mhkno");
const QString mirrorMark = QStringLiteral("Depo");
// Stops a save without a database error: the refusal travels beside it.
const QString refusedMark = QStringLiteral("-");

QVariant number(qint64 n)
{
    return moneyParam(Money::fromInt(n));
}

DepotSlipOutcome refusal(DepotSlipOutcome::Focus focus, int row = 0, int column = 0,
                         const QString &message = {}, Icon icon = Icon::None)
{
    DepotSlipOutcome o;
    o.kind = DepotSlipOutcome::Kind::Refused;
    o.focus = focus;
    o.row = row;
    o.column = column;
    o.message = message;
    o.icon = icon;
    return o;
}

// The line and its mirror movement (found by the item, the line's ogunu and the mirror's mark,
// whatever the firm's mirroring is now); the item goes into *items for its totals.
QString removeLineAndMirror(const Database &firm, int amountDecimals, const DepotLineKey &key,
                            QSet<QString> *items)
{
    DepotJournal depot(firm, amountDecimals);
    QList<DepotJournal::Removed> removed;
    if (QString e = depot.remove({{QStringLiteral("kno"), number(key.postingNo)},
                                  {QStringLiteral("bankakodu"), key.warehouseCode},
                                  {QStringLiteral("sube"), key.stockCode}},
                                 &removed);
        !e.isEmpty())
        return e;
    StockJournal journal(firm, amountDecimals);
    for (const DepotJournal::Removed &line : std::as_const(removed)) {
        int mirrors = 0;
        if (QString e = journal.remove({{QStringLiteral("stokkodu"), line.stockCode},
                                        {QStringLiteral("kayitno"), number(line.mirrorNo)},
                                        {QStringLiteral("hesap_kod"), mirrorMark}},
                                       &mirrors);
            !e.isEmpty())
            return e;
        if (mirrors > 0)
            items->insert(line.stockCode);
    }
    return {};
}

QString recalcItems(const Database &firm, const QSet<QString> &items)
{
    QStringList sorted(items.cbegin(), items.cend());
    std::sort(sorted.begin(), sorted.end());
    for (const QString &item : std::as_const(sorted)) {
        QString e;
        if (!recalcStockTotals(firm, item, &e))
            return e;
    }
    return {};
}

void tellItems(const QSet<QString> &items, qint64 number)
{
    if (items.isEmpty())
        return;
    BookedPosting b;
    b.kind = QStringLiteral("DEPO");
    b.number = number;
    b.items = QStringList(items.cbegin(), items.cend());
    std::sort(b.items.begin(), b.items.end());
    dataEvents().tellPostingBooked(b);
}

DepotRow warehouseRow(const DepotSlip &slip, const DepotSlipLine &line, qint64 k)
{
    const bool receipt = slip.kind == DepotSlipKind::Receipt;
    DepotRow r;
    r.warehouseCode = slip.warehouseCode;
    r.warehouseName = slip.warehouseName;
    r.stockCode = line.stockCode;
    r.date = slip.date.startOfDay();
    r.documentNo = slip.number;
    r.description = slip.note;
    r.code
        = DepotLineCode::slipLine(receipt ? DepotDirection::In : DepotDirection::Out, k, slip.warehouseCode);
    r.quantity = line.quantity;
    r.price = line.price;
    r.amountIn = receipt ? line.amount : Money();
    r.amountOut = receipt ? Money() : line.amount;
    r.carried = r.amountIn;
    r.transfer = Money::fromInt(int(slip.kind));
    r.postingNo = k;
    r.mirrorNo = k;
    return r;
}

// The central stock moves the other way: goods into the warehouse leave it.
StockRow mirrorRow(const DepotSlip &slip, const DepotSlipLine &line, qint64 k)
{
    const Direction central = slip.kind == DepotSlipKind::Receipt ? Direction::Out : Direction::In;
    StockRow r;
    r.stockCode = line.stockCode;
    r.stockName = line.stockName;
    r.direction = central;
    r.quantity = line.quantity;
    r.price = line.price;
    r.value = line.amount;
    r.date = slip.date.startOfDay();
    r.documentNo = slip.number;
    r.description = slip.warehouseName;
    r.code = StockRowCode::warehouseMirror(central, k, slip.warehouseCode, line.stockCode);
    r.postingNo = k;
    r.depot = QStringLiteral("-");
    r.customerNo = mirrorMark;
    r.projectCode = mirrorMark;
    return r;
}

// Readers take any code but a "Ç" one as a line out of the warehouse.
DepotDirection directionOfCode(const QString &code)
{
    return code.startsWith(DepotLineCode::letter(DepotDirection::In)) ? DepotDirection::In
                                                                      : DepotDirection::Out;
}

struct StoredLine
{
    bool found = false;
    DepotDirection direction = DepotDirection::In;
    Money quantity;
};

QString readStoredLine(const Database &firm, const DepotLineKey &key, StoredLine *out)
{
    const Rows rows = firm.rows(
        QStringLiteral("SELECT belge, bakiye FROM depohareket WHERE kno = ? AND bankakodu = ? AND sube = ?"),
        {number(key.postingNo), key.warehouseCode, key.stockCode});
    if (!rows.ok())
        return rows.error;
    for (const Row &r : rows) {
        out->found = true;
        out->direction = directionOfCode(r.value(0).toString());
        out->quantity += ToMoney(r.value(1));
    }
    return {};
}

} // namespace

QString depotSlipKindText(DepotSlipKind kind)
{
    return kind == DepotSlipKind::Receipt ? QStringLiteral("Depoya Giriş") : QStringLiteral("Depodan Çıkış");
}

bool readDepotStockIntegration(const Database &firm, QString *error)
{
    const Scalar s = firm.scalar(QStringLiteral("SELECT s3 FROM parametre LIMIT 1"));
    if (!s.ok() && error)
        *error = s.error;
    return s.ok() && ToMoney(s.value) == Money::fromInt(1);
}

DepotSlipOutcome SaveDepotSlip(const StockSession &s, const DepotSlip &slip, const DepotSaveOptions &options)
{
    using Focus = DepotSlipOutcome::Focus;
    if (slip.number.trimmed().isEmpty() || !slip.date.isValid())
        return refusal(Focus::Number);
    // Replacing a line deletes it, which is the delete right's to allow.
    if (slip.corrected && !s.rightDelete)
        return refusal(Focus::None);

    std::optional<DepotSlipOutcome> refused;
    QSet<QString> items;
    qint64 firstNumber = 0;
    const QString failed
        = postAcross(s.firm, s.shared, [&](const Database &firm, const Database &shared) -> QString {
              refused.reset();
              items.clear();
              const int rows = int(slip.lines.size());
              const DrawnNumbers drawn = drawNumbers(shared, {{mhkno, rows}});
              if (!drawn.ok())
                  return drawn.error;
              const qint64 before = drawn.values.value(0) - rows;
              firstNumber = before + 1;

              StoredLine stored;
              if (slip.corrected) {
                  if (QString e = readStoredLine(firm, *slip.corrected, &stored); !e.isEmpty())
                      return e;
                  if (!stored.found) {
                      refused = refusal(Focus::None, 0, 0, QStringLiteral("Düzeltilen Satır Bulunamadı!"),
                                        Icon::Critical);
                      return refusedMark;
                  }
              }

              // Every line is tested before anything is written; an issue takes the earlier lines
              // of the same item into account.
              QHash<QString, Money> issuedBefore;
              for (int i = 0; i < rows; ++i) {
                  const DepotSlipLine &line = slip.lines[i];
                  const int row = i + 1;
                  if (line.stockName.isEmpty() && line.stockCode.isEmpty())
                      continue;
                  if (line.quantity.isZero()) {
                      refused = refusal(Focus::Cell, row, 2);
                      return refusedMark;
                  }
                  const Scalar card = firm.scalar(
                      QStringLiteral("SELECT 1 FROM stok WHERE stokkodu = ? LIMIT 1"), {line.stockCode});
                  if (!card.ok())
                      return card.error;
                  if (line.stockCode.isEmpty() || !card.found) {
                      refused = refusal(Focus::Cell, row, 0);
                      return refusedMark;
                  }
                  if (slip.kind != DepotSlipKind::Issue)
                      continue;
                  QString error;
                  const std::optional<Money> onHand
                      = DepotOnHand(firm, slip.warehouseCode, line.stockCode, {}, &error);
                  if (!onHand)
                      return error;
                  Money left = *onHand - issuedBefore.value(line.stockCode) - line.quantity;
                  if (slip.corrected && slip.corrected->stockCode == line.stockCode
                      && slip.corrected->warehouseCode == slip.warehouseCode)
                      left += stored.direction == DepotDirection::Out ? stored.quantity : -stored.quantity;
                  if (left < Money()) {
                      refused = refusal(Focus::Cell, row, 0,
                                        QString::number(row) + QStringLiteral(". Satır (") + line.stockName
                                            + QStringLiteral(") Depoda Olmayan Ürünü Çıkamazsınız!"),
                                        Icon::Critical);
                      return refusedMark;
                  }
                  issuedBefore[line.stockCode] += line.quantity;
              }

              if (slip.corrected) {
                  if (QString e = removeLineAndMirror(firm, s.amountDecimals, *slip.corrected, &items);
                      !e.isEmpty())
                      return e;
              }

              DepotJournal depot(firm, s.amountDecimals);
              StockJournal journal(firm, s.amountDecimals);
              for (int i = 0; i < rows; ++i) {
                  const DepotSlipLine &line = slip.lines[i];
                  if (line.stockCode.isEmpty())
                      continue;
                  const qint64 k = before + i + 1;
                  if (QString e = depot.add(warehouseRow(slip, line, k)); !e.isEmpty())
                      return e;
                  if (options.mirror) {
                      if (QString e = journal.write(mirrorRow(slip, line, k)); !e.isEmpty())
                          return e;
                      items.insert(line.stockCode);
                  }
                  if (options.afterRow)
                      if (QString e = options.afterRow(i + 1); !e.isEmpty())
                          return e;
              }
              return recalcItems(firm, items);
          });
    if (refused)
        return *refused;
    if (!failed.isEmpty()) {
        DepotSlipOutcome o;
        o.kind = DepotSlipOutcome::Kind::Failed;
        o.message = QStringLiteral("Depo Fişi Kaydedilemedi!\n") + failed;
        o.icon = Icon::Critical;
        return o;
    }
    tellItems(items, firstNumber);
    return {};
}

DepotLedger depotLedger(const Database &firm, const QString &warehouseCode, const QDate &from,
                        const QDate &to, const QString &stockFilter)
{
    DepotLedger out;
    out.stockFilter = stockFilter;
    const QString select = QStringLiteral(
        "SELECT d.tarih, d.belge, d.evrakno, d.sube, (SELECT s.stokismi FROM stok s WHERE s.stokkodu = "
        "d.sube "
        "LIMIT 1), d.aciklama, d.bakiye, d.kom, d.yatan, d.cekilen, d.kno FROM depohareket d WHERE "
        "d.bankakodu = ? AND ");
    const QString order = QStringLiteral(" ORDER BY d.tarih, d.evrakno, d.kno");
    auto read = [&](const QString &where, const QVariantList &params) {
        return firm.rows(select + where + order, QVariantList {warehouseCode} + params);
    };
    Rows rows;
    if (!stockFilter.isEmpty()) {
        rows = read(QStringLiteral("d.sube = ?"), {stockFilter});
        if (rows.ok() && rows.isEmpty()) {
            const Scalar code = firm.scalar(
                QStringLiteral("SELECT stokkodu FROM stok WHERE kutu_barkod = ? OR koli_barkod = ? LIMIT 1"),
                {stockFilter, stockFilter});
            if (!code.ok()) {
                out.error = code.error;
                return out;
            }
            if (code.found && !code.toString().isEmpty()) {
                out.stockFilter = code.toString();
                rows = read(QStringLiteral("d.sube = ?"), {out.stockFilter});
            }
        }
    } else {
        const DayRange range = dayRange(from, to);
        rows = read(DayRange::condition(QStringLiteral("d.tarih")), range.params());
    }
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    out.lines.reserve(rows.size());
    for (const Row &r : std::as_const(rows)) {
        DepotLedgerLine l;
        l.date = dateOf(r.value(0));
        l.code = r.value(1).toString();
        l.direction = directionOfCode(l.code);
        l.documentNo = r.value(2).toString();
        l.stockCode = r.value(3).toString();
        l.stockName = r.value(4).toString();
        l.description = r.value(5).toString();
        l.quantity = ToMoney(r.value(6));
        l.price = ToMoney(r.value(7));
        l.amountIn = ToMoney(r.value(8));
        l.amountOut = ToMoney(r.value(9));
        l.postingNo = ToMoney(r.value(10)).wholePart();
        (l.direction == DepotDirection::In ? out.in : out.out) += l.quantity;
        out.lines << l;
    }
    return out;
}

DepotLineDeleteOutcome DeleteDepotLine(const StockSession &s, bool warehouseLoaded,
                                       const QString &warehouseCode, const DepotLedgerLine *selected)
{
    if (s.firmLocked || !warehouseLoaded || !s.rightDelete || !selected)
        return DepotLineDeleteOutcome::Nothing;
    if (selected->fromInvoice()) {
        say(QStringLiteral("Faturadan İptal Edin !"), Icon::Critical, QString());
        return DepotLineDeleteOutcome::Refused;
    }
    for (int i = 0; i < 3; ++i)
        if (!askYes(QStringLiteral("SEÇİLEM İŞLEM SİLİNECEKTİR! ONAYLIYOR MUSUNUZ ?"), Answer::No,
                    Icon::Warning, QStringLiteral("UYARI")))
            return DepotLineDeleteOutcome::Declined;

    const DepotLineCode::Parts parts = DepotLineCode::split(selected->code);
    const DepotLineKey key {parts.ok ? parts.postingNo : selected->postingNo, warehouseCode,
                            selected->stockCode};
    QSet<QString> items;
    const QString failed = transact(s.firm, [&]() -> QString {
        if (QString e = removeLineAndMirror(s.firm, s.amountDecimals, key, &items); !e.isEmpty())
            return e;
        return recalcItems(s.firm, items);
    });
    if (!failed.isEmpty()) {
        say(QStringLiteral("Depo Hareketi Silinemedi!\n") + failed, Icon::Critical, QStringLiteral("UYARI"));
        return DepotLineDeleteOutcome::Failed;
    }
    tellItems(items, key.postingNo);
    return DepotLineDeleteOutcome::Deleted;
}

QString NextDepotSlipNumber(const Database &firm, QString *error)
{
    const Rows rows = firm.rows(QStringLiteral("SELECT DISTINCT evrakno FROM depohareket WHERE ")
                                + beginsWithDigit(firm, QStringLiteral("evrakno")));
    if (!rows.ok()) {
        if (error)
            *error = rows.error;
        return {};
    }
    QString highest; // digits without leading zeros
    for (const Row &r : rows) {
        const QString text = r.value(0).toString();
        if (!std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
            continue;
        const QString n = leadingNumber(text);
        if (n.size() > highest.size() || (n.size() == highest.size() && n > highest))
            highest = n;
    }
    return highest.isEmpty() ? QStringLiteral("1") : countUpDigits(highest);
}

SlipItem findSlipItem(const Database &firm, const QString &text)
{
    SlipItem item;
    if (text.isEmpty())
        return item;
    struct Lookup
    {
        const char *sql;
        bool takesQuantity;
    };
    const Lookup lookups[] = {
        {"SELECT stokkodu, stokismi FROM stok WHERE stokkodu = ? LIMIT 1", false},
        {"SELECT stokkodu, stokismi, kutu_adet FROM stok WHERE kutu_barkod = ? LIMIT 1", true},
        {"SELECT stokkodu, stokismi, koli_adet FROM stok WHERE koli_barkod = ? LIMIT 1", true},
    };
    for (const Lookup &l : lookups) {
        const Rows rows = firm.rows(QString::fromLatin1(l.sql), {text});
        if (!rows.ok()) {
            item.error = rows.error;
            return item;
        }
        if (rows.isEmpty())
            continue;
        item.found = true;
        item.stockCode = rows.first().value(0).toString();
        item.stockName = rows.first().value(1).toString();
        if (l.takesQuantity)
            item.quantity = ToMoney(rows.first().value(2));
        break;
    }
    if (!item.found)
        return item;
    const Rows price = firm.rows(
        QStringLiteral(
            "SELECT fiyat, isk, kdv FROM detay WHERE skod = ? ORDER BY tarih DESC, id DESC LIMIT 1"),
        {item.stockCode});
    if (!price.ok()) {
        item.error = price.error;
        return item;
    }
    if (!price.isEmpty()) {
        const Money hundred = Money::fromInt(100);
        const Money listed = ToMoney(price.first().value(0));
        const Money net = listed - listed * ToMoney(price.first().value(1)) / hundred;
        item.price = net + net * ToMoney(price.first().value(2)) / hundred;
    }
    return item;
}

} // namespace zepo::stock
