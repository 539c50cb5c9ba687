// The report database and the report engine.
#include "core/local_files.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "support.h"

#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::reports;

namespace {

QVariantMap bankRow(const QString &code, const QString &name, qint64 balanceUnits)
{
    return {{QStringLiteral("kod"), code},
            {QStringLiteral("ad"), name},
            {QStringLiteral("firma"), QStringLiteral("İZMİR")},
            {QStringLiteral("adres"), QStringLiteral("Alsancak")},
            {QStringLiteral("tel1"), QStringLiteral("-")},
            {QStringLiteral("dborc"), QVariant::fromValue(Money::fromUnits(250000))},
            {QStringLiteral("bakiye"), QVariant::fromValue(Money::fromUnits(balanceUnits))}};
}

struct PresenterScope
{
    int shown = 0;
    Destination last = Destination::Printer;
    QString text;
    test::ServicesScope services;
    PresenterScope()
    {
        services->presentReport = [this](const ReportDocument &doc, Destination d) {
            ++shown;
            last = d;
            text = doc.plainText();
            return true;
        };
    }
};

} // namespace

TEST(ReportDatabase, PrintingTwiceGivesTheSameRowsAndAFailedFillKeepsTheLastPrint)
{
    test::ProgramDir home;
    const QList<QVariantMap> rows {bankRow(QStringLiteral("B1"), QStringLiteral("Ziraat"), 10000),
                                   bankRow(QStringLiteral("B2"), QStringLiteral("Vakıf"), -5000)};
    QString error;
    ASSERT_TRUE(fillReportTable(QStringLiteral("hrkrpt"), rows, &error)) << error.toStdString();
    const QList<QVariantMap> first = readReportTable(QStringLiteral("hrkrpt"));
    ASSERT_TRUE(fillReportTable(QStringLiteral("hrkrpt"), rows));
    const QList<QVariantMap> second = readReportTable(QStringLiteral("hrkrpt"));
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second[1].value(QStringLiteral("ad")), QVariant(QStringLiteral("Vakıf")));
    EXPECT_EQ(ToMoney(second[1].value(QStringLiteral("bakiye"))), Money::fromUnits(-5000));

    // Another screen on the same table sees only its own rows; dates are written as shown.
    ASSERT_TRUE(fillReportTable(
        QStringLiteral("hrkrpt"),
        {{{QStringLiteral("kod"), QStringLiteral("A1")}, {QStringLiteral("tarih"), QDate(2024, 12, 31)}}}));
    const QList<QVariantMap> other = readReportTable(QStringLiteral("hrkrpt"));
    ASSERT_EQ(other.size(), 1);
    EXPECT_EQ(other[0].value(QStringLiteral("tarih")), QVariant(QStringLiteral("31/12/2024")));

    test::ExpectedSqlFailures unknownColumn;
    EXPECT_FALSE(fillReportTable(
        QStringLiteral("hrkrpt"),
        {bankRow(QStringLiteral("X"), QStringLiteral("X"), 1), {{QStringLiteral("yok"), 1}}}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("yok")));
    EXPECT_EQ(readReportTable(QStringLiteral("hrkrpt")), other);
    EXPECT_FALSE(fillReportTable(QStringLiteral("tablo_yok"), {}));

    // Every table of the report database is there, mliste's neighbours included.
    Database db = openReportDatabase();
    for (const schema::Table &t : reportTables())
        EXPECT_EQ(db.dialect().columns(db, t.name), t.columnNames()) << t.name.toStdString();
}

