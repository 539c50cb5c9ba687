#include "analysis/screen_parts.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "core/wait_window.h"
#include "ui/date_box.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>

using namespace Qt::StringLiterals;

namespace zepo::analysis {

PeriodPickers addPeriodPickers(QWidget *screen, QHBoxLayout *bar, const QString &firstCaption,
                               const QString &lastCaption, bool refresh)
{
    PeriodPickers p;
    p.first = new DateBox(screen);
    p.first->setObjectName(u"DTPicker1"_s);
    p.last = new DateBox(screen);
    p.last->setObjectName(u"DTPicker2"_s);
    bar->addWidget(new QLabel(firstCaption, screen));
    bar->addWidget(p.first);
    bar->addWidget(new QLabel(lastCaption, screen));
    bar->addWidget(p.last);
    for (DateBox *d : {p.first, p.last})
        d->setMaximumWidth(130);
    if (refresh) {
        p.refresh = new QPushButton(u"YENİLE"_s, screen);
        p.refresh->setObjectName(u"Comm"_s);
        bar->addWidget(p.refresh);
    }
    bar->addStretch();
    return p;
}

void printTables(const Session &session, const QString &report, const std::function<PrintTables()> &make)
{
    QString error;
    QStringList tables;
    {
        const WaitWindow wait;
        const PrintTables made = make();
        error = made.error;
        for (const auto &[table, rows] : made.tables)
            tables << table;
        if (error.isEmpty())
            reports::fillReportTables(made.tables, &error);
    }
    if (!error.isEmpty()) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return;
    }
    reports::PrintReport(session.firmName, report, tables);
}

} // namespace zepo::analysis
