// A shared and a firm database with the tables the home screen reads, on the engine under test.
#pragma once

#include "../login_fixture.h"
#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "support.h"

#include <QDateTime>
#include <gtest/gtest.h>

namespace zepo::test {

class HomeTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        resetLoginState();
        for (const char *t : {"ajanda", "musteri", "evraklar", "personel_belgeler", "personeltanit"})
            ASSERT_TRUE(schema::ensureTable(shared.db(), schema::table(QString::fromLatin1(t))));
        for (const char *t : {"defter", "sms_senaryolar", "arac", "arac_nakliye"})
            ASSERT_TRUE(schema::ensureTable(firm.db(), schema::table(QString::fromLatin1(t))));
    }
    void TearDown() override { resetLoginState(); }

    static QVariant amount(const char *text)
    {
        return QVariant::fromValue(ToMoney(QString::fromLatin1(text)));
    }
    QDateTime at(int days, QTime time = QTime(0, 0)) const { return QDateTime(today.addDays(days), time); }

    ProgramDir home;
    FreshDatabase shared;
    FreshDatabase firm;
    QDate today = QDate(2025, 3, 10);
};

} // namespace zepo::test
