#include "cash/overviews/daily_movements.h"

#include "core/db/params.h"
#include "core/reports/report_engine.h"
#include "core/routines.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace zepo::cash {

namespace {

enum class Home { Firm, Shared };

// One kind's source: its table, the query's columns and how a row is read. The select lists
// end with the in side's amount and the out side's amount.
struct Source
{
    QString kind;
    Home home;
    QString select; // ... in-amount, out-amount
    QString from; // table and any condition of its own, before the day's
    QStringList captions;
    QList<int> widths;
    int amountColumn;
    int shown; // the selected columns shown before the amount, in order
    int textColumn; // the description in the common layout
    QString order = u"tarih, id"_s; // partners' movements carry no id
};

const QList<Source> &sources()
{
    static const QList<Source> list {
        {u"STOK"_s,
         Home::Firm,
         u"stokkodu, sad, hesap_kod, adet, fiyati, fisno, depo, "
         "CASE WHEN girencikan = 'GİREN' THEN tutari ELSE 0 END, "
         "CASE WHEN girencikan = 'GİREN' THEN 0 ELSE tutari END"_s,
         u"evrakstok WHERE "_s,
         {u"Stok Kodu"_s, u"Stok İsmi"_s, u"Hesap Kodu"_s, u"Miktar"_s, u"Fiyatı"_s, u"Fiş No"_s, u"Depo"_s,
          u"Tutar"_s},
         {1200, 3000, 1200, 1000, 1200, 1000, 1000, 1500},
         7,
         7,
         2},
        {u"ÖDEME"_s,
         Home::Shared,
         u"musterikodu, fad, fisno, stokismi, alacak, borc"_s,
         u"evraklar WHERE kayit = '2' AND "_s,
         {u"Kodu"_s, u"Hesap İsmi"_s, u"Fiş No"_s, u"Açıklama"_s, u"Tutar"_s},
         {1200, 3000, 1000, 3500, 1500},
         4,
         4,
         3},
        {u"GELİR-GİDER"_s,
         Home::Firm,
         u"masrafkodu, masrafismi, fisno, aciklama, "
         "CASE WHEN grubu = 'GELİR' THEN tutari ELSE 0 END, CASE WHEN grubu = 'GELİR' THEN 0 ELSE tutari END"_s,
         u"masrafhareketi WHERE "_s,
         {u"Kodu"_s, u"Hesap İsmi"_s, u"Fiş No"_s, u"Açıklama"_s, u"Tutar"_s},
         {1200, 3000, 1000, 3500, 1500},
         4,
         4,
         3},
        {u"PERSONEL"_s,
         Home::Shared,
         u"kod, ad, ack, alacak, borc"_s,
         u"personelhareket WHERE "_s,
         {u"Kodu"_s, u"Adı Soyadı"_s, u"Açıklama"_s, u"Tutar"_s},
         {1200, 3000, 4500, 1500},
         3,
         3,
         2},
        {u"BANKA"_s,
         Home::Shared,
         u"bankakodu, bankaadi, evrakno, aciklama, yatan, cekilen"_s,
         u"bankahareket WHERE "_s,
         {u"Banka Kodu"_s, u"Banka Adı"_s, u"Evrak No"_s, u"Açıklama"_s, u"Tutar"_s},
         {1200, 3000, 1000, 3500, 1500},
         4,
         4,
         3},
        {u"ORTAK"_s,
         Home::Firm,
         u"kod, ad, ack, alacak, borc"_s,
         u"orthar WHERE "_s,
         {u"Kodu"_s, u"Ortak İsmi"_s, u"Açıklama"_s, u"Tutar"_s},
         {1200, 3000, 4500, 1500},
         3,
         3,
         2,
         u"tarih, kno"_s},
    };
    return list;
}

const Source *sourceOf(const QString &kind)
{
    for (const Source &s : sources())
        if (s.kind == kind)
            return &s;
    return nullptr;
}

// Reads one source's day; `all` puts its rows into the common layout.
QString readSource(const Source &s, const Database &db, const QDate &day, int decimals, bool all,
                   DailyMovements &out)
{
    QString error;
    QSqlQuery q = db.query(
        u"SELECT %1 FROM %2%3 ORDER BY %4"_s.arg(s.select, s.from, DayRange::condition(u"tarih"_s), s.order),
        dayRange(day).params(), &error);
    if (!error.isEmpty())
        return error;
    while (q.next()) {
        const Money in = ToMoney(q.value(s.shown));
        const Money outAmount = ToMoney(q.value(s.shown + 1));
        const bool incoming = in > Money();
        DailyMovementRow r;
        r.amount = incoming ? in : outAmount;
        const QString amount = r.amount.format(decimals);
        if (all) {
            const QString name = q.value(1).toString();
            r.cells = {s.kind, q.value(0).toString() + (name.isEmpty() ? QString() : u" "_s + name),
                       q.value(s.textColumn).toString(), amount};
        } else {
            for (int c = 0; c < s.shown; ++c)
                r.cells << q.value(c).toString();
            r.cells << amount;
        }
        (incoming ? out.totalIn : out.totalOut) += r.amount;
        (incoming ? out.in : out.out) << std::move(r);
    }
    return {};
}

} // namespace

