// The partner cards (`ortak`, firm database): the proposed code, the load, the save and the
// delete. A card's debit, credit and balance are its movements' sums and are written there.
#pragma once

#include "core/db/database.h"
#include "core/money.h"
#include "core/outcome.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace zepo {
struct Session;
}

namespace zepo::partners {

enum class PartnerCardMode { New, Correction };

// What the empty phone boxes show, and store.
inline const QString emptyPhone = QStringLiteral("_ ___ ___ __ __");

struct PartnerCard
{
    QString code; // kod
    QString name; // ad
    QString address; // adres
    QString city; // sehir
    QString phone1; // evtel, as the box shows it
    QString mobile; // ceptel
    QString phone2; // istel
    Money share; // hisse, percent
    Money capital; // sermaye
    QString insuranceNo; // bagkur, "SGK No"
    QString note; // not
    Money debit, credit, balance; // borc, alacak, bakiye: shown, never saved from the card

    // From the row as the card's columns name it, and back (the totals left out).
    static PartnerCard fromColumns(const QVariantMap &row);
    QVariantMap columns() const;
};

struct ProposedPartnerCode
{
    QString code; // empty when the next number no longer fits the code
    QString error;
};
// The code after the highest one that begins with a digit, in its width; "0001" for the first.
ProposedPartnerCode NextPartnerCode(const Database &firm);

// Whether a card has exactly this code; nullopt when the read failed (the reason in *error).
std::optional<bool> partnerCodeTaken(const Database &firm, const QString &code, QString *error = nullptr);

// The card of `code`, or nullopt (*error set when the read failed).
std::optional<PartnerCard> LoadPartnerCard(const Database &firm, const QString &code,
                                           QString *error = nullptr);

// Silent without the firm open for writes, the mode's right, a code or a name. Empty address,
// city and note are stored as "-", an empty "SGK No" as "0", empty phones as the mask shows
// them. A new card starts with its totals 0 and may not take a code in use; a correction
// writes everything but the code.
Outcome SavePartnerCard(const Session &session, PartnerCard card, PartnerCardMode mode);

// Refused while the partner has movements; otherwise after three questions (No by default).
Outcome DeletePartnerCard(const Session &session, const QString &code);

} // namespace zepo::partners
