// The order the lists put their rows in as they read them, against the grid's own sort, and the
// lists opening in it.
#include "lookups/Form185.h"
#include "lookups/Form187.h"
#include "lookups/list_query.h"
#include "lookups_fixture.h"

using namespace zepo;
using namespace zepo::lookups;
using namespace Qt::StringLiterals;
using zepo::test::ListScreenTest;

namespace {

// Ascending, as a Turkish reader and the grid order them.
const QStringList turkishTitles
    = {u""_s,       u"-5"_s,       u"12"_s,    u"100"_s,    u"ABA"_s,   u"CAN"_s,  u"CEM"_s,
       u"ÇAĞLAR"_s, u"DEMİR"_s,    u"GÜNEŞ"_s, u"ĞAZİ"_s,   u"HAN"_s,   u"ılık"_s, u"IRMAK"_s,
       u"İNCİ"_s,   u"istanbul"_s, u"OKAN"_s,  u"ÖZTÜRK"_s, u"PINAR"_s, u"SU"_s,   u"ŞAHİN"_s,
       u"TAŞ"_s,    u"UĞUR"_s,     u"ÜNAL"_s,  u"VAR"_s};

// The same texts in another order: every second one from the end, then the rest.
QStringList scrambled(const QStringList &texts)
{
    QStringList out;
    for (qsizetype i = texts.size() - 1; i >= 0; i -= 2)
        out << texts.at(i);
    for (qsizetype i = texts.size() - 2; i >= 0; i -= 2)
        out << texts.at(i);
    return out;
}

QStringList inOrder(const QStringList &texts)
{
    GridTextOrder order;
    for (const QString &t : texts)
        order.append(t);
    QStringList out;
    for (const int i : order.positions())
        out << texts.at(i);
    return out;
}

} // namespace

TEST(ListOrderTest, TurkishTitlesInOrder)
{
    EXPECT_EQ(inOrder(scrambled(turkishTitles)), turkishTitles);
    EXPECT_EQ(inOrder(turkishTitles), turkishTitles) << "already in order";
}

TEST(ListOrderTest, SameOrderAsTheGridsSort)
{
    // Case and accent ties, equal texts (the tag tells them apart), and a text the weight table
    // does not hold, which puts every text on the collator.
    const QStringList plain = scrambled(turkishTitles)
        + QStringList {u"can"_s, u"Can"_s, u"CAN"_s, u"çan"_s, u"Çan"_s, u"ılık"_s, u"  CAN"_s, u"1,5"_s};
    for (const QStringList &texts : {plain, plain + QStringList {u"Ω SİGORTA"_s, u"€ DÖVİZ"_s, u"ABA"_s}}) {
        GridModel model;
        model.setColumns({GridColumn(u"Ünvan"_s, 1000), GridColumn(u"Sıra"_s, 0)});
        QList<GridRow> rows;
        for (qsizetype i = 0; i < texts.size(); ++i)
            rows << GridRow({GridCell(texts.at(i)), GridCell(QString::number(i))});
        model.setRows(rows);
        model.sort(0);
        QStringList bySort;
        for (int r = 0; r < model.rowCount(); ++r)
            bySort << model.text(r, 1);

        GridTextOrder order;
        for (const QString &t : texts)
            order.append(t);
        QStringList byOrder;
        for (const int i : order.positions())
            byOrder << QString::number(i);
        EXPECT_EQ(byOrder, bySort) << texts.size();
    }
}

class ListOrderScreenTest : public ListScreenTest
{
};

TEST_F(ListOrderScreenTest, AccountListOpensOnTheTitlesInTurkishOrder)
{
    const QStringList titles = scrambled(turkishTitles.mid(2));
    for (qsizetype i = 0; i < titles.size(); ++i)
        account(u"C%1"_s.arg(i, 3, 10, QLatin1Char('0')), titles.at(i), u"Kişi"_s);
    Form185 form(session());
    EXPECT_EQ(form.grid()->col(), 1);
    EXPECT_EQ(column(form.grid(), 1), turkishTitles.mid(2));
    // Sorted by the code column, then back on the titles: the same order again.
    form.grid()->setCol(0);
    form.FillAccountList();
    EXPECT_EQ(column(form.grid(), 0).first(), u"C000"_s);
    form.grid()->setCol(1);
    form.FillAccountList();
    EXPECT_EQ(column(form.grid(), 1), turkishTitles.mid(2));
}

TEST_F(ListOrderScreenTest, StockListOpensOnTheCodesInOrder)
{
    for (const char *code : {"Ç-1", "B-2", "100", "A-1", "9", "c-3", "İ-1", "I-1"})
        item(QString::fromUtf8(code), u"ürün"_s);
    Form187 form(session());
    EXPECT_EQ(column(form.grid(), 0),
              (QStringList {u"9"_s, u"100"_s, u"A-1"_s, u"B-2"_s, u"c-3"_s, u"Ç-1"_s, u"I-1"_s, u"İ-1"_s}));
}

namespace {

// A list whose screen follows its rows (a total, a count of its own).
class RowFollowingList : public LookupList
{
public:
    RowFollowingList(Session &session, const bool *gone, int *lateCalls)
        : LookupList(session, u"Probe"_s, u"PROBE"_s, nullptr)
        , m_gone(gone)
    {
        addGrid(u"MSHFlexGrid1"_s, {GridColumn(u"Ad"_s, 1000)});
        connect(grid()->gridModel(), &QAbstractItemModel::modelReset, this, [gone, lateCalls] {
            if (*gone)
                ++*lateCalls;
        });
        showRows({GridRow({GridCell(u"b"_s)}), GridRow({GridCell(u"a"_s)}), GridRow({GridCell(u"c"_s)})});
    }
    ~RowFollowingList() override { *const_cast<bool *>(m_gone) = true; }

protected:
    void refill() override { }

private:
    const bool *m_gone;
};

} // namespace

TEST_F(ListOrderScreenTest, AClosingListCallsNothingOfTheScreenAlreadyGone)
{
    bool gone = false;
    int lateCalls = 0;
    {
        RowFollowingList list(session(), &gone, &lateCalls);
        list.show();
        list.grid()->setRow(2);
        ASSERT_EQ(list.grid()->text(1, 0), u"a"_s);
    }
    EXPECT_TRUE(gone);
    EXPECT_EQ(lateCalls, 0);
}
