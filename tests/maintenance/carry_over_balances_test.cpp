// A copied firm database turned into opening balances: the rows written, their numbers, the
// purges, and all or nothing.
#include "core/db/params.h"
#include "maintenance/carry_over/carry_over_balances.h"
#include "maintenance_fixture.h"

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QDate Day(2025, 12, 31);
using Range = std::pair<qint64, qint64>;

QVariant mo(const char *text)
{
    return moneyParam(*Money::parse(QString::fromLatin1(text)));
}

class CarryOverBalancesTest : public test::MaintenanceTest
{
protected:
    void row(const QString &table, const QVariantMap &values)
    {
        const ExecResult r = db().insertRow(table, values, Fit::CutTexts);
        ASSERT_TRUE(r.ok) << table.toStdString() << ": " << r.error.toStdString();
    }
    void account(const QString &code, const char *debit, const char *credit = "0",
                 const char *cached = nullptr)
    {
        row(u"musteri"_s,
            {{u"musterino"_s, code},
             {u"firmaismi"_s, code + u" LTD"_s},
             {u"adsoyad"_s, u"Ali"_s},
             {u"sube"_s, u"TL"_s},
             {u"b1"_s, u"MERKEZ"_s},
             {u"kara"_s, u"H"_s},
             {u"bakiye"_s, mo(cached ? cached : "0")}});
        row(u"evraklar"_s,
            {{u"musterikodu"_s, code},
             {u"tarih"_s, dayParam(Day.addMonths(-2))},
             {u"borc"_s, mo(debit)},
             {u"alacak"_s, mo(credit)},
             {u"belge"_s, u"Ç-NK-1"_s}});
    }
    void bank(const QString &code, const char *in, const char *out = "0")
    {
        row(u"bankatanit"_s,
            {{u"bankakodu"_s, code}, {u"bankaadi"_s, code + u" BANK"_s}, {u"sube"_s, u"EFT"_s}});
        row(u"bankahareket"_s,
            {{u"bankakodu"_s, code},
             {u"tarih"_s, dayParam(Day.addMonths(-1))},
             {u"yatan"_s, mo(in)},
             {u"cekilen"_s, mo(out)},
             {u"bakiye"_s, mo("0")}});
    }
    void item(const QString &code, const char *in, const char *out = "0")
    {
        row(u"stok"_s, {{u"stokkodu"_s, code}, {u"stokismi"_s, code + u" ÜRÜN"_s}});
        purchase(code, Day.addMonths(-3), in, "2");
        if (QByteArray(out) != "0")
            row(u"evrakstok"_s,
                {{u"stokkodu"_s, code},
                 {u"girencikan"_s, u"ÇIKAN"_s},
                 {u"adet"_s, mo(out)},
                 {u"fiyati"_s, mo("9")},
                 {u"tutari"_s, mo("0")},
                 {u"tarih"_s, dayParam(Day.addMonths(-2))}});
    }
    void purchase(const QString &code, const QDate &day, const char *quantity, const char *price)
    {
        row(u"evrakstok"_s,
            {{u"stokkodu"_s, code},
             {u"girencikan"_s, u"GİREN"_s},
             {u"adet"_s, mo(quantity)},
             {u"fiyati"_s, mo(price)},
             {u"tutari"_s,
              moneyParam(*Money::parse(QString::fromLatin1(quantity))
                         * *Money::parse(QString::fromLatin1(price)))},
             {u"tarih"_s, dayParam(day)}});
    }
    void depot(const QString &warehouse, const QString &item, const QString &letter, const char *quantity,
               const QString &name = u"ANA DEPO"_s)
    {
        row(u"depohareket"_s,
            {{u"bankakodu"_s, warehouse},
             {u"bankaadi"_s, name},
             {u"sube"_s, item},
             {u"belge"_s, letter + u"-1-1-1-"_s + warehouse},
             {u"bakiye"_s, mo(quantity)},
             {u"tarih"_s, dayParam(Day.addMonths(-1))}});
    }
    void staffMember(const QString &code, const char *debit, const char *credit = "0")
    {
        row(u"personeltanit"_s, {{u"kod"_s, code}, {u"ad"_s, code + u" AD"_s}, {u"grup"_s, u"A"_s}});
        row(u"personelhareket"_s,
            {{u"kod"_s, code},
             {u"borc"_s, mo(debit)},
             {u"alacak"_s, mo(credit)},
             {u"tarih"_s, dayParam(Day.addMonths(-1))}});
    }
    void partner(const QString &code, const char *debit, const char *credit = "0")
    {
        row(u"ortak"_s, {{u"kod"_s, code}, {u"ad"_s, code + u" ORTAK"_s}});
        row(u"orthar"_s,
            {{u"kod"_s, code},
             {u"borc"_s, mo(debit)},
             {u"alacak"_s, mo(credit)},
             {u"tarih"_s, dayParam(Day.addMonths(-1))}});
    }
    void cash(const QString &book, const QString &box, const QDate &day, const char *in, const char *out)
    {
        row(book, {{u"b1"_s, box}, {u"tarih"_s, dayParam(day)}, {u"giren"_s, mo(in)}, {u"cikan"_s, mo(out)}});
    }

