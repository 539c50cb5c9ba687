// One account with a collection, a sale, a no-cash slip, a cheque, a transfer and invoices, for
// the statement and its print.
#pragma once

#include "accounts/statement/statement.h"
#include "accounts_fixture.h"
#include "doviz_table.h"
#include "rows.h"

namespace zepo::test {

using namespace Qt::StringLiterals;

// An amount written as text ("-4.25").
inline Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

// A ledger row of January 2025 by its day.
struct LedgerLine
{
    int day;
    QString code; // belge
    Money amount; // tutar, on the side the code's direction gives
    QVariantMap more;
};

class StatementTest : public AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        createDovizTable(master.db());
    }

    StatementSession statementSession() const
    {
        StatementSession s;
        s.shared = shared.db();
        s.firm = firm.db();
        s.master = master.db();
        s.rightDelete = 1;
        s.today = QDate(2025, 6, 15);
        s.firmName = QStringLiteral("DENEME TİCARET");
        s.currentUserCode = QStringLiteral("AHMET");
        return s;
    }

    void card(const QString &code, const QVariantMap &more = {}) const
    {
        QVariantMap row {{QStringLiteral("musterino"), code},
                         {QStringLiteral("firmaismi"), QStringLiteral("YILDIZ GIDA LTD.")},
                         {QStringLiteral("adsoyad"), QStringLiteral("Ayşe Yıldız")},
                         {QStringLiteral("adres"), QStringLiteral("Atatürk Cad. 5")},
                         {QStringLiteral("sehir"), QStringLiteral("İZMİR")},
                         {QStringLiteral("is telefonu"), QStringLiteral("0232 111 22 33")},
                         {QStringLiteral("cep telefonu"), QStringLiteral("0532 444 55 66")},
                         {QStringLiteral("sube"), QStringLiteral("TL")},
                         {QStringLiteral("banka"), QStringLiteral("30")},
                         {QStringLiteral("bakiye"), money("0")}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        insert(QStringLiteral("musteri"), row);
    }

    void ledger(const QString &account, const LedgerLine &line) const
    {
        const bool debit = line.code.startsWith(u'Ç') || line.code.startsWith(u'S');
        const QStringList fields = line.code.split(u'-');
        QVariantMap row {{QStringLiteral("musterikodu"), account},
                         {QStringLiteral("tarih"), QDate(2025, 1, line.day)},
                         {QStringLiteral("belge"), line.code},
                         {QStringLiteral("kayitno"), QVariant::fromValue(ToMoney(fields.value(2)))},
                         {QStringLiteral("islem"), debit ? QStringLiteral("ÇIKAN") : QStringLiteral("GİREN")},
                         {QStringLiteral("tutar"), QVariant::fromValue(line.amount)},
                         {QStringLiteral("borc"), QVariant::fromValue(debit ? line.amount : Money())},
                         {QStringLiteral("alacak"), QVariant::fromValue(debit ? Money() : line.amount)},
                         {QStringLiteral("kasakayitno"), money("0")},
                         {QStringLiteral("fatura_kno"), money("0")},
                         {QStringLiteral("fisno"), QStringLiteral("F") + fields.value(2)},
                         {QStringLiteral("fisno2"), QStringLiteral("-")},
                         {QStringLiteral("faturano"), QString()},
                         {QStringLiteral("stokismi"), QStringLiteral("Satır ") + fields.value(2)},
                         {QStringLiteral("nevi2"), QStringLiteral("0")},
                         {QStringLiteral("b2"), QStringLiteral("MERKEZ")},
                         {QStringLiteral("kur"), money("1")}};
        for (auto it = line.more.cbegin(); it != line.more.cend(); ++it)
            row[it.key()] = it.value();
        insert(QStringLiteral("evraklar"), row);
    }

    void invoice(int evr, const QString &kind, int day, const char *total, const QVariantMap &more = {}) const
    {
        QVariantMap row {{QStringLiteral("evr"), evr},
                         {QStringLiteral("m_kod"), QStringLiteral("C001")},
                         {QStringLiteral("islem"), kind},
                         {QStringLiteral("tarih"), QDate(2025, 1, day)},
                         {QStringLiteral("efaturano"), QString()},
                         {QStringLiteral("seri"), QStringLiteral("A")},
                         {QStringLiteral("fatno"), QString::number(evr)},
                         {QStringLiteral("gtop"), money(total)},
                         {QStringLiteral("top"), money(total)},
                         {QStringLiteral("kdvf"), money("0")},
                         {QStringLiteral("miktar"), money("1")},
                         {QStringLiteral("isk"), money("0")},
                         {QStringLiteral("kdv"), money("1")},
                         {QStringLiteral("belge"), QStringLiteral("FTR-%1").arg(evr)}};
        for (auto it = more.cbegin(); it != more.cend(); ++it)
            row[it.key()] = it.value();
        insertRow(firm.db(), QStringLiteral("datalar"), row);
    }

    // C001: every kind of row, three of them one sales invoice, and four invoice headers.
    void fixtureAccount() const
    {
        card(QStringLiteral("C001"));
        const auto m = [](const char *a) { return ToMoney(QString::fromLatin1(a)); };
        const QList<LedgerLine> lines {
            {10,
             u"G-NK-101-0-0-C001-0-0-102"_s,
             m("500"),
             {{u"kasakayitno"_s, money("102")},
              {u"nevi2"_s, u"NAKİT"_s},
              {u"stokismi"_s, u"NAKİT / Tahsilat"_s}}},
            {12,
             u"Ç-ST-103-0-0-C001-S01-0-0"_s,
             m("1200"),
             {{u"miktar"_s, money("10")},
              {u"fiyati"_s, money("120")},
              {u"kdv"_s, money("20")},
              {u"iskonto"_s, money("5")},
              {u"nevi2"_s, u"PRJ1"_s},
              {u"stokismi"_s, u"Vida"_s},
              {u"fisno"_s, u"S1"_s},
              {u"fisno2"_s, u"F2"_s},
              {u"faturano"_s, u"FN9"_s},
              {u"b2"_s, u"ANK"_s}}},
            {15,
             u"G-NK-104-0-0-C001-0-0-0"_s,
             m("200"),
             {{u"stokismi"_s, u"Mahsup"_s}, {u"b1"_s, u"önemli"_s}}},
            {20, u"G-ÇK-105-0-7-C001-0-0-0"_s, m("800"), {{u"stokismi"_s, u"ÇEK / 7"_s}}},
            {22, u"Ç-NK-106-0-0-C002-0-0-0"_s, m("150"), {{u"stokismi"_s, u"Virman / C002"_s}}},
            {25,
             u"S-ST-108-0-0-C001-S02-0-0"_s,
             m("100"),
             {{u"fatura_kno"_s, money("7")}, {u"nevi2"_s, u"PRJ2"_s}}},
            {25,
             u"S-ST-109-0-0-C001-S03-0-0"_s,
             m("200"),
             {{u"fatura_kno"_s, money("7")}, {u"nevi2"_s, u"PRJ2"_s}}},
            {25,
             u"S-ST-110-0-0-C001-S04-0-0"_s,
             m("300"),
             {{u"fatura_kno"_s, money("7")}, {u"nevi2"_s, u"PRJ2"_s}}},
            {25, u"G-NK-111-0-0-C001-0-0-112"_s, m("100"), {{u"kasakayitno"_s, money("112")}}},
            {26, u"A-ST-113-0-0-C001-S05-0-0"_s, m("250"), {{u"fatura_kno"_s, money("8")}}},
            // A slip the batch invoicing stamped with its invoice.
            {27, u"Ç-ST-114-0-0-C001-S06-0-0"_s, m("50"), {{u"fatura_kno"_s, money("9")}}},
            {29, u"G-GG-115-0-9-C001-M01-0-0"_s, m("40"), {}},
        };
        for (const LedgerLine &l : lines)
            ledger(QStringLiteral("C001"), l);
        invoice(7, u"SATIŞ"_s, 25, "600",
                {{u"efaturano"_s, u"EFA2025000000007"_s},
                 {u"top"_s, money("500")},
                 {u"kdvf"_s, money("100")},
                 {u"miktar"_s, money("3")},
                 {u"vadetarihi"_s, QDate(2025, 2, 24)}});
        invoice(8, u"ALIŞ"_s, 26, "250", {{u"seri"_s, u"AL"_s}});
        invoice(
            9, u"SATIŞ"_s, 27, "50",
            {{u"efaturano"_s, u"-"_s}, {u"seri"_s, u"B"_s}, {u"fatno"_s, u"55"_s}, {u"top"_s, money("0")}});
        // A purchase invoice of nothing is listed too.
        invoice(10, u"ALIŞ"_s, 28, "0", {{u"seri"_s, u"AL"_s}});
    }

    mutable FreshDatabase master;
};

} // namespace zepo::test
