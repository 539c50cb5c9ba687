// The staff card: the proposed code, the save with its checks and defaults, the delete of the
// card with the rows hanging on its code in both databases, and the surcharge boxes.
#include "core/data_events.h"
#include "staff_fixture.h"

#include <QSignalSpy>

#include <array>
#include <thread>

using namespace zepo;
using namespace zepo::staff;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

using Kind = StaffCardOutcome::Kind;

// The boxes of a card with only its code and name typed.
QVariantMap typed(const QString &code, const QString &name)
{
    return {{u"kod"_s, code}, {u"ad"_s, name}};
}

QVariantMap stored(const Database &shared, const QString &code)
{
    return readStaffCard(shared, code).values;
}

class StaffCardTest : public ::testing::TestWithParam<bool>
{
protected:
    StaffCardTest()
        : db(GetParam())
    {
    }
    int count(const Database &d, const QString &table, const QString &code) const
    {
        return d.scalar(u"SELECT COUNT(*) FROM %1 WHERE kod = ?"_s.arg(table), {code}).toInt();
    }
    // The leave, document and crew rows of `code`, and a movement when asked.
    void hangRows(const QString &code) const
    {
        insertRow(db.shared(), u"personel_izinler"_s, {{u"kod"_s, code}, {u"tipi"_s, u"YILLIK"_s}});
        for (const QString &source : {u"PERSONEL"_s, u"CARİ"_s})
            insertRow(db.shared(), u"personel_belgeler"_s, {{u"kaynak"_s, source}, {u"kod"_s, code}});
        for (const QString &voucher : {u"S-1"_s, QString()})
            insertRow(db.firm(), u"arac_personel"_s, {{u"kod"_s, code}, {u"f1"_s, voucher}});
    }

    DialogsScope dialogs;
    StaffDatabases db;
};

INSTANTIATE_TEST_SUITE_P(Homes, StaffCardTest, ::testing::Bool(), homeName);

TEST_P(StaffCardTest, TheProposalCountsUpTheHighestCodeBeginningWithADigit)
{
    struct Case
    {
        QStringList codes; // "code@branch"
        QString branch;
        QString proposal;
    };
    const Case cases[] = {
        {{}, {}, u"0001"_s},
        {{u"0009"_s, u"0002"_s}, {}, u"0010"_s},
        {{u"0099"_s, u"ALİ"_s}, {}, u"0100"_s},
        {{u"99"_s}, {}, QString()},
        {{u"0007@ŞUBE1"_s, u"0020@ŞUBE2"_s}, u"ŞUBE1"_s, u"0008"_s},
        {{u"0007@ŞUBE1"_s}, u"ŞUBE3"_s, u"0001"_s},
        // A branch box of one character counts every card.
        {{u"0007@ŞUBE1"_s, u"0020@ŞUBE2"_s}, u"-"_s, u"0021"_s},
    };
    for (const Case &c : cases) {
        ASSERT_TRUE(db.shared().exec(u"DELETE FROM personeltanit"_s).ok);
        for (const QString &code : c.codes)
            db.card(code.section(u'@', 0, 0), u"AD "_s + code, code.section(u'@', 1, 1));
        const HighestCode highest = highestNumericStaffCode(db.shared(), c.branch);
        ASSERT_TRUE(highest.ok()) << highest.error.toStdString();
        EXPECT_EQ(proposeNextCode(highest.code), c.proposal) << c.codes.join(u',').toStdString();
    }
    db.card(u"AB0041"_s, u"AB 41"_s);
    db.card(u"AB0007"_s, u"AB 7"_s);
    const HighestCode ab = highestStaffCodeBeginningWith(db.shared(), u"AB"_s);
    ASSERT_TRUE(ab.ok());
    EXPECT_EQ(completeTypedCode(u"AB"_s, ab.code), u"AB0042"_s);
}

