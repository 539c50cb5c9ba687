// The SMS page driven by keys: groups narrow the list, Enter marks, typed Turkish letters turn
// plain, and the send reaches the gateway or says why not.
#include "core/ini.h"
#include "core/login_state.h"
#include "core/paths.h"
#include "core/schema/catalog.h"
#include "core/sms/sms.h"
#include "fake_http_server.h"
#include "login_fixture.h"
#include "shell/Form317.h"
#include "sms_packets.h"
#include "support.h"
#include "ui/grid.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

// Typed as a keyboard would: one key press per character, whatever the letter.
void type(QWidget *box, const QString &text)
{
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(box, &press);
    }
}

class Form317Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"musteri"_s)));
        Session &s = session();
        s.sharedConnection = shared.db();
        s.smsUserName = u"zepo1"_s;
        s.smsPassword = u"gizli"_s;
        s.smsOriginator = u"ZEPO"_s;
        WriteIniValue(u"Ayar"_s, u"SmsAdresi"_s, server.baseUrl() + u"xml/default.aspx"_s, settingsIni());
        server.setReply(u"/xml/default.aspx"_s, {200, "<sonuc>ID:9</sonuc>"});
        services->now = [] { return QDateTime(QDate(2025, 3, 10), QTime(9, 30, 5)); };
        for (const auto &[name, gsm, group] :
             {std::tuple {"ARMUT LTD", "0532 111 22 33", "TOPTAN"},
              std::tuple {"ELMA AŞ", "0542 444 55 66", "PERAKENDE"},
              std::tuple {"KİRAZ", "0532-777", "TOPTAN"}, std::tuple {"ZEYTİN", "0555 888 99 00", "TOPTAN"}})
            test::insertRow(shared.db(), u"musteri"_s,
                            {{u"firmaismi"_s, QString::fromUtf8(name)},
                             {u"cep telefonu"_s, QString::fromUtf8(gsm)},
                             {u"grup1"_s, QString::fromUtf8(group)},
                             {u"bakiye"_s, QVariant::fromValue(Money::fromUnits(12345000))}});
    }
    void TearDown() override { resetLoginState(); }

    template<typename T> T *child(const char *name)
    {
        return form->findChild<T *>(QString::fromLatin1(name));
    }
    QStringList column(int col)
    {
        QStringList out;
        for (int r = 1; r < grid()->rows(); ++r)
            out << grid()->text(r, col);
        return out;
    }
    Grid *grid() { return child<Grid>("MSFlexGrid1"); }
    void open()
    {
        form = std::make_unique<Form317>(session());
        form->show();
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form.get()));
    }

    test::ProgramDir home;
    test::DialogsScope dialogs;
    test::ServicesScope services;
    test::FakeHttpServer server;
    test::FreshDatabase shared;
    std::unique_ptr<Form317> form;
};

} // namespace

TEST_F(Form317Test, GroupMarksAndTextGoToTheGatewayAndTheLog)
{
    open();
    EXPECT_EQ(form->windowTitle(), u"SMS SAYFASI"_s);
    EXPECT_EQ(column(1), QStringList({u"ARMUT LTD"_s, u"ELMA AŞ"_s, u"KİRAZ"_s, u"ZEYTİN"_s}));
    EXPECT_EQ(column(4).first(), u"1,234.50"_s);
    EXPECT_TRUE(grid()->hasFocus());

    // GRUP1: the first group below the empty one is PERAKENDE, the next TOPTAN.
    auto *group1 = child<QComboBox>("Combo1");
    group1->setFocus();
    QTest::keyClick(group1, Qt::Key_Down);
    QTest::keyClick(group1, Qt::Key_Down);
    EXPECT_EQ(group1->currentText(), u"TOPTAN"_s);
    EXPECT_EQ(column(1), QStringList({u"ARMUT LTD"_s, u"KİRAZ"_s, u"ZEYTİN"_s}));
    QTest::keyClick(group1, Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_EQ(QApplication::focusWidget(), grid()) << "Enter runs through the group boxes to the list";

    // Enter marks and unmarks; KİRAZ's number is short of ten digits.
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Down);
    QTest::keyClick(grid(), Qt::Key_Return);
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(column(0), QStringList({u"*"_s, u"*"_s, QString()}));

    auto *text = child<QPlainTextEdit>("Text1");
    text->setFocus();
    type(text, u"Sayın Müşterimiz, ÖDEME <5> & İADE"_s);
    EXPECT_EQ(text->toPlainText(), u"Sayın Musterimiz, ODEME <5> & IADE"_s);
    EXPECT_EQ(child<QLabel>("Label6")->text(), u"(34)"_s);
    text->insertPlainText(u" ŞĞ"_s); // pasted text keeps its letters
    EXPECT_EQ(child<QLabel>("Label6")->text(), u"(37)"_s);

    child<QPushButton>("Command2")->click();
    ASSERT_EQ(server.received().size(), 1);
    const QByteArray packet = server.received()[0].body;
    EXPECT_EQ(test::smsMessageField(packet, "recipientFromNumber"), u"905321112233;"_s);
    EXPECT_EQ(test::smsMessageField(packet, "senderid"), u"ZEPO"_s);
    EXPECT_EQ(test::smsMessageField(packet, "content"), u"Sayın Musterimiz, ODEME <5> & IADE ŞĞ"_s);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text, u"<sonuc>ID:9</sonuc>"_s) << "the gateway's answer is shown";
    EXPECT_EQ(dialogs->entries[0].icon, Icon::None);
    EXPECT_EQ(ReadIniValue(u"SMS GONDERIM"_s, u"10/03/2025 09:30:05"_s, smsLogFile()),
              u"905321112233; Mesaj:Sayın Musterimiz, ODEME <5> & IADE ŞĞ"_s);
}

TEST_F(Form317Test, RefusalsSendNothingAndEscCloses)
{
    open();
    auto *text = child<QPlainTextEdit>("Text1");
    auto *send = child<QPushButton>("Command2");
    type(text, u"merhaba"_s);

    send->click(); // nothing marked
    child<QPushButton>("Command3")->click(); // every row marked
    EXPECT_EQ(column(0), QStringList(4, u"*"_s));
    child<QPushButton>("Command1")->click(); // and cleared again
    EXPECT_EQ(column(0), QStringList(4, QString()));
    grid()->setRow(3);
    QTest::keyClick(grid(), Qt::Key_Return); // KİRAZ alone, whose number is short
    send->click();
    session().smsUserName = u"ab"_s; // a firm without an SMS account
    send->click();

    EXPECT_EQ(dialogs->texts(),
              QStringList({u"Seçim Yapılmamış veya GSM No Eksik Girilmiş!"_s,
                           u"Seçim Yapılmamış veya GSM No Eksik Girilmiş!"_s,
                           u"SMS Sistemi Aboneliği Yapılmalı!!! Bilgi Almak İçin Zepo Yazılım ile "
                           "Görüşebilirsiniz."_s}));
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
    EXPECT_EQ(dialogs->entries[0].title, u"Uyarı"_s);
    EXPECT_TRUE(server.received().isEmpty());
    EXPECT_FALSE(QFile::exists(smsLogFile())) << "nothing sent, nothing logged";

    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}
