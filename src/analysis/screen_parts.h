// What the analysis screens share: the two date pickers with "YENİLE", and the print step that
// fills the report tables under the wait window.
#pragma once

#include "analysis/period_prints.h"

#include <functional>

class QHBoxLayout;
class QPushButton;
class QWidget;

namespace zepo {
struct Session;
class DateBox;
} // namespace zepo

namespace zepo::analysis {

struct PeriodPickers
{
    DateBox *first, *last; // DTPicker1, DTPicker2
    QPushButton *refresh = nullptr; // Comm, "YENİLE"
};
// The pickers under their captions and, when asked, "YENİLE", added to the toolbar row.
PeriodPickers addPeriodPickers(QWidget *screen, QHBoxLayout *bar, const QString &firstCaption,
                               const QString &lastCaption, bool refresh = true);

// Fills the report tables `make` gives while the wait window shows, then prints; a failure is said.
void printTables(const Session &session, const QString &report, const std::function<PrintTables()> &make);

} // namespace zepo::analysis
