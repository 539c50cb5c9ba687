// What the stock report screens share: the three group lists and the toolbar of print, Excel
// and close.
#pragma once

#include "stock/reports/report_query.h"

#include <QList>

class QComboBox;
class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;
class QToolButton;
class QWidget;

namespace zepo {
class Database;
struct Session;
} // namespace zepo

namespace zepo::stock {

// "Grup-1", "Grup-2", "Grup-3": each an empty entry (no filter) and the cards' distinct values.
class GroupLists
{
public:
    GroupLists(QWidget *parent, const Database &firm);
    // The three lists with their labels, side by side.
    void addTo(QHBoxLayout *row) const;
    StockGroupFilter filter() const;
    QComboBox *list(int group) const { return m_lists[group - 1]; }

private:
    QList<QComboBox *> m_lists;
};

// A picture button of a report screen's toolbar that never takes the focus from the list.
QToolButton *reportButton(QWidget *parent, const QString &objectName, const QString &iconFile,
                          const QString &toolTip);

// Names the screen, gives it the firm's background and its column of rows.
QVBoxLayout *startReportScreen(QWidget *screen, const Session &session, const QString &objectName,
                               const QString &title);

// The toolbar's print, Excel and close buttons; the close button closes the screen.
QToolButton *printButton(QWidget *screen, const QString &objectName);
QToolButton *excelButton(QWidget *screen, const QString &objectName);
QToolButton *exitButton(QWidget *screen, const QString &objectName);

// A read-only total, right-aligned, that the focus passes by.
QLineEdit *totalBox(QWidget *parent, const QString &objectName);

// The toolbar row: the buttons, then the screen's heading in bold when it has one.
QHBoxLayout *reportBar(QWidget *screen, const QList<QToolButton *> &buttons, const QString &heading = {});

} // namespace zepo::stock
