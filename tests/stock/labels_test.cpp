// Barcode labels: the items found for them and the labels printed.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "stock/labels.h"
#include "stock_fixture.h"

#include <QFile>

#include <gtest/gtest.h>

using namespace zepo;
using namespace zepo::stock;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

class LabelsTest : public ::testing::TestWithParam<bool>
{
protected:
    void SetUp() override
    {
        const struct
        {
            const char16_t *code, *name, *barcode, *group1, *group2;
        } cards[] = {
            {u"AB1", u"ELMA", u"8690001", u"MEYVE", u"YAŞ"},
            {u"AC1", u"ARMUT", u"8690002", u"MEYVE", u"KURU"},
            {u"A%1", u"AYVA", u"1230003", u"O'NEIL", u"YAŞ"},
            {u"A1", u"O'NEIL ÇAYI", u"8690004", u"ÇAY", u""},
            {u"B1", u"BAL", u"5550005", u"MEYVE", u"YAŞ"},
        };
        for (const auto &c : cards)
            db.card(QString::fromUtf16(c.code), QString::fromUtf16(c.name),
                    {{u"barkod1"_s, QString::fromUtf16(c.barcode)},
                     {u"grubu1"_s, QString::fromUtf16(c.group1)},
                     {u"grubu2"_s, QString::fromUtf16(c.group2)},
                     {u"satis fiyati1"_s, amountOf("12.5")},
                     {u"kalan mik"_s, amountOf("3")}});
    }
    StockDatabases db {GetParam()};
};

TEST_P(LabelsTest, ItemsAreFoundByGroupAndByTheStartOfTheSearchedColumn)
{
    struct Case
    {
        const char16_t *group1, *group2, *text;
        int column;
        QStringList codes;
    };
    const Case cases[] = {
        {u"", u"", u"A_1", 0, {u"AB1"_s, u"AC1"_s, u"A%1"_s}}, // "-" entered as "_": any one character
        {u"", u"", u"A%", 0, {u"A%1"_s}},
        {u"", u"", u"a", 0, {u"AB1"_s, u"AC1"_s, u"A%1"_s, u"A1"_s}},
        {u"", u"", u"869", 1, {u"AB1"_s, u"AC1"_s, u"A1"_s}},
        {u"", u"", u"O'NEIL", 2, {u"A1"_s}},
        {u"O'NEIL", u"", u"", 2, {u"A%1"_s}},
        {u"MEYVE", u"YAŞ", u"", 0, {u"AB1"_s, u"B1"_s}},
        {u"MEYVE", u"YAŞ", u"A", 0, {u"AB1"_s}},
        {u"MEYVE", u"", u"8690002", 1, {u"AC1"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QString::fromUtf16(c.text).toStdString() + " in " + std::to_string(c.column));
        const LabelItems found = SearchLabelItems(db.firm(),
                                                  {QString::fromUtf16(c.group1), QString::fromUtf16(c.group2),
                                                   QString(), QString::fromUtf16(c.text), c.column});
        ASSERT_EQ(found.error, QString());
        QStringList codes;
        for (const LabelItem &item : found.rows)
            codes << item.code;
        EXPECT_EQ(codes, c.codes);
    }
    const LabelItems one = SearchLabelItems(db.firm(), {{}, {}, {}, u"B1"_s, 0});
    ASSERT_EQ(one.rows.size(), 1);
    EXPECT_EQ(one.rows[0].name, u"BAL"_s);
    EXPECT_EQ(one.rows[0].price1, money("12.5"));
    EXPECT_EQ(one.rows[0].left, money("3"));
}

INSTANTIATE_TEST_SUITE_P(Engines, LabelsTest, ::testing::Values(false, true),
                         [](const auto &info) { return info.param ? "SeparateShared" : "OneDatabase"; });

class LabelPrintTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(installResources().isEmpty());
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            printed << doc.plainText();
            return true;
        };
    }
    QStringList printedCodes()
    {
        QStringList codes;
        for (const QVariantMap &r : reports::readReportTable(u"muslist"_s))
            codes << r.value(u"kod"_s).toString();
        return codes;
    }

    ProgramDir home;
    ServicesScope services;
    DialogsScope dialogs;
    QStringList printed;
    const QList<LabelItem> items {{u"AB1"_s, u"ELMA"_s, money("1234.5"), money("3"), true},
                                  {u"AC1"_s, QString(60, u'Ş'), money("2"), money("1"), false},
                                  {u"B1"_s, u"BAL"_s, money("3"), money("0"), true}};
};

TEST_F(LabelPrintTest, EachPrintLabelsTheMarkedItemsOrTheCurrentOneAlone)
{
    ASSERT_EQ(PrintLabels(u"FİRMA"_s, items, LabelScope::Marked, 1, 0, 2), LabelPrintOutcome::Printed);
    EXPECT_EQ(printedCodes(), (QStringList {u"*AB1*"_s, u"*B1*"_s}));
    const QList<QVariantMap> first = reports::readReportTable(u"muslist"_s);
    EXPECT_EQ(first[0].value(u"firma"_s), u"AB1"_s);
    EXPECT_EQ(first[0].value(u"ad"_s), u"ELMA"_s);
    EXPECT_EQ(first[0].value(u"cep"_s), u"1,234.50"_s);
    EXPECT_EQ(first[0].value(u"bak"_s), u"*"_s);

    for (int templateIndex : {1, 2}) {
        ASSERT_EQ(PrintLabels(u"FİRMA"_s, items, LabelScope::Current, 1, templateIndex, 2),
                  LabelPrintOutcome::Printed);
        EXPECT_EQ(printedCodes(), QStringList {u"*AC1*"_s});
        const QVariantMap label = reports::readReportTable(u"muslist"_s).value(0);
        EXPECT_EQ(label.value(u"ad"_s), QString(50, u'Ş'));
        EXPECT_EQ(label.value(u"bak"_s).toString(), QString());
    }
    ASSERT_EQ(printed.size(), 3);
    EXPECT_TRUE(printed[0].contains(u"ELMA"_s) && printed[0].contains(u"BAL"_s));
    EXPECT_TRUE(printed[2].contains(u"AC1"_s) && !printed[2].contains(u"ELMA"_s));
    EXPECT_TRUE(dialogs->entries.isEmpty());

    EXPECT_EQ(PrintLabels(u"FİRMA"_s, {}, LabelScope::Marked, 0, 0, 2), LabelPrintOutcome::Nothing);
    EXPECT_EQ(printedCodes(), QStringList {u"*AC1*"_s});
}

TEST_F(LabelPrintTest, AMissingTemplateIsSaidAndNothingPrints)
{
    ASSERT_TRUE(QFile::remove(reports::reportTemplatePath(u"urun"_s)));
    EXPECT_EQ(PrintLabels(u"FİRMA"_s, items, LabelScope::Marked, 0, 0, 2), LabelPrintOutcome::NoTemplate);
    EXPECT_TRUE(printed.isEmpty());
    EXPECT_EQ(dialogs->texts(), QStringList {u"Rapor Bulunamıyor!"_s});
}

} // namespace
