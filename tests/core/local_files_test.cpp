#include "core/local_files.h"
#include "core/paths.h"
#include "core/reports/report_database.h"
#include "support.h"

#include <QFileInfo>
#include <gtest/gtest.h>

using namespace zepo;

TEST(LocalFiles, CreatedWithTheirOneRowAndRememberTheLastFirm)
{
    test::ProgramDir dir;
    EXPECT_EQ(lastFirmCode(), QString());
    EXPECT_TRUE(QFileInfo::exists(dir.file(QStringLiteral("RAPORLAR.sqlite"))));
    rememberLastFirm(QStringLiteral("KASA2"));
    rememberLastFirm(QStringLiteral("5"));
    EXPECT_EQ(lastFirmCode(), QStringLiteral("5"));
    EXPECT_EQ(reports::openReportDatabase().scalar(QStringLiteral("select count(*) from mliste")).toInt(), 1);

    const LocalServerNames none = readLocalServerNames();
    EXPECT_TRUE(none.bilgi3.isEmpty() && none.bilgi4.isEmpty());
    openLocalServersDatabase().exec(QStringLiteral("update bilgi set bilgi3 = ?, bilgi4 = ?"),
                                    {QStringLiteral("SRV\\A"), QStringLiteral("SRV\\B")});
    EXPECT_EQ(readLocalServerNames().bilgi4, QStringLiteral("SRV\\B"));
    EXPECT_EQ(openLocalServersDatabase().scalar(QStringLiteral("select count(*) from bilgi")).toInt(), 1);
}
