// Setting up the firm's automatic SMS scenarios (`sms_senaryolar`): the rows by name, added,
// changed, switched on and off and deleted.
#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace zepo {
class Database;
}

namespace zepo::maintenance {

// The names offered, in the order of the list; senders find their row by them.
const QStringList &smsScenarioNames();
// The run periods offered.
const QStringList &smsScenarioPeriods();

// A scenario as the entry fields hold it.
struct SmsScenarioEntry
{
    QString name;
    QString days; // as typed; what is not a number gives 0
    QString start, end; // "hh:mm"
    QStringList numbers; // up to six GSM numbers, as their boxes show them
    QString period;
    QString periodDay;
};

// The time as typed when it reads as hh:mm, otherwise "00:00" (an empty box too).
QString sendingTimeOrMidnight(const QString &text);

// Whether a row of that name exists; false with the reason when the query failed.
bool smsScenarioExists(const Database &firm, const QString &name, QString *error = nullptr);

struct ScenarioSave
{
    bool saved = false; // false without an error: no name was chosen
    bool added = false;
    QString error;
};

// Without a name, nothing. Otherwise, in one transaction: the first row of that name gets the
// entry (its active state and last run stay), or a new row is added, active, with `son_calisma`
// = `now`. Times that do not read as hh:mm are stored as "00:00".
ScenarioSave SaveSmsScenario(const Database &firm, const SmsScenarioEntry &entry, const QDateTime &now);

// Every row of that name on (1) or off (0); empty on success, else the reason.
QString setSmsScenarioActive(const Database &firm, const QString &name, bool active);

// Asks twice ("SEÇİLEN SENARYO SİLİNECEKTİR ONAYLIYOR MUSUNUZ", No by default); on two Yes
// answers deletes every row of that name. True when deleted; false with the reason in *error
// when the delete failed, with an empty reason when the user said No.
bool DeleteSmsScenario(const Database &firm, const QString &name, QString *error = nullptr);

} // namespace zepo::maintenance
