// An invoice save's databases: the firm's tables, a card, two stock items, the counters and
// the day's rates, with a builder of invoices the way the screen hands them to the save.
#pragma once

#include "core/db/params.h"
#include "core/rates/exchange_rates.h"
#include "doviz_table.h"
#include "invoice_fixture.h"
#include "invoices/invoice_save.h"
#include "rows.h"

namespace zepo::test {

using namespace Qt::StringLiterals;
using namespace invoices;
using namespace invoices::line_col;

inline const QDate invoiceDay(2025, 3, 10);

struct LineSpec
{
    QString code;
    const char *quantity;
    const char *price;
    const char *vat = "20";
    const char *discount = "0";
    QString kind = u"STK"_s;
    QString currency = u"TL"_s;
    const char *withheld = "0";
    const char *extra = "0";
};

// A grid row as the line entry leaves it: the line total is net plus VAT less withholding.
inline void addLine(InvoiceLines &lines, const LineSpec &s, VatMode mode)
{
    const int row = lines.addLine(LineKind::Stock);
    const Money q = ToMoney(QString::fromLatin1(s.quantity)), p = ToMoney(QString::fromLatin1(s.price));
    const Money vat = ToMoney(QString::fromLatin1(s.vat)), d = ToMoney(QString::fromLatin1(s.discount));
    const Money hundred = Money::fromInt(100), amount = q * p;
    const Money net = amount - amount * d / hundred;
    const Money gross = mode == VatMode::Excluded ? net + net * vat / hundred : net;
    const auto set = [&](int col, const QString &text) { lines.setText(row, col, text); };
    set(Code, s.code);
    set(Description, s.code + u" MALI"_s);
    set(Quantity, QString::fromLatin1(s.quantity));
    set(Price, QString::fromLatin1(s.price));
    set(Vat, QString::fromLatin1(s.vat));
    set(RawQuantity, QString::fromLatin1(s.quantity));
    set(RawPrice, QString::fromLatin1(s.price));
    set(RawDiscount, QString::fromLatin1(s.discount));
    set(RawVat, QString::fromLatin1(s.vat));
    set(RawAmount, amount.toPlainString());
    set(LineTotal, (gross - ToMoney(QString::fromLatin1(s.withheld))).toPlainString());
    set(WithholdingAmount, QString::fromLatin1(s.withheld));
    set(Extra, QString::fromLatin1(s.extra));
    set(ItemCurrency, s.currency);
    set(Kind, s.kind);
}

// An invoice of account C1 on the fixture's day, as the screen hands it to the save.
inline InvoiceSave invoiceOf(DocumentMode mode, const QList<LineSpec> &specs, VatMode vat = VatMode::Excluded)
{
    InvoiceSave s;
    s.header.mode = mode;
    s.header.series = u"A"_s;
    s.header.number = u"12"_s;
    s.header.date = invoiceDay;
    s.header.dueDate = invoiceDay;
    s.header.accountCode = u"C1"_s;
    s.header.title = u"ACME TİCARET"_s;
    s.header.vatMode = vat;
    s.header.rate = Money::fromInt(1);
    for (const LineSpec &l : specs)
        addLine(s.lines, l, vat);
    return s;
}

class InvoiceSaveFixture : public ::testing::TestWithParam<bool>
{
protected:
    InvoiceSaveFixture()
        : db(GetParam())
    {
        for (const char *t :
             {"evraklar", "musteri", "kasa", "dolar", "euro", "bankahareket", "bankatanit", "aciklamalar"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"stok", "evrakstok", "masraflar", "masrafhareketi", "arac", "arachareket",
                              "depohareket", "sipana", "sipdetay", "arac_operasyon", "yazarkasa",
                              "efatura_eslestirme", "sms_senaryolar", "user_log"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        createDovizTable(db.shared());
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s},
                   {u"firmaismi"_s, u"ACME"_s},
                   {u"borc"_s, amountOf(0)},
                   {u"alacak"_s, amountOf(0)},
                   {u"bakiye"_s, amountOf(0)}});
        for (const QString &code : {u"S1"_s, u"S2"_s})
            insertRow(db.firm(), u"stok"_s,
                      {{u"stokkodu"_s, code},
                       {u"stokismi"_s, code + u" MALI"_s},
                       {u"depo"_s, u"RAF1"_s},
                       {u"grubu1"_s, u"GIDA"_s},
                       {u"kalan mik"_s, amountOf(10)},
                       {u"kalan tut"_s, amountOf(1000)}});
        db.setCounters(
            db.shared(),
            {{u"mhkno"_s, amountOf(100)}, {u"ftkno"_s, amountOf(40)}, {u"ftdkno"_s, amountOf(500)}});
        session.firmConnection = db.firm();
        session.sharedConnection = db.shared();
        session.masterConnection = db.shared();
        session.closedPeriodDate = QDate(2024, 12, 31);
        QString error;
        EXPECT_TRUE(SaveDayRates(session, invoiceDay, Money::fromInt(30), Money::fromInt(32), &error))
            << error.toStdString();
    }

    InvoiceSave invoice(DocumentMode mode, const QList<LineSpec> &specs,
                        VatMode vat = VatMode::Excluded) const
    {
        return invoiceOf(mode, specs, vat);
    }

    Rows rows(const Database &d, const QString &sql) const
    {
        const Rows r = d.rows(sql);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r;
    }
    QVariantMap card(const Database &d, const QString &table, const QVariantMap &key) const
    {
        const NamedRow r = d.selectRow(table, key);
        EXPECT_TRUE(r.found) << r.error.toStdString();
        return r.values;
    }
    // Nothing of a save: no rows, counters and totals as the fixture left them.
    void expectUntouched() const
    {
        EXPECT_EQ(rows(db.shared(), u"SELECT id FROM evraklar"_s).size(), 0);
        EXPECT_EQ(rows(db.firm(), u"SELECT id FROM evrakstok"_s).size(), 0);
        EXPECT_EQ(rows(db.firm(), u"SELECT evr FROM datalar"_s).size(), 0);
        EXPECT_EQ(rows(db.firm(), u"SELECT evrak FROM detay"_s).size(), 0);
        EXPECT_EQ(rows(db.shared(), u"SELECT id FROM kasa"_s).size(), 0);
        EXPECT_EQ(db.counter(db.shared(), u"mhkno"_s), 100);
        EXPECT_EQ(db.counter(db.shared(), u"ftkno"_s), 40);
        EXPECT_EQ(db.counter(db.shared(), u"ftdkno"_s), 500);
        expectRow(card(db.shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}), {{u"borc"_s, amountOf(0)}});
        expectRow(card(db.firm(), u"stok"_s, {{u"stokkodu"_s, u"S1"_s}}), {{u"kalan mik"_s, amountOf(10)}});
    }

    // A slip of 100 on C1 that batch invoicing put on line `lineId` of invoice 30.
    void linkedSlip(const QString &code, qint64 lineId) const
    {
        insertRow(db.shared(), u"evraklar"_s,
                  {{u"musterikodu"_s, u"C1"_s},
                   {u"belge"_s, code},
                   {u"borc"_s, amountOf(100)},
                   {u"tutar"_s, amountOf(100)},
                   {u"fatura_kno"_s, amountOf(30)},
                   {u"faturad_kno"_s, amountOf(lineId)}});
    }

    InvoiceDatabases db;
    Session session;
};

} // namespace zepo::test
