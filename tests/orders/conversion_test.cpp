// A stored order or dispatch note posted as an invoice: the line arithmetic, every row the
// posting writes, the document's own stock rows replaced, and refusals and failures that leave
// both databases as they were, with one database or a separate shared one.
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "invoices/invoice_cancel.h"
#include "orders/dispatch/dispatch_save.h"
#include "orders/order/order_save.h"
#include "orders/posting/conversions.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace orders;

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

QVariant mv(const char *text)
{
    return QVariant::fromValue(m(text));
}

QVariant mi(qint64 whole)
{
    return QVariant::fromValue(Money::fromInt(whole));
}

ConversionLine convLine(const char *quantity, const char *price, const char *vat, const char *discount)
{
    return {u"S1"_s, u"S1 MALI"_s, u"ADET"_s, m(quantity), m(price), m(discount), m(vat), {}};
}

TEST(LineAmountTest, OrdersRoundToTwoDecimalsAndDispatchNotesKeepFour)
{
    const struct
    {
        const char *what;
        ConversionSource source;
        bool included;
        ConversionLine line;
        const char *amount;
    } cases[] = {
        {"included", ConversionSource::Order, true, convLine("1", "118", "18", "0"), "118"},
        {"excluded", ConversionSource::Order, false, convLine("1", "118", "18", "0"), "139.24"},
        {"included with a discount", ConversionSource::Order, true, convLine("2", "59", "18", "10"), "106.2"},
        {"a full discount", ConversionSource::Order, false, convLine("3", "10", "18", "100"), "0"},
        // 0.125 lies halfway: the even neighbour, not the one away from zero.
        {"halves to even", ConversionSource::Order, false, convLine("1", "0.125", "0", "0"), "0.12"},
        {"dispatch keeps four", ConversionSource::Dispatch, false, convLine("3", "0.3333", "18", "0"),
         "1.1799"},
        {"dispatch with a discount", ConversionSource::Dispatch, false, convLine("2", "50", "18", "10"),
         "106.2"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(LineAmount(c.source, c.line, c.included), m(c.amount)) << c.what;
}

const QDate docDay(2025, 3, 10);
const QDate invoiceDay(2025, 3, 12);
const QDate dueDay(2025, 4, 12);

class ConversionTest : public ::testing::TestWithParam<bool>
{
protected:
    ConversionTest()
    {
        if (GetParam())
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        EXPECT_TRUE(shared()
                        .exec(u"UPDATE kno SET mhkno = 100, ftkno = 40, ftdkno = 500, ftsonseri = 'Z', "
                              "ftsonsayi = 9"_s)
                        .ok);
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s},
                   {u"firmaismi"_s, u"ACME TİCARET"_s},
                   {u"borc"_s, money("50")},
                   {u"alacak"_s, money("20")},
                   {u"bakiye"_s, money("30")}});
        for (const QString &code : {u"S1"_s, u"S2"_s}) {
            insertRow(firm(), u"stok"_s,
                      {{u"stokkodu"_s, code},
                       {u"stokismi"_s, code + u" MALI"_s},
                       {u"depo"_s, u"RAF1"_s},
                       {u"son alis fiyati"_s, money("1")}});
            insertRow(firm(), u"evrakstok"_s,
                      {{u"stokkodu"_s, code},
                       {u"girencikan"_s, u"GİREN"_s},
                       {u"adet"_s, money("10")},
                       {u"tutari"_s, money("1000")},
                       {u"fisno"_s, u"DEVİR"_s},
                       {u"irsaliyeno"_s, u"0"_s}});
            EXPECT_TRUE(recalcStockTotals(firm(), code));
        }
        session.firmConnection = firm();
        session.sharedConnection = shared();
        session.masterConnection = shared();
        session.closedPeriodDate = QDate(2024, 12, 31);
        session.rightDelete = 1;
        session.rightInvoices = 1;
        session.firmAddress = u"FİRMA CAD. 1"_s;
        session.firmBranch = u"-"_s;
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    qint64 counter(const char *column) const
    {
        return ToMoney(shared().scalar(u"SELECT %1 FROM kno"_s.arg(QLatin1String(column))).value).wholePart();
    }
    QVariantMap row(const Database &db, const QString &table, const QVariantMap &key) const
    {
        const NamedRow r = db.selectRow(table, key);
        EXPECT_TRUE(r.found) << table.toStdString();
        return r.values;
    }
    QVariantMap ledger(qint64 posting) const
    {
        return row(shared(), u"evraklar"_s, {{u"kayitno"_s, moneyParam(Money::fromInt(posting))}});
    }
    int count(const Database &db, const QString &sql, const QVariantList &params = {}) const
    {
        return db.scalar(sql, params).toInt();
    }
    // Every card as its movements sum it.
    void expectCardsAsTheirRows() const
    {
        const QList<Money> kept = cardTotals();
        for (const QString &code : {u"S1"_s, u"S2"_s})
            EXPECT_TRUE(recalcStockTotals(firm(), code));
        EXPECT_EQ(cardTotals(), kept);
    }
    const QStringList totalColumns {u"toplam giran mik"_s, u"toplam cikan mik"_s, u"kalan mik"_s,
                                    u"toplam giren tut"_s, u"toplam cikan tut"_s, u"kalan tut"_s};
    QList<Money> cardTotals() const
    {
        QList<Money> out;
        for (const QString &code : {u"S1"_s, u"S2"_s}) {
            const QVariantMap r = firm().selectRow(u"stok"_s, {{u"stokkodu"_s, code}}, totalColumns).values;
            for (const QString &c : totalColumns)
                out << ToMoney(r.value(c));
        }
        return out;
    }
    QStringList everything() const
    {
        return dumpTables(firm(), u"firm "_s,
                          {u"sipana"_s, u"sipdetay"_s, u"irsana"_s, u"irsdetay"_s, u"evrakstok"_s, u"stok"_s,
                           u"datalar"_s, u"detay"_s})
            + dumpTables(shared(), u"shared "_s, {u"kno"_s, u"musteri"_s, u"evraklar"_s, u"kasa"_s});
    }

    qint64 savedOrder(OrderDirection direction, const QList<OrderLine> &lines, bool movesStock) const
    {
        OrderSave s;
        OrderHeader &h = s.order.header;
        h.direction = direction;
        h.accountCode = u"C1"_s;
        h.title = u"ACME TİCARET"_s;
        h.series = u"B"_s;
        h.number = u"7"_s;
        h.date = docDay;
        h.vatIncluded = true;
        s.order.lines = lines;
        s.movesStock = movesStock;
        const OrderSaveResult r = SaveOrder(session, s);
        EXPECT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
        return r.key;
    }
    qint64 savedNote(DispatchKind kind, const QList<DispatchLine> &lines, bool movesStock) const
    {
        DispatchSave s;
        DispatchHeader &h = s.note.header;
        h.kind = kind;
        h.accountCode = u"C1"_s;
        h.title = u"ACME TİCARET"_s;
        h.address = u"LİMAN YOLU 5"_s;
        h.date = docDay;
        h.invoiceDate = invoiceDay;
        h.series = u"A"_s;
        h.invoiceNumber = u"8"_s;
        h.dispatchNumber = u"71"_s;
        s.note.lines = lines;
        s.movesStock = movesStock;
        const DispatchSaveResult r = SaveDispatchNote(session, s);
        EXPECT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
        return r.key;
    }
    static PanelPayment cashPayment(const char *paid)
    {
        return {u"F"_s, u"77"_s, invoiceDay, dueDay, true, m(paid)};
    }

    ProgramDir home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
    Session session;
};

