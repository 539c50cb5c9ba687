// Boxes bound to the fields of a plain structure by their control names: each kind of box read
// into its field and written back from it, a converted field read only, and the focus moves a
// key table takes by name.
#include "screen_driver.h"
#include "ui/box_fields.h"
#include "ui/date_box.h"
#include "ui/key_table.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

struct Slip
{
    QString number, project, cashBox, currency;
    QDate date;
    int kind = 0;
};

int kindOf(const QString &text)
{
    return text == u"ÇEK"_s ? 2 : 1;
}

template<class W> W *add(QWidget &screen, const QString &name, W *box)
{
    box->setObjectName(name);
    screen.layout()->addWidget(box);
    return box;
}

} // namespace

TEST(BoxFields, EachBoxReadsIntoItsFieldAndIsWrittenFromIt)
{
    QWidget screen;
    new QVBoxLayout(&screen);
    auto *number = add(screen, u"Text2"_s, new QLineEdit);
    auto *project = add(screen, u"text18"_s, new QComboBox);
    project->setEditable(true);
    auto *cashBox = add(screen, u"Combo6"_s, new QComboBox);
    cashBox->addItems({u"MERKEZ"_s, u"ŞUBE"_s});
    auto *currency = add(screen, u"Label30"_s, new QLabel(u"$"_s));
    auto *date = add(screen, u"MASKEDBOX1"_s, new DateBox);
    auto *kind = add(screen, u"Text24"_s, new QLineEdit(u"ÇEK"_s));
    const auto fields = BoxFields<Slip>()
                            .text(u"Text2"_s, &Slip::number)
                            .text(u"text18"_s, &Slip::project)
                            .text(u"Combo6"_s, &Slip::cashBox)
                            .text(u"Label30"_s, &Slip::currency)
                            .date(u"MASKEDBOX1"_s, &Slip::date)
                            .readAs(u"Text24"_s, &Slip::kind, kindOf);

    number->setText(u"F-1"_s);
    project->setEditText(u"PRJ İŞ"_s);
    cashBox->setCurrentIndex(1);
    date->setDate(QDate(2025, 6, 15));
    Slip read;
    fields.read(&screen, read);
    EXPECT_EQ(read.number, u"F-1"_s);
    EXPECT_EQ(read.project, u"PRJ İŞ"_s) << "an editable list by its typed text";
    EXPECT_EQ(read.cashBox, u"ŞUBE"_s);
    EXPECT_EQ(read.currency, u"$"_s);
    EXPECT_EQ(read.date, QDate(2025, 6, 15));
    EXPECT_EQ(read.kind, 2);

    const Slip written {u"F-2"_s, u"DİĞER"_s, u"YOK"_s, u"€"_s, QDate(), 1};
    fields.write(&screen, written);
    EXPECT_EQ(number->text(), u"F-2"_s);
    EXPECT_EQ(project->currentText(), u"DİĞER"_s);
    EXPECT_EQ(cashBox->currentText(), u"ŞUBE"_s) << "a fixed list keeps its entry for a text it lacks";
    EXPECT_EQ(currency->text(), u"€"_s);
    EXPECT_FALSE(date->date().isValid());
    EXPECT_EQ(kind->text(), u"ÇEK"_s) << "a converted field is never written back";
    EXPECT_EQ(
        fields.boxes(),
        (QStringList {u"Text2"_s, u"text18"_s, u"Combo6"_s, u"Label30"_s, u"MASKEDBOX1"_s, u"Text24"_s}));
}

TEST(KeyTable, FocusMovesByNameTakeOnlyTheKeysTheyName)
{
    QWidget screen;
    new QVBoxLayout(&screen);
    QLineEdit *a = add(screen, u"Text1"_s, new QLineEdit);
    QLineEdit *b = add(screen, u"Text2"_s, new QLineEdit);
    QLineEdit *c = add(screen, u"Text3"_s, new QLineEdit);
    KeyTable keys;
    keys.addFocusMoves(&screen, {{u"Text2"_s, u"Text1"_s, u"Text3"_s, {}}, {u"Text3"_s, {}, {}, u"Text1"_s}});
    activateScreen(&screen);
    pressKey(b, Qt::Key_Down);
    EXPECT_TRUE(c->hasFocus());
    pressKey(c, Qt::Key_Return);
    EXPECT_TRUE(a->hasFocus());
    pressKey(b, Qt::Key_Up);
    EXPECT_TRUE(a->hasFocus());
    EXPECT_FALSE(keys.handles(b, Qt::Key_Return)) << "an empty name leaves the key to the box";
    EXPECT_FALSE(keys.handles(c, Qt::Key_Up));
}
