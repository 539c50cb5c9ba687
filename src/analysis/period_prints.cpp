#include "analysis/period_prints.h"

#include "core/db/params.h"

using namespace Qt::StringLiterals;

namespace zepo::analysis {

namespace {

const QString In = u"GİREN"_s, Income = u"GELİR"_s, PlannedCode = u"0"_s;

// The nine figures of an item line, grid column 2 to 10.
const char *const kLineFigures[] {"odemeg",  "odemec", "bankag", "bankac", "masrafg",
                                  "masrafc", "ortakg", "ortakc", "hepsig"};
const char *const kGislemAmounts[] {"miktar", "fiyat",  "fiyat2",    "tutar",     "stokg",  "stokc",
                                    "bankag", "bankac", "masrafg",   "masrafc",   "odemeg", "odemec",
                                    "ortakg", "ortakc", "personelg", "personelc", "hepsig", "hepsic"};

QVariant amount(Money m)
{
    return QVariant::fromValue(m);
}

// A gislem row with every amount at 0.
QVariantMap gislemRow()
{
    QVariantMap row;
    for (const char *c : kGislemAmounts)
        row.insert(QString::fromLatin1(c), amount(Money()));
    return row;
}

// Before the first run the grid has no line; the prints then print one empty line.
QList<QStringList> linesOf(const ShownAnalysis &s)
{
    return s.lines.isEmpty() ? QList<QStringList> {QStringList()} : s.lines;
}

void putFigures(QVariantMap &row, const QStringList &line)
{
    for (int i = 0; i < 9; ++i)
        row.insert(QString::fromLatin1(kLineFigures[i]), amount(ToMoney(line.value(i + 2))));
}

QString periodText(const ShownAnalysis &s, const QString &dash)
{
    return s.startText + dash + s.endText;
}

QList<QVariantMap> figuresRow(const ShownAnalysis &s)
{
    const auto box
        = [&](const char *name) { return amount(ToMoney(s.boxes.value(QString::fromLatin1(name)))); };
    return {QVariantMap {{u"min1"_s, box("Text13")},
                         {u"max1"_s, box("Text3")},
                         {u"prc1"_s, box("Text4")},
                         {u"safi1"_s, box("Text5")},
                         {u"ttr1"_s, box("Text7")},
                         {u"min2"_s, box("Text15")},
                         {u"max2"_s, box("Text9")},
                         {u"prc2"_s, box("Text10")},
                         {u"safi2"_s, box("Text11")},
                         {u"ttr2"_s, box("Text12")},
                         {u"cins1"_s, u"0"_s},
                         {u"donem"_s, u"0"_s},
                         {u"tur"_s, u"0"_s},
                         {u"cins2"_s, u"0"_s}}};
}

Money openingStockOf(const ShownAnalysis &s)
{
    Money total;
    for (const QStringList &line : s.lines)
        total += ToMoney(line.value(3));
    return total;
}

struct Card
{
    QString code, name;
};

// The account cards in the order of their names (Turkish order), the first of a name first.
QList<Card> cardsByName(const Database &shared, QString &error)
{
    const Rows rows = shared.rows(u"SELECT musterino, firmaismi FROM musteri ORDER BY id"_s);
    if (!rows.ok()) {
        error = rows.error;
        return {};
    }
    QStringList names;
    names.reserve(rows.size());
    for (const Row &r : rows)
        names << r.value(1).toString();
    QList<Card> out;
    out.reserve(rows.size());
    for (qsizetype i : turkishOrder(names))
        out << Card {rows[i].value(0).toString(), names[i]};
    return out;
}

// Every account's debit less credit before `bound`, by code.
QHash<QString, Money> balancesBefore(const Database &shared, const QDate &bound, QString &error,
                                     const QString &marked = {})
{
    const Dialect &d = shared.dialect();
    QString sql = u"SELECT musterikodu, %1, %2 FROM evraklar WHERE tarih < ?"_s.arg(d.sumMoney(u"borc"_s),
                                                                                    d.sumMoney(u"alacak"_s));
    QVariantList params {dayParam(bound)};
    if (!marked.isEmpty()) {
        sql += u" AND musterikodu IN (SELECT musterino FROM musteri WHERE grup3 = ?)"_s;
        params << marked;
    }
    const Rows rows = shared.rows(sql + u" GROUP BY musterikodu"_s, params);
    QHash<QString, Money> out;
    if (!rows.ok()) {
        error = rows.error;
        return out;
    }
    out.reserve(rows.size());
    for (const Row &r : rows)
        out.insert(r.value(0).toString(), ToMoney(r.value(1)) - ToMoney(r.value(2)));
    return out;
}

class PeriodPrint
{
public:
    PeriodPrint(const PeriodWork &w, const ShownAnalysis &s)
        : w(w)
        , s(s)
        , from(dayParam(s.start))
        , through(dayParam(s.end.addDays(1)))
    {
    }