TEST_P(StaffCardTest, RefusalsSayWhyAndWriteNothing)
{
    db.card(u"0001"_s, u"AYŞE YILMAZ"_s);
    db.card(u"0002"_s, u"MEHMET KAYA"_s);
    struct Case
    {
        const char *what;
        StaffCardMode mode;
        QVariantMap card;
        std::function<void(StaffCardWork &)> change;
        Kind kind;
        QString message;
        StaffCardBox focus;
    };
    const auto none = [](StaffCardWork &) {};
    const Case cases[] = {
        {"empty code", StaffCardMode::New, typed({}, u"ALİ"_s), none, Kind::Refused, {}, StaffCardBox::Code},
        {"empty name", StaffCardMode::New, typed(u"0003"_s, {}), none, Kind::Refused, {}, StaffCardBox::Name},
        {"a name of apostrophes only",
         StaffCardMode::New,
         typed(u"0003"_s, u"''"_s),
         none,
         Kind::Refused,
         {},
         StaffCardBox::Name},
        {"name of another card", StaffCardMode::New, typed(u"0003"_s, u"AYŞE YILMAZ"_s), none, Kind::Refused,
         u"Bu İsim Başka Kod ile Tanımlanmış :0001"_s, StaffCardBox::Code},
        {"a correction taking another's name", StaffCardMode::Correction, typed(u"0002"_s, u"AYŞE YILMAZ"_s),
         none, Kind::Refused, u"Bu İsim Başka Kod ile Tanımlanmış :0001"_s, StaffCardBox::Code},
        {"code on file", StaffCardMode::New, typed(u"0001"_s, u"ALİ VELİ"_s), none, Kind::Refused,
         u"Bu Kod Önceden Tanımlanmış"_s, StaffCardBox::Code},
        {"locked firm",
         StaffCardMode::New,
         typed(u"0003"_s, u"ALİ"_s),
         [](StaffCardWork &w) { w.firmLocked = 1; },
         Kind::Ignored,
         {},
         StaffCardBox::None},
        {"no right to add",
         StaffCardMode::New,
         typed(u"0003"_s, u"ALİ"_s),
         [](StaffCardWork &w) { w.rightNewRecord = 0; },
         Kind::Ignored,
         {},
         StaffCardBox::None},
        {"no right to correct",
         StaffCardMode::Correction,
         typed(u"0002"_s, u"MEHMET"_s),
         [](StaffCardWork &w) { w.rightEdit = 0; },
         Kind::Ignored,
         {},
         StaffCardBox::None},
        {"no mode",
         StaffCardMode::View,
         typed(u"0003"_s, u"ALİ"_s),
         none,
         Kind::Ignored,
         {},
         StaffCardBox::None},
    };
    const QStringList before = db.snapshot();
    for (const Case &c : cases) {
        StaffCardWork w = db.work();
        c.change(w);
        const StaffCardOutcome o = SaveStaffCard(w, c.card, c.mode);
        EXPECT_EQ(o.kind, c.kind) << c.what;
        EXPECT_EQ(o.message, c.message) << c.what;
        EXPECT_EQ(o.focus, c.focus) << c.what;
        if (!c.message.isEmpty()) {
            EXPECT_EQ(o.title, u"UYARI"_s) << c.what;
            EXPECT_EQ(o.icon, Icon::Critical) << c.what;
        }
    }
    // The documents frame over the card keeps it from being saved.
    EXPECT_EQ(SaveStaffCard(db.work(), typed(u"0003"_s, u"ALİ"_s), StaffCardMode::New, true).kind,
              Kind::Ignored);
    EXPECT_EQ(db.snapshot(), before);
}

