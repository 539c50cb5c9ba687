// The portfolio's commands: each paper's new state with its cash or bank row, what the readers of
// the portfolio then see, refusals and failures that change nothing, and the bank row's delete
// that puts a collected cheque back.
#include "accounts/statement/ledger_row_deletion.h"
#include "accounts/statement/statement.h"
#include "bank/cheque_list.h"
#include "bank/cheque_portfolio.h"
#include "core/db/params.h"
#include "core/document_notes.h"
#include "core/routines.h"
#include "bank_fixture.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace zepo::test {
namespace {

using bank::ChequeCommand;
using bank::ChequeOrder;

const QDate today(2025, 6, 15);
const QDate open(2050, 1, 1);

class ChequePortfolioTest : public ::testing::TestWithParam<bool>
{
protected:
    ChequePortfolioTest()
        : db(GetParam())
    {
        for (const char *t :
             {"cekler", "kasa", "dolar", "euro", "musteri", "evraklar", "ajanda", "iskontolar"})
            EXPECT_TRUE(schema::ensureTable(db.shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"datalar", "taksitler", "masraflar", "masrafhareketi", "stok", "evrakstok"})
            EXPECT_TRUE(schema::ensureTable(db.firm(), schema::table(QString::fromLatin1(t)))) << t;
        insertRow(db.shared(), u"musteri"_s, {{u"musterino"_s, u"120"_s}, {u"firmaismi"_s, u"ALICI AŞ"_s}});
        insertRow(db.shared(), u"musteri"_s,
                  {{u"musterino"_s, u"130"_s}, {u"firmaismi"_s, u"CİROLU LTD"_s}, {u"adsoyad"_s, u"AYŞE"_s}});
        db.card(u"B1"_s);
        db.card(u"USD"_s, u"$"_s);
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = ?"_s, {money("500")}).ok);
        bank::registerChequePortfolio();
    }
    ~ChequePortfolioTest() override { bank::chequeBankRowHooks().set(u"bankRow"_s, {}); }

    // A paper of account 120 as the entry screens write it; `direction` "GİREN" or "ÇIKAN".
    QVariant paper(const QString &number, const QString &direction, const QString &kind, const QString &state,
                   const char *amount, int posting = 40, const QString &currency = u"TL"_s)
    {
        insertRow(db.shared(), u"cekler"_s,
                  {{u"cek no"_s, number},
                   {u"tutar"_s, money(amount)},
                   {u"ilk borclu"_s, u"VELİ"_s},
                   {u"musterino"_s, u"120"_s},
                   {u"kayitno"_s, money(QByteArray::number(posting).constData())},
                   {u"cins"_s, kind},
                   {u"islem"_s, direction},
                   {u"ciromu"_s, u"C"_s},
                   {u"ciroedildi"_s, state},
                   {u"tutarf"_s, currency},
                   {u"transfer"_s, money("-1")},
                   {u"belge"_s, u"G-"_s + QString::number(posting) + u"-0-0"_s},
                   {u"vadetarihi"_s, QDateTime(QDate(2025, 7, 1), QTime())},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, 1), QTime())},
                   {u"tarih2"_s, open}});
        return db.shared().scalar(u"SELECT MAX(id) FROM cekler"_s).value;
    }
    QVariant received(const QString &number, const char *amount = "100", int posting = 40)
    {
        return paper(number, u"GİREN"_s, u"ÇEK"_s, u"ÇEK KASADA"_s, amount, posting);
    }
    postings::PostingOutcome run(ChequeCommand c, const QVariantList &ids, const QString &bank = {},
                                 const QDate &day = today)
    {
        return bank::RunChequeCommand(work, ChequeOrder {c, ids, day, bank, {}});
    }
    postings::PostingOutcome endorse(const QVariantList &ids, const QString &account = u"130"_s)
    {
        return bank::RunChequeCommand(work, ChequeOrder {ChequeCommand::Endorse, ids, today, {}, account});
    }
    // The ledger row that received paper `posting` on account 120.
    void receivingRow(int posting, const char *amount)
    {
        const QString n = QString::number(posting);
        insertRow(db.shared(), u"evraklar"_s,
                  {{u"musterikodu"_s, u"120"_s},
                   {u"kayitno"_s, money(n.toLatin1().constData())},
                   {u"belge"_s, u"G-ÇK-"_s + n + u"-0-"_s + n + u"-120-0-0-"_s + n},
                   {u"islem"_s, u"GİREN"_s},
                   {u"tarih"_s, QDateTime(QDate(2025, 6, 1), QTime())},
                   {u"alacak"_s, money(amount)},
                   {u"borc"_s, money("0")},
                   {u"tutar"_s, money(amount)},
                   {u"transfer"_s, money("-1")},
                   {u"kayit"_s, u"4"_s}});
    }
    Money cardBalance(const QString &account)
    {
        return ToMoney(db.shared().selectRow(u"musteri"_s, {{u"musterino"_s, account}}).value(u"bakiye"_s));
    }
    Statement statement(const QString &account)
    {
        StatementSession ss;
        ss.shared = db.shared();
        ss.firm = db.firm();
        ss.master = db.firm();
        ss.rightDelete = 1;
        ss.today = today;
        return FillAccountStatement(account, {}, ss);
    }
    QVariantMap row(const QString &table, const QVariant &id)
    {
        return db.shared().selectRow(table, {{u"id"_s, id}}).values;
    }
    QList<QVariantMap> rows(const QString &table)
    {
        QList<QVariantMap> out;
        for (const Row &r : db.shared().rows(u"SELECT id FROM "_s + table + u" ORDER BY id"_s))
            out << row(table, r.value(0));
        return out;
    }
    // What the risk and plan reports read: open papers received and given, summed.
    std::pair<Money, Money> openPapers()
    {
        const Rows r = db.shared().rows(
            u"SELECT SUM(CASE WHEN islem = 'GİREN' THEN tutar ELSE 0 END), "
            "SUM(CASE WHEN islem = 'ÇIKAN' THEN tutar ELSE 0 END) FROM cekler WHERE transfer <> 0"_s);
        return {ToMoney(r.first().value(0)), ToMoney(r.first().value(1))};
    }
    QStringList snapshot()
    {
        return db.snapshot()
            + dumpTables(db.shared(), u"shared."_s,
                         {u"cekler"_s, u"kasa"_s, u"dolar"_s, u"evraklar"_s, u"musteri"_s});
    }
    QList<QVariantMap> sharedRowsWhere(const QString &table, const QString &where, const QVariantList &params)
    {
        QList<QVariantMap> out;
        for (const Row &r : db.shared().rows(
                 u"SELECT id FROM "_s + table + u" WHERE "_s + where + u" ORDER BY id"_s, params))
            out << row(table, r.value(0));
        return out;
    }

    DialogsScope dialogs;
    BankDatabases db;
    bank::BankWork work = [this] {
        bank::BankWork w = db.work();
        w.rightCheques = 1;
        return w;
    }();
};

