// Closing the open fuel shift: the refusals before anything is written, the postings of the cash
// fuel sales and of every detail row under their numbers and the shift's marks, the staff's share,
// and a failure anywhere leaving both databases as they were.
#include "fuel/shift/shift_save.h"
#include "shift_close_fixture.h"

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;
using K = ShiftDetailKind;

namespace {

const QString confirmClose = u"VARDİYE KAPATILACAKTIR. TARİH KONTROLÜNÜ YAPTINIZ MI?"_s;
const QString shareQuestion = u"FARK PERSONEL HESABINA İŞLENECEKTİR! ONAYLIYOR MUSUNUZ ?"_s;
const QString failed = u"Vardiye Kapatılamıyor! Kayıtları İnceleyip Tekrar Deneyin!"_s;

class CloseTest : public ShiftCloseTest
{
protected:
    using PostingOutcomeKind = postings::PostingOutcome::Kind;
    PostingOutcomeKind closeWith(const ComputedShiftAccount &a, QList<Answer> answers,
                                 const ShiftCloseHooks &hooks = {})
    {
        DialogsScope dialogs;
        dialogs->answers = answers;
        const auto outcome = CloseShownShift(session(), a, hooks);
        said = dialogs->texts();
        return outcome.kind;
    }
    QStringList said;
};

TEST_F(CloseTest, PostsTheCashFuelSalesAndEachDetailRowUnderItsNumbersWithTheShiftsMarks)
{
    threeRows();
    const ComputedShiftAccount a = loaded();
    ASSERT_EQ(closeWith(a, {Answer::Yes}), postings::PostingOutcome::Kind::Booked)
        << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.contains(u"VARDİYE KAPATILMIŞTIR"_s));
    const QString n = QString::number(number);

    EXPECT_EQ(table(shared(),
                    u"SELECT kayitno, musterikodu, islem, belge, tutar, kdv, s2, nevi1 FROM evraklar "
                    "ORDER BY kayitno, id"_s,
                    u"mtttmmmt"_s),
              (QStringList {u"498|P|ÇIKAN|Ç-ST-498-0-0-P-MOT-0-0|3600|0|%1|VRD"_s.arg(n),
                            u"499|P|GİREN|G-NK-499-0-0-P-0-0-0|3600|0|%1|VRD"_s.arg(n),
                            u"501|C1|ÇIKAN|Ç-ST-501-0-0-C1-MOT-0-0|400|20|%1|VRD"_s.arg(n),
                            u"503|C1|ÇIKAN|Ç-ST-503-0-0-C1-YAG-0-0|100|0|%1|VRD"_s.arg(n),
                            u"504|C1|GİREN|G-NK-504-0-0-C1-0-0-0|100|0|%1|VRD"_s.arg(n),
                            u"505|C1|GİREN|G-ÇK-505-0-505-C1-0-0-0|300|0|%1|VRD"_s.arg(n)}));
    // The fuel leaves the stock by the meters only, the credit litres included.
    EXPECT_EQ(table(firm(),
                    u"SELECT kayitno, stokkodu, adet, tutari, isk, ilgilikisi, cinsi FROM evrakstok "
                    "ORDER BY kayitno"_s,
                    u"mtmmmtt"_s),
              (QStringList {u"498|MOT|100|4000|%1|PEŞİN SATIŞ|SABAH"_s.arg(n),
                            u"503|YAG|2|100|%1|C1 ADI|0"_s.arg(n)}));
    EXPECT_EQ(table(firm(), u"SELECT belge FROM satdetay ORDER BY kno"_s, u"t"_s),
              (QStringList {u"1-501-0-0-0-0"_s, u"6-503-0-0-0-0"_s, u"2-505-505-0-0-0"_s}));
    EXPECT_EQ(table(shared(), u"SELECT kayitno, \"cek no\", tutar, ack, cins, ciroedildi FROM cekler"_s,
                    u"mtmttt"_s),
              (QStringList {u"505|CK-9|300|%1|ÇEK|ÇEK KASADA"_s.arg(n)}));
    EXPECT_EQ(sharedNumber(u"SELECT mhkno FROM kno"_s), 506);
    // Sale and payment at once leave the balance; the credit sale and the cheque move it.
    EXPECT_EQ(table(shared(), u"SELECT borc, alacak, bakiye FROM musteri WHERE musterino = 'C1'"_s, u"mmm"_s),
              (QStringList {u"500|400|100"_s}));
    EXPECT_EQ(table(firm(),
                    u"SELECT stokkodu, \"satis fiyati1\", \"toplam cikan mik\" FROM stok "
                    "WHERE stokkodu IN ('MOT', 'YAG') ORDER BY stokkodu"_s,
                    u"tmm"_s),
              (QStringList {u"MOT|40|100"_s, u"YAG|0|2"_s}));
    EXPECT_EQ(table(firm(), u"SELECT kalanmik FROM tankana"_s, u"m"_s), QStringList {u"4900"_s});
    EXPECT_EQ(table(firm(), u"SELECT totalizor FROM tabanca"_s, u"m"_s), QStringList {u"1100"_s});
    EXPECT_EQ(table(firm(), u"SELECT svdurum FROM pkno"_s, u"t"_s), QStringList {u"K"_s});
    EXPECT_EQ(table(firm(),
                    u"SELECT durum FROM satana UNION ALL SELECT durum FROM totana "
                    "UNION ALL SELECT durum FROM totdetay"_s,
                    u"t"_s),
              (QStringList {u"K"_s, u"K"_s, u"K"_s}));
    EXPECT_EQ(
        table(firm(), u"SELECT evr, kno, vardiye, prl, persy, pfark, belge, pkod FROM ozet"_s, u"mmttmmtt"_s),
        (QStringList {u"%1|0|SABAH|P1-P2-P3|3|0|0|S1"_s.arg(n)}));
    EXPECT_TRUE(table(shared(), u"SELECT kno FROM personelhareket"_s, u"m"_s).isEmpty());
}