    PrintTables run()
    {
        PrintTables out;
        QList<QVariantMap> gislem;
        for (const QStringList &line : linesOf(s)) {
            QVariantMap row = gislemRow();
            row.insert(u"fis"_s, u"0"_s);
            row.insert(u"durum"_s, u"STOK"_s);
            row.insert(u"islem"_s, u"0"_s);
            row.insert(u"tarih"_s, periodText(s, u"   -    "_s));
            row.insert(u"ack"_s, line.value(1));
            putFigures(row, line);
            row.insert(u"hepsic"_s, amount(ToMoney(s.boxes.value(u"Text2"_s))));
            gislem << row;
        }
        entries(gislem);
        QList<QVariantMap> hrkrpt;
        cashBook(hrkrpt);
        accounts(hrkrpt);
        statements(hrkrpt);
        meters(hrkrpt);
        const Position<OpeningFigures> open = OpeningPosition(w, s.start, openingStockOf(s));
        const Position<ClosingFigures> close = ClosingPosition(w, s.end);
        if (error.isEmpty())
            error = !open.error.isEmpty() ? open.error : close.error;
        if (!error.isEmpty()) {
            out.error = error;
            return out;
        }
        const OpeningFigures &o = open.figures;
        const ClosingFigures &c = close.figures;
        const QVariantMap position {{u"trh"_s, u"0"_s},
                                    {u"kod"_s, u"0"_s},
                                    {u"ad"_s, u"0"_s},
                                    {u"miktar"_s, amount(o.miktar)},
                                    {u"fiyat"_s, amount(o.fiyat)},
                                    {u"tutar"_s, amount(o.tutar)},
                                    {u"og"_s, amount(o.og)},
                                    {u"bc"_s, amount(o.bc)},
                                    {u"tcek"_s, amount(o.tcek)},
                                    {u"org"_s, amount(o.org)},
                                    {u"kogereken"_s, amount(o.kogereken)},
                                    {u"oc"_s, amount(c.oc)},
                                    {u"mas"_s, amount(c.mas)},
                                    {u"pc"_s, amount(c.pc)},
                                    {u"by"_s, amount(c.by)},
                                    {u"orc"_s, amount(c.orc)},
                                    {u"topg"_s, amount(c.topg)},
                                    {u"topc"_s, amount(c.topc)},
                                    {u"kodenen"_s, amount(c.kodenen)},
                                    {u"fark"_s, amount(Money())}};
        out.tables = {{u"gislem"_s, gislem},
                      {u"asatrpt"_s, figuresRow(s)},
                      {u"hrkrpt"_s, hrkrpt},
                      {u"gsatrpt"_s, {position}}};
        return out;
    }

private:
    Rows rows(const Database &db, const QString &sql, const QVariantList &params)
    {
        if (!error.isEmpty())
            return {};
        Rows r = db.rows(sql, params);
        if (!r.ok())
            error = r.error;
        return r;
    }

