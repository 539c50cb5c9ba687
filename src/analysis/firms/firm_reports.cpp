#include "analysis/firms/firm_reports.h"

#include "analysis/figure_reads.h"
#include "analysis/firms/fuel_reports.h"
#include "analysis/firms/fuel_stock_reports.h"
#include "core/db/params.h"
#include "core/routines.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

QVariantMap listRow(const QVariant &kod, const QString &firma, const QString &ad, const QString &cep,
                    const QVariant &bak)
{
    return {{u"kod"_s, kod}, {u"firma"_s, firma}, {u"ad"_s, ad}, {u"cep"_s, cep}, {u"bak"_s, bak}};
}

QString within(const QString &column = u"tarih"_s)
{
    return column + u" >= ? AND "_s + column + u" < ?"_s;
}

QVariantList periodBounds(const FirmReportContext &c)
{
    return {dayParam(c.start), dayParam(c.end.addDays(1))};
}

// "SERMAYE": the firm's capital at the end date in eight rows.
ReportRows capital(const Database &db, const FirmReportContext &c, QString &error)
{
    const PeriodWork w {db, db, c.firmBranch, c.amountDecimals};
    const Reader r {db, error};
    const QDate bound = c.end.addDays(1);
    const Money stock = stockValueBefore(r, bound, StockIn);
    const Money cash = cashBefore(r, w, bound);
    QHash<QString, bool> pos; // the first card of a code deciding
    for (const Row &card : r.rows(u"SELECT bankakodu, hesapturu FROM bankatanit ORDER BY id DESC"_s, {}))
        pos.insert(card.value(0).toString(), card.value(1).toString() == u"POS");
    Money deposits, posAccounts;
    for (const Row &bank : bankBalances(r, w, bound)) {
        const Money balance = ToMoney(bank.value(1));
        if (balance > Money())
            (pos.value(bank.value(0).toString()) ? posAccounts : deposits) += balance;
    }
    const Money cheques = r.sums(u"SELECT "_s + db.dialect().sumMoney(u"tutar"_s)
                                     + u" FROM cekler WHERE islem = ? AND tarih < ? AND tarih2 >= ?"_s,
                                 {StockIn, dayParam(bound), dayParam(bound)}, 1)
                              .first();
    Money receivable, payable;
    accountSides(r, w, bound, receivable, payable);
    const QString day = formatLongDate(c.end);
    QList<QVariantMap> rows;
    const std::pair<QString, Money> lines[] {
        {u"1-STOKLAR"_s, stock},
        {u"2-KASA"_s, cash},
        {u"3-MEVDUATLAR"_s, deposits},
        {u"4-POSLAR"_s, posAccounts},
        {u"5-ÇEKLER"_s, cheques},
        {u"6-CARİ ALACAKLAR"_s, receivable},
        {u"7-CARİ BORÇLAR"_s, payable},
        {u"8-SERMAYE"_s, stock + cash + deposits + posAccounts + cheques + receivable - payable}};
    for (const auto &[caption, value] : lines)
        rows << listRow(caption, u"-"_s, day, c.label,
                        value.format(c.amountDecimals)); // the table holds texts
    return {{u"muslist"_s, rows}};
}

// "Cari Liste Yazdır": the accounts of one group with their balance at the end date.
ReportRows accountList(const Database &db, const FirmReportContext &c, QString &error)
{
    const Dialect &d = db.dialect();
    const Reader r {db, error};
    QList<QVariantMap> rows;
    for (const Row &a :
         r.rows(u"SELECT m.musterino, m.firmaismi, m.adsoyad, %1, %2 FROM musteri m LEFT JOIN evraklar e ON "
                "e.musterikodu = m.musterino AND e.tarih < ? WHERE m.grup3 = ? "
                "GROUP BY m.id, m.musterino, m.firmaismi, m.adsoyad ORDER BY m.id"_s.arg(
                    d.sumMoney(u"e.borc"_s), d.sumMoney(u"e.alacak"_s)),
                {dayParam(c.end.addDays(1)), c.group3}))
        rows << listRow(a.value(0).toString(), a.value(1).toString().left(70), a.value(2).toString().left(50),
                        c.label, (ToMoney(a.value(3)) - ToMoney(a.value(4))).format(c.amountDecimals));
    return {{u"muslist"_s, rows}};
}

