// The partner ledger (`orthar`, firm database): a partner's movements with their running
// balance, and the save, correction and delete of a movement with its cash row (`kasa`, shared
// database) and the card's sums, each one unit over both databases.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/posting_no.h"
#include "partners/partner_cards.h"
#include "core/outcome.h"
#include "postings/ledger_row_code.h"

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo {
struct Session;
}

namespace zepo::partners {

inline const QString partnerIn = QStringLiteral("GİREN"); // the partner brings money in: credit
inline const QString partnerOut = QStringLiteral("ÇIKAN"); // the firm pays the partner: debit

// `belge` of a movement: the direction's letter, N, "0", "0", N ("Ç-1234-0-0-1234"). The second
// field is the movement's own number, the fifth that of its cash row.
struct PartnerMovementCode
{
    PostingNo movement, cash;

    static QString make(MovementDirection direction, PostingNo n);
    static PartnerMovementCode of(const QString &code);
};

// One movement as the statement lists it.
struct PartnerLine
{
    QDate date;
    QString slipNumber; // fis
    QString operation; // islem
    QString text; // ack
    Money amount; // tutar
    Money debit, credit; // borc, alacak
    Money balance; // running: debits less credits up to and with this row
    PostingNo posting; // kno
    QString code; // belge
};

struct PartnerAccount
{
    std::optional<PartnerCard> card; // none for a code that no card has
    QList<PartnerLine> lines; // by date, then number
    Money debit, credit, balance;
    QString error;
};

// The partner's card and movements. Movements of a code without a card are listed too.
PartnerAccount PartnerStatement(const Database &firm, const QString &code);

// Brings the card's borc, alacak and bakiye in step with the movements listed, when they
// differ; a code without a card writes nothing. The error, empty on success.
QString KeepPartnerTotals(const Database &firm, const PartnerAccount &account);

// A movement as the entry panel holds it.
struct PartnerEntry
{
    QString code, name; // the partner shown
    QDate date;
    QString slipNumber; // "Fiş No"
    QString operation; // "İşlem": partnerIn or partnerOut
    QString text; // "Açıklama"
    Money amount;
    bool cash = false; // "KASAYA İŞLE"
};

// The stored movement a correction replaces, as it was listed when the correction began.
struct StoredPartnerMovement
{
    QString code; // the partner's
    PartnerLine line;
};

struct PartnerMovementOutcome
{
    Outcome outcome;
    PostingNo posting; // the new movement's
};

// Silent without the firm open for writes, the right (a correction's rightEdit, a new entry's
// rightMovements), an amount or a direction; refused in the closed period. Then one unit: a
// correction's old movement and its cash row out (refused when the movement changed or went
// meanwhile), N drawn, the movement, its cash row when ticked, the card's sums.
PartnerMovementOutcome SavePartnerMovement(const Session &session, PartnerEntry entry,
                                           const std::optional<StoredPartnerMovement> &correction = {});

// The listed movement of `rowCode` for the entry panel; the panel's "KASAYA İŞLE" is the
// screen's.
struct PartnerCorrection
{
    Outcome outcome; // Done when the panel opens
    PartnerEntry entry;
    StoredPartnerMovement stored;
};
PartnerCorrection EditPartnerMovement(const Session &session, const PartnerAccount &account,
                                      const QString &rowCode);

// After the guards and the three questions (No by default): the movement, its cash row and the
// card's sums in one unit over both databases.
Outcome DeletePartnerMovement(const Session &session, const QString &partnerCode, const QString &rowCode);

} // namespace zepo::partners