    // Income and expense entries (planned ones left out), salary accruals, bank deductions and
    // account discounts of the period.
    void entries(QList<QVariantMap> &gislem)
    {
        const QString within = u" AND tarih >= ? AND tarih < ?"_s;
        const QDate epoch(1950, 1, 1);
        const auto add = [&](const QVariant &day, const QString &text, const QString &name,
                             const QVariant &sum, const QString &kind) {
            QVariantMap row = gislemRow();
            row.insert(u"tarih"_s, periodText(s, u"  -   "_s));
            const QDate date = day.toDate();
            row.insert(u"odemeg"_s, amount(Money::fromInt(epoch.daysTo(date))));
            row.insert(u"islem"_s, date);
            row.insert(u"ack"_s, text.left(100));
            row.insert(u"fis"_s, name.left(50));
            row.insert(u"tutar"_s, amount(ToMoney(sum)));
            row.insert(u"durum"_s, kind);
            gislem << row;
        };
        for (
            const Row &r : rows(
                w.firm,
                u"SELECT tarih, aciklama, masrafismi, tutari, grubu FROM masrafhareketi WHERE COALESCE(masrafkodu, '') <> ?"_s
                    + within + u" ORDER BY tarih, id"_s,
                {PlannedCode, from, through})) {
            const QString group = r.value(4).toString();
            add(r.value(0), r.value(1).toString(), r.value(2).toString(), r.value(3),
                group == Income ? u" GELIR"_s : group);
        }
        for (const Row &r : rows(w.shared,
                                 u"SELECT tarih, ack, ad, tutar FROM personelhareket WHERE fis = ?"_s + within
                                     + u" ORDER BY tarih, id"_s,
                                 {u"MAAŞ"_s, from, through}))
            add(r.value(0), r.value(1).toString(), r.value(2).toString(), r.value(3), u"PERSONEL"_s);
        for (const Row &r :
             rows(w.shared,
                  u"SELECT tarih, aciklama, bankaadi, bakiye FROM bankahareket WHERE bakiye > 0"_s + within
                      + u" ORDER BY tarih, id"_s,
                  {from, through}))
            add(r.value(0), r.value(1).toString(), r.value(2).toString(), r.value(3), u"BANKA KES."_s);
        for (const Row &r : rows(w.shared,
                                 u"SELECT tarih, stokismi, fad, alacak FROM evraklar WHERE nevi1 = ?"_s
                                     + within + u" ORDER BY tarih, id"_s,
                                 {u"İSK"_s, from, through}))
            add(r.value(0), r.value(1).toString(), r.value(2).toString(), r.value(3), u"CARİ İSK."_s);
    }

    QVariantMap hrkRow(const QString &kind)
    {
        ++n;
        QVariantMap row {{u"kod"_s, kind}, {u"firma"_s, u"-"_s}, {u"qmik"_s, amount(Money::fromInt(n))}};
        for (const QString &c : {u"ad"_s, u"adres"_s, u"sehir"_s, u"tel1"_s, u"tel2"_s, u"tel3"_s})
            row.insert(c, u"-"_s);
        return row;
    }

    // The cash book of the period from its opening cash, with the running balance.
    void cashBook(QList<QVariantMap> &hrkrpt)
    {
        const Dialect &d = w.shared.dialect();
        const Rows opening = rows(
            w.shared,
            u"SELECT %1, %2 FROM kasa WHERE tarih < ?"_s.arg(d.sumMoney(u"giren"_s), d.sumMoney(u"cikan"_s)),
            {from});
        Money balance = opening.isEmpty()
            ? Money()
            : ToMoney(opening.first().value(0)) - ToMoney(opening.first().value(1));
        for (const Row &r :
             rows(w.shared,
                  u"SELECT tarih, aciklama, giren, cikan FROM kasa WHERE tarih >= ? AND tarih < ? "
                  "ORDER BY tarih, kasakayitno, id"_s,
                  {from, through})) {
            QVariantMap row = hrkRow(u"KASA"_s);
            const Money in = ToMoney(r.value(2)), out = ToMoney(r.value(3));
            balance += in - out;
            row.insert(u"tarih"_s, r.value(0).toDate());
            row.insert(u"ack"_s, r.value(1).toString().left(100));
            row.insert(u"borc"_s, amount(in));
            row.insert(u"alacak"_s, amount(out));
            row.insert(u"bakiye"_s, amount(balance));
            hrkrpt << row;
        }
    }

    // Every account's balance at the end, printed beyond ±1; every card counts a line.
    void accounts(QList<QVariantMap> &hrkrpt)
    {
        if (!error.isEmpty())
            return;
        const QList<Card> cards = cardsByName(w.shared, error);
        const QHash<QString, Money> balances = balancesBefore(w.shared, s.end.addDays(1), error);
        const Money one = Money::fromInt(1);
        for (const Card &c : cards) {
            QVariantMap row = hrkRow(u"CARILER"_s);
            const Money d = balances.value(c.code);
            if (d <= one && d >= -one)
                continue;
            row.insert(u"tarih"_s, c.code.left(10));
            row.insert(u"ack"_s, c.name);
            row.insert(d > one ? u"borc"_s : u"alacak"_s, amount(d));
            hrkrpt << row;
        }
    }