OrderLine orderLine(const QString &code, const char *quantity, const char *price, const char *vat,
                    const char *discount = "0")
{
    OrderLine l;
    l.code = code;
    l.name = code + u" MALI"_s;
    l.quantity = m(quantity);
    l.price = m(price);
    l.vat = m(vat);
    l.discount = m(discount);
    l.unit = u"ADET"_s;
    return l;
}

DispatchLine noteLine(const QString &code, const char *quantity, const char *price, const char *vat = "18")
{
    DispatchLine l;
    l.code = code;
    l.name = code + u" MALI"_s;
    l.quantity = m(quantity);
    l.price = m(price);
    l.vat = m(vat);
    l.unit = u"KG"_s;
    return l;
}

TEST_P(ConversionTest, AReceivedOrderPaidInCashBecomesASaleAndIsGone)
{
    const qint64 order
        = savedOrder(OrderDirection::Received,
                     {orderLine(u"S1"_s, "2", "59", "18", "10"), orderLine(u"S2"_s, "1", "118", "18")}, true);
    const qint64 N = counter("mhkno"), F = counter("ftdkno"), E = counter("ftkno") + 1;
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    OrderConversion c {order, ConversionVariant::Invoice, cashPayment("100"), true, {}};
    const ConversionResult r = ConvertOrderToInvoice(session, c);
    ASSERT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.outcome.message, u"Sipariş Onaylandı!"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries.at(0).text, orderInvoiceQuestion());
    EXPECT_EQ(dialogs->entries.at(0).defaultAnswer, Answer::No);
    EXPECT_EQ(r.key, E);

    EXPECT_EQ(counter("mhkno"), N + 2 + 4);
    EXPECT_EQ(counter("ftdkno"), F + 2 + 2);
    EXPECT_EQ(counter("ftkno"), E);
    EXPECT_EQ(shared().scalar(u"SELECT ftsonseri FROM kno"_s).value.toString(), u"Z"_s);
    EXPECT_EQ(counter("ftsonsayi"), 9);

    const QVariant key = moneyParam(Money::fromInt(E));
    expectRow(row(firm(), u"datalar"_s, {{u"evr"_s, key}}),
              {{u"fatno"_s, u"77"_s},
               {u"seri"_s, u"F"_s},
               {u"islem"_s, u"SATIŞ"_s},
               {u"tarih"_s, invoiceDay},
               {u"irsaliye_tarihi"_s, docDay},
               {u"vadetarihi"_s, dueDay},
               {u"belge"_s, u"S-C1-%1-0-%2-0-0"_s.arg(N).arg(E)},
               {u"evrak"_s, u"-"_s},
               {u"adres"_s, u"FİRMA CAD. 1"_s},
               {u"m_tel"_s, u"TL"_s},
               {u"yalniz"_s, u"-"_s},
               {u"s1"_s, mi(0)},
               {u"gtop"_s, mv("224.2")},
               {u"aratop"_s, mv("190")}},
              "header");
    const struct
    {
        const char *code;
        const char *net, *amount, *quantity;
    } lines[] = {{"S1", "118", "106.2", "2"}, {"S2", "118", "118", "1"}};
    for (int r = 1; r <= 2; ++r) {
        const auto &l = lines[r - 1];
        expectRow(ledger(N + r),
                  {{u"belge"_s, u"S-ST-%1"_s.arg(E)},
                   {u"islem"_s, u"ÇIKAN"_s},
                   {u"borc"_s, mv(l.amount)},
                   {u"alacak"_s, mi(0)},
                   {u"fisno"_s, u"7"_s},
                   {u"nevi2"_s, u"B"_s},
                   {u"stokkodu"_s, QString::fromLatin1(l.code)},
                   {u"transfer"_s, mi(0)},
                   {u"kayit"_s, u"1"_s},
                   {u"vadetarihi"_s, dueDay},
                   {u"tutarf"_s, m(l.amount).format(2)}},
                  l.code);
        expectRow(row(firm(), u"evrakstok"_s, {{u"kayitno"_s, moneyParam(Money::fromInt(N + r))}}),
                  {{u"fisno"_s, u"FTR-%1"_s.arg(E)},
                   {u"belge"_s, u"S-%1"_s.arg(E)},
                   {u"girencikan"_s, u"ÇIKAN"_s},
                   {u"adet"_s, mv(l.quantity)},
                   {u"tutari"_s, mv(l.amount)},
                   {u"faturano"_s, u"7"_s},
                   {u"irsaliyeno"_s, u"0"_s},
                   {u"depo"_s, u"RAF1"_s}},
                  l.code);
        expectRow(row(firm(), u"detay"_s, {{u"evrak"_s, QString::number(F + r)}}),
                  {{u"evr"_s, mi(E)},
                   {u"skod"_s, QString::fromLatin1(l.code)},
                   {u"tutar"_s, mv(l.net)},
                   {u"rhfiyat"_s, mv(l.amount)},
                   {u"hal"_s, u"Dahil"_s},
                   {u"kap"_s, u"ADET"_s}},
                  l.code);
    }
    const qint64 cash = N + 2 + 1;
    expectRow(ledger(cash),
              {{u"belge"_s, u"S-NK-%1"_s.arg(E)},
               {u"islem"_s, u"GİREN"_s},
               {u"alacak"_s, mi(100)},
               {u"kasakayitno"_s, mi(cash)},
               {u"fisno"_s, u"B-7"_s},
               {u"stokismi"_s, u"NAKİT"_s},
               {u"vadetarihi"_s, docDay},
               {u"kayit"_s, u"2"_s},
               {u"tutarf"_s, u"100.00"_s}},
              "cash ledger row");
    expectRow(row(shared(), u"kasa"_s, {{u"evrak no"_s, u"FTR-%1"_s.arg(E)}}),
              {{u"giren"_s, mi(100)},
               {u"cikan"_s, mi(0)},
               {u"kasakayitno"_s, mi(cash)},
               {u"hesap_kno"_s, mi(cash)},
               {u"tarihf"_s, u"CARİ"_s},
               {u"islem"_s, u"Cari Tahsilat"_s},
               {u"b1"_s, u"MERKEZ"_s},
               {u"hesap_kod"_s, u"C1"_s}},
              "cash row");
    expectRow(row(shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"borc"_s, mv("274.2")}, {u"alacak"_s, mi(120)}, {u"bakiye"_s, mv("154.2")}}, "card");

    // The order is gone with its own stock rows; the invoice's count once.
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM sipana"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM sipdetay"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM evrakstok WHERE fisno LIKE 'SİP-%'"_s), 0);
    expectCardsAsTheirRows();
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT \"kalan mik\" FROM stok WHERE stokkodu = 'S1'"_s).value),
              m("8"));
}

