// Saving an account card with its opening balance, and deleting it.
#include "postings/ledger_row_code.h"
#include "accounts_fixture.h"
#include "core/data_events.h"

#include <algorithm>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Outcome = AccountCardResult::Outcome;

AccountCard newCard(const QString &code, const QString &title)
{
    AccountCard c;
    c.code = code;
    c.firmTitle = title;
    c.currency = u"TL"_s;
    c.cardDate = QDate(2025, 3, 10);
    return c;
}

class AccountCardTest : public AccountsTest
{
protected:
    // Both presses of Save: the opening panel, then the write with the amounts typed there.
    AccountCardResult save(AccountCardMode mode, const AccountCard &card, const char *debit = "0",
                           const char *credit = "0", const AccountCardSession *with = nullptr) const
    {
        const AccountCardSession s = with ? *with : session();
        AccountCardSave press;
        press.mode = mode;
        press.card = card;
        const AccountCardResult panel = SaveAccountCard(press, s);
        if (panel.outcome != Outcome::ShowOpeningPanel)
            return panel;
        press.openingPanelShown = true;
        press.openingDebit = QString::fromLatin1(debit);
        press.openingCredit = QString::fromLatin1(credit);
        return SaveAccountCard(press, s);
    }
    QVariantMap cardRow(const QString &code) const
    {
        const NamedRow row = shared.db().selectRow(u"musteri"_s, {{u"musterino"_s, code}});
        EXPECT_TRUE(row.found) << code.toStdString();
        return row.values;
    }
    QList<QVariantMap> openingRows(const QString &code) const
    {
        QList<QVariantMap> out;
        const Rows ids
            = shared.db().rows(u"SELECT id FROM evraklar WHERE musterikodu = ? ORDER BY id"_s, {code});
        for (const Row &id : ids)
            out << shared.db().selectRow(u"evraklar"_s, {{u"id"_s, id.value(0)}}).values;
        return out;
    }
    QStringList logged() const
    {
        QStringList out;
        for (const Row &r :
             firm.db().rows(u"SELECT islem_tipi, islem_kodu, islem_tutar, sayfa, islem_ack FROM "
                            "user_log"_s))
            out << u"%1 %2 %3 %4 %5"_s.arg(r[0].toString(), r[1].toString(), ToMoney(r[2]).toPlainString(),
                                           r[3].toString(), r[4].toString());
        out.sort();
        return out;
    }
    static Money m(const QVariant &v) { return ToMoney(v); }
};

} // namespace