TEST(ReportEngine, PdfAndPreviewCarryTheFirmNameRowsAndTotals)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    PresenterScope presenter;
    resetLoginState();
    session().firmName = QStringLiteral("ÖRNEK İNŞAAT <A.Ş.>");
    installResources();
    ASSERT_TRUE(fillReportTable(QStringLiteral("hrkrpt"),
                                {bankRow(QStringLiteral("B1"), QStringLiteral("Ziraat"), 12345678),
                                 bankRow(QStringLiteral("B2"), QStringLiteral("Vakıf Şubesi"), -2345678)}));

    QString error;
    const auto doc = renderReport(session().firmName, QStringLiteral("C:\\vesko\\banka.rpt"),
                                  {QStringLiteral("hrkrpt")}, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    EXPECT_EQ(doc->title(), QStringLiteral("BANKA LİSTESİ"));
    EXPECT_EQ(doc->pageLayout().orientation(), QPageLayout::Portrait);
    const QString text = doc->plainText();
    EXPECT_TRUE(text.startsWith(QStringLiteral("ÖRNEK İNŞAAT <A.Ş.>\nBANKA LİSTESİ\nTarih : ")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vakıf Şubesi")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,234.57")));
    EXPECT_TRUE(text.contains(QStringLiteral("1,000.00"))) << "total of the balances";
    EXPECT_TRUE(text.contains(QStringLiteral("50.00"))) << "total of the deductions";
    EXPECT_LT(text.indexOf(QStringLiteral("Ziraat")), text.indexOf(QStringLiteral("Vakıf")));

    const QString pdf = home.file(QStringLiteral("banka.pdf"));
    ASSERT_TRUE(
        WriteReportPdf(session().firmName, QStringLiteral("banka.rpt"), {QStringLiteral("hrkrpt")}, pdf));
    QFile f(pdf);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    EXPECT_TRUE(bytes.startsWith("%PDF"));
    EXPECT_TRUE(bytes.contains("/Type /Page") || bytes.contains("/Type/Page"));

    EXPECT_TRUE(PrintReport(session().firmName, QStringLiteral("banka.rpt"), {QStringLiteral("hrkrpt")}));
    EXPECT_EQ(presenter.shown, 1);
    EXPECT_EQ(presenter.last, Destination::Preview);
    EXPECT_EQ(presenter.text, text);
    EXPECT_TRUE(dialogs->entries.isEmpty());
    resetLoginState();
}

TEST(ReportEngine, LedgerReportsListEachCardUnderItsHeading)
{
    test::ProgramDir home;
    installResources();
    const auto row = [](const QString &code, const QString &fis, qint64 debit, qint64 balance) {
        return QVariantMap {{QStringLiteral("kod"), code},
                            {QStringLiteral("firma"), QStringLiteral("Firma ") + code},
                            {QStringLiteral("tel3"), QStringLiteral("01/01/2024 - 31/12/2024")},
                            {QStringLiteral("dborc"), QVariant::fromValue(Money::fromInt(100))},
                            {QStringLiteral("fis"), fis},
                            {QStringLiteral("borc"), QVariant::fromValue(Money::fromInt(debit))},
                            {QStringLiteral("bakiye"), QVariant::fromValue(Money::fromInt(balance))}};
    };
    ASSERT_TRUE(fillReportTable(QStringLiteral("hrkrpt"),
                                {row(QStringLiteral("C1"), QStringLiteral("F1"), 10, 110),
                                 row(QStringLiteral("C1"), QStringLiteral("F2"), 20, 130),
                                 row(QStringLiteral("C2"), QStringLiteral("F3"), 7, 107)}));
    const auto doc
        = renderReport(session().firmName, QStringLiteral("mizan.rpt"), {QStringLiteral("hrkrpt")});
    ASSERT_TRUE(doc);
    const QString text = doc->plainText();
    EXPECT_EQ(text.count(QStringLiteral("DEVİR")), 2);
    EXPECT_EQ(text.count(QStringLiteral("Firma C1")), 1);
    EXPECT_TRUE(text.contains(QStringLiteral("30.00"))) << "C1's debit total";
    EXPECT_TRUE(text.contains(QStringLiteral("01/01/2024 - 31/12/2024")));
    EXPECT_LT(text.indexOf(QStringLiteral("F2")), text.indexOf(QStringLiteral("Firma C2")));
}

