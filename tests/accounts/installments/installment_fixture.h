// The entry screen's databases with the installment tables, two stock cards, an account, and a
// sale as the sale screen hands it over: 2 x 50 at VAT 20 (120), an empty line, 4 x 20 (80);
// 100 down, 10 % interest (10), three installments of 36.667 a month apart from 10 July 2025.
#pragma once

#include "../deletion_fixture.h"
#include "accounts/installments/installment_payment.h"
#include "accounts/installments/installment_sale.h"
#include "rows.h"

#include <QDateTime>

namespace zepo::test {

class InstallmentDatabases : public DeletionDatabases
{
public:
    explicit InstallmentDatabases(bool separateShared)
        : DeletionDatabases(separateShared)
    {
        for (const char *t : {"taksit", "taksitana"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t)))) << t;
    }

    // Every row of every table a sale or a collection reaches.
    QStringList everything() const
    {
        return DeletionDatabases::everything() + firmTableRows({"taksit", "taksitana"});
    }

    void stockCard(const QString &code, const QString &name, const char *onHand) const
    {
        insert(firm(), QStringLiteral("stok"),
               {{QStringLiteral("stokkodu"), code},
                {QStringLiteral("stokismi"), name},
                {QStringLiteral("toplam giran mik"), amountOf(onHand)},
                {QStringLiteral("toplam cikan mik"), amountOf("0")},
                {QStringLiteral("kalan mik"), amountOf(onHand)},
                {QStringLiteral("toplam giren tut"), amountOf("0")},
                {QStringLiteral("toplam cikan tut"), amountOf("0")},
                {QStringLiteral("kalan tut"), amountOf("0")}});
    }
    // Stock put in through the journal, so that a recalculation from the rows keeps it.
    void stockIn(const QString &code, const char *quantity) const
    {
        insert(firm(), QStringLiteral("evrakstok"),
               {{QStringLiteral("stokkodu"), code},
                {QStringLiteral("girencikan"), QStringLiteral("GİREN")},
                {QStringLiteral("adet"), amountOf(quantity)},
                {QStringLiteral("tutari"), amountOf("0")},
                {QStringLiteral("kayitno"), amountOf("1")},
                {QStringLiteral("tarih"), QDateTime(QDate(2025, 1, 2), QTime(0, 0))}});
    }
    // The golden sale's two items, ten of each in stock.
    void goldenStock() const
    {
        stockCard(QStringLiteral("S1"), QStringLiteral("MASA"), "0");
        stockCard(QStringLiteral("S2"), QStringLiteral("SANDALYE"), "0");
        stockIn(QStringLiteral("S1"), "10");
        stockIn(QStringLiteral("S2"), "10");
    }
    // The golden sale's stock and the counters it is numbered from: sale 41, ledger rows from 501.
    void goldenStart() const
    {
        goldenStock();
        setCounters({{QStringLiteral("mhkno"), amountOf("500")},
                     {QStringLiteral("takskno"), amountOf("40")},
                     {QStringLiteral("ghkno"), amountOf("70")},
                     {QStringLiteral("gokno"), amountOf("9")}});
    }
    Money stockValue(const QString &code, const QString &column) const
    {
        return ToMoney(
            firm().selectRow(QStringLiteral("stok"), {{QStringLiteral("stokkodu"), code}}).value(column));
    }
    void setCounters(const QVariantMap &values) const
    {
        for (auto it = values.cbegin(); it != values.cend(); ++it)
            ASSERT_TRUE(
                shared().exec(QStringLiteral("UPDATE kno SET %1 = ?").arg(it.key()), {it.value()}).ok);
    }
};

inline installments::SaleLine saleLine(const char *code, const QString &name, const char *quantity,
                                       const char *price, const char *vat, const char *total)
{
    return {QString::fromUtf8(code), name, m(quantity), m(price), Money(), m(vat), m(total)};
}

// The golden sale of the fixture's comment on `account`.
inline installments::InstallmentSale goldenSale(const EntryAccount &account)
{
    installments::InstallmentSale s;
    s.account = account;
    s.receipt = QStringLiteral("F7");
    s.date = QDate(2025, 6, 10);
    s.firstDue = QDate(2025, 7, 10);
    s.cashTotal = m("200");
    s.downPayment = m("100");
    s.rate = m("10");
    s.interest = m("10");
    s.total = m("210");
    s.financed = m("110");
    s.plan = {{QDate(2025, 7, 10), m("36.667")},
              {QDate(2025, 8, 9), m("36.667")},
              {QDate(2025, 9, 8), m("36.667")}};
    s.lines = {saleLine("S1", QStringLiteral("MASA"), "2", "50", "20", "120"),
               {},
               saleLine("S2", QStringLiteral("SANDALYE"), "4", "20", "0", "80")};
    return s;
}

} // namespace zepo::test
