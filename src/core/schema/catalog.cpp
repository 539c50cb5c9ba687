#include "core/schema/catalog.h"

#include "core/schema/program_tables.h"

#include <QtGlobal>

namespace zepo::schema {

namespace {

// Cards are looked up by their code and movements gathered by their card's code; statements
// and balance recalculation read them that way, installment payments an account's due days and
// a sale's correction its schedule; the day lists read the ledger by date. A draw looks for its
// numbers among the documents' keys.
void addLookupIndexes(Registry &r)
{
    const struct
    {
        const char *table;
        const char *column;
    } lookups[] = {
        {"musteri", "musterino"},
        {"evraklar", "musterikodu"},
        {"evraklar", "tarih"},
        {"bankatanit", "bankakodu"},
        {"bankahareket", "bankakodu"},
        {"personeltanit", "kod"},
        {"personelhareket", "kod"},
        {"ortak", "kod"},
        {"orthar", "kod"},
        {"arac", "no"},
        {"arachareket", "ano"},
        {"stok", "stokkodu"},
        {"evrakstok", "stokkodu"},
        {"taksitler", "kod"},
        {"taksit", "evr"},
        {"datalar", "evr"},
        {"sipana", "evr"},
        {"irsana", "evr"},
        // A draw looks whether a row holds a number just given where a delete takes rows by number.
        {"evraklar", "kayitno"},
        {"kasa", "kasakayitno"},
        {"dolar", "kasakayitno"},
        {"euro", "kasakayitno"},
        {"bankahareket", "kno"},
        {"cekler", "kayitno"},
        {"masrafhareketi", "kayitno"},
        {"personelhareket", "kno"},
        {"arachareket", "kno"},
        {"tislem", "mkno"},
        {"tislem", "kno"},
        {"ttanit", "kno"},
        {"orthar", "kno"},
        // A given order's and a sales note's typed number is looked for at each save.
        {"sipana", "no"},
        {"irsana", "no"},
    };
    for (const auto &l : lookups) {
        const QString table = QString::fromUtf8(l.table);
        const QString column = QString::fromUtf8(l.column);
        r.addIndex(table, Index {QStringLiteral("ix_%1_%2").arg(table, column), {column}, false, {}});
    }
}

} // namespace

const Registry &catalog()
{
    static const Registry registry = [] {
        Registry r;
        declareMasterTables(r);
        declareControlTables(r);
        declareAccountTables(r);
        declareMoneyTables(r);
        declareStockTables(r);
        declareInvoiceTables(r);
        declareStaffTables(r);
        declareFuelTables(r);
        declareLogisticsTables(r);
        addLookupIndexes(r);
        return r;
    }();
    return registry;
}

const Table &table(const QString &name)
{
    const Table *t = catalog().find(name);
    if (!t)
        qFatal("undeclared table %s", qPrintable(name));
    return *t;
}

namespace {

// The connection's looks at a server's catalogue know the program's tables from the start.
[[maybe_unused]] const bool toldTheConnection = (tellTablesOfTheProgram(tablesForTheConnection()), true);

} // namespace

} // namespace zepo::schema
