// The quick slips' saves: the goods grid's numbering, rows, VAT and card totals, rows passed over,
// a failure half-way; the transfer grid's numbering, due dates, checks and log. Each test runs
// with the shared tables in the firm's own database and in a separate shared database.
#include "../entry_fixture.h"
#include "accounts/quickslips/quick_slip_lists.h"
#include "rows.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

SlipGridRow goods(const QString &slip, const QString &account, const QString &title, const QString &item,
                  const QString &name, const QString &quantity, const QString &price, const QString &amount,
                  const QString &paid, const QString &note = {})
{
    return {slip, account, title, item, name, quantity, price, amount, paid, note};
}

SlipGridRow transfer(const QString &date, const QString &debtor, const QString &creditor,
                     const QString &amount, const QString &debtorDue = {}, const QString &creditorDue = {})
{
    return {
        date,          u"P1"_s, u"V7"_s, debtor,    debtor + u" ÜNVAN"_s, creditor, creditor + u" ÜNVAN"_s,
        u"AÇIKLAMA"_s, amount,  {},      debtorDue, creditorDue};
}

class QuickSlipsTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        db.account(u"120"_s, u"ALFA"_s);
        db.account(u"130"_s, u"BETA"_s);
        db.account(u"320"_s, u"GAMA"_s);
        item(u"A1"_s, u"ELMA"_s, u"18"_s);
        item(u"B2"_s, u"ARMUT"_s, u""_s);
        db.setCounter("100");
        session.shared = db.shared();
        session.firm = db.firm();
        session.rightNewRecord = 1;
        session.userCode = u"ali"_s;
        session.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
    }
    void item(const QString &code, const QString &name, const QString &secondVat) const
    {
        db.insert(db.firm(), u"stok"_s,
                  {{u"stokkodu"_s, code},
                   {u"stokismi"_s, name},
                   {u"ambalaj durumu"_s, secondVat},
                   {u"toplam giran mik"_s, amountOf("0")},
                   {u"toplam cikan mik"_s, amountOf("0")},
                   {u"kalan mik"_s, amountOf("0")},
                   {u"toplam giren tut"_s, amountOf("0")},
                   {u"toplam cikan tut"_s, amountOf("0")},
                   {u"kalan tut"_s, amountOf("0")}});
    }
    QuickSaveResult saveGoods(QuickSlipKind kind, QList<SlipGridRow> rows)
    {
        dialogs->answers << Answer::Yes;
        return SaveQuickGoodsSlips(kind, day, rows, session);
    }
    QStringList column(const QList<QVariantMap> &rows, const QString &name) const
    {
        QStringList out;
        for (const QVariantMap &r : rows)
            out << ToMoney(r.value(name)).toPlainString();
        return out;
    }
    // The card's totals against the sums of its ledger rows.
    void expectCardMatchesLedger(const QString &account, const std::string &what) const
    {
        Money debit, credit;
        for (const QVariantMap &r : db.sharedRows(u"evraklar"_s, u"WHERE musterikodu = ?"_s, {account})) {
            debit += ToMoney(r.value(u"borc"_s));
            credit += ToMoney(r.value(u"alacak"_s));
        }
        const QVariantMap card = db.card(account);
        EXPECT_EQ(ToMoney(card.value(u"borc"_s)), debit) << what;
        EXPECT_EQ(ToMoney(card.value(u"alacak"_s)), credit) << what;
        EXPECT_EQ(ToMoney(card.value(u"bakiye"_s)), debit - credit) << what;
        EXPECT_EQ(card.value(u"bakiyef"_s).toString(), (debit - credit).format(2)) << what;
    }

    EntryDatabases db {GetParam()};
    DialogsScope dialogs;
    QuickSlipSession session;
    const QDate day {2025, 6, 10};
};