TEST_F(AccountCardTest, ANewCardWithAnOpeningBalanceOnOneSide)
{
    struct Case
    {
        const char *code, *debit, *credit;
        const char *balance;
        const char *letter, *direction;
    };
    const Case cases[] = {
        {"0042", "100", "0", "100", "Ç", "ÇIKAN"},
        {"0043", "", "50", "-50", "G", "GİREN"},
    };
    for (const Case &c : cases) {
        const QString code = QString::fromLatin1(c.code);
        const Money before = mhkno();
        const AccountCardResult r
            = save(AccountCardMode::New, newCard(code, u"Firma "_s + code), c.debit, c.credit);
        ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();
        const qint64 n = before.wholePart() + 1;
        EXPECT_EQ(r.openingPosting, n);
        EXPECT_EQ(mhkno(), Money::fromInt(n));

        const QVariantMap card = cardRow(code);
        const Money debit = ToMoney(QString::fromLatin1(c.debit)),
                    credit = ToMoney(QString::fromLatin1(c.credit));
        EXPECT_EQ(m(card[u"borc"_s]), debit);
        EXPECT_EQ(m(card[u"alacak"_s]), credit);
        EXPECT_EQ(m(card[u"bakiye"_s]), ToMoney(QString::fromLatin1(c.balance)));
        EXPECT_EQ(card[u"bakiyef"_s], ToMoney(QString::fromLatin1(c.balance)).format(2));

        const QList<QVariantMap> rows = openingRows(code);
        ASSERT_EQ(rows.size(), 1);
        const QVariantMap &row = rows.first();
        EXPECT_EQ(row[u"belge"_s],
                  u"%1-NK-%2-0-0-%3-0-0-0"_s.arg(QString::fromUtf8(c.letter)).arg(n).arg(code));
        EXPECT_EQ(row[u"islem"_s], QString::fromUtf8(c.direction));
        EXPECT_EQ(m(row[u"borc"_s]), debit);
        EXPECT_EQ(m(row[u"alacak"_s]), credit);
        EXPECT_EQ(m(row[u"tutar"_s]), debit + credit);
        EXPECT_EQ(m(row[u"kayitno"_s]), Money::fromInt(n));
        EXPECT_EQ(row[u"stokismi"_s], u"DÖNEM BAŞI BAKİYE"_s);
        EXPECT_EQ(row[u"kayit"_s], u"2"_s);
        EXPECT_EQ(row[u"pbirim"_s], u"TL"_s);
        EXPECT_EQ(dateOf(row[u"tarih"_s]), QDate(2025, 3, 10));
        EXPECT_EQ(dateOf(row[u"vadetarihi"_s]), QDate(2025, 3, 10));
    }
    EXPECT_EQ(logged(),
              (QStringList {u"YENİ KAYIT 0042 100 CARİ KART Firma 0042"_s,
                            u"YENİ KAYIT 0043 50 CARİ KART Firma 0043"_s}));
}

TEST_F(AccountCardTest, ANewCardWithoutOpeningAmountsDrawsNoNumber)
{
    const Money before = mhkno();
    const AccountCardResult r = save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s));
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();
    EXPECT_EQ(r.openingPosting, 0);
    EXPECT_EQ(mhkno(), before);
    EXPECT_EQ(count(u"evraklar"_s), 0);
    EXPECT_EQ(m(cardRow(u"0042"_s)[u"bakiye"_s]), Money());
}

TEST_F(AccountCardTest, ASavedCardIsToldToTheOpenListsAndARefusedOneIsNot)
{
    QList<BookedPosting> heard;
    const QMetaObject::Connection listening = QObject::connect(&dataEvents(), &DataEvents::postingBooked,
                                                               [&](const BookedPosting &b) { heard << b; });
    const AccountCardResult saved = save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s), "100");
    ASSERT_EQ(saved.outcome, Outcome::Saved) << saved.message.toStdString();
    ASSERT_EQ(heard.size(), 1);
    EXPECT_EQ(heard[0].number, saved.openingPosting);
    EXPECT_EQ(heard[0].accounts, QStringList {u"0042"_s});
    // Without an opening amount the card's totals are still summed again and told.
    ASSERT_EQ(save(AccountCardMode::Correction, newCard(u"0042"_s, u"Firma"_s)).outcome, Outcome::Saved);
    ASSERT_EQ(heard.size(), 2);
    EXPECT_EQ(heard[1].accounts, QStringList {u"0042"_s});
    EXPECT_EQ(save(AccountCardMode::New, newCard(u"0042"_s, u"Başka"_s), "5").outcome, Outcome::Refused);
    EXPECT_EQ(heard.size(), 2);
    QObject::disconnect(listening);
}

