// SMS scenarios on the parameter screen: added, changed, switched and deleted by name.
#include "maintenance/Form300.h"
#include "maintenance/scenario_setup.h"
#include "maintenance_fixture.h"
#include "ui/grid.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

const QDateTime fixedNow(QDate(2025, 4, 7), QTime(9, 15, 30));
const QString unfilledNumber = u"_ ___ ___ __ __"_s;

class ScenarioTest : public test::MaintenanceTest
{
protected:
    void SetUp() override
    {
        MaintenanceTest::SetUp();
        services->now = [] { return fixedNow; };
    }
    QVariantMap row(const QString &name)
    {
        const NamedRow r = db().selectRow(u"sms_senaryolar"_s, {{u"senaryo_ismi"_s, name}});
        EXPECT_TRUE(r.found) << name.toStdString();
        return r.values;
    }
    int count() { return db().scalar(u"SELECT COUNT(*) FROM sms_senaryolar"_s).toInt(); }
    void addRow(const QString &name, int active)
    {
        ASSERT_TRUE(db().insertRow(u"sms_senaryolar"_s,
                                   {{u"senaryo_ismi"_s, name},
                                    {u"aktif"_s, active},
                                    {u"baslama"_s, u"00:00"_s},
                                    {u"bitis"_s, u"00:00"_s},
                                    {u"son_calisma"_s, QDateTime(QDate(2025, 1, 2), QTime(3, 4))}})
                        .ok);
    }
    // Enter on a cell of the grid: what a double click does.
    static void activate(Grid *grid, int row, int col)
    {
        grid->setFocus();
        grid->setCol(col);
        grid->setRow(row);
        QTest::keyClick(grid, Qt::Key_Return);
    }
};

} // namespace

TEST_F(ScenarioTest, TimesThatAreNoHourAndMinuteAreStoredAsMidnight)
{
    const struct
    {
        const char *typed;
        const char *stored;
    } cases[] = {{"", "00:00"},      {"__:__", "00:00"}, {"25:70", "00:00"}, {"08:5_", "00:00"},
                 {"24:00", "00:00"}, {"08:30", "08:30"}, {"23:59", "23:59"}};
    for (const auto &c : cases) {
        SmsScenarioEntry entry;
        entry.name = smsScenarioNames().first();
        entry.start = QString::fromUtf8(c.typed);
        entry.end = QString::fromUtf8(c.typed);
        const ScenarioSave saved = SaveSmsScenario(db(), entry, fixedNow);
        ASSERT_TRUE(saved.saved) << saved.error.toStdString();
        EXPECT_EQ(row(entry.name).value(u"baslama"_s).toString(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(row(entry.name).value(u"bitis"_s).toString(), QString::fromUtf8(c.stored)) << c.typed;
    }
    EXPECT_EQ(count(), 1);
    EXPECT_FALSE(SaveSmsScenario(db(), SmsScenarioEntry {}, fixedNow).saved); // no name: nothing
    EXPECT_EQ(count(), 1);
}

TEST_F(ScenarioTest, EkleAddsANewNameActiveNowAndChangesAKnownOneInPlace)
{
    Form300 form(session());
    form.show();
    auto *grid = child<Grid>(form, u"MSFlexGrid1"_s);
    EXPECT_EQ(grid->rows(), 1);
    EXPECT_EQ(grid->cols(), 15);
    const QString name = u"Fatura Silindi Uyarısı"_s;

    QTest::mouseClick(child<QPushButton>(form, u"Command27"_s), Qt::LeftButton); // no name chosen
    EXPECT_EQ(count(), 0);
    EXPECT_TRUE(dialogs->entries.isEmpty());

    child<QComboBox>(form, u"Combo3"_s)->setCurrentText(name);
    // Days that are not a number are refused, naming the box; nothing is written.
    child<QLineEdit>(form, u"Text9"_s)->setText(u"on"_s);
    QTest::mouseClick(child<QPushButton>(form, u"Command27"_s), Qt::LeftButton);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Vade: \"on\""_s));
    EXPECT_EQ(count(), 0);
    dialogs->entries.clear();
    child<QLineEdit>(form, u"Text9"_s)->clear();
    QTest::keyClicks(child<QLineEdit>(form, u"MaskEdBox1"_s), u"2570"_s);
    QTest::keyClicks(child<QLineEdit>(form, u"MaskEdBox3"_s), u"05321234567"_s);
    child<QComboBox>(form, u"Combo2"_s)->setCurrentText(u"Haftalık"_s);
    child<QLineEdit>(form, u"Text10"_s)->setText(u"Pazartesi"_s);
    QTest::mouseClick(child<QPushButton>(form, u"Command27"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Kayıt Yapıldı."_s});

    QVariantMap stored = row(name);
    EXPECT_EQ(stored.value(u"aktif"_s).toInt(), 1);
    EXPECT_EQ(dateTimeOf(stored.value(u"son_calisma"_s)), fixedNow);
    EXPECT_EQ(stored.value(u"vade"_s).toInt(), 0);
    EXPECT_EQ(stored.value(u"baslama"_s).toString(), u"00:00"_s);
    EXPECT_EQ(stored.value(u"bitis"_s).toString(), u"00:00"_s);
    EXPECT_EQ(stored.value(u"no1"_s).toString(), u"0 532 123 45 67"_s);
    EXPECT_EQ(stored.value(u"no2"_s).toString(), unfilledNumber);
    EXPECT_EQ(stored.value(u"periyot"_s).toString(), u"Haftalık"_s);
    EXPECT_EQ(stored.value(u"periyot_gun"_s).toString(), u"Pazartesi"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"MaskEdBox1"_s)->text(), u"00:00"_s);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 0), u"1"_s);
    EXPECT_EQ(grid->text(1, 1), name);
    EXPECT_EQ(grid->text(1, 13), u"07/04/2025 09:15:30"_s);

    // The same name again: the row changes, its active state and last run stay.
    exec(u"UPDATE sms_senaryolar SET aktif = 0"_s);
    services->now = [] { return fixedNow.addDays(3); };
    child<QLineEdit>(form, u"Text9"_s)->setText(u"15"_s);
    child<QLineEdit>(form, u"MaskEdBox2"_s)->setText(u"18:30"_s);
    QTest::mouseClick(child<QPushButton>(form, u"Command27"_s), Qt::LeftButton);
    EXPECT_EQ(count(), 1);
    stored = row(name);
    EXPECT_EQ(stored.value(u"vade"_s).toInt(), 15);
    EXPECT_EQ(stored.value(u"bitis"_s).toString(), u"18:30"_s);
    EXPECT_EQ(stored.value(u"aktif"_s).toInt(), 0);
    EXPECT_EQ(dateTimeOf(stored.value(u"son_calisma"_s)), fixedNow);
    EXPECT_EQ(grid->rows(), 2);
}

