// The support user's checks of ledger rows without their cash or stock counterpart.
#include "core/backup/ledger_checks.h"
#include "core/ini.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <QFile>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class LedgerChecksTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        s.sharedConnection = shared.db();
        s.firmConnection = firm.db();
    }

    void ledgerRow(const QString &name, const QDateTime &at, const QString &text, const QString &document,
                   const char *cashNo, const char *stockNo, const char *total)
    {
        test::insertRow(shared.db(), u"evraklar"_s,
                        {{u"fad"_s, name},
                         {u"tarih"_s, at},
                         {u"stokismi"_s, text},
                         {u"belge"_s, document},
                         {u"kasakayitno"_s, test::money(cashNo)},
                         {u"kayitno"_s, test::money(stockNo)},
                         {u"tutar"_s, test::money(total)}});
    }

    test::ProgramDir home;
    test::FreshDatabase shared {test::Contents::Firm};
    test::FreshDatabase firm {test::Contents::Firm};
    Session s;
};

const QDateTime day1(QDate(2024, 3, 1), QTime(0, 0));
const QDateTime day2(QDate(2024, 3, 2), QTime(9, 30, 5));

} // namespace

TEST_F(LedgerChecksTest, ListsOnlyTheRowsWhoseCounterpartIsMissing)
{
    const QString longName = u"ÇAĞLAR İNŞAAT TURİZM SANAYİ VE TİCARET LİMİTED ŞİRKETİ"_s;
    // Cash: one linked, one missing, and the kinds the check passes over.
    ledgerRow(u"ALİ"_s, day1, u"TAHSİLAT"_s, u"G-NK 5"_s, "5", "0", "100");
    ledgerRow(longName, day2, u"ÖDEME"_s, u"Ç-NK 6"_s, "6", "0", "250.5");
    ledgerRow(u"VELİ"_s, day1, u"Virman / 7"_s, u"G-NK"_s, "7", "0", "1");
    ledgerRow(u"VELİ"_s, day1, u"DEVREDEN BAKİYE"_s, u"G-NK"_s, "8", "0", "1");
    ledgerRow(u"VELİ"_s, day1, u"BANKA/POS / 9"_s, u"G-NK"_s, "9", "0", "1");
    ledgerRow(u"VELİ"_s, day1, u"TAHSİLAT"_s, u"G-NK"_s, "0", "0", "1");
    ledgerRow(u"VELİ"_s, day1, u"TAHSİLAT"_s, u"G-BA"_s, "10", "0", "1");
    test::insertRow(shared.db(), u"kasa"_s, {{u"kasakayitno"_s, test::money("5")}});
    // Stock: one linked, one missing.
    ledgerRow(u"AYŞE"_s, day1, u"SATIŞ"_s, u"Ç-ST 1"_s, "0", "11", "30");
    ledgerRow(u"FATMA"_s, day2, u"ALIŞ"_s, u"G-ST 2"_s, "0", "12", "-4.25");
    test::insertRow(firm.db(), u"evrakstok"_s, {{u"kayitno"_s, test::money("11")}});

    QString error;
    const QList<LedgerGap> cash = ledgerRowsWithoutCash(shared.db(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(cash[0].key, longName.left(40) + u" 02/03/2024 09:30:05 ÖDEME "_s);
    EXPECT_EQ(cash[0].amount, u"250.5"_s);

    const QList<LedgerGap> stock = ledgerRowsWithoutStock(shared.db(), firm.db(), &error);
    ASSERT_TRUE(error.isEmpty()) << error.toStdString();
    ASSERT_EQ(stock.size(), 1);
    EXPECT_EQ(stock[0].key, u"FATMA 02/03/2024 09:30:05 ALIŞ "_s);
    EXPECT_EQ(stock[0].amount, u"-4.25"_s);
}

TEST_F(LedgerChecksTest, OnlyTheSupportUserRunsThemAndFilesKeepEarlierRuns)
{
    ledgerRow(u"ALİ"_s, day1, u"TAHSİLAT"_s, u"G-NK"_s, "5", "0", "100");
    ledgerRow(u"AYŞE"_s, day1, u"SATIŞ"_s, u"Ç-ST"_s, "0", "11", "30");
    const QString file = cashCheckFile();
    WriteIniValue(u"CariStokHareketler"_s, u"ESKİ 01/01/2024 KAYIT"_s, u"9"_s, file);

    test::DialogsScope dialogs;
    CheckLedgerCashLinks(s);
    CheckLedgerStockLinks(s);
    EXPECT_EQ(dialogs->texts(), QStringList(2, u"Servis Yetkilisi Tarafından Kullanılabilir!"_s))
        << "refused before any question";
    EXPECT_FALSE(QFile::exists(stockCheckFile()));

    s.supportLogin = true;
    dialogs->entries.clear();
    dialogs->answers = {Answer::No, Answer::Yes, Answer::Yes, Answer::Yes};
    CheckLedgerCashLinks(s);
    EXPECT_EQ(ReadIniValue(u"CariStokHareketler"_s, u"ALİ 01/03/2024 TAHSİLAT"_s, file), QString());
    CheckLedgerCashLinks(s);
    // The amount changed: the same key takes the later value, the earlier run's key stays.
    ASSERT_TRUE(shared.db()
                    .exec(u"UPDATE evraklar SET tutar = ? WHERE fad = ?"_s, {test::money("120"), u"ALİ"_s})
                    .ok);
    CheckLedgerCashLinks(s);
    CheckLedgerStockLinks(s);

    EXPECT_EQ(ReadIniValue(u"CariStokHareketler"_s, u"ALİ 01/03/2024 TAHSİLAT"_s, file), u"120"_s);
    EXPECT_EQ(ReadIniValue(u"CariStokHareketler"_s, u"ESKİ 01/01/2024 KAYIT"_s, file), u"9"_s);
    EXPECT_EQ(ReadIniValue(u"CariStokHareketler"_s, u"AYŞE 01/03/2024 SATIŞ"_s, stockCheckFile()), u"30"_s);
    EXPECT_TRUE(dialogs->said(u"Kontrol Sonucu "_s + file + u"'ya Yazılmıştır."_s));
    EXPECT_TRUE(dialogs->said(u"Kontrol Sonucu "_s + stockCheckFile() + u"'ya Yazılmıştır."_s));
    EXPECT_EQ(dialogs->entries[0].text,
              u"BU İŞLEM SİSTEM YÖNETİCİSİ TARAFINDAN YAPILMALIDIR! ONAYLIYOR MUSUNUZ ?"_s);
}
