// The automation's credit sales taken into the shift details grid, and the card lists that sort
// them.
#include "core/ini.h"
#include "core/paths.h"
#include "fuel/shift/automation_sales.h"
#include "shift_details_fixture.h"

#include <QFile>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

// A sale line laid out at the automation's columns (counted from 1), 112 characters long.
QString saleLine(const QString &card, const QString &plate, const QString &product, const QString &litres,
                 const QString &amount, const QString &voucher)
{
    QString l(112, u' ');
    auto put = [&](int from, const QString &text) { l.replace(from - 1, text.size(), text); };
    put(1, u"05.03.2025"_s);
    put(52, card);
    put(59, plate);
    put(69, product);
    put(80, litres);
    put(92, amount);
    put(101, u"03"_s);
    put(104, u"12"_s);
    put(107, voucher);
    return l;
}

class AutomationSalesTest : public ShiftDetailsTest
{
protected:
    void SetUp() override
    {
        ShiftDetailsTest::SetUp();
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(firm()
                        .insertRow(u"stok"_s,
                                   {{u"stokkodu"_s, u"MOT"_s},
                                    {u"stokismi"_s, u"MOTORİN"_s},
                                    {u"grubu1"_s, u"AKARYAKIT"_s},
                                    {u"grubu4"_s, u"D'01"_s}})
                        .ok);
        ASSERT_TRUE(
            firm()
                .insertRow(
                    u"stok"_s,
                    {{u"stokkodu"_s, u"YAG"_s}, {u"grubu1"_s, u"MADENİ YAĞ"_s}, {u"grubu4"_s, u"B95"_s}})
                .ok);
        // The plate's latest row names its customer.
        addDetail(1, 5, u"VERESİYE SATIŞLAR"_s,
                  {{u"pomp"_s, u"34 AB 1"_s}, {u"mkod"_s, u"C1"_s}, {u"mad"_s, u"ESKİ"_s}});
        addDetail(2, 9, u"VERESİYE SATIŞLAR"_s,
                  {{u"pomp"_s, u"34 AB 1"_s}, {u"mkod"_s, u"C2"_s}, {u"mad"_s, u"YENİ"_s}});
        addDetail(2, 12, u"GİRİŞ"_s, {{u"pomp"_s, u"34 AB 1"_s}, {u"mkod"_s, u"D"_s}, {u"mad"_s, u"DEPO"_s}});
        lists.credit = {u"111111"_s};
        lists.cash = {u"222222"_s};
    }
    QString file(const QStringList &sales)
    {
        const QString path = dir.filePath(u"V0305.D1A"_s);
        QFile f(path);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write((QStringList {u"BASLIK 1"_s, u"BASLIK 2"_s} + sales).join(u"\r\n"_s).toLatin1());
        return path;
    }

    QTemporaryDir dir;
    AutomationCardLists lists;
    DialogsScope dialogs;
};

TEST_F(AutomationSalesTest, CreditSalesBecomeGridRowsWithTheirItemAndThePlatesLatestCustomer)
{
    ShiftScreen s;
    s.rows << QStringList(shiftGridColumnCount);
    s.rows[0][9] = u"10.00"_s;
    const QString path = file({
        saleLine(u"111111"_s, u"34 AB 1"_s, u"D'01"_s, u"003575"_s, u"00100000"_s, u"000017"_s),
        saleLine(u"222222"_s, u"34 AB 1"_s, u"D'01"_s, u"003575"_s, u"00100000"_s, u"000018"_s), // cash card
        saleLine(u"999999"_s, u"34 AB 1"_s, u"X9"_s, u"000100"_s, u"00004000"_s, u"000019"_s), // unknown card
        saleLine(QString(), u"06 ZZ 9"_s, u"D'01"_s, u"000000"_s, u"00004000"_s, u"000020"_s), // no litres
        saleLine(QString(), u"06 ZZ 9"_s, u"B95"_s, u"000200"_s, u"00008000"_s, u"000021"_s), // not fuel
        QString(), // a blank line is passed over
    });
    ASSERT_TRUE(ImportAutomationSales(firm(), path, lists, s, 2, 4));
    ASSERT_EQ(s.rows.size(), 4);
    auto cells = [&](int row) {
        QStringList c;
        for (int col : {0, 1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 18, 19, 20, 21, 22})
            c << s.rows[row].value(col);
        return c.join(u"|"_s);
    };
    EXPECT_EQ(
        cells(1),
        u"000017|C2|YENİ|34 AB 1|MOT|MOTORİN|35.75|27.9720|1,000.00|111111|35.75|27.972|1000|03|12|05/03/2025||"_s);
    EXPECT_EQ(cells(2), u"000019|C2|YENİ|34 AB 1|||1.00|40.0000|40.00|999999|1|40|40|03|12|05/03/2025||"_s);
    EXPECT_EQ(cells(3), u"000021|||06 ZZ 9|||2.00|40.0000|80.00||2|40|80|03|12|05/03/2025||"_s);
    EXPECT_EQ(s.total, ToMoney(u"1130"_s));
    EXPECT_EQ(dialogs->texts(), QStringList {u"4 Adet Fiş Alındı."_s});
}

