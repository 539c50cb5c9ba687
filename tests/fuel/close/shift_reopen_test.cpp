// Re-opening and cancelling a closed fuel shift: the backup first, then one unit taking back what
// the close wrote and nothing another document wrote under the same numbers.
#include "core/backup_file.h"
#include "shift_close_fixture.h"

#include <QFileInfo>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QString reopenQuestion = u"Bu Vardiyaya Geri Dönülecektir! Onaylıyor Musunuz?"_s;
const QString cancelQuestion = u"Bu Vardiyanın Tüm Kayıtları İptal Edilecektir! Onaylıyor Musunuz?"_s;
const QList<Answer> yes3 {Answer::Yes, Answer::Yes, Answer::Yes};
const QDateTime backupTime(QDate(2025, 3, 3), QTime(14, 5, 9));

class UndoTest : public ShiftCloseTest
{
protected:
    void SetUp() override
    {
        ShiftCloseTest::SetUp();
        session().backupFolder = u"c:\\vesko\\prg"_s;
        clock->now = [] { return backupTime; };
        threeRows();
        close();
    }
    void close()
    {
        DialogsScope dialogs;
        dialogs->answers = {Answer::Yes};
        ASSERT_TRUE(CloseShownShift(session(), loaded(), {}).booked())
            << dialogs->texts().join(u'\n').toStdString();
    }
    bool run(bool reopen, const QList<Answer> &answers, const ShiftUndoHooks &hooks = {})
    {
        DialogsScope dialogs;
        dialogs->answers = answers;
        const ComputedShiftAccount a = compute(number);
        const bool done = reopen ? ReopenShift(session(), a, hooks) : CancelShift(session(), a, hooks);
        said = dialogs->texts();
        return done;
    }
    // Rows of other documents that share the shift's number, day or posting numbers.
    void addOthers()
    {
        const QVariant n = money(QString::number(number));
        insert(firm(), u"evrakstok"_s,
               {{u"stokkodu"_s, u"YAG"_s},
                {u"girencikan"_s, u"ÇIKAN"_s},
                {u"isk"_s, n},
                {u"kayitno"_s, money(u"900"_s)},
                {u"ilgilikisi"_s, u"FATURA"_s},
                {u"adet"_s, money(u"1"_s)}});
        insert(shared(), u"evraklar"_s,
               {{u"musterikodu"_s, u"C1"_s},
                {u"s2"_s, n},
                {u"nevi1"_s, u"0"_s},
                {u"kayitno"_s, money(u"501"_s)}});
        insert(shared(), u"cekler"_s,
               {{u"cek no"_s, u"NOT"_s},
                {u"ack"_s, QString::number(number)},
                {u"kayitno"_s, money(u"77"_s)},
                {u"tarih"_s, dayParam(closeDay)}});
        insert(shared(), u"kasa"_s,
               {{u"aciklama"_s, u"PERSONEL ÖDEMESİ"_s},
                {u"personelkayno"_s, n},
                {u"kasakayitno"_s, money(u"78"_s)}});
        insert(firm(), u"masrafhareketi"_s,
               {{u"masrafkodu"_s, u"E1"_s}, {u"s1"_s, n}, {u"kayitno"_s, money(u"79"_s)}});
        insert(shared(), u"personelhareket"_s,
               {{u"kod"_s, u"P1"_s}, {u"fis"_s, u"0"_s}, {u"mtar"_s, u"VR"_s}, {u"kno"_s, money(u"80"_s)}});
    }
    QStringList others()
    {
        return table(firm(), u"SELECT kayitno FROM evrakstok WHERE ilgilikisi = 'FATURA'"_s, u"m"_s)
            + table(shared(), u"SELECT kayitno FROM evraklar WHERE nevi1 = '0'"_s, u"m"_s)
            + table(shared(), u"SELECT \"cek no\" FROM cekler WHERE kayitno = 77"_s, u"t"_s)
            + table(shared(), u"SELECT aciklama FROM kasa WHERE kasakayitno = 78"_s, u"t"_s)
            + table(firm(), u"SELECT kayitno FROM masrafhareketi"_s, u"m"_s)
            + table(shared(), u"SELECT kno FROM personelhareket"_s, u"m"_s);
    }
    QStringList postings()
    {
        return table(shared(), u"SELECT kayitno, musterikodu, tutar FROM evraklar ORDER BY kayitno, id"_s,
                     u"mtm"_s)
            + table(firm(), u"SELECT kayitno, stokkodu, adet FROM evrakstok ORDER BY kayitno"_s, u"mtm"_s)
            + table(shared(), u"SELECT kayitno FROM cekler"_s, u"m"_s);
    }