TEST_F(AccountCardTest, ANewCardAndACorrectionWriteTheirOwnColumns)
{
    AccountCard c = newCard(u" 00'4-2\r"_s, u" O'NEIL "_s);
    c.paymentTerm = u"400"_s;
    c.generalDiscount = u"abc"_s;
    c.riskLimit = u"1500.5"_s;
    c.currency = u"$"_s;
    c.blackListed = true;
    c.paymentDue = QDate(1950, 1, 31);
    c.accountingCode = u"120.01"_s;
    const AccountCardResult saved = save(AccountCardMode::New, c);
    ASSERT_EQ(saved.outcome, Outcome::Saved) << saved.message.toStdString();
    EXPECT_EQ(saved.card.code, u"004_2"_s);

    QVariantMap row = cardRow(u"004_2"_s);
    EXPECT_EQ(row[u"firmaismi"_s], u"ONEIL"_s);
    EXPECT_EQ(row[u"adsoyad"_s], u"ONEIL"_s);
    EXPECT_EQ(row[u"adres"_s], u"-"_s);
    EXPECT_EQ(row[u"grup3"_s], u"-"_s);
    EXPECT_EQ(row[u"banka"_s], u"365"_s);
    EXPECT_EQ(row[u"hesap no"_s], u"0"_s);
    EXPECT_EQ(m(row[u"risklimiti"_s]), *Money::parse(u"1500.5"));
    EXPECT_EQ(row[u"sube"_s], u"$"_s);
    EXPECT_EQ(row[u"kara"_s], u"E"_s);
    EXPECT_EQ(row[u"tarih"_s], u"10/03/2025"_s);
    EXPECT_EQ(row[u"borcf"_s], u"0.00"_s);
    EXPECT_EQ(m(row[u"s1"_s]), Money::fromInt(30));
    EXPECT_TRUE(row[u"b2"_s].isNull());

    // A correction keeps the code and the currency, and stores both dates, the accounting code
    // and the boxes' own text.
    c.code = u"004_2"_s;
    c.firmTitle = QString();
    c.personName = u"Ali Veli"_s;
    c.currency = u"€"_s;
    c.cardDate = QDate(2025, 5, 5);
    c.paymentTerm = u"-"_s;
    ASSERT_EQ(save(AccountCardMode::Correction, c).outcome, Outcome::Saved);
    row = cardRow(u"004_2"_s);
    EXPECT_EQ(row[u"firmaismi"_s], u"Ali Veli"_s);
    EXPECT_EQ(row[u"sube"_s], u"$"_s);
    EXPECT_EQ(row[u"tarih"_s], u"05/05/2025"_s);
    EXPECT_EQ(row[u"banka"_s], u"-"_s);
    EXPECT_EQ(row[u"hesap no"_s], u"abc"_s);
    EXPECT_EQ(m(row[u"s1"_s]), Money::fromInt(30));
    EXPECT_EQ(m(row[u"s2"_s]), Money());
    EXPECT_EQ(row[u"b2"_s], u"120.01"_s);
    EXPECT_EQ(count(u"musteri"_s), 1);
    EXPECT_EQ(
        logged(),
        (QStringList {u"DÜZELT 004_2 0 CARİ KART Ali Veli"_s, u"YENİ KAYIT 004_2 0 CARİ KART Ali Veli"_s,
                      u"YENİ KAYIT 004_2 0 CARİ KART ONEIL"_s}));
}

