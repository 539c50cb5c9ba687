// The invoice and ledger reconciliation over a firm whose ledger lives in a shared database of
// its own: the rows of vanished invoices offered one by one, released, or restated with their
// discount and VAT, all in one transaction.
#include "core/login_state.h"
#include "core/money.h"
#include "maintenance/Form98.h"
#include "maintenance/maintenance.h"
#include "maintenance/reconcile.h"
#include "maintenance_fixture.h"

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QString opening = u"FATURALARIN CARİ DENKLİK KONTROLÜ YAPILACAKTIR.!\n"
                        "!!! BU İŞLEM SERVİS TARAFINDAN YAPILMALIDIR !!!ONAYLIYOR MUSUNUZ ?"_s;

class ReconcileTest : public test::SharedApartTest
{
protected:
    ReconcileTest()
    {
        test::insertRow(shared.db(), u"musteri"_s,
                        {{u"musterino"_s, u"120.001"_s}, {u"bakiye"_s, test::money("0")}});
        invoice("7", "1");
    }
    void invoice(const char *number, const char *vatMode)
    {
        test::insertRow(firm.db(), u"datalar"_s,
                        {{u"evr"_s, test::money(number)},
                         {u"s1"_s, test::money(vatMode)},
                         {u"gtop"_s, test::money("1")}});
    }
    struct Line
    {
        QString code;
        const char *invoice = "0", *quantity = "0", *price = "0", *discount = "0", *vat = "0", *amount = "0",
                   *debit = "0", *credit = "0";
        QString title = u"ALICI"_s;
    };
    qint64 line(const Line &l)
    {
        test::insertRow(shared.db(), u"evraklar"_s,
                        {{u"musterikodu"_s, u"120.001"_s},
                         {u"belge"_s, l.code},
                         {u"fad"_s, l.title},
                         {u"tarih"_s, QDateTime(QDate(2025, 3, 5), QTime())},
                         {u"stokismi"_s, u"VİDA"_s},
                         {u"fatura_kno"_s, test::money(l.invoice)},
                         {u"faturad_kno"_s, test::money(l.invoice)},
                         {u"miktar"_s, test::money(l.quantity)},
                         {u"fiyati"_s, test::money(l.price)},
                         {u"iskonto"_s, test::money(l.discount)},
                         {u"kdv"_s, test::money(l.vat)},
                         {u"tutar"_s, test::money(l.amount)},
                         {u"borc"_s, test::money(l.debit)},
                         {u"alacak"_s, test::money(l.credit)}});
        return shared.db().scalar(u"SELECT MAX(id) FROM evraklar"_s).value.toLongLong();
    }
    QVariantMap row(qint64 id) { return shared.db().selectRow(u"evraklar"_s, {{u"id"_s, id}}).values; }
    static Money m(const QVariantMap &r, const char *column)
    {
        return ToMoney(r.value(QString::fromLatin1(column)));
    }
    bool run(QList<Answer> perRow)
    {
        dialogs->answers = QList<Answer> {Answer::Yes, Answer::Yes, Answer::Yes} + perRow;
        return ReconcileInvoiceLedger(session());
    }
    QStringList questions()
    {
        QStringList out;
        for (const auto &e : dialogs->entries)
            if (e.kind == u"ask" && e.text != opening)
                out << e.text;
        return out;
    }
};

TEST_F(ReconcileTest, PostingsOfVanishedInvoicesAreOfferedOneByOne)
{
    const qint64 kept = line({u"S-ST-7"_s});
    const qint64 vanished = line({u"S-ST-9"_s, "0", "0", "0", "0", "0", "150", "150"});
    const qint64 bare = line({u"A-ST-"_s, "0", "0", "0", "0", "0", "40", "0", "40", u"SATICI"_s});
    ASSERT_TRUE(run({Answer::No, Answer::Yes}));
    const QStringList asked = questions();
    ASSERT_EQ(asked.size(), 2);
    EXPECT_EQ(asked[0],
              u"ALICI\n05/03/2025\nVİDA\n150\n"
              "Fişi Kontrol Edin. Kayıt hatasından dolayı Silinmesini Onaylıyor Musunuz? !!!"_s);
    EXPECT_EQ(dialogs->entries[3].defaultAnswer, Answer::No);
    EXPECT_EQ(dialogs->entries[3].title, u"Uyarı"_s);
    EXPECT_TRUE(asked[1].startsWith(u"SATICI\n"_s)); // no number: invoice 0, not on file
    EXPECT_FALSE(row(kept).isEmpty());
    EXPECT_FALSE(row(vanished).isEmpty());
    EXPECT_TRUE(row(bare).isEmpty());
    EXPECT_EQ(dialogs->entries.last().text, u"TAMAMLANDI."_s);
    // The card is summed again: 150 owed.
    EXPECT_EQ(ToMoney(shared.db().scalar(u"SELECT bakiye FROM musteri"_s).value), Money::fromInt(150));

    // A second run asks only about the row kept.
    dialogs->entries.clear();
    ASSERT_TRUE(run({Answer::No}));
    EXPECT_EQ(questions().size(), 1);
}