TEST_P(ConversionTest, APurchaseNotePaidInCashPostsItsStoredFiguresAndReplacesItsStockRows)
{
    const qint64 note = savedNote(DispatchKind::Purchase,
                                  {noteLine(u"S1"_s, "1.257", "10"), noteLine(u"S1"_s, "3", "0.3333")}, true);
    const qint64 N = counter("mhkno"), F = counter("ftdkno"), E = counter("ftkno") + 1;
    const ConversionResult r = ConvertDispatchToInvoice(session, {note, cashPayment("5"), true, {}});
    ASSERT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
    EXPECT_EQ(r.outcome.message, u"İrsaliye Fatura Edilmiştir."_s);
    EXPECT_EQ(counter("mhkno"), N + 2 + 3);
    EXPECT_EQ(counter("ftdkno"), F + 2 + 1);

    expectRow(row(firm(), u"datalar"_s, {{u"evr"_s, moneyParam(Money::fromInt(E))}}),
              {{u"islem"_s, u"ALIŞ"_s},
               {u"fatno"_s, u"8"_s},
               {u"seri"_s, u"A"_s},
               {u"evrak"_s, u"71"_s},
               {u"belge"_s, u"A-C1-%1-0-%2-0-0"_s.arg(N + 1).arg(E)},
               {u"vadetarihi"_s, invoiceDay},
               {u"adres"_s, u"LİMAN YOLU 5"_s},
               {u"s1"_s, mi(1)}},
              "header");
    // 1.257 x 10 x 1.18 = 14.8326 and 0.9999 x 1.18 = 1.1799: stored quantities, four decimals.
    const struct
    {
        const char *quantity, *amount;
    } lines[] = {{"1.257", "14.8326"}, {"3", "1.1799"}};
    for (int i = 0; i < 2; ++i) {
        const qint64 posting = N + 1 + i + 1;
        expectRow(ledger(posting),
                  {{u"belge"_s, u"A-ST-%1"_s.arg(E)},
                   {u"alacak"_s, mv(lines[i].amount)},
                   {u"miktar"_s, mv(lines[i].quantity)},
                   {u"fisno"_s, u"A-8"_s},
                   {u"transfer"_s, mi(0)}},
                  lines[i].amount);
        expectRow(row(firm(), u"evrakstok"_s, {{u"kayitno"_s, moneyParam(Money::fromInt(posting))}}),
                  {{u"girencikan"_s, u"GİREN"_s},
                   {u"adet"_s, mv(lines[i].quantity)},
                   {u"tutari"_s, mv(lines[i].amount)},
                   {u"faturano"_s, u"8"_s}},
                  lines[i].amount);
        expectRow(
            row(firm(), u"detay"_s, {{u"evrak"_s, QString::number(F + i + 1)}}),
            {{u"rhfiyat"_s, mv(lines[i].amount)}, {u"kap"_s, u"KG"_s}, {u"miktar"_s, mv(lines[i].quantity)}},
            lines[i].amount);
    }
    expectRow(ledger(N + 2 + 2),
              {{u"belge"_s, u"A-NK-%1"_s.arg(E)},
               {u"borc"_s, mi(5)},
               {u"kasakayitno"_s, mi(N + 1)},
               {u"vadetarihi"_s, dueDay},
               {u"tutarf"_s, u"5.00"_s}},
              "cash ledger row");
    expectRow(row(shared(), u"kasa"_s, {{u"evrak no"_s, u"FTR-%1"_s.arg(E)}}),
              {{u"cikan"_s, mi(5)},
               {u"giren"_s, mi(0)},
               {u"kasakayitno"_s, mi(N + 1)},
               {u"tarihf"_s, u"FATURA"_s},
               {u"islem"_s, u"Cari Ödeme"_s}},
              "cash row");
    const Money total = m("14.8326") + m("1.1799");
    expectRow(row(shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"borc"_s, QVariant::fromValue(m("55"))},
               {u"alacak"_s, QVariant::fromValue(m("20") + total)},
               {u"bakiye"_s, QVariant::fromValue(m("35") - total)}},
              "card");

    // The note stays; its own stock rows made way for the invoice's.
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM irsana"_s), 1);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM evrakstok WHERE fisno LIKE 'İRS-%'"_s), 0);
    // The opening 10 and the invoice's goods (14.257 and 1016.0125), rounded as a recalculation
    // rounds them.
    EXPECT_EQ(cardTotals().mid(0, 6),
              QList<Money>({m("14.26"), {}, m("14.26"), m("1016.01"), {}, m("1016.01")}));
    const QList<Money> posted = cardTotals();
    EXPECT_TRUE(recalcStockTotals(firm(), u"S1"_s));
    EXPECT_EQ(cardTotals(), posted);
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT \"son alis fiyati\" FROM stok WHERE stokkodu = 'S1'"_s).value),
              m("0.3333"));
}