TEST_F(AccountCardTest, ACorrectionReplacesTheOpeningRow)
{
    ASSERT_EQ(save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s), "100").outcome, Outcome::Saved);
    const Money first = m(openingRows(u"0042"_s).value(0)[u"kayitno"_s]);
    // A carried-forward balance of the year-end stays as it is.
    insert(u"evraklar"_s,
           {{u"musterikodu"_s, u"0042"_s},
            {u"stokismi"_s, u"DEVREDEN BAKİYE"_s},
            {u"borc"_s, amount("7")},
            {u"alacak"_s, amount("0")}});

    // The first press shows the stored opening amount.
    AccountCardSave press;
    press.mode = AccountCardMode::Correction;
    press.card = newCard(u"0042"_s, u"Firma"_s);
    const AccountCardResult panel = SaveAccountCard(press, session());
    ASSERT_EQ(panel.outcome, Outcome::ShowOpeningPanel);
    EXPECT_EQ(panel.openingDebit, u"100"_s);
    EXPECT_EQ(panel.openingCredit, QString());
    EXPECT_FALSE(panel.openingLocked);

    const AccountCardResult r = save(AccountCardMode::Correction, newCard(u"0042"_s, u"Firma"_s), "80");
    ASSERT_EQ(r.outcome, Outcome::Saved) << r.message.toStdString();
    QList<QVariantMap> rows = openingRows(u"0042"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][u"stokismi"_s].toString(), u"DEVREDEN BAKİYE"_s);
    EXPECT_EQ(m(rows[0][u"borc"_s]), Money::fromInt(7));
    EXPECT_GT(m(rows[1][u"kayitno"_s]), first);
    EXPECT_EQ(m(rows[1][u"tutar"_s]), Money::fromInt(80));
    EXPECT_EQ(m(cardRow(u"0042"_s)[u"borc"_s]), Money::fromInt(87));

    // The next correction shows and replaces the row the last one wrote.
    EXPECT_EQ(SaveAccountCard(press, session()).openingDebit, u"80"_s);
    const Money drawn = mhkno();
    ASSERT_EQ(save(AccountCardMode::Correction, newCard(u"0042"_s, u"Firma"_s), "0").outcome, Outcome::Saved);
    rows = openingRows(u"0042"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][u"stokismi"_s].toString(), u"DEVREDEN BAKİYE"_s);
    EXPECT_EQ(m(cardRow(u"0042"_s)[u"bakiye"_s]), Money::fromInt(7));
    EXPECT_EQ(mhkno(), drawn);
}

TEST_F(AccountCardTest, WithoutTheDeleteRightACorrectionWritesTheStoredOpeningAgain)
{
    ASSERT_EQ(save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s), "", "60").outcome, Outcome::Saved);
    const Money first = m(openingRows(u"0042"_s).value(0)[u"kayitno"_s]);
    AccountCardSession s = session();
    s.rightDelete = 0;

    AccountCardSave press;
    press.mode = AccountCardMode::Correction;
    press.card = newCard(u"0042"_s, u"Firma"_s);
    const AccountCardResult panel = SaveAccountCard(press, s);
    EXPECT_TRUE(panel.openingLocked);
    EXPECT_EQ(panel.openingCredit, u"60"_s);

    // Whatever reaches the locked boxes, the stored amount is written again.
    ASSERT_EQ(save(AccountCardMode::Correction, newCard(u"0042"_s, u"Firma"_s), "500", "0", &s).outcome,
              Outcome::Saved);
    const QList<QVariantMap> rows = openingRows(u"0042"_s);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_GT(m(rows[0][u"kayitno"_s]), first);
    EXPECT_EQ(m(rows[0][u"alacak"_s]), Money::fromInt(60));
    EXPECT_EQ(m(cardRow(u"0042"_s)[u"bakiye"_s]), Money::fromInt(-60));
}

TEST_F(AccountCardTest, TheOpeningRowIsDatedInThisYearOrOnTheLastDayOfLastYear)
{
    const std::pair<QDate, QDate> cases[] = {
        {QDate(2025, 1, 1), QDate(2025, 1, 1)},   {QDate(2025, 12, 31), QDate(2025, 12, 31)},
        {QDate(2023, 5, 1), QDate(2024, 12, 31)}, {QDate(2026, 1, 10), QDate(2024, 12, 31)},
        {QDate(), QDate(2024, 12, 31)},
    };
    for (const auto &[cardDate, dated] : cases)
        EXPECT_EQ(openingBalanceDate(cardDate, QDate(2025, 6, 15)), dated)
            << cardDate.toString().toStdString();

    AccountCard c = newCard(u"0042"_s, u"Firma"_s);
    c.cardDate = QDate(2023, 5, 1);
    ASSERT_EQ(save(AccountCardMode::New, c, "10").outcome, Outcome::Saved);
    EXPECT_EQ(dateOf(openingRows(u"0042"_s).value(0)[u"tarih"_s]), QDate(2024, 12, 31));
}

