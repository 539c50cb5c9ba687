#include "core/schema/counter_starts.h"

#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/schema.h"

#include <algorithm>
#include <limits>

using namespace Qt::StringLiterals;

namespace zepo::schema {

namespace {

using Place = CounterPlace;

Place number(const QString &table, const QString &column, const QString &where = {})
{
    return {Place::Number, table, column, 0, where, {}};
}
Place text(const QString &table, const QString &column, const QString &where = {},
           const QVariantList &params = {})
{
    return {Place::Text, table, column, 0, where, params};
}
Place codeField(const QString &table, const QString &column, int field)
{
    return {Place::CodeField, table, column, field, {}, {}};
}

// A posting's number is the ledger's, the cash book's and the stock journal's key, and the number
// of a vehicle's and a tanker's card.
QList<Place> postingColumns()
{
    QList<Place> s = {number(u"evraklar"_s, u"kayitno"_s),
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
                      number(u"arachareket"_s, u"hesap_kno"_s),
                      number(u"arac"_s, u"no"_s),
                      number(u"ttanit"_s, u"kno"_s),
                      number(u"orthar"_s, u"kno"_s),
                      codeField(u"evraklar"_s, u"belge"_s, 2)};
    for (const QString &book : {u"kasa"_s, u"dolar"_s, u"euro"_s})
        for (const QString &c : {u"kasakayitno"_s, u"hesap_kno"_s, u"masrafkayitno"_s, u"personelkayno"_s})
            s << number(book, c);
    return s;
}

QList<CounterDeclaration> ledgerCounters()
{
    const auto kno = [](const QString &name, const QList<Place> &places) {
        return CounterDeclaration {u"kno"_s, name, places};
    };
    const QList<Place> postings = postingColumns();
    // An invoice's, order's or dispatch note's key, and the ids of their lines.
    QList<Place> keys, lines;
    for (const QString &t : {u"datalar"_s, u"detay"_s, u"sipana"_s, u"sipdetay"_s, u"irsana"_s, u"irsdetay"_s,
                             u"uretim"_s, u"barkod"_s})
        keys << number(t, u"evr"_s);
    for (const QString &t : {u"evraklar"_s, u"masrafhareketi"_s, u"arac_operasyon"_s, u"arachareket"_s}) {
        keys << number(t, u"fatura_kno"_s);
        lines << number(t, u"faturad_kno"_s);
    }
    keys << number(u"arac_nakliye"_s, u"ftkno"_s) << number(u"yazarkasa"_s, u"fkno"_s);
    lines << number(u"arac_nakliye"_s, u"ftdkno"_s);
    for (const QString &t : {u"sipdetay"_s, u"irsdetay"_s, u"uretim"_s, u"barkod"_s})
        lines << number(t, u"kno"_s);
    // An invoice line keeps its id as text.
    lines << text(u"detay"_s, u"evrak"_s);

    QList<CounterDeclaration> c = {
        kno(u"mhkno"_s, postings),
        // Staff postings number from their own counter into the same columns.
        kno(u"perkno"_s, postings),
        kno(u"ghkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 3)}),
        kno(u"cekkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 4), number(u"cekler"_s, u"kayitno"_s)}),
        // A late shift line's card collection and its income or expense.
        kno(u"bhkno"_s, {number(u"bankahareket"_s, u"kno"_s), codeField(u"evraklar"_s, u"belge"_s, 8)}),
        kno(u"maskno"_s, {number(u"masrafhareketi"_s, u"kayitno"_s)}),
        kno(u"gskno"_s, {number(u"tislem"_s, u"kno"_s)}),
        kno(u"takskno"_s,
            {number(u"evraklar"_s, u"kasakayitno"_s), codeField(u"evraklar"_s, u"belge"_s, 8),
             number(u"taksit"_s, u"kno"_s), number(u"taksitler"_s, u"kno"_s),
             number(u"taksitana"_s, u"kno"_s)}),
        kno(u"ftkno"_s, keys),
        kno(u"ftdkno"_s, lines),
        // The last number typed on an order and a dispatch note, proposed plus one; a bus trip
        // voucher and a contract job (`barkasa` rows of `islem` "-") draw their numbers after the
        // dispatch note's.
        kno(u"d1kno"_s, {number(u"sipana"_s, u"no"_s)}),
        kno(u"d2kno"_s, {number(u"irsana"_s, u"fno"_s)}),
        kno(u"d3kno"_s,
            {number(u"irsana"_s, u"no"_s), text(u"arac_operasyon"_s, u"fis"_s),
             text(u"arachareket"_s, u"fis"_s), number(u"barkasa"_s, u"kno"_s, u"islem = '-'"_s)}),
        // The last sales invoice number, and the tanker trips numbered after it.
        kno(u"ftsonsayi"_s,
            {text(u"datalar"_s, u"fatno"_s, u"islem = ?"_s, {u"SATIŞ"_s}), text(u"tislem"_s, u"fis"_s)}),
    };
    for (const QString &name : {u"fis"_s, u"gokno"_s, u"kasakno"_s})
        c << kno(name, {});
    for (int i = 1; i <= 7; ++i)
        c << kno(u"s%1"_s.arg(i), {});
    return c;
}

QList<CounterDeclaration> stationCounters()
{
    const auto pkno = [](const QString &name, const QList<Place> &places) {
        return CounterDeclaration {u"pkno"_s, name, places};
    };
    // A shift's number keys every row of the shift.
    QList<Place> shifts;
    for (const QString &t :
         {u"satana"_s, u"satdetay"_s, u"totana"_s, u"totdetay"_s, u"ozet"_s, u"pkasa"_s, u"serdetay"_s})
        shifts << number(t, u"evr"_s);
    return {
        pkno(u"pkno"_s, {number(u"pompaana"_s, u"kno"_s)}),
        pkno(u"tbkno"_s, {number(u"tabanca"_s, u"kno"_s)}),
        pkno(u"vkno"_s, {number(u"vardiye"_s, u"kno"_s)}),
        pkno(u"tkno"_s, {number(u"tankana"_s, u"kno"_s), number(u"tislem"_s, u"tkno"_s)}),
        pkno(u"tdkno"_s, {number(u"totdetay"_s, u"kno"_s), number(u"totana"_s, u"kno"_s)}),
        pkno(u"satdkno"_s, {number(u"satdetay"_s, u"kno"_s), number(u"serdetay"_s, u"kno"_s)}),
        pkno(u"satakno"_s, shifts),
        pkno(u"avkno"_s, shifts),
        pkno(u"takno"_s, {}),
        pkno(u"sonfis"_s, {}),
    };
}

// The largest whole number the counter's column keeps (exactly, on SQLite).
qint64 largestKept(const Database &db)
{
    const qint64 units = db.dialect().moneyLimitUnits();
    return (units > 0 ? units : std::numeric_limits<qint64>::max()) / Money::Scale;
}

// The digits a text holds alone, leading zeros and blanks aside ("0" for zeros); empty when it
// holds anything else.
QString digitsIn(const QString &text)
{
    QString t = text.trimmed();
    if (t.isEmpty() || !std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); }))
        return {};
    while (t.size() > 1 && t.front() == u'0')
        t.remove(0, 1);
    return t;
}

// What the places of one counter hold, in one database.
struct Highest
{
    qint64 value = 0;
    bool anyRow = false;
    // The largest number left out as beyond the column, with its place; and why a place could not
    // be read.
    QString beyond, beyondPlace;
    QString error;