TEST_P(ConversionTest, TheAccountPostingWritesItsOwnCodesAndNoInvoice)
{
    const qint64 order = savedOrder(OrderDirection::Given, {orderLine(u"S1"_s, "1", "118", "18")}, false);
    const qint64 N = counter("mhkno"), E = counter("ftkno") + 1;
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    PanelPayment cash = cashPayment("50");
    cash.invoiceNumber.clear();
    const ConversionResult r
        = ConvertOrderToInvoice(session, {order, ConversionVariant::AccountOnly, cash, false, {}});
    ASSERT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
    EXPECT_EQ(dialogs->entries.at(0).text, orderAccountQuestion());
    EXPECT_EQ(counter("ftkno"), E);
    EXPECT_EQ(counter("mhkno"), N + 1 + 4);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM datalar"_s), 0);
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM detay"_s), 0);
    expectRow(
        ledger(N + 1),
        {{u"belge"_s, u"G-ST-%1-0-0-C1-S1-0-0"_s.arg(N + 1)}, {u"alacak"_s, mi(118)}, {u"fisno"_s, u"7"_s}},
        "line");
    expectRow(row(firm(), u"evrakstok"_s, {{u"kayitno"_s, moneyParam(Money::fromInt(N + 1))}}),
              {{u"fisno"_s, u"B-7"_s}, {u"belge"_s, u"G-%1-0-0-C1-S1-0-%2"_s.arg(N + 1).arg(N)}}, "movement");
    expectRow(ledger(N + 2), {{u"belge"_s, u"Ç-NK-%1-0-0-C1-0-0-%1"_s.arg(N + 2)}, {u"borc"_s, mi(50)}},
              "cash ledger row");
    expectRow(row(shared(), u"kasa"_s, {{u"evrak no"_s, u"FTR-%1"_s.arg(E)}}), {{u"cikan"_s, mi(50)}},
              "cash row");
    EXPECT_EQ(count(firm(), u"SELECT COUNT(*) FROM sipana"_s), 0);
}