TEST_P(StaffCardTest, AnEmptyCardTakesItsDefaultsAndAnApostropheOrCarriageReturnIsDropped)
{
    QSignalSpy told(&dataEvents(), &DataEvents::cardChanged);
    QVariantMap card = typed(u"0001"_s, u"AHMET 'Y'ILMAZ\r"_s);
    card.insert(u"adres"_s, u"ATATÜRK CAD. 'NO' 5\r"_s);
    const StaffCardOutcome o = SaveStaffCard(db.work(), card, StaffCardMode::New);
    ASSERT_EQ(o.kind, Kind::Done) << o.message.toStdString();
    expectRow(stored(db.shared(), u"0001"_s),
              {{u"ad"_s, u"AHMET YILMAZ"_s},
               {u"adres"_s, u"ATATÜRK CAD. NO 5"_s},
               {u"tel"_s, u"_.___.___.__.__"_s},
               {u"ceptel"_s, u"_.___.___.__.__"_s},
               {u"istar"_s, u"__/__/____"_s},
               {u"dtar"_s, u"__/__/____"_s},
               {u"sno"_s, u"__/__/____"_s},
               {u"maastak"_s, u"AYLIK"_s},
               {u"uyruk"_s, u"Büro"_s},
               {u"ozel"_s, QString()},
               {u"sskno"_s, QString()},
               {u"gorev"_s, QString()},
               {u"grup"_s, u"0"_s},
               {u"not"_s, QString()},
               {u"kimno"_s, QString()},
               {u"sirano"_s, QString()},
               {u"kan"_s, u"0"_s},
               {u"ref"_s, u"0"_s},
               {u"maas"_s, money("0")},
               {u"haftasonu_fark"_s, money("0")},
               {u"haciz_oran"_s, money("0")},
               {u"borc"_s, money("0")},
               {u"alacak"_s, money("0")},
               {u"bakiye"_s, money("0")}});
    EXPECT_TRUE(stored(db.shared(), u"0001"_s).value(u"sehir"_s).isNull());
    EXPECT_EQ(o.card.value(u"ad"_s).toString(), u"AHMET YILMAZ"_s);
    const Rows log = db.firm().rows(u"SELECT sayfa, islem_ack, islem_tipi, islem_kodu FROM user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], (Row {u"PERSONEL KART"_s, u"AHMET YILMAZ"_s, u"YENİ KAYIT"_s, u"0001"_s}));
    ASSERT_EQ(told.size(), 1);
    EXPECT_EQ(told[0], (QList<QVariant> {u"personeltanit"_s, u"0001"_s}));
}

TEST_P(StaffCardTest, ACorrectionKeepingItsOwnNameWritesItsBoxes)
{
    db.card(u"0001"_s, u"AYŞE YILMAZ"_s);
    ASSERT_TRUE(db.shared().exec(u"UPDATE personeltanit SET sehir = '' WHERE kod = '0001'"_s).ok);
    QVariantMap card = typed(u"0001"_s, u"AYŞE YILMAZ"_s);
    card.insert(u"maastak"_s, u"GÜNLÜK"_s);
    card.insert(u"uyruk"_s, u"Saha"_s);
    card.insert(u"maas"_s, QVariant::fromValue(Money::fromInt(1250)));
    card.insert(u"kan"_s, u"150.5"_s);
    card.insert(u"haftasonu_fark"_s, QVariant::fromValue(Money::fromInt(50)));
    card.insert(u"istar"_s, u"01/03/2020"_s);
    card.insert(u"tel"_s, u"0.532.111.22.33"_s);
    const StaffCardOutcome o = SaveStaffCard(db.work(), card, StaffCardMode::Correction);
    ASSERT_EQ(o.kind, Kind::Done) << o.message.toStdString();
    expectRow(stored(db.shared(), u"0001"_s),
              {{u"maastak"_s, u"GÜNLÜK"_s},
               {u"uyruk"_s, u"Saha"_s},
               {u"maas"_s, money("1250")},
               {u"kan"_s, u"150.5"_s},
               {u"haftasonu_fark"_s, money("50")},
               {u"istar"_s, u"01/03/2020"_s},
               {u"tel"_s, u"0.532.111.22.33"_s},
               {u"sehir"_s, u"-"_s}});
    EXPECT_EQ(db.firm().scalar(u"SELECT islem_tipi FROM user_log"_s).toString(), u"DÜZELT"_s);
}

TEST_P(StaffCardTest, TwoStationsSavingOneNewCodeAtOnceMakeOneCard)
{
    std::array<StaffCardOutcome, 2> results;
    const ServerSpec server = db.shared().server();
    const QString sharedName = db.sharedFresh().name(), firmName = db.firmFresh().name();
    auto station = [&](int who) {
        StaffCardWork w = db.work();
        w.shared = Database::open(server, sharedName);
        w.firm = Database::open(server, firmName);
        results[who] = SaveStaffCard(w, typed(u"0042"_s, u"PERSONEL %1"_s.arg(who)), StaffCardMode::New);
    };
    std::thread first(station, 0), second(station, 1);
    first.join();
    second.join();
    QList<Kind> kinds {results[0].kind, results[1].kind};
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (QList<Kind> {Kind::Refused, Kind::Done}));
    EXPECT_EQ(count(db.shared(), u"personeltanit"_s, u"0042"_s), 1);
}