TEST_F(AccountCardTest, RefusalsSayWhyAndWriteNothing)
{
    ASSERT_EQ(save(AccountCardMode::New, newCard(u"0042"_s, u"Mevcut Firma"_s)).outcome, Outcome::Saved);
    const Money counter = mhkno();
    struct Case
    {
        const char *name;
        AccountCardMode mode;
        AccountCard card;
        const char *debit, *credit;
        QString message, title;
        Icon icon;
        AccountCardBox focus;
    };
    const Case cases[] = {
        {"empty code", AccountCardMode::New, newCard(u" '"_s, u"Firma"_s), "0", "0",
         u"MÜŞTERİ KODUNU GİRİN"_s, u"UYARI"_s, Icon::None, AccountCardBox::Code},
        {"code on file", AccountCardMode::New, newCard(u"0042"_s, u"Başka"_s), "0", "0",
         u"Bu Kodla Kayıtlı Müşteri Bulundu!\nBaşka Bir Kod Deneyin."_s, u"UYARI"_s, Icon::None,
         AccountCardBox::Code},
        {"no names", AccountCardMode::New, newCard(u"0050"_s, u"  "_s), "0", "0",
         u"FİRMA İSMİ VEYA MÜŞTERİ İSMİ GİRİNİZ"_s, u"UYARI"_s, Icon::None, AccountCardBox::FirmTitle},
        {"title on file", AccountCardMode::New, newCard(u"0050"_s, u"mevcut firma"_s), "0", "0",
         u"Bu İsimle Cari Hesap Önceden Açılmış !!!"_s, u"Uyarı"_s, Icon::Critical,
         AccountCardBox::FirmTitle},
        {"both sides", AccountCardMode::New, newCard(u"0050"_s, u"Yeni"_s), "10", "20",
         u"Devir Bakiyesi Ya Borç Ya Da Alacak Olarak Girilir! İkisi Birden Girilemez."_s, u"UYARI"_s,
         Icon::None, AccountCardBox::OpeningCredit},
        {"below zero", AccountCardMode::New, newCard(u"0050"_s, u"Yeni"_s), "-10", "0",
         u"Devir Tutarı Eksi Olamaz!"_s, u"UYARI"_s, Icon::None, AccountCardBox::OpeningDebit},
        {"correction of no card", AccountCardMode::Correction, newCard(u"0099"_s, u"Yok"_s), "0", "0",
         u"Bu Kodla Kayıtlı Cari Kart Bulunamadı!"_s, u"Uyarı"_s, Icon::Critical, AccountCardBox::Code},
    };
    for (const Case &c : cases) {
        const AccountCardResult r = save(c.mode, c.card, c.debit, c.credit);
        EXPECT_EQ(r.outcome, Outcome::Refused) << c.name;
        EXPECT_EQ(r.message, c.message) << c.name;
        EXPECT_EQ(r.title, c.title) << c.name;
        EXPECT_EQ(r.icon, c.icon) << c.name;
        EXPECT_EQ(r.focus, c.focus) << c.name;
    }
    EXPECT_EQ(count(u"musteri"_s), 1);
    EXPECT_EQ(mhkno(), counter);

    // A locked firm or a missing right: nothing happens and nothing is said.
    AccountCardSession locked = session(), noRight = session();
    locked.firmLocked = 1;
    noRight.rightNewAccount = 0;
    for (const AccountCardSession &s : {locked, noRight}) {
        const AccountCardResult r = save(AccountCardMode::New, newCard(u"0050"_s, u"Yeni"_s), "10", "0", &s);
        EXPECT_EQ(r.outcome, Outcome::Nothing);
        EXPECT_TRUE(r.message.isEmpty());
    }
    EXPECT_EQ(count(u"musteri"_s), 1);
}

