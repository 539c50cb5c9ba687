// The staff ledger: a movement posted with its cash or bank row under one number, corrected as a
// new posting that takes the old one out in the same unit, and deleted with its money rows.
#include "core/recalc/balances.h"
#include "core/routines.h"
#include "staff_fixture.h"

#include <array>
#include <thread>

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = StaffOutcome::Kind;

const QDate june15(2025, 6, 15);

class StaffMovementsTest : public ::testing::TestWithParam<bool>
{
protected:
    StaffMovementsTest()
        : db(GetParam())
    {
        db.card(u"0007"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s);
        db.card(u"0008"_s, u"ALİ KAYA"_s, u"MERKEZ"_s);
        insertRow(db.shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B01"_s}, {u"bankaadi"_s, u"ZİRAAT BANKASI"_s}, {u"not"_s, u"TL"_s}});
        EXPECT_TRUE(db.shared().exec(u"UPDATE kno SET mhkno = 1233"_s).ok);
        // A clock that ticks with every reading, so the log rows keep their order.
        auto tick = std::make_shared<qint64>(0);
        services->now = [tick] { return QDateTime(june15, QTime(10, 30)).addSecs((*tick)++); };
    }

    StaffMovement movement(const QString &operation, const char *amount = "250") const
    {
        StaffMovement m;
        m.staffCode = u"0007"_s;
        m.staffName = u"AYŞE YILMAZ"_s;
        m.branch = u"MERKEZ"_s;
        m.date = june15;
        m.slipNumber = u"F-1"_s;
        m.operation = operation;
        m.text = u"Haziran avansı"_s;
        m.amount = ToMoney(QString::fromLatin1(amount));
        return m;
    }
    StaffMovement bankMovement() const
    {
        StaffMovement m = movement(staffKind::bankPayment);
        m.cash = false;
        m.bank = true;
        m.bankCode = u"B01"_s;
        m.bankName = u"ZİRAAT BANKASI"_s;
        return m;
    }
    PostingNo save(const StaffMovement &m, const std::optional<CorrectionToken> &token = {}) const
    {
        const SavedMovement s = SaveStaffMovement(db.ledgerWork(), m, token);
        EXPECT_EQ(s.outcome.kind, Kind::Done) << s.outcome.message.toStdString();
        return s.posting;
    }
    QList<QVariantMap> rows(const Database &d, const QString &table, const QString &where = u"1 = 1"_s,
                            const QVariantList &params = {}) const
    {
        QList<QVariantMap> out;
        for (const Row &r : d.rows(u"SELECT id FROM %1 WHERE %2 ORDER BY id"_s.arg(table, where), params))
            out << d.selectRow(table, {{u"id"_s, r.value(0)}}).values;
        return out;
    }
    // The grid's row of the movement of `posting`, as the statement lists it.
    StatementRowKey keyOf(PostingNo posting) const
    {
        const QVariantMap r
            = rows(db.shared(), u"personelhareket"_s, u"kno = ?"_s, {posting.bound()}).value(0);
        StatementRowKey k;
        k.id = r.value(u"id"_s).toLongLong();
        k.code = r.value(u"belge"_s).toString();
        k.posting = posting;
        k.date = dateOf(r.value(u"tarih"_s));
        k.slipNumber = r.value(u"fis"_s).toString();
        k.shown = r.value(u"hesap_isim"_s).toString() + u'-' + r.value(u"ack"_s).toString();
        k.debit = ToMoney(r.value(u"borc"_s));
        k.credit = ToMoney(r.value(u"alacak"_s));
        k.mark = r.value(u"mtar"_s).toString();
        return k;
    }
    // The cards' cached totals against a sum of their rows.
    void expectTotalsSummed() const
    {
        const auto totals = [this] {
            QList<Money> out;
            for (const Row &r :
                 db.shared().rows(u"SELECT borc, alacak, bakiye FROM personeltanit WHERE kod = '0007' "
                                  "UNION ALL SELECT yatan, cekilen, bakiye FROM bankatanit"_s))
                for (const QVariant &v : r)
                    out << ToMoney(v);
            return out;
        };
        const QList<Money> before = totals();
        QString error;
        EXPECT_TRUE(recalcStaffCard(db.shared(), u"0007"_s, &error)) << error.toStdString();
        EXPECT_TRUE(recalcBankCard(db.shared(), u"B01"_s, &error)) << error.toStdString();
        EXPECT_EQ(totals(), before);
    }
    Money mhkno() const { return ToMoney(db.shared().scalar(u"SELECT mhkno FROM kno"_s).value); }

    ServicesScope services;
    DialogsScope dialogs;
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, StaffMovementsTest, ::testing::Bool(), homeName);

TEST(StaffMovementCodeTest, TheLetterFollowsTheSideAndTheBankFormEndsInBanka)
{
    EXPECT_EQ(StaffMovementCode(u"TAHSİLAT"_s, PostingNo(1234), u"0007"_s, false), u"G-1234-0-1234-0007"_s);
    EXPECT_EQ(StaffMovementCode(u"HAKEDİŞ"_s, PostingNo(1234), u"0007"_s, false), u"G-1234-0-1234-0007"_s);
    EXPECT_EQ(StaffMovementCode(u"ÖDEME"_s, PostingNo(1234), u"0007"_s, false), u"Ç-1234-0-1234-0007"_s);
    EXPECT_EQ(StaffMovementCode(QString(), PostingNo(7), u"0007"_s, false), u"Ç-7-0-7-0007"_s);
    EXPECT_EQ(StaffMovementCode(u"BANKA ÖDEME"_s, PostingNo(1234), u"0007"_s, true),
              u"Ç-1234-1234-1234-BANKA"_s);
    const StaffMovementFields salary = StaffMovementFields::of(u"G-55-0-0-0007"_s);
    EXPECT_EQ(salary.movement, PostingNo(55));
    EXPECT_TRUE(salary.cash.isNone());
    EXPECT_EQ(StaffMovementFields::of(u"Ç-1234-1234-1234-BANKA"_s).cash, PostingNo(1234));
    EXPECT_EQ(cleanMovementText(u" 'Avans'\r "_s), u"Avans"_s);
}

TEST_P(StaffMovementsTest, ACashPaymentWritesTheStaffRowAndItsCashRowUnderOneNumber)
{
    StaffMovement m = movement(staffKind::payment);
    m.text = u"Haziran 'avansı'\r"_s;
    const PostingNo n = save(m);
    EXPECT_EQ(n, PostingNo(1234));
    EXPECT_EQ(mhkno(), Money::fromInt(1234));
    const QList<QVariantMap> staff = rows(db.shared(), u"personelhareket"_s);
    ASSERT_EQ(staff.size(), 1);
    expectRow(staff[0],
              {{u"kod"_s, u"0007"_s},
               {u"ad"_s, u"AYŞE YILMAZ"_s},
               {u"grup"_s, u"MERKEZ"_s},
               {u"tarih"_s, june15},
               {u"fis"_s, u"F-1"_s},
               {u"islem"_s, u"ÖDEME"_s},
               {u"ack"_s, u"Haziran avansı"_s},
               {u"borc"_s, money("250")},
               {u"alacak"_s, money("0")},
               {u"tutar"_s, money("250")},
               {u"tutarf"_s, u"250.00"_s},
               {u"kno"_s, money("1234")},
               {u"belge"_s, u"Ç-1234-0-1234-0007"_s},
               {u"mtar"_s, u"-"_s},
               {u"b1"_s, u"-"_s},
               {u"s1"_s, money("0")},
               {u"hesap_kod"_s, QString()},
               {u"hesap_isim"_s, QString()}});
    const QList<QVariantMap> cash = rows(db.shared(), u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    expectRow(cash[0],
              {{u"cikan"_s, money("250")},
               {u"giren"_s, money("0")},
               {u"cikanf"_s, u"250.00"_s},
               {u"girenf"_s, u"0"_s},
               {u"islem"_s, u"Personel Ödeme"_s},
               {u"tarihf"_s, u"PERSONEL"_s},
               {u"aciklama"_s, u"NAKİT PERSONEL /Haziran avansı"_s},
               {u"evrak no"_s, u"F-1"_s},
               {u"kasakayitno"_s, money("1234")},
               {u"personelkayno"_s, money("1234")},
               {u"hesap_kno"_s, money("1234")},
               {u"hesap_kod"_s, u"0007"_s},
               {u"hesap_isim"_s, u"AYŞE YILMAZ"_s},
               {u"masrafkayitno"_s, money("0")},
               {u"b1"_s, u"MERKEZ"_s},
               {u"tarih"_s, june15}});
    expectRow(readStaffCard(db.shared(), u"0007"_s).values,
              {{u"borc"_s, money("250")}, {u"alacak"_s, money("0")}, {u"bakiye"_s, money("250")}});
    const Rows log = db.firm().rows(
        u"SELECT sayfa, islem_ack, islem_tipi, islem_id, islem_kodu, islem_tutar FROM user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0].mid(0, 3),
              (Row {u"PERSONEL İŞLEMLERİ"_s, u"15/06/2025 Haziran avansı"_s, u"YENİ KAYIT"_s}));
    EXPECT_EQ(ToMoney(log[0][3]), Money::fromInt(1234));
    EXPECT_EQ(log[0][4].toString(), u"0007"_s);
    EXPECT_EQ(ToMoney(log[0][5]), Money::fromInt(250));
}

TEST_P(StaffMovementsTest, EachKindTakesItsSideAndItsMoneyRow)
{
    struct Case
    {
        const char *what;
        StaffMovement movement;
        QString code; // with # for the number
        bool credit;
        QString cashOperation; // empty: no cash row
        bool toBank;
    };
    StaffMovement accrual = movement(staffKind::accrual);
    accrual.slipNumber = salarySlip;
    const Case cases[] = {
        {"collection", movement(staffKind::collection), u"G-#-0-#-0007"_s, true, u"Personel Tahsilat"_s,
         false},
        {"accrual", accrual, u"G-#-0-#-0007"_s, true, {}, false},
        {"no kind", movement(QString()), u"Ç-#-0-#-0007"_s, false, u"Personel Ödeme"_s, false},
        {"bank payment", bankMovement(), u"Ç-#-#-#-BANKA"_s, false, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const PostingNo n = save(c.movement);
        const QString number = n.text();
        const QVariantMap staff = rows(db.shared(), u"personelhareket"_s, u"kno = ?"_s, {n.bound()}).value(0);
        EXPECT_EQ(staff.value(u"belge"_s).toString(), QString(c.code).replace(u"#"_s, number));
        EXPECT_EQ(ToMoney(staff.value(c.credit ? u"alacak"_s : u"borc"_s)), Money::fromInt(250));
        EXPECT_EQ(ToMoney(staff.value(c.credit ? u"borc"_s : u"alacak"_s)), Money());
        const QList<QVariantMap> cash = rows(db.shared(), u"kasa"_s, u"kasakayitno = ?"_s, {n.bound()});
        ASSERT_EQ(cash.size(), c.cashOperation.isEmpty() ? 0 : 1);
        if (!cash.isEmpty()) {
            EXPECT_EQ(cash[0].value(u"islem"_s).toString(), c.cashOperation);
            EXPECT_EQ(ToMoney(cash[0].value(c.credit ? u"giren"_s : u"cikan"_s)), Money::fromInt(250));
        }
        const QList<QVariantMap> bank = rows(db.shared(), u"bankahareket"_s, u"kno = ?"_s, {n.bound()});
        ASSERT_EQ(bank.size(), c.toBank ? 1 : 0);
        if (c.toBank) {
            expectRow(staff,
                      {{u"b1"_s, u"B01"_s},
                       {u"s1"_s, n.bound()},
                       {u"hesap_kod"_s, u"B01"_s},
                       {u"hesap_isim"_s, u"ZİRAAT BANKASI"_s}});
            expectRow(bank[0],
                      {{u"cekilen"_s, money("250")},
                       {u"yatan"_s, money("0")},
                       {u"belge"_s, u"Ç-%1-%1-%1-B01"_s.arg(number)},
                       {u"islem"_s, u"Personel Ödeme"_s},
                       {u"bankakodu"_s, u"B01"_s},
                       {u"hesap_kod"_s, u"0007"_s},
                       {u"tutarf"_s, u"250.00"_s},
                       {u"sube"_s, u"-"_s}});
            expectRow(db.shared().selectRow(u"bankatanit"_s, {{u"bankakodu"_s, u"B01"_s}}).values,
                      {{u"cekilen"_s, money("250")}, {u"bakiye"_s, money("-250")}});
        }
    }
    expectTotalsSummed();
}

TEST_P(StaffMovementsTest, RefusalsWriteNothing)
{
    struct Case
    {
        const char *what;
        std::function<void(StaffWork &, StaffMovement &)> change;
        Kind kind;
        QString message;
        bool focusBank = false;
    };
    const Case cases[] = {
        {"a date of the closed period", [](StaffWork &w, StaffMovement &m) { m.date = w.closedPeriodDate; },
         Kind::Refused, u"Kesinleştirilmiş Dönemde İşlem Yapamazsınız!"_s},
        {"no money side without the delete right",
         [](StaffWork &w, StaffMovement &m) {
             w.rightDelete = 0;
             m.cash = false;
         },
         Kind::Ignored,
         {}},
        {"a locked firm", [](StaffWork &w, StaffMovement &) { w.firmLocked = 1; }, Kind::Ignored, {}},
        {"a bank not on file",
         [](StaffWork &, StaffMovement &m) {
             m.cash = false;
             m.bank = true;
             m.bankCode = u"B99"_s;
         },
         Kind::Ignored,
         {},
         true},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        StaffWork w = db.ledgerWork();
        StaffMovement m = movement(staffKind::payment);
        c.change(w, m);
        const SavedMovement s = SaveStaffMovement(w, m);
        EXPECT_EQ(s.outcome.kind, c.kind) << c.what;
        EXPECT_EQ(s.outcome.message, c.message) << c.what;
        EXPECT_EQ(s.outcome.focusBank, c.focusBank) << c.what;
    }
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(StaffMovementsTest, ACorrectionReplacesTheMovementAndItsCashRowUnderANewNumber)
{
    const PostingNo old = save(movement(staffKind::payment));
    const StaffCorrectionStart start
        = EditStaffMovement(db.ledgerWork(), u"0007"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s, keyOf(old));
    ASSERT_EQ(start.outcome.kind, Kind::Done);
    ASSERT_TRUE(start.token);
    EXPECT_EQ(start.movement.amount, Money::fromInt(250));
    EXPECT_TRUE(start.movement.cash);

    // Refused by its date: the old movement stays.
    StaffMovement closed = start.movement;
    closed.date = QDate(2024, 12, 1);
    const QStringList before = db.snapshot();
    EXPECT_EQ(SaveStaffMovement(db.ledgerWork(), closed, start.token).outcome.kind, Kind::Refused);
    EXPECT_EQ(db.snapshot(), before);

    StaffMovement changed = start.movement;
    changed.amount = Money::fromInt(300);
    const PostingNo n = save(changed, start.token);
    EXPECT_EQ(n, PostingNo(1235));
    const QList<QVariantMap> staff = rows(db.shared(), u"personelhareket"_s);
    ASSERT_EQ(staff.size(), 1);
    EXPECT_EQ(staff[0].value(u"belge"_s).toString(), u"Ç-1235-0-1235-0007"_s);
    const QList<QVariantMap> cash = rows(db.shared(), u"kasa"_s);
    ASSERT_EQ(cash.size(), 1);
    EXPECT_EQ(ToMoney(cash[0].value(u"kasakayitno"_s)), Money::fromInt(1235));
    EXPECT_EQ(ToMoney(cash[0].value(u"cikan"_s)), Money::fromInt(300));
    const Rows log = db.firm().rows(u"SELECT islem_tipi, islem_id FROM user_log ORDER BY tarih"_s);
    ASSERT_EQ(log.size(), 3);
    EXPECT_EQ(log[1][0].toString(), u"SİL"_s);
    EXPECT_EQ(ToMoney(log[1][1]), Money::fromInt(1234));
    EXPECT_EQ(log[2][0].toString(), u"YENİ KAYIT"_s);
    expectTotalsSummed();
}

TEST_P(StaffMovementsTest, ACorrectionWhoseMovementWentMeanwhileWritesNothing)
{
    const PostingNo old = save(movement(staffKind::payment));
    const StaffCorrectionStart start
        = EditStaffMovement(db.ledgerWork(), u"0007"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s, keyOf(old));
    ASSERT_TRUE(start.token);
    // Another station corrects the same amount meanwhile.
    ASSERT_TRUE(db.shared().exec(u"UPDATE personelhareket SET tutar = 99"_s).ok);
    const QStringList before = db.snapshot();
    const SavedMovement s = SaveStaffMovement(db.ledgerWork(), start.movement, start.token);
    EXPECT_EQ(s.outcome.kind, Kind::Failed);
    EXPECT_TRUE(
        s.outcome.message.startsWith(u"Kayıt Yapılamadı ! Bilgileri Kontrol Edin ve Tekrar Deneyin!"_s));
    EXPECT_TRUE(s.outcome.message.contains(u"Değiştirilmiş veya Silinmiş"_s))
        << s.outcome.message.toStdString();
    EXPECT_EQ(db.snapshot(), before);

    // Deleted meanwhile: refused before anything is drawn.
    ASSERT_TRUE(db.shared().exec(u"DELETE FROM personelhareket"_s).ok);
    const QStringList empty = db.snapshot();
    const SavedMovement gone = SaveStaffMovement(db.ledgerWork(), start.movement, start.token);
    EXPECT_EQ(gone.outcome.kind, Kind::Refused);
    EXPECT_TRUE(gone.outcome.message.contains(u"Değiştirilmiş veya Silinmiş"_s));
    EXPECT_EQ(db.snapshot(), empty);
}

TEST_P(StaffMovementsTest, TimesheetAndTransportRowsAreNeitherCorrectedNorDeleted)
{
    const PostingNo timesheet = save(movement(staffKind::accrual));
    ASSERT_TRUE(
        db.shared()
            .exec(u"UPDATE personelhareket SET islem = 'PUANTAJ' WHERE kno = ?"_s, {timesheet.bound()})
            .ok);
    const PostingNo transport = save(movement(staffKind::accrual));
    ASSERT_TRUE(
        db.shared()
            .exec(u"UPDATE personelhareket SET mtar = 'OPERASYON' WHERE kno = ?"_s, {transport.bound()})
            .ok);
    const QStringList before = db.snapshot();
    for (const PostingNo n : {timesheet, transport}) {
        const StaffCorrectionStart start
            = EditStaffMovement(db.ledgerWork(), u"0007"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s, keyOf(n));
        EXPECT_EQ(start.outcome.kind, Kind::Ignored);
        EXPECT_FALSE(start.token);
    }
    const StaffOutcome operation
        = DeleteStaffMovement(db.ledgerWork(), u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(transport));
    EXPECT_EQ(operation.message, u"İşlemi İlgili Operasyon Carisinden Silmeniz Gerekiyor!"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    const StaffOutcome sheet
        = DeleteStaffMovement(db.ledgerWork(), u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(timesheet));
    EXPECT_EQ(sheet.kind, Kind::Refused);
    EXPECT_EQ(sheet.message, u"Puantaj Defterinden Düzeltin!"_s);
    EXPECT_EQ(sheet.title, u"Uyarı"_s);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(StaffMovementsTest, CorrectingAndDeletingTakeTheRightsOfEveryUser)
{
    const PostingNo n = save(movement(staffKind::payment));
    // The head office's user has no rights of its own.
    StaffWork w = db.ledgerWork();
    w.firmBranch = u"MERKEZ"_s;
    w.userCode = u"MERKEZ"_s;
    w.rightPersonnel = 0;
    EXPECT_FALSE(EditStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s, keyOf(n)).token);
    EXPECT_EQ(DeleteStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(n)).kind, Kind::Ignored);
    w.rightPersonnel = 1;
    w.rightEdit = w.rightDelete = 0;
    EXPECT_FALSE(EditStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s, u"MERKEZ"_s, keyOf(n)).token);
    EXPECT_EQ(DeleteStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(n)).kind, Kind::Ignored);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(rows(db.shared(), u"personelhareket"_s).size(), 1);
}

TEST_P(StaffMovementsTest, ADeleteTakesTheMovementWithItsMoneyRowsAndTellsAfterTheCommit)
{
    insertRow(db.firm(), u"sms_senaryolar"_s,
              {{u"aktif"_s, 1},
               {u"senaryo_ismi"_s, u"Personel Hareketleri Kayıt Silme Uyarısı"_s},
               {u"baslama"_s, u"00:00"_s},
               {u"bitis"_s, u"00:00"_s},
               {u"no1"_s, u"05321112233"_s}});
    const PostingNo cash = save(movement(staffKind::collection));
    const PostingNo bank = save(bankMovement());
    QList<std::pair<QString, QString>> sent;
    StaffWork w = db.ledgerWork(&sent);
    w.smsOnStaffDelete = -1;
    bool goneWhenSent = false;
    w.sendSms = [&](const QString &numbers, const QString &text) {
        goneWhenSent = rows(db.shared(), u"personelhareket"_s, u"kno = ?"_s, {cash.bound()}).isEmpty();
        sent.append({numbers, text});
    };

    // No at the second question deletes and sends nothing.
    const QStringList before = db.snapshot();
    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(DeleteStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(cash)).kind, Kind::Ignored);
    EXPECT_EQ(dialogs->entries.last().text, u"SEÇİLEN KAYIT SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s);
    EXPECT_EQ(dialogs->entries.last().defaultAnswer, Answer::No);
    EXPECT_EQ(db.snapshot(), before);
    EXPECT_TRUE(sent.isEmpty());

    for (const PostingNo n : {cash, bank}) {
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        EXPECT_EQ(DeleteStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(n)).kind, Kind::Done);
    }
    EXPECT_TRUE(rows(db.shared(), u"personelhareket"_s).isEmpty());
    EXPECT_TRUE(rows(db.shared(), u"kasa"_s).isEmpty());
    EXPECT_TRUE(rows(db.shared(), u"bankahareket"_s).isEmpty());
    expectRow(readStaffCard(db.shared(), u"0007"_s).values,
              {{u"borc"_s, money("0")}, {u"alacak"_s, money("0")}});
    expectTotalsSummed();
    ASSERT_EQ(sent.size(), 2);
    EXPECT_TRUE(goneWhenSent);
    EXPECT_EQ(sent[0].first, u"905321112233;"_s);
    EXPECT_EQ(sent[0].second,
              u"F01 PRS AYŞE YILMAZ 15/06/2025 F-1 -Haziran avansı 250.00TL Kayıt Silindi! Kd:ali"_s);
    const Rows log = db.firm().rows(u"SELECT islem_ack, islem_tipi, islem_id FROM user_log ORDER BY tarih"_s);
    EXPECT_EQ(log.last()[1].toString(), u"SİL"_s);
    EXPECT_EQ(log.last()[0].toString(), u"AYŞE YILMAZ 15/06/2025 Haziran avansı"_s);
}

TEST_P(StaffMovementsTest, ASalaryRowLeavesTheCashRowsOfOtherPostings)
{
    // A salary accrual carries 0 for its cash row, as do cash rows of no posting.
    insertRow(db.shared(), u"personelhareket"_s,
              {{u"kod"_s, u"0007"_s},
               {u"tarih"_s, june15},
               {u"fis"_s, u"MAAŞ"_s},
               {u"islem"_s, u"HAKEDİŞ"_s},
               {u"alacak"_s, money("250")},
               {u"tutar"_s, money("250")},
               {u"kno"_s, money("77")},
               {u"belge"_s, u"G-77-0-0-0007"_s},
               {u"b1"_s, u"-"_s},
               {u"s1"_s, money("0")}});
    insertRow(db.shared(), u"kasa"_s, {{u"kasakayitno"_s, money("0")}, {u"giren"_s, money("250")}});
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    EXPECT_EQ(DeleteStaffMovement(db.ledgerWork(), u"0007"_s, u"AYŞE YILMAZ"_s, keyOf(PostingNo(77))).kind,
              Kind::Done);
    EXPECT_TRUE(rows(db.shared(), u"personelhareket"_s).isEmpty());
    EXPECT_EQ(rows(db.shared(), u"kasa"_s).size(), 1);
}

TEST_P(StaffMovementsTest, AFailureAfterTheStaffRowLeavesEveryRow)
{
    const PostingNo n = save(movement(staffKind::payment));
    const PostingNo b = save(bankMovement());
    for (const char *owner : {"cash", "bank"}) {
        StaffWork w = db.ledgerWork();
        w.beforeOwner
            = [owner](const QString &o) { return o == QLatin1String(owner) ? u"kırıldı"_s : QString(); };
        const QStringList before = db.snapshot();
        dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
        const StaffOutcome o = DeleteStaffMovement(w, u"0007"_s, u"AYŞE YILMAZ"_s,
                                                   keyOf(QLatin1String(owner) == "cash" ? n : b));
        EXPECT_EQ(o.kind, Kind::Failed) << owner;
        EXPECT_EQ(db.snapshot(), before) << owner;
    }
}

TEST_P(StaffMovementsTest, TwoStationsSavingAtOnceDrawDifferentNumbers)
{
    std::array<SavedMovement, 2> results;
    const ServerSpec server = db.shared().server();
    const QString sharedName = db.sharedFresh().name(), firmName = db.firmFresh().name();
    auto station = [&](int who) {
        StaffWork w = db.ledgerWork();
        w.shared = Database::open(server, sharedName);
        w.firm = Database::open(server, firmName);
        results[who] = SaveStaffMovement(w, movement(staffKind::payment));
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    ASSERT_TRUE(results[0].outcome.done() && results[1].outcome.done());
    EXPECT_NE(results[0].posting, results[1].posting);
    EXPECT_EQ(rows(db.shared(), u"kasa"_s).size(), 2);
    expectTotalsSummed();
}

} // namespace
