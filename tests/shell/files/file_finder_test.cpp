// The file finder's modes, its dialog steps and the notes rows of cheques and invoices.
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "shell/files/file_finder.h"
#include "support.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::shell;
using namespace Qt::StringLiterals;

namespace {

class FileFinderNotesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(u"aciklamalar"_s)));
        s.sharedConnection = shared.db();
        s.currentUserName = u"A-KASA1"_s;
    }

    // By record number, then as written: no collation decides.
    QList<Row> notes()
    {
        return shared.db().rows(
            u"SELECT islem, kno, kod, aciklama, kullanici, tarih FROM aciklamalar ORDER BY kno, id"_s);
    }

    test::ProgramDir home;
    test::FreshDatabase shared;
    Session s;
};

} // namespace

TEST_F(FileFinderNotesTest, ChoosingAChequesFileTwiceLeavesOneRow)
{
    test::ServicesScope services;
    services->now = [] { return QDateTime(QDate(2024, 5, 17), QTime(23, 59)); };
    const NoteWriter writer = noteWriterOf(s);
    // Another cheque's file and an invoice sharing the record number are not touched.
    test::insertRow(shared.db(), u"aciklamalar"_s,
                    {{u"islem"_s, u"ÇEKLER"_s},
                     {u"kno"_s, QVariant::fromValue(Money::fromInt(8))},
                     {u"aciklama"_s, u"/belgeler/diger.pdf"_s}});
    QString error;
    ASSERT_TRUE(
        linkInvoiceFile(writer, Money::fromInt(7), u"A"_s, u"000123"_s, u"/belgeler/fatura.pdf"_s, &error))
        << error.toStdString();
    ASSERT_TRUE(
        linkChequeFile(writer, Money::fromInt(7), u"31/05/2024"_s, u"/belgeler/cek-ilk.jpg"_s, &error))
        << error.toStdString();
    ASSERT_TRUE(
        linkChequeFile(writer, Money::fromInt(7), u"31/05/2024"_s, u"/belgeler/cek'; DROP.jpg"_s, &error))
        << error.toStdString();

    const QList<Row> rows = notes();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0].toString(), u"FATURA"_s);
    EXPECT_EQ(rows[0][2].toString(), u"A-000123"_s);
    EXPECT_EQ(rows[1][0].toString(), u"ÇEKLER"_s);
    EXPECT_EQ(ToMoney(rows[1][1]), Money::fromInt(7));
    EXPECT_EQ(rows[1][2].toString(), u"31/05/2024"_s);
    EXPECT_EQ(rows[1][3].toString(), u"/belgeler/cek'; DROP.jpg"_s);
    EXPECT_EQ(rows[1][4].toString(), u"A-KASA1"_s);
    EXPECT_EQ(dateOf(rows[1][5]), QDate(2024, 5, 17));
    EXPECT_EQ(rows[2][3].toString(), u"/belgeler/diger.pdf"_s);

    // No file chosen: refused, the linked file stays.
    EXPECT_FALSE(linkChequeFile(writer, Money::fromInt(7), u"31/05/2024"_s, u"  "_s, &error));
    EXPECT_EQ(error, u"Dosya Seçilmedi!"_s);
    EXPECT_EQ(notes(), rows);
}

TEST(FileFinder, ModesNotesAndHandBacks)
{
    struct Case
    {
        const char16_t *text;
        FileFinderMode mode;
        bool workbook;
        HandBack handBack;
    };
    const Case cases[] = {
        {u"CARİ_BELGE", FileFinderMode::AccountDocument, false, HandBack::DocumentGridCell},
        {u"PERSONEL_BELGE", FileFinderMode::StaffDocument, false, HandBack::DocumentGridCell},
        {u"ARAÇ_BELGE", FileFinderMode::VehicleDocument, false, HandBack::DocumentGridCell},
        {u"CARİ_İŞLEM", FileFinderMode::AccountEntry, false, HandBack::CallerBox},
        {u"CARİ_VİRMANLAR", FileFinderMode::AccountTransfers, true, HandBack::CallerBox},
        {u"SAYIM", FileFinderMode::StockCount, true, HandBack::CallerBoxThenImport},
        {u"FATURA", FileFinderMode::Invoice, false, HandBack::InvoiceNote},
        {u"ÇEKLER", FileFinderMode::Cheques, false, HandBack::ChequeNote},
    };
    for (const Case &c : cases) {
        const QString text = QString::fromUtf16(c.text);
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(fileFinderModeOf(text), c.mode);
        EXPECT_EQ(fileFinderModeText(c.mode), text);
        EXPECT_EQ(handBackOf(c.mode), c.handBack);
        EXPECT_EQ(fileFinderNote(c.mode),
                  c.workbook ? u"Sadece XLS, XLSX Dosyalarını Görüntüler."_s
                             : u"Sadece PDF, JPG Dosyalarını Görüntüler."_s);
        EXPECT_TRUE(fileDialogFilter(c.mode).contains(c.workbook ? u"*.xlsx"_s : u"*.pdf"_s));
    }
    EXPECT_EQ(fileFinderModeOf(u"CARI_BELGE"_s), std::nullopt);
    EXPECT_EQ(fileDialogTitle(), u"Excel Dosyası Seç..."_s);
}

TEST(FileFinder, DialogStepsAndTheFolderRememberedIsTheChosenFilesFolder)
{
    resetLoginState();
    EXPECT_EQ(afterDialog(QString(), QString()), DialogStep::Close);
    EXPECT_EQ(afterDialog(u"/a/b.pdf"_s, u"/a/b.pdf"_s), DialogStep::Wait);
    EXPECT_EQ(afterDialog(u"/a/c.pdf"_s, u"/a/b.pdf"_s), DialogStep::Apply);

    EXPECT_EQ(fileDialogStartFolder(), QDir::homePath());
    for (const auto &[path, folder] : QList<std::pair<QString, QString>> {
             {u"/ev/a/xyz.pdf"_s, u"/ev/a"_s}, // short paths move the folder too
             {u"/ev/belgeler/2024/faturalar/a.pdf"_s, u"/ev/belgeler/2024/faturalar"_s},
             {u"/ev/belgeler/çok-uzun-bir-dosya-adı-olan-tarama.jpg"_s, u"/ev/belgeler"_s},
         }) {
        rememberChosenFile(path);
        EXPECT_EQ(fileDialogStartFolder(), folder) << path.toStdString();
    }
    rememberChosenFile(QString());
    EXPECT_EQ(fileDialogStartFolder(), u"/ev/belgeler"_s) << "a cancelled dialog keeps the folder";
    resetLoginState();
}

TEST_F(FileFinderNotesTest, ARefusedCommitIsReportedWithItsReasonAndKeepsTheOldFile)
{
    const NoteWriter writer = noteWriterOf(s);
    QString error;
    ASSERT_TRUE(linkChequeFile(writer, Money::fromInt(7), u"31/05/2024"_s, u"/belgeler/ilk.jpg"_s, &error));
    const QList<Row> before = notes();
    ASSERT_TRUE(test::refuseCommitsWriting(shared.db(), u"aciklamalar"_s));
    {
        test::ExpectedSqlFailures refused;
        EXPECT_FALSE(
            linkChequeFile(writer, Money::fromInt(7), u"31/05/2024"_s, u"/belgeler/yeni.jpg"_s, &error));
    }
    EXPECT_TRUE(error.startsWith(u"Kayıt tamamlanamadı: "_s)) << error.toStdString();
    EXPECT_GT(error.size(), 21) << "the engine's reason follows";
    EXPECT_EQ(notes(), before);
}
