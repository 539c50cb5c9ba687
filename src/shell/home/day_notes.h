// The home screen's notebook: one free-text note per day (`defter`, firm database).
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <optional>

namespace zepo {
class Database;
}

namespace zepo::shell {

// The day's note; nothing when the day has none.
std::optional<QString> loadDayNote(const Database &firm, const QDate &day);
// The days of a month that have a note (shown bold in the calendar), ascending.
QList<int> noteDaysOfMonth(const Database &firm, int year, int month);

// The longest note the notebook keeps.
int dayNoteLength();

// Saves the day's note in one transaction; an empty text deletes it. A text longer than the
// notebook keeps is refused and changes nothing. After the commit, an action-log row for
// `userCode` (page "DEFTER"). False with the reason in *error.
bool saveDayNote(const Database &firm, const QString &userCode, const QDate &day, const QString &text,
                 QString *error = nullptr);

} // namespace zepo::shell
