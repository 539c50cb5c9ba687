// Two databases with the shift's credit sales, the slips and the invoice tables, a session with
// the invoices right, and scripted dialogs.
#pragma once

#include "../../invoices/invoice_fixture.h"
#include "orders/planning/planned_save.h"

#include "core/db/params.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::orders::test {

using zepo::test::amountOf;

inline const QDate day(2026, 3, 2);

// The rows a statement returns as text, amounts written the same on both engines.
inline QString dump(const Database &db, const QString &sql)
{
    const Rows rows = db.rows(sql);
    EXPECT_TRUE(rows.ok()) << rows.error.toStdString();
    QStringList out;
    for (const Row &row : rows) {
        QStringList cells;
        for (const QVariant &v : row) {
            const std::optional<Money> amount = Money::fromVariant(v);
            cells << (amount ? amount->toPlainString() : v.toString());
        }
        out << cells.join(u'|');
    }
    return out.join(u'\n');
}

class PlanningTest : public ::testing::TestWithParam<bool>
{
protected:
    PlanningTest()
        : db(GetParam())
    {
        for (const char *t : {"yazarkasa", "satdetay"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(u"iskontolar"_s)));
        db.setCounters(db.shared(), {{u"ftkno"_s, amountOf(40)}, {u"ftdkno"_s, amountOf(100)}});
        session.firmConnection = db.firm();
        session.sharedConnection = db.shared();
        session.masterConnection = db.shared();
        session.rightInvoices = 1;
        session.firmAddress = u"İSTASYON CAD. 1"_s;
    }

    // A shift's credit sale of `account`, with its receipt data when `receiptNo` is given.
    void creditSale(qint64 kno, const QString &account, const QString &registerNo, const QString &receiptNo,
                    const QString &plate = u"34 AB 123"_s, const QDate &on = day)
    {
        const ExecResult r = db.firm().insertRow(u"satdetay"_s,
                                                 {{u"kno"_s, amountOf(kno)},
                                                  {u"islem"_s, u"VERESİYE SATIŞLAR"_s},
                                                  {u"mkod"_s, account},
                                                  {u"mad"_s, account + u" LTD"_s},
                                                  {u"fis"_s, u"V"_s + QString::number(kno)},
                                                  {u"tarih"_s, dayParam(on)},
                                                  {u"vadetrh"_s, dayParam(on)},
                                                  {u"sube"_s, registerNo},
                                                  {u"odenecekyer"_s, receiptNo},
                                                  {u"pomp"_s, plate},
                                                  {u"sad"_s, u"MOTORİN"_s},
                                                  {u"skod"_s, u"M1"_s},
                                                  {u"banka"_s, u"B"_s},
                                                  {u"miktar"_s, amountOf(10)},
                                                  {u"fiyat"_s, amountOf(48)},
                                                  {u"tutar"_s, amountOf(480)}});
        ASSERT_TRUE(r.ok) << r.error.toStdString();
    }

    static PlannedReceipt receipt(const QString &code, qint64 amount, const QString &registerNo,
                                  const QString &receiptNo, qint64 saleRow)
    {
        PlannedReceipt r;
        r.date = day;
        r.registerNo = registerNo;
        r.receiptNo = receiptNo;
        r.plate = u"34 AB 123"_s;
        r.stockCode = code;
        r.itemName = code + u" YAKIT"_s;
        r.quantity = Money::fromInt(amount / 48);
        r.price = Money::fromInt(48);
        r.amount = Money::fromInt(amount);
        r.saleRow = saleRow;
        return r;
    }

    PlannedInvoice plan(const QString &number, const QList<PlannedReceipt> &receipts) const
    {
        PlannedInvoice p;
        p.series = u"A"_s;
        p.number = number;
        p.date = day;
        p.accountCode = u"C1"_s;
        p.title = u"ACME NAKLİYAT"_s;
        p.receipts = receipts;
        return p;
    }

    // Both databases' rows this save writes, and the counters, as one text to compare.
    QString state() const
    {
        return dump(db.firm(), u"SELECT seri, fatno, evr, gtop FROM datalar ORDER BY id"_s) + u"\n"_s
            + dump(db.firm(), u"SELECT evrak, evr FROM detay ORDER BY evrak"_s) + u"\n"_s
            + dump(db.firm(), u"SELECT kno, ykno, ykfis, pkno, fkno FROM yazarkasa ORDER BY kno"_s) + u"\n"_s
            + dump(db.firm(), u"SELECT kno, sube, odenecekyer, banka FROM satdetay ORDER BY kno"_s) + u"\n"_s
            + QString::number(db.counter(db.shared(), u"ftkno"_s)) + u"/"_s
            + QString::number(db.counter(db.shared(), u"ftdkno"_s)) + u" "_s + db.lastNumber(db.shared());
    }

    zepo::test::InvoiceDatabases db;
    Session session;
    zepo::test::DialogsScope dialogs;
};

} // namespace zepo::orders::test
