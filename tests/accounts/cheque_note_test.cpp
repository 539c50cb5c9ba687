// Cheques and notes entered on the entry screen: numbers, the ledger row and the open paper in
// the portfolio, its state texts, and refusals that write nothing.
#include "accounts/entry/cheque_note.h"
#include "entry_fixture.h"

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class ChequeTest : public ::testing::Test
{
protected:
    ChequeNoteEntry cheque(MovementDirection direction, bool note = false) const
    {
        ChequeNoteEntry e;
        e.account = account;
        e.date = QDate(2025, 6, 10);
        e.projectCode = u"PRJ"_s;
        e.direction = direction;
        e.note = note;
        e.description = u"HAZİRAN"_s;
        e.amount = u"1500.456"_s;
        e.currency = u"TL"_s;
        e.number = u"A-123"_s;
        e.bank = u"ZİRAAT"_s;
        e.branch = u"KIZILAY"_s;
        e.owner = u"AHMET"_s;
        e.placeOfPayment = u"ANKARA"_s;
        e.dueDate = QDate(2025, 9, 1);
        return e;
    }
    EntryResult save(const ChequeNoteEntry &e) const { return SaveChequeNoteEntry(e, session); }

    EntryDatabases db {true};
    EntryAccount account = db.account(u"C1"_s, u"ALFA TİCARET"_s);
    EntrySession session = db.session();
};

} // namespace

TEST_F(ChequeTest, AReceivedChequeTakesTheSecondNumberAndOpensInThePortfolio)
{
    db.setCounter("100");
    const Money cheques = db.counter(u"cekkno"_s), notes = db.counter(u"ghkno"_s);
    const EntryResult r = save(cheque(MovementDirection::Giren));
    ASSERT_TRUE(r.saved()) << r.message.toStdString();
    EXPECT_EQ(r.posting, 102);
    EXPECT_EQ(db.counter(), m("102"));
    EXPECT_EQ(db.counter(u"cekkno"_s), cheques + m("1"));
    EXPECT_EQ(db.counter(u"ghkno"_s), notes + m("1"));

    const QList<QVariantMap> rows = db.sharedRows(u"evraklar"_s);
    ASSERT_EQ(rows.size(), 1);
    const QVariantMap &row = rows.first();
    EXPECT_EQ(row[u"belge"_s].toString(), u"G-ÇK-102-0-102-C1-0-0-102"_s);
    EXPECT_EQ(money(row[u"alacak"_s]), m("1500.46"));
    EXPECT_EQ(row[u"kayit"_s].toString(), u"4"_s);
    EXPECT_EQ(money(row[u"transfer"_s]), m("-1"));
    EXPECT_EQ(row[u"fisno"_s].toString(), u"A-123"_s);
    EXPECT_EQ(row[u"cekno"_s].toString(), u"A-123"_s);
    EXPECT_EQ(row[u"tutarf"_s].toString(), u"1,500.46"_s);
    EXPECT_EQ(row[u"stokismi"_s].toString(), u"ÇEK /HAZİRAN/AHMET-ZİRAAT-A-123"_s);
    EXPECT_EQ(dateOf(row[u"vadetarihi"_s]), QDate(2025, 9, 1));
    EXPECT_EQ(money(row[u"kasakayitno"_s]), Money());
    EXPECT_EQ(row[u"nevi2"_s].toString(), u"PRJ"_s);
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), m("-1500.46"));

    const QList<QVariantMap> papers = db.sharedRows(u"cekler"_s);
    ASSERT_EQ(papers.size(), 1);
    const QVariantMap &paper = papers.first();
    EXPECT_EQ(money(paper[u"kayitno"_s]), m("102"));
    EXPECT_EQ(paper[u"belge"_s].toString(), u"G-102-0-0"_s);
    EXPECT_EQ(paper[u"cek no"_s].toString(), u"A-123"_s);
    EXPECT_EQ(money(paper[u"tutar"_s]), m("1500.46"));
    EXPECT_EQ(money(paper[u"transfer"_s]), m("-1"));
    EXPECT_EQ(paper[u"ciromu"_s].toString(), u"C"_s);
    EXPECT_EQ(paper[u"durum"_s].toString(), u"-"_s);
    EXPECT_EQ(paper[u"ack"_s].toString(), u"-"_s);
    EXPECT_EQ(paper[u"b2"_s].toString(), u"-"_s);
    EXPECT_EQ(paper[u"tutarf"_s].toString(), u"TL"_s);
    EXPECT_EQ(paper[u"cins"_s].toString(), u"ÇEK"_s);
    EXPECT_EQ(paper[u"islem"_s].toString(), u"GİREN"_s);
    EXPECT_EQ(paper[u"musterino"_s].toString(), u"C1"_s);
    EXPECT_EQ(paper[u"ilk borclu"_s].toString(), u"AHMET"_s);
    EXPECT_EQ(dateOf(paper[u"tarih2"_s]), QDate(2050, 1, 1));
    EXPECT_EQ(dateOf(paper[u"vadetarihi"_s]), QDate(2025, 9, 1));
    EXPECT_EQ(db.firmRows(u"user_log"_s).size(), 1);
}

