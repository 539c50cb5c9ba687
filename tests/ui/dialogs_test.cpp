// The dialogs service: scripted in tests, real Qt boxes in the program.
#include "support.h"
#include "ui/qt_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace zepo;

TEST(Dialogs, ScriptedRecordsWhatWasSaidAndTheDefaults)
{
    test::DialogsScope scope;
    scope->answers = {Answer::No, Answer::Yes};
    say(QStringLiteral("Kaydedildi"), Icon::Information, QStringLiteral("MESAJ"));
    EXPECT_FALSE(askYes(QStringLiteral("Silinsin mi?"), Answer::No));
    EXPECT_TRUE(askYes(QStringLiteral("Emin misiniz?"), Answer::Yes));
    EXPECT_EQ(input(QStringLiteral("Host")), std::nullopt);
    ASSERT_EQ(scope->entries.size(), 4);
    EXPECT_EQ(scope->entries[0].title, QStringLiteral("MESAJ"));
    EXPECT_EQ(scope->entries[1].defaultAnswer, Answer::No);
    EXPECT_EQ(scope->entries[2].defaultAnswer, Answer::Yes);
    EXPECT_TRUE(scope->said(QStringLiteral("Silinsin mi?")));
}

TEST(Dialogs, AQuestionNobodyScriptedFailsTheTest)
{
    test::DialogsScope scope;
    Answer answer = Answer::Ok;
    EXPECT_NONFATAL_FAILURE(answer = ask(QStringLiteral("Firma silinsin mi?"), Buttons::YesNo, Answer::No),
                            "a question nobody scripted: Firma silinsin mi?");
    EXPECT_EQ(answer, Answer::No) << "and it takes the default, never a silent Yes";
}

namespace {

struct SeenBox
{
    QString defaultButton;
    QStringList buttons;
};

} // namespace

TEST(QtDialogs, EnterGivesTheDefaultAnswer)
{
    QtDialogs dialogs;
    struct Case
    {
        Buttons buttons;
        Answer defaultAnswer;
        QString defaultCaption;
    };
    const Case cases[] = {
        {Buttons::YesNo, Answer::No, QStringLiteral("Hayır")},
        {Buttons::YesNo, Answer::Yes, QStringLiteral("Evet")},
        {Buttons::OkCancel, Answer::Cancel, QStringLiteral("İptal")},
    };
    for (const Case &c : cases) {
        SeenBox seen;
        auto *timer = new QTimer;
        timer->setInterval(10);
        QObject::connect(timer, &QTimer::timeout, [&seen, timer] {
            auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
            if (!box)
                return;
            timer->stop();
            timer->deleteLater();
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text();
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text();
            seen.buttons.sort();
            QTest::keyClick(box, Qt::Key_Return);
        });
        timer->start();
        const Answer answer
            = dialogs.ask(QStringLiteral("TÜM FİRMA BİLGİLERİ SİLİNECEKTİR ONAYLIYOR MUSUNUZ"), c.buttons,
                          c.defaultAnswer, Icon::Warning, QStringLiteral("UYARI"));
        EXPECT_EQ(answer, c.defaultAnswer);
        EXPECT_EQ(seen.defaultButton, c.defaultCaption);
        if (c.buttons == Buttons::YesNo) {
            EXPECT_EQ(seen.buttons, (QStringList {QStringLiteral("Evet"), QStringLiteral("Hayır")}));
        }
    }
}
