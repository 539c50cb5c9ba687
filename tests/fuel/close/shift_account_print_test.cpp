// The shift account printed through the report table: one row per product, fuel first.
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/resources.h"
#include "core/routines.h"
#include "fuel/close/shift_account_print.h"
#include "shift_account_fixture.h"

#include <QFileInfo>
#include <QTemporaryDir>

using namespace zepo;
using namespace zepo::fuel;
using namespace zepo::test;
using namespace Qt::StringLiterals;

namespace {

const QDate day(2025, 3, 5);

class ShiftAccountPrintTest : public ShiftAccountTest
{
protected:
    void SetUp() override
    {
        ShiftAccountTest::SetUp();
        installResources();
        session().firmName = u"DENEME PETROL"_s;
        services->presentReport = [this](const reports::ReportDocument &doc, reports::Destination) {
            shown << doc.plainText();
            return true;
        };
        addMeters(7, day, u"52000"_s);
        addReading(7, u"MOTORİN"_s, u"1200"_s, u"48000"_s);
        addReading(7, u"BENZİN"_s, u"100"_s, u"4000"_s);
        addTotals(7, day);
        addDelivery(day, u"52000"_s);
        addRow(7, day, kindText(ShiftDetailKind::CreditSale),
               {{u"sad"_s, u"MOTORİN"_s},
                {u"miktar"_s, u"200"_s},
                {u"fiyat"_s, u"40"_s},
                {u"tutar"_s, u"8000"_s}});
    }
    void move(const QString &code, const QString &way, const QString &count, const QDate &date)
    {
        ASSERT_TRUE(firm()
                        .insertRow(u"evrakstok"_s,
                                   {{u"stokkodu"_s, code},
                                    {u"girencikan"_s, way},
                                    {u"adet"_s, moneyParam(ToMoney(count))},
                                    {u"tarih"_s, dayParam(date)}})
                        .ok);
    }
    // ack|islem|miktar|fiyat|tutar|durum|stokg|hepsig|hepsic|odemeg|ortakc of each printed row.
    static QStringList printed()
    {
        QStringList out;
        for (const QVariantMap &row : reports::readReportTable(u"gislem"_s)) {
            QStringList cells;
            for (const char *c : {"ack", "islem", "miktar", "fiyat", "tutar", "durum", "stokg", "hepsig",
                                  "hepsic", "odemeg", "ortakc"}) {
                const QString column = QString::fromLatin1(c);
                const QVariant v = row.value(column);
                cells << (QStringList {u"ack"_s, u"islem"_s, u"durum"_s}.contains(column)
                              ? v.toString()
                              : ToMoney(v).format(2));
            }
            out << cells.join(u'|');
        }
        return out;
    }
    ServicesScope services;
    QStringList shown;
};

TEST_F(ShiftAccountPrintTest, FuelRowsFirstWithTheAccountOnEveryRow)
{
    addCard(u"YAG"_s, u"MADENİ YAĞ 1L"_s, u"MADENİ YAĞ"_s);
    addRow(7, day, kindText(ShiftDetailKind::LubeOilSale),
           {{u"sad"_s, u"MADENİ YAĞ 1L"_s}, {u"miktar"_s, u"4"_s}, {u"tutar"_s, u"250"_s}});
    move(u"MOT"_s, u"GİREN"_s, u"5000"_s, day.addDays(-3));
    move(u"MOT"_s, u"ÇIKAN"_s, u"1200"_s, day);
    move(u"MOT"_s, u"ÇIKAN"_s, u"999"_s, day.addDays(1)); // after the shift's day
    move(u"BEN"_s, u"GİREN"_s, u"300"_s, day);
    // Typed in the boxes, not saved.
    ASSERT_TRUE(PrintShiftAccount(session(), compute(), {ToMoney(u"15"_s), ToMoney(u"6.5"_s)}));
    const QString account = u"52,000.00|52,250.00|52,000.00|6.50|15.00"_s;
    EXPECT_EQ(printed(),
              (QStringList {u"MOTORİN|AKARYAKIT|1,200.00|40.00|48,000.00|3,800.00|"_s + account,
                            u"BENZİN|AKARYAKIT|100.00|40.00|4,000.00|300.00|"_s + account,
                            u"MADENİ YAĞ 1L|DİĞER SAT.|4.00|62.50|250.00|0.00|"_s + account}));
    EXPECT_EQ(reports::readReportTable(u"gislem"_s).first().value(u"tarih"_s).toString(),
              formatLongDate(day));
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown[0].contains(u"SABAH VARDİYASI"_s)) << qPrintable(shown[0]);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(u"phesap.pdf"_s);
    ASSERT_TRUE(reports::WriteReportPdf(session().firmName, u"phesap"_s, {u"gislem"_s}, pdf));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
}

TEST_F(ShiftAccountPrintTest, AnIncompleteAccountPrintsNothing)
{
    ASSERT_TRUE(firm().exec(u"DELETE FROM pkasa"_s).ok);
    const ComputedShiftAccount unpaid = compute();
    ASSERT_FALSE(unpaid.complete);
    EXPECT_FALSE(PrintShiftAccount(session(), unpaid, {}));
    EXPECT_TRUE(shown.isEmpty());
    EXPECT_TRUE(reports::readReportTable(u"gislem"_s).isEmpty());
}

} // namespace
