// The parameter screen: every field loaded, saved and read back, and the session's values at once.
#include "core/routines.h"
#include "core/session_parameters.h"
#include "maintenance/Form300.h"
#include "maintenance/parameters.h"
#include "maintenance_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTest>
#include <QToolButton>

using namespace zepo;
using namespace zepo::maintenance;
using namespace Qt::StringLiterals;

namespace {

class ParameterScreenTest : public test::MaintenanceTest
{
protected:
    QLineEdit *box(const QWidget &form, const char *name)
    {
        return child<QLineEdit>(form, QString::fromLatin1(name));
    }
    void type(QLineEdit *box, const QString &text)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, text);
    }
    // The stored row, every column as text.
    QVariantMap stored()
    {
        const NamedRow row = db().selectRow(u"parametre"_s, {});
        EXPECT_TRUE(row.found);
        return row.values;
    }
    static QString text(const QVariant &v)
    {
        return v.typeId() == qMetaTypeId<Money>() ? v.value<Money>().toPlainString() : v.toString();
    }
};

} // namespace

TEST_F(ParameterScreenTest, TheSeedsLoad)
{
    Form300 form(session());
    form.show();
    EXPECT_EQ(form.windowTitle(), u"PARAMETRELER"_s);
    const QList<std::pair<const char *, const char *>> texts {
        {"Text1", "24"}, {"Text2", "20"}, {"Text3", "c:\\vesko\\prg"},
        {"Text4", "0"},  {"Text5", "0"},  {"Text6", "0"},
        {"Text7", "0"},  {"Text8", ""},   {"Text11", ""},
        {"Text12", ""},  {"Text13", "0"}};
    for (const auto &[name, shown] : texts)
        EXPECT_EQ(box(form, name)->text(), QString::fromUtf8(shown)) << name;
    EXPECT_EQ(child<QComboBox>(form, u"Combo1"_s)->currentText(), u"HAYIR"_s);
    EXPECT_EQ(child<QDateEdit>(form, u"DTPicker1"_s)->date(), QDate(2000, 1, 1));
    for (const ParameterField &f : parameterFields()) {
        if (f.kind != ParameterKind::Check)
            continue;
        const bool on = f.control == u"Check1" || f.control == u"Check4" || f.control == u"Check6";
        EXPECT_EQ(child<QCheckBox>(form, f.control)->isChecked(), on) << f.control.toStdString();
    }
}

TEST_F(ParameterScreenTest, EveryFieldRoundTripsAndOnlyTheScreensColumnsAreWritten)
{
    exec(u"UPDATE parametre SET promosyon = ?, efatura_kontrol_tarihi = ?"_s,
         {QVariant::fromValue(Money::fromInt(33)), QDateTime(QDate(2024, 5, 6), QTime(7, 8))});
    Form300 form(session());
    form.show();
    // Each field away from its seed, and the form its column keeps it in.
    QVariantMap expected;
    int n = 0;
    for (const ParameterField &f : parameterFields()) {
        ++n;
        switch (f.kind) {
        case ParameterKind::Text:
            type(box(form, f.control.toLatin1()), u"K%1"_s.arg(n));
            expected.insert(f.column, u"K%1"_s.arg(n));
            break;
        case ParameterKind::Number:
        case ParameterKind::Whole:
            type(box(form, f.control.toLatin1()), QString::number(n));
            expected.insert(f.column, QString::number(n));
            break;
        case ParameterKind::Choice:
            child<QComboBox>(form, f.control)->setCurrentText(u"EVET"_s);
            expected.insert(f.column, u"EVET"_s);
            break;
        case ParameterKind::Check: {
            auto *check = child<QCheckBox>(form, f.control);
            check->setChecked(!check->isChecked());
            expected.insert(f.column, check->isChecked() ? u"1"_s : u"0"_s);
            break;
        }
        case ParameterKind::Date:
            child<QDateEdit>(form, f.control)->setDate(QDate(2024, 12, 31));
            expected.insert(f.column, u"31/12/2024"_s);
            break;
        }
    }
    QTest::keyClick(box(form, "Text1"), Qt::Key_F2);
    ASSERT_EQ(dialogs->texts(), QStringList {u"KAYDEDİLDİ"_s});
    EXPECT_EQ(dialogs->entries[0].title, u"MESAJ"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Information);

    const QVariantMap row = stored();
    for (auto it = expected.constBegin(); it != expected.constEnd(); ++it)
        EXPECT_EQ(text(row.value(it.key())), it.value()) << it.key().toStdString();
    EXPECT_EQ(text(row.value(u"promosyon"_s)), u"33"_s);
    EXPECT_EQ(dateTimeOf(row.value(u"efatura_kontrol_tarihi"_s)), QDateTime(QDate(2024, 5, 6), QTime(7, 8)));
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM parametre"_s).toInt(), 1);

    // A screen opened afresh shows what was stored.
    Form300 again(session());
    again.show();
    for (const ParameterField &f : parameterFields()) {
        QString shown;
        if (auto *edit = again.findChild<QLineEdit *>(f.control); edit && f.kind != ParameterKind::Date)
            shown = edit->text();
        else if (auto *check = again.findChild<QCheckBox *>(f.control))
            shown = check->isChecked() ? u"1"_s : u"0"_s;
        else if (auto *combo = again.findChild<QComboBox *>(f.control))
            shown = combo->currentText();
        else if (auto *date = again.findChild<QDateEdit *>(f.control))
            shown = formatShortDate(date->date());
        EXPECT_EQ(shown, expected.value(f.column).toString()) << f.control.toStdString();
    }
}