    void outOfRange(const QString &digits, const Place &p)
    {
        if (beyond.isEmpty() || digits.size() > beyond.size()
            || (digits.size() == beyond.size() && digits > beyond)) {
            beyond = digits;
            beyondPlace = u"%1 tablosunun %2 sütunu"_s.arg(p.table, p.column);
        }
    }
    void take(const QString &digits, const Place &p, qint64 limit)
    {
        if (digits.isEmpty())
            return;
        bool fits = false;
        const qint64 n = digits.size() <= 18 ? digits.toLongLong(&fits) : 0;
        if (!fits || n > limit)
            outOfRange(digits, p);
        else
            value = std::max(value, n);
    }
};

// The largest number a place holds; a table or column the database lacks holds none.
void readPlace(const Database &db, const Place &p, Highest *out)
{
    if (!db.dialect().tableExists(db, p.table) || !hasColumn(db, p.table, p.column))
        return;
    const qint64 limit = largestKept(db);
    const QString table = db.dialect().quote(p.table), column = db.dialect().quote(p.column);
    const QString where = p.where.isEmpty() ? QString() : u" WHERE "_s + p.where;
    if (p.kind == Place::Number) {
        // The largest the counter's column holds, and the largest of all to name one beyond it.
        QVariantList params {moneyParam(Money::fromInt(limit)), moneyParam(Money::fromInt(-limit))};
        params += p.params;
        const Rows r = db.rows(u"SELECT MAX(CASE WHEN %1 <= ? AND %1 >= ? THEN %1 END), COUNT(*), MAX(%1) "
                               u"FROM %2%3"_s.arg(column, table, where),
                               params);
        if (!r.ok()) {
            out->error = r.error;
            return;
        }
        if (r.isEmpty() || r.first().value(1).toLongLong() == 0)
            return;
        out->anyRow = true;
        if (!r.first().value(0).isNull())
            out->value = std::max(out->value, ToMoney(r.first().value(0)).wholePart());
        const std::optional<Money> highest = Money::fromVariant(r.first().value(2));
        if (!r.first().value(2).isNull() && (!highest || highest->wholePart() > limit)) {
            const QString stored = r.first().value(2).toString();
            const QString digits = digitsIn(stored.section(u'.', 0, 0));
            out->outOfRange(digits.isEmpty() ? stored : digits, p);
        }
        return;
    }
    const Rows r = db.rows(u"SELECT DISTINCT %1 FROM %2%3"_s.arg(column, table, where), p.params);
    if (!r.ok()) {
        out->error = r.error;
        return;
    }
    for (const Row &row : r) {
        out->anyRow = true;
        const QString value = row.value(0).toString();
        out->take(digitsIn(p.kind == Place::Text ? value : value.section(u'-', p.field, p.field)), p, limit);
    }
}

} // namespace