TEST_P(ConversionTest, ARefusalANoOrAFailureLeavesBothDatabasesAsTheyWere)
{
    const qint64 order = savedOrder(OrderDirection::Received, {orderLine(u"S1"_s, "1", "118", "18")}, true);
    const qint64 note = savedNote(DispatchKind::Sales, {noteLine(u"S2"_s, "2", "10")}, true);
    const struct
    {
        const char *what;
        std::function<void()> before;
        bool fromNote = false;
        QList<Answer> answers = {Answer::Yes};
        const char *message = "";
        std::function<QString(const QString &)> step = {};
    } cases[] = {
        {"no at the question", [] {}, false, {Answer::No}},
        {"the account card is missing",
         [&] { shared().exec(u"UPDATE musteri SET musterino = 'C9'"_s); },
         true,
         {},
         "Müşteri Kaydı Bulunamadı! Kayıt Yapılamadı!"},
        {"a sale's number on any account",
         [&] {
             insertRow(firm(), u"datalar"_s,
                       {{u"seri"_s, u"F"_s},
                        {u"fatno"_s, u"77"_s},
                        {u"m_kod"_s, u"X9"_s},
                        {u"islem"_s, u"SATIŞ"_s},
                        {u"evr"_s, money("5")}});
         },
         false,
         {},
         "Bu Numara ile Kayıtlı Fatura Bulundu! Doğru Fatura Numarası Yazın!"},
        {"the note's own number on any date",
         [&] {
             insertRow(firm(), u"datalar"_s,
                       {{u"seri"_s, u"A"_s},
                        {u"fatno"_s, u"8"_s},
                        {u"m_kod"_s, u"C1"_s},
                        {u"islem"_s, u"SATIŞ"_s},
                        {u"tarih"_s, dayParam(QDate(2025, 1, 2))},
                        {u"evr"_s, money("6")}});
         },
         true,
         {},
         "Bu Numara ile Kayıtlı Fatura Bulundu! Doğru Fatura Numarası Yazın!"},
        {"a closed period",
         [&] { session.closedPeriodDate = invoiceDay; },
         false,
         {},
         "Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"},
        {"no right to invoices",
         [&] { session.rightInvoices = 0; },
         true,
         {},
         "Fatura İşlemleri İçin Yetkiniz Yok!"},
        {"a failure at the cash row",
         [] {},
         false,
         {Answer::Yes},
         "Kayıt Yapılamadı! Bilgileri İnceleyip Tekrar Deneyin!",
         [](const QString &step) { return step == u"cash"_s ? u"kasa yazılamadı"_s : QString(); }},
        {"a failure at the invoice rows",
         [] {},
         true,
         {},
         "Kayıt Yapılamadı! Bilgileri İnceleyip Tekrar Deneyin!",
         [](const QString &step) { return step == u"other"_s ? u"fatura yazılamadı"_s : QString(); }},
    };
    for (const auto &c : cases) {
        const Session kept = session;
        const QStringList data = everything();
        c.before();
        const QStringList prepared = everything();
        DialogsScope dialogs;
        dialogs->answers = c.answers;
        ConversionResult r;
        {
            std::optional<ExpectedSqlFailures> failing;
            if (c.step)
                failing.emplace();
            r = c.fromNote ? ConvertDispatchToInvoice(session, {note, cashPayment("1"), true, c.step})
                           : ConvertOrderToInvoice(
                               session, {order, ConversionVariant::Invoice, cashPayment("1"), true, c.step});
        }
        EXPECT_FALSE(r.outcome.booked()) << c.what;
        // A failure's own reason follows the sentence.
        if (QString::fromUtf8(c.message).isEmpty()) {
            EXPECT_EQ(r.outcome.message, QString()) << c.what;
        } else {
            EXPECT_TRUE(r.outcome.message.startsWith(QString::fromUtf8(c.message))) << c.what;
        }
        if (c.step) {
            EXPECT_GT(r.outcome.message.size(), QString::fromUtf8(c.message).size()) << c.what;
        }
        EXPECT_EQ(everything(), prepared) << c.what;
        // Put the case's own change back.
        session = kept;
        shared().exec(u"UPDATE musteri SET musterino = 'C1'"_s);
        firm().exec(u"DELETE FROM datalar"_s);
        EXPECT_EQ(everything(), data) << c.what;
    }
}