TEST_F(ParameterScreenTest, LettersInNumberBoxesAreRefusedNamingTheBox)
{
    const QVariantMap before = stored();
    Form300 form(session());
    form.show();
    for (const char *name : {"Text1", "Text6", "Text5"})
        type(box(form, name), u"ab"_s);
    QTest::keyClick(box(form, "Text1"), Qt::Key_PageUp);
    EXPECT_FALSE(dialogs->said(u"KAYDEDİLDİ"_s));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.contains(u": \"ab\" bir sayı olarak okunamıyor."_s))
        << dialogs->entries[0].text.toStdString();
    EXPECT_EQ(stored(), before) << "nothing of the card is written";
    EXPECT_EQ(box(form, "Text1")->text(), u"ab"_s) << "the text stays to be put right";

    for (const char *name : {"Text1", "Text6", "Text5"})
        box(form, name)->clear();
    QTest::keyClick(box(form, "Text1"), Qt::Key_PageUp);
    ASSERT_TRUE(dialogs->said(u"KAYDEDİLDİ"_s));
    const QVariantMap row = stored();
    EXPECT_EQ(text(row.value(u"afaiz"_s)), u"0"_s);
    EXPECT_EQ(text(row.value(u"b8"_s)), u"0"_s);
    EXPECT_EQ(text(row.value(u"s2"_s)), u"0"_s);
}

TEST_F(ParameterScreenTest, AClosedPeriodThatIsNoDateKeepsThePickersDate)
{
    exec(u"UPDATE parametre SET s7 = ?"_s, {u"yok"_s});
    Form300 form(session());
    form.show();
    auto *picker = child<QDateEdit>(form, u"DTPicker1"_s);
    EXPECT_EQ(picker->date(), QDate(2000, 1, 1));

    exec(u"UPDATE parametre SET s7 = ?"_s, {u"15/06/2023"_s});
    form.LoadParameters();
    exec(u"UPDATE parametre SET s7 = ?"_s, {u"31/02/2023"_s});
    form.LoadParameters();
    EXPECT_EQ(picker->date(), QDate(2023, 6, 15));
    ASSERT_TRUE(form.SaveParameters());
    EXPECT_EQ(stored().value(u"s7"_s).toString(), u"15/06/2023"_s);
}

TEST_F(ParameterScreenTest, ALockedFirmWritesNothingAndKeepsWhatWasTyped)
{
    session().firmLocked = 1;
    Form300 form(session());
    form.show();
    const QVariantMap before = stored();
    type(box(form, "Text1"), u"12"_s);
    QTest::keyClick(box(form, "Text1"), Qt::Key_PageUp);
    QTest::keyClick(box(form, "Text1"), Qt::Key_F2);
    QTest::mouseClick(child<QToolButton>(form, u"command4"_s), Qt::LeftButton);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    EXPECT_EQ(stored(), before);
    EXPECT_EQ(box(form, "Text1")->text(), u"12"_s);
}

