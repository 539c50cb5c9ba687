#include "stock/quick_card_edit.h"

#include "core/dialogs.h"
#include "core/schema/catalog.h"
#include "postings/stock_journal.h"

#include <QCollator>

#include <algorithm>

namespace zepo::stock {

namespace {

// What a choice writes: card columns, and the movement column that copies a group.
struct FieldWrite
{
    QString field;
    QStringList cardColumns;
    bool amount = false; // the value as a number
    QString movementColumn;
};

const QList<FieldWrite> &fieldWrites()
{
    static const QList<FieldWrite> writes {
        {QStringLiteral("GRUP1"), {QStringLiteral("grubu1")}, false, QStringLiteral("fiyatf")},
        {QStringLiteral("GRUP2"), {QStringLiteral("grubu2")}, false, QStringLiteral("tutarf")},
        {QStringLiteral("GRUP3"), {QStringLiteral("grubu3")}, false, {}},
        {QStringLiteral("SATIŞ FİYATI 1"), {QStringLiteral("satis fiyati1")}, true, {}},
        {QStringLiteral("SATIŞ FİYATI 2"), {QStringLiteral("satis fiyati2")}, true, {}},
        {QStringLiteral("SATIŞ FİYATI 3"), {QStringLiteral("satis fiyati3")}, true, {}},
        {QStringLiteral("KDV ORANI"),
         {QStringLiteral("kdv orani"), QStringLiteral("ambalaj durumu")},
         true,
         {}},
        {QStringLiteral("MİN.MİKTAR"), {QStringLiteral("depo")}, true, {}},
    };
    return writes;
}

// The value as its column keeps it: amounts as Money, or as their text in a text column.
QVariant columnValue(const QString &column, const QString &value, bool amount)
{
    if (!amount)
        return value;
    const Money m = ToMoney(value);
    const schema::Column *c = schema::table(QStringLiteral("stok")).column(column);
    if (c && c->type.type == ColumnType::Varchar)
        return m.toPlainString();
    return QVariant::fromValue(m);
}

// The width of the narrowest text column the value goes into; 0 for none.
int widthFor(const FieldWrite &w)
{
    int width = 0;
    const auto narrower = [&](const QString &table, const QString &column) {
        const int length = schema::table(table).column(column)->type.length;
        width = width == 0 ? length : std::min(width, length);
    };
    if (w.amount)
        return 0;
    for (const QString &column : w.cardColumns)
        narrower(QStringLiteral("stok"), column);
    if (!w.movementColumn.isEmpty())
        narrower(QStringLiteral("evrakstok"), w.movementColumn);
    return width;
}

} // namespace

QuickEditList FillQuickEditList(const Database &firm)
{
    const Dialect &dl = firm.dialect();
    QStringList columns;
    for (const char *c : {"stokkodu", "stokismi", "grubu1", "grubu2", "grubu3", "satis fiyati1",
                          "satis fiyati2", "satis fiyati3", "kdv orani", "depo"})
        columns << dl.quote(QString::fromLatin1(c));
    const Rows rows = firm.rows(
        QStringLiteral("SELECT %1 FROM stok ORDER BY id").arg(columns.join(QStringLiteral(", "))));
    QuickEditList out;
    out.error = rows.error;
    out.cards.reserve(rows.size());
    for (const Row &r : rows) {
        out.cards.append({r.value(0).toString(), r.value(1).toString(), r.value(2).toString(),
                          r.value(3).toString(), r.value(4).toString(), ToMoney(r.value(5)),
                          ToMoney(r.value(6)), ToMoney(r.value(7)), ToMoney(r.value(8)),
                          r.value(9).toString()});
    }
    // By name as Turkish orders it (Ç after C, İ after I), whatever the database's collation.
    const QCollator turkish {QLocale(QLocale::Turkish, QLocale::Turkey)};
    std::stable_sort(out.cards.begin(), out.cards.end(), [&](const QuickEditCard &a, const QuickEditCard &b) {
        return turkish.compare(a.name, b.name) < 0;
    });
    return out;
}

QStringList quickEditFields()
{
    QStringList out;
    for (const FieldWrite &w : fieldWrites())
        out << w.field;
    return out;
}

bool quickEditFieldIsAmount(const QString &field)
{
    for (const FieldWrite &w : fieldWrites()) {
        if (w.field == field)
            return w.amount;
    }
    return false;
}

QuickEditOutcome ApplyQuickCardEdit(const StockSession &s, const QString &field, const QString &value,
                                    const QStringList &codes)
{
    if (s.firmLocked || !s.rightCardEdit || field.isEmpty() || value.isEmpty())
        return QuickEditOutcome::Nothing;
    const FieldWrite *write = nullptr;
    for (const FieldWrite &w : fieldWrites()) {
        if (w.field == field)
            write = &w;
    }
    if (write) {
        if (const int width = widthFor(*write); width > 0 && value.size() > width) {
            say(QStringLiteral("Veri En Fazla %1 Karakter Olabilir!").arg(width), Icon::Warning,
                QStringLiteral("Uyarı"));
            return QuickEditOutcome::Refused;
        }
    }
    if (!askYes(QStringLiteral("Seçilen Stok Kartlarında ") + field
                    + QStringLiteral(" Bilgisi Değişecektir! Onaylıyor Musunuz?"),
                Answer::No, Icon::Warning, QStringLiteral("Uyarı")))
        return QuickEditOutcome::Declined;
    // A field the list does not offer changes nothing.
    if (!write)
        return QuickEditOutcome::Applied;

    const Dialect &dl = s.firm.dialect();
    QStringList sets;
    QVariantList values;
    for (const QString &column : write->cardColumns) {
        sets << dl.quote(column) + QStringLiteral(" = ?");
        values << columnValue(column, value, write->amount);
    }
    const QString cardUpdate
        = QStringLiteral("UPDATE stok SET %1 WHERE stokkodu = ?").arg(sets.join(QStringLiteral(", ")));
    const QString error = transact(s.firm, [&] {
        StockJournal journal(s.firm, s.amountDecimals);
        for (const QString &code : codes) {
            const ExecResult card = s.firm.exec(cardUpdate, values + QVariantList {code});
            if (!card)
                return card.error;
            if (card.rowsAffected == 0 || write->movementColumn.isEmpty())
                continue;
            if (QString e = journal.relabel(code, write->movementColumn, value); !e.isEmpty())
                return e;
        }
        return QString();
    });
    if (!error.isEmpty()) {
        say(QStringLiteral("Stok Kartları Düzeltilemedi!\n") + error, Icon::Critical,
            QStringLiteral("Uyarı"));
        return QuickEditOutcome::Failed;
    }
    return QuickEditOutcome::Applied;
}

} // namespace zepo::stock