// The bank lists: every card (or the POS ones) with a sum of its movements.
ReportRows bankList(const Database &db, const FirmReportContext &c, QString &error, const QString &figure,
                    bool periodOnly, bool posOnly, const QString &day)
{
    const Reader r {db, error};
    QVariantList params;
    QString when = u"h.tarih < ?"_s;
    if (periodOnly) {
        when = u"h.tarih >= ? AND h.tarih < ?"_s;
        params << dayParam(c.start);
    }
    params << dayParam(c.end.addDays(1));
    QString sql = u"SELECT c.b1, c.bankaadi, %1 FROM bankatanit c LEFT JOIN bankahareket h ON h.bankakodu = "
                  "c.bankakodu AND "_s.arg(db.dialect().sumMoney(figure))
        + when;
    if (posOnly) {
        sql += u" WHERE c.hesapturu = ?"_s;
        params << u"POS"_s;
    }
    QList<QVariantMap> rows;
    for (const Row &b : r.rows(sql + u" GROUP BY c.id, c.b1, c.bankaadi ORDER BY c.id"_s, params))
        rows << listRow(b.value(0).toString(), b.value(1).toString().left(70), day, c.label,
                        ToMoney(b.value(2)).format(c.amountDecimals));
    return {{u"muslist"_s, rows}};
}

ReportRows bankBalancesList(const Database &db, const FirmReportContext &c, QString &error)
{
    const QString day = formatLongDate(c.end);
    ReportRows out
        = bankList(db, c, error, u"COALESCE(h.yatan, 0) - COALESCE(h.cekilen, 0) - COALESCE(h.bakiye, 0)"_s,
                   false, false, day);
    const Reader r {db, error};
    const QList<Money> cash
        = r.sums(u"SELECT %1, %2 FROM kasa WHERE tarih < ?"_s.arg(db.dialect().sumMoney(u"giren"_s),
                                                                  db.dialect().sumMoney(u"cikan"_s)),
                 {dayParam(c.end.addDays(1))}, 2);
    out[0].second << listRow(u" NAKİT"_s, u" NAKİT"_s, day, c.label,
                             (cash[0] - cash[1]).format(c.amountDecimals));
    return out;
}

// "Gelir Gider Grup Özeti Raporu": every card with its entries of the period.
ReportRows expenseCardTotals(const Database &db, const FirmReportContext &c, QString &error)
{
    const Reader r {db, error};
    const QString text = periodText(c.start, c.end);
    QList<QVariantMap> rows;
    for (const Row &card : r.rows(
             u"SELECT c.masrafismi, c.b1, %1 FROM masraflar c LEFT JOIN masrafhareketi h ON h.masrafkodu = "
             "c.masrafkodu AND h.tarih >= ? AND h.tarih < ? AND COALESCE(h.masrafkodu, '') <> ? "
             "GROUP BY c.id, c.masrafismi, c.b1 ORDER BY c.id"_s.arg(db.dialect().sumMoney(u"h.tutari"_s)),
             periodBounds(c) + QVariantList {PlannedCode}))
        rows << listRow(c.label, card.value(0).toString().left(70), text, card.value(1).toString().left(50),
                        ToMoney(card.value(2)).format(c.amountDecimals));
    return {{u"muslist"_s, rows}};
}

// The movement lists: date, name, description and amount of each row.
ReportRows movementList(const Database &db, const FirmReportContext &c, QString &error, const QString &sql,
                        const QVariantList &params)
{
    const Reader r {db, error};
    QList<QVariantMap> rows;
    for (const Row &m : r.rows(sql, params))
        rows << listRow(dateOf(m.value(0)), m.value(1).toString().left(70), m.value(2).toString().left(50),
                        c.label, ToMoney(m.value(3)).format(c.amountDecimals));
    return {{u"muslist"_s, rows}};
}

ReportRows expenseMovements(const Database &db, const FirmReportContext &c, QString &error)
{
    return movementList(db, c, error,
                        u"SELECT tarih, masrafismi, aciklama, tutari FROM masrafhareketi WHERE "_s + within()
                            + u" AND "_s + plannedLeftOut() + u" ORDER BY masrafkodu, id"_s,
                        periodBounds(c) + QVariantList {PlannedCode});
}