TEST_P(ChequePortfolioTest, EachCommandSetsThePaperAndWritesItsRow)
{
    struct Case
    {
        const char *name;
        ChequeCommand command;
        QString direction, state, bank;
        QString after;
        bool closes;
        const char *cash, *bankIn; // the rows written: cash in (+) or out (−), bank in or out
    };
    const QList<Case> cases {
        {"collection", ChequeCommand::ToCollection, u"GİREN"_s, u"ÇEK KASADA"_s, u"B1"_s, u"TAHSİLDE /B1"_s,
         false, "0", "0"},
        {"clearing", ChequeCommand::ToClearing, u"GİREN"_s, u"ÇEK KASADA"_s, u"B1"_s, u"TAKASTA /B1"_s, false,
         "0", "0"},
        {"back to the safe",
         ChequeCommand::BackToSafe,
         u"GİREN"_s,
         u"TAKASTA /B1"_s,
         {},
         u"ÇEK KASADA"_s,
         false,
         "0",
         "0"},
        {"collected in cash", ChequeCommand::CollectInCash, u"GİREN"_s, u"ÇEK KASADA"_s,
         u"B1"_s, // a bank left in the box does not go into a cash settlement
         u"TAHSİL EDİLDİ"_s, true, "100", "0"},
        {"collected at its bank", ChequeCommand::CollectIntoBank, u"GİREN"_s, u"TAHSİLDE /B1"_s, u"USD"_s,
         u"TAHSİL EDİLDİ /B1"_s, true, "0", "100"},
        {"paid in cash",
         ChequeCommand::PayInCash,
         u"ÇIKAN"_s,
         u"ÖDENECEK ÇEK"_s,
         {},
         u"ÖDENDİ"_s,
         true,
         "-100",
         "0"},
        {"paid from the bank", ChequeCommand::PayFromBank, u"ÇIKAN"_s, u"ÖDENECEK ÇEK"_s, u"B1"_s,
         u"ÖDENDİ /B1"_s, true, "0", "-100"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM cekler"_s).ok);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM kasa"_s).ok);
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM bankahareket"_s).ok);
        const QVariant id = paper(u"A-1"_s, c.direction, u"ÇEK"_s, c.state, "100");
        const auto before = openPapers();
        const postings::PostingOutcome out = run(c.command, {id}, c.bank);
        ASSERT_TRUE(out.booked()) << out.message.toStdString();
        expectRow(row(u"cekler"_s, id),
                  {{u"ciroedildi"_s, c.after},
                   {u"ciromu"_s, u"C"_s},
                   {u"transfer"_s, money(c.closes ? "0" : "-1")},
                   {u"tarih2"_s, c.closes ? today : open}});
        const Money gone = c.closes ? m("100") : Money();
        const bool in = c.direction == u"GİREN"_s;
        const std::pair<Money, Money> expected {before.first - (in ? gone : Money()),
                                                before.second - (in ? Money() : gone)};
        EXPECT_EQ(openPapers(), expected);
        const Money cash = ToMoney(db.shared().scalar(u"SELECT SUM(giren - cikan) FROM kasa"_s).value);
        EXPECT_EQ(cash, m(c.cash));
        const Money atBank = ToMoney(
            db.shared()
                .scalar(u"SELECT SUM(yatan - cekilen) FROM bankahareket WHERE bankakodu = ?"_s, {u"B1"_s})
                .value);
        EXPECT_EQ(atBank, m(c.bankIn));
        if (!m(c.bankIn).isZero()) {
            EXPECT_EQ(ToMoney(db.cardRow(u"B1"_s).value(u"bakiye"_s)), m(c.bankIn));
        }
        if (c.command == ChequeCommand::ToCollection || c.command == ChequeCommand::ToClearing)
            expectRow(row(u"cekler"_s, id), {{u"tarih3"_s, today}});
    }
    EXPECT_EQ(db.firm()
                  .scalar(u"SELECT COUNT(*) FROM user_log WHERE sayfa = ? AND islem_tipi = ?"_s,
                          {u"ÇEK İŞLEMLERİ"_s, u"BANKA ÖDE"_s})
                  .value.toInt(),
              1);
}

