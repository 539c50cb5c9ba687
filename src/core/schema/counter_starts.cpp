#include "core/schema/counter_starts.h"

#include "core/db/dialect.h"
#include "core/db/params.h"
#include "core/money.h"
#include "core/schema/schema.h"

#include <algorithm>
#include <limits>
#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::schema {

namespace {

using Place = CounterPlace;

Place number(const QString &table, const QString &column, const QString &where = {})
{
    return {Place::Number, table, column, 0, where, {}};
}
Place header(const QString &table, const QString &column, const QString &where = {})
{
    Place p = number(table, column, where);
    p.oneRow = true;
    return p;
}
Place keyed(const QString &table, const QString &column, const QString &where = {})
{
    Place p = number(table, column, where);
    p.keyed = true;
    return p;
}
Place text(const QString &table, const QString &column, const QString &where = {},
           const QVariantList &params = {})
{
    return {Place::Text, table, column, 0, where, params};
}
Place codeField(const QString &table, const QString &column, int field, const QString &where = {})
{
    return {Place::CodeField, table, column, field, where, {}};
}

// The rows of a bus trip voucher's header in `arac_operasyon`, which keeps the voucher's amounts in
// the columns other rows keep numbers in.
const QString otherThanVoucherHeaders = u"COALESCE(bit_saat, '') <> '-'"_s;
// A till's own cash and card entries among `barkasa`'s rows.
const QString tillEntries = u"islem IN ('NAKİT', 'BANKA/POS')"_s;
// A shift's cash desk rows of `pkasa`, beside the contract jobs' reservations (`vardiye` "-").
const QString cashDeskRows = u"COALESCE(vardiye, '') <> '-'"_s;

// A posting's number is the ledger's, the cash book's and the stock journal's key, the number of a
// vehicle's and a tanker's card, and of the rows a vehicle, a till, a tanker and a shift's cash
// desk keep beside the ledger.
QList<Place> postingColumns()
{
    QList<Place> s = {keyed(u"evraklar"_s, u"kayitno"_s),
                      number(u"evraklar"_s, u"kasakayitno"_s),
                      keyed(u"bankahareket"_s, u"kno"_s),
                      keyed(u"cekler"_s, u"kayitno"_s),
                      keyed(u"evrakstok"_s, u"kayitno"_s),
                      keyed(u"depohareket"_s, u"kno"_s),
                      keyed(u"masrafhareketi"_s, u"kayitno"_s),
                      number(u"masrafhareketi"_s, u"cari_kno"_s),
                      keyed(u"personelhareket"_s, u"kno"_s),
                      number(u"arachareket"_s, u"cari_kno"_s),
                      number(u"arachareket"_s, u"fis_kno"_s),
                      number(u"arachareket"_s, u"gg_kno"_s),
                      keyed(u"arachareket"_s, u"kno"_s),
                      number(u"arachareket"_s, u"mno"_s),
                      number(u"arac_operasyon"_s, u"cari_kno"_s, otherThanVoucherHeaders),
                      number(u"barkod"_s, u"mkno"_s),
                      number(u"barkasa"_s, u"kno"_s, tillEntries),
                      keyed(u"tislem"_s, u"mkno"_s),
                      number(u"tislem"_s, u"skno"_s),
                      number(u"pkasa"_s, u"kno"_s, cashDeskRows),
                      number(u"pkasa"_s, u"evr"_s, cashDeskRows),
                      number(u"arachareket"_s, u"hesap_kno"_s),
                      header(u"arac"_s, u"no"_s),
                      header(u"ttanit"_s, u"kno"_s),
                      keyed(u"orthar"_s, u"kno"_s),
                      codeField(u"evraklar"_s, u"belge"_s, 2)};
    // A trip keeps its number, and a hired vehicle's trip the number of the hire.
    s << number(u"arac_nakliye"_s, u"kno"_s) << number(u"arac_nakliye"_s, u"c_kno"_s)
      << number(u"arac_nakliye"_s, u"kira_kno"_s);
    // An invoice's header code keeps the first number of its postings, posted or not.
    s << codeField(u"datalar"_s, u"belge"_s, 2);
    for (const QString &book : {u"kasa"_s, u"dolar"_s, u"euro"_s})
        for (const QString &c : {u"kasakayitno"_s, u"hesap_kno"_s, u"masrafkayitno"_s, u"personelkayno"_s})
            s << (c == u"kasakayitno"_s ? keyed(book, c) : number(book, c));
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
    for (const QString &t : {u"datalar"_s, u"sipana"_s, u"irsana"_s})
        keys << header(t, u"evr"_s);
    for (const QString &t : {u"detay"_s, u"sipdetay"_s, u"irsdetay"_s, u"uretim"_s, u"barkod"_s})
        keys << number(t, u"evr"_s);
    for (const QString &t : {u"evraklar"_s, u"masrafhareketi"_s, u"arac_operasyon"_s, u"arachareket"_s}) {
        const QString where = t == u"arac_operasyon"_s ? otherThanVoucherHeaders : QString();
        keys << number(t, u"fatura_kno"_s, where);
        lines << number(t, u"faturad_kno"_s, where);
    }
    keys << number(u"arac_nakliye"_s, u"ftkno"_s) << number(u"yazarkasa"_s, u"fkno"_s);
    // The rows an invoice's postings write name it "FTR-<key>", and its cancel takes them by that
    // name: a posting that makes no invoice of its own may keep one too.
    for (const auto &[t, column] : {std::pair {u"evraklar"_s, u"fisno"_s},
                                    {u"kasa"_s, u"evrak no"_s},
                                    {u"dolar"_s, u"evrak no"_s},
                                    {u"euro"_s, u"evrak no"_s},
                                    {u"bankahareket"_s, u"evrakno"_s},
                                    {u"evrakstok"_s, u"fisno"_s},
                                    {u"depohareket"_s, u"evrakno"_s},
                                    {u"arachareket"_s, u"fis"_s},
                                    {u"masrafhareketi"_s, u"fisno"_s},
                                    {u"personelhareket"_s, u"fis"_s}})
        keys << codeField(t, column, 1, u"\"%1\" LIKE 'FTR-%'"_s.arg(column));
    lines << number(u"arac_nakliye"_s, u"ftdkno"_s);
    for (const QString &t : {u"sipdetay"_s, u"irsdetay"_s, u"uretim"_s, u"barkod"_s})
        lines << number(t, u"kno"_s);
    // An invoice line keeps its id as text.
    lines << text(u"detay"_s, u"evrak"_s);

    QList<CounterDeclaration> c = {
        kno(u"mhkno"_s, postings),
        // Every staff posting, the allowance and a shift's shares included, is numbered from mhkno: a
        // second series into its columns would meet it, and a delete by number would take both.
        // Nothing draws here any more.
        kno(u"perkno"_s, {}),
        // The places beside these counters' own rows keep posting numbers: each is read where its own
        // saves write it. An installment sale's goods and down payment rows number from ghkno.
        kno(u"ghkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 3, u"belge LIKE '_-TK-%'"_s)}),
        // An account's cheque series and a late shift line's cheque keep the paper's number in their
        // ledger row, whose code ends in 0 where a cheque entry's ends in its posting. Their paper's
        // row keeps it too, where a cheque entry's paper keeps its posting, and is not read.
        kno(u"cekkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 4, u"belge LIKE '_-ÇK-%-0'"_s)}),
        // A late shift line's card collection, its ledger row marked 007.
        kno(u"bhkno"_s, {codeField(u"evraklar"_s, u"belge"_s, 8, u"belge LIKE 'G-NK-%-007-0-%'"_s)}),
        // A late shift line's expense row keeps the line's posting number, from mhkno, as a cash expense
        // payment's does; nothing draws here any more.
        kno(u"maskno"_s, {}),
        kno(u"gskno"_s, {keyed(u"tislem"_s, u"kno"_s)}),
        // An installment sale's number and its installments'; its goods rows repeat the sale's.
        kno(u"takskno"_s,
            {codeField(u"evraklar"_s, u"belge"_s, 8, u"belge LIKE 'Ç-TK-%'"_s), number(u"taksit"_s, u"kno"_s),
             number(u"taksitler"_s, u"kno"_s), number(u"taksitana"_s, u"kno"_s)}),
        kno(u"ftkno"_s, keys),
        kno(u"ftdkno"_s, lines),
        // The last number typed on an order and a dispatch note, proposed plus one; a bus trip
        // voucher (its header, its office rows of `ozet` and its vehicle rows coded "SFR-n") and a
        // contract job (`barkasa` rows of `islem` "-", its reservations in `pkasa`) draw their
        // numbers after the dispatch note's.
        // A dispatch note keeps the invoice number typed on it in `no`, its own number as text in `nad`.
        kno(u"d1kno"_s, {number(u"sipana"_s, u"no"_s)}),
        kno(u"d2kno"_s, {number(u"irsana"_s, u"no"_s)}),
        kno(u"d3kno"_s,
            {text(u"irsana"_s, u"nad"_s), text(u"arac_operasyon"_s, u"fis"_s, u"bit_saat = '-'"_s),
             codeField(u"arachareket"_s, u"fis"_s, 1, u"fis LIKE 'SFR-%'"_s),
             number(u"ozet"_s, u"evr"_s, u"kno >= 1"_s), number(u"barkasa"_s, u"kno"_s, u"islem = '-'"_s),
             number(u"pkasa"_s, u"evr"_s, u"vardiye = '-'"_s)}),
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
    // A shift's number keys every row of the shift: beside a transport firm's work orders in
    // `satana` (no `durum`), beside a bus trip voucher's office rows in `ozet` (`kno` from 1), and as
    // text on its cash desk's rows in `pkasa`.
    QList<Place> shifts;
    for (const QString &t : {u"satdetay"_s, u"totana"_s, u"totdetay"_s, u"serdetay"_s})
        shifts << number(t, u"evr"_s);
    shifts << number(u"satana"_s, u"evr"_s, u"COALESCE(durum, '') <> ''"_s)
           << number(u"ozet"_s, u"evr"_s, u"COALESCE(kno, 0) < 1"_s)
           << text(u"pkasa"_s, u"belge"_s, cashDeskRows);
    // A pump's number is its nozzles' too; a ticket office keeps its fee where a pump keeps its
    // number.
    return {
        pkno(u"pkno"_s, {header(u"pompaana"_s, u"kno"_s, u"kod = '0'"_s), number(u"tabanca"_s, u"kno"_s)}),
        // A meter reading names its nozzle by number.
        pkno(u"tbkno"_s, {header(u"tabanca"_s, u"evr"_s), text(u"totdetay"_s, u"belge"_s)}),
        pkno(u"vkno"_s, {header(u"vardiye"_s, u"kno"_s)}),
        pkno(u"tkno"_s, {header(u"tankana"_s, u"kno"_s)}),
        pkno(u"tdkno"_s, {number(u"totdetay"_s, u"kno"_s), number(u"totana"_s, u"kno"_s)}),
        pkno(u"satdkno"_s, {number(u"satdetay"_s, u"kno"_s), number(u"serdetay"_s, u"kno"_s)}),
        pkno(u"satakno"_s, shifts),
        pkno(u"avkno"_s, shifts),
        pkno(u"takno"_s, {}),
        pkno(u"sonfis"_s, {}),
    };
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
    // The largest number counted leaves room for the draws after it.
    const qint64 limit = largestTakenNumber(db);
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
        const QVariant &max = r.first().value(2);
        const QString stored
            = max.typeId() == QMetaType::Double ? QString::number(max.toDouble(), 'f', 0) : max.toString();
        // A text a column holds that is no number is none.
        const QString digits
            = highest ? QString::number(highest->wholePart()) : digitsIn(stored.section(u'.', 0, 0));
        if (!r.first().value(2).isNull() && !digits.isEmpty() && (!highest || highest->wholePart() > limit))
            out->outOfRange(digits, p);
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

QStringList countersSharingPlaces()
{
    // One series under two names: the open shift's number is the one last handed out.
    const auto oneSeries = [](const CounterDeclaration &a, const CounterDeclaration &b) {
        return a.table == u"pkno"_s && b.table == u"pkno"_s
            && QSet<QString> {a.name, b.name} == QSet<QString> {u"satakno"_s, u"avkno"_s};
    };
    const auto fieldOf = [](const Place &p) { return p.kind == Place::CodeField ? p.field : -1; };
    QStringList out;
    const QList<CounterDeclaration> &all = declaredCounters();
    for (qsizetype i = 0; i < all.size(); ++i)
        for (qsizetype j = i + 1; j < all.size(); ++j) {
            if (oneSeries(all[i], all[j]))
                continue;
            for (const Place &p : all[i].places)
                for (const Place &q : all[j].places) {
                    // Rows told apart by their own conditions hold one series each.
                    const bool toldApart = !p.where.isEmpty() && !q.where.isEmpty()
                        && (p.where != q.where || p.params != q.params);
                    if (p.table.compare(q.table, Qt::CaseInsensitive) != 0
                        || p.column.compare(q.column, Qt::CaseInsensitive) != 0 || fieldOf(p) != fieldOf(q)
                        || toldApart)
                        continue;
                    const QString where = fieldOf(p) < 0
                        ? u"%1.%2"_s.arg(p.table, p.column)
                        : u"%1.%2 (%3. alan)"_s.arg(p.table, p.column).arg(fieldOf(p) + 1);
                    out << u"%1 ve %2 sayaçları %3 yerine numara veriyor"_s.arg(all[i].name, all[j].name,
                                                                                where);
                }
        }
    return out;
}

qint64 largestCounterNumber(const Database &db)
{
    const qint64 units = db.dialect().moneyLimitUnits();
    return (units > 0 ? units : std::numeric_limits<qint64>::max()) / Money::Scale;
}

QString counterViewRefusal(const QString &table)
{
    return u"%1 bir tablo değil, bir görünüm (view); numaralar ondan alınamaz. Görünüm kaldırılıp "
           u"güncelleme yeniden yapılmalı."_s.arg(table);
}

qint64 largestTakenNumber(const Database &db)
{
    // A thousand million numbers after it: a firm's postings of many lifetimes.
    constexpr qint64 room = 1'000'000'000;
    return largestCounterNumber(db) - room;
}

bool isCounterTable(const QString &table)
{
    return table.compare(u"kno"_s, Qt::CaseInsensitive) == 0
        || table.compare(u"pkno"_s, Qt::CaseInsensitive) == 0;
}

NumberInUse lastNumberInUse(const QList<Database> &databases, const CounterDeclaration &counter)
{
    NumberInUse out;
    for (const Database &db : databases)
        for (const Place &p : counter.places) {
            Highest h;
            readPlace(db, p, &h);
            if (!h.error.isEmpty()) {
                out.error = u"%1 tablosunun %2 sütunu okunamadı: %3"_s.arg(p.table, p.column, h.error);
                return out;
            }
            out.value = std::max(out.value, h.value);
        }
    return out;
}

namespace {

// The last number in use of each declared counter of `counters`, in the database and those of
// `sharers`; a counter whose places hold none is left out. A number left out as too large is told
// once with its place, whichever counters read it.
struct InUse
{
    QHash<QString, qint64> highest;
    QStringList notes;
    QString refusal;
};
InUse numbersInUse(const Database &db, const Table &counters, const QList<CounterSharer> &sharers)
{
    InUse out;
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
    // The numbers left out, each with the counters that read it.
    QList<std::pair<QString, QStringList>> leftOut;
    for (const Column &c : counters.columns) {
        if (c.type.type != ColumnType::Money)
            continue;
        const CounterDeclaration *declared = declaredCounter(counters.name, c.name);
        if (!declared) {
            unknown << c.name;
            continue;
        }
        qint64 highest = 0;
        bool any = false;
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
                if (!h.beyond.isEmpty()) {
                    const QString what = u"%1 içindeki %2 numarası%3"_s.arg(h.beyondPlace, h.beyond, where);
                    auto found = std::find_if(leftOut.begin(), leftOut.end(),
                                              [&](const auto &l) { return l.first == what; });
                    if (found == leftOut.end())
                        leftOut.append({what, {c.name}});
                    else if (!found->second.contains(c.name))
                        found->second << c.name;
                }
                anyRow = anyRow || h.anyRow;
                any = any || h.value > 0;
                highest = std::max(highest, h.value);
            }
        }
        if (any)
            out.highest.insert(c.name, highest);
    }
    for (const auto &[what, names] : leftOut)
        out.notes
            << u"%1 tablosunun %2 %3: %4 hesaba katılmadı; sayaç ondan sonra numara veremezdi (en büyük "
               u"numara %5)."_s.arg(counters.name, names.join(u", "_s),
                                    names.size() > 1 ? u"sayaçları"_s : u"sayacı"_s, what,
                                    QString::number(largestCounterNumber(db)));
    if (anyRow && !unknown.isEmpty())
        out.refusal
            = u"%1 sayaçlarının numaralarının hangi tablolarda tutulduğu bilinmiyor; ilk değerlerinden "
              u"başlasalardı firmanın kayıtlarındaki numaraları yeniden verebilirlerdi."_s.arg(
                  unknown.join(u", "_s));
    return out;
}

// Rows that share a number where one number names one row (legacy cards numbered alike): told with
// how many and where, since a correction or a delete by the number would reach them all.
QStringList numbersSharedByRows(const Database &db, const Table &counters, QString *error)
{
    QStringList out;
    QSet<QString> seen;
    const Dialect &dl = db.dialect();
    for (const CounterDeclaration &c : declaredCounters()) {
        if (c.table.compare(counters.name, Qt::CaseInsensitive) != 0)
            continue;
        for (const Place &p : c.places) {
            const QString where = p.table + u'.' + p.column + u'|' + p.where;
            if (!p.oneRow || seen.contains(where) || !dl.tableExists(db, p.table)
                || !hasColumn(db, p.table, p.column))
                continue;
            seen << where;
            const QString column = dl.quote(p.column);
            const Rows r = db.rows(
                u"SELECT %1, COUNT(*) FROM %2 WHERE %1 IS NOT NULL%3 GROUP BY %1 "
                u"HAVING COUNT(*) > 1 ORDER BY %1"_s.arg(
                    column, dl.quote(p.table), p.where.isEmpty() ? QString() : u" AND (%1)"_s.arg(p.where)),
                p.params);
            if (!r.ok()) {
                *error = r.error;
                return {};
            }
            if (r.isEmpty())
                continue;
            QStringList shared;
            for (qsizetype i = 0; i < r.size() && i < 10; ++i)
                shared << u"%1 (%2 satır)"_s.arg(ToMoney(r[i].value(0)).wholePart())
                              .arg(r[i].value(1).toLongLong());
            if (r.size() > 10)
                shared << u"ve %1 numara daha"_s.arg(r.size() - 10);
            out << u"%1 tablosunun %2 sütununda %3 numara birden çok satırda: %4. Bir numara tek satırı "
                   u"göstermeli; bu satırların düzeltmesi ve silinmesi hepsine birden ulaşır, fazlaları "
                   u"ayrılmalı."_s.arg(p.table, p.column)
                       .arg(r.size())
                       .arg(shared.join(u", "_s));
        }
    }
    return out;
}

// The seed row with each counter at the last number in use where that is past its seed.
QVariantMap startRow(const Table &counters, const InUse &inUse)
{
    QVariantMap row = counters.seedRows.value(0);
    for (auto it = inUse.highest.cbegin(); it != inUse.highest.cend(); ++it)
        if (it.value() > ToMoney(row.value(it.key())).wholePart())
            row.insert(it.key(), QVariant::fromValue(Money::fromInt(it.value())));
    return row;
}

} // namespace

CounterStart countersPastNumbersInUse(const Database &db, const Table &counters,
                                      const QList<CounterSharer> &sharers)
{
    CounterStart out;
    out.row = counters.seedRows.value(0);
    if (!isCounterTable(counters.name))
        return out;
    const InUse inUse = numbersInUse(db, counters, sharers);
    out.notes = inUse.notes;
    out.refusal = inUse.refusal;
    out.row = startRow(counters, inUse);
    return out;
}

CounterStart countersMadeWhole(const Database &db, const Table &counters, const QList<CounterSharer> &sharers)
{
    CounterStart out;
    if (!isCounterTable(counters.name))
        return out;
    const Dialect &dl = db.dialect();
    if (dl.isView(db, counters.name)) {
        out.refusal = counterViewRefusal(counters.name);
        return out;
    }
    QStringList names, quoted;
    for (const Column &c : counters.columns) {
        if (!hasColumn(db, counters.name, c.name)) {
            out.refusal = missingColumnText(counters.name, c.name);
            return out;
        }
        names << c.name;
        quoted << dl.quote(c.name);
    }
    // Taken before the places are read: a draw in flight ends first, the next waits for the commit.
    const QString taken = db.engine() == Engine::PostgreSQL ? u" FOR UPDATE"_s : QString();
    const Rows rows
        = db.rows(u"SELECT %1 FROM %2%3"_s.arg(quoted.join(u", "_s), dl.quote(counters.name), taken));
    if (!rows.ok()) {
        out.refusal = rows.error;
        return out;
    }
    const InUse inUse = numbersInUse(db, counters, sharers);
    if (!inUse.refusal.isEmpty()) {
        out.refusal = inUse.refusal;
        return out;
    }
    out.notes = inUse.notes;
    QString unread;
    out.notes += numbersSharedByRows(db, counters, &unread);
    if (!unread.isEmpty()) {
        out.refusal = unread;
        return out;
    }
    const QVariantMap start = startRow(counters, inUse);
    if (rows.isEmpty()) {
        out.row = start;
        out.refusal = db.insertRow(counters, start).error;
        return out;
    }
    // Rows that differ beyond their counters: which one postings meant cannot be told.
    QVariantMap row;
    for (int i = 0; i < names.size(); ++i) {
        const Column &c = counters.columns[i];
        const bool counter = c.type.type == ColumnType::Money;
        std::optional<qint64> kept;
        QStringList fractions;
        for (const Row &r : rows) {
            const QVariant v = r.value(i);
            if (!counter) {
                if (!row.contains(c.name))
                    row.insert(c.name, v);
                else if (row.value(c.name).toString() != v.toString()) {
                    out.refusal
                        = u"%1 tablosunda %2 satır var ve %3 sütunları farklı; numaraların hangisinden "
                          u"alınacağı bilinemediği için tek satıra indirilemedi. Fazla satırlar silinip "
                          u"güncelleme yeniden yapılmalı."_s.arg(counters.name)
                              .arg(rows.size())
                              .arg(c.name);
                    return out;
                }
            } else if (const std::optional<Money> m = Money::fromVariant(v)) {
                kept = kept ? std::max(*kept, m->wholePart()) : m->wholePart();
                // Proposed plus one, a fraction would go on in every number after it.
                if (m->units() % Money::Scale != 0)
                    fractions << m->toPlainString();
            }
        }
        if (!counter)
            continue;
        // Raised past the numbers in use, never lowered; an empty one made as a table made again.
        const qint64 made
            = kept ? std::max(*kept, inUse.highest.value(c.name)) : ToMoney(start.value(c.name)).wholePart();
        row.insert(c.name, QVariant::fromValue(Money::fromInt(made)));
        if (!kept)
            out.notes << u"%1 tablosunun %2 sayacı boştu; %3 yapıldı."_s.arg(counters.name, c.name).arg(made);
        else if (!fractions.isEmpty())
            out.notes << u"%1 tablosunun %2 sayacı tam sayı değildi (%3); %4 yapıldı."_s
                             .arg(counters.name, c.name, fractions.join(u", "_s))
                             .arg(made);
        else if (made > *kept)
            out.notes
                << u"%1 tablosunun %2 sayacı kullanılan numaraların gerisindeydi; %3 yerine %4 yapıldı."_s
                       .arg(counters.name, c.name)
                       .arg(*kept)
                       .arg(made);
    }
    out.row = row;
    if (rows.size() == 1) {
        QStringList sets;
        QVariantList params;
        for (int i = 0; i < names.size(); ++i)
            if (counters.columns[i].type.type == ColumnType::Money
                && Money::fromVariant(rows.first().value(i)) != Money::fromVariant(row.value(names[i]))) {
                sets << u"%1 = ?"_s.arg(quoted[i]);
                params << row.value(names[i]);
            }
        if (!sets.isEmpty())
            out.refusal
                = db.exec(u"UPDATE %1 SET %2"_s.arg(dl.quote(counters.name), sets.join(u", "_s)), params)
                      .error;
        return out;
    }
    out.notes << u"%1 tablosunun %2 satırı, her sayacın en büyüğüyle tek satır yapıldı."_s.arg(counters.name)
                     .arg(rows.size());
    if (const ExecResult emptied = db.exec(u"DELETE FROM %1"_s.arg(dl.quote(counters.name))); !emptied) {
        out.refusal = emptied.error;
        return out;
    }
    out.refusal = db.insertRow(counters, row).error;
    return out;
}

} // namespace zepo::schema