// Another workstation stores the invoice number while the question is open.
class NumberTakenWhileAsking : public ScriptedDialogs
{
public:
    explicit NumberTakenWhileAsking(std::function<void()> meanwhile)
        : m_meanwhile(std::move(meanwhile))
    {
    }
    Answer ask(const QString &, Buttons, Answer, Icon, const QString &) override
    {
        m_meanwhile();
        return Answer::Yes;
    }

private:
    std::function<void()> m_meanwhile;
};

TEST_P(ConversionTest, ANumberStoredWhileTheQuestionIsOpenIsRefusedInsideTheUnit)
{
    const qint64 order = savedOrder(OrderDirection::Received, {orderLine(u"S1"_s, "1", "118", "18")}, true);
    QStringList stored;
    const auto store = [&] {
        insertRow(
            firm(), u"datalar"_s,
            {{u"seri"_s, u"F"_s}, {u"fatno"_s, u"77"_s}, {u"m_kod"_s, u"X9"_s}, {u"evr"_s, money("5")}});
        stored = everything();
    };
    std::unique_ptr<Dialogs> previous = Dialogs::install(std::make_unique<NumberTakenWhileAsking>(store));
    const ConversionResult r
        = ConvertOrderToInvoice(session, {order, ConversionVariant::Invoice, cashPayment("1"), true, {}});
    Dialogs::install(std::move(previous));
    EXPECT_FALSE(r.outcome.booked());
    EXPECT_EQ(r.outcome.message, duplicateInvoiceMessage());
    EXPECT_EQ(everything(), stored);
}