TEST_P(QuickSlipsTest, ThreeGoodsRowsTakeEveryOtherNumberOfTheBlock)
{
    const QuickSaveResult r = saveGoods(
        QuickSlipKind::Sale,
        {goods(u""_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"2"_s, u"5"_s, u"10"_s, u"4"_s, u"NOT"_s),
         goods(u"F2"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"7"_s, u"7"_s, u"7"_s),
         goods(u"F3"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"3"_s, u"2"_s, u"6"_s, u"1"_s)});
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(db.counter(), m("111"));
    EXPECT_EQ(dialogs->entries.first().text,
              u"Girilen Bilgiler SATIŞ Fişi Olarak Kaydedilecektir!\nOnaylıyor Musunuz?"_s);
    EXPECT_EQ(dialogs->entries.first().defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->texts().last(), u"Kayıt Yapıldı"_s);

    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 6);
    QStringList codes;
    for (const QVariantMap &row : ledger)
        codes << row.value(u"belge"_s).toString();
    EXPECT_EQ(codes,
              (QStringList {u"Ç-ST-102-0-0-120-B2-0-0"_s, u"G-NK-103-0-0-120-0-0-103"_s,
                            u"Ç-ST-104-0-0-130-B2-0-0"_s, u"G-NK-105-0-0-130-0-0-105"_s,
                            u"Ç-ST-106-0-0-120-B2-0-0"_s, u"G-NK-107-0-0-120-0-0-107"_s}));
    // A blank slip number is saved as "-".
    expectRow(ledger[0],
              {{u"fisno"_s, u"-"_s},
               {u"tarih"_s, day},
               {u"vadetarihi"_s, day},
               {u"musterikodu"_s, u"120"_s},
               {u"fad"_s, u"ALFA"_s},
               {u"ad"_s, u"ALFA"_s},
               {u"stokkodu"_s, u"B2"_s},
               {u"nevi1"_s, u"ARMUT"_s},
               {u"stokismi"_s, u"ARMUT NOT"_s},
               {u"miktar"_s, amountOf("2")},
               {u"fiyati"_s, amountOf("5")},
               {u"kdv"_s, amountOf("0")},
               {u"tutar"_s, amountOf("10")},
               {u"borc"_s, amountOf("10")},
               {u"alacak"_s, amountOf("0")},
               {u"islem"_s, u"ÇIKAN"_s},
               {u"kayitno"_s, amountOf("102")},
               {u"kasakayitno"_s, amountOf("0")},
               {u"kayit"_s, u"1"_s},
               {u"transfer"_s, amountOf("0")},
               {u"pbirim"_s, u"TL"_s},
               {u"tutarf"_s, u"10.00"_s},
               {u"fiyatf"_s, u"5.00"_s},
               {u"s1"_s, amountOf("4")},
               {u"b2"_s, u"NOT"_s}},
              "goods row");
    expectRow(ledger[1],
              {{u"fisno"_s, u"-"_s},
               {u"musterikodu"_s, u"120"_s},
               {u"tutar"_s, amountOf("4")},
               {u"alacak"_s, amountOf("4")},
               {u"borc"_s, amountOf("0")},
               {u"islem"_s, u"GİREN"_s},
               {u"kayitno"_s, amountOf("103")},
               {u"kasakayitno"_s, amountOf("103")},
               {u"kayit"_s, u"2"_s},
               {u"stokismi"_s, u"NAKİT /ARMUT"_s},
               {u"stokkodu"_s, u"0"_s},
               {u"tutarf"_s, u"4.00"_s},
               {u"b2"_s, u"-"_s}},
              "payment row");

    const QList<QVariantMap> cash = db.sharedRows(u"kasa"_s);
    EXPECT_EQ(column(cash, u"kasakayitno"_s), (QStringList {u"103"_s, u"105"_s, u"107"_s}));
    expectRow(cash[0],
              {{u"evrak no"_s, u"-"_s},
               {u"islem"_s, u"Cari Tahsilat"_s},
               {u"giren"_s, amountOf("4")},
               {u"cikan"_s, amountOf("0")},
               {u"girenf"_s, u"4.00"_s},
               {u"cikanf"_s, u"0"_s},
               {u"aciklama"_s, u"ALFA TAHSİLAT"_s},
               {u"tarih"_s, day},
               {u"tarihf"_s, u"CARİ"_s},
               {u"b1"_s, u"-"_s}},
              "cash row");

    const QList<QVariantMap> moves = db.firmRows(u"evrakstok"_s);
    EXPECT_EQ(column(moves, u"kayitno"_s), (QStringList {u"102"_s, u"104"_s, u"106"_s}));
    expectRow(moves[1],
              {{u"belge"_s, u"Ç-104-0-0-130-B2-0-0"_s},
               {u"girencikan"_s, u"ÇIKAN"_s},
               {u"adet"_s, amountOf("1")},
               {u"tutari"_s, amountOf("7")},
               {u"fisno"_s, u"F2"_s},
               {u"ilgilikisi"_s, u"BETA"_s}},
              "stock movement");
    const QVariantMap stock = db.firm().selectRow(u"stok"_s, {{u"stokkodu"_s, u"B2"_s}}).values;
    EXPECT_EQ(ToMoney(stock.value(u"toplam cikan mik"_s)), m("6"));
    EXPECT_EQ(ToMoney(stock.value(u"kalan tut"_s)), m("-23"));
    for (const char *a : {"120", "130"})
        expectCardMatchesLedger(QString::fromLatin1(a), a);
}

