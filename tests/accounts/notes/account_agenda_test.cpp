// The agenda of one account: new items supersede the first open one, corrections keep the meeting.
#include "accounts/notes/account_agenda.h"
#include "../accounts_fixture.h"
#include "rows.h"

using namespace zepo;
using namespace Qt::StringLiterals;

namespace {

class AccountAgendaTest : public test::AccountsTest
{
protected:
    void SetUp() override
    {
        AccountsTest::SetUp();
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"ajanda"_s)));
        test::insertRow(shared.db(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"b1"_s, u"ANKARA"_s}});
    }
    AgendaEntry entry(const QString &text, const QDate &meeting = {2026, 3, 1},
                      const QDate &followUp = {2026, 3, 9})
    {
        return {u"C1"_s, u"YILDIZ GIDA"_s, Money(), meeting, text, followUp, AgendaState::Open};
    }
    QStringList items(const QString &account = u"C1"_s)
    {
        QString error;
        QStringList out;
        for (const AccountAgendaItem &i : FillAgenda(shared.db(), account, &error))
            out << u"%1 %2 %3 %4 %5"_s.arg(i.number.toPlainString(), i.meeting.toString(u"dd.MM"_s), i.text,
                                           i.followUp.toString(u"dd.MM"_s), agendaStateText(i.state));
        EXPECT_EQ(error, QString());
        return out;
    }
};

} // namespace

TEST_F(AccountAgendaTest, ANewItemSupersedesTheFirstOpenOneAndTakesTheNextNumber)
{
    // Another account's item holds the highest number so far.
    test::insertRow(
        shared.db(), u"ajanda"_s,
        {{u"kod"_s, u"C2"_s}, {u"kno"_s, QVariant::fromValue(Money::fromInt(7))}, {u"durum"_s, 0}});
    ASSERT_EQ(SaveAgendaItem(shared.db(), entry(u"Ali'yle görüşüldü"_s)), QString());
    ASSERT_EQ(SaveAgendaItem(shared.db(), entry(u"ikinci"_s, {2026, 3, 2})), QString());
    EXPECT_EQ(items(),
              (QStringList {u"8 01.03 Ali'yle görüşüldü 09.03 DEVİR"_s, u"9 02.03 ikinci 09.03 -"_s}));
    EXPECT_EQ(items(u"C2"_s).size(), 1);

    const NamedRow stored
        = shared.db().selectRow(u"ajanda"_s, {{u"kno"_s, QVariant::fromValue(Money::fromInt(9))}});
    EXPECT_EQ(stored.value(u"b1"_s).toString(), u"ANKARA"_s);
    EXPECT_EQ(stored.value(u"b2"_s).toString(), u"YILDIZ GIDA"_s);
    EXPECT_EQ(stored.value(u"kod"_s).toString(), u"C1"_s);
    EXPECT_EQ(ToMoney(stored.value(u"s1"_s)), Money());

    // A third: only the first open item (the second) is carried over.
    ASSERT_EQ(SaveAgendaItem(shared.db(), entry(u"üçüncü"_s, {2026, 3, 3})), QString());
    EXPECT_EQ(items().last(), u"10 03.03 üçüncü 09.03 -"_s);
    EXPECT_EQ(items()[1], u"9 02.03 ikinci 09.03 DEVİR"_s);
}

TEST_F(AccountAgendaTest, ACorrectionKeepsTheMeetingDateAndAFollowUpBeforeTheMeetingSavesNothing)
{
    ASSERT_EQ(SaveAgendaItem(shared.db(), entry(u"ilk"_s)), QString());
    AgendaEntry fix = entry(u"düzeltildi"_s, {2026, 2, 1}, {2026, 3, 20});
    fix.number = Money::fromInt(1);
    fix.state = AgendaState::Done;
    ASSERT_EQ(SaveAgendaItem(shared.db(), fix), QString());
    EXPECT_EQ(items(), QStringList {u"1 01.03 düzeltildi 20.03 TAMAM"_s});
    const std::optional<AccountAgendaItem> item = agendaItem(shared.db(), u"C1"_s, Money::fromInt(1));
    ASSERT_TRUE(item);
    EXPECT_EQ(item->state, int(AgendaState::Done));

    const AgendaEntry early = entry(u"erken"_s, {2026, 3, 10}, {2026, 3, 9});
    EXPECT_FALSE(agendaEntryAcceptable(early));
    EXPECT_TRUE(agendaEntryAcceptable(entry(u"aynı gün"_s, {2026, 3, 9}, {2026, 3, 9})));
    ASSERT_EQ(SaveAgendaItem(shared.db(), early), QString());
    EXPECT_EQ(items().size(), 1);

    ASSERT_EQ(DeleteAgendaItem(shared.db(), u"C2"_s, Money::fromInt(1)), QString());
    EXPECT_EQ(items().size(), 1) << "another account's number deletes nothing";
    ASSERT_EQ(DeleteAgendaItem(shared.db(), u"C1"_s, Money::fromInt(1)), QString());
    EXPECT_TRUE(items().isEmpty());
}

TEST_F(AccountAgendaTest, AnAgendaThatCannotBeReadIsAFailure)
{
    ASSERT_TRUE(shared.db().exec(u"DROP TABLE ajanda"_s).ok);
    test::ExpectedSqlFailures missing;
    QString error;
    EXPECT_TRUE(FillAgenda(shared.db(), u"C1"_s, &error).isEmpty());
    EXPECT_NE(error, QString());
    EXPECT_EQ(agendaStateText(3), QString());
    EXPECT_EQ(agendaUnreadableMessage(), u"Ajanda Veritabanı Bulunamadı!"_s);
}

TEST_F(AccountAgendaTest, TwoWorkstationsAddingAtOnceNeverShareANumber)
{
    constexpr int each = 15;
    const std::array<QString, 2> errors = onTwoStations(each, [&](const Database &own, int who) {
        AgendaEntry e = entry(u"istasyon %1"_s.arg(who));
        return SaveAgendaItem(own, e);
    });
    EXPECT_EQ(errors[0], QString());
    EXPECT_EQ(errors[1], QString());
    EXPECT_EQ(shared.db().scalar(u"SELECT count(*) FROM ajanda"_s).toInt(), 2 * each);
    EXPECT_EQ(shared.db().scalar(u"SELECT count(DISTINCT kno) FROM ajanda"_s).toInt(), 2 * each);
}