// The invoice's key drawn from a counter set back below the order's own: the draw's refusal is said
// under the conversion's sentence, naming the number and F2, and nothing is written.
TEST_P(ConversionTest, AConversionRefusedByTheDrawSaysTheDrawsWords)
{
    const qint64 order = savedOrder(OrderDirection::Received, {orderLine(u"S1"_s, "1", "118", "18")}, true);
    ASSERT_TRUE(
        shared().exec(u"UPDATE kno SET ftkno = ?"_s, {QVariant::fromValue(Money::fromInt(order - 1))}).ok);
    const QStringList before = everything();
    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes};
    ConversionResult r;
    {
        const ExpectedSqlFailures refusedDraw;
        r = ConvertOrderToInvoice(session, {order, ConversionVariant::Invoice, cashPayment("1"), true, {}});
    }
    EXPECT_FALSE(r.outcome.booked());
    EXPECT_TRUE(r.outcome.message.startsWith(conversionFailedMessage())) << r.outcome.message.toStdString();
    EXPECT_TRUE(r.outcome.message.contains(u"%1 numarası sipana tablosunda zaten kullanılıyor"_s.arg(order))
                && r.outcome.message.contains(u"Tablo güncellemesi (F2)"_s))
        << r.outcome.message.toStdString();
    EXPECT_EQ(everything(), before);
}