TEST_F(ChequeTest, TheFourStatesAndWhatAnEmptyBoxBecomes)
{
    struct Case
    {
        bool note;
        MovementDirection direction;
        QString state, text;
    };
    const Case cases[] = {
        {false, MovementDirection::Giren, u"ÇEK KASADA"_s, u"ÇEK /HAZİRAN/--0"_s},
        {true, MovementDirection::Giren, u"SENET KASADA"_s, u"SENET /HAZİRAN--0"_s},
        {false, MovementDirection::Cikan, u"ÖDENECEK ÇEK"_s, u"ÇEK /HAZİRAN/--0"_s},
        {true, MovementDirection::Cikan, u"ÖDENECEK SENET"_s, u"SENET /HAZİRAN--0"_s},
    };
    for (const Case &c : cases) {
        ChequeNoteEntry e = cheque(c.direction, c.note);
        e.number = e.owner = e.bank = e.branch = e.placeOfPayment = e.projectCode = QString();
        ASSERT_TRUE(save(e).saved()) << c.state.toStdString();
        const QVariantMap row = db.sharedRows(u"evraklar"_s).last();
        const QVariantMap paper = db.sharedRows(u"cekler"_s).last();
        EXPECT_EQ(paper[u"ciroedildi"_s].toString(), c.state);
        EXPECT_EQ(paper[u"cins"_s].toString(), c.note ? u"SENET"_s : u"ÇEK"_s);
        EXPECT_EQ(row[u"stokismi"_s].toString(), c.text) << c.state.toStdString();
        EXPECT_EQ(row[u"islem"_s].toString(),
                  c.direction == MovementDirection::Giren ? u"GİREN"_s : u"ÇIKAN"_s);
        EXPECT_EQ(row[u"cekno"_s].toString(), u"0"_s);
        EXPECT_EQ(row[u"fisno"_s].toString(), u"0"_s);
        EXPECT_EQ(row[u"nevi2"_s].toString(), u"-"_s);
        for (const QString &column : {u"cek no"_s, u"ilk borclu"_s, u"banka"_s, u"sube"_s, u"odenecekyer"_s})
            EXPECT_EQ(paper[column].toString(), u"0"_s) << column.toStdString();
    }
    EXPECT_EQ(money(db.card(u"C1"_s)[u"bakiye"_s]), Money());
}

TEST_F(ChequeTest, TheLedgerTextIsCutAt70AndThePaperKeepsEverything)
{
    ChequeNoteEntry e = cheque(MovementDirection::Cikan);
    e.description = QString(40, u'D');
    e.owner = QString(30, u'O');
    ASSERT_TRUE(save(e).saved());
    const QString text = db.sharedRows(u"evraklar"_s).first()[u"stokismi"_s].toString();
    EXPECT_EQ(text.size(), 70);
    EXPECT_EQ(text, (u"ÇEK /"_s + e.description + u'/' + e.owner).left(70));
    EXPECT_EQ(db.sharedRows(u"cekler"_s).first()[u"ilk borclu"_s].toString(), e.owner);
}

TEST_F(ChequeTest, RefusalsWriteNothing)
{
    db.setCounter("100");
    const QStringList before = db.snapshot();
    ChequeNoteEntry missing = cheque(MovementDirection::Giren);
    missing.account.code = u"YOK"_s;
    EntryResult r = save(missing);
    EXPECT_EQ(r.message, u"Kayıt Yapılamadı! Tekrar Deneyin!"_s);
    EXPECT_EQ(r.icon, Icon::None);
    EXPECT_EQ(r.title, u"Uyarı"_s);
    EXPECT_EQ(r.focus, EntryBox::ChequeDueDate);

    ChequeNoteEntry closed = cheque(MovementDirection::Giren);
    closed.date = QDate(2024, 12, 31);
    r = save(closed);
    EXPECT_EQ(r.message, u"Kesinleştirme Yapılmış Tarihte İşlem Yapamazsınız!"_s);
    EXPECT_EQ(r.icon, Icon::Critical);

    ChequeNoteEntry undated = cheque(MovementDirection::Giren);
    undated.dueDate = QDate();
    r = save(undated);
    EXPECT_EQ(r.outcome, EntryResult::Outcome::Stopped);
    EXPECT_TRUE(r.message.isEmpty());
    EXPECT_EQ(db.snapshot(), before);
}
