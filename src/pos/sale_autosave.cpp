#include "pos/sale_autosave.h"

#include "core/schema/catalog_rows.h"
#include "core/db/params.h"
#include "core/ini.h"
#include "core/paths.h"

#include <QHash>
#include <QSysInfo>

using namespace Qt::StringLiterals;

namespace zepo::pos {

namespace {

// The sale's own rows; the timesheet writes "-".
const QString kSaleRow = u"0"_s;

} // namespace

QString workstationKey()
{
    const QString key = ReadIniValue(u"Ayar"_s, u"Kasa_Istasyonu"_s, settingsIni()).trimmed();
    return key.isEmpty() ? QSysInfo::machineHostName() : key;
}

QString clearAutosave(const Database &firm, const QString &station)
{
    return firm.exec(u"DELETE FROM rkasa WHERE islem = ? AND fis = ?"_s, {kSaleRow, station}).error;
}

QString rewriteAutosave(const Database &firm, const QString &station, const SaleReceipt &receipt,
                        const QDate &saleDate)
{
    return transact(firm, [&] {
        if (QString e = clearAutosave(firm, station); !e.isEmpty())
            return e;
        for (const SaleGridLine &l : receipt.lines()) {
            if (l.stockCode.isEmpty())
                continue;
            const ColumnValues row {
                {u"mkod"_s, l.stockCode},
                {u"mad"_s, l.name.isEmpty() ? u"-"_s : l.name},
                {u"mskod"_s, l.packed ? u"1"_s : u"0"_s}, // a box or case line stays one
                {u"msad"_s, l.barcode.isEmpty() ? u"0"_s : l.barcode},
                {u"islem"_s, kSaleRow},
                {u"tutar"_s, moneyParam(l.quantity)},
                {u"ack"_s, u"0"_s},
                {u"belge"_s, u"0"_s},
                {u"tarih"_s, dayParam(saleDate)},
                {u"kno"_s, moneyParam(l.price)},
                {u"fis"_s, station},
            };
            if (const ExecResult r = insertInOrder(firm, u"rkasa"_s, row, Fit::CutTexts); !r.ok)
                return r.error;
        }
        return QString();
    });
}

RestoredSale restoreAutosave(const Database &firm, const QString &station, SaleReceipt *receipt,
                             const QString &scanTime)
{
    RestoredSale out;
    const Rows kept = firm.rows(
        u"SELECT mkod, mad, tutar, kno, mskod, msad FROM rkasa WHERE islem = ? AND fis = ? ORDER BY id"_s,
        {kSaleRow, station});
    if (!kept.ok()) {
        out.error = kept.error;
        return out;
    }
    if (kept.isEmpty())
        return out;
    QVariantList codes;
    QStringList marks;
    for (const Row &r : kept) {
        codes << r.value(0);
        marks << u"?"_s;
    }
    // The first card of a code, as the till finds it.
    const Rows cards = firm.rows(u"SELECT stokkodu, stokismi, \"kdv orani\", \"ambalaj durumu\" FROM stok "
                                 u"WHERE stokkodu IN (%1) ORDER BY id"_s.arg(marks.join(u", "_s)),
                                 codes);
    if (!cards.ok()) {
        out.error = cards.error;
        return out;
    }
    QHash<QString, Row> byCode;
    for (const Row &c : cards)
        if (!byCode.contains(c.value(0).toString()))
            byCode.insert(c.value(0).toString(), c);
    for (const Row &r : kept) {
        SaleItem item;
        item.stockCode = r.value(0).toString();
        item.name = r.value(1).toString();
        item.quantity = ToMoney(r.value(2));
        item.price = ToMoney(r.value(3));
        item.packed = r.value(4).toString() == u"1"_s;
        item.barcode = r.value(5).toString() == u"0"_s ? QString() : r.value(5).toString();
        if (const auto card = byCode.constFind(item.stockCode); card != byCode.cend()) {
            item.name = card->value(1).toString();
            const Money packVat = ToMoney(card->value(3));
            item.vatRate = !item.packed && packVat > Money() ? packVat : ToMoney(card->value(2));
        }
        receipt->AddLine(item, scanTime);
        ++out.lines;
    }
    return out;
}

QString autosaveFailure()
{
    return u"Otomatik Hafıza Devreye Alınamıyor!!!"_s;
}

} // namespace zepo::pos
