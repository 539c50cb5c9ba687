// Attached files reach the desktop only as existing documents of a kind the settings allow.
#include "core/attached_files.h"
#include "core/ini.h"
#include "core/paths.h"
#include "support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace zepo;
using namespace Qt::StringLiterals;

TEST(AttachedFiles, OnlyExistingDocumentsOfAnAllowedKindAreOpened)
{
    test::ProgramDir home;
    test::ServicesScope scope;
    QStringList opened;
    scope->openDocument = [&](const QString &path) {
        opened << path;
        return true;
    };
    for (const char *name : {"tarama.pdf", "RESIM.JPG", "kur.sh", "kur.exe", "notlar.txt"}) {
        QFile f(home.file(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
    }
    ASSERT_TRUE(QFile::link(home.file(u"kur.sh"_s), home.file(u"sahte.pdf"_s)));
    const QString wrongKind = u"Bu Dosya Türü Açılamaz!"_s, missing = u"Dosya Bulunamadı!"_s;
    const struct
    {
        QString path, said;
    } cases[] = {
        {home.file(u"tarama.pdf"_s), {}},
        {home.file(u"RESIM.JPG"_s), {}},
        {home.file(u"kur.exe"_s), wrongKind},
        {home.file(u"kur.sh"_s), wrongKind},
        {home.file(u"notlar.txt"_s), wrongKind},
        {home.file(u"sahte.pdf"_s), wrongKind},
        {u"http://ornek.com/fatura.pdf"_s, wrongKind},
        {u"file:///etc/passwd.pdf"_s, wrongKind},
        {home.file(u"yok.pdf"_s), missing},
        {home.path(), wrongKind},
        {home.path() + u"/klasor.pdf"_s, missing},
    };
    ASSERT_TRUE(QDir().mkpath(home.path() + u"/klasor.pdf"_s));
    for (const auto &c : cases) {
        opened.clear();
        EXPECT_EQ(openAttachedFile(c.path), c.said) << c.path.toStdString();
        EXPECT_EQ(opened, c.said.isEmpty() ? QStringList {c.path} : QStringList()) << c.path.toStdString();
    }

    // The desktop that cannot open it is reported too.
    scope->openDocument = [](const QString &) { return false; };
    EXPECT_EQ(openAttachedFile(home.file(u"tarama.pdf"_s)), u"Dosya Açılamadı!"_s);

    // The kinds come from the settings.
    EXPECT_EQ(openableFileKinds(), (QStringList {u"pdf"_s, u"jpg"_s, u"jpeg"_s, u"png"_s}));
    WriteIniValue(u"Ayar"_s, u"Belge_Uzantilari"_s, u" TXT, .Pdf"_s, settingsIni());
    EXPECT_EQ(openableFileKinds(), (QStringList {u"txt"_s, u"pdf"_s}));
    EXPECT_EQ(attachedFileRefusal(home.file(u"notlar.txt"_s)), QString());
    EXPECT_EQ(attachedFileRefusal(home.file(u"RESIM.JPG"_s)), wrongKind);
}
