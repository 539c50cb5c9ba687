// What the station's card saves share: the mode they run in and the answer they give.
#pragma once

#include <QString>

namespace zepo::fuel {

enum class CardMode { New, Edit };

enum class CardOutcome {
    Nothing, // a locked firm, an empty name, or No to the question
    Exists, // a new card under a name in use; nothing written, no number drawn
    Saved,
    Failed, // said so; nothing written
};

struct CardResult
{
    CardOutcome outcome = CardOutcome::Nothing;
    qint64 number = 0; // the card's kno
    QString error;
};

// A card name as typed: a hyphen is entered as "_" ("-" marks no card where names are kept),
// cut to `length`.
QString enteredCardName(const QString &typed, int length);

// What a card save's unit returned: `inUse` is the text it stops with for a name in use;
// another text is a failure, said to the user.
CardResult settled(const QString &error, const QString &inUse, CardResult result);

// A delete of a card the station's history rests on asks the same warning `times` times, No by
// default; true only for Yes to every one.
bool confirmedDelete(const QString &question, int times);

// The station's counters row.
inline QString stationCounters()
{
    return QStringLiteral("pkno");
}

} // namespace zepo::fuel