TEST_F(AutomationSalesTest, AFileOfHeadersOnlyReportsTheRowsThereAndAMissingFileChangesNothing)
{
    ShiftScreen s;
    s.rows << QStringList(shiftGridColumnCount) << QStringList(shiftGridColumnCount);
    EXPECT_TRUE(ImportAutomationSales(firm(), file({}), lists, s, 2, 4));
    EXPECT_EQ(dialogs->texts(), QStringList {u"2 Adet Fiş Alındı."_s});

    dialogs->entries.clear();
    EXPECT_FALSE(ImportAutomationSales(firm(), dir.filePath(u"YOK.D1A"_s), lists, s, 2, 4));
    ASSERT_EQ(dialogs->texts().size(), 1);
    EXPECT_TRUE(dialogs->texts().first().startsWith(u"Dosya Açılamıyor!"_s));
    EXPECT_EQ(s.rows.size(), 2);
}

TEST_F(AutomationSalesTest, CardListsRefuseDoublesAndKeepTheirKeysInStepWithTheList)
{
    AutomationCardLists l;
    EXPECT_TRUE(AddCardNumber(l, CardList::Credit, u" 1001 "_s));
    EXPECT_TRUE(AddCardNumber(l, CardList::Credit, u"1002"_s));
    EXPECT_TRUE(AddCardNumber(l, CardList::Cash, u"2001"_s));
    EXPECT_FALSE(AddCardNumber(l, CardList::Cash, u"1001"_s));
    EXPECT_FALSE(AddCardNumber(l, CardList::Credit, u"2001"_s));
    EXPECT_FALSE(AddCardNumber(l, CardList::Credit, QString()));
    EXPECT_EQ(dialogs->texts(),
              (QStringList {u"Kart Ekleme Başarılı"_s, u"Kart Ekleme Başarılı"_s, u"Kart Ekleme Başarılı"_s,
                            u"Vadeli Kart Listesinde Mevcut !!!"_s, u"Peşin Kart Listesinde Mevcut !!!"_s}));
    dialogs->entries.clear();
    EXPECT_TRUE(RemoveCardNumber(l, CardList::Credit, u"1001"_s));
    EXPECT_FALSE(RemoveCardNumber(l, CardList::Credit, u"9999"_s));
    EXPECT_EQ(dialogs->texts(), (QStringList {u"Kart Silme Başarılı"_s, u"Kart Silme Başarılı"_s}));
    // A number added after a removal does not overwrite one still listed.
    EXPECT_TRUE(AddCardNumber(l, CardList::Credit, u"1003"_s));
    const AutomationCardLists read = readAutomationCardLists();
    EXPECT_EQ(read.credit, (QStringList {u"1002"_s, u"1003"_s}));
    EXPECT_EQ(read.cash, QStringList {u"2001"_s});
    EXPECT_EQ(ReadIniValue(u"Parametreler"_s, u"Vadeli_Kart3"_s, optionsIni()), QString());

    for (int i = 0; i < 8; ++i)
        EXPECT_TRUE(AddCardNumber(l, CardList::Credit, QString::number(5000 + i)));
    dialogs->entries.clear();
    EXPECT_FALSE(AddCardNumber(l, CardList::Credit, u"6000"_s));
    EXPECT_EQ(readAutomationCardLists().credit.size(), 10);
}

} // namespace
