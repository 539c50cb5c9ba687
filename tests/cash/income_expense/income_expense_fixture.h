// A firm database and its shared database (the same one, or a separate one) with the tables the
// income/expense cards and vouchers reach, and the work of a user who may do everything.
#pragma once

#include "cash/income_expense/income_expense_work.h"
#include "core/login_state.h"
#include "core/money.h"
#include "core/schema/catalog.h"
#include "rows.h"
#include "support.h"

#include <gtest/gtest.h>

#include <memory>

namespace zepo::test {

inline Money m(const char *text)
{
    return ToMoney(QString::fromUtf8(text));
}

class IncomeExpenseDatabases
{
public:
    explicit IncomeExpenseDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
        EXPECT_TRUE(shared().exec(QStringLiteral("UPDATE kno SET mhkno = 100")).ok);
        // A clock that ticks with every reading, so the log rows keep their order.
        auto tick = std::make_shared<qint64>(0);
        services().now = [tick] { return QDateTime(QDate(2025, 6, 15), QTime(10, 30)).addSecs((*tick)++); };
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    // Every right on 15 June 2025, the period closed at the end of 2024; SMS go to `sent`.
    cash::IncomeExpenseWork work(QList<std::pair<QString, QString>> *sent = nullptr) const
    {
        cash::IncomeExpenseWork w;
        w.firm = firm();
        w.shared = shared();
        w.closedPeriodDate = QDate(2024, 12, 31);
        w.rightNewRecord = w.rightEdit = w.rightDelete = w.rightMovements = w.rightIncomeExpense = 1;
        w.firmCode = QStringLiteral("F01");
        w.userCode = QStringLiteral("ali");
        w.firmBranch = QStringLiteral("MERKEZ");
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
        s.closedPeriodDate = QDate(2024, 12, 31);
    }

    void card(const QString &code, const QString &name, const QString &kind) const
    {
        insertRow(firm(), QStringLiteral("masraflar"),
                  {{QStringLiteral("masrafkodu"), code},
                   {QStringLiteral("masrafismi"), name},
                   {QStringLiteral("grubu"), kind},
                   {QStringLiteral("tutari"), money("0")}});
    }

    void bank(const QString &code) const
    {
        insertRow(shared(), QStringLiteral("bankatanit"),
                  {{QStringLiteral("bankakodu"), code},
                   {QStringLiteral("bankaadi"), code + QStringLiteral(" BANKASI")},
                   {QStringLiteral("not"), QStringLiteral("TL")},
                   {QStringLiteral("b1"), QStringLiteral("-")}});
    }

    // A movement written elsewhere (an invoice, a vehicle income).
    void movement(const QString &card, const QString &code, qint64 posting, const char *amount,
                  const QDate &day = QDate(2025, 6, 1)) const
    {
        insertRow(firm(), QStringLiteral("masrafhareketi"),
                  {{QStringLiteral("masrafkodu"), card},
                   {QStringLiteral("masrafismi"), card},
                   {QStringLiteral("grubu"), QStringLiteral("GİDER")},
                   {QStringLiteral("tutari"), money(amount)},
                   {QStringLiteral("kdv"), money("0")},
                   {QStringLiteral("tarih"), QDateTime(day, QTime())},
                   {QStringLiteral("kayitno"), money(QByteArray::number(posting).constData())},
                   {QStringLiteral("belge"), code},
                   {QStringLiteral("aciklama"), QStringLiteral("DIŞARIDAN")}});
    }

    // Every row the cards and vouchers reach, as text.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(shared(), QStringLiteral("shared."),
                                     {QStringLiteral("kno"), QStringLiteral("kasa"),
                                      QStringLiteral("bankatanit"), QStringLiteral("bankahareket")});
        out << dumpTables(
            firm(), QStringLiteral("firm."),
            {QStringLiteral("masraflar"), QStringLiteral("masrafhareketi"), QStringLiteral("user_log")});
        return out;
    }

    // The log rows' actions, oldest first.
    QStringList logActions() const
    {
        QStringList out;
        for (const Row &r : firm().rows(QStringLiteral("SELECT islem_tipi FROM user_log ORDER BY tarih")))
            out << r.value(0).toString();
        return out;
    }

private:
    ServicesScope m_services;
    ProgramDir m_home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

inline std::string incomeExpenseHome(const ::testing::TestParamInfo<bool> &i)
{
    return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
}

} // namespace zepo::test