TEST_F(ParameterScreenTest, TheSessionTakesTheSavedValuesAtOnce)
{
    Session &s = session();
    ASSERT_TRUE(readSessionParameters(s));
    EXPECT_EQ(s.closedPeriodDate, QDate(2000, 1, 1));
    EXPECT_EQ(s.shiftLengthHours, 24);
    EXPECT_EQ(s.lateInterestRate, Money()) << "the installments' late interest has a setting of its own";
    Form300 form(s);
    form.show();
    child<QDateEdit>(form, u"DTPicker1"_s)->setDate(QDate(2025, 3, 31));
    type(box(form, "Text1"), u"12"_s);
    type(box(form, "Text14"), u"2.5"_s);
    type(box(form, "Text3"), u"/yedek"_s);
    type(box(form, "Text8"), u"770"_s);
    child<QCheckBox>(form, u"Check12"_s)->setChecked(true);
    child<QCheckBox>(form, u"Check17"_s)->setChecked(true);
    ASSERT_TRUE(form.SaveParameters());
    EXPECT_EQ(s.closedPeriodDate, QDate(2025, 3, 31));
    EXPECT_TRUE(ClosedPeriodLock(s, QDate(2025, 3, 31)));
    EXPECT_FALSE(ClosedPeriodLock(s, QDate(2025, 4, 1)));
    EXPECT_EQ(s.shiftLengthHours, 12);
    EXPECT_EQ(s.lateInterestRate, *Money::parse(u"2.5"_s));
    EXPECT_EQ(s.backupFolder, u"/yedek"_s);
    EXPECT_EQ(s.transportExpenseCode, u"770"_s);
    EXPECT_EQ(s.noSaleBelowCost, 1);
    EXPECT_EQ(s.eInvoiceEnabled, 1);
}

TEST_F(ParameterScreenTest, AFirmWithoutTheRowSeesTheSeedsAndTheSaveAddsIt)
{
    exec(u"DELETE FROM parametre"_s);
    Form300 form(session());
    form.show();
    EXPECT_EQ(box(form, "Text1")->text(), u"24"_s);
    type(box(form, "Text2"), u"10"_s);
    ASSERT_TRUE(form.SaveParameters());
    EXPECT_EQ(db().scalar(u"SELECT COUNT(*) FROM parametre"_s).toInt(), 1);
    const QVariantMap row = stored();
    EXPECT_EQ(text(row.value(u"kdv"_s)), u"10"_s);
    EXPECT_EQ(text(row.value(u"promosyon"_s)), u"20"_s);
    EXPECT_EQ(text(row.value(u"afaiz"_s)), u"24"_s);
    EXPECT_FALSE(row.value(u"efatura_kontrol_tarihi"_s).isNull());
}

TEST_F(ParameterScreenTest, AFailedSaveSaysWhyAndNeverSaved)
{
    if (test::testingPostgres()) {
        exec(u"CREATE FUNCTION parametre_yasak() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'parametre "
             u"yasak'; "
             "END $$ LANGUAGE plpgsql"_s);
        exec(u"CREATE TRIGGER parametre_yasak BEFORE UPDATE ON parametre FOR EACH ROW EXECUTE FUNCTION "
             "parametre_yasak()"_s);
    } else {
        exec(u"CREATE TRIGGER parametre_yasak BEFORE UPDATE ON parametre BEGIN SELECT RAISE(ABORT, "
             "'parametre yasak'); END"_s);
    }
    Form300 form(session());
    form.show();
    type(box(form, "Text1"), u"12"_s);
    {
        test::ExpectedSqlFailures expected;
        EXPECT_FALSE(form.SaveParameters());
    }
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Parametreler Kaydedilemedi!\n"_s));
    EXPECT_TRUE(dialogs->entries[0].text.contains(u"parametre yasak"_s));
    EXPECT_EQ(session().shiftLengthHours, 0);
    EXPECT_EQ(text(stored().value(u"afaiz"_s)), u"24"_s);
}

