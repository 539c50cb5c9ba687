// A firm database and its shared database (the same one, or a separate one) with the tables the
// cash book reaches, a few cards, and the work of a user who may do everything.
#pragma once

#include "cash/book/cash_entries.h"
#include "cash/book/cash_moves.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zepo::test {

using namespace Qt::StringLiterals;

inline Money m(const char *text)
{
    return ToMoney(QString::fromUtf8(text));
}

class CashDatabases
{
public:
    explicit CashDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        insertRow(shared(), u"musteri"_s, {{u"musterino"_s, u"C1"_s}, {u"firmaismi"_s, u"ALFA TİC."_s}});
        insertRow(shared(), u"musteri"_s, {{u"musterino"_s, u"C2"_s}, {u"firmaismi"_s, u"BETA LTD."_s}});
        insertRow(shared(), u"bankatanit"_s,
                  {{u"bankakodu"_s, u"B1"_s}, {u"bankaadi"_s, u"B1 BANKASI"_s}, {u"not"_s, u"TL"_s}});
        insertRow(shared(), u"personeltanit"_s,
                  {{u"kod"_s, u"P1"_s}, {u"ad"_s, u"AYŞE YILMAZ"_s}, {u"grup"_s, u"MERKEZ"_s}});
        insertRow(
            firm(), u"masraflar"_s,
            {{u"masrafkodu"_s, u"G1"_s}, {u"masrafismi"_s, u"KİRA GELİRİ"_s}, {u"grubu"_s, u"GELİR"_s}});
        insertRow(firm(), u"masraflar"_s,
                  {{u"masrafkodu"_s, u"X1"_s}, {u"masrafismi"_s, u"ELEKTRİK"_s}, {u"grubu"_s, u"GİDER"_s}});
        insertRow(firm(), u"ortak"_s, {{u"kod"_s, u"O1"_s}, {u"ad"_s, u"MEHMET ORTAK"_s}});
    }

    inline static const QString branch = u"ŞUBE"_s;

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    // A user with every right on 15 June 2025, the period closed at the end of 2024, the head
    // office's box and the branch "ŞUBE" to move money between; SMS go to `sent`.
    cash::CashWork work(QList<std::pair<QString, QString>> *sent = nullptr) const
    {
        cash::CashWork w;
        w.firm = firm();
        w.shared = shared();
        w.closedPeriodDate = QDate(2024, 12, 31);
        w.rightMovements = w.rightEdit = w.rightDelete = 1;
        w.branchList = {branch};
        w.firmCode = u"F01"_s;
        w.userCode = u"ali"_s;
        w.now = QDateTime(QDate(2025, 6, 15), QTime(10, 30));
        w.sendSms = [sent](const QString &numbers, const QString &text) {
            if (sent)
                sent->append({numbers, text});
        };
        return w;
    }

    // An opening of `box` or a transfer from "MERKEZ" to it, in TL on `day`.
    void bookMove(const QString &operation, const QString &box, const char *amount, const QDate &day) const
    {
        cash::CashEntry e;
        e.date = day;
        e.slipNumber = u"F-"_s + QString::fromLatin1(amount);
        e.operation = operation;
        e.description = u"hareket"_s;
        e.amount = m(amount);
        e.currency = u"TL"_s;
        e.box = box;
        EXPECT_TRUE(cash::SaveCashOpeningOrTransfer(work(), e, u"MERKEZ"_s).booked());
    }

    void signIn(Session &s) const
    {
        s.sharedConnection = shared();
        s.firmConnection = firm();
        s.masterConnection = firm();
        s.grantAllRights();
        s.screenScale = 1.1;
        s.currentUserCode = u"ali"_s;
        s.closedPeriodDate = QDate(2024, 12, 31);
        s.branchList = {branch};
        s.branchCount = 1;
    }

    // The rows of a table by column name, in the order written; `where` narrows them.
    QList<QVariantMap> rows(const Database &db, const QString &table, const QString &where = {},
                            const QVariantList &params = {}) const
    {
        const Rows ids = db.rows(u"SELECT id FROM %1%2 ORDER BY id"_s.arg(
                                     table, where.isEmpty() ? QString() : u" WHERE "_s + where),
                                 params);
        EXPECT_TRUE(ids.ok()) << ids.error.toStdString();
        QList<QVariantMap> out;
        for (const Row &r : ids)
            out << db.selectRow(table, {{u"id"_s, r.value(0)}}).values;
        return out;
    }

    // Every row the cash book's saves and deletes reach, as text.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(shared(), u"shared."_s,
                                     {u"kno"_s, u"kasa"_s, u"dolar"_s, u"euro"_s, u"musteri"_s, u"evraklar"_s,
                                      u"bankatanit"_s, u"bankahareket"_s, u"personeltanit"_s,
                                      u"personelhareket"_s, u"cekler"_s});
        out << dumpTables(firm(), u"firm."_s, {u"masrafhareketi"_s, u"user_log"_s});
        return out;
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

inline std::string homeName(const ::testing::TestParamInfo<bool> &i)
{
    return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
}

} // namespace zepo::test
