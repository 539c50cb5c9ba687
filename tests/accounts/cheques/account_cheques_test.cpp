// A batch of an account's cheques or notes: one block of numbers, a ledger row and an open paper
// per line, the card summed from its ledger, and refusals that write nothing.
#include "accounts/cheques/account_cheques.h"
#include "../entry_fixture.h"

using namespace zepo;
using namespace zepo::accounts;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class AccountChequesTest : public ::testing::Test
{
protected:
    AccountChequeBatch batch(MovementDirection direction, bool note, int lines) const
    {
        AccountChequeBatch b;
        b.account = u"C1"_s;
        b.title = u"ALFA TİCARET"_s;
        b.currency = u"TL"_s;
        b.direction = direction;
        b.note = note;
        for (int i = 0; i < lines; ++i)
            b.lines << AccountChequeLine {QDate(2025, 6, 10),
                                          QDate(2025, 7 + i, 10),
                                          QString::number(501 + i),
                                          u"ZİRAAT"_s,
                                          u"KIZILAY"_s,
                                          u"ANKARA"_s,
                                          u"ahmet"_s,
                                          m("1000.5") * Money::fromInt(i + 1)};
        return b;
    }
    AccountChequeResult save(const AccountChequeBatch &b) const { return SaveAccountCheques(b, session); }

    EntryDatabases db {true};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    AccountChequeSession session {db.session(), true, true};
};

} // namespace

TEST_F(AccountChequesTest, ReceivedChequesTakeOneBlockOfNumbersAndOpenInThePortfolio)
{
    db.setCounter("100");
    const Money cheques = db.counter(u"cekkno"_s);
    const AccountChequeResult r = save(batch(MovementDirection::Giren, false, 3));
    ASSERT_TRUE(r.booked()) << r.outcome.message.toStdString();
    EXPECT_EQ(db.counter(), m("104"));
    EXPECT_EQ(db.counter(u"cekkno"_s), cheques + m("4"));

    const qint64 c = cheques.wholePart();
    const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
    const QList<QVariantMap> papers = db.sharedRows(u"cekler"_s);
    ASSERT_EQ(rows.size(), 3);
    ASSERT_EQ(papers.size(), 3);
    for (int i = 1; i <= 3; ++i) {
        const QVariantMap &row = rows[i - 1];
        const QVariantMap &paper = papers[i - 1];
        const QString no = QString::number(500 + i);
        EXPECT_EQ(row[u"belge"_s].toString(), u"G-ÇK-%1-0-%2-C1-0-0-0"_s.arg(100 + i).arg(c + i));
        EXPECT_EQ(money(row[u"kayitno"_s]), Money::fromInt(100 + i));
        EXPECT_EQ(money(row[u"alacak"_s]), m("1000.5") * Money::fromInt(i));
        EXPECT_EQ(money(row[u"borc"_s]), Money());
        EXPECT_EQ(row[u"kayit"_s].toString(), u"4"_s);
        EXPECT_EQ(row[u"islem"_s].toString(), u"GİREN"_s);
        EXPECT_EQ(row[u"fisno"_s].toString(), no);
        EXPECT_EQ(row[u"cekno"_s].toString(), no);
        EXPECT_EQ(row[u"stokismi"_s].toString(), u"ÇEK /ahmet ZİRAAT Çek No"_s + no);
        EXPECT_EQ(dateOf(row[u"vadetarihi"_s]), QDate(2025, 6 + i, 10));

        EXPECT_EQ(money(paper[u"kayitno"_s]), Money::fromInt(c + i));
        EXPECT_EQ(paper[u"belge"_s].toString(), u"G-%1-0-0"_s.arg(100 + i));
        EXPECT_EQ(paper[u"ciroedildi"_s].toString(), u"ÇEK KASADA"_s);
        EXPECT_EQ(paper[u"cins"_s].toString(), u"ÇEK"_s);
        EXPECT_EQ(paper[u"cek no"_s].toString(), no);
        EXPECT_EQ(paper[u"ilk borclu"_s].toString(), u"ahmet"_s);
        EXPECT_EQ(dateOf(paper[u"tarih2"_s]), QDate(2100, 1, 1));
    }
    EXPECT_EQ(money(db.card(u"C1"_s)[u"alacak"_s]), m("6003"));
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("-6003"));

    const QList<QVariantMap> log = db.firmRows(u"user_log"_s);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(money(log[2][u"islem_id"_s]), m("103"));
    EXPECT_EQ(log[0][u"sayfa"_s].toString(), u"CARİ ÇEK-SENETLERİ"_s);
}

TEST_F(AccountChequesTest, GivenNotesAreDebitsWaitingToBePaid)
{
    db.setCounter("10");
    ASSERT_TRUE(save(batch(MovementDirection::Cikan, true, 2)).booked());
    const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0][u"belge"_s].toString().startsWith(u"Ç-ÇK-11-0-"_s));
    EXPECT_EQ(money(rows[1][u"borc"_s]), m("2001"));
    EXPECT_EQ(rows[1][u"stokismi"_s].toString(), u"SENET /ahmet ZİRAAT Çek No502"_s);
    for (const QVariantMap &paper : db.sharedRows(u"cekler"_s)) {
        EXPECT_EQ(paper[u"ciroedildi"_s].toString(), u"ÖDENECEK SENET"_s);
        EXPECT_EQ(paper[u"islem"_s].toString(), u"ÇIKAN"_s);
    }
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("3001.5"));
}

TEST_F(AccountChequesTest, RefusalsWriteNothingAndDrawNoNumbers)
{
    db.setCounter("100");
    const QStringList before = db.snapshot();

    AccountChequeBatch badDate = batch(MovementDirection::Giren, false, 3);
    badDate.lines[1].due = QDate();
    AccountChequeResult r = save(badDate);
    EXPECT_EQ(r.outcome.message, u"Tarihi Düzeltin!"_s);
    EXPECT_EQ(r.line, 1);
    EXPECT_EQ(r.column, ChequeLineColumn::Date);

    AccountChequeBatch noAmount = batch(MovementDirection::Giren, false, 3);
    noAmount.lines[2].amount = Money();
    r = save(noAmount);
    EXPECT_EQ(r.outcome.message, u"Tutarı Kontrol Edin!"_s);
    EXPECT_EQ(r.line, 2);
    EXPECT_EQ(r.column, ChequeLineColumn::Amount);

    AccountChequeBatch noCard = batch(MovementDirection::Giren, false, 2);
    noCard.account = u"YOK"_s;
    r = save(noCard);
    EXPECT_EQ(r.outcome.message, u"Kayıt Yapılamadı! Tekrar Deneyin!"_s);
    EXPECT_EQ(r.outcome.title, u"Uyarı"_s);

    AccountChequeBatch noKind = batch(MovementDirection::Giren, false, 2);
    noKind.direction.reset();
    EXPECT_FALSE(save(noKind).booked());
    for (auto deny : {+[](AccountChequeSession &s) { s.entry.firmLocked = 1; },
                      +[](AccountChequeSession &s) { s.rightNewRecord = false; },
                      +[](AccountChequeSession &s) { s.rightCheques = false; }}) {
        AccountChequeSession denied = session;
        deny(denied);
        EXPECT_FALSE(SaveAccountCheques(batch(MovementDirection::Giren, false, 2), denied).booked());
    }
    EXPECT_EQ(db.snapshot(), before);
}
