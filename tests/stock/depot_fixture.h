// The stock databases with the warehouse tables, and slips saved the way the screen saves them.
#pragma once

#include "core/schema/catalog.h"
#include "stock/depot_slips.h"
#include "stock_fixture.h"

#include <QStringList>

namespace zepo::test {

class DepotDatabases : public StockDatabases
{
public:
    explicit DepotDatabases(bool separateShared)
        : StockDatabases(separateShared)
    {
        for (const char *t : {"depotanit", "detay"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t))));
    }

    void warehouse(const QString &code, const QString &name = QStringLiteral("ANA DEPO"))
    {
        insert(QStringLiteral("depotanit"),
               {{QStringLiteral("bankakodu"), code},
                {QStringLiteral("bankaadi"), name},
                {QStringLiteral("hesapno"), QStringLiteral("Veli")}});
    }

    static stock::DepotSlipLine line(const QString &code, const QString &name, const char *quantity,
                                     const char *price)
    {
        const Money q = money(quantity);
        const Money p = money(price);
        return {code, name, q, p, q * p};
    }

    stock::DepotSlip slip(stock::DepotSlipKind kind, QList<stock::DepotSlipLine> lines,
                          const QString &warehouseCode = QStringLiteral("D01"))
    {
        stock::DepotSlip s;
        s.warehouseCode = warehouseCode;
        s.warehouseName = QStringLiteral("ANA DEPO");
        s.date = QDate(2024, 5, 17);
        s.number = QStringLiteral("7");
        s.kind = kind;
        s.note = QStringLiteral("raf");
        s.lines = std::move(lines);
        return s;
    }

    stock::DepotSlipOutcome save(const stock::DepotSlip &slip, bool mirror = true,
                                 const stock::DepotSaveOptions &more = {})
    {
        stock::DepotSaveOptions o = more;
        o.mirror = mirror;
        return stock::SaveDepotSlip(session(), slip, o);
    }

    // "item belge bakiye" of every warehouse line, by posting number.
    QStringList lines()
    {
        QStringList out;
        for (const Row &r :
             firm().rows(QStringLiteral("SELECT sube, belge, bakiye FROM depohareket ORDER BY kno, sube")))
            out << r.value(0).toString() + u' ' + r.value(1).toString() + u' '
                    + ToMoney(r.value(2)).toPlainString();
        return out;
    }
    // "item girencikan adet kayitno" of every movement row, by record number.
    QStringList movements()
    {
        QStringList out;
        for (const Row &r : firm().rows(QStringLiteral(
                 "SELECT stokkodu, girencikan, adet, kayitno FROM evrakstok ORDER BY kayitno, id")))
            out << r.value(0).toString() + u' ' + r.value(1).toString() + u' '
                    + ToMoney(r.value(2)).toPlainString() + u' '
                    + QString::number(ToMoney(r.value(3)).wholePart());
        return out;
    }
    // The ledger lines of a warehouse, all dates.
    QList<stock::DepotLedgerLine> ledger(const QString &warehouseCode = QStringLiteral("D01"))
    {
        return stock::depotLedger(firm(), warehouseCode, QDate(2000, 1, 1), QDate(2100, 1, 1), QString())
            .lines;
    }
    qint64 mhkno() { return counter(shared()).wholePart(); }
};

} // namespace zepo::test
