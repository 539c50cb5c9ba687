// What the account report screens share: the group lists, the date check and the filling of a
// grid from its rows' texts.
#pragma once

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class QComboBox;
class QWidget;

namespace zepo {
class Database;
class Grid;
} // namespace zepo

namespace zepo::account_reports {

// An editable list of the values of grup1..grup3 (`group`) in use, of `branch`'s cards alone when
// it is given, after an empty entry (no filter).
QComboBox *groupList(QWidget *parent, const QString &objectName, const Database &shared, int group,
                     const QString &branch = {});

// Says so when the first date is after the last or either is not a date.
bool datesInOrder(const QDate &first, const QDate &last);
// The grid's rows, one text a cell.
void setTextRows(Grid *grid, QList<QStringList> rows);

} // namespace zepo::account_reports