// The rows are built only for the lists a template names, in its own text or in a piece of it.
TEST(ReportEngine, ListsNamedOnlyInAPieceAreFilled)
{
    test::ProgramDir home;
    installResources();
    ASSERT_TRUE(fillReportTable(QStringLiteral("hrkrpt"),
                                {bankRow(QStringLiteral("B1"), QStringLiteral("Ziraat"), 10000),
                                 bankRow(QStringLiteral("B2"), QStringLiteral("Vakıf"), 20000),
                                 bankRow(QStringLiteral("TOP"), QStringLiteral("Toplam"), 30000)}));
    const QString folder = QFileInfo(reportTemplatePath(QStringLiteral("ozel"))).path();
    const auto write = [&](const QString &name, const QByteArray &text) {
        QFile f(folder + u'/' + name);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    };
    write(QStringLiteral("_ozelparca.html"), "<p>{{#hrkrpt}}[{{kod}}]{{/hrkrpt}}</p>");
    write(QStringLiteral("ozel.html"),
          "<html><body>{{> ozelparca}}<p>{{#govde}}({{ad}}){{/govde}}</p>"
          "<p>{{hrkrpt_toplam.bakiye}} / {{satirsayisi}} / {{son.kod}}</p></body></html>");
    QString error;
    const auto doc
        = renderReport(QStringLiteral("F"), QStringLiteral("ozel.rpt"), {QStringLiteral("hrkrpt")}, &error);
    ASSERT_TRUE(doc) << error.toStdString();
    const QString text = doc->plainText();
    EXPECT_TRUE(text.contains(QStringLiteral("[B1][B2][TOP]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("(Ziraat)(Vakıf)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("6.00 / 3 / TOP"))) << text.toStdString();
}

TEST(ReportEngine, EveryShippedTemplateRenders)
{
    test::ProgramDir home;
    installResources();
    const QList<std::pair<QString, QString>> reports {
        {QStringLiteral("banka"), QStringLiteral("hrkrpt")},
        {QStringLiteral("bmizan"), QStringLiteral("hrkrpt")},
        {QStringLiteral("aracliste"), QStringLiteral("hrkrpt")},
        {QStringLiteral("mizan"), QStringLiteral("hrkrpt")},
        {QStringLiteral("pmizan"), QStringLiteral("hrkrpt")},
        {QStringLiteral("stokmizan"), QStringLiteral("hrkrpt")},
        {QStringLiteral("ieliste"), QStringLiteral("hrkrpt")},
        {QStringLiteral("personel"), QStringLiteral("hrkrpt")},
        {QStringLiteral("muslist"), QStringLiteral("muslist")},
        {QStringLiteral("climit"), QStringLiteral("muslist")},
        {QStringLiteral("topmas"), QStringLiteral("irs")},
        {QStringLiteral("mcekleri"), QStringLiteral("irs")},
    };
    for (const auto &[name, table] : reports) {
        ASSERT_TRUE(fillReportTable(table,
                                    {{{QStringLiteral("kod"), QStringLiteral("KOD-7")},
                                      {QStringLiteral("ad"), QStringLiteral("İsim")}}}));
        QString error;
        const auto doc = renderReport(session().firmName, name + QStringLiteral(".rpt"), {table}, &error);
        ASSERT_TRUE(doc) << name.toStdString() << ": " << error.toStdString();
        EXPECT_TRUE(doc->plainText().contains(QStringLiteral("KOD-7"))) << name.toStdString();
    }
}

TEST(ReportEngine, MissingOrBrokenTemplateSaysSo)
{
    test::ProgramDir home;
    test::DialogsScope dialogs;
    PresenterScope presenter;
    EXPECT_FALSE(PrintReport(session().firmName, QStringLiteral("banka.rpt"), {QStringLiteral("hrkrpt")}));
    ASSERT_EQ(dialogs->entries.size(), 1);
    EXPECT_EQ(dialogs->entries[0].text,
              QStringLiteral("Rapor Şablonu Bulunamadı! (") + home.file(QStringLiteral("raporlar/banka.html"))
                  + u')');

    home.write(QStringLiteral("raporlar/bozuk.html"), "{{#satirlar}} kapanmadı");
    EXPECT_FALSE(PrintReport(session().firmName, QStringLiteral("bozuk.rpt"), {QStringLiteral("hrkrpt")}));
    ASSERT_EQ(dialogs->entries.size(), 2);
    EXPECT_TRUE(dialogs->entries[1].text.startsWith(QStringLiteral("Rapor Şablonu Hatalı!")));

    home.write(QStringLiteral("raporlar/tablo.html"), "{{firmaadi}}");
    EXPECT_FALSE(WriteReportPdf(session().firmName, QStringLiteral("tablo"), {QStringLiteral("olmayan")},
                                home.file(QStringLiteral("x.pdf"))));
    EXPECT_TRUE(dialogs->entries[2].text.startsWith(QStringLiteral("Rapor Tablosu Okunamadı! (olmayan)")));
    EXPECT_FALSE(QFileInfo::exists(home.file(QStringLiteral("x.pdf"))));
    EXPECT_EQ(presenter.shown, 0);
}
