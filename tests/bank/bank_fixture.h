// A firm database and its shared database (the same one, or a separate one) with the bank
// tables, and the work of a user who may do everything.
#pragma once

#include "bank/bank_work.h"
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

class BankDatabases
{
public:
    explicit BankDatabases(bool separateShared)
    {
        if (separateShared)
            m_shared = std::make_unique<FreshDatabase>(Contents::Firm);
    }

    const Database &firm() const { return m_firm.db(); }
    const Database &shared() const { return m_shared ? m_shared->db() : m_firm.db(); }

    // A user with every right on 15 June 2025, the period closed at the end of 2024; SMS go to
    // `sent`.
    bank::BankWork work(QList<std::pair<QString, QString>> *sent = nullptr) const
    {
        bank::BankWork w;
        w.firm = firm();
        w.shared = shared();
        w.closedPeriodDate = QDate(2024, 12, 31);
        w.rightMovements = w.rightBank = w.rightDelete = w.rightNewRecord = w.rightEdit = 1;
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

    // The screens' session on these databases: a user with every right, the period closed at
    // the end of 2024.
    void signIn(Session &s) const
    {
        s.sharedConnection = shared();
        s.firmConnection = firm();
        s.masterConnection = firm();
        s.grantAllRights();
        s.screenScale = 1.1; // as on a 1100-pixel wide screen: the widening columns show
        s.currentUserCode = QStringLiteral("ali");
        s.closedPeriodDate = QDate(2024, 12, 31);
    }

    void card(const QString &code, const QString &currency = QStringLiteral("TL"),
              const QString &kind = QStringLiteral("TİCARİ")) const
    {
        insertRow(shared(), QStringLiteral("bankatanit"),
                  {{QStringLiteral("bankakodu"), code},
                   {QStringLiteral("bankaadi"), code + QStringLiteral(" BANKASI")},
                   {QStringLiteral("not"), currency},
                   {QStringLiteral("hesapturu"), kind},
                   {QStringLiteral("b1"), QStringLiteral("-")}});
    }

    // A row written by another screen (an account's collection, a cheque...).
    void foreignRow(const QString &bank, const QString &operation, const char *in, const QDate &day) const
    {
        insertRow(shared(), QStringLiteral("bankahareket"),
                  {{QStringLiteral("bankakodu"), bank},
                   {QStringLiteral("islem"), operation},
                   {QStringLiteral("tarih"), QDateTime(day, QTime())},
                   {QStringLiteral("yatan"), money(in)},
                   {QStringLiteral("cekilen"), money("0")},
                   {QStringLiteral("bakiye"), money("0")},
                   {QStringLiteral("hgecen"), money(in)}});
    }

    QVariantMap cardRow(const QString &code) const
    {
        return shared().selectRow(QStringLiteral("bankatanit"), {{QStringLiteral("bankakodu"), code}}).values;
    }

    // The movement rows of a bank, by column name, in the order written.
    QList<QVariantMap> movements(const QString &bank) const
    {
        const Rows ids = shared().rows(
            QStringLiteral("SELECT id FROM bankahareket WHERE bankakodu = ? ORDER BY id"), {bank});
        EXPECT_TRUE(ids.ok()) << ids.error.toStdString();
        QList<QVariantMap> out;
        for (const Row &r : ids)
            out << shared()
                       .selectRow(QStringLiteral("bankahareket"), {{QStringLiteral("id"), r.value(0)}})
                       .values;
        return out;
    }

    // Every row of the tables a bank save reaches, as text: equal before and after a save that
    // must change nothing.
    QStringList snapshot() const
    {
        QStringList out = dumpTables(shared(), QStringLiteral("shared."),
                                     {QStringLiteral("kno"), QStringLiteral("bankatanit"),
                                      QStringLiteral("bankahareket"), QStringLiteral("kredi_cari"),
                                      QStringLiteral("kredi_taksitler"), QStringLiteral("aciklamalar")});
        out << dumpTables(firm(), QStringLiteral("firm."), {QStringLiteral("user_log")});
        return out;
    }

private:
    ProgramDir m_home;
    mutable FreshDatabase m_firm {Contents::Firm};
    std::unique_ptr<FreshDatabase> m_shared;
};

// The two homes of the shared tables as test parameter names.
inline std::string homeName(const ::testing::TestParamInfo<bool> &i)
{
    return i.param ? std::string("SharedApart") : std::string("SharedInFirm");
}

} // namespace zepo::test