TEST_P(ChequePortfolioTest, SettlementRowsCarryThePaper)
{
    const QVariant note = paper(u"S-9"_s, u"ÇIKAN"_s, u"SENET"_s, u"ÖDENECEK SENET"_s, "250.5", 77, u"$"_s);
    const QVariant cheque = received(u"Ç-3"_s, "80", 41);
    ASSERT_TRUE(run(ChequeCommand::PayInCash, {note}).booked());
    ASSERT_TRUE(run(ChequeCommand::CollectIntoBank, {cheque}, u"B1"_s).booked());

    const QList<QVariantMap> dollars = rows(u"dolar"_s);
    ASSERT_EQ(dollars.size(), 1);
    EXPECT_TRUE(rows(u"kasa"_s).isEmpty());
    expectRow(dollars.first(),
              {{u"tarihf"_s, u"ÇEK"_s},
               {u"islem"_s, u"ÇEK"_s},
               {u"aciklama"_s, u"SENET ÖD./S-9/VELİ"_s},
               {u"giren"_s, money("0")},
               {u"cikan"_s, money("250.5")},
               {u"bakiye"_s, money("77")},
               {u"girenf"_s, u"C"_s},
               {u"cikanf"_s, u"ÖDENECEK SENET"_s},
               {u"evrak no"_s, u"S-9"_s},
               {u"kasakayitno"_s, money("501")},
               {u"hesap_kno"_s, money("0")},
               {u"masrafkayitno"_s, money("0")},
               {u"personelkayno"_s, money("0")},
               {u"hesap_kod"_s, u"120"_s},
               {u"hesap_isim"_s, u"ALICI AŞ"_s},
               {u"tarih"_s, today}});
    const QList<QVariantMap> bankRows = db.movements(u"B1"_s);
    ASSERT_EQ(bankRows.size(), 1);
    expectRow(bankRows.first(),
              {{u"islem"_s, u"Çek Tahsilat"_s},
               {u"aciklama"_s, u"ÇEK TAH./Ç-3/VELİ"_s},
               {u"yatan"_s, money("80")},
               {u"hgecen"_s, money("80")},
               {u"cekilen"_s, money("0")},
               {u"evrakno"_s, u"Ç-3"_s},
               {u"hesap_kod"_s, u"120"_s},
               {u"hesap_isim"_s, u"ALICI AŞ"_s},
               {u"s1"_s, money(cheque.toString().toLatin1().constData())},
               {u"kno"_s, money("502")},
               {u"belge"_s, u"Ç-502-0-502-B1"_s},
               {u"transfer"_s, money("0")}});
}

