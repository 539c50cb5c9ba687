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
    void SetUp() override { resetLoginState(); }
    void TearDown() override { resetLoginState(); }

    static QVariant amount(const char *text)
    {
        return QVariant::fromValue(ToMoney(QString::fromLatin1(text)));
    }
    QDateTime at(int days, QTime time = QTime(0, 0)) const { return QDateTime(today.addDays(days), time); }

    ProgramDir home;
    FreshDatabase shared {Contents::Firm};
    FreshDatabase firm {Contents::Firm};
    QDate today = QDate(2025, 3, 10);
};

} // namespace zepo::test