TEST_F(CloseTest, TheOtherKindsPostTheirOwnMovementsAndACardCollectionOnThePumpsAccountOnlyItsBankRow)
{
    insert(firm(), u"masraflar"_s, {{u"masrafkodu"_s, u"E1"_s}, {u"grubu"_s, u"GİDER"_s}});
    detail(K::Collection, u"V"_s,
           {{u"nktislem"_s, u"BANKA/POS"_s},
            {u"cekno"_s, u"B1"_s},
            {u"aciklama"_s, u"POS BANKASI"_s},
            {u"sube"_s, u"2"_s},
            {u"banka"_s, u"30"_s},
            {u"tutar"_s, u"500"_s}});
    detail(K::IncomeExpense, u"E1"_s, {{u"tutar"_s, u"70"_s}, {u"ack"_s, u"ÇAY"_s}});
    detail(K::Staff, u"P2"_s, {{u"tutar"_s, u"25"_s}});
    detail(K::Collection, u"NOCARD"_s, {{u"nktislem"_s, u"HAVALE"_s}, {u"tutar"_s, u"40"_s}});
    ASSERT_EQ(closeWith(loaded(), {Answer::Yes}), postings::PostingOutcome::Kind::Booked);
    const QString n = QString::number(number);

    EXPECT_EQ(
        table(firm(), u"SELECT belge FROM satdetay ORDER BY kno"_s, u"t"_s),
        (QStringList {u"2-501-0-501-0-0"_s, u"4-0-0-0-503-0"_s, u"5-0-0-0-0-505"_s, u"2-507-0-0-0-0"_s}));
    EXPECT_EQ(table(shared(),
                    u"SELECT kno, bankakodu, yatan, bakiye, hgecen, sube, islem FROM bankahareket"_s,
                    u"mtmmmtt"_s),
              (QStringList {u"501|B1|500|10|490|%1|Cari Tahsilat"_s.arg(n)}));
    EXPECT_EQ(table(firm(), u"SELECT kayitno, tutari, s1, grubu, aciklama FROM masrafhareketi"_s, u"mmmtt"_s),
              (QStringList {u"503|70|%1|GİDER|ÇAY /SABAH"_s.arg(n)}));
    EXPECT_EQ(table(shared(), u"SELECT kno, kod, borc, fis, mtar, belge FROM personelhareket"_s, u"mtmttt"_s),
              (QStringList {u"505|P2|25|%1|VR|Ç-505-0-0-P2"_s.arg(n)}));
    // No card: the row is still written, in its cash form, and the user is told after the commit.
    EXPECT_EQ(table(shared(),
                    u"SELECT kayitno, musterikodu, belge, kayit, stokismi FROM evraklar "
                    "WHERE musterikodu <> 'P'"_s,
                    u"mtttt"_s),
              (QStringList {u"507|NOCARD|G-NK-507-0-0-NOCARD-0-0-0|2|VRD-"_s}));
    EXPECT_TRUE(said.contains(u"NOCARD ADI hesabına kayıt işlenemedi! Kaydı cari işlemlerden işleyiniz."_s));
}

