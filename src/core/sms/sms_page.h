// What the SMS page works with: the accounts to pick from, the typed letters, the send and the
// account query with their messages.
#pragma once

#include "core/money.h"
#include "core/net/http.h"
#include "core/sms/sms.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {

class Database;

struct SmsRecipientRow
{
    QString name; // `firmaismi`
    QString contact; // `adsoyad`
    QString gsm; // `cep telefonu`
    Money balance; // `bakiye`
};

// Account groups the list may be narrowed to; an empty group takes every account.
struct SmsRecipientFilter
{
    QString group1, group2, group3;
};

// The accounts by name; a branch workstation (neither "-" nor "MERKEZ") sees its own only.
QList<SmsRecipientRow> smsRecipientRows(const Database &shared, const QString &firmBranch,
                                        const SmsRecipientFilter &filter = {});
// The distinct non-empty values of `grup1`, `grup2` or `grup3` (group 1..3), ascending.
QStringList accountGroupValues(const Database &shared, int group);

// A Turkish letter typed into the message becomes its plain Latin letter ("Ş" -> "S"); the
// dotless "ı" and every other character stay.
QChar plainSmsLetter(QChar typed);

// The send button: refuses a firm without an SMS account and a selection without a valid
// number (with their messages), does nothing for an empty list or text, otherwise sends to
// the marked numbers in order and shows the gateway's answer. Nothing when nothing was sent.
std::optional<SmsResult> SendFromSmsPage(const SmsAccount &account, int listedRows,
                                         const QStringList &markedGsmNumbers, const QString &text);

// The account button: asks the gateway about the firm's account and shows its answer, or why
// there was none.
HttpReply ShowSmsAccount(const SmsAccount &account);

} // namespace zepo
