// An order's totals, and its save, cancel and note: the counters, header, lines and stock rows
// written together or not at all, with one database or a separate shared one.
#include "core/db/params.h"
#include "core/recalc/balances.h"
#include "core/schema/catalog.h"
#include "core/schema/schema.h"
#include "orders/order/order_loading.h"
#include "orders/order/order_save.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>
#include <thread>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using namespace orders;

Money m(const char *text)
{
    return ToMoney(QString::fromLatin1(text));
}

OrderLine line(const QString &code, const char *quantity, const char *price, const char *vat = "20",
               const char *discount = "0")
{
    OrderLine l;
    l.code = code;
    l.name = code.isEmpty() ? u"ÇEŞİTLİ"_s : code + u" MALI"_s;
    l.quantity = m(quantity);
    l.price = m(price);
    l.vat = m(vat);
    l.discount = m(discount);
    l.unit = u"ADET"_s;
    return l;
}

TEST(OrderTotalsTest, LinesAndTotalsFollowTheVatChoice)
{
    const struct
    {
        const char *what;
        bool included;
        QList<OrderLine> lines;
        invoices::OrderTotals totals;
        QList<Money> lineTotals;
    } cases[] = {
        {"included",
         true,
         {line(u"S1"_s, "1", "118", "18")},
         {m("100"), m("0"), m("100"), m("18"), m("118")},
         {m("118")}},
        {"excluded with a discount",
         false,
         {line(u"S1"_s, "2", "50", "20", "10")},
         {m("100"), m("10"), m("90"), m("18"), m("108")},
         {m("108")}},
        {"an empty row counts as nothing",
         false,
         {line(u"S1"_s, "2", "50", "20", "10"), line({}, "0", "0")},
         {m("100"), m("10"), m("90"), m("18"), m("108")},
         {m("108"), m("0")}},
    };
    for (const auto &c : cases) {
        Order o;
        o.header.vatIncluded = c.included;
        o.lines = c.lines;
        RecalcOrderTotals(o);
        EXPECT_EQ(o.totals, c.totals) << c.what;
        for (int i = 0; i < o.lines.size(); ++i)
            EXPECT_EQ(o.lines.at(i).lineTotal, c.lineTotals.at(i)) << c.what << " line " << i;
    }
    // Switching the choice recomputes every line and the totals at once.
    Order o;
    o.lines = {line(u"S1"_s, "1", "118", "18"), line(u"S2"_s, "2", "50", "20", "10")};
    RecalcOrderTotals(o);
    o.header.vatIncluded = false;
    RecalcOrderTotals(o);
    EXPECT_EQ(o.lines.at(0).lineTotal, m("139.24"));
    EXPECT_EQ(o.lines.at(1).lineTotal, m("108"));
    EXPECT_EQ(o.totals, (invoices::OrderTotals {m("218"), m("10"), m("208"), m("39.24"), m("247.24")}));
}

const QDate orderDay(2025, 3, 10);

