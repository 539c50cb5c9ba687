// Form33 on screen: the dialog it shows, the file it hands back through the hand-offs, the notes
// rows of cheques and invoices, and its keys.
#include "shell/requests.h"
#include "core/handoffs.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "shell/files/Form33.h"
#include "support.h"
#include "ui/screen_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

struct DialogCall
{
    QString title, startFolder, filter;
};

class Form33Test : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ScreenRegistry &r = ScreenRegistry::instance();
        r.clear();
        r.add<Form33>(u"Form33"_s);
        r.setSession(&session);
        handoffs() = Handoffs {};
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"aciklamalar"_s)));
        session.sharedConnection = shared.db();
        session.currentUserName = u"KASA1"_s;
        services->now = [] { return QDateTime(QDate(2024, 5, 17), QTime(9, 0)); };
        services->chooseFile = [this](const QString &title, const QString &folder, const QString &filter) {
            calls << DialogCall {title, folder, filter};
            return chosen.isEmpty() ? QString() : chosen.takeFirst();
        };
        QObject::connect(&r, &ScreenRegistry::screenClosed, &r, [this](const QString &name) {
            if (name == u"Form33")
                ++closed;
        });
    }
    void TearDown() override
    {
        ScreenRegistry::instance().clear();
        QObject::disconnect(&ScreenRegistry::instance(), &ScreenRegistry::screenClosed, nullptr, nullptr);
        handoffs() = Handoffs {};
    }
    QWidget *ask(const FileFinderPreset &preset)
    {
        QWidget *w = ScreenRegistry::instance().show(u"Form33"_s, preset);
        settle();
        return w;
    }
    static void settle()
    {
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
    }
    static QWidget *open() { return ScreenRegistry::instance().find(u"Form33"_s); }
    QList<Row> notes()
    {
        return shared.db().rows(
            u"SELECT islem, kno, kod, aciklama, kullanici FROM aciklamalar ORDER BY id"_s);
    }

    test::ProgramDir home;
    test::ServicesScope services;
    test::DialogsScope dialogs;
    test::FreshDatabase shared;
    Session session;
    QStringList chosen; // what the dialog returns, in order; cancelled when empty
    QList<DialogCall> calls;
    int closed = 0;
};

} // namespace

TEST_F(Form33Test, ChosenFileIsHandedBackAndItsFolderProposedNext)
{
    handoffs().pickedFilePath = u"/önceki/seçim.pdf"_s;
    chosen = {u"/belgeler/2024/sözleşme.pdf"_s};
    QWidget *w = ScreenRegistry::instance().show(u"Form33"_s, FileFinderPreset {u"CARİ_BELGE"_s});
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), u"DOSYA BUL"_s);
    EXPECT_EQ(w->findChild<QLabel *>(u"Label1"_s)->text(), u"Sadece PDF, JPG Dosyalarını Görüntüler."_s);
    EXPECT_TRUE(handoffs().pickedFilePath.isEmpty()) << "a new request starts with nothing picked";
    EXPECT_TRUE(calls.isEmpty()) << "the dialog waits until the window is shown";
    settle();

    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].title, u"Excel Dosyası Seç..."_s);
    EXPECT_EQ(calls[0].startFolder, QDir::homePath());
    EXPECT_TRUE(calls[0].filter.contains(u"*.pdf"_s));
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(handoffs().pickedFileMode, u"CARİ_BELGE"_s);
    EXPECT_EQ(handoffs().pickedFilePath, u"/belgeler/2024/sözleşme.pdf"_s);
    EXPECT_FALSE(handoffs().pickedFileLinked);
    EXPECT_TRUE(notes().isEmpty());

    // The next dialog starts in that folder; a workbook mode filters workbooks and keeps the
    // caller's own note.
    chosen = {u"/belgeler/2024/virman.xlsx"_s};
    ask(FileFinderPreset {u"CARİ_VİRMANLAR"_s, u"Sadece XLS, XLSX Dosyalarını Görüntüler."_s});
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[1].startFolder, u"/belgeler/2024"_s);
    EXPECT_TRUE(calls[1].filter.contains(u"*.xlsx"_s));
    EXPECT_EQ(handoffs().pickedFileMode, u"CARİ_VİRMANLAR"_s);
    EXPECT_EQ(handoffs().pickedFilePath, u"/belgeler/2024/virman.xlsx"_s);

    // Cancelled: closed with nothing picked.
    ask(FileFinderPreset {u"SAYIM"_s});
    EXPECT_EQ(calls.size(), 3);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(closed, 3);
    EXPECT_TRUE(handoffs().pickedFileMode.isEmpty());
    EXPECT_TRUE(handoffs().pickedFilePath.isEmpty());
    EXPECT_TRUE(dialogs->entries.isEmpty());
}