TEST_P(QuickSlipsTest, RowsPassedOverKeepTheirNumbersAndAreSaidAfterTheCommit)
{
    const QuickSaveResult r = saveGoods(
        QuickSlipKind::Purchase,
        {goods(u"F1"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s),
         goods(u"F2"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"0"_s, u"5"_s, u"5"_s,
               u"0"_s), // no number
         goods(u"F3"_s, u"999"_s, u"YOK FİRMA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s),
         goods(u"F4"_s, u"130"_s, u"BETA"_s, u"ZZ"_s, u"YOK MAL"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s),
         goods(u"F5"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"2"_s, u"5"_s, u"10"_s, u"0"_s)});
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(db.counter(), m("115"));
    EXPECT_EQ(dialogs->texts().mid(1),
              (QStringList {u"YOK FİRMA BULUNAMADI !!!"_s, u"YOK MAL BULUNAMADI !!!"_s, u"Kayıt Yapıldı"_s}));
    EXPECT_EQ(dialogs->entries[1].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[1].title, u"UYARI"_s);
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    // Paid 0: no payment row and no cash row.
    EXPECT_EQ(column(ledger, u"kayitno"_s), (QStringList {u"102"_s, u"108"_s}));
    EXPECT_EQ(ledger[1].value(u"belge"_s).toString(), u"G-ST-108-0-0-130-B2-0-0"_s);
    EXPECT_EQ(db.sharedRows(u"kasa"_s).size(), 0);
    EXPECT_EQ(column(db.firmRows(u"evrakstok"_s), u"kayitno"_s), (QStringList {u"102"_s, u"108"_s}));
}

TEST_P(QuickSlipsTest, TheSecondVatRateAndTheCardFollowingItsLedger)
{
    struct Case
    {
        QuickSlipKind kind;
        QString item, note;
        const char *posted, *vat;
    };
    const Case cases[] = {
        {QuickSlipKind::Sale, u"A1"_s, u"D"_s, "100", "18"}, // the price already holds the VAT
        {QuickSlipKind::Sale, u"A1"_s, u" d "_s, "100", "18"},
        {QuickSlipKind::Sale, u"A1"_s, u"x"_s, "118", "18"},
        {QuickSlipKind::Sale, u"B2"_s, u""_s, "100", "0"},
        {QuickSlipKind::Purchase, u"A1"_s, u""_s, "118", "18"},
        {QuickSlipKind::Purchase, u"A1"_s, u"D"_s, "100", "18"},
    };
    for (const Case &c : cases) {
        const std::string what
            = (quickSlipKindText(c.kind) + u" "_s + c.item + u" '"_s + c.note + u"'"_s).toStdString();
        // Paid more than the amount: posted as typed.
        ASSERT_TRUE(saveGoods(c.kind,
                              {goods(u"F1"_s, u"120"_s, u"ALFA"_s, c.item, u"MAL"_s, u"4"_s, u"25"_s,
                                     u"100"_s, u"150"_s, c.note)})
                        .saved)
            << what;
        const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
        ASSERT_GE(rows.size(), 2);
        expectRow(rows[rows.size() - 2], {{u"tutar"_s, amountOf(c.posted)}, {u"kdv"_s, amountOf(c.vat)}},
                  what);
        expectRow(rows.last(), {{u"tutar"_s, amountOf("150")}}, what);
    }
    // The card grows by what the rows carry, VAT and payments included.
    expectCardMatchesLedger(u"120"_s, "after every case");
}

TEST_P(QuickSlipsTest, TheBranchOrTheDescriptionInB2AndTheDayList)
{
    session.firmBranch = u"ŞUBE1"_s;
    ASSERT_TRUE(saveGoods(QuickSlipKind::Sale,
                          {goods(u"F1"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"2"_s, u"5"_s, u"10"_s,
                                 u"3"_s, u"ŞUBE NOTU"_s)})
                    .saved);
    session.firmBranch = u"-"_s;
    ASSERT_TRUE(saveGoods(QuickSlipKind::Sale,
                          {goods(u"F2"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"7"_s, u"7"_s,
                                 u"0"_s, u"KENDİ NOTU"_s)})
                    .saved);
    ASSERT_TRUE(
        saveGoods(QuickSlipKind::Purchase,
                  {goods(u"F3"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"9"_s, u"9"_s, u"0"_s)})
            .saved);

    // Without a branch every branch's sales show, each with its b2.
    EXPECT_EQ(FillQuickSlipDayList(QuickSlipKind::Sale, day, session),
              (QList<SlipGridRow> {{u"F1"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"2.00"_s, u"5.00"_s,
                                    u"10.00"_s, u"3.00"_s, u"ŞUBE1"_s},
                                   {u"F2"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"1.00"_s, u"7.00"_s,
                                    u"7.00"_s, u"0.00"_s, u"KENDİ NOTU"_s}}));
    session.firmBranch = u"ŞUBE1"_s;
    EXPECT_EQ(FillQuickSlipDayList(QuickSlipKind::Sale, day, session).size(), 1);
    EXPECT_EQ(FillQuickSlipDayList(QuickSlipKind::Sale, day.addDays(1), session).size(), 0);
    // The purchase was saved without a branch.
    EXPECT_EQ(FillQuickSlipDayList(QuickSlipKind::Purchase, day, session).size(), 0);
    // Recalled: every branch, the amount worked out again from quantity and price.
    ASSERT_TRUE(db.shared().exec(u"UPDATE evraklar SET tutar = 99, borc = 99 WHERE fisno = 'F2'"_s).ok);
    const QList<SlipGridRow> recalled = RecallSlipsOfDay(QuickSlipKind::Sale, day, session);
    ASSERT_EQ(recalled.size(), 2);
    EXPECT_EQ(recalled[1][GoodsColumn::Amount], u"7.00"_s);
    EXPECT_TRUE(RecallSlipsOfDay(QuickSlipKind::Transfer, day, session).isEmpty());
    EXPECT_TRUE(RecallSlipsOfDay(QuickSlipKind::Sale, day.addDays(-1), session).isEmpty());
}

TEST_P(QuickSlipsTest, LookUpsFindCardsAndTheLastSalePrice)
{
    ASSERT_TRUE(
        saveGoods(QuickSlipKind::Sale,
                  {goods(u"F1"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s)})
            .saved);
    ASSERT_TRUE(saveGoods(QuickSlipKind::Sale,
                          {goods(u"F2"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"6.5"_s,
                                 u"6.5"_s, u"0"_s)})
                    .saved);
    ASSERT_TRUE(
        saveGoods(QuickSlipKind::Purchase,
                  {goods(u"F3"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"9"_s, u"9"_s, u"0"_s)})
            .saved);
    const std::optional<SlipAccount> account = LookUpSlipAccount(db.shared(), u"130"_s);
    ASSERT_TRUE(account);
    EXPECT_EQ(account->title, u"BETA"_s);
    EXPECT_FALSE(LookUpSlipAccount(db.shared(), u"13"_s));

    const std::optional<SlipItem> sold = LookUpSlipItem(session, u"B2"_s, u"120"_s);
    ASSERT_TRUE(sold);
    EXPECT_EQ(sold->name, u"ARMUT"_s);
    EXPECT_EQ(sold->lastSalePrice, m("6.5")); // the purchase is no sale
    const std::optional<SlipItem> never = LookUpSlipItem(session, u"B2"_s, u"130"_s);
    ASSERT_TRUE(never);
    EXPECT_FALSE(never->lastSalePrice);
    EXPECT_FALSE(LookUpSlipItem(session, u"B"_s, u"120"_s));
}

TEST_P(QuickSlipsTest, AFailureInTheStockHalfLeavesBothDatabasesAsTheyWere)
{
    // Another document's movement already carries the second row's number.
    db.insert(db.firm(), u"evrakstok"_s, {{u"kayitno"_s, amountOf("104")}});
    ASSERT_TRUE(db.firm().exec(u"CREATE UNIQUE INDEX ux_quick ON evrakstok (kayitno)"_s).ok);
    const QStringList before = db.snapshot();
    ExpectedSqlFailures expected;
    const QuickSaveResult r = saveGoods(
        QuickSlipKind::Sale,
        {goods(u"F1"_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"5"_s, u"5"_s, u"5"_s),
         goods(u"F2"_s, u"130"_s, u"BETA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"5"_s, u"5"_s, u"5"_s)});
    EXPECT_FALSE(r.saved);
    EXPECT_GT(expected.count(), 0);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_FALSE(dialogs->said(u"Kayıt Yapıldı"_s));
    EXPECT_TRUE(dialogs->texts().last().startsWith(u"Kayıt Yapılamadı!\n"_s));
}

TEST_P(QuickSlipsTest, NothingIsWrittenWithoutTheRightTheLockOrTheYes)
{
    const QStringList before = db.snapshot();
    QList<SlipGridRow> rows {
        goods(u""_s, u"120"_s, u"ALFA"_s, u"B2"_s, u"ARMUT"_s, u"1"_s, u"5"_s, u"5"_s, u"0"_s)};
    session.firmLocked = 1;
    EXPECT_FALSE(SaveQuickGoodsSlips(QuickSlipKind::Sale, day, rows, session).saved);
    session.firmLocked = 0;
    session.rightNewRecord = 0;
    EXPECT_FALSE(SaveQuickGoodsSlips(QuickSlipKind::Sale, day, rows, session).saved);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    session.rightNewRecord = 1;
    dialogs->answers << Answer::No;
    EXPECT_FALSE(SaveQuickGoodsSlips(QuickSlipKind::Sale, day, rows, session).saved);
    EXPECT_EQ(rows[0][GoodsColumn::SlipNo], u"-"_s);
    dialogs->answers << Answer::No;
    QList<SlipGridRow> transfers {transfer(u"01/03/2024"_s, u"120"_s, u"320"_s, u"5"_s)};
    EXPECT_FALSE(SaveQuickTransferSlips(transfers, session).saved);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(QuickSlipsTest, TransfersTakeOneNumberARowAndOpenTheLaterSide)
{
    QList<SlipGridRow> rows {transfer(u"01/03/2024"_s, u"120"_s, u"320"_s, u"1,250.50"_s, u"31/03/2024"_s),
                             transfer(u"02/03/2024"_s, u"130"_s, u"120"_s, u"40"_s),
                             transfer(u"02/03/2024"_s, u"120"_s, u"130"_s, u"10"_s)};
    rows[0][TransferColumn::CreditorTitle] = u"GAMA ÇOK UZUN BİR ÜNVAN İLE YAZILMIŞ"_s;
    dialogs->answers << Answer::Yes;
    const QuickSaveResult r = SaveQuickTransferSlips(rows, session);
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(dialogs->entries.first().text,
              u"Girilen Bilgiler Virman Fişi Olarak Kaydedilecektir!\nOnaylıyor Musunuz?"_s);
    EXPECT_EQ(db.counter(), m("106"));
    const QList<QVariantMap> ledger = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(ledger.size(), 6);
    EXPECT_EQ(column(ledger, u"kayitno"_s),
              (QStringList {u"101"_s, u"101"_s, u"102"_s, u"102"_s, u"103"_s, u"103"_s}));
    const QDate first(2024, 3, 1);
    expectRow(ledger[0],
              {{u"musterikodu"_s, u"120"_s},
               {u"fad"_s, u"120 ÜNVAN"_s},
               {u"borc"_s, amountOf("1250.5")},
               {u"alacak"_s, amountOf("0")},
               {u"tutar"_s, amountOf("1250.5")},
               {u"tutarf"_s, u"1,250.50"_s},
               {u"islem"_s, u"ÇIKAN"_s},
               {u"belge"_s, u"Ç-NK-101-0-0-320-0-0-0"_s},
               {u"stokismi"_s, u"Virman /GAMA ÇOK UZUN BİR ÜN Hesabına /AÇIKLAMA"_s},
               {u"tarih"_s, first},
               {u"vadetarihi"_s, QDate(2024, 3, 31)},
               {u"fisno"_s, u"V7"_s},
               {u"nevi2"_s, u"P1"_s},
               {u"transfer"_s, amountOf("-1")},
               {u"kayit"_s, u"1"_s},
               {u"kasakayitno"_s, amountOf("0")},
               {u"pbirim"_s, u"TL"_s},
               {u"b2"_s, u"-"_s}},
              "debtor");
    expectRow(ledger[1],
              {{u"musterikodu"_s, u"320"_s},
               {u"alacak"_s, amountOf("1250.5")},
               {u"borc"_s, amountOf("0")},
               {u"islem"_s, u"GİREN"_s},
               {u"belge"_s, u"G-NK-101-0-0-120-0-0-0"_s},
               {u"stokismi"_s, u"Virman /120 ÜNVAN Hesabından /AÇIKLAMA"_s},
               {u"vadetarihi"_s, first},
               {u"transfer"_s, amountOf("0")},
               {u"kayit"_s, u"2"_s}},
              "creditor");
    // Each account summed again from its rows.
    const struct
    {
        const char *account, *debit, *credit;
    } cards[] = {{"120", "1260.5", "40"}, {"130", "40", "10"}, {"320", "0", "1250.5"}};
    for (const auto &c : cards) {
        const QVariantMap card = db.card(QString::fromLatin1(c.account));
        EXPECT_EQ(ToMoney(card.value(u"borc"_s)), m(c.debit)) << c.account;
        EXPECT_EQ(ToMoney(card.value(u"alacak"_s)), m(c.credit)) << c.account;
    }
    // The transfers' day list shows their debtor rows.
    const QList<SlipGridRow> listed
        = FillQuickSlipDayList(QuickSlipKind::Transfer, QDate(2024, 3, 2), session);
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0][GoodsColumn::Account], u"130"_s);
    EXPECT_EQ(listed[0][GoodsColumn::Amount], u"40.00"_s);

    const QList<QVariantMap> log = db.firmRows(u"user_log"_s);
    ASSERT_EQ(log.size(), 3);
    expectRow(log[1],
              {{u"sayfa"_s, u"CARİ İŞLEMLER"_s},
               {u"islem_ack"_s, u"02/03/2024 Virman 120 ÜNVAN"_s},
               {u"islem_tipi"_s, u"YENİ KAYIT"_s},
               {u"islem_id"_s, amountOf("102")},
               {u"islem_kodu"_s, u"130"_s},
               {u"islem_tutar"_s, amountOf("40")}},
              "log");
}

TEST_P(QuickSlipsTest, ATransferCheckStopsOnItsCellBeforeAnythingIsDrawn)
{
    struct Case
    {
        const char *name;
        SlipGridRow second;
        int col;
        QString message;
    };
    const Case cases[] = {
        {"zero", transfer(u"02/03/2024"_s, u"130"_s, u"120"_s, u"0"_s), TransferColumn::Amount, {}},
        {"negative", transfer(u"02/03/2024"_s, u"130"_s, u"120"_s, u"-5"_s), TransferColumn::Amount, {}},
        {"not an amount",
         transfer(u"02/03/2024"_s, u"130"_s, u"120"_s, u"abc"_s),
         TransferColumn::Amount,
         {}},
        {"no date", transfer(u""_s, u"130"_s, u"120"_s, u"5"_s), TransferColumn::Date, {}},
        {"no debtor", transfer(u"02/03/2024"_s, u""_s, u"120"_s, u"5"_s), TransferColumn::Debtor, {}},
        {"no creditor", transfer(u"02/03/2024"_s, u"130"_s, u""_s, u"5"_s), TransferColumn::Creditor, {}},
        {"unknown debtor", transfer(u"02/03/2024"_s, u"999"_s, u"120"_s, u"5"_s), TransferColumn::Debtor,
         u"Cari Kayıt Bulunamadı!"_s},
        {"unknown creditor", transfer(u"02/03/2024"_s, u"130"_s, u"998"_s, u"5"_s), TransferColumn::Creditor,
         u"Cari Kayıt Bulunamadı!"_s},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        dialogs->entries.clear();
        QList<SlipGridRow> rows {transfer(u"01/03/2024"_s, u"120"_s, u"320"_s, u"5"_s), c.second};
        const QuickSaveResult r = SaveQuickTransferSlips(rows, session);
        EXPECT_FALSE(r.saved) << c.name;
        EXPECT_EQ(r.row, 2) << c.name;
        EXPECT_EQ(r.col, c.col) << c.name;
        EXPECT_EQ(dialogs->texts(), c.message.isEmpty() ? QStringList() : QStringList {c.message}) << c.name;
        EXPECT_EQ(db.snapshot(), before) << c.name;
    }
}

TEST_P(QuickSlipsTest, AnEmptyTransferGridStillTakesItsBlock)
{
    QList<SlipGridRow> rows;
    dialogs->answers << Answer::Yes;
    EXPECT_TRUE(SaveQuickTransferSlips(rows, session).saved);
    EXPECT_EQ(db.counter(), m("103"));
    EXPECT_TRUE(dialogs->said(u"Kayıt Yapıldı"_s));
    EXPECT_TRUE(db.sharedRows(u"evraklar"_s).isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Shared, QuickSlipsTest, ::testing::Values(true, false),
                         [](const auto &info) { return info.param ? "Separate" : "OneDatabase"; });

} // namespace