TEST_P(ConversionTest, AnInvoiceNumberWithBlanksOrAPlusIsTheStoredNumberAndIsStoredWithoutThem)
{
    const qint64 order = savedOrder(OrderDirection::Received, {orderLine(u"S1"_s, "1", "118", "18")}, true);
    insertRow(firm(), u"datalar"_s,
              {{u"seri"_s, u"F"_s}, {u"fatno"_s, u"0077"_s}, {u"m_kod"_s, u"X9"_s}, {u"evr"_s, money("5")}});
    PanelPayment payment = cashPayment("1");
    const auto convert = [&](const QString &number) {
        payment.invoiceNumber = number;
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes};
        return ConvertOrderToInvoice(session, {order, ConversionVariant::Invoice, payment, true, {}});
    };
    for (const QString &number : {u" 77"_s, u"+77 "_s}) {
        const ConversionResult r = convert(number);
        EXPECT_FALSE(r.outcome.booked()) << number.toStdString();
        EXPECT_EQ(r.outcome.message, duplicateInvoiceMessage());
    }
    const ConversionResult r = convert(u" +078 "_s);
    ASSERT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
    expectRow(row(firm(), u"datalar"_s, {{u"evr"_s, moneyParam(Money::fromInt(r.key))}}),
              {{u"fatno"_s, u"078"_s}}, "header");
}

TEST_P(ConversionTest, ANoteConvertedTwiceIsRefusedAndACancelledInvoiceLeavesEverythingAsBefore)
{
    // A card that agrees with its (empty) ledger, as a cancel sums it again from the rows.
    shared().exec(u"UPDATE musteri SET borc = 0, alacak = 0, bakiye = 0"_s);
    const qint64 note
        = savedNote(DispatchKind::Sales, {noteLine(u"S1"_s, "2", "10"), noteLine(u"S2"_s, "1", "7")}, false);
    const auto rowsNow = [&] {
        return dumpTables(firm(), u"firm "_s, {u"evrakstok"_s, u"datalar"_s, u"detay"_s})
            + dumpTables(shared(), u"shared "_s, {u"evraklar"_s, u"kasa"_s});
    };
    const QStringList before = rowsNow();
    const QList<Money> cards = cardTotals();

    ConversionResult r = ConvertDispatchToInvoice(session, {note, cashPayment("10"), false, {}});
    ASSERT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT \"kalan mik\" FROM stok WHERE stokkodu = 'S1'"_s).value),
              m("8"));
    EXPECT_FALSE(ConvertDispatchToInvoice(session, {note, cashPayment("10"), false, {}}).outcome.booked());

    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    invoices::CancelRequest cancel;
    cancel.key = r.key;
    const invoices::CancelResult cancelled = invoices::CancelInvoice(session, cancel);
    ASSERT_EQ(cancelled.kind, invoices::CancelResult::Kind::Cancelled) << cancelled.message.toStdString();
    EXPECT_EQ(rowsNow(), before);
    EXPECT_EQ(cardTotals(), cards);
    expectRow(row(shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}}),
              {{u"borc"_s, mi(0)}, {u"alacak"_s, mi(0)}, {u"bakiye"_s, mi(0)}}, "card");
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, ConversionTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

} // namespace
} // namespace zepo::test
