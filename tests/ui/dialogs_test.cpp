// The dialogs service: scripted in tests, real Qt boxes in the program.
#include "support.h"
#include "ui/qt_dialogs.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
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

// Runs `look` on the next dialog once it is shown, then closes it with Enter.
void whenDialogShown(std::function<void(QDialog *)> look)
{
    auto *timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [look, timer] {
        auto *box = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (!box)
            return;
        timer->stop();
        timer->deleteLater();
        look(box);
        QTest::keyClick(box, Qt::Key_Return);
    });
    timer->start();
}

void whenBoxShown(std::function<void(QMessageBox *)> look)
{
    whenDialogShown([look](QDialog *box) {
        auto *message = qobject_cast<QMessageBox *>(box);
        ASSERT_NE(message, nullptr);
        look(message);
    });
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

// A report taller than the screen keeps what it is and what to do, its first paragraph, and the
// button in view; the details under it scroll.
TEST(QtDialogs, AMessageTallerThanTheScreenKeepsItsFirstParagraphAndButtonInViewAndScrollsTheRest)
{
    QtDialogs dialogs;
    const QString advice = QStringLiteral(
        "zepo5 veritabanındaki 76 tabloyu (aciklamalar, ajanda, arac ve 73 tablo daha) programın kullanıcısı "
        "zepo kullanamıyor. Sunucunun yöneticisi olarak şunları çalıştırın:\nALTER DATABASE \"zepo5\" OWNER "
        "TO "
        "\"zepo\";");
    QStringList details;
    for (int i = 0; i < 200; ++i)
        details
            << QStringLiteral("tablo%1 tablosunda sutun%1 sütunu yok (tablo postgres kullanıcısının)").arg(i);
    struct Seen
    {
        bool shown = false, fits = false, leadInView = false, buttonInView = false, scrolls = false;
        QString lead, rest, button;
        bool isDefault = false;
    } seen;
    whenDialogShown([&seen](QDialog *box) {
        seen.shown = true;
        QApplication::processEvents();
        const QRect room = box->screen()->availableGeometry();
        seen.fits = box->frameGeometry().height() <= room.height() && room.contains(box->frameGeometry());
        const auto inView = [box](const QWidget *w) {
            return w->isVisible() && box->rect().contains(QRect(w->mapTo(box, QPoint(0, 0)), w->size()));
        };
        if (const auto *lead = box->findChild<QLabel *>(QStringLiteral("lead"))) {
            seen.lead = lead->text();
            seen.leadInView = inView(lead);
        }
        if (const auto *rest = box->findChild<QPlainTextEdit *>(QStringLiteral("details"))) {
            seen.rest = rest->toPlainText();
            seen.scrolls = rest->verticalScrollBar()->maximum() > 0;
        }
        for (const QPushButton *b : box->findChildren<QPushButton *>()) {
            seen.button = b->text();
            seen.isDefault = b->isDefault();
            seen.buttonInView = inView(b);
        }
    });
    dialogs.say(advice + QStringLiteral("\n\n") + details.join(u'\n'), Icon::Critical,
                QStringLiteral("Uyarı"));
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.fits);
    EXPECT_EQ(seen.lead, advice);
    EXPECT_TRUE(seen.leadInView);
    EXPECT_EQ(seen.rest, details.join(u'\n'));
    EXPECT_TRUE(seen.scrolls);
    EXPECT_EQ(seen.button, QStringLiteral("Tamam"));
    EXPECT_TRUE(seen.isDefault); // Enter closed it
    EXPECT_TRUE(seen.buttonInView);
}
