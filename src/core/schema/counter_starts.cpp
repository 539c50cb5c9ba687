#include "core/schema/counter_starts.h"

#include "core/db/database.h"
#include "core/db/dialect.h"
#include "core/money.h"
#include "core/schema/schema.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace zepo::schema {

namespace {

// One place a counter's numbers are kept: a number column, a text holding the number alone
// (some rows only), or one field of a dash-separated row code.
struct Source
{
    enum Kind { Number, Text, CodeField } kind = Number;
    QString table;
    QString column;
    int field = 0;
    QString where; // a condition of the declaration's own, no outside values
    QVariantList params;
};

Source number(const QString &table, const QString &column)
{
    return {Source::Number, table, column};
}
Source text(const QString &table, const QString &column, const QString &where = {},
            const QVariantList &params = {})
{
    return {Source::Text, table, column, 0, where, params};
}
Source codeField(const QString &table, const QString &column, int field)
{
    return {Source::CodeField, table, column, field};
}

// Each counter drawn and where its numbers go; a number may be written under several names
// (a posting's number is the ledger's, the cash book's and the stock journal's key). The
// counters no code advances, and those whose numbers are kept in no row (a receipt's, only on
// its paper), are listed apart: a table made again starts them as a first start does.
struct Counters
{
    QHash<QString, QList<Source>> drawn;
    QStringList keptNowhere;
};

QList<Source> postingColumns()
{
    QList<Source> s = {number(u"evraklar"_s, u"kayitno"_s),
                       number(u"evraklar"_s, u"kasakayitno"_s),
                       number(u"bankahareket"_s, u"kno"_s),
                       number(u"cekler"_s, u"kayitno"_s),
                       number(u"evrakstok"_s, u"kayitno"_s),
                       number(u"depohareket"_s, u"kno"_s),
                       number(u"masrafhareketi"_s, u"kayitno"_s),
                       number(u"masrafhareketi"_s, u"cari_kno"_s),
                       number(u"personelhareket"_s, u"kno"_s),
                       number(u"arachareket"_s, u"cari_kno"_s),
                       number(u"arachareket"_s, u"fis_kno"_s),
                       number(u"arachareket"_s, u"gg_kno"_s),
                       number(u"arac_operasyon"_s, u"cari_kno"_s),
                       number(u"arac"_s, u"hesap_kno"_s),
                       number(u"orthar"_s, u"kno"_s),
                       codeField(u"evraklar"_s, u"belge"_s, 2)};
    for (const QString &book : {u"kasa"_s, u"dolar"_s, u"euro"_s})
        for (const QString &c : {u"kasakayitno"_s, u"hesap_kno"_s, u"masrafkayitno"_s, u"personelkayno"_s})
            s << number(book, c);
    return s;
}

const Counters &ledgerCounters()
{
    static const Counters c = [] {
        Counters k;
        const QList<Source> postings = postingColumns();
        k.drawn.insert(u"mhkno"_s, postings);
        // Staff postings number from their own counter into the same columns.
        k.drawn.insert(u"perkno"_s, postings);
        k.drawn.insert(u"ghkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 3)});
        k.drawn.insert(u"cekkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 4)});
        k.drawn.insert(u"gskno"_s, {number(u"tislem"_s, u"kno"_s)});
        k.drawn.insert(u"takskno"_s,
                       {number(u"evraklar"_s, u"kasakayitno"_s), codeField(u"evraklar"_s, u"belge"_s, 8),
                        number(u"taksit"_s, u"kno"_s), number(u"taksitler"_s, u"kno"_s),
                        number(u"taksitana"_s, u"kno"_s)});
        // An invoice's, order's or dispatch note's key, and the ids of their lines.
        QList<Source> keys, lines;
        for (const QString &t : {u"datalar"_s, u"detay"_s, u"sipana"_s, u"sipdetay"_s, u"irsana"_s,
                                 u"irsdetay"_s, u"uretim"_s, u"barkod"_s})
            keys << number(t, u"evr"_s);
        for (const QString &t : {u"evraklar"_s, u"masrafhareketi"_s, u"arac_operasyon"_s, u"arachareket"_s}) {
            keys << number(t, u"fatura_kno"_s);
            lines << number(t, u"faturad_kno"_s);
        }
        keys << number(u"arac_nakliye"_s, u"ftkno"_s) << number(u"yazarkasa"_s, u"fkno"_s);
        lines << number(u"arac_nakliye"_s, u"ftdkno"_s);
        for (const QString &t : {u"detay"_s, u"sipdetay"_s, u"irsdetay"_s, u"uretim"_s, u"barkod"_s})
            lines << number(t, u"kno"_s);
        k.drawn.insert(u"ftkno"_s, keys);
        k.drawn.insert(u"ftdkno"_s, lines);
        // The last number typed on an order and a dispatch note, proposed plus one; a bus trip
        // voucher and a contract job draw their numbers after the dispatch note's.
        k.drawn.insert(u"d1kno"_s, {number(u"sipana"_s, u"no"_s)});
        k.drawn.insert(u"d2kno"_s, {number(u"irsana"_s, u"fno"_s)});
        k.drawn.insert(u"d3kno"_s,
                       {number(u"irsana"_s, u"no"_s), text(u"arac_operasyon"_s, u"fis"_s),
                        text(u"arachareket"_s, u"fis"_s)});
        // The last sales invoice number, and the tanker trips numbered after it.
        k.drawn.insert(
            u"ftsonsayi"_s,
            {text(u"datalar"_s, u"fatno"_s, u"islem = ?"_s, {u"SATIŞ"_s}), text(u"tislem"_s, u"fis"_s)});
        k.keptNowhere = QStringList {u"fis"_s, u"gokno"_s, u"kasakno"_s, u"bhkno"_s, u"maskno"_s};
        for (int i = 1; i <= 7; ++i)
            k.keptNowhere << u"s%1"_s.arg(i);
        return k;
    }();
    return c;
}

const Counters &stationCounters()
{
    static const Counters c = [] {
        Counters k;
        k.drawn.insert(u"pkno"_s, {number(u"pompaana"_s, u"kno"_s)});
        k.drawn.insert(u"tbkno"_s, {number(u"tabanca"_s, u"kno"_s)});
        k.drawn.insert(u"vkno"_s, {number(u"vardiye"_s, u"kno"_s)});
        k.drawn.insert(u"tkno"_s, {number(u"tankana"_s, u"kno"_s), number(u"tislem"_s, u"tkno"_s)});
        k.drawn.insert(u"tdkno"_s, {number(u"totdetay"_s, u"kno"_s), number(u"totana"_s, u"kno"_s)});
        k.drawn.insert(u"satdkno"_s, {number(u"satdetay"_s, u"kno"_s), number(u"serdetay"_s, u"kno"_s)});
        // A shift's number keys every row of the shift.
        QList<Source> shifts;
        for (const QString &t : {u"satana"_s, u"satdetay"_s, u"totana"_s, u"totdetay"_s, u"ozet"_s,
                                 u"pkasa"_s, u"rkasa"_s, u"serdetay"_s})
            shifts << number(t, u"evr"_s);
        k.drawn.insert(u"satakno"_s, shifts);
        k.drawn.insert(u"avkno"_s, shifts);
        k.keptNowhere = QStringList {u"takno"_s, u"sonfis"_s};
        return k;
    }();
    return c;
}

const Counters *countersOf(const QString &table)
{
    if (table.compare(u"kno"_s, Qt::CaseInsensitive) == 0)
        return &ledgerCounters();
    if (table.compare(u"pkno"_s, Qt::CaseInsensitive) == 0)
        return &stationCounters();
    return nullptr;
}

// The number a text holds alone (leading zeros and blanks aside); -1 when it holds anything else.
qint64 numberIn(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.size() > 18
        || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
        return -1;
    return t.toLongLong();
}

struct Highest
{
    qint64 value = 0;
    bool anyRow = false;
    QString error;
};

// The largest number a source holds; a table or column the database lacks holds none.
void readSource(const Database &db, const Source &s, Highest *out)
{
    if (!db.dialect().tableExists(db, s.table) || !hasColumn(db, s.table, s.column))
        return;
    const QString table = db.dialect().quote(s.table), column = db.dialect().quote(s.column);
    const QString where = s.where.isEmpty() ? QString() : u" WHERE "_s + s.where;
    if (s.kind == Source::Number) {
        const Rows r = db.rows(u"SELECT MAX(%1), COUNT(*) FROM %2%3"_s.arg(column, table, where), s.params);
        if (!r.ok()) {
            out->error = r.error;
            return;
        }
        if (r.isEmpty() || r.first().value(1).toLongLong() == 0)
            return;
        out->anyRow = true;
        if (!r.first().value(0).isNull())
            out->value = std::max(out->value, ToMoney(r.first().value(0)).wholePart());
        return;
    }
    const Rows r = db.rows(u"SELECT DISTINCT %1 FROM %2%3"_s.arg(column, table, where), s.params);
    if (!r.ok()) {
        out->error = r.error;
        return;
    }
    for (const Row &row : r) {
        out->anyRow = true;
        const QString value = row.value(0).toString();
        out->value = std::max(
            out->value, numberIn(s.kind == Source::Text ? value : value.section(u'-', s.field, s.field)));
    }
}

} // namespace

bool isCounterTable(const QString &table)
{
    return countersOf(table) != nullptr;
}

CounterStart countersPastNumbersInUse(const Database &db, const Table &counters)
{
    CounterStart out;
    out.row = counters.seedRows.value(0);
    const Counters *known = countersOf(counters.name);
    if (!known)
        return out;
    bool anyRow = false;
    QStringList unknown;
    for (const Column &c : counters.columns) {
        if (c.type.type != ColumnType::Money || known->keptNowhere.contains(c.name))
            continue;
        const auto sources = known->drawn.constFind(c.name);
        if (sources == known->drawn.cend()) {
            unknown << c.name;
            continue;
        }
        Highest highest;
        for (const Source &s : *sources)
            readSource(db, s, &highest);
        if (!highest.error.isEmpty()) {
            out.refusal = highest.error;
            return out;
        }
        anyRow = anyRow || highest.anyRow;
        const qint64 seed = ToMoney(out.row.value(c.name)).wholePart();
        if (highest.value > seed)
            out.row.insert(c.name, QVariant::fromValue(Money::fromInt(highest.value)));
    }
    if (anyRow && !unknown.isEmpty())
        out.refusal
            = u"%1 sayaçlarının numaralarının hangi tablolarda tutulduğu bilinmiyor; ilk değerlerinden "
              u"başlasalardı firmanın kayıtlarındaki numaraları yeniden verebilirlerdi."_s.arg(
                  unknown.join(u", "_s));
    return out;
}

} // namespace zepo::schema