    ServicesScope clock;
    QStringList said;
};

TEST_F(UndoTest, AReopenBacksUpFirstThenTakesBackTheCloseAndOpensTheShiftAgain)
{
    addOthers();
    ASSERT_TRUE(run(true, yes3)) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.contains(u"Vardiyaya Geri Dönülmüştür."_s));
    const QString file = BackupFileName(localFolder(u"c:\\vesko\\prg"_s), u"01"_s, backupTime);
    EXPECT_TRUE(file.endsWith(u"/03.03.2025-140509-zepo01.bak"_s)) << file.toStdString();
    EXPECT_TRUE(QFileInfo::exists(file));

    EXPECT_EQ(others(),
              (QStringList {u"900"_s, u"501"_s, u"NOT"_s, u"PERSONEL ÖDEMESİ"_s, u"79"_s, u"80"_s}));
    EXPECT_TRUE(table(firm(), u"SELECT evr FROM ozet"_s, u"m"_s).isEmpty());
    EXPECT_EQ(table(firm(), u"SELECT svdurum, avad, avkno FROM pkno"_s, u"ttm"_s),
              QStringList {u"A|SABAH|%1"_s.arg(number)});
    EXPECT_EQ(table(firm(),
                    u"SELECT durum FROM satana UNION ALL SELECT durum FROM totana "
                    "UNION ALL SELECT durum FROM totdetay"_s,
                    u"t"_s),
              (QStringList {u"A"_s, u"A"_s, u"A"_s}));
    // Cards back where the close found them; the litres back in the tank.
    EXPECT_EQ(table(shared(), u"SELECT borc, alacak FROM musteri WHERE musterino = 'C1'"_s, u"mm"_s),
              QStringList {u"0|0"_s});
    EXPECT_EQ(table(firm(), u"SELECT kalanmik FROM tankana"_s, u"m"_s), QStringList {u"5000"_s});
    EXPECT_EQ(table(firm(), u"SELECT totalizor FROM tabanca"_s, u"m"_s), QStringList {u"1100"_s});

    // Closed again, every row is posted once and the tank lowered once.
    setCounter(497);
    ASSERT_TRUE(shared().exec(u"DELETE FROM evraklar WHERE nevi1 = '0'"_s).ok);
    ASSERT_TRUE(shared().exec(u"DELETE FROM cekler WHERE kayitno = 77"_s).ok);
    close();
    EXPECT_EQ(
        postings(),
        (QStringList {u"498|P|3600"_s, u"499|P|3600"_s, u"501|C1|400"_s, u"503|C1|100"_s, u"504|C1|100"_s,
                      u"505|C1|300"_s, u"498|MOT|100"_s, u"503|YAG|2"_s, u"900|YAG|1"_s, u"505"_s}));
    EXPECT_EQ(table(firm(), u"SELECT kalanmik FROM tankana"_s, u"m"_s), QStringList {u"4900"_s});
}

TEST_F(UndoTest, AReopenIsRefusedWhileAnotherShiftIsOpenAndStopsWhenTheBackupFails)
{
    const QStringList closed = everything();
    session().backupFolder = u"D:\\yedek"_s;
    EXPECT_FALSE(run(true, yes3));
    EXPECT_TRUE(said.join(u'\n').startsWith(reopenQuestion));
    EXPECT_EQ(everything(), closed);

    session().backupFolder = u"c:\\vesko\\prg"_s;
    const ComputedShiftAccount closedShift = compute(number);
    openNow(u"SABAH"_s, closeDay.addDays(1)); // the next day's shift is open
    const QStringList twoShifts = everything();
    DialogsScope dialogs;
    EXPECT_FALSE(ReopenShift(session(), closedShift, {}));
    EXPECT_TRUE(dialogs->said(u"VARDİYE AÇIK !"_s));
    EXPECT_EQ(everything(), twoShifts);
}