ReportRows staffMovements(const Database &db, const FirmReportContext &c, QString &error, bool salaries)
{
    const QString side = db.dialect().left(u"belge"_s, u"1"_s) + u" = ?"_s;
    QVariantList params {salaries ? u"G"_s : u"Ç"_s};
    QString when = side;
    if (salaries) {
        when += u" AND fis = ?"_s;
        params << u"MAAŞ"_s;
    }
    return movementList(db, c, error,
                        u"SELECT tarih, ad, ack, tutar FROM personelhareket WHERE "_s + when + u" AND "_s
                            + within() + u" ORDER BY tarih, id"_s,
                        params + periodBounds(c));
}

// "Vardiya Durumu Göster": the day of the month of the firm's latest shift summary.
ReportRows lastShift(const Database &db, const FirmReportContext &c, QString &error)
{
    const Reader r {db, error};
    const Rows last = r.rows(u"SELECT tarih FROM ozet ORDER BY tarih DESC, evr DESC LIMIT 1"_s, {});
    QList<QVariantMap> rows;
    if (!last.isEmpty())
        rows << listRow(u"Vardiya"_s, u"-"_s, formatLongDate(c.end), c.label,
                        QString::number(dateOf(last.first().value(0)).day()));
    return {{u"muslist"_s, rows}};
}

// The cheques and notes given or received in the period, each named by its account.
ReportRows chequeList(const Database &db, const FirmReportContext &c, QString &error, const QString &side)
{
    const Reader r {db, error};
    const QString text = periodText(c.start, c.end);
    QList<QVariantMap> rows;
    for (const Row &p : r.rows(
             u"SELECT c.\"cek no\", c.musterino, (SELECT m.firmaismi FROM musteri m WHERE m.musterino = "
             "c.musterino ORDER BY m.id LIMIT 1), c.tarih, c.\"ilk borclu\", c.tutar, c.vadetarihi, c.banka "
             "FROM cekler c WHERE c.islem = ? AND c.tarih >= ? AND c.tarih < ? ORDER BY c.tarih, c.id"_s,
             QVariantList {side} + periodBounds(c))) {
        // An account without a card shows its number.
        const QString account = p.value(2).isNull() ? p.value(1).toString() : p.value(2).toString();
        rows << QVariantMap {{u"fis"_s, p.value(0).toString()},
                             {u"mkod"_s, 0},
                             {u"mad"_s, account.left(50)},
                             {u"pmp"_s, dateOf(p.value(3))},
                             {u"tbn"_s, 0},
                             {u"skod"_s, 0},
                             {u"sad"_s, p.value(4).toString()},
                             {u"mik"_s, amount(Money())},
                             {u"fiy"_s, amount(Money())},
                             {u"tut"_s, amount(ToMoney(p.value(5)))},
                             {u"ack"_s, c.label},
                             {u"pkod"_s, 0},
                             {u"islem"_s, text},
                             {u"sira"_s, 0},
                             {u"vardiye"_s, 0},
                             {u"tarih"_s, dateOf(p.value(6))},
                             {u"pad"_s, p.value(7).toString()},
                             {u"nislem"_s, 0}};
    }
    return {{u"satis"_s, rows}};
}

} // namespace

QString periodText(const QDate &start, const QDate &end)
{
    return formatShortDate(start) + u" - "_s + formatShortDate(end);
}