TEST_P(ChequePortfolioTest, OnlyTheMarkedPaperOfASharedNumberMoves)
{
    const QVariant a = received(u"A"_s, "100", 40), b = received(u"B"_s, "60", 40),
                   c = received(u"C"_s, "5", 42);
    ASSERT_TRUE(run(ChequeCommand::CollectInCash, {a, c}).booked());
    EXPECT_EQ(row(u"cekler"_s, b).value(u"ciroedildi"_s).toString(), u"ÇEK KASADA"_s);
    EXPECT_EQ(ToMoney(row(u"cekler"_s, b).value(u"transfer"_s)), m("-1"));
    const QList<QVariantMap> cash = rows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 2);
    // One posting number per paper, in one draw.
    expectRow(cash[0], {{u"kasakayitno"_s, money("501")}, {u"giren"_s, money("100")}});
    expectRow(cash[1], {{u"kasakayitno"_s, money("502")}, {u"giren"_s, money("5")}});
    EXPECT_EQ(ToMoney(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value), m("502"));
}

TEST_P(ChequePortfolioTest, RefusalsAndFailuresChangeNothing)
{
    const QVariant inSafe = received(u"A"_s),
                   atBank = paper(u"B"_s, u"GİREN"_s, u"ÇEK"_s, u"TAHSİLDE /B1"_s, "7");
    const QVariant own = paper(u"C"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"ÖDENECEK ÇEK"_s, "9");
    const QVariant dollars = paper(u"D"_s, u"GİREN"_s, u"ÇEK"_s, u"ÇEK KASADA"_s, "3", 40, u"$"_s);
    bank::BankWork breaking = work;
    breaking.beforeOwner
        = [](const QString &owner) { return owner == u"cheques"_s ? u"kırıldı"_s : QString(); };
    bank::BankWork noRight = work;
    noRight.rightCheques = 0;
    struct Case
    {
        const char *name;
        bank::BankWork w;
        ChequeOrder order;
        QString message;
    };
    const QList<Case> cases {
        {"no right, silently", noRight, {ChequeCommand::CollectInCash, {inSafe}, today, {}}, {}},
        {"nothing marked", work, {ChequeCommand::CollectInCash, {}, today, {}}, u"Çek/Senet Seçiniz!"_s},
        {"closed period",
         work,
         {ChequeCommand::CollectInCash, {inSafe}, QDate(2024, 12, 31), {}},
         u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"one paper not in the safe",
         work,
         {ChequeCommand::CollectInCash, {inSafe, atBank}, today, {}},
         u"Seçilen Evrak Bu İşleme Uygun Değil! (B)"_s},
        {"own paper collected",
         work,
         {ChequeCommand::ToCollection, {own}, today, u"B1"_s},
         u"Seçilen Evrak Bu İşleme Uygun Değil! (C)"_s},
        {"received paper paid",
         work,
         {ChequeCommand::PayInCash, {inSafe}, today, {}},
         u"Seçilen Evrak Bu İşleme Uygun Değil! (A)"_s},
        {"no bank", work, {ChequeCommand::ToClearing, {inSafe}, today, {}}, u"Banka Seçiniz!"_s},
        {"unknown bank",
         work,
         {ChequeCommand::ToClearing, {inSafe}, today, u"YOK"_s},
         u"Banka Kaydı Bulunamadı! (YOK)"_s},
        {"bank in another currency",
         work,
         {ChequeCommand::CollectIntoBank, {inSafe, dollars}, today, u"B1"_s},
         u"Bankanın Para Birimi Evrakınkinden Farklı! (D)"_s},
        {"gone",
         work,
         {ChequeCommand::CollectInCash, {QVariant(99999)}, today, {}},
         u"Seçilen Evrak Bulunamadı!"_s},
        {"failure after the cash row",
         breaking,
         {ChequeCommand::CollectInCash, {inSafe}, today, {}},
         u"kırıldı"_s},
    };
    const QStringList before = snapshot();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        const postings::PostingOutcome out = bank::RunChequeCommand(c.w, c.order);
        EXPECT_FALSE(out.booked());
        EXPECT_TRUE(out.message.contains(c.message)) << out.message.toStdString();
        EXPECT_EQ(snapshot(), before);
    }
}

