// What the account report screens share: the group lists, the group panel and the print of
// their report tables.
#pragma once

#include "account_reports/account_prints.h"
#include "account_reports/account_reports.h"

#include <QFrame>

class QComboBox;
class QLineEdit;

namespace zepo {
struct Session;
}

namespace zepo::account_reports {

// An editable list of a card group's values in use, led by an empty entry (no filter).
QComboBox *groupList(QWidget *parent, const QString &name, const Database &shared, int group);

// Fills the report tables and prints them; a failure is said.
bool printTables(const Session &session, const QString &report, const ReportTables &tables);

// The three group boxes opened over a list: Enter moves on, Enter in the last applies them,
// Esc closes the panel; either way the focus goes back to the list.
class GroupPanel : public QFrame
{
    Q_OBJECT
public:
    GroupPanel(QWidget *parent, QWidget *list, const QStringList &labels, const QStringList &boxNames);
    void open(); // emptied, shown, the focus in the first box
    AccountGroupFilter filter() const;
    QLineEdit *box(int i) const { return m_boxes[i]; }

signals:
    void applied(const zepo::account_reports::AccountGroupFilter &groups);

private:
    void close();

    QWidget *m_list;
    QList<QLineEdit *> m_boxes;
};

} // namespace zepo::account_reports