const QList<FirmReport> &firmReports()
{
    const QStringList muslist {u"muslist"_s};
    // The fuel analyses empty all four tables.
    const QStringList fuelTables {u"gislem"_s, u"satis"_s, u"asatrpt"_s,
                                  u"muslist"_s}; // the printed list first
    static const QList<FirmReport> reports {
        {u"Command1"_s, u"Cari Liste Yazdır"_s, u"muslist2"_s, {}, muslist, accountList},
        {u"Command2"_s, u"Banka Raporu"_s, u"banlist2"_s, {}, muslist, bankBalancesList},
        {u"Command3"_s, u"Sermaye Özeti Yazdır"_s, u"sermaye"_s, {}, muslist, capital},
        {u"Command4"_s, u"Gelir Gider Grup Özeti Raporu"_s, u"maslist3"_s, {}, muslist, expenseCardTotals},
        {u"Command5"_s, u"Stok Raporu Yazdır"_s, u"stok2"_s, {}, muslist, fuelStockReport},
        {u"Command6"_s, u"Vardiya Durumu Göster"_s, u"banlist2"_s, {}, muslist, lastShift},
        {u"Command8"_s, u"Stok Fiyatları"_s, u"stok3"_s, {}, muslist, fuelPriceReport},
        {u"Command9"_s, u"İki Tarih Satış Detayı"_s, u"stok4"_s, u"stok4grf"_s, muslist, fuelSalesByDay},
        {u"Command7"_s, u"Gelir Gider Detayları"_s, u"maslist2"_s, {}, muslist, expenseMovements},
        {u"Command10"_s,
         u"Banka Ekstreleri"_s,
         u"banlist2"_s,
         {},
         muslist,
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return bankList(db, c, error, u"h.yatan"_s, true, false, formatLongDate(c.end));
         }},
        {u"Command11"_s,
         u"PERSONEL MAAŞLARI"_s,
         u"maslist2"_s,
         {},
         muslist,
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return staffMovements(db, c, error, true);
         }},
        {u"Command12"_s,
         u"PERSONEL ÖDEMELERİ"_s,
         u"maslist2"_s,
         {},
         muslist,
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return staffMovements(db, c, error, false);
         }},
        {u"Command13"_s,
         u"PETROL HESAP ANALİZİ"_s,
         u"ptanaliz"_s,
         {},
         fuelTables,
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return fuelAccountAnalysis(db, c, error, false);
         }},
        {u"Command14"_s,
         u"VERİLEN ÇEK-SENETLER"_s,
         u"cekmerkez"_s,
         {},
         {u"satis"_s},
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return chequeList(db, c, error, StockOut);
         }},
        {u"Command15"_s,
         u"ALINAN ÇEK-SENETLER"_s,
         u"cekmerkez2"_s,
         {},
         {u"satis"_s},
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return chequeList(db, c, error, StockIn);
         }},
        {u"Command16"_s, u"Gruplu Satışlar Raporu"_s, u"stok4"_s, u"stok4grf"_s, muslist, groupedFuelSales},
        {u"Command17"_s,
         u"Pos Çekim Raporu"_s,
         u"banlist2"_s,
         {},
         muslist,
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return bankList(db, c, error, u"COALESCE(h.yatan, 0) - COALESCE(h.bakiye, 0)"_s, true, true,
                             periodText(c.start, c.end));
         }},
        {u"Command18"_s,
         u"İki Tarih Arası Stok Fiyatları"_s,
         u"stok6"_s,
         {},
         {u"asatrpt"_s, u"muslist"_s, u"satis"_s, u"gislem"_s},
         averageFuelPrices},
        {u"Command19"_s,
         u"GÜNLÜK HESAP RAPORU"_s,
         u"ptgunanlz"_s,
         {},
         fuelTables,
         [](const Database &db, const FirmReportContext &c, QString &error) {
             return fuelAccountAnalysis(db, c, error, true);
         }},
    };
    return reports;
}

const FirmReport *firmReport(const QString &command)
{
    for (const FirmReport &r : firmReports())
        if (r.command == command)
            return &r;
    return nullptr;
}

PrintTables RunFirmReport(const FirmReport &report, const FirmSet &firms, FirmReportContext context)
{
    PrintTables out;
    for (const QString &t : report.tables)
        out.tables.append({t, {}});
    for (const FirmSet::Slot &slot : firms.opened()) {
        context.label = slot.firm.label;
        QString error;
        const ReportRows rows = report.rows(slot.db, context, error);
        if (!error.isEmpty()) {
            out.error = slot.firm.code + u": "_s + error;
            out.tables.clear();
            return out;
        }
        for (const auto &[table, list] : rows)
            for (auto &[name, all] : out.tables)
                if (name == table)
                    all += list;
    }
    return out;
}

} // namespace zepo::analysis