TEST_F(AccountCardTest, AGeneralDiscountReplacesTheCardsItemDiscounts)
{
    for (const char *account : {"0042", "0042", "0043"})
        insert(u"iskontolar"_s, {{u"ckod"_s, QString::fromLatin1(account)}, {u"isk"_s, amount("5")}});
    AccountCard c = newCard(u"0042"_s, u"Firma"_s);
    c.generalDiscount = u"0"_s;
    ASSERT_EQ(save(AccountCardMode::New, c).outcome, Outcome::Saved);
    EXPECT_EQ(count(u"iskontolar"_s), 3);
    c.generalDiscount = u"7.5"_s;
    ASSERT_EQ(save(AccountCardMode::Correction, c).outcome, Outcome::Saved);
    EXPECT_EQ(count(u"iskontolar"_s, u"WHERE ckod = ?"_s, {u"0042"_s}), 0);
    EXPECT_EQ(count(u"iskontolar"_s), 1);
}

TEST_F(AccountCardTest, AFailureAfterTheOpeningRowLeavesNothing)
{
    // The balances recalculated after the opening row cannot be written.
    const Database &db = shared.db();
    if (db.engine() == Engine::SQLite) {
        ASSERT_TRUE(
            db.exec(
                  u"CREATE TRIGGER kapali BEFORE UPDATE ON musteri BEGIN SELECT RAISE(ABORT, 'kapali'); END"_s)
                .ok);
    } else {
        ASSERT_TRUE(
            db.exec(u"CREATE FUNCTION kapali() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'kapali'; END $$ "
                    "LANGUAGE plpgsql"_s)
                .ok);
        ASSERT_TRUE(
            db.exec(
                  u"CREATE TRIGGER kapali BEFORE UPDATE ON musteri FOR EACH ROW EXECUTE FUNCTION kapali()"_s)
                .ok);
    }
    const Money before = mhkno();
    AccountCardResult r;
    {
        ExpectedSqlFailures expected;
        r = save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s), "100");
        EXPECT_GT(expected.count(), 0);
    }
    EXPECT_EQ(r.outcome, Outcome::Failed);
    EXPECT_TRUE(r.message.startsWith(u"Kayıt Yapılamadı!\n"_s)) << r.message.toStdString();
    EXPECT_EQ(count(u"musteri"_s), 0);
    EXPECT_EQ(count(u"evraklar"_s), 0);
    EXPECT_EQ(mhkno(), before);
    EXPECT_EQ(logged(), QStringList());
}

TEST_F(AccountCardTest, AMissingOrDoubledCountersRowStopsTheSave)
{
    const Database &db = shared.db();
    ASSERT_TRUE(db.exec(u"DELETE FROM kno"_s).ok);
    for (int rows : {0, 2}) {
        for (int i = 0; i < rows; ++i)
            insert(u"kno"_s, {{u"mhkno"_s, amount("5")}});
        ExpectedSqlFailures expected;
        const AccountCardResult r = save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s));
        EXPECT_EQ(r.outcome, Outcome::Failed) << rows;
        EXPECT_TRUE(r.message.contains(u"kno"_s)) << r.message.toStdString();
        EXPECT_EQ(count(u"musteri"_s), 0);
    }
}

TEST_F(AccountCardTest, TwoStationsSavingOneNewCodeAtOnceMakeOneCard)
{
    const ServerSpec server = firm.db().server();
    const QString firmName = firm.name();
    AccountCardResult results[2];
    onTwoStations(1, [&](const Database &own, int who) {
        AccountCardSession s = session();
        s.shared = own;
        s.firm = Database::open(server, firmName);
        AccountCardSave press;
        press.card = newCard(u"0042"_s, u"Firma %1"_s.arg(who));
        press.openingPanelShown = true;
        press.openingDebit = u"100"_s;
        results[who] = SaveAccountCard(press, s);
        return QString();
    });
    QList<Outcome> outcomes {results[0].outcome, results[1].outcome};
    std::sort(outcomes.begin(), outcomes.end());
    EXPECT_EQ(outcomes, (QList<Outcome> {Outcome::Refused, Outcome::Saved}));
    EXPECT_EQ(count(u"musteri"_s), 1);
    EXPECT_EQ(count(u"evraklar"_s), 1);
    EXPECT_EQ(mhkno(), Money::fromInt(2));
    EXPECT_EQ(m(cardRow(u"0042"_s)[u"borc"_s]), Money::fromInt(100));
}

