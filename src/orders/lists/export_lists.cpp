#include "orders/lists/export_lists.h"

#include "core/db/params.h"
#include "orders/lists/outside_rows.h"

#include <QSet>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

const QString none = u"-"_s;

QVariant money(Money m)
{
    return QVariant::fromValue(m);
}

QString dateText(const QDate &day)
{
    return day.toString(u"dd.MM.yyyy"_s);
}

struct StockCard
{
    QVariant barcode; // barkod5, NULL when never set
    QString name, group; // stokismi, grubu4
};

// The stock cards of the given codes and names, each looked up by code first, then by name.
class StockCards
{
public:
    StockCards(const Database &firm, const QSet<QString> &codes, const QSet<QString> &names)
    {
        load(firm, u"stokkodu"_s, codes, m_byCode);
        load(firm, u"stokismi"_s, names, m_byName);
    }
    const StockCard *find(const QString &code, const QString &name) const
    {
        if (auto it = m_byCode.constFind(code); it != m_byCode.cend())
            return &*it;
        if (auto it = m_byName.constFind(name); it != m_byName.cend())
            return &*it;
        return nullptr;
    }
    // The card's barkod5, or its name's first 20 characters; `own` cut to 20 without a card.
    QString codeOf(const QString &code, const QString &name, const QString &own) const
    {
        const StockCard *card = find(code, name);
        if (!card)
            return own.left(20);
        return card->barcode.isNull() ? card->name.left(20) : card->barcode.toString();
    }

private:
    static void load(const Database &firm, const QString &column, const QSet<QString> &keys,
                     QHash<QString, StockCard> &into)
    {
        if (keys.isEmpty())
            return;
        QVariantList params(keys.begin(), keys.end());
        const QString marks = QStringList(params.size(), u"?"_s).join(u", "_s);
        const Rows rows
            = firm.rows(u"SELECT %1, barkod5, stokismi, grubu4 FROM stok WHERE %1 IN (%2) ORDER BY id"_s.arg(
                            column, marks),
                        params);
        for (const Row &r : rows)
            if (!into.contains(r.value(0).toString()))
                into.insert(r.value(0).toString(),
                            {r.value(1), r.value(2).toString(), r.value(3).toString()});
    }
    QHash<QString, StockCard> m_byCode, m_byName;
};

// Account codes of the invoices, once per account and title.
class AccountCodes
{
public:
    AccountCodes(const Database &shared, ExportList list)
        : m_shared(shared)
        , m_list(list)
    {
    }
    QString of(const QString &account, const QString &title)
    {
        const QString key = account + QChar(0) + title;
        if (auto it = m_codes.constFind(key); it != m_codes.cend())
            return *it;
        const QString code = AccountingCodeOf(m_shared, account, title)
                                 .value_or(m_list == ExportList::Jump ? none : title.left(20));
        m_codes.insert(key, code);
        return code;
    }

private:
    const Database &m_shared;
    ExportList m_list;
    QHash<QString, QString> m_codes;
};