TEST_F(CloseTest, RefusalsSayWhyAndWriteNothing)
{
    const struct
    {
        const char *name;
        std::function<void(ComputedShiftAccount &)> arrange;
        QList<Answer> answers;
        QString message;
    } cases[] = {
        {"a shift no longer open, before the right",
         [this](ComputedShiftAccount &) {
             ASSERT_TRUE(firm().exec(u"UPDATE pkno SET svdurum = 'K'"_s).ok);
             zepo::session().rightShiftClose = 0;
         },
         {},
         u"VARDİYE KAPATILMIŞ !"_s},
        {"another day",
         [](ComputedShiftAccount &a) { a.date = a.date.addDays(1); },
         {},
         u"VARDİYE KAPATILMIŞ !"_s},
        {"no right",
         [](ComputedShiftAccount &) { zepo::session().rightShiftClose = 0; },
         {},
         u"Vardiya Kapatmak İçin Yöneticiye Başvurun!"_s},
        {"a closed period",
         [](ComputedShiftAccount &a) { zepo::session().closedPeriodDate = a.date; },
         {},
         closedPeriodMessage()},
        {"more credit litres than the meters",
         [](ComputedShiftAccount &a) { a.fuel[0].creditLitres = ToMoney(u"100.01"_s); },
         {},
         u"VARDİYE KAPATILAMIYOR. LÜTFEN HESAPLARI TAMAMLAYIN !"_s},
        {"over the limit",
         [this](ComputedShiftAccount &a) {
             insert(firm(), u"parametre"_s, {{u"b8"_s, money(u"50"_s)}});
             a.account[AccountFigure::tp3] = ToMoney(u"-50.01"_s);
         },
         {},
         u"Hesap Açığı Limitini Geçmeyin! 50TL Vardiya Kapatılamaz!"_s},
        {"no staff",
         [](ComputedShiftAccount &a) { a.staff.clear(); },
         {},
         u"BU VARDİYANIN PERSONELLERİ TANITILMAMIŞ. LÜTFEN PERSONELLERİ TANITIN"_s},
        {"No to the date question", [](ComputedShiftAccount &) {}, {Answer::No}, confirmClose},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ComputedShiftAccount a = loaded();
        c.arrange(a);
        const QStringList before = everything();
        EXPECT_EQ(closeWith(a, c.answers), postings::PostingOutcome::Kind::Refused);
        EXPECT_TRUE(said.contains(c.message)) << said.join(u'\n').toStdString();
        EXPECT_EQ(everything(), before);
        zepo::session().rightShiftClose = 1;
        zepo::session().closedPeriodDate = QDate(2000, 1, 1);
        ASSERT_TRUE(firm().exec(u"UPDATE pkno SET svdurum = 'A'"_s).ok);
        ASSERT_TRUE(firm().exec(u"DELETE FROM parametre"_s).ok);
    }
}

TEST_F(CloseTest, TheCloseItselfNeitherAsksNorSaysAndStillRefusesWhatTheCheckRefuses)
{
    threeRows();
    DialogsScope dialogs; // a question nobody scripted fails the test
    session().rightShiftClose = 0;
    const QStringList before = everything();
    const ShiftCloseOutcome refused = CloseShift(session(), loaded(u"90"_s), {true});
    EXPECT_EQ(refused.posting.kind, postings::PostingOutcome::Kind::Refused);
    EXPECT_EQ(refused.posting.message, u"Vardiya Kapatmak İçin Yöneticiye Başvurun!"_s);
    EXPECT_EQ(everything(), before);

    session().rightShiftClose = 1;
    const ShiftCloseOutcome closed = CloseShift(session(), loaded(u"90"_s), {true});
    ASSERT_TRUE(closed.booked());
    EXPECT_TRUE(dialogs->texts().isEmpty()) << dialogs->texts().join(u'\n').toStdString();
    EXPECT_EQ(table(firm(), u"SELECT pfark, paylasildi FROM ozet"_s, u"mt"_s), QStringList {u"30|1"_s});
}