TEST_P(ChequePortfolioTest, DeletingTheBankRowPutsTheChequeBack)
{
    const QVariant cheque = received(u"A"_s, "100");
    ASSERT_TRUE(run(ChequeCommand::ToCollection, {cheque}, u"B1"_s).booked());
    ASSERT_TRUE(run(ChequeCommand::CollectIntoBank, {cheque}).booked());
    const QVariant bankRow = db.movements(u"B1"_s).first().value(u"id"_s);
    ASSERT_EQ(ToMoney(db.cardRow(u"B1"_s).value(u"bakiye"_s)), m("100"));

    dialogs->answers = {Answer::Yes};
    EXPECT_EQ(bank::DeleteBankMovement(db.work(), bankRow).outcome, bank::DeleteOutcome::Ignored)
        << "the portfolio's right is needed";
    EXPECT_EQ(db.movements(u"B1"_s).size(), 1);
    EXPECT_EQ(bank::DeleteBankMovement(work, bankRow).outcome, bank::DeleteOutcome::Deleted);
    EXPECT_TRUE(db.movements(u"B1"_s).isEmpty());
    EXPECT_EQ(ToMoney(db.cardRow(u"B1"_s).value(u"bakiye"_s)), Money());
    expectRow(row(u"cekler"_s, cheque),
              {{u"ciroedildi"_s, u"ÇEK KASADA"_s}, {u"transfer"_s, money("-1")}, {u"tarih2"_s, open}});
    EXPECT_EQ(openPapers().first, m("100"));
}

TEST_P(ChequePortfolioTest, TheOpenListShowsEachPaperWithItsOwnFile)
{
    const QVariant later = received(u"A"_s, "100", 40);
    ASSERT_TRUE(db.shared()
                    .exec(u"UPDATE cekler SET vadetarihi = ?, b1 = ? WHERE id = ?"_s,
                          {QDateTime(QDate(2025, 8, 1), QTime()), u"ŞUBE"_s, later})
                    .ok);
    const QVariant sameNumber = received(u"B"_s, "60", 40);
    const QVariant own = paper(u"C"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"ÖDENECEK ÇEK"_s, "9", 44);
    const QVariant settled = received(u"D"_s, "5", 45);
    ASSERT_TRUE(run(ChequeCommand::CollectInCash, {settled}).booked());
    const DocumentNotes notes(db.shared(), u"ali"_s, today);
    ASSERT_EQ(notes.replace(DocumentNoteKey::cheque(m("40"), formatShortDate(QDate(2025, 7, 1))),
                            u"/belge/b.pdf"_s),
              QString());
    ASSERT_EQ(notes.replace(DocumentNoteKey::cheque(m("45"), formatShortDate(QDate(2025, 7, 1))),
                            u"/belge/d.pdf"_s),
              QString());

    QString error;
    const auto all = bank::openPortfolio(db.shared(), {}, &error);
    ASSERT_TRUE(all) << error.toStdString();
    QStringList seen;
    for (const bank::PortfolioLine &l : *all)
        seen << l.number + u":"_s + l.state + u":"_s + l.file;
    EXPECT_EQ(seen, (QStringList {u"B:ÇEK KASADA:/belge/b.pdf"_s, u"C:ÖDENECEK ÇEK:"_s, u"A:ÇEK KASADA:"_s}));
    EXPECT_EQ(all->first().id, sameNumber);
    EXPECT_EQ(all->at(1).id, own);

    const auto branch = bank::openPortfolio(db.shared(), u"ŞUBE"_s, &error);
    ASSERT_TRUE(branch) << error.toStdString();
    ASSERT_EQ(branch->size(), 1);
    EXPECT_EQ(branch->first().id, later);
}

TEST_P(ChequePortfolioTest, BankListsShowThePapersWaitingThere)
{
    const QVariant a = received(u"A"_s), b = received(u"B"_s), c = received(u"C"_s), d = received(u"D"_s);
    db.card(u"B2"_s);
    ASSERT_TRUE(run(ChequeCommand::ToCollection, {a, d}, u"B1"_s).booked());
    ASSERT_TRUE(run(ChequeCommand::ToCollection, {b}, u"B2"_s).booked());
    ASSERT_TRUE(run(ChequeCommand::ToClearing, {c}, u"B1"_s).booked());
    ASSERT_TRUE(run(ChequeCommand::CollectIntoBank, {d}).booked());
    auto numbers = [&](bank::BankStay stay, const QString &bank) {
        QString error;
        const auto lines = bank::papersAtBanks(db.shared(), stay, bank, &error);
        EXPECT_TRUE(lines) << error.toStdString();
        QStringList out;
        for (const bank::PortfolioLine &l : lines.value_or(QList<bank::PortfolioLine>()))
            out << l.number;
        return out;
    };
    EXPECT_EQ(numbers(bank::BankStay::Collection, {}), (QStringList {u"A"_s, u"B"_s}));
    EXPECT_EQ(numbers(bank::BankStay::Collection, u"B1"_s), QStringList {u"A"_s});
    EXPECT_EQ(numbers(bank::BankStay::Clearing, {}), QStringList {u"C"_s});
    EXPECT_EQ(numbers(bank::BankStay::Clearing, u"B2"_s), QStringList());
}