ReportRows slipLists(const Database &firm, const Database &shared, ExportList list,
                     const QList<FirmTotal> &titles, const QDate &d1, const QDate &d2,
                     const QString &lucaDescription)
{
    ReportRows out;
    const QVariantList period = dayRange(d1, d2).params();
    const Rows rows = firm.rows(
        u"SELECT d.firma, d.m_kod, d.seri, d.fatno, d.tarih, d.evr, y.ykfis, y.ykno, "
        "y.skod, y.sad, y.mik, y.fiy, y.tut, y.tarih FROM datalar d JOIN yazarkasa y "
        "ON y.fkno = d.evr WHERE %1 ORDER BY d.tarih, d.id, y.id"_s.arg(DayRange::condition(u"d.tarih"_s)),
        period);
    // The discount of an invoice's first line named like the slip's item.
    const Rows lines = list == ExportList::Luca
        ? firm.rows(u"SELECT l.evr, l.sad, l.isk FROM detay l JOIN datalar d ON d.evr = l.evr WHERE %1 "
                    "ORDER BY l.id"_s.arg(DayRange::condition(u"d.tarih"_s)),
                    period)
        : Rows();
    if (!rows.ok() || !lines.ok()) {
        out.error = rows.ok() ? lines.error : rows.error;
        return out;
    }
    QHash<QString, Money> discounts;
    for (const Row &l : lines) {
        const QString key = ToMoney(l.value(0)).toPlainString() + QChar(0) + l.value(1).toString();
        if (!discounts.contains(key))
            discounts.insert(key, ToMoney(l.value(2)));
    }
    QHash<QString, QList<const Row *>> byTitle;
    QSet<QString> codes, names;
    for (const Row &r : rows) {
        byTitle[r.value(0).toString()] << &r;
        codes.insert(r.value(8).toString());
        names.insert(r.value(9).toString());
    }
    const StockCards cards(firm, codes, names);
    AccountCodes accounts(shared, list);
    const Money divisor = ToMoney(u"1.2"_s);
    for (const FirmTotal &t : titles) {
        for (const Row *r : byTitle.value(t.title)) {
            const QString title = r->value(0).toString(), series = r->value(2).toString(),
                          number = r->value(3).toString(), item = r->value(9).toString();
            const QString account = accounts.of(r->value(1).toString(), title);
            const QString stockCode = cards.codeOf(r->value(8).toString(), item, item);
            const Money amount = ToMoney(r->value(12));
            QVariantMap row {
                {u"sad"_s, stockCode}, {u"mad"_s, account},  {u"pmp"_s, none},
                {u"tbn"_s, none},      {u"skod"_s, none},    {u"mik"_s, money(ToMoney(r->value(10)))},
                {u"sira"_s, 0},        {u"vardiye"_s, none}, {u"nislem"_s, none}};
            if (list == ExportList::Mikro) {
                const Money net = amount / divisor;
                row.insert({{u"fis"_s, r->value(6).toString()},
                            {u"mkod"_s, r->value(7).toString()},
                            {u"tut"_s, money(net)},
                            {u"fiy"_s, money(amount - net)},
                            {u"islem"_s, series + u"-"_s + number},
                            {u"ack"_s, none},
                            {u"tarih"_s, r->value(13).toDate()},
                            {u"pkod"_s, u"0"_s},
                            {u"pad"_s, u"0"_s}});
            } else {
                const StockCard *card = cards.find(r->value(8).toString(), item);
                const QString lineKey = ToMoney(r->value(5)).toPlainString() + QChar(0) + item;
                row.insert({{u"fis"_s, u"0"_s},
                            {u"mkod"_s, dateText(r->value(13).toDate()) + u" "_s + r->value(7).toString()},
                            {u"tut"_s, money(discounts.value(lineKey))},
                            {u"fiy"_s, money(ToMoney(r->value(11)))},
                            {u"islem"_s, card && !card->group.isEmpty() ? card->group : none},
                            {u"ack"_s, lucaDescription},
                            {u"tarih"_s, dateText(r->value(4).toDate())},
                            {u"pkod"_s, number},
                            {u"pad"_s, series}});
            }
            out.rows << row;
        }
    }
    return out;
}

ReportRows jumpList(const Database &firm, const Database &shared, const QDate &d1, const QDate &d2)
{
    ReportRows out;
    const Rows rows = firm.rows(
        u"SELECT d.firma, d.m_kod, d.seri, d.fatno, d.tarih, d.m_firma, d.m_vda, d.m_vno, "
        "l.skod, l.sad, l.miktar, l.tutar, l.fiyat FROM datalar d JOIN detay l "
        "ON l.evr = d.evr WHERE %1 ORDER BY d.tarih, d.id, l.id"_s.arg(DayRange::condition(u"d.tarih"_s)),
        dayRange(d1, d2).params());
    out.error = rows.error;
    QSet<QString> codes, names;
    for (const Row &r : rows) {
        codes.insert(r.value(8).toString());
        names.insert(r.value(9).toString());
    }
    const StockCards cards(firm, codes, names);
    AccountCodes accounts(shared, ExportList::Jump);
    for (const Row &r : rows) {
        const QString own = r.value(8).toString();
        const QString stockCode = cards.codeOf(own, r.value(9).toString(), own);
        out.rows << QVariantMap {
            {u"fis"_s, u"0"_s},
            {u"mkod"_s, accounts.of(r.value(1).toString(), r.value(0).toString())},
            {u"mad"_s, r.value(5).toString()},
            {u"pmp"_s, r.value(6).toString()},
            {u"tbn"_s, r.value(7).toString()},
            {u"sad"_s, r.value(9).toString()},
            {u"skod"_s, stockCode.isEmpty() ? none : stockCode},
            {u"mik"_s, money(ToMoney(r.value(10)))},
            {u"tut"_s, money(ToMoney(r.value(11)))},
            {u"fiy"_s, money(ToMoney(r.value(12)))},
            {u"islem"_s, none},
            {u"sira"_s, 0},
            {u"vardiye"_s, none},
            {u"nislem"_s, none},
            {u"ack"_s, none},
            {u"tarih"_s, dateText(r.value(4).toDate())},
            {u"pkod"_s, r.value(2).toString() + r.value(3).toString()},
            {u"pad"_s, u"0"_s},
        };
    }
    return out;
}

} // namespace

QString LucaDescription(const QHash<QString, QString> &branchTexts, const QString &firmBranch)
{
    return branchTexts.value(firmBranch, u"Akaryakıt Mal Satış Faturası"_s);
}

ReportRows ExportListRows(const Database &firm, const Database &shared, ExportList list,
                          const QList<FirmTotal> &titles, const QDate &d1, const QDate &d2,
                          const QString &lucaDescription)
{
    if (titles.isEmpty())
        return {};
    return list == ExportList::Jump ? jumpList(firm, shared, d1, d2)
                                    : slipLists(firm, shared, list, titles, d1, d2, lucaDescription);
}

} // namespace zepo::orders