TEST_F(ParameterScreenTest, ActivationShowsTheStoredValuesAgainAndKeysActOnlyInTheFirstBox)
{
    QMdiArea area;
    area.resize(1400, 900);
    auto *form = new Form300(session());
    QMdiSubWindow *frame = area.addSubWindow(form);
    QMdiSubWindow *other = area.addSubWindow(new QWidget);
    area.show();
    frame->show();
    other->show();
    area.setActiveSubWindow(frame);
    type(box(*form, "Text2"), u"18"_s);
    QTest::keyClick(box(*form, "Text2"), Qt::Key_PageUp); // Text2 does not save
    QTest::keyClick(box(*form, "Text2"), Qt::Key_F2);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    area.setActiveSubWindow(other);
    area.setActiveSubWindow(frame);
    EXPECT_EQ(box(*form, "Text2")->text(), u"20"_s);

    const QPointer<QMdiSubWindow> shown = frame;
    QTest::keyClick(box(*form, "Text2"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(shown && shown->isVisible());
    QTest::keyClick(box(*form, "Text1"), Qt::Key_Escape);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(!shown || !shown->isVisible());
}

TEST_F(ParameterScreenTest, TheVatIncludedListShowsEvetOnlyForEvetAndKeepsWhatItCannotShow)
{
    const struct
    {
        QVariant stored;
        const char *shown;
    } cases[] = {{QVariant(), "HAYIR"},
                 {u"Hayır"_s, "HAYIR"},
                 {u"evet"_s, "HAYIR"},
                 {u"HAYIR"_s, "HAYIR"},
                 {u"EVET"_s, "EVET"}};
    for (const auto &c : cases) {
        const std::string name = c.stored.isNull() ? "NULL" : c.stored.toString().toStdString();
        exec(u"UPDATE parametre SET dahilmi = ?"_s, {c.stored});
        Form300 form(session());
        form.show();
        auto *list = child<QComboBox>(form, u"Combo1"_s);
        EXPECT_EQ(list->currentText(), QString::fromLatin1(c.shown)) << name;
        // A save that leaves the list alone writes back what was stored.
        type(box(form, "Text2"), u"18"_s);
        ASSERT_TRUE(form.SaveParameters()) << name;
        const QVariant after = stored().value(u"dahilmi"_s);
        EXPECT_EQ(after.isNull(), c.stored.isNull()) << name;
        EXPECT_EQ(after.toString(), c.stored.toString()) << name;
        EXPECT_EQ(text(stored().value(u"kdv"_s)), u"18"_s) << name;
        // Changed by the user, the list's item is stored.
        const QString other = list->currentText() == u"EVET" ? u"HAYIR"_s : u"EVET"_s;
        list->setCurrentText(other);
        ASSERT_TRUE(form.SaveParameters()) << name;
        EXPECT_EQ(stored().value(u"dahilmi"_s).toString(), other) << name;
    }
}

TEST_F(ParameterScreenTest, StoredTextsLoadWholeAndTheBoxesLimitOnlyTyping)
{
    const QString folder = u"/srv/yedekler/"_s + QString(50, u'k'); // 64 of the column's 100
    const QString code = u"770.01.001.0001.0001.X"_s; // 22 of 30
    exec(u"UPDATE parametre SET birim = ?, kira_kod = ?, b8 = ?"_s,
         {folder, code, QVariant::fromValue(Money::fromInt(150))});
    Form300 form(session());
    form.show();
    EXPECT_EQ(box(form, "Text3")->text(), folder);
    EXPECT_EQ(box(form, "Text8")->text(), code);
    EXPECT_EQ(box(form, "Text6")->text(), u"150"_s);

    // Typing cannot lengthen a text beyond its box or beyond what was stored.
    QLineEdit *text8 = box(form, "Text8");
    text8->setFocus();
    text8->end(false);
    QTest::keyClicks(text8, u"YZ"_s);
    EXPECT_EQ(text8->text(), code);
    QTest::keyClick(text8, Qt::Key_Backspace);
    QTest::keyClicks(text8, u"YZ"_s);
    EXPECT_EQ(text8->text(), code.chopped(1) + u'Y');
    type(box(form, "Text11"), QString(25, u'7'));
    EXPECT_EQ(box(form, "Text11")->text(), QString(20, u'7'));

    ASSERT_TRUE(form.SaveParameters());
    const QVariantMap row = stored();
    EXPECT_EQ(row.value(u"birim"_s).toString(), folder) << "saved whole";
    EXPECT_EQ(row.value(u"kira_kod"_s).toString(), code.chopped(1) + u'Y');
    EXPECT_EQ(text(row.value(u"b8"_s)), u"150"_s);
}

TEST_F(ParameterScreenTest, ATextLongerThanItsColumnIsRefusedAtSave)
{
    Form300 form(session());
    form.show();
    const QVariantMap before = stored();
    // Texts the boxes show whole can be longer than the column keeps (SQLite keeps any length).
    box(form, "Text12")->setText(QString(31, u'S'));
    EXPECT_FALSE(form.SaveParameters());
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"Veri En Fazla 30 Karakter Olabilir!"_s);
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Warning);
    EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    EXPECT_EQ(form.focusWidget(), box(form, "Text12"));
    EXPECT_EQ(stored(), before);

    box(form, "Text12")->setText(QString(30, u'S'));
    ASSERT_TRUE(form.SaveParameters());
    EXPECT_EQ(stored().value(u"arac_yakit_stok_kod"_s).toString(), QString(30, u'S'));
}
