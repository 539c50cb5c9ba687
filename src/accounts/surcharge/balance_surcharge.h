// A percentage added to what chosen accounts owe: the accounts that may take it, the amounts
// before they are booked, and the booking of one debit row per account.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "postings/posting.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

namespace zepo::accounts {

struct SurchargeGroups
{
    QString group1, group2, group3; // empty: any
};

struct SurchargeRow
{
    QString code, title, contact; // musterino, firmaismi, adsoyad
    Money balance; // bakiye
    bool marked = false;
    std::optional<Money> added, total; // set by the preview on marked rows
};

struct SurchargeList
{
    QList<SurchargeRow> rows;
    QString error;
};

// The accounts off the black list owing more than 1, of the firm's branch unless it is "-",
// narrowed by the filled groups.
SurchargeList FillSurchargeList(const Database &shared, const QString &firmBranch,
                                const SurchargeGroups &groups);

// `rate` % of `balance` to four places, rounded half away from zero once.
Money surchargeOf(Money balance, Money rate);

struct SurchargeTotals
{
    Money added, total;
};

// The added amount and the balance after it on every marked row, and their sums; nothing is
// written.
SurchargeTotals PreviewSurcharge(QList<SurchargeRow> &rows, Money rate);

struct SurchargeRequest
{
    QString kind; // "ZAM" or "VADE"
    QDate date;
    QString rateText; // as typed
    QStringList marked; // the marked rows' codes, top to bottom
};

struct SurchargeSession
{
    Database shared; // kno, musteri, evraklar
    Database firm;
    int firmLocked = 0;
    bool rightMovements = false;
    int amountDecimals = 2;
    QString userCode;
};

// After three questions (No by default), one posting: a debit row per marked account that still
// owes, numbered by its place among the marked rows, and the card raised by the unrounded
// amount. Silent on a locked firm, without the right, or until a kind, a date, a rate above 0
// and a marked row are there.
postings::PostingOutcome ApplyBalanceSurcharge(const SurchargeRequest &request, const SurchargeSession &s);

} // namespace zepo::accounts
