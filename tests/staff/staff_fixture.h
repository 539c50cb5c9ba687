// A firm database and its shared database (the same one, or a separate one) with the tables the
// staff cards reach, and the work of a user who may do everything.
#pragma once

#include "core/login_state.h"
#include "core/schema/catalog.h"
#include "core/workbook/workbook.h"
#include "rows.h"
#include "screen_driver.h"
#include "staff/staff_card.h"
#include "staff/staff_movements.h"
#include "support.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QWidget>
#include <memory>
#include <tuple>

namespace zepo::test {

class StaffDatabases
{
public:
    explicit StaffDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>();
        for (const char *t : {"kno", "personeltanit", "personelhareket", "personel_izinler",
                              "personel_belgeler", "kasa", "bankatanit", "bankahareket"})
            EXPECT_TRUE(schema::ensureTable(shared(), schema::table(QString::fromLatin1(t)))) << t;
        for (const char *t : {"arac_personel", "user_log", "sms_senaryolar"})
            EXPECT_TRUE(schema::ensureTable(firm(), schema::table(QString::fromLatin1(t)))) << t;
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }
    const FreshDatabase &sharedFresh() const { return m_shared ? *m_shared : m_firm; }
    const FreshDatabase &firmFresh() const { return m_firm; }

    staff::StaffCardWork work() const
    {
        staff::StaffCardWork w;
        w.shared = shared();
        w.firm = firm();
        w.rightNewRecord = w.rightEdit = w.rightDelete = 1;
        w.userCode = QStringLiteral("ali");
        return w;
    }

    // The ledger's work for a user with every right on 15 June 2025, the period closed at the end of
    // 2024; SMS go to `sent`.
    staff::StaffWork ledgerWork(QList<std::pair<QString, QString>> *sent = nullptr) const
    {
        staff::StaffWork w;
        w.shared = shared();
        w.firm = firm();
        w.closedPeriodDate = QDate(2024, 12, 31);
        w.rightEdit = w.rightDelete = w.rightPersonnel = 1;
        w.firmBranch = QStringLiteral("MERKEZ");
        w.firmCode = QStringLiteral("F01");
        w.userCode = QStringLiteral("ali");
        w.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
        w.sendSms = [sent](const QString &numbers, const QString &text) {
            if (sent)
                sent->append({numbers, text});
        };
        return w;
    }

    void signIn(Session &s) const
    {
        s.sharedConnection = shared();
        s.firmConnection = firm();
        s.masterConnection = firm();
        s.grantAllRights();
        s.screenScale = 1.0;
        s.currentUserCode = QStringLiteral("ali");
        s.firmCode = QStringLiteral("F01");
        s.closedPeriodDate = QDate(2024, 12, 31);
    }

    // A card with its code, name and branch.
    void card(const QString &code, const QString &name, const QString &branch = QStringLiteral("0")) const
    {
        insertRow(
            shared(), QStringLiteral("personeltanit"),
            {{QStringLiteral("kod"), code}, {QStringLiteral("ad"), name}, {QStringLiteral("grup"), branch}});
    }

    // Every row the card's save and delete reach, as text.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(shared(), QStringLiteral("shared."),
                                     {QStringLiteral("kno"), QStringLiteral("personeltanit"),
                                      QStringLiteral("personelhareket"), QStringLiteral("personel_izinler"),
                                      QStringLiteral("personel_belgeler"), QStringLiteral("kasa"),
                                      QStringLiteral("bankatanit"), QStringLiteral("bankahareket")});
        out << dumpTables(firm(), QStringLiteral("firm."),
                          {QStringLiteral("arac_personel"), QStringLiteral("user_log")});
        return out;
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm;
    std::unique_ptr<FreshDatabase> m_shared;
};

// Sheet 1 of a blank workbook, which an export fills as it would its template's.
struct BlankSheet
{
    BlankSheet()
    {
        const QString path = dir.filePath(QStringLiteral("sayfa.xlsx"));
        EXPECT_TRUE(Workbook::createBlank(path));
        EXPECT_TRUE(book.open(path));
        EXPECT_TRUE(book.selectSheet(1));
    }
    // Each cell (row, column) holds its text.
    void expectCells(const QList<std::tuple<int, int, QString>> &cells) const
    {
        for (const auto &[r, c, text] : cells)
            EXPECT_EQ(book.cellText(r, c), text) << r << "," << c;
    }
    QTemporaryDir dir;
    Workbook book;
};

// With ZEPO_SHOTS set, the screen as it looks now goes into that folder.
inline void screenShot(QWidget *screen, const char *name)
{
    settleEvents();
    if (!qEnvironmentVariableIsEmpty("ZEPO_SHOTS"))
        screen->grab().save(qEnvironmentVariable("ZEPO_SHOTS") + u'/' + QString::fromLatin1(name));
}

inline std::string homeName(const ::testing::TestParamInfo<bool> &i)
{
    return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
}

} // namespace zepo::test