TEST_P(StaffCardTest, ACardWithMovementsStaysAndADeleteTakesItsRowsInBothDatabases)
{
    db.card(u"0001"_s, u"AYŞE YILMAZ"_s);
    db.card(u"0002"_s, u"MEHMET KAYA"_s);
    hangRows(u"0001"_s);
    hangRows(u"0002"_s);
    insertRow(db.shared(), u"personelhareket"_s, {{u"kod"_s, u"0002"_s}, {u"borc"_s, money("10")}});

    const QStringList before = db.snapshot();
    const StaffCardOutcome refused = DeleteStaffCard(db.work(), u"0002"_s);
    EXPECT_EQ(refused.kind, Kind::Refused);
    EXPECT_EQ(refused.message, u"Hesap hareketleri Bulunan Personel Silinemez!"_s);
    EXPECT_EQ(refused.title, u"Uyarı"_s);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    // No at the second question keeps everything.
    dialogs->answers = {Answer::Yes, Answer::No};
    EXPECT_EQ(DeleteStaffCard(db.work(), u"0001"_s).kind, Kind::Ignored);
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_EQ(dialogs->entries[0].text,
              u"SEÇİLEN PERSONEL VE İLGİLİ TÜM BİLGİLERİ SİLİNECEKTİR! ONAYLIYOR MUSUNUZ"_s);
    EXPECT_EQ(dialogs->entries[0].defaultAnswer, Answer::No);
    EXPECT_EQ(db.snapshot(), before);

    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    ASSERT_EQ(DeleteStaffCard(db.work(), u"0001"_s).kind, Kind::Done);
    for (const QString &table : {u"personeltanit"_s, u"personel_izinler"_s})
        EXPECT_EQ(count(db.shared(), table, u"0001"_s), 0) << table.toStdString();
    EXPECT_EQ(db.shared().scalar(u"SELECT kaynak FROM personel_belgeler WHERE kod = '0001'"_s).toString(),
              u"CARİ"_s);
    EXPECT_EQ(count(db.shared(), u"personel_belgeler"_s, u"0001"_s), 1);
    EXPECT_EQ(count(db.firm(), u"arac_personel"_s, u"0001"_s), 0);
    // Another staff member's rows stay.
    for (const QString &table : {u"personeltanit"_s, u"personel_izinler"_s, u"personelhareket"_s})
        EXPECT_EQ(count(db.shared(), table, u"0002"_s), 1) << table.toStdString();
    EXPECT_EQ(count(db.shared(), u"personel_belgeler"_s, u"0002"_s), 2);
    EXPECT_EQ(count(db.firm(), u"arac_personel"_s, u"0002"_s), 2);
    const Rows log = db.firm().rows(u"SELECT islem_ack, islem_tipi, islem_kodu FROM user_log"_s);
    ASSERT_EQ(log.size(), 1);
    EXPECT_EQ(log[0], (Row {u"AYŞE YILMAZ"_s, u"SİL"_s, u"0001"_s}));
}