TEST_F(CloseTest, TheDifferenceGoesToTheStaffOnlyBeyondOneAndADifferenceAtTheLimitCloses)
{
    insert(firm(), u"parametre"_s, {{u"b8"_s, money(u"90"_s)}});
    const struct
    {
        const char *difference;
        QList<Answer> answers;
        QStringList staffRows;
        const char *pfark, *belge;
    } cases[] = {
        {"1", {Answer::Yes}, {}, "0", "0"},
        {"-1", {Answer::Yes}, {}, "0", "0"},
        {"-90",
         {Answer::Yes, Answer::Yes},
         {u"%1|P1|30|0|Ç-%1-0-0-P1"_s, u"%1|P2|30|0|Ç-%1-0-0-P2"_s, u"%1|P3|30|0|Ç-%1-0-0-P3"_s},
         "-30",
         "%1-%2-%3"},
        {"90",
         {Answer::Yes, Answer::Yes},
         {u"%1|P1|0|30|G-%1-0-0-P1"_s, u"%1|P2|0|30|G-%1-0-0-P2"_s, u"%1|P3|0|30|G-%1-0-0-P3"_s},
         "30",
         "%1-%2-%3"},
        {"-90", {Answer::Yes, Answer::No}, {}, "0", "0"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.difference);
        ASSERT_EQ(closeWith(loaded(QString::fromLatin1(c.difference)), c.answers),
                  postings::PostingOutcome::Kind::Booked);
        // The shares are the last four numbers of the postings' series the close drew, after its own.
        const qint64 base = sharedNumber(u"SELECT mhkno FROM kno"_s) - (3 + 1);
        QStringList staffRows;
        for (qsizetype i = 0; i < c.staffRows.size(); ++i)
            staffRows << c.staffRows[i].arg(base + i + 1);
        QString belge = QString::fromLatin1(c.belge);
        if (!c.staffRows.isEmpty())
            belge = belge.arg(base + 1).arg(base + 2).arg(base + 3);
        EXPECT_EQ(said.contains(shareQuestion), c.answers.size() == 2);
        EXPECT_EQ(table(shared(), u"SELECT kno, kod, borc, alacak, belge FROM personelhareket ORDER BY kno"_s,
                        u"mtmmt"_s),
                  staffRows);
        EXPECT_EQ(table(firm(), u"SELECT pfark, belge, prl FROM ozet"_s, u"mtt"_s),
                  QStringList {u"%1|%2|P1-P2-P3"_s.arg(QString::fromLatin1(c.pfark), belge)});
        // Back to the open shift for the next case.
        ASSERT_TRUE(firm().exec(u"DELETE FROM ozet"_s).ok);
        ASSERT_TRUE(firm().exec(u"UPDATE pkno SET svdurum = 'A'"_s).ok);
        ASSERT_TRUE(firm().exec(u"UPDATE satana SET durum = 'A'"_s).ok);
        ASSERT_TRUE(shared().exec(u"DELETE FROM personelhareket"_s).ok);
    }
}