TEST_F(Form33Test, ChequeAndInvoiceFilesAreLinkedBeforeTheyAreHandedBack)
{
    chosen = {u"/taramalar/cek-1.jpg"_s, u"/taramalar/cek-1b.jpg"_s, u"/taramalar/fatura.pdf"_s};
    const FileFinderPreset cheque {u"ÇEKLER"_s, {}, Money::fromInt(42), u"31/05/2024"_s};
    ask(cheque);
    ask(cheque);
    // The caller that asked with a reply hears the file and the link, once.
    QObject caller;
    QList<ChosenFile> answers;
    ScreenRegistry::instance().show(
        u"Form33"_s, FileFinderPreset {u"FATURA"_s, {}, Money::fromInt(42), {}, u"A"_s, u"000123"_s},
        replyTo<ChosenFile>(&caller, [&](const ChosenFile &file) { answers << file; }));
    settle();
    EXPECT_TRUE(handoffs().pickedFileLinked);
    EXPECT_EQ(handoffs().pickedFileMode, u"FATURA"_s);
    ASSERT_EQ(answers.size(), 1);
    EXPECT_EQ(answers[0].mode, u"FATURA"_s);
    EXPECT_EQ(answers[0].path, u"/taramalar/fatura.pdf"_s);
    EXPECT_TRUE(answers[0].linked);

    const QList<Row> rows = notes();
    ASSERT_EQ(rows.size(), 2) << "the cheque's second file replaced its first";
    EXPECT_EQ(rows[0][0].toString(), u"ÇEKLER"_s);
    EXPECT_EQ(ToMoney(rows[0][1]), Money::fromInt(42));
    EXPECT_EQ(rows[0][2].toString(), u"31/05/2024"_s);
    EXPECT_EQ(rows[0][3].toString(), u"/taramalar/cek-1b.jpg"_s);
    EXPECT_EQ(rows[0][4].toString(), u"KASA1"_s);
    EXPECT_EQ(rows[1][2].toString(), u"A-000123"_s);
    EXPECT_EQ(rows[1][3].toString(), u"/taramalar/fatura.pdf"_s);

    // A link that cannot be written is said, and the caller is told it is not linked.
    ASSERT_TRUE(shared.db().exec(u"DROP TABLE aciklamalar"_s).ok);
    const test::ExpectedSqlFailures expected;
    chosen = {u"/taramalar/cek-2.jpg"_s};
    ask(cheque);
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(handoffs().pickedFilePath, u"/taramalar/cek-2.jpg"_s);
    EXPECT_FALSE(handoffs().pickedFileLinked);
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_TRUE(dialogs->entries[0].text.startsWith(u"Dosya Bağlantısı Kaydedilemedi!\n"_s));
    EXPECT_EQ(dialogs->entries[0].icon, Icon::Critical);
}

TEST_F(Form33Test, UnknownModeStaysOpenWithThePathAndKeysWork)
{
    chosen = {u"/a/bir.pdf"_s, u"/a/iki.pdf"_s};
    ask(FileFinderPreset {u"BİLİNMEYEN"_s, u"Not"_s});
    QWidget *w = open();
    ASSERT_NE(w, nullptr);
    auto *path = w->findChild<QLineEdit *>(u"Text1"_s);
    EXPECT_EQ(path->text(), u"/a/bir.pdf"_s);
    EXPECT_EQ(w->findChild<QLabel *>(u"Label1"_s)->text(), u"Not"_s);

    // Enter on "ARA" shows the dialog again; "SEÇ" has no caller to hand to.
    QTest::keyClick(w->findChild<QPushButton *>(u"B1"_s), Qt::Key_Return);
    EXPECT_EQ(path->text(), u"/a/iki.pdf"_s);
    QTest::keyClick(w->findChild<QPushButton *>(u"b6"_s), Qt::Key_Return);
    settle();
    ASSERT_EQ(open(), w);
    QTest::keyClick(path, Qt::Key_Escape);
    settle();
    EXPECT_EQ(open(), nullptr);
    EXPECT_EQ(calls.size(), 2);
    EXPECT_TRUE(handoffs().pickedFilePath.isEmpty());
    EXPECT_EQ(handoffs().lastFileFolder, u"/a"_s);
}