TEST_F(ScenarioTest, TheActiveCellSwitchesAndAnyOtherCellCopiesTheRow)
{
    addRow(u"Kasa Kayıt Silme Uyarısı"_s, 0);
    ASSERT_TRUE(db().exec(u"UPDATE sms_senaryolar SET vade = ?, no1 = ?, periyot = ?"_s,
                          {7, u"0 532 123 45 67"_s, u"Günlük"_s})
                    .ok);
    Form300 form(session());
    form.show();
    auto *grid = child<Grid>(form, u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 0), QString()); // inactive shows empty

    activate(grid, 1, 0);
    EXPECT_EQ(grid->text(1, 0), u"1"_s);
    EXPECT_EQ(row(u"Kasa Kayıt Silme Uyarısı"_s).value(u"aktif"_s).toInt(), 1);
    activate(grid, 1, 0);
    EXPECT_EQ(grid->text(1, 0), u"0"_s);
    EXPECT_EQ(row(u"Kasa Kayıt Silme Uyarısı"_s).value(u"aktif"_s).toInt(), 0);

    activate(grid, 1, 2);
    EXPECT_EQ(child<QComboBox>(form, u"Combo3"_s)->currentText(), u"Kasa Kayıt Silme Uyarısı"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"Text9"_s)->text(), u"7"_s);
    EXPECT_EQ(child<QLineEdit>(form, u"MaskEdBox3"_s)->displayText(), u"0 532 123 45 67"_s);
    EXPECT_EQ(child<QComboBox>(form, u"Combo2"_s)->currentText(), u"Günlük"_s);

    // Gone from the table since the list was read.
    exec(u"DELETE FROM sms_senaryolar"_s);
    activate(grid, 1, 1);
    EXPECT_EQ(dialogs->texts(), QStringList {u"Kayıt Hatalı"_s});
}

TEST_F(ScenarioTest, SilAsksTwiceAndDeletingTheOnlyRowLeavesTheHeading)
{
    addRow(u"Sayaç Değiştirmede Uyarı"_s, 1);
    Form300 form(session());
    form.show();
    auto *grid = child<Grid>(form, u"MSFlexGrid1"_s);
    grid->setRow(1);
    dialogs->answers = {Answer::Yes, Answer::No};
    QTest::mouseClick(child<QPushButton>(form, u"Command28"_s), Qt::LeftButton);
    EXPECT_EQ(count(), 1);
    EXPECT_EQ(grid->rows(), 2);

    dialogs->entries.clear();
    dialogs->answers = {Answer::Yes, Answer::Yes};
    QTest::mouseClick(child<QPushButton>(form, u"Command28"_s), Qt::LeftButton);
    EXPECT_EQ(count(), 0);
    EXPECT_EQ(grid->rows(), 1);
    ASSERT_EQ(dialogs->entries.size(), 2);
    for (const auto &e : dialogs->entries) {
        EXPECT_EQ(e.text, u"SEÇİLEN SENARYO SİLİNECEKTİR ONAYLIYOR MUSUNUZ"_s);
        EXPECT_EQ(e.defaultAnswer, Answer::No);
        EXPECT_EQ(e.icon, Icon::Warning);
        EXPECT_EQ(e.title, u"UYARI"_s);
    }
    // An empty list: nothing is asked.
    QTest::mouseClick(child<QPushButton>(form, u"Command28"_s), Qt::LeftButton);
    EXPECT_EQ(dialogs->entries.size(), 2);
}

TEST_F(ScenarioTest, ANameWithAnApostropheIsSwitchedAndDeletedAsItIs)
{
    const QString name = u"Müşteri'ye Bilgi"_s;
    addRow(name, 1);
    addRow(u"Kasa Kayıt Silme Uyarısı"_s, 1);
    Form300 form(session());
    form.show();
    auto *grid = child<Grid>(form, u"MSFlexGrid1"_s);
    ASSERT_EQ(grid->text(1, 1), name);
    activate(grid, 1, 0);
    EXPECT_EQ(row(name).value(u"aktif"_s).toInt(), 0);
    EXPECT_EQ(row(u"Kasa Kayıt Silme Uyarısı"_s).value(u"aktif"_s).toInt(), 1);

    grid->setRow(1);
    dialogs->answers = {Answer::Yes, Answer::Yes};
    QTest::mouseClick(child<QPushButton>(form, u"Command28"_s), Qt::LeftButton);
    EXPECT_EQ(count(), 1);
    ASSERT_EQ(grid->rows(), 2);
    EXPECT_EQ(grid->text(1, 1), u"Kasa Kayıt Silme Uyarısı"_s);
}