TEST_F(ReconcileTest, RowsOfADeletedBatchInvoiceComeBackToTheirOwnAmounts)
{
    const qint64 debit = line({u"Ç-ST-1"_s, "12", "2", "100", "0", "18", "236", "236"});
    const qint64 credit = line({u"G-ST-2"_s, "12", "1", "100", "0", "18", "118", "0", "118"});
    const qint64 noQuantity = line({u"Ç-GG-3"_s, "12", "0", "100", "0", "18", "50", "50"});
    const qint64 onFile = line({u"Ç-ST-4"_s, "7", "2", "100", "0", "0", "200", "200"});
    ASSERT_TRUE(run({}));
    const QVariantMap d = row(debit), c = row(credit), n = row(noQuantity), k = row(onFile);
    EXPECT_EQ(m(d, "kdv"), Money());
    EXPECT_EQ(m(d, "tutar"), Money::fromInt(200));
    EXPECT_EQ(m(d, "borc"), Money::fromInt(200));
    EXPECT_EQ(m(d, "alacak"), Money());
    EXPECT_EQ(m(c, "alacak"), Money::fromInt(100));
    EXPECT_EQ(m(c, "borc"), Money());
    for (const QVariantMap *r : {&d, &c, &n}) {
        EXPECT_EQ(m(*r, "fatura_kno"), Money());
        EXPECT_EQ(m(*r, "faturad_kno"), Money());
    }
    EXPECT_EQ(m(n, "tutar"), Money::fromInt(50));
    EXPECT_EQ(m(n, "kdv"), Money::fromInt(18));
    EXPECT_EQ(m(k, "fatura_kno"), Money::fromInt(7));
}

TEST_F(ReconcileTest, InvoicedRowsExcludingVatTakeTheirDiscountAndVat)
{
    invoice("20", "1"); // "Hariç"
    invoice("21", "0"); // "Dahil"
    const qint64 out = line({u"Ç-ST-1"_s, "20", "2", "100", "10", "20", "200", "200"});
    const qint64 in = line({u"G-AR-2"_s, "20", "2", "100", "10", "20", "200", "0", "200", u"SATICI"_s});
    const qint64 included = line({u"Ç-ST-3"_s, "21", "2", "100", "10", "20", "200", "200"});
    const qint64 done = line({u"Ç-ST-4"_s, "20", "2", "100", "10", "20", "216", "216"});
    ASSERT_TRUE(run({}));
    EXPECT_EQ(m(row(out), "tutar"), Money::fromInt(216));
    EXPECT_EQ(m(row(out), "borc"), Money::fromInt(216));
    EXPECT_EQ(m(row(in), "alacak"), Money::fromInt(216));
    EXPECT_EQ(m(row(in), "borc"), Money());
    EXPECT_EQ(m(row(included), "tutar"), Money::fromInt(200));
    EXPECT_EQ(m(row(done), "tutar"), Money::fromInt(216));
    // The rows restated are named once, after the commit.
    ASSERT_GE(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[dialogs->entries.size() - 2].text, u"120.001\nALICI\n\n120.001\nSATICI"_s);
}

TEST_F(ReconcileTest, ANoOrASharedDatabaseOfTwoFirmsChangesNothing)
{
    const qint64 vanished = line({u"Ç-ST-1"_s, "12", "2", "100", "0", "18", "236", "236"});
    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_FALSE(ReconcileInvoiceLedger(session()));
    shareWithAnotherFirm();
    EXPECT_FALSE(run({}));
    EXPECT_TRUE(dialogs->entries.last().text.contains(u"F2"_s));
    EXPECT_EQ(m(row(vanished), "fatura_kno"), Money::fromInt(12));
}

TEST_F(ReconcileTest, TheHubRunsItOnAnUnlockedFirm)
{
    maintenance::registerScreens();
    session().rightSettings = 1;
    const qint64 vanished = line({u"Ç-ST-1"_s, "12", "2", "100", "0", "18", "236", "236"});
    Form98 hub(session());
    session().firmLocked = 1;
    EXPECT_FALSE(hub.press(u"Command16"_s));
    EXPECT_TRUE(dialogs->entries.isEmpty());
    session().firmLocked = 0;
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_TRUE(hub.press(u"Command16"_s));
    EXPECT_EQ(m(row(vanished), "fatura_kno"), Money());
    EXPECT_EQ(dialogs->entries.last().text, u"TAMAMLANDI."_s);
}

} // namespace
