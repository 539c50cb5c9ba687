// What the income/expense cards and vouchers take of the login, so they run without a screen.
#pragma once

#include "core/db/database.h"
#include "postings/posting.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zepo {

struct Session;

namespace cash {

inline const QString incomeKind = QStringLiteral("GELİR");
inline const QString expenseKind = QStringLiteral("GİDER");

// Sends one SMS text to a recipient list ("90…;90…;").
using SmsSender = std::function<void(const QString &numbers, const QString &text)>;

struct IncomeExpenseWork
{
    Database firm; // masraflar, masrafhareketi, user_log, sms_senaryolar
    Database shared; // kno, kasa, bankatanit, bankahareket
    int amountDecimals = 2;
    QDate closedPeriodDate = QDate(2000, 1, 1);
    int firmLocked = 0;
    int rightNewRecord = 0;
    int rightEdit = 0;
    int rightDelete = 0;
    int rightMovements = 0;
    int rightIncomeExpense = 0;
    QString firmBranch = QStringLiteral("-");
    QString firmCode;
    QString userCode;
    int smsOnIncomeExpenseDelete = 0; // -1 when the firm has the notice on
    QDateTime now;
    SmsSender sendSms;
    // Runs before each owner of a booking writes; tests break a booking with it.
    std::function<QString(const QString &owner)> beforeOwner;

    static IncomeExpenseWork of(Session &session, const QDateTime &now);
    bool closed(const QDate &day) const { return day <= closedPeriodDate; }
    // Vouchers are corrected and deleted with these rights, whoever the user is.
    bool mayCorrect() const { return rightEdit == 1 && rightIncomeExpense == 1 && rightDelete == 1; }
    bool mayDelete() const { return rightDelete == 1 && rightIncomeExpense == 1; }
    postings::PostingContext posting(const QString &logPage) const;
};

// How a command ended, for the screen to show.
struct WorkOutcome
{
    enum class Kind {
        Ignored, // refused without a word, nothing written
        Refused, // `message`, nothing written
        Failed, // the database failed: `message`, nothing written
        Done,
    };
    Kind kind = Kind::Ignored;
    QString message;
    QString title = QStringLiteral("Uyarı");
    Icon icon = Icon::Critical;

    bool done() const { return kind == Kind::Done; }
    static WorkOutcome refused(const QString &message, const QString &title = QStringLiteral("Uyarı"));
    static WorkOutcome failed(const QString &what, const QString &error);
};

} // namespace cash
} // namespace zepo
