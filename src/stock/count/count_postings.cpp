#include "stock/count/count_postings.h"

#include "core/data_events.h"
#include "core/numbers/counters.h"
#include "core/db/params.h"
#include "core/dialogs.h"
#include "core/recalc/balances.h"
#include "core/user_log.h"
#include "postings/depot_journal.h"
#include "postings/stock_journal.h"

#include <QSet>

namespace zepo::stock {

namespace {

const QString countDocument = QStringLiteral("SAYIM");
const QString stockPage = QStringLiteral("STOK İŞLEMLERİ");
const QString surplusText = QStringLiteral("SAYIM FAZLASI");
const QString unchangedText = QStringLiteral("SAYIM NETİ");

bool askEach(const QString &text, int times)
{
    for (int i = 0; i < times; ++i)
        if (!askYes(text, Answer::No, Icon::Warning, QStringLiteral("Uyarı")))
            return false;
    return true;
}

CountOutcome failed(const QString &what, const QString &error)
{
    say(what + u'\n' + error, Icon::Critical, QStringLiteral("Uyarı"));
    return CountOutcome::Failed;
}

QString logged(const Database &firm, const StockSession &s, const QString &page, const QString &text,
               const QString &action)
{
    if (!writeUserLog(firm, s.userCode, page, text, action, 0, QStringLiteral("-"), 0))
        return QStringLiteral("İşlem kaydı yazılamadı.");
    return {};
}

QString recalcAll(const Database &firm)
{
    QString e;
    if (!recalcStockTotals(firm, QString(), &e))
        return e.isEmpty() ? QStringLiteral("Stok toplamları hesaplanamadı.") : e;
    return {};
}

void tellCounted(const QStringList &items, qint64 number)
{
    if (items.isEmpty())
        return;
    BookedPosting b;
    b.kind = countDocument;
    b.number = number;
    b.items = items;
    dataEvents().tellPostingBooked(b);
}

StockRow centralRow(const CountRow &row, const QDate &day, qint64 k)
{
    const Money d = row.difference();
    StockRow r;
    r.stockCode = row.code;
    r.stockName = row.name;
    r.direction = d > Money() ? Direction::In : Direction::Out;
    r.quantity = d < Money() ? -d : d;
    r.date = day.startOfDay();
    r.documentNo = countDocument;
    r.description = d > Money() ? surplusText : d < Money() ? QStringLiteral("SAYIM EKSİĞİ") : unchangedText;
    r.code = StockRowCode::count(k, r.direction);
    r.postingNo = k;
    r.depot = QStringLiteral("TL");
    r.kind = row.book.toPlainString();
    r.projectCode = CountPlace::centralCode();
    return r;
}

// A surplus comes into the warehouse, a shortage leaves it.
DepotRow warehouseRow(const CountRow &row, const CountPlace &place, const QDate &day, qint64 k, int r)
{
    const Money d = row.difference();
    const bool in = d > Money();
    DepotRow w;
    w.warehouseCode = place.code;
    w.warehouseName = place.name;
    w.stockCode = row.code;
    w.date = day.startOfDay();
    w.documentNo = countDocument;
    w.description = in ? surplusText : d < Money() ? QStringLiteral("SAYIM AÇIĞI") : unchangedText;
    w.code = DepotLineCode::countLine(in ? DepotDirection::In : DepotDirection::Out, k, r, place.code);
    w.quantity = d < Money() ? -d : d;
    w.transfer = Money::fromInt(d < Money() ? 1 : 0);
    w.postingNo = k;
    w.mirrorNo = k;
    w.amountText = row.book.toPlainString();
    return w;
}

} // namespace

QString countDateText(const QDate &day)
{
    return day.toString(QStringLiteral("dd/MM/yyyy"));
}

CountOutcome SaveStockCount(const StockSession &s, const CountPlace &place, const QDate &day,
                            const CountList &list, const CountSaveOptions &options)
{
    if (list.isEmpty() || !day.isValid())
        return CountOutcome::Nothing;
    if (!askEach(QStringLiteral("Girilen Sayım Bilgileri Stoklara İşlenecektir! Onaylıyor Musunuz?"), 1))
        return CountOutcome::Declined;
    const QList<CountRow> &rows = list.rows();
    qint64 first = 0;
    const QString error = postAcross(s.firm, s.shared, [&](const Database &firm, const Database &shared) {
        // One number more than the rows, as every count has drawn.
        const int drawnCount = int(rows.size()) + 1;
        const DrawnNumbers drawn = drawNumbers(shared, {{QStringLiteral("mhkno"), drawnCount}});
        if (!drawn.ok())
            return drawn.error;
        const qint64 before = drawn.values.value(0) - drawnCount;
        first = before + 1;
        StockJournal journal(firm, s.amountDecimals);
        DepotJournal depot(firm, s.amountDecimals);
        for (int i = 0; i < rows.size(); ++i) {
            const int r = i + 1;
            const QString e = place.central() ? journal.write(centralRow(rows[i], day, before + r))
                                              : depot.add(warehouseRow(rows[i], place, day, before + r, r));
            if (!e.isEmpty())
                return e;
            if (options.afterRow)
                if (QString e = options.afterRow(r); !e.isEmpty())
                    return e;
        }
        if (QString e = logged(firm, s, stockPage, countDateText(day) + QStringLiteral(" SAYIM KAYDEDİLDİ"),
                               QStringLiteral("YENİ KAYIT"));
            !e.isEmpty())
            return e;
        return recalcAll(firm);
    });
    if (!error.isEmpty())
        return failed(QStringLiteral("Sayım Kaydedilemedi!"), error);
    QStringList items;
    for (const CountRow &r : rows)
        items << r.code;
    tellCounted(items, first);
    say(QStringLiteral("Sayım Bilgileri Kaydedildi."), Icon::Information, QStringLiteral("Mesaj"));
    return CountOutcome::Done;
}

QList<QDate> countDates(const Database &firm, const CountPlace &place, QString *error)
{
    const Rows rows = place.central()
        ? firm.rows(QStringLiteral("SELECT tarih FROM evrakstok WHERE fisno = ? AND ilgilikisi IN (?, ?, ?) "
                                   "GROUP BY tarih ORDER BY tarih"),
                    {countDocument, unchangedText, QStringLiteral("SAYIM EKSİĞİ"), surplusText})
        : firm.rows(
            QStringLiteral("SELECT tarih FROM depohareket WHERE bankakodu = ? AND evrakno = ? GROUP BY "
                           "tarih ORDER BY tarih"),
            {place.code, countDocument});
    if (!rows.ok() && error)
        *error = rows.error;
    QList<QDate> out;
    for (const Row &r : rows) {
        const QDate d = dateOf(r.value(0));
        if (out.isEmpty() || out.last() != d)
            out << d;
    }
    return out;
}

SavedCount ShowStockCountList(const Database &firm, const CountPlace &place, const QDate &day)
{
    SavedCount out;
    const QVariantList dayParams = dayRange(day).params();
    // Rows as saved: code, direction as a receipt, quantity moved, book quantity, number.
    const Rows rows = place.central()
        ? firm.rows(
            QStringLiteral("SELECT e.stokkodu, CASE WHEN e.girencikan = ? THEN 1 ELSE 0 END, e.adet, "
                           "e.cinsi, e.kayitno, s.barkod1, s.stokismi FROM evrakstok e LEFT JOIN stok s ON "
                           "s.stokkodu = e.stokkodu WHERE e.fisno = ? AND ")
                + DayRange::condition(QStringLiteral("e.tarih")) + QStringLiteral(" ORDER BY e.id"),
            QVariantList {directionText(Direction::In), countDocument} + dayParams)
        : firm.rows(
            QStringLiteral("SELECT d.sube, CASE WHEN d.transfer = 1 THEN 0 ELSE 1 END, d.bakiye, d.tutarf, "
                           "d.kno, s.barkod1, s.stokismi FROM depohareket d LEFT JOIN stok s ON s.stokkodu "
                           "= d.sube WHERE d.bankakodu = ? AND d.evrakno = ? AND ")
                + DayRange::condition(QStringLiteral("d.tarih")) + QStringLiteral(" ORDER BY d.kno"),
            QVariantList {place.code, countDocument} + dayParams);
    if (!rows.ok()) {
        out.error = rows.error;
        return out;
    }
    CountPrices prices;
    if (QString e = countPrices(firm, day, prices); !e.isEmpty()) {
        out.error = e;
        return out;
    }
    out.rows.reserve(rows.size());
    for (const Row &r : rows) {
        SavedCountRow c;
        c.code = r.value(0).toString();
        const Money moved = ToMoney(r.value(2));
        c.difference = r.value(1).toInt() == 1 ? moved : -moved;
        c.counted = ToMoney(r.value(3)) + c.difference;
        c.book = c.counted - c.difference;
        c.postingNo = ToMoney(r.value(4)).wholePart();
        c.barcode = r.value(5).toString();
        c.name = r.value(6).toString();
        c.price = prices.of(c.code);
        (c.value() > Money() ? out.surplus : out.shortage) += c.value();
        out.rows << c;
    }
    return out;
}

CountOutcome PriceStockCount(const StockSession &s, const CountPlace &place, const QDate &day,
                             const SavedCount &count)
{
    if (!s.rightDelete || !day.isValid() || count.rows.isEmpty())
        return CountOutcome::Nothing;
    if (!askEach(
            QStringLiteral("Bu Sayımın Açıkları ve Fazlaları Fiyatlandırma Yapılacaktır! Onaylıyor Musunuz?"),
            3))
        return CountOutcome::Declined;
    const QString error = transact(s.firm, [&]() -> QString {
        if (place.central()) {
            QSet<QPair<QString, qint64>> listed;
            for (const SavedCountRow &r : count.rows)
                listed.insert({r.code, r.postingNo});
            CountPrices prices;
            if (QString e = countPrices(s.firm, day, prices); !e.isEmpty())
                return e;
            const Rows rows = s.firm.rows(
                QStringLiteral("SELECT id, stokkodu, kayitno, adet FROM evrakstok WHERE fisno = ? AND ")
                    + DayRange::condition(QStringLiteral("tarih")),
                QVariantList {countDocument} + dayRange(day).params());
            if (!rows.ok())
                return rows.error;
            StockJournal journal(s.firm, s.amountDecimals);
            for (const Row &r : rows) {
                const QString code = r.value(1).toString();
                if (!listed.contains({code, ToMoney(r.value(2)).wholePart()}))
                    continue;
                // The quantity moved is never negative; its direction says which way the value goes.
                const Money price = prices.of(code);
                if (QString e = journal.reprice(r.value(0).toLongLong(), price, price * ToMoney(r.value(3)));
                    !e.isEmpty())
                    return e;
            }
        }
        if (QString e = recalcAll(s.firm); !e.isEmpty())
            return e;
        return logged(s.firm, s, stockPage, countDateText(day) + QStringLiteral(" SAYIMI FİYATLANDIRILDI"),
                      QStringLiteral("DÜZELT"));
    });
    if (!error.isEmpty())
        return failed(QStringLiteral("Sayım Fiyatlandırılamadı!"), error);
    say(QStringLiteral("Sayım İşlemleri Fiyatlandırıldı."), Icon::Information, QStringLiteral("Mesaj"));
    return CountOutcome::Done;
}

CountOutcome DeleteStockCount(const StockSession &s, const CountPlace &place, const QDate &day)
{
    if (!s.rightDelete || !day.isValid())
        return CountOutcome::Nothing;
    if (!askEach(QStringLiteral("Seçilen Tarihdeki Sayım İşlemi İptal Edilecektir! Onaylıyor Musunuz?"), 3)
        || !askEach(
            QStringLiteral("Seçilen Tarihdeki Tüm Sayım İşlemleri İptal Edilecektir! Onaylıyor Musunuz?"), 2))
        return CountOutcome::Declined;
    const QString error = transact(s.firm, [&]() -> QString {
        const QString e = place.central() ? StockJournal(s.firm, s.amountDecimals)
                                                .removeRowsOnly({{QStringLiteral("fisno"), countDocument},
                                                                 {QStringLiteral("tarih"), dayParam(day)}})
                                          : DepotJournal(s.firm, s.amountDecimals)
                                                .remove({{QStringLiteral("bankakodu"), place.code},
                                                         {QStringLiteral("evrakno"), countDocument},
                                                         {QStringLiteral("tarih"), dayParam(day)}});
        if (!e.isEmpty())
            return e;
        if (QString e = logged(s.firm, s, QStringLiteral("SAYIM İŞLEMLERİ"),
                               countDateText(day) + QStringLiteral(" SAYIMI SİLİNDİ"), QStringLiteral("SİL"));
            !e.isEmpty())
            return e;
        return recalcAll(s.firm);
    });
    if (!error.isEmpty())
        return failed(QStringLiteral("Sayım Silinemedi!"), error);
    return CountOutcome::Done;
}

CountOutcome DeleteUncountedIdleCards(const StockSession &s, const QDate &day, const QStringList &counted)
{
    if (!s.rightDelete || !day.isValid() || counted.isEmpty())
        return CountOutcome::Nothing;
    if (!askEach(QStringLiteral(
                     "Sayım Listesinde Olmayan ve Dönemiçi İşlem Yapılmamış Stokları, Stok Kartları ile "
                     "Birlikte Silinecektir! Devam Etmek İstiyor Musunuz?"),
                 3))
        return CountOutcome::Declined;
    const QSet<QString> keep(counted.cbegin(), counted.cend());
    const QString error = transact(s.firm, [&]() -> QString {
        // A movement with no description is a movement all the same.
        const Rows idle = s.firm.rows(
            QStringLiteral("SELECT s.stokkodu FROM stok s WHERE s.stokkodu IS NOT NULL "
                           "AND NOT EXISTS (SELECT 1 FROM evrakstok e WHERE e.stokkodu = s.stokkodu AND "
                           "COALESCE(e.ilgilikisi, '') NOT IN (?, ?)) "
                           "AND NOT EXISTS (SELECT 1 FROM barkod b WHERE b.kod = s.stokkodu) "
                           "AND NOT EXISTS (SELECT 1 FROM depohareket d WHERE d.sube = s.stokkodu)"),
            {QStringLiteral("DEVREDEN STOK"), QStringLiteral("DÖNEM BAŞI MEVCUT")});
        if (!idle.ok())
            return idle.error;
        StockJournal journal(s.firm, s.amountDecimals);
        for (const Row &r : idle) {
            const QString code = r.value(0).toString();
            if (keep.contains(code))
                continue;
            if (QString e = journal.removeRowsOnly({{QStringLiteral("stokkodu"), code}}); !e.isEmpty())
                return e;
            for (const char *table : {"stok", "stok_referanslar", "stok_altkod"}) {
                const ExecResult x = s.firm.exec(
                    QStringLiteral("DELETE FROM %1 WHERE stokkodu = ?").arg(QLatin1String(table)), {code});
                if (!x)
                    return x.error;
            }
        }
        if (QString e
            = logged(s.firm, s, stockPage,
                     countDateText(day)
                         + QStringLiteral(" SAYILMAYAN VE HAREKETSİZ ÜRÜNLER STOK KARTLARI İLE BİRLİKTE "
                                          "SİLİNMİŞTİR"),
                     QStringLiteral("SİL"));
            !e.isEmpty())
            return e;
        return recalcAll(s.firm);
    });
    if (!error.isEmpty())
        return failed(QStringLiteral("Stok Kartları Silinemedi!"), error);
    say(QStringLiteral("Sayılmayan ve Dönemiçi İşlem Yapılmamış Ürünler Sistemden Kaldırılmıştır."),
        Icon::Information, QStringLiteral("Mesaj"));
    return CountOutcome::Done;
}

} // namespace zepo::stock
