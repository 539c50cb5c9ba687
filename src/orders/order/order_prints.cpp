#include "orders/order/order_prints.h"

#include "core/dialogs.h"
#include "core/reports/report_engine.h"
#include "lookups/list_query.h"

#include <QHash>

using namespace Qt::StringLiterals;

namespace zepo::orders {

namespace {

const QString reportTable = u"hfat"_s;

QVariant amount(Money value)
{
    return value.toPlainString();
}

// Every column the document print does not fill with a value of its own.
QVariantMap blankRow()
{
    QVariantMap row;
    for (const char *text : {"mkod", "mad", "madres", "mvda", "mvno", "fadres", "fvda", "fvno", "tarih",
                             "seri", "no", "kalite", "kap", "hal", "yanliz"})
        row.insert(QString::fromLatin1(text), u"0"_s);
    for (const char *number : {"parca", "mik", "fiy", "isk", "kdv", "tutar", "toplam", "iskf", "aratop",
                               "kdvf", "gtop", "rhmi", "rhfiyat", "rhtutar"})
        row.insert(QString::fromLatin1(number), amount(Money()));
    row.insert(u"fad"_s, u"-"_s);
    row.insert(u"fkod"_s, u"-"_s);
    return row;
}

QVariantMap accountRow(const Order &order, const OrderPrintExtras &extras)
{
    const OrderHeader &h = order.header;
    QVariantMap row = blankRow();
    row.insert(u"mkod"_s, h.accountCode);
    row.insert(u"mad"_s, h.title);
    row.insert(u"madres"_s, h.address + u" /"_s + h.city);
    row.insert(u"mvda"_s, h.taxOffice);
    row.insert(u"mvno"_s, h.taxNumber);
    row.insert(u"fadres"_s, extras.phone);
    row.insert(u"fvda"_s, extras.workPhone);
    row.insert(u"fvno"_s, extras.mobilePhone);
    row.insert(u"tarih"_s, h.date);
    row.insert(u"seri"_s, h.series);
    row.insert(u"no"_s, h.number);
    row.insert(u"parca"_s, amount(extras.balance + order.totals.grandTotal));
    return row;
}

QList<OrderLine> printedLines(const Order &order)
{
    QList<OrderLine> lines;
    for (const OrderLine &l : order.lines)
        if (!l.code.trimmed().isEmpty())
            lines << l;
    return lines;
}

struct RecipePart
{
    QString code, name;
    Money perUnit;
};

struct StockCard
{
    QString name;
    Money onHand;
};

// The recipes of `codes`, each in the order its components were entered.
QHash<QString, QList<RecipePart>> recipesOf(const Database &firm, const QStringList &codes, QString *error)
{
    QHash<QString, QList<RecipePart>> recipes;
    *error = lookups::readForCodes(
        firm, u"SELECT skod, kod, ad, miktar FROM uretim WHERE skod IN (%1) ORDER BY skod, kno"_s, codes,
        [&](const Row &r) {
            recipes[r.value(0).toString()]
                << RecipePart {r.value(1).toString(), r.value(2).toString(), ToMoney(r.value(3))};
        });
    return recipes;
}

QHash<QString, StockCard> cardsOf(const Database &firm, const QStringList &codes, QString *error)
{
    QHash<QString, StockCard> cards;
    *error = lookups::readForCodes(
        firm,
        u"SELECT stokkodu, stokismi, %1 FROM stok WHERE stokkodu IN (%2)"_s.arg(
            firm.dialect().quote(u"kalan mik"_s), u"%1"_s),
        codes, [&](const Row &r) {
            if (!cards.contains(r.value(0).toString()))
                cards.insert(r.value(0).toString(), {r.value(1).toString(), ToMoney(r.value(2))});
        });
    return cards;
}

QStringList componentCodes(const QHash<QString, QList<RecipePart>> &recipes)
{
    QStringList codes;
    for (const QList<RecipePart> &parts : recipes)
        for (const RecipePart &p : parts)
            codes << p.code;
    return codes;
}

bool print(const Session &session, const QString &report, const OrderReportRows &built)
{
    if (!built.error.isEmpty()) {
        say(built.error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    return !built.rows.isEmpty()
        && reports::PrintReportRows(session.firmName, report, reportTable, built.rows);
}

} // namespace

QList<QVariantMap> OrderPrintRows(const Order &order, const OrderPrintExtras &extras)
{
    QVariantMap header = accountRow(order, extras);
    const invoices::OrderTotals &t = order.totals;
    header.insert(u"fad"_s, extras.note);
    header.insert(u"yanliz"_s, extras.note.left(120));
    header.insert(u"toplam"_s, amount(t.gross));
    header.insert(u"iskf"_s, amount(t.discount));
    header.insert(u"aratop"_s, amount(t.net));
    header.insert(u"kdvf"_s, amount(t.vat));
    header.insert(u"gtop"_s, amount(t.grandTotal));
    QList<QVariantMap> rows;
    for (const OrderLine &l : printedLines(order)) {
        QVariantMap row = header;
        row.insert(u"fkod"_s, l.unit);
        row.insert(u"skod"_s, l.code);
        row.insert(u"sad"_s, l.name);
        row.insert(u"mik"_s, amount(l.quantity));
        row.insert(u"fiy"_s, amount(l.price));
        row.insert(u"isk"_s, amount(l.discount));
        row.insert(u"kdv"_s, amount(l.vat));
        row.insert(u"tutar"_s, amount(l.amount));
        rows << row;
    }
    return rows;
}

OrderReportRows OrderComponentStockRows(const Database &firm, const Order &order,
                                        const OrderPrintExtras &extras)
{
    OrderReportRows out;
    const QList<OrderLine> lines = printedLines(order);
    QStringList codes;
    for (const OrderLine &l : lines)
        codes << l.code;
    const QHash<QString, QList<RecipePart>> recipes = recipesOf(firm, codes, &out.error);
    if (!out.error.isEmpty())
        return out;
    const QHash<QString, StockCard> cards = cardsOf(firm, codes + componentCodes(recipes), &out.error);
    if (!out.error.isEmpty())
        return out;
    const QVariantMap header = accountRow(order, extras);
    const auto onHand = [&](const QString &code, Money otherwise) {
        const auto card = cards.constFind(code);
        return card == cards.cend() ? otherwise : card->onHand;
    };
    for (const OrderLine &l : lines) {
        const QList<RecipePart> parts = recipes.value(l.code);
        if (parts.isEmpty()) {
            QVariantMap row = header;
            row.insert(u"skod"_s, l.code);
            row.insert(u"sad"_s, l.name);
            row.insert(u"mik"_s, amount(l.quantity));
            row.insert(u"fiy"_s, amount(onHand(l.code, Money())));
            out.rows << row;
            continue;
        }
        for (const RecipePart &p : parts) {
            QVariantMap row = header;
            row.insert(u"skod"_s, p.code);
            row.insert(u"sad"_s, p.name);
            row.insert(u"mik"_s, amount(p.perUnit * l.quantity));
            row.insert(u"fiy"_s, amount(onHand(p.code, l.price)));
            out.rows << row;
        }
    }
    return out;
}

OrderReportRows OpenOrdersStockRows(const Database &firm, OrderDirection direction)
{
    OrderReportRows out;
    const Dialect &d = firm.dialect();
    // The lines keep their side as "ALINAN" or "VERİLEN".
    const Rows ordered
        = firm.rows(u"SELECT skod, %1 FROM sipdetay WHERE %2 = ? AND skod IS NOT NULL "
                    "GROUP BY skod ORDER BY skod"_s.arg(d.sumMoney(u"miktar"_s), d.left(u"b1"_s, u"1"_s)),
                    {direction == OrderDirection::Received ? u"A"_s : u"V"_s});
    if (!ordered.ok()) {
        out.error = ordered.error;
        return out;
    }
    QStringList codes;
    for (const Row &r : ordered)
        if (!r.value(0).toString().trimmed().isEmpty())
            codes << r.value(0).toString();
    const QHash<QString, QList<RecipePart>> recipes = recipesOf(firm, codes, &out.error);
    if (!out.error.isEmpty())
        return out;
    const QHash<QString, StockCard> cards = cardsOf(firm, codes + componentCodes(recipes), &out.error);
    if (!out.error.isEmpty())
        return out;
    const auto row = [&](const QString &itemCode, const QString &cardCode, Money quantity) {
        QVariantMap r = blankRow();
        const auto card = cards.constFind(cardCode);
        r.insert(u"skod"_s, itemCode);
        r.insert(u"sad"_s, card == cards.cend() ? cardCode : card->name);
        r.insert(u"mik"_s, amount(quantity));
        r.insert(u"fiy"_s, amount(card == cards.cend() ? Money() : card->onHand));
        return r;
    };
    for (const Row &r : ordered) {
        const QString code = r.value(0).toString();
        if (code.trimmed().isEmpty())
            continue;
        const Money total = ToMoney(r.value(1));
        const QList<RecipePart> parts = recipes.value(code);
        if (parts.isEmpty())
            out.rows << row(code, code, total);
        for (const RecipePart &p : parts)
            out.rows << row(code, p.code, p.perUnit * total);
    }
    return out;
}

bool PrintOrder(const Session &session, const Order &order, const OrderPrintExtras &extras)
{
    if (session.rightReports != 1)
        return false;
    return print(session, u"siparis"_s, {OrderPrintRows(order, extras), {}});
}

bool PrintOrderComponentStock(const Session &session, const Order &order, const OrderPrintExtras &extras)
{
    if (session.rightReports != 1)
        return false;
    return print(session, u"spstok"_s, OrderComponentStockRows(session.firmConnection, order, extras));
}

bool PrintOpenOrdersStockStatus(const Session &session, OrderDirection direction)
{
    if (session.rightReports != 1 || session.firmLocked == 1)
        return false;
    return print(session, u"spstoktum"_s, OpenOrdersStockRows(session.firmConnection, direction));
}

} // namespace zepo::orders