TEST_P(ChequePortfolioTest, AnEndorsedPaperGoesToItsAccountAndComesBackWithItsRow)
{
    receivingRow(40, "100");
    const QVariant other = received(u"B"_s, "60", 40); // shares the number and the due day
    const QVariant paper = received(u"A"_s, "100", 40);
    ASSERT_TRUE(endorse({paper}).booked());

    expectRow(row(u"cekler"_s, paper),
              {{u"ciroedildi"_s, u"CİRO /130"_s},
               {u"ciromu"_s, u"C /CİRO"_s},
               {u"transfer"_s, money("0")},
               {u"tarih2"_s, today}});
    expectRow(row(u"cekler"_s, other), {{u"ciroedildi"_s, u"ÇEK KASADA"_s}, {u"transfer"_s, money("-1")}});
    const QList<QVariantMap> papers = rows(u"cekler"_s);
    ASSERT_EQ(papers.size(), 3);
    expectRow(papers.last(),
              {{u"cek no"_s, u"A"_s},
               {u"tutar"_s, money("100")},
               {u"ilk borclu"_s, u"VELİ"_s},
               {u"musterino"_s, u"130"_s},
               {u"kayitno"_s, money("501")},
               {u"islem"_s, u"ÇIKAN"_s},
               {u"cins"_s, u"ÇEK"_s},
               {u"transfer"_s, money("0")},
               {u"tarih"_s, today},
               {u"tarih2"_s, today},
               {u"vadetarihi"_s, QDate(2025, 7, 1)},
               {u"ciroedildi"_s, u"CİRO /130"_s},
               {u"ciromu"_s, u"C /CİRO"_s},
               {u"belge"_s, u"Ç-501-0-0"_s}});
    const QString code = u"Ç-ÇC-501-0-501-130-0-0-40"_s;
    const QList<QVariantMap> debit = sharedRowsWhere(u"evraklar"_s, u"musterikodu = ?"_s, {u"130"_s});
    ASSERT_EQ(debit.size(), 1);
    expectRow(debit.first(),
              {{u"belge"_s, code},
               {u"borc"_s, money("100")},
               {u"alacak"_s, money("0")},
               {u"tutar"_s, money("100")},
               {u"islem"_s, u"ÇIKAN"_s},
               {u"kayitno"_s, money("501")},
               {u"stokismi"_s, u"ÇEK CİRO /A/VELİ"_s},
               {u"vadetarihi"_s, QDate(2025, 7, 1)},
               {u"fisno"_s, u"A"_s},
               {u"cekno"_s, u"A"_s},
               {u"fad"_s, u"CİROLU LTD"_s},
               {u"ad"_s, u"AYŞE"_s},
               {u"kayit"_s, u"4"_s},
               {u"transfer"_s, money("-1")}});
    EXPECT_EQ(cardBalance(u"130"_s), m("100"));
    auto receivedRow
        = [&] { return sharedRowsWhere(u"evraklar"_s, u"musterikodu = ?"_s, {u"120"_s}).first(); };
    EXPECT_EQ(ToMoney(receivedRow().value(u"transfer"_s)), Money()) << "the received row left the open list";

    // The statement of 130 deletes the row: the paper is back in the safe, the copy gone.
    const Statement st = statement(u"130"_s);
    ASSERT_EQ(st.outcome, StatementOutcome::Loaded) << st.error.toStdString();
    const auto found = std::find_if(st.rows.cbegin(), st.rows.cend(),
                                    [&](const StatementRow &r) { return r.code == code; });
    ASSERT_NE(found, st.rows.cend());
    DeletionSession ds;
    ds.firm = db.firm();
    ds.shared = db.shared();
    ds.rightAccountScreen = ds.rightDelete = ds.rightEdit = 1;
    ds.userCode = u"ali"_s;
    ds.closedPeriodDate = QDate(2024, 12, 31);
    ds.now = QDateTime(today, QTime(11, 0));
    StatementScreen screen;
    screen.account = u"130"_s;
    screen.firmTitle = u"CİROLU LTD"_s;
    screen.currencyMark = u"TL"_s;
    screen.accountLoaded = true;
    screen.gridRows = 3;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    const LedgerCommandResult deleted = DeleteLedgerRow(ledgerRowSelectionOf(*found), screen, ds);
    ASSERT_EQ(deleted.outcome, LedgerCommandOutcome::Deleted) << deleted.message.toStdString();
    expectRow(row(u"cekler"_s, paper),
              {{u"ciroedildi"_s, u"ÇEK KASADA"_s}, {u"transfer"_s, money("-1")}, {u"tarih2"_s, open}});
    expectRow(row(u"cekler"_s, other), {{u"ciroedildi"_s, u"ÇEK KASADA"_s}, {u"transfer"_s, money("-1")}});
    EXPECT_EQ(rows(u"cekler"_s).size(), 2);
    EXPECT_EQ(cardBalance(u"130"_s), Money());
    EXPECT_EQ(ToMoney(receivedRow().value(u"transfer"_s)), m("-1"));
}