    QString carry(std::function<QString(CarryOverStep)> before = {})
    {
        return CarryOverBalances(db(), {Day, 2, std::move(before)});
    }
    qint64 count(const QString &table, const QString &where = u"1=1"_s, const QVariantList &params = {})
    {
        return value(u"SELECT COUNT(*) FROM "_s + table + u" WHERE "_s + where, params).toLongLong();
    }
    Money money(const QString &sql, const QVariantList &params = {}) { return ToMoney(value(sql, params)); }
    // The posting numbers of a table's rows, lowest and highest.
    Range numbers(const QString &table, const QString &column)
    {
        const Rows r = db().rows(u"SELECT MIN(%1), MAX(%1), COUNT(*) FROM %2"_s.arg(column, table));
        return {ToMoney(r.first().value(0)).wholePart(), ToMoney(r.first().value(1)).wholePart()};
    }
};

} // namespace

TEST_F(CarryOverBalancesTest, OpeningRowsAreNumberedAcrossTablesInTheOrderOfTheSteps)
{
    for (int w = 0; w < 3; ++w) {
        depot(u"D%1"_s.arg(w), u"S00"_s, u"Ç"_s, "8");
        depot(u"D%1"_s.arg(w), u"S00"_s, u"G"_s, "3");
    }
    bank(u"B1"_s, "500");
    bank(u"B2"_s, "0", "200");
    for (int i = 0; i < 40; ++i)
        account(u"C%1"_s.arg(i, 2, 10, QLatin1Char('0')), "100");
    partner(u"O1"_s, "70");
    for (int i = 0; i < 25; ++i)
        item(u"S%1"_s.arg(i, 2, 10, QLatin1Char('0')), "10");
    for (int i = 0; i < 4; ++i)
        staffMember(u"P%1"_s.arg(i), "0", "50");
    cash(u"kasa"_s, u"MERKEZ"_s, Day, "100", "0");
    exec(u"UPDATE kno SET cekkno = ?, d1kno = ?, ftkno = ?, ghkno = ?"_s,
         {mo("17"), mo("18"), mo("19"), mo("20")});

    ASSERT_EQ(carry(), QString());

    EXPECT_EQ(numbers(u"depohareket"_s, u"kno"_s), Range(1, 3));
    EXPECT_EQ(numbers(u"bankahareket"_s, u"kno"_s), Range(4, 5));
    EXPECT_EQ(numbers(u"evraklar"_s, u"kayitno"_s), Range(6, 45));
    EXPECT_EQ(numbers(u"orthar"_s, u"kno"_s), Range(46, 46));
    EXPECT_EQ(numbers(u"evrakstok"_s, u"kayitno"_s), Range(47, 71));
    EXPECT_EQ(numbers(u"kasa"_s, u"kasakayitno"_s), Range(72, 72));
    EXPECT_EQ(numbers(u"personelhareket"_s, u"kno"_s), Range(75, 78));
    const Rows k = db().rows(u"SELECT mhkno, cekkno, d1kno, ftkno, ghkno, kasakno, bhkno FROM kno"_s);
    ASSERT_EQ(k.size(), 1);
    // The opening bank rows keep posting numbers, none of bhkno's: it starts as a first start does.
    const QList<int> expected {80, 17, 18, 19, 0, 0, 0};
    for (int i = 0; i < expected.size(); ++i)
        EXPECT_EQ(ToMoney(k.first().value(i)), Money::fromInt(expected[i])) << i;
    EXPECT_EQ(value(u"SELECT belge FROM depohareket WHERE bankakodu = ?"_s, {u"D1"_s}).toString(),
              u"Ç-2-0-2-D1"_s);
    EXPECT_EQ(value(u"SELECT belge FROM orthar"_s).toString(), u"Ç-46-0-0-0"_s);
    EXPECT_EQ(value(u"SELECT belge FROM personelhareket WHERE kod = ?"_s, {u"P0"_s}).toString(),
              u"G-75-0-0-P0"_s);
    EXPECT_EQ(value(u"SELECT islem FROM personelhareket WHERE kod = ?"_s, {u"P0"_s}).toString(),
              u"TAHSİLAT"_s);
}