const QList<CounterDeclaration> &declaredCounters()
{
    static const QList<CounterDeclaration> all = ledgerCounters() + stationCounters();
    return all;
}

const CounterDeclaration *declaredCounter(const QString &table, const QString &name)
{
    for (const CounterDeclaration &c : declaredCounters())
        if (c.table.compare(table, Qt::CaseInsensitive) == 0
            && c.name.compare(name, Qt::CaseInsensitive) == 0)
            return &c;
    return nullptr;
}

bool isCounterTable(const QString &table)
{
    return table.compare(u"kno"_s, Qt::CaseInsensitive) == 0
        || table.compare(u"pkno"_s, Qt::CaseInsensitive) == 0;
}

CounterStart countersPastNumbersInUse(const Database &db, const Table &counters,
                                      const QList<CounterSharer> &sharers)
{
    CounterStart out;
    out.row = counters.seedRows.value(0);
    if (!isCounterTable(counters.name))
        return out;
    // Numbers drawn here and written into a database that cannot be read might be drawn again.
    QStringList unread;
    for (const CounterSharer &s : sharers)
        if (!s.db.isOpen())
            unread << u"%1 (%2)"_s.arg(s.firm, s.error.section(u'\n', 0, 0));
    if (!unread.isEmpty()) {
        out.refusal = u"%1 sayaçları şubelerin veritabanlarındaki numaralardan sonra başlatılamadı; "
                      u"veritabanı okunamayan şubeler: %2"_s.arg(counters.name, unread.join(u", "_s));
        return out;
    }
    QList<std::pair<QString, Database>> databases {{QString(), db}};
    for (const CounterSharer &s : sharers)
        databases.append({s.firm, s.db});

    bool anyRow = false;
    QStringList unknown;
    for (const Column &c : counters.columns) {
        if (c.type.type != ColumnType::Money)
            continue;
        const CounterDeclaration *declared = declaredCounter(counters.name, c.name);
        if (!declared) {
            unknown << c.name;
            continue;
        }
        qint64 highest = 0;
        for (const auto &[firm, in] : databases) {
            const QString where = firm.isEmpty() ? QString() : u" (%1 şubesinin veritabanında)"_s.arg(firm);
            for (const Place &p : declared->places) {
                Highest h;
                readPlace(in, p, &h);
                if (!h.error.isEmpty()) {
                    out.refusal = u"%1 tablosunun %2 sayacı başlatılamadı: %3 tablosu okunamadı%4: %5"_s.arg(
                        counters.name, c.name, p.table, where, h.error);
                    return out;
                }
                if (!h.beyond.isEmpty())
                    out.notes << u"%1 tablosunun %2 sayacı: %3 içindeki %4 numarası sayacın tutabileceğinden "
                                 u"büyük olduğu için hesaba katılmadı%5."_s.arg(
                                     counters.name, c.name, h.beyondPlace, h.beyond, where);
                anyRow = anyRow || h.anyRow;
                highest = std::max(highest, h.value);
            }
        }
        const qint64 seed = ToMoney(out.row.value(c.name)).wholePart();
        if (highest > seed)
            out.row.insert(c.name, QVariant::fromValue(Money::fromInt(highest)));
    }
    if (anyRow && !unknown.isEmpty())
        out.refusal
            = u"%1 sayaçlarının numaralarının hangi tablolarda tutulduğu bilinmiyor; ilk değerlerinden "
              u"başlasalardı firmanın kayıtlarındaki numaraları yeniden verebilirlerdi."_s.arg(
                  unknown.join(u", "_s));
    return out;
}

} // namespace zepo::schema