    // The statements of the accounts marked "RAPOR": their balance before the start, then their
    // rows of the period with the running balance.
    void statements(QList<QVariantMap> &hrkrpt)
    {
        const QString marked = u"RAPOR"_s;
        const Rows cards = rows(
            w.shared, u"SELECT musterino, firmaismi FROM musteri WHERE grup3 = ? ORDER BY id"_s, {marked});
        if (!error.isEmpty())
            return;
        const QHash<QString, Money> before = balancesBefore(w.shared, s.start, error, marked);
        QHash<QString, QList<Row>> movements;
        for (Row &r :
             rows(w.shared,
                  u"SELECT musterikodu, tarih, fiyati, stokismi, miktar, borc, alacak FROM evraklar "
                  "WHERE musterikodu IN (SELECT musterino FROM musteri WHERE grup3 = ?) AND tarih >= ? "
                  "AND tarih < ? ORDER BY tarih, kayitno, id"_s,
                  {marked, from, through}))
            movements[r.value(0).toString()] << std::move(r);
        for (const Row &card : cards) {
            const QString code = card.value(0).toString();
            const Money b0 = before.value(code);
            Money balance = b0;
            for (const Row &r : movements.value(code)) {
                QVariantMap row = hrkRow(u"EKSTRE"_s);
                const Money debit = ToMoney(r.value(5)), credit = ToMoney(r.value(6));
                balance += debit - credit;
                row.insert(u"firma"_s, card.value(1).toString());
                row.insert(u"dborc"_s, amount(ToMoney(r.value(2))));
                row.insert(u"dbakiye"_s, amount(b0));
                row.insert(u"fis"_s, code);
                row.insert(u"tarih"_s, r.value(1).toDate());
                row.insert(u"ack"_s, r.value(3).toString().left(100));
                row.insert(u"miktar"_s, amount(ToMoney(r.value(4))));
                row.insert(u"borc"_s, amount(debit));
                row.insert(u"alacak"_s, amount(credit));
                row.insert(u"bakiye"_s, amount(balance));
                hrkrpt << row;
            }
        }
    }

    // The meter totals of every nozzle over the rows of the start date's month.
    void meters(QList<QVariantMap> &hrkrpt)
    {
        const Rows nozzles
            = rows(w.firm, u"SELECT pad, pada, tad FROM tabanca ORDER BY kno, pad, pada, tad"_s, {});
        if (!error.isEmpty() || nozzles.isEmpty())
            return;
        const auto key = [](const Row &r, int at) {
            return r.value(at).toString() + QChar(0x1f) + r.value(at + 1).toString() + QChar(0x1f)
                + r.value(at + 2).toString();
        };
        QHash<QString, qsizetype> first;
        for (qsizetype i = nozzles.size() - 1; i >= 0; --i)
            first.insert(key(nozzles[i], 0), i);
        struct Totals
        {
            Money amount, adjustment, quantity, end, start;
        };
        QList<Totals> totals(nozzles.size());
        for (const Row &r :
             rows(w.firm,
                  u"SELECT tarih, pad, pada, tad, tut, ayar, mik, itotal, stotal FROM totdetay "
                  "WHERE tarih >= ? AND tarih < ? ORDER BY kno, id"_s,
                  {from, through})) {
            const QDate day = r.value(0).toDate();
            if (day.month() != s.start.month() || day.year() != s.start.year())
                continue;
            const auto at = first.constFind(key(r, 1));
            if (at == first.cend())
                continue;
            Totals &t = totals[*at];
            t.amount += ToMoney(r.value(4));
            t.adjustment += ToMoney(r.value(5));
            t.quantity += ToMoney(r.value(6));
            if (t.end.isZero())
                t.start = ToMoney(r.value(7));
            t.end = ToMoney(r.value(8));
        }
        for (qsizetype i = 0; i < nozzles.size(); ++i) {
            QVariantMap row = hrkRow(u"SAYACLAR"_s);
            const Totals &t = totals[i];
            row.insert(u"qmik"_s, amount(Money::fromInt(i + 1)));
            row.insert(u"dbakiye"_s, amount(t.amount));
            row.insert(u"fis"_s, nozzles[i].value(0).toString());
            row.insert(u"tarih"_s, nozzles[i].value(2).toString());
            row.insert(u"ack"_s, u"-"_s);
            row.insert(u"miktar"_s, amount(t.end));
            row.insert(u"borc"_s, amount(t.adjustment));
            row.insert(u"alacak"_s, amount(t.start));
            row.insert(u"bakiye"_s, amount(t.quantity));
            row.insert(u"sbakiye"_s, amount(t.amount));
            hrkrpt << row;
        }
    }

