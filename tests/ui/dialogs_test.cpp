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

#include <functional>
#include <optional>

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

// Runs `look` on the next message box once it is shown, then closes it with Enter.
void whenBoxShown(std::function<void(QMessageBox *)> look)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [look, timer] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        look(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer->start();
}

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
        whenBoxShown([&seen](QMessageBox *box) {
            if (box->defaultButton())
                seen.defaultButton = box->defaultButton()->text();
            for (QAbstractButton *b : box->buttons())
                seen.buttons << b->text();
            seen.buttons.sort();
        });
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

TEST(QtDialogs, WhatAFileSaidIsShownAsWrittenNotAsMarkup)
{
    QtDialogs dialogs;
    const QString text = QStringLiteral("eski.xls okunamadı: <b>Sayfa</b> sayfası 50000 satır, 26 sütun "
                                        "boyutunda kayıtlı.\nKullanılmayan satır ve sütunları silin.");
    const std::function<void()> shows[] = {
        [&] { dialogs.say(text, Icon::Critical, QStringLiteral("Uyarı")); },
        [&] { dialogs.ask(text, Buttons::YesNo, Answer::No, Icon::Warning, QStringLiteral("UYARI")); },
    };
    for (const std::function<void()> &show : shows) {
        std::optional<Qt::TextFormat> format;
        whenBoxShown([&format](QMessageBox *box) { format = box->textFormat(); });
        show();
        EXPECT_EQ(format, Qt::PlainText);
    }
}