TEST_P(StaffCardTest, AFailureInTheFirmHalfOfADeleteLeavesBothDatabases)
{
    db.card(u"0001"_s, u"AYŞE YILMAZ"_s);
    hangRows(u"0001"_s);
    ASSERT_TRUE(refuseCommitsWriting(db.firm(), u"arac_personel"_s));
    const QStringList before = db.snapshot();
    dialogs->answers = {Answer::Yes, Answer::Yes, Answer::Yes};
    StaffCardOutcome o;
    {
        ExpectedSqlFailures failing;
        o = DeleteStaffCard(db.work(), u"0001"_s);
    }
    EXPECT_EQ(o.kind, Kind::Failed);
    EXPECT_TRUE(o.message.startsWith(u"Silme Yapılamadı!"_s)) << o.message.toStdString();
    EXPECT_EQ(db.snapshot(), before);
}

TEST(StaffCardBoxesTest, SurchargesFollowTheWage)
{
    struct Case
    {
        Money wage;
        QString typed;
        bool percent; // typed into the percentage, else into the TL box
        QString shown;
    };
    const Case cases[] = {
        {Money::fromInt(1000), u"50"_s, true, u"1,500"_s},
        {Money::fromInt(1000), u"12,5"_s, true, u"1,125"_s},
        {Money::fromInt(1000), {}, true, QString()}, // no rate typed, no surcharged wage
        {Money::fromInt(1000), u" "_s, true, QString()},
        {Money::fromInt(1000), u"0"_s, true, u"1,000"_s},
        {Money::fromInt(1000), u"1200"_s, false, u"20.0000"_s},
        {Money::fromInt(1000), u"1,200.00"_s, false, u"20.0000"_s},
        {Money::fromInt(3), u"4"_s, false, u"33.3333"_s},
        {Money::fromInt(1000), u"900"_s, false, QString()},
        {Money(), u"900"_s, false, QString()},
    };
    for (const Case &c : cases) {
        const QString shown
            = c.percent ? surchargeAmountText(c.wage, c.typed) : surchargePercentText(c.wage, c.typed);
        EXPECT_EQ(shown, c.shown) << c.typed.toStdString();
    }
}

TEST(StaffCardBoxesTest, AStoredCardShowsOnlyWhatFitsItsBoxes)
{
    const QVariantMap shown = staffCardForBoxes({{u"sno"_s, u"1/2/2024"_s},
                                                 {u"tel"_s, u"05321112233"_s},
                                                 {u"ceptel"_s, u"0.532.111.22.33"_s},
                                                 {u"uyruk"_s, u"Memur"_s},
                                                 {u"maastak"_s, u"HAFTALIK"_s}});
    EXPECT_TRUE(shown.value(u"sno"_s).isNull());
    EXPECT_TRUE(shown.value(u"tel"_s).isNull());
    EXPECT_EQ(shown.value(u"ceptel"_s).toString(), u"0.532.111.22.33"_s);
    EXPECT_EQ(shown.value(u"uyruk"_s).toString(), u"Büro"_s);
    EXPECT_EQ(shown.value(u"maastak"_s).toString(), u"AYLIK"_s);
    EXPECT_EQ(staffCardForBoxes({{u"sno"_s, u"01/02/2024"_s}}).value(u"sno"_s).toString(), u"01/02/2024"_s);
    EXPECT_EQ(staffCardForBoxes({{u"maastak"_s, u"GÜNLÜK"_s}}).value(u"maastak"_s).toString(), u"GÜNLÜK"_s);
}

TEST(StaffCardBoxesTest, TheBranchBoxShowsTheFirmsBranchFirst)
{
    const QStringList branches {u"MERKEZ"_s, u"ŞUBE1"_s, QString(), u"ŞUBE2"_s};
    EXPECT_EQ(staffCardBranches(u"-"_s, branches), QStringList());
    EXPECT_EQ(staffCardBranches(u"MERKEZ"_s, branches), QStringList {u"MERKEZ"_s});
    EXPECT_EQ(staffCardBranches(u"ŞUBE1"_s, branches), (QStringList {u"ŞUBE1"_s, u"MERKEZ"_s, u"ŞUBE2"_s}));
}

} // namespace
