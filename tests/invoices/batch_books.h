// A firm with one account and one stock card, and the slips batch invoicing turns into invoices.
#pragma once

#include "invoice_fixture.h"
#include "invoices/batch_invoice_issue.h"
#include "rows.h"

namespace zepo::test {

using namespace Qt::StringLiterals;
using namespace invoices;

inline const QDate slipDay(2025, 3, 10);

struct SlipSpec
{
    QString prefix = u"Ç-ST"_s; // the kind and direction
    QString item = u"S1"_s;
    QString name = u"ELMA"_s;
    int quantity = 2;
    Money price = Money::fromInt(50);
    Money amount = Money::fromInt(100); // on the direction's side
    qint64 posting = 100;
    QString slipNo = u"-"_s;
    QString nevi2 = u"0"_s;
    QVariantMap extra; // cekno, tevkifat_oran, kdv...
};

// A firm with one account C1 and one stock card S1 (20 % VAT); counters at key 119, line 500.
class Books
{
public:
    explicit Books(bool sharedApart)
        : db(sharedApart)
    {
        for (const char *t : {"evraklar", "musteri"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"stok", "masraflar", "masrafhareketi", "arachareket", "arac_operasyon",
                              "evrakstok", "user_log"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t))));
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s},
                   {u"firmaismi"_s, u"ACME"_s},
                   {u"sehir"_s, u"ANKARA"_s},
                   {u"vergi numarasi"_s, u"123"_s},
                   {u"borc"_s, amountOf(0)},
                   {u"alacak"_s, amountOf(0)},
                   {u"bakiye"_s, amountOf(0)}});
        db.setCounters(db.shared(), {{u"ftkno"_s, amountOf(119)}, {u"ftdkno"_s, amountOf(500)}});
        session.firmConnection = db.firm();
        session.sharedConnection = db.shared();
        session.closedPeriodDate = QDate(2025, 1, 31);
        session.firmAddress = u"MERKEZ CAD. 1"_s;
        stockCard(u"S1"_s, u"ELMA"_s, 20);
    }

    void stockCard(const QString &code, const QString &name, int rate) const
    {
        insertRow(
            db.firm(), u"stok"_s,
            {{u"stokkodu"_s, code}, {u"stokismi"_s, name}, {u"ambalaj durumu"_s, QString::number(rate)}});
    }
    void expenseCard(const QString &code, int rate, const char *withholding) const
    {
        insertRow(db.firm(), u"masraflar"_s,
                  {{u"masrafkodu"_s, code},
                   {u"masrafismi"_s, u"NAKLİYE GİDERİ"_s},
                   {u"s1"_s, amountOf(rate)},
                   {u"tev_oran"_s, money(withholding)}});
    }
    // The slip and, for goods, its stock movement; returns its id.
    qint64 slip(const SlipSpec &s) const
    {
        const bool sale = s.prefix.startsWith(u"Ç");
        QVariantMap row {{u"musterikodu"_s, u"C1"_s},
                         {u"tarih"_s, dayParam(slipDay)},
                         {u"belge"_s, s.prefix + u"-%1-0-77-C1-0-0-0"_s.arg(s.posting)},
                         {u"islem"_s, sale ? u"ÇIKAN"_s : u"GİREN"_s},
                         {u"stokkodu"_s, s.item},
                         {u"stokismi"_s, s.name},
                         {u"fisno"_s, s.slipNo},
                         {u"nevi2"_s, s.nevi2},
                         {u"miktar"_s, amountOf(s.quantity)},
                         {u"fiyati"_s, moneyParam(s.price)},
                         {u"borc"_s, moneyParam(sale ? s.amount : Money())},
                         {u"alacak"_s, moneyParam(sale ? Money() : s.amount)},
                         {u"tutar"_s, moneyParam(s.amount)},
                         {u"kdv"_s, amountOf(0)},
                         {u"kayitno"_s, amountOf(s.posting)},
                         {u"cekno"_s, u"0"_s},
                         {u"fatura_kno"_s, amountOf(0)}};
        row.insert(s.extra);
        insertRow(db.shared(), u"evraklar"_s, row);
        if (s.prefix.endsWith(u"ST"))
            insertRow(db.firm(), u"evrakstok"_s,
                      {{u"stokkodu"_s, s.item},
                       {u"girencikan"_s, sale ? u"ÇIKAN"_s : u"GİREN"_s},
                       {u"adet"_s, amountOf(s.quantity)},
                       {u"tutari"_s, moneyParam(s.amount)},
                       {u"kayitno"_s, amountOf(s.posting)}});
        return db.shared().scalar(u"SELECT MAX(id) FROM evraklar"_s).value.toLongLong();
    }

    BatchInvoiceRequest request(DocumentMode mode = DocumentMode::Sales, const char *number = "12") const
    {
        BatchInvoiceRequest r;
        r.terms = {mode, slipDay, slipDay.addDays(30), u"A"_s, QString::fromLatin1(number)};
        r.from = QDate(2025, 1, 1);
        r.to = slipDay;
        r.accountCode = u"C1"_s;
        r.accountTitle = u"ACME TİCARET"_s;
        r.accountPhone = u"0312"_s;
        r.debitShown = u"100.00"_s;
        return r;
    }
    static MarkedSlipRow markedRow(const SlipSpec &s)
    {
        return {s.name + u'/' + s.nevi2, s.prefix + u"-%1-0-77-C1-0-0-0"_s.arg(s.posting), s.nevi2};
    }

    BatchInvoiceResult issue(const BatchInvoiceRequest &r, bool yes = true)
    {
        return IssueBatchInvoices(session, r, [&](const QString &q) {
            asked = q;
            return yes;
        });
    }

    Money at(const Database &d, const QString &sql, const QVariantList &params = {}) const
    {
        return ToMoney(d.scalar(sql, params).value);
    }
    Money slipAt(qint64 id, const char *column) const
    {
        return at(db.shared(), u"SELECT %1 FROM evraklar WHERE id = ?"_s.arg(QString::fromLatin1(column)),
                  {id});
    }
    Money headerAt(const char *column) const
    {
        return at(db.firm(), u"SELECT %1 FROM datalar"_s.arg(QString::fromLatin1(column)));
    }
    Rows lines() const
    {
        return db.firm().rows(
            u"SELECT evrak, miktar, fiyat, tutar, kdv, tevkifat_tutar, belge, rhmi, hal, sad "
            "FROM detay ORDER BY evrak"_s);
    }
    // What a refusal must leave as it was.
    QString footprint() const
    {
        QStringList parts;
        for (const char *sql :
             {"SELECT COUNT(*) FROM datalar", "SELECT COUNT(*) FROM detay", "SELECT COUNT(*) FROM user_log"})
            parts << db.firm().scalar(QString::fromLatin1(sql)).toString();
        parts << QString::number(db.counter(db.shared(), u"ftkno"_s))
              << QString::number(db.counter(db.shared(), u"ftdkno"_s)) << db.lastNumber(db.shared());
        const Rows slips
            = db.shared().rows(u"SELECT fatura_kno, faturad_kno, borc, alacak, fiyati, kdv FROM evraklar"_s);
        for (const Row &r : slips)
            for (const QVariant &v : r)
                parts << ToMoney(v).toPlainString();
        parts << at(db.shared(), u"SELECT borc FROM musteri"_s).toPlainString();
        return parts.join(u',');
    }

    InvoiceDatabases db;
    Session session;
    QString asked;
};

} // namespace zepo::test