    const PeriodWork &w;
    const ShownAnalysis &s;
    const QVariant from, through;
    QString error;
    int n = 0;
};

} // namespace

PrintTables PrintPeriodAnalysis(const PeriodWork &work, const ShownAnalysis &shown)
{
    return PeriodPrint(work, shown).run();
}

PrintTables PrintFuelPeriodReport(const PeriodWork &w, const ShownAnalysis &s, const QString &firmName)
{
    PrintTables out;
    // The first card of a name decides whether the line is of a fuel.
    const Rows cards = w.firm.rows(u"SELECT stokismi, grubu1 FROM stok ORDER BY id"_s);
    if (!cards.ok()) {
        out.error = cards.error;
        return out;
    }
    QHash<QString, bool> fuel;
    for (const Row &c : cards)
        if (!fuel.contains(c.value(0).toString()))
            fuel.insert(c.value(0).toString(), c.value(1).toString() == u"AKARYAKIT");
    QList<QVariantMap> gislem;
    for (const QStringList &line : linesOf(s)) {
        if (!fuel.value(line.value(1)))
            continue;
        QVariantMap row = gislemRow();
        row.insert(u"fis"_s, firmName.left(50));
        row.insert(u"durum"_s, u"STOK"_s);
        row.insert(u"tarih"_s, s.end);
        row.insert(u"ack"_s, line.value(1));
        row.insert(u"islem"_s, u"0"_s);
        putFigures(row, line);
        row.insert(u"hepsic"_s, amount(ToMoney(s.boxes.value(u"Text2"_s))));
        gislem << row;
    }
    const QList<Card> accounts = cardsByName(w.shared, out.error);
    const QHash<QString, Money> balances = balancesBefore(w.shared, s.end.addDays(1), out.error);
    const Position<ClosingFigures> close = ClosingPosition(w, s.end);
    if (out.error.isEmpty())
        out.error = close.error;
    if (!out.error.isEmpty())
        return out;
    for (const Card &a : accounts) {
        QVariantMap row = gislemRow();
        row.insert(u"tarih"_s, s.end);
        row.insert(u"ack"_s, a.name.left(100));
        row.insert(u"fis"_s, firmName.left(50));
        row.insert(u"durum"_s, firmName.left(12));
        row.insert(u"islem"_s, a.code.left(10));
        const Money d = balances.value(a.code);
        if (d > Money())
            row.insert(u"personelg"_s, amount(d));
        else if (d < Money())
            row.insert(u"personelc"_s, amount(-d));
        gislem << row;
    }
    const ClosingFigures &c = close.figures;
    const QVariantMap position {
        {u"trh"_s, u"0"_s},          {u"kod"_s, u"0"_s},          {u"ad"_s, u"0"_s},
        {u"oc"_s, amount(c.oc)},     {u"mas"_s, amount(c.mas)},   {u"pc"_s, amount(c.pc)},
        {u"by"_s, amount(c.by)},     {u"orc"_s, amount(c.orc)},   {u"fark"_s, amount(c.fark)},
        {u"topg"_s, amount(c.topg)}, {u"topc"_s, amount(c.topc)}, {u"kodenen"_s, amount(c.kodenen)}};
    out.tables = {{u"gislem"_s, gislem}, {u"asatrpt"_s, figuresRow(s)}, {u"gsatrpt"_s, {position}}};
    return out;
}

PrintTables PrintStockAnalysis(const ShownAnalysis &s)
{
    QList<QVariantMap> gislem;
    for (const QStringList &line : linesOf(s)) {
        QVariantMap row = gislemRow();
        row.insert(u"tarih"_s, periodText(s, u"   -    "_s));
        row.insert(u"ack"_s, line.value(1));
        row.insert(u"fis"_s, line.value(11));
        row.insert(u"durum"_s, line.value(0).left(12));
        putFigures(row, line);
        gislem << row;
    }
    PrintTables out;
    out.tables = {{u"gislem"_s, gislem}, {u"asatrpt"_s, figuresRow(s)}};
    return out;
}

} // namespace zepo::analysis