class OrderSaveTest : public ::testing::TestWithParam<bool>
{
protected:
    OrderSaveTest()
    {
        if (GetParam())
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        for (const char *column : {"mhkno", "ftkno", "ftdkno"})
            EXPECT_TRUE(shared()
                            .exec(u"UPDATE kno SET %1 = ?"_s.arg(QLatin1String(column)),
                                  {moneyParam(Money::fromInt(column[0] == 'm'       ? 100
                                                                 : column[2] == 'k' ? 40
                                                                                    : 500))})
                            .ok);
        insertRow(shared(), u"musteri"_s,
                  {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ACME"_s}, {u"adres"_s, u"ÇARŞI"_s}});
        for (const QString &code : {u"S1"_s, u"S2"_s}) {
            insertRow(firm(), u"stok"_s,
                      {{u"stokkodu"_s, code}, {u"stokismi"_s, code + u" MALI"_s}, {u"depo"_s, u"RAF1"_s}});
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
        session.currentUserName = u"AYŞE"_s;
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    Rows rows(const Database &d, const QString &sql, const QVariantList &params = {}) const
    {
        const Rows r = d.rows(sql, params);
        EXPECT_TRUE(r.ok()) << r.error.toStdString();
        return r;
    }
    qint64 counter(const QString &column) const
    {
        return ToMoney(shared().scalar(u"SELECT %1 FROM kno"_s.arg(column)).value).wholePart();
    }
    Money left(const QString &code) const
    {
        return ToMoney(firm().scalar(u"SELECT \"kalan mik\" FROM stok WHERE stokkodu = ?"_s, {code}).value);
    }
    // Every card as its movements sum it.
    void expectCardsAsTheirRows() const
    {
        const QStringList columns {u"toplam giran mik"_s, u"toplam cikan mik"_s, u"kalan mik"_s,
                                   u"toplam giren tut"_s, u"toplam cikan tut"_s, u"kalan tut"_s};
        for (const QString &code : {u"S1"_s, u"S2"_s}) {
            const QVariantMap before = firm().selectRow(u"stok"_s, {{u"stokkodu"_s, code}}, columns).values;
            EXPECT_TRUE(recalcStockTotals(firm(), code));
            expectRow(firm().selectRow(u"stok"_s, {{u"stokkodu"_s, code}}, columns).values, before,
                      code.toStdString());
        }
    }
    QStringList everything() const
    {
        return dumpTables(firm(), u"firm "_s, {u"sipana"_s, u"sipdetay"_s, u"evrakstok"_s, u"stok"_s})
            + dumpTables(shared(), u"shared "_s, {u"kno"_s, u"aciklamalar"_s});
    }

    OrderSave order(const QList<OrderLine> &lines, OrderDirection direction = OrderDirection::Received,
                    const QString &account = u"C1"_s) const
    {
        OrderSave s;
        OrderHeader &h = s.order.header;
        h.direction = direction;
        h.accountCode = account;
        h.title = u"ACME TİCARET"_s;
        h.series = u"B"_s;
        h.number = u"7"_s;
        h.date = orderDay;
        h.vatIncluded = false;
        s.order.lines = lines;
        return s;
    }
    qint64 saved(const OrderSave &s) const
    {
        const OrderSaveResult r = SaveOrder(session, s);
        EXPECT_TRUE(r.outcome.booked()) << r.outcome.message.toStdString();
        return r.key;
    }

    ProgramDir home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
    Session session;
};

TEST_P(OrderSaveTest, ANewOrderJoinsTheAccountsOpenOneAndAnEditReplacesItsLines)
{
    const qint64 key = saved(order({line(u"S1"_s, "2", "50", "20", "10"), line({}, "1", "10", "0")}));
    EXPECT_EQ(key, 41);
    OrderSave second = order({line(u"S2"_s, "1", "100"), line(u"S2"_s, "0", "0")});
    second.order.header.series = u"C"_s;
    second.order.header.number = u"9"_s;
    EXPECT_EQ(saved(second), key);

    const Rows headers
        = rows(firm(), u"SELECT evr, seri, no, belge, b1, top, isk, aratop, kdv, gtop FROM sipana"_s);
    ASSERT_EQ(headers.size(), 1);
    EXPECT_EQ(headers.first().value(1).toString(), u"B"_s); // the joined order keeps its number
    EXPECT_EQ(ToMoney(headers.first().value(9)), m("238"));
    const Rows lines = rows(firm(), u"SELECT skod, kno, b1, belge, tutar FROM sipdetay ORDER BY id"_s);
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines.at(1).value(0).toString(), unnamedItemCode);
    EXPECT_EQ(PostingNo::of(lines.at(0).value(1)).value(), 501);
    EXPECT_EQ(PostingNo::of(lines.at(2).value(1)).value(), 504); // the second save's first line
    EXPECT_EQ(lines.at(0).value(2).toString(), u"ALINAN"_s);
    EXPECT_EQ(lines.at(0).value(3).toString(), u"Hariç"_s);
    EXPECT_EQ(counter(u"ftkno"_s), 42);
    EXPECT_EQ(counter(u"ftdkno"_s), 506);
    EXPECT_EQ(counter(u"d1kno"_s), 9);
    EXPECT_EQ(shared().scalar(u"SELECT b1 FROM kno"_s).toString(), u"C"_s);

    // The edit replaces every line; a line of no quantity and no amount goes.
    OrderSave edit = order({line(u"S1"_s, "3", "10"), line(u"S2"_s, "0", "0")});
    edit.mode = OrderSaveMode::Edit;
    edit.editedKey = key;
    edit.order.header.title = u"ACME A.Ş."_s;
    EXPECT_EQ(saved(edit), key);
    const LoadedOrder loaded = LoadOrder(firm(), shared(), key);
    ASSERT_TRUE(loaded.found);
    ASSERT_EQ(loaded.order.lines.size(), 1);
    EXPECT_EQ(loaded.order.lines.first().quantity, m("3"));
    EXPECT_EQ(loaded.order.header.title, u"ACME A.Ş."_s);
    EXPECT_EQ(loaded.order.totals.grandTotal, m("36"));
    EXPECT_EQ(loaded.vatIncluded, std::optional<bool>(false));
}

TEST_P(OrderSaveTest, AnEditMovedToAnotherAccountsOpenOrderJoinsItAndLosesNoLine)
{
    const qint64 other = saved(order({line(u"S1"_s, "1", "10")}, OrderDirection::Received, u"C2"_s));
    const qint64 mine = saved(order({line(u"S2"_s, "2", "10")}));
    ASSERT_NE(other, mine);
    OrderSave moved = order({line(u"S2"_s, "4", "10")}, OrderDirection::Received, u"C2"_s);
    moved.mode = OrderSaveMode::Edit;
    moved.editedKey = mine;
    EXPECT_EQ(saved(moved), other);
    EXPECT_EQ(rows(firm(), u"SELECT evr FROM sipana"_s).size(), 1);
    const Rows lines = rows(firm(), u"SELECT evr, skod, miktar FROM sipdetay ORDER BY id"_s);
    ASSERT_EQ(lines.size(), 2);
    for (const Row &l : lines)
        EXPECT_EQ(PostingNo::of(l.value(0)).value(), other);
    EXPECT_EQ(ToMoney(lines.at(1).value(2)), m("4"));
}

TEST_P(OrderSaveTest, AnOrderThatMovesStockPostsItsRowsAndTakesThemBackOnEditAndCancel)
{
    OrderSave s = order({line(u"S1"_s, "5", "10"), line(u"NOCARD"_s, "1", "3")});
    s.movesStock = true;
    const qint64 key = saved(s);
    EXPECT_EQ(left(u"S1"_s), m("5"));
    const Rows moves = rows(firm(),
                            u"SELECT stokkodu, girencikan, kayitno, belge, depo, tutari, adet FROM evrakstok "
                            "WHERE fisno = ? ORDER BY id"_s,
                            {u"SİP-"_s + QString::number(key)});
    ASSERT_EQ(moves.size(), 2); // a code without a card still gets its row
    expectRow({{u"girencikan"_s, moves.at(0).value(1)},
               {u"kayitno"_s, moves.at(0).value(2)},
               {u"belge"_s, moves.at(0).value(3)},
               {u"depo"_s, moves.at(0).value(4)},
               {u"tutari"_s, moves.at(0).value(5)}},
              {{u"girencikan"_s, u"ÇIKAN"_s},
               {u"kayitno"_s, money("101")},
               {u"belge"_s, u"S-41"_s},
               {u"depo"_s, u"RAF1"_s},
               {u"tutari"_s, money("60")}});
    EXPECT_EQ(moves.at(1).value(4).toString(), u"RAF1"_s); // the warehouse of the card before it
    EXPECT_EQ(counter(u"mhkno"_s), 102);

    // An invoice's row carrying the same number is not the order's.
    insertRow(firm(), u"evrakstok"_s,
              {{u"stokkodu"_s, u"S2"_s},
               {u"girencikan"_s, u"ÇIKAN"_s},
               {u"adet"_s, money("1")},
               {u"fisno"_s, u"FTR-9"_s},
               {u"irsaliyeno"_s, QString::number(key)}});
    EXPECT_TRUE(recalcStockTotals(firm(), u"S2"_s));

    OrderSave edit = order({line(u"S1"_s, "2", "10"), line(u"S2"_s, "3", "10")});
    edit.movesStock = true;
    edit.mode = OrderSaveMode::Edit;
    edit.editedKey = key;
    EXPECT_EQ(saved(edit), key);
    EXPECT_EQ(left(u"S1"_s), m("8"));
    EXPECT_EQ(left(u"S2"_s), m("6"));
    expectCardsAsTheirRows();

    DialogsScope dialogs;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    OrderCancel cancel {key, u"C1"_s, orderDay, true};
    EXPECT_TRUE(CancelOrder(session, cancel).booked());
    EXPECT_EQ(dialogs->entries.size(), 3);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(left(u"S1"_s), m("10"));
    EXPECT_EQ(left(u"S2"_s), m("9"));
    expectCardsAsTheirRows();
    EXPECT_EQ(
        rows(firm(), u"SELECT fisno FROM evrakstok WHERE irsaliyeno = ?"_s, {QString::number(key)}).size(),
        1);
    EXPECT_EQ(rows(firm(), u"SELECT evr FROM sipana"_s).size(), 0);
    EXPECT_EQ(rows(firm(), u"SELECT evr FROM sipdetay"_s).size(), 0);

    // A given order brings goods in and notes the last purchase price.
    OrderSave given = order({line(u"S1"_s, "4", "12.5")}, OrderDirection::Given);
    given.movesStock = true;
    saved(given);
    EXPECT_EQ(left(u"S1"_s), m("14"));
    EXPECT_EQ(ToMoney(firm().scalar(u"SELECT \"son alis fiyati\" FROM stok WHERE stokkodu = 'S1'"_s).value),
              m("12.5"));
}

TEST_P(OrderSaveTest, ARefusalANoAtTheLastQuestionOrAFailureHalfWayChangesNothing)
{
    OrderSave s = order({line(u"S1"_s, "5", "10")});
    s.movesStock = true;
    const qint64 key = saved(s);
    shared().exec(
        u"INSERT INTO aciklamalar (aciklama, islem, kod, kno) VALUES ('ARAYIN', 'SİPARİŞ', 'C1', 0)"_s);
    const QStringList before = everything();

    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::No};
        EXPECT_FALSE(CancelOrder(session, {key, u"C1"_s, orderDay, true}).booked());
        EXPECT_EQ(everything(), before);
    }
    for (const QString &at : {u"stock"_s, u"other"_s}) {
        OrderSave broken = s;
        broken.mode = OrderSaveMode::Edit;
        broken.editedKey = key;
        broken.beforeOwner = [&](const QString &owner) { return owner == at ? u"disk dolu"_s : QString(); };
        EXPECT_EQ(SaveOrder(session, broken).outcome.kind, postings::PostingOutcome::Kind::Failed)
            << at.toStdString();
        EXPECT_EQ(everything(), before) << at.toStdString();
    }
    {
        OrderCancel broken {key, u"C1"_s, orderDay, true, true};
        broken.beforeOwner
            = [](const QString &owner) { return owner == u"stock" ? u"disk dolu"_s : QString(); };
        EXPECT_FALSE(CancelOrder(session, broken).booked());
        EXPECT_EQ(everything(), before);
    }
    const struct
    {
        const char *what;
        std::function<void(OrderSave &, Session &)> change;
        int focus;
        QString message;
    } refusals[] = {
        {"locked firm", [](OrderSave &, Session &s) { s.firmLocked = 1; }, NoFocus, {}},
        {"no line", [](OrderSave &o, Session &) { o.order.lines.clear(); }, NoFocus, {}},
        {"no title", [](OrderSave &o, Session &) { o.order.header.title.clear(); }, AccountCodeBox, {}},
        {"closed period", [](OrderSave &o, Session &) { o.order.header.date = QDate(2024, 12, 31); }, DateBox,
         closedPeriodMessage()},
    };
    for (const auto &r : refusals) {
        OrderSave o = s;
        Session own = session;
        r.change(o, own);
        const OrderSaveResult result = SaveOrder(own, o);
        EXPECT_EQ(result.outcome.kind, postings::PostingOutcome::Kind::Refused) << r.what;
        EXPECT_EQ(result.outcome.focus, r.focus) << r.what;
        EXPECT_EQ(result.outcome.message, r.message) << r.what;
        EXPECT_EQ(everything(), before) << r.what;
    }
    Session closed = session;
    closed.closedPeriodDate = orderDay;
    EXPECT_EQ(CancelOrder(closed, {key, u"C1"_s, orderDay, true, true}).message, closedPeriodMessage());
    EXPECT_EQ(everything(), before);
}

TEST_P(OrderSaveTest, TheNoteIsOneRowPerAccountReplacedAndLogged)
{
    const struct
    {
        const char *what;
        QString title;
        int right;
        bool saved;
    } cases[]
        = {{"no title", {}, 1, false}, {"no right", u"ACME"_s, 0, false}, {"saved", u"ACME"_s, 1, true}};
    for (const auto &c : cases) {
        Session own = session;
        own.rightDelete = c.right;
        const postings::PostingOutcome o = SaveOrderNote(own, u"C1"_s, c.title, u"PAZARTESİ"_s);
        EXPECT_EQ(o.booked(), c.saved) << c.what;
    }
    EXPECT_TRUE(SaveOrderNote(session, u"C1"_s, u"ACME"_s, u"SALI"_s).booked());
    const Rows notes = rows(
        shared(), u"SELECT aciklama, kullanici FROM aciklamalar WHERE islem = 'SİPARİŞ' AND kod = 'C1'"_s);
    ASSERT_EQ(notes.size(), 1);
    EXPECT_EQ(notes.first().value(0).toString(), u"SALI"_s);
    EXPECT_EQ(
        rows(
            firm(),
            u"SELECT islem_ack FROM user_log WHERE islem_ack = 'SİPARİŞ GENEL AÇIKLAMA DÜZELTMEACME' AND sayfa = 'SİPARİŞ'"_s)
            .size(),
        2);
}

TEST_P(OrderSaveTest, TheAccountIsFoundByItsExactCodeAndAGivenNumberOnlyOnce)
{
    EXPECT_EQ(FillOrderAccount(shared(), u"C1"_s).value_or(OrderAccount {}).address, u"ÇARŞI"_s);
    EXPECT_FALSE(FillOrderAccount(shared(), u"c1"_s));
    EXPECT_FALSE(FillOrderAccount(shared(), u"C"_s));
    saved(order({line(u"S1"_s, "1", "1")}, OrderDirection::Given));
    EXPECT_TRUE(GivenOrderNumberTaken(firm(), u"B"_s, u"7"_s));
    EXPECT_FALSE(GivenOrderNumberTaken(firm(), u"B"_s, u"8"_s));
    const ProposedNumber next = ProposeOrderNumber(shared());
    EXPECT_EQ(next.series, u"B"_s);
    EXPECT_EQ(next.number, u"8"_s);
}

TEST_P(OrderSaveTest, TwoWorkstationsSavingAtOnceGetKeysOfTheirOwn)
{
    constexpr int perStation = 6;
    const ServerSpec firmServer = firm().server(), sharedServer = shared().server();
    const QString firmName = firm().name(), sharedName = shared().name();
    const bool apart = bool(m_shared);
    QList<qint64> keys[2];
    QStringList failures[2];
    auto run = [&](int who) {
        Session own = session;
        own.firmConnection = Database::open(firmServer, firmName);
        own.sharedConnection = apart ? Database::open(sharedServer, sharedName) : own.firmConnection;
        for (int i = 0; i < perStation; ++i) {
            OrderSave s
                = order({line(u"S1"_s, "1", "10")}, OrderDirection::Received, u"K%1-%2"_s.arg(who).arg(i));
            s.movesStock = true;
            const OrderSaveResult r = SaveOrder(own, s);
            if (r.outcome.booked())
                keys[who] << r.key;
            else
                failures[who] << r.outcome.message;
        }
    };
    std::thread first(run, 0), second(run, 1);
    first.join();
    second.join();
    EXPECT_EQ(failures[0] + failures[1], QStringList());
    QList<qint64> all = keys[0] + keys[1];
    std::sort(all.begin(), all.end());
    EXPECT_EQ(std::unique(all.begin(), all.end()), all.end());
    EXPECT_EQ(all.size(), 2 * perStation);
    EXPECT_EQ(counter(u"ftkno"_s), 40 + 2 * perStation);
    EXPECT_EQ(left(u"S1"_s), m("10") - Money::fromInt(2 * perStation));
    EXPECT_EQ(rows(firm(), u"SELECT DISTINCT kayitno FROM evrakstok WHERE fisno LIKE 'SİP-%'"_s).size(),
              2 * perStation);
}

INSTANTIATE_TEST_SUITE_P(SharedDatabase, OrderSaveTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "Separate" : "Same"; });

} // namespace
} // namespace zepo::test