TEST_F(UndoTest, ACancelRemovesTheShiftAndOnlyItsOwnRows)
{
    addOthers();
    QStringList sent;
    session().smsOnShiftCancel = -1;
    ShiftUndoHooks hooks;
    hooks.notify = [&](const QString &text) {
        // After the commit only: the shift is gone when the notice goes.
        EXPECT_TRUE(table(firm(), u"SELECT evr FROM satana"_s, u"m"_s).isEmpty());
        sent << text;
    };
    ASSERT_TRUE(run(false, yes3, hooks)) << said.join(u'\n').toStdString();
    EXPECT_TRUE(said.contains(u"Vardiya İptal Edildi. Program Kapanacaktır!"_s));
    ASSERT_EQ(sent.size(), 1);
    EXPECT_TRUE(sent[0].startsWith(u"01 VRD 05.03.2025-SABAH Satış+Gelir:"_s)) << sent[0].toStdString();
    EXPECT_TRUE(sent[0].endsWith(u" Vardiya Silindi! Kd:"_s + session().currentUserCode));

    EXPECT_EQ(others(),
              (QStringList {u"900"_s, u"501"_s, u"NOT"_s, u"PERSONEL ÖDEMESİ"_s, u"79"_s, u"80"_s}));
    for (const QString &t : {u"ozet"_s, u"satana"_s, u"satdetay"_s, u"totana"_s, u"totdetay"_s, u"pkasa"_s})
        EXPECT_TRUE(
            table(firm(), u"SELECT count(*) FROM "_s + t + u" HAVING count(*) > 0"_s, u"m"_s).isEmpty())
            << t.toStdString();
    EXPECT_EQ(table(shared(), u"SELECT count(*) FROM kasa"_s, u"m"_s), QStringList {u"1"_s});
    EXPECT_EQ(table(firm(), u"SELECT totalizor FROM tabanca"_s, u"m"_s), QStringList {u"1000"_s});
    EXPECT_EQ(table(firm(), u"SELECT kalanmik FROM tankana"_s, u"m"_s), QStringList {u"5000"_s});
    // The only shift gone: the state row keeps its name and date, no shift open.
    EXPECT_EQ(table(firm(), u"SELECT svdurum, avad, avkno FROM pkno"_s, u"ttm"_s),
              QStringList {u"K|SABAH|%1"_s.arg(number)});
}

TEST_F(UndoTest, EachNoAndEveryFailureChangeNothingAndSendNothing)
{
    session().smsOnShiftCancel = -1;
    const QStringList closed = everything();
    for (bool reopen : {true, false}) {
        for (const QList<Answer> &answers :
             {QList<Answer> {Answer::No}, QList<Answer> {Answer::Yes, Answer::No},
              QList<Answer> {Answer::Yes, Answer::Yes, Answer::No}}) {
            SCOPED_TRACE(answers.size());
            EXPECT_FALSE(run(reopen, answers));
            EXPECT_EQ(everything(), closed);
        }
        for (const QString &step :
             reopen ? QStringList {u"states"_s} : QStringList {u"deliveries"_s, u"state"_s}) {
            SCOPED_TRACE(step.toStdString());
            bool notified = false;
            ShiftUndoHooks hooks;
            hooks.beforeStep = [&](const QString &s) { return s == step ? u"broken"_s : QString(); };
            hooks.notify = [&](const QString &) { notified = true; };
            EXPECT_FALSE(run(reopen, yes3, hooks));
            EXPECT_FALSE(notified);
            EXPECT_EQ(everything(), closed);
        }
    }
    session().rightShiftClose = 0;
    EXPECT_FALSE(run(false, {}));
    EXPECT_TRUE(said.isEmpty());
    EXPECT_EQ(everything(), closed);
}

} // namespace