TEST_P(ChequePortfolioTest, DeletingASettlingCashRowReopensItsOwnPaper)
{
    const QVariant first = received(u"A"_s, "100", 40), second = received(u"A2"_s, "100", 40);
    const QVariant cashPaid = paper(u"C"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"ÖDENECEK ÇEK"_s, "9", 44);
    const QVariant bankPaid = paper(u"D"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"ÖDENECEK ÇEK"_s, "9", 44);
    ASSERT_TRUE(run(ChequeCommand::CollectInCash, {first, second}).booked());
    ASSERT_TRUE(run(ChequeCommand::PayFromBank, {bankPaid}, u"B1"_s).booked());
    ASSERT_TRUE(run(ChequeCommand::PayInCash, {cashPaid}).booked());

    // The cash delete's step for a row: the paper it names back, the row gone, in one unit.
    auto removeCashRow = [&](const QVariantMap &c) {
        const QString e = transact(db.shared(), [&]() -> QString {
            bool found = false;
            if (QString e
                = postings::ChequeRegister(db.shared())
                      .reopenSettledInCash({PostingNo::of(c.value(u"bakiye"_s)),
                                            ToMoney(c.value(u"giren"_s)) + ToMoney(c.value(u"cikan"_s)),
                                            c.value(u"tarih"_s).toDate(), c.value(u"aciklama"_s).toString(),
                                            c.value(u"girenf"_s).toString(), c.value(u"cikanf"_s).toString()},
                                           &found);
                !e.isEmpty())
                return e;
            EXPECT_TRUE(found);
            return postings::CashBook(db.shared(), 2).remove(PostingNo::of(c.value(u"kasakayitno"_s)));
        });
        EXPECT_EQ(e, QString());
    };
    const QList<QVariantMap> cash = rows(u"kasa"_s);
    ASSERT_EQ(cash.size(), 3);
    removeCashRow(cash[2]);
    expectRow(row(u"cekler"_s, cashPaid),
              {{u"ciroedildi"_s, u"ÖDENECEK ÇEK"_s},
               {u"ciromu"_s, u"C"_s},
               {u"transfer"_s, money("-1")},
               {u"tarih2"_s, open}});
    expectRow(row(u"cekler"_s, bankPaid), {{u"ciroedildi"_s, u"ÖDENDİ /B1"_s}, {u"transfer"_s, money("0")}});

    // Two papers alike in number and amount: a row reopens one of them, never both.
    removeCashRow(cash[1]);
    const std::pair<Money, Money> open = openPapers();
    EXPECT_EQ(open.first, m("100"));
    EXPECT_EQ(rows(u"kasa"_s).size(), 1);
}