const QStringList &dailyMovementKinds()
{
    static const QStringList kinds {u"STOK"_s,  u"ÖDEME"_s, u"GELİR-GİDER"_s, u"PERSONEL"_s,
                                    u"BANKA"_s, u"ORTAK"_s, allMovementKinds};
    return kinds;
}

DailyMovementLayout dailyMovementLayout(const QString &kind)
{
    if (kind == allMovementKinds)
        return {{u"İşlem Türü"_s, u"Hesap"_s, u"Açıklama"_s, u"Tutar"_s}, {1500, 4000, 4500, 1500}, 3};
    if (const Source *s = sourceOf(kind))
        return {s->captions, s->widths, s->amountColumn};
    return {};
}

DailyMovements FillDailyMovements(const Database &firm, const Database &shared, const QString &kind,
                                  const QDate &day, int decimals)
{
    DailyMovements out;
    out.kind = kind;
    if (!day.isValid())
        return out;
    const bool all = kind == allMovementKinds;
    for (const Source &s : sources()) {
        if (!all && s.kind != kind)
            continue;
        if (QString e = readSource(s, s.home == Home::Firm ? firm : shared, day, decimals, all, out);
            !e.isEmpty()) {
            out.error = e;
            return out;
        }
    }
    return out;
}

OverviewSheet dailyMovementsSheet(const DailyMovements &m, const QDate &day, int decimals)
{
    const DailyMovementLayout layout = dailyMovementLayout(m.kind);
    const auto gridOf = [&](const QString &heading, const QList<DailyMovementRow> &rows) {
        OverviewGrid g;
        g.heading = heading;
        g.captions = layout.captions;
        g.columns = int(layout.captions.size());
        g.amountColumn = layout.amountColumn;
        g.rows.reserve(rows.size());
        for (const DailyMovementRow &r : rows)
            g.rows << r.cells;
        return g;
    };
    OverviewSheet s;
    s.title = u"GÜNLÜK İŞLEMLER RAPORU"_s;
    s.left = {u"İşlem :"_s + m.kind};
    s.right = {QString(), u"Tarih : "_s + formatLongDate(day)};
    s.grids = {gridOf(u"Girişler"_s, m.in), gridOf(u"Çıkışlar"_s, m.out)};
    s.firstRow = 4;
    s.amountDecimals = decimals;
    return s;
}

bool ExportDailyMovements(const DailyMovements &m, const QDate &day, int decimals)
{
    if (m.in.isEmpty())
        return false;
    return exportOverviewSheet(dailyMovementsSheet(m, day, decimals));
}

QList<QVariantMap> dailyMovementsPrintRows(const DailyMovements &m, const QDate &day, int decimals)
{
    const int amountColumn = dailyMovementLayout(m.kind).amountColumn;
    const QString totalIn = m.totalIn.format(decimals), totalOut = m.totalOut.format(decimals);
    QList<QVariantMap> rows;
    rows.reserve(m.in.size() + m.out.size());
    const auto side = [&](const QString &name, const QList<DailyMovementRow> &movements) {
        int place = 0;
        for (const DailyMovementRow &r : movements) {
            QStringList text;
            for (int c = 0; c < r.cells.size(); ++c)
                if (c != amountColumn && !r.cells[c].isEmpty())
                    text << r.cells[c];
            rows << QVariantMap {{u"islem"_s, name},
                                 {u"sira"_s, ++place},
                                 {u"nislem"_s, m.kind},
                                 {u"tarih"_s, formatShortDate(day)},
                                 {u"ack"_s, text.join(u" - "_s)},
                                 {u"tut"_s, QVariant::fromValue(r.amount)},
                                 {u"pmp"_s, totalIn},
                                 {u"tbn"_s, totalOut}};
        }
    };
    side(u"GİRİŞ"_s, m.in);
    side(u"ÇIKIŞ"_s, m.out);
    return rows;
}

bool PrintDailyMovements(const QString &firmName, int rightReports, const DailyMovements &m, const QDate &day,
                         int decimals)
{
    if (rightReports != 1 || (m.in.isEmpty() && m.out.isEmpty()))
        return false;
    return reports::PrintReportRows(firmName, u"gunluk"_s, u"satis"_s,
                                    dailyMovementsPrintRows(m, day, decimals));
}

} // namespace zepo::cash