TEST_F(CarryOverBalancesTest, AccountsCarryTheirRowsBalanceAndEveryCardEqualsItsOpeningRow)
{
    const struct
    {
        const char *code, *debit, *credit, *cached;
        const char *row; // the opening row's amount, signed as the balance; nullptr: none
    } cases[] = {
        {"A08", "0.08", "0", nullptr, nullptr}, {"AM1", "0", "0.1", nullptr, nullptr},
        {"A11", "0.11", "0", nullptr, "0.11"},  {"ARD", "1234.567", "0", nullptr, "1234.57"},
        {"ACR", "0", "250", nullptr, "-250"},   {"A00", "40", "40", "0", nullptr},
        {"AST", "500", "0", "700", "500"}, // cached 700, rows 500
    };
    for (const auto &c : cases)
        account(QString::fromLatin1(c.code), c.debit, c.credit, c.cached);
    // A copy whose totals were cached with a balance at zero.
    exec(u"UPDATE musteri SET borc = ?, alacak = ? WHERE musterino = ?"_s, {mo("40"), mo("40"), u"A00"_s});

    ASSERT_EQ(carry(), QString());

    for (const auto &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        SCOPED_TRACE(c.code);
        const Rows r
            = db().rows(u"SELECT borc, alacak, belge, islem, stokismi, tutarf, pbirim, b2 FROM evraklar "
                        "WHERE musterikodu = ?"_s,
                        {code});
        const Money expected = c.row ? *Money::parse(QString::fromLatin1(c.row)) : Money();
        if (!c.row) {
            EXPECT_TRUE(r.isEmpty());
        } else {
            ASSERT_EQ(r.size(), 1);
            const bool debit = expected > Money();
            EXPECT_EQ(ToMoney(r.first().value(0)) - ToMoney(r.first().value(1)), expected);
            EXPECT_TRUE(r.first().value(2).toString().startsWith(debit ? u"Ç-NK-"_s : u"G-NK-"_s));
            EXPECT_TRUE(r.first().value(2).toString().endsWith(u"-0-0-"_s + code + u"-0-0-0"_s));
            EXPECT_EQ(r.first().value(3).toString(), debit ? u"ÇIKAN"_s : u"GİREN"_s);
            EXPECT_EQ(r.first().value(4).toString(), u"DEVREDEN BAKİYE"_s);
            EXPECT_EQ(r.first().value(6).toString(), u"TL"_s);
            EXPECT_EQ(r.first().value(7).toString(), u"MERKEZ"_s);
        }
        // The card equals what was written for it, 0 without a row.
        const Rows card
            = db().rows(u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = ?"_s, {code});
        EXPECT_EQ(ToMoney(card.first().value(2)), expected);
        EXPECT_EQ(ToMoney(card.first().value(0)) - ToMoney(card.first().value(1)), expected);
    }
    EXPECT_EQ(value(u"SELECT tutarf FROM evraklar WHERE musterikodu = ?"_s, {u"ARD"_s}).toString(),
              u"1,234.57"_s);
}

TEST_F(CarryOverBalancesTest, BanksCarryTheirBalanceAndTheCardFollowsItsRow)
{
    bank(u"B1"_s, "500");
    bank(u"B2"_s, "0", "200");
    bank(u"B3"_s, "0.004"); // rounds to nothing
    ASSERT_EQ(carry(), QString());

    const Rows r = db().rows(u"SELECT bankakodu, yatan, cekilen, hgecen, belge, aciklama, islem, tutarf "
                             "FROM bankahareket ORDER BY kno"_s);
    ASSERT_EQ(r.size(), 2);
    EXPECT_EQ(r[0].value(0).toString(), u"B1"_s);
    EXPECT_EQ(ToMoney(r[0].value(1)), Money::fromInt(500));
    EXPECT_EQ(ToMoney(r[0].value(3)), Money::fromInt(500));
    EXPECT_EQ(r[0].value(4).toString(), u"Ç-0-0-1-B1"_s);
    EXPECT_EQ(ToMoney(r[1].value(2)), Money::fromInt(200));
    EXPECT_EQ(ToMoney(r[1].value(3)), Money());
    EXPECT_EQ(r[1].value(4).toString(), u"G-0-0-2-B2"_s);
    EXPECT_EQ(r[1].value(7).toString(), u"-200.00"_s);
    for (const Row &x : r) {
        EXPECT_EQ(x.value(5).toString(), u"DEVREDEN BAKİYE"_s);
        EXPECT_EQ(x.value(6).toString(), u"Devir Bakiye"_s);
    }
    const Rows card
        = db().rows(u"SELECT yatan, cekilen, bakiye FROM bankatanit WHERE bankakodu = ?"_s, {u"B1"_s});
    EXPECT_EQ(ToMoney(card.first().value(0)), Money::fromInt(500));
    EXPECT_EQ(ToMoney(card.first().value(1)), Money());
    EXPECT_EQ(ToMoney(card.first().value(2)), Money::fromInt(500));
    EXPECT_EQ(money(u"SELECT bakiye FROM bankatanit WHERE bankakodu = ?"_s, {u"B3"_s}), Money());
}

TEST_F(CarryOverBalancesTest, StockAndWarehousesTakeOneLatestPurchaseOnOrBeforeTheDay)
{
    row(u"stok"_s, {{u"stokkodu"_s, u"K10"_s}, {u"stokismi"_s, u"KALEM"_s}});
    purchase(u"K10"_s, Day.addDays(-10), "6", "3");
    purchase(u"K10"_s, Day, "4", "3");
    purchase(u"K10"_s, Day.addDays(1), "0", "4"); // after the day: not the price
    item(u"Z00"_s, "5", "5"); // nothing left
    item(u"ZM4"_s, "5", "9"); // −4
    depot(u"D1"_s, u"K10"_s, u"Ç"_s, "8");
    depot(u"D1"_s, u"K10"_s, u"G"_s, "3", u"GİRİŞ DEPO"_s);
    depot(u"D1"_s, u"Z00"_s, u"G"_s, "3");

    ASSERT_EQ(carry(), QString());

    const Rows s
        = db().rows(u"SELECT stokkodu, girencikan, adet, fiyati, tutari, belge, ilgilikisi FROM evrakstok"_s);
    ASSERT_EQ(s.size(), 1);
    EXPECT_EQ(s[0].value(1).toString(), u"GİREN"_s);
    EXPECT_EQ(ToMoney(s[0].value(2)), Money::fromInt(10));
    EXPECT_EQ(ToMoney(s[0].value(3)), Money::fromInt(3));
    EXPECT_EQ(ToMoney(s[0].value(4)), Money::fromInt(30));
    EXPECT_EQ(s[0].value(5).toString(), u"G-2-0-0-0-K10-0-0"_s);
    EXPECT_EQ(s[0].value(6).toString(), u"DEVREDEN STOK"_s);
    const Rows card
        = db().rows(u"SELECT \"toplam giran mik\", \"kalan tut\", \"son alis fiyati\", \"kalan mik\" "
                    "FROM stok WHERE stokkodu = ?"_s,
                    {u"K10"_s});
    EXPECT_EQ(ToMoney(card.first().value(0)), Money::fromInt(10));
    EXPECT_EQ(ToMoney(card.first().value(1)), Money::fromInt(30));
    EXPECT_EQ(ToMoney(card.first().value(2)), Money::fromInt(3));
    EXPECT_EQ(money(u"SELECT \"kalan mik\" FROM stok WHERE stokkodu = ?"_s, {u"ZM4"_s}), Money());

    const Rows d = db().rows(u"SELECT sube, bakiye, kom, yatan, bankaadi, aciklama FROM depohareket"_s);
    ASSERT_EQ(d.size(), 1);
    EXPECT_EQ(d[0].value(0).toString(), u"K10"_s);
    EXPECT_EQ(ToMoney(d[0].value(1)), Money::fromInt(5));
    EXPECT_EQ(ToMoney(d[0].value(2)), Money::fromInt(3)); // the stock's price, not the later one
    EXPECT_EQ(ToMoney(d[0].value(3)), Money::fromInt(15));
    EXPECT_EQ(d[0].value(4).toString(), u"GİRİŞ DEPO"_s);
    EXPECT_EQ(d[0].value(5).toString(), u"Devir"_s);
}

TEST_F(CarryOverBalancesTest, CashBooksAreSummedIntoTheHeadOfficeBoxAndEveryBookUsesANumber)
{
    cash(u"kasa"_s, u"MERKEZ"_s, Day.addYears(-1), "300", "50");
    cash(u"kasa"_s, u"ŞUBE"_s, Day, "20", "70");
    cash(u"dolar"_s, u"MERKEZ"_s, Day, "10", "10"); // even: no row
    cash(u"euro"_s, u"ŞUBE"_s, Day.addYears(-1), "0", "30");
    ASSERT_EQ(carry(), QString());

    const Rows tl = db().rows(u"SELECT giren, cikan, b1, aciklama, kasakayitno, islem FROM kasa"_s);
    ASSERT_EQ(tl.size(), 1);
    EXPECT_EQ(ToMoney(tl[0].value(0)), Money::fromInt(200));
    EXPECT_EQ(tl[0].value(2).toString(), u"MERKEZ"_s);
    EXPECT_EQ(tl[0].value(3).toString(), u"DEVREDEN TL KASA"_s);
    EXPECT_EQ(ToMoney(tl[0].value(4)), Money::fromInt(1));
    EXPECT_EQ(tl[0].value(5).toString(), u"Devir Bakiye"_s);
    EXPECT_EQ(count(u"dolar"_s), 0);
    const Rows eur = db().rows(u"SELECT giren, cikan, kasakayitno, aciklama FROM euro"_s);
    ASSERT_EQ(eur.size(), 1);
    EXPECT_EQ(ToMoney(eur[0].value(1)), Money::fromInt(30));
    EXPECT_EQ(ToMoney(eur[0].value(2)), Money::fromInt(3)); // the dollar book used 2
    EXPECT_EQ(eur[0].value(3).toString(), u"DEVREDEN EURO KASA"_s);
}

TEST_F(CarryOverBalancesTest, PurgesKeepOpenChequesOpenInstalmentsAndWhatFollowsTheDay)
{
    const struct
    {
        const char *no;
        int transfer;
        const char *endorsed; // nullptr: NULL
        QDate due;
        bool kept;
    } cheques[] = {
        {"C1", 0, "-", Day.addMonths(1), false}, // closed
        {"C2", 0, "CİRO EDİLDİ", Day.addMonths(1), true}, // closed and endorsed
        {"C3", -1, "-", Day.addYears(-1), true}, // open, due last year
        {"C4", -1, "-", QDate(Day.year() - 6, 3, 1), false}, // open, due six years before
        {"C5", 0, nullptr, Day.addMonths(1), true}, // never endorsed
    };
    for (const auto &c : cheques)
        row(u"cekler"_s,
            {{u"cek no"_s, QString::fromLatin1(c.no)},
             {u"transfer"_s, moneyParam(Money::fromInt(c.transfer))},
             {u"ciroedildi"_s, c.endorsed ? QVariant(QString::fromUtf8(c.endorsed)) : QVariant()},
             {u"vadetarihi"_s, dayParam(c.due)}});
    row(u"taksitler"_s, {{u"kod"_s, u"T1"_s}, {u"kalan"_s, mo("0")}});
    row(u"taksitler"_s, {{u"kod"_s, u"T2"_s}, {u"kalan"_s, mo("10")}});
    row(u"taksit"_s, {{u"evr"_s, u"1"_s}});
    row(u"taksitana"_s, {{u"fis"_s, u"1"_s}});
    row(u"masrafhareketi"_s, {{u"masrafkodu"_s, u"M1"_s}, {u"tarih"_s, QDateTime(Day, QTime(18, 0))}});
    row(u"masrafhareketi"_s, {{u"masrafkodu"_s, u"M2"_s}, {u"tarih"_s, dayParam(Day.addDays(1))}});
    row(u"defter"_s, {{u"tarih"_s, dayParam(Day)}});
    row(u"defter"_s, {{u"tarih"_s, dayParam(Day.addDays(-1))}});
    exec(u"DROP TABLE yazarkasa"_s);

    ASSERT_EQ(carry(), QString());

    for (const auto &c : cheques)
        EXPECT_EQ(count(u"cekler"_s, u"\"cek no\" = ?"_s, {QString::fromLatin1(c.no)}), c.kept ? 1 : 0)
            << c.no;
    EXPECT_EQ(count(u"taksitler"_s, u"kod = ?"_s, {u"T1"_s}), 0);
    EXPECT_EQ(count(u"taksitler"_s, u"kod = ?"_s, {u"T2"_s}), 1);
    EXPECT_EQ(count(u"taksit"_s) + count(u"taksitana"_s), 0);
    EXPECT_EQ(count(u"masrafhareketi"_s), 1);
    EXPECT_EQ(value(u"SELECT masrafkodu FROM masrafhareketi"_s).toString(), u"M2"_s);
    EXPECT_EQ(count(u"defter"_s), 1);
}

TEST_F(CarryOverBalancesTest, AFailureLeavesTheDatabaseAsCopied)
{
    account(u"A1"_s, "100");
    bank(u"B1"_s, "500");
    cash(u"kasa"_s, u"MERKEZ"_s, Day, "100", "0");
    row(u"cekler"_s, {{u"cek no"_s, u"C1"_s}, {u"transfer"_s, mo("0")}, {u"ciroedildi"_s, u"-"_s}});
    const auto snapshot = [&] {
        QStringList out;
        for (const QString &t : {u"evraklar"_s, u"bankahareket"_s, u"kasa"_s, u"cekler"_s})
            out << QString::number(count(t));
        out << value(u"SELECT mhkno FROM kno"_s).toString()
            << ToMoney(value(u"SELECT bakiye FROM bankatanit"_s)).toPlainString();
        return out;
    };
    const QStringList before = snapshot();
    const QString e = carry(
        [](CarryOverStep step) { return step == CarryOverStep::CashRows ? u"kesildi"_s : QString(); });
    EXPECT_EQ(e, u"kesildi"_s);
    EXPECT_EQ(snapshot(), before);
    EXPECT_FALSE(CarryOverBalances(db(), {QDate(), 2, {}}).isEmpty());
}