// What the readers of the portfolio see after each command: the account's risk, the papers in
// hand and to pay at a date, the plan's open papers, and what the year-end purge keeps.
TEST_P(ChequePortfolioTest, TheReadersSeeEachCommand)
{
    struct Case
    {
        const char *name;
        std::function<postings::PostingOutcome(const QVariant &r, const QVariant &o)> act;
        const char *risk, *inHand, *toPay;
        QStringList kept; // by the purge
    };
    const QList<Case> cases {
        {"in the portfolio", {}, "-15", "125", "40", {u"R"_s, u"O"_s, u"F"_s}},
        {"at a bank for collection",
         [this](const QVariant &r, const QVariant &) {
             return run(ChequeCommand::ToCollection, {r}, u"B1"_s);
         },
         "-15",
         "125",
         "40",
         {u"R"_s, u"O"_s, u"F"_s}},
        {"collected in cash",
         [this](const QVariant &r, const QVariant &) { return run(ChequeCommand::CollectInCash, {r}); },
         "-115",
         "25",
         "40",
         {u"O"_s, u"F"_s}},
        // Endorsed and not yet due, the paper still weighs on the giver's risk.
        {"endorsed",
         [this](const QVariant &r, const QVariant &) { return endorse({r}); },
         "-15",
         "25",
         "40",
         {u"R"_s, u"O"_s, u"F"_s, u"R"_s}},
        {"own paid from the bank",
         [this](const QVariant &, const QVariant &o) {
             return run(ChequeCommand::PayFromBank, {o}, u"B1"_s);
         },
         "25",
         "125",
         "0",
         {u"R"_s, u"F"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        for (const char *t : {"cekler", "evraklar", "kasa", "bankahareket"})
            ASSERT_TRUE(db.shared().exec(u"DELETE FROM "_s + QString::fromLatin1(t)).ok);
        receivingRow(40, "100");
        const QVariant r = received(u"R"_s, "100", 40);
        const QVariant o = paper(u"O"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"ÖDENECEK ÇEK"_s, "40", 44);
        paper(u"F"_s, u"GİREN"_s, u"ÇEK"_s, u"ÇEK KASADA"_s, "25", 46);
        // F came from 130, its first debtor being account 120.
        ASSERT_TRUE(db.shared()
                        .exec(u"UPDATE cekler SET musterino = ?, \"ilk borclu\" = ? WHERE \"cek no\" = ?"_s,
                              {u"130"_s, u"120  ALICI AŞ"_s, u"F"_s})
                        .ok);
        if (c.act) {
            const postings::PostingOutcome out = c.act(r, o);
            ASSERT_TRUE(out.booked()) << out.message.toStdString();
        }
        const Statement st = statement(u"120"_s);
        ASSERT_EQ(st.outcome, StatementOutcome::Loaded) << st.error.toStdString();
        EXPECT_EQ(st.risk, m(c.risk));

        const QVariant day = dayParam(QDate(2025, 6, 30));
        auto atDate = [&](const QString &direction) {
            return ToMoney(db.shared()
                               .scalar(u"SELECT SUM(tutar) FROM cekler WHERE transfer = ? AND islem = ? AND "
                                       "tarih <= ? AND tarih2 > ?"_s,
                                       {money("-1"), direction, day, day})
                               .value);
        };
        EXPECT_EQ(atDate(u"GİREN"_s), m(c.inHand));
        EXPECT_EQ(atDate(u"ÇIKAN"_s), m(c.toPay));
        // The plan reads every open paper, whatever its dates.
        EXPECT_EQ(openPapers(), std::pair(m(c.inHand), m(c.toPay)));

        QStringList kept;
        const Rows left = db.shared().rows(
            u"SELECT \"cek no\" FROM cekler WHERE NOT ((transfer = ? AND SUBSTR(ciroedildi, 1, 4) <> ?) OR "
            "(SUBSTR(ciroedildi, 1, 4) <> ? AND vadetarihi < ?)) ORDER BY id"_s,
            QVariantList {money("0"), u"CİRO"_s, u"CİRO"_s, dayParam(QDate(2022, 1, 1))});
        ASSERT_TRUE(left.ok()) << left.error.toStdString();
        for (const Row &l : left)
            kept << l.value(0).toString();
        EXPECT_EQ(kept, c.kept);
    }
}

TEST_P(ChequePortfolioTest, AnEndorsementIsRefusedWithoutItsAccount)
{
    const QVariant inSafe = received(u"A"_s);
    const QVariant own = paper(u"C"_s, u"ÇIKAN"_s, u"ÇEK"_s, u"ÖDENECEK ÇEK"_s, "9");
    const QStringList before = snapshot();
    const QList<std::tuple<const char *, QVariantList, QString, QString>> cases {
        {"no account", {inSafe}, QString(), u"Cari Hesap Seçiniz!"_s},
        {"unknown account", {inSafe}, u"999"_s, u"Cari Hesap Bulunamadı! (999)"_s},
        {"own paper", {own}, u"130"_s, u"Seçilen Evrak Bu İşleme Uygun Değil! (C)"_s},
    };
    for (const auto &[name, ids, account, message] : cases) {
        SCOPED_TRACE(name);
        const postings::PostingOutcome out = endorse(ids, account);
        EXPECT_FALSE(out.booked());
        EXPECT_EQ(out.message, message);
        EXPECT_EQ(snapshot(), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Homes, ChequePortfolioTest, ::testing::Values(false, true), homeName);

} // namespace
} // namespace zepo::test