TEST_F(CloseTest, AnOtherSaleCountsOnceSoTheTrueCashClosesWithoutAShortage)
{
    // Every item the shift grid sells outside fuel carries a goods group.
    addCard(u"KAHVE"_s, u"KAHVE"_s, u"MADENİ YAĞ"_s);
    ASSERT_TRUE(firm().exec(u"UPDATE totana SET tutar = ?"_s, {money(u"3200"_s)}).ok);
    addDelivery(closeDay, u"250"_s);
    for (const auto &[code, name] : {std::pair {u"YAG"_s, u"YAĞ"_s}, std::pair {u"KAHVE"_s, u"KAHVE"_s}})
        detail(K::OtherSale, u"C1"_s,
               {{u"skod"_s, code}, {u"sad"_s, name}, {u"miktar"_s, u"1"_s}, {u"tutar"_s, u"25"_s}});
    ASSERT_TRUE(postAcross(firm(), shared(), [&](const Database &f, const Database &) {
                    return writeShiftTotals(f, number);
                }).isEmpty());

    const ComputedShiftAccount a = compute(number);
    ASSERT_TRUE(a.error.isEmpty()) << a.error.toStdString();
    EXPECT_EQ(figure(a, AccountFigure::mst), u"50.00"_s);
    EXPECT_EQ(figure(a, AccountFigure::myst), u"0.00"_s);
    EXPECT_EQ(figure(a, AccountFigure::kog), u"3,250.00"_s);
    EXPECT_EQ(figure(a, AccountFigure::tp3), u"0.00"_s);
    // The items stay on the goods list.
    QStringList listed;
    for (const ItemSaleLine &i : a.items)
        if (!i.quantity.isZero())
            listed << i.name + u" "_s + i.amount.format(2);
    EXPECT_EQ(listed, (QStringList {u"YAĞ 25.00"_s, u"KAHVE 25.00"_s}));

    ASSERT_EQ(closeWith(a, {Answer::Yes}), postings::PostingOutcome::Kind::Booked)
        << said.join(u'\n').toStdString();
    EXPECT_FALSE(said.contains(shareQuestion));
    EXPECT_EQ(table(firm(), u"SELECT kog, tp3, pfark FROM ozet"_s, u"mmm"_s), QStringList {u"3250|0|0"_s});
    EXPECT_TRUE(table(shared(), u"SELECT kod FROM personelhareket"_s, u"t"_s).isEmpty());
}

TEST_F(CloseTest, AFailureAnywhereLeavesBothDatabasesAsTheyWere)
{
    threeRows();
    const struct
    {
        const char *name;
        QString deletedCard;
        QString failingStep;
    } cases[] = {
        {"the fuel's stock card deleted after the load", u"MOT"_s, {}},
        {"the unit's last statement", {}, u"meters"_s},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const ComputedShiftAccount a = loaded();
        if (!c.deletedCard.isEmpty()) {
            ASSERT_TRUE(firm().exec(u"DELETE FROM stok WHERE stokkodu = ?"_s, {c.deletedCard}).ok);
        }
        const QStringList before = everything();
        ShiftCloseHooks hooks;
        hooks.beforeStep
            = [&](const QString &step) { return step == c.failingStep ? u"broken"_s : QString(); };
        EXPECT_EQ(closeWith(a, {Answer::Yes}, hooks), postings::PostingOutcome::Kind::Failed);
        EXPECT_TRUE(said.contains(failed));
        EXPECT_EQ(everything(), before);
        if (!c.deletedCard.isEmpty()) {
            addCard(u"MOT"_s, u"MOTORİN"_s, u"AKARYAKIT"_s);
        }
    }
}

TEST_F(CloseTest, TheShiftIsPostedUnderTheWaitWindow)
{
    threeRows();
    WaitWatch wait;
    QStringList underWait;
    ShiftCloseHooks hooks;
    hooks.beforeStep = [&](const QString &) {
        underWait << wait.standing.value_or(u"none"_s);
        return QString();
    };
    ASSERT_EQ(closeWith(loaded(), {Answer::Yes}, hooks), postings::PostingOutcome::Kind::Booked);
    ASSERT_FALSE(wait.shown.isEmpty());
    EXPECT_EQ(wait.shown.first(), u"VARDİYE KAPATILIYOR..."_s);
    ASSERT_FALSE(underWait.isEmpty());
    EXPECT_EQ(underWait.count(u"VARDİYE KAPATILIYOR..."_s), underWait.size());
    EXPECT_FALSE(wait.standing);
}

TEST_F(CloseTest, OfTwoStationsClosingTheSameShiftOneCloses)
{
    threeRows();
    const ComputedShiftAccount first = loaded(), second = loaded();
    ASSERT_EQ(closeWith(first, {Answer::Yes}), postings::PostingOutcome::Kind::Booked);
    const QStringList closed = everything();
    EXPECT_EQ(closeWith(second, {Answer::Yes}), postings::PostingOutcome::Kind::Refused);
    EXPECT_TRUE(said.contains(u"VARDİYE KAPATILMIŞ !"_s));
    EXPECT_EQ(everything(), closed);
}

} // namespace
