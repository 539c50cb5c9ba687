// What the bank saves and deletes take of the login, so they run without a screen.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "postings/posting.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

namespace zepo {

struct Session;

namespace bank {

// Sends one SMS text to a recipient list ("90…;90…;").
using SmsSender = std::function<void(const QString &numbers, const QString &text)>;

struct BankWork
{
    Database firm; // user_log, sms_senaryolar, aciklamalar
    Database shared; // bankatanit, bankahareket, kno, kredi_cari, kredi_taksitler
    int amountDecimals = 2;
    QDate closedPeriodDate = QDate(2000, 1, 1);
    int firmLocked = 0;
    int rightMovements = 0;
    int rightBank = 0;
    int rightDelete = 0;
    int rightNewRecord = 0;
    int rightEdit = 0;
    int rightCheques = 0;
    QString firmBranch = QStringLiteral("-");
    QString firmCode;
    QString userCode;
    int smsOnBankDelete = 0;
    QDateTime now;
    SmsSender sendSms; // the firm's gateway, silently
    // Runs before each owner of a booking writes; tests break a booking with it.
    std::function<QString(const QString &owner)> beforeOwner;

    static BankWork of(Session &session, const QDateTime &now);
    bool closed(const QDate &day) const { return day <= closedPeriodDate; }
    // A booking of this user, its log rows under `logPage`.
    postings::PostingContext posting(const QString &logPage) const;
};

// The branch whose cards and rows a workstation lists: empty at the head office or without
// branches ("-", "MERKEZ"), where every card is listed.
QString listedBranch(const QString &firmBranch);

// The cards' currencies, in the order the boxes list them.
const QStringList &bankCurrencies();

} // namespace bank
} // namespace zepo