TEST_F(AccountCardTest, ACardInUseIsNotDeleted)
{
    ASSERT_EQ(save(AccountCardMode::New, newCard(u"0042"_s, u"Firma"_s), "100").outcome, Outcome::Saved);
    for (bool confirmed : {false, true}) {
        const AccountCardResult r = DeleteAccountCard(u"0042"_s, confirmed, session());
        EXPECT_EQ(r.outcome, Outcome::Refused);
        EXPECT_EQ(r.message, u"İşlem Yapılan Cari Silinemez!"_s);
        EXPECT_EQ(r.title, u"Uyarı"_s);
        EXPECT_EQ(r.icon, Icon::Critical);
    }
    EXPECT_EQ(count(u"musteri"_s), 1);
}

TEST_F(AccountCardTest, DeletingACardTakesItsDocumentsAndNotesInOneGo)
{
    ASSERT_EQ(save(AccountCardMode::New, newCard(u"0042"_s, u"Silinecek Firma"_s)).outcome, Outcome::Saved);
    ASSERT_EQ(save(AccountCardMode::New, newCard(u"0043"_s, u"Kalan Firma"_s)).outcome, Outcome::Saved);
    for (const char *code : {"0042", "0043"}) {
        insert(u"personel_belgeler"_s, {{u"kaynak"_s, u"CARİ"_s}, {u"kod"_s, QString::fromLatin1(code)}});
        insert(u"aciklamalar"_s, {{u"islem"_s, u"CARİ KART"_s}, {u"kod"_s, QString::fromLatin1(code)}});
    }
    insert(u"personel_belgeler"_s, {{u"kaynak"_s, u"PERSONEL"_s}, {u"kod"_s, u"0042"_s}});
    insert(u"aciklamalar"_s, {{u"islem"_s, u"CARİ İŞLEM"_s}, {u"kod"_s, u"0042"_s}});

    AccountCardSession noRight = session();
    noRight.rightDelete = 0;
    EXPECT_EQ(DeleteAccountCard(u"0042"_s, true, noRight).outcome, Outcome::Nothing);

    const AccountCardResult ask = DeleteAccountCard(u"0042"_s, false, session());
    EXPECT_EQ(ask.outcome, Outcome::Confirm);
    EXPECT_EQ(ask.message, u"SEÇİLEN CARİ KART VE İŞLEMLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s);
    EXPECT_EQ(ask.title, u"UYARI"_s);
    EXPECT_EQ(ask.confirmations, 3);
    EXPECT_EQ(count(u"musteri"_s), 2);

    EXPECT_EQ(DeleteAccountCard(u"0042"_s, true, session()).outcome, Outcome::Deleted);
    EXPECT_EQ(count(u"musteri"_s, u"WHERE musterino = ?"_s, {u"0042"_s}), 0);
    EXPECT_EQ(count(u"personel_belgeler"_s, u"WHERE kod = ?"_s, {u"0042"_s}), 1);
    EXPECT_EQ(count(u"aciklamalar"_s, u"WHERE kod = ?"_s, {u"0042"_s}), 1);
    EXPECT_EQ(count(u"personel_belgeler"_s, u"WHERE kod = ?"_s, {u"0043"_s}), 1);
    EXPECT_EQ(count(u"aciklamalar"_s, u"WHERE kod = ?"_s, {u"0043"_s}), 1);
    EXPECT_TRUE(logged().contains(u"SİL 0042 0 CARİ KART Silinecek Firma"_s))
        << logged().join(u" | "_s).toStdString();

    // Gone meanwhile.
    EXPECT_EQ(DeleteAccountCard(u"0042"_s, true, session()).message,
              u"Bu Kodla Kayıtlı Cari Kart Bulunamadı!"_s);
}
