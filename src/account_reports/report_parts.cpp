#include "account_reports/report_parts.h"

#include "core/dialogs.h"
#include "core/login_state.h"
#include "core/reports/report_database.h"
#include "core/reports/report_engine.h"
#include "ui/key_table.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

using namespace Qt::StringLiterals;

namespace zepo::account_reports {

QComboBox *groupList(QWidget *parent, const QString &name, const Database &shared, int group)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(true);
    c->addItem(QString());
    c->addItems(GroupValues(shared, group));
    c->setMinimumWidth(120);
    return c;
}

bool printTables(const Session &session, const QString &report, const ReportTables &tables)
{
    QString error;
    QStringList names;
    for (const auto &[table, rows] : tables)
        names << table;
    if (!reports::fillReportTables(tables, &error)) {
        say(u"Rapor Hazırlanamadı!\n"_s + error, Icon::Critical, u"Uyarı"_s);
        return false;
    }
    return reports::PrintReport(session.firmName, report, names);
}

GroupPanel::GroupPanel(QWidget *parent, QWidget *list, const QStringList &labels, const QStringList &boxNames)
    : QFrame(parent)
    , m_list(list)
{
    setObjectName(u"Frame1"_s);
    setFrameShape(QFrame::StyledPanel);
    auto *row = new QHBoxLayout(this);
    auto *keys = new KeyTable(this);
    for (int i = 0; i < 3; ++i) {
        auto *box = new QLineEdit(this);
        box->setObjectName(boxNames.value(i));
        box->setMinimumWidth(120);
        row->addWidget(new QLabel(labels.value(i), this));
        row->addWidget(box);
        m_boxes << box;
        keys->add({box}, {Qt::Key_Escape}, [this] { close(); });
    }
    row->addStretch();
    keys->setEnterChain({m_boxes[0], m_boxes[1], m_boxes[2]});
    keys->add({m_boxes[2]}, {Qt::Key_Return}, [this] {
        close();
        emit applied(filter());
    });
    hide();
}

void GroupPanel::open()
{
    for (QLineEdit *b : m_boxes)
        b->clear();
    show();
    m_boxes[0]->setFocus();
}

void GroupPanel::close()
{
    m_list->setFocus();
    hide();
}

AccountGroupFilter GroupPanel::filter() const
{
    return {m_boxes[0]->text(), m_boxes[1]->text(), m_boxes[2]->text()};
}

} // namespace zepo::account_reports
